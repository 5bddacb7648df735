/*
 * Turns window messages into a button's pressed, checked and focused state and paints the button
 * from it. A press from the mouse, the space key or BM_CLICK sets the pushed state through
 * SetPushed; its release reads that state and calls Click, which changes the check state by button
 * type and then sends BN_CLICKED. m_tracking marks a mouse press and m_spaceDown a key press, so a
 * press that loses the capture or the focus ends without a click. Paint picks a routine by type,
 * and push buttons and check boxes share PaintLabel for their text or image.
 */
#include "platform/controls/Button.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>
#include <vector>

namespace platform::controls {

namespace {

// The side of the box of check boxes and radio buttons, and the gap before their text.
constexpr int kBoxSize = 13;
constexpr int kBoxGap = 4;

// The first and last window of the group a dialog control belongs to: a group starts at a
// window with WS_GROUP and runs to the next such window.
std::vector<HWND> GroupOf(HWND hwnd) {
    // Walks back to the nearest window with WS_GROUP, or to the first sibling if there is none.
    // With siblings A (WS_GROUP), B, C and D (WS_GROUP), asking for C gives A, B and C.
    HWND first = hwnd;
    while (!(GetWindowLongW(first, GWL_STYLE) & WS_GROUP)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous)
            break;
        first = previous;
    }
    // The first window goes in untested: its own WS_GROUP would otherwise end the group at once.
    std::vector<HWND> group{first};
    for (HWND next = GetWindow(first, GW_HWNDNEXT);
         next && !(GetWindowLongW(next, GWL_STYLE) & WS_GROUP); next = GetWindow(next, GW_HWNDNEXT))
        group.push_back(next);
    return group;
}

} // namespace

Button::Button(HWND hwnd, const CREATESTRUCTW&) : Control(hwnd) {}

