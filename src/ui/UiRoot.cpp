/*
 * Builds the whole interface tree in code and hands out pointers to its parts. Build makes one
 * canvas per layer, lets a builder function fill each screen, stores the results in the UIManager,
 * registers it, and returns the handles other code needs. The builders share a pattern: add the
 * nodes, put pointers to them into the screen's fields, call Wire where the screen has it, then
 * switch the node off until it is shown. The order of calls matters, because later builders take
 * the fader, the manager and the hint button made by earlier ones, and because siblings added
 * later lie on top.
 */
#include "src/ui/UiRoot.h"
#include "src/ui/RaysGraphic.h"

#include <cassert>
#include <tuple>
#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/CamZoomInfo.h"
#include "src/game/HintParticlesEmmiter.h"
#include "src/game/ShotParticleEmmiter.h"
#include "src/game/tutorial/TutorialGameUI.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/AchieveMenuIcon.h"
#include "src/ui/AddTimeScreen.h"
#include "src/ui/AfterHint2ForAdPopupController.h"
#include "src/ui/BombContainer.h"
#include "src/ui/BoosterHintBtn.h"
#include "src/ui/ConfettiRain.h"
#include "src/ui/EnglishTexts.h"
#include "src/ui/FinishScreen.h"
#include "src/ui/GameFrame.h"
#include "src/ui/GamePrestartScreen.h"
#include "src/ui/GlobalBackground.h"
#include "src/ui/InfoPopupScreen.h"
#include "src/ui/ItemsContainer.h"
#include "src/ui/MissClickLockScreen.h"
#include "src/ui/MissedReviewScreen.h"
#include "src/ui/NeedLoadLevelScreen.h"
#include "src/ui/OptionsScreen.h"
#include "src/ui/PopupScreensBuilder.h"
#include "src/ui/PreloaderScreen.h"
#include "src/ui/QuitGameScreen.h"
#include "src/ui/RateGameScreen.h"
#include "src/ui/SceneUnavailableScreen.h"
#include "src/ui/StageLayout.h"
#include "src/ui/StarsScoreText.h"
#include "src/ui/StartPauseScreen.h"
#include "src/ui/TimerText.h"
#include "src/ui/UIManager.h"
#include "src/ui/UiKit.h"

