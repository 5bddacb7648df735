#include "app/KTDocDefValues.h"

#include "app/KTStrings.h"
#include "kernel/DateTimeParts.h"
#include "platform/base/ProcessClock.h"

#include <charconv>
#include <ctime>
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
    // Every new task asks, an import thousands of times a second, and turning the clock into a
    // local date is the dear part: the date is kept for the rest of the real clock's second it
    // was read in. Virtual time, which moves without the real clock, is read every time.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const bool real = !platform::ProcessClock::Instance().IsVirtual();
    if (real && now.tv_sec == m_todaySecond) {
        return m_today;
    }
    DateTimeParts today;
    today.SetToday();
    m_today = today.ToOleDate();
    m_todaySecond = real ? now.tv_sec : -1;
    return m_today;
}
