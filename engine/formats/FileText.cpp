/*
 * Finds and reads whole files for the loaders, and splits and joins paths with '/' as the only
 * separator.
 */
#include "engine/formats/FileText.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

bool readFileText(const std::string& name, std::string& out, std::string& resolvedPath, size_t maxBytes) {
    out.clear();
    FileUtils& files = FileUtils::getInstance();
    resolvedPath = files.isAbsolutePath(name) ? name : files.fullPathForFilename(name);
    bool ok = false;
    // An empty path means the lookup found nothing; ok then stays false and the failure branch
    // below runs.
    if (!resolvedPath.empty()) out = files.getStringFromFile(resolvedPath, maxBytes, &ok);
    if (!ok) {
        logError("cannot read %s", name.c_str());
        out.clear();
        if (resolvedPath.empty()) resolvedPath = name;
        return false;
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string joinPath(const std::string& base, const std::string& relative) {
    if (base.empty() || (!relative.empty() && relative[0] == '/')) return relative;
    // A base from directoryOf already ends in '/', so fonts/ and a.png give fonts/a.png with a
    // single slash.
    if (base.back() == '/') return base + relative;
    return base + "/" + relative;
}

}  // namespace eng
