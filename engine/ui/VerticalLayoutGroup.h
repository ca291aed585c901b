#pragma once
// Children in a column, top to bottom (see HorizontalOrVerticalLayoutGroup).

#include <memory>

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    std::shared_ptr<Behaviour> Clone() const override {
        return std::make_shared<VerticalLayoutGroup>(*this);
    }
};

}  // namespace engine
