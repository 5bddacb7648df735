#pragma once
// The writing side of a kernel stream. On the wire, all little-endian and without padding: a
// string is a 32-bit byte count and that many bytes of UTF-16LE without terminator, a byte is
// one byte, a double an IEEE 754 binary64, an integer a signed 32-bit value. WriteInt and
// WriteLong write the same bytes; WriteInt is kept for the day numbers of calendar exception
// days.

#include "kernel/KTKernelStreamBase.h"

#include <string_view>

class IKTKernelStreamWrite : public virtual IKTKernelStreamBase {
public:
    virtual void WriteString(std::wstring_view value) = 0;
    virtual void WriteByte(BYTE value) = 0;
    virtual void WriteDouble(double value) = 0;
    virtual void WriteInt(LONG value) = 0;
    virtual void WriteLong(LONG value) = 0;
};
