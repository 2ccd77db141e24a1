// The property panel's construction, the build-versus-reload decision, the rows and the value
// loads; committing edits is in PropertyCanvasEditing.cpp.

#include "panes/PropertyCanvas.h"

#include "model/fills/LuColorBase.h"
#include "model/fills/LuColorOwner.h"
#include "model/fills/LuColorUnit.h"
#include "model/items/LuDynamicTextItem.h"
#include "model/items/LuGeometryItem.h"
#include "model/items/LuItem.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuSelectableObject.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "model/units/LuMoveUnit.h"
#include "model/units/LuObjOwned.h"
#include "panes/NativeMinSize.h"
#include "panes/PropertyLayout.h"
#include "resources/LocDependString.h"
#include "toolbox/ColourMath.h"
#include "toolbox/WheelScroll.h"
#include "toolbox/WindowUtils.h"
#include "toolbox/WxFormat.h"
#include "view/MainView.h"
#include "view/PropertyControls.h"
#include "widgets/vocabulary/MenuCreator.h"
#include "widgets/MyBitmapButton.h"

#include <algorithm>
#include <cmath>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/gbsizer.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace S = NLocDependString;

namespace {

// True for an empty set as well, since all_of has nothing to reject; AddUpperPart therefore tests
// for emptiness before it asks.
template <class T>
bool IsAllObjects(const CPropertyCanvas::ObjSet& objects)
{
    return std::all_of(objects.begin(), objects.end(),
                       [](const auto& object) { return std::dynamic_pointer_cast<T>(object) != nullptr; });
}

// Null for an empty set, for two or more objects and for one object of another type, so callers
// need a single null test.
template <class T>
std::shared_ptr<T> SingleObject(const CPropertyCanvas::ObjSet& objects)
{
    return objects.size() == 1 ? std::dynamic_pointer_cast<T>(*objects.begin()) : nullptr;
}

// The common special move of the objects: all move units with one id.
std::optional<int> GetSpecialMoveId(const CPropertyCanvas::ObjSet& objects)
{
    // Stays empty for an empty set. Rebuild compares the result with the id of the last build, so
    // a changed id, or a change between a common id and none, builds the rows again.
    std::optional<int> common;
    for (const auto& object : objects) {
        const auto move = std::dynamic_pointer_cast<CLuMoveUnit>(object);
        if (!move)
            return std::nullopt;
        const int id = move->GetSpecialMoveId();
        if (common && *common != id)
            return std::nullopt;
        common = id;
    }
    return common;
}

// Two colours are all the picker description holds, so a gradient with any other number of colour
// units is described as opaque black to opaque white. The caller sets the type, and the angle of a
// linear gradient.
void ExtractPciColors(const CLuColorGrad& gradient, PICKER_COLOR_INFO& info)
{
    if (gradient.GetColorUnitCount() == 2) {
        std::tie(info.colour, info.alpha) =
            luwx::WxColourAndAlphaFromInt(gradient.GetColorUnitAt(0)->Get(NPropId::ip_ColorValue));
        std::tie(info.colour2, info.alpha2) =
            luwx::WxColourAndAlphaFromInt(gradient.GetColorUnitAt(1)->Get(NPropId::ip_ColorValue));
        return;
    }
    info.colour = *wxBLACK;
    info.colour2 = *wxWHITE;
    info.alpha = info.alpha2 = 255;
}

// The description of a fill; none for a kind the colour buttons cannot show.
std::optional<PICKER_COLOR_INFO> DescribeColour(const std::shared_ptr<CLuColorBase>& colour)
{
    PICKER_COLOR_INFO info;
    if (const auto solid = std::dynamic_pointer_cast<CLuColorSolid>(colour)) {
        info.type = PICKER_COLOR_INFO::SOLID_ALPHA;
        std::tie(info.colour, info.alpha) = luwx::WxColourAndAlphaFromInt(solid->Get(NPropId::ip_ColorValue));
        return info;
    }
    if (const auto linear = std::dynamic_pointer_cast<CLuColorGradL>(colour)) {
        info.type = PICKER_COLOR_INFO::LINEAR;
        // The model keeps degrees and the picker takes radians: 90 becomes about 1.571.
        info.radian = static_cast<float>(linear->Get(NPropId::ip_Rotation) * M_PI / 180.0);
        ExtractPciColors(*linear, info);
        return info;
    }
    if (const auto circular = std::dynamic_pointer_cast<CLuColorGradC>(colour)) {
        info.type = PICKER_COLOR_INFO::CIRCLE;
        ExtractPciColors(*circular, info);
        return info;
    }
    return std::nullopt;
}

// The picture of an animation unit's button in one look.
struct SUnitLook {
    wxColour text, fill, border;
};

// The measures follow from the height. At 20, e is 5 and half is 10: the dot fills the 10 x 10
// square at (5, 5), the name starts at x = 22, and the arrow has its corners at (105, 8) and (115,
// 8) with its tip at (110, 12).
wxBitmap DrawUnitLook(const SUnitLook& look, const wxColour& unitColour, const wxString& name, int height)
{
    const int e = height / 4;
    const int half = height / 2;
    wxBitmap bitmap(120, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(look.border, 1));
    dc.SetBrush(wxBrush(look.fill));
    dc.DrawRectangle(0, 0, 120, height);
    dc.SetPen(wxPen(unitColour));
    dc.SetBrush(wxBrush(unitColour));
    dc.DrawEllipse(half - e, half - e, 2 * e, 2 * e);
    dc.SetTextForeground(look.text);
    dc.DrawText(name, height + 2, 2);
    const wxPoint arrow[3] = {{-e, -e / 2}, {e, -e / 2}, {0, e / 2}};
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawPolygon(3, arrow, 120 - half, half);
    // The bitmap has to leave the context before it is handed out, as a bitmap still selected into
    // a memory context may not be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Draws the four looks of the button at one common height, so that the picture does not change
// size as the button goes from one state to another.
wxWindow* NewAnimationItemButton(const wxColour& colour, const wxString& name, int id, wxWindow* parent,
                                 wxWindow* frame)
{
    int textHeight = 0;
    {
        // A memory context needs a bitmap selected before it can measure; one pixel is enough, as
        // nothing is drawn on it.
        wxBitmap probe(1, 1);
        wxMemoryDC dc(probe);
        dc.SetFont(parent->GetFont());
        textHeight = dc.GetTextExtent(name).y;
    }
    // DrawUnitLook puts the name 2 pixels from the top, so the 4 extra pixels leave 2 above and 2
    // below it.
    const int height = textHeight + 4;
    auto* menu = new wxMenu;
    NMenuCreator::AnimationObjectDropMenu(menu);
    const wxColour grey(90, 90, 90);
    const wxBitmap normal = DrawUnitLook({grey, wxColour(255, 255, 255), grey}, colour, name, height);
    auto* button = new CDropMenuBitmapButton(menu, frame, parent, id, normal);
    button->SetBitmapDisable(DrawUnitLook({grey, wxColour(128, 128, 128), grey}, colour, name, height));
    button->SetBitmapOver(DrawUnitLook({*wxBLACK, wxColour(215, 215, 255), wxColour(0, 0, 90)}, colour, name, height));
    button->SetBitmapPush(DrawUnitLook({*wxBLACK, wxColour(180, 180, 255), wxColour(0, 0, 128)}, colour, name, height));
    button->SetBitmapNormal(normal);
    button->UpdateBitmap();
    return button;
}

// The colour of the dot on the unit's button; categories other than 2 and 3 share the orange.
wxColour UnitCategoryColour(int category)
{
    switch (category) {
    case 2:
        return wxColour(0, 153, 255);
    case 3:
        return wxColour(255, 102, 204);
    default:
        return wxColour(255, 153, 0);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

CPropertyCanvas::CPropertyCanvas(wxWindow* parent, wxWindowID id)
    : CScrolledCanvas(parent, id, wxSize(260, -1), wxVSCROLL | wxTAB_TRAVERSAL)
{
    auto* sizer = new wxGridBagSizer(7, 2);
    sizer->SetEmptyCellSize(wxSize(5, 5));
    SetSizer(sizer);
    SetScrollbars(1, 1, 0, 0);
    // Scrolls down only: its rows are fitted to its width (FitToWidth).
    SetScrollRate(0, 1);

    // Bound without an id, these four handlers receive the events of whichever field a rebuild
    // makes, as command events travel up from a child to its parent. New rows need no binding of
    // their own.
    Bind(wxEVT_CHECKBOX, &CPropertyCanvas::OnEventToAppendPending, this);
    Bind(wxEVT_COMBOBOX, &CPropertyCanvas::OnEventToAppendPending, this);
    Bind(wxEVT_TEXT_ENTER, &CPropertyCanvas::OnEventToAppendPending, this);
    Bind(wxEVT_COMMAND_PICKER_BUTTON_CLICKED_EVENT, &CPropertyCanvas::OnColorPicker, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent& e) { PassToView(e, id_AddAnimation); }, id_AddAnimation);
    Bind(wxEVT_UPDATE_UI, &CPropertyCanvas::OnUpdateItemDynamicEffect, this, id_AddAnimation);
    // The button's id and the command passed on differ here and for the dynamic text, while the
    // animation and script buttons pass their own id.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent& e) { PassToView(e, cmd_EditText); }, id_EditText);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent& e) { PassToView(e, cmd_EditDynamicText); }, id_EditDynamicText);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent& e) { PassToView(e, id_ItemScript); }, id_ItemScript);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent& e) { PassToView(e, id_PageScript); }, id_PageScript);
    // Variables and the unit changer are the view's operations, not commands of its menus.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (CMainView* view = GetView())
                view->EditVarSettings();
        },
        id_Variables);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (CMainView* view = GetView())
                view->ChangeSelectedAnimation();
        },
        id_ChangeAnimation);
    // The wheel scrolls the panel, over its fields too; a field takes it only once it has the
    // focus (RebuildCore hands the wheel of every new field on).
    luwx::PassWheelToPane(this);
    // The fit runs only when the row width has changed. FitToWidth changes the virtual size, which
    // can bring or remove the scroll bar and cause further size events; RowWidth does not depend
    // on the bar being shown, so those events stop here.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        Refresh();
        e.Skip();
        if (RowWidth() != m_fittedWidth)
            FitToWidth();
    });
}

