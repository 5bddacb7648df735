/*
 * Turns the parser library's C callbacks into cells of registered tags. The free functions pass
 * each callback to the handler in g_handler; a start resolves the name to a tag, pushes it on
 * m_stack and starts its cell, character data and CDATA fill that cell, and the end pops the tag
 * and calls its delegate. Three states hold content back: an active skip, an unregistered element
 * that is skipped whole, and a spent text budget. The tag table has to be set and Install called
 * before the parse begins, because callbacks without a handler do nothing.
 */
#include "exchange/NewSaxInterface.h"

#include "exchange/NewXmlArch.h"
#include "exchange/TagItem.h"
#include "exchange/TagTable.h"
#include "framework/TextConversion.h"
#include "kernel/KTValueLimits.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

CNewSaxInterface* g_handler = nullptr;

void AppendWide(std::wstring& text, const char* utf8) {
    if (utf8 == nullptr) {
        return;
    }
    // Element and attribute names are ASCII nearly always: widened as they are, unallocated.
    const char* end = utf8;
    // Where char is signed, bytes from 0x80 up are negative, so the loop also stops at the first
    // byte that is not ASCII. Only a stop at the terminator takes the short way below.
    while (*end > 0) {
        ++end;
    }
    if (*end == '\0') {
        // Widened in place: appending the range would first copy it into a temporary string.
        const std::size_t start = text.size();
        text.resize(start + static_cast<std::size_t>(end - utf8));
        std::copy(utf8, end, text.begin() + static_cast<std::ptrdiff_t>(start));
        return;
    }
    int length = 0;
    wchar_t* converted = AllocUtf8ToWide(utf8, -1, &length);
    if (converted != nullptr) {
        text += converted;
        std::free(converted);
    }
}

// Whether every byte is ASCII other than a null character, tested eight bytes at a time.
bool IsAscii(const char* text, int count) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    const auto plain = [](std::uint64_t word) {
        // A zero byte gives 0xFF & 0xFF & 0x80, which is not zero; 0x41 gives 0x40 & 0xBE & 0x80,
        // which is. A borrow can mark a byte wrongly only above a real zero byte, so the verdict
        // on the whole word holds.
        const std::uint64_t zeroBytes = (word - kOnes) & ~word & kHigh;
        return ((word & kHigh) | zeroBytes) == 0;
    };
    // With fewer than eight bytes, count - 8 below would be negative and read in front of the
    // text.
    if (count < 8) {
        return std::all_of(text, text + count,
                           [](char c) { return c != 0 && static_cast<unsigned char>(c) < 0x80; });
    }
    const auto plainAt = [&](int at) {
        std::uint64_t word;
        std::memcpy(&word, text + at, sizeof word);
        return plain(word);
    };
    // Stops short of the last word: for 20 bytes it tests the words at 0 and 8, and the return
    // tests the one at 12. For exactly 8 bytes it does not run.
    for (int at = 0; at + 8 < count; at += 8) {
        if (!plainAt(at)) {
            return false;
        }
    }
    // The last eight bytes, which may overlap the ones tested before.
    return plainAt(count - 8);
}

// The length of the longest start of `count` UTF-8 bytes that holds at most `limit` bytes and
// ends at the end of a character.
std::size_t Utf8Prefix(const char* text, std::size_t count, std::size_t limit) {
    if (count <= limit) {
        return count;
    }
    // The limit is below count here, so text[length] can be read. While the byte after the cut is
    // a continuation byte, the cut moves back: for 61 C3 A9 and a limit of 2 it passes A9, stops
    // in front of C3 and returns 1.
    std::size_t length = limit;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        --length;
    }
    return length;
}

// Null gives an empty string.
std::wstring Wide(const char* utf8) {
    std::wstring text;
    AppendWide(text, utf8);
    return text;
}

// The library's message printed into a buffer that grows until it fits.
std::string Print(const char* format, va_list arguments) {
    std::string buffer(150, '\0');
    for (;;) {
        va_list copy;
        // vsnprintf uses up the list it is given, and another round after growing needs the
        // arguments from the start.
        va_copy(copy, arguments);
        const int needed = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        if (needed < 0) {
            buffer.resize(buffer.size() + 100);
            continue;
        }
        // The count leaves out the terminator, so a message of 150 characters does not fit 150
        // bytes: the buffer grows to 151 and the message is printed again.
        if (static_cast<std::size_t>(needed) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(needed));
            return buffer;
        }
        buffer.resize(static_cast<std::size_t>(needed) + 1);
    }
}

