// The menu bars and pop-up menus as the builders make them: every entry's id, label with its
// shortcut and kind, the submenus, the item kinds, and that no two entries of a bar share a key.

#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"
#include "widgets/vocabulary/MenuCreator.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <wx/accel.h>
#include <wx/menu.h>

using namespace NMenuCreator;

namespace {

// One line per entry: "id label" (label with its shortcut after a tab written as " | "),
// " [check]" for check entries, "---" for separators, "> Title" opening a submenu and "<"
// closing it.
void Dump(const wxMenu* menu, std::vector<std::string>& lines)
{
    // Rows come out depth first in menu order, so comparing two lists also checks the position of
    // the entries, not just their presence.
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        // Tested before anything else, so that a separator adds a bare "---" and its id and empty
        // label never reach the row format below.
        if (item->IsSeparator()) {
            lines.push_back("---");
            continue;
        }
        // GetItemLabel keeps the tab and the shortcut text, which GetItemLabelText would strip.
        // The tab becomes " | " so that a wrong shortcut is readable in a failure message.
        wxString label = item->GetItemLabel();
        label.Replace("\t", " | ");
        // A submenu's own id is left out of its row because the toolkit may generate it, so it is
        // no fixed value to compare with. The recursion appends to the same list, which puts the
        // nested rows between the "> Title" and "<" lines.
        if (item->IsSubMenu()) {
            lines.push_back("> " + label.utf8_string());
            Dump(item->GetSubMenu(), lines);
            lines.push_back("<");
            continue;
        }
        // For example, id 8238 with the label "Zoom Out", a tab and "Ctrl+-" gives "8238 Zoom Out
        // | Ctrl+-".
        std::string line = std::to_string(item->GetId()) + " " + label.utf8_string();
        // Check is the one kind that gets a mark. A radio entry would give the same row as a
        // normal one, so kinds beyond check need a test of their own.
        if (item->GetKind() == wxITEM_CHECK)
            line += " [check]";
        lines.push_back(line);
    }
}

// Starts from an empty list, so the result can be compared directly with an expected one; the
// two-argument overload appends to whatever is already there.
std::vector<std::string> Dump(const wxMenu* menu)
{
    std::vector<std::string> lines;
    Dump(menu, lines);
    return lines;
}

// Shared by both menu bars. This list and the three after it must stay above kMainFrame and
// kParentFrame: those copy them during static initialization, which runs in order of definition
// within a source file.
const std::vector<std::string> kHelp = {"5009 Quillo3 Help | F1",
                                        "---",
                                        "8397 Go to Quillo3 Web Page",
                                        "8401 Important Quillo3 Information",
                                        "8400 Check the Latest Updates for the Software",
                                        "---",
                                        "8399 Go to Sharvo Web Page",
                                        "5014 About Quillo3"};
// Expected both in the Items menu of the main bar and in the item pop-up, so a change to these
// rows has to hold for both builders.
const std::vector<std::string> kOverlay = {"8331 Bring to Front | Shift+Ctrl+UP",
                                           "8332 Bring Forward | Ctrl+UP",
                                           "8333 Bring Backward | Ctrl+DOWN",
                                           "8334 Bring Back | Shift+Ctrl+DOWN",
                                           "---",
                                           "8337 Invert Order",
                                           "8336 Group"};
const std::vector<std::string> kAlign = {"8318 Left End",
                                         "8319 Center (Horizontal)",
                                         "8320 Right End",
                                         "8325 Center of the Page (Horizontal)",
                                         "8326 Equal Spacing (Horizontal) | Shift+Ctrl+E",
                                         "---",
                                         "8321 Top",
                                         "8322 Center (Vertical)",
                                         "8323 Bottom",
                                         "8324 Center of the Page (Vertical)",
                                         "8327 Equal Spacing (Vertical) | Shift+Ctrl+S"};
