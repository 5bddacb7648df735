/*
 * Reads or writes one XML file, as the mode given to Open says. For reading, SetTagTable follows
 * Open, and Parse creates a CNewSaxInterface, feeds the file to the shared parser in chunks and
 * closes everything again; the result is m_errorCode, which callbacks set as well. For writing,
 * the element, attribute and value methods collect bytes in m_buffer, and FlushPending hands them
 * to the file in large blocks. m_depth and m_lineStart carry the indentation from call to call, so
 * each BeginElement needs its matching end. Errors and notes also go to a log when one is open.
 */
#include "exchange/NewXmlArch.h"

#include "exchange/Base64.h"
#include "exchange/NewSaxInterface.h"
#include "exchange/TagTable.h"
#include "exchange/XmlParserInterface.h"
#include "framework/ProgressInterface.h"
#include "framework/TextConversion.h"
#include "framework/VNFile.h"
#include "platform/base/Paths.h"
#include "platform/base/ProcessClock.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <vector>

namespace {

// Error codes are the indexes, from 0 to kLastError inclusive, so a new message needs kLastError
// moved with it. ReportError stores 13, the last entry, as a plain number.
constexpr const wchar_t* kMessages[] = {
    L"",
    L"The parser is terminated.",
    L"Can't create object.",
    L"Can't allocate memory block.",
    L"Can't load parser's library.",
    L"Initialization error.",
    L"Can't open file.",
    L"Can't process command.",
    L"Parsing error occures.",
    L"Type mismatch.",
    L"This file contains a duplicate of an element that can exist only once. Quillmap has "
    L"ignored the duplicate element.",
    L"This file contains an element that exists not on it's place. Quillmap has ignored the "
    L"missplaced element.",
    L"Required attribute is missing",
    L"An unknown error occures.",
};

// Has to hold exactly kMaxIndent tabs: with fewer, the rest of the array is zero bytes, which
// Indent would write into the file.
constexpr char kTabs[CNewXmlArch::kMaxIndent + 1] =
    "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"
    "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";

std::string Utf8(const wchar_t* text) {
    std::string result;
    int length = 0;
    char* converted = AllocWideToUtf8(text, -1, &length);
    if (converted != nullptr) {
        result = converted;
        std::free(converted);
    }
    return result;
}

CXmlParserInterface* Parser() {
    return CXmlParserInterface::GetInstance();
}

} // namespace

CNewXmlArch::CNewXmlArch() {
    CXmlParserInterface::AddReference();
    Reset();
}

CNewXmlArch::~CNewXmlArch() {
    // Comes before Release, because Close still frees the context through the shared parser.
    Close();
    CloseLog();
    CXmlParserInterface::Release();
}

const wchar_t* CNewXmlArch::GetErrorMessage(int code) {
    return code >= 0 && code <= kLastError ? kMessages[code] : L"";
}

void CNewXmlArch::Reset() {
    m_handler.reset();
    m_table = nullptr;
    m_file.reset();
    m_log.reset();
    m_logPath.clear();
    m_logBytes = 0;
    m_depth = 0;
    m_lineStart = false;
    m_errorCode = 0;
    m_mode = kNotOpen;
    m_logFlag = false;
    m_fileName.clear();
    m_errorText.clear();
    m_secondText.clear();
}

bool CNewXmlArch::LoadParserLibrary() {
    CXmlParserInterface* parser = Parser();
    if (parser == nullptr) {
        return false;
    }
    // A library already loaded stays, so m_libraryFolder counts only for the first load.
    if (parser->IsLoaded()) {
        return true;
    }
    return parser->Load(LibraryPath(m_libraryFolder).c_str());
}

// Both "lib" and "lib/" give "lib/libxml2.dll"; an empty folder gives the bare file name.
std::wstring CNewXmlArch::LibraryPath(const std::wstring& folder) {
    std::wstring path = folder;
    // "/" separates folders here; a "\" is a character of the folder's name.
    if (!path.empty() && path.back() != L'/') {
        path += L'/';
    }
    return path + L"libxml2.dll";
}