namespace quorvane::ui {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using localization::LocalizationManager;

// The orders decide which canvas covers which, whatever order Build creates them in: lessons over
// the stage, screens over lessons, the fader over the screens, loading screens over the fader, and
// the boot screen over them all. The gaps leave room for a layer in between.
constexpr int kGameCanvasOrder = 0;
constexpr int kTutorialCanvasOrder = 5;
constexpr int kScreensCanvasOrder = 10;
constexpr int kFaderCanvasOrder = 20;
constexpr int kLoadingCanvasOrder = 25;
constexpr int kBootCanvasOrder = 30;
// Hint markers over the success rings in the pictures.
constexpr int kHintSortingOrder = 51;
constexpr Color kFaderColor = Color::Hex(0x1b2233);
constexpr Color kTimerColor = Color::Hex(0x2f6fb8);
constexpr Color kTimerRed = Color::Hex(0xe0403a);

// The name labels the node only; the stacking comes from the order handed to the Canvas. The
// returned node is the parent for the screens of that layer.
Node& MakeCanvas(Node& parent, engine::UiSystem& ui, const char* name, int order) {
    Node& node = parent.AddChild(name);
    node.AddBehaviour<engine::Canvas>(ui, order);
    return node;
}

// A full-screen menu backdrop with the slowly turning rays behind the content.
Node& Backdrop(const UiKit& kit, Node& screen) {
    // The backdrop must be added before the rays, and both before the screen's own content, since
    // later siblings cover earlier ones. The rays' node is returned so that the caller can store
    // it as the screen's raysTr.
    auto& back = kit.Stretch(screen, "Backdrop");
    kit.Picture(back.GetNode(), "backdrop_menu", Color::Hex(0x6fb7e8));
    auto& rays = kit.Fixed(screen, "Rays", {0.5f, 0.62f}, {1500.f, 1500.f});
    auto& raysImg = rays.GetNode().AddBehaviour<RaysGraphic>();
    raysImg.SetColor({1.f, 1.f, 1.f, 0.35f});
    raysImg.SetRaycastTarget(false);
    return rays.GetNode();
}

// What BuildStage hands back to Build. It is filled by position, not by field name, so a change of
// the field order here needs the same change in the return statement; the neighbouring frames,
// buttons and zoom labels share types, and a swap between them would still compile.
struct StageUi {
    UIManager* manager;
    GameScreenView* view;
    GameFrame* bottomFrame;
    GameFrame* topFrame;
    engine::Button* pause;
    engine::Button* hint;
    engine::Button* back;
    CamZoomInfo* zoomInfoTop;
    CamZoomInfo* zoomInfoBottom;
    StarsScoreText* stars;
    BombContainer* bomb;
};

// A view's zoom label in its frame's upper right corner, hidden at the whole picture.
CamZoomInfo& BuildZoomLabel(const UiKit& kit, Node& frame) {
    // Anchor and pivot are both the upper right corner, so the offset of minus 16 on each axis
    // moves the label inwards from the frame's edges.
    auto& rt = kit.Fixed(frame, "ZoomLabel", {1.f, 1.f}, {150.f, 64.f}, {-16.f, -16.f});
    auto& back = kit.Picture(rt.GetNode(), "panel_inset", Color::Hex(0x1b2233));
    // The same colour as the fallback above (0.106 × 255 is about 27, or 0x1b), but at 70 percent
    // opacity. It is set afterwards so that it applies to the art as well as to the flat box.
    back.SetColor({0.106f, 0.133f, 0.2f, 0.7f});  // dark glass over any picture
    back.SetRaycastTarget(false);
    auto& textRt = kit.Stretch(rt.GetNode(), "Text");
    engine::Text& text = kit.Label(textRt.GetNode(), "", 40.f, true, UiKit::kTextLight);
    text.SetRaycastTarget(false);
    auto& info = rt.GetNode().AddBehaviour<CamZoomInfo>();
    // The closure refers to a Text on a child of the node that holds the CamZoomInfo, so the label
    // must stay in place as long as the info may report a zoom.
    info.zoomText = [&text](const std::string& s) { text.SetText(s); };
    rt.GetNode().SetActive(false);
    return info;
}

// Creates the fixed set of item slots and hands them to the container. The number of slots does
// not depend on a level; the container starts with a count of zero.
ItemsContainer& BuildItemPanel(const UiKit& kit, Node& bottomBar) {
    auto& panelRt = kit.Fixed(bottomBar, "Items", {0.5f, 0.5f}, {970.f, 100.f});
    auto& panel = panelRt.GetNode().AddBehaviour<ItemsContainer>();
    for (int i = 0; i < UiRoot::kSlotCount; ++i) {
        // Each slot is created at the same spot, the middle of the panel's left edge. Nothing here
        // spreads them out; that is left to the container.
        auto& slotRt = kit.Fixed(panelRt.GetNode(), "Slot" + std::to_string(i), {0.f, 0.5f},
                                 panel.m_ItemDefSize);
        auto& slot = slotRt.GetNode().AddBehaviour<ItemPreviewImage>();
        // The glow, 170 units square, is added before the two state pictures and so lies behind
        // them. All three let taps through.
        auto& glow = kit.Fixed(slotRt.GetNode(), "Glow", {0.5f, 0.5f}, {170.f, 170.f});
        slot.bgAnimImg = &kit.Picture(glow.GetNode(), "slot_glow", Color::Hex(0xfff2a8));
        slot.bgAnimImg->SetRaycastTarget(false);
        auto& off = kit.Stretch(slotRt.GetNode(), "Off");
        kit.Picture(off.GetNode(), "slot_empty", Color::Hex(0x8a7f9a)).SetRaycastTarget(false);
        auto& on = kit.Stretch(slotRt.GetNode(), "On");
        kit.Picture(on.GetNode(), "slot_found", Color::Hex(0x4cbb4a)).SetRaycastTarget(false);
        slot.offStateGO = &off.GetNode();
        slot.onStateGO = &on.GetNode();
        // Init takes no arguments, so the slot's pictures must be in its fields first. The order
        // of images is the order of the slots, from Slot0 up.
        slot.Init();
        panel.images.push_back(&slot);
    }
    panel.Init(0);
    return panel;
}

// A spinner over `parent`, hidden until its rewarded ad is being fetched.
AdSpinner& AddSpinner(const UiKit& kit, Node& parent, float size, engine::Vec2 anchor) {
    // The node is switched off only after the behaviour is added. The caller keeps the returned
    // spinner and hands it to the screen or button whose ad it stands for.
    auto& rt = kit.Fixed(parent, "AdSpinner", anchor, {size, size});
    kit.Picture(rt.GetNode(), "spinner", UiKit::kTextLight).SetRaycastTarget(false);
    auto& spinner = rt.GetNode().AddBehaviour<AdSpinner>();
    rt.GetNode().SetActive(false);
    return spinner;
}

// Builds the hint button with its two corner signs, the count of hints and the video icon, and the
// spinner for a loading ad. The BoosterHintBtn receives both signs as separate panels and decides
// between them.
BoosterHintBtn& BuildHintButton(const UiKit& kit, Node& bar) {
    engine::Button& button =
        kit.RoundButton(bar, "HintButton", "yellow", "icon_hint", {1.f, 0.5f}, 124.f, {-24.f, 4.f});
    Node& node = button.GetNode();
    auto& hint = node.AddBehaviour<BoosterHintBtn>();
    hint.btn = &button;
    // The group sits on the button's own node, so its alpha takes the face, the icon and both
    // corner signs together.
    hint.cg = &node.AddBehaviour<engine::CanvasGroup>();
    auto& counter = kit.Fixed(node, "Counter", {1.f, 1.f}, {64.f, 64.f}, {8.f, 8.f});
    kit.Picture(counter.GetNode(), "badge", Color::Hex(0xe0524a)).SetRaycastTarget(false);
    auto& countRt = kit.Stretch(counter.GetNode(), "Count");
    hint.countText = &kit.Label(countRt.GetNode(), "0", 40.f, true, UiKit::kTextLight);
    // Shares the upper right corner with the counter and is slightly larger, 68 against 64 units,
    // so with both switched on it would cover the count.
    auto& ads = kit.Fixed(node, "Ads", {1.f, 1.f}, {68.f, 68.f}, {10.f, 10.f});
    kit.Picture(ads.GetNode(), "icon_ad_video", Color::Hex(0x3f8fe0)).SetRaycastTarget(false);
    hint.counterPanel = &counter.GetNode();
    hint.adsPanel = &ads.GetNode();
    hint.m_AdPreloader = &AddSpinner(kit, node, 96.f, {0.5f, 0.55f});
    // Comes last, since Wire takes no arguments and has only the fields filled above to work with.
    // The same holds for the other Wire calls below.
    hint.Wire();
    return hint;
}

// Builds the countdown with its clock, lesson glow and the text for time changes. The panel's node
// is returned through panelOut because the manager keeps it beside the TimerText.
TimerText& BuildTimer(const UiKit& kit, Node& bar, Node*& panelOut) {
    auto& panelRt = kit.Fixed(bar, "Timer", {0.683f, 0.5f}, {260.f, 104.f});
    panelOut = &panelRt.GetNode();
    kit.Picture(panelRt.GetNode(), "panel_inset", Color::Hex(0xf4efe6)).SetRaycastTarget(false);
    auto& icon = kit.Fixed(panelRt.GetNode(), "Icon", {0.f, 0.5f}, {72.f, 72.f}, {16.f, 0.f});
    auto& clock = kit.Picture(icon.GetNode(), "icon_clock", kTimerColor);
    clock.SetColor(kTimerColor);  // the white icon takes the timer's colour
    clock.SetRaycastTarget(false);
    auto& glowRt = kit.Stretch(panelRt.GetNode(), "TutorGlow");
    // Negative insets make the glow larger than its panel: 36 units on each side turn 260 by 104
    // into 332 by 176.
    glowRt.SetStretch(-36.f, -36.f, -36.f, -36.f);
    // The glow is created after the clock icon, so it has to be moved to the front of the child
    // list to lie behind it.
    glowRt.GetNode().SetSiblingIndex(0);
    auto& glow = kit.Picture(glowRt.GetNode(), "slot_glow", Color::Hex(0xfff2a8));
    glow.SetRaycastTarget(false);
    glowRt.GetNode().SetActive(false);
    auto& textRt = kit.Fixed(panelRt.GetNode(), "Text", {1.f, 0.5f}, {160.f, 90.f}, {-16.f, 0.f});
    auto& timer = panelRt.GetNode().AddBehaviour<TimerText>();
    // The glow and the tutor colour serve the lesson on the timer; the glow stays off until the
    // timer component switches it on.
    timer.tutorBackImg = &glow;
    timer.textTutorColor = Color::Hex(0xe08a1e);
    timer.text = &kit.Label(textRt.GetNode(), "0:00", 64.f, true, kTimerColor);
    // Three fields carry colours for the running display: the default is given twice, once for the
    // component and once for the text, and both must change together with the clock's tint above.
    timer.defColor = kTimerColor;
    timer.textDefColor = kTimerColor;
    timer.redColor = kTimerRed;
    // Pinned by its lower edge 70 units under the panel and 80 high, so the text for a change of
    // time hangs below the timer and overlaps it by only 10 units.
    auto& deltaRt = kit.Fixed(panelRt.GetNode(), "Delta", {0.5f, 0.f}, {200.f, 80.f}, {0.f, -70.f});
    timer.deltaAnimText = &kit.Label(deltaRt.GetNode(), "", 60.f, true, kTimerRed);
    timer.Wire();
    return timer;
}

// The flights to the item panel (on the overlay) and the hint markers (in the pictures).
void BuildEffects(const UiKit& kit, GameScreenView& view) {
    // The emitters keep factories, not ready nodes: each call adds a new node under the parent it
    // is given. The sprites are captured by value because the kit is a local of Build and is gone
    // by the time a flight starts; capturing the kit by reference would leave the factory with a
    // dangling one.
    auto& shots = view.overlay->AddBehaviour<game::ShotParticleEmmiter>();
    shots.particlePrefab = [glow = kit.Sprite("glow"),
                            spark = kit.Sprite("spark")](Node& parent) -> game::ShotParticle& {
        auto& flight = parent.AddChild("ShotParticle").AddBehaviour<game::ShotParticle>();
        flight.Build(glow, spark, 104.f);
        return flight;
    };
    view.shotParticleEmmiter = &shots;
    // Added to the view's own node, unlike the shots, which live on the overlay.
    auto& hints = view.GetNode().AddBehaviour<game::HintParticlesEmmiter>();
    hints.hintParticlesPrefab = [ring = kit.Sprite("hint_ring"), spark = kit.Sprite("spark")](
                                    Node& parent) -> game::HintParticles& {
        auto& marker = parent.AddChild("HintMarker").AddBehaviour<game::HintParticles>();
        marker.Build(ring, spark, 150.f, 4, kHintSortingOrder);
        // The white sparks in the ring's gold.
        for (std::size_t i = 1; i < marker.sprites.size(); ++i) {
            // The loop starts at 1, so the sprite at index 0, the ring, keeps its own colour and
            // only the sparks are tinted.
            marker.sprites[i]->SetColor(Color::Hex(0xffe27a));
        }
        return marker;
    };
    view.hintParticlesEmmiter = &hints;
}

StageUi BuildStage(engine::Runtime& /*runtime*/, const UiKit& kit, Node& root, Node& canvas,
                   const UiRootDeps& deps) {
    // The manager is added to the UI root and not to the game canvas, so switching the canvas off
    // does not switch off the manager itself. The GameScreenView goes on the same node further
    // down.
    auto& manager = root.AddBehaviour<UIManager>();
    manager.canvasGameUI = &canvas;
    manager.gameCameraTop = deps.cameraTop;
    manager.gameCameraBottom = deps.cameraBottom;

    // The views: frames only, so taps pass through to the pictures.
    auto& middle = kit.Stretch(canvas, "Middle");
    // The middle is the first child of the canvas. The bars, the overlay and the offer panel are
    // added later and therefore lie over the frames and the strip.
    manager.mainUIMiddleContainer = &middle.GetNode();
    // The stack is measured from the bottom of the canvas: banner, item panel, lower view, gap,
    // upper view. Each frame is pinned by its lower edge, so its offset is the sum of the heights
    // beneath it, and a change to one height moves everything above.
    auto& bottomRt = kit.Fixed(middle.GetNode(), "FrameBottom", {0.5f, 0.f},
                               {UiRoot::kViewWidth, UiRoot::kViewHeight},
                               {0.f, UiRoot::kBannerHeight + UiRoot::kPanelHeight});
    auto& topRt = kit.Fixed(middle.GetNode(), "FrameTop", {0.5f, 0.f},
                            {UiRoot::kViewWidth, UiRoot::kViewHeight},
                            {0.f, UiRoot::kBannerHeight + UiRoot::kPanelHeight +
                                      UiRoot::kViewHeight + UiRoot::kViewGap});
    auto& bottomFrame = bottomRt.GetNode().AddBehaviour<GameFrame>();
    auto& topFrame = topRt.GetNode().AddBehaviour<GameFrame>();
    // The labels are children of the frames and so follow them when the layout moves a frame.
    CamZoomInfo& zoomInfoBottom = BuildZoomLabel(kit, bottomRt.GetNode());
    CamZoomInfo& zoomInfoTop = BuildZoomLabel(kit, topRt.GetNode());
    // The strip between the views.
    auto& gap =
        kit.Fixed(middle.GetNode(), "Gap", {0.5f, 0.f}, {1080.f, UiRoot::kViewGap},
                  {0.f, UiRoot::kBannerHeight + UiRoot::kPanelHeight + UiRoot::kViewHeight});
    gap.GetNode().AddBehaviour<engine::Image>().SetColor(Color::Hex(0xf4efe6));
    // From here the layout gets everything it may move: both frames, the strip between them and
    // the two cameras.
    auto& layout = middle.GetNode().AddBehaviour<StageLayout>();
    layout.screen = &deps.ui->GetScreen();
    layout.canvas = canvas.GetBehaviour<engine::Canvas>();
    layout.frameBottom = &bottomRt;
    layout.frameTop = &topRt;
    layout.gapStrip = &gap;
    layout.gameFrameBottom = &bottomFrame;
    layout.gameFrameTop = &topFrame;
    layout.cameraBottom = engine::Ref<engine::Camera>(deps.cameraBottom);
    layout.cameraTop = engine::Ref<engine::Camera>(deps.cameraTop);
    // The free band for the pictures in canvas units from the bottom: it starts above the banner
    // and item panel and ends under the status bar. The 1920 is the canvas height these figures
    // assume.
    layout.bands = {.bottom = UiRoot::kBannerHeight + UiRoot::kPanelHeight,
                    .top = 1920.f - UiRoot::kHudHeight,
                    .gap = UiRoot::kViewGap};
    // The upright arrangement is read back from the rects just built, so the numbers exist in one
    // place only. It must be stored before Apply, while the rects still hold those values.
    layout.tall = {.size = {UiRoot::kViewWidth, UiRoot::kViewHeight},
                   .bottomAt = bottomRt.AnchoredPosition(),
                   .topAt = topRt.AnchoredPosition(),
                   .gapSize = gap.SizeDelta(),
                   .gapAt = gap.AnchoredPosition()};
    layout.Apply();

    // Status bar: pause, level, timer, hint.
    auto& hud = kit.Fixed(canvas, "TopBar", {0.5f, 1.f}, {1080.f, UiRoot::kHudHeight});
    // The group on the bar's node lets the manager, the view and the lessons fade the whole status
    // bar at once; all three are given this same pointer.
    manager.mainUITopContainer0 = &hud.GetNode().AddBehaviour<engine::CanvasGroup>();
    auto& hudBack = kit.Stretch(hud.GetNode(), "Back");
    // The background reaches 24 units past both sides and 40 above the bar, which puts the side
    // and top edges of its art outside the bar and leaves only the lower edge in view.
    hudBack.SetStretch(-24.f, 0.f, -24.f, -40.f);
    kit.Picture(hudBack.GetNode(), "panel_hud", Color::Hex(0xf4efe6));
    engine::Button& back = kit.RoundButton(hud.GetNode(), "BackButton", "red", "icon_home",
                                           {0.f, 0.5f}, 112.f, {24.f, 4.f});
    // The back button covers 24 to 136 and this one starts at 152, so 16 units separate them.
    engine::Button& pause = kit.RoundButton(hud.GetNode(), "PauseButton", "blue", "icon_pause",
                                            {0.f, 0.5f}, 112.f, {152.f, 4.f});
    // Between the pause button and the stars, clear of both: "Level 9999" shrinks to fit.
    auto& captionRt = kit.Fixed(hud.GetNode(), "Level", {0.2956f, 0.5f}, {178.f, 90.f});
    engine::Text& caption = kit.Label(captionRt.GetNode(), "", 56.f, true, UiKit::kTextLight);
    // Replaces the limit of 32 set by Label, since a four-digit level has to fit into 178 units.
    caption.SetAutoShrink(true, 24.f);
    Node* timerPanel = nullptr;
    TimerText& timer = BuildTimer(kit, hud.GetNode(), timerPanel);
    BoosterHintBtn& hint = BuildHintButton(kit, hud.GetNode());
    manager.hintBtn = &hint;
    // Left to right (a box pinned at anchor a starts at a × (1080 − width)): back 24, pause
    // 152, caption 266, stars 445, timer 560, bomb 838, hint 932.
    // The stars score between the caption and the timer; the bomb between the timer and hint.
    auto& starsRt = kit.Fixed(hud.GetNode(), "StarsScore", {0.4597f, 0.5f}, {112.f, 90.f});
    auto& starRt = kit.Fixed(starsRt.GetNode(), "Icon", {0.f, 0.5f}, {52.f, 52.f}, {0.f, 2.f});
    auto& starIcon = kit.Picture(starRt.GetNode(), "star_full", Color::Hex(0xf2b632));
    starIcon.SetRaycastTarget(false);
    auto& starsTextRt = kit.Fixed(starsRt.GetNode(), "Text", {1.f, 0.5f}, {56.f, 80.f}, {0.f, 0.f});
    engine::Text& starsText = kit.Label(starsTextRt.GetNode(), "0", 48.f, true, UiKit::kTextLight);
    starsText.SetAutoShrink(true, 28.f);
    auto& stars = starsRt.GetNode().AddBehaviour<StarsScoreText>();
    stars.starsText = &starsText;
    stars.icon = &starIcon;
    // The behaviour sits on the outer box while mTr points to the icon inside it, so the two nodes
    // can be moved and switched separately.
    auto& bombRt = kit.Fixed(hud.GetNode(), "BombContainer", {0.8347f, 0.5f}, {76.f, 76.f});
    auto& bombIcon = kit.Fixed(bombRt.GetNode(), "Icon", {0.5f, 0.5f}, {76.f, 76.f});
    auto& bombImg = kit.Picture(bombIcon.GetNode(), "icon_bomb", Color::Hex(0x3a2f4a));
    bombImg.SetColor(Color::Hex(0x3a2f4a));  // the white glyph in the status bar's ink
    bombImg.SetRaycastTarget(false);
    auto& bomb = bombRt.GetNode().AddBehaviour<BombContainer>();
    bomb.mTr = &bombIcon.GetNode();
    manager.timerText = &timer;
    manager.timerTextPanel = timerPanel;

    // Item panel.
    // Above the banner's strip; the bar itself rests at 0 inside it (the stage animation's rest).
    auto& bottomArea = kit.Stretch(canvas, "BottomArea");
    bottomArea.SetStretch(0.f, UiRoot::kBannerHeight, 0.f, 0.f);
    // Pinned to the lower edge of the raised area, so the bar's own anchored position is 0 and the
    // banner's height enters only through the area.
    auto& bottomBar =
        kit.Fixed(bottomArea.GetNode(), "BottomBar", {0.5f, 0.f}, {1080.f, UiRoot::kPanelHeight});
    manager.mainUIBottomContainer = &bottomBar;
    auto& barBack = kit.Stretch(bottomBar.GetNode(), "Back");
    // Mirrors the status bar: here the art runs 40 units below the bar, and its upper edge is the
    // one in view.
    barBack.SetStretch(-24.f, -40.f, -24.f, 0.f);
    kit.Picture(barBack.GetNode(), "panel_hud", Color::Hex(0xf4efe6));
    ItemsContainer& items = BuildItemPanel(kit, bottomBar.GetNode());
    manager.itemsPreviewContainer = &items;

    // Markers and flights over everything of the stage.
    auto& overlay = kit.Stretch(canvas, "Overlay");

    // The view collects what the game code needs during a level: widgets made above, cameras,
    // input and the hooks. The pointers are not owned by it; the nodes belong to the tree under
    // the root.
    auto& view = root.AddBehaviour<GameScreenView>();
    view.items = &items;
    view.hintBtn = &hint;
    view.timer = &timer;
    view.levelCaption = &caption;
    view.topControls = manager.mainUITopContainer0;
    view.overlay = &overlay.GetNode();
    view.cameraTop = deps.cameraTop;
    view.cameraBottom = deps.cameraBottom;
    view.screen = &deps.ui->GetScreen();
    view.input = deps.input;
    // The hooks are stored in the view, and the button handlers below call them there, so the
    // handlers do not depend on the deps argument, which need not outlive the build.
    view.hooks = deps.hooks;
    view.vibrate = deps.vibrate;
    items.vibrate = deps.vibrate;
    view.ringSprite = kit.Sprite("success_ring");
    view.missSprite = kit.Sprite("miss_marker");
    // Needs view.overlay, which has to be set by now because the shot emitter is added to it.
    BuildEffects(kit, view);

    // Pause and back are tested once, while building: with an empty hook the button gets no
    // handler, and a hook set later on the view would not be called. A hook present here must stay
    // set, since calling an empty std::function throws.
    if (deps.hooks.onPause) {
        pause.OnClick.Add(&view, [&view] { view.hooks.onPause(); });
    }
    if (deps.hooks.onBack) {
        back.OnClick.Add(&view, [&view] { view.hooks.onBack(); });
    }
    // The hint is tested on each click instead, so its hook may be set or cleared at any time.
    hint.OnClick().Add(&view, [&view] {
        if (view.hooks.onHint) {
            view.hooks.onHint();
        }
    });
    // The order must match the fields of StageUi: lower frame before the upper one, but the upper
    // zoom label before the lower.
    return {&manager, &view,        &bottomFrame,    &topFrame, &pause, hint.btn,
            &back,    &zoomInfoTop, &zoomInfoBottom, &stars,    &bomb};
}

// The achievements button with its badge of unseen stages and its sparkles.
modules::achieves::AchieveMenuIcon& BuildAchieveIcon(
    const UiKit& kit, Node& parent, modules::achieves::AchieveMenuIcon::ScreenType type,
    Vec2 anchor, Vec2 position) {
    // Shared by the start and finish screens, which differ in the screen type, the anchor and the
    // offset. The caller stores the returned icon in its screen.
    engine::Button& button = kit.RoundButton(parent, "AchievementsButton", "yellow",
                                             "icon_achievements", anchor, 150.f, position);
    Node& node = button.GetNode();
    auto& icon = node.AddBehaviour<modules::achieves::AchieveMenuIcon>();
    icon.m_Btn = &button;
    icon.m_ScreenType = type;
    // Offsets from the button's centre, one near each corner of the 150-unit button. The loop
    // below counts to 4 and must be changed together with this list.
    const Vec2 spots[] = {{-70.f, 60.f}, {72.f, 48.f}, {-58.f, -66.f}, {66.f, -62.f}};
    for (int i = 0; i < 4; ++i) {
        auto& p =
            kit.Fixed(node, "Sparkle" + std::to_string(i), {0.5f, 0.5f}, {44.f, 44.f}, spots[i]);
        kit.Picture(p.GetNode(), "star_full", Color::Hex(0xffd460)).SetRaycastTarget(false);
        // The sparkles start switched off and are handed over as a list, which the icon can play
        // in this order.
        p.GetNode().SetActive(false);
        icon.m_Particles.push_back(&p.GetNode());
    }
    auto& counter = kit.Fixed(node, "Counter", {1.f, 1.f}, {68.f, 68.f}, {6.f, 6.f});
    kit.Picture(counter.GetNode(), "badge", Color::Hex(0xe0524a)).SetRaycastTarget(false);
    auto& countRt = kit.Stretch(counter.GetNode(), "Count");
    icon.m_CounterText = &kit.Label(countRt.GetNode(), "0", 40.f, true, UiKit::kTextLight);
    icon.m_CounterGO = &counter.GetNode();
    // The badge stays hidden at the start, so the placeholder "0" is not seen before the icon has
    // set a count.
    counter.GetNode().SetActive(false);
    return icon;
}

// One screen serves both as the start and as the pause screen, so the main button is built with an
// empty label and its Text is handed over to be filled for the current use.
StartPauseScreen& BuildStartPause(const UiKit& kit, Node& canvas, GlobalBackground& fader) {
    auto& rt = kit.Stretch(canvas, "StartPauseScreen");
    Node& node = rt.GetNode();
    auto& screen = node.AddBehaviour<StartPauseScreen>();
    // The group is on the screen's own node, so one alpha fades the backdrop, title and buttons
    // together.
    screen.cg = &node.AddBehaviour<engine::CanvasGroup>();
    screen.raysTr = &Backdrop(kit, node);
    // On a canvas 1920 high the title's box starts at 0.72 × (1920 − 240), about 1210, which is
    // where the magnifier's box ends: 840 + 130 + 240.
    auto& titleRt = kit.Fixed(node, "Title", {0.5f, 0.72f}, {960.f, 240.f});
    screen.titleText = &kit.Label(titleRt.GetNode(), EnglishTexts::Get("key_startscreen_title"),
                                  96.f, true, UiKit::kTextLight);
    screen.titleText->SetWrap(true);
    // From the bottom: Play, Endless, the challenge quick start (added by the composition
    // root at 850 units), the magnifier, the title; the promotion banner sits below Play.
    auto& iconRt = kit.Fixed(node, "Icon", {0.5f, 0.5f}, {240.f, 240.f}, {0.f, 130.f});
    // The fallback is transparent, so without art the magnifier leaves an empty space and no
    // coloured square.
    kit.Picture(iconRt.GetNode(), "icon_magnifier", Color::Clear()).SetRaycastTarget(false);
    screen.startContinueBtn =
        &kit.PillButton(node, "PlayButton", "green", "", {0.5f, 0.26f}, {680.f, 184.f});
    screen.startContinueBtnText = UiKit::ButtonLabel(*screen.startContinueBtn);
    screen.endlessBtn = &kit.PillButton(node, "EndlessButton", "blue",
                                        EnglishTexts::Get("key_startscreen_endless_btn"),
                                        {0.5f, 0.36f}, {500.f, 130.f});
    screen.optionsBtn = &kit.RoundButton(node, "OptionsButton", "blue", "icon_settings", {1.f, 1.f},
                                         140.f, {-40.f, -60.f});
    screen.achievesIcon =
        &BuildAchieveIcon(kit, node, modules::achieves::AchieveMenuIcon::ScreenType::Start,
                          {0.f, 1.f}, {40.f, -60.f});
    screen.fader = &fader;
    screen.Wire();
    // Switched off only after Wire, when the screen is complete; it appears when the manager shows
    // it.
    node.SetActive(false);
    return screen;
}

// The level's figures along the card's lower edge: time left and wrong taps, centred
// together (the time's cell is hidden after a level without a countdown).
void BuildFinishStats(const UiKit& kit, Node& card, FinishScreen& screen) {
    auto& stats = kit.Fixed(card, "Stats", {0.5f, 0.f}, {820.f, 170.f}, {0.f, 40.f});
    // The row places the cells itself, so the anchors given to them below do not fix their final
    // place. Two cells of 380 and the spacing of 40 take 800 of the 820 units.
    auto& row = stats.GetNode().AddBehaviour<engine::HorizontalLayoutGroup>();
    row.SetAlignment(engine::ChildAlignment::MiddleCenter);
    row.SetSpacing(40.f);
    // Builds one figure: caption on top, icon and value beneath. It returns both the cell, so that
    // it can be hidden, and the Text, so that it can be filled.
    auto cell = [&](const char* name, const char* icon, Color tint, const char* key) {
        auto& c = kit.Fixed(stats.GetNode(), name, {0.5f, 0.5f}, {380.f, 170.f});
        auto& captionRt = kit.Fixed(c.GetNode(), "Caption", {0.5f, 1.f}, {380.f, 56.f});
        kit.Label(captionRt.GetNode(), EnglishTexts::Get(key), 40.f, false, Color::Hex(0x7a6f86));
        auto& iconRt = kit.Fixed(c.GetNode(), "Icon", {0.5f, 0.f}, {84.f, 84.f}, {-90.f, 12.f});
        auto& image = kit.Picture(iconRt.GetNode(), icon, tint);
        image.SetColor(tint);  // the white icons on the light card
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        // The icon spans 132 to 48 units left of the middle, and the value's box starts 50 units
        // left of it. Aligned to the left instead of Label's centre, the figure therefore begins
        // right beside the icon whatever its length.
        auto& valueRt = kit.Fixed(c.GetNode(), "Value", {0.5f, 0.f}, {200.f, 104.f}, {50.f, 2.f});
        auto& value = kit.Label(valueRt.GetNode(), "", 64.f, true);
        value.SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
        return std::pair<Node*, engine::Text*>{&c.GetNode(), &value};
    };
    // Only this cell's node is passed on, because the time can be missing for a level; for the
    // wrong taps just the Text is kept.
    auto [timeCell, timeText] =
        cell("TimeLeft", "icon_clock", Color::Hex(0x3f8fe0), "key_finishscreen_timeleft");
    screen.timeLeftCell = timeCell;
    screen.timeLeftText = timeText;
    screen.wrongTapsText =
        cell("WrongTaps", "icon_close", Color::Hex(0xe0524a), "key_finishscreen_wrongtaps").second;
}

FinishScreen& BuildFinish(const UiKit& kit, Node& canvas, GlobalBackground& fader) {
    auto& rt = kit.Stretch(canvas, "FinishScreen");
    Node& node = rt.GetNode();
    auto& screen = node.AddBehaviour<FinishScreen>();
    screen.BackCG = &node.AddBehaviour<engine::CanvasGroup>();
    screen.raysTr = &Backdrop(kit, node);
    // Added after the backdrop and before the window, so the confetti falls in front of the rays
    // but behind the card. Its node is handed over to let the screen switch the rain on and off.
    auto& confetti = kit.Stretch(node, "Confetti");
    screen.confettiGO = &confetti.GetNode();
    confetti.GetNode().AddBehaviour<ConfettiRain>().Build(
        {kit.Sprite("confetti_strip"), kit.Sprite("confetti_dot"), kit.Sprite("confetti_curl"),
         kit.Sprite("confetti_star")});
    auto& window = kit.Fixed(node, "Window", {0.5f, 0.55f}, {900.f, 640.f});
    kit.Picture(window.GetNode(), "panel", Color::Hex(0xfbf6ec));
    // Pinned by its upper edge 60 units above the window's top, so the row of 180 units overlaps
    // the card by 120.
    auto& stars = kit.Fixed(window.GetNode(), "Stars", {0.5f, 1.f}, {540.f, 180.f}, {0.f, 60.f});
    for (int i = 0; i < 3; ++i) {
        // The index gives offsets of −180, 0 and 180. The middle star is larger, 200 against 160,
        // and raised by 20. The screen gets no pointers to the stars: all three are built full.
        float x = (static_cast<float>(i) - 1.f) * 180.f;
        float size = i == 1 ? 200.f : 160.f;
        auto& star = kit.Fixed(stars.GetNode(), "Star", {0.5f, 0.5f}, {size, size},
                               {x, i == 1 ? 20.f : 0.f});
        kit.Picture(star.GetNode(), "star_full", Color::Hex(0xf2b632)).SetRaycastTarget(false);
    }
    auto& descrRt = kit.Fixed(window.GetNode(), "Descr", {0.5f, 0.55f}, {780.f, 200.f});
    // The text starts empty, as it is the screen that chooses the words for each win.
    screen.descrText = &kit.Label(descrRt.GetNode(), "", 80.f, true, UiKit::kTextDark);
    screen.descrText->SetWrap(true);
    BuildFinishStats(kit, window.GetNode(), screen);
    engine::Button& next =
        kit.PillButton(node, "NextButton", "green", EnglishTexts::Get("key_finishscreen_next_btn"),
                       {0.5f, 0.22f}, {600.f, 184.f});
    screen.nextBtn = &next;
    // A group of its own lets the button fade in separately from the rest, which is under BackCG.
    screen.nextBtnCG = &next.GetNode().AddBehaviour<engine::CanvasGroup>();
    auto& side = kit.Fixed(node, "LeftPanel", {0.f, 0.22f}, {200.f, 200.f});
    screen.m_LeftPanelRT = &side;
    // The panel slides between these two positions. It is 200 wide and pinned to the left edge, so
    // at −260 its right edge lies 60 units outside the screen, and at 40 it is fully in view.
    screen.m_AchievesBtnShowPos = {40.f, 0.f};
    screen.m_AchievesBtnHidePos = {-260.f, 0.f};
    // Starts at the hidden position, so the first slide has the right place to begin from.
    side.SetAnchoredPosition(screen.m_AchievesBtnHidePos);
    screen.achievesIcon =
        &BuildAchieveIcon(kit, side.GetNode(),
                          modules::achieves::AchieveMenuIcon::ScreenType::Finish, {0.5f, 0.5f}, {});
    screen.fader = &fader;
    screen.Wire();
    node.SetActive(false);
    return screen;
}

// Builds the offer shown when time runs out: watch an ad for more time or restart. The dimming and
// the window are separate, so the screen can fade one and move the other.
AddTimeScreen& BuildAddTime(const UiKit& kit, Node& canvas) {
    auto& rt = kit.Stretch(canvas, "AddTimeScreen");
    Node& node = rt.GetNode();
    auto& screen = node.AddBehaviour<AddTimeScreen>();
    screen.isPopup = true;
    auto& dim = kit.Stretch(node, "Dim");
    screen.backgroundFaderImg = &dim.GetNode().AddBehaviour<engine::Image>();
    // Black at zero alpha: the dimming starts invisible and is raised through backgroundFaderImg.
    screen.backgroundFaderImg->SetColor({0.f, 0.f, 0.f, 0.f});
    auto& window = kit.Fixed(node, "Window", {0.5f, 0.5f}, {900.f, 980.f});
    screen.windowRt = &window;
    kit.Picture(window.GetNode(), "panel", Color::Hex(0xfbf6ec));
    auto& titleRt = kit.Fixed(window.GetNode(), "Title", {0.5f, 1.f}, {780.f, 130.f}, {0.f, -70.f});
    kit.Label(titleRt.GetNode(), EnglishTexts::Get("key_addtimescreen_title"), 88.f, true);
    auto& iconRt = kit.Fixed(window.GetNode(), "Icon", {0.5f, 0.66f}, {220.f, 220.f});
    auto& clock = kit.Picture(iconRt.GetNode(), "icon_clock", Color::Hex(0x3f8fe0));
    clock.SetColor(Color::Hex(0x3f8fe0));  // the white icon on the light window
    clock.SetRaycastTarget(false);
    auto& descrRt = kit.Fixed(window.GetNode(), "Descr", {0.5f, 0.45f}, {760.f, 130.f});
    kit.Label(descrRt.GetNode(), EnglishTexts::Get("key_addtimescreen_descr"), 44.f).SetWrap(true);
    // The ad button covers 202.5 to 372.5 units of the window's height, 0.25 × (980 − 170) and up.
    // The restart button ends at 200, so the two nearly touch and neither can grow without a move.
    screen.AdsBtn =
        &kit.PillButton(window.GetNode(), "AdsButton", "green", "", {0.5f, 0.25f}, {640.f, 170.f});
    // Taken while the label is still a direct child of the button, before it is moved under the
    // content node below.
    screen.adsBtnText = UiKit::ButtonLabel(*screen.AdsBtn);
    // Room for the video icon on the left of the label.
    if (auto* labelRt = engine::RectTransform::Of(screen.adsBtnText->GetNode())) {
        // The icon covers 40 to 130 units from the left, so the label starts at 140. This replaces
        // the insets PillButton worked out from the height.
        labelRt->SetStretch(140.f, 20.f, 50.f, 0.f);
    }
    auto& adIcon =
        kit.Fixed(screen.AdsBtn->GetNode(), "AdIcon", {0.f, 0.5f}, {90.f, 90.f}, {40.f, 8.f});
    kit.Picture(adIcon.GetNode(), "icon_ad_video", UiKit::kTextLight).SetRaycastTarget(false);
    // Label and icon give way to the spinner while the ad loads.
    auto& adContent = kit.Stretch(screen.AdsBtn->GetNode(), "Content");
    adIcon.GetNode().SetParent(&adContent.GetNode());
    if (screen.adsBtnText) {
        screen.adsBtnText->GetNode().SetParent(&adContent.GetNode());
    }
    screen.m_HideOnPreloaderObj = &adContent.GetNode();
    // The spinner is added to the button and not to the content node; inside it, hiding the
    // content would hide the spinner too.
    screen.m_AdPreloader = &AddSpinner(kit, screen.AdsBtn->GetNode(), 110.f, {0.5f, 0.55f});
    screen.RestartBtn = &kit.PillButton(window.GetNode(), "RestartButton", "blue",
                                        EnglishTexts::Get("key_addtimescreen_restart_btn"),
                                        {0.5f, 0.f}, {520.f, 150.f}, {0.f, 50.f});
    screen.Wire();
    node.SetActive(false);
    return screen;
}

// Builds the message for a player who is held back after wrong taps. It has no buttons and no
// Wire: the screen only needs the dimming, the content's group and the text.
MissClickLockScreen& BuildMissClickLock(const UiKit& kit, Node& canvas) {
    auto& rt = kit.Stretch(canvas, "MissClickLockScreen");
    Node& node = rt.GetNode();
    auto& screen = node.AddBehaviour<MissClickLockScreen>();
    auto& dim = kit.Stretch(node, "Dim");
    screen.backgroundFaderImg = &dim.GetNode().AddBehaviour<engine::Image>();
    screen.backgroundFaderImg->SetColor({0.f, 0.f, 0.f, 0.f});
    auto& content = kit.Fixed(node, "Content", {0.5f, 0.55f}, {960.f, 700.f});
    // The group covers the text but not the dimming, so the two can fade independently.
    screen.m_CG = &content.GetNode().AddBehaviour<engine::CanvasGroup>();
    auto& textRt = kit.Fixed(content.GetNode(), "Text", {0.5f, 0.5f}, {900.f, 300.f});
    screen.m_Text = &kit.Label(textRt.GetNode(), "", 96.f, true, UiKit::kTextLight);
    screen.m_Text->SetWrap(true);
    node.SetActive(false);
    return screen;
}

// Builds three indicators in one screen: a spinner, a progress bar with a percentage and a line
// about a loading ad. Each starts switched off on its own, besides the screen as a whole, so the
// screen has to activate the ones it needs every time.
PreloaderScreen& BuildPreloader(const UiKit& kit, Node& canvas) {
    auto& rt = kit.Stretch(canvas, "PreloaderScreen");
    Node& node = rt.GetNode();
    auto& screen = node.AddBehaviour<PreloaderScreen>();
    auto& dim = kit.Stretch(node, "Dim");
    screen.backgroundFaderImg = &dim.GetNode().AddBehaviour<engine::Image>();
    screen.backgroundFaderImg->SetColor({0.f, 0.f, 0.f, 0.f});
    auto& spinnerRt = kit.Fixed(node, "Spinner", {0.5f, 0.5f}, {200.f, 200.f});
    screen.preloader = &spinnerRt.GetNode().AddBehaviour<engine::CanvasGroup>();
    // The drawn spinner is a child of the node with the group, so it can turn through spinnerCells
    // while the group handles the fading.
    auto& cells = kit.Stretch(spinnerRt.GetNode(), "Cells");
    kit.Picture(cells.GetNode(), "spinner", Color::Hex(0xffffff)).SetRaycastTarget(false);
    screen.spinnerCells = &cells.GetNode();
    spinnerRt.GetNode().SetActive(false);
    auto& track = kit.Fixed(node, "Progress", {0.5f, 0.5f}, {720.f, 64.f});
    kit.Picture(track.GetNode(), "progress_track", Color::Hex(0x3a2f4a));
    auto& fillRt = kit.Stretch(track.GetNode(), "Fill");
    // An inset of 10 leaves a border of the track visible: 720 by 64 becomes a fill of 700 by 44
    // when full.
    fillRt.SetStretch(10.f, 10.f, 10.f, 10.f);
    auto& fill = kit.Picture(fillRt.GetNode(), "progress_fill", Color::Hex(0x4cbb4a));
    // The bar grows by its fill amount and not by its width, so the rect stays as it is during
    // loading.
    fill.SetFill(engine::Image::FillMethod::Horizontal, 0);
    screen.progressFill = &fill;
    auto& percentRt =
        kit.Fixed(track.GetNode(), "Percent", {0.5f, 0.5f}, {300.f, 80.f}, {0.f, -90.f});
    screen.progressText = &kit.Label(percentRt.GetNode(), "0%", 48.f, true, UiKit::kTextLight);
    screen.progressSlider = &track.GetNode();
    track.GetNode().SetActive(false);
    auto& adRt = kit.Fixed(node, "AdLoading", {0.5f, 0.5f}, {900.f, 90.f}, {0.f, -170.f});
    // The text is read once, while building, so it has the language in force at that moment.
    kit.Label(adRt.GetNode(), LocalizationManager::GetLoca("key_preloader_ad_loading"), 48.f, false,
              UiKit::kTextLight);
    screen.m_AdLoadingTextGO = &adRt.GetNode();
    adRt.GetNode().SetActive(false);
    node.SetActive(false);
    return screen;
}

// One window for two cases, a level that must first be loaded and a locked one. Title, description
// and button label start empty and are filled by the screen for the case at hand.
NeedLoadLevelScreen& BuildNeedLoad(const UiKit& kit, Node& canvas) {
    auto& rt = kit.Stretch(canvas, "NeedLoadLevelScreen");
    Node& node = rt.GetNode();
    auto& screen = node.AddBehaviour<NeedLoadLevelScreen>();
    auto& dim = kit.Stretch(node, "Dim");
    screen.backgroundFaderImg = &dim.GetNode().AddBehaviour<engine::Image>();
    screen.backgroundFaderImg->SetColor({0.f, 0.f, 0.f, 0.f});
    auto& window = kit.Fixed(node, "Window", {0.5f, 0.5f}, {900.f, 820.f});
    screen.windowRt = &window;
    kit.Picture(window.GetNode(), "panel", Color::Hex(0xfbf6ec));
    auto& titleRt = kit.Fixed(window.GetNode(), "Title", {0.5f, 1.f}, {780.f, 130.f}, {0.f, -70.f});
    screen.titleText = &kit.Label(titleRt.GetNode(), "", 80.f, true);
    // Each tuple carries the address of the field that receives the icon's node. Both tuples must
    // have the same types for the loop's list to compile, so the two fields have to stay of one
    // type.
    for (auto [name, sprite, out] : {std::tuple{"DlcIcon", "icon_info", &screen.dlcIcon},
                                     std::tuple{"LockIcon", "icon_lock", &screen.lockIcon}}) {
        // Both icons occupy the same place, so the screen has to show one and hide the other.
        auto& iconRt = kit.Fixed(window.GetNode(), name, {0.5f, 0.68f}, {200.f, 200.f});
        auto& icon = kit.Picture(iconRt.GetNode(), sprite, Color::Hex(0x3f8fe0));
        icon.SetColor(Color::Hex(0x3f8fe0));  // the white icon on the light window
        icon.SetRaycastTarget(false);
        *out = &iconRt.GetNode();
    }
    auto& descrRt = kit.Fixed(window.GetNode(), "Descr", {0.5f, 0.38f}, {780.f, 180.f});
    screen.descrText = &kit.Label(descrRt.GetNode(), "", 44.f);
    screen.descrText->SetWrap(true);
    screen.okBtn = &kit.PillButton(window.GetNode(), "OkButton", "green", "", {0.5f, 0.f},
                                   {560.f, 170.f}, {0.f, 60.f});
    screen.okBtnText = UiKit::ButtonLabel(*screen.okBtn);
    // The offset of 20 on both axes from the upper right corner makes the button stick out over
    // the window's edge.
    screen.closeBtn = &kit.RoundButton(window.GetNode(), "CloseButton", "red", "icon_close",
                                       {1.f, 1.f}, 110.f, {20.f, 20.f});
    screen.Wire();
    node.SetActive(false);
    return screen;
}

// Unlike the other windows here it has no dimming of its own and no close button: Retry is the
// only control, matching UIManager, which reports back only once Retry is pressed.
SceneUnavailableScreen& BuildSceneUnavailable(const UiKit& kit, Node& canvas) {
    auto& rt = kit.Stretch(canvas, "SceneUnavailableScreen");
    Node& node = rt.GetNode();
    auto& screen = node.AddBehaviour<SceneUnavailableScreen>();
    auto& window = kit.Fixed(node, "Window", {0.5f, 0.5f}, {900.f, 860.f});
    kit.Picture(window.GetNode(), "panel", Color::Hex(0xfbf6ec));
    auto& titleRt = kit.Fixed(window.GetNode(), "Title", {0.5f, 1.f}, {780.f, 130.f}, {0.f, -70.f});
    screen.titleText = &kit.Label(titleRt.GetNode(), "", 72.f, true);
    // The parts are stacked closely in the 860 units: button 60 to 230, description about 262 to
    // 482, icon 497 to 657, title 660 to 790. A larger box needs the others moved.
    auto& iconRt = kit.Fixed(window.GetNode(), "Icon", {0.5f, 0.71f}, {160.f, 160.f});
    auto& icon = kit.Picture(iconRt.GetNode(), "icon_info", Color::Hex(0x3f8fe0));
    icon.SetColor(Color::Hex(0x3f8fe0));
    icon.SetRaycastTarget(false);
    auto& descrRt = kit.Fixed(window.GetNode(), "Descr", {0.5f, 0.41f}, {780.f, 220.f});
    screen.descrText = &kit.Label(descrRt.GetNode(), "", 44.f);
    screen.descrText->SetWrap(true);
    screen.retryBtn = &kit.PillButton(window.GetNode(), "RetryButton", "green", "", {0.5f, 0.f},
                                      {560.f, 170.f}, {0.f, 60.f});
    screen.retryBtnText = UiKit::ButtonLabel(*screen.retryBtn);
    screen.Wire();
    node.SetActive(false);
    return screen;
}

// Builds the plain sheet that covers the screens while they change. The start and finish screens
// get a reference to it, so it must exist before they are built.
GlobalBackground& BuildFader(const UiKit& kit, Node& canvas) {
    auto& rt = kit.Stretch(canvas, "Fader");
    auto& image = rt.GetNode().AddBehaviour<engine::Image>();
    image.SetColor(kFaderColor);
    auto& fader = rt.GetNode().AddBehaviour<GlobalBackground>();
    fader.SetImage(&image);
    // The colour is opaque, so the alpha has to be cleared after it; otherwise the first fade
    // would begin with a full cover.
    image.SetAlpha(0.f);
    rt.GetNode().SetActive(false);
    return fader;
}

// Builds the screen seen while the game starts. It is the one screen here that is left active:
// Show is called right away, so it covers the rest from the start.
GamePrestartScreen& BuildBoot(const UiKit& kit, Node& canvas) {
    auto& rt = kit.Stretch(canvas, "GamePrestartScreen");
    Node& node = rt.GetNode();
    auto& boot = node.AddBehaviour<GamePrestartScreen>();
    boot.cg = &node.AddBehaviour<engine::CanvasGroup>();
    auto& back = kit.Stretch(node, "Backdrop");
    kit.Picture(back.GetNode(), "backdrop_menu", Color::Hex(0x6fb7e8));
    auto& titleRt = kit.Fixed(node, "Title", {0.5f, 0.62f}, {960.f, 240.f});
    kit.Label(titleRt.GetNode(), EnglishTexts::Get("key_startscreen_title"), 96.f, true,
              UiKit::kTextLight)
        .SetWrap(true);
    auto& track = kit.Fixed(node, "Progress", {0.5f, 0.3f}, {720.f, 64.f});
    kit.Picture(track.GetNode(), "progress_track", Color::Hex(0x3a2f4a));
    auto& fillRt = kit.Stretch(track.GetNode(), "Fill");
    fillRt.SetStretch(10.f, 10.f, 10.f, 10.f);
    auto& fill = kit.Picture(fillRt.GetNode(), "progress_fill", Color::Hex(0x4cbb4a));
    // Starts empty; the progress is later set through progressFill.
    fill.SetFill(engine::Image::FillMethod::Horizontal, 0);
    boot.progressFill = &fill;
    auto& loadingRt = kit.Fixed(node, "Loading", {0.5f, 0.3f}, {720.f, 80.f}, {0.f, -90.f});
    kit.Label(loadingRt.GetNode(), EnglishTexts::Get("key_prestart_loading"), 44.f, false,
              UiKit::kTextLight);
    boot.Show();
    return boot;
}

// The offer of two hints for an ad: slides in from the left under the status bar.
OfferPanelWidgets BuildOfferPanel(const UiKit& kit, Node& canvas) {
    OfferPanelWidgets w;
    auto& move = kit.Fixed(canvas, "PlayerStupidPanel", {0.f, 1.f}, {330.f, 170.f});
    // The position is measured from the canvas's upper left corner, so a negative y goes down: the
    // shown panel sits 20 units under the status bar.
    move.SetPivot({0.f, 1.f});
    w.showPos = {20.f, -UiRoot::kHudHeight - 20.f};
    // The panel is 330 wide, so at −380 its right edge lies 50 units outside the screen. The
    // height is the same as in showPos, which makes the slide purely sideways.
    w.hidePos = {-380.f, w.showPos.y};
    // The panel is never switched off here; its position alone keeps it out of sight.
    move.SetAnchoredPosition(w.hidePos);
    kit.Picture(move.GetNode(), "panel", Color::Hex(0xfbf6ec));
    auto& iconRt = kit.Fixed(move.GetNode(), "Icon", {0.f, 0.5f}, {96.f, 96.f}, {22.f, 14.f});
    w.icon = &kit.Picture(iconRt.GetNode(), "icon_hint", Color::Hex(0xf2b632));
    w.icon->SetColor(Color::Hex(0xf2b632));  // the white icon on the light panel
    w.icon->SetRaycastTarget(false);
    engine::Button& accept = kit.PillButton(move.GetNode(), "AcceptButton", "green", "+2",
                                            {1.f, 0.5f}, {190.f, 96.f}, {-14.f, 14.f});
    w.acceptButton = &accept;
    auto& adRt = kit.Fixed(accept.GetNode(), "AdIcon", {0.f, 0.5f}, {56.f, 56.f}, {14.f, 4.f});
    kit.Picture(adRt.GetNode(), "icon_ad_video", UiKit::kTextLight).SetRaycastTarget(false);
    if (auto* labelRt = engine::RectTransform::Of(UiKit::ButtonLabel(accept)->GetNode())) {
        // The video icon covers 14 to 70 units of the 190-unit button, and the label gets what is
        // left from 80 on.
        labelRt->SetStretch(80.f, 10.f, 10.f, 0.f);
    }
    auto& track = kit.Fixed(move.GetNode(), "Progress", {0.5f, 0.f}, {280.f, 30.f}, {0.f, 18.f});
    kit.Picture(track.GetNode(), "progress_track", Color::Hex(0x3a2f4a));
    auto& fillRt = kit.Stretch(track.GetNode(), "Fill");
    fillRt.SetStretch(5.f, 5.f, 5.f, 5.f);
    // The bar is handed over in the widgets together with the panel; the code that runs the offer
    // sets its fill.
    w.progress = &kit.Picture(fillRt.GetNode(), "progress_fill", Color::Hex(0x4cbb4a));
    w.progress->SetFill(engine::Image::FillMethod::Horizontal, 0);
    w.movePanel = &move;
    return w;
}

// Builds the popup that follows the ad for hints. The view holds only widgets: the buttons are
// stored without handlers here, and the view is passed to its controller in Build.
AfterHint2ForAdPopupView& BuildAfterHintPopup(const UiKit& kit, Node& canvas) {
    auto& rt = kit.Stretch(canvas, "AfterHint2ForAdPopup");
    Node& node = rt.GetNode();
    auto& view = node.AddBehaviour<AfterHint2ForAdPopupView>();
    view.isPopup = true;
    auto& dim = kit.Stretch(node, "Dim");
    view.backgroundFaderImg = &dim.GetNode().AddBehaviour<engine::Image>();
    view.backgroundFaderImg->SetColor({0.f, 0.f, 0.f, 0.f});
    auto& window = kit.Fixed(node, "Window", {0.5f, 0.5f}, {860.f, 760.f});
    view.windowRt = &window;
    kit.Picture(window.GetNode(), "panel", Color::Hex(0xfbf6ec));
    auto& iconRt = kit.Fixed(window.GetNode(), "Icon", {0.5f, 0.7f}, {220.f, 220.f});
    auto& bulb = kit.Picture(iconRt.GetNode(), "icon_hint", Color::Hex(0xf2b632));
    bulb.SetColor(Color::Hex(0xf2b632));  // the white icon on the light window
    bulb.SetRaycastTarget(false);
    // The field takes the icon's node and not its Image, so the controller can move or scale the
    // picture as a whole.
    view.m_BoosterIconImg = &iconRt.GetNode();
    auto& textRt = kit.Fixed(window.GetNode(), "Text", {0.5f, 0.42f}, {760.f, 150.f});
    view.m_BoosterNameText = &kit.Label(textRt.GetNode(), "", 72.f, true);
    view.m_BoosterNameText->SetWrap(true);
    view.m_NextBtn = &kit.PillButton(window.GetNode(), "NextButton", "green",
                                     LocalizationManager::GetLoca("key_continue_btn"), {0.5f, 0.f},
                                     {520.f, 160.f}, {0.f, 60.f});
    view.m_CloseBtn = &kit.RoundButton(window.GetNode(), "CloseButton", "red", "icon_close",
                                       {1.f, 1.f}, 110.f, {20.f, 20.f});
    node.SetActive(false);
    return view;
}

// The lessons' own layer over the stage: the overlay spotlight, arrow and text,
// and the hint button while the hint lesson lifts it above the dimming.
TutorialGameUI& BuildTutorial(const UiKit& kit, Node& canvas, UIManager& manager,
                              BoosterHintBtn& hint, engine::Runtime& runtime) {
    // The layer itself stays active; the spotlight, arrow and text on it are switched off one by
    // one below, so each lesson can show just the pieces it uses.
    auto& layer = kit.Stretch(canvas, "TutorialGameUI");
    auto& tutor = layer.GetNode().AddBehaviour<TutorialGameUI>();
    auto& focusRt = kit.Stretch(layer.GetNode(), "FocusControl");
    auto& focus = focusRt.GetNode().AddBehaviour<TutorFocusControl>();
    focus.Build(kit.Sprite("spotlight"), Color{0.059f, 0.078f, 0.18f, 0.72f});
    tutor.focusControl = &focus;

    // Anchored to the layer's lower left corner but with a centred pivot, so the anchored position
    // is simply where the arrow's centre lies in canvas units. The info text is set up the same
    // way.
    auto& arrowRt = kit.Fixed(layer.GetNode(), "TutorArrow", {0.f, 0.f}, {150.f, 183.f});
    arrowRt.SetPivot({0.5f, 0.5f});
    // The picture is a child of its own, so the arrow can swing through imgRt while mRt keeps the
    // place it points from.
    auto& arrowImgRt = kit.Fixed(arrowRt.GetNode(), "Image", {0.5f, 0.5f}, {150.f, 183.f});
    kit.Picture(arrowImgRt.GetNode(), "tutor_arrow", Color::Hex(0xf2b632)).SetRaycastTarget(false);
    auto& arrow = arrowRt.GetNode().AddBehaviour<TutorArrow>();
    arrow.mRt = &arrowRt;
    arrow.imgRt = &arrowImgRt;
    tutor.arrow = &arrow;

    auto& infoRt = kit.Fixed(layer.GetNode(), "TutorInfoText", {0.f, 0.f}, {620.f, 200.f});
    infoRt.SetPivot({0.5f, 0.5f});
    kit.Picture(infoRt.GetNode(), "bubble", Color::Hex(0xffffff)).SetRaycastTarget(false);
    auto& infoTextRt = kit.Stretch(infoRt.GetNode(), "Text");
    // The insets keep the text inside the bubble's art: 620 by 200 leaves 548 by 148 for the
    // words.
    infoTextRt.SetStretch(36.f, 28.f, 36.f, 24.f);
    auto& infoLabel = kit.Label(infoTextRt.GetNode(), "", 48.f, true, UiKit::kTextDark);
    infoLabel.SetWrap(true);
    auto& info = infoRt.GetNode().AddBehaviour<TutorInfoText>();
    info.mInfoText = &infoLabel;
    info.mRt = &infoRt;
    tutor.infoText = &info;

    for (engine::Behaviour* piece :
         std::initializer_list<engine::Behaviour*>{&focus, &arrow, &info}) {
        piece->GetNode().SetActive(false);
    }
    // A lesson's name goes through the same once-per-name report as the screens.
    tutor.onLessonShown = [](const std::string& name) { UIManager::ScreenShown(name); };
    // The containers are copied now, so BuildStage must have filled the manager already, and one
    // that is set on the manager later does not reach the tutorial.
    tutor.top0 = manager.mainUITopContainer0;
    tutor.top1 = manager.mainUITopContainer1;
    tutor.boosterBtnHint = &hint;
    // Created through the runtime and not under a canvas, because the hands are placed in the
    // pictures and not in canvas units.
    tutor.gameContainer = &runtime.CreateNode("TutorHands");
    // The hands and spotlights drawn in the pictures, about a finger's size on screen.
    auto handSprite = kit.Sprite("tutor_hand"), ringSprite = kit.Sprite("tap_ring");
    auto closedSprite = kit.Sprite("tutor_hand_pinch"),
         openSprite = kit.Sprite("tutor_hand_spread");
    // The wide hole: the edges of its pieces lie beyond the picture, so no seam shows.
    auto spotSprite = kit.Sprite("spotlight_wide");
    tutor.handprefab = [handSprite, ringSprite](Node& parent) -> TutorHandClick& {
        auto& hand = parent.AddChild("TutorHandClick").AddBehaviour<TutorHandClick>();
        hand.Build(handSprite, ringSprite, 150.f);
        return hand;
    };
    // The swipe hand switches between two pictures, closed and spread, where the tap hand has a
    // hand and a ring.
    tutor.handswipeprefab = [closedSprite, openSprite](Node& parent) -> TutorHandSwipe& {
        auto& hand = parent.AddChild("TutorHandSwipe").AddBehaviour<TutorHandSwipe>();
        hand.Build(closedSprite, openSprite, 160.f);
        return hand;
    };
    tutor.focusPrefab = [spotSprite](Node& parent, Vec2 size, bool) -> TutorFocusControlSprite2D& {
        auto& focus = parent.AddChild("Focus").AddBehaviour<TutorFocusControlSprite2D>();
        focus.Build(spotSprite, size, SpotlightShape::kWideHoleEdge);
        return focus;
    };
    return tutor;
}

}  // namespace

