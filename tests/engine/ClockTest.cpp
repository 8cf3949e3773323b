// Local dates and times: OLE Automation dates (including the backwards rule before
// 1899-12-30), calendar arithmetic, ISO 8601 text, and the injectable process clock.

#include <cmath>
#include <ctime>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Runtime.h"

namespace engine {
// Readable failure messages.
void PrintTo(const DateTime& d, std::ostream* out) { *out << d.ToIso8601(); }
}  // namespace engine

namespace {

using engine::Clock;
using engine::DateTime;

// Unnamed time fields default to midnight. Values are passed on unchecked, which lets a test hand
// in hour 24 on purpose.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) { return {y, mo, d, h, mi, s, ms}; }

// Each pair is checked in both directions, so it must be an exact match and not a rounded one.
struct OaCase {
    DateTime date;
    double oa;
};

TEST(DateTimeTest, OleAutomationDatesMatchKnownValues) {
    // The whole part counts days from 1899-12-30 and the fraction is the time of day. So 46379.5
    // is a noon, and -1.75 is one day back and then 18 hours forward, December 29 at 18:00, not
    // December 28 at 06:00.
    const std::vector<OaCase> cases = {
        {At(1899, 12, 30), 0.0},
        {At(1899, 12, 30, 6), 0.25},
        {At(1900, 1, 1), 2.0},
        {At(1900, 3, 1), 61.0},  // 1900 was no leap year
        {At(2000, 1, 1), 36526.0},
        {At(2026, 12, 23, 12), 46379.5},
        {At(9999, 12, 31), 2958465.0},
        // Before the epoch the integer part counts back, the fraction still counts forward.
        {At(1899, 12, 29), -1.0},
        {At(1899, 12, 29, 6), -1.25},
        {At(1899, 12, 29, 18), -1.75},
        {At(1800, 1, 1, 12), -36522.5},
        {At(100, 1, 1), -657434.0},
    };
    for (const OaCase& c : cases) {
        SCOPED_TRACE(c.date.ToIso8601());
        EXPECT_DOUBLE_EQ(c.date.ToOADate(), c.oa);
        EXPECT_EQ(DateTime::FromOADate(c.oa), c.date);
    }
}

TEST(DateTimeTest, OleAutomationDatesRoundTripToTheMillisecond) {
    std::vector<DateTime> dates = {
        At(1899, 12, 30, 0, 0, 0, 1),     At(1899, 12, 29, 23, 59, 59, 999), At(1899, 12, 30, 23, 59, 59, 999),
        At(100, 1, 1, 0, 0, 0, 1),        At(9999, 12, 31, 23, 59, 59, 999), At(2026, 12, 23, 10, 0, 0, 1),
        At(1600, 2, 29, 12, 34, 56, 789),
    };
    // Plus a spread of dates across the whole range, before and after the epoch.
    std::mt19937_64 random(20261223);
    // Counting 365 days to each of the 9899 years leaves out the leap days. The latest date
    // therefore stays some seven years short of the end of 9999, and no sample is clamped.
    std::uniform_int_distribution<std::int64_t> offsetMs(0, 9899LL * 365 * 86'400'000);
    for (int i = 0; i < 2000; ++i)
        dates.push_back(At(100, 1, 1).AddSeconds(static_cast<double>(offsetMs(random)) / 1000.0));
    for (const DateTime& d : dates) {
        // At the far end of the range neighbouring doubles lie about 0.04 ms apart, so rounding to
        // the nearest millisecond can recover the exact time.
        ASSERT_EQ(DateTime::FromOADate(d.ToOADate()), d) << d.ToIso8601() << " via " << d.ToOADate();
    }
}

TEST(DateTimeTest, FromOADateRoundsCarriesAndClamps) {
    // A fraction that rounds up to a whole day moves to the next midnight, on both sides.
    EXPECT_EQ(DateTime::FromOADate(0.99999999999), At(1899, 12, 31));
    // The whole part gives December 29 and the fraction falls less than a microsecond short of a
    // full day, so it rounds up to midnight on the 30th.
    EXPECT_EQ(DateTime::FromOADate(-1.99999999999), At(1899, 12, 30));
    EXPECT_EQ(DateTime::FromOADate(-0.5), At(1899, 12, 30, 12));  // same as 0.5 under the OLE rule
    // Numbers beyond the range stop at the last or first moment that it holds; NaN, which has no
    // direction, becomes the epoch.
    EXPECT_EQ(DateTime::FromOADate(1e12), At(9999, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(DateTime::FromOADate(-1e12), At(100, 1, 1));
    EXPECT_EQ(DateTime::FromOADate(std::nan("")), At(1899, 12, 30));
}

struct AddCase {
    DateTime start;
    double seconds;
    DateTime expected;
};

TEST(DateTimeTest, AddSecondsCarriesAcrossCalendarBoundaries) {
    // Amounts are rounded to the nearest millisecond, with half going up: 0.0004 s vanishes and
    // 0.0005 s counts as one. Going back 1.25 days from December 30 gives December 28 at 18:00,
    // plain subtraction without the special rule for negative OLE dates.
    const std::vector<AddCase> cases = {
        {At(2024, 2, 28, 23, 59, 59, 500), 1.0, At(2024, 2, 29, 0, 0, 0, 500)},
        {At(2023, 2, 28, 23), 3600.0, At(2023, 3, 1)},
        {At(2026, 12, 31, 23, 59, 59), 1.0, At(2027, 1, 1)},
        {At(2000, 1, 1), -0.001, At(1999, 12, 31, 23, 59, 59, 999)},
        {At(2026, 12, 23, 10), 0.0004, At(2026, 12, 23, 10)},  // below half a millisecond
        {At(2026, 12, 23, 10), 0.0005, At(2026, 12, 23, 10, 0, 0, 1)},
        {At(1899, 12, 30), -86400.0 * 1.25, At(1899, 12, 28, 18)},
        {At(2026, 3, 29, 1, 30), 3600.0, At(2026, 3, 29, 2, 30)},  // local time has no zone rules
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.start.ToIso8601() + " + " + std::to_string(c.seconds));
        EXPECT_EQ(c.start.AddSeconds(c.seconds), c.expected);
    }
    EXPECT_EQ(At(2026, 12, 23, 10).AddDays(0.5), At(2026, 12, 23, 22));
    // The 365 days back do not cross a February 29, so they land on the same day a year earlier;
    // the next line steps onto that leap day.
    EXPECT_EQ(At(2025, 3, 1).AddDays(-365), At(2024, 3, 1));
    EXPECT_EQ(At(2024, 3, 1).AddDays(-1), At(2024, 2, 29));
    // A non-finite amount leaves the time as it is.
    EXPECT_EQ(At(2026, 12, 23, 10).AddSeconds(INFINITY), At(2026, 12, 23, 10));
}

// Days of the year start at 1. In the week, 1 is a Monday, 3 a Wednesday and 6 a Saturday.
struct CalendarCase {
    DateTime date;
    int dayOfYear;
    int dayOfWeek;
};

TEST(DateTimeTest, DayOfYearAndDayOfWeek) {
    // March 1, 2100 is 31 + 28 + 1 = 60, the same number as February 29, 2000, which is 31 + 29.
    // The time of day plays no part: the last millisecond of 2024 is still day 366.
    const std::vector<CalendarCase> cases = {
        {At(2026, 12, 23, 15, 30), 357, 3},
        {At(2024, 12, 31, 23, 59, 59, 999), 366, 2},
        {At(2000, 2, 29), 60, 2},
        {At(2100, 3, 1), 60, 1},  // 2100 is no leap year
        {At(1899, 12, 30), 364, 6},
        {At(1899, 12, 29, 12), 363, 5},
        {At(1, 1, 1), 1, 1},
        {At(9999, 12, 31), 365, 5},
    };
    for (const CalendarCase& c : cases) {
        SCOPED_TRACE(c.date.ToIso8601());
        EXPECT_EQ(c.date.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(c.date.DayOfWeek(), c.dayOfWeek);
    }
    EXPECT_EQ(At(2026, 12, 23, 15, 30, 1, 2).Date(), At(2026, 12, 23));
}

TEST(DateTimeTest, ComparesChronologically) {
    EXPECT_LT(At(2025, 12, 31, 23, 59, 59, 999), At(2026, 1, 1));
    EXPECT_LT(At(2026, 1, 1), At(2026, 1, 1, 0, 0, 0, 1));
    EXPECT_GT(At(2026, 2, 1), At(2026, 1, 31, 23));
    // A time reached by arithmetic equals the same time built from its fields.
    EXPECT_EQ(At(2026, 1, 1, 1), At(2026, 1, 1).AddSeconds(3600));
    EXPECT_NE(At(2026, 1, 1, 1), At(2026, 1, 1, 1, 0, 0, 1));
}

struct ParseCase {
    const char* text;
    DateTime expected;
};

TEST(DateTimeTest, ParsesIso8601Forms) {
    // The fraction is read as a decimal, so ".5" is 500 ms and not 5; digits past the third are
    // dropped.
    const std::vector<ParseCase> cases = {
        {"2026-12-23T10:00:00", At(2026, 12, 23, 10)},
        {"2026-12-23 10:00:00", At(2026, 12, 23, 10)},
        {"2026-12-23T10:00:00.123", At(2026, 12, 23, 10, 0, 0, 123)},
        {"2026-12-23T23:59:59.5", At(2026, 12, 23, 23, 59, 59, 500)},
        {"2026-12-23T10:00:00.123999", At(2026, 12, 23, 10, 0, 0, 123)},  // cut, not rounded up
        {"2026-12-23", At(2026, 12, 23)},
        {"2024-02-29", At(2024, 2, 29)},
        {"0001-01-01", At(1, 1, 1)},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::ParseIso8601(c.text);
        // Asserted because the next line dereferences the result.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
    }
}

TEST(DateTimeTest, RefusesMalformedOrImpossibleText) {
    // The whole text must match. Partial times, zone suffixes and stray spaces are refused, and so
    // are days the month lacks. Hour 24 is refused here although the same field value given
    // directly carries into the next day.
    for (const char* text : {"",
                             "2026",
                             "2026-12",
                             "2026-12-23T",
                             "2026-12-23T10:00",
                             "2026-12-23T10:00:00.",
                             "2026-12-23T10:00:00Z",
                             "2026-12-23T10:00:00+01:00",
                             "2026-12-23x",
                             " 2026-12-23",
                             "2026-12-23 ",
                             "26-12-23",
                             "2026-1-23",
                             "2026/12/23",
                             "2026-13-01",
                             "2026-00-10",
                             "2026-02-29",
                             "2024-02-30",
                             "2026-04-31",
                             "0000-01-01",
                             "2026-12-23T24:00:00",
                             "2026-12-23T10:60:00",
                             "2026-12-23T10:00:60",
                             "2026-12-23T1a:00:00"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(text).has_value()) << '"' << text << '"';
    }
}

TEST(DateTimeTest, Iso8601TextRoundTrips) {
    // Milliseconds are written only when they are not zero, then with three digits, and the year
    // is padded to four.
    EXPECT_EQ(At(2026, 12, 23, 10).ToIso8601(), "2026-12-23T10:00:00");
    EXPECT_EQ(At(99, 1, 2, 3, 4, 5, 6).ToIso8601(), "0099-01-02T03:04:05.006");
    // Fields out of range are normalised before they are written.
    EXPECT_EQ(At(2026, 12, 31, 24).ToIso8601(), "2027-01-01T00:00:00");
    // Covers the text both with and without milliseconds, and a date before the OLE epoch.
    for (const DateTime& d : {At(2026, 12, 23, 10, 0, 0, 1), At(1899, 12, 29, 23, 59, 59, 999), At(9999, 12, 31)}) {
        EXPECT_EQ(DateTime::ParseIso8601(d.ToIso8601()), d) << d.ToIso8601();
    }
}

class ClockTest : public ::testing::Test {
protected:
    // The clock is shared by the whole process, so an injected time would otherwise leak into
    // later tests, also after a failed assertion.
    ~ClockTest() override { Clock::UseSystemTime(); }
};

TEST_F(ClockTest, InjectedClockMovesOnlyWhenAdvanced) {
    const DateTime start = At(2026, 12, 23, 10);
    Clock::Inject(start);
    EXPECT_TRUE(Clock::IsInjected());
    EXPECT_EQ(Clock::Now(), start);
    EXPECT_DOUBLE_EQ(Clock::NowOADate(), start.ToOADate());

    // Frames of 1/60 s add up without the drift that rounding each one would cause.
    for (int i = 0; i < 60; ++i) Clock::Advance(1.0 / 60.0);
    // A frame is 16.67 ms; rounding each to 17 ms would have given 1.02 s after 60 of them.
    EXPECT_EQ(Clock::Now(), At(2026, 12, 23, 10, 0, 1));
    // 86400 frames of 1/60 s are 1440 s, so the clock moves on by 24 minutes.
    for (int i = 0; i < 60 * 60 * 24; ++i) Clock::Advance(1.0 / 60.0);
    EXPECT_EQ(Clock::Now(), At(2026, 12, 23, 10, 24, 1));
    Clock::Advance(86400.0 * 9);  // the automation interface jumps days ahead
    EXPECT_EQ(Clock::Now(), At(2027, 1, 1, 10, 24, 1));
    // A step that is not a number is ignored; added to the running time, it would spoil every
    // later reading.
    Clock::Advance(NAN);
    EXPECT_EQ(Clock::Now(), At(2027, 1, 1, 10, 24, 1));
    EXPECT_DOUBLE_EQ(Clock::NowOADate(), At(2027, 1, 1, 10, 24, 1).ToOADate());

    // Injecting again starts over from the new time.
    Clock::Inject(At(2030, 6, 1));
    EXPECT_EQ(Clock::Now(), At(2030, 6, 1));
}

TEST_F(ClockTest, SystemTimeIsLocalTime) {
    Clock::Inject(At(2000, 1, 1));
    // Ends the injection, so the year 2000 set above must no longer show.
    Clock::UseSystemTime();
    EXPECT_FALSE(Clock::IsInjected());
    Clock::Advance(3600.0);  // no effect on the system clock

    // Read before the clock under test and cut to whole seconds, so the expected time may lag by a
    // second or a little more. The 5 s margin below absorbs that and a slow machine.
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    const DateTime expected =
        At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    // Both dates lie after the epoch, where OLE dates are linear, so their difference times 86400
    // is in seconds.
    const double differenceSeconds = std::fabs(Clock::NowOADate() - expected.ToOADate()) * 86400.0;
    EXPECT_LT(differenceSeconds, 5.0) << Clock::Now().ToIso8601() << " vs " << expected.ToIso8601();
}

TEST_F(ClockTest, RuntimeStepsAdvanceTheInjectedClockByUnscaledTime) {
    engine::Runtime runtime;
    Clock::Inject(At(2026, 12, 23, 10));
    runtime.GetTime().timeScale = 0.0f;  // paused game time still moves the wall clock
    // 120 frames of 1/60 s are 2 s of unscaled time.
    for (int i = 0; i < 120; ++i) runtime.Step(1.0 / 60.0);
    EXPECT_EQ(Clock::Now(), At(2026, 12, 23, 10, 0, 2));
}

}  // namespace
