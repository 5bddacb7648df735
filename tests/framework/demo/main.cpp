// The control bridge's test dialog as a program, on the real display when there is one. It
// says "ready X Y" with the screen point of the spin edit's edit box once the dialog shows,
// and "value V presses N" after each press of the default button.

#include "tests/framework/dialog/ControlsDialog.h"
#include "tests/framework/dialog/resources/resource.h"

#include "platform/afx/MessageMap.h"
#include "platform/afx/WinApp.h"
#include "platform/controls/Controls.h"
#include "platform/user/User.h"

#include <cstdio>

namespace {

constexpr UINT_PTR kReadyTimer = 1;

class DemoDialog : public ControlsDialog {
protected:
    BOOL OnInitDialog() override {
        ControlsDialog::OnInitDialog();
        onDefaultPress = [this] {
            std::printf("value %d presses %d\n", m_spin.GetValue(), m_defaultPresses);
            std::fflush(stdout);
        };
        SetTimer(kReadyTimer, 300, nullptr);
        return TRUE;
    }
    void OnTimer(UINT_PTR id) {
        if (id != kReadyTimer)
            return;
        KillTimer(kReadyTimer);
        RECT rect{};
        HWND container = ::GetDlgItem(m_hWnd, IDC_SPIN_EDIT);
        ::GetWindowRect(container, &rect);
        // The edit box fills the container's left part.
        std::printf("ready %ld %ld\n", rect.left + 10, (rect.top + rect.bottom) / 2);
        std::fflush(stdout);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DemoDialog, ControlsDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

class DemoApp : public CWinApp {
public:
    BOOL InitInstance() override {
        InitCommonControls();
        DemoDialog dialog;
        m_pMainWnd = &dialog;
        dialog.DoModal();
        return FALSE;
    }
};

DemoApp theApp;

} // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
