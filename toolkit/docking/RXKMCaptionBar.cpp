/*
 * Shows a bar across the top of a frame with an image, a message and a button that sends a
 * command. The setters store an element and call RecalcLayout, which lets the frame arrange its
 * bars, then has AdjustLayout compute the height and the three element rectangles. Painting and
 * mouse handling work from those stored rectangles, so a change of text, font, image or size has
 * to pass through AdjustLayout before it is drawn. The border strips above and below lie in the
 * non-client area and are painted separately.
 */
#include "toolkit/docking/RXKMCaptionBar.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PaintDc.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMGlobalUtils.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CRXKMCaptionBar, CRXKMControlBar)

BEGIN_MESSAGE_MAP(CRXKMCaptionBar, CRXKMControlBar)
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_MESSAGE(WM_SETFONT, &CRXKMCaptionBar::OnSetFont)
ON_MESSAGE(WM_GETFONT, &CRXKMCaptionBar::OnGetFont)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

namespace {

// DT_VCENTER has an effect only together with DT_SINGLELINE. The ellipsis marks text whose
// rectangle AdjustLayout had to cut.
constexpr UINT kTextFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
constexpr int kArrowHeight = 10;

// Keeps the rectangle between the two limits, moving it when bMove, else cutting it.
void KeepWithin(CRect& rect, int left, int right, BOOL bMove) {
    // With limits 10 and 110, a rectangle from 90 to 130 is moved to 70 to 110, or cut to 90 to
    // 110. The right side is corrected first and the left last, so one too wide to fit starts at
    // the left limit and is then cut: 0 to 150 becomes 10 to 110.
    if (bMove) {
        if (rect.right > right) {
            rect.OffsetRect(right - rect.right, 0);
        }
        if (rect.left < left) {
            rect.OffsetRect(left - rect.left, 0);
        }
    }
    rect.left = std::max<LONG>(rect.left, left);
    rect.right = std::min<LONG>(rect.right, right);
    // A rectangle lying wholly beyond the right limit would end up with a negative width; it
    // becomes empty instead.
    rect.right = std::max(rect.right, rect.left);
}

// Moves the element off the obstacle to the side it stands on; an element that would lie
// inside the obstacle collapses to zero width.
void MoveOff(CRect& element, const CRect& obstacle) {
    // Touching edges do not count as overlap, and an empty rectangle neither yields nor blocks.
    if (element.IsRectEmpty() || obstacle.IsRectEmpty() || element.right <= obstacle.left ||
        element.left >= obstacle.right) {
        return;
    }
    // The overlapping part is cut off and the far edge stays: against an obstacle from 100 to 140,
    // 50 to 120 becomes 50 to 100, and 120 to 200 becomes 140 to 200. An element that sticks out
    // on both sides keeps its left part.
    if (element.left < obstacle.left) {
        element.right = obstacle.left;
    } else if (element.right > obstacle.right) {
        element.left = obstacle.right;
    } else {
        element.right = element.left;
    }
}

} // namespace

CRXKMCaptionBar::~CRXKMCaptionBar() = default;

