#pragma once
// The application's configuration and a guard that enters one of its groups for a scope.

#include "toolbox/Seam.h"

#include <cstdint>
#include <functional>
#include <wx/config.h>
#include <wx/string.h>

namespace luwx {

// The largest configuration file that is read. The program's own is a few KB; a larger one
// is not its own, and the toolkit's reader would take minutes and gigabytes over it.
constexpr std::uintmax_t kMaxConfigFileBytes = std::uintmax_t(1) << 20;

// The toolkit's application configuration object. When none has been installed yet, one is
// made and installed: the file "Quillo3.conf" in the user's configuration folder
// ($XDG_CONFIG_HOME when it is an absolute path, else ~/.config), for the application
// "Quillo3" of the vendor "VELDRANE". The toolkit owns it and deletes it at exit.
//
// A file larger than kMaxConfigFileBytes, or one the toolkit's reader complains of, is set
// aside unread as "Quillo3.conf.bad-<n>" beside it (the first number not yet taken, so an
// earlier one is never replaced), the configuration starts empty at the file's own name, so
// every setting has its default, and the config notice tells the user once. The toolkit's own
// complaint is not shown. When the file cannot be set aside, the configuration starts empty
// and is never written, so the file stays as it was.
wxConfigBase* GetAppConfig();

// Tells the user that the configuration file was set aside; the text says where it was kept.
// The default shows it in the application's message box at once (on the standard error
// without a graphical application).
using ConfigNotice = std::function<void(const wxString& text)>;
ConfigNotice SetConfigNotice(ConfigNotice notice);
using CScopedConfigNotice = lulib::TScopedSeam<ConfigNotice, &SetConfigNotice>;

// Changes the configuration's current path to the given group for its lifetime and back to the
// path that was current before when it ends. A relative path is taken from the current one.
struct SScopedConfig {
    explicit SScopedConfig(const wxString& groupPath);
    virtual ~SScopedConfig();

    SScopedConfig(const SScopedConfig&) = delete;
    SScopedConfig& operator=(const SScopedConfig&) = delete;

    wxConfigBase* operator->() const { return GetAppConfig(); }
    wxConfigBase& operator*() const { return *GetAppConfig(); }

private:
    wxString m_oldPath;
};

}  // namespace luwx
