// Touch phases of widgets: what a button hears, disabled and covered widgets, clipping parents,
// scroll views taking a drag over from the button under the finger.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTestSupport.h"

using namespace eng;
using namespace eng::ui;
using Phase = EventTouch::Phase;
using Type = Widget::TouchEventType;

namespace {

// Records every touch phase and click a widget reports.
struct Recorder {
    // Kept in the order of arrival, so tests can compare whole sequences. A click is an entry of
    // its own beside the touch phases.
    std::vector<std::string> events;
    // The listeners hold a pointer to this recorder, so it must stay where it is and outlive every
    // touch the widget still receives.
    void attach(Widget* widget) {
        widget->addTouchEventListener([this](Ref*, Type type) {
            // Indexed by the enum's value, so the names must stay in the order of TouchEventType.
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            events.push_back(names[int(type)]);
        });
        widget->addClickEventListener([this](Ref*) { events.push_back("click"); });
    }
};

// A 200 x 100 button centred on (360, 640).
Button* makeButton(Node* parent, Vec2 position = Vec2(360, 640)) {
    Button* button = Button::create();
    button->setContentSize(Size(200, 100));
    button->setPosition(position);
    parent->addChild(button);
    return button;
}

class WidgetTouchTest : public uitest::UiTest {};

// Both cases press the centre and differ only in the release point. The button covers 260 to 460 x
// 590 to 690, so (370, 645) ends in a click and (700, 645) in a cancel.
TEST_F(WidgetTouchTest, ButtonHearsEveryPhaseAndClicksOnlyWhenReleasedInside) {
    struct Case {
        Vec2 release;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Vec2(370, 645), {"began", "moved", "ended", "click"}},
        {Vec2(700, 645), {"began", "moved", "cancelled"}},  // dragged off, released outside
    };
    for (const Case& c : cases) {
        Button* button = makeButton(scene);
        Recorder recorder;
        recorder.attach(button);
        touch(Phase::Began, Vec2(360, 640));
        // A frame follows each phase, so the touch has been handled before the highlight is read
        // or the next phase is sent.
        frames(1);
        EXPECT_TRUE(button->isHighlighted());
        touch(Phase::Moved, c.release);
        frames(1);
        touch(Phase::Ended, c.release);
        frames(1);
        EXPECT_EQ(recorder.events, c.expected);
        EXPECT_FALSE(button->isHighlighted());
        // The next case puts its button in the same place, so this one has to go first.
        button->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, DisabledButtonHearsNothingAndTheTouchReachesWhatIsBehind) {
    Button* behind = makeButton(scene);
    // Same size and place but added later, so it lies on top and is the first candidate for the
    // tap.
    Button* front = makeButton(scene);
    Recorder frontEvents, behindEvents;
    frontEvents.attach(front);
    behindEvents.attach(behind);
    front->setEnabled(false);
    tap(Vec2(360, 640));
    EXPECT_TRUE(frontEvents.events.empty());
    // A tap presses and releases without moving, so there is no "moved" entry.
    EXPECT_EQ(behindEvents.events, (std::vector<std::string>{"began", "ended", "click"}));
}

TEST_F(WidgetTouchTest, ButtonInsideADisabledPanelHearsNothing) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(720, 1280));
    scene->addChild(panel);
    Button* button = makeButton(panel);
    Recorder recorder;
    recorder.attach(button);
    // Only the parent is switched. The button's own flag stays as it was, so the silence has to
    // come from looking at its parents.
    panel->setEnabled(false);
    tap(Vec2(360, 640));
    EXPECT_TRUE(recorder.events.empty());
    panel->setEnabled(true);
    tap(Vec2(360, 640));
    EXPECT_EQ(recorder.events.size(), 3u);
}

TEST_F(WidgetTouchTest, WidgetBehindASwallowingWidgetHearsNothing) {
    Button* behind = makeButton(scene);
    Layout* cover = Layout::create();  // a touchable panel over the button
    cover->setContentSize(Size(720, 1280));
    cover->setTouchEnabled(true);
    scene->addChild(cover);
    Recorder behindEvents, coverEvents;
    behindEvents.attach(behind);
    coverEvents.attach(cover);
    tap(Vec2(360, 640));
    EXPECT_TRUE(behindEvents.events.empty());
    // The cover hears what the button would have heard, so the tap was taken by it and not merely
    // lost.
    EXPECT_EQ(coverEvents.events, (std::vector<std::string>{"began", "ended", "click"}));

    cover->setTouchEnabled(false);  // no longer in the way
    tap(Vec2(360, 640));
    // The cover is still in the scene with only its touch flag changed. This list was empty
    // before, so all three entries come from the second tap.
    EXPECT_EQ(behindEvents.events, (std::vector<std::string>{"began", "ended", "click"}));
}

