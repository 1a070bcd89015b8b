/*
 * Shows the result of a level with buttons to play on, and saves a win while it is being built.
 * showWon and showLost share initScreen, which picks the title, lights the stars and connects the
 * buttons. The screen is then added to the running scene and shown.
 */
#include "src/session/LevelEndScreen.h"

#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "src/board/Level.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "src/support/Navigation.h"
#include "src/support/ScreenNames.h"

using namespace eng;

LevelEndScreen* LevelEndScreen::showWon(Hud* hud, Level* level) {
    auto* screen = new LevelEndScreen();
    if (!screen->initScreen(hud, level, true, false)) {
        // Nothing else owns the object before autorelease, so a failed setup has to delete it
        // here.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    if (screen->addToCurrentScene()) screen->show();
    return screen;
}

LevelEndScreen* LevelEndScreen::showLost(Hud* hud, Level* level, bool timed) {
    auto* screen = new LevelEndScreen();
    if (!screen->initScreen(hud, level, false, timed)) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    if (screen->addToCurrentScene()) screen->show();
    return screen;
}

bool LevelEndScreen::initScreen(Hud* hud, Level* level, bool won, bool timed) {
    Def def;
    def.layout = "cos/mainUI/layer_level_end.csb";
    def.name = won ? ScreenNames::kEndGame : ScreenNames::kGameOver;
    if (!initPopup(def)) return false;
    won_ = won;
    // Without a level the number is 0, which also turns off saving below.
    levelNumber_ = level ? level->levelNumber : 0;
    const int score = hud ? hud->counters().score : 0;
    const int stars = hud ? hud->counters().starCount : 0;

    // timed matters only for a loss: it chooses between the out-of-time and the out-of-moves
    // title.
    const char* title = won ? "text_level_complete.png" : timed ? "text_out_of_time.png" : "text_out_of_moves.png";
    if (auto* image = dynamic_cast<ui::ImageView*>(find("img_title"))) image->loadTexture(title, ui::TextureResType::PLIST);
    setText("lbScore", std::to_string(score));
    setText("lbLevel", "Level " + std::to_string(levelNumber_));
    for (int i = 1; i <= 3; ++i) {
        if (auto* star = dynamic_cast<ui::ImageView*>(find("star_" + std::to_string(i)))) {
            // A win with 2 stars lights star_1 and star_2 and leaves star_3 off. After a loss all
            // three stay off, whatever the Hud counted.
            star->loadTexture(won && stars >= i ? "star_on.png" : "star_off.png", ui::TextureResType::PLIST);
        }
    }
    if (won && levelNumber_ > 0) {
        // Until the win popup exists, keep what a player expects to keep from a win.
        if (score > SaveLoadData::loadBestScore(levelNumber_, 0)) SaveLoadData::saveBestScore(levelNumber_, score);
        // Only improvements are written, so replaying a three-star level with one star keeps the
        // three.
        if (stars > SaveLoadData::loadNumberStar(levelNumber_, 0)) SaveLoadData::saveNumberStar(levelNumber_, stars);
        SaveLoadData::saveLevelComplete(levelNumber_);
    }
    connectButton("btnReplay", [this] { openLevel(levelNumber_); });
    // The button is connected in both cases but hidden after a loss, so the next level is offered
    // only on a win.
    if (Node* next = connectButton("btnNext", [this] { openLevel(levelNumber_ + 1); })) next->setVisible(won);
    return true;
}

void LevelEndScreen::openLevel(int level) {
    if (isClosing()) return;
    // Closing starts before the next level is asked for, and the check above then stops a second
    // click.
    hide();
    // A retry opens the briefing first, as from every end popup.
    Navigation::get().openLevel(LevelStart{level, true, {}});
}
