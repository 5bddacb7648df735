/*
 * Runs MessageBoxW for real and checks what it returns, how the box is built and what it does to
 * its owner. The call does not return until the box is answered, so each test arranges the answer
 * first: either a list of scripted ids, or a callback that runs when the box opens, looks at it
 * and then presses a button, sends keys or starts a timer. Callbacks store what they saw in locals
 * of the test, which are checked once the call has returned and the box is gone.
 */
#include "TestControls.h"

#include "platform/testing/Harness.h"
#include "platform/testing/ModalScripts.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/DialogApi.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MessageBox.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform::testing;
using platform::user::kMessageBoxTextId;

namespace {

class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        frame = frames.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 600));
    }

    // The ids of a message box's buttons, left to right, with the default one.
    struct Shape {
        std::vector<int> buttons;
        int defaultId = 0;
    };
    // Collects the buttons in Z order, so the ids come out left to right only while the box
    // creates its buttons in that order.
    Shape Inspect(HWND box) {
        Shape shape;
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            // GetClassNameW cuts longer names to 15 characters plus the terminator, so a cut name
            // cannot be mistaken for "Button".
            wchar_t name[16] = {};
            GetClassNameW(child, name, 16);
            if (std::wstring_view(name) == L"Button")
                shape.buttons.push_back(GetDlgCtrlID(child));
        }
        // DM_GETDEFID packs a flag into the high word next to the id, hence the LOWORD.
        shape.defaultId = LOWORD(static_cast<DWORD>(SendMessageW(box, DM_GETDEFID, 0, 0)));
        return shape;
    }

    // Must stay ahead of the window class, which is given this harness's log; members are
    // destroyed in reverse order, so the log outlives its user.
    Harness harness;
    TestControls controls;
    TestWindowClass frames{L"BoxOwner", harness.Log()};
    HWND frame = nullptr;
};

TEST_F(MessageBoxes, ScriptedAnswersAreReturnedAndTheTextsRecorded) {
    ModalScripts scripts(harness);
    scripts.AnswerMessageBoxes({IDNO, IDYES});
    EXPECT_EQ(MessageBoxW(frame, L"Save changes?", L"Pellmark", MB_YESNOCANCEL), IDNO);
    // The null caption has to come out as "Error", and the ampersand has to be recorded as
    // written, not taken as a mnemonic.
    EXPECT_EQ(MessageBoxW(frame, L"Replace & keep going?", nullptr, MB_YESNO | MB_ICONQUESTION),
              IDYES);
    ASSERT_EQ(scripts.MessageBoxes().size(), 2u);
    EXPECT_EQ(scripts.MessageBoxes()[0].caption, L"Pellmark");
    EXPECT_EQ(scripts.MessageBoxes()[0].text, L"Save changes?");
    EXPECT_EQ(scripts.MessageBoxes()[1].caption, L"Error") << "a box without a caption";
    EXPECT_EQ(scripts.MessageBoxes()[1].text, L"Replace & keep going?");
    // The box disables its owner while it is up; both the enabled state and the activation must be
    // back by the time the call returns.
    EXPECT_TRUE(IsWindowEnabled(frame));
    EXPECT_EQ(GetActiveWindow(), frame);
}

TEST_F(MessageBoxes, ButtonsAndDefaultFollowTheKind) {
    struct Case {
        UINT type;
        std::vector<int> buttons;
        int defaultId;
    };
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_YESNO, {IDYES, IDNO}, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {IDABORT, IDRETRY, IDIGNORE}, IDRETRY},
        {MB_YESNO | MB_DEFBUTTON4, {IDYES, IDNO}, IDNO}, // past the last: the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Shape shape;
        int focusId = 0;
        harness.WhenWindowOpens(ModalScripts::IsMessageBox, [&](HWND box) {
            shape = Inspect(box);
            focusId = GetDlgCtrlID(GetFocus());
            // Answers with the last button, which often differs from the default: MB_OKCANCEL has
            // IDOK as its default but must return IDCANCEL here.
            SendMessageW(box, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(c.buttons.back()), 0), 0);
        });
        EXPECT_EQ(MessageBoxW(frame, L"Text", L"Kinds", c.type), c.buttons.back());
        EXPECT_EQ(shape.buttons, c.buttons);
        EXPECT_EQ(shape.defaultId, c.defaultId);
        EXPECT_EQ(focusId, c.defaultId) << "the default button has the focus";
    }
}

