#include "toolkit/customize/RXKMButton.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"
#include "platform/afx/PaintDc.h"
#include "platform/controls/ControlTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/DialogApi.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMDrawManager.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/customize/RXKMWinXPVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CRXKMButton, CButton)

BOOL CRXKMButton::m_bWinXPTheme = FALSE;

BEGIN_MESSAGE_MAP(CRXKMButton, CButton)
ON_WM_ERASEBKGND()
ON_WM_CANCELMODE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETCURSOR()
ON_WM_ENABLE()
ON_WM_SIZE()
ON_WM_KILLFOCUS()
ON_WM_TIMER()
ON_MESSAGE(WM_SETFONT, &CRXKMButton::OnSetFont)
ON_MESSAGE(WM_GETFONT, &CRXKMButton::OnGetFont)
ON_MESSAGE(BM_GETCHECK, &CRXKMButton::OnGetCheck)
ON_MESSAGE(BM_SETCHECK, &CRXKMButton::OnSetCheck)
END_MESSAGE_MAP()

namespace {

COLORREF FaceColor(COLORREF clrFace) {
    return clrFace == static_cast<COLORREF>(-1) ? RXKMGetGlobalData().clrFace : clrFace;
}

// An image list of the bitmap's depth, always masked, holding the bitmap.
BOOL MakeList(CImageList& list, HBITMAP hbmp, COLORREF clrMask) {
    BITMAP info{};
    if (hbmp == nullptr || ::GetObjectW(hbmp, sizeof(info), &info) == 0) {
        return FALSE;
    }
    UINT depth = RXKMImageListColorFlag(info.bmBitsPixel);
    list.DeleteImageList();
    if (!list.Create(info.bmWidth, info.bmHeight, depth | ILC_MASK, 0, 0)) {
        return FALSE;
    }
    // The list takes a copy: the caller may delete its bitmap.
    CBitmap copy;
    copy.Attach(static_cast<HBITMAP>(::CopyImage(hbmp, IMAGE_BITMAP, 0, 0, 0)));
    return list.Add(&copy, clrMask) >= 0;
}

} // namespace

CRXKMButton::~CRXKMButton() {
    CleanUp();
}

