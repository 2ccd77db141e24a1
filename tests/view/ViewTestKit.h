#pragma once
// What the main view's tests share: a frame that implements the view's frame link and logs
// every rebuild, refresh, layout and scroll call in order, a document made through a document
// manager with the real template, and documents with library symbols, pages and items.

#include "document/QuilloDocument.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "view/MainView.h"
#include "view/ViewServices.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace quillo_test {

struct CCallLog {
    std::vector<std::string> calls;
    void Add(const std::string& call) { calls.push_back(call); }
    // The calls so far, then forgets them.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

inline std::string TitleOf(const std::shared_ptr<CLuPage>& page)
{
    return page ? page->Get(NPropId::ip_Title).utf8_string() : "-";
}

inline std::string PathText(const NSelection::Path& path)
{
    std::string text = "[";
    for (size_t i = 0; i < path.size(); ++i)
        text += (i ? "," : "") + std::to_string(path[i]);
    return text + "]";
}

// The selection as "o[0] p[0] t[0,1,0]": every key with its level.
inline std::string Dump(const NSelection::OwnerMap& map)
{
    std::string text;
    auto add = [&text](const std::string& s) { text += (text.empty() ? "" : " ") + s; };
    for (const auto& [owner, pages] : map) {
        add("o" + PathText(owner));
        for (const auto& [page, items] : pages) {
            add("p" + PathText(page));
            for (const auto& item : items)
                add("t" + PathText(item.first));
        }
    }
    return text;
}

class CLogPane : public wxPanel {
public:
    CLogPane(wxWindow* parent, CCallLog& log, int index) : wxPanel(parent), m_log(log), m_index(index) {}
    void Refresh(bool, const wxRect*) override { m_log.Add("refresh pane " + std::to_string(m_index)); }

private:
    CCallLog& m_log;
    int m_index;
};

class CLogCanvas : public IEditCanvas {
public:
    explicit CLogCanvas(CCallLog& log) : m_log(log) {}
    void Rebuild(const std::shared_ptr<CLuPageOwner>&, const std::shared_ptr<CLuPage>& page, int, int,
                 bool fit) override
    {
        m_log.Add("canvas " + TitleOf(page) + (fit ? " fit" : ""));
    }
    void EndPenDrawing() override {}
    void ModifyHandleModels() override {}
    void CallDrawCanvasImage() override {}
    double GetScreenScale() const override { return scale; }
    void SetToolCursor(const wxCursor& cursor) override { lastCursor = &cursor; }
    // The zoom, kept in single precision as the stage keeps it.
    void SetScreenScale(double value, bool) override
    {
        scale = static_cast<float>(value);
        autoScale = false;
        m_log.Add("scale " + std::to_string(value));
    }
    bool IsAutoScale() const override { return autoScale; }
    void AutoScaleOn(const wxSize& size, bool) override
    {
        autoScale = true;
        m_log.Add("fit " + std::to_string(size.x) + "x" + std::to_string(size.y));
    }
    void AutoScaleOff(bool) override
    {
        autoScale = false;
        m_log.Add("fit off");
    }
    void ModifyWorld() override { m_log.Add("flush"); }
    std::optional<wxRealPoint> GetCentreWorldPosition() override { return centre; }
    const wxCursor* lastCursor = nullptr;
    std::optional<wxRealPoint> centre;  // the page point under the window centre, when set
    double scale = 2.0;
    bool autoScale = false;

private:
    CCallLog& m_log;
};

class CLogPanel : public IPropertyPanel {
public:
    explicit CLogPanel(CCallLog& log) : m_log(log) {}
    void Rebuild(const NLuCommand::LuObjSet& objects) override { m_log.Add("panel " + std::to_string(objects.size())); }
    void Discard() override { m_log.Add("discard"); }
    int DrawingPadKind() const override { return 0; }

private:
    CCallLog& m_log;
};

class CLogStrip : public ITitleStrip {
public:
    explicit CLogStrip(CCallLog& log) : m_log(log) {}
    void SetTitle(const wxString& title) override { m_log.Add("title " + title.utf8_string()); }
    void SetupPageListPanel(CMainView&) override { m_log.Add("page strip"); }
    void SetMagDisplay(double scale, bool fit) override
    {
        m_log.Add(fit ? std::string("mag fit") : "mag " + std::to_string(scale));
    }
    long GetValue() const override { return value; }
    void SetValue(long v) override
    {
        value = v;
        m_log.Add("field " + std::to_string(v));
    }
    long value = 0;

private:
    CCallLog& m_log;
};

class CLogTimeline : public ITimelinePane {
public:
    explicit CLogTimeline(CCallLog& log) : m_log(log) {}
    bool IsTimelineShown() const override { return shown; }
    void ChangeTLRatio(int level) override { m_log.Add("tl ratio " + std::to_string(level)); }
    bool CanTLZoomIn() const override { return canZoomIn; }
    void SetAllFolderProperties(bool open) override { m_log.Add(open ? "folders open" : "folders closed"); }
    bool PopupItemMenu(wxWindow*, const wxPoint& client) override
    {
        m_log.Add("item menu at " + std::to_string(client.x) + "," + std::to_string(client.y));
        return true;
    }
    bool shown = true;
    bool canZoomIn = true;

private:
    CCallLog& m_log;
};

// A frame link that offers nothing and ignores every request: no panes, canvas, panel, strips
// or tool. A test's frame derives from it, answers GetDocumentWindow and overrides only what it
// provides.
class CNullFrameLink : public IMainFrameLink {
public:
    wxWindow* GetPaneWindow(int) override { return nullptr; }
    IEditCanvas* GetEditCanvas() override { return nullptr; }
    IPropertyPanel* GetPropertyPanel() override { return nullptr; }
    ITitleStrip* GetEditTitleStrip() override { return nullptr; }
    ITitleStrip* GetPageTitleStrip() override { return nullptr; }
    IDrawTool* GetDrawTool() override { return nullptr; }
    void RebuildTimelineItems() override {}
    void UpdatePaneLayout(int) override {}
    void EnsurePaneEntryVisible(int, int) override {}
    void CheckCommand(int, bool) override {}
    void SetShowHidePanel(int, bool) override {}
    void DetachView() override {}
};

// A real frame, not shown, that logs what the view asks of its windows.
class CRecordingFrame : public wxFrame, public IMainFrameLink {
public:
    CRecordingFrame()
        : wxFrame(nullptr, wxID_ANY, "view test frame"),
          canvas(log),
          panel(log),
          editStrip(log),
          pageStrip(log),
          timeline(log)
    {
        for (int i = 0; i < 3; ++i)
            m_panes[i] = new CLogPane(this, log, i);
    }
    void Refresh(bool, const wxRect*) override { log.Add("refresh window"); }

