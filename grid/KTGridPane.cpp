/*
 * Hosts a grid in a child window and stands between it and the platform. Keys, mouse and scrolling
 * arrive as window messages, are turned into the broadcasters' own numbers and sent to their
 * listeners. Drawing runs the other way: Paint lends the target and update region to members,
 * calls the grid, and the grid's drawing calls come back to this object. Outside Paint those
 * members are null and calls that need the target do nothing, while inverting, scrolling and
 * invalidating work on the window directly. The grid exists only after Create has succeeded.
 */
#include "grid/KTGridPane.h"

#include "grid/KTGridCross.h"
#include "grid/KTGridDefaultColumns.h"
#include "grid/KTGridGraphics.h"
#include "grid/KTPlaceholderWindow.h"

#include "framework/GraphicsImage.h"
#include "framework/IVNGraphics.h"
#include "framework/ScrollThumbPosition.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/MessageMap.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <cmath>
#include <cwctype>

// The five mouse entries share one handler that tells them apart by the current message, so a
// further mouse message needs an entry here and a case there.
BEGIN_MESSAGE_MAP(CKTGridPane, CVNPanel)
ON_MESSAGE(WM_CHAR, &CKTGridPane::HandleChar)
ON_MESSAGE(WM_HSCROLL, &CKTGridPane::HandleHScroll)
ON_MESSAGE(WM_MOUSEWHEEL, &CKTGridPane::HandlePaneWheel)
ON_MESSAGE(WM_ERASEBKGND, &CKTGridPane::HandleEraseBackground)
ON_MESSAGE(WM_GETDLGCODE, &CKTGridPane::HandleGetDlgCode)
ON_MESSAGE(WM_LBUTTONDOWN, &CKTGridPane::HandlePaneMouse)
ON_MESSAGE(WM_LBUTTONUP, &CKTGridPane::HandlePaneMouse)
ON_MESSAGE(WM_LBUTTONDBLCLK, &CKTGridPane::HandlePaneMouse)
ON_MESSAGE(WM_RBUTTONDOWN, &CKTGridPane::HandlePaneMouse)
ON_MESSAGE(WM_MOUSEMOVE, &CKTGridPane::HandlePaneMouse)
END_MESSAGE_MAP()

namespace {
// One wheel notch.
constexpr int kWheelDelta = 120;

RECT Rounded(const DoubleRect& rect) {
    RECT out;
    rect.ToRect(out, true);
    return out;
}
} // namespace

CKTGridPane::CKTGridPane() = default;

// The order matters: the grid first lets go of its host, which is this pane, then its contents are
// destroyed, and only then the grid itself.
CKTGridPane::~CKTGridPane() {
    if (m_grid) {
        m_grid->DetachHost();
        m_grid->DestroyContents();
        m_grid.reset();
    }
}

// The pane takes its rectangle and id from the placeholder. Null means that the placeholder's
// rectangle, the class registration or the window creation failed, and no grid was made.
CKTGridCross* CKTGridPane::Create(CWnd* parent, UINT placeholderId) {
    RECT rect;
    if (!GetPlaceholderRect(parent, placeholderId, rect) || !RegisterPlaceholderClass(kClassName))
        return nullptr;
    if (!CWnd::CreateEx(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent,
                        placeholderId))
        return nullptr;
    // An existing grid is kept. The pane is passed four times because it fills all four host roles
    // itself; it also keeps ownership of the returned grid.
    if (!m_grid) {
        ShowScrollBar(SB_BOTH, TRUE);
        m_grid = std::make_unique<CKTGridCross>();
        m_grid->AttachHost(this, this, this, this);
    }
    return m_grid.get();
}

void CKTGridPane::SetupDefaultColumns() {
    if (m_grid)
        SetupDefaultGridColumns(*m_grid);
}

// --- Drawing

bool CKTGridPane::GetClientRect(DoubleRect& rect) {
    // Without a window the rectangle stays all zero and the answer is false, as it is for an empty
    // client area. The rectangle is written in either case.
    RECT client{0, 0, 0, 0};
    if (GetSafeHwnd() != nullptr)
        ::GetClientRect(GetSafeHwnd(), &client);
    rect = DoubleRect{static_cast<double>(client.left), static_cast<double>(client.top),
                      static_cast<double>(client.right), static_cast<double>(client.bottom)};
    return client.right > client.left && client.bottom > client.top;
}