DWORD CRXKMButton::TakeStyle(DWORD dwStyle) {
    switch (dwStyle & BS_TYPEMASK) {
    case BS_CHECKBOX:
        m_bCheckButton = true;
        break;
    case BS_AUTOCHECKBOX:
        m_bCheckButton = m_bAutoCheck = true;
        break;
    case BS_RADIOBUTTON:
        m_bRadioButton = true;
        break;
    case BS_AUTORADIOBUTTON:
        m_bRadioButton = m_bAutoCheck = true;
        break;
    default:
        break;
    }
    if (m_bCheckButton || m_bRadioButton) {
        switch (dwStyle & BS_CENTER) {
        case BS_LEFT:
            m_nAlignStyle = ALIGN_LEFT;
            break;
        case BS_RIGHT:
            m_nAlignStyle = ALIGN_RIGHT;
            break;
        case BS_CENTER:
            m_nAlignStyle = ALIGN_CENTER;
            break;
        default:
            break;
        }
    }
    return (dwStyle & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

BOOL CRXKMButton::PreCreateWindow(CREATESTRUCTW& cs) {
    cs.style = static_cast<LONG>(TakeStyle(static_cast<DWORD>(cs.style)));
    return CButton::PreCreateWindow(cs);
}

void CRXKMButton::PreSubclassWindow() {
    const DWORD style = GetStyle();
    if ((style & BS_TYPEMASK) != BS_OWNERDRAW) {
        ModifyStyle(BS_TYPEMASK, TakeStyle(style) & BS_TYPEMASK);
    }
    CButton::PreSubclassWindow();
}

// ---- Images

void CRXKMButton::CleanUp() {
    m_sizeImage = CSize(0, 0);
    m_nStdImageId = -1;
    for (CImageList* list : {&m_Image, &m_ImageHot, &m_ImageDisabled, &m_ImageChecked,
                             &m_ImageCheckedHot, &m_ImageCheckedDisabled}) {
        list->DeleteImageList();
    }
}

void CRXKMButton::ClearImages(BOOL bChecked) {
    CImageList* lists[] = {bChecked ? &m_ImageChecked : &m_Image,
                           bChecked ? &m_ImageCheckedHot : &m_ImageHot,
                           bChecked ? &m_ImageCheckedDisabled : &m_ImageDisabled};
    for (CImageList* list : lists) {
        list->DeleteImageList();
    }
}

BOOL CRXKMButton::HasImage(BOOL bChecked) const {
    return (bChecked ? m_ImageChecked : m_Image).GetSafeHandle() != nullptr;
}

void CRXKMButton::SetImage(HBITMAP hbmp, BOOL bAutoDestroy, HBITMAP hbmpHot, BOOL bGrayMask,
                           BOOL bChecked) {
    m_sizeImage = CSize(0, 0);
    m_nStdImageId = -1;
    ClearImages(bChecked);
    if (hbmp == nullptr) {
        return;
    }
    const COLORREF mask = bGrayMask ? RGB(192, 192, 192) : FaceColor(m_clrFace);
    MakeList(bChecked ? m_ImageChecked : m_Image, hbmp, mask);
    if (hbmpHot != nullptr) {
        MakeList(bChecked ? m_ImageCheckedHot : m_ImageHot, hbmpHot, mask);
    }
    BITMAP info{};
    ::GetObjectW(hbmp, sizeof(info), &info);
    m_sizeImage = CSize(info.bmWidth, info.bmHeight);
    CreateDisabledImage(hbmp, bChecked);
    if (bAutoDestroy) {
        ::DeleteObject(hbmp);
        if (hbmpHot != nullptr) {
            ::DeleteObject(hbmpHot);
        }
    }
}

void CRXKMButton::SetImage(UINT uiBmpResId, UINT uiBmpHotResId, BOOL bChecked) {
    if (uiBmpResId == 0) {
        ClearImages(bChecked);
        return;
    }
    const auto load = [](UINT id) -> HBITMAP {
        if (id == 0) {
            return nullptr;
        }
        return static_cast<HBITMAP>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id),
                                                 IMAGE_BITMAP, 0, 0,
                                                 LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    };
    SetImage(load(uiBmpResId), TRUE, load(uiBmpHotResId), FALSE, bChecked);
}

void CRXKMButton::SetStdImage(int nGlyph, int nTint) {
    CleanUp();
    m_nStdImageId = nGlyph;
    m_nStdImageState = nTint;
    m_sizeImage = CRXKMMenuImages::GetSize();
}

BOOL CRXKMButton::CreateDisabledImage(HBITMAP hbmp, BOOL bChecked) {
    CImageList& disabled = bChecked ? m_ImageCheckedDisabled : m_ImageDisabled;
    disabled.DeleteImageList();
    BITMAP info{};
    if (hbmp == nullptr || ::GetObjectW(hbmp, sizeof(info), &info) == 0) {
        return FALSE;
    }
    // The image drawn disabled by a toolbar strip on the face colour, kept as its own list.
    CRXKMToolBarImages strip;
    strip.SetImageSize(CSize(info.bmWidth, info.bmHeight));
    if (strip.AddImage(static_cast<HBITMAP>(::CopyImage(hbmp, IMAGE_BITMAP, 0, 0, 0))) < 0) {
        return FALSE;
    }
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap result;
    result.CreateCompatibleBitmap(&screen, info.bmWidth, info.bmHeight);
    ::ReleaseDC(nullptr, screen.Detach());
    CBitmap* old = memory.SelectObject(&result);
    if (old == nullptr) {
        return FALSE;
    }
    const COLORREF face = FaceColor(m_clrFace);
    memory.FillSolidRect(0, 0, info.bmWidth, info.bmHeight, face);
    CRXKMDrawState state;
    if (strip.BeginDraw(state)) {
        strip.Draw(&memory, 0, 0, 0, TRUE);
        strip.EndDraw(state);
    }
    memory.SelectObject(old);
    return MakeList(disabled, static_cast<HBITMAP>(result.GetSafeHandle()), face);
}

CSize CRXKMButton::SizeToContent(BOOL bCalcOnly) {
    CString text;
    GetWindowText(text);
    CClientDC dc(this);
    CFont* old = SelectFont(&dc);
    const CSize extent = dc.GetTextExtent(text);
    dc.SelectObject(old);
    CSize size(m_sizeImage.cx + extent.cx + 10, std::max(m_sizeImage.cy, extent.cy) + 10);
    if (!text.IsEmpty()) {
        size.cx += 10;
    }
    if (!bCalcOnly) {
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return size;
}

// ---- Tooltip

void CRXKMButton::SetTooltip(LPCWSTR lpszToolTipText) {
    if (lpszToolTipText == nullptr) {
        if (m_wndToolTip.GetSafeHwnd() != nullptr) {
            m_wndToolTip.Activate(FALSE);
        }
        return;
    }
    if (m_wndToolTip.GetSafeHwnd() == nullptr) {
        if (!m_wndToolTip.Create(this, TTS_ALWAYSTIP)) {
            return;
        }
    }
    if (m_wndToolTip.GetToolCount() == 0) {
        CRect client;
        GetClientRect(client);
        m_wndToolTip.AddTool(this, lpszToolTipText, client, 1);
    } else {
        m_wndToolTip.UpdateTipText(lpszToolTipText, this, 1);
    }
    m_wndToolTip.Activate(TRUE);
}

// ---- Painting

CFont* CRXKMButton::SelectFont(CDC* pDC) {
    HFONT font =
        m_hFont != nullptr ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    return pDC->SelectObject(CFont::FromHandle(font));
}

void CRXKMButton::DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) {
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect(lpDrawItemStruct->rcItem);
    const UINT state = lpDrawItemStruct->itemState;
    OnFillBackground(dc, rect);
    OnDrawBorder(dc, rect, state);
    OnDraw(dc, rect, state);
    if ((state & ODS_FOCUS) != 0 && m_bDrawFocus) {
        OnDrawFocusRect(dc, rect);
    }
}

void CRXKMButton::OnFillBackground(CDC* pDC, const CRect& rectClient) {
    if (m_bTransparent) {
        RXKMGetGlobalData().DrawParentBackground(this, pDC, rectClient);
    } else {
        pDC->FillSolidRect(rectClient, FaceColor(m_clrFace));
    }
    if (m_bChecked && m_bHighlightChecked && !(m_bPushed && m_bHighlighted)) {
        CRXKMDrawManager(*pDC).HighlightRect(rectClient);
    }
}

void CRXKMButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) {
    if (m_nFlatStyle == BUTTONSTYLE_NOBORDERS) {
        rectClient.DeflateRect(2, 2);
        return;
    }
    const bool pressed =
        (m_bPushed && m_bHighlighted) || (uiState & ODS_SELECTED) != 0 || m_bChecked;
    if (m_bWinXPTheme) {
        auto* themed = dynamic_cast<CRXKMWinXPVisualManager*>(CRXKMVisualManager::GetInstance());
        if (themed != nullptr && themed->OnDrawPushButton(pDC, rectClient, this, uiState)) {
            rectClient.DeflateRect(2, 2);
            if (pressed) {
                rectClient.left += m_sizePushOffset.cx;
                rectClient.top += m_sizePushOffset.cy;
            }
            return;
        }
    }
    if (pressed) {
        pDC->Draw3dRect(rectClient, ::GetSysColor(COLOR_3DDKSHADOW),
                        ::GetSysColor(COLOR_BTNHIGHLIGHT));
        rectClient.DeflateRect(1, 1);
        if (m_nFlatStyle != BUTTONSTYLE_FLAT) {
            pDC->Draw3dRect(rectClient, ::GetSysColor(COLOR_BTNSHADOW),
                            ::GetSysColor(COLOR_3DLIGHT));
        }
        rectClient.DeflateRect(1, 1);
        rectClient.left += m_sizePushOffset.cx;
        rectClient.top += m_sizePushOffset.cy;
        return;
    }
    if (m_nFlatStyle != BUTTONSTYLE_FLAT || m_bHighlighted) {
        pDC->Draw3dRect(rectClient, ::GetSysColor(COLOR_BTNHIGHLIGHT),
                        ::GetSysColor(COLOR_3DDKSHADOW));
        rectClient.DeflateRect(1, 1);
        if (m_nFlatStyle == BUTTONSTYLE_3D ||
            (m_nFlatStyle == BUTTONSTYLE_SEMIFLAT && m_bHighlighted)) {
            pDC->Draw3dRect(rectClient, ::GetSysColor(COLOR_3DLIGHT),
                            ::GetSysColor(COLOR_BTNSHADOW));
        }
        rectClient.DeflateRect(1, 1);
        return;
    }
    rectClient.DeflateRect(2, 2);
}

