/*
 * Turns each request for a screen into a scene change and remembers where it led. The title, menu
 * and level map share enter, which builds a scene with the registered factory and hands it to the
 * director; when that fails, the open methods call the next one down, ending at a level. Levels go
 * through the opener instead, which does its own scene work. The record of the current screen
 * changes only after a success, so a failed attempt leaves it intact for the fallback.
 */
#include "src/shell/Navigator.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "src/game/GamePlayScene.h"

using namespace eng;

namespace {

const char* screenName(Navigator::Screen screen) {
    switch (screen) {
        case Navigator::Screen::Title: return "title";
        case Navigator::Screen::Menu: return "menu";
        case Navigator::Screen::LevelMap: return "level map";
        case Navigator::Screen::Level: return "level";
        case Navigator::Screen::None: break;
    }
    return "none";
}

}  // namespace

Navigator::Navigator() : levelOpener_([](const LevelStart& start) { return GamePlayScene::open(start); }) {}

// Reuses the const lookup so the switch exists once. Casting const away is valid only for the
// three members; Level and None yield a shared const object that must not be written.
Navigator::SceneFactory& Navigator::factory(Screen screen) {
    return const_cast<SceneFactory&>(static_cast<const Navigator*>(this)->factory(screen));
}

const Navigator::SceneFactory& Navigator::factory(Screen screen) const {
    // An empty function stands for "no factory", so callers test the result without a separate
    // null case.
    static const SceneFactory none;
    switch (screen) {
        case Screen::Title: return title_;
        case Screen::Menu: return menu_;
        case Screen::LevelMap: return levelMap_;
        case Screen::Level:
        case Screen::None: break;
    }
    return none;
}

void Navigator::setScene(Screen screen, SceneFactory factory) {
    // Stops the assignment below from reaching the shared empty factory.
    if (screen == Screen::Level || screen == Screen::None) {
        logError("navigator: a %s has no scene factory", screenName(screen));
        return;
    }
    this->factory(screen) = std::move(factory);
}

bool Navigator::hasScene(Screen screen) const { return bool(factory(screen)); }

void Navigator::setLevelOpener(LevelOpener opener) {
    // An empty opener restores the default, because calling an empty std::function in openLevel
    // would throw.
    if (opener) levelOpener_ = std::move(opener);
    else levelOpener_ = [](const LevelStart& start) { return GamePlayScene::open(start); };
}

bool Navigator::enter(Screen screen, float fade) {
    const SceneFactory& make = factory(screen);
    if (!make) return false;
    Scene* scene = make();
    if (!scene) {
        logError("navigator: the %s scene could not be built", screenName(screen));
        return false;
    }
    Director* director = Director::getInstance();
    // A fade needs a scene to fade from, so the first scene is put in place directly, as is any
    // with a fade of 0 or less.
    if (!director->getRunningScene() || fade <= 0) {
        director->replaceScene(scene);
    } else {
        director->replaceScene(TransitionFade::create(fade, scene));
    }
    current_ = screen;
    return true;
}

void Navigator::openTitle() {
    if (enter(Screen::Title, 0)) return;
    log("navigator: no title yet; opening the menu");
    openMenu();
}

void Navigator::openMenu() {
    // The fade is chosen from the screen being left, before enter updates current_: 0.5 s from the
    // title, 0.4 s from elsewhere.
    if (enter(Screen::Menu, current_ == Screen::Title ? kTitleToMenuFade : kMenuFade)) return;
    log("navigator: no menu yet; opening the level map");
    openLevelMap();
}

void Navigator::openLevelMap() {
    if (enter(Screen::LevelMap, kLevelMapFade)) return;
    log("navigator: no level map yet; opening level %d", lastLevel_);
    // The end of the fallback chain: before any level has been opened this is level 1.
    openLevel(LevelStart{lastLevel_, false, {}});
}

bool Navigator::openLevel(const LevelStart& start) {
    // A refused level returns before the two assignments, so current_ and lastLevel_ still
    // describe the last success.
    if (!levelOpener_(start)) return false;
    current_ = Screen::Level;
    lastLevel_ = start.level;
    return true;
}
