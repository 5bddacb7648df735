// The framework's views inside a page frame: scroll ranges and steps from the content, the
// scroll operations, the wheel, modifiers, the back buffer, the strips repainted after a
// scroll, middle-button autoscrolling and the view timer.

#include "tests/framework/ViewFixture.h"

#include "framework/ClipboardFormats.h"
#include "framework/DragInfo.h"

#include "framework/GraphicsImage.h"
#include "framework/WinWheelWnd.h"

#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/afx/ScrollBar.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/UserDraw.h"
#include "platform/shell/Clipboard.h"
#include "platform/shell/DropFiles.h"
#include "platform/user/User.h"

#include <chrono>
#include <cstring>
#include <cwchar>
#include <thread>

namespace framework_testing {
namespace {

using platform::testing::Harness;

// The steps follow the client size: 20 and 15 are a twentieth of 400 and 300, and 360 and 270 are
// nine tenths. The centred origin (150, 100) is half of what a content of 100 by 100 leaves free.
TEST_F(ViewTest, ASizedViewTakesItsStepsAndRangesFromClientAndContent) {
    SizeView(400, 300);
    CScrollBar* horz = view->GetHorzScrollBar();
    CScrollBar* vert = view->GetVertScrollBar();
    ASSERT_NE(horz, nullptr);
    ASSERT_NE(vert, nullptr);
    EXPECT_EQ(view->GetHorzLineStep(), 20);
    EXPECT_EQ(view->GetVertLineStep(), 15);
    EXPECT_EQ(view->GetHorzPageStep(), 360);
    EXPECT_EQ(view->GetVertPageStep(), 270);
    EXPECT_EQ(Max(vert), 299);
    EXPECT_EQ(Page(vert), 299);
    EXPECT_EQ(Max(horz), 399);
    EXPECT_EQ(Pos(horz), 0);
    // The content is centred.
    EXPECT_EQ(Origin().x, 150);
    EXPECT_EQ(Origin().y, 100);

    // Content wider than the client keeps a margin of 20 on both sides, the position telling
    // how far its left edge lies left of the client.
    view->content = SIZE{1000, 100};
    // Setting content does not move anything by itself, so the origin is worked out again.
    // Centring gives (400 - 1000) / 2 = -300, the position is 300 + 20 = 320, and the range ends
    // at 1000 + 2 * 20 - 1 = 1039.
    view->ResetOrigin();
    EXPECT_EQ(Origin().x, -300);
    EXPECT_EQ(Pos(horz), 320);
    EXPECT_EQ(Max(horz), 1039);
}

// The position never goes below 0. Scrolling by 50 takes the origin from 150 to 100 and the
// maximum from 399 to 448. Scrolling back by 80 would give position -30, so the position stops at
// 0 and the missing 30 is added to the maximum, 448 + 30 = 478, while the origin still moves the
// full 80 to 180.
TEST_F(ViewTest, ScrollingPastEitherEndWidensTheRangeUntilTheScrollEnds) {
    SizeView(400, 300);
    CScrollBar* horz = view->GetHorzScrollBar();
    EXPECT_TRUE(view->ScrollHorzBy(50));
    EXPECT_EQ(Pos(horz), 50);
    EXPECT_EQ(Max(horz), 448);
    EXPECT_EQ(Origin().x, 100);

    EXPECT_TRUE(view->ScrollHorzBy(-80));
    EXPECT_EQ(Pos(horz), 0);
    EXPECT_EQ(Max(horz), 478);
    EXPECT_EQ(Origin().x, 180);

    // The end of the scroll tidies the range from the content.
    view->OnScroll(0xFF00 | SB_ENDSCROLL, 0);
    EXPECT_EQ(Pos(horz), 0);
    EXPECT_EQ(Max(horz), 429);
    // A scroll by nothing reports false, which lets a caller tell that the view did not move.
    EXPECT_FALSE(view->ScrollHorzBy(0));
}

TEST_F(ViewTest, ScrollCodesMoveByLinesPagesAndThumb) {
    SizeView(400, 300);
    view->content = SIZE{2000, 2000};
    view->ResetOrigin();
    CScrollBar* vert = view->GetVertScrollBar();
    struct Case {
        UINT code;
        int thumb;
        int position;
    };
    // The content starts 5 pixels down, so the bar starts at 15 (its 20-pixel margin).
    ASSERT_EQ(Pos(vert), 15);
    // The cases form a chain, each starting where the one before ended. A line is 15 and a page
    // 270: 15, 30, 45, 30, then 300 and 30. The second page up would reach -240 and stops at 0.
    // The thumb case sets its position directly instead of adding a step.
    const Case cases[] = {
        {SB_LINEDOWN, 0, 30},      {SB_LINEDOWN, 0, 45}, {SB_LINEUP, 0, 30},
        {SB_PAGEDOWN, 0, 300},     {SB_PAGEUP, 0, 30},   {SB_PAGEUP, 0, 0},
        {SB_THUMBTRACK, 700, 700},
    };
    for (const Case& c : cases) {
        const POINT before = Origin();
        const int from = Pos(vert);
        view->OnScroll((c.code << 8) | 0xFF, c.thumb);
        EXPECT_EQ(Pos(vert), c.position) << c.code;
        // The content moves against the bar by the distance really covered. The page up from 30 to
        // 0 therefore shifts the origin by 30, not by a whole page of 270.
        EXPECT_EQ(Origin().y, before.y - (c.position - from)) << c.code;
    }
}

TEST_F(ViewTest, ScrollerBarMessagesReachTheViewThroughTheFrame) {
    SizeView(400, 300);
    view->content = SIZE{2000, 2000};
    view->ResetOrigin();
    CScrollBar* vert = view->GetVertScrollBar();
    const int from = Pos(vert);
    // The message goes to the scroll bar's parent, as a real bar would send it, so the test covers
    // the way from there to the view and not just the view's own handler.
    vert->GetParent()->SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(vert->m_hWnd));
    EXPECT_EQ(Pos(vert), from + 15);

