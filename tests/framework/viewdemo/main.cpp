// A plan view in its page frame as a program, on the real display when there is one: the
// splash first, then the maximised frame. It says "ready X Y" with a screen point inside the
// view once the splash has gone, "hint T" when a hint shows (its text T), and "scrolled"
// once the view has scrolled.

#include "tests/framework/plan/HintApp.h"
#include "tests/framework/plan/PlanView.h"

#include "framework/HintManagerWin.h"
#include "framework/SplashScreen.h"

#include "platform/afx/MessageMap.h"
#include "platform/afx/WinApp.h"
#include "platform/base/TextEncoding.h"
#include "platform/controls/Controls.h"
#include "platform/user/User.h"

#include <cstdio>
#include <string>

namespace {

constexpr UINT_PTR kWatchTimer = 7;
constexpr UINT kWatchMs = 100;

// Reports what a person driving the program would see.
class DemoFrame : public PlanFrame {
public:
    void StartWatching() { SetTimer(kWatchTimer, kWatchMs, nullptr); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER && wParam == kWatchTimer) {
            Watch();
            return 0;
        }
        return PlanFrame::WindowProc(message, wParam, lParam);
    }

private:
    void Say(const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    void Watch() {
        if (!m_ready) {
            if (CVNSplashScreen::GetInstance())
                return;
            CRect rect;
            view->GetWindowRect(&rect);
            view->GetOrigin(m_origin);
            Say("ready " + std::to_string(rect.left + rect.Width() / 2) + " " +
                std::to_string(rect.top + rect.Height() / 2));
            m_ready = true;
            return;
        }
        CVNHintManagerWin* hints = FindHintManager();
        if (!m_hinted && hints && ::IsWindowVisible(hints->GetToolTip().m_hWnd)) {
            Say("hint " + platform::WideToUtf8(hints->GetText()));
            m_hinted = true;
        }
        POINT origin;
        view->GetOrigin(origin);
        if (!m_scrolled && (origin.x != m_origin.x || origin.y != m_origin.y)) {
            Say("scrolled");
            m_scrolled = true;
        }
    }

    bool m_ready = false;
    bool m_hinted = false;
    bool m_scrolled = false;
    POINT m_origin{};
};

class DemoApp : public HintApp {
public:
    BOOL InitInstance() override {
        InitCommonControls();
        ShowSplashScreen(150, 150);
        auto* frame = new DemoFrame;
        if (!frame->Create(nullptr, L"Pellmark views", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CRect(0, 0, 800, 600)))
            return FALSE;
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOWMAXIMIZED);
        frame->RecalcLayout();
        frame->view->InitializeView();
        GetHintManager()->Start();
        GetHintManager()->AddWindow(frame->view);
        frame->StartWatching();
        return TRUE;
    }
    int ExitInstance() override {
        DeleteHintManager();
        return HintApp::ExitInstance();
    }
};

DemoApp theApp;

} // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
