// The customise sheet: the catalogue it builds from menus, the pages it shows, and the frame
// in customise mode while it is open.

#include "CustomizeSheetFixture.h"

#include "platform/afx/AfxRes.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/TextEncoding.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"
#include "platform/user/WinHelp.h"
#include "toolkit/bars/CustomizeButton.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/customize/RXKMCustomizePage.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"

#include <algorithm>
#include <map>

namespace {

using CatalogueTest = CustomizeSheetFixture;

// Id 0 makes a separator, whatever its text. The caller owns the menu until it is appended to
// another one, which then destroys it together with itself.
HMENU Popup(std::initializer_list<std::pair<UINT, const wchar_t*>> items) {
    HMENU menu = ::CreatePopupMenu();
    for (const auto& [id, text] : items) {
        ::AppendMenuW(menu, id == 0 ? MF_SEPARATOR : MF_STRING, id, text);
    }
    return menu;
}

// One catalogue button reduced to what the tests compare: the text shown, the name built from the
// menu path (m_strTextCustom) and the command id.
struct Listed {
    std::wstring text;
    std::wstring path;
    UINT id;
    bool operator==(const Listed&) const = default;
    // GoogleTest finds this by its name and prints a readable row when a comparison fails; the
    // wide strings become UTF-8 for the narrow stream.
    friend void PrintTo(const Listed& listed, std::ostream* os) {
        *os << platform::WideToUtf8(listed.text) << "|" << platform::WideToUtf8(listed.path) << "|"
            << listed.id;
    }
};

// Reads the catalogue back through the list box: each row carries a pointer to its button list as
// item data. The buttons are only borrowed, so call this while the sheet is alive. A category
// without buttons gets no entry here, and at() would then throw.
std::map<std::wstring, std::vector<Listed>> Categories(const CListBox& list) {
    std::map<std::wstring, std::vector<Listed>> categories;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString name;
        list.GetText(i, name);
        const auto* buttons = static_cast<const CObList*>(list.GetItemDataPtr(i));
        // GetNext moves the position on, which is why the loop header has no step of its own.
        for (POSITION pos = buttons->GetHeadPosition(); pos != nullptr;) {
            const auto* button = static_cast<const CRXKMToolbarButton*>(buttons->GetNext(pos));
            categories[name.Str()].push_back(
                {button->m_strText.Str(), button->m_strTextCustom.Str(), button->m_nID});
        }
    }
    return categories;
}

