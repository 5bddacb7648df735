/*
 * Drives edit controls with simulated typing, keys, mouse input and window messages, then checks
 * the resulting text, selection, parent notifications, clipboard content and painted pixels. Each
 * test builds its own boxes on a fixture that also records notifications by control ID. Typed
 * input names no window and goes to whichever box has the focus, so the order in which boxes are
 * made and focused matters. Steps inside a test build on each other, since text, caret, undo state
 * and clipboard carry over from one check to the next.
 */
#include "ControlFixture.h"

#include "platform/base/GlobalMemory.h"
#include "platform/controls/TextClipboard.h"
#include "platform/shell/Clipboard.h"

#include <cstring>

namespace platform::controls::testing {
namespace {

class EditTest : public ControlTest {
protected:
    // Gives the box ID 100, the number later passed to CommandCodes, and focuses it so that Type
    // and Key reach it. Notices are cleared last, so those caused by creation and focusing don't
    // show up in a test's expected list.
    HWND MakeEdit(DWORD style = ES_AUTOHSCROLL, LPCWSTR text = L"",
                  const RECT& rect = CRect(10, 10, 210, 31)) {
        const HWND edit = Make(WC_EDITW, text, style | WS_TABSTOP, rect, 100, WS_EX_CLIENTEDGE);
        SetFocus(edit);
        ClearNotices();
        return edit;
    }
    // Reads both ends through pointers because the message's return value has only 16 bits for
    // each. The lower end comes first whichever way the selection was made, so the pair doesn't
    // tell which end holds the caret.
    std::pair<DWORD, DWORD> Selection(HWND edit) const {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    void SetSel(HWND edit, int start, int end) {
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(start), end);
    }
    // Returns client coordinates. The SHORT casts keep the sign, so a character scrolled off to
    // the left gives a small negative x instead of one near 65535. The 4 added to y moves the
    // point from the top edge of the line into it, where a click lands on the text.
    POINT CharPoint(HWND edit, int index) const {
        const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
        return POINT{static_cast<SHORT>(LOWORD(at)), static_cast<SHORT>(HIWORD(at)) + 4};
    }
};

using Sel = std::pair<DWORD, DWORD>;

TEST_F(EditTest, TypingTellsTheParentUpdateThenChangeForEveryCharacter) {
    const HWND edit = MakeEdit();
    Type(L"Ab1");
    EXPECT_EQ(Text(edit), L"Ab1");
    // Three characters give three pairs, six codes in all, with the update always ahead of the
    // change.
    EXPECT_EQ(CommandCodes(100), (std::vector<UINT>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE,
                                                    EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(Selection(edit), Sel(3, 3));
    EXPECT_TRUE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
}

TEST_F(EditTest, TextSetByTheProgramIsNotModifiedAndMultiLineBoxesStayQuiet) {
    const HWND single = MakeEdit();
    // Typing sets the modified flag first, so the later check proves that setting the text clears
    // it.
    Type(L"x");
    ClearNotices();
    SetWindowTextW(single, L"set");
    EXPECT_EQ(CommandCodes(100), (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
    EXPECT_FALSE(SendMessageW(single, EM_GETMODIFY, 0, 0));
    EXPECT_EQ(Text(single), L"set");
    EXPECT_EQ(GetWindowTextLengthW(single), 3);

    const HWND multi = Make(WC_EDITW, L"", ES_MULTILINE, CRect(10, 50, 210, 150), 101);
    ClearNotices();
    // The lone LF is stored as CR LF, so the 7 characters passed in are read back as 8.
    SetWindowTextW(multi, L"one\ntwo");
    EXPECT_EQ(CommandCodes(101), std::vector<UINT>{EN_UPDATE});
    EXPECT_EQ(Text(multi), L"one\r\ntwo") << "lines are kept apart with CR LF";
}

TEST_F(EditTest, ShiftArrowsSelectAndTheClipboardCopiesAndPastes) {
    const HWND edit = MakeEdit(ES_AUTOHSCROLL, L"hello world");
    SetSel(edit, 0, 0);
    Key(VK_RIGHT, kShift);
    Key(VK_RIGHT, kShift);
    Key(VK_RIGHT, kShift);
    EXPECT_EQ(Selection(edit), Sel(0, 3));
    Key('C', kCtrl);
    EXPECT_EQ(TextClipboard::Get(), std::wstring(L"hel"));
    // Moving to the end drops the selection. Otherwise the paste would replace "hel" with itself
    // and leave the text unchanged.
    Key(VK_END);
    EXPECT_EQ(Selection(edit), Sel(11, 11));
    Key('V', kCtrl);
    EXPECT_EQ(Text(edit), L"hello worldhel");
    EXPECT_EQ(Selection(edit), Sel(14, 14));

    // Shift+Home selects back to the start; typing replaces the selection.
    Key(VK_HOME, kShift);
    EXPECT_EQ(Selection(edit), Sel(0, 14));
    Key('X', kCtrl);
    EXPECT_EQ(Text(edit), L"");
    EXPECT_EQ(TextClipboard::Get(), std::wstring(L"hello worldhel"));
}

TEST_F(EditTest, MovementKeysTable) {
    struct Case {
        int caret;
        UINT vk;
        UINT modifiers;
        Sel expected;
    };
    // "one two  three"
    const Case cases[] = {
        {5, VK_LEFT, 0, {4, 4}},      {0, VK_LEFT, 0, {0, 0}},
        {5, VK_RIGHT, 0, {6, 6}},     {14, VK_RIGHT, 0, {14, 14}},
        {5, VK_LEFT, kCtrl, {4, 4}},  {4, VK_LEFT, kCtrl, {0, 0}},
        {0, VK_RIGHT, kCtrl, {4, 4}}, {4, VK_RIGHT, kCtrl, {9, 9}},
        {5, VK_HOME, 0, {0, 0}},      {5, VK_END, 0, {14, 14}},
        {5, VK_END, kShift, {5, 14}}, {5, VK_LEFT, kShift | kCtrl, {4, 5}},
    };
    const HWND edit = MakeEdit(ES_AUTOHSCROLL, L"one two  three");
    for (const Case& c : cases) {
        SetSel(edit, c.caret, c.caret);
        Key(c.vk, c.modifiers);
        EXPECT_EQ(Selection(edit), c.expected) << "caret " << c.caret << " key " << c.vk;
    }
    // Left or Right with a selection collapses it to that side.
    SetSel(edit, 2, 6);
    Key(VK_LEFT);
    EXPECT_EQ(Selection(edit), Sel(2, 2));
    SetSel(edit, 2, 6);
    // The caret lands on 6 itself, not on 7: collapsing uses up the key press.
    Key(VK_RIGHT);
    EXPECT_EQ(Selection(edit), Sel(6, 6));
}

TEST_F(EditTest, SetSelectionMessagesTable) {
    struct Case {
        int start;
        int end;
        Sel expected;
    };
    // An end of -1 means the end of the text, reversed ends are put in order, and 99 is cut to the
    // length of 6.
    const Case cases[] = {
        {0, -1, {0, 6}}, {2, 4, {2, 4}},  {4, 2, {2, 4}},
        {3, 99, {3, 6}}, {-1, 0, {4, 4}}, // deselects, keeping the caret
    };
    const HWND edit = MakeEdit(ES_AUTOHSCROLL, L"abcdef");
    for (const Case& c : cases) {
        // Every row starts from 2 to 4, which gives the row with start -1 a caret at 4 to keep.
        SetSel(edit, 2, 4);
        SetSel(edit, c.start, c.end);
        EXPECT_EQ(Selection(edit), c.expected) << c.start << ", " << c.end;
    }
    // The last row left both ends at 4. With no pointers given, the answer comes from the return
    // value, start in the low word and end in the high word.
    EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(4, 4));
    EXPECT_TRUE(CommandCodes(100).empty()) << "selecting changes no text";
}

TEST_F(EditTest, MouseClicksPlaceTheCaretAndDragsSelect) {
    const HWND edit = MakeEdit(ES_AUTOHSCROLL, L"alpha beta gamma");
    Click(edit, CharPoint(edit, 6));
    EXPECT_EQ(Selection(edit), Sel(6, 6));
    // Shift keeps the anchor at 6 from the plain click and moves only the other end.
    Click(edit, CharPoint(edit, 10), kShift);
    EXPECT_EQ(Selection(edit), Sel(6, 10));
    // Lets time pass so that the next press isn't paired with this click as a double click.
    harness.Advance(1000);

    harness.Drag(Harness::ScreenPoint(edit, CharPoint(edit, 1)),
                 Harness::ScreenPoint(edit, CharPoint(edit, 4)));
    harness.Pump();
    EXPECT_EQ(Selection(edit), Sel(1, 4));
    // The box must give up the mouse when the button is released, or later mouse input would still
    // go to it.
    EXPECT_EQ(GetCapture(), nullptr);
    harness.Advance(1000);

    // Character 12 lies inside "gamma", which runs from 11 to the end at 16.
    DoubleClick(edit, CharPoint(edit, 12));
    EXPECT_EQ(Selection(edit), Sel(11, 16)) << "a double click selects the word";
}

TEST_F(EditTest, UndoRevertsTheLastChangeAndASecondUndoRedoesIt) {
    const HWND edit = MakeEdit(ES_AUTOHSCROLL, L"base");
    SetSel(edit, 4, 4);
    // The text given at creation is not a change that can be undone.
    EXPECT_FALSE(SendMessageW(edit, EM_CANUNDO, 0, 0));
    Type(L" text");
    EXPECT_TRUE(SendMessageW(edit, EM_CANUNDO, 0, 0));
    Key('Z', kCtrl);
    EXPECT_EQ(Text(edit), L"base") << "typing in a row is one change";
    EXPECT_EQ(Selection(edit), Sel(4, 4));
    EXPECT_TRUE(SendMessageW(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(edit), L"base text");

    // A paste is its own change.
    TextClipboard::Set(host, L"!");
    Key(VK_END);
    Key('V', kCtrl);
    Type(L"?");
    EXPECT_EQ(Text(edit), L"base text!?");
    // Takes back only the "?", because the paste before it ended the earlier run of typing.
    SendMessageW(edit, WM_UNDO, 0, 0);
    EXPECT_EQ(Text(edit), L"base text!");
    // Without this, the next undo would bring the "?" back, as a second undo reverses the first.
    SendMessageW(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(SendMessageW(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(edit), L"base text!");
}

TEST_F(EditTest, ReadOnlyBoxesRefuseChangesButStillCopy) {
    const HWND edit = MakeEdit(ES_AUTOHSCROLL | ES_READONLY, L"fixed");
    const int beeps = harness.Beeps();
    Type(L"x");
    EXPECT_EQ(Text(edit), L"fixed");
    EXPECT_GT(harness.Beeps(), beeps);
    SetSel(edit, 0, -1);
    // The check below for no text also relies on the clipboard holding none when the test begins.
    SendMessageW(edit, WM_CUT, 0, 0);
    EXPECT_EQ(Text(edit), L"fixed");
    EXPECT_FALSE(TextClipboard::Get()) << "cut copies nothing either";
    TextClipboard::Set(host, L"other");
    SendMessageW(edit, WM_COPY, 0, 0);
    EXPECT_EQ(TextClipboard::Get(), std::wstring(L"fixed"));
    Key(VK_DELETE);
    EXPECT_EQ(Text(edit), L"fixed");

    SendMessageW(edit, EM_SETREADONLY, FALSE, 0);
    EXPECT_FALSE(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY);
    // The whole text is still selected from before, so a single Delete empties the box.
    Key(VK_DELETE);
    EXPECT_EQ(Text(edit), L"");
}

TEST_F(EditTest, TheLimitCutsTypedAndPastedText) {
    const HWND edit = MakeEdit();
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 32767);
    SendMessageW(edit, EM_LIMITTEXT, 5, 0);
    Type(L"abcdefg");
    EXPECT_EQ(Text(edit), L"abcde");
    // The first five characters fit; the refused ones are reported, so this code comes last.
    EXPECT_EQ(CommandCodes(100).back(), EN_MAXTEXT);
    SetSel(edit, 1, 3);
    TextClipboard::Set(host, L"XYZW");
    // The box is full at 5 characters, but replacing "bc" frees two places, so only "XY" of the
    // four goes in.
    Key('V', kCtrl);
    EXPECT_EQ(Text(edit), L"aXYde") << "the selection's room and no more";
    // Zero asks for the largest limit rather than for no text at all.
    SendMessageW(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
    // The limit does not apply to text the program sets.
    SendMessageW(edit, EM_LIMITTEXT, 2, 0);
    SetWindowTextW(edit, L"longer");
    EXPECT_EQ(Text(edit), L"longer");
}

TEST_F(EditTest, StylesFilterTypedCharacters) {
    struct Case {
        DWORD style;
        const wchar_t* typed;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {ES_NUMBER, L"a1b2", L"12"},
        {ES_UPPERCASE, L"Mixed", L"MIXED"},
        {ES_LOWERCASE, L"Mixed", L"mixed"},
    };
    for (const Case& c : cases) {
        const HWND edit = MakeEdit(ES_AUTOHSCROLL | c.style);
        Type(c.typed);
        EXPECT_EQ(Text(edit), c.expected);
        // Each pass makes a box with the same ID and position, so the old one goes first.
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, PasswordBoxesKeepTheirTextOffTheClipboard) {
    const HWND edit = MakeEdit(ES_AUTOHSCROLL | ES_PASSWORD);
    EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), L'*');
    Type(L"secret");
    EXPECT_EQ(Text(edit), L"secret");
    // Puts known text on the clipboard, so a copy or cut that wrongly worked would show by
    // replacing it.
    TextClipboard::Set(host, L"before");
    SetSel(edit, 0, -1);
    Key('C', kCtrl);
    Key('X', kCtrl);
    EXPECT_EQ(TextClipboard::Get(), std::wstring(L"before"));
    EXPECT_EQ(Text(edit), L"secret");
}

TEST_F(EditTest, WithoutAutoScrollASingleLineTakesOnlyWhatFits) {
    const HWND narrow = MakeEdit(0, L"", CRect(10, 10, 60, 31));
    Type(L"wwwwwwwwwwwwwwwwwwww");
    const int kept = GetWindowTextLengthW(narrow);
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 20);
    EXPECT_EQ(CommandCodes(100).back(), EN_MAXTEXT);

    // This box takes the focus from the narrow one, so the second run of typing goes here.
    const HWND scrolling = MakeEdit(ES_AUTOHSCROLL, L"", CRect(10, 40, 60, 61));
    Type(L"wwwwwwwwwwwwwwwwwwww");
    EXPECT_EQ(GetWindowTextLengthW(scrolling), 20);
    RECT client{};
    GetClientRect(scrolling, &client);
    // Index 20 is one past the last character, which is where the caret stands after typing.
    const POINT caret = CharPoint(scrolling, 20);
    EXPECT_GT(caret.x, 0);
    EXPECT_LT(caret.x, client.right) << "the text scrolled to keep the caret in view";
    // The first character has scrolled out past the left edge, hence the negative x.
    EXPECT_LT(static_cast<SHORT>(LOWORD(SendMessageW(scrolling, EM_POSFROMCHAR, 0, 0))), 0);
    Key(VK_HOME);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(SendMessageW(scrolling, EM_POSFROMCHAR, 0, 0))), 1);
}

TEST_F(EditTest, MultiLineBoxesBreakLinesAndMoveBetweenThem) {
    const HWND edit =
        MakeEdit(ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN, L"", CRect(10, 10, 210, 110));
    Type(L"first");
    Key(VK_RETURN);
    Type(L"2nd");
    Key(VK_RETURN);
    Type(L"the third");
    EXPECT_EQ(Text(edit), L"first\r\n2nd\r\nthe third");
    EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 3);
    // Each break counts as two characters: "first" and its break fill 0 to 6, "2nd" and its break
    // 7 to 11, so the third line starts at 12. A line that doesn't exist gives -1.
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 2, 0), 12);
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 3, 0), -1);
    // Takes a character index, not a line number: 7 is the first character of "2nd".
    EXPECT_EQ(SendMessageW(edit, EM_LINELENGTH, 7, 0), 3);
    EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, 13, 0), 2);

    Key(VK_UP);
    EXPECT_EQ(Selection(edit).first, 10u) << "the end of the shorter line above";
    Key(VK_UP);
    const DWORD onFirst = Selection(edit).first;
    // The column reached depends on glyph widths, so only the line's end at 5 is used as a bound.
    EXPECT_LE(onFirst, 5u);
    Key(VK_END);
    Key(VK_RIGHT);
    EXPECT_EQ(Selection(edit), Sel(7, 7)) << "Right steps over the whole line break";
    Key(VK_BACK);
    EXPECT_EQ(Text(edit), L"first2nd\r\nthe third") << "Backspace joins the lines";
    EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 2);

    wchar_t line[16] = {};
    const WORD capacity = 15;
    // EM_GETLINE reads the buffer's size in characters from its first word, so this must be
    // written before the call. The copied line isn't terminated by the message, which is why the
    // string below is built from the returned count.
    std::memcpy(line, &capacity, sizeof(capacity));
    EXPECT_EQ(SendMessageW(edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 9);
    EXPECT_EQ(std::wstring(line, 9), L"the third");
}

