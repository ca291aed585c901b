/*
 * Turns recipes into scene folders on disk, singly or as a batch on worker threads. A recipe is
 * composed into objects, differences are planned on them, and the result is gathered in a
 * SceneData, flagged, written and then checked from the written folder. scene.json stands for a
 * finished scene: a failed check deletes it, so that the next batch run tries again. Batch workers
 * share an atomic index, a read-only file list and statistics guarded by a mutex.
 */
#include "tools/scenegen/lib/Generator.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "tools/scenegen/lib/ColourCheck.h"
#include "tools/scenegen/lib/Composer.h"
#include "tools/scenegen/lib/DifferencePlanner.h"
#include "tools/scenegen/lib/SceneFile.h"
#include "tools/scenegen/lib/Validator.h"

namespace scenegen {

engine::Result<void> Generator::Generate(const Recipe& recipe, const std::filesystem::path& out) {
    auto composed = Composer::Compose(recipe);
    if (!composed)
        return std::unexpected(composed.error());
    PlanRules rules;
    rules.maxDifferences = recipe.differences;
    rules.minDifferences = recipe.minDifferences;
    auto planned = DifferencePlanner::Plan(composed->objects, composed->style, recipe.seed, rules,
                                           recipe.name);
    if (!planned)
        return std::unexpected(planned.error());
    SceneData scene;
    scene.name = recipe.name;
    scene.theme = recipe.theme;
    scene.width = recipe.width;
    scene.height = recipe.height;
    scene.background = std::move(planned->top);
    scene.differences = std::move(planned->differences);
    ColourCheck::Flag(scene);
    const std::filesystem::path dir = out / recipe.name;
    if (auto w = SceneFile::Write(scene, dir); !w)
        return w;
    // Checks what was written rather than the scene in memory, so it must follow a successful
    // Write.
    ValidationReport rep = Validator::CheckDir(dir);
    if (!rep.Ok()) {
        std::error_code ec;
        // GenerateAll skips on this file's date, so leaving it could hide the failure on the next
        // run. An error in the removal itself is ignored.
        std::filesystem::remove(dir / SceneFile::kSceneJson, ec);
        std::string all;
        for (const auto& p : rep.problems)
            all += (all.empty() ? "" : "\n") + p;
        return engine::Fail(all);
    }
    return {};
}

GenerateStats Generator::GenerateAll(const std::filesystem::path& recipes,
                                     const std::filesystem::path& out, int jobs, bool force,
                                     const std::filesystem::path& generatorBinary) {
    GenerateStats stats;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(recipes, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".json")
            files.push_back(e.path());
    }
    if (ec) {
        stats.failures.push_back("cannot list " + recipes.string() + ": " + ec.message());
        return stats;
    }
    std::sort(files.begin(), files.end());
    // file_time_type{} is the clock's epoch (not the distant past in libstdc++).
    auto toolTime = std::filesystem::file_time_type::min();
    // With no binary given, or when its time can't be read, toolTime is min(), so the tool's age
    // forces no rebuild.
    if (!generatorBinary.empty())
        toolTime = std::filesystem::last_write_time(generatorBinary, ec);

    std::atomic<std::size_t> next{0};
    std::mutex mu;
    auto work = [&] {
        // Each fetch-and-increment hands an index to one worker, so no list entry is done twice.
        for (std::size_t i = next++; i < files.size(); i = next++) {
            auto recipe = Recipe::Load(files[i]);
            if (!recipe) {
                std::lock_guard lock(mu);
                stats.failures.push_back(recipe.error().message);
                continue;
            }
            const auto sceneJson = out / recipe->name / SceneFile::kSceneJson;
            std::error_code e2;
            if (!force && std::filesystem::exists(sceneJson, e2)) {
                const auto made = std::filesystem::last_write_time(sceneJson, e2);
                if (made > std::filesystem::last_write_time(files[i], e2) && made > toolTime) {
                    std::lock_guard lock(mu);
                    ++stats.skipped;
                    continue;
                }
            }
            // Runs outside the lock so that scenes are built in parallel; failures are thus listed
            // in order of completion, not of name.
            auto r = Generate(*recipe, out);
            std::lock_guard lock(mu);
            if (r) {
                ++stats.generated;
            } else {
                stats.failures.push_back(r.error().message);
            }
        }
    };
    // hardware_concurrency may return 0, hence the floor of 2. The cap below still leaves one
    // thread for an empty list; 8 jobs with 3 recipes give 3 threads.
    if (jobs < 1)
        jobs = std::max(2u, std::thread::hardware_concurrency());
    jobs = std::min<int>(jobs, std::max<std::size_t>(1, files.size()));
    std::vector<std::thread> pool;
    for (int i = 0; i < jobs; ++i)
        pool.emplace_back(work);
    for (auto& t : pool)
        t.join();
    return stats;
}

}  // namespace scenegen
