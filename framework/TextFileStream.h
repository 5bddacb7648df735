#pragma once
// Values as text on a buffered stream opened in text mode: integers in decimal, doubles in
// "%f" form without trailing zeros. Reading answers 0 at the end of the data.

#include "framework/FileStream.h"

class CVNTextFileStream : public CVNFileStream {
public:
    int GetChar() override;
    // Skip white space, read a number token; false (position restored) when there is none.
    bool ReadInt(int& value) override;
    bool ReadDouble(double& value) override;
    bool WriteInt(int value) override;
    bool WriteDouble(double value) override;
    // The pushed-back character first, then bytes from the stream; answers the bytes stored.
    virtual int ReadWithPushBack(void* buffer, int count);

private:
    // Collects a token of the given characters; false when none, or when it filled `size`.
    bool ReadToken(char* token, int size, const char* characters);
};
