// List views: item order, insertion and removal by index, layout with margin and gravity; scroll
// views: percentages, timed scrolls on exact frames, content lookups.
#include <string>
#include <vector>

#include "engine/ui/ListView.h"
#include "engine/ui/UiTestSupport.h"
#include "support/LogCapture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Fills list and scroll views and reads back the item order, the positions and the scroll offset.
// A list keeps its items in order and also holds them as children of its inner container, and the
// tests change one side and check the other. Positions are worked out from the view size, item
// size, margin and anchor, with y growing upwards, so the first item of a vertical list has the
// highest y. Scrolling moves the inner container: at the top its y is the view height minus the
// content height.
class ListViewTest : public uitest::UiTest {
protected:
    static Layout* item(const std::string& name, Size size = Size(100, 50)) {
        Layout* widget = Layout::create();
        widget->setName(name);
        widget->setContentSize(size);
        return widget;
    }
    static std::vector<std::string> names(const ListView* list) {
        std::vector<std::string> out;
        for (Widget* w : list->getItems()) out.push_back(w->getName());
        return out;
    }
};

TEST_F(ListViewTest, KeepsInsertionOrderAndRemovesByIndex) {
    ListView* list = ListView::create();
    list->setContentSize(Size(200, 300));
    list->pushBackCustomItem(item("a"));
    list->pushBackCustomItem(item("c"));
    list->insertCustomItem(item("b"), 1);
    list->insertCustomItem(item("first"), 0);
    // An index beyond the end is accepted on insertion, while removal below treats one as an
    // error.
    list->insertCustomItem(item("last"), 99);  // past the end: appended
    EXPECT_EQ(names(list), (std::vector<std::string>{"first", "a", "b", "c", "last"}));
    EXPECT_EQ(list->getIndex(list->getItem(2)), 2);
    EXPECT_EQ(list->getItem(2)->getName(), "b");

    list->removeItem(1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"first", "b", "c", "last"}));
    list->removeLastItem();
    EXPECT_EQ(names(list), (std::vector<std::string>{"first", "b", "c"}));
    // Removed items must leave the content too, or they would still be drawn without being items.
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 3u);

    // Starts only now, so that the count of two covers just the bad removals. With three items the
    // valid indices are 0 to 2, which makes 3 the first one past the end.
    hmtest::LogCapture log;
    list->removeItem(3);
    list->removeItem(-1);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(names(list), (std::vector<std::string>{"first", "b", "c"}));
    EXPECT_EQ(list->getItem(3), nullptr);
    EXPECT_EQ(list->getIndex(item("stranger")), -1);

    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ListViewTest, RemovingAnItemAsAChildAlsoDropsItFromTheItems) {
    ListView* list = ListView::create();
    list->pushBackCustomItem(item("a"));
    list->pushBackCustomItem(item("b"));
    list->pushBackCustomItem(item("c"));
    list->getItem(0)->removeFromParent();  // through the content
    EXPECT_EQ(names(list), (std::vector<std::string>{"b", "c"}));
    // b is now the first item. Its anchor is the lower left corner, so its y is the content height
    // less its own 50.
    EXPECT_EQ(list->getItem(0)->getPosition().y, list->getInnerContainerSize().height - 50);  // laid out again
    list->removeChild(list->getItem(0));  // through the list
    EXPECT_EQ(names(list), (std::vector<std::string>{"c"}));
    list->removeAllChildren();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ListViewTest, VerticalItemsStackDownFromTheTopWithMarginAndGravity) {
    ListView* list = ListView::create();
    list->setContentSize(Size(200, 300));
    list->setItemsMargin(10);
    Layout* a = item("a", Size(100, 50));
    Layout* b = item("b", Size(60, 40));
    b->setAnchorPoint(Vec2(0.5f, 0.5f));
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(b);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 300));  // never smaller than the view
    EXPECT_EQ(a->getPosition(), Vec2(50, 250));                 // centred across
    // b is placed by its centre: across, 200 / 2 = 100; down, 300 less a's 50, the margin of 10
    // and half of b's 40 gives 220.
    EXPECT_EQ(b->getPosition(), Vec2(100, 300 - 50 - 10 - 20));

    struct Case {
        ListView::Gravity gravity;
        float ax, bx;
    };
    // Expected x values in a view 200 wide. On the left a starts at 0 and b's centre is half its
    // width in, at 30; on the right a starts at 200 - 100 = 100 and b's centre is at 200 - 30 =
    // 170.
    for (const Case& c : {Case{ListView::Gravity::LEFT, 0, 30}, Case{ListView::Gravity::RIGHT, 100, 170}}) {
        list->setGravity(c.gravity);
        EXPECT_EQ(a->getPositionX(), c.ax);
        EXPECT_EQ(b->getPositionX(), c.bx);
    }
    // Enough items to overflow: the content grows and keeps its top on the view's top.
    for (int i = 0; i < 6; ++i) list->pushBackCustomItem(item("more", Size(100, 50)));
    // Eight items have seven gaps: 50 + 40 + 300 + 70 = 460. The content's y becomes 300 - 460 =
    // -160, and a moves up to 460 - 50 = 410 inside it.
    EXPECT_EQ(list->getInnerContainerSize().height, 50 + 40 + 6 * 50 + 7 * 10);
    EXPECT_EQ(list->getInnerContainerPosition().y, 300 - list->getInnerContainerSize().height);
    EXPECT_EQ(a->getPositionY(), list->getInnerContainerSize().height - 50);
}

