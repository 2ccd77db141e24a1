/*
 * Draws the title strips above the window's panes: a rendered title, gaps and stretching pieces
 * painted from a background picture, and the strip's buttons, all in one horizontal row. Titles
 * are pictures made by blending white-on-black text over the scaled background. The full title
 * stays in m_title while m_shownTitle holds what is drawn; a size event or a new title refits the
 * text to the room the other items leave, then lays the row out. The editing window's strip adds a
 * second row, into which its flip controls move when the first is too narrow. Constructors add
 * items from left to right, so their order is the order on screen.
 */
#include "app/PaneTitlePanel.h"

#include "app/ToolPanelCreator.h"
#include "panes/PanePainters.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "resources/embedded/PngFileResource.h"
#include "widgets/LuSpinCtrl.h"
#include "widgets/vocabulary/MenuCreator.h"

#include <algorithm>
#include <cmath>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/statbmp.h>

namespace S = NLocDependString;
namespace P = NPngFileResource;

namespace {

// Measuring and drawing both take their font from here. If they differed, a title judged to fit
// could come out wider than its room.
wxFont TitleFont()
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(NStringImageCreator::DEFAULT_FONT_POINT_SIZE);
    return font;
}

// Measures texts in the title font, as the title picture will be as wide as its text.
class CTitleMeasure {
public:
    // A memory DC needs a bitmap selected before it can measure text, so one pixel is enough here.
    // m_scratch is declared before m_dc because the DC selects it on construction and must be
    // destroyed first.
    CTitleMeasure() : m_scratch(1, 1), m_dc(m_scratch) { m_dc.SetFont(TitleFont()); }
    int operator()(const wxString& text) { return m_dc.GetTextExtent(text).x; }

private:
    wxBitmap m_scratch;
    wxMemoryDC m_dc;
};

}  // namespace

// Text pictures.

namespace NStringImageCreator {

// Returns the text as white on black, exactly as large as its extent, so that each pixel's
// brightness can serve as its opacity. Text without extent, such as an empty string, gives an
// invalid image that callers have to check for.
wxImage TextMask(const wxFont& font, const wxString& text)
{
    wxCoord w = 0, h = 0;
    {
        wxBitmap scratch(1, 1);
        wxMemoryDC measure(scratch);
        measure.SetFont(font);
        measure.GetTextExtent(text, &w, &h);
    }
    if (w <= 0 || h <= 0)
        return wxImage();
    wxBitmap mask(w, h, 24);
    {
        // The DC lives in its own block so that the bitmap is deselected, with the drawing
        // finished, before it is converted to an image.
        wxMemoryDC dc(mask);
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.SetPen(*wxBLACK_PEN);
        // One pixel larger on every side, so the whole bitmap including its border is black. A new
        // bitmap's contents are undefined, and leftovers would show up as stray opacity.
        dc.DrawRectangle(-1, -1, w + 2, h + 2);
        dc.SetFont(font);
        dc.SetTextForeground(*wxWHITE);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.DrawText(text, 0, 0);
    }
    return mask.ConvertToImage();
}

// A flat area of the text colour whose alpha is the mask's brightness: 255 where a glyph is solid,
// 0 outside it, values between on smoothed edges. The mask is read through its red channel alone.
wxImage TextLayer(const wxImage& mask, const wxColour& colour)
{
    wxImage layer(mask.GetWidth(), mask.GetHeight());
    layer.SetRGB(wxRect(layer.GetSize()), colour.Red(), colour.Green(), colour.Blue());
    layer.InitAlpha();
    for (int y = 0; y < mask.GetHeight(); ++y) {
        for (int x = 0; x < mask.GetWidth(); ++x)
            layer.SetAlpha(x, y, mask.GetRed(x, y));
    }
    return layer;
}

// The result is as wide as the text and as high as asked, with the background stretched to that
// size. An invalid image comes back when the text has no extent, the background is invalid or the
// height is not positive.
wxImage Create(const wxFont& font, const wxString& text, const wxColour& colour, const wxImage& background, int height)
{
    const wxImage mask = TextMask(font, text);
    if (!mask.IsOk() || !background.IsOk() || height <= 0)
        return wxImage();
    const int w = mask.GetWidth(), h = mask.GetHeight();
    wxImage image = background.Scale(w, height, wxIMAGE_QUALITY_NORMAL);
    // The picture is made opaque because the blending below writes only colours; alpha left over
    // from the background would let the text fade with it.
    if (image.HasAlpha())
        image.ClearAlpha();
    const wxImage layer = TextLayer(mask, colour);
    // The text drawn over the background by its opacity; negative offsets cut it off.
    const int top = int((height - h) * 0.5);
    // The cast truncates towards zero. With a height of 20 and text 17 high, top is 1. With a
    // height of 14 and the same text, top is -1, so text row 0 and rows 15 and 16 fall outside and
    // are skipped.
    for (int y = 0; y < h; ++y) {
        const int ty = y + top;
        if (ty < 0 || ty >= height)
            continue;
        for (int x = 0; x < w; ++x) {
            const int a = layer.GetAlpha(x, y);
            // Adding 127 rounds to the nearest value instead of down. Opacity 0 gives back the
            // background exactly and 255 the text colour; white over black at opacity 128 gives
            // 32767 / 255 = 128.
            const auto blend = [a](int under, int over) { return (under * (255 - a) + over * a + 127) / 255; };
            image.SetRGB(x, ty, blend(image.GetRed(x, ty), layer.GetRed(x, y)),
                         blend(image.GetGreen(x, ty), layer.GetGreen(x, y)),
                         blend(image.GetBlue(x, ty), layer.GetBlue(x, y)));
        }
    }
    return image;
}

}  // namespace NStringImageCreator

