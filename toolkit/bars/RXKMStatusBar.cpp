/*
 * Keeps a row of status panes in one element buffer and does their layout, painting, text storage
 * and window messages. SetIndicators allocates the panes, RecalcLayout turns their text and icon
 * widths into rectangles, and painting, invalidation and the tool-tip hit test read those
 * rectangles. Window text messages and the frame's command updates both end in SetPaneText, which
 * keeps the bar's own copy of a text. The size grip is shared state: UpdateGrip decides whether it
 * shows, and layout, painting, hit testing and the forwarding of SC_SIZE follow that decision.
 */
#include "toolkit/bars/RXKMStatusBar.h"

#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/GdiObject.h"
#include "platform/afx/PaintDc.h"
#include "platform/gdi/ImageList.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMBarWindowClass.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMemDC.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMGlobalUtils.h"

#include <algorithm>
#include <cwchar>
#include <new>

IMPLEMENT_DYNAMIC(CRXKMStatusBar, CRXKMControlBar)

BEGIN_MESSAGE_MAP(CRXKMStatusBar, CRXKMControlBar)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGED()
ON_MESSAGE(WM_SETFONT, &CRXKMStatusBar::OnSetFont)
ON_MESSAGE(WM_GETFONT, &CRXKMStatusBar::OnGetFont)
ON_MESSAGE(WM_SETTEXT, &CRXKMStatusBar::OnSetText)
ON_MESSAGE(WM_GETTEXT, &CRXKMStatusBar::OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, &CRXKMStatusBar::OnGetTextLength)
ON_WM_NCHITTEST()
ON_WM_SYSCOMMAND()
ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

namespace {

constexpr int kPaneGap = 2;
// As an index, while there are fewer than 255 panes, this asks GetPane for the first pane with
// SBPS_STRETCH instead of a position.
constexpr int kFirstStretchIndex = 255;

// Copies the text with its terminator into a new[] buffer that the caller releases with delete[].
// Null means that memory ran out; the text passed in must not be null.
wchar_t* CopyText(LPCWSTR text) {
    const size_t length = std::wcslen(text);
    auto* copy = new (std::nothrow) wchar_t[length + 1];
    if (copy != nullptr) {
        std::wmemcpy(copy, text, length + 1);
    }
    return copy;
}

} // namespace

CRXKMStatusBar::CRXKMStatusBar() {
    m_cxLeftBorder = 4;
    m_cyTopBorder = 2;
    m_cxRightBorder = 0;
    m_cyBottomBorder = 0;
}

CRXKMStatusBar::~CRXKMStatusBar() {
    FreePaneTexts();
}

// Nulls the pointers it has freed, so it may run twice over the same panes, as happens when
// OnDestroy is followed by the destructor. It has to run before AllocElements replaces the panes,
// which hold the only pointers to these strings.
void CRXKMStatusBar::FreePaneTexts() {
    for (int i = 0; i < m_nCount; ++i) {
        RXKM_STATUSPANE* pane = GetPane(i);
        delete[] pane->lpszText;
        delete[] pane->lpszToolTip;
        pane->lpszText = nullptr;
        pane->lpszToolTip = nullptr;
    }
}

BOOL CRXKMStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    m_dwStyle = dwStyle & CBRS_ALL;
    const CString className = RXKMRegisterBarClass(L"RXKStatusBar");
    // It neither floats nor moves.
    if (!CRXKMBaseControlBar::CreateBar(0, className, nullptr,
                                        (dwStyle & ~CBRS_ALL) | WS_CLIPSIBLINGS, CRect(),
                                        pParentWnd, nID, 0)) {
        return FALSE;
    }
    m_nID = nID;
    // A dock manager lays the bar out from now on. Without one, in a dialog application, the bar
    // is just flagged; in both cases the created window counts as success.
    if (CRXKMDockManager* manager = CRXKMGlobalUtils::Instance().GetDockManager(pParentWnd)) {
        manager->AddControlBar(this);
    } else if (CRXKMGlobalUtils::Instance().m_bDialogApp) {
        m_bBarsInDialog = TRUE;
    }
    return TRUE;
}

