/*
 * Maps dates to horizontal chart positions and back, builds the ticks and labels of a two-tier
 * ruler, and keeps the origin and visible range that scrolling works with. Tick width, zoom and
 * origin feed the conversions, while AlignToUnit and StepDate do the calendar work behind ticks,
 * snapping and scrolling. The scroll methods measure the aligned visible range in bottom units
 * through CountUnits, whose results stay cached until ClearUnitCounts drops them. New origins are
 * aligned to the bottom tier before StoreOrigin keeps them and, on request, fires the origin
 * event. Setting a unit or count leaves the zoom alone until UpdateZoom or ApplyPreset recomputes
 * it and fires the scale event.
 */
#include "app/KTTimeScale.h"

#include "app/KTSerializationStream.h"
#include "kernel/KTCalendarMS.h"
#include "platform/base/CodePage.h"
#include "platform/base/DateFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>

#include <cmath>

namespace {

constexpr double kNewVisibleDays = 28.0;
// The timescale dialog's range of units per bottom tick.
constexpr LONG kMaxBottomCount = 500;
// Bottom ticks per day: one a minute at most.
constexpr double kMaxZoom = 1440.0;

// The way the user's locale writes a date, which every other date of the program follows: the
// order of its day (d), month (M) and year (y), and the mark after its first part.
struct DateOrder {
    std::wstring parts = L"Mdy";
    std::wstring separator = L"/";
};

// Reduces the locale's short date picture to its order and first mark: "dd.MM.yyyy" gives parts
// "dMy" and separator ".". The defaults stand if the call fails, a part is absent or no mark
// follows the first part.
DateOrder LocaleDateOrder() {
    wchar_t picture[64] = {};
    DateOrder order;
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, picture, 64) == 0)
        return order;
    std::wstring parts;
    std::wstring separator;
    for (const wchar_t* at = picture; *at != L'\0'; ++at) {
        if (*at == L'd' || *at == L'M' || *at == L'y') {
            // Repeated letters count once, so "yyyy" adds a single y.
            if (parts.find(*at) == std::wstring::npos)
                parts += *at;
        } else if (parts.size() == 1) {
            // Only characters between the first and second part are gathered; anything before the
            // first part or after the second is passed over.
            separator += *at;
        }
    }
    if (parts.size() == 3 && !separator.empty())
        order = DateOrder{parts, separator};
    return order;
}

// The parts given (an empty one is left out) in the locale's order, joined by `between`.
std::wstring InDateOrder(const DateOrder& order, const std::wstring& day, const std::wstring& month,
                         const std::wstring& year, const std::wstring& between) {
    std::wstring text;
    for (const wchar_t part : order.parts) {
        const std::wstring& value = part == L'd' ? day : part == L'M' ? month : year;
        if (value.empty())
            continue;
        // The joiner goes in only once some text exists, so a part left out at the front, middle
        // or end leaves no stray mark. Order "dMy" with "05", "Mar", no year and a blank gives "05
        // Mar".
        if (!text.empty())
            text += between;
        text += value;
    }
    return text;
}

bool InRange(LONG value, LONG low, LONG high) {
    return value >= low && value <= high;
}

// A stored record within what the timescale dialog and the chart can make: zoom, origin and
// visible range, then the tiers' units, alignments and count and the first weekday.
bool IsValidRecord(const double (&dates)[4], const LONG (&values)[6]) {
    // Zoom must be above 0 because XToDate and OffsetXToDate divide by it.
    const double zoom = dates[0];
    return std::isfinite(zoom) && zoom > 0.0 && zoom <= kMaxZoom && IsSupportedOleDate(dates[1]) &&
           IsSupportedOleDate(dates[2]) && IsSupportedOleDate(dates[3]) &&
           InRange(values[0], dsuYear, dsuMinute) && InRange(values[1], dsuYear, dsuMinute) &&
           InRange(values[2], 0, 2) && InRange(values[3], 0, 2) &&
           InRange(values[4], 1, kMaxBottomCount) && InRange(values[5], 0, 6);
}

// Fractions kept as the doubles they evaluate to: tick widths truncate their ratios, so
// (1/31)/(1/93) must stay just below 3.
constexpr std::array<double, CKTTimeScale::kUnitCount> kUnitsPerDay = {
    1.0 / 372, 1.0 / 186, 1.0 / 93, 1.0 / 31, 0.1, 1.0 / 7, 1.0, 24.0, 1440.0};
// This table and the next are indexed by unit, from year at 0 to minute at 8, like kUnitsPerDay;
// the three must keep the same order.
constexpr std::array<double, CKTTimeScale::kUnitCount> kMinTopTickWidth = {120, 180, 250, 220, 260,
                                                                           220, 230, 120, 120};
constexpr std::array<double, CKTTimeScale::kUnitCount> kBaseTickWidth = {70,  80, 110, 100, 70,
                                                                         120, 70, 70,  70};
// Ordered from coarse to fine: bottom ticks per day rise from 1/186 to 96. FindNearestPreset and
// the zoom steps, which move one index up or down, depend on this order.
constexpr std::array<CKTTimeScale::ZoomPreset, CKTTimeScale::kPresetCount> kPresets = {{
    {dsuYear, dsuHalfYear, 1},
    {dsuYear, dsuQuarter, 1},
    {dsuQuarter, dsuMonth, 1},
    {dsuMonth, dsuWeek, 1},
    {dsuMonth, dsuDay, 3},
    {dsuWeek, dsuDay, 1},
    {dsuDay, dsuHour, 6},
    {dsuDay, dsuHour, 2},
    {dsuHour, dsuMinute, 15},
}};

