#pragma once

#include <string>
#include <vector>

namespace velta::peers {

// A one-page PDF of text lines (Helvetica, A4): the documents the peers hand
// out (NFS-e mirrors, CF-e, bank slips).
std::string PdfDeTexto(const std::vector<std::string>& linhas);

}  // namespace velta::peers
