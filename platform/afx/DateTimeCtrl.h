#pragma once
// A date and time picker control of the class library.

#include "platform/afx/Wnd.h"
#include "platform/controls/CommonControlTypes.h"

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // No time (nullptr) clears the check box of a DTS_SHOWNONE control.
    BOOL SetTime(const SYSTEMTIME* pTimeNew = nullptr);
    // GDT_VALID with the time, GDT_NONE when a DTS_SHOWNONE control is unchecked.
    DWORD GetTime(SYSTEMTIME* pTimeDest) const {
        return static_cast<DWORD>(
            SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
    }
    // Either limit may be absent (nullptr).
    BOOL SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange);
    DWORD GetRange(SYSTEMTIME* pMinRange, SYSTEMTIME* pMaxRange) const;
    HWND GetMonthCalCtrl() const { return reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL)); }
};
