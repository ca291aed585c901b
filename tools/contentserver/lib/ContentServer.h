#pragma once
// Serves a folder (the built content/server/ tree) over HTTP on 127.0.0.1 with GET
// and HEAD, and applies the configured faults to matching paths. Nothing outside
// the folder is ever served. Runs on its own threads from Start() until Stop() or
// destruction; Stop() cuts running delays and throttled bodies short.
//
//   ContentServer server({.root = tree, .faults = {*Fault::Parse("*.manifest=404")}});
//   auto port = server.Start();   // 0 in the options: an ephemeral port

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Error.h"
#include "tools/contentserver/lib/Fault.h"
#include "tools/contentserver/lib/TreePath.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace contentserver {

struct ServerOptions {
    std::filesystem::path root;
    int port = 0;
    std::vector<Fault> faults;
    bool logRequests = false;
    std::uint64_t maxFileBytes = 256ull << 20;
};

class ContentServer {
public:
    explicit ContentServer(ServerOptions options);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds and starts serving; gives the port.
    engine::Result<int> Start();
    void Stop();

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    // Requests seen for a path (as requested, decoded).
    int Requests(const std::string& path) const;
    // Waits until `path` has seen `count` requests, or the timeout.
    bool WaitForRequests(const std::string& path, int count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    struct Plan {
        std::chrono::milliseconds delay{0};
        int status = 200;
        bool drop = false;
        std::uint64_t truncateAt = UINT64_MAX;
        std::uint64_t bytesPerSecond = 0;
    };

    void Handle(const httplib::Request& request, httplib::Response& response);
    Plan PlanFor(const std::string& path);
    // Sleeps up to `duration`; false once the server is stopping.
    bool Pause(std::chrono::milliseconds duration) const;

    ServerOptions options_;
    TreePath tree_;
    std::vector<std::unique_ptr<std::atomic<int>>> faultUses_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;  // stopping, or a request counted
    bool stopping_ = false;
    std::map<std::string, int> requests_;
};

}  // namespace contentserver
