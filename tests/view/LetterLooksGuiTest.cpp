// The different letters a page may show where letters come in through the view: a page that
// shows 4,000 refuses a text of 97 more pasted from another document, and a page of 4,097 is
// refused pasted from another document or loaded from a component, each with the bell and the
// message that says why, and changes nothing.

#include "ViewTestKit.h"

#include "commands/PartialLoad.h"
#include "model/items/LuLetter.h"
#include "model/items/LuTextItem.h"
#include "resources/CommandIds.h"
#include "support/DocumentBytes.h"
#include "support/GuiTestKit.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

using namespace quillo_test;

namespace {

// A text of the letter "A" in the colours first ... first + count - 1: as many different letters.
std::shared_ptr<CLuTextItem> Coloured(int count, int first)
{
    auto text = CLuTextItem::New();
    text->Set(NPropId::ip_Title, "letters");
    for (int i = 0; i < count; ++i) {
        auto letter = CLuLetter::New();
        letter->Set(NPropId::ip_LetterCharCode, int('A'));
        letter->Set(NPropId::ip_ForeColor, first + i);
        text->PushBackLetter(letter);
    }
    return text;
}

class LetterLooksTest : public CViewTest {
protected:
    void TearDown() override
    {
        // The clipboard lets go of the copies it parked.
        if (wxTheClipboard->Open()) {
            wxTheClipboard->SetData(new wxTextDataObject(""));
            wxTheClipboard->Close();
        }
        CViewTest::TearDown();
    }
    size_t Commands() const { return d.doc->GetCommandProcessor()->GetCommands().size(); }
};

TEST_F(LetterLooksTest, APageAtItsLettersRefusesMoreFromAnotherDocumentWithTheBellAndTheMessage)
{
    page->PushBackItem(Coloured(4000, 0));
    d.doc->Modify(false);
    // Another document, whose first page holds a text of 97 letters not on ours, and whose
    // second page shows 4,097.
    CViewedDocument other(m.manager);
    ASSERT_TRUE(other.view);
    other.view->SetPrompts(&prompts);
    other.Root()->GetPageAt(0)->PushBackItem(Coloured(97, 4000));
    other.Root()->PushBackPage(NewPage("past"));
    other.Root()->GetPageAt(1)->PushBackItem(Coloured(4097, 0));

    const struct {
        const char* what;
        std::function<void()> enter;
    } cases[] = {
        {"its text copied and pasted onto our page",
         [&] {
             NSelection::ItemMap theirs;
             theirs[{0}];
             other.view->_GetSelectionMap() = {{{0}, {{{0}, theirs}}}};
             other.view->SetLastClickPane(2);
             SendMenu(*other.view, wxID_COPY);
             SelectRows({});
             SendMenu(*d.view, wxID_PASTE);
         }},
        {"its page of 4,097 copied and pasted into our pages",
         [&] {
             other.view->_GetSelectionMap() = {{{0}, {{{1}, {}}}}};
             other.view->SetLastClickPane(1);
             SendMenu(*other.view, wxID_COPY);
             d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
             d.view->SetLastClickPane(1);
             SendMenu(*d.view, wxID_PASTE);
         }},
        {"a component's page of 4,097 loaded",
         [&] {
             auto loaded = NewPage("loaded");
             loaded->PushBackItem(Coloured(4097, 0));
             d.view->Submit(new NLuCommand::CPartialLoad(d.doc, std::make_shared<LuObjVector>(LuObjVector{loaded}),
                                                         d.Root(), page));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = RootBytes(*d.doc);
        const size_t commands = Commands();
        const int pages = d.Root()->GetPageCount();
        const int bells = prompts.bells;
        prompts.messages.clear();
        c.enter();
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0], CQuilloDocument::LettersNotDoneText().utf8_string());
        EXPECT_EQ(prompts.bells, bells + 1);
        EXPECT_EQ(RootBytes(*d.doc), before);
        EXPECT_EQ(page->GetItemCount(), 1);
        EXPECT_EQ(d.Root()->GetPageCount(), pages);
        EXPECT_EQ(Commands(), commands);
        EXPECT_FALSE(d.doc->IsModified());
    }
    other.doc->Modify(false);
}

}  // namespace