void CRXKMButton::OnDrawFocusRect(CDC* pDC, const CRect& rectClient) {
    CRect rect = rectClient;
    rect.DeflateRect(2, 2);
    pDC->Draw3dRect(rect, FaceColor(m_clrFace), FaceColor(m_clrFace));
    pDC->DrawFocusRect(rect);
}

void CRXKMButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState) {
    CString text;
    GetWindowText(text);
    CRect rectText = rect;
    CRect rectImage = rect;
    if (m_sizeImage.cx != 0 && !text.IsEmpty()) {
        const int part = m_sizeImage.cx + 5;
        if (m_bRightImage) {
            rectText.right -= part;
            rectImage.left = rectText.right;
        } else {
            rectText.left += part;
            rectImage.right = rectText.left;
        }
    }
    const bool disabled = (uiState & ODS_DISABLED) != 0 && m_bGrayDisabled;
    COLORREF color =
        m_clrRegular == static_cast<COLORREF>(-1) ? ::GetSysColor(COLOR_BTNTEXT) : m_clrRegular;
    if (m_bHighlighted && m_clrHover != static_cast<COLORREF>(-1)) {
        color = m_clrHover;
    }
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* oldFont = SelectFont(pDC);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    CRect aligned = rectText;
    switch (m_nAlignStyle) {
    case ALIGN_LEFT:
        aligned.left += 5;
        format |= DT_LEFT;
        break;
    case ALIGN_RIGHT:
        aligned.right -= 5;
        format |= DT_RIGHT;
        break;
    default:
        format |= DT_CENTER;
        break;
    }
    if (m_bDelayFullTextTooltipSet) {
        // The whole text as a tip while it does not fit.
        const bool cut = pDC->GetTextExtent(text).cx > rectText.Width();
        if (cut) {
            SetTooltip(text);
        } else if (m_wndToolTip.GetSafeHwnd() != nullptr) {
            m_wndToolTip.Activate(FALSE);
        }
        m_bDelayFullTextTooltipSet = false;
    }
    if (disabled) {
        CRect shifted = aligned;
        shifted.OffsetRect(1, 1);
        pDC->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
        OnDrawText(pDC, shifted, text, format, uiState);
        color = ::GetSysColor(COLOR_GRAYTEXT);
    }
    const COLORREF oldColor = pDC->SetTextColor(color);
    OnDrawText(pDC, aligned, text, format, uiState);
    pDC->SetTextColor(oldColor);
    pDC->SelectObject(oldFont);
    pDC->SetBkMode(oldMode);

    if (m_sizeImage.cx == 0) {
        return;
    }
    const CPoint at(
        rectImage.left + (rectImage.Width() - m_sizeImage.cx) / 2,
        std::max(rectImage.top, rectImage.top + (rectImage.Height() - m_sizeImage.cy) / 2));
    if (m_nStdImageId >= 0) {
        CRXKMMenuImages::Draw(pDC, m_nStdImageId, at, m_nStdImageState);
        return;
    }
    // The last matching list wins: disabled, then hot, then plain; checked ones first.
    const auto pick = [&](CImageList& plain, CImageList& hot, CImageList& grey) -> CImageList* {
        if (disabled && grey.GetSafeHandle() != nullptr) {
            return &grey;
        }
        if (m_bHighlighted && hot.GetSafeHandle() != nullptr) {
            return &hot;
        }
        return plain.GetSafeHandle() != nullptr ? &plain : nullptr;
    };
    CImageList* list = nullptr;
    if (m_bChecked) {
        list = pick(m_ImageChecked, m_ImageCheckedHot, m_ImageCheckedDisabled);
    }
    if (list == nullptr) {
        list = pick(m_Image, m_ImageHot, m_ImageDisabled);
    }
    if (list != nullptr) {
        list->Draw(pDC, 0, at, ILD_NORMAL);
    }
}

