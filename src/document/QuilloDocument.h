#pragma once
// The document of the document/view framework: it owns the document root from creation to
// close, opens and saves ".qlo" files and component files (".qloc") through the archive,
// keeps the undo history, and is the one gate through which edit commands reach the model.
//
// Files are read and written through buffered streams. A save goes to a new file beside the
// target that replaces it only once complete (CSafeFileOutput): a failed save leaves the
// previous file as it was, and its message says why when the system or the picture budget
// does. A file that will not read fails the open with the framework's message; the framework
// then discards the document.
//
// The pictures of a document stay within the budget its open and save apply
// (CLuArchive::PictureBudget): the gate refuses a command whose new objects would take them
// past it, so that a save never meets a document it must refuse for its pictures. Likewise
// the gate refuses an edit after which a page would show more different letters than an open
// accepts, so that a saved document always opens again.

#include "model/store/LuObj.h"
#include "resources/CommandIds.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/event.h>

class CLuDocRoot;
class CSafeFileOutput;
namespace NLuCommand {
class CCommandBase;
}

class CQuilloDocument : public wxDocument {
public:
    // Commands kept for undo; the oldest is dropped beyond.
    static constexpr int kMaxCommands = 256;
    // Bytes buffered between the archive and a file.
    static constexpr size_t kFileBufferSize = 64 * 1024;
    // Opening a document removes the new files of its unfinished saves older than this.
    static constexpr std::chrono::hours kLeftoverAge{24};

    // A new document: a root with its first page ("Page1"), every setting at its default,
    // and a command processor.
    CQuilloDocument();
    ~CQuilloDocument() override;

    // Never empty, never replaced while the document lives.
    const std::shared_ptr<CLuDocRoot>& GetDocRoot() const { return m_root; }

    // A command processor that keeps kMaxCommands commands.
    wxCommandProcessor* OnCreateCommandProcessor() override;
    // Takes the processor and deletes the one it replaces.
    void SetCommandProcessor(wxCommandProcessor* processor) override;

    // The gate of every edit. Takes ownership of the command. While no command is being
    // submitted it accepts a plain framework command, or an NLuCommand::CCommandBase that
    // HasSomeEffect; while one is being performed, only the pre-scene command, one level
    // deep. It refuses a command whose objects brought in (GetObjectsBroughtIn) would take the
    // pictures of the document past the picture budget, counted as a save counts them, and
    // then sets refusal to the message that says so (PicturesNotAddedText) and gives back the
    // object ids the command took when it was made (GetNewIdWhenMade). A refused command
    // is deleted unrun and the answer is false. An accepted one is performed and stored by
    // the command processor, whose answer is returned (it deletes a command whose Do answers
    // false). A command whose Do throws is deleted, enters no history, and the exception
    // reaches the caller unchanged. The depth is shared by every document.
    //
    // An edit command submitted while none is being performed is done by the gate itself
    // (DoCore) before the processor gets it: when it changed something, and it
    // MayShowMoreLetters, and some page then shows more different letters than
    // NLetterLooks::kMostLetterLooks while none did before, it is taken back (UndoCore) before
    // any view hears of it, the ids it took are given back, refusal is set to
    // LettersNotDoneText and the answer is false: the document is as it was, unmodified if it
    // was, its undo and redo steps as they were. Otherwise the processor's Submit performs it
    // with DoCore's answer (AnswerOfDoCore), and answers as above.
    bool SubmitCommand(wxCommand* command, wxString* refusal = nullptr);

    // Why pictures were not added: they would take the document's pictures past the picture
    // budget, which the text names. And the reason a save gives for a document whose pictures
    // are already past it.
    static wxString PicturesNotAddedText();
    static wxString PicturesPastBudgetText();
    // Why an edit was not done: a page would show more different letters than one page may.
    static wxString LettersNotDoneText();
    // Asked before a picture file is decoded, with the size its header gives: the message
    // that the gate would give (PicturesNotAddedText) when a new picture of that many pixels,
    // alone or with the pictures the document holds, counted as a save counts them, would pass
    // the picture budget; none when it fits.
    std::optional<wxString> NewPictureRefusal(uint64_t pixels) const;

