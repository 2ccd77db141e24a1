// The New dialog in a real window: its preset list from "PresetSizes.txt" (or the built-in
// sizes), choosing a preset, the range-checked number fields, typed-key filtering, OK and Cancel.

#include "app/DocSizeSelectorDlg.h"
#include "support/GuiTestKit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using quillo_test::PumpEvents;

namespace {

// Points QUILLO_MODULE_DIR at a folder of the test's own, so that the dialog reads the
// PresetSizes.txt written there, or finds none. A test must write the file before it creates the
// dialog.
class DocSizeSelector : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        // The process id keeps test processes that run side by side apart. Tests within one
        // process share the name, which is why TearDown deletes the folder.
        dir = std::filesystem::temp_directory_path() / ("docsize-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        ::setenv("QUILLO_MODULE_DIR", dir.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("QUILLO_MODULE_DIR");
        std::filesystem::remove_all(dir);
        CGuiTest::TearDown();
    }
    // Binary mode writes the bytes unchanged, and opening the file discards what an earlier case
    // wrote.
    void WritePresets(const std::string& bytes) { std::ofstream(dir / "PresetSizes.txt", std::ios::binary) << bytes; }
    // The cast is unchecked, so the id must belong to a combo box; likewise Field needs the id of
    // a text control.
    static wxComboBox* List(wxWindow* dialog, int id) { return static_cast<wxComboBox*>(dialog->FindWindow(id)); }
    static wxTextCtrl* Field(wxWindow* dialog, int id) { return static_cast<wxTextCtrl*>(dialog->FindWindow(id)); }

    std::filesystem::path dir;
};

}  // namespace

TEST_F(DocSizeSelector, ListsPresetsByOrderDroppingBadSizesAndPreselectsTheNearest)
{
    const std::string builtInFirst = "Standard  ( 640×480 )";
    const struct {
        const char* name;
        // The damaged case passes its length, 18, because its first byte is a NUL. Without the
        // length the string would be empty and would only repeat the "no file" case.
        std::string file;  // empty: no file at all
        std::vector<std::string> firstEntries;
        // Nearness is measured from 640 x 480. Widths 600 and 680 are both 40 away, so order 2
        // wins over order 5 and Wide is selected.
        int selected;
        const char* width;
        const char* height;
        // An index in the player list, set from the preset's version: 70 gives 2 and 80 gives 1.
        int player;
    } cases[] = {
        {"sorted, first of equal orders, bad sizes dropped",
         "[Large]\nwidth=800\nheight=600\norder=20\nversion=80\n"
         "[Exact]\nwidth=640\nheight=480\norder=10\nversion=70\n"
         "[Same order]\nwidth=320\nheight=240\norder=10\nversion=90\n"
         "[Zero]\nwidth=0\nheight=480\norder=1\n[Too wide]\nwidth=2881\nheight=480\norder=2\n"
         "[Negative]\nwidth=-4\nheight=480\norder=3\n[No height]\nwidth=640\norder=4\n"
         "[Widest]\nwidth=2880\nheight=1\norder=30\nversion=11\n",
         {"Exact  ( 640×480 )", "Large  ( 800×600 )", "Widest  ( 2880×1 )"},
         0,
         "640",
         "480",
         2},
        {"equally near: the smaller order wins",
         "[Narrow]\nwidth=600\nheight=480\norder=5\nversion=70\n"
         "[Wide]\nwidth=680\nheight=480\norder=2\nversion=80\n",
         {"Wide  ( 680×480 )", "Narrow  ( 600×480 )"},
         0,
         "680",
         "480",
         1},
        {"no file", "", {builtInFirst}, 0, "640", "480", 0},
        {"damaged file", std::string("\x00\xff\xfe[\x01\n=\x80\x81garbage[[", 18), {builtInFirst}, 0, "640", "480", 0},
        {"no usable size", "[Zero]\nwidth=0\nheight=0\n[]\nwidth=1\nheight=1\n", {builtInFirst}, 0, "640", "480", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir / "PresetSizes.txt");
        if (!c.file.empty())
            WritePresets(c.file);
        auto* dialog = new CDocSizeSelectorDlg(nullptr);
        // Fills the controls without showing the dialog, which is enough to read them back.
        dialog->TransferDataToWindow();
        wxComboBox* presets = List(dialog, ID_DOCSIZE_PRESETS);
        ASSERT_GE(presets->GetCount(), c.firstEntries.size());
        // In this table a single expected entry marks the cases that fall back to the built-in
        // sizes. Only the first of those is compared, so the list may grow.
        if (c.file.empty() || c.firstEntries.size() == 1)
            EXPECT_GT(presets->GetCount(), 1u);  // the built-in list
        else
            EXPECT_EQ(presets->GetCount(), c.firstEntries.size());
        for (size_t i = 0; i < c.firstEntries.size(); ++i)
            EXPECT_EQ(presets->GetString(i).utf8_string(), c.firstEntries[i]);
        EXPECT_EQ(presets->GetSelection(), c.selected);
        EXPECT_EQ(Field(dialog, ID_DOCSIZE_WIDTH)->GetValue(), c.width);
        EXPECT_EQ(Field(dialog, ID_DOCSIZE_HEIGHT)->GetValue(), c.height);
        EXPECT_EQ(List(dialog, ID_DOCSIZE_PLAYER)->GetSelection(), c.player);
        // Destroy on a top-level window only schedules the deletion; pumping events carries it out
        // before the next case.
        dialog->Destroy();
        PumpEvents(20);
    }
}

