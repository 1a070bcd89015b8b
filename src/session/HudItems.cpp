// The Hud's bottom bar: coins, pause and the item board with its taps and drags.
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/ui/CustomProperty.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/board/Level.h"
#include "src/economy/ItemConfig.h"
#include "src/economy/LayerStoreItem.h"
#include "src/economy/StoreItem.h"
#include "src/session/HudBoard.h"
#include "src/online/Flurry.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "src/session/TutorialNode.h"
#include "src/session/TutorialUseItem.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {

constexpr const char* kBottomBarLayout = "cos/mainUI/layer_gameplay_bottombar.csb";
constexpr float kItemSpacing = 110.0f;

// The item name a button carries as its user object (a text object).
std::string itemNameOf(const Node* button) { return ui::CustomProperty::of(button); }

// A layout without the named child is left as it is, so callers need not check the template first.
void setVisibleChild(Node* button, const char* name, bool visible) {
    if (Node* child = ui::seekNodeByName(button, name)) child->setVisible(visible);
}

}  // namespace

// Builds the bar 200 below the bottom edge, where it stays until the Hud slides in.
// getPositionItem() adds the same 200 back, so the two numbers must change together.
void Hud::loadItemBoard() {
    Node* bar = ui::LayoutReader::createNode(kBottomBarLayout);
    bar->setPosition(VisibleRect::bottom() + Vec2(0, -200));
    addChild(bar, 1, kTagBottomBar);
    bottomBar_ = bar;
    if (auto* pause = dynamic_cast<ui::Widget*>(ui::seekNodeByName(bar, "btnPause"))) {
        pause->setTouchEnabled(true);
        pause->addTouchEventListener([this, pause](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED) onPauseTouched(pause);
        });
    } else {
        logError("Hud: \"%s\" has no button \"btnPause\"", kBottomBarLayout);
    }
    if (Node* coinNode = ui::seekNodeByName(bar, "coinNode")) {
        coinLabel_ = dynamic_cast<ui::Text*>(ui::seekNodeByName(coinNode, "coinLabel"));
    }
    if (coinLabel_) coinLabel_->setString("0");
    listView_ = dynamic_cast<ui::ListView*>(ui::seekNodeByName(bar, "listView"));
    if (!listView_) logError("Hud: \"%s\" has no list view \"listView\"", kBottomBarLayout);
    // Comes last because it returns at once while listView_ is unset.
    loadData();
}

