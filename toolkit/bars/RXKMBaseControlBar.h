#pragma once
// The root of every toolkit bar. What the look reads of a bar so far: its bar style (the
// class library's control-bar style word: border bits 0x0F00, the floating bit 0x1) and its
// behaviour bits (1 can float, 2 can auto-hide, 4 dockable, 8 can be closed).

#include "platform/afx/ControlBar.h"
#include "platform/afx/Wnd.h"

constexpr DWORD RXKM_CBRS_FLOAT = 0x1;

class CRXKMBaseControlBar : public CWnd {
public:
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    DWORD GetControlBarStyle() const { return m_dwControlBarStyle; }
    void SetControlBarStyle(DWORD dwStyle) { m_dwControlBarStyle = dwStyle; }

    virtual BOOL IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
    virtual BOOL CanFloat() const { return (m_dwControlBarStyle & RXKM_CBRS_FLOAT) != 0; }

protected:
    DWORD m_dwStyle = 0;
    DWORD m_dwControlBarStyle = 0;
};
