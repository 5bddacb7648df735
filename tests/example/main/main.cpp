// The example program of the class library, on the real display when there is one.

#include "tests/example/program/ExampleApp.h"

namespace {

CExampleApp theApp;

} // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
