// The loading page a publish run puts in front of the document: its bar, the bar's frame and
// the three scripts for a real publish and for the preview, the animation read from "nlobj"
// beside the program, and the page without animation when that file is missing or damaged.

#include "publish/movie/SwfPublish.h"

#include "model/archive/LuArchive.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/LuPartOfDoc.h"
#include "model/store/PropId.h"
#include "model/units/LuScriptUnit.h"

#include <gtest/gtest.h>

#include <wx/mstream.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

using namespace NPropId;
namespace fs = std::filesystem;

namespace {

// Ten tab characters in a row. The expected scripts below are compared character for character, so
// the number of tabs and the places where a space stands before them matter.
const wxString kTabs(wxT('\t'), 10);

// A program folder of the test's own, with "nlobj" as asked.
class CModuleFolder {
public:
    // "missing" leaves the folder empty, "valid" writes a whole component, "damaged" writes plain
    // text in its place, and "cut" keeps the first half of the valid bytes.
    enum class ENlobj { missing, valid, damaged, cut };

    // Named by the process, so two test runs on one machine never share it.
    explicit CModuleFolder(ENlobj kind)
        : m_folder(fs::path(testing::TempDir()) / ("loading-page-module-" + std::to_string(getpid())))
    {
        // The name is the same for each instance in one process, so two must not be alive at once:
        // the second would wipe the folder of the first.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        // Set before the early return below, so that the "missing" case also points at this empty
        // folder. The module must be built before CreateLoadingPage runs.
        setenv("QUILLO_MODULE_DIR", m_folder.c_str(), 1);
        if (kind == ENlobj::missing)
            return;
        std::string bytes = ValidComponent();
        if (kind == ENlobj::damaged)
            bytes.assign("not a component at all");
        if (kind == ENlobj::cut)
            bytes.resize(bytes.size() / 2);
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when the constructor returns.
        std::ofstream(m_folder / "nlobj", std::ios::binary) << bytes;
    }
    ~CModuleFolder()
    {
        unsetenv("QUILLO_MODULE_DIR");
        // With an error code the removal reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

private:
    // A component of one page whose first item is a 40 x 20 oval.
    static std::string ValidComponent()
    {
        auto page = CLuPage::New();
        auto oval = CLuOvalItem::New();
        oval->Set(ip_SizeF_X, 40.0);
        oval->Set(ip_SizeF_Y, 20.0);
        page->PushBackItem(oval);
        LuObjVector objects{page};
        auto bag = CLuPartOfDoc::New();
        bag->Add(&objects);
        wxMemoryOutputStream out;
        {
            // The inner scope ends the archive before the stream is measured and copied, so that
            // nothing it might write as late as its destructor is left out.
            CLuArchive ar(out);
            // clang-format off
            ar & *bag;
            // clang-format on
        }
        // CopyTo fills a buffer that already exists, so the string gets its full length first.
        std::string bytes(out.GetLength(), '\0');
        out.CopyTo(bytes.data(), bytes.size());
        return bytes;
    }

    fs::path m_folder;
};

std::shared_ptr<CLuDocRoot> Document()
{
    auto root = CLuDocRoot::New();
    root->SetSize({241, 161});  // odd sizes: the halves and thirds drop their fractions
    root->PushBackPage(CLuPage::New());
    return root;
}

// The item must be a CLuRectItem, since the cast is not checked here. The value comes back as a
// signed int: 0xFF000000 reads as -16777216, which is why callers convert it to unsigned before
// comparing.
int Colour(const std::shared_ptr<CLuItem>& item, int index)
{
    return std::dynamic_pointer_cast<CLuRectItem>(item)->GetColorAt(index)->Get(ip_ColorValue);
}

TEST(LoadingPage, TheBarItsFrameAndTheRealScriptsStandInFrontOfTheDocument)
{
    CModuleFolder module(CModuleFolder::ENlobj::missing);
    auto root = Document();
    // Read before the call, because the check further down is that making the loading page changes
    // this value.
    const int idBefore = root->Get(ip_NewObject_Id);
    CSwfPublish publish(-1, -1, nullptr);
    publish.CreateLoadingPage(root, root, false);
    // The document began with one page. The loading page goes in at index 0 and pushes that page
    // to index 1.
    ASSERT_EQ(root->GetPageCount(), 2);
    const auto page = root->GetPageAt(0);
    EXPECT_EQ(page, publish.GetLoadingPage());
    EXPECT_NE(root->Get(ip_NewObject_Id), idBefore);
    ASSERT_EQ(page->GetItemCount(), 2);

    // W = 241, H = 161: x = 241 div 2 = 120, y = 161 div 2 - 3 = 77; width 241 div 3 = 80.
    const auto bar = std::dynamic_pointer_cast<CLuRectItem>(page->GetItemAt(0));
    const auto frame = std::dynamic_pointer_cast<CLuRectItem>(page->GetItemAt(1));
    ASSERT_TRUE(bar && frame);
    for (const auto& item : {bar, frame}) {
        EXPECT_DOUBLE_EQ(item->GetPos().x, 120);
        EXPECT_DOUBLE_EQ(item->GetPos().y, 77);
        EXPECT_DOUBLE_EQ(item->GetSize().x, 80);
        EXPECT_EQ(item->Get(ip_StartFrame), 2);
        EXPECT_EQ(item->Get(ip_LifeTime), 6);
    }
    // 1.5 has an exact float form and can be compared as it is. 1.7 has none, so the frame's
    // height needs a margin.
    EXPECT_DOUBLE_EQ(bar->GetSize().y, 1.5);
    EXPECT_NEAR(frame->GetSize().y, 1.7, 1e-5);  // the model keeps sizes as floats
    EXPECT_EQ(unsigned(Colour(bar, 0)), 0xFF000000u);
    EXPECT_EQ(unsigned(Colour(bar, 1)), 0xFFFFFFFFu);
    EXPECT_EQ(unsigned(Colour(frame, 0)), 0x80FFFFFFu);
    EXPECT_EQ(unsigned(Colour(frame, 1)), 0x80000000u);
    EXPECT_DOUBLE_EQ(bar->Get(ip_Thickness), 0.0);
    EXPECT_DOUBLE_EQ(frame->Get(ip_Thickness), 0.5);
    EXPECT_EQ(bar->Get(ip_DeformType), 1);
    // The second script stretches the bar through _root._progitem, so this name and the script
    // text must change together.
    EXPECT_EQ(bar->Get(ip_ItemNameForScript), "_progitem");

    const LuScriptUnitVector& units = *page->GetScriptUnitVector();
    ASSERT_EQ(units.size(), 3u);
    // The second script turns the loaded share into a percentage and uses it as the bar's
    // horizontal scale: with 1 frame of 4 loaded, _loadper is 25 and the bar is a quarter of its
    // width. The first and second scripts both leave the loading page once every frame is in.
    const wxString texts[] = {"if (_framesloaded>=_totalframes) { gotoAndPlay(\"_root._page1\"); }",
                              "if (_framesloaded>=_totalframes){gotoAndPlay(5);} " + kTabs +
                                  "_loadper = Math.round ((_framesloaded/_totalframes)*100); " + kTabs +
                                  "_root._progitem._xscale=_loadper;" + kTabs,
                              "_root.gotoAndPlay(3);"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(units[size_t(i)]->Get(ip_ScriptTrigger), 4098);
        EXPECT_EQ(units[size_t(i)]->Get(ip_ScriptType), 2049);
        // The trigger parameter counts from 1 while the vector counts from 0.
        EXPECT_EQ(units[size_t(i)]->Get(ip_ScriptTriggerParamI), i + 1);
        EXPECT_EQ(units[size_t(i)]->Get(ip_ScriptParamS), texts[i]);
    }

    publish.RemoveLoadingPage(root);
    EXPECT_EQ(root->GetPageCount(), 1);
}

TEST(LoadingPage, ThePreviewSimulatesTheLoad)
{
    CModuleFolder module(CModuleFolder::ENlobj::missing);
    auto root = Document();
    CSwfPublish publish(-1, -1, nullptr);
    publish.CreateLoadingPage(root, root, true);
    const LuScriptUnitVector& units = *root->GetPageAt(0)->GetScriptUnitVector();
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0]->Get(ip_ScriptParamS), "tcNow = 0; tcOrg = 0;");
    // No frame counts are read here: each run adds 150 to tcNow, and dt/30 is the percentage.
    // After 10 runs dt is 1500 and the bar stands at 50; after 20 runs dt is 3000, which is 100
    // percent, and the script jumps to frame 5.
    EXPECT_EQ(units[1]->Get(ip_ScriptParamS),
              "tcNow = tcNow + 150; " + kTabs + "dt = tcNow - tcOrg; " + kTabs +
                  "if (dt >= 3000){_root.gotoAndPlay(5);} " + kTabs + "_loadper = Math.round(dt/30); " + kTabs +
                  "if (_loadper>100){_loadper = 100;} " + kTabs + "_root._progitem._xscale=_loadper; " + kTabs);
    EXPECT_EQ(units[2]->Get(ip_ScriptParamS), "_root.gotoAndPlay(3);");
}

