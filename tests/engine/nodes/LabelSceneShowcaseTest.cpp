// Every visual node of this folder in one 720 x 960 frame from the packaged content: map page,
// nine-slice panel, bitmap and TTF labels, draw-node shapes, particles, a streak and a menu. The
// frame is written to the build folder (nodes_showcase.png) for a look.
#include <gtest/gtest.h>

#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemLabel.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/TMXTiledMap.h"
#include "engine/render/RenderTestUtil.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace eng;

namespace {
std::string res(const std::string& name) { return hmtest::resourcePath(name); }
}  // namespace

TEST(LabelSceneShowcaseTest, EveryNodeKindDrawsInOneFrame) {
    // Opened before the first node is created, so that messages logged while fonts, plists and
    // pictures load are caught for the checks at the end.
    hmtest::LogCapture log;
    Node* root = Node::create();
    // The order of -1 puts the map behind its siblings, which are added without one.
    root->addChild(TMXTiledMap::create(res("res2/map_page1.tmx")), -1);

    Scale9Sprite* panel = Scale9Sprite::create(res("torvena/9patch.png"));
    panel->setContentSize(Size(640, 370));
    panel->setPosition(360, 640);
    root->addChild(panel);

    DrawNode* lines = DrawNode::create();
    // The corners differ by one unit in y (270 and 269), so this rectangle is a thin rule. Its
    // ends leave equal margins in the 640 wide panel: 19 on the left and 640 - 621 = 19 on the
    // right.
    lines->drawRect(Vec2(19, 270), Vec2(621, 269), Color4F(0.188f, 0.706f, 0.894f, 1));
    lines->drawLine(Vec2(19, 100), Vec2(621, 100), Color4F(0.8f, 0.8f, 0.8f, 1));
    // Runs up the middle (640 / 2 = 320) and stops at y 100, where it meets the horizontal line,
    // so the strip below is split into one half for each button.
    lines->drawLine(Vec2(320, 19), Vec2(320, 100), Color4F(0.8f, 0.8f, 0.8f, 1));
    panel->addChild(lines);

    Label* title = Label::createWithTTF("Are you sure ?", res("torvena/cambria.ttf"), 45);
    title->setTextColor(Color4B(48, 180, 228, 255));
    title->setPosition(320, 310);
    panel->addChild(title);
    Label* question = Label::createWithTTF("Do you want to quit ?", res("torvena/cambria.ttf"), 45);
    question->setTextColor(Color4B(10, 10, 10, 255));
    question->setPosition(320, 220);
    panel->addChild(question);

    Label* no = Label::createWithTTF("No", res("torvena/cambria.ttf"), 45);
    no->setTextColor(Color4B(10, 10, 10, 255));
    Label* yes = Label::createWithTTF("Yes", res("torvena/cambria.ttf"), 45);
    yes->setTextColor(Color4B(10, 10, 10, 255));
    // The item list is variadic and ends at the nullptr; without it the call would read past its
    // arguments.
    Menu* menu = Menu::create(MenuItemLabel::create(no), MenuItemLabel::create(yes), nullptr);
    menu->alignItemsHorizontally(200);
    menu->setPosition(320, 60);
    panel->addChild(menu);

    Label* level = Label::createWithBMFont(res("fonts/title48.fnt"), "LEVEL 12");
    level->setPosition(360, 900);
    root->addChild(level);
    Label* body = Label::createWithBMFont(res("fonts/body28.fnt"),
                                          "Collect 20 red pets and bring the flower down in 25 moves.",
                                          TextHAlignment::CENTER, 520);
    body->setPosition(360, 400);
    root->addChild(body);
    Label* score = Label::createWithBMFont(res("fonts/score22_bg.fnt"), "+120");
    Label* scoreTint = Label::createWithBMFont(res("fonts/score22.fnt"), "+120");
    // With a bottom-left anchor and no position set, the tinted text starts at the corner of its
    // parent, so both copies of "+120" lie on top of each other. The colour is set on the child
    // alone and leaves the background glyphs as they are.
    scoreTint->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    scoreTint->setColor(Color3B(255, 80, 80));
    score->addChild(scoreTint, 100);
    score->setPosition(160, 820);
    root->addChild(score);
    Label* number = Label::createWithBMFont(res("fonts/number40.fnt"), "1234567");
    number->setPosition(560, 820);
    root->addChild(number);

    DrawNode* shapes = DrawNode::create(3);
    // Five corners of a convex pentagon, each about 40 from the node's origin, for example sqrt(24
    // * 24 + 32 * 32) = 40.
    const Vec2 star[5] = {{0, 40}, {38, 12}, {24, -32}, {-24, -32}, {-38, 12}};
    shapes->drawPolygon(star, 5, Color4F(1, 0.85f, 0.2f, 1), 3, Color4F(0.6f, 0.3f, 0, 1));
    shapes->drawDot(Vec2(100, 0), 20, Color4F(0.3f, 0.9f, 0.4f, 0.8f));
    shapes->drawSegment(Vec2(150, -20), Vec2(230, 30), 6, Color4F(0.9f, 0.2f, 0.6f, 1));
    shapes->setPosition(90, 200);
    root->addChild(shapes);

    ParticleSystemQuad* tail = ParticleSystemQuad::create(res("particles/NewTail2.plist"));
    tail->setPosition(500, 200);
    root->addChild(tail);
    ParticleSystemQuad* burst = ParticleSystemQuad::create(res("particles/petBurst3.plist"));
    burst->setPosition(620, 260);
    root->addChild(burst);
    MotionStreak* streak = MotionStreak::create(0.5f, 0.2f, 20, Color3B(255, 220, 120), res("res2/point_white.png"));
    root->addChild(streak);
    // Takes 41 steps of 1/60 s, about 0.68 s in all, along one sine wave: x runs from 380 to 680
    // and y swings 80 around 120. The nodes are updated by hand because no frame loop runs here.
    for (int i = 0; i <= 40; ++i) {
        const float t = float(i) / 40;
        // The move comes before the update, so that each update works from the new point.
        streak->setPosition(380 + 300 * t, 120 + 80 * std::sin(t * 6.28f));
        streak->update(1.0f / 60.0f);
        // Replaces the position given at creation: the emitter rides on the head of the streak.
        tail->setPosition(streak->getPosition());
        tail->update(1.0f / 60.0f);
        burst->update(1.0f / 60.0f);
    }

    hmtest::Canvas canvas(720, 960, packPixel(20, 20, 40, 255));
    root->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    const std::string out = std::string(HM_BINARY_DIR) + "/nodes_showcase.png";
    // The picture is only saved, not compared with a reference; the checks below work on counts
    // and on the log.
    EXPECT_TRUE(canvas.image.saveToFile(out));
    EXPECT_GT(tail->getParticleCount(), 10);
    // The title has 11 characters besides its spaces, so more than 10 glyphs means that no letter
    // was lost.
    EXPECT_GT(title->getLayout().glyphs.size(), 10u);
    EXPECT_GT(body->getLineCount(), 1);
    // Nothing in the packaged content is refused.
    EXPECT_FALSE(log.contains("skipped")) << log.joined();
    EXPECT_FALSE(log.contains("not found")) << log.joined();
}
