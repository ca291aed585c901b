// Loopback download through WebClient while a loop steps frames at 60 fps, against plain
// libcurl multi driven in a tight loop into a reused buffer. Both fetch the same bodies from
// the same in-process server in one run, so the ratio holds on a noisy machine.
//
//   PlainCurlMulti       the baseline: one reused easy handle and buffer, tight loop
//   WebRequestAt60Fps    Send(), then Poll() once per 16.7 ms frame until done
//   WebRequestTight      the same client polled without pause (its own overhead)
//   PlainCurlMultiPaced  the baseline started on frame boundaries (cost of idle CPUs)
//
// Counters: MBps — bytes over the time from the start to the frame that saw the download
// done (for WebRequest this includes waiting for that frame, so a download shorter than a
// frame cannot show more than size / 16.7 ms); transfer_MBps — bytes over libcurl's own
// transfer time, i.e. what the network thread achieved; frames — frames stepped per
// download; faults — minor page faults per download. Short runs: --benchmark_min_time=0.01.

#include "engine/net/WebClient.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fmt/format.h>
#include <httplib.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16'667);
constexpr size_t kReceiveBuffer = 512 * 1024;

class BodyServer {
public:
    BodyServer() {
        for (size_t megabytes : {5, 50}) {
            auto body = std::make_shared<std::string>(megabytes << 20, '\0');
            for (size_t i = 0; i < body->size(); ++i) {
                (*body)[i] = static_cast<char>((i * 2654435761u) >> 13);
            }
            const std::string path = fmt::format("/{}mb", megabytes);
            server_.Get(path, [body](const httplib::Request&, httplib::Response& response) {
                response.set_content_provider(
                    body->size(), "application/octet-stream",
                    [body](size_t offset, size_t length, httplib::DataSink& sink) {
                        return sink.write(body->data() + offset, std::min<size_t>(length, 1 << 20));
                    });
            });
        }
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~BodyServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url(size_t megabytes) const {
        return fmt::format("http://127.0.0.1:{}/{}mb", port_, megabytes);
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void ReportRates(benchmark::State& state, double bytes, double seconds, double transferSeconds,
                 double frames, long faults) {
    state.counters["faults"] =
        static_cast<double>(faults) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["MBps"] = bytes / 1e6 / seconds;
    if (transferSeconds > 0) {
        state.counters["transfer_MBps"] = bytes / 1e6 / transferSeconds;
    }
    if (frames > 0) {
        state.counters["frames"] = frames / static_cast<double>(state.iterations());
    }
}

void WebRequestAt60Fps(benchmark::State& state, const std::string& url, size_t size,
                       bool tight = false) {
    engine::WebClient client({.receiveBufferBytes = kReceiveBuffer});
    double seconds = 0, transferSeconds = 0, frames = 0;
    const long faultsBefore = MinorFaults();
    for (auto _ : state) {
        const auto start = Clock::now();
        auto request = client.Send({.url = url, .maxBodyBytes = 64ull << 20});
        auto frame = start;
        for (;;) {
            client.Poll();
            if (request.IsDone()) {
                break;
            }
            if (tight) {
                continue;
            }
            frame += kFrame;
            frames += 1;
            std::this_thread::sleep_until(frame);
        }
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        if (request.HasError() || request.Bytes().size() != size) {
            state.SkipWithError(request.ErrorText().c_str());
            break;
        }
        state.SetIterationTime(elapsed.count());
        seconds += elapsed.count();
        transferSeconds += std::chrono::duration<double>(request.Response().transferTime).count();
    }
    ReportRates(state, static_cast<double>(state.iterations() * size), seconds, transferSeconds,
                frames, MinorFaults() - faultsBefore);
}

struct ReusedBuffer {
    std::vector<char> bytes;
    size_t used = 0;
};

size_t WriteInto(char* data, size_t size, size_t count, void* user) {
    auto& buffer = *static_cast<ReusedBuffer*>(user);
    const size_t n = size * count;
    if (buffer.used + n > buffer.bytes.size()) {
        return 0;
    }
    std::memcpy(buffer.bytes.data() + buffer.used, data, n);
    buffer.used += n;
    return n;
}

void PlainCurlMulti(benchmark::State& state, const std::string& url, size_t size,
                    bool paced = false) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    ReusedBuffer buffer{.bytes = std::vector<char>(size), .used = 0};
    CURLM* multi = curl_multi_init();
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, static_cast<long>(kReceiveBuffer));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteInto);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &buffer);
    double seconds = 0, transferSeconds = 0;
    const long faultsBefore = MinorFaults();
    for (auto _ : state) {
        const auto start = Clock::now();
        buffer.used = 0;
        curl_multi_add_handle(multi, easy);
        int running = 1;
        while (running) {
            curl_multi_perform(multi, &running);
            if (running) {
                curl_multi_poll(multi, nullptr, 0, 100, nullptr);
            }
        }
        int queued = 0;
        CURLcode result = CURLE_OK;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
            }
        }
        curl_multi_remove_handle(multi, easy);
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        if (result != CURLE_OK || buffer.used != size) {
            state.SkipWithError(curl_easy_strerror(result));
            break;
        }
        state.SetIterationTime(elapsed.count());
        seconds += elapsed.count();
        curl_off_t micros = 0;
        curl_easy_getinfo(easy, CURLINFO_TOTAL_TIME_T, &micros);
        transferSeconds += static_cast<double>(micros) / 1e6;
        if (paced) {
            // Start the next download on a frame boundary, as a game would; not timed.
            std::this_thread::sleep_until(start +
                                          kFrame * (1 + static_cast<int>(elapsed / kFrame)));
        }
    }
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    curl_global_cleanup();
    ReportRates(state, static_cast<double>(state.iterations() * size), seconds, transferSeconds, 0,
                MinorFaults() - faultsBefore);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BodyServer server;
    using Run = void (*)(benchmark::State&, const std::string&, size_t);
    const std::pair<const char*, Run> runs[] = {
        {"PlainCurlMulti", [](benchmark::State& s, const std::string& url,
                              size_t size) { PlainCurlMulti(s, url, size); }},
        {"WebRequestAt60Fps", [](benchmark::State& s, const std::string& url,
                                 size_t size) { WebRequestAt60Fps(s, url, size); }},
        // References that separate the costs: the client without frame stepping, and plain
        // libcurl started on frame boundaries (idle CPUs between downloads slow both).
        {"WebRequestTight", [](benchmark::State& s, const std::string& url,
                               size_t size) { WebRequestAt60Fps(s, url, size, true); }},
        {"PlainCurlMultiPaced", [](benchmark::State& s, const std::string& url,
                                   size_t size) { PlainCurlMulti(s, url, size, true); }},
    };
    for (size_t megabytes : {5, 50}) {
        for (const auto& [name, run] : runs) {
            benchmark::RegisterBenchmark(
                fmt::format("{}/{}MB", name, megabytes).c_str(),
                [run = run, url = server.Url(megabytes),
                 size = megabytes << 20](benchmark::State& s) { run(s, url, size); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
