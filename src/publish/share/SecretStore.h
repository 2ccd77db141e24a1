#pragma once
// Where the sharing-site password is remembered: the desktop's secret store, behind an
// interface so that the sign-in can be driven without one. The password is kept under the
// sharing-site ID it belongs to, and one login at most is kept.
//
// CDesktopSecretStore talks to the Secret Service (the desktop keyring) through libsecret.
// When no such service answers, every call fails: nothing is kept anywhere else.

#include <optional>
#include <wx/string.h>

class ISecretStore {
public:
    virtual ~ISecretStore() = default;

    // Keeps the password of the ID, in place of any login kept before. False when the store
    // did not take it (then nothing is kept: the earlier login is gone too, as far as the store
    // lets it go).
    virtual bool Store(const wxString& id, const wxString& password) = 0;
    // The password kept for the ID; none when there is none or the store does not answer.
    virtual std::optional<wxString> Lookup(const wxString& id) = 0;
    // Forgets every login kept. False when the store does not answer.
    virtual bool Clear() = 0;
};

class CDesktopSecretStore : public ISecretStore {
public:
    bool Store(const wxString& id, const wxString& password) override;
    std::optional<wxString> Lookup(const wxString& id) override;
    bool Clear() override;
};

// The store the program uses: one CDesktopSecretStore for the whole run.
ISecretStore& DesktopSecretStore();
