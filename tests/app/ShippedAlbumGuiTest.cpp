// The album and slide-show templates shipped in "digicam", as the wizard lists them and built with
// 1, 3 and 10 photos: every item inside its page, the photos in the order given from the top left
// with no empty place, labelled buttons, "Index" back to the photo's index page, pages named
// apart, and pictures of the pages to look at.

#include "app/DigiCamAlbumCreator.h"
#include "app/PhotoWizard.h"
#include "composer/PageImage.h"
#include "document/QuilloDocument.h"
#include "model/archive/LuArchive.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuLetter.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "model/units/LuScriptUnit.h"
#include "model/units/ScriptUnitObj.h"
#include "resources/LocDependString.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "toolbox/WxFormat.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <wx/mstream.h>

namespace shipped_album_gui_test {

namespace fs = std::filesystem;
namespace S = NLocDependString;
using namespace NPropId;
using luwx::geom::CRectF;

namespace {

// The templates are looked for beside the built program. The wizard test gives the parent of this
// folder as the module folder, so both ways of finding them meet in the same place.
const fs::path kDigicam = fs::path(QUILLO_EXECUTABLE).parent_path() / "digicam";

// Photo k has a colour of its own (and one of three shapes), so that a placed picture tells
// which photo it is.
wxColour PhotoColour(int k)
{
    // For the ten photos used at most, red runs from 30 to 210 and blue from 200 down to 65, so
    // the values stay within a byte and no two photos share a colour.
    return wxColour(30 + 20 * k, 90, 200 - 15 * k);
}

std::vector<wxImage> Photos(int count)
{
    // A landscape, a portrait and a square shape take turns: photo 4 has shape 4 % 3 = 1, the
    // portrait. Three photos already try each shape once.
    const wxSize shapes[] = {{160, 120}, {90, 140}, {100, 100}};
    std::vector<wxImage> photos;
    for (int k = 0; k < count; ++k) {
        const wxSize size = shapes[k % 3];
        wxImage photo(size.x, size.y);
        const wxColour c = PhotoColour(k);
        photo.SetRGB(wxRect(size), c.Red(), c.Green(), c.Blue());
        photos.push_back(photo);
    }
    return photos;
}

// Which photo the item shows: -1 for anything else.
int PhotoOf(const std::shared_ptr<CLuItem>& item)
{
    const auto image = std::dynamic_pointer_cast<CLuImageItem>(item);
    if (!image)
        return -1;
    const wxImage picture = image->GetTrueImage();
    if (!picture.IsOk())
        return -1;
    // The photos are of one colour throughout, so the middle pixel is enough to name the photo.
    // The match is exact, which requires that the picture comes through album and archive with its
    // colours unchanged.
    const int x = picture.GetWidth() / 2, y = picture.GetHeight() / 2;
    // All ten colours are tried whatever number of photos the album was given, so a photo that
    // doesn't belong to it can still be recognised and reported.
    for (int k = 0; k < 10; ++k) {
        const wxColour c = PhotoColour(k);
        if (picture.GetRed(x, y) == c.Red() && picture.GetGreen(x, y) == c.Green() && picture.GetBlue(x, y) == c.Blue())
            return k;
    }
    return -1;
}

bool Starts(const std::shared_ptr<CLuItem>& item, const wxString& prefix)
{
    // The start of the title is what marks an item as a picture place or as a Next, Previous or
    // Index button, so the checks below depend on the templates' item titles.
    return item->Get(ip_Title).StartsWith(prefix);
}

CRectF Box(const std::shared_ptr<CLuItem>& item)
{
    // An item without geometry gives a default rectangle, which the inside-page check is meant to
    // turn down through its width.
    const auto geometry = std::dynamic_pointer_cast<CLuGeometryItem>(item);
    return geometry ? geometry->GetBoundingRect() : CRectF();
}

bool Overlap(const CRectF& a, const CRectF& b)
{
    // The comparisons are strict, so boxes that merely touch don't overlap: with one ending at 100
    // and the next starting at 100, the answer is false.
    return a.Left() < b.Right() && b.Left() < a.Right() && a.Top() < b.Bottom() && b.Top() < a.Bottom();
}

wxString TextOf(const CLuTextItem& text)
{
    wxString s;
    for (int i = 0; i < text.GetLetterCount(); ++i)
        s += wxUniChar(text.GetLetterAt(i)->Get(ip_LetterCharCode));
    return s;
}

// The album as the wizard opens it: carried into a document through the archive.
std::shared_ptr<CLuDocRoot> Opened(const CLuDocRoot& album, CQuilloDocument& doc)
{
    // The tests look at the copy read back, not at the album as created, so anything lost in
    // writing or reading shows up as a failed expectation. The caller supplies the document that
    // holds the copy.
    wxMemoryOutputStream out;
    {
        // The archive is built on an output stream, so & writes here. The same operator takes a
        // non-const root, hence the cast, and the inner block ends the archive before its bytes
        // are read.
        CLuArchive ar(out);
        // clang-format off
        ar & const_cast<CLuDocRoot&>(album);
        // clang-format on
    }
    wxMemoryInputStream in(out);
    doc.ReadRoot(in);
    return doc.GetDocRoot();
}

// The type is the text the wizard offers as a choice, and it is also what CreateAlbum and
// IsSlideShow take.
struct STemplate {
    fs::path file;
    wxString type;
    std::string name;
};

std::vector<STemplate> ShippedTemplates()
{
    std::vector<STemplate> found;
    const std::pair<const char*, wxString> types[] = {
        {"album", S::di_choice_type_album},
        {"album_m", S::di_choice_type_mobile_album},
        {"slideshow", S::di_choice_type_slideshow},
        {"slideshow_m", S::di_choice_type_mobile_slideshow},
    };
    for (const auto& [folder, type] : types) {
        // With an error code, a folder that can't be opened gives an empty range instead of an
        // exception. The counts at the end of the album and slide-show tests keep such a gap from
        // passing unnoticed.
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(kDigicam / folder / "doc", ignored))
            if (entry.path().extension() == ".qlod")
                found.push_back({entry.path(), type, entry.path().stem().string()});
    }
    // A folder is listed in no defined order, so sorting by path makes the tests run alike
    // everywhere.
    std::sort(found.begin(), found.end(), [](const STemplate& a, const STemplate& b) { return a.file < b.file; });
    return found;
}

// The page at the frame (-1: its last) as the movie shows it, kept for a person to look at.
void SavePage(const std::shared_ptr<CLuDocRoot>& root, int page, int frame, const std::string& name)
{
    NImageBuilder::CFrameRenderer renderer;
    const auto shown = root->GetPageAt(page);
    // Frames count from 0, so the last of 120 is 119. The picture takes the document's own size.
    const wxImage picture = renderer.RenderFrame(root, root, shown, frame < 0 ? shown->GetFrameCount() - 1 : frame,
                                                 wxSize(root->GetSize().x, root->GetSize().y));
    // A fatal expectation leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(picture.IsOk()) << name;
    EXPECT_TRUE(picture.SaveFile(quillo_test::ScreenshotPath(name), wxBITMAP_TYPE_PNG)) << name;
}

// Every item's box lies inside the page.
void ExpectInsidePage(const CLuDocRoot& root, int p)
{
    // Half a unit of slack allows for rounding: on a page 640 wide a right edge at 640.4 passes
    // and one at 640.6 fails.
    const double w = root.GetSize().x, h = root.GetSize().y;
    const auto page = root.GetPageAt(p);
    for (int i = 0; i < page->GetItemCount(); ++i) {
        const auto item = page->GetItemAt(i);
        const CRectF box = Box(item);
        const std::string what = item->Get(ip_Title).utf8_string() + " on page " + std::to_string(p);
        // An item with no width would pass the edge checks below without showing anything, so it
        // fails here.
        EXPECT_GT(box.Width(), 0) << what;
        EXPECT_GE(box.Left(), -0.5) << what;
        EXPECT_GE(box.Top(), -0.5) << what;
        EXPECT_LE(box.Right(), w + 0.5) << what;
        EXPECT_LE(box.Bottom(), h + 0.5) << what;
    }
}

// The placeholders of a page in reading order: rows from the top (centres less than half a
// placeholder apart in height share a row), each from the left.
std::vector<std::shared_ptr<CLuItem>> InReadingOrder(const CLuPage& page)
{
    std::vector<std::shared_ptr<CLuItem>> placeholders;
    for (int i = 0; i < page.GetItemCount(); ++i)
        if (Starts(page.GetItemAt(i), S::rs_digicam_image))
            placeholders.push_back(page.GetItemAt(i));
    const auto centre = [](const std::shared_ptr<CLuItem>& item) { return Box(item).Center(); };
    // Sorting by height first puts the members of a row next to each other, which the grouping
    // below relies on.
    std::stable_sort(placeholders.begin(), placeholders.end(),
                     [&](const auto& a, const auto& b) { return centre(a).y < centre(b).y; });
    std::vector<std::shared_ptr<CLuItem>> ordered;
    for (size_t first = 0; first < placeholders.size();) {
        size_t end = first + 1;
        // Distances are measured from the first placeholder of the row, not from the one before,
        // so small steps can't add up. With a height of 100 the tolerance is 50: centres at 100
        // and 130 share a row, and one at 160 starts the next.
        const double tolerance = Box(placeholders[first]).Height() / 2;
        while (end < placeholders.size() && centre(placeholders[end]).y - centre(placeholders[first]).y < tolerance)
            ++end;
        // Within the row the slight differences in height no longer count, and the order from the
        // left replaces the one the first sort left.
        std::vector<std::shared_ptr<CLuItem>> row(placeholders.begin() + first, placeholders.begin() + end);
        std::stable_sort(row.begin(), row.end(),
                         [&](const auto& a, const auto& b) { return centre(a).x < centre(b).x; });
        ordered.insert(ordered.end(), row.begin(), row.end());
        first = end;
    }
    return ordered;
}

// The click action of an item as (action, number); (0, 0) without exactly one.
std::pair<int, int> ClickAction(const std::shared_ptr<CLuItem>& item)
{
    // An item with two actions is turned down as well as one with none, so that a click has a
    // single meaning.
    if (item->GetScriptUnitCount() != 1)
        return {0, 0};
    const auto unit = item->GetScriptUnitAt(0);
    if (unit->Get(ip_ScriptTrigger) != NScriptUnitObj::et_MouseRelease)
        return {0, 0};
    // For a jump to a page, the number is the object id of the target page and not its position,
    // as the link checks below expect.
    return {unit->Get(ip_ScriptType), unit->Get(ip_ScriptParamI)};
}

// A button is one group that carries a shape to click and, on it, a text that says where it
// goes; answers the text (empty when the button is not so made).
wxString ButtonLabel(const std::shared_ptr<CLuItem>& item)
{
    const auto group = std::dynamic_pointer_cast<CLuTiedItem>(item);
    if (!group)
        return wxString();
    std::shared_ptr<CLuTextItem> text;
    std::optional<CRectF> face;
    for (int i = 0; i < group->GetItemCount(); ++i) {
        const auto member = group->GetItemAt(i);
        // The text is tried before the general geometry item, so a text is never taken for the
        // face to click.
        if (auto letters = std::dynamic_pointer_cast<CLuTextItem>(member))
            text = letters;
        else if (std::dynamic_pointer_cast<CLuGeometryItem>(member))
            face = Box(member);
    }
    // A group lacking either part is no button. The empty answer is what makes the caller's label
    // check fail.
    if (!text || !face)
        return wxString();
    // The whole label must lie on the face, though its edges may coincide with the face's.
    const CRectF label = Box(text);
    if (label.Left() < face->Left() || label.Right() > face->Right() || label.Top() < face->Top() ||
        label.Bottom() > face->Bottom())
        return wxString();
    // Spaces around the label are dropped, so a label made of nothing but spaces counts as
    // missing.
    return TextOf(*text).Strip(wxString::both);
}

class ShippedAlbum : public quillo_test::CGuiTest {
protected:
    CDigiCamAlbumCreator creator;
};

}  // namespace

