#pragma once
// The picture's background: a release on it (wherever the pointer went down)
// is reported with its screen position; the scene manager decides whether it
// was a wrong tap.

#include <vector>

#include "engine/core/Event.h"
#include "engine/render/IPointerHandler.h"
#include "src/game/HOGameBaseItem.h"

class HOGameBackground : public HOGameBaseItem, public engine::IPointerHandler {
public:
    engine::Event<engine::ScreenPoint> OnPointerDownEvent;

    // Forgets the pointers down on any background.
    static void Init();
    static const std::vector<int>& PointerIds();

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    std::shared_ptr<engine::Behaviour> Clone() const override;
};
