#pragma once
// Places the tests read from and write to.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillo_test {

// The source tree (for fixtures under tests/), from QUILLO_SOURCE_DIR set by CTest.
std::filesystem::path SourceDir();

// The names of the entries in the folder (not below it), sorted; none when it cannot be read.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

// A fresh, empty folder below the system's temporary folder, removed when the object dies.
class CScratchDir {
public:
    CScratchDir();
    ~CScratchDir();
    CScratchDir(const CScratchDir&) = delete;
    CScratchDir& operator=(const CScratchDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Sets (or, with no value, removes) an environment variable for the object's life and then
// gives back what it was, so that a test leaves the process as it found it.
class CScopedEnvironment {
public:
    CScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~CScopedEnvironment();
    CScopedEnvironment(const CScopedEnvironment&) = delete;
    CScopedEnvironment& operator=(const CScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_was;
};

}  // namespace quillo_test
