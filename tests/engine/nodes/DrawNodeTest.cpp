// Draw node shapes rasterised on small canvases: rectangles, lines with width, polygons, dots.
#include <gtest/gtest.h>

#include "engine/nodes/DrawNode.h"
#include "engine/nodes/NodesTestUtil.h"
#include "engine/render/RenderTestUtil.h"

using namespace eng;
using hmtest::Canvas;
using nodestest::colorName;

namespace {

const Color4F kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kGreen(0, 1, 0, 1);

// Draws the node on an empty canvas and returns one letter per pixel, top row first, with '.'
// where nothing was drawn.
std::string drawn(DrawNode* node, int w, int h) {
    Canvas canvas(w, h);
    node->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    return canvas.map(colorName);
}

}  // namespace

TEST(DrawNodeTest, SolidRectFillsExactlyItsPixels) {
    DrawNode* node = DrawNode::create();
    // The far corner is exclusive: from (1, 1) to (4, 3) fills 3 x 2 pixels, x 1 to 3 and y 1 to
    // 2.
    node->drawSolidRect(Vec2(1, 1), Vec2(4, 3), kRed);
    EXPECT_EQ(drawn(node, 5, 4),
              ".....\n"
              ".RRR.\n"
              ".RRR.\n"
              ".....\n");
}

TEST(DrawNodeTest, RectOutlineLeavesTheInsideEmpty) {
    DrawNode* node = DrawNode::create(2);
    // The 2 pixel line is centred on the edge. The edge at 1 covers 0 to 2 and the one at 7 covers
    // 6 to 8, which leaves a 4 x 4 hole.
    node->drawRect(Vec2(1, 1), Vec2(7, 7), kBlue);
    const std::string map = drawn(node, 8, 8);
    EXPECT_EQ(map,
              "BBBBBBBB\n"
              "BBBBBBBB\n"
              "BB....BB\n"
              "BB....BB\n"
              "BB....BB\n"
              "BB....BB\n"
              "BBBBBBBB\n"
              "BBBBBBBB\n")
        << map;
}

TEST(DrawNodeTest, LineWidthSetsHowManyRowsAHorizontalLineCovers) {
    for (float width : {1.f, 3.f}) {
        DrawNode* node = DrawNode::create(width);
        node->drawLine(Vec2(0, 4), Vec2(6, 4), kGreen);
        Canvas canvas(6, 8);
        node->visit(canvas.renderer, AffineTransform::IDENTITY, true);
        int rows = 0;
        // Counts green pixels in one column away from the line's ends. For width 3 the line spans
        // y 2.5 to 5.5, so both borders run through pixel centres and only one of those two rows
        // may be filled.
        for (int y = 0; y < 8; ++y) rows += canvas.at(3, y) == nodestest::G;
        EXPECT_EQ(rows, int(width)) << width << "\n" << canvas.map(colorName);
    }
}

TEST(DrawNodeTest, PolygonFillAndBorderHaveTheirColours) {
    DrawNode* node = DrawNode::create();
    const Vec2 square[4] = {{2, 2}, {14, 2}, {14, 14}, {2, 14}};
    node->drawPolygon(square, 4, kBlue, 2, kRed);
    Canvas canvas(16, 16);
    node->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    EXPECT_EQ(canvas.at(8, 8), nodestest::B);   // inside
    // at() counts rows from the top, so row 1 of 16 is y 14 to 15, the outer half of a border that
    // reaches from 13 to 15.
    EXPECT_EQ(canvas.at(8, 1), nodestest::R);   // on the top edge (y = 14, one pixel up)
    EXPECT_EQ(canvas.at(2, 8), nodestest::R);   // on the left edge
    EXPECT_EQ(canvas.at(0, 0), 0u);             // outside
    // Outline only, no fill.
    DrawNode* outline = DrawNode::create(2);
    outline->drawPoly(square, 4, true, kRed);
    Canvas c2(16, 16);
    outline->visit(c2.renderer, AffineTransform::IDENTITY, true);
    EXPECT_EQ(c2.at(8, 8), 0u);
    // Row 14 is y 1 to 2, just below the bottom edge at y = 2, and so in the outer half of the
    // line.
    EXPECT_EQ(c2.at(8, 14), nodestest::R);
}

TEST(DrawNodeTest, DotCoversItsCentreAndStaysInsideItsRadius) {
    DrawNode* node = DrawNode::create();
    node->drawDot(Vec2(10, 10), 5, kRed);
    Canvas canvas(20, 20);
    node->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    EXPECT_EQ(canvas.at(10, 10), nodestest::R);
    // This pixel's centre is about 3.5 from the dot's centre, within the radius of 5. The next one
    // checked, at 16, is more than 6 away.
    EXPECT_EQ(canvas.at(13, 10), nodestest::R);
    EXPECT_EQ(canvas.at(16, 10), 0u);
    EXPECT_EQ(canvas.at(14, 5), 0u);  // the corner of the bounding square is outside the circle
}

TEST(DrawNodeTest, ClearForgetsShapesAndOpacityScalesAlpha) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect(Vec2(0, 0), Vec2(2, 2), kRed);
    node->drawDot(Vec2(1, 1), 1, kRed);
    // A rectangle needs two triangles, so a higher count shows that the dot was stored too.
    EXPECT_GT(node->triangleCount(), 2u);
    node->clear();
    EXPECT_EQ(node->triangleCount(), 0u);
    EXPECT_EQ(drawn(node, 2, 2), "..\n..\n");
    node->drawSolidRect(Vec2(0, 0), Vec2(2, 2), Color4F(1, 1, 1, 1));
    node->setOpacity(51);
    Canvas canvas(2, 2);
    node->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    // Opacity 51 is a fifth of 255. The colour channels shrink together with alpha, because the
    // canvas holds premultiplied pixels.
    EXPECT_EQ(canvas.at(0, 0), packPixel(51, 51, 51, 51));
}

TEST(DrawNodeTest, DegenerateShapesAddNothing) {
    DrawNode* node = DrawNode::create();
    node->drawLine(Vec2(3, 3), Vec2(3, 3), kRed);  // no direction to widen along
    // A null array must be turned away before the count of 4 is used to read from it.
    node->drawPolygon(nullptr, 4, kRed, 1, kRed);
    const Vec2 two[2] = {{0, 0}, {1, 1}};
    // Two points enclose no area, so there is no triangle to fill.
    node->drawSolidPoly(two, 2, kRed);
    node->drawDot(Vec2(1, 1), 0, kRed);
    node->drawSolidRect(Vec2(0, 0), Vec2(4, 4), Color4F(1, 0, 0, 0));  // transparent
    // Such shapes are dropped when they are added, not at drawing time, so even the transparent
    // rectangle leaves the count at zero.
    EXPECT_EQ(node->triangleCount(), 0u);
}
