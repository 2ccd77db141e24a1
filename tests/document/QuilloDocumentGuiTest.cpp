// The document object: files saved and opened again, damaged and hostile files refused with no
// document left half made (a newer program's file said to be one), saves that fail leaving the
// previous file as it was, saves through links and under a file-size limit, unfinished saves
// cleared on open, component files, the window title, the publish target and the two publish
// menu commands.

#include "document/QuilloDocument.h"

#include "model/archive/LuArchive.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuLetter.h"
#include "model/items/LuTextItem.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuSymbolItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/services/LuMediaReaders.h"
#include "model/store/LuPartOfDoc.h"
#include "model/store/PropId.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "support/DocumentBytes.h"
#include "support/GuiTestKit.h"
#include "support/LinkedNames.h"
#include "support/TestPaths.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <wx/docview.h>
#include <wx/log.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace NPropId;
using quillo_test::CScratchDir;
namespace fs = std::filesystem;

using quillo_test::RootBytes;

namespace {

// A document whose questions the test answers and whose messages it reads; its saves can be
// made to fail after a number of bytes.
class CTestDocument : public CQuilloDocument {
public:
    wxString answer;
    wxString askedCaption;
    bool askedForSaving = false;
    std::vector<wxString> failures;
    // Bytes a save may write before its stream fails; negative: no limit.
    long failAfter = -1;

protected:
    wxString AskComponentPath(const wxString& caption, bool forSaving) override
    {
        askedCaption = caption;
        askedForSaving = forSaving;
        return answer;
    }
    void ShowFailure(const wxString& message) override { failures.push_back(message); }
    std::unique_ptr<wxOutputStream> StreamOver(wxOutputStream& file) override;
};

// Passes at most a given number of bytes on, then fails.
class CFailingStream : public wxFilterOutputStream {
public:
    CFailingStream(wxOutputStream& below, size_t limit) : wxFilterOutputStream(below), m_left(limit) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        const size_t passed = std::min(size, m_left);
        if (passed)
            m_parent_o_stream->Write(buffer, passed);
        m_left -= passed;
        if (passed < size)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        return passed;
    }

private:
    size_t m_left;
};

std::unique_ptr<wxOutputStream> CTestDocument::StreamOver(wxOutputStream& file)
{
    if (failAfter < 0)
        return nullptr;
    return std::make_unique<CFailingStream>(file, static_cast<size_t>(failAfter));
}

// Collects what the framework logs while it lives.
class CLogRecorder : public wxLog {
public:
    CLogRecorder() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~CLogRecorder() override { wxLog::SetActiveTarget(m_previous); }
    bool Holds(const std::string& part) const { return m_text.find(part) != std::string::npos; }
    const std::string& Text() const { return m_text; }

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& message) override { m_text += message.utf8_string() + "\n"; }

private:
    wxLog* m_previous;
    std::string m_text;
};

// The view of the document template: no window.
class CTestView : public wxView {
public:
    void OnDraw(wxDC*) override {}

private:
    wxDECLARE_DYNAMIC_CLASS(CTestView);
};

wxIMPLEMENT_DYNAMIC_CLASS(CTestView, wxView);

wxString WxPath(const fs::path& path)
{
    return wxString::FromUTF8(path.string());
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::set<std::string> FilesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::shared_ptr<CLuPage> NewPage(const wxString& title)
{
    auto page = CLuPage::New();
    page->Init();
    page->Set(ip_Title, title);
    return page;
}

// Three pages, one of them with a shape, and a title: a document worth saving.
void Fill(CQuilloDocument& doc)
{
    const auto& root = doc.GetDocRoot();
    root->Set(ip_Title, wxString::FromUTF8("Überblick"));
    for (const char* title : {"Zwei", "三"}) {
        auto page = NewPage(wxString::FromUTF8(title));
        root->SetNewId(page);
        root->PushBackPage(page);
    }
    auto rect = CLuRectItem::New();
    rect->Set(ip_Alpha, 100.0);
    root->GetPageAt(1)->InsertItemAt(0, rect);
}

class QuilloDocument : public quillo_test::CGuiTest {};

}  // namespace

TEST_F(QuilloDocument, SeveralPagesUnderANonAsciiNameReopenEqualAndSaveAgainByteIdentical)
{
    CScratchDir dir;
    const fs::path first = dir / "Präsentation – 動画.qlo";
    const fs::path second = dir / "Kopie.qlo";

    CTestDocument saved;
    Fill(saved);
    saved.Modify(true);
    ASSERT_TRUE(saved.OnSaveDocument(WxPath(first)));
    EXPECT_FALSE(saved.IsModified());
    EXPECT_EQ(saved.GetFilename(), WxPath(first));

    CTestDocument opened;
    ASSERT_TRUE(opened.OnOpenDocument(WxPath(first)));
    const auto& root = opened.GetDocRoot();
    ASSERT_EQ(root->GetPageCount(), 3);
    EXPECT_EQ(root->GetPageAt(2)->Get(ip_Title), wxString::FromUTF8("三"));
    EXPECT_EQ(root->Get(ip_NewObject_Id), 4);
    EXPECT_EQ(RootBytes(opened), RootBytes(saved));

    ASSERT_TRUE(opened.OnSaveDocument(WxPath(second)));
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{first.filename().string(), "Kopie.qlo"}));
}

