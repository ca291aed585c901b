#pragma once
// One GET or HEAD made through a WebClient, as the main thread sees it.
//
// A WebRequest is a move-only handle. Its state changes only inside WebClient::Poll(), so
// within one frame IsDone(), Progress() and the response read the same. Destroying the handle
// (or calling Cancel()) aborts the transfer; callbacks of a cancelled request never run.
// Handles are main-thread objects: create, read, cancel and destroy them there.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class WebMethod { Get, Head };

// What came back. `error` is set for transport failures (refused, timeout, truncated body,
// body over the cap, refused redirect, missing file), for HTTP status >= 400 and for
// cancellation; `status` and `body` are kept in the HTTP error case.
struct WebResponse {
    bool error = false;
    std::string errorText;
    long status = 0;                             // 0 when no HTTP answer (file://, no connection)
    std::optional<std::uint64_t> contentLength;  // as announced by the final response
    std::vector<std::pair<std::string, std::string>> headers;  // final response; names lowercase
    std::string body;                                          // raw bytes, no content decoding
    std::chrono::microseconds transferTime{0};  // spent on the network thread, for diagnostics
};

// Limits with defaults meant for the game's downloads; fill with designated initialisers.
struct WebRequestDef {
    std::string url;  // http://, https:// or file://
    WebMethod method = WebMethod::Get;
    std::chrono::milliseconds connectTimeout{10'000};
    // The transfer fails when it runs slower than lowSpeedBytesPerSecond for lowSpeedTime;
    // a zero time turns the check off. libcurl counts this in whole seconds. 1 KB/s is far
    // below the slowest mobile data link still in use, and far above a server that drips
    // a few bytes to hold the connection.
    std::uint32_t lowSpeedBytesPerSecond = 1024;
    std::chrono::seconds lowSpeedTime{20};
    std::chrono::milliseconds timeout{300'000};  // whole transfer; zero: no limit
    std::uint64_t maxBodyBytes = 256ull << 20;   // larger bodies fail, chunked or not
    // Both run on the main thread inside WebClient::Poll(). onProgress is called when the
    // progress value changed since the last frame; onDone once, when the request ends
    // (not when it is cancelled).
    std::function<void(float progress)> onProgress;
    std::function<void(const WebResponse&)> onDone;
};

struct WebRequestState;

class WebRequest {
public:
    WebRequest() = default;  // an empty handle: done, with an error
    explicit WebRequest(std::shared_ptr<WebRequestState> state);
    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& other) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    bool IsValid() const { return state_ != nullptr; }
    // Cheap; meant to be tested once per frame (e.g. by a task's WaitUntil).
    bool IsDone() const;
    // 0..1 from bytes received against Content-Length; never goes down; 1 on success. Stays
    // 0 while no length is known (chunked bodies) until the request succeeds.
    float Progress() const;
    std::uint64_t BytesReceived() const;
    bool HasError() const;
    const std::string& ErrorText() const;
    long Status() const;
    std::optional<std::uint64_t> ContentLength() const;
    // The final response's header value, "" when absent; `name` is matched case-insensitively.
    std::string_view Header(std::string_view name) const;
    std::string_view Text() const;
    std::span<const std::byte> Bytes() const;
    const WebResponse& Response() const;
    // Moves the body out of a finished request (leaves it empty).
    std::string TakeBody();
    const std::string& Url() const;

    // Aborts a running request: it is done at once with the error "cancelled".
    void Cancel();

private:
    std::shared_ptr<WebRequestState> state_;
};

}  // namespace engine
