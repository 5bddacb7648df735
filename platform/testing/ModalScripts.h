#pragma once
// Scripts for the modal dialogs and message boxes the code under test opens: each runs once,
// inside the dialog's own loop, when a matching dialog opens. Message boxes are answered with
// the buttons given, in order, and every message box is recorded with what it said.

#include "platform/testing/DialogDriver.h"
#include "platform/testing/Harness.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::testing {

struct MessageBoxRecord {
    std::wstring caption;
    std::wstring text;
    int answer = 0;
};

class ModalScripts {
public:
    explicit ModalScripts(Harness& harness);

    // When a dialog with this caption opens, `action` works it (and usually presses OK or
    // Cancel to end it).
    void OnDialog(std::wstring caption, std::function<void(DialogDriver&)> action);
    // The next message boxes are answered with these commands (IDOK, IDYES, IDNO, IDCANCEL…),
    // one each, in order.
    void AnswerMessageBoxes(std::vector<int> answers);
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return *m_messageBoxes; }

    // Whether a window is a message box.
    static bool IsMessageBox(HWND hwnd);

private:
    Harness& m_harness;
    std::shared_ptr<std::vector<MessageBoxRecord>> m_messageBoxes =
        std::make_shared<std::vector<MessageBoxRecord>>();
    // A window is both shown and activated when it opens: each is given to one script only.
    std::shared_ptr<std::set<HWND>> m_claimed = std::make_shared<std::set<HWND>>();
};

} // namespace platform::testing
