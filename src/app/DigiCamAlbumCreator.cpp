// The photo-album creator: the template read, the photos placed page by page, the places left
// empty taken away, and the pages linked.

#include "app/DigiCamAlbumCreator.h"

#include <algorithm>
#include <cstdint>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include "app/PhotoReader.h"
#include "model/archive/LuArchive.h"
#include "model/items/LuGeometry.h"
#include "model/items/LuImageItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "model/units/LuScriptUnit.h"
#include "model/units/LuUnitOwners.h"
#include "resources/LocDependString.h"
#include "toolbox/WindowUtils.h"

namespace S = NLocDependString;
using luwx::geom::CPointF;
using luwx::geom::CRectF;

namespace {

bool TitleStarts(const CLuItem& item, const wxString& prefix)
{
    return item.Get(NPropId::ip_Title).StartsWith(prefix);
}

std::shared_ptr<CLuImageItem> AsImage(const std::shared_ptr<CLuItem>& item)
{
    return std::dynamic_pointer_cast<CLuImageItem>(item);
}

// The placeholder's box: its size, truncated to whole pixels.
wxSize PlaceBox(const CLuImageItem& placeholder)
{
    return wxSize(static_cast<int>(placeholder.Get(NPropId::ip_SizeF_X)),
                  static_cast<int>(placeholder.Get(NPropId::ip_SizeF_Y)));
}

// Where an item lies on its page; nothing for an item without a place.
CRectF Bounds(const CLuItem& item)
{
    const auto* geometry = dynamic_cast<const ILuGeometry*>(&item);
    // Normalize puts the edges in order, which the comparisons in Holds() and HoldsPoint() rely
    // on.
    return geometry ? CRectF(geometry->GetBoundingRect()).Normalize() : CRectF();
}

bool Holds(const CRectF& outer, const CRectF& inner)
{
    // Each edge may stick out by half a unit, so rounding does not part a frame from its place:
    // with the outer left edge at 10, an inner one at 9.6 still counts and one at 9.4 does not. An
    // outer box without width or height holds nothing.
    constexpr double slack = 0.5;
    return outer.Width() > 0 && outer.Height() > 0 && inner.Left() >= outer.Left() - slack &&
           inner.Top() >= outer.Top() - slack && inner.Right() <= outer.Right() + slack &&
           inner.Bottom() <= outer.Bottom() + slack;
}

bool HoldsPoint(const CRectF& r, const CPointF& p)
{
    return p.x >= r.Left() && p.x <= r.Right() && p.y >= r.Top() && p.y <= r.Bottom();
}

// An item the creator gives a part by its title: a place, a button, a mask or a marker.
bool HasPart(const CLuItem& item)
{
    // RemoveEmptyPlaces() asks this before it takes an item for a frame, so a titled button or
    // mask around an empty place stays on the page.
    for (const wxString& prefix : {S::rs_digicam_image, S::rs_digicam_next, S::rs_digicam_prev, S::rs_digicam_home,
                                   S::rs_digicam_image_interval, S::rs_digicam_mask, S::rs_digicam_mask_interval})
        if (TitleStarts(item, prefix))
            return true;
    return false;
}

// A copy of the page with a new id from the root and the name that New Page would give it
// there, so that every page of an album has a name of its own (a copy would keep the
// template page's name).
std::shared_ptr<CLuPage> CopyPage(CLuDocRoot& root, const std::shared_ptr<CLuPage>& page)
{
    // A missing page or a failed copy gives null, which both page makers turn into their answer 0.
    auto copy = page ? LuCreateCopy(page) : nullptr;
    if (copy) {
        root.SetNewId(copy);
        copy->Set(NPropId::ip_Title, root.GetNewPageName(false));
    }
    return copy;
}

// Hands the image, fitted into the placeholder's box, to the placeholder; false (nothing
// changed) when the box has no area.
bool PlaceImage(CLuImageItem& placeholder, const wxImage& image, wxSize* placed = nullptr)
{
    const wxSize box = PlaceBox(placeholder);
    if (box.x <= 0 || box.y <= 0 || !image.IsOk())
        return false;
    wxSize size = NPhotoReader::SizeAsTaken(image);
    GetResizeRect(box, size);
    // Truncation can bring a side down to 0 for very long pictures: 1000x5 in a box of 100x100
    // gives a height of 100 * 100 / 20000 = 0, which is raised to 1 here so that Scale gets a
    // valid size.
    size.x = std::max(1, size.x);
    size.y = std::max(1, size.y);
    // A photo read at the size of this place is placed as it is, shared, not copied.
    placeholder.SetImageAndSize(size == image.GetSize() ? image : image.Scale(size.x, size.y, wxIMAGE_QUALITY_NORMAL));
    if (placed)
        *placed = size;
    return true;
}

void Fail()
{
    luwx::MessageBox(S::msg_e_failed_to_create_album, wxOK | wxICON_EXCLAMATION | wxCENTRE);
}

}  // namespace