// Turns the list's first entry into a template, empties the list and fills one container node with
// a clone per item. Each clone carries its item name as user object, and the later lookups by name
// rely on it.
void Hud::loadData() {
    if (!level_ || !listView_) return;
    if (level_->levelNumber <= 3) {
        if (powerBarOut_) powerBarOut_->setVisible(false);
        if (powerBar_) powerBar_->setVisible(false);
    }
    if (listView_->getItems().empty()) {
        logError("Hud: the item list has no button template");
        return;
    }
    // The reference keeps the template alive after removeAllItems() takes it out of the list; the
    // clones below are still made from it.
    RefPtr<ui::Widget> templ(listView_->getItems().at(0));
    listView_->removeAllItems();
    itemContainer_ = Node::create();
    listView_->getInnerContainer()->addChild(itemContainer_);
    itemContainer_->setPosition(Vec2(-150, -5));

    int i = 0;
    for (StoreItem* item : ItemConfig::getInstance()->getItems()) {
        // Items that don't fit the level are skipped before a button exists. Since i grows only at
        // the end of the loop body, a skipped item leaves no gap: the buttons stand at 0, 110, 220
        // and so on.
        if (item->name == "+5 Moves" && level_->move <= 0) continue;
        if (item->name == "+30 Seconds" && level_->time <= 0) continue;
        if (item->booster) continue;
        ui::Widget* button = templ->clone();
        button->setUserObject(ui::CustomProperty::create(item->name));
        button->setPosition(Vec2(kItemSpacing * float(i), templ->getPositionY()));
        itemContainer_->addChild(button);
        // A locked item still takes its place in the row, but gets the lock picture and a listener
        // that only shakes it.
        if (SaveLoadData::loadUnclockItem(item->id, false)) {
            setupButtonItem(button, item);
            auto* listener = EventListenerTouchOneByOne::create();
            listener->setSwallowTouches(true);
            listener->onTouchBegan = [this, button](Touch* t, Event* e) {
                // The touch handlers are shared by all the buttons, so each listener first records
                // which one it belongs to. onItemTouchBegan() reads it right away, and the drop
                // passes it on to the board.
                draggedButton_ = button;
                return onItemTouchBegan(t, e);
            };
            listener->onTouchMoved = [this](Touch* t, Event* e) { onItemTouchMoved(t, e); };
            listener->onTouchEnded = [this](Touch* t, Event* e) { onItemTouchEnded(t, e); };
            // A cancelled touch takes the same path as a lifted finger, so the drag sprite and the
            // preview don't stay on screen.
            listener->onTouchCancelled = [this](Touch* t, Event* e) { onItemTouchEnded(t, e); };
            Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
        } else {
            if (auto* image = dynamic_cast<ui::ImageView*>(ui::seekNodeByName(button, "image"))) {
                image->loadTexture(item->picture, ui::TextureResType::PLIST);
            }
            setVisibleChild(button, "img_lock", true);
            setVisibleChild(button, "buy", false);
            setVisibleChild(button, "use", false);
            setVisibleChild(button, "itemValue", false);
            setVisibleChild(button, "itemAmount", false);
            listenLocked(button);
        }
        ++i;
    }
}

