// Writes what ships beside the program as documents and components: the document templates in
// "template", one album template for each of the four album types in "digicam", each with its
// thumbnail, the material in "material" and the loading animation "nlobj", made through the
// model as the program would save them. Run at build time: MakeTemplates <folder>.

#include <cstdio>
#include <memory>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/wfstream.h>

#include "app/generate/MakeAlbums.h"
#include "app/generate/MakeMaterial.h"
#include "app/generate/ShippedScenes.h"
#include "model/archive/LuArchive.h"
#include "model/items/LuItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "model/units/LuScriptUnit.h"
#include "model/units/ScriptUnitObj.h"

using namespace NPropId;
using NShipped::SShape;
using NShipped::TScene;

namespace {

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
        // clang-format off
        ar & const_cast<CLuDocRoot&>(root);
        // clang-format on
    } catch (...) {
        return false;
    }
    return thumbnail.SaveFile(thumbs + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

// ---- document templates: 640 x 480 pages

constexpr int kWidth = 640, kHeight = 480;

SShape Text(const wxString& text, double x, double y, int pixHeight, bool bold, unsigned colour, int frames)
{
    SShape s = ShapeOf(SShape::text, x, y, 0, 0, colour, frames);
    s.label = text;
    s.pixHeight = pixHeight;
    s.bold = bold;
    return s;
}

struct STemplate {
    wxString name;
    unsigned background;  // 0xRRGGBB
    std::vector<TScene> pages;
    int thumbnailFrame;  // the thumbnail shows the first page at this frame
};

// A frame round the whole stage that stays as long as the page, with a thin line inside it
// fading in.
STemplate FramedStage()
{
    const int frames = 60;
    SShape line = ShapeOf(SShape::rect, kWidth / 2.0, kHeight / 2.0, 564, 404, 0x00FFFFFF, frames);
    line.label = "inner line";
    line.edge = 0xFFA9C4E4;
    line.thickness = 3;
    line.fadeIn = 12;
    SShape frame = ShapeOf(SShape::rect, kWidth / 2.0, kHeight / 2.0, 600, 440, 0x00FFFFFF, frames);
    frame.label = "frame";
    frame.edge = 0xFF5A8CC8;
    frame.thickness = 12;
    return {"Framed Stage", 0xFFFFFF, {{line, frame}}, 30};
}

// A dark page with a band across it, a title that fades in on the band, a subtitle rising into
// place and two stars.
STemplate TitlePage()
{
    const int frames = 90;
    SShape band = ShapeOf(SShape::rect, kWidth / 2.0, 230, kWidth, 120, 0xFF2B3D6B, frames);
    band.label = "band";
    SShape title = Text("My Title", kWidth / 2.0, 220, 64, true, 0xFFFFFFFF, frames);
    title.fadeIn = 20;
    SShape subtitle = Text("A short subtitle", kWidth / 2.0, 380, 26, false, 0xFFFFD36E, frames);
    subtitle.moveFrames = 20;
    subtitle.toX = kWidth / 2.0;
    subtitle.toY = 320;
    subtitle.fadeIn = 20;
    SShape left = ShapeOf(SShape::star, 90, 100, 50, 50, 0xFFFFD36E, frames);
    left.label = "star";
    left.fadeIn = 30;
    SShape right = left;
    right.x = kWidth - 90;
    right.y = 380;
    return {"Title Page", 0x16203A, {{band, title, subtitle, left, right}}, 45};
}

// Three photos shown in turn on a mount, each fading in and out, each with its caption below
// the mount: the captions stand side by side, so that on the page each has its own place.
STemplate PhotoSlideshow()
{
    const int each = 40;
    TScene scene;
    SShape mount = ShapeOf(SShape::rect, kWidth / 2.0, 215, 500, 340, 0xFFF4F1EA, 3 * each);
    mount.label = "mount";
    scene.push_back(mount);
    for (int i = 0; i < 3; ++i) {
        SShape photo = ShapeOf(SShape::picture, kWidth / 2.0, 215, 480, 320, 0, each);
        photo.label = wxString::Format("photo %d", i + 1);
        photo.image = NShipped::Landscape(480, 320, i);
        photo.start = i * each;
        photo.fadeIn = 8;
        photo.fadeOut = 8;
        scene.push_back(photo);
        SShape caption =
            Text(wxString::Format("Photo %d", i + 1), kWidth / 2.0 + (i - 1) * 160, 430, 28, true, 0xFFFFFFFF, each);
        caption.start = i * each;
        caption.fadeIn = 8;
        caption.fadeOut = 8;
        scene.push_back(caption);
    }
    return {"Photo Slideshow", 0x2A2A2A, {scene}, 20};
}

// Two pages, each stopping at its end: the first with a "Next" button that turns to the
// second, the second with a "Back" button that turns back.
STemplate NextButton()
{
    const int frames = 30;
    auto page = [&](const wxString& heading, unsigned panel, const wxString& button, double buttonX) {
        SShape back = ShapeOf(SShape::rect, kWidth / 2.0, kHeight / 2.0, kWidth, kHeight, panel, frames);
        back.label = "panel";
        SShape title = Text(heading, kWidth / 2.0, 120, 48, true, 0xFF223355, frames);
        title.fadeIn = 15;
        SShape arrow = ShapeOf(SShape::rect, buttonX, 410, 150, 56, 0xFF2E8B57, frames);
        arrow.label = "button";
        arrow.edge = 0xFF1D5C39;
        arrow.thickness = 3;
        SShape label = Text(button, buttonX, 410, 28, true, 0xFFFFFFFF, frames);
        return TScene{back, title, arrow, label};
    };
    return {"Next Button",
            0xFFFFFF,
            {page("Page 1", 0xFFE3F0FF, "Next", kWidth - 110), page("Page 2", 0xFFFFF0C8, "Back", 110)},
            20};
}

std::shared_ptr<CLuScriptUnit> Script(int trigger, int action, int number)
{
    auto unit = CLuScriptUnit::New();
    unit->Set(ip_ScriptTrigger, trigger);
    unit->Set(ip_ScriptType, action);
    unit->Set(ip_ScriptParamI, number);
    return unit;
}

std::shared_ptr<CLuDocRoot> TemplateDocument(const STemplate& t)
{
    auto root = NShipped::NewRoot(kWidth, kHeight, t.background);
    for (size_t i = 0; i < t.pages.size(); ++i) {
        auto page = i == 0 ? root->GetPageAt(0) : CLuPage::New();
        if (i > 0) {
            page->Init();
            page->Set(ip_Title, root->GetNewPageName(false));
            root->SetNewId(page);
            root->PushBackPage(page);
        }
        NShipped::AddItems(*page, t.pages[i]);
    }
    // The button pages: each button turns one page on (first) or back (others), and each page
    // stops at its end to wait for it.
    if (t.name == "Next Button")
        for (int i = 0; i < root->GetPageCount(); ++i) {
            auto page = root->GetPageAt(i);
            for (int k = 0; k < page->GetItemCount(); ++k)
                if (page->GetItemAt(k)->Get(ip_Title) == "button")
                    page->GetItemAt(k)->GetScriptUnitVector()->push_back(
                        Script(NScriptUnitObj::et_MouseRelease, NScriptUnitObj::ea_RelativePage, i == 0 ? 1 : -1));
            page->GetScriptUnitVector()->push_back(Script(NScriptUnitObj::et_EndOfPage, NScriptUnitObj::ea_Stop, 0));
        }
    return root;
}

bool WriteTemplate(const STemplate& t, const wxString& out)
{
    const wxImage thumbnail =
        NShipped::Draw(t.pages.front(), kWidth, kHeight, 0xFF000000 | t.background, 132, 99, t.thumbnailFrame);
    return Write(*TemplateDocument(t), out + "/template", t.name, "qlot", thumbnail);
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
    for (const STemplate& t : {FramedStage(), TitlePage(), PhotoSlideshow(), NextButton()})
        ok = ok && WriteTemplate(t, out);
    ok = ok && NShipped::WriteAlbums(out + "/digicam");
    ok = ok && NShipped::WriteMaterial(out + "/material") && NShipped::WriteLoadingAnimation(out + "/nlobj");
    if (!ok)
        std::fprintf(stderr, "MakeTemplates: could not write the templates and material into %s\n", argv[1]);
    return ok ? 0 : 1;
}
