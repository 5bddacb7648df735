#include "toolkit/customize/PropertySheetCtrl.h"

#include "platform/afx/PropertySheetTypes.h"
#include "platform/afx/TabCtrl.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

IMPLEMENT_DYNAMIC(CPropertySheetCtrl, CPropertySheet)

BEGIN_MESSAGE_MAP(CPropertySheetCtrl, CPropertySheet)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CPropertySheetCtrl::OnInitDialog() {
    const BOOL result = CPropertySheet::OnInitDialog();
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    // The dialog around the sheet has the buttons.
    for (const int id : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}) {
        if (HWND button = ::GetDlgItem(m_hWnd, id)) {
            ::ShowWindow(button, SW_HIDE);
        }
    }
    ResizeControl();
    return result;
}

void CPropertySheetCtrl::ResizeControl() {
    CTabCtrl* tab = GetTabControl();
    if (tab == nullptr || tab->GetSafeHwnd() == nullptr) {
        return;
    }
    CRect client;
    GetClientRect(client);
    tab->MoveWindow(client);
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = GetPage(i);
        if (page == nullptr || page->GetSafeHwnd() == nullptr) {
            continue;
        }
        CRect rect;
        page->GetWindowRect(rect);
        ScreenToClient(rect);
        page->SetWindowPos(nullptr, 0, 0, client.Width() - 3 * cxEdge,
                           client.Height() - rect.top - cyEdge,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CPropertySheetCtrl::OnSize(UINT nType, int cx, int cy) {
    CPropertySheet::OnSize(nType, cx, cy);
    ResizeControl();
}

BOOL CPropertySheetCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const BOOL handled = CPropertySheet::OnNotify(wParam, lParam, pResult);
    if (reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE) {
        ResizeControl();
    }
    return handled;
}

BOOL CPropertySheetCtrl::PreTranslateMessage(MSG* pMsg) {
    if (m_hAccel != nullptr && ::TranslateAcceleratorW(m_hWnd, m_hAccel, pMsg)) {
        return TRUE;
    }
    return CPropertySheet::PreTranslateMessage(pMsg);
}

void CPropertySheetCtrl::PostNcDestroy() {
    CPropertySheet::PostNcDestroy();
    if (m_bAutoDelete) {
        delete this;
    }
}