RXKM_STATUSPANE* CRXKMStatusBar::GetPane(int nIndex) const {
    // The inner calls pass indexes below m_nCount, which is below 255 here, so they skip this
    // branch and the recursion ends after one level.
    if (nIndex == kFirstStretchIndex && m_nCount < kFirstStretchIndex) {
        for (int i = 0; i < m_nCount; ++i) {
            RXKM_STATUSPANE* pane = GetPane(i);
            if (pane->nStyle & SBPS_STRETCH) {
                return pane;
            }
        }
        return nullptr;
    }
    if (nIndex < 0 || nIndex >= m_nCount) {
        return nullptr;
    }
    // The elements are raw bytes viewed as an array of panes. A pointer returned here should not
    // be kept across SetIndicators, which allocates the elements anew.
    auto* panes = reinterpret_cast<RXKM_STATUSPANE*>(const_cast<unsigned char*>(m_elements.data()));
    return &panes[nIndex];
}

// Measuring in SetIndicators and CalcFixedLayout and drawing in DoPaint go through this one
// choice, so widths, height and painted text agree on the font.
CFont* CRXKMStatusBar::GetCurrentFont() const {
    return m_hFont != nullptr ? CFont::FromHandle(m_hFont) : &RXKMGetGlobalData().fontRegular;
}

BOOL CRXKMStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    FreePaneTexts();
    if (!AllocElements(nIDCount, sizeof(RXKM_STATUSPANE))) {
        return FALSE;
    }
    BOOL result = TRUE;
    if (lpIDArray != nullptr) {
        CClientDC dc(nullptr);
        CFont* old = dc.SelectObject(GetCurrentFont());
        for (int i = 0; i < nIDCount; ++i) {
            RXKM_STATUSPANE* pane = GetPane(i);
            pane->nID = lpIDArray[i];
            if (pane->nID == 0) {
                // A separator has no text to measure and gets a quarter of the screen width, 480
                // pixels on a 1920 pixel screen. The one at index 0 also loses its border and
                // takes the spare room.
                pane->cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
                if (i == 0) {
                    pane->nStyle |= SBPS_NOBORDERS | SBPS_STRETCH;
                }
                continue;
            }
            CString text;
            // A missing string ends the loop: the panes after it get no id or text from the array.
            // The old font is still put back and the layout still runs before FALSE is returned.
            if (!text.LoadString(pane->nID)) {
                result = FALSE;
                break;
            }
            pane->cxText = dc.GetTextExtent(text).cx;
            // No repaint is asked for here because the pane has no rectangle for its new width
            // until RecalcLayout below.
            if (!SetPaneText(i, text, FALSE)) {
                result = FALSE;
                break;
            }
        }
        dc.SelectObject(old);
    }
    RecalcLayout();
    return result;
}

void CRXKMStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    RXKM_STATUSPANE* pane = GetPane(nIndex);
    if (pane == nullptr) {
        return;
    }
    pane->nID = nID;
    if (pane->nStyle != nStyle) {
        pane->nStyle = nStyle;
        InvalidatePane(nIndex);
    }
    SetPaneWidth(nIndex, cxWidth);
}

void CRXKMStatusBar::SetPaneWidth(int nIndex, int cx) {
    RXKM_STATUSPANE* pane = GetPane(nIndex);
    if (pane == nullptr) {
        return;
    }
    // The given width covers icon, gap and text, so the text gets what is left: 100 with a 16
    // pixel icon leaves 80, and without an icon 100. It is held at 0 when the icon needs more than
    // the width.
    pane->cxText = std::max(0, cx - pane->cxIcon - (pane->cxIcon > 0 ? 4 : 0));
    // RecalcLayout adds 4 pixels to the content width, so a pane already laid out at this width
    // measures cx + 4 and needs no new layout.
    if (pane->rect.Width() != cx + 4) {
        RecalcLayout();
        if (GetSafeHwnd() != nullptr) {
            Invalidate();
            UpdateWindow();
        }
    }
}

BOOL CRXKMStatusBar::SetPaneText(int nIndex, LPCWSTR lpszNewText, BOOL bUpdate) {
    RXKM_STATUSPANE* pane = GetPane(nIndex);
    if (pane == nullptr) {
        return FALSE;
    }
    const BOOL empty = lpszNewText == nullptr || *lpszNewText == 0;
    // Null and empty mean the same, no text, and are stored as a null pointer. An unchanged text
    // returns early, which spares a repaint on each idle command update.
    if ((empty && pane->lpszText == nullptr) ||
        (!empty && pane->lpszText != nullptr && std::wcscmp(pane->lpszText, lpszNewText) == 0)) {
        return TRUE;
    }
    wchar_t* copy = nullptr;
    if (!empty) {
        // The copy is made before the old text is deleted: a failed allocation leaves the pane as
        // it was, and a caller may pass the pane's own current text or a part of it.
        copy = CopyText(lpszNewText);
        if (copy == nullptr) {
            return FALSE;
        }
    }
    delete[] pane->lpszText;
    pane->lpszText = copy;
    if (bUpdate) {
        // The pane's distance from the first one is its real position, also when the caller passed
        // the special stretch index.
        InvalidatePane(static_cast<int>(pane - GetPane(0)));
    }
    return TRUE;
}

