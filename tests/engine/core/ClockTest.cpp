/*
 * Pins down how DateTime converts between ISO text, civil fields and a tick count, and how the
 * clocks report time. Ticks are tenths of a microsecond counted from the start of year 1, and
 * parsing returns an empty optional for text it refuses. ManualClock is moved by hand, which
 * allows exact comparisons, while SystemClock can only be compared with a rough bound.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;

TEST(DateTime, TicksMatchTheStoredForm) {
    // 1970-01-01 is the well-known tick count 621355968000000000.
    auto epoch = DateTime::ParseIso("1970-01-01T00:00:00Z");
    ASSERT_TRUE(epoch.has_value());
    EXPECT_EQ(epoch->Ticks(), 621355968000000000LL);
    EXPECT_EQ(DateTime::FromCivil({.year = 1, .month = 1, .day = 1}).Ticks(), 0);
    auto day = DateTime::ParseIso("2026-12-23T07:57:12.5");
    ASSERT_TRUE(day.has_value());
    // Seven decimals show one tick exactly, so half a second prints as 5000000.
    EXPECT_EQ(day->ToIso(), "2026-12-23T07:57:12.5000000");
    EXPECT_EQ(day->DayOfWeek(), 3);  // a Wednesday
    EXPECT_EQ(day->Date().ToIso(), "2026-12-23T00:00:00.0000000");
}

TEST(DateTime, OffsetsAreAppliedToUtc) {
    // Half past midnight at +01:00 is 23:30 UTC on the day before, which is 28 February because
    // 2026 is not a leap year.
    auto a = DateTime::ParseIso("2026-03-01T00:30:00+01:00");
    auto b = DateTime::ParseIso("2026-02-28T23:30:00Z");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
}

TEST(DateTime, CivilRoundTripsAcrossLeapDays) {
    for (const char* text : {"2024-02-29T12:00:00", "2000-12-31T23:59:59", "0001-01-01T00:00:00",
                             "9999-12-31T23:59:59"}) {
        auto t = DateTime::ParseIso(text);
        ASSERT_TRUE(t.has_value()) << text;
        auto again = DateTime::FromCivil(t->Civil());
        EXPECT_EQ(again, *t) << text;
        // The first 19 characters are the date and time down to seconds; the fraction that ToIso
        // appends is cut off.
        EXPECT_EQ(t->ToIso().substr(0, 19), std::string(text));
    }
}

TEST(DateTime, RejectsMalformedText) {
    for (const char* text : {"", "2026-13-01", "2026-02-30", "2026-1-1", "2026-01-01T25:00",
                             "2026-01-01T10:00:00X", "2026-01-01T10:00:00+1", "abcd-ef-gh"}) {
        EXPECT_FALSE(DateTime::ParseIso(text).has_value()) << text;
    }
    EXPECT_FALSE(DateTime::ParseTicks("12x").has_value());
    EXPECT_FALSE(DateTime::ParseTicks("-5").has_value());
    EXPECT_EQ(DateTime::ParseTicks("638000000000000000")->Ticks(), 638000000000000000LL);
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    // The second argument is the local offset in seconds, so local time runs one hour ahead of
    // UTC.
    engine::ManualClock clock(DateTime::FromCivil({.year = 2026, .month = 12, .day = 23}), 3600);
    auto start = clock.UtcNow();
    clock.Advance(90.25);
    EXPECT_DOUBLE_EQ(clock.UtcNow().SecondsSince(start), 90.25);
    EXPECT_DOUBLE_EQ(clock.LocalNow().SecondsSince(clock.UtcNow()), 3600.0);
}

TEST(Clock, SystemClockIsNearUnixTime) {
    engine::SystemClock clock;
    double unix = clock.UtcNow().UnixSeconds();
    // 1.7e9 seconds falls in November 2023, a lower bound that a correctly set machine has passed.
    EXPECT_GT(unix, 1.7e9);
}

}  // namespace
