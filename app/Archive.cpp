/*
 * Moves bytes between the program and a file, a fixed block the caller lends, or a block the
 * archive grows itself. File traffic passes through one buffer: Write fills it and FlushBuffer
 * empties it when storing, FillBuffer refills it for Read when loading. Memory archives share one
 * position, m_blockPos, and m_dataSize marks the end of the valid bytes. File errors and short
 * transfers are kept in flags, so a storing caller learns the outcome from Flush or Close.
 */
#include "app/Archive.h"

#include "platform/base/File.h"
#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <cstring>

namespace {

// The smallest capacity of a self-grown block; Write doubles from here.
constexpr std::size_t kFirstOwnedBlock = 1024;

} // namespace

// The archive stays closed when the path is empty, the file cannot be opened or its length cannot
// be read. Storing creates the file or empties an existing one.
Archive::Archive(std::wstring_view path, int mode) : m_mode(mode), m_isFile(true), m_path(path) {
    auto file = std::make_unique<CFile>();
    // CFile::Open needs a terminated string, which a view does not promise.
    const std::wstring name(path);
    const UINT flags =
        m_mode == kLoading
            ? CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary
            : CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary;
    if (name.empty() || !file->Open(name.c_str(), flags)) {
        return;
    }
    if (m_mode == kLoading) {
        try {
            // The length is taken once and bounds the later reads, so GetBytesLeft can answer
            // without asking the file.
            m_fileLeft = file->GetLength();
        } catch (const CException&) {
            return;
        }
    }
    // The file is kept only after every step has worked, so a non-null m_file means an open
    // archive.
    m_file = std::move(file);
    m_buffer.resize(kBufferSize);
    m_open = true;
}

// The caller keeps ownership of the block, which must outlive its use here. Without one, storing
// grows m_owned, while loading has no data and the first read comes up short.
Archive::Archive(BYTE* block, std::size_t size, int mode) : m_mode(mode), m_open(true) {
    if (block != nullptr && size > 0) {
        m_block = block;
        m_blockSize = size;
        m_dataSize = m_mode == kLoading ? size : 0;
    } else if (m_mode == kStoring) {
        m_owned.reserve(kFirstOwnedBlock);
    }
}

Archive::~Archive() {
    Close();
}

void Archive::Write(const void* bytes, std::size_t count) {
    if (!m_open || count == 0) {
        return;
    }
    const auto* from = static_cast<const BYTE*>(bytes);
    if (m_file != nullptr) {
        while (count > 0) {
            // The buffer is flushed when more bytes arrive, not when it fills, so a full buffer
            // can wait for the next write, Flush or Close.
            if (m_bufferUsed == m_buffer.size()) {
                FlushBuffer();
            }
            const std::size_t part = std::min(count, m_buffer.size() - m_bufferUsed);
            std::memcpy(m_buffer.data() + m_bufferUsed, from, part);
            m_bufferUsed += part;
            from += part;
            count -= part;
        }
    } else if (m_block != nullptr) {
        // A lent block cannot grow. With 10 bytes of which 8 are used, writing 5 copies 2, drops 3
        // and marks the archive as failed.
        const std::size_t part = std::min(count, m_blockSize - m_blockPos);
        std::memcpy(m_block + m_blockPos, from, part);
        m_blockPos += part;
        m_dataSize = std::max(m_dataSize, m_blockPos);
        if (part < count) {
            m_writeFailed = true;
        }
    } else {
        // With 1000 bytes held in a capacity of 1024, adding 3000 needs 4000, so the capacity goes
        // to 2048 and then 4096.
        if (m_owned.size() + count > m_owned.capacity()) {
            std::size_t capacity = std::max(m_owned.capacity(), kFirstOwnedBlock);
            while (capacity < m_owned.size() + count) {
                capacity *= 2;
            }
            m_owned.reserve(capacity);
        }
        m_owned.insert(m_owned.end(), from, from + count);
        m_dataSize = m_owned.size();
    }
}

std::size_t Archive::Read(void* bytes, std::size_t count) {
    if (!m_open) {
        m_readShort = m_readShort || count > 0;
        return 0;
    }
    auto* into = static_cast<BYTE*>(bytes);
    std::size_t done = 0;
    if (m_file != nullptr) {
        while (done < count) {
            // When the file has no more to give, the bytes copied so far still count and the
            // shortfall is recorded below.
            if (m_bufferPos == m_bufferUsed && !FillBuffer()) {
                break;
            }
            const std::size_t part = std::min(count - done, m_bufferUsed - m_bufferPos);
            std::memcpy(into + done, m_buffer.data() + m_bufferPos, part);
            m_bufferPos += part;
            done += part;
        }
    } else {
        const BYTE* data = m_block != nullptr ? m_block : m_owned.data();
        done = std::min(count, m_dataSize - m_blockPos);
        // An archive without data may have a null pointer here, which memcpy must not be given.
        if (done > 0) {
            std::memcpy(into, data + m_blockPos, done);
        }
        m_blockPos += done;
    }
    if (done < count) {
        m_readShort = true;
    }
    return done;
}