bool CNewXmlArch::Open(const std::wstring& path, int mode, bool logFlag) {
    if (!LoadParserLibrary()) {
        return false;
    }
    if (m_file != nullptr) {
        // Also drops the tag table, so the table of a new parse has to be set after Open.
        Close();
    }
    m_used = 0;
    m_unsynced = 0;
    m_fileName = path;
    m_mode = mode;
    const int flags = (mode == kReading ? CVNFile::kRead : CVNFile::kWrite) | CVNFile::kBinary;
    m_file = std::make_unique<CVNFile>();
    if (!m_file->Open(CString(path.c_str()), flags)) {
        m_file.reset();
        m_errorCode = 6;
    }
    if (mode == kWriting) {
        Put("<?xml version='1.0' encoding='utf-8'?>");
        NewLine();
    }
    m_logFlag = logFlag;
    if (logFlag && IsOpen()) {
        OpenLog(L"");
    }
    return IsOpen();
}

// Only leaves a code. Parse looks at it after the current chunk, so the rest of that chunk still
// reaches the handler.
void CNewXmlArch::Terminate() {
    m_errorCode = 1;
    Warn(1);
}

void CNewXmlArch::Close() {
    if (CXmlParserInterface* parser = Parser();
        parser != nullptr && parser->GetContext() != nullptr) {
        // The context was created with the handler's callback table, so it goes before the
        // handler.
        parser->FreeContext();
    }
    m_handler.reset();
    // A further parse needs SetTagTable again.
    m_table = nullptr;
    // Must come before the file is closed, or the bytes still in the buffer would be lost.
    FlushPending();
    if (m_file != nullptr) {
        m_file->Close();
        m_file.reset();
    }
    m_depth = 0;
    m_lineStart = false;
}

bool CNewXmlArch::OpenLog(const std::wstring& name) {
    CloseLog();
    // The name is the one given, else the document's, else the current time. Since only the
    // extension changes below, a log named after the document lies in the same folder.
    std::wstring path = name.empty() ? m_fileName : name;
    if (path.empty()) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        wchar_t stamp[64];
        std::swprintf(stamp, 64, L"%2d_%d_%d_h%d_m%d_s%d", now.wYear % 100, now.wMonth, now.wDay,
                      now.wHour, now.wMinute, now.wSecond);
        path = stamp;
    }
    path.erase(path.size() - platform::SplitFilePath(path).extension.size());
    path += L".xlog";
    m_log = std::make_unique<CVNFile>();
    if (!m_log->Open(CString(path.c_str()), CVNFile::kWrite | CVNFile::kBinary)) {
        m_log.reset();
        return false;
    }
    m_logPath = path;
    m_logBytes = 0;
    return true;
}

void CNewXmlArch::CloseLog() {
    if (m_log == nullptr) {
        return;
    }
    m_log->Flush();
    m_log->Close();
    m_log.reset();
    // ReportError and ReportNote count their bytes here; a log that got none is removed, after it
    // has been closed. A failed removal is ignored.
    if (m_logBytes == 0) {
        std::error_code ignored;
        std::filesystem::remove(platform::NativePath(m_logPath), ignored);
    }
    m_logPath.clear();
    m_logBytes = 0;
}

bool CNewXmlArch::SetTagTable(CTagTable* table) {
    if (!IsReading()) {
        return false;
    }
    // The table is stored even when it is not ready yet; the result only tells whether it is. Null
    // removes the current table and gives false.
    m_table = table;
    if (table == nullptr) {
        return false;
    }
    table->SetArchive(this);
    return table->IsReady();
}

