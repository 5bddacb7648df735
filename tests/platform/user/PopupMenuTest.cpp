/*
 * Exercises popup menus from the outside: each test opens a menu with TrackPopupMenu, then checks
 * the result, the messages the owner window logged, or what was drawn. TrackPopupMenu does not
 * return until its menu has closed, so input is either queued beforehand or supplied by a
 * WhenWindowOpens script that runs while the menu is up. The input must therefore also end the
 * menu, by a choice, Escape, an outside click or EndMenu. The fixture gives every test a fresh
 * frame window as owner and a context menu with a Zoom submenu at position 3.
 */
#include "platform/gdi/UserDraw.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TestWindowClass.h"
#include "platform/user/Desktop.h"
#include "platform/user/InputRouter.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"

#include "resources/resource.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform::testing;

namespace {

// The 16-character buffer is ample for "#32768", and a longer class name cut short to fit still
// cannot equal it.
bool IsMenuWindow(HWND hwnd) {
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    return std::wstring_view(name) == L"#32768";
}

// Takes a zero-based position, not a command ID, and answers in screen coordinates. The rectangle
// exists only while the menu is on the screen, so call this from inside a script that runs during
// tracking.
CPoint Centre(HMENU menu, UINT item) {
    RECT rect{};
    EXPECT_TRUE(GetMenuItemRect(nullptr, menu, item, &rect));
    return CRect(rect).CenterPoint();
}

class PopupMenus : public ::testing::Test {
protected:
    void SetUp() override {
        frame = frames.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 600));
        bar = LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_CONTEXT));
        context = GetSubMenu(bar, 0);
        // Positions, as the tests use them: 0 Open, 1 Properties (disabled), 3 Zoom, 4 Close. The
        // arrow keys step from 1 straight to 3. Within Zoom, 0 is Zoom In and 1 is Zoom Out.
        zoom = GetSubMenu(context, 3);
    }
    // Destroying the bar destroys its submenus too, so context and zoom must not be destroyed on
    // their own.
    void TearDown() override { DestroyMenu(bar); }

    // Queues keys, then tracks the menu at (200, 200) and answers what it returned.
    int TrackWithKeys(const std::vector<UINT>& keys, UINT flags = TPM_RETURNCMD) {
        for (UINT vk : keys)
            harness.Key(vk);
        return TrackPopupMenu(context, flags, 200, 200, 0, frame, nullptr);
    }

    // Must stay ahead of frames, whose constructor takes the harness's log; members are built in
    // the order they are declared.
    Harness harness;
    TestWindowClass frames{L"MenuOwner", harness.Log()};
    HWND frame = nullptr;
    HMENU bar = nullptr;
    HMENU context = nullptr;
    HMENU zoom = nullptr;
};

TEST_F(PopupMenus, KeyboardIntoASubmenuChoosesItsCommand) {
    // Nothing is selected at first, so three Downs reach Open, Properties and Zoom. Right opens
    // the submenu with Zoom In already selected, and one more Down lands on Zoom Out.
    const int chosen = TrackWithKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN});
    EXPECT_EQ(chosen, ID_ZOOM_OUT);
    EXPECT_EQ(harness.FindByClass(L"#32768"), nullptr) << "the menu windows are gone";
    EXPECT_EQ(GetCapture(), nullptr);

    const auto opened = harness.Log().Find(WM_INITMENUPOPUP, frame);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].wParam, reinterpret_cast<WPARAM>(context));
    EXPECT_EQ(opened[1].wParam, reinterpret_cast<WPARAM>(zoom));
    EXPECT_EQ(LOWORD(static_cast<DWORD>(opened[1].lParam)), 3) << "the index of the popup item";
    EXPECT_EQ(harness.Log().Count(WM_UNINITMENUPOPUP, frame), 2);
    EXPECT_EQ(harness.Log().Count(WM_ENTERMENULOOP, frame), 1);
    EXPECT_EQ(harness.Log().Count(WM_EXITMENULOOP, frame), 1);

    // Selections as the owner heard them: Open, Properties, Zoom (a popup: by index), Zoom In,
    // Zoom Out, and the end of the menu.
    std::vector<WORD> selected;
    for (const auto& entry : harness.Log().Find(WM_MENUSELECT, frame))
        selected.push_back(LOWORD(entry.wParam));
    EXPECT_EQ(selected, (std::vector<WORD>{ID_OPEN, ID_PROPERTIES, 3, ID_ZOOM_IN, ID_ZOOM_OUT, 0}));
    const auto ended = harness.Log().Find(WM_MENUSELECT, frame).back();
    // A high word of 0xFFFF with a null menu handle is how WM_MENUSELECT reports that the menu has
    // closed.
    EXPECT_EQ(HIWORD(ended.wParam), 0xFFFF);
    EXPECT_EQ(ended.lParam, 0);
    // Delivers anything still posted, so that a stray WM_COMMAND would be counted below.
    harness.Pump();
    EXPECT_EQ(harness.Log().Count(WM_COMMAND, frame), 0) << "the command was returned instead";
}

