#pragma once
// Turns a scene description into nodes: a manager node (HOGameSceneManager)
// holding the picture node, whose children are the scene's camera, background,
// differences and circle places with their sprites and hit shapes.
// See docs/scene-format.md for the description.

#include "engine/core/Error.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "src/game/HOGameSceneManager.h"
#include "src/sources/SceneTemplate.h"

class SceneBuilder {
public:
    // Fails when the description has no usable scene manager or background.
    static engine::Result<HOGameSceneManager*> Build(const SceneTemplate& scene,
                                                     engine::Node& parent,
                                                     const engine::Screen& screen);
};
