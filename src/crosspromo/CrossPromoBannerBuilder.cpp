/*
 * Assembles the promotion's widgets from UiKit parts and hooks them up. The builders create the
 * node, add the behaviour, fill its public fields and call Wire() last, so the fields are set by
 * the time it runs. The sliding banner tests its configuration switches before creating anything,
 * while the two round buttons share one template that builds first and then looks whether the node
 * has been destroyed. Callers get a raw pointer to a behaviour living on its node, and must be
 * ready for null.
 */
#include "src/crosspromo/CrossPromoBannerBuilder.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/crosspromo/CrossPromoPauseScreenBanner.h"
#include "src/crosspromo/CrossPromoPauseScreenBtn.h"
#include "src/crosspromo/CrossPromoSettingsBanner.h"
#include "src/data/GlobalGameData.h"

namespace quorvane::modules::crosspromo {
namespace {

// A round yellow button with the gift: installing a promoted game can earn hints.
template <typename Widget>
Widget* GiftButton(const ui::UiKit& kit, engine::Node& parent, const char* name,
                   engine::Vec2 anchor, float size, engine::Vec2 position) {
    auto& button = kit.RoundButton(parent, name, "yellow", "icon_gift", anchor, size, position);
    auto& widget = button.GetNode().AddBehaviour<Widget>();
    widget.m_Btn = &button;
    widget.Wire();
    // Wire() can destroy the button's node, and the widget sits on that same node, so the caller
    // then gets null. The test has to stay after Wire().
    return button.GetNode().IsDestroyed() ? nullptr : &widget;
}

}  // namespace

CrossPromoPauseScreenBanner* CrossPromoBannerBuilder::Build(
    const ui::UiKit& kit, engine::Node& screen, engine::TextureCache* textures,
    analytics::CrossPromotionPlacement place) {
    const GameConfig& cfg = GlobalGameData::cfg();
    // Both switches must be exactly 1; any other value counts as off. Returning this early leaves
    // no node behind on the screen.
    if (cfg.CrossPromo_Active != 1 || cfg.CrossPromo_PauseScreenBanner_Active != 1) {
        return nullptr;
    }
    constexpr engine::Vec2 kSize{960.f, 240.f};
    // The banner starts out of sight: at y = -400 and 240 high, its top is at -160 at most, below
    // the bottom edge. Keep this offset equal to m_HidePos.
    auto& rt = kit.Fixed(screen, "CrossPromoBanner", {0.5f, 0.f}, kSize, {0.f, -400.f});
    auto& banner = rt.GetNode().AddBehaviour<CrossPromoPauseScreenBanner>();
    auto& picture = rt.GetNode().AddBehaviour<engine::Image>();
    picture.SetColor(engine::Color::White());
    picture.SetPreserveAspect(true);
    auto& button = rt.GetNode().AddBehaviour<engine::Button>();
    button.SetTargetGraphic(&picture);
    // The picture carries the game's name; the text serves when it is missing.
    auto& nameRt = kit.Fixed(rt.GetNode(), "Name", {0.5f, 0.5f}, {700.f, 120.f}, {120.f, 0.f});
    banner.m_GameNameText = &kit.Label(nameRt.GetNode(), "", 56.f, true);
    // The text is on from the start only when there is no texture cache to draw pictures with.
    banner.m_GameNameText->GetNode().SetActive(textures == nullptr);
    banner.m_Img = &picture;
    banner.m_Btns = {&button};
    banner.m_HidePos = {0.f, -400.f};
    banner.m_ShowPos = {0.f, 70.f};
    banner.m_Place = place;
    banner.textures = textures;
    banner.Wire();
    return &banner;
}

CrossPromoPauseScreenBtn* CrossPromoBannerBuilder::BuildPauseScreenBtn(const ui::UiKit& kit,
                                                                       engine::Node& parent,
                                                                       engine::Vec2 anchor,
                                                                       float size,
                                                                       engine::Vec2 position) {
    return GiftButton<CrossPromoPauseScreenBtn>(kit, parent, "CrossPromoButton", anchor, size,
                                                position);
}

CrossPromoSettingsBanner* CrossPromoBannerBuilder::BuildSettingsBanner(const ui::UiKit& kit,
                                                                       engine::Node& parent,
                                                                       engine::Vec2 anchor,
                                                                       float size,
                                                                       engine::Vec2 position) {
    return GiftButton<CrossPromoSettingsBanner>(kit, parent, "CrossPromoSettingsBanner", anchor,
                                                size, position);
}

}  // namespace quorvane::modules::crosspromo