TEST_F(PopupMenus, KeysAndMnemonicsTable) {
    struct Case {
        std::vector<UINT> keys;
        int chosen;
    };
    // Each row ends with input that closes the menu. Escape inside the submenu closes just that
    // level: in the second row the selection is back on Zoom, and Down then reaches Close. Up with
    // nothing selected starts from the last item. Enter or a mnemonic on disabled Properties
    // leaves the menu open, so those rows need a final Escape.
    const Case cases[] = {
        {{VK_ESCAPE}, 0},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_DOWN, VK_RETURN}, ID_CLOSE},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT, VK_UP, VK_UP, VK_RETURN}, ID_OPEN},
        {{VK_UP, VK_RETURN}, ID_CLOSE},
        {{VK_END, VK_HOME, VK_RETURN}, ID_OPEN},
        {{VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, 0}, // Properties is disabled
        {{'C'}, ID_CLOSE},
        {{'Z', 'O'}, ID_ZOOM_OUT},
        {{'P', VK_ESCAPE}, 0},
        {{VK_MENU}, 0}, // Alt on its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size());
        EXPECT_EQ(TrackWithKeys(c.keys), c.chosen);
        EXPECT_EQ(harness.FindByClass(L"#32768"), nullptr);
    }
}

TEST_F(PopupMenus, AltHeldSinceTheKeyboardCameAndLetGoLeavesTheMenuOpen) {
    // Puts Alt down through the router before the menu opens. If its release closed the menu, as
    // Alt on its own does in the table above, 'C' would not be taken as a mnemonic and the result
    // would be 0.
    platform::user::Desktop::Get().Router().Key(VK_MENU, true, 0, false, true);
    harness.KeyUp(VK_MENU);
    EXPECT_EQ(TrackWithKeys({'C'}), ID_CLOSE);
}

TEST_F(PopupMenus, ChoiceIsPostedToTheOwnerUnlessNotSoAsked) {
    EXPECT_TRUE(TrackWithKeys({'C'}, TPM_RIGHTBUTTON));
    EXPECT_EQ(harness.Log().Count(WM_COMMAND, frame), 0) << "not before TrackPopupMenu returns";
    harness.Pump();
    const auto commands = harness.Log().Find(WM_COMMAND, frame);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(ID_CLOSE));
    EXPECT_EQ(commands[0].lParam, 0);

    // The first half logged a WM_COMMAND and menu notifications, which would spoil the zero counts
    // below.
    harness.Log().Clear();
    EXPECT_TRUE(TrackWithKeys({'C'}, TPM_NONOTIFY));
    harness.Pump();
    EXPECT_EQ(harness.Log().Count(WM_COMMAND, frame), 0);
    EXPECT_EQ(harness.Log().Count(WM_INITMENUPOPUP, frame), 0);
    EXPECT_EQ(harness.Log().Count(WM_MENUSELECT, frame), 0);
}