TEST_F(ShippedAlbum, EveryAlbumTemplateLaysOutItsPhotosInReadingOrderInsideItsPagesWithLabelledButtons)
{
    int albums = 0;
    for (const STemplate& t : ShippedTemplates()) {
        // Slide shows put all photos on one page and have their own test below.
        if (CDigiCamAlbumCreator::IsSlideShow(t.type))
            continue;
        ++albums;
        // Labels are gathered over all three photo counts of a template, so a button worded
        // differently in a larger album is noticed after the loop.
        std::map<wxString, std::set<wxString>> labels;  // button prefix: its labels
        for (const int count : {1, 3, 10}) {
            SCOPED_TRACE(t.name + " with " + std::to_string(count) + " photos");
            // The answerer collects any message box the creation shows, and the list must stay
            // empty.
            quillo_test::CMessageBoxAnswerer noMessage;
            const auto album = creator.CreateAlbum(wxString::FromUTF8(t.file.string()), Photos(count), t.type);
            ASSERT_NE(album, nullptr);
            EXPECT_TRUE(noMessage.messages.empty());
            CQuilloDocument doc;
            const auto root = Opened(*album, doc);
            const int pages = root->GetPageCount();
            // The index pages come first and then one page for each photo: 12 pages for 10 photos
            // make 2 index pages, and photo 3 is then on page 2 + 3 = 5.
            const int indexPages = pages - count;
            // The page numbers below are worked out from this count, so the test stops here if
            // there is no index page.
            ASSERT_GE(indexPages, 1);

            // Pages are named as New Page names them, each its own name.
            std::set<wxString> names;
            for (int p = 0; p < pages; ++p) {
                const wxString name = root->GetPageAt(p)->Get(ip_Title);
                // The name counts from 1 while the page number counts from 0.
                EXPECT_EQ(name, lulib::wx_format(S::rs_new_obj_name, S::rs_objtype_page, p + 1));
                names.insert(name);
            }
            EXPECT_EQ(names.size(), size_t(pages));

            for (int p = 0; p < pages; ++p) {
                ExpectInsidePage(*root, p);
                // Each page waits at its end for a click instead of playing on into the next.
                const auto* stops = root->GetPageAt(p)->GetScriptUnitVector();
                EXPECT_TRUE(std::any_of(stops->begin(), stops->end(),
                                        [](const auto& unit) {
                                            return unit->Get(ip_ScriptTrigger) == NScriptUnitObj::et_EndOfPage &&
                                                   unit->Get(ip_ScriptType) == NScriptUnitObj::ea_Stop;
                                        }))
                    << "page " << p << " plays on";
                // Buttons are labelled, act on a click and lie clear of the pictures.
                const auto page = root->GetPageAt(p);
                for (int i = 0; i < page->GetItemCount(); ++i) {
                    const auto item = page->GetItemAt(i);
                    for (const wxString& prefix : {S::rs_digicam_next, S::rs_digicam_prev, S::rs_digicam_home}) {
                        if (!Starts(item, prefix))
                            continue;
                        const wxString label = ButtonLabel(item);
                        EXPECT_FALSE(label.empty()) << prefix << " on page " << p << " has no label on it";
                        labels[prefix].insert(label);
                        // ClickAction answers 0 for anything but a single action on a mouse
                        // release, so this also fails for a button with several.
                        EXPECT_NE(ClickAction(item).first, 0) << prefix << " on page " << p;
                        for (int k = 0; k < page->GetItemCount(); ++k)
                            if (Starts(page->GetItemAt(k), S::rs_digicam_image)) {
                                EXPECT_FALSE(Overlap(Box(item), Box(page->GetItemAt(k))))
                                    << prefix << " lies over a picture on page " << p;
                            }
                    }
                }
            }

            // The index pages show the photos in the order given, in reading order from the top
            // left, each linked to its own photo page, and no empty place: every item there is a
            // button, a photo, or what frames one photo alone (its card).
            std::vector<int> shown;
            // Records where each thumbnail was found, so that the photo pages can later check
            // where their Index button leads. -1 means not found.
            std::vector<int> indexPageOf(count, -1);
            for (int p = 0; p < indexPages; ++p) {
                const auto placeholders = InReadingOrder(*root->GetPageAt(p));
                for (const auto& placeholder : placeholders) {
                    const int photo = PhotoOf(placeholder);
                    // A place left without a photo is recorded as -1. Three photos on an index
                    // with four places would give 0, 1, 2, -1, which differs from the expected 0,
                    // 1, 2, so an empty place is caught by the comparison below.
                    shown.push_back(photo);
                    if (photo < 0)
                        continue;
                    indexPageOf[photo] = p;
                    EXPECT_EQ(ClickAction(placeholder),
                              std::make_pair(int(NScriptUnitObj::ea_AbsolutePage),
                                             root->GetPageAt(indexPages + photo)->Get(ip_ObjectId)))
                        << "thumbnail of photo " << photo;
                }
                const auto page = root->GetPageAt(p);
                for (int i = 0; i < page->GetItemCount(); ++i) {
                    const auto item = page->GetItemAt(i);
                    if (Starts(item, S::rs_digicam_next) || Starts(item, S::rs_digicam_prev) ||
                        Starts(item, S::rs_digicam_home) || Starts(item, S::rs_digicam_image))
                        continue;
                    const CRectF box = Box(item);
                    // A card left over for a missing photo frames none, and a panel behind several
                    // frames more than one. Both fail, since exactly one is expected.
                    const auto framed = std::count_if(placeholders.begin(), placeholders.end(), [&](const auto& place) {
                        const CRectF photo = Box(place);
                        return photo.Left() >= box.Left() && photo.Right() <= box.Right() && photo.Top() >= box.Top() &&
                               photo.Bottom() <= box.Bottom();
                    });
                    EXPECT_EQ(framed, 1) << item->Get(ip_Title) << " on index page " << p << " frames no photo";
                }
            }
            std::vector<int> expected(count);
            for (int k = 0; k < count; ++k)
                expected[k] = k;
            // This one comparison covers the order, missing photos, repeated ones and empty places
            // over all index pages together.
            EXPECT_EQ(shown, expected);

            // Photo page k shows photo k, and the pages lead on to each other and home.
            for (int k = 0; k < count; ++k) {
                const auto page = root->GetPageAt(indexPages + k);
                // A counter begins at 0 when first named, and each match adds 1, so buttons that
                // are absent read as 0 below.
                std::map<wxString, int> buttons;
                int photos = 0;
                for (int i = 0; i < page->GetItemCount(); ++i) {
                    const auto item = page->GetItemAt(i);
                    if (Starts(item, S::rs_digicam_image)) {
                        // Every picture place on the page must show this photo, and the count
                        // afterwards makes sure there is just one.
                        EXPECT_EQ(PhotoOf(item), k) << "photo page " << k;
                        ++photos;
                    }
                    for (const wxString& prefix : {S::rs_digicam_next, S::rs_digicam_prev, S::rs_digicam_home})
                        buttons[prefix] += Starts(item, prefix);
                }
                EXPECT_EQ(photos, 1) << "photo page " << k;
                EXPECT_EQ(buttons[S::rs_digicam_home], 1) << "photo page " << k;
                // "Index" goes back to the index page that shows this photo.
                for (int i = 0; i < page->GetItemCount(); ++i)
                    if (Starts(page->GetItemAt(i), S::rs_digicam_home) && indexPageOf[k] >= 0) {
                        // A photo that was not found on any index page is passed over here, as the
                        // comparison of the index pages has already reported it.
                        EXPECT_EQ(ClickAction(page->GetItemAt(i)),
                                  std::make_pair(int(NScriptUnitObj::ea_AbsolutePage),
                                                 root->GetPageAt(indexPageOf[k])->Get(ip_ObjectId)))
                            << "Index on photo page " << k;
                    }
                // The first photo has nothing before it and the last nothing after it, so an album
                // of one photo has neither button.
                EXPECT_EQ(buttons[S::rs_digicam_prev], k > 0 ? 1 : 0) << "photo page " << k;
                EXPECT_EQ(buttons[S::rs_digicam_next], k < count - 1 ? 1 : 0) << "photo page " << k;
            }

            if (count == 3) {
                SavePage(root, 0, -1, "ShippedAlbum " + t.name + " index.png");
                SavePage(root, indexPages, -1, "ShippedAlbum " + t.name + " photo.png");
            }
            if (count == 10) {
                SavePage(root, 0, -1, "ShippedAlbum " + t.name + " first of 10.png");
                SavePage(root, indexPages - 1, -1, "ShippedAlbum " + t.name + " last index of 10.png");
            }
        }
        // Each kind of button says the same everywhere, and what it says differs from the others.
        std::set<wxString> all;
        // The set holds one entry if the label was the same on all pages and for all photo counts.
        for (const auto& [prefix, said] : labels) {
            EXPECT_EQ(said.size(), 1u) << prefix;
            all.insert(said.begin(), said.end());
        }
        // Three distinct labels mean that all three kinds of button were found and that no two say
        // the same.
        EXPECT_EQ(all.size(), 3u) << t.name;
    }
    // Without this the test would pass with no template found, since its loop would have nothing
    // to check.
    EXPECT_GE(albums, 2) << "an album and a mobile album";
}

