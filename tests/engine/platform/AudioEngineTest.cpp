/*
 * Drives the process-wide AudioEngine through a SilentAudioBackend that plays no sound but keeps
 * its state and a call log for the tests to read. A call goes in by relative file name, the engine
 * resolves it against the search paths, and the checks look at both the engine's answer and what
 * reached the backend. Because the engine outlives each test, the fixture installs a fresh backend
 * and known volumes beforehand and removes the backend afterwards. Time passes only when a test
 * calls update().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SilentAudioBackend.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using eng::AudioEngine;
using eng::FileUtils;
using eng::SilentAudioBackend;

namespace {

// The engine owns the backend and `silent` only observes it, so the pointer is good until the next
// setBackend().
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils& fu = FileUtils::getInstance();
        saved_ = fu.getSearchPaths();
        // With the temporary folder as the sole search path, a name resolves only if the test
        // created that file.
        fu.setSearchPaths({res.path().string()});
        fu.createDirectory(res.file("sfx"));
        // The engine refuses a file it cannot find, so these have to exist; their content is never
        // read as audio.
        for (const char* name : {"sfx/button_click.mp3", "sfx/bomb.mp3", "sfx/background.mp3", "sfx/music_bonustime.mp3"})
            fu.writeStringToFile("not decoded by the silent backend", res.file(name));
        auto backend = std::make_unique<SilentAudioBackend>(true);
        // Taken before the move, which leaves `backend` null.
        silent = backend.get();
        audio.setBackend(std::move(backend));
        // Volumes belong to the engine and survive a change of backend, so values left by an
        // earlier test are overwritten here.
        audio.setEffectsVolume(1.0f);
        audio.setBackgroundMusicVolume(1.0f);
    }
    void TearDown() override {
        audio.setBackend(nullptr);
        FileUtils::getInstance().setSearchPaths(saved_);
    }
    std::string full(const std::string& name) const { return res.file(name); }

    hmtest::TempDir res;
    AudioEngine& audio = AudioEngine::getInstance();
    SilentAudioBackend* silent = nullptr;
    std::vector<std::string> saved_;
};

TEST_F(AudioEngineTest, EffectsGetDistinctIdsAndResolvedPathsAndStop) {
    const int click = audio.playEffect("sfx/button_click.mp3");
    const int loop = audio.playEffect("sfx/bomb.mp3", true);
    ASSERT_NE(click, AudioEngine::kInvalidId);
    ASSERT_NE(loop, AudioEngine::kInvalidId);
    EXPECT_NE(click, loop);
    // The size is asserted first because at() throws for an id that is not in the map.
    ASSERT_EQ(silent->activeEffects().size(), 2u);
    EXPECT_EQ(silent->activeEffects().at(click).path, full("sfx/button_click.mp3"));
    EXPECT_TRUE(silent->activeEffects().at(loop).loop);

    audio.pauseAllEffects();
    EXPECT_TRUE(silent->activeEffects().at(click).paused);
    audio.resumeAllEffects();
    EXPECT_FALSE(silent->activeEffects().at(loop).paused);

    audio.stopEffect(click);
    EXPECT_EQ(silent->activeEffects().count(click), 0u);
    audio.stopEffect(AudioEngine::kInvalidId);  // the id of an effect that never played: harmless
    audio.stopAllEffects();
    EXPECT_TRUE(silent->activeEffects().empty());
}

TEST_F(AudioEngineTest, SilentEffectsEndAfterTheirTimeUnlessLoopingOrPaused) {
    const int once = audio.playEffect("sfx/button_click.mp3");
    const int loop = audio.playEffect("sfx/bomb.mp3", true);
    const float step = 1.0f / 60;
    // The number of steps that covers one effect, rounded up: a length of 0.5 s would give 30.
    // Running two fewer leaves the effect just short of its end.
    const int frames = static_cast<int>(std::ceil(SilentAudioBackend::kEffectSeconds / step));
    for (int f = 0; f < frames - 2; ++f) audio.update(step);
    EXPECT_EQ(silent->activeEffects().count(once), 1u);
    audio.pauseAllEffects();
    for (int f = 0; f < 10 * frames; ++f) audio.update(step);  // paused: time does not run for it
    EXPECT_EQ(silent->activeEffects().count(once), 1u);
    audio.resumeAllEffects();
    // The effect is within a few steps of its end here, so an accepted -1 would put that end about
    // a second off and the three steps below would no longer reach it.
    audio.update(std::nanf(""));  // a broken frame time changes nothing
    audio.update(-1.0f);
    EXPECT_EQ(silent->activeEffects().count(once), 1u);
    // Together with the frames - 2 steps before the pause this makes frames + 1, one spare for
    // float rounding.
    for (int f = 0; f < 3; ++f) audio.update(step);
    EXPECT_EQ(silent->activeEffects().count(once), 0u);
    EXPECT_EQ(silent->activeEffects().count(loop), 1u);  // loops play until stopped
}

TEST(SilentAudioBackend, RecordsCallsOnlyWhenAskedAndKeepsTheLatest) {
    SilentAudioBackend quiet;
    // The caller supplies the id, so 100 different ids make 100 entries.
    for (int i = 0; i < 100; ++i) quiet.playEffect(i, "a.mp3", false, 1, 0);
    EXPECT_TRUE(quiet.calls().empty());
    EXPECT_EQ(quiet.activeEffects().size(), 100u);  // the state is kept either way

    SilentAudioBackend recording(true);
    // Ten calls over the cap push out ids 0 to 9, which leaves "stopEffect 10" as the oldest
    // entry.
    const size_t total = SilentAudioBackend::kMaxCalls + 10;
    for (size_t i = 0; i < total; ++i) recording.stopEffect(static_cast<int>(i));
    ASSERT_EQ(recording.calls().size(), SilentAudioBackend::kMaxCalls);
    EXPECT_EQ(recording.calls().front(), "stopEffect 10");
    EXPECT_EQ(recording.calls().back(), "stopEffect " + std::to_string(total - 1));
}

TEST_F(AudioEngineTest, MissingFilePlaysNothingAndIsLoggedOnce) {
    hmtest::LogCapture log;
    EXPECT_EQ(audio.playEffect("sfx/sound_link16.mp3"), AudioEngine::kInvalidId);
    EXPECT_EQ(audio.playEffect("sfx/sound_link16.mp3"), AudioEngine::kInvalidId);
    audio.playBackgroundMusic("sfx/missing_music.mp3", true);
    EXPECT_TRUE(silent->activeEffects().empty());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Still empty although SetUp has set both volumes: volume changes are not logged, and a
    // missing file never gets as far as the backend.
    EXPECT_TRUE(silent->calls().empty());
    int mentions = 0;
    // Both words are required so that a line from another source naming the same file is not
    // counted.
    for (const auto& line : log.lines())
        if (line.find("AudioEngine") != std::string::npos && line.find("sound_link16") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1) << log.joined();
    EXPECT_TRUE(log.contains("missing_music.mp3"));
}

TEST_F(AudioEngineTest, BackgroundMusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("sfx/background.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(silent->musicPath(), full("sfx/background.mp3"));
    EXPECT_TRUE(silent->isMusicLooping());

    audio.pauseBackgroundMusic();  // the app going to the background
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("sfx/music_bonustime.mp3", false);  // replaces the track
    EXPECT_EQ(silent->musicPath(), full("sfx/music_bonustime.mp3"));
    EXPECT_FALSE(silent->isMusicLooping());

    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();  // nothing to resume
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesAreClampedAndReachTheBackend) {
    struct Case {
        float in, out;
    };
    // NaN needs its own case because it compares false with both limits; the 0.1 after it shows
    // that the next valid value is taken normally.
    for (const Case c : {Case{0.7f, 0.7f}, Case{-1.0f, 0.0f}, Case{2.0f, 1.0f}, Case{NAN, 0.0f}, Case{0.1f, 0.1f}}) {
        audio.setEffectsVolume(c.in);
        audio.setBackgroundMusicVolume(c.in);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.out);
        EXPECT_FLOAT_EQ(silent->effectsVolume(), c.out);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.out);
        EXPECT_FLOAT_EQ(silent->musicVolume(), c.out);
    }
}

TEST_F(AudioEngineTest, PreloadAndUnloadUseFullPaths) {
    audio.preloadEffect("sfx/bomb.mp3");
    audio.preloadBackgroundMusic("sfx/background.mp3");
    EXPECT_EQ(silent->preloadedEffects().count(full("sfx/bomb.mp3")), 1u);
    const int id = audio.playEffect("sfx/bomb.mp3", true);
    audio.unloadEffect("sfx/bomb.mp3");  // also stops what plays it
    EXPECT_TRUE(silent->preloadedEffects().empty());
    EXPECT_EQ(silent->activeEffects().count(id), 0u);
    // Entry 0 is the effect's preload, so the music's is entry 1.
    EXPECT_EQ(silent->calls().at(1), "preloadMusic " + full("sfx/background.mp3"));
}

// Hands its call log to the test when it is destroyed, so what it was told last can be read.
class WitnessBackend : public SilentAudioBackend {
public:
    explicit WitnessBackend(std::vector<std::string>& out) : SilentAudioBackend(true), out_(out) {}
    // The base part still exists while this body runs, so calls() can be read; the vector must
    // outlive the backend.
    ~WitnessBackend() override { out_.assign(calls().begin(), calls().end()); }

private:
    std::vector<std::string>& out_;
};

TEST_F(AudioEngineTest, ReplacingTheBackendStopsTheOldOneAndKeepsVolumes) {
    std::vector<std::string> oldCalls;
    // This destroys the fixture's backend, so `silent` must not be used until it is reassigned
    // below.
    audio.setBackend(std::make_unique<WitnessBackend>(oldCalls));
    // Differs from SetUp's 1.0, so finding 0.5 in the next backend proves the engine handed it
    // over.
    audio.setBackgroundMusicVolume(0.5f);
    audio.playBackgroundMusic("sfx/background.mp3", true);
    audio.playEffect("sfx/bomb.mp3", true);

    auto next = std::make_unique<SilentAudioBackend>(true);
    silent = next.get();
    audio.setBackend(std::move(next));
    ASSERT_GE(oldCalls.size(), 2u);
    // Counted from the end, since the log also holds the play calls made before the replacement.
    EXPECT_EQ(oldCalls[oldCalls.size() - 2], "stopAllEffects");
    EXPECT_EQ(oldCalls.back(), "stopMusic release=1");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(silent->musicVolume(), 0.5f);
}

}  // namespace
