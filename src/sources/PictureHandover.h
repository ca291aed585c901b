#pragma once
// What a scene opening's threads hand the main thread, and the buffers the main thread
// hands back. The job thread announces each picture's size before it is queued; the main
// thread answers each announcement with a buffer (a locked texture's pixels) or none; the
// decoding thread asks for its picture's answer right before it decodes and, given a
// buffer, writes into it until it pushes the picture.
//
// Threads: Announce, Ask, Push, Finish on the opening's threads; Take, Answer, WaitForMore
// and Close on the main thread. Close answers every later ask with none and waits until no
// buffer handed out is still being written, so the buffers may be freed after it.

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/PngDecoder.h"
#include "src/sources/SceneBundleOpener.h"

class PictureHandover {
public:
    struct Announced {
        std::string file;
        int width, height;
    };
    struct Batch {
        std::vector<Announced> announced;  // before `pictures`: a picture's comes first
        std::vector<SceneBundleOpener::Picture> pictures;
        bool Empty() const { return announced.empty() && pictures.empty(); }
    };

    PictureHandover() = default;
    PictureHandover(const PictureHandover&) = delete;
    PictureHandover& operator=(const PictureHandover&) = delete;
    ~PictureHandover() { Close(); }

    void Announce(const std::string& file, int width, int height);
    // Blocks until the main thread has answered `file`'s announcement, or Close.
    std::optional<engine::PixelTarget> Ask(const std::string& file);
    void Push(SceneBundleOpener::Picture picture);
    // The opening has ended, its threads joined: nothing more is announced, asked or pushed.
    void Finish();

    Batch Take();
    void Answer(const std::string& file, std::optional<engine::PixelTarget> target);
    // Blocks until something is there to take or the opening has finished; true once it has.
    bool WaitForMore();
    void Close();

private:
    std::mutex mutex_;
    std::condition_variable more_;      // main thread: something to take
    std::condition_variable answered_;  // decoding threads: an answer; main: a buffer back
    Batch batch_;
    std::map<std::string, std::optional<engine::PixelTarget>> answers_;
    std::size_t writing_ = 0;  // buffers handed out and not pushed back
    bool finished_ = false;
    bool closed_ = false;
};
