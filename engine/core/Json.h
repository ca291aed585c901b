#pragma once
// JSON records over nlohmann-json, read the forgiving way the game's data needs:
// a missing field keeps its default, an unknown field is ignored, a field of the
// wrong type keeps its default, and malformed, oversized or too deeply nested text
// is an Error value. Nothing here throws to the caller.
//
//   struct Row { std::string name; int time = 60; };
//   ENGINE_JSON_RECORD(Row, name, time)
//   engine::Result<Row> row = engine::json::ReadRecord<Row>(text);

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Error.h"

namespace engine::json {

using Value = nlohmann::json;

struct Limits {
    std::size_t maxBytes = 8 * 1024 * 1024;
    int maxDepth = 64;
};

// Parses text into a value; fails on malformed input or when a limit is passed.
Result<Value> Parse(std::string_view text, Limits limits = {});

// Sets `field` from `object[key]` when present and of a usable type.
// Whether a JSON number fits the field: a value it cannot hold keeps the default
// (a conversion would wrap or be undefined).
template <typename T>
bool NumberFits(const Value& v) {
    if constexpr (std::is_same_v<T, bool> || !std::is_arithmetic_v<T>) {
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (v.is_number_float()) {
            double d = v.get<double>();
            // max + 1 is a power of two, exact as a double even where max is not.
            return std::isfinite(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                   d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        }
        if (v.is_number_unsigned()) {
            return v.get<std::uint64_t>() <=
                   static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        }
        if (v.is_number_integer()) {
            auto i = v.get<std::int64_t>();
            return std::cmp_greater_equal(i, std::numeric_limits<T>::min()) &&
                   std::cmp_less_equal(i, std::numeric_limits<T>::max());
        }
        return true;
    } else {
        if (v.is_number()) {
            double d = v.get<double>();
            return std::isfinite(d) &&
                   std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
        }
        return true;
    }
}

template <typename T>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <typename T>
struct IsStringMap : std::false_type {};
template <typename E, typename C, typename A>
struct IsStringMap<std::map<std::string, E, C, A>> : std::true_type {};

// NumberFits for a field and, in arrays and string-keyed maps, for every element.
template <typename T>
bool ValueFits(const Value& v) {
    if constexpr (IsVector<T>::value) {
        if (v.is_array()) {
            for (const auto& e : v) {
                if (!ValueFits<typename T::value_type>(e)) {
                    return false;
                }
            }
        }
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (v.is_object()) {
            for (const auto& e : v) {
                if (!ValueFits<typename T::mapped_type>(e)) {
                    return false;
                }
            }
        }
        return true;
    } else {
        return !v.is_number() || NumberFits<T>(v);
    }
}

template <typename T>
void ReadField(const Value& object, const char* key, T& field) {
    if (!object.is_object()) {
        return;
    }
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return;
    }
    if (!ValueFits<T>(*it)) {
        return;
    }
    try {
        T value = it->template get<T>();
        field = std::move(value);
    } catch (const Value::exception&) {
        // Wrong type: the default stays.
    }
}

template <typename T>
Result<T> FromValue(const Value& value) {
    if (!value.is_object()) {
        return Fail("json: expected an object");
    }
    T record{};
    try {
        from_json(value, record);
    } catch (const Value::exception& e) {
        return Fail(std::string("json: ") + e.what());
    }
    return record;
}

template <typename T>
Result<T> ReadRecord(std::string_view text, Limits limits = {}) {
    auto value = Parse(text, limits);
    if (!value) {
        return std::unexpected(value.error());
    }
    return FromValue<T>(*value);
}

// Compact text of a record (field names as declared).
template <typename T>
std::string WriteRecord(const T& record) {
    Value value;
    to_json(value, record);
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

}  // namespace engine::json

#define ENGINE_JSON_READ_FIELD_(field) \
    ::engine::json::ReadField(nlohmann_json_j, #field, nlohmann_json_t.field);

// Declares to_json/from_json for a record; put it in the record's namespace.
#define ENGINE_JSON_RECORD(Type, ...)                                                     \
    inline void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))          \
    }                                                                                     \
    inline void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) { \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_READ_FIELD_, __VA_ARGS__))   \
    }
