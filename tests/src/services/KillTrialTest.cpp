// A download killed with SIGKILL at a random moment, then a restart: the cache never
// holds a pair that is whole but wrong, unfinished writes are cleared, and the level
// downloads again. The child is this test program run again in child mode; it
// downloads one level over and over (deleting it in between), so kills land in the
// transfer, the writes, the renames and the deletions alike.
// CORVELLAN_KILL_TRIALS sets the number of trials (default 25).

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "LoaderFixture.h"
#include "engine/bundle/Bundle.h"
#include "engine/core/Completion.h"
#include "engine/core/Node.h"
#include "src/services/DLCLoader.h"

namespace {

using quorvane::services::DLCLoader;
using quorvane::services::DLCLoaderSettings;
using quorvane::services::DLCLoadSceneWorker;

constexpr const char* kChildEnv = "CORVELLAN_KILL_CHILD_DIR";
constexpr int kLevel = 5;

bool IsTemp(const std::string& name) {
    return name.find(".tmp-") != std::string::npos;
}

// Child mode only: runs until killed.
TEST(DLCKillChild, DownloadsForever) {
    const char* root = std::getenv(kChildEnv);
    if (!root) {
        GTEST_SKIP() << "runs only as the child of the kill trial";
    }
    const fs::path dir = root;
    GlobalGameData::ResetForTests();
    engine::Resources resources(dir / "resources");
    auto store = engine::KeyValueStore::Open(dir / "child.db").value();
    engine::ManualClock clock(engine::DateTime::FromCivil({.year = 2026, .month = 12, .day = 23}));
    ScriptedRandom random;
    DataContext::Set({.store = &store,
                      .resources = &resources,
                      .clock = &clock,
                      .random = &random,
                      .appVersion = "1.0.0"});
    GlobalGameData::Init([] {});
    GlobalGameData::SetLevel(kLevel);

    engine::WebClient web;
    WebPollSystem poll(web);
    engine::Runtime rt(engine::RuntimeDef{.clock = &clock});
    rt.AddSystem(poll);
    DLCLoaderSettings settings{
        .sources = {.runtime = &rt,
                    .web = &web,
                    .locations = {.streamingAssetsDir = dir / "streaming_assets",
                                  .persistentDataDir = dir / "persist",
                                  .webpath = FileUtils::FileUrl(dir / "server/Corvellan") + "/"}}};
    const auto files = DLCLoadSceneWorker::CacheFilesFor(
        FileUtils(settings.sources.locations), GlobalGameData::GetSceneNameByLevel(kLevel));
    ASSERT_TRUE(files);
    bool announced = false;
    while (true) {
        engine::Completion<bool> done;
        DLCLoadSceneWorker::DownloadBundle(settings, kLevel, done.Callback());
        while (!done.Done()) {
            rt.Step(1.f / 60.f);
        }
        if (!announced) {
            std::FILE* f = std::fopen((dir / "child.ready").c_str(), "w");
            std::fclose(f);
            announced = true;
        }
        std::error_code ignored;
        fs::remove(files->bundle, ignored);
        fs::remove(files->manifest, ignored);
    }
}

class DLCKillTrial : public LoaderFixture {
protected:
    pid_t Spawn() {
        // Everything the child needs is made before fork: between fork and exec only
        // async-signal-safe calls.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            env.emplace_back(*e);
        }
        env.push_back(std::string(kChildEnv) + "=" + dir.Path().string());
        std::vector<char*> envp;
        for (auto& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        std::string self = "/proc/self/exe", filter = "--gtest_filter=DLCKillChild.*";
        char* argv[] = {self.data(), filter.data(), nullptr};
        const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Quiet: the child's log would only repeat the same download.
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::execve(argv[0], argv, envp.data());
            ::_exit(127);
        }
        ::close(devnull);
        return pid;
    }
    // Bounded wait for the child's first whole download (real I/O in another process).
    bool WaitReady(pid_t pid) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(dir.Path() / "child.ready")) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid ||
                std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(DLCKillTrial, KilledDownloadsLeaveNoBrokenCacheEntry) {
    Game(3, 0, 10);
    Publish("scene_5");
    fs::create_directories(serverRoot / "Corvellan");
    int trials = 25;
    if (const char* n = std::getenv("CORVELLAN_KILL_TRIALS")) {
        trials = std::max(1, std::atoi(n));
    }
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> killAfterUs(0, 40'000);
    int whole = 0, half = 0, tempsLeft = 0;
    for (int t = 0; t < trials; ++t) {
        fs::remove(dir.Path() / "child.ready");
        const pid_t pid = Spawn();
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(WaitReady(pid)) << "trial " << t;
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(rng)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << t;

        const fs::path bundle = CacheScenes() / "scene_5";
        const fs::path manifest = CacheScenes() / "scene_5.manifest";
        for (const auto& name : Names(CacheScenes())) {
            tempsLeft += IsTemp(name) ? 1 : 0;
        }
        const bool both = fs::exists(bundle) && fs::exists(manifest);
        whole += both ? 1 : 0;
        half += (fs::exists(bundle) != fs::exists(manifest)) ? 1 : 0;
        if (both) {
            // Present together means written together: they must agree.
            EXPECT_TRUE(engine::Bundle::VerifyFiles(bundle, manifest)) << "trial " << t;
        }

        // Restart: the loader clears unfinished writes and gets the level whole again.
        auto& node = rt->CreateNode("DLCLoader");
        auto& loader = node.AddBehaviour<DLCLoader>(DLCLoaderSettings{
            .sources = Sources(FileUtils::FileUrl(serverRoot / "Corvellan") + "/")});
        for (const auto& name : Names(CacheScenes())) {
            EXPECT_FALSE(IsTemp(name)) << name << " after trial " << t;
        }
        engine::Completion<> ready;
        loader.CheckNeedLoadSceneLogic(kLevel, ready.Callback());
        ASSERT_TRUE(RunUntil([&] { return ready.Done(); })) << "trial " << t;
        EXPECT_TRUE(engine::Bundle::VerifyFiles(bundle, manifest)) << "trial " << t;
        node.Destroy();
        Frame();
        // The next trial starts from a cache without the level, as a first download does.
        fs::remove(bundle);
        fs::remove(manifest);
    }
    std::printf("kill trials: %d, whole pair left %d, half pair left %d, temp files left %d\n",
                trials, whole, half, tempsLeft);
}

}  // namespace
