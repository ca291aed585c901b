/*
 * Serves a folder over HTTP on the loopback address and spoils chosen answers on purpose. Start
 * binds the port and runs the listening loop on its own thread; each request then enters Handle,
 * which counts it, asks PlanFor to merge the matching faults into one Plan, and applies that plan
 * before and while sending the file. mutex_ guards the request counts and the stopping flag, and
 * changed_ wakes both callers waiting for a count and handlers sleeping in Pause. Stop relies on
 * that wakeup to end sleeping handlers before it joins the thread.
 */
#include "tools/contentserver/lib/ContentServer.h"

#include <atomic>
#include <chrono>
#include <memory>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <httplib.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace contentserver {
namespace {

// Gives the port in host byte order for either end of a connection. Other socket families, such as
// Unix sockets, give -1, which equals no TCP port.
int LocalPort(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    return -1;
}

// httplib gives a handler no socket, only the two ports of its connection. To drop a
// connection without a byte of answer, find that socket among our descriptors and
// shut it down; httplib's own write then fails and it closes the descriptor itself.
bool ShutDownConnection(int localPort, int remotePort) {
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) {
        return false;
    }
    bool done = false;
    while (dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", where strtol consumes nothing, and the descriptor that this
        // directory scan itself holds open.
        if (end == entry->d_name || *end != '\0' || fd == ::dirfd(dir)) {
            continue;
        }
        struct stat st {};
        if (::fstat(static_cast<int>(fd), &st) != 0 || !S_ISSOCK(st.st_mode)) {
            continue;
        }
        sockaddr_storage local{}, peer{};
        socklen_t localLen = sizeof local, peerLen = sizeof peer;
        // Both calls return nonzero on failure. The listening socket has no peer, so getpeername
        // fails on it and it is never shut down here.
        if (::getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localLen) ||
            ::getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerLen)) {
            continue;
        }
        // The order of the two ports matters when the client lives in the same process: with the
        // server on 8080 and the client on 50000, the server's socket is (8080, 50000) and the
        // client's own is (50000, 8080). Only the first may match.
        if (LocalPort(local) == localPort && LocalPort(peer) == remotePort) {
            ::shutdown(static_cast<int>(fd), SHUT_RDWR);
            done = true;
            break;
        }
    }
    ::closedir(dir);
    return done;
}

// The comparison is case-sensitive, and names without a listed extension, such as "kitchen_01" or
// "kitchen_01.manifest", go out as plain bytes.
std::string ContentType(const std::filesystem::path& file) {
    const auto ext = file.extension();
    if (ext == ".json") {
        return "application/json";
    }
    if (ext == ".png") {
        return "image/png";
    }
    return "application/octet-stream";
}

}  // namespace

ContentServer::ContentServer(ServerOptions options)
    : options_(std::move(options)), tree_(options_.root) {
    // One use counter per fault, at the same index as in options_.faults. The unique_ptr is needed
    // because an atomic cannot be moved when the vector grows.
    for (std::size_t i = 0; i < options_.faults.size(); ++i) {
        faultUses_.push_back(std::make_unique<std::atomic<int>>(0));
    }
}

ContentServer::~ContentServer() {
    Stop();
}

