/*
 * Implements the draggable divider of docked panes and, in its default form, the window that
 * carries a group's container manager. A drag runs from button down through mouse moves to
 * StopTracking, which alone turns the last outline into a real Move; the manager supplies the
 * limits and moves the panes. Changes to the group are passed to the manager and then followed by
 * a visibility check, because an empty default slider hides or destroys itself. The default slider
 * owns its manager, while an ordinary slider only points to one. Objects delete themselves with
 * their window, so nothing may touch a slider after DestroyIfUnused has returned TRUE.
 */
#include "toolkit/docking/RXKMSlider.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PaintDc.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBarWindowClass.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/docking/RXKMBarContainer.h"
#include "toolkit/docking/RXKMBarContainerManager.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMDockingControlBar.h"
#include "toolkit/docking/RXKMDragFrameImpl.h"
#include "toolkit/docking/RXKMGlobalUtils.h"

namespace {

// Shared by the sliders and loaded once, when the first of them is created.
HCURSOR g_cursorVertical = nullptr;
HCURSOR g_cursorHorizontal = nullptr;

// The system returns the same number for the same string during a session, so one registration
// serves the sender and WindowProc.
UINT CheckUnusedMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"RXKMMSG_SLIDERCHECKUNUSED");
    return message;
}

} // namespace

IMPLEMENT_DYNAMIC(CRXKMSlider, CRXKMBaseControlBar)

BEGIN_MESSAGE_MAP(CRXKMSlider, CRXKMBaseControlBar)
ON_WM_CREATE()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CRXKMSlider::CRXKMSlider(BOOL bDefaultSlider, CWnd* pParent)
    : m_bDefaultSlider(bDefaultSlider), m_pParentWndForSerialize(pParent) {}

// OnNcDestroy clears the pointer after deleting the manager, so the delete here does not free it a
// second time.
CRXKMSlider::~CRXKMSlider() {
    // A default slider whose window never came still owns the manager it made.
    if (m_bDefaultSlider) {
        delete m_pContainerManager;
    }
}

// The two low style bits give the direction: 0x1 lies horizontally, 0x2 stands vertically. The
// thickness is the rectangle's short way across that direction, so style 0x2 with a rectangle 4
// wide and 300 high gives m_nWidth 4.
BOOL CRXKMSlider::CreateEx(DWORD dwStyleEx, DWORD dwStyle, const CRect& rect, CWnd* pParentWnd,
                           UINT nID) {
    const CString className = RXKMRegisterBarClass(L"RXKSlider");
    m_dwSliderStyle = dwStyle & 0x3;
    m_nWidth = (dwStyle & 0x2) != 0 ? rect.Width() : rect.Height();
    // A manager set beforehand is kept; only a default slider without one makes its own.
    if (m_bDefaultSlider && m_pContainerManager == nullptr) {
        m_pContainerManager = new CRXKMBarContainerManager;
        m_pContainerManager->Create(pParentWnd, this);
    }
    auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
    // A parent that is not itself a frame is replaced by the top-level frame above it.
    SetOwningFrame(frame != nullptr ? frame : RXKMGetTopLevelFrame(pParentWnd));
    return CWnd::CreateEx(dwStyleEx, className, L"",
                          dwStyle | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd,
                          nID);
}

int CRXKMSlider::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMBaseControlBar::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    if (g_cursorVertical == nullptr) {
        // A vertical slider moves sideways, so it takes the horizontal stretch cursor, and the
        // horizontal slider takes the other.
        g_cursorVertical =
            ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_RXKBARRES_STRETCH_HORZ));
        g_cursorHorizontal =
            ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_RXKBARRES_STRETCH_VERT));
    }
    return 0;
}

