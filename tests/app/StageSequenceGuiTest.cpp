// A user's whole sequence on the stage of a real document window, by xdotool: draw, move,
// copy, scale, rotate, stretch, nudge, band-select, pick a colour with the eyedropper and draw
// with it; every step read back from the saved document, then undone to the first bytes and
// redone to the last.

#include "app/AppShell.h"
#include "app/DocShellKit.h"
#include "app/MainFrame.h"
#include "canvas/MainCanvasImpl.h"
#include "canvas/StageController.h"
#include "canvas/StageTestKit.h"
#include "commands/CommandTestKit.h"
#include "model/fills/LuColorOwner.h"
#include "model/items/LuGeometry.h"
#include "resources/CommandIds.h"
#include "widgets/vocabulary/DrawTool.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <wx/checkbox.h>
#include <wx/mstream.h>

namespace stage_sequence_gui_test {

using namespace quillo_test;
using namespace NStageInput;
using NPropId::ip_PositionF_X;
using NPropId::ip_PositionF_Y;
using NPropId::ip_SizeF_X;
using NPropId::ip_SizeF_Y;

namespace {

// The property panel's place taken by a panel that counts the view's selection hints.
class CHintCountingPanel : public wxPanel, public IPropertyPanel {
public:
    using wxPanel::wxPanel;
    void Rebuild(const NLuCommand::LuObjSet&) override {}
    void Discard() override { ++hints; }
    int DrawingPadKind() const override { return 0; }
    int hints = 0;
};

class StageSequence : public CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        NAppShell::SShellSeams seams = NAppShell::Seams();
        seams.makePropertyPanel = [this](wxWindow* parent, int id) {
            panel = new CHintCountingPanel(parent, id);
            return panel;
        };
        shellSeams.emplace(std::move(seams));
        shell.manager->askNewDocSize = [](wxWindow*, int* index) {
            *index = 0;
            return std::optional<wxSize>(wxSize(550, 400));
        };
        ASSERT_TRUE(shell.manager->DoNewDocument(nullptr));
        doc = dynamic_cast<CQuilloDocument*>(shell.manager->GetCurrentDocument());
        ASSERT_TRUE(doc);
        view = dynamic_cast<CMainView*>(doc->GetFirstView());
        frame = dynamic_cast<CMainFrame*>(view->GetFrame());
        ASSERT_TRUE(frame);
        stage = dynamic_cast<CMainCanvas*>(frame->m_mainCanvas);
        ASSERT_TRUE(stage);
        page = doc->GetDocRoot()->GetPageAt(0);
        page->PushBackItem(RedRect(275, 200, 100, 60));  // A
        page->PushBackItem(RedRect(440, 300, 60, 40));   // B
        auto locked = RedRect(470, 80, 40, 30);          // L, locked
        locked->Set(NPropId::ip_LockedEdit, true);
        page->PushBackItem(locked);
        doc->Modify(false);
        frame->SetSize(wxRect(0, 0, 1200, 900));
        frame->Show();
        FocusTopLevel(frame);
        view->SelectSinglePage(0, false);
        view->RebuildMainCanvas(true);
        PumpEvents(300);
        SendCommand(cid_view_magnify100);  // No Scale: one page unit a pixel
        stage->SetDefaultScrollPosition(true, true, true);
        PumpEvents(300);
    }
    void TearDown() override
    {
        shellSeams.reset();
        CGuiTest::TearDown();
    }

