// A shared library holding the fiscal kit, for the tests of where a library
// finds the published schemas: it answers SchemasRoot() as seen from its
// own file, or the error's text after "error: ".

#include <exception>
#include <string>

#include "platform/fiscalkit/SchemaFolders.h"

extern "C" __attribute__((visibility("default"))) void velta_test_schemas_root(std::string* out) {
    try {
        *out = velta::fiscalkit::SchemasRoot();
    } catch (const std::exception& error) {
        *out = std::string("error: ") + error.what();
    }
}
