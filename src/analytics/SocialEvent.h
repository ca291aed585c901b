#pragma once
// One queued app event for the social network.

#include <string>

#include <nlohmann/json.hpp>

namespace quorvane::analytics {

struct SocialEvent {
    std::string eventName;
    std::string paramName;
    nlohmann::json paramValue;  // null: missing
    float valueToSum = 0.f;

    SocialEvent(std::string name, std::string param, nlohmann::json value, float sum)
        : eventName(std::move(name)),
          paramName(std::move(param)),
          paramValue(std::move(value)),
          valueToSum(sum) {}
    SocialEvent(std::string name, float sum) : eventName(std::move(name)), valueToSum(sum) {}
};

}  // namespace quorvane::analytics