// The children are destroyed here, while this class's members still exist. Left to the base class,
// they would go after the maps that use them as keys, and their last events would reach a
// half-destroyed panel.
CPropertyCanvas::~CPropertyCanvas()
{
    m_built = false;
    m_wrapTexts.clear();
    m_captions.clear();
    m_controlRows.clear();
    DestroyChildren();
}

// Hides the base class's method to give the grid type. Null when the sizer is missing or of
// another kind; FitToWidth tests for that, while the row builders rely on the grid set by the
// constructor or RebuildCore.
wxGridBagSizer* CPropertyCanvas::GetSizer() const
{
    return dynamic_cast<wxGridBagSizer*>(wxScrolledWindow::GetSizer());
}

// Hands out the first of the claimed rows: at row 3, a count of 2 returns 3 and leaves 5 as the
// next. A row claimed but left without a control stays in the grid as a gap of the empty cell
// size.
int CPropertyCanvas::GetAndIncRow(int count)
{
    const int row = m_row;
    m_row += count;
    return row;
}

// ---------------------------------------------------------------------------------------------
// Rebuild

void CPropertyCanvas::Rebuild(const ObjSet& objects)
{
    Rebuild(std::make_shared<ObjSet>(objects));
}

// Decides between two ways of showing a selection. If the new one would give the same rows as the
// last build, the controls stay and just their values are loaded; otherwise the rows are built
// anew and then loaded. What the rows depend on is kept in members (m_objectCount, m_tags, m_pen,
// m_padContext, m_animationNames, m_specialMoveId), so anything new that affects the rows must be
// stored and compared here too.
void CPropertyCanvas::Rebuild(const ObjSetPtr& given)
{
    // Must come first: what was typed belongs to the old objects, and m_objects and the controls
    // are still theirs at this point.
    SubmitChanges(false);

    // A null pointer becomes an empty set, so m_objects can be dereferenced after this.
    m_objects = given ? given : std::make_shared<ObjSet>();
    const ObjSet& objects = *m_objects;
    CMainView* view = GetView();
    bool force = false;
    // The owner follows the pane clicked last: the selected page owner for the pages, the selected
    // page for the timeline, the document root for the library. It stays null without a view or
    // for another pane.
    m_owner.reset();
    if (view) {
        switch (view->GetLastClickPane()) {
        case NImageBuilder::IViewStatus::pane_Pages:
            m_owner = view->GetSingleSelectedPageOwner();
            break;
        case NImageBuilder::IViewStatus::pane_Timeline:
            m_owner = view->GetSingleSelectedPage();
            break;
        case NImageBuilder::IViewStatus::pane_Library:
            if (const auto root = view->Data()) {
                m_owner = root;
                // With a loaded document, a click in the library makes each call build again, even
                // when the selection looks unchanged.
                force = root->IsLoaded();
            }
            break;
        default:
            break;
        }
    }
    // Lowered while controls are made and filled, and raised again at the end, so that the flag
    // tells a finished panel from one in the middle of a change.
    m_built = false;

    const int count = static_cast<int>(objects.size());
    const bool countChanged = force || count != m_objectCount;
    m_objectCount = count;

    // The rows are the tags common to the selected objects: {1, 2, 5} and {2, 5, 9} leave {2, 5}.
    // The first object's tags start the set, because intersecting with an empty set would leave
    // nothing. No objects give no tags.
    std::set<int> tags;
    bool first = true;
    for (const auto& object : objects) {
        std::set<int> own;
        object->GetUITags(&own);
        if (first) {
            tags = std::move(own);
            first = false;
            continue;
        }
        std::set<int> common;
        std::set_intersection(tags.begin(), tags.end(), own.begin(), own.end(), std::inserter(common, common.end()));
        tags = std::move(common);
    }
    const auto firstObject = objects.empty() ? nullptr : *objects.begin();
    // Judged by the first object of the set alone, whatever else is selected.
    const bool pen =
        std::dynamic_pointer_cast<CLuPenItem>(firstObject) || std::dynamic_pointer_cast<CLuPencilItem>(firstObject);

    // The read-only state of the start and life rows follows the page owner being edited, so
    // moving into or out of a drawing pad or flip animation builds again as well.
    const bool padContext = IsPadContext();
    if (!countChanged && tags == m_tags && pen == m_pen && padContext == m_padContext && !SfxListChanged(objects) &&
        GetSpecialMoveId(objects) == m_specialMoveId) {
        LoadToUpdate(objects);
    } else {
        // Has to be stored before RebuildCore, which makes its rows from m_tags.
        m_tags = std::move(tags);
        m_pen = pen;
        m_padContext = padContext;
        RebuildCore(objects);
        m_specialMoveId = GetSpecialMoveId(objects);
        LoadToUpdate(objects);
    }
    m_built = true;
}