// Panels.

wxIMPLEMENT_DYNAMIC_CLASS(CMyPanel, wxPanel);

CMyPanel::CMyPanel(wxWindow* frame, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                   const wxString& name)
    : wxPanel(parent, id, pos, size, style, name), m_frame(frame)
{
    // The strip draws nothing that shows the keys: Tab passes it by, to its fields and buttons
    // when it has any.
    m_container.DisableSelfFocus();
}

// Pictures 0 to 2 are the normal, hover and pressed looks of the unchecked button, and 3 to 5 go
// to its checked state. The disabled look reuses picture 0, so a disabled unchecked button looks
// like a normal one.
CSpecialCheckImageBitmapButton* CMyPanel::BitmapButtonC(wxWindow* frame, wxWindow* parent, long id,
                                                        const std::function<wxImage(int)>& pictures,
                                                        const wxString& text)
{
    auto* button = new CSpecialCheckImageBitmapButton(frame, parent, int(id), wxBitmap(pictures(0)));
    button->SetBitmapOver(wxBitmap(pictures(1)));
    button->SetBitmapPush(wxBitmap(pictures(2)));
    button->SetBitmapDisable(wxBitmap(pictures(0)));
    button->SetCheckedBitmaps(wxBitmap(pictures(3)), wxBitmap(pictures(4)), wxBitmap(pictures(5)));
    button->SetLongHelp(text);
    button->SetToolTip(text);
    return button;
}

wxIMPLEMENT_DYNAMIC_CLASS(CPaneTitlePanel, CMyPanel);

// An empty title makes no title picture; SetTitleText or a derived constructor can add one later.
// With fill, the stretching piece comes right after the title, so whatever a derived strip adds
// afterwards sits at the right end.
CPaneTitlePanel::CPaneTitlePanel(wxWindow* frame, wxWindow* parent, wxWindowID id, const wxString& title, bool fill,
                                 const wxImage& background, const wxColour& textColour)
    : CMyPanel(frame, parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"),
      m_background(background.IsOk() ? background : P::GetPngMiniTitleBarBackFull()),
      m_textColour(textColour.IsOk() ? textColour : *wxBLACK)
{
    m_sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(m_sizer);
    if (!title.empty()) {
        m_title = title;
        Gap(16);
        m_sizer->Add(NewTextWithBackground(title, wxID_ANY, m_textColour), 0, wxALIGN_CENTER_VERTICAL, 0);
    }
    if (fill)
        NToolPanelCreator::AddToolExpandImage(m_sizer, this, m_background, true, 0, false, -1);
    // Skipping the event lets the panel's own size handling run as well, after the title has been
    // fitted.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        FitRoom();
    });
}

// Rendered at the background's own height, so that the title picture continues the strip without a
// step above or below it.
wxImage CPaneTitlePanel::RenderTitle(const wxString& text, const wxColour& colour) const
{
    const wxImage background = GetBackgroundImage();
    return NStringImageCreator::Create(TitleFont(), text, colour, background, background.GetHeight());
}

