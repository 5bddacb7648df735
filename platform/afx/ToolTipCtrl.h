#pragma once
// A tooltip control of the class library. A tool is a rectangle of a window with an id, or
// (id 0) the window itself.

#include "platform/afx/Wnd.h"
#include "platform/controls/CommonControlTypes.h"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)

public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle = 0, DWORD dwStyleEx = 0);

    // ---- Tools
    // The text LPSTR_TEXTCALLBACKW asks the owner for it with TTN_GETDISPINFO; no rectangle
    // means the window's client area.
    BOOL AddTool(CWnd* pWnd, LPCWSTR lpszText = LPSTR_TEXTCALLBACKW, LPCRECT lpRectTool = nullptr,
                 UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    void UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    BOOL GetToolInfo(TTTOOLINFOW& toolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void SetToolInfo(const TTTOOLINFOW* pToolInfo);
    int GetToolCount() const;
    // The tool under the point of the window (client coordinates), filled into lpToolInfo.
    BOOL HitTest(CWnd* pWnd, CPoint pt, TTTOOLINFOW* lpToolInfo) const;

    // ---- Showing
    void Activate(BOOL bActivate);
    // Hands a mouse message of a tool window to the control, which shows and hides tips.
    void RelayEvent(MSG* lpMsg);
    void Pop();
    void Update();
    void SetDelayTime(UINT nDelay);
    void SetDelayTime(DWORD dwDuration, int iTime);
    int GetDelayTime(DWORD dwDuration) const;
    int SetMaxTipWidth(int iWidth);
    int GetMaxTipWidth() const;
    void SetTipBkColor(COLORREF clr);
    COLORREF GetTipBkColor() const;
    void SetTipTextColor(COLORREF clr);
    COLORREF GetTipTextColor() const;

    // The tool's identity (and its rectangle and text when given) as the control wants it.
    void FillInToolInfo(TTTOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};
