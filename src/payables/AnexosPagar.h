#pragma once

// The files attached to payable titles and inbound invoices: the name a
// stored file is written under to be opened, and the opening itself.

#include <string>
#include <string_view>

#include "platform/rtl/Variant.h"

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
// the file to the desktop's opener. A copy already there under that name
// is kept: the new one takes the name with " (2)", " (3)" ... before its
// extension. Returns the file's path; raises when the file cannot be written.
std::string AbreAnexo(std::string_view nome, std::string_view bytes);

// The attachments listed for an inbound invoice (:SEQUENCIAL_NOTA_ENTRADA):
// its own (TIPO "N", ORIGEM "Nota Entrada") and those of its payable titles
// (TIPO "T", ORIGEM "Título - " + number): titles of the invoice without
// instalment rows and paying no cattle settlement, titles of its instalment
// rows, and titles paying a cattle settlement that includes it. Columns
// TIPO, ORIGEM, DESCRICAO, NOME_ARQUIVO, ID_NOTA_ENTRADA_ANEXOS,
// SEQUENCIAL_NOTA_ENTRADA, ID_ANEXO.
std::string SqlAnexosNotaEntrada();

// Opens one listed attachment of an inbound invoice: the invoice's own
// (`daNota`) or a title's, by its ID_ANEXO, under its stored name without
// any folder. Nothing when the row is gone.
void AbreAnexoNotaEntrada(bool daNota, const rtl::Variant& idAnexo);

// The whole file at `caminho`; raises when it cannot be read.
std::string LeArquivoAnexo(const std::string& caminho);

}  // namespace velta::payables
