#pragma once
// Failures of the outside world (files, SQLite, curl, zip, JSON) travel as values.

#include <expected>
#include <string>
#include <utility>

namespace engine {

struct Error {
    std::string message;
};

template <typename T>
using Result = std::expected<T, Error>;

inline std::unexpected<Error> Fail(std::string message) {
    return std::unexpected<Error>(Error{std::move(message)});
}

}  // namespace engine
