/*
 * Creates the node trees of six modal popups on one canvas and returns pointers to their screens.
 * MakePopup lays down the shared frame, a dimming layer and a centred window, and each Build
 * function fills that window with labels, icons and buttons from the UiKit. The controls go into
 * the screen's public pointers first, then Wire() connects them, and last the node is deactivated
 * so that the popup starts hidden. A control assigned after Wire() would miss its click handler,
 * so new ones belong before that call.
 */
#include "src/ui/PopupScreensBuilder.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/ButtonHandleClick.h"
#include "src/ui/DailyHintScreen.h"
#include "src/ui/EnglishTexts.h"
#include "src/ui/GDPRScreen.h"
#include "src/ui/InfoPopupScreen.h"
#include "src/ui/OptionsScreen.h"
#include "src/ui/QuitGameScreen.h"
#include "src/ui/RateGameScreen.h"
#include "src/ui/RateGameScreen_StarsController.h"
#include "src/ui/ToggleBtn.h"

namespace quorvane::ui {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr Color kWindowColor = Color::Hex(0xfbf6ec);
constexpr Color kIconBlue = Color::Hex(0x3f8fe0);
constexpr Color kStarGold = Color::Hex(0xf2b632);

// The popup's root: a dimming layer and a window of `size`, returned for the content.
template <typename Screen>
Screen& MakePopup(const UiKit& kit, Node& canvas, const char* name, Vec2 size, Node*& window) {
    // The root stretches over the whole canvas, so the dimming layer inside it covers everything
    // behind the popup.
    auto& rt = kit.Stretch(canvas, name);
    Node& node = rt.GetNode();
    auto& screen = node.AddBehaviour<Screen>();
    screen.isPopup = true;
    auto& dim = kit.Stretch(node, "Dim");
    screen.backgroundFaderImg = &dim.GetNode().AddBehaviour<engine::Image>();
    // Fully transparent to begin with; the screen holds this image as its fader, so the dimming
    // shows only once the alpha is raised.
    screen.backgroundFaderImg->SetColor({0.f, 0.f, 0.f, 0.f});
    // The window keeps the same size whatever the canvas measures, which is why the content can be
    // placed in it with fixed numbers.
    auto& win = kit.Fixed(node, "Window", {0.5f, 0.5f}, size);
    screen.windowRt = &win;
    kit.Picture(win.GetNode(), "panel", kWindowColor);
    // The return value is taken by the screen, so the window comes back through the reference;
    // callers pass a null pointer and may use it only after this call.
    window = &win.GetNode();
    return screen;
}

// Hangs the heading from the top centre of the window, so a negative y moves it down. The label is
// returned for screens that change their title later; builders with a fixed title ignore it.
engine::Text& Title(const UiKit& kit, Node& window, const std::string& text, float y = -70.f) {
    auto& rt = kit.Fixed(window, "Title", {0.5f, 1.f}, {780.f, 130.f}, {0.f, y});
    auto& label = kit.Label(rt.GetNode(), text, 80.f, true);
    return label;
}

// Places a square picture of `size` by `size`; a sprite that is not square keeps its proportions
// inside it.
engine::Image& Icon(const UiKit& kit, Node& parent, const std::string& name,
                    const std::string& sprite, Vec2 anchor, float size, Vec2 pos = {}) {
    auto& rt = kit.Fixed(parent, name, anchor, {size, size}, pos);
    auto& img = kit.Picture(rt.GetNode(), sprite, kIconBlue);
    img.SetColor(kIconBlue);  // the white icons on the light window
    img.SetPreserveAspect(true);
    // Decoration only: it must not catch presses meant for what lies beneath it.
    img.SetRaycastTarget(false);
    return img;
}

// One row of the options: an icon, a label and a switch on the right.
ToggleBtn& SwitchRow(const UiKit& kit, Node& window, const std::string& name, float y,
                     const std::string& icon, const std::string& key, Node** rowOut = nullptr) {
    // y counts from the top edge of the window, so lower rows have larger negative values. The row
    // is 780 wide in a window of 900, which leaves 60 on either side.
    auto& row = kit.Fixed(window, name, {0.5f, 1.f}, {780.f, 130.f}, {0.f, y});
    Icon(kit, row.GetNode(), "Icon", icon, {0.f, 0.5f}, 96.f, {10.f, 0.f});
    // The label starts at 130, clear of the icon (10 + 96 = 106), and ends at 130 + 440 = 570.
    // That leaves 210 of the row's 780 for the switch, which is 200 wide.
    auto& labelRt = kit.Fixed(row.GetNode(), "Label", {0.f, 0.5f}, {440.f, 110.f}, {130.f, 0.f});
    auto& label = kit.Label(labelRt.GetNode(), EnglishTexts::Get(key), 48.f, true);
    label.SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
    // Longer languages shrink to one line rather than break a word.
    label.SetWrap(false);
    label.SetAutoShrink(true, 32.f);
    auto& toggle = row.GetNode().AddBehaviour<ToggleBtn>();
    // Both pictures are buttons of equal size at the same spot on the right edge, one for each
    // state, and each goes to its own pointer of the toggle.
    for (bool on : {true, false}) {
        auto& rt = kit.Fixed(row.GetNode(), on ? "On" : "Off", {1.f, 0.5f}, {200.f, 104.f});
        auto& img = kit.Picture(rt.GetNode(), on ? "toggle_on" : "toggle_off",
                                on ? Color::Hex(0x4cbb4a) : Color::Hex(0xb9b0c4));
        img.SetPreserveAspect(true);
        auto& button = rt.GetNode().AddBehaviour<engine::Button>();
        button.SetTargetGraphic(&img);
        (on ? toggle.OnBtn : toggle.OffBtn) = &button;
    }
    // Comes after the loop because both button pointers have to be set by then.
    toggle.Wire();
    // Only a caller that wants to handle the row as a whole asks for its node; the others leave
    // this null.
    if (rowOut) {
        *rowOut = &row.GetNode();
    }
    return toggle;
}

// Stacks the switches from the top of the window downwards and the buttons from the bottom
// upwards. Another row therefore eats into the space between the two groups, and the window height
// has to be checked along with it.
OptionsScreen& BuildOptions(const UiKit& kit, Node& canvas) {
    Node* window = nullptr;
    auto& screen = MakePopup<OptionsScreen>(kit, canvas, "OptionsScreen", {900.f, 1660.f}, window);
    screen.titleText = &Title(kit, *window, EnglishTexts::Get("key_optionssreen_titlesettings"));
    constexpr float kRowStep = 128.f;
    float y = -200.f;
    auto row = [&](const std::string& name, const std::string& icon, const std::string& key,
                   Node** rowOut = nullptr) -> ToggleBtn* {
        // The lambda holds y by reference, so the order of the calls below is the order on screen:
        // Sounds at -200, Music at -328, and Timer, the seventh, at -200 - 6 * 128 = -968.
        ToggleBtn* toggle = &SwitchRow(kit, *window, name, y, icon, key, rowOut);
        y -= kRowStep;
        return toggle;
    };
    screen.soundsToggle = row("Sounds", "icon_sound_on", "key_optionssreen_sounds");
    screen.musicToggle = row("Music", "icon_music_on", "key_optionssreen_music");
    screen.vibroToggle = row("Vibration", "icon_vibration_on", "key_optionssreen_vibro");
    screen.reducedMotionToggle =
        row("ReducedMotion", "icon_motion_off", "key_optionssreen_reducedmotion");
    screen.largeTextToggle = row("LargeText", "icon_text_size", "key_optionssreen_largetext");
    screen.avoidColourToggle = row("AvoidColourOnly", "icon_eye", "key_optionssreen_avoidcolour");
    // Last, as the configuration may leave it out.
    screen.timerToggle =
        row("Timer", "icon_clock", "key_optionssreen_timer", &screen.timerTogglePanel);
    // One under the other, so that longer languages keep their words whole.
    screen.removeAdBtn = &kit.PillButton(*window, "RemoveAdsButton", "blue",
                                         EnglishTexts::Get("key_optionssreen_removeads"),
                                         {0.5f, 0.f}, {620.f, 124.f}, {0.f, 410.f});
    // Offsets here count from the bottom edge. This button and the one above are 145 apart and 124
    // high, which leaves a gap of 21 between them.
    screen.policyPrivacyBtn = &kit.PillButton(*window, "PrivacyButton", "blue",
                                              EnglishTexts::Get("key_optionssreen_privacy"),
                                              {0.5f, 0.f}, {620.f, 124.f}, {0.f, 265.f});
    screen.okBtn =
        &kit.PillButton(*window, "OkButton", "green", "", {0.5f, 0.f}, {560.f, 170.f}, {0.f, 60.f});
    // The screen keeps the label as well as the button, so that the wording can be changed without
    // searching the node tree.
    screen.btnText = UiKit::ButtonLabel(*screen.okBtn);
    auto& debug = kit.Fixed(*window, "Debug", {0.5f, 0.f}, {10.f, 10.f});
    screen.debugPanel = &debug.GetNode();
    screen.Wire();
    screen.GetNode().SetActive(false);
    return screen;
}

// Besides the usual controls this popup has a row of five stars with its own controller, and a
// rate button whose presses are caught by a separate node laid over it.
RateGameScreen& BuildRate(const UiKit& kit, Node& canvas) {
    Node* window = nullptr;
    auto& screen =
        MakePopup<RateGameScreen>(kit, canvas, "RateGameScreen", {900.f, 1040.f}, window);
    Title(kit, *window, EnglishTexts::Get("key_rategame_title"));
    auto& descrRt = kit.Fixed(*window, "Descr", {0.5f, 1.f}, {780.f, 150.f}, {0.f, -210.f});
    kit.Label(descrRt.GetNode(), EnglishTexts::Get("key_rategame_descr"), 44.f).SetWrap(true);

    auto& starsRt = kit.Fixed(*window, "Stars", {0.5f, 0.56f}, {800.f, 160.f});
    auto& stars = starsRt.GetNode().AddBehaviour<RateGameScreen_StarsController>();
    for (int i = 0; i < 5; ++i) {
        // Centres the row on the middle star: i = 0 to 4 gives x = -312, -156, 0, 156 and 312.
        // With stars 144 wide the gaps are 12 and the row takes 768 of its 800.
        const float x = (static_cast<float>(i) - 2.f) * 156.f;
        auto& starRt = kit.Fixed(starsRt.GetNode(), "Star" + std::to_string(i), {0.5f, 0.5f},
                                 {144.f, 144.f}, {x, 0.f});
        auto& empty = kit.Picture(starRt.GetNode(), "star_empty", Color::Hex(0xd8d0c4));
        empty.SetPreserveAspect(true);
        auto& button = starRt.GetNode().AddBehaviour<engine::Button>();
        // The empty star is the button's graphic and stays in place; the golden one is a child
        // laid exactly over it.
        button.SetTargetGraphic(&empty);
        auto& fillRt = kit.Stretch(starRt.GetNode(), "Fill");
        auto& fill = kit.Picture(fillRt.GetNode(), "star_full", kStarGold);
        fill.SetPreserveAspect(true);
        // The golden star lies on top, so it must let presses through to the button below.
        fill.SetRaycastTarget(false);
        fill.SetType(engine::Image::Type::Filled);
        fill.SetFill(engine::Image::FillMethod::Horizontal, 0);
        // A filled image at 0 draws nothing, so the star looks empty until the amount is raised
        // towards 1.
        fill.SetFillAmount(0.f);
        // Both lists grow in the same pass, so one index means the same star in each.
        // RateGameScreen treats a choice of 5 as the top mark, so the number of stars cannot
        // change here alone.
        stars.starBtns.push_back(&button);
        stars.starFillImgs.push_back(&fill);
    }
    // Waits until the loop has filled both lists.
    stars.Wire();
    screen.starsController = &stars;

    auto& hintRt = kit.Fixed(*window, "Hint", {0.5f, 0.4f}, {780.f, 90.f});
    kit.Label(hintRt.GetNode(), EnglishTexts::Get("key_rategame_hint"), 44.f, true,
              Color::Hex(0xe0524a));
    // RateGameScreen scales this node from zero when Rate is pressed too early, so it has to be
    // the hint's own node and not the window.
    screen.descrTextRT = &hintRt.GetNode();

    auto& rate =
        kit.PillButton(*window, "RateButton", "green", EnglishTexts::Get("key_rategame_rate_btn"),
                       {0.5f, 0.f}, {560.f, 170.f}, {0.f, 200.f});
    // The click source covers the button so that presses reach it while it is disabled.
    auto& cover = kit.Stretch(rate.GetNode(), "ClickSource");
    // An image of clear colour gives the cover an area to press without hiding the button under
    // it.
    cover.GetNode().AddBehaviour<engine::Image>().SetColor(Color::Clear());
    auto& source = cover.GetNode().AddBehaviour<ButtonHandleClick>();
    source.button = &rate;
    // The screen needs both: rateButton to enable, disable and query the button, and rateBtn to
    // hear the clicks, including those made while the button is disabled.
    screen.rateButton = &rate;
    screen.rateBtn = &source;
    screen.CancelBtn =
        &kit.PillButton(*window, "LaterButton", "blue", EnglishTexts::Get("key_rategame_later_btn"),
                        {0.5f, 0.f}, {440.f, 130.f}, {0.f, 50.f});
    screen.Wire();
    screen.GetNode().SetActive(false);
    return screen;
}

// Two equal buttons stand side by side, anchored to opposite bottom corners.
QuitGameScreen& BuildQuit(const UiKit& kit, Node& canvas) {
    Node* window = nullptr;
    auto& screen = MakePopup<QuitGameScreen>(kit, canvas, "QuitGameScreen", {900.f, 760.f}, window);
    screen.titleText = &Title(kit, *window, EnglishTexts::Get("key_quitgame_title"));
    // The title can be replaced through SetTitle, so it may run to more than one line.
    screen.titleText->SetWrap(true);
    Icon(kit, *window, "Icon", "icon_home", {0.5f, 0.62f}, 180.f);
    // The margins of 50 and the two widths of 380 add up to 860 of the window's 900, leaving 40
    // between the buttons.
    screen.quitBtn =
        &kit.PillButton(*window, "QuitButton", "red", EnglishTexts::Get("key_quitgame_quit_btn"),
                        {0.f, 0.f}, {380.f, 160.f}, {50.f, 60.f});
    screen.returnBtn = &kit.PillButton(*window, "ReturnButton", "green",
                                       EnglishTexts::Get("key_quitgame_return_btn"), {1.f, 0.f},
                                       {380.f, 160.f}, {-50.f, 60.f});
    screen.Wire();
    screen.GetNode().SetActive(false);
    return screen;
}

// A general message popup: the title and description are handed to the screen to be filled in, and
// only the button text is fixed here.
InfoPopupScreen& BuildInfo(const UiKit& kit, Node& canvas) {
    Node* window = nullptr;
    auto& screen =
        MakePopup<InfoPopupScreen>(kit, canvas, "InfoPopupScreen", {900.f, 760.f}, window);
    screen.titleText = &Title(kit, *window, "");
    Icon(kit, *window, "Icon", "icon_info", {0.5f, 0.66f}, 150.f);
    auto& descrRt = kit.Fixed(*window, "Descr", {0.5f, 0.42f}, {780.f, 180.f});
    screen.descrText = &kit.Label(descrRt.GetNode(), "", 44.f);
    screen.descrText->SetWrap(true);
    screen.okBtn =
        &kit.PillButton(*window, "OkButton", "green", EnglishTexts::Get("key_infopopup_ok_btn"),
                        {0.5f, 0.f}, {480.f, 160.f}, {0.f, 50.f});
    screen.Wire();
    screen.GetNode().SetActive(false);
    return screen;
}

// The texts are fixed, so only the three buttons are handed to the screen. The two document
// buttons share a row above the Yes button, laid out like the pair in the quit popup.
GDPRScreen& BuildGDPR(const UiKit& kit, Node& canvas) {
    Node* window = nullptr;
    auto& screen = MakePopup<GDPRScreen>(kit, canvas, "GDPRScreen", {900.f, 980.f}, window);
    Title(kit, *window, EnglishTexts::Get("key_gdpr_title"));
    Icon(kit, *window, "Icon", "icon_privacy", {0.5f, 0.76f}, 130.f);
    auto& descrRt = kit.Fixed(*window, "Descr", {0.5f, 0.53f}, {780.f, 260.f});
    auto& descr = kit.Label(descrRt.GetNode(), EnglishTexts::Get("key_gdpr_descr"), 40.f);
    descr.SetWrap(true);
    screen.termsBtn =
        &kit.PillButton(*window, "TermsButton", "blue", EnglishTexts::Get("key_gdpr_terms_btn"),
                        {0.f, 0.f}, {380.f, 120.f}, {50.f, 250.f});
    screen.privacyBtn =
        &kit.PillButton(*window, "PrivacyButton", "blue", EnglishTexts::Get("key_gdpr_privacy_btn"),
                        {1.f, 0.f}, {380.f, 120.f}, {-50.f, 250.f});
    screen.yesBtn =
        &kit.PillButton(*window, "YesButton", "green", EnglishTexts::Get("key_gdpr_yes_btn"),
                        {0.5f, 0.f}, {520.f, 160.f}, {0.f, 60.f});
    screen.Wire();
    screen.GetNode().SetActive(false);
    return screen;
}

// Title and description never change after this, so the screen receives nothing but its one
// button.
DailyHintScreen& BuildDailyHint(const UiKit& kit, Node& canvas) {
    Node* window = nullptr;
    auto& screen =
        MakePopup<DailyHintScreen>(kit, canvas, "DailyHintScreen", {900.f, 760.f}, window);
    Title(kit, *window, EnglishTexts::Get("key_dailyhint_title"));
    Icon(kit, *window, "Icon", "icon_hint", {0.5f, 0.64f}, 170.f);
    auto& descrRt = kit.Fixed(*window, "Descr", {0.5f, 0.40f}, {780.f, 140.f});
    kit.Label(descrRt.GetNode(), EnglishTexts::Get("key_dailyhint_descr"), 44.f).SetWrap(true);
    screen.GetBtn =
        &kit.PillButton(*window, "GetButton", "green", EnglishTexts::Get("key_dailyhint_get_btn"),
                        {0.5f, 0.f}, {480.f, 160.f}, {0.f, 50.f});
    screen.Wire();
    screen.GetNode().SetActive(false);
    return screen;
}

}  // namespace

// Adds the popups to the canvas in the order of these calls. The result holds plain pointers to
// behaviours that live on the canvas nodes, so it must not be used after those nodes are gone.
PopupScreens PopupScreensBuilder::Build(const UiKit& kit, engine::Node& canvas) {
    PopupScreens p;
    p.options = &BuildOptions(kit, canvas);
    p.rate = &BuildRate(kit, canvas);
    p.quit = &BuildQuit(kit, canvas);
    p.gdpr = &BuildGDPR(kit, canvas);
    p.dailyHint = &BuildDailyHint(kit, canvas);
    p.info = &BuildInfo(kit, canvas);
    return p;
}

}  // namespace quorvane::ui
