#pragma once
// Internal: what a WebRequest handle shares with its WebClient and the network thread.

#include "engine/net/CurlHandles.h"
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WebTransfer;

// A finished transfer on its way from the network thread to Poll().
struct WebFinished {
    std::uint64_t id = 0;
    WebResponse response;
};

// The one place the main thread and the network thread meet; everything under `mutex`.
struct WebMailbox {
    std::mutex mutex;
    CURLM* multi = nullptr;  // for curl_multi_wakeup; null until libcurl is loaded, and at the end
    std::condition_variable wake;  // what the network thread waits on while libcurl is not loaded
    bool stopping = false;
    bool gone = false;  // the client is destroyed
    std::vector<std::unique_ptr<WebTransfer>> toAdd;
    std::vector<std::uint64_t> toCancel;
    std::vector<WebFinished> finished;
    // One released body kept for the next download: memory already touched makes a large
    // download markedly faster than fresh pages, which the kernel must fault in and zero.
    std::string spareBody;
    std::vector<CurlEasy> spareEasy;  // reset handles ready for Send()
    std::size_t spareLimit = 0;

    // Wakes the network thread; call with `mutex` held.
    void Wake();
    void Cancel(std::uint64_t id);
    void Recycle(std::string&& body);
    // The spare when `length` is known and close to (not above) the spare's capacity.
    std::string TakeSpare(std::optional<std::uint64_t> length);
};

struct WebRequestState {
    explicit WebRequestState(std::uint64_t requestId) : id(requestId) {}
    ~WebRequestState();
    WebRequestState(const WebRequestState&) = delete;
    WebRequestState& operator=(const WebRequestState&) = delete;

    const std::uint64_t id;

    // Written by the network thread, read by Poll().
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::uint64_t> expected{0};  // 0 while unknown

    // Main thread only.
    std::string url;
    WebMethod method = WebMethod::Get;
    bool done = false;
    bool cancelled = false;
    float progress = 0.f;
    float reportedProgress = 0.f;  // last value given to onProgress
    std::uint64_t bytesReceived = 0;
    WebResponse response;
    std::function<void(float)> onProgress;
    std::function<void(const WebResponse&)> onDone;
    std::weak_ptr<WebMailbox> mailbox;
};

}  // namespace engine
