#pragma once
// The XML archive: one object that either writes an XML file as a stream of start tags,
// attributes, values and end tags, or reads one through the parser library with a tag table.
//
// Writing: UTF-8, one tab of indentation per open element at the start of a line (at most
// 256), attribute values in apostrophes, CR LF line ends, every text value escaped by the
// library's entity encoder (so no file is written while the library is missing).
// Reading: the file is fed to the library's push parser; errors are codes 1..13 with fixed
// messages, collected in the error text and, with a log open, written to "<name>.xlog" beside
// the file, one "Error [Line n]: message" line each. A log that stayed empty is removed.

#include "platform/base/String.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CNewSaxInterface;
class CTagTable;
class CNewParamCell;
class CVNFile;
class CVNProgressInterface;

struct CXmlColor {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
};

class CNewXmlArch {
public:
    enum Mode { kNotOpen = -1, kWriting = 0, kReading = 1 };
    static constexpr int kMaxIndent = 256;
    static constexpr int kLastError = 13;
    // Bytes handed to the parser at a time after the first 8.
    static constexpr int kChunkSize = 64 * 1024;
    // Bytes written between two requests to start writing them to the disk.
    static constexpr std::size_t kWriteBackBytes = 4 * 1024 * 1024;
    // The text a parse may hand over, entities expanded, as a multiple of the file's size
    // plus a little: without entities it is never more than the file.
    static constexpr long long kTextPerFileByte = 4;
    static constexpr long long kTextAllowance = 64 * 1024;

    CNewXmlArch();
    CNewXmlArch(const CNewXmlArch&) = delete;
    CNewXmlArch& operator=(const CNewXmlArch&) = delete;

    // The folder "libxml2.dll" is looked for in; empty for the system's search order.
    void SetLibraryFolder(const std::wstring& folder) { m_libraryFolder = folder; }
    // The parser library's file in a folder; with an empty folder the bare name, so the
    // system's search order applies.
    static std::wstring LibraryPath(const std::wstring& folder);
    // The message of an error code (empty for 0 and unknown codes).
    static const wchar_t* GetErrorMessage(int code);

    virtual const char* GetIndentString(int count);
    virtual void Indent();
    virtual void Reset();
    virtual bool LoadParserLibrary();
    virtual ~CNewXmlArch();
    virtual bool Open(const std::wstring& path, int mode, bool logFlag);
    virtual void Terminate();
    virtual void Close();
    virtual bool OpenLog(const std::wstring& name);
    virtual void CloseLog();
    virtual bool SetTagTable(CTagTable* table);
    virtual int Parse(CVNProgressInterface* progress);
    virtual void StopParsing();
    virtual bool IsOpen() const;
    virtual bool IsReading() const { return m_mode == kReading; }
    virtual bool IsWriting() const { return m_mode == kWriting; }
    virtual bool IsParsing() const;
    virtual bool TagTableReady() const;
    virtual std::wstring GetFileName() const { return m_fileName; }
    virtual int GetErrorCode() const { return m_errorCode; }
    virtual const std::wstring& GetErrorText() const { return m_errorText; }
    virtual const std::wstring& GetSecondText() const { return m_secondText; }
    virtual int ReportError(const wchar_t* text);
    // A line of the log that reports no error ("Note: text"); the error code and text stay.
    virtual void ReportNote(const wchar_t* text);
    virtual int SetError(int code);
    virtual void OnWarning(const std::wstring&) {}
    virtual void Warn(int code);
    virtual const char* GetPublicId() const;
    virtual const char* GetSystemId() const;
    virtual int GetLineNumber() const;
    virtual int GetColumnNumber() const;
    virtual int GetDepth() const;
    virtual CNewParamCell* GetTagCell(const char* name) const;
    virtual bool SkipOpenElement(const char* name);

