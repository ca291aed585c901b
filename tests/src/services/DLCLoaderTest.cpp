/*
 * Drives the scene downloader from end to end against a file tree or a local HTTP server with
 * scripted faults. A test writes the configuration and the level table, publishes bundles, sets
 * the level and then creates the loader, whose background loop fetches the queued levels while
 * frames run. CheckNeedLoadSceneLogic makes a level wait for its download, SceneBundleLoaded asks
 * whether it is available, and LoadScene opens it. The cache holds pairs of bundle and manifest,
 * and much of the suite checks that a pair which is incomplete, mismatched or unusable is refused
 * or replaced.
 */
#include "src/services/DLCLoader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <optional>

#include "LoaderFixture.h"
#include "engine/bundle/Bundle.h"
#include "engine/core/Completion.h"
#include "engine/core/Node.h"
#include "src/sources/SceneTemplate.h"
#include "tests/engine/bundle/ZipFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using quorvane::services::DLCLoader;
using quorvane::services::DLCLoaderSettings;
using quorvane::services::DLCLoadSceneWorker;

class DLCLoaderTest : public LoaderFixture {
protected:
    // Not owned; it lives on the node that Boot or the test creates, and is null until then.
    DLCLoader* loader = nullptr;

    // Configuration and current level have to be in place first when the test cares about the
    // first download, since the loader starts working as frames run.
    void Boot(std::string webpath) {
        auto& node = rt->CreateNode("DLCLoader");
        loader = &node.AddBehaviour<DLCLoader>(DLCLoaderSettings{.sources = Sources(webpath)});
    }
    void BootOnServer() { Boot(ServerWebpath()); }
    // Looks just for the two files on disk. It does not compare them, unlike SceneBundleLoaded,
    // which can be false for two files that are both there.
    bool Cached(const std::string& scene) const {
        return fs::exists(CacheScenes() / scene) &&
               fs::exists(CacheScenes() / (scene + ".manifest"));
    }
    // The need-load check for a level; true when it completed within the frames given.
    bool Check(int level, engine::Completion<>& done) {
        // No frame runs between the call and the answer, so true means that the check completed
        // inside the call itself.
        loader->CheckNeedLoadSceneLogic(level, done.Callback());
        return done.Done();
    }
    void PublishAll(int from, int to) {
        for (int n = from; n <= to; ++n) {
            Publish("scene_" + std::to_string(n));
        }
    }
};

TEST_F(DLCLoaderTest, QueueFollowsTheCurrentLevel) {
    // The arguments are the first level to download, the number of levels to fetch ahead and the
    // length of the level table; the table repeats after its last level.
    Game(10, 3, 30);
    // Nothing exists at this address, so no download can finish and shrink the queue; it changes
    // with the level alone.
    Boot("file:///nowhere/Corvellan/");
    struct Step {
        int level;
        std::vector<int> queue;
    };
    // Passed levels leave the queue; the rest is the order they were added in.
    const std::vector<Step> steps = {
        {1, {}}, {6, {}}, {7, {10}}, {9, {10, 12}}, {10, {10, 12, 11, 13}}, {11, {12, 11, 13, 14}}};
    for (const auto& s : steps) {
        GlobalGameData::SetLevel(s.level);
        EXPECT_EQ(loader->LoadScenesQueue(), s.queue) << "level " << s.level;
    }
}

TEST_F(DLCLoaderTest, LaterLoopsNeverQueuePackagedPositions) {
    Game(10, 3, 30);
    Boot("file:///nowhere/Corvellan/");
    GlobalGameData::SetLevel(29);  // 29, 30 and 31..32 (positions 1, 2)
    EXPECT_EQ(loader->LoadScenesQueue(), (std::vector<int>{29, 30}));
    GlobalGameData::SetLevel(31);  // position 1
    EXPECT_TRUE(loader->LoadScenesQueue().empty());
    // Levels 38 and 39 are positions 8 and 9, which come with the package, so they are not queued.
    GlobalGameData::SetLevel(37);  // position 7: 40 is position 10
    EXPECT_EQ(loader->LoadScenesQueue(), (std::vector<int>{40}));
    GlobalGameData::SetLevel(40);
    EXPECT_EQ(loader->LoadScenesQueue(), (std::vector<int>{40, 41, 42, 43}));
}

TEST_F(DLCLoaderTest, InactiveLoaderCompletesAtOnceAndOpensFromThePackage) {
    Game(3, 2, 10, /*active=*/0);
    // Level 5 would be a download level with this configuration; with downloads inactive it has to
    // come from the package.
    Package("scene_5");
    Boot("file:///nowhere/Corvellan/");
    GlobalGameData::SetLevel(5);
    // Gives the background loop time to queue something, which it must not do here.
    RunSeconds(2.f);
    EXPECT_TRUE(loader->LoadScenesQueue().empty());
    engine::Completion<> done;
    EXPECT_TRUE(Check(5, done));
    // Two layers of emptiness: no value means that the callback has not run yet, while a null
    // pointer inside means that the scene could not be opened.
    std::optional<std::shared_ptr<const SceneTemplate>> scene;
    loader->LoadScene(*GlobalGameData::LevelDifficulty(), [&](auto s) { scene = std::move(s); });
    ASSERT_TRUE(RunUntil([&] { return scene.has_value(); }));
    ASSERT_NE(*scene, nullptr);
    // Opening from the package leaves no copy in the cache.
    EXPECT_FALSE(fs::exists(CacheScenes() / "scene_5"));
}

