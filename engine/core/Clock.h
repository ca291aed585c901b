#pragma once
// Wall-clock time as the game stores it: DateTime ticks, 100 ns units since
// 0001-01-01T00:00:00. The clock is injected so tests and --now control "now".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Error.h"

namespace engine {

struct CivilTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int fraction = 0;  // ticks below one second, 0..9'999'999
};

class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // Ticks at 1970-01-01T00:00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}

    static DateTime FromCivil(const CivilTime& civil);
    static DateTime FromUnixSeconds(double seconds);
    // "2026-12-23", "2026-12-23T07:57:12", "...12.5", "...Z", "...+01:00" (offset applied to UTC).
    static Result<DateTime> ParseIso(std::string_view text);
    // Decimal tick count as stored; fails on anything else.
    static Result<DateTime> ParseTicks(std::string_view text);

    constexpr std::int64_t Ticks() const { return ticks_; }
    double UnixSeconds() const;
    CivilTime Civil() const;
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay); }
    std::string ToIso() const;  // "2026-12-23T07:57:12.0000000"
    std::string ToTicksString() const { return std::to_string(ticks_); }

    DateTime AddSeconds(double seconds) const;
    double SecondsSince(DateTime earlier) const;

    friend constexpr auto operator<=>(DateTime, DateTime) = default;

private:
    std::int64_t ticks_ = 0;
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime UtcNow() const = 0;
    virtual DateTime LocalNow() const = 0;
};

// The machine's clock; local time from the system's time zone.
class SystemClock final : public IClock {
public:
    DateTime UtcNow() const override;
    DateTime LocalNow() const override;
};

// A clock that only moves when told to (tests, virtual-time runs, --now).
class ManualClock final : public IClock {
public:
    explicit ManualClock(DateTime utcNow = DateTime(), int localOffsetSeconds = 0)
        : now_(utcNow), offsetSeconds_(localOffsetSeconds) {}
    DateTime UtcNow() const override { return now_; }
    DateTime LocalNow() const override { return now_.AddSeconds(offsetSeconds_); }
    void Set(DateTime utcNow) { now_ = utcNow; }
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }
    void SetLocalOffset(int seconds) { offsetSeconds_ = seconds; }

private:
    DateTime now_;
    int offsetSeconds_;
};

}  // namespace engine