    // Writing. Names are ASCII and written as they are.
    virtual void BeginElement(const char* name);
    virtual void WriteAttribute(const char* name, const CString& value);
    virtual void WriteAttribute(const char* name, const wchar_t* value);
    virtual void WriteAttribute(const char* name, const char* value);
    virtual void WriteAttribute(const char* name, CXmlColor value);
    virtual void WriteAttribute(const char* name, const double* value);
    virtual void WriteAttribute(const char* name, const float* value);
    virtual void WriteAttribute(const char* name, const int* value);
    virtual void WriteAttribute(const char* name, const short* value);
    virtual void WriteAttribute(const char* name, const long* value);
    virtual void WriteAttribute(const char* name, char value);
    virtual void WriteAttribute(const char* name, const bool* value);
    virtual void WriteAttribute(const char* name, const void* data, int count);
    virtual void CloseStartTag();
    virtual void OpenCdata();
    virtual void WriteValue(const CString& value);
    virtual void WriteValue(const wchar_t* value);
    virtual void WriteValue(const char* value);
    virtual void WriteValue(CXmlColor value);
    virtual void WriteValue(const double* value);
    virtual void WriteValue(const float* value);
    virtual void WriteValue(const int* value);
    virtual void WriteValue(const short* value);
    virtual void WriteValue(const long* value);
    virtual void WriteValue(char value);
    virtual void WriteValue(const bool* value);
    virtual void WriteValue(const void* data, int count);
    virtual void WriteCdataText(const wchar_t* text);
    virtual void CloseEmptyElement();
    virtual void EndElement(const char* name);
    virtual void EndCdataElement(const char* name);
    template <class... Value> void WriteElement(const char* name, Value... value) {
        if (name == nullptr) {
            return;
        }
        BeginElement(name);
        CloseStartTag();
        WriteValue(value...);
        EndElement(name);
    }
    virtual void WriteCdataElement(const char* name, const wchar_t* text);
    // WriteElement for a text known to need no escaping (numbers, dates, durations): the same
    // bytes, written in one piece.
    void WritePlainElement(std::string_view name, const char* text, std::size_t length);
    virtual void NewLine();

    // Markup written between the two calls is also kept, so that the same markup can be
    // written again with WriteRecorded where it would come out byte for byte the same: at the
    // same depth, from the start of a line.
    void BeginRecording();
    std::string EndRecording();
    void WriteRecorded(const std::string& markup);

    // Whether every byte written so far reached the file (flushes it).
    bool Flush();
    // Every element open, registered or not, while a parse runs.
    int GetElementDepth() const;

    // Text as written in element content and in attribute values.
    static std::string FormatDouble(double value);

private:
    // Literals with their length known here; other texts measured.
    template <std::size_t N> void Put(const char (&literal)[N]) { Put(literal, N - 1); }
    void PutText(const char* text);
    void Put(const char* text, std::size_t length) {
        // Most pieces fit the block: copied here, without a call. An element is a dozen
        // pieces, so this is the writer's busiest line.
        if (m_file != nullptr && m_used + length < kChunkSize) {
            std::memcpy(m_buffer.data() + m_used, text, length);
            m_used += length;
            return;
        }
        PutSlow(text, length);
    }
    void PutSlow(const char* text, std::size_t length);
    void PutEscaped(const wchar_t* text, bool attribute);
    // Writes a text that needs no escaping as it is; false (nothing written) otherwise.
    bool PutPlain(const char* text, bool attribute);
    void FlushPending();
    void PutAttributeStart(const char* name);
    void PutAttributeEnd() { Put("'"); }
    template <class Value> void WriteAttributeValue(const char* name, Value value) {
        if (name != nullptr) {
            PutAttributeStart(name);
            WriteValue(value);
            PutAttributeEnd();
        }
    }

    std::wstring m_libraryFolder;
    int m_errorCode = 0;
    std::wstring m_errorText;
    std::wstring m_secondText;
    int m_mode = kNotOpen;
    std::unique_ptr<CNewSaxInterface> m_handler;
    CTagTable* m_table = nullptr;
    std::wstring m_fileName;
    std::unique_ptr<CVNFile> m_file;
    // Room for a whole block and the piece that fills it.
    std::vector<char> m_buffer = std::vector<char>(2 * kChunkSize);
    std::size_t m_used = 0;
    // Bytes handed to the file since the system was last asked to start writing them out.
    std::size_t m_unsynced = 0;
    bool m_recording = false;
    std::size_t m_recordFrom = 0;
    std::string m_recorded;
    std::unique_ptr<CVNFile> m_log;
    std::wstring m_logPath;
    long long m_logBytes = 0;
    bool m_logFlag = false;
    int m_depth = 0;
    bool m_lineStart = false;
};