// Takes the short way while the buffer has room; a full buffer, a memory archive or a closed one
// goes through Write.
void Archive::PutByte(BYTE value) {
    if (m_file != nullptr && m_bufferUsed < m_buffer.size()) {
        m_buffer[m_bufferUsed++] = value;
        return;
    }
    Write(&value, 1);
}

// Bytes come back as 0 to 255, so -1 is free to mean that none was left.
int Archive::GetByte() {
    if (m_file != nullptr && m_bufferPos < m_bufferUsed) {
        return m_buffer[m_bufferPos++];
    }
    BYTE value = 0;
    return Read(&value, 1) == 1 ? value : -1;
}

void Archive::WriteString(std::wstring_view text) {
    // The text ends at its first null character. Without one, find answers npos, which exceeds the
    // size, and the whole text stays.
    text = text.substr(0, std::min(text.size(), text.find(L'\0')));
    const std::vector<std::uint8_t> units = platform::WideToUtf16LE(text);
    // The count is in bytes, not characters, and is stored lowest byte first: 300 becomes 2C 01 00
    // 00.
    const auto count = static_cast<std::uint32_t>(units.size());
    const BYTE countBytes[4] = {static_cast<BYTE>(count), static_cast<BYTE>(count >> 8),
                                static_cast<BYTE>(count >> 16), static_cast<BYTE>(count >> 24)};
    Write(countBytes, sizeof countBytes);
    Write(units.data(), units.size());
}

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
    std::vector<std::uint8_t> units(static_cast<std::size_t>(std::min(wanted, GetBytesLeft())));
    const std::size_t read = Read(units.data(), units.size());
    // Half a character at the end of cut-off data is dropped: 5 bytes read give 4 to convert.
    text = platform::Utf16LEToWide(units.data(), read / 2 * 2);
    text.resize(std::min(text.size(), text.find(L'\0')));
    // Read was asked for no more than the data holds, so it saw no shortage itself. The text keeps
    // what could be read even when the answer is false.
    if (read < wanted) {
        m_readShort = true;
        return false;
    }
    return true;
}

// The block remains the archive's or the lender's. A pointer into the self-grown block holds only
// until a write moves it or Close frees it.
bool Archive::GetMemoryBlock(const BYTE*& block, std::size_t& size) {
    if (!m_open || m_isFile) {
        return false;
    }
    const BYTE* data = m_block != nullptr ? m_block : m_owned.data();
    if (data == nullptr || m_dataSize == 0) {
        return false;
    }
    block = data;
    size = m_dataSize;
    return true;
}

std::uint64_t Archive::GetBytesLeft() const {
    if (!m_open || m_mode != kLoading) {
        return 0;
    }
    if (m_file != nullptr) {
        return (m_bufferUsed - m_bufferPos) + m_fileLeft;
    }
    return m_dataSize - m_blockPos;
}

void Archive::FlushBuffer() {
    if (m_file == nullptr || m_mode != kStoring || m_bufferUsed == 0) {
        return;
    }
    // After one failed write later bytes are thrown away, so nothing is written behind a gap. The
    // buffer is emptied either way, which lets Write go on.
    if (!m_writeFailed) {
        try {
            m_file->Write(m_buffer.data(), static_cast<UINT>(m_bufferUsed));
        } catch (const CException&) {
            m_writeFailed = true;
        }
    }
    m_bufferUsed = 0;
}

// Overwrites the buffer, so it may be called only once all of it has been read.
bool Archive::FillBuffer() {
    if (m_fileLeft == 0) {
        return false;
    }
    UINT read = 0;
    try {
        read =
            m_file->Read(m_buffer.data(),
                         static_cast<UINT>(std::min<std::uint64_t>(m_buffer.size(), m_fileLeft)));
    } catch (const CException&) {
        read = 0;
    }
    if (read == 0) {
        // A failed or empty read counts as the end of the file, and later calls stop at once.
        m_fileLeft = 0;
        return false;
    }
    m_fileLeft -= read;
    m_bufferPos = 0;
    m_bufferUsed = read;
    return true;
}

bool Archive::Flush() {
    if (!m_open) {
        return true;
    }
    if (m_file != nullptr && m_mode == kStoring) {
        FlushBuffer();
        if (!m_writeFailed) {
            try {
                m_file->Flush();
            } catch (const CException&) {
                m_writeFailed = true;
            }
        }
    }
    return !m_writeFailed;
}

// Calling it again repeats the first outcome, so the destructor can follow an explicit Close.
bool Archive::Close() {
    if (!m_open) {
        return !m_writeFailed;
    }
    if (m_file != nullptr) {
        if (m_mode == kStoring) {
            // The last bytes must leave the buffer while the file is still open.
            FlushBuffer();
        }
        try {
            m_file->Close();
        } catch (const CException&) {
            // An error on closing matters only for stored data; a file being read loses nothing by
            // it.
            m_writeFailed = m_writeFailed || m_mode == kStoring;
        }
        m_file.reset();
    }
    m_owned.clear();
    m_owned.shrink_to_fit();
    m_block = nullptr;
    m_path.clear();
    m_open = false;
    return !m_writeFailed;
}
