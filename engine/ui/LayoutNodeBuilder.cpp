/*
 * Turns layout data into a live node tree by recursion. For each data node, build makes the engine
 * object for its kind, then applies the state common to all kinds, then builds the children and
 * attaches them, so a node is complete before its parent receives it. A nested layout is built as
 * a tree of its own, and its root then takes over the role of the nesting node. The small helpers
 * at the top map the file's enums to the engine's, sending unlisted values to a default. The depth
 * passed down through the calls bounds the recursion.
 */
#include "engine/ui/LayoutNodeBuilder.h"

#include "engine/base/Log.h"
#include "engine/formats/LayoutData.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TMXTiledMap.h"
#include "engine/ui/Armature.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/CustomProperty.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace eng::ui {

namespace {

// The flag decides how the image's name is read: as a frame in the sprite frame cache (PLIST) or
// as a picture file of its own (LOCAL).
TextureResType resType(const LayoutImage& image) {
    return image.fromSpriteFrameCache ? TextureResType::PLIST : TextureResType::LOCAL;
}

TextHAlignment hAlign(LayoutHAlign a) {
    switch (a) {
        case LayoutHAlign::Center: return TextHAlignment::CENTER;
        case LayoutHAlign::Right: return TextHAlignment::RIGHT;
        default: return TextHAlignment::LEFT;
    }
}

TextVAlignment vAlign(LayoutVAlign a) {
    switch (a) {
        case LayoutVAlign::Center: return TextVAlignment::CENTER;
        case LayoutVAlign::Bottom: return TextVAlignment::BOTTOM;
        default: return TextVAlignment::TOP;
    }
}

// The default takes CenterHorizontal and any unlisted value. A gravity that doesn't fit the list's
// direction does no harm: ListView::doLayout centres the items for it, so Left in a horizontal
// list centres them vertically.
ListView::Gravity gravity(LayoutGravity g) {
    switch (g) {
        case LayoutGravity::Left: return ListView::Gravity::LEFT;
        case LayoutGravity::Right: return ListView::Gravity::RIGHT;
        case LayoutGravity::Top: return ListView::Gravity::TOP;
        case LayoutGravity::Bottom: return ListView::Gravity::BOTTOM;
        case LayoutGravity::CenterVertical: return ListView::Gravity::CENTER_VERTICAL;
        default: return ListView::Gravity::CENTER_HORIZONTAL;
    }
}

// Vertical is the fallback. Only plain scroll views come through here; the ListView case picks its
// direction itself, because a list runs along one axis.
ScrollView::Direction direction(LayoutDirection d) {
    switch (d) {
        case LayoutDirection::Horizontal: return ScrollView::Direction::HORIZONTAL;
        case LayoutDirection::Both: return ScrollView::Direction::BOTH;
        default: return ScrollView::Direction::VERTICAL;
    }
}

// Shared by panels, scroll views and lists. Colour and picture are independent, so a container may
// have both, one or neither, and the one the data lacks stays as create() left it. Clipping is set
// in every case.
void setupContainer(const LayoutNodeData& data, Layout* layout) {
    if (data.hasBackgroundColor) {
        layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        layout->setBackGroundColor(data.backgroundColor);
        layout->setBackGroundColorOpacity(uint8_t(data.backgroundOpacity));
    }
    if (!data.image.empty()) {
        layout->setBackGroundImage(data.image.name, resType(data.image));
        // The flag is passed on even when false, and the insets with it, unlike the image, button
        // and bar cases, which touch either only when scale9 is on.
        layout->setBackGroundImageScale9Enabled(data.scale9);
        layout->setBackGroundImageCapInsets(data.insetLeft, data.insetTop, data.insetRight, data.insetBottom);
    }
    layout->setClippingEnabled(data.clip);
}

void setupScrollView(const LayoutNodeData& data, ScrollView* view) {
    setupContainer(data, view);
    view->setBounceEnabled(data.bounce);
    // An all-zero size means the data gives none, so the view keeps the size it was created with.
    // The same test guards the size in applyCommon, which sets it again later.
    if (data.size != Size()) view->setContentSize(data.size);
    // For a ListView this size lasts only until its next doLayout, which computes the inner size
    // from the items; adding an item is enough to trigger that.
    view->setInnerContainerSize(data.innerSize);
}

}  // namespace