CString CRXKMStatusBar::GetPaneText(int nIndex) const {
    RXKM_STATUSPANE* pane = GetPane(nIndex);
    return pane == nullptr || pane->lpszText == nullptr ? CString() : CString(pane->lpszText);
}

UINT CRXKMStatusBar::GetItemID(int nIndex) const {
    RXKM_STATUSPANE* pane = GetPane(nIndex);
    return pane == nullptr ? 0 : pane->nID;
}

// Leaves the caller's rectangle untouched when there is no such pane.
void CRXKMStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (RXKM_STATUSPANE* pane = GetPane(nIndex)) {
        *lpRect = pane->rect;
    }
}

UINT CRXKMStatusBar::GetPaneStyle(int nIndex) const {
    RXKM_STATUSPANE* pane = GetPane(nIndex);
    return pane == nullptr ? 0 : pane->nStyle;
}

void CRXKMStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    RXKM_STATUSPANE* pane = GetPane(nIndex);
    if (pane != nullptr && pane->nStyle != nStyle) {
        pane->nStyle = nStyle;
        InvalidatePane(nIndex);
    }
}

// Finds the first match. Asked for 0 it gives the first separator pane, the one that holds the
// window text for WM_SETTEXT and WM_GETTEXT.
int CRXKMStatusBar::CommandToIndex(UINT nIDFind) const {
    for (int i = 0; i < m_nCount; ++i) {
        if (GetPane(i)->nID == nIDFind) {
            return i;
        }
    }
    return -1;
}

void CRXKMStatusBar::InvalidatePane(int nIndex) {
    RXKM_STATUSPANE* pane = GetPane(nIndex);
    if (pane == nullptr || GetSafeHwnd() == nullptr) {
        return;
    }
    CRect rect = pane->rect;
    // A bordered pane is invalidated without its outermost pixel on each side, which spares the
    // border; a borderless one gets one row more at the top.
    if (pane->nStyle & SBPS_NOBORDERS) {
        --rect.top;
    } else {
        rect.InflateRect(-1, -1);
    }
    InvalidateRect(rect, FALSE);
    UpdateWindow();
}

// Places the panes from left to right. The room left after all wanted widths goes to the first
// stretch pane, and whatever does not fit before the limit is cut or gets an empty rectangle,
// which DrawPane skips.
void CRXKMStatusBar::RecalcLayout() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    CRect inner;
    GetClientRect(inner);
    CalcInsideRect(inner, TRUE);
    m_cxSizeBox = std::min(::GetSystemMetrics(SM_CXVSCROLL) + 1, inner.Height());
    const int grip = m_bHideSizeBox ? 0 : m_cxSizeBox;
    const int limit = m_bHideSizeBox ? inner.right + m_cxRightBorder + 1 : inner.right - grip;
    // A gap is charged to each pane although the last one needs none, so one gap is added back.
    // With an inner area from 4 to 400, no grip and text widths of 100 and 50, spare is 398 - 106
    // - 56 = 236.
    int spare = inner.right - grip - inner.left + kPaneGap;
    for (int i = 0; i < m_nCount; ++i) {
        const RXKM_STATUSPANE* pane = GetPane(i);
        spare -= pane->cxText + pane->cxIcon + kPaneGap + 4 +
                 (pane->cxText > 0 && pane->cxIcon > 0 ? 4 : 0);
    }
    BOOL stretched = FALSE;
    int left = inner.left;
    for (int i = 0; i < m_nCount; ++i) {
        RXKM_STATUSPANE* pane = GetPane(i);
        if (left >= limit) {
            pane->rect.SetRectEmpty();
            continue;
        }
        int width = pane->cxText + pane->cxIcon + (pane->cxText > 0 && pane->cxIcon > 0 ? 4 : 0);
        // Just the first stretch pane grows. In the example above it spans 4 to 344 (100 + 236 +
        // 4), the second starts at 346 and ends at 400, flush with the inner edge. A negative
        // spare shrinks nothing; the limit cuts the panes at the right instead.
        if ((pane->nStyle & SBPS_STRETCH) && !stretched) {
            stretched = TRUE;
            if (spare > 0) {
                width += spare;
            }
        }
        pane->rect.SetRect(left, inner.top, std::min(left + width + 4, limit), inner.bottom);
        left = pane->rect.right + kPaneGap;
    }
    if (!m_bHideSizeBox) {
        const int right = m_nCount > 0 ? GetPane(m_nCount - 1)->rect.right : inner.left;
        m_rectSizeBox.SetRect(right, inner.top,
                              right + std::min(m_cxSizeBox, m_cyTopBorder + inner.Height()),
                              inner.bottom);
    } else {
        m_rectSizeBox.SetRectEmpty();
    }
}

