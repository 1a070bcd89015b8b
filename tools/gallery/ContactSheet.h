#pragma once
// Contact sheets of the packaged art, drawn through the game's own sprites, labels and renderer:
// each picture in a cell over a checkerboard, its content box outlined, its name and size below.
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tools/gallery/GalleryArt.h"

namespace eng {
class Sprite;
}

namespace gallery {

struct ContactSheetDef {
    int pageWidth = 1024;
    int pageHeight = 1024;
    int maxPicture = 200;  // bigger pictures are scaled down to fit a square of this side
    int gap = 10;
    std::string labelFont = "fonts/body28.fnt";
    float labelScale = 0.5f;
};

// The sprite the game would make for the entry (a frame by name, or the file); a sprite that
// draws nothing, with a log line, when the frame or file is missing.
eng::Sprite* spriteFor(const ArtEntry& entry);

// Lays the entries out in rows, page after page, and draws each page.
std::vector<eng::Image> renderContactSheets(const std::vector<ArtEntry>& entries, const ContactSheetDef& def = {});

// "OUT.png" for a single page, else "OUT-1.png", "OUT-2.png" ...
std::string pagePath(const std::string& out, int page, int pageCount);

}  // namespace gallery