BOOL CRXKMSlider::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    const HCURSOR cursor = IsHorizontal() ? g_cursorHorizontal : g_cursorVertical;
    // When the cursor resource could not be loaded, the base class chooses the cursor.
    if (nHitTest == HTCLIENT && cursor != nullptr) {
        ::SetCursor(cursor);
        return TRUE;
    }
    return CRXKMBaseControlBar::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CRXKMSlider::CanFloat() const {
    return m_pContainerManager != nullptr && m_pContainerManager->CanFloat();
}

// Adds the tree's size to the slider's own in both directions: a slider of 4 by 300 and a root of
// 200 by 300 give 204 by 600.
CSize CRXKMSlider::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
    CRect window;
    GetWindowRect(window);
    CSize size = window.Size();
    if (m_pContainerManager != nullptr) {
        CRect root;
        m_pContainerManager->GetRootRect(root);
        size += root.Size();
    }
    return size;
}

// ---- Dragging

void CRXKMSlider::DrawOutline(const CRect* pRect, const CRect* pLast) {
    // A null pLast marks the first outline of a drag. An empty pRect with a pLast, as StopTracking
    // passes, only wipes the old outline.
    const int edge = m_nWidth / 2;
    CRXKMDragFrameImpl::DrawOutline(*pRect, pLast != nullptr ? *pLast : CRect(), pLast == nullptr,
                                    edge, edge);
}

void CRXKMSlider::OnLButtonDown(UINT nFlags, CPoint point) {
    // A second button press during a drag must not restart it, or the first outline would stay on
    // the screen.
    if (!m_bCaptured) {
        m_bCaptured = TRUE;
        SetCapture();
        CRect window;
        GetWindowRect(window);
        DrawOutline(&window, nullptr);
        m_rectLastDragRect = window;
        // The limits are offsets from the present position. Without a manager both are zero, so
        // the bounds equal the window and the outline cannot leave its place.
        if (m_pContainerManager != nullptr) {
            m_pContainerManager->GetMinMaxOffsets(this, m_nMinOffset, m_nMaxOffset, m_nStep);
        } else {
            m_nMinOffset = m_nMaxOffset = 0;
        }
        // Bounds are in screen coordinates. A vertical slider at 200 to 204 with offsets -150 and
        // 300 gets 50 to 504, so its left edge can go from 50 to 500.
        m_rectDragBounds = window;
        if (IsHorizontal()) {
            m_rectDragBounds.top += m_nMinOffset;
            m_rectDragBounds.bottom += m_nMaxOffset;
        } else {
            m_rectDragBounds.left += m_nMinOffset;
            m_rectDragBounds.right += m_nMaxOffset;
        }
        // Taken once for each drag and given back at the end of StopTracking.
        SetDragLock(TRUE);
    }
    CRXKMBaseControlBar::OnLButtonDown(nFlags, point);
}

void CRXKMSlider::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_bCaptured) {
        CRXKMBaseControlBar::OnMouseMove(nFlags, point);
        return;
    }
    // The outline and its bounds come from GetWindowRect, so the pointer has to be in screen
    // coordinates too.
    ClientToScreen(&point);
    CRect outline = m_rectLastDragRect;
    if (IsHorizontal()) {
        // The outline is centred on the pointer: with thickness 4 and y at 100 it runs from 98 to
        // 102. It is then shifted whole, so clamping never changes its thickness.
        outline.top = point.y - m_nWidth / 2;
        outline.bottom = outline.top + m_nWidth;
        if (outline.top < m_rectDragBounds.top) {
            outline.OffsetRect(0, m_rectDragBounds.top - outline.top);
        }
        if (outline.bottom > m_rectDragBounds.bottom) {
            outline.OffsetRect(0, m_rectDragBounds.bottom - outline.bottom);
        }
    } else {
        outline.left = point.x - m_nWidth / 2;
        outline.right = outline.left + m_nWidth;
        if (outline.left < m_rectDragBounds.left) {
            outline.OffsetRect(m_rectDragBounds.left - outline.left, 0);
        }
        if (outline.right > m_rectDragBounds.right) {
            outline.OffsetRect(m_rectDragBounds.right - outline.right, 0);
        }
    }
    // The old rectangle is needed to wipe the previous outline, so it is replaced only after the
    // drawing.
    if (outline != m_rectLastDragRect) {
        DrawOutline(&outline, &m_rectLastDragRect);
        m_rectLastDragRect = outline;
    }
}

