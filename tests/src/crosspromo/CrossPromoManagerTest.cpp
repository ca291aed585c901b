// Cross-promotion's start-up against a loopback promotion server: the
// configuration from the server, the cache or the package, image bundles
// downloaded or refused, records with and without a picture, and the install
// reward for a game the player went to the store for.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DataFixture.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/bundle/Manifest.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebClient.h"
#include "src/crosspromo/CrossPromoManager.h"
#include "src/data/StoreLinks.h"
#include "src/localization/DeviceTools.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;
using quorvane::modules::crosspromo::CrossPromoConfig;
using quorvane::modules::crosspromo::CrossPromoGameData;
using quorvane::modules::crosspromo::CrossPromoManager;
using quorvane::modules::crosspromo::GameElementStates;

// Starts the real manager against a local HTTP server and temp folders, and checks where its files
// come from and which games end up on offer. A test first publishes files with Serve and
// ServeBundle or writes them to disk, then calls Boot, then steps frames through Settle, Seconds
// or RunUntil. Each Frame advances the manual clock and steps the runtime, where WebPoll lets the
// web client deliver what its thread has finished. The manager is asked through static calls, so
// its state is reset both before and after a test.
class WebPoll final : public engine::IRuntimeSystem {
public:
    explicit WebPoll(engine::WebClient& web) : web_(web) {}
    void PollEvents(engine::Runtime&) override { web_.Poll(); }

private:
    engine::WebClient& web_;
};

// The smallest valid PNG (1×1, opaque).
const std::vector<std::uint8_t> kPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
    0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x08,
    0xd7, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18, 0xdd, 0x8d,
    0xb0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Packs the same tiny picture under both entry names. The checks are EXPECT because ASSERT cannot
// be used in a function that returns a value.
std::vector<std::uint8_t> ImageBundle() {
    engine::BundleWriter writer;
    EXPECT_TRUE(writer.Add("pause_screen.png", kPng));
    EXPECT_TRUE(writer.Add("popup_screen.png", kPng));
    return writer.Build().value();
}

// Built from a range and not from a C string, so zero bytes inside a bundle survive.
std::string Text(const std::vector<std::uint8_t>& b) {
    return std::string(b.begin(), b.end());
}

// Builds one entry of the Elements array. Arguments go in unescaped, so they must not contain
// quotes or backslashes; everything else arrives as written, which the test with odd names relies
// on. With "lanterns" and 2 the entry ends in "CreativeBundle":"lanterns" and a count of 2.
std::string Element(const std::string& name, const std::string& package, const std::string& bundle,
                    int reward = 3) {
    return R"({"ElemName":")" + name + R"(","StorePathAndroid":"market://details?id=)" + package +
           R"(","PackageIDAndroid":")" + package + R"(","CreativeBundle":")" + bundle +
           R"(","Reward":{"rewtype":0,"count":)" + std::to_string(reward) + "}}";
}

// The path the manager adds to the promotion address before each file's relative name. Tests that
// count requests need the same prefix.
constexpr const char* kBase = "/Brindlemark/StreamingAssets/Android/";

class CrossPromoTest : public DataFixture {
protected:
    fs::path streaming, persist;
    std::unique_ptr<test_support::LoopbackServer> server;
    std::unique_ptr<engine::WebClient> web;
    std::unique_ptr<WebPoll> poll;
    std::unique_ptr<engine::Runtime> rt;
    // Base address of the local server; Boot uses it unless it is given another.
    std::string promoUrl;
    std::vector<std::string> opened;

