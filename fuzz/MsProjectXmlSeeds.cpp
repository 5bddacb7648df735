// Writes the seed corpus of the MS Project XML import fuzz target: the fixture files written by
// MS Project and the test suite's bad inputs.

#include <filesystem>
#include <fstream>
#include <string>

// Needs the output folder as its one argument and returns 2, before anything is written, when it
// is missing.
int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (const auto& entry : std::filesystem::directory_iterator(PELLMARK_MSPDI_FIXTURES)) {
        if (entry.path().extension() == ".xml") {
            // Without overwrite_existing, a second run into the same folder would throw at the
            // first fixture already copied there.
            std::filesystem::copy_file(entry.path(), out / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    const std::string ns = "http://schemas.microsoft.com/project";
    // Each text is wrong or awkward in its own way: an unclosed Tasks, a foreign namespace, nested
    // entities where &b; grows to 'aaaa', and an outline that starts at level 3.
    const std::string seeds[] = {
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
    for (const std::string& seed : seeds) {
        // The counter is raised before use, so the names run from bad1.xml to bad4.xml.
        std::ofstream(out / ("bad" + std::to_string(++number) + ".xml"), std::ios::binary) << seed;
    }
    return 0;
}
