/*
 * Computes MD5 digests incrementally. Bytes given to Update pass through m_feeder, which hands
 * blocks to Compress, and Compress folds each one into the four words of m_state. GetDigest and
 * GetDigest32 both end in Finish, which flushes the feeder, writes out the state and calls Init.
 * Asking for a second digest without feeding again therefore gives that of an empty message.
 */
#include "toolbox/MD5.h"

namespace {

// The integer parts of 2^32 * |sin(i + 1)|.
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Rows are the four rounds and columns repeat every four steps: step 18 takes row 1, column 2, a
// rotation by 14.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Needs n in 1..31, since a shift by 32 is undefined; kShift stays within 4..23.
inline uint32_t RotateLeft(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

}  // namespace

wxMD5::wxMD5()
{
    Init();
}

void wxMD5::Init()
{
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    m_feeder.Clear();
}

void wxMD5::Update(const void* data, size_t length)
{
    // With no bytes to add, data is never looked at and may be null.
    if (length == 0)
        return;
    m_feeder.Add(static_cast<const unsigned char*>(data), length, [this](const unsigned char* b) { Compress(b); });
}

void wxMD5::Update(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.mb_str(*wxConvCurrent);
    Update(bytes.data(), bytes.length());
}

void wxMD5::Compress(const unsigned char* block)
{
    uint32_t m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
               uint32_t(block[4 * i + 3]) << 24;
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        // Each round reads all 16 message words once, in its own order: step 17 takes word (5 * 17
        // + 1) % 16 = 6.
        switch (i / 16) {
        case 0:
            f = (b & c) | (~b & d);
            g = i;
            break;
        case 1:
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
            break;
        }
        // Sums wrap modulo 2^32, as MD5 requires. The old a must be added before the shuffle below
        // overwrites it.
        f += a + kSine[i] + m[g];
        a = d;
        d = c;
        c = b;
        b += RotateLeft(f, kShift[i / 16][i % 4]);
    }
    // The block's result is added to the earlier state, not stored over it, so the digest depends
    // on every block before.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void wxMD5::Finish(unsigned char digest[16])
{
    m_feeder.Finish(false, [this](const unsigned char* b) { Compress(b); });
    // Low byte first: a word 0x67452301 comes out as 01 23 45 67.
    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<unsigned char>(m_state[i / 4] >> (8 * (i % 4)));
    Init();
}

uint32_t wxMD5::GetDigest32()
{
    unsigned char digest[16];
    Finish(digest);
    uint32_t result = 0;
    for (int word = 0; word < 4; ++word) {
        const unsigned char* p = digest + 4 * word;
        result ^= uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    }
    return result;
}

wxString wxMD5::GetDigest()
{
    unsigned char digest[16];
    Finish(digest);
    return luwx::digest_detail::HexText(digest, sizeof digest);
}