    void SetUp() override {
        DataFixture::SetUp();
        CrossPromoManager::ResetForTests();
        streaming = dir.Path() / "streaming_assets";
        persist = dir.Path() / "persist";
        fs::create_directories(streaming);
        fs::create_directories(persist);
        // Written before InitGame, which otherwise would start without the promotion switched on.
        WriteConfig(R"({"CrossPromo_Active":1,"CrossPromo_RewardMode_Active":1})");
        InitGame();
        server = std::make_unique<test_support::LoopbackServer>();
        promoUrl = server->Url("/");
        web = std::make_unique<engine::WebClient>();
        poll = std::make_unique<WebPoll>(*web);
        // The runtime reads the fixture's manual clock, which moves only when Frame advances it.
        rt = std::make_unique<engine::Runtime>(engine::RuntimeDef{.clock = &clock});
        rt->AddSystem(*poll);
        StoreLinks::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // Taken down against the order of creation: the runtime refers to the poll system, the
        // poll system to the web client, and the client may still be talking to the server.
        rt.reset();
        poll.reset();
        web.reset();
        server.reset();
        StoreLinks::ResetForTests();
        devicetools::DeviceTools::ResetForTests();
        CrossPromoManager::ResetForTests();
        DataFixture::TearDown();
    }
    // Takes the path below kBase, so "crosspromo/crosspromo.json" is served as
    // "/Brindlemark/StreamingAssets/Android/crosspromo/crosspromo.json".
    void Serve(const std::string& path, std::string body, int status = 200) {
        server->Set(std::string(kBase) + path, {.status = status, .body = std::move(body)});
    }
    // Publishes the bundle and a manifest made from the same bytes, so the two match. A test that
    // wants a failing download serves the parts itself.
    void ServeBundle(const std::string& name, const std::vector<std::uint8_t>& bundle) {
        Serve("crosspromo/bundles/" + name, Text(bundle));
        Serve("crosspromo/bundles/" + name + ".manifest", engine::Manifest::Of(bundle).ToJson());
    }
    // Replaces any file already there, so a test can use it to overwrite a download in the cache.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    // Where the manager keeps its downloads. Files lie here under the same relative names as on
    // the server, so tests can plant or inspect them directly.
    fs::path CacheFolder() const { return persist / "quorvane_brindlemark_dlc"; }
    // Only creates the manager; loading goes on over the frames that follow. An empty url means
    // the local server. Whatever the start-up should find must be in place before this call.
    void Boot(const std::string& url = {}) {
        ContentSources sources{.runtime = rt.get(),
                               .web = web.get(),
                               .locations = {.streamingAssetsDir = streaming,
                                             .persistentDataDir = persist,
                                             .promoBaseUrl = url.empty() ? promoUrl : url}};
        rt->CreateNode("CrossPromo").AddBehaviour<CrossPromoManager>(sources);
    }
    void Frame() {
        // The clock moves before the step, so the frame already sees its own time.
        clock.Advance(1.0 / 60.0);
        rt->Step(1.f / 60.f);
        // Loopback transfers run on the client's thread; give it the core meanwhile.
        if (web->InFlight() > 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Simulated seconds, not real ones: 1 gives 60 frames. The product is cut to a whole number,
    // so anything shorter than a sixtieth of a second runs none.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            Frame();
        }
    }
    // Frames until `done` holds; false after `wallLimit` of real time.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::seconds wallLimit = std::chrono::seconds(20)) {
        // Measured in real time, because the manual clock says nothing about how long a transfer
        // takes.
        const auto deadline = std::chrono::steady_clock::now() + wallLimit;
        // The condition is tested before the first frame, so one that already holds costs no
        // frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Frame();
        }
        return true;
    }
    // Drops the result of RunUntil, which is why callers assert IsInited themselves afterwards.
    void Settle() {
        RunUntil([] { return CrossPromoManager::IsInited(); });
    }
};

TEST_F(CrossPromoTest, GamesFromTheServerWithTheirBundlesDownloadedAndPictures) {
    Serve("crosspromo/crosspromo.json",
          R"({"Elements":[)" + Element("Tidepool", "com.brindlemark.tidepool", "tidepool") + "," +
              Element("Lanterns", "com.brindlemark.lanterns", "lanterns", 2) + "]}");
    ServeBundle("tidepool", ImageBundle());
    ServeBundle("lanterns", ImageBundle());
    std::vector<bool> active;
    // Subscribed before Boot so that no announcement is missed; the comparison below then allows
    // exactly one, with true.
    CrossPromoManager::OnPromoActiveEvent().Add(this, [&](bool a) { active.push_back(a); });
    Boot();
    Settle();
    ASSERT_TRUE(CrossPromoManager::IsInited());
    EXPECT_EQ(active, (std::vector<bool>{true}));
    auto games = CrossPromoManager::GetAllGameData();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].GameName, "Tidepool");
    EXPECT_EQ(games[0].StoreUrl,
              "https://play.google.com/store/apps/details?id=com.brindlemark.tidepool");
    EXPECT_TRUE(games[0].UsedSprite.has_value());
    // Downloads are kept on the device, manifest and configuration included, so a later start can
    // use them.
    EXPECT_TRUE(fs::exists(CacheFolder() / "crosspromo/bundles/lanterns.manifest"));
    EXPECT_TRUE(fs::exists(CacheFolder() / "crosspromo/crosspromo.json"));
}