engine::Result<int> ContentServer::Start() {
    if (server_) {
        return engine::Fail("already started");
    }
    if (tree_.Root().empty()) {
        return engine::Fail("cannot serve " + options_.root.string() + ": no such folder");
    }
    server_ = std::make_unique<httplib::Server>();
    // httplib sends HEAD requests to Get handlers too, so both methods reach Handle and are
    // counted.
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    });
    if (std::ranges::any_of(options_.faults,
                            [](const Fault& f) { return f.kind == Fault::Kind::Drop; })) {
        // One request per connection, so every request passes the drop check.
        server_->set_keep_alive_max_count(1);
    }
    int port = options_.port;
    if (port == 0) {
        port = server_->bind_to_any_port("127.0.0.1");
    } else if (!server_->bind_to_port("127.0.0.1", port)) {
        port = -1;
    }
    // Resetting server_ lets the caller try Start() again instead of getting "already started".
    if (port <= 0) {
        server_.reset();
        return engine::Fail("cannot listen on 127.0.0.1:" + std::to_string(options_.port));
    }
    port_ = port;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, ended] {
        server_->listen_after_bind();
        *ended = true;
    });
    // stop() is ignored until the listening loop runs, so a Stop() right after
    // Start() would wait forever on the thread: return only once it listens.
    while (!server_->is_running()) {
        // If listen_after_bind() returns at once, is_running() never turns true; this flag is what
        // ends the wait then.
        if (*ended) {
            thread_.join();
            server_.reset();
            return engine::Fail("listening on 127.0.0.1:" + std::to_string(port_) + " failed");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return port_;
}

void ContentServer::Stop() {
    {
        // Setting the flag under the mutex keeps a Pause() that has just tested it from missing
        // the notification. The lock must be released before the join, since running handlers need
        // it to finish.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (server_) {
        server_->stop();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    server_.reset();
}

std::string ContentServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int ContentServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

bool ContentServer::WaitForRequests(const std::string& path, int count,
                                    std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The predicate also runs at the timeout, so the result tells whether the count was reached by
    // then. Several requests may arrive between two wakeups, hence >= and not ==.
    return changed_.wait_for(lock, timeout, [&] {
        auto it = requests_.find(path);
        return it != requests_.end() && it->second >= count;
    });
}

bool ContentServer::Pause(std::chrono::milliseconds duration) const {
    std::unique_lock lock(mutex_);
    // wait_for gives the predicate's value, true meaning stopping, so it is inverted. Each counted
    // request notifies changed_ as well, and the predicate sends the sleeper back to wait out its
    // time.
    return !changed_.wait_for(lock, duration, [this] { return stopping_; });
}

// Merges all matching faults in option order: delays add up (100 and 50 give 150 ms), the last
// throttle wins, the smallest truncation wins, and the first status other than 200 stays.
ContentServer::Plan ContentServer::PlanFor(const std::string& path) {
    Plan plan;
    for (std::size_t i = 0; i < options_.faults.size(); ++i) {
        const auto& fault = options_.faults[i];
        if (!fault.Matches(path)) {
            continue;
        }
        // fetch_add gives the count before this request, so times = 2 lets 0 and 1 through and
        // skips from 2 on. It is atomic because handlers run on several threads.
        if (fault.times >= 0 && faultUses_[i]->fetch_add(1) >= fault.times) {
            continue;
        }
        switch (fault.kind) {
            case Fault::Kind::Delay:
                plan.delay += std::chrono::milliseconds(fault.value);
                break;
            case Fault::Kind::Throttle:
                plan.bytesPerSecond = fault.value;
                break;
            case Fault::Kind::Truncate:
                plan.truncateAt = std::min(plan.truncateAt, fault.value);
                break;
            case Fault::Kind::Status:
                if (plan.status == 200) {
                    plan.status = static_cast<int>(fault.value);
                }
                break;
            case Fault::Kind::Drop:
                plan.drop = true;
                break;
        }
    }
    return plan;
}

void ContentServer::Handle(const httplib::Request& request, httplib::Response& response) {
    {
        // Counted before any fault applies, so delayed and dropped requests show up too, and a
        // waiter wakes on arrival rather than on the answer.
        std::lock_guard lock(mutex_);
        ++requests_[request.path];
    }
    changed_.notify_all();
    const Plan plan = PlanFor(request.path);
    if (options_.logRequests) {
        engine::Log::Info("[contentserver] {} {}", request.method, request.path);
    }
    if (plan.delay.count() > 0 && !Pause(plan.delay)) {
        response.status = 503;
        return;
    }
    if (plan.drop) {
        if (ShutDownConnection(request.local_port, request.remote_port)) {
            return;
        }
        engine::Log::Error("[contentserver] could not find the connection to drop");
    }
    // Comes before the path is resolved, so an injected status is sent even for a file that does
    // not exist.
    if (plan.status != 200) {
        response.status = plan.status;
        response.set_content("fault injected\n", "text/plain");
        return;
    }
    const auto file = tree_.Resolve(request.path);
    if (!file) {
        response.status = 404;
        response.set_content("not found\n", "text/plain");
        return;
    }
    auto data = engine::Resources::ReadFile(*file, options_.maxFileBytes);
    if (!data) {
        response.status = 500;
        response.set_content("cannot read\n", "text/plain");
        return;
    }
    // httplib calls the content provider after Handle has returned; the shared pointer keeps the
    // bytes alive until then.
    auto body = std::make_shared<const std::string>(std::move(*data));
    if (plan.truncateAt == UINT64_MAX && plan.bytesPerSecond == 0) {
        response.set_content(*body, ContentType(*file));
        return;
    }
    // A throttled or cut body: whole length announced, bytes sent in timed pieces.
    const std::uint64_t limit = std::min<std::uint64_t>(plan.truncateAt, body->size());
    const std::uint64_t rate = plan.bytesPerSecond;
    // A piece is a twentieth of a second's worth: rate 20000 gives 1000 bytes, each after a 1000 *
    // 1000 / 20000 = 50 ms pause. Below 20 the division gives 0, and the minimum of 1 keeps the
    // body moving.
    const std::size_t piece =
        rate == 0 ? (64u << 10) : static_cast<std::size_t>(std::max<std::uint64_t>(1, rate / 20));
    response.set_content_provider(
        body->size(), ContentType(*file),
        [this, body, limit, rate, piece](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // Reached only for a cut body, since httplib stops asking once the announced length is
            // sent.
            if (offset >= limit) {
                return false;  // closes the connection mid-body
            }
            const std::size_t n = std::min<std::uint64_t>(piece, limit - offset);
            if (rate > 0 && !Pause(std::chrono::milliseconds(n * 1000 / rate))) {
                return false;
            }
            return sink.write(body->data() + offset, n);
        });
}

}  // namespace contentserver