BOOL CRXKMCaptionBar::Create(DWORD dwStyle, CWnd* pParentWnd, UINT uiID, int nHeight) {
    // Stored before the window exists, so a layout run during creation already uses it. The value
    // -1 asks AdjustLayout to work out the height from font and image.
    m_nDefaultHeight = nHeight;
    if (!CRXKMControlBar::Create(nullptr, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, uiID,
                                 0)) {
        return FALSE;
    }
    // Clears the other alignment bits first, so that top is the one side set.
    SetBarStyle((GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP);
    // Without a dock manager for the parent the bar is still created, just not registered with
    // one.
    if (CRXKMDockManager* manager = CRXKMGlobalUtils::Instance().GetDockManager(pParentWnd)) {
        manager->AddControlBar(this);
    }
    AdjustLayout();
    return TRUE;
}

// ---- Elements

void CRXKMCaptionBar::SetMessage(const CString& strText, BarElementAlignment align) {
    m_strText = strText;
    m_textAlignment = align;
    // A full layout is needed even for new text, because the elements share one row and give way
    // to each other.
    RecalcLayout();
}

void CRXKMCaptionBar::SetButton(const CString& strLabel, UINT uiCmdID, BarElementAlignment align) {
    m_strBtnText = strLabel;
    // With id 0 the button is a plain label: OnDrawButton then draws neither arrow nor hover
    // frame.
    m_uiBtnID = uiCmdID;
    m_btnAlignnment = align;
    RecalcLayout();
}

void CRXKMCaptionBar::EnableButton(BOOL bEnable) {
    m_bIsBtnEnabled = bEnable;
    RecalcLayout();
}

void CRXKMCaptionBar::SetIcon(HICON hIcon, BarElementAlignment align) {
    // While an icon is set it takes precedence over the bitmap, in measuring as in drawing.
    // Nothing here destroys the handle, so it must stay valid for as long as the bar shows it.
    m_hIcon = hIcon;
    m_bmpAlignment = align;
    RecalcLayout();
}

BOOL CRXKMCaptionBar::SetBitmap(UINT uiBmpResID, CSize sizeImage, COLORREF clrTransparent,
                                BOOL bStretch, BarElementAlignment align) {
    m_Bitmap.Clear();
    m_Bitmap.SetImageSize(sizeImage);
    m_Bitmap.SetTransparentColor(clrTransparent);
    // The old image is already cleared, so a failed load leaves the bar without a bitmap; the
    // layout is still redone to close the gap.
    const BOOL loaded = m_Bitmap.Load(uiBmpResID);
    m_bStretchImage = bStretch;
    m_bmpAlignment = align;
    RecalcLayout();
    return loaded;
}

void CRXKMCaptionBar::SetFlatBorder(BOOL bFlat) {
    m_bFlatBorder = bFlat;
    if (GetSafeHwnd() != nullptr) {
        // RDW_FRAME is needed because the border is non-client area, which plain invalidation
        // would not repaint.
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void CRXKMCaptionBar::SetHeight(int nHeight) {
    m_nDefaultHeight = nHeight;
    RecalcLayout();
}

// ---- Layout

void CRXKMCaptionBar::RecalcLayout() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    if (CFrameWnd* frame = RXKMGetParentFrame(this)) {
        // The frame goes first since it may resize the bar. AdjustLayout follows in any case,
        // because a bar whose size stays the same gets no WM_SIZE to trigger it.
        frame->RecalcLayout();
    }
    AdjustLayout();
    Invalidate();
}

CSize CRXKMCaptionBar::GetImageSize() const {
    if (m_hIcon != nullptr) {
        ICONINFO info{};
        CSize size;
        // GetIconInfo hands out new copies of the icon's bitmaps, which the caller must delete;
        // without the two deletions below each layout would leak GDI objects.
        if (::GetIconInfo(m_hIcon, &info)) {
            BITMAP bitmap{};
            if (info.hbmColor != nullptr && ::GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap)) {
                size = CSize(bitmap.bmWidth, bitmap.bmHeight);
            }
            if (info.hbmColor != nullptr) {
                ::DeleteObject(info.hbmColor);
            }
            if (info.hbmMask != nullptr) {
                ::DeleteObject(info.hbmMask);
            }
        }
        return size;
    }
    return m_Bitmap.GetCount() > 0 ? m_Bitmap.GetImageSize() : CSize(0, 0);
}

CSize CRXKMCaptionBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
    AdjustLayout();
    // 32767 is the MFC way of asking for the full width available; only the height is a real
    // measure, refreshed just before.
    return CSize(32767, m_nCurrentHeight);
}

