// Drags between windows of the class library: a data source started from a button press,
// views that accept or refuse what is dragged over them, the effect the drag ends with, and
// the data sources and objects the drag and the clipboard pass around.

#include "platform/afx/AfxApi.h"
#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/afx/OleDropSource.h"
#include "platform/afx/OleDropTarget.h"
#include "platform/afx/View.h"
#include "platform/base/File.h"
#include "platform/base/GlobalMemory.h"
#include "platform/ole/Ole.h"
#include "platform/shell/Clipboard.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"
#include "tests/platform/base/GlobalBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::testing::Harness;
using platform::testing::kCtrl;
using platform::testing::kNone;

// Goes up in the constructor and down in the destructor of CountedSource, so a reference that is
// never released shows as a count above zero in TearDown.
int g_liveSources = 0;

class CountedSource : public COleDataSource {
public:
    CountedSource() { ++g_liveSources; }
    ~CountedSource() override { --g_liveSources; }
    // Delayed formats are rendered as the text "rendered <format name>".
    BOOL OnRenderGlobalData(LPFORMATETC format, HGLOBAL* block) override {
        wchar_t name[64] = {};
        GetClipboardFormatNameW(format->cfFormat, name, 64);
        std::string text = "rendered ";
        // Each wide character is cut to one byte, which keeps names made of ASCII characters, such
        // as "Later", intact.
        for (const wchar_t* c = name; *c; ++c)
            text += static_cast<char>(*c);
        *block = BlockOf(text);
        ++renders;
        return TRUE;
    }
    int renders = 0;
};

// Starts a drag of "row 7" when pressed.
class SourceWnd : public CWnd {
public:
    CLIPFORMAT format = 0;
    DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    bool useStartRect = false;
    // A marker that differs from the effects the tests expect, so a drag that never ran can be
    // told from one that ended with DROPEFFECT_NONE, which is 0.
    DROPEFFECT result = 0xFFFF;

    afx_msg void OnLButtonDown(UINT, CPoint) {
        auto* source = new CountedSource();
        // The source owns the block from here on and frees it, so the handler must not.
        source->CacheGlobalData(format, BlockOf("row 7"));
        CRect start;
        GetWindowRect(&start);
        // DoDragDrop runs its own message loop and returns when the drag is over, so the view's
        // handlers are called while this one is still on the stack. The start rectangle is in
        // screen coordinates, as GetWindowRect delivers it; the drag waits until the cursor leaves
        // it.
        result = source->DoDragDrop(allowed, useStartRect ? &start : nullptr);
        // Gives up the creator's reference. The source is counted, so it is released and not
        // deleted, in case someone else still holds it.
        source->InternalRelease();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SourceWnd, CWnd)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// A view that takes drops of its format: a copy with Ctrl, else a move; or nothing at all.
class DropView : public CView {
public:
    CLIPFORMAT format = 0;
    bool refuses = false;
    // The value -1 tells the framework that OnDropEx did not handle the drop, and OnDrop is called
    // next. Any other value is taken as the final effect and OnDrop is skipped.
    DROPEFFECT dropExAnswer = static_cast<DROPEFFECT>(-1);
    std::vector<std::string> events;
    std::string dropped;
    CPoint dropPoint;
    DROPEFFECT dropEffect = 0;
    COleDropTarget target;

    void OnDraw(CDC*) override {}
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint) override {
        events.push_back("enter");
        return Answer(data, keyState);
    }
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint) override {
        events.push_back("over");
        return Answer(data, keyState);
    }
    void OnDragLeave() override { events.push_back("leave"); }
    DROPEFFECT OnDropEx(COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) override {
        events.push_back("dropex");
        return dropExAnswer;
    }
    BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) override {
        events.push_back("drop");
        dropPoint = point;
        dropEffect = effect;
        // GetGlobalData hands over a block that the caller must free, hence the GlobalFree once
        // the bytes are copied.
        if (HGLOBAL block = data->GetGlobalData(format)) {
            dropped = BytesOf(block);
            GlobalFree(block);
        }
        // TRUE lets the chosen effect become the result of the drag; FALSE would turn it into
        // DROPEFFECT_NONE.
        return TRUE;
    }

private:
    // Enter and over share this answer, so the effect follows the Ctrl key while the cursor moves,
    // and the last answer before the release is the one the drop gets.
    DROPEFFECT Answer(COleDataObject* data, DWORD keyState) const {
        if (refuses || !data->IsDataAvailable(format))
            return DROPEFFECT_NONE;
        return keyState & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
};