int CNewXmlArch::Parse(CVNProgressInterface* progress) {
    m_errorCode = 0;
    // Also refuses a second Parse started from a callback of the running one.
    if (!IsReading() || IsParsing()) {
        return SetError(7);
    }
    if (!LoadParserLibrary()) {
        return SetError(4);
    }
    // A file that an earlier parse closed is opened again by its name. With no file held, Open
    // leaves the table alone, so a table set since then is still there for the test below.
    if (!IsOpen() && !Open(m_fileName, m_mode, m_logFlag)) {
        return SetError(6);
    }
    if (m_table == nullptr || m_table->GetSerializer() == nullptr ||
        m_table->GetArchive() == nullptr) {
        Close();
        return SetError(5);
    }
    CXmlParserInterface* parser = Parser();
    try {
        m_handler = std::make_unique<CNewSaxInterface>(this);
        m_handler->SetTagTable(m_table);
        m_handler->Install();
        const long long length = m_file->GetSize();
        // Grows with the file, so ordinary text fits at any size; the fixed allowance leaves small
        // files room for some entities.
        m_handler->SetTextBudget(length * kTextPerFileByte + kTextAllowance);
        if (progress != nullptr) {
            progress->StartSteps(static_cast<int>(length / kChunkSize) + 1);
        }
        std::vector<char> buffer(kChunkSize);
        // The first bytes only create the context, and libxml2 tells the encoding from them. The
        // loop goes on behind them, so they are not parsed twice.
        int count = m_file->Read(buffer.data(), 8);
        if (count > 0) {
            const std::string name = platform::NativePath(m_fileName);
            xmlParserCtxtPtr context = parser->CreatePushParser(
                reinterpret_cast<xmlSAXHandlerPtr>(m_handler->GetHandlerTable()), nullptr,
                buffer.data(), count, name.c_str());
            if (context != nullptr) {
                // Entities are substituted by the parser itself; no option that would also
                // fetch external ones.
                context->replaceEntities = 1;
                while ((count = m_file->Read(buffer.data(), kChunkSize)) > 0) {
                    // A failure replaces whatever code a callback has left, so it is returned as
                    // 8.
                    if (parser->ParseChunk(buffer.data(), count, 0) != 0) {
                        SetError(8);
                    }
                    // Catches more than failures of the parser: a callback may have spent the
                    // budget, reported an error or called Terminate.
                    if (m_errorCode != 0) {
                        StopParsing();
                        break;
                    }
                    if (progress != nullptr) {
                        progress->Step();
                    }
                }
                // The empty last chunk tells the parser that the document ends, which brings out
                // errors such as unclosed elements. It is sent after a break too, but an earlier
                // error code is kept.
                if (parser->ParseChunk(nullptr, 0, 1) != 0 && m_errorCode == 0) {
                    SetError(8);
                }
                if (m_errorCode == 0 && !context->wellFormed) {
                    SetError(8);
                }
            }
        }
        if (progress != nullptr) {
            progress->FinishSteps();
        }
    } catch (int code) {
        // A thrown number becomes the error code: 6 stays 6, 40 becomes kLastError, and 0 counts
        // as success.
        SetError(code);
    } catch (...) {
        SetError(13);
    }
    // Reached after an exception as well, since both handlers above fall through to it. It frees
    // the context, so wellFormed has to be read earlier.
    Close();
    return m_errorCode;
}

void CNewXmlArch::StopParsing() {
    if (CXmlParserInterface* parser = Parser()) {
        parser->StopParser();
    }
}

bool CNewXmlArch::IsOpen() const {
    return m_file != nullptr && m_file->IsOpen();
}

bool CNewXmlArch::IsParsing() const {
    const CXmlParserInterface* parser = Parser();
    // The parser is shared between archives, so its context may belong to another one; m_handler
    // shows that this archive is parsing.
    return parser != nullptr && parser->GetContext() != nullptr && m_handler != nullptr;
}

bool CNewXmlArch::TagTableReady() const {
    return m_table != nullptr && m_table->IsReady();
}

int CNewXmlArch::ReportError(const wchar_t* text) {
    if (text == nullptr) {
        return 0;
    }
    const int line = GetLineNumber();
    std::wstring message;
    if (line > 0) {
        message = L"Error [Line " + std::to_wstring(line) + L"]: " + text;
    } else {
        message = std::wstring(L"Error: ") + text;
    }
    // The library's messages end in a line break of their own.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) {
        message.pop_back();
    }
    m_errorText += message + L"\r\n";
    if (m_log != nullptr) {
        const std::string line8 = Utf8(message.c_str()) + "\n";
        m_log->Write(line8.data(), static_cast<int>(line8.size()));
        m_logBytes += static_cast<long long>(line8.size());
    }
    // Overwrites any earlier code, so a caller with a more exact one has to store it after this
    // call.
    m_errorCode = 13;
    return 13;
}

