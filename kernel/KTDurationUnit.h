#pragma once

// The unit in which a duration or lag is shown and entered. Stored durations are always days
// of 24 working hours; files carry the unit as its number, so unknown numbers can arrive and
// are kept as they are.
enum EKTDurationUnit : int {
    kduMinute = 0,
    kduHour = 1,
    kduDay = 2, // the default unit of durations and lags
    kduWeek = 3,
    kduMonth = 4,
};