TEST_F(CatalogueTest, MenusBecomeCategoriesOfNamedCommands) {
    HMENU sub = Popup({{57607, L"&Print"}});
    // The entries from 0xE110 to 0xFF00 and the separator must not reach the catalogue. The two
    // empty texts part ways: 57634 has a tool tip to take its name from, while 0x8004 has no name
    // at all and is dropped.
    HMENU file = Popup({{0x8001, L"Close all\tCtrl+F4"},
                        {57603, L"&Save"},
                        {0xE110, L"Recent"},
                        {0xE210, L"Verb"},
                        {0xF000, L"Size"},
                        {0xFF00, L"1 Window"},
                        {0, nullptr},
                        {57634, L""},
                        {0x8004, L""}});
    ::AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Sub menu");
    // Save appears here again to test duplicates, and 0xE11F is a second id among the "Recent"
    // entries that must be left out.
    HMENU edit = Popup({{57603, L"&Save"}, {57635, L"Cu&t"}, {0xE11F, L"Recent"}});
    // Help sits directly on the bar as a command, not as a pop-up. It therefore gets no category
    // of its own and turns up only in "All Commands".
    HMENU bar = ::CreateMenu();
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"&Edit");
    ::AppendMenuW(bar, MF_STRING, 0x8003, L"&Help");

    // This sheet is never opened as a window, so the test deletes it itself at the end.
    auto* sheet = new CRXKMToolbarCustomize(m_frame, FALSE, 0x1F);
    sheet->AddMenuCommands(bar);
    CListBox list;
    // The rows are read back as text, which needs LBS_HASSTRINGS. There is no sort style, so the
    // order seen is the order in which the sheet adds its categories.
    ASSERT_TRUE(list.Create(LBS_HASSTRINGS, CRect(0, 0, 100, 100), m_frame, 1));
    sheet->FillCategoriesListBox(list);
    EXPECT_EQ(Items(list),
              (std::vector<std::wstring>{L"New Menu", L"File", L"Edit", L"All Commands"}));

    // The path name joins the menu titles and the item's own text: "File", "Sub menu" and "Print"
    // give FileSubMenuPrint. Copy has no menu text, so its path stays at "File" although its shown
    // text comes from the tool tip.
    const auto categories = Categories(list);
    // Each word capitalised, blanks and the shortcut gone; an empty text takes the tool tip.
    EXPECT_EQ(categories.at(L"File"),
              (std::vector<Listed>{{L"Close all", L"FileCloseAll", 0x8001},
                                   {L"Save", L"FileSave", 57603},
                                   {L"Copy", L"File", 57634},
                                   {L"Print", L"FileSubMenuPrint", 57607}}));
    // Save is in two menus: once in each category, once in "All Commands".
    EXPECT_EQ(categories.at(L"Edit"),
              (std::vector<Listed>{{L"Save", L"EditSave", 57603}, {L"Cut", L"EditCut", 57635}}));
    // The single button with id 0 here is also the 0 that leads the "All Commands" list below.
    EXPECT_EQ(categories.at(L"New Menu"), (std::vector<Listed>{{L"New Menu", L"", 0}}));
    std::vector<UINT> all;
    for (const Listed& each : categories.at(L"All Commands")) {
        all.push_back(each.id);
    }
    // The order follows the menus, and a repeated id keeps its first place: 57603 comes from File
    // and is not added again by Edit, which contributes only 57635.
    EXPECT_EQ(all, (std::vector<UINT>{0, 0x8001, 57603, 57634, 57607, 57635, 0x8003}));
    EXPECT_STREQ(sheet->GetCommandName(0x8001), L"Close all");
    // Null means that the catalogue doesn't hold the command: 0xE110 was left out by its id,
    // 0x8004 for want of a name.
    EXPECT_EQ(sheet->GetCommandName(0xE110), nullptr);
    EXPECT_EQ(sheet->GetCommandName(0x8004), nullptr);

    // Menus only: left out unless every category is asked for.
    list.ResetContent();
    sheet->FillCategoriesListBox(list, FALSE);
    EXPECT_EQ(Items(list), (std::vector<std::wstring>{L"File", L"Edit", L"All Commands"}));
    // The list goes first because its rows still point at the sheet's button lists.
    list.DestroyWindow();
    delete sheet;
    ::DestroyMenu(bar);
}

TEST_F(CatalogueTest, AButtonAddedTwiceKeepsItsFirstPlaceAndTakesAMissingText) {
    auto* sheet = new CRXKMToolbarCustomize(m_frame, FALSE, 0x1F);
    CRXKMToolbarButton first(57600, -1, L"");
    sheet->AddButton(L"Mine", first);
    CRXKMToolbarButton named(57600, -1, L"&Brand new\tCtrl+N");
    sheet->AddButton(L"Mine", named);
    CRXKMToolbarButton before(57601, -1, L"Open");
    // Index 0 puts the button in front of what is already there, so 57601 comes before 57600
    // although it was added last.
    sheet->AddButton(L"Mine", before, 0);
    CListBox list;
    ASSERT_TRUE(list.Create(LBS_HASSTRINGS, CRect(0, 0, 100, 100), m_frame, 1));
    sheet->FillCategoriesListBox(list);
    // Two entries from three calls: the second button with id 57600 adds no row. The text is
    // "New", filled in for the empty one, and not the "Brand new" that came later.
    EXPECT_EQ(Categories(list).at(L"Mine"),
              (std::vector<Listed>{{L"Open", L"", 57601}, {L"New", L"", 57600}}));
    list.DestroyWindow();
    delete sheet;
}