TEST_F(MessageBoxes, KeyboardAnswersAndTheCloseBox) {
    struct Case {
        UINT type;
        UINT vk;
        int answer;
    };
    const Case cases[] = {
        {MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
        {MB_OK, VK_ESCAPE, IDOK}, // one button: Esc answers with it
        {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
        {MB_YESNO, 'N', IDNO},         // mnemonic without Alt
        {MB_RETRYCANCEL, VK_RIGHT, 0}, // moves to Cancel; Enter follows below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        harness.WhenWindowOpens(ModalScripts::IsMessageBox, [&](HWND) {
            harness.Key(c.vk);
            // An answer of 0 marks a key that only moves the focus. With MB_RETRYCANCEL the focus
            // starts on Retry, Right takes it to Cancel, and Enter then gives the IDCANCEL that
            // the check below puts in place of 0.
            if (!c.answer)
                harness.Key(VK_RETURN);
        });
        EXPECT_EQ(MessageBoxW(frame, L"Text", L"Keys", c.type), c.answer ? c.answer : IDCANCEL);
    }

    // Yes/No has no way to cancel: Esc and the close box do nothing; Yes answers later.
    harness.WhenWindowOpens(ModalScripts::IsMessageBox, [&](HWND box) {
        EXPECT_EQ(GetMenuState(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED,
                  MF_GRAYED);
        harness.Key(VK_ESCAPE);
        PostMessageW(box, WM_CLOSE, 0, 0);
        // The delay lets the box deal with Esc and the posted WM_CLOSE first. Had either of them
        // ended the box, the call would not return IDYES.
        SetTimer(box, 1, 100, [](HWND hwnd, UINT, UINT_PTR, DWORD) {
            KillTimer(hwnd, 1);
            SendMessageW(hwnd, WM_COMMAND, IDYES, 0);
        });
    });
    EXPECT_EQ(MessageBoxW(frame, L"Text", L"Keys", MB_YESNO), IDYES);
}

TEST_F(MessageBoxes, TextWrapsAndTheBoxSitsOverItsOwner) {
    // Gives the owner a known centre: 100 + 1000 / 2 = 600 across and 100 + 600 / 2 = 400 down.
    MoveWindow(frame, 100, 100, 1000, 600, TRUE);
    std::wstring longText;
    for (int i = 0; i < 30; ++i)
        longText += L"The quick brown fox jumps over the lazy dog. ";
    CRect boxRect;
    CRect textRect;
    harness.WhenWindowOpens(ModalScripts::IsMessageBox, [&](HWND box) {
        GetWindowRect(box, &boxRect);
        GetWindowRect(GetDlgItem(box, kMessageBoxTextId), &textRect);
        SendMessageW(box, WM_COMMAND, IDOK, 0);
    });
    MessageBoxW(frame, longText.c_str(), L"Long", MB_OK | MB_ICONWARNING);
    // The limit is 800 + 200 = 1000 pixels. The text has 30 x 45 = 1350 characters, far too many
    // for one line of that width.
    EXPECT_LE(boxRect.Width(), 1280 * 5 / 8 + 200) << "long text wraps instead of widening";
    EXPECT_GT(textRect.Height(), 20) << "onto several lines";
    const CPoint centre = boxRect.CenterPoint();
    EXPECT_NEAR(centre.x, 600, 1);
    EXPECT_NEAR(centre.y, 400, 1);
    EXPECT_EQ(harness.Beeps(), 1) << "the warning sound was asked for";
}

TEST_F(MessageBoxes, TaskModalBoxWithoutOwnerDisablesTheProgram) {
    // Starts as true so that the test fails if the callback never runs.
    bool frameEnabled = true;
    harness.WhenWindowOpens(ModalScripts::IsMessageBox, [&](HWND box) {
        frameEnabled = IsWindowEnabled(frame);
        SendMessageW(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(MessageBoxW(nullptr, L"Text", L"Task", MB_OK | MB_TASKMODAL), IDOK);
    EXPECT_FALSE(frameEnabled);
    EXPECT_TRUE(IsWindowEnabled(frame));
    // A handle that is no window and an undefined button kind must both fail with 0; no answer is
    // arranged for either call.
    EXPECT_EQ(MessageBoxW(reinterpret_cast<HWND>(4321), L"Text", L"Bad owner", MB_OK), 0);
    EXPECT_EQ(MessageBoxW(frame, L"Text", L"Bad kind", 0x0F), 0);
}

} // namespace
