// Generated documents save to exactly the bytes recorded for them, and read back to the same
// bytes: a faster store or archive must not change one stored byte. Documents saved with the
// objects the program shares open again.

#include "model/archive/LuArchive.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "support/DocumentGenerator.h"
#include "support/TestPaths.h"
#include "toolbox/SHA256.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>
#include <wx/mstream.h>

namespace {

std::vector<char> Stored(ILuObj& root)
{
    wxMemoryOutputStream out;
    {
        CLuArchive ar(out);
        // clang-format off
        ar & root;
        // clang-format on
    }
    std::vector<char> bytes(static_cast<size_t>(out.GetLength()));
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

wxString Digest(const std::vector<char>& bytes)
{
    luSHA256 sha;
    sha.Update(bytes.data(), bytes.size());
    sha.Final();
    return sha.GetDigest();
}

}  // namespace

TEST(StoredDocumentDigest, GeneratedDocumentsSaveToTheRecordedBytesAndReadBackToThem)
{
    // Digests recorded with the archive and store as they were before they were made faster.
    struct {
        const char* name;
        bool mixed;
        int pages;
        int items;
        size_t size;
        const char* digest;
    } const cases[] = {
        {"shapes", false, 3, 40, 41770, "d58fa3ecb33aa8c7b7063bfc77b8ee0b876759ea1cd17f5a48bbf6a80e10ad9c"},
        {"mixed", true, 5, 60, 469777, "08ae4061d0014f3cee72d61a2b6017eb5cdf82a0e8f028e8f890b73f95e7eb32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quillo_test::CDocumentGenerator generator(20261212);
        const auto root =
            c.mixed ? generator.MakeMixedDocument(c.pages, c.items) : generator.MakeShapesDocument(c.pages, c.items);
        const std::vector<char> bytes = Stored(*root);
        EXPECT_EQ(c.size, bytes.size());
        EXPECT_EQ(std::string(c.digest), Digest(bytes).ToStdString());

        wxMemoryInputStream in(bytes.data(), bytes.size());
        const auto read = CLuDocRoot::New();
        {
            CLuArchive ar(in);
            // clang-format off
            ar & *read;
            // clang-format on
        }
        EXPECT_TRUE(Stored(*read) == bytes);
    }
}

// The document root's publish settings: a root that never set them reads the defaults, one that
// set them reads them back from its bytes, and a movie clip keeps none.
TEST(StoredDocumentDigest, ARootReadsThePublishSettingsItWasSavedWithAndTheDefaultsWithoutThem)
{
    using namespace NPropId;
    const auto readBack = [](const std::vector<char>& bytes) {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        const auto read = CLuDocRoot::New();
        CLuArchive ar(in);
        // clang-format off
        ar & *read;
        // clang-format on
        return read;
    };

    const auto plain = CLuDocRoot::New();
    const auto plainRead = readBack(Stored(*plain));
    EXPECT_TRUE(plainRead->Get(ip_CreateHTML));
    EXPECT_FALSE(plainRead->Get(ip_HTML_Transparent));
    EXPECT_EQ(plainRead->Get(ip_MovFile), "");

    const auto set = CLuDocRoot::New();
    set->Set(ip_CreateHTML, false);
    set->Set(ip_HTML_Transparent, true);
    set->Set(ip_MovFile, "holiday");
    const std::vector<char> bytes = Stored(*set);
    EXPECT_GT(bytes.size(), Stored(*plain).size());
    const auto read = readBack(bytes);
    EXPECT_FALSE(read->Get(ip_CreateHTML));
    EXPECT_TRUE(read->Get(ip_HTML_Transparent));
    EXPECT_EQ(read->Get(ip_MovFile), "holiday");
    EXPECT_TRUE(Stored(*read) == bytes);

    const auto clip = CLuMovieClip::New();
    clip->Set(ip_HTML_Transparent, true);
    EXPECT_FALSE(clip->Get(ip_HTML_Transparent));
}

// Documents the program saved with objects shared by its own commands (a fade listed twice by
// its item, one fill of items recoloured together, one background behind a page and its pasted
// copy) open through the document's read and save again to the same bytes.
TEST(StoredDocumentDigest, DocumentsWithTheObjectsTheProgramSharesReopenAndSaveAgainTheSame)
{
    for (const char* name : {"shared-fade.qlo", "shared-recolour.qlo", "shared-background.qlo"}) {
        SCOPED_TRACE(name);
        std::ifstream file(quillo_test::SourceDir() / "tests/model/data" / name, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
        ASSERT_FALSE(bytes.empty());
        wxMemoryInputStream in(bytes.data(), bytes.size());
        const auto read = CLuDocRoot::New();
        ASSERT_NO_THROW(read->ReadFile(in));
        EXPECT_TRUE(Stored(*read) == bytes);
    }
}
