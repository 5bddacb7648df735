/*
 * Runs the platform's drag loop, OLE clipboard, registration calls and medium release against
 * small COM objects that record what happens to them. In a drag test, a button press sent through
 * the harness reaches the source window, whose handler calls DoDragDrop from inside that message;
 * the loop then calls the drop source and whichever target is registered under the pointer. The
 * outcome lands in the fixture's `result` and `effect`, and the calls seen by a target in its
 * recorder. Every test object counts itself in one global counter, which has to be back at zero
 * when a fixture test ends.
 */
#include "platform/ole/DragDrop.h"
#include "tests/platform/base/GlobalBlock.h"

#include "platform/base/GlobalMemory.h"
#include "platform/ole/ComObject.h"
#include "platform/ole/FormatEnumerator.h"
#include "platform/ole/Ole.h"
#include "platform/shell/Clipboard.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/CursorTable.h"
#include "platform/user/Desktop.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// Shared by all tests of the process and not reset between them, so an object leaked in one
// fixture test also fails the ones that run after it.
int g_liveObjects = 0;
// Put into `result` when an exception comes out of DoDragDrop. It differs from E_FAIL, the
// starting value, so a drag that threw can be told from one that never ran.
constexpr HRESULT E_ABORT_FOR_TEST = static_cast<HRESULT>(0x80004004);

// Data in one format, handed out as a copy each time.
class OneFormat final : public platform::ole::ComObject<IDataObject, IID_IDataObject> {
public:
    OneFormat(CLIPFORMAT format, std::string bytes) : m_format(format), m_bytes(std::move(bytes)) {
        ++g_liveObjects;
    }
    ~OneFormat() override { --g_liveObjects; }

    // With a null pUnkForRelease the block belongs to the receiver, who frees it through
    // ReleaseStgMedium. Each call makes a fresh block, so freeing one does not touch m_bytes.
    HRESULT GetData(FORMATETC* request, STGMEDIUM* medium) override {
        if (QueryGetData(request) != S_OK)
            return DV_E_FORMATETC;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = BlockOf(m_bytes);
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    // tymed is a set of bits, so a request for TYMED_HGLOBAL | TYMED_ISTREAM is accepted as well.
    // Aspect and index are not looked at.
    HRESULT QueryGetData(FORMATETC* request) override {
        return request->cfFormat == m_format && (request->tymed & TYMED_HGLOBAL) ? S_OK
                                                                                 : DV_E_FORMATETC;
    }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    // The direction is ignored: asking for the formats that can be set gives the same single entry
    // as asking for those that can be read.
    HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC** formats) override {
        *formats = new platform::ole::FormatEnumerator(
            {{m_format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}});
        return S_OK;
    }

private:
    CLIPFORMAT m_format;
    std::string m_bytes;
};

