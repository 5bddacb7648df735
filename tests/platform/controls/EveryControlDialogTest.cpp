/*
 * Runs one modeless dialog that holds the platform's controls together and checks how they behave
 * there: focus order, keyboard handling, sunken borders, list heights and saved pictures. Open
 * creates the dialog from its template, EveryControlProc fills it during WM_INITDIALOG, and Run
 * then drains the message queue through IsDialogMessageW. Keys are queued on the harness and take
 * effect once Run has handled them, which is why Press does both. The dialog stays open on OK or
 * Cancel and stores the command id in DWLP_USER for the tests to read. Many expected values come
 * from the contents set in the dialog procedure.
 */
#include "ControlFixture.h"

#include "platform/user/DialogApi.h"

#include "resources/resource.h"

#include <string>

namespace platform::controls::testing {
namespace {

// Passes the strings in list order as lParam with wParam 0, the form that CB_ADDSTRING and
// LB_ADDSTRING share, so one helper serves both kinds of list.
void AddText(HWND dialog, int id, UINT message, std::initializer_list<const wchar_t*> texts) {
    for (const wchar_t* text : texts)
        SendDlgItemMessageW(dialog, id, message, 0, reinterpret_cast<LPARAM>(text));
}

// Fills the controls the way a program's dialog would.
INT_PTR EveryControlProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        // The ten letters matter: the tab test expects the selection to run from 0 to 10.
        SetDlgItemTextW(dialog, IDC_NAME, L"Foundation");
        AddText(dialog, IDC_KIND, CB_ADDSTRING, {L"Task", L"Milestone", L"Summary"});
        // The keys test starts from this selection, so that one Down arrow moves it from 0 to 1.
        SendDlgItemMessageW(dialog, IDC_KIND, CB_SETCURSEL, 0, 0);
        AddText(dialog, IDC_CITY, CB_ADDSTRING, {L"Berlin", L"Lisbon", L"Oslo"});
        SetDlgItemTextW(dialog, IDC_CITY, L"Lisbon");
        // The list test counts on six items here when it works out the last possible top index.
        AddText(dialog, IDC_ITEMS, LB_ADDSTRING,
                {L"Concrete", L"Steel", L"Timber", L"Glass", L"Stone", L"Copper"});
        SendDlgItemMessageW(dialog, IDC_ITEMS, LB_SETCURSEL, 1, 0);
        CheckDlgButton(dialog, IDC_MEMBER, BST_CHECKED);
        // The two ids bound a range: the buttons from IDC_DAY to IDC_WEEK are cleared except
        // IDC_DAY, so the ids of the group must be consecutive.
        CheckRadioButton(dialog, IDC_DAY, IDC_WEEK, IDC_DAY);
        // The range goes in before the position, because an up-down limits a position to the range
        // it has at that moment. The 12 set next is what the keys test steps to 13.
        SendDlgItemMessageW(dialog, IDC_COUNT_SPIN, UDM_SETRANGE32, 0, 99);
        SendDlgItemMessageW(dialog, IDC_COUNT_SPIN, UDM_SETPOS32, 0, 12);
        SendDlgItemMessageW(dialog, IDC_DONE, PBM_SETPOS, 65, 0);
        SendDlgItemMessageW(dialog, IDC_LEVEL, TBM_SETPOS, TRUE, 30);
        const HWND offset = GetDlgItem(dialog, IDC_OFFSET);
        // In field order this is a range of 0 to 100, a page of 20 and a position of 40. The page
        // takes part of the range, so the furthest position is 100 - 20 + 1 = 81.
        SCROLLINFO info{sizeof(info), SIF_ALL, 0, 100, 20, 40, 0};
        // SB_CTL says that the handle is itself a scroll bar control, not a window with a standard
        // scroll bar at its edge.
        SetScrollInfo(offset, SB_CTL, &info, TRUE);

