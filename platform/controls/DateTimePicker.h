#pragma once
// The "SysDateTimePick32" class: a date (the locale's short or long form) or a time of day
// shown as fields the user edits one at a time: Left and Right move between fields, Up and
// Down step the focused one (wrapping within it), digits type into it (two digits, or one that
// no second can follow, fill a field and move on; a separator after fewer moves on as well).
// Each time the picker gains the focus it starts at its first field. A button opens a
// month calendar under the field (at its right edge with DTS_RIGHTALIGN); DTS_UPDOWN puts an
// up-down control there instead. DTS_SHOWNONE adds a check box that says whether there is a
// date at all; DTS_APPCANPARSE lets F2 open the text for typing, which the parent reads
// through DTN_USERSTRING.
//
// Every change the user makes reaches the parent as DTN_DATETIMECHANGE; the calendar's
// opening and closing as DTN_DROPDOWN and DTN_CLOSEUP. Dates set by message are not
// reported.

#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/Control.h"

#include <string>
#include <vector>

namespace platform::controls {

class DateTimePicker : public Control {
public:
    DateTimePicker(HWND hwnd, const CREATESTRUCTW& create);

    // For the calendar: closes it without a choice.
    void CloseCalendar();

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    enum class Kind { Literal, Day, Month, MonthName, Year, Weekday, Hour, Minute, Second, AmPm };
    struct Field {
        Kind kind;
        std::wstring text; // the literal, or the picture of a date field
    };

    bool ShowsTime() const { return (Style() & 0x0C) == 0x08; }
    bool HasNone() const { return (Style() & DTS_SHOWNONE) != 0; }
    bool HasButton() const { return !(Style() & DTS_UPDOWN); }
    bool IsShown() const { return !HasNone() || m_checked; }

    void BuildFields();
    std::wstring FieldText(const Field& field) const;
    std::vector<CRect> FieldRects() const;
    static bool IsEditable(Kind kind);
    int NextEditable(int from, int direction) const;
    CRect CheckRect() const;
    CRect ButtonRect() const;
    CRect TextRect() const;

    // A new date from the user: kept within the range, shown, reported when it changed.
    void Change(SYSTEMTIME next);
    void Report();
    void StepField(int delta);
    void TypeDigit(int digit);
    // Ends a number being typed into the focused field (a short year is completed).
    void FinishTyping();
    // A separator typed after a field's digits: on to the next field.
    void SkipToNextField();
    void FocusField(int index);
    void SetChecked(bool checked);

    void DropDown();
    void OnCalendarNotice(const NMHDR& header);
    void BeginTyping();
    void EndTyping(bool accept);
    static LRESULT TypingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    SYSTEMTIME m_time{};
    bool m_checked = true;
    SYSTEMTIME m_min{};
    SYSTEMTIME m_max{};
    DWORD m_range = 0; // GDTR_MIN | GDTR_MAX
    std::vector<Field> m_fields;
    DWORD m_fieldsStyle = 0xFFFFFFFF;
    int m_focus = -1;
    int m_typed = 0;
    int m_typedDigits = 0;
    HWND m_calendar = nullptr;
    bool m_dropped = false;
    HWND m_updown = nullptr;
    HWND m_typing = nullptr;
    WNDPROC m_typingProc = nullptr;
};

} // namespace platform::controls
