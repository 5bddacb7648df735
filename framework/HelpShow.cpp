#include "framework/HelpShow.h"

#include "framework/AbstractApp.h"
#include "framework/FrameworkMessageBox.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/WinApp.h"
#include "platform/shell/HtmlHelp.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/User.h"

void CVNHelpShow::ShowHelp() {
    CString topic;
    if (GetHelpTopic(topic))
        ShowHelpForTopic(topic);
}

void CVNHelpShow::ShowHelpForTopic(const CString& topic) {
    ShowHelpTopic(topic, nullptr, nullptr);
}

CString MakeHelpFilePath(const CString& folder, const CString& fileName) {
    CString path = folder;
    // Either separator ends a folder here; only a folder without one gets the backslash.
    const wchar_t last = path.IsEmpty() ? L'\0' : path[path.GetLength() - 1];
    if (last != L'\\' && last != L'/')
        path += L'\\';
    path += fileName;
    path += L".chm";
    return path;
}

void ShowHelpTopic(const CString& topic, const wchar_t* helpFileName, const wchar_t* topicFolder) {
    CString fileName;
    if (helpFileName)
        fileName = helpFileName;
    else
        fileName.LoadString(kHelpFileNameId);
    if (fileName.IsEmpty())
        return;
    CString folder;
    if (auto* app = dynamic_cast<CVNAbstractApp*>(AfxGetApp()))
        app->GetHelpFolder(folder);
    CString path = MakeHelpFilePath(folder, fileName);
    // Only help that is missing is told; a help file that opens in no program is the
    // desktop's to report.
    bool opened = false;
    if (!topic.IsEmpty()) {
        path += topicFolder ? topicFolder : kDefaultTopicFolder;
        path += topic;
        opened = ::HtmlHelpW(nullptr, path, HH_DISPLAY_TOPIC, 0) != nullptr;
    } else {
        opened = reinterpret_cast<INT_PTR>(::ShellExecuteW(nullptr, L"open", path, nullptr, nullptr,
                                                           SW_SHOWNORMAL)) != SE_ERR_FNF;
    }
    if (!opened) {
        CString text;
        text.LoadString(AFX_IDP_FAILED_TO_LAUNCH_HELP);
        FrameworkMessageBox(text, MB_OK | MB_ICONEXCLAMATION, nullptr, nullptr);
    }
}

UINT GetShowContextHelpMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"show_ContextHelp");
    return message;
}

bool IsContextHelpRequest(UINT message, WPARAM wParam) {
    const UINT helpMessage = GetShowContextHelpMessage();
    return message == helpMessage ||
           (message == WM_COMMAND && LOWORD(wParam) == LOWORD(helpMessage));
}
