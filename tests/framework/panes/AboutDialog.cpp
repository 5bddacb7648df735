/*
 * Fills the about dialog's controls when it is initialised, then scrolls the picture on a timer
 * until the window is destroyed. OnInitDialog ties the members to the template's controls before
 * it sets their content and starts the timer; OnDestroy stops the timer and releases them before
 * the base class handles the message.
 */
#include "tests/framework/panes/AboutDialog.h"

#include "tests/framework/panes/resources/resource.h"

#include "platform/afx/MessageMap.h"
#include "platform/user/User.h"

namespace {

constexpr UINT_PTR kScrollTimer = 1;
constexpr int kStep = 4;

} // namespace

BEGIN_MESSAGE_MAP(AboutDialog, CDialog)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

AboutDialog::AboutDialog(CWnd* parent) : CDialog(IDD_ABOUT, parent) {}

BOOL AboutDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_label.Attach(::GetDlgItem(m_hWnd, IDC_ABOUT_LABEL));
    m_label.SetTextColor(kLabelColor);
    m_label.SetText(L"Pellmark panes");
    m_picture.SubclassDlgItem(IDC_ABOUT_PICTURE, this);
    m_picture.LoadImage(IDB_ABOUT_STRIPES);
    m_picture.UpdateSizes();
    m_link.SubclassDlgItem(IDC_ABOUT_LINK, this, RGB(220, 0, 0), RGB(0, 0, 200));
    m_link.SetText(L"pellmark.example", L"https://pellmark.example/");
    m_image.SubclassDlgItem(IDC_ABOUT_IMAGE, this);
    m_image.SetBackColor(RGB(0, 0, 0));
    m_image.LoadImage(IDB_ABOUT_STRIPES);
    SetTimer(kScrollTimer, 50, nullptr);
    return TRUE;
}

void AboutDialog::Step() {
    // The offset only falls: 0, -4, -8 and so on. At a tick every 50 ms that is about 80 units a
    // second.
    m_offset -= kStep;
    m_picture.SetOffset(m_offset);
}

void AboutDialog::OnTimer(UINT_PTR id) {
    if (id == kScrollTimer)
        Step();
}

void AboutDialog::OnDestroy() {
    KillTimer(kScrollTimer);
    m_label.Detach();
    m_picture.ReleaseWindow();
    m_link.ReleaseWindow();
    m_image.Unsubclass();
    CDialog::OnDestroy();
}
