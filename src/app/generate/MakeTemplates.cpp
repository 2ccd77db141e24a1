// Writes the templates shipped beside the program: one document template in "template" and one
// album template for each of the four album types in "digicam", each with its thumbnail, made
// through the model as the program would save them. Run at build time: MakeTemplates <folder>.

#include <cstdio>
#include <memory>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/wfstream.h>

#include "model/archive/LuArchive.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

using namespace NPropId;

namespace {

wxImage Filled(int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), r, g, b);
    return image;
}

void Place(const std::shared_ptr<CLuItem>& item, const wxString& title, double x, double y, double w, double h)
{
    item->Set(ip_Title, title);
    item->Set(ip_PositionF_X, x);
    item->Set(ip_PositionF_Y, y);
    item->Set(ip_SizeF_X, w);
    item->Set(ip_SizeF_Y, h);
}

std::shared_ptr<CLuItem> Picture(const wxString& title, double x, double y, double w, double h)
{
    auto item = CLuImageItem::New();
    item->SetImage(Filled(8, 8, 210, 210, 210));
    Place(item, title, x, y, w, h);
    return item;
}

std::shared_ptr<CLuItem> Button(const wxString& title, double x, double y)
{
    auto item = CLuOvalItem::New();
    Place(item, title, x, y, 40, 40);
    return item;
}

bool Write(const CLuDocRoot& root, const wxString& folder, const wxString& name, const wxString& extension,
           const wxImage& thumbnail)
{
    const wxString doc = folder + "/doc";
    const wxString thumbs = folder + "/thumbnail";
    if (!wxFileName::Mkdir(doc, 0755, wxPATH_MKDIR_FULL) || !wxFileName::Mkdir(thumbs, 0755, wxPATH_MKDIR_FULL))
        return false;
    try {
        wxFileOutputStream out(doc + "/" + name + "." + extension);
        if (!out.IsOk())
            return false;
        CLuArchive ar(out);
        ar & const_cast<CLuDocRoot&>(root);
    } catch (...) {
        return false;
    }
    return thumbnail.SaveFile(thumbs + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

std::shared_ptr<CLuDocRoot> NewRoot(int width, int height)
{
    auto root = CLuDocRoot::New();
    root->Init();
    root->SetSize(luwx::geom::CSizeI(width, height));
    return root;
}

// Index page with a grid of thumbnails, photo page with one large placeholder.
std::shared_ptr<CLuDocRoot> Album(int width, int height, int columns, int rows)
{
    auto root = NewRoot(width, height);
    auto index = root->GetPageAt(0);
    const double cell = std::min((width - 40.0) / columns, (height - 100.0) / rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            index->PushBackItem(Picture(wxString::Format("image:%d", r * columns + c + 1), 20 + c * cell,
                                        20 + r * cell, cell - 10, cell - 10));
    auto photo = CLuPage::New();
    photo->Init();
    photo->PushBackItem(Picture("image:photo", 20, 20, width - 40, height - 100));
    for (const auto& page : {index, photo}) {
        page->PushBackItem(Button("prev:", 20, height - 60));
        page->PushBackItem(Button("top:", width / 2.0 - 20, height - 60));
        page->PushBackItem(Button("next:", width - 60, height - 60));
    }
    root->PushBackPage(photo);
    return root;
}

// One page: three placeholders shown in turn every 30 frames.
std::shared_ptr<CLuDocRoot> SlideShow(int width, int height)
{
    auto root = NewRoot(width, height);
    auto page = root->GetPageAt(0);
    auto back = CLuRectItem::New();
    Place(back, "background", 0, 0, width, height);
    page->PushBackItem(back);
    for (const char* title : {"image:1", "image:2", "image:3"})
        page->PushBackItem(Picture(title, 20, 20, width - 40, height - 40));
    auto interval = Picture("interval_i:", 0, 0, 8, 8);
    interval->Set(ip_LifeTime, 30);
    page->PushBackItem(interval);
    return root;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeTemplates <folder>\n");
        return 2;
    }
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    wxInitAllImageHandlers();
    const wxString out = wxString::FromUTF8(argv[1]);
    bool ok = true;
    {
        auto root = NewRoot(640, 480);
        auto frame = CLuRectItem::New();
        Place(frame, "frame", 20, 20, 600, 440);
        root->GetPageAt(0)->PushBackItem(frame);
        ok = ok && Write(*root, out + "/template", "Framed Stage", "qlot", Filled(88, 66, 90, 140, 200));
    }
    ok = ok && Write(*Album(640, 480, 3, 2), out + "/digicam/album", "Grid Album", "qlod", Filled(88, 66, 200, 120, 60));
    ok = ok && Write(*Album(240, 320, 2, 2), out + "/digicam/album_m", "Pocket Album", "qlod",
                     Filled(50, 66, 200, 160, 60));
    ok = ok && Write(*SlideShow(640, 480), out + "/digicam/slideshow", "Plain Show", "qlod",
                     Filled(88, 66, 60, 160, 120));
    ok = ok && Write(*SlideShow(240, 320), out + "/digicam/slideshow_m", "Pocket Show", "qlod",
                     Filled(50, 66, 60, 120, 160));
    if (!ok)
        std::fprintf(stderr, "MakeTemplates: could not write the templates into %s\n", argv[1]);
    return ok ? 0 : 1;
}
