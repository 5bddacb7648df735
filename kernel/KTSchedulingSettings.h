#pragma once
// The workspace's scheduling settings: how many working hours make a day and a week, how many
// working days a month, and the back-planning flag. The three numbers divide every duration
// shown in days, weeks or months, so none of them may be zero, negative or not a number.

#include "kernel/KTDurationUnit.h"

class CKTSchedulingSettings {
public:
    static constexpr double kDefaultHoursPerDay = 8.0;
    static constexpr double kDefaultHoursPerWeek = 40.0;
    static constexpr double kDefaultDaysPerMonth = 20.0;

    // A value the three numbers may take: finite and above zero.
    static bool IsAcceptable(double value);
    // Settings as a file holds them; each refused number takes its default instead.
    static CKTSchedulingSettings FromStored(double hoursPerDay, double hoursPerWeek,
                                            double daysPerMonth, bool backPlanning);

    double GetHoursPerDay() const { return m_hoursPerDay; }
    double GetHoursPerWeek() const { return m_hoursPerWeek; }
    double GetDaysPerMonth() const { return m_daysPerMonth; }
    bool GetBackPlanning() const { return m_backPlanning; }

    // Each setter answers whether the value changed: false, and nothing written, for a
    // refused number or one exactly equal to the current value.
    bool SetHoursPerDay(double value);
    bool SetHoursPerWeek(double value);
    bool SetDaysPerMonth(double value);
    bool SetBackPlanning(bool value);

    // Equal when the numbers differ by no more than 1e-6 each and the flags match.
    bool IsEqual(const CKTSchedulingSettings& other) const;

    // A stored duration (days of 24 working hours) in `unit`, and back. An unknown unit
    // passes the value through unchanged.
    double DurationToUnit(double duration, EKTDurationUnit unit) const;
    double DurationFromUnit(double value, EKTDurationUnit unit) const;

private:
    double m_hoursPerDay = kDefaultHoursPerDay;
    double m_hoursPerWeek = kDefaultHoursPerWeek;
    double m_daysPerMonth = kDefaultDaysPerMonth;
    bool m_backPlanning = false;
};