void OnLocator(void*, xmlSAXLocatorPtr locator) {
    if (g_handler != nullptr) {
        g_handler->OnSetLocator(locator);
    }
}

// The one callback whose context is passed on; the handler keeps it for the locator's getters.
void OnStartDocument(void* context) {
    if (g_handler != nullptr) {
        g_handler->OnStartDocument(context);
    }
}

void OnEndDocument(void*) {
    if (g_handler != nullptr) {
        g_handler->OnEndDocument();
    }
}

void OnStartElement(void*, const xmlChar* name, const xmlChar** attributes) {
    if (g_handler != nullptr) {
        g_handler->OnStartElement(reinterpret_cast<const char*>(name),
                                  reinterpret_cast<const char**>(attributes));
    }
}

void OnEndElement(void*, const xmlChar* name) {
    if (g_handler != nullptr) {
        g_handler->OnEndElement(reinterpret_cast<const char*>(name));
    }
}

void OnCharacters(void*, const xmlChar* text, int count) {
    if (g_handler != nullptr) {
        g_handler->OnCharacters(reinterpret_cast<const char*>(text), count);
    }
}

void OnCdata(void*, const xmlChar* text, int count) {
    if (g_handler != nullptr) {
        g_handler->OnCdataBlock(reinterpret_cast<const char*>(text), count);
    }
}

// The library's warnings and errors, printed and handed to the handler unless it skips.
void Relay(void (CNewSaxInterface::*report)(const char*), const char* format, va_list arguments) {
    // Tested before printing, so messages about skipped content cost no formatting and reach
    // neither the log nor the error code. A parse that fails there is still noticed by the result
    // of ParseChunk.
    if (g_handler == nullptr || g_handler->IsSkipping()) {
        return;
    }
    const std::string text = Print(format, arguments);
    (g_handler->*report)(text.c_str());
}

void OnWarning(void*, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    Relay(&CNewSaxInterface::OnParserWarning, format, arguments);
    va_end(arguments);
}

void OnError(void*, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    Relay(&CNewSaxInterface::OnParserError, format, arguments);
    va_end(arguments);
}

} // namespace

CNewSaxInterface::CNewSaxInterface(CNewXmlArch* archive) : m_archive(archive) {
    m_handlerTable.setDocumentLocator = OnLocator;
    // Without the leading colons the name would mean the member function, which does not fit the
    // library's C signature.
    m_handlerTable.startDocument = ::OnStartDocument;
    m_handlerTable.endDocument = ::OnEndDocument;
    m_handlerTable.startElement = ::OnStartElement;
    m_handlerTable.endElement = ::OnEndElement;
    m_handlerTable.characters = ::OnCharacters;
    m_handlerTable.warning = OnWarning;
    m_handlerTable.error = OnError;
    m_handlerTable.fatalError = OnError;
    m_handlerTable.cdataBlock = OnCdata;
    // Marks the table as the first-version layout. With the SAX2 mark libxml2 would read the
    // longer structure, past the end of this one.
    m_handlerTable.initialized = 0;
}

CNewSaxInterface::~CNewSaxInterface() {
    // A handler installed after this one stays in place.
    if (g_handler == this) {
        g_handler = nullptr;
    }
}

void CNewSaxInterface::Install() {
    g_handler = this;
}

void CNewSaxInterface::OnStartDocument(void* context) {
    // Until this arrives the position getters have nothing to ask and answer null or -1.
    m_context = context;
    // A new parse has a new dictionary, whose addresses may hold other names.
    m_resolved.fill({});
    m_warnings.clear();
}

// The multiplication spreads the address over 64 bits, and its top 8 bits pick one of 256 slots.
// The slot's name is compared too, so two names that share a slot only push each other out and
// cost another lookup. Names without a tag are remembered as well, with a null item.
inline CTagItem* CNewSaxInterface::Resolve(const char* name) {
    const std::uint64_t address = reinterpret_cast<std::uintptr_t>(name);
    Resolved& slot = m_resolved[address * 0x9E3779B97F4A7C15ULL >> (64 - kResolvedBits)];
    if (slot.name == name && m_table != nullptr &&
        m_resolvedGeneration == m_table->GetGeneration()) {
        return slot.item;
    }
    return ResolveAgain(slot, name);
}

