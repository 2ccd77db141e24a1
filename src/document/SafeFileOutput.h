#pragma once
// A file written in full or not at all. The bytes go to a new file beside the target (same
// folder, so the final rename stays on one file system); Commit puts them on disk and renames
// that file over the target in one step. Until then the target is untouched, and an object
// destroyed without a successful Commit removes its file: a failed or abandoned save leaves
// the previous file as it was and nothing beside it.

#include <memory>
#include <wx/file.h>
#include <wx/string.h>
#include <wx/wfstream.h>

class CSafeFileOutput {
public:
    // Creates the file beside path; IsOk tells whether that worked (it does not when the
    // folder is missing, is no folder, or may not be written).
    explicit CSafeFileOutput(const wxString& path);
    ~CSafeFileOutput();
    CSafeFileOutput(const CSafeFileOutput&) = delete;
    CSafeFileOutput& operator=(const CSafeFileOutput&) = delete;

    bool IsOk() const { return m_stream != nullptr; }
    // The new file, unbuffered. Only while IsOk.
    wxOutputStream& Stream() { return *m_stream; }

    // Flushes the file to disk and renames it over the target. False (and the new file
    // removed, the target untouched) when the stream has failed or any step fails.
    bool Commit();
    // Removes the new file; the target stays as it was.
    void Discard();

private:
    wxString m_path;
    wxString m_tempPath;
    wxFile m_file;
    std::unique_ptr<wxFileOutputStream> m_stream;
};
