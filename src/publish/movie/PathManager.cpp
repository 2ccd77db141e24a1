// Remembered names and folders of published movies and exported videos.

#include "publish/movie/PathManager.h"

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "resources/LocDependString.h"
#include "toolbox/ScopedConfig.h"

#include <wx/utils.h>

namespace S = NLocDependString;

// Works out the proposal once, name and folder separately, each with a fallback. The document and
// the property tag are kept as plain pointers and are not owned, so both must outlive this object.
// The key and the document are set in the initialiser list because ReadConfPath and DefaultFolder
// use them in the body.
SPathManager::SPathManager(CQuilloDocument* document, const NPropId::TTag<wxString>* nameProperty,
                           const wxString& configKey, const wxString& extension)
    : m_document(document), m_nameProperty(nameProperty), m_configKey(configKey), m_extension(extension)
{
    wxString name = GetStoredName(m_document->GetDocRoot()->Get(*m_nameProperty));
    if (name.empty())
        name = wxFileName(m_document->GetFilename()).GetName();
    wxString folder = ReadConfPath();
    if (folder.empty())
        folder = DefaultFolder();
    m_path = wxFileName(folder, name, m_extension);
}

wxString SPathManager::DefaultFolder() const
{
    // A document never saved carries only a made-up name ("unnamed1.qlo"), which names no
    // folder: it is not read against the process's current folder.
    const wxFileName file(m_document->GetFilename());
    // The folder is checked on disk too, since it may have been removed after the document was
    // opened.
    if (m_document->GetDocumentSaved() && file.IsAbsolute() && wxFileName::DirExists(file.GetPath()))
        return file.GetPath(wxPATH_GET_VOLUME);
    return wxGetHomeDir();
}

wxString SPathManager::GetDir() const
{
    // Without the volume flag "D:\out" would lose its drive and come back as "\out".
    return m_path.GetPath(wxPATH_GET_VOLUME);
}

wxString SPathManager::GetName() const
{
    // An unsaved document without a stored name proposes nothing, not a bare ".swf".
    return m_path.GetName().empty() ? wxString() : m_path.GetFullName();
}

void SPathManager::Store(const wxString& fullPath)
{
    // For "D:\out\clip.swf" the property receives "clip" and the configuration "D:\out"; the
    // extension is not stored, as the constructor supplies it.
    const wxFileName chosen(fullPath);
    m_document->GetDocRoot()->Set(*m_nameProperty, chosen.GetName());
    WriteConfPath(chosen.GetPath(wxPATH_GET_VOLUME));
}

wxString SPathManager::ConfigLocation()
{
    return "/Preferences";
}

wxString SPathManager::ReadConfPath() const
{
    luwx::SScopedConfig config(ConfigLocation());
    wxString folder;
    // A missing key, an empty value and a vanished folder all read as empty, which sends the
    // constructor to DefaultFolder.
    if (!config->Read(m_configKey, &folder) || folder.empty() || !wxFileName::DirExists(folder))
        return wxString();
    return folder;
}

void SPathManager::WriteConfPath(const wxString& folder)
{
    luwx::SScopedConfig config(ConfigLocation());
    config->Write(m_configKey, folder);
    config->Flush();
}

wxString SPathManager::GetStoredName(const wxString& stored)
{
    // The path is cut off before the cleaning; the other way round "/films/clip.swf" would turn
    // into "-films-clip.swf" and keep its folders in the name.
    return Sanitize(GetStoredNameCore(stored));
}

wxString SPathManager::GetStoredNameCore(const wxString& stored)
{
    if (stored.empty())
        return wxString();
    // The format follows the text, not only the platform, so "C:\out\clip.swf" gives "clip" even
    // where backslashes are ordinary name characters.
    wxPathFormat format = wxPATH_NATIVE;
    if (stored.StartsWith("/"))
        format = wxPATH_UNIX;
    else if (LooksLikeDosFullPath(stored))
        format = wxPATH_DOS;
    return wxFileName(stored, format).GetName();
}

wxString SPathManager::Sanitize(const wxString& name)
{
    wxString clean = name;
    clean.Replace("/", "-");
    clean.Replace(":", "-");
    return clean;
}

bool SPathManager::LooksLikeDosFullPath(const wxString& text)
{
    // The length test also makes the three index reads below valid; "C:\a" is too short, "C:\ab"
    // is the shortest drive path accepted.
    if (text.find_first_of("/*?\"<>|") != wxString::npos || text.length() <= 4)
        return false;
    if (text.StartsWith("\\\\"))
        return true;
    return wxIsalpha(text[0]) && text[1] == ':' && text[2] == '\\';
}

// A configuration key of its own keeps the movie folder apart from the one for exported videos.
SPublishPathManager::SPublishPathManager(CQuilloDocument* document)
    : SPathManager(document, &NPropId::ip_SwfFile, "PublishPath", S::rs_filetype_swf)
{
}

SVideoPathManager::SVideoPathManager(CQuilloDocument* document)
    : SPathManager(document, &NPropId::ip_MovFile, "VideoPath", S::rs_filetype_mov)
{
}
