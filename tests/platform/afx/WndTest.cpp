// Windows of the class library: attachment at creation, messages through the map with their
// parameters unpacked, subclassing, self-deletion after WM_NCDESTROY, commands gated by their
// update handlers, and notifications reflected to the control that sent them.

#include "platform/afx/Wnd.h"
#include "platform/afx/AfxApi.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/Menu.h"
#include "platform/afx/PaintDc.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::testing::Harness;

constexpr UINT kUserMessage = WM_USER + 7;
constexpr UINT kChildChanged = 0x0300;
// 400 wide and 300 high; the width comes back as cx=400 in the creation log.
const CRect kFrame(10, 10, 410, 310);

// Still 0 when the program starts. A test fills it from RegisterWindowMessageW before it sends the
// message.
UINT g_registered = 0;

// Writes each message it handles into log as text with the unpacked parameters, so a test can
// compare the order and the values in one go.
class LoggingWnd : public CWnd {
public:
    std::vector<std::string> log;
    // Returned from OnCreate; -1 makes the creation of the window fail.
    int createResult = 0;
    // Has two jobs: it names the flag the destructor sets, and it marks the object as made with
    // new. It must stay null for an object on the stack, or PostNcDestroy would delete that too.
    bool* deleted = nullptr;
    BOOL enableCommand = TRUE;

    ~LoggingWnd() override {
        if (deleted)
            *deleted = true;
    }

    // Records whether the handle already leads to this object while WM_CREATE is being handled,
    // which is earlier than the return of CreateEx.
    afx_msg int OnCreate(CREATESTRUCTW* cs) {
        log.push_back(std::string("create attached=") +
                      (FromHandlePermanent(m_hWnd) == this ? "yes" : "no") +
                      " cx=" + std::to_string(cs->cx));
        return createResult;
    }
    afx_msg void OnSize(UINT type, int cx, int cy) {
        log.push_back("size " + std::to_string(type) + " " + std::to_string(cx) + "x" +
                      std::to_string(cy));
    }
    afx_msg void OnLButtonDown(UINT flags, CPoint point) {
        log.push_back("lbutton " + std::to_string(flags) + " " + std::to_string(point.x) + "," +
                      std::to_string(point.y));
    }
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags) {
        log.push_back("key " + std::to_string(ch) + " " + std::to_string(repeat) + " " +
                      std::to_string(flags));
    }
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point) {
        log.push_back("wheel " + std::to_string(flags) + " " + std::to_string(delta) + " " +
                      std::to_string(point.x) + "," + std::to_string(point.y));
        return TRUE;
    }
    afx_msg void OnTimer(UINT_PTR id) { log.push_back("timer " + std::to_string(id)); }
    // Returns a value with both words filled, so a result cut down to its low word would be
    // noticed.
    afx_msg LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu) {
        log.push_back("menuchar " + std::to_string(ch) + " " + std::to_string(flags) +
                      (menu ? " menu" : " none"));
        return MAKELRESULT(2, 0xFFFF);
    }
    LRESULT OnUser(WPARAM wParam, LPARAM lParam) {
        log.push_back("user " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 77;
    }
    LRESULT OnRegistered(WPARAM, LPARAM) { return 88; }
    void OnCommandA() { log.push_back("command"); }
    // Asked before OnCommandA runs; leaving the command disabled keeps that handler from being
    // called.
    void OnUpdateCommandA(CCmdUI* ui) { ui->Enable(enableCommand); }
    void OnChildChanged() { log.push_back("parent heard child"); }
    // The last call made on the object, and thus the place where it may delete itself. Nothing may
    // touch its members afterwards.
    void PostNcDestroy() override {
        if (deleted)
            delete this;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LoggingWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_TIMER()
ON_WM_MENUCHAR()
ON_MESSAGE(kUserMessage, &LoggingWnd::OnUser)
ON_REGISTERED_MESSAGE(g_registered, &LoggingWnd::OnRegistered)
ON_COMMAND(500, &LoggingWnd::OnCommandA)
ON_UPDATE_COMMAND_UI(500, &LoggingWnd::OnUpdateCommandA)
ON_CONTROL(kChildChanged, 600, &LoggingWnd::OnChildChanged)
END_MESSAGE_MAP()

// A control that handles its own notification when asked to.
class ReflectingChild : public CWnd {
public:
    bool handleOwn = true;
    int own = 0;
    // The return value decides who hears of the change: TRUE ends it here, FALSE lets the parent's
    // own entry have it as well.
    BOOL OnOwnChange() {
        ++own;
        return handleOwn;
    }
    // Answers through the pointer instead of a return value; the 5 must reach whoever sent the
    // WM_NOTIFY.
    void OnOwnNotify(NMHDR*, LRESULT* result) { *result = 5; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingChild, CWnd)
ON_CONTROL_REFLECT_EX(kChildChanged, &ReflectingChild::OnOwnChange)
ON_NOTIFY_REFLECT(-100, &ReflectingChild::OnOwnNotify)
END_MESSAGE_MAP()

class WndTest : public ::testing::Test {
protected:
    Harness harness;
};

TEST_F(WndTest, CreateAttachesTheObjectBeforeItsFirstMessage) {
    LoggingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"frame", WS_OVERLAPPEDWINDOW, kFrame, nullptr, 0));
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);
    ASSERT_FALSE(wnd.log.empty());
    // Being entry 0, this also shows that no other logged message, such as a size, came before the
    // creation.
    EXPECT_EQ(wnd.log[0], "create attached=yes cx=400");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, L"frame");
}

