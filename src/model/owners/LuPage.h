#pragma once
// One page of the document or of a library symbol: its items in order, the page scripts, a
// thumbnail, a frame count (fixed, or following its items), a page id, a background item and
// a pre-scene item.
//
// The page id (ip_ObjectId) is -1 until the document root gives the page one. The background
// is an item the page refers to, not one it owns: copies of a page refer to the same one. The
// thumbnail and the pre-scene item live in memory only, and so does the page kind.

#include "model/owners/LuDocRootChildren.h"
#include "model/owners/LuItemOwner.h"
#include "model/store/LuObj.h"
#include "model/units/LuScriptUnit.h"
#include "model/items/LuSelectableObject.h"
#include "model/units/LuTimeline.h"

#include <memory>
#include <set>
#include <wx/image.h>

// Objects that show an icon for themselves (pages, and symbols through their first page).
class ILuIconOwner {
public:
    virtual ~ILuIconOwner() = default;
    // The icon, or null when there is none.
    virtual const wxImage* GetIcon() const = 0;
};

class CLuPage : public lulib::inherit<CLuObj, CLuItemOwner, ILuFrameCountKeeper, ILuScriptUnitOwner, ILuCreateCopy,
                                      ILuIconOwner, ILuSelectableObject, ILuDocRootChildren> {
public:
    static constexpr int TypeId = 60911;
    // Files up to this version hold no background reference.
    static constexpr int kLastVersionWithoutBackground = 0x6527F;
    // What made the page: an ordinary page, or the first page of a new drawing pad or flip
    // animation (the commands that make those symbols set it).
    enum EKind { pk_Ordinary = 0, pk_DrawingPad = 3, pk_FlipAnimation = 4 };

    CLuPage();
    static std::shared_ptr<CLuPage> New();

    // The panel's ids: a symbol's first page hides its length; an ordinary page hides the
    // fixed length while the length follows the items, and the pre-scene switch otherwise.
    void GetUITags(std::set<int>* ids) const override;
    // A new page is 100 frames long.
    void Init() override;
    void Bury() override;
    void Revive() override;
    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    // The store, the items, the page scripts, then the background (newer files). Reading
    // drops the thumbnail.
    void Serialize(CLuArchive& ar) override;
    const std::set<int>& Tags() const override;

    // "Exposure" for the first page of a new symbol, else "Page".
    wxString NameForSelected() const override;
    // "n : title" with n the place from 1; an untitled page reads "Untitled".
    wxString GetTitle(int index) const override;
    // The store, copies of the items and page scripts; the copy shares the thumbnail and the
    // background. The pre-scene item and the kind stay behind.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;
    LuScriptUnitVector* GetScriptUnitVector() const override { return m_scriptUnits.get(); }

    const wxImage* GetIcon() const override;
    virtual void SetIcon(const wxImage& image);
    virtual void InvalidateIcon();

    // ip_AutomaticLifeTime.
    virtual bool IsPageLengthAutomatic() const;
    // A fixed page: ip_LifeTime. An automatic one: the last end frame of its items that do
    // not live to the end of the page and are no sounds, at least 1 and at most 16000.
    int GetFrameCount() const override;
    // Stores ip_LifeTime, automatic or not.
    void SetFrameCount(int count) override;

    virtual void SetBackground(const std::shared_ptr<CLuGeometryItem>& item) { m_background = item; }
    std::shared_ptr<CLuGeometryItem> GetBackground() const override { return m_background; }
    virtual void SetPrescene(const std::shared_ptr<CLuGeometryItem>& item) { m_prescene = item; }
    std::shared_ptr<CLuGeometryItem> GetPrescene() const override { return m_prescene; }

    // The items take the root's values.
    void NotifyDocRoot(const std::shared_ptr<CLuDocRoot>& root) override;

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

    int GetPageKind() const { return m_kind; }
    void SetPageKind(int kind) { m_kind = kind; }

    // Removes the continuations of sounds and clears the added mark of the sounds kept.
    void ClearVirtualSound();

private:
    std::shared_ptr<LuScriptUnitVector> m_scriptUnits;
    wxImage m_icon;
    std::shared_ptr<CLuGeometryItem> m_background;
    std::shared_ptr<CLuGeometryItem> m_prescene;
    int m_kind = pk_Ordinary;
};
