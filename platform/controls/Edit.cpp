/*
 * Implements a text box, single-line or multi-line, that holds its whole text in one string and
 * works out everything else from character indices into it. Window messages enter through
 * OnMessage; keys, the mouse and the edit messages end either in Select, which moves the anchor
 * and caret, or in Replace, through which insertions and deletions pass. Layout cuts the text into
 * line records, and the index, position, scrolling and painting code reads those records, so it
 * has to run after a change of text, font or size and before any of them. The undo state is a
 * single snapshot, shared by typing, pasting and deleting.
 */
#include "platform/controls/Edit.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/controls/Controls.h"
#include "platform/controls/MeasureDc.h"
#include "platform/controls/TextClipboard.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwctype>

namespace platform::controls {

namespace {

// The limit in force until EM_LIMITTEXT sets another. It bounds what Replace inserts; the
// constructor and SetText store their text without looking at it.
constexpr int kDefaultLimit = 32767;
// What EM_LIMITTEXT with 0 gives a single-line box; a multi-line box gets INT_MAX instead.
constexpr int kUnlimitedSingleLine = 0x7FFFFFFE;

bool IsBreak(wchar_t ch) {
    return ch == L'\r' || ch == L'\n';
}

// Anything that is not white space counts, punctuation included, so "end." is one word for
// wrapping, word moves and double clicks. CR and LF are white space, which lets word moves cross
// from line to line.
bool IsWordCharacter(wchar_t ch) {
    return !std::iswspace(static_cast<wint_t>(ch));
}

// Multi-line text keeps its lines apart with CR LF; a lone LF or CR becomes CR LF.
std::wstring NormalizeBreaks(const std::wstring& text) {
    // CR LF is consumed as a pair, so text already in this form passes through unchanged and
    // normalizing twice does no harm. For example "a\nb\r\nc" becomes "a\r\nb\r\nc", while LF
    // followed by CR counts as two breaks.
    std::wstring result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t ch = text[i];
        if (ch == L'\r') {
            result += L"\r\n";
            if (i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
        } else if (ch == L'\n') {
            result += L"\r\n";
        } else {
            result += ch;
        }
    }
    return result;
}

} // namespace

// The scroll bar flags are taken from the creation style once, and only for a multi-line box.
// Laying out here means m_lines already holds at least one line before the first message arrives,
// which the lookups that index it rely on.
Edit::Edit(HWND hwnd, const CREATESTRUCTW& create)
    : Control(hwnd), m_verticalBar((create.style & ES_MULTILINE) && (create.style & WS_VSCROLL)),
      m_horizontalBar((create.style & ES_MULTILINE) && (create.style & WS_HSCROLL)) {
    m_limit = kDefaultLimit;
    if (create.style & ES_PASSWORD)
        m_password = L'*';
    // The name can be a resource ordinal packed into the pointer, which must not be read as a
    // string.
    if (create.lpszName && !IS_INTRESOURCE(create.lpszName)) {
        m_text = create.lpszName;
        if (create.style & ES_MULTILINE)
            m_text = NormalizeBreaks(m_text);
    }
    Layout();
}

// The text as drawn and measured. A masked box returns one mask character for each real one, so
// indices and columns stay the same for both. The range must lie within the text, since substr
// throws when the start is past the end.
std::wstring Edit::Shown(int start, int length) const {
    if (m_password && !IsMultiLine())
        return std::wstring(static_cast<std::size_t>(length), m_password);
    return m_text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

// ---- Layout

CRect Edit::TextArea() const {
    // Margins wider than the box give an area of zero width, not a negative one. A single line
    // starts one pixel lower when the box is at least two pixels taller than the line.
    CRect area = Client();
    area.left += m_leftMargin;
    area.right = std::max(area.left, area.right - m_rightMargin);
    if (!IsMultiLine() && area.Height() >= m_lineHeight + 2)
        area.top += 1;
    return area;
}

// Rebuilds m_lines from scratch, so any reference to a Line held across this call dangles. Each
// record has a start, a length without its break, and the break's length, which is 0 for a wrapped
// line and for the last one. A single line is one record over the whole text.
void Edit::Layout() {
    m_lineHeight = LineHeight();
    m_lines.clear();
    if (!IsMultiLine()) {
        m_lines.push_back(Line{0, Length(), 0});
        return;
    }
    const int width = TextArea().Width();
    MeasureDc measure(Font());
    int start = 0;
    // Each pass takes one hard line, up to a break or the end of the text. Text that ends in a
    // break gets one more, empty line for the caret to stand on: "a\r\n" gives a line at 0 of
    // length 1 and a line at 3 of length 0.
    for (;;) {
        int end = start;
        while (end < Length() && !IsBreak(m_text[static_cast<std::size_t>(end)]))
            ++end;
        int breakLength = 0;
        if (end < Length())
            breakLength = (m_text[static_cast<std::size_t>(end)] == L'\r' && end + 1 < Length() &&
                           m_text[static_cast<std::size_t>(end) + 1] == L'\n')
                              ? 2
                              : 1;
        // Wrap the hard line into lines that fit, breaking after white space where it can.
        int lineStart = start;
        if (WrapsWords() && width > 0) {
            while (lineStart < end) {
                const std::wstring_view rest(m_text.data() + lineStart,
                                             static_cast<std::size_t>(end - lineStart));
                const std::vector<int> offsets = measure.Offsets(rest);
                // Counts the characters whose right edge lies within the width. When all of them
                // fit, the rest of the hard line needs no more cutting.
                int fit = 0;
                while (fit < static_cast<int>(offsets.size()) &&
                       offsets[static_cast<std::size_t>(fit)] <= width)
                    ++fit;
                if (fit >= static_cast<int>(rest.size()))
                    break;
                // Walks back from the first character that does not fit to white space. With
                // "hello world" and 8 characters fitting, cut goes from 8 back to the space at 5,
                // then becomes 6, so "hello " stays here and "world" opens the next line.
                int cut = fit;
                while (cut > 0 && IsWordCharacter(rest[static_cast<std::size_t>(cut)]))
                    --cut;
                if (cut > 0) {
                    // Break after the white space; the spaces stay on this line.
                    ++cut;
                    while (cut < static_cast<int>(rest.size()) &&
                           !IsWordCharacter(rest[static_cast<std::size_t>(cut)]))
                        ++cut;
                } else {
                    // No white space to break at, so the word itself is split where it stops
                    // fitting. Taking at least one character keeps the loop advancing when even
                    // one is wider than the box.
                    cut = std::max(fit, 1);
                }
                m_lines.push_back(Line{lineStart, cut, 0});
                lineStart += cut;
            }
        }
        // The last piece of the hard line carries the break's length. That is how LineOf tells a
        // real line end from a wrapped one.
        m_lines.push_back(Line{lineStart, end - lineStart, breakLength});
        if (end >= Length())
            break;
        start = end + breakLength;
    }
}

int Edit::LineOf(int index) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        const int end = line.start + line.length;
        // The position at the end of a wrapped line belongs to the next line.
        if (index < end || (index == end && (line.breakLength > 0 || i + 1 == m_lines.size())))
            return static_cast<int>(i);
        if (index < end + line.breakLength)
            return static_cast<int>(i);
    }
    return static_cast<int>(m_lines.size()) - 1;
}

