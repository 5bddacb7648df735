#pragma once
// The file object callers use: opens a path for reading and/or writing, in binary or text
// mode, and offers reading, writing, seeking, lines and chained typed writers and readers.
// The typed operations do nothing while no file is open.

#include "framework/FileStream.h"

#include <cstdint>
#include <memory>

class CVNFile {
public:
    enum Flags { kRead = 0x1, kWrite = 0x2, kBinary = 0x4 };

    CVNFile() = default;
    CVNFile(const CString& path, int flags);
    CVNFile(const CVNFile&) = delete;
    CVNFile& operator=(const CVNFile&) = delete;

    virtual ~CVNFile();
    // A text file opened with neither read nor write is read and written in binary mode.
    virtual bool Open(const CString& path, int flags);
    virtual void Close();
    // Kind 1 from the current position, 2 from the end, anything else from the start.
    virtual std::int64_t Seek(std::int64_t offset, int kind);
    virtual int Read(void* buffer, int count);
    virtual void Write(const void* data, int count);
    virtual bool Flush();
    // Lets the system start writing what has reached a file opened by path to the disk, without
    // waiting for it, so that a sync once the file is complete finds little left to write.
    void StartWriteBack();
    // Stores the line without its end and terminates it; a two-character line end, or the
    // end of an empty line, is taken with it. Answers the characters stored with the
    // terminator.
    virtual int ReadLine(char* buffer, int size);
    virtual bool IsEOF();
    virtual bool IsOpen();
    virtual std::int64_t GetSize();
    virtual void SetUserData(int first, int second);

    virtual CVNFile& operator<<(const CString& text);
    virtual CVNFile& operator<<(const wchar_t* text);
    virtual CVNFile& operator<<(double value);
    virtual CVNFile& operator<<(float value);
    virtual CVNFile& operator<<(const char* text);
    virtual CVNFile& operator<<(char value);
    virtual CVNFile& operator<<(int value);
    // Reading strings is not supported: the string is emptied.
    virtual CVNFile& operator>>(CString& text);
    virtual CVNFile& operator>>(double& value);
    virtual CVNFile& operator>>(int& value);
    virtual CVNFile& operator>>(char& value);

private:
    std::unique_ptr<CVNFileStream> m_stream;
};
