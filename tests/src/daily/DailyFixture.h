#pragma once
// The daily popups' world: the session fixture's stage, sheets and store, plus the slot sheet, a
// clock held at a chosen second, a fresh DailyEvents read from that store, the daily openers
// registered, a recording coin store, and the desktop application half with no session.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/daily/DailyPopups.h"
#include "src/online/DesktopApplication.h"
#include "src/online/KivAdsManager.h"
#include "src/online/KivFacebook.h"
#include "src/online/NDKHelper.h"
#include "src/progress/DailyEvents.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"
#include "tests/src/progress/StoreFixture.h"
#include "tests/src/session/SessionFixture.h"

namespace dailytest {

class DailyTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/slotmachine.plist");
        clock.emplace(utcTime(2026, 5, 4, 10));
        restartDailyEvents();
        PopupOpeners::clear();
        registerDailyPopups();
        PopupOpeners::set(ScreenNames::kStoreCoin, [this](const PopupRequest&) { ++coinStoreOpened; });
        NDKHelper::reset();
        app().clear();
        app().setDevelopmentMode(false);
        KivFacebook::getInstance()->resetForTests();
        KivAdsManager::getInstance()->reload();
    }
    void TearDown() override {
        PopupOpeners::clear();
        NDKHelper::reset();
        app().setDevelopmentMode(false);
        app().clear();
        SessionTest::TearDown();
        clock.reset();
    }

    // What a start of the game reads from the store (the process-wide instance is replaced).
    static void restartDailyEvents() { DailyEvents::getInstance() = DailyEvents(); }
    static DailyEvents& events() { return DailyEvents::getInstance(); }
    static DesktopApplication& app() { return DesktopApplication::getInstance(); }

    // Opens a popup by its name as the map does, and lets its opening frames run.
    eng::Node* open(const char* name) {
        PopupOpeners::open(name);
        frames(31);
        return scene->getChildByName(name);
    }

    static eng::Node* child(eng::Node* root, const std::string& name) { return eng::ui::seekNodeByName(root, name); }
    static std::string textOf(eng::Node* root, const std::string& name) {
        auto* label = dynamic_cast<eng::ui::Text*>(child(root, name));
        return label ? label->getString() : "<no " + name + ">";
    }
    static bool visible(eng::Node* root, const std::string& name) {
        eng::Node* node = child(root, name);
        return node && node->isVisible();
    }
    // A touch began and ended on the node's centre, as a finger does.
    void tapOn(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Size size = node->getContentSize();
        const eng::Vec2 centre = node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
        tap(centre);
    }
    void tapOn(eng::Node* root, const std::string& name) { tapOn(child(root, name)); }

    // Whether an analytics event of that name with that "Action" went to the application.
    static bool sent(const std::string& eventName, const std::string& action) {
        for (const std::string& text : app().receivedMessages()) {
            if (text.find("\"logEvent\"") != std::string::npos &&
                text.find("\"eventName\":\"" + eventName + "\"") != std::string::npos &&
                text.find("\"Action\":\"" + action + "\"") != std::string::npos)
                return true;
        }
        return false;
    }
    // How many messages of that name went to the application.
    static int messages(const std::string& name) {
        int count = 0;
        for (const std::string& received : app().receivedNames()) count += received == name ? 1 : 0;
        return count;
    }

    std::optional<eng::ScopedFixedClock> clock;
    int coinStoreOpened = 0;
};

}  // namespace dailytest
