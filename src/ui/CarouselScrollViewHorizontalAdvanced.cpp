/*
 * Maps one content offset to a small pool of pages and to the state of two buttons. Init() builds
 * the pool, then drags, jumps and glides all end in ApplyOffset(), which clamps the offset,
 * recycles pages and refreshes the buttons. Pages in pages_ always hold consecutive indexes in
 * rising order, which Recycle() relies on when it takes the next index from either end. The offset
 * itself is not stored here but read back from the content's position.
 */
#include "src/ui/CarouselScrollViewHorizontalAdvanced.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace quorvane::ui {

// With stride 100, offset −250 gives 2.5 and so page 2, while −350 gives 3.5 and so page 4. An
// empty row or a stride of 0 or less gives 0 instead of a division.
int CarouselScrollViewHorizontalAdvanced::NearestIndex(float offset, float stride, int count) {
    if (count <= 0 || stride <= 0.f) {
        return 0;
    }
    // nearbyint rounds halves to even in the default rounding mode.
    const long i = std::lrint(static_cast<double>(-offset) / static_cast<double>(stride));
    return static_cast<int>(std::clamp<long>(i, 0, count - 1));
}

float CarouselScrollViewHorizontalAdvanced::ViewWidth() const {
    const engine::RectTransform* v = viewport ? viewport : engine::RectTransform::Of(GetNode());
    return v ? v->Size().x : 0.f;
}

float CarouselScrollViewHorizontalAdvanced::ElemWidth() const {
    return mSetElemWidthAsViewPort ? ViewWidth() : pageWidth;
}

float CarouselScrollViewHorizontalAdvanced::ContentWidth() const {
    if (count_ <= 0) {
        return paddingLeft + paddingRight;
    }
    const float n = static_cast<float>(count_);
    // There is one gap fewer than pages: three pages of 300 with spacing 20 and no padding give
    // 900 + 40 = 940.
    return paddingLeft + n * ElemWidth() + (n - 1.f) * elSpacing + paddingRight;
}

float CarouselScrollViewHorizontalAdvanced::MinOffset() const {
    // Content narrower than the view gives 0, so it cannot scroll and the lower bound passed to
    // std::clamp never exceeds the upper one.
    return std::min(0.f, ViewWidth() - ContentWidth());
}

float CarouselScrollViewHorizontalAdvanced::Offset() const {
    return content ? content->AnchoredPosition().x : 0.f;
}

std::vector<engine::RectTransform*> CarouselScrollViewHorizontalAdvanced::Init(int elemsCount) {
    glide_.Kill();
    dragging_ = false;
    for (Page& p : pages_) {
        p.rt->GetNode().Destroy();
    }
    pages_.clear();
    // Set before the layout below, because ContentWidth() reads it.
    count_ = std::max(0, elemsCount);
    std::vector<engine::RectTransform*> created;
    if (!content || !makePage) {
        return created;
    }
    content->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    content->SetPivot({0.f, 0.5f});
    content->SetOffsetMin({0.f, 0.f});
    content->SetOffsetMax({ContentWidth(), 0.f});
    const float w = ElemWidth();
    const float stride = Stride();
    // Enough pages for every one that can be partly on screen, plus the spare.
    int onScreen = stride > 0.f ? static_cast<int>(std::ceil(ViewWidth() / stride)) + 1 : 1;
    // A view of 300 with stride 320 gives ceil(0.94) + 1 = 2 pages. The pool never outgrows the
    // row, and a count of 0 creates none.
    const int n = std::min(count_, std::max(1, onScreen));
    for (int i = 0; i < n; ++i) {
        engine::RectTransform& rt = makePage(content->GetNode());
        rt.SetAnchors({0.f, 0.f}, {0.f, 1.f});
        rt.SetPivot({0.f, 0.5f});
        rt.SetSizeDelta({w, 0.f});
        pages_.push_back({&rt, i});
        Place(pages_.back());
        // No event is raised for these first indexes; the caller fills the pages from the returned
        // list.
        created.push_back(&rt);
    }
    ApplyOffset(0.f);
    return created;
}

void CarouselScrollViewHorizontalAdvanced::Place(Page& page) {
    page.rt->SetAnchoredPosition({paddingLeft + static_cast<float>(page.index) * Stride(), 0.f});
}

void CarouselScrollViewHorizontalAdvanced::Recycle() {
    const int n = static_cast<int>(pages_.size());
    // When every index has its own page, nothing ever needs to move.
    if (n == 0 || n >= count_) {
        return;
    }
    // The first page whose right edge is inside the view starts the row of pages.
    const float stride = Stride();
    // With pages of 300, spacing 20, no padding and offset −330, this is floor(30 / 320) + 1 = 1:
    // page 0 ends at 300, left of the view.
    const float firstVisible =
        stride > 0.f ? std::floor((-Offset() - paddingLeft - ElemWidth()) / stride) + 1.f : 0.f;
    // The upper limit keeps the last pooled page inside the row: 5 pages with a pool of 2 stop at
    // start 3, showing 3 and 4.
    const int start = std::clamp(static_cast<int>(firstVisible), 0, count_ - n);
    // Pages move one step at a time, so a long jump also raises events for indexes passed over.
    // Going from pages 0, 1 to 3, 4 raises 2, 3 and 4.
    while (pages_.front().index < start) {
        Page moved{pages_.front().rt, pages_.back().index + 1};
        pages_.erase(pages_.begin());
        pages_.push_back(moved);
        Place(pages_.back());
        // Raised after the pool is updated, so IndexOf() and PageAt() already give the new index
        // to a listener.
        OnElementChangedEvent.Raise(*moved.rt, moved.index);
    }
    while (pages_.front().index > start) {
        Page moved{pages_.back().rt, pages_.front().index - 1};
        pages_.pop_back();
        pages_.insert(pages_.begin(), moved);
        Place(pages_.front());
        OnElementChangedEvent.Raise(*moved.rt, moved.index);
    }
}

