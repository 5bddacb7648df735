// Feeds arbitrary bytes to the rxd project import of a sample workspace. Every input is either
// refused with the workspace, its currency and settings unchanged (the whole file compared),
// or accepted; an accepted workspace must save, open again and recalculate. The seeds are
// files of every version made by the tests' generator.

#include "exchange/RxdImporter.h"
#include "fuzz/FuzzDocument.h"
#include "fuzz/FuzzSeeds.h"

#include "tests/exchange/RxdFileGenerator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RxdImporter importer;
    FuzzFileImport(data, size, "input.rxd", importer);
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    std::vector<FuzzSeed> seeds;
    for (int version = 1; version <= 6; ++version) {
        rxdgen::GenFile file = rxdgen::Plan(version);
        file.scale = version - 1;
        seeds.push_back({"plan-v" + std::to_string(version) + ".rxd", rxdgen::Generate(file)});
    }
    rxdgen::GenFile late = rxdgen::Plan(6);
    late.markerAt = 1020;
    seeds.push_back({"marker-at-1020.rxd", rxdgen::Generate(late)});
    rxdgen::GenFile empty;
    empty.root.id = 1;
    empty.root.name = "Empty";
    seeds.push_back({"empty.rxd", rxdgen::Generate(empty)});
    return seeds;
}
