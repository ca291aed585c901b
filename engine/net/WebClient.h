#pragma once
// All web requests of the process: one libcurl multi handle driven by a network thread.
// file:// URLs are read on that thread without libcurl, which is loaded by the first http(s)
// request; the thread starts with the first request.
//
// The network thread sleeps in curl_multi_poll and is woken to add or cancel transfers, so
// a download runs at socket speed whatever the frame rate. The frame loop calls Poll() once
// per frame; that is where progress and results reach the main thread and where callbacks
// run. Send(), Poll(), the handles and the destructor belong to the main thread.
//
// Every transfer: redirects followed at most 5 times and only to http/https; protocols
// http, https and file; TLS peer and host verification on; no content decoding; the body cap
// enforced while receiving. HTTP status >= 400 is an error. Each failure logs one error
// line when Poll() delivers it.
//
// Memory kept for speed: up to 8 reset easy handles (each with its receive buffer) and one
// released body of at most spareBodyBytes, reused by the next downloads.

#include "engine/core/WorkTracker.h"
#include "engine/net/CurlHandles.h"
#include "engine/net/WebRequest.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

struct WebMailbox;
struct WebRequestState;
struct WebFinished;

struct WebClientSettings {
    std::size_t receiveBufferBytes = 512 * 1024;  // CURLOPT_BUFFERSIZE of every transfer
    long maxConnections = 8;                      // more requests wait in libcurl's queue
    std::string userAgent = "corvellan";
    // A released body up to this capacity is kept for reuse by the next download.
    std::size_t spareBodyBytes = 64u << 20;
};

class WebClient {
public:
    explicit WebClient(WebClientSettings settings = {});
    // Stops and joins the network thread; requests still running end with the error
    // "web client stopped", without callbacks or log lines.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts a request. A request that cannot be set up is returned failed; like every
    // result it is delivered by the next Poll().
    WebRequest Send(WebRequestDef def);
    WebRequest Get(std::string url) { return Send({.url = std::move(url)}); }
    WebRequest Head(std::string url) {
        return Send({.url = std::move(url), .method = WebMethod::Head});
    }

    // Once per frame: moves progress and finished results to the handles, then runs callbacks.
    // Callbacks may Send() and cancel, but not call Poll() again.
    void Poll();

    // From now on each transfer holds a ticket of `work` until its result waits for Poll(),
    // so a headless frame waits for downloads (see WorkTracker). Null: none.
    void TrackWork(WorkTracker* work) { work_ = work; }

    // Requests sent and not yet delivered or cancelled.
    std::size_t InFlight() const { return active_.size(); }

private:
    void Run();
    // Loads libcurl and makes the multi handle, once; false when that is impossible.
    bool StartCurl();
    void Deliver(WebRequestState& state, WebFinished& finished);

    WebClientSettings settings_;
    bool globalInit_ = false;
    CurlMulti multi_;
    std::shared_ptr<WebMailbox> mailbox_;
    std::thread thread_;
    std::uint64_t nextId_ = 1;
    bool polling_ = false;
    WorkTracker* work_ = nullptr;

    // Main thread only; scratch vectors keep their capacity from frame to frame.
    std::unordered_map<std::uint64_t, std::shared_ptr<WebRequestState>> active_;
    std::vector<WebFinished> finishedScratch_;
    std::vector<std::shared_ptr<WebRequestState>> progressed_;
    std::vector<std::shared_ptr<WebRequestState>> completed_;
};

}  // namespace engine
