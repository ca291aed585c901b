/*
 * Plays generated scenes one after another and keeps the next one in the making. Configure must
 * come before Run, as it creates the scene maker. Run asks NextScene for a scene whenever
 * currentTemplate_ is empty, plays it, reports the result and then acts on it; NextScene collects
 * the worker's bundle, opens it on this side and at once requests the following seed. Steps of the
 * play controller and the UI are awaited one by one through completions, so no step overlaps the
 * one before.
 */
#include "src/app/EndlessMode.h"

#include <fmt/format.h>

#include "engine/bundle/Bundle.h"
#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/game/HOGamePlayController.h"
#include "src/localization/LocalizationManager.h"
#include "src/sources/SceneTemplate.h"
#include "src/ui/UIManager.h"

namespace quorvane {

using ui::UIManager;

void EndlessMode::Configure(Setup setup) {
    setup_ = std::move(setup);
    nextSeed_ = setup_.firstSeed;
    scenes_ = std::make_unique<endless::EndlessScenes>(GetRuntime().Work(), setup_.maker);
}

void EndlessMode::OnDestroy() {
    scenes_.reset();  // waits for a scene still being made
}

engine::Task EndlessMode::NextScene(bool& ok) {
    ok = false;
    // Only a bundle that fails to open uses up a try and moves on to another seed; an error from
    // the worker itself ends the search at once.
    for (int attempt = 0; attempt < endless::EndlessScenes::kMaxTries; ++attempt) {
        // Usually the request made during the last level is still held here, and it is collected
        // rather than asked for again.
        if (!scenes_->Busy()) {
            scenes_->Request(nextSeed_);
        }
        std::optional<engine::Result<endless::EndlessScene>> taken;
        co_await engine::WaitUntil([&] { return (taken = scenes_->TryTake()).has_value(); });
        if (!*taken) {
            engine::Log::Error("[EndlessMode] {}", taken->error().message);
            co_return;
        }
        endless::EndlessScene made = std::move(**taken);
        for (std::uint64_t s : made.refused) {
            engine::Log::Info("[EndlessMode] seed {}: the validator refused its scene", s);
        }
        // Counts on from the seed that was made, not the one requested: if 5 and 6 were refused
        // and 7 was made, the next request starts at 8.
        nextSeed_ = made.seed + 1;
        std::shared_ptr<const SceneTemplate> opened;
        if (auto bundle = engine::Bundle::Open(made.bundle); bundle) {
            auto scene = SceneTemplate::FromBundle(*bundle, setup_.textures);
            if (scene) {
                opened = *scene;
            } else {
                engine::Log::Error("[EndlessMode] {}: {}", made.name, scene.error().message);
            }
        } else {
            engine::Log::Error("[EndlessMode] {}: {}", made.name, bundle.error().message);
        }
        std::error_code ec;
        // The files are deleted whether or not the scene opened, and the bundle object is already
        // out of scope. A failed removal is ignored.
        std::filesystem::remove(made.bundle, ec);
        std::filesystem::remove(made.bundle.string() + ".manifest", ec);
        if (!opened) {
            continue;  // the next seed
        }
        current_ = std::move(made);
        currentTemplate_ = std::move(opened);
        // The next scene is made while this one is played.
        scenes_->Request(nextSeed_);
        ok = true;
        co_return;
    }
}

engine::Task EndlessMode::Run() {
    HOGamePlayController* play = setup_.play;
    if (!play || !scenes_) {
        co_return;
    }
    // Leaving with Back keeps the template, so it is dropped here and each run starts with a new
    // scene.
    currentTemplate_.reset();
    while (true) {
        // Only a win empties the template. After a restart it is still set, so both the scene and
        // the level number stay the same.
        if (!currentTemplate_) {
            bool ok = false;
            co_await NextScene(ok);
            if (!ok) {
                engine::Completion<> shown;
                UIManager::ShowFader(shown.Callback());
                co_await shown.Wait();
                co_return;  // back to the start screen
            }
            ++number_;
        }
        engine::Completion<> inited;
        play->InitForGameEndless(currentTemplate_, number_, kItemsInPlay, inited.Callback());
        co_await inited.Wait();

        UIManager::GetPreloaderScreen().Hide(nullptr);
        engine::Completion<> faderHidden;
        UIManager::HideFader(faderHidden.Callback());
        co_await faderHidden.Wait();

        engine::Completion<FinishResults> done;
        play->StartGame(done.Callback());
        co_await done.Wait();
        const FinishResults result = done.Value();
        // Raised before won_ goes up, so a listener that reads LevelsWon() does not yet see this
        // win.
        OnLevelFinishedEvent.Raise(LevelResult{.number = number_,
                                               .seed = current_.seed,
                                               .scene = current_.name,
                                               .theme = current_.theme,
                                               .result = result,
                                               .validated = current_.validated,
                                               .refused = current_.refused,
                                               .wrongTaps = play->MissClickCount()});

        engine::Completion<> covered;
        UIManager::ShowFader(covered.Callback());
        co_await covered.Wait();
        if (result == FinishResults::Success) {
            ++won_;
            engine::Completion<> unloaded;
            play->UnloadUnUsed(unloaded.Callback());
            co_await unloaded.Wait();
            currentTemplate_.reset();
            // The text is set before the screen is shown. current_ still describes the level just
            // won, because NextScene replaces it only in the next round.
            if (setup_.setFinishText) {
                setup_.setFinishText(localization::LocalizationManager::GetLocaFormat(
                    "key_endless_finish_descr",
                    {std::to_string(number_), std::to_string(current_.seed)}));
            }
            engine::Completion<> next;
            UIManager::ShowFinishScreen(next.Callback());
            co_await next.Wait();
            engine::Completion<> hidden;
            UIManager::HideFinishScreen(hidden.Callback());
            co_await hidden.Wait();
            continue;
        }
        UIManager::HideStageUI();
        if (result == FinishResults::Back) {
            co_return;
        }
        // A restart plays the same scene again.
    }
}

}  // namespace quorvane
