/*
 * Runs the content server on a real local port and checks its answers, both for plain files and
 * with faults injected. Each test builds a Tree on disk, turns fault strings into ServerOptions,
 * starts the server and talks to it on the port that Start returns. httplib stands for an ordinary
 * client; RawGet is used where the exact request target or the exact bytes received matter. The
 * Tree is declared before the server in each test, so the files outlive the server that reads
 * them.
 */
#include "tools/contentserver/lib/ContentServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <future>
#include <string>

#include "tests/support/TempDir.h"

using contentserver::ContentServer;
using contentserver::Fault;
using contentserver::ServerOptions;
namespace fs = std::filesystem;

namespace {

constexpr const char* kBundlePath = "/Corvellan/StreamingAssets/Android/bundles/crimescenes/v2/";

// A server/ tree as the content build lays it out, with a secret beside it.
struct Tree {
    test_support::TempDir dir;
    fs::path root;
    // Long enough for the truncate and throttle tests to see a part of it; they rely on the 5000.
    std::string bundle = std::string(5000, 'z');

    Tree() {
        root = dir.Path() / "server";
        dir.Write(std::string("server") + kBundlePath + "kitchen_01", bundle);
        // Exactly 13 bytes, the Content-Length the HEAD check expects.
        dir.Write(std::string("server") + kBundlePath + "kitchen_01.manifest", "{\"size\":5000}");
        dir.Write("secret.txt", "outside the tree");
        // The link's own path lies inside the root and its target outside, so a check on the path
        // text alone would let it through. It needs the Corvellan folder made by the writes above.
        fs::create_symlink(dir.Path() / "secret.txt", root / "Corvellan" / "link.txt");
    }
};

ServerOptions Options(const Tree& tree, std::vector<std::string> faults = {}) {
    ServerOptions options;
    options.root = tree.root;
    for (const auto& f : faults) {
        auto fault = Fault::Parse(f);
        EXPECT_TRUE(fault) << f;
        options.faults.push_back(*fault);
    }
    return options;
}

// What a plain socket receives for one request target, byte for byte.
std::string RawGet(int port, const std::string& target) {
    // A plain socket sends the target just as written and keeps whatever arrives, where a client
    // library may encode the path or turn a short body into an error.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return "connect failed";
    }
    // A server that stays silent ends the read after ten seconds instead of hanging the test.
    timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // Connection: close makes the server end the connection after its answer, which is what
    // finishes the read loop. MSG_NOSIGNAL on the send keeps a connection that is already closed
    // from raising SIGPIPE.
    const std::string request =
        "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string received;
    char buffer[4096];
    ssize_t n;
    // recv gives 0 on a normal close and -1 on a timeout or reset; either way the bytes received
    // so far are returned.
    while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
        received.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return received;
}

std::string StatusLine(const std::string& raw) {
    return raw.substr(0, raw.find("\r\n"));
}

}  // namespace

TEST(ContentServerTest, ServesTheTreeAsTheGameAsksForIt) {
    Tree tree;
    ContentServer server(Options(tree));
    auto port = server.Start();
    ASSERT_TRUE(port) << port.error().message;
    httplib::Client client("127.0.0.1", *port);

    auto got = client.Get(std::string(kBundlePath) + "kitchen_01");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, tree.bundle);
    // The game's base URL ends in "Corvellan/" and it appends "/StreamingAssets/".
    auto doubled =
        client.Get("/Corvellan//StreamingAssets/Android/bundles/crimescenes/v2/kitchen_01");
    ASSERT_TRUE(doubled);
    EXPECT_EQ(doubled->status, 200);
    // HEAD must announce the size a GET would send, but carry no body.
    auto head = client.Head(std::string(kBundlePath) + "kitchen_01.manifest");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Length"), "13");
    EXPECT_TRUE(head->body.empty());
    // Folders inside the tree, and the root itself, answer like a missing file: there is no
    // listing.
    for (const char* missing : {"/Corvellan/absent", "/Corvellan", "/"}) {
        auto res = client.Get(missing);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << missing;
    }
    // Requests are counted by path: the doubled-slash request reached the same file but isn't
    // counted under this spelling, and the HEAD was for the manifest.
    EXPECT_EQ(server.Requests(std::string(kBundlePath) + "kitchen_01"), 1);
}

