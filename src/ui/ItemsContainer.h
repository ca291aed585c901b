#pragma once
// The item panel: a row of slots, one per difference in play, lit one by one
// as differences are found, and a wave across them at the win.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "src/ui/ItemPreviewImage.h"

namespace quorvane::ui {

class ItemsContainer : public engine::Behaviour {
public:
    static constexpr int kCenteredUpTo = 7;
    static constexpr int kShrinkAbove = 10;

    // The slots in display order, and their authored size.
    std::vector<ItemPreviewImage*> images;
    engine::Vec2 m_ItemDefSize{88.f, 88.f};
    // A short pulse as each slot of the win wave starts; empty: none.
    std::function<void(int milliseconds)> vibrate;

    void Init(int itemsCnt);
    // The first slot not yet reserved, or null when all are.
    ItemPreviewImage* GetOffItem() const;
    void ShowFinishAnim(std::function<void()> completeCallback);
    int ItemsCount() const { return mItemsCnt; }

protected:
    void OnDestroy() override;

private:
    void StopWave();
    void Layout();

    int mItemsCnt = 0;
    std::shared_ptr<engine::Tween> waveSeq_;
    // The running wave's caller; emptied when a new level takes the panel.
    std::shared_ptr<std::function<void()>> waveDone_;
};

}  // namespace quorvane::ui