void CNewXmlArch::ReportNote(const wchar_t* text) {
    // Notes leave the error code and the collected error text alone; without a log they are
    // dropped.
    if (text == nullptr || m_log == nullptr) {
        return;
    }
    const std::string line = "Note: " + Utf8(text) + "\n";
    m_log->Write(line.data(), static_cast<int>(line.size()));
    m_logBytes += static_cast<long long>(line.size());
}

int CNewXmlArch::SetError(int code) {
    if (code < 0 || code > kLastError) {
        // Unknown codes are reported as the last one instead of being lost, whereas Warn ignores
        // them.
        code = kLastError;
    }
    if (code == 0) {
        m_errorCode = 0;
        return 0;
    }
    ReportError(kMessages[code]);
    // After ReportError, which has just stored 13.
    m_errorCode = code;
    return code;
}

void CNewXmlArch::Warn(int code) {
    if (code >= 1 && code <= kLastError) {
        OnWarning(kMessages[code]);
    }
}

const char* CNewXmlArch::GetPublicId() const {
    return IsReading() && m_handler != nullptr ? m_handler->GetPublicId() : nullptr;
}

const char* CNewXmlArch::GetSystemId() const {
    return IsReading() && m_handler != nullptr ? m_handler->GetSystemId() : nullptr;
}

int CNewXmlArch::GetLineNumber() const {
    return IsReading() && m_handler != nullptr ? m_handler->GetLineNumber() : -1;
}

int CNewXmlArch::GetColumnNumber() const {
    return IsReading() && m_handler != nullptr ? m_handler->GetColumnNumber() : -1;
}

int CNewXmlArch::GetDepth() const {
    if (IsReading()) {
        // Counts the registered elements that are open, while GetElementDepth counts them all. In
        // writing, the depth is what BeginElement and the end methods have counted.
        return m_handler != nullptr ? m_handler->GetDepth() : 0;
    }
    return m_depth;
}

int CNewXmlArch::GetElementDepth() const {
    return IsReading() && m_handler != nullptr ? m_handler->GetElementDepth() : 0;
}

CNewParamCell* CNewXmlArch::GetTagCell(const char* name) const {
    return IsReading() && IsParsing() && m_table != nullptr ? m_table->GetCell(name) : nullptr;
}

bool CNewXmlArch::SkipOpenElement(const char* name) {
    if (!IsReading() || !IsParsing() || m_table == nullptr || m_handler == nullptr) {
        return false;
    }
    if (CTagItem* item = m_table->FindTag(name)) {
        // Happens even if StartSkipping then refuses, because the element is not open or lies
        // inside a running skip.
        item->DeleteCurrentCell();
    }
    return m_handler->StartSkipping(name);
}

// Writing.

const char* CNewXmlArch::GetIndentString(int count) {
    // The first caller on a line uses up the flag, and the others get the empty end of the row.
    // That is why the value methods can call Indent anywhere, even inside an attribute.
    if (!m_lineStart) {
        return kTabs + kMaxIndent;
    }
    m_lineStart = false;
    if (count > kMaxIndent) {
        count = kMaxIndent;
    }
    // Three tabs are the row from kMaxIndent - 3 on. Deeper levels stop at kMaxIndent, and a
    // negative count gives none.
    return kTabs + (kMaxIndent - (count < 0 ? 0 : count));
}

void CNewXmlArch::Indent() {
    // The indentation is always the end of the one row of tabs, so its length is known.
    const char* tabs = GetIndentString(m_depth);
    Put(tabs, static_cast<std::size_t>(kTabs + kMaxIndent - tabs));
}

void CNewXmlArch::PutText(const char* text) {
    Put(text, std::strlen(text));
}