void GetResizeRect(const wxSize& box, wxSize& size)
{
    if (box.x <= 0 || box.y <= 0 || size.x <= 0 || size.y <= 0)
        return;
    // The width the picture would have at the full height of the box decides which side limits it.
    // In a box of 100x80, a 400x200 picture would be 160 wide, so it becomes 100 wide and 100 * 80
    // / 160 = 50 high; a 200x400 picture is 40 wide, fits, and becomes 40x80. The division by
    // width is reached only when width exceeds box.x, so it is never by 0. Small pictures are
    // enlarged in the same way.
    const std::int64_t width = std::int64_t(box.y) * size.x / size.y;
    if (width > box.x)
        size = wxSize(box.x, static_cast<int>(std::int64_t(box.x) * box.y / width));
    else
        size = wxSize(static_cast<int>(width), box.y);
}

bool CDigiCamAlbumCreator::IsSlideShow(const wxString& albumType)
{
    return albumType == S::di_choice_type_slideshow || albumType == S::di_choice_type_mobile_slideshow;
}

std::shared_ptr<CLuDocRoot> CDigiCamAlbumCreator::CreateAlbum(const wxString& templatePath, const wxArrayString& photos,
                                                              const wxString& albumType)
{
    wxBusyCursor busy;
    auto root = ReadTemplate(templatePath);
    if (!root)
        return nullptr;
    const bool slideShow = IsSlideShow(albumType);
    // Each photo is read on its own and kept at the size of the largest place it can go into;
    // the places take it from there.
    const wxSize largest = LargestPlace(*root, slideShow ? 1 : 2);
    std::vector<wxImage> images;
    // Without a placeholder that has an area no photo is read at all; Build() then gets an empty
    // list, places nothing and shows the failure message. That differs from photos that could not
    // be read, which end below without that message.
    if (largest.x > 0 && largest.y > 0) {
        wxString refusal;
        for (const wxString& path : photos) {
            wxString why;
            wxImage image = NPhotoReader::ReadFitted(path, largest, &why);
            if (image.IsOk())
                images.push_back(image);
            else if (refusal.empty())
                refusal = why;
        }
        // Photos that are no pictures are skipped without a word; the first that is past the
        // picture budget or damaged is said.
        if (!refusal.empty())
            luwx::MessageBox(refusal, wxOK | wxICON_EXCLAMATION | wxCENTRE);
        if (images.empty())
            return nullptr;
    }
    return Build(root, images, slideShow);
}

std::shared_ptr<CLuDocRoot> CDigiCamAlbumCreator::CreateAlbum(const wxString& templatePath,
                                                              const std::vector<wxImage>& images,
                                                              const wxString& albumType)
{
    wxBusyCursor busy;
    auto root = ReadTemplate(templatePath);
    return root ? Build(root, images, IsSlideShow(albumType)) : nullptr;
}

std::shared_ptr<CLuDocRoot> CDigiCamAlbumCreator::ReadTemplate(const wxString& templatePath)
{
    std::unique_ptr<wxFileInputStream> in;
    {
        // Silences the toolkit's own log message for a file that cannot be opened, so that the
        // user sees only the one below. The block ends the silence before the document is read,
        // and the pointer lets the stream outlive the block.
        wxLogNull quiet;
        in = std::make_unique<wxFileInputStream>(templatePath);
    }
    if (!in->IsOk()) {
        luwx::MessageBox(S::msg_e_failed_to_open, wxOK | wxICON_EXCLAMATION | wxCENTRE);
        return nullptr;
    }
    auto root = CLuDocRoot::New();
    try {
        // Reading reports trouble by throwing. Whatever was thrown, the half-read document is
        // released with root and the caller gets null.
        root->ReadFile(*in);
    } catch (...) {
        Fail();
        return nullptr;
    }
    return root;
}