void CKTGridPane::GetSysColor(GraphicsColor& colour, int kind) {
    const int system = GridSystemColourIndex(kind);
    // A kind without a system colour gets a default-constructed one, since -1 is no valid index.
    colour = system < 0 ? GraphicsColor{} : GraphicsColor(::GetSysColor(system));
}

CVNFont* CKTGridPane::GetFont() {
    // Built on first use and owned by the pane. Face and size are read only at that moment, so a
    // later change to them has no effect while m_font is set.
    if (!m_font) {
        m_font = std::make_unique<CVNFont>();
        m_font->SetFont(m_faceName.c_str(), m_fontSize, 0, 3);
    }
    return m_font.get();
}

void CKTGridPane::SetCursor(int kind) {
    const wchar_t* names[] = {IDC_ARROW, IDC_SIZEWE, IDC_SIZENS};
    // Kinds count from 1 and the table from 0: kind 2 picks the west-east arrow. Other kinds leave
    // both the cursor and the remembered kind alone.
    if (kind < 1 || kind > 3)
        return;
    m_lastCursor = kind;
    ::SetCursor(::LoadCursorW(nullptr, names[kind - 1]));
}

void CKTGridPane::SetFocus() {
    if (GetSafeHwnd() != nullptr)
        ::SetFocus(GetSafeHwnd());
}

void CKTGridPane::InvertRect(const DoubleRect& rect) {
    if (GetSafeHwnd() == nullptr)
        return;
    // Draws straight on the window, not through the paint target, so it works between paints.
    // Inverting the same rectangle a second time restores it.
    HDC dc = ::GetDC(GetSafeHwnd());
    const RECT area = Rounded(rect);
    ::InvertRect(dc, &area);
    ::ReleaseDC(GetSafeHwnd(), dc);
}

void CKTGridPane::DrawCheckBox(const DoubleRect& rect, bool checked) {
    if (m_graphics != nullptr)
        GridDrawCheckBox(*m_graphics, rect, checked);
}

void CKTGridPane::DrawText(const std::wstring& text, const DoubleRect& rect, const CVNFont* font,
                           const CVNBrush& brush, unsigned format, bool) {
    // The intersection only decides whether to draw at all. The text is laid out in its full
    // rectangle and clipped to the client area, so a partly visible cell keeps its alignment.
    DoubleRect client;
    DoubleRect meet;
    if (m_graphics == nullptr || font == nullptr || !GetClientRect(client) ||
        !meet.Intersect(rect, client))
        return;
    GridDrawText(*m_graphics, text, rect, *font, brush, format, client);
}

void CKTGridPane::DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen& pen) {
    // Cutting to whole units makes nearly equal ends equal: 10.2 and 10.7 both become 10, and the
    // line is drawn as an upright band instead of a slanted stroke.
    if (m_graphics != nullptr)
        GridDrawLine(*m_graphics, std::trunc(x1), std::trunc(y1), std::trunc(x2), std::trunc(y2),
                     pen);
}

void CKTGridPane::FillRect(double left, double top, double right, double bottom,
                           const GraphicsPen& pen, const CVNBrush& brush) {
    if (m_graphics != nullptr)
        GridFillRect(*m_graphics, DoubleRect{left, top, right, bottom}, pen, brush);
}

void CKTGridPane::DrawHeaderCell(double left, double top, double right, double bottom, bool) {
    if (m_graphics != nullptr)
        GridDrawHeaderCell(*m_graphics, DoubleRect{left, top, right, bottom},
                           GraphicsColor(::GetSysColor(COLOR_BTNFACE)),
                           GraphicsColor(::GetSysColor(COLOR_BTNSHADOW)));
}

bool CKTGridPane::IsRectVisible(const DoubleRect& rect) {
    // With no update region to test against, everything counts as visible.
    if (m_update == nullptr)
        return true;
    RECT area = Rounded(rect);
    // A cell rectangle names its last unit; the region test wants the edge after it.
    area.right += 1;
    area.bottom += 1;
    return m_update->RectInRegion(&area) != FALSE;
}