// A drop source as a user expects it: Escape cancels, releasing the left button drops.
class LeftButtonSource final : public platform::ole::ComObject<IDropSource, IID_IDropSource> {
public:
    LeftButtonSource() { ++g_liveObjects; }
    ~LeftButtonSource() override { --g_liveObjects; }
    // Escape is tested first, so it wins even when the button is already up. As long as MK_LBUTTON
    // is in the key state the drag goes on.
    HRESULT QueryContinueDrag(BOOL escape, DWORD keyState) override {
        if (escape)
            return DRAGDROP_S_CANCEL;
        return keyState & MK_LBUTTON ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// Records what a drag tells it and answers with `decide` (key state -> effect).
class RecordingTarget final : public platform::ole::ComObject<IDropTarget, IID_IDropTarget> {
public:
    explicit RecordingTarget(CLIPFORMAT format, std::function<DWORD(DWORD)> decide)
        : m_format(format), m_decide(std::move(decide)) {
        ++g_liveObjects;
    }
    ~RecordingTarget() override { --g_liveObjects; }

    HRESULT DragEnter(IDataObject*, DWORD keyState, POINTL, DWORD* effect) override {
        events.push_back(L"enter");
        *effect = m_decide(keyState);
        return S_OK;
    }
    HRESULT DragOver(DWORD keyState, POINTL, DWORD* effect) override {
        events.push_back(L"over");
        *effect = m_decide(keyState);
        return S_OK;
    }
    // The cursor is taken here and in Drop, the last calls a target gets, because by the time the
    // test can look the drag is over and the cursor may have changed.
    HRESULT DragLeave() override {
        events.push_back(L"leave");
        cursorAtEnd = GetCursor();
        return S_OK;
    }
    // The event, the cursor and the data are recorded before the possible throw, and the medium is
    // released before it too, so a throwing drop leaks no block. The effect is decided anew from
    // the keys held at the drop.
    HRESULT Drop(IDataObject* data, DWORD keyState, POINTL at, DWORD* effect) override {
        events.push_back(L"drop");
        cursorAtEnd = GetCursor();
        dropPoint = at;
        FORMATETC request{m_format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (data->GetData(&request, &medium) == S_OK) {
            dropped = BytesOf(medium.hGlobal);
            ReleaseStgMedium(&medium);
        }
        if (throwsOnDrop)
            throw std::runtime_error("drop failed");
        *effect = m_decide(keyState);
        return S_OK;
    }

    // Set by a test through the pointer from Register; it may be switched between two drags on the
    // same registration.
    bool throwsOnDrop = false;
    std::vector<std::wstring> events;
    std::string dropped;
    POINTL dropPoint{};
    HCURSOR cursorAtEnd = nullptr;

private:
    CLIPFORMAT m_format;
    std::function<DWORD(DWORD)> m_decide;
};

// With Ctrl down the answer is copy, otherwise move. Shift and the mouse buttons make no
// difference.
DWORD CopyWithCtrlElseMove(DWORD keyState) {
    return keyState & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

class DragDrop : public ::testing::Test {
protected:
    // Source and target lie apart with a gap from x = 200 to 400. The child `inner` covers 410 to
    // 510 by 10 to 110 on the screen, so points such as (600, 200) hit the target window itself
    // and not its child.
    void SetUp() override {
        ASSERT_EQ(OleInitialize(nullptr), S_OK);
        format = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"Pellmark Test Rows"));
        source = windows.Create(WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200));
        target = windows.Create(WS_POPUP | WS_VISIBLE, CRect(400, 0, 700, 300));
        inner = windows.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), target);
        // The drag starts within the handling of the button press, so DoDragDrop runs nested
        // inside the message dispatch and StartDrag returns only when the drag is over.
        windows.SetHandler([this](HWND hwnd, UINT message, WPARAM, LPARAM) {
            if (hwnd == source && message == WM_LBUTTONDOWN)
                StartDrag();
            return std::optional<LRESULT>();
        });
        harness.Pump();
    }
    // The count is read after OLE has been shut down, so a reference OLE gives up at that point is
    // not reported as a leak.
    void TearDown() override {
        OleUninitialize();
        EXPECT_EQ(g_liveObjects, 0) << "an object of the drag was not released";
    }
    // The catch comes before the two Release calls, so the references held here are given back
    // after a throwing drop as well. `effect` keeps its earlier value unless DoDragDrop writes it.
    void StartDrag() {
        auto* data = new OneFormat(format, "row 7");
        auto* dropSource = new LeftButtonSource();
        try {
            result = ::DoDragDrop(data, dropSource, allowed, &effect);
        } catch (const std::runtime_error&) {
            result = E_ABORT_FOR_TEST;
        }
        dropSource->Release();
        data->Release();
    }
    // The registration holds the only reference once this returns. The pointer is therefore good
    // until RevokeDragDrop, and a test must read its recorder before revoking.
    RecordingTarget* Register(HWND hwnd, std::function<DWORD(DWORD)> decide) {
        auto* recorder = new RecordingTarget(format, std::move(decide));
        EXPECT_EQ(RegisterDragDrop(hwnd, recorder), S_OK);
        recorder->Release();
        return recorder;
    }
    // Compared by handle with what GetCursor returned during the drag.
    HCURSOR Cursor(platform::backend::CursorShape shape) {
        return platform::user::Desktop::Get().Cursors().ForShape(shape);
    }

    // Has to stay above `windows`, whose initializer uses the harness log; members are built in
    // the order of declaration.
    Harness harness;
    TestWindowClass windows{L"DragWindow", harness.Log()};
    CLIPFORMAT format = 0;
    HWND source = nullptr;
    HWND target = nullptr;
    HWND inner = nullptr;
    // Passed to DoDragDrop when the button goes down, so a test that narrows it must do so before
    // the drag.
    DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    HRESULT result = E_FAIL;
    // A value no target here answers with, so an effect that was never written can be told from
    // DROPEFFECT_NONE, which is 0.
    DWORD effect = 0xFFFF;
};

