/*
 * Turns tick counts into calendar fields, Unix seconds and text, and back. Dates pass through
 * std::chrono's day count, shifted by kEpochDays so that day 0 is 0001-01-01, and the time of day
 * is added as ticks. ParseIso fills a CivilTime and checks it before FromCivil, which does no
 * checking of its own. A DateTime does not record whether it is UTC or local: LocalNow simply
 * returns the UTC ticks moved by the zone's offset.
 */
#include "engine/core/Clock.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

using Days = std::chrono::sys_days;

constexpr std::int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;

// 0001-01-01 gives 0 and 1970-01-01 gives 719162. The date must be a real one, because std::chrono
// leaves the day count unspecified for a month outside 1..12.
std::int64_t DaysFromCivil(int y, int m, int d) {
    auto ymd = std::chrono::year{y} / std::chrono::month{static_cast<unsigned>(m)} /
               std::chrono::day{static_cast<unsigned>(d)};
    return Days(ymd).time_since_epoch().count() + kEpochDays;
}

// Succeeds only when the number takes up all len characters, so "7:" fails as a two-character
// field. On failure out may already have been overwritten.
bool ReadInt(std::string_view text, std::size_t pos, std::size_t len, int& out) {
    if (pos + len > text.size()) {
        return false;
    }
    auto first = text.data() + pos;
    auto [ptr, ec] = std::from_chars(first, first + len, out);
    return ec == std::errc() && ptr == first + len;
}

}  // namespace

DateTime DateTime::FromCivil(const CivilTime& c) {
    std::int64_t days = DaysFromCivil(c.year, c.month, c.day);
    return DateTime(days * kTicksPerDay +
                    (c.hour * 3600LL + c.minute * 60LL + c.second) * kTicksPerSecond + c.fraction);
}

// Rounds to the nearest tick, since truncating would lose one whenever the product lands just
// below a whole number.
DateTime DateTime::FromUnixSeconds(double seconds) {
    return DateTime(kUnixEpochTicks +
                    static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)));
}

// A double near 1.7 billion seconds has steps of about 2.4 ticks, so a round trip through
// FromUnixSeconds need not return the same ticks.
double DateTime::UnixSeconds() const {
    return static_cast<double>(ticks_ - kUnixEpochTicks) / kTicksPerSecond;
}

// Inverse of FromCivil. Expects a count of zero or more: division truncates toward zero, so
// negative ticks would give negative time fields.
CivilTime DateTime::Civil() const {
    std::int64_t days = ticks_ / kTicksPerDay;
    std::int64_t rest = ticks_ % kTicksPerDay;
    std::chrono::year_month_day ymd{Days(std::chrono::days(days - kEpochDays))};
    CivilTime c;
    c.year = static_cast<int>(ymd.year());
    c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // For 07:57:12, secs is 28632: 28632 / 3600 = 7, 28632 / 60 % 60 = 57 and 28632 % 60 = 12.
    std::int64_t secs = rest / kTicksPerSecond;
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>(secs / 60 % 60);
    c.second = static_cast<int>(secs % 60);
    c.fraction = static_cast<int>(rest % kTicksPerSecond);
    return c;
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}

// The fraction is padded to seven digits because it counts ticks: 5'000'000 prints as .5000000,
// half a second. No zone suffix is written.
std::string DateTime::ToIso() const {
    CivilTime c = Civil();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", c.year, c.month, c.day, c.hour,
                       c.minute, c.second, c.fraction);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return DateTime(ticks_ + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)));
}

// Subtracts as integers first, so the difference between two close times keeps its precision
// despite the huge counts.
double DateTime::SecondsSince(DateTime earlier) const {
    return static_cast<double>(ticks_ - earlier.ticks_) / kTicksPerSecond;
}