void CKTGridPane::DrawOutlineGlyph(const DoubleRect& rect, bool expanded, bool) {
    if (m_graphics == nullptr)
        return;
    GraphicsImage image;
    image.LoadResource(expanded ? 167 : 166, nullptr);
    // An image without width, as after a failed load, is not drawn.
    if (image.GetWidth() <= 0)
        return;
    // Centres the image in the row but never starts above it: one 9 high in a row 20 high at 0
    // gets 5.5, floored to 5.
    const double y = std::max(rect.top, rect.top + (rect.Height() - image.GetHeight()) / 2);
    m_graphics->DrawImage(rect.left + 2, std::floor(y), image, nullptr);
}

void CKTGridPane::InvalidateRect(const DoubleRect* rect, bool updateNow) {
    if (GetSafeHwnd() == nullptr)
        return;
    DoubleRect client;
    if (!GetClientRect(client))
        return;
    // A null rectangle means the whole client area; one that misses the client area invalidates
    // nothing.
    DoubleRect area = client;
    if (rect != nullptr && !area.Intersect(*rect, client))
        return;
    InvalidateGridArea(GetSafeHwnd(), Rounded(area), updateNow);
}

// --- Scrolling

void CKTGridPane::SetVertScroll(int minimum, int maximum, int position) {
    if (GetSafeHwnd() == nullptr)
        return;
    // The range goes first, because the system holds the position within the range in force. Only
    // the second call redraws, and an empty range hides the bar.
    SetScrollRange(SB_VERT, minimum, maximum, FALSE);
    SetScrollPos(SB_VERT, position, TRUE);
    ShowScrollBar(SB_VERT, minimum < maximum);
}

void CKTGridPane::SetHorzScroll(int minimum, int maximum, int position) {
    if (GetSafeHwnd() == nullptr)
        return;
    SetScrollRange(SB_HORZ, minimum, maximum, FALSE);
    SetScrollPos(SB_HORZ, position, TRUE);
    ShowScrollBar(SB_HORZ, minimum < maximum);
}

// Pending painting is finished first, since scrolling would otherwise move outdated pixels. The
// rectangle both scrolls and clips, so pixels outside it stay put, and the uncovered strip is
// invalidated for a later paint.
void CKTGridPane::ScrollWindow(double dx, double dy, const DoubleRect& rect) {
    if (GetSafeHwnd() == nullptr)
        return;
    ::UpdateWindow(GetSafeHwnd());
    const RECT area = Rounded(rect);
    ::ScrollWindowEx(GetSafeHwnd(), RoundToInt(dx), RoundToInt(dy), &area, &area, nullptr, nullptr,
                     SW_INVALIDATE);
}

// --- Input

void CKTGridPane::Paint(IVNGraphics* graphics, const RECT* client, CRgn* update) {
    // Lent for this call only and cleared at the end, so that a drawing call made between paints
    // finds null and not a target that has gone.
    m_graphics = graphics;
    m_update = update;
    if (client != nullptr && m_grid)
        m_grid->Paint();
    m_graphics = nullptr;
    m_update = nullptr;
}

bool CKTGridPane::OnKeyDown(const KeyEvent& event) {
    const unsigned key = static_cast<unsigned>(event.key);
    // Letters and digits come back as characters.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') ||
        (key >= VK_NUMPAD0 && key <= VK_NUMPAD9))
        return false;
    // A positive answer means that a listener used the key.
    return IKTGKeyBroadcaster::Broadcast(IKTGKeyBroadcaster::kKeyDown, key, KeyStateModifiers()) >
           0;
}

// Receives the letters and digits that OnKeyDown let through. A character that no listener uses
// goes on to the default handling.
LRESULT CKTGridPane::HandleChar(WPARAM wParam, LPARAM) {
    if (IKTGKeyBroadcaster::Broadcast(IKTGKeyBroadcaster::kChar, static_cast<unsigned>(wParam),
                                      KeyStateModifiers()) > 0)
        return 0;
    return Default();
}

void CKTGridPane::BroadcastScroll(bool vertical, UINT code, int position) {
    int index = -1;
    switch (code) {
    case SB_LINEUP:
        index = vertical ? kLineUp : kLineLeft;
        break;
    case SB_LINEDOWN:
        index = vertical ? kLineDown : kLineRight;
        break;
    case SB_PAGEUP:
        index = vertical ? kPageUp : kPageLeft;
        break;
    case SB_PAGEDOWN:
        index = vertical ? kPageDown : kPageRight;
        break;
    case SB_THUMBTRACK:
        index = vertical ? kThumbVert : kThumbHorz;
        break;
    // Codes such as the final thumb position and the end of scrolling are dropped: the thumb has
    // already been followed while it moved.
    default:
        return;
    }
    IKTGScrollBroadcaster::Broadcast(index, position);
}

