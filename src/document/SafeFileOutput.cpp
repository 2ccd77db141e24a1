#include "document/SafeFileOutput.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <wx/filename.h>

CSafeFileOutput::CSafeFileOutput(const wxString& path) : m_path(path)
{
    const wxFileName target(path);
    if (target.GetFullName().empty())
        return;
    wxString folder = target.GetPath();
    if (folder.empty())
        folder = ".";
    // A hidden name that says whose file it is, made unique by mkstemp.
    const std::string pattern =
        std::string(wxFileName(folder, "." + target.GetFullName() + ".part-XXXXXX").GetFullPath().fn_str());
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return;
    m_tempPath = wxString(name.data(), *wxConvFileName);

    // The file gets the target's permissions, or those a new file would get.
    struct stat existing;
    mode_t mode;
    if (::stat(std::string(path.fn_str()).c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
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
    if (!written || !closed ||
        std::rename(std::string(m_tempPath.fn_str()).c_str(), std::string(m_path.fn_str()).c_str()) != 0) {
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
        ::unlink(std::string(m_tempPath.fn_str()).c_str());
        m_tempPath.clear();
    }
}