TEST_F(EditTest, MultiLineBoxesWithoutHorizontalScrollWrapWords) {
    const HWND edit = MakeEdit(ES_MULTILINE, L"", CRect(10, 10, 110, 210));
    Type(L"many short words that will never fit on a single line of this box");
    const LRESULT lines = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
    EXPECT_GT(lines, 3);
    // Every line but the last ends after a space, and no word is cut.
    const std::wstring text = Text(edit);
    for (LRESULT i = 1; i < lines; ++i) {
        const auto start = static_cast<std::size_t>(SendMessageW(edit, EM_LINEINDEX, i, 0));
        EXPECT_EQ(text[start - 1], L' ') << "line " << i;
    }
}

TEST_F(EditTest, FocusIsReportedAndCarriesTheCaret) {
    const HWND first = MakeEdit(ES_AUTOHSCROLL, L"abc");
    const HWND second = Make(WC_EDITW, L"", ES_AUTOHSCROLL, CRect(10, 40, 210, 61), 101);
    ClearNotices();
    SendMessageW(first, EM_SETSEL, 3, 3);
    SetFocus(second);
    SetFocus(first);
    EXPECT_EQ(CommandCodes(100), (std::vector<UINT>{EN_KILLFOCUS, EN_SETFOCUS}));
    EXPECT_EQ(CommandCodes(101), (std::vector<UINT>{EN_SETFOCUS, EN_KILLFOCUS}));
    POINT caret{};
    GetCaretPos(&caret);
    // Only x is compared, because CharPoint shifts y.
    EXPECT_EQ(caret.x, CharPoint(first, 3).x);
    EXPECT_EQ(SendMessageW(first, WM_GETDLGCODE, 0, 0),
              DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, TheSelectionShowsOnlyWhileFocusedUnlessAskedToStay) {
    const HWND edit = MakeEdit(ES_AUTOHSCROLL, L"selected text");
    const HWND keep = Make(WC_EDITW, L"selected text", ES_AUTOHSCROLL | ES_NOHIDESEL,
                           CRect(10, 40, 210, 61), 101);
    SetSel(edit, 0, -1);
    SetSel(keep, 0, -1);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Covers the beginning of the text, where the highlight is painted when the selection shows.
    const CRect text(0, 0, 60, 17);
    EXPECT_GT(Render(edit)->Count(text, highlight), 100);
    SetFocus(keep);
    EXPECT_EQ(Render(edit)->Count(text, highlight), 0);
    EXPECT_GT(Render(keep)->Count(text, highlight), 100);
    // Takes the focus away from the second box, whose ES_NOHIDESEL style must keep its highlight
    // painted.
    SetFocus(edit);
    EXPECT_GT(Render(keep)->Count(text, highlight), 100);
}

TEST_F(EditTest, CopiedTextIsOnTheProgramsClipboardAndItsTextPastes) {
    const HWND edit = MakeEdit(ES_AUTOHSCROLL, L"copy me");
    SetSel(edit, 0, 4);
    SendMessageW(edit, WM_COPY, 0, 0);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT)) << "as text of either kind";
    ASSERT_TRUE(OpenClipboard(host));
    const auto* copied = static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT)));
    ASSERT_TRUE(copied);
    EXPECT_EQ(std::string(copied), "copy");
    // Frees the data that the copied pointer refers to, so the text is compared before this point.
    EXPECT_TRUE(EmptyClipboard());
    const std::wstring text = L"pasted";
    // The clipboard needs a movable block, and the extra character holds the terminating null.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    // Once this succeeds the clipboard owns the block, so the test doesn't free it.
    SetClipboardData(CF_UNICODETEXT, block);
    // Must come before the paste, since the box can't open the clipboard while it is held open
    // here.
    CloseClipboard();
    SetSel(edit, 0, -1);
    SendMessageW(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(edit), L"pasted");
}

TEST_F(EditTest, ClearDeletesTheSelectionAndReplaceSelectionMarksModified) {
    const HWND edit = MakeEdit(ES_AUTOHSCROLL, L"abcdef");
    SetSel(edit, 1, 3);
    SendMessageW(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(edit), L"adef");
    // Clears the flag set by the deletion, so the final check shows that the replacement sets it
    // again.
    SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
    // The deletion left an empty selection at 1, so this inserts there and moves the caret to 1 +
    // 2 = 3.
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"XY"));
    EXPECT_EQ(Text(edit), L"aXYdef");
    EXPECT_EQ(Selection(edit), Sel(3, 3));
    EXPECT_TRUE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
    EXPECT_EQ(CommandCodes(100), (std::vector<UINT>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
}

} // namespace
} // namespace platform::controls::testing
