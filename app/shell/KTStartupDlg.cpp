/*
 * Dresses three dialog buttons in pictures and turns a click, or OK with one of them focused, into
 * the number in m_choice before ending the dialog. OnInitDialog attaches the controls and places
 * them in fixed pixels from a table; PreTranslateMessage then feeds mouse moves to Hover, which
 * swaps the description picture. The caller must set m_recentFileAvailable before the dialog is
 * made, as it is read only then.
 */
#include "app/shell/KTStartupDlg.h"

#include "app/shell/KTShellRes.h"
#include "framework/FrameworkMessageBox.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"

IMPLEMENT_DYNAMIC(CKTStartupDlg, CVNDialog)

BEGIN_MESSAGE_MAP(CKTStartupDlg, CVNDialog)
ON_BN_CLICKED(IDC_STARTUP_NEW, &CKTStartupDlg::OnNew)
ON_BN_CLICKED(IDC_STARTUP_OPEN, &CKTStartupDlg::OnOpen)
ON_BN_CLICKED(IDC_STARTUP_RECENT, &CKTStartupDlg::OnRecent)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Each button's top-left corner, pictures (normal, focused, pressed) and description.
struct StartupButton {
    int id;
    POINT corner;
    UINT normal;
    UINT focused;
    UINT pressed;
    UINT description;
};

// The order must match the buttons array in OnInitDialog, which pairs the two by index.
constexpr StartupButton kButtons[] = {
    {IDC_STARTUP_NEW,
     {15, 17},
     IDB_STARTUP_NEW,
     IDB_STARTUP_NEW_FOCUSED,
     IDB_STARTUP_NEW_PRESSED,
     IDB_STARTUP_NEW_TEXT},
    {IDC_STARTUP_OPEN,
     {14, 79},
     IDB_STARTUP_OPEN,
     IDB_STARTUP_OPEN_FOCUSED,
     IDB_STARTUP_OPEN_PRESSED,
     IDB_STARTUP_OPEN_TEXT},
    {IDC_STARTUP_RECENT,
     {14, 140},
     IDB_STARTUP_RECENT,
     IDB_STARTUP_RECENT_FOCUSED,
     IDB_STARTUP_RECENT_PRESSED,
     IDB_STARTUP_RECENT_TEXT},
};
constexpr SIZE kButtonSize = {136, 37};
constexpr POINT kDescriptionCorner = {197, 14};

} // namespace

CKTStartupDlg::CKTStartupDlg(CWnd* parent) : CVNDialog(IDD_STARTUP, parent) {}

CKTStartupDlg::~CKTStartupDlg() = default;

BOOL CKTStartupDlg::OnInitDialog() {
    CVNFocusedButtonControl* buttons[] = {&m_newButton, &m_openButton, &m_recentButton};
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const StartupButton& button = kButtons[i];
        buttons[i]->Attach(GetDlgItemHwnd(this, button.id));
        buttons[i]->LoadBitmaps(button.normal, button.focused, button.pressed);
        if (CWnd* item = GetDlgItem(button.id)) {
            item->MoveWindow(button.corner.x, button.corner.y, kButtonSize.cx, kButtonSize.cy);
        }
    }
    m_recentButton.Enable(m_recentFileAvailable);
    m_description.SubclassDlgItem(IDC_STARTUP_DESCRIPTION, this);
    // Loaded only to be measured: the control takes this picture's size and keeps it for the other
    // two descriptions.
    m_description.LoadImage(IDB_STARTUP_NEW_TEXT);
    SIZE size{};
    m_description.GetImageSize(&size);
    m_description.MoveWindow(RECT{kDescriptionCorner.x, kDescriptionCorner.y,
                                  kDescriptionCorner.x + size.cx, kDescriptionCorner.y + size.cy});
    m_description.FreeImage(0, 0);
    // Without a description the dialog's own picture shows there.
    ::ShowWindow(GetDlgItemHwnd(this, IDC_STARTUP_DESCRIPTION), SW_HIDE);
    // The dialog keeps the pixel size it has at 96 pixels per inch.
    CRect window;
    GetWindowRect(&window);
    CClientDC screen(nullptr);
    const int dpiX = screen.GetDeviceCaps(LOGPIXELSX);
    const int dpiY = screen.GetDeviceCaps(LOGPIXELSY);
    // A window 600 wide at 144 dots per inch becomes 600 * 96 / 144 = 400 pixels. A resolution of
    // zero cannot be divided by and leaves the size alone.
    if (dpiX > 0 && dpiY > 0) {
        SetWindowPos(nullptr, 0, 0, window.Width() * 96 / dpiX, window.Height() * 96 / dpiY,
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    // Centred after the resize, since the position depends on the final size.
    CenterWindow();
    return CVNDialog::OnInitDialog();
}

BOOL CKTStartupDlg::PreTranslateMessage(MSG* pMsg) {
    // The mouse over a button, or over the dialog's own surface, says what is described.
    if (pMsg->message == WM_MOUSEMOVE &&
        (pMsg->hwnd == m_hWnd || ::GetParent(pMsg->hwnd) == m_hWnd)) {
        // Another child, such as the description itself, counts as no button. The range test needs
        // the open button's id to lie between the other two.
        const int id = ::GetDlgCtrlID(pMsg->hwnd);
        Hover(pMsg->hwnd != m_hWnd && id >= IDC_STARTUP_NEW && id <= IDC_STARTUP_RECENT ? id : 0);
    }
    return CVNDialog::PreTranslateMessage(pMsg);
}

void CKTStartupDlg::Hover(int buttonId) {
    // Without this test each mouse move over a button would load its picture again.
    if (buttonId == m_hovered) {
        return;
    }
    m_hovered = buttonId;
    const HWND description = GetDlgItemHwnd(this, IDC_STARTUP_DESCRIPTION);
    if (buttonId == 0) {
        m_description.FreeImage(0, 0);
        ::ShowWindow(description, SW_HIDE);
        Invalidate();
        return;
    }
    for (const StartupButton& button : kButtons) {
        if (button.id == buttonId) {
            m_description.LoadImage(button.description);
        }
    }
    ::ShowWindow(description, SW_SHOW);
    m_description.Invalidate();
}

void CKTStartupDlg::Choose(int choice) {
    m_choice = choice;
    EndDialog(IDOK);
}

void CKTStartupDlg::OnNew() {
    Choose(1);
}

void CKTStartupDlg::OnOpen() {
    Choose(2);
}

void CKTStartupDlg::OnRecent() {
    Choose(3);
}

void CKTStartupDlg::OnOK() {
    if (m_choice == 0) {
        const HWND focus = ::GetFocus();
        const int id = focus != nullptr ? ::GetDlgCtrlID(focus) : 0;
        // The distance from the first id gives the choice: the new button gives 1, and consecutive
        // ids give 2 and 3, as in OnOpen and OnRecent. With the focus elsewhere the choice stays
        // 0, although the dialog still ends with IDOK.
        if (id >= IDC_STARTUP_NEW && id <= IDC_STARTUP_RECENT) {
            m_choice = id - IDC_STARTUP_NEW + 1;
        }
    }
    EndDialog(IDOK);
}

// Lets go of the windows attached in OnInitDialog before the base class handles the destruction.
void CKTStartupDlg::OnDestroy() {
    m_newButton.Detach();
    m_openButton.Detach();
    m_recentButton.Detach();
    CVNDialog::OnDestroy();
}
