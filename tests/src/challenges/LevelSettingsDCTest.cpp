// Month level sets against a loopback scene server: downloaded, parsed before they are
// cached, served from memory and from the cache afterwards, a damaged cache fetched again,
// a missing month (404) reported as none and asked for again, and scene names checked.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "DataFixture.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebClient.h"
#include "src/challenges/LevelSettingsDC.h"
#include "tests/support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;
using quorvane::modules::dc::LevelSettingsDC;

// Pumps the web client once per runtime step. Without it, Get would step the runtime while no
// answer was ever handed over.
class WebPoll final : public engine::IRuntimeSystem {
public:
    explicit WebPoll(engine::WebClient& web) : web_(web) {}
    void PollEvents(engine::Runtime&) override { web_.Poll(); }

private:
    // Not owned; the client has to outlive this object, which TearDown takes care of.
    engine::WebClient& web_;
};

// The third scene of day 1 is a name that must be refused, placed among good ones to show that it
// does not spoil the rest of the set.
constexpr const char* kSet = R"({"Days":[{"day":1,"scenes":["attic","cellar","../etc"]},)"
                             R"({"day":2,"scenes":["forge"]}]})";
// Begins with the path given as webpath in SetUp; the year and month appear in the folders and
// again in the file name.
constexpr const char* kRoute =
    "/Corvellan/StreamingAssets/Android/bundles/daily_challenges/2026/12/2026_12.json";

class LevelSettingsDCTest : public DataFixture {
protected:
    std::unique_ptr<test_support::LoopbackServer> server;
    std::unique_ptr<engine::WebClient> web;
    std::unique_ptr<WebPoll> poll;
    std::unique_ptr<engine::Runtime> rt;
    ContentSources sources;