TEST_F(WndTest, FailedCreationEndsWithPostNcDestroy) {
    bool deleted = false;
    // Made with new because the object deletes itself during the failing CreateEx. From then on
    // wnd points to nothing, so the test looks at the local flag.
    auto* wnd = new LoggingWnd;
    wnd->deleted = &deleted;
    wnd->createResult = -1;
    EXPECT_FALSE(wnd->CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW, kFrame, nullptr, 0));
    EXPECT_TRUE(deleted);

    // A class that does not exist: no window ever came to be.
    deleted = false;
    wnd = new LoggingWnd;
    wnd->deleted = &deleted;
    // Without a window there is no WM_NCDESTROY to lead to PostNcDestroy, so the failing CreateEx
    // has to see to that call. Otherwise the object would leak.
    EXPECT_FALSE(wnd->CreateEx(0, L"NoSuchClass", L"", WS_OVERLAPPEDWINDOW, kFrame, nullptr, 0));
    EXPECT_TRUE(deleted);
}

TEST_F(WndTest, MapEntriesUnpackTheMessageParameters) {
    // This must precede the send below: until then the variable holds 0 and no registered message
    // would match its entry.
    g_registered = ::RegisterWindowMessageW(L"WndTest.Registered");
    LoggingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW, kFrame, nullptr, 0));
    // Drops what creation itself logged, so the list at the end holds just the messages sent here.
    wnd.log.clear();
    wnd.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(320, 200));
    // -5 is packed as 0xFFFB. The handler must widen it with its sign, or the log would show
    // 65531. The flags are 1 + 4 = 5.
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5 & 0xFFFF, 17));
    // The low word carries the repeat count 3 and the high word the flags, 0x3C = 60. VK_F2 is
    // 113.
    wnd.SendMessage(WM_KEYDOWN, VK_F2, MAKELPARAM(3, 0x3C));
    // The distance is in the high word of wParam and has a sign as well, so -120 must not turn
    // into 65416.
    wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-120)),
                    MAKELPARAM(100, 200));
    wnd.SendMessage(WM_TIMER, 9);
    // 'x' is 120 and MF_POPUP is 16. With lParam left at 0 there is no menu to pass on, hence
    // "none".
    EXPECT_EQ(wnd.SendMessage(WM_MENUCHAR, MAKEWPARAM('x', MF_POPUP)), MAKELRESULT(2, 0xFFFF));
    EXPECT_EQ(wnd.SendMessage(kUserMessage, 1, -2), 77);
    EXPECT_EQ(wnd.SendMessage(g_registered), 88);
    // Eight messages were sent but seven lines are expected: OnRegistered returns 88 and logs
    // nothing.
    const std::vector<std::string> expected = {
        "size 2 320x200", "lbutton 5 -5,17",      "key 113 3 60", "wheel 8 -120 100,200",
        "timer 9",        "menuchar 120 16 none", "user 1 -2"};
    EXPECT_EQ(wnd.log, expected);
    // Messages without an entry reach the window's previous procedure.
    wnd.SetWindowText(L"changed");
    EXPECT_EQ(harness.Text(wnd.m_hWnd), L"changed");
}

