#pragma once
// The application's configuration and a guard that enters one of its groups for a scope.

#include "toolbox/Seam.h"

#include <cstdint>
#include <functional>
#include <wx/config.h>
#include <wx/string.h>

namespace luwx {

// The largest configuration file that is read, and the largest that is written: the program
// never writes a file that its next start would refuse. The program's own is a few KB; a larger
// one is not its own, and the toolkit's reader would take minutes and gigabytes over it.
constexpr std::uintmax_t kMaxConfigFileBytes = std::uintmax_t(1) << 20;

// The toolkit's application configuration object. When none has been installed yet, one is
// made and installed: the file "Quillo3.conf" in the user's configuration folder
// ($XDG_CONFIG_HOME when it is an absolute path, else ~/.config), for the application
// "Quillo3" of the vendor "VELDRANE". The toolkit owns it and deletes it at exit.
//
// Only a regular file, or a symbolic link that leads to one, is read and written. Anything else
// in the file's place (a folder, a device, a pipe, a link that leads nowhere), or a folder that
// cannot be made, is left as it is: the configuration starts empty, so every setting has its
// default, is never written, and the config notice tells the user once.
//
// A file larger than kMaxConfigFileBytes, or one the toolkit's reader complains of, is set
// aside unread as "Quillo3.conf.bad-<n>" beside it (the first number not yet taken, so an
// earlier one is never replaced), the configuration starts empty at the file's own name, so
// every setting has its default, and the config notice tells the user once. The toolkit's own
// complaint is not shown. When the file cannot be set aside, the configuration starts empty
// and is never written, so the file stays as it was.
//
// Flush (and deleting the object) writes the settings only when they differ from the file's,
// in full or not at all: a new file beside the one it replaces (beside the file a link leads
// to, so the link stays), renamed over it once complete. The file keeps its permissions less
// any write permission for others; a new one gets those of a new file less the same. Settings
// that would pass kMaxConfigFileBytes are not written. A write that fails leaves the file as it
// was and nothing beside it, and the config notice tells the user, once a run, with the reason.
wxConfigBase* GetAppConfig();

// Tells the user that the configuration file was set aside or left alone, or that the settings
// could not be saved; the text says where and why. The default shows it in the application's
// message box at once (on the standard error without a graphical application).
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
