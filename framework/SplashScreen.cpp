/*
 * Shows a bitmap in a popup window of the same size and takes it down when a timer fires.
 * ShowSplashScreen makes the object on the heap, Create opens the window, and OnCreate centres it
 * and starts the timer. Closing runs through HideSplashScreen to PostNcDestroy, which frees the
 * object, while g_splash tracks the current instance.
 */
#include "framework/SplashScreen.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"
#include "platform/user/User.h"

IMPLEMENT_DYNAMIC(CVNSplashScreen, CWnd)

BEGIN_MESSAGE_MAP(CVNSplashScreen, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {
CVNSplashScreen* g_splash = nullptr;
} // namespace

CVNSplashScreen::CVNSplashScreen(UINT firstValue, UINT bitmapId, UINT displayMs)
    : m_displayMs(displayMs), m_bitmapId(bitmapId), m_firstValue(firstValue) {
    g_splash = this;
}

// The comparison keeps a splash made later registered when an earlier one goes.
CVNSplashScreen::~CVNSplashScreen() {
    if (g_splash == this)
        g_splash = nullptr;
}

CVNSplashScreen* CVNSplashScreen::GetInstance() {
    return g_splash;
}

// Returned by reference so that callers can switch splashes off by assignment, which has to happen
// before ShowSplashScreen runs.
bool& CVNSplashScreen::Enabled() {
    static bool enabled = true;
    return enabled;
}

bool CVNSplashScreen::Create(CWnd* parent) {
    if (!m_bitmap.LoadBitmap(m_bitmapId))
        return false;
    // The bitmap is loaded before the window is made because its dimensions set the window's size.
    BITMAP info{};
    m_bitmap.GetBitmap(&info);
    LPCWSTR className = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    // The splash only shows: never active, so a dialog ending while it is up hands the keys
    // back to its owner, and no message box is owned by a window about to go.
    if (!CreateEx(WS_EX_NOACTIVATE, className, nullptr, WS_POPUP,
                  CRect(0, 0, info.bmWidth, info.bmHeight), parent, 0))
        return false;
    ShowWindow(SW_SHOWNOACTIVATE);
    return true;
}

int CVNSplashScreen::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CenterWindow();
    m_timerId = SetTimer(kTimerId, m_displayMs, nullptr);
    return 0;
}

void CVNSplashScreen::OnPaint() {
    CPaintDC dc(this);
    CDC source;
    if (!source.CreateCompatibleDC(&dc))
        return;
    BITMAP info{};
    m_bitmap.GetBitmap(&info);
    CBitmap* old = source.SelectObject(&m_bitmap);
    dc.BitBlt(0, 0, info.bmWidth, info.bmHeight, &source, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory DC before that DC is destroyed, so that it can be
    // selected again at the next paint.
    source.SelectObject(old);
}

void CVNSplashScreen::OnTimer(UINT_PTR) {
    HideSplashScreen();
}

// DestroyWindow ends in the deletion of this object, so no member may be touched after it. The
// main window then repaints at once where the splash covered it.
void CVNSplashScreen::HideSplashScreen() {
    KillTimer(m_timerId);
    CWnd* main = AfxGetMainWnd();
    DestroyWindow();
    if (main && main->m_hWnd)
        main->UpdateWindow();
}

void CVNSplashScreen::PostNcDestroy() {
    delete this;
}

CVNSplashScreen* ShowSplashScreen(UINT firstValue, UINT bitmapId) {
    if (!CVNSplashScreen::Enabled())
        return nullptr;
    auto* splash = new CVNSplashScreen(firstValue, bitmapId);
    splash->OnBeforeCreate();
    if (!splash->Create(AfxGetMainWnd())) {
        delete splash;
        return nullptr;
    }
    // Paints now rather than waiting for the message loop. The returned pointer is good only until
    // the splash closes.
    splash->UpdateWindow();
    return splash;
}
