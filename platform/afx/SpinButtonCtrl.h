/*
 * Thin wrappers that turn calls into UDM_ messages; range, position, base and buddy are all held
 * by the control. Range and position come in two forms: the older one packs 16-bit values into one
 * parameter, and the one ending in 32 carries full integers.
 */
#pragma once
// An up-down (spin button) control of the class library.

#include "platform/afx/Wnd.h"
#include "platform/controls/CommonControlTypes.h"

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper) {
        // The upper limit goes in the low word and the lower in the high word, the order GetRange
        // unpacks.
        SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower));
    }
    void SetRange32(int nLower, int nUpper) {
        SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
    }
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const {
        // Both limits come back through the pointers, so the message's own result is not used.
        SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                    reinterpret_cast<LPARAM>(&upper));
    }
    int SetPos(int nPos) {
        // MAKELPARAM keeps only the low 16 bits, so 70000 would arrive as 4464; SetPos32 takes
        // such values whole.
        return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0)));
    }
    // The position in the low word; the high word is nonzero when the buddy's text is not a
    // number in range.
    int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }
    int SetPos32(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos)); }
    int GetPos32(BOOL* lpbError = nullptr) const {
        return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
    }
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    int SetBase(int nBase) {
        return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(nBase)));
    }
    UINT GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }
    BOOL SetAccel(int nAccel, UDACCEL* pAccel) {
        // nAccel is the number of elements in the array at pAccel, which must really hold that
        // many.
        return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(nAccel),
                                             reinterpret_cast<LPARAM>(pAccel)));
    }
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const {
        return static_cast<UINT>(SendMessage(UDM_GETACCEL, static_cast<WPARAM>(nAccel),
                                             reinterpret_cast<LPARAM>(pAccel)));
    }
};
