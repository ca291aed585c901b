#pragma once
// Children in a row, left to right (see HorizontalOrVerticalLayoutGroup).

#include <memory>

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    std::shared_ptr<Behaviour> Clone() const override {
        return std::make_shared<HorizontalLayoutGroup>(*this);
    }
};

}  // namespace engine
