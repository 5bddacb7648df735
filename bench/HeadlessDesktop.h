#pragma once
// The headless desktop a benchmark's windows live on, with the control classes registered and
// the class library started, as a program's start would.

#include "platform/afx/AfxApi.h"
#include "platform/afx/WinApp.h"
#include "platform/controls/Controls.h"
#include "platform/testing/Harness.h"

#include <memory>

inline std::unique_ptr<platform::testing::Harness> StartHeadlessDesktop(int width, int height) {
    platform::testing::DesktopOptions options;
    options.width = width;
    options.height = height;
    auto harness = std::make_unique<platform::testing::Harness>(options);
    InitCommonControls();
    char program[] = "bench";
    char* argv[] = {program};
    AfxWinInit(1, argv);
    return harness;
}