CTagItem* CNewSaxInterface::ResolveAgain(Resolved& slot, const char* name) {
    if (m_table == nullptr) {
        return nullptr;
    }
    // Both caches hold tag pointers of the table as it was, so a changed generation empties them.
    // The slot lies inside m_resolved and must be filled after that, or its entry would be wiped
    // again.
    if (m_resolvedGeneration != m_table->GetGeneration()) {
        m_resolved.fill({});
        m_warnings.clear();
        m_resolvedGeneration = m_table->GetGeneration();
    }
    slot = {name, m_table->FindTag(name)};
    return slot.item;
}

void CNewSaxInterface::OnEndDocument() {
    m_skipName.clear();
    m_skipIndex = -1;
    UpdateTextTarget();
}

inline void CNewSaxInterface::UpdateTextTarget() {
    CTagItem* top = m_stack.empty() ? nullptr : m_stack.back().item;
    m_textItem =
        top != nullptr && top->KeepsText() && !IsSkipping() && m_unknownDepth == 0 ? top : nullptr;
}

// Expects the element to be on the stack already, since it takes the last index as the start of
// the skip. OnEndElement ends the skip when that entry is on top again.
void CNewSaxInterface::SkipMisplaced(const CTagItem* item, const char* name) {
    // Built once per tag: a file can hold thousands of a few kinds.
    auto known = std::find_if(m_warnings.begin(), m_warnings.end(),
                              [item](const auto& warning) { return warning.first == item; });
    if (known == m_warnings.end()) {
        std::wstring warning = L"Misplaced tag ";
        AppendWide(warning, name);
        warning.append(L" is ignored.");
        known = m_warnings.insert(known, {item, std::move(warning)});
    }
    m_archive->OnWarning(known->second);
    // The element just opened is the innermost occurrence of its name.
    m_skipName = name;
    m_skipIndex = static_cast<int>(m_stack.size()) - 1;
    m_textItem = nullptr;
}

void CNewSaxInterface::StartCellWithAttributes(CTagItem* item, const char** attributes) {
    m_parsed.Clear();
    // The array holds names and values in turn and ends with a null name.
    for (int i = 0; attributes[i] != nullptr; i += 2) {
        m_parsed.SetAttribute(Wide(attributes[i]), Wide(attributes[i + 1]));
    }
    item->SetCurrentCell(m_parsed);
}

bool CNewSaxInterface::Spend(long long bytes) {
    // Has to come before the test for a negative budget: a spent budget is negative too and would
    // be taken for no limit. It also drops callbacks that still arrive after StopParsing.
    if (m_overBudget) {
        return false;
    }
    // A negative budget, the initial value, means no limit.
    if (m_textBudget < 0) {
        return true;
    }
    // With 100 left, 60 bytes leave 40 and pass; another 60 give -20 and fail the parse.
    m_textBudget -= bytes;
    if (m_textBudget >= 0) {
        return true;
    }
    // Entities used over and over turn a small file into gigabytes of text.
    m_overBudget = true;
    m_textItem = nullptr;
    m_archive->ReportError(L"The file's entities expand to far more text than the file holds.");
    // ReportError has just stored its own code 13; this replaces it, so that Parse returns 8.
    m_archive->SetError(8);
    m_archive->StopParsing();
    return false;
}

