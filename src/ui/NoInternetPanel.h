#pragma once
// The strip that tells the player there is no internet: a panel at the top of the
// canvas with an icon and one wrapped line, built hidden. The internet checker slides it.

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/UiKit.h"

namespace quorvane::ui {

class NoInternetPanel {
public:
    static constexpr float kWidth = 940.f;
    static constexpr float kHeight = 190.f;

    engine::RectTransform* panel = nullptr;
    engine::Text* text = nullptr;

    static NoInternetPanel Build(const UiKit& kit, engine::Node& canvas);
};

}  // namespace quorvane::ui
