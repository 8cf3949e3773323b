/*
 * Does calendar arithmetic on a DateTime that carries no time zone, and serves the current time
 * from either the system's local clock or an injected one. Arithmetic goes through a single count
 * of milliseconds since 1970: ToMs folds out-of-range fields into it and FromMs splits it back
 * into normal ones. The Clock functions share one ClockState behind its mutex; after Inject, Now
 * returns the start plus the seconds given to Advance, until UseSystemTime switches back.
 */
#include "engine/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Integer division in C++ truncates towards zero, which would put times before 1970 in the wrong
// day. Rounding down gives FloorDiv(-1, kMsPerDay) = -1, and FloorMod then gives the last
// millisecond of that day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

// Days since 1970-01-01 in the proleptic Gregorian calendar (month 1..12).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the very end.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // (153 * n + 2) / 5 is the number of days before the n-th month counted from March: 0 for
    // March, 31 for April, 61 for May.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day zero from 0000-03-01 to
    // 1970-01-01. For 1970-01-01 itself, era is 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The leap days are taken out before dividing by 365. On the last day of an era, 146096 - 100
    // + 4 - 1 = 145999, which gives year 399 and not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table directly.
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Milliseconds since 1970-01-01 00:00; fields out of their range carry over.
std::int64_t ToMs(const DateTime& t) {
    const std::int64_t monthIndex = static_cast<std::int64_t>(t.month) - 1;
    // Month 14 of 2023 has index 13 and becomes February 2024; month 0 has index -1 and becomes
    // December of the year before.
    const std::int64_t year = t.year + FloorDiv(monthIndex, 12);
    const int month = static_cast<int>(FloorMod(monthIndex, 12)) + 1;
    // The day is added as an offset from the first of the month, so 31 April becomes 1 May and day
    // 0 the last day of the month before.
    const std::int64_t days = DaysFromCivil(year, month, 1) + (t.day - 1);
    return days * kMsPerDay + static_cast<std::int64_t>(t.hour) * 3'600'000 +
           static_cast<std::int64_t>(t.minute) * 60'000 + static_cast<std::int64_t>(t.second) * 1'000 + t.millisecond;
}

DateTime FromMs(std::int64_t ms) {
    const std::int64_t days = FloorDiv(ms, kMsPerDay);
    std::int64_t msOfDay = ms - days * kMsPerDay;
    DateTime t;
    std::int64_t year = 0;
    CivilFromDays(days, year, t.month, t.day);
    t.year = static_cast<int>(year);
    t.hour = static_cast<int>(msOfDay / 3'600'000);
    msOfDay %= 3'600'000;
    t.minute = static_cast<int>(msOfDay / 60'000);
    msOfDay %= 60'000;
    t.second = static_cast<int>(msOfDay / 1'000);
    t.millisecond = static_cast<int>(msOfDay % 1'000);
    return t;
}

const std::int64_t kOaEpochDays = DaysFromCivil(1899, 12, 30);
// The range OLE Automation dates cover: 0100-01-01 00:00 to 9999-12-31 23:59:59.999.
const std::int64_t kOaMinMs = DaysFromCivil(100, 1, 1) * kMsPerDay;
const std::int64_t kOaMaxMs = (DaysFromCivil(9999, 12, 31) + 1) * kMsPerDay - 1;

// Reads exactly `count` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
    if (pos + count > text.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // The position moves only after all digits were read; on failure it stays put, though value
    // may hold part of a number.
    pos += count;
    return true;
}

struct ClockState {
    std::mutex mutex;
    bool injected = false;
    DateTime start;
    double elapsed = 0.0;  // seconds advanced since the injection
};

ClockState& State() {
    static ClockState state;
    return state;
}

DateTime SystemNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    DateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = std::min(local.tm_sec, 59);  // a leap second shows as :59
    // std::tm has no fraction of a second, so the milliseconds come from the same time point that
    // filled it.
    t.millisecond = static_cast<int>(FloorMod(static_cast<std::int64_t>(ms), 1000));
    return t;
}

}  // namespace

// [SECTION] DateTime

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN and infinity add nothing, but the result is still normalised.
    if (!std::isfinite(seconds)) return FromMs(ToMs(*this));
    // About 30,000 years either way: far past any real date, and safe for llround.
    seconds = std::clamp(seconds, -1e12, 1e12);
    return FromMs(ToMs(*this) + std::llround(seconds * 1000.0));
}

DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86400.0); }

DateTime DateTime::Date() const {
    // Normalising comes first, so an hour of 25 moves the date on before the time is cleared.
    DateTime t = FromMs(ToMs(*this));
    t.hour = t.minute = t.second = t.millisecond = 0;
    return t;
}