        const HWND tasks = GetDlgItem(dialog, IDC_TASKS);
        for (int i = 0; i < 2; ++i) {
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            // The structure's text pointer is not const because the same structure also serves for
            // reading texts; inserting a column just reads it, so casting a literal is fine.
            column.pszText = const_cast<LPWSTR>(i == 0 ? L"Task" : L"Duration");
            column.cx = i == 0 ? 150 : 120;
            SendMessageW(tasks, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&column));
        }
        const wchar_t* rows[][2] = {
            {L"Excavation", L"4 days"}, {L"Foundation", L"6 days"}, {L"Framing", L"12 days"}};
        for (int i = 0; i < 3; ++i) {
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = const_cast<LPWSTR>(rows[i][0]);
            // The row to insert at is taken from item.iItem, and wParam stays 0. LVM_SETITEMTEXTW
            // below differs: it takes the row from wParam and the column from iSubItem.
            SendMessageW(tasks, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            // The same structure is reused for the second column, which can be set once the row
            // exists.
            item.iSubItem = 1;
            item.pszText = const_cast<LPWSTR>(rows[i][1]);
            SendMessageW(tasks, LVM_SETITEMTEXTW, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&item));
        }
        LVITEMW selected{};
        // LVM_SETITEMSTATE changes just the bits named in stateMask, so row 1 becomes selected and
        // its focus bit is left alone.
        selected.stateMask = LVIS_SELECTED;
        selected.state = LVIS_SELECTED;
        SendMessageW(tasks, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&selected));

        const HWND outline = GetDlgItem(dialog, IDC_OUTLINE);
        // Returns the new item's handle so that it can serve as the parent of later items.
        // TVI_LAST keeps siblings in the order of the calls.
        auto add = [outline](HTREEITEM parent, const wchar_t* text) {
            TVINSERTSTRUCTW insert{};
            insert.hParent = parent;
            insert.hInsertAfter = TVI_LAST;
            insert.item.mask = TVIF_TEXT;
            insert.item.pszText = const_cast<LPWSTR>(text);
            return reinterpret_cast<HTREEITEM>(
                SendMessageW(outline, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        };
        const HTREEITEM house = add(TVI_ROOT, L"House");
        add(house, L"Walls");
        const HTREEITEM roof = add(house, L"Roof");
        add(roof, L"Tiles");
        add(TVI_ROOT, L"Garden");
        // Expanding comes after the children are in, since an item without children has nothing to
        // expand. Roof is not expanded, so Tiles stays folded away beneath it.
        SendMessageW(outline, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(house));
        SendMessageW(outline, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(roof));

        const HWND pages = GetDlgItem(dialog, IDC_PAGES);
        for (const wchar_t* text : {L"One", L"Two"}) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<LPWSTR>(text);
            // Index 9 lies past the end both times, so the tabs are appended in the order of the
            // array.
            SendMessageW(pages, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
        }
        // Two lines of text; the keys test adds a line break and expects three.
        SetDlgItemTextW(dialog, IDC_NOTES, L"Notes run over\r\nseveral lines.");
        // TRUE leaves it to the dialog manager to focus the first control that takes it, which the
        // tab test expects to be IDC_NAME.
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // The id is recorded without destroying the dialog, so one test can press Enter and
            // then Escape in the same dialog. The value is 0 until a command arrives.
            SetWindowLongPtrW(dialog, DWLP_USER, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

class EveryControlDialog : public ControlTest {
protected:
    // The dialog is shown before the queue is drained, so the messages that showing it causes are
    // handled too and a test begins with a settled window.
    HWND Open() {
        const HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_EVERY_CONTROL), host,
                                               EveryControlProc, 0);
        EXPECT_TRUE(dialog);
        ShowWindow(dialog, SW_SHOW);
        Run(dialog);
        return dialog;
    }
    // The program's loop for a modeless dialog.
    void Run(HWND dialog) {
        MSG msg{};
        // PeekMessageW returns zero on an empty queue, so the loop ends instead of waiting as
        // GetMessageW would. The null window filter lets in messages for the controls as well as
        // for the dialog.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A nonzero answer means the message has already been handled, as with Tab, arrows or
            // Enter. Dispatching it again would process the key twice.
            if (!IsDialogMessageW(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    void Press(HWND dialog, UINT vk, UINT modifiers = 0) {
        harness.Key(vk, modifiers);
        Run(dialog);
    }
    // The dialog's control that holds the focus, itself or through a part of it.
    static int FocusedControl(HWND dialog) {
        HWND focus = GetFocus();
        // Climbs until the window is a direct child of the dialog. If the focus is in the edit
        // field inside IDC_CITY, one step up reaches the combo box and its id is returned. Without
        // a focus, or with one outside the dialog, the climb ends at null and the result is 0.
        while (focus && GetParent(focus) != dialog)
            focus = GetParent(focus);
        return focus ? GetDlgCtrlID(focus) : 0;
    }
};

TEST_F(EveryControlDialog, TabVisitsEveryControlThatTakesTheFocusInOrder) {
    const HWND dialog = Open();
    // IDC_WEEK is absent because a radio group is one tab stop, at its checked button. The spin
    // and progress controls are absent because they take no focus. IDC_NAME comes again at the end
    // to check that the last Tab wraps around.
    const std::vector<int> order = {IDC_NAME,  IDC_KIND,    IDC_CITY,  IDC_ITEMS, IDC_MEMBER,
                                    IDC_DAY,   IDC_START,   IDC_COUNT, IDC_LEVEL, IDC_OFFSET,
                                    IDC_TASKS, IDC_OUTLINE, IDC_PAGES, IDC_NOTES, IDOK,
                                    IDCANCEL,  IDC_NAME};
    EXPECT_EQ(FocusedControl(dialog), order.front());
    for (std::size_t i = 1; i < order.size(); ++i) {
        Press(dialog, VK_TAB);
        EXPECT_EQ(FocusedControl(dialog), order[i]) << "after " << i << " tabs";
    }
    // The test compares before it decrements, so with 17 entries the body sees 15 down to 0. The
    // index is unsigned, so a condition of i >= 0 would never end the loop.
    for (std::size_t i = order.size() - 1; i-- > 0;) {
        Press(dialog, VK_TAB, kShift);
        EXPECT_EQ(FocusedControl(dialog), order[i]) << "back to " << order[i];
    }
    // Tabbing into an edit box selects its text.
    DWORD start = 1;
    // Both variables start with values other than the expected 0 and 10, so a message that wrote
    // nothing would fail the test.
    DWORD end = 0;
    SendDlgItemMessageW(dialog, IDC_NAME, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                        reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 10u);
}

TEST_F(EveryControlDialog, KeysReachTheFocusedControlAndTheDialogKeepsItsOwn) {
    const HWND dialog = Open();
    // Typing replaces the selected name; Alt with a label's letter comes back to it.
    harness.TypeText(L"Roof");
    // TypeText by itself just queues the input; the edit box has the text after the loop has run.
    Run(dialog);
    EXPECT_EQ(Text(GetDlgItem(dialog, IDC_NAME)), L"Roof");
    Press(dialog, VK_TAB);
    Press(dialog, VK_DOWN);
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_KIND, CB_GETCURSEL, 0, 0), 1)
        << "the arrows belong to the combo box";
    // Tab had moved the focus on to IDC_KIND, so finding it at IDC_NAME shows that the mnemonic
    // moved it.
    Press(dialog, 'N', platform::testing::kAlt);
    EXPECT_EQ(FocusedControl(dialog), IDC_NAME);

    // The arrows move within the radio group and check the radio button they reach.
    SetFocus(GetDlgItem(dialog, IDC_DAY));
    Press(dialog, VK_DOWN);
    EXPECT_EQ(FocusedControl(dialog), IDC_WEEK);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_WEEK), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_DAY), BST_UNCHECKED);

    // Up in the buddy of the up-down steps the number.
    SetFocus(GetDlgItem(dialog, IDC_COUNT));
    Press(dialog, VK_UP);
    EXPECT_EQ(Text(GetDlgItem(dialog, IDC_COUNT)), L"13");

    // Enter in the multi-line box is a new line; elsewhere it presses the default button.
    SetFocus(GetDlgItem(dialog, IDC_NOTES));
    // Puts the caret at the start with nothing selected, so Enter inserts a line break and
    // replaces no text: two lines become three.
    SendDlgItemMessageW(dialog, IDC_NOTES, EM_SETSEL, 0, 0);
    Press(dialog, VK_RETURN);
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_NOTES, EM_GETLINECOUNT, 0, 0), 3);
    // Still 0, so the Enter typed into the notes did not also press the default button.
    EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_USER), 0);
    // A check box is no push button, so Enter there goes to the default button, IDOK. Escape
    // afterwards arrives as IDCANCEL and overwrites the stored id.
    SetFocus(GetDlgItem(dialog, IDC_MEMBER));
    Press(dialog, VK_RETURN);
    EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_USER), IDOK);
    Press(dialog, VK_ESCAPE);
    EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_USER), IDCANCEL);
}

