#pragma once
// The booster panel of the briefing: the catalogue's boosters three to a row, each with its lock,
// stock and check mark; touching one chooses or unchooses it, or opens the item store when none
// is held. Choosing costs nothing; the turn controller spends one of each when the level starts.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"

namespace eng::ui {
class Widget;
}
class Level;
class StoreItem;
class TutorialBoosters;

class SelectBoosters : public eng::Node {
public:
    static SelectBoosters* create();
    bool init() override;

    void setLevel(Level* level) { level_ = level; }
    // Builds the rows of booster buttons and the tutorial overlay (after the level is set).
    void loadResource();
    // Shows the item's stock on its button: "use" with the amount, or "buy".
    void setupButtonItem(eng::Node* button, StoreItem* item);
    // A booster button was touched (touch end).
    void itemCallback(eng::Node* button);

    // The stock the panel shows: the saved one, plus the tutorial's free booster.
    int stockOf(const StoreItem* item) const;
    bool isTutorialBooster(const StoreItem* item) const;
    bool isChosen(const StoreItem* item) const;
    // The chosen boosters in the order chosen.
    const eng::RefVector<StoreItem*>& getChosen() const { return chosen_; }
    TutorialBoosters* getTutorial() const { return tutorial_; }
    // The booster buttons in the order laid out, and the row nodes holding them.
    const std::vector<eng::ui::Widget*>& getButtons() const { return buttons_; }
    const std::vector<eng::Node*>& getRows() const { return rows_; }
    // The button of the named booster, or null.
    eng::ui::Widget* buttonFor(const std::string& name) const;

    static constexpr const char* kLayout = "cos/objectUI/itemButton.csb";
    static constexpr const char* kChooseSound = "sfx/sounds_add_booster.mp3";
    static inline const eng::Vec2 kPlayButton{0, -145};  // where the briefing's play button sits
    static constexpr float kColumnStep = 150.0f;
    static constexpr float kRowStep = 90.0f;
    static constexpr float kTutorialDelay = 0.7f;

private:
    StoreItem* itemOf(const eng::Node* button) const;
    // Check mark when chosen, else the stock with "use" or "buy".
    void showStock(eng::Node* button, const StoreItem* item) const;

    eng::RefPtr<Level> level_;
    eng::RefVector<StoreItem*> chosen_;
    TutorialBoosters* tutorial_ = nullptr;
    std::vector<eng::ui::Widget*> buttons_;
    std::vector<eng::Node*> rows_;
};