TEST_F(DLCLoaderTest, PackagedLevelsNeverWaitEvenInALaterLoop) {
    Game(3, 2, 10);
    Boot("file:///nowhere/Corvellan/");
    engine::Completion<> first, later;
    EXPECT_TRUE(Check(2, first));
    // 12 - 10 = 2, below the first download level 3. Nothing was published, so a check that waited
    // for a download could not complete here.
    EXPECT_TRUE(Check(12, later));  // position 2 of the second loop
}

TEST_F(DLCLoaderTest, BackgroundLoopFetchesAheadFromTheDefaultFileTree) {
    Game(3, 2, 10);
    PublishAll(1, 10);
    // Set before the loader is created: level 3 with two ahead makes it fetch 3, 4 and 5.
    GlobalGameData::SetLevel(3);
    Boot(FileUtils::FileUrl(serverRoot / "Corvellan") + "/");
    ASSERT_TRUE(RunUntil([&] { return loader->LoadScenesQueue().empty(); }));
    // The exact listing also shows that no temporary files remain and that scene_6, one level too
    // far, was not fetched.
    EXPECT_EQ(Names(CacheScenes()),
              (std::vector<std::string>{"scene_3", "scene_3.manifest", "scene_4",
                                        "scene_4.manifest", "scene_5", "scene_5.manifest"}));
    for (int level : {3, 4, 5}) {
        EXPECT_TRUE(loader->SceneBundleLoaded(level));
    }
    // Opened from the cache, verified, as the scene the row names.
    std::optional<std::shared_ptr<const SceneTemplate>> scene;
    loader->LoadScene(*GlobalGameData::LevelDifficulty(), [&](auto s) { scene = std::move(s); });
    ASSERT_TRUE(RunUntil([&] { return scene.has_value(); }));
    ASSERT_NE(*scene, nullptr);
    EXPECT_EQ((*scene)->name, "scene_3");
}

TEST_F(DLCLoaderTest, CleanUpDeletesPassedLevelsAndStrayFilesOnlyInTheScenesFolder) {
    Game(3, 1, 10);
    PublishAll(1, 10);
    StartServer();
    // Scene 3 is a complete pair that agrees with its manifest; it must go because level 6 has
    // passed it, not because it is damaged.
    const auto old = MakeBundle("scene_3");
    WritePair(CacheScenes(), "scene_3", old);
    WriteText(CacheScenes() / "stray.bin", "x");
    WriteText(CacheScenes() / "sub/keep.bin", "x");
    WriteText(persist / "quorvane_corvellan_dlc/bundles/outside.bin", "x");
    GlobalGameData::SetLevel(6);
    BootOnServer();
    ASSERT_TRUE(RunUntil([&] { return loader->LoadScenesQueue().empty(); }));
    // Levels 6 and 7 remain. The stray file directly in the folder is gone, but the subfolder and
    // its content are left alone.
    EXPECT_EQ(Names(CacheScenes()),
              (std::vector<std::string>{"scene_6", "scene_6.manifest", "scene_7",
                                        "scene_7.manifest", "sub"}));
    EXPECT_TRUE(fs::exists(CacheScenes() / "sub/keep.bin"));
    EXPECT_TRUE(fs::exists(persist / "quorvane_corvellan_dlc/bundles/outside.bin"));
}

TEST_F(DLCLoaderTest, NeedLoadFlowAndBackgroundLoopShareOneDownload) {
    Game(3, 2, 10);
    PublishAll(1, 10);
    // The delay keeps the bundle's download running while the second request for the same level
    // comes in.
    StartServer({"*/scene_4=delay:300"});
    GlobalGameData::SetLevel(4);
    BootOnServer();
    Frame();  // the background loop has asked for level 4
    // Makes sure that the background loop really has a download under way, otherwise the test
    // would not cover sharing.
    ASSERT_EQ(DLCLoadSceneWorker::ActiveWorkers().size(), 1u);
    std::vector<float> seen;
    // The address of the vector serves as the subscriber key. The handler refers to local
    // variables, so it is removed by the same key at the end.
    DLCLoadSceneWorker::OnLoadProgressChangedEvent().Add(&seen, [&](int lvl, float p) {
        if (lvl == 4) {
            seen.push_back(p);
        }
    });
    test_support::LogCapture log;
    engine::Completion<> done;
    EXPECT_FALSE(Check(4, done));
    ASSERT_TRUE(RunUntil([&] { return done.Done(); }));
    EXPECT_TRUE(Cached("scene_4"));
    // One request for each file although two callers wanted the level.
    EXPECT_EQ(server->Requests(BundleRequest("scene_4")), 1);
    EXPECT_EQ(server->Requests(BundleRequest("scene_4") + ".manifest"), 1);
    EXPECT_EQ(log.Count("[DLCLoader] level 4 waits for its download"), 1u);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 1.f);
    DLCLoadSceneWorker::OnLoadProgressChangedEvent().Remove(&seen);
}

