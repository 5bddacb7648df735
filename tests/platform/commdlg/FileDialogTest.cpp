// The open and save dialogs as their user works them from the keyboard: typed names with the
// extension the filter or the default gives them, folders entered and left, the list of a
// folder's entries, the questions asked before a name is accepted, and a caller's child
// dialog hearing what happens.

#include "CommDlgFixture.h"
#include "resources/resource.h"

#include "platform/base/Resources.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/user/DialogApi.h"
#include "platform/user/User.h"

#include <functional>

namespace platform::commdlg::testing {
namespace {

constexpr wchar_t kPlanFilter[] = L"Plans (*.plan)\0*.plan\0All Files (*.*)\0*.*\0";

class FileDialogTest : public CommDlgTest {
protected:
    // Runs the open (or save) dialog with `work` as the script of its user.
    BOOL RunOpen(OPENFILENAMEW& ofn, std::function<void(DialogDriver&)> work,
                 const wchar_t* caption = L"Open") {
        // The script has to be in place before the call, because GetOpenFileNameW does not return
        // until the dialog has closed. For the same reason a script may capture the test's locals
        // by reference.
        scripts.OnDialog(caption, std::move(work));
        return ::GetOpenFileNameW(&ofn);
    }
    // A message box counts as a dialog of its own, so a test that expects a question queues its
    // answers with AnswerMessageBoxes before coming here.
    BOOL RunSave(OPENFILENAMEW& ofn, std::function<void(DialogDriver&)> work) {
        scripts.OnDialog(L"Save As", std::move(work));
        return ::GetSaveFileNameW(&ofn);
    }
    // The text goes to whatever holds the focus, so the name box must have it. A script that wants
    // to look at the dialog afterwards calls Deliver first, so that the keys have taken effect.
    void TypeAndEnter(const std::wstring& text) {
        harness.TypeText(text);
        harness.Key(VK_RETURN);
    }
    // The folder shown: the one the list of folders above ends with.
    static std::wstring ShownFolder(const DialogDriver& d) { return d.Text(cmb2); }
};

// The default extension is txt in every case, so a .plan ending can come from nowhere but the
// filter, and a .txt ending under *.* from nowhere but the default.
TEST_F(FileDialogTest, ATypedNameGetsTheSelectedFiltersExtensionElseTheDefault) {
    // OFN_FILEMUSTEXIST is set below, so each expected name needs a real file or the dialog would
    // refuse it and stay open.
    Touch("week.plan");
    Touch("notes.txt");
    Touch("Makefile");
    struct Case {
        DWORD filterIndex;
        const wchar_t* typed;
        const wchar_t* chosen;
    };
    // "week" under filter 1 becomes week.plan. "notes" under filter 2 finds no extension in *.*
    // and falls back to txt. "notes.txt" under filter 1 keeps its own ending although the filter
    // does not match it.
    const Case cases[] = {
        {1, L"week", L"week.plan"},
        {2, L"notes", L"notes.txt"},
        {1, L"notes.txt", L"notes.txt"},
        // A name that exists as typed is opened as it is.
        {2, L"Makefile", L"Makefile"},
    };
    for (const Case& c : cases) {
        // The call writes its results into the record, so each round starts from a new one.
        OPENFILENAMEW ofn = Record(kPlanFilter, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
        ofn.nFilterIndex = c.filterIndex;
        ofn.lpstrDefExt = L"txt";
        ASSERT_TRUE(RunOpen(ofn, [&](DialogDriver&) { TypeAndEnter(c.typed); })) << c.typed;
        EXPECT_EQ(std::wstring(buffer), PathIn(c.chosen)) << c.typed;
        EXPECT_EQ(::CommDlgExtendedError(), 0u);
        // nFileOffset is the index of the first character after the last slash. With a root of
        // /tmp/x the path /tmp/x/week.plan has offset 7, and reading from there gives the bare
        // name.
        EXPECT_EQ(std::wstring(buffer + ofn.nFileOffset), c.chosen);
        // The index is handed back on success. No script here touches the list of filters, so it
        // must come back as it went in.
        EXPECT_EQ(ofn.nFilterIndex, c.filterIndex);
    }
}

TEST_F(FileDialogTest, ATypedFolderIsEnteredAndNamesAreTakenFromIt) {
    MakeFolder("plans/2024");
    Touch("plans/2024/q1.plan");
    Touch("plans/old.plan");
    OPENFILENAMEW ofn = Record(kPlanFilter, OFN_FILEMUSTEXIST);
    ofn.lpstrDefExt = L"plan";
    std::vector<std::wstring> listed;
    // A value the dialog would not show, so that an empty name box is told apart from one that was
    // never read.
    std::wstring nameAfter = L"?";
    std::wstring folderAfter;
    ASSERT_TRUE(RunOpen(ofn, [&](DialogDriver& d) {
        // The text names a folder, so Enter goes into it and leaves the dialog open.
        TypeAndEnter(L"plans");
        d.Deliver();
        listed = Listed(d.Dialog());
        nameAfter = d.Text(edt1);
        folderAfter = ShownFolder(d);
        // A typed path is taken from the folder now shown: "2024/q1" inside plans gives
        // plans/2024/q1, and .plan is then added.
        TypeAndEnter(L"2024/q1");
    }));
    // The folder comes before the file, and q1.plan is absent because it lies one level deeper.
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"2024", L"old.plan"}));
    // The name box is cleared on entering, so the next text typed is not appended to "plans".
    EXPECT_EQ(nameAfter, L"");
    EXPECT_EQ(folderAfter, PathIn(L"plans"));
    EXPECT_EQ(std::wstring(buffer), PathIn(L"plans/2024/q1.plan"));
}

