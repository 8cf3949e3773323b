#pragma once
// Local wall-clock time. Clock is the one place the game asks for the date and time of day
// (daily rewards, time stamps in preferences); the frame loop's Time is for everything that
// waits or animates. Tests and the automation interface replace the system clock with an
// injected one that moves only when told to.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local date and time without a zone, to the millisecond. Arithmetic normalises the
// fields; the fields compare in order, so two normalised values compare chronologically.
struct DateTime {
    int year = 1899;
    int month = 12;  // 1..12
    int day = 30;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    auto operator<=>(const DateTime&) const = default;

    // Moves by a (possibly negative or fractional) amount, rounded to the millisecond.
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;
    // Midnight at the start of the same day.
    DateTime Date() const;
    int DayOfYear() const;  // 1..366
    int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday

    // OLE Automation date: days since 1899-12-30 00:00, the fraction being the time of day.
    // Before that day the integer part counts days backwards while the fraction still counts
    // the time forwards: -1.25 is 1899-12-29 06:00.
    double ToOADate() const;
    // Rounds to the millisecond. Values outside the years 100..9999 are clamped to them;
    // NaN gives 1899-12-30 00:00.
    static DateTime FromOADate(double oaDate);

    // "2026-12-23T10:00:00", with ".mmm" when the milliseconds are not zero.
    std::string ToIso8601() const;
    // Reads "YYYY-MM-DD", optionally followed by 'T' or ' ' and "HH:MM:SS" with an optional
    // fraction of a second (digits past the millisecond are cut). A zone suffix is refused:
    // these are local times.
    static std::optional<DateTime> ParseIso8601(std::string_view text);
};

// Process-wide source of local time: the system's by default, or an injected clock.
class Clock {
public:
    static DateTime Now();
    static double NowOADate();

    // From now on Now() starts at `start` and moves only through Advance().
    static void Inject(DateTime start);
    // Moves the injected clock by `seconds` (the frame loop passes each frame's unscaled
    // time). Ignored while the system clock is in use, and for non-finite amounts.
    static void Advance(double seconds);
    static void UseSystemTime();
    static bool IsInjected();
};

}  // namespace engine