// Files the user opens are outside input: each damaged one fails the framework's open, and
// the framework is left with no document.
TEST_F(QuilloDocument, ADamagedFileFailsToOpenAndLeavesNoDocument)
{
    CScratchDir dir;
    CTestDocument good;
    Fill(good);
    ASSERT_TRUE(good.OnSaveDocument(WxPath(dir / "good.qlo")));
    const std::string goodBytes = ReadBytes(dir / "good.qlo");

    const struct {
        const char* what;
        std::string bytes;
        const char* logged;
    } cases[] = {
        // The version, little-endian: 0x000A5E01, one above the newest this program writes.
        {"newer", std::string("\x01\x5E\x0A\x00", 4) + std::string(20, '\0'), "Failed to read document"},
        {"truncated", goodBytes.substr(0, goodBytes.size() / 2), "Failed to read document"},
        {"cut after the version", goodBytes.substr(0, 4), "Failed to read document"},
        {"empty", "", "Failed to read document"},
        // A PNG file: its signature and the start of its header chunk.
        {"png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16), "Failed to read document"},
    };

    wxDocManager manager;
    new wxDocTemplate(&manager, "Quillo Document", "*.qlo", "", "qlo", "Quillo Doc", "quillo View",
                      CLASSINFO(CQuilloDocument), CLASSINFO(CTestView));

    // The harness itself: a good file opens into a document.
    {
        CLogRecorder log;
        wxDocument* doc = manager.CreateDocument(WxPath(dir / "good.qlo"), wxDOC_SILENT);
        ASSERT_NE(doc, nullptr) << log.Text();
        EXPECT_EQ(RootBytes(*static_cast<CQuilloDocument*>(doc)), RootBytes(good));
        doc->DeleteAllViews();
        ASSERT_TRUE(manager.GetDocumentsVector().empty());
    }
    for (const auto& c : cases) {
        const fs::path path = dir / (std::string(c.what) + ".qlo");
        WriteBytes(path, c.bytes);
        CLogRecorder log;
        EXPECT_EQ(manager.CreateDocument(WxPath(path), wxDOC_SILENT), nullptr) << c.what;
        EXPECT_TRUE(manager.GetDocumentsVector().empty()) << c.what;
        EXPECT_TRUE(log.Holds(c.logged)) << c.what << ": " << log.Text();
        EXPECT_EQ(ReadBytes(path), c.bytes) << c.what;
    }
    CLogRecorder log;
    EXPECT_EQ(manager.CreateDocument(WxPath(dir / "missing.qlo"), wxDOC_SILENT), nullptr);
    EXPECT_TRUE(manager.GetDocumentsVector().empty());
}

namespace {

fs::path Reproducer(const std::string& name)
{
    return quillo_test::SourceDir() / "tests/document/data" / name;
}

// Items on all pages.
int ItemCount(const CLuDocRoot& root)
{
    int items = 0;
    for (int i = 0; i < root.GetPageCount(); ++i)
        items += root.GetPageAt(i)->GetItemCount();
    return items;
}

// A document opened from the file through the document's own open, with what it logged and
// what the reads made on the way.
struct SOpened {
    bool opened = false;
    std::string log;
    size_t objects = 0;
    uint64_t pixels = 0;
    int items = 0;
};

SOpened Open(const fs::path& path)
{
    SOpened result;
    CLuArchive::CScopedReadObserver watch([&result](const CLuArchive::SReadCounts& counts) {
        result.objects += counts.objects;
        result.pixels += counts.pixels;
    });
    CLogRecorder log;
    CTestDocument doc;
    result.opened = doc.OnOpenDocument(WxPath(path));
    result.log = log.Text();
    result.items = ItemCount(*doc.GetDocRoot());
    return result;
}

// Where the first PNG file of the bytes starts at or after from, and where it ends (after its
// closing chunk's checksum).
std::pair<size_t, size_t> PngAt(const std::string& bytes, size_t from = 0)
{
    const size_t start = bytes.find("\x89PNG", from);
    const size_t end = bytes.find("IEND", start);
    return {start, end == std::string::npos ? end : end + 8};
}

}  // namespace

// The reproducers of a group placed a thousand times holding a rectangle a thousand times, and
// of a flipped version bit: each is refused with the usual message before the reader has made
// more objects than its bytes hold (eight bytes a head at the least), and stays as it was.
TEST_F(QuilloDocument, HostileDocumentsAreRefusedBeforeTheReaderMakesMoreObjectsThanTheirBytesHold)
{
    for (const char* name : {"doc-shared-group-1024x1024.qlo", "doc-version-bit19-flipped.qlo"}) {
        SCOPED_TRACE(name);
        CScratchDir dir;
        const std::string bytes = ReadBytes(Reproducer(name));
        ASSERT_GT(bytes.size(), 1000u);
        WriteBytes(dir / name, bytes);
        const SOpened opened = Open(dir / name);
        EXPECT_FALSE(opened.opened);
        EXPECT_NE(opened.log.find("Failed to read document from the file"), std::string::npos) << opened.log;
        EXPECT_EQ(opened.log.find("newer version"), std::string::npos) << opened.log;
        EXPECT_LE(opened.objects, bytes.size() / 8);
        EXPECT_EQ(ReadBytes(dir / name), bytes);
    }
}

// Documents whose many items share one part: a gradient of 16384 stops named by a thousand
// rectangles, one WAV shared by a thousand sound items, one letter named 16384 times. Each opens
// with all of its items, the reader making no more objects than the bytes hold, and the
// shared sound is measured once however many items ask its length.
TEST_F(QuilloDocument, DocumentsWhoseItemsShareOnePartOpenWholeAndMeasureASharedSoundOnce)
{
    const struct {
        const char* file;
        int items;
        int measures;
    } cases[] = {
        {"doc-stops-1000-rects-shared-gradient-16384.qlo", 1000, 0},
        {"doc-sounds-1000-shared-wav.qlo", 1000, 1},
        {"doc-letters-16384-shared.qlo", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = ReadBytes(Reproducer(c.file));
        size_t objects = 0;
        CLuArchive::CScopedReadObserver watch(
            [&objects](const CLuArchive::SReadCounts& counts) { objects += counts.objects; });
        int measures = 0;
        CScopedSoundTimeReader reader([&measures](const unsigned char*, int) {
            ++measures;
            return 1.0;
        });
        CTestDocument doc;
        ASSERT_TRUE(doc.OnOpenDocument(WxPath(Reproducer(c.file))));
        EXPECT_EQ(ItemCount(*doc.GetDocRoot()), c.items);
        EXPECT_LE(objects, bytes.size() / 8);
        for (int i = 0; i < doc.GetDocRoot()->GetPageAt(0)->GetItemCount(); ++i)
            doc.GetDocRoot()->GetPageAt(0)->GetItemAt(i)->Get(ip_LifeTime);
        EXPECT_EQ(measures, c.measures);
        doc.Modify(false);
    }
}

// Every single-bit flip of a 40-rectangle document's version word: a word above the current
// version names a newer program's file and says so; any other is refused as damaged or opens
// with all 40 rectangles. None opens as a document with fewer items than the file holds.
TEST_F(QuilloDocument, EverySingleBitFlipOfTheVersionIsRefusedOrOpensWithAllItsItems)
{
    // The reproducer is that document with bit 19 flipped (the version's third byte, little-endian).
    std::string original = ReadBytes(Reproducer("doc-version-bit19-flipped.qlo"));
    original[2] = static_cast<char>(original[2] ^ 0x08);
    CScratchDir dir;
    WriteBytes(dir / "original.qlo", original);
    const SOpened whole = Open(dir / "original.qlo");
    ASSERT_TRUE(whole.opened) << whole.log;
    ASSERT_EQ(whole.items, 40);

    int refused = 0;
    for (int bit = 0; bit < 32; ++bit) {
        SCOPED_TRACE("bit " + std::to_string(bit));
        std::string bytes = original;
        bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
        const int version = static_cast<int>(uint32_t(uint8_t(bytes[0])) | uint32_t(uint8_t(bytes[1])) << 8 |
                                             uint32_t(uint8_t(bytes[2])) << 16 | uint32_t(uint8_t(bytes[3])) << 24);
        const fs::path path = dir / ("bit" + std::to_string(bit) + ".qlo");
        WriteBytes(path, bytes);
        const SOpened opened = Open(path);
        if (opened.opened) {
            EXPECT_EQ(opened.items, 40);
            continue;
        }
        ++refused;
        if (version > CLuArchive::kCurrentVersion) {
            EXPECT_NE(opened.log.find("Failed to read document from the file \"" + path.string() +
                                      "\".\nIt was made by a newer version of Quillo."),
                      std::string::npos)
                << opened.log;
        } else {
            EXPECT_NE(opened.log.find("Failed to read document from the file \"" + path.string() + "\"."),
                      std::string::npos)
                << opened.log;
            EXPECT_EQ(opened.log.find("newer version"), std::string::npos) << opened.log;
        }
    }
    EXPECT_EQ(refused, 32);
}

// One picture of 16384 x 16384 pixels, the limit of one picture, opens as before; a document
// holding two such pictures is refused at the second one's header, before its pixels exist.
TEST_F(QuilloDocument, APictureAtTheLimitOpensAndADocumentHoldingTwoIsRefused)
{
    const std::string single = ReadBytes(Reproducer("doc-picture-16384x16384.qlo"));
    const auto [start, end] = PngAt(single);
    ASSERT_NE(end, std::string::npos);
    const std::string png = single.substr(start, end - start);

    // Two image items with pictures of their own, each PNG file then replaced by the large one.
    CTestDocument two;
    for (const unsigned char grey : {10, 200}) {
        auto item = CLuImageItem::New();
        item->SetImageAndSize(wxImage(1, 1).Size(wxSize(1, 1), wxPoint(0, 0), grey, grey, grey));
        two.GetDocRoot()->GetPageAt(0)->PushBackItem(item);
    }
    std::string twice = RootBytes(two);
    const auto first = PngAt(twice);
    const auto second = PngAt(twice, first.second);
    ASSERT_NE(second.second, std::string::npos);
    twice.replace(second.first, second.second - second.first, png);
    twice.replace(first.first, first.second - first.first, png);

    CScratchDir dir;
    WriteBytes(dir / "one.qlo", single);
    WriteBytes(dir / "two.qlo", twice);
    {
        const SOpened one = Open(dir / "one.qlo");
        EXPECT_TRUE(one.opened) << one.log;
        EXPECT_EQ(one.items, 1);
        EXPECT_EQ(one.pixels, uint64_t(16384) * 16384);
    }
    const SOpened both = Open(dir / "two.qlo");
    EXPECT_FALSE(both.opened);
    EXPECT_NE(both.log.find("Failed to read document from the file"), std::string::npos) << both.log;
    EXPECT_EQ(both.pixels, uint64_t(16384) * 16384);
}

// A document opens while none of its pages shows more than 4,096 different letters (character,
// font, style, height, colour and opacity), wherever the page's texts stand: on it, in a group
// that pages share as background, in a movie clip it shows, also from its background. One letter more on a page is
// refused with the failed-open message and the reason; a letter used 65,536 times is one
// letter, and pages of 4,000 letters each open.
TEST_F(QuilloDocument, ADocumentWithAPageOfTooManyDifferentLettersIsRefusedWithTheReason)
{
    using namespace NPropId;
    // A text of letters "A" in the colours first ... first + count - 1, or the one letter
    // named count times.
    const auto text = [](int count, bool oneLetter, int first = 0) {
        auto item = CLuTextItem::New();
        auto letter = CLuLetter::New();
        letter->Set(ip_LetterCharCode, int('A'));
        for (int i = 0; i < count; ++i) {
            if (!oneLetter) {
                letter = LuObjCast<CLuLetter>(letter->CreateCopy());
                letter->Set(ip_ForeColor, first + i);
            }
            item->PushBackLetter(letter);
        }
        return item;
    };
    // The document's page p, made with those before it as needed.
    const auto pageAt = [](CLuDocRoot& r, int p) {
        while (r.GetPageCount() <= p)
            r.PushBackPage(CLuPage::New());
        return r.GetPageAt(p);
    };
    // A movie clip in the library whose one page holds the text.
    const auto clipOf = [](CLuDocRoot& r, std::shared_ptr<CLuTextItem> shows) {
        auto clip = CLuMovieClip::New();
        clip->PushBackPage(CLuPage::New());
        clip->GetPageAt(0)->PushBackItem(std::move(shows));
        r.PushBackLibraryItem(clip);
        return clip;
    };
    const struct {
        const char* name;
        std::function<void(CLuDocRoot&)> fill;
        bool opens;
    } cases[] = {
        {"4,096 colours on a page", [&](CLuDocRoot& r) { r.GetPageAt(0)->PushBackItem(text(4096, false)); }, true},
        {"4,097 colours on a page", [&](CLuDocRoot& r) { r.GetPageAt(0)->PushBackItem(text(4097, false)); }, false},
        {"one letter 65,536 times", [&](CLuDocRoot& r) { r.GetPageAt(0)->PushBackItem(text(65536, true)); }, true},
        {"4,000 other colours on each of three pages",
         [&](CLuDocRoot& r) {
             for (int p = 0; p < 3; ++p)
                 pageAt(r, p)->PushBackItem(text(4000, false, 4000 * p));
         },
         true},
        {"a background three pages share and one of them, 2,049 colours each",
         [&](CLuDocRoot& r) {
             auto group = CLuTiedItem::New();
             group->PushBackItem(text(2049, false));
             for (int p = 0; p < 3; ++p)
                 pageAt(r, p)->SetBackground(group);
             r.GetPageAt(1)->PushBackItem(text(2049, false, 1 << 20));
         },
         false},
        {"a movie clip of 4,000 shown on a page of 97",
         [&](CLuDocRoot& r) {
             const auto clip = clipOf(r, text(4000, false));
             auto shown = CLuMovieClipItem::New();
             shown->SetMovieClip(clip);
             r.GetPageAt(0)->PushBackItem(shown);
             r.GetPageAt(0)->PushBackItem(text(97, false, 1 << 20));
         },
         false},
        {"a movie clip of 4,000 shown from the background of a page of 97",
         [&](CLuDocRoot& r) {
             const auto clip = clipOf(r, text(4000, false));
             auto shown = CLuMovieClipItem::New();
             shown->SetMovieClip(clip);
             auto group = CLuTiedItem::New();
             group->PushBackItem(shown);
             r.GetPageAt(0)->SetBackground(group);
             r.GetPageAt(0)->PushBackItem(text(97, false, 1 << 20));
         },
         false},
        {"a movie clip page of 4,097 in the library", [&](CLuDocRoot& r) { clipOf(r, text(4097, false)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScratchDir dir;
        const fs::path path = dir / "letters.qlo";
        {
            CTestDocument doc;
            c.fill(*doc.GetDocRoot());
            WriteBytes(path, RootBytes(doc));
        }
        const SOpened opened = Open(path);
        EXPECT_EQ(opened.opened, c.opens) << opened.log;
        if (!c.opens) {
            EXPECT_NE(opened.log.find("Failed to read document from the file \"" + path.string() +
                                      "\".\nOne of its pages shows more than 4096 different letters"),
                      std::string::npos)
                << opened.log;
        }
    }
}

// A save whose pictures hold more pixels than one read may decode fails and keeps the file it
// would have replaced, so that every saved document opens again.
TEST_F(QuilloDocument, ASaveWhosePicturesPassTheBudgetOfAReadFailsAndKeepsThePreviousFile)
{
    CScratchDir dir;
    const fs::path path = dir / "album.qlo";
    CTestDocument doc;
    Fill(doc);
    ASSERT_TRUE(doc.OnSaveDocument(WxPath(path)));
    const std::string previous = ReadBytes(path);

    auto small = CLuImageItem::New();
    small->SetImageAndSize(wxImage(2, 2));
    auto large = CLuImageItem::New();
    // Never drawn nor encoded: its pixels are not even cleared.
    large->SetImage(wxImage(16384, 16384, false));
    doc.GetDocRoot()->GetPageAt(0)->PushBackItem(small);
    doc.GetDocRoot()->GetPageAt(0)->PushBackItem(large);
    doc.Modify(true);
    CLogRecorder log;
    EXPECT_FALSE(doc.OnSaveDocument(WxPath(path)));
    EXPECT_TRUE(log.Holds("Failed to save document")) << log.Text();
    EXPECT_TRUE(log.Holds(CQuilloDocument::PicturesPastBudgetText().utf8_string())) << log.Text();
    EXPECT_EQ(ReadBytes(path), previous);
    EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"album.qlo"});
}

// A save that fails part way, for want of a writable stream or because the document will not
// write: the previous file stays byte for byte, and nothing is left beside it.
TEST_F(QuilloDocument, ASaveThatFailsMidwayLeavesThePreviousFileAsItWas)
{
    CScratchDir dir;
    const fs::path path = dir / "show.qlo";
    {
        CTestDocument previous;
        ASSERT_TRUE(previous.OnSaveDocument(WxPath(path)));
    }
    const std::string previousBytes = ReadBytes(path);

    CTestDocument doc;
    Fill(doc);
    const size_t size = RootBytes(doc).size();
    ASSERT_GT(size, 100u);
    for (const long failAfter : {0L, 4L, static_cast<long>(size / 2), static_cast<long>(size - 1)}) {
        doc.failAfter = failAfter;
        doc.Modify(true);
        CLogRecorder log;
        EXPECT_FALSE(doc.OnSaveDocument(WxPath(path))) << failAfter;
        EXPECT_TRUE(log.Holds("Failed to save document")) << log.Text();
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(ReadBytes(path), previousBytes) << failAfter;
        EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"show.qlo"}) << failAfter;
    }

    // A group that holds itself: writing throws when it meets the group again.
    doc.failAfter = -1;
    auto group = CLuTiedItem::New();
    doc.GetDocRoot()->GetPageAt(0)->InsertItemAt(0, group);
    group->GetItemDeque()->push_back(group);
    {
        CLogRecorder log;
        EXPECT_FALSE(doc.OnSaveDocument(WxPath(path)));
        EXPECT_TRUE(log.Holds("Failed to save document")) << log.Text();
    }
    EXPECT_EQ(ReadBytes(path), previousBytes);
    EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"show.qlo"});
    group->GetItemDeque()->clear();  // no cycle left behind

    // With the stream whole again the same document saves.
    EXPECT_TRUE(doc.OnSaveDocument(WxPath(path)));
    EXPECT_EQ(ReadBytes(path).size(), RootBytes(doc).size());
}