// Two registered messages, the second with the value the first registration of a process
// gets (the value that also marks registered entries in a map).
UINT g_other = 0xC123;
UINT g_firstOfProcess = 0xC000;

// The two handlers differ in their return values, 1 and 2, so the result of SendMessage tells
// which entry was chosen.
class TwoRegisteredWnd : public CWnd {
protected:
    LRESULT OnOther(WPARAM, LPARAM) { return 1; }
    LRESULT OnFirstOfProcess(WPARAM, LPARAM) { return 2; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TwoRegisteredWnd, CWnd)
ON_REGISTERED_MESSAGE(g_other, &TwoRegisteredWnd::OnOther)
ON_REGISTERED_MESSAGE(g_firstOfProcess, &TwoRegisteredWnd::OnFirstOfProcess)
END_MESSAGE_MAP()

TEST_F(WndTest, TheFirstRegisteredMessageReachesItsOwnEntry) {
    TwoRegisteredWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW, kFrame, nullptr, 0));
    EXPECT_EQ(wnd.SendMessage(g_other), 1);
    // If the message's own number were taken for the mark 0xC000, the search would stop at the
    // first registered entry. That one belongs to g_other, and the answer would be 1.
    EXPECT_EQ(wnd.SendMessage(g_firstOfProcess), 2);
    wnd.DestroyWindow();
}

TEST_F(WndTest, MenuCommandsRunOnlyWhileTheirUpdateHandlerEnablesThem) {
    LoggingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW, kFrame, nullptr, 0));
    wnd.log.clear();
    wnd.enableCommand = FALSE;
    // The result 1 says that the command counts as dealt with, although its handler was not run.
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, 500), 1);
    EXPECT_TRUE(wnd.log.empty());
    wnd.enableCommand = TRUE;
    // The high word is 1 here instead of 0, and the command has to find its handler all the same.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(500, 1)); // from an accelerator
    EXPECT_EQ(wnd.log, std::vector<std::string>{"command"});
}

TEST_F(WndTest, SubclassedWindowsKeepTheirOwnProcedureForTheRest) {
    // Windows of this class write the messages their procedure gets into the harness's log, while
    // LoggingWnd keeps its own. Comparing the two shows where a message ended up.
    platform::testing::TestWindowClass testClass(L"WndTestPlain", harness.Log());
    HWND plain = testClass.Create(WS_OVERLAPPEDWINDOW, kFrame);
    bool deleted = false;
    auto* wnd = new LoggingWnd;
    wnd->deleted = &deleted;
    ASSERT_TRUE(wnd->SubclassWindow(plain));
    harness.Log().Clear();
    ::SendMessageW(plain, WM_TIMER, 3, 0);
    ::SendMessageW(plain, WM_MOVE, 0, 0);
    // WM_TIMER has an entry whose handler does not pass it on, so the old procedure never sees it.
    // WM_MOVE has none and goes straight through.
    EXPECT_EQ(wnd->log, std::vector<std::string>{"timer 3"});
    EXPECT_EQ(harness.Log().Messages(plain), std::vector<UINT>{WM_MOVE});

    // The window gets its old procedure back, so timer 4 does not reach the object and its log
    // stays at one line.
    ASSERT_EQ(wnd->UnsubclassWindow(), plain);
    ::SendMessageW(plain, WM_TIMER, 4, 0);
    EXPECT_EQ(wnd->log.size(), 1u);
    // Attached once more so that destroying the window can be seen to end the object too. After
    // that, wnd must not be used.
    ASSERT_TRUE(wnd->SubclassWindow(plain));
    // Destruction lets go of the handle, gives the window back and deletes the object.
    ::DestroyWindow(plain);
    EXPECT_TRUE(deleted);
    // The handle is just a key by now. An entry left in the map would lead to the deleted object.
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
}

