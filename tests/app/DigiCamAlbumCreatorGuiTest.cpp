// The photo-album creator over small templates built with the model: index and photo pages with
// their names, navigation buttons and link targets, the slide show's timed copies, picture
// fitting, and every failure ending in its message and an empty root.

#include "app/DigiCamAlbumCreator.h"
#include "model/archive/LuArchive.h"
#include "model/items/LuGeometry.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "resources/LocDependString.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "toolbox/WxFormat.h"

#include <algorithm>
#include <fstream>
#include <wx/filename.h>
#include <wx/wfstream.h>

namespace digi_cam_album_creator_gui_test {

namespace S = NLocDependString;
using namespace NPropId;
using luwx::geom::CPointF;
using quillo_test::CMessageBoxAnswerer;

namespace {

// The default 300 x 300 box comes from ip_SizeF_X and ip_SizeF_Y, not from the picture, which is
// only 4 x 4. The white picture reads 255 in Red, a value that no photo from Photos has in these
// tests, so a placeholder that kept the template's picture can't pass for a filled one.
std::shared_ptr<CLuItem> Placeholder(const wxString& title, int w = 300, int h = 300)
{
    auto item = CLuImageItem::New();
    wxImage picture(4, 4);
    picture.SetRGB(wxRect(0, 0, 4, 4), 255, 255, 255);  // the template's own picture: white
    item->SetImage(picture);
    item->Set(ip_Title, title);
    item->Set(ip_SizeF_X, double(w));
    item->Set(ip_SizeF_Y, double(h));
    return item;
}

// Stands in for whatever isn't a picture: buttons, cards, masks and backgrounds. The title alone
// tells them apart, and Red answers -1 for them.
std::shared_ptr<CLuItem> Shape(const wxString& title)
{
    auto item = CLuOvalItem::New();
    item->Set(ip_Title, title);
    return item;
}

// The order of the vector becomes the order of the items on the page. The tests depend on it,
// because the creator hands out photos by item order, and a lower index lies above a higher one.
std::shared_ptr<CLuPage> Page(const std::vector<std::shared_ptr<CLuItem>>& items)
{
    auto page = CLuPage::New();
    page->Init();
    for (const auto& item : items)
        page->PushBackItem(item);
    return page;
}

void Save(const std::string& path, const std::vector<std::shared_ptr<CLuPage>>& pages)
{
    auto root = CLuDocRoot::New();
    root->Init();
    // Init leaves a page in the new root. It is taken out so that the file holds exactly the given
    // pages, and the page counts that the creator checks are those the test asked for.
    root->RemovePageAt(0);
    for (const auto& page : pages)
        root->PushBackPage(page);
    wxFileOutputStream out(wxString::FromUTF8(path));
    // The archive is declared after the stream and so is destroyed before it. Both are gone when
    // Save returns, so the file is complete before a test opens it.
    CLuArchive ar(out);
    // clang-format off
    ar & *root;
    // clang-format on
}

// Photo k: 120 x 80, red k * 10.
std::vector<wxImage> Photos(int count)
{
    std::vector<wxImage> photos;
    for (int k = 0; k < count; ++k) {
        wxImage image(120, 80);
        // The red value identifies the photo later on: photo 13 reads 130. The cast to a byte
        // keeps values apart up to k = 25 (250); k = 26 would wrap to 4, so larger sets need
        // another step.
        image.SetRGB(wxRect(0, 0, 120, 80), static_cast<unsigned char>(k * 10), 50, 50);
        photos.push_back(image);
    }
    return photos;
}

// The album template: index page with six thumbnails "image:1" .. "image:6" below the three
// buttons, photo page with one placeholder below them.
std::string AlbumTemplate(const quillo_test::CScratchDir& scratch)
{
    const std::string path = (scratch / "album.qlod").string();
    std::vector<std::shared_ptr<CLuItem>> index;
    // image:6 ends up with the highest index of the six. Since the creator fills from the highest
    // item down, image:6 gets the first photo of a page and image:1 the last.
    for (int i = 1; i <= 6; ++i)
        index.push_back(Placeholder(wxString::Format("image:%d", i), 100, 100));
    for (const char* button : {"next:", "prev:", "top:"})
        index.push_back(Shape(button));
    // The order of the two pages matters: the first is the pattern for index pages, the second for
    // photo pages.
    Save(path, {Page(index), Page({Placeholder("image:photo"), Shape("next:"), Shape("prev:"), Shape("top:")})});
    return path;
}

// Compares whole titles and returns the first match from index 0. Null means that no such item is
// on the page, which the tests use to prove a button or thumbnail was left out. Where titles
// repeat, as in the slide show, items have to be fetched by index instead.
std::shared_ptr<CLuItem> Titled(const CLuPage& page, const wxString& title)
{
    for (int i = 0; i < page.GetItemCount(); ++i)
        if (page.GetItemAt(i)->Get(ip_Title) == title)
            return page.GetItemAt(i);
    return nullptr;
}

// The click action of the item as (type, parameter); (0, 0) without one.
std::pair<int, int> Action(const std::shared_ptr<CLuItem>& item)
{
    // A missing item, one without an action and one with several all give (0, 0). Comparing that
    // with an expected pair fails the check instead of dereferencing null.
    if (!item || item->GetScriptUnitCount() != 1)
        return {0, 0};
    const auto unit = item->GetScriptUnitAt(0);
    // A wrong trigger fails the test but doesn't stop it, so the pair is still returned and
    // compared by the caller.
    EXPECT_EQ(unit->Get(ip_ScriptTrigger), 0x102);
    return {unit->Get(ip_ScriptType), unit->Get(ip_ScriptParamI)};
}

// The corner pixel is enough because photos and template pictures are each one flat colour. A null
// item or one that holds no image gives -1 rather than 0, as 0 is the true red of the first photo.
int Red(const std::shared_ptr<CLuItem>& item)
{
    auto image = std::dynamic_pointer_cast<CLuImageItem>(item);
    return image ? image->GetTrueImage().GetRed(0, 0) : -1;
}

// Googletest builds a new fixture for each test, so no test sees another's templates. Within one
// test the same creator serves several CreateAlbum calls, which also shows that a call, failed or
// not, leaves it usable for the next.
class AlbumCreator : public quillo_test::CGuiTest {
protected:
    quillo_test::CScratchDir scratch;
    CDigiCamAlbumCreator creator;
};

}  // namespace

TEST(AlbumFit, FitsPicturesIntoTheBoxKeepingTheirShape)
{
    // The tighter side sets the scale. For 1200 x 800 in 300 x 300 that is the width: 800 * 300 /
    // 1200 = 200. In the third case 100000 * 100000 is 10,000,000,000, beyond a 32-bit int.
    const struct {
        wxSize box, picture, fitted;
    } cases[] = {
        {{300, 300}, {1200, 800}, {300, 200}},
        {{300, 300}, {800, 1200}, {200, 300}},
        {{100000, 100000}, {100000, 1}, {100000, 1}},  // 64-bit products
        {{0, 300}, {800, 600}, {800, 600}},            // no area: left alone
        {{300, 300}, {800, 0}, {800, 0}},
    };
    for (const auto& c : cases) {
        // GetResizeRect rewrites its second argument, so it works on a copy and the const case
        // remains for the failure text.
        wxSize size = c.picture;
        GetResizeRect(c.box, size);
        EXPECT_EQ(size, c.fitted) << c.picture.x << "x" << c.picture.y;
    }
}

// With six thumbnails to a page, 14 photos need three index pages (6 + 6 + 2). Those are pages 0
// to 2, and photo k has page 3 + k, so the last is page 16 and the total 17.
TEST_F(AlbumCreator, FourteenPhotosMakeThreeIndexPagesAndFourteenLinkedPhotoPages)
{
    const auto root = creator.CreateAlbum(AlbumTemplate(scratch), Photos(14), "Album");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetPageCount(), 17);
    // Links to a particular page carry its object id, not its position, so expected targets are
    // looked up in the finished album.
    auto idOf = [&](int page) { return root->GetPageAt(page)->Get(ip_ObjectId); };
    // Copies of two template pages, yet each page has a name of its own, given as New Page
    // gives names.
    for (int j = 0; j < 17; ++j)
        EXPECT_EQ(root->GetPageAt(j)->Get(ip_Title), lulib::wx_format(S::rs_new_obj_name, S::rs_objtype_page, j + 1))
            << j;
    for (int j = 0; j < 17; ++j) {
        const CLuPage& page = *root->GetPageAt(j);
        // The two runs of pages are chained separately. Pages 2 and 16 end their runs and have no
        // "next:"; pages 0 and 3 begin them and have no "prev:".
        const bool next = (j <= 1) || (j >= 3 && j <= 15);
        const bool prev = j == 1 || j == 2 || j >= 4;
        EXPECT_EQ(Titled(page, "next:") != nullptr, next) << j;
        EXPECT_EQ(Titled(page, "prev:") != nullptr, prev) << j;
        EXPECT_EQ(Titled(page, "top:") != nullptr, j != 0) << j;
        // The parameter is the same step on every page, 1 or -1, unlike "top:", whose parameter is
        // a page id.
        if (next) {
            EXPECT_EQ(Action(Titled(page, "next:")), std::make_pair(0x102, 1)) << j;
        }
        if (prev) {
            EXPECT_EQ(Action(Titled(page, "prev:")), std::make_pair(0x102, -1)) << j;
        }
        // "top:" on an index page goes to the first one; on a photo page, back to the index page
        // that shows the photo's thumbnail (six to a page).
        if (j != 0) {
            // For example, page 8 shows photo 5, and 5 / 6 = 0 leads to index page 0; page 9 shows
            // photo 6 and leads to index page 1.
            EXPECT_EQ(Action(Titled(page, "top:")), std::make_pair(0x101, idOf(j < 3 ? 0 : (j - 3) / 6))) << j;
        }
        if (j >= 3) {
            EXPECT_EQ(Red(Titled(page, "image:photo")), (j - 3) * 10) << "photo page " << j;
        }
    }
    // Thumbnails link from the highest item down: image:6 first.
    int photo = 0;
    // The photo counter runs on across the pages. On page 2, image:6 and image:5 take photos 12
    // and 13, and image:4 to image:1 must be gone.
    for (int j = 0; j < 3; ++j)
        for (int t = 6; t >= 1; --t) {
            const auto thumb = Titled(*root->GetPageAt(j), wxString::Format("image:%d", t));
            if (photo < 14) {
                EXPECT_EQ(Action(thumb), std::make_pair(0x101, idOf(3 + photo))) << j << " " << t;
                EXPECT_EQ(Red(thumb), photo * 10);
                ++photo;
            } else {
                EXPECT_EQ(thumb, nullptr) << "a thumbnail without a photo is left out, page " << j << " " << t;
            }
        }
}