TEST_F(DLCLoaderTest, ServerDownKeepsTheLevelWaitingUntilItReturns) {
    Game(3, 2, 10);
    PublishAll(1, 10);
    ServerDown();
    // The loader's address is fixed when it is created, so the server has to come back later on
    // this same port.
    const int fixedPort = port;
    GlobalGameData::SetLevel(5);
    BootOnServer();
    test_support::LogCapture log;
    engine::Completion<> done;
    EXPECT_FALSE(Check(5, done));
    RunSeconds(20.f);
    EXPECT_FALSE(done.Done());
    // Each round of waiting logs the line again, so the count shows that the check keeps retrying
    // and does not give up.
    EXPECT_GE(log.Count("[DLCLoader] level 5 waits for its download"), 3u);  // each OK retries
    EXPECT_TRUE(Names(CacheScenes()).empty());

    StartServer({}, fixedPort);
    ASSERT_TRUE(RunUntil([&] { return done.Done(); }));
    EXPECT_TRUE(loader->SceneBundleLoaded(5));
    // With level 5 in place the background loop goes on to the two levels ahead.
    ASSERT_TRUE(RunUntil([&] { return loader->LoadScenesQueue().empty(); }));
    EXPECT_TRUE(Cached("scene_6") && Cached("scene_7"));
}

// One way for the server to fail. The fields combine: scripted faults act on requests, the two
// flags change the published files.
struct ServerFault {
    const char* name;
    std::vector<std::string> faults;  // the first two requests of the path fail
    bool dropManifest = false;        // the bundle is there, its manifest is not
    bool errorPage = false;           // a 200 page instead of the bundle
};

class DLCFaults : public DLCLoaderTest, public ::testing::WithParamInterface<ServerFault> {};

