// The toolkit's demonstration program: the look gallery, on the real display when there is
// one.

#include "tests/toolkit/demo/program/ToolkitDemoApp.h"

namespace {

CToolkitDemoApp theApp;

} // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
