#pragma once
// A headless desktop with scripts for modal dialogs, a fresh folder of files for the file
// dialogs to show, and helpers that read what the file dialog shows.

#include "tests/platform/base/TempFolder.h"

#include "platform/commdlg/CommDlgApi.h"
#include "platform/commdlg/CommDlgRes.h"
#include "platform/testing/Harness.h"
#include "platform/testing/ModalScripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::commdlg::testing {

using platform::testing::DialogDriver;
using platform::testing::Harness;
using platform::testing::kAlt;
using platform::testing::kNone;
using platform::testing::kShift;
using platform::testing::ModalScripts;

class CommDlgTest : public ::testing::Test {
protected:
    CommDlgTest();

    // The folder as the dialogs show it.
    std::wstring Root() const;
    std::wstring PathIn(const std::wstring& relative) const { return Root() + L"/" + relative; }
    void Touch(const std::string& relative, std::size_t bytes = 0) const;
    void MakeFolder(const std::string& relative) const;

    // A record for the file dialogs: the folder shown first is the test's own.
    OPENFILENAMEW Record(LPCWSTR filter, DWORD flags);

    // The names the file dialog lists, in order.
    static std::vector<std::wstring> Listed(HWND dialog);

    Harness harness;
    ModalScripts scripts{harness};
    TempFolder folder;
    wchar_t buffer[512] = {};
    std::wstring root;
};

} // namespace platform::commdlg::testing