class OleDragDropTest : public ::testing::Test {
protected:
    // Lays three children side by side in a host at the screen's origin: the source at x 0 to 200,
    // the view at 300 to 500, the plain window at 550 to 750. Because the host starts at (0, 0),
    // POINT{50, 50} lies in the source in screen coordinates too.
    void SetUp() override {
        // OLE has to be running before a drop target can be registered.
        ASSERT_TRUE(AfxOleInit());
        format = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"Pellmark Test Rows"));
        // With CS_DBLCLKS a quick second press arrives as a double click, which SourceWnd does not
        // handle. Tests that drag twice therefore advance the clock in between.
        const LPCWSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS);
        host.CreateEx(0, windowClass, L"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 300),
                      nullptr, 0);
        source.format = format;
        source.Create(windowClass, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 1);
        view = new DropView();
        view->format = format;
        view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(300, 0, 500, 200), &host, 2);
        ASSERT_TRUE(view->target.Register(view));
        plain.Create(windowClass, L"", WS_CHILD | WS_VISIBLE, CRect(550, 0, 750, 200), &host, 3);
        ASSERT_TRUE(plainTarget.Register(&plain));
        harness.Pump();
    }
    void TearDown() override {
        // The windows go first, while OLE is still running, because the drop targets are
        // registered for them. The sources are counted last, when both the windows and OLE have
        // let go of what they held.
        host.DestroyWindow();
        OleUninitialize();
        EXPECT_EQ(g_liveSources, 0) << "a data source was not released";
    }
    POINT InView(int x, int y) const { return Harness::ScreenPoint(view->m_hWnd, POINT{x, y}); }

    Harness harness;
    CLIPFORMAT format = 0;
    CWnd host;
    SourceWnd source;
    DropView* view = nullptr; // deletes itself with its window
    CWnd plain;
    COleDropTarget plainTarget;
};

TEST_F(OleDragDropTest, ADropOnAViewDeliversTheDataWithTheEffectTheViewChose) {
    struct Case {
        UINT modifiers;
        DROPEFFECT effect;
    };
    for (const Case& c : {Case{kNone, DROPEFFECT_MOVE}, Case{kCtrl, DROPEFFECT_COPY}}) {
        // Far enough apart that the second press is no double click.
        harness.Advance(1000);
        view->events.clear();
        // The modifier stays down until the drop has been pumped, since the view picks copy or
        // move from the key state passed with each call.
        harness.HoldModifiers(c.modifiers);
        harness.Drag(POINT{50, 50}, InView(40, 30), 3);
        harness.Pump();
        harness.ReleaseModifiers(c.modifiers);
        harness.Pump();

        EXPECT_EQ(source.result, c.effect);
        EXPECT_EQ(view->dropped, "row 7");
        EXPECT_EQ(view->dropEffect, c.effect);
        // The view begins at x 300, so the cursor is at (340, 30) on the screen when the view is
        // told (40, 30).
        EXPECT_EQ(view->dropPoint, CPoint(40, 30)) << "drop points are in client coordinates";
        // Only the ends of the list are checked; how many "over" entries lie between depends on
        // the moves the drag makes.
        EXPECT_EQ(view->events.front(), "enter");
        EXPECT_EQ(view->events.back(), "drop");
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(OleDragDropTest, EscapeCancelsTheDragWithoutADrop) {
    harness.MoveTo(POINT{50, 50});
    harness.Press();
    harness.MoveTo(InView(20, 20));
    harness.MoveTo(InView(40, 30));
    // Escape comes while the button is still down, so the release that follows finds no drag left
    // to finish as a drop.
    harness.Key(VK_ESCAPE);
    harness.Release();
    harness.Pump();

    EXPECT_EQ(source.result, DROPEFFECT_NONE);
    // The first move into the view gives "enter", the second "over", and Escape gives "leave".
    EXPECT_EQ(view->events, (std::vector<std::string>{"enter", "over", "leave"}));
    EXPECT_TRUE(view->dropped.empty());
}

TEST_F(OleDragDropTest, RefusingTargetsEndTheDragWithNoEffect) {
    // A view that answers DROPEFFECT_NONE, and a plain window whose target has no view to ask.
    view->refuses = true;
    harness.Drag(POINT{50, 50}, InView(40, 30), 3);
    harness.Pump();
    EXPECT_EQ(source.result, DROPEFFECT_NONE);
    // Releasing the button over a target that answered DROPEFFECT_NONE counts as leaving it, so
    // neither drop handler is called.
    EXPECT_EQ(view->events.back(), "leave");
    EXPECT_TRUE(view->dropped.empty());

    harness.Advance(1000);
    // Back to the marker, or the check below could pass on the result of the first drag.
    source.result = 0xFFFF;
    harness.Drag(POINT{50, 50}, Harness::ScreenPoint(plain.m_hWnd, POINT{10, 10}), 3);
    harness.Pump();
    EXPECT_EQ(source.result, DROPEFFECT_NONE);
}

TEST_F(OleDragDropTest, OnDropExAnswersInPlaceOfOnDrop) {
    // Without Ctrl the view answers move while it is dragged over, so a result of copy can only
    // come from OnDropEx.
    view->dropExAnswer = DROPEFFECT_COPY;
    harness.Drag(POINT{50, 50}, InView(40, 30), 3);
    harness.Pump();
    EXPECT_EQ(source.result, DROPEFFECT_COPY);
    EXPECT_EQ(view->events.back(), "dropex");
    EXPECT_TRUE(view->dropped.empty());
}

TEST_F(OleDragDropTest, ReleasingInsideTheStartRectangleStartsNoDrag) {
    source.useStartRect = true;
    harness.MoveTo(POINT{50, 50});
    harness.Press();
    // Both points lie inside the source window, which covers (0, 0) to (200, 200) and is the start
    // rectangle here.
    harness.MoveTo(POINT{150, 150});
    harness.Release();
    harness.Pump();
    // The marker was overwritten, so DoDragDrop did run and returned, though the view was never
    // asked.
    EXPECT_EQ(source.result, DROPEFFECT_NONE);
    EXPECT_TRUE(view->events.empty());
    EXPECT_EQ(GetCapture(), nullptr);

    // Leaving the rectangle starts it.
    harness.Advance(1000);
    harness.Drag(POINT{50, 50}, InView(40, 30), 3);
    harness.Pump();
    EXPECT_EQ(source.result, DROPEFFECT_MOVE);
}

TEST_F(OleDragDropTest, CachedAndDelayedFormatsRoundTripThroughTheClipboard) {
    const auto delayed = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"Later"));
    auto* data = new CountedSource();
    data->CacheGlobalData(format, BlockOf("row 9"));
    // Only the format is announced; the data is made by OnRenderGlobalData when someone asks for
    // it.
    data->DelayRenderData(delayed);
    // The clipboard now holds the source and the creator's reference is gone, so the test does not
    // release it. The pointer stays usable for as long as the clipboard keeps the source.
    data->SetClipboard();
    EXPECT_EQ(data->renders, 1) << "the clipboard takes every format when it is set";

    COleDataObject clipboard;
    ASSERT_TRUE(clipboard.AttachClipboard());
    EXPECT_TRUE(clipboard.IsDataAvailable(format));
    EXPECT_TRUE(clipboard.IsDataAvailable(delayed));
    EXPECT_FALSE(clipboard.IsDataAvailable(CF_DIB));
    HGLOBAL cached = clipboard.GetGlobalData(format);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(BytesOf(cached), "row 9");
    GlobalFree(cached);
    // The file wraps the rendered block and belongs to the caller, who deletes it.
    CFile* file = clipboard.GetFileData(delayed);
    ASSERT_NE(file, nullptr);
    char text[32] = {};
    // "rendered " has 9 characters and "Later" 5, which makes 14 bytes without a terminator. The
    // zeros in the buffer end the string for the comparison below.
    EXPECT_EQ(file->Read(text, sizeof(text)), 14u);
    EXPECT_STREQ(text, "rendered Later");
    delete file;
    EXPECT_EQ(clipboard.GetGlobalData(CF_DIB), nullptr);

    // The plain clipboard functions see the same data; emptying the clipboard through OLE
    // lets the data source go.
    ASSERT_TRUE(OpenClipboard(nullptr));
    // This block remains the clipboard's property, so unlike those from GetGlobalData it is not
    // freed.
    EXPECT_EQ(BytesOf(GetClipboardData(format)), "row 9");
    CloseClipboard();
    EXPECT_EQ(g_liveSources, 1);
    OleSetClipboard(nullptr);
    EXPECT_EQ(g_liveSources, 0);
}

