#include "reports/KTROutputHTML.h"

#include "platform/base/Paths.h"
#include "platform/base/TextEncoding.h"
#include "platform/shell/ShellExecute.h"
#include "reports/KTRRoot.h"
#include "reports/KTRTable.h"
#include "reports/KTRTableCell.h"
#include "reports/KTRTableRow.h"
#include "reports/KTRText.h"
#include "reports/KTReportFile.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr int kShowNormal = 1; // SW_SHOWNORMAL
constexpr const wchar_t* kAlignWords[] = {L"right", L"left", L"center"};
constexpr const wchar_t* kVAlignWords[] = {L"top", L"middle", L"bottom"};
constexpr std::wstring_view kSpaceToken = L"##SPACE##";
// Pieces are converted to UTF-8 a block at a time rather than one by one.
constexpr std::size_t kConvertChunk = 1 << 16;

const wchar_t* Word(const wchar_t* const (&words)[3], int index) {
    return words[index >= 0 && index <= 2 ? index : 1];
}

std::wstring Attribute(const wchar_t* name, const std::wstring& value) {
    return std::wstring(L" ") + name + L"=\"" + value + L"\"";
}

std::wstring Attribute(const wchar_t* name, int value) {
    return Attribute(name, std::to_wstring(value));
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

std::wstring CKTROutputHTML::Indent(int level) {
    return std::wstring(static_cast<std::size_t>(level > 0 ? level : 0), L'\t');
}

void CKTROutputHTML::Write(const std::wstring& piece) {
    m_pieces += piece;
    if (m_pieces.size() >= kConvertChunk) {
        Convert();
    }
}

void CKTROutputHTML::Convert() {
    m_bytes += platform::WideToUtf8(m_pieces);
    m_pieces.clear();
}

void CKTROutputHTML::CloseUpTo(int level) {
    while (!m_closings.empty() && m_closings.back().first >= level) {
        Write(m_closings.back().second);
        m_closings.pop_back();
    }
}

void CKTROutputHTML::Begin() {
    m_closings.clear();
    m_pieces.clear();
    m_bytes.clear();
}

bool CKTROutputHTML::End() {
    CloseUpTo(0);
    m_closings.clear();
    Convert();
    std::string bytes;
    bytes.swap(m_bytes);
    const std::string folder = platform::NativePath(m_folder);
    return platform::CreateFolders(folder) &&
           reports::WriteReportFile(bytes, platform::NativePath(GetPath()));
}

void CKTROutputHTML::WriteRoot(IKTRRoot* root) {
    Write(L"<HTML>\r\n<HEAD>\r\n"
          L"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n"
          L"<TITLE>" +
          EscapeMarkup(root->GetTitle()) + L"</TITLE>\r\n</HEAD>\r\n<BODY bgcolor=white>\r\n");
    m_closings.emplace_back(0, L"</BODY>\r\n</HTML>\r\n");
}

void CKTROutputHTML::Open(int level, const std::wstring& tag, const std::wstring& attributes) {
    CloseUpTo(level);
    const std::wstring indent = Indent(level);
    Write(indent + L"<" + tag + attributes + L">\r\n");
    m_closings.emplace_back(level, indent + L"</" + tag + L">\r\n");
}

void CKTROutputHTML::WriteTable(IKTRTable* table) {
    Open(table->GetLevel(), L"table",
         Attribute(L"border", table->GetBorder()) +
             Attribute(L"cellpadding", table->GetCellPadding()) +
             Attribute(L"cellspacing", table->GetCellSpacing()) +
             Attribute(L"width", table->GetWidth()));
}

void CKTROutputHTML::WriteRow(IKTRTableRow* row) {
    Open(row->GetLevel(), L"tr",
         row->GetHeight() > 0 ? Attribute(L"height", row->GetHeight()) : std::wstring());
}

void CKTROutputHTML::WriteCell(IKTRTableCell* cell) {
    std::wstring attributes = Attribute(L"rowspan", cell->GetRowSpan()) +
                              Attribute(L"colspan", cell->GetColSpan()) +
                              Attribute(L"align", Word(kAlignWords, cell->GetAlign())) +
                              Attribute(L"valign", Word(kVAlignWords, cell->GetVAlign()));
    if (cell->GetWidth() != -1) {
        attributes += Attribute(L"width", cell->GetWidth());
    }
    if (!cell->GetWrap()) {
        attributes += L" nowrap ";
    }
    Open(cell->GetLevel(), L"td", attributes);
}

std::wstring CKTROutputHTML::EscapeText(const std::wstring& text) {
    if (text.find_first_not_of(L' ') == std::wstring::npos) {
        return L"&nbsp;";
    }
    return EscapeMarkup(text);
}

std::wstring CKTROutputHTML::EscapeMarkup(const std::wstring& text) {
    std::wstring markup;
    markup.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        switch (c) {
        case L'&':
            markup += L"&amp;";
            break;
        case L'>':
            markup += L"&gt;";
            break;
        case L'<':
            markup += L"&lt;";
            break;
        case L'\r':
            if (i + 1 < text.size() && text[i + 1] == L'\n') {
                ++i;
            }
            markup += L"<br>";
            break;
        case L'\n':
            markup += L"<br>";
            break;
        case L'"':
            markup += L"&quot;";
            break;
        case L'#':
            if (std::wstring_view(text).substr(i, kSpaceToken.size()) == kSpaceToken) {
                markup += L"&nbsp;";
                i += kSpaceToken.size() - 1;
            } else {
                markup += c;
            }
            break;
        default:
            markup += IsDocumentCharacter(c) ? c : L'\uFFFD';
        }
    }
    return markup;
}

void CKTROutputHTML::WriteText(IKTRText* text) {
    std::wstring result = EscapeText(text->GetText());
    if (text->IsBold()) {
        result = L"<strong>" + result + L"</strong>";
    }
    if (text->IsItalic()) {
        result = L"<i>" + result + L"</i>";
    }
    const std::uint32_t size = text->GetSize();
    const int color = text->GetColor();
    if (size != 0 || color != -1) {
        std::wstring font = L"<font";
        if (size != 0) {
            font += Attribute(L"size", std::to_wstring(size));
        }
        if (color != -1) {
            const auto value = static_cast<std::uint32_t>(color);
            wchar_t hex[8];
            std::swprintf(hex, 8, L"%02x%02x%02x", value & 0xFF, (value >> 8) & 0xFF,
                          (value >> 16) & 0xFF);
            font += std::wstring(L" color=#") + hex;
        }
        result = font + L">" + result + L"</font>";
    }
    if (const int heading = text->GetHeading(); heading != 0) {
        const std::wstring number = std::to_wstring(heading - 1);
        result = L"<h" + number + L">" + result + L"</h" + number + L">";
    }
    Write(Indent(text->GetLevel()) + result + L"\r\n");
}

bool CKTROutputHTML::Open() {
    const std::wstring path = GetPath();
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, kShowNormal));
    return result > 32;
}
