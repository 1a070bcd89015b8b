#pragma once
// An online test that shows screens: the game's view (720 x 960 over the 720 x 1280 design), the
// packaged resources and UI sheet, taps at design points or on nodes, and screenshots into the
// build folder.
#include <filesystem>
#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/scene/EventTouch.h"
#include "engine/scene/View.h"
#include "engine/ui/LayoutReader.h"

class OnlineScreenFixture : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        eng::View* view = eng::View::create("test", eng::Size(720, 960));
        view->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::NO_BORDER);
        eng::Director::getInstance()->setView(view);
        saved_ = eng::FileUtils::getInstance().getSearchPaths();
        eng::FileUtils::getInstance().setSearchPaths({hmtest::resourcePath("")});
        eng::ui::LayoutReader::purgeCache();
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/objectui.plist");
    }
    void TearDown() override {
        if (eng::SceneRenderer::getCurrent() == &renderer) renderer.uninstall();
        OnlineFixture::TearDown();
        eng::FileUtils::getInstance().setSearchPaths(saved_);
        eng::ui::LayoutReader::purgeCache();
    }
    void tap(eng::Vec2 design) {
        eng::Director* director = eng::Director::getInstance();
        director->queueTouch(eng::EventTouch::Phase::Began, 0, director->getView()->designToWindow(design));
        frames(1);
        director->queueTouch(eng::EventTouch::Phase::Ended, 0, director->getView()->designToWindow(design));
        frames(1);
    }
    // Taps the middle of a node as the player would (whatever covers it gets the touch).
    void tapNode(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
    }
    void shot(const std::string& name) {
        renderer.install();
        frames(1);
        ASSERT_TRUE(renderer.saveScreenshot((std::filesystem::path(HM_BINARY_DIR) / name).string()));
        renderer.uninstall();
    }

    eng::SceneRenderer renderer;
    std::vector<std::string> saved_;
};
