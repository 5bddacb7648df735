#include "app/KTDocDefValues.h"

#include "app/KTStrings.h"
#include "kernel/DateTimeParts.h"

#include <charconv>
#include <string_view>

namespace {

// The prefix and the number in decimal digits. Every new task takes a name (an import makes
// thousands), and the library's wide number formatting goes through formatted printing.
std::wstring Numbered(std::wstring_view prefix, int number) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    std::wstring name(prefix.size() + static_cast<std::size_t>(end - digits), L'\0');
    const auto out = name.begin() + static_cast<std::ptrdiff_t>(prefix.size());
    std::copy(prefix.begin(), prefix.end(), name.begin());
    std::copy(static_cast<const char*>(digits), end, out);
    return name;
}

} // namespace

std::wstring CKTDocDefValues::GetDefaultProjectName() {
    return Numbered(ktstr::kProjectName, m_projectCounter++);
}

std::wstring CKTDocDefValues::GetDefaultTaskName() {
    return Numbered(ktstr::kTaskName, m_taskCounter++);
}

std::wstring CKTDocDefValues::GetDefaultResourceName() {
    return Numbered(ktstr::kResourceName, m_resourceCounter++);
}

double CKTDocDefValues::GetDefaultStartDate() {
    DateTimeParts today;
    today.SetToday();
    return today.ToOleDate();
}
