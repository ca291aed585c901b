/*
 * Keeps the registered canvases in sort order, draws them, and turns pointer events into press and
 * drag calls. A Down that hits a graphic opens an entry in pointers_; later moves and releases
 * with that id find the entry and are consumed. Canvases are drawn front to back of the list but
 * hit tested in reverse, so what is drawn last gets the pointer first. Handlers may call back in
 * and change pointers_, so code copies what it needs or finds the entry again by id.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RendererPainter.h"

namespace engine {
namespace {

IUiPressHandler* PressOf(const Ref<Behaviour>& b) {
    return dynamic_cast<IUiPressHandler*>(b.Get());
}
IUiDragHandler* DragOf(const Ref<Behaviour>& b) {
    return dynamic_cast<IUiDragHandler*>(b.Get());
}

}  // namespace

UiSystem::UiSystem(const Screen& screen, Input* input, UiSystemDef def)
    : screen_(screen),
      input_(input),
      def_(std::move(def)),
      fonts_(std::make_unique<FontLibrary>(def_.fontsDir)),
      handle_(std::make_shared<UiSystem* const>(this)) {}

UiSystem::~UiSystem() = default;

// Registering twice has no effect. The list holds bare addresses, so a canvas must be unregistered
// before it is destroyed.
void UiSystem::Register(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
        sorted_ = false;
    }
}

void UiSystem::Unregister(Canvas& canvas) {
    // Erasing keeps the order of the rest, so sorted_ remains valid.
    std::erase(canvases_, &canvas);
}

void UiSystem::SortCanvases() {
    if (!sorted_) {
        // A stable sort keeps canvases of equal order in their existing sequence, so which one
        // lies on top does not change from sort to sort.
        std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
            return a->SortOrder() < b->SortOrder();
        });
        sorted_ = true;
    }
}

void UiSystem::RefreshCanvases() {
    SortCanvases();
    for (Canvas* c : canvases_) {
        c->Refresh(screen_);
    }
}

void UiSystem::Draw(Renderer& renderer, const Screen& /*screen*/) {
    RendererPainter painter(renderer);
    DrawAll(painter);
}

void UiSystem::DrawAll(IUiPainter& painter) {
    SortCanvases();
    for (Canvas* c : canvases_) {
        c->Draw(painter, *fonts_, screen_, textScale_);
    }
    fonts_->Trim();
}

Graphic* UiSystem::RaycastCanvas(Vec2 p) {
    // Canvases are refreshed before the hit test, which may run before this frame's drawing.
    RefreshCanvases();
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        if (Graphic* g = (*it)->Raycast(p)) {
            return g;
        }
    }
    return nullptr;
}

Graphic* UiSystem::Raycast(ScreenPoint point) {
    return RaycastCanvas(Canvas::ScreenToCanvas(point, screen_));
}

// The topmost hit must be the node itself or one of its descendants; a graphic from another branch
// lying over the node makes this false.
bool UiSystem::IsOver(Vec2 p, const Node& node) {
    Graphic* g = RaycastCanvas(p);
    return g && (&g->GetNode() == &node || node.IsAncestorOf(g->GetNode()));
}

bool UiSystem::IsPointerCaptured(int pointerId) const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [&](const PointerState& s) { return s.id == pointerId; });
}

UiSystem::PointerState* UiSystem::Find(int id) {
    for (auto& s : pointers_) {
        if (s.id == id) {
            return &s;
        }
    }
    return nullptr;
}

// The delta is measured from lastCanvas, so the event must be built before that is updated: from
// (10, 10) to (14, 9) gives (4, -1).
UiPointerEvent UiSystem::MakeEvent(const PointerState& s, const PointerEvent& ev) const {
    Vec2 p = Canvas::ScreenToCanvas(ev.position, screen_);
    return UiPointerEvent{ev.pointerId, ev.position, p, p - s.lastCanvas, s.downCanvas};
}

void UiSystem::DispatchPointers(Runtime& /*runtime*/) {
    if (input_) {
        Dispatch(input_->PointerEvents());
    }
}

void UiSystem::Dispatch(std::span<PointerEvent> events) {
    for (PointerEvent& ev : events) {
        if (ev.consumed) {
            continue;
        }
        PointerState* s = Find(ev.pointerId);
        switch (ev.phase) {
            case PointerPhase::Down:
                if (s) {
                    OnUp(*s, ev, true);  // a lost Up: end the old press first
                }
                OnDown(ev);
                break;
            case PointerPhase::Move:
                if (s) {
                    ev.consumed = true;
                    OnMove(*s, ev);
                }
                break;
            case PointerPhase::Up:
            case PointerPhase::Cancel:
                if (s) {
                    ev.consumed = true;
                    OnUp(*s, ev, ev.phase == PointerPhase::Cancel);
                }
                break;
        }
    }
}

