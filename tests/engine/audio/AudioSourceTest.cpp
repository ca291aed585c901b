/*
 * Plays clips through sources attached to runtime nodes and checks the outcome from two sides:
 * what the source reports about itself, and what the audio system reports about channels and mixer
 * volumes. Each test starts from a fresh fixture with a headless system and one generated WAV,
 * loaded once as sound and once as music. Sounds occupy mixer channels, which BusyChannels counts,
 * while music goes through a single stream that this count leaves out. Later tests cover loading,
 * where a clip that cannot be read still comes back as a silent object.
 */
#include <gtest/gtest.h>

#include <string>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace audio_test {
namespace {

using engine::AudioClip;
using engine::AudioClipKind;
using engine::AudioSource;
using engine::AudioSystem;

class Audio : public ::testing::Test {
protected:
    // Adds a node to the runtime and gives it a source bound to the fixture's audio system. The
    // returned reference is into the node, so it must not be used once that node is destroyed.
    AudioSource& Source(const char* name, std::shared_ptr<const AudioClip> clip) {
        auto& s = runtime.CreateNode(name).AddBehaviour<AudioSource>(audio);
        s.SetClip(std::move(clip));
        return s;
    }

    // Declaration order matters here: the system exists before any source refers to it, and the
    // WAV bytes exist before the two clips are built from them. Destruction runs in reverse, so
    // the runtime goes before the fixture's hold on the system.
    std::shared_ptr<AudioSystem> audio = HeadlessAudio();
    engine::Runtime runtime{engine::RuntimeDef{.headless = true}};
    std::vector<std::uint8_t> wav = SineWav();
    // Both clips come from the same bytes, so any difference in behaviour between them is due to
    // the kind alone.
    std::shared_ptr<const AudioClip> sound = AudioClip::FromMemory(wav, AudioClipKind::Sound, "s");
    std::shared_ptr<const AudioClip> music = AudioClip::FromMemory(wav, AudioClipKind::Music, "m");
};

TEST_F(Audio, GeneratedWavDecodes) {
    ASSERT_TRUE(audio->IsOpen());
    ASSERT_FALSE(sound->IsSilent());
    ASSERT_FALSE(music->IsSilent());
    // SineWav defaults to 3.0 s at 22050 Hz, which is 66150 frames, and 66150 / 22050 gives back
    // 3.0.
    EXPECT_NEAR(sound->LengthSeconds(), 3.0, 0.01);
}

TEST_F(Audio, OneShotsMixWhilePlayRestartsItsOwnVoice) {
    auto& src = Source("sfx", sound);
    src.PlayOneShot(sound);
    src.PlayOneShot(sound);
    EXPECT_EQ(audio->BusyChannels(), 2);
    EXPECT_FALSE(src.IsPlaying());  // one-shots are not the main voice

    src.SetLoop(true);
    src.Play();
    ASSERT_TRUE(src.IsPlaying());
    // The handle is copied before the restart. Afterwards the channel number is the same but the
    // old handle no longer counts as playing, so a handle has to tell one playback from the next
    // on the same channel.
    const auto first = src.MainVoice();
    src.Play();  // restart, not a second copy
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_EQ(src.MainVoice().channel, first.channel);
    EXPECT_FALSE(audio->IsPlaying(first));
    // Two one-shots plus one main voice; a restart that took a new channel would make this 4.
    EXPECT_EQ(audio->BusyChannels(), 3);

    src.Stop();
    EXPECT_FALSE(src.IsPlaying());
    // Stop ends the source's one-shots along with its main voice, so the count drops from 3
    // straight to 0.
    EXPECT_EQ(audio->BusyChannels(), 0);
}

TEST_F(Audio, AllChannelsBusyDropsTheSoundQuietly) {
    auto& src = Source("sfx", sound);
    // Twenty requests meet 16 channels, so the last four find none free. Play then gets none
    // either: it does not take a channel away from a one-shot.
    for (int i = 0; i < 20; ++i) {
        src.PlayOneShot(sound);
    }
    EXPECT_EQ(audio->BusyChannels(), 16);
    src.Play();
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(Audio, MuteSwitchesSilenceWhatPlaysAndWhatStartsLater) {
    auto& sfx = Source("sfx", sound);
    auto& bgm = Source("bgm", music);
    sfx.SetVolume(0.5f);
    sfx.Play();
    bgm.SetLoop(true);
    bgm.Play();
    // The full volume is 128, so a source at 0.5 should reach the mixer as 64. A value other than
    // the maximum lets the unmute checks tell a restored volume from one merely reset to full.
    const int half = AudioSystem::kMaxVolume / 2;
    ASSERT_EQ(audio->MixerVolume(sfx.MainVoice()), half);
    ASSERT_EQ(audio->MixerVolume(bgm.MainVoice()), AudioSystem::kMaxVolume);

    // Each row names a switch and which of the two voices it should silence; the other voice must
    // keep its volume.
    struct Case {
        const char* what;
        std::function<void(bool)> set;
        bool sfxSilenced, bgmSilenced;
    };
    std::vector<Case> cases{
        {"source mute", [&](bool m) { sfx.SetMute(m); }, true, false},
        {"sound switch", [&](bool m) { audio->SetSoundMuted(m); }, true, false},
        {"music switch", [&](bool m) { audio->SetMusicMuted(m); }, false, true},
    };
    for (const auto& c : cases) {
        c.set(true);
        EXPECT_EQ(audio->MixerVolume(sfx.MainVoice()), c.sfxSilenced ? 0 : half) << c.what;
        EXPECT_EQ(audio->MixerVolume(bgm.MainVoice()), c.bgmSilenced ? 0 : 128) << c.what;
        // Muted voices keep playing; a restart while muted stays silent.
        EXPECT_TRUE(sfx.IsPlaying() && bgm.IsPlaying()) << c.what;
        // Playing again starts a new voice, so MainVoice is asked for anew below. This shows that
        // a mute applies at start and not just to voices already running.
        sfx.Play();
        bgm.Play();
        EXPECT_EQ(audio->MixerVolume(sfx.MainVoice()), c.sfxSilenced ? 0 : half) << c.what;
        EXPECT_EQ(audio->MixerVolume(bgm.MainVoice()), c.bgmSilenced ? 0 : 128) << c.what;
        // Besides testing the way back, this leaves both voices at 64 and 128 for the next row.
        c.set(false);
        EXPECT_EQ(audio->MixerVolume(sfx.MainVoice()), half) << c.what;
        EXPECT_EQ(audio->MixerVolume(bgm.MainVoice()), 128) << c.what;
    }
    // One-shots follow the source's mute too.
    sfx.PlayOneShot(sound, 1.f);
    // The main sound and the one-shot make 2; the music still playing is not counted.
    EXPECT_EQ(audio->BusyChannels(), 2);
    sfx.SetMute(true);
    EXPECT_EQ(audio->MixerVolume(sfx.MainVoice()), 0);
}

TEST_F(Audio, PauseAllHoldsEverythingUntilResumeAll) {
    auto& sfx = Source("sfx", sound);
    auto& bgm = Source("bgm", music);
    auto& held = Source("held", sound);
    sfx.Play();
    bgm.Play();
    held.Play();
    // This source now has a pause of its own on top of the system-wide one. The two must be kept
    // apart, or ResumeAll would start it again.
    held.Pause();  // paused by its own source before the ad

    audio->PauseAll();
    EXPECT_TRUE(sfx.IsPaused() && bgm.IsPaused() && held.IsPaused());
    EXPECT_EQ(audio->MixerVolume(sfx.MainVoice()), 0);
    auto& late = Source("late", sound);
    late.Play();  // started during the ad: held too
    EXPECT_TRUE(late.IsPaused());
    EXPECT_EQ(audio->MixerVolume(late.MainVoice()), 0);

    audio->ResumeAll();
    EXPECT_FALSE(sfx.IsPaused());
    EXPECT_FALSE(bgm.IsPaused());
    EXPECT_FALSE(late.IsPaused());
    EXPECT_TRUE(held.IsPaused());
    // A voice started during the hold reads 0 until ResumeAll, then gets the full volume it would
    // have started with.
    EXPECT_EQ(audio->MixerVolume(late.MainVoice()), 128);
    held.UnPause();
    EXPECT_FALSE(held.IsPaused());
    EXPECT_TRUE(held.IsPlaying());
}

TEST_F(Audio, MusicHasOneStream) {
    auto& a = Source("a", music);
    auto& b = Source("b", music);
    a.Play();
    ASSERT_TRUE(a.IsPlaying());
    b.Play();
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    // The source that lost the stream must notice that, or its Stop would cut off the other one's
    // music.
    a.Stop();  // no longer its stream: b goes on
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_EQ(audio->BusyChannels(), 0);
}

TEST_F(Audio, DisablingOrDestroyingTheSourceStopsIt) {
    auto& src = Source("sfx", sound);
    // A looping voice cannot end by itself, so silence further down can only come from disabling
    // or destroying.
    src.SetLoop(true);
    src.Play();
    src.SetEnabled(false);
    EXPECT_FALSE(src.IsPlaying());
    src.Play();  // not active: nothing
    EXPECT_FALSE(src.IsPlaying());
    // Set while the source is still disabled, so that the next enable is what starts playback.
    src.SetPlayOnEnable(true);
    src.SetEnabled(true);
    EXPECT_TRUE(src.IsPlaying());
    src.GetNode().Destroy();
    // The node is destroyed and one frame is run before the channels are counted; src is not
    // touched again after this.
    runtime.Step(1.f / 60);
    EXPECT_EQ(audio->BusyChannels(), 0);
}

TEST_F(Audio, ClonesCopySettingsNotPlayback) {
    auto& src = Source("sfx", sound);
    src.SetVolume(0.25f);
    src.SetLoop(true);
    src.Play();
    auto& copy = runtime.Instantiate(src.GetNode());
    auto* clone = copy.GetBehaviour<AudioSource>();
    ASSERT_NE(clone, nullptr);
    // Compares pointers: the clone shares the clip object instead of loading a second one.
    EXPECT_EQ(clone->Clip(), sound);
    EXPECT_FLOAT_EQ(clone->Volume(), 0.25f);
    EXPECT_TRUE(clone->Loop());
    EXPECT_FALSE(clone->IsPlaying());
    clone->Stop();  // must not stop the original's voice
    EXPECT_TRUE(src.IsPlaying());
}

TEST_F(Audio, SourcesOutlivingTheSystemPlayNothing) {
    auto& src = Source("sfx", sound);
    src.Play();
    // Drops the fixture's reference to the system. A source that owned the system as well would
    // keep its voice playing past this line.
    audio.reset();
    EXPECT_FALSE(src.IsPlaying());
    src.Play();
    src.SetMute(true);
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(Audio, MissingOrBrokenClipsAreSilentWithOneErrorLine) {
    test_support::TempDir dir;
    engine::Resources resources(dir.Path());
    // Every loader must return a clip object even on failure, and its one error line must contain
    // the text in mentions.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<const AudioClip>()> load;
        const char* mentions;
    };
    const std::string missing = (dir.Path() / "nope.wav").string();
    const std::vector<std::uint8_t> junk{'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'};
    std::vector<Case> cases{
        {"missing file", [&] { return AudioClip::Load(missing); }, "nope.wav"},
        {"missing music", [&] { return AudioClip::Load(missing, AudioClipKind::Music); },
         "nope.wav"},
        {"broken bytes", [&] { return AudioClip::FromMemory(junk, AudioClipKind::Sound, "junk"); },
         "junk"},
        {"broken music", [&] { return AudioClip::FromMemory(junk, AudioClipKind::Music, "junk2"); },
         "junk2"},
        {"missing resource", [&] { return AudioClip::LoadResource(resources, "sounds/none"); },
         "sounds/none"},
        {"escaping resource", [&] { return AudioClip::LoadResource(resources, "../etc/x"); },
         "../etc/x"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the count at one per clip. It stays open to the end of
        // the loop body so that playing is covered too.
        test_support::LogCapture log;
        auto clip = c.load();
        ASSERT_TRUE(clip) << c.what;
        EXPECT_TRUE(clip->IsSilent()) << c.what;
        ASSERT_EQ(log.Errors().size(), 1u) << c.what;
        EXPECT_NE(log.Errors()[0].find(c.mentions), std::string::npos) << log.Errors()[0];
        auto& src = Source(c.what, clip);
        src.Play();
        src.PlayOneShot(clip);
        EXPECT_FALSE(src.IsPlaying()) << c.what;
        EXPECT_EQ(log.Errors().size(), 1u) << c.what;  // playing it adds nothing
    }
}

TEST_F(Audio, MusicFromAFilePlaysFromIt) {
    test_support::TempDir dir;
    // Building the string from a range keeps the zero bytes that a WAV header contains, where a C
    // string would end at the first.
    const auto path = dir.Write("loop.wav", std::string(wav.begin(), wav.end()));
    test_support::LogCapture log;
    auto loop = AudioClip::Load(path, AudioClipKind::Music);
    ASSERT_FALSE(loop->IsSilent());
    auto& src = Source("music", loop);
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Audio, ResourcesAreFoundByNameWithoutExtension) {
    test_support::TempDir dir;
    const std::string bytes(wav.begin(), wav.end());
    // The game's names hold non-ASCII letters (a Cyrillic "с" here); file names are UTF-8.
    dir.Write("sounds/suc\xD1\x81sess_1.wav", bytes);
    dir.Write("sounds/click.wav", bytes);
    engine::Resources resources(dir.Path());
    test_support::LogCapture log;
    // A name may be given with or without its extension. In the escaped one, \x81 ends where it
    // should because the letter s after it is not a hex digit.
    for (const char* name : {"sounds/click", "sounds/suc\xD1\x81sess_1", "sounds/click.wav"}) {
        auto clip = AudioClip::LoadResource(resources, name);
        EXPECT_FALSE(clip->IsSilent()) << name;
    }
    auto latin = AudioClip::LoadResource(resources, "sounds/sucsess_1");
    EXPECT_TRUE(latin->IsSilent());  // a look-alike name is another file
    // The one error belongs to the look-alike; the three names that were found logged none.
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace audio_test
