#pragma once
// A paging horizontal scroll view over many pages of which only a few exist: as
// many as can be on screen at once plus one spare, moved from one end of the
// row to the other as the content scrolls (each move raises OnElementChangedEvent
// so the owner refills the page for its new index).
//
// Units are reference-canvas units. The content hangs from the viewport's left
// edge; its x offset runs from 0 (first page) down to viewport − content width.
// Page i's left edge lies at paddingLeft + i × (page width + elSpacing) in the
// content. A released drag (with m_CenterElemsAfterMove) and the left/right
// buttons glide to the nearest page, halves rounded to even, in 0.15 s (sine-in,
// unscaled time); the buttons are off while a glide runs.
//
// Set the layout fields and makePage before Init. Main thread.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/IUiDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TweenSlot.h"

namespace quorvane::ui {

class CarouselScrollViewHorizontalAdvanced final : public engine::Behaviour,
                                                   public engine::IUiDragHandler {
public:
    static constexpr float kGlideSeconds = 0.15f;

    float paddingLeft = 0.f;
    float paddingRight = 0.f;
    float elSpacing = 0.f;
    // Pages as wide as the viewport; otherwise pageWidth.
    bool mSetElemWidthAsViewPort = true;
    float pageWidth = 0.f;
    bool m_CenterElemsAfterMove = true;
    engine::RectTransform* viewport = nullptr;  // null: this node's rect
    engine::RectTransform* content = nullptr;   // required; a child of the viewport
    // Builds one page under the content (the page template).
    std::function<engine::RectTransform&(engine::Node& content)> makePage;
    engine::Button* leftBtn = nullptr;  // optional
    engine::Button* rightBtn = nullptr;

    // A page now shows another index (the page, its new index).
    engine::Event<engine::RectTransform&, int> OnElementChangedEvent;

    // Drops the old pages and creates the new ones for `elemsCount` pages, numbered from
    // 0 in the order returned; the view rests on page 0.
    std::vector<engine::RectTransform*> Init(int elemsCount);
    // Jumps to a page at once, recycling pages on the way.
    void GoToIndex(int index);
    // Glides to a page (clamped to the pages there are).
    void GlideToIndex(int index);

    int ElemsCount() const { return count_; }
    int CreatedCount() const { return static_cast<int>(pages_.size()); }
    float ElemWidth() const;
    float ContentWidth() const;
    float Offset() const;
    // Moves the content to `x` (kept in range) and recycles; stops a running glide.
    void SetOffset(float x);
    // The page nearest the current offset.
    int CurrentIndex() const;
    bool Gliding() const { return glide_.Running(); }
    // The index page `page` shows, or −1 if it is not one of the pages.
    int IndexOf(const engine::RectTransform& page) const;
    // The page showing `index`, or null when that index has no page now.
    engine::RectTransform* PageAt(int index) const;

    // The page to glide to from offset `offset`: −offset / stride rounded to nearest,
    // halves to even, kept in 0..count − 1.
    static int NearestIndex(float offset, float stride, int count);

    // IUiDragHandler
    void OnUiInitializeDrag(const engine::UiPointerEvent& e) override;
    void OnUiBeginDrag(const engine::UiPointerEvent& e) override;
    void OnUiDrag(const engine::UiPointerEvent& e) override;
    void OnUiEndDrag(const engine::UiPointerEvent& e) override;
    bool CanDrag() const override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Page {
        engine::RectTransform* rt;
        int index;
    };
    float ViewWidth() const;
    float Stride() const { return ElemWidth() + elSpacing; }
    float MinOffset() const;
    void Place(Page& page);
    void Recycle();
    void ApplyOffset(float x);
    void UpdateButtons();
    void OnLeft();
    void OnRight();

    std::vector<Page> pages_;  // ordered by index
    int count_ = 0;
    bool dragging_ = false;
    float dragStartOffset_ = 0.f;
    float dragStartX_ = 0.f;
    engine::TweenSlot glide_;
};

}  // namespace quorvane::ui