// Expected in three places: the zoom submenu of View, the same submenu in the stage pop-up, and
// the zoom drop-down, where the rows stand at the top level without a "> Title" and "<" around
// them.
const std::vector<std::string> kMagnify = {"8238 Zoom Out | Ctrl+-",
                                           "8239 Zoom In | Ctrl++",
                                           "---",
                                           "8229 1/8 [check]",
                                           "8230 1/4 [check]",
                                           "8231 1/2 [check]",
                                           "8232 No Scale | Ctrl+1 [check]",
                                           "8233 2 x | Ctrl+2 [check]",
                                           "8234 4 x | Ctrl+4 [check]",
                                           "8235 8 x | Ctrl+8 [check]",
                                           "---",
                                           "8237 Fit to Window | Ctrl+0 [check]"};

// Lets shared lists and literal rows be mixed in one expected menu. The parts are copied in the
// order given, and an empty part adds nothing.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Writes a submenu the way Dump does. Sub("Movie Clip", ...) with two entries gives four rows: ">
// Movie Clip", the two entries and "<". The two must change together if the notation changes.
std::vector<std::string> Sub(const std::string& title, const std::vector<std::string>& entries)
{
    return Join({{"> " + title}, entries, {"<"}});
}

// The title is compared with the menu's label without mnemonics, the rows with the output of Dump.
struct SMenuRows {
    std::string title;
    std::vector<std::string> rows;
};

// The order of the menus matters, since ExpectBar pairs them with the bar by index. Shortcuts are
// compared as written, so "Shift+Ctrl+G" would not match "Ctrl+Shift+G" here even though both name
// the same keys. The Window menu is expected to end in a separator.
const std::vector<SMenuRows> kMainFrame = {
    {"File",
     {"8259 New Document... | Ctrl+N",
      "5000 Open... | Ctrl+O",
      "5003 Save | Ctrl+S",
      "5004 Save As...",
      "5001 Close | Ctrl+W",
      "---",
      "8261 Photo Wizard...",
      "8260 Load Component...",
      "8263 Show Startup Menu...",
      "---",
      "8371 Publish...",
      "8372 Export to video...",
      "8366 Preview entirely... | F5",
      "8262 HTML Source...",
      "---",
      "8374 Upload To Sharvo...",
      "---",
      "5022 Preferences...",
      "---",
      "5006 Exit Quillo3 | Ctrl+Q"}},
    {"Edit",
     {"5007 Undo | Ctrl+Z", "5008 Redo | Shift+Ctrl+Z", "---", "5031 Cut | Ctrl+X", "5032 Copy | Ctrl+C",
      "5033 Paste | Ctrl+V", "5038 Delete", "---", "5037 Select All | Ctrl+A", "---", "8249 Show Grid | Ctrl+I [check]",
      "8395 Snap to Grid | Ctrl+U [check]", "8396 Grid Display Settings... | Ctrl+Alt+I"}},
    {"Library", Join({Sub("Movie Clip", {"8269 New Movie Clip...", "8368 Preview..."}),
                      Sub("Drawing Pad", {"8271 New Drawing Pad...", "8369 Preview"}),
                      Sub("Flip Animation", {"8273 New Flip Animation...", "8370 Preview"}),
                      {"---", "8276 Save as Component...", "8275 Delete"}})},
    {"Page",
     {"8286 Go to Previous Page | PGUP", "8285 Go to Next Page | PGDN", "---", "8279 New Page",
      "8281 Save As Component...", "8367 Page Preview... | Shift+F5", "---", "8280 Delete", "---",
      "8283 Replace with Next Page", "8284 Replace with Previous Page", "---", "8288 Setting Page Action...",
      "8282 Remove Background"}},
    {"Items", Join({Sub("Add items", {"8291 Rectangle", "8292 Circle", "8293 Polygon", "8294 Star", "8295 Line",
                                      "8302 Pencil", "8303 Pen", "8298 Text...", "8299 Image...", "8300 Sound...",
                                      "8301 Video...", "---", "8304 Address Item...", "8305 Message Item..."}),
                    {"8362 Draw Repeat [check]", "---"},
                    Sub("Change Overlay", kOverlay),
                    {"8339 Add Animation", "8315 Restore to Original Size"},
                    Sub("Align Positions", kAlign),
                    {"---", "8307 Group | Ctrl+G", "8308 Ungroup | Ctrl+Shift+G", "8310 Mask", "8312 Edit text string",
                     "---", "8311 Setting Item Action..."}})},
    {"View",
     Join({Sub("Panel", {"8217 Material | Ctrl+E [check]", "8222 Timeline | Ctrl+R [check]",
                         "8221 Page | Ctrl+D [check]", "8223 Property & Library | Ctrl+T [check]"}),
           {"8226 Toolbar [check]", "8227 Status Bar [check]", "---"},
           Sub("Zoom In/Out the Editing window", kMagnify),
           {"8245 Zoom Out Timeline | Ctrl+K", "8246 Zoom In Timeline | Ctrl+L", "---", "8240 View Masked Part [check]",
            "8241 View Mask Edge [check]", "---", "8247 Return to Normal Window", "8248 Use Enlarged Window"}})},
    {"Window", {"8193 New Window", "8194 Close Window", "---"}},
    {"Help", kHelp},
};

