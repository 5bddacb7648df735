#pragma once
// Binary values on a buffered stream: integers and doubles as their little-endian bytes. One
// character of push-back, so that a line reader can give back what it looked ahead at.

#include "framework/stream/BufferedStream.h"
#include "platform/base/String.h"

#include <cstdint>

class CVNFileStream {
public:
    CVNFileStream() = default;
    CVNFileStream(const CVNFileStream&) = delete;
    CVNFileStream& operator=(const CVNFileStream&) = delete;

    virtual ~CVNFileStream();
    // The path is converted to the narrow code page of file names.
    virtual bool Open(const CString& path, const char* mode);
    virtual bool OpenMemory(void* data, int size);
    virtual bool Close();
    virtual std::int64_t GetSize();
    virtual int Read(void* buffer, int count);
    // The next byte 0..255, -1 at the end or when closed.
    virtual int GetChar();
    // True only when every byte of the value was read.
    virtual bool ReadInt(int& value);
    virtual bool ReadByte(char& value);
    virtual bool ReadDouble(double& value);
    // Reading strings is not supported: both answer 0.
    virtual int ReadString(char* buffer, int size);
    virtual int ReadWideString(wchar_t* buffer, int size);
    virtual bool WriteInt(int value);
    virtual bool WriteByte(char value);
    virtual bool WriteDouble(double value);
    // Length 0 means up to the terminator; nothing is written for a null or empty text.
    virtual int WriteString(const char* text, int length);
    // As UTF-8, without a terminator.
    virtual int WriteWideString(const wchar_t* text, int length);
    virtual void UngetChar(int character);

    BufferedStream* Stream() const { return m_stream; }
    bool IsOpen() const { return m_stream != nullptr; }
    bool IsAtEnd() const { return m_stream == nullptr || (m_stream->condition & kStreamEnd) != 0; }
    // At the end or failed: nothing more can be read.
    bool HasStopped() const { return m_stream == nullptr || m_stream->condition != 0; }
    void SetUserData(int first, int second) {
        m_userData[0] = first;
        m_userData[1] = second;
    }
    const CString& GetPath() const { return m_path; }

protected:
    // The pushed-back character, cleared; -1 when there is none.
    int TakePushBack();
    bool HasPushBack() const { return m_pushBack >= 0; }

    BufferedStream* m_stream = nullptr;
    // Where the text readers rewind to when no number could be read.
    std::int64_t m_savedPosition = -1;
    int m_userData[2] = {};
    CString m_path;

private:
    int m_pushBack = -1;
};
