// The table of services the view calls: the composer's page pictures, the publish run, the
// preview, the video export and the sharing-site sign-in.

#include "view/ViewServices.h"

#include "composer/PageImage.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "publish/video/ExportVideoDialog.h"
#include "publish/share/SharvoLogin.h"
#include "publish/movie/SwfPublish.h"
#include "publish/preview/SwfViewer.h"
#include "publish/video/VideoExport.h"

namespace {

// Fills the process-wide table through which the view reaches page rendering, publishing, preview,
// video export and sharing. Each default is a small lambda that checks or converts its arguments
// and then passes the call to the service in the lower folder. The table is built at its first
// use; entries may be replaced afterwards, and a reset assigns a fresh set of defaults to the same
// object.
luwx::geom::CSizeF SizeOf(const wxSize& size)
{
    return luwx::geom::CSizeF(size.x, size.y);
}

SViewServices Defaults()
{
    SViewServices services;
    services.getPageImage = [](const std::shared_ptr<CLuDocRoot>& root, const std::shared_ptr<CLuPageOwner>& owner,
                               const std::shared_ptr<CLuPage>& page, const wxSize& size, const wxPoint& origin,
                               bool readBack) {
        // An empty size is answered here with an invalid image, before the composer is asked to
        // draw.
        if (size.x <= 0 || size.y <= 0)
            return wxImage();
        return NImageBuilder::GetPageImage(root, owner, page, SizeOf(size), wxRealPoint(origin.x, origin.y), readBack);
    };
    services.updatePageIcon = [](const std::shared_ptr<CLuDocRoot>& root, const std::shared_ptr<CLuPageOwner>& owner,
                                 const std::shared_ptr<CLuPage>& page, const wxSize& renderSize, bool readBack) {
        // Without a page there is no icon to render, so the call does nothing.
        if (page)
            NImageBuilder::UpdatePageIcon(root, owner, page, SizeOf(renderSize), readBack);
    };
    services.publishSwf = [](wxWindow* parent, const wxString& path, const std::shared_ptr<CLuDocRoot>& root,
                             const std::shared_ptr<CLuPageOwner>& owner, int swfVersion, int mode,
                             const std::vector<int>* pages) {
        CSwfPublish publish(-1, -1, nullptr);
        // The progress dialog needs a parent window; without one the run goes on with no dialog.
        // It is made before Publish so that it is there during the run.
        if (parent)
            publish.CreateProgressDialog(parent);
        const bool written = publish.Publish(path, root, owner, swfVersion, mode, pages);
        // The failure text belongs to this local publisher, so it is read after Publish and copied
        // out before the object goes.
        return SPublishOutcome(written, publish.GetFailure());
    };
    services.previewSwf = [](wxWindow* parent, const wxString& path, const SMovieParams& movie) {
        CSwfViewer viewer;
        // When the viewer cannot start, nothing is played and the caller gets no sign of it.
        if (viewer.Init())
            viewer.PreviewWithPlayer(parent, path, movie.pageSize, movie.frameRate, movie.backColour, movie.loop);
    };
    services.askVideoExport = [](wxWindow* parent, CQuilloDocument* document, wxString* path, int* bitRate) {
        return AskVideoExport(parent, document, path, bitRate);
    };
    // The export covers a whole document; the view exports only the document root.
    services.exportVideo = [](wxWindow* parent, const std::shared_ptr<CLuPageOwner>& owner, const wxString& path,
                              int bitRate) {
        const auto document = std::dynamic_pointer_cast<CLuDocRoot>(owner);
        // The cast gives null for an owner that is not the document root, and the result is then
        // false without starting an export.
        return document && ExportVideo(parent, document, path, bitRate);
    };
    services.uploadToSharvo = [](wxWindow* parent, const wxString& file) { UploadToSharvo(parent, file); };
    return services;
}

}  // namespace

SViewServices& ViewServices()
{
    static SViewServices services = Defaults();
    return services;
}

void ResetViewServices()
{
    // Assigns into the existing table, so references from ViewServices stay valid, while any
    // function a test installed is dropped.
    ViewServices() = Defaults();
}
