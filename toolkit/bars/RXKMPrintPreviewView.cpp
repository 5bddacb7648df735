/*
 * Puts a toolkit toolbar into the framework's preview bar and keeps its size, its pages button and
 * the page text up to date. OnCreate builds the toolbar, remembers the two images of the pages
 * button and looks up the status bar; whatever is missing is skipped and the preview goes on. Each
 * resize then runs PositionToolbar, and the command update swaps the button's image. The later
 * methods therefore check the toolbar's and status bar's handles before using them.
 */
#include "toolkit/bars/RXKMPrintPreviewView.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/DialogBar.h"
#include "platform/afx/FrameWnd.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMStatusBar.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMGlobalUtils.h"

IMPLEMENT_DYNCREATE(CRXKMPrintPreviewView, CPreviewView)

BEGIN_MESSAGE_MAP(CRXKMPrintPreviewView, CPreviewView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CRXKMPrintPreviewView::OnUpdateNumPageChange)
END_MESSAGE_MAP()

namespace {

// The status bar's stretch pane.
constexpr int kStretchPane = 255;
constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE;

} // namespace

CRXKMPrintPreviewView::CRXKMPrintPreviewView() = default;

CRXKMPrintPreviewView::~CRXKMPrintPreviewView() {
    if (CRXKMStatusBar* statusBar = GetStatusBar()) {
        statusBar->SetPaneText(kStretchPane, L"", TRUE);
    }
    // The toolbar's window is a child of the framework's bar, not of this view, so it does not go
    // with the view's window.
    if (m_wndToolBar.GetSafeHwnd() != nullptr) {
        m_wndToolBar.DestroyWindow();
    }
}

CRXKMStatusBar* CRXKMPrintPreviewView::GetStatusBar() const {
    // A handle can be reused after its window is destroyed, so a live window is not enough: the
    // cast also requires that the object attached to it is a toolkit status bar.
    if (m_hWndStatusBar == nullptr || !::IsWindow(m_hWndStatusBar)) {
        return nullptr;
    }
    return dynamic_cast<CRXKMStatusBar*>(CWnd::FromHandlePermanent(m_hWndStatusBar));
}

int CRXKMPrintPreviewView::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    // m_pToolBar must already be set when the view's window is created; otherwise no toolkit
    // toolbar is made.
    if (CPreviewView::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    // Without its own toolbar the preview still works, through the framework's bar.
    if (m_pToolBar == nullptr || !m_wndToolBar.Create(m_pToolBar, kToolBarStyle, AFX_IDW_TOOLBAR)) {
        return 0;
    }
    if (!m_wndToolBar.LoadToolBar(IDR_RXKBARRES_PRINT_PREVIEW, 0, 0, TRUE)) {
        // Destroying the window clears its handle, which is how PositionToolbar, the command
        // update and the destructor know there is no toolbar.
        m_wndToolBar.DestroyWindow();
        return 0;
    }
    m_wndToolBar.SetOwner(this);
    // The toolbar replaces the framework's own buttons: they would paint through it.
    for (CWnd* child = m_pToolBar->GetWindow(GW_CHILD); child != nullptr;
         child = child->GetWindow(GW_HWNDNEXT)) {
        // GetWindow returns the permanent object of a window that has one, so comparing pointers
        // is enough to spare the toolbar.
        if (child != &m_wndToolBar) {
            child->ShowWindow(SW_HIDE);
        }
    }

    m_iPagesBtnIndex = m_wndToolBar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE);
    if (CRXKMToolbarButton* pages = m_wndToolBar.GetButton(m_iPagesBtnIndex)) {
        m_iOnePageImageIndex = pages->GetImage();
    }
    // The two-pages button is loaded just for its image and then removed. The index of the pages
    // button was taken before that, so it stays right only while the pages button comes first in
    // the toolbar resource.
    const int twoPages = m_wndToolBar.CommandToIndex(ID_RXKBARRES_PREVIEW_TWO_PAGES);
    if (CRXKMToolbarButton* button = m_wndToolBar.GetButton(twoPages)) {
        m_iTwoPageImageIndex = button->GetImage();
        m_wndToolBar.RemoveButton(twoPages);
    }
    for (UINT id :
         {static_cast<UINT>(AFX_ID_PREVIEW_PRINT), static_cast<UINT>(AFX_ID_PREVIEW_CLOSE)}) {
        m_wndToolBar.SetButtonTextMode(m_wndToolBar.CommandToIndex(id), nullptr, TRUE, TRUE);
    }

    CFrameWnd* frame = GetParentFrame();
    if (CRXKMDockManager* manager = CRXKMGlobalUtils::Instance().GetDockManager(frame)) {
        manager->AddControlBar(&m_wndToolBar);
    }
    PositionToolbar();

    // The status bar is looked for in the top-level frame, which in an MDI program is not the
    // parent frame that the dock manager was asked for.
    CFrameWnd* top = GetTopLevelFrame();
    CWnd* statusBar = top != nullptr ? top->GetDlgItem(AFX_IDW_STATUS_BAR) : nullptr;
    if (auto* toolkitStatusBar = dynamic_cast<CRXKMStatusBar*>(statusBar)) {
        m_hWndStatusBar = toolkitStatusBar->GetSafeHwnd();
        toolkitStatusBar->SetPaneText(kStretchPane, L"", TRUE);
    }
    return 0;
}