TEST_P(DLCFaults, WriteNothingAndRecoverOnceTheServerDoes) {
    const auto& c = GetParam();
    Game(3, 1, 10);
    PublishAll(1, 10);
    // Kept so that the server's files can be mended after the failure.
    const auto good = MakeBundle("scene_5");
    if (c.dropManifest) {
        fs::remove(ServerScenes() / "scene_5.manifest");
    }
    if (c.errorPage) {
        WriteText(ServerScenes() / "scene_5", "<html>Sign in to the hotel Wi-Fi</html>");
    }
    StartServer(c.faults);
    GlobalGameData::SetLevel(5);
    auto& node = rt->CreateNode("DLCLoader");
    auto settings = DLCLoaderSettings{.sources = Sources(ServerWebpath())};
    // Short pauses between the tries inside one download keep the test quick; the pause of the
    // background loop stays at its default.
    settings.sources.dataRetryPauseSeconds = 0.1f;
    loader = &node.AddBehaviour<DLCLoader>(settings);
    test_support::LogCapture log;
    // The first attempt (3 bundle tries, 1 manifest try) fails whole.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("[DLC_LOADER bundle not loaded!!!]"); }));
    // Neither half may be left behind, even where one of the two files arrived intact.
    EXPECT_FALSE(fs::exists(CacheScenes() / "scene_5"));
    EXPECT_FALSE(fs::exists(CacheScenes() / "scene_5.manifest"));
    EXPECT_FALSE(loader->SceneBundleLoaded(5));

    // Mend the server's files; fault counts run out. Retried every 5 s, without limit.
    WritePair(ServerScenes(), "scene_5", good);
    ASSERT_TRUE(RunUntil([&] { return loader->LoadScenesQueue().empty(); }));
    EXPECT_TRUE(loader->SceneBundleLoaded(5));
    EXPECT_TRUE(Cached("scene_6"));
    // Failed attempts must not leave their temporary files in the cache.
    for (const auto& name : Names(CacheScenes())) {
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
}

// The number after @ says how many requests a fault lasts. Three uses up the bundle tries of the
// first attempt and one uses up the single manifest try, so the next attempt succeeds. The names
// become parts of test names, so they may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Server, DLCFaults,
    ::testing::Values(ServerFault{"not_found", {"*/scene_5=404@3"}},
                      ServerFault{"server_error", {"*/scene_5=500@3"}},
                      ServerFault{"slow_then_cut",
                                  {"*/scene_5=delay:200@3", "*/scene_5=truncate:50@3"}},
                      ServerFault{"dropped", {"*/scene_5=drop@3"}},
                      ServerFault{"manifest_missing", {}, true},
                      ServerFault{"error_page_with_200", {}, false, true},
                      ServerFault{"manifest_500", {"*/scene_5.manifest=500@1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DLCLoaderTest, HalfAPairOrAMismatchedPairIsNotCachedAndIsFetchedAgain) {
    Game(3, 0, 10);
    PublishAll(1, 10);
    StartServer();
    WriteBytes(CacheScenes() / "scene_5", MakeBundle("scene_5"));  // manifest lost
    WriteBytes(CacheScenes() / "scene_6", MakeBundle("scene_6"));
    // The manifest is well formed but describes other bytes, so both files exist and still do not
    // belong together.
    WriteText(CacheScenes() / "scene_6.manifest", engine::Manifest::Of(MakeBundle("zzz")).ToJson());
    GlobalGameData::SetLevel(5);
    BootOnServer();
    EXPECT_FALSE(loader->SceneBundleLoaded(5));
    EXPECT_FALSE(loader->SceneBundleLoaded(6));
    for (int level : {5, 6}) {
        engine::Completion<> done;
        // The file already in the folder must not satisfy the check; the level has to wait for a
        // real download.
        EXPECT_FALSE(Check(level, done));
        ASSERT_TRUE(RunUntil([&] { return done.Done(); }));
        EXPECT_TRUE(loader->SceneBundleLoaded(level));
    }
    // Compares the files on disk directly, without relying on the loader's own answer.
    EXPECT_TRUE(
        engine::Bundle::VerifyFiles(CacheScenes() / "scene_6", CacheScenes() / "scene_6.manifest"));
}

TEST_F(DLCLoaderTest, ATamperedCacheFileStopsCountingAsCached) {
    Game(3, 0, 10);
    PublishAll(1, 10);
    GlobalGameData::SetLevel(5);
    Boot(FileUtils::FileUrl(serverRoot / "Corvellan") + "/");
    engine::Completion<> done;
    Check(5, done);
    ASSERT_TRUE(RunUntil([&] { return done.Done(); }));
    // Lets the loader judge the intact pair first, so the last line shows that this answer is not
    // simply kept.
    ASSERT_TRUE(loader->SceneBundleLoaded(5));
    auto bytes = MakeBundle("scene_5");
    // Flipping the bits of one byte leaves the size as it was, so a size check alone would not
    // notice.
    bytes[bytes.size() / 2] ^= 0xff;
    // Replaced as a new file of the same size.
    WriteBytes(CacheScenes() / "scene_5.new", bytes);
    // The rename puts another file under the name in one step; an answer remembered for the old
    // file must not hold for the new one.
    fs::rename(CacheScenes() / "scene_5.new", CacheScenes() / "scene_5");
    EXPECT_FALSE(loader->SceneBundleLoaded(5));
}

TEST_F(DLCLoaderTest, ADownloadIsNotHashedAgainButOpeningItStillChecksItsBytes) {
    Game(3, 0, 10);
    PublishAll(1, 10);
    GlobalGameData::SetLevel(5);
    Boot(FileUtils::FileUrl(serverRoot / "Corvellan") + "/");
    engine::Completion<bool> downloaded;
    // Calls the worker directly, so no check looks at the pair between the download and the change
    // made below.
    DLCLoadSceneWorker::DownloadBundle(loader->Settings(), 5, downloaded.Callback());
    ASSERT_TRUE(RunUntil([&] { return downloaded.Done(); }));
    ASSERT_TRUE(downloaded.Value());
    // A byte changed in place with the file's stamps put back, before anything looked at
    // the pair: only a hash of the file could tell.
    const fs::path bundle = CacheScenes() / "scene_5";
    // Holds the size and the times from before the change; the times are put back at the end.
    struct stat before {};
    ASSERT_EQ(::stat(bundle.c_str(), &before), 0);
    // Opened for writing in place: the file stays the same one and is not replaced as in the test
    // above.
    const int fd = ::open(bundle.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    unsigned char byte = 0;
    const off_t at = before.st_size / 2;
    ASSERT_EQ(::pread(fd, &byte, 1, at), 1);
    byte ^= 0xff;
    ASSERT_EQ(::pwrite(fd, &byte, 1, at), 1);
    // futimens expects the access time first and the modification time second.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    // Has to follow the write, which itself changes the modification time.
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);
    // The download checked what it wrote: the pair counts as cached without a hash ...
    EXPECT_TRUE(loader->SceneBundleLoaded(5));
    // ... and the open, which hashes what it reads, refuses it and drops the pair.
    test_support::LogCapture log;
    std::optional<std::shared_ptr<const SceneTemplate>> scene;
    loader->LoadScene(*GlobalGameData::LevelDifficulty(), [&](auto s) { scene = std::move(s); });
    ASSERT_TRUE(RunUntil([&] { return scene.has_value(); }));
    EXPECT_EQ(*scene, nullptr);
    EXPECT_TRUE(log.Contains("cached scene scene_5 does not open; deleted"));
    // Both halves are deleted, so the level is open for a new download.
    EXPECT_FALSE(Cached("scene_5"));
    EXPECT_FALSE(loader->SceneBundleLoaded(5));
}

TEST_F(DLCLoaderTest, UnsafeSceneNamesNeverReachTheFileSystem) {
    WriteConfig(
        R"({"MaxLoopLevel":6,"DLC_Active":1,"DLC_ScenesBeginLoadAtLevel":3,"DLC_ScenesToCache":2})");
    // Level 3 climbs out of the folder with a relative path and level 4 names an absolute one.
    // Levels 5 and 6 are ordinary and show that the queue moves on past the bad rows.
    dir.Write("resources/platforms/android/diffs/LevelSettings_1_50.json",
              R"({"LevelsDiff":[{"lvl":1,"scene":"scene_1"},{"lvl":2,"scene":"scene_2"},
              {"lvl":3,"scene":"../../escape"},{"lvl":4,"scene":"/tmp/abs"},
              {"lvl":5,"scene":"scene_5"},{"lvl":6,"scene":"scene_6"}]})");
    InitGame();
    Publish("scene_5");
    Publish("scene_6");
    StartServer();
    GlobalGameData::SetLevel(3);
    test_support::LogCapture log;
    BootOnServer();
    engine::Completion<> done;
    // Completes at once: waiting for a level that can never be fetched would hold up the player
    // for ever.
    EXPECT_TRUE(Check(3, done));  // nothing could ever be downloaded for it
    ASSERT_TRUE(RunUntil([&] { return loader->LoadScenesQueue().empty(); }));
    EXPECT_TRUE(log.Contains("[DLCLoader] level 3 dropped from the download queue"));
    EXPECT_TRUE(log.Contains("[DLCLoader] level 4 dropped from the download queue"));
    EXPECT_TRUE(Cached("scene_5"));
    // Looks at the places where such a path could have ended up, next to the cache and outside it.
    EXPECT_FALSE(fs::exists(persist / "escape"));
    EXPECT_FALSE(fs::exists(dir.Path() / "escape"));
    EXPECT_FALSE(fs::exists("/tmp/abs"));
}

TEST_F(DLCLoaderTest, StaleTempFilesGoAtStartUp) {
    Game(3, 0, 10);
    WriteText(CacheScenes() / "scene_5.tmp-123-4", "partial");
    WriteText(CacheScenes() / "scene_5.manifest.tmp-123-5", "partial");
    Boot("file:///nowhere/Corvellan/");
    // No frame has run since Boot, so the clearing happens while the loader is created.
    EXPECT_TRUE(Names(CacheScenes()).empty());
}

// A PNG header declaring `w`×`h`, with no picture data behind it.
std::vector<std::uint8_t> PngHeader(std::uint32_t w, std::uint32_t h) {
    // The signature and the start of the header chunk, whose data is declared as 13 bytes: width
    // and height take eight, five more follow.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t v : {w, h}) {
        // Highest byte first, as PNG requires: 20000 is written as 0, 0, 78, 32.
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    // The remaining five header bytes, then four in the place of the checksum.
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return png;
}

// A bundle that the server offers with a matching manifest, so the refusal must come from looking
// inside it and not from the hash.
struct RefusedBundle {
    const char* name;
    // A function, so the bytes are built when the test runs and a failed expectation in a builder
    // is reported there.
    std::function<std::vector<std::uint8_t>()> bytes;  // served as scene_5, manifest matching
};

class DLCRefusedBundles : public DLCLoaderTest,
                          public ::testing::WithParamInterface<RefusedBundle> {};

// A pair that agrees but could never open as the level's scene is never cached, and
// the level is fetched again once the server has the right one.
TEST_P(DLCRefusedBundles, NothingCachedAndFetchedAgainOnceMended) {
    Game(3, 0, 10);
    PublishAll(1, 10);
    WritePair(ServerScenes(), "scene_5", GetParam().bytes());
    StartServer();
    GlobalGameData::SetLevel(5);
    auto& node = rt->CreateNode("DLCLoader");
    auto settings = DLCLoaderSettings{.sources = Sources(ServerWebpath())};
    // Shortens the wait of the background loop, so that the second attempt comes soon.
    settings.retrySeconds = 0.5f;
    loader = &node.AddBehaviour<DLCLoader>(settings);
    test_support::LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return log.Contains("[DLC_LOADER bundle not loaded!!!]"); }));
    // Asks for the message about refusal; a mismatch with the manifest would be logged with other
    // words.
    EXPECT_TRUE(log.Contains("[DLCLoadSceneWorker] bundle scene_5 refused"));
    EXPECT_TRUE(Names(CacheScenes()).empty());
    EXPECT_FALSE(loader->SceneBundleLoaded(5));

    // Replaces the refused pair on the server; the loader has to find it by itself on a later
    // attempt.
    Publish("scene_5");
    ASSERT_TRUE(RunUntil([&] { return loader->LoadScenesQueue().empty(); }));
    EXPECT_TRUE(loader->SceneBundleLoaded(5));
    // At least the refused download and the good one.
    EXPECT_GE(server->Requests(BundleRequest("scene_5")), 2);
}