    // Dragged to the bottom, the thumb takes the view to the content's end, further down than
    // the 16 bits of a scroll message's position reach.
    view->content = SIZE{2000, 100000};
    view->ResetOrigin();
    CRect bar;
    vert->GetWindowRect(&bar);
    const int x = bar.CenterPoint().x;
    // The arrow button at the top is taken to be as tall as the bar is wide, so 3 pixels below it
    // the drag takes hold of the thumb, which is near the top. Letting go 40 pixels below the bar
    // makes sure that the thumb reaches its end.
    harness.Drag(POINT{x, bar.top + bar.Width() + 3}, POINT{x, bar.bottom + 40});
    RunPending();
    EXPECT_GT(Pos(vert), 65535);
    // The last position a thumb can reach is the maximum less the page plus 1, since the page
    // itself covers the rest of the range. One unit is allowed for rounding from pixels.
    EXPECT_NEAR(Pos(vert), Max(vert) - Page(vert) + 1, 1);
}

TEST_F(ViewTest, WheelNotchesScrollOneLineStepEachWay) {
    SizeView(400, 300);
    // A wheel message carries its point in screen coordinates, so the client point is converted
    // first.
    const POINT inside = Harness::ScreenPoint(view->m_hWnd, POINT{50, 50});
    struct Case {
        short delta;
        WORD keys;
        int dx;
        int dy;
    };
    // The distances fit a shift of the delta's size by 6 bits: 120 gives 1 step and 240 gives 3,
    // hence 3 * 15 = 45 and not 30. The sign is applied afterwards, because shifting -120 itself
    // would give -2 steps where one is expected.
    const Case cases[] = {
        {120, 0, 0, 15},         // forward: towards the start
        {-120, 0, 0, -15},       // back: as far the other way
        {240, 0, 0, 45},         // the delta is shifted, not divided by 120
        {120, MK_CONTROL, 0, 0}, // Ctrl: the wheel does nothing
        {120, MK_SHIFT, 20, 0},  // Shift: horizontally
    };
    for (const Case& c : cases) {
        // Every case starts from the same origin, so its distances do not depend on the cases
        // before it.
        view->ResetOrigin();
        const POINT before = Origin();
        view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(c.keys, c.delta),
                          MAKELPARAM(inside.x, inside.y));
        EXPECT_EQ(Origin().x - before.x, c.dx) << c.delta << " " << c.keys;
        EXPECT_EQ(Origin().y - before.y, c.dy) << c.delta << " " << c.keys;
    }
    // Over the horizontal scroll bar the wheel scrolls horizontally.
    view->ResetOrigin();
    const POINT before = Origin();
    CScrollBar* horz = view->GetHorzScrollBar();
    const CRect bar = harness.ScreenRect(horz->m_hWnd);
    // No Shift key is passed this time. The point over the bar is enough to turn the notch into
    // one horizontal line step of 20.
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120),
                      MAKELPARAM(bar.left + 30, bar.top + bar.Height() / 2));
    EXPECT_EQ(Origin().x - before.x, 20);
    EXPECT_EQ(Origin().y, before.y);
}

