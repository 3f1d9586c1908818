#pragma once

// The SQL of an inbound invoice's related documents (VELTA_MAT.
// NOTA_ENTRADA_DOCUMENTOS): the grid's union of the eight kinds of row, the
// update object's insert and modify, and the load expansion's insert.

namespace velta::inbound {

// Parameter :SEQUENCIAL_NOTA_ENTRADA.
const char* SqlDocumentosRelacionados();
const char* SqlInsereDocumentoRelacionado();
const char* SqlAlteraDocumentoRelacionado();
// One "S" row: :SEQUENCIAL_NOTA_ENTRADA, :NOTA_SAIDA_RELACIONADA,
// :SEQUENCIAL_ROMANEIO.
const char* SqlInsereNotaRomaneioRef();
// The load's outbound invoices that may still be referenced
// (:SEQUENCIAL_ROMANEIO, :SEQUENCIAL_NOTA_ENTRADA, :FRETE 1 for a freight
// invoice), each with the load its row gets.
const char* SqlNotasDisponiveisRomaneio();

}  // namespace velta::inbound