// Makes the title control and remembers it as the strip's title; the caller puts it into a sizer.
// Its minimum size is pinned to the picture because the width calculations below read the title's
// present width from there.
wxStaticBitmap* CPaneTitlePanel::NewTextWithBackground(const wxString& text, long id, const wxColour& colour)
{
    const wxBitmap picture(RenderTitle(text, colour));
    m_titleBitmap =
        new wxStaticBitmap(this, int(id), picture, wxDefaultPosition, wxDefaultSize, 0, wxStaticBitmapNameStr);
    m_titleBitmap->SetMinSize(picture.GetSize());
    m_shownTitle = text;
    return m_titleBitmap;
}

// Keeps the full text and draws it, then lets FitRoom shorten it to the room there is. An empty
// text is replaced by the name for unnamed objects. A strip that had no title yet gets one at the
// end of its row.
void CPaneTitlePanel::SetTitleText(const wxString& text)
{
    m_title = text.empty() ? S::rs_unnamed_obj : text;
    if (m_titleBitmap)
        ShowTitle(m_title);
    else
        m_sizer->Add(NewTextWithBackground(m_title, wxID_ANY, m_textColour), 0, wxALIGN_CENTER_VERTICAL, 0);
    FitRoom();
    InvalidateBestSize();
    m_sizer->Layout();
    Layout();
}

// Changes only the drawn text, never m_title, so a shortened title can grow back when the strip
// widens. The title control must already exist.
void CPaneTitlePanel::ShowTitle(const wxString& shown)
{
    m_shownTitle = shown;
    const wxBitmap picture(RenderTitle(shown, GetTextColour()));
    m_titleBitmap->SetBitmap(picture);
    m_titleBitmap->SetMinSize(picture.GetSize());
}

// A hidden title counts as 0 because a sizer leaves hidden items out of its minimum; subtracting
// this from the row's minimum therefore gives the width of the other items in both cases.
int CPaneTitlePanel::TitleWidthNow() const
{
    return m_titleBitmap && m_titleBitmap->IsShown() ? m_titleBitmap->GetEffectiveMinSize().x : 0;
}

int CPaneTitlePanel::ShortestTitleWidth() const
{
    if (!m_titleBitmap || !m_titleBitmap->IsShown())
        return 0;
    CTitleMeasure measure;
    // Asks for the title fitted into a width of 0 and measures what comes back. The measurer is
    // passed by reference because it holds a DC, which cannot be copied.
    return measure(CListPainter::GetStringToDraw(0, std::ref(measure), m_title));
}

// The row's minimum with the drawn title swapped for its shortest form: a row of 300 with a title
// of 120 that can shrink to 20 needs 200. Without the swap, the strip could not be made narrower
// than the title it happens to show.
int CPaneTitlePanel::LeastWidth() const
{
    wxSizer* sizer = GetSizer();
    return sizer ? sizer->GetMinSize().x - TitleWidthNow() + ShortestTitleWidth() : 0;
}

wxSize CPaneTitlePanel::DoGetBestSize() const
{
    wxSizer* sizer = GetSizer();
    if (!sizer)
        return CMyPanel::DoGetBestSize();
    return wxSize(LeastWidth(), sizer->GetMinSize().y);
}

// Gives the title what the other items leave: a client width of 250 with 180 taken leaves 70. The
// picture is rendered again only when the fitted text differs from the one shown, which spares
// most size events the work.
void CPaneTitlePanel::FitTitle()
{
    const int width = GetClientSize().x;
    if (!m_titleBitmap || m_title.empty() || width <= 0)
        return;
    const int others = m_sizer->GetMinSize().x - TitleWidthNow();
    CTitleMeasure measure;
    const wxString shown = CListPainter::GetStringToDraw(width - others, std::ref(measure), m_title);
    if (shown != m_shownTitle)
        ShowTitle(shown);
}

void CPaneTitlePanel::FitRoom()
{
    FitTitle();
    if (GetSizer())
        GetSizer()->Layout();
}

void CPaneTitlePanel::Gap(int width)
{
    NToolPanelCreator::AddToolExpandImage(m_sizer, this, m_background, false, width, false, -1);
}

