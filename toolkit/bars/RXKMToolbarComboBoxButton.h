#pragma once
// A toolbar button that holds a combo box while it sits on a horizontal bar (a vertical bar
// shows it as a plain button). Drawn flat, the button paints the combo itself and a drop-down
// combo's only live child is its edit part. Every combo-box button of the same command shows
// the same text and selection; the items, their data and the selection are saved with the bar.

#include "platform/base/List.h"
#include "toolkit/bars/RXKMToolbarButton.h"

class CComboBox;
class CRXKMComboEdit;

class CRXKMToolbarComboBoxButton : public CRXKMToolbarButton {
    DECLARE_SERIAL(CRXKMToolbarComboBoxButton)

public:
    // Child, visible, vertical scroll, no integral height, drop-down list.
    static constexpr DWORD kDefaultComboStyle = 0x50200403;
    static constexpr int kDefaultWidth = 150;

    CRXKMToolbarComboBoxButton();
    CRXKMToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle = 0x0003, int iWidth = 0);
    ~CRXKMToolbarComboBoxButton() override;

    // The button record, then width, style, selection, text, drop-down height, the item texts
    // (a string list) and one data value per item.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CRXKMToolbarButton& src) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnMove() override;
    void OnSize(int iSize) override;
    HWND GetControlWindow() const override;
    BOOL CanBeResized() const override { return TRUE; }
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    BOOL NotifyCommand(int iNotifyCode) override;
    void SyncWithSameCommand() override;
    HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor) override;
    void OnShow(BOOL bShow) override;
    void SetStyle(UINT nStyle) override;
    BOOL HasFocus() const override;
    BOOL IsOwnerOf(HWND hwnd) const override;
    void EnableControl(BOOL bEnable = TRUE) override;
    BOOL IsControlVisible() const override;
    BOOL FillMenuItemText(CRXKMToolbarMenuButton& item) override;
    void Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz = TRUE,
              BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
              BOOL bGrayDisabledButtons = TRUE) override;
    int DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;

    virtual CComboBox* CreateCombo(DWORD dwStyle, const CRect& rect, CWnd* pWndParent, UINT nID);
    // Called after the items were filled in and after they were cleared.
    virtual void OnAddItem() {}
    virtual void OnClearData() {}

    // The new item's index (also added to a live combo).
    int AddItem(LPCWSTR lpszItem, DWORD_PTR dwData = 0);
    void RemoveAllItems();
    int GetCount() const { return static_cast<int>(m_lstItems.GetCount()); }
    CString GetItem(int iIndex) const;
    DWORD_PTR GetItemData(int iIndex) const;
    int GetCurSel() const { return m_iSelIndex; }
    const CString& GetText() const { return m_strEdit; }
    // FALSE for an index outside the items or a selection the combo refuses; with notify a
    // live combo's selection is told to the other buttons of the command.
    BOOL SelectItem(int iIndex, BOOL bNotify = TRUE);

    CComboBox* GetComboBox() const { return m_pWndCombo; }
    CRXKMComboEdit* GetEditCtrl() const { return m_pWndEdit; }
    // The edit part's Enter: the typed text becomes the current text.
    void SetText(const CString& strText);
    void SetHighlighted(BOOL bHighlight);
    void InvalidateCombo();

    // The button draws the combo itself; nothing turns it off.
    static BOOL m_bFlat;

protected:
    bool IsDropDown() const { return (m_dwStyle & 0x3) == 0x2; }
    bool HasLiveCombo() const;
    // Places the combo, takes its rectangle and, drawn flat, the button's and the edit part's.
    void AdjustRect();
    void DestroyControls();
    // The items and data from the live combo.
    void ReadItemsFromCombo();

    DWORD m_dwStyle = kDefaultComboStyle;
    CComboBox* m_pWndCombo = nullptr;
    CRXKMComboEdit* m_pWndEdit = nullptr;
    CStringList m_lstItems;
    CList<DWORD_PTR, DWORD_PTR> m_lstItemData;
    int m_iWidth = kDefaultWidth;
    int m_iSelIndex = -1;
    CString m_strEdit;
    CRect m_rectCombo;
    CRect m_rectButton;
    int m_nDropDownHeight = 150;
    int m_nControlHeight = 22;
    BOOL m_bIsHotEdit = FALSE;
};
