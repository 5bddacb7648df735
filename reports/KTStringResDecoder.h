#pragma once
// Texts of the program's string table by number, as the reports read them.

#include <string>

class IKTStringResDecoder {
public:
    virtual ~IKTStringResDecoder() = default;
    // Empty when the table has no such text.
    virtual std::wstring GetString(int id) = 0;
};
