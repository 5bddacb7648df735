#pragma once
// A plain number with optional limits and a step, shown with one decimal.

#include "framework/SpinEditControl.h"

class CKTEditNumericControl : public CVNSpinEditControl {
public:
    void Increment(bool up) override;
    void UpdateText() override;
    // A text without a finite number is refused: the value stays and is shown again.
    bool ParseText() override;

    void SetMinimum(double minimum);
    void SetMaximum(double maximum);
    void SetLimits(bool useMinimum, bool useMaximum);
    void SetStep(double step) { m_step = step; }
    // After a value was loaded from the row's item.
    void ClampAndFormat();
    double GetDoubleValue() const { return m_doubleValue; }
    void SetDoubleValue(double value) { m_doubleValue = value; }

private:
    void Limit();

    double m_doubleValue = 0.0;
    bool m_useMinimum = false;
    bool m_useMaximum = false;
    double m_doubleMinimum = 0.0;
    double m_doubleMaximum = 0.0;
    double m_step = 1.0;
};