// The configuration lies only in the cache folder and the bundle only in the packaged one. One
// record with a picture therefore shows that both places were read.
TEST_F(CrossPromoTest, WithTheServerDownTheCachedThenThePackagedConfigurationServes) {
    const std::string cached =
        R"({"Elements":[)" + Element("Tidepool", "com.brindlemark.tidepool", "tidepool") + "]}";
    Write(CacheFolder() / "crosspromo/crosspromo.json", cached);
    const auto bundle = ImageBundle();
    Write(streaming / "crosspromo/bundles/tidepool", Text(bundle));
    Write(streaming / "crosspromo/bundles/tidepool.manifest",
          engine::Manifest::Of(bundle).ToJson());
    // Nothing listens on this port, so the connection fails and no reply of any kind arrives.
    Boot("http://127.0.0.1:" + std::to_string(test_support::LoopbackServer::UnusedPort()) + "/");
    Settle();
    ASSERT_TRUE(CrossPromoManager::IsInited());
    EXPECT_EQ(CrossPromoManager::GetAllGameData().size(), 1u);
    EXPECT_TRUE(CrossPromoManager::GetAllGameData()[0].UsedSprite.has_value())
        << "the packaged bundle is read without asking the server";
}

TEST_F(CrossPromoTest, ACaptivePortalPageNeverReplacesTheCachedConfiguration) {
    const std::string cached =
        R"({"Elements":[)" + Element("Tidepool", "com.brindlemark.tidepool", "tidepool") + "]}";
    Write(CacheFolder() / "crosspromo/crosspromo.json", cached);
    // Served with status 200, so only the content can tell that this is not a configuration.
    Serve("crosspromo/crosspromo.json", "<html><body>Sign in to the hotel Wi-Fi</body></html>");
    ServeBundle("tidepool", ImageBundle());
    Boot();
    Settle();
    ASSERT_TRUE(CrossPromoManager::IsInited());
    EXPECT_EQ(CrossPromoManager::GetAllGameData().size(), 1u);
    auto text = engine::Resources::ReadFile(CacheFolder() / "crosspromo/crosspromo.json", 1 << 20);
    ASSERT_TRUE(text);
    // Compares the full text: the cached file must be unchanged, not merely still usable.
    EXPECT_EQ(*text, cached);
}

// Three entries each break one rule: a bundle name that climbs out of its folder, a package name
// with a semicolon and spaces, and a reward of 100000. The fourth is ordinary and must still come
// through, so one bad entry does not cost the whole list.
TEST_F(CrossPromoTest, UnsafeNamesLinksAndRewardCountsAreDroppedBeforeAnyPath) {
    // In place before Boot, so the messages written while the configuration is read are counted.
    test_support::LogCapture log;
    Serve("crosspromo/crosspromo.json",
          R"({"Elements":[)" + Element("Escape", "com.brindlemark.escape", "../../secrets") + "," +
              Element("Shell", "com.x;rm -rf", "shell") + "," +
              Element("Greedy", "com.brindlemark.greedy", "greedy", 100000) + "," +
              Element("Fine", "com.brindlemark.fine", "fine") + "]}");
    ServeBundle("fine", ImageBundle());
    Boot();
    Settle();
    ASSERT_TRUE(CrossPromoManager::IsInited());
    auto games = CrossPromoManager::GetAllGameData();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].GameName, "Fine");
    EXPECT_EQ(log.Count("dropped"), 3u);
    // No request for that name may reach the server, which shows the entry was dropped before its
    // name became part of an address.
    EXPECT_EQ(server->Requests(std::string(kBase) + "crosspromo/bundles/../../secrets"), 0);
}

TEST_F(CrossPromoTest, ACorruptImageBundleGivesARecordWithoutAPicture) {
    Serve("crosspromo/crosspromo.json",
          R"({"Elements":[)" + Element("Tidepool", "com.brindlemark.tidepool", "tidepool") + "]}");
    ServeBundle("tidepool", ImageBundle());
    Boot();
    Settle();
    ASSERT_TRUE(CrossPromoManager::IsInited());
    // Damaged on the device after download.
    Write(CacheFolder() / "crosspromo/bundles/tidepool", "PK\x03\x04 not really a zip");
    // The first request for the records in this test, made after the damage. The picture is
    // missing although start-up had a good bundle, so it is read when the records are asked for.
    // The name comes from the configuration and is not affected.
    auto games = CrossPromoManager::GetAllGameData();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_FALSE(games[0].UsedSprite.has_value());
    EXPECT_EQ(games[0].GameName, "Tidepool");
}