// Lowers the flag and nothing else: controls and objects stay until the next Rebuild, which may
// still reuse the controls.
void CPropertyCanvas::Discard()
{
    m_built = false;
}

// Compares the type names shown on the buttons with the item's present units, position by
// position. Units "A", "B" turned into "B", "A" count as a change, since a button's id stands for
// a position. Without a single geometry item, names left from an earlier one mean that its buttons
// must go.
bool CPropertyCanvas::SfxListChanged(const ObjSet& objects) const
{
    const auto item = SingleObject<CLuGeometryItem>(objects);
    if (!item)
        return !m_animationNames.empty();
    // Null units count as an empty list, here and in AddAnimationUnitControls.
    const auto units = item->GetAnimationUnits(false);
    const size_t count = units ? units->size() : 0;
    if (count != m_animationNames.size())
        return true;
    for (size_t i = 0; i < count; ++i)
        if ((*units)[i]->GetAnimationUnitTypeName() != m_animationNames[i])
            return true;
    return false;
}

// Hides the old controls and leaves their destruction to the end of the event. A rebuild can be
// started from the event of one of these very controls, and destroying it then would pull the
// object from under its running handler.
void CPropertyCanvas::RetireChildren()
{
    for (wxWindow* child : GetChildren()) {
        // A second rebuild within the same event meets the hidden children again; listing them
        // twice would destroy them twice.
        if (IsRetired(child))
            continue;
        child->Hide();
        m_retired.emplace_back(child);
    }
    CallAfter([this] { DestroyRetired(); });
}