int DateTime::DayOfYear() const {
    const DateTime t = FromMs(ToMs(*this));
    return static_cast<int>(DaysFromCivil(t.year, t.month, t.day) - DaysFromCivil(t.year, 1, 1)) + 1;
}

int DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    return static_cast<int>(FloorMod(FloorDiv(ToMs(*this), kMsPerDay) + 4, 7));
}

double DateTime::ToOADate() const {
    const std::int64_t ms = ToMs(*this);
    const std::int64_t days = FloorDiv(ms, kMsPerDay) - kOaEpochDays;
    const double timeOfDay = static_cast<double>(FloorMod(ms, kMsPerDay)) / static_cast<double>(kMsPerDay);
    const double whole = static_cast<double>(days);
    // On negative days the time of day is subtracted, as OLE Automation dates require: 1899-12-29
    // 06:00 is day -1 with fraction 0.25 and becomes -1.25.
    return days >= 0 ? whole + timeOfDay : whole - timeOfDay;
}

DateTime DateTime::FromOADate(double oaDate) {
    // Clamping would let NaN through to the integer conversion, so it is turned into day zero,
    // 1899-12-30, first.
    if (std::isnan(oaDate)) oaDate = 0.0;
    // Anything this far out is clamped below; this only keeps the integer maths in range.
    oaDate = std::clamp(oaDate, -1e7, 1e7);
    const double whole = std::trunc(oaDate);
    const std::int64_t days = static_cast<std::int64_t>(whole);
    // The fraction is the time of day forwards, whichever the sign of the day count.
    const std::int64_t msOfDay = std::llround(std::fabs(oaDate - whole) * static_cast<double>(kMsPerDay));
    const std::int64_t ms = (days + kOaEpochDays) * kMsPerDay + msOfDay;
    return FromMs(std::clamp(ms, kOaMinMs, kOaMaxMs));
}

std::string DateTime::ToIso8601() const {
    const DateTime t = FromMs(ToMs(*this));
    // After normalising, only the year can be wider than its format, and 48 bytes hold even an
    // 11-character year.
    char buffer[48];
    if (t.millisecond != 0) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour,
                      t.minute, t.second, t.millisecond);
    } else {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                      t.second);
    }
    return buffer;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    DateTime t;
    t.hour = t.minute = t.second = t.millisecond = 0;
    std::size_t pos = 0;
    const auto expect = [&](char c) {
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        return true;
    };
    if (!ReadDigits(text, pos, 4, t.year) || !expect('-') || !ReadDigits(text, pos, 2, t.month) || !expect('-') ||
        !ReadDigits(text, pos, 2, t.day))
        return std::nullopt;
    // The month is checked before DaysInMonth uses it as an index, so the order of these tests
    // matters.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month))
        return std::nullopt;
    if (pos == text.size()) return t;

    if (text[pos] != 'T' && text[pos] != ' ') return std::nullopt;
    ++pos;
    if (!ReadDigits(text, pos, 2, t.hour) || !expect(':') || !ReadDigits(text, pos, 2, t.minute) || !expect(':') ||
        !ReadDigits(text, pos, 2, t.second))
        return std::nullopt;
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        std::size_t digits = 0;
        int scale = 100;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // The first three digits count and later ones are dropped: ".5" gives 500 and ".1239"
            // gives 100 + 20 + 3 = 123.
            if (digits < 3) t.millisecond += (text[pos] - '0') * scale;
            scale /= 10;
            ++digits;
            ++pos;
        }
        if (digits == 0) return std::nullopt;
    }
    // Leftover text rejects the whole input, including a zone suffix such as "Z", which DateTime
    // has no field for.
    if (pos != text.size()) return std::nullopt;
    return t;
}

// [SECTION] Clock

DateTime Clock::Now() {
    ClockState& s = State();
    {
        // The inner scope releases the mutex before the system clock is read.
        std::lock_guard lock(s.mutex);
        if (s.injected) return s.start.AddSeconds(s.elapsed);
    }
    return SystemNow();
}

double Clock::NowOADate() { return Now().ToOADate(); }

void Clock::Inject(DateTime start) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.injected = true;
    s.start = FromMs(ToMs(start));
    s.elapsed = 0.0;
}

void Clock::Advance(double seconds) {
    // A single NaN added to elapsed would stay in the sum until the next injection.
    if (!std::isfinite(seconds)) return;
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    // The sum is kept unrounded so that many short frames add up without drift.
    if (s.injected) s.elapsed += seconds;
}

void Clock::UseSystemTime() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    // The old start and elapsed remain, but Inject overwrites both before they are used again.
    s.injected = false;
}

bool Clock::IsInjected() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.injected;
}

}  // namespace engine
