/*
 * Builds, for one test at a time, folders on disk for the server, the packaged bundles and the
 * cache, and a runtime whose clock moves when the test says so. A test writes bundle and manifest
 * pairs into these folders, calls StartServer or ServerDown to settle the port, hands Sources to a
 * loader and steps frames until its callback has run. The port is copied into the addresses as
 * they are built, so it has to be settled first. The runtime borrows the poll system, which
 * borrows the web client, and TearDown releases them in that order.
 */
#pragma once
// A game world for the loader: saved state with a small level table, a packaged
// bundles folder, a scene cache, a served tree of bundles and manifests, a web client
// polled once per frame and a runtime stepped in virtual time.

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
#include "engine/core/Runtime.h"
#include "engine/net/WebClient.h"
#include "src/services/DLCLoadSceneWorker.h"
#include "src/sources/SourceLoader.h"
#include "tests/support/LoopbackServer.h"
#include "tools/contentserver/lib/ContentServer.h"

namespace fs = std::filesystem;

class WebPollSystem final : public engine::IRuntimeSystem {
public:
    explicit WebPollSystem(engine::WebClient& web) : web_(web) {}
    void PollEvents(engine::Runtime&) override { web_.Poll(); }

private:
    // Borrowed, not owned: the client has to outlive the last PollEvents.
    engine::WebClient& web_;
};

// The name serves both the scene and its root object. With no sprite the background child stays,
// with an empty component list. Both strings are pasted in unescaped, so they must not hold quotes
// or backslashes.
inline std::string SceneJson(const std::string& name, const std::string& sprite = "") {
    std::string components =
        sprite.empty() ? "" : R"({"type":"SpriteRenderer","sprite":")" + sprite + R"("})";
    return R"({"format":"corvellan.scene","name":")" + name + R"(","root":{"name":")" + name +
           R"(","children":[{"name":"background","components":[)" + components + "]}]}}";
}

// A picture is stored as bg.png, the same name the scene's sprite asks for; without one the bundle
// holds scene.json alone and its background has no sprite.
inline std::vector<std::uint8_t> MakeBundle(const std::string& sceneName,
                                            const std::vector<std::uint8_t>& png = {}) {
    engine::BundleWriter writer;
    EXPECT_TRUE(writer.Add("scene.json", SceneJson(sceneName, png.empty() ? "" : "bg.png")));
    if (!png.empty()) {
        EXPECT_TRUE(writer.Add("bg.png", png));
    }
    return writer.Build().value();
}

class LoaderFixture : public DataFixture {
protected:
    // The path as the client requests it. The doubled slash comes from a web path ending in "/"
    // joined to "/StreamingAssets/"; the folder on disk has a single one.
    static constexpr const char* kBundlesPath = "/Corvellan//StreamingAssets/Android/bundles/";

    fs::path serverRoot, streaming, persist;
    std::unique_ptr<engine::WebClient> web;
    std::unique_ptr<WebPollSystem> poll;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<contentserver::ContentServer> server;
    // Stays 0 until StartServer or ServerDown sets it.
    int port = 0;

    void SetUp() override {
        DataFixture::SetUp();
        serverRoot = dir.Path() / "server";
        streaming = dir.Path() / "streaming_assets";
        persist = dir.Path() / "persist";
        fs::create_directories(serverRoot /
                               "Corvellan/StreamingAssets/Android/bundles/crimescenes/v2");
        // The cache's scene folder is not made here; WriteBytes creates it with the first file put
        // there.
        fs::create_directories(streaming / "bundles/crimescenes");
        fs::create_directories(persist);
        web = std::make_unique<engine::WebClient>();
        poll = std::make_unique<WebPollSystem>(*web);
        rt = std::make_unique<engine::Runtime>(engine::RuntimeDef{.clock = &clock});
        rt->AddSystem(*poll);
    }
    void TearDown() override {
        rt.reset();  // ends every task (and its requests) while the client still lives
        poll.reset();
        web.reset();  // closes its kept-alive connections, so the server stops at once
        server.reset();
        // These events are static and outlive the fixture, so a handler left behind would be
        // called in a later test with references to locals that are gone.
        quorvane::services::DLCLoadSceneWorker::OnLoadProgressChangedEvent().Clear();
        quorvane::services::DLCLoadSceneWorker::OnLoadCompleteEvent().Clear();
        DataFixture::TearDown();
    }

    // Levels 1..rows named scene_<n>; positions below `begin` are packaged.
    void Game(int begin, int ahead, int rows, int active = 1) {
        // Game(3, 2, 5) writes MaxLoopLevel 5, DLC_Active 1, DLC_ScenesBeginLoadAtLevel 3 and
        // DLC_ScenesToCache 2, which leaves levels 1 and 2 packaged.
        WriteConfig(R"({"MaxLoopLevel":)" + std::to_string(rows) + R"(,"DLC_Active":)" +
                    std::to_string(active) + R"(,"DLC_ScenesBeginLoadAtLevel":)" +
                    std::to_string(begin) + R"(,"DLC_ScenesToCache":)" + std::to_string(ahead) +
                    "}");
        WriteTable(1, 50, 1, rows);
        InitGame();
    }