// Steps of 3 and 4 are dropped in either direction and a step of 5 is carried out, which moves the
// content 5 the opposite way. The middle-button test below relies on the same threshold.
TEST_F(ViewTest, AutoScrollIgnoresSmallSteps) {
    SizeView(400, 300);
    const POINT before = Origin();
    view->AutoScroll(3, -4);
    EXPECT_EQ(Origin().x, before.x);
    EXPECT_EQ(Origin().y, before.y);
    view->AutoScroll(5, 0);
    EXPECT_EQ(Origin().x, before.x - 5);
    EXPECT_EQ(Origin().y, before.y);
}

TEST_F(ViewTest, ModifiersTellLeftFromRightShiftAndAskingAgainChangesNothing) {
    struct Case {
        std::vector<UINT> keys;
        UINT flags;
    };
    const Case cases[] = {
        {{VK_LSHIFT}, CVNWinView::kLeftShift},
        {{VK_RSHIFT}, CVNWinView::kRightShift},
        {{VK_CONTROL, VK_MENU}, CVNWinView::kCtrl | CVNWinView::kAlt},
        {{}, 0},
    };
    // Keyboard input goes to the window with the focus, so the view takes it before any key is
    // pressed.
    view->SetFocus();
    for (const Case& c : cases) {
        for (UINT key : c.keys)
            harness.KeyDown(key);
        RunPending();
        EXPECT_EQ(view->GetModifiers(), c.flags);
        // Asked a second time on purpose: a query that used up or toggled key state would give a
        // different answer here.
        EXPECT_EQ(view->GetModifiers(), c.flags);
        for (UINT key : c.keys)
            harness.KeyUp(key);
        RunPending();
    }
}

TEST_F(ViewTest, TheBackBufferOnlyGrows) {
    // This view has no window, so the buffer's size comes from the arguments alone.
    TestView bare;
    struct Case {
        int cx;
        int cy;
        unsigned width;
        unsigned height;
    };
    // Width and height grow separately, each to the largest value seen so far. After 300 by 50, a
    // request for 200 by 100 gives 300 by 100. Smaller, zero and negative requests leave the
    // buffer as it is, so the order of the cases matters.
    const Case cases[] = {
        {300, 50, 300, 50}, {200, 100, 300, 100}, {250, 40, 300, 100}, {0, -5, 300, 100}};
    for (const Case& c : cases) {
        bare.CreateBackBuffer(c.cx, c.cy);
        ASSERT_NE(bare.GetBackBuffer(), nullptr);
        EXPECT_EQ(bare.GetBackBuffer()->GetWidth(), c.width);
        EXPECT_EQ(bare.GetBackBuffer()->GetHeight(), c.height);
    }
    // A buffer that cannot be made leaves painting direct instead of failing.
    bare.CreateBackBuffer(1 << 20, 1 << 20);
    EXPECT_EQ(bare.GetBackBuffer(), nullptr);
}

TEST_F(ViewTest, PaintingGoesThroughTheBackBufferWithinTheUpdateBox) {
    SizeView(400, 300);
    // Nothing invalid: the whole client area is drawn.
    view->drawn.clear();
    view->SendMessage(WM_PAINT);
    ASSERT_EQ(view->drawn.size(), 1u);
    EXPECT_EQ(CRect(view->drawn[0]), CRect(0, 0, 400, 300));
    // The content lands where the origin puts it.
    EXPECT_EQ(harness.ClientPixel(view->m_hWnd, POINT{151, 101}), RGB(0, 0, 255));
    EXPECT_EQ(harness.ClientPixel(view->m_hWnd, POINT{149, 101}), RGB(255, 255, 255));

    view->drawn.clear();
    view->InvalidateRect(CRect(10, 20, 30, 40), FALSE);
    // UpdateWindow paints before it returns, so the log can be checked without running the message
    // queue.
    view->UpdateWindow();
    ASSERT_EQ(view->drawn.size(), 1u);
    EXPECT_EQ(CRect(view->drawn[0]), CRect(10, 20, 30, 40));

    // Two parts: drawn once within their bounds, each part listed for the view.
    view->drawn.clear();
    view->InvalidateRect(CRect(10, 20, 30, 40), FALSE);
    view->InvalidateRect(CRect(200, 100, 220, 130), FALSE);
    view->UpdateWindow();
    ASSERT_EQ(view->drawn.size(), 1u);
    EXPECT_EQ(CRect(view->drawn[0]), CRect(10, 20, 220, 130));
    // A region may be cut into more rectangles than were invalidated, so only a lower limit is
    // checked. The bounds still have to be those of both parts together.
    EXPECT_GE(view->updateRects.size(), 2u);
    EXPECT_DOUBLE_EQ(view->updateBounds.left, 10.0);
    EXPECT_DOUBLE_EQ(view->updateBounds.bottom, 130.0);
}

