#include "engine/net/WebClient.h"

#include "engine/core/Log.h"
#include "engine/net/WebRequestState.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <chrono>
#include <exception>
#include <string_view>
#include <utility>

namespace engine {

// One transfer as the network thread owns it. Built and configured on the main thread in
// Send(), then handed over through the mailbox; from then on only the network thread
// touches it (apart from the state's atomics).
struct WebTransfer {
    std::shared_ptr<WebRequestState> state;
    CurlEasy easy;
    WebResponse response;
    std::uint64_t maxBodyBytes = 0;
    bool head = false;
    bool bodyStarted = false;
    bool overCap = false;
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};
    WorkTracker::Ticket work;  // ends once the result is in the mailbox
};

namespace {

constexpr long kMaxRedirects = 5;
constexpr int kPollTimeoutMs = 1000;
constexpr size_t kMaxSpareEasyHandles = 8;
constexpr size_t kMinSpareBody = 1u << 20;  // smaller bodies gain little from reuse

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' ||
                             text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<WebTransfer*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    // Every response of a redirect chain starts with a status line; keep the last one's headers.
    if (line.starts_with("HTTP/")) {
        transfer.response.headers.clear();
        return bytes;
    }
    const auto colon = line.find(':');
    if (colon != std::string_view::npos) {
        transfer.response.headers.emplace_back(Lower(Trim(line.substr(0, colon))),
                                               std::string(Trim(line.substr(colon + 1))));
    }
    return bytes;
}

// A fresh multi-megabyte reservation is mostly page faults when first written (about 1 us
// per 4 KB page here, a third of the loopback transfer time). Transparent huge pages cut that
// to a few dozen faults; the kernel may ignore the advice, which only costs speed.
void AdviseHugePages(char* data, size_t size) {
    constexpr std::uintptr_t kHugePage = 2u << 20;
    if (size < 4 * kHugePage) {
        return;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const auto begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = (start + size) & ~(kHugePage - 1);
    if (end > begin) {
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<WebTransfer*>(user);
    const size_t bytes = size * count;
    auto& body = transfer.response.body;
    if (!transfer.bodyStarted) {
        // First bytes of the final response: its length is known now (if announced), so an
        // oversized body is refused before it is received and a fitting one is reserved once.
        transfer.bodyStarted = true;
        curl_off_t length = -1;
        if (curl_easy_getinfo(transfer.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) ==
                CURLE_OK &&
            length >= 0) {
            if (static_cast<std::uint64_t>(length) > transfer.maxBodyBytes) {
                transfer.overCap = true;
                return 0;
            }
            transfer.state->expected.store(static_cast<std::uint64_t>(length),
                                           std::memory_order_relaxed);
        }
        const auto announced =
            length >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(length))
                        : std::nullopt;
        if (auto mailbox = transfer.state->mailbox.lock()) {
            body = mailbox->TakeSpare(announced);
        }
        if (announced && body.capacity() < *announced) {
            body.reserve(static_cast<size_t>(*announced));
            AdviseHugePages(body.data(), body.capacity());
        }
    }
    // libcurl 7.88 does not apply CURLOPT_MAXFILESIZE to chunked bodies, so the cap lives here.
    if (body.size() + bytes > transfer.maxBodyBytes) {
        transfer.overCap = true;
        return 0;
    }
    body.append(data, bytes);
    transfer.state->received.store(body.size(), std::memory_order_relaxed);
    return bytes;
}

// Applies options in order and remembers the first that failed.
class OptionSetter {
public:
    explicit OptionSetter(CURL* easy) : easy_(easy) {}

    template <typename T>
    void operator()(CURLoption option, T value) {
        if (code_ != CURLE_OK) {
            return;
        }
        code_ = curl_easy_setopt(easy_, option, value);
        if (code_ != CURLE_OK) {
            option_ = option;
        }
    }
    bool Ok() const { return code_ == CURLE_OK; }
    std::string Failure() const {
        return fmt::format("curl_easy_setopt({}) failed: {}", static_cast<int>(option_),
                           curl_easy_strerror(code_));
    }

private:
    CURL* easy_;
    CURLcode code_ = CURLE_OK;
    CURLoption option_{};
};

// Log lines stay readable even for absurd URLs.
std::string_view ShortUrl(std::string_view url) {
    constexpr size_t kMax = 512;
    return url.size() > kMax ? url.substr(0, kMax) : url;
}

// A throwing callback is logged and does not cost the other requests their callbacks.
template <typename Callback>
void Guarded(const WebRequestState& state, Callback&& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error("[WebClient::Poll] callback of {} threw: {}", ShortUrl(state.url), e.what());
    } catch (...) {
        Log::Error("[WebClient::Poll] callback of {} threw", ShortUrl(state.url));
    }
}