// Makes the object and sets what only its kind has. Name, transform, colour and touch state are
// left to applyCommon, and children to addChildren, so a case here must not add the data's
// children itself or they would appear twice.
Node* LayoutNodeBuilder::createForKind(const LayoutNodeData& data, int depth) {
    switch (data.kind) {
        case LayoutNodeKind::Sprite: {
            // This returns before the flips are applied: flipX and flipY count only for a sprite
            // that has a picture.
            if (data.image.empty()) return Sprite::create();
            Sprite* sprite = data.image.fromSpriteFrameCache ? Sprite::createWithSpriteFrameName(data.image.name)
                                                             : Sprite::create(data.image.name);
            sprite->setFlippedX(data.flipX);
            sprite->setFlippedY(data.flipY);
            return sprite;
        }
        case LayoutNodeKind::ImageView: {
            ImageView* image = ImageView::create();
            image->loadTexture(data.image.name, resType(data.image));
            if (data.scale9) {
                image->setScale9Enabled(true);
                image->setCapInsets(data.insetLeft, data.insetTop, data.insetRight, data.insetBottom);
            }
            return image;
        }
        case LayoutNodeKind::Button: {
            Button* button = Button::create();
            button->loadTextureNormal(data.image.name, resType(data.image));
            button->loadTexturePressed(data.pressed.name, resType(data.pressed));
            button->loadTextureDisabled(data.disabled.name, resType(data.disabled));
            if (data.scale9) {
                button->setScale9Enabled(true);
                button->setCapInsets(data.insetLeft, data.insetTop, data.insetRight, data.insetBottom);
            }
            button->setPressedActionEnabled(data.zoomOnPress);
            // With no text the title is left alone, so the data's font, size and colour have no
            // effect on such a button.
            if (!data.text.empty()) {
                button->setTitleFontName(data.font);
                button->setTitleFontSize(data.fontSize);
                button->setTitleText(data.text);
                button->setTitleColor(data.textColor);
            }
            return button;
        }
        case LayoutNodeKind::Text: {
            Text* text = Text::create(data.text, data.font, data.fontSize);
            // The text colour in the data carries no alpha, so the text starts opaque; the node's
            // opacity is applied separately in applyCommon.
            text->setTextColor(Color4B(data.textColor, 255));
            text->setTextHorizontalAlignment(hAlign(data.hAlign));
            text->setTextVerticalAlignment(vAlign(data.vAlign));
            return text;
        }
        case LayoutNodeKind::BitmapText: return TextBMFont::create(data.text, data.font);
        case LayoutNodeKind::LoadingBar: {
            LoadingBar* bar = LoadingBar::create(data.image.name, resType(data.image), data.percent);
            // The two enums name different things: the file gives the direction of growth, the bar
            // the end it grows from. RightToLeft therefore becomes RIGHT, and any other value
            // LEFT.
            bar->setDirection(data.barDirection == LayoutBarDirection::RightToLeft ? LoadingBar::Direction::RIGHT
                                                                                   : LoadingBar::Direction::LEFT);
            if (data.scale9) {
                bar->setScale9Enabled(true);
                bar->setCapInsets(data.insetLeft, data.insetTop, data.insetRight, data.insetBottom);
            }
            return bar;
        }
        case LayoutNodeKind::ListView: {
            ListView* list = ListView::create();
            // Both has no meaning for a list and becomes vertical, like any value other than
            // Horizontal.
            list->setDirection(data.direction == LayoutDirection::Horizontal ? ScrollView::Direction::HORIZONTAL
                                                                              : ScrollView::Direction::VERTICAL);
            list->setGravity(gravity(data.gravity));
            list->setItemsMargin(data.itemMargin);
            setupScrollView(data, list);
            return list;
        }
        case LayoutNodeKind::ScrollView: {
            ScrollView* view = ScrollView::create();
            view->setDirection(direction(data.direction));
            setupScrollView(data, view);
            return view;
        }
        case LayoutNodeKind::CheckBox: {
            CheckBox* box = CheckBox::create();
            box->loadTextureBackGround(data.image.name, resType(data.image));
            // The data has no separate field for the selected background: a check box takes it
            // from the same pressed picture that a button uses.
            box->loadTextureBackGroundSelected(data.pressed.name, resType(data.pressed));
            box->loadTextureBackGroundDisabled(data.disabled.name, resType(data.disabled));
            box->loadTextureFrontCross(data.cross.name, resType(data.cross));
            box->loadTextureFrontCrossDisabled(data.crossDisabled.name, resType(data.crossDisabled));
            box->setSelected(data.selected);
            return box;
        }
        case LayoutNodeKind::Panel: {
            Layout* panel = Layout::create();
            setupContainer(data, panel);
            return panel;
        }
        case LayoutNodeKind::Nested:
            // The nested root goes through the whole of build, with its own common state and
            // children, before the caller applies the nesting node's state to it. It counts as one
            // level deeper: for a nesting node at depth 3 the root is built at 4 and the root's
            // children at 5, while the nesting node's own children are built at 4.
            if (data.nested && !data.nested->empty()) return build(data.nested->root, depth + 1);
            return Node::create();  // the loader logged why
        case LayoutNodeKind::Armature: {
            Armature* armature = Armature::create(data.armature);
            armature->getAnimation()->setSpeedScale(data.speedScale);
            // An armature without a named movement is created but not started.
            if (!data.movement.empty()) armature->getAnimation()->play(data.movement);
            return armature;
        }
        case LayoutNodeKind::Particle: return ParticleSystemQuad::create(data.file);
        case LayoutNodeKind::TiledMap: return TMXTiledMap::create(data.file);
        case LayoutNodeKind::Node: break;
    }
    // Reached by the plain Node kind and by any value outside the enum, which keeps the result
    // from being nullptr.
    return Node::create();
}