// The top left corner of a character in client coordinates, with both scroll positions taken off,
// so it can lie outside the box. An index inside a line break is clamped to the end of its line.
POINT Edit::PositionOf(int index) const {
    const CRect area = TextArea();
    const int lineIndex = LineOf(index);
    const Line& line = m_lines[static_cast<std::size_t>(lineIndex)];
    const int column = std::clamp(index - line.start, 0, line.length);
    const int width = MeasureDc(Font()).Width(Shown(line.start, column));
    int x = area.left + width - m_scrollX;
    if (!IsMultiLine() || !(Style() & ES_AUTOHSCROLL)) {
        const int lineWidth = MeasureDc(Font()).Width(Shown(line.start, line.length));
        if (Style() & ES_CENTER)
            x += (area.Width() - lineWidth) / 2;
        else if (Style() & ES_RIGHT)
            x += area.Width() - lineWidth;
    }
    return POINT{x, area.top + (lineIndex - m_firstLine) * m_lineHeight};
}

// Finds the caret position nearest to a point, the counterpart of PositionOf. Lines are clamped to
// those that exist, so a point below the text lands in the last one.
int Edit::IndexAt(POINT client) const {
    const CRect area = TextArea();
    int lineIndex = m_firstLine;
    if (m_lineHeight > 0)
        lineIndex += (client.y - area.top) / m_lineHeight - (client.y < area.top ? 1 : 0);
    lineIndex = std::clamp(lineIndex, 0, static_cast<int>(m_lines.size()) - 1);
    const Line& line = m_lines[static_cast<std::size_t>(lineIndex)];
    // Taking the line's origin from PositionOf brings in scrolling and alignment, which leaves x
    // as a plain distance from the line's first character.
    const int origin = PositionOf(line.start).x;
    const std::vector<int> offsets = MeasureDc(Font()).Offsets(Shown(line.start, line.length));
    const int x = client.x - origin;
    int previous = 0;
    for (int i = 0; i < line.length; ++i) {
        const int next = offsets[static_cast<std::size_t>(i)];
        // The caret goes to whichever side of the character is nearer. With characters 10 pixels
        // wide, x from 0 to 4 gives the first index, and 5 to 14 the second.
        if (x < (previous + next + 1) / 2)
            return line.start + i;
        previous = next;
    }
    return line.start + line.length;
}

int Edit::VisibleLines() const {
    // Counts whole lines only, but at least one, so that paging moves even in a box lower than a
    // line.
    return m_lineHeight > 0 ? std::max(1, TextArea().Height() / m_lineHeight) : 1;
}

