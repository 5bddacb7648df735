#pragma once
// Help for dialogs and property sheets: a compiled help file in the application's help
// folder, opened at a topic page.

#include "platform/base/String.h"

// String resource naming the default help file (without extension, below the help folder).
constexpr unsigned kHelpFileNameId = 936;
constexpr const wchar_t* kDefaultTopicFolder = L"::/HelpHtml/";

class CVNHelpShow {
public:
    virtual ~CVNHelpShow() = default;
    // Shows the topic GetHelpTopic names; nothing when it names none.
    virtual void ShowHelp();
    // False: this window has no help.
    virtual bool GetHelpTopic(CString&) { return false; }
    virtual void ShowHelpForTopic(const CString& topic);
};

// The help file (the default one when null) at the topic under the topic folder (the default
// one when null); an empty topic opens the file itself. Tells the user when help is missing.
void ShowHelpTopic(const CString& topic, const wchar_t* helpFileName, const wchar_t* topicFolder);
// The help file's path: the folder with one separator, the name, ".chm".
CString MakeHelpFilePath(const CString& folder, const CString& fileName);
// The registered message that asks a dialog for its help; its low word is also a command id.
UINT GetShowContextHelpMessage();
// The registered message, or the command that carries its number.
bool IsContextHelpRequest(UINT message, WPARAM wParam);