void CRXKMSlider::OnLButtonUp(UINT nFlags, CPoint point) {
    StopTracking(TRUE);
    CRXKMBaseControlBar::OnLButtonUp(nFlags, point);
}

// The system ends the drag here, for instance when a dialog opens; the outline goes and the panes
// stay where they were.
void CRXKMSlider::OnCancelMode() {
    StopTracking(FALSE);
    CRXKMBaseControlBar::OnCancelMode();
}

// Ends a drag from either a button release or a cancel. Calls without a drag return at once, so
// the two may follow each other.
void CRXKMSlider::StopTracking(BOOL bMoveSlider) {
    if (!m_bCaptured) {
        return;
    }
    CRect window;
    GetWindowRect(window);
    // The window has not moved during the drag, so the difference is the whole way: outline left
    // 260 against window left 200 gives 60. It must be taken before the outline rectangle is
    // emptied.
    const CPoint offset(m_rectLastDragRect.left - window.left, m_rectLastDragRect.top - window.top);
    CRect empty;
    DrawOutline(&empty, &m_rectLastDragRect);
    m_rectLastDragRect.SetRectEmpty();
    // Cleared before the capture is released and the panes move, so messages that arrive meanwhile
    // find no drag under way.
    m_bCaptured = FALSE;
    ::ReleaseCapture();
    if (bMoveSlider) {
        Move(offset);
    }
    // Released after the move, so an auto-hidden pane stays out until the new sizes are in place.
    SetDragLock(FALSE);
}

void CRXKMSlider::SetDragLock(BOOL bLock) {
    // An auto-hidden pane stays out while a slider of its tree is dragged.
    if (m_pContainerManager != nullptr) {
        for (CRXKMDockingControlBar* pane : m_pContainerManager->GetBars()) {
            pane->SetSliderDragLock(bLock);
        }
    }
}