// Tests run as root, for whom read-only files stay writable: a path whose folder is a
// regular file is what cannot be written here.
TEST_F(QuilloDocument, ASaveIntoAFolderThatIsAFileFailsAndLeavesNothing)
{
    CScratchDir dir;
    WriteBytes(dir / "plain", "not a folder");
    CTestDocument doc;
    {
        CLogRecorder log;
        EXPECT_FALSE(doc.OnSaveDocument(WxPath(dir / "plain" / "doc.qlo")));
        EXPECT_TRUE(log.Holds("could not be opened for writing")) << log.Text();
    }
    doc.answer = WxPath(dir / "plain" / "pages");
    const LuObjVector pages{NewPage("A")};
    EXPECT_FALSE(doc.PartialSave(pages, NLocDependString::dt_save_page));
    EXPECT_EQ(doc.failures,
              std::vector<wxString>{NLocDependString::msg_e_failed_to_save + "\n" + std::strerror(ENOTDIR)});
    EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"plain"});
    EXPECT_EQ(ReadBytes(dir / "plain"), "not a folder");
}
namespace {

// Everything below a folder as a save can change it: each entry's kind, a link's text, a
// file's permissions and bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    return quillo_test::Listing(folder, [](const fs::path& file) {
        return "mode " + std::to_string(static_cast<int>(fs::status(file).permissions())) + ": " + ReadBytes(file);
    });
}

