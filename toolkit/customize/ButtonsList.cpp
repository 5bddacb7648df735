/*
 * Lays image cells out in rows, scrolls them by a pixel offset and turns mouse and key input into
 * one selected button. SetImages fixes the cell size and empties the list, and AddButton then
 * recomputes the cell rectangles, so the images have to be set first. Rectangles are stored
 * unscrolled; painting and hit testing both go through GetButtonRect, which applies the offset.
 * Clicks, keys, SelectImage and focus make their choice through SelectButton, which sends the
 * parent a BN_CLICKED, while RemoveButtons drops the selection without one.
 */
#include "toolkit/customize/ButtonsList.h"

#include "platform/afx/Dc.h"
#include "platform/afx/MessageMap.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/bars/RXKMToolbarButton.h"

#include <algorithm>

namespace {
// Cells are this much larger than an image, and this far apart.
constexpr int kCellExtraX = 6;
constexpr int kCellExtraY = 7;
constexpr int kGapX = 4;
constexpr int kGapY = 5;
} // namespace

BEGIN_MESSAGE_MAP(CButtonsList, CButton)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_VSCROLL()
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

void CButtonsList::SetImages(CRXKMToolBarImages* pImages) {
    m_pImages = pImages;
    // Images of 16 by 15 give cells of 22 by 22. With no strip the size is zero, and
    // RebuildLocations then lays out nothing.
    m_sizeButton = pImages != nullptr ? pImages->GetImageSize() + CSize(kCellExtraX, kCellExtraY)
                                      : CSize(0, 0);
    RemoveButtons();
}

// The button must outlive its stay in the list, since RemoveButtons still calls it to clear its
// parent. Laying out needs the list's window and a cell size to exist already.
void CButtonsList::AddButton(CRXKMToolbarButton* pButton) {
    m_Buttons.push_back(pButton);
    pButton->OnChangeParentWnd(this);
    RebuildLocations();
    if (pButton->GetControlWindow() != nullptr) {
        pButton->EnableControl(FALSE);
    }
}

void CButtonsList::RemoveButtons() {
    // Cleared quietly: the parent is rebuilding the list, not choosing.
    m_pSelButton = nullptr;
    for (CRXKMToolbarButton* button : m_Buttons) {
        button->OnChangeParentWnd(nullptr);
    }
    m_Buttons.clear();
    m_Rects.clear();
    m_iScrollOffset = 0;
    m_iScrollTotal = 0;
    if (m_wndScrollBar.GetSafeHwnd() != nullptr) {
        m_wndScrollBar.SetScrollPos(0);
        m_wndScrollBar.ShowScrollBar(FALSE);
    }
    RedrawCells();
}

// A negative image clears the selection and still notifies the parent. If several buttons show the
// same image, the one added first is selected.
BOOL CButtonsList::SelectImage(int iImage) {
    if (iImage < 0) {
        SelectButton(nullptr);
        return TRUE;
    }
    for (CRXKMToolbarButton* button : m_Buttons) {
        if (button->GetImage() == iImage) {
            SelectButton(button);
            return TRUE;
        }
    }
    return FALSE;
}

CRect CButtonsList::GetButtonRect(int index) const {
    CRect rect = m_Rects[index];
    rect.OffsetRect(0, -m_iScrollOffset);
    return rect;
}

