/*
 * Builds an object from its XML element, falling back to a template element for what the instance
 * leaves out, and converts raw coordinates to the engine's y-up ones. readTmxObject fills the raw
 * fields, taking polygon and polyline points from parseTmxPoints. placeTmxObject must run
 * afterwards, since it derives the engine fields from the raw position and points.
 */
#include "engine/formats/TmxObjectReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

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
        // A pair must end at whitespace or the end of the text, so "1,2 3,4" gives two points and
        // "1,2,3" fails.
        if (p < end && *p != ' ' && *p != '\n' && *p != '\t') return false;
        out.push_back(point);
    }
}

namespace {

float toFloat(double v) {
    // Converting a double beyond float's range is undefined, hence the clamp; nan and infinities
    // become 0.
    if (!std::isfinite(v)) return 0.f;
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -kMax, kMax));
}

}  // namespace

void placeTmxObject(TmxObject& object, double offsetX, double offsetY, double heightPx) {
    // With heightPx 320, y 40 and offsetY 8 the engine y is 320 - 48 = 272.
    object.enginePosition = Vec2(toFloat(object.x + offsetX), toFloat(heightPx - (object.y + offsetY)));
    object.enginePoints.clear();
    object.enginePoints.reserve(object.points.size());
    for (const TmxPoint& p : object.points) object.enginePoints.emplace_back(toFloat(p.x), toFloat(-p.y));
}

namespace {

// The element that holds `name`: the instance, else its template, else the instance (absent).
const XmlNode& holder(const XmlNode& element, const XmlNode* tmpl, const char* name) {
    return element.hasAttribute(name) || !tmpl || !tmpl->hasAttribute(name) ? element : *tmpl;
}

bool hasShape(const XmlNode& e) {
    return e.child("ellipse") || e.child("point") || e.child("text") || e.child("polygon") || e.child("polyline");
}

}  // namespace

TmxObject readTmxObject(const XmlNode& element, const std::string& source, const XmlNode* tmpl, bool* gidFromTemplate) {
    TmxObject o;
    o.id = element.intAttribute("id");
    o.name = holder(element, tmpl, "name").attribute("name");
    // type and class count as one attribute: an instance carrying either one hides both of the
    // template's.
    const XmlNode& typed = element.hasAttribute("type") || element.hasAttribute("class") || !tmpl ? element : *tmpl;
    o.type = typed.hasAttribute("type") ? typed.attribute("type") : typed.attribute("class");
    o.x = element.doubleAttribute("x");
    o.y = element.doubleAttribute("y");
    o.width = holder(element, tmpl, "width").doubleAttribute("width");
    o.height = holder(element, tmpl, "height").doubleAttribute("height");
    o.rotation = holder(element, tmpl, "rotation").doubleAttribute("rotation");
    o.visible = holder(element, tmpl, "visible").boolAttribute("visible", true);
    const XmlNode& gidHolder = holder(element, tmpl, "gid");
    // holder returns a reference to one of the two elements, so comparing addresses tells which
    // supplied the gid.
    if (gidFromTemplate) *gidFromTemplate = &gidHolder != &element;
    const long long gid = gidHolder.int64Attribute("gid", 0);
    // Read as 64-bit because flip flags use the top bits: 0x80000005 becomes gid 5 with
    // TmxFlip::Horizontal. Zero, negative or larger values leave the object without a gid.
    if (gid > 0 && gid <= UINT32_MAX) {
        o.gid = static_cast<uint32_t>(gid) & ~TmxFlip::All;
        o.flags = static_cast<uint32_t>(gid) & TmxFlip::All;
        o.shape = TmxObjectShape::Tile;
    }
    // The shape is taken whole from one element. A shape child replaces the Tile shape set above;
    // without one, Tile or the default Rectangle stays.
    const XmlNode& shaped = hasShape(element) || !tmpl ? element : *tmpl;
    if (shaped.child("ellipse")) o.shape = TmxObjectShape::Ellipse;
    else if (shaped.child("point")) o.shape = TmxObjectShape::Point;
    else if (const XmlNode* text = shaped.child("text")) {
        o.shape = TmxObjectShape::Text;
        o.text = text->text();
    } else {
        const XmlNode* poly = shaped.child("polygon");
        o.shape = poly ? TmxObjectShape::Polygon : o.shape;
        if (!poly) {
            poly = shaped.child("polyline");
            if (poly) o.shape = TmxObjectShape::Polyline;
        }
        if (poly && !parseTmxPoints(poly->attribute("points"), o.points)) {
            logWarning("%s line %d: malformed points of object %d, left empty", source.c_str(), poly->line(), o.id);
            // Pairs parsed before the bad one are still in the vector and are dropped here.
            o.points.clear();
        }
    }
    // Template properties go in first so that the instance's overwrite those of the same name.
    if (tmpl) o.properties = readTmxProperties(*tmpl, source);
    for (auto& [name, value] : readTmxProperties(element, source)) o.properties[name] = std::move(value);
    return o;
}

}  // namespace eng