void CRXKMStatusBar::UpdateGrip() {
    CFrameWnd* frame = GetParentFrame();
    BOOL hide = TRUE;
    // A maximized frame or one without a sizing border cannot be dragged larger, and a bar away
    // from the frame's bottom right corner would show a grip that drags nothing near it. The
    // corners are compared in the frame's client coordinates.
    if (frame != nullptr && !frame->IsZoomed() && (frame->GetStyle() & WS_THICKFRAME)) {
        CRect client;
        frame->GetClientRect(client);
        CRect rect;
        GetWindowRect(rect);
        frame->ScreenToClient(rect);
        hide = !(rect.right == client.right && rect.bottom == client.bottom);
    }
    // Acting only on a change keeps the repeated position messages from laying out and repainting
    // the bar each time.
    if (hide != m_bHideSizeBox) {
        m_bHideSizeBox = hide;
        RecalcLayout();
        Invalidate();
    }
}

CSize CRXKMStatusBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
    // Measured once per font: every layout pass of the frame asks.
    if (m_cyText < 0) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont* old = dc.SelectObject(GetCurrentFont());
        TEXTMETRICW tm{};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(old);
        m_cyText = tm.tmHeight;
    }
    int height = m_cyText;
    for (int i = 0; i < m_nCount; ++i) {
        height = std::max(height, GetPane(i)->cyIcon);
    }
    // The width 32767 asks for as much as the frame can give. The height is the taller of text and
    // icons plus borders and 4 pixels of padding: a 16 pixel font with the default borders gives
    // 16 + 2 + 0 + 4 = 22.
    return {32767, height + m_cyTopBorder + m_cyBottomBorder + 4};
}

void CRXKMStatusBar::DoPaint(CDC* pDC) {
    CRect client;
    GetClientRect(client);
    CRXKMMemDC memory(*pDC, client);
    CDC* target = &memory.GetDC();
    CRXKMControlBar::DoPaint(target);
    RXKMGlobalData& global = RXKMGetGlobalData();
    CFont* oldFont = target->SelectObject(GetCurrentFont());
    const int oldMode = target->SetBkMode(TRANSPARENT);
    const COLORREF oldText = target->SetTextColor(global.clrText);
    const COLORREF oldBk = target->SetBkColor(global.clrFace);
    for (int i = 0; i < m_nCount; ++i) {
        DrawPane(target, GetPane(i));
    }
    if (!m_rectSizeBox.IsRectEmpty() && !m_bHideSizeBox) {
        CRXKMVisualManager::GetInstance()->OnDrawStatusBarSizeBox(target, this, m_rectSizeBox);
    }
    // The device context gets its own colours, mode and font back, so the bar's font is no longer
    // selected when the memory context goes away.
    target->SetBkColor(oldBk);
    target->SetTextColor(oldText);
    target->SetBkMode(oldMode);
    target->SelectObject(oldFont);
}

