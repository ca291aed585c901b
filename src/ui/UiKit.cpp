/*
 * Makes the nodes and widgets the screens are put together from; the calls add a child or a
 * behaviour and return a reference to it, so the caller can tune it further. The buttons are
 * layered on the simpler calls: Fixed places the node, Picture draws the face, then Stretch with
 * Label, or a second Fixed with Picture, adds the text or the icon. Whether Sprite finds art
 * decides between swapped sprites and a flat colour, so the same screen code runs with or without
 * an atlas.
 */
#include "src/ui/UiKit.h"

namespace quorvane::ui {
namespace {

// The flat face of a button without art. Green has no test of its own: it is the fall-through
// result, so an unknown colour name also comes out green.
engine::Color ColourOf(std::string_view colour) {
    if (colour == "blue") {
        return engine::Color::Hex(0x3f8fe0);
    }
    if (colour == "red") {
        return engine::Color::Hex(0xe0524a);
    }
    if (colour == "yellow") {
        return engine::Color::Hex(0xf2b632);
    }
    if (colour == "purple") {
        return engine::Color::Hex(0x8a5ad8);
    }
    return engine::Color::Hex(0x4cbb4a);
}

}  // namespace

engine::UiSprite UiKit::Sprite(std::string_view name) const {
    // No atlas and an unknown name both give an empty sprite, which Picture tests to choose the
    // flat look.
    return atlas_ && atlas_->Contains(name) ? atlas_->Get(name) : engine::UiSprite{};
}

engine::RectTransform& UiKit::Stretch(engine::Node& parent, const std::string& name) const {
    auto& rt = parent.AddChild(name).AddBehaviour<engine::RectTransform>();
    rt.SetStretch();
    return rt;
}

engine::RectTransform& UiKit::Fixed(engine::Node& parent, const std::string& name,
                                    engine::Vec2 anchor, engine::Vec2 size,
                                    engine::Vec2 position) const {
    auto& rt = parent.AddChild(name).AddBehaviour<engine::RectTransform>();
    rt.SetFixed(anchor, size, position);
    return rt;
}

engine::Image& UiKit::Picture(engine::Node& node, std::string_view sprite,
                              engine::Color fallback) const {
    auto& image = node.AddBehaviour<engine::Image>();
    engine::UiSprite s = Sprite(sprite);
    // The fallback colour is applied only when there is no art. A caller that wants white art
    // tinted must call SetColor on the result as well.
    if (s) {
        if (s.HasBorder()) {
            image.SetType(engine::Image::Type::Sliced);
        }
        image.SetSprite(std::move(s));
    } else {
        image.SetColor(fallback);
    }
    return image;
}

engine::Text& UiKit::Label(engine::Node& node, std::string text, float size, bool bold,
                           engine::Color color) const {
    auto& label = node.AddBehaviour<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColor(color);
    label.SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    // Texts in tight places call this again with a lower limit, such as 24 for the level caption.
    label.SetAutoShrink(true, 32.f);
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& UiKit::PillButton(engine::Node& parent, const std::string& name,
                                  std::string_view colour, const std::string& label,
                                  engine::Vec2 anchor, engine::Vec2 size,
                                  engine::Vec2 position) const {
    auto& rt = Fixed(parent, name, anchor, size, position);
    std::string base = "button_" + std::string(colour) + "_";
    auto& image = Picture(rt.GetNode(), base + "normal", ColourOf(colour));
    auto& button = rt.GetNode().AddBehaviour<engine::Button>();
    button.SetTargetGraphic(&image);
    if (image.Sprite()) {
        button.SetTransition(engine::Selectable::Transition::SpriteSwap);
        button.SetSprites({.normal = Sprite(base + "normal"),
                           .pressed = Sprite(base + "pressed"),
                           .disabled = Sprite(base + "disabled")});
    }
    // The insets follow the button's height: at 184 high the label keeps 55.2 units from each end
    // and 22.08 from the bottom. ButtonLabel finds this child by its name.
    auto& text = Stretch(rt.GetNode(), "Label");
    // Keep the label clear of the darker bottom edge and the rounded ends.
    text.SetStretch(size.y * 0.3f, size.y * 0.12f, size.y * 0.3f, 0.f);
    Label(text.GetNode(), label, 60.f, true, kTextLight);
    return button;
}

engine::Button& UiKit::RoundButton(engine::Node& parent, const std::string& name,
                                   std::string_view colour, std::string_view icon,
                                   engine::Vec2 anchor, float size, engine::Vec2 position) const {
    // The height keeps a 176 to 168 proportion to the width: size 112 gives a box about 117 high.
    auto& rt = Fixed(parent, name, anchor, {size, size * 176.f / 168.f}, position);
    std::string base = "round_button_" + std::string(colour) + "_";
    auto& image = Picture(rt.GetNode(), base + "normal", ColourOf(colour));
    image.SetPreserveAspect(true);
    auto& button = rt.GetNode().AddBehaviour<engine::Button>();
    button.SetTargetGraphic(&image);
    if (image.Sprite()) {
        button.SetTransition(engine::Selectable::Transition::SpriteSwap);
        // One disabled sprite serves all the colours here, while each pill colour names its own.
        button.SetSprites({.normal = Sprite(base + "normal"),
                           .pressed = Sprite(base + "pressed"),
                           .disabled = Sprite("round_button_disabled")});
    }
    auto& iconRt = Fixed(rt.GetNode(), "Icon", {0.5f, 0.55f}, {size * 0.6f, size * 0.6f});
    auto& iconImage = Picture(iconRt.GetNode(), icon, kTextLight);
    iconImage.SetPreserveAspect(true);
    iconImage.SetRaycastTarget(false);
    return button;
}

// Null for a button without a "Label" child, such as a round one, which carries an "Icon" instead.
engine::Text* UiKit::ButtonLabel(engine::Button& button) {
    engine::Node* label = button.GetNode().FindChild("Label");
    return label ? label->GetBehaviour<engine::Text>() : nullptr;
}

}  // namespace quorvane::ui
