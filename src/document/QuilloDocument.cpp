#include "document/QuilloDocument.h"

#include "model/archive/LuArchive.h"
#include "model/owners/LuDocRoot.h"
#include "model/services/CommandServices.h"
#include "model/services/FlashVersion.h"
#include "model/services/LetterLooks.h"
#include "model/store/LuPartOfDoc.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "toolbox/ErrorStreams.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/LogDisabler.h"
#include "toolbox/SafeFileOutput.h"
#include "toolbox/WindowUtils.h"
#include "toolbox/WxFormat.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <wx/cmdproc.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

wxIMPLEMENT_DYNAMIC_CLASS(CQuilloDocument, wxDocument);

wxBEGIN_EVENT_TABLE(CQuilloDocument, wxDocument)
    EVT_MENU(cid_swf_publish, CQuilloDocument::CmdSwfPublish)
    EVT_MENU(cid_build_tags, CQuilloDocument::CmdBuildTags)
wxEND_EVENT_TABLE()

namespace {

// Submissions under way, over every document.
int s_submitDepth = 0;

class CSubmitDepth {
public:
    CSubmitDepth() { ++s_submitDepth; }
    ~CSubmitDepth() { --s_submitDepth; }
    CSubmitDepth(const CSubmitDepth&) = delete;
    CSubmitDepth& operator=(const CSubmitDepth&) = delete;
};

CQuilloDocument::CommandHandler& SwfPublishHandler()
{
    static CQuilloDocument::CommandHandler handler;
    return handler;
}

CQuilloDocument::CommandHandler& BuildTagsHandler()
{
    static CQuilloDocument::CommandHandler handler;
    return handler;
}

bool Accepts(wxCommand* command)
{
    const auto* edit = dynamic_cast<NLuCommand::CCommandBase*>(command);
    switch (s_submitDepth) {
    case 0:
        return !edit || edit->HasSomeEffect();
    case 1:
        return edit && edit->GetCmdId() == NLuCommand::kPresceneCommandId;
    default:
        return false;
    }
}

// The file opened for reading, or null; the caller reports a failure in its own words.
std::unique_ptr<wxFileInputStream> OpenForReading(const wxString& path)
{
    luwx::CLogDisabler quiet;
    auto in = std::make_unique<wxFileInputStream>(path);
    if (!in->IsOk())
        return nullptr;
    return in;
}

}  // namespace

CQuilloDocument::CQuilloDocument() : m_root(CLuDocRoot::New())
{
    m_root->Init();
    SetCommandProcessor(OnCreateCommandProcessor());
}

CQuilloDocument::~CQuilloDocument()
{
    // The commands go first, while what they point at is still whole.
    SetCommandProcessor(nullptr);
}

wxCommandProcessor* CQuilloDocument::OnCreateCommandProcessor()
{
    return new wxCommandProcessor(kMaxCommands);
}

void CQuilloDocument::SetCommandProcessor(wxCommandProcessor* processor)
{
    wxCommandProcessor* previous = GetCommandProcessor();
    wxDocument::SetCommandProcessor(processor);
    if (previous != processor)
        delete previous;
}

bool CQuilloDocument::SubmitCommand(wxCommand* command, wxString* refusal)
{
    std::unique_ptr<wxCommand> owned(command);
    wxCommandProcessor* processor = GetCommandProcessor();
    if (!command || !processor || !Accepts(command))
        return false;
    auto* edit = dynamic_cast<NLuCommand::CCommandBase*>(command);
    if (const auto why = PictureRefusal(command)) {
        GiveBackIds(*edit);
        if (refusal)
            *refusal = *why;
        return false;
    }
    const bool outermost = s_submitDepth == 0;
    CSubmitDepth depth;
    // An edit is done here, so that its letters are weighed before the views hear of it; the
    // pre-scene command that one submits meanwhile shows a picture, no letter.
    if (edit && outermost)
        return PerformEdit(*processor, std::move(owned), *edit, refusal);
    // The processor owns the command once Submit returns (it deletes it when Do answers
    // false), but not when Do throws.
    owned.release();
    try {
        return processor->Submit(command, true);
    } catch (...) {
        delete command;
        throw;
    }
}

