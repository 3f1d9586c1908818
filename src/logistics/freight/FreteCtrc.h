#pragma once

// The road freight bill (VELTA_PEC.FRETE_CTRC) as the freight screens read
// and write it: the list query and its writes, the company's freight
// parameters, the numbering, the freight arithmetic and the checks made
// before a bill is stored. No form here: the list and the detail dialog
// call these.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "database/packages/logistics/ValorFretePeso.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace velta::db {
class Database;
class Dataset;
class Query;
class UpdateSQL;
}  // namespace velta::db

namespace velta::logistics {

// The list query (every bill of a company and period in the situations
// asked), wrapped so that an opener may add a WHERE line on any column.
std::string SqlListaFretes();
// The insert, update and delete of the list's cached updates.
void ConfiguraGravacaoFretes(db::UpdateSQL& update);

// The company parameters of the freight screens (one row of
// VELTA_VEN.PARAMETROS joined to its freight supplier; no row reads as 0).
std::string SqlParametrosFrete();

struct TParametrosFrete {
    bool existe = false;
    rtl::Variant fornecedorTituloFrete;
    rtl::Variant entidadeFornecedor;
    std::string observacaoCtrc;
    bool icmsPagoTomador = false;  // ICMS_PAGO_TOMADOR <> 0
    double controlaCtrcEmpresa = 0;
    double utilizaCte = 0;
    double ambienteCte = 0;
    std::string serieCte;
    bool ModoCte() const { return utilizaCte == 1; }
};
// Reads the parameters of `empresa` on the shared connection.
TParametrosFrete LeParametrosFrete(double empresa);
// From an open parameters dataset (its current row; empty: no row).
TParametrosFrete ParametrosFreteDe(const db::Dataset& parametros);

// The number proposed for a new bill of `empresa` (1 when the numbering
// query has no row).
double ProximoNumeroCtrc(const TParametrosFrete& p, double empresa);
// The series of a new bill: the CT-e series in production, else the series
// of the company's outbound-freight order category, else "U".
std::string SerieNovoCtrc(const TParametrosFrete& p, double empresa);
// Takes the freight bills' table lock for the caller's transaction.
void TravaNumeracaoCtrc(db::Database& base);

// The freight value of a weight (kg) at a price per tonne: weight / 1000 x
// price rounded to 3 decimals, then that to 2, each half to even; the rule
// the database's generated bills follow too.
using database::ValorFretePeso;
// The ICMS of a base at a rate in percent (exact to the fourth decimal).
rtl::Currency ValorIcms(rtl::Currency base, double aliquota);
// The base of the ICMS: the freight value and the four surcharges.
rtl::Currency BaseCalculo(rtl::Currency subtotal, rtl::Currency secCat, rtl::Currency despesas,
                          rtl::Currency pedagio, rtl::Currency outros);
// The total of the service: the base, plus the ICMS when the payer pays it.
rtl::Currency TotalPrestacao(rtl::Currency base, rtl::Currency icms, bool icmsPagoTomador);

// A CFOP as typed ("5353.1", "5353,1", "5353"): its whole number; Null for
// an empty text. Raises EConvertError for a text that is not a number.
rtl::Variant CfopTruncado(const rtl::Variant& cfop);

// Pages of the detail dialog.
enum class TPaginaFrete { CTRC = 0, DadosAdicionais = 1, NotaTransportada = 2 };

// How the checks talk to the person: a refusal (the message, the page and
// the field that gets the focus, an error or an information box) and a
// Yes/No question.
struct TDialogoVerificacao {
    std::function<void(const std::string& mensagem, TPaginaFrete pagina, const std::string& campo,
                       bool erro)>
        recusa;
    std::function<bool(const std::string& pergunta)> confirma;
};

// The checks before a bill is stored, in their order, on the current row of
// `frete` (in edit or insert state); fills the return date, upper-cases the
// observation, sets the company and the change marks on the way. False when
// a check refused (after `dialogo.recusa` or a No).
bool VerificaGravacaoFrete(db::Dataset& frete, const TParametrosFrete& p, double empresa,
                           const TDialogoVerificacao& dialogo);

}  // namespace velta::logistics