// Each row passes the manifest comparison and fails on its content: wrong scene, broken JSON,
// oversized pictures or an archive entry that must not be accepted.
INSTANTIATE_TEST_SUITE_P(
    Served, DLCRefusedBundles,
    ::testing::Values(
        RefusedBundle{"another_scene", [] { return MakeBundle("scene_9"); }},
        RefusedBundle{"unreadable_scene_json",
                      [] {
                          engine::BundleWriter writer;
                          // The JSON ends after the key, so the entry exists but cannot be parsed.
                          EXPECT_TRUE(writer.Add("scene.json", std::string("{\"format\":")));
                          return writer.Build().value();
                      }},
        RefusedBundle{"huge_picture_header",
                      [] { return MakeBundle("scene_5", PngHeader(20000, 20000)); }},
        RefusedBundle{"pictures_over_the_scene_budget",
                      [] {
                          // Each within the picture budget, five together far over the
                          // scene's.
                          engine::BundleWriter writer;
                          EXPECT_TRUE(writer.Add("scene.json", SceneJson("scene_5", "p0.png")));
                          // Each header declares 4096 * 4096, about 16.8 million pixels, which
                          // makes some 84 million for the five. The files themselves stay tiny, so
                          // the declared sizes have to be what counts.
                          for (int i = 0; i < 5; ++i) {
                              EXPECT_TRUE(writer.Add("p" + std::to_string(i) + ".png",
                                                     PngHeader(4096, 4096)));
                          }
                          return writer.Build().value();
                      }},
        RefusedBundle{"parent_entry",
                      [] {
                          // Built as a raw archive so that the entry name goes in as written, with
                          // the step out of the folder.
                          return bundle_test::MakeZip(
                              {{.name = "scene.json", .data = SceneJson("scene_5")},
                               {.name = "../escape.png", .data = "x"}});
                      }},
        RefusedBundle{"symlink_entry",
                      [] {
                          // The mode marks the entry as a symbolic link, and its data is the
                          // target path.
                          return bundle_test::MakeZip(
                              {{.name = "scene.json", .data = SceneJson("scene_5")},
                               {.name = "bg.png", .data = "/etc/passwd", .unixMode = 0120777}});
                      }},
        RefusedBundle{
            "deflate_bomb",
            [] {
                // 8 MiB of zeros shrink to a small fraction when deflated, so the size of the
                // download tells little about the size once unpacked.
                return bundle_test::MakeZip(
                    {{.name = "scene.json", .data = SceneJson("scene_5")},
                     {.name = "bg.png", .data = std::string(8u << 20, '\0'), .deflate = true}});
            }}),
    [](const auto& info) { return std::string(info.param.name); });