void CRXKMButton::OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags,
                             UINT /*uiState*/) {
    CRect copy = rect;
    pDC->DrawText(strText, copy, uiDTFlags);
}

BOOL CRXKMButton::OnEraseBkgnd(CDC* /*pDC*/) {
    return TRUE;
}

// ---- Mouse

void CRXKMButton::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_bResponseOnButtonDown) {
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetSafeHwnd()));
    } else {
        m_bPushed = m_bClickiedInside = m_bHighlighted = true;
        if (!m_bCaptured) {
            SetCapture();
            m_bCaptured = true;
        }
        Invalidate();
        UpdateWindow();
        if (m_nAutoRepeatTimeDelay > 0) {
            SetTimer(kAutoRepeatTimer, static_cast<UINT>(m_nAutoRepeatTimeDelay), nullptr);
        }
    }
    CButton::OnLButtonDown(nFlags, point);
}

void CRXKMButton::OnLButtonDblClk(UINT nFlags, CPoint point) {
    m_bPushed = m_bClickiedInside = m_bHighlighted = true;
    Invalidate();
    UpdateWindow();
    CButton::OnLButtonDblClk(nFlags, point);
}

void CRXKMButton::OnMouseMove(UINT nFlags, CPoint point) {
    const bool tracking =
        (nFlags & MK_LBUTTON) != 0 || m_nFlatStyle != BUTTONSTYLE_3D || m_bWinXPTheme;
    if (tracking) {
        CRect client;
        GetClientRect(client);
        const bool pushed = m_bPushed;
        const bool hot = m_bHighlighted;
        if (client.PtInRect(point)) {
            m_bHighlighted = true;
            if ((nFlags & MK_LBUTTON) != 0 && m_bClickiedInside) {
                m_bPushed = true;
            }
            if (!m_bCaptured) {
                SetCapture();
                m_bCaptured = true;
            }
        } else {
            if ((nFlags & MK_LBUTTON) != 0) {
                m_bPushed = false;
            } else {
                m_bHighlighted = false;
            }
            if (nFlags == 0 && m_bCaptured) {
                ::ReleaseCapture();
                m_bCaptured = false;
            }
        }
        if (pushed != m_bPushed || hot != m_bHighlighted) {
            Invalidate();
            UpdateWindow();
        }
    }
    CButton::OnMouseMove(nFlags, point);
}

