/*
 * Splits item text at its first tab: "&Open\tCtrl+O" gives label "&Open" and shortcut "Ctrl+O";
 * the mnemonic is sought in the label alone.
 */
#include "platform/user/Menu.h"

#include "platform/user/Mnemonic.h"

namespace platform::user {

std::wstring MenuItem::Label() const {
    return text.substr(0, text.find(L'\t'));
}

std::wstring MenuItem::Shortcut() const {
    const std::size_t tab = text.find(L'\t');
    return tab == std::wstring::npos ? std::wstring() : text.substr(tab + 1);
}

wchar_t MenuItem::Mnemonic() const {
    return MnemonicOf(Label());
}

} // namespace platform::user