// Two full drags over the same windows, each with its own registration: without a key the data is
// moved, with Ctrl it is copied, and the cursor shown at the drop has to match.
TEST_F(DragDrop, TheTargetDecidesTheEffectFromTheKeysAndGetsTheData) {
    struct Case {
        UINT modifiers;
        DWORD effect;
        platform::backend::CursorShape cursor;
    };
    for (const Case& c : {Case{kNone, DROPEFFECT_MOVE, platform::backend::CursorShape::DragMove},
                          Case{kCtrl, DROPEFFECT_COPY, platform::backend::CursorShape::DragCopy}}) {
        // Far enough apart that the second press is no double click.
        harness.Advance(1000);
        // The fixture lives through both passes, so without this the second could pass on the
        // effect left by the first.
        effect = 0xFFFF;
        RecordingTarget* recorder = Register(target, CopyWithCtrlElseMove);
        harness.HoldModifiers(c.modifiers);
        harness.Drag(POINT{50, 50}, POINT{600, 200}, 3);
        harness.Pump();
        // The key goes up only after the pump, so Ctrl still counts when the target decides at the
        // drop.
        harness.ReleaseModifiers(c.modifiers);
        harness.Pump();

        EXPECT_EQ(result, DRAGDROP_S_DROP);
        EXPECT_EQ(effect, c.effect);
        EXPECT_EQ(recorder->dropped, "row 7");
        EXPECT_EQ(recorder->dropPoint.x, 600);
        EXPECT_EQ(recorder->dropPoint.y, 200);
        EXPECT_EQ(recorder->events.front(), L"enter");
        EXPECT_EQ(recorder->events.back(), L"drop");
        EXPECT_EQ(recorder->cursorAtEnd, Cursor(c.cursor));
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(RevokeDragDrop(target), S_OK);
    }
}

// The first move into the target gives "enter", the second "over", and Escape turns into "leave".
// The button release that follows must not add a "drop".
TEST_F(DragDrop, EscapeCancelsWithoutADrop) {
    RecordingTarget* recorder = Register(target, CopyWithCtrlElseMove);
    harness.MoveTo(POINT{50, 50});
    harness.Press();
    harness.MoveTo(POINT{550, 150});
    harness.MoveTo(POINT{600, 200});
    harness.Key(VK_ESCAPE);
    harness.Release();
    harness.Pump();

    EXPECT_EQ(result, DRAGDROP_S_CANCEL);
    EXPECT_EQ(effect, 0xFFFFu) << "a cancelled drag reports no effect";
    EXPECT_EQ(recorder->events, (std::vector<std::wstring>{L"enter", L"over", L"leave"}));
    EXPECT_EQ(GetCapture(), nullptr);
    RevokeDragDrop(target);
}