void CNewSaxInterface::OnStartElement(const char* name, const char** attributes) {
    if (attributes != nullptr) {
        long long bytes = 0;
        // Steps by one, so attribute names count as well as values.
        for (int i = 0; attributes[i] != nullptr; ++i) {
            bytes += static_cast<long long>(std::strlen(attributes[i]));
        }
        if (!Spend(bytes)) {
            return;
        }
    } else if (m_overBudget) {
        return;
    }
    ++m_elementDepth;
    // Everything below a skipped unregistered element is only counted, registered names included.
    // OnEndElement counts down again and picks the text target anew at zero.
    if (m_unknownDepth > 0) {
        ++m_unknownDepth;
        return;
    }
    CTagItem* item = Resolve(name);
    if (item == nullptr) {
        // When the table does not skip such elements, they leave no trace on the stack: their
        // registered children see the registered element around them as parent, and their text
        // goes into that element's cell.
        if (m_table != nullptr && m_table->SkipsUnknownInside() && !m_stack.empty()) {
            m_unknownDepth = 1;
            m_textItem = nullptr;
        }
        return;
    }
    CTagItem* parent = m_stack.empty() ? nullptr : m_stack.back().item;
    // Pushed during a skip too, so that each end finds its start and the skipped element's index
    // stays right.
    m_stack.push_back({item, name});
    if (IsSkipping()) {
        return;
    }
    if (!item->AllowsParent(parent)) {
        SkipMisplaced(item, name);
        return;
    }
    if (attributes != nullptr && attributes[0] != nullptr) {
        StartCellWithAttributes(item, attributes);
    } else {
        item->StartEmptyCell();
    }
    // Set before the delegate runs: a delegate that calls SkipOpenElement clears the target
    // through StartSkipping, and setting it afterwards would let the skipped text in.
    m_textItem = item->KeepsText() ? item : nullptr;
    if (CTagDelegate* delegate = item->GetDelegate()) {
        delegate->CallStart(name);
    }
}

void CNewSaxInterface::OnEndElement(const char* name) {
    if (m_overBudget) {
        return;
    }
    if (m_elementDepth > 0) {
        --m_elementDepth;
    }
    if (m_unknownDepth > 0) {
        if (--m_unknownDepth == 0) {
            UpdateTextTarget();
        }
        return;
    }
    if (m_table == nullptr || m_stack.empty()) {
        return;
    }
    // The parser ends an element with the name it started it with; another name is resolved.
    const OpenTag top = m_stack.back();
    // An unregistered element was never pushed. Its name resolves to null, which differs from the
    // open tag, and the stack stays as it is.
    if (top.name != name && Resolve(name) != top.item) {
        return;
    }
    // Read before the skip may end just below, so the skipped element's own end does not reach its
    // delegate either.
    const bool skipping = IsSkipping();
    // The index tells the skipped element from one of the same name nested in it: with a skip at
    // index 2, an end at index 4 leaves it active.
    if (skipping && m_skipIndex == static_cast<int>(m_stack.size()) - 1 && m_skipName == name) {
        m_skipName.clear();
        m_skipIndex = -1;
    }
    // Popped before the delegate is called, so GetDepth and the text target already describe the
    // element around it.
    m_stack.pop_back();
    UpdateTextTarget();
    if (!skipping) {
        if (CTagDelegate* delegate = top.item->GetDelegate()) {
            delegate->CallEnd(name);
        }
    }
}

void CNewSaxInterface::AppendText(std::wstring& text, const char* utf8, int count) const {
    // Control characters travel as U+E000..U+E01F, and U+000E stands for a line break.
    // ASCII, what most values are, needs no decoding.
    if (IsAscii(utf8, count)) {
        const std::size_t start = text.size();
        text.resize(start + static_cast<std::size_t>(count));
        std::transform(utf8, utf8 + count, text.begin() + static_cast<std::ptrdiff_t>(start),
                       [](char c) { return c == 0x0E ? L'\n' : static_cast<wchar_t>(c); });
        return;
    }
    constexpr int kStackBytes = 4096;
    wchar_t stackBuffer[kStackBytes + 1];
    std::unique_ptr<wchar_t[]> heapBuffer;
    wchar_t* buffer = stackBuffer;
    // A UTF-8 byte never makes more than one wide character, so count + 1 places hold the text and
    // its terminator; up to 4095 bytes fit the stack buffer.
    if (count >= kStackBytes) {
        heapBuffer = std::make_unique<wchar_t[]>(static_cast<std::size_t>(count) + 1);
        buffer = heapBuffer.get();
    }
    if (ConvertUtf8ToWide(buffer, utf8, count, count + 1) == nullptr) {
        return;
    }
    buffer[count] = L'\0';
    for (int i = 0; i < count && buffer[i] != L'\0'; ++i) {
        wchar_t c = buffer[i];
        // U+E009 becomes a tab. U+E00E becomes 0x0E and then, in the next test, a line break, so
        // the order matters. U+E000 becomes zero and ends the text.
        if (c >= 0xE000 && c <= 0xE01F) {
            c = static_cast<wchar_t>(c - 0xE000);
        }
        if (c == 0x000E) {
            c = L'\n';
        }
        if (c == L'\0') {
            return;
        }
        text.push_back(c);
    }
}