    // The root through the archive, on the framework's std streams. A failure answers the
    // always-failing stream of ErrorStreams.h.
    std::istream& LoadObject(std::istream& in) override;
    std::ostream& SaveObject(std::ostream& out) override;
    // The root's archive written to or read into the root from a stream; throw
    // CLuArchive::failed_to_archive. Reading fills the existing root and renews its id
    // counter.
    void WriteRoot(wxOutputStream& out) const;
    void ReadRoot(wxInputStream& in);

    // Component files: asks for a path (caption as given) and writes the objects as one bag,
    // or reads a bag and appends its objects to the vector. Failures show "Failed to save
    // file." or "Failed to load file."; a failed load leaves the vector as it was. True when
    // the file was written or read; false also when the user cancelled.
    bool PartialSave(const LuObjVector& objects, const wxString& caption);
    bool PartialLoad(LuObjVector* objects, const wxString& caption);
    // Reads the component file at the path and appends its objects to the vector, then
    // renews the root's links and id counter; false (the vector as it was, nothing shown)
    // when the file cannot be opened or read.
    bool ReadComponentFile(const wxString& path, LuObjVector* objects);

    // The root's title with the file's name: "Intro[show]"; either alone when the other is
    // empty; the framework's title when both are.
    wxString GetNameForTitleBar() const;
    // The SWF target code chosen for the document: 90, 80, 70, 21, 20 or 11.
    virtual int GetPublishSwfVersion() const;

    // What the publish (cid_swf_publish) and HTML tags (cid_build_tags) menu commands run.
    // Process-wide, empty until installed (the publishing code installs them at start-up); an empty
    // handler does nothing.
    using CommandHandler = std::function<void(CQuilloDocument&)>;
    static void SetSwfPublishHandler(CommandHandler handler);
    static void SetBuildTagsHandler(CommandHandler handler);

protected:
    bool DoOpenDocument(const wxString& file) override;
    bool DoSaveDocument(const wxString& file) override;

    // The questions a component file asks the user, and its failure messages. The defaults
    // show the file dialogs and the application's message box; tests answer instead.
    virtual wxString AskComponentPath(const wxString& caption, bool forSaving);
    virtual void ShowFailure(const wxString& message);
    // A stream that a save writes through on its way into the file, or null for none (the
    // default). Tests put one here that fails.
    virtual std::unique_ptr<wxOutputStream> StreamOver(wxOutputStream& /*file*/) { return nullptr; }

private:
    // Writes the top object's archive through the file's buffered stream and commits it;
    // false (nothing replaced) when writing throws or any stream fails, with why set to the
    // reason when one is known: the system's for the file, or the picture budget's.
    bool WriteFile(CSafeFileOutput& file, ILuObj& top, wxString* why);
    // The message of a command that the picture budget refuses; none when it brings no
    // picture or the pictures fit.
    std::optional<wxString> PictureRefusal(wxCommand* command) const;
    // Does the edit, weighs its letters, and stores it or takes it back (see SubmitCommand).
    bool PerformEdit(wxCommandProcessor& processor, std::unique_ptr<wxCommand> owned, NLuCommand::CCommandBase& edit,
                     wxString* refusal);
    // After the edit's DoCore: the message when it took a page past the most different letters,
    // with the edit taken back and its ids given back; none when it stands.
    std::optional<wxString> LettersRefusal(NLuCommand::CCommandBase& edit);
    // Sets the document's next object id back to what it was when the edit was made.
    void GiveBackIds(const NLuCommand::CCommandBase& edit);

    void CmdSwfPublish(wxCommandEvent& event);
    void CmdBuildTags(wxCommandEvent& event);

    std::shared_ptr<CLuDocRoot> m_root;

    wxDECLARE_DYNAMIC_CLASS(CQuilloDocument);
    wxDECLARE_EVENT_TABLE();
};
