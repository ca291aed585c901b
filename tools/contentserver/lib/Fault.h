#pragma once
// One injected fault, written on the command line as PATTERN=KIND[:ARG][@TIMES]:
//   */crimescenes/v2/*=delay:1500     wait 1.5 s before answering
//   *.manifest=404                    answer 404 (also 500, or status:503 for any code)
//   */kitchen_0?=truncate:1000        announce the whole length, send 1000 bytes, close
//   *=throttle:20000                  send the body at about 20000 bytes a second
//   */garden_01=drop@2                close the connection without answering, twice
// PATTERN is a shell glob (fnmatch, '*' also crosses '/') matched against the request
// path (percent-decoded, without the query). @TIMES limits the fault to the first TIMES
// matching requests; without it the fault applies to every match.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Error.h"

namespace contentserver {

struct Fault {
    enum class Kind { Delay, Throttle, Status, Truncate, Drop };

    std::string pattern;
    Kind kind = Kind::Status;
    std::uint64_t value = 0;  // ms, bytes per second, status code or bytes to send
    int times = -1;           // -1: always

    static engine::Result<Fault> Parse(std::string_view text);
    bool Matches(const std::string& path) const;
};

}  // namespace contentserver
