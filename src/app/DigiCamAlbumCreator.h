#pragma once
// Builds a photo album or slide show from an album template (a whole document in a ".qlod"
// file) and photos. Template items are recognised by the start of their titles: "image:"
// placeholders, "next:", "prev:" and "top:" buttons, "mask:" masks and the "interval_i:" and
// "interval_m:" markers whose life time is the slide-show interval. An album repeats the index
// page (page 0) and the photo page (page 1) as the photos need and links them by click actions;
// a slide show puts every photo on one page as timed copies of the placeholders and masks.
// Every page made is named as New Page names a page, in the order the pages are made.
// An album holds only the places that show a photo: a placeholder left without one is taken
// away with what frames it alone (a card behind it). "top:" on a photo page leads back to the
// index page that shows that photo, elsewhere to the first index page.
// Photos named by their files are read one at a time, each kept only at the size of the
// largest place of the template (NPhotoReader).
// No window is needed; failures show their message and answer an empty root.

#include <memory>
#include <vector>
#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

class CLuDocRoot;
class CLuImageItem;
class CLuItem;
class CLuPage;

// The picture size fitted into the box, keeping its aspect ratio (64-bit integer arithmetic,
// truncating). A box or picture without area leaves the size as it was.
void GetResizeRect(const wxSize& box, wxSize& size);

class CDigiCamAlbumCreator {
public:
    virtual ~CDigiCamAlbumCreator() = default;

    // Reads the photos (those that do not load are skipped silently; those past the picture
    // budget too, said once with the budget's message); none read: an empty root without
    // another message.
    std::shared_ptr<CLuDocRoot> CreateAlbum(const wxString& templatePath, const wxArrayString& photos,
                                            const wxString& albumType);
    std::shared_ptr<CLuDocRoot> CreateAlbum(const wxString& templatePath, const std::vector<wxImage>& images,
                                            const wxString& albumType);

    // True for the slide-show types ("SlideShow", "Mobile-SlideShow").
    static bool IsSlideShow(const wxString& albumType);

protected:
    // The template document; empty after its message when it cannot be read.
    std::shared_ptr<CLuDocRoot> ReadTemplate(const wxString& templatePath);
    // The smallest box that holds every placeholder box of the first `pages` pages: a photo
    // read at this size is as large as any place shows it. No area without a placeholder.
    static wxSize LargestPlace(CLuDocRoot& root, int pages);
    // The album or slide show from the template read and the photos.
    std::shared_ptr<CLuDocRoot> Build(const std::shared_ptr<CLuDocRoot>& root, const std::vector<wxImage>& images,
                                      bool slideShow);
    // Repeats the template page from page index `at` until the images are used; answers the
    // index after the last page inserted, or 0 when nothing was placed.
    int CreateContents(CLuDocRoot& root, const std::shared_ptr<CLuPage>& pageTemplate,
                       const std::vector<wxImage>& images, int at);
    // One page holding every photo; answers at + 1, or 0 without a placeholder.
    int CreateContentsSlideshow(CLuDocRoot& root, const std::shared_ptr<CLuPage>& pageTemplate,
                                const std::vector<wxImage>& images, int at);
    // Takes the empty placeholders off the page, each with the items that frame it alone: items
    // without a part whose box holds the place and the middle of no other placeholder.
    static void RemoveEmptyPlaces(CLuPage& page, const std::vector<std::shared_ptr<CLuImageItem>>& filled,
                                  const std::vector<std::shared_ptr<CLuImageItem>>& empty);
    void CreatePageLink(CLuDocRoot& root, int indexPages, int photos);
    // Appends a click action: kind 0 go to the page at `page`, 1 next page, 2 previous page.
    void SetScript(CLuDocRoot& root, CLuItem& item, int kind, int page);
    // Items other than placeholders and masks last as long as page 0.
    void AdjustPage(CLuDocRoot& root);
};
