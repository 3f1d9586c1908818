#pragma once

// The files attached to payable titles and inbound invoices: the name a
// stored file is written under to be opened, and the opening itself.

#include <string>
#include <string_view>

namespace velta::payables {

// Each double quote, percent sign, asterisk, comma, slash, colon, less-than,
// greater-than, question mark, backslash and vertical bar replaced by "_".
std::string LimpaNomeArquivo(std::string_view nome);

// A stored name made safe to name a file in a folder: LimpaNomeArquivo,
// control characters and ".." replaced by "_" too; an empty name gives
// "anexo".
std::string NomeArquivoSeguro(std::string_view nome);

// Writes the bytes under the safe form of `nome` in the folder "TAVORONI"
// of the session's private temporary folder (made when missing) and hands
// the file to the desktop's opener. Returns the file's path; raises when the
// file cannot be written.
std::string AbreAnexo(std::string_view nome, std::string_view bytes);

// The whole file at `caminho`; raises when it cannot be read.
std::string LeArquivoAnexo(const std::string& caminho);

}  // namespace velta::payables