bool CQuilloDocument::PerformEdit(wxCommandProcessor& processor, std::unique_ptr<wxCommand> owned,
                                  NLuCommand::CCommandBase& edit, wxString* refusal)
{
    // A DoCore that throws deletes the command on its way out.
    const bool changed = edit.DoCore();
    if (changed) {
        if (const auto why = LettersRefusal(edit)) {
            if (refusal)
                *refusal = *why;
            return false;
        }
    }
    edit.AnswerOfDoCore(changed);
    owned.release();
    try {
        return processor.Submit(&edit, true);
    } catch (...) {
        delete &edit;
        throw;
    }
}

std::optional<wxString> CQuilloDocument::LettersRefusal(NLuCommand::CCommandBase& edit)
{
    using NLetterLooks::kMostLetterLooks;
    if (!edit.MayShowMoreLetters() || NLetterLooks::MostOnOnePage(*m_root, kMostLetterLooks) <= kMostLetterLooks)
        return std::nullopt;
    edit.UndoCore();
    // A document already past the most (it never opens so, but may be made so) keeps taking
    // edits: only one that takes a page past it is refused.
    if (NLetterLooks::MostOnOnePage(*m_root, kMostLetterLooks) > kMostLetterLooks) {
        edit.DoCore();
        return std::nullopt;
    }
    GiveBackIds(edit);
    return LettersNotDoneText();
}

void CQuilloDocument::GiveBackIds(const NLuCommand::CCommandBase& edit)
{
    // The ids the command took for its objects go back: nothing of it stays.
    const int newId = edit.GetNewIdWhenMade();
    if (m_root->Get(NPropId::ip_NewObject_Id) != newId)
        m_root->Set(NPropId::ip_NewObject_Id, newId);
}

wxString CQuilloDocument::LettersNotDoneText()
{
    return lulib::wx_format(NLocDependString::msg_e_letters_not_done, NLetterLooks::kMostLetterLooks);
}

std::optional<wxString> CQuilloDocument::PictureRefusal(wxCommand* command) const
{
    const auto* edit = dynamic_cast<const NLuCommand::CCommandBase*>(command);
    if (!edit)
        return std::nullopt;
    const LuObjVector brought = edit->GetObjectsBroughtIn();
    if (brought.empty())
        return std::nullopt;
    const uint64_t budget = CLuArchive::PictureBudget();
    try {
        // Most additions hold no picture: the document is walked only for those that do.
        const uint64_t added = CLuArchive::PicturePixels(nullptr, brought);
        if (added == 0)
            return std::nullopt;
        // Counted together, a picture the document already holds counts once, as in a save.
        if (added <= budget && CLuArchive::PicturePixels(m_root.get(), brought) <= budget)
            return std::nullopt;
    } catch (CLuArchive::failed_to_archive) {
        // What will not be written at all is no matter of the budget.
        return std::nullopt;
    }
    return PicturesNotAddedText();
}

std::optional<wxString> CQuilloDocument::NewPictureRefusal(uint64_t pixels) const
{
    const uint64_t budget = CLuArchive::PictureBudget();
    if (pixels > budget)
        return PicturesNotAddedText();
    try {
        if (CLuArchive::PicturePixels(m_root.get(), {}) <= budget - pixels)
            return std::nullopt;
    } catch (CLuArchive::failed_to_archive) {
        // As at the gate: what will not be written at all is no matter of the budget.
        return std::nullopt;
    }
    return PicturesNotAddedText();
}

namespace {

// The side of the largest square picture within the budget.
uint64_t BudgetSide(uint64_t budget)
{
    auto side = static_cast<uint64_t>(std::sqrt(static_cast<double>(budget)));
    while (side > 0 && side * side > budget)
        --side;
    while ((side + 1) * (side + 1) <= budget)
        ++side;
    return side;
}

}  // namespace

wxString CQuilloDocument::PicturesNotAddedText()
{
    const uint64_t budget = CLuArchive::PictureBudget();
    return lulib::wx_format(NLocDependString::msg_e_pictures_not_added, BudgetSide(budget), budget);
}

wxString CQuilloDocument::PicturesPastBudgetText()
{
    const uint64_t budget = CLuArchive::PictureBudget();
    return lulib::wx_format(NLocDependString::msg_e_pictures_past_budget, BudgetSide(budget), budget);
}

