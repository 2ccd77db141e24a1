#include "toolbox/ScopedConfig.h"

#include "resources/LocDependString.h"
#include "toolbox/UserFolders.h"
#include "toolbox/WindowUtils.h"
#include "toolbox/WxFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/log.h>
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

std::unique_ptr<wxFileConfig> MakeFileConfig(const wxString& path)
{
    return std::make_unique<wxFileConfig>(S::rs_quillo_app, S::rs_quillo_vender, path, wxEmptyString,
                                          wxCONFIG_USE_LOCAL_FILE);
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
// the toolkit cannot read it; the file is then set aside and the user told once.
wxConfigBase* OpenConfigFile(const wxString& path)
{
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
        config = new wxFileConfig(S::rs_quillo_app, S::rs_quillo_vender, wxEmptyString, wxEmptyString, 0);
        keptAs = path;
    }
    if (const ConfigNotice& notice = Notice().Get())
        notice(lulib::wx_format(S::msg_e_config_file_set_aside, path, kMaxConfigFileBytes >> 20, keptAs));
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
    if (!dir.empty() && MakeFolderChain(dir)) {
        config = OpenConfigFile(dir + "/" + app + ".conf");
    } else {
        // No usable folder: the toolkit's own default place still gives a working object.
        config = new wxFileConfig(app, NLocDependString::rs_quillo_vender);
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
