/*
 * Keeps a time of day as a fraction of a day, with a flag for whether there is one, and matches it
 * to the edit text. SetTime goes from value to text without notifying; ValidateText goes from text
 * to value and notifies.
 */
#include "framework/TimeEditCtrlImp.h"

#include "kernel/DateTimeParts.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

constexpr double kChangeTolerance = 1e-6;

} // namespace

void CVNTimeEditCtrlImp::SetTime(double value) {
    SetTimeValue(value, false);
    SetText(GetTimeText());
}

bool ParseTimeOfDay(const wchar_t* text, double& fraction, int& hour, int& minute) {
    wchar_t separator[2] = {};
    // The separator may be any single character, so 8:30 and 8.30 both parse.
    bool valid = text != nullptr && std::swscanf(text, L"%d%1ls%d", &hour, separator, &minute) == 3;
    const bool endOfDay = valid && hour == 24 && minute == 0;
    valid = valid && (endOfDay || (hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59));
    // 8:30 gives 30600 / 86400, about 0.354; 24:00 is the one time accepted past 23:59.
    if (valid)
        fraction = endOfDay ? 1.0 : (hour * 3600.0 + minute * 60.0) / 86400.0;
    return valid;
}

void CVNTimeEditCtrlImp::SetTimeValue(double value, bool notify) {
    // A shift that ends at midnight is stored as 1.0 and shown as "24:00", not "00:00".
    StoreTime(value == 1.0 ? 1.0 : std::fabs(value - std::trunc(value)), notify);
}

void CVNTimeEditCtrlImp::StoreTime(double fraction, bool notify) {
    const double previous = m_time;
    const bool hadTime = m_hasTime;
    m_time = fraction;
    SetHasTime(true);
    // The tolerance is under a tenth of a second, so a change of one minute is reported. A first
    // time is reported even if it equals the stored fraction.
    if (notify && (std::fabs(m_time - previous) > kChangeTolerance || !hadTime))
        Notify(kTimeChanged);
}

bool CVNTimeEditCtrlImp::ParseText(const CString& text) {
    int hour = 0;
    int minute = 0;
    double fraction = 0.0;
    const bool valid = ParseTimeOfDay(text.GetString(), fraction, hour, minute);
    if (valid) {
        StoreTime(fraction, true);
        // Rewrites the entry in the standard form, so 8.5 becomes 08:05.
        SetText(FormatTime(hour, minute));
    }
    // After invalid text the old fraction stays in m_time; only the flag drops.
    SetHasTime(valid);
    return valid;
}

bool CVNTimeEditCtrlImp::ValidateText() {
    CString text;
    GetText(text);
    // Empty text is valid and means no time.
    if (text.IsEmpty()) {
        if (m_hasTime)
            Notify(kTimeChanged);
        SetHasTime(false);
        return true;
    }
    const bool valid = ParseText(text);
    if (!valid)
        Notify(kInvalidText);
    return valid;
}

void CVNTimeEditCtrlImp::Clear() {
    SetText(CString());
    SetHasTime(false);
}

CString CVNTimeEditCtrlImp::FormatTime(int hour, int minute) {
    CString text;
    text.Format(L"%02d:%02d", hour, minute);
    return text;
}

CString CVNTimeEditCtrlImp::GetTimeText() {
    // As a date, 1.0 is midnight of the next day and would show as 00:00.
    if (m_time >= 1.0)
        return FormatTime(24, 0);
    DateTimeParts parts;
    parts.FromOleDate(m_time);
    return FormatTime(parts.hour, parts.minute);
}
