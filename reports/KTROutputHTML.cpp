/*
 * Writes a report tree as an HTML file in a stream. Markup gathers as wide characters in m_pieces,
 * Convert turns it into UTF-8 in m_bytes, and Flush passes that to the file writer. Tables, rows
 * and cells leave a pending closing tag with their level, written when a later one at the same
 * level or nearer the root arrives, so parents must come before children. Begin has to precede the
 * nodes and End closes what is open and commits. After a failed open or write m_file is null, and
 * the rest is composed but dropped.
 */
#include "reports/KTROutputHTML.h"

#include "platform/base/Paths.h"
#include "platform/base/TextEncoding.h"
#include "platform/shell/DesktopApplication.h"
#include "reports/KTRRoot.h"
#include "reports/KTRTable.h"
#include "reports/KTRTableCell.h"
#include "reports/KTRTableRow.h"
#include "reports/KTRText.h"

#include <string_view>

using namespace std::string_view_literals;

namespace {

constexpr std::wstring_view kAlignWords[] = {L"right", L"left", L"center"};
constexpr std::wstring_view kVAlignWords[] = {L"top", L"middle", L"bottom"};
constexpr std::wstring_view kSpaceToken = L"##SPACE##";
// Pieces are converted to UTF-8 a block at a time rather than one by one.
constexpr std::size_t kConvertChunk = 1 << 14;
// Bytes are written once this many have gathered; with room for one more chunk of the widest
// characters the buffer never grows.
constexpr std::size_t kWriteBytes = 1 << 17;

std::wstring_view Word(const std::wstring_view (&words)[3], int index) {
    // An index outside 0 to 2 takes the second word: left for align, middle for valign.
    return words[index >= 0 && index <= 2 ? index : 1];
}

// Whether a document may carry the character as it is: not a control other than TAB, CR and
// LF, not half of a surrogate pair, not beyond the last code point.
bool IsDocumentCharacter(wchar_t c) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 0x20) {
        return code == 0x09 || code == 0x0A || code == 0x0D;
    }
    return !(code >= 0xD800 && code <= 0xDFFF) && code <= 0x10FFFF;
}

} // namespace

CKTROutputHTML::CKTROutputHTML() : m_folder(platform::UserDataFolder() + L"/reports") {}

std::wstring CKTROutputHTML::GetPath() const {
    return m_folder + L"/" + m_fileName + L".html";
}

void CKTROutputHTML::AppendIndent(int level) {
    // A negative level would turn into a huge count in the cast, so it is taken as 0.
    m_pieces.append(static_cast<std::size_t>(level > 0 ? level : 0), L'\t');
}

void CKTROutputHTML::AppendAttribute(std::wstring_view name, std::wstring_view value) {
    m_pieces += L' ';
    m_pieces += name;
    m_pieces += L"=\""sv;
    m_pieces += value;
    m_pieces += L'"';
}

void CKTROutputHTML::AppendAttribute(std::wstring_view name, int value) {
    m_pieces += L' ';
    m_pieces += name;
    m_pieces += L"=\""sv;
    AppendNumber(value);
    m_pieces += L'"';
}

// Decimal digits without the formatting machinery, which costs more than the rest of a line.
void CKTROutputHTML::AppendNumber(long long value) {
    wchar_t digits[24];
    std::size_t count = 0;
    // Negated as unsigned, because the smallest long long has no positive counterpart.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    // Digits come out lowest first, so 42 is stored as 2, 4 and appended backwards below. The loop
    // runs at least once so that 0 yields a digit.
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        m_pieces += L'-';
    }
    while (count > 0) {
        m_pieces += digits[--count];
    }
}

void CKTROutputHTML::Composed() {
    // Tested after a whole tag or text has been added, so a long text may take the buffer past the
    // chunk size.
    if (m_pieces.size() >= kConvertChunk) {
        Convert();
    }
}

void CKTROutputHTML::Convert() {
    platform::AppendUtf8(m_bytes, m_pieces);
    m_pieces.clear();
    if (m_bytes.size() >= kWriteBytes) {
        Flush();
    }
}

void CKTROutputHTML::Flush() {
    if (m_file != nullptr &&
        !m_file->Write({reinterpret_cast<const std::uint8_t*>(m_bytes.data()), m_bytes.size()})) {
        // Dropping the writer makes later flushes skip the write and End return false. The bytes
        // are cleared either way, so the buffer does not pile up after a failure.
        m_file.reset();
    }
    m_bytes.clear();
}

