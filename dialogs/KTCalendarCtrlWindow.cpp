/*
 * Hosts the month calendar in a child window and serves it as drawing surface, mouse source and
 * key source. A paint message sets m_graphics for the length of one OnPaint call, lets the
 * calendar draw into the off-screen image, then copies that image to the screen. Pen, fill and
 * text colours and the current point are state that holds from one drawing call to the next. Mouse
 * and key messages go out as broadcasts that carry the modifier keys. Objects come from Create,
 * which makes the calendar only after the window exists.
 */
#include "dialogs/KTCalendarCtrlWindow.h"

#include "grid/KTGridGraphics.h"
#include "grid/KTPlaceholderWindow.h"

#include "framework/VNGdiPlusDraw.h"

#include "platform/afx/AfxApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiplusImage.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

namespace {

constexpr double kFontSize = 11.0;
constexpr int kUnitPixel = 2;

CVNBrush Solid(COLORREF colour) {
    return CVNBrush(CVNBrush::kSolid, colour, colour);
}

GraphicsPen PenOf(COLORREF colour) {
    GraphicsPen pen;
    pen.color = GraphicsColor(colour);
    return pen;
}

// GetKeyState sets the top bit of its short while a key is down, hence the tests for a negative
// value. It gives the state that belongs to the message being handled, so a Shift+Ctrl click
// yields kCModShift | kCModCtrl even if the keys are released meanwhile.
int Modifiers() {
    return (::GetKeyState(VK_SHIFT) < 0 ? kCModShift : 0) |
           (::GetKeyState(VK_CONTROL) < 0 ? kCModCtrl : 0) |
           (::GetKeyState(VK_MENU) < 0 ? kCModAlt : 0);
}

} // namespace

CKTCalendarCtrlWindow::CKTCalendarCtrlWindow() {
    m_font.SetFont(L"Arial", kFontSize, 0, kUnitPixel);
    // The order must match the Colour enum, because m_colours is read by its enumerators:
    // COLOR_WINDOW stands at index 4, which is kWindow.
    const int indices[kColourCount] = {COLOR_BTNFACE,     COLOR_BTNSHADOW,    COLOR_BTNHIGHLIGHT,
                                       COLOR_WINDOWFRAME, COLOR_WINDOW,       COLOR_WINDOWTEXT,
                                       COLOR_HIGHLIGHT,   COLOR_HIGHLIGHTTEXT};
    for (int index = 0; index < kColourCount; ++index)
        m_colours[index] = ::GetSysColor(indices[index]);
}

std::unique_ptr<CKTCalendarCtrlWindow>
CKTCalendarCtrlWindow::Create(UINT placeholderId, CWnd* parent, IKTCalendarCtrlListener* listener) {
    RECT rect;
    // Both calls come before the item is destroyed, so a failure here leaves it in the dialog.
    if (!GetPlaceholderRect(parent, placeholderId, rect) || !RegisterPlaceholderClass(kClassName))
        return nullptr;
    // The window takes the item's place and id.
    ::DestroyWindow(::GetDlgItem(parent->GetSafeHwnd(), static_cast<int>(placeholderId)));
    std::unique_ptr<CKTCalendarCtrlWindow> window(new CKTCalendarCtrlWindow);
    if (!window->CreateEx(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent,
                          placeholderId))
        return nullptr;
    const RECT client = window->GetClientRect();
    window->m_image.Create(client.right, client.bottom, Gdiplus::PixelFormat32bppARGB);
    // One object plays all three parts. The window owns the calendar that receives these pointers,
    // so they must stay valid as long as m_control lives.
    IKTCDraw* draw = window.get();
    IKTCMouseBroadcaster* mouse = window.get();
    IKTCKeyBroadcaster* keys = window.get();
    window->m_control = std::make_unique<CKTCalendarCtrl>(draw, mouse, keys);
    window->m_control->SetListener(listener);
    return window;
}

CKTCalendarCtrlWindow::~CKTCalendarCtrlWindow() {
    // DestroyWindow sends messages that still arrive in WindowProc, so it runs while m_control and
    // the other members exist.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    m_control.reset();
}

void CKTCalendarCtrlWindow::Invalidate() {
    // No erase is asked for, since Paint covers the whole client area from the image.
    if (GetSafeHwnd() != nullptr)
        ::InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
}

RECT CKTCalendarCtrlWindow::GetClientRect() {
    RECT client{0, 0, 0, 0};
    if (GetSafeHwnd() != nullptr)
        ::GetClientRect(GetSafeHwnd(), &client);
    return client;
}

// The current point moves even when there is nothing to draw on. MoveTo(2, 3), LineTo(10, 3) and
// LineTo(10, 8) give two lines joined at (10, 3).
void CKTCalendarCtrlWindow::LineTo(int x, int y) {
    if (m_graphics != nullptr)
        GridDrawLine(*m_graphics, m_at.x, m_at.y, x, y, PenOf(m_pen));
    m_at = POINT{x, y};
}

