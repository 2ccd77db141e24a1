// Drives the FLV bit reader with reads, skips and position changes taken from the input,
// over a buffer that is also taken from the input. It must never read outside the buffer, and
// every value, position and end flag must match a plain bit-by-bit reading of the same bytes.

#include "swfkit/FlvBitReader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The reference: one bit at a time, the same rules for running out.
struct SModel {
    const std::vector<uint8_t>& bytes;
    uint64_t pos = 0;
    bool exhausted = false;

    uint64_t Size() const { return uint64_t(bytes.size()) * 8; }
    bool Take(uint64_t n)
    {
        if (n <= Size() - pos)
            return true;
        pos = Size();
        exhausted = true;
        return false;
    }
    uint64_t Read(int n)
    {
        if (!Take(static_cast<uint64_t>(n)))
            return 0;
        uint64_t v = 0;
        for (int i = 0; i < n; ++i, ++pos)
            v = (v << 1) | ((bytes[pos / 8] >> (7 - pos % 8)) & 1u);
        return v;
    }
};

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t length = (data[0] | (size_t(data[1]) << 8)) % (size - 1);
    // A buffer of exactly its own size, so that the sanitizer sees any read beyond it.
    const std::vector<uint8_t> bytes(data + 2, data + 2 + length);
    const uint8_t* ops = data + 2 + length;
    const size_t opCount = size - 2 - length;

    NSwfKit::CFlvBitReader reader(bytes.data(), bytes.size());
    SModel model{bytes};
    for (size_t i = 0; i + 2 < opCount; i += 3) {
        const uint8_t op = ops[i];
        const uint32_t arg = ops[i + 1] | (uint32_t(ops[i + 2]) << 8);
        switch (op % 5) {
        case 0: {
            const int n = static_cast<int>(arg % 33);
            Check(reader.ReadBits(n) == model.Read(n));
            break;
        }
        case 1:
            Check(reader.ReadByte() == model.Read(8));
            break;
        case 2: {
            const uint64_t bits = model.Read(64);
            double expected;
            std::memcpy(&expected, &bits, sizeof expected);
            const double got = reader.ReadDouble();
            Check(std::memcmp(&got, &expected, sizeof got) == 0);
            break;
        }
        case 3:
            // Skips up to far past the end; a set bit 7 makes it huge.
            reader.SkipBits(op & 0x80 ? ~uint64_t(0) - arg : arg);
            if (model.Take(op & 0x80 ? ~uint64_t(0) - arg : arg))
                model.pos += op & 0x80 ? ~uint64_t(0) - arg : arg;
            break;
        case 4:
            reader.SetBitPosition(arg);
            if (arg > model.Size()) {
                model.pos = model.Size();
                model.exhausted = true;
            } else {
                model.pos = arg;
            }
            break;
        }
        Check(reader.BitPosition() == model.pos);
        Check(reader.BitPosition() <= reader.BitSize());
        Check(reader.AtEnd() == (model.pos >= model.Size()));
        Check(reader.Exhausted() == model.exhausted);
    }
    return 0;
}
