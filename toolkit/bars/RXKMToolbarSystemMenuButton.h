#pragma once
// The first item of the menu bar while a document window is maximised: the window's icon,
// which opens its system menu; a double click closes the window. Never saved with the bar.

#include "toolkit/bars/RXKMToolbarMenuButton.h"

class CRXKMToolbarSystemMenuButton : public CRXKMToolbarMenuButton {
    DECLARE_SERIAL(CRXKMToolbarSystemMenuButton)

public:
    CRXKMToolbarSystemMenuButton() = default;
    // Neither the menu nor the icon is owned.
    CRXKMToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon);

    // Only remembers the menu: its items are built when it opens.
    void CreateFromMenu(HMENU hMenu) override;
    // The items, each with the check mark and the disabled and greyed states the system menu
    // gives its command now.
    HMENU CreateMenu() const override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz = TRUE,
              BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
              BOOL bGrayDisabledButtons = TRUE) override;
    void OnDblClick(CWnd* pWnd) override;
    void CopyFrom(const CRXKMToolbarButton& src) override;
    BOOL CanBeStored() const override { return FALSE; }
    BOOL HasBorder() const override { return FALSE; }
    BOOL IsPopupAttached() const override { return FALSE; }

    HICON GetSysIcon() const { return m_hSysMenuIcon; }
    HMENU GetSysMenu() const { return m_hSystemMenu; }

protected:
    HICON m_hSysMenuIcon = nullptr;
    HMENU m_hSystemMenu = nullptr;
};
