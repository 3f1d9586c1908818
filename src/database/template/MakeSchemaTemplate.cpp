// velta-schema-template FILE: writes the schema template, a database file
// with the compiled schema applied, that new databases are copied from.
#include <cstdio>
#include <exception>

#include "database/schema/Schema.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velta-schema-template FILE\n");
        return 2;
    }
    try {
        velta::database::WriteSchemaTemplate(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velta-schema-template: %s\n", e.what());
        return 1;
    }
    return 0;
}