void Hud::listenLocked(Node* button) {
    // A locked item does nothing, but a tap on it must say so: the button shakes with the lock
    // sound (a second tap while it shakes starts the shake again).
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [button](Touch* touch, Event*) {
        if (!button->getParent() || anyOpen(ScreenNames::kBlockItemTouch)) return false;
        // The bounding box is in the parent's space, so the touch has to be converted into that
        // space and not into the button's own.
        if (!button->getBoundingBox().containsPoint(button->getParent()->convertToNodeSpace(touch->getLocation()))) {
            return false;
        }
        Sound::getInstance()->PlaySoundEffect("sfx/sound_locked.mp3");
        button->stopActionByTag(kTagLockedShake);
        // A shake stopped halfway leaves the button tilted; the new one has to start upright.
        button->setRotation(0);
        Action* shake = Sequence::create(RotateTo::create(0.05f, -12), RotateTo::create(0.1f, 12), RotateTo::create(0.1f, -8),
                                         RotateTo::create(0.08f, 6), RotateTo::create(0.05f, 0));
        shake->setTag(kTagLockedShake);
        button->runAction(shake);
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
}

// Redraws an unlocked button from the saved amount, so it must be called after the amount is
// saved. Exactly one of "buy" and "use" is asked to show: 0 gives "buy" with the number hidden, 3
// gives "use" with "3".
void Hud::setupButtonItem(Node* button, StoreItem* item) {
    if (!button || !item) return;
    const int n = SaveLoadData::loadItemAmount(item->id, 0);
    setVisibleChild(button, "img_lock", false);
    setVisibleChild(button, "itemValue", false);
    setVisibleChild(button, "buy", n < 1);
    setVisibleChild(button, "use", n > 0);
    if (auto* amount = dynamic_cast<ui::Text*>(ui::seekNodeByName(button, "itemAmount"))) {
        amount->setString(std::to_string(n));
        amount->setVisible(n > 0);
    }
    if (auto* image = dynamic_cast<ui::ImageView*>(ui::seekNodeByName(button, "image"))) {
        image->loadTexture(item->picture, ui::TextureResType::PLIST);
    }
}

// The saved amount changes inside the loop, so only for an item that has a button on this level's
// bar. An unknown name, or one that loadData() skipped, changes nothing.
void Hud::updateItem(const std::string& name, int delta) {
    if (!itemContainer_) return;
    StoreItem* item = ItemConfig::getInstance()->getStoreItemByName(name);
    if (!item) return;
    for (Node* button : itemContainer_->getChildren()) {
        if (itemNameOf(button) != name) continue;
        SaveLoadData::addItemAmount(item->id, delta, false);
        setupButtonItem(button, item);
    }
}

// Gives the place, in the Hud's space, where the item's button stands once the bar is shown, even
// if it is still below the screen. Returns (0, 0) when no button has that name.
Vec2 Hud::getPositionItem(const std::string& name) {
    if (!itemContainer_) return Vec2(0, 0);
    for (Node* button : itemContainer_->getChildren()) {
        if (itemNameOf(button) != name) continue;
        // The container sits in the list's inner container, so the list view itself is two parents
        // up.
        Node* list = itemContainer_->getParent() ? itemContainer_->getParent()->getParent() : nullptr;
        // The offsets are added up by hand to reach the space of the list's parent. The third
        // button, for instance, is at 220 - 150 = 70 from the list's own x.
        Vec2 point = button->getPosition() + itemContainer_->getPosition();
        if (list) point = point + list->getPosition();
        Node* space = list && list->getParent() ? list->getParent() : itemContainer_;
        Vec2 local = convertToNodeSpace(space->convertToWorldSpace(point));
        // The bottom bar waits 200 below its shown place until the Hud slides in.
        return local + Vec2(0, 200);
    }
    return Vec2(0, 0);
}

// While the item tutorial is visible, only the item it teaches may be touched; without a board or
// a tutorial nothing is refused.
bool Hud::itemTutorialRefuses(const std::string& name) const {
    TutorialUseItem* tutorial = board_ ? board_->getTutorialUseItem() : nullptr;
    return tutorial && tutorial->isVisible() && tutorial->getItemName() != name;
}

// Answers two different questions. The returned cell has a negative x only outside the largest
// board, while onBoard asks for the level's own size: on a level 7 wide, a cell x of 7.4 is a real
// coordinate but not on the board.
Vec2 Hud::touchCell(Touch* touch, bool& onBoard) const {
    onBoard = false;
    if (!board_ || !level_) return Vec2(-1, -1);
    Node* board = board_->getBoardNode();
    if (!board) return Vec2(-1, -1);
    const Vec2 cell = board_->convertPointToCoord(board->convertToNodeSpace(touch->getLocation()), true);
    // The signs are tested on the floats because int() cuts towards zero and would turn -0.5 into
    // column 0.
    onBoard = cell.x >= 0 && cell.y >= 0 && int(cell.x) < level_->width && int(cell.y) < level_->height;
    return cell;
}

// Decides what a touch on an unlocked item does: open the store when none is left, apply an
// instant item at once, or start a drag. Returning false gives the touch up, so no move or end
// event follows for it.
bool Hud::onItemTouchBegan(Touch* touch, Event*) {
    Node* button = draggedButton_;
    // Cleared before any check, so a name left from an earlier touch can't be dropped by this one.
    // An empty name is how the move and end handlers recognise an instant item.
    draggedItem_.clear();
    if (!button || endGame() != 0) return false;
    if (anyOpen(ScreenNames::kBlockItemTouch)) return false;
    if (board_ && board_->getTutorialNode() && board_->getTutorialNode()->isVisible()) return false;
    if (!button->getParent()) return false;
    const Vec2 local = button->getParent()->convertToNodeSpace(touch->getLocation());
    if (!button->getBoundingBox().containsPoint(local)) return false;

    const std::string name = itemNameOf(button);
    if (itemTutorialRefuses(name)) return false;
    StoreItem* item = ItemConfig::getInstance()->getStoreItemByName(name);
    if (!item) return false;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(item->picture)) {
        dragSprite_->setSpriteFrame(frame);
    }
    const int n = SaveLoadData::loadItemAmount(item->id, 0);
    // Stands before the listener check below, so the store opens even while that listener is
    // disabled. The callback holds a reference to the item because it redraws the button after
    // this method has returned.
    if (n <= 0) {
        Sound::getInstance()->PlaySoundEffect("sfx/button_click.mp3");
        auto refresh = [this, button, held = RefPtr<StoreItem>(item)] { setupButtonItem(button, held.get()); };
        if (LayerStoreItem* store = LayerStoreItem::create(name, button, refresh)) store->addToCurrentScene();
        return false;
    }
    if (touchListener_ && !touchListener_->isEnabled()) return false;

    if (name == "refresh") {
        // Refused before the amount is saved, so a shuffle that can't run now costs nothing.
        if (!board_ || !board_->isShuffle()) return false;
        SaveLoadData::saveItemAmount(item->id, n - 1);
        setupButtonItem(button, item);
        board_->shuffle(true);
    } else if (name == "+5 Moves") {
        plusMove(5);
        SaveLoadData::saveItemAmount(item->id, n - 1);
        setupButtonItem(button, item);
    } else if (name == "+30 Seconds") {
        plusTime(30.0f);
        SaveLoadData::saveItemAmount(item->id, n - 1);
        setupButtonItem(button, item);
    } else {
        // The amount is left alone here, since the item may still be dropped beside the board.
        // This branch also returns before the daily use count, which therefore rises here only for
        // the three instant items.
        dragSprite_->setPosition(convertToNodeSpace(touch->getLocation()));
        dragSprite_->setVisible(true);
        draggedItem_ = name;
        return true;
    }
    SaveLoadData::addTotalUseItemDaily(1);
    return true;
}

