// A plan view as the program will show it, on the real display when there is one: started
// through the application base (the splash first, then the maximised main frame with its
// status bar), the view in a maximised document frame with its scroller bars. It says
// "ready X Y" with a screen point inside the view once the splash has gone, "hint T" when a
// hint shows (its text T), and "scrolled" once the view has scrolled.

#include "tests/framework/plan/PlanView.h"

#include "framework/BaseApplication.h"
#include "framework/HintManagerWin.h"
#include "framework/SplashScreen.h"
#include "framework/VNBaseFrame.h"
#include "framework/VNDocument.h"
#include "framework/VNMainFrame.h"
#include "framework/VNStatusBar.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/MessageMap.h"
#include "platform/base/TextEncoding.h"
#include "platform/user/User.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr UINT_PTR kWatchTimer = 7;
constexpr UINT kWatchMs = 100;

// Reports what a person driving the program would see.
class DemoMainFrame : public CVNMainFrame {
public:
    PlanView* view = nullptr;
    void StartWatching() { SetTimer(kWatchTimer, kWatchMs, nullptr); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER && wParam == kWatchTimer) {
            Watch();
            return 0;
        }
        return CVNMainFrame::WindowProc(message, wParam, lParam);
    }

private:
    void Say(const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    void Watch() {
        if (view == nullptr)
            return;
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

class DemoApp : public CVNBaseApplication {
public:
    void WriteSettings() override {}
    void LoadSettings() override {}
    void OnResetToolBar(UINT) override {}
    void RegisterDocTemplates() override {}
    void GetSplashInfo(UINT& firstValue, UINT& bitmapId) override {
        firstValue = 150;
        bitmapId = 150;
    }
    CFrameWnd* CreateMainFrame() override {
        auto* frame = new DemoMainFrame;
        // A frame that cannot be made has deleted itself.
        if (!frame->Create(nullptr, L"Pellmark views", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CRect(0, 0, 800, 600)))
            return nullptr;
        return frame;
    }
    bool GetIndicatorInfo(int index, UINT& id, UINT& style, int& width) override {
        if (index > 0)
            return false;
        id = 0;
        style = SBPS_STRETCH;
        width = 100;
        return true;
    }
    BOOL InitInstance() override {
        if (!CVNBaseApplication::InitInstance())
            return FALSE;
        auto* frame = static_cast<DemoMainFrame*>(m_pMainWnd);
        auto* child = new CVNBaseFrame;
        if (!child->Create(nullptr, L"Plan", 0, CRect(0, 0, 600, 400), frame))
            return FALSE;
        auto* view = new PlanView;
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), child,
                          AFX_IDW_PANE_FIRST, nullptr))
            return FALSE;
        m_document = std::make_unique<CVNDocument>();
        m_document->m_bAutoDelete = FALSE;
        m_document->SetTitle(L"Plan.pmk");
        m_document->AddView(view);
        child->SetActiveView(view);
        child->OnUpdateFrameTitle(TRUE);
        child->RecalcLayout();
        view->InitializeView();
        GetHintManager()->AddWindow(view);
        SetStatusTexts(L"Ready");
        frame->view = view;
        frame->StartWatching();
        return TRUE;
    }
    int ExitInstance() override {
        const int result = CVNBaseApplication::ExitInstance();
        m_document.reset();
        return result;
    }

private:
    std::unique_ptr<CVNDocument> m_document;
};

DemoApp theApp;

} // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