    // Replaces a file already there, so a test can rewrite the same scene. A failed open ends this
    // function alone: the test is marked failed but its caller runs on.
    static void WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
        fs::create_directories(path.parent_path());
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    static void WriteText(const fs::path& path, const std::string& text) {
        WriteBytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    // The manifest is made from the very bytes written, so the two agree. A test that needs a
    // mismatch writes the halves itself with WriteBytes and WriteText.
    static void WritePair(const fs::path& folder, const std::string& scene,
                          const std::vector<std::uint8_t>& bundle) {
        WriteBytes(folder / scene, bundle);
        WriteText(folder / (scene + ".manifest"), engine::Manifest::Of(bundle).ToJson());
    }
    fs::path ServerScenes() const {
        return serverRoot / "Corvellan/StreamingAssets/Android/bundles/crimescenes/v2";
    }
    // Cached and packaged scenes sit directly in crimescenes; the v2 level exists on the server
    // side.
    fs::path CacheScenes() const { return persist / "quorvane_corvellan_dlc/bundles/crimescenes"; }
    void Publish(const std::string& scene) { WritePair(ServerScenes(), scene, MakeBundle(scene)); }
    void Package(const std::string& scene) {
        WritePair(streaming / "bundles/crimescenes", scene, MakeBundle(scene));
    }
    static std::string BundleRequest(const std::string& scene) {
        return std::string(kBundlesPath) + "crimescenes/v2/" + scene;
    }

    // With atPort 0 the port is whatever Start reports. Passing an earlier port brings a new
    // server up at an address already handed out: the assignment destroys the old server before
    // the new one starts.
    void StartServer(const std::vector<std::string>& faults = {}, int atPort = 0) {
        contentserver::ServerOptions options{.root = serverRoot, .port = atPort};
        for (const auto& f : faults) {
            options.faults.push_back(contentserver::Fault::Parse(f).value());
        }
        server = std::make_unique<contentserver::ContentServer>(std::move(options));
        port = server->Start().value();
    }
    // A loopback port with nothing listening, for a server that is down.
    void ServerDown() { port = test_support::LoopbackServer::UnusedPort(); }
    std::string ServerWebpath() const {
        return "http://127.0.0.1:" + std::to_string(port) + "/Corvellan/";
    }

    // The runtime and client are lent as raw pointers, so take fresh Sources after replacing rt.
    // The promotion address uses the port as it stands at this call.
    ContentSources Sources(std::string webpath) {
        return ContentSources{
            .runtime = rt.get(),
            .web = web.get(),
            .locations = {.streamingAssetsDir = streaming,
                          .persistentDataDir = persist,
                          .webpath = std::move(webpath),
                          .promoBaseUrl = "http://127.0.0.1:" + std::to_string(port) + "/"}};
    }

    // Clock and runtime move by the same 1/60 s, even during a transfer, so the virtual length of
    // a download depends on the machine's speed.
    void Frame() {
        clock.Advance(1.0 / 60.0);
        rt->Step(1.f / 60.f);
        // Loopback transfers run on the client's thread; give it the core meanwhile.
        if (web->InFlight() > 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Frames until `done` holds; false after `wallLimit` of real time.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::seconds wallLimit = std::chrono::seconds(20)) {
        // Real time bounds the loop, since virtual time advances however long a transfer hangs. A
        // condition that already holds runs no frame.
        const auto deadline = std::chrono::steady_clock::now() + wallLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Frame();
        }
        return true;
    }
    // Frames until `done` (false after `wallLimit`), virtual time standing still while a
    // transfer is on the wire, so a gap between two requests is the game's own waiting.
    // `times` gets the virtual time at which the server counted each request of `path`.
    bool RunTimingRequests(const std::string& path, std::vector<double>& times,
                           const std::function<bool()>& done,
                           std::chrono::seconds wallLimit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + wallLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            // Read once before the step, so the step that starts a transfer still counts as a full
            // frame and the next one stands still.
            const bool onTheWire = web->InFlight() > 0;
            const double dt = onTheWire ? 0.0 : 1.0 / 60.0;
            clock.Advance(dt);
            rt->Step(static_cast<float>(dt));
            if (onTheWire) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            // Adds one entry per request counted since the last step; two in one step get the same
            // time. Pass `times` empty before the first request, or earlier ones are all stamped
            // with the present time.
            while (static_cast<int>(times.size()) < server->Requests(path)) {
                times.push_back(rt->GetTime().UnscaledTotalTime());
            }
        }
        return true;
    }
    // Virtual seconds, cut down to whole frames: 0.5 gives 30 frames, 0.01 gives none.
    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            Frame();
        }
    }
    // Files directly in a folder, by name.
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> out;
        // With the error code a missing folder yields an empty list instead of an exception, so a
        // test can ask about a cache that was not created yet.
        std::error_code ec;
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            out.push_back(it->path().filename().string());
        }
        // Directory order is unspecified; sorting lets tests compare whole lists.
        std::sort(out.begin(), out.end());
        return out;
    }
};