void CPropertyCanvas::DestroyRetired()
{
    // The list is taken over first, so that destroying a window cannot disturb the loop by
    // changing m_retired. After two rebuilds in one event the first call destroys everything and
    // the second finds an empty list.
    auto retired = std::move(m_retired);
    m_retired.clear();
    // An entry may be empty by now: a static box was listed as a child too, but went earlier
    // together with the old sizer.
    for (auto& window : retired)
        if (window)
            window->Destroy();
}

bool CPropertyCanvas::IsRetired(wxWindow* window) const
{
    return std::any_of(m_retired.begin(), m_retired.end(), [window](const auto& w) { return w.get() == window; });
}

// Retired controls stay among the children until they are destroyed, and they carry the same ids
// as their successors. A plain search by id could return a hidden one, so look-ups go through
// here.
wxWindow* CPropertyCanvas::FindLiveChild(int id) const
{
    for (wxWindow* child : GetChildren())
        if (child->GetId() == id && !IsRetired(child))
            return child;
    return nullptr;
}

// Rebuilds in a fixed order: forget what refers to the old controls, retire them, replace the
// sizer, add the rows from top to bottom, and fit last, when the captions and controls to be
// measured exist. The values are not loaded here; Rebuild does that next.
void CPropertyCanvas::RebuildCore(const ObjSet& objects)
{
    luwx::CFreezeAndThaw freeze(this);
    // These maps and lists hold pointers to the old controls or describe them, so they are emptied
    // before those controls go.
    m_controlTags.clear();
    m_loadedValues.clear();
    m_animationNames.clear();
    m_wrapTexts.clear();
    m_captions.clear();
    m_controlRows.clear();

    // The old sizer goes with its static boxes; the other windows wait for the end of the event.
    RetireChildren();
    auto* sizer = new wxGridBagSizer(7, 2);
    sizer->SetEmptyCellSize(wxSize(5, 5));
    // True deletes the old sizer, so no pointer to it or to its boxes may be kept; m_controlRows,
    // which holds such boxes, is empty already.
    SetSizer(sizer, true);
    m_row = 0;

    AddUpperPart(objects);
    const bool padContext = IsPadContext();
    // m_tags is a sorted set, so the rows come in ascending order of tag id. Excluded tags get no
    // row at all.
    for (int tag : m_tags)
        if (IsTagForUI(tag))
            AddChild(tag, IsReadOnlyTag(objects, tag, padContext));
    AddLowerPart(objects);
    // An empty last row keeps some room below the last control.
    AddStaticTextRow(wxID_ANY, wxEmptyString);

    FitToWidth();
    luwx::PassWheelToPane(this);
}

// A panel 260 pixels wide with a 15 pixel scroll bar gives 260 - 15 - 1 = 244. A panel narrower
// than the bar gives 0, not a negative width.
int CPropertyCanvas::RowWidth() const
{
    // The scroll bar's room is always kept, so that the rows do not change when it comes.
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    return std::max(0, GetSize().x - scrollBar - 1);
}

// The unbroken text is kept in m_wrapTexts because the label itself receives line breaks. Each
// later fit wraps from the kept text, so old breaks do not pile up when the panel changes its
// width.
void CPropertyCanvas::SetWrappedLabel(wxWindow* window, const wxString& text)
{
    if (!window)
        return;
    m_wrapTexts[window] = text;
    WrapLabel(window, text, WrapWidth(window, text));
}

// A caption gets the shared caption column, a check box the row less its indent and box, and
// anything else the whole row. Units are not meant for this method; FitToWidth wraps them itself.
int CPropertyCanvas::WrapWidth(wxWindow* window, const wxString& text) const
{
    if (m_captions.count(window))
        return m_captionWidth;
    if (auto* check = wxDynamicCast(window, wxCheckBox)) {
        // Its row's indent, and its box with the gap before the text.
        const wxString shown = check->GetLabel();
        // The full text is set for a moment so that best size and text extent speak of the same
        // single line; their difference is the box with its gap. With a best width of 120 and a
        // text of 100 the box takes 20, and the old label is put back.
        check->SetLabel(text);
        const int box = check->GetBestSize().x - check->GetTextExtent(text).x;
        check->SetLabel(shown);
        return RowWidth() - kCheckBoxIndent - box;
    }
    return RowWidth();
}

void CPropertyCanvas::WrapLabel(wxWindow* window, const wxString& text, int width)
{
    // The width can arrive as zero or less in a very narrow panel, hence the lower limit of 1.
    const wxString wrapped = NPropertyLayout::WrapText(
        text, std::max(1, width), [window](const wxString& piece) { return window->GetTextExtent(piece).x; });
    // Setting an unchanged label would only cause needless repainting. The best size is dropped in
    // either case, so that the layout measures afresh.
    if (window->GetLabel() != wrapped)
        window->SetLabel(wrapped);
    window->InvalidateBestSize();
}