void CNewXmlArch::PutSlow(const char* text, std::size_t length) {
    if (m_file == nullptr || length == 0) {
        return;
    }
    // Collected and handed on in large blocks.
    if (m_used + length > m_buffer.size()) {
        // What is waiting has to go out first, or a text too long for the buffer would overtake it
        // in the file.
        FlushPending();
        if (length > m_buffer.size()) {
            // This text never passes through the buffer, where the recording is otherwise picked
            // up, so it is added here.
            if (m_recording) {
                m_recorded.append(text, length);
            }
            m_file->Write(text, static_cast<int>(length));
            return;
        }
    }
    std::memcpy(m_buffer.data() + m_used, text, length);
    m_used += length;
    if (m_used >= kChunkSize) {
        FlushPending();
    }
}

void CNewXmlArch::BeginRecording() {
    m_recorded.clear();
    // Recording does not hold output back; it only remembers where in the buffer the copy starts.
    // A recording from 500 with a flush at 4000 takes 500 to 4000 there and goes on from 0.
    m_recordFrom = m_used;
    m_recording = true;
}

std::string CNewXmlArch::EndRecording() {
    // Adds what came after the last flush. Only valid after BeginRecording, since m_recordFrom
    // would otherwise be an old position.
    m_recorded.append(m_buffer.data() + m_recordFrom, m_used - m_recordFrom);
    m_recording = false;
    return std::move(m_recorded);
}

void CNewXmlArch::WriteRecorded(const std::string& markup) {
    // The markup brings its own tabs and line ends, so it is put without Indent and m_depth stays;
    // just the line state after it is worked out.
    Put(markup.data(), markup.size());
    m_lineStart = !markup.empty() && markup.back() == '\n';
}

void CNewXmlArch::FlushPending() {
    if (m_recording) {
        // Has to be copied before m_used goes back to zero. The rest of the recording then starts
        // at the front of the buffer.
        m_recorded.append(m_buffer.data() + m_recordFrom, m_used - m_recordFrom);
        m_recordFrom = 0;
    }
    if (m_file != nullptr && m_used > 0) {
        m_file->Write(m_buffer.data(), static_cast<int>(m_used));
        // A large file goes out to the disk while the rest is made, instead of all at once
        // when it is synced.
        m_unsynced += m_used;
        if (m_unsynced >= kWriteBackBytes) {
            m_file->StartWriteBack();
            m_unsynced = 0;
        }
    }
    // Without a file the collected bytes are dropped.
    m_used = 0;
}

namespace {

// Printable ASCII without markup characters is what the encoder would give back unchanged.
template <class Char> constexpr bool IsPlain(Char c, bool attribute) {
    return c >= 0x20 && c <= 0x7E && c != '&' && c != '<' && c != '>' &&
           !(attribute && (c == '\'' || c == '"'));
}

// IsPlain for every byte, in content ([0]) and in attribute values ([1]); the terminating zero
// is not plain, so one lookup a byte finds the end of a plain text.
struct PlainBytes {
    bool plain[2][256] = {};
    constexpr PlainBytes() {
        for (int c = 0; c < 256; ++c) {
            plain[0][c] = IsPlain(c, false);
            plain[1][c] = IsPlain(c, true);
        }
    }
};
constexpr PlainBytes kPlainBytes;

} // namespace

bool CNewXmlArch::PutPlain(const char* text, bool attribute) {
    const bool* plain = kPlainBytes.plain[attribute ? 1 : 0];
    const char* end = text;
    // The cast matters: a negative char would index in front of the table.
    while (plain[static_cast<unsigned char>(*end)]) {
        ++end;
    }
    if (*end != '\0') {
        // Nothing has been written yet, so the caller can encode the whole text another way. For
        // "a&b" the scan stops at the ampersand; an empty text counts as plain.
        return false;
    }
    Put(text, static_cast<std::size_t>(end - text));
    return true;
}

