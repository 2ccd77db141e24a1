#pragma once
// The chunk frame of a PNG file, walked before the file goes to the decoder. The toolkit's PNG
// reader does not stop at the end of its input: a chunk that claims more bytes than there are
// keeps the decoder inflating made-up data for minutes. Handing it only files whose every
// chunk lies inside the bytes at hand bounds its work by the file's real size.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace NPngChunks {

// Whether the bytes hold a PNG signature followed by chunks that each lie wholly inside them,
// up to an IEND chunk (bytes after it are allowed). Lengths over 2^31 - 1 are refused, as the
// format says.
bool IsWhole(const uint8_t* data, size_t size);

// Reads a PNG file from a stream that goes on after it: `png` holds the bytes already read
// (from the signature on), `readSome(buffer, n)` reads up to n more bytes and tells how many.
// Reads exactly up to the end of the IEND chunk and no further, appending to `png`. False when
// the stream ends inside a chunk, a chunk length is over 2^31 - 1, the file would pass
// `maxBytes`, or the signature is wrong. Memory grows only with the bytes really read.
bool ReadWhole(std::vector<uint8_t>& png, const std::function<size_t(void*, size_t)>& readSome, size_t maxBytes);

// What KeepPictureChunks left of a PNG.
struct SPictureChunks {
    size_t size = 0;    // the bytes of the PNG left at the front of the buffer
    size_t chunks = 0;  // the chunks among them, which is all the decoder reads
};

// Leaves in a whole PNG (IsWhole) only the chunks its pixels are made of: the critical chunks
// (IHDR, PLTE, IDAT, IEND, and any other whose name begins with a capital, which the decoder
// refuses as it would have) and the transparency chunk tRNS, moved down in place over what is
// dropped. Text (tEXt, zTXt, iTXt), colour profiles (iCCP) and every other side chunk go, as
// does anything after IEND: the toolkit's reader would inflate each compressed one and keep
// it, up to its library's limits of several megabytes a chunk. Nothing is left (size 0) of
// bytes that are not a whole PNG.
SPictureChunks KeepPictureChunks(uint8_t* data, size_t size);

}  // namespace NPngChunks
