#include "engine/net/WebClient.h"

#include "engine/core/Log.h"
#include "engine/core/UniqueFd.h"
#include "engine/net/WebRequestState.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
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
    std::string filePath;  // set for a file:// URL, read without libcurl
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

// Reached only for transfers libcurl runs, so the library is loaded.
const CurlApi& Api() {
    return *LoadedCurl();
}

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
        if (Api().easy_getinfo(transfer.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) ==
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
        code_ = Api().easy_setopt(easy_, option, value);
        if (code_ != CURLE_OK) {
            option_ = option;
        }
    }
    bool Ok() const { return code_ == CURLE_OK; }
    std::string Failure() const {
        return fmt::format("curl_easy_setopt({}) failed: {}", static_cast<int>(option_),
                           Api().easy_strerror(code_));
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
    if (Api().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) {
        response.status = status;
    }
    curl_off_t length = -1;
    if (Api().easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length >= 0) {
        response.contentLength = static_cast<std::uint64_t>(length);
    }
    curl_off_t micros = 0;
    if (Api().easy_getinfo(easy, CURLINFO_TOTAL_TIME_T, &micros) == CURLE_OK) {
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
                                 : std::string(Api().easy_strerror(code));
    } else if (status >= 400) {
        response.error = true;
        response.errorText = fmt::format("HTTP status {}", status);
    }
}

bool IsFileUrl(std::string_view url) {
    return Lower(url.substr(0, 7)) == "file://";
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The absolute path a file:// URL names, read as libcurl reads it: no host or "localhost",
// percent escapes decoded, query and fragment dropped. Nothing for anything else.
std::optional<std::string> LocalPathOf(std::string_view url) {
    std::string_view rest = url.substr(7);
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string host = Lower(rest.substr(0, slash));
    if (!host.empty() && host != "localhost") {
        return std::nullopt;
    }
    rest = rest.substr(slash);
    rest = rest.substr(0, std::min(rest.find('?'), rest.find('#')));
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        const int high = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(rest[i + 2]) : -1;
        if (low < 0 || (high == 0 && low == 0)) {
            return std::nullopt;  // a broken escape, or a NUL that would cut the path
        }
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}

// A file:// transfer, answered as libcurl answers one: no status, the file's length
// announced, the body cap applied before a byte is read, progress while reading.
void ReadLocalFile(WebTransfer& transfer, std::size_t chunkBytes) {
    const auto started = std::chrono::steady_clock::now();
    auto& response = transfer.response;
    auto fail = [&](std::string text) {
        response.error = true;
        response.errorText = std::move(text);
        response.body.clear();
        response.body.shrink_to_fit();
    };
    const std::string& path = transfer.filePath;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        fail(fmt::format("Couldn't open file {}", path));
        return;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    response.contentLength = size;
    response.headers = {{"content-length", std::to_string(size)}};
    transfer.state->expected.store(size, std::memory_order_relaxed);
    if (!transfer.head) {
        if (size > transfer.maxBodyBytes) {
            fail(fmt::format("body exceeds the limit of {} bytes", transfer.maxBodyBytes));
            return;
        }
        auto& body = response.body;
        if (auto mailbox = transfer.state->mailbox.lock()) {
            body = mailbox->TakeSpare(size);
        }
        if (body.capacity() < size) {
            body.reserve(static_cast<std::size_t>(size));
            AdviseHugePages(body.data(), body.capacity());
        }
        std::size_t got = 0;
        int error = 0;
        // Read straight into the body: no zero-filling of pages the file overwrites.
        body.resize_and_overwrite(static_cast<std::size_t>(size), [&](char* data, std::size_t n) {
            while (got < n) {
                const ssize_t r = ::read(fd.Get(), data + got, std::min(chunkBytes, n - got));
                if (r < 0 && errno == EINTR) {
                    continue;
                }
                if (r <= 0) {
                    error = r < 0 ? errno : 0;
                    break;  // an error, or the file shrank while read
                }
                got += static_cast<std::size_t>(r);
                transfer.state->received.store(got, std::memory_order_relaxed);
            }
            return got;
        });
        if (error != 0) {
            fail(fmt::format("Couldn't read file {}: {}", path, std::strerror(error)));
            return;
        }
    }
    response.transferTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
}

}  // namespace

void WebMailbox::Wake() {
    wake.notify_one();
    if (multi != nullptr) {
        LoadedCurl()->multi_wakeup(multi);
    }
}

void WebMailbox::Cancel(std::uint64_t id) {
    std::lock_guard lock(mutex);
    if (gone) {
        return;
    }
    toCancel.push_back(id);
    Wake();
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
    mailbox_ = std::make_shared<WebMailbox>();
    mailbox_->spareLimit = settings_.spareBodyBytes;
}

