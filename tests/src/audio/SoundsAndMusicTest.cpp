/*
 * Plays the game's sounds and music through a headless audio system and checks what would be
 * heard. The fixture writes a tone for each sound in the catalog, then builds the player factory
 * and a runtime; the music tests add a music node and two ad events on top. Settings changes reach
 * the controllers through a global event, so the tests flip a setting and read the mute flags and
 * mixer volumes right after. The controllers have to leave that event when destroyed, because it
 * outlives each runtime.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "DataFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/audio/MusicController.h"
#include "src/audio/SoundPlayerAbstract.h"
#include "src/audio/SoundPlayersFactory.h"
#include "src/audio/SoundsController.h"
#include "src/audio/Vibration.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tools/soundgen/SoundBook.h"

namespace {

using quorvane::audio::kSoundTypesCount;
using quorvane::audio::MusicController;
using quorvane::audio::SoundPlayerAbstract;
using quorvane::audio::SoundPlayersFactory;
using quorvane::audio::SoundsController;
using quorvane::audio::SoundTypes;
using quorvane::audio::Vibration;

// The paths carry no file extension, which is the form the players report; the fixture adds ".wav"
// when it writes the files.
std::set<std::string> GeneratedSoundPaths() {
    std::set<std::string> paths;
    for (const auto& recipe : soundgen::SoundBook::Catalog()) {
        paths.insert("sounds/" + recipe.name);
    }
    return paths;
}

class AudioFixture : public DataFixture {
protected:
    std::shared_ptr<engine::AudioSystem> audio = audio_test::HeadlessAudio();
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<SoundPlayersFactory> factory;

    void SetUp() override {
        DataFixture::SetUp();
        // Every generated sound as a short tone under the resources folder.
        auto wav = audio_test::SineWav(1.0);
        for (const std::string& path : GeneratedSoundPaths()) {
            // The length is passed along because sound data contains zero bytes, and text measured
            // up to the first zero would cut the file short.
            dir.Write("resources/" + path + ".wav",
                      std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
        }
        // Comes after the files are written, so that each clip can be found whenever the factory
        // loads it.
        factory = std::make_unique<SoundPlayersFactory>(resources.get(), audio);
        rt = std::make_unique<engine::Runtime>(engine::RuntimeDef{.clock = &clock});
    }
    void TearDown() override {
        // Destroying the nodes takes the controllers off the global events while the base
        // fixture's data still exists.
        rt.reset();
        DataFixture::TearDown();
    }
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) {
            rt->Step(1.f / 60.f);
        }
    }
    // Runs two frames after the wiring, because a controller that has been added but not started
    // ignores PlaySound.
    SoundsController& StartSounds() {
        auto& node = rt->CreateNode("SoundsController");
        auto& sounds = node.AddBehaviour<SoundsController>();
        sounds.SetupDI(factory.get());
        Frames();
        return sounds;
    }
    engine::AudioSource& Source(SoundsController& sounds, SoundTypes type) {
        auto* player = dynamic_cast<SoundPlayerAbstract*>(sounds.Player(type));
        EXPECT_NE(player, nullptr);
        return *player->AudioSource();
    }
    // Reads the mixer and not the mute flag, so a mute that fails to reach the playing voice is
    // noticed.
    int Volume(const engine::AudioSource& source) { return audio->MixerVolume(source.MainVoice()); }
};

// Goes over the whole range of sound types, so a new type without a catalog entry or with a silent
// clip fails here instead of staying quiet in the game.
TEST_F(AudioFixture, EveryPlayerLoadsAGeneratedSound) {
    ASSERT_TRUE(audio->IsOpen());
    test_support::LogCapture log;
    SoundsController& sounds = StartSounds();
    const auto generated = GeneratedSoundPaths();
    for (int i = 0; i < kSoundTypesCount; ++i) {
        auto type = static_cast<SoundTypes>(i);
        auto* player = dynamic_cast<SoundPlayerAbstract*>(sounds.Player(type));
        ASSERT_NE(player, nullptr) << i;
        EXPECT_TRUE(generated.contains(player->mClipPath())) << player->mClipPath();
        EXPECT_EQ(player->GetNode().Name(), SoundPlayersFactory::Name(type));
        ASSERT_TRUE(player->AudioSource()->Clip());
        EXPECT_FALSE(player->AudioSource()->Clip()->IsSilent()) << player->mClipPath();
    }
    EXPECT_TRUE(log.Errors().empty());
}

// Covers two early moments: no controller at all, and one that is added and wired but has not had
// a frame yet. In both the call has to return without taking a channel.
TEST_F(AudioFixture, PlaySoundBeforeTheControllerStartsDoesNothing) {
    SoundsController::PlaySound(SoundTypes::WinLevel);
    auto& node = rt->CreateNode("SoundsController");
    node.AddBehaviour<SoundsController>().SetupDI(factory.get());
    SoundsController::PlaySound(SoundTypes::WinLevel);  // added, not yet started
    EXPECT_EQ(audio->BusyChannels(), 0);
}

TEST_F(AudioFixture, RepeatedSoundRestartsInsteadOfOverlapping) {
    SoundsController& sounds = StartSounds();
    SoundsController::PlaySound(SoundTypes::SuccessClick_1);
    SoundsController::PlaySound(SoundTypes::SuccessClick_1);
    EXPECT_TRUE(Source(sounds, SoundTypes::SuccessClick_1).IsPlaying());
    // One busy channel after two plays proves that the second took over from the first.
    EXPECT_EQ(audio->BusyChannels(), 1);
}

TEST_F(AudioFixture, SoundsSwitchMutesEveryPlayerAtOnce) {
    SoundsController& sounds = StartSounds();
    SoundsController::PlaySound(SoundTypes::WrongClick);
    EXPECT_GT(Volume(Source(sounds, SoundTypes::WrongClick)), 0);

    GlobalGameData::SetSoundsEnabled(false);
    // No frame runs after the switch, so the mute has to reach the players within the settings
    // event itself, including those that are not playing.
    for (int i = 0; i < kSoundTypesCount; ++i) {
        EXPECT_TRUE(Source(sounds, static_cast<SoundTypes>(i)).Mute()) << i;
    }
    EXPECT_EQ(Volume(Source(sounds, SoundTypes::WrongClick)), 0);
    // A later play restarts silently.
    SoundsController::PlaySound(SoundTypes::ClickUI);
    EXPECT_TRUE(Source(sounds, SoundTypes::ClickUI).IsPlaying());
    EXPECT_EQ(Volume(Source(sounds, SoundTypes::ClickUI)), 0);

    GlobalGameData::SetSoundsEnabled(true);
    // This is the play that began while muted: it was running silently, so switching sounds on
    // makes it audible without a new PlaySound.
    EXPECT_GT(Volume(Source(sounds, SoundTypes::ClickUI)), 0);
}

TEST_F(AudioFixture, SoundsOffInTheSavedStateStartMuted) {
    // Switched off before the controller exists, so no event tells it; it has to read the setting
    // when it starts.
    GlobalGameData::SetSoundsEnabled(false);
    SoundsController& sounds = StartSounds();
    EXPECT_TRUE(Source(sounds, SoundTypes::PreWin).Mute());
}

TEST_F(AudioFixture, DestroyedSoundsControllerIsUnsubscribedAndGone) {
    SoundsController& sounds = StartSounds();
    // Kept only as the subscription key; after the destruction the address is compared but not
    // followed.
    const void* key = &sounds;
    EXPECT_TRUE(GlobalGameData::OnSettingsChangedEvent().Contains(key));
    sounds.GetNode().Destroy();
    // One frame lets the destruction take effect before the subscription and the instance are
    // checked.
    Frames(1);
    EXPECT_FALSE(GlobalGameData::OnSettingsChangedEvent().Contains(key));
    EXPECT_EQ(SoundsController::Instance(), nullptr);
    GlobalGameData::SetSoundsEnabled(false);  // reaches nothing
    SoundsController::PlaySound(SoundTypes::WinLevel);
}

// Counts 1 to 4 each have their own sound, and the rest share the fifth: 5, 6 and 12, but also 0.
TEST(SuccessSoundTest, FoundItemCountPicksTheSound) {
    const std::pair<int, SoundTypes> cases[] = {
        {1, SoundTypes::SuccessClick_1},  {2, SoundTypes::SuccessClick_2},
        {3, SoundTypes::SuccessClick_3},  {4, SoundTypes::SuccessClick_4},
        {5, SoundTypes::SuccessClick_5},  {6, SoundTypes::SuccessClick_5},
        {12, SoundTypes::SuccessClick_5}, {0, SoundTypes::SuccessClick_5},
    };
    for (auto [count, sound] : cases) {
        EXPECT_EQ(SoundsController::SuccessSoundFor(count), sound) << count;
    }
}

// The events are members of the fixture, so they still exist when the teardown destroys the
// runtime and the controller unsubscribes from them.
class MusicFixture : public AudioFixture {
protected:
    engine::Event<> adStarted;
    engine::Event<> adFinished;
    engine::AudioSource* music = nullptr;
    MusicController* controller = nullptr;

    void Boot() {
        auto& node = rt->CreateNode("Music");
        node.SetActive(false);  // wired before it first runs, as at scene creation
        music = &node.AddBehaviour<engine::AudioSource>(audio);
        music->SetClip(engine::AudioClip::LoadResource(*resources, "sounds/music_loop",
                                                       engine::AudioClipKind::Music));
        music->SetLoop(true);
        controller = &node.AddBehaviour<MusicController>();
        controller->SetupDI(music, &adStarted, &adFinished);
        node.SetActive(true);
        music->Play();
        Frames();
    }
    // Asks for both the flag and the mixer volume, since either one alone could hide a mute that
    // got only halfway.
    bool Audible() const { return !music->Mute() && audio->MixerVolume(music->MainVoice()) > 0; }
};

TEST_F(MusicFixture, MusicSwitchMutesTheMusic) {
    Boot();
    ASSERT_TRUE(music->IsPlaying());
    EXPECT_TRUE(Audible());
    GlobalGameData::SetMusicEnabled(false);
    EXPECT_FALSE(Audible());
    GlobalGameData::SetMusicEnabled(true);
    EXPECT_TRUE(Audible());
}

TEST_F(MusicFixture, MusicOnIsSilentOnlyDuringAnAd) {
    Boot();
    adStarted.Raise();
    EXPECT_FALSE(Audible());
    adFinished.Raise();
    EXPECT_TRUE(Audible());
}

// The end of an ad has to go back to what the setting says and not simply unmute.
TEST_F(MusicFixture, MusicOffStaysMutedAfterAnAd) {
    GlobalGameData::SetMusicEnabled(false);
    Boot();
    EXPECT_FALSE(Audible());
    adStarted.Raise();
    adFinished.Raise();
    EXPECT_FALSE(Audible());
}

TEST_F(MusicFixture, AdHooksWorkWithoutEvents) {
    Boot();
    // Wiring again without events has to drop the earlier subscriptions as well, or a raised event
    // and a direct call would both act on the music.
    controller->SetupDI(music);  // the ads subsystem calls the hooks itself
    EXPECT_EQ(adStarted.Count(), 0u);
    controller->OnAdStart();
    EXPECT_FALSE(Audible());
    controller->OnAdFinish();
    EXPECT_TRUE(Audible());
}

TEST_F(MusicFixture, DestructionRemovesEverySubscription) {
    Boot();
    const void* key = controller;
    EXPECT_TRUE(GlobalGameData::OnSettingsChangedEvent().Contains(key));
    EXPECT_TRUE(adStarted.Contains(key));
    EXPECT_TRUE(adFinished.Contains(key));
    // Destroys the whole music node, so its audio source goes along with the controller; the
    // raises at the end must touch neither.
    controller->GetNode().Destroy();
    Frames(1);
    EXPECT_FALSE(GlobalGameData::OnSettingsChangedEvent().Contains(key));
    EXPECT_EQ(adStarted.Count(), 0u);
    EXPECT_EQ(adFinished.Count(), 0u);
    EXPECT_EQ(MusicController::Instance(), nullptr);
    // Events raised during shutdown reach nothing.
    adStarted.Raise();
    adFinished.Raise();
    GlobalGameData::SetMusicEnabled(false);
}

TEST_F(AudioFixture, VibrationFollowsTheSettingAndShakesWhenVisible) {
    std::vector<int> shakes;
    // The shake callback only records the length, so the list shows which vibrations were also
    // made visible.
    Vibration vibration({.hasVibrator = true, .shake = [&](int ms) { shakes.push_back(ms); }});
    test_support::LogCapture log;
    EXPECT_TRUE(vibration.Vibrate(40));
    EXPECT_TRUE(vibration.Vibrate(10));  // too short to see: logged only
    EXPECT_EQ(shakes, std::vector<int>{40});
    // Both calls are logged and both return true, although only the one of 40 ms reached the
    // screen.
    EXPECT_EQ(log.Count("[Vibration] vibrate"), 2u);

    GlobalGameData::SetVibroEnabled(false);
    EXPECT_FALSE(vibration.Vibrate(40));
    // Switched on again first, so that the missing motor is the only reason left for the refusal
    // below.
    GlobalGameData::SetVibroEnabled(true);
    Vibration noMotor({.hasVibrator = false});
    EXPECT_FALSE(noMotor.Vibrate(40));
    EXPECT_EQ(shakes.size(), 1u);
}

}  // namespace

namespace {

// Runs the same steps twice: with an audio system that found no driver, and with a factory whose
// audio system is already gone. There is nothing to compare; the test passes if no step crashes.
TEST_F(AudioFixture, WithoutAnAudioDeviceTheGameRunsSilently) {
    for (bool deviceGone : {false, true}) {
        audio_test::EnvGuard driver("SDL_AUDIODRIVER", "no_such_driver");
        // Lets go of the fixture's audio system first, so that the new one is opened on its own
        // and with the driver name set above.
        audio.reset();
        audio = std::make_shared<engine::AudioSystem>();  // falls back to silence
        factory = std::make_unique<SoundPlayersFactory>(
            resources.get(), deviceGone ? std::weak_ptr<engine::AudioSystem>{} : audio);
        SoundsController& sounds = StartSounds();
        SoundsController::PlaySound(SoundTypes::WinLevel);
        // Flips whatever is set, so the two rounds cover switching in both directions and leave
        // the setting as it was.
        GlobalGameData::SetSoundsEnabled(!GlobalGameData::SoundsEnabled());
        SoundsController::PlaySound(SoundTypes::WrongClick);
        // Removes this round's controller, so that the next round starts with its own and not with
        // a second one beside it.
        sounds.GetNode().Destroy();
        Frames(1);
    }
}

}  // namespace
