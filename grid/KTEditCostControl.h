#pragma once
// A cost in the workspace's currency format. Costs stay within [0, 1e12]: larger amounts
// would overflow the sums of phases.

#include "framework/SpinEditControl.h"
#include "kernel/KTValueLimits.h"

class IKTFormatManager;

class CKTEditCostControl : public CVNSpinEditControl {
public:
    explicit CKTEditCostControl(IKTFormatManager* formatManager = nullptr)
        : m_formatManager(formatManager) {}

    // Steps by the unit of the value's leading digit, kept to the currency's significant
    // digits.
    void Increment(bool up) override;
    void UpdateText() override;
    // Text before the first digit (a currency symbol) is skipped. A text without a finite
    // number, or a negative amount, is refused: the value stays and is shown again.
    bool ParseText() override;

    void SetCostValue(double value);
    double GetCostValue() const { return m_costValue; }

    static constexpr double kMaximumCost = KTValueLimits::kMaxAmount;

private:
    int Decimals() const;

    double m_costValue = 0.0;
    IKTFormatManager* m_formatManager;
};