wxSize CDigiCamAlbumCreator::LargestPlace(CLuDocRoot& root, int pages)
{
    wxSize largest(0, 0);
    for (int p = 0; p < pages && p < root.GetPageCount(); ++p) {
        const auto page = root.GetPageAt(p);
        for (int i = 0; page && i < page->GetItemCount(); ++i) {
            const auto image = AsImage(page->GetItemAt(i));
            if (!image || !TitleStarts(*image, S::rs_digicam_image))
                continue;
            const wxSize box = PlaceBox(*image);
            if (box.x > 0 && box.y > 0)
                largest.IncTo(box);
        }
    }
    return largest;
}

std::shared_ptr<CLuDocRoot> CDigiCamAlbumCreator::Build(const std::shared_ptr<CLuDocRoot>& root,
                                                        const std::vector<wxImage>& images, bool slideShow)
{
    // A template with fewer pages than its mode needs is refused.
    if (root->GetPageCount() < (slideShow ? 1 : 2)) {
        Fail();
        return nullptr;
    }
    const auto page0 = root->GetPageAt(0);
    if (!slideShow) {
        // The template pages leave the document before any copy goes in, so that made pages can be
        // inserted from index 0; page0 and page1 keep them alive as patterns. Page 1 is removed
        // first, because removing page 0 would shift it to index 0.
        const auto page1 = root->GetPageAt(1);
        root->RemovePageAt(1);
        root->RemovePageAt(0);
        // Index pages start at 0, so the index returned after the last of them is also their
        // number. The photo pages continue from there, and CreatePageLink() uses n as the border
        // between the two kinds.
        const int n = CreateContents(*root, page0, images, 0);
        if (n == 0 || CreateContents(*root, page1, images, n) == 0) {
            Fail();
            return nullptr;
        }
        // Links come last because SetScript() looks up the target page in the document, so every
        // page must already be in place.
        CreatePageLink(*root, n, static_cast<int>(images.size()));
        return root;
    }
    root->RemovePageAt(0);
    if (CreateContentsSlideshow(*root, page0, images, 0) == 0) {
        Fail();
        return nullptr;
    }
    // This must follow the insertion, since AdjustPage() fetches the page from the document at
    // index 0.
    AdjustPage(*root);
    return root;
}

int CDigiCamAlbumCreator::CreateContents(CLuDocRoot& root, const std::shared_ptr<CLuPage>& pageTemplate,
                                         const std::vector<wxImage>& images, int at)
{
    // Index of the next photo to place; it moves on only when a placeholder has taken the photo,
    // so a placeholder without area does not use one up. With 5 photos and 2 placeholders on the
    // template page, the copies take 2, 2 and 1, and a call with at = 0 answers 3.
    size_t next = 0;
    int placed = 0;  // over all pages
    while (true) {
        auto page = CopyPage(root, pageTemplate);
        if (!page)
            return 0;
        int onThisPage = 0;
        std::vector<std::shared_ptr<CLuImageItem>> filled, empty;
        // Placeholders are filled from the last item to the first. CreatePageLink() counts
        // thumbnails in the same direction, and the two must stay alike or a thumbnail would open
        // another photo's page.
        for (int i = page->GetItemCount() - 1; i >= 0; --i) {
            auto image = AsImage(page->GetItemAt(i));
            if (!image || !TitleStarts(*image, S::rs_digicam_image))
                continue;
            // A placeholder without area takes no photo.
            if (next < images.size() && PlaceImage(*image, images[next])) {
                ++next;
                ++placed;
                ++onThisPage;
                filled.push_back(image);
            } else {
                empty.push_back(image);
            }
        }
        // Tested before the copy is inserted, so a template page that can take no photo leaves the
        // document without a new page.
        if (placed == 0)
            return 0;
        if (onThisPage == 0)
            return at;  // cannot happen with copies of one page; never loop for ever
        // At least one placeholder is filled here. A background that holds all places therefore
        // holds the middle of a filled one as well, and is not taken for the frame of an empty
        // one.
        RemoveEmptyPlaces(*page, filled, empty);
        page->Revive();
        root.InsertPageAt(at++, page);
        if (next >= images.size())
            return at;
    }
}

