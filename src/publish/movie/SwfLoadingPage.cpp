// The loading page the publish run puts before the document's pages: the progress bar and its
// frame, the loading animation stored beside the executable, and the scripts that wait for the
// movie to load; and its removal again when the run ends.

#include "publish/movie/SwfPublish.h"

#include "model/archive/LuArchive.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuGeometry.h"
#include "model/items/LuItem.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/owners/LuPageOwner.h"
#include "model/store/LuPartOfDoc.h"
#include "model/store/PropId.h"
#include "model/units/LuScriptUnit.h"
#include "toolbox/LogDisabler.h"
#include "toolbox/StrConv.h"

#include <wx/filename.h>
#include <wx/stream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cmath>

using luwx::geom::CPointF;
using luwx::geom::CSizeF;

namespace {

// A loading page's script: the text, then the trigger on frame `frame` of the page.
std::shared_ptr<CLuScriptUnit> LoadingScript(int frame, const wxString& text)
{
    auto unit = CLuScriptUnit::New();
    unit->Set(NPropId::ip_ScriptTrigger, 0x1002);
    unit->Set(NPropId::ip_ScriptType, 0x801);
    unit->Set(NPropId::ip_ScriptTriggerParamI, frame);
    unit->Set(NPropId::ip_ScriptParamS, text);
    return unit;
}

// The loading animation: the first item of the first page stored in "nlobj" beside the
// executable, when it is a geometry item. A missing, unreadable or damaged file gives none.
std::shared_ptr<CLuItem> ReadLoadingAnimation()
{
    luwx::CLogDisabler quiet;
    const wxFileName path(luwx::GetModuleDir(), "nlobj");
    if (!path.FileExists())
        return nullptr;
    wxFileInputStream in(path.GetFullPath());
    if (!in.IsOk())
        return nullptr;
    LuObjVector objects;
    try {
        // Read as a document file is, with the same limits and rules.
        wxBufferedInputStream buffered(in);
        auto bag = CLuPartOfDoc::New();
        CLuArchive::ReadFile(buffered, *bag);
        bag->CopyTo(&objects);
    } catch (...) {
        return nullptr;
    }
    if (objects.empty())
        return nullptr;
    auto page = std::dynamic_pointer_cast<CLuPage>(objects.front());
    if (!page || page->GetItemCount() == 0)
        return nullptr;
    auto item = page->GetItemAt(0);
    if (!std::dynamic_pointer_cast<ILuGeometry>(item))
        return nullptr;
    return item;
}

std::shared_ptr<CLuRectItem> LoadingRect(double x, double y, double width, double height, unsigned colour0,
                                         unsigned colour1, double thickness)
{
    auto rect = CLuRectItem::New();
    rect->SetPos(CPointF(x, y));
    rect->SetSize(CSizeF(width, height));
    rect->Set(NPropId::ip_StartFrame, 2);
    rect->Set(NPropId::ip_LifeTime, 6);
    if (auto c = rect->GetColorAt(0))
        c->Set(NPropId::ip_ColorValue, static_cast<int>(colour0));
    if (auto c = rect->GetColorAt(1))
        c->Set(NPropId::ip_ColorValue, static_cast<int>(colour1));
    rect->Set(NPropId::ip_Thickness, thickness);
    return rect;
}

}  // namespace

void CSwfPublish::RemoveLoadingPage(const std::shared_ptr<CLuPageOwner>& pages)
{
    if (!m_loadingPage)
        return;
    if (pages && pages->GetPageCount() > 0 && pages->GetPageAt(0) == m_loadingPage)
        pages->RemovePageAt(0);
    m_loadingPage.reset();
}

void CSwfPublish::CreateLoadingPage(const std::shared_ptr<CLuDocRoot>& root, const std::shared_ptr<CLuPageOwner>& pages,
                                    bool preview)
{
    auto page = CLuPage::New();
    root->SetNewId(page);
    pages->InsertPageAt(0, page);
    m_loadingPage = page;

    const int width = pages->GetPure(NPropId::ip_PageSize_X);
    const int height = pages->GetPure(NPropId::ip_PageSize_Y);
    if (auto animation = ReadLoadingAnimation()) {
        auto geometry = std::dynamic_pointer_cast<ILuGeometry>(animation);
        const double h = geometry->GetSize().y;
        geometry->SetPos(CPointF(double(width / 2), height / 2 - std::trunc(h * 0.5 + 10.0)));
        animation->Set(NPropId::ip_StartFrame, 2);
        animation->Set(NPropId::ip_LifeTime, 6);
        page->InsertItemAt(0, animation);
    }
    const double x = width / 2;
    const double y = height / 2 - 3;  // whole pixels: both divisions drop the fraction
    page->InsertItemAt(0, LoadingRect(x, y, std::max(double(width / 3), 10.0), 1.7, 0x80FFFFFF, 0x80000000, 0.5));
    auto bar = LoadingRect(x, y, std::max(double(width / 3), 8.0), 1.5, 0xFF000000, 0xFFFFFFFF, 0.0);
    bar->Set(NPropId::ip_DeformType, 1);
    bar->Set(NPropId::ip_ItemNameForScript, wxString("_progitem"));
    page->InsertItemAt(0, bar);

    const wxString tabs(wxT('\t'), 10);
    wxString first, second;
    if (preview) {
        first = "tcNow = 0; tcOrg = 0;";
        for (const char* line : {"tcNow = tcNow + 150;", "dt = tcNow - tcOrg;",
                                 "if (dt >= 3000){_root.gotoAndPlay(5);}", "_loadper = Math.round(dt/30);",
                                 "if (_loadper>100){_loadper = 100;}", "_root._progitem._xscale=_loadper;"})
            second << line << " " << tabs;
    } else {
        first = "if (_framesloaded>=_totalframes) { gotoAndPlay(\"_root._page1\"); }";
        second << "if (_framesloaded>=_totalframes){gotoAndPlay(5);}"
               << " " << tabs << "_loadper = Math.round ((_framesloaded/_totalframes)*100);"
               << " " << tabs << "_root._progitem._xscale=_loadper;" << tabs;
    }
    LuScriptUnitVector* units = page->GetScriptUnitVector();
    units->insert(units->begin(), LoadingScript(1, first));
    units->insert(units->begin() + 1, LoadingScript(2, second));
    units->insert(units->begin() + 2, LoadingScript(3, "_root.gotoAndPlay(3);"));
    page->NotifyDocRoot(root);
}
