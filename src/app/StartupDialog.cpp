// The start-up dialog: its picture, buttons and actions.

#include "app/StartupDialog.h"

#include <memory>
#include <stdexcept>
#include <wx/choicdlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/toplevel.h>
#include <wx/wfstream.h>

#include "app/DocManager.h"
#include "app/PhotoWizard.h"
#include "app/QuilloApp.h"
#include "app/TemplateDialog.h"
#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "panes/NativeMinSize.h"
#include "resources/LocDependString.h"
#include "resources/embedded/PngFileResource.h"
#include "toolbox/PrefMan.h"
#include "toolbox/WindowUtils.h"
#include "widgets/MyBitmapButton.h"

namespace S = NLocDependString;
namespace P = NPngFileResource;

namespace {

// One row of the button table. The pictures are held as functions, so each use, including the size
// queries, calls the function again. The normal picture gives the size used in the layout.
struct SButtonInfo {
    int id;
    wxImage (*normal)();
    wxImage (*disable)();
    wxImage (*push)();
    wxImage (*over)();

    int GetWidth() const { return normal().GetWidth(); }
    int GetHeight() const { return normal().GetHeight(); }

    void NewAndAddToSizer(wxWindow* parent, wxSizer* sizer) const
    {
        auto* button =
            new CMyBitmapButton(nullptr, parent, id, wxBitmap(normal()), wxDefaultPosition, wxDefaultSize, 0, "button");
        button->SetBitmapDisable(wxBitmap(disable()));
        button->SetBitmapPush(wxBitmap(push()));
        button->SetBitmapOver(wxBitmap(over()));
        sizer->Add(button, 0, wxALIGN_CENTER, 0);
    }
};

// Adds one piece of the background picture as a window of its own. A piece without area is
// skipped, since no sub-image can be cut from it; this happens when the buttons reach the
// picture's bottom edge.
void AddSlice(wxWindow* parent, wxSizer* sizer, const wxImage& back, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    sizer->Add(new wxStaticBitmap(parent, wxID_ANY, wxBitmap(back.GetSubImage(wxRect(x, y, w, h)))), 0, wxALIGN_CENTER,
               0);
}

CQuilloApp::CLuDocManager* GetLuDocManager()
{
    return CQuilloApp::CLuDocManager::Get();
}

}  // namespace

wxBEGIN_EVENT_TABLE(CStartupDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, CStartupDialog::OnButton)
    EVT_UPDATE_UI(wxID_ANY, CStartupDialog::OnUpdate)
    EVT_CLOSE(CStartupDialog::OnClose)
    EVT_CHAR_HOOK(CStartupDialog::OnCharHook)
wxEND_EVENT_TABLE()

CStartupDialog::CStartupDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, S::rs_quillo_app, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    // The order of the rows is the order of the buttons from top to bottom.
    static const SButtonInfo s_vButtons[] = {
        {btnNewDoc, &P::GetPngStartupNewDocNormal, &P::GetPngStartupNewDocDisable, &P::GetPngStartupNewDocPush,
         &P::GetPngStartupNewDocOver},
        {btnOpenDoc, &P::GetPngStartupOpenDocNormal, &P::GetPngStartupOpenDocDisable, &P::GetPngStartupOpenDocPush,
         &P::GetPngStartupOpenDocOver},
        {btnNewTemplate, &P::GetPngStartupNewTempNormal, &P::GetPngStartupNewTempDisable, &P::GetPngStartupNewTempPush,
         &P::GetPngStartupNewTempOver},
        {btnPhotoAlbum, &P::GetPngStartupNewDigicamNormal, &P::GetPngStartupNewDigicamDisable,
         &P::GetPngStartupNewDigicamPush, &P::GetPngStartupNewDigicamOver},
        {btnRecentFile, &P::GetPngStartupOpenPreFileNormal, &P::GetPngStartupOpenPreFileDisable,
         &P::GetPngStartupOpenPreFilePush, &P::GetPngStartupOpenPreFileOver},
    };
    const wxImage back = P::GetPngStartupBack();
    const int W = back.GetWidth();
    const int H = back.GetHeight();
    // The first button's width is used for the whole column, so the pictures need to be equally
    // wide for the background to join up.
    const int w = s_vButtons[0].GetWidth();
    // For a background 401 wide and buttons 300 wide this is 50: the left slice takes 50 pixels
    // and the right one 401 - 300 - 50 = 51, so an odd pixel goes to the right.
    const int e = (W - w) / 2;

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    AddSlice(this, row, back, 0, 0, e, H);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxALIGN_CENTER, 0);
    AddSlice(this, row, back, e + w, 0, W - w - e, H);

    AddSlice(this, column, back, e, 0, w, 203);
    // The height used so far, which is also where the next slice starts in the picture. With
    // buttons 40 high the first covers 203 to 243, the gap slice 243 to 250, and the second button
    // starts at 250. The last slice takes whatever height remains instead of 7.
    int y = 203;
    const size_t count = sizeof s_vButtons / sizeof s_vButtons[0];
    for (size_t i = 0; i < count; ++i) {
        s_vButtons[i].NewAndAddToSizer(this, column);
        y += s_vButtons[i].GetHeight();
        AddSlice(this, column, back, e, y, w, i + 1 < count ? 7 : H - y);
        y += 7;
    }
    row->SetSizeHints(this);
    Fit();
}

