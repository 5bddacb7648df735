/*
 * Extends a list view with owned data objects, dragging, a context menu and a picture for the
 * empty state. The item parameter holds the pointer to the data object, and the deleting methods
 * here free it along with the item, so items should be removed through this class. Mouse handlers
 * share the press position and the mouse capture to decide when a drag starts. The methods that
 * touch items check for a window first, and OnDestroy frees whatever data is left.
 */
#include "framework/ListCtrlWnd.h"

#include "framework/ContextMenu.h"
#include "framework/FocusListener.h"
#include "framework/TreeCtrlImp.h"

#include "platform/afx/Dc.h"
#include "platform/afx/MessageMap.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/user/User.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CVNListCtrlWnd, CListCtrl)
ON_WM_CREATE()
ON_WM_SETFOCUS()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

RECT CVNListCtrlWnd::BackgroundPlacement(int cw, int ch, int w, int h) {
    if (w <= 0 || h <= 0)
        return RECT{};
    if (cw < w || ch < h) {
        // The tighter of the two ratios wins, so the whole picture fits. A 400 × 400 picture in a
        // 200 × 100 area gets s = min(0.5, 0.25) = 0.25, becomes 100 × 100 and lands at {50, 0,
        // 150, 100}.
        const double s = std::min(static_cast<double>(cw) / w, static_cast<double>(ch) / h);
        const int sw = static_cast<int>(w * s);
        const int sh = static_cast<int>(h * s);
        const int x = std::max(static_cast<int>((cw - w * s) / 2), 0);
        const int y = std::max(static_cast<int>((ch - h * s) / 2), 0);
        return RECT{x, y, x + sw, y + sh};
    }
    // The area is at least as large as the picture here, so the offsets cannot be negative: 100 ×
    // 50 in 300 × 300 gives {100, 125, 200, 175}.
    const int x = (cw - w) / 2;
    const int y = (ch - h) / 2;
    return RECT{x, y, x + w, y + h};
}

void CVNListCtrlWnd::SetFocusListener(IVNFocusListener* listener, int id) {
    m_focusListener = listener;
    m_focusId = id;
}

CVNDBItemUserData* CVNListCtrlWnd::GetItemUserData(int index) const {
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    return reinterpret_cast<CVNDBItemUserData*>(GetItemData(index));
}

bool CVNListCtrlWnd::SetItemUserData(int index, CVNDBItemUserData* data, bool deleteOld) {
    if (GetSafeHwnd() == nullptr)
        return false;
    // The old pointer has to be read before it is overwritten. If storing fails, the item keeps
    // its old object and the new one still belongs to the caller.
    CVNDBItemUserData* previous = GetItemUserData(index);
    if (!SetItemData(index, reinterpret_cast<DWORD_PTR>(data)))
        return false;
    // Setting the same object again must not delete it, or the item would point at freed memory.
    if (deleteOld && previous != data)
        delete previous;
    return true;
}

bool CVNListCtrlWnd::DeleteItem(int index) {
    if (GetSafeHwnd() == nullptr)
        return false;
    // Fetched first, because the pointer cannot be read once the item is gone.
    CVNDBItemUserData* data = GetItemUserData(index);
    if (!CListCtrl::DeleteItem(index))
        return false;
    delete data;
    return true;
}

void CVNListCtrlWnd::DeleteAllItems() {
    if (GetSafeHwnd() == nullptr)
        return;
    for (int i = GetItemCount() - 1; i >= 0; --i)
        DeleteItem(i);
    // The picture is drawn only while the list is empty, so emptying it calls for a full repaint.
    if (m_background.GetSafeHandle() != nullptr)
        Invalidate(TRUE);
}

void CVNListCtrlWnd::DeleteAllUserData() {
    if (GetSafeHwnd() == nullptr)
        return;
    // The items themselves stay. Clearing each pointer after the delete makes a second pass
    // harmless, for instance when the window is destroyed later.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        delete GetItemUserData(i);
        SetItemData(i, 0);
    }
}

void CVNListCtrlWnd::SetMultiSelect(bool multiple) {
    // ModifyStyle takes the styles to remove first, then those to add; multiple selection is the
    // absence of LVS_SINGLESEL.
    if (GetSafeHwnd() != nullptr && IsMultiSelect() != multiple)
        ModifyStyle(multiple ? LVS_SINGLESEL : 0, multiple ? 0 : LVS_SINGLESEL);
}

bool CVNListCtrlWnd::IsMultiSelect() {
    return GetSafeHwnd() != nullptr && (GetStyle() & LVS_SINGLESEL) == 0;
}

void CVNListCtrlWnd::SetLabelsReadOnly(bool readOnly) {
    if (GetSafeHwnd() != nullptr)
        ModifyStyle(readOnly ? LVS_EDITLABELS : 0, readOnly ? 0 : LVS_EDITLABELS);
}

