#pragma once
// A level played through the headless host for the level flows: a settings store of its own
// (fresh lives, coins and stars), the desktop application without its development mode, a
// navigation double recording every scene change, and helpers to press a popup's buttons with
// scripted touches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/online/DesktopApplication.h"
#include "src/online/KivFacebook.h"
#include "src/online/OnlineServices.h"
#include "src/progress/DailyEvents.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"
#include "support/Fixtures.h"
#include "support/RecordingNavigation.h"
#include "tests/src/game/GameHarness.h"

namespace gametest {

// Made before the harness: nothing of a previous test's saved data reaches this one.
struct FreshStore {
    FreshStore() {
        eng::UserDefault::getInstance().setFilePath(dir.file("settings.store"));
        eng::UserDefault::getInstance().clear();
        DesktopApplication::getInstance().clear();
        DesktopApplication::getInstance().ads().clear();
        DesktopApplication::getInstance().setDevelopmentMode(false);
        KivFacebook::getInstance()->resetForTests();
        DailyEvents::getInstance() = DailyEvents();
        PopupOpeners::clear();
        // The start-up installs the frame hook that delivers the application's answers again.
        OnlineServices::uninstall();
    }
    ~FreshStore() { PopupOpeners::clear(); }
    hmtest::TempDir dir;
};

class FlowTest : public ::testing::Test {
protected:
    // Opens the fixture level and installs the navigation double over the start-up's navigator.
    void openLevel(const std::string& fixture = "open_8x9.tmx", int number = 4) {
        ASSERT_TRUE(h.open(fixture, number));
        nav = std::make_unique<hmtest::RecordingNavigation>();
    }

    static eng::Scene* scene() { return eng::Director::getInstance()->getRunningScene(); }
    template <typename T>
    static T* child(const char* name) {
        return dynamic_cast<T*>(scene() ? scene()->getChildByName(name) : nullptr);
    }
    static eng::ui::Widget* widget(eng::Node* root, const std::string& name) {
        return root ? eng::ui::seekWidgetByName(root, name) : nullptr;
    }
    static std::string textOf(eng::Node* root, const std::string& name) {
        auto* label = dynamic_cast<eng::ui::Text*>(root ? eng::ui::seekNodeByName(root, name) : nullptr);
        return label ? label->getString() : std::string("<none>");
    }
    // Touches the middle of a node and lets go a frame later; runs until the release is handled.
    void press(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Vec2 at = node->convertToWorldSpace(
            eng::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
        const int f = h.frame() + 1;
        h.script({{f, eng::ScriptEvent::TouchBegan, at}, {f + 1, eng::ScriptEvent::TouchEnded, at}});
        h.runUntil(f + 1);
    }
    void press(eng::Node* root, const std::string& name) { press(widget(root, name)); }

    static int lives() { return DailyEvents::getInstance().getCurrentLife(); }

    FreshStore store_;  // first: before the harness starts the game
    GameHarness h;
    std::unique_ptr<hmtest::RecordingNavigation> nav;
};

}  // namespace gametest
