/*
 * Steps, shows and reads back a whole number for a spin edit. Increment and ParseText both hand
 * their result to SetValue, while UpdateText goes the other way and writes m_value into the
 * control as decimal text. NotifyChanged passes a change on to the listener, if one is set.
 */
#include "framework/NumericSpinEditControl.h"

#include <climits>
#include <cwchar>
#include <cwctype>

namespace {

// The run-time library's _wtoi: white space, a sign, decimal digits; saturates at the
// 32-bit ends.
int WideToInt(const wchar_t* text) {
    while (std::iswspace(static_cast<wint_t>(*text)))
        ++text;
    bool negative = false;
    if (*text == L'+' || *text == L'-')
        negative = *text++ == L'-';
    long long value = 0;
    for (; *text >= L'0' && *text <= L'9'; ++text) {
        value = value * 10 + (*text - L'0');
        // Capping at 2147483648 in each round keeps the next multiplication by ten well inside 64
        // bits. The cap is one more than INT_MAX so that "-2147483648" still comes out exactly.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    value = negative ? -value : value;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value < INT_MIN ? INT_MIN : value);
}

} // namespace

void CVNNumericSpinEditControl::Increment(bool up) {
    const int value = GetValue();
    // The limits are tested before the arithmetic, because signed overflow is undefined; at a
    // limit the call does nothing.
    if (up && value < INT_MAX)
        SetValue(value + 1);
    else if (!up && value > INT_MIN)
        SetValue(value - 1);
}

void CVNNumericSpinEditControl::UpdateText() {
    if (GetImp() == nullptr)
        return;
    CString text;
    text.Format(L"%d", m_value);
    SetText(text);
}

bool CVNNumericSpinEditControl::ParseText() {
    SetValue(WideToInt(ReadText().GetString()));
    return true;
}

void CVNNumericSpinEditControl::NotifyChanged() {
    if (m_listener != nullptr)
        m_listener->OnValueChanged(this);
}