void CRXKMSlider::Move(CPoint ptOffset) {
    // Only the part along the slider's axis counts. A style with neither direction bit gives 0,
    // and nothing moves.
    const int offset = IsHorizontal() ? ptOffset.y : (m_dwSliderStyle & 0x2) ? ptOffset.x : 0;
    if (offset == 0) {
        return;
    }
    // The 50 is only the starting capacity; the system enlarges the batch when more windows are
    // added.
    HDWP hdwp = ::BeginDeferWindowPos(50);
    if (m_pContainerManager != nullptr) {
        m_pContainerManager->OnSliderMoved(this, offset, hdwp);
    }
    if (hdwp != nullptr) {
        ::EndDeferWindowPos(hdwp);
    }
    // The panes are placed first, then the slider follows by the same offset. Its rectangle is
    // turned into the parent's client coordinates, which SetWindowPos expects for a child window.
    CRect window;
    GetWindowRect(window);
    GetParent()->ScreenToClient(window);
    window.OffsetRect(IsHorizontal() ? 0 : offset, IsHorizontal() ? offset : 0);
    SetWindowPos(nullptr, window.left, window.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RecalcParentLayout();
}

// ---- The group

void CRXKMSlider::AddControlBar(CRXKMDockingControlBar* pBar) {
    if (m_pContainerManager != nullptr) {
        m_pContainerManager->AddControlBar(pBar);
        // A default slider hidden while its group had nothing to show comes back here.
        CheckVisibility();
    }
}

CRXKMDockingControlBar* CRXKMSlider::AddRecentControlBar(CRXKMDockingControlBar* pBar) {
    if (m_pContainerManager == nullptr) {
        return nullptr;
    }
    CRXKMRecentDockInfo& info = pBar->GetRecentDockInfo();
    // The docked record is asked for the pane's own node first and for the node of its tab group
    // second. With neither, the result is null and the pane has not been put back.
    CRXKMBarContainer* node = info.GetRecentContainer(TRUE);
    if (node == nullptr) {
        node = info.GetRecentTabContainer(TRUE);
    }
    CRXKMDockingControlBar* result =
        node != nullptr ? m_pContainerManager->AddRecentBar(pBar, node) : nullptr;
    CheckVisibility();
    return result;
}

BOOL CRXKMSlider::InsertControlBar(CRXKMDockingControlBar* pBarToInsert,
                                   CRXKMDockingControlBar* pTargetBar, DWORD dwAlignment) {
    if (m_pContainerManager == nullptr) {
        return FALSE;
    }
    const BOOL inserted =
        m_pContainerManager->InsertControlBar(pBarToInsert, pTargetBar, dwAlignment);
    CheckVisibility();
    return inserted;
}

void CRXKMSlider::ReplaceControlBar(CRXKMDockingControlBar* pBarOld,
                                    CRXKMDockingControlBar* pBarNew) {
    if (m_pContainerManager == nullptr) {
        return;
    }
    // The new bar is given this slider before the manager swaps the two in the tree.
    pBarNew->SetSlider(GetSafeHwnd());
    m_pContainerManager->ReplaceControlBar(pBarOld, pBarNew);
    CheckVisibility();
}

void CRXKMSlider::RemoveControlBar(CRXKMDockingControlBar* pBar) {
    if (m_pContainerManager == nullptr) {
        return;
    }
    m_pContainerManager->RemoveControlBar(pBar);
    RemoveBarFromFrame(pBar, FALSE, FALSE, m_bAutoHideMode);
    // A bar that still remembers this slider as its recent place keeps it alive, so that it can
    // dock back here; the slider is then at most hidden.
    if (pBar->GetRecentDockInfo().GetRecentDefaultSlider() != this) {
        // On TRUE this object has been deleted, so the function must leave without touching a
        // member.
        if (DestroyIfUnused()) {
            return;
        }
    }
    CheckVisibility();
}

BOOL CRXKMSlider::DestroyIfUnused() {
    // A group with no bars may still have nodes that are referenced for a later return, and those
    // keep the slider too.
    if (!m_bDefaultSlider || m_pContainerManager == nullptr ||
        !m_pContainerManager->GetBars().empty() || m_pContainerManager->HasReferencedContainers()) {
        return FALSE;
    }
    RemoveBarFromFrame(this, FALSE, FALSE, m_bAutoHideMode);
    // Destroying the window ends in PostNcDestroy, which deletes this object; the value returned
    // afterwards uses no member.
    DestroyWindow();
    return TRUE;
}

void CRXKMSlider::PostCheckUnused() {
    // Posted so that the slider is not deleted under a caller that is still working with it.
    PostMessage(CheckUnusedMessage());
}

LRESULT CRXKMSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == CheckUnusedMessage()) {
        // The slider may be gone after this call, so the message is not passed on to the base
        // class.
        DestroyIfUnused();
        return 0;
    }
    return CRXKMBaseControlBar::WindowProc(message, wParam, lParam);
}

// Shows or hides a default slider according to its bars. FALSE means either that no bar is visible
// or that this slider does not manage its own visibility: an ordinary one, an auto-hide one, or
// one without a manager.
BOOL CRXKMSlider::CheckVisibility() {
    if (!m_bDefaultSlider || m_bAutoHideMode || m_pContainerManager == nullptr) {
        return FALSE;
    }
    const BOOL visible = m_pContainerManager->IsAnyBarVisible();
    ShowWindow(visible ? SW_SHOWNOACTIVATE : SW_HIDE);
    return visible;
}