TEST_F(ListViewTest, HorizontalItemsRunRightwards) {
    ListView* list = ListView::create();
    list->setDirection(ScrollView::Direction::HORIZONTAL);
    list->setContentSize(Size(300, 100));
    list->setGravity(ListView::Gravity::BOTTOM);
    list->setItemsMargin(5);
    Layout* a = item("a", Size(110, 40));
    Layout* b = item("b", Size(110, 40));
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(b);
    EXPECT_EQ(a->getPosition(), Vec2(0, 0));
    // b starts after a's width and one margin: 110 + 5 = 115. Bottom gravity keeps both at y 0.
    EXPECT_EQ(b->getPosition(), Vec2(115, 0));
}

TEST_F(ListViewTest, PercentJumpsAndTimedScrollsLandExactly) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(400, 400));
    view->setInnerContainerSize(Size(400, 1400));
    scene->addChild(view);
    struct Case {
        float percent, y;
    };
    // The content is 1000 taller than the view, so y runs from -1000 at 0 percent (the top) to 0
    // at 100 percent (the bottom), ten units per percent. Values outside 0 to 100 are clamped: -20
    // acts as 0 and 250 as 100.
    for (const Case& c : {Case{0, -1000}, Case{100, 0}, Case{50, -500}, Case{-20, -1000}, Case{250, 0}}) {
        view->jumpToPercentVertical(c.percent);
        EXPECT_EQ(view->getInnerContainerPosition().y, c.y) << c.percent;
    }
    view->jumpToTop();
    view->scrollToPercentVertical(100, 0.5f, true);
    // Half a second is 30 frames. After 29 the view must still be on its way, strictly between the
    // two ends, and the next frame must land on 0 with no rounding left over.
    frames(29);
    EXPECT_TRUE(view->isAutoScrolling());
    EXPECT_GT(view->getInnerContainerPosition().y, -1000);
    EXPECT_LT(view->getInnerContainerPosition().y, 0);
    frames(1);
    EXPECT_EQ(view->getInnerContainerPosition().y, 0);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 100);

    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setInnerContainerSize(Size(1000, 400));
    view->jumpToPercentHorizontal(100);
    // Sideways the sign turns: 100 percent shows the right end, so the content moves left by 1000
    // - 400 = 600.
    EXPECT_EQ(view->getInnerContainerPosition().x, -600);
}

TEST_F(ListViewTest, ScrollViewChildrenLiveInTheContentAndAreFoundByName) {
    ScrollView* view = ScrollView::create();
    Node* map = Node::create();
    map->setName("map");
    map->setTag(5);
    view->addChild(map, 1);
    EXPECT_EQ(map->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByName("map"), map);
    EXPECT_EQ(view->getChildByTag(5), map);
    // Removal by name goes through to the content just as the lookups do.
    view->removeChildByName("map");
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
}

}  // namespace
