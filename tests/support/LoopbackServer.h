#pragma once
// An HTTP server on 127.0.0.1 and an ephemeral port, for tests that need a real socket.
// Routes are set per path and may inject faults: a delay before the answer, any status,
// a body cut short of its Content-Length, a chunked body, redirects, a slow trickle.
// HEAD is answered from the GET route, with headers only. Unknown paths get 404.
// The destructor interrupts delays and trickles, then stops and joins the server threads.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace test_support {

struct LoopbackRoute {
    enum class Body {
        Whole,      // Content-Length, all bytes
        Chunked,    // Transfer-Encoding: chunked, pieces of pieceBytes
        Truncated,  // Content-Length of the whole body, only sendBytes sent, then closed
        Trickle,    // Content-Length, pieces of pieceBytes with pieceInterval between them
    };

    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string location;                // set: a redirect (status 302 unless status is a 3xx)
    std::chrono::milliseconds delay{0};  // before the response starts
    Body mode = Body::Whole;
    std::size_t sendBytes = 0;
    std::size_t pieceBytes = 1 << 20;
    std::chrono::milliseconds pieceInterval{0};
};

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" + path
    std::string Url(std::string_view path) const;

    void Set(const std::string& path, LoopbackRoute route);
    // prefix + "/1" → prefix + "/2" → … → target: `hops` redirects in all; the chain is entered
    // at Url(prefix + "/1"). `target` is a path on this server or an absolute URL.
    void SetRedirectChain(const std::string& prefix, int hops, const std::string& target);

    // Per path: requests seen, bodies sent in full, bodies given up because the client left.
    int Requests(const std::string& path) const;
    int Completed(const std::string& path) const;
    int Aborted(const std::string& path) const;
    // Waits until `condition` holds (re-tested whenever a counter changes) or the timeout.
    bool WaitFor(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // A loopback port with nothing listening: bound, then closed again.
    static int UnusedPort();

private:
    struct Counters {
        int requests = 0;
        int completed = 0;
        int aborted = 0;
    };
    std::shared_ptr<const LoopbackRoute> Find(const std::string& path) const;
    void Count(const std::string& path, int Counters::*field);
    // Sleeps up to `duration`; false once the server is stopping.
    bool Pause(std::chrono::milliseconds duration) const;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    unsigned long version_ = 0;  // bumped on every counter change
    std::map<std::string, std::shared_ptr<const LoopbackRoute>> routes_;
    std::map<std::string, Counters> counters_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    int port_ = 0;
};

}  // namespace test_support