TEST_F(ViewTest, ScrollingTheClientInvalidatesOnlyTheUncoveredBand) {
    SizeView(400, 300);
    // Scrolling up or left uncovers a band thicker than the step: it also takes in the thickness
    // of an edge and a scroll bar at the far side. Scrolling down or right uncovers just the step.
    const int ey = ::GetSystemMetrics(SM_CYEDGE) + ::GetSystemMetrics(SM_CYVSCROLL);
    const int ex = ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXHSCROLL);
    struct Case {
        int dx;
        int dy;
        CRect band;
    };
    const Case cases[] = {
        {0, 10, CRect(0, 0, 400, 10)},
        {0, -10, CRect(0, 300 - ey - 10, 400, 300)},
        {12, 0, CRect(0, 0, 12, 300)},
        {-12, 0, CRect(400 - ex - 12, 0, 400, 300)},
    };
    for (const Case& c : cases) {
        // Finishes any painting left from before, so that the log cleared next receives only what
        // this scroll causes.
        RunPending();
        view->drawn.clear();
        view->ScrollClient(0, c.dx, c.dy);
        ASSERT_EQ(view->drawn.size(), 1u) << c.dx << " " << c.dy;
        EXPECT_EQ(CRect(view->drawn[0]), c.band) << c.dx << " " << c.dy;
    }
}

TEST_F(ViewTest, MiddleButtonAutoscrollsFasterFartherFromTheAnchor) {
    SizeView(400, 300);
    view->content = SIZE{3000, 3000};
    view->ResetOrigin();
    harness.MoveTo(view->m_hWnd, POINT{200, 150});
    harness.Press(2);
    harness.Release(2);
    RunPending();
    // After a click of the middle button the autoscroll window holds the mouse capture. The cast
    // gives null if any other window holds it.
    auto* wheel = dynamic_cast<CVNWinWheelWnd*>(CWnd::GetCapture());
    ASSERT_NE(wheel, nullptr);
    const POINT anchor = wheel->GetAnchor();
    // The anchor lies 15 pixels left of and above the click at (200, 150), and the offsets below
    // count from the anchor, not from the click.
    EXPECT_EQ(anchor.x, 185);
    EXPECT_EQ(anchor.y, 135);
    struct Case {
        int offsetX;
        int offsetY;
        int stepX;
        int stepY;
        UINT cursor;
    };
    // Each expected step is an eighth of the offset: 40 gives 5, 80 gives 10 and 48 gives 6, with
    // the content moving the opposite way. 30 gives 3, which AutoScroll drops, although the cursor
    // already shows a direction.
    const Case cases[] = {
        {4, 0, 0, 0, 925},   // inside the dead zone: at rest
        {30, 0, 0, 0, 908},  // shows right, the view ignores a step of 3
        {40, 0, -5, 0, 908}, // 5 pixels a tick
        {80, 0, -10, 0, 908}, {-40, -48, 5, 6, 913},
    };
    for (const Case& c : cases) {
        harness.MoveTo(view->m_hWnd, POINT{anchor.x + c.offsetX, anchor.y + c.offsetY});
        RunPending();
        const POINT before = Origin();
        // Advances by exactly one period, so each case sees a single step.
        harness.Advance(CVNWinWheelWnd::kPeriodMs);
        EXPECT_EQ(Origin().x - before.x, c.stepX) << c.offsetX;
        EXPECT_EQ(Origin().y - before.y, c.stepY) << c.offsetX;
        EXPECT_EQ(wheel->GetCursorId(), c.cursor) << c.offsetX;
        EXPECT_NE(::GetCursor(), nullptr) << c.offsetX;
    }
    // A click ends it and puts the cursor back where the button was pressed.
    harness.Press(0);
    harness.Release(0);
    RunPending();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // The last case left the pointer at (185 - 40, 135 - 48) = (145, 87). The cursor is expected
    // 15 further each way, at (160, 102).
    const POINT pressed =
        Harness::ScreenPoint(view->m_hWnd, POINT{anchor.x - 40 + 15, anchor.y - 48 + 15});
    EXPECT_EQ(cursor.x, pressed.x);
    EXPECT_EQ(cursor.y, pressed.y);
    const POINT after = Origin();
    // Time enough for several more steps if the autoscroll were still running.
    harness.Advance(100);
    EXPECT_EQ(Origin().x, after.x);
}

