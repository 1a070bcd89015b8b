#pragma once
// A clean director with the game's 720 x 960 view over the 720 x 1280 design, the packaged
// resources and sprite sheets, a settings store of its own and a silent audio device that
// records what was played; frames of exactly 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/formats/TmxLoader.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SilentAudioBackend.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/ui/LayoutReader.h"
#include "src/board/Level.h"
#include "src/economy/ItemConfig.h"
#include "src/progress/ProgressHooks.h"
#include "support/Fixtures.h"
#include "support/StageTest.h"

namespace sessiontest {

using hmtest::kFrame;

class SessionTest : public hmtest::StageTest {
protected:
    void SetUp() override {
        auto& files = eng::FileUtils::getInstance();
        savedPaths_ = files.getSearchPaths();
        files.setSearchPaths({hmtest::fixturePath("session"), hmtest::resourcePath("")});
        eng::UserDefault::getInstance().setFilePath(dir_.file("settings.store"));
        eng::UserDefault::getInstance().clear();
        ProgressHooks::get() = ProgressHooks{};
        auto backend = std::make_unique<eng::SilentAudioBackend>(true);
        audio = backend.get();
        eng::AudioEngine::getInstance().setBackend(std::move(backend));
        startStage();
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/objectui.plist");
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("res2/pet.plist");
        eng::ui::LayoutReader::purgeCache();
        ItemConfig::getInstance()->load();
        frames(1);
    }
    void TearDown() override {
        stopStage();
        eng::AutoreleasePool::getInstance().clear();
        ItemConfig::getInstance()->load();
        eng::AudioEngine::getInstance().setBackend(nullptr);
        eng::FileUtils::getInstance().setSearchPaths(savedPaths_);
        ProgressHooks::get() = ProgressHooks{};
    }


    // The 3 x 3 fixture level (20 moves, target 100, stars 100 / 200 / 300); tests set the
    // targets and limits they need before handing it to the Hud.
    eng::RefPtr<Level> loadLevel(int number = 8) {
        const eng::TmxMap map = eng::TmxLoader::loadFile(hmtest::fixturePath("session/plain_3x3.tmx"));
        return Level::createWithMap(number, map);
    }

    // How many times the file was played since the last clear.
    int plays(const std::string& path) const {
        // Effects are played by full path: match the packaged name at its end.
        const std::string needle = path + " loop=";
        int count = 0;
        for (const std::string& call : audio->calls()) {
            if (call.compare(0, 11, "playEffect ") == 0 && call.find(needle) != std::string::npos) ++count;
        }
        return count;
    }

    eng::SilentAudioBackend* audio = nullptr;

private:
    hmtest::TempDir dir_;
    std::vector<std::string> savedPaths_;
};

}  // namespace sessiontest