TEST_F(PopupMenus, OwnerAnswersUnknownCharacters) {
    frames.SetHandler([](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // The character arrives in lower case because Shift is not down. The reply carries a
        // position in its low word and an action in its high word, so 4 with MNC_EXECUTE runs
        // Close.
        if (message == WM_MENUCHAR && LOWORD(wParam) == L'q')
            return MAKELRESULT(4, MNC_EXECUTE);
        if (message == WM_MENUCHAR)
            return MAKELRESULT(0, MNC_CLOSE);
        return std::nullopt;
    });
    EXPECT_EQ(TrackWithKeys({'Q'}), ID_CLOSE);
    EXPECT_EQ(TrackWithKeys({'W', VK_RETURN}), 0) << "MNC_CLOSE ends the menu";
}

TEST_F(PopupMenus, HoverOpensTheSubmenuAndAClickChooses) {
    HWND first = nullptr;
    harness.WhenWindowOpens(IsMenuWindow, [&](HWND hwnd) {
        first = hwnd;
        harness.MoveTo(Centre(context, 3));
    });
    // Excludes the first menu's window, so this script waits for the submenu that the hover opens.
    // Until the first script has stored its handle, no window matches.
    harness.WhenWindowOpens([&](HWND hwnd) { return IsMenuWindow(hwnd) && first && hwnd != first; },
                            [&](HWND) { harness.Click(Centre(zoom, 0)); });
    EXPECT_EQ(TrackPopupMenu(context, TPM_RETURNCMD, 200, 200, 0, frame, nullptr), ID_ZOOM_IN);
    // Both scripts ran, so the command really came by way of the hover and the click.
    EXPECT_EQ(harness.PendingScripts(), 0);
}

TEST_F(PopupMenus, ClicksOnDisabledItemsAndOutsideTheMenu) {
    harness.WhenWindowOpens(IsMenuWindow, [&](HWND) {
        harness.Click(Centre(context, 1)); // Properties: disabled, the menu stays
        harness.Click(CPoint(5, 5));       // outside: the menu closes
    });
    EXPECT_EQ(TrackPopupMenu(context, TPM_RETURNCMD, 200, 200, 0, frame, nullptr), 0);

    // Without TPM_RIGHTBUTTON the right button does not choose.
    harness.WhenWindowOpens(IsMenuWindow, [&](HWND) {
        harness.Click(Centre(context, 0), 1);
        // The ignored right click leaves the menu open, so Escape is needed to end tracking. The
        // next script needs none, since there the right click chooses.
        harness.Key(VK_ESCAPE);
    });
    EXPECT_EQ(TrackPopupMenu(context, TPM_RETURNCMD, 200, 200, 0, frame, nullptr), 0);
    harness.WhenWindowOpens(IsMenuWindow, [&](HWND) { harness.Click(Centre(context, 0), 1); });
    EXPECT_EQ(TrackPopupMenu(context, TPM_RETURNCMD | TPM_RIGHTBUTTON, 200, 200, 0, frame, nullptr),
              ID_OPEN);
}

