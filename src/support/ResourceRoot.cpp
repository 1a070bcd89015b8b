/*
 * Chooses the resource folder by returning the first candidate that applies; `from` records which
 * source named it, for the log line.
 */
#include "src/support/ResourceRoot.h"

#include <cstdlib>

#include "Config.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace ResourceRoot {

std::string resolve(const std::string& option) {
    std::string named = option;
    const char* from = "--resources";
    if (named.empty()) {
        const char* environment = std::getenv("HM_RESOURCES_DIR");
        // A variable set to an empty string counts as unset.
        if (environment && *environment) named = environment;
        from = "HM_RESOURCES_DIR";
    }
    eng::FileUtils& files = eng::FileUtils::getInstance();
    if (!named.empty()) {
        // Only logged: falling back to another folder here would hide a mistyped name.
        if (!files.isDirectoryExist(named)) eng::logError("resources: %s names no folder: %s", from, named.c_str());
        return named;
    }
    if (files.isDirectoryExist(Config::RESOURCES_DIR)) return Config::RESOURCES_DIR;
    // A game moved away from its build: the packaged layout next to the executable.
    return "../../Resources";
}

}  // namespace ResourceRoot
