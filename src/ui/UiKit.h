#pragma once
// Building blocks shared by the screens, so every screen has the same look:
// rect nodes, art images, labels in the one font family, pill and round
// buttons with their pressed sprites. Without an atlas (tests) images fall back
// to flat colours.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"

namespace quorvane::ui {

class UiKit {
public:
    explicit UiKit(const engine::UiAtlas* atlas) : atlas_(atlas) {}

    static constexpr engine::Color kTextDark = engine::Color::Hex(0x3a2f4a);
    static constexpr engine::Color kTextLight = engine::Color::Hex(0xffffff);

    engine::UiSprite Sprite(std::string_view name) const;
    // A child with a RectTransform stretched over the parent.
    engine::RectTransform& Stretch(engine::Node& parent, const std::string& name) const;
    // A child of fixed size pinned at `anchor` of the parent (the pivot too).
    engine::RectTransform& Fixed(engine::Node& parent, const std::string& name, engine::Vec2 anchor,
                                 engine::Vec2 size, engine::Vec2 position = {}) const;
    // The art image `sprite` on the node (sliced when the art has borders); `fallback`
    // is the colour drawn when there is no art.
    engine::Image& Picture(engine::Node& node, std::string_view sprite,
                           engine::Color fallback = engine::Color::White()) const;
    engine::Text& Label(engine::Node& node, std::string text, float size, bool bold = false,
                        engine::Color color = kTextDark) const;
    // A pill button in `colour` (green, blue, red, yellow) with a label.
    engine::Button& PillButton(engine::Node& parent, const std::string& name,
                               std::string_view colour, const std::string& label,
                               engine::Vec2 anchor, engine::Vec2 size,
                               engine::Vec2 position = {}) const;
    // A round button with an icon.
    engine::Button& RoundButton(engine::Node& parent, const std::string& name,
                                std::string_view colour, std::string_view icon, engine::Vec2 anchor,
                                float size, engine::Vec2 position = {}) const;
    // The label child of a button made here.
    static engine::Text* ButtonLabel(engine::Button& button);

private:
    const engine::UiAtlas* atlas_;
};

}  // namespace quorvane::ui