// Sets the process's file-size limit while it lives.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_set = bytes != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~CFileSizeLimit()
    {
        if (m_set)
            ::setrlimit(RLIMIT_FSIZE, &m_previous);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    bool m_set = false;
};

}  // namespace

// Saves through links, into a link that leads nowhere or round in a loop, past a real
// file-size limit, over a file of narrow permissions. A save either writes the file it means
// and changes nothing else, or fails and changes nothing at all.
TEST_F(QuilloDocument, ASaveWritesThroughALinkKeepsPermissionsAndFailsCleanlyWhereItCannotWrite)
{
    // The program's own disposition of SIGXFSZ (the save sets it), given back at the end.
    struct sigaction previousSignal {};
    ::sigaction(SIGXFSZ, nullptr, &previousSignal);
    // A new file gets what the creation mask leaves of 0666.
    const mode_t previousMask = ::umask(027);

    CTestDocument doc;
    Fill(doc);
    const std::string newBytes = RootBytes(doc);
    const std::string oldBytes = "previous";
    ASSERT_GT(newBytes.size(), 200u);
    const auto plain = [&](const fs::path& path, fs::perms mode) {
        WriteBytes(path, oldBytes);
        fs::permissions(path, mode);
    };
    const fs::perms mode0640 = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    // A save past the limit says so after its first line.
    const std::string tooLarge = std::string(".qlo\".\n") + std::strerror(EFBIG);
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* savedTo;  // relative to the folder
        rlim_t sizeLimit;
        const char* written;  // the file that gets the new bytes; null: the save fails
        const char* logged;
    } cases[] = {
        {"a file of mode 0640", [&](const fs::path& dir) { plain(dir / "show.qlo", mode0640); }, "show.qlo",
         RLIM_INFINITY, "show.qlo", ""},
        {"a new file", [](const fs::path&) {}, "show.qlo", RLIM_INFINITY, "show.qlo", ""},
        {"a link into another folder",
         [&](const fs::path& dir) {
             fs::create_directory(dir / "synced");
             plain(dir / "synced" / "real.qlo", mode0640);
             fs::create_symlink("synced/real.qlo", dir / "show.qlo");
         },
         "show.qlo", RLIM_INFINITY, "synced/real.qlo", ""},
        {"a link to a link",
         [&](const fs::path& dir) {
             plain(dir / "real.qlo", fs::perms::owner_read | fs::perms::owner_write);
             fs::create_symlink(dir / "real.qlo", dir / "middle.qlo");
             fs::create_symlink("middle.qlo", dir / "show.qlo");
         },
         "show.qlo", RLIM_INFINITY, "real.qlo", ""},
        {"a link to nothing", [](const fs::path& dir) { fs::create_symlink("gone/missing.qlo", dir / "show.qlo"); },
         "show.qlo", RLIM_INFINITY, nullptr, "symbolic link to \"gone/missing.qlo\", which does not exist"},
        {"links in a loop",
         [](const fs::path& dir) {
             fs::create_symlink("b.qlo", dir / "show.qlo");
             fs::create_symlink("show.qlo", dir / "b.qlo");
         },
         "show.qlo", RLIM_INFINITY, nullptr, "lead round in a loop"},
        {"a file-size limit below the document", [&](const fs::path& dir) { plain(dir / "show.qlo", mode0640); },
         "show.qlo", newBytes.size() / 2, nullptr, tooLarge.c_str()},
        {"a file-size limit through a link",
         [&](const fs::path& dir) {
             plain(dir / "real.qlo", mode0640);
             fs::create_symlink("real.qlo", dir / "show.qlo");
         },
         "show.qlo", 100, nullptr, tooLarge.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CScratchDir dir;
        c.make(dir.Path());
        auto expected = Snapshot(dir.Path());
        if (c.written) {
            const auto before = expected.find(c.written);
            const fs::perms mode = before == expected.end() ? mode0640 : fs::status(dir / c.written).permissions();
            expected[c.written] = "mode " + std::to_string(static_cast<int>(mode)) + ": " + newBytes;
        }
        doc.Modify(true);
        CLogRecorder log;
        bool saved;
        {
            CFileSizeLimit limit(c.sizeLimit);
            saved = doc.OnSaveDocument(WxPath(dir / c.savedTo));
        }
        EXPECT_EQ(saved, c.written != nullptr) << log.Text();
        EXPECT_EQ(doc.IsModified(), !saved);
        EXPECT_TRUE(log.Holds(c.logged)) << log.Text();
        EXPECT_EQ(Snapshot(dir.Path()), expected);
    }
    // The process went on through every limit, and saves again.
    CScratchDir dir;
    EXPECT_TRUE(doc.OnSaveDocument(WxPath(dir / "after.qlo")));
    ::umask(previousMask);
    ::sigaction(SIGXFSZ, &previousSignal, nullptr);
}