TEST_F(OleDragDropTest, CachedDataHandedOutStaysTheSourcesUntilReleased) {
    // The source lives on the stack, so its count must never fall to zero, which would delete it.
    // It has to be back at 1 when the test ends.
    CountedSource data;
    data.CacheGlobalData(format, BlockOf("kept"));
    COleDataObject reader;
    // FALSE keeps the reader from releasing the source when it detaches; it borrows the pointer
    // without owning a reference.
    reader.Attach(static_cast<LPDATAOBJECT>(data.GetInterface(IID_IDataObject)), FALSE);
    STGMEDIUM medium{};
    ASSERT_TRUE(reader.GetData(format, &medium));
    // With pUnkForRelease set, ReleaseStgMedium releases that object and leaves the block alone.
    // The medium therefore holds a reference to the source, seen as the count going to 2 and back
    // to 1.
    EXPECT_EQ(medium.pUnkForRelease, data.GetInterface(IID_IUnknown));
    EXPECT_EQ(data.m_dwRef, 2);
    ReleaseStgMedium(&medium);
    EXPECT_EQ(data.m_dwRef, 1);
    // A global block asked for is the reader's own copy, free to be freed.
    HGLOBAL copy = reader.GetGlobalData(format);
    EXPECT_EQ(BytesOf(copy), "kept");
    GlobalFree(copy);
    HGLOBAL again = reader.GetGlobalData(format);
    EXPECT_EQ(BytesOf(again), "kept");
    GlobalFree(again);

    // Caching a format again frees what it held; Empty forgets everything.
    data.CacheGlobalData(format, BlockOf("new"));
    // The same reader sees the new text without attaching again, because it asks the source each
    // time.
    again = reader.GetGlobalData(format);
    EXPECT_EQ(BytesOf(again), "new");
    GlobalFree(again);
    data.Empty();
    EXPECT_FALSE(reader.IsDataAvailable(format));
}

} // namespace
