// Script units as values and as the texts of the interaction list.

#include "model/units/ScriptUnitObj.h"

#include "model/services/CommandServices.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace NPropId;
using namespace NScriptUnitObj;

namespace {

// A page owner with the pages (id, title) in order.
class CPages : public ILuPageTitleLookup {
public:
    explicit CPages(std::vector<std::pair<int, wxString>> pages) : m_pages(std::move(pages)) {}

    int PageIndexFromPageId(int pageId) const override
    {
        for (size_t i = 0; i < m_pages.size(); ++i) {
            if (m_pages[i].first == pageId)
                return static_cast<int>(i);
        }
        return -1;
    }
    wxString GetPageTitleAt(int index) const override { return m_pages.at(static_cast<size_t>(index)).second; }

private:
    std::vector<std::pair<int, wxString>> m_pages;
};

const PageOwnerPtr& Document()
{
    static const PageOwnerPtr pages = std::make_shared<CPages>(
        std::vector<std::pair<int, wxString>>{{101, "Intro"}, {102, "Menu"}, {101, "Intro again"}});
    return pages;
}

// The key names the edit commands will give; two are enough here.
wxString TestKeyNames(int keyCode)
{
    return keyCode == 65 ? "A" : keyCode == 13 ? "Enter" : "";
}

class ScriptUnitText : public testing::Test {
protected:
    const NLuCommand::CScopedKeyNameTable keyNames{&TestKeyNames};
};

SScriptEvent Event(int code, int number = 0, const wxString& text = "")
{
    SScriptEvent event = SScriptEvent::SimpleEvent(code, "");
    event.number = number;
    event.text = text;
    return event;
}

SScriptAction Action(int code, int number = 0)
{
    SScriptAction action;
    action.code = code;
    action.number = number;
    return action;
}

}  // namespace

