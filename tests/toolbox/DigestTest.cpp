// MD5 and SHA-256 against the standard vectors fed in any pieces, the folded 32-bit MD5 digest,
// and the bytes of multibyte text.

#include "toolbox/MD5.h"
#include "toolbox/SHA256.h"

#include <algorithm>
#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Vector {
    const char* name;
    std::string message;
    const char* md5;
    const char* sha256;
};

// The test vectors of RFC 1321 and FIPS 180-2 (empty, "abc", the 448-bit message, a million
// "a"), plus 55 and 64 "a": the longest message whose padding fits in its last block, and a
// message of exactly one block (digests of those two from an independent implementation).
const Vector kVectors[] = {
    {"empty", "", "d41d8cd98f00b204e9800998ecf8427e",
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "abc", "900150983cd24fb0d6963f7d28e17f72",
     "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"448 bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"million a", std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21",
     "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    {"55 a", std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65",
     "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {"64 a", std::string(64, 'a'), "014842d480b571495a4a0363793f7367",
     "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
};

// Feeding whole (0) and in pieces that fall before, on and after the block boundary.
const size_t kPieceSizes[] = {0, 1, 63, 64, 65};

template <class Digest>
void Feed(Digest& digest, const std::string& message, size_t piece)
{
    if (piece == 0)
        piece = message.size() + 1;
    for (size_t pos = 0; pos < message.size(); pos += piece)
        digest.Update(message.data() + pos, std::min(piece, message.size() - pos));
}

// The exclusive-or of the four big-endian words of a hexadecimal MD5 digest.
uint32_t XorOfWords(const std::string& hex)
{
    uint32_t result = 0;
    for (int i = 0; i < 4; ++i)
        result ^= static_cast<uint32_t>(std::stoul(hex.substr(8 * i, 8), nullptr, 16));
    return result;
}

}  // namespace

TEST(Digest, MD5MatchesTheStandardVectorsInAnyPieces)
{
    for (const auto& v : kVectors) {
        for (size_t piece : kPieceSizes) {
            wxMD5 md5;
            Feed(md5, v.message, piece);
            EXPECT_EQ(md5.GetDigest(), v.md5) << v.name << ", pieces of " << piece;
            Feed(md5, v.message, piece);  // finishing started a new digest
            EXPECT_EQ(md5.GetDigest32(), XorOfWords(v.md5)) << v.name << ", pieces of " << piece;
        }
    }
}

TEST(Digest, SHA256MatchesTheStandardVectorsInAnyPieces)
{
    for (const auto& v : kVectors) {
        for (size_t piece : kPieceSizes) {
            luSHA256 sha;
            Feed(sha, v.message, piece);
            sha.Final();
            EXPECT_EQ(sha.GetDigest(), v.sha256) << v.name << ", pieces of " << piece;
        }
    }
}

TEST(Digest, MD5Digest32FoldsTheFourWords)
{
    // d41d8cd9 ^ 8f00b204 ^ e9800998 ^ ecf8427e and the same for the digest of "abc".
    wxMD5 md5;
    EXPECT_EQ(md5.GetDigest32(), 0x5e65753bu);
    md5.Update("abc", 3);
    EXPECT_EQ(md5.GetDigest32(), 0x52a45f27u);
}

TEST(Digest, MD5OfTextUsesItsMultibyteBytes)
{
    // Under a UTF-8 locale "é" adds the two bytes C3 A9.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    wxMD5 fromText, fromBytes;
    fromText.Update(wxString::FromUTF8("abc\xC3\xA9"));
    fromBytes.Update("abc\xC3\xA9", 5);
    EXPECT_EQ(fromText.GetDigest(), fromBytes.GetDigest());
    std::setlocale(LC_CTYPE, previous.c_str());
}

TEST(Digest, SHA256FinishesOnceAndRestartsOnInit)
{
    luSHA256 sha;
    sha.Update("abc", 3);
    sha.Final();
    sha.Update("more", 4);  // ignored: the digest is finished
    sha.Final();
    EXPECT_EQ(sha.GetDigest(), kVectors[1].sha256);
    sha.Init();
    sha.Final();
    EXPECT_EQ(sha.GetDigest(), kVectors[0].sha256);
}
