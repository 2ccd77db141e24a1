/*
 * Locates the source tree, lists folders, and ties scratch folders and environment changes to
 * objects whose destructors undo what the constructors did.
 */
#include "support/TestPaths.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace quillo_test {

std::filesystem::path SourceDir()
{
    const char* dir = std::getenv("QUILLO_SOURCE_DIR");
    if (dir && *dir)
        return dir;
    // Three steps up drop the file name, support and tests: /a/tests/support/TestPaths.cpp gives
    // /a.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

CScratchDir::CScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quillo-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("cannot make a scratch folder");
    m_path = buf.data();
}

CScratchDir::~CScratchDir()
{
    // With an error code remove_all reports failure without throwing, which would end the program
    // from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

CScopedEnvironment::CScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : m_name(std::move(name))
{
    // Copied before the change, since setenv may invalidate getenv's pointer; m_was stays empty
    // only for an unset variable.
    if (const char* was = std::getenv(m_name.c_str()))
        m_was = was;
    if (value)
        ::setenv(m_name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

CScopedEnvironment::~CScopedEnvironment()
{
    if (m_was)
        ::setenv(m_name.c_str(), m_was->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
        names.push_back(entry->path().filename().string());
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace quillo_test
