#pragma once
// A toolbar button that holds an edit control over its rectangle while it sits on a horizontal
// bar (a vertical bar shows it as a plain button). Every edit-box button of the same command,
// in every toolbar, shows the same text; the text is saved with the bar.

#include "toolkit/bars/RXKMToolbarButton.h"

class CEdit;
class CRXKMToolbarEditCtrl;

class CRXKMToolbarEditBoxButton : public CRXKMToolbarButton {
    DECLARE_SERIAL(CRXKMToolbarEditBoxButton)

public:
    static constexpr DWORD kDefaultEditStyle = 0x50000080; // child, visible, automatic scroll
    static constexpr int kDefaultWidth = 150;

    CRXKMToolbarEditBoxButton();
    CRXKMToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle = 0x0080, int iWidth = 0);
    ~CRXKMToolbarEditBoxButton() override;

    // The button record, then width, edit style and the text.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CRXKMToolbarButton& src) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnMove() override;
    void OnSize(int iSize) override;
    HWND GetControlWindow() const override;
    BOOL CanBeResized() const override { return TRUE; }
    BOOL HasBorder() const override { return !IsControlVisible(); }
    // The click belongs to a visible control.
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    // An update of the control's text goes to every other edit box of the command; yes unless
    // the button wrote the text itself.
    BOOL NotifyCommand(int iNotifyCode) override;
    void SyncWithSameCommand() override;
    HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor) override;
    void OnShow(BOOL bShow) override;
    void SetStyle(UINT nStyle) override;
    void Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz = TRUE,
              BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
              BOOL bGrayDisabledButtons = TRUE) override;
    // With text shown below on a horizontal bar: centred on the text, from the button's top to
    // its own bottom.
    CRect GetRect() const override;
    int DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;

    virtual CEdit* CreateEdit(DWORD dwStyle, const CRect& rect, CWnd* pWndParent, UINT nID);
    // Keeps the text and writes it into the control without the control's update counting.
    virtual void SetContents(const CString& strContents);

    const CString& GetContents() const { return m_strContents; }
    CEdit* GetEditBox() const { return m_pWndEdit; }
    int GetWidth() const { return m_iWidth; }
    // Set by the control while it has the focus or the mouse.
    void SetHighlighted(BOOL bHighlight);

protected:
    // The text shown below the control on a horizontal bar, or none.
    BOOL HasTextBelow() const { return m_bTextBelow && m_bHorz && !m_strText.IsEmpty(); }
    void DestroyEdit();

    DWORD m_dwStyle = kDefaultEditStyle;
    CEdit* m_pWndEdit = nullptr;
    CString m_strContents;
    BOOL m_bChangingText = FALSE;
    int m_iWidth = kDefaultWidth;
    BOOL m_bIsHotEdit = FALSE;
};
