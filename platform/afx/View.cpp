/*
 * Ties a view window to its document and frame. On creation the view adds itself to the document
 * found in the create context, and its destructor takes it out again. Painting prepares the DC and
 * then calls OnDraw; a mouse click makes the view the active one in its frame; commands go to the
 * view first and then to the document. A view owns itself: it is deleted when its window is gone,
 * so it has to be allocated with new.
 */
#include "platform/afx/View.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PaintDc.h"
#include "platform/afx/PrintInfo.h"
#include "platform/gdi/UserDraw.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView() {
    // The document lists its views, so without this it would keep a pointer to a deleted one.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCTW& cs) {
    // A class set by a derived view is kept. The 1 added to the colour is the Windows convention
    // for system colours as brushes, which keeps colour 0 apart from a null brush.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                           ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // A view's border is the sunken client edge.
    if (cs.style & WS_BORDER) {
        cs.style &= ~static_cast<LONG>(WS_BORDER);
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return cs.lpszClass != nullptr;
}

void CView::PostNcDestroy() {
    // The last message of the window has been handled, so nothing may touch the view after this.
    delete this;
}

int CView::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The creation parameter of the window must be a CCreateContext or null, since the cast does
    // not check. Without a context or document the view simply stays unattached.
    auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy() {
    CFrameWnd* frame = GetParentFrame();
    // The frame must let go of the view while it still exists, or it would go on using a deleted
    // object.
    if (frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr);
    CWnd::OnDestroy();
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    const int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // If the base class refused activation, the frame's active view and the focus stay as they
    // are.
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
        return result;
    if (CFrameWnd* frame = GetParentFrame()) {
        HWND focus = ::GetFocus();
        // The view is already active, but the focus went outside it, for instance to a control in
        // a bar; OnActivateView is called directly to fetch it back. A focus in a child of the
        // view is left there.
        if (frame->GetActiveView() == this && focus != m_hWnd && !::IsChild(m_hWnd, focus))
            OnActivateView(TRUE, this, this);
        else
            frame->SetActiveView(this);
    }
    return result;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate() {
    // No sender and no hint stand for a change of everything.
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// pInfo is null for screen painting, where nothing is decided. With an unknown last page, page 1
// sets the flag and page 2 clears it, which ends the loop in PrintJob.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
    // A document that did not say how long it is prints one page.
    if (pInfo)
        pInfo->m_bContinuePrinting =
            pInfo->GetMaxPage() != CPrintInfo::kUnknownLastPage || pInfo->m_nCurPage == 1;
}

void CView::OnActivateView(BOOL bActivate, CView*, CView*) {
    if (!bActivate)
        return;
    CWnd* top = GetTopLevelParent();
    // Taking the focus while another top-level window is active would pull the user's input away
    // from it.
    if (top && ::GetActiveWindow() == top->m_hWnd)
        SetFocus();
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

BOOL CView::IsSelected(const CObject*) const {
    return FALSE;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The document is asked only if the view did not handle the command, so a handler in the view
    // hides one for the same command in the document.
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

DROPEFFECT CView::OnDragEnter(COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}

DROPEFFECT CView::OnDragOver(COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}

void CView::OnDragLeave() {}

BOOL CView::OnDrop(COleDataObject*, DROPEFFECT, CPoint) {
    return FALSE;
}

DROPEFFECT CView::OnDropEx(COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) {
    return static_cast<DROPEFFECT>(-1);
}

DROPEFFECT CView::OnDragScroll(DWORD, CPoint) {
    return DROPEFFECT_NONE;
}