void CQuilloDocument::WriteRoot(wxOutputStream& out) const
{
    CLuArchive ar(out);
    // clang-format off
    ar & *m_root;
    // clang-format on
}

void CQuilloDocument::ReadRoot(wxInputStream& in)
{
    m_root->ReadFile(in);
}

std::istream& CQuilloDocument::LoadObject(std::istream& in)
{
    wxBusyCursor busy;
    try {
        CLuArchive::ReadFile(in, *m_root);
        m_root->UpdateObjId();
    } catch (CLuArchive::failed_to_archive) {
        return luwx::ErrorIStream();
    }
    // Looking for bytes after the body reached the end of the stream: that is no failure.
    in.clear();
    return in;
}

std::ostream& CQuilloDocument::SaveObject(std::ostream& out)
{
    wxBusyCursor busy;
    try {
        CLuArchive ar(out);
        // clang-format off
        ar & *m_root;
        // clang-format on
    } catch (CLuArchive::failed_to_archive) {
        return luwx::ErrorOStream();
    }
    return out;
}

bool CQuilloDocument::DoOpenDocument(const wxString& file)
{
    // Saves that never finished (the program ended mid-save) left their new files beside it.
    CSafeFileOutput::RemoveLeftovers(file, kLeftoverAge);
    const auto in = OpenForReading(file);
    if (!in) {
        wxLogError(_("File \"%s\" could not be opened for reading."), file);
        return false;
    }
    wxBufferedInputStream buffered(*in, kFileBufferSize);
    wxBusyCursor busy;
    try {
        ReadRoot(buffered);
    } catch (CLuArchive::failed_to_archive code) {
        // A newer program's file is no damage: the user needs that program, not another copy.
        if (code == CLuArchive::fa_NewerVersion)
            wxLogError("%s", lulib::wx_format(NLocDependString::msg_e_document_from_newer_version, file));
        else
            wxLogError(_("Failed to read document from the file \"%s\"."), file);
        return false;
    }
    // Each different letter on the page shown costs the stage a picture of its own: a page of
    // a few megabytes of letters each in a colour of their own would take gigabytes to show.
    if (NLetterLooks::MostOnOnePage(*m_root, NLetterLooks::kMostLetterLooks) > NLetterLooks::kMostLetterLooks) {
        wxString message = wxString::Format(_("Failed to read document from the file \"%s\"."), file);
        message << "\n"
                << lulib::wx_format(NLocDependString::msg_e_letters_past_budget, NLetterLooks::kMostLetterLooks);
        wxLogError("%s", message);
        return false;
    }
    return true;
}

bool CQuilloDocument::DoSaveDocument(const wxString& file)
{
    CSafeFileOutput output(file);
    if (!output.IsOk()) {
        wxLogError(_("File \"%s\" could not be opened for writing. %s"), file, output.Error());
        return false;
    }
    wxBusyCursor busy;
    wxString why;
    if (!WriteFile(output, *m_root, &why)) {
        // The framework's line, then the reason, as publishing reports a file it could not write.
        wxString message = wxString::Format(_("Failed to save document to the file \"%s\"."), file);
        if (!why.empty())
            message << "\n" << why;
        wxLogError("%s", message);
        return false;
    }
    return true;
}

bool CQuilloDocument::WriteFile(CSafeFileOutput& file, ILuObj& top, wxString* why)
{
    const std::unique_ptr<wxOutputStream> between = StreamOver(file.Stream());
    wxOutputStream& below = between ? *between : file.Stream();
    std::optional<CLuArchive::failed_to_archive> failure;
    bool written = false;
    {
        // A refused write is reported below with its reason, not by the toolkit's log.
        luwx::CLogDisabler quiet;
        wxBufferedOutputStream buffered(below, kFileBufferSize);
        try {
            CLuArchive ar(buffered);
            // clang-format off
            ar & top;
            // clang-format on
        } catch (CLuArchive::failed_to_archive code) {
            failure = code;
        }
        written = !failure && buffered.Close() && buffered.GetLastError() == wxSTREAM_NO_ERROR &&
                  below.GetLastError() == wxSTREAM_NO_ERROR;
    }
    if (written && file.Commit())
        return true;
    // The system's reason for the file comes first: a full disk makes the archive fail too.
    *why = written ? file.Error() : file.WriteError();
    if (why->empty() && failure == CLuArchive::fa_TooLarge) {
        try {
            if (CLuArchive::PicturePixels(&top, {}) > CLuArchive::PictureBudget())
                *why = PicturesPastBudgetText();
        } catch (CLuArchive::failed_to_archive) {
        }
    }
    return false;
}

