#pragma once
// A spin edit of real numbers with a step, a number of decimals and an optional unit text. The
// range starts as 0 to 0, so every value is 0 until SetDoubleRange.

#include "framework/SpinEditControl.h"

class CVNFloatingSpinEditControl : public CVNSpinEditControl {
public:
    // Clamped, stored (notifying a change), then shown; answers the previous value.
    double SetDoubleValue(double value);
    // The typed text is taken over first.
    double GetDoubleValue();
    // The value is clamped again only by the next SetDoubleValue.
    void SetDoubleRange(double minimum, double maximum);
    void SetStep(double step) { m_step = step; }
    void SetPrecision(int precision) { m_precision = precision; }
    void SetUnit(const CString& unit) { m_unit = unit; }

    // From the stored value, without reading the text.
    void Increment(bool up) override;
    void UpdateText() override;
    // A leading number; a unit after it is ignored; no number is 0.
    bool ParseText() override;
    virtual void FormatText();

private:
    double m_doubleValue = 0.0;
    double m_doubleMinimum = 0.0;
    double m_doubleMaximum = 0.0;
    double m_step = 0.1;
    int m_precision = 1;
    CString m_unit;
};
