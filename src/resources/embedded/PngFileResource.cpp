#include "resources/embedded/PngFileResource.h"

#include <array>
#include <wx/log.h>
#include <wx/mstream.h>

namespace NPngFileResource {

namespace {

struct SPictureBytes {
    const unsigned char* bytes;
    size_t length;
};

// The generated arrays: kPng<Name> per picture, kSet<Name> per numbered set.
#include "EmbeddedPictures.inc"

int s_decoded = 0;

template <size_t N>
std::array<wxImage, N> DecodeSet(const SPictureBytes (&set)[N])
{
    std::array<wxImage, N> images;
    for (size_t i = 0; i < N; ++i)
        images[i] = DecodePicture(set[i].bytes, set[i].length);
    return images;
}

}  // namespace

wxImage DecodePicture(const unsigned char* bytes, size_t length)
{
    ++s_decoded;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxLogNull quiet;  // a picture that does not decode is an invalid image, not a message box
    wxMemoryInputStream stream(bytes, length);
    wxImage image;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG, -1))
        return wxImage();
    return image;
}

int DecodedPictureCount()
{
    return s_decoded;
}

// Each accessor keeps its image in a local static, built on the first call; a set builds all
// its pictures on the first call with an index in range. A build that throws leaves the static
// unbuilt (the pictures made so far are destroyed with the unfinished array) and the next call
// builds again.
#define QPNG_ONE(name, w, h, icon)                                                \
    wxImage GetPng##name()                                                        \
    {                                                                             \
        static const wxImage kept = DecodePicture(kPng##name, sizeof kPng##name); \
        return kept;                                                              \
    }
#define QPNG_LOOKS(set, w, h, icon)    \
    QPNG_ONE(set##Disable, w, h, icon) \
    QPNG_ONE(set##Normal, w, h, icon)  \
    QPNG_ONE(set##Over, w, h, icon)    \
    QPNG_ONE(set##Push, w, h, icon)
#define QPNG_LIST(set, w, h, icon)    \
    QPNG_ONE(set##Normal, w, h, icon) \
    QPNG_ONE(set##Selected, w, h, icon)
#define QPNG_SET(name, n, w, h, icon)                                         \
    wxImage name(int index)                                                   \
    {                                                                         \
        constexpr size_t count = sizeof kSet##name / sizeof kSet##name[0];    \
        /* unsigned, so that a negative index is out of range as well */      \
        if (static_cast<unsigned>(index) >= count)                            \
            return wxImage();                                                 \
        static const std::array<wxImage, count> kept = DecodeSet(kSet##name); \
        return kept[static_cast<size_t>(index)];                              \
    }
#define QPNG_SET4(name, w0, h0, w1, h1, w2, h2, w3, h3, icon) QPNG_SET(name, 4, 0, 0, icon)
#define QPNG_SET3(name, w0, h0, w1, h1, w2, h2, icon) QPNG_SET(name, 3, 0, 0, icon)
#include "resources/embedded/PictureTable.inc"

}  // namespace NPngFileResource