// Only creates the button: the null first argument stands where a sizer could go, and the caller
// adds the result to the row it wants.
CMyBitmapButton* CPaneTitlePanel::Button(int id, const wxImage& normal, const wxImage& push, const wxImage& disable,
                                         const wxImage& over, const wxString& tooltip, const wxString& longhelp)
{
    return NToolPanelCreator::AddToolBmpButton(nullptr, m_frame, this, id, 0, normal, push, disable, over, tooltip,
                                               longhelp);
}

void CPaneTitlePanel::Centred(wxWindow* control)
{
    NToolPanelCreator::AddControlOnVCenter(m_sizer, m_background, this, control);
}

// Expands to four arguments in the order Button takes its pictures: normal, push, disable, over.
#define QLOOKS(stem) \
    P::GetPng##stem##Normal(), P::GetPng##stem##Push(), P::GetPng##stem##Disable(), P::GetPng##stem##Over()

// The editing window's strip.

CMainViewTitlePanel::CMainViewTitlePanel(wxWindow* frame, wxWindow* parent)
    : CPaneTitlePanel(frame, parent, wxID_ANY, S::tp_main, false, P::GetPngPageTitleBar())
{
    Gap(16);
    m_sizer->Add(Button(cid_swf_pagepreview, QLOOKS(SwfPagePreview), S::tt_swf_pagepreview, S::sb_swf_pagepreview), 0,
                 0, 0);
    Gap(32);

    // The flip-animation controls, centred as one block.
    m_flipSizer = new wxBoxSizer(wxHORIZONTAL);
    const auto flipButton = [&](int id, const wxImage& n, const wxImage& p, const wxImage& d, const wxImage& o,
                                const wxString& tt, const wxString& sb) {
        m_flipSizer->Add(Button(id, n, p, d, o, tt, sb), 0, wxEXPAND | wxALL, 0);
    };
    flipButton(cid_flipbook_head, QLOOKS(head), S::tt_flipbook_head, S::sb_flipbook_head);
    flipButton(cid_flipbook_prev, QLOOKS(prev), S::tt_flipbook_prev, S::sb_flipbook_prev);
    flipButton(cid_flipbook_next, QLOOKS(next), S::tt_flipbook_next, S::sb_flipbook_next);
    flipButton(cid_flipbook_tail, QLOOKS(tail), S::tt_flipbook_tail, S::sb_flipbook_tail);
    m_jumpBox = new luwx::CLuSpinCtrl(this, cid_flipbook_jump, wxEmptyString, wxDefaultPosition, wxSize(50, -1),
                                      wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER, 1, 255, 1, luwx::CLuSpinCtrl::Name(), 512);
    m_jumpBox->SetInitialSize(wxSize(std::max(50, m_jumpBox->GetBestSize().x), -1));  // GTK's buttons need room
    m_jumpBox->SetToolTip(S::tt_flipbook_jump);
    NToolPanelCreator::AddControlOnVCenter(m_flipSizer, m_background, this, m_jumpBox);
    flipButton(cid_flipbook_play, QLOOKS(play), S::tt_flipbook_play, S::sb_flipbook_play);
    flipButton(cid_flipbook_pause, QLOOKS(pause), S::tt_flipbook_pause, S::sb_flipbook_pause);
    // Taken just before the block is added, so it is the block's own position, and FitRoom puts
    // the block back there. Items added later follow the block and do not shift it; an item
    // inserted before it would.
    m_flipIndex = m_sizer->GetItemCount();
    m_flipBlock = NToolPanelCreator::AddControlOnVCenter(m_sizer, m_background, this, m_flipSizer);

    // The stretching piece asks for no room of its own.
    NToolPanelCreator::AddToolExpandImage(m_sizer, this, m_background, true, 0, false, -1);
    Centred(Button(cid_grid_disp, QLOOKS(GridDisp), S::tt_grid_disp, S::sb_grid_disp));
    Gap(3);
    Centred(Button(cid_grid_snap, QLOOKS(GridSnap), S::tt_grid_snap, S::sb_grid_snap));
    Gap(3);
    Centred(Button(cid_zoomin, QLOOKS(MagPlus), S::tt_zoomin, S::sb_zoomin));
    Gap(3);
    Centred(Button(cid_zoomout, QLOOKS(MagMinus), S::tt_zoomout, S::sb_zoomout));
    Gap(3);

    // The zoom display and its drop button share one menu; the button owns it.
    auto* menu = new wxMenu;
    NMenuCreator::ViewMagnifyDropButton(menu);
    m_magDisplay = new CDropMenuStaticBitmap(menu, this, wxID_ANY);
    SetMagDisplay(0, true);
    Centred(m_magDisplay);
    Centred(NToolPanelCreator::AddToolBmpButtonForDropMenu(menu, nullptr, m_frame, this, wxID_ANY, 0, QLOOKS(MagDrop),
                                                           wxEmptyString, wxEmptyString, {}));
    Gap(8);

    // The second row, for the flip controls when the first cannot hold them: the strip's
    // background with the block at the same indent as the title.
    m_secondRow = new wxBoxSizer(wxHORIZONTAL);
    // This piece is item 0 and the stretching one item 1. FitRoom inserts the flip block at index
    // 1, between them, and relies on that order.
    NToolPanelCreator::AddToolExpandImage(m_secondRow, this, m_background, false, 16, false, -1);
    NToolPanelCreator::AddToolExpandImage(m_secondRow, this, m_background, true, 0, false, -1);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    // False keeps the previous sizer from being deleted. That sizer is m_sizer, which becomes the
    // first row of the new one on the next line.
    SetSizer(rows, false);  // the first row stays m_sizer
    rows->Add(m_sizer, 0, wxEXPAND, 0);
    rows->Add(m_secondRow, 0, wxEXPAND, 0);
    rows->Hide(m_secondRow);
    // The flip controls show only while a flip animation is edited. Shown from the start, they
    // would be squeezed into the first row of a strip too narrow for them (below the jump box's
    // least width, which the toolkit complains about) whenever the window is laid out before
    // its first update hides them.
    m_flipSizer->ShowItems(false);
}

