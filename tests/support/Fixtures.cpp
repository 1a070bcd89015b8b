/*
 * Builds paths under the configured fixture and resource folders, and manages a uniquely named
 * temporary folder that lives as long as its object.
 */
#include "support/Fixtures.h"

#include <random>
#include <unistd.h>

namespace hmtest {

std::string fixturePath(const std::string& relative) { return std::string(HM_FIXTURES_DIR) + "/" + relative; }
std::string resourcePath(const std::string& relative) { return std::string(HM_RESOURCES_DIR) + "/" + relative; }

TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("hmtest-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        // False means the name was already taken, so the loop draws another number. Other failures
        // throw and end it.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing a filesystem error, as suits
    // a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace hmtest
