#pragma once
// Object templates (.tx): an <object> whose attributes, shape and properties every instance
// starts from, and the tileset its gid counts in. Read once per map load and shared by instances.
#include <map>
#include <memory>
#include <string>

#include "engine/formats/XmlDocument.h"

namespace eng {

struct TmxTemplate {
    XmlDocument document;
    const XmlNode* object = nullptr;  // inside `document`
    std::string tilesetPath;          // the template's tileset, resolved and normalised; "" without one
    uint32_t firstGid = 1;            // the gid of the tileset's first tile in the template
};

class TmxTemplateCache {
public:
    // The template at `path` (resolved), read on first use; null (logged once) when it cannot be read.
    const TmxTemplate* get(const std::string& path, const std::string& source, int line);

private:
    std::map<std::string, std::unique_ptr<TmxTemplate>> templates_;  // null entries: unreadable
};

// `path` without "." and ".." steps, so two spellings of one file compare equal.
std::string normalisedPath(const std::string& path);

}  // namespace eng