// Works in three steps that depend on each other: place the units beside or below their controls,
// take the widest result as the control column, and wrap captions and other labels in what is
// left. It runs after each rebuild and whenever the row width changes.
void CPropertyCanvas::FitToWidth()
{
    wxGridBagSizer* sizer = GetSizer();
    // Noted before the sizer test, so that the size handler does not ask again for the same width.
    m_fittedWidth = RowWidth();
    if (!sizer)
        return;
    // A caption is given at least the room of its widest word (so that it breaks between words
    // only); a unit that does not fit beside its control in what is left goes below it.
    int captionLeast = kMinCaptionWidth;
    for (wxWindow* caption : m_captions)
        captionLeast =
            std::max(captionLeast, NPropertyLayout::WidestWord(m_wrapTexts[caption], [caption](const wxString& piece) {
                         return caption->GetTextExtent(piece).x;
                     }));
    // One very long word may claim no more than half the row: at 244 pixels the captions are
    // promised 122 at most.
    captionLeast = std::min(captionLeast, m_fittedWidth / 2);
    // The room for a control and its unit: a row of 244 less the gap of 2 and a caption of 80
    // leaves 162. A control of 70 with a unit of 120 exceeds that, so the unit goes below and is
    // wrapped at 162.
    const int room = m_fittedWidth - sizer->GetHGap() - captionLeast;
    for (const SControlRow& row : m_controlRows) {
        if (!row.unit)
            continue;
        const wxString& text = m_wrapTexts[row.unit];
        const int control = row.control->GetEffectiveMinSize().x;
        const int whole = row.unit->GetTextExtent(text).x;
        const bool beside = control + kUnitGap + whole <= room;
        auto* box = static_cast<wxBoxSizer*>(row.box);
        box->SetOrientation(beside ? wxHORIZONTAL : wxVERTICAL);
        // The flag centres an item across a horizontal box. In a vertical box the vertical
        // direction belongs to the sizer itself, so the flag is taken off.
        for (wxSizerItem* item : box->GetChildren())
            item->SetFlag(beside ? wxALIGN_CENTER_VERTICAL : 0);
        WrapLabel(row.unit, text, beside ? whole : std::max(control, room));
    }
    // The captions share what the widest control (with its unit) leaves.
    int controls = 0;
    for (const SControlRow& row : m_controlRows) {
        // The minimum of the previous fit is cleared before the new one is taken, so that a box
        // can become narrower again once its unit has moved below.
        row.box->SetMinSize(wxDefaultSize);
        row.box->SetMinSize(row.box->CalcMin());
        controls = std::max(controls, row.box->GetMinSize().x);
    }
    // With 244 pixels, a widest control of 130 and a gap of 2, the captions get 112. They never
    // get less than kMinCaptionWidth, even if the row then exceeds the panel.
    m_captionWidth = std::max(kMinCaptionWidth, m_fittedWidth - controls - sizer->GetHGap());
    for (const auto& [window, text] : m_wrapTexts)
        if (window && !IsUnit(window))
            WrapLabel(window, text, WrapWidth(window, text));
    SetVirtualSize(m_fittedWidth, GetVirtualSize().y);
    // The scrollable extent comes from the sizer's minimum size, so it is taken after the labels
    // have their final line breaks.
    FitInside();
    Layout();
}

// Expects a window: rows without a unit hold null there, so a null argument would match them.
// FitToWidth tests the pointer first.
bool CPropertyCanvas::IsUnit(wxWindow* window) const
{
    return std::any_of(m_controlRows.begin(), m_controlRows.end(),
                       [window](const SControlRow& row) { return row.unit == window; });
}

// Without a view the type is ed_None, so the answer is false.
bool CPropertyCanvas::IsPadContext()
{
    CMainView* view = GetView();
    const int docType = view ? view->GetEditDocType() : CMainView::ed_None;
    return docType == CMainView::ed_DrawingPad || docType == CMainView::ed_FlipAnimation;
}

// Hides the row only. An excluded tag still belongs to m_tags, so its coming or going makes
// Rebuild build again.
bool CPropertyCanvas::IsTagForUI(int tag)
{
    static const std::set<int> excluded = {
        NPropId::ip_Locked.Id(),        NPropId::ip_ObjectId.Id(),        NPropId::ip_FramePerSecOld.Id(),
        NPropId::ip_SwfFile.Id(),       NPropId::ip_UseNetwork.Id(),      NPropId::ip_MovFile.Id(),
        NPropId::ip_NewMC_Number.Id(),  NPropId::ip_NewObject_Id.Id(),    NPropId::ip_NewDP_Number.Id(),
        NPropId::ip_NewFB_Number.Id(),  NPropId::ip_FlashVersion.Id(),    NPropId::ip_RequestClickOnEnd.Id(),
        NPropId::ip_TextDir.Id(),       NPropId::ip_TextLineGap.Id(),     NPropId::ip_TextAlign.Id(),
        NPropId::ip_DynVarType.Id(),    NPropId::ip_DynVarName.Id(),      NPropId::ip_DynFontName.Id(),
        NPropId::ip_StarDent.Id(),      NPropId::ip_KeepAspectRatio.Id(), NPropId::ip_MaskDepth.Id(),
        NPropId::ip_VideoFrames.Id(),   NPropId::ip_VideoFrameRate.Id(),  NPropId::ip_SfxID.Id(),
        NPropId::ip_SpecialMoveId.Id(), NPropId::ip_FadeIn.Id(),          NPropId::ip_ItemNameForScript.Id(),
        NPropId::ip_DeformType.Id(),    NPropId::ip_DeformValue.Id(),     NPropId::ip_BinaryData.Id(),
    };
    return !excluded.count(tag);
}

