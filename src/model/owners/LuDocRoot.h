#pragma once
// The root of one document: the movie's own pages, the library (movie clips, drawing pads and
// folders), the document's variables and the document and publish settings (frame rate,
// background colour, target version, compression, JPEG quality ...). It hands out page ids,
// renews the id counter after a load, hands itself to every object that keeps a document
// value, and invents the names of new library symbols.
//
// The frame rate is kept as the double ip_FramePerSec; files of old versions hold the int
// ip_FramePerSecOld instead, which still reads and writes through the double. The target
// version is stored as its SWF code but read and written as an index into the list of
// FlashVersion.h.

#include "model/owners/LuDocRootChildren.h"
#include "model/owners/LuPageOwner.h"
#include "model/items/LuSelectableObject.h"
#include "model/owners/LuVariable.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

class wxInputStream;

class CLuLibrarySymbol;

using LuLibraryVector = std::vector<std::shared_ptr<CLuObj>>;

class CLuDocRoot
    : public lulib::inherit<CLuPageOwner, ILuFolderOwner, ILuLibraryOwner, ILuVariableOwner, ILuSelectableObject> {
public:
    static constexpr int TypeId = 50370;
    // Files before this version keep only movie clips in the library.
    static constexpr int kFirstVersionWithFullLibrary = 0xA1700;
    // Files up to this version hold no document variables.
    static constexpr int kLastVersionWithoutVariables = 0x648FF;

    CLuDocRoot();
    // The root, not yet initialised.
    static std::shared_ptr<CLuDocRoot> New();
    std::shared_ptr<CLuObj> VNew() const override;
    // The first page: "Page1", 100 frames, page id 1.
    void Init() override;
    int GetTypeId() const override { return TypeId; }
    const std::set<int>& Tags() const override;
    // The page owner's body, the library, the variables (newer files). Reading sets the
    // loaded flag and hands the root down.
    void Serialize(CLuArchive& ar) override;
    // Fills this root from a whole document file, as opening a document or a template does:
    // the archive up to its end (CLuArchive::ReadFile), then the id counter raised above the
    // pages read. Throws CLuArchive::failed_to_archive; the root is then partly filled.
    void ReadFile(wxInputStream& in);

    using CLuPageOwner::Get;
    using CLuPageOwner::Set;
    int Get(const TTag<int>& tag) const override;
    double Get(const TTag<double>& tag) const override;
    void Set(const TTag<int>& tag, int value) override;
    void Set(const TTag<double>& tag, double value) override;

    // All ids but the counters and ip_MaskOutOfRange.
    void GetUITags(std::set<int>* ids) const override;
    // The page size is read-only; so are protection, compression and synchronisation for the
    // Flash Lite targets.
    int TagAccess(int id) const override;

    // Gives the object the next page id and advances the counter.
    virtual void SetNewId(const std::shared_ptr<ILuObj>& object);
    // Raises the counter above every page id of the root and of the library symbols; it never
    // goes down.
    virtual void UpdateObjId();

    // "Document".
    wxString NameForSelected() const override;
    wxString GetTitle(int index) const override;

    int GetLibraryItemCount() const override;
    // Empty out of range.
    std::shared_ptr<ILuObj> GetLibraryItemAt(int index) const override;
    // Only movie clips, drawing pads and folders, before 0 ... count; else nothing.
    void InsertLibraryItemAt(int index, const std::shared_ptr<ILuObj>& object) override;
    void RemoveLibraryItemAt(int index) override;
    // Removes the first occurrence; false when absent.
    virtual bool RemoveLibraryItem(const std::shared_ptr<ILuObj>& object);
    // Removes every index of the set that is in range; the others are the indices before
    // the removal.
    virtual void RemoveLibraryItems(const std::set<int>& indices);
    LuLibraryVector* GetLibraryVector() const { return m_library.get(); }

    LuVariableVector* GetVariableVector() const override { return m_variables.get(); }

    // Hands the root to every page and item and to every library symbol. Nothing happens
    // while the root is not held by a shared pointer.
    virtual void NotifyDocRoot();

    // The root's pages and every library symbol; a symbol in the library counts as present.
    bool HasMovieClip(const std::shared_ptr<CLuMovieClip>& target, ILuMovieClipHolder::Visited& visited) const override;
    bool HasDrawingPad(const std::shared_ptr<CLuDrawingPad>& target,
                       ILuDrawingPadHolder::Visited& visited) const override;
    void CollectMovieClips(const std::shared_ptr<MovieClipSet>& result,
                           ILuMovieClipHolder::Visited& visited) const override;
    void CollectDrawingPads(const std::shared_ptr<DrawingPadSet>& result,
                            ILuDrawingPadHolder::Visited& visited) const override;

    // "Movie Clip", "Drawing Pad" or "Flip Animation" and the next free number among the
    // library's symbols of that kind.
    virtual wxString GetNewMovieClipName() const;
    virtual wxString GetNewDrawingPadName() const;
    virtual wxString GetNewFlipbookName() const;

    // Whether the root has been read from an archive.
    bool IsLoaded() const { return m_loaded; }

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

private:
    // Asks the library's movie clips and drawing pads in order until one answers true; a
    // walk over all of them answers false for each.
    bool AnySymbol(const std::function<bool(const CLuLibrarySymbol&)>& ask) const;
    template <class Symbol>
    wxString NewSymbolName(const wxString& prefix) const;

    std::shared_ptr<LuLibraryVector> m_library;
    std::shared_ptr<LuVariableVector> m_variables;
    bool m_loaded = false;
};