    wxWindow* GetDocumentWindow() override { return this; }
    wxWindow* GetPaneWindow(int pane) override { return pane >= 0 && pane < 3 ? m_panes[pane] : nullptr; }
    IEditCanvas* GetEditCanvas() override { return &canvas; }
    IPropertyPanel* GetPropertyPanel() override { return &panel; }
    ITitleStrip* GetEditTitleStrip() override { return &editStrip; }
    ITitleStrip* GetPageTitleStrip() override { return &pageStrip; }
    IDrawTool* GetDrawTool() override { return nullptr; }
    ITimelinePane* GetTimeline() override { return withTimeline ? &timeline : nullptr; }
    bool IsTimelineOnLarge() override { return timelineOnLarge; }
    void RebuildTimelineItems() override { log.Add("timeline"); }
    void UpdatePaneLayout(int pane) override { log.Add("layout " + std::to_string(pane)); }
    void EnsurePaneEntryVisible(int pane, int index) override
    {
        log.Add("visible " + std::to_string(pane) + " " + std::to_string(index));
    }
    void CheckCommand(int, bool) override {}
    void SetShowHidePanel(int id, bool show) override
    {
        log.Add("show " + std::to_string(id) + (show ? " on" : " off"));
    }
    void DetachView() override { log.Add("detach"); }