// One object that refuses writing makes the row read-only for the whole selection, as an edit
// would go to all of them. In a drawing pad or flip animation the start and life rows are
// read-only whatever the objects allow.
bool CPropertyCanvas::IsReadOnlyTag(const ObjSet& objects, int tag, bool padContext) const
{
    const bool notWritable = std::any_of(objects.begin(), objects.end(), [tag](const auto& object) {
        return !(object->TagAccess(tag) & ILuObj::ta_Write);
    });
    if (notWritable)
        return true;
    return padContext && (tag == NPropId::ip_StartFrame.Id() || tag == NPropId::ip_LifeTime.Id());
}

// ---------------------------------------------------------------------------------------------
// Rows

void CPropertyCanvas::AddUpperPart(const ObjSet& objects)
{
    // Left empty here; UpdateSelectionInfo finds it by its id and fills it when the values are
    // loaded.
    AddStaticTextRow(id_Heading, wxEmptyString);
    if (objects.size() == 1) {
        const auto& object = *objects.begin();
        // The first matching type wins, so an object gets at most one of these four rows, and a
        // text item that also owns variables gets the text button.
        if (std::dynamic_pointer_cast<CLuTextItem>(object))
            AddExtraButton(S::rs_btn_edit, S::rs_btn_tip_edit, id_EditText);
        else if (std::dynamic_pointer_cast<CLuDynamicTextItem>(object))
            AddExtraButton(S::rs_btn_edit, S::rs_btn_tip_dynedit, id_EditDynamicText);
        else if (const auto unit = std::dynamic_pointer_cast<ILuAnimationUnitType>(object))
            AddStaticTextRow(wxID_ANY, lulib::wx_format(S::pvi_effect_name, unit->GetAnimationUnitTypeName()));
        else if (std::dynamic_pointer_cast<ILuVariableOwner>(object))
            AddExtraButton(S::rs_btn_vars, S::rs_btn_tip_vars, id_Variables);
    }
    // Script buttons appear for several objects too, provided they are all items or all pages.
    if (!objects.empty()) {
        if (IsAllObjects<CLuItem>(objects))
            AddExtraButton(S::rs_btn_item_edit_script, S::rs_btn_item_edit_script_tip, id_ItemScript);
        else if (IsAllObjects<CLuPage>(objects))
            AddExtraButton(S::rs_btn_page_edit_script, S::rs_btn_page_edit_script_tip, id_PageScript);
    }
    AddColourButtons(objects);
}

// Spans the three columns and registers its text, so that FitToWidth wraps it to the whole row.
void CPropertyCanvas::AddStaticTextRow(int id, const wxString& text)
{
    auto* label = new wxStaticText(this, id, text);
    GetSizer()->Add(label, wxGBPosition(GetAndIncRow(), 0), wxGBSpan(1, 3));
    m_wrapTexts[label] = text;
}

// The id decides what a click does, as the constructor has bound the handlers by id; a new id
// needs a binding there.
void CPropertyCanvas::AddExtraButton(const wxString& label, const wxString& tip, int id)
{
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    box->Add(5, 5);
    auto* button = new wxButton(this, id, label);
    button->SetToolTip(tip);
    box->Add(button);
    GetSizer()->Add(box, wxGBPosition(GetAndIncRow(), 0), wxGBSpan(1, 2));
}

// One colour gives a single button, two give fill and edge, and any other number gives none.
// UpdateColourButtons splits the cases in the same way and must be kept in step.
void CPropertyCanvas::AddColourButtons(const ObjSet& objects)
{
    if (objects.empty())
        return;
    const ColourList colours = GetOwnedColors(objects);
    if (colours.size() == 1) {
        AddColorButton(S::rs_btn_color, id_Colour, colours[0]);
    } else if (colours.size() == 2) {
        AddColorButton(S::rs_btn_color_in, id_Fill, colours[0]);
        AddColorButton(S::rs_btn_color_edge, id_Edge, colours[1]);
    }
}

// Not entered in m_controlTags, so the loading of values as strings passes it by;
// UpdateColorButton refreshes it through its id.
void CPropertyCanvas::AddColorButton(const wxString& label, int id, const PICKER_COLOR_INFO& info)
{
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    box->Add(5, 5);
    box->Add(new wxStaticText(this, wxID_ANY, label + " : "), 0, wxALIGN_CENTER_VERTICAL);
    auto* button = new CColorPickerButton(this, id, wxDefaultPosition, wxSize(60, 20), wxDefaultValidator, "button");
    button->SetColorInfo(info, true);
    box->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    GetSizer()->Add(box, wxGBPosition(GetAndIncRow(), 0), wxGBSpan(1, 2));
}