// The Commands page on its last category, "All Commands", picked as a click in the list does.
void ShowAllCommands(CRXKMCustomizePage& page) {
    // Relies on "All Commands" being the last row of the category list.
    CListBox& categories = page.GetCategoryList();
    categories.SetCurSel(categories.GetCount() - 1);
    // SetCurSel sends no notification to the parent, so the message a real click would cause is
    // sent by hand. Without it the commands list would still show the category chosen before.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(categories.GetDlgCtrlID(), LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(categories.GetSafeHwnd()));
}

using CustomizeSheetTest = CustomizeSheetFixture;

TEST_F(CustomizeSheetTest, TheFrameIsCustomisedWhileItIsOpen) {
    // The document area is disabled while the sheet is open, but the bars must stay enabled
    // because their buttons are what is being customised.
    CWnd* client = CWnd::FromHandle(m_frame->m_hWndMDIClient);
    CRXKMToolbarCustomize* sheet = Open();
    EXPECT_EQ(g_pWndCustomize, sheet);
    EXPECT_TRUE(CRXKMToolBar::IsCustomizeMode());
    EXPECT_FALSE(client->IsWindowEnabled());
    EXPECT_TRUE(m_frame->GetBar(0)->IsWindowEnabled());
    // The frame has a menu bar: the Menu page, and the Options page last.
    EXPECT_EQ(Captions(sheet),
              (std::vector<std::wstring>{L"Commands", L"Toolbars", L"Menu", L"Options"}));
    CString title;
    sheet->GetWindowText(title);
    EXPECT_EQ(title.Str(), L"Customize");
    // One button closes the sheet; with flag 0x10 there is no help button.
    CWnd* close = sheet->GetDlgItem(IDCANCEL);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(m_harness.Text(close->GetSafeHwnd()), L"Close");
    // The OK button exists but is hidden; the Cancel button carries the caption "Close" and does
    // the closing.
    EXPECT_FALSE(sheet->GetDlgItem(IDOK)->IsWindowVisible());
    EXPECT_TRUE(sheet->GetDlgItem(IDHELP) == nullptr ||
                !sheet->GetDlgItem(IDHELP)->IsWindowVisible());

    // Taken before the click, because the click closes the sheet. Neither the sheet nor its button
    // is used after that.
    const CRect closeRect = m_harness.ScreenRect(close->GetSafeHwnd());
    m_harness.Click(closeRect.CenterPoint());
    m_harness.Pump();
    EXPECT_EQ(g_pWndCustomize, nullptr);
    EXPECT_FALSE(CRXKMToolBar::IsCustomizeMode());
    EXPECT_TRUE(client->IsWindowEnabled());
    // The focus is back in the active document window.
    CFrameWnd* active = m_frame->GetActiveFrame();
    // Without an active document window GetActiveFrame returns the main frame itself, and the
    // focus check below would then accept nearly every window of the application.
    ASSERT_NE(active, m_frame);
    HWND focus = ::GetFocus();
    // The focus may rest on the document frame or on a view inside it.
    EXPECT_TRUE(focus == active->GetSafeHwnd() || ::IsChild(active->GetSafeHwnd(), focus));
}

TEST_F(CustomizeSheetTest, TheHelpButtonShowsItsImageAndAsksTheFrame) {
    // The flags lack 0x10, the bit that suppresses the help button.
    CRXKMToolbarCustomize* sheet = Open(0x0F);
    CWnd* help = sheet->GetDlgItem(IDHELP);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->IsWindowVisible());
    // A button without an image answers this message with 0.
    EXPECT_NE(help->SendMessage(BM_GETIMAGE, IMAGE_BITMAP), 0);
    const CRect rect = m_harness.ClientRect(help->GetSafeHwnd());
    // The client area must be 24 by 23: 16 by 15 with 8 added each way.
    EXPECT_EQ(rect.Size(), CSize(16 + 8, 15 + 8));
    // Left, on the row of Close.
    CRect helpRect = m_harness.ScreenRect(help->GetSafeHwnd());
    CRect closeRect = m_harness.ScreenRect(sheet->GetDlgItem(IDCANCEL)->GetSafeHwnd());
    EXPECT_LT(helpRect.right, closeRect.left);
    EXPECT_EQ(helpRect.top, closeRect.top);
}

