#pragma once
// The cells of the month calendar: seven weekday headers and 42 days, six weeks of seven.

#include <string>

class CKTCalendarCtrlCellBase {
public:
    virtual ~CKTCalendarCtrlCellBase() = default;
    std::wstring text;
    bool selected = false;
};

class CKTCalendarCtrlHeaderCell : public CKTCalendarCtrlCellBase {};

class CKTCalendarCtrlCell : public CKTCalendarCtrlCellBase {
public:
    double date = 0.0;
    int year = 0;
    int month = 0;
    int day = 0;
    CKTCalendarCtrlHeaderCell* header = nullptr;
};