// The number of generators sets the form of the row: one control across all columns, a caption
// with a control, or a caption, a control and a unit. The tag is entered in m_controlTags, through
// which values are loaded and the control is traced back to its property.
void CPropertyCanvas::AddChild(int tag, bool readOnly)
{
    const int row = GetAndIncRow();
    CMainView* view = GetView();
    if (!view)
        return;
    CtrlGenerators generators;
    view->GetPropertyControl(tag, readOnly, generators);
    if (generators.empty() || generators.size() > 3)
        return;
    wxGridBagSizer* sizer = GetSizer();
    if (generators.size() == 1) {
        wxWindow* control = generators[0]->Generate(this);
        if (!control)
            return;
        if (const int width = generators[0]->GetMinWidth(); width != -1)
            control->SetMinSize(wxSize(width, control->GetBestSize().y));
        control->SetName(wxString::Format("%d", tag));
        auto* box = new wxBoxSizer(wxHORIZONTAL);
        box->Add(kCheckBoxIndent, 0);
        box->Add(control);
        sizer->Add(box, wxGBPosition(row, 0), wxGBSpan(1, 3));
        m_controlTags[control] = tag;
        if (wxDynamicCast(control, wxCheckBox))
            m_wrapTexts[control] = control->GetLabel();
        return;
    }
    // A caption that is not generated does not stop the row: the control still goes into the
    // second column.
    if (wxWindow* label = generators[0]->Generate(this)) {
        sizer->Add(label, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        m_captions.insert(label);
        m_wrapTexts[label] = label->GetLabel();
    }
    wxWindow* control = generators[1]->Generate(this);
    if (!control)
        return;
    m_controlTags[control] = tag;
    // 70 pixels unless the generator says otherwise; a GTK spin control is never made narrower
    // than its own width, which would cut off its arrows.
    const int width = generators[1]->GetMinWidth();
    // The range set after the spin control was made may have widened it.
    control->InvalidateBestSize();
    const wxSize best = control->GetBestSize();
    const wxSize native = NNativeMinSize::Of(control);
    // With no width given, a best size of 60 x 24 and a native one of 50 x 30, a text box becomes
    // 70 x 30. A spin control with a best width of 96 becomes 96 wide instead.
    int minWidth = width == -1 ? 70 : width;
    if (wxDynamicCast(control, wxSpinCtrl))
        minWidth = std::max({minWidth, best.x, native.x});
    // Never lower than the platform draws the control (its text boxes are taller than the
    // toolkit believes), from the start: it is drawn before the panel is laid out.
    const wxSize least(minWidth, std::max(best.y, native.y));
    control->SetMinSize(least);
    control->SetSize(least);
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    box->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    SControlRow fitted{box, control, nullptr};
    if (generators.size() == 3)
        if (wxWindow* unit = generators[2]->Generate(this)) {
            // The spacer is square, so it separates control and unit in either orientation
            // FitToWidth chooses.
            box->Add(kUnitGap, kUnitGap);
            box->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
            fitted.unit = unit;
            m_wrapTexts[unit] = unit->GetLabel();
        }
    m_controlRows.push_back(fitted);
    box->SetMinSize(box->CalcMin());
    sizer->Add(box, wxGBPosition(row, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxFIXED_MINSIZE);
}

void CPropertyCanvas::AddLowerPart(const ObjSet& objects)
{
    AddAnimationUnitControls(objects);
    AddAnimationChangerColtrol(objects);
}

// The box appears for a single geometry item even when it has no animations, since it also holds
// the button that adds one.
void CPropertyCanvas::AddAnimationUnitControls(const ObjSet& objects)
{
    const auto item = SingleObject<CLuGeometryItem>(objects);
    if (!item)
        return;
    const auto units = item->GetAnimationUnits(false);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, S::rs_di_animations);
    m_animationNames.clear();
    m_animationNames.reserve(units ? units->size() : 0);
    CMainView* view = GetView();
    IMainFrameLink* link = view ? view->GetMainFrame() : nullptr;
    // Without a view or its frame link, the top-level window above the panel serves as the frame.
    wxWindow* frame = link ? link->GetDocumentWindow() : wxGetTopLevelParent(this);
    if (units)
        for (size_t i = 0; i < units->size(); ++i) {
            const auto& unit = (*units)[i];
            const wxString name = unit->GetAnimationUnitTypeName();
            // The id encodes the unit's position: the third unit has id_FirstUnit + 2. The button
            // is a child of the panel, not of the static box, so RetireChildren and FindLiveChild,
            // which look at direct children, find it.
            wxWindow* button = NewAnimationItemButton(UnitCategoryColour(unit->GetAnimationUnitTypeCategory()), name,
                                                      id_FirstUnit + static_cast<int>(i), this, frame);
            // Kept for SfxListChanged, which compares these names with the item's units on the
            // next Rebuild.
            m_animationNames.push_back(name);
            auto* line = new wxBoxSizer(wxHORIZONTAL);
            line->Add(button);
            box->Add(line, 0, wxALIGN_RIGHT);
            box->Add(3, 3);
        }
    box->Add(new wxButton(this, id_AddAnimation, S::rs_di_add_animation), 0, wxALIGN_RIGHT);
    GetSizer()->Add(box, wxGBPosition(GetAndIncRow(), 0), wxGBSpan(1, 2), wxALIGN_RIGHT);
}

void CPropertyCanvas::AddAnimationChangerColtrol(const ObjSet& objects)
{
    if (SingleObject<ILuAnimationUnitType>(objects))
        AddExtraButton(S::pvi_ip_ChangeAnimation, S::tt_change_animation, id_ChangeAnimation);
}

// ---------------------------------------------------------------------------------------------
// Colours and headings

CPropertyCanvas::ColourList CPropertyCanvas::GetOwnedColors(const ObjSet& objects)
{
    std::vector<std::shared_ptr<CLuColorOwner>> owners;
    // -1 means that no object has been seen yet. For an empty set it remains, the loop below does
    // not run and the list is empty.
    int count = -1;
    for (const auto& object : objects) {
        auto owner = std::dynamic_pointer_cast<CLuColorOwner>(object);
        const auto item = std::dynamic_pointer_cast<CLuItem>(object);
        if (!owner || !item || item->IsMask())
            return {};
        if (count != -1 && owner->GetColorCount() != count)
            return {};
        count = owner->GetColorCount();
        owners.push_back(std::move(owner));
    }
    ColourList colours;
    for (int i = 0; i < count; ++i) {
        std::optional<PICKER_COLOR_INFO> first;
        for (const auto& owner : owners) {
            const auto described = DescribeColour(owner->GetColorAt(i));
            if (!described)
                return colours;
            if (!first) {
                first = described;
                continue;
            }
            if (*described != *first) {
                // Differing colours are shown as a default solid description instead of one
                // object's colour. Red, red and blue end the comparison at the third object.
                first = PICKER_COLOR_INFO();
                first->type = PICKER_COLOR_INFO::SOLID_ALPHA;
                break;
            }
        }
        if (first)
            colours.push_back(*first);
    }
    return colours;
}

// Objects that are not selectable are passed over. Two different names, or no name at all, give
// the general word for an object.
wxString CPropertyCanvas::GetObjTypeText(const ObjSet& objects)
{
    std::optional<wxString> common;
    for (const auto& object : objects) {
        const auto selectable = std::dynamic_pointer_cast<ILuSelectableObject>(object);
        if (!selectable)
            continue;
        const wxString name = selectable->NameForSelected();
        if (common && *common != name)
            return S::rs_objtype_obj;
        common = name;
    }
    return common ? *common : wxString(S::rs_objtype_obj);
}

void CPropertyCanvas::UpdateSelectionInfo(const ObjSet& objects)
{
    auto* heading = dynamic_cast<wxStaticText*>(FindLiveChild(id_Heading));
    if (!heading)
        return;
    const wxString text = objects.empty()
                              ? wxString(S::rs_property_heading_nosel)
                              : lulib::wx_format(S::rs_property_heading, m_objectCount, GetObjTypeText(objects));
    // Compared with the unbroken text, because the label on screen may contain added line breaks
    // and would seem to differ.
    if (m_wrapTexts[heading] == text)
        return;
    SetWrappedLabel(heading, text);
    // The new heading may take more or fewer lines, so the rows below it have to move.
    Layout();
}

void CPropertyCanvas::UpdateColourButtons(const ObjSet& objects)
{
    const ColourList colours = GetOwnedColors(objects);
    if (colours.size() == 1) {
        UpdateColorButton(id_Colour, colours[0]);
    } else if (colours.size() == 2) {
        UpdateColorButton(id_Fill, colours[0]);
        UpdateColorButton(id_Edge, colours[1]);
    }
}

// Does nothing when there is no live button with that id.
void CPropertyCanvas::UpdateColorButton(int id, const PICKER_COLOR_INFO& info)
{
    if (auto* button = dynamic_cast<CColorPickerButton*>(FindLiveChild(id)))
        button->SetColorInfo(info, true);
}

// ---------------------------------------------------------------------------------------------
// Values

void CPropertyCanvas::LoadToUpdate(const ObjSet& objects)
{
    UpdateSelectionInfo(objects);
    UpdateColourButtons(objects);
    for (const auto& [control, tag] : m_controlTags) {
        const NPropId::CTagBase* tagObject = NPropId::TagFromId(tag);
        if (!tagObject)
            continue;
        // Three states: no value without objects, which leaves the control as it is; the shared
        // string; or an empty string when the objects differ. Values "5", "5" and "7" show an
        // empty field.
        std::optional<wxString> common;
        for (const auto& object : objects) {
            const wxString value = object->GetAsString(*tagObject);
            if (!common) {
                common = value;
            } else if (*common != value) {
                common = wxString();
                break;
            }
        }
        if (!common)
            continue;
        UpdateControlByStringEx(control, *common);
        // Keeps the text read back from the control, not the model's string, so that a later
        // comparison starts from what the field really shows.
        m_loadedValues[control] = PanelValueText(control);
    }
}

// None for captions, units and buttons, which stand for no property.
std::optional<int> CPropertyCanvas::TagOfControl(wxWindow* window) const
{
    const auto found = m_controlTags.find(window);
    return found != m_controlTags.end() ? std::optional<int>(found->second) : std::nullopt;
}

// The reverse look-up, by a walk through the map; null when the tag has no row at present.
wxWindow* CPropertyCanvas::ControlOfTag(int tag) const
{
    for (const auto& [control, controlTag] : m_controlTags)
        if (controlTag == tag)
            return control;
    return nullptr;
}

// None both for a control that was never loaded and for one whose stored value is itself none.
std::optional<wxString> CPropertyCanvas::LoadedValue(wxWindow* window) const
{
    const auto found = m_loadedValues.find(window);
    return found != m_loadedValues.end() ? found->second : std::nullopt;
}

// The result tells whether the owner is a CLuDrawingPad at all, and the parameter which of its two
// kinds it is. The parameter is left untouched when the result is false.
bool CPropertyCanvas::IsDrawingPad(bool& drawingPad) const
{
    const auto pad = std::dynamic_pointer_cast<CLuDrawingPad>(m_owner);
    if (!pad)
        return false;
    drawingPad = pad->IsDrawingPad();
    return true;
}

// 0 when the owner is no CLuDrawingPad. This goes by m_owner, the owner chosen in the last
// Rebuild, whereas IsPadContext asks the view which document is being edited.
int CPropertyCanvas::DrawingPadKind() const
{
    bool drawingPad = false;
    if (!IsDrawingPad(drawingPad))
        return 0;
    return drawingPad ? CMainView::ed_DrawingPad : CMainView::ed_FlipAnimation;
}
