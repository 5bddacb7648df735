/*
 * Edits a cost whose step grows and shrinks with its size. Stepping, typing and setting a value
 * all limit the amount to the permitted range and then rebuild the text from it, so the text shows
 * the stored cost after formatting.
 */
#include "grid/KTEditCostControl.h"

#include "grid/KTEditNumberText.h"

#include "app/KTFormatManager.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace {
constexpr double kZeroEpsilon = 1e-6;
constexpr int kDefaultDecimals = 2;

// p of v = m × 10^p with 1 <= |m| < 10; 0 for 0.
int DecimalExponent(double v) {
    // The logarithm of zero is minus infinity, which cannot be converted to an int.
    if (v == 0.0)
        return 0;
    return static_cast<int>(std::floor(std::log10(std::fabs(v))));
}
} // namespace

int CKTEditCostControl::Decimals() const {
    return m_formatManager != nullptr ? static_cast<int>(m_formatManager->GetCurrencyDecimals())
                                      : kDefaultDecimals;
}

void CKTEditCostControl::Increment(bool up) {
    const int c = Decimals();
    double v = m_costValue;
    double e = 1.0;
    // Below 1 the step is the leading decimal place, no finer than the currency's last: with two
    // decimals, 0.5 steps by 0.1, and 0.05 or 0 by 0.01.
    if (v < 1.0) {
        if (c > 0) {
            int n = 0;
            if (std::fabs(v) <= kZeroEpsilon) {
                n = c;
            } else {
                for (double scaled = v; scaled < 1.0 && n < c; scaled *= 10.0)
                    ++n;
            }
            e = std::pow(10.0, -n);
        }
    } else {
        // From 1 up the step is the leading power of ten: 250 steps by 100.
        int k = 0;
        for (double scaled = v; scaled >= 10.0; scaled /= 10.0)
            ++k;
        e = std::pow(10.0, k);
    }
    if (!up) {
        // A step down that would lose the leading digit's place is made ten times finer: 100 goes
        // to 90 and 1 to 0.9, not to 0. The test against -c keeps it from going below the smallest
        // decimal place.
        const int p = DecimalExponent(v);
        if ((p != DecimalExponent(v - e) || (v - e < 1.0 && p == 0)) && p > -c)
            e /= 10.0;
    }
    v += up ? e : -e;
    if (c > 0) {
        if (v <= 0.0) {
            v = 0.0;
        } else {
            // Rounds to c significant digits, not c decimals: with c = 2, 1234 steps up to 2234
            // and becomes 2200.
            const int p = DecimalExponent(v);
            const double m = v / std::pow(10.0, p);
            const double digits = std::pow(10.0, c - 1);
            v = std::trunc(m * digits + 0.5) / digits * std::pow(10.0, p);
        }
    }
    m_costValue = std::clamp(v, 0.0, kMaximumCost);
    UpdateText();
}

void CKTEditCostControl::UpdateText() {
    CString text;
    if (m_formatManager != nullptr)
        text = CString(m_formatManager->FormatCost(m_costValue).c_str());
    else
        text.Format(L"%.2f $", m_costValue);
    SetText(text);
}

bool CKTEditCostControl::ParseText() {
    const std::wstring text = ReadText().GetString();
    auto digit = std::find_if(text.begin(), text.end(), [](wchar_t c) { return std::iswdigit(c); });
    std::size_t start = static_cast<std::size_t>(digit - text.begin());
    // A decimal point right before the first digit belongs to the number (".5").
    if (start > 0 && start < text.size() && text[start - 1] == L'.')
        --start;
    double read = 0.0;
    const bool negative = text.find(L'-') < start;
    if (negative || start >= text.size() || !ReadFiniteNumber(text, start, read)) {
        UpdateText();
        return false;
    }
    // No lower limit is needed, as a minus sign before the number was refused above.
    m_costValue = std::min(read, kMaximumCost);
    UpdateText();
    return true;
}

void CKTEditCostControl::SetCostValue(double value) {
    // NaN is caught first because clamp would let it through; infinities become 0 too, not the
    // maximum.
    m_costValue = std::isfinite(value) ? std::clamp(value, 0.0, kMaximumCost) : 0.0;
    UpdateText();
}
