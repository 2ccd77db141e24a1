#pragma once
// The document the pane-fitting tests open: one page holding a rectangle, a text and a flip
// animation, whose two pages each hold a circle; the flip animation is also the library's only
// entry. Beside it, the same document with a movie clip of a given (long) name after the flip
// animation in the library.

#include "canvas/StageTestKit.h"
#include "document/QuilloDocument.h"
#include "model/items/LuLetter.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/ItemKit.h"

#include <string>
#include <wx/wfstream.h>

namespace quillo_test {

// The page's items in order.
enum EPaneFitItem { pf_Rectangle = 0, pf_Text = 1, pf_Flip = 2 };

inline void WritePaneFitDocument(const std::string& path, const wxString& clipName = wxString())
{
    CQuilloDocument doc;
    const auto root = doc.GetDocRoot();
    root->SetSize(luwx::geom::CSizeI(550, 400));
    const auto page = root->GetPageAt(0);
    page->PushBackItem(SolidRect(120, 100, 160, 90, int(0xFF3366CCu)));

    auto text = CLuTextItem::New();
    const wxString words = "Hello";
    for (size_t i = 0; i < words.length(); ++i) {
        auto letter = CLuLetter::New();
        letter->Set(NPropId::ip_LetterCharCode, static_cast<int>(words[i].GetValue()));
        letter->Set(NPropId::ip_LetterFontName, wxString("DejaVu Sans"));
        letter->Set(NPropId::ip_LetterFontHeight, 32);
        letter->Set(NPropId::ip_ForeColor, int(0xFF000000u));
        letter->Set(NPropId::ip_PositionF_X, (static_cast<double>(i) - 2.0) * 18.0);
        letter->Set(NPropId::ip_PositionF_Y, 0.0);
        text->PushBackLetter(letter);
    }
    text->Set(NPropId::ip_OrgSizeF_X, 90.0);
    text->Set(NPropId::ip_OrgSizeF_Y, 40.0);
    text->Set(NPropId::ip_PositionF_X, 380.0);
    text->Set(NPropId::ip_PositionF_Y, 100.0);
    page->PushBackItem(text);

    auto flip = CLuDrawingPad::New();
    flip->Set(NPropId::ip_Title, wxString("Flip"));
    flip->SetSize(luwx::geom::CSizeI(120, 120));
    for (double x : {40.0, 80.0}) {
        auto flipPage = CLuPage::New();
        flipPage->Init();
        flipPage->PushBackItem(RedCircle(x, 60));
        flip->PushBackPage(flipPage);
    }
    root->PushBackLibraryItem(flip);
    auto placed = CLuDrawingPadItem::New();
    placed->SetDrawingPad(flip);
    placed->Set(NPropId::ip_PositionF_X, 275.0);
    placed->Set(NPropId::ip_PositionF_Y, 290.0);
    page->PushBackItem(placed);

    if (!clipName.empty()) {
        auto clip = CLuMovieClip::New();
        clip->Set(NPropId::ip_Title, clipName);
        clip->SetSize(luwx::geom::CSizeI(100, 100));
        auto clipPage = CLuPage::New();
        clipPage->Init();
        clipPage->PushBackItem(RedCircle(50, 50));
        clip->PushBackPage(clipPage);
        root->PushBackLibraryItem(clip);
    }

    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

}  // namespace quillo_test
