#pragma once
// Edits of one page owner's list of pages (the document, a movie clip, a drawing pad or a
// flip animation): a new page at the end, pages deleted by index, a page moved, clipboard
// pages pasted at the end with the library symbols they use, and pages replaced by changed
// copies (CReplacePagesGen applies an IPageModifier, as the interaction dialog does).

#include "commands/CommandBase.h"
#include "commands/GenericCommands.h"
#include "model/owners/LuPage.h"
#include "model/owners/LuPageOwner.h"
#include "resources/CommandIds.h"

#include <map>
#include <memory>
#include <set>

namespace NLuCommand {

// One change applied to a copy of a page, in place.
class IPageModifier : public lulib::polymorphic {
public:
    // True when it changed something.
    virtual bool Modify(const std::shared_ptr<CLuPage>& page) const = 0;
};

// "New Page" (cid_page_new): 100 frames, titled with the owner's next "Page<n>" ("Exposure<n>" in
// a drawing pad or flip animation, whose pages carry their kind), with the next page id.
class CNewPage : public CCommandBase, public TNewSomething<ILuPageOwner, CLuPage> {
public:
    static constexpr long kCmdId = cid_page_new;

    CNewPage(CQuilloDocument* document, std::shared_ptr<ILuPageOwner> owner);

    // Appends the page.
    bool DoCore() override;
    // Takes it out again.
    bool UndoCore() override;

    // The page after do, the owner after undo.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override { return TNewSomething::ObjToSelect(done); }
    bool IsPageListCountChanged(bool) const override { return true; }
    bool ChangeLastClickPane(bool done) const override { return done; }
};

// "Delete Page" (cid_page_delete).
class CDeletePage : public CCommandBase, public TDeleteSomething<ILuPageOwner, CLuPage> {
public:
    static constexpr long kCmdId = cid_page_delete;

    CDeletePage(CQuilloDocument* document, std::shared_ptr<ILuPageOwner> owner, std::set<int> indices);

    std::shared_ptr<CLuPage> GetAt(int index) const override { return GetOwner()->GetPageAt(index); }
    void RemoveAt(int index) override { GetOwner()->RemovePageAt(index); }
    void InsertAt(int index, const std::shared_ptr<CLuPage>& page) override { GetOwner()->InsertPageAt(index, page); }
    bool DoCore() override { return TDeleteSomething::DoCore(); }
    bool UndoCore() override { return TDeleteSomething::UndoCore(); }

    // After do the page before the lowest deleted one (or the first page), after undo the
    // lowest deleted page back in place; nothing when the owner has no page left there.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override;
    bool IsPageListCountChanged(bool) const override { return true; }
    bool IsValueOnPageListChanged(bool) const override { return true; }
    bool IsValueOnTLItemListChanged(bool) const override { return true; }
};

// A page moved within its owner: cid_page_move_next "Move to next page", cid_page_move_prior "Move
// to previous page", cid_page_replace a drag in the page list. The creator checks that both indices
// hold a page.
class CMovePage : public CCommandBase {
public:
    // to: the index in the list without the moved page.
    CMovePage(CQuilloDocument* document, std::shared_ptr<CLuPageOwner> owner, int from, int to, long id);

    virtual void MovePage(int from, int to);
    bool DoCore() override;
    bool UndoCore() override;

    // The moved page where it is: at to after do, at from after undo.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override;
    bool IsPageListCountChanged(bool) const override { return true; }
    bool ChangeLastClickPane(bool) const override { return true; }

private:
    int m_from;
    int m_to;
    std::shared_ptr<CLuPageOwner> m_owner;
};

// "Paste Page" (cid_nomenu_paste_page): copies of the clipboard's pages after the owner's pages,
// with fresh page ids (jumps between them follow) and titles unique in the owner; the movie clips
// and drawing pads they use that the library lacks go to its head.
class CPastePage : public CCommandBase, public TPasteSomething<ILuPageOwner, CLuPage> {
public:
    static constexpr long kCmdId = cid_nomenu_paste_page;

    // objects: the clipboard's objects; only its pages are pasted.
    CPastePage(CQuilloDocument* document, std::shared_ptr<ILuPageOwner> owner,
               const std::shared_ptr<LuObjVector>& objects);

    bool DoCore() override;
    bool UndoCore() override;

    // The owner's last page, after do and after undo.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override;
    LuObjVector GetObjectsBroughtIn() const override { return BroughtIn(); }
    bool IsPageListCountChanged(bool) const override { return true; }
    // True, after do and after undo, when the paste brings library symbols.
    bool IsLibraryItemCountChanged(bool) const override { return BringsLibrarySymbols(); }
};

// Pages swapped for other pages at their indices; a subclass fills the map.
class CReplacePages : public CCommandBase {
public:
    struct SReplaceInfo {
        std::shared_ptr<CLuPage> oldPage;
        std::shared_ptr<CLuPage> newPage;

        SReplaceInfo() = default;
        SReplaceInfo(std::shared_ptr<CLuPage> oldPage, std::shared_ptr<CLuPage> newPage)
            : oldPage(std::move(oldPage)), newPage(std::move(newPage))
        {
        }
        // The page and a deep copy of it.
        explicit SReplaceInfo(const std::shared_ptr<CLuPage>& page);
    };
    using ReplaceMap = std::map<int, SReplaceInfo>;

    CReplacePages(CQuilloDocument* document, long id, std::shared_ptr<ILuPageOwner> owner);

    // Nothing to swap: the document does not take the command.
    bool HasSomeEffect() const override { return !m_replacements.empty(); }
    // Each new page in at its index, revived; the old one buried.
    bool DoCore() override;
    // The other way round.
    bool UndoCore() override;

    bool IsValueOnPageOwnerListChanged(bool) const override { return true; }
    bool IsPageReplaced(bool) const override { return true; }
    bool ChangeLastClickPane(bool) const override { return true; }

    const ReplaceMap& GetReplacements() const { return m_replacements; }

protected:
    ReplaceMap& Replacements() { return m_replacements; }
    const std::shared_ptr<ILuPageOwner>& Owner() const { return m_owner; }

private:
    void Swap(bool done);

    ReplaceMap m_replacements;
    std::shared_ptr<ILuPageOwner> m_owner;
};

// Applies a modifier to copies of the selected pages of the owner (cid_page_edit_script, "Apply
// Interaction to Page"); only pages whose copy changed are replaced.
class CReplacePagesGen : public CReplacePages {
public:
    // The modifier is used here only, not kept.
    CReplacePagesGen(CQuilloDocument* document, long id, std::shared_ptr<ILuPageOwner> owner, const LuObjSet& objects,
                     const IPageModifier& modifier);
};

}  // namespace NLuCommand
