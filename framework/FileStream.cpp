/*
 * Reads and writes numbers and text on a buffered stream that the object closes when it is done.
 * Open and OpenMemory first close what was open, and without a stream the number calls answer
 * false. A pushed-back character is kept beside the stream: GetChar takes it first, while Read and
 * the number readers pass it by and go straight to the stream.
 */
#include "framework/FileStream.h"

#include "framework/TextConversion.h"
#include "platform/base/Paths.h"

#include <cstdlib>
#include <cstring>

namespace {

// Little-endian, whatever the machine.
template <class Value> bool WriteLittleEndian(BufferedStream* stream, Value value) {
    unsigned char bytes[sizeof(Value)];
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(Value));
    for (std::size_t i = 0; i < sizeof(Value); ++i)
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    return WriteBufferedStream(stream, bytes, sizeof(Value)) > 0;
}

template <class Value> bool ReadLittleEndian(BufferedStream* stream, Value& value) {
    unsigned char bytes[sizeof(Value)];
    // A short read leaves value unchanged.
    if (ReadBufferedStream(stream, bytes, sizeof(Value)) != static_cast<int>(sizeof(Value)))
        return false;
    // The bytes 02 01 00 00 give 0x102, that is 258. Starting from zero keeps the upper half clear
    // for a four-byte value.
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(Value); ++i)
        bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    std::memcpy(&value, &bits, sizeof(Value));
    return true;
}

} // namespace

CVNFileStream::~CVNFileStream() {
    CloseBufferedStream(m_stream);
}

bool CVNFileStream::Open(const CString& path, const char* mode) {
    Close();
    m_stream = OpenBufferedStream(platform::NativePath(path.GetString()).c_str(), mode);
    // The path is recorded even when opening fails, so IsOpen, not GetPath, tells whether there is
    // a stream.
    m_path = path;
    m_savedPosition = -1;
    return m_stream != nullptr;
}

bool CVNFileStream::OpenMemory(void* data, int size) {
    Close();
    m_stream = OpenMemoryStream(data, size);
    m_path.Empty();
    return m_stream != nullptr;
}

bool CVNFileStream::Close() {
    // Cleared before the check, so that a character from the last stream cannot turn up in the
    // next one.
    m_pushBack = -1;
    if (m_stream == nullptr)
        return false;
    CloseBufferedStream(m_stream);
    m_stream = nullptr;
    return true;
}

std::int64_t CVNFileStream::GetSize() {
    return m_stream != nullptr ? GetBufferedStreamSize(m_stream) : 0;
}

int CVNFileStream::Read(void* buffer, int count) {
    return m_stream != nullptr ? ReadBufferedStream(m_stream, buffer, count) : 0;
}

int CVNFileStream::TakePushBack() {
    const int character = m_pushBack;
    m_pushBack = -1;
    return character;
}

int CVNFileStream::GetChar() {
    if (HasPushBack())
        return TakePushBack();
    return m_stream != nullptr ? GetStreamByte(m_stream) : -1;
}

bool CVNFileStream::ReadInt(int& value) {
    return m_stream != nullptr && ReadLittleEndian(m_stream, value);
}

bool CVNFileStream::ReadByte(char& value) {
    return Read(&value, 1) == 1;
}

bool CVNFileStream::ReadDouble(double& value) {
    return m_stream != nullptr && ReadLittleEndian(m_stream, value);
}

int CVNFileStream::ReadString(char*, int) {
    return 0;
}

int CVNFileStream::ReadWideString(wchar_t*, int) {
    return 0;
}

bool CVNFileStream::WriteInt(int value) {
    return m_stream != nullptr && WriteLittleEndian(m_stream, value);
}

bool CVNFileStream::WriteByte(char value) {
    return m_stream != nullptr && WriteBufferedStream(m_stream, &value, 1) > 0;
}

bool CVNFileStream::WriteDouble(double value) {
    return m_stream != nullptr && WriteLittleEndian(m_stream, value);
}

int CVNFileStream::WriteString(const char* text, int length) {
    if (m_stream == nullptr || text == nullptr || *text == '\0')
        return 0;
    // A positive length is used as it stands, so text must hold at least that many bytes.
    const int count = length > 0 ? length : static_cast<int>(std::strlen(text));
    return WriteBufferedStream(m_stream, text, count);
}

int CVNFileStream::WriteWideString(const wchar_t* text, int length) {
    if (m_stream == nullptr || text == nullptr)
        return 0;
    int bytes = 0;
    char* utf8 = AllocWideToUtf8(text, length > 0 ? length : -1, &bytes);
    // The byte count includes the terminator, so one less is written.
    const int written = utf8 != nullptr ? WriteBufferedStream(m_stream, utf8, bytes - 1) : 0;
    // The converted text belongs to this method; free accepts null, so a failed conversion needs
    // no path of its own.
    std::free(utf8);
    return written;
}

void CVNFileStream::UngetChar(int character) {
    // There is one slot: a second call replaces the first character, and -1 empties it.
    m_pushBack = character;
}