TEST_F(DocSizeSelector, ChoosingAPresetSetsSizeAndPlayerTogetherAndTypingKeepsOnlyDigits)
{
    WritePresets(
        "[Standard]\nwidth=640\nheight=480\norder=1\nversion=90\n"
        "[Phone]\nwidth=176\nheight=208\norder=2\nversion=20\n");
    auto* dialog = new CDocSizeSelectorDlg(nullptr);
    dialog->Show();
    dialog->InitDialog();
    PumpEvents(150);
    wxComboBox* presets = List(dialog, ID_DOCSIZE_PRESETS);
    presets->SetSelection(1);
    // SetSelection sends no event, so the test sends the one a user's choice would cause. Without
    // it the fields would keep the old size.
    wxCommandEvent chosen(wxEVT_COMBOBOX, ID_DOCSIZE_PRESETS);
    chosen.SetEventObject(presets);
    chosen.SetInt(1);
    presets->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(Field(dialog, ID_DOCSIZE_WIDTH)->GetValue(), "176");
    EXPECT_EQ(Field(dialog, ID_DOCSIZE_HEIGHT)->GetValue(), "208");
    EXPECT_EQ(List(dialog, ID_DOCSIZE_PLAYER)->GetStringSelection(), "Flash Lite 2.0");

    // Typed by keyboard: letters and the minus sign are refused, digits and editing keys pass.
    ASSERT_TRUE(quillo_test::FocusTopLevel(dialog));
    wxTextCtrl* width = Field(dialog, ID_DOCSIZE_WIDTH);
    width->SetFocus();
    // With the old 176 selected, the first accepted digit replaces it.
    width->SelectAll();
    PumpEvents(50);
    wxUIActionSimulator keys;
    // Of "8a-0x" only 80 arrives, the backspace leaves 8, and "05" makes it 805. The simulator
    // types into whichever window has the focus, hence the ASSERT above.
    keys.Text("8a-0x");
    keys.Char(WXK_BACK);
    keys.Text("05");
    PumpEvents(200);
    EXPECT_EQ(width->GetValue(), "805");
    EXPECT_EQ(presets->GetSelection(), 1);  // editing a field leaves the chosen preset alone
    EXPECT_TRUE(quillo_test::SaveScreenshot(dialog, "DocSizeSelector.png"));
    dialog->Destroy();
    PumpEvents(30);
}

TEST_F(DocSizeSelector, OkAcceptsOneTo2880AndCancelLeavesThePlayerUntouched)
{
    const struct {
        const char* typed;
        int width;  // 0: refused with the range message, then cancelled
    } cases[] = {{"1", 1}, {"2880", 2880}, {"12a", 12}, {"0", 0}, {"2881", 0}, {"-5", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WritePresets("[Standard]\nwidth=640\nheight=480\norder=1\nversion=90\n");
        bool stayedOpen = false;
        // DoNewDocSizeSelector doesn't return until its dialog closes, so the user's part is set
        // up beforehand and runs while the dialog is modal.
        quillo_test::CWhileModal user([&](wxDialog* dialog) {
            List(dialog, ID_DOCSIZE_PLAYER)->SetSelection(1);
            // ChangeValue goes past the key filter, so texts that can't be typed, such as "12a"
            // and "-5", still reach the check made on OK.
            Field(dialog, ID_DOCSIZE_WIDTH)->ChangeValue(c.typed);
            quillo_test::PressButton(dialog, wxID_OK);
            // Still modal after OK means that the value was refused. The dialog must then be
            // cancelled, or the call below would never return.
            if (dialog->IsModal()) {
                stayedOpen = true;
                EXPECT_EQ(Field(dialog, ID_DOCSIZE_WIDTH)->GetValue(), c.typed);  // the user's text stays
                quillo_test::PressButton(dialog, wxID_CANCEL);
            }
        });
        quillo_test::CMessageBoxAnswerer boxes;
        // 42 is neither the player chosen above nor a value the dialog sets here, so finding it
        // again proves that Cancel wrote nothing.
        int player = 42;
        const std::optional<wxSize> size = DoNewDocSizeSelector(nullptr, &player);
        if (c.width) {
            ASSERT_TRUE(size.has_value());
            // Only the width was edited; 480 comes from the preset.
            EXPECT_EQ(*size, wxSize(c.width, 480));
            EXPECT_EQ(player, 1);
            EXPECT_TRUE(boxes.messages.empty());
        } else {
            EXPECT_TRUE(stayedOpen);
            EXPECT_FALSE(size.has_value());
            EXPECT_EQ(player, 42);
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0], "Valid values are 1 through 2880");
        }
    }
}