// With context help a control's help is its topic, id + 0x41000, as a pop-up.
TEST_F(CustomizeSheetTest, ContextHelpOpensTheControlsTopic) {
    // 0x2F is the 0x0F of the help button test plus 0x20, and the sheet must have the context help
    // style with it.
    CRXKMToolbarCustomize* sheet = Open(0x2F);
    EXPECT_NE(sheet->GetExStyle() & WS_EX_CONTEXTHELP, 0U);
    // Requests are recorded globally, so old ones have to go before exactly one can be expected.
    platform::ClearHelpRequests();
    CWnd* categories = ShowPage(sheet, L"Commands")->GetDlgItem(16601);
    // The structure that Windows sends for help on a control. It goes to the sheet, although the
    // control belongs to the page.
    HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, 16601, categories->GetSafeHwnd(), 0, {0, 0}};
    EXPECT_TRUE(sheet->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info)));
    const std::vector<platform::HelpRequest> requests = platform::HelpRequests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].command, HELP_CONTEXTPOPUP);
    // For the category list that is 16601 + 266240 = 282841.
    EXPECT_EQ(requests[0].data, 16601U + 0x41000U);
}

// All Commands in ordinal order: names that start upper-case before lower-case ones; the
// description follows the selection.
TEST_F(CustomizeSheetTest, CommandsPageListsEveryCommandInOrdinalOrder) {
    CRXKMToolbarCustomize* sheet = Open();
    auto* page = static_cast<CRXKMCustomizePage*>(ShowPage(sheet, L"Commands"));
    ASSERT_NE(page, nullptr);
    CListBox& categories = page->GetCategoryList();
    const std::vector<std::wstring> names = Items(categories);
    ASSERT_FALSE(names.empty());
    // ShowAllCommands picks the last row, so this also checks what that helper relies on.
    EXPECT_EQ(names.back(), L"All Commands");
    EXPECT_NE(std::find(names.begin(), names.end(), L"File"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), L"New Menu"), names.end());

    ShowAllCommands(*page);
    const std::vector<std::wstring> commands = Items(page->GetCommandsList());
    // A nearly empty list would count as sorted, so it must have some length before the order
    // means anything.
    ASSERT_GT(commands.size(), 5U);
    // Wide strings compare by character code here, so "Z" comes before "a". A comparison by locale
    // would give another order.
    EXPECT_TRUE(std::is_sorted(commands.begin(), commands.end()));
    // The list shows the path names, "FileNew" and not the plain "New".
    EXPECT_NE(std::find(commands.begin(), commands.end(), L"FileNew"), commands.end());

    CButtonsTextList& list = page->GetCommandsList();
    const int index = static_cast<int>(std::find(commands.begin(), commands.end(), L"FileNew") -
                                       commands.begin());
    CRect item;
    list.GetItemRect(index, item);
    // A real click, since setting the selection from code would send no notification and the
    // description would not follow.
    m_harness.Click(m_harness.ScreenPoint(list.GetSafeHwnd(), item.CenterPoint()));
    m_harness.Pump();
    EXPECT_EQ(m_harness.Text(page->GetDlgItem(16603)->GetSafeHwnd()), L"Create a new document");
    EXPECT_TRUE(m_harness.WriteWindowPng(sheet->GetSafeHwnd(),
                                         PELLMARK_PICTURE_DIR "/customize-commands.png"));
}