// A failed save keeps the framework's first line and says why on the next: the system's reason
// for the file, or the picture budget's for pictures past it; a failure with no reason to give
// (a stream that fails under the save) keeps the first line alone. The previous file stays.
TEST_F(QuilloDocument, AFailedSaveKeepsItsFirstLineAndSaysWhy)
{
    struct sigaction previousSignal {};
    ::sigaction(SIGXFSZ, nullptr, &previousSignal);
    const CLuArchive::CScopedPictureBudget budget(8 * 8);
    const auto firstLine = [](const fs::path& path) {
        return "Failed to save document to the file \"" + path.string() + "\".";
    };
    const struct {
        const char* what;
        // Readies the document; the save goes to show.qlo in the folder.
        std::function<void(CTestDocument&)> make;
        rlim_t sizeLimit;
        // The whole message after the first line; empty: the first line alone.
        std::string reason;
    } cases[] = {
        {"a file-size limit below the document", [](CTestDocument&) {}, 100, std::strerror(EFBIG)},
        {"pictures past the budget",
         [](CTestDocument& doc) {
             auto item = CLuImageItem::New();
             item->SetImageAndSize(wxImage(9, 9));
             doc.GetDocRoot()->GetPageAt(0)->PushBackItem(item);
         },
         RLIM_INFINITY, CQuilloDocument::PicturesPastBudgetText().utf8_string()},
        {"a stream that fails under the save", [](CTestDocument& doc) { doc.failAfter = 50; }, RLIM_INFINITY, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CScratchDir dir;
        const fs::path path = dir / "show.qlo";
        WriteBytes(path, "previous");
        CTestDocument doc;
        Fill(doc);
        c.make(doc);
        doc.Modify(true);
        CLogRecorder log;
        {
            CFileSizeLimit limit(c.sizeLimit);
            EXPECT_FALSE(doc.OnSaveDocument(WxPath(path)));
        }
        // The one message logged, after the log's time and level.
        const std::string& text = log.Text();
        const size_t start = text.find("Failed to save document");
        ASSERT_NE(start, std::string::npos) << text;
        EXPECT_EQ(text.substr(start), firstLine(path) + (c.reason.empty() ? "" : "\n" + c.reason) + "\n");
        EXPECT_EQ(ReadBytes(path), "previous");
        EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{"show.qlo"});
    }
    // A component save says why as well.
    {
        CScratchDir dir;
        CTestDocument doc;
        doc.answer = WxPath(dir / "pages.qloc");
        CFileSizeLimit limit(10);
        EXPECT_FALSE(doc.PartialSave({NewPage("A")}, NLocDependString::dt_save_page));
        EXPECT_EQ(doc.failures,
                  std::vector<wxString>{NLocDependString::msg_e_failed_to_save + "\n" + std::strerror(EFBIG)});
    }
    ::sigaction(SIGXFSZ, &previousSignal, nullptr);
}