// Letting go over a refusing target still ends the drag with DRAGDROP_S_DROP, because that is the
// drop source's answer. The refusal shows in the effect, and the target gets "leave" in place of
// "drop".
TEST_F(DragDrop, ATargetThatRefusesGetsNoDropAndShowsTheNoDropCursor) {
    RecordingTarget* recorder = Register(target, [](DWORD) { return DROPEFFECT_NONE; });
    harness.Drag(POINT{50, 50}, POINT{600, 200}, 2);
    harness.Pump();

    EXPECT_EQ(result, DRAGDROP_S_DROP);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(recorder->events.back(), L"leave");
    EXPECT_TRUE(recorder->dropped.empty());
    EXPECT_EQ(recorder->cursorAtEnd, Cursor(platform::backend::CursorShape::No));
    RevokeDragDrop(target);
}

// Without Ctrl the target answers move (2) while the source allows only copy (1). The two share no
// bit, so nothing is left and the drag ends as if the target had refused.
TEST_F(DragDrop, AnEffectTheSourceDoesNotAllowIsNotReported) {
    allowed = DROPEFFECT_COPY;
    RecordingTarget* recorder = Register(target, CopyWithCtrlElseMove);
    harness.Drag(POINT{50, 50}, POINT{600, 200}, 2);
    harness.Pump();

    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(recorder->events.back(), L"leave");
    RevokeDragDrop(target);
}

TEST_F(DragDrop, AChildWithoutATargetDropsOnItsRegisteredParent) {
    RecordingTarget* recorder = Register(target, CopyWithCtrlElseMove);
    // The point is (430, 30) on the screen, inside the child. The child has no registration of its
    // own, so the search has to go on to its parent.
    harness.Drag(POINT{50, 50}, Harness::ScreenPoint(inner, POINT{20, 20}), 2);
    harness.Pump();

    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    EXPECT_EQ(recorder->dropped, "row 7");
    RevokeDragDrop(target);
}

// Both windows are registered here, so the child takes the drag from its parent. The outer target
// gets its "leave" and no "drop", and the effect is the child's copy, although the parent would
// have said move.
TEST_F(DragDrop, MovingFromOneTargetToAnotherLeavesTheFirst) {
    RecordingTarget* outer = Register(target, CopyWithCtrlElseMove);
    RecordingTarget* child = Register(inner, [](DWORD) { return DROPEFFECT_COPY; });
    harness.MoveTo(POINT{50, 50});
    harness.Press();
    harness.MoveTo(POINT{650, 250});
    harness.MoveTo(Harness::ScreenPoint(inner, POINT{20, 20}));
    harness.Release();
    harness.Pump();

    EXPECT_EQ(outer->events, (std::vector<std::wstring>{L"enter", L"leave"}));
    EXPECT_EQ(child->events, (std::vector<std::wstring>{L"enter", L"drop"}));
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    RevokeDragDrop(inner);
    RevokeDragDrop(target);
}

// The exception passes through DoDragDrop into StartDrag. The capture must be gone by then, and a
// second drag on the same registration must work; a loop that still thought itself busy would fail
// there.
TEST_F(DragDrop, AnExceptionFromTheTargetLeavesNothingHeld) {
    RecordingTarget* recorder = Register(target, CopyWithCtrlElseMove);
    recorder->throwsOnDrop = true;
    harness.Drag(POINT{50, 50}, POINT{600, 200}, 2);
    harness.Pump();
    EXPECT_EQ(result, E_ABORT_FOR_TEST);
    EXPECT_EQ(GetCapture(), nullptr);

    // The next drag runs as if nothing had happened.
    recorder->throwsOnDrop = false;
    harness.Advance(1000);
    harness.Drag(POINT{50, 50}, POINT{600, 200}, 2);
    harness.Pump();
    EXPECT_EQ(result, DRAGDROP_S_DROP);
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    RevokeDragDrop(target);
}