void CDigiCamAlbumCreator::RemoveEmptyPlaces(CLuPage& page, const std::vector<std::shared_ptr<CLuImageItem>>& filled,
                                             const std::vector<std::shared_ptr<CLuImageItem>>& empty)
{
    if (empty.empty())
        return;
    std::vector<CRectF> places;
    for (const auto* list : {&filled, &empty})
        for (const auto& place : *list)
            places.push_back(Bounds(*place));
    // Items are collected first and removed after the search, because a removal inside the loops
    // would shift the indexes being walked.
    std::vector<std::shared_ptr<CLuItem>> remove(empty.begin(), empty.end());
    // What frames an empty place goes with it: an item without a part to play whose box
    // holds that place and the middle of no other place (a card behind a thumbnail; not the
    // page's background, which holds them all).
    for (const auto& place : empty) {
        const CRectF box = Bounds(*place);
        for (int i = 0; i < page.GetItemCount(); ++i) {
            const auto item = page.GetItemAt(i);
            if (!item || AsImage(item) == place || HasPart(*item))
                continue;
            const CRectF frame = Bounds(*item);
            if (!Holds(frame, box))
                continue;
            // The empty place itself counts as one, so exactly 1 means that the item frames
            // nothing else. On a page with 4 places, the card behind an empty one counts 1 and
            // goes, while the background counts 4 and stays.
            int middles = 0;
            for (const CRectF& other : places)
                middles += HoldsPoint(frame, other.Center());
            if (middles == 1)
                remove.push_back(item);
        }
    }
    for (const auto& item : remove)
        page.RemoveItem(item);
}

int CDigiCamAlbumCreator::CreateContentsSlideshow(CLuDocRoot& root, const std::shared_ptr<CLuPage>& pageTemplate,
                                                  const std::vector<wxImage>& images, int at)
{
    auto page = CopyPage(root, pageTemplate);
    if (!page)
        return 0;
    int intervalImage = 0;
    int intervalMask = 0;
    // The originals serve only as patterns: they go into drop as well and leave the page once the
    // timed copies are made.
    std::vector<std::shared_ptr<CLuImageItem>> placeholders;
    std::vector<std::shared_ptr<CLuItem>> masks;
    std::vector<std::shared_ptr<CLuItem>> drop;
    for (int i = page->GetItemCount() - 1; i >= 0; --i) {
        const auto item = page->GetItemAt(i);
        if (!item)
            continue;
        // The image interval marker is recognised only on image items, and the mask and its marker
        // only on items that are no images.
        if (auto image = AsImage(item)) {
            if (TitleStarts(*image, S::rs_digicam_image_interval)) {
                intervalImage = image->Get(NPropId::ip_LifeTime);
                drop.push_back(item);
            } else if (TitleStarts(*image, S::rs_digicam_image)) {
                const bool hasArea = static_cast<int>(image->Get(NPropId::ip_SizeF_X)) > 0 &&
                                     static_cast<int>(image->Get(NPropId::ip_SizeF_Y)) > 0;
                // A placeholder without area is dropped but not used as a pattern, so it takes no
                // turn in the rotation below.
                if (hasArea)
                    placeholders.push_back(image);
                drop.push_back(item);
            }
        } else if (TitleStarts(*item, S::rs_digicam_mask_interval)) {
            intervalMask = item->Get(NPropId::ip_LifeTime);
            drop.push_back(item);
        } else if (TitleStarts(*item, S::rs_digicam_mask)) {
            masks.push_back(item);
            drop.push_back(item);
        }
    }
    // Masks without an interval of their own change in step with the photos.
    if (!masks.empty() && intervalMask == 0)
        intervalMask = intervalImage;
    // Also keeps the modulo below from dividing by 0.
    if (placeholders.empty())
        return 0;
    size_t placeholder = 0;
    size_t mask = 0;
    // Photo c starts at c times the interval, and the patterns are used in turn: with an interval
    // of 40 and 3 placeholders, photo 3 starts at 120 and uses placeholder 0 again. The turn and
    // the start time move on even when a copy fails, so the other photos keep their times.
    for (size_t c = 0; c < images.size(); ++c) {
        auto copy = LuCreateCopy(placeholders[placeholder]);
        if (copy) {
            copy->SetStart(intervalImage * static_cast<int>(c));
            // Each copy goes in at index 0, the photo before its mask, so the page lists mask 1,
            // photo 1, mask 0, photo 0 and then the template's items.
            page->InsertItemAt(0, copy);
            wxSize size;
            // Only the copy is resized, so the next photo that uses this pattern is fitted into
            // the full box again. The copy's move units are then adapted to the size the photo
            // really got.
            if (PlaceImage(*copy, images[c], &size))
                if (auto* moves = dynamic_cast<ILuMoveUnitOwner*>(copy.get()))
                    moves->ResizeAllMoveUnits(size.x, size.y);
        }
        if (!masks.empty()) {
            if (auto maskCopy = LuCreateCopy(masks[mask])) {
                maskCopy->SetStart(static_cast<int>(c) * intervalMask);
                page->InsertItemAt(0, maskCopy);
            }
            mask = (mask + 1) % masks.size();
        }
        placeholder = (placeholder + 1) % placeholders.size();
    }
    page->Revive();
    for (const auto& item : drop)
        page->RemoveItem(item);
    root.InsertPageAt(at, page);
    // At least 1 for an index from 0 up, so Build() can tell it from the 0 of a failure.
    return at + 1;
}

