#pragma once
// Where a published movie or an exported video goes: the document keeps the file's bare name
// in a property, the configuration keeps the folder used last (shared by every document).
// Without a remembered folder the folder of the document's file is proposed, or the user's home
// folder for a document never saved; a document never saved proposes its made-up name
// ("unnamed1").

#include "model/store/PropId.h"

#include <wx/filename.h>
#include <wx/string.h>

class CQuilloDocument;

struct SPathManager {
    SPathManager(CQuilloDocument* document, const NPropId::TTag<wxString>* nameProperty, const wxString& configKey,
                 const wxString& extension);

    // The proposed folder (native format) and the proposed name with its extension.
    wxString GetDir() const;
    wxString GetName() const;

    // Remembers the chosen full path: its bare name goes into the document's property (a direct
    // write that is not undoable), its folder into the configuration. The proposal of this
    // object stays as it was.
    void Store(const wxString& fullPath);

    static wxString ConfigLocation();
    // The remembered folder, only when it still exists; else an empty text.
    wxString ReadConfPath() const;
    // The folder proposed when none is remembered: the folder of the file the document was
    // opened from or saved to (when it still exists), else the user's home folder.
    wxString DefaultFolder() const;
    void WriteConfPath(const wxString& folder);

    // A stored property value turned into a usable bare name.
    static wxString GetStoredName(const wxString& stored);
    static wxString GetStoredNameCore(const wxString& stored);
    static wxString Sanitize(const wxString& name);
    static bool LooksLikeDosFullPath(const wxString& text);

    wxFileName m_path;
    CQuilloDocument* m_document;
    const NPropId::TTag<wxString>* m_nameProperty;
    wxString m_configKey;
    wxString m_extension;
};

struct SPublishPathManager : SPathManager {
    explicit SPublishPathManager(CQuilloDocument* document);
};

struct SVideoPathManager : SPathManager {
    explicit SVideoPathManager(CQuilloDocument* document);
};