bool CVNListCtrlWnd::SetBackgroundBitmap(UINT id) {
    // The object must let go of its old bitmap before it can take another.
    m_background.DeleteObject();
    return m_background.LoadBitmap(id) != FALSE;
}

void CVNListCtrlWnd::OnDragOverItem(const DragInfo* info, POINT point) {
    OnDragOverPrivate(info, point);
}

void CVNListCtrlWnd::OnDropItem(POINT point, const DragInfo* info, const DragPayload* payload,
                                int reserved) {
    OnDropPrivate(point, info, payload, reserved);
}

HWND CVNListCtrlWnd::LabelEditor() const {
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    return reinterpret_cast<HWND>(::SendMessageW(GetSafeHwnd(), LVM_GETEDITCONTROL, 0, 0));
}

BOOL CVNListCtrlWnd::PreTranslateMessage(MSG* message) {
    // During a label edit these keys are dispatched here at once, and TRUE ends the processing, so
    // a dialog cannot take Return or Escape for its buttons.
    if (message->message == WM_KEYDOWN &&
        (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE ||
         message->wParam == VK_DELETE) &&
        IsEditing()) {
        ::TranslateMessage(message);
        ::DispatchMessageW(message);
        return TRUE;
    }
    return CListCtrl::PreTranslateMessage(message);
}

int CVNListCtrlWnd::OnCreate(CREATESTRUCTW* create) {
    const int result = CListCtrl::OnCreate(create);
    // A window that is subclassed later has already had its WM_CREATE, so it does not register
    // here.
    RegisterDropTarget(this);
    return result;
}

void CVNListCtrlWnd::OnSetFocus(CWnd* old) {
    if (m_focusListener != nullptr)
        m_focusListener->OnFocus(m_focusId);
    CListCtrl::OnSetFocus(old);
}

void CVNListCtrlWnd::OnLButtonDown(UINT flags, CPoint point) {
    CListCtrl::OnLButtonDown(flags, point);
    if (m_dragEnabled) {
        // Capture marks a press that may become a drag; OnMouseMove ignores moves without it.
        SetCapture();
        m_pressX = point.x;
        m_pressY = point.y;
    }
}

void CVNListCtrlWnd::OnMouseMove(UINT flags, CPoint point) {
    CListCtrl::OnMouseMove(flags, point);
    if (!m_dragEnabled || GetCapture() != this)
        return;
    const int dx = point.x - m_pressX;
    const int dy = point.y - m_pressY;
    // Squares are compared to avoid a root: a move of 3 and 4 gives 25, which is not above 25,
    // while 4 and 4 gives 32 and starts the drag.
    if (dx * dx + dy * dy > kDragThreshold * kDragThreshold) {
        // Released before the drag begins, so further moves fail the capture test and cannot start
        // it twice.
        ReleaseCapture();
        BeginDrag(point);
    }
}

void CVNListCtrlWnd::OnLButtonUp(UINT flags, CPoint point) {
    CListCtrl::OnLButtonUp(flags, point);
    if (!m_dragEnabled)
        return;
    if (GetCapture() == this)
        ReleaseCapture();
    m_pressX = m_pressY = -1;
}

void CVNListCtrlWnd::OnRButtonDown(UINT flags, CPoint point) {
    CListCtrl::OnRButtonDown(flags, point);
    // Makes the clicked item hot, so that a menu command can find it by asking for the hot item. A
    // click on empty space leaves the hot item alone.
    if (const int item = HitTest(point); item >= 0)
        SetHotItem(item);
    if (m_contextMenuId != 0) {
        CPoint screen = point;
        ClientToScreen(&screen);
        ShowContextMenu(m_contextMenuId, screen.x, screen.y, this);
    }
}

BOOL CVNListCtrlWnd::OnEraseBkgnd(CDC* dc) {
    const BOOL erased = CListCtrl::OnEraseBkgnd(dc);
    if (GetItemCount() != 0 || m_background.GetSafeHandle() == nullptr || dc == nullptr)
        return erased;
    BITMAP size{};
    m_background.GetBitmap(&size);
    CRect client;
    GetClientRect(&client);
    const RECT at =
        BackgroundPlacement(client.Width(), client.Height(), size.bmWidth, size.bmHeight);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* previous = memory.SelectObject(&m_background);
    dc->SetStretchBltMode(COLORONCOLOR);
    dc->StretchBlt(client.left + at.left, client.top + at.top, at.right - at.left,
                   at.bottom - at.top, &memory, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
    // The bitmap has to be selected out again before the memory context goes away.
    memory.SelectObject(previous);
    return TRUE;
}

void CVNListCtrlWnd::OnDestroy() {
    // Must precede the base handler, while the items can still be read.
    DeleteAllUserData();
    CListCtrl::OnDestroy();
}