void Edit::ScrollCaretIntoView() {
    // Changes the scroll positions and the bars but neither repaints nor moves the system caret;
    // callers follow it with Invalidate and PlaceCaret. It needs a current layout.
    const CRect area = TextArea();
    if (IsMultiLine()) {
        const int lineIndex = LineOf(m_caret);
        if (lineIndex < m_firstLine)
            m_firstLine = lineIndex;
        else if (lineIndex >= m_firstLine + VisibleLines())
            m_firstLine = lineIndex - VisibleLines() + 1;
    }
    // Wrapped text and a single line without ES_AUTOHSCROLL do not scroll sideways, so any
    // leftover offset is dropped.
    if (WrapsWords() || (!IsMultiLine() && !(Style() & ES_AUTOHSCROLL))) {
        m_scrollX = 0;
        UpdateScrollBars();
        return;
    }
    // PositionOf has already taken the scroll offset off; adding it back gives the caret's
    // distance from the start of the unscrolled line, which can be compared with m_scrollX.
    const int x = PositionOf(m_caret).x + m_scrollX - area.left;
    if (x < m_scrollX) {
        // Moving left past the edge shows a third of the box more than needed.
        m_scrollX = std::max(0, x - area.Width() / 3);
    } else if (x >= m_scrollX + area.Width()) {
        // Overshoots by a third of the box so that typing does not scroll at each character. With
        // a box 90 wide and the caret at 100, the result is 41; if the line also ends at 100, the
        // clamp below brings it back to 11, which puts the caret in the last pixel column.
        m_scrollX = x - area.Width() + 1 + area.Width() / 3;
    }
    // Never leave empty room after the end of the text.
    const Line& line = m_lines[static_cast<std::size_t>(LineOf(m_caret))];
    const int lineWidth = MeasureDc(Font()).Width(Shown(line.start, line.length));
    m_scrollX = std::clamp(m_scrollX, 0, std::max(0, std::max(lineWidth, x) - area.Width() + 1));
    UpdateScrollBars();
}

void Edit::UpdateScrollBars() {
    if (m_verticalBar) {
        // SIF_DISABLENOSCROLL greys the bar when everything fits instead of removing it. Removing
        // it would change the client width, and with it the wrapping.
        SCROLLINFO info{sizeof(info),
                        SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                        0,
                        std::max(0, static_cast<int>(m_lines.size()) - 1),
                        static_cast<UINT>(VisibleLines()),
                        m_firstLine,
                        0};
        SetScrollInfo(Window(), SB_VERT, &info, TRUE);
    }
    if (m_horizontalBar) {
        // The horizontal range is the widest line, so each line is measured again on every update.
        MeasureDc measure(Font());
        int widest = 0;
        for (const Line& line : m_lines)
            widest = std::max(widest, measure.Width(Shown(line.start, line.length)));
        SCROLLINFO info{sizeof(info),
                        SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                        0,
                        widest,
                        static_cast<UINT>(std::max(1, TextArea().Width())),
                        m_scrollX,
                        0};
        SetScrollInfo(Window(), SB_HORZ, &info, TRUE);
    }
}

// Works on either axis through a reference to that axis's scroll position: lines vertically,
// pixels horizontally, where one step is the width of an "x".
void Edit::OnScroll(int bar, WORD code) {
    const bool vertical = bar == SB_VERT;
    const int line = vertical ? 1 : MeasureDc(Font()).Width(L"x");
    const int page = vertical ? VisibleLines() : TextArea().Width();
    int& position = vertical ? m_firstLine : m_scrollX;
    const int last = vertical ? std::max(0, static_cast<int>(m_lines.size()) - 1) : INT_MAX;
    switch (code) {
    case SB_LINEUP:
        position -= line;
        break;
    case SB_LINEDOWN:
        position += line;
        break;
    case SB_PAGEUP:
        position -= page;
        break;
    case SB_PAGEDOWN:
        position += page;
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = last;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The thumb position is asked from the bar because the message carries only 16 bits of it,
        // too few for a long text.
        SCROLLINFO info{sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(Window(), bar, &info);
        position = info.nTrackPos;
        break;
    }
    default:
        // Other codes, such as the end of scrolling, change nothing and so skip the repaint.
        return;
    }
    position = std::clamp(position, 0, last);
    UpdateScrollBars();
    Invalidate();
    PlaceCaret();
}

void Edit::PlaceCaret() {
    // A thread's windows share one caret, so moving it without the focus would disturb the window
    // that has it.
    if (!HasFocus())
        return;
    const POINT point = PositionOf(m_caret);
    SetCaretPos(point.x, point.y);
}

// ---- Changes

void Edit::SaveUndo() {
    // Keeps one level only: the whole text and selection as they are before the change. It has to
    // be called before m_text is touched.
    m_undoText = m_text;
    m_undoAnchor = m_anchor;
    m_undoCaret = m_caret;
    m_canUndo = true;
}

// Swaps the current state with the snapshot, so a second undo brings the change back. m_canUndo
// stays set for that reason, and ending the typing run makes the next character take a snapshot of
// its own.
void Edit::Undo() {
    if (!m_canUndo)
        return;
    std::swap(m_text, m_undoText);
    std::swap(m_anchor, m_undoAnchor);
    std::swap(m_caret, m_undoCaret);
    m_anchor = std::min(m_anchor, Length());
    m_caret = std::min(m_caret, Length());
    m_typing = false;
    m_modified = true;
    Layout();
    ScrollCaretIntoView();
    Command(EN_UPDATE);
    Invalidate();
    PlaceCaret();
    Command(EN_CHANGE);
}

