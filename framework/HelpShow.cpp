#include "framework/HelpShow.h"

#include "framework/AbstractApp.h"
#include "framework/FrameworkMessageBox.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/WinApp.h"
#include "platform/shell/HtmlHelp.h"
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
    // Only a folder that does not end in one gets a separator.
    const wchar_t last = path.IsEmpty() ? L'\0' : path[path.GetLength() - 1];
    if (last != L'/')
        path += L'/';
    path += fileName;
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
    // The help is a folder of pages, not one file that opens at its start: without a topic
    // the contents page is the page shown.
    CString path = MakeHelpFilePath(folder, fileName);
    path += topicFolder ? topicFolder : kDefaultTopicFolder;
    path += topic.IsEmpty() ? CString(kHelpIndexTopic) : topic;
    // The desktop may take seconds to name its browser: the window goes on meanwhile, and a
    // failure is told when the answer comes.
    platform::shell::ShowHelpPage(path.GetString(), [](DWORD error) {
        if (error == ERROR_SUCCESS)
            return;
        CString text;
        text.LoadString(AFX_IDP_FAILED_TO_LAUNCH_HELP);
        FrameworkMessageBox(text, MB_OK | MB_ICONEXCLAMATION, nullptr, nullptr);
    });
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