TEST_F(FileDialogTest, TheKeyboardEntersAndLeavesFolders) {
    MakeFolder("a/b");
    Touch("top.plan");
    OPENFILENAMEW ofn = Record(kPlanFilter, 0);
    std::vector<std::wstring> inA;
    std::vector<std::wstring> backAtRoot;
    std::wstring aboveRoot;
    std::wstring lookIn;
    EXPECT_FALSE(RunOpen(ofn, [&](DialogDriver& d) {
        // From the name box back to the list, onto the folder, and in.
        harness.Key(VK_TAB, kShift);
        // Nothing is selected when the list gets the focus. Down takes the first entry, which is
        // the folder "a" because folders stand before files.
        harness.Key(VK_DOWN);
        harness.Key(VK_RETURN);
        d.Deliver();
        inA = Listed(d.Dialog());
        // Backspace in the list shows the parent folder, here the test's root again.
        harness.Key(VK_BACK);
        d.Deliver();
        backAtRoot = Listed(d.Dialog());
        // Tab goes on from the list to the name box, which shows that Alt+Up works with the focus
        // outside the list.
        harness.Key(VK_TAB);
        harness.Key(VK_UP, kAlt);
        d.Deliver();
        aboveRoot = ShownFolder(d);
        // The list of the folders above, one step up.
        harness.Key(VK_TAB, kShift);
        harness.Key(VK_TAB, kShift);
        harness.Key(VK_TAB, kShift);
        // Up in the list of folders picks the entry above the current one, its parent, and the
        // dialog follows at once without Enter.
        harness.Key(VK_UP);
        d.Deliver();
        lookIn = ShownFolder(d);
        harness.Key(VK_ESCAPE);
    }));
    EXPECT_EQ(inA, (std::vector<std::wstring>{L"b"}));
    EXPECT_EQ(backAtRoot, (std::vector<std::wstring>{L"a", L"top.plan"}));
    // The parent is worked out on the text, by cutting at the last slash.
    EXPECT_EQ(aboveRoot, Root().substr(0, Root().rfind(L'/')));
    // A second cut can leave nothing: with /tmp/x as root, aboveRoot is /tmp and twoUp is empty.
    // The dialog shows the top folder as "/", so the expectation replaces the empty text.
    const std::wstring twoUp = aboveRoot.substr(0, aboveRoot.rfind(L'/'));
    EXPECT_EQ(lookIn, twoUp.empty() ? std::wstring(L"/") : twoUp);
}

