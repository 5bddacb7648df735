/*
 * Converts durations between days of 24 working hours and a chosen unit, using the workspace's
 * counts of hours per day and week and days per month. Stored settings and single edits reach
 * those counts through the same setters, where SetNumber refuses what IsAcceptable refuses; the
 * divisions in DurationToUnit rely on that and check nothing. Setters compare exactly and IsEqual
 * with a tolerance, so a change of 1e-7 is stored and reported although IsEqual still calls the
 * settings equal.
 */
#include "kernel/KTSchedulingSettings.h"

#include "kernel/CompareDoubles.h"

#include <cmath>

namespace {

// The doubles nearest 1/1440 and 1/24; products are formed in the order written so that
// conversions agree to the bit with stored values.
constexpr double kMinuteInDays = 0.0006944444444444445;
constexpr double kHourInDays = 0.041666666666666664;
constexpr double kSettingsTolerance = 1e-6;

bool SetNumber(double& field, double value) {
    if (!CKTSchedulingSettings::IsAcceptable(value) || field == value) {
        return false;
    }
    field = value;
    return true;
}

} // namespace

bool CKTSchedulingSettings::IsAcceptable(double value) {
    return std::isfinite(value) && value > 0;
}

CKTSchedulingSettings CKTSchedulingSettings::FromStored(double hoursPerDay, double hoursPerWeek,
                                                        double daysPerMonth, bool backPlanning) {
    // Starts from the defaults, so a refused number leaves its default standing: a stored 0 hours
    // per day gives 8.
    CKTSchedulingSettings settings;
    settings.SetHoursPerDay(hoursPerDay);
    settings.SetHoursPerWeek(hoursPerWeek);
    settings.SetDaysPerMonth(daysPerMonth);
    settings.SetBackPlanning(backPlanning);
    return settings;
}

bool CKTSchedulingSettings::SetHoursPerDay(double value) {
    return SetNumber(m_hoursPerDay, value);
}

bool CKTSchedulingSettings::SetHoursPerWeek(double value) {
    return SetNumber(m_hoursPerWeek, value);
}

bool CKTSchedulingSettings::SetDaysPerMonth(double value) {
    return SetNumber(m_daysPerMonth, value);
}

bool CKTSchedulingSettings::SetBackPlanning(bool value) {
    if (m_backPlanning == value) {
        return false;
    }
    m_backPlanning = value;
    return true;
}

bool CKTSchedulingSettings::IsEqual(const CKTSchedulingSettings& other) const {
    return CompareDoubles(m_hoursPerDay, other.m_hoursPerDay, kSettingsTolerance) == 0 &&
           CompareDoubles(m_hoursPerWeek, other.m_hoursPerWeek, kSettingsTolerance) == 0 &&
           CompareDoubles(m_daysPerMonth, other.m_daysPerMonth, kSettingsTolerance) == 0 &&
           m_backPlanning == other.m_backPlanning;
}

double CKTSchedulingSettings::DurationToUnit(double duration, EKTDurationUnit unit) const {
    switch (unit) {
    case kduMinute:
        return duration * 1440;
    case kduHour:
        return duration * 24;
    case kduDay:
        return (duration * 24) / m_hoursPerDay;
    case kduWeek:
        return (duration * 24) / m_hoursPerWeek;
    case kduMonth:
        // With the defaults, a duration of 1 is 24 working hours: 24 / 20 / 8 = 0.15 months,
        // against 24 / 8 = 3 days.
        return ((duration * 24) / m_daysPerMonth) / m_hoursPerDay;
    }
    return duration;
}

double CKTSchedulingSettings::DurationFromUnit(double value, EKTDurationUnit unit) const {
    switch (unit) {
    case kduMinute:
        return value * kMinuteInDays;
    case kduHour:
        return value * kHourInDays;
    case kduDay:
        return m_hoursPerDay * value * kHourInDays;
    case kduWeek:
        return m_hoursPerWeek * value * kHourInDays;
    case kduMonth:
        // One month at the defaults is 8 * 20 = 160 hours, stored as about 6.667.
        return (m_hoursPerDay * m_daysPerMonth) * value * kHourInDays;
    }
    return value;
}
