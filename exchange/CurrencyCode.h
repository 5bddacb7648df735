#pragma once
// The ISO 4217 code that names a workspace's currency in an MS Project XML file (readers of the
// format require one): the symbol itself when it is such a code ("EUR"), the locale's code when
// the locale's currency has the workspace's symbol, the code of a well-known symbol, else the
// locale's code; "XXX", the code for no currency, when none of them gives one.

#include <string>

std::string CurrencyCodeFor(const std::wstring& symbol);
