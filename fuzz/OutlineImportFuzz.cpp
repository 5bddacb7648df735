// Feeds arbitrary bytes to the outline text import of a sample workspace. Every input is either
// refused with the workspace unchanged (the whole file compared), or accepted; an accepted
// workspace must save, open again and recalculate. The seeds are the reader's cases: new maps,
// indents, continuations, note and link runs, encodings.

#include "exchange/OutlineTextConverter.h"
#include "fuzz/FuzzDocument.h"
#include "fuzz/FuzzSeeds.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OutlineTextConverter converter;
    FuzzFileImport(data, size, "input.txt", converter);
    return 0;
}

std::vector<FuzzSeed> FuzzSeeds() {
    const std::string texts[] = {
        "",
        ">>New Map\r\nA\r\n\tB\r\n>>New Map\r\n>>New Map\r\nC\r\n",
        "\tR\r\n\t\tA\r\n\t\tB\r\n",
        "A\r\n\tB\r\n\t\t\t\tC\r\n\tD\r\n\t\tE\r\n",
        "A\r\nmore\r\n\r\n\tB\r\n",
        "A\r\n>>Note: "
        "n1\r\nline2\r\n>>Link:http://x\r\nhttp://y\r\n\tB\r\n>>Note:a\r\n>>Note:b\r\n",
        "A\r\n\t>>Note:x\r\n>>Link:x\r\n B\r\n\tC\r\n  D\r\n\t\r\n",
        "\xEF\xBB\xBFM\xC3\xBCller\r\n\tcaf\xE9 \x80\r\n\t\t\xE4\xB8\xAD\xE6\x96\x87\n\tlast\rcut",
        std::string(50, '\t') + "deep\r\n",
    };
    std::vector<FuzzSeed> seeds;
    int number = 0;
    for (const std::string& text : texts) {
        seeds.push_back({"outline" + std::to_string(++number) + ".txt",
                         std::vector<std::uint8_t>(text.begin(), text.end())});
    }
    return seeds;
}
