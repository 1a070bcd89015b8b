// The top bar laid out for every packaged level: no label or icon of the Hud covers another, with
// the score past every star and the target (the widest numbers and the target's tick showing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/session/Hud.h"
#include "src/session/HudTargets.h"
#include "tests/src/session/SessionFixture.h"

using namespace eng;

namespace {

// Sets up the Hud for levels 1 to 80 and checks by rectangles that the top bar's readable groups
// stay inside its background and off each other. pieces() finds the groups by node name,
// worldBox() and unite() turn each into one box, and the test compares the boxes pairwise with
// overlap(). Boxes are in world space because the nodes may hang under different parents, where
// local positions cannot be compared. Measuring comes after the shown score has caught up, when
// the number is at its widest.
struct Piece {
    std::string name;
    Rect box;  // world space
};

// Taking the minimum and the absolute difference of two opposite corners keeps the size positive
// even if a parent mirrors the node. Two corners describe the box fully only while nothing is
// rotated.
Rect worldBox(const Node* node) {
    const Size size = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2(0, 0));
    const Vec2 b = node->convertToWorldSpace(Vec2(size.width, size.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// The space between the two boxes counts as covered too: x 0..10 with 20..30 gives 0..30, so
// another piece standing in the gap is reported.
Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Shared area, not a shared edge.
bool overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so 0..10 beside 10..20 passes, since 10 < 10 is false.
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
}

// A node's own flag says nothing about a hidden parent, so the whole chain is walked. Null gives
// true, which is why the caller tests for null first.
bool shown(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

class HudLayoutTest : public sessiontest::SessionTest {
protected:
    // The pieces a player reads, each a group that belongs together (a bar with its stars, a
    // number with its tick, the moves ball with its number).
    std::vector<Piece> pieces(Hud* hud) {
        Node* bar = hud->getTopBar();
        std::vector<Piece> out;
        auto add = [&](const std::string& name, std::initializer_list<const char*> parts) {
            Rect box;
            bool any = false;
            for (const char* part : parts) {
                Node* node = ui::seekNodeByName(bar, part);
                if (!node || !shown(node)) continue;
                // The first box is taken as it is; uniting it with the empty starting Rect could
                // stretch the group towards the origin.
                box = any ? unite(box, worldBox(node)) : worldBox(node);
                any = true;
            }
            if (any) out.push_back({name, box});
        };
        add("pause button", {"menuBtn"});
        add("LEVEL", {"levelCaption"});
        add("level number", {"levelLabel"});
        add("score bar", {"scoreFrame", "scoreBar", "star1", "star1_0", "star1_1", "starOn_1", "starOn_2", "starOn_3"});
        add("SCORE", {"scoreCaption"});
        add("score", {"scoreLabel"});
        add("TARGET", {"targetCaption"});
        add("target", {"targetLabel", "complete_sprite"});
        add("power bar", {"powerBar_out", "powerBar", "powerIcon"});
        add("moves ball", {"moveText", "moveLabel"});
        add("MOVES", {"text_move", "text_time"});
        for (int i = 0; i < Hud::kTargetKinds; ++i) {
            Node* widget = hud->getTargetWidget(i);
            if (!widget) continue;
            const std::string kind = "target widget " + std::to_string(i);
            // Icon and number are separate pieces, so they are also checked against each other.
            if (Node* icon = ui::seekNodeByName(widget, "icon")) out.push_back({kind + " icon", worldBox(icon)});
            ui::Text* label = hud->getTargetLabel(i);
            if (label) out.push_back({kind + " number", worldBox(label)});
        }
        return out;
    }
};

TEST_F(HudLayoutTest, NoLabelOrIconOfTheTopBarCoversAnotherOnAnyPackagedLevel) {
    int levelsWithTargets = 0;
    for (int number = 1; number <= 80; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        RefPtr<Level> level = Level::create(number);
        ASSERT_NE(level, nullptr);
        Hud* hud = Hud::create();
        scene->addChild(hud, 5, "hud");
        hud->setupHud(level.get());
        hud->showHud();
        // The widest score the level shows, with every star earned and the target's tick up.
        hud->plusScore(std::max({level->star3, level->targetScore, 1}) + 1);
        // The shown score climbs frame by frame. The cap of 600 frames ends the wait if it never
        // arrives.
        for (int i = 0; i < 600 && hud->counters().scoreShown < hud->counters().score; ++i) frames(1);
        frames(40);

        const std::vector<Piece> all = pieces(hud);
        // worldBox() does not test for null, so the layout must have a node named "bg".
        const Rect bar = worldBox(ui::seekNodeByName(hud->getTopBar(), "bg"));
        bool hasTarget = false;
        for (size_t i = 0; i < all.size(); ++i) {
            // Searching back from position 0 can match only at the start of the name, which makes
            // this a prefix test.
            hasTarget = hasTarget || all[i].name.rfind("target widget", 0) == 0;
            EXPECT_TRUE(bar.getMinX() <= all[i].box.getMinX() && all[i].box.getMaxX() <= bar.getMaxX() &&
                        bar.getMinY() <= all[i].box.getMinY() && all[i].box.getMaxY() <= bar.getMaxY())
                << all[i].name << " stands out of the bar";
            // Starting at i + 1 takes each pair once and never compares a piece with itself.
            for (size_t j = i + 1; j < all.size(); ++j) {
                EXPECT_FALSE(overlap(all[i].box, all[j].box)) << all[i].name << " covers " << all[j].name;
            }
        }
        levelsWithTargets += hasTarget ? 1 : 0;
        // The next round adds its own Hud under the same name, so this one has to leave the scene.
        hud->removeFromParent();
    }
    // Without target widgets the pair checks would pass with little to compare, so at least 51 of
    // the 80 levels must have shown some.
    EXPECT_GT(levelsWithTargets, 50) << "the levels' targets were laid out";
}

}  // namespace
