#pragma once
// The symbols of the document's library: a movie clip (its own pages and variables, placed on
// pages through movie-clip items), a drawing pad or flip animation (pages placed through
// drawing-pad items), and the library folder.
//
// Symbols are shared, never copied, by the items that show them; copying a symbol itself is
// the library commands' business. Neither New nor VNew sets a title, size or page: the
// commands that make symbols do.

#include "model/owners/LuDocRootChildren.h"
#include "model/owners/LuPageOwner.h"
#include "model/items/LuSelectableObject.h"
#include "model/owners/LuVariable.h"

#include <memory>
#include <set>

// What both kinds of symbol share: variables, the title, copies of the pages, and the root's
// values handed to the pages.
class CLuLibrarySymbol
    : public lulib::inherit<CLuPageOwner, ILuVariableOwner, ILuCreateCopy, ILuSelectableObject, ILuDocRootChildren> {
public:
    // Files up to this version hold no variables of symbols.
    static constexpr int kLastVersionWithoutVariables = 0x64A7F;

    CLuLibrarySymbol();

    // The page owner's body, then the variables (newer files).
    void Serialize(CLuArchive& ar) override;
    // ip_Title, whatever the index.
    wxString GetTitle(int index) const override;
    // The store and copies of the pages; the variables stay behind.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;
    LuVariableVector* GetVariableVector() const override { return m_variables.get(); }
    void NotifyDocRoot(const std::shared_ptr<CLuDocRoot>& root) override;

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

private:
    std::shared_ptr<LuVariableVector> m_variables;
};

class CLuMovieClip : public CLuLibrarySymbol {
public:
    static constexpr int TypeId = 57238;

    static std::shared_ptr<CLuMovieClip> New();
    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;

    // "Movie Clip".
    wxString NameForSelected() const override;
    // The clip has itself.
    bool HasMovieClip(const std::shared_ptr<CLuMovieClip>& target, ILuMovieClipHolder::Visited& visited) const override;
};

class CLuDrawingPad : public CLuLibrarySymbol {
public:
    static constexpr int TypeId = 14682;

    static std::shared_ptr<CLuDrawingPad> New();
    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    // The page owner's ids plus the frames per exposure and the exposures shown.
    const std::set<int>& Tags() const override;
    // A drawing pad hides the exposure ids; a flip animation shows all.
    void GetUITags(std::set<int>* ids) const override;

    // "Drawing Pad" or "Flip Animation".
    wxString NameForSelected() const override;
    // The pad has itself.
    bool HasDrawingPad(const std::shared_ptr<CLuDrawingPad>& target,
                       ILuDrawingPadHolder::Visited& visited) const override;

    // Set for a drawing pad, clear for a flip animation. In memory only: a pad that is read
    // or copied is a flip animation.
    bool IsDrawingPad() const { return m_drawingPad; }
    void SetDrawingPad(bool drawingPad) { m_drawingPad = drawingPad; }

private:
    bool m_drawingPad = false;
};

// A named folder of the library, stored and copied as a plain store.
class CLuFolder : public lulib::inherit<CLuObj, ILuCreateCopy, ILuSelectableObject, ILuFolderOwner> {
public:
    static constexpr int TypeId = 34516;

    static std::shared_ptr<CLuFolder> New();
    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    // ip_Title only.
    const std::set<int>& Tags() const override;
    // "Folder".
    wxString NameForSelected() const override;
    // ip_Title.
    wxString GetTitle(int index) const override;

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};
