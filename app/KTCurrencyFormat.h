#pragma once
// The four forms of an amount with its currency symbol, shared by the format manager and the
// workspace sheet's samples.

#include <string>

// 0 "$1.23", 1 "1.23$", 2 "$ 1.23", 3 "1.23 $"; empty for another position.
std::wstring FormatCurrency(double value, const std::wstring& symbol, int position, int decimals);