void Hud::onItemTouchMoved(Touch* touch, Event*) {
    if (anyOpen(ScreenNames::kBlockPlayInput)) return;
    // Stops only when both counters are used up: 12 seconds and no moves, or no time and 3 moves,
    // let the drag go on.
    if (counters_.timeLeft <= 0 && counters_.moveLeft < 1) {
        dragSprite_->setVisible(false);
        return;
    }
    if (draggedItem_.empty()) return;  // an instant item: nothing is carried
    bool onBoard = false;
    const Vec2 cell = touchCell(touch, onBoard);
    if (board_) {
        // Beyond the level's cells but inside the largest board neither branch runs, and the last
        // preview stays until the finger moves on.
        if (onBoard) board_->previewItem(draggedItem_, cell);
        else if (cell.x < 0) board_->clearItemPreview();
    }
    dragSprite_->setPosition(convertToNodeSpace(touch->getLocation()));
}

void Hud::onItemTouchEnded(Touch* touch, Event*) {
    if (counters_.timeLeft <= 0 && counters_.moveLeft < 1) {
        dragSprite_->setVisible(false);
        return;
    }
    // The name is copied first because the drag state is reset before the checks below, any of
    // which may end the method.
    const std::string name = draggedItem_;
    draggedItem_.clear();
    if (board_) board_->clearItemPreview();
    dragSprite_->setVisible(false);
    if (name.empty() || !board_) return;  // instant items acted on touch began
    bool onBoard = false;
    const Vec2 cell = touchCell(touch, onBoard);
    if (!onBoard) return;
    if (TutorialUseItem* tutorial = board_->getTutorialUseItem(); tutorial && tutorial->isVisible()) {
        const BoardCell target = tutorial->getTargetCell();
        // A drop on another cell does nothing and leaves the tutorial up, so the player can try
        // again. Both coordinates are cut to whole cells: 3.7 counts as column 3.
        if (int(cell.x) != target.col || int(cell.y) != target.row) return;
        tutorial->hide();
    }
    board_->animateEatItem(name, draggedButton_, cell);
    Flurry::logEvent("ItemUse", {{"item", Value(name)}, {"level", Value(level_ ? level_->levelNumber : 0)}});
}
