// engine::DateTime::ParseIso (--now, server dates) and ParseTicks (stored values):
// any text gives a time or an Error; what parses prints and parses back to itself.

#include <cstddef>
#include <cstdint>

#include "engine/core/Clock.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Everything a caller does with a parsed time must be defined for it.
void Use(engine::DateTime t) {
    engine::CivilTime c = t.Civil();
    FUZZ_CHECK(c.month >= 1 && c.month <= 12 && c.day >= 1 && c.day <= 31);
    FUZZ_CHECK(c.hour >= 0 && c.hour < 24 && c.minute >= 0 && c.minute < 60);
    FUZZ_CHECK(c.second >= 0 && c.second < 60);
    FUZZ_CHECK(c.fraction >= 0 && c.fraction < engine::DateTime::kTicksPerSecond);
    int dow = t.DayOfWeek();
    FUZZ_CHECK(dow >= 0 && dow < 7);
    (void)t.Date();
    (void)t.UnixSeconds();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    return fuzz::Run([&] {
        auto text = fuzz::Text(data, size);

        if (auto ticks = engine::DateTime::ParseTicks(text)) {
            FUZZ_CHECK(ticks->Ticks() >= 0);
            auto back = engine::DateTime::ParseTicks(ticks->ToTicksString());
            FUZZ_CHECK(back.has_value() && *back == *ticks);
            Use(*ticks);
        }
        if (auto iso = engine::DateTime::ParseIso(text)) {
            // A date-time the game accepts is one it can hold: 0001-01-01 to 9999-12-31 UTC
            // (an offset can push a text at either end past them).
            static const std::int64_t last =
                engine::DateTime::FromCivil({9999, 12, 31, 23, 59, 59, 9'999'999}).Ticks();
            const bool held = iso->Ticks() >= 0 && iso->Ticks() <= last;
            FUZZ_CHECK(held || fuzz::kMaskOpenBugs);
            if (held) {
                Use(*iso);
                auto back = engine::DateTime::ParseIso(iso->ToIso());
                FUZZ_CHECK(back.has_value() && *back == *iso);
            }
        }
    });
}