TEST(LoadingPage, TheAnimationComesFromAWholeNlobjOnly)
{
    using E = CModuleFolder::ENlobj;
    // Each pass builds its own module folder and removes it at the end of the pass, also when
    // "continue" cuts it short, so no nlobj is carried over to the next kind.
    for (E kind : {E::valid, E::missing, E::damaged, E::cut}) {
        SCOPED_TRACE(int(kind));
        CModuleFolder module(kind);
        auto root = Document();
        CSwfPublish publish(-1, -1, nullptr);
        publish.CreateLoadingPage(root, root, false);
        const auto page = root->GetPageAt(0);
        EXPECT_EQ(page->GetScriptUnitVector()->size(), 3u);
        // A file that can't be read whole must add nothing, not even part of an animation: the bar
        // and its frame stay alone, with their three scripts.
        if (kind != E::valid) {
            EXPECT_EQ(page->GetItemCount(), 2);
            continue;
        }
        // The animation is added after the bar and the frame, which keep indexes 0 and 1.
        ASSERT_EQ(page->GetItemCount(), 3);
        // The animation sits under the bar: (241 div 2, 161 div 2 - trunc(20 x 0.5 + 10)).
        const auto animation = std::dynamic_pointer_cast<CLuOvalItem>(page->GetItemAt(2));
        ASSERT_TRUE(animation);
        EXPECT_DOUBLE_EQ(animation->GetPos().x, 120);
        EXPECT_DOUBLE_EQ(animation->GetPos().y, 80 - 20);
        EXPECT_EQ(animation->Get(ip_StartFrame), 2);
        EXPECT_EQ(animation->Get(ip_LifeTime), 6);
    }
}

}  // namespace