void CRXKMStatusBar::DrawPane(CDC* pDC, RXKM_STATUSPANE* pSBP) {
    CRect rect = pSBP->rect;
    if (rect.IsRectEmpty() || !pDC->RectVisible(rect)) {
        return;
    }
    CRXKMVisualManager::GetInstance()->OnDrawStatusBarPaneBorder(pDC, this, rect, pSBP->nID,
                                                                 pSBP->nStyle);
    if (!(pSBP->nStyle & SBPS_NOBORDERS)) {
        rect.DeflateRect(2, 1);
    }
    if (pSBP->hImage != nullptr && pSBP->cxIcon > 0) {
        // Centres the icon: a 16 pixel icon in a pane 20 high starts 2 pixels down. One taller
        // than the pane starts at its top instead of above it.
        const int y = std::max(rect.top, rect.top + (rect.Height() - pSBP->cyIcon) / 2);
        ::ImageList_Draw(pSBP->hImage, pSBP->nCurrFrame, pDC->GetSafeHdc(), rect.left, y,
                         ILD_TRANSPARENT);
    }
    CRect text = rect;
    if (pSBP->cxIcon > 0) {
        text.left += pSBP->cxIcon + 4;
    }
    // A pane with a progress total shows its bar in place of its text; the return below skips
    // DrawItem.
    if (pSBP->nProgressTotal > 0) {
        CRect bar = text;
        bar.DeflateRect(1, 1);
        CRXKMVisualManager::GetInstance()->OnDrawStatusBarProgress(
            pDC, this, bar, pSBP->nProgressTotal, pSBP->nProgressCurr,
            pSBP->clrProgressBar == static_cast<COLORREF>(-1) ? ::GetSysColor(COLOR_HIGHLIGHT)
                                                              : pSBP->clrProgressBar,
            pSBP->clrProgressBarDest, pSBP->clrProgressText, pSBP->bProgressText);
        return;
    }
    if (pSBP->lpszText == nullptr || pSBP->cxText <= 0) {
        return;
    }
    DRAWITEMSTRUCT item{};
    item.CtlID = static_cast<UINT>(GetDlgCtrlID());
    // DrawItem receives an index rather than the pane, so the pointer is turned back into its
    // position in the buffer.
    item.itemID = static_cast<UINT>(pSBP - GetPane(0));
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = m_hWnd;
    item.hDC = pDC->GetSafeHdc();
    item.rcItem = text;
    item.itemData = reinterpret_cast<ULONG_PTR>(pSBP->lpszText);
    DrawItem(&item);
}

void CRXKMStatusBar::DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) {
    const RXKM_STATUSPANE* pane = GetPane(static_cast<int>(lpDrawItemStruct->itemID));
    if (pane == nullptr) {
        return;
    }
    COLORREF color =
        pane->clrText == static_cast<COLORREF>(-1) ? RXKMGetGlobalData().clrText : pane->clrText;
    // Disabled wins over the pane's own colour.
    if (pane->nStyle & SBPS_DISABLED) {
        color = RXKMGetGlobalData().clrGrayText;
    }
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect text(lpDrawItemStruct->rcItem);
    const COLORREF old = dc->SetTextColor(color);
    dc->DrawText(pane->lpszText, -1, text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc->SetTextColor(old);
}

INT_PTR CRXKMStatusBar::OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const {
    // Child windows on the bar answer first. After that the pane under the point decides, and one
    // without a tip gives -1 for no tip.
    const INT_PTR hit = CWnd::OnToolHitTest(point, pTI);
    if (hit != -1) {
        return hit;
    }
    for (int i = 0; i < m_nCount; ++i) {
        const RXKM_STATUSPANE* pane = GetPane(i);
        if (pane->rect.PtInRect(point)) {
            if (pane->lpszToolTip == nullptr) {
                return -1;
            }
            if (pTI != nullptr) {
                pTI->lpszText = CopyText(pane->lpszToolTip);
                pTI->rect = pane->rect;
                pTI->hwnd = GetSafeHwnd();
                pTI->uId = 0;
            }
            return pane->nID;
        }
    }
    return -1;
}

void CRXKMStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CRXKStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
        // Index and id are set before DoUpdate because a handler calls back into Enable, SetCheck
        // or SetText, which find their pane through m_nIndex. One state object serves all panes in
        // turn.
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = GetPane(i)->nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

void CRXKMStatusBar::OnDestroy() {
    // Done while the panes still exist; the nulled texts and image lists leave the destructor
    // nothing to free a second time.
    FreePaneTexts();
    for (int i = 0; i < m_nCount; ++i) {
        RXKM_STATUSPANE* pane = GetPane(i);
        if (pane->hImage != nullptr) {
            ::ImageList_Destroy(pane->hImage);
            pane->hImage = nullptr;
        }
    }
    CRXKMControlBar::OnDestroy();
}

void CRXKMStatusBar::OnSize(UINT nType, int cx, int cy) {
    CRXKMControlBar::OnSize(nType, cx, cy);
    RecalcLayout();
    Invalidate();
}

void CRXKMStatusBar::OnWindowPosChanged(WINDOWPOS* /*lpwndpos*/) {
    Default();
    // The dock manager places the bar without asking it to size the parent: the grip rule is
    // applied wherever the bar ends up.
    UpdateGrip();
}

LRESULT CRXKMStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam) {
    m_hFont = reinterpret_cast<HFONT>(wParam);
    // Drops the cached text height, so the next CalcFixedLayout measures the new font. The text
    // widths of the panes stay as they were set.
    m_cyText = -1;
    RecalcLayout();
    if (lParam != 0) {
        Invalidate();
        UpdateWindow();
    }
    return 0;
}

