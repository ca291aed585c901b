/*
 * Turns the comma-separated ads flag into settings, starting from the defaults and overwriting one
 * field per item. Parse cuts off an item, trims it, splits it at the first '=' and checks the
 * value before storing it. The first bad item ends the parse with an error, so a caller never gets
 * half-read settings.
 */
#include "sdk/ads/AdsSdkSettings.h"

#include <fmt/format.h>
#include <charconv>

namespace sdk::ads {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// The whole text must be used up: "1.5" passes, while "1.5s" and an empty value fail.
bool ParseDouble(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

// An empty flag gives the defaults, and when a key is repeated the last value wins.
engine::Result<AdsSdkSettings> AdsSdkSettings::Parse(std::string_view adsFlag) {
    AdsSdkSettings s;
    auto fail = [](std::string message) {
        return std::unexpected(engine::Error{std::move(message)});
    };
    while (!adsFlag.empty()) {
        size_t comma = adsFlag.find(',');
        std::string_view item = Trim(adsFlag.substr(0, comma));
        // Without a comma the item was the whole rest, so the rest becomes empty and the loop
        // ends.
        adsFlag = comma == std::string_view::npos ? std::string_view{} : adsFlag.substr(comma + 1);
        // Lets stray commas pass, as in "fill=0.8,,show=5" or a trailing one.
        if (item.empty()) {
            continue;
        }
        // Parsing goes on after this, so the other items are still checked.
        if (item == "fake") {
            s.fake = true;
            continue;
        }
        size_t eq = item.find('=');
        if (eq == std::string_view::npos) {
            return fail(fmt::format("ads setting '{}' has no value", item));
        }
        std::string_view key = Trim(item.substr(0, eq));
        std::string_view value = Trim(item.substr(eq + 1));
        // Handled before the number check because its value is text; only the length is tested.
        if (key == "country") {
            if (value.size() != 2) {
                return fail(fmt::format("ads country '{}' is not a two-letter code", value));
            }
            s.country = std::string(value);
            continue;
        }
        double v = 0.0;
        // Written as !(v >= 0.0) so that NaN, which from_chars accepts, is refused too; the upper
        // limit also stops infinity.
        if (!ParseDouble(value, v) || !(v >= 0.0) || v > 1e6) {
            return fail(fmt::format("ads setting '{}' has a bad value '{}'", key, value));
        }
        // For the settings that are shares: "fill=0.8" is stored, while "fill=80" leaves the field
        // alone and fails below.
        auto share = [&](double& field) -> bool {
            if (v > 1.0) {
                return false;
            }
            field = v;
            return true;
        };
        bool ok = true;
        if (key == "fill") {
            ok = share(s.fillRate);
        } else if (key == "fail") {
            ok = share(s.failRate);
        } else if (key == "click") {
            ok = share(s.clickRate);
        } else if (key == "lost") {
            ok = share(s.lostRate);
        } else if (key == "bidfill") {
            ok = share(s.bidFillRate);
        } else if (key == "latency") {
            s.latencySecs = v;
        } else if (key == "bidlatency") {
            s.bidLatencySecs = v;
        } else if (key == "show") {
            s.showSecs = v;
        } else if (key == "revenue") {
            s.revenue = v;
        } else if (key == "seed") {
            // The limit of 1e6 above keeps this cast in range; a fraction is cut off, so 3.7
            // becomes 3.
            s.seed = static_cast<std::uint32_t>(v);
        } else {
            return fail(fmt::format("unknown ads setting '{}'", key));
        }
        if (!ok) {
            return fail(fmt::format("ads setting '{}' must lie in 0..1, got {}", key, value));
        }
    }
    return s;
}

}  // namespace sdk::ads
