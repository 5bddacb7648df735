#include "platform/user/Menu.h"

#include "platform/base/UpperCase.h"

namespace platform::user {

std::wstring MenuItem::Label() const {
    return text.substr(0, text.find(L'\t'));
}

std::wstring MenuItem::Shortcut() const {
    const std::size_t tab = text.find(L'\t');
    return tab == std::wstring::npos ? std::wstring() : text.substr(tab + 1);
}

wchar_t MenuItem::Mnemonic() const {
    const std::wstring label = Label();
    for (std::size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != L'&')
            continue;
        if (label[i + 1] != L'&')
            return ToUpperInvariant(label[i + 1]);
        ++i; // "&&" is a literal ampersand
    }
    return 0;
}

} // namespace platform::user