void CKTCalendarCtrlWindow::Rectangle(const RECT& rect) {
    if (m_graphics != nullptr)
        GridFillRect(*m_graphics,
                     DoubleRect{double(rect.left), double(rect.top), double(rect.right),
                                double(rect.bottom)},
                     PenOf(m_pen), Solid(m_fill));
}

void CKTCalendarCtrlWindow::Polygon(const POINT* points, int count, int dx, int dy) {
    if (m_graphics == nullptr || count < 2)
        return;
    std::vector<DoublePoint> moved;
    // The half puts each corner in the middle of a pixel: x 3 with dx 10 becomes 13.5.
    for (int index = 0; index < count; ++index)
        moved.push_back(DoublePoint{points[index].x + dx + 0.5, points[index].y + dy + 0.5});
    m_graphics->BeginPath();
    m_graphics->AddPolyline(moved.data(), count);
    m_graphics->CloseFigure();
    m_graphics->FillStrokePath(PenOf(m_pen), Solid(m_fill));
}

// Face-filled (highlight-filled when sunken) with light edges above and left and shadow
// edges below and right, swapped when sunken.
void CKTCalendarCtrlWindow::Panel(const RECT& rect, bool sunken) {
    if (m_graphics == nullptr)
        return;
    const COLORREF face = sunken ? m_colours[kHighlight] : m_colours[kButtonFace];
    const COLORREF light = sunken ? m_colours[kButtonShadow] : m_colours[kButtonHighlight];
    const COLORREF dark = sunken ? m_colours[kButtonHighlight] : m_colours[kButtonShadow];
    const DoubleRect area{double(rect.left), double(rect.top), double(rect.right),
                          double(rect.bottom)};
    // Right and bottom lie just outside the rectangle, so for a right of 20 the edge is drawn at
    // 19. The dark lines come last and win where their ends meet the light ones.
    GridFillRect(*m_graphics, area, PenOf(face), Solid(face));
    GridDrawLine(*m_graphics, area.left, area.top, area.right - 1, area.top, PenOf(light));
    GridDrawLine(*m_graphics, area.left, area.top, area.left, area.bottom - 1, PenOf(light));
    GridDrawLine(*m_graphics, area.left, area.bottom - 1, area.right, area.bottom - 1, PenOf(dark));
    GridDrawLine(*m_graphics, area.right - 1, area.top, area.right - 1, area.bottom, PenOf(dark));
}

void CKTCalendarCtrlWindow::DrawText(const std::wstring& text, const RECT& rect, unsigned flags) {
    if (m_graphics == nullptr)
        return;
    const DoubleRect area{double(rect.left), double(rect.top), double(rect.right),
                          double(rect.bottom)};
    GridDrawText(*m_graphics, text, area, m_font, Solid(m_text), flags, area);
}

void CKTCalendarCtrlWindow::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(GetSafeHwnd(), &paint);
    const RECT client = GetClientRect();
    // The image follows the client size. Create can fail, so validity is tested again below, and
    // EndPaint runs in either case to keep Windows from sending WM_PAINT over and over.
    if (!m_image.IsValid() || m_image.GetWidth() != unsigned(client.right) ||
        m_image.GetHeight() != unsigned(client.bottom))
        m_image.Create(client.right, client.bottom, Gdiplus::PixelFormat32bppARGB);
    if (m_image.IsValid()) {
        {
            // The inner block ends the drawing object before its image is copied. m_graphics is
            // cleared first, so a drawing call made outside a paint finds null and draws nothing.
            CVNGdiPlusDraw draw(m_image);
            m_graphics = &draw;
            m_control->OnPaint();
            m_graphics = nullptr;
        }
        CVNGdiPlusDraw screen(dc);
        screen.DrawImage(0, 0, m_image, nullptr);
    }
    ::EndPaint(GetSafeHwnd(), &paint);
}

void CKTCalendarCtrlWindow::Mouse(UINT message, LPARAM lParam) {
    // The coordinates are signed: while the mouse is captured it can be left of or above the
    // window, and a low word of 0xFFFB must read as -5, not 65531.
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    const int modifiers = Modifiers();
    switch (message) {
    // Focus brings the key messages here, and capture keeps the moves and the button release
    // coming when a drag leaves the window.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ::SetFocus(GetSafeHwnd());
        ::SetCapture(GetSafeHwnd());
        Broadcast(message == WM_LBUTTONDOWN ? kLButtonDown : kLButtonDblClk, modifiers, x, y);
        break;
    case WM_LBUTTONUP:
        Broadcast(kLButtonUp, modifiers, x, y);
        // What the broadcast set off may already have taken the capture away, so it is released
        // only if still held here.
        if (::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
        break;
    default:
        Broadcast(kMouseMove, modifiers, x, y);
        break;
    }
}

LRESULT CKTCalendarCtrlWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    // Returning 1 reports the background as erased, which avoids a flash before Paint copies the
    // finished image.
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        Mouse(message, lParam);
        return 0;
    case WM_KEYDOWN:
        BroadcastKeyDown(static_cast<unsigned>(wParam), Modifiers());
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
