#include "engine/formats/FileText.h"

#include <cstdio>
#include <memory>

#include "engine/base/Log.h"

namespace eng {

bool readFileText(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        logError("cannot open %s", path.c_str());
        return false;
    }
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        if (out.size() + n > maxBytes) {
            logError("%s is larger than %zu bytes, refused", path.c_str(), maxBytes);
            out.clear();
            return false;
        }
        out.append(buffer, n);
    }
    if (std::ferror(file.get())) {
        logError("cannot read %s", path.c_str());
        out.clear();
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
    if (base.back() == '/') return base + relative;
    return base + "/" + relative;
}

}  // namespace eng