    void SendCommand(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        PumpEvents(60);
    }
    wxPoint ScreenOf(double x, double y) const { return stage->ClientToScreen(StagePixelOf(*stage, x, y)); }
    wxPoint ScreenOf(const CPointF& p) const { return ScreenOf(p.x, p.y); }
    void ClickAt(const wxPoint& screen)
    {
        Xdotool("mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y) + " click 1");
        PumpEvents(600);
    }
    // The document as saved, and that saving read back through the model library.
    std::string Saved() const { return ArchiveBytes(*doc); }
    static std::shared_ptr<CLuPage> Reopened(const std::string& bytes)
    {
        CQuilloDocument again;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        again.ReadRoot(in);
        return again.GetDocRoot()->GetPageAt(0);
    }
    static std::shared_ptr<ILuGeometry> Geometry(const std::shared_ptr<CLuPage>& p, int i)
    {
        return std::dynamic_pointer_cast<ILuGeometry>(p->GetItemAt(i));
    }
    size_t Steps() const { return doc->GetCommandProcessor()->GetCommands().size(); }
    wxString LastStep() const
    {
        const wxCommand* last = doc->GetCommandProcessor()->GetCurrentCommand();
        return last ? last->GetName() : wxString();
    }
    long Tool() const { return view->GetLongStatus(CMainView::id_DrawTool); }
    size_t Selected() const
    {
        std::vector<std::shared_ptr<ILuObj>> objects;
        view->GetActiveObj(2, &objects);
        return objects.size();
    }
    CMainCanvas::CImpl::Handles HandlesNow() const { return *stage->Impl().m_handlePoints; }

    shell_test::CDocShell shell;
    CQuilloDocument* doc = nullptr;
    CMainView* view = nullptr;
    CMainFrame* frame = nullptr;
    CMainCanvas* stage = nullptr;
    CHintCountingPanel* panel = nullptr;
    std::shared_ptr<CLuPage> page;
    std::optional<NAppShell::CScopedShellSeams> shellSeams;
};

double Degrees(double radians)
{
    return radians * 180.0 / M_PI;
}

}  // namespace

