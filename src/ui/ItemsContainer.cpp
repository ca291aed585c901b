/*
 * Lays out a row of slots for a level, hands out the first unreserved one and runs the win wave.
 * Init sets mItemsCnt, and the search and the wave stay within that count, so it has to come
 * first. The wave's caller sits in a shared holder that the slots' callbacks and waveDone_ both
 * point to; emptying the holder silences callbacks already given out.
 */
#include "src/ui/ItemsContainer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "src/audio/SoundsController.h"
#include "src/data/GlobalGameData.h"

namespace quorvane::ui {

void ItemsContainer::Init(int itemsCnt) {
    // A wave still running belongs to the previous level: it stops and never calls back.
    StopWave();
    GetNode().SetActive(true);
    if (itemsCnt > static_cast<int>(images.size())) {
        engine::Log::Error("[ItemsContainer::Init] {} differences, only {} slots", itemsCnt,
                           images.size());
    }
    // With 12 differences and 10 slots the count becomes 10, so loops up to it stay inside images.
    mItemsCnt = std::clamp(itemsCnt, 0, static_cast<int>(images.size()));
    // Only after StopWave: a slot's Init answers the wave animation it cuts short, and the emptied
    // holder keeps that from reaching the old level's caller.
    for (ItemPreviewImage* slot : images) {
        slot->Init();
    }
    Layout();
}

void ItemsContainer::Layout() {
    const int n = mItemsCnt;
    float spacing = 10.f;
    engine::Vec2 size = m_ItemDefSize;
    if (n > kShrinkAbove) {
        size = size * 0.72f;
        spacing = 0.5f;
    }
    // Seven slots of 88 with gaps of 10 make 7 * 88 + 6 * 10 = 676; in a panel 1000 wide the row
    // starts at 162. Twelve slots shrink to 63.36 with gaps of 0.5, make 765.82 and start at 0.
    float rowWidth = n * size.x + std::max(0, n - 1) * spacing;
    float panelWidth = 0.f;
    if (auto* rt = engine::RectTransform::Of(GetNode())) {
        panelWidth = rt->Size().x;
    }
    float x = n <= kCenteredUpTo ? (panelWidth - rowWidth) * 0.5f : 0.f;
    for (int i = 0; i < static_cast<int>(images.size()); ++i) {
        ItemPreviewImage* slot = images[static_cast<std::size_t>(i)];
        slot->GetNode().SetActive(i < n);
        if (auto* rt = engine::RectTransform::Of(slot->GetNode())) {
            // Pivot in the middle so the hop and the wave scale about the centre.
            rt->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
            rt->SetPivot({0.5f, 0.5f});
            rt->SetSizeDelta(size);
            rt->SetAnchoredPosition({x + size.x * 0.5f, 0.f});
        }
        if (i < n) {
            x += size.x + spacing;
        }
    }
}

ItemPreviewImage* ItemsContainer::GetOffItem() const {
    for (int i = 0; i < mItemsCnt; ++i) {
        if (!images[static_cast<std::size_t>(i)]->IsOn()) {
            return images[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

void ItemsContainer::ShowFinishAnim(std::function<void()> completeCallback) {
    // Answered at once: with no slots the step below would divide by zero and no last slot would
    // ever report.
    if (!GetNode().ActiveInHierarchy() || mItemsCnt == 0) {
        if (completeCallback) {
            completeCallback();
        }
        return;
    }
    audio::SoundsController::PlaySound(audio::SoundTypes::PreWin);
    // Starts are spread over one second: five slots begin at 0, 0.2, 0.4, 0.6 and 0.8, and the
    // last one's 0.5 s swell ends the wave at about 1.3.
    const float step = 1.f / static_cast<float>(mItemsCnt);
    auto seq = GetRuntime().Tweens().CreateSequence();
    seq->SetUpdate(true).SetLink(GetNode());
    if (auto old = std::exchange(waveSeq_, nullptr)) {
        old->Kill(false);
    }
    auto done = std::make_shared<std::function<void()>>(std::move(completeCallback));
    waveDone_ = done;
    for (int i = 0; i < mItemsCnt; ++i) {
        ItemPreviewImage* slot = images[static_cast<std::size_t>(i)];
        const bool last = i == mItemsCnt - 1;
        seq->InsertCallback(step * static_cast<float>(i), [this, slot, last, done] {
            if (vibrate && GlobalGameData::VibroEnabled()) {
                vibrate(GlobalGameData::cfg().VibroItemPreviewFinisAnimMS);
            }
            slot->ShowFinishAnim([last, done] {
                if (last && *done) {
                    auto cb = std::exchange(*done, nullptr);
                    cb();
                }
            });
        });
    }
    waveSeq_ = seq;
}

void ItemsContainer::StopWave() {
    if (auto done = std::exchange(waveDone_, nullptr)) {
        *done = nullptr;
    }
    if (auto old = std::exchange(waveSeq_, nullptr)) {
        old->Kill(false);
    }
}

void ItemsContainer::OnDestroy() {
    StopWave();
}

}  // namespace quorvane::ui
