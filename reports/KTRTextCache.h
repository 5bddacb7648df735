#pragma once
// Texts of values a report shows again and again (dates, costs, durations), each formatted once
// a run: formatting goes through the locale's pictures and costs more than the rest of a cell.
// Values are told apart by their bits, so 0 and -0 keep their own texts.

#include <bit>
#include <cstdint>
#include <string>
#include <unordered_map>

class CKTRTextCache {
public:
    // The text of the value, made by `format` the first time it is asked for.
    template <class Format> const std::wstring& Get(double value, Format&& format) {
        const auto key = std::bit_cast<std::uint64_t>(value);
        auto found = m_texts.find(key);
        if (found == m_texts.end()) {
            found = m_texts.emplace(key, format(value)).first;
        }
        return found->second;
    }
    // Forgets every text, for a run whose format may differ.
    void Clear() { m_texts.clear(); }

private:
    std::unordered_map<std::uint64_t, std::wstring> m_texts;
};
