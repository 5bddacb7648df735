#pragma once
// The chevron at the end of a docked toolbar: it collects the buttons that do not fit (and,
// when an application sets one, a customise command) and takes no room when it has neither.
// It is never saved with the bar.

#include "toolkit/bars/RXKMToolbarMenuButton.h"

#include <memory>
#include <vector>

class CCustomizeButton : public CRXKMToolbarMenuButton {
    DECLARE_SERIAL(CCustomizeButton)

public:
    CCustomizeButton() = default;

    void OnChangeParentWnd(CWnd* pWndParent) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz = TRUE,
              BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
              BOOL bGrayDisabledButtons = TRUE) override;
    void CopyFrom(const CRXKMToolbarButton& src) override;
    BOOL CanBeStored() const override { return FALSE; }
    BOOL HasBorder() const override { return FALSE; }
    BOOL IsEditable() const override { return FALSE; }
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    // A popup menu already filled with CreateMenuItems.
    CRXKMPopupMenu* CreatePopupMenu() override;

    void SetCustomizeCommand(UINT uiCmd, LPCWSTR lpszText) {
        m_iCustomizeCmdId = uiCmd;
        m_strCustomizeText = lpszText;
    }
    UINT GetCustomizeCmdId() const { return m_iCustomizeCmdId; }
    const CString& GetCustomizeText() const { return m_strCustomizeText; }
    CRXKMToolBar* GetParentToolbar() const { return m_pWndParentToolbar; }
    void SetEmpty(BOOL bIsEmpty) { m_bIsEmpty = bIsEmpty; }
    BOOL IsEmpty() const { return m_bIsEmpty; }
    // The items of its menu, newly made: the hidden buttons in order without leading or
    // trailing separators (a separator, or a button that is neither a command nor a menu,
    // becomes a separator; a menu button comes as itself; a command with its text, or its
    // tool-tip name when it has none), then the customise command when there is one.
    std::vector<std::unique_ptr<CRXKMToolbarMenuButton>> CreateMenuItems() const;
    // The toolbar's buttons that do not fit, in toolbar order (not owned).
    std::vector<CRXKMToolbarButton*>& GetInvisibleButtons() { return m_lstInvisibleButtons; }

protected:
    UINT m_iCustomizeCmdId = 0;
    CString m_strCustomizeText;
    CRXKMToolBar* m_pWndParentToolbar = nullptr;
    BOOL m_bIsEmpty = FALSE;
    std::vector<CRXKMToolbarButton*> m_lstInvisibleButtons;
};
