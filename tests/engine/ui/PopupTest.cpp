// The sample popup (panel, buttons, texts, loading bar, list view of nested items) as the game's
// popups use it: built, opened by its timeline, drawn, closed by its close button.
#include <filesystem>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Pixel.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CustomProperty.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/WidgetSearch.h"

using namespace eng;
using namespace eng::ui;

namespace {

class PopupTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/objectui.plist");
        scene->addChild(LayerColor::create(Color4B(40, 90, 140, 255)));
        popup = LayoutReader::createNode("popup.csb");
        popup->setPosition(Vec2(360, 640));  // the visible centre
        scene->addChild(popup, 10);
        timeline = LayoutReader::createTimeline("popup.csb");
        popup->runAction(timeline);
        timeline->gotoFrameAndPlay(0, 30, false);
        frames(30);
    }
    void TearDown() override {
        if (SceneRenderer::getCurrent() == &renderer) renderer.uninstall();
        UiTest::TearDown();
    }
    // The colour drawn at a design point.
    Pixel at(Vec2 design) const {
        const Vec2 window = director()->getView()->designToWindow(design);
        return renderer.framebuffer().pixelAt(int(window.x), int(window.y));
    }

    SceneRenderer renderer;
    Node* popup = nullptr;
    ActionTimeline* timeline = nullptr;
};

TEST_F(PopupTest, OpensDrawsAndSavesAScreenshot) {
    Node* body = popup->getChildByName("mainNode");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getScaleX(), 1.0f);
    EXPECT_EQ(body->getOpacity(), 255);
    EXPECT_EQ(CustomProperty::of(body), "popup=sample");
    auto* list = dynamic_cast<ListView*>(seekWidgetByName(popup, "listView"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItems().size(), 5u);
    EXPECT_EQ(list->getInnerContainerSize().height, 5 * 80 + 4 * 10);

    renderer.install();  // only this test draws: drawing every frame would slow the others
    frames(1);
    const std::filesystem::path shot = std::filesystem::path(HM_BINARY_DIR) / "ui_sample_popup.png";
    ASSERT_TRUE(renderer.saveScreenshot(shot.string()));
    // The backdrop, dimmed, outside the panel; the list's own background inside it; the bar's
    // green fill left of 65 % and the empty frame right of it.
    const Pixel backdrop = at(Vec2(20, 200));
    EXPECT_LT(pixelB(backdrop), 140);
    EXPECT_GT(pixelB(backdrop), pixelR(backdrop));
    const Pixel listBackground = at(Vec2(360 - 280 + 45, 640 - 380 + 185));  // below the last item
    EXPECT_GT(pixelR(listBackground), 150);
    const Pixel filled = at(Vec2(360 - 100, 640 - 380 + 580));
    const Pixel empty = at(Vec2(360 + 150, 640 - 380 + 580));
    EXPECT_GT(pixelG(filled), pixelR(filled));
    EXPECT_NE(filled, empty);
}

TEST_F(PopupTest, CloseButtonPlaysTheClosingFramesAndThePopupRemovesItself) {
    auto* close = dynamic_cast<Button*>(seekWidgetByName(popup, "btnClose"));
    ASSERT_NE(close, nullptr);
    close->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        timeline->gotoFrameAndPlay(30, 60, false);
        popup->scheduleOnce([this](float) { popup->removeFromParent(); }, 0.5f, "remove");
    });
    RefPtr<Node> held(popup);
    const Vec2 where = close->convertToWorldSpace(Vec2(40, 40));
    tap(where);
    frames(29);
    EXPECT_EQ(timeline->getCurrentFrame(), 59);
    EXPECT_NE(popup->getParent(), nullptr);
    frames(1);  // 0.5 s after the release
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PopupTest, ListScrollsUnderTheFingerAndDisabledButtonIgnoresTaps) {
    auto* list = dynamic_cast<ListView*>(seekWidgetByName(popup, "listView"));
    const float top = list->getInnerContainerPosition().y;
    EXPECT_EQ(top, 340 - 440);
    const Vec2 onFirstItem = list->getItem(0)->convertToWorldSpace(Vec2(200, 40));
    drag(onFirstItem, onFirstItem + Vec2(0, 60), 3);
    EXPECT_EQ(list->getInnerContainerPosition().y, top + 60);

    auto* all = dynamic_cast<Button*>(seekWidgetByName(popup, "btnCheckAll"));
    int taps = 0;
    all->addClickEventListener([&](Ref*) { ++taps; });
    tap(all->convertToWorldSpace(Vec2(100, 40)));
    EXPECT_EQ(taps, 0);
}

}  // namespace