std::string MethodName(WebMethod method) {
    return method == WebMethod::Head ? "HEAD" : "GET";
}

// Turns a finished easy handle into the response the main thread gets.
void Complete(WebTransfer& transfer, CURLcode code) {
    auto& response = transfer.response;
    CURL* easy = transfer.easy.get();
    long status = 0;
    if (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) {
        response.status = status;
    }
    curl_off_t length = -1;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length >= 0) {
        response.contentLength = static_cast<std::uint64_t>(length);
    }
    curl_off_t micros = 0;
    if (curl_easy_getinfo(easy, CURLINFO_TOTAL_TIME_T, &micros) == CURLE_OK) {
        response.transferTime = std::chrono::microseconds(micros);
    }
    if (transfer.overCap) {
        response.error = true;
        response.errorText =
            fmt::format("body exceeds the limit of {} bytes", transfer.maxBodyBytes);
        response.body.clear();
        response.body.shrink_to_fit();
    } else if (code != CURLE_OK) {
        response.error = true;
        response.errorText = transfer.errorBuffer[0] != '\0'
                                 ? std::string(transfer.errorBuffer.data())
                                 : std::string(curl_easy_strerror(code));
    } else if (status >= 400) {
        response.error = true;
        response.errorText = fmt::format("HTTP status {}", status);
    }
}

}  // namespace

void WebMailbox::Cancel(std::uint64_t id) {
    std::lock_guard lock(mutex);
    if (multi == nullptr) {
        return;
    }
    toCancel.push_back(id);
    curl_multi_wakeup(multi);
}

void WebMailbox::Recycle(std::string&& body) {
    if (body.capacity() > spareLimit || body.capacity() < kMinSpareBody) {
        return;
    }
    // The latest release replaces the spare: recent sizes predict the next download best.
    std::string previous;
    {
        std::lock_guard lock(mutex);
        previous = std::exchange(spareBody, std::move(body));
    }
}

std::string WebMailbox::TakeSpare(std::optional<std::uint64_t> length) {
    // Only for a body of about the spare's size: a small body kept by its caller must not
    // pin a large buffer.
    if (!length || *length < kMinSpareBody) {
        return {};
    }
    std::lock_guard lock(mutex);
    if (spareBody.capacity() < *length || *length < spareBody.capacity() / 2) {
        return {};
    }
    std::string spare = std::move(spareBody);
    spareBody = std::string();
    spare.clear();
    return spare;
}

WebRequestState::~WebRequestState() {
    if (auto box = mailbox.lock()) {
        box->Recycle(std::move(response.body));
    }
}

WebClient::WebClient(WebClientSettings settings) : settings_(std::move(settings)) {
    // Reference-counted by libcurl and thread-safe in this build ("threadsafe" feature).
    globalInit_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!globalInit_) {
        Log::Error("[WebClient] curl_global_init failed");
    }
    multi_.reset(curl_multi_init());
    assert(multi_ && "curl_multi_init failed");
    if (curl_multi_setopt(multi_.get(), CURLMOPT_MAX_TOTAL_CONNECTIONS, settings_.maxConnections) !=
        CURLM_OK) {
        Log::Error("[WebClient] CURLMOPT_MAX_TOTAL_CONNECTIONS not set");
    }
    mailbox_ = std::make_shared<WebMailbox>();
    mailbox_->multi = multi_.get();
    mailbox_->spareLimit = settings_.spareBodyBytes;
    thread_ = std::thread([this] { Run(); });
}

WebClient::~WebClient() {
    {
        std::lock_guard lock(mailbox_->mutex);
        mailbox_->stopping = true;
        curl_multi_wakeup(multi_.get());
    }
    thread_.join();
    std::vector<std::unique_ptr<WebTransfer>> neverStarted;
    std::vector<CurlEasy> spareEasy;
    {
        std::lock_guard lock(mailbox_->mutex);
        mailbox_->multi = nullptr;
        std::swap(neverStarted, mailbox_->toAdd);
        std::swap(spareEasy, mailbox_->spareEasy);
        mailbox_->finished.clear();
    }
    // Outside the lock: a request state dying with its transfer hands its body to the mailbox.
    neverStarted.clear();
    spareEasy.clear();
    // Handles may outlive the client; what they still wait for will not come.
    for (auto& [id, state] : active_) {
        state->done = true;
        state->response.error = true;
        state->response.errorText = "web client stopped";
    }
    active_.clear();
    multi_.reset();
    if (globalInit_) {
        curl_global_cleanup();
    }
}

