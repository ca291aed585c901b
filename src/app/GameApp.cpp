/*
 * Builds the whole game for one run, drives it until it ends and turns the outcome into an exit
 * code. Run opens the display and the store, publishes the shared services through DataContext,
 * adds the runtime's systems in the order in which they must see a frame, and then builds screens,
 * ads and game tree and joins them with callbacks. Many of these callbacks capture Run's own
 * locals by reference, so the order of declarations is also an order of lifetimes. Replay, bots
 * and screenshots are put on top of the finished game, just before the loop starts.
 */
#include "src/app/GameApp.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/UrlLauncher.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/net/WebClient.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldPointerSystem.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PictureReleaser.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiSystem.h"
#include "sdk/ads/AdOverlayView.h"
#include "sdk/push/NotificationCenter.h"
#include "src/achievements/AchievesManager.h"
#include "src/ads/AdsAnalyticsBridge.h"
#include "src/ads/AdsManager.h"
#include "src/ads/AdsServices.h"
#include "src/ads/FakeAdsProvider.h"
#include "src/ads/IAdsManager.h"
#include "src/ads/MediationAdsProvider.h"
#include "src/ads/RemoveAdsPopupController.h"
#include "src/ads/RemoveAdsPopupView.h"
#include "src/analytics/AnalyticsServices.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/app/AnalyticsBackendInitializer.h"
#include "src/app/AutoplayBot.h"
#include "src/app/DailyHintManager.h"
#include "src/app/EndlessMode.h"
#include "src/app/GDPRManager.h"
#include "src/app/GameRoot.h"
#include "src/app/InitOrderServiceFn.h"
#include "src/app/InternetChecker.h"
#include "src/app/MainController.h"
#include "src/app/ReplayReporter.h"
#include "src/app/ScreenHold.h"
#include "src/app/ServicesInitOrderManager.h"
#include "src/app/SocialSdkInitializer.h"
#include "src/app/TourBot.h"
#include "src/app/TourStops.h"
#include "src/audio/MusicController.h"
#include "src/audio/ScreenShake.h"
#include "src/audio/SoundPlayersFactory.h"
#include "src/audio/SoundsController.h"
#include "src/audio/Vibration.h"
#include "src/challenges/DailyChallengesGameController.h"
#include "src/challenges/DailyChallengesOpenScreenBtn.h"
#include "src/challenges/DailyChallengesScreens.h"
#include "src/challenges/DailyChallenges_HelpScreenController.h"
#include "src/challenges/DailyChallenges_ImmediateStartBtn.h"
#include "src/challenges/DailyChallenges_WinScreen_Controller.h"
#include "src/challenges/IDailyChallengesPlay.h"
#include "src/crosspromo/CrossPromoBannerBuilder.h"
#include "src/crosspromo/CrossPromoManager.h"
#include "src/crosspromo/CrossPromoPauseScreenBanner.h"
#include "src/crosspromo/CrossPromoPopupController.h"
#include "src/crosspromo/CrossPromoScreen.h"
#include "src/data/AccessibilitySettings.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/data/StoreLinks.h"
#include "src/endless/EndlessRecipes.h"
#include "src/endless/EndlessSceneMaker.h"
#include "src/game/CameraZoomController.h"
#include "src/game/HOGameSceneManager.h"
#include "src/game/PlayerStupidPanel.h"
#include "src/game/tutorial/TutorialGameUI.h"
#include "src/game/tutorial/TutorialManager.h"
#include "src/localization/DeviceTools.h"
#include "src/push/PushNotifyCenterAndroid.h"
#include "src/push/PushNotifyManager.h"
#include "src/services/DLCLoader.h"
#include "src/ui/AchieveMenuIcon.h"
#include "src/ui/AddTimeScreen.h"
#include "src/ui/AfterHint2ForAdPopupController.h"
#include "src/ui/BoosterHintBtn.h"
#include "src/ui/DailyHintScreen.h"
#include "src/ui/FinishScreen.h"
#include "src/ui/GDPRScreen.h"
#include "src/ui/GlobalBackground.h"
#include "src/ui/MissedReviewScreen.h"
#include "src/ui/NeedLoadLevelScreen.h"
#include "src/ui/NoInternetBtnHelper.h"
#include "src/ui/NoInternetPanel.h"
#include "src/ui/OptionsScreen.h"
#include "src/ui/RateGameScreen.h"
#include "src/ui/RateGameScreenRef.h"
#include "src/ui/SceneUnavailableScreen.h"
#include "src/ui/StartPauseScreen.h"
#include "src/ui/TimerText.h"
#include "src/ui/UIManager.h"
#include "src/ui/UiKit.h"
#include "src/ui/UiRoot.h"

namespace fs = std::filesystem;
namespace initorder = quorvane::services::initordermanager;

namespace {

// The monotonic clock in nanoseconds; a benchmark compares it with the moment the process ended.
void WriteLastFrameStamp(const std::string& file) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    // A stamp that cannot be written is dropped without a message, and the exit code stays as it
    // is.
    if (std::FILE* f = std::fopen(file.c_str(), "w")) {
        std::fprintf(f, "%lld\n", static_cast<long long>(ns));
        std::fclose(f);
    }
}

// Wall-clock time that follows the frames: headless runs and --now see a day
// pass as fast as the frames do, so timed rules behave as in a real session.
class FrameClockSystem final : public engine::IRuntimeSystem {
public:
    explicit FrameClockSystem(engine::ManualClock& clock) : clock_(clock) {}
    void PollEvents(engine::Runtime& runtime) override {
        // The unscaled frame time is used, so a changed time scale does not slow the calendar
        // down.
        clock_.Advance(runtime.GetTime().UnscaledDeltaTime());
    }

private:
    // A reference, not a copy: DataContext and the runtime read the same clock object, and they
    // must see it move.
    engine::ManualClock& clock_;
};

// Hands finished web requests to the frame, once per frame.
class WebPollSystem final : public engine::IRuntimeSystem {
public:
    explicit WebPollSystem(engine::WebClient& web) : web_(web) {}
    void PollEvents(engine::Runtime&) override { web_.Poll(); }

private:
    engine::WebClient& web_;
};

// The camera sits on a child of a rig node of its own. Run later hands that parent to the screen
// shake together with the camera, so this two-level shape has to stay.
engine::Camera& AddViewCamera(engine::Runtime& runtime, const engine::Screen& screen,
                              const char* name, float depth) {
    auto& rig = runtime.CreateNode(std::string(name) + "Rig");
    auto& node = rig.AddChild(name);
    node.SetLocalPosition({0.f, 0.f, -10.f});
    auto& camera = node.AddBehaviour<engine::Camera>(screen);
    camera.SetDepth(depth);
    camera.SetClearColor(engine::Color::Hex(0x2c3a52));
    return camera;
}

// Above the loading screens (the offline lock among them), below the boot screen.
constexpr int kNoInternetCanvasOrder = 27;

// The internet check asks the scene server unless told otherwise.
std::string ProbeUrl(const CommandLine& cmd, const engine::Platform& platform) {
    const std::string& url = cmd.probeUrl;
    // The prefixes are compared with case, so a scheme in capitals counts as refused. A refused
    // URL does not stop the run: it is logged without its text, and the scene server's address is
    // used as if none had been given.
    if (url.starts_with("http://") || url.starts_with("https://") || url.starts_with("file://")) {
        return url;
    }
    if (!url.empty()) {
        engine::Log::Error("[GameApp] probe URL refused (http, https or file only)");
    }
    return ContentLocations::FromPlatform(platform, cmd.sceneUrl, cmd.promoUrl).webpath;
}

