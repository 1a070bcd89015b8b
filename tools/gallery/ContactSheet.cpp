#include "tools/gallery/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"

using namespace eng;

namespace gallery {

namespace {

constexpr int kChecker = 8;  // side of a checkerboard square, in pixels

// Mid-tone squares, so that dark outlines, white glows and fringes of wrongly premultiplied edges
// all show.
Texture2D* checkerTexture(int side) {
    static RefPtr<Texture2D> texture;
    if (texture && texture->getPixelsWide() >= side) return texture.get();
    Image image;
    image.initWithSize(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.getPixels()[size_t(y) * side + x] =
                ((x / kChecker + y / kChecker) % 2) ? packPixel(150, 150, 162, 255) : packPixel(98, 98, 112, 255);
    texture = Texture2D::create();
    texture->initWithImage(std::move(image));
    return texture.get();
}

// One laid-out cell: the picture box (fitted) and the cell's whole size with its labels.
struct Cell {
    const ArtEntry* entry = nullptr;
    Size picture;     // the sprite's content size
    float scale = 1;  // fitted into maxPicture
    float width = 0, height = 0;
    float x = 0, y = 0;  // top-left corner on the page, y down
    int page = 0;
};

constexpr float kLabelLines = 2;

std::string sizeText(const Cell& cell) {
    char text[64];
    if (cell.scale < 1) {
        std::snprintf(text, sizeof text, "%gx%g at %d%%", cell.picture.width, cell.picture.height,
                      int(std::lround(cell.scale * 100)));
    } else {
        std::snprintf(text, sizeof text, "%gx%g", cell.picture.width, cell.picture.height);
    }
    return text;
}

// A label of the cell's width at most, its top-left corner at `topLeft` (y up).
Label* cellLabel(const ContactSheetDef& def, const std::string& text, float width, Vec2 topLeft) {
    Label* label = Label::createWithBMFont(def.labelFont, text);
    label->setAnchorPoint(Vec2(0, 1));
    const float natural = label->getContentSize().width * def.labelScale;
    const float scale = natural > width && natural > 0 ? def.labelScale * width / natural : def.labelScale;
    label->setScale(scale);
    label->setPosition(topLeft);
    return label;
}

void addCell(Node* page, const Cell& cell, const ContactSheetDef& def, float pageHeight, float lineHeight) {
    const float boxW = std::ceil(cell.picture.width * cell.scale);
    const float boxH = std::ceil(cell.picture.height * cell.scale);
    // Page space is y up; the cell's picture box has its bottom-left corner at (left, bottom).
    const float left = cell.x, bottom = pageHeight - cell.y - boxH;

    if (boxW > 0 && boxH > 0) {
        Sprite* checker = Sprite::createWithTexture(checkerTexture(def.maxPicture), Rect(0, 0, boxW, boxH));
        checker->setAnchorPoint(Vec2(0, 0));
        checker->setPosition(left, bottom);
        page->addChild(checker, 0);
    }
    Sprite* sprite = spriteFor(*cell.entry);
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(left, bottom);
    sprite->setScale(cell.scale);
    page->addChild(sprite, 1);

    // The content box, one pixel outside it: a frame of the wrong size shows against it.
    DrawNode* box = DrawNode::create(1);
    box->drawRect(Vec2(left - 0.5f, bottom - 0.5f), Vec2(left + boxW + 0.5f, bottom + boxH + 0.5f),
                  Color4F(1, 0.2f, 0.8f, 0.8f));
    page->addChild(box, 2);

    const float labelTop = bottom - 2;
    page->addChild(cellLabel(def, cell.entry->name, cell.width, Vec2(left, labelTop)), 3);
    Label* size = cellLabel(def, sizeText(cell), cell.width, Vec2(left, labelTop - lineHeight));
    size->setColor(Color3B(190, 190, 150));
    page->addChild(size, 3);
}

}  // namespace

Sprite* spriteFor(const ArtEntry& entry) {
    return entry.isFile() ? Sprite::create(entry.name) : Sprite::createWithSpriteFrameName(entry.name);
}

std::vector<Image> renderContactSheets(const std::vector<ArtEntry>& entries, const ContactSheetDef& def) {
    // A line of label text: the font's line height at the label scale (measured on a sample).
    RefPtr<Label> sample(Label::createWithBMFont(def.labelFont, "Ag"));
    const float lineHeight = std::ceil(sample->getContentSize().height * def.labelScale);
    const float labelHeight = lineHeight * kLabelLines + 2;

    std::vector<Cell> cells;
    float x = def.gap, y = def.gap, rowHeight = 0;
    int page = 0;
    for (const ArtEntry& entry : entries) {
        Cell cell;
        cell.entry = &entry;
        RefPtr<Sprite> probe(spriteFor(entry));
        cell.picture = probe->getContentSize();
        const float longest = std::max(cell.picture.width, cell.picture.height);
        cell.scale = longest > def.maxPicture ? def.maxPicture / longest : 1.0f;
        // Wide enough for the name at the label size where the picture is narrower (up to the
        // picture box), so that long names stay readable.
        RefPtr<Label> name(Label::createWithBMFont(def.labelFont, entry.name));
        const float nameWidth = std::ceil(name->getContentSize().width * def.labelScale);
        cell.width = std::max({std::ceil(cell.picture.width * cell.scale), std::min(nameWidth, float(def.maxPicture)), 60.0f});
        cell.height = std::ceil(cell.picture.height * cell.scale) + labelHeight;
        if (x + cell.width + def.gap > def.pageWidth) {
            x = def.gap;
            y += rowHeight + def.gap;
            rowHeight = 0;
        }
        if (y + cell.height + def.gap > def.pageHeight) {
            ++page;
            x = def.gap;
            y = def.gap;
            rowHeight = 0;
        }
        cell.x = x;
        cell.y = y;
        cell.page = page;
        x += cell.width + def.gap;
        rowHeight = std::max(rowHeight, cell.height);
        cells.push_back(cell);
    }

    std::vector<Image> pages;
    const int pageCount = cells.empty() ? 0 : cells.back().page + 1;
    for (int p = 0; p < pageCount; ++p) {
        RefPtr<Node> root(Node::create());
        for (const Cell& cell : cells)
            if (cell.page == p) addCell(root.get(), cell, def, float(def.pageHeight), lineHeight);
        RefPtr<RenderTexture> target(RenderTexture::create(def.pageWidth, def.pageHeight));
        target->beginWithClear(0.16f, 0.16f, 0.19f, 1);
        target->render(root.get());
        target->end();
        pages.push_back(target->newImage());
        AutoreleasePool::getInstance().clear();
    }
    return pages;
}

std::string pagePath(const std::string& out, int page, int pageCount) {
    if (pageCount <= 1) return out;
    const size_t dot = out.rfind('.');
    const size_t slash = out.rfind('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? out.substr(0, dot) : out;
    const std::string extension = hasExtension ? out.substr(dot) : ".png";
    return stem + "-" + std::to_string(page + 1) + extension;
}

}  // namespace gallery
