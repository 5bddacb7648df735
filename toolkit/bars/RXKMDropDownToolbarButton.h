#pragma once
// A button that stands for a whole drop-down toolbar: it shows the image of the command chosen
// last from it with a small triangle. A short click runs that command; holding the mouse button
// for 500 ms drops the toolbar down, and a button chosen there runs and becomes the command.

#include "toolkit/bars/RXKMToolbarButton.h"

class CRXKMDropDownFrame;
class CRXKMDropDownToolBar;

class CRXKMDropDownToolbarButton : public CRXKMToolbarButton {
    DECLARE_SERIAL(CRXKMDropDownToolbarButton)

public:
    static constexpr UINT kHoldDelay = 500;

    CRXKMDropDownToolbarButton();
    CRXKMDropDownToolbarButton(LPCWSTR lpszName, CRXKMDropDownToolBar* pToolBar);
    ~CRXKMDropDownToolbarButton() override;

    // The button record, the source toolbar's id, the name and the current image; loading
    // binds to the live drop-down toolbar of that id, when there is one.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CRXKMToolbarButton& src) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz = TRUE,
              BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
              BOOL bGrayDisabledButtons = TRUE) override;
    // The press starts the hold timer; the timer's own call drops the toolbar (or closes it).
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    // A release while the timer still runs lets the bar send the current command.
    BOOL OnClickUp() override;
    void OnCancelMode() override;
    BOOL OnContextHelp(CWnd* pWnd) override;
    // The image and text entries of the customise menu do not apply: greyed.
    BOOL AdjustCustomizeMenu(void* pMenu) override;
    BOOL IsOnRegularToolbar() const override { return m_bExtraSize && !m_bInternalDraw; }
    BOOL FillMenuItemText(CRXKMToolbarMenuButton& item) override;
    int DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    BOOL IsDroppedDown() const override { return m_pPopupMenu != nullptr; }

    // The command, and the image it has among the source toolbar's buttons.
    void SetCurrentCommand(UINT uiCmd);
    CRXKMDropDownToolBar* GetDropDownToolBar() const { return m_pToolBar; }
    CRXKMDropDownFrame* GetDropDownFrame() const { return m_pPopupMenu; }
    const CString& GetName() const { return m_strName; }
    int GetCurrentImage() const { return m_iSelectedImage; }
    BOOL IsHoldTimerRunning() const { return m_uiTimer != 0; }
    // The frame tells its button it is going.
    void OnFrameClosed();

protected:
    void OpenFrame(BOOL bDelay);
    void CloseFrame();
    void StopTimer();
    static void OnHoldTimer(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

    CRXKMDropDownToolBar* m_pToolBar = nullptr;
    CString m_strName;
    CRXKMDropDownFrame* m_pPopupMenu = nullptr;
    CWnd* m_pWndParent = nullptr;
    UINT_PTR m_uiTimer = 0;
    int m_iSelectedImage = 0;
    BOOL m_bInternalDraw = FALSE;
    BOOL m_bLocalUserButton = FALSE;

    // The one button whose hold timer runs.
    static CRXKMDropDownToolbarButton* m_pWndWaiting;
};
