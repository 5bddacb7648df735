#pragma once
// An application whose messages pass the hint manager first, as the application base's do.

#include "framework/HintManagerWin.h"

#include "platform/afx/WinApp.h"

class HintApp : public CWinApp {
public:
    BOOL PreTranslateMessage(MSG* msg) override {
        if (CVNHintManagerWin* manager = FindHintManager())
            manager->FilterMessage(msg);
        return CWinApp::PreTranslateMessage(msg);
    }
};
