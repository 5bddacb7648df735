// pellmark-rc: compiles a resource script into a C++ source file of resource tables.
//
//   pellmark-rc SCRIPT -o OUTPUT --anchor SYMBOL [-I FOLDER]... [--depfile FILE]
//
// The output is written only when the whole script compiled; errors go to the standard
// error as "file:line: error: message".

#include "platform/base/AtomicFile.h"
#include "tools/rc/CppEmitter.h"
#include "tools/rc/ScriptCompiler.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::cerr << "usage: pellmark-rc SCRIPT -o OUTPUT --anchor SYMBOL [-I FOLDER]... "
                 "[--depfile FILE]\n";
    return 2;
}

// Replaced atomically, so that a failed run never leaves half a file that the build would take
// for finished.
bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    return platform::WriteFileAtomically(
        file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string DepfilePath(const std::filesystem::path& path) {
    std::string out;
    for (char c : path.string()) {
        if (c == ' ' || c == '#' || c == '\\') {
            out += '\\';
        } else if (c == '$') {
            out += '$';
        }
        out += c;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path script;
    std::filesystem::path output;
    std::filesystem::path depfile;
    std::string anchor;
    std::vector<std::filesystem::path> includeDirs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "-o" && hasValue) {
            output = argv[++i];
        } else if (argument == "--anchor" && hasValue) {
            anchor = argv[++i];
        } else if (argument == "--depfile" && hasValue) {
            depfile = argv[++i];
        } else if (argument == "-I" && hasValue) {
            includeDirs.emplace_back(argv[++i]);
        } else if (argument.size() > 2 && argument.rfind("-I", 0) == 0) {
            includeDirs.emplace_back(argument.substr(2));
        } else if (!argument.empty() && argument[0] != '-' && script.empty()) {
            script = argument;
        } else {
            return Usage();
        }
    }
    if (script.empty() || output.empty() || anchor.empty()) {
        return Usage();
    }
    try {
        const rc::CompileOutput compiled = rc::CompileScript(script, includeDirs);
        if (!WriteFile(output,
                       rc::EmitCpp(compiled.resources, anchor, script.filename().string()))) {
            std::cerr << output.string() << ": error: cannot write the output\n";
            return 1;
        }
        if (!depfile.empty()) {
            std::string rule = DepfilePath(output) + ":";
            for (const std::filesystem::path& file : compiled.dependencies) {
                rule += " " + DepfilePath(std::filesystem::absolute(file).lexically_normal());
            }
            if (!WriteFile(depfile, rule + "\n")) {
                std::cerr << depfile.string() << ": error: cannot write the dependency file\n";
                return 1;
            }
        }
    } catch (const rc::RcError& error) {
        std::cerr << error.Describe() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << script.string() << ": error: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
