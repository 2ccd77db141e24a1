#pragma once
// Items placed by hand for the structural command tests: shapes with a given box, title and
// span, movie clips for the library, and the table of small documents over which every
// structural command shows exact undo.

#include "CommandTestKit.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/units/LuMoveUnit.h"
#include "model/units/LuScriptUnit.h"
#include "model/units/ScriptUnitObj.h"

#include <functional>
#include <memory>
#include <vector>
#include <wx/string.h>

namespace quillo_test {

// A rectangle whose box is (left, top)-(right, bottom), appended to the owner.
inline std::shared_ptr<CLuRectItem> PlaceRect(ILuItemOwner& owner, const wxString& title, double left, double top,
                                              double right, double bottom)
{
    auto rect = CLuRectItem::New();
    rect->Set(NPropId::ip_Title, title);
    rect->SetPos(luwx::geom::CPointF((left + right) / 2, (top + bottom) / 2));
    rect->SetSize(luwx::geom::CSizeF(right - left, bottom - top));
    owner.PushBackItem(rect);
    return rect;
}

// A rectangle titled so, appended to the owner, with a box that depends on its place.
inline std::shared_ptr<CLuRectItem> PlaceRect(ILuItemOwner& owner, const wxString& title)
{
    const double at = 10.0 * owner.GetItemCount();
    return PlaceRect(owner, title, at, at, at + 40, at + 30);
}

// Titles of the owner's items in list order.
inline std::vector<wxString> Titles(const ILuItemOwner& owner)
{
    std::vector<wxString> titles;
    for (int i = 0; i < owner.GetItemCount(); ++i)
        titles.push_back(owner.GetItemAt(i)->Get(NPropId::ip_Title));
    return titles;
}

// The library's objects in order.
inline std::vector<std::shared_ptr<ILuObj>> Library(const CLuDocRoot& root)
{
    std::vector<std::shared_ptr<ILuObj>> objects;
    for (int i = 0; i < root.GetLibraryItemCount(); ++i)
        objects.push_back(root.GetLibraryItemAt(i));
    return objects;
}

// A movie clip with one page, titled so.
inline std::shared_ptr<CLuMovieClip> MakeClip(const wxString& title)
{
    auto clip = CLuMovieClip::New();
    clip->Set(NPropId::ip_Title, title);
    auto page = CLuPage::New();
    page->Init();
    clip->PushBackPage(page);
    return clip;
}

// An instance of the clip, appended to the owner.
inline std::shared_ptr<CLuMovieClipItem> PlaceClip(ILuItemOwner& owner, const std::shared_ptr<CLuMovieClip>& clip,
                                                   const wxString& title)
{
    auto item = CLuMovieClipItem::New();
    item->SetMovieClip(clip);
    item->Set(NPropId::ip_Title, title);
    owner.PushBackItem(item);
    return item;
}

// A move unit appended to the item, ending at the point.
inline std::shared_ptr<CLuMoveUnit> AddMove(CLuGeometryItem& item, double x, double y)
{
    auto unit = CLuMoveUnit::New();
    unit->SetPos(luwx::geom::CPointF(x, y));
    item.InsertMoveUnitAt(item.GetMoveUnitCount(), unit);
    return item.GetMoveUnitAt(item.GetMoveUnitCount() - 1);
}

// A jump to the page of that id, appended to the owner's scripts.
inline void AddJump(ILuScriptUnitOwner& owner, int pageId)
{
    auto unit = CLuScriptUnit::New();
    unit->Set(NPropId::ip_ScriptType, static_cast<int>(NScriptUnitObj::ea_AbsolutePage));
    unit->Set(NPropId::ip_ScriptParamI, pageId);
    owner.InsertScriptUnitAt(owner.GetScriptUnitCount(), unit);
}

// The page id the owner's script at the index jumps to.
inline int JumpOf(const ILuScriptUnitOwner& owner, int index)
{
    return owner.GetScriptUnitAt(index)->Get(NPropId::ip_ScriptParamI);
}

// A small document: its first page holds the items the builder puts there (at least two).
struct SSmallDocument {
    const char* what;
    std::function<void(const CDocumentWithView&)> build;
};

inline const std::vector<SSmallDocument>& SmallDocuments()
{
    static const std::vector<SSmallDocument> documents = {
        {"two shapes",
         [](const CDocumentWithView& f) {
             PlaceRect(*f.FirstPage(), "A");
             PlaceRect(*f.FirstPage(), "B");
         }},
        {"a text, a moving shape and a group",
         [](const CDocumentWithView& f) {
             auto text = CLuTextItem::New();
             text->Set(NPropId::ip_Title, wxString::FromUTF8("Grüße"));
             f.FirstPage()->PushBackItem(text);
             AddMove(*PlaceRect(*f.FirstPage(), "Moving"), 200, 120);
             auto group = CLuTiedItem::New();
             PlaceRect(*group, "Inner");
             f.FirstPage()->PushBackItem(group);
         }},
        {"a clip of the library and its instance",
         [](const CDocumentWithView& f) {
             auto clip = MakeClip("Clip");
             f.Root()->InsertLibraryItemAt(0, clip);
             PlaceClip(*f.FirstPage(), clip, "Clip-1");
             PlaceRect(*f.FirstPage(), "Below");
         }},
    };
    return documents;
}

}  // namespace quillo_test
