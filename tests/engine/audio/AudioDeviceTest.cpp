/*
 * Checks how AudioSystem opens, falls back and closes its output, and what becomes of clips and
 * voices when there is no device. The tests build a system inside a scope and look at it from two
 * sides: its own answers, and SDL and the loaded mixer library asked directly. That state belongs
 * to the whole process, so a device left open by one test would disturb the next. The one test
 * that leaves it open on purpose therefore runs in a child process.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerLibrary.h"
#include "tests/support/LogCapture.h"

namespace audio_test {
namespace {

using engine::AudioClip;
using engine::AudioClipKind;
using engine::AudioDeviceDef;
using engine::AudioSystem;

// QuerySpec returns how many times the device has been opened, so 0 means closed; a mixer library
// that is not loaded counts as closed too.
bool MixerOpen() {
    const engine::MixerApi* mix = engine::LoadedMixer();
    return mix && mix->QuerySpec(nullptr, nullptr, nullptr) != 0;
}

// The second round shows that the device can be opened again after a full close. The inner scope
// destroys the system before the closed check. AllocateChannels(-1) only reports the current
// channel count and changes nothing.
TEST(AudioDevice, OpensOnTheDummyDriverAndClosesAgain) {
    for (int round = 0; round < 2; ++round) {
        {
            AudioSystem audio(AudioDeviceDef{.headless = true});
            ASSERT_TRUE(audio.IsOpen());
            EXPECT_EQ(audio.Device().Driver(), "dummy");
            EXPECT_FALSE(audio.Device().FellBack());
            EXPECT_EQ(audio.Device().MixingChannels(), 16);
            EXPECT_EQ(engine::LoadedMixer()->AllocateChannels(-1), 16);
            EXPECT_TRUE(MixerOpen());
        }
        EXPECT_FALSE(MixerOpen()) << "round " << round;
    }
}

TEST(AudioDevice, NoOutputOpensNothingAndDropsWhatIsPlayed) {
    // Audio must be off beforehand, or the zero checks below would say nothing about this system.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    {
        AudioSystem audio(AudioDeviceDef{.noOutput = true});
        EXPECT_FALSE(audio.IsOpen());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_FALSE(MixerOpen());
        auto wav = SineWav(0.1);
        auto clip = AudioClip::FromMemory(wav, AudioClipKind::Sound, "dropped");
        auto voice = audio.Play(*clip, false, 1.f);
        EXPECT_FALSE(audio.IsPlaying(voice));
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(AudioDevice, NotHeadlessFollowsTheEnvironmentDriver) {
    // Declared before the system, so the variable is in place when the device opens and the guard
    // goes only after the system is destroyed.
    EnvGuard env("SDL_AUDIODRIVER", "dummy");
    AudioSystem audio(AudioDeviceDef{.headless = false});
    ASSERT_TRUE(audio.IsOpen());
    EXPECT_EQ(audio.Device().Driver(), "dummy");
    EXPECT_FALSE(audio.Device().FellBack());
}

TEST(AudioDevice, AnUnusableDriverFallsBackToDummyAndStillPlays) {
    EnvGuard env("SDL_AUDIODRIVER", "no_such_driver");
    test_support::LogCapture log;
    AudioSystem audio(AudioDeviceDef{.headless = false});
    ASSERT_TRUE(audio.IsOpen());
    EXPECT_EQ(audio.Device().Driver(), "dummy");
    // The driver name alone cannot tell a fallback from a requested dummy; this flag can. Falling
    // back is reported by one log entry and not as an error.
    EXPECT_TRUE(audio.Device().FellBack());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(log.Count("[AudioDevice]"), 1u);

    auto wav = SineWav();
    auto clip = AudioClip::FromMemory(wav, AudioClipKind::Sound, "sine");
    ASSERT_FALSE(clip->IsSilent());
    auto voice = audio.Play(*clip, false, 1.f);
    EXPECT_TRUE(audio.IsPlaying(voice));
}

TEST(AudioDevice, ClipsLoadedWhileClosedAreQuietlySilent) {
    // The clip has to be created with no device open, so a leftover one must stop the test here.
    ASSERT_FALSE(MixerOpen());
    test_support::LogCapture log;
    auto wav = SineWav(0.1);
    auto clip = AudioClip::FromMemory(wav, AudioClipKind::Sound, "early");
    EXPECT_TRUE(clip->IsSilent());
    EXPECT_TRUE(log.Errors().empty());
}

TEST(AudioDevice, ClipsMayOutliveTheDevice) {
    std::shared_ptr<const AudioClip> sound, music;
    {
        AudioSystem audio(AudioDeviceDef{.headless = true});
        auto wav = SineWav(0.5);
        sound = AudioClip::FromMemory(wav, AudioClipKind::Sound, "s");
        music = AudioClip::FromMemory(wav, AudioClipKind::Music, "m");
        audio.Play(*sound, true, 1.f);
        audio.Play(*music, true, 1.f);
    }
    // Frees both clips after the system that was playing them is gone. There is no value to
    // compare: the test passes if these releases do not crash.
    sound.reset();
    music.reset();
    SUCCEED();
}

// The game's exit leaves the device open for the process's end; nothing may play on, and
// clips freed afterwards must not find a channel still using them. In a process of its own:
// the device stays open to the end.
TEST(AudioDevice, LeftOpenUntilExitNothingPlaysAndClipsCanGo) {
    // This style starts the test program afresh for the child instead of continuing from a fork,
    // so threads already running in the parent cannot upset it. The child's exit code names the
    // stage that failed: 2, 3 or 4.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::shared_ptr<const AudioClip> sound;
            std::shared_ptr<const AudioClip> music;
            {
                AudioSystem audio(AudioDeviceDef{.headless = true});
                sound = AudioClip::FromMemory(SineWav(0.5), AudioClipKind::Sound, "s");
                music = AudioClip::FromMemory(SineWav(0.5), AudioClipKind::Music, "m");
                auto voice = audio.Play(*sound, true, 1.f);
                audio.Play(*music, true, 1.f);
                if (!audio.IsPlaying(voice) || engine::LoadedMixer()->Playing(-1) == 0) {
                    // Both must really be playing first, or the silence checked later would prove
                    // nothing.
                    std::exit(2);
                }
                audio.LeaveOpenUntilExit();
                const bool quiet = !audio.IsOpen() && !audio.Play(*sound, false, 1.f) &&
                                   engine::LoadedMixer()->Playing(-1) == 0 &&
                                   engine::LoadedMixer()->PlayingMusic() == 0;
                if (!quiet) {
                    std::exit(3);
                }
            }
            sound.reset();
            music.reset();
            std::exit(MixerOpen() ? 0 : 4);  // still open: the process's end closes it
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace audio_test