Result<DateTime> DateTime::ParseIso(std::string_view text) {
    auto bad = [&] { return Fail(fmt::format("not an ISO 8601 date-time: \"{}\"", text)); };
    CivilTime c;
    // The length test must stay first, as it keeps the indexing of text[4] and text[7] within the
    // text.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !ReadInt(text, 0, 4, c.year) ||
        !ReadInt(text, 5, 2, c.month) || !ReadInt(text, 8, 2, c.day)) {
        return bad();
    }
    std::size_t pos = 10;
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        if (!ReadInt(text, pos + 1, 2, c.hour) || text.size() < pos + 6 || text[pos + 3] != ':' ||
            !ReadInt(text, pos + 4, 2, c.minute)) {
            return bad();
        }
        pos += 6;
        if (pos < text.size() && text[pos] == ':') {
            if (!ReadInt(text, pos + 1, 2, c.second)) {
                return bad();
            }
            pos += 3;
            if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
                ++pos;
                // Each digit is worth a tenth of the one before: ".5" adds 5 * 1'000'000 ticks.
                // From the eighth digit on scale is 0, so finer digits are dropped, not rounded.
                std::int64_t scale = kTicksPerSecond / 10;
                std::size_t start = pos;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    c.fraction += static_cast<int>((text[pos] - '0') * scale);
                    scale /= 10;
                    ++pos;
                }
                if (pos == start) {
                    return bad();
                }
            }
        }
    }
    std::int64_t offsetTicks = 0;
    // Whatever is left must be a complete zone that ends the text, so "+0100" fails. A zone may
    // also directly follow a bare date.
    if (pos < text.size()) {
        if (text[pos] == 'Z' && pos + 1 == text.size()) {
            pos += 1;
        } else if ((text[pos] == '+' || text[pos] == '-') && text.size() == pos + 6 &&
                   text[pos + 3] == ':') {
            int oh = 0, om = 0;
            if (!ReadInt(text, pos + 1, 2, oh) || !ReadInt(text, pos + 4, 2, om) || oh > 23 ||
                om > 59) {
                return bad();
            }
            // "+01:00" gives 36'000'000'000 ticks, which are subtracted below, so 07:57:12+01:00
            // becomes 06:57:12 UTC. Without a zone the time is kept as written.
            offsetTicks = (oh * 60LL + om) * kTicksPerMinute * (text[pos] == '+' ? 1 : -1);
            pos += 6;
        } else {
            return bad();
        }
    }
    // Has to run before FromCivil, whose day conversion needs a real date. 2026-02-30 fails ok(),
    // and a leap second written as 60 is refused.
    bool valid = c.year >= 1 && c.year <= 9999 && c.hour < 24 && c.minute < 60 && c.second < 60 &&
                 std::chrono::year_month_day(std::chrono::year{c.year} /
                                             std::chrono::month{static_cast<unsigned>(c.month)} /
                                             std::chrono::day{static_cast<unsigned>(c.day)})
                     .ok();
    if (!valid) {
        return bad();
    }
    std::int64_t ticks = FromCivil(c).Ticks() - offsetTicks;
    // The offset may carry the first or last day of the calendar past its ends.
    constexpr std::int64_t kMaxTicks =
        3'652'059LL * kTicksPerDay - 1;  // 9999-12-31T23:59:59.9999999
    // For example, 0001-01-01T00:00:00+01:00 comes out an hour below zero and is refused.
    if (ticks < 0 || ticks > kMaxTicks) {
        return bad();
    }
    return DateTime(ticks);
}

// Empty text, trailing characters and numbers too large for 64 bits all fail here, as does a
// negative count.
Result<DateTime> DateTime::ParseTicks(std::string_view text) {
    std::int64_t ticks = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (ec != std::errc() || ptr != text.data() + text.size() || ticks < 0) {
        return Fail(fmt::format("not a tick count: \"{}\"", text));
    }
    return DateTime(ticks);
}

DateTime SystemClock::UtcNow() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return DateTime(DateTime::kUnixEpochTicks + ticks);
}

// tm_gmtoff is the offset in seconds east of UTC at that moment, daylight saving included. Only
// the offset lookup uses whole seconds; the result keeps the fraction of utc.
DateTime SystemClock::LocalNow() const {
    DateTime utc = UtcNow();
    std::time_t t = static_cast<std::time_t>(utc.UnixSeconds());
    std::tm local{};
    localtime_r(&t, &local);
    return utc.AddSeconds(static_cast<double>(local.tm_gmtoff));
}

}  // namespace engine