// The length in days of the units that all last the same; 0 for the calendar's own periods.
double UniformLength(int unit) {
    switch (unit) {
    case dsuWeek:
        return 7.0;
    case dsuDay:
        return 1.0;
    case dsuHour:
        return 1.0 / 24;
    case dsuMinute:
        return 1.0 / 1440;
    default:
        return 0.0;
    }
}

// The start of the period index (x + 0.5) falls in, for periods of `count`: whole indexes stay,
// fractional ones round to the nearest start.
std::int64_t PeriodIndex(double x, int count) {
    // Half an index is added, not half a period. For indexes from 0 up, 2.6 with count 1 gives 3,
    // but year 2024 with count 5 gives trunc(404.9) * 5 = 2020, although 2025 is nearer.
    return static_cast<std::int64_t>(std::trunc((x + 0.5) / count)) * count;
}

double DateOf(std::int64_t year, std::int64_t month, std::int64_t day) {
    DateTimeParts parts;
    parts.year = static_cast<std::int32_t>(year);
    parts.month = static_cast<std::int32_t>(month);
    parts.day = static_cast<std::int32_t>(day);
    return parts.ToOleDate();
}

// Floor division for the period arithmetic of dates before year 0 (never supported, but the
// arithmetic must not invent a date there).
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // C++ division truncates toward zero, so 1 is taken off when a remainder is left and the signs
    // differ: -1 / 12 becomes -1, which leaves month index 11, December of the year before.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

