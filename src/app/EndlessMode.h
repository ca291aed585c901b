#pragma once
// The endless mode: level after level of scenes made from random recipes, each
// made on a worker thread while the one before it is played and passing the
// validator the shipped scenes pass. It borrows the level play controller and
// the finish screen (which names the scene's seed: the same seed, the same
// scene); it never touches the main level sequence or its saved progress.
//
// Run() plays until the player leaves a level with Back; a win goes on to the
// next scene, a restart plays the same scene again. Main thread; the worker
// only makes and packs its scene (see EndlessScenes).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "src/endless/EndlessScenes.h"
#include "src/game/FinishResults.h"

class HOGamePlayController;
struct SceneTemplate;

namespace engine {
class TextureCache;
}

namespace quorvane {

class EndlessMode : public engine::Behaviour {
public:
    static constexpr int kItemsInPlay = 10;

    struct Setup {
        HOGamePlayController* play = nullptr;
        engine::TextureCache* textures = nullptr;  // null: scenes without pictures (tests)
        // Makes the scene of a seed on the worker thread.
        endless::EndlessScenes::Maker maker;
        // The finish screen's description for the next showing.
        std::function<void(const std::string&)> setFinishText;
        std::uint64_t firstSeed = 1;
    };
    struct LevelResult {
        int number = 0;  // 1 for the first endless level of this run
        std::uint64_t seed = 0;
        std::string scene;
        std::string theme;
        FinishResults result = FinishResults::Back;
        bool validated = false;
        std::vector<std::uint64_t> refused;
        int wrongTaps = 0;
    };

    void Configure(Setup setup);
    // Every level that ends, before the mode acts on its result.
    engine::Event<const LevelResult&> OnLevelFinishedEvent;

    engine::Task Run();
    // The seed of the scene in play (or last played); 0 before the first.
    std::uint64_t CurrentSeed() const { return current_.seed; }
    int LevelsWon() const { return won_; }

protected:
    void OnDestroy() override;

private:
    // Waits for the worker's scene and opens it; false when no scene can be made.
    engine::Task NextScene(bool& ok);

    Setup setup_;
    std::unique_ptr<endless::EndlessScenes> scenes_;
    std::uint64_t nextSeed_ = 1;
    endless::EndlessScene current_;
    std::shared_ptr<const SceneTemplate> currentTemplate_;
    int number_ = 0;
    int won_ = 0;
};

}  // namespace quorvane