// Pages before indexPages show thumbnails and the pages from there on show photos. With 2 index
// pages and 5 photo pages, pages 0 and 1 are the index and 2 to 6 the photos: "next:" goes from
// pages 1 and 6, "prev:" from pages 0 and 2, so neither button leads from one group into the
// other.
void CDigiCamAlbumCreator::CreatePageLink(CLuDocRoot& root, int indexPages, int photos)
{
    int photo = 0;
    // The index page that shows each photo's thumbnail: where the photo's "top:" leads back.
    std::vector<int> shownOn(std::max(0, photos), 0);
    // Pages are walked upwards, so shownOn is filled by the index pages before the first photo
    // page reads it.
    const int count = root.GetPageCount();
    for (int j = 0; j < count; ++j) {
        const auto page = root.GetPageAt(j);
        if (!page)
            continue;
        std::vector<std::shared_ptr<CLuItem>> remove;
        for (int i = page->GetItemCount() - 1; i >= 0; --i) {
            const auto item = page->GetItemAt(i);
            if (!item)
                continue;
            if (TitleStarts(*item, S::rs_digicam_next)) {
                if (j != indexPages - 1 && j != count - 1)
                    SetScript(root, *item, 1, 0);
                else
                    remove.push_back(item);
            } else if (TitleStarts(*item, S::rs_digicam_prev)) {
                if (j != 0 && j != indexPages)
                    SetScript(root, *item, 2, 0);
                else
                    remove.push_back(item);
            } else if (TitleStarts(*item, S::rs_digicam_home)) {
                // The number of the photo on this page, negative on an index page. With 2 index
                // pages, page 4 shows photo 2, so its button leads to shownOn[2]; page 1 gives -1
                // and leads to page 0.
                const int shown = j - indexPages;
                if (j != 0)
                    SetScript(root, *item, 0, shown >= 0 && shown < photos ? shownOn[shown] : 0);
                else
                    remove.push_back(item);
            } else if (TitleStarts(*item, S::rs_digicam_image)) {
                if (j < indexPages && photo < photos) {
                    shownOn[photo] = j;
                    // Photo k is expected on page indexPages + k, that is, one photo to a photo
                    // page. With 2 index pages the first thumbnail opens page 2. Images on the
                    // photo pages get no link, since j is past the index there.
                    SetScript(root, *item, 0, indexPages + photo++);
                }
            }
        }
        for (const auto& item : remove)
            page->RemoveItem(item);
    }
}

void CDigiCamAlbumCreator::SetScript(CLuDocRoot& root, CLuItem& item, int kind, int page)
{
    // An unknown kind adds nothing to the item.
    if (kind < 0 || kind > 2)
        return;
    auto unit = CLuScriptUnit::New();
    unit->Set(NPropId::ip_ScriptTrigger, 0x102);
    if (kind == 0) {
        unit->Set(NPropId::ip_ScriptType, 0x101);
        // The action stores the page's object id and not its index, which is why CopyPage() must
        // have given each copy its own id before links are made.
        if (auto target = root.GetPageAt(page))
            unit->Set(NPropId::ip_ScriptParamI, target->Get(NPropId::ip_ObjectId));
    } else {
        unit->Set(NPropId::ip_ScriptType, 0x102);
        // The same script type serves both directions; the sign of the parameter tells forward
        // from back.
        unit->Set(NPropId::ip_ScriptParamI, kind == 1 ? 1 : -1);
    }
    // Added after the scripts the item already has, whose order stays as it was.
    item.InsertScriptUnitAt(item.GetScriptUnitCount(), unit);
}

void CDigiCamAlbumCreator::AdjustPage(CLuDocRoot& root)
{
    const auto page = root.GetPageAt(0);
    if (!page)
        return;
    // Read once before any item is changed, so that every item gets the same length.
    const int frames = page->GetFrameCount();
    for (int i = page->GetItemCount() - 1; i >= 0; --i) {
        const auto item = page->GetItemAt(i);
        // Photo and mask copies are told by their titles and keep their own length, since their
        // timing makes the show; the rest, such as a background, is stretched to stay visible
        // throughout.
        if (item && !TitleStarts(*item, S::rs_digicam_image) && !TitleStarts(*item, S::rs_digicam_mask))
            item->SetFrameCount(frames);
    }
}
