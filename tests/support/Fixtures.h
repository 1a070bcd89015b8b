#pragma once
// Paths of the shared test fixtures and a fresh temporary folder per test.
#include <filesystem>
#include <string>

namespace hmtest {

std::string fixturePath(const std::string& relative);   // tests/fixtures/<relative>
std::string resourcePath(const std::string& relative);  // Resources/<relative>

// A new empty folder under the system temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace hmtest
