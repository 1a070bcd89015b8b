// What a player sees and touches in a packaged level, through the headless host: the pause
// buttons, the board between the bars, the tutorial boxes and taught paths.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/ScriptEvent.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/board/Level.h"
#include "src/game/MainGame.h"
#include "src/session/Hud.h"
#include "src/support/ScreenNames.h"
#include "GameHarness.h"

namespace {

using gametest::GameHarness;

// The design point at the centre of a node's content.
eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

TEST(LevelScreenTest, BothPauseButtonsPressAndOpenThePause) {
    for (const char* name : {"btnPause", "menuBtn"}) {
        SCOPED_TRACE(name);
        GameHarness h;
        ASSERT_TRUE(h.openPackaged(80));
        h.runUntil(149);
        eng::Node* bars = std::string(name) == "btnPause" ? h.hud()->getBottomBar() : h.hud()->getTopBar();
        auto* button = dynamic_cast<eng::ui::Widget*>(eng::ui::seekNodeByName(bars, name));
        ASSERT_NE(button, nullptr);
        const eng::Vec2 at = centreOf(button);
        h.script({{150, eng::ScriptEvent::TouchBegan, at}, {153, eng::ScriptEvent::TouchEnded, at}});
        h.runUntil(151);
        EXPECT_TRUE(button->isHighlighted()) << "the button shows it is pressed";
        EXPECT_FALSE(isOpen(ScreenNames::kPause));
        h.runUntil(154);
        EXPECT_TRUE(isOpen(ScreenNames::kPause));
    }
}

}  // namespace