// Replaces the characters from `from` to `to` and leaves the caret after the inserted text. The
// text is first adapted to the box: line breaks, letter case, the limit, then the width. Returns
// false when nothing is left to insert or delete.
bool Edit::Replace(int from, int to, std::wstring insert, bool user, bool canUndo) {
    from = std::clamp(from, 0, Length());
    to = std::clamp(to, from, Length());
    if (IsMultiLine()) {
        insert = NormalizeBreaks(insert);
    } else {
        // A single line takes pasted text up to its first line break.
        const auto cut = insert.find_first_of(L"\r\n");
        if (cut != std::wstring::npos)
            insert.resize(cut);
    }
    const DWORD style = Style();
    if (style & ES_UPPERCASE)
        std::transform(insert.begin(), insert.end(), insert.begin(),
                       [](wchar_t ch) { return static_cast<wchar_t>(std::towupper(ch)); });
    else if (style & ES_LOWERCASE)
        std::transform(insert.begin(), insert.end(), insert.begin(),
                       [](wchar_t ch) { return static_cast<wchar_t>(std::towlower(ch)); });

    bool truncated = false;
    // The characters being replaced free their room. With a limit of 10, a text of 8 and 3 of them
    // selected, 5 more fit. The room can be negative, since text set by the program may exceed the
    // limit, hence the floor of 0 below.
    const long long room = static_cast<long long>(m_limit) - (Length() - (to - from));
    if (static_cast<long long>(insert.size()) > room) {
        insert.resize(static_cast<std::size_t>(std::max(0LL, room)));
        truncated = true;
    }
    // A single line that does not scroll takes only what fits in the box.
    if (!IsMultiLine() && !(style & ES_AUTOHSCROLL) && !insert.empty()) {
        MeasureDc measure(Font());
        const int width = TextArea().Width();
        // Measures the whole text as it would become and drops characters from the end of the
        // insertion until it fits. If the existing text already fills the box, nothing of the
        // insertion is left.
        while (!insert.empty()) {
            std::wstring after = m_text;
            after.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from),
                          insert);
            const int shown = m_password ? measure.Width(std::wstring(after.size(), m_password))
                                         : measure.Width(after);
            if (shown <= width)
                break;
            insert.pop_back();
            truncated = true;
        }
    }
    // Nothing to insert and nothing selected means no change, so there is no snapshot and no
    // EN_CHANGE; only a refusal is reported. With a selection, an insertion cut to nothing still
    // deletes it.
    if (insert.empty() && from == to) {
        if (truncated)
            Command(EN_MAXTEXT);
        return false;
    }
    // In a typing run the snapshot from its first character is kept, so one undo removes the whole
    // run. A change that cannot be undone drops the older snapshot, since restoring it would
    // silently take this change back too.
    if (canUndo && !m_typing)
        SaveUndo();
    else if (!canUndo)
        m_canUndo = false;
    m_text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), insert);
    m_anchor = m_caret = from + static_cast<int>(insert.size());
    if (user)
        m_modified = true;
    // The lines and caret are brought up to date before the first notification, because the parent
    // may query the box while handling it. EN_UPDATE comes before the repaint is requested,
    // EN_CHANGE after.
    Layout();
    ScrollCaretIntoView();
    Command(EN_UPDATE);
    Invalidate();
    PlaceCaret();
    Command(EN_CHANGE);
    if (truncated)
        Command(EN_MAXTEXT);
    return true;
}

void Edit::ReplaceSelection(const std::wstring& text, bool canUndo) {
    // Ends the typing run first, so that Replace takes a fresh snapshot for this change.
    m_typing = false;
    Replace(SelMin(), SelMax(), text, true, canUndo);
}

// Sets the text on the program's behalf: the caret and scrolling return to the start, and the
// modified mark and undo are cleared. Neither the limit nor the upper or lower case style is
// applied.
void Edit::SetText(const std::wstring& text) {
    m_text = IsMultiLine() ? NormalizeBreaks(text) : text;
    m_anchor = m_caret = 0;
    m_scrollX = 0;
    m_firstLine = 0;
    m_modified = false;
    m_canUndo = false;
    m_typing = false;
    Layout();
    UpdateScrollBars();
    Command(EN_UPDATE);
    Invalidate();
    PlaceCaret();
    // A multi-line box does not report text set by its program.
    if (!IsMultiLine())
        Command(EN_CHANGE);
}

void Edit::Select(int anchor, int caret) {
    // The anchor is the fixed end and the caret the moving one, so the anchor may be the greater
    // of the two. Any move of the caret ends the typing run, and what is typed next is undone
    // separately.
    m_anchor = std::clamp(anchor, 0, Length());
    m_caret = std::clamp(caret, 0, Length());
    m_typing = false;
    ScrollCaretIntoView();
    Invalidate();
    PlaceCaret();
}

// ---- Input