int ClampToInt(double value) {
    // The negated comparison also catches NaN, which compares false with everything and ends up as
    // 0. Values outside int must not reach the cast below, whose result would be undefined.
    if (!(value > std::numeric_limits<int>::min())) {
        return std::isnan(value) ? 0 : std::numeric_limits<int>::min();
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

const wchar_t* const kMonthNames[] = {L"January",   L"February", L"March",    L"April",
                                      L"May",       L"June",     L"July",     L"August",
                                      L"September", L"October",  L"November", L"December"};
const wchar_t* const kShortMonthNames[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                           L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
const wchar_t* const kOrdinals[] = {L"1st", L"2nd", L"3rd", L"4th"};
// Monday stands first, so a weekday counted from Sunday as 0 is looked up at (weekday + 6) % 7: 0
// goes to 6, "Sun".
const wchar_t* const kWeekdayNames[] = {L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat", L"Sun"};

} // namespace

// Like the two width getters below, this goes through NormalizeUnit, so a unit outside 0 to 8 gets
// the entry for days instead of reading past the table.
double CKTTimeScale::GetUnitsPerDay(int unit) {
    return kUnitsPerDay[NormalizeUnit(unit)];
}

double CKTTimeScale::GetMinTopTickWidth(int unit) {
    return kMinTopTickWidth[NormalizeUnit(unit)];
}

double CKTTimeScale::GetBaseTickWidth(int unit) {
    return kBaseTickWidth[NormalizeUnit(unit)];
}

const CKTTimeScale::ZoomPreset& CKTTimeScale::GetPreset(int index) {
    // An index out of range gets the nearest end of the table: -1 the first preset, 9 the last.
    // ApplyPreset ignores such an index instead.
    return kPresets[std::clamp(index, 0, kPresetCount - 1)];
}

CKTTimeScale::CKTTimeScale(CSUUndoManager* undoManager) : CSUUndoObjectBase(undoManager) {
    DateTimeParts today;
    today.SetToday();
    m_origin = today.ToOleDate();
    m_visibleStart = m_origin;
    m_visibleFinish = m_origin + kNewVisibleDays;
    FireScaleChanged();
}

std::unique_ptr<ISUProp> CKTTimeScale::CreateProp() const {
    return std::make_unique<CKTTimeScaleProp>();
}

void CKTTimeScale::Save(IKTSerializationStream& stream) const {
    if (!stream.IsStoring()) {
        return;
    }
    // Load reads the values in exactly this order and these widths, so a field added or moved here
    // must change there and in kRecordBytes too.
    stream.WriteDouble(m_zoom)
        .WriteDouble(m_origin)
        .WriteDouble(m_visibleStart)
        .WriteDouble(m_visibleFinish)
        .WriteInt32(m_topUnit)
        .WriteInt32(m_bottomUnit)
        .WriteInt32(m_topAlign)
        .WriteInt32(m_bottomAlign)
        .WriteInt32(m_bottomCount)
        .WriteInt32(m_weekStartDay);
}

void CKTTimeScale::Load(IKTSerializationStream& stream) {
    if (stream.IsStoring()) {
        return;
    }
    // The record is read into locals and checked as a whole before a member is touched, so a
    // rejected one cannot leave the scale half loaded.
    double dates[4] = {m_zoom, m_origin, m_visibleStart, m_visibleFinish};
    LONG values[6] = {m_topUnit,     m_bottomUnit,  m_topAlign,
                      m_bottomAlign, m_bottomCount, m_weekStartDay};
    for (double& value : dates) {
        stream.ReadDouble(&value);
    }
    for (LONG& value : values) {
        stream.ReadInt32(&value);
    }
    if (!IsValidRecord(dates, values)) {
        stream.SetFailed();
        return;
    }
    m_zoom = dates[0];
    m_origin = dates[1];
    m_visibleStart = dates[2];
    m_visibleFinish = dates[3];
    m_topUnit = values[0];
    m_bottomUnit = values[1];
    m_topAlign = values[2];
    m_bottomAlign = values[3];
    m_bottomCount = values[4];
    m_weekStartDay = values[5];
    // The cached counts belong to the units and range just replaced. No scale, origin or range
    // event is fired from here.
    ClearUnitCounts();
}

// Geometry

double CKTTimeScale::GetTickWidth() const {
    // Widens the bottom tick where needed so that the ticks under one top tick fill its minimum
    // width. Week over day has 7 ticks of 70, 490 in total against 220 needed, so 70 stays.
    // Quarter over month has a ratio just below 3, cut to 2; 2 * 100 is less than 250, so each
    // tick becomes 125.
    const int bottom = NormalizeUnit(m_bottomUnit);
    const int top = NormalizeUnit(m_topUnit);
    const double base = bottom == top ? kMinTopTickWidth[top] : kBaseTickWidth[bottom];
    double ticks =
        std::trunc(kUnitsPerDay[bottom] / kUnitsPerDay[top] / std::max(m_bottomCount, 1));
    // The ratio is cut to 0 when one bottom tick outlasts the top unit, as with 10 days under a
    // week (7 / 10). Counting it as one tick avoids a division by zero and gives the tick the
    // whole top width.
    if (ticks == 0.0) {
        ticks = 1.0;
    }
    return ticks * base < kMinTopTickWidth[top] ? kMinTopTickWidth[top] / ticks : base;
}

double CKTTimeScale::DateToX(double date) const {
    const double width = GetTickWidth();
    // The origin is added and taken away again, so apart from rounding it has no effect on x and
    // scrolling does not change DateToX. With week over day at zoom 1 the width is 70 and a day
    // takes 70 * 0.4 = 28 units.
    const double originX = width * m_origin * m_zoom * 0.4;
    return originX + ((width * date * m_zoom * 0.4) - originX);
}

double CKTTimeScale::XToDate(double x) const {
    const double width = GetTickWidth();
    const double originX = width * m_origin * m_zoom * 0.4;
    // Undoes DateToX; multiplying by 2.5 is dividing by 0.4.
    return ((originX + (x - originX)) / m_zoom) / width * 2.5;
}

double CKTTimeScale::DateToOffsetX(double date) const {
    const double width = GetTickWidth();
    // Measured from the chart's left edge: 0 at the origin, negative before it, and 7 * 28 = 196 a
    // week after it in the default scale.
    return (width * date * m_zoom * 0.4) - (width * m_origin * m_zoom * 0.4);
}

double CKTTimeScale::OffsetXToDate(double x) const {
    const double width = GetTickWidth();
    return ((width * m_origin * m_zoom * 0.4 + x) / m_zoom) / width * 2.5;
}

// Dates and ticks

int CKTTimeScale::NormalizeUnit(int unit) {
    return unit >= dsuYear && unit <= dsuMinute ? unit : dsuDay;
}

// The date is changed in place, and only on success: a count below 1, an unsupported date, an
// unknown unit or a result outside the supported dates leaves it as it was. Unlike StepDate, this
// does not turn an unknown unit into days.
void CKTTimeScale::AlignToUnit(int unit, int count, double& date) const {
    if (count < 1 || !IsSupportedOleDate(date)) {
        return;
    }
    DateTimeParts parts;
    parts.FromOleDate(date);
    const std::int64_t year = parts.year;
    const int month = parts.month - 1;
    double result = date;
    switch (unit) {
    case dsuYear:
        result = DateOf(PeriodIndex(static_cast<double>(year), count), 1, 1);
        break;
    case dsuHalfYear: {
        // The zero-based month gives the fraction and the day of the month plays no part. In 2024,
        // March gives 4048.33 and goes to 1 January; May gives 4048.67 and goes to 1 July.
        const std::int64_t n = PeriodIndex(2.0 * year + month / 6.0, count);
        result = DateOf(FloorDiv(n, 2), (n - FloorDiv(n, 2) * 2) * 6 + 1, 1);
        break;
    }
    case dsuQuarter: {
        // Same rounding by thirds of a quarter: May (month 4, 4 / 3 = 1.33) goes back to 1 April,
        // June (1.67) on to 1 July.
        const std::int64_t n = PeriodIndex(4.0 * year + month / 3.0, count);
        result = DateOf(FloorDiv(n, 4), (n - FloorDiv(n, 4) * 4) * 3 + 1, 1);
        break;
    }
    case dsuMonth: {
        // The index is whole, so a date goes back to the start of its period however late in the
        // month it is: 31 March goes to 1 March with count 1, and May to 1 April with count 3.
        const std::int64_t n = PeriodIndex(static_cast<double>(12 * year + month), count);
        result = DateOf(FloorDiv(n, 12), n - FloorDiv(n, 12) * 12 + 1, 1);
        break;
    }
    case dsuTenDays: {
        // A year has 36 of these periods, starting on the 1st, 11th and 21st of each month; the
        // last one takes the rest of the month. 25 March has index 8 in its year, which turns back
        // into month 8 / 3 + 1 = 3 and day 2 * 10 + 1 = 21.
        const int third = parts.day <= 10 ? 0 : parts.day <= 20 ? 1 : 2;
        const std::int64_t n =
            PeriodIndex(static_cast<double>(36 * year + 3 * month + third), count);
        const std::int64_t inYear = n - FloorDiv(n, 36) * 36;
        result = DateOf(FloorDiv(n, 36), inYear / 3 + 1, (inYear % 3) * 10 + 1);
        break;
    }
    case dsuWeek: {
        // Weeks start on the first day of the week; date 1 is a Sunday.
        const int first = ((m_weekStartDay % 7) + 7) % 7;
        // Shifts the date so that week starts fall on whole numbers, rounds, and shifts back. With
        // first = 1, date 10 gives 8 / 7 = 1.14 and goes to 9, while date 13 gives 1.57 and goes
        // on to 16.
        result = 7.0 * PeriodIndex((date - 1 - first) / 7, count) + 1 + first;
        break;
    }
    case dsuDay:
        // With count 1, noon and later go to the next day: 45000.5 becomes 45001.
        result = static_cast<double>(PeriodIndex(date, count));
        break;
    case dsuHour:
    case dsuMinute: {
        const int perDay = unit == dsuHour ? 24 : 1440;
        // Only counts that divide the day evenly are aligned, because the ticks are laid out from
        // midnight; 7 hours would leave a shorter last period.
        if (perDay % count != 0) {
            return;
        }
        const double ticks = perDay / count;
        const double day = std::trunc(date);
        // Rounds the time of day alone. For 6 hours there are 4 ticks a day, so 0.3 (7:12) gives
        // trunc(1.7) / 4 = 0.25, which is 6:00.
        result = day + std::trunc((date - day) * ticks + 0.5) / ticks;
        break;
    }
    default:
        return;
    }
    if (IsSupportedOleDate(result)) {
        date = result;
    }
}

void CKTTimeScale::StepDate(int unit, int n, double& date) const {
    // The cast relies on the unit numbers matching DateStepUnit. A step of 0 still moves the date
    // to the start of its unit, which BuildTierTicks uses for its first tick.
    AddDateUnits(static_cast<DateStepUnit>(NormalizeUnit(unit)), n, date, m_weekStartDay);
}

bool CKTTimeScale::StepRepeated(int unit, int n, std::int64_t steps, double start,
                                double& date) const {
    date = start;
    if (steps <= 0) {
        return true;
    }
    // Every step first goes to the start of its unit, so the date before the last step only
    // needs to lie in the right unit: the jump there may take one big stride.
    std::int64_t remaining = static_cast<std::int64_t>(n) * (steps - 1);
    constexpr std::int64_t kStride = std::int64_t{1} << 30;
    while (remaining != 0) {
        // Each stride must fit the int that StepDate takes, while the total may not. The clamp
        // works for negative n as well, and the loop ends when exactly nothing remains.
        const std::int64_t stride = std::clamp(remaining, -kStride, kStride);
        const double before = date;
        StepDate(unit, static_cast<int>(stride), date);
        // A date that did not move is read as a step past the supported dates.
        if (date == before) {
            return false;
        }
        remaining -= stride;
    }
    // The last step is made separately with the real n, so its result and its success are those of
    // an ordinary single step. For n = 5 and 3 steps, 10 units are jumped and then 5 stepped.
    const double before = date;
    StepDate(unit, n, date);
    return date != before;
}

namespace {

// The last step k of a stepping loop from k = 0 whose date still passes `holds` (monotone:
// true up to some step, false after), with that date. Steps past the supported dates end the
// loop. Units of one length are found arithmetically, the others by walking.
template <class Step, class Holds>
std::int64_t LastStepHolding(int unit, int n, double start, double threshold, const Step& step,
                             const Holds& holds, double& date) {
    // Step 0 counts as reached without asking `holds`, so an unsupported start, or one with no
    // further step that holds, gives 0 and the start itself.
    date = start;
    if (!IsSupportedOleDate(start)) {
        return 0;
    }
    const double length = UniformLength(unit) * std::abs(n);
    // Years down to ten-day periods vary in length, so no division can find the step; they are
    // walked one at a time.
    if (length == 0.0) {
        std::int64_t k = 0;
        for (;;) {
            double next = date;
            if (!step(1, date, next) || !holds(next)) {
                return k;
            }
            date = next;
            ++k;
        }
    }
    // The farthest step the supported dates allow.
    const double bound = n > 0 ? kMaxOleDate : kMinOleDate;
    std::int64_t limit = static_cast<std::int64_t>(std::abs(bound - start) / length) + 1;
    double probe = start;
    // The division above only estimates the limit, since the first step also drops the part of a
    // unit before the start. These two loops correct it downward, then upward.
    while (limit > 0 && !step(limit, start, probe)) {
        --limit;
    }
    while (step(limit + 1, start, probe)) {
        ++limit;
    }
    // This estimate is corrected both ways too. Counting days from 100.6 up to 102.4 gives 1.8,
    // cut to 1, but the steps land on 101 and 102, so k is raised to 2.
    const double estimate = std::abs(threshold - start) / length;
    std::int64_t k =
        std::isfinite(estimate) ? std::min(static_cast<std::int64_t>(estimate), limit) : limit;
    while (k > 0 && (!step(k, start, probe) || !holds(probe))) {
        --k;
    }
    while (k < limit && step(k + 1, start, probe) && holds(probe)) {
        ++k;
    }
    // `probe` may hold the step that was just turned down, so the accepted date is computed
    // afresh; with k = 0 this gives the start.
    step(k, start, date);
    return k;
}

} // namespace

std::int64_t CKTTimeScale::CountSteps(int unit, int n, double start, double end) const {
    // Written this way round, the test also returns 0 for NaN, as well as for an empty or reversed
    // range.
    if (!(start < end)) {
        return 0;
    }
    const auto step = [&](std::int64_t steps, double from, double& to) {
        return StepRepeated(unit, n, steps, from, to);
    };
    double last = start;
    const std::int64_t below = LastStepHolding(
        unit, n, start, end, step, [end](double d) { return d < end; }, last);
    // The loop takes one more step past the last date below the end, unless that step would
    // leave the supported dates.
    double next = last;
    // Days from 100 to 107: step 6 reaches 106, the last date below the end, and the step onto 107
    // makes 7.
    return step(1, last, next) ? below + 1 : below;
}

// Once a tier's unit has been counted, its cached count is returned whatever start and end are
// passed. The scroll methods pass the aligned visible range, so a call with another range and a
// tier's unit would either get their count or leave its own behind for them.
int CKTTimeScale::CountUnits(int unit, double start, double end) {
    if (unit == m_topUnit && m_topUnitCount > 0) {
        return m_topUnitCount;
    }
    if (unit == m_bottomUnit && m_bottomUnitCount > 0) {
        return m_bottomUnitCount;
    }
    // Counts past what an int holds (minutes up to the year 9999) saturate.
    const int count = ClampToInt(CountSteps(NormalizeUnit(unit), 1, start, end));
    if (unit == m_topUnit) {
        m_topUnitCount = count;
    } else if (unit == m_bottomUnit) {
        m_bottomUnitCount = count;
    }
    return count;
}

// Ticks are counted from the aligned origin, since with a count above 1 the tick positions depend
// on where counting begins. With origin 100 and one-day ticks, 102.5 and 102 both give 102 to 103.
// A date at or before the origin is treated as the end of its tick, so 100 gives 99 to 100.
bool CKTTimeScale::GetTickAround(double date, double& start, double& end) {
    if (!std::isfinite(date)) {
        return false;
    }
    const int unit = NormalizeUnit(m_bottomUnit);
    const int count = std::max(m_bottomCount, 1);
    double origin = m_origin;
    AlignToUnit(m_bottomUnit, count, origin);
    if (date > origin) {
        const auto step = [&](std::int64_t steps, double from, double& to) {
            return StepRepeated(unit, count, steps, from, to);
        };
        LastStepHolding(
            unit, count, origin, date, step, [date](double d) { return d <= date; }, start);
        end = start;
        StepDate(unit, count, end);
    } else {
        const auto step = [&](std::int64_t steps, double from, double& to) {
            return StepRepeated(unit, -count, steps, from, to);
        };
        LastStepHolding(
            unit, -count, origin, date, step, [date](double d) { return d >= date; }, end);
        start = end;
        StepDate(unit, -count, start);
    }
    return true;
}

bool CKTTimeScale::IsNonWorkingInterval(double from, double to) const {
    double work = 0.0;
    // Without a calendar, or when the calendar cannot answer, the interval is not marked as
    // non-working. The small tolerance absorbs rounding in the work sum.
    return m_calendar != nullptr && m_calendar->GetWorkBetween(from, to, work) && work <= 1e-6;
}

// Uses m_calendar without a null check, so callers must check first, as both snap methods do. A
// failed query counts as work, which keeps the snap methods from moving the date.
bool CKTTimeScale::HasWork(double from, double to) const {
    double work = 0.0;
    return !(m_calendar->GetWorkBetween(from, to, work) && std::fabs(work) <= 1e-6);
}

// Moves a dragged start back over non-working time to the edge of its tick, or forward when its
// hour tick has no work at all. Only day and hour bottom tiers snap.
double CKTTimeScale::SnapStartDate(double date) {
    if (m_calendar == nullptr || !IsSupportedOleDate(date)) {
        return date;
    }
    if (m_bottomUnit == dsuDay) {
        const double workStart = m_calendar->GetDayStart(date);
        const double day = std::trunc(date);
        // With a day start of 8:00, 8:00 or earlier snaps to midnight and 12:00 stays, because
        // work has already gone by.
        return date - day - workStart > 1e-6 ? date : day;
    }
    if (m_bottomUnit == dsuHour) {
        double start = 0.0;
        double end = 0.0;
        if (!GetTickAround(date, start, end)) {
            return date;
        }
        // Keeps the interval from running backwards when it is measured up to the date.
        start = std::min(start, date);
        if (!HasWork(start, end)) {
            return end;
        }
        // Some work lies in the tick. If none of it comes before the date, the start can go back
        // to the tick's beginning without taking in more work.
        return !HasWork(start, date) ? start : date;
    }
    return date;
}

// Mirror of SnapStartDate: a finish moves forward over non-working time to the end of its tick, or
// back to the tick's start when the whole hour tick has no work.
double CKTTimeScale::SnapFinishDate(double date) {
    if (m_calendar == nullptr || !IsSupportedOleDate(date)) {
        return date;
    }
    if (m_bottomUnit == dsuDay) {
        const double workEnd = m_calendar->GetDayFinish(date);
        const double day = std::trunc(date);
        // A finish before the end of the day's work stays, and so does any date whose day finish
        // is reported as 0 or less. With a day finish of 17:00, 17:00 or later goes on to the next
        // midnight.
        if (workEnd - (date - day) > 1e-6 || workEnd <= 0.0) {
            return date;
        }
        return std::trunc(date + 1);
    }
    if (m_bottomUnit == dsuHour) {
        double start = 0.0;
        double end = 0.0;
        if (!GetTickAround(date, start, end)) {
            return date;
        }
        end = std::max(end, date);
        if (!HasWork(start, end)) {
            return start;
        }
        return !HasWork(date, end) ? end : date;
    }
    return date;
}

void CKTTimeScale::BuildTicks(std::vector<CKTTimeScaleTick>& top,
                              std::vector<CKTTimeScaleTick>& bottom, double width) const {
    BuildTierTicks(top, m_topUnit, -1, width);
    BuildTierTicks(bottom, m_bottomUnit, m_bottomCount, width);
}

void CKTTimeScale::BuildTierTicks(std::vector<CKTTimeScaleTick>& ticks, int unit, int count,
                                  double width) const {
    ticks.clear();
    const bool longForm = count == -1;
    const int step = longForm ? 1 : std::max(count, 1);
    double date = m_origin;
    StepDate(unit, 0, date);
    // The first tick may lie left of the origin, at a negative x, so that a period cut by the
    // chart's edge still has its label. It is always pushed, which lets the loop below read
    // ticks.back().
    ticks.push_back({date, DateToOffsetX(date), FormatTickLabel(date, unit, longForm)});
    date = m_origin;
    while (width > ticks.back().x) {
        const double before = date;
        StepDate(unit, step, date);
        // At the end of the supported dates a step no longer moves the date; without this exit the
        // loop would never reach `width`.
        if (date == before) {
            break;
        }
        ticks.push_back({date, DateToOffsetX(date), FormatTickLabel(date, unit, longForm)});
    }
}

std::wstring CKTTimeScale::FormatTickLabel(double date, int unit, bool longForm) {
    // Besides giving an empty label, this keeps the unit and date valid for the lookups in the
    // name tables below.
    if (!IsSupportedOleDate(date) || unit < dsuYear || unit > dsuMinute) {
        return {};
    }
    DateTimeParts parts;
    parts.FromOleDate(date);
    const int month = parts.month - 1;
    const auto two = [](int value) {
        std::wostringstream text;
        text << std::setw(2) << std::setfill(L'0') << value;
        return text.str();
    };
    const auto four = [](int value) {
        std::wostringstream text;
        text << std::setw(4) << std::setfill(L'0') << value;
        return text.str();
    };
    // Days and months in the order of every other date of the program, whatever the locale.
    const DateOrder order = unit >= dsuTenDays && unit <= dsuDay ? LocaleDateOrder() : DateOrder{};
    std::wostringstream label;
    switch (unit) {
    case dsuYear:
        if (longForm) {
            label << four(parts.year);
        } else {
            // The last two digits of the year, so 2024 reads '24 after a blank.
            label << L" '" << two(parts.year % 100);
        }
        break;
    case dsuHalfYear:
        if (longForm) {
            // The month is zero-based here: August is 7, and 7 / 6 = 1 picks "2nd". For the
            // quarter, 7 / 3 = 2 picks "3rd".
            label << kOrdinals[month / 6] << L" Half " << four(parts.year);
        } else {
            label << L'H' << month / 6 + 1;
        }
        break;
    case dsuQuarter:
        if (longForm) {
            label << kOrdinals[month / 3] << L" Quarter " << four(parts.year);
        } else {
            label << L"Qtr " << month / 3 + 1;
        }
        break;
    case dsuMonth:
        if (longForm) {
            label << kMonthNames[month] << L' ' << four(parts.year);
        } else {
            label << kShortMonthNames[month];
        }
        break;
    case dsuTenDays:
        if (longForm) {
            label << InDateOrder(order, two(parts.day), kMonthNames[month], L"", L" ");
        } else {
            // The same split at days 10 and 20 that AlignToUnit uses for its ten-day periods.
            label << (parts.day <= 10 ? L"B" : parts.day <= 20 ? L"M" : L"E");
        }
        break;
    case dsuWeek:
        if (longForm) {
            label << InDateOrder(order, two(parts.day), kShortMonthNames[month], four(parts.year),
                                 L" ");
        } else {
            // The year is passed empty and drops out, so 4 March reads "03/04" in the default
            // order.
            label << InDateOrder(order, two(parts.day), two(parts.month), L"", order.separator);
        }
        break;
    case dsuDay:
        if (longForm) {
            // Monday first.
            label << kWeekdayNames[(parts.weekday + 6) % 7] << L' '
                  << InDateOrder(order, two(parts.day), kShortMonthNames[month], L"", L" ");
        } else {
            label << two(parts.day);
        }
        break;
    case dsuHour:
        label << two(parts.hour);
        if (longForm) {
            label << L':' << two(parts.minute);
        }
        break;
    default:
        if (longForm) {
            label << two(parts.hour) << L':';
        }
        label << two(parts.minute);
        break;
    }
    return label.str();
}

std::vector<std::pair<double, double>>
CKTTimeScale::BuildNonWorkingRuns(const std::vector<CKTTimeScaleTick>& ticks) const {
    std::vector<std::pair<double, double>> runs;
    bool open = false;
    std::pair<double, double> run;
    // Writing i + 1 < size keeps an empty list from wrapping below zero. The last tick only closes
    // the interval before it.
    for (std::size_t i = 0; i + 1 < ticks.size(); ++i) {
        if (!IsNonWorkingInterval(ticks[i].date, ticks[i + 1].date)) {
            continue;
        }
        // The gap alone decides whether a run goes on. At 28 units a day from a Monday origin, a
        // free Saturday at 140 to 168 and Sunday at 168 to 196 become one run from 140 to 196.
        if (open && std::fabs(ticks[i].x - run.second) <= 1.0) {
            run.second = ticks[i + 1].x;
            continue;
        }
        if (open) {
            runs.push_back(run);
        }
        run = {ticks[i].x, ticks[i + 1].x};
        open = true;
    }
    // The last run has no later interval to close it, so it is added here.
    if (open) {
        runs.push_back(run);
    }
    return runs;
}

// Origin and scrolling

void CKTTimeScale::StoreOrigin(double aligned, bool notify) {
    // An unchanged origin fires nothing. Otherwise the event carries the old origin, and GetOrigin
    // already returns the new one when it goes out.
    if (aligned == m_origin) {
        return;
    }
    const double old = m_origin;
    m_origin = aligned;
    if (notify) {
        FireOriginChanged(old);
    }
}

void CKTTimeScale::SetOrigin(double date) {
    if (!std::isfinite(date)) {
        return;
    }
    AlignToUnit(m_bottomUnit, m_bottomCount, date);
    StoreOrigin(date, true);
}

void CKTTimeScale::SetOriginNoNotify(double date) {
    if (!std::isfinite(date)) {
        return;
    }
    AlignToUnit(m_bottomUnit, m_bottomCount, date);
    StoreOrigin(date, false);
}

void CKTTimeScale::KeepInView(double date, double x, double width) {
    // Logical units per day, as in DateToX. At 28 a day, a date of 100 wanted at x = 50 asks for
    // origin 98.21, which aligns to 98 and puts the date at 56.
    const double perDay = GetTickWidth() * m_zoom * 0.4;
    double origin = date - x / perDay;
    if (!std::isfinite(origin) || !IsSupportedOleDate(date)) {
        return;
    }
    AlignToUnit(m_bottomUnit, m_bottomCount, origin);
    // The nearest tick may lie beyond the date, or take it past the chart's right edge: the
    // next tick over brings it back.
    const double offset = (date - origin) * perDay;
    // Date 100.7 at x = 5 asks for origin 100.52, which aligns to 101 and would put the date at
    // -8.4; one tick back gives origin 100 and offset 19.6.
    if (offset < 0.0) {
        StepDate(m_bottomUnit, -m_bottomCount, origin);
    } else if (offset > width) {
        StepDate(m_bottomUnit, m_bottomCount, origin);
    }
    SetOrigin(origin);
}

void CKTTimeScale::ScrollOriginForward(bool byTopTier) {
    double origin = m_origin;
    StepDate(byTopTier ? m_topUnit : m_bottomUnit, byTopTier ? 1 : m_bottomCount, origin);
    // A step of the top tier ends at the start of a top unit, which need not be a bottom tick:
    // under months, the first of a month can fall inside a week.
    AlignToUnit(m_bottomUnit, m_bottomCount, origin);
    StoreOrigin(origin, true);
    double finish = m_visibleFinish;
    AlignToUnit(m_bottomUnit, m_bottomCount, finish);
    // Scrolling past the end extends the visible range, so that the scroll bar's range still
    // covers the origin. The origin event has gone out by now, and no range event follows.
    if (m_origin > finish) {
        m_visibleFinish = m_origin;
        ClearUnitCounts();
    }
}

// Works like ScrollOriginForward in the other direction, extending the visible start when the
// origin passes it.
void CKTTimeScale::ScrollOriginBack(bool byTopTier) {
    double origin = m_origin;
    StepDate(byTopTier ? m_topUnit : m_bottomUnit, byTopTier ? -1 : -m_bottomCount, origin);
    AlignToUnit(m_bottomUnit, m_bottomCount, origin);
    StoreOrigin(origin, true);
    double start = m_visibleStart;
    AlignToUnit(m_bottomUnit, m_bottomCount, start);
    if (m_origin < start) {
        m_visibleStart = m_origin;
        ClearUnitCounts();
    }
}

void CKTTimeScale::GetScrollRange(int& min, int& max) {
    min = 0;
    max = 0;
    if (m_bottomCount <= 0) {
        return;
    }
    double start = 0.0;
    double finish = 0.0;
    GetAlignedVisibleRange(start, finish);
    // The range is in bottom ticks, not units: 28 days give 28 with one day per tick and 9 with
    // three, the remainder being dropped.
    max = CountUnits(m_bottomUnit, start, finish) / m_bottomCount;
}

int CKTTimeScale::GetScrollPos() {
    if (m_bottomCount <= 0) {
        return 0;
    }
    double start = 0.0;
    double finish = 0.0;
    GetAlignedVisibleRange(start, finish);
    const int units = CountUnits(m_bottomUnit, start, finish);
    // The origin's share of the range in time is applied to the unit count: 7 days into 28 gives
    // 28 * 0.25 = 7. An almost empty range gives position 0 instead of a division by zero.
    const double fraction = finish - start > 1e-6 ? (m_origin - start) / (finish - start) : 0.0;
    return ClampToInt(std::trunc(units * fraction / m_bottomCount));
}

void CKTTimeScale::SetScrollPos(int pos) {
    double start = 0.0;
    double finish = 0.0;
    GetAlignedVisibleRange(start, finish);
    const int units = CountUnits(m_bottomUnit, start, finish);
    // Reverses GetScrollPos: position 7 of 28 single days gives 0.25 of the range. For units of
    // uneven length this lands only near a tick, and SetOrigin rounds it to one. Without units the
    // origin goes to the start.
    const double fraction = units > 0 ? static_cast<double>(m_bottomCount) / units * pos : 0.0;
    SetOrigin((finish - start) * fraction + start);
}

// Visible range

void CKTTimeScale::ClearUnitCounts() {
    // -1 stands for "not counted"; CountUnits reuses only counts above 0.
    m_topUnitCount = -1;
    m_bottomUnitCount = -1;
}

void CKTTimeScale::SetVisibleRange(double start, double finish) {
    if (!std::isfinite(start) || !std::isfinite(finish)) {
        return;
    }
    m_visibleStart = start;
    m_visibleFinish = finish;
    ClearUnitCounts();
    // Only this setter fires the range event; SetVisibleStart and SetVisibleFinish change one end
    // without it.
    FireVisibleRangeChanged(start, finish);
}

void CKTTimeScale::SetVisibleStart(double date) {
    if (std::isfinite(date)) {
        m_visibleStart = date;
        ClearUnitCounts();
    }
}

void CKTTimeScale::SetVisibleFinish(double date) {
    if (std::isfinite(date)) {
        m_visibleFinish = date;
        ClearUnitCounts();
    }
}

void CKTTimeScale::GetAlignedVisibleRange(double& start, double& finish) const {
    // The stored ends keep the values they were given and only the copies are aligned, so a later
    // change of the bottom tier aligns the original dates anew.
    start = m_visibleStart;
    finish = m_visibleFinish;
    AlignToUnit(m_bottomUnit, m_bottomCount, start);
    AlignToUnit(m_bottomUnit, m_bottomCount, finish);
}

// Tiers and zoom

void CKTTimeScale::SetTopUnit(int unit) {
    // Stored as given, since the methods that index tables or step by it normalize it themselves.
    // The zoom stays as it was.
    m_topUnit = unit;
    ClearUnitCounts();
}

void CKTTimeScale::SetBottomUnit(int unit) {
    m_bottomUnit = unit;
    ClearUnitCounts();
}

void CKTTimeScale::SetBottomCount(int count) {
    if (count < 1 || count == m_bottomCount) {
        return;
    }
    m_bottomCount = count;
    // The origin has to sit on a tick of the new count, so it is realigned at once; the zoom is
    // left to the caller.
    double origin = m_origin;
    AlignToUnit(m_bottomUnit, count, origin);
    StoreOrigin(origin, true);
}

void CKTTimeScale::UpdateZoom() {
    // Turns the tiers into bottom ticks per day: one tick every 6 hours gives 24 / 6 = 4.
    m_zoom = GetUnitsPerDay(m_bottomUnit) / std::max(m_bottomCount, 1);
    FireScaleChanged();
}

int CKTTimeScale::FindNearestPreset(double zoom) {
    const auto distance = [zoom](int index) {
        const ZoomPreset& preset = kPresets[index];
        return std::fabs(kUnitsPerDay[preset.bottom] / preset.count - zoom);
    };
    int nearest = 0;
    for (int index = 1; index < kPresetCount; ++index) {
        // As the presets rise in zoom, the distance falls and then grows, so the last index that
        // came no farther away is the nearest. A tie goes to the finer preset: 2.5 lies 1.5 from
        // both 1 and 4 and picks the one at 4.
        if (distance(index) <= distance(index - 1)) {
            nearest = index;
        }
    }
    return nearest;
}

void CKTTimeScale::ApplyPreset(int index) {
    if (index < 0 || index >= kPresetCount) {
        return;
    }
    const ZoomPreset& preset = kPresets[index];
    // Units go first, because SetBottomCount aligns the origin by the bottom unit then in force.
    SetTopUnit(preset.top);
    SetBottomUnit(preset.bottom);
    SetBottomCount(preset.count);
    m_zoom = kUnitsPerDay[preset.bottom] / preset.count;
    FireScaleChanged();
    // SetBottomCount returns early when the count is unchanged, as from single days to single
    // weeks, so the origin is aligned to the new unit here.
    SetOrigin(m_origin);
}

bool CKTTimeScale::CanZoomIn(int& index) const {
    // Steps on from the preset nearest to the current zoom, whatever the tiers are: a zoom of 2 is
    // nearest to preset 5, so zooming in goes to 6. `index` is written even when the result is
    // false, and then lies outside the table.
    index = FindNearestPreset(m_zoom) + 1;
    return index >= 0 && index < kPresetCount;
}

bool CKTTimeScale::CanZoomOut(int& index) const {
    index = FindNearestPreset(m_zoom) - 1;
    return index >= 0 && index < kPresetCount;
}

void CKTTimeScale::ZoomIn() {
    int index = 0;
    if (CanZoomIn(index)) {
        ApplyPreset(index);
    }
}

void CKTTimeScale::ZoomOut() {
    int index = 0;
    if (CanZoomOut(index)) {
        ApplyPreset(index);
    }
}
