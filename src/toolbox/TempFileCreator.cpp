#include "toolbox/TempFileCreator.h"

#include "resources/LocDependString.h"
#include "toolbox/UserFolders.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace luwx {

namespace {

// The file-system form of the template for a unique name in the temporary folder (its folder
// chain made), or empty when there is no such folder.
std::string UniqueNameTemplate()
{
    const wxString folder = GetUserTempDir();
    if (folder.empty() || !MakeFolderChain(folder))
        return std::string();
    const wxCharBuffer prefix = (folder + "/" + NLocDependString::rs_tempfilename).fn_str();
    if (!prefix.data() || prefix.length() == 0)
        return std::string();
    return std::string(prefix.data(), prefix.length()) + "XXXXXX";
}

void RemoveFile(const wxString& path)
{
    if (!path.empty())
        ::unlink(path.fn_str());
}

}  // namespace

luTempFileCreator::~luTempFileCreator()
{
    RemoveFile(m_basePath);
    if (m_deleteWithExtension)
        RemoveFile(m_path);
}

wxString luTempFileCreator::CreateTempFile(const wxString& extension, bool deleteWithExtension)
{
    m_deleteWithExtension = deleteWithExtension;
    std::string name = UniqueNameTemplate();
    if (name.empty())
        return wxString();
    // mkstemp creates the file atomically, so no other process can be handed the same name.
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return wxString();
    ::close(fd);
    m_basePath = wxString(name.c_str(), *wxConvFileName);
    m_path = m_basePath + NLocDependString::rs_dot + extension;
    return m_path;
}

luTempDirCreator::~luTempDirCreator()
{
    if (m_removeOnDestruction && !m_path.empty())
        ::rmdir(m_path.fn_str());  // fails, and leaves the folder, while it holds files
}

wxString luTempDirCreator::CreateTempDir(bool removeOnDestruction)
{
    m_removeOnDestruction = removeOnDestruction;
    std::string name = UniqueNameTemplate();
    // mkdtemp makes the folder in one step, mode 0700: no window in which another process
    // could put something of its own under the name.
    if (name.empty() || !::mkdtemp(name.data()))
        return wxString();
    m_path = wxString(name.c_str(), *wxConvFileName);
    return m_path;
}

}  // namespace luwx
