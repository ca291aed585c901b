/*
 * Exercises an asynchronous web client against a server on the loopback interface and against
 * local files. Sending returns a handle at once; the transfer runs in the background, and its
 * results and callbacks are delivered when the main thread calls Poll. A test therefore registers
 * routes, sends, pumps Poll until the handle is done, then checks the handle, the captured log and
 * the server's counters. A failed request is expected to log one error naming its URL, while
 * cancelling logs none. Delays, trickle rates and timeouts are matched to each other, so changing
 * one can leave a test checking nothing.
 */
#include "engine/net/WebClient.h"

#include "engine/net/CurlLibrary.h"

#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using engine::WebClient;
using engine::WebRequest;
using engine::WebRequestDef;
using test_support::LoopbackRoute;
using Body = test_support::LoopbackRoute::Body;

// Bytes that catch truncation, reordering and text conversion (zeros and high bytes included).
std::string Pattern(size_t size, unsigned seed) {
    // The standard fixes the output of mt19937, so the same size and seed give the same bytes on
    // every call. Tests rely on this when they build the expected body a second time.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& b : bytes) {
        b = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

// Gives each test its own log capture, server and client. Members are destroyed in reverse order,
// so the log capture is still there while client and server shut down.
class WebClientTest : public ::testing::Test {
protected:
    // Polls like the frame loop does, with short real sleeps: the server is a real socket.
    bool PumpUntil(const std::function<bool()>& condition, std::chrono::seconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            // Poll comes before the condition, so the condition sees what this round delivered. It
            // also runs before the deadline check, which means a condition that turns true in the
            // last round still counts.
            client.Poll();
            if (condition()) {
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(1ms);
        }
    }
    bool Finish(const WebRequest& request) {
        // Polling serves the whole client, not just this request: while one is awaited, others in
        // flight move on too, and a later Finish may return in its first round.
        return PumpUntil([&] { return request.IsDone(); });
    }
    size_t ErrorLinesFor(const std::string& url) const {
        size_t count = 0;
        for (const auto& line : log.Errors()) {
            // Matches by substring, so a URL that is the beginning of another one also counts the
            // lines of the longer URL.
            count += line.find(url) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    test_support::LogCapture log;
    test_support::LoopbackServer server;
    WebClient client;  // declared last: stopped before the server goes
};

TEST_F(WebClientTest, GetTextReportsStatusLengthHeadersAndFullProgress) {
    server.Set("/hello", {.body = "hello world", .contentType = "text/plain"});
    server.Set("/empty", {.body = ""});
    auto hello = client.Get(server.Url("/hello"));
    auto empty = client.Get(server.Url("/empty"));
    EXPECT_FALSE(hello.IsDone());  // nothing changes outside Poll()
    ASSERT_TRUE(Finish(hello));
    ASSERT_TRUE(Finish(empty));

    EXPECT_FALSE(hello.HasError()) << hello.ErrorText();
    EXPECT_EQ(hello.Status(), 200);
    EXPECT_EQ(hello.Text(), "hello world");
    EXPECT_EQ(hello.ContentLength(), std::optional<std::uint64_t>(11));
    EXPECT_EQ(hello.Header("Content-Type"), "text/plain");
    EXPECT_EQ(hello.Progress(), 1.f);

    EXPECT_FALSE(empty.HasError()) << empty.ErrorText();
    EXPECT_TRUE(empty.Text().empty());
    // An empty body has no bytes to measure progress by, yet a finished request must still read as
    // complete.
    EXPECT_EQ(empty.Progress(), 1.f);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(WebClientTest, BinaryBodiesLargerThanTheReceiveBufferArriveByteExact) {
    // 3 MiB fill six such buffers. The pieces of 100,000 and 70,000 bytes do not divide them
    // evenly, so piece and buffer boundaries fall in different places.
    const std::string bytes = Pattern(3 << 20, 7);  // several 512 KB receive buffers
    server.Set("/whole", {.body = bytes, .pieceBytes = 100'000});
    server.Set("/chunked", {.body = bytes, .mode = Body::Chunked, .pieceBytes = 70'000});
    auto whole = client.Get(server.Url("/whole"));
    auto chunked = client.Get(server.Url("/chunked"));
    ASSERT_TRUE(Finish(whole));
    ASSERT_TRUE(Finish(chunked));

    for (const WebRequest* request : {&whole, &chunked}) {
        SCOPED_TRACE(request->Url());
        EXPECT_FALSE(request->HasError()) << request->ErrorText();
        ASSERT_EQ(request->Bytes().size(), bytes.size());
        // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both
        // multi-megabyte strings.
        EXPECT_TRUE(request->Text() == bytes);
    }
    EXPECT_EQ(whole.ContentLength(), std::optional<std::uint64_t>(bytes.size()));
    // Chunked transfer states no total in advance, so the length stays unknown even after the body
    // has arrived whole.
    EXPECT_EQ(chunked.ContentLength(), std::nullopt);
}

TEST_F(WebClientTest, HeadGivesStatusAndLengthWithoutTheBody) {
    server.Set("/bundle", {.body = Pattern(2 << 20, 1)});
    auto head = client.Head(server.Url("/bundle"));
    ASSERT_TRUE(Finish(head));
    EXPECT_FALSE(head.HasError()) << head.ErrorText();
    EXPECT_EQ(head.Status(), 200);
    EXPECT_EQ(head.ContentLength(), std::optional<std::uint64_t>(2 << 20));
    EXPECT_TRUE(head.Text().empty());
    // Shows from the server's side that no full body was sent, which the empty text alone would
    // not prove.
    EXPECT_EQ(server.Completed("/bundle"), 0);
}

TEST_F(WebClientTest, HttpErrorStatusIsAnErrorKeepingStatusAndBody) {
    server.Set("/broken", {.status = 500, .body = "boom", .contentType = "text/plain"});
    struct Case {
        std::string path;
        long status;
        std::string body;
    };
    // No route is registered for /missing, so its 404 and body are the server's own answer;
    // /broken is a registered route with an error status. Both must keep the body readable
    // although the request counts as failed.
    for (const Case& c : {Case{"/missing", 404, "not found"}, Case{"/broken", 500, "boom"}}) {
        SCOPED_TRACE(c.path);
        auto request = client.Get(server.Url(c.path));
        ASSERT_TRUE(Finish(request));
        EXPECT_TRUE(request.HasError());
        EXPECT_EQ(request.Status(), c.status);
        EXPECT_EQ(request.Text(), c.body);
        EXPECT_NE(request.ErrorText().find(std::to_string(c.status)), std::string::npos);
        EXPECT_EQ(ErrorLinesFor(server.Url(c.path)), 1u);
    }
}

TEST_F(WebClientTest, RefusedConnectionIsOneLoggedError) {
    const std::string url =
        "http://127.0.0.1:" + std::to_string(test_support::LoopbackServer::UnusedPort()) + "/x";
    auto request = client.Get(url);
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request.HasError());
    // No HTTP answer was ever received, so there is no status to report and 0 stands for that.
    EXPECT_EQ(request.Status(), 0);
    EXPECT_FALSE(request.ErrorText().empty());
    EXPECT_EQ(ErrorLinesFor(url), 1u);
    // Together with the check above, this shows that the line naming the URL is the only error
    // logged.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(WebClientTest, SlowOrSilentServersHitTheConfiguredTimeouts) {
    server.Set("/trickle", {.body = std::string(10'000, 'x'),
                            .mode = Body::Trickle,
                            .pieceBytes = 10,
                            .pieceInterval = 100ms});
    server.Set("/silent", {.body = "late", .delay = 20s});
    struct Case {
        WebRequestDef def;
        std::string errorFragment;
    };
    // The first route sends 10 bytes every 100 ms, about 100 bytes/s against a required 1000, and
    // would need 100 s in all. The second stays silent for 20 s against a limit of 300 ms. Neither
    // could finish within the 10 s of Finish, so only the timeouts can end them.
    Case cases[] = {
        {{.url = server.Url("/trickle"), .lowSpeedBytesPerSecond = 1000, .lowSpeedTime = 1s},
         "too slow"},
        {{.url = server.Url("/silent"), .timeout = 300ms}, "timed out"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.def.url);
        // Copied before the move below, which takes the URL out of the case along with the rest of
        // the definition.
        const std::string url = c.def.url;
        auto request = client.Send(std::move(c.def));
        ASSERT_TRUE(Finish(request));
        EXPECT_TRUE(request.HasError());
        EXPECT_NE(request.ErrorText().find(c.errorFragment), std::string::npos)
            << request.ErrorText();
        EXPECT_EQ(ErrorLinesFor(url), 1u);
    }
}

TEST_F(WebClientTest, BodyCutShortOfItsContentLengthIsAnError) {
    server.Set("/cut",
               {.body = Pattern(1 << 20, 3), .mode = Body::Truncated, .sendBytes = 100'000});
    auto request = client.Get(server.Url("/cut"));
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request.HasError());
    // Only 100,000 of the promised 1,048,576 bytes arrive. Progress may reach 1 for a complete
    // body, not merely because the request is over.
    EXPECT_LT(request.Progress(), 1.f);
    EXPECT_EQ(ErrorLinesFor(server.Url("/cut")), 1u);
}

TEST_F(WebClientTest, BodySizeCapHoldsWithAndWithoutContentLength) {
    // The cap is inclusive: the /fits bodies are exactly 65,536 bytes long and must pass. The
    // chunked routes announce no length, so there the cap can only be applied while bytes come in.
    constexpr std::uint64_t cap = 64 * 1024;
    server.Set("/big", {.body = Pattern(1 << 20, 4), .pieceBytes = 16 * 1024});
    server.Set("/big-chunked",
               {.body = Pattern(1 << 20, 4), .mode = Body::Chunked, .pieceBytes = 16 * 1024});
    server.Set("/fits", {.body = Pattern(cap, 5)});
    server.Set("/fits-chunked",
               {.body = Pattern(cap, 5), .mode = Body::Chunked, .pieceBytes = 10'000});
    struct Case {
        std::string path;
        bool ok;
    };
    // The order matters for the log check: the URL of /big is also the beginning of /big-chunked,
    // so running the chunked case first would make ErrorLinesFor count two lines for /big.
    for (const Case& c : {Case{"/big", false}, Case{"/big-chunked", false}, Case{"/fits", true},
                          Case{"/fits-chunked", true}}) {
        SCOPED_TRACE(c.path);
        auto request = client.Send({.url = server.Url(c.path), .maxBodyBytes = cap});
        ASSERT_TRUE(Finish(request));
        EXPECT_EQ(request.HasError(), !c.ok) << request.ErrorText();
        if (c.ok) {
            EXPECT_EQ(request.Bytes().size(), cap);
        } else {
            EXPECT_NE(request.ErrorText().find("exceeds"), std::string::npos)
                << request.ErrorText();
            // The part received before the cap was hit is not handed out, so a caller cannot
            // mistake it for a short but complete body.
            EXPECT_TRUE(request.Bytes().empty());
            EXPECT_LE(request.BytesReceived(), cap);
            EXPECT_EQ(ErrorLinesFor(server.Url(c.path)), 1u);
        }
    }
}

TEST_F(WebClientTest, RedirectsAreFollowedAtMostFiveTimesAndOnlyToHttp) {
    test_support::TempDir dir;
    dir.Write("secret.txt", "local file");
    server.Set("/final", {.body = "arrived"});
    // A chain of n starts at /name/1, and its last link, /name/n, leads on to the target. Reaching
    // /final through /five therefore takes exactly five redirects.
    server.SetRedirectChain("/three", 3, "/final");
    server.SetRedirectChain("/five", 5, "/final");
    server.SetRedirectChain("/six", 6, "/final");
    server.SetRedirectChain("/tofile", 1, dir.FileUrl("secret.txt"));

    auto three = client.Get(server.Url("/three/1"));
    auto five = client.Get(server.Url("/five/1"));
    ASSERT_TRUE(Finish(three));
    ASSERT_TRUE(Finish(five));
    for (const WebRequest* ok : {&three, &five}) {
        EXPECT_FALSE(ok->HasError()) << ok->ErrorText();
        EXPECT_EQ(ok->Status(), 200);
        EXPECT_EQ(ok->Text(), "arrived");
    }
    // Serves as the baseline for the failing chains: one request from each chain that got through.
    EXPECT_EQ(server.Requests("/final"), 2);

    auto six = client.Get(server.Url("/six/1"));
    auto toFile = client.Get(server.Url("/tofile/1"));
    ASSERT_TRUE(Finish(six));
    ASSERT_TRUE(Finish(toFile));
    EXPECT_TRUE(six.HasError());
    // The fifth redirect leads to /six/6, which is still requested. Its answer is the sixth
    // redirect and is not followed, so the count for /final stays at two.
    EXPECT_EQ(server.Requests("/six/6"), 1);
    EXPECT_EQ(server.Requests("/final"), 2);
    EXPECT_TRUE(toFile.HasError());
    // An error alone would not be enough here: the contents of the local file must not show up in
    // the body either.
    EXPECT_EQ(toFile.Text().find("local file"), std::string_view::npos);
    EXPECT_EQ(ErrorLinesFor(server.Url("/six/1")), 1u);
    EXPECT_EQ(ErrorLinesFor(server.Url("/tofile/1")), 1u);
}

TEST_F(WebClientTest, FileUrlsReadLocalFilesAndAMissingFileIsAnError) {
    test_support::TempDir dir;
    const std::string bytes = Pattern(1 << 20, 9);
    dir.Write("tree/bundles/level_12", bytes);
    auto present = client.Get(dir.FileUrl("tree/bundles/level_12"));
    auto missing = client.Get(dir.FileUrl("tree/bundles/level_13"));
    ASSERT_TRUE(Finish(present));
    ASSERT_TRUE(Finish(missing));

    EXPECT_FALSE(present.HasError()) << present.ErrorText();
    EXPECT_TRUE(present.Text() == bytes);
    EXPECT_EQ(present.Progress(), 1.f);
    EXPECT_TRUE(missing.HasError());
    EXPECT_EQ(ErrorLinesFor(dir.FileUrl("tree/bundles/level_13")), 1u);
    // The successful read must log no error, so the one line belongs to the missing file.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(WebClientTest, FileUrlsAreReadAsLibcurlReadsThem) {
    test_support::TempDir dir;
    dir.Write("tree/with space/scene", "scene bytes");
    dir.Write("big", std::string(4096, 'b'));
    const std::string root = dir.FileUrl("");  // "file:///tmp/.../"
    const std::string path = root.substr(7);
    struct Case {
        std::string url;
        std::optional<std::string> body;  // none: an error
        // The default of 1 MiB is far above the sizes used here, so the cap matters only in the
        // two cases that set it: 4095 is one byte short for the 4096-byte file, 4096 just enough.
        std::uint64_t maxBodyBytes = 1u << 20;
    };
    const std::vector<Case> cases = {
        {root + "tree/with%20space/scene", "scene bytes"},
        {"file://localhost" + path + "tree/with%20space/scene", "scene bytes"},
        {"FILE://" + path + "tree/with%20space/scene?x=1#top", "scene bytes"},
        {root + "tree/with%2", std::nullopt},               // a broken escape
        {root + "tree/with%00space/scene", std::nullopt},   // a NUL would cut the path
        {"file://elsewhere" + path + "big", std::nullopt},  // another host
        {root + "tree", std::nullopt},                      // a folder
        {root + "big", std::nullopt, 4095},                 // over the cap: nothing read
        {root + "big", std::string(4096, 'b'), 4096},
    };
    for (const auto& c : cases) {
        auto request = client.Send({.url = c.url, .maxBodyBytes = c.maxBodyBytes});
        ASSERT_TRUE(Finish(request)) << c.url;
        // There is no HTTP exchange with a file, so the status is 0 on success as well. HasError,
        // not the status, tells the outcomes apart.
        EXPECT_EQ(request.Status(), 0) << c.url;
        if (c.body) {
            EXPECT_FALSE(request.HasError()) << c.url << ": " << request.ErrorText();
            EXPECT_EQ(request.Text(), *c.body) << c.url;
            EXPECT_EQ(request.Progress(), 1.f) << c.url;
        } else {
            EXPECT_TRUE(request.HasError()) << c.url;
            EXPECT_TRUE(request.Bytes().empty()) << c.url;
        }
    }
}

TEST_F(WebClientTest, HeadOfAFileAnnouncesItsLengthWithoutABody) {
    test_support::TempDir dir;
    dir.Write("bundle", std::string(1234, 'x'));
    auto head = client.Head(dir.FileUrl("bundle"));
    ASSERT_TRUE(Finish(head));
    EXPECT_FALSE(head.HasError()) << head.ErrorText();
    // The length is available both as a number in the response and as text among the headers, so
    // code written for HTTP answers can read it the same way for files.
    EXPECT_EQ(head.Response().contentLength, 1234u);
    EXPECT_EQ(head.Header("content-length"), "1234");
    EXPECT_TRUE(head.Bytes().empty());
}

// A game on its built content reads only file:// URLs, and those must not cost the start-up
// the loading of libcurl and its libraries. Run in a fresh process, where nothing else has
// loaded it yet.
TEST(WebClientLibrary, FileUrlsNeverLoadLibcurl) {
    // In this style the child process runs the test binary again from the start and enters only
    // this test, rather than going on from a copy of a process in which earlier tests may already
    // have loaded the library.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the result: 0 means the file was read and libcurl is not loaded, 2
    // that the read failed or did not finish, 3 that the library was loaded. The client's block
    // closes before that question is asked, so its shutdown is covered too.
    EXPECT_EXIT(
        {
            test_support::TempDir dir;
            dir.Write("local", "bytes");
            {
                WebClient client;
                auto request = client.Get(dir.FileUrl("local"));
                for (int i = 0; i < 10000 && !request.IsDone(); ++i) {
                    // The child has its own client and no fixture, hence this loop in place of
                    // PumpUntil. With 1 ms of sleep per round it gives up after roughly ten
                    // seconds.
                    client.Poll();
                    std::this_thread::sleep_for(1ms);
                }
                if (!request.IsDone() || request.Text() != "bytes") {
                    std::exit(2);
                }
            }
            std::exit(engine::LoadedCurl() == nullptr ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(WebClientTest, ProgressNeverFallsAndEndsAtOneBeforeTheDoneCallback) {
    // Sixteen pieces, 5 ms apart, stretch the transfer to some 80 ms, long enough for polling
    // every millisecond or so to catch values strictly between 0 and 1.
    server.Set("/bundle", {.body = Pattern(256 * 1024, 2),
                           .mode = Body::Trickle,
                           .pieceBytes = 16 * 1024,
                           .pieceInterval = 5ms});
    std::vector<float> polled, reported;
    int doneCalls = 0;
    float progressAtDone = -1.f;
    auto request = client.Send({.url = server.Url("/bundle"),
                                .onProgress = [&](float p) { reported.push_back(p); },
                                .onDone =
                                    [&](const engine::WebResponse& response) {
                                        ++doneCalls;
                                        EXPECT_FALSE(response.error);
                                        // Records what had been reported by the time onDone ran.
                                        // It stays at -1 if no progress call came first, which
                                        // fails the check against 1 below.
                                        progressAtDone = reported.empty() ? -1.f : reported.back();
                                    }});
    ASSERT_TRUE(PumpUntil([&] {
        // Sampled inside the condition, so there is one value per Poll, the one from the final
        // round included.
        polled.push_back(request.Progress());
        return request.IsDone();
    }));
    EXPECT_FALSE(request.HasError()) << request.ErrorText();
    // Equal neighbours count as sorted, so progress may stand still between two polls but not go
    // back.
    EXPECT_TRUE(std::is_sorted(polled.begin(), polled.end()));
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_TRUE(
        std::any_of(polled.begin(), polled.end(), [](float p) { return p > 0.f && p < 1.f; }));
    EXPECT_EQ(polled.back(), 1.f);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 1.f);
    EXPECT_EQ(progressAtDone, 1.f);
    EXPECT_EQ(doneCalls, 1);
}

TEST_F(WebClientTest, CancellingOrDroppingARunningRequestAbortsTheTransfer) {
    // At 1 KiB every 5 ms the 4 MiB body needs about 20 s, so the transfer is certainly still
    // running when it gets cancelled or dropped.
    server.Set("/endless", {.body = Pattern(4 << 20, 6),
                            .mode = Body::Trickle,
                            .pieceBytes = 1024,
                            .pieceInterval = 5ms});
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "handle dropped" : "Cancel()");
        // Both rounds use the same route and the counter keeps growing, so an abort is recognised
        // by an increase and not by a fixed value.
        const int abortedBefore = server.Aborted("/endless");
        bool called = false;
        auto request = std::make_unique<WebRequest>(
            client.Send({.url = server.Url("/endless"),
                         .onDone = [&](const engine::WebResponse&) { called = true; }}));
        // Waits for the first bytes, so that what is aborted is a live connection and not a
        // request still waiting in line.
        ASSERT_TRUE(PumpUntil([&] { return request->BytesReceived() > 0; }));
        if (drop) {
            request.reset();
        } else {
            request->Cancel();
            EXPECT_TRUE(request->IsDone());
            EXPECT_TRUE(request->HasError());
            EXPECT_EQ(request->ErrorText(), "cancelled");
        }
        // The server notices on its next write that the client went away.
        EXPECT_TRUE(server.WaitFor([&] { return server.Aborted("/endless") > abortedBefore; }));
        // Gives a completion that was already on its way the chance to come through. Even then
        // onDone must stay silent for a cancelled or dropped request.
        client.Poll();
        client.Poll();
        EXPECT_FALSE(called);
        EXPECT_EQ(client.InFlight(), 0u);
    }
    EXPECT_TRUE(log.Errors().empty());  // cancelling is not a failure
}

TEST_F(WebClientTest, ManyConcurrentRequestsAllCompleteIntact) {
    std::vector<std::string> bodies;
    for (int i = 0; i < 8; ++i) {
        // The sizes double from 1000 to 128,000 bytes, and each has its own seed, so a body
        // delivered to the wrong request is noticed.
        bodies.push_back(Pattern(1000u << i, static_cast<unsigned>(i)));
        server.Set("/file" + std::to_string(i), {.body = bodies.back(),
                                                 .mode = i % 2 ? Body::Chunked : Body::Whole,
                                                 .pieceBytes = 50'000});
    }
    std::vector<WebRequest> requests;
    int doneCalls = 0;
    for (int i = 0; i < 48; ++i) {
        // Growing the vector relocates handles whose requests are already under way, so a handle
        // must stay tied to its request when it is moved.
        requests.push_back(
            client.Send({.url = server.Url("/file" + std::to_string(i % 8)),
                         .onDone = [&](const engine::WebResponse&) { ++doneCalls; }}));
    }
    // No Poll has run yet, so this count covers requests from the moment they are sent.
    EXPECT_EQ(client.InFlight(), 48u);
    ASSERT_TRUE(PumpUntil([&] { return doneCalls == 48; }, 30s));
    for (int i = 0; i < 48; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(requests[i].IsDone());
        EXPECT_FALSE(requests[i].HasError()) << requests[i].ErrorText();
        EXPECT_TRUE(requests[i].Text() == bodies[i % 8]);
    }
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(WebClientTest, ReusedBodyMemoryNeverLeaksIntoTheNextDownload) {
    // Dropped bodies are recycled for later downloads; each must still read exactly its own.
    const std::string large = Pattern(9 << 20, 11), other = Pattern(7 << 20, 12);
    const std::string small = Pattern(300'000, 13);
    server.Set("/large", {.body = large});
    server.Set("/other", {.body = other});
    server.Set("/small-chunked", {.body = small, .mode = Body::Chunked, .pieceBytes = 64 * 1024});
    const std::map<std::string, const std::string*> expected = {
        {"/large", &large}, {"/other", &other}, {"/small-chunked", &small}};
    std::string taken;
    // The 7 MiB body follows the 9 MiB one, and the small chunked one follows both, so bytes left
    // over from a longer body would show. Each round's handle goes away at the end of the round,
    // which gives its memory back before the next download.
    for (const std::string path : {"/large", "/other", "/small-chunked", "/large", "/other"}) {
        SCOPED_TRACE(path);
        auto request = client.Get(server.Url(path));
        ASSERT_TRUE(Finish(request));
        ASSERT_FALSE(request.HasError()) << request.ErrorText();
        EXPECT_TRUE(request.Text() == *expected.at(path));
        if (path == "/small-chunked") {
            // Taking the body moves it out of the request, which is left empty. The copy is
            // compared only after two more downloads, when reused memory would already have been
            // overwritten.
            taken = request.TakeBody();
            EXPECT_TRUE(request.Text().empty());
        }
    }
    EXPECT_TRUE(taken == small);  // a taken body is the caller's, untouched by later downloads
}

TEST_F(WebClientTest, ReusedHandlesForgetThePreviousRequestsOptions) {
    // One request at a time, so each reuses the handle the one before released.
    server.Set("/body", {.body = "full body"});
    server.Set("/late", {.body = "late body", .delay = 600ms});
    // The special request comes first in both pairs: a HEAD before the GET, then a 200 ms timeout
    // before a request without one. The route answers after 600 ms, so a timeout carried over
    // would make the last request fail.
    auto head = client.Head(server.Url("/body"));
    ASSERT_TRUE(Finish(head));
    auto get = client.Get(server.Url("/body"));
    ASSERT_TRUE(Finish(get));
    EXPECT_EQ(get.Text(), "full body");  // not a HEAD any more

    auto hasty = client.Send({.url = server.Url("/late"), .timeout = 200ms});
    ASSERT_TRUE(Finish(hasty));
    EXPECT_TRUE(hasty.HasError());
    auto patient = client.Get(server.Url("/late"));
    ASSERT_TRUE(Finish(patient));
    EXPECT_FALSE(patient.HasError()) << patient.ErrorText();  // the short timeout did not stick
    EXPECT_EQ(patient.Text(), "late body");
}

// A transfer that failed (here a redirect to a refused protocol) must not hand its
// handle to the next, unrelated request.
TEST_F(WebClientTest, ARequestAfterAFailedTransferIsSetUpAfresh) {
    test_support::TempDir dir;
    dir.Write("secret.txt", "local file");
    server.Set("/final", {.body = "arrived"});
    server.SetRedirectChain("/tofile", 1, dir.FileUrl("secret.txt"));
    // Three rounds also put a refused request after a successful one, so the change is tested in
    // both directions.
    for (int i = 0; i < 3; ++i) {
        auto refused = client.Get(server.Url("/tofile/1"));
        ASSERT_TRUE(Finish(refused));
        EXPECT_TRUE(refused.HasError());
        auto next = client.Get(server.Url("/final"));
        ASSERT_TRUE(Finish(next));
        EXPECT_FALSE(next.HasError()) << next.ErrorText();
        EXPECT_EQ(next.Text(), "arrived");
    }
}

// The default low-speed floor lets a slow link through but not a server that drips a
// few bytes to hold the connection (checked over one second instead of the default's).
TEST_F(WebClientTest, TheDefaultLowSpeedFloorStopsADripButNotASlowLink) {
    server.Set("/drip", {.body = std::string(2'000, 'x'),
                         .mode = Body::Trickle,
                         .pieceBytes = 4,
                         .pieceInterval = 100ms});
    server.Set("/slow", {.body = Pattern(160'000, 3),
                         .mode = Body::Trickle,
                         .pieceBytes = 8'000,
                         .pieceInterval = 100ms});
    // Only the time is shortened; the required rate stays at its default. The drip delivers 40
    // bytes/s and the slow link 80,000, so the default has to lie between them. The slow body
    // takes about 2 s, longer than the one-second window, so the floor really is applied to it.
    auto drip = client.Send({.url = server.Url("/drip"), .lowSpeedTime = 1s});
    auto slow = client.Send({.url = server.Url("/slow"), .lowSpeedTime = 1s});
    ASSERT_TRUE(Finish(drip));
    ASSERT_TRUE(Finish(slow));
    EXPECT_TRUE(drip.HasError());
    EXPECT_NE(drip.ErrorText().find("too slow"), std::string::npos) << drip.ErrorText();
    EXPECT_FALSE(slow.HasError()) << slow.ErrorText();
    EXPECT_EQ(slow.Text(), Pattern(160'000, 3));
}

TEST_F(WebClientTest, CallbacksRunOnTheMainThreadAndMaySendMoreRequests) {
    server.Set("/a", {.body = "first"});
    server.Set("/b", {.body = "second"});
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> order;
    // Lives outside the callback because dropping a handle aborts its request; a local variable
    // inside onDone would end the second transfer as soon as it was sent.
    WebRequest second;
    auto first = client.Send(
        {.url = server.Url("/a"), .onDone = [&](const engine::WebResponse& r) {
             EXPECT_EQ(std::this_thread::get_id(), mainThread);
             order.push_back(r.body);
             // Sends from within Poll, which is what runs this callback, so Poll has to cope with
             // a new request being added while it delivers results.
             second = client.Send(
                 {.url = server.Url("/b"), .onDone = [&](const engine::WebResponse& r2) {
                      EXPECT_EQ(std::this_thread::get_id(), mainThread);
                      order.push_back(r2.body);
                  }});
         }});
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(WebClientTest, AThrowingCallbackIsLoggedAndOthersStillRun) {
    server.Set("/a", {.body = "a"});
    int calls = 0;
    auto throwing =
        client.Send({.url = server.Url("/a"), .onDone = [&](const engine::WebResponse&) {
                         // Counted before the throw, so the wait below can reach two. The
                         // exception must stay inside Poll: if it escaped, it would pass through
                         // PumpUntil and end the test.
                         ++calls;
                         throw std::runtime_error("handler bug");
                     }});
    auto fine = client.Send(
        {.url = server.Url("/a"), .onDone = [&](const engine::WebResponse&) { ++calls; }});
    ASSERT_TRUE(PumpUntil([&] { return calls == 2; }));
    EXPECT_EQ(log.Count("handler bug"), 1u);
    client.Poll();  // still usable
}

TEST_F(WebClientTest, RequestThatCannotBeSetUpFailsWithALogLine) {
    // libcurl refuses option strings beyond 8 MB, so the URL setopt fails.
    const std::string url = server.Url("/") + std::string(9'000'000, 'a');
    auto request = client.Get(url);
    // Even a request that never starts reports its failure through Poll, so callers wait for it
    // like for any other.
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request.HasError());
    EXPECT_NE(request.ErrorText().find("curl_easy_setopt"), std::string::npos)
        << request.ErrorText();
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_LT(errors[0].size(), 2000u);  // the log line does not carry the whole URL
}

TEST(WebClientShutdown, DestroyingTheClientEndsRunningRequests) {
    test_support::LoopbackServer server;
    server.Set("/endless", {.body = std::string(1 << 20, 'z'),
                            .mode = Body::Trickle,
                            .pieceBytes = 100,
                            .pieceInterval = 10ms});
    // Declared outside the block so that it outlives the client. It must still answer correctly
    // afterwards, without reaching for anything the client owned.
    WebRequest request;
    {
        WebClient client;
        request = client.Get(server.Url("/endless"));
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (request.BytesReceived() == 0 && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            std::this_thread::sleep_for(1ms);
        }
        // Stops here if the loop ran into its deadline; otherwise the test would destroy a client
        // whose transfer had not begun.
        ASSERT_GT(request.BytesReceived(), 0u);
    }
    // No Poll can run any more, so the client's destructor itself has to mark the request as done
    // and failed.
    EXPECT_TRUE(request.IsDone());
    EXPECT_TRUE(request.HasError());
    request.Cancel();  // harmless once the client is gone
    EXPECT_TRUE(server.WaitFor([&] { return server.Aborted("/endless") == 1; }));
}

TEST(WebClientShutdown, ClientsDestroyedRightAfterSendingStopCleanly) {
    // Requests dropped at once and clients destroyed before their thread picked anything up:
    // each path must release every transfer without deadlock or leak.
    test_support::LoopbackServer server;
    server.Set("/x", {.body = Pattern(2 << 20, 13)});
    for (int round = 0; round < 20; ++round) {
        WebClient client;
        // Declared after the client, so at the end of the round this handle is dropped first and
        // the client is destroyed right behind it, with the request hardly begun.
        WebRequest kept = client.Get(server.Url("/x"));
        for (int i = 0; i < 3; ++i) {
            client.Get(server.Url("/x"));  // handle dropped on the spot
        }
        // Odd rounds poll once before shutdown, even rounds not at all, so both ways into the
        // destructor are covered.
        if (round % 2) {
            client.Poll();
        }
    }
    // Getting here is the result: a deadlock in any of the twenty shutdowns would keep the test
    // from reaching this line.
    SUCCEED();
}

}  // namespace