void CRXKMSlider::OnShowControlBar(CRXKMDockingControlBar* pBar, BOOL bShow) {
    if (m_pContainerManager == nullptr || m_bAutoHideMode) {
        return;
    }
    // The sliders inside the tree are brought up to date first, and the answer then decides about
    // this one.
    const BOOL anyVisible = m_pContainerManager->UpdateSliderVisibility();
    if (bShow) {
        // A bar being shown is reason enough to show the slider, whatever the manager has counted
        // so far.
        ShowWindow(SW_SHOWNOACTIVATE);
        return;
    }
    ShowWindow(anyVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
    // Filled in by the search, which needs a variable for it; the side is not used here.
    BOOL left = TRUE;
    if (CRXKMBarContainer* holder = m_pContainerManager->FindContainerOfBar(pBar, left)) {
        holder->OnShowControlBar(pBar, FALSE);
    }
}

// Cuts the area in two along the docking side. At the left, an area from 0 to 200 with thickness 4
// gives the slider 196 to 200 and the tree 0 to 196, so the slider lies between the panes and the
// rest of the frame.
HDWP CRXKMSlider::SetLayoutRect(const CRect& rectArea, HDWP hdwp) {
    CRect slider = rectArea;
    CRect tree = rectArea;
    switch (GetCurrentAlignment() & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT:
        slider.left = rectArea.right - m_nWidth;
        tree.right = slider.left;
        break;
    case CBRS_ALIGN_TOP:
        slider.top = rectArea.bottom - m_nWidth;
        tree.bottom = slider.top;
        break;
    case CBRS_ALIGN_RIGHT:
        slider.right = rectArea.left + m_nWidth;
        tree.left = slider.right;
        break;
    // Bottom alignment comes here, as does a value without a known side.
    default:
        slider.bottom = rectArea.top + m_nWidth;
        tree.top = slider.bottom;
        break;
    }
    // The returned handle replaces the old one, because a deferred batch may get a new handle when
    // a window is added.
    hdwp = SetBarWindowPos(nullptr, slider.left, slider.top, slider.Width(), slider.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
    if (m_pContainerManager != nullptr) {
        m_pContainerManager->ResizeTree(tree, hdwp);
    }
    return hdwp;
}

CRXKMDockingControlBar* CRXKMSlider::GetFirstBar() const {
    return m_pContainerManager != nullptr ? m_pContainerManager->GetFirstBar() : nullptr;
}

CRXKMBarContainer* CRXKMSlider::FindContainerOfBar(CRXKMDockingControlBar* pBar,
                                                   BOOL& bLeftBar) const {
    return m_pContainerManager != nullptr ? m_pContainerManager->FindContainerOfBar(pBar, bLeftBar)
                                          : nullptr;
}

void CRXKMSlider::StoreRecentDockInfo(CRXKMDockingControlBar* pBar) {
    if (m_pContainerManager != nullptr) {
        m_pContainerManager->StoreRecentDockInfo(pBar);
    }
}

// ---- Stream

void CRXKMSlider::Serialize(CArchive& ar) {
    CRXKMBaseControlBar::Serialize(ar);
    if (ar.IsStoring()) {
        CRect window;
        GetWindowRect(window);
        GetParent()->ScreenToClient(window);
        // The order and the types must match the reading below exactly, since the stream carries
        // no field names.
        ar << GetDlgCtrlID() << m_nStep << window.left << window.top << window.right
           << window.bottom << static_cast<int>(IsWindowVisible())
           << static_cast<int>(m_dwSliderStyle) << m_nWidth << static_cast<int>(m_bDefaultSlider)
           << m_nMinOffset << m_nMaxOffset;
        // The tree follows the record for default sliders only; an ordinary slider is just the
        // fixed fields.
        if (m_bDefaultSlider && m_pContainerManager != nullptr) {
            m_pContainerManager->Serialize(ar);
        }
        return;
    }
    // Style, rectangle and default flag are read into locals so that they can be checked before a
    // window is made. The thickness is read only to keep the stream in step, as CreateEx derives
    // it again from the rectangle.
    int id = 0;
    int visible = 0;
    int style = 0;
    int width = 0;
    int isDefault = 0;
    CRect rect;
    ar >> id >> m_nStep >> rect.left >> rect.top >> rect.right >> rect.bottom >> visible >> style >>
        width >> isDefault >> m_nMinOffset >> m_nMaxOffset;
    // Only a slider lying one way or the other, of the kind this object is, is a slider.
    if ((style != 0x1 && style != 0x2) || isDefault != m_bDefaultSlider || rect.Width() < 0 ||
        rect.Height() < 0 || m_pParentWndForSerialize == nullptr) {
        // This throws, so the code below sees a style of exactly 0x1 or 0x2; 0x3, with both
        // directions set, is refused.
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
    // The style passed to CreateEx carries no side bits, so the alignment is taken before the
    // creation and put back afterwards.
    const DWORD alignment = GetCurrentAlignment();
    if (!CreateEx(0, static_cast<DWORD>(style) | (visible != 0 ? WS_VISIBLE : 0), rect,
                  m_pParentWndForSerialize, static_cast<UINT>(id))) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    SetAlignment(alignment);
    // The tree can be read only now, because CreateEx has made the manager it is read into.
    if (m_bDefaultSlider && m_pContainerManager != nullptr) {
        m_pContainerManager->Serialize(ar);
    }
}

// ---- Painting and end of life

BOOL CRXKMSlider::OnEraseBkgnd(CDC* /*pDC*/) {
    // OnPaint fills the whole client area, so erasing first would only add flicker.
    return TRUE;
}

void CRXKMSlider::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    const RXKMGlobalData& global = RXKMGetGlobalData();
    dc.FillSolidRect(client, global.clrFace);
    if (!m_bAutoHideMode) {
        return;
    }
    // An auto-hidden pane's slider marks the side that faces the frame's client area.
    switch (GetCurrentAlignment() & CBRS_ALIGN_ANY) {
    // A pane docked at the left has its slider on its right edge, so the line is the last pixel
    // column, 3 to 4 for a client width of 4. The other sides follow the same rule.
    case CBRS_ALIGN_LEFT:
        dc.FillSolidRect(CRect(client.right - 1, client.top, client.right, client.bottom),
                         global.clrDarkShadow);
        break;
    case CBRS_ALIGN_TOP:
        dc.FillSolidRect(CRect(client.left, client.bottom - 1, client.right, client.bottom),
                         global.clrDarkShadow);
        break;
    case CBRS_ALIGN_RIGHT:
        dc.FillSolidRect(CRect(client.left, client.top, client.left + 1, client.bottom),
                         global.clrHighlight);
        break;
    case CBRS_ALIGN_BOTTOM:
        dc.FillSolidRect(CRect(client.left, client.top, client.right, client.top + 1),
                         global.clrHighlight);
        break;
    default:
        break;
    }
}

void CRXKMSlider::OnNcDestroy() {
    // The frame's layout must not keep a slider that is gone.
    RemoveBarFromFrame(this, FALSE, FALSE, m_bAutoHideMode);
    if (m_pContainerManager != nullptr) {
        if (m_bDefaultSlider) {
            // The member is cleared before the manager is detached and deleted, so a call that
            // comes back to this slider meanwhile finds no manager.
            CRXKMBarContainerManager* manager = m_pContainerManager;
            m_pContainerManager = nullptr;
            manager->Detach();
            delete manager;
        } else {
            // This manager belongs to someone else; it is only told to drop the slider from its
            // tree.
            m_pContainerManager->RemoveSlider(this);
        }
    }
    CRXKMBaseControlBar::OnNcDestroy();
}

void CRXKMSlider::PostNcDestroy() {
    // The window owns the object, so sliders have to be created with new and must not be deleted
    // while their window lives.
    delete this;
}
