// The seed program of a fuzz target:
//   NAME --write-seeds FOLDER   writes the target's seeds into FOLDER
//   NAME [FILE...]              feeds every seed, then every FILE, through the target
// A fault in the target aborts, so a failing replay ends the program abnormally.

#include "fuzz/FuzzSeeds.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

bool Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<FuzzSeed> seeds = FuzzSeeds();
    if (argc >= 2 && std::strcmp(argv[1], "--write-seeds") == 0) {
        if (argc != 3) {
            std::fprintf(stderr, "usage: %s --write-seeds FOLDER\n", argv[0]);
            return 2;
        }
        for (const FuzzSeed& seed : seeds) {
            if (!Save(std::string(argv[2]) + "/" + seed.name, seed.bytes)) {
                std::fprintf(stderr, "%s: cannot write seed %s\n", argv[0], seed.name.c_str());
                return 1;
            }
        }
        return 0;
    }
    for (const FuzzSeed& seed : seeds) {
        LLVMFuzzerTestOneInput(seed.bytes.data(), seed.bytes.size());
    }
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
            return 1;
        }
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                              std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%s: %zu seeds and %d files replayed\n", argv[0], seeds.size(), argc - 1);
    return 0;
}
