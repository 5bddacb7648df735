/*
 * Prepares a temporary folder for file dialog tests, fills in the record that opens a dialog on
 * it, and reads back the names the dialog lists. Records point into the fixture's root and buffer,
 * so they must not outlive the fixture, and they all share one buffer.
 */
#include "CommDlgFixture.h"

#include "platform/base/Paths.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/controls/Controls.h"
#include "platform/user/DialogApi.h"
#include "platform/user/User.h"

#include <filesystem>
#include <fstream>

namespace platform::commdlg::testing {

CommDlgTest::CommDlgTest() {
    InitCommonControls();
    root = WidePath(folder.Path().string());
}

std::wstring CommDlgTest::Root() const {
    return root;
}

// The parent folder must already exist, so call MakeFolder first for nested paths.
void CommDlgTest::Touch(const std::string& relative, std::size_t bytes) const {
    std::ofstream out(folder.Path() / relative, std::ios::binary);
    out << std::string(bytes, 'x');
}

void CommDlgTest::MakeFolder(const std::string& relative) const {
    std::filesystem::create_directories(folder.Path() / relative);
}

OPENFILENAMEW CommDlgTest::Record(LPCWSTR filter, DWORD flags) {
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.lpstrFilter = filter;
    // Filter indexes count from 1; this selects the first pair.
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer;
    // The size is in characters, not bytes.
    ofn.nMaxFile = static_cast<DWORD>(std::size(buffer));
    ofn.lpstrInitialDir = root.c_str();
    ofn.Flags = flags | OFN_EXPLORER;
    return ofn;
}

std::vector<std::wstring> CommDlgTest::Listed(HWND dialog) {
    const HWND list = ::GetDlgItem(dialog, lst1);
    std::vector<std::wstring> names;
    const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[260] = {};
        // Zeroing leaves iSubItem at 0, the first column.
        LVITEMW item{};
        item.pszText = text;
        // The limit includes the terminator, so longer names are cut to 259 characters.
        item.cchTextMax = 260;
        ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&item));
        names.emplace_back(text);
    }
    return names;
}

} // namespace platform::commdlg::testing
