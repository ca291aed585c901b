/*
 * Decides whether a frame is needed, records it into the spare one of two draw lists, compares
 * that with the list already on the target and replays the differing rectangles before presenting.
 * The two lists swap roles after each recorded frame. The values noted while recording are what
 * the next NeedsDraw compares against. Window and device events arrive through an SDL event watch,
 * which just raises atomic flags for the next Render to consume.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

constexpr float kAxisEpsilon = 1e-6f;

// Screen rectangle (bottom-left origin) → window rectangle (top-left origin).
Rect ToWindowRect(const Screen& screen, Rect r) {
    // The y axis is turned over inside the area: with area {0, 100, 800, 600}, r {10, 20, 100, 50}
    // lands at y = 100 + 600 - 70 = 630.
    const Rect area = screen.Area();
    return {area.x + r.x, area.y + area.height - (r.y + r.height), r.width, r.height};
}

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool Overlaps(Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

RenderSystem::RenderSystem(Renderer& renderer, const Screen& screen)
    : renderer_(renderer), screen_(screen) {
    // SDL keeps the raw pointer, so the destructor must remove the watch with the same function
    // and pointer.
    SDL_AddEventWatch(&RenderSystem::WatchWindow, this);
}

RenderSystem::~RenderSystem() {
    SDL_DelEventWatch(&RenderSystem::WatchWindow, this);
}

// SDL may call a watch on whichever thread adds the event, so it touches nothing but atomics. SDL
// ignores the return value of a watch.
int RenderSystem::WatchWindow(void* self, SDL_Event* event) {
    // Uncovered or shown again: the display lost what it showed, the framebuffer did not.
    if (event->type == SDL_WINDOWEVENT && (event->window.event == SDL_WINDOWEVENT_EXPOSED ||
                                           event->window.event == SDL_WINDOWEVENT_SHOWN ||
                                           event->window.event == SDL_WINDOWEVENT_RESTORED ||
                                           event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        static_cast<RenderSystem*>(self)->exposed_.store(true, std::memory_order_relaxed);
    }
    // Render targets (the frame texture among them) lost their pixels, or every texture went.
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
        static_cast<RenderSystem*>(self)->targetsLost_.store(true, std::memory_order_relaxed);
    }
    return 1;
}

// The address is kept, so a drawer must be removed before it is destroyed. Adding one twice keeps
// a single entry.
void RenderSystem::AddOverlay(IOverlayDrawer& drawer) {
    if (std::find(overlays_.begin(), overlays_.end(), &drawer) == overlays_.end()) {
        overlays_.push_back(&drawer);
    }
    dirty_ = true;
}

void RenderSystem::RemoveOverlay(IOverlayDrawer& drawer) {
    std::erase(overlays_, &drawer);
    dirty_ = true;
}

void RenderSystem::RequestScreenshot(std::filesystem::path path) {
    screenshots_.push_back(std::move(path));
}

// Looks without consuming: the flags and the noted values stay as they are until Render and Record
// take them.
bool RenderSystem::NeedsDraw(const Runtime& runtime) const {
    if (onlyForScreenshots_) {
        return !screenshots_.empty();
    }
    if (dirty_ || exposed_.load(std::memory_order_relaxed) ||
        targetsLost_.load(std::memory_order_relaxed) || !screenshots_.empty() ||
        runtime.ChangeCount() != seenChanges_ || screen_.Area() != seenArea_ ||
        renderer_.OutputWidth() != seenOutputW_ || renderer_.OutputHeight() != seenOutputH_) {
        return true;
    }
    if (std::any_of(overlays_.begin(), overlays_.end(),
                    [](const IOverlayDrawer* d) { return d->NeedsRedraw(); })) {
        return true;
    }
    if (runtime.DecorativeChangeCount() == seenDecorative_) {
        return false;
    }
    if (decorativeFps_ == 0 || lastDrawTime_ < 0.0) {
        return true;
    }
    // Slack so that frame-time jitter (and a loop pacing itself just ahead of the slot)
    // does not skip a whole slot.
    const double due = lastDrawTime_ + 1.0 / decorativeFps_ - 0.003;
    // At 30 fps with the last draw at 10.000 s, decorative changes are drawn from about 10.030 s
    // on. Until then they stay pending, as the noted count is not updated.
    return runtime.GetTime().UnscaledTotalTime() >= due;
}

void RenderSystem::Render(Runtime& runtime) {
    lastDrawn_ = NeedsDraw(runtime);
    if (!lastDrawn_) {
        return;
    }
    // Taken and cleared in one step, so an event that arrives later during this frame stays set
    // for the next one.
    if (exposed_.exchange(false, std::memory_order_relaxed)) {
        full_ = true;
    }
    // A rebuilt frame texture holds nothing of the previous frame, so a comparison with the old
    // list would leave gaps.
    if (renderer_.SyncFrameTexture(targetsLost_.exchange(false, std::memory_order_relaxed))) {
        full_ = true;
    }
    // This must come before Record, which overwrites the noted sizes and would hide the change.
    if (screen_.Area() != seenArea_ || renderer_.OutputWidth() != seenOutputW_ ||
        renderer_.OutputHeight() != seenOutputH_ || !renderer_.RetainsFrame()) {
        full_ = true;
    }
    const DrawList& shown = lists_[shown_];
    DrawList& next = lists_[1 - shown_];
    Record(runtime, next);
    if (full_) {
        damage_.full = true;
        damage_.rects.assign(1, PixelRect{0, 0, next.Width(), next.Height()});
    } else {
        DrawList::Diff(shown, next, damage_);
    }
    // Swapped even when nothing differs, so the next comparison is against the newest list. The
    // references above stay bound to their lists.
    shown_ = 1 - shown_;
    full_ = false;
    if (!damage_.Any()) {
        // The target already shows this frame; a screenshot reads it as it is.
        SaveScreenshots();
        return;
    }
    for (const PixelRect& area : damage_.rects) {
        lists_[shown_].Replay(renderer_, area);
    }
    // Before presenting, as SDL leaves the contents of the back buffer undefined afterwards.
    SaveScreenshots();
    ++framesPresented_;
    if (damage_.full) {
        renderer_.Present();
    } else {
        renderer_.Present(damage_.rects);
    }
}

void RenderSystem::SaveScreenshots() {
    for (const auto& path : screenshots_) {
        if (auto saved = Screenshot::Save(renderer_, path); !saved) {
            Log::Error("[RenderSystem] screenshot: {}", saved.error().message);
        }
    }
    // Failed saves are dropped too; they are logged and not tried again.
    screenshots_.clear();
}

// The result of the texture sync is not needed, because the whole list is replayed anyway. Waiting
// screenshots stay queued for Render.
void RenderSystem::DrawFrame(Runtime& runtime) {
    renderer_.SyncFrameTexture();
    DrawList& next = lists_[1 - shown_];
    Record(runtime, next);
    shown_ = 1 - shown_;
    full_ = false;
    damage_.full = true;
    damage_.rects.assign(1, PixelRect{0, 0, next.Width(), next.Height()});
    next.Replay(renderer_, damage_.rects.front());
}

void RenderSystem::Record(Runtime& runtime, DrawList& list) {
    // Noted before anything is drawn: a change made by a drawer during this pass, or a dirty_ set
    // by it, then counts as new and brings another frame.
    seenChanges_ = runtime.ChangeCount();
    seenDecorative_ = runtime.DecorativeChangeCount();
    lastDrawTime_ = runtime.GetTime().UnscaledTotalTime();
    seenArea_ = screen_.Area();
    seenOutputW_ = renderer_.OutputWidth();
    seenOutputH_ = renderer_.OutputHeight();
    dirty_ = false;
    ++framesDrawn_;

    list.Reset(seenOutputW_, seenOutputH_);
    // From here to Record(nullptr) the renderer's draw calls are stored in the list instead of
    // being carried out.
    renderer_.Record(&list);
    renderer_.SetClipRect(std::nullopt);
    renderer_.Clear(background_);

    query_.Collect(runtime.Root(), &cameras_, &sprites_, nullptr);
    // Stable, so cameras of equal depth keep the order in which they were collected. The overlays
    // are sorted the same way.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    for (const Camera* camera : cameras_) {
        DrawCamera(*camera);
    }

    std::stable_sort(
        overlays_.begin(), overlays_.end(),
        [](const IOverlayDrawer* a, const IOverlayDrawer* b) { return a->Order() < b->Order(); });
    renderer_.SetClipRect(std::nullopt);
    // A drawer may remove itself while drawing; walk a copy.
    const std::vector<IOverlayDrawer*> overlays = overlays_;
    for (IOverlayDrawer* d : overlays) {
        d->Draw(renderer_, screen_);
    }
    renderer_.SetClipRect(std::nullopt);
    renderer_.Record(nullptr);
}

// Works in two passes: the first turns the visible sprites into commands_ and remembers the last
// one that hides everything below it, the second draws from that one on.
void RenderSystem::DrawCamera(const Camera& camera) {
    if (!camera.HasArea()) {
        return;
    }
    const Rect windowArea = screen_.Area();
    const Rect clip = Intersect(ToWindowRect(screen_, camera.PixelRect()), windowArea);
    if (clip.width < 1.f || clip.height < 1.f) {
        return;
    }
    const Rect view = camera.WorldBounds();
    const float ppu = camera.PixelsPerUnit();
    auto toWindow = [&](Vec2 world) {
        return screen_.ToWindow(camera.WorldToScreen(WorldPoint{world}));
    };

    // What this camera draws, back to front; the last opaque picture covering
    // the whole viewport hides the clear and everything before it.
    commands_.clear();
    std::size_t first = 0;
    for (const SpriteEntry& e : sprites_) {
        if (!camera.SeesLayer(e.layer)) {
            continue;
        }
        const SpriteRenderer& s = *e.sprite;
        const Texture& tex = *s.GetTexture();
        const Affine2& m = e.world;
        const Rect lb = s.LocalBounds();
        // The four corners are needed because a turned sprite's box is larger than the sprite.
        // Culling by that box may keep a sprite that does not show, but does not drop one that
        // does.
        const Vec2 corners[4] = {m.Apply({lb.x, lb.y}), m.Apply({lb.x + lb.width, lb.y}),
                                 m.Apply({lb.x + lb.width, lb.y + lb.height}),
                                 m.Apply({lb.x, lb.y + lb.height})};
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (Vec2 c : corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        if (!Overlaps({x0, y0, x1 - x0, y1 - y0}, view)) {
            continue;  // culled
        }
        DrawCommand cmd{&tex,
                        s.SourceRect().value_or(Rect{0.f, 0.f, static_cast<float>(tex.Width()),
                                                     static_cast<float>(tex.Height())}),
                        {},
                        s.DrawColor(),
                        0.f,
                        false,
                        false,
                        BlendMode::Blend};
        const bool axisAligned = std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon;
        if (axisAligned) {
            const Vec2 p0 = toWindow({x0, y1});  // world top-left → window top-left
            const Vec2 p1 = toWindow({x1, y0});
            cmd.dst = {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
            // The box above has positive sides even under a negative scale, so mirroring becomes a
            // flip; a flipped sprite with a negative scale shows unflipped.
            cmd.flipX = s.FlipX() != (m.a < 0.f);
            cmd.flipY = s.FlipY() != (m.d < 0.f);
            // Opaque pictures go through the renderer's plain (non-blended) copy.
            if (tex.Opaque() && cmd.color.a >= 1.f) {
                cmd.blend = BlendMode::None;
                if (cmd.dst.x <= clip.x && cmd.dst.y <= clip.y &&
                    cmd.dst.x + cmd.dst.width >= clip.x + clip.width &&
                    cmd.dst.y + cmd.dst.height >= clip.y + clip.height) {
                    first = commands_.size();
                    cmd.covers = true;
                }
            }
        } else {
            // The images of the unit axes are (a, b) and (c, d), and their lengths are the scales.
            // For a quarter turn at scale 2, a = 0, b = 2, c = -2, d = 0: both scales are 2, the
            // determinant is 4 (not mirrored) and the rotation passed on is -90.
            const float sx = std::sqrt(m.a * m.a + m.b * m.b);
            const float sy = std::sqrt(m.c * m.c + m.d * m.d);
            const bool mirrored = m.a * m.d - m.b * m.c < 0.f;
            const Vec2 centre = toWindow(m.Apply(lb.Center()));
            const float w = lb.width * sx * ppu;
            const float h = lb.height * sy * ppu;
            // The rectangle is the unturned one around the centre, since the renderer turns a
            // picture about the middle of its destination.
            cmd.dst = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
            // World angles turn anticlockwise with y up; SDL turns clockwise with y down.
            cmd.rotation = -std::atan2(m.b, m.a) * 180.f / 3.14159265358979f;
            cmd.flipX = s.FlipX();
            // The angle comes from the x axis alone, so a mirroring matrix has to be made good by
            // a flip in y.
            cmd.flipY = s.FlipY() != mirrored;
        }
        commands_.push_back(cmd);
    }

    renderer_.SetClipRect(clip);
    // first is also 0 when no command covers, so the flag has to be asked as well.
    const bool covered = !commands_.empty() && commands_[first].covers;
    if (camera.ClearMode() == CameraClear::SolidColor && !covered) {
        renderer_.DrawFilledRect(clip, camera.ClearColor(), BlendMode::None);
    }
    for (std::size_t i = covered ? first : 0; i < commands_.size(); ++i) {
        const DrawCommand& c = commands_[i];
        renderer_.DrawTexture(*c.texture, c.src, c.dst, c.color, c.rotation, c.flipX, c.flipY,
                              c.blend);
    }
}

}  // namespace engine