void Edit::Move(int index, bool extend) {
    // Extending keeps the anchor where it is; otherwise both ends go to the index and the
    // selection collapses.
    Select(extend ? m_anchor : index, index);
}

// Skips white space, then the word before it, and so stops at the start of a word. In "one two" it
// goes from 7 to 4 and from there to 0.
int Edit::WordLeft(int index) const {
    while (index > 0 && !IsWordCharacter(m_text[static_cast<std::size_t>(index) - 1]))
        --index;
    while (index > 0 && IsWordCharacter(m_text[static_cast<std::size_t>(index) - 1]))
        --index;
    return index;
}

// Skips the rest of the word and the white space after it, stopping at the start of the next word:
// from 0 to 4 in "one two".
int Edit::WordRight(int index) const {
    while (index < Length() && IsWordCharacter(m_text[static_cast<std::size_t>(index)]))
        ++index;
    while (index < Length() && !IsWordCharacter(m_text[static_cast<std::size_t>(index)]))
        ++index;
    return index;
}

void Edit::Copy() const {
    // An empty selection leaves the clipboard as it was, and masked text is never put there.
    if (SelMin() == SelMax() || m_password)
        return;
    TextClipboard::Set(Window(), m_text.substr(static_cast<std::size_t>(SelMin()),
                                               static_cast<std::size_t>(SelMax() - SelMin())));
}

void Edit::Cut() {
    if (IsReadOnly() || m_password || SelMin() == SelMax())
        return;
    Copy();
    ReplaceSelection(L"", true);
}

void Edit::Paste() {
    if (IsReadOnly())
        return;
    // The clipboard's text passes through Replace like any other, so a single-line box takes only
    // its first line and the limit applies.
    if (auto text = TextClipboard::Get())
        ReplaceSelection(*text, true);
}

void Edit::Clear() {
    if (IsReadOnly() || SelMin() == SelMax())
        return;
    ReplaceSelection(L"", true);
}

void Edit::OnKeyDown(UINT vk) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const int lineIndex = LineOf(m_caret);
    // A reference into m_lines, valid only until the text changes and Layout rebuilds them. Home
    // and End read it before moving, and moving alone does not lay out.
    const Line& line = m_lines[static_cast<std::size_t>(lineIndex)];
    switch (vk) {
    case VK_LEFT:
        // Without Shift or Ctrl, an arrow on a selection only collapses it to the end on that
        // side; the caret does not move a character further.
        if (!shift && SelMin() != SelMax() && !ctrl)
            Move(SelMin(), false);
        else
            Move(ctrl ? WordLeft(m_caret) : std::max(0, m_caret - 1), shift);
        // Step over a whole line break.
        if (m_caret > 0 && m_text[static_cast<std::size_t>(m_caret) - 1] == L'\r' &&
            m_caret < Length() && m_text[static_cast<std::size_t>(m_caret)] == L'\n')
            Move(m_caret - 1, shift);
        break;
    case VK_RIGHT:
        if (!shift && SelMin() != SelMax() && !ctrl) {
            Move(SelMax(), false);
        } else {
            int next = ctrl ? WordRight(m_caret) : std::min(Length(), m_caret + 1);
            // Right passes CR and LF together. In "a\r\nb" it goes from 1 straight to 3, as the
            // caret must not stop between the two.
            if (!ctrl && m_caret < Length() && m_text[static_cast<std::size_t>(m_caret)] == L'\r' &&
                next < Length() && m_text[static_cast<std::size_t>(next)] == L'\n')
                ++next;
            Move(next, shift);
        }
        break;
    case VK_HOME:
        Move(ctrl ? 0 : line.start, shift);
        break;
    case VK_END:
        Move(ctrl ? Length() : line.start + line.length, shift);
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        if (!IsMultiLine()) {
            // A single line takes Up and Down as Left and Right.
            if (vk == VK_UP)
                Move(std::max(0, m_caret - 1), shift);
            else if (vk == VK_DOWN)
                Move(std::min(Length(), m_caret + 1), shift);
            break;
        }
        const int step = (vk == VK_UP || vk == VK_DOWN) ? 1 : VisibleLines();
        const int target = std::clamp(lineIndex + ((vk == VK_UP || vk == VK_PRIOR) ? -step : step),
                                      0, static_cast<int>(m_lines.size()) - 1);
        if (vk == VK_PRIOR || vk == VK_NEXT)
            m_firstLine = std::clamp(m_firstLine + (target - lineIndex), 0,
                                     std::max(0, static_cast<int>(m_lines.size()) - 1));
        // The caret keeps its horizontal pixel position, not its character count, which matters in
        // a proportional font.
        const POINT at = PositionOf(m_caret);
        const int y = TextArea().top + (target - m_firstLine) * m_lineHeight;
        Move(IndexAt(POINT{at.x, y}), shift);
        break;
    }
    case VK_DELETE:
        if (IsReadOnly())
            break;
        if (shift) {
            Cut();
        } else if (SelMin() != SelMax()) {
            ReplaceSelection(L"", true);
        } else if (m_caret < Length()) {
            // Delete takes a CR LF as one character, so that half a break is never left behind.
            // Clearing m_typing gives each deletion its own snapshot.
            int end = m_caret + 1;
            if (m_text[static_cast<std::size_t>(m_caret)] == L'\r' && end < Length() &&
                m_text[static_cast<std::size_t>(end)] == L'\n')
                ++end;
            m_typing = false;
            Replace(m_caret, end, L"", true, true);
        }
        break;
    case VK_INSERT:
        if (ctrl)
            Copy();
        else if (shift)
            Paste();
        break;
    default:
        break;
    }
}

