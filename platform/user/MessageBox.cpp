/*
 * Builds and runs a modal dialog with a text, an optional icon and one to three buttons, and
 * returns the id of the button that ended it. MessageBoxW fills a MessageBoxSetup on its stack and
 * passes its address as the creation parameter. MessageBoxProc receives it in WM_INITDIALOG, keeps
 * the pointer in DWLP_USER and has Layout create the controls; later WM_COMMAND messages read the
 * same setup to decide whether an id may close the box. The setup and its font have to outlive the
 * modal loop, so the font is deleted only after RunModal has returned.
 */
#include "platform/user/MessageBox.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ResourceImageLoading.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/Dialog.h"
#include "platform/user/DialogApi.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/MenuApi.h"
#include "platform/user/OwnerPlacement.h"
#include "platform/user/User.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace platform::user;

namespace {

struct ButtonSpec {
    int id;
    const wchar_t* label;
};

// Sizes of the classic message box, in pixels.
constexpr int kMargin = 11;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;

// The order in each list is the order on screen from left to right, and also the index that the
// default-button bits of the type select. An unknown type gives an empty list, which MessageBoxW
// turns into ERROR_INVALID_PARAMETER before any window exists.
std::vector<ButtonSpec> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return {{IDOK, L"OK"}};
    case MB_OKCANCEL:
        return {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, L"&Abort"}, {IDRETRY, L"&Retry"}, {IDIGNORE, L"&Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, L"&Yes"}, {IDNO, L"&No"}, {IDCANCEL, L"Cancel"}};
    case MB_YESNO:
        return {{IDYES, L"&Yes"}, {IDNO, L"&No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, L"&Retry"}, {IDCANCEL, L"Cancel"}};
    case MB_CANCELTRYCONTINUE:
        return {{IDCANCEL, L"Cancel"}, {IDTRYAGAIN, L"&Try Again"}, {IDCONTINUE, L"&Continue"}};
    default:
        return {};
    }
}

// Null means that no icon was asked for; Layout then reserves no space and makes no icon control.
LPCWSTR IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

// Shared by pointer between MessageBoxW and the dialog procedure. The struct does not own the
// font: MessageBoxW creates and deletes it.
struct MessageBoxSetup {
    std::wstring text;
    UINT type = 0;
    std::vector<ButtonSpec> buttons;
    HWND owner = nullptr;
    HFONT font = nullptr;
};

bool HasButton(const MessageBoxSetup& setup, int id) {
    return std::any_of(setup.buttons.begin(), setup.buttons.end(),
                       [id](const ButtonSpec& b) { return b.id == id; });
}

HWND AddChild(HWND dialog, const wchar_t* className, const wchar_t* text, DWORD style,
              const CRect& rect, int id, HFONT font) {
    const HWND child =
        CreateWindowExW(WS_EX_NOPARENTNOTIFY, className, text, WS_CHILD | WS_VISIBLE | style,
                        rect.left, rect.top, rect.Width(), rect.Height(), dialog,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (child)
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

// Measures the text, makes the controls, sizes the box and centres it on its owner.
void Layout(HWND dialog, const MessageBoxSetup& setup) {
    const LPCWSTR iconName = IconOf(setup.type);
    const int iconSize = iconName ? GetSystemMetrics(SM_CXICON) : 0;

    const CRect work = OwnerWorkArea(setup.owner);
    // The text may take five eighths of the work area's width: 1200 pixels where that is 1920.
    // DT_CALCRECT then fits the rectangle to the wrapped text, and because left and top are 0,
    // right and bottom are its width and height.
    RECT textRect{0, 0, work.Width() * 5 / 8, 0};
    const HDC dc = CreateCompatibleDC(nullptr);
    // The text has to be measured in the font its control will get, or the wrapping and the height
    // would not match.
    const HGDIOBJ previous = SelectObject(dc, setup.font);
    DrawTextW(dc, setup.text.c_str(), -1, &textRect,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, previous);
    DeleteDC(dc);

    const int count = static_cast<int>(setup.buttons.size());
    // There is one gap fewer than there are buttons: three give 3 * 75 + 2 * 6 = 237 pixels.
    const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    const int textLeft = kMargin + (iconSize ? iconSize + kMargin : 0);
    const int bodyHeight = std::max<int>(textRect.bottom, iconSize);
    const int clientWidth =
        std::max<int>(textLeft + textRect.right + kMargin, rowWidth + 2 * kMargin);
    // With a 32 pixel icon and text no taller than it, this is 11 + 32 + 11 + 23 + 11 = 88.
    const int clientHeight = kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;

    if (iconName) {
        const HWND icon = AddChild(dialog, L"Static", L"", SS_ICON,
                                   CRect(kMargin, kMargin, kMargin + iconSize, kMargin + iconSize),
                                   kMessageBoxIconId, setup.font);
        if (icon)
            SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, iconName)),
                         0);
    }
    // Text shorter than the icon is centred beside it: 16 pixels of text next to a 32 pixel icon
    // start at 11 + 8 = 19. Taller text sets the body height itself and starts at the margin.
    const int textTop = kMargin + (bodyHeight - textRect.bottom) / 2;
    AddChild(dialog, L"Static", setup.text.c_str(), SS_LEFT | SS_NOPREFIX | WS_GROUP,
             CRect(textLeft, textTop, textLeft + textRect.right, textTop + textRect.bottom),
             kMessageBoxTextId, setup.font);

    // MB_DEFBUTTON2 is 0x100, so the shift yields a zero-based index. An index beyond the row
    // falls back to the last button. The subtraction needs a list that is not empty, which
    // MessageBoxW has checked.
    const std::size_t chosen =
        std::min<std::size_t>((setup.type & MB_DEFMASK) >> 8, setup.buttons.size() - 1);
    int x = (clientWidth - rowWidth) / 2;
    const int y = clientHeight - kMargin - kButtonHeight;
    HWND defaultButton = nullptr;
    for (std::size_t i = 0; i < setup.buttons.size(); ++i) {
        // Only the first button starts a group, so the arrow keys move among the buttons as one
        // group.
        const DWORD style =
            WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (i == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        const HWND button = AddChild(dialog, L"Button", setup.buttons[i].label, style,
                                     CRect(x, y, x + kButtonWidth, y + kButtonHeight),
                                     setup.buttons[i].id, setup.font);
        if (i == chosen)
            defaultButton = button;
        x += kButtonWidth + kButtonGap;
    }

    // Everything so far is measured in client pixels; the dialog's actual styles tell how much
    // frame and caption to add around them.
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)));
    const CSize size(frame.right - frame.left, frame.bottom - frame.top);
    const CPoint position = CentredOnOwner(setup.owner, size);
    SetWindowPos(dialog, nullptr, position.x, position.y, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    // Without a way to cancel, the close box does nothing.
    if (!HasButton(setup, IDCANCEL) && setup.buttons.size() > 1)
        EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_GRAYED);
    // Two separate things are set: the id that Enter presses, and the control that has the focus.
    SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(setup.buttons[chosen].id), 0);
    if (defaultButton)
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(defaultButton), TRUE);
}

