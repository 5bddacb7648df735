#pragma once
// A completed fraction from 0 to 1, shown as a per cent.

#include "framework/SpinEditControl.h"

class CKTEditCompleteControl : public CVNSpinEditControl {
public:
    void Increment(bool up) override;
    void UpdateText() override;
    // A number outside 0..100 is limited and reported with false; a text without a finite
    // number is refused: the value stays and is shown again.
    bool ParseText() override;

    double GetCompleteValue() const { return m_completeValue; }
    void SetCompleteValue(double value) { m_completeValue = value; }

private:
    double m_completeValue = 0.0;
};