void CNewXmlArch::PutEscaped(const wchar_t* text, bool attribute) {
    if (text == nullptr) {
        return;
    }
    CXmlParserInterface* parser = Parser();
    if (parser == nullptr || !parser->IsLoaded()) {
        return;
    }
    // Most texts are plain: written as they are without a UTF-8 copy.
    const wchar_t* end = text;
    while (*end != L'\0' && IsPlain(*end, attribute)) {
        ++end;
    }
    if (*end == L'\0') {
        // Writes into the buffer directly, so the test for a file and the flush of a full buffer
        // are done here. The text may be longer than the buffer.
        if (m_file != nullptr) {
            for (const wchar_t* c = text; c != end; ++c) {
                if (m_used == m_buffer.size()) {
                    FlushPending();
                }
                m_buffer[m_used++] = static_cast<char>(*c);
            }
            if (m_used >= kChunkSize) {
                FlushPending();
            }
        }
        return;
    }
    const std::string utf8 = Utf8(text);
    char* escaped = parser->EncodeEntities(utf8.c_str());
    if (escaped == nullptr) {
        return;
    }
    if (!attribute) {
        PutText(escaped);
    } else {
        // The encoder leaves quotes and white space as they are; in an attribute value they
        // would end the value or be normalised away on reading.
        std::string value;
        // Runs after the encoder, which would otherwise turn the ampersands of these references
        // into text: "it's" has to become "it&apos;s".
        for (const char* c = escaped; *c != '\0'; ++c) {
            switch (*c) {
            case '\'':
                value += "&apos;";
                break;
            case '"':
                value += "&quot;";
                break;
            case '\t':
                value += "&#9;";
                break;
            case '\n':
                value += "&#10;";
                break;
            default:
                value += *c;
                break;
            }
        }
        Put(value.data(), value.size());
    }
    std::free(escaped);
}

std::string CNewXmlArch::FormatDouble(double value) {
    // The text "%f" prints (six decimals, correctly rounded), without the C library's slower
    // formatting.
    char text[512];
    // to_chars writes a point in every locale. One byte stays free for the terminator, and 512 are
    // plenty, as the largest double takes 309 digits before the point.
    const auto [end, error] =
        std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 6);
    std::size_t length = static_cast<std::size_t>(end - text);
    if (error != std::errc()) {
        length = static_cast<std::size_t>(std::snprintf(text, sizeof text, "%f", value));
    }
    text[length] = '\0';
    // 2.5 is printed as 2.500000 and cut to "2.5"; 3 loses the zeros and then the point as well.
    // Text without a point, such as "inf", is left alone.
    if (std::strchr(text, '.') != nullptr) {
        while (length > 0 && text[length - 1] == '0') {
            --length;
        }
        if (length > 0 && text[length - 1] == '.') {
            --length;
        }
    }
    std::string result(text, length);
    // A tiny negative value is printed as -0.000000 and cut to "-0".
    return result == "-0" ? "0" : result;
}

// Leaves the start tag open for attributes; CloseStartTag, OpenCdata or CloseEmptyElement ends it.
// The depth goes up at once, so whatever begins on a later line is one tab further in.
void CNewXmlArch::BeginElement(const char* name) {
    Indent();
    Put("<");
    PutText(name);
    ++m_depth;
}

void CNewXmlArch::PutAttributeStart(const char* name) {
    Put(" ");
    PutText(name);
    // Values stand in single quotes, so an apostrophe in one must never be written as it is.
    Put("='");
}

void CNewXmlArch::WriteAttribute(const char* name, const CString& value) {
    WriteAttribute(name, value.GetString());
}

void CNewXmlArch::WriteAttribute(const char* name, const wchar_t* value) {
    if (name == nullptr || value == nullptr) {
        return;
    }
    PutAttributeStart(name);
    PutEscaped(value, true);
    PutAttributeEnd();
}

void CNewXmlArch::WriteAttribute(const char* name, const char* value) {
    if (name == nullptr || value == nullptr) {
        return;
    }
    PutAttributeStart(name);
    // Plain text goes out without conversion. Other bytes depend on the code page and are widened
    // first, to be written as UTF-8.
    if (!PutPlain(value, true)) {
        CString wide;
        MultiByteToString(wide, value, -1, GetStringConversionCodePage());
        PutEscaped(wide.GetString(), true);
    }
    PutAttributeEnd();
}

void CNewXmlArch::WriteAttribute(const char* name, CXmlColor value) {
    WriteAttributeValue(name, value);
}

void CNewXmlArch::WriteAttribute(const char* name, const double* value) {
    WriteAttributeValue(name, value);
}

