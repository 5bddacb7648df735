/*
 * Reads and writes numbers as text on top of the buffered stream. Both readers go through
 * ReadToken, which gathers permitted characters and either pushes back the one that ended the
 * token or rewinds to where it began. The C library then converts the token.
 */
#include "framework/TextFileStream.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>

namespace {

constexpr int kIntegerToken = 19;
constexpr int kDoubleToken = 39;
constexpr const char* kIntegerCharacters = "+-0123456789";
constexpr const char* kDoubleCharacters = "+-0123456789.eE";

} // namespace

int CVNTextFileStream::GetChar() {
    const int character = CVNFileStream::GetChar();
    // End of data becomes 0, the same as a zero byte, so loops must ask IsAtEnd to tell them
    // apart.
    return character < 0 ? 0 : character;
}

bool CVNTextFileStream::ReadToken(char* token, int size, const char* characters) {
    if (m_stream == nullptr)
        return false;
    // A pushed-back character has already left the stream, so the logical position is one before
    // the reported one.
    m_savedPosition = TellBufferedStream(m_stream) - (HasPushBack() ? 1 : 0);
    int character = GetChar();
    while (!IsAtEnd() && std::iswspace(static_cast<wint_t>(character)))
        character = GetChar();
    int length = 0;
    // The test for 0 is needed because strchr also finds the terminator of the list.
    while (!IsAtEnd() && length < size && character != 0 && std::strchr(characters, character)) {
        token[length++] = static_cast<char>(character);
        character = GetChar();
    }
    token[length] = '\0';
    // A full token may have been cut short, so it is refused: integers can have at most 18
    // characters, doubles 38. The pushed-back character is dropped because the seek makes it
    // readable again.
    if (length == 0 || length == size) {
        TakePushBack();
        SeekBufferedStream(m_stream, m_savedPosition, 0);
        m_savedPosition = -1;
        return false;
    }
    if (!IsAtEnd())
        UngetChar(character);
    return true;
}

bool CVNTextFileStream::ReadInt(int& value) {
    char token[kIntegerToken + 1];
    if (!ReadToken(token, kIntegerToken, kIntegerCharacters))
        return false;
    value = std::atoi(token);
    return true;
}

bool CVNTextFileStream::ReadDouble(double& value) {
    char token[kDoubleToken + 1];
    if (!ReadToken(token, kDoubleToken, kDoubleCharacters))
        return false;
    value = std::atof(token);
    return true;
}

// No separator is added, so the caller must write one between numbers that are to be read back.
bool CVNTextFileStream::WriteInt(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WriteString(text, 0) > 0;
}

bool CVNTextFileStream::WriteDouble(double value) {
    // The largest double takes 309 digits, a point, six decimals and perhaps a sign, 317
    // characters in all.
    char text[400];
    std::snprintf(text, sizeof text, "%f", value);
    // Trailing zeros go, then a trailing point: 2.500000 is 2.5, 3.000000 is 3.
    if (std::strchr(text, '.') != nullptr) {
        char* end = text + std::strlen(text);
        while (end > text && end[-1] == '0')
            *--end = '\0';
        if (end > text && end[-1] == '.')
            *--end = '\0';
    }
    return WriteString(text, 0) > 0;
}

int CVNTextFileStream::ReadWithPushBack(void* buffer, int count) {
    if (buffer == nullptr || count <= 0)
        return 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    int stored = 0;
    // The held character uses up one place: a count of 4 then asks the stream for 3.
    if (HasPushBack())
        bytes[stored++] = static_cast<unsigned char>(TakePushBack());
    return stored + Read(bytes + stored, count - stored);
}