TEST_F(WidgetTouchTest, ButtonOutsideItsClippingParentIsNotHit) {
    Layout* window = Layout::create();
    window->setContentSize(Size(100, 100));
    window->setPosition(Vec2(300, 600));
    window->setClippingEnabled(true);
    scene->addChild(window);
    Button* button = makeButton(window, Vec2(50, 50));  // reaches 50 units past the window's sides
    Recorder recorder;
    recorder.attach(button);
    // The window spans x 300 to 400 and the button, centred at 350 in world space, 250 to 450.
    // Column 420 is on the button's cut-off part, 360 on the part that shows.
    tap(Vec2(420, 650));  // on the button, outside the window
    EXPECT_TRUE(recorder.events.empty());
    tap(Vec2(360, 650));  // inside both
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"began", "ended", "click"}));
}

TEST_F(WidgetTouchTest, RotatedAndScaledWidgetsHitTheirTransformedRectangle) {
    Button* button = makeButton(scene);
    button->setScale(0.5f);  // 100 x 50 around the centre
    // At half size the button covers 310 to 410 x 615 to 665. The first point is just inside the
    // corner; the second is 5 past the right edge, though the unscaled button would contain it.
    EXPECT_TRUE(button->hitTest(Vec2(405, 660)));
    EXPECT_FALSE(button->hitTest(Vec2(415, 640)));
    button->setScale(1.0f);
    button->setRotation(90);  // 100 wide, 200 tall
    // Turned, it covers 310 to 410 x 540 to 740. Without the rotation the results would swap: 730
    // would be above the button and 450 inside it.
    EXPECT_TRUE(button->hitTest(Vec2(360, 730)));
    EXPECT_FALSE(button->hitTest(Vec2(450, 640)));
}

TEST_F(WidgetTouchTest, ScrollViewTakesADragOverFromTheButtonUnderTheFinger) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(400, 400));
    view->setPosition(Vec2(160, 440));
    view->setInnerContainerSize(Size(400, 1200));
    scene->addChild(view);
    Button* button = makeButton(view, Vec2(200, 1000));  // in the inner container
    view->jumpToTop();  // the content's top (1200) at the view's top (400): y = -800
    ASSERT_EQ(view->getInnerContainerPosition(), Vec2(0, -800));
    Recorder recorder;
    recorder.attach(button);
    // Button at world (360, 440 - 800 + 1000) = (360, 640).
    drag(Vec2(360, 640), Vec2(360, 740), 4);
    // The button gets the press before anyone knows it is a drag, then a cancel in place of
    // "ended" and "click". How many moves it hears in between is left open.
    EXPECT_EQ(recorder.events.front(), "began");
    EXPECT_EQ(recorder.events.back(), "cancelled");
    // The content follows the full 100 units of the finger, so no distance is lost while the drag
    // is being recognised.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));

    recorder.events.clear();
    // The button's centre is now at 440 - 700 + 1000 = 740.
    tap(Vec2(360, 740));  // the button moved up with the content
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"began", "ended", "click"}));
}

TEST_F(WidgetTouchTest, DragWithoutBounceStopsAtTheEndsAndWithBounceComesBack) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(400, 400));
    view->setPosition(Vec2(160, 440));
    view->setInnerContainerSize(Size(400, 800));
    scene->addChild(view);
    view->jumpToTop();
    drag(Vec2(360, 640), Vec2(360, 540), 2);  // pulling down at the top: nothing to show
    // The top position is 400 - 800 = -400. Following the finger down by 100 would give -500, past
    // the end, so the content stays put.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));

    view->setBounceEnabled(true);
    drag(Vec2(360, 640), Vec2(360, 540), 2);
    // Bounce lets the content pass the end. Only the side is checked, not how far it went.
    EXPECT_LT(view->getInnerContainerPosition().y, -400);
    EXPECT_TRUE(view->isAutoScrolling());
    // The duration in frames at 60 a second, plus one because int() rounds down and could stop
    // just short of the end.
    frames(int(ScrollView::kBounceBackDuration * 60) + 1);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));
}

