/*
 * Each lookup fills a parameter list, with Comuns adding the three values that all of them use,
 * and passes it to Busca with its statement and column count. Busca turns a database error into
 * the same answer as no match, whereas the configuration reads let errors through. Callers should
 * test RegraEncontrada before using an index of the enums, since the answer without a rule has a
 * single element.
 */
#include "inbound/rules/U_RegraImpostoEntrada.h"

#include <cmath>
#include <exception>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "inbound/rules/U_RegraImpostoEntrada_Sql.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"

using velta::rtl::TDateTime;
using velta::rtl::Variant;

namespace {

// One element rather than an empty list, so that reading element 0 is valid even when nothing was
// found.
TRetornaRegra SemRegra() {
    return TRetornaRegra{Variant(0)};
}

// Runs the lookup; the rule's columns without the priority, or no rule.
TRetornaRegra Busca(const char* sql, const velta::db::Params& params, int colunas) {
    // Prepare, Bind and Step are all inside the try, so a failure in any of them ends as no rule.
    try {
        velta::db::Statement s = velta::framework::DataBase().Prepare(sql);
        s.Bind(params);
        TRetornaRegra regra;
        // One row is read, so the statement has to return its best match first.
        if (s.Step()) {
            regra.reserve(colunas);
            for (int i = 0; i < colunas && i < s.ColumnCount(); ++i)
                regra.push_back(s.Value(i));
        }
        s.Reset();
        return regra.empty() ? SemRegra() : regra;
    } catch (const std::exception&) {
        return SemRegra();
    }
}

// The names must match the placeholders of the three statements.
void Comuns(velta::db::Params& p, int categoria, int classificacao, TDateTime data) {
    p.CreateParam("CATEGORIA").SetAsInteger(categoria);
    p.CreateParam("CLASSIFICACAO").SetAsInteger(classificacao);
    p.CreateParam("DATA_ENTRADA").SetAsDateTime(data);
}

}  // namespace

bool ImpostoEntradaAutomatico() {
    const auto linha = velta::framework::FirstRow(
        "SELECT /*PRG #1757*/ CASE WHEN C.INICIO_IMPOSTO_ENTRADA_AUTO IS NOT NULL THEN 1"
        " ELSE 0 END ATIVO FROM VELTA.CONFIG_VELTA C");
    return linha && !linha->Field("ATIVO").IsNull() && linha->Field("ATIVO").AsFloat() == 1;
}

Variant DataImpostoEntradaAutomatico() {
    const auto linha = velta::framework::FirstRow(
        "SELECT /*PRG #1757*/ C.INICIO_IMPOSTO_ENTRADA_AUTO FROM VELTA.CONFIG_VELTA C");
    if (!linha)
        return Variant::Null();
    const Variant& data = linha->Field("INICIO_IMPOSTO_ENTRADA_AUTO");
    // An empty value becomes Null, so callers have one case to test for a switch that is off.
    return data.IsNullOrEmpty() ? Variant::Null() : Variant::FromDateTime(data.AsFloat());
}

bool ImpostoEntradaAutomaticoEmVigor(TDateTime dataDocumento) {
    // The automatic taxes are on when their start date is set: one read
    // answers both.
    const Variant inicio = DataImpostoEntradaAutomatico();
    if (inicio.IsNullOrEmpty())
        return false;
    // Whole days are compared: a document at 45292.0 is covered by a start of 45292.6, since both
    // floor to 45292.
    return std::floor(dataDocumento) >= std::floor(inicio.AsFloat());
}

bool RegraEncontrada(const TRetornaRegra& regra) {
    // The order of the tests matters: the size comes before element 0 is read, and IsNumeric
    // before AsFloat.
    return !regra.empty() && !regra[0].IsNullOrEmpty() && regra[0].IsNumeric() &&
           regra[0].AsFloat() > 0;
}

TRetornaRegra BuscaRegraImpostoEntradaICMS(int Categoria, std::string_view UFOrigem,
                                           std::string_view UFDestino, int NaturezaEstabelecimento,
                                           int EnquadramentoEstabelecimento,
                                           int IdClassificacaoFiscal, TDateTime DataEntrada) {
    velta::db::Params p;
    Comuns(p, Categoria, IdClassificacaoFiscal, DataEntrada);
    p.CreateParam("UF_ORIGEM").SetAsString(UFOrigem);
    p.CreateParam("UF_DESTINO").SetAsString(UFDestino);
    p.CreateParam("NATUREZA").SetAsInteger(NaturezaEstabelecimento);
    p.CreateParam("ENQUADRAMENTO").SetAsInteger(EnquadramentoEstabelecimento);
    // The 32 must agree with the RegraICMS indexes, which end at 31; a smaller count would put the
    // last ones out of range.
    return Busca(inbound_rules_sql::kRegraICMS, p, 32);
}

TRetornaRegra BuscaRegraImpostoEntradaIPI(int Categoria, int IdClassificacaoFiscal, int IdEntidade,
                                          TDateTime DataEntrada) {
    velta::db::Params p;
    Comuns(p, Categoria, IdClassificacaoFiscal, DataEntrada);
    p.CreateParam("ENTIDADE").SetAsInteger(IdEntidade);
    // Element 13 has no name in RegraIPI, but it is still returned.
    return Busca(inbound_rules_sql::kRegraIPI, p, 14);
}

TRetornaRegra BuscaRegraImpostoEntradaPisCofins(int Categoria, int IdClassificacaoFiscal,
                                                int EnquadramentoEstabelecimento, int IdEntidade,
                                                TDateTime DataEntrada) {
    velta::db::Params p;
    Comuns(p, Categoria, IdClassificacaoFiscal, DataEntrada);
    p.CreateParam("ENQUADRAMENTO").SetAsInteger(EnquadramentoEstabelecimento);
    p.CreateParam("ENTIDADE").SetAsInteger(IdEntidade);
    return Busca(inbound_rules_sql::kRegraPisCofins, p, 19);
}
