// What widgets draw: the loading bar's shown part and direction, a button's pressed and disabled
// looks, a clipping panel's children, opacity cascading into pictures; how texts take their size.
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/UiTestSupport.h"
#include "support/LogCapture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Draws widgets by themselves on a black canvas and reads single pixels back, so a colour tells
// which picture was drawn and how far it reached. The first fixture puts a plain red and a plain
// green texture into the shared sprite frame cache, the widgets load them by name, and teardown
// takes the names out again. A second fixture draws nothing: it checks how text widgets take their
// size and that widgets without text log nothing.
constexpr Pixel kRed = packPixel(255, 0, 0, 255);
constexpr Pixel kGreen = packPixel(0, 255, 0, 255);
constexpr Pixel kBlack = packPixel(0, 0, 0, 255);

class WidgetDrawTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        red_ = hmtest::makeTexture(4, 4, {kRed});
        green_ = hmtest::makeTexture(4, 4, {kGreen});
        auto& frames = SpriteFrameCache::getInstance();
        // The frame covers the whole one-colour texture, so a stretched widget is a flat area and
        // no check depends on which part of the picture a pixel shows.
        frames.addSpriteFrame(SpriteFrame::createWithTexture(red_.get(), Rect(0, 0, 4, 4)), "test_red.png");
        frames.addSpriteFrame(SpriteFrame::createWithTexture(green_.get(), Rect(0, 0, 4, 4)), "test_green.png");
    }
    void TearDown() override {
        // The cache is a singleton that outlives the test, so frames left in it would still be
        // found by later tests in the same process.
        SpriteFrameCache::getInstance().removeSpriteFrameByName("test_red.png");
        SpriteFrameCache::getInstance().removeSpriteFrameByName("test_green.png");
        UiTest::TearDown();
    }
    // Draws the node alone, with its own transform, on a 100 x 20 black canvas.
    static Image draw(Node* node) {
        // A new canvas for each call, so nothing from an earlier draw shows through when a test
        // draws the same widget twice.
        hmtest::Canvas canvas(100, 20, kBlack);
        // With an identity parent transform the widget's own position is its place on the canvas:
        // anchored at (0, 0) with size 100 x 20 it covers the canvas exactly.
        node->visit(canvas.renderer, AffineTransform::IDENTITY, true);
        return canvas.image;
    }

    RefPtr<Texture2D> red_, green_;
};

TEST_F(WidgetDrawTest, LoadingBarShowsThePercentFromItsStartingEnd) {
    struct Case {
        LoadingBar::Direction direction;
        float percent;
        // Expected colours at x = 5, 50 and 95. A 30 % bar from the left covers 0 to 30, so only 5
        // is red; from the right it covers 70 to 100, so only 95 is.
        Pixel at5, at50, at95;
    };
    const Case cases[] = {
        {LoadingBar::Direction::LEFT, 30, kRed, kBlack, kBlack},
        {LoadingBar::Direction::RIGHT, 30, kBlack, kBlack, kRed},
        {LoadingBar::Direction::LEFT, 100, kRed, kRed, kRed},
        {LoadingBar::Direction::LEFT, 0, kBlack, kBlack, kBlack},
        {LoadingBar::Direction::LEFT, 250, kRed, kRed, kRed},  // clamped to 100
    };
    for (const Case& c : cases) {
        LoadingBar* bar = LoadingBar::create("test_red.png", TextureResType::PLIST);
        // With the anchor in the corner and a width of 100, percent and canvas column are the same
        // number.
        bar->setAnchorPoint(Vec2(0, 0));
        bar->setContentSize(Size(100, 20));
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        const Image canvas = draw(bar);
        EXPECT_EQ(canvas.pixelAt(5, 10), c.at5) << c.percent;
        EXPECT_EQ(canvas.pixelAt(50, 10), c.at50) << c.percent;
        EXPECT_EQ(canvas.pixelAt(95, 10), c.at95) << c.percent;
    }
}

TEST_F(WidgetDrawTest, ButtonShowsPressedAndDisabledLooks) {
    Button* button = Button::create("test_red.png", "test_green.png", "", TextureResType::PLIST);
    button->setAnchorPoint(Vec2(0, 0));
    button->setContentSize(Size(100, 20));
    EXPECT_EQ(draw(button).pixelAt(50, 10), kRed);
    button->setHighlighted(true);
    EXPECT_EQ(draw(button).pixelAt(50, 10), kGreen);
    // The highlight is cleared first, so the next look comes from the bright flag alone.
    button->setHighlighted(false);
    button->setBright(false);  // no disabled picture: the normal one, dimmed
    EXPECT_EQ(draw(button).pixelAt(50, 10), packPixel(127, 0, 0, 255));
    button->setBright(true);
    button->loadTextureDisabled("test_green.png", TextureResType::PLIST);
    // Bright was just set back to true and the highlight is off, so the green picture can only
    // come from disabling the button.
    button->setEnabled(false);
    EXPECT_EQ(draw(button).pixelAt(50, 10), kGreen);
}