// The buttons that need the network: withdrawn while offline, and a press on them then
// says why.
void WireInternet(engine::Node& gameRoot, const quorvane::ui::UiRootHandles& ui) {
    // The checker is looked up in the finished game tree, so this must run after GameRoot::Build.
    // Without a checker nothing is wired, and the screens stay as they were built.
    auto* internet = gameRoot.GetBehaviourInChildren<quorvane::InternetChecker>(true);
    if (!internet) {
        return;
    }
    if (ui.needLoad) {
        ui.needLoad->internet = internet;
    }
    if (ui.manager && ui.manager->hintBtn) {
        ui.manager->hintBtn->SetInternet(internet);
    }
    if (ui.addTime) {
        ui.addTime->SetInternet(internet);
    }
    // Either handle may be null, for a screen that has no such button; the other one is still
    // wired.
    for (engine::Button* button : {ui.hintButton, ui.addTimeAdsButton}) {
        if (button) {
            quorvane::ui::NoInternetBtnHelper::Attach(*button, internet, internet);
        }
    }
}

// The attribution service's developer key is a deployment setting, never built in.
std::string AttributionDevKey() {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    const char* key = std::getenv("CORVELLAN_ATTRIBUTION_DEV_KEY");
    return key ? key : "";
}

// The achievements screen and its buttons on the start and finish screens.
void WireAchievements(engine::Node& gameRoot, const quorvane::ui::UiRootHandles& ui,
                      const engine::UiAtlas* atlas) {
    namespace achieves = quorvane::modules::achieves;
    // Both ends are needed: the tracker that knows the achievements and the manager that opens
    // their screen. If one is missing, the icons are left without an action too.
    auto* tracker = gameRoot.GetBehaviourInChildren<achieves::AchievesManager>(true);
    if (!tracker || !ui.manager) {
        return;
    }
    // These are bare pointers into the game tree and to the atlas, so the screen must not be
    // opened after either is gone. The events and ads pointers may be null if the tree has no such
    // component.
    ui.manager->achievesScreenDeps = {
        .achieves = tracker,
        .events = gameRoot.GetBehaviourInChildren<quorvane::analytics::IGameEventsAnalytics>(true),
        .ads = gameRoot.GetBehaviourInChildren<quorvane::ads::IAdsManager>(true),
        .atlas = atlas};
    // Translates the icon's own screen type into the popup's source type. Finish maps to Finish,
    // and any other value counts as Start.
    auto open = [](achieves::AchieveMenuIcon::ScreenType type) {
        quorvane::ui::UIManager::ShowAchievementsPopup(
            type == achieves::AchieveMenuIcon::ScreenType::Finish
                ? achieves::SourceScreenTypes::Finish
                : achieves::SourceScreenTypes::Start);
    };
    for (achieves::AchieveMenuIcon* icon : {ui.startAchievesIcon, ui.finishAchievesIcon}) {
        if (icon) {
            icon->SetupDI(tracker, open);
        }
    }
}

// The challenges screen and its entry buttons on the start and finish screens.
void WireChallenges(engine::Node& gameRoot, const quorvane::ui::UiRootHandles& ui,
                    const quorvane::ui::UiKit& kit, const engine::UiAtlas* atlas,
                    engine::IRandom* random) {
    namespace dc = quorvane::modules::dc;
    // May be null; it is passed on as it is, both to the screen's dependencies and to the
    // immediate-start button.
    auto* play = gameRoot.GetBehaviourInChildren<dc::IDailyChallengesPlay>(true);
    const dc::DailyChallengesScreenDeps deps{
        .atlas = atlas,
        .events = gameRoot.GetBehaviourInChildren<quorvane::analytics::IGameEventsAnalytics>(true),
        .play = play,
        .random = random};
    // Manager, start screen and finish screen are handled one by one, so a missing screen loses
    // its own buttons and leaves the others working.
    if (ui.manager) {
        dc::DailyChallengesScreens::Install(*ui.manager, deps);
    }
    if (ui.startPause) {
        dc::DailyChallengesOpenScreenBtn::Create(
            kit, ui.startPause->GetNode(), dc::DailyChallengesOpenScreenBtn::Types::StartScreen,
            {0.f, 1.f}, {40.f, -240.f});
        // Create returns the new button, and its `play` is filled in at once, before the loop runs
        // and a press can arrive.
        dc::DailyChallenges_ImmediateStartBtn::Create(kit, ui.startPause->GetNode(), {0.5f, 0.26f},
                                                      {0.f, 351.f})
            .play = play;
    }
    if (ui.finish) {
        dc::DailyChallengesOpenScreenBtn::Create(kit, ui.finish->GetNode(),
                                                 dc::DailyChallengesOpenScreenBtn::Types::WinScreen,
                                                 {1.f, 0.22f}, {-40.f, 0.f});
    }
}

// The yardstick for the run's resident memory: what the textures alone needed.
void WritePictureStats(const std::string& file, const engine::PictureMemory& pictures) {
    // The log gets whole KiB, rounded down, and the file gets exact bytes: a peak of 10,486,000
    // bytes is logged as 10240 KiB but written in full. The log line appears even when no file was
    // asked for.
    engine::Log::Info("[GameApp] texture pixels: peak {} KiB, at exit {} KiB",
                      pictures.Peak() / 1024, pictures.InUse() / 1024);
    if (file.empty()) {
        return;
    }
    std::ofstream out(file, std::ios::trunc);
    // Doubled braces are how fmt writes a literal brace, so the line comes out as one JSON object
    // with two numbers.
    out << fmt::format("{{\"pictures_peak_bytes\":{},\"pictures_at_exit_bytes\":{}}}\n",
                       pictures.Peak(), pictures.InUse());
    // A stream that failed to open also fails the insertion, so this one test covers both cases.
    // The failure is reported but does not change the exit code.
    if (!out) {
        std::fprintf(stderr, "corvellan: --picture-stats: cannot write %s\n", file.c_str());
    }
}

}  // namespace

