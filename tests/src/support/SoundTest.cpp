/*
 * Tests the effect and music switches of Sound: whether they gate playing, are stored in
 * UserDefault and act on music already running. The suite setup directs settings to a temporary
 * file and playback to a silent backend whose list of active effects can be read. Sound is one
 * shared object, so each test turns its switch back on before it ends.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SilentAudioBackend.h"
#include "engine/platform/UserDefault.h"
#include "src/support/Sound.h"
#include "support/Fixtures.h"

namespace {

// One fixture for the process-wide Sound: a settings file, a silent device and two sound files.
class SoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new hmtest::TempDir();
        std::filesystem::create_directories(dir_->path() / "sfx");
        // The files hold a single byte and no audio. They exist so that the names resolve through
        // the search path added below.
        for (const char* name : {"sfx/button_click.mp3", "sfx/background.mp3"}) std::ofstream(dir_->file(name)) << "x";
        eng::FileUtils::getInstance().addSearchPath(dir_->path().string(), true);
        eng::UserDefault::getInstance().setFilePath(dir_->file("settings.txt"));
        auto backend = std::make_unique<eng::SilentAudioBackend>();
        // AudioEngine takes ownership on the next line, so this raw pointer only observes and must
        // not be used once the suite teardown has replaced the backend.
        backend_ = backend.get();
        eng::AudioEngine::getInstance().setBackend(std::move(backend));
    }
    static void TearDownTestSuite() {
        eng::AudioEngine::getInstance().setBackend(nullptr);
        delete dir_;
    }
    static hmtest::TempDir* dir_;
    static eng::SilentAudioBackend* backend_;
};
hmtest::TempDir* SoundTest::dir_ = nullptr;
eng::SilentAudioBackend* SoundTest::backend_ = nullptr;

TEST_F(SoundTest, EffectsSwitchGatesPlayingAndIsStored) {
    Sound* sound = Sound::getInstance();
    ASSERT_TRUE(sound->isSoundOn());
    EXPECT_NE(sound->PlaySoundEffect("sfx/button_click.mp3"), -1);
    sound->SoundOnOff();
    // The default passed is the opposite of the expected value, so the check passes only if the
    // switch was really stored.
    EXPECT_FALSE(eng::UserDefault::getInstance().getBoolForKey(Sound::kKeySoundOn, true));
    const size_t before = backend_->activeEffects().size();
    EXPECT_EQ(sound->PlaySoundEffect("sfx/button_click.mp3"), -1);
    // An unchanged count shows that the refused effect never reached the device.
    EXPECT_EQ(backend_->activeEffects().size(), before);
    sound->SoundOnOff();
    EXPECT_TRUE(eng::UserDefault::getInstance().getBoolForKey(Sound::kKeySoundOn, false));
}

TEST_F(SoundTest, MusicOffStopsTheMusicAndOnAgainStartsNothing) {
    Sound* sound = Sound::getInstance();
    sound->PlayMusicF("sfx/background.mp3", true);
    ASSERT_TRUE(sound->isMusicPlaying());
    sound->MusicOnOff();
    EXPECT_FALSE(sound->isMusicPlaying());
    EXPECT_FALSE(eng::UserDefault::getInstance().getBoolForKey(Sound::kKeyMusicOn, true));
    sound->PlayMusicF("sfx/background.mp3", true);
    EXPECT_FALSE(sound->isMusicPlaying());
    sound->MusicOnOff();
    // The request made while music was off is not remembered either. Only a new PlayMusicF call
    // starts music again.
    EXPECT_FALSE(sound->isMusicPlaying());
    sound->PlayMusicF("sfx/background.mp3", false);
    EXPECT_TRUE(sound->isMusicPlaying());
    sound->StopMusic();
}

}  // namespace