TEST_F(ShippedAlbum, EverySlideShowTemplateShowsItsPhotosInTheOrderGivenInsideItsPage)
{
    int shows = 0;
    for (const STemplate& t : ShippedTemplates()) {
        if (!CDigiCamAlbumCreator::IsSlideShow(t.type))
            continue;
        ++shows;
        for (const int count : {1, 3, 10}) {
            SCOPED_TRACE(t.name + " with " + std::to_string(count) + " photos");
            quillo_test::CMessageBoxAnswerer noMessage;
            const auto album = creator.CreateAlbum(wxString::FromUTF8(t.file.string()), Photos(count), t.type);
            ASSERT_NE(album, nullptr);
            EXPECT_TRUE(noMessage.messages.empty());
            CQuilloDocument doc;
            const auto root = Opened(*album, doc);
            // The photos share one page and follow one another in time. The checks below use page
            // 0 alone, so more pages end the test.
            ASSERT_EQ(root->GetPageCount(), 1);
            EXPECT_EQ(root->GetPageAt(0)->Get(ip_Title), lulib::wx_format(S::rs_new_obj_name, S::rs_objtype_page, 1));
            ExpectInsidePage(*root, 0);

            // Each photo once, each coming after the one before it, all within the page's time.
            const auto page = root->GetPageAt(0);
            // -1 marks a photo not yet seen, which serves to find both photos that appear twice
            // and photos that are missing.
            std::vector<int> starts(count, -1);
            for (int i = 0; i < page->GetItemCount(); ++i) {
                const auto item = page->GetItemAt(i);
                const int photo = PhotoOf(item);
                if (photo < 0) {
                    // Everything that shows no known photo must last as long as the page. A
                    // picture place left without its photo comes here too and is held to the same
                    // rule.
                    EXPECT_EQ(item->GetFrameCount(), page->GetFrameCount())
                        << item->Get(ip_Title) << " lasts the whole show";
                    continue;
                }
                // PhotoOf can name any of the ten photos, so the number is checked before it is
                // used as an index.
                ASSERT_LT(photo, count);
                EXPECT_EQ(starts[photo], -1) << "photo " << photo << " twice";
                starts[photo] = item->GetStart();
                // Start plus length is the first frame after the photo: one starting at 90 for 30
                // frames just fits a page of 120.
                EXPECT_LE(item->GetStart() + item->GetFrameCount(), page->GetFrameCount()) << "photo " << photo;
            }
            for (int k = 0; k < count; ++k) {
                EXPECT_GE(starts[k], 0) << "photo " << k << " is missing";
                if (k > 0) {
                    // Only the starts are compared, so a photo may still be on show when the next
                    // one begins.
                    EXPECT_GT(starts[k], starts[k - 1]) << "photo " << k;
                }
            }
            // Each picture is taken ten frames after its photo starts, so that it shows that photo
            // in place.
            if (count == 3)
                for (int k = 0; k < count; ++k)
                    SavePage(root, 0, starts[k] + 10,
                             "ShippedShow " + t.name + " photo " + std::to_string(k + 1) + ".png");
        }
    }
    EXPECT_GE(shows, 2) << "a slide show and a mobile slide show";
}

