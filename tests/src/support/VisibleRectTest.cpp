#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "src/support/Kit.h"
#include "src/support/VisibleRect.h"

namespace {

// The desktop's 720 x 960 frame over the 720 x 1280 design with no border: the visible area is the
// middle 720 x 960 of the design, from y = 160.
TEST(VisibleRect, CornersMidpointsAndCentreOfTheVisibleArea) {
    eng::Director* director = eng::Director::getInstance();
    eng::View* view = eng::View::create("test", {720, 960});
    view->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::NO_BORDER);
    director->setView(view);
    const eng::Rect r = VisibleRect::getVisibleRect();
    ASSERT_EQ(r, eng::Rect(0, 160, 720, 960));
    EXPECT_EQ(VisibleRect::getVisibleWidth(), 720);
    EXPECT_EQ(VisibleRect::getVisibleHeight(), 960);
    EXPECT_EQ(VisibleRect::left(), eng::Vec2(0, 640));
    EXPECT_EQ(VisibleRect::right(), eng::Vec2(720, 640));
    EXPECT_EQ(VisibleRect::top(), eng::Vec2(360, 1120));
    EXPECT_EQ(VisibleRect::bottom(), eng::Vec2(360, 160));
    EXPECT_EQ(VisibleRect::center(), eng::Vec2(360, 640));
    EXPECT_EQ(VisibleRect::leftTop(), eng::Vec2(0, 1120));
    EXPECT_EQ(VisibleRect::rightTop(), eng::Vec2(720, 1120));
    EXPECT_EQ(VisibleRect::leftBottom(), eng::Vec2(0, 160));
    EXPECT_EQ(VisibleRect::rightBottom(), eng::Vec2(720, 160));
    EXPECT_FLOAT_EQ(Kit::getRatio(), 1.333f);

    // Refreshed on every call: a new frame size shows at once.
    view->setFrameSize({720, 1280});
    view->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::NO_BORDER);
    EXPECT_EQ(VisibleRect::getVisibleRect(), eng::Rect(0, 0, 720, 1280));
    EXPECT_FLOAT_EQ(Kit::getRatio(), 1.777f);
    director->setView(nullptr);
    eng::AutoreleasePool::getInstance().clear();
}

}  // namespace