// Leaves a running glide alone, because the glide's own setter comes through here. Moves from
// elsewhere that must end the glide use SetOffset().
void CarouselScrollViewHorizontalAdvanced::ApplyOffset(float x) {
    if (!content) {
        return;
    }
    x = std::clamp(x, MinOffset(), 0.f);
    content->SetAnchoredPosition({x, content->AnchoredPosition().y});
    Recycle();
    UpdateButtons();
}

void CarouselScrollViewHorizontalAdvanced::SetOffset(float x) {
    glide_.Kill();
    ApplyOffset(x);
}

int CarouselScrollViewHorizontalAdvanced::CurrentIndex() const {
    return NearestIndex(Offset(), Stride(), count_);
}

int CarouselScrollViewHorizontalAdvanced::IndexOf(const engine::RectTransform& page) const {
    for (const Page& p : pages_) {
        if (p.rt == &page) {
            return p.index;
        }
    }
    return -1;
}

engine::RectTransform* CarouselScrollViewHorizontalAdvanced::PageAt(int index) const {
    for (const Page& p : pages_) {
        if (p.index == index) {
            return p.rt;
        }
    }
    return nullptr;
}

void CarouselScrollViewHorizontalAdvanced::GoToIndex(int index) {
    if (count_ <= 0) {
        return;
    }
    index = std::clamp(index, 0, count_ - 1);
    SetOffset(-static_cast<float>(index) * Stride());
}

void CarouselScrollViewHorizontalAdvanced::GlideToIndex(int index) {
    if (count_ <= 0 || !content) {
        return;
    }
    index = std::clamp(index, 0, count_ - 1);
    // Clamped here as well as in ApplyOffset(), so the glide does not spend its time running
    // towards a point past the end.
    const float target = std::clamp(-static_cast<float>(index) * Stride(), MinOffset(), 0.f);
    auto tween = GetRuntime().Tweens().To<float>(
        [this] { return Offset(); }, [this](float x) { ApplyOffset(x); }, target, kGlideSeconds);
    tween->SetEase(engine::Ease::InSine).SetUpdate(true).SetLink(GetNode());
    tween->OnComplete([this] {
        ApplyOffset(Offset());
        UpdateButtons();
    });
    glide_.Start(tween);
    // Must follow Start(), since the buttons are switched off by glide_.Running().
    UpdateButtons();
}

void CarouselScrollViewHorizontalAdvanced::UpdateButtons() {
    const float w = ElemWidth();
    const bool gliding = glide_.Running();
    if (leftBtn) {
        // Left appears once more than half a page is scrolled away. Right needs more than 1.5 page
        // widths from the view's left edge to the content's end: for three pages of 300 without
        // gaps or padding, it hides from offset −450 on.
        leftBtn->GetNode().SetActive(-Offset() > 0.5f * w);
        leftBtn->SetInteractable(!gliding);
        leftBtn->OnClick.Add(this,
                             [self = engine::Ref<CarouselScrollViewHorizontalAdvanced>(*this)] {
                                 if (self) {
                                     self->OnLeft();
                                 }
                             });
    }
    if (rightBtn) {
        rightBtn->GetNode().SetActive(ContentWidth() + Offset() > 1.5f * w);
        rightBtn->SetInteractable(!gliding);
        rightBtn->OnClick.Add(this,
                              [self = engine::Ref<CarouselScrollViewHorizontalAdvanced>(*this)] {
                                  if (self) {
                                      self->OnRight();
                                  }
                              });
    }
}

void CarouselScrollViewHorizontalAdvanced::OnLeft() {
    if (!glide_.Running()) {
        // On the first page this asks for −1, which GlideToIndex() clamps to 0.
        GlideToIndex(CurrentIndex() - 1);
    }
}

void CarouselScrollViewHorizontalAdvanced::OnRight() {
    if (!glide_.Running()) {
        GlideToIndex(CurrentIndex() + 1);
    }
}

bool CarouselScrollViewHorizontalAdvanced::CanDrag() const {
    return IsActiveAndEnabled() && content && count_ > 0;
}

void CarouselScrollViewHorizontalAdvanced::OnUiInitializeDrag(const engine::UiPointerEvent&) {
    glide_.Kill();
}

void CarouselScrollViewHorizontalAdvanced::OnUiBeginDrag(const engine::UiPointerEvent& e) {
    glide_.Kill();
    dragging_ = true;
    dragStartOffset_ = Offset();
    dragStartX_ = e.canvasPosition.x;
}

void CarouselScrollViewHorizontalAdvanced::OnUiDrag(const engine::UiPointerEvent& e) {
    if (dragging_) {
        // Measured from the drag's start, not added up per event, so clamping at an end causes no
        // drift. Starting at −300, a pointer going from 500 to 420 gives −380.
        ApplyOffset(dragStartOffset_ + (e.canvasPosition.x - dragStartX_));
    }
}

void CarouselScrollViewHorizontalAdvanced::OnUiEndDrag(const engine::UiPointerEvent&) {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    if (m_CenterElemsAfterMove) {
        GlideToIndex(CurrentIndex());
    }
}

void CarouselScrollViewHorizontalAdvanced::OnDisable() {
    glide_.Kill();
    // A drag end arriving after this is ignored, so it cannot start a glide.
    dragging_ = false;
}

void CarouselScrollViewHorizontalAdvanced::OnDestroy() {
    glide_.Kill();
}

}  // namespace quorvane::ui
