#pragma once
// The program's binary byte stream: it either writes or reads a plain sequence of bytes, over
// a file named by path or over a block of memory. Numbers are little-endian; a string is a
// 32-bit byte count and that many bytes of UTF-16LE code units, without terminator, cut at
// the first NUL. It stands on the framework's buffered stream, so everything passes an
// 8192-byte buffer; a file being stored receives the bytes when the buffer fills and when the
// archive is closed.
//
// A failed write (device error, a fixed block that is full) drops the bytes but is remembered:
// Close and HasFailed report it, so nothing counts as written that was not. A read past the end
// of the data reads what is there and is remembered the same way (IsReadShort).

#include "framework/stream/BufferedStream.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Archive {
public:
    static constexpr int kStoring = 0;
    static constexpr int kLoading = 1;

    // A file archive: loading opens an existing file to read ("rb"), storing creates or
    // truncates one ("wb"). When the file cannot be opened the archive has no stream (IsOpen
    // is false).
    Archive(std::wstring_view path, int mode);
    // A memory archive. With no block and size 0 it owns a growing block (1024 bytes at
    // first, doubled until each write fits); with a block it reads that block's size bytes,
    // or writes into it up to its end. The block stays the caller's.
    Archive(BYTE* block, std::size_t size, int mode);
    // Closes (flushing what was stored).
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsOpen() const { return m_stream != nullptr; }
    int GetMode() const { return m_mode; }
    bool IsStoring() const { return m_mode == kStoring; }
    const std::wstring& GetPath() const { return m_path; }
    bool IsFile() const { return m_isFile; }

    void Write(const void* bytes, std::size_t count);
    // Up to count bytes; fewer only at the end of the data. The bytes not read keep their value.
    std::size_t Read(void* bytes, std::size_t count);
    void PutByte(BYTE value) {
        if (m_stream == nullptr) {
            return;
        }
        if (PutStreamByte(m_stream, value) < 0) {
            m_writeFailed = true;
        } else {
            ++m_passed;
        }
    }
    // The next byte as 0 to 255, or -1 at the end of the data.
    int GetByte() {
        const int byte = m_stream != nullptr ? GetStreamByte(m_stream) : -1;
        if (byte < 0) {
            m_readShort = true;
        } else {
            ++m_passed;
        }
        return byte;
    }
    // Loading: the bytes that lie in the buffer from the next one on (filled when it is empty),
    // null and 0 at the end of the data; SkipReadBytes takes `count` of them as read.
    const BYTE* PeekReadBytes(std::size_t& count);
    void SkipReadBytes(std::size_t count);
    void WriteString(std::wstring_view text);
    // The bytes WriteString stores for `text` (its byte count, then its code units), into `out`.
    static void LayOutString(std::wstring_view text, std::vector<std::uint8_t>& out);
    // False when the data ended before the whole string: text then holds the code units that
    // were read completely (empty when the count itself was not all there).
    bool ReadString(std::wstring& text);

    // For a memory archive: the block and the number of data bytes in it, after flushing; false
    // when either is zero, and for a file archive.
    bool GetMemoryBlock(const BYTE*& block, std::size_t& size);
    // Bytes not read yet; 0 when storing.
    std::uint64_t GetBytesLeft() const {
        return m_stream != nullptr && m_mode == kLoading ? m_size - m_passed : 0;
    }

    // A write was dropped (device error or a full fixed block).
    bool HasFailed() const;
    // A read asked for more bytes than were left.
    bool IsReadShort() const { return m_readShort; }

    // Storing a file: hands the buffer to the file and makes it reach the disk.
    // Answers false when anything written so far was lost.
    bool Flush();
    // Flushes, closes the file or releases an owned block, empties the path. Answers false when
    // anything written was lost. Without a stream it does nothing and answers true.
    bool Close();

private:
    int m_mode;
    BufferedStream* m_stream = nullptr;
    std::wstring m_path;
    bool m_isFile = false;

    bool m_writeFailed = false;
    bool m_readShort = false;
    // Loading: the size of the data, so that what is left is known without asking the device.
    std::uint64_t m_size = 0;
    // The bytes read, or the bytes the stream accepted for writing.
    std::uint64_t m_passed = 0;
    // The code units of one string, kept for the next.
    std::vector<std::uint8_t> m_units;
};