void CButtonsList::RebuildLocations() {
    if (GetSafeHwnd() == nullptr || m_sizeButton.cx <= 0) {
        return;
    }
    CRect client;
    GetClientRect(client);
    const int scrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    CRect area = client;
    // The scroll bar's width is taken off whether or not the bar is shown, so its coming and going
    // does not change where rows wrap.
    area.right -= scrollWidth + 1;
    area.DeflateRect(4, 5);
    m_nRowHeight = m_sizeButton.cy + kGapY;

    m_Rects.clear();
    int x = area.left;
    int y = area.top;
    int rows = m_Buttons.empty() ? 0 : 1;
    for (std::size_t i = 0; i < m_Buttons.size(); ++i) {
        // With 22 pixel cells and an area from 4 to 178, cells start at 4, 30 and so on up to 134;
        // one at 160 would end at 182, so it wraps. The first test lets a cell wider than the area
        // stay on the row it starts.
        if (x > area.left && x + m_sizeButton.cx > area.right) {
            x = area.left;
            y += m_nRowHeight;
            ++rows;
        }
        m_Rects.emplace_back(x, y, x + m_sizeButton.cx, y + m_sizeButton.cy);
        x += m_sizeButton.cx + kGapX;
    }

    // At least one row counts as visible, however low the control. An area 90 high with 27 pixel
    // rows shows 3, so five rows give a scroll range of 2 * 27 = 54 pixels.
    const int visibleRows = std::max(1, area.Height() / m_nRowHeight);
    if (rows > visibleRows) {
        if (m_wndScrollBar.GetSafeHwnd() == nullptr) {
            m_wndScrollBar.Create(
                WS_CHILD | WS_VISIBLE | SBS_VERT,
                CRect(client.right - scrollWidth, client.top, client.right, client.bottom), this,
                1);
        }
        m_iScrollTotal = (rows - visibleRows) * m_nRowHeight;
        m_iScrollPage = visibleRows;
        m_wndScrollBar.SetScrollRange(0, m_iScrollTotal);
        m_wndScrollBar.ShowScrollBar(TRUE);
    } else {
        m_iScrollTotal = 0;
        if (m_wndScrollBar.GetSafeHwnd() != nullptr) {
            m_wndScrollBar.ShowScrollBar(FALSE);
        }
    }
    // A new layout may have a shorter range than the old offset, so the offset is pulled back
    // before the thumb is placed.
    m_iScrollOffset = std::clamp(m_iScrollOffset, 0, m_iScrollTotal);
    if (m_wndScrollBar.GetSafeHwnd() != nullptr) {
        m_wndScrollBar.SetScrollPos(m_iScrollOffset);
    }
    RedrawCells();
}

void CButtonsList::RedrawCells() {
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
    }
}

void CButtonsList::DrawItem(DRAWITEMSTRUCT* lpDIS) {
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect client = lpDIS->rcItem;
    CRect update;
    pDC->GetClipBox(update);
    const RXKMGlobalData& data = RXKMGetGlobalData();
    pDC->FillSolidRect(client, data.clrFace);

    if (m_pImages != nullptr && !m_Buttons.empty()) {
        CRXKMDrawState ds;
        // Images are drawn only between a successful BeginDraw and its EndDraw; the background,
        // selection mark and frame do not depend on it.
        if (m_pImages->BeginDraw(ds)) {
            const BOOL disabled = !IsWindowEnabled();
            const CSize image = m_pImages->GetImageSize();
            for (int i = 0; i < GetButtonCount(); ++i) {
                const CRect rect = GetButtonRect(i);
                CRect meet;
                if (!meet.IntersectRect(rect, update)) {
                    continue;
                }
                m_pImages->Draw(pDC, rect.left + (rect.Width() - image.cx) / 2,
                                rect.top + (rect.Height() - image.cy) / 2, m_Buttons[i]->GetImage(),
                                disabled);
            }
            m_pImages->EndDraw(ds);
        }
    }

    if (const int selected = IndexOf(m_pSelButton); selected >= 0) {
        CRect rect = GetButtonRect(selected);
        if (m_bFocused) {
            pDC->Draw3dRect(rect, data.clrHighlight, data.clrShadow);
        } else {
            pDC->DrawFocusRect(rect);
            rect.DeflateRect(1, 1);
            pDC->DrawFocusRect(rect);
        }
    }
    pDC->Draw3dRect(client, data.clrShadow, data.clrHighlight);
}

BOOL CButtonsList::OnEraseBkgnd(CDC* /*pDC*/) {
    // DrawItem fills the whole client area itself, so erasing beforehand would only add flicker.
    return TRUE;
}

int CButtonsList::IndexOf(const CRXKMToolbarButton* pButton) const {
    const auto found = std::find(m_Buttons.begin(), m_Buttons.end(), pButton);
    return pButton == nullptr || found == m_Buttons.end()
               ? -1
               : static_cast<int>(found - m_Buttons.begin());
}

int CButtonsList::HitTest(CPoint point) const {
    for (int i = 0; i < GetButtonCount(); ++i) {
        if (GetButtonRect(i).PtInRect(point)) {
            return i;
        }
    }
    return -1;
}

