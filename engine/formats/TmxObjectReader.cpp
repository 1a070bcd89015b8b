#include "engine/formats/TmxObjectReader.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/formats/TmxTileLayer.h"
#include "engine/formats/XmlNode.h"

namespace eng {

namespace {

bool parseNumber(const char*& p, const char* end, double& out) {
    if (p < end && *p == '+') ++p;
    const auto [ptr, ec] = std::from_chars(p, end, out);
    if (ec != std::errc()) return false;
    p = ptr;
    return true;
}

}  // namespace

bool parseTmxPoints(const std::string& text, std::vector<TmxPoint>& out) {
    out.clear();
    const char* p = text.data();
    const char* end = p + text.size();
    for (;;) {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\t')) ++p;
        if (p == end) return true;
        TmxPoint point;
        if (!parseNumber(p, end, point.x) || p == end || *p != ',') return false;
        ++p;
        if (!parseNumber(p, end, point.y)) return false;
        if (p < end && *p != ' ' && *p != '\n' && *p != '\t') return false;
        out.push_back(point);
    }
}

TmxObject readTmxObject(const XmlNode& element, const std::string& source) {
    TmxObject o;
    o.id = element.intAttribute("id");
    o.name = element.attribute("name");
    o.type = element.hasAttribute("type") ? element.attribute("type") : element.attribute("class");
    o.x = element.doubleAttribute("x");
    o.y = element.doubleAttribute("y");
    o.width = element.doubleAttribute("width");
    o.height = element.doubleAttribute("height");
    o.rotation = element.doubleAttribute("rotation");
    o.visible = element.boolAttribute("visible", true);
    const long long gid = element.int64Attribute("gid", 0);
    if (gid > 0 && gid <= UINT32_MAX) {
        o.gid = static_cast<uint32_t>(gid) & ~TmxFlip::All;
        o.flags = static_cast<uint32_t>(gid) & TmxFlip::All;
        o.shape = TmxObjectShape::Tile;
    }
    if (element.hasAttribute("template"))
        logWarning("%s line %d: object templates are not read; object %d keeps only its own attributes",
                   source.c_str(), element.line(), o.id);
    if (element.child("ellipse")) o.shape = TmxObjectShape::Ellipse;
    else if (element.child("point")) o.shape = TmxObjectShape::Point;
    else if (const XmlNode* text = element.child("text")) {
        o.shape = TmxObjectShape::Text;
        o.text = text->text();
    } else {
        const XmlNode* poly = element.child("polygon");
        o.shape = poly ? TmxObjectShape::Polygon : o.shape;
        if (!poly) {
            poly = element.child("polyline");
            if (poly) o.shape = TmxObjectShape::Polyline;
        }
        if (poly && !parseTmxPoints(poly->attribute("points"), o.points)) {
            logWarning("%s line %d: malformed points of object %d, left empty", source.c_str(), poly->line(), o.id);
            o.points.clear();
        }
    }
    o.properties = readTmxProperties(element, source);
    return o;
}

}  // namespace eng
