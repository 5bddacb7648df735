/*
 * Reads or writes raw bytes and length-prefixed UTF-16LE strings through one buffered stream, over
 * a file or a memory block. The mode given at construction decides the direction. A stream that
 * could not be opened stays null, and later calls then transfer nothing. Errors gather in flags
 * instead of being thrown: m_writeFailed for storing and m_readShort for loading. m_passed counts
 * the bytes that went through, and GetMemoryBlock depends on it, so each path that moves data must
 * update it.
 */
#include "framework/stream/Archive.h"

#include "platform/base/LowIo.h"
#include "platform/base/Paths.h"
#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

// The stream calls take int counts; larger requests go in parts.
constexpr std::size_t kLargestCall = INT_MAX;

// The bytes a memory block holds. A failed flush leaves the stream unable to answer its size,
// but what reached the block before the failure is still there.
std::int64_t BlockLength(BufferedStream* stream) {
    const std::int64_t size = GetBufferedStreamSize(stream);
    // Seeking to the end, origin 2, returns the end offset, which is the length.
    return size >= 0 ? size : stream->deviceTable->seek(stream->device, 0, 2);
}

} // namespace

Archive::Archive(std::wstring_view path, int mode) : m_mode(mode), m_path(path), m_isFile(true) {
    if (path.empty()) {
        return;
    }
    m_stream =
        OpenBufferedStream(platform::NativePath(path).c_str(), m_mode == kLoading ? "rb" : "wb");
    if (m_stream != nullptr && m_mode == kLoading) {
        // The size is taken before any reading, and a file that cannot tell its size is treated as
        // not opened.
        const std::int64_t size = GetBufferedStreamSize(m_stream);
        if (size < 0) {
            CloseBufferedStream(m_stream);
            m_stream = nullptr;
            return;
        }
        m_size = static_cast<std::uint64_t>(size);
    }
}

Archive::Archive(BYTE* block, std::size_t size, int mode) : m_mode(mode) {
    // A block the stream cannot address is refused rather than cut.
    if (size > kLargestCall) {
        return;
    }
    // A null pointer or a zero size turns both arguments into the empty pair, so the stream does
    // not get a size without a block.
    const bool given = block != nullptr && size > 0;
    m_stream = OpenMemoryStream(given ? block : nullptr, given ? static_cast<int>(size) : 0);
    if (m_stream != nullptr && m_mode == kLoading) {
        m_size = given ? size : 0;
    }
}

Archive::~Archive() {
    // The result is lost here. Callers who must know whether the last bytes were stored call Close
    // or Flush themselves.
    Close();
}

void Archive::Write(const void* bytes, std::size_t count) {
    if (m_stream == nullptr) {
        return;
    }
    const auto* from = static_cast<const BYTE*>(bytes);
    while (count > 0) {
        // A request of 3,000,000,000 bytes goes out as 2,147,483,647 and then 852,516,353.
        const int part = static_cast<int>(std::min(count, kLargestCall));
        const int written = WriteBufferedStream(m_stream, from, part);
        // A partly stored part still counts for what was taken; the rest of the request is given
        // up and the failure is remembered.
        m_passed += static_cast<std::size_t>(written);
        if (written != part) {
            m_writeFailed = true;
            return;
        }
        from += part;
        count -= static_cast<std::size_t>(part);
    }
}

// Returns the bytes delivered and marks the archive as short if that is less than asked. A null
// stream delivers none, so any non-zero request on it is marked too.
std::size_t Archive::Read(void* bytes, std::size_t count) {
    auto* into = static_cast<BYTE*>(bytes);
    std::size_t done = 0;
    while (m_stream != nullptr && done < count) {
        const int part = static_cast<int>(std::min(count - done, kLargestCall));
        const int read = ReadBufferedStream(m_stream, into + done, part);
        done += static_cast<std::size_t>(read);
        if (read < part) {
            break;
        }
    }
    m_passed += done;
    if (done < count) {
        m_readShort = true;
    }
    return done;
}

// Shows the bytes waiting in the stream's buffer without consuming them, refilling it when it is
// empty. The pointer leads into that buffer, so it must be used before the next read. Taking the
// bytes is a separate step, SkipReadBytes.
const BYTE* Archive::PeekReadBytes(std::size_t& count) {
    count = 0;
    if (m_stream == nullptr || m_mode != kLoading) {
        return nullptr;
    }
    if (!(m_stream->bufferState & kStreamReadAhead) || m_stream->bytesLeft <= 0) {
        if (FillStreamBuffer(m_stream, false) < 0) {
            return nullptr;
        }
    }
    if (m_stream->condition != 0) {
        return nullptr;
    }
    count = static_cast<std::size_t>(m_stream->bytesLeft);
    return m_stream->position;
}

void Archive::SkipReadBytes(std::size_t count) {
    if (m_stream == nullptr || count == 0) {
        return;
    }
    // Only what PeekReadBytes showed can be taken.
    count = std::min(count, static_cast<std::size_t>(std::max(m_stream->bytesLeft, 0)));
    // Position and remaining count must move together, or the stream's next read would start in
    // the wrong place.
    m_stream->position += count;
    m_stream->bytesLeft -= static_cast<int>(count);
    m_passed += count;
}