TEST_F(WndTest, ChildNotificationsAreOfferedToTheChildFirst) {
    LoggingWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW, kFrame, nullptr, 0));
    ReflectingChild child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 600));
    parent.log.clear();
    // The low word is the child's id and the high word the notification code. The child's handle
    // in lParam tells the parent which window to offer it to.
    const WPARAM command = MAKEWPARAM(600, kChildChanged);
    parent.SendMessage(WM_COMMAND, command, reinterpret_cast<LPARAM>(child.m_hWnd));
    EXPECT_EQ(child.own, 1);
    EXPECT_TRUE(parent.log.empty());

    child.handleOwn = false;
    parent.SendMessage(WM_COMMAND, command, reinterpret_cast<LPARAM>(child.m_hWnd));
    // The count went up although the child declined: it was asked first again, and only then did
    // the parent's entry for 600 run.
    EXPECT_EQ(child.own, 2);
    EXPECT_EQ(parent.log, std::vector<std::string>{"parent heard child"});

    // The code field is unsigned, so -100 is cast the way the map entry compares it.
    NMHDR header{child.m_hWnd, 600, static_cast<UINT>(-100)};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 600, reinterpret_cast<LPARAM>(&header)), 5);
}

TEST_F(WndTest, FromHandleGivesTemporariesForForeignWindows) {
    platform::testing::TestWindowClass testClass(L"WndTestForeign", harness.Log());
    HWND plain = testClass.Create(WS_OVERLAPPEDWINDOW, kFrame);
    CWnd* temporary = CWnd::FromHandle(plain);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, plain);
    // A second lookup gives the same temporary object, yet the window never enters the permanent
    // map, which holds objects that were attached to their windows.
    EXPECT_EQ(CWnd::FromHandle(plain), temporary);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
}

TEST_F(WndTest, PreTranslationWalksFromTheTargetUpToTheStopWindow) {
    // Notes its name when asked and claims the message if eat is set. All three filters share one
    // vector, which makes the order of the calls visible.
    struct Filter : CWnd {
        std::vector<std::string>* order = nullptr;
        std::string name;
        bool eat = false;
        BOOL PreTranslateMessage(MSG*) override {
            order->push_back(name);
            return eat;
        }
    };
    std::vector<std::string> order;
    Filter top, middle, inner;
    top.order = middle.order = inner.order = &order;
    top.name = "top";
    middle.name = "middle";
    inner.name = "inner";
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW, kFrame, nullptr, 0));
    ASSERT_TRUE(middle.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 100, 100), &top, 1));
    ASSERT_TRUE(inner.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &middle, 2));
    // The message is aimed at the innermost window, where the walk begins.
    MSG msg{inner.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(top.m_hWnd, &msg));
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "middle", "top"}));
    order.clear();
    middle.eat = true;
    // The middle window claims the message, so the walk ends with TRUE and top is not asked.
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(top.m_hWnd, &msg));
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "middle"}));
    order.clear();
    middle.eat = false;
    // The stop window is still asked itself; its parent top is not.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(middle.m_hWnd, &msg));
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "middle"}));
}

class PaintedWnd : public CWnd {
public:
    int paints = 0;

    afx_msg void OnPaint() {
        ++paints;
        // Constructing the context is what marks the window as painted. Without it the area would
        // stay invalid and WM_PAINT would keep coming.
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        CBrush red(RGB(255, 0, 0));
        dc.FillRect(&client, &red);
        CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
        // The old pen is kept so that it can be put back: blue is destroyed before dc at the end
        // of the function and must not be selected by then.
        CPen* previous = dc.SelectObject(&blue);
        dc.MoveTo(0, 10);
        // A line leaves out its end point, so drawing to client.right colours the row up to the
        // last pixel inside the window.
        dc.LineTo(client.right, 10);
        dc.SelectObject(previous);
        // The first colour is for the left and top edges, the second for the right and bottom.
        // With x = 20 and a width of 10, the right edge is at 29.
        dc.Draw3dRect(20, 20, 10, 10, RGB(0, 255, 0), RGB(0, 0, 0));
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintedWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(WndTest, PaintingThroughTheLibrarysContextsReachesTheWindow) {
    PaintedWnd wnd;
    // A popup without a border has a client area as large as the window, 60 by 40, so the pixels
    // below can be read at fixed places.
    ASSERT_TRUE(
        wnd.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0));
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.paints, 1);
    EXPECT_EQ(harness.ClientPixel(wnd.m_hWnd, POINT{5, 5}), RGB(255, 0, 0));
    EXPECT_EQ(harness.ClientPixel(wnd.m_hWnd, POINT{5, 10}), RGB(0, 0, 255));
    EXPECT_EQ(harness.ClientPixel(wnd.m_hWnd, POINT{20, 25}), RGB(0, 255, 0));
    EXPECT_EQ(harness.ClientPixel(wnd.m_hWnd, POINT{29, 25}), RGB(0, 0, 0));
    // Drawing outside WM_PAINT goes through a client context.
    {
        CClientDC dc(&wnd);
        // The fill also leaves its colour behind as the context's background colour, which the
        // next line relies on.
        dc.FillSolidRect(40, 0, 10, 10, RGB(1, 2, 3));
        EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
    }
    EXPECT_EQ(harness.ClientPixel(wnd.m_hWnd, POINT{45, 5}), RGB(1, 2, 3));
    // This comes after the pixel check because the new WM_PAINT fills the whole client area with
    // red again. Invalidate just asks for the painting; the pump lets it happen.
    wnd.Invalidate(FALSE);
    harness.Pump();
    EXPECT_EQ(wnd.paints, 2);
}