LRESULT CRXKMStatusBar::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return reinterpret_cast<LRESULT>(
        m_hFont != nullptr ? m_hFont
                           : static_cast<HFONT>(RXKMGetGlobalData().fontRegular.GetSafeHandle()));
}

LRESULT CRXKMStatusBar::OnSetText(WPARAM /*wParam*/, LPARAM lParam) {
    // The window text lives in the first pane with id 0; a bar without one answers -1.
    const int index = CommandToIndex(0);
    if (index < 0) {
        return -1;
    }
    return SetPaneText(index, reinterpret_cast<LPCWSTR>(lParam), TRUE) ? 0 : -1;
}

LRESULT CRXKMStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
    const int size = static_cast<int>(wParam);
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    if (size == 0 || buffer == nullptr) {
        return 0;
    }
    const int index = CommandToIndex(0);
    const wchar_t* text =
        index < 0 || GetPane(index)->lpszText == nullptr ? L"" : GetPane(index)->lpszText;
    // The size counts the terminator, so at most size - 1 characters are copied: "Ready" into a
    // buffer of 4 becomes "Rea" and the answer is 3.
    const int length = std::min(static_cast<int>(std::wcslen(text)), size - 1);
    std::wmemcpy(buffer, text, static_cast<size_t>(length));
    buffer[length] = 0;
    return length;
}

LRESULT CRXKMStatusBar::OnGetTextLength(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    const int index = CommandToIndex(0);
    return index < 0 || GetPane(index)->lpszText == nullptr
               ? 0
               : static_cast<LRESULT>(std::wcslen(GetPane(index)->lpszText));
}

// Calls the grip area the bottom right corner of a sizable window, so that pressing there starts a
// system sizing command, which OnSysCommand then hands to the frame.
LRESULT CRXKMStatusBar::OnNcHitTest(CPoint point) {
    if (IsGripVisible()) {
        CRect inner;
        GetClientRect(inner);
        CalcInsideRect(inner, TRUE);
        const int width = std::min(m_cxSizeBox - 1, inner.Height());
        CRect grip(inner.right - width, inner.top, inner.right, inner.bottom);
        ClientToScreen(grip);
        if (grip.PtInRect(point)) {
            return HTBOTTOMRIGHT;
        }
    }
    return Default();
}

void CRXKMStatusBar::OnSysCommand(UINT nID, LPARAM lParam) {
    // The system keeps the dragged edge in the low four bits, so they are masked before the
    // comparison: 0xF008 counts as SC_SIZE. The frame gets the full value and knows which corner
    // moves.
    if (IsGripVisible() && (nID & 0xFFF0) == SC_SIZE) {
        if (CFrameWnd* frame = GetParentFrame()) {
            frame->SendMessage(WM_SYSCOMMAND, nID, lParam);
            return;
        }
    }
    Default();
}

void CRXKMStatusBar::OnSettingChange(UINT /*uFlags*/, LPCWSTR /*lpszSection*/) {
    // The grip's width follows the system scroll bar width, which a settings change can alter.
    RecalcLayout();
}

void CRXKStatusCmdUI::Enable(BOOL bOn) {
    // Tells the command routing that a handler has decided the state, so that it does not disable
    // the pane for lack of a handler.
    m_bEnableChanged = TRUE;
    auto* bar = static_cast<CRXKMStatusBar*>(m_pOther);
    const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
    bar->SetPaneStyle(static_cast<int>(m_nIndex),
                      bOn ? style & ~SBPS_DISABLED : style | SBPS_DISABLED);
}

// A checked pane is shown as one that pops out; any nonzero value counts as checked.
void CRXKStatusCmdUI::SetCheck(int nCheck) {
    auto* bar = static_cast<CRXKMStatusBar*>(m_pOther);
    const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
    bar->SetPaneStyle(static_cast<int>(m_nIndex),
                      nCheck != 0 ? style | SBPS_POPOUT : style & ~SBPS_POPOUT);
}

void CRXKStatusCmdUI::SetText(LPCWSTR lpszText) {
    static_cast<CRXKMStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), lpszText);
}
