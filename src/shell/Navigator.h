#pragma once
// The game's navigator: every scene change goes through here. The title, the menu and the level
// map are scenes made by a factory registered per destination and entered with their fades; a
// level opens in a new gameplay scene (or through a replaceable opener, for a map file played as
// a level). A destination with no scene yet falls back to the next one down (title → menu →
// level map → the last level), with a log line, so every flow already leads somewhere.
#include <functional>

#include "src/support/Navigation.h"

namespace eng {
class Scene;
}

class Navigator final : public Navigation {
public:
    enum class Screen { None, Title, Menu, LevelMap, Level };

    // Fades into the screens: into the menu, into the menu from the title, into the level map.
    static constexpr float kMenuFade = 0.4f;
    static constexpr float kTitleToMenuFade = 0.5f;
    static constexpr float kLevelMapFade = 0.4f;

    using SceneFactory = std::function<eng::Scene*()>;  // an autoreleased scene, or null (logged)
    using LevelOpener = std::function<bool(const LevelStart&)>;

    Navigator();

    // Registers the scene of the title, the menu or the level map (an empty factory removes it).
    void setScene(Screen screen, SceneFactory factory);
    bool hasScene(Screen screen) const;
    // Replaces how a level is opened (GamePlayScene::open by default).
    void setLevelOpener(LevelOpener opener);

    void openTitle() override;
    void openMenu() override;
    void openLevelMap() override;
    bool openLevel(const LevelStart& start) override;

    // What the last scene change opened, and the last level opened (1 before any).
    Screen current() const { return current_; }
    int lastLevel() const { return lastLevel_; }

private:
    SceneFactory& factory(Screen screen);
    const SceneFactory& factory(Screen screen) const;
    // Builds the screen's scene and enters it with `fade` seconds (none for the first scene);
    // false when it has no factory or the factory made nothing.
    bool enter(Screen screen, float fade);

    SceneFactory title_, menu_, levelMap_;
    LevelOpener levelOpener_;
    Screen current_ = Screen::None;
    int lastLevel_ = 1;
};