TEST_F(PopupMenus, AlignmentFlagsAndScreenEdgesPlaceTheMenu) {
    struct Case {
        UINT flags;
        POINT at;
        bool right;  // the menu's right edge at x (else its left)
        bool bottom; // its bottom at y (else its top)
    };
    const Case cases[] = {
        {TPM_LEFTALIGN | TPM_TOPALIGN, {300, 300}, false, false},
        {TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {500, 500}, true, true},
        {TPM_LEFTALIGN, {1270, 400}, true, false}, // no room on the right: to the left
        {TPM_TOPALIGN, {400, 1015}, false, true},  // no room below: above
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        CRect placed;
        harness.WhenWindowOpens(IsMenuWindow, [&](HWND hwnd) {
            // Measured while the menu is up, because its window is gone by the time TrackPopupMenu
            // returns.
            placed = harness.ScreenRect(hwnd);
            harness.Key(VK_ESCAPE);
        });
        TrackPopupMenu(context, c.flags | TPM_RETURNCMD, c.at.x, c.at.y, 0, frame, nullptr);
        // A menu without room is flipped about the requested point, not pushed back to the
        // screen's edge: at x = 1270 its right edge is exactly 1270.
        EXPECT_EQ(c.right ? placed.right : placed.left, c.at.x);
        EXPECT_EQ(c.bottom ? placed.bottom : placed.top, c.at.y);
    }
    CRect centred;
    harness.WhenWindowOpens(IsMenuWindow, [&](HWND hwnd) {
        centred = harness.ScreenRect(hwnd);
        harness.Key(VK_ESCAPE);
    });
    TrackPopupMenu(context, TPM_CENTERALIGN | TPM_VCENTERALIGN, 600, 500, 0, frame, nullptr);
    // Halving an odd width or height rounds, so the centre may be one pixel off.
    EXPECT_NEAR(centred.CenterPoint().x, 600, 1);
    EXPECT_NEAR(centred.CenterPoint().y, 500, 1);
}

// What the menus looked like while open, taken from a timer inside the menu's loop.
struct MenuLook {
    Harness* harness = nullptr;
    HMENU context = nullptr;
    HMENU zoom = nullptr;
    COLORREF plainItem = 0;
    COLORREF selectedItem = 0;
    COLORREF selectedSubItem = 0;
    int arrowInk = 0;
    int checkInk = 0;
    int engravedInk = 0;
};
// A timer callback has no parameter for user data, so the test passes its MenuLook through here.
// It must be set before the timer can fire and stay valid until tracking ends.
MenuLook* g_look = nullptr;

// Runs once, while both menus are open, since the item rectangles can be had only then. It samples
// the pixels into g_look, then ends the menu so that TrackPopupMenu returns to the test.
void LookAtMenus(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(hwnd, id);
    MenuLook& look = *g_look;
    auto rectOf = [](HMENU menu, UINT item) {
        RECT rect{};
        GetMenuItemRect(nullptr, menu, item, &rect);
        return CRect(rect);
    };
    // Ink of a colour in a band of an item, as its menu window drew it.
    auto ink = [&](HMENU menu, UINT item, int from, int to, int colorIndex) {
        // from and to are offsets from the item's left edge. The item is in screen coordinates and
        // the count wants client ones, hence the subtraction: with an item at x = 203 and a client
        // origin at 200, the band 0 to 16 becomes 3 to 19. WindowFromPoint finds the right menu
        // only if no other window covers the item's centre.
        const CRect rect = rectOf(menu, item);
        const HWND window = WindowFromPoint(rect.CenterPoint());
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        const RECT band{rect.left + from - origin.x, rect.top - origin.y, rect.left + to - origin.x,
                        rect.bottom - origin.y};
        return look.harness->CountClientPixels(window, band, GetSysColor(colorIndex));
    };
    look.plainItem = look.harness->ScreenPixel(rectOf(look.context, 0).TopLeft() + CPoint(1, 1));
    look.selectedItem = look.harness->ScreenPixel(rectOf(look.context, 3).TopLeft() + CPoint(1, 1));
    look.selectedSubItem = look.harness->ScreenPixel(rectOf(look.zoom, 0).TopLeft() + CPoint(1, 1));
    const CRect zoomItem = rectOf(look.context, 3);
    // The arrow is sought in the last 16 pixels of the item and the check mark in the first 16.
    // The engraved text is sought from 16 onwards, clear of the check column.
    look.arrowInk =
        ink(look.context, 3, zoomItem.Width() - 16, zoomItem.Width(), COLOR_HIGHLIGHTTEXT);
    look.checkInk = ink(look.zoom, 1, 0, 16, COLOR_MENUTEXT);
    look.engravedInk = ink(look.context, 1, 16, zoomItem.Width(), COLOR_3DSHADOW);
    EndMenu();
}