// Returns 0 for a run that did what was asked. 1 stands for a headless display, saved state,
// recording or replay that could not be opened, and for a bot or tour that fell short; 2 stands
// for a window that could not be opened and for ads services that could not be created. A new
// failure should keep to these meanings, since scripts can see nothing else of the run but its
// output.
int GameApp::Run(const CommandLine& cmd, const engine::Platform& platform) {
    engine::Screen screen;
    auto display = engine::Display::Open(
        {.headless = cmd.headless, .width = cmd.width, .height = cmd.height}, screen);
    if (!display) {
        std::fprintf(stderr,
                     "corvellan: cannot open a window: %s\n"
                     "Run with --headless, or under a virtual display: xvfb-run corvellan\n",
                     display.error().message.c_str());
        return cmd.headless ? 1 : 2;
    }
    // Borrowed from the display. The display is declared ahead of everything that keeps this
    // reference, and locals are destroyed in reverse order, so it outlives them.
    engine::Renderer& renderer = (*display)->GetRenderer();

    // Every write is durable in the log already: folding it in at the end only delays the exit.
    auto store = engine::KeyValueStore::Open(platform.PersistentDataPath() / "corvellan.db",
                                             {.checkpoint = {.foldLogOnClose = false}});
    if (!store) {
        std::fprintf(stderr, "corvellan: cannot open the saved state: %s\n",
                     store.error().message.c_str());
        return 1;
    }
    engine::Resources resources(platform.ResourcesPath());
    // A given seed makes the game's random draws repeatable; without one the generator starts from
    // the system's random device. The bot and the endless mode derive their own seeds separately
    // further down.
    engine::Random random(cmd.seed ? *cmd.seed : std::random_device{}());
    engine::SystemClock systemClock;
    // Two cases need time that follows the frames: a headless run, which does not keep pace with
    // the wall clock, and a run told which date it is. A headless run without a given date starts
    // from the real one.
    bool frameClock = cmd.headless || cmd.now.has_value();
    engine::ManualClock manualClock(cmd.now ? *cmd.now : systemClock.UtcNow());
    // The cast gives both arms of the conditional a common type, so `clock` refers to one of the
    // two locals above and not to a copy. Code that holds it sees whichever clock was chosen,
    // without knowing which.
    const engine::IClock& clock =
        frameClock ? static_cast<const engine::IClock&>(manualClock) : systemClock;
    // These are bare pointers to locals of Run. DataContext is static, so it is reset at the end
    // of Run, before the objects behind the pointers are destroyed. It has to be set this early
    // because settings are read through it from here on, the text scale among the first.
    DataContext::Set({.store = &*store,
                      .resources = &resources,
                      .clock = &clock,
                      .random = &random,
                      .appVersion = engine::Platform::Version()});

    devicetools::DeviceTools::SetDeviceLocale(platform.DeviceLocale());
    devicetools::DeviceTools::SetInstalledPackagesFile(
        (platform.PersistentDataPath() / "installed_packages.txt").string());
    // Declared before the runtime: every audio source must go before the audio system.
    auto audio =
        std::make_shared<engine::AudioSystem>(engine::AudioDeviceDef{.noOutput = cmd.headless});
    quorvane::audio::SoundPlayersFactory soundPlayers(&resources, audio);

    engine::WebClient web;
    // Outlives every component of the runtime (the notification centre keeps a reference).
    sdk::NotificationCenter notifications(platform.PersistentDataPath(), clock);
    // Before the runtime: the analytics components write through it until the end.
    quorvane::analytics::AnalyticsServices analytics(
        {.dataDir = platform.PersistentDataPath(),
         .clock = &clock,
         .store = &*store,
         .attribution = {.devKey = AttributionDevKey(), .appId = "corvellan"},
         .checkCanUseBackend = [](std::function<void(bool)> answer) {
             // The check is a static function, so it can be handed over now although the
             // initializer component is added only with the game tree.
             initorder::AnalyticsBackendInitializer::CheckCanUseBackend(std::move(answer));
         }});
    engine::Runtime runtime({.targetFrameRate = 60, .headless = cmd.headless, .clock = &clock});
    // The web client and the analytics were built before the runtime so that they outlive its
    // components. They can therefore get its work tracker only here, as a second step.
    web.TrackWork(&runtime.Work());
    analytics.Social().TrackWork(&runtime.Work());
    analytics.Backend().TrackWork(&runtime.Work());
    WebPollSystem webPoll(web);
    FrameClockSystem clockSystem(manualClock);
    engine::InputSystem inputSystem(screen);
    engine::WorldPointerSystem worldPointers(inputSystem.GetInput());
    engine::RenderSystem renderSystem(renderer, screen);
    renderSystem.SetBackgroundColor(engine::Color::Hex(0x1b2233));
    engine::UiSystem ui(screen, &inputSystem.GetInput(),
                        {.fontsDir = platform.ResourcesPath() / "fonts"});
    renderSystem.AddOverlay(ui);
    // Large interface text follows the stored setting, also when it changes in the options.
    ui.SetTextScale(AccessibilitySettings::TextScale());
    GlobalGameData::OnSettingsChangedEvent().Add(&ui, [&ui, &runtime] {
        ui.SetTextScale(AccessibilitySettings::TextScale());
        // A still screen is not drawn again by itself, so the new text size has to be announced as
        // a change to become visible.
        runtime.MarkChanged();
    });
    // Removes the handler on each return from here on, the early ones included. The event is
    // static and outlives this run, while the handler refers to `ui` and `runtime`. Being declared
    // after both, this object is destroyed before them, so the event cannot call into a dead one.
    struct TextScaleSubscription {
        const void* key;
        ~TextScaleSubscription() { GlobalGameData::OnSettingsChangedEvent().Remove(key); }
    } textScaleSubscription{&ui};
    // Nobody looks at a headless run's frames: only those saved as pictures are drawn.
    renderSystem.SetDrawOnlyForScreenshots(cmd.headless);
    // Added ahead of the other systems, so that what they do in a frame already sees that frame's
    // date. With the system clock in use there is nothing to advance.
    if (frameClock) {
        runtime.AddSystem(clockSystem);
    }
    runtime.AddSystem(webPoll);
    runtime.AddSystem(inputSystem);
    engine::InputRecorder recorder(inputSystem.GetInput());
    if (!cmd.recordFile.empty()) {
        // A recording that cannot be opened ends the run here, before the game is built, so nobody
        // plays a session that leaves no file.
        if (auto opened = recorder.Open(cmd.recordFile); !opened) {
            std::fprintf(stderr, "corvellan: --record: %s\n", opened.error().message.c_str());
            return 1;
        }
        runtime.AddSystem(recorder);  // after the input system: it sees the frame's input
    }
    runtime.AddSystem(ui);  // the UI takes pointers before the world
    runtime.AddSystem(worldPointers);
    runtime.AddSystem(renderSystem);
    inputSystem.OnResize.Add(&renderSystem, [&](int, int) { (*display)->SyncScreen(); });
    // Between frames with nothing to do the loop sleeps; input wakes it.
    runtime.SetIdleWait(&engine::InputSystem::WaitForEvent);

    // Shared by the interface art, the scene loaders, the endless mode and the promotion, so a
    // picture is looked up in one place and unused ones can be dropped for all of them together.
    engine::TextureCache textures(renderer);
    engine::PictureReleaser pictureReleaser(textures);
    runtime.AddSystem(pictureReleaser);  // after the render system
    engine::Camera& bottomCamera = AddViewCamera(runtime, screen, "BottomView", 0.f);
    engine::Camera& topCamera = AddViewCamera(runtime, screen, "TopView", 1.f);
    auto& zoom = runtime.CreateNode("CamZoomController")
                     .AddBehaviour<HOGameCamZoomController>(inputSystem.GetInput());
    zoom.SetCams(&bottomCamera, &topCamera);
    runtime.CreateNode("SoundsController")
        .AddBehaviour<quorvane::audio::SoundsController>()
        .SetupDI(&soundPlayers);
    auto& musicNode = runtime.CreateNode("Music");
    // The source is set to play when enabled, so the node is switched off first and on again last.
    // Otherwise music could begin before the clip, the loop, the volume and the ad events that
    // silence it are in place.
    musicNode.SetActive(false);
    auto& music = musicNode.AddBehaviour<engine::AudioSource>(audio);
    music.SetClip(engine::AudioClip::LoadResource(resources, "sounds/music_loop",
                                                  engine::AudioClipKind::Music));
    music.SetLoop(true);
    music.SetVolume(0.5f);
    music.SetPlayOnEnable(true);
    // Music is silent while an ad is on screen.
    musicNode.AddBehaviour<quorvane::audio::MusicController>().SetupDI(
        &music, &quorvane::ads::AdsManager::OnAdStartedEvent(),
        &quorvane::ads::AdsManager::OnAdFinishedEvent());
    musicNode.SetActive(true);
    ui.SetClickSound(
        [] { quorvane::audio::SoundsController::PlaySound(quorvane::audio::SoundTypes::ClickUI); });
    auto& shake = runtime.CreateNode("ScreenShake").AddBehaviour<quorvane::audio::ScreenShake>();
    shake.AddTarget(*bottomCamera.GetNode().Parent(), bottomCamera);
    shake.AddTarget(*topCamera.GetNode().Parent(), topCamera);
    // The hook through which Vibration asks for a shake; the duration in milliseconds is passed on
    // unchanged. The screens reach it through the `vibrate` callback given to UiRoot below.
    quorvane::audio::Vibration vibration({.shake = [&shake](int ms) { shake.Shake(ms); }});

    // Missing art is logged and does not end the run. From here on the kits and screens are given
    // a null atlas instead, which is why the same conditional returns at each use.
    auto atlas = engine::UiAtlas::Load(platform.ResourcesPath() / "ui", textures);
    if (!atlas) {
        engine::Log::Error("[GameApp] no UI art: {}", atlas.error().message);
    }
    const quorvane::ui::UiKit promoKit(atlas ? &*atlas : nullptr);
    HOGamePlayController* controller = nullptr;  // set once the game tree is built
    // Wraps an action so that the controller is looked up at the moment of the press. The screens
    // need their hooks now, but the controller exists only once the game tree is built:
    // `controller` is therefore captured by reference, while the action is copied. A press that
    // comes before then does nothing.
    auto withController = [&controller](auto action) {
        return [&controller, action] {
            if (controller) {
                action(*controller);
            }
        };
    };
    quorvane::ui::GameScreenHooks hooks{
        .onPause = withController([](HOGamePlayController& c) { c.onPauseClick(true); }),
        .onHint = withController([](HOGamePlayController& c) { c.onHintClick(); }),
        .onBack = withController([](HOGamePlayController& c) { c.onBackClick(); }),
        .onLeaveGame = [&runtime] { runtime.Quit(); },
    };
    // Links leave the game only from a window; a headless run logs them.
    if (!cmd.headless) {
        StoreLinks::SetOpener(
            [](const std::string& url) { return engine::UrlLauncher::Open(url); });
    }
    // The screens are built before the game tree because the play setup takes views, frames and
    // buttons from these handles. Many callbacks below capture `uiHandles` by reference, so it
    // must stay a local of Run and not move into an inner block.
    auto uiHandles =
        quorvane::ui::UiRoot::Build(runtime, runtime.Root(),
                                    {.ui = &ui,
                                     .atlas = atlas ? &*atlas : nullptr,
                                     .cameraTop = &topCamera,
                                     .cameraBottom = &bottomCamera,
                                     .input = &inputSystem.GetInput(),
                                     .hooks = hooks,
                                     .vibrate = [&vibration](int ms) { vibration.Vibrate(ms); }});
    quorvane::ui::UiKit uiKit(atlas ? &*atlas : nullptr);
    // The no-internet strip slides over everything but the boot screen.
    auto& noInternetCanvas = runtime.Root().AddChild("CanvasNoInternet");
    noInternetCanvas.AddBehaviour<engine::Canvas>(ui, kNoInternetCanvasOrder);
    const auto noInternetPanel = quorvane::ui::NoInternetPanel::Build(uiKit, noInternetCanvas);
    quorvane::ads::AdsAnalyticsBridge adsEvents;
    auto adsServices =
        quorvane::ads::AdsServices::Create({.runtime = &runtime,
                                            .ui = &ui,
                                            .kit = &uiKit,
                                            .dataDir = platform.PersistentDataPath(),
                                            .clock = &clock,
                                            .audio = audio,
                                            .events = &adsEvents,
                                            .targeting = &adsEvents,
                                            .adsFlag = cmd.ads,
                                            .internetAvailable =
                                                [] {
                                                    // The checker is looked up at each question, because
                                                    // it is added only with the game tree, after the ads
                                                    // services exist. Until then the instance is null
                                                    // and the answer is yes, so the ads are not held
                                                    // back for lack of a checker.
                                                    auto* c = quorvane::InternetChecker::Instance();
                                                    return !c || c->InternetAvailable();
                                                },
                                            .internet = []() -> quorvane::IInternetButtons* {
                                                return quorvane::InternetChecker::Instance();
                                            },
                                            .onConsentState =
                                                [](bool need) {
                                                    // Either answer marks the consent manager as
                                                    // initialized and ends its wait. Both setters are
                                                    // static, so an answer that arrives before the
                                                    // GDPRManager component exists is still recorded in
                                                    // the store; what needs the component is the report
                                                    // back to the ads.
                                                    if (need) {
                                                        quorvane::GDPRManager::SetNeedShowGDPR();
                                                    } else {
                                                        quorvane::GDPRManager::SetAccepted();
                                                    }
                                                }});
    if (!adsServices) {
        std::fprintf(stderr, "corvellan: --ads: %s\n", adsServices.error().message.c_str());
        return 2;
    }
    // Collects what the level controller needs from objects that already exist. GameRoot::Build
    // gets a pointer to it, so it is a named local and not a temporary.
    HOGamePlayController::Setup playSetup{
        .hogCameraBottom = &bottomCamera,
        .hogCameraTop = &topCamera,
        .gameFrameBottom = uiHandles.gameFrameBottom,
        .gameFrameTop = uiHandles.gameFrameTop,
        .zoomController = &zoom,
        .view = uiHandles.view,
        .screen = &screen,
        .camZoomInfoTop = uiHandles.zoomInfoTop,
        .camZoomInfoBottom = uiHandles.zoomInfoBottom,
        .hintBtn = uiHandles.manager->hintBtn,
    };
    // The hooks passed here capture Run's locals by reference. That holds for hooks that are
    // called during play as well, since the loop itself runs inside Run.
    auto& gameRoot = quorvane::GameRoot::Build(
        runtime,
        {.addSceneLoader =
             [&](engine::Node& node) {
                 node.AddBehaviour<quorvane::services::DLCLoader>(
                     quorvane::services::DLCLoaderSettings{
                         .sources = {.runtime = &runtime,
                                     .web = &web,
                                     .renderer = &renderer,
                                     .textures = &textures,
                                     .locations = ContentLocations::FromPlatform(
                                         platform, cmd.sceneUrl, cmd.promoUrl)},
                         .needLoadScreen = &quorvane::ui::UIManager::GetNeedLoadLevelScreen,
                         .preloaderScreen = &quorvane::ui::UIManager::GetPreloaderScreen});
             },
         .playSetup = &playSetup,
         .unloadUnusedAssets =
             [&] {
                 // The order matters. malloc_trim can return only memory that is free already, so
                 // the unused textures and the pictures no longer shown must go first. Its
                 // argument of 0 asks it to keep the least possible slack at the top of the heap.
                 textures.UnloadUnusedAssets();
                 pictureReleaser.ReleaseUnshown(runtime);
                 // The previous scene's pictures were just freed: give the pages back
                 // before the next scene is decoded.
                 malloc_trim(0);
             },
         .addCollaborators =
             [&](engine::Node& root) {
                 analytics.AddTo(root);
                 auto& internet =
                     root.AddChild("InternetChecker")
                         .AddBehaviour<quorvane::InternetChecker>(quorvane::InternetCheckerSettings{
                             .web = &web, .probeUrl = ProbeUrl(cmd, platform)});
                 // The strip was built with the interface, long before the checker, and is handed
                 // over here; the checker has no panel of its own.
                 internet.checkConnectionPanel = noInternetPanel.panel;
                 internet.checkConnectionPanelText = noInternetPanel.text;
                 root.AddChild("RateGameScreen")
                     .AddBehaviour<quorvane::ui::RateGameScreenRef>(uiHandles.popups.rate);
                 root.AddChild("TutorialManager")
                     .AddBehaviour<quorvane::TutorialManager>()
                     .SetupDI(uiHandles.tutorial, uiHandles.timer);
                 (*adsServices)->AddTo(root);
                 auto& offer =
                     root.AddChild("PlayerStupidPanel")
                         .AddBehaviour<quorvane::modules::playerstupidpanel::PlayerStupidPanel>();
                 const auto& w = uiHandles.offerPanel;
                 // The widgets belong to the interface tree and the offer's logic to the game
                 // tree. These assignments are the link between the two, and Wire is called only
                 // after them and SetupDI.
                 offer.m_AddHint2Btn = w.acceptButton;
                 offer.m_ProgressImg = w.progress;
                 offer.m_MovePanel = w.movePanel;
                 offer.m_IconImg = w.icon;
                 offer.m_HidePos = w.hidePos;
                 offer.m_ShowPos = w.showPos;
                 offer.SetupDI({.random = &random,
                                .setCanInput =
                                    [&controller](bool on) {
                                        // This runs while the tree is still being built, before
                                        // `controller` is set. The variable is captured by
                                        // reference and tested on each call, so a change of input
                                        // before that moment is ignored instead of reaching a null
                                        // controller.
                                        if (controller) {
                                            controller->TutorialSetCanInput(on);
                                        }
                                    },
                                .showAfterHintPopup =
                                    [](std::function<void()> closed) {
                                        quorvane::ui::AfterHint2ForAdPopupController::Show(
                                            std::move(closed));
                                    }});
                 offer.Wire();
                 root.AddChild("GDPRManager")
                     .AddBehaviour<quorvane::GDPRManager>()
                     .SetupDI({.reportConsent = [] {
                         // GDPRManager calls this from SetAccepted, from ShowGDPR when a yes is
                         // stored or no need to ask is, and after a yes in the popup. The same
                         // consent can thus be reported more than once in a run, so the call has
                         // to bear repetition.
                         quorvane::ads::MediationAdsProvider::SetConsent(true);
                     }});
                 root.AddChild("DailyHintManager").AddBehaviour<quorvane::DailyHintManager>();
                 auto& backendStart = root.AddChild("AnalyticsBackendInitializer")
                                          .AddBehaviour<initorder::AnalyticsBackendInitializer>();
                 backendStart.SetupDI(&analytics.Backend());
                 auto& socialStart = root.AddChild("SocialSdkInitializer")
                                         .AddBehaviour<initorder::SocialSdkInitializer>();
                 socialStart.SetupDI(&analytics.Social());
                 root.AddChild("DailyChallengesGameController")
                     .AddBehaviour<quorvane::modules::dc::DailyChallengesGameController>(
                         ContentSources{.runtime = &runtime,
                                        .web = &web,
                                        .renderer = &renderer,
                                        .textures = &textures,
                                        .locations = ContentLocations::FromPlatform(
                                            platform, cmd.sceneUrl, cmd.promoUrl)});
                 auto& order = root.AddChild("ServicesInitOrderManager")
                                   .AddBehaviour<initorder::ServicesInitOrderManager>();
                 // The SDKs first: the analytics components ask them.
                 for (initorder::IInitOrderService* sdkStart :
                      std::initializer_list<initorder::IInitOrderService*>{&backendStart,
                                                                           &socialStart}) {
                     // The position in this list is the start order: backend, social, and then the
                     // analytics' own services, which are appended further down. The service
                     // pointer is captured by value because the entry is called long after the
                     // loop variable is gone.
                     order.m_ServicesByOrderList.push_back(
                         std::make_shared<initorder::InitOrderServiceFn>(
                             sdkStart->ServiceName(), [sdkStart](engine::CancellationToken t) {
                                 return sdkStart->InitService(t);
                             }));
                 }
                 // The ads start with the rest, unordered: they take their own time.
                 if (auto* adsManager = (*adsServices)->Manager()) {
                     // This is the list without an order, so a slow ad start does not hold up the
                     // analytics. When there is no ads manager, nothing is added.
                     order.m_ServicesStartImmediateList.push_back(
                         std::make_shared<initorder::InitOrderServiceFn>(
                             "AdsManager", [adsManager](engine::CancellationToken t) {
                                 return adsManager->InitService(t);
                             }));
                 }
                 for (auto& service : analytics.ServiceStarts()) {
                     // Name and start function are moved out of the list that ServiceStarts
                     // returned, so its entries must not be used after this loop.
                     order.m_ServicesByOrderList.push_back(
                         std::make_shared<initorder::InitOrderServiceFn>(std::move(service.name),
                                                                         std::move(service.start)));
                 }
             },
         // A window paces its loop: only frames that reach the screen are frames.
         .framesShown = cmd.headless ? std::function<std::uint64_t()>()
                                     : [&renderSystem] { return renderSystem.FramesPresented(); }});
    // Without an ads manager the whole block is skipped: the screens keep the ads pointers and
    // callbacks they were built with.
    if (auto* ads = (*adsServices)->Manager()) {
        if (uiHandles.startPause) {
            uiHandles.startPause->ads = ads;
        }
        if (uiHandles.finish) {
            uiHandles.finish->ads = ads;
            uiHandles.finish->removeAdsAutoShow = [](std::function<void()> done) {
                quorvane::modules::rempveadspopup::RemoveAdsPopupController::CheckAutoShow(
                    std::move(done));
            };
        }
        if (uiHandles.popups.options) {
            uiHandles.popups.options->onRemoveAds = [] {
                quorvane::modules::rempveadspopup::RemoveAdsPopupController::OnNoAdClick();
            };
        }
    }
    // Links in the consent screen go straight to the launcher and not through StoreLinks, so they
    // need a headless guard of their own.
    if (uiHandles.popups.gdpr && !cmd.headless) {
        uiHandles.popups.gdpr->openUrl = [](const std::string& url) {
            engine::UrlLauncher::Open(url);
        };
    }
    if (uiHandles.needLoad) {
        uiHandles.needLoad->events = analytics.Events();
    }
    WireInternet(gameRoot, uiHandles);
    if (auto* manager = quorvane::ui::UIManager::Instance()) {
        manager->events = analytics.Events();
        // Lets the interface open the challenges' win screen through a callback. The kit is
        // captured by reference and the ads pointer by value, which may be null. The last
        // parameter is generic, so it takes whatever callback type the hook declares.
        manager->dcWinScreen = [&uiKit, ads = (*adsServices)->Manager()](
                                   engine::Node& parent,
                                   const quorvane::ui::DCWinScreenRequest& request,
                                   std::function<void()> onShow, auto onComplete) {
            quorvane::modules::dc::DailyChallenges_WinScreen_Controller::ShowScreen(
                parent, {.kit = &uiKit, .ads = ads}, request, std::move(onShow),
                std::move(onComplete));
        };
    }

    // From this line on the hooks made by withController have something to act on, as they refer
    // to this variable. The node is found by its name, so "GamePlay" must stay the name that
    // GameRoot::Build gives it.
    controller = gameRoot.Find("GamePlay")->GetBehaviour<HOGamePlayController>();
    if (uiHandles.finish) {
        // Captured by value, unlike in the hooks above. That works because the controller has just
        // been set; moved above the lookup, this would keep a null and report 0 wrong taps for the
        // whole run.
        uiHandles.finish->wrongTaps = [controller] {
            return controller ? controller->MissClickCount() : 0;
        };
    }
    auto& endlessMode = runtime.CreateNode("EndlessMode").AddBehaviour<quorvane::EndlessMode>();
    {
        // Scenes are made from the shipped recipes in a folder of our own, emptied first.
        const fs::path work = platform.PersistentDataPath() / "endless";
        std::error_code ec;
        // The error_code form does not throw, so a folder that cannot be emptied does not stop the
        // game from starting. The mode writes its scenes there only when it is played.
        fs::remove_all(work, ec);
        // Read on the worker when the first endless scene is made: most runs never make one,
        // and parsing every recipe cost a sixth of the start-up.
        struct Recipes {
            std::once_flag once;
            engine::Result<quorvane::endless::EndlessRecipes> loaded = engine::Fail("not read");
        };
        // Shared ownership is needed because the maker is stored as a copyable callback, while a
        // once_flag can be neither copied nor moved. All copies of the maker then share one flag
        // and one set of recipes.
        auto recipes = std::make_shared<Recipes>();
        // The first seed is the explicit endless seed if there is one. Otherwise it is derived
        // from the general seed, so that 2 gives 2 * 7919 + 1 = 15839 and the run can be repeated.
        // With neither, it is a random number from 1 to 1,000,000.
        endlessMode.Configure(
            {.play = controller,
             .textures = &textures,
             .maker = [recipes, dir = platform.ResourcesPath() / "endless" / "recipes", work](
                          std::uint64_t seed) -> engine::Result<quorvane::endless::EndlessScene> {
                 // The first call loads and later ones use the result; a call that comes in
                 // meanwhile from another thread waits for it. A failed load is not tried again:
                 // the error stays in `loaded`, and each further request in this run fails with
                 // it.
                 std::call_once(recipes->once, [&] {
                     recipes->loaded = quorvane::endless::EndlessRecipes::Load(dir);
                 });
                 if (!recipes->loaded) {
                     return engine::Fail("no recipes for endless scenes: " +
                                         recipes->loaded.error().message);
                 }
                 return quorvane::endless::EndlessSceneMaker::Make(*recipes->loaded, seed, work);
             },
             .setFinishText =
                 [&uiHandles](const std::string& text) {
                     if (uiHandles.finish) {
                         uiHandles.finish->descrOverride = text;
                     }
                 },
             .firstSeed = cmd.endlessSeed.value_or(
                 cmd.seed ? *cmd.seed * 7919 + 1 : std::random_device{}() % 1'000'000 + 1)});
        if (auto* main = gameRoot.GetBehaviourInChildren<quorvane::MainController>(true)) {
            main->runEndless = [&endlessMode] { return endlessMode.Run(); };
            // The same count starts the game in this mode and, further down, tells the bot how
            // many scenes to win.
            main->startInEndless = cmd.endless > 0;
        }
    }
    // The lesson runner lives with the screens; it drives the level through the controller.
    if (uiHandles.tutorial) {
        // The controller is passed by its present value, so this has to stay after the lookup of
        // the "GamePlay" node.
        uiHandles.tutorial->SetupDI(controller);
        uiHandles.tutorial->unloadUnusedAssets = [&] { textures.UnloadUnusedAssets(); };
    }
    // Both functions search the game tree for components and attach things to the screens, so they
    // come after both have been built.
    WireAchievements(gameRoot, uiHandles, atlas ? &*atlas : nullptr);
    WireChallenges(gameRoot, uiHandles, uiKit, atlas ? &*atlas : nullptr, &random);

    // The promotion's screens and banner share the interface's look.
    {
        auto* promoAds = (*adsServices)->Manager();
        quorvane::modules::crosspromo::CrossPromoPopupController::SetupDI(
            {.kit = &promoKit,
             .textures = &textures,
             .noFill =
                 [promoAds](int placement) {
                     // The popup passes placements as plain integers, and the cast relies on their
                     // values being those of PlacementId. Without an ads manager the answer is
                     // false, so no lack of fill is reported.
                     return promoAds && promoAds->CheckIsNoFill(
                                            static_cast<quorvane::ads::PlacementId>(placement));
                 },
             .countsAsInterstitial =
                 [promoAds] {
                     if (promoAds) {
                         promoAds->UpdateInterstitalLastShowDT();
                     }
                 }});
    }
    if (uiHandles.finish) {
        uiHandles.finish->crossPromoNextLevel = [](std::function<void()> done) {
            // The popup's result is ignored: the next level follows in the same way however the
            // popup ended.
            quorvane::modules::crosspromo::CrossPromoPopupController::ShowPopupGameNextLevel(
                quorvane::modules::crosspromo::CrossPromoPopupController::kGameNextLevelBefore,
                [done = std::move(done)](bool) {
                    // Calling an empty std::function throws, so a caller without a continuation
                    // has to be allowed for.
                    if (done) {
                        done();
                    }
                });
        };
    }
    {
        using quorvane::modules::crosspromo::CrossPromoBannerBuilder;
        // Turns a banner into a start callback that the screen can call when it is ready. The
        // callback holds an engine::Ref and not the bare pointer, and tests it at the time of the
        // call, because the screen may call long after the banner was built.
        auto startOf = [](quorvane::modules::crosspromo::CrossPromoPauseScreenBanner* banner) {
            return [ref = engine::Ref<quorvane::modules::crosspromo::CrossPromoPauseScreenBanner>(
                        banner)] {
                if (ref) {
                    ref->StartInit();
                }
            };
        };
        if (uiHandles.startPause) {
            engine::Node& start = uiHandles.startPause->GetNode();
            // Build may return null, and then the screen keeps the start callback it had. The
            // promotion's button below is built in either case.
            if (auto* banner = CrossPromoBannerBuilder::Build(promoKit, start, &textures)) {
                uiHandles.startPause->bannerStartInit = startOf(banner);
            }
            // Under the options button.
            CrossPromoBannerBuilder::BuildPauseScreenBtn(promoKit, start, {1.f, 1.f}, 140.f,
                                                         {-40.f, -230.f});
        }
        if (uiHandles.finish) {
            if (auto* banner = CrossPromoBannerBuilder::Build(promoKit, uiHandles.finish->GetNode(),
                                                              &textures)) {
                uiHandles.finish->bannerStartInit = startOf(banner);
            }
        }
        // The options screen: the list's button while paused, the banner in the settings;
        // both in the window's top left corner, clear of the title.
        if (auto* options = uiHandles.popups.options; options && options->windowRt) {
            engine::Node& window = options->windowRt->GetNode();
            auto& pausePlace = promoKit.Stretch(window, "CrossPromoPause");
            auto& settingsPlace = promoKit.Stretch(window, "CrossPromoSettings");
            options->pauseOnlyPanel = &pausePlace.GetNode();
            options->settingsOnlyPanel = &settingsPlace.GetNode();
            // Button and banner get the same anchor, size and offset: {0, 1}, 100 and {22, -22}.
            // They would cover each other on one panel, so each has a panel of its own, which the
            // options screen can show or hide.
            CrossPromoBannerBuilder::BuildPauseScreenBtn(promoKit, pausePlace.GetNode(), {0.f, 1.f},
                                                         100.f, {22.f, -22.f});
            CrossPromoBannerBuilder::BuildSettingsBanner(promoKit, settingsPlace.GetNode(),
                                                         {0.f, 1.f}, 100.f, {22.f, -22.f});
        }
    }
    runtime.CreateNode("CrossPromoManager")
        .AddBehaviour<quorvane::modules::crosspromo::CrossPromoManager>(ContentSources{
            .runtime = &runtime,
            .web = &web,
            .renderer = &renderer,
            .textures = &textures,
            .locations = ContentLocations::FromPlatform(platform, cmd.sceneUrl, cmd.promoUrl)});

    auto& pushNode = runtime.CreateNode("PushNotifyManager");
    pushNode.SetActive(false);  // wired before it starts
    auto& pushCenter =
        pushNode.AddChild("PushNotifyCenter_Android")
            .AddBehaviour<quorvane::push::PushNotifyCenterAndroid>(notifications, clock);
    // Looked up by interface and possibly null; in that case adShowing answers false.
    auto* adsForPush = gameRoot.GetBehaviourInChildren<quorvane::ads::IAdsManager>(true);
    pushNode.AddBehaviour<quorvane::push::PushNotifyManager>().SetupDI(
        {.center = &pushCenter,
         .adShowing = [adsForPush] { return adsForPush && adsForPush->NowShow(); }});
    pushNode.SetActive(true);

    // Negative means that no end is known, either because nothing is replayed or because the
    // recording has no end time. The run limits further down depend on this sign.
    double replayEnd = -1.0;
    if (!cmd.replayFile.empty()) {
        auto replay = engine::InputRecorder::Load(cmd.replayFile);
        if (!replay) {
            std::fprintf(stderr, "corvellan: --replay: %s\n", replay.error().message.c_str());
            return 1;
        }
        replayEnd = replay->endTime;
        // The recorded input replaces the live one completely, since a stray movement of the real
        // pointer would make the run differ from the recording.
        inputSystem.SetScript(replay->script, engine::ScriptMode::Exclusive);
        runtime.CreateNode("ReplayReporter")
            .AddBehaviour<quorvane::ReplayReporter>(replay->endTime, controller);
    }

    quorvane::AutoplayBot* bot = nullptr;
    if (cmd.autoplay > 0 || cmd.endless > 0) {
        // One script with two holders: the bot writes its taps into it and the input system plays
        // them, so they take the same way through the interface as a player's. In a window the
        // script is mixed with live input, and a person can still step in.
        auto script = std::make_shared<engine::ScriptedInput>();
        inputSystem.SetScript(
            script, cmd.headless ? engine::ScriptMode::Exclusive : engine::ScriptMode::Mixed);
        // An entry is either a fixed button with a test of whether it may be pressed now, or a
        // `find` that returns the button or null, used where the view comes and goes during the
        // run. The order counts: what covers another screen has to stand before that screen's own
        // buttons.
        std::vector<quorvane::BotButton> buttons{
            // Consent and the daily gift: yes and get (first: they cover the start screen).
            {uiHandles.popups.gdpr->yesBtn,
             [&uiHandles] {
                 return uiHandles.popups.gdpr->CurrentPhase() ==
                        quorvane::ui::BaseScreen::Phase::Shown;
             }},
            {uiHandles.popups.dailyHint->GetBtn,
             [&uiHandles] {
                 return uiHandles.popups.dailyHint->CurrentPhase() ==
                        quorvane::ui::BaseScreen::Phase::Shown;
             }},
            // A challenge run starts its stages itself: Play would start the levels instead.
            {cmd.challenge ? nullptr : uiHandles.playButton,
             [&uiHandles] { return uiHandles.startPause && uiHandles.startPause->IsShowing(); }},
            {uiHandles.nextButton,
             [&uiHandles] { return uiHandles.finish && uiHandles.finish->IsShown(); }},
            {uiHandles.needLoadOkButton,
             [&uiHandles] { return uiHandles.needLoad && uiHandles.needLoad->WaitsForOk(); }},
            // A player in a hurry: "later" on the rate popup.
            {uiHandles.popups.rate->CancelBtn,
             [&uiHandles] {
                 return uiHandles.popups.rate->CurrentPhase() ==
                        quorvane::ui::BaseScreen::Phase::Shown;
             }},
            {uiHandles.sceneUnavailableRetryButton,
             [&uiHandles] {
                 return uiHandles.sceneUnavailable && uiHandles.sceneUnavailable->WaitsForRetry();
             }},
            // The hint lesson waits for the hint button, as a new player would press it.
            {uiHandles.hintButton,
             [&uiHandles] {
                 return uiHandles.tutorial && uiHandles.tutorial->WaitsForHintPress();
             }},
        };
        // An ad on screen: its close button once it may close, the fake ad's Complete.
        if (auto* overlay = (*adsServices)->Overlay()) {
            // The overlay and its button exist all the time, so being active is the sign that an
            // ad may be closed.
            buttons.push_back({overlay->CloseButton(), [overlay] {
                                   return overlay->CloseButton()->GetNode().ActiveInHierarchy();
                               }});
        }
        // The remove-ads popup that opened itself: a bot closes it.
        buttons.push_back({.find = []() -> engine::Button* {
            using quorvane::modules::rempveadspopup::RemoveAdsPopupController;
            auto* popup = RemoveAdsPopupController::Current();
            // The popup is left alone while NowWatch holds, even if its view is up. Null is passed
            // along the chain, so a missing popup or view ends as no button to press.
            auto* view = popup && !popup->NowWatch() ? popup->View() : nullptr;
            return view && view->CurrentPhase() == quorvane::ui::BaseScreen::Phase::Shown
                       ? view->CloseBtn()
                       : nullptr;
        }});
        // The challenges help: a bot reads on and closes it.
        buttons.push_back({.find = []() -> engine::Button* {
            using quorvane::modules::dc::DailyChallenges_HelpScreenController;
            auto* help = DailyChallenges_HelpScreenController::Current();
            auto* view = help ? help->View() : nullptr;
            return view && view->CurrentPhase() == quorvane::ui::BaseScreen::Phase::Shown
                       ? view->m_NextBtn
                       : nullptr;
        }});
        // The list of other games offered between levels: a bot closes it.
        buttons.push_back({.find = []() -> engine::Button* {
            auto* list = quorvane::modules::crosspromo::CrossPromoScreen::Current();
            return list && list->CurrentPhase() == quorvane::ui::BaseScreen::Phase::Shown
                       ? list->CloseBtn
                       : nullptr;
        }});
        buttons.push_back({.find = [&adsServices]() -> engine::Button* {
            auto* manager = (*adsServices)->Manager();
            // The Complete button belongs to the fake provider. With any other provider the
            // dynamic_cast gives null, and this entry never finds a button.
            auto* fake = manager
                             ? dynamic_cast<quorvane::ads::FakeAdsProvider*>(manager->Provider())
                             : nullptr;
            auto* view = fake ? fake->LastView() : nullptr;
            return view && view->GetNode().ActiveInHierarchy() ? view->completeBtn : nullptr;
        }});

        // Without these two entries the bot has no way past the time-out screens. They are added
        // only when it is meant to lose a level, so a run that should win does not quietly go on
        // after a loss.
        if (cmd.autoplayGiveUp > 0) {
            // Letting a level run out: no more time, then on from the missed differences.
            buttons.push_back({uiHandles.addTimeRestartButton, [&uiHandles] {
                                   return uiHandles.addTime &&
                                          uiHandles.addTime->CurrentPhase() ==
                                              quorvane::ui::BaseScreen::Phase::Shown;
                               }});
            buttons.push_back({.find = [&uiHandles]() -> engine::Button* {
                auto* review =
                    uiHandles.manager ? uiHandles.manager->missedReviewScreenUI : nullptr;
                return review && review->CurrentPhase() == quorvane::ui::BaseScreen::Phase::Shown
                           ? review->goOnBtn
                           : nullptr;
            }});
        }
        // The challenge win screen: its main button, once it may be pressed.
        buttons.push_back({.find = [&runtime]() -> engine::Button* {
            using quorvane::modules::dc::DailyChallenges_WinScreen_Controller;
            // Searched anew from the root at each call, since the win screen is opened during play
            // and no handle to it exists at this point.
            auto* win = DailyChallenges_WinScreen_Controller::Find(runtime.Root());
            auto* view = win ? win->View() : nullptr;
            return view && view->IsShown() ? view->m_MainBtn : nullptr;
        }});

        // The endless count takes precedence over the autoplay count, as it does in the check
        // after the run; the two choices must agree. Without a given seed the bot uses 7, so its
        // own choices repeat even when the game's random numbers do not.
        bot = &runtime.CreateNode("AutoplayBot")
                   .AddBehaviour<quorvane::AutoplayBot>(
                       cmd.endless > 0 ? cmd.endless : cmd.autoplay, script, cmd.seed.value_or(7),
                       screen, std::move(buttons));
        bot->play = controller;
        bot->giveUpLevel = cmd.autoplayGiveUp;
        if (cmd.challenge) {
            bot->challenge = {.flow = gameRoot.GetBehaviourInChildren<
                                  quorvane::modules::dc::DailyChallengesGameController>(true),
                              .year = cmd.challenge->year,
                              .month = cmd.challenge->month,
                              .day = cmd.challenge->day,
                              // As a player taps the start screen's challenge button: once
                              // the screen is all there.
                              .canStart = [&uiHandles] {
                                  // A missing handle reads as not ready, the same as a screen
                                  // still hidden, a Play button not yet pressable or a fader still
                                  // up. The bot then simply waits.
                                  return uiHandles.startPause &&
                                         uiHandles.startPause->IsShowing() &&
                                         uiHandles.playButton &&
                                         uiHandles.playButton->IsInteractable() &&
                                         uiHandles.fader && !uiHandles.fader->IsShown();
                              }};
            if (auto* main = gameRoot.GetBehaviourInChildren<quorvane::MainController>(true)) {
                // The challenge is started from the start screen, which canStart waits for. Were
                // the game to open straight in a level, that condition would not come true.
                main->alwaysStartOnStartScreen = true;
            }
        }
        if (cmd.endless > 0) {
            bot->endless = engine::Ref<quorvane::EndlessMode>(&endlessMode);
        }
    }
    // When the option names no screen to hold, Parse returns nothing and the component is not
    // added.
    if (auto held = quorvane::ScreenHold::Parse(cmd.screen)) {
        auto* overlay = (*adsServices)->Overlay();
        runtime.CreateNode("ScreenHold")
            .AddBehaviour<quorvane::ScreenHold>(quorvane::ScreenHold::Def{
                .target = *held,
                .start = uiHandles.startPause,
                .play = uiHandles.playButton,
                .framesDrawn = [&renderSystem] { return renderSystem.FramesPresented(); },
                .clearTheWay =
                    [overlay] {
                        // Tells whether a fullscreen ad is still in the way. The answer is true
                        // while the ad is up, also when its close button is not active yet and
                        // right after the click. A later call, finding the ad gone, gets false, so
                        // the caller has to ask again.
                        if (!overlay || !overlay->FullscreenShown()) {
                            return false;
                        }
                        if (overlay->CloseButton()->GetNode().ActiveInHierarchy()) {
                            overlay->CloseButton()->Click();
                        }
                        return true;
                    }});
    }
    quorvane::TourBot* tour = nullptr;
    if (cmd.tour) {
        // A failure to create the folder is not reported here. It shows after the run, when the
        // pictures are found missing and the exit code becomes 1.
        std::error_code ec;
        fs::create_directories(cmd.screenshotDir, ec);
        tour = &runtime.CreateNode("TourBot").AddBehaviour<quorvane::TourBot>(
            quorvane::TourStops(
                {.endLessons =
                     [&uiHandles] {
                         if (uiHandles.tutorial) {
                             uiHandles.tutorial->EndTutor();
                         }
                         // As a lesson's end gives it back.
                         if (auto* hint = uiHandles.manager->hintBtn) {
                             hint->ShowAnim(nullptr);
                         }
                     },
                 .startHintLesson =
                     [&uiHandles, &controller] {
                         auto* scene = controller ? controller->HogManager() : nullptr;
                         auto* item = scene ? scene->FindRandomItem().BottomItem : nullptr;
                         // Needs a level in play with something left to find; otherwise the stop
                         // does nothing. A lesson already under way is ended before the hint
                         // lesson starts, so the two do not overlap.
                         if (uiHandles.tutorial && item) {
                             uiHandles.tutorial->EndTutor();
                             if (auto* hint = uiHandles.manager->hintBtn) {
                                 hint->ShowAnim(nullptr);  // the button the lesson points at
                             }
                             uiHandles.tutorial->StartTutorHint(item->itemName);
                         }
                     },
                 .showHint =
                     [&controller, &runtime, &zoom] {
                         if (!controller) {
                             return;
                         }
                         // One hint is added first, so the click has one to spend and the stop
                         // does not depend on what the saved state holds.
                         GlobalGameData::IncreaseBoosterHint(1);
                         controller->onHintClick();
                         // After the hint's own move to the whole picture.
                         runtime.StartBackground([](HOGameCamZoomController* z) -> engine::Task {
                             // The controller comes in as a parameter because a coroutine copies
                             // its parameters into its own frame. A capture would live in the
                             // lambda object, which is destroyed at the end of the statement, long
                             // before this wait is over.
                             co_await engine::WaitRealSeconds(0.6f);
                             z->ZoomTo(1.6f);
                         }(&zoom));
                     },
                 .zoomViews = [&zoom](float factor) { zoom.ZoomTo(factor); }}),
            [&renderSystem, dir = fs::path(cmd.screenshotDir)](const std::string& name) {
                // The check after the run rebuilds this path from the same folder, name and
                // ending. If one is changed, the other must follow, or finished pictures count as
                // missing.
                renderSystem.RequestScreenshot(dir / (name + ".png"));
            });
    } else if (!cmd.screenshotDir.empty()) {
        std::error_code ec;
        fs::create_directories(cmd.screenshotDir, ec);
        // Each screen as it first appears, named after it ("start.png", "level.png", ...).
        quorvane::ui::UIManager::OnScreenFirstShownEvent().Add(
            &renderSystem,
            [&renderSystem, dir = fs::path(cmd.screenshotDir)](const std::string& name) {
                renderSystem.RequestScreenshot(dir / (name + ".png"));
            });
    }

    engine::RunLimits limits{.maxFrames = cmd.frames, .maxSeconds = cmd.seconds};
    // A negative limit means none was given. In a window that is fine, as the player ends the run,
    // but a headless run has nobody to close it and gets a limit in seconds.
    if (cmd.headless && limits.maxFrames < 0 && limits.maxSeconds < 0.0) {
        // A bot stops itself; a plain headless run shows a few seconds of play.
        const int botLevels = cmd.endless > 0 ? cmd.endless : cmd.autoplay;
        // The tour comes first with 600 s, then a bot with twenty minutes a level, so 3 levels
        // give 60 * 20 * 3 = 3600 s, and else 5 s. For a bot this is a backstop, not the expected
        // length.
        limits.maxSeconds = cmd.tour ? 600.0 : botLevels > 0 ? 60.0 * 20.0 * botLevels : 5.0;
        if (!cmd.replayFile.empty()) {
            // The recording ends the run itself; without its end line, stop a minute on.
            limits.maxSeconds = replayEnd >= 0.0 ? replayEnd + 60.0 : 3600.0;
        }
    }
    // The whole game happens inside this call. It returns when a limit is reached or something has
    // called Quit; what follows reports on the run and takes it down.
    std::int64_t ran = runtime.Run(limits);
    audio->LeaveOpenUntilExit();  // nothing plays after the last frame
    // Written before the recording is finished and the statistics are made, so that a benchmark
    // counts that work as part of the exit.
    if (!cmd.lastFrameStampFile.empty()) {
        WriteLastFrameStamp(cmd.lastFrameStampFile);
    }
    if (!cmd.recordFile.empty()) {
        // Gives the recording the length of the run in unscaled time, the same measure the loop's
        // frames go by.
        recorder.Finish(runtime.GetTime().UnscaledTotalTime());
    }
    // Three different figures: passes of the loop, frames drawn and frames that reached the
    // screen. On a still screen or in a headless run the first is much larger than the others.
    engine::Log::Info("ran {} frames, drew {}, presented {}", ran, renderSystem.FramesDrawn(),
                      renderSystem.FramesPresented());
    // Taken while the runtime and its scene still exist, so the figure at exit is what the game
    // was using at its last frame and not what is left after the teardown.
    WritePictureStats(cmd.pictureStatsFile, renderer.Pictures());
    int exitCode = 0;
    const int asked = cmd.endless > 0 ? cmd.endless : cmd.autoplay;
    // A bot stopped by the time or frame limit is caught here as well: 2 levels won of 3 asked
    // prints that and gives exit code 1.
    if (bot && bot->LevelsWon() < asked) {
        std::fprintf(stderr, "corvellan: autoplay won %d of %d levels\n", bot->LevelsWon(), asked);
        exitCode = 1;
    }
    if (tour) {
        std::vector<std::string> missing;
        for (const auto& shot : tour->Shots()) {
            if (!fs::exists(fs::path(cmd.screenshotDir) / (shot + ".png"))) {
                missing.push_back(shot);
            }
        }
        // Both conditions are needed. A tour cut short may have saved all it requested so far, and
        // one that went through all its stops may still have failed to write a file.
        if (!tour->Finished() || !missing.empty()) {
            std::fprintf(stderr, "corvellan: the tour did not finish (%zu pictures missing)\n",
                         missing.size());
            exitCode = 1;
        }
    }
    // Tasks still waiting can hold pointers to nodes and to Run's locals, as the delayed zoom of
    // the tour does. They are stopped while all of these still exist, before the context is reset
    // and the locals are destroyed.
    runtime.Tasks().StopAll();
    StoreLinks::ResetForTests();
    DataContext::Reset();
    return exitCode;
}