void CNewXmlArch::WriteAttribute(const char* name, const float* value) {
    WriteAttributeValue(name, value);
}

void CNewXmlArch::WriteAttribute(const char* name, const int* value) {
    WriteAttributeValue(name, value);
}

void CNewXmlArch::WriteAttribute(const char* name, const short* value) {
    WriteAttributeValue(name, value);
}

void CNewXmlArch::WriteAttribute(const char* name, const long* value) {
    WriteAttributeValue(name, value);
}

void CNewXmlArch::WriteAttribute(const char* name, char value) {
    WriteAttributeValue(name, value);
}

void CNewXmlArch::WriteAttribute(const char* name, const bool* value) {
    WriteAttributeValue(name, value);
}

void CNewXmlArch::WriteAttribute(const char* name, const void* data, int count) {
    if (name != nullptr && data != nullptr) {
        PutAttributeStart(name);
        // Its Indent adds nothing here, because BeginElement has already used up the line start.
        WriteValue(data, count);
        PutAttributeEnd();
    }
}

void CNewXmlArch::CloseStartTag() {
    Put(">");
}

void CNewXmlArch::OpenCdata() {
    Put("><![CDATA[");
}

void CNewXmlArch::WriteValue(const CString& value) {
    WriteValue(value.GetString());
}

void CNewXmlArch::WriteValue(const wchar_t* value) {
    Indent();
    PutEscaped(value, false);
}

void CNewXmlArch::WriteValue(const char* value) {
    Indent();
    // Null leaves the content empty, as it does in the other value methods that take a pointer.
    if (value == nullptr || PutPlain(value, false)) {
        return;
    }
    CString wide;
    MultiByteToString(wide, value, -1, GetStringConversionCodePage());
    // Indents again without effect, since the call above has cleared the line start.
    WriteValue(wide.GetString());
}

void CNewXmlArch::WriteValue(CXmlColor value) {
    Indent();
    // Three numbers of 11 characters with the rest make 40 characters and a terminator.
    char text[48];
    std::snprintf(text, sizeof text, "RGB(%d,%d,%d)", value.red, value.green, value.blue);
    PutText(text);
}

void CNewXmlArch::WriteValue(const double* value) {
    Indent();
    if (value != nullptr) {
        const std::string text = FormatDouble(*value);
        Put(text.data(), text.size());
    }
}

void CNewXmlArch::WriteValue(const float* value) {
    if (value != nullptr) {
        // Six decimals hide the digits that widening adds: 0.1f becomes 0.1000000015 and is
        // written as "0.1".
        const double widened = *value;
        WriteValue(&widened);
    } else {
        Indent();
    }
}

void CNewXmlArch::WriteValue(const int* value) {
    Indent();
    if (value != nullptr) {
        char text[16];
        const auto end = std::to_chars(text, text + sizeof text, *value).ptr;
        Put(text, static_cast<std::size_t>(end - text));
    }
}

void CNewXmlArch::WriteValue(const short* value) {
    const int widened = value != nullptr ? *value : 0;
    WriteValue(value != nullptr ? &widened : nullptr);
}

void CNewXmlArch::WriteValue(const long* value) {
    const int narrowed = value != nullptr ? static_cast<int>(*value) : 0;
    WriteValue(value != nullptr ? &narrowed : nullptr);
}

void CNewXmlArch::WriteValue(char value) {
    Indent();
    Put(&value, 1);
}

void CNewXmlArch::WriteValue(const bool* value) {
    Indent();
    if (value != nullptr) {
        PutText(*value ? "TRUE" : "FALSE");
    }
}

void CNewXmlArch::WriteValue(const void* data, int count) {
    Indent();
    if (data == nullptr || count < 1) {
        return;
    }
    // Sized for the encoder's output in advance; just the bytes it reports as written are put.
    std::string text(static_cast<std::size_t>(CBase64::EncodedLength(count)), '\0');
    CBase64 encoder;
    const int written = encoder.Encode(static_cast<const unsigned char*>(data), text.data(), count);
    Put(text.data(), static_cast<std::size_t>(written));
}