TEST_F(FileDialogTest, CancelAnswersFalseWithNoErrorAndLeavesTheBuffer) {
    // Both ways out are tried, the Escape key and the Cancel button, and must leave the same
    // result.
    for (const bool escape : {true, false}) {
        OPENFILENAMEW ofn = Record(kPlanFilter, 0);
        // On entry the buffer carries the name to propose, which the dialog puts in its name box.
        wcscpy(buffer, L"proposed.plan");
        std::wstring proposed;
        EXPECT_FALSE(RunOpen(ofn, [&](DialogDriver& d) {
            proposed = d.Text(edt1);
            // This text must not reach the buffer, since it is written on acceptance and not while
            // typing.
            harness.TypeText(L"other");
            if (escape)
                harness.Key(VK_ESCAPE);
            else
                d.Press(IDCANCEL);
        }));
        EXPECT_EQ(proposed, L"proposed.plan");
        // FALSE alone does not tell a cancel from a failure; an error code of 0 marks the cancel.
        EXPECT_EQ(::CommDlgExtendedError(), 0u);
        EXPECT_EQ(std::wstring(buffer), L"proposed.plan");
    }
}

TEST_F(FileDialogTest, TheListShowsFoldersFirstThenTheFilesTheFilterMatches) {
    Touch("b.plan");
    // The upper-case ending checks that patterns ignore case, and the name checks that sorting
    // does too.
    Touch("A.PLAN");
    Touch("c.txt");
    // A name starting with a dot matches *.plan and *.* as text, yet it is expected in none of the
    // three lists.
    Touch(".hidden.plan");
    MakeFolder("z");
    MakeFolder("M");
    OPENFILENAMEW ofn = Record(kPlanFilter, 0);
    std::vector<std::wstring> plans;
    std::vector<std::wstring> everything;
    std::vector<std::wstring> typedPattern;
    // One run reads the list three times: under the first filter, under a typed pattern and under
    // the second filter. The last typed name then closes the dialog.
    ASSERT_TRUE(RunOpen(ofn, [&](DialogDriver& d) {
        plans = Listed(d.Dialog());
        // A pattern typed lists what it matches.
        TypeAndEnter(L"*.TXT");
        d.Deliver();
        typedPattern = Listed(d.Dialog());
        // To the filters and one down.
        harness.Key(VK_TAB);
        // Down moves the filter from the first pair to the second. That lists the folder again
        // with *.* and drops the typed pattern.
        harness.Key(VK_DOWN);
        d.Deliver();
        everything = Listed(d.Dialog());
        harness.Key(VK_TAB, kShift);
        TypeAndEnter(L"c.txt");
    }));
    EXPECT_EQ(plans, (std::vector<std::wstring>{L"M", L"z", L"A.PLAN", L"b.plan"}));
    // The pattern picks among files and leaves folders in the list, so the user can still move
    // about.
    EXPECT_EQ(typedPattern, (std::vector<std::wstring>{L"M", L"z", L"c.txt"}));
    EXPECT_EQ(everything, (std::vector<std::wstring>{L"M", L"z", L"A.PLAN", L"b.plan", L"c.txt"}));
    // The filter chosen by the user comes back in the record, counted from 1.
    EXPECT_EQ(ofn.nFilterIndex, 2u);
}

