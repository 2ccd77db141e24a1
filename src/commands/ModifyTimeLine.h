#pragma once
// "Set Timeline" (cid_nomenu_change_timeline): a time drag on the timeline. The objects' start
// frames and ends move by two offsets; when an item's length changes, its trailing fade-outs and
// exit effects follow its end, and when its start moves too its motions move with the end, so that
// they stay where they are on the page. Every span written is recorded whole, before and after, so
// undo puts back exactly what was there.

#include "commands/CommandBase.h"
#include "commands/StoredValues.h"
#include "model/units/LuTimeline.h"
#include "resources/CommandIds.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace NLuCommand {

class CModifyTimeLine2 : public CCommandBase {
public:
    static constexpr long kCmdId = cid_nomenu_change_timeline;

    struct SUnit {
        struct SState {
            int32_t start = 0;
            int32_t frameCount = 0;

            // start = GetStart() + a; frame count = GetEnd() + b - start, or 0 when negative.
            static SState ReadFromObj(const ILuLifeTimeKeeper& object, int a, int b);
            void WriteToObj(ILuLifeTimeKeeper& object) const;
        };

        std::shared_ptr<ILuLifeTimeKeeper> object;
        // Written back by undo.
        SState before;
        // Written by do.
        SState after;
        // Which of the two the object did not store: undo forgets them again.
        CStoredValues stored;

        static SUnit New(const std::shared_ptr<ILuLifeTimeKeeper>& object, int a, int b)
        {
            return ReadFromObj(object, a, b);
        }
        static SUnit ReadFromObj(const std::shared_ptr<ILuLifeTimeKeeper>& object, int a, int b);
    };

    // objects: the dragged unit alone, or the items selected on the timeline; each gets the
    // same offsets. The owner is not kept.
    CModifyTimeLine2(CQuilloDocument* document, const std::shared_ptr<ILuItemOwner>& owner,
                     const std::shared_ptr<LuObjVector>& objects, int dStart, int dEnd);

    bool HasSomeEffect() const override { return !m_units.empty(); }
    bool DoCore() override { return DoOrUndoCore(true); }
    bool UndoCore() override { return DoOrUndoCore(false); }
    // The object of the first entry, both ways.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override;
    bool IsPageListCountChanged(bool) const override { return true; }
    bool ChangeLastClickPane(bool) const override { return true; }
    // Times only: no letter changes.
    bool MayShowMoreLetters() const override { return false; }

    const std::vector<SUnit>& GetUnits() const { return m_units; }

private:
    bool DoOrUndoCore(bool done);
    // The units that follow an item whose length changes by delta (dEnd - dStart).
    void AddFollowers(const std::shared_ptr<ILuObj>& object, int dStart, int delta);

    std::vector<SUnit> m_units;
};

}  // namespace NLuCommand