// A command pressed in the list and let go over a toolbar becomes a button there.
TEST_F(CustomizeSheetTest, ACommandDraggedOntoAToolbarBecomesAButton) {
    CRXKMToolbarCustomize* sheet = Open();
    auto* page = static_cast<CRXKMCustomizePage*>(ShowPage(sheet, L"Commands"));
    ShowAllCommands(*page);
    CButtonsTextList& list = page->GetCommandsList();
    const std::vector<std::wstring> commands = Items(list);
    const int index = static_cast<int>(
        std::find(commands.begin(), commands.end(), L"WindowCascade") - commands.begin());
    // An index equal to the size means that the command was not found; the drag would then start
    // from no row at all.
    ASSERT_LT(index, static_cast<int>(commands.size()));

    // The row has to be scrolled into view before its rectangle is taken, or the press would miss
    // it.
    list.SetTopIndex(index);
    m_harness.Pump();
    CRXKMToolBar* target = m_frame->GetBar(1);
    const int before = target->GetButtonCount();
    CRect barBefore;
    target->GetWindowRect(barBefore);
    CRect item;
    list.GetItemRect(index, item);
    CRect first;
    target->GetItemRect(0, first);
    // Two pixels inside the left edge of the first button, so the new button goes in front of it
    // and gets index 0.
    const POINT drop =
        m_harness.ScreenPoint(target->GetSafeHwnd(), CPoint(first.left + 2, first.CenterPoint().y));
    m_harness.MoveTo(m_harness.ScreenPoint(list.GetSafeHwnd(), item.CenterPoint()));
    m_harness.Press();
    // With the mouse button held, the pointer first leaves the pressed row, 30 pixels below its
    // lower edge, so that the press becomes a drag and not a click.
    m_harness.MoveTo(
        m_harness.ScreenPoint(list.GetSafeHwnd(), CPoint(item.CenterPoint().x, item.bottom + 30)));
    m_harness.MoveTo(drop);
    // One pixel away and back gives the toolbar further moves at the drop point after the pointer
    // has entered it.
    m_harness.MoveTo(POINT{drop.x, drop.y + 1});
    m_harness.MoveTo(drop);
    m_harness.Release();
    m_harness.Pump();
    ASSERT_EQ(target->GetButtonCount(), before + 1);
    EXPECT_EQ(target->GetButton(0)->m_nID, static_cast<UINT>(ID_WINDOW_CASCADE));
    // The docked bar grows at once: its last button stays in sight.
    CRect barAfter;
    target->GetWindowRect(barAfter);
    EXPECT_GT(barAfter.Width(), barBefore.Width());
    CRect last;
    target->GetItemRect(before - 1, last);
    CRect client;
    target->GetClientRect(client);
    // An empty rectangle would pass the comparison with the right edge, so it is ruled out first.
    EXPECT_FALSE(last.IsRectEmpty());
    EXPECT_LE(last.right, client.right);
    // The catalogue keeps its own copy.
    EXPECT_EQ(list.GetCount(), static_cast<int>(commands.size()));
}

