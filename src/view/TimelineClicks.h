#pragma once
// The click rules of the timeline's selection, which the timeline and the editing canvas both
// apply: a plain click selects one object (or, on empty space, none), Command toggles, Shift
// selects the range of items between the selected ones and the clicked one; a right click
// keeps a selection it lands in. Each operation runs inside one CSelectionUpdater, so a click
// sends at most one update hint. Objects are resolved through the path functions of
// SelectionPaths.h: an object that no path of the selected page names selects nothing.

#include "view/SelectionPaths.h"

#include <memory>
#include <vector>

class CMainView;
class ILuObj;
class wxMouseEvent;

namespace NTimelineClicks {

enum EAction { sa_Single = 0, sa_Toggle = 1, sa_Range = 2 };
// Toggle when the Command key (Ctrl here) is down, else range with Shift, else single.
int SelectAction(const wxMouseEvent& event);

// The selected timeline objects of the selected page, in the view's map order; the items only.
std::vector<std::shared_ptr<ILuObj>> SelectedObjects(const CMainView& view);
std::vector<std::shared_ptr<ILuObj>> SelectedItems(const CMainView& view);

// The left-click rule; the timeline becomes the last-clicked pane.
void OnLeftDown(CMainView* view, int action, const std::shared_ptr<ILuObj>& object);
// One object, or with none the page alone, selected; the timeline becomes the last-clicked
// pane first, and with notify the change sends its hint.
void SingleSelectItem(CMainView* view, const std::shared_ptr<ILuObj>& object, bool notify);
// The right-click rule: an object not selected yet becomes the selection.
void OnRightDown(CMainView* view, const std::shared_ptr<ILuObj>& object);
// Shift: every item from the first to the last of the selected items and the clicked one.
void ContinuousSelect(CMainView& view, const NSelection::PathList& parent, const std::shared_ptr<ILuObj>& object);

}  // namespace NTimelineClicks
