// The cost lines of payable titles in the database:
// VELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR spreads a title's
// value over its inbound invoice's cost rows,
// VELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR over the items
// of an apportionment table, and VELTA_FIN.PROCURA_CONTA_EMPENHO tells the
// ledger account a commitment is booked to.

#include <string>
#include <vector>

#include "database/packages/Packages.h"
#include "database/packages/payables/RateioCusto.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

using db::ParamDirection;
using rtl::Variant;

namespace {

db::RoutineParam Entrada(const char* nome) {
    return {nome, ParamDirection::Input, std::nullopt};
}

db::Params Parametros(std::initializer_list<std::pair<const char*, Variant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.CreateParam(nome).SetValue(valor);
    return p;
}

// One line to write: commitment, cost object and the weight of its share.
struct Destino {
    Variant empenho, objeto;
    rtl::Currency peso;
};

// Replaces the title's cost lines by `destinos`, sharing the title's value
// in proportion to their weights; nothing changes without a weight.
void GravaLinhas(db::Database& db, const Variant& titulo, const std::vector<Destino>& destinos) {
    db::Params pt = Parametros({{"titulo", titulo}});
    db::Statement st = db.Prepare(
        "SELECT NVL(VALOR, 0) FROM VELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = "
        ":titulo");
    st.Bind(pt);
    if (!st.Step())
        return;
    const rtl::Currency valor = rtl::Currency::FromDouble(st.AsDouble(0));
    std::vector<rtl::Currency> pesos;
    for (const Destino& d : destinos)
        pesos.push_back(d.peso);
    const std::vector<rtl::Currency> partes = RateioProporcional(valor, pesos);
    if (partes.empty())
        return;
    db.Prepare("DELETE FROM VELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :titulo")
        .Execute(pt);
    db::Statement ins = db.Prepare(
        "INSERT INTO VELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, "
        "SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES "
        "(VELTA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :titulo, :empenho, :objeto, :valor)");
    for (std::size_t i = 0; i < destinos.size(); ++i) {
        db::Params p = Parametros({{"titulo", titulo},
                                   {"empenho", destinos[i].empenho},
                                   {"objeto", destinos[i].objeto},
                                   {"valor", partes[i].ToDouble()}});
        ins.Reset();
        ins.Execute(p);
    }
}

std::vector<Destino> LeDestinos(db::Database& db, const char* sql, const Variant& chave) {
    std::vector<Destino> destinos;
    db::Params p = Parametros({{"chave", chave}});
    db::Statement st = db.Prepare(sql);
    st.Bind(p);
    while (st.Step())
        destinos.push_back({st.Value(0), st.Value(1),
                            rtl::Currency::FromDouble(st.IsNull(2) ? 0 : st.AsDouble(2))});
    return destinos;
}

}  // namespace

void RegisterPkgCustoTituloPagar() {
    db::RoutineRegistry& registry = db::RoutineRegistry::Instance();

    // The invoice's cost rows, one line per commitment and cost object.
    registry.Register(
        {"VELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR",
         {Entrada("P_SEQUENCIAL_NOTA_ENTRADA"),
          Entrada("P_SEQUENCIAL_TITULO_PAGAR"),
          {"P_DATA_VENCIMENTO", ParamDirection::Input, Variant::Null()}},
         false,
         [](db::RoutineCall& call) {
             GravaLinhas(
                 call.Db(), call.ArgAt(1),
                 LeDestinos(call.Db(),
                            "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, SUM(VALOR) FROM "
                            "VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE "
                            "SEQUENCIAL_NOTA_ENTRADA = :chave GROUP BY CODIGO_EMPENHO, "
                            "CODIGO_OBJETO_CUSTO ORDER BY MIN(ID_OBJETO_CUSTO_ITEM_ENTRADA)",
                            call.ArgAt(0)));
             return Variant::Null();
         }});

    // The table's items by their percentages.
    registry.Register(
        {"VELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR",
         {Entrada("P_ID_TABELA_RATEIO"), Entrada("P_SEQUENCIAL_TITULO_PAGAR")},
         false,
         [](db::RoutineCall& call) {
             GravaLinhas(call.Db(), call.ArgAt(1),
                         LeDestinos(call.Db(),
                                    "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL FROM "
                                    "VELTA_GER.TABELA_RATEIO_ITEM WHERE ID_TABELA_RATEIO = :chave "
                                    "ORDER BY ID_TABELA_RATEIO_ITEM",
                                    call.ArgAt(0)));
             return Variant::Null();
         }});

    // The account of the commitment for the company and cost object: the
    // one the commitment's register names, else (unified chart) the ledger
    // account the commitment is; Null when there is none.
    registry.Register(
        {"VELTA_FIN.PROCURA_CONTA_EMPENHO",
         {Entrada("P_CODIGO_EMPENHO"), Entrada("P_CODIGO_EMPRESA"),
          Entrada("P_CODIGO_OBJETO_CUSTO")},
         true,
         [](db::RoutineCall& call) {
             db::Params p = Parametros({{"empenho", call.ArgAt(0)},
                                        {"empresa", call.ArgAt(1)},
                                        {"objeto", call.ArgAt(2)}});
             db::Statement st = call.Db().Prepare(
                 "SELECT NVL((SELECT MIN(EC.CONTA) FROM VELTA_GER.EMPENHO_CONTA EC WHERE "
                 "EC.CODIGO_EMPENHO = :empenho AND EC.CODIGO_EMPRESA = :empresa AND "
                 "NVL(EC.CODIGO_OBJETO_CUSTO, 0) = NVL(:objeto, 0)), (SELECT MIN(C.CONTA) FROM "
                 "VELTA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :empenho AND (C.CODIGO_EMPRESA = "
                 ":empresa OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F "
                 "WHERE F.CODIGO_EMPRESA_FILIAL = :empresa)))) FROM DUAL");
             st.Bind(p);
             return st.Step() ? st.Value(0) : Variant::Null();
         }});
}

}  // namespace velta::database