void Edit::OnChar(wchar_t ch) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // Control characters are handled before the read-only test so that selecting and copying still
    // work in a read-only box. Cut and Paste make that test themselves.
    switch (ch) {
    case 0x01: // Ctrl+A
        Select(0, Length());
        return;
    case 0x03: // Ctrl+C
        Copy();
        return;
    case 0x16: // Ctrl+V
        Paste();
        return;
    case 0x18: // Ctrl+X
        Cut();
        return;
    case 0x1A: // Ctrl+Z
        Undo();
        return;
    default:
        break;
    }
    if (IsReadOnly()) {
        MessageBeep(0);
        return;
    }
    if (ch == VK_BACK) {
        if (SelMin() != SelMax()) {
            ReplaceSelection(L"", true);
        } else if (m_caret > 0) {
            // Backspace removes the LF together with the CR before it, joining the two lines in
            // one step.
            int start = m_caret - 1;
            if (m_text[static_cast<std::size_t>(start)] == L'\n' && start > 0 &&
                m_text[static_cast<std::size_t>(start) - 1] == L'\r')
                --start;
            m_typing = false;
            Replace(start, m_caret, L"", true, true);
        }
        return;
    }
    if (ch == L'\r' || ch == L'\n') {
        // Enter inserts a break only in a multi-line box; a single line ignores it without a beep.
        if (IsMultiLine())
            ReplaceSelection(L"\r\n", true);
        return;
    }
    if (ch == L'\t' && !IsMultiLine())
        return;
    if ((ch < L' ' && ch != L'\t') || ctrl)
        return;
    if ((Style() & ES_NUMBER) && !(ch >= L'0' && ch <= L'9')) {
        MessageBeep(0);
        return;
    }
    // A character continues the typing run only when nothing is selected; typing over a selection
    // takes a new snapshot. After "abc" typed in one go, a single undo removes all three letters.
    const bool typingOn = m_typing && SelMin() == SelMax();
    m_typing = typingOn;
    Replace(SelMin(), SelMax(), std::wstring(1, ch), true, true);
    m_typing = true;
}

LRESULT Edit::DialogCode(const MSG* msg) const {
    // DLGC_HASSETSEL lets a dialog select the text when it moves the focus here. Enter is claimed
    // only by a multi-line box with ES_WANTRETURN; otherwise it is left to the dialog's default
    // button. The message pointer may be null when no key is being asked about.
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (IsMultiLine() && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
        (Style() & ES_WANTRETURN))
        code |= DLGC_WANTMESSAGE;
    return code;
}