bool WebClient::StartCurl() {
    if (multi_) {
        return true;
    }
    const CurlApi* curl = Curl();
    if (!curl) {
        return false;
    }
    // Reference-counted by libcurl and thread-safe in this build ("threadsafe" feature).
    globalInit_ = curl->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!globalInit_) {
        Log::Error("[WebClient] curl_global_init failed");
    }
    multi_.reset(curl->multi_init());
    if (!multi_) {
        Log::Error("[WebClient] curl_multi_init failed");
        return false;
    }
    if (curl->multi_setopt(multi_.get(), CURLMOPT_MAX_TOTAL_CONNECTIONS,
                           settings_.maxConnections) != CURLM_OK) {
        Log::Error("[WebClient] CURLMOPT_MAX_TOTAL_CONNECTIONS not set");
    }
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->multi = multi_.get();
    return true;
}

WebClient::~WebClient() {
    {
        std::lock_guard lock(mailbox_->mutex);
        mailbox_->stopping = true;
        mailbox_->Wake();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    std::vector<std::unique_ptr<WebTransfer>> neverStarted;
    std::vector<CurlEasy> spareEasy;
    {
        std::lock_guard lock(mailbox_->mutex);
        mailbox_->gone = true;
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
        Api().global_cleanup();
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
    std::string failure;
    if (IsFileUrl(state->url)) {
        // Read on the network thread without libcurl: a game playing its built content never
        // loads it.
        if (auto path = LocalPathOf(state->url)) {
            transfer->filePath = std::move(*path);
        } else {
            failure = "not a local file URL";
        }
    } else if (!StartCurl()) {
        failure = "libcurl is unavailable";
    } else {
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
            transfer->easy.reset(Api().easy_init());
        }

        if (!transfer->easy) {
            failure = "curl_easy_init failed";
        } else {
            failure = setUp(transfer->easy.get());
            if (!failure.empty() && reused) {
                // A kept handle that refuses its set-up is dropped; the request gets a new one.
                transfer->easy.reset(Api().easy_init());
                failure = transfer->easy ? setUp(transfer->easy.get()) : "curl_easy_init failed";
            }
        }
    }

    if (failure.empty()) {
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
        }
        std::lock_guard lock(mailbox_->mutex);
        mailbox_->toAdd.push_back(std::move(transfer));
        mailbox_->Wake();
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
    CURLM* multi = nullptr;  // set once the first http(s) request has loaded libcurl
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
        Api().multi_remove_handle(multi, transfer.easy.get());
        if (!reusable) {
            transfer.easy.reset();
            return;
        }
        Api().easy_reset(transfer.easy.get());
        released.push_back(std::move(transfer.easy));
    };

    for (;;) {
        {
            std::unique_lock lock(mailbox_->mutex);
            // Without libcurl nothing runs between wake-ups; with it, its poll below sleeps.
            mailbox_->wake.wait(lock, [&] {
                return mailbox_->stopping || mailbox_->multi || !mailbox_->toAdd.empty() ||
                       !mailbox_->toCancel.empty();
            });
            if (mailbox_->stopping) {
                break;
            }
            std::swap(adds, mailbox_->toAdd);
            std::swap(cancels, mailbox_->toCancel);
            multi = mailbox_->multi;
        }
        for (auto& transfer : adds) {
            const auto id = transfer->state->id;
            if (!transfer->filePath.empty()) {
                // Read whole, as libcurl's file protocol did inside one perform; a request
                // cancelled meanwhile is not read at all.
                if (std::find(cancels.begin(), cancels.end(), id) == cancels.end()) {
                    ReadLocalFile(*transfer, settings_.receiveBufferBytes);
                    finished.push_back({.id = id, .response = std::move(transfer->response)});
                }
                settled.push_back(std::move(transfer->work));
                continue;
            }
            const CURLMcode code = Api().multi_add_handle(multi, transfer->easy.get());
            if (code != CURLM_OK) {
                transfer->response.error = true;
                transfer->response.errorText =
                    fmt::format("curl_multi_add_handle failed: {}", Api().multi_strerror(code));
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
        if (multi) {
            Api().multi_perform(multi, &stillRunning);
        }
        int queued = 0;
        while (CURLMsg* message = multi ? Api().multi_info_read(multi, &queued) : nullptr) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            void* priv = nullptr;
            Api().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &priv);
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
        if (multi && Api().multi_poll(multi, nullptr, 0, kPollTimeoutMs, nullptr) != CURLM_OK) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    for (auto& [id, transfer] : running) {
        Api().multi_remove_handle(multi, transfer->easy.get());
    }
}

}  // namespace engine
