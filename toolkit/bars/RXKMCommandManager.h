#pragma once
// What a command looks like everywhere: its image in the standard or the user image strip,
// and whether menus show it without its image. One instance for the process.

#include "platform/base/List.h"
#include "platform/base/Map.h"

class CRXKMCommandManager {
public:
    CRXKMCommandManager() = default;
    CRXKMCommandManager(const CRXKMCommandManager&) = delete;
    CRXKMCommandManager& operator=(const CRXKMCommandManager&) = delete;

    // −1 when the command has no image of that kind.
    int GetCommandImage(UINT uiCmd, BOOL bUserImage = FALSE) const;
    // A command keeps the kind of image it got first: a user image is not recorded while a
    // standard one exists, nor a standard one while a user one exists.
    void SetCommandImage(UINT uiCmd, int iImage, BOOL bUserImage);
    void ClearUserImage(UINT uiCmd);
    void ShowCommandImage(UINT uiCmd, BOOL bShowImage);
    BOOL IsCommandWithoutImage(UINT uiCmd) const;
    void ClearAll();

    // "CommandsWithoutImages" under "%sRXKCommandManager".
    BOOL LoadState(LPCWSTR lpszProfileName);
    BOOL SaveState(LPCWSTR lpszProfileName);

private:
    CMap<UINT, UINT, int, int> m_CommandIndex;
    CMap<UINT, UINT, int, int> m_CommandIndexUser;
    CList<UINT, UINT> m_lstCommandsWithoutImages;
};

CRXKMCommandManager* RXKMGetCommandManager();