// A button that draws itself when its parent is asked to.
class SelfDrawnButton : public CWnd {
public:
    int draws = 0;
    // The context comes with the message and belongs to its sender, so it is wrapped with
    // FromHandle and not released here.
    void DrawItem(DRAWITEMSTRUCT* item) {
        ++draws;
        CDC* dc = CDC::FromHandle(item->hDC);
        dc->FillSolidRect(&item->rcItem, RGB(0, 200, 0));
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SelfDrawnButton, CWnd)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

TEST_F(WndTest, OwnerDrawnControlsDrawThemselvesThroughReflection) {
    // A plain CWnd with no entry for WM_DRAWITEM: if the button gets drawn, the message must have
    // been reflected to it.
    CWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 60), nullptr, 0));
    InitCommonControls();
    SelfDrawnButton button;
    // BS_OWNERDRAW makes the button ask its parent to do the drawing.
    ASSERT_TRUE(button.Create(L"Button", L"", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 50, 30),
                              &parent, 7));
    button.UpdateWindow();
    EXPECT_GE(button.draws, 1);
    EXPECT_EQ(harness.ClientPixel(button.m_hWnd, POINT{5, 5}), RGB(0, 200, 0));
}

TEST(AfxClassRegistrationTest, DeferredClassesAreThereAfterTheirFlags) {
    Harness harness;
    WNDCLASSW info{};
    // Neither class may exist yet, or the checks after the registration would prove nothing. The
    // library's own class is looked up under the program's instance, the tooltip class without
    // one.
    EXPECT_FALSE(::GetClassInfoW(AfxGetInstanceHandle(), AFX_WNDCONTROLBAR, &info));
    EXPECT_FALSE(::GetClassInfoW(nullptr, TOOLTIPS_CLASSW, &info));
    EXPECT_TRUE(AfxEndDeferRegisterClass(AFX_WNDCONTROLBAR_REG | AFX_WNDCOMMCTL_BAR_REG));
    EXPECT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), AFX_WNDCONTROLBAR, &info));
    EXPECT_TRUE(::GetClassInfoW(nullptr, TOOLTIPS_CLASSW, &info));
    // Its flag was not among those passed, so this class must still be missing.
    EXPECT_FALSE(::GetClassInfoW(AfxGetInstanceHandle(), AFX_WNDMDIFRAME, &info));
    // Registering again is no failure.
    EXPECT_TRUE(AfxDeferRegisterClass(AFX_WNDCONTROLBAR_REG));

    CWnd bar;
    EXPECT_TRUE(bar.CreateEx(0, AFX_WNDCONTROLBAR, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
}

// Putting back what a context held before may put back nothing: that selects nothing.
TEST_F(WndTest, SelectingNoObjectLeavesTheContextsObjectsAlone) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, L"Arial"));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    // A font and a pen are selected first, so that a null selection has something it could wrongly
    // replace.
    dc.SelectObject(&font);
    dc.SelectObject(&pen);
    // The cast picks the overload, which a bare nullptr could not do. The null result says that
    // nothing was exchanged.
    EXPECT_EQ(dc.SelectObject(static_cast<CFont*>(nullptr)), nullptr);
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    // The context itself is asked, so the check does not depend on what the wrapper remembers.
    EXPECT_EQ(::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT), font.GetSafeHandle());
    EXPECT_EQ(::GetCurrentObject(dc.GetSafeHdc(), OBJ_PEN), pen.GetSafeHandle());
}

} // namespace
