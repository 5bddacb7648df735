#pragma once
// Reading a number a user typed: "." is the decimal point whatever the locale, reading stops
// at the first character that cannot continue the number, and a text without a finite number
// (nothing, words, "inf", "nan", an exponent out of range) gives no number at all.

#include <string>

// Leading blanks are skipped; `value` is untouched when the answer is false.
bool ReadFiniteNumber(const std::wstring& text, std::size_t start, double& value);
