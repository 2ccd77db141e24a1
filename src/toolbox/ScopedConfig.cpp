#include "toolbox/ScopedConfig.h"

#include "resources/LocDependString.h"
#include "toolbox/UserFolders.h"

#include <cstdlib>
#include <wx/fileconf.h>
#include <wx/utils.h>

namespace luwx {

namespace {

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
        config = new wxFileConfig(app, NLocDependString::rs_quillo_vender, dir + "/" + app + ".conf", wxEmptyString,
                                  wxCONFIG_USE_LOCAL_FILE);
    } else {
        // No usable folder: the toolkit's own default place still gives a working object.
        config = new wxFileConfig(app, NLocDependString::rs_quillo_vender);
    }
    wxConfigBase::Set(config);
    return config;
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
