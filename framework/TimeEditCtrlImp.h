#pragma once
// The time of day typed into an edit box ("8:30"): kept as a fraction of a day with a flag
// that says whether a valid time is present, checked on Return or when the box is left,
// rewritten as "%02d:%02d", and reported to the owner (1: the time changed, appeared or
// disappeared; 2: the typed text is not a time). "24:00" is taken as the end of the day.

#include "framework/CtrlImp.h"

// The typed text read as a time of day: hours 0-23 and minutes 0-59 around one separator
// character, or "24:00" (1.0, the end of the day). False for anything else.
bool ParseTimeOfDay(const wchar_t* text, double& fraction, int& hour, int& minute);

class CVNTimeEditCtrlImp : public virtual CVNCtrlImp {
public:
    static constexpr int kTimeChanged = 1;
    static constexpr int kInvalidText = 2;

    virtual double GetTime() { return m_time; }
    // Silently, showing the time of day of any date value; exactly 1.0 is the end of the day.
    virtual void SetTime(double value);
    virtual bool ParseText(const CString& text);
    virtual bool ValidateText();
    virtual bool HasTime() { return m_hasTime; }
    // Never notifies.
    virtual void Clear();
    virtual void SetTimeValue(double value, bool notify);
    virtual CString FormatTime(int hour, int minute);
    virtual CString GetTimeText();
    virtual void SetHasTime(bool hasTime) { m_hasTime = hasTime; }
    virtual void Notify(int code) = 0;

private:
    void StoreTime(double fraction, bool notify);

    double m_time = 0.0;
    bool m_hasTime = false;
};