// The wizard lists, for each type, the shipped templates of that type by name with their
// thumbnails.
TEST_F(ShippedAlbum, TheWizardListsTheShippedTemplatesOfEachType)
{
    // The variable is set before the wizard is made and stays set until the test ends, so that the
    // wizard finds its templates in the built program's folder.
    quillo_test::CScopedEnvironment modules("QUILLO_MODULE_DIR", kDigicam.parent_path().string());
    auto* wizard = new CDigiCamAlbumWizard(nullptr, wxID_ANY, "Photo Wizard");
    std::map<wxString, std::vector<wxString>> listed;
    // RunIt blocks while the wizard is open, so these steps are prepared first and run inside it.
    // They end the wizard as cancelled, which is why RunIt answers false.
    quillo_test::CWhileModal act([&](wxDialog*) {
        for (const wxString& type : {S::di_choice_type_album, S::di_choice_type_mobile_album,
                                     S::di_choice_type_slideshow, S::di_choice_type_mobile_slideshow}) {
            wizard->TypePage()->Choose(type);
            // The list is read after moving forward from the chosen type, the way a user gets to
            // it.
            wizard->ShowPage(wizard->TemplatePage(), true);
            wxListCtrl* list = wizard->TemplatePage()->GetList();
            for (long i = 0; i < list->GetItemCount(); ++i)
                listed[type].push_back(list->GetItemText(i));
            if (type == S::di_choice_type_album) {
                // Choosing an entry before the screenshot makes the picture show a selected
                // template, and the pause gives it time to be drawn.
                list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                quillo_test::PumpEvents(200);
                quillo_test::SaveScreenshot(wizard, "ShippedAlbum wizard templates.png");
            }
            // Going back lets the next type be chosen on the page where the choice belongs.
            wizard->ShowPage(wizard->TypePage(), false);
        }
        wizard->EndModal(wxID_CANCEL);
    });
    EXPECT_FALSE(wizard->RunIt());
    wizard->Destroy();
    quillo_test::PumpEvents(30);
    const std::map<wxString, std::vector<wxString>> expected = {
        {S::di_choice_type_album, {"Grid Album"}},
        {S::di_choice_type_mobile_album, {"Pocket Album"}},
        {S::di_choice_type_slideshow, {"Plain Show"}},
        {S::di_choice_type_mobile_slideshow, {"Pocket Show"}},
    };
    // A type whose list was empty never gets an entry in the map, so the comparison fails for a
    // missing template as well as for an extra or misnamed one.
    EXPECT_EQ(listed, expected);
}

}  // namespace shipped_album_gui_test