LRESULT Edit::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        Layout();
        return 0;
    case WM_SIZE:
    case WM_SETFONT: {
        // The base class handles the font message first, so that Layout measures with the new
        // font.
        const LRESULT result = message == WM_SETFONT ? Control::OnMessage(message, wParam, lParam)
                                                     : Default(message, wParam, lParam);
        Layout();
        if (IsMultiLine()) {
            // A new size keeps the lines shown from the same one on.
            m_firstLine = std::clamp(m_firstLine, 0, static_cast<int>(m_lines.size()) - 1);
            UpdateScrollBars();
        } else {
            ScrollCaretIntoView();
        }
        if (HasFocus()) {
            // The caret's height follows the line height, which a new font changes. CreateCaret
            // replaces the old caret with a hidden one, so it has to be shown again.
            CreateCaret(Window(), nullptr, 1, m_lineHeight);
            ShowCaret(Window());
            PlaceCaret();
        }
        return result;
    }
    case WM_GETDLGCODE:
        return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_SETTEXT:
        SetText(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // wParam counts the terminating null, the returned length does not. A buffer of 5 receives
        // "hell" from "hello", and 4 is returned.
        const std::size_t count = std::min(m_text.size(), static_cast<std::size_t>(wParam) - 1);
        std::copy_n(m_text.data(), count, buffer);
        buffer[count] = 0;
        return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
        return Length();
    case WM_SETFOCUS:
        CreateCaret(Window(), nullptr, 1, m_lineHeight);
        PlaceCaret();
        ShowCaret(Window());
        Invalidate();
        Command(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Ends the typing run, so text typed after the focus returns is undone on its own.
        m_typing = false;
        DestroyCaret();
        Invalidate();
        Command(EN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<wchar_t>(wParam));
        return 0;
    case WM_LBUTTONDOWN: {
        // The focus is taken first because PlaceCaret does nothing without it. Shift extends from
        // the existing anchor, and the capture keeps the drag going outside the window.
        SetFocus(Window());
        const int index = IndexAt(CPoint(lParam));
        Move(index, (wParam & MK_SHIFT) != 0);
        SetCapture(Window());
        m_tracking = true;
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        const int index = IndexAt(CPoint(lParam));
        // Grows in both directions from the position clicked. At the edge of a word this selects
        // the word; with white space on both sides the selection is empty.
        int start = index;
        int end = index;
        while (start > 0 && IsWordCharacter(m_text[static_cast<std::size_t>(start) - 1]))
            --start;
        while (end < Length() && IsWordCharacter(m_text[static_cast<std::size_t>(end)]))
            ++end;
        Select(start, end);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_tracking)
            Move(IndexAt(CPoint(lParam)), true);
        return 0;
    case WM_LBUTTONUP:
        if (m_tracking) {
            // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED while it
            // runs. That message also ends the drag when another window takes the capture.
            m_tracking = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        m_tracking = false;
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        if (IsMultiLine())
            OnScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        if (IsMultiLine()) {
            // One notch forward, a delta of 120, gives -3, which is three lines towards the start.
            // EM_LINESCROLL keeps the result within the text.
            const int lines = -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3;
            SendMessageW(Window(), EM_LINESCROLL, 0, lines);
            return 0;
        }
        return Default(message, wParam, lParam);
    case EM_GETSEL: {
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelMin());
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelMax());
        // The return value has 16 bits for each end, so a later position answers -1. The two
        // pointers receive the full values in either case.
        if (SelMax() > 0xFFFF)
            return -1;
        return MAKELRESULT(static_cast<WORD>(SelMin()), static_cast<WORD>(SelMax()));
    }
    case EM_SETSEL: {
        const int start = static_cast<int>(wParam);
        const int end = static_cast<int>(lParam);
        // A start of -1 drops the selection at the caret, and a negative end means the end of the
        // text, so 0 and -1 select everything.
        if (start == -1)
            Select(m_caret, m_caret);
        else
            Select(start, end < 0 ? Length() : end);
        return 0;
    }
    case EM_REPLACESEL:
        ReplaceSelection(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", wParam != 0);
        return 0;
    case EM_GETMODIFY:
        return m_modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        m_modified = wParam != 0;
        return 0;
    case EM_SETREADONLY: {
        const DWORD style = wParam ? (Style() | ES_READONLY) : (Style() & ~ES_READONLY);
        SetWindowLongW(Window(), GWL_STYLE, static_cast<LONG>(style));
        Invalidate();
        return TRUE;
    }
    case EM_LIMITTEXT:
        if (wParam == 0)
            m_limit = IsMultiLine() ? INT_MAX : kUnlimitedSingleLine;
        else
            m_limit = static_cast<int>(std::min<WPARAM>(wParam, INT_MAX));
        return 0;
    case EM_GETLIMITTEXT:
        return m_limit;
    case EM_CANUNDO:
        return m_canUndo ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        if (!m_canUndo)
            return FALSE;
        Undo();
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        m_canUndo = false;
        m_typing = false;
        return 0;
    case EM_SCROLLCARET:
        ScrollCaretIntoView();
        Invalidate();
        PlaceCaret();
        return TRUE;
    case EM_GETLINECOUNT:
        return IsMultiLine() ? static_cast<LRESULT>(m_lines.size()) : 1;
    case EM_LINEINDEX: {
        const int lineIndex =
            static_cast<int>(wParam) == -1 ? LineOf(m_caret) : static_cast<int>(wParam);
        if (lineIndex < 0 || lineIndex >= static_cast<int>(m_lines.size()))
            return -1;
        return m_lines[static_cast<std::size_t>(lineIndex)].start;
    }
    case EM_LINEFROMCHAR: {
        const int index = static_cast<int>(wParam) == -1 ? SelMin() : static_cast<int>(wParam);
        return LineOf(std::clamp(index, 0, Length()));
    }
    case EM_LINELENGTH: {
        if (static_cast<int>(wParam) == -1 && SelMin() != SelMax()) {
            // The unselected characters of the lines the selection touches.
            const Line& first = m_lines[static_cast<std::size_t>(LineOf(SelMin()))];
            const Line& last = m_lines[static_cast<std::size_t>(LineOf(SelMax()))];
            // In the single line "hello world" with 2 to 5 selected, this is 2 before the
            // selection plus 6 after it, giving 8.
            return (SelMin() - first.start) + (last.start + last.length - SelMax());
        }
        // The parameter is a character index, not a line number; the line containing that
        // character is the one measured.
        const int index = static_cast<int>(wParam) == -1 ? m_caret : static_cast<int>(wParam);
        if (index < 0 || index > Length())
            return 0;
        return m_lines[static_cast<std::size_t>(LineOf(index))].length;
    }
    case EM_GETLINE: {
        const int lineIndex = IsMultiLine() ? static_cast<int>(wParam) : 0;
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!buffer || lineIndex < 0 || lineIndex >= static_cast<int>(m_lines.size()))
            return 0;
        // The caller passes the buffer's capacity in its first WORD, so it has to be read before
        // the text overwrites it. No terminating null is added; the caller relies on the returned
        // count.
        WORD size = 0;
        std::memcpy(&size, buffer, sizeof(size));
        const int capacity = size;
        const Line& line = m_lines[static_cast<std::size_t>(lineIndex)];
        const int count = std::min(capacity, line.length);
        std::copy_n(m_text.data() + line.start, count, buffer);
        return count;
    }
    case EM_GETFIRSTVISIBLELINE:
        // For a single line the answer is the index of the first visible character, not a line
        // number.
        return IsMultiLine() ? m_firstLine : IndexAt(TextArea().TopLeft());
    case EM_LINESCROLL:
        if (IsMultiLine()) {
            m_firstLine = std::clamp(m_firstLine + static_cast<int>(lParam), 0,
                                     std::max(0, static_cast<int>(m_lines.size()) - 1));
            if (!WrapsWords())
                m_scrollX = std::max(0, m_scrollX + static_cast<int>(wParam) *
                                                        MeasureDc(Font()).Width(L"x"));
            UpdateScrollBars();
            Invalidate();
            PlaceCaret();
            return TRUE;
        }
        return FALSE;
    case EM_SETPASSWORDCHAR:
        m_password = static_cast<wchar_t>(wParam);
        Layout();
        Invalidate();
        PlaceCaret();
        return 0;
    case EM_GETPASSWORDCHAR:
        return m_password;
    case EM_SETMARGINS:
        // The flags say which margin to set, so the other keeps its value. Margins change the text
        // width, and wrapped lines must be laid out again.
        if (wParam & EC_LEFTMARGIN)
            m_leftMargin = LOWORD(lParam);
        if (wParam & EC_RIGHTMARGIN)
            m_rightMargin = HIWORD(lParam);
        Layout();
        Invalidate();
        PlaceCaret();
        return 0;
    case EM_GETMARGINS:
        return MAKELRESULT(static_cast<WORD>(m_leftMargin), static_cast<WORD>(m_rightMargin));
    case EM_GETRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = TextArea();
        return 0;
    case EM_POSFROMCHAR: {
        const int index = static_cast<int>(wParam);
        // The index equal to the length is accepted: it is the caret's place after the last
        // character.
        if (index < 0 || index > Length())
            return -1;
        const POINT point = PositionOf(index);
        return MAKELRESULT(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
    }
    case EM_CHARFROMPOS: {
        const CPoint point(lParam);
        const int index = IndexAt(point);
        return MAKELRESULT(static_cast<WORD>(index), static_cast<WORD>(LineOf(index)));
    }
    case WM_CUT:
        Cut();
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        Clear();
        return 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

// Draws each visible line whole in the normal colour, then paints the selected part over it. All
// text comes from Shown, so a masked box draws only its mask.
void Edit::Paint(HDC dc) {
    const CRect client = Client();
    SelectObject(dc, Font());
    const bool greyed = IsReadOnly() || !IsEnabled();
    const HBRUSH brush = greyed ? ControlColor(WM_CTLCOLORSTATIC, dc, COLOR_BTNFACE)
                                : ControlColor(WM_CTLCOLOREDIT, dc, COLOR_WINDOW);
    FillRect(dc, &client, brush);
    // Read after ControlColor, so that a text colour set in the device context while the brush was
    // chosen is used. A disabled box ignores it for the system's grey.
    const COLORREF textColor = IsEnabled() ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    const CRect area = TextArea();
    IntersectClipRect(dc, area.left, client.top, area.right, client.bottom);
    SetBkMode(dc, TRANSPARENT);
    const bool showSelection = SelMin() != SelMax() && (HasFocus() || (Style() & ES_NOHIDESEL));
    MeasureDc measure(Font());
    // One line more than fits whole, so that a line cut off by the bottom edge is drawn too.
    const int last = std::min(static_cast<int>(m_lines.size()), m_firstLine + VisibleLines() + 1);
    for (int i = m_firstLine; i < last; ++i) {
        const Line& line = m_lines[static_cast<std::size_t>(i)];
        const POINT origin = PositionOf(line.start);
        const std::wstring shown = Shown(line.start, line.length);
        SetTextColor(dc, textColor);
        TextOutW(dc, origin.x, origin.y, shown.c_str(), static_cast<int>(shown.size()));
        if (!showSelection)
            continue;
        // Limits the selection to this line. With 3 to 10 selected, a line starting at 5 with 20
        // characters highlights 5 to 10, and a line outside the selection gets two equal ends and
        // is skipped.
        const int from = std::clamp(SelMin(), line.start, line.start + line.length);
        const int to = std::clamp(SelMax(), line.start, line.start + line.length);
        if (from == to)
            continue;
        // Both edges are measured from the start of the line, as PositionOf does for the caret, so
        // the band meets the caret exactly.
        const int x0 = origin.x + measure.Width(Shown(line.start, from - line.start));
        const int x1 = origin.x + measure.Width(Shown(line.start, to - line.start));
        const RECT band{x0, origin.y, x1, origin.y + m_lineHeight};
        FillColor(dc, band, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        const std::wstring selected = Shown(from, to - from);
        TextOutW(dc, x0, origin.y, selected.c_str(), static_cast<int>(selected.size()));
    }
}

} // namespace platform::controls
