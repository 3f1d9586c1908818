/*
 * Gives the kit's tests their golden TX2 texts, the folders of the published layouts and a schema
 * check by xmllint, a judge apart from the kit's own validator.
 */
#pragma once

#include <string>

#include "support/fiscal/TestPki.h"

namespace velta::testing {

inline std::string GoldenTx2(const std::string& name) {
    return ReadFileText(std::string(VELTA_FISCALKIT_GOLDEN) + "/" + name);
}

// The result ends in '/', so callers append a schema's file name directly.
inline std::string Schemas(const std::string& layout) {
    return std::string(VELTA_DATA_DIR) + "/fiscal/schemas/" + layout + "/";
}

// xmllint's answer on the file: "" when valid, else its messages.
inline std::string SchemaErrors(const std::string& xml, const std::string& xsd,
                                const std::string& folder) {
    const std::string file = folder + "/check.xml";
    WriteFileText(file, xml);
    std::string out;
    const int rc = RunProgram("xmllint", {"--noout", "--schema", xsd, file}, &out);
    return rc == 0 ? std::string() : out;
}

}  // namespace velta::testing
