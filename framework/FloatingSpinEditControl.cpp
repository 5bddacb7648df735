/*
 * Keeps a floating-point value and the text of its edit field in step. Setting, stepping and
 * reading all go through SetDoubleValue, which limits the value, reports a change and rewrites the
 * text.
 */
#include "framework/FloatingSpinEditControl.h"

#include <cwchar>

double CVNFloatingSpinEditControl::SetDoubleValue(double value) {
    const double previous = m_doubleValue;
    value = Clamp(value, m_doubleMinimum, m_doubleMaximum);
    if (value != m_doubleValue) {
        m_doubleValue = value;
        NotifyChanged();
    }
    // Done even without a change, so that a typed "5" regains its decimals and unit.
    UpdateText();
    return previous;
}

double CVNFloatingSpinEditControl::GetDoubleValue() {
    ParseText();
    return m_doubleValue;
}

void CVNFloatingSpinEditControl::SetDoubleRange(double minimum, double maximum) {
    // The current value is not limited here; that waits for the next SetDoubleValue.
    m_doubleMinimum = minimum;
    m_doubleMaximum = maximum;
}

void CVNFloatingSpinEditControl::Increment(bool up) {
    SetDoubleValue(up ? m_doubleValue + m_step : m_doubleValue - m_step);
}

void CVNFloatingSpinEditControl::UpdateText() {
    FormatText();
}

bool CVNFloatingSpinEditControl::ParseText() {
    // Parsing stops at the unit, so "12.50 mm" gives 12.5. Text without a number gives 0, which is
    // then limited to the range.
    SetDoubleValue(std::wcstod(ReadText().GetString(), nullptr));
    return true;
}

void CVNFloatingSpinEditControl::FormatText() {
    CString text;
    if (m_unit.IsEmpty())
        text.Format(L"%.*f", m_precision, m_doubleValue);
    else
        text.Format(L"%.*f %s", m_precision, m_doubleValue, m_unit.GetString());
    SetText(text);
}
