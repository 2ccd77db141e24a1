#pragma once
// Temporary files and folders in the application's temporary folder (see UserFolders.h), with
// names that begin "quillo-". Each object owns what it made and cleans up when it dies. A
// failure to make one is reported as an empty path, never as a name in the current folder.

#include <wx/string.h>

namespace luwx {

class luTempFileCreator {
public:
    luTempFileCreator() = default;
    virtual ~luTempFileCreator();
    luTempFileCreator(const luTempFileCreator&) = delete;
    luTempFileCreator& operator=(const luTempFileCreator&) = delete;

    // Creates a new, empty file with a unique name (the folder chain is made when missing)
    // and returns that name + "." + extension. The file with the extension is not created;
    // the caller writes it. The unique file is deleted on destruction, the file with the
    // extension too when deleteWithExtension is set. Empty when no file could be made. A
    // second call that succeeds replaces the remembered paths; only the last ones are cleaned
    // up.
    wxString CreateTempFile(const wxString& extension, bool deleteWithExtension);

private:
    wxString m_basePath;
    wxString m_path;
    bool m_deleteWithExtension = false;
};

class luTempDirCreator {
public:
    luTempDirCreator() = default;
    virtual ~luTempDirCreator();
    luTempDirCreator(const luTempDirCreator&) = delete;
    luTempDirCreator& operator=(const luTempDirCreator&) = delete;

    // Creates a new, empty folder with a unique name, accessible to its owner only, and
    // returns its path without a trailing separator; empty when none could be made. When
    // removeOnDestruction is set the folder is removed on destruction, if it is empty by then:
    // callers delete what they put in it first, or it stays.
    wxString CreateTempDir(bool removeOnDestruction);

private:
    wxString m_path;
    bool m_removeOnDestruction = false;
};

}  // namespace luwx