TEST_F(ViewTest, TheHorizontalScrollerBarLeavesItsLeftEndFree) {
    for (int width : {640, 900}) {
        frame->MoveWindow(0, 0, width, 480, TRUE);
        RunPending();
        CScrollBar* horz = view->GetHorzScrollBar();
        CRect bar;
        horz->GetParent()->GetClientRect(&bar);
        CRect control = harness.ScreenRect(horz->m_hWnd);
        // The control's rectangle is in screen coordinates, so its parent's client origin is
        // subtracted to compare it with the parent's client rectangle. Two widths show that the
        // gap is constant while the right end follows the frame.
        const POINT origin = Harness::ScreenPoint(horz->GetParent()->m_hWnd, POINT{0, 0});
        control.OffsetRect(-origin.x, -origin.y);
        EXPECT_EQ(control.left, CVNScrollerBar::kLeftGap) << width;
        EXPECT_EQ(control.right, bar.right) << width;
    }
}

TEST_F(ViewTest, TheViewTimerTicksOnItsOwnThreadUntilStopped) {
    const UINT id = view->StartTimer(2, nullptr);
    ASSERT_NE(id, 0u);
    // The ticks come from another thread in real time, so the test waits on the steady clock and
    // not on the harness's. The deadline turns a timer that never ticks into a failure instead of
    // a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (view->ticks < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(view->ticks.load(), 3);
    EXPECT_EQ(view->StopTimer(id), 0u);
    // Read after StopTimer has returned: no tick may arrive from then on. The pause that follows
    // gives a late one the chance to show.
    const int stopped = view->ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(view->ticks.load(), stopped);
    EXPECT_EQ(view->StopTimer(0), 0u);
}

} // namespace
} // namespace framework_testing

