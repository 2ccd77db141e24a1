#pragma once
// A document of many pages of different large letters, each page at the bound a page may show,
// made through the model from the kept page of 4,096 different letters 1,600 high: the letters
// tests, the started program's test and the letter-pictures benchmark open it. Header only.

#include "document/QuilloDocument.h"
#include "model/items/LuLetter.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

#include <wx/wfstream.h>

#include <memory>
#include <string>

namespace quillo_test {

// The kept page, beside the document tests.
inline const char* const kLettersAtTheBound = "doc-letters-4096-distinct-height-1600.qlo";

// Writes to path the document of the kept page (read from keptPage) with pages pages of its first
// 4,000 letters, each page's letters in a colour of its own so that no two pages share a
// picture. False when the kept page could not be read or written.
inline bool WriteLetterPages(const std::string& keptPage, const std::string& path, int pages)
{
    CQuilloDocument doc;
    {
        wxFileInputStream in(wxString::FromUTF8(keptPage));
        if (!in.IsOk())
            return false;
        doc.ReadRoot(in);
    }
    const auto root = doc.GetDocRoot();
    const auto first = root->GetPageAt(0);
    const auto text = first ? std::dynamic_pointer_cast<CLuTextItem>(first->GetItemAt(0)) : nullptr;
    if (!text || text->GetLetterCount() < 4000)
        return false;
    for (int p = 0; p < pages; ++p) {
        const auto coloured = LuObjCast<CLuTextItem>(text->CreateCopyExceptLetters());
        for (int i = 0; i < 4000; ++i) {
            const auto copy = LuObjCast<CLuLetter>(text->GetLetterAt(i)->CreateCopy());
            copy->Set(NPropId::ip_ForeColor, 0x101010 * p);
            coloured->PushBackLetter(copy);
        }
        auto page = p == 0 ? first : CLuPage::New();
        if (p == 0) {
            page->RemoveItemAt(0);
        } else {
            page->Init();
            root->PushBackPage(page);
        }
        page->InsertItemAt(0, coloured);
    }
    wxFileOutputStream out(wxString::FromUTF8(path));
    if (!out.IsOk())
        return false;
    doc.WriteRoot(out);
    return out.Close();
}

}  // namespace quillo_test
