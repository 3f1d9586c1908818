#pragma once

// The rules of a bank's register that need no screen: the defaults of a new
// bank, the homologated-account lock, the reconciliation-history check, and
// the barcode types with their field layouts (the default type, the field
// name check against the dictionary, the copy to another bank).

#include <optional>
#include <string>

#include "platform/rtl/Exceptions.h"

namespace velta::db {
class Database;
class Dataset;
}  // namespace velta::db

namespace velta::payables {

// A refusal of these rules, with the system's text.
class ERecusaBanco : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// Fills the defaults of a bank being inserted.
void PadroesNovoBanco(db::Dataset& banco);
// The first remittance number as stored: below 1 (or empty) becomes 1.
double NumeroInicialRemessa(double numero);
// "Codigo ISPB" keeps digits and backspace only.
bool TeclaAceitaIspb(char tecla);

// True when an account of the bank, directly or as the correspondent account
// of another, has a slip homologation row.
bool BancoPossuiContaHomologada(db::Database& db, double banco);

// The refusal of a reconciliation history code (`tipo` "C" credit, "D"
// debit); none when it is a history of that kind. The description of a
// valid code goes to `descricao`.
std::optional<std::string> RecusaHistoricoBancario(db::Database& db, double codigo,
                                                   const std::string& tipo,
                                                   std::string* descricao = nullptr);

// True when the bank has a default barcode type other than `tipo`.
bool ExisteTipoCodBarPadrao(db::Database& db, double banco, double tipo);
// True when `nome` is, exactly as the dictionary holds it, a column of
// VELTA_FIN.TITULO_PAGAR_MODALIDADE.
bool CampoModalidadeValido(db::Database& db, const std::string& nome);
// The order proposed for a new layout field of the type and kind.
double ProximaOrdemCampo(db::Database& db, double tipoCodBar, int tipo);

// Copies a barcode type with its layout to `bancoDestino`, all or nothing;
// raises ERecusaBanco (no bank of that code) and database errors. Answers
// the new type's id (0 when the origin type is gone).
double CopiaTipoCodBar(db::Database& db, double tipoOrigem, double bancoDestino,
                       const std::string& textoDestino);

}  // namespace velta::payables