// The selection is stored before the message goes out, because SendMessage runs the parent's
// handler at once and that handler may ask for it. Choosing the button already selected notifies
// again.
void CButtonsList::SelectButton(CRXKMToolbarButton* pButton) {
    m_pSelButton = pButton;
    RedrawCells();
    CWnd* parent = GetParent();
    if (parent != nullptr && GetSafeHwnd() != nullptr) {
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                            reinterpret_cast<LPARAM>(GetSafeHwnd()));
    }
}

// Indexes out of range are ignored, so the key handler can pass 0 or count - 1 even when the list
// is empty.
void CButtonsList::SelectIndex(int index) {
    if (index >= 0 && index < GetButtonCount()) {
        SelectButton(m_Buttons[index]);
    }
}

void CButtonsList::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
    // Gaining focus runs OnSetFocus first, so with nothing selected the first cell is chosen and
    // reported before the one under the mouse. A click between cells changes nothing further.
    SetFocus();
    const int hit = HitTest(point);
    if (hit >= 0) {
        SelectIndex(hit);
    }
}

// The button control's own press and click handling is not wanted: selection is all a click
// does here.
void CButtonsList::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {}

void CButtonsList::OnLButtonDblClk(UINT nFlags, CPoint point) {
    OnLButtonDown(nFlags, point);
}

void CButtonsList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
    // Until a layout has run there is no row height to step or divide by.
    if (m_nRowHeight <= 0) {
        return;
    }
    int offset = m_iScrollOffset;
    switch (nSBCode) {
    case SB_LINEUP:
        offset -= m_nRowHeight;
        break;
    case SB_LINEDOWN:
        offset += m_nRowHeight;
        break;
    case SB_PAGEUP:
        // The page size counts rows while offsets are in pixels, hence the product.
        offset -= m_iScrollPage * m_nRowHeight;
        break;
    case SB_PAGEDOWN:
        offset += m_iScrollPage * m_nRowHeight;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // Whole rows only.
        offset = static_cast<int>(nPos) / m_nRowHeight * m_nRowHeight;
        break;
    case SB_TOP:
        offset = 0;
        break;
    case SB_BOTTOM:
        offset = m_iScrollTotal;
        break;
    default:
        return;
    }
    offset = std::clamp(offset, 0, m_iScrollTotal);
    if (offset == m_iScrollOffset) {
        return;
    }
    m_iScrollOffset = offset;
    if (m_wndScrollBar.GetSafeHwnd() != nullptr) {
        m_wndScrollBar.SetScrollPos(offset);
    }
    CRect cells;
    GetClientRect(cells);
    cells.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    InvalidateRect(cells);
}

UINT CButtonsList::OnGetDlgCode() {
    // Without this the dialog would take the arrow keys to move between its controls, and
    // OnKeyDown would not get them.
    return DLGC_WANTARROWS;
}

void CButtonsList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const int count = GetButtonCount();
    const int selected = IndexOf(m_pSelButton);
    switch (nChar) {
    case VK_HOME:
        SelectIndex(0);
        return;
    case VK_END:
        SelectIndex(count - 1);
        return;
    case VK_LEFT:
    case VK_UP:
        // With nothing selected the index is -1, so left and up do nothing, while right and down
        // start at the first cell.
        if (selected > 0) {
            SelectIndex(selected - 1);
        }
        return;
    case VK_RIGHT:
    case VK_DOWN:
        if (selected < 0) {
            SelectIndex(0);
        } else if (selected < count - 1) {
            SelectIndex(selected + 1);
        }
        return;
    default:
        CButton::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CButtonsList::OnSetFocus(CWnd* pOldWnd) {
    CButton::OnSetFocus(pOldWnd);
    m_bFocused = TRUE;
    if (m_pSelButton == nullptr) {
        SelectIndex(0);
    }
    RedrawCells();
}

void CButtonsList::OnKillFocus(CWnd* pNewWnd) {
    CButton::OnKillFocus(pNewWnd);
    m_bFocused = FALSE;
    RedrawCells();
}

void CButtonsList::OnSysColorChange() {
    CButton::OnSysColorChange();
    if (m_pImages != nullptr) {
        m_pImages->Reload();
    }
}
