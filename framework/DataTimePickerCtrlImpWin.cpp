/*
 * Exchanges a date and a display format with a date-time picker window. Dates travel in messages
 * as a SYSTEMTIME and are turned into the double value and back through DateTimeParts, while the
 * format lives only in the window style.
 */
#include "framework/DataTimePickerCtrlImpWin.h"

#include "kernel/DateTimeParts.h"

#include "platform/controls/CommonControlTypes.h"
#include "platform/user/User.h"

namespace {

// SetFormat clears these bits before it adds any, so that an earlier format cannot mix with the
// new one.
constexpr DWORD kFormatBits = 0x1 | 0x4 | 0x8;

} // namespace

double CVNDataTimePickerCtrlImpWin::GetTime() {
    if (GetHwnd() == nullptr)
        return 0.0;
    SYSTEMTIME time{};
    if (Send(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) != GDT_VALID)
        return 0.0;
    DateTimeParts parts;
    parts.year = time.wYear;
    parts.month = time.wMonth;
    parts.day = time.wDay;
    parts.hour = time.wHour;
    parts.minute = time.wMinute;
    parts.second = time.wSecond;
    parts.weekday = time.wDayOfWeek;
    return parts.ToOleDate();
}

int CVNDataTimePickerCtrlImpWin::SetTime(double date) {
    DateTimeParts parts;
    parts.FromOleDate(date);
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(parts.year);
    time.wMonth = static_cast<WORD>(parts.month);
    time.wDay = static_cast<WORD>(parts.day);
    time.wHour = static_cast<WORD>(parts.hour);
    time.wMinute = static_cast<WORD>(parts.minute);
    time.wSecond = static_cast<WORD>(parts.second);
    // GDT_VALID tells the picker that the structure holds a date.
    return static_cast<int>(Send(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time)));
}

int CVNDataTimePickerCtrlImpWin::GetFormat() {
    const auto style = static_cast<DWORD>(::GetWindowLongW(GetHwnd(), GWL_STYLE));
    // The time format is told by its own bit alone.
    if (style & 0x8)
        return kTime;
    // A style with neither the time bit nor the long date bit reads as the short date.
    return (style & DTS_LONGDATEFORMAT) != 0 ? kLongDate : kShortDate;
}

// The short date, like an unknown value, adds no bit: clearing the mask is what selects it.
void CVNDataTimePickerCtrlImpWin::SetFormat(int format) {
    auto style = static_cast<DWORD>(::GetWindowLongW(GetHwnd(), GWL_STYLE)) & ~kFormatBits;
    if (format == kLongDate)
        style |= DTS_LONGDATEFORMAT;
    else if (format == kTime)
        style |= DTS_TIMEFORMAT;
    ::SetWindowLongW(GetHwnd(), GWL_STYLE, static_cast<LONG>(style));
}
