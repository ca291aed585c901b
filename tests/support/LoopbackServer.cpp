/*
 * Serves scripted HTTP answers from a real socket to exercise clients under test. One catch-all
 * GET handler looks up the route for the path, waits out its delay, then sends the body through a
 * provider chosen by the route's mode. Worker threads and the test share the routes, counters and
 * stop flag under one mutex. The condition variable announces counter changes to WaitFor and
 * shutdown to Pause. The constructor returns only once the accept loop runs, and the destructor
 * wakes sleeping handlers before it stops the server.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <stdexcept>

namespace test_support {
namespace {

constexpr const char* kHost = "127.0.0.1";
// Enough workers for many parallel transfers plus idle keep-alive connections; the
// library's default follows the core count, which is small on CI machines.
constexpr size_t kWorkerThreads = 32;

}  // namespace

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    // httplib's API takes ownership of a raw pointer here.
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string path = request.path;
        // Counted before the lookup, so requests that end in 404 show up in Requests() too.
        Count(path, &Counters::requests);
        // The shared pointer keeps this version of the route alive for the whole response, even if
        // Set() replaces it meanwhile; the body providers below capture it for the same reason.
        const auto route = Find(path);
        if (!route) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        // Pause returns false only when the server is stopping, so the client gets a 503 instead
        // of holding up shutdown.
        if (route->delay.count() > 0 && !Pause(route->delay)) {
            response.status = 503;
            return;
        }
        response.status = route->status;
        for (const auto& [name, value] : route->headers) {
            response.set_header(name, value);
        }
        if (!route->location.empty()) {
            // With a location, status 200 becomes 302, while a 307 is kept.
            if (route->status < 300 || route->status > 399) {
                response.status = 302;
            }
            response.set_header("Location", route->location);
        }
        const size_t size = route->body.size();
        // At least one byte per piece, so that a pieceBytes of 0 still makes progress.
        const size_t piece = std::max<size_t>(1, route->pieceBytes);
        // An empty body skips the providers, so it changes neither the completed nor the aborted
        // count.
        if (size == 0) {
            response.set_content("", route->contentType);
            return;
        }
        switch (route->mode) {
            case LoopbackRoute::Body::Whole:
            case LoopbackRoute::Body::Trickle:
                response.set_content_provider(
                    size, route->contentType,
                    [this, route, path, size, piece](size_t offset, size_t length,
                                                     httplib::DataSink& sink) {
                        // Whole and Trickle differ only here: Trickle waits before each piece but
                        // the first. A body of 10 bytes in pieces of 4 is written at offsets 0, 4
                        // and 8, as 4, 4 and 2 bytes, and the last write reaches 10 and counts as
                        // completed.
                        if (offset > 0 && route->mode == LoopbackRoute::Body::Trickle &&
                            !Pause(route->pieceInterval)) {
                            return false;
                        }
                        const size_t n = std::min(length, piece);
                        if (!sink.write(route->body.data() + offset, n)) {
                            Count(path, &Counters::aborted);
                            return false;
                        }
                        if (offset + n == size) {
                            Count(path, &Counters::completed);
                        }
                        return true;
                    });
                break;
            case LoopbackRoute::Body::Truncated:
                response.set_content_provider(
                    size, route->contentType,
                    [route, piece](size_t offset, size_t, httplib::DataSink& sink) {
                        // Returning false makes the server drop the connection mid-body.
                        if (offset >= route->sendBytes) {
                            return false;
                        }
                        const size_t n = std::min(route->sendBytes - offset, piece);
                        return sink.write(route->body.data() + offset, n);
                    });
                break;
            case LoopbackRoute::Body::Chunked:
                response.set_chunked_content_provider(
                    route->contentType,
                    [this, route, path, size, piece](size_t offset, httplib::DataSink& sink) {
                        // A chunked body has no announced length, so the end needs its own call:
                        // once all bytes are out, done() sends the closing chunk, and only then is
                        // the body counted as completed.
                        if (offset >= size) {
                            sink.done();
                            Count(path, &Counters::completed);
                            return true;
                        }
                        if (offset > 0 && !Pause(route->pieceInterval)) {
                            return false;
                        }
                        const size_t n = std::min(size - offset, piece);
                        if (!sink.write(route->body.data() + offset, n)) {
                            Count(path, &Counters::aborted);
                            return false;
                        }
                        return true;
                    });
                break;
        }
    });

    server_->set_tcp_nodelay(true);
    // Binding happens before the thread starts, so the port is known and fixed by the time
    // anything reads it.
    port_ = server_->bind_to_any_port(kHost);
    if (port_ <= 0) {
        throw std::runtime_error("loopback server: bind failed");
    }
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    // stop() is ignored until the accept loop runs, so do not hand out a server before that.
    while (!server_->is_running()) {
        if (listenEnded_) {
            // The destructor does not run when a constructor throws, and destroying a joinable
            // std::thread terminates the program, hence the join first.
            thread_.join();
            throw std::runtime_error("loopback server: listen failed");
        }
        std::this_thread::yield();
    }
}

LoopbackServer::~LoopbackServer() {
    {
        // The flag is set under the mutex so that a Pause between testing it and falling asleep
        // cannot miss the notification. Stopping comes after the wake-up, and the join then waits
        // for the accept thread to finish.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        ++version_;
    }
    changed_.notify_all();
    server_->stop();
    thread_.join();
}

std::string LoopbackServer::Url(std::string_view path) const {
    return fmt::format("http://{}:{}{}", kHost, port_, path);
}

void LoopbackServer::Set(const std::string& path, LoopbackRoute route) {
    // Built outside the lock; under it only the pointer is swapped, so responses in progress keep
    // the old route.
    auto shared = std::make_shared<const LoopbackRoute>(std::move(route));
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(shared);
}

void LoopbackServer::SetRedirectChain(const std::string& prefix, int hops,
                                      const std::string& target) {
    assert(hops >= 1);
    for (int i = 1; i <= hops; ++i) {
        // With 3 hops, /1 leads to /2, /2 to /3, and /3 to the target.
        const std::string next = i == hops ? target : fmt::format("{}/{}", prefix, i + 1);
        Set(fmt::format("{}/{}", prefix, i), {.status = 302, .location = next});
    }
}

int LoopbackServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = counters_.find(path);
    return it == counters_.end() ? 0 : it->second.requests;
}

int LoopbackServer::Completed(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = counters_.find(path);
    return it == counters_.end() ? 0 : it->second.completed;
}

int LoopbackServer::Aborted(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = counters_.find(path);
    return it == counters_.end() ? 0 : it->second.aborted;
}

bool LoopbackServer::WaitFor(const std::function<bool()>& condition,
                             std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    for (;;) {
        // The condition reads the counters itself, so test it unlocked and use the version
        // to notice a change that happened meanwhile.
        const auto seen = version_;
        lock.unlock();
        // The mutex is not recursive and Requests(), Completed() and Aborted() lock it, so calling
        // the condition with it held would deadlock.
        if (condition()) {
            return true;
        }
        lock.lock();
        if (version_ != seen) {
            continue;
        }
        // The condition gets one last test at the deadline, so a change that lands just then still
        // counts.
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
            lock.unlock();
            return condition();
        }
    }
}

int LoopbackServer::UnusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        throw std::runtime_error("socket failed");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname then reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(fd);
    if (!ok) {
        throw std::runtime_error("bind to a loopback port failed");
    }
    return ntohs(address.sin_port);
}

std::shared_ptr<const LoopbackRoute> LoopbackServer::Find(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = routes_.find(path);
    return it == routes_.end() ? nullptr : it->second;
}

void LoopbackServer::Count(const std::string& path, int Counters::*field) {
    {
        std::lock_guard lock(mutex_);
        // The first count for a path creates its entry with all counters at zero.
        ++(counters_[path].*field);
        ++version_;
    }
    changed_.notify_all();
}

bool LoopbackServer::Pause(std::chrono::milliseconds duration) const {
    std::unique_lock lock(mutex_);
    // wait_for returns the predicate's value, so a full sleep gives false, negated to true.
    // Counter changes wake this wait as well, but the predicate sends it back to sleep for the
    // remaining time.
    return !changed_.wait_for(lock, duration, [this] { return stopping_; });
}

}  // namespace test_support