// The boundary case: six photos exactly fill one index page, and no empty second one may follow.
// Page 0 is the index and pages 1 to 6 hold the photos.
TEST_F(AlbumCreator, SixPhotosMakeOneIndexPageWithoutNextAndAFirstPhotoPageWithoutPrev)
{
    const auto root = creator.CreateAlbum(AlbumTemplate(scratch), Photos(6), "Mobile-Album");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetPageCount(), 7);
    EXPECT_EQ(Titled(*root->GetPageAt(0), "next:"), nullptr);
    EXPECT_EQ(Titled(*root->GetPageAt(0), "prev:"), nullptr);
    // An index page comes before this one, but "prev:" steps only between photo pages, so the
    // first of them has none.
    EXPECT_EQ(Titled(*root->GetPageAt(1), "prev:"), nullptr);
    EXPECT_NE(Titled(*root->GetPageAt(1), "next:"), nullptr);
    EXPECT_EQ(Titled(*root->GetPageAt(6), "next:"), nullptr);
    EXPECT_NE(Titled(*root->GetPageAt(6), "prev:"), nullptr);
}

// An index page laid out as the shipped albums are: a page-wide background, and six cards in a
// grid, each with its thumbnail place on it. Places left without a photo go, each with its card;
// the background and the buttons stay, and so do the places that hold photos, where they were.
TEST_F(AlbumCreator, PlacesWithoutAPhotoAreLeftOutWithTheirCards)
{
    const std::string path = (scratch / "cards.qlod").string();
    // Places and sizes an item and hands it back, so that it can be used inside a push_back.
    const auto at = [](std::shared_ptr<CLuItem> item, double x, double y, double w, double h) {
        auto* geometry = dynamic_cast<ILuGeometry*>(item.get());
        geometry->SetPos({x, y});
        geometry->SetSize({w, h});
        return item;
    };
    std::vector<std::shared_ptr<CLuItem>> index;  // the last item fills first
    // Counting down puts image:1 behind the other places, so here the photos fill places 1, 2, 3
    // and so on, the reverse of AlbumTemplate.
    for (int k = 6; k >= 1; --k) {
        // Three columns, 120 apart. Place 5 gives 4 % 3 = 1 and 4 / 3 = 1, so it sits at (190,
        // 190). The division must stay in integers to yield the row.
        const double x = 70 + 120 * ((k - 1) % 3), y = 70 + 120 * ((k - 1) / 3);
        index.push_back(at(Placeholder(wxString::Format("image:%d", k), 100, 100), x, y, 100, 100));
    }
    for (int k = 6; k >= 1; --k)
        index.push_back(
            at(Shape(wxString::Format("card %d", k)), 70 + 120 * ((k - 1) % 3), 70 + 120 * ((k - 1) / 3), 110, 110));
    index.push_back(at(Shape("next:"), 300, 300, 40, 20));
    // It goes in last, beneath everything else. It is far larger than a card and must not be
    // removed along with an empty place that lies on it.
    index.push_back(at(Shape("background"), 200, 160, 400, 320));
    Save(path, {Page(index), Page({Placeholder("image:photo"), Shape("top:")})});

    const struct {
        int photos;
        std::vector<std::vector<int>> cards;  // the cards left on each index page, by number
    } cases[] = {
        {1, {{1}}},
        {4, {{1, 2, 3, 4}}},
        {6, {{1, 2, 3, 4, 5, 6}}},
        {8, {{1, 2, 3, 4, 5, 6}, {1, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.photos) + " photos");
        // A new answerer for each case, so that the messages checked below belong to that case
        // alone.
        CMessageBoxAnswerer ok(wxID_OK);
        const auto root = creator.CreateAlbum(wxString::FromUTF8(path), Photos(c.photos), "Album");
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(ok.messages.empty());
        ASSERT_EQ(root->GetPageCount(), int(c.cards.size()) + c.photos);
        int photo = 0;
        for (size_t j = 0; j < c.cards.size(); ++j) {
            const CLuPage& page = *root->GetPageAt(int(j));
            EXPECT_NE(Titled(page, "background"), nullptr) << "the background stays, page " << j;
            std::vector<int> cards, places;
            for (int i = 0; i < page.GetItemCount(); ++i) {
                const wxString title = page.GetItemAt(i)->Get(ip_Title);
                long k = 0;
                // AfterFirst gives an empty string when the separator is missing, and ToLong then
                // fails. Titles such as "background" and "next:" therefore drop out of both lists.
                if (title.AfterFirst(' ').ToLong(&k) && title.StartsWith("card "))
                    cards.push_back(int(k));
                if (title.AfterFirst(':').ToLong(&k) && title.StartsWith("image:")) {
                    places.push_back(int(k));
                    const auto* geometry = dynamic_cast<const ILuGeometry*>(page.GetItemAt(i).get());
                    EXPECT_EQ(geometry->GetPos(), CPointF(70 + 120 * ((k - 1) % 3), 70 + 120 * ((k - 1) / 3)))
                        << "a filled place stays where the template has it";
                }
            }
            // Items come in descending number order, the expected lists are ascending.
            std::sort(cards.begin(), cards.end());
            std::sort(places.begin(), places.end());
            EXPECT_EQ(cards, c.cards[j]) << "page " << j;
            EXPECT_EQ(places, c.cards[j]) << "page " << j;
            // Places are now in ascending order, which is the order they were filled in. EXPECT_EQ
            // evaluates its arguments once, so photo advances by one for each place and carries on
            // to the next page.
            for (int k : places)
                EXPECT_EQ(Red(Titled(page, wxString::Format("image:%d", k))), 10 * photo++) << "page " << j;
        }
        EXPECT_EQ(photo, c.photos);
    }
}

TEST_F(AlbumCreator, ASlideShowCyclesPlaceholdersAndMasksAtTheInterval)
{
    const std::string path = (scratch / "show.qlod").string();
    auto interval = Placeholder("interval_i:");
    // The life time of this item is the distance between two photos. The item itself doesn't reach
    // the finished show.
    interval->Set(ip_LifeTime, 30);
    Save(path, {Page({Shape("back"), Placeholder("image:a"), Placeholder("image:b"), Placeholder("image:c"),
                      Shape("mask:1"), Shape("mask:2"), interval})});
    const auto root = creator.CreateAlbum(path, Photos(5), "SlideShow");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetPageCount(), 1);
    const auto page = root->GetPageAt(0);
    // Of the seven template items only "back" remains; the placeholders, masks and interval item
    // give way to the ten timed copies.
    ASSERT_EQ(page->GetItemCount(), 11);  // five photos, five masks, the background
    // Photos take the placeholders from the last one back and start over after three; the masks do
    // the same after two.
    const char* photoTitles[] = {"image:c", "image:b", "image:a", "image:c", "image:b"};
    const char* maskTitles[] = {"mask:2", "mask:1", "mask:2", "mask:1", "mask:2"};
    for (int c = 0; c < 5; ++c) {
        // Each photo went in at index 0 with its mask above it: the last photo's pair first.
        const auto mask = page->GetItemAt(2 * (4 - c));
        const auto photo = page->GetItemAt(2 * (4 - c) + 1);
        EXPECT_EQ(photo->Get(ip_Title), photoTitles[c]) << c;
        EXPECT_EQ(photo->GetStart(), 30 * c) << c;
        EXPECT_EQ(Red(photo), c * 10) << c;
        EXPECT_EQ(mask->Get(ip_Title), maskTitles[c]) << c;
        EXPECT_EQ(mask->GetStart(), 30 * c) << c;
    }
    const auto back = page->GetItemAt(10);
    EXPECT_EQ(back->Get(ip_Title), "back");
    // The background has to last as long as the page, or the later photos would play without it.
    EXPECT_EQ(back->GetFrameCount(), page->GetFrameCount());
}