// Runs after createForKind, so its values win over those the kind's setup gave. For a nested
// layout the node is the already finished root: position, scale, rotation, skew, colour, opacity
// and visibility replace the root's own, while the guarded lines below keep some of its state.
void LayoutNodeBuilder::applyCommon(const LayoutNodeData& data, Node* node) {
    // A nested layout's root keeps its own anchor, size and widget states; the nesting node names
    // and places it.
    const bool nested = data.kind == LayoutNodeKind::Nested;
    node->setName(data.name);
    // A tag of -1 counts as unset on a nesting node, so the nested root keeps the tag from its own
    // file. Other kinds take -1 as it is.
    if (!nested || data.tag != -1) node->setTag(data.tag);
    if (!nested) node->setAnchorPoint(data.anchor);
    // Without a size of its own a node keeps its picture's (or text's) size.
    if (data.size != Size()) node->setContentSize(data.size);
    node->setPosition(data.position);
    node->setScale(data.scale.x, data.scale.y);
    node->setRotation(data.rotation);
    node->setSkewX(data.skew.x);
    node->setSkewY(data.skew.y);
    node->setColor(data.color);
    node->setOpacity(uint8_t(data.opacity));
    node->setVisible(data.visible);
    // Set only when present, so a nested root keeps its own custom property if the nesting node
    // has none.
    if (data.hasCustomProperty) node->setUserObject(CustomProperty::create(data.customProperty));
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget && !nested) {
        // Pushable kinds take touches by default; the file can only switch others on.
        const bool pushable = dynamic_cast<Button*>(node) || dynamic_cast<CheckBox*>(node) || dynamic_cast<ScrollView*>(node);
        widget->setTouchEnabled(pushable || data.touchEnabled);
        widget->setEnabled(data.enabled);
    }
}

// Children are built in data order, each with its subtree, and handed over complete. For a list
// that matters: doLayout needs the item's size, scale and anchor at the moment it is pushed.
void LayoutNodeBuilder::addChildren(const LayoutNodeData& data, Node* node, int depth) {
    auto* list = dynamic_cast<ListView*>(node);
    for (const LayoutNodeData& childData : data.children) {
        Node* child = build(childData, depth + 1);
        auto* item = dynamic_cast<Widget*>(child);
        if (list && item) {
            // pushBackCustomItem takes no z-order, so it is set on the child beforehand. The
            // position from the data doesn't survive for an item, since the list's layout
            // overwrites it. A child that is not a widget can't be an item and goes through
            // addChild below.
            child->setLocalZOrder(childData.zOrder);
            list->pushBackCustomItem(item);
        } else {
            node->addChild(child, childData.zOrder);
        }
    }
}

Node* LayoutNodeBuilder::build(const LayoutNodeData& data, int depth) {
    // The node at depth kMaxDepth is still built; the next level down becomes an empty node
    // without name, state or children. The flag belongs to the builder, so a tree with many such
    // branches logs the message once.
    if (depth > kMaxDepth) {
        if (!reportedDepth_) logError("layout nodes nest deeper than %d; the rest is left out", kMaxDepth);
        reportedDepth_ = true;
        return Node::create();
    }
    Node* node = createForKind(data, depth);
    applyCommon(data, node);
    addChildren(data, node, depth);
    return node;
}

}  // namespace eng::ui