void CNewSaxInterface::OnCharacters(const char* text, int count) {
    // Spend comes before the test of the target, so text that is kept nowhere still counts against
    // the budget.
    if (count <= 0 || !Spend(count) || m_textItem == nullptr) {
        return;
    }
    // A text longer than any value the program keeps is cut; the rest is read over.
    CNewParamCell* cell = m_textItem->GetCurrentCell();
    if (cell != nullptr && cell->Text().size() < KTValueLimits::kMaxNoteLength) {
        // Room is in wide characters while Utf8Prefix counts bytes; bytes are never fewer than the
        // wide characters they make, so the decoded text fits.
        const std::size_t room = KTValueLimits::kMaxNoteLength - cell->Text().size();
        AppendText(cell->Text(), text,
                   static_cast<int>(Utf8Prefix(text, static_cast<std::size_t>(count), room)));
        if (cell->Text().size() > KTValueLimits::kMaxNoteLength) {
            cell->Text().resize(KTValueLimits::kMaxNoteLength);
        }
    }
}

void CNewSaxInterface::OnCdataBlock(const char* text, int count) {
    if (count <= 0 || !Spend(count) || IsSkipping() || m_unknownDepth > 0 || m_stack.empty()) {
        return;
    }
    if (CNewParamCell* cell = m_stack.back().item->GetCurrentCell()) {
        // The library's text has no terminator, which Wide needs, hence the copy. Unlike
        // AppendText, Wide does not map the control characters back.
        std::string block(
            text, Utf8Prefix(text, static_cast<std::size_t>(count), KTValueLimits::kMaxNoteLength));
        std::wstring wide = Wide(block.c_str());
        if (wide.size() > KTValueLimits::kMaxNoteLength) {
            wide.resize(KTValueLimits::kMaxNoteLength);
        }
        cell->SetCdata(wide);
    }
}

void CNewSaxInterface::OnParserWarning(const char* text) {
    m_archive->OnWarning(Wide(text));
}

void CNewSaxInterface::OnParserError(const char* text) {
    // ReportError stores an error code, which makes the loop in CNewXmlArch::Parse stop after the
    // current chunk.
    m_archive->ReportError(Wide(text).c_str());
}

const char* CNewSaxInterface::GetPublicId() const {
    return m_locator != nullptr && m_context != nullptr
               ? reinterpret_cast<const char*>(m_locator->getPublicId(m_context))
               : nullptr;
}

const char* CNewSaxInterface::GetSystemId() const {
    return m_locator != nullptr && m_context != nullptr
               ? reinterpret_cast<const char*>(m_locator->getSystemId(m_context))
               : nullptr;
}

int CNewSaxInterface::GetLineNumber() const {
    return m_locator != nullptr && m_context != nullptr ? m_locator->getLineNumber(m_context) : -1;
}

int CNewSaxInterface::GetColumnNumber() const {
    return m_locator != nullptr && m_context != nullptr ? m_locator->getColumnNumber(m_context)
                                                        : -1;
}

bool CNewSaxInterface::IsSkipping(const char* name) const {
    if (name == nullptr) {
        // Both are set and cleared together.
        return m_skipIndex != -1;
    }
    return m_skipIndex != -1 && m_skipName == name && InnermostPosition(name) == m_skipIndex;
}

int CNewSaxInterface::InnermostPosition(const char* name) const {
    // Compares tags, not strings; a name without a tag is never found.
    const CTagItem* item = m_table != nullptr ? m_table->FindTag(name) : nullptr;
    for (int i = static_cast<int>(m_stack.size()) - 1; item != nullptr && i >= 0; --i) {
        if (m_stack[static_cast<std::size_t>(i)].item == item) {
            return i;
        }
    }
    return -1;
}

bool CNewSaxInterface::StartSkipping(const char* name) {
    const int position = InnermostPosition(name);
    if (position < 0) {
        return false;
    }
    // A running skip covers everything from its index inward. With a skip at 3, a request for
    // position 5 changes nothing, while one for position 1 moves the skip outward.
    if (IsSkipping() && position >= m_skipIndex) {
        return false;
    }
    m_skipName = name;
    m_skipIndex = position;
    UpdateTextTarget();
    return true;
}
