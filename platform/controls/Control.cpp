/*
 * Ties each control window to a C++ object and supplies the behaviour that controls share. Attach
 * stores the object's pointer in the window's extra bytes; Dispatch reads it back for each message
 * and hands the message to OnMessage, which passes what it does not handle to Default. The object
 * is deleted once its window has had WM_NCDESTROY and no call into it is still running, or by a
 * sweep in Attach if that message never came. Other methods report to the parent or owner, pick
 * colours and measure text.
 */
#include "platform/controls/Control.h"

#include "platform/controls/MeasureDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>
#include <set>

namespace platform::controls {

namespace {

// The object pointer lives in the first bytes of the window's extra data.
constexpr int kObjectSlot = 0;

// The window procedures of our classes: only their windows carry an object.
std::set<WNDPROC>& OurProcedures() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* procedures = new std::set<WNDPROC>;
    return *procedures;
}

// Every control object. A window normally deletes its object after WM_NCDESTROY; windows
// that go without messages (a desktop that ends, as each test's does) leave theirs here, to
// be deleted by a later sweep, since handles are never reused.
std::set<Control*>& LiveControls() {
    // Never destroyed, so that what it holds stays reachable to the end of the process.
    static auto* controls = new std::set<Control*>;
    return *controls;
}
// Number of live controls at which Attach next sweeps. If a sweep at 64 leaves 40, the next waits
// for 80; if it leaves 10, for 64 again.
std::size_t g_sweepAt = 64;

} // namespace

void Control::RegisterClass(LPCWSTR name, UINT classStyle, LPCWSTR cursor, HBRUSH background,
                            WNDPROC proc) {
    // Recorded even when the class already exists, because From recognises our windows by this
    // set.
    OurProcedures().insert(proc);
    WNDCLASSEXW existing{};
    if (GetClassInfoExW(nullptr, name, &existing))
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = classStyle | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = sizeof(Control*);
    wc.hCursor = LoadCursorW(nullptr, cursor ? cursor : IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

Control* Control::From(HWND hwnd) {
    if (!IsWindow(hwnd))
        return nullptr;
    // The class's procedure is compared, not the window's own, so a subclassed control is still
    // recognised.
    const auto proc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
    if (!OurProcedures().count(proc))
        return nullptr;
    return reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, kObjectSlot));
}

void Control::Attach(HWND hwnd, Control* control) {
    auto& live = LiveControls();
    if (live.size() >= g_sweepAt) {
        for (auto it = live.begin(); it != live.end();) {
            Control* orphan = *it;
            // An object with a message still running must survive, even if its window is already
            // gone.
            if (orphan->m_depth == 0 && !IsWindow(orphan->m_hwnd)) {
                it = live.erase(it);
                delete orphan;
            } else {
                ++it;
            }
        }
        g_sweepAt = std::max<std::size_t>(64, live.size() * 2);
    }
    live.insert(control);
    SetWindowLongPtrW(hwnd, kObjectSlot, reinterpret_cast<LONG_PTR>(control));
}

LRESULT Control::Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, kObjectSlot));
    // Messages that arrive before Attach or after WM_NCDESTROY find no object.
    if (!control)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // Counts nested calls. If a click handler destroys its own window, WM_NCDESTROY runs at depth
    // 2 and drops to 1, so the object is only marked gone; the outer call then brings the depth to
    // 0 and deletes it.
    ++control->m_depth;
    const LRESULT result = control->OnMessage(message, wParam, lParam);
    --control->m_depth;
    if (message == WM_NCDESTROY) {
        control->m_gone = true;
        SetWindowLongPtrW(hwnd, kObjectSlot, 0);
    }
    if (control->m_gone && control->m_depth == 0) {
        LiveControls().erase(control);
        delete control;
    }
    return result;
}

LRESULT Control::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

LRESULT Control::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFONT:
        // Only the handle is kept, so whoever sent the font must keep it alive while the control
        // uses it.
        m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            Invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_PAINT:
        // A device context in wParam is drawn to directly; otherwise BeginPaint supplies one and
        // clears the update region, without which WM_PAINT would keep coming.
        if (wParam) {
            PaintInto(reinterpret_cast<HDC>(wParam));
        } else {
            PAINTSTRUCT paint{};
            if (HDC dc = BeginPaint(m_hwnd, &paint)) {
                Paint(dc);
                EndPaint(m_hwnd, &paint);
            }
        }
        return 0;
    case WM_PRINTCLIENT:
        PaintInto(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        // Every control paints its whole client area itself.
        return 1;
    case WM_ENABLE:
        Invalidate();
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

void Control::PaintInto(HDC dc) {
    if (!dc)
        return;
    // The context belongs to the caller, so fonts, colours and clipping that Paint changes are put
    // back.
    const int saved = SaveDC(dc);
    Paint(dc);
    RestoreDC(dc, saved);
}

DWORD Control::Style() const {
    return static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE));
}

DWORD Control::ExStyle() const {
    return static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_EXSTYLE));
}

int Control::Id() const {
    return GetDlgCtrlID(m_hwnd);
}

CRect Control::Client() const {
    CRect client;
    GetClientRect(m_hwnd, &client);
    return client;
}

bool Control::IsEnabled() const {
    return IsWindowEnabled(m_hwnd) != FALSE;
}

bool Control::HasFocus() const {
    return GetFocus() == m_hwnd;
}

HWND Control::NotifyTarget() const {
    if (Style() & WS_CHILD)
        return GetParent(m_hwnd);
    return GetWindow(m_hwnd, GW_OWNER);
}

void Control::Command(WORD code) const {
    if (HWND target = NotifyTarget())
        SendMessageW(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(Id()), code),
                     reinterpret_cast<LPARAM>(m_hwnd));
}

// The header is passed by address, so it can be the first member of a larger structure whose
// fields the target reads or fills in. Without a target the answer is 0.
LRESULT Control::Notify(UINT code, NMHDR& header) const {
    header.hwndFrom = m_hwnd;
    header.idFrom = static_cast<UINT_PTR>(Id());
    header.code = code;
    HWND target = NotifyTarget();
    if (!target)
        return 0;
    return SendMessageW(target, WM_NOTIFY, static_cast<WPARAM>(header.idFrom),
                        reinterpret_cast<LPARAM>(&header));
}

LRESULT Control::Notify(UINT code) const {
    NMHDR header{};
    return Notify(code, header);
}

HBRUSH Control::ControlColor(UINT message, HDC dc, int fallback, int text) const {
    // Set before asking, so that the target can replace either colour while handling the message.
    SetTextColor(dc, GetSysColor(text));
    SetBkColor(dc, GetSysColor(fallback));
    if (HWND target = NotifyTarget()) {
        const LRESULT brush = SendMessageW(target, message, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(m_hwnd));
        if (brush)
            return reinterpret_cast<HBRUSH>(brush);
    }
    return GetSysColorBrush(fallback);
}

HFONT Control::Font() const {
    return m_font ? m_font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Measured on each call, so a font set by WM_SETFONT counts at once.
int Control::LineHeight() const {
    return MeasureDc(Font()).Height();
}

int Control::TextWidth(std::wstring_view text) const {
    return MeasureDc(Font()).Width(text);
}

void Control::Invalidate(const RECT* area) {
    InvalidateRect(m_hwnd, area, TRUE);
}

} // namespace platform::controls
