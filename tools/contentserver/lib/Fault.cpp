/*
 * Turns the text form of a fault into a Fault and tests request paths against its pattern. Parse
 * cuts the text from the outside in, first pattern from rule, then the use limit, then kind from
 * argument, and checks each number's range, so code using a parsed Fault need not check again.
 */
#include "tools/contentserver/lib/Fault.h"

#include <fnmatch.h>

#include <fmt/format.h>

#include <charconv>

namespace contentserver {
namespace {

// Accepts only a complete unsigned decimal: "10ms" fails on the end test, "-1" and " 5" find no
// digits at the start, and a value beyond 64 bits reports an error.
bool ToNumber(std::string_view text, std::uint64_t& out) {
    if (text.empty()) {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

engine::Result<Fault> Fault::Parse(std::string_view text) {
    // Splits at the last '=', so the pattern may hold one itself: "a=b=404" gives pattern "a=b"
    // and rule "404".
    const auto eq = text.rfind('=');
    if (eq == std::string_view::npos || eq == 0) {
        return engine::Fail(fmt::format("fault \"{}\" is not PATTERN=KIND[:ARG][@TIMES]", text));
    }
    Fault fault;
    fault.pattern = std::string(text.substr(0, eq));
    std::string_view rule = text.substr(eq + 1);
    // Cut off before the colon split, so "truncate:1000@2" leaves the argument as "1000".
    if (auto at = rule.find('@'); at != std::string_view::npos) {
        std::uint64_t times = 0;
        if (!ToNumber(rule.substr(at + 1), times) || times == 0 || times > 1000000) {
            return engine::Fail(fmt::format("fault \"{}\": bad @TIMES", text));
        }
        fault.times = static_cast<int>(times);
        rule = rule.substr(0, at);
    }
    std::string_view kind = rule;
    std::string_view arg;
    if (auto colon = rule.find(':'); colon != std::string_view::npos) {
        kind = rule.substr(0, colon);
        arg = rule.substr(colon + 1);
    }
    // A missing argument is an empty string, which ToNumber refuses, so "delay" alone gets the
    // range message.
    auto needArg = [&](Kind k, std::uint64_t lo, std::uint64_t hi) -> engine::Result<Fault> {
        fault.kind = k;
        if (!ToNumber(arg, fault.value) || fault.value < lo || fault.value > hi) {
            return engine::Fail(
                fmt::format("fault \"{}\": {} needs a number from {} to {}", text, kind, lo, hi));
        }
        return fault;
    };
    if (kind == "delay") {
        return needArg(Kind::Delay, 0, 600000);
    }
    if (kind == "throttle") {
        // Starts at 1 because a rate of 0 means no throttling to the server.
        return needArg(Kind::Throttle, 1, 1ull << 32);
    }
    if (kind == "truncate") {
        return needArg(Kind::Truncate, 0, 1ull << 40);
    }
    if (kind == "status") {
        return needArg(Kind::Status, 100, 599);
    }
    if (arg.empty() && (kind == "404" || kind == "500")) {
        fault.kind = Kind::Status;
        fault.value = kind == "404" ? 404 : 500;
        return fault;
    }
    if (arg.empty() && kind == "drop") {
        fault.kind = Kind::Drop;
        return fault;
    }
    return engine::Fail(fmt::format("fault \"{}\": unknown kind \"{}\"", text, kind));
}

bool Fault::Matches(const std::string& path) const {
    return ::fnmatch(pattern.c_str(), path.c_str(), 0) == 0;
}

}  // namespace contentserver
