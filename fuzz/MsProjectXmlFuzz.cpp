// Feeds arbitrary bytes to the MS Project XML import of a fresh workspace. Every input is
// either refused with the workspace unchanged (no project added), or accepted; an accepted
// project must export, import again into another fresh workspace and save natively. The seeds
// are the files MS Project wrote that the tests use, and inputs the import must refuse.

#include "app/KTDocumentCore.h"
#include "exchange/MSProjectXmlConverter.h"
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzSeeds.h"
#include "kernel/KTKernel.h"
#include "kernel/KTProjectManager.h"
#include "platform/base/Paths.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::wstring Wide(const std::filesystem::path& path) {
    return platform::WidePath(path.string());
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = FuzzScratchFolder();
    const std::filesystem::path input = folder / "input.xml";
    // Opening the file truncates it, so nothing of a longer earlier input remains, and the
    // temporary stream closes it before Import reads it.
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CKTDocumentCore document;
    // Taken from the new document rather than assumed to be zero. A refusal is judged by this
    // count alone, not by comparing saved bytes.
    const int before = document.GetKernel()->GetProjectManager()->GetCount();
    MSProjectXmlConverter converter;
    if (!converter.Import(Wide(input), document.GetKernel(), document.GetFormatManager(),
                          nullptr)) {
        FuzzRequire(document.GetKernel()->GetProjectManager()->GetCount() == before,
                    "a refused file left a project behind");
        return 0;
    }
    const std::filesystem::path exported = folder / "exported.xml";
    // Once a file has been accepted, any later failure aborts. Export takes the format manager as
    // its last argument, while Import takes it third.
    FuzzRequire(converter.Export(Wide(exported), document.GetKernel(), nullptr,
                                 document.GetFormatManager()),
                "an accepted file does not export");
    // The second import starts from an untouched document, so what it holds can come only from the
    // exported file.
    CKTDocumentCore again;
    FuzzRequire(
        converter.Import(Wide(exported), again.GetKernel(), again.GetFormatManager(), nullptr),
        "an export does not import again");
    // Saves the document that read the export, so the native save covers the plan after a full
    // round trip.
    FuzzRequire(again.OnSaveDocument(Wide(folder / "saved.pmk")), "the import does not save");
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<FuzzSeed> seeds;
    // The folder comes from a macro that the build has to define, and a missing folder throws.
    // Iteration order is unspecified, so the order of these seeds may vary.
    for (const auto& entry : std::filesystem::directory_iterator(PELLMARK_MSPDI_FIXTURES)) {
        // The comparison includes the dot and is case-sensitive, so a file ending in .XML is
        // passed over.
        if (entry.path().extension() == ".xml") {
            std::ifstream file(entry.path(), std::ios::binary);
            seeds.push_back({entry.path().filename().string(),
                             std::vector<std::uint8_t>((std::istreambuf_iterator<char>(file)),
                                                       std::istreambuf_iterator<char>())});
        }
    }
    const std::string ns = "http://schemas.microsoft.com/project";
    // In order: a Tasks element that is never closed, a root in a foreign namespace, a document
    // type with nested entities, where &b; becomes &a;&a; and then aaaa, and well-formed tasks
    // with a broken outline. The last starts at level 3 with no parents and links to UID 1, which
    // no task declares. The target does not insist on a refusal for them; they pass through the
    // same checks as any other input.
    const std::string bad[] = {
        "<Project xmlns='" + ns + "'><Tasks></Project>",
        "<Project xmlns='urn:other'/>",
        "<?xml version='1.0'?><!DOCTYPE Project [<!ENTITY a 'aa'><!ENTITY b '&a;&a;'>]>"
        "<Project xmlns='" +
            ns + "'><Title>&b;</Title></Project>",
        "<Project xmlns='" + ns +
            "'><Tasks><Task><OutlineLevel>3</OutlineLevel></Task>"
            "<Task><OutlineNumber>1.1</OutlineNumber><PredecessorLink><PredecessorUID>1"
            "</PredecessorUID><LagFormat>19</LagFormat></PredecessorLink></Task></Tasks></Project>",
    };
    int number = 0;
    for (const std::string& text : bad) {
        // Gives bad1.xml to bad4.xml. Seed names become file names when the seeds are written to a
        // folder, so a fixture of the same name would be overwritten.
        seeds.push_back({"bad" + std::to_string(++number) + ".xml", Bytes(text)});
    }
    return seeds;
}