// A save the program never finished leaves its hidden new file; opening the document removes
// those of that document older than a day, and nothing else.
TEST_F(QuilloDocument, OpeningADocumentRemovesItsUnfinishedSavesOlderThanADay)
{
    CScratchDir dir;
    CTestDocument doc;
    Fill(doc);
    fs::create_directory(dir / "real");
    ASSERT_TRUE(doc.OnSaveDocument(WxPath(dir / "real" / "show.qlo")));
    fs::create_symlink("real/show.qlo", dir / "link.qlo");
    const auto twoDaysAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
    const std::set<std::string> oldOnes = {"real/.show.qlo.part-a1B2c3", "real/.other.qlo.part-a1B2c3",
                                           "real/.show.qlo.part-toolong", "real/show.qlo.part-a1B2c3",
                                           ".link.qlo.part-Zz9yX8"};
    for (const std::string& name : oldOnes) {
        WriteBytes(dir / name, "half");
        fs::last_write_time(dir / name, twoDaysAgo);
    }
    WriteBytes(dir / "real/.show.qlo.part-fresh1", "half");
    fs::create_directory(dir / "real/.show.qlo.part-folder");
    fs::last_write_time(dir / "real/.show.qlo.part-folder", twoDaysAgo);

    CTestDocument opened;
    ASSERT_TRUE(opened.OnOpenDocument(WxPath(dir / "link.qlo")));
    // Gone: this document's own old ones, beside its file and beside the link to it.
    for (const char* name : {"real/.show.qlo.part-a1B2c3", ".link.qlo.part-Zz9yX8"})
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    // Kept: another document's, names of another shape, a fresh one, a folder.
    for (const char* name : {"real/.other.qlo.part-a1B2c3", "real/.show.qlo.part-toolong", "real/show.qlo.part-a1B2c3",
                             "real/.show.qlo.part-fresh1", "real/.show.qlo.part-folder"})
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_EQ(RootBytes(opened), RootBytes(doc));
}

