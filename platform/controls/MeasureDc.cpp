/*
 * Measures text outside painting by keeping one font selected in a screen-compatible memory
 * context for the object's whole life, so its height, width and offset calls all answer for that
 * font.
 */
#include "platform/controls/MeasureDc.h"

#include "platform/gdi/Gdi.h"

namespace platform::controls {

MeasureDc::MeasureDc(HFONT font) : m_dc(CreateCompatibleDC(nullptr)) {
    m_previous = SelectObject(m_dc, font);
}

MeasureDc::~MeasureDc() {
    // The previous object goes back before the context is deleted, which releases the font; it
    // still belongs to the caller and is not deleted here.
    SelectObject(m_dc, m_previous);
    DeleteDC(m_dc);
}

int MeasureDc::Height() const {
    TEXTMETRICW metrics{};
    GetTextMetricsW(m_dc, &metrics);
    return metrics.tmHeight;
}

int MeasureDc::Width(std::wstring_view text) const {
    if (text.empty())
        return 0;
    SIZE size{};
    GetTextExtentPoint32W(m_dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

std::vector<int> MeasureDc::Offsets(std::wstring_view text) const {
    std::vector<int> offsets(text.size());
    if (text.empty())
        return offsets;
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(m_dc, text.data(), static_cast<int>(text.size()), 0, &fit, offsets.data(),
                          &size);
    return offsets;
}

} // namespace platform::controls