int CMainViewTitlePanel::FlipBlockWidth() const
{
    return m_flipBlock->GetMinSize().x;
}

// Gives the same answer whether or not the block is wrapped. Unwrapped, a row of 500 with a block
// of 200 and a title of 100 that shrinks to 20 needs 220; wrapped, the row is 300 and nothing is
// taken off for the block, again 220. So moving the block does not reverse the decision that moved
// it.
int CMainViewTitlePanel::FirstRowLeastWidth() const
{
    const int block = m_wrapped ? 0 : FlipBlockWidth();
    return m_sizer->GetMinSize().x - block - TitleWidthNow() + ShortestTitleWidth();
}

// With the flip controls shown, the strip can shrink to its two-row form, so the wider row
// decides: a first row of 220 and a block of 200 give max(220, 217) = 220.
int CMainViewTitlePanel::LeastWidth() const
{
    if (!m_flipBlock || !m_flipSizer->AreAnyItemsShown())  // still being built, or no flip animation
        return CPaneTitlePanel::LeastWidth();
    const int secondRow = 16 + FlipBlockWidth() + 1;
    return std::max(FirstRowLeastWidth(), secondRow);
}

void CMainViewTitlePanel::FitRoom()
{
    if (!m_secondRow)  // still being built
        return;
    const bool flip = m_flipSizer->AreAnyItemsShown();
    const int width = GetClientSize().x;
    // Wraps when the shortest first row and the block do not fit side by side: with 220 and 200, a
    // width of 419 wraps and 420 does not. A width of 0, before the strip has a size, does not
    // wrap.
    const bool wrap = flip && width > 0 && width < FirstRowLeastWidth() + FlipBlockWidth();
    if (wrap != m_wrapped) {
        if (wrap) {
            // Detach takes the block out without destroying it, and the insertion hands it to the
            // other row. It must leave one row before it enters the other.
            m_sizer->Detach(m_flipBlock);
            m_secondRow->Insert(1, m_flipBlock, 0, 0, 0);
        } else {
            m_secondRow->Detach(m_flipBlock);
            m_sizer->Insert(m_flipIndex, m_flipBlock, 0, 0, 0);
        }
        m_wrapped = wrap;
        InvalidateBestSize();
        // The strip is now higher or lower: its column is laid out again.
        CallAfter([this] {
            if (wxWindow* top = wxGetTopLevelParent(this))
                top->Layout();
        });
    }
    // Showing or hiding a sizer reaches everything inside it. The block has to be back in the
    // first row before the second is hidden, or its buttons would vanish with it.
    GetSizer()->Show(m_secondRow, wrap);
    CPaneTitlePanel::FitRoom();
}