TEST_F(QuilloDocument, AComponentNameGetsTheExactExtensionAndReadsBackItsPages)
{
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"pages", "pages.qloc"},
        {"pages.QLOC", "pages.QLOC.qloc"},
        {"pages.qloc", "pages.qloc"},
        {"pages.qlo", "pages.qlo.qloc"},
    };
    for (const auto& c : cases) {
        CScratchDir dir;
        CTestDocument doc;
        doc.answer = WxPath(dir / c.typed);
        const LuObjVector pages{NewPage("A"), NewPage("B")};
        ASSERT_TRUE(doc.PartialSave(pages, NLocDependString::dt_save_page)) << c.typed;
        EXPECT_EQ(doc.askedCaption, NLocDependString::dt_save_page);
        EXPECT_TRUE(doc.askedForSaving);
        EXPECT_EQ(FilesIn(dir.Path()), std::set<std::string>{c.written}) << c.typed;

        doc.answer = WxPath(dir / c.written);
        const auto existing = NewPage("kept");
        LuObjVector loaded{existing};
        ASSERT_TRUE(doc.PartialLoad(&loaded, NLocDependString::dt_load_component)) << c.typed;
        EXPECT_FALSE(doc.askedForSaving);
        EXPECT_EQ(doc.askedCaption, NLocDependString::dt_load_component);
        ASSERT_EQ(loaded.size(), 3u);
        EXPECT_EQ(loaded[0], existing);
        for (size_t i = 1; i < 3; ++i) {
            ASSERT_TRUE(std::dynamic_pointer_cast<CLuPage>(loaded[i])) << i;
            EXPECT_NE(loaded[i], pages[i - 1]);
            EXPECT_EQ(loaded[i]->Get(ip_Title), pages[i - 1]->Get(ip_Title));
        }
        EXPECT_TRUE(doc.failures.empty());
        // The document itself is not changed by loading a component.
        EXPECT_EQ(doc.GetDocRoot()->GetPageCount(), 1);
    }
}

