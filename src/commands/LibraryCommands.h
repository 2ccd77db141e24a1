#pragma once
// Edits of the document's library: a new movie clip, drawing pad or flip animation with its
// first page at the end of the library, library objects deleted by index, and copies of the
// clipboard's symbols pasted at the end together with the symbols they use that the library
// lacks (at its head).

#include "commands/CommandBase.h"
#include "commands/GenericCommands.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "resources/CommandIds.h"
#include "toolbox/Geometry.h"

#include <memory>
#include <set>
#include <wx/string.h>

namespace NLuCommand {

// Shared by the new symbols: appended to the library on do, taken out on undo.
template <class Symbol>
class TNewLibrarySymbol : public CCommandBase, public TNewSomething<CLuDocRoot, Symbol> {
public:
    using Mixin = TNewSomething<CLuDocRoot, Symbol>;

    bool DoCore() override
    {
        Mixin::GetOwner()->PushBackLibraryItem(Mixin::GetTarget());
        return true;
    }
    bool UndoCore() override
    {
        Mixin::GetOwner()->RemoveLibraryItem(Mixin::GetTarget());
        return true;
    }

    // The symbol after do, the document after undo.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override { return Mixin::ObjToSelect(done); }
    bool IsLibraryItemCountChanged(bool) const override { return true; }
    bool ChangeLastClickPane(bool done) const override { return done; }

protected:
    TNewLibrarySymbol(CQuilloDocument* document, long id, std::shared_ptr<Symbol> symbol)
        : CCommandBase(document, id), Mixin(Data(), std::move(symbol))
    {
    }
};

// "New Movie Clip" (cid_movieclip_new): titled and sized so, with one page "Page1".
class CNewMovieClip : public TNewLibrarySymbol<CLuMovieClip> {
public:
    static constexpr long kCmdId = cid_movieclip_new;

    CNewMovieClip(CQuilloDocument* document, const wxString& name, const luwx::geom::CSizeI& size);
};

// "New Drawing Pad" (cid_drawingpad_new: one frame per exposure, no earlier exposures shown) or
// "New Flip Animation" (cid_flipbook_new), with one page "Exposure1".
class CNewDrawingPad : public TNewLibrarySymbol<CLuDrawingPad> {
public:
    static constexpr long kDrawingPadCmdId = cid_drawingpad_new;
    static constexpr long kFlipAnimationCmdId = cid_flipbook_new;

    // A drawing pad.
    CNewDrawingPad(CQuilloDocument* document, const wxString& name, const luwx::geom::CSizeI& size);
    // A flip animation showing each exposure for framesPerExposure frames and, while editing,
    // the shownExposures before it faintly.
    CNewDrawingPad(CQuilloDocument* document, const wxString& name, const luwx::geom::CSizeI& size,
                   int framesPerExposure, int shownExposures);

private:
    void Build(const wxString& name, const luwx::geom::CSizeI& size, bool drawingPad, int framesPerExposure,
               int shownExposures);
};

// "Delete Library" (cid_library_delete). Items that place a deleted symbol keep it; the creator
// refuses symbols still placed.
class CDeleteLibraryItem : public CCommandBase, public TDeleteSomething<CLuDocRoot, CLuObj> {
public:
    static constexpr long kCmdId = cid_library_delete;

    CDeleteLibraryItem(CQuilloDocument* document, std::shared_ptr<CLuDocRoot> root, std::set<int> indices);

    std::shared_ptr<CLuObj> GetAt(int index) const override;
    void RemoveAt(int index) override { GetOwner()->RemoveLibraryItemAt(index); }
    void InsertAt(int index, const std::shared_ptr<CLuObj>& object) override
    {
        GetOwner()->InsertLibraryItemAt(index, object);
    }
    bool DoCore() override { return TDeleteSomething::DoCore(); }
    bool UndoCore() override { return TDeleteSomething::UndoCore(); }

    // The document, after do and after undo.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override { return TDeleteSomething::ObjToSelect(done); }
    bool IsLibraryItemCountChanged(bool) const override { return true; }
    bool IsValueOnPageOwnerListChanged(bool) const override { return true; }
    bool IsValueOnPageListChanged(bool) const override { return true; }
    bool IsValueOnTLItemListChanged(bool) const override { return true; }
};

// "Paste Library Object" (cid_nomenu_paste_library): copies of the clipboard's library objects at
// the end of the library with unique titles (their page ids kept), and the symbols they use that
// the library lacks at its head.
class CPasteLibraryItem : public CCommandBase, public TPasteSomething<CLuDocRoot, CLuObj> {
public:
    static constexpr long kCmdId = cid_nomenu_paste_library;

    CPasteLibraryItem(CQuilloDocument* document, std::shared_ptr<CLuDocRoot> root,
                      const std::shared_ptr<LuObjVector>& objects);

    bool DoCore() override;
    bool UndoCore() override;

    // The library's last object, or the document when there is none; both ways.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override;
    LuObjVector GetObjectsBroughtIn() const override { return BroughtIn(); }
    bool IsLibraryItemCountChanged(bool) const override { return true; }
};

}  // namespace NLuCommand