// Works without the fixture, whose SetUp would already have made the first OleInitialize call.
// Counts run 1, 2, 1, 0, and the third end must leave 0: at -1 the next start would not be the
// first again. Each pass ends balanced for the tests that follow.
TEST(OleStart, EveryInitializationAfterTheFirstSaysSoAndNeedsItsOwnEnd) {
    struct Case {
        HRESULT (*start)(LPVOID);
        void (*end)();
        int (*count)();
    };
    for (const Case& c : {Case{OleInitialize, OleUninitialize, platform::ole::OleInitializeCount},
                          Case{CoInitialize, CoUninitialize, platform::ole::CoInitializeCount}}) {
        EXPECT_EQ(c.start(nullptr), S_OK);
        EXPECT_EQ(c.start(nullptr), S_FALSE);
        c.end();
        EXPECT_EQ(c.count(), 1);
        c.end();
        c.end();
        EXPECT_EQ(c.count(), 0) << "an extra end is ignored";
        EXPECT_EQ(c.start(nullptr), S_OK);
        c.end();
    }
}

TEST_F(DragDrop, RegistrationErrors) {
    // The test keeps its own reference here, unlike Register. If a refused registration kept one
    // too, the object would outlive the Release below and TearDown would report it.
    auto* recorder = new RecordingTarget(format, CopyWithCtrlElseMove);
    EXPECT_EQ(RegisterDragDrop(nullptr, recorder), DRAGDROP_E_INVALIDHWND);
    EXPECT_EQ(RegisterDragDrop(target, nullptr), E_INVALIDARG);
    EXPECT_EQ(RevokeDragDrop(target), DRAGDROP_E_NOTREGISTERED);
    EXPECT_EQ(RegisterDragDrop(target, recorder), S_OK);
    EXPECT_EQ(RegisterDragDrop(target, recorder), DRAGDROP_E_ALREADYREGISTERED);
    EXPECT_EQ(RevokeDragDrop(target), S_OK);
    recorder->Release();
    EXPECT_EQ(::DoDragDrop(nullptr, nullptr, DROPEFFECT_COPY, &effect), E_INVALIDARG);
}

TEST_F(DragDrop, DataRoundTripsThroughTheOleClipboard) {
    auto* data = new OneFormat(format, "row 9");
    ASSERT_EQ(OleSetClipboard(data), S_OK);
    EXPECT_EQ(OleIsCurrentClipboard(data), S_OK);
    // From here on the clipboard alone keeps the object alive, so the reads below show that it
    // took a reference.
    data->Release();

    LPDATAOBJECT clipboard = nullptr;
    ASSERT_EQ(OleGetClipboard(&clipboard), S_OK);
    FORMATETC request{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    EXPECT_EQ(clipboard->QueryGetData(&request), S_OK);
    STGMEDIUM medium{};
    ASSERT_EQ(clipboard->GetData(&request, &medium), S_OK);
    EXPECT_EQ(BytesOf(medium.hGlobal), "row 9");
    ReleaseStgMedium(&medium);
    FORMATETC other{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // The medium can be used again because it was released above. This call fails, so there is
    // nothing to release after it.
    EXPECT_EQ(clipboard->GetData(&other, &medium), DV_E_FORMATETC);
    clipboard->Release();

    // Emptying through OLE lets go of the data object.
    EXPECT_EQ(OleSetClipboard(nullptr), S_OK);
    // Checked here and not left to TearDown, where OleUninitialize might have done the releasing.
    EXPECT_EQ(g_liveObjects, 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    CloseClipboard();
}

// The owner's count goes 1 at creation, 2 after AddRef, 1 after ReleaseStgMedium and 0 at the last
// Release. The block stays the test's own, which is why it can still be read and is freed at the
// end.
TEST_F(DragDrop, ReleasingAMediumWithAnOwnerReleasesTheOwnerNotTheData) {
    auto* owner = new OneFormat(format, "x");
    HGLOBAL block = BlockOf("kept");
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = block;
    medium.pUnkForRelease = owner;
    owner->AddRef();
    ReleaseStgMedium(&medium);
    EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_NULL));
    EXPECT_EQ(BytesOf(block), "kept");
    EXPECT_EQ(owner->Release(), 0u);
    GlobalFree(block);
}

} // namespace
