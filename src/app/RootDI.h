#pragma once
// Hands the scene's components their collaborators at creation, before any of
// them starts. Put it on the root of the game's node tree; it wires what it
// finds among its descendants (inactive ones included). A collaborator that is
// not there stops the program with a message naming it.

#include "engine/core/Behaviour.h"

namespace quorvane {

class RootDI : public engine::Behaviour {
protected:
    void Awake() override;
};

}  // namespace quorvane
