#pragma once
// Where a stand-in reports what it was asked and what it answered: one event
// name and its parameters per call, written by the host as one JSON line.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace sdk::ads {

using EventSink = std::function<void(const std::string& event, const nlohmann::json& params)>;

}  // namespace sdk::ads