void CRXKMCaptionBar::AdjustLayout() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    // A screen DC is enough, as it serves for measuring only. The font selected must be the one
    // OnPaint uses, or the widths would not match the drawn text.
    CClientDC dc(nullptr);
    CFont* font =
        m_hFont != nullptr ? CFont::FromHandle(m_hFont) : &RXKMGetGlobalData().fontRegular;
    CFont* oldFont = dc.SelectObject(font);
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    const CSize sizeImage = GetImageSize();
    const BOOL hasImage = m_hIcon != nullptr || m_Bitmap.GetCount() > 0;

    // Set before the test for an empty client area, so that a bar not yet given any room can still
    // report its height. With border 1, margin 3, text height 13 and an image 16 high, it is 1 + 6
    // + max(15, 16) = 23.
    m_nCurrentHeight = m_nDefaultHeight != -1 ? m_nDefaultHeight
                                              : m_nBorderSize + 2 * m_nMargin +
                                                    std::max<int>(tm.tmHeight + 2, sizeImage.cy);
    m_rectImage.SetRectEmpty();
    m_rectButton.SetRectEmpty();
    m_rectText.SetRectEmpty();

    CRect client;
    GetClientRect(client);
    if (client.IsRectEmpty()) {
        dc.SelectObject(oldFont);
        return;
    }
    const int spacing = m_nHorzElementOffset;
    const int leftLimit = client.left + m_nMargin;
    const int rightLimit = client.right - m_nMargin;
    // x and right close in from both sides as elements claim room; centred elements are collected
    // and placed together later.
    int x = leftLimit;
    int right = rightLimit;
    BOOL imageLeft = FALSE;
    BOOL imageRight = FALSE;
    std::vector<CRect*> centred;

    // Each exit after the font was selected must put the old one back before the DC goes.
    const auto finish = [&]() { dc.SelectObject(oldFont); };

    if (hasImage) {
        // An image lower than the client area is centred: 16 high in 30 gives 7 to 23. A higher
        // one starts at the margin. Stretching moves just the bottom edge.
        const int top = sizeImage.cy < client.Height() ? client.CenterPoint().y - sizeImage.cy / 2
                                                       : client.top + m_nMargin;
        const int bottom = m_bStretchImage ? client.bottom - m_nMargin : top + sizeImage.cy;
        m_rectImage = CRect(0, top, sizeImage.cx, bottom);
        switch (m_bmpAlignment) {
        case ALIGN_LEFT:
            m_rectImage.OffsetRect(x, 0);
            // With x at 5, an image 16 wide and a spacing of 4, the image takes 5 to 21 and the
            // next element starts at 25.
            x += sizeImage.cx + spacing;
            imageLeft = TRUE;
            break;
        case ALIGN_RIGHT:
            m_rectImage.OffsetRect(right - sizeImage.cx, 0);
            right -= sizeImage.cx + spacing;
            imageRight = TRUE;
            break;
        default:
            centred.push_back(&m_rectImage);
            break;
        }
    }

    if (!m_strBtnText.IsEmpty()) {
        // Spacing on both sides of the label, plus room for the arrow on a command button;
        // OnDrawButton takes the same amounts off again to find the text area.
        int width = dc.GetTextExtent(m_strBtnText).cx + 2 * spacing;
        if (IsCommandButton()) {
            width += kArrowWidth;
        }
        m_rectButton = CRect(0, client.top, width, client.bottom);
        switch (m_btnAlignnment) {
        case ALIGN_LEFT: {
            // Without an image on its side the button sits flush with the client edge and ignores
            // the margin; next to an image it follows the running position.
            const int left = imageLeft ? x : client.left;
            m_rectButton.OffsetRect(left, 0);
            x = left + width + spacing;
            break;
        }
        case ALIGN_RIGHT: {
            const int edge = imageRight ? right : client.right;
            m_rectButton.OffsetRect(edge - width, 0);
            right = edge - width - spacing;
            break;
        }
        case ALIGN_CENTER:
            centred.push_back(&m_rectButton);
            break;
        default:
            // An unknown alignment ends the layout here, leaving the text rectangle empty and the
            // message undrawn.
            finish();
            return;
        }
    }

    if (!m_strText.IsEmpty()) {
        // The huge width keeps the measurement from being limited by the bar; DT_CALCRECT shrinks
        // the rectangle to the text and draws nothing.
        CRect measured(0, 0, 32767, client.Height());
        dc.DrawText(m_strText, measured, DT_CALCRECT | DT_SINGLELINE);
        const int top = client.CenterPoint().y - measured.Height() / 2;
        m_rectText = CRect(0, top, measured.Width(), top + measured.Height());
        switch (m_textAlignment) {
        case ALIGN_LEFT:
            m_rectText.OffsetRect(x, 0);
            break;
        case ALIGN_RIGHT:
            m_rectText.OffsetRect(right - measured.Width(), 0);
            break;
        case ALIGN_CENTER:
            centred.push_back(&m_rectText);
            break;
        default:
            finish();
            return;
        }
        KeepWithin(m_rectText, leftLimit, rightLimit, FALSE);
    }

    if (!centred.empty()) {
        // The centred elements form one group in the order image, button, text. An image 16 wide
        // and a text 80 wide with spacing 4 total 100; around a centre of 150 the image gets 100
        // to 116 and the text 120 to 200.
        int total = spacing * (static_cast<int>(centred.size()) - 1);
        for (const CRect* rect : centred) {
            total += rect->Width();
        }
        int at = client.CenterPoint().x - total / 2;
        for (CRect* rect : centred) {
            rect->OffsetRect(at - rect->left, 0);
            at = rect->right + spacing;
        }
        if (!m_strText.IsEmpty()) {
            // Centring may have pushed the text past the margins again, so it is cut a second
            // time.
            KeepWithin(m_rectText, leftLimit, rightLimit, FALSE);
        }
    }

    if (hasImage) {
        // A stretched image can be drawn at any width and is cut; one of fixed size is moved to
        // stay whole where there is room.
        KeepWithin(m_rectImage, leftLimit, rightLimit, !m_bStretchImage);
    }
    CRect imageGrown = m_rectImage;
    // Inflating an empty rectangle would turn it into an obstacle, hence the test. For a real
    // image the extra width keeps the spacing free: 5 to 21 becomes 1 to 25 with spacing 4.
    if (!imageGrown.IsRectEmpty()) {
        imageGrown.InflateRect(spacing, 0);
    }
    CRect button = m_rectButton;
    MoveOff(button, imageGrown);
    if (!button.IsRectEmpty()) {
        KeepWithin(button, leftLimit, rightLimit, FALSE);
    }
    // The message yields last, to the image first and then to the button, so it is the element
    // that shrinks in a narrow bar.
    MoveOff(m_rectText, imageGrown);
    MoveOff(m_rectText, button);
    finish();
}