WebRequest WebClient::Send(WebRequestDef def) {
    auto state = std::make_shared<WebRequestState>(nextId_++);
    state->url = std::move(def.url);
    state->method = def.method;
    state->onProgress = std::move(def.onProgress);
    state->onDone = std::move(def.onDone);
    state->mailbox = mailbox_;

    auto transfer = std::make_unique<WebTransfer>();
    transfer->state = state;
    if (work_) {
        transfer->work = work_->Begin();
    }
    transfer->maxBodyBytes = def.maxBodyBytes;
    transfer->head = def.method == WebMethod::Head;
    // Every option for this request; the failure text, or "" when all were taken.
    auto setUp = [&](CURL* easy) -> std::string {
        OptionSetter set(easy);
        set(CURLOPT_URL, state->url.c_str());
        set(CURLOPT_PRIVATE, static_cast<void*>(transfer.get()));
        set(CURLOPT_ERRORBUFFER, transfer->errorBuffer.data());
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_PROTOCOLS_STR, "http,https,file");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMaxRedirects);
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_USERAGENT, settings_.userAgent.c_str());
        set(CURLOPT_BUFFERSIZE, static_cast<long>(settings_.receiveBufferBytes));
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(def.connectTimeout.count()));
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(def.timeout.count()));
        set(CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(def.lowSpeedBytesPerSecond));
        set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(def.lowSpeedTime.count()));
        set(CURLOPT_HEADERFUNCTION, &OnHeader);
        set(CURLOPT_HEADERDATA, static_cast<void*>(transfer.get()));
        set(CURLOPT_WRITEFUNCTION, &OnBody);
        set(CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));
        if (transfer->head) {
            set(CURLOPT_NOBODY, 1L);
        }
        return set.Ok() ? std::string() : set.Failure();
    };
    bool reused = false;
    {
        std::lock_guard lock(mailbox_->mutex);
        if (!mailbox_->spareEasy.empty()) {
            transfer->easy = std::move(mailbox_->spareEasy.back());
            mailbox_->spareEasy.pop_back();
            reused = true;
        }
    }
    if (!transfer->easy) {
        transfer->easy.reset(curl_easy_init());
    }

    std::string failure;
    if (!transfer->easy) {
        failure = "curl_easy_init failed";
    } else {
        failure = setUp(transfer->easy.get());
        if (!failure.empty() && reused) {
            // A kept handle that refuses its set-up is dropped; the request gets a new one.
            transfer->easy.reset(curl_easy_init());
            failure = transfer->easy ? setUp(transfer->easy.get()) : "curl_easy_init failed";
        }
    }

    if (failure.empty()) {
        std::lock_guard lock(mailbox_->mutex);
        mailbox_->toAdd.push_back(std::move(transfer));
        curl_multi_wakeup(multi_.get());
    } else {
        WebFinished finished{.id = state->id, .response = {}};
        finished.response.error = true;
        finished.response.errorText = std::move(failure);
        std::lock_guard lock(mailbox_->mutex);
        mailbox_->finished.push_back(std::move(finished));
    }
    active_.emplace(state->id, state);
    return WebRequest(std::move(state));
}

void WebClient::Poll() {
    assert(!polling_ && "WebClient::Poll() called from one of its callbacks");
    polling_ = true;
    // Leaves the client ready for the next frame even if a callback throws.
    struct EndOfPoll {
        WebClient& client;
        ~EndOfPoll() {
            client.progressed_.clear();
            client.completed_.clear();
            client.polling_ = false;
        }
    } endOfPoll{*this};
    {
        std::lock_guard lock(mailbox_->mutex);
        std::swap(finishedScratch_, mailbox_->finished);
    }
    std::erase_if(active_, [](const auto& entry) { return entry.second->cancelled; });

    for (auto& [id, state] : active_) {
        const auto received = state->received.load(std::memory_order_relaxed);
        const auto expected = state->expected.load(std::memory_order_relaxed);
        state->bytesReceived = received;
        if (expected > 0) {
            const float fraction = static_cast<float>(std::min<double>(
                1.0, static_cast<double>(received) / static_cast<double>(expected)));
            if (fraction > state->progress) {
                state->progress = fraction;
                if (state->onProgress) {
                    progressed_.push_back(state);
                }
            }
        }
    }

    for (auto& finished : finishedScratch_) {
        auto it = active_.find(finished.id);
        if (it == active_.end()) {
            continue;  // cancelled after the network thread finished it
        }
        auto state = std::move(it->second);
        active_.erase(it);
        Deliver(*state, finished);
        if (state->onProgress && state->progress > state->reportedProgress) {
            progressed_.push_back(state);
        }
        completed_.push_back(std::move(state));
    }
    finishedScratch_.clear();

    // Callbacks last, so that one may send, cancel or drop requests without disturbing the
    // passes above. A request cancelled by an earlier callback gets no more calls.
    for (auto& state : progressed_) {
        if (!state->cancelled && state->progress > state->reportedProgress) {
            state->reportedProgress = state->progress;
            Guarded(*state, [&] { state->onProgress(state->progress); });
        }
    }
    for (auto& state : completed_) {
        if (!state->cancelled && state->onDone) {
            auto onDone = std::move(state->onDone);
            Guarded(*state, [&] { onDone(state->response); });
        }
    }
}

