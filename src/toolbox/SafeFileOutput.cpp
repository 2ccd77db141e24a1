#include "toolbox/SafeFileOutput.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace {

std::string Native(const wxString& path)
{
    return std::string(path.fn_str());
}

// The file a save to path replaces: path itself, or the file its symbolic link names (through
// every link on the way). Empty, with the reason in error, when the link names no file or
// the links lead round in a loop.
wxString SaveTarget(const wxString& path, wxString& error)
{
    const std::string native = Native(path);
    struct stat link;
    if (::lstat(native.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char* resolved = ::realpath(native.c_str(), nullptr);
    if (!resolved) {
        if (errno == ELOOP) {
            error = _("The symbolic links at this name lead round in a loop.");
        } else {
            std::vector<char> named(static_cast<size_t>(link.st_size) + 1, '\0');
            const ssize_t length = ::readlink(native.c_str(), named.data(), named.size() - 1);
            error = wxString::Format(_("It is a symbolic link to \"%s\", which does not exist."),
                                     wxString(named.data(), *wxConvFileName, length > 0 ? length : 0));
        }
        return {};
    }
    const wxString target(resolved, *wxConvFileName);
    std::free(resolved);
    return target;
}

// The process's file-creation mask, read without setting it (setting it and back would race
// with other threads creating files); 022 when the system does not say.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    return 022;
}

// The hidden name of a save's new file: "." NAME ".part-" and six characters of mkstemp.
std::string PartPrefix(const wxFileName& target)
{
    return std::string(("." + target.GetFullName() + ".part-").fn_str());
}

}  // namespace

CSafeFileOutput::CSafeFileOutput(const wxString& path)
{
    // A write past a file-size limit then fails with EFBIG, like one on a full disk.
    ::signal(SIGXFSZ, SIG_IGN);
    m_path = SaveTarget(path, m_error);
    if (m_path.empty())
        return;
    const wxFileName target(m_path);
    if (target.GetFullName().empty()) {
        m_error = _("The name is a folder's.");
        return;
    }
    wxString folder = target.GetPath();
    if (folder.empty())
        folder = ".";
    // A hidden name that says whose file it is, made unique by mkstemp.
    const std::string pattern = Native(folder) + "/" + PartPrefix(target) + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        m_error = wxSysErrorMsgStr(errno);
        return;
    }
    m_tempPath = wxString(name.data(), *wxConvFileName);

    // The file gets the target's permissions, or those a new file would get.
    struct stat existing;
    const mode_t mode = ::stat(Native(m_path).c_str(), &existing) == 0 ? existing.st_mode & 07777
                                                                        : 0666 & ~CurrentUmask();
    ::fchmod(fd, mode);

    m_file.Attach(fd);
    m_stream = std::make_unique<wxFileOutputStream>(m_file);
}

CSafeFileOutput::~CSafeFileOutput()
{
    Discard();
}

bool CSafeFileOutput::Commit()
{
    if (!m_stream)
        return false;
    const bool written = m_stream->GetLastError() == wxSTREAM_NO_ERROR && ::fsync(m_file.fd()) == 0;
    m_stream.reset();
    const bool closed = m_file.Close();
    if (!written || !closed || std::rename(Native(m_tempPath).c_str(), Native(m_path).c_str()) != 0) {
        Discard();
        return false;
    }
    m_tempPath.clear();
    return true;
}

void CSafeFileOutput::Discard()
{
    m_stream.reset();
    if (m_file.IsOpened())
        m_file.Close();
    if (!m_tempPath.empty()) {
        ::unlink(Native(m_tempPath).c_str());
        m_tempPath.clear();
    }
}

int CSafeFileOutput::RemoveLeftovers(const wxString& path, std::chrono::seconds maxAge)
{
    wxString error;
    std::set<wxString> places{path};
    const wxString target = SaveTarget(path, error);
    if (!target.empty())
        places.insert(target);
    const std::time_t before = std::time(nullptr) - static_cast<std::time_t>(maxAge.count());
    int removed = 0;
    for (const wxString& place : places) {
        const wxFileName name(place);
        const std::string folder = Native(name.GetPath().empty() ? wxString(".") : name.GetPath());
        const std::string prefix = PartPrefix(name);
        DIR* listing = ::opendir(folder.c_str());
        if (!listing)
            continue;
        while (const dirent* entry = ::readdir(listing)) {
            const std::string file = entry->d_name;
            if (file.size() != prefix.size() + 6 || file.compare(0, prefix.size(), prefix) != 0)
                continue;
            const std::string full = folder + "/" + file;
            struct stat info;
            if (::lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime < before &&
                ::unlink(full.c_str()) == 0)
                ++removed;
        }
        ::closedir(listing);
    }
    return removed;
}