// A cached pair whose bundle opens as nothing (it agrees with its manifest but holds
// another scene) goes at the first failed open, and the next try downloads the level.
TEST_F(DLCLoaderTest, ACachedPairThatDoesNotOpenIsDeletedAndFetchedAgain) {
    Game(3, 0, 10);
    PublishAll(1, 10);
    StartServer();
    // The manifest is made from the same bytes, so the pair agrees; the wrong scene inside shows
    // up on opening.
    WritePair(CacheScenes(), "scene_5", MakeBundle("scene_9"));
    GlobalGameData::SetLevel(5);
    BootOnServer();
    ASSERT_TRUE(loader->SceneBundleLoaded(5));  // the pair agrees: counts as cached
    auto open = [&] {
        std::optional<std::shared_ptr<const SceneTemplate>> scene;
        loader->LoadScene(*GlobalGameData::LevelDifficulty(),
                          [&](auto s) { scene = std::move(s); });
        EXPECT_TRUE(RunUntil([&] { return scene.has_value(); }));
        // A callback that never came also ends up as null here, but the expectation above has
        // failed by then.
        return scene.value_or(nullptr);
    };
    EXPECT_EQ(open(), nullptr);
    EXPECT_FALSE(loader->SceneBundleLoaded(5));
    // The failed open deletes the pair and answers with null; it does not start a download itself.
    EXPECT_EQ(server->Requests(BundleRequest("scene_5")), 0);
    // The second call finds nothing cached, downloads the level once and opens it.
    auto scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name, "scene_5");
    EXPECT_EQ(server->Requests(BundleRequest("scene_5")), 1);
    EXPECT_TRUE(loader->SceneBundleLoaded(5));
}

// Near the end of the table the levels ahead wrap into the next loop, to positions
// before the current one: a download must not delete what was fetched for them.
TEST_F(DLCLoaderTest, CleanUpKeepsScenesFetchedAheadIntoTheNextLoop) {
    // Level 9 with three ahead reaches level 12, which is position 12 - 10 = 2 of the next loop
    // and so uses scene_2. Level 13 would use scene_3 and lies beyond that reach.
    Game(2, 3, 10);
    PublishAll(1, 10);
    StartServer();
    WritePair(CacheScenes(), "scene_2", MakeBundle("scene_2"));    // level 12, two ahead
    WritePair(CacheScenes(), "scene_3", MakeBundle("scene_3"));    // level 13: too far
    WritePair(CacheScenes(), "scene_10", MakeBundle("scene_10"));  // level 10, one ahead
    GlobalGameData::SetLevel(9);
    BootOnServer();
    ASSERT_TRUE(RunUntil([&] { return loader->LoadScenesQueue().empty(); }));
    // scene_3 goes, although its position is next to that of scene_2: what counts is the distance
    // in levels, not the position in the table.
    EXPECT_EQ(Names(CacheScenes()),
              (std::vector<std::string>{"scene_10", "scene_10.manifest", "scene_2",
                                        "scene_2.manifest", "scene_9", "scene_9.manifest"}));
    // No request for the scenes already there, so they were kept and not deleted and fetched
    // again.
    EXPECT_EQ(server->Requests(BundleRequest("scene_2")), 0);
    EXPECT_EQ(server->Requests(BundleRequest("scene_10")), 0);
}

