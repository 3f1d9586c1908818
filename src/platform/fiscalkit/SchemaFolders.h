#pragma once

// Where the kit finds the published layouts: the folder its settings name
// (DiretorioEsquemas), else the data folder of the installation beside the
// library or program the kit runs in (share/velta/fiscal/schemas, found from
// that file's own place), else, before it is installed, the same folder of
// the build tree it was built in. A folder that is not there or cannot be
// read is an error naming the folder and the layout.

#include <string>

namespace velta::fiscalkit {

// The folder that holds one folder per published layout (nfe_v4_0,
// cte_v4_0, mdfe_v3_0, ...), without a final '/'.
std::string SchemasRoot();

// The folder of the layout `layout` (e.g. "nfe_v4_0"), ending in '/':
// `configured` when it is not empty, else that layout's folder under
// SchemasRoot(). `settings`: the INI file that named `configured`, named in
// the error too.
std::string LayoutFolder(const std::string& configured, const std::string& layout,
                         const std::string& settings = {});

}  // namespace velta::fiscalkit
