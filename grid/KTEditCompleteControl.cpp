/*
 * Edits a fraction as a percentage, stepping it by one percentage point.
 */
#include "grid/KTEditCompleteControl.h"

#include "grid/KTEditNumberText.h"

#include <algorithm>

void CKTEditCompleteControl::Increment(bool up) {
    m_completeValue = std::clamp(m_completeValue + (up ? 0.01 : -0.01), 0.0, 1.0);
}

void CKTEditCompleteControl::UpdateText() {
    CString text;
    text.Format(L"%3.1f%%", m_completeValue * 100.0);
    SetText(text);
}

bool CKTEditCompleteControl::ParseText() {
    double read = 0.0;
    if (!ReadFiniteNumber(ReadText().GetString(), 0, read)) {
        UpdateText();
        return false;
    }
    const double fraction = read * 0.01;
    m_completeValue = std::clamp(fraction, 0.0, 1.0);
    // False when the limit changed the number: 150 reads as 1.5 and is kept as 1, while 50 gives
    // 0.5 and true.
    return fraction == m_completeValue;
}
