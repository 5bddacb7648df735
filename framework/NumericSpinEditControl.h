#pragma once
// A spin edit of whole numbers, stepping by 1 (without running past the 32-bit ends).

#include "framework/SpinEditControl.h"

class CVNNumericSpinEditControl;

class IVNNumericSpinEditListener {
public:
    virtual ~IVNNumericSpinEditListener() = default;
    // After each change, once the new value is stored and shown.
    virtual void OnValueChanged(CVNNumericSpinEditControl*) {}
};

class CVNNumericSpinEditControl : public CVNSpinEditControl {
public:
    void SetListener(IVNNumericSpinEditListener* listener) { m_listener = listener; }

    void Increment(bool up) override;
    void UpdateText() override;
    // Leading space, a sign and digits; text that is not a number is 0, clamped.
    bool ParseText() override;
    void NotifyChanged() override;

private:
    IVNNumericSpinEditListener* m_listener = nullptr;
};
