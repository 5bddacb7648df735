/*
 * Puts one file interface over a binary and a text stream. Open picks the stream and turns the
 * flags into its mode string; reads, writes and seeks are then passed on only while the file is
 * open. Seek, Write and Flush work on the buffered stream underneath, while Read, ReadLine and the
 * typed operators go through the stream object.
 */
#include "framework/VNFile.h"

#include "framework/TextFileStream.h"

#include <string>

#include <fcntl.h>

// Virtual calls here and in the destructor run this class's own versions, not a derived class's
// overrides. The result of Open is dropped, so callers have to ask IsOpen.
CVNFile::CVNFile(const CString& path, int flags) {
    Open(path, flags);
}

CVNFile::~CVNFile() {
    Flush();
    Close();
}

bool CVNFile::Open(const CString& path, int flags) {
    Close();
    std::string mode;
    if (flags & kBinary) {
        m_stream = std::make_unique<CVNFileStream>();
        mode = "b";
    } else {
        m_stream = std::make_unique<CVNTextFileStream>();
    }
    // The letters add up: kBinary with kRead gives "br", and kRead with kWrite gives "rw" on a
    // text stream. With none of the three flags the mode becomes "b+", still on the text stream
    // made above.
    if (flags & kRead)
        mode += 'r';
    if (flags & kWrite)
        mode += 'w';
    if (!(flags & (kBinary | kRead | kWrite)))
        mode = "b+";
    return m_stream->Open(path, mode.c_str());
}

void CVNFile::Close() {
    if (m_stream != nullptr)
        m_stream->Close();
    m_stream.reset();
}

std::int64_t CVNFile::Seek(std::int64_t offset, int kind) {
    if (!IsOpen())
        return 0;
    return SeekBufferedStream(m_stream->Stream(), offset, kind == 1 || kind == 2 ? kind : 0);
}

int CVNFile::Read(void* buffer, int count) {
    return IsOpen() ? m_stream->Read(buffer, count) : 0;
}

void CVNFile::Write(const void* data, int count) {
    if (IsOpen())
        WriteBufferedStream(m_stream->Stream(), data, count);
}

bool CVNFile::Flush() {
    return IsOpen() && FlushBufferedStream(m_stream->Stream()) == 0;
}

void CVNFile::StartWriteBack() {
    // Only a stream on the descriptor device has a handle this call can use. Offset 0 with length
    // 0 covers the file to its end.
    if (IsOpen() && m_stream->Stream()->deviceTable == &kDescriptorDevice) {
        // Only a hint: a failure here shows again in the sync that follows.
        ::sync_file_range(static_cast<int>(GetStreamHandle(m_stream->Stream())), 0, 0,
                          SYNC_FILE_RANGE_WRITE);
    }
}

int CVNFile::ReadLine(char* buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return 0;
    int stored = 0;
    if (IsOpen()) {
        // One place is kept for the terminator: a size of 5 stores at most 4 characters.
        while (stored < size - 1) {
            const int character = m_stream->GetChar();
            // The value that marks the end is never part of the line.
            if (m_stream->HasStopped() || character == '\r' || character == '\n')
                break;
            buffer[stored++] = static_cast<char>(character);
        }
    }
    buffer[stored] = '\0';
    if (IsOpen() && !m_stream->HasStopped()) {
        // Looks one character past the line end. In "ab\r\ncd" the loop stops at \r and this takes
        // the \n; in "ab\ncd" it reads the c and puts it back for the next call. After a line that
        // just filled the buffer, the first character of its line end is taken here too.
        const int next = m_stream->GetChar();
        if (!m_stream->HasStopped() && next != '\r' && next != '\n')
            m_stream->UngetChar(next);
    }
    // The result is 0 only for an unusable buffer; 1 means an empty line, a closed file or nothing
    // left to read.
    return stored + 1;
}

bool CVNFile::IsEOF() {
    // A closed file counts as being at its end, so a loop that reads until IsEOF stops.
    return !IsOpen() || m_stream->IsAtEnd();
}

bool CVNFile::IsOpen() {
    return m_stream != nullptr && m_stream->IsOpen();
}

std::int64_t CVNFile::GetSize() {
    return IsOpen() ? m_stream->GetSize() : 0;
}

void CVNFile::SetUserData(int first, int second) {
    // Needs a stream, not an open file: after a failed Open the stream object is still there.
    if (m_stream != nullptr)
        m_stream->SetUserData(first, second);
}

CVNFile& CVNFile::operator<<(const CString& text) {
    return *this << text.GetString();
}

CVNFile& CVNFile::operator<<(const wchar_t* text) {
    if (IsOpen())
        m_stream->WriteWideString(text, 0);
    return *this;
}

CVNFile& CVNFile::operator<<(double value) {
    if (IsOpen())
        m_stream->WriteDouble(value);
    return *this;
}

CVNFile& CVNFile::operator<<(float value) {
    // A float is written as a double, and there is no float reader, so it is read back as a
    // double.
    return *this << static_cast<double>(value);
}

CVNFile& CVNFile::operator<<(const char* text) {
    if (IsOpen())
        m_stream->WriteString(text, 0);
    return *this;
}

CVNFile& CVNFile::operator<<(char value) {
    if (IsOpen())
        m_stream->WriteByte(value);
    return *this;
}

CVNFile& CVNFile::operator<<(int value) {
    if (IsOpen())
        m_stream->WriteInt(value);
    return *this;
}

CVNFile& CVNFile::operator>>(CString& text) {
    text.Empty();
    return *this;
}

CVNFile& CVNFile::operator>>(double& value) {
    if (IsOpen())
        m_stream->ReadDouble(value);
    return *this;
}

CVNFile& CVNFile::operator>>(int& value) {
    if (IsOpen())
        m_stream->ReadInt(value);
    return *this;
}

CVNFile& CVNFile::operator>>(char& value) {
    if (IsOpen())
        m_stream->ReadByte(value);
    return *this;
}