TEST_F(FileDialogTest, SavingOverAFileAsksFirst) {
    Touch("old.plan");
    OPENFILENAMEW ofn = Record(kPlanFilter, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
    ofn.lpstrDefExt = L"plan";
    bool openAfterNo = false;
    // The answers are used up in order: No for the first Enter, Yes for the second.
    scripts.AnswerMessageBoxes({IDNO, IDYES});
    ASSERT_TRUE(RunSave(ofn, [&](DialogDriver& d) {
        // The extension is added before the dialog looks for an existing file, so "old" meets
        // old.plan and the question names the full file name.
        TypeAndEnter(L"old");
        d.Deliver();
        // After No the dialog must still be there with the name in its box, which is why the next
        // Enter alone is enough to ask again.
        openAfterNo = ::IsWindowVisible(d.Dialog()) != FALSE;
        harness.Key(VK_RETURN);
    }));
    EXPECT_TRUE(openAfterNo);
    ASSERT_EQ(scripts.MessageBoxes().size(), 2u);
    EXPECT_EQ(scripts.MessageBoxes()[0].caption, L"Save As");
    EXPECT_EQ(scripts.MessageBoxes()[0].text,
              L"old.plan already exists.\nDo you want to replace it?");
    EXPECT_EQ(std::wstring(buffer), PathIn(L"old.plan"));

    // A new name is taken without a question.
    OPENFILENAMEW fresh = Record(kPlanFilter, OFN_OVERWRITEPROMPT);
    fresh.lpstrDefExt = L"plan";
    ASSERT_TRUE(RunSave(fresh, [&](DialogDriver&) { TypeAndEnter(L"new"); }));
    EXPECT_EQ(std::wstring(buffer), PathIn(L"new.plan"));
    // The recorded boxes pile up over the whole test, so a count still at 2 means the second save
    // asked nothing.
    EXPECT_EQ(scripts.MessageBoxes().size(), 2u);
}

TEST_F(FileDialogTest, OpeningAMissingFileIsRefusedAndTheDialogStays) {
    OPENFILENAMEW ofn = Record(kPlanFilter, OFN_FILEMUSTEXIST);
    ofn.lpstrDefExt = L"plan";
    bool stayed = false;
    // The refusal is a message box, which needs an answer before the script can go on.
    scripts.AnswerMessageBoxes({IDOK});
    EXPECT_FALSE(RunOpen(ofn, [&](DialogDriver& d) {
        TypeAndEnter(L"ghost");
        d.Deliver();
        stayed = ::IsWindowVisible(d.Dialog()) != FALSE;
        // The refusal does not end the dialog, so the script has to, and the FALSE checked above
        // comes from this Escape.
        harness.Key(VK_ESCAPE);
    }));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(scripts.MessageBoxes().size(), 1u);
    // The message names ghost.plan and not "ghost": the extension was added before the file was
    // looked for.
    EXPECT_EQ(scripts.MessageBoxes()[0].text,
              L"ghost.plan\nFile not found.\nCheck the file name and try again.");
    EXPECT_EQ(::CommDlgExtendedError(), 0u);
}

TEST_F(FileDialogTest, AnAnswerLongerThanTheBufferIsAnError) {
    Touch("a-rather-long-name.plan");
    OPENFILENAMEW ofn = Record(kPlanFilter, 0);
    // The size counts characters. The file name alone is longer than 10, so the full path cannot
    // fit however short the root is.
    ofn.nMaxFile = 10;
    EXPECT_FALSE(RunOpen(ofn, [&](DialogDriver&) { TypeAndEnter(L"a-rather-long-name.plan"); }));
    EXPECT_EQ(::CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // On this error the first character of the buffer holds the size needed, the path plus its
    // closing NUL, so a caller can try again with enough room.
    EXPECT_EQ(static_cast<std::size_t>(buffer[0]), PathIn(L"a-rather-long-name.plan").size() + 1);
}

TEST_F(FileDialogTest, SeveralSelectedFilesComeBackAsTheFolderAndTheirNames) {
    Touch("a.plan");
    Touch("b.plan");
    Touch("c.plan");
    OPENFILENAMEW ofn = Record(kPlanFilter, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    std::wstring nameBox;
    ASSERT_TRUE(RunOpen(ofn, [&](DialogDriver& d) {
        harness.Key(VK_TAB, kShift);
        harness.Key(VK_DOWN);
        // Shift+Down stretches the selection from a.plan to b.plan. The third file stays out, to
        // show that the answer follows the selection and not the folder's content.
        harness.Key(VK_DOWN, kShift);
        d.Deliver();
        nameBox = d.Text(edt1);
        harness.Key(VK_RETURN);
    }));
    // Names are quoted and parted by a space once there are several, so that names with spaces can
    // be told apart again.
    EXPECT_EQ(nameBox, L"\"a.plan\" \"b.plan\"");
    // The NULs are appended as single characters, because a literal with NULs inside would be cut
    // at the first one. The layout is the folder, each name with its NUL, and one more NUL as the
    // end.
    const std::wstring expected = Root() + L'\0' + L"a.plan" + L'\0' + L"b.plan" + L'\0' + L'\0';
    // The length is given explicitly, since reading the buffer as plain text would stop after the
    // folder.
    EXPECT_EQ(std::wstring(buffer, expected.size()), expected);
    // Here the offset leads past the folder and its NUL to the first name.
    EXPECT_EQ(ofn.nFileOffset, Root().size() + 1);
}

// What the hook of a child dialog heard.
struct Heard {
    // The notification codes in the order they arrived.
    std::vector<UINT> notifications;
    // One path for each CDN_SELCHANGE, as the dialog reported it at that moment.
    std::vector<std::wstring> selectedPaths;
    const OPENFILENAMEW* initRecord = nullptr;
    // How many times CDN_FILEOK is still to be refused. The hook counts it down, and at 0 the
    // dialog may close.
    int refuseFileOk = 0;
};
// The hook is a plain function pointer and cannot capture anything from the test, so what it hears
// is kept here. A test that uses it must reset it first.
Heard g_heard;

UINT_PTR RecordingHook(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // With WM_INITDIALOG lParam carries the address of the caller's record, kept so the test
        // can check that it is the very same one.
        g_heard.initRecord = reinterpret_cast<const OPENFILENAMEW*>(lParam);
        return TRUE;
    }
    if (message != WM_NOTIFY)
        return FALSE;
    // For WM_NOTIFY lParam points to the notification. It begins with the common header, which
    // carries the code.
    const auto* notify = reinterpret_cast<const OFNOTIFYW*>(lParam);
    g_heard.notifications.push_back(notify->hdr.code);
    // The hook's window is the child, so its requests go to the parent, which is the file dialog
    // itself.
    if (notify->hdr.code == CDN_INITDONE) {
        // The child renames and hides controls of the dialog around it.
        ::SendMessageW(::GetParent(hwnd), CDM_SETCONTROLTEXT, IDOK,
                       reinterpret_cast<LPARAM>(L"&Import"));
        ::SendMessageW(::GetParent(hwnd), CDM_HIDECONTROL, stc2, 0);
        ::SendMessageW(::GetParent(hwnd), CDM_HIDECONTROL, cmb1, 0);
    }
    if (notify->hdr.code == CDN_SELCHANGE) {
        wchar_t path[512] = {};
        ::SendMessageW(::GetParent(hwnd), CDM_GETFILEPATH, 512, reinterpret_cast<LPARAM>(path));
        g_heard.selectedPaths.emplace_back(path);
    }
    // Refusing takes both steps: the message result set to a nonzero value and TRUE returned to
    // say that the result counts. Without either one the dialog would take the name and close.
    if (notify->hdr.code == CDN_FILEOK && g_heard.refuseFileOk > 0) {
        --g_heard.refuseFileOk;
        ::SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 1);
        return TRUE;
    }
    return FALSE;
}

TEST_F(FileDialogTest, AChildTemplateHearsTheNotificationsWithTheSelectedPath) {
    // The state is global, so what an earlier test left would otherwise be mixed in.
    g_heard = {};
    g_heard.refuseFileOk = 1;
    Touch("one.plan");
    Touch("two.plan");
    OPENFILENAMEW ofn =
        Record(kPlanFilter, OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_FILEMUSTEXIST);
    ofn.lpfnHook = &RecordingHook;
    ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_PREVIEW_CHILD);
    bool childBelow = false;
    std::wstring okText;
    bool typesShown = true;
    bool openAfterRefusal = false;
    int focusAfterCancelTab = 0;
    ASSERT_TRUE(RunOpen(ofn, [&](DialogDriver& d) {
        // The child has already handled CDN_INITDONE when the script starts, so the new button
        // text and the hidden list can be read at once.
        okText = d.Text(IDOK);
        typesShown = ::IsWindowVisible(d.Item(cmb1)) != FALSE;
        const CRect list = harness.ScreenRect(d.Item(lst1));
        const HWND preview = harness.FindById(d.Dialog(), IDC_PREVIEW);
        // The child must start under the list, and its lower right corner must lie inside the
        // dialog, which shows that the dialog was made large enough to hold it.
        childBelow =
            preview && harness.ScreenRect(preview).top > list.bottom &&
            harness.ScreenRect(d.Dialog()).PtInRect(harness.ScreenRect(preview).BottomRight());
        // The child's controls follow the dialog's own in the Tab order.
        ::SetFocus(d.Item(IDCANCEL));
        harness.Key(VK_TAB);
        d.Deliver();
        focusAfterCancelTab = ::GetDlgCtrlID(::GetFocus());
        // Round to the list: the folders, the up button, the list.
        harness.Key(VK_TAB);
        harness.Key(VK_TAB);
        harness.Key(VK_TAB);
        // Each Down selects one file, first one.plan and then two.plan, and each causes its own
        // CDN_SELCHANGE.
        harness.Key(VK_DOWN);
        harness.Key(VK_DOWN);
        // This Enter is the one refused. The next finds the counter at 0 and goes through with the
        // same selection.
        harness.Key(VK_RETURN);
        d.Deliver();
        openAfterRefusal = ::IsWindowVisible(d.Dialog()) != FALSE;
        harness.Key(VK_RETURN);
    }));
    EXPECT_EQ(g_heard.initRecord, &ofn);
    EXPECT_TRUE(childBelow);
    EXPECT_EQ(okText, L"&Import");
    EXPECT_FALSE(typesShown);
    EXPECT_EQ(focusAfterCancelTab, IDC_SHOW_PREVIEW);
    EXPECT_TRUE(openAfterRefusal);
    // The order is fixed: set up, first folder, two selections, then the refused and the accepted
    // CDN_FILEOK.
    EXPECT_EQ(g_heard.notifications,
              (std::vector<UINT>{CDN_INITDONE, CDN_FOLDERCHANGE, CDN_SELCHANGE, CDN_SELCHANGE,
                                 CDN_FILEOK, CDN_FILEOK}));
    EXPECT_EQ(g_heard.selectedPaths,
              (std::vector<std::wstring>{PathIn(L"one.plan"), PathIn(L"two.plan")}));
    EXPECT_EQ(std::wstring(buffer), PathIn(L"two.plan"));
}

