#pragma once
// "Change Property": one property, given by its id and a value as typed, set on a set of
// objects; undo gives every object back exactly what it held (also a value it never stored).
// The property panel submits one per edited row after a dry run (SomethingToDo); the
// timeline submits its show and lock toggles without one.
//
// The length of a straight line (ip_StrLineLength) scales the line's size with it. The typed
// length is first brought into the length's range, so the size scales by the length actually
// stored; a length of 0 or less changes nothing.

#include "commands/CommandBase.h"
#include "model/store/PropId.h"
#include "resources/CommandIds.h"

#include <memory>
#include <tuple>
#include <vector>
#include <wx/string.h>

namespace NLuCommand {

class CChangeProperties : public CCommandBase {
public:
    static constexpr long kCmdId = cid_nomenu_change_properties;

    // objToSelect: what the view selects when the set does not hold exactly one target.
    // selectAtFirstDo false: the first do leaves the selection alone. Reads no object yet.
    CChangeProperties(CQuilloDocument* document, std::shared_ptr<ILuObj> objToSelect, std::shared_ptr<LuObjSet> targets,
                      int propertyId, const wxString& value, bool selectAtFirstDo);

    // The dry run: true when some target's value differs from the new one. Changes nothing.
    // False for an id without a tag and for a binary property.
    bool SomethingToDo() const;

    // Records every target's value and sets the new one where it differs; true even when no
    // target changed. False, changing nothing, for an id without a tag or a binary property.
    bool DoCore() override;
    // Sets every target's recorded value back.
    bool UndoCore() override;

    // After the first do of a command built with selectAtFirstDo false: nothing. Otherwise
    // the only target, or objToSelect when there are several.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override;
    // The panel rows depend on ip_AutomaticLifeTime, so it is rebuilt when that changes.
    bool ShouldPropertyPaneRebuild(bool done) const override;
    bool IsValueOnPageOwnerListChanged(bool) const override { return true; }
    bool IsValueOnPageListChanged(bool) const override { return true; }
    bool IsValueOnTLItemListChanged(bool) const override { return true; }
    // Only for a property of a letter's look: its character, font, style, height, colour or
    // opacity.
    bool MayShowMoreLetters() const override;

    // Whether a target's value counts as the new one: equality, and for doubles a relative
    // difference below 1e-5 of the larger magnitude (0 and 0 are the same, 0 and 1e-300 not).
    static bool IsAlmostSame(double a, double b);
    static bool IsAlmostSame(int a, int b) { return a == b; }
    static bool IsAlmostSame(bool a, bool b) { return a == b; }
    static bool IsAlmostSame(const wxString& a, const wxString& b) { return a == b; }

    // A value as one object held it: whether it was stored, and what reads gave.
    template <class T>
    struct TSaved {
        T value{};
        bool stored = false;
    };

private:
    template <class T>
    bool Apply(const NPropId::TTag<T>& tag);
    template <class T>
    bool Revert(const NPropId::TTag<T>& tag);
    template <class T>
    std::vector<TSaved<T>>& Saved()
    {
        return std::get<std::vector<TSaved<T>>>(m_saved);
    }
    bool IsLineLength() const;

    std::shared_ptr<LuObjSet> m_targets;
    int m_propertyId;
    std::shared_ptr<ILuObj> m_objToSelect;
    wxString m_value;
    // Only the vector of the property's type is used; for a line length also the sizes.
    std::tuple<std::vector<TSaved<wxString>>, std::vector<TSaved<double>>, std::vector<TSaved<int>>,
               std::vector<TSaved<bool>>>
        m_saved;
    std::vector<std::pair<TSaved<double>, TSaved<double>>> m_savedSizes;
    bool m_selectionDone;
};

}  // namespace NLuCommand
