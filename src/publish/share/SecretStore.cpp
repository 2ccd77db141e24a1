/*
 * Keeps one login in the desktop keyring through libsecret's blocking calls. Items carry two
 * attributes, the application and the user: Lookup matches both, Clear the application alone, so
 * it reaches a login of whatever ID. Store runs Clear first and writes only when that succeeded.
 */
#include "publish/share/SecretStore.h"

#include <libsecret/secret.h>

namespace {

// The schema of the kept login: the application and the sharing-site ID.
const SecretSchema* LoginSchema()
{
    // The entry with the null name ends the attribute list.
    static const SecretSchema schema = {
        "com.veldrane.Quillo3.SharvoLogin",
        SECRET_SCHEMA_NONE,
        {
            {"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}

constexpr const char* kApplication = "Quillo3";

}  // namespace

bool CDesktopSecretStore::Store(const wxString& id, const wxString& password)
{
    // libsecret replaces only an item whose attributes are all equal, so storing "b" after "a"
    // would leave two logins without this.
    if (!Clear())
        return false;
    GError* error = nullptr;
    const auto idText = id.utf8_str();
    const auto passwordText = password.utf8_str();
    const gboolean stored =
        secret_password_store_sync(LoginSchema(), SECRET_COLLECTION_DEFAULT, "Sharvo sign-in", passwordText.data(),
                                   nullptr, &error, "application", kApplication, "user", idText.data(), nullptr);
    if (error)
        g_error_free(error);
    // The freed error is only compared with null here, never read.
    return stored && !error;
}

std::optional<wxString> CDesktopSecretStore::Lookup(const wxString& id)
{
    GError* error = nullptr;
    const auto idText = id.utf8_str();
    gchar* found = secret_password_lookup_sync(LoginSchema(), nullptr, &error, "application", kApplication, "user",
                                               idText.data(), nullptr);
    if (error) {
        g_error_free(error);
        if (found)
            secret_password_free(found);
        return std::nullopt;
    }
    if (!found)
        return std::nullopt;
    // Copied before the keyring's buffer is released; secret_password_free also wipes it.
    wxString password = wxString::FromUTF8(found);
    secret_password_free(found);
    return password;
}

bool CDesktopSecretStore::Clear()
{
    GError* error = nullptr;
    // Answers false both when nothing matched and on failure; only the error tells them apart.
    secret_password_clear_sync(LoginSchema(), nullptr, &error, "application", kApplication, nullptr);
    if (error) {
        g_error_free(error);
        return false;
    }
    return true;
}

ISecretStore& DesktopSecretStore()
{
    // Built at the first call.
    static CDesktopSecretStore store;
    return store;
}
