#pragma once
// Aligning, centring and spacing selected objects, and giving them back their original size.
// Both commands work on the geometry of what the caller passes (items or move units); an item's
// move units are objects of their own and stay where they are when the item moves. New and old
// values are computed once, at construction; do and undo only set one or the other.
//
// The arithmetic lives in position changers (one per aligner id, NewPosChanger) and the size
// changer (NewSizeChanger): each is fed every object (AddOldPos), told the feeding has ended
// (EndOldPos), then asked for each object's new value (NewPos).

#include "commands/CommandBase.h"
#include "commands/StoredValues.h"
#include "model/items/LuGeometry.h"
#include "model/owners/LuPageOwner.h"
#include "resources/CommandIds.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace NLuCommand {

class CPosChangerBase : public luwx::geom::CPSRTypeKeeper {
public:
    virtual ~CPosChangerBase() = default;
    virtual void AddOldPos(const std::shared_ptr<ILuGeometry>& geometry) = 0;
    virtual void EndOldPos() {}
    virtual CPointF NewPos(const std::shared_ptr<ILuGeometry>& geometry) = 0;
    // No changer has a message to show.
    virtual std::optional<wxString> GetErrorMsg() const { return std::nullopt; }
};

// The changer of an aligner id, owned by the caller. An id that is no aligner centres
// horizontally on the page. pageOwner gives the page size to the page centring.
std::unique_ptr<CPosChangerBase> NewPosChanger(long id, const std::shared_ptr<CLuPageOwner>& pageOwner);

class CSizeChangerBase : public luwx::geom::CPSRTypeKeeper {
public:
    virtual ~CSizeChangerBase() = default;
    virtual void AddOldSize(const std::shared_ptr<ILuGeometry>& geometry) = 0;
    virtual void EndOldSize() {}
    virtual CSizeF NewSize(const std::shared_ptr<ILuGeometry>& geometry) = 0;
};

// The object's original size, whatever the id.
class CSizeChangerRestore : public CSizeChangerBase {
public:
    void AddOldSize(const std::shared_ptr<ILuGeometry>&) override {}
    CSizeF NewSize(const std::shared_ptr<ILuGeometry>& geometry) override { return geometry->GetOrgSize(); }
};

std::unique_ptr<CSizeChangerBase> NewSizeChanger(long id);

using LuGeometryOrder = std::owner_less<std::shared_ptr<ILuGeometry>>;

// Aligns, centres or spaces the objects (command id = the aligner id). An object given twice
// has one entry; objects without a geometry are skipped. Always stored.
class CChangeItemPosition : public CCommandBase {
public:
    CChangeItemPosition(CQuilloDocument* document, const std::shared_ptr<CLuPageOwner>& pageOwner,
                        std::shared_ptr<CLuPage> page, long id, const std::shared_ptr<LuObjVector>& objects);

    bool DoCore() override { return Apply(true); }
    bool UndoCore() override { return Apply(false); }
    bool IsValueOnTLItemListChanged(bool) const override { return true; }
    bool ChangeLastClickPane(bool) const override { return true; }
    // Geometry only: no letter changes.
    bool MayShowMoreLetters() const override { return false; }

    // Per object: the new position, the old one, and which of them the object did not store.
    struct SPosition {
        luwx::geom::CPointF newPos;
        luwx::geom::CPointF oldPos;
        CStoredValues stored;
    };
    using PosMap = std::map<std::shared_ptr<ILuGeometry>, SPosition, LuGeometryOrder>;
    const PosMap& GetPositions() const { return m_positions; }

private:
    bool Apply(bool done);

    std::shared_ptr<CLuPage> m_page;
    PosMap m_positions;
};

// "Restore to Original Size" (cid_item_resize_restore): sizes only; shear and rotation stay as they
// are.
class CChangeItemSize : public CCommandBase {
public:
    CChangeItemSize(CQuilloDocument* document, std::shared_ptr<CLuPage> page, long id,
                    const std::shared_ptr<LuObjVector>& objects);

    bool DoCore() override { return Apply(true); }
    bool UndoCore() override { return Apply(false); }
    bool IsValueOnTLItemListChanged(bool) const override { return true; }
    bool ChangeLastClickPane(bool) const override { return true; }
    // Geometry only: no letter changes.
    bool MayShowMoreLetters() const override { return false; }

    // Per object: the new size, the old one, and which of them the object did not store.
    struct SSize {
        luwx::geom::CSizeF newSize;
        luwx::geom::CSizeF oldSize;
        CStoredValues stored;
    };
    using SizeMap = std::map<std::shared_ptr<ILuGeometry>, SSize, LuGeometryOrder>;
    const SizeMap& GetSizes() const { return m_sizes; }

private:
    bool Apply(bool done);

    std::shared_ptr<CLuPage> m_page;
    SizeMap m_sizes;
};

}  // namespace NLuCommand
