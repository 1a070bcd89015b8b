#pragma once
// One node of a layout as plain data: the common node state, the fields of its kind, its tracks.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/formats/LayoutTimelineData.h"

namespace eng {

struct LayoutData;

enum class LayoutNodeKind {
    Node, Sprite, ImageView, Button, Text, BitmapText, LoadingBar, ListView, ScrollView, CheckBox, Panel,
    Nested, Particle, Armature, TiledMap,
};

// A picture: a frame of the sprite-frame cache, or an image file. Empty name: none.
struct LayoutImage {
    std::string name;
    bool fromSpriteFrameCache = true;
    bool empty() const { return name.empty(); }
};

enum class LayoutHAlign { Left, Center, Right };
enum class LayoutVAlign { Top, Center, Bottom };
enum class LayoutDirection { Vertical, Horizontal, Both };
enum class LayoutGravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };
enum class LayoutBarDirection { LeftToRight, RightToLeft };

struct LayoutNodeData {
    LayoutNodeKind kind = LayoutNodeKind::Node;
    std::string kindName;                   // as written, for log lines about unknown kinds
    std::string name;
    int tag = -1;
    int zOrder = 0;
    Vec2 position;
    Vec2 anchor;                            // default by kind, see docs/format-layout.md
    Size size;
    Vec2 scale = Vec2(1, 1);
    float rotation = 0;                     // degrees clockwise
    Vec2 skew;
    Color3B color = Color3B(255, 255, 255);
    int opacity = 255;
    bool visible = true;
    bool flipX = false;
    bool flipY = false;
    bool touchEnabled = false;              // widgets
    bool enabled = true;                    // widgets
    bool hasCustomProperty = false;         // the "ComExtensionData" user object ...
    std::string customProperty;             // ... and its text

    // Pictures: Sprite, ImageView and LoadingBar use image; Button normal/pressed/disabled;
    // CheckBox image (box), pressed (box pressed), disabled (box disabled), cross, crossDisabled;
    // Panel image as background.
    LayoutImage image;
    LayoutImage pressed;
    LayoutImage disabled;
    LayoutImage cross;
    LayoutImage crossDisabled;
    bool scale9 = false;                    // nine-slice, with insets in pixels of the picture
    float insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
    bool zoomOnPress = false;               // Button

    // Text, BitmapText, and a Button's title.
    std::string text;
    std::string font;                       // TTF or .fnt file; "" is the default font
    float fontSize = 20;
    Color3B textColor = Color3B(255, 255, 255);
    LayoutHAlign hAlign = LayoutHAlign::Left;
    LayoutVAlign vAlign = LayoutVAlign::Top;

    float percent = 100;                    // LoadingBar
    LayoutBarDirection barDirection = LayoutBarDirection::LeftToRight;
    bool selected = false;                  // CheckBox

    // ListView, ScrollView, Panel.
    LayoutDirection direction = LayoutDirection::Vertical;
    Size innerSize;
    float itemMargin = 0;                   // ListView: space between items
    LayoutGravity gravity = LayoutGravity::CenterHorizontal;
    bool bounce = false;
    bool clip = false;
    bool hasBackgroundColor = false;        // Panel / ListView / ScrollView background colour
    Color3B backgroundColor;
    int backgroundOpacity = 255;

    std::string file;                       // Nested: layout name; Particle: particle plist; TiledMap: TMX file
    std::shared_ptr<const LayoutData> nested;  // Nested: the loaded layout (null if it failed)

    std::string armature;                   // Armature: data name, movement played, speed scale
    std::string movement;
    float speedScale = 1;

    std::vector<LayoutTrackData> tracks;    // this node's part of the timeline
    std::vector<LayoutNodeData> children;   // drawing order among equal z: file order

    // The first descendant (depth first) with that name, or nullptr.
    const LayoutNodeData* find(const std::string& childName) const;
};

}  // namespace eng
