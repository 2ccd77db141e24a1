// The length of an item drawn on the real stage with the program's own rectangle tool: the
// same rule as an item made from the Items menu, for a plain page, a page of fixed length, a
// drawing pad and a flip animation.

#include "canvas/StageTestKit.h"

#include "canvas/StageController.h"
#include "model/owners/LuLibrarySymbols.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>

using namespace quillo_test;
using namespace NStageInput;

namespace {

class DrawnItemLength : public TStageGuiTest<CMainCanvas> {};

}  // namespace

TEST_F(DrawnItemLength, FollowsThePageOrThePadBeingEdited)
{
    OpenStage("drawn item length test", {});
    // Page 2 of the document is 25 frames long whatever it holds.
    auto fixed = NewPage("fixed");
    fixed->Set(NPropId::ip_AutomaticLifeTime, false);
    fixed->Set(NPropId::ip_LifeTime, 25);
    root->PushBackPage(fixed);
    // A drawing pad of 7 frames per page and a flip animation of 3.
    const auto pad = CLuDrawingPad::New();
    const auto flip = CLuDrawingPad::New();
    pad->SetDrawingPad(true);
    pad->Set(NPropId::ip_SceneLifeTime, 7);
    flip->Set(NPropId::ip_SceneLifeTime, 3);
    for (const auto& symbol : {pad, flip}) {
        symbol->SetSize(luwx::geom::CSizeI(550, 400));
        symbol->PushBackPage(NewPage("P"));
        root->PushBackLibraryItem(symbol);
    }

    const struct {
        const char* what;
        int entry;  // library entry: 0 the document, 1 the pad, 2 the flip animation
        int page;
        int length;
    } cases[] = {
        {"plain page", 0, 0, 60},
        {"page of fixed length", 0, 1, 25},
        {"drawing pad", 1, 0, 7},
        {"flip animation", 2, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            CSelectionUpdater scope(view);
            view->SingleSelectObject({{c.entry}, {c.page}, {}});
        }
        PumpEvents(200);
        stage->SetScreenScale(1.0f, true);
        stage->SetDefaultScrollPosition(true, true, true);
        PumpEvents(200);
        const auto page = view->GetSingleSelectedPage();
        ASSERT_TRUE(page);
        const int before = page->GetItemCount();
        view->SetLongStatus(CMainView::id_DrawTool, cid_tool_rect);
        Drag(ScreenOf(100, 100), ScreenOf(220, 180));
        ASSERT_EQ(page->GetItemCount(), before + 1) << "one rectangle drawn";
        const auto drawn = page->GetItemAt(0);
        EXPECT_EQ(drawn->GetStart(), 0);
        EXPECT_EQ(drawn->GetFrameCount(), c.length);
    }
}
