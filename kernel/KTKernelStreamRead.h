#pragma once
// The reading side of a kernel stream, in the encodings of IKTKernelStreamWrite. Reading never
// trusts its input: a read that would pass the end, or a string whose byte count exceeds what
// is left, fails, leaves the stream failed, and yields zero or an empty string; every later
// read fails too. Readers check counts against GetBytesLeft before they allocate.

#include "kernel/KTKernelStreamBase.h"

#include <cstdint>
#include <string>

class IKTKernelStreamRead : public virtual IKTKernelStreamBase {
public:
    // Each answers false, and stores zero or an empty string, when the read failed.
    virtual bool ReadString(std::wstring& value) = 0;
    virtual bool ReadByte(BYTE& value) = 0;
    virtual bool ReadDouble(double& value) = 0;
    virtual bool ReadInt(LONG& value) = 0;
    virtual bool ReadLong(LONG& value) = 0;

    virtual bool IsFailed() const = 0;
    // Marks the stream failed from outside: a record that reads well-formed bytes holding a
    // value its class refuses. Every later read fails, as after a short read.
    virtual void SetFailed() = 0;
    // Every byte has been read.
    virtual bool IsAtEnd() const = 0;
    virtual std::uint64_t GetBytesLeft() const = 0;
};