void CKTROutputHTML::CloseUpTo(int level) {
    // Closes the innermost first. With a table at level 1, a row at 2 and a cell at 3 open, a new
    // row at level 2 closes the cell and the old row and leaves the table open.
    while (!m_closings.empty() && m_closings.back().level >= level) {
        const Pending pending = m_closings.back();
        m_closings.pop_back();
        // An empty tag marks the root, which closes both the body and the document.
        if (pending.tag.empty()) {
            m_pieces += L"</BODY>\r\n</HTML>\r\n"sv;
        } else {
            AppendIndent(pending.level);
            m_pieces += L"</"sv;
            m_pieces += pending.tag;
            m_pieces += L">\r\n"sv;
        }
    }
}

void CKTROutputHTML::Begin() {
    m_closings.clear();
    m_pieces.clear();
    m_pieces.reserve(kConvertChunk + 1024);
    m_bytes.clear();
    m_bytes.reserve(kWriteBytes + 4 * kConvertChunk + 4096);
    m_file.reset();
    // If the folder or the file cannot be made, m_file stays null and only End reports it.
    if (platform::CreateFolders(platform::NativePath(m_folder))) {
        m_file = std::make_unique<platform::AtomicFileWriter>(platform::NativePath(GetPath()));
        if (!m_file->IsOpen()) {
            m_file.reset();
        }
    }
}

bool CKTROutputHTML::End() {
    // Level 0 includes the root, so every pending tag is closed. This must come before the
    // conversion and the flush, which carry the closing tags into the file.
    CloseUpTo(0);
    m_closings.clear();
    Convert();
    Flush();
    const bool written = m_file != nullptr && m_file->Commit();
    m_file.reset();
    return written;
}

void CKTROutputHTML::WriteRoot(IKTRRoot* root) {
    m_pieces += L"<HTML>\r\n<HEAD>\r\n"
                L"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n"
                L"<TITLE>"sv;
    EscapeMarkup(root->GetTitle(), m_pieces);
    m_pieces += L"</TITLE>\r\n</HEAD>\r\n<BODY bgcolor=white>\r\n"sv;
    m_closings.push_back({0, {}});
    Composed();
}

// Leaves the start tag unfinished so that the caller can add attributes; EndOpen then completes it
// and records the closing tag. Both need the same level and tag.
void CKTROutputHTML::BeginOpen(int level, std::wstring_view tag) {
    CloseUpTo(level);
    AppendIndent(level);
    m_pieces += L'<';
    m_pieces += tag;
}

void CKTROutputHTML::EndOpen(int level, std::wstring_view tag) {
    m_pieces += L">\r\n"sv;
    m_closings.push_back({level, tag});
    Composed();
}

void CKTROutputHTML::WriteTable(IKTRTable* table) {
    const int level = table->GetLevel();
    BeginOpen(level, L"table"sv);
    AppendAttribute(L"border"sv, table->GetBorder());
    AppendAttribute(L"cellpadding"sv, table->GetCellPadding());
    AppendAttribute(L"cellspacing"sv, table->GetCellSpacing());
    AppendAttribute(L"width"sv, table->GetWidth());
    EndOpen(level, L"table"sv);
}

void CKTROutputHTML::WriteRow(IKTRTableRow* row) {
    const int level = row->GetLevel();
    BeginOpen(level, L"tr"sv);
    if (row->GetHeight() > 0) {
        AppendAttribute(L"height"sv, row->GetHeight());
    }
    EndOpen(level, L"tr"sv);
}

void CKTROutputHTML::WriteCell(IKTRTableCell* cell) {
    const int level = cell->GetLevel();
    BeginOpen(level, L"td"sv);
    AppendAttribute(L"rowspan"sv, cell->GetRowSpan());
    AppendAttribute(L"colspan"sv, cell->GetColSpan());
    AppendAttribute(L"align"sv, Word(kAlignWords, cell->GetAlign()));
    AppendAttribute(L"valign"sv, Word(kVAlignWords, cell->GetVAlign()));
    // -1 stands for no width, and the attribute is left out.
    if (cell->GetWidth() != -1) {
        AppendAttribute(L"width"sv, cell->GetWidth());
    }
    if (!cell->GetWrap()) {
        m_pieces += L" nowrap "sv;
    }
    EndOpen(level, L"td"sv);
}

std::wstring CKTROutputHTML::EscapeText(const std::wstring& text) {
    // Also true of an empty text. A browser would collapse plain spaces to nothing, so a single
    // non-breaking space takes their place.
    if (text.find_first_not_of(L' ') == std::wstring::npos) {
        return L"&nbsp;";
    }
    std::wstring markup;
    EscapeMarkup(text, markup);
    return markup;
}