    CCallLog log;
    CLogCanvas canvas;
    CLogPanel panel;
    CLogStrip editStrip, pageStrip;
    CLogTimeline timeline;
    bool withTimeline = true;
    bool timelineOnLarge = false;

private:
    wxWindow* m_panes[3] = {};
};

// Prompts that record what the view asks and answer the yes/no questions with `yes`.
class CAnsweringPrompts : public IViewPrompts {
public:
    void ShowMessage(wxWindow*, const wxString& text) override { messages.push_back(text.utf8_string()); }
    bool AskYesNo(wxWindow*, const wxString& text) override
    {
        questions.push_back(text.utf8_string());
        return yes;
    }
    void Bell() override { ++bells; }
    wxString SelectFile(wxWindow*, const wxString&, const wxString&, bool) override { return {}; }
    wxArrayString SelectFiles(wxWindow*, const wxString&, const wxString&, const wxString&) override { return {}; }
    std::vector<std::string> messages, questions;
    int bells = 0;
    bool yes = true;
};

// Prompts that also answer the file choosers, with `file` and `files` as the test sets them, and
// keep the captions of the choosers shown. A chooser opened again at a refused file (started at
// that file) is cancelled, and the file it started at kept.
class CChoosingPrompts : public CAnsweringPrompts {
public:
    wxString SelectFile(wxWindow*, const wxString& caption, const wxString&, bool) override
    {
        captions.push_back(caption.utf8_string());
        return file;
    }
    wxArrayString SelectFiles(wxWindow*, const wxString& caption, const wxString&, const wxString& startAt) override
    {
        captions.push_back(caption.utf8_string());
        if (startAt.empty())
            return files;
        reopenedAt.push_back(startAt);
        return {};
    }
    wxString file;
    wxArrayString files;
    std::vector<std::string> captions;
    std::vector<wxString> reopenedAt;
};

// Sends a menu command (or an update query) to the view; the update event is returned.
inline void SendMenu(CMainView& view, int id, long extra = 0)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetExtraLong(extra);
    view.ProcessEvent(event);
}
inline wxUpdateUIEvent QueryUpdate(CMainView& view, int id, long extra = 0)
{
    wxUpdateUIEvent event(id);
    event.SetExtraLong(extra);
    view.ProcessEvent(event);
    return event;
}

// A document manager with the real template; documents made through it get a CMainView.
class CViewTestManager {
public:
    // A toolkit assertion fails the running test (from here on: the fixture's members are
    // made before its SetUp).
    CViewTestManager() : m_previous(wxSetAssertHandler(&CViewTestManager::OnAssert))
    {
        new wxDocTemplate(&manager, "Quillo Document", "*.qlo", "", "qlo", "CQuilloDocument", "CMainView",
                          wxCLASSINFO(CQuilloDocument), wxCLASSINFO(CMainView));
    }
    ~CViewTestManager()
    {
        for (wxDocument* doc : manager.GetDocumentsVector())
            doc->Modify(false);
        manager.CloseDocuments(true);
        wxSetAssertHandler(m_previous);
    }
    wxDocManager manager;

private:
    static void OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
    {
        ADD_FAILURE_AT(file.utf8_string().c_str(), line)
            << "toolkit assertion in " << func.utf8_string() << ": " << cond.utf8_string() << " " << msg.utf8_string();
    }
    wxAssertHandler_t m_previous;
};

// One new document with its view and a recording frame attached.
class CViewedDocument {
public:
    explicit CViewedDocument(wxDocManager& manager)
    {
        doc = dynamic_cast<CQuilloDocument*>(manager.CreateDocument("", wxDOC_NEW));
        view = doc ? dynamic_cast<CMainView*>(doc->GetFirstView()) : nullptr;
        frame = new CRecordingFrame;
        if (view)
            view->SetFrame(frame);
    }
    ~CViewedDocument()
    {
        if (view)
            view->SetFrame(nullptr);
        frame->Destroy();
    }
    CViewedDocument(const CViewedDocument&) = delete;
    CViewedDocument& operator=(const CViewedDocument&) = delete;