// With fit set, the scale is ignored and the automatic text appears. Otherwise the factor becomes
// a whole percentage, cut off and not rounded: 0.666 shows as 66.
void CMainViewTitlePanel::SetMagDisplay(double scale, bool fit)
{
    if (!m_magDisplay)
        return;
    const wxString text = fit ? S::rs_mag_autoscale : wxString::Format(S::rs_var_1per, int(std::trunc(scale * 100)));
    m_magDisplay->SetBitmapAndText(text, P::GetPngMagDisp());
}

void CMainViewTitlePanel::SetFlipbookBtn(bool show)
{
    // Must come before FitRoom, which decides on the second row by whether any flip control is
    // shown.
    m_flipSizer->ShowItems(show);
    FitRoom();
    InvalidateBestSize();
    Layout();
}

int CMainViewTitlePanel::GetValue() const
{
    return m_jumpBox->GetValue();
}

void CMainViewTitlePanel::SetValue(int page)
{
    m_jumpBox->SetValue(page);
}

// The other strips.

CTimelineTitlePanel::CTimelineTitlePanel(wxWindow* frame, wxWindow* parent)
    : CPaneTitlePanel(frame, parent, wxID_ANY, S::tp_timeline, true)
{
    // The base was asked to fill, so its stretching piece already stands before these buttons and
    // pushes them to the right end.
    Centred(Button(cid_tl_zoomin, QLOOKS(MagPlus), S::tt_tl_zoomin, S::sb_tl_zoomin));
    Gap(3);
    Centred(Button(cid_tl_zoomout, QLOOKS(MagMinus), S::tt_tl_zoomout, S::sb_tl_zoomout));
    Gap(8);
}

CPropertyTitlePanel::CPropertyTitlePanel(wxWindow* frame, wxWindow* parent)
    : CPaneTitlePanel(frame, parent, wxID_ANY, S::tp_property, true)
{
    Centred(Button(cid_submit_properties, QLOOKS(PropSubmit), S::tt_submit_properties, S::sb_submit_properties));
    Gap(8);
}

CLibraryTitlePanel::CLibraryTitlePanel(wxWindow* frame, wxWindow* parent)
    : CPaneTitlePanel(frame, parent, wxID_ANY, S::tp_movieclip, true)
{
    Gap(8);
}

CPageListTitlePanel::CPageListTitlePanel(wxWindow* frame, wxWindow* parent)
    : CPaneTitlePanel(frame, parent, wxID_ANY, wxEmptyString, false, P::GetPngPageListTitleBar(), *wxWHITE)
{
    m_homeButton = Button(cid_goback_home, QLOOKS(Gohome), S::tt_goback_home, S::sb_goback_home);
    Centred(m_homeButton);
    Gap(8);
    // Set by hand because the base was given no title, so that the home button could come first.
    // FitTitle does nothing while m_title is empty.
    m_title = S::rs_document;
    m_sizer->Add(NewTextWithBackground(m_title, wxID_ANY, *wxWHITE), 0, wxALIGN_CENTER_VERTICAL, 0);
    Gap(8);
    m_clipPreviewButton =
        Button(cid_swf_clippreview, QLOOKS(SwfMovClipPreview), S::tt_swf_clippreview, S::sb_swf_clippreview);
    // Horizontal alignment has no meaning in a row, and the toolkit refuses it.
    m_sizer->Add(m_clipPreviewButton, 0, 0, 0);
    NToolPanelCreator::AddToolExpandImage(m_sizer, this, m_background, true, 0, false, -1);
}

// Three of the document types count as symbols and get the home and preview buttons with a title
// such as "> Name"; any other type gets the plain document title without them. The buttons are
// switched before the title is set, since the room for the title depends on which of them are
// shown.
void CPageListTitlePanel::SetupPageListPanel(const IEditedPageOwner& edited)
{
    const int type = edited.GetEditDocType();
    const bool symbol = type == IEditedPageOwner::DOC_MOVIE_CLIP || type == IEditedPageOwner::DOC_DRAWING_PAD ||
                        type == IEditedPageOwner::DOC_FLIP;
    m_homeButton->Show(symbol);
    m_clipPreviewButton->Show(symbol);
    SetTitleText(symbol ? "> " + edited.GetEditedOwnerTitle() : wxString(S::rs_document));
    m_sizer->Layout();
    Layout();
}

#undef QLOOKS
