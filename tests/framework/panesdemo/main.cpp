// Two panels under a splitter bar as a program, on the real display when there is one. It says
// "ready X Y" with the screen point of the bar once the window shows, and "panes L R" with the
// panels' widths each time a layout change has settled.

#include "tests/framework/panes/PanesWindow.h"

#include "framework/SplitterWin.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/WinApp.h"
#include "platform/controls/Controls.h"
#include "platform/user/User.h"

#include <cstdio>
#include <string>

namespace {

constexpr UINT_PTR kReadyTimer = 1;
constexpr UINT_PTR kLayoutTimer = 2;

class DemoWindow : public PanesWindow {
protected:
    void OnTimer(UINT_PTR id) {
        KillTimer(id);
        if (id == kReadyTimer) {
            CRect bar;
            Splitter()->GetWindowRect(&bar);
            std::printf("ready %ld %ld\n", bar.left + 2, bar.top + 20);
        } else if (const std::string widths = Widths(); widths != m_reported) {
            m_reported = widths;
            std::printf("%s\n", widths.c_str());
        }
        std::fflush(stdout);
    }
    DECLARE_MESSAGE_MAP()

private:
    std::string m_reported;

public:
    void Start() {
        m_reported = Widths();
        onLayout = [this] { SetTimer(kLayoutTimer, 150, nullptr); };
        SetTimer(kReadyTimer, 300, nullptr);
    }
};

BEGIN_MESSAGE_MAP(DemoWindow, PanesWindow)
ON_WM_TIMER()
END_MESSAGE_MAP()

class DemoApp : public CWinApp {
public:
    BOOL InitInstance() override {
        InitCommonControls();
        AfxOleInit();
        if (!m_window.Create(40, 40, 600, 400))
            return FALSE;
        m_pMainWnd = &m_window;
        m_window.Start();
        return TRUE;
    }

private:
    DemoWindow m_window;
};

DemoApp theApp;

} // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
