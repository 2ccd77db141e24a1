#pragma once
// Places the tests read from and write to.

#include <filesystem>
#include <optional>
#include <string>

namespace quillo_test {

// The source tree (for fixtures under tests/), from QUILLO_SOURCE_DIR set by CTest.
std::filesystem::path SourceDir();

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

// Sets an environment variable (or, with no value, removes it) for the object's life, then
// gives it back its earlier value or absence.
class CScopedEnvironment {
public:
    CScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~CScopedEnvironment();
    CScopedEnvironment(const CScopedEnvironment&) = delete;
    CScopedEnvironment& operator=(const CScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_earlier;
};

}  // namespace quillo_test