TEST_F(CrossPromoTest, ABundleThatCannotBeFetchedKeepsThePromotionOff) {
    Serve("crosspromo/crosspromo.json",
          R"({"Elements":[)" + Element("Tidepool", "com.brindlemark.tidepool", "tidepool") + "]}");
    // With the manifest refused, the bundle cannot be fetched as a whole.
    Serve("crosspromo/bundles/tidepool.manifest", "", 404);
    test_support::LogCapture log;
    Boot();
    // Waits for the log message because IsInited stays false here; Settle would use up its full
    // twenty seconds.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("an image bundle is missing"); }));
    // Another 60 frames, to show that the promotion does not come on later either.
    Seconds(1.f);
    EXPECT_FALSE(CrossPromoManager::IsInited());
    EXPECT_FALSE(CrossPromoManager::PromoActive());
    EXPECT_TRUE(CrossPromoManager::GetAllGameData().empty());
}

TEST_F(CrossPromoTest, TheStoreVisitThenAnInstalledPackageEarnsTheRewardOnce) {
    Serve("crosspromo/crosspromo.json",
          R"({"Elements":[)" + Element("Tidepool", "com.brindlemark.tidepool", "tidepool") + "]}");
    ServeBundle("tidepool", ImageBundle());
    Boot();
    Settle();
    ASSERT_TRUE(CrossPromoManager::IsInited());
    // A copy taken before the store visit. Its GameStatus does not follow later changes, so the
    // test asks CheckStatus for the current one.
    CrossPromoGameData game = CrossPromoManager::GetAllGameData().at(0);
    EXPECT_EQ(game.GameStatus, GameElementStates::NotInstalled);
    CrossPromoManager::GoToStore(game);
    ASSERT_EQ(opened.size(), 1u);
    // The status moves on with the store visit alone, despite its name. Whether the package is
    // really there is a separate question, answered by AppIsInstalled just below.
    EXPECT_EQ(CrossPromoManager::CheckStatus(game.PackageName),
              GameElementStates::InstalledAndWaitForReward);

    EXPECT_FALSE(CrossPromoManager::AppIsInstalled(game.PackageName));
    // Lists another package first, so the lookup has to search past the first line.
    Write(persist / "installed_packages.txt", "org.other.app\ncom.brindlemark.tidepool\n");
    devicetools::DeviceTools::SetInstalledPackagesFile(
        (persist / "installed_packages.txt").string());
    EXPECT_TRUE(CrossPromoManager::AppIsInstalled(game.PackageName));

    const int hints = GlobalGameData::BoosterHintCount();
    std::vector<bool> active;
    // Subscribed after start-up, so it hears only what the reward causes: a single false once no
    // game is left to offer.
    CrossPromoManager::OnPromoActiveEvent().Add(this, [&](bool a) { active.push_back(a); });
    CrossPromoManager::RecieveReward(game);
    // 3 is the default reward of Element.
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), hints + 3);
    EXPECT_EQ(CrossPromoManager::CheckStatus(game.PackageName),
              GameElementStates::InstalledAndRewardRecieved);
    EXPECT_TRUE(CrossPromoManager::GetAllGameData().empty()) << "reward mode leaves it out";
    EXPECT_EQ(active, (std::vector<bool>{false}));
    EXPECT_EQ(CrossPromoManager::GetRandomGameData().GameName, "Tidepool")
        << "the banner still draws from every game";
}

TEST_F(CrossPromoTest, SwitchedOffNothingIsAskedFor) {
    WriteConfig(R"({"CrossPromo_Active":0})");
    // SetUp already started the game with the promotion on, so the process state has to be dropped
    // before the new configuration counts.
    Restart();
    InitGame();
    Boot();
    // A fixed stretch of 60 frames, since there is no event to wait for when nothing should
    // happen.
    Seconds(1.f);
    EXPECT_FALSE(CrossPromoManager::IsInited());
    EXPECT_EQ(server->Requests(std::string(kBase) + "crosspromo/crosspromo.json"), 0);
}

}  // namespace
