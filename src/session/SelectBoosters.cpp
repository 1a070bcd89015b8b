/*
 * Builds the booster buttons for a level and keeps the list of boosters the player has chosen.
 * Each button carries its item's name as a property, which leads a touch back to the catalogue
 * item. A touch then toggles the choice or opens the store, and the button is redrawn from the
 * saved stock and the chosen list. When the level teaches a booster, the tutorial overlay limits
 * which touches count.
 */
#include "src/session/SelectBoosters.h"

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/ui/CustomProperty.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/board/Level.h"
#include "src/economy/ItemConfig.h"
#include "src/economy/LayerStoreItem.h"
#include "src/economy/StoreItem.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/TutorialBoosters.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"

using namespace eng;

namespace {

// A child missing from the layout is skipped, so a button need not have every part.
void showChild(Node* button, const char* name, bool visible) {
    if (Node* child = ui::seekNodeByName(button, name)) child->setVisible(visible);
}

}  // namespace

SelectBoosters* SelectBoosters::create() {
    return eng::createAutoreleased<SelectBoosters>();
}

bool SelectBoosters::init() { return Node::init(); }

bool SelectBoosters::isTutorialBooster(const StoreItem* item) const {
    return item && tutorial_ && !tutorial_->getBoosterName().empty() && item->name == tutorial_->getBoosterName();
}

int SelectBoosters::stockOf(const StoreItem* item) const {
    if (!item) return 0;
    // The free tutorial booster is added only to the result, never to the saved amount: with 0
    // saved, the taught item reads 1 and can be chosen without the store.
    return SaveLoadData::loadItemAmount(item->id, 0) + (isTutorialBooster(item) ? 1 : 0);
}

// The list holds non-const pointers, hence the cast; the item itself is not changed.
bool SelectBoosters::isChosen(const StoreItem* item) const { return chosen_.contains(const_cast<StoreItem*>(item)); }

StoreItem* SelectBoosters::itemOf(const Node* button) const {
    return ItemConfig::getInstance()->getStoreItemByName(ui::CustomProperty::of(button));
}

ui::Widget* SelectBoosters::buttonFor(const std::string& name) const {
    for (ui::Widget* button : buttons_) {
        if (ui::CustomProperty::of(button) == name) return button;
    }
    return nullptr;
}

void SelectBoosters::loadResource() {
    if (!level_) return;
    const std::string& tutorialName = level_->tutBoosters;
    StoreItem* tutorialItem = tutorialName.empty() ? nullptr : ItemConfig::getInstance()->getStoreItemByName(tutorialName);
    if (!tutorialName.empty() && !tutorialItem) logError("SelectBoosters: no booster \"%s\" to teach", tutorialName.c_str());
    // Must come before the button loop, which reads the saved unlock flag: the taught booster then
    // gets a working button at once.
    if (tutorialItem) SaveLoadData::saveUnclockItem(tutorialItem->id, true);
    // Created even when nothing is taught, with an empty name that turns its show() into a no-op.
    tutorial_ = TutorialBoosters::create(tutorialItem ? tutorialName : std::string(), level_->tutsBoostersText);
    addChild(tutorial_, TutorialBoosters::kZInPanel);

    Node* layout = ui::LayoutReader::createNode(kLayout);
    auto* templ = dynamic_cast<ui::Widget*>(layout ? ui::seekNodeByName(layout, "Button_1") : nullptr);
    if (!templ) {
        logError("SelectBoosters: \"%s\" has no \"Button_1\"; no boosters shown", kLayout);
        return;
    }
    Node* row = nullptr;
    int n = 0;
    for (StoreItem* item : ItemConfig::getInstance()->getItems()) {
        if (!item->booster) continue;
        // Extra moves are offered only on a level with a move limit, and extra seconds, below,
        // only on one with a time limit.
        if (item->name == "+5 Moves" && level_->move <= 0) continue;
        if (item->name == "+30 Seconds" && level_->time <= 0) continue;
        // n counts only the boosters laid out, so skipped items leave no gap. For n = 4 the row
        // sits at (-150, -90) and the button at x 150 inside it, which puts it at (0, -90) in the
        // panel.
        if (n % 3 == 0) {
            row = Node::create();
            row->setPosition(Vec2(-kColumnStep, -kRowStep * float(n / 3)));
            addChild(row);
            rows_.push_back(row);
        }
        ui::Widget* button = templ->clone();
        button->setPosition(Vec2(kColumnStep * float(n % 3), 0));
        row->addChild(button);
        buttons_.push_back(button);
        // itemOf() and buttonFor() identify a button by this name, so it has to match the
        // catalogue.
        button->setUserObject(ui::CustomProperty::create(item->name));
        if (auto* image = dynamic_cast<ui::ImageView*>(ui::seekNodeByName(button, "image"))) {
            image->loadTexture(item->picture, ui::TextureResType::PLIST);
        }
        if (SaveLoadData::loadUnclockItem(item->id, false)) {
            button->setTouchEnabled(true);
            button->addTouchEventListener([this, button](Ref*, ui::Widget::TouchEventType type) {
                if (type == ui::Widget::TouchEventType::ENDED) itemCallback(button);
            });
            setupButtonItem(button, item);
        } else {
            // A locked booster gets no touch listener and shows only its picture and lock among
            // these parts.
            button->setTouchEnabled(false);
            showChild(button, "img_lock", true);
            showChild(button, "buy", false);
            showChild(button, "use", false);
            showChild(button, "itemAmount", false);
            showChild(button, "CheckBox_2", false);
        }
        ++n;
    }
}