    void SetUp() override {
        DataFixture::SetUp();
        server = std::make_unique<test_support::LoopbackServer>();
        web = std::make_unique<engine::WebClient>();
        poll = std::make_unique<WebPoll>(*web);
        // Runs on the test clock, which Get advances by hand.
        rt = std::make_unique<engine::Runtime>(engine::RuntimeDef{.clock = &clock});
        rt->AddSystem(*poll);
        sources = {.runtime = rt.get(),
                   .web = web.get(),
                   .locations = {.streamingAssetsDir = dir.Path() / "streaming",
                                 .persistentDataDir = dir.Path() / "persist",
                                 .webpath = server->Url("/Corvellan")}};
    }
    // Takes things down from user to used: the runtime holds the poll system, the poll system
    // refers to the client, and the client may still be talking to the server.
    void TearDown() override {
        rt.reset();
        poll.reset();
        web.reset();
        server.reset();
        DataFixture::TearDown();
    }
    fs::path CacheFile() const {
        return dir.Path() /
               "persist/quorvane_corvellan_dlc/bundles/daily_challenges/2026/12/"
               "2026_12.json";
    }
    // The set delivered for December 2026; frames run until it arrives.
    std::shared_ptr<const LevelSettingsDC> Get() {
        bool done = false;
        std::shared_ptr<const LevelSettingsDC> got;
        LevelSettingsDC::GetConfig(sources, 2026, 12, [&](auto set) {
            // Catches a second delivery while this call is still waiting or running frames.
            EXPECT_FALSE(done) << "delivered twice";
            done = true;
            got = std::move(set);
        });
        // The limit is real time, because the loopback traffic is real too; the game clock moves
        // only by the steps below.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            clock.Advance(1.0 / 60.0);
            rt->Step(1.f / 60.f);
            // Sleeps only while a request is open, to give the server time; waits on the game
            // clock pass at full speed.
            if (web->InFlight() > 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        EXPECT_TRUE(done);
        return got;
    }
    // Binary, so that the cached bytes can be compared exactly with what the server sent.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(LevelSettingsDCTest, DownloadedOnceThenFromMemoryThenFromTheCache) {
    server->Set(kRoute, {.body = kSet});
    auto set = Get();
    ASSERT_TRUE(set);
    // Days count from 1 and stages from 0, so stage 1 of day 1 is the second name.
    EXPECT_EQ(set->SceneFor(1, 1), "cellar");
    EXPECT_EQ(Read(CacheFile()), kSet);
    EXPECT_EQ(server->Requests(kRoute), 1);

    // The same pointer, not just equal content: the set came from memory.
    EXPECT_EQ(Get(), set);
    LevelSettingsDC::ResetForTests();  // a new process
    // Memory is empty after the reset, and the request count stays at 1, so this set can only come
    // from the file.
    ASSERT_TRUE(Get());
    EXPECT_EQ(server->Requests(kRoute), 1);
}

TEST_F(LevelSettingsDCTest, AMissingMonthIsNoneAndIsAskedForAgain) {
    server->Set(kRoute, {.status = 404, .body = "not here"});
    EXPECT_EQ(Get(), nullptr);
    EXPECT_FALSE(fs::exists(CacheFile()));
    const int first = server->Requests(kRoute);
    // Not fixed at 1, so that repeated attempts within one Get are allowed; the check at the end
    // only needs the count to grow.
    EXPECT_GE(first, 1);

    server->Set(kRoute, {.body = kSet});
    EXPECT_TRUE(Get());
    EXPECT_GT(server->Requests(kRoute), first);
}

TEST_F(LevelSettingsDCTest, AnAnswerThatIsNotALevelSetIsNeverCached) {
    // Answered with success, unlike the 404 above, so only parsing can tell that this is no level
    // set.
    server->Set(kRoute, {.body = "<html>captive portal</html>"});
    EXPECT_EQ(Get(), nullptr);
    EXPECT_FALSE(fs::exists(CacheFile()));
}

TEST_F(LevelSettingsDCTest, ADamagedCachedCopyIsReplacedByAFreshDownload) {
    fs::create_directories(CacheFile().parent_path());
    // Cut off in the middle of a key. The temporary stream closes at the end of the statement, so
    // the file is complete on disk before Get reads it.
    std::ofstream(CacheFile()) << R"({"Days":[{"day":1,"sce)";
    server->Set(kRoute, {.body = kSet});
    auto set = Get();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->SceneFor(2, 0), "forge");
    // The fresh copy has to overwrite the damaged one; otherwise each new process would download
    // again.
    EXPECT_EQ(Read(CacheFile()), kSet);
}

TEST_F(LevelSettingsDCTest, MissingDaysStagesAndUnsafeNamesGiveNoScene) {
    auto set = LevelSettingsDC::CreateFromJSON(kSet);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->SceneFor(1, 0), "attic");
    // The name is refused when it is asked for, while its neighbours in the same day stay usable.
    EXPECT_EQ(set->SceneFor(1, 2), std::nullopt);  // "../etc"
    // One past the last stage, then a negative stage, then a day the set does not have: each gives
    // no scene.
    EXPECT_EQ(set->SceneFor(1, 3), std::nullopt);
    EXPECT_EQ(set->SceneFor(2, -1), std::nullopt);
    EXPECT_EQ(set->SceneFor(3, 0), std::nullopt);
    // The path builder checks the name on its own account and does not rely on SceneFor having
    // done so.
    EXPECT_EQ(LevelSettingsDC::SceneBundlePath(2026, 12, "../etc"), std::nullopt);
    EXPECT_EQ(LevelSettingsDC::SceneBundlePath(2026, 12, "a b"), std::nullopt);
    EXPECT_EQ(LevelSettingsDC::SceneBundlePath(2026, 12, "attic"),
              "daily_challenges/2026/12/scenes/attic");
    // A day given as text rejects the whole set, and so does a root that is an array.
    EXPECT_EQ(LevelSettingsDC::CreateFromJSON(R"({"Days":[{"day":"1","scenes":[]}]})"), nullptr);
    EXPECT_EQ(LevelSettingsDC::CreateFromJSON(R"([1,2])"), nullptr);
}

}  // namespace
