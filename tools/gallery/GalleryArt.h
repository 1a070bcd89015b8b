#pragma once
// What the gallery shows: the frames of the packaged sprite sheets and the loose pictures that the
// art notes list, by the names the game asks for.
#include <string>
#include <vector>

namespace gallery {

// The three sheets the start-up loads.
extern const char* const kSheets[3];

// One picture of the gallery: a sprite-frame name of a sheet, or a packaged file.
struct ArtEntry {
    std::string name;    // the frame name, or the file's packaged path
    std::string source;  // the sheet's plist, or "file"
    bool isFile() const { return source == "file"; }
};

// The frame names of a sheet, in name order, read from the plist itself (not from the frame
// cache, which mixes the sheets). Empty, with a log line, when the plist cannot be read.
std::vector<ArtEntry> sheetFrames(const std::string& plist);

// The loose pictures (".png" rows held in "file") of the names table of the art notes at
// `notesPath`. Empty, with a log line, when the file or its table is missing.
std::vector<ArtEntry> loosePictures(const std::string& notesPath);

// Every frame of the three sheets, then the loose pictures.
std::vector<ArtEntry> allArt(const std::string& notesPath);

}  // namespace gallery