// Exactly one of three states is shown: check mark when chosen, "use" with stock left, or "buy"
// without. A stock of 2 shows "use" and 2; once chosen, both give way to the check mark.
void SelectBoosters::showStock(Node* button, const StoreItem* item) const {
    const int stock = stockOf(item);
    const bool chosen = isChosen(item);
    showChild(button, "img_lock", false);
    showChild(button, "CheckBox_2", chosen);
    showChild(button, "buy", stock <= 0 && !chosen);
    showChild(button, "use", stock > 0 && !chosen);
    showChild(button, "itemValue", false);
    showChild(button, "itemAmount", !chosen);
    if (auto* amount = dynamic_cast<ui::Text*>(ui::seekNodeByName(button, "itemAmount"))) {
        amount->setString(std::to_string(stock));
    }
}

void SelectBoosters::setupButtonItem(Node* button, StoreItem* item) {
    if (!button || !item) return;
    showStock(button, item);
    if (auto* image = dynamic_cast<ui::ImageView*>(ui::seekNodeByName(button, "image"))) {
        image->loadTexture(item->picture, ui::TextureResType::PLIST);
    }
    if (isTutorialBooster(item)) {
        // The reference keeps the button alive until the delayed call has run.
        RefPtr<Node> held(button);
        runAction(Sequence::create(DelayTime::create(kTutorialDelay), CallFunc::create([this, held] {
            Node* rowNode = held->getParent();
            // The button's position is relative to its row, while the overlay works in panel
            // space, so the row's offset is added.
            tutorial_->show(held->getPosition() + (rowNode ? rowNode->getPosition() : Vec2(0, 0)));
        })));
    }
}

void SelectBoosters::itemCallback(Node* button) {
    // While the coin store is open, touches on the panel are ignored.
    if (isOpen(ScreenNames::kStoreCoin)) return;
    StoreItem* item = itemOf(button);
    if (!item) return;
    Sound::getInstance()->PlaySoundEffect(kChooseSound);
    const bool teaching = tutorial_ && !tutorial_->getBoosterName().empty();
    // During teaching only the taught booster responds; the others play the sound and do nothing
    // more.
    if (teaching && !isTutorialBooster(item)) return;
    // Once the overlay points at the play button, further touches are dropped, so the taught
    // booster cannot be unchosen.
    if (tutorial_ && tutorial_->isPlayShown()) return;
    if (tutorial_) tutorial_->showPlay(kPlayButton);
    // Checked before the stock, so a chosen booster can be released whatever its stock is now.
    if (isChosen(item)) {
        chosen_.eraseObject(item);
        showStock(button, item);
        return;
    }
    // Nothing is chosen on this path: after buying, the player touches the button again to choose
    // it.
    if (stockOf(item) <= 0) {
        // After a purchase the store refreshes this button's stock (not the tutorial's pointer).
        RefPtr<SelectBoosters> self(this);
        RefPtr<Node> held(button);
        RefPtr<StoreItem> bought(item);
        if (LayerStoreItem* store = LayerStoreItem::create(item->name, button, [self, held, bought] {
                self->showStock(held.get(), bought.get());
            })) {
            store->addToCurrentScene();
        }
        return;
    }
    chosen_.pushBack(item);
    showStock(button, item);
}
