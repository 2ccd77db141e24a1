#pragma once
// A file written in full or not at all, the one way every file the program hands the user is
// written (documents, components, movies, HTML pages and the player files beside them,
// videos). The bytes go to a new file beside the target (same folder, so the final rename
// stays on one file system); Commit puts them on disk and renames that file over the target
// in one step. Until then the target is untouched, and an object destroyed without a
// successful Commit removes its file: a failed or abandoned write leaves the previous file as
// it was and nothing beside it.
//
// A path that is a symbolic link is written through: the new file goes beside the file the
// link names (through every link on the way) and replaces that file, and the link stays a
// link. A link that names no file, or links that lead round in a loop, are refused (IsOk
// false, Error says why).
//
// A write past the process's file-size limit fails like one on a full disk: every object
// made sets SIGXFSZ to be ignored (as the program does at start), so that the kernel answers
// EFBIG instead of ending the program.

#include <chrono>
#include <cstddef>
#include <memory>
#include <wx/file.h>
#include <wx/string.h>
#include <wx/wfstream.h>

class CSafeFileOutput {
public:
    // How the new file beside the target is named.
    enum ENewName {
        // ".NAME.part-XXXXXX": hidden, and found again by RemoveLeftovers.
        nn_Hidden,
        // ".NAME.part-XXXXXX.EXT": hidden, with the target's extension last, for a writer that
        // chooses the file's format by its name (the video encoder).
        nn_KeepExtension,
    };

    // Creates the file beside path (or beside the file a link at path names); IsOk tells
    // whether that worked (it does not when the folder is missing, is no folder, or may not be
    // written, or when the link leads nowhere).
    explicit CSafeFileOutput(const wxString& path, ENewName newName = nn_Hidden);
    ~CSafeFileOutput();
    CSafeFileOutput(const CSafeFileOutput&) = delete;
    CSafeFileOutput& operator=(const CSafeFileOutput&) = delete;

    bool IsOk() const { return m_stream != nullptr; }
    // Why the file could not be made, written or put in place, for a message (the system's
    // reason, or why a link was refused); empty while nothing has failed.
    const wxString& Error() const { return m_error; }
    // Why writing to the new file through Stream or Write failed, the system's reason (as
    // Commit would give it); empty while every write went through.
    wxString WriteError() const;
    // Why the symbolic link at path leads to no file: the file it names does not exist, or
    // links lead round in a loop. Empty for a path that is no link or whose links lead to an
    // existing file or folder.
    static wxString BrokenLinkReason(const wxString& path);
    // The file that Commit replaces: the path given, or the file its links lead to.
    const wxString& Target() const { return m_path; }
    // The new file, for a writer that opens it by name itself; it exists while IsOk and until
    // Commit or Discard. Such a writer must have closed it before Commit.
    const wxString& NewFilePath() const { return m_tempPath; }
    // The new file, unbuffered: each write goes through Write, so that a refused one keeps the
    // system's reason. Only while IsOk.
    wxOutputStream& Stream();
    // Writes size bytes to the new file without the toolkit's logging; false (Error says why,
    // Commit fails) when the system refuses them. Only while IsOk.
    bool Write(const void* data, size_t size);

    // Flushes the file to disk and renames it over the target. False (and the new file
    // removed, the target untouched, Error saying why) when the stream has failed or any step
    // fails.
    bool Commit();
    // Removes the new file; the target stays as it was.
    void Discard();

    // Removes the new files of saves that never finished (".NAME.part-XXXXXX" beside the
    // target, and beside a link at path) that are older than maxAge; answers how many went.
    static int RemoveLeftovers(const wxString& path, std::chrono::seconds maxAge);

private:
    wxString m_path;
    wxString m_tempPath;
    wxString m_error;
    wxFile m_file;
    class CStream;
    std::unique_ptr<CStream> m_stream;
};
