#pragma once
// A byte encoder for binary values in XML text.

class CMIMECode {
public:
    virtual ~CMIMECode() = default;
    // Characters written to `output`.
    virtual int Encode(const unsigned char* data, char* output, int count) = 0;
    // Bytes written to `output`.
    virtual int Decode(const char* text, unsigned char* output, int count) = 0;
};