void CRXKMButton::OnLButtonUp(UINT nFlags, CPoint point) {
    const bool clicked = m_bPushed && m_bClickiedInside && m_bHighlighted;
    m_bPushed = m_bClickiedInside = m_bHighlighted = false;
    if (clicked && m_bAutoCheck) {
        if (m_bCheckButton) {
            m_bChecked = !m_bChecked;
        } else if (m_bRadioButton && !m_bChecked) {
            m_bChecked = true;
            CheckInGroup();
        }
    }
    Invalidate();
    UpdateWindow();
    CButton::OnLButtonUp(nFlags, point);
    if (m_bCaptured) {
        ::ReleaseCapture();
        m_bCaptured = false;
    }
    KillTimer(kAutoRepeatTimer);
}

void CRXKMButton::StopTracking() {
    if (m_bCaptured) {
        ::ReleaseCapture();
        m_bCaptured = false;
    }
    m_bPushed = m_bClickiedInside = m_bHighlighted = false;
}

void CRXKMButton::OnCancelMode() {
    CButton::OnCancelMode();
    StopTracking();
    KillTimer(kAutoRepeatTimer);
    Invalidate();
}

void CRXKMButton::OnKillFocus(CWnd* pNewWnd) {
    CButton::OnKillFocus(pNewWnd);
    StopTracking();
    Invalidate();
}

void CRXKMButton::OnEnable(BOOL bEnable) {
    if (!bEnable) {
        m_bPushed = m_bClickiedInside = m_bHighlighted = false;
    }
    CButton::OnEnable(bEnable);
    Invalidate();
}

void CRXKMButton::OnSize(UINT nType, int cx, int cy) {
    m_bDelayFullTextTooltipSet = m_bAutoTooltip;
    CButton::OnSize(nType, cx, cy);
}