void Archive::WriteString(std::wstring_view text) {
    LayOutString(text, m_units);
    Write(m_units.data(), m_units.size());
}

void Archive::LayOutString(std::wstring_view text, std::vector<std::uint8_t>& out) {
    // The text ends at its first zero. When there is none, find returns npos and min picks the
    // full size.
    text = text.substr(0, std::min(text.size(), text.find(L'\0')));
    platform::WideToUtf16LE(text, out);
    const auto count = static_cast<std::uint32_t>(out.size());
    const BYTE countBytes[4] = {static_cast<BYTE>(count), static_cast<BYTE>(count >> 8),
                                static_cast<BYTE>(count >> 16), static_cast<BYTE>(count >> 24)};
    // The count is in bytes and known only after the conversion, so it is put in front last. "AB"
    // becomes 04 00 00 00 41 00 42 00.
    out.insert(out.begin(), std::begin(countBytes), std::end(countBytes));
}

// False means that the count or the units were incomplete, yet the units that could be read stay
// in text. With a count of 10 and 6 bytes left, text gets up to three units, m_readShort is set
// and the result is false.
bool Archive::ReadString(std::wstring& text) {
    text.clear();
    BYTE countBytes[4] = {};
    if (Read(countBytes, sizeof countBytes) != sizeof countBytes) {
        return false;
    }
    const std::uint32_t count = countBytes[0] | (countBytes[1] << 8) | (countBytes[2] << 16) |
                                (static_cast<std::uint32_t>(countBytes[3]) << 24);
    // Never more than the data holds, whatever the count promises.
    const std::uint64_t wanted = count / 2 * 2;
    const auto available = static_cast<std::size_t>(std::min(wanted, GetBytesLeft()));
    std::size_t read = 0;
    std::size_t ready = 0;
    // Peeking first avoids a copy through m_units; a string that reaches past the buffered bytes
    // takes the slower path below.
    const BYTE* ahead = PeekReadBytes(ready);
    if (ahead != nullptr && ready >= available) {
        // The units are all in the buffer already: they are decoded where they lie.
        platform::Utf16LEToWide(ahead, available, text);
        SkipReadBytes(available);
        read = available;
    } else {
        m_units.resize(available);
        read = Read(m_units.data(), available);
        platform::Utf16LEToWide(m_units.data(), read / 2 * 2, text);
    }
    text.resize(std::min(text.size(), text.find(L'\0')));
    if (read < wanted) {
        m_readShort = true;
        return false;
    }
    return true;
}

// Hands out the stream's own block, not a copy. After writing 40 bytes into a 1000-byte block the
// size is 40; after a failed flush, the smaller of the bytes passed and the block's length is
// used. An empty result is reported as false.
bool Archive::GetMemoryBlock(const BYTE*& block, std::size_t& size) {
    if (m_stream == nullptr || m_isFile) {
        return false;
    }
    if (m_mode == kStoring && FlushBufferedStream(m_stream) < 0) {
        m_writeFailed = true;
    }
    // A fixed block counts as its whole size to the stream; what was written is what was
    // stored in it.
    const std::int64_t length =
        m_mode == kStoring ? std::min(static_cast<std::int64_t>(m_passed), BlockLength(m_stream))
                           : static_cast<std::int64_t>(m_size);
    const auto* data = reinterpret_cast<const BYTE*>(GetStreamHandle(m_stream));
    if (data == nullptr || length <= 0) {
        return false;
    }
    block = data;
    size = static_cast<std::size_t>(length);
    return true;
}

// While storing, the stream's own error state counts as well, so a failure shows even before
// m_writeFailed is set.
bool Archive::HasFailed() const {
    return m_writeFailed ||
           (m_mode == kStoring && m_stream != nullptr && (m_stream->condition & kStreamError));
}

bool Archive::Flush() {
    if (m_stream == nullptr || m_mode != kStoring) {
        return !HasFailed();
    }
    // The order matters: the stream's buffer has to reach the system before _commit can force it
    // to disk. A memory block has no file descriptor and skips that step.
    if (FlushBufferedStream(m_stream) < 0 ||
        (m_isFile && _commit(static_cast<int>(GetStreamHandle(m_stream))) != 0)) {
        m_writeFailed = true;
    }
    return !m_writeFailed;
}

// Flushes explicitly so that a failure is noticed before the stream goes away. Calling it again is
// harmless and returns the same result, which the destructor relies on.
bool Archive::Close() {
    if (m_stream == nullptr) {
        return !m_writeFailed;
    }
    if (m_mode == kStoring && FlushBufferedStream(m_stream) < 0) {
        m_writeFailed = true;
    }
    CloseBufferedStream(m_stream);
    m_stream = nullptr;
    m_path.clear();
    return !m_writeFailed;
}
