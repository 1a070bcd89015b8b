/*
 * Loads object templates on first request and answers later requests from a map keyed by
 * normalised path. The cache owns the templates, so the pointers get returns last as long as it
 * does.
 */
#include "engine/formats/TmxTemplate.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/formats/FileText.h"

namespace eng {

std::string normalisedPath(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

const TmxTemplate* TmxTemplateCache::get(const std::string& path, const std::string& source, int line) {
    const std::string key = normalisedPath(path);
    auto it = templates_.find(key);
    if (it != templates_.end()) return it->second.get();
    auto t = std::make_unique<TmxTemplate>();
    t->document = XmlDocument::loadFile(key);
    // The pointer refers into t->document, which therefore has to stay stored beside it.
    if (!t->document.empty() && t->document.root().name() == "template") t->object = t->document.root().child("object");
    if (!t->object) {
        logWarning("%s line %d: the object template %s cannot be read; its objects keep only their own attributes",
                   source.c_str(), line, key.c_str());
        // The null entry is kept too, so a failed path is not read or logged again.
        t.reset();
    } else if (const XmlNode* tileset = t->document.root().child("tileset")) {
        const long long first = tileset->int64Attribute("firstgid", 1);
        t->firstGid = first >= 1 && first <= 0x0FFFFFFF ? static_cast<uint32_t>(first) : 1;
        const std::string tilesetSource = tileset->attribute("source");
        // The tileset's path is relative to the template's folder, not the map's.
        if (!tilesetSource.empty()) t->tilesetPath = normalisedPath(joinPath(directoryOf(key), tilesetSource));
    }
    return templates_.emplace(key, std::move(t)).first->second.get();
}

}  // namespace eng