bool CQuilloDocument::PartialSave(const LuObjVector& objects, const wxString& caption)
{
    CFrameWindowDisabler disabler(GetDocumentWindow());
    wxString path = AskComponentPath(caption, true);
    if (path.empty())
        return false;
    // The extension must be exactly "qloc": "pages.QLOC" becomes "pages.QLOC.qloc".
    if (wxFileName(path).GetExt() != NLocDependString::rs_quillo_part_ext2)
        path << "." << NLocDependString::rs_quillo_part_ext2;

    CSafeFileOutput output(path);
    if (!output.IsOk()) {
        ShowFailure(NLocDependString::msg_e_failed_to_save + "\n" + output.Error());
        return false;
    }
    auto bag = CLuPartOfDoc::New();
    bag->Add(&objects);
    wxString why;
    if (!WriteFile(output, *bag, &why)) {
        ShowFailure(why.empty() ? NLocDependString::msg_e_failed_to_save
                                : NLocDependString::msg_e_failed_to_save + "\n" + why);
        return false;
    }
    return true;
}

bool CQuilloDocument::PartialLoad(LuObjVector* objects, const wxString& caption)
{
    const wxString path = AskComponentPath(caption, false);
    if (path.empty())
        return false;
    if (!ReadComponentFile(path, objects)) {
        ShowFailure(NLocDependString::msg_e_failed_to_open);
        return false;
    }
    return true;
}

bool CQuilloDocument::ReadComponentFile(const wxString& path, LuObjVector* objects)
{
    const auto in = OpenForReading(path);
    if (!in || !objects)
        return false;
    wxBufferedInputStream buffered(*in, kFileBufferSize);
    auto bag = CLuPartOfDoc::New();
    try {
        CLuArchive::ReadFile(buffered, *bag);
    } catch (CLuArchive::failed_to_archive) {
        return false;
    }
    bag->CopyTo(objects);
    m_root->NotifyDocRoot();
    m_root->UpdateObjId();
    return true;
}

wxString CQuilloDocument::AskComponentPath(const wxString& caption, bool forSaving)
{
    const wxString& wildcard = NLocDependString::rs_component_file_sel;
    if (!forSaving)
        return wxFileSelector(caption, wxEmptyString, wxEmptyString, wxEmptyString, wildcard,
                              wxFD_OPEN | wxFD_FILE_MUST_EXIST, GetDocumentWindow());
    wxFileDialog dialog(GetDocumentWindow(), caption, wxEmptyString, wxEmptyString, wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    luwx::LUModalDialogSetting(&dialog, false);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

void CQuilloDocument::ShowFailure(const wxString& message)
{
    luwx::MessageBox(message, wxOK | wxICON_EXCLAMATION | wxCENTRE);
}

wxString CQuilloDocument::GetNameForTitleBar() const
{
    const wxString title = m_root->Get(NPropId::ip_Title);
    const wxString name = wxFileName(GetFilename()).GetName();
    if (!name.empty() && !title.empty())
        return title + "[" + name + "]";
    if (!name.empty())
        return name;
    if (!title.empty())
        return title;
    return GetTitle();
}

int CQuilloDocument::GetPublishSwfVersion() const
{
    return IndexToFlashVer(m_root->Get(NPropId::ip_FlashVersion));
}

void CQuilloDocument::SetSwfPublishHandler(CommandHandler handler)
{
    SwfPublishHandler() = std::move(handler);
}

void CQuilloDocument::SetBuildTagsHandler(CommandHandler handler)
{
    BuildTagsHandler() = std::move(handler);
}

void CQuilloDocument::CmdSwfPublish(wxCommandEvent&)
{
    if (const CommandHandler& handler = SwfPublishHandler())
        handler(*this);
}

void CQuilloDocument::CmdBuildTags(wxCommandEvent&)
{
    if (const CommandHandler& handler = BuildTagsHandler())
        handler(*this);
}