TEST_F(AlbumCreator, FailuresShowTheirMessageAndAnswerNothing)
{
    const std::string noPlaceholder = (scratch / "none.qlod").string();
    // Two pages, so that only the missing placeholder can be the cause of the failure.
    Save(noPlaceholder, {Page({Shape("next:")}), Page({Shape("prev:")})});
    const std::string onePage = (scratch / "one.qlod").string();
    Save(onePage, {Page({Placeholder("image:1")})});
    const std::string corrupt = (scratch / "corrupt.qlod").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // creator reads it.
    std::ofstream(corrupt) << "not an archive";
    const struct {
        const char* what;
        std::string path;
        const char* type;
        wxString message;
    } cases[] = {
        {"missing file", (scratch / "missing.qlod").string(), "Album", S::msg_e_failed_to_open},
        {"no placeholder", noPlaceholder, "Album", S::msg_e_failed_to_create_album},
        {"no placeholder, slide show", noPlaceholder, "SlideShow", S::msg_e_failed_to_create_album},
        {"one-page album template", onePage, "Album", S::msg_e_failed_to_create_album},
        {"corrupt template", corrupt, "Album", S::msg_e_failed_to_create_album},
    };
    for (const auto& c : cases) {
        CMessageBoxAnswerer ok(wxID_OK);
        EXPECT_EQ(creator.CreateAlbum(wxString::FromUTF8(c.path), Photos(3), c.type), nullptr) << c.what;
        // Has to be an ASSERT, as the next line reads messages[0].
        ASSERT_EQ(ok.messages.size(), 1u) << c.what;
        EXPECT_EQ(ok.messages[0], c.message) << c.what;
    }
    // Photos that do not load: no album and no message.
    CMessageBoxAnswerer ok(wxID_OK);
    // One file that exists but holds no picture, and one that doesn't exist. The template is a
    // good one, so the photos alone decide the outcome.
    const std::string notAPicture = (scratch / "photo.jpg").string();
    std::ofstream(notAPicture) << "text";
    wxArrayString paths;
    paths.Add(wxString::FromUTF8(notAPicture));
    paths.Add(wxString::FromUTF8((scratch / "absent.png").string()));
    EXPECT_EQ(creator.CreateAlbum(wxString::FromUTF8(AlbumTemplate(scratch)), paths, "Album"), nullptr);
    EXPECT_TRUE(ok.messages.empty());
}

