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
// Digits typed into a date show in their fields as typed, each field taking at most its width;
// a whole date typed into a later field ("1/29/2027" into the year) is laid out from the first
// field, as if typed there, and a key that has no place beeps. They are read as one date when the
// typing ends (Enter, Tab, an arrow key, the calendar, the focus leaving), by the reader of
// every typed date (platform::ReadShortDate): a date sets exactly that day, anything else
// beeps and leaves the date as it was before the typing. Asked for its date meanwhile, the
// picker answers what the typing would give.
//
// Every change the user makes reaches the parent as DTN_DATETIMECHANGE; the calendar's
// opening and closing as DTN_DROPDOWN and DTN_CLOSEUP. Dates set by message are not
// reported.

#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/Control.h"

#include <string>
#include <string_view>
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

    // The style's bits that choose the fields: a short or long date, or a time.
    DWORD FormatStyle() const { return Style() & 0x0C; }
    bool ShowsTime() const { return FormatStyle() == 0x08; }
    bool HasNone() const { return (Style() & DTS_SHOWNONE) != 0; }
    bool HasButton() const { return !(Style() & DTS_UPDOWN); }
    bool IsShown() const { return !HasNone() || m_checked; }

    void BuildFields();
    std::wstring FieldText(std::size_t index) const;
    std::vector<CRect> FieldRects() const;
    static bool IsEditable(Kind kind);
    int NextEditable(int from, int direction) const;
    CRect CheckRect() const;
    CRect ButtonRect() const;
    CRect TextRect() const;

    SYSTEMTIME InRange(SYSTEMTIME time) const;
    // A new date from the user: kept within the range, shown, reported when it changed.
    void Change(SYSTEMTIME next);
    void Report();
    void StepField(int delta);
    void TypeDigit(int digit);
    void TypeTimeDigit(int digit);
    static bool TakesDigits(Kind kind);
    // The fields' digits that typing `keys` (digits and separators) gives, beginning in the
    // field `start`, and the field the next key goes to. False when a key has no place: a
    // digit for a field full to its width or one that takes none, a separator after the last
    // field's digits. `run` takes digits alone, each field to its full width.
    bool LayTypedDate(std::wstring_view keys, int start, bool run, std::vector<std::wstring>& typed,
                      int& focus) const;
    // A digit or a separator typed into a date. A field takes at most its width; a whole date
    // typed into a later field is laid out from the first; a key with no place beeps.
    void TypeDateKey(wchar_t key);
    // Ends a number being typed into the focused time field.
    void FinishTyping();
    // The date the digits typed so far give, in range; false when no date is being typed or
    // the fields as typed show no date.
    bool ReadTypedDate(SYSTEMTIME& date) const;
    // Ends the typing of a date: its date, or a beep and the date from before.
    void EndTypedDate();
    // A separator typed after a field's digits: on to the next field.
    void SkipToNextField();
    // The user moves to a field: the typing there ends.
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
    DWORD m_fieldsStyle = 0xFFFFFFFF; // the format style the fields were built for
    int m_focus = -1;
    // The number being typed into the focused time field, and its digits so far.
    int m_typed = 0;
    int m_typedDigits = 0;
    // The digits typed into each field of a date since its typing began; empty while no date
    // is being typed. The keys typed since then, the field they are laid out from, and whether
    // they are a run of digits laid out field by full field.
    std::vector<std::wstring> m_typedDate;
    std::wstring m_typedKeys;
    int m_typingStart = -1;
    bool m_typingRun = false;
    HWND m_calendar = nullptr;
    bool m_dropped = false;
    HWND m_updown = nullptr;
    HWND m_typing = nullptr;
    WNDPROC m_typingProc = nullptr;
};

} // namespace platform::controls