void WebClient::Deliver(WebRequestState& state, WebFinished& finished) {
    state.response = std::move(finished.response);
    state.done = true;
    state.bytesReceived = state.response.body.size();
    if (!state.response.error) {
        state.progress = 1.f;
    } else {
        Log::Error("[WebRequest] {} {} failed: {}", MethodName(state.method), ShortUrl(state.url),
                   state.response.errorText);
    }
}

void WebClient::Run() {
    CURLM* multi = multi_.get();
    std::vector<std::unique_ptr<WebTransfer>> adds;
    std::vector<std::uint64_t> cancels;
    std::vector<WebFinished> finished;
    std::vector<WorkTracker::Ticket> settled;  // of `finished`, ended once it is handed over
    std::unordered_map<std::uint64_t, std::unique_ptr<WebTransfer>> running;
    // Easy handles are reused: a fresh one costs a new receive buffer and set-up on every
    // download, about a quarter of a 5 MB loopback transfer.
    // Only a handle whose transfer ended well goes back: after a failure (a refused
    // redirect, say) a reset handle can still refuse the next set-up.
    std::vector<CurlEasy> released;
    auto release = [&](WebTransfer& transfer, bool reusable) {
        curl_multi_remove_handle(multi, transfer.easy.get());
        if (!reusable) {
            transfer.easy.reset();
            return;
        }
        curl_easy_reset(transfer.easy.get());
        released.push_back(std::move(transfer.easy));
    };

    for (;;) {
        {
            std::lock_guard lock(mailbox_->mutex);
            if (mailbox_->stopping) {
                break;
            }
            std::swap(adds, mailbox_->toAdd);
            std::swap(cancels, mailbox_->toCancel);
        }
        for (auto& transfer : adds) {
            const auto id = transfer->state->id;
            const CURLMcode code = curl_multi_add_handle(multi, transfer->easy.get());
            if (code != CURLM_OK) {
                transfer->response.error = true;
                transfer->response.errorText =
                    fmt::format("curl_multi_add_handle failed: {}", curl_multi_strerror(code));
                finished.push_back({.id = id, .response = std::move(transfer->response)});
                settled.push_back(std::move(transfer->work));
                continue;
            }
            running.emplace(id, std::move(transfer));
        }
        adds.clear();
        for (const auto id : cancels) {
            if (auto it = running.find(id); it != running.end()) {
                release(*it->second, false);
                running.erase(it);
            }
        }
        cancels.clear();

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            void* priv = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &priv);
            auto* transfer = static_cast<WebTransfer*>(priv);
            const CURLcode code = message->data.result;
            Complete(*transfer, code);
            const bool reusable = code == CURLE_OK && !transfer->overCap;
            finished.push_back(
                {.id = transfer->state->id, .response = std::move(transfer->response)});
            settled.push_back(std::move(transfer->work));
            release(*transfer, reusable);
            const auto id = transfer->state->id;
            running.erase(id);
        }
        if (!finished.empty() || !released.empty()) {
            std::lock_guard lock(mailbox_->mutex);
            for (auto& item : finished) {
                mailbox_->finished.push_back(std::move(item));
            }
            for (auto& easy : released) {
                if (mailbox_->spareEasy.size() < kMaxSpareEasyHandles) {
                    mailbox_->spareEasy.push_back(std::move(easy));
                }
            }
        }
        finished.clear();
        settled.clear();
        released.clear();  // handles beyond the spare count are cleaned up here, unlocked
        // Sleeps until a socket is ready, a libcurl timer is due or the main thread wakes us.
        if (curl_multi_poll(multi, nullptr, 0, kPollTimeoutMs, nullptr) != CURLM_OK) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    for (auto& [id, transfer] : running) {
        curl_multi_remove_handle(multi, transfer->easy.get());
    }
}

}  // namespace engine