TEST_F(AlbumCreator, TheShippedAlbumTemplatesMakeAlbumsAndSlideShows)
{
    // The shipped templates are looked up next to the built program, so they must have been copied
    // there before this test runs.
    const wxString beside = wxFileName(QUILLO_EXECUTABLE).GetPath();
    const struct {
        const char* file;
        const char* type;
        int pages;
    } cases[] = {
        {"digicam/album/doc/Grid Album.qlod", "Album", 1 + 3},
        {"digicam/album_m/doc/Pocket Album.qlod", "Mobile-Album", 1 + 3},
        {"digicam/slideshow/doc/Plain Show.qlod", "SlideShow", 1},
        {"digicam/slideshow_m/doc/Pocket Show.qlod", "Mobile-SlideShow", 1},
    };
    for (const auto& c : cases) {
        CMessageBoxAnswerer ok(wxID_OK);
        // Three photos fit on a single index page of either album template, hence 1 + 3 pages. A
        // slide show stays at one page however many photos it gets.
        const auto root = creator.CreateAlbum(beside + "/" + c.file, Photos(3), c.type);
        ASSERT_NE(root, nullptr) << c.file;
        EXPECT_EQ(root->GetPageCount(), c.pages) << c.file;
        EXPECT_TRUE(ok.messages.empty()) << c.file;
    }
    wxImage thumbnail;
    EXPECT_TRUE(thumbnail.LoadFile(beside + "/template/thumbnail/Framed Stage.png"));
    // This template is no album: it is read straight through the archive, without the creator.
    wxFileInputStream in(beside + "/template/doc/Framed Stage.qlot");
    ASSERT_TRUE(in.IsOk());
    auto root = CLuDocRoot::New();
    CLuArchive ar(in);
    // clang-format off
    EXPECT_NO_THROW(ar & *root);
    // clang-format on
}

}  // namespace digi_cam_album_creator_gui_test
