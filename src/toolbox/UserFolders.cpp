/*
 * Works out the per-user folders as path text and creates folder chains on request. The temporary
 * folder is derived from the data folder, so an unknown home empties both; neither getter creates
 * anything, which is left to MakeFolderChain.
 */
#include "toolbox/UserFolders.h"

#include "resources/LocDependString.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace luwx {

namespace {

bool IsAbsolute(const wxString& path)
{
    return path.StartsWith("/");
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

wxString GetUserDataDir()
{
    wxString base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = wxString(xdg, *wxConvFileName);
    // An unset or empty variable leaves base empty, which fails this test just as a relative path
    // does.
    if (!IsAbsolute(base)) {
        const wxString home = wxGetUserHome();
        if (!IsAbsolute(home))
            return wxString();
        base = home + "/.local/share";
    }
    while (base.length() > 1 && base.EndsWith("/"))
        base.RemoveLast();
    // The root becomes empty so that the join below does not start with two slashes.
    if (base == "/")
        base.clear();
    return base + "/Veldrane/" + NLocDependString::rs_app_bandle;
}

wxString GetUserTempDir()
{
    const wxString dataDir = GetUserDataDir();
    return dataDir.empty() ? wxString() : dataDir + "/tmp";
}

wxString GetUserPicturesDir()
{
    const wxString pictures = wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Pictures);
    if (!pictures.empty() && wxDirExists(pictures))
        return pictures;
    return wxFileName::GetHomeDir();
}

bool MakeFolderChain(const wxString& path)
{
    const wxCharBuffer converted = path.fn_str();
    if (!converted.data() || converted.length() == 0)
        return false;
    const std::string full(converted.data(), converted.length());
    // Each prefix that ends before a separator, then the whole path.
    for (size_t end = full.find('/', 1);; end = full.find('/', end + 1)) {
        // For "/a/b" the parts are "/a" and "/a/b"; the search starts at 1 to skip the root's
        // slash.
        const std::string part = full.substr(0, end);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (end == std::string::npos)
            break;
    }
    // EEXIST is also what mkdir reports for a plain file, so the result rests on this check.
    return IsFolder(full);
}

}  // namespace luwx