void CRXKMCaptionBar::OnSize(UINT nType, int cx, int cy) {
    CRXKMControlBar::OnSize(nType, cx, cy);
    // Only the elements are placed anew. RecalcLayout would ask the frame to arrange its bars,
    // which is what may have caused this resize.
    AdjustLayout();
    Invalidate();
}

LRESULT CRXKMCaptionBar::OnSetFont(WPARAM wParam, LPARAM /*lParam*/) {
    // The handle is kept, not copied, so the font must outlive its use here. The redraw flag is
    // ignored because RecalcLayout repaints anyway.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    RecalcLayout();
    return 0;
}

LRESULT CRXKMCaptionBar::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // Null means that no font was set and the toolkit's regular font is in use.
    return reinterpret_cast<LRESULT>(m_hFont);
}

// ---- Drawing

void CRXKMCaptionBar::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp) {
    // Takes the border off at the top and bottom only; the client area keeps the full window
    // width.
    lpncsp->rgrc[0].top += m_nBorderSize;
    lpncsp->rgrc[0].bottom -= m_nBorderSize;
}

void CRXKMCaptionBar::OnNcPaint() {
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(window);
    CRect client;
    GetClientRect(client);
    ClientToScreen(client);
    // The window DC has its origin at the window's corner, so both rectangles are shifted to it.
    // The client goes first, because shifting the window rectangle resets the offsets to zero.
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);
    // Keeps the border painting from touching the client area.
    dc.ExcludeClipRect(client);
    OnDrawBorder(&dc, window);
}

