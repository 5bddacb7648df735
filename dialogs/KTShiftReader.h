#pragma once
// Reads the five (from, to) pairs of shift texts of a working day, as the calendar dialog and
// the workspace's default calendar page both take them: each text empty or a time of day
// ("24:00" ends the day); the first pair with an empty text ends the list; a shift must end
// after it starts and may not touch or overlap an earlier one, bounds included.

#include <string>
#include <utility>
#include <vector>

enum ShiftReadCode : int { srOk = 0, srParseError = 1, srBackwards = 2, srOverlap = 3 };

struct ShiftReadResult {
    ShiftReadCode code = srOk;
    // The text that is no time, for a parse error.
    std::wstring badText;
    // The shifts read up to the first empty pair or the error, as fractions of a day.
    std::vector<std::pair<double, double>> shifts;
};

ShiftReadResult ReadShifts(const std::vector<std::pair<std::wstring, std::wstring>>& texts);
// "%02d:%02d" of a fraction of a day, rounded to the minute; 1.0 is "24:00".
std::wstring FormatShiftTime(double fraction);