const std::vector<SMenuRows> kParentFrame = {
    {"File",
     {"8259 New Document... | Ctrl+N", "5000 Open... | Ctrl+O", "---", "8261 Photo Wizard...",
      "8263 Show Startup Menu...", "---", "5022 Preferences...", "---", "5006 Exit Quillo3 | Ctrl+Q"}},
    {"Help", kHelp},
};

class MenuCreator : public quillo_test::CGuiTest {};

// The bar is never attached to a frame, which would take ownership of it, so the unique_ptr has to
// delete it together with its menus.
void ExpectBar(void (*build)(wxMenuBar*), const std::vector<SMenuRows>& expected)
{
    std::unique_ptr<wxMenuBar> bar(new wxMenuBar);
    build(bar.get());
    // The loop indexes the bar by the expected list, so a differing count must stop here.
    // ASSERT_EQ returns from this helper alone; the calling test carries on with its next line.
    ASSERT_EQ(bar->GetMenuCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bar->GetMenuLabelText(i).utf8_string(), expected[i].title);
        EXPECT_EQ(Dump(bar->GetMenu(i)), expected[i].rows) << expected[i].title;
    }
}

// Every shortcut of a menu and its submenus, as the toolkit parsed it, with the labels using it.
void CollectKeys(const wxMenu* menu, std::multimap<std::string, std::string>& keys)
{
    // A multimap is needed because a plain map would silently drop the second entry with the same
    // key, which is the very case being looked for.
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        // GetAccel returns a new object owned by the caller, or null for an entry without a
        // shortcut, hence the unique_ptr and the test on it. The key is the parsed shortcut
        // written out again, so "Ctrl+Shift+G" and "Shift+Ctrl+G" count as the same one.
        if (item->IsSubMenu())
            CollectKeys(item->GetSubMenu(), keys);
        else if (std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel()); accel)
            keys.emplace(accel->ToRawString().utf8_string(), item->GetItemLabelText().utf8_string());
    }
}

}  // namespace

TEST_F(MenuCreator, BuildsBothMenuBarsEntryForEntry)
{
    ExpectBar(&MainFrame, kMainFrame);
    ExpectBar(&ParentFrame, kParentFrame);
    // ExpectBar has already deleted the bars it built, so the lookup by title needs another.
    std::unique_ptr<wxMenuBar> bar(new wxMenuBar);
    MainFrame(bar.get());
    // FindMenu gives a position counted from zero: File is 0 and Window, the seventh menu, is 6.
    EXPECT_EQ(bar->FindMenu("Window"), 6);
}