TEST_F(QuilloDocument, AnEmptyComponentIsTheVersionAnEmptyStoreAndNoObjects)
{
    CScratchDir dir;
    CTestDocument doc;
    doc.answer = WxPath(dir / "empty");
    ASSERT_TRUE(doc.PartialSave({}, NLocDependString::dt_save_mc));
    const std::string expected = std::string("\x00\x5E\x0A\x00", 4)  // the version 0x000A5E00, little-endian
                                 + std::string(4, '\0')              // the bag's store: no byte values,
                                 + std::string(4, '\0')              // no integer values,
                                 + std::string(4, '\0')              // no points,
                                 + std::string(4, '\0')              // no Bézier points;
                                 + std::string(4, '\0');             // then its objects: a count of 0
    EXPECT_EQ(ReadBytes(dir / "empty.qloc"), expected);
}

// A component that will not read shows its message and adds nothing; a cancelled question
// shows nothing.
TEST_F(QuilloDocument, ADamagedOrMissingComponentShowsItsMessageAndLeavesTheVectorAlone)
{
    CScratchDir dir;
    CTestDocument doc;
    doc.answer = WxPath(dir / "pages");
    ASSERT_TRUE(doc.PartialSave({NewPage("A"), NewPage("B")}, NLocDependString::dt_save_page));
    const std::string bytes = ReadBytes(dir / "pages.qloc");
    WriteBytes(dir / "cut.qloc", bytes.substr(0, bytes.size() - 3));
    WriteBytes(dir / "empty.qloc", "");

    const struct {
        const char* answer;
        bool failure;
    } cases[] = {{"cut.qloc", true}, {"empty.qloc", true}, {"missing.qloc", true}, {"", false}};
    for (const auto& c : cases) {
        doc.failures.clear();
        doc.answer = *c.answer ? WxPath(dir / c.answer) : wxString();
        const auto existing = NewPage("kept");
        LuObjVector loaded{existing};
        EXPECT_FALSE(doc.PartialLoad(&loaded, NLocDependString::dt_load_component)) << c.answer;
        EXPECT_EQ(loaded, LuObjVector{existing}) << c.answer;
        EXPECT_EQ(doc.failures,
                  c.failure ? std::vector<wxString>{NLocDependString::msg_e_failed_to_open} : std::vector<wxString>{})
            << c.answer;
    }
}

TEST_F(QuilloDocument, TheTitleBarJoinsTheDocumentTitleAndTheFileName)
{
    const struct {
        const char* title;
        const char* file;
        const char* shown;
    } cases[] = {
        {"Intro", "/tmp/show.qlo", "Intro[show]"},
        {"", "/tmp/show.qlo", "show"},
        {"Intro", "", "Intro"},
        {"", "", "framework title"},
    };
    for (const auto& c : cases) {
        CTestDocument doc;
        doc.GetDocRoot()->Set(ip_Title, wxString(c.title));
        doc.SetFilename(c.file);
        doc.SetTitle("framework title");
        EXPECT_EQ(doc.GetNameForTitleBar(), c.shown) << c.title << " " << c.file;
    }
}

TEST_F(QuilloDocument, PublishesANewDocumentForFlashPlayer9AndFollowsTheChosenTarget)
{
    CTestDocument doc;
    EXPECT_EQ(doc.GetPublishSwfVersion(), 90);
    doc.GetDocRoot()->Set(ip_FlashVersion, 3);
    EXPECT_EQ(doc.GetPublishSwfVersion(), 21);
}

TEST_F(QuilloDocument, ThePublishMenuCommandsReachTheirInstalledHandlersOnly)
{
    CTestDocument doc;
    auto send = [&doc](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        return doc.ProcessEvent(event);
    };
    // Nothing installed: the commands are handled and nothing happens.
    EXPECT_TRUE(send(cid_swf_publish));
    EXPECT_TRUE(send(cid_build_tags));

    std::vector<std::pair<std::string, CQuilloDocument*>> calls;
    CQuilloDocument::SetSwfPublishHandler([&calls](CQuilloDocument& d) { calls.emplace_back("publish", &d); });
    CQuilloDocument::SetBuildTagsHandler([&calls](CQuilloDocument& d) { calls.emplace_back("tags", &d); });
    send(cid_swf_publish);
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, CQuilloDocument*>>{{"publish", &doc}}));
    calls.clear();
    send(cid_build_tags);
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, CQuilloDocument*>>{{"tags", &doc}}));

    CQuilloDocument::SetSwfPublishHandler(nullptr);
    CQuilloDocument::SetBuildTagsHandler(nullptr);
    calls.clear();
    send(cid_swf_publish);
    send(cid_build_tags);
    EXPECT_TRUE(calls.empty());
}
