// The table of services the view calls, with the stand-ins it starts with.

#include "view/ViewServices.h"

#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"

namespace {

// The document's background colour alone, at the size.
wxImage BackgroundImage(const std::shared_ptr<CLuDocRoot>& root, const wxSize& size)
{
    if (!root || size.x <= 0 || size.y <= 0)
        return {};
    const int colour = root->Get(NPropId::ip_BackColor);
    wxImage image(size);
    image.SetRGB(wxRect(size), colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return image;
}

SViewServices StandIns()
{
    SViewServices services;
    services.getPageImage = [](const std::shared_ptr<CLuDocRoot>& root, const std::shared_ptr<CLuPageOwner>&,
                               const std::shared_ptr<CLuPage>&, const wxSize& size, const wxPoint&,
                               bool) { return BackgroundImage(root, size); };
    services.updatePageIcon = [](const std::shared_ptr<CLuDocRoot>& root, const std::shared_ptr<CLuPageOwner>&,
                                 const std::shared_ptr<CLuPage>& page, const wxSize& renderSize, bool) {
        if (!page)
            return;
        const wxImage* icon = page->GetIcon();
        if (!icon || !icon->IsOk())
            if (wxImage image = BackgroundImage(root, renderSize); image.IsOk())
                page->SetIcon(image);
    };
    services.publishSwf = [](wxWindow*, const wxString&, const std::shared_ptr<CLuDocRoot>&,
                             const std::shared_ptr<CLuPageOwner>&, int, int, const std::vector<int>*) { return false; };
    services.previewSwf = [](wxWindow*, const wxString&, const SMovieParams&) {};
    services.uploadToSharvo = [](wxWindow*, const wxString&) {};
    return services;
}

}  // namespace

SViewServices& ViewServices()
{
    static SViewServices services = StandIns();
    return services;
}

void ResetViewServices()
{
    ViewServices() = StandIns();
}