void CRXKMPrintPreviewView::OnSize(UINT nType, int cx, int cy) {
    CPreviewView::OnSize(nType, cx, cy);
    PositionToolbar();
}

void CRXKMPrintPreviewView::PositionToolbar() {
    CDialogBar* previewBar = m_pToolBar;
    CFrameWnd* frame = GetParentFrame();
    // OnSize comes here even when OnCreate ended without a toolbar, so having none is a normal
    // case.
    if (m_wndToolBar.GetSafeHwnd() == nullptr || previewBar == nullptr || frame == nullptr) {
        return;
    }
    const CSize size = m_wndToolBar.CalcFixedLayout(FALSE, TRUE);
    CRect client;
    frame->GetClientRect(&client);
    constexpr UINT flags = SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW;
    previewBar->SetWindowPos(nullptr, 0, 0, client.Width(), size.cy, flags | SWP_NOMOVE);
    m_wndToolBar.SetWindowPos(nullptr, 0, 0, client.Width(), size.cy, flags);
    // The framework lays out a dialog bar from m_sizeDefault, so RecalcLayout would bring back the
    // old height if this were not set first.
    previewBar->m_sizeDefault.cy = size.cy;
    frame->RecalcLayout();
    frame->UpdateWindow();
}

void CRXKMPrintPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI) {
    CPreviewView::OnUpdateNumPageChange(pCmdUI);
    CRXKMToolbarButton* button =
        m_wndToolBar.GetSafeHwnd() != nullptr ? m_wndToolBar.GetButton(m_iPagesBtnIndex) : nullptr;
    if (button == nullptr) {
        return;
    }
    // Showing one page, the button offers two, and the other way round. Only a change is
    // painted: the update runs at every idle moment.
    const UINT pages = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    // Zoomed out with two pages the button gets the one-page image; with one page, or at any
    // closer zoom whatever m_nPages says, it gets the two-pages image.
    const int image = pages == 1 ? m_iTwoPageImageIndex : m_iOnePageImageIndex;
    if (button->GetImage() == image) {
        return;
    }
    button->SetImage(image);
    CRect rect;
    m_wndToolBar.GetItemRect(m_iPagesBtnIndex, &rect);
    m_wndToolBar.InvalidateRect(&rect, TRUE);
}

void CRXKMPrintPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) {
    if (m_pPreviewInfo == nullptr) {
        return;
    }
    const CString text = GetPageDescription(nPage, nPagesDisplayed);
    if (CRXKMStatusBar* statusBar = GetStatusBar()) {
        statusBar->SetPaneText(kStretchPane, text, TRUE);
    } else if (CFrameWnd* frame = GetParentFrame()) {
        // SendMessage returns only after the frame has handled the text, so the pointer into the
        // local string stays valid long enough.
        frame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
}
