#include "toolbox/SafeFileOutput.h"

#include "resources/LocDependString.h"
#include "toolbox/WxFormat.h"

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
#include <wx/log.h>

namespace S = NLocDependString;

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
            error = S::msg_e_links_in_a_loop;
        } else {
            std::vector<char> named(static_cast<size_t>(link.st_size) + 1, '\0');
            const ssize_t length = ::readlink(native.c_str(), named.data(), named.size() - 1);
            error = lulib::wx_format(S::msg_e_link_leads_nowhere,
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

// The new file as a stream over Write.
class CSafeFileOutput::CStream : public wxOutputStream {
public:
    explicit CStream(CSafeFileOutput& file) : m_file(file) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (m_file.Write(buffer, size))
            return size;
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
    wxFileOffset OnSysTell() const override { return ::lseek(m_file.m_file.fd(), 0, SEEK_CUR); }

private:
    CSafeFileOutput& m_file;
};

CSafeFileOutput::CSafeFileOutput(const wxString& path, ENewName newName)
{
    // A write past a file-size limit then fails with EFBIG, like one on a full disk.
    ::signal(SIGXFSZ, SIG_IGN);
    m_path = SaveTarget(path, m_error);
    if (m_path.empty())
        return;
    const wxFileName target(m_path);
    if (target.GetFullName().empty()) {
        m_error = S::msg_e_name_is_a_folder;
        return;
    }
    wxString folder = target.GetPath();
    if (folder.empty())
        folder = ".";
    // A hidden name that says whose file it is, made unique by mkstemp.
    const std::string suffix =
        newName == nn_KeepExtension && target.HasExt() ? std::string(("." + target.GetExt()).fn_str()) : "";
    const std::string pattern = Native(folder) + "/" + PartPrefix(target) + "XXXXXX" + suffix;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) {
        m_error = wxSysErrorMsgStr(errno);
        return;
    }
    m_tempPath = wxString(name.data(), *wxConvFileName);

    // The file gets the target's permissions, or those a new file would get.
    struct stat existing;
    const mode_t mode =
        ::stat(Native(m_path).c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0666 & ~CurrentUmask();
    ::fchmod(fd, mode);

    m_file.Attach(fd);
    m_stream = std::make_unique<CStream>(*this);
}

CSafeFileOutput::~CSafeFileOutput()
{
    Discard();
}

bool CSafeFileOutput::Write(const void* data, size_t size)
{
    if (!m_stream || !m_error.empty())
        return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(m_file.fd(), bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = wxSysErrorMsgStr(n < 0 ? errno : ENOSPC);
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

wxOutputStream& CSafeFileOutput::Stream()
{
    return *m_stream;
}

wxString CSafeFileOutput::WriteError() const
{
    if (!m_error.empty())
        return m_error;
    if (m_stream && m_stream->GetLastError() != wxSTREAM_NO_ERROR)
        return wxSysErrorMsgStr(EIO);
    return {};
}

wxString CSafeFileOutput::BrokenLinkReason(const wxString& path)
{
    wxString error;
    SaveTarget(path, error);
    return error;
}

bool CSafeFileOutput::Commit()
{
    if (!m_stream)
        return false;
    // The first failure gives the reason: a refused write, then the flush, close and rename.
    if (m_error.empty() && m_stream->GetLastError() != wxSTREAM_NO_ERROR)
        m_error = wxSysErrorMsgStr(m_file.GetLastError() ? m_file.GetLastError() : EIO);
    if (m_error.empty() && ::fsync(m_file.fd()) != 0)
        m_error = wxSysErrorMsgStr(errno);
    m_stream.reset();
    if (!m_file.Close() && m_error.empty())
        m_error = wxSysErrorMsgStr(m_file.GetLastError() ? m_file.GetLastError() : EIO);
    if (m_error.empty() && std::rename(Native(m_tempPath).c_str(), Native(m_path).c_str()) != 0)
        m_error = wxSysErrorMsgStr(errno);
    if (!m_error.empty()) {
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