// The types that hold a check state. For the others SetCheck does nothing and BM_GETCHECK answers
// BST_UNCHECKED.
bool Button::IsCheckType() const {
    switch (Type()) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

bool Button::IsRadio() const {
    return Type() == BS_RADIOBUTTON || Type() == BS_AUTORADIOBUTTON;
}

bool Button::IsPushType() const {
    return !IsCheckType() && Type() != BS_GROUPBOX;
}

bool Button::NotifiesDoubleClick() const {
    return IsRadio() || Type() == BS_OWNERDRAW || Type() == BS_USERBUTTON || (Style() & BS_NOTIFY);
}

// Tells the dialog manager how to treat the button, for example whether it can become the default
// push button. UncheckGroup also relies on the DLGC_RADIOBUTTON bit to find the radio buttons
// among its siblings.
LRESULT Button::DialogCode() const {
    switch (Type()) {
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
    case BS_PUSHBOX:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

// Only a real change notifies and repaints, so WM_MOUSEMOVE and a repeating space key can call
// this again and again at no cost.
void Button::SetPushed(bool pushed) {
    if (pushed == m_pushed)
        return;
    // Stored before the notification, so a parent that asks for BM_GETSTATE while handling
    // BN_HILITE sees the new state.
    m_pushed = pushed;
    if (Style() & BS_NOTIFY)
        Command(pushed ? BN_HILITE : BN_UNHILITE);
    Invalidate();
}

// Changes the state without telling the parent; BN_CLICKED comes from Click or the WM_CHAR
// handler.
void Button::SetCheck(int check) {
    if (!IsCheckType())
        return;
    // Two-state types have no third state, so BST_INDETERMINATE counts as checked for them.
    if (check == BST_INDETERMINATE && Type() != BS_3STATE && Type() != BS_AUTO3STATE)
        check = BST_CHECKED;
    if (check != m_check) {
        m_check = check;
        Invalidate();
    }
    // A radio button that gets checked becomes the group's tab stop, the others lose it.
    if (IsRadio()) {
        // Done even when the check state stayed the same, so BM_SETCHECK with the current value
        // still corrects the tab stop. The style is written only when the bit differs.
        const LONG style = GetWindowLongW(Window(), GWL_STYLE);
        const LONG wanted = check ? (style | WS_TABSTOP) : (style & ~static_cast<LONG>(WS_TABSTOP));
        if (wanted != style)
            SetWindowLongW(Window(), GWL_STYLE, wanted);
    }
}

// Works by messages because a sibling can be a window of another class; the dialog code shows
// which ones are radio buttons. For a sibling of this class BM_SETCHECK also takes away its tab
// stop, and the parent gets no BN_CLICKED for it.
void Button::UncheckGroup() {
    for (HWND other : GroupOf(Window())) {
        if (other == Window())
            continue;
        if (SendMessageW(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
            SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void Button::Click() {
    // Kept in a local because unchecking the group sends messages to other windows, whose handlers
    // could destroy this button. The IsWindow test below then needs no member of the object.
    const HWND self = Window();
    switch (Type()) {
    case BS_AUTOCHECKBOX:
        SetCheck(m_check ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        // Steps through unchecked (0), checked (1) and indeterminate (2): from 2, (2 + 1) % 3 is
        // 0, unchecked again.
        SetCheck((m_check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        SetCheck(BST_CHECKED);
        UncheckGroup();
        break;
    // The types that are not automatic leave their check state alone; the parent sets it with
    // BM_SETCHECK when it gets BN_CLICKED.
    default:
        break;
    }
    if (IsWindow(self))
        Command(BN_CLICKED);
}

LRESULT Button::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return DialogCode();
    case BM_GETCHECK:
        return IsCheckType() ? m_check : BST_UNCHECKED;
    case BM_SETCHECK:
        SetCheck(static_cast<int>(wParam));
        return 0;
    case BM_GETSTATE:
        // Joins the check state in the low bits with the pushed and focus flags: a checked button
        // with the focus gives 1 | 8 = 9.
        return (IsCheckType() ? m_check : 0) | (m_pushed ? BST_PUSHED : 0) |
               (HasFocus() ? BST_FOCUS : 0);
    case BM_SETSTATE:
        // Changes only the pushed look. Neither m_tracking nor m_spaceDown is set, so no click
        // follows from it.
        SetPushed(wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        // The button styles are the low 16 bits and the window styles the high 16, so only the low
        // word is replaced: 0x50010000 with wParam 1 becomes 0x50010001.
        const DWORD style = (Style() & 0xFFFF0000) | (static_cast<DWORD>(wParam) & 0xFFFF);
        SetWindowLongW(Window(), GWL_STYLE, static_cast<LONG>(style));
        if (lParam)
            Invalidate();
        return 0;
    }
    case BM_CLICK:
        // Goes through the ordinary press and release, so focus, capture and notifications come as
        // they do for the mouse. The position doesn't matter, since the press handler pushes the
        // button without looking at it. A disabled button ignores the message.
        if (IsEnabled()) {
            SendMessageW(Window(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
            SendMessageW(Window(), WM_LBUTTONUP, 0, 0);
        }
        return 0;
    case BM_SETIMAGE: {
        // The old handle goes back to the sender and is not deleted here, so freeing it is left to
        // the sender.
        const HANDLE previous = m_image;
        m_imageType = static_cast<UINT>(wParam);
        m_image = reinterpret_cast<HANDLE>(lParam);
        Invalidate();
        return reinterpret_cast<LRESULT>(previous);
    }
    case BM_GETIMAGE:
        // An image is returned only if the type asked for is the type it was set with; otherwise
        // the answer is 0.
        return static_cast<UINT>(wParam) == m_imageType ? reinterpret_cast<LRESULT>(m_image) : 0;
    case WM_LBUTTONDBLCLK:
        if (NotifiesDoubleClick()) {
            Command(BN_DOUBLECLICKED);
            return 0;
        }
        // For the remaining types the second click of a quick pair is a press of its own, so fast
        // clicking toggles a check box each time.
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (Type() == BS_GROUPBOX)
            return 0;
        // The focus moves before m_tracking is set. The WM_SETFOCUS handler therefore also looks
        // at the left mouse button to tell a mouse press from an arrival by keyboard.
        SetFocus(Window());
        // With the capture, moves and the release arrive even when the pointer has left the
        // button.
        SetCapture(Window());
        m_tracking = true;
        SetPushed(true);
        return 0;
    case WM_MOUSEMOVE:
        if (m_tracking) {
            const CPoint point(lParam);
            SetPushed(Client().PtInRect(point) != FALSE);
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_tracking) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED; that handler then
            // finds no press to cancel.
            m_tracking = false;
            // Read before SetPushed(false) clears it. It is false when the pointer was outside at
            // the last move, and then the release is no click.
            const bool click = m_pushed;
            SetPushed(false);
            // The capture is given up before Click, because a parent handling BN_CLICKED may open
            // a window or run its own message loop.
            ReleaseCapture();
            if (click)
                Click();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the capture during the press, so the press ends without a click.
        if (m_tracking) {
            m_tracking = false;
            SetPushed(false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && Type() != BS_GROUPBOX) {
            m_spaceDown = true;
            SetPushed(true);
            return 0;
        }
        return Default(message, wParam, lParam);
    case WM_KEYUP:
        // m_spaceDown makes sure that the key was pressed while this button had the focus; a
        // release that belongs to another window's press does nothing.
        if (wParam == VK_SPACE && m_spaceDown) {
            m_spaceDown = false;
            const bool click = m_pushed;
            SetPushed(false);
            if (click)
                Click();
            return 0;
        }
        return Default(message, wParam, lParam);
    case WM_CHAR:
        // A check box takes + and = as "check" and - as "uncheck".
        if (Type() == BS_AUTOCHECKBOX || Type() == BS_AUTO3STATE) {
            // A key that asks for the present state sends no BN_CLICKED. SetCheck is called
            // directly, because Click would toggle instead of setting the wanted state; + turns an
            // indeterminate box into a checked one.
            if ((wParam == L'+' || wParam == L'=') && m_check != BST_CHECKED) {
                SetCheck(BST_CHECKED);
                Command(BN_CLICKED);
            } else if (wParam == L'-' && m_check != BST_UNCHECKED) {
                SetCheck(BST_UNCHECKED);
                Command(BN_CLICKED);
            }
        }
        return 0;
    case WM_SETFOCUS:
        Invalidate();
        if (Style() & BS_NOTIFY)
            Command(BN_SETFOCUS);
        // An automatic radio button reached from the keyboard (arrow keys in its group)
        // is checked as if it had been clicked.
        if (Type() == BS_AUTORADIOBUTTON && !m_check && !m_tracking && GetKeyState(VK_LBUTTON) >= 0)
            Click();
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus drops a space press without a click. A mouse press is left to
        // WM_LBUTTONUP and WM_CAPTURECHANGED.
        m_spaceDown = false;
        if (m_pushed && !m_tracking)
            SetPushed(false);
        Invalidate();
        if (Style() & BS_NOTIFY)
            Command(BN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        if (!wParam && (Style() & BS_NOTIFY))
            Command(BN_DISABLE);
        Invalidate();
        return 0;
    case WM_SETTEXT: {
        const LRESULT result = Default(message, wParam, lParam);
        // The paint routines read the text back from the window, so a new text needs only a
        // repaint.
        Invalidate();
        return result;
    }
    case WM_NCHITTEST:
        // Lets the mouse through to the controls that the group box surrounds.
        if (Type() == BS_GROUPBOX)
            return HTTRANSPARENT;
        return Default(message, wParam, lParam);
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void Button::Paint(HDC dc) {
    const CRect client = Client();
    // Selected before any routine runs, since they measure their text with the font of the DC.
    SelectObject(dc, Font());
    switch (Type()) {
    case BS_GROUPBOX:
        PaintGroup(dc, client);
        break;
    case BS_OWNERDRAW:
        PaintOwnerDrawn(dc, client);
        break;
    default:
        if (IsCheckType() && !(Style() & BS_PUSHLIKE))
            PaintCheck(dc, client);
        else
            PaintPush(dc, client);
        break;
    }
}

void Button::PaintLabel(HDC dc, RECT area, UINT horizontal, UINT vertical, RECT* drawn) {
    const DWORD style = Style();
    UINT hAlign = horizontal;
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it also serves as the mask. With neither bit
    // set the caller's default stays.
    switch (style & BS_CENTER) {
    case BS_LEFT:
        hAlign = DT_LEFT;
        break;
    case BS_RIGHT:
        hAlign = DT_RIGHT;
        break;
    case BS_CENTER:
        hAlign = DT_CENTER;
        break;
    default:
        break;
    }
    UINT vAlign = vertical;
    // BS_VCENTER is the mask here in the same way, being BS_TOP and BS_BOTTOM together.
    switch (style & BS_VCENTER) {
    case BS_TOP:
        vAlign = DT_TOP;
        break;
    case BS_BOTTOM:
        vAlign = DT_BOTTOM;
        break;
    case BS_VCENTER:
        vAlign = DT_VCENTER;
        break;
    default:
        break;
    }
    // An image is drawn only when both a handle and an image style are present; otherwise the
    // window text is used.
    if (m_image && (style & (BS_BITMAP | BS_ICON))) {
        int width = 0;
        int height = 0;
        if (m_imageType == IMAGE_BITMAP) {
            BITMAP info{};
            GetObjectW(m_image, sizeof(info), &info);
            width = info.bmWidth;
            height = info.bmHeight;
        } else {
            width = GetSystemMetrics(SM_CXICON);
            height = GetSystemMetrics(SM_CYICON);
        }
        const CRect box(area);
        // Centring in a box from 10 to 70 with an image 20 wide gives 10 + (60 - 20) / 2 = 30.
        int x = hAlign == DT_LEFT    ? box.left
                : hAlign == DT_RIGHT ? box.right - width
                                     : box.left + (box.Width() - width) / 2;
        int y = vAlign == DT_TOP      ? box.top
                : vAlign == DT_BOTTOM ? box.bottom - height
                                      : box.top + (box.Height() - height) / 2;
        const UINT kind = m_imageType == IMAGE_BITMAP ? DST_BITMAP : DST_ICON;
        DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(m_image), 0, x, y, width, height,
                   kind | (IsEnabled() ? DSS_NORMAL : DSS_DISABLED));
        if (drawn)
            *drawn = CRect(x, y, x + width, y + height);
        return;
    }
    wchar_t buffer[512] = {};
    // At most 511 characters are read, and the terminating null takes the last place.
    const int length = GetWindowTextW(Window(), buffer, 512);
    // DrawText aligns vertically only for single-line text, so the vertical flag is left out for
    // wrapped text and the block is moved by hand below.
    UINT format = hAlign;
    if (style & BS_MULTILINE)
        format |= DT_WORDBREAK;
    else
        format |= DT_SINGLELINE | vAlign;
    RECT measured = area;
    DrawTextW(dc, buffer, length, &measured, format | DT_CALCRECT);
    // Place the measured block inside the area the way the alignment says.
    const CRect box(area);
    CRect text(measured);
    // For an area from 4 to 76 and text measured from 4 to 34, dx is 4 + (72 - 30) / 2 - 4 = 21,
    // which puts the text at 25 to 55.
    const int dx = hAlign == DT_CENTER  ? box.left + (box.Width() - text.Width()) / 2 - text.left
                   : hAlign == DT_RIGHT ? box.right - text.right
                                        : 0;
    const int dy = vAlign == DT_VCENTER  ? box.top + (box.Height() - text.Height()) / 2 - text.top
                   : vAlign == DT_BOTTOM ? box.bottom - text.bottom
                                         : 0;
    text.OffsetRect(dx, dy);
    // Wrapped text is drawn in the placed block. A single line gets the whole area, since DrawText
    // aligns it itself; the placed block then only serves the caller through `drawn`.
    if (length > 0)
        DrawControlText(dc, std::wstring_view(buffer, static_cast<std::size_t>(length)),
                        (style & BS_MULTILINE) ? RECT(text) : area, format, IsEnabled());
    if (drawn)
        *drawn = text;
}

void Button::PaintPush(HDC dc, const CRect& client) {
    const HBRUSH brush = ControlColor(WM_CTLCOLORBTN, dc, COLOR_BTNFACE, COLOR_BTNTEXT);
    FillRect(dc, &client, brush);
    CRect face = client;
    const bool isDefault = Type() == BS_DEFPUSHBUTTON;
    if (isDefault) {
        // The black frame marks the default button. The face shrinks by a pixel so that the rest
        // is drawn inside it.
        FrameRect(dc, &face, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        face.DeflateRect(1, 1);
    }
    // A check box or radio button with BS_PUSHLIKE stays down while it is checked, not just while
    // it is pressed.
    const bool pushed = m_pushed || ((Style() & BS_PUSHLIKE) && m_check == BST_CHECKED);
    if (pushed && isDefault) {
        // A pressed default button shows a flat shadow frame.
        FrameRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        RECT edge = face;
        DrawFrameControl(dc, &edge, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    }
    CRect label = face;
    // A default button of 75 by 23 has its face at 1,1 to 74,22 and its label at 5,4 to 70,19. The
    // pressed look moves the label one pixel right and down.
    label.DeflateRect(4, 3);
    if (pushed)
        label.OffsetRect(1, 1);
    RECT drawn{};
    PaintLabel(dc, label, DT_CENTER, DT_VCENTER, &drawn);
    if (HasFocus()) {
        CRect focus = face;
        focus.DeflateRect(3, 3);
        DrawFocus(dc, focus);
    }
}

void Button::PaintCheck(HDC dc, const CRect& client) {
    const HBRUSH brush = ControlColor(WM_CTLCOLORSTATIC, dc, COLOR_BTNFACE);
    FillRect(dc, &client, brush);
    const bool leftText = (Style() & BS_LEFTTEXT) != 0;
    // Centres the box in the height: in a client area 23 high it starts (23 - 13) / 2 = 5 pixels
    // down.
    const int boxTop = client.top + (client.Height() - kBoxSize) / 2;
    const int boxLeft = leftText ? client.right - kBoxSize : client.left;
    if (IsRadio()) {
        DrawRadioBox(dc, POINT{boxLeft, boxTop}, m_check != BST_UNCHECKED, IsEnabled(), m_pushed);
    } else {
        RECT box{boxLeft, boxTop, boxLeft + kBoxSize, boxTop + kBoxSize};
        UINT state = DFCS_BUTTONCHECK;
        if (m_check != BST_UNCHECKED)
            state |= DFCS_CHECKED;
        // An indeterminate box is drawn checked and inactive at once, which gives a grey check
        // mark. A disabled box is greyed by the same flag.
        if (m_check == BST_INDETERMINATE || !IsEnabled())
            state |= DFCS_INACTIVE;
        if (m_pushed)
            state |= DFCS_PUSHED;
        DrawFrameControl(dc, &box, DFC_BUTTON, state);
    }

    CRect label = client;
    if (leftText)
        label.right = boxLeft - kBoxGap;
    else
        label.left = boxLeft + kBoxSize + kBoxGap;
    RECT drawn{};
    PaintLabel(dc, label, DT_LEFT, DT_VCENTER, &drawn);
    if (HasFocus()) {
        // The focus rectangle surrounds the text that was drawn, not the whole control, and is cut
        // off at the client area.
        CRect focus(drawn);
        focus.InflateRect(1, 1);
        focus &= client;
        DrawFocus(dc, focus);
    }
}

void Button::PaintGroup(HDC dc, const CRect& client) {
    const HBRUSH brush = ControlColor(WM_CTLCOLORSTATIC, dc, COLOR_BTNFACE);
    FillRect(dc, &client, brush);
    wchar_t buffer[512] = {};
    const int length = GetWindowTextW(Window(), buffer, 512);
    const int lineHeight = LineHeight();
    CRect frame = client;
    // Half a line down, so the top edge of the frame runs through the middle of the caption: 8
    // pixels for a line height of 16.
    frame.top += lineHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (length == 0)
        return;
    CRect text(client.left + 8, client.top, client.right - 8, client.top + lineHeight);
    RECT measured = text;
    DrawTextW(dc, buffer, length, &measured, DT_SINGLELINE | DT_CALCRECT);
    // Wipes out the frame line behind the caption with two pixels to spare on each side. In a box
    // 200 wide a caption 50 wide is measured from 8 to 58, and the band runs from 6 to 60; a long
    // caption stops it at text.right.
    CRect band(text.left - 2, text.top, std::min<LONG>(measured.right + 2, text.right),
               text.bottom);
    FillRect(dc, &band, brush);
    DrawControlText(dc, std::wstring_view(buffer, static_cast<std::size_t>(length)), text,
                    DT_SINGLELINE | DT_LEFT, IsEnabled());
}

void Button::PaintOwnerDrawn(HDC dc, const CRect& client) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(Id());
    item.itemID = 0;
    // The parent is asked for the whole button each time and finds the changes of press, focus and
    // enabling in itemState.
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (m_pushed ? ODS_SELECTED : 0) | (HasFocus() ? ODS_FOCUS : 0) |
                     (IsEnabled() ? 0 : ODS_DISABLED);
    item.hwndItem = Window();
    item.hDC = dc;
    item.rcItem = client;
    // Nothing has been drawn up to here, not even the background, so the look is entirely the
    // parent's work.
    if (HWND target = NotifyTarget())
        SendMessageW(target, WM_DRAWITEM, static_cast<WPARAM>(item.CtlID),
                     reinterpret_cast<LPARAM>(&item));
}

} // namespace platform::controls
