/*
 * Turns pairs of texts into shifts one by one and stops at the first empty pair or error, keeping
 * the shifts already read; FormatShiftTime goes the other way, from a fraction to a text.
 */
#include "dialogs/KTShiftReader.h"

#include "framework/TimeEditCtrlImp.h"

#include <cmath>
#include <cwchar>

ShiftReadResult ReadShifts(const std::vector<std::pair<std::wstring, std::wstring>>& texts) {
    ShiftReadResult result;
    for (const auto& [fromText, toText] : texts) {
        double times[2] = {0.0, 0.0};
        bool empty = false;
        int index = 0;
        for (const std::wstring* text : {&fromText, &toText}) {
            int hour = 0;
            int minute = 0;
            // An empty text doesn't keep the pair's other text from being parsed, so an empty
            // start with an unreadable end is a parse error, not the end of the list.
            if (text->empty()) {
                empty = true;
            } else if (!ParseTimeOfDay(text->c_str(), times[index], hour, minute)) {
                result.code = srParseError;
                result.badText = *text;
                return result;
            }
            ++index;
        }
        if (empty)
            break;
        const double from = times[0];
        const double to = times[1];
        if (to <= from) {
            result.code = srBackwards;
            return result;
        }
        for (const auto& [shiftFrom, shiftTo] : result.shifts) {
            // 08:00-12:00 followed by 12:00-13:00 is an overlap, as both bounds count.
            if (from <= shiftTo && shiftFrom <= to) {
                result.code = srOverlap;
                return result;
            }
        }
        result.shifts.emplace_back(from, to);
    }
    return result;
}

std::wstring FormatShiftTime(double fraction) {
    // 0.5 gives 720 minutes, so "12:00"; rounding absorbs fractions a double can't hold exactly.
    const long minutes = std::lround(fraction * 24.0 * 60.0);
    wchar_t text[16] = {};
    std::swprintf(text, 16, L"%02ld:%02ld", minutes / 60, minutes % 60);
    return text;
}
