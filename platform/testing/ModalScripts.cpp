/*
 * Turns test scripts into watchers registered with the harness, each pairing a test for the window
 * with the action to run on it; IsMessageBox keeps dialog scripts and message box answers apart.
 * The lambdas share the claimed set and the records through shared pointers, so they do not rely
 * on this object staying alive.
 */
#include "platform/testing/ModalScripts.h"

#include "platform/user/DialogApi.h"
#include "platform/user/MessageBox.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

namespace platform::testing {

ModalScripts::ModalScripts(Harness& harness) : m_harness(harness) {}

bool ModalScripts::IsMessageBox(HWND hwnd) {
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    return std::wstring_view(name) == WC_DIALOG &&
           GetDlgItem(hwnd, platform::user::kMessageBoxTextId) != nullptr;
}

void ModalScripts::OnDialog(std::wstring caption, std::function<void(DialogDriver&)> action) {
    m_harness.WhenWindowOpens(
        [caption, claimed = m_claimed](HWND hwnd) {
            DialogDriver driver(hwnd);
            // The claim comes last because insert changes the set: a window that fails the earlier
            // tests must stay free for another script.
            return !IsMessageBox(hwnd) && driver.Caption() == caption &&
                   claimed->insert(hwnd).second;
        },
        [action](HWND hwnd) {
            DialogDriver driver(hwnd);
            action(driver);
        });
}

void ModalScripts::AnswerMessageBoxes(std::vector<int> answers) {
    for (int answer : answers) {
        auto match = [claimed = m_claimed](HWND hwnd) {
            return IsMessageBox(hwnd) && claimed->insert(hwnd).second;
        };
        m_harness.WhenWindowOpens(match, [answer, records = m_messageBoxes](HWND hwnd) {
            DialogDriver driver(hwnd);
            // Recorded before the press, since pressing a button can end the box and its text with
            // it.
            records->push_back(
                {driver.Caption(), driver.Text(platform::user::kMessageBoxTextId), answer});
            if (!GetDlgItem(hwnd, answer)) {
                ADD_FAILURE() << "the message box has no button " << answer;
                return;
            }
            driver.Press(answer);
        });
    }
}

} // namespace platform::testing
