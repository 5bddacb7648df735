// Feeds arbitrary bytes to the MS Project XML import of a fresh workspace. Every input is
// either refused with the workspace unchanged (no project added), or accepted; an accepted
// project must export, import again into another fresh workspace and save natively.

#include "app/KTDocumentCore.h"
#include "exchange/MSProjectXmlConverter.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProjectManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "mspdi import fuzz: %s\n", what);
        std::abort();
    }
}

std::wstring Wide(const std::filesystem::path& path) {
    const std::string text = path.string();
    return std::wstring(text.begin(), text.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                             ("pellmark_mspdi_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path input = dir / "input.xml";
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CKTDocumentCore document;
    const int before = document.GetKernel()->GetProjectManager()->GetCount();
    MSProjectXmlConverter converter;
    if (!converter.Import(Wide(input), document.GetKernel(), document.GetFormatManager(),
                          nullptr)) {
        Require(document.GetKernel()->GetProjectManager()->GetCount() == before,
                "a refused file left a project behind");
        return 0;
    }
    const std::filesystem::path exported = dir / "exported.xml";
    Require(converter.Export(Wide(exported), document.GetKernel(), nullptr,
                             document.GetFormatManager()),
            "an accepted file does not export");
    CKTDocumentCore again;
    Require(converter.Import(Wide(exported), again.GetKernel(), again.GetFormatManager(), nullptr),
            "an export does not import again");
    Require(again.OnSaveDocument(Wide(dir / "saved.pmk")), "the import does not save");
    return 0;
}