// Appends to the markup rather than replacing it, which lets the writers escape straight into
// m_pieces.
void CKTROutputHTML::EscapeMarkup(std::wstring_view text, std::wstring& markup) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        switch (c) {
        case L'&':
            markup += L"&amp;"sv;
            break;
        case L'>':
            markup += L"&gt;"sv;
            break;
        case L'<':
            markup += L"&lt;"sv;
            break;
        case L'\r':
            // A CR LF pair is one line break, so the LF is skipped here; a lone CR or LF gives a
            // break as well.
            if (i + 1 < text.size() && text[i + 1] == L'\n') {
                ++i;
            }
            markup += L"<br>"sv;
            break;
        case L'\n':
            markup += L"<br>"sv;
            break;
        case L'"':
            markup += L"&quot;"sv;
            break;
        case L'#':
            if (text.substr(i, kSpaceToken.size()) == kSpaceToken) {
                markup += L"&nbsp;"sv;
                // The token has nine characters: eight are skipped here and the loop's own step
                // takes the ninth.
                i += kSpaceToken.size() - 1;
            } else {
                markup += c;
            }
            break;
        default:
            // A character the document may not carry is replaced by U+FFFD instead of vanishing.
            markup += IsDocumentCharacter(c) ? c : L'\uFFFD';
        }
    }
}

void CKTROutputHTML::WriteText(IKTRText* text) {
    AppendIndent(text->GetLevel());
    const int heading = text->GetHeading();
    const std::uint32_t size = text->GetSize();
    const int color = text->GetColor();
    // Size 0 and color -1 mean not set; the font tag is written if either is set, with only the
    // attributes that are.
    const bool font = size != 0 || color != -1;
    if (heading != 0) {
        m_pieces += L"<h"sv;
        // The tag's number is one below the heading value, so 3 gives h2; 0 means no heading. The
        // closing tag repeats the same sum.
        AppendNumber(heading - 1);
        m_pieces += L'>';
    }
    if (font) {
        m_pieces += L"<font"sv;
        if (size != 0) {
            m_pieces += L" size=\""sv;
            AppendNumber(size);
            m_pieces += L'"';
        }
        if (color != -1) {
            // Red, green and blue, each as two lower-case hex digits.
            constexpr std::wstring_view kHexDigits = L"0123456789abcdef";
            const auto value = static_cast<std::uint32_t>(color);
            m_pieces += L" color=#"sv;
            // Red is in the lowest byte, so the bytes are taken from the low end up: 0x0080FF is
            // written as ff8000.
            for (int shift = 0; shift < 24; shift += 8) {
                m_pieces += kHexDigits[(value >> (shift + 4)) & 0xF];
                m_pieces += kHexDigits[(value >> shift) & 0xF];
            }
        }
        m_pieces += L'>';
    }
    if (text->IsItalic()) {
        m_pieces += L"<i>"sv;
    }
    if (text->IsBold()) {
        m_pieces += L"<strong>"sv;
    }
    const std::wstring_view content = text->GetText();
    // The same rule as in EscapeText, written straight to the buffer without a temporary string.
    if (content.find_first_not_of(L' ') == std::wstring_view::npos) {
        m_pieces += L"&nbsp;"sv;
    } else {
        EscapeMarkup(content, m_pieces);
    }
    // The closing tags run in the reverse order of the opening ones, so the elements nest
    // properly.
    if (text->IsBold()) {
        m_pieces += L"</strong>"sv;
    }
    if (text->IsItalic()) {
        m_pieces += L"</i>"sv;
    }
    if (font) {
        m_pieces += L"</font>"sv;
    }
    if (heading != 0) {
        m_pieces += L"</h"sv;
        AppendNumber(heading - 1);
        m_pieces += L'>';
    }
    m_pieces += L"\r\n"sv;
    Composed();
}

void CKTROutputHTML::Open(OpenAnswer opened) {
    // Without an application for the type, xdg-open fails where nobody sees it, and Generate
    // would seem to do nothing.
    platform::shell::OpenWithDesktopApplication(
        GetPath(), [path = GetPath(), opened = std::move(opened)](bool answer) {
            // The answer comes later from the message loop, so the lambda holds its own path and
            // callback rather than reaching back into this object. An empty callback is skipped.
            if (opened)
                opened(answer, path);
        });
}
