#pragma once
// The flip animation the onion-skin and flip-page tests open: a document file whose library
// holds one flip animation of three pages, each with one red circle at its own place.

#include "canvas/StageTestKit.h"
#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

#include <string>
#include <wx/wfstream.h>

namespace quillo_test {

inline const double kFlipCircleX[3] = {120, 275, 430};

// A 550 x 400 document whose library holds the flip animation "Flip" of three pages, each with
// one red circle of diameter 60 at (kFlipCircleX[i], 200), two earlier pages shown through.
// The pages are made as any page is (kind 0): the file does not keep what kind of owner a page
// belongs to.
inline void WriteFlipDocument(const std::string& path)
{
    CQuilloDocument doc;
    const auto root = doc.GetDocRoot();
    root->SetSize(luwx::geom::CSizeI(550, 400));
    auto flip = CLuDrawingPad::New();
    flip->Set(NPropId::ip_Title, wxString("Flip"));
    flip->SetSize(luwx::geom::CSizeI(550, 400));
    flip->Set(NPropId::ip_ShowScenes, 2);
    for (double x : kFlipCircleX) {
        auto page = CLuPage::New();
        page->Init();
        page->PushBackItem(RedCircle(x, 200));
        flip->PushBackPage(page);
    }
    root->PushBackLibraryItem(flip);
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

}  // namespace quillo_test