TEST_F(ScriptUnitText, Triggers)
{
    struct Case {
        SScriptEvent event;
        const char* text;
    };
    const Case cases[] = {
        {SScriptEvent::SimpleEvent(0x101, ""), "mouse-click"},
        {SScriptEvent::OnClick(""), "mouse-click"},
        {SScriptEvent::OnRollOut(""), "mouse-out"},
        {SScriptEvent::OnRollOver(""), "mouse-over"},
        {SScriptEvent::OnKey(65, ""), "Pressed 'A' on keyboard"},
        {SScriptEvent::OnKey(13, ""), "Pressed 'Enter' on keyboard"},
        {SScriptEvent::OnKey(999, ""), "Pressed '' on keyboard"},  // a key the table does not name
        {SScriptEvent::OnEndOfPage(""), "When reached the end of page"},
        {SScriptEvent::OnTopOfPage(""), "At the top of page"},
        {SScriptEvent::OnFrame(0, ""), "At the top of page"},
        {SScriptEvent::OnFrame(12, ""), "At the frame 12"},
        {SScriptEvent::OnFrame(16000, ""), "At the frame 16000"},
        {Event(0x1003, 0, "boing.mp3"), "When sound boing.mp3 ends"},
        {Event(0x500), "Not supported"},
        {Event(0), "Not supported"},
        {SScriptEvent::OnClick("x>3"), "mouse-click if ( x>3 )"},
        {SScriptEvent::OnFrame(5, "n == 100%"), "At the frame 5 if ( n == 100% )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.event.ToString(Document()), c.text);
        EXPECT_EQ(c.event.ToString(nullptr), c.text);  // the owner plays no part
    }
    EXPECT_EQ(SScriptEvent::OnClick("x>3").ToStringCore(), "mouse-click");
}

TEST_F(ScriptUnitText, Actions)
{
    struct Case {
        SScriptAction action;
        PageOwnerPtr owner;
        const char* text;
    };
    const Case cases[] = {
        {SScriptAction::AbsolutePage(102), Document(), "Move to Menu"},
        {SScriptAction::AbsolutePage(101), Document(), "Move to Intro"},  // the first page of the id
        {SScriptAction::AbsolutePage("clip1", 102), Document(), "Move to Menu"},
        {SScriptAction::AbsolutePage(555), Document(), "Move to '***missing***'"},
        {SScriptAction::AbsolutePage(101), nullptr, "Move to '***missing***'"},
        {SScriptAction::RelativePage(0), Document(), "Move to top of page"},
        {SScriptAction::RelativePage(1), Document(), "Move to next page"},
        {SScriptAction::RelativePage(-1), Document(), "Move to previous page"},
        {SScriptAction::RelativePage(3), Document(), "Move to 3"},
        {SScriptAction::RelativePage("clip1", -2), Document(), "Move to -2"},
        {SScriptAction::Stop(), Document(), "Stop"},
        {SScriptAction::Stop("clip1"), Document(), "Stop"},
        {SScriptAction::Play(), nullptr, "Replay"},
        {SScriptAction::Browse("_blank", "a.html"), nullptr, "Open URL <a.html> ( target : _blank)"},
        {SScriptAction::Browse("", "a.html"), nullptr, "Open URL <a.html> ( target : )"},
        {SScriptAction::UserScript("trace('50%');"), nullptr, "Specify Action : trace('50%');"},
        {Action(0x400), Document(), "Unsupported action."},
        {Action(0), Document(), "Unsupported action."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.action.ToString(c.owner), c.text);
    }
}

TEST(ScriptUnitValues, BuildersFillTheFieldsTheStoreMapsTo)
{
    const SScriptAction browse = SScriptAction::Browse("_blank", "a.html");
    EXPECT_EQ(browse.code, 0x301);
    EXPECT_EQ(browse.text, "a.html");
    EXPECT_EQ(browse.object, "_blank");

    const SScriptAction page = SScriptAction::AbsolutePage("clip1", 42);
    EXPECT_EQ(page.code, 0x101);
    EXPECT_EQ(page.number, 42);
    EXPECT_EQ(page.object, "clip1");
    EXPECT_EQ(page.PageOwner(), "Movie Clip [clip1]");
    EXPECT_EQ(SScriptAction::Play().PageOwner(), "Document");
    EXPECT_EQ(SScriptAction::Stop("c").code, 0x201);
    EXPECT_EQ(SScriptAction::Play("c").code, 0x202);
    EXPECT_EQ(SScriptAction::RelativePage(-1).code, 0x102);
    EXPECT_EQ(SScriptAction::UserScript("stop();").code, 0x801);

    const SScriptEvent key = SScriptEvent::OnKey(65, "ready");
    EXPECT_EQ(key.code, 0x201);
    EXPECT_EQ(key.number, 65);
    EXPECT_EQ(key.condition, "ready");
    EXPECT_EQ(SScriptEvent::OnTopOfPage("").code, 0x1002);
    EXPECT_EQ(SScriptEvent::OnTopOfPage("").number, 0);
    EXPECT_EQ(SScriptEvent::OnEndOfPage("").code, 0x1001);
}

TEST(ScriptUnitValues, ListEntryReadsAStoredUnit)
{
    auto unit = CLuScriptUnit::New();
    unit->Set(ip_ScriptTrigger, 0x102);
    unit->Set(ip_ScriptTriggerParamI, 4);
    unit->Set(ip_ScriptTriggerParamS, "s");
    unit->Set(ip_ScriptConditionS, "x>3");
    unit->Set(ip_ScriptType, 0x101);
    unit->Set(ip_ScriptParamI, 101);
    unit->Set(ip_ScriptParamS, "t");
    unit->Set(ip_ScriptObject, "clip1");

    const CScriptUnit entry(Document(), unit);
    EXPECT_EQ(entry.GetEvent().code, 0x102);
    EXPECT_EQ(entry.GetEvent().number, 4);
    EXPECT_EQ(entry.GetEvent().text, "s");
    EXPECT_EQ(entry.GetEvent().condition, "x>3");
    EXPECT_EQ(entry.GetAction().code, 0x101);
    EXPECT_EQ(entry.GetAction().number, 101);
    EXPECT_EQ(entry.GetAction().text, "t");
    EXPECT_EQ(entry.GetAction().object, "clip1");
    EXPECT_EQ(entry.GetPageOwner(), Document());
    EXPECT_EQ(entry.ToString(Document()), "mouse-click if ( x>3 ) Move to Intro");

    unit->Set(ip_ScriptConditionS, "");
    const CScriptUnit copy(CScriptUnit(Document(), unit));
    EXPECT_EQ(copy.ToString(Document()), "mouse-click Move to Intro");

    const CScriptUnit built(Document(), SScriptAction::RelativePage(1), SScriptEvent::OnRollOver(""));
    EXPECT_EQ(built.ToString(Document()), "mouse-over Move to next page");

    // An empty unit reads as empty values rather than failing.
    const CScriptUnit none(Document(), std::shared_ptr<CLuScriptUnit>());
    EXPECT_EQ(none.GetEvent().code, 0);
    EXPECT_EQ(none.GetAction().code, 0);
    EXPECT_EQ(CScriptUnit().ToString(nullptr), "Not supported Unsupported action.");
}

TEST(ScriptUnitValues, KeysHaveNoNamesUntilTheCommandsGiveTheirTable)
{
    EXPECT_EQ(KeyCodeToString(65), "");
    {
        const NLuCommand::CScopedKeyNameTable keyNames(&TestKeyNames);
        EXPECT_EQ(KeyCodeToString(65), "A");
    }
    EXPECT_EQ(KeyCodeToString(65), "");
}
