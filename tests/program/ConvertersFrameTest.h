#pragma once
// The program's main frame with the workspace's converters and export dialogs in its shell
// services, for tests of the commands that write and read other formats, and a folder of the
// test's own for the files. The diagram document is offered to no desktop application.

#include "tests/program/ProgramFrameTest.h"

#include "app/program/KTProgramExportDialogs.h"
#include "exchange/DiagramDocumentConverter.h"
#include "exchange/MSProjectXmlConverter.h"
#include "exchange/OutlineTextConverter.h"
#include "platform/shell/Process.h"

#include <filesystem>
#include <string>
#include <unistd.h>

class ConvertersFrameTest : public ProgramFrameTest {
protected:
    explicit ConvertersFrameTest(const std::string& folderName) {
        CKTShellServices& services = GetShellServices();
        services.converters[L"xml"] = &xmlConverter;
        services.converters[L"txt"] = &outlineConverter;
        services.converters[L"diagram"] = &diagramConverter;
        services.exportDialogs = &exportDialogs;
        platform::shell::SetProcessRunner([](const platform::shell::ProcessRequest&) {
            return platform::shell::ProcessResult{true, true, 0, ""};
        });
        ShowMainFrame();
        folder =
            std::filesystem::temp_directory_path() / (folderName + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    ~ConvertersFrameTest() override {
        CloseMainFrame();
        platform::shell::SetProcessRunner({});
        std::filesystem::remove_all(folder);
    }

    MSProjectXmlConverter xmlConverter;
    OutlineTextConverter outlineConverter;
    DiagramDocumentConverter diagramConverter;
    CKTProgramExportDialogs exportDialogs;
    std::filesystem::path folder;
};
