#pragma once
// Builds a photo album or slide show from an album template (a whole document in a ".qlod"
// file) and photos. Template items are recognised by the start of their titles: "image:"
// placeholders, "next:", "prev:" and "top:" buttons, "mask:" masks and the "interval_i:" and
// "interval_m:" markers whose life time is the slide-show interval. An album repeats the index
// page (page 0) and the photo page (page 1) as the photos need and links them by click actions;
// a slide show puts every photo on one page as timed copies of the placeholders and masks.
// Every page made is named as New Page names a page, in the order the pages are made.
// No window is needed; failures show their message and answer an empty root.

#include <memory>
#include <vector>
#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

class CLuDocRoot;
class CLuItem;
class CLuPage;

// The picture size fitted into the box, keeping its aspect ratio (64-bit integer arithmetic,
// truncating). A box or picture without area leaves the size as it was.
void GetResizeRect(const wxSize& box, wxSize& size);

class CDigiCamAlbumCreator {
public:
    virtual ~CDigiCamAlbumCreator() = default;

    // Loads the photos (those that do not load are skipped silently); none loaded: an empty
    // root without a message.
    std::shared_ptr<CLuDocRoot> CreateAlbum(const wxString& templatePath, const wxArrayString& photos,
                                            const wxString& albumType);
    std::shared_ptr<CLuDocRoot> CreateAlbum(const wxString& templatePath, const std::vector<wxImage>& images,
                                            const wxString& albumType);

    // True for the slide-show types ("SlideShow", "Mobile-SlideShow").
    static bool IsSlideShow(const wxString& albumType);

protected:
    // Repeats the template page from page index `at` until the images are used; answers the
    // index after the last page inserted, or 0 when nothing was placed.
    int CreateContents(CLuDocRoot& root, const std::shared_ptr<CLuPage>& pageTemplate,
                       const std::vector<wxImage>& images, int at);
    // One page holding every photo; answers at + 1, or 0 without a placeholder.
    int CreateContentsSlideshow(CLuDocRoot& root, const std::shared_ptr<CLuPage>& pageTemplate,
                                const std::vector<wxImage>& images, int at);
    void CreatePageLink(CLuDocRoot& root, int indexPages, int photos);
    // Appends a click action: kind 0 go to the page at `page`, 1 next page, 2 previous page.
    void SetScript(CLuDocRoot& root, CLuItem& item, int kind, int page);
    // Items other than placeholders and masks last as long as page 0.
    void AdjustPage(CLuDocRoot& root);
};
