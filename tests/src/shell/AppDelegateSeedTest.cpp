// The start-up's seed: every seed given is a seed (0 too), so a run repeats whatever the clock.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <optional>
#include <vector>

#include "engine/hosts/HeadlessHost.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "src/shell/AppDelegate.h"
#include "src/support/Kit.h"

namespace {

std::vector<int> draws() {
    std::vector<int> out;
    for (int i = 0; i < 6; ++i) out.push_back(Kit::randomInt(0, 1000000));
    return out;
}

// The first draws after a start-up with these options at this clock time.
std::vector<int> drawsAfterStart(AppDelegate::Options options, std::time_t now) {
    eng::ScopedFixedClock clock(now);
    eng::Director::getInstance()->reset();
    AppDelegate app(options);
    eng::HeadlessHost host(app);
    EXPECT_TRUE(host.launch());
    std::vector<int> out = draws();
    eng::Director::getInstance()->reset();
    return out;
}

TEST(AppDelegateSeed, EveryGivenSeedIsASeedWhateverTheClock) {
    for (const long seed : {0L, 7L, -3L, LONG_MAX}) {
        AppDelegate::Options options{AppDelegate::kNoScene, seed, "", ""};
        Kit::seedRandom(seed);
        const std::vector<int> expected = draws();
        EXPECT_EQ(drawsAfterStart(options, 1767225600), expected) << "seed " << seed;
        EXPECT_EQ(drawsAfterStart(options, 1767225600 + 86400 * 40 + 17), expected) << "seed " << seed << ", later";
    }
    // Without a seed the clock seeds: two start-ups a second apart differ.
    const AppDelegate::Options unseeded{AppDelegate::kNoScene, std::nullopt, "", ""};
    Kit::seedRandom(1767225600);
    const std::vector<int> fromClock = draws();
    EXPECT_EQ(drawsAfterStart(unseeded, 1767225600), fromClock);
    EXPECT_NE(drawsAfterStart(unseeded, 1767225601), fromClock);
}

}  // namespace
