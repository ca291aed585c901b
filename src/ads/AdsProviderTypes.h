#pragma once

#include <string_view>

namespace quorvane::ads {

// 1 and 3 stand for other ad services and produce no provider.
enum class AdsProviderTypes { Fake = 0, Other1 = 1, Mediation = 2, Other3 = 3 };

inline std::string_view AdsProviderTypeName(AdsProviderTypes t) {
    switch (t) {
        case AdsProviderTypes::Fake:
            return "Fake";
        case AdsProviderTypes::Mediation:
            return "Mediation";
        default:
            return "Unknown";
    }
}

}  // namespace quorvane::ads