TEST_F(StageSequence, EveryStepIsOneUndoStepReadBackFromTheSavedFileAndUndoingAllGivesTheFirstBytes)
{
    const std::string before = Saved();
    ASSERT_EQ(Steps(), 0u);

    // 1. Rectangle tool, a 100 x 60 pixel drag at zoom 1.
    view->SetLongStatus(CMainView::id_DrawTool, cid_tool_rect);
    XdoDrag(ScreenOf(40, 300), ScreenOf(140, 360));
    {
        const auto saved = Reopened(Saved());
        ASSERT_EQ(saved->GetItemCount(), 4);
        EXPECT_NEAR(Geometry(saved, 0)->GetSize().x, 100, 0.01);
        EXPECT_NEAR(Geometry(saved, 0)->GetSize().y, 60, 0.01);
        EXPECT_NEAR(Geometry(saved, 0)->GetPos().x, 90, 0.5);
        EXPECT_NEAR(Geometry(saved, 0)->GetPos().y, 330, 0.5);
    }
    EXPECT_EQ(Steps(), 1u);
    EXPECT_EQ(Tool(), cid_tool_select_object) << "the tool goes back to Select";
    // With Draw Repeat on, two drags make two and the tool stays.
    view->SetBoolStatus(CMainView::id_DrawRepeat, true);
    view->SetLongStatus(CMainView::id_DrawTool, cid_tool_rect);
    XdoDrag(ScreenOf(20, 20), ScreenOf(60, 50));
    XdoDrag(ScreenOf(80, 20), ScreenOf(120, 50));
    EXPECT_EQ(Reopened(Saved())->GetItemCount(), 6);
    EXPECT_EQ(Steps(), 3u);
    EXPECT_EQ(Tool(), cid_tool_rect);
    view->SetBoolStatus(CMainView::id_DrawRepeat, false);
    view->SetLongStatus(CMainView::id_DrawTool, cid_tool_select_object);
    const int a = 3;  // A after the three new rectangles

    // 2. Click A, drag it 40 pixels right; a 2-pixel drag adds nothing.
    ClickAt(ScreenOf(275, 200));
    ASSERT_EQ(Selected(), 1u);
    XdoDrag(ScreenOf(275, 200), ScreenOf(277, 200));
    EXPECT_EQ(Steps(), 3u) << "a drag below the threshold";
    XdoDrag(ScreenOf(275, 200), ScreenOf(315, 200), "",
            [&] { SaveScreenArea(wxRect(stage->GetScreenPosition(), stage->GetSize()), "stage-sequence-move.png"); });
    EXPECT_NEAR(Geometry(Reopened(Saved()), a)->GetPos().x, 315, 1e-6);
    EXPECT_EQ(Steps(), 4u);
    EXPECT_EQ(LastStep(), "Change Size and Angle");

    // 3. Ctrl-drag copies (Ctrl on an unselected item adds it, then the drag copies); a
    // Ctrl-drag from a handle commits nothing.
    ClickAt(ScreenOf(530, 390));  // empty stage
    ASSERT_EQ(Selected(), 0u);
    XdoDrag(ScreenOf(315, 200), ScreenOf(315, 120), "ctrl");
    {
        const auto saved = Reopened(Saved());
        ASSERT_EQ(saved->GetItemCount(), 7);
        EXPECT_EQ(LastStep(), "Copy Item");
        EXPECT_EQ(Steps(), 5u);
        int atOriginal = 0, atCopy = 0;
        for (int i = 0; i < 7; ++i) {
            const CPointF p = Geometry(saved, i)->GetPos();
            atOriginal += std::abs(p.x - 315) < 1e-6 && std::abs(p.y - 200) < 1e-6;
            atCopy += std::abs(p.x - 315) < 1e-6 && std::abs(p.y - 120) < 1e-6;
        }
        EXPECT_EQ(atOriginal, 1) << "the original in place";
        EXPECT_EQ(atCopy, 1) << "the copy where the drag ended";
    }
    ClickAt(ScreenOf(440, 300));  // B alone
    ASSERT_EQ(Selected(), 1u);
    const int stepsBefore = static_cast<int>(Steps());
    {
        const auto h = HandlesNow();
        XdoDrag(ScreenOf(h[4]), ScreenOf(h[4]) + wxPoint(30, 20), "ctrl");
    }
    EXPECT_EQ(static_cast<int>(Steps()), stepsBefore) << "Ctrl on a handle copies nothing and changes nothing";

    // 4. The corner handle out to twice the size scales about the opposite corner.
    std::shared_ptr<CLuPage> saved = Reopened(Saved());
    int bAt = -1;
    for (int i = 0; i < saved->GetItemCount(); ++i)
        if (std::abs(Geometry(saved, i)->GetPos().x - 440) < 1e-6)
            bAt = i;
    ASSERT_GE(bAt, 0);
    {
        const auto h = HandlesNow();
        const CPointF target = h[0] + (h[4] - h[0]) * 2.0;
        XdoDrag(ScreenOf(h[4]), ScreenOf(target));
        saved = Reopened(Saved());
        EXPECT_NEAR(Geometry(saved, bAt)->GetSize().x, 120, 1.5);
        EXPECT_NEAR(Geometry(saved, bAt)->GetSize().y, 80, 1.5);
        const CPointF corner = Geometry(saved, bAt)->GetPos() -
                               CPointF(Geometry(saved, bAt)->GetSize().x / 2, Geometry(saved, bAt)->GetSize().y / 2);
        EXPECT_NEAR(corner.x, h[0].x, 0.01) << "handle 0 stays";
        EXPECT_NEAR(corner.y, h[0].y, 0.01);
    }
    // Handle 3 stretches with the left edge fixed.
    {
        const auto h = HandlesNow();
        const double left = h[0].x;
        XdoDrag(ScreenOf(h[3]), ScreenOf(h[3]) + wxPoint(30, 0));
        saved = Reopened(Saved());
        const auto g = Geometry(saved, bAt);
        EXPECT_NEAR(g->GetSize().x, (h[3].x - left) + 30, 1.0);
        EXPECT_NEAR(g->GetPos().x - g->GetSize().x / 2, left, 0.01) << "the left edge stays";
    }
    // Shift-dragging handle 0 (Shift held from before the press) turns it by a multiple of 15
    // degrees: the direction of the item's own x axis on the page.
    {
        const auto h = HandlesNow();
        XdoDrag(ScreenOf(h[0]), ScreenOf(h[0]) + wxPoint(-10, 35), "shift");
        saved = Reopened(Saved());
        const auto g = Geometry(saved, bAt);
        const luwx::geom::C2DMatrix m = g->GetMatrix();
        const CPointF axis = m * CPointF(1, 0) - m * CPointF(0, 0);
        const double turned = Degrees(axis.Atan2());
        EXPECT_GT(std::abs(turned), 1.0) << "it turned";
        EXPECT_NEAR(std::remainder(turned, 15.0), 0.0, 1e-6) << turned;
    }
    const size_t afterHandles = Steps();
    EXPECT_EQ(afterHandles, 8u);

    // 5. Right arrow one, Shift+Right ten.
    const double x0 = Geometry(Reopened(Saved()), bAt)->GetPos().x;
    stage->SetFocus();
    PumpEvents(100);
    Xdotool("key Right");
    EXPECT_NEAR(Geometry(Reopened(Saved()), bAt)->GetPos().x, x0 + 1, 1e-6);
    Xdotool("key shift+Right");
    EXPECT_NEAR(Geometry(Reopened(Saved()), bAt)->GetPos().x, x0 + 11, 1e-6);
    EXPECT_EQ(Steps(), afterHandles + 2);

    // 6. A band from empty stage over the two new small rectangles: one selection hint; over
    // only the locked item: nothing.
    view->SelectSinglePage(0, false);
    view->RebuildMainCanvas(false);
    PumpEvents(200);
    panel->hints = 0;
    XdoDrag(ScreenOf(10, 10), ScreenOf(130, 60));
    EXPECT_EQ(Selected(), 2u);
    EXPECT_EQ(panel->hints, 1) << "one selection update";
    XdoDrag(ScreenOf(450, 60), ScreenOf(520, 110));
    EXPECT_EQ(Selected(), 0u) << "the locked item is left out";

    // 7. The eyedropper with both boxes ticked picks A's red; the next rectangle is red.
    IDrawTool* options = frame->GetDrawTool();
    ASSERT_TRUE(options);
    view->SetLongStatus(CMainView::id_DrawTool, cid_tool_eyedropper);
    PumpEvents(100);
    for (int id : {IDrawTool::FILL_EYEDROPPER, IDrawTool::EDGE_EYEDROPPER}) {
        auto* box = dynamic_cast<wxCheckBox*>(frame->FindWindow(id));
        ASSERT_TRUE(box) << id;
        if (!box->GetValue())
            ClickOn(box);
        EXPECT_TRUE(options->IsChecked(id)) << id;
    }
    ClickAt(ScreenOf(315, 200));
    for (int id : {IDrawTool::FILL_COLOR, IDrawTool::EDGE_COLOR, IDrawTool::BUCKET_COLOR})
        EXPECT_EQ(options->GetColor(id).colour, wxColour(255, 0, 0)) << id;
    EXPECT_EQ(Tool(), cid_tool_eyedropper) << "the eyedropper stays";
    view->SetLongStatus(CMainView::id_DrawTool, cid_tool_rect);
    XdoDrag(ScreenOf(200, 330), ScreenOf(260, 380));
    const std::string after = Saved();
    {
        const auto last = Reopened(after);
        auto drawn = std::dynamic_pointer_cast<CLuColorOwner>(last->GetItemAt(0));
        ASSERT_TRUE(drawn);
        const auto red = RedRect(0, 0, 1, 1)->GetColorAt(0)->Get(NPropId::ip_ColorValue);
        EXPECT_EQ(drawn->GetColorAt(0)->Get(NPropId::ip_ColorValue), red) << "fill";
        EXPECT_EQ(drawn->GetColorAt(1)->Get(NPropId::ip_ColorValue), red) << "edge";
    }
    const size_t all = Steps();

    // 8. Undo everything: the first bytes; redo everything: the last.
    while (doc->GetCommandProcessor()->CanUndo())
        ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    EXPECT_TRUE(Saved() == before) << "undoing every step gives back the bytes from before step 1";
    for (size_t i = 0; i < all; ++i)
        ASSERT_TRUE(doc->GetCommandProcessor()->Redo());
    EXPECT_TRUE(Saved() == after) << "redoing every step gives the bytes after step 7";
}

}  // namespace stage_sequence_gui_test