UiRootHandles UiRoot::Build(engine::Runtime& runtime, engine::Node& parent,
                            const UiRootDeps& deps) {
    // The system is dereferenced for each canvas. The check is an assert, so it has no effect in a
    // build with NDEBUG, and the caller must supply the system in any case.
    assert(deps.ui && "UiRoot needs the UiSystem");
    // A local of this function: the builders may use it while building, but nothing they create
    // may keep a reference to it.
    UiKit kit(deps.atlas);
    Node& root = parent.AddChild("UI");

    Node& gameCanvas = MakeCanvas(root, *deps.ui, "CanvasGameUI", kGameCanvasOrder);
    // Comes first because it creates the manager and its hint button, which the following builders
    // need.
    StageUi stage = BuildStage(runtime, kit, root, gameCanvas, deps);
    UIManager& manager = *stage.manager;

    Node& tutorialCanvas = MakeCanvas(root, *deps.ui, "CanvasTutorial", kTutorialCanvasOrder);
    TutorialGameUI& tutorial =
        BuildTutorial(kit, tutorialCanvas, manager, *manager.hintBtn, runtime);
    // Placed on the game canvas after the stage, so the panel lies over the bars and the overlay,
    // yet below the lessons, which have a canvas of a higher order.
    OfferPanelWidgets offerPanel = BuildOfferPanel(kit, gameCanvas);

    Node& faderCanvas = MakeCanvas(root, *deps.ui, "CanvasFader", kFaderCanvasOrder);
    // Built ahead of the screens because two of them take a reference to it; the canvas order, not
    // this sequence, puts it above them.
    GlobalBackground& fader = BuildFader(kit, faderCanvas);
    manager.globalBack = &fader;

    Node& screens = MakeCanvas(root, *deps.ui, "CanvasScreens", kScreensCanvasOrder);
    // From here the order of the calls is the stacking on the screens canvas: each screen covers
    // the ones made before it.
    AddTimeScreen& addTime = BuildAddTime(kit, screens);
    manager.missedReviewScreenUI = &MissedReviewScreen::Create(kit, screens);
    StartPauseScreen& startPause = BuildStartPause(kit, screens, fader);
    FinishScreen& finish = BuildFinish(kit, screens, fader);
    manager.missClickLockScreenUI = &BuildMissClickLock(kit, screens);
    // The controller is given its view directly; the manager has no field for this popup.
    AfterHint2ForAdPopupController::SetView(&BuildAfterHintPopup(kit, screens));
    // The popups stack over the full screens; the message popup also over the dynamic ones.
    PopupScreens popupScreens = PopupScreensBuilder::Build(kit, screens);
    auto& popups = kit.Stretch(screens, "DynamicPopups");
    // Moving the message popup from a lower index to the container's index puts it just above.
    // With the popup at 9 and the container at 12, taking it out shifts the container to 11, and
    // the popup goes in at 12. This relies on the container being created after the popup screens.
    popupScreens.info->GetNode().SetSiblingIndex(popups.GetNode().SiblingIndex());
    // Added last, so that it covers the screens and popups alike when it is switched on. The image
    // is fully transparent, which leaves the picture as it is.
    auto& blocker = kit.Stretch(screens, "ScreenBlocker");
    blocker.GetNode().AddBehaviour<engine::Image>().SetColor(Color::Clear());
    blocker.GetNode().SetActive(false);
    manager.addTimeScreenUI = &addTime;
    manager.startpauseScreenUI = &startPause;
    manager.finishScreenUI = &finish;
    manager.dynamicPopupsContainer = &popups.GetNode();
    manager.m_ScreenBlocker = &blocker.GetNode();
    manager.optionsScreenUI = popupScreens.options;
    manager.rateGameScreenUI = popupScreens.rate;
    manager.quitGameScreenUI = popupScreens.quit;
    manager.infoPopupScreenUI = popupScreens.info;
    manager.gdprScreenUI = popupScreens.gdpr;
    manager.dailyHintScreenUI = popupScreens.dailyHint;
    // The start screen opens the options itself, so it gets the same screen as the manager.
    startPause.optionsScreen = popupScreens.options;
    stage.view->pauseScreen = &startPause;

    // The loading screens wait over the fader, which covers the switch between levels.
    Node& loadingCanvas = MakeCanvas(root, *deps.ui, "CanvasLoading", kLoadingCanvasOrder);
    NeedLoadLevelScreen& needLoad = BuildNeedLoad(kit, loadingCanvas);
    PreloaderScreen& preloader = BuildPreloader(kit, loadingCanvas);
    // The level message hands over to the preloader. The preloader is built after it on the same
    // canvas and therefore covers it.
    needLoad.preloaderScreen = &preloader;
    manager.needLoadLevelScreenUI = &needLoad;
    manager.preloaderScreenUI = &preloader;
    SceneUnavailableScreen& sceneUnavailable = BuildSceneUnavailable(kit, loadingCanvas);
    manager.sceneUnavailableScreenUI = &sceneUnavailable;

    // Without a boot screen the reference in the manager stays empty and no boot canvas is made.
    if (deps.bootScreen) {
        Node& bootCanvas = MakeCanvas(root, *deps.ui, "CanvasBoot", kBootCanvasOrder);
        manager.prestartScreen = engine::Ref<GamePrestartScreen>(BuildBoot(kit, bootCanvas));
    }
    // Must follow all the assignments above: it makes the manager the instance that the static
    // operations use and puts the stage interface in its start state, which needs the containers
    // in place.
    manager.Register();

    UiRootHandles h;
    h.manager = &manager;
    h.view = stage.view;
    // The rectangle is asked for on each call, so it follows the layout when a frame moves. The
    // reference is tested first; without a frame the picture gets the lower half of the viewport,
    // and in the twin below the upper half.
    h.gameFrameBottom = [frame = engine::Ref<GameFrame>(stage.bottomFrame)] {
        return frame ? frame->GetFrameRectOnUIViewPort() : engine::Rect{0.f, 0.f, 1.f, 0.5f};
    };
    h.zoomInfoTop = stage.zoomInfoTop;
    h.zoomInfoBottom = stage.zoomInfoBottom;
    h.stars = stage.stars;
    h.bomb = stage.bomb;
    h.gameFrameTop = [frame = engine::Ref<GameFrame>(stage.topFrame)] {
        return frame ? frame->GetFrameRectOnUIViewPort() : engine::Rect{0.f, 0.5f, 1.f, 0.5f};
    };
    h.startPause = &startPause;
    h.finish = &finish;
    h.addTime = &addTime;
    h.fader = &fader;
    // The buttons are also given out on their own, so that a caller can reach them without knowing
    // the screens' types.
    h.playButton = startPause.startContinueBtn;
    h.nextButton = finish.nextBtn;
    h.pauseButton = stage.pause;
    h.backButton = stage.back;
    h.popups = popupScreens;
    h.hintButton = stage.hint;
    h.addTimeAdsButton = addTime.AdsBtn;
    h.addTimeRestartButton = addTime.RestartBtn;
    h.needLoad = &needLoad;
    h.preloader = &preloader;
    h.needLoadOkButton = needLoad.okBtn;
    h.sceneUnavailable = &sceneUnavailable;
    h.sceneUnavailableRetryButton = sceneUnavailable.retryBtn;
    h.tutorial = &tutorial;
    h.offerPanel = offerPanel;
    // Read back from the manager, where BuildStage stored it, because StageUi does not carry the
    // timer.
    h.timer = manager.timerText;
    h.startAchievesIcon = startPause.achievesIcon;
    h.finishAchievesIcon = finish.achievesIcon;
    return h;
}

}  // namespace quorvane::ui
