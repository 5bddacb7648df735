/*
 * Draws and runs the menu item that expands a shortened popup menu. Clicks, openings and help
 * requests all end in OnClick, which finds the popup through its menu bar and expands it at once
 * or asks the bar for a delayed opening.
 */
#include "toolkit/bars/RXKMShowAllButton.h"

#include "platform/controls/CommonControlTypes.h"
#include "platform/user/MenuTypes.h"
#include "platform/user/UserTypes.h"
#include "toolkit/bars/RXKMKeyHelper.h"
#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/ToolkitRes.h"

#include <cstdlib>
#include <cwchar>

IMPLEMENT_DYNCREATE(CRXKMShowAllButton, CRXKMToolbarMenuButton)

SIZE CRXKMShowAllButton::OnCalculateSize(CDC* /*pDC*/, const CSize& /*sizeDefault*/,
                                         BOOL /*bHorz*/) {
    // The height follows the glyph: one 9 high gives an item of 15.
    return CSize(50, CRXKMMenuImages::GetSize().cy + 6);
}

void CRXKMShowAllButton::Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages*, BOOL /*bHorz*/,
                              BOOL, BOOL bHighlight, BOOL, BOOL) {
    CRect inner = rect;
    inner.DeflateRect(0, 1);
    FillInterior(pDC, inner, bHighlight);
    const CSize glyph = CRXKMMenuImages::GetSize();
    CRXKMMenuImages::Draw(pDC, CRXKMMenuImages::IdArowShowAll,
                          CPoint(inner.left + (inner.Width() - glyph.cx) / 2,
                                 inner.top + (inner.Height() - glyph.cy) / 2));
    CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
    // Pressed or checked wins over highlighted, so just one border is drawn.
    if ((m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0) {
        look->OnDrawButtonBorder(pDC, this, inner, CRXKMVisualManager::ButtonsIsPressed);
    } else if (bHighlight) {
        look->OnDrawButtonBorder(pDC, this, inner, CRXKMVisualManager::ButtonsIsHighlighted);
    }
}

// Any parent other than a popup menu bar answers FALSE. Inside one the answer is TRUE even if
// nothing opens, for instance when the delay option is off.
BOOL CRXKMShowAllButton::OnClick(CWnd* pWnd, BOOL bDelay) {
    auto* bar = dynamic_cast<CRXKMPopupMenuBar*>(pWnd);
    if (bar == nullptr) {
        return FALSE;
    }
    if (!bDelay) {
        if (CRXKMPopupMenu* popup = bar->GetPopupMenu()) {
            popup->ShowAllCommands();
        }
    } else if (CRXKMToolBar::m_bShowAllMenusAfterDelay) {
        bar->SetDelayedOpen(this, 2);
    }
    return TRUE;
}

BOOL CRXKMShowAllButton::OpenPopupMenu(CWnd* pWnd) {
    // Without a window the button falls back on its own parent.
    return OnClick(pWnd != nullptr ? pWnd : m_pWndParent, FALSE);
}

int CRXKMShowAllButton::QueryFrameTooltip(CWnd* /*pWndParent*/, TTTOOLINFOW* pTI) {
    if (pTI == nullptr) {
        return FALSE;
    }
    const ACCEL key{static_cast<BYTE>(FVIRTKEY | FCONTROL), VK_DOWN, 0};
    CString keyText;
    CRXKMKeyHelper(&key).Format(keyText);
    CString format;
    format.LoadString(IDS_RXKBARRES_EXPAND);
    CString text;
    text.Format(format, static_cast<LPCWSTR>(keyText));
    // Counts the terminating zero, so the copy below includes it.
    const size_t length = static_cast<size_t>(text.GetLength()) + 1;
    // The text needs its own block because the local string is gone on return; being from malloc,
    // it must be released with free.
    auto* copy = static_cast<wchar_t*>(std::malloc(length * sizeof(wchar_t)));
    std::wmemcpy(copy, static_cast<LPCWSTR>(text), length);
    pTI->lpszText = copy;
    pTI->uId = 0;
    return TRUE;
}