TEST_F(EveryControlDialog, BorderedFieldsAreSunkenIntoTheDialog) {
    const HWND dialog = Open();
    for (int id : {IDC_NAME, IDC_ITEMS, IDC_TASKS, IDC_OUTLINE}) {
        const HWND control = GetDlgItem(dialog, id);
        // The sunken edge has to stand in place of the flat one-pixel border, not beside it, so
        // both styles are checked.
        EXPECT_FALSE(GetWindowLongW(control, GWL_STYLE) & WS_BORDER) << id;
        EXPECT_TRUE(GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << id;
    }
    // Two pixels deep: shadow over dark shadow above, highlight under light below.
    RECT name{};
    GetWindowRect(GetDlgItem(dialog, IDC_NAME), &name);
    // Five pixels in keeps the samples clear of the corner, where the left edge's colours meet the
    // top ones.
    const int x = name.left + 5;
    EXPECT_EQ(harness.ScreenPixel({x, name.top}), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(harness.ScreenPixel({x, name.top + 1}), GetSysColor(COLOR_3DDKSHADOW));
    // A rectangle's bottom is exclusive, so bottom - 1 is the last row of pixels that belongs to
    // the window.
    EXPECT_EQ(harness.ScreenPixel({x, name.bottom - 1}), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(harness.ScreenPixel({x, name.bottom - 2}), GetSysColor(COLOR_3DLIGHT));
}

TEST_F(EveryControlDialog, AListShowsWholeItemsAndNeverScrollsPastItsLast) {
    const HWND dialog = Open();
    const HWND items = GetDlgItem(dialog, IDC_ITEMS);
    RECT client{};
    GetClientRect(items, &client);
    const auto height = static_cast<int>(SendMessageW(items, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(height, 0);
    EXPECT_EQ(client.bottom % height, 0) << "the list box's height is whole items";
    // A client rectangle starts at 0, so its bottom is the height. With items 16 pixels high and a
    // client height of 64, for example, four are shown.
    const int shown = client.bottom / height;
    // With six or more visible there would be nothing to scroll, and the next check would say
    // nothing.
    ASSERT_LT(shown, 6);
    // Asks for the last item at the top. With four shown, the answer must be 6 - 4 = 2, so that
    // items 2 to 5 fill the box without a gap.
    SendMessageW(items, LB_SETTOPINDEX, 5, 0);
    EXPECT_EQ(SendMessageW(items, LB_GETTOPINDEX, 0, 0), 6 - shown)
        << "the last item stays at the bottom";

    // A drop list whose items all fit shows them all, its selection without scrolling.
    const HWND kind = GetDlgItem(dialog, IDC_KIND);
    // Picks the last of the three items, the one most likely to make the list scroll when it
    // opens.
    SendMessageW(kind, CB_SETCURSEL, 2, 0);
    SendMessageW(kind, CB_SHOWDROPDOWN, TRUE, 0);
    Run(dialog);
    // The open list is the only popup list: the other combo box's is closed and hidden.
    HWND dropped = nullptr;
    // The dropped list is a top-level window and no child of the dialog, so it is found by walking
    // the desktop's children and comparing class names.
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        wchar_t name[32] = {};
        GetClassNameW(w, name, 32);
        if (std::wstring(name) == WC_COMBOLBOXW && IsWindowVisible(w))
            dropped = w;
    }
    ASSERT_TRUE(dropped);
    EXPECT_EQ(SendMessageW(dropped, LB_GETTOPINDEX, 0, 0), 0);
    RECT list{};
    GetClientRect(dropped, &list);
    // The client area excludes the border, so its height is exactly three items.
    EXPECT_EQ(list.bottom, 3 * SendMessageW(kind, CB_GETITEMHEIGHT, 0, 0));
    SendMessageW(kind, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(EveryControlDialog, WritesAPictureOfEveryControl) {
    const HWND dialog = Open();
    SetFocus(GetDlgItem(dialog, IDC_NAME));
    Run(dialog);
    const std::string folder = PELLMARK_PICTURE_DIR;
    EXPECT_TRUE(harness.WriteWindowPng(dialog, (folder + "/every-control.png").c_str()));
    // The same with the lists of a combo box and a date picker open, as the screen shows them.
    SendDlgItemMessageW(dialog, IDC_KIND, CB_SHOWDROPDOWN, TRUE, 0);
    Run(dialog);
    // An open list is a window of its own, outside the dialog's, so this picture is taken from the
    // screen.
    EXPECT_TRUE(harness.WriteScreenPng((folder + "/every-control-open-list.png").c_str()));
    // Closed first, so that the calendar picture does not show this list too.
    SendDlgItemMessageW(dialog, IDC_KIND, CB_SHOWDROPDOWN, FALSE, 0);
    SetFocus(GetDlgItem(dialog, IDC_START));
    // F4 opens the calendar of the date picker that has the focus.
    Press(dialog, VK_F4);
    EXPECT_TRUE(harness.WriteScreenPng((folder + "/every-control-calendar.png").c_str()));
}

} // namespace
} // namespace platform::controls::testing