namespace framework_testing {
namespace {

// Builds the block of a file drop: a DROPFILES header, then every name with its own null, then one
// more null to end the list. The names "a" and "bc" take 2 + 3 + 1 = 6 characters. The caller
// receives the block and has to pass it on or free it.
HGLOBAL DropList(const std::vector<std::wstring>& names) {
    std::wstring list;
    for (const std::wstring& name : names)
        list += name + L'\0';
    list += L'\0';
    const SIZE_T bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* header = static_cast<DROPFILES*>(::GlobalLock(block));
    // The names start right behind the header, and this offset is how a reader finds them.
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(header + 1, list.data(), list.size() * sizeof(wchar_t));
    ::GlobalUnlock(block);
    return block;
}

HGLOBAL Text(const wchar_t* text) {
    // Counts the closing null, so a reader of the block finds the end of the text.
    const SIZE_T bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(::GlobalLock(block), text, bytes);
    ::GlobalUnlock(block);
    return block;
}

TEST_F(ViewTest, ADragOverTheViewIsHandledByWhatItCarries) {
    struct Case {
        const char* what;
        CLIPFORMAT format;
        HGLOBAL block;
        DROPEFFECT effect;
        std::vector<CString> files;
    };
    const CLIPFORMAT foreign = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(L"Foreign"));
    Case cases[] = {
        {"files",
         CF_HDROP,
         DropList({L"/plans/a.pmk", L"/plans/b.xml"}),
         DROPEFFECT_COPY,
         {L"/plans/a.pmk", L"/plans/b.xml"}},
        {"text", CF_UNICODETEXT, Text(L"Build the barn"), DROPEFFECT_COPY, {}},
        {"foreign", foreign, Text(L"?"), DROPEFFECT_NONE, {}},
    };
    for (Case& c : cases) {
        view->droppedFiles.clear();
        COleDataSource source;
        // The data source takes over the block, so the test does not free it and uses each block
        // only once.
        source.CacheGlobalData(c.format, c.block);
        COleDataObject data;
        // FALSE leaves the source's interface unreleased by the data object. The source is a local
        // that outlives every use of data, which is released at the end of the round.
        data.Attach(static_cast<LPDATAOBJECT>(source.GetInterface(IID_IDataObject)), FALSE);
        EXPECT_EQ(view->DragEnter(&data, 0, CPoint(10, 10)), c.effect) << c.what;
        // The names are already checked after DragEnter, so the view has to read them on entry and
        // not wait for the drop.
        EXPECT_EQ(view->droppedFiles, c.files) << c.what;
        // Ctrl asks for a copy of whatever is dragged.
        EXPECT_EQ(view->DragOver(&data, MK_CONTROL, CPoint(12, 12)), DROPEFFECT_COPY) << c.what;
        EXPECT_TRUE(view->Drop(&data, DROPEFFECT_COPY, CPoint(12, 12))) << c.what;
        view->DragLeave();
        data.Release();
    }
}

// The short block is the first 100 bytes of a valid record, so its size alone has to rule it out.
// The test never resets privateDropped between the rounds, so the view must clear it itself for
// the second one to pass.
TEST_F(ViewTest, TheFrameworksOwnDragReachesTheViewWholeAndAShortRecordDoesNot) {
    for (const std::size_t size : {std::size_t{DragInfo::kRecordSize}, std::size_t{100}}) {
        DragInfo info;
        info.first = 42;
        std::vector<std::uint8_t> record(DragInfo::kRecordSize);
        info.Write(record.data());
        HGLOBAL infoBlock = ::GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(::GlobalLock(infoBlock), record.data(), size);
        ::GlobalUnlock(infoBlock);
        COleDataSource source;
        source.CacheGlobalData(static_cast<CLIPFORMAT>(GetDragInfoClipboardFormat()), infoBlock);
        // Six bytes with no closing null: the receiver has to take the payload's length from the
        // block.
        HGLOBAL objectBlock = ::GlobalAlloc(GMEM_MOVEABLE, 6);
        std::memcpy(::GlobalLock(objectBlock), "object", 6);
        ::GlobalUnlock(objectBlock);
        source.CacheGlobalData(static_cast<CLIPFORMAT>(GetObjectClipboardFormat()), objectBlock);
        COleDataObject data;
        data.Attach(static_cast<LPDATAOBJECT>(source.GetInterface(IID_IDataObject)), FALSE);
        view->DragEnter(&data, 0, CPoint(10, 10));
        view->Drop(&data, DROPEFFECT_COPY, CPoint(12, 12));
        view->DragLeave();
        data.Release();
        if (size == DragInfo::kRecordSize) {
            EXPECT_TRUE(view->privateDropped);
            EXPECT_EQ(view->privateFirst, 42);
            EXPECT_EQ(view->privatePayload, "object");
        } else {
            EXPECT_FALSE(view->privateDropped) << "a 100-byte record is some other program's";
        }
    }
}

// Each call copies one name and moves the cursor past it. A buffer of 16 holds 15 characters and
// the null, which is exactly "/home/plan with". The cursor still skips the whole long name, as the
// third call finds the end of the list and not the rest of that name.
TEST_F(ViewTest, DroppedFileNamesAreWalkedOneByOneAndCutToTheBuffer) {
    const wchar_t list[] = L"/tmp/a.pmk\0/home/plan with blanks.xml\0\0";
    const wchar_t* cursor = list;
    wchar_t buffer[16] = {};
    ASSERT_TRUE(view->NextDroppedFileName(cursor, buffer, 16));
    EXPECT_STREQ(buffer, L"/tmp/a.pmk");
    ASSERT_TRUE(view->NextDroppedFileName(cursor, buffer, 16));
    EXPECT_STREQ(buffer, L"/home/plan with") << "cut to fit, still ended";
    EXPECT_FALSE(view->NextDroppedFileName(cursor, buffer, 16));
    EXPECT_STREQ(buffer, L"/home/plan with") << "nothing copied at the end";
    EXPECT_EQ(*cursor, L'\0');
}

} // namespace
} // namespace framework_testing
