#pragma once
// The player's A/B test cohort. Stored as its number.

#include <string_view>

namespace quorvane {

enum class CohortTypes { B = 0, C = 1, A = 100 };

constexpr std::string_view CohortTypeName(CohortTypes type) {
    switch (type) {
        case CohortTypes::B:
            return "B";
        case CohortTypes::C:
            return "C";
        case CohortTypes::A:
            return "A";
    }
    return "A";
}

}  // namespace quorvane