void CNewXmlArch::WriteCdataText(const wchar_t* text) {
    Indent();
    if (text == nullptr) {
        return;
    }
    std::wstring kept;
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        // An XML parser reads CR LF as a single LF, and a CDATA section cannot hold a character
        // reference for the CR, so "a\r\nb" is written as "a\nb".
        if (*c != L'\r') {
            kept += *c;
        }
    }
    // "]]>" would end the section early; it continues in a second section.
    std::string utf8 = Utf8(kept.c_str());
    // "a]]>b" becomes "a]]]]><![CDATA[>b". The replacement is 15 characters long and contains
    // "]]>" itself, so the search goes on behind it; starting again at the same place would never
    // end.
    for (std::size_t at = utf8.find("]]>"); at != std::string::npos;
         at = utf8.find("]]>", at + 15)) {
        utf8.replace(at, 3, "]]]]><![CDATA[>");
    }
    Put(utf8.data(), utf8.size());
}

void CNewXmlArch::CloseEmptyElement() {
    if (m_depth > 0) {
        --m_depth;
    }
    Put("/>");
    NewLine();
}

void CNewXmlArch::EndElement(const char* name) {
    if (m_depth > 0) {
        // Lowered before Indent, so an end tag on its own line stands under its start tag. After a
        // value on the same line Indent adds nothing.
        --m_depth;
    }
    Indent();
    Put("</");
    PutText(name);
    Put(">");
    NewLine();
}

void CNewXmlArch::EndCdataElement(const char* name) {
    if (m_depth > 0) {
        --m_depth;
    }
    // Line breaks within the CDATA text do not set m_lineStart, so no tabs get into the section
    // after it.
    Indent();
    Put("]]></");
    PutText(name);
    Put(">");
    NewLine();
}

void CNewXmlArch::WriteCdataElement(const char* name, const wchar_t* text) {
    if (name == nullptr) {
        return;
    }
    BeginElement(name);
    OpenCdata();
    WriteCdataText(text);
    EndCdataElement(name);
}

// Builds a whole element in the buffer in one go and gives the same bytes as the separate calls.
// The text is copied without escaping, so it has to be valid markup content already.
void CNewXmlArch::WritePlainElement(std::string_view name, const char* text, std::size_t length) {
    if (name.data() == nullptr) {
        return;
    }
    const std::size_t nameLength = name.size();
    const std::size_t tabs =
        m_lineStart ? static_cast<std::size_t>(std::clamp(m_depth, 0, kMaxIndent)) : 0;
    // Tabs, "<name>", the text, "</name>" and the line end.
    const std::size_t total = tabs + 2 * nameLength + length + 7;
    if (m_file == nullptr || total > kChunkSize) {
        // The separate calls need terminated names, which a string_view does not promise, hence
        // the copies.
        BeginElement(std::string(name).c_str());
        CloseStartTag();
        Indent();
        Put(text, length);
        EndElement(std::string(name).c_str());
        return;
    }
    // The element ends its line. Set only now, because the old value has decided the tabs above.
    m_lineStart = true;
    if (m_used + total > m_buffer.size()) {
        // After this the element fits, as it takes at most kChunkSize bytes; m_buffer must never
        // be made smaller than that.
        FlushPending();
    }
    char* out = m_buffer.data() + m_used;
    std::memset(out, '\t', tabs);
    out += tabs;
    *out++ = '<';
    std::memcpy(out, name.data(), nameLength);
    out += nameLength;
    *out++ = '>';
    std::memcpy(out, text, length);
    out += length;
    *out++ = '<';
    *out++ = '/';
    std::memcpy(out, name.data(), nameLength);
    out += nameLength;
    *out++ = '>';
    *out++ = '\r';
    *out++ = '\n';
    m_used += total;
    if (m_used >= kChunkSize) {
        FlushPending();
    }
}

void CNewXmlArch::NewLine() {
    Put("\r\n");
    // Line breaks put in any other way do not bring indentation to the next line.
    m_lineStart = true;
}

bool CNewXmlArch::Flush() {
    // The collected bytes have to reach the file before the file itself is flushed.
    FlushPending();
    return m_file != nullptr && m_file->Flush();
}