TEST_F(MenuCreator, BuildsEveryPopUpMenuEntryForEntry)
{
    struct SCase {
        const char* name;
        void (*build)(wxMenu*);
        std::vector<std::string> rows;
    };
    // The rows are not always those of the menu bar: the stage pop-up expects "Grid Display
    // Settings..." as a check entry, while the Edit menu has it as a normal one.
    const std::vector<SCase> cases = {
        {"library",
         &LibraryCanvas,
         {"8269 New Movie Clip...", "8271 New Drawing Pad...", "8273 New Flip Animation...", "---", "5031 Cut | Ctrl+X",
          "5032 Copy | Ctrl+C", "5033 Paste | Ctrl+V", "8275 Delete", "---", "8276 Save as Component..."}},
        {"page",
         &PageCanvas,
         {"8286 Go to Previous Page | PGUP", "8285 Go to Next Page | PGDN", "---", "8279 New Page",
          "8281 Save As Component...", "---", "5031 Cut | Ctrl+X", "5032 Copy | Ctrl+C", "5033 Paste | Ctrl+V",
          "8280 Delete", "---", "8283 Replace with Next Page", "8284 Replace with Previous Page", "---",
          "8288 Setting Page Action...", "8282 Remove Background"}},
        {"items", &ItemCanvas,
         Join({{"5031 Cut | Ctrl+X", "5032 Copy | Ctrl+C", "5033 Paste | Ctrl+V", "5038 Delete", "---"},
               Sub("Change Overlay", kOverlay),
               {"8339 Add Animation", "8315 Restore to Original Size"},
               Sub("Align Positions", kAlign),
               {"---", "8307 Group | Ctrl+G", "8308 Ungroup | Ctrl+Shift+G", "8310 Mask", "8312 Edit text string",
                "---", "8311 Setting Item Action..."}})},
        {"zoom drop", &ViewMagnifyDropButton, kMagnify},
        {"stage, nothing selected", &ItemMainCanvasNoSelected,
         Join({{"5007 Undo | Ctrl+Z", "5008 Redo | Shift+Ctrl+Z", "---", "5033 Paste | Ctrl+V", "5038 Delete", "---",
                "5037 Select All | Ctrl+A", "---"},
               Sub("Zoom In/Out the Editing window", kMagnify),
               {"---", "8249 Show Grid | Ctrl+I [check]", "8395 Snap to Grid | Ctrl+U [check]",
                "8396 Grid Display Settings... | Ctrl+Alt+I [check]", "---", "8288 Setting Page Action...",
                "8282 Remove Background"}})},
        {"timeline, nothing selected",
         &ItemTLItemCanvasNoSelected,
         {"5007 Undo | Ctrl+Z", "5008 Redo | Shift+Ctrl+Z", "---", "5033 Paste | Ctrl+V", "5038 Delete", "---",
          "5037 Select All | Ctrl+A", "---", "8245 Zoom Out Timeline | Ctrl+K", "8246 Zoom In Timeline | Ctrl+L"}},
        {"animation drop", &AnimationObjectDropMenu, {"8375 Properties", "8376 Remove"}},
    };
    // A new menu for each case keeps the rows of one builder out of the next comparison. It lives
    // on the stack and deletes its submenus when it goes.
    for (const SCase& c : cases) {
        wxMenu menu;
        c.build(&menu);
        EXPECT_EQ(Dump(&menu), c.rows) << c.name;
    }
}