TEST_F(PopupMenus, SelectionHighlightArrowsChecksAndDisabledItemsAreDrawn) {
    MenuLook look;
    look.harness = &harness;
    look.context = context;
    look.zoom = zoom;
    g_look = &look;
    for (UINT vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT})
        harness.Key(vk);
    // The delay gives the queued keys time to open the submenu before the look is taken; they
    // leave Zoom selected in one menu and Zoom In in the other.
    harness.WhenWindowOpens(IsMenuWindow, [&](HWND) { SetTimer(frame, 7, 100, LookAtMenus); });
    EXPECT_EQ(TrackPopupMenu(context, TPM_RETURNCMD, 200, 200, 0, frame, nullptr), 0);
    g_look = nullptr;
    EXPECT_EQ(look.plainItem, GetSysColor(COLOR_MENU));
    EXPECT_EQ(look.selectedItem, GetSysColor(COLOR_HIGHLIGHT)) << "the item whose submenu is open";
    EXPECT_EQ(look.selectedSubItem, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_GT(look.arrowInk, 4) << "the submenu arrow, in the highlighted text colour";
    EXPECT_GT(look.checkInk, 4) << "the check mark of Zoom Out";
    EXPECT_GT(look.engravedInk, 4) << "the disabled item's engraved text";
}

TEST_F(PopupMenus, SystemMenuChoiceArrivesAsSystemCommand) {
    harness.Key('X');
    EXPECT_TRUE(TrackPopupMenu(GetSystemMenu(frame, FALSE), 0, 150, 150, 0, frame, nullptr));
    // The choice is posted, so the frame is not maximized until the message is delivered here.
    harness.Pump();
    EXPECT_EQ(harness.Log().Count(WM_SYSCOMMAND, frame), 1);
    EXPECT_TRUE(IsZoomed(frame));
}

TEST_F(PopupMenus, AMenuOpenedFromInsideAnotherGivesTheMouseBack) {
    int inner = 0;
    harness.WhenWindowOpens(IsMenuWindow, [&](HWND) {
        harness.Key('I');
        // TPM_RECURSE is what permits a menu inside another. 'I' ends the inner menu with Zoom In,
        // and 'C' works afterwards only if the outer menu is still tracking.
        inner = TrackPopupMenu(zoom, TPM_RETURNCMD | TPM_RECURSE, 300, 300, 0, frame, nullptr);
        harness.Key('C');
    });
    EXPECT_EQ(TrackPopupMenu(context, TPM_RETURNCMD, 200, 200, 0, frame, nullptr), ID_CLOSE);
    EXPECT_EQ(inner, ID_ZOOM_IN);
}

TEST_F(PopupMenus, BadCallsFailAndMenusDoNotNest) {
    EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(0x1234), 0, 0, 0, 0, frame, nullptr));
    EXPECT_FALSE(TrackPopupMenu(context, 0, 0, 0, 0, reinterpret_cast<HWND>(0x1234), nullptr));
    RECT rect{};
    EXPECT_FALSE(GetMenuItemRect(nullptr, context, 0, &rect)) << "no menu on the screen";
    // Starts as TRUE so that the check below also fails if the script never ran.
    BOOL nested = TRUE;
    harness.WhenWindowOpens(IsMenuWindow, [&](HWND) {
        nested = TrackPopupMenu(zoom, TPM_RETURNCMD, 0, 0, 0, frame, nullptr);
        harness.Key(VK_ESCAPE);
    });
    TrackPopupMenu(context, TPM_RETURNCMD, 200, 200, 0, frame, nullptr);
    EXPECT_FALSE(nested);
    const HMENU empty = CreatePopupMenu();
    EXPECT_EQ(TrackPopupMenu(empty, TPM_RETURNCMD, 200, 200, 0, frame, nullptr), 0)
        << "an empty menu shows nothing";
    // This menu is attached to no window or other menu, so nothing else would destroy it.
    DestroyMenu(empty);
}

} // namespace