// Commands dropped on a floating bar land where they are let go, one after another; the frame
// grows with the bar so that every button stays in sight, and the stored bar brings back each
// button with its own command.
TEST_F(CustomizeSheetTest, CommandsDroppedOnAFloatingBarLandThereAndNothingGoes) {
    CRXKMToolBar* target = m_frame->GetBar(1);
    // The mini frame asked for below exists only once the bar floats.
    ASSERT_TRUE(target->FloatControlBar(CRect(60, 600, 260, 640), RXKM_DOCK_METHOD_RECENT));
    m_harness.Pump();
    CRXKMMiniFrameWnd* mini = target->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);

    CRXKMToolbarCustomize* sheet = Open();
    auto* page = static_cast<CRXKMCustomizePage*>(ShowPage(sheet, L"Commands"));
    ShowAllCommands(*page);
    CButtonsTextList& list = page->GetCommandsList();
    const std::vector<std::wstring> commands = Items(list);
    // Dragged from the list and let go on the right edge of the bar's button `after`.
    const auto drop = [&](const wchar_t* command, int after) {
        const int index = static_cast<int>(std::find(commands.begin(), commands.end(), command) -
                                           commands.begin());
        // A fatal assertion leaves only this lambda, not the test, so a missing command also shows
        // up later as a wrong list of ids.
        ASSERT_LT(index, static_cast<int>(commands.size()));
        list.SetTopIndex(index);
        m_harness.Pump();
        CRect item;
        list.GetItemRect(index, item);
        CRect button;
        target->GetItemRect(after, button);
        // Two pixels inside the right edge puts the new button behind this one, at index after +
        // 1.
        const POINT to = m_harness.ScreenPoint(target->GetSafeHwnd(),
                                               CPoint(button.right - 2, button.CenterPoint().y));
        m_harness.MoveTo(m_harness.ScreenPoint(list.GetSafeHwnd(), item.CenterPoint()));
        m_harness.Press();
        m_harness.MoveTo(m_harness.ScreenPoint(list.GetSafeHwnd(),
                                               CPoint(item.CenterPoint().x, item.bottom + 30)));
        m_harness.MoveTo(to);
        m_harness.MoveTo(POINT{to.x, to.y + 1});
        m_harness.MoveTo(to);
        m_harness.Release();
        m_harness.Pump();
        // The next press on the list is no double-click.
        m_harness.Advance(1000);
    };
    const auto ids = [&] {
        std::vector<UINT> result;
        for (int i = 0; i < target->GetButtonCount(); ++i) {
            result.push_back(target->GetButton(i)->m_nID);
        }
        return result;
    };
    // Every button that is not a separator lies inside the frame's client area.
    const auto allInSight = [&] {
        CRect client;
        mini->GetClientRect(client);
        // The frame and the bar have different client origins, so both rectangles are turned into
        // screen coordinates before they are compared.
        mini->ClientToScreen(client);
        for (int i = 0; i < target->GetButtonCount(); ++i) {
            const CRXKMToolbarButton* button = target->GetButton(i);
            if ((button->m_nStyle & TBBS_SEPARATOR) != 0 ||
                dynamic_cast<const CCustomizeButton*>(button) != nullptr) {
                continue;
            }
            CRect rect;
            target->GetItemRect(i, rect);
            target->ClientToScreen(rect);
            CRect inside;
            // The intersection equals the button's rectangle only when the whole button lies
            // inside; one that is partly cut off gives a smaller rectangle and fails.
            if (rect.IsRectEmpty() || !inside.IntersectRect(rect, client) || inside != rect) {
                return false;
            }
        }
        return true;
    };
    // The starting order is read from the bar, and each drop is then repeated on this copy.
    std::vector<UINT> expected = ids();
    ASSERT_TRUE(allInSight());
    drop(L"WindowCascade", 1);
    expected.insert(expected.begin() + 2, ID_WINDOW_CASCADE);
    EXPECT_EQ(ids(), expected);
    EXPECT_TRUE(allInSight()) << "one drop";
    // The same command a second time, now behind button 0. From a, b, c the first drop makes a, b,
    // W, c and this one a, W, b, W, c, so a bar may hold a command twice.
    drop(L"WindowCascade", 0);
    expected.insert(expected.begin() + 1, ID_WINDOW_CASCADE);
    EXPECT_EQ(ids(), expected);
    EXPECT_TRUE(allInSight()) << "a second drop";

    // Kept for the comparison at the end, after the bar has been stored, reset and loaded.
    CRect frame;
    mini->GetWindowRect(frame);
    std::vector<std::wstring> texts;
    for (int i = 0; i < target->GetButtonCount(); ++i) {
        texts.push_back(target->GetButton(i)->m_strText.Str());
    }
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        target->Serialize(ar);
        // Closing writes out what the archive still buffers; the file is complete only after this.
        ar.Close();
    }
    // The reset discards the dropped buttons. Without it the checks below would pass even if
    // loading did nothing.
    ASSERT_TRUE(target->RestoreOriginalState());
    // Writing left the position at the end, and loading must start at the beginning.
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        target->Serialize(ar);
    }
    EXPECT_EQ(ids(), expected);
    for (int i = 0; i < target->GetButtonCount(); ++i) {
        EXPECT_EQ(target->GetButton(i)->m_strText.Str(), texts[static_cast<size_t>(i)]) << i;
    }
    // The same buttons take the same frame.
    target->AdjustLayout();
    CRect again;
    mini->GetWindowRect(again);
    EXPECT_EQ(again, frame);
}

} // namespace