TEST_F(WidgetTouchTest, ReleasedDragThrowsTheContentOnUnlessTheFingerRested) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(400, 400));
    view->setPosition(Vec2(160, 440));
    view->setInnerContainerSize(Size(400, 4000));
    scene->addChild(view);
    view->jumpToTop();  // y = -3600
    // 20 units a frame is 1200 units a second: thrown on by 1200 x 0.6 / 3 = 240 after the release.
    drag(Vec2(360, 500), Vec2(360, 600), 5);
    // Read right after the release: -3600 plus the 100 units dragged, with nothing thrown yet.
    EXPECT_EQ(view->getInnerContainerPosition().y, -3500);
    EXPECT_TRUE(view->isAutoScrolling());
    frames(int(ScrollView::kFlingDuration * 60));
    EXPECT_FALSE(view->isAutoScrolling());
    // -3500 plus the 240 thrown; the tolerance leaves room for float rounding.
    EXPECT_NEAR(view->getInnerContainerPosition().y, -3260, 0.01);

    // The same drag, then the finger rests before lifting.
    touch(EventTouch::Phase::Began, Vec2(360, 500));
    frames(1);
    // Sent step by step so that a pause fits in before the release. Five moves of 20 units a frame
    // give the same speed as the drag above.
    for (int i = 1; i <= 5; ++i) {
        touch(EventTouch::Phase::Moved, Vec2(360, 500 + 20.0f * i));
        frames(1);
    }
    // Ten frames without a move, a sixth of a second, after which the speed of the earlier moves
    // must no longer count.
    frames(10);
    touch(EventTouch::Phase::Ended, Vec2(360, 600));
    frames(2);
    EXPECT_FALSE(view->isAutoScrolling());
    // -3260 plus the 100 dragged and nothing more.
    EXPECT_NEAR(view->getInnerContainerPosition().y, -3160, 0.01);

    // A throw towards the end stops there.
    view->jumpToPercentVertical(99);
    // The range is 4000 - 400 = 3600, so at 99 % there are 36 units left. The drag uses 20 of
    // them, and the throw has to stop after the remaining 16.
    drag(Vec2(360, 500), Vec2(360, 520), 1);
    frames(int(ScrollView::kFlingDuration * 60));
    EXPECT_EQ(view->getInnerContainerPosition().y, 0);
}

TEST_F(WidgetTouchTest, ButtonRemovedByItsOwnHandlerAndAddedAgainStillWorks) {
    // This reference keeps the button alive once the handler has taken it out of the scene, as it
    // is added again below.
    RefPtr<Button> button = makeButton(scene);
    int clicks = 0;
    button->addClickEventListener([&](Ref* sender) {
        ++clicks;
        static_cast<Node*>(sender)->removeFromParent();  // cleans up its listener
    });
    tap(Vec2(360, 640));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->getParent(), nullptr);
    scene->addChild(button.get());
    tap(Vec2(360, 640));
    // The click listener was not attached a second time, so a count of 2 shows that it survived
    // the removal.
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTouchTest, CheckBoxTogglesOnReleaseInside) {
    CheckBox* box = CheckBox::create();
    box->setContentSize(Size(60, 60));
    box->setPosition(Vec2(360, 640));
    scene->addChild(box);
    std::vector<CheckBox::EventType> events;
    box->addEventListener([&](Ref*, CheckBox::EventType type) { events.push_back(type); });
    tap(Vec2(360, 640));
    EXPECT_TRUE(box->isSelected());
    drag(Vec2(360, 640), Vec2(500, 640), 1);  // released outside: no change
    EXPECT_TRUE(box->isSelected());
    tap(Vec2(360, 640));
    EXPECT_FALSE(box->isSelected());
    // Three gestures but two events: the drag that ended outside reported nothing.
    EXPECT_EQ(events, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED, CheckBox::EventType::UNSELECTED}));
}

TEST_F(WidgetTouchTest, NotBrightButtonStillTakesTouchesButDisabledOneDoesNot) {
    Button* button = makeButton(scene);
    Recorder recorder;
    recorder.attach(button);
    button->setBright(false);
    tap(Vec2(360, 640));
    EXPECT_EQ(recorder.events.size(), 3u);
    button->setBright(true);
    button->setTouchEnabled(false);
    tap(Vec2(360, 640));
    // Still 3 although the button is bright again: the touch flag decides about touches,
    // brightness only about the look.
    EXPECT_EQ(recorder.events.size(), 3u);
}

}  // namespace
