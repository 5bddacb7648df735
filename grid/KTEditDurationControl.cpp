/*
 * Edits a number together with one of five units. Changing the unit never converts the number:
 * typing "3 w" over "3 d" keeps 3 and changes only the unit.
 */
#include "grid/KTEditDurationControl.h"

#include "grid/KTEditNumberText.h"

#include <algorithm>
#include <string>

namespace {
// Indexed by m_unit.
const wchar_t* const kAbbreviations[] = {L"m", L"h", L"d", L"w", L"mo"};
// The order in which a typed text is searched, so that "mo" wins over "m".
const int kSearchOrder[] = {4, 3, 2, 1, 0};
} // namespace

void CKTEditDurationControl::Increment(bool up) {
    m_durationValue = std::clamp(m_durationValue + (up ? m_stepSize : -m_stepSize),
                                 m_durationMinimum, m_durationMaximum);
}

void CKTEditDurationControl::UpdateText() {
    m_stepSize = 1.0;
    // An unknown unit is shown as days, but m_unit itself is left unchanged.
    const int unit = m_unit >= 0 && m_unit < 5 ? m_unit : 2;
    CString text;
    text.Format(L"%.1f %s", m_durationValue, kAbbreviations[unit]);
    SetText(text);
}

bool CKTEditDurationControl::ParseText() {
    const std::wstring text = ReadText().GetString();
    double read = 0.0;
    if (!ReadFiniteNumber(text, 0, read)) {
        UpdateText();
        return false;
    }
    for (int unit : kSearchOrder)
        if (text.find(kAbbreviations[unit]) != std::wstring::npos) {
            m_unit = unit;
            break;
        }
    // A number out of range is limited yet still accepted: under the default maximum, 60000
    // becomes 50000.
    m_durationValue = std::clamp(read * m_stepSize, m_durationMinimum, m_durationMaximum);
    m_stepSize = 1.0;
    return true;
}

// The minimum must not exceed the maximum, as clamp requires. The current value is limited only at
// the next step or parse.
void CKTEditDurationControl::SetDurationRange(double minimum, double maximum) {
    m_durationMinimum = minimum;
    m_durationMaximum = maximum;
}
