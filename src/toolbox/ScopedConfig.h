#pragma once
// The application's configuration and a guard that enters one of its groups for a scope.

#include <wx/config.h>
#include <wx/string.h>

namespace luwx {

// The toolkit's application configuration object. When none has been installed yet, one is
// made and installed: the file "Quillo3.conf" in the user's configuration folder
// ($XDG_CONFIG_HOME when it is an absolute path, else ~/.config), for the application
// "Quillo3" of the vendor "VELDRANE". The toolkit owns it and deletes it at exit.
wxConfigBase* GetAppConfig();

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