// Hands out a reference to the stored function, so a caller can put another in place of the
// dialog. An empty path means that nothing was chosen.
std::function<wxString(wxWindow*)>& CStartupDialog::ChooseTemplate()
{
    static std::function<wxString(wxWindow*)> choose = [](wxWindow* parent) {
        CSelectTemplateDialog dialog(parent, wxID_ANY, S::dt_choice_template, wxDefaultPosition, wxDefaultSize,
                                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        luwx::LUModalDialogSetting(&dialog, true);
        if (dialog.ShowModal() != wxID_OK)
            return wxString();
        return dialog.GetSelectedTemplateFolderPath();
    };
    return choose;
}

// The stored function can be replaced, or emptied; RunAction takes an empty one as a failed
// action.
std::function<bool(wxWindow*)>& CStartupDialog::CreatePhotoAlbum()
{
    static std::function<bool(wxWindow*)> create = &NPhotoWizard::CreateDigiCamAlbum;
    return create;
}

// The answer is an index into `files`, or -1 when the user cancels. OpenRecentFile checks the
// range again, as a replacement could answer anything.
std::function<int(wxWindow*, const wxArrayString&)>& CStartupDialog::ChooseRecentFile()
{
    static std::function<int(wxWindow*, const wxArrayString&)> choose = [](wxWindow* parent,
                                                                           const wxArrayString& files) {
        wxSingleChoiceDialog dialog(parent, S::di_choice_prefile, S::dt_choice_prefile, files);
        // The toolkit makes the list of a few files lower than GTK draws a list with its scroll
        // bars (a path wider than the list brings the horizontal one), and GTK complained as the
        // chooser was laid out: the list gets at least GTK's least size, and the window follows.
        for (wxWindow* child : dialog.GetChildren())
            if (wxDynamicCast(child, wxListBox))
                NNativeMinSize::Keep(child);
        if (wxSizer* sizer = dialog.GetSizer())
            sizer->SetSizeHints(&dialog);
        // Short file names alone would leave the window narrower than its title.
        luwx::FitToTitle(dialog);
        luwx::LUModalDialogSetting(&dialog, true);
        return dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
    };
    return choose;
}

void CStartupDialog::OnUpdate(wxUpdateUIEvent& event)
{
    // Other controls share this handler through wxID_ANY and keep their state.
    if (event.GetId() != btnRecentFile)
        return;
    auto* manager = GetLuDocManager();
    event.Enable(manager && manager->GetFileHistory() && manager->GetFileHistory()->GetCount() > 0);
}

void CStartupDialog::OnButton(wxCommandEvent& event)
{
    // The test takes the button ids as one unbroken range from btnNewDoc to btnRecentFile. Without
    // a document manager no action could run, so a press then closes the dialog as cancelled.
    if (event.GetId() < btnNewDoc || event.GetId() > btnRecentFile || !GetLuDocManager()) {
        CloseStartup(false);
        return;
    }
    RunAction(event.GetId());
}

// False from a cancelled or failed action leaves the dialog open for another choice; an unknown id
// closes it as cancelled.
bool CStartupDialog::RunAction(int id)
{
    auto* manager = GetLuDocManager();
    if (!manager)
        return false;
    // Read before the action runs, because the action may open a window and change the answer.
    const bool shownAtOnce = manager->IsShownFrame();
    bool success = false;
    switch (id) {
    case btnNewDoc:
        success = manager->DoNewDocument(this);
        break;
    case btnOpenDoc:
        // With an empty path and no flags the toolkit's document manager asks the user for the
        // file; a null result covers a cancelled choice.
        success = manager->CreateDocument(wxEmptyString, 0) != nullptr;
        break;
    case btnNewTemplate:
        success = NewFromTemplate();
        break;
    case btnPhotoAlbum:
        success = CreatePhotoAlbum() && CreatePhotoAlbum()(this);
        break;
    case btnRecentFile:
        success = OpenRecentFile();
        break;
    default:
        CloseStartup(false);
        return false;
    }
    if (!success)
        return false;
    if (!shownAtOnce) {
        // At launch the first window is made hidden and shown maximised.
        wxView* view = manager->GetCurrentView();
        // There may be no current view, or its frame may not be a top-level window; then there is
        // nothing to maximise.
        if (auto* frame = view ? wxDynamicCast(view->GetFrame(), wxTopLevelWindow) : nullptr) {
            frame->Maximize(true);
            if (!frame->IsShown())
                frame->Show();
        }
    }
    CloseStartup(true);
    return true;
}

bool CStartupDialog::NewFromTemplate()
{
    // The first call tests that a function is set, the second runs it.
    const wxString path = ChooseTemplate() ? ChooseTemplate()(this) : wxString();
    if (path.empty() || !wxFileName::FileExists(path))
        return false;
    auto* manager = GetLuDocManager();
    // The document is created as a new one and filled from the stream afterwards, so the
    // template's path is not handed to the manager as the document's own.
    wxDocument* doc = manager->CreateDocument(wxEmptyString, wxDOC_NEW);
    auto* quillo = dynamic_cast<CQuilloDocument*>(doc);
    // A null document is a failure; a document of another class stays open unfilled and counts as
    // success.
    if (!quillo)
        return doc != nullptr;
    try {
        wxFileInputStream in(path);
        if (!in.IsOk())
            throw std::runtime_error("unreadable");
        quillo->ReadRoot(in);
    } catch (...) {
        // A damaged template: the half-made document goes, the dialog stays.
        luwx::MessageBox(S::msg_e_failed_to_open, wxOK | wxICON_EXCLAMATION | wxCENTRE);
        // The modified mark is cleared first, so closing the views does not ask to save. The
        // toolkit deletes a document along with its last view, so `quillo` must not be used after
        // the next call.
        quillo->Modify(false);
        quillo->DeleteAllViews();
        return false;
    }
    // Set after the reading, so that the user's preference replaces what the template holds.
    quillo->GetDocRoot()->Set(NPropId::ip_CreateHTML, CPrefMan::GetPreference(CPrefMan::prefPublishWithHtml));
    // The views were made while the document was still empty and have to be told of the new
    // contents.
    quillo->UpdateAllViews();
    return true;
}

bool CStartupDialog::OpenRecentFile()
{
    auto* manager = GetLuDocManager();
    wxFileHistory* history = manager->GetFileHistory();
    if (!history || history->GetCount() == 0)
        return false;
    wxArrayString files;
    // The names are copied in history order, so the chosen index fits both this array and the
    // history.
    for (size_t i = 0; i < history->GetCount(); ++i)
        files.Add(history->GetHistoryFile(i));
    const int chosen = ChooseRecentFile() ? ChooseRecentFile()(this, files) : -1;
    if (chosen < 0 || static_cast<size_t>(chosen) >= files.size())
        return false;
    const wxString path = files[chosen];
    // A missing file is caught before the manager is asked. Either failure takes the entry off the
    // list, and the false answer keeps the start-up dialog open.
    if (wxFileName::FileExists(path) && manager->CreateDocument(path, wxDOC_SILENT))
        return true;
    history->RemoveFileFromHistory(chosen);
    // The path is an argument, never the format: a "%s" in it stays as it is.
    wxLogError(wxGetTranslation("The file '%s' couldn't be opened.\nIt has been removed from the most recently "
                                "used files list."),
               path);
    // Shows the message now; the toolkit's log window would otherwise hold it until the program is
    // next idle.
    wxLog::FlushActive();
    return false;
}

// The hook sees a key before the focused button does, so other keys have to be skipped on or the
// buttons would not react to the keyboard.
void CStartupDialog::OnCharHook(wxKeyEvent& event)
{
    // Escape closes the dialog as its close box does (it has no Cancel button to press).
    if (event.GetKeyCode() == WXK_ESCAPE)
        CloseStartup(false);
    else
        event.Skip();
}

void CStartupDialog::OnClose(wxCloseEvent&)
{
    CloseStartup(false);
}

// EndModal is valid only while the dialog runs modally, and its code carries the result. A
// modeless dialog is hidden, not destroyed, and the application is told that it closed; `success`
// is not passed on in that case.
void CStartupDialog::CloseStartup(bool success)
{
    if (IsModal()) {
        EndModal(success ? wxID_OK : wxID_CANCEL);
        return;
    }
    Hide();
    if (auto* app = dynamic_cast<CQuilloApp*>(wxTheApp))
        app->StartupDialogClosed();
}