TEST_F(FileDialogTest, AnStc32ControlMarksWhereTheStandardControlsGo) {
    OPENFILENAMEW ofn = Record(kPlanFilter, OFN_ENABLETEMPLATE);
    ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_AROUND_CHILD);
    bool besideTheList = false;
    bool dialogHoldsIt = false;
    EXPECT_FALSE(RunOpen(ofn, [&](DialogDriver& d) {
        const CRect list = harness.ScreenRect(d.Item(lst1));
        const CRect cancel = harness.ScreenRect(d.Item(IDCANCEL));
        const HWND beside = harness.FindById(d.Dialog(), IDC_BESIDE);
        // When the control is not found the rectangle stays empty, and the test on "beside" in the
        // next line keeps that from passing.
        const CRect besideRect = beside ? harness.ScreenRect(beside) : CRect();
        // The control must lie to the right of the list and of the Cancel button, so it is clear
        // of the standard controls on that side.
        besideTheList = beside && besideRect.left >= list.right && besideRect.left >= cancel.right;
        dialogHoldsIt = harness.ScreenRect(d.Dialog()).PtInRect(besideRect.BottomRight());
        harness.Key(VK_ESCAPE);
    }));
    EXPECT_TRUE(besideTheList);
    EXPECT_TRUE(dialogHoldsIt);
}

TEST_F(FileDialogTest, AMissingChildTemplateIsAnError) {
    OPENFILENAMEW ofn = Record(kPlanFilter, OFN_ENABLETEMPLATE);
    ofn.lpTemplateName = L"NO_SUCH_TEMPLATE";
    // No script is set up, because the call must fail before any dialog appears.
    EXPECT_FALSE(::GetOpenFileNameW(&ofn));
    EXPECT_EQ(::CommDlgExtendedError(), CDERR_FINDRESFAILURE);
    // The template is still the missing one, so getting the size error now shows that the record's
    // size is checked first.
    ofn.lStructSize = 12;
    EXPECT_FALSE(::GetOpenFileNameW(&ofn));
    EXPECT_EQ(::CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

} // namespace
} // namespace platform::commdlg::testing
