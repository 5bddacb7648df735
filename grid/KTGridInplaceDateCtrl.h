#pragma once
// A date picker for grid cells and dialog fields: a hidden child window shown over a cell,
// holding dates from 1601 to 9999; key-downs are offered to a hook first.

#include "grid/KTInplaceFont.h"

#include "framework/DoubleRect.h"
#include "framework/VNFontData.h"

#include "platform/afx/DateTimeCtrl.h"

#include <ctime>

class CKTGridInplaceDateCtrl : public CDateTimeCtrl {
public:
    // Without a rectangle the picker starts at (0, 0, 1, 1).
    CKTGridInplaceDateCtrl(CWnd* parent, const DoubleRect* rect, UINT id);
    ~CKTGridInplaceDateCtrl() override;

    // A date outside the picker's years leaves the picker as it was; answers whether it took.
    bool SetTime(const std::tm& time);
    // A zeroed record when the picker holds no valid date.
    void GetTime(std::tm& time) const;
    void Show(bool visible);
    void MoveTo(const DoubleRect& rect);
    void SetFocus();
    void SetFont(const CVNFont* font);
    BOOL PreTranslateMessage(MSG* message) override;
    // kind 0: key down, 1: character; modifiers bit 0 Shift, bit 1 Ctrl. True when used.
    virtual bool OnKeyHook(int kind, unsigned key, int modifiers);

    static constexpr int kFirstYear = 1601;
    static constexpr int kLastYear = 9999;

private:
    bool m_ownsWindow = false;
    CKTInplaceFont m_font;
};