bool CKTGridPane::OnVScroll(UINT code, int position) {
    BroadcastScroll(true, code, position);
    return false;
}

LRESULT CKTGridPane::HandleHScroll(WPARAM wParam, LPARAM lParam) {
    BroadcastScroll(false, LOWORD(wParam),
                    ScrollThumbPosition(GetSafeHwnd(), WM_HSCROLL, wParam, lParam));
    return 0;
}

LRESULT CKTGridPane::HandlePaneWheel(WPARAM wParam, LPARAM lParam) {
    const int modifiers = KeyStateModifiers();
    // The wheel with Ctrl held is swallowed without scrolling.
    if ((modifiers & kGModCtrl) != 0)
        return 0;
    // Whole notches only: a delta of 240 gives 2, while 60 gives 0 and is dropped, with no
    // remainder carried to the next message.
    const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / kWheelDelta;
    if (notches == 0)
        return 0;
    // Wheel positions are screen coordinates and can be negative on a monitor left of or above the
    // main one, hence the signed casts.
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    HWND under = ::WindowFromPoint(at);
    wchar_t className[32] = {};
    if (under != nullptr)
        ::GetClassNameW(under, className, 32);
    // Matches only separate scroll-bar controls. The bars in a window's own frame belong to that
    // window, whose class name is another.
    const bool overHorizontalBar = std::wstring(className) == L"ScrollBar" &&
                                   (::GetWindowLongW(under, GWL_STYLE) & SBS_VERT) == 0;
    // Turning the wheel away from the user gives a positive delta but must scroll towards the
    // start, so the sign is flipped: 240 sends -2.
    IKTGScrollBroadcaster::Broadcast(
        (modifiers & kGModShift) != 0 || overHorizontalBar ? kScrollHorzBy : kScrollVertBy,
        -notches);
    return 0;
}

// Reports the background as erased, so the system does not fill it before each paint and cause
// flicker.
LRESULT CKTGridPane::HandleEraseBackground(WPARAM, LPARAM) {
    return 1;
}

// Characters start editing a cell: in a dialog they must not be taken as mnemonics.
LRESULT CKTGridPane::HandleGetDlgCode(WPARAM, LPARAM) {
    // Claiming the arrows keeps a dialog from using them to move the focus. Tab is not claimed, so
    // it still leaves the pane.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

LRESULT CKTGridPane::HandlePaneMouse(WPARAM, LPARAM lParam) {
    const MSG* message = GetCurrentMessage();
    // The signed cast turns 65535 back into -1, so a point left of or above the window fails the
    // test below.
    const double x = static_cast<short>(LOWORD(lParam));
    const double y = static_cast<short>(HIWORD(lParam));
    DoubleRect client;
    // Points outside the client area can arrive while the mouse is captured; they are not
    // broadcast, button releases included.
    if (!GetClientRect(client) || !client.Contains(DoublePoint{x, y}))
        return 0;
    int index = -1;
    // The handler's parameters do not say which message came in, so it is read from the current
    // one. Without one, 0 falls to the default.
    switch (message != nullptr ? message->message : 0) {
    case WM_LBUTTONDOWN:
        index = kLButtonDown;
        break;
    case WM_LBUTTONUP:
        index = kLButtonUp;
        break;
    case WM_LBUTTONDBLCLK:
        index = kLButtonDblClk;
        break;
    case WM_RBUTTONDOWN:
        index = kRButtonDown;
        break;
    case WM_MOUSEMOVE:
        index = kMouseMove;
        break;
    default:
        return 0;
    }
    IKTGMouseBroadcaster::Broadcast(index, KeyStateModifiers(), x, y);
    // Runs after the broadcast, so a cursor that a listener chose during this move is the one set
    // again. Nothing else sets it here, as the message is not passed on.
    if (index == kMouseMove)
        SetCursor(m_lastCursor);
    return 0;
}
