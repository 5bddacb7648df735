#pragma once
// A duration with its unit ("m", "h", "d", "w", "mo"), kept as typed; converting to days is
// the caller's.

#include "framework/SpinEditControl.h"

class CKTEditDurationControl : public CVNSpinEditControl {
public:
    void Increment(bool up) override;
    void UpdateText() override;
    // The unit is the first abbreviation found, "mo" before "m"; without one it stays. A text
    // without a finite number is refused: the value stays and is shown again.
    bool ParseText() override;
    virtual void SetDurationRange(double minimum, double maximum);

    double GetDurationValue() const { return m_durationValue; }
    void SetDurationValue(double value) { m_durationValue = value; }
    int GetUnit() const { return m_unit; }
    void SetUnit(int unit) { m_unit = unit; }

private:
    double m_stepSize = 1.0;
    double m_durationValue = 0.0;
    int m_unit = 2;
    double m_durationMinimum = 0.0;
    double m_durationMaximum = 50000.0;
};