TEST_F(MenuCreator, KindsAndSubmenusFollowTheAssemblerRules)
{
    const CItem item(cid_grid_disp, L"Show Grid\tCtrl+I", nullptr);
    EXPECT_EQ(item.GetHelp(), "") << "a null help is the empty text";
    struct SKind {
        wxItemKind from, given, expected;
    };
    // Normal, check and radio replace the kind; separator, dropdown and the end marker wxITEM_MAX
    // leave it as it was. With check and then separator, the first + makes the item a check entry
    // and the second changes nothing, so check is expected.
    for (const SKind& k :
         {SKind{wxITEM_NORMAL, wxITEM_CHECK, wxITEM_CHECK}, SKind{wxITEM_NORMAL, wxITEM_RADIO, wxITEM_RADIO},
          SKind{wxITEM_CHECK, wxITEM_NORMAL, wxITEM_NORMAL}, SKind{wxITEM_NORMAL, wxITEM_SEPARATOR, wxITEM_NORMAL},
          SKind{wxITEM_CHECK, wxITEM_SEPARATOR, wxITEM_CHECK}, SKind{wxITEM_CHECK, wxITEM_DROPDOWN, wxITEM_CHECK},
          SKind{wxITEM_NORMAL, wxITEM_MAX, wxITEM_NORMAL}}) {
        // Adding a kind yields another item and leaves the const original alone, so all the cases
        // can start from the same one. The id and label must survive both additions.
        const CItem copy = (item + k.from) + k.given;
        EXPECT_EQ(copy.GetKind(), k.expected) << k.from << " + " << k.given;
        EXPECT_EQ(copy.GetId(), cid_grid_disp);
        EXPECT_EQ(copy.GetLabel(), item.GetLabel());
    }

    // A submenu entry: any id (the toolkit hands out a fresh negative one), the title, no help.
    wxMenu parent;
    const CItem title(L"Align");
    // Calling the title with an item starts the submenu, the empty call adds a separator, and the
    // next call adds another item. The result is the three rows "1 One", "---" and "2 Two" checked
    // below.
    CMenuAssembler sub = title(CItem(1, L"One", L"first"))()(CItem(2, L"Two", L"second"));
    sub.Append(&parent);
    // Must hold before the entry at position 0 is fetched and dereferenced.
    ASSERT_EQ(parent.GetMenuItemCount(), 1u);
    const wxMenuItem* entry = parent.FindItemByPosition(0);
    EXPECT_TRUE(entry->IsSubMenu());
    EXPECT_LE(entry->GetId(), wxID_ANY);
    EXPECT_EQ(entry->GetItemLabel(), "Align");
    EXPECT_EQ(entry->GetHelp(), "");
    EXPECT_EQ(Dump(entry->GetSubMenu()), (std::vector<std::string>{"1 One", "---", "2 Two"}));
    EXPECT_EQ(entry->GetSubMenu()->FindItem(1)->GetHelp(), "first");
}

TEST_F(MenuCreator, NoTwoEntriesOfABarShareAShortcutAndTheKeysOthersRelyOnParse)
{
    // The bars are checked one at a time because they share shortcuts on purpose: Ctrl+N, for one,
    // is in both File menus.
    for (void (*build)(wxMenuBar*) : {&MainFrame, &ParentFrame}) {
        std::unique_ptr<wxMenuBar> bar(new wxMenuBar);
        build(bar.get());
        std::multimap<std::string, std::string> keys;
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            CollectKeys(bar->GetMenu(i), keys);
        // A key used twice is visited twice, once for each label, so the failure messages name
        // both of the clashing entries.
        for (auto it = keys.begin(); it != keys.end(); ++it)
            EXPECT_EQ(keys.count(it->first), 1u) << it->first << " on " << it->second;
    }

    std::unique_ptr<wxMenuBar> bar(new wxMenuBar);
    MainFrame(bar.get());
    // A null result also means there is no accelerator object to free, so none is held here.
    EXPECT_EQ(bar->FindItem(cid_sharvo)->GetAccel(), nullptr) << "the upload has no shortcut";
    struct SKey {
        int id, flags, code;
    };
    // Flags are a bit set, so "Shift+Ctrl+Z" has to parse to control and shift together, whatever
    // their order. Plus and minus are the delicate keys: the same characters separate the parts of
    // a shortcut text, and in "Ctrl++" the last one must still be read as the key.
    for (const SKey& k : {SKey{5008, wxACCEL_CTRL | wxACCEL_SHIFT, 'Z'}, SKey{5006, wxACCEL_CTRL, 'Q'},
                          SKey{5009, wxACCEL_NORMAL, WXK_F1}, SKey{cid_grid_snap, wxACCEL_CTRL, 'U'},
                          SKey{cid_tl_zoomin, wxACCEL_CTRL, 'L'}, SKey{cid_tl_zoomout, wxACCEL_CTRL, 'K'},
                          SKey{cid_zoomin, wxACCEL_CTRL, '+'}, SKey{cid_zoomout, wxACCEL_CTRL, '-'}}) {
        // FindItem searches submenus too, which the zoom entries need, as they sit one level below
        // the View menu.
        std::unique_ptr<wxAcceleratorEntry> accel(bar->FindItem(k.id)->GetAccel());
        ASSERT_TRUE(accel) << k.id;
        EXPECT_EQ(accel->GetFlags(), k.flags) << k.id;
        EXPECT_EQ(accel->GetKeyCode(), k.code) << k.id;
    }
}
