#include "toolbox/ScopedConfig.h"

#include "resources/LocDependString.h"
#include "toolbox/SafeFileOutput.h"
#include "toolbox/UserFolders.h"
#include "toolbox/WindowUtils.h"
#include "toolbox/WxFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>

namespace luwx {

namespace {

namespace S = NLocDependString;

lulib::TSeam<ConfigNotice>& Notice()
{
    static lulib::TSeam<ConfigNotice> seam(ConfigNotice([](const wxString& text) {
        // Shown at once: the configuration is first read while the program starts, before its
        // windows and the questions it asks once it runs, so the box stands alone.
        if (wxTheApp && wxTheApp->IsGUI())
            MessageBox(text, wxOK | wxICON_WARNING | wxCENTRE);
        else
            std::fprintf(stderr, "%s\n", static_cast<const char*>(text.utf8_str()));
    }));
    return seam;
}

// Hears what the toolkit logs while it reads the file: a warning or an error means the file
// is not one this program wrote, and none of it reaches the user.
class CComplaintCatcher : public wxLog {
public:
    bool Heard() const { return m_heard; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning)
            m_heard = true;
    }

private:
    bool m_heard = false;
};

void Tell(const wxString& text)
{
    if (const ConfigNotice& notice = Notice().Get())
        notice(text);
}

// Whether the path is a regular file or a symbolic link that leads to one.
bool IsRegularPlace(const wxString& path)
{
    struct stat status {};
    return ::stat(path.fn_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The application's configuration. The toolkit's own writing never runs (it follows no link,
// gives its new file the permissions of whatever was in the file's place, and leaves that new
// file behind when it cannot rename it): Flush writes through CSafeFileOutput instead.
class CAppConfig : public wxFileConfig {
public:
    // Read from the file at path (none there: empty) and written there.
    explicit CAppConfig(const wxString& path)
        : wxFileConfig(S::rs_quillo_app, S::rs_quillo_vender, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE),
          m_path(path)
    {
        DisableAutoSave();
        m_written = Text();
    }
    // Kept in memory only, never written.
    CAppConfig() : wxFileConfig(S::rs_quillo_app, S::rs_quillo_vender, wxEmptyString, wxEmptyString, 0)
    {
        DisableAutoSave();
    }
    ~CAppConfig() override { CAppConfig::Flush(); }

    bool Flush(bool /*currentOnly*/ = false) override
    {
        if (m_path.empty())
            return true;
        const std::string text = Text();
        if (text == m_written)
            return true;
        if (::access(m_path.fn_str(), F_OK) == 0 && !IsRegularPlace(m_path)) {
            // Something else took the file's place meanwhile: it is left alone from now on.
            Tell(lulib::wx_format(S::msg_e_config_file_left_alone, m_path));
            m_path.clear();
            return false;
        }
        const wxString why = text.size() > kMaxConfigFileBytes
                                 ? lulib::wx_format(S::msg_e_config_file_would_be_too_large, kMaxConfigFileBytes >> 20)
                                 : Write(text);
        if (why.empty()) {
            m_written = text;
            return true;
        }
        if (!m_toldUnsaved) {
            m_toldUnsaved = true;
            Tell(lulib::wx_format(S::msg_e_config_file_not_saved, m_path, why));
        }
        return false;
    }

    // Every group and entry goes; the file stays until the next Flush writes the empty settings
    // (the toolkit's own would remove the file at once, whatever it is).
    bool DeleteAll() override
    {
        SetPath("/");
        wxString name;
        long index = 0;
        std::vector<wxString> groups, entries;
        for (bool more = GetFirstGroup(name, index); more; more = GetNextGroup(name, index))
            groups.push_back(name);
        for (bool more = GetFirstEntry(name, index); more; more = GetNextEntry(name, index))
            entries.push_back(name);
        for (const wxString& group : groups)
            DeleteGroup(group);
        for (const wxString& entry : entries)
            DeleteEntry(entry, false);
        return true;
    }

private:
    // The file's text for the settings as they are now.
    std::string Text()
    {
        wxMemoryOutputStream out;
        Save(out);
        std::string text(out.GetLength(), '\0');
        out.CopyTo(text.data(), text.size());
        return text;
    }

    // Writes the text in full or not at all; the system's reason when it could not.
    wxString Write(const std::string& text) const
    {
        CSafeFileOutput file(m_path);
        if (!file.IsOk())
            return file.Error();
        struct stat status {};
        if (::stat(file.NewFilePath().fn_str(), &status) == 0)
            ::chmod(file.NewFilePath().fn_str(), status.st_mode & 0777 & ~S_IWOTH);
        if (file.Write(text.data(), text.size()) && file.Commit())
            return wxString();
        return file.Error().empty() ? wxSysErrorMsgStr(EIO) : file.Error();
    }

    wxString m_path;        // empty: never written
    std::string m_written;  // the text the file holds, as last read or written
    bool m_toldUnsaved = false;
};

std::unique_ptr<wxFileConfig> MakeFileConfig(const wxString& path)
{
    return std::make_unique<CAppConfig>(path);
}

// The configuration read from the file at path (none there: empty); null when the toolkit
// complained of it.
std::unique_ptr<wxFileConfig> ReadConfigFile(const wxString& path)
{
    CComplaintCatcher catcher;
    // Logging is heard even where a caller had silenced it for its own reasons.
    wxLog* const previous = wxLog::SetActiveTarget(&catcher);
    const bool wasLogging = wxLog::EnableLogging(true);
    const wxLogLevel level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Max);
    std::unique_ptr<wxFileConfig> config = MakeFileConfig(path);
    wxLog::SetLogLevel(level);
    wxLog::EnableLogging(wasLogging);
    wxLog::SetActiveTarget(previous);
    if (catcher.Heard())
        return nullptr;
    return config;
}

// Whether the file at path (through its links) is larger than the configuration may be.
bool TooLarge(const wxString& path)
{
    struct stat status {};
    return ::stat(path.fn_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           static_cast<std::uintmax_t>(status.st_size) > kMaxConfigFileBytes;
}

// Renames the file (or the link) at path to "<path>.bad-<n>" with the first n not taken; the
// new name, or empty when it could not be renamed.
wxString SetAside(const wxString& path)
{
    for (int n = 1; n <= 1000; ++n) {
        const wxString keptAs = wxString::Format("%s.bad-%d", path, n);
        if (::renameat2(AT_FDCWD, path.fn_str(), AT_FDCWD, keptAs.fn_str(), RENAME_NOREPLACE) == 0)
            return keptAs;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return wxString();
        // A file system without that kind of rename: a second name, made only when it is not
        // taken, then the first one removed.
        if (::link(path.fn_str(), keptAs.fn_str()) == 0)
            return ::unlink(path.fn_str()) == 0 ? keptAs : wxString();
        if (errno != EEXIST)
            return wxString();
    }
    return wxString();
}

// The configuration kept in the file at path, or an empty one when the file is too large or
// the toolkit cannot read it; the file is then set aside and the user told once. Anything but
// a regular file (or a link to one) in the file's place is left alone, and the user told once.
wxConfigBase* OpenConfigFile(const wxString& path)
{
    struct stat status {};
    const bool there = ::lstat(path.fn_str(), &status) == 0;
    if (!there && errno != ENOENT) {
        const int error = errno;
        Tell(lulib::wx_format(S::msg_e_config_folder_unusable, path.BeforeLast('/'), wxSysErrorMsgStr(error)));
        return new CAppConfig;
    }
    if (there && !IsRegularPlace(path)) {
        Tell(lulib::wx_format(S::msg_e_config_file_left_alone, path));
        return new CAppConfig;
    }
    if (!TooLarge(path)) {
        if (std::unique_ptr<wxFileConfig> config = ReadConfigFile(path))
            return config.release();
    }
    wxString keptAs = SetAside(path);
    wxConfigBase* config = nullptr;
    if (!keptAs.empty()) {
        config = MakeFileConfig(path).release();
    } else {
        // Left where it is: a configuration without a file never writes over it.
        config = new CAppConfig;
        keptAs = path;
    }
    Tell(lulib::wx_format(S::msg_e_config_file_set_aside, path, kMaxConfigFileBytes >> 20, keptAs));
    return config;
}

// The user's configuration folder by the base-directory rules: a relative XDG_CONFIG_HOME is
// ignored. Empty when no absolute home folder is known either.
wxString UserConfigDir()
{
    wxString base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = wxString(xdg, *wxConvFileName);
    if (!base.StartsWith("/")) {
        const wxString home = wxGetUserHome();
        if (!home.StartsWith("/"))
            return wxString();
        base = home + "/.config";
    }
    while (base.length() > 1 && base.EndsWith("/"))
        base.RemoveLast();
    return base;
}

}  // namespace

wxConfigBase* GetAppConfig()
{
    if (wxConfigBase* config = wxConfigBase::Get(false))
        return config;
    const wxString& app = NLocDependString::rs_quillo_app;
    const wxString dir = UserConfigDir();
    wxConfigBase* config = nullptr;
    if (dir.empty()) {
        // No home folder is known: the settings live in memory only.
        config = new CAppConfig;
        Tell(lulib::wx_format(S::msg_e_config_folder_unusable, "~/.config", wxSysErrorMsgStr(ENOENT)));
    } else if (!MakeFolderChain(dir)) {
        int error = errno;
        struct stat status {};
        if (::stat(dir.fn_str(), &status) == 0 && !S_ISDIR(status.st_mode))
            error = ENOTDIR;
        config = new CAppConfig;
        Tell(lulib::wx_format(S::msg_e_config_folder_unusable, dir, wxSysErrorMsgStr(error)));
    } else {
        config = OpenConfigFile(dir + "/" + app + ".conf");
    }
    wxConfigBase::Set(config);
    return config;
}

ConfigNotice SetConfigNotice(ConfigNotice notice)
{
    return Notice().Set(std::move(notice));
}

SScopedConfig::SScopedConfig(const wxString& groupPath) : m_oldPath(GetAppConfig()->GetPath())
{
    GetAppConfig()->SetPath(groupPath);
}

SScopedConfig::~SScopedConfig()
{
    // The remembered path is absolute (GetPath always is), so it restores exactly.
    GetAppConfig()->SetPath(m_oldPath.empty() ? wxString("/") : m_oldPath);
}

}  // namespace luwx
