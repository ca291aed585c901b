// The main thread and a scene opening's threads trading pictures and the buffers they are
// decoded into.

#include "src/sources/PictureHandover.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

engine::PixelTarget Target(void* pixels) {
    return {pixels, 16, 4, 4};
}

TEST(PictureHandoverTest, AnAskIsAnsweredOnlyForItsOwnPictureAndNoneOnceClosed) {
    PictureHandover handover;
    int a = 0, b = 0;
    handover.Announce("a.png", 4, 4);
    handover.Announce("b.png", 4, 4);
    auto batch = handover.Take();
    ASSERT_EQ(batch.announced.size(), 2u);
    handover.Answer("b.png", Target(&b));
    handover.Answer("a.png", std::nullopt);  // no texture could be locked for it
    EXPECT_EQ(handover.Ask("b.png")->pixels, &b);
    EXPECT_FALSE(handover.Ask("a.png"));
    handover.Push({.file = "b.png", .inTarget = true});
    handover.Close();
    // Asked after Close (the main thread has gone): answered at once, with no buffer.
    handover.Answer("c.png", Target(&a));
    EXPECT_FALSE(handover.Ask("c.png"));
    EXPECT_FALSE(handover.Ask("never-announced.png"));
}

TEST(PictureHandoverTest, CloseWaitsForABufferStillBeingWritten) {
    PictureHandover handover;
    int pixels = 0;
    handover.Answer("a.png", Target(&pixels));
    std::atomic<bool> written{false};
    std::thread decoder([&] {
        auto target = handover.Ask("a.png");
        ASSERT_TRUE(target);
        // Blocks until Close has begun, then writes on: a Close that did not wait for this
        // buffer would return before it is written.
        EXPECT_FALSE(handover.Ask("probe.png"));
        written = true;
        handover.Push({.file = "a.png", .inTarget = true});
    });
    handover.Close();
    EXPECT_TRUE(written);
    decoder.join();
}

TEST(PictureHandoverTest, WaitingEndsOnAPictureAndOnceTheOpeningHasFinished) {
    PictureHandover handover;
    std::thread opening([&] {
        handover.Push({.file = "a.png"});
        handover.Finish();
    });
    bool finished = handover.WaitForMore();
    if (!finished) {
        EXPECT_EQ(handover.Take().pictures.size(), 1u);
        finished = handover.WaitForMore();
    }
    EXPECT_TRUE(finished);
    opening.join();
}

}  // namespace