// Counts from the configuration are clamped on parse, so a hostile value neither
// overflows nor loops for ever, even for a stored level near the largest int.
TEST_F(DLCLoaderTest, HugeCountsAheadStayBounded) {
    WriteConfig(R"({"MaxLoopLevel":2147483647,"DLC_Active":1,"DLC_ScenesBeginLoadAtLevel":0,)"
                R"("DLC_ScenesToCache":2147483647})");
    WriteTable(1, 50, 1, 10);
    InitGame();
    // Both values are the largest int in the file and must come out as the bounds of the
    // configuration.
    EXPECT_EQ(GlobalGameData::cfg().MaxLoopLevel, GameConfig::kMaxLoopLevelBound);
    EXPECT_EQ(GlobalGameData::DLC_ScenesToCache(), GameConfig::kScenesToCacheBound);
    Boot("file:///nowhere/Corvellan/");
    GlobalGameData::SetLevel(INT32_MAX - 10);
    const auto& queue = loader->LoadScenesQueue();
    // From INT32_MAX - 10 up to INT32_MAX are 11 levels, both ends included; the queue stops there
    // and does not wrap to negative numbers.
    ASSERT_EQ(queue.size(), 11u);
    EXPECT_EQ(queue.front(), INT32_MAX - 10);
    EXPECT_EQ(queue.back(), INT32_MAX);
}

// A level that could not be set up: its cached pair goes, so the next check downloads it;
// a packaged scene is never touched.
TEST_F(DLCLoaderTest, DroppingACachedSceneMakesTheNextCheckFetchItAgain) {
    Game(3, 0, 10);
    PublishAll(1, 10);
    // Scene 2 lies below the first download level, so it belongs to the package; the end of the
    // test needs it.
    Package("scene_2");
    GlobalGameData::SetLevel(5);
    Boot(FileUtils::FileUrl(serverRoot / "Corvellan") + "/");
    engine::Completion<> done;
    Check(5, done);
    ASSERT_TRUE(RunUntil([&] { return done.Done(); }));
    ASSERT_TRUE(loader->SceneBundleLoaded(5));

    loader->DropCachedScene(5);
    EXPECT_FALSE(fs::exists(CacheScenes() / "scene_5"));
    EXPECT_FALSE(fs::exists(CacheScenes() / "scene_5.manifest"));
    EXPECT_FALSE(loader->SceneBundleLoaded(5));
    engine::Completion<> again;
    // The result is not checked here because a copy from a file tree could finish early or late;
    // the wait below covers both.
    Check(5, again);
    ASSERT_TRUE(RunUntil([&] { return again.Done(); }));
    EXPECT_TRUE(loader->SceneBundleLoaded(5));

    // Taken before the call and required to be non-empty, so the comparison cannot pass on an
    // empty folder.
    const auto packaged = Names(streaming / "bundles/crimescenes");
    ASSERT_FALSE(packaged.empty());
    loader->DropCachedScene(2);
    EXPECT_EQ(Names(streaming / "bundles/crimescenes"), packaged);
}

// A served bundle of the right size with one byte changed is refused by its hash alone
// and never cached.
TEST_F(DLCLoaderTest, ABundleOfTheRightSizeButAnotherHashIsNotCached) {
    Game(3, 0, 10);
    PublishAll(1, 10);
    auto bytes = MakeBundle("scene_5");
    // Taken before the byte is changed, so it has the right size but a hash that no longer fits.
    const auto manifest = engine::Manifest::Of(bytes).ToJson();
    bytes[bytes.size() / 2] ^= 0x01;
    // Bundle and manifest are written separately, because they must not agree.
    WriteBytes(ServerScenes() / "scene_5", bytes);
    WriteText(ServerScenes() / "scene_5.manifest", manifest);
    StartServer();
    GlobalGameData::SetLevel(5);
    test_support::LogCapture log;
    BootOnServer();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("[DLC_LOADER bundle not loaded!!!]"); }));
    EXPECT_TRUE(log.Contains("[DLCLoadSceneWorker] bundle scene_5 does not match its manifest"));
    EXPECT_TRUE(Names(CacheScenes()).empty());
}

