#pragma once
// What a movie is made of: an ordered list of pages (CLuPage) with one page size. The document
// root and the two kinds of library symbol are page owners. Beside the base, the small
// interfaces that the document root and the library share: folder holders and owners, and the
// library owner.
//
// Out-of-range indices make mutators do nothing and lookups answer empty, 0 or -1.

#include "model/store/LuObj.h"
#include "model/owners/LuPage.h"
#include "model/owners/LuSymbolHolders.h"
#include "model/units/ScriptUnitObj.h"
#include "toolbox/Geometry.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>

using LuPageVector = std::vector<std::shared_ptr<CLuPage>>;

class ILuPageOwner : public lulib::inherit<ILuMovieClipHolder, ILuDrawingPadHolder> {
public:
    virtual int GetPageCount() const = 0;
    virtual std::shared_ptr<CLuPage> GetPageAt(int index) const = 0;
    // Inserts before the index; 0 ... count, else nothing.
    virtual void InsertPageAt(int index, const std::shared_ptr<CLuPage>& page) = 0;
    virtual void PushBackPage(const std::shared_ptr<CLuPage>& page) { InsertPageAt(GetPageCount(), page); }
    virtual void RemovePageAt(int index) = 0;
    // Removes the first occurrence; false when absent.
    virtual bool RemovePage(const std::shared_ptr<CLuPage>& page) = 0;
    // "Page" or "Exposure" followed by the next free number among the page titles.
    virtual wxString GetNewPageName(bool exposure) const = 0;
    virtual void ReplacePageAt(int index, const std::shared_ptr<CLuPage>& page) = 0;
    virtual std::optional<int> GetPageIndex(const std::shared_ptr<CLuPage>& page) const = 0;
    virtual luwx::geom::CSizeI GetSize() const = 0;
    virtual void SetSize(const luwx::geom::CSizeI& size) = 0;
};

class CLuPageOwner : public lulib::inherit<CLuObj, ILuPageOwner, ILuIconOwner, ILuPageTitleLookup> {
public:
    CLuPageOwner();

    // Every page in order.
    void Bury() override;
    void Revive() override;
    // The store, then the pages as one owned list.
    void Serialize(CLuArchive& ar) override;
    const std::set<int>& Tags() const override;

    // Hands the root to every page.
    virtual void NotifyDocRootImpl(const std::shared_ptr<CLuDocRoot>& root);

    int GetPageCount() const override;
    std::shared_ptr<CLuPage> GetPageAt(int index) const override;
    void InsertPageAt(int index, const std::shared_ptr<CLuPage>& page) override;
    void RemovePageAt(int index) override;
    wxString GetNewPageName(bool exposure) const override;
    bool RemovePage(const std::shared_ptr<CLuPage>& page) override;
    void ReplacePageAt(int index, const std::shared_ptr<CLuPage>& page) override;
    std::optional<int> GetPageIndex(const std::shared_ptr<CLuPage>& page) const override;
    // The ip_ObjectId of the first page titled exactly so, else 0.
    virtual int PageIdFromTitle(const wxString& title) const;
    // The index of the first page with that id, else -1.
    int PageIndexFromPageId(int pageId) const override;
    // The id of the page at the index, else 0.
    virtual int PageIdFromPageIndex(int index) const;
    // The stored int.
    virtual int GetPure(const TTag<int>& tag) const;
    // (ip_PageSize_X, ip_PageSize_Y).
    luwx::geom::CSizeI GetSize() const override;
    void SetSize(const luwx::geom::CSizeI& size) override;
    // The first page's thumbnail; null without pages.
    const wxImage* GetIcon() const override;
    // The page's title as the page list shows it at that place; empty out of range.
    wxString GetPageTitleAt(int index) const override;

    // Each search enters this owner once per visited set and asks the pages in order.
    bool HasMovieClip(const std::shared_ptr<CLuMovieClip>& target, ILuMovieClipHolder::Visited& visited) const override;
    bool HasDrawingPad(const std::shared_ptr<CLuDrawingPad>& target,
                       ILuDrawingPadHolder::Visited& visited) const override;
    void CollectMovieClips(const std::shared_ptr<MovieClipSet>& result,
                           ILuMovieClipHolder::Visited& visited) const override;
    void CollectDrawingPads(const std::shared_ptr<DrawingPadSet>& result,
                            ILuDrawingPadHolder::Visited& visited) const override;

    // Before publishing: every sound that outlasts its page continues at the top of the next
    // pages until it ends. Continuations of an earlier run are removed first.
    virtual void CreateVirtualSound();
    // After publishing: removes the continuations from every page.
    virtual void ClearVirtualSound();

    LuPageVector* GetPageVector() const { return m_pages.get(); }

private:
    std::shared_ptr<LuPageVector> m_pages;
};

// The library and the document root hold folders of library symbols.
class ILuFolderHolder : public lulib::inherit<ILuSelf> {};

class ILuFolderOwner : public lulib::inherit<ILuFolderHolder> {
public:
    // The folder this one lies in; kept in memory only.
    virtual std::shared_ptr<ILuFolderOwner> GetParentFolder() const { return m_parent; }
    virtual void SetParentFolder(const std::shared_ptr<ILuFolderOwner>& folder) { m_parent = folder; }

private:
    std::shared_ptr<ILuFolderOwner> m_parent;
};

// The owner of the library: its symbols and folders in order.
class ILuLibraryOwner : public lulib::inherit<ILuFolderHolder, ILuMovieClipHolder, ILuDrawingPadHolder> {
public:
    virtual int GetLibraryItemCount() const = 0;
    virtual std::shared_ptr<ILuObj> GetLibraryItemAt(int index) const = 0;
    virtual void InsertLibraryItemAt(int index, const std::shared_ptr<ILuObj>& object) = 0;
    virtual void PushBackLibraryItem(const std::shared_ptr<ILuObj>& object)
    {
        InsertLibraryItemAt(GetLibraryItemCount(), object);
    }
    virtual void RemoveLibraryItemAt(int index) = 0;
};