void CRXKMCaptionBar::OnDrawBorder(CDC* pDC, CRect rect) {
    RXKMGlobalData& global = RXKMGetGlobalData();
    const COLORREF border =
        m_clrBarBorder == static_cast<COLORREF>(-1) ? global.clrFace : m_clrBarBorder;
    for (const CRect& strip :
         {CRect(rect.left, rect.top, rect.right, rect.top + m_nBorderSize),
          CRect(rect.left, rect.bottom - m_nBorderSize, rect.right, rect.bottom)}) {
        CRect grown = strip;
        // Two extra pixels at each end push the short vertical edges of the 3D frame outside the
        // window, so just the horizontal lines show.
        grown.InflateRect(2, 0);
        pDC->FillSolidRect(&grown, border);
        if (!m_bFlatBorder) {
            pDC->Draw3dRect(&grown, global.clrHighlight, global.clrShadow);
        }
    }
}

BOOL CRXKMCaptionBar::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(client);
    OnDrawBackground(pDC, client);
    // The background is complete at this point; OnPaint draws over it in transparent mode and does
    // not fill it again.
    return TRUE;
}

void CRXKMCaptionBar::OnDrawBackground(CDC* pDC, CRect rect) {
    CRXKMVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rect, rect);
}

void CRXKMCaptionBar::OnPaint() {
    CPaintDC dc(this);
    const COLORREF text = m_clrBarText == static_cast<COLORREF>(-1)
                              ? CRXKMVisualManager::GetInstance()->GetCaptionBarTextColor(this)
                              : m_clrBarText;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(text);
    CFont* font =
        m_hFont != nullptr ? CFont::FromHandle(m_hFont) : &RXKMGetGlobalData().fontRegular;
    CFont* oldFont = dc.SelectObject(font);
    OnDrawButton(&dc, m_rectButton, m_strBtnText, m_bIsBtnEnabled);
    OnDrawMessage(&dc, m_rectText, m_strText);
    OnDrawImage(&dc, m_rectImage);
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
}

void CRXKMCaptionBar::OnDrawMessage(CDC* pDC, CRect rect, const CString& strText) {
    if (!rect.IsRectEmpty() && !strText.IsEmpty()) {
        pDC->DrawText(strText, rect, kTextFormat);
    }
}

void CRXKMCaptionBar::OnDrawImage(CDC* pDC, CRect rect) {
    if (rect.IsRectEmpty()) {
        return;
    }
    if (m_hIcon != nullptr) {
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top, m_hIcon, rect.Width(), rect.Height(),
                     0, nullptr, DI_NORMAL);
        return;
    }
    if (m_Bitmap.GetCount() == 0) {
        return;
    }
    CRXKMDrawState ds;
    const CSize size = m_bStretchImage ? rect.Size() : m_Bitmap.GetImageSize();
    // EndDraw is paired with a successful BeginDraw; if that fails, no image appears.
    if (m_Bitmap.BeginDraw(ds, size.cx, size.cy)) {
        m_Bitmap.Draw(pDC, rect.left, rect.top, 0);
        m_Bitmap.EndDraw(ds);
    }
}