INT_PTR MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        auto* setup = reinterpret_cast<MessageBoxSetup*>(lParam);
        // Stored before Layout runs, because the WM_COMMAND branch reads the setup through this
        // slot without testing it for null.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Layout(dialog, *setup);
        MessageBeep(setup->type & MB_ICONMASK);
        // Layout has already placed the focus; TRUE would let the dialog manager move it to the
        // first tab stop.
        return FALSE;
    }
    case WM_COMMAND: {
        const auto* setup =
            reinterpret_cast<const MessageBoxSetup*>(GetWindowLongPtrW(dialog, DWLP_USER));
        const int id = LOWORD(wParam);
        // An id outside the row is ignored. With only Yes and No, for instance, the IDCANCEL that
        // Esc sends matches neither branch and the box stays open.
        if (HasButton(*setup, id))
            EndDialog(dialog, id);
        else if (id == IDCANCEL && setup->buttons.size() == 1)
            EndDialog(dialog, setup->buttons.front().id); // Esc closes a box with one button
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Task-modal boxes without an owner disable every window of the program while they are up.
std::vector<HWND> DisableTopLevelWindows() {
    // Windows that are hidden or already disabled are left out, so enabling the returned list
    // later does not enable something the program had disabled itself. The windows are changed
    // only after the enumeration has finished.
    std::vector<HWND> disabled;
    EnumWindows(
        [](HWND hwnd, LPARAM list) {
            if (IsWindowEnabled(hwnd) && IsWindowVisible(hwnd))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&disabled));
    for (HWND hwnd : disabled)
        EnableWindow(hwnd, FALSE);
    return disabled;
}

} // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    if (owner && !IsWindow(owner))
        return 0;
    MessageBoxSetup setup;
    setup.text = text ? text : L"";
    setup.type = type;
    setup.buttons = ButtonsOf(type);
    // A child control given as owner is replaced by its top-level window, which then serves for
    // placing the box and for the modal loop.
    setup.owner = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    if (setup.buttons.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    setup.font = CreateFontIndirectW(&metrics.lfMessageFont);

    DialogTemplate box;
    box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_NOIDLEMSG;
    if (type & (MB_TOPMOST | MB_SYSTEMMODAL))
        box.exStyle |= WS_EX_TOPMOST;
    box.title = caption ? caption : L"Error";
    std::vector<HWND> disabled;
    // This has to happen before the box is created; otherwise the box could be found among the
    // top-level windows and be disabled too.
    if (!setup.owner && (type & MB_MODEMASK) == MB_TASKMODAL)
        disabled = DisableTopLevelWindows();

    int result = 0;
    if (const HWND hwnd = Dialog::Create(box, nullptr, setup.owner, MessageBoxProc,
                                         reinterpret_cast<LPARAM>(&setup), true))
        result = static_cast<int>(Dialog::RunModal(hwnd, setup.owner));
    // A window may have been destroyed while the box was up, so each handle is checked before it
    // is enabled again.
    for (HWND hwnd : disabled) {
        if (IsWindow(hwnd))
            EnableWindow(hwnd, TRUE);
    }
    DeleteObject(setup.font);
    // A box that could not be created leaves 0, and a negative result of the modal loop becomes 0
    // as well, the value that means failure to callers.
    return std::max(result, 0);
}