// After a failed download the background loop waits its retry pause before the level is
// asked for again; measured at the server, with each try's own pause after its failure.
TEST_F(DLCLoaderTest, TheServerSeesTheRetryPauseOfTheBackgroundLoop) {
    Game(3, 0, 10);
    PublishAll(1, 10);
    // The first two requests fail and the third succeeds, which gives the three times checked
    // below.
    StartServer({"*/scene_5=500@2"});
    GlobalGameData::SetLevel(5);
    auto& node = rt->CreateNode("DLCLoader");
    auto settings = DLCLoaderSettings{.sources = Sources(ServerWebpath())};
    settings.sources.dataRetryPauseSeconds = 0.5f;
    // A single try per attempt, so each request seen at the server belongs to a separate round of
    // the background loop.
    settings.bundleTries = 1;
    settings.retrySeconds = 2.f;
    loader = &node.AddBehaviour<DLCLoader>(settings);
    std::vector<double> times;
    ASSERT_TRUE(RunTimingRequests(BundleRequest("scene_5"), times,
                                  [&] { return loader->LoadScenesQueue().empty(); }));
    EXPECT_TRUE(Cached("scene_5"));
    ASSERT_EQ(times.size(), 3u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        // The pause after the failed try and the pause of the loop add up: 0.5 + 2 = 2.5 s. The
        // upper bound allows four frames of 1/60 s, since waiting ends on a frame.
        const double gap = times[i] - times[i - 1];
        EXPECT_GE(gap, 2.5 - 1e-6) << "before try " << i + 1;
        EXPECT_LE(gap, 2.5 + 4.0 / 60.0) << "before try " << i + 1;
    }
}

// While it is set, files cannot grow past `bytes` (EFBIG, as on a full disk).
struct FileSizeLimit {
    struct rlimit saved {};
    void (*previous)(int) = SIG_DFL;
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with an error, and this must be in place before the limit is lowered.
        previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // Lowers just the soft limit; with the hard limit untouched, the destructor may raise it
        // again without special rights.
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        // The old handler comes back after the limit is lifted, so no write can meet the low limit
        // with the signal active.
        std::signal(SIGXFSZ, previous);
    }
};

// Two ways to make writing fail: the folder cannot be created at all, or the write breaks off part
// of the way.
struct UnwritableCache {
    const char* name;
    bool fileInPlaceOfTheFolder;  // else the disk fills up during the write
};

class DLCUnwritableCache : public DLCLoaderTest,
                           public ::testing::WithParamInterface<UnwritableCache> {};

// A downloaded bundle that passed every check but cannot be written is played from memory,
// and the log says so; the level never waits for a cache that cannot take it.
TEST_P(DLCUnwritableCache, TheVerifiedBundleIsPlayedFromMemory) {
    Game(3, 1, 10);
    PublishAll(1, 10);
    // Larger than the file-size limit below (the picture's data is never decoded here).
    auto png = PngHeader(64, 64);
    // 256 KiB of zeros after the header, four times the limit of 64 KiB set below, so the bundle
    // cannot be written completely.
    png.resize(256 * 1024, 0);
    WritePair(ServerScenes(), "scene_5", MakeBundle("scene_5", png));
    StartServer();
    if (GetParam().fileInPlaceOfTheFolder) {
        // A plain file under the name of the cache's top folder, so no folders can be made below
        // it.
        WriteText(persist / "quorvane_corvellan_dlc", "not a folder");
    }
    // The limit holds for the whole process, so it is set after the server's own files are
    // written. It is lifted when the optional is destroyed, also when an assertion ends the test
    // early.
    std::optional<FileSizeLimit> diskFull;
    if (!GetParam().fileInPlaceOfTheFolder) {
        diskFull.emplace(64 * 1024);
    }
    GlobalGameData::SetLevel(5);
    test_support::LogCapture log;
    BootOnServer();
    engine::Completion<> done;
    Check(5, done);
    // The check has to complete even though nothing could be stored, otherwise the level would
    // never start.
    ASSERT_TRUE(RunUntil([&] { return done.Done(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(
        log.Contains("[DLCLoadSceneWorker] the scene cache could not be written; "
                     "scene_5 is played from memory this run"));
    EXPECT_FALSE(Cached("scene_5"));
    // The level counts as loaded without files on disk, because the bundle is held in memory.
    EXPECT_TRUE(loader->SceneBundleLoaded(5));

    std::optional<std::shared_ptr<const SceneTemplate>> scene;
    loader->LoadScene(*GlobalGameData::LevelDifficulty(), [&](auto s) { scene = std::move(s); });
    ASSERT_TRUE(RunUntil([&] { return scene.has_value(); }));
    ASSERT_NE(*scene, nullptr);
    EXPECT_EQ((*scene)->name, "scene_5");
    EXPECT_EQ(server->Requests(BundleRequest("scene_5")), 1);  // opened without a new download
}

// One run for each way of failing; the flag selects the branch taken in the test.
INSTANTIATE_TEST_SUITE_P(Cases, DLCUnwritableCache,
                         ::testing::Values(UnwritableCache{"folder_is_a_file", true},
                                           UnwritableCache{"disk_full", false}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
