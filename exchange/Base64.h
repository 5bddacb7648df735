#pragma once
// Standard Base64 (A-Z, a-z, 0-9, "+", "/", "=" padding), no line breaks.

#include "exchange/MIMECode.h"

class CBase64 : public CMIMECode {
public:
    // The characters Encode writes for `count` bytes.
    static int EncodedLength(int count) { return count < 1 ? 0 : (count + 2) / 3 * 4; }

    // 0 for a null input or output or a count below 1.
    int Encode(const unsigned char* data, char* output, int count) override;
    // Skips characters outside the alphabet and ends at the first "="; `count` is the text's
    // length in characters.
    int Decode(const char* text, unsigned char* output, int count) override;
};
