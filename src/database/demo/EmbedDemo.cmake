# Writes OUTPUT: a C++ source holding every demo script of FILES (separated by
# '|') as a text, in the given order.
string(REPLACE "|" ";" files "${FILES}")
set(out "// Generated from src/database/demo/data/*.sql; do not edit.\n")
string(APPEND out "#include \"database/demo/DemoDatabase.h\"\n\nnamespace velta::database::demo {\n\n")
string(APPEND out "const std::vector<std::string>& DemoSubsystemScripts() {\n")
string(APPEND out "    static const std::vector<std::string> scripts = {\n")
foreach(f IN LISTS files)
    file(READ "${f}" content)
    string(APPEND out "        R\"velta_demo(${content})velta_demo\",\n")
endforeach()
string(APPEND out "    };\n    return scripts;\n}\n\n}  // namespace velta::database::demo\n")
file(WRITE "${OUTPUT}" "${out}")