void CRXKMCaptionBar::OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled) {
    if (rect.IsRectEmpty() || strButton.IsEmpty()) {
        return;
    }
    // A disabled button keeps its label but loses arrow and frame.
    const BOOL command = m_uiBtnID != 0 && bEnabled;
    CRect textRect = rect;
    textRect.DeflateRect(m_nHorzElementOffset, 0);
    if (command) {
        textRect.right -= kArrowWidth;
    }
    pDC->DrawText(strButton, textRect, kTextFormat);
    if (!command) {
        return;
    }
    // The arrow: a small downward triangle in the text colour, centred in its 10 pixels.
    const int bottom = rect.bottom - m_nMargin;
    const int cx = textRect.right + kArrowWidth / 2;
    // With rect.bottom at 30 and a margin of 3 the centre lies at 22, and the triangle runs from
    // 21 down to 24.
    const int cy = bottom - kArrowHeight / 2;
    const POINT triangle[3] = {{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}};
    CBrush brush(pDC->GetTextColor());
    CPen pen(PS_SOLID, 1, pDC->GetTextColor());
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->Polygon(triangle, 3);
    // The old pen and brush go back before the local ones are destroyed, since GDI objects must
    // not be deleted while selected into a DC.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);

    RXKMGlobalData& global = RXKMGetGlobalData();
    // Pressed wins over highlighted. Swapping the dark and light colours is what makes the frame
    // look sunken or raised.
    if (m_bIsBtnPressed) {
        pDC->Draw3dRect(&rect, global.clrDarkShadow, global.clrHighlight);
    } else if (m_bIsBtnHighlighted) {
        pDC->Draw3dRect(&rect, global.clrHighlight, global.clrDarkShadow);
    }
}

// ---- Mouse

void CRXKMCaptionBar::RedrawButton() {
    InvalidateRect(m_rectButton);
    // Repaints at once without waiting for the message queue, so a pressed button shows before its
    // command runs.
    UpdateWindow();
}

void CRXKMCaptionBar::OnMouseMove(UINT nFlags, CPoint point) {
    CRXKMControlBar::OnMouseMove(nFlags, point);
    if (!IsCommandButton()) {
        return;
    }
    const BOOL hovered = m_rectButton.PtInRect(point);
    if (hovered != m_bIsBtnHighlighted) {
        m_bIsBtnHighlighted = hovered;
        // Dragging back onto the button with the mouse button held shows it pressed again, but
        // sends no further command.
        m_bIsBtnPressed = (nFlags & MK_LBUTTON) != 0 && hovered;
        RedrawButton();
    }
    // Windows reports leaving once per request, so one request stays open until OnMouseLeave
    // clears the flag and the next move asks again.
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
    }
}

void CRXKMCaptionBar::OnLButtonDown(UINT nFlags, CPoint point) {
    CRXKMControlBar::OnLButtonDown(nFlags, point);
    // The highlight set by OnMouseMove serves as the hit test; the point itself is not checked
    // again.
    if (!IsCommandButton() || !m_bIsBtnHighlighted) {
        return;
    }
    m_bIsBtnPressed = TRUE;
    RedrawButton();
    CWnd* owner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (owner != nullptr) {
        // The command goes out on the press, not on the release, and is sent synchronously. It
        // stands last because its handler can run arbitrary code before this returns.
        owner->SendMessage(WM_COMMAND, m_uiBtnID);
    }
}

void CRXKMCaptionBar::OnLButtonUp(UINT nFlags, CPoint point) {
    CRXKMControlBar::OnLButtonUp(nFlags, point);
    // Releasing only restores the look; the command has been sent by then.
    if (m_bIsBtnPressed) {
        m_bIsBtnPressed = FALSE;
        RedrawButton();
    }
}

void CRXKMCaptionBar::OnMouseLeave() {
    m_bTracked = FALSE;
    if (m_bIsBtnPressed || m_bIsBtnHighlighted) {
        // Both flags are cleared together, as no further mouse move will arrive to correct the
        // look.
        m_bIsBtnPressed = FALSE;
        m_bIsBtnHighlighted = FALSE;
        RedrawButton();
    }
}

void CRXKMCaptionBar::OnRButtonUp(UINT nFlags, CPoint point) {
    // While toolbars are being customised the click gets default handling and the owner is not
    // asked for a menu.
    if (CRXKMToolBar::IsCustomizeMode()) {
        Default();
        return;
    }
    CWnd* owner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (owner != nullptr) {
        CPoint screen = point;
        ClientToScreen(&screen);
        // The owner receives the bar's window handle and the point in screen coordinates, packed
        // into 16 bits each; on monitors left of or above the primary one they are negative and
        // must be read as signed.
        owner->SendMessage(RXKTOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                           MAKELPARAM(screen.x, screen.y));
    }
    (void)nFlags;
}
