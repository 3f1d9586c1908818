# Writes OUTPUT: a C++ source holding every schema file of FILES (separated
# by '|') as a text, so that the library can create a database anywhere.
string(REPLACE "|" ";" files "${FILES}")
set(out "// Generated from src/database/schema/*.sql; do not edit.\n")
string(APPEND out "#include \"database/schema/Schema.h\"\n\nnamespace velta::database {\n\n")
string(APPEND out "const std::vector<SchemaFile>& SchemaFiles() {\n")
string(APPEND out "    static const std::vector<SchemaFile> files = {\n")
foreach(f IN LISTS files)
    # A base file is named by its schema (VELTA_VEN); a subsystem's file by
    # folder and schema (billing/VELTA_VEN), each with its own versions.
    file(RELATIVE_PATH rel "${ROOT}" "${f}")
    string(REGEX REPLACE "\\.sql$" "" name "${rel}")
    file(READ "${f}" content)
    string(APPEND out "        {\"${name}\", R\"velta_sql(${content})velta_sql\"},\n")
endforeach()
string(APPEND out "    };\n    return files;\n}\n\n}  // namespace velta::database\n")
file(WRITE "${OUTPUT}" "${out}")
