/*
 * Makes a temporary folder, points the game's writable path and settings file at it, and deletes
 * it at the end.
 */
#include "tools/soak/SoakFolder.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

SoakFolder::SoakFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hm-soak-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern must be writable and afterwards holds the
    // real path.
    if (!::mkdtemp(pattern.data())) {
        eng::logError("soak: no temporary folder could be made");
        return;
    }
    path_ = pattern;
    eng::FileUtils::getInstance().setWritablePath(path_ + "/");
    eng::UserDefault::getInstance().setFilePath(path_ + "/" + eng::UserDefault::kFileName);
}

SoakFolder::~SoakFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    // The error_code form reports a failed removal without throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}
