// Endless scenes: the same seed makes the same scene, a scene the validator refuses is never
// handed over (the next seed is), and the worker's result reaches the main thread only
// through the job's handoff, once.

#include "src/endless/EndlessScenes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "engine/core/WorkTracker.h"
#include "src/endless/EndlessRecipes.h"
#include "src/endless/EndlessSceneMaker.h"
#include "tests/support/TempDir.h"

namespace {

using quorvane::endless::EndlessRecipes;
using quorvane::endless::EndlessScene;
using quorvane::endless::EndlessSceneMaker;
using quorvane::endless::EndlessScenes;

// Reads a whole file unchanged. A file that cannot be opened gives an empty vector, so callers
// have to check the size before comparing two results.
std::vector<char> Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(EndlessRecipesTest, ASeedAlwaysPicksTheSameRecipeAndSeedsDiffer) {
    auto recipes = EndlessRecipes::Load(ENDLESS_RECIPES);
    ASSERT_TRUE(recipes) << recipes.error().message;
    std::set<std::string> themes;
    std::set<std::uint64_t> layoutSeeds;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const auto a = recipes->ForSeed(seed);
        const auto b = recipes->ForSeed(seed);
        EXPECT_EQ(a.name, "endless_" + std::to_string(seed));
        EXPECT_EQ(a.theme, b.theme);
        EXPECT_EQ(a.seed, b.seed);
        // The empty fallback makes a recipe without a layout option fail here.
        EXPECT_EQ(a.Option("layout", ""), "free");
        themes.insert(a.theme);
        layoutSeeds.insert(a.seed);
    }
    // Themes may repeat among the 12 seeds, so a spread of at least four is enough; the layout
    // seeds must all differ.
    EXPECT_GT(themes.size(), 3u);
    EXPECT_EQ(layoutSeeds.size(), 12u);
}

TEST(EndlessRecipesTest, AnEmptyFolderIsAFailure) {
    test_support::TempDir dir;
    // A folder without recipes must fail on loading, not give a set from which nothing can be
    // picked.
    EXPECT_FALSE(EndlessRecipes::Load(dir.Path()));
}

// The real generator, validator and packer: one seed twice gives the same bundle bytes.
TEST(EndlessSceneMakerTest, TheSameSeedMakesTheSameSceneAndItPassedTheValidator) {
    auto recipes = EndlessRecipes::Load(ENDLESS_RECIPES);
    ASSERT_TRUE(recipes);
    // Separate output folders, so the second run cannot pick up files made by the first.
    test_support::TempDir one, two;
    auto a = EndlessSceneMaker::Make(*recipes, 42, one.Path());
    auto b = EndlessSceneMaker::Make(*recipes, 42, two.Path());
    ASSERT_TRUE(a) << a.error().message;
    ASSERT_TRUE(b) << b.error().message;
    EXPECT_TRUE(a->validated);
    EXPECT_EQ(a->name, "endless_42");
    EXPECT_EQ(a->seed, 42u);
    const auto bytes = Bytes(a->bundle);
    // Guards the comparison below: two unreadable bundles would both be empty and therefore equal.
    EXPECT_GT(bytes.size(), 1000u);
    // Byte equality also means that nothing specific to a run, such as the time or the output
    // folder, may get into the bundle.
    EXPECT_EQ(bytes, Bytes(b->bundle));
    // Only the bundle is left: the scene folder goes once packed.
    EXPECT_FALSE(std::filesystem::exists(one.Path() / "scenes" / "endless_42"));
}

class EndlessScenesTest : public ::testing::Test {
protected:
    // Shared by the scenes object and Finish. As a fixture member it outlives the EndlessScenes
    // that each test creates locally.
    engine::WorkTracker work;

    // Waits for the job in real time (bounded) without stepping anything, then takes it.
    std::optional<engine::Result<EndlessScene>> Finish(EndlessScenes& scenes) {
        // EXPECT is used because ASSERT macros cannot return from a function that has a result.
        // After a timeout the failure is recorded and TryTake still runs.
        EXPECT_TRUE(work.WaitIdle(std::chrono::seconds(10)));
        // The two layers differ: an empty optional means nothing is ready, while a failed Result
        // inside it means the job has ended without a scene.
        return scenes.TryTake();
    }
};

