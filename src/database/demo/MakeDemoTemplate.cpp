// velta-demo-template SCHEMA-TEMPLATE: writes the build's demo template
// beside the schema template (demo-template.db and its key).
#include <cstdio>
#include <exception>

#include "database/demo/DemoDatabase.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velta-demo-template SCHEMA-TEMPLATE\n");
        return 2;
    }
    try {
        velta::database::demo::WriteDemoTemplate(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velta-demo-template: %s\n", e.what());
        return 1;
    }
    return 0;
}
