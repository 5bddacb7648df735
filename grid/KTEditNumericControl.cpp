/*
 * Keeps a typed or stepped number within its optional limits and shows it in the edit; stepping,
 * parsing and limit changes all pass through Limit before UpdateText.
 */
#include "grid/KTEditNumericControl.h"

#include "grid/KTEditNumberText.h"

// The minimum is applied last and so wins over a smaller maximum: with minimum 10 and maximum 5, a
// 7 becomes 5, then 10.
void CKTEditNumericControl::Limit() {
    if (m_useMaximum && m_doubleValue > m_doubleMaximum)
        m_doubleValue = m_doubleMaximum;
    if (m_useMinimum && m_doubleValue < m_doubleMinimum)
        m_doubleValue = m_doubleMinimum;
}

void CKTEditNumericControl::Increment(bool up) {
    m_doubleValue += up ? m_step : -m_step;
    Limit();
    UpdateText();
}

void CKTEditNumericControl::UpdateText() {
    CString text;
    // Only the text is rounded: 1.26 shows as 1.3 and stays 1.26 until that text is parsed.
    text.Format(L"%.1f", m_doubleValue);
    SetText(text);
}

bool CKTEditNumericControl::ParseText() {
    double read = 0.0;
    if (!ReadFiniteNumber(ReadText().GetString(), 0, read)) {
        UpdateText();
        return false;
    }
    m_doubleValue = read;
    Limit();
    UpdateText();
    return true;
}

void CKTEditNumericControl::SetMinimum(double minimum) {
    m_doubleMinimum = minimum;
    ClampAndFormat();
}

void CKTEditNumericControl::SetMaximum(double maximum) {
    m_doubleMaximum = maximum;
    ClampAndFormat();
}

void CKTEditNumericControl::SetLimits(bool useMinimum, bool useMaximum) {
    m_useMinimum = useMinimum;
    m_useMaximum = useMaximum;
    ClampAndFormat();
}

void CKTEditNumericControl::ClampAndFormat() {
    Limit();
    UpdateText();
}
