#pragma once
// What every command test uses: a document with a view that records each hint it receives
// together with the answers of the queries the main view asks, and the undo check (do, undo,
// redo, undo, each compared with the document's archive bytes).

#include "commands/CommandBase.h"
#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/mstream.h>

namespace quillo_test {

// One hint as a view saw it, with the answers of the queries asked with its done flag in the
// order the main view asks them: the objects to select just after (ObjToSelect is asked only
// when there are none), then whether the pane changes and what to rebuild.
struct SHint {
    bool done = false;
    // For identity only: the command may be gone by the time the test looks.
    const NLuCommand::CCommandBase* command = nullptr;
    long cmdId = 0;
    std::shared_ptr<NLuCommand::LuObjSet> objsToSelectJustAfter;
    std::shared_ptr<ILuObj> objToSelect;
    bool changeLastClickPane = false;
    bool propertyPaneRebuild = false;
    bool libraryItemCountChanged = false;
    bool pageListCountChanged = false;
    bool tlItemListCountChanged = false;
    bool valueOnPageOwnerListChanged = false;
    bool valueOnPageListChanged = false;
    bool valueOnTLItemListChanged = false;
    bool pageReplaced = false;
};

// Stands in for the main view: records every CWhatWasDone hint it receives.
class CRecordingView : public wxView {
public:
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView*, wxObject* hint) override
    {
        const auto* whatWasDone = dynamic_cast<const NLuCommand::CWhatWasDone*>(hint);
        if (!whatWasDone)
            return;
        NLuCommand::CCommandBase* command = whatWasDone->GetCommand();
        const bool done = whatWasDone->IsDone();
        SHint h;
        h.done = done;
        h.command = command;
        h.cmdId = command->GetCmdId();
        h.objsToSelectJustAfter = command->GetObjsToSelectJustAfter();
        if (!h.objsToSelectJustAfter || h.objsToSelectJustAfter->empty())
            h.objToSelect = command->ObjToSelect(done);
        h.changeLastClickPane = command->ChangeLastClickPane(done);
        h.propertyPaneRebuild = command->ShouldPropertyPaneRebuild(done);
        h.libraryItemCountChanged = command->IsLibraryItemCountChanged(done);
        h.pageListCountChanged = command->IsPageListCountChanged(done);
        h.tlItemListCountChanged = command->IsTLItemListCountChanged(done);
        h.valueOnPageOwnerListChanged = command->IsValueOnPageOwnerListChanged(done);
        h.valueOnPageListChanged = command->IsValueOnPageListChanged(done);
        h.valueOnTLItemListChanged = command->IsValueOnTLItemListChanged(done);
        h.pageReplaced = command->IsPageReplaced(done);
        hints.push_back(h);
    }

    std::vector<SHint> hints;
};

// A new document (first page "Page1") with a recording view, as the framework makes them.
// The document goes with its view at the end; it is marked unmodified first, so that no
// question about saving comes up.
class CDocumentWithView {
public:
    CDocumentWithView() : m_doc(new CQuilloDocument), m_view(new CRecordingView) { m_view->SetDocument(m_doc); }
    ~CDocumentWithView()
    {
        m_doc->Modify(false);
        delete m_view;
    }
    CDocumentWithView(const CDocumentWithView&) = delete;
    CDocumentWithView& operator=(const CDocumentWithView&) = delete;

    CQuilloDocument* Doc() const { return m_doc; }
    CRecordingView& View() const { return *m_view; }
    const std::vector<SHint>& Hints() const { return m_view->hints; }
    const std::shared_ptr<CLuDocRoot>& Root() const { return m_doc->GetDocRoot(); }
    std::shared_ptr<CLuPage> FirstPage() const { return Root()->GetPageAt(0); }
    wxCommandProcessor& History() const { return *m_doc->GetCommandProcessor(); }

private:
    CQuilloDocument* m_doc;
    CRecordingView* m_view;
};

// The document as its file would hold it.
inline std::string ArchiveBytes(const CQuilloDocument& doc)
{
    wxMemoryOutputStream out;
    doc.WriteRoot(out);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

inline ::testing::AssertionResult SameBytes(const char* step, const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    return ::testing::AssertionFailure() << "after " << step << " the archive differs from byte " << at << " on ("
                                         << actual.size() << " bytes, " << expected.size() << " expected)";
}

// The undo check. Build the command first (construction may take fresh ids from the root),
// then pass it here: it saves the archive bytes, submits the command, and checks that undo
// gives those bytes back, redo the bytes of the first do, and undo the first bytes again.
// Fails when the document refuses the command or do leaves the bytes as they were. afterDo,
// when given, receives the bytes of the first do.
inline ::testing::AssertionResult DoUndoRedoUndo(CQuilloDocument& doc, wxCommand* command,
                                                 std::string* afterDo = nullptr)
{
    const std::string before = ArchiveBytes(doc);
    if (!doc.SubmitCommand(command))
        return ::testing::AssertionFailure() << "the document did not take the command";
    const std::string done = ArchiveBytes(doc);
    if (afterDo)
        *afterDo = done;
    if (done == before)
        return ::testing::AssertionFailure() << "do left the archive as it was";
    wxCommandProcessor& history = *doc.GetCommandProcessor();
    if (!history.Undo())
        return ::testing::AssertionFailure() << "undo failed";
    if (auto same = SameBytes("undo", before, ArchiveBytes(doc)); !same)
        return same;
    if (!history.Redo())
        return ::testing::AssertionFailure() << "redo failed";
    if (auto same = SameBytes("redo", done, ArchiveBytes(doc)); !same)
        return same;
    if (!history.Undo())
        return ::testing::AssertionFailure() << "the second undo failed";
    return SameBytes("the second undo", before, ArchiveBytes(doc));
}

}  // namespace quillo_test
