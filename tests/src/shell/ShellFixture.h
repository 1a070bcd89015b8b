#pragma once
// The screens around the levels in a world of their own: the online fixture (settings store,
// bridge, desktop application in development mode, online services) plus the game's view, the
// packaged resources and sprite sheets and a silent audio device that records what was played.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SilentAudioBackend.h"
#include "engine/scene/EventTouch.h"
#include "engine/scene/View.h"
#include "engine/ui/LayoutReader.h"
#include "src/online/KivIAPGooglePlay.h"
#include "src/support/PopupOpeners.h"
#include "tests/src/online/OnlineFixture.h"

namespace shelltest {

class ShellTest : public OnlineFixture {
protected:
    void SetUp() override {
        auto& files = eng::FileUtils::getInstance();
        savedPaths_ = files.getSearchPaths();
        files.setSearchPaths({hmtest::resourcePath("")});
        auto backend = std::make_unique<eng::SilentAudioBackend>(true);
        audio = backend.get();
        eng::AudioEngine::getInstance().setBackend(std::move(backend));
        OnlineFixture::SetUp();
        eng::View* view = eng::View::create("test", eng::Size(720, 960));
        view->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::NO_BORDER);
        eng::Director::getInstance()->setView(view);
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/objectui.plist");
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("res2/pet.plist");
        eng::ui::LayoutReader::purgeCache();
        torvena::KivIAPGooglePlay::getInstance()->resetForTests();
    }
    void TearDown() override {
        torvena::KivIAPGooglePlay::getInstance()->resetForTests();
        PopupOpeners::clear();
        OnlineFixture::TearDown();
        eng::AutoreleasePool::getInstance().clear();
        eng::AudioEngine::getInstance().setBackend(nullptr);
        eng::FileUtils::getInstance().setSearchPaths(savedPaths_);
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static void touch(eng::EventTouch::Phase phase, eng::Vec2 designPoint) {
        director()->queueTouch(phase, 0, director()->getView()->designToWindow(designPoint));
    }
    void tap(eng::Vec2 p) {
        touch(eng::EventTouch::Phase::Began, p);
        frames(1);
        touch(eng::EventTouch::Phase::Ended, p);
        frames(1);
    }
    // Taps the centre of a node.
    void tapNode(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
    }
    // How many times a sound file was played as an effect since the last clear.
    int plays(const std::string& path) const {
        const std::string needle = path + " loop=";
        int count = 0;
        for (const std::string& call : audio->calls())
            if (call.compare(0, 11, "playEffect ") == 0 && call.find(needle) != std::string::npos) ++count;
        return count;
    }
    // The texts of the messages of that name the application received.
    std::vector<std::string> sent(const std::string& name) {
        std::vector<std::string> out;
        for (const std::string& text : app().receivedMessages())
            if (text.find("\"calling_method_name\":\"" + name + "\"") != std::string::npos) out.push_back(text);
        return out;
    }

    eng::SilentAudioBackend* audio = nullptr;

private:
    std::vector<std::string> savedPaths_;
};

}  // namespace shelltest