TEST(ContentServerTest, NeverServesAPathOutsideTheTree) {
    Tree tree;
    ContentServer server(Options(tree));
    auto port = server.Start();
    ASSERT_TRUE(port);
    // Covers plain dot segments, the same with %2e for the dot or %2f for the slash, a symbolic
    // link, a backslash and an encoded NUL byte.
    for (const char* target : {"/../secret.txt", "/Corvellan/../../secret.txt",
                               "/%2e%2e/secret.txt", "/Corvellan/..%2f..%2fsecret.txt",
                               "/Corvellan/link.txt", "/..\\secret.txt", "/%00/../secret.txt"}) {
        const auto raw = RawGet(*port, target);
        EXPECT_EQ(raw.find("outside the tree"), std::string::npos) << target;
        // Matches statuses 400 to 409. Without this check a failed connection or an empty answer
        // would also pass, since neither contains the secret.
        EXPECT_NE(StatusLine(raw).find(" 40"), std::string::npos) << target << ": " << raw;
    }
}

TEST(ContentServerTest, StatusFaultsApplyToMatchingPathsAndCanRunOut) {
    Tree tree;
    // The @2 limits the second fault to two requests, so the third gets the real file. The
    // manifest fault has no count and still applies at the end.
    ContentServer server(Options(tree, {"*.manifest=404", "*/kitchen_01=500@2"}));
    auto port = server.Start();
    ASSERT_TRUE(port);
    httplib::Client client("127.0.0.1", *port);
    const std::string bundle = std::string(kBundlePath) + "kitchen_01";
    EXPECT_EQ(client.Get(bundle + ".manifest")->status, 404);
    EXPECT_EQ(client.Get(bundle)->status, 500);
    EXPECT_EQ(client.Get(bundle)->status, 500);
    auto third = client.Get(bundle);
    EXPECT_EQ(third->status, 200);
    EXPECT_EQ(third->body, tree.bundle);
    EXPECT_EQ(client.Get(bundle + ".manifest")->status, 404);
}

TEST(ContentServerTest, AnyStatusCanBeInjected) {
    Tree tree;
    // The lone * matches any path, slashes included. 503 needs the status: form; the bare number
    // is used for 404 and 500.
    ContentServer server(Options(tree, {"*=status:503"}));
    auto port = server.Start();
    ASSERT_TRUE(port);
    httplib::Client client("127.0.0.1", *port);
    EXPECT_EQ(client.Get(std::string(kBundlePath) + "kitchen_01")->status, 503);
}

TEST(ContentServerTest, TruncatedBodyPromisesMoreThanItSends) {
    Tree tree;
    // The header still gives the full 5000 while 100 bytes follow. The raw read shows both
    // numbers; httplib must report the same answer as a failed request.
    ContentServer server(Options(tree, {"*/kitchen_01=truncate:100"}));
    auto port = server.Start();
    ASSERT_TRUE(port);
    const auto raw = RawGet(*port, std::string(kBundlePath) + "kitchen_01");
    EXPECT_EQ(StatusLine(raw), "HTTP/1.1 200 OK");
    EXPECT_NE(raw.find("Content-Length: 5000"), std::string::npos);
    // Skips the four bytes of the blank line that ends the headers.
    const auto body = raw.substr(raw.find("\r\n\r\n") + 4);
    EXPECT_EQ(body, tree.bundle.substr(0, 100));
    httplib::Client client("127.0.0.1", *port);
    EXPECT_FALSE(client.Get(std::string(kBundlePath) + "kitchen_01"));
}

TEST(ContentServerTest, DroppedConnectionAnswersNothing) {
    Tree tree;
    ContentServer server(Options(tree, {"*/kitchen_01=drop@1"}));
    auto port = server.Start();
    ASSERT_TRUE(port);
    EXPECT_EQ(RawGet(*port, std::string(kBundlePath) + "kitchen_01"), "");
    // Used up: the next request is served.
    EXPECT_EQ(StatusLine(RawGet(*port, std::string(kBundlePath) + "kitchen_01")),
              "HTTP/1.1 200 OK");
}

TEST(ContentServerTest, ThrottledBodyArrivesInSmallPiecesAndWhole) {
    Tree tree;
    // At 10000 bytes a second the 5000-byte body takes about half a second.
    ContentServer server(Options(tree, {"*/kitchen_01=throttle:10000"}));
    auto port = server.Start();
    ASSERT_TRUE(port);
    httplib::Client client("127.0.0.1", *port);
    std::string body;
    int pieces = 0;
    auto res =
        client.Get(std::string(kBundlePath) + "kitchen_01", [&](const char* data, std::size_t n) {
            // Returning true tells httplib to go on; the pieces are joined here because a receiver
            // callback takes the body in place of the response.
            body.append(data, n);
            ++pieces;
            return true;
        });
    ASSERT_TRUE(res);
    EXPECT_EQ(body, tree.bundle);
    // The limit is well under ten because TCP may merge pieces before the callback sees them.
    EXPECT_GE(pieces, 3);  // ten 500-byte pieces, 50 ms apart
}

