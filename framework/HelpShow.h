#pragma once
// Help for dialogs and property sheets: a folder of HTML pages beside the program, opened at a
// topic page in the desktop's browser.

#include "platform/base/String.h"

// String resource naming the default help (the folder of pages, below the help folder).
constexpr unsigned kHelpFileNameId = 936;
// The pages lie directly in the help's folder.
constexpr const wchar_t* kDefaultTopicFolder = L"::/";
// The page the help opens at when no topic is asked for: its contents.
constexpr const wchar_t* kHelpIndexTopic = L"index.htm";

class CVNHelpShow {
public:
    virtual ~CVNHelpShow() = default;
    // Shows the topic GetHelpTopic names; nothing when it names none.
    virtual void ShowHelp();
    // False: this window has no help.
    virtual bool GetHelpTopic(CString&) { return false; }
    virtual void ShowHelpForTopic(const CString& topic);
};

// The help (the default one when null) at the topic under the topic folder (the default one
// when null); an empty topic opens the help's contents page. Tells the user when the page is
// missing or nothing can show it.
void ShowHelpTopic(const CString& topic, const wchar_t* helpFileName, const wchar_t* topicFolder);
// The help's path: the folder with one separator, then the name.
CString MakeHelpFilePath(const CString& folder, const CString& fileName);
// The registered message that asks a dialog for its help; its low word is also a command id.
UINT GetShowContextHelpMessage();
// The registered message, or the command that carries its number.
bool IsContextHelpRequest(UINT message, WPARAM wParam);