void UiSystem::OnDown(PointerEvent& ev) {
    const Vec2 p = Canvas::ScreenToCanvas(ev.position, screen_);
    Graphic* hit = RaycastCanvas(p);
    // A Down that hits nothing stays unconsumed and opens no entry, so the later Move and Up of
    // that pointer are left unconsumed too.
    if (!hit) {
        return;
    }
    ev.consumed = true;
    PointerState s;
    s.id = ev.pointerId;
    s.downCanvas = s.lastCanvas = p;
    // Climbs from the hit graphic and takes the nearest enabled press handler and the nearest
    // enabled drag handler separately. They can sit on different nodes, such as a button inside a
    // scrolling list.
    for (Node* n = &hit->GetNode(); n; n = n->Parent()) {
        for (const auto& b : n->Behaviours()) {
            if (!b->IsActiveAndEnabled()) {
                continue;
            }
            if (!s.press && dynamic_cast<IUiPressHandler*>(b.get())) {
                s.press = Ref<Behaviour>(b.get());
                s.pressNode = Ref<Node>(n);
            }
            if (!s.drag && dynamic_cast<IUiDragHandler*>(b.get())) {
                s.drag = Ref<Behaviour>(b.get());
            }
        }
        // The node carrying the canvas is still searched, but nothing above it is.
        if (RectTransform* rt = RectTransform::Of(*n);
            rt ? rt->Parts().canvas != nullptr : n->GetBehaviour<Canvas>() != nullptr) {
            break;
        }
    }
    // The entry is stored before any handler runs, so a CancelAll from inside a handler also ends
    // this press.
    pointers_.push_back(s);
    const UiPointerEvent e = MakeEvent(s, ev);
    // Handlers may start or cancel other presses; hold nothing across the calls.
    Ref<Behaviour> press = s.press, drag = s.drag;
    if (auto* h = PressOf(press)) {
        h->OnUiPointerDown(e);
    }
    if (auto* d = DragOf(drag)) {
        d->OnUiInitializeDrag(e);
    }
}

void UiSystem::OnMove(PointerState& state, PointerEvent& ev) {
    // The id is copied because `state` may dangle once a handler has changed pointers_.
    const int id = state.id;
    const UiPointerEvent e = MakeEvent(state, ev);
    state.lastCanvas = e.canvasPosition;
    // The distance is taken from the Down position, not the last move. With a threshold of 10, a
    // distance of exactly 10 is no movement yet; once set, `moved` stays set and rules out a click
    // even if nothing is dragged.
    if (!state.moved && Vec2::Distance(e.canvasPosition, state.downCanvas) > def_.dragThreshold) {
        state.moved = true;
        IUiDragHandler* d = DragOf(state.drag);
        if (d && d->CanDrag()) {
            state.dragging = true;
            // The drag takes over from the press: the press handler is told it is no longer inside
            // and released, and never gets a click. Clearing the field first keeps a nested call
            // from releasing it again.
            Ref<Behaviour> press = std::exchange(state.press, Ref<Behaviour>());
            if (auto* h = PressOf(press)) {
                h->OnUiPressInside(false);
                h->OnUiPointerUp(e);
            }
            // The release handlers above may have removed the entry, so it is looked up again by
            // id.
            if (auto* d2 = DragOf(Find(id) ? Find(id)->drag : Ref<Behaviour>())) {
                d2->OnUiBeginDrag(e);
            }
        }
    }
    PointerState* s = Find(id);
    if (!s) {
        return;
    }
    if (s->dragging) {
        if (auto* d = DragOf(s->drag)) {
            d->OnUiDrag(e);
        }
        return;
    }
    if (Node* node = s->pressNode.Get(); node && PressOf(s->press)) {
        bool inside = IsOver(e.canvasPosition, *node);
        // IsOver refreshes the canvases, so the entry is fetched again before use. The handler is
        // called only when inside changes.
        s = Find(id);
        if (s && inside != s->inside) {
            s->inside = inside;
            if (auto* h = PressOf(s->press)) {
                h->OnUiPressInside(inside);
            }
        }
    }
}

void UiSystem::OnUp(PointerState& state, PointerEvent& ev, bool cancelled) {
    // `state` refers into pointers_, so it is copied before the erase. Removing the entry first
    // means handlers already see the pointer as free.
    const PointerState s = state;
    std::erase_if(pointers_, [&](const PointerState& p) { return p.id == s.id; });
    const UiPointerEvent e = MakeEvent(s, ev);
    // A finished drag ends here; its press was released when the drag began.
    if (s.dragging) {
        if (auto* d = DragOf(s.drag)) {
            d->OnUiEndDrag(e);
        }
        return;
    }
    if (auto* d = DragOf(s.drag)) {
        d->OnUiReleaseWithoutDrag(e);
    }
    IUiPressHandler* h = PressOf(s.press);
    if (!h) {
        return;
    }
    Node* node = s.pressNode.Get();
    // Decided before OnUiPointerUp, since that handler may move or hide the node.
    const bool click = !cancelled && !s.moved && node && IsOver(e.canvasPosition, *node);
    h->OnUiPointerUp(e);
    if (click) {
        // The handler is resolved again because OnUiPointerUp may have destroyed it.
        if (auto* again = PressOf(s.press)) {
            again->OnUiPointerClick(e);
        }
    }
}

void UiSystem::CancelAll() {
    // The list is emptied before any handler runs, so presses started by a handler are not part of
    // this pass.
    auto states = std::move(pointers_);
    pointers_.clear();
    for (const PointerState& s : states) {
        // No real event exists here, so one is made at the pointer's last known position.
        PointerEvent ev{s.id, PointerPhase::Cancel, Canvas::CanvasToScreen(s.lastCanvas, screen_),
                        true};
        if (s.dragging) {
            if (auto* d = DragOf(s.drag)) {
                d->OnUiEndDrag(MakeEvent(s, ev));
            }
        } else if (auto* h = PressOf(s.press)) {
            h->OnUiPointerUp(MakeEvent(s, ev));
        }
    }
}

}  // namespace engine