TEST(ContentServerTest, DelayHoldsTheAnswerAndStopCutsItShort) {
    Tree tree;
    ContentServer server(Options(tree, {"*/kitchen_01=delay:60000"}));
    auto port = server.Start();
    ASSERT_TRUE(port);
    httplib::Client impatient("127.0.0.1", *port);
    // Seconds, then microseconds: 200 ms, far below the 60000 ms delay, so this client gives up
    // first.
    impatient.set_read_timeout(0, 200 * 1000);
    EXPECT_FALSE(impatient.Get(std::string(kBundlePath) + "kitchen_01"));
    // Other paths are not delayed.
    httplib::Client client("127.0.0.1", *port);
    EXPECT_EQ(client.Get(std::string(kBundlePath) + "kitchen_01.manifest")->status, 200);

    // Runs on its own thread so that the test can call Stop while the request is held. Its 120 s
    // timeout exceeds the delay, so the client won't be what ends the wait.
    auto waiting = std::async(std::launch::async, [&] {
        httplib::Client patient("127.0.0.1", *port);
        patient.set_read_timeout(120, 0);
        return patient.Get(std::string(kBundlePath) + "kitchen_01");
    });
    // Two, because the impatient request already counted as one. Stopping before the second has
    // arrived would not test a held answer.
    ASSERT_TRUE(server.WaitForRequests(std::string(kBundlePath) + "kitchen_01", 2));
    server.Stop();  // must not wait out the minute
    // 30 s is half the delay, so a finished request means that Stop cut it short.
    EXPECT_EQ(waiting.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

TEST(ContentServerTest, StartFailsCleanlyWithoutATree) {
    ServerOptions options;
    options.root = "/nonexistent/tree";
    ContentServer server(options);
    EXPECT_FALSE(server.Start());
}

TEST(FaultTest, ParsesEveryKindAndRefusesNonsense) {
    auto delay = Fault::Parse("*/v2/*=delay:1500");
    ASSERT_TRUE(delay);
    EXPECT_EQ(delay->pattern, "*/v2/*");
    EXPECT_EQ(delay->kind, Fault::Kind::Delay);
    EXPECT_EQ(delay->value, 1500u);
    // -1 stands for no limit; an @ suffix sets a positive count, as in drop@3 below.
    EXPECT_EQ(delay->times, -1);
    auto drop = Fault::Parse("*.manifest=drop@3");
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->kind, Fault::Kind::Drop);
    EXPECT_EQ(drop->times, 3);
    EXPECT_EQ(Fault::Parse("*=404")->value, 404u);
    EXPECT_EQ(Fault::Parse("*=500")->value, 500u);
    EXPECT_EQ(Fault::Parse("*=status:418")->value, 418u);
    // Zero is valid for truncate, meaning headers with no body, while throttle:0 is refused below
    // because nothing would ever be sent.
    EXPECT_EQ(Fault::Parse("*=truncate:0")->kind, Fault::Kind::Truncate);
    EXPECT_EQ(Fault::Parse("*=throttle:100")->kind, Fault::Kind::Throttle);
    // The pattern covers the whole path and * crosses slashes: in /x/a/b the first * takes /x,
    // then /a matches, and the last * takes /b. /x/b has no /a in it.
    EXPECT_TRUE(Fault::Parse("*/a*=404")->Matches("/x/a/b"));
    EXPECT_FALSE(Fault::Parse("*/a*=404")->Matches("/x/b"));
    // Among these, 99 and 600 lie just outside the accepted statuses, delay lacks its value, drop
    // has one it doesn't take, and a count of 0 would make a fault that never fires.
    for (const char* bad :
         {"", "=404", "*", "*=", "*=403", "*=delay", "*=delay:x", "*=delay:-1", "*=status:99",
          "*=status:600", "*=throttle:0", "*=drop:1", "*=404@0", "*=404@x", "*=teleport"}) {
        EXPECT_FALSE(Fault::Parse(bad)) << bad;
    }
}
