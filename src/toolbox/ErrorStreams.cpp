#include "toolbox/ErrorStreams.h"

#include <streambuf>

namespace luwx {

namespace {

// Has no characters to give and takes none.
class CFailingBuffer : public std::streambuf {
protected:
    int_type underflow() override { return traits_type::eof(); }
    int_type overflow(int_type) override { return traits_type::eof(); }
};

struct SErrorIStream {
    CFailingBuffer buffer;
    std::istream stream{&buffer};
    SErrorIStream() { stream.setstate(std::ios::badbit | std::ios::failbit); }
};

struct SErrorOStream {
    CFailingBuffer buffer;
    std::ostream stream{&buffer};
    SErrorOStream() { stream.setstate(std::ios::badbit | std::ios::failbit); }
};

}  // namespace

std::istream& ErrorIStream()
{
    static SErrorIStream error;
    return error.stream;
}

std::ostream& ErrorOStream()
{
    static SErrorOStream error;
    return error.stream;
}

}  // namespace luwx
