/*
 * Converts between bytes and Base64 text by collecting 24 bits at a time, as three bytes or four
 * characters. Both directions return the number of units written, add no terminating null and do
 * not check the output's size, so the caller has to provide enough room, for Encode the result of
 * EncodedLength.
 */
#include "exchange/Base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    return c == '/' ? 63 : -1;
}

} // namespace

int CBase64::Encode(const unsigned char* data, char* output, int count) {
    if (data == nullptr || output == nullptr || count < 1) {
        return 0;
    }
    int written = 0;
    for (int i = 0; i < count; i += 3) {
        const int left = count - i;
        // Missing bytes count as zero bits. The single byte 0x4D gives the group 0x4D0000, whose
        // first two sixes of bits are 19 and 16, so the text is "TQ==".
        const unsigned group = (unsigned{data[i]} << 16) |
                               (left > 1 ? unsigned{data[i + 1]} << 8 : 0) |
                               (left > 2 ? unsigned{data[i + 2]} : 0);
        output[written++] = kAlphabet[(group >> 18) & 63];
        output[written++] = kAlphabet[(group >> 12) & 63];
        output[written++] = left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        output[written++] = left > 2 ? kAlphabet[group & 63] : '=';
    }
    return written;
}

int CBase64::Decode(const char* text, unsigned char* output, int count) {
    if (text == nullptr || output == nullptr) {
        return 0;
    }
    int written = 0;
    unsigned group = 0;
    int held = 0;
    for (int i = 0; i < count && text[i] != '=' && text[i] != '\0'; ++i) {
        const int value = ValueOf(text[i]);
        if (value < 0) {
            // A skipped character, such as a line break, does not count towards the four of a
            // group.
            continue;
        }
        group = (group << 6) | static_cast<unsigned>(value);
        if (++held == 4) {
            output[written++] = static_cast<unsigned char>(group >> 16);
            output[written++] = static_cast<unsigned char>(group >> 8);
            output[written++] = static_cast<unsigned char>(group);
            group = 0;
            held = 0;
        }
    }
    // Two characters hold 12 bits, one byte and 4 spare bits: "TQ" gives 1232, and shifted by 4
    // that is 77, or 0x4D. Three hold 18 bits, two bytes and 2 spare bits. A single one left over
    // holds too few bits for a byte and writes nothing.
    if (held == 2) {
        output[written++] = static_cast<unsigned char>(group >> 4);
    } else if (held == 3) {
        output[written++] = static_cast<unsigned char>(group >> 10);
        output[written++] = static_cast<unsigned char>(group >> 2);
    }
    return written;
}