TEST_F(WidgetDrawTest, PressedZoomGrowsTheButtonAboutItsCentre) {
    Button* button = Button::create("test_red.png", "", "", TextureResType::PLIST);
    button->setAnchorPoint(Vec2(0, 0));
    button->setContentSize(Size(50, 10));
    button->setPosition(Vec2(25, 5));  // 25..75 x 5..15
    button->setPressedActionEnabled(true);
    button->setZoomScale(0.2f);  // pressed: 20 % larger, 20..80
    // The pressed width is 50 x 1.2 = 60, which adds 5 on each side of the centre at 50. Column 22
    // is therefore outside the resting button and inside the pressed one.
    EXPECT_EQ(draw(button).pixelAt(22, 10), kBlack);
    button->setHighlighted(true);
    EXPECT_EQ(draw(button).pixelAt(22, 10), kRed);
    // Growth from the left edge instead of the centre would reach 25 + 60 = 85 and colour this
    // pixel.
    EXPECT_EQ(draw(button).pixelAt(82, 10), kBlack);
}

TEST_F(WidgetDrawTest, ClippingPanelShowsChildrenOnlyInsideIt) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(50, 20));
    panel->setClippingEnabled(true);
    ImageView* image = ImageView::create("test_red.png", TextureResType::PLIST);
    image->setAnchorPoint(Vec2(0, 0));
    // Twice as wide as the panel, so x = 40 lies in both and x = 60 only in the picture.
    image->setContentSize(Size(100, 20));
    panel->addChild(image);
    const Image clipped = draw(panel);
    EXPECT_EQ(clipped.pixelAt(40, 10), kRed);
    EXPECT_EQ(clipped.pixelAt(60, 10), kBlack);
    // The same tree without clipping: red at 60 shows that the black pixel above came from the
    // clipping and not from a picture that was too short.
    panel->setClippingEnabled(false);
    EXPECT_EQ(draw(panel).pixelAt(60, 10), kRed);
}

TEST_F(WidgetDrawTest, PanelOpacityCascadesIntoItsPictures) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(100, 20));
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(Color3B(0, 255, 0));
    ImageView* image = ImageView::create("test_red.png", TextureResType::PLIST);
    image->setAnchorPoint(Vec2(0, 0));
    image->setContentSize(Size(50, 20));
    panel->addChild(image);
    panel->setOpacity(0);  // a popup faded out shows nothing of its content
    Image canvas = draw(panel);
    // Column 25 is covered by the picture and 75 is bare background, so the two checks tell the
    // child's opacity from the panel's own.
    EXPECT_EQ(canvas.pixelAt(25, 10), kBlack);
    EXPECT_EQ(canvas.pixelAt(75, 10), kBlack);
    panel->setOpacity(255);
    canvas = draw(panel);
    EXPECT_EQ(canvas.pixelAt(25, 10), kRed);
    EXPECT_EQ(canvas.pixelAt(75, 10), kGreen);
}

}  // namespace

namespace {

class TextWidgetTest : public uitest::UiTest {};

TEST_F(TextWidgetTest, SizeFollowsTheTextUntilAnAreaIsGiven) {
    Text* text = Text::create("12", "fonts/body28.fnt", 28);
    // The width of two digits: a lower limit for the four digits that follow and an upper limit
    // for the single digit at the end.
    const float narrow = text->getContentSize().width;
    EXPECT_GT(narrow, 0);
    text->setString("1234");
    EXPECT_GT(text->getContentSize().width, narrow);
    text->setContentSize(Size(300, 80));  // an area: the text aligns inside it
    text->setString("1");
    // One digit needs far less room, so an unchanged size shows that the text no longer drives it.
    EXPECT_EQ(text->getContentSize(), Size(300, 80));
    EXPECT_EQ(text->getVirtualRenderer()->getDimensions(), Size(300, 80));
    // Drops the area again; the size is measured from the current text at once, without another
    // setString.
    text->ignoreContentAdaptWithSize(true);
    EXPECT_LT(text->getContentSize().width, narrow);
}

TEST_F(TextWidgetTest, DefaultFontIsOnlyLookedUpOnceThereIsText) {
    // Capturing starts before the widgets are made, so a message logged during their creation
    // counts too.
    hmtest::LogCapture log;
    Text* text = Text::create();
    TextBMFont* bitmap = TextBMFont::create();
    Button* button = Button::create();
    button->setTitleText("");
    EXPECT_TRUE(log.lines().empty()) << log.joined();
    bitmap->setFntFile("fonts/number40.fnt");
    // The font is named before the text is set, so the first text already has its font and the
    // default one is not needed.
    bitmap->setString("40");
    EXPECT_GT(bitmap->getContentSize().width, 0);
    EXPECT_TRUE(log.lines().empty()) << log.joined();
    (void)text;
}

}  // namespace
