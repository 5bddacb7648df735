#pragma once
// What both kernel stream directions carry: the mode (0 workspace file, 1 clipboard data;
// some records differ by it) and the stream version, which the reader takes from the stream.

#include "platform/base/WinTypes.h"

class IKTKernelStreamBase {
public:
    static constexpr LONG kModeFile = 0;
    static constexpr LONG kModeClipboard = 1;

    virtual ~IKTKernelStreamBase() = default;
    // The mode: non-zero for clipboard data.
    virtual LONG IsClipboard() const { return m_mode; }

    LONG GetMode() const { return m_mode; }
    void SetMode(LONG mode) { m_mode = mode; }
    LONG GetVersion() const { return m_version; }
    void SetVersion(LONG version) { m_version = version; }

private:
    LONG m_mode = kModeFile;
    LONG m_version = -1;
};
