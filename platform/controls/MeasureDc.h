#pragma once
// A memory context with a font selected, for measuring text outside painting.

#include "platform/gdi/GdiTypes.h"

#include <string_view>
#include <vector>

namespace platform::controls {

class MeasureDc {
public:
    explicit MeasureDc(HFONT font);
    ~MeasureDc();
    MeasureDc(const MeasureDc&) = delete;
    MeasureDc& operator=(const MeasureDc&) = delete;

    HDC Get() const { return m_dc; }
    int Height() const;
    int Width(std::wstring_view text) const;
    // The x offset after each character of the text: entry i is the width of its first i + 1
    // characters.
    std::vector<int> Offsets(std::wstring_view text) const;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

} // namespace platform::controls
