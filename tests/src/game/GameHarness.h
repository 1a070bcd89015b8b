#pragma once
// A level played through the headless host: the real start-up, a level from tests/fixtures/game,
// a board coloured so that no two neighbours match (only the chains a test lays out exist), and
// scripted touches and keys at exact frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/hosts/HeadlessHost.h"
#include "engine/app/ScriptEvent.h"
#include "engine/base/Geometry.h"
#include "engine/formats/TmxLoader.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventKeyboard.h"
#include "engine/scene/Scene.h"
#include "src/board/BoardCell.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/shell/AppDelegate.h"
#include "src/game/GamePlayScene.h"
#include "src/game/LayerGamePlay.h"
#include "src/game/MainGame.h"
#include "src/session/Hud.h"
#include "support/Fixtures.h"

namespace gametest {

class GameHarness {
public:
    GameHarness() {
        eng::Director::getInstance()->reset();
        host_ = std::make_unique<eng::HeadlessHost>(app_);
        launched_ = host_->launch();
    }
    ~GameHarness() {
        host_.reset();
        eng::Director::getInstance()->reset();
    }

    // Opens the fixture map as level `number` and runs the frame that makes its scene current.
    bool open(const std::string& fixture, int number) {
        if (!launched_) return false;
        const eng::TmxMap map = eng::TmxLoader::loadFile(hmtest::fixturePath("game/" + fixture));
        const eng::RefPtr<Level> level = Level::createWithMap(number, map);
        if (!level) return false;
        return enter(level.get());
    }
    // Opens the packaged level `number` ("levels/map%d.tmx") as the player gets it, with or
    // without its briefing.
    bool openPackaged(int number, bool withBriefing = false) {
        if (!launched_) return false;
        const eng::RefPtr<Level> level = Level::create(number);
        return level && enter(level.get(), withBriefing);
    }
    bool enter(Level* level, bool withBriefing = false) {
        if (!GamePlayScene::open(level, LevelStart{level->levelNumber, withBriefing, {}})) return false;
        host_->run(1);
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene) return false;
        for (eng::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<LayerGamePlay*>(child)) layer_ = layer;
        }
        hud_ = dynamic_cast<Hud*>(scene->getChildByName("hud"));
        return layer_ && hud_;
    }

    MainGame* game() const { return layer_->getMainGame(); }
    Hud* hud() const { return hud_; }
    Level* level() const { return game()->getLevel(); }
    LayerGamePlay* layer() const { return layer_; }
    eng::HeadlessHost& host() { return *host_; }
    int frame() const { return host_->frame(); }

    // Colours every normal pet so that no two neighbours (eight directions) match.
    void colourApart() {
        for (int c = 0; c < level()->width; ++c)
            for (int r = 0; r < level()->height; ++r)
                if (Pet* pet = level()->petAt(c, r); pet && pet->isPetNormal()) setPet(c, r, 1 + (c + 2 * r) % 5);
    }
    void setPet(int col, int row, int id) {
        Pet* pet = level()->petAt(col, row);
        ASSERT_NE(pet, nullptr) << "no pet at " << col << "," << row;
        pet->id = id;
        if (pet->sprite) pet->sprite->setSpriteFrame(pet->petFrame());
    }
    Pet* pet(int col, int row) const { return level()->petAt(col, row); }

    // The design point of a cell's centre.
    eng::Vec2 cellPoint(BoardCell cell) const {
        return game()->getBoardNode()->convertToWorldSpace(game()->pointForCoord(cell.col, cell.row, {0.5f, 0.5f}));
    }

    // A drag through the cells: began on the first at frame `start`, one move a frame through each
    // cell, ended on the last. Returns the frame of the release.
    int drag(const std::vector<BoardCell>& cells, int start) {
        std::vector<eng::ScriptEvent> events;
        int frame = start;
        events.push_back({frame++, eng::ScriptEvent::TouchBegan, cellPoint(cells.front())});
        for (const BoardCell& cell : cells) events.push_back({frame++, eng::ScriptEvent::TouchMoved, cellPoint(cell)});
        events.push_back({frame, eng::ScriptEvent::TouchEnded, cellPoint(cells.back())});
        script(events);
        return frame;
    }
    int tap(BoardCell cell, int start) {
        script({{start, eng::ScriptEvent::TouchBegan, cellPoint(cell)}, {start + 1, eng::ScriptEvent::TouchEnded, cellPoint(cell)}});
        return start + 1;
    }
    void backKey(int frame) {
        const int back = int(eng::EventKeyboard::KeyCode::KEY_BACK);
        script({{frame, eng::ScriptEvent::KeyPressed, {}, back}, {frame, eng::ScriptEvent::KeyReleased, {}, back}});
    }
    void script(std::vector<eng::ScriptEvent> events) {
        // The host drops events of frames already run.
        pending_.insert(pending_.end(), events.begin(), events.end());
        host_->setScript(pending_);
    }
    void runUntil(int frame) { host_->runUntil(frame); }
    void run(int frames) { host_->run(frames); }
    // Runs until no pet is busy or falling (at most `limit` frames); false if it never settles.
    bool settle(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            host_->run(1);
            if (game()->isShuffle() && boardFull()) return true;
        }
        return false;
    }
    bool boardFull() const {
        for (int c = 0; c < level()->width; ++c)
            for (int r = 0; r < level()->height; ++r) {
                const Tile1* tile = level()->tileAt(c, r);
                if (tile && tile->containPet() && !level()->petAt(c, r)) return false;
            }
        return true;
    }

private:
    AppDelegate app_{AppDelegate::Options{AppDelegate::kNoScene, 7, "", ""}};
    std::unique_ptr<eng::HeadlessHost> host_;
    bool launched_ = false;
    LayerGamePlay* layer_ = nullptr;
    Hud* hud_ = nullptr;
    std::vector<eng::ScriptEvent> pending_;
};

}  // namespace gametest
