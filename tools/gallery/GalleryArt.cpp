/*
 * Builds the list of pictures to draw: the frames of each sheet in kSheets in turn, then the files
 * named in a notes table. Sheet entries carry their plist as the source and loose ones the word
 * "file", which is what isFile() tests. A sheet without a frames map, or notes that yield no rows,
 * is logged and adds nothing, so the rest of the list is still built.
 */
#include "tools/gallery/GalleryArt.h"

#include <fstream>
#include <regex>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/formats/Plist.h"
#include "engine/platform/FileUtils.h"

namespace gallery {

const char* const kSheets[3] = {"res2/pet.plist", "res/objectui.plist", "res/slotmachine.plist"};

std::vector<ArtEntry> sheetFrames(const std::string& plist) {
    std::vector<ArtEntry> out;
    const std::string path = eng::FileUtils::getInstance().fullPathForFilename(plist);
    const eng::ValueMap root = eng::Plist::readDictionaryFile(path);
    const auto frames = root.find("frames");
    if (frames == root.end() || frames->second.getType() != eng::Value::Type::MAP) {
        eng::logError("gallery: no frames in \"%s\"", plist.c_str());
        return out;
    }
    // The source is the plist name as the caller gave it, not the resolved path.
    for (const auto& [name, info] : frames->second.asValueMap()) out.push_back({name, plist});
    return out;
}

std::vector<ArtEntry> loosePictures(const std::string& notesPath) {
    std::vector<ArtEntry> out;
    std::ifstream in(notesPath);
    if (!in) {
        eng::logError("gallery: cannot read the art notes \"%s\"", notesPath.c_str());
        return out;
    }
    // Rows of the names table: | "res2/bg_1.png" | file | what it shows |
    static const std::regex row(R"re(^\|\s*"([^"]+\.png)"\s*\|\s*file\s*\|)re");
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        // The markers are tested before the row, so rows count only between them, and other tables
        // in the notes are ignored.
        if (line.find("<!-- names:begin -->") != std::string::npos) inTable = true;
        if (line.find("<!-- names:end -->") != std::string::npos) inTable = false;
        std::smatch match;
        // The row | "res2/bg_1.png" | file | gives res2/bg_1.png, without its quotes; a row with
        // another second column is skipped.
        if (inTable && std::regex_search(line, match, row)) out.push_back({match[1].str(), "file"});
    }
    if (out.empty()) eng::logError("gallery: no loose pictures listed in \"%s\"", notesPath.c_str());
    return out;
}

std::vector<ArtEntry> allArt(const std::string& notesPath) {
    std::vector<ArtEntry> out;
    for (const char* sheet : kSheets) {
        std::vector<ArtEntry> frames = sheetFrames(sheet);
        out.insert(out.end(), frames.begin(), frames.end());
    }
    std::vector<ArtEntry> loose = loosePictures(notesPath);
    out.insert(out.end(), loose.begin(), loose.end());
    return out;
}

}  // namespace gallery