    std::shared_ptr<CLuDocRoot> Root() const { return doc->GetDocRoot(); }

    CQuilloDocument* doc = nullptr;
    CMainView* view = nullptr;
    CRecordingFrame* frame = nullptr;
};

inline std::shared_ptr<CLuPage> NewPage(const wxString& title)
{
    auto page = CLuPage::New();
    page->Init();
    page->Set(NPropId::ip_Title, title);
    return page;
}

// An item with one motion unit and one alpha unit.
inline std::shared_ptr<CLuRectItem> NewItem(bool locked = false)
{
    auto item = CLuRectItem::New();
    item->Init();
    item->AppendNewMoveUnit(10);
    item->AppendNewAlphaUnit(5, true);
    item->Set(NPropId::ip_LockedEdit, locked);
    return item;
}

// Pages of those titles appended to the document's.
inline void AddPages(CLuDocRoot& root, std::initializer_list<const char*> titles)
{
    for (const char* title : titles)
        root.PushBackPage(NewPage(title));
}

// A symbol with pages of those titles.
template <class Symbol>
std::shared_ptr<Symbol> NewSymbol(std::initializer_list<const char*> pages)
{
    auto symbol = Symbol::New();
    for (const char* title : pages)
        symbol->PushBackPage(NewPage(title));
    return symbol;
}

// A movie clip (page A), a drawing pad (page X) and a flip animation (page Y), in that order,
// appended to the library.
inline void AddClipPadAndFlip(CLuDocRoot& root)
{
    auto pad = NewSymbol<CLuDrawingPad>({"X"});
    pad->SetDrawingPad(true);
    root.PushBackLibraryItem(NewSymbol<CLuMovieClip>({"A"}));
    root.PushBackLibraryItem(pad);
    root.PushBackLibraryItem(NewSymbol<CLuDrawingPad>({"Y"}));
}

// A file's bytes; empty when it cannot be read.
inline std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The fixture of the view's window tests: a viewed document whose view asks its questions of
// `prompts`, and the document's first page.
class CViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(d.view, nullptr);
        d.view->SetPrompts(&prompts);
        page = d.Root()->GetPageAt(0);
    }
    void TearDown() override { d.view->SetPrompts(nullptr); }

    // Selects these timeline rows (paths) on the first page of the owner, the timeline clicked last.
    void SelectRows(std::initializer_list<NSelection::Path> rows, int owner = 0)
    {
        NSelection::ItemMap items;
        for (const auto& row : rows)
            items[row];
        d.view->_GetSelectionMap() = {{{owner}, {{{0}, items}}}};
        d.view->SetLastClickPane(2);
    }
    // The titles of the page's items in order, comma-separated.
    static std::string Titles(const std::shared_ptr<CLuPage>& p)
    {
        std::string text;
        for (int i = 0; i < p->GetItemCount(); ++i)
            text += (i ? "," : "") + p->GetItemAt(i)->Get(NPropId::ip_Title).utf8_string();
        return text;
    }
    std::string Titles() const { return Titles(page); }
    bool Enabled(int id) { return QueryUpdate(*d.view, id).GetEnabled(); }

    CViewTestManager m;
    CViewedDocument d{m.manager};
    CAnsweringPrompts prompts;
    std::shared_ptr<CLuPage> page;
};

// The fixture of the tests that add files through the view's file choosers: they choose the
// files of `chooser`, and the first page is selected with no item.
class CChoosingViewTest : public CViewTest {
protected:
    void SetUp() override
    {
        CViewTest::SetUp();
        if (HasFatalFailure())
            return;
        d.view->SetPrompts(&chooser);
        d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
    }
    CChoosingPrompts chooser;
};

}  // namespace quillo_test