TEST_F(EndlessScenesTest, ARefusedSceneIsNeverHandedOverAndTheNextSeedIsTried) {
    std::vector<std::uint64_t> tried;
    std::mutex mu;
    EndlessScenes scenes(work, [&](std::uint64_t seed) -> engine::Result<EndlessScene> {
        {
            // The maker runs on a worker thread. The test reads the list after the work is idle,
            // when no call is adding to it.
            std::lock_guard lock(mu);
            tried.push_back(seed);
        }
        if (seed == 5) {
            return engine::Fail("patch rim shows");  // what the validator says
        }
        // The second kind of refusal: making the scene succeeds, but it is not marked as
        // validated.
        if (seed == 6) {
            return EndlessScene{.seed = seed, .validated = false};
        }
        return EndlessScene{
            .seed = seed, .name = "endless_" + std::to_string(seed), .validated = true};
    });
    // 5 fails, 6 comes back unvalidated and 7 is accepted, so the result has seed 7 and names 5
    // and 6 as refused.
    scenes.Request(5);
    auto got = Finish(scenes);
    ASSERT_TRUE(got.has_value());
    ASSERT_TRUE(*got);
    EXPECT_EQ((*got)->seed, 7u);
    EXPECT_TRUE((*got)->validated);
    EXPECT_EQ((*got)->refused, (std::vector<std::uint64_t>{5, 6}));
    EXPECT_EQ(tried, (std::vector<std::uint64_t>{5, 6, 7}));
    EXPECT_FALSE(scenes.TryTake().has_value());  // handed over once
}

TEST_F(EndlessScenesTest, WhenEverySeedIsRefusedTheFailureIsAValueAfterABoundedNumber) {
    // Atomic because the worker counts while the test thread owns the variable.
    std::atomic<int> calls = 0;
    EndlessScenes scenes(work, [&](std::uint64_t) -> engine::Result<EndlessScene> {
        ++calls;
        return engine::Fail("refused");
    });
    scenes.Request(100);
    auto got = Finish(scenes);
    // The optional is filled even though making failed, so a caller polling TryTake learns that
    // the job is over.
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(*got);
    EXPECT_EQ(calls.load(), EndlessScenes::kMaxTries);
}

TEST_F(EndlessScenesTest, TheSceneIsMadeOnAWorkerAndTakenOnlyOnceReady) {
    // Holds the maker in the middle of its work, so the checks on an unfinished job do not depend
    // on timing.
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::thread::id madeOn;
    EndlessScenes scenes(work, [&, gate](std::uint64_t seed) -> engine::Result<EndlessScene> {
        madeOn = std::this_thread::get_id();
        gate.wait();
        return EndlessScene{.seed = seed, .validated = true};
    });
    scenes.Request(9);
    EXPECT_TRUE(scenes.Busy());
    EXPECT_FALSE(scenes.TryTake().has_value());  // still being made
    EXPECT_EQ(work.InFlight(), 1u);              // a headless frame would wait for it
    // Has to come before Finish, which would otherwise wait its full ten seconds for a maker that
    // is still blocked.
    release.set_value();
    auto got = Finish(scenes);
    ASSERT_TRUE(got.has_value() && *got);
    EXPECT_EQ((*got)->seed, 9u);
    // Read after Finish has waited for the work, so the worker's write to madeOn is complete.
    EXPECT_NE(madeOn, std::this_thread::get_id());
    // A default id would mean that the maker never ran, and the check above would pass in that
    // case too.
    EXPECT_NE(madeOn, std::thread::id());
}

TEST_F(EndlessScenesTest, AMakerThatThrowsCountsAsARefusal) {
    EndlessScenes scenes(work, [](std::uint64_t seed) -> engine::Result<EndlessScene> {
        if (seed == 1) {
            // The exception must be caught on the worker's side and treated like a failed Result,
            // so seed 1 is passed over and seed 2 is tried.
            throw std::runtime_error("cairo out of memory");
        }
        return EndlessScene{.seed = seed, .validated = true};
    });
    scenes.Request(1);
    auto got = Finish(scenes);
    ASSERT_TRUE(got.has_value() && *got);
    EXPECT_EQ((*got)->seed, 2u);
}

}  // namespace