void CRXKMButton::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kAutoRepeatTimer) {
        CButton::OnTimer(nIDEvent);
        return;
    }
    if (m_bPushed && m_bHighlighted) {
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetSafeHwnd()));
    }
}

BOOL CRXKMButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (m_hCursor != nullptr) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

LRESULT CRXKMButton::OnSetFont(WPARAM wParam, LPARAM lParam) {
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (lParam != 0) {
        Invalidate();
    }
    return 0;
}

LRESULT CRXKMButton::OnGetFont(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(m_hFont);
}

// ---- Check and radio

LRESULT CRXKMButton::OnGetCheck(WPARAM, LPARAM) {
    return (m_bCheckButton || m_bRadioButton) && m_bChecked ? BST_CHECKED : BST_UNCHECKED;
}

LRESULT CRXKMButton::OnSetCheck(WPARAM wParam, LPARAM) {
    const bool check = wParam != BST_UNCHECKED;
    if ((!m_bCheckButton && !m_bRadioButton) || check == m_bChecked) {
        return 0;
    }
    m_bChecked = check;
    if (m_bRadioButton && m_bChecked) {
        CheckInGroup();
    }
    Invalidate();
    return 0;
}

std::vector<CRXKMButton*> CRXKMButton::RadioGroup() const {
    std::vector<CRXKMButton*> group;
    CWnd* parent = GetParent();
    if (parent == nullptr) {
        return group;
    }
    HWND hwnd = GetSafeHwnd();
    do {
        auto* button = dynamic_cast<CRXKMButton*>(CWnd::FromHandlePermanent(hwnd));
        if (button != nullptr && button->m_bRadioButton) {
            group.push_back(button);
        }
        hwnd = ::GetNextDlgGroupItem(parent->GetSafeHwnd(), hwnd, FALSE);
    } while (hwnd != nullptr && hwnd != GetSafeHwnd());
    return group;
}

void CRXKMButton::CheckInGroup() {
    for (CRXKMButton* other : RadioGroup()) {
        if (other != this && other->m_bChecked) {
            other->m_bChecked = false;
            other->Invalidate();
        }
    }
}

BOOL CRXKMButton::PreTranslateMessage(MSG* pMsg) {
    if (m_wndToolTip.GetSafeHwnd() != nullptr && pMsg->message >= WM_MOUSEFIRST &&
        pMsg->message <= WM_MOUSELAST) {
        m_wndToolTip.RelayEvent(pMsg);
    }
    if (pMsg->message == WM_KEYDOWN) {
        const auto command = [](CRXKMButton* button) {
            button->GetParent()->SendMessage(WM_COMMAND,
                                             MAKEWPARAM(button->GetDlgCtrlID(), BN_CLICKED),
                                             reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
        };
        switch (pMsg->wParam) {
        case VK_RETURN:
            command(this);
            return TRUE;
        case VK_SPACE:
            if (m_bAutoCheck && m_bCheckButton) {
                m_bChecked = !m_bChecked;
                Invalidate();
                command(this);
                return TRUE;
            }
            break;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (!m_bAutoCheck || !m_bRadioButton) {
                break;
            }
            // The next (or previous) visible, enabled radio button of the group, round.
            std::vector<CRXKMButton*> group = RadioGroup();
            std::vector<CRXKMButton*> usable;
            for (CRXKMButton* button : group) {
                if (button == this || (button->IsWindowVisible() && button->IsWindowEnabled())) {
                    usable.push_back(button);
                }
            }
            const bool back = pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP;
            const auto self = std::find(usable.begin(), usable.end(), this);
            if (usable.size() < 2 || self == usable.end()) {
                break;
            }
            const auto index = static_cast<size_t>(self - usable.begin());
            const size_t count = usable.size();
            CRXKMButton* next = usable[back ? (index + count - 1) % count : (index + 1) % count];
            if (next != this && !next->m_bChecked) {
                next->SendMessage(BM_SETCHECK, BST_CHECKED);
                next->SetFocus();
                command(next);
                return TRUE;
            }
            break;
        }
        default:
            break;
        }
    }
    return CButton::PreTranslateMessage(pMsg);
}
