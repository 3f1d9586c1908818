// The inbound invoice against what was received, per material:
// VELTA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA (invoice), a table
// function. Its rule here is the smallest that serves the header: for each
// material of the invoice's items, the invoice's pieces (box counts) and
// weight (the quantity) against the pieces and weight of the invoice's
// occurrence-bulletin items of that material's products; the difference is
// the invoice's less the bulletins'. DIFERENCA_AJUSTE_MANUAL is the weight
// difference beyond the company's weight-break limit
// (VELTA_VEN.PARAMETROS.LIMITE_QUEBRA_PESO, in kg), which someone has to
// adjust by hand; 0 within it. The other figures of a full reception
// (re-invoicing, adjustments, complement and return notes) are 0.

#include <cmath>
#include <string>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

double Numero(const Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

void PplDivergenciaNota(RoutineCall& call, const db::TableFunction::PipeRow& pipe) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_ENTRADA"));
    db::Statement q = call.Db().Prepare(
        "SELECT I.CODIGO_MATERIAL, MAX(M.NOME_MATERIAL), MAX(M.UNIDADE_ESTOQUE),"
        "       NVL(SUM(I.QUANTIDADE_CAIXA), 0), NVL(SUM(I.QUANTIDADE), 0),"
        "       NVL(MAX(R.QUANTIDADE), 0), NVL(MAX(R.PESO), 0),"
        "       (SELECT NVL(MAX(PV.LIMITE_QUEBRA_PESO), 0) FROM VELTA_VEN.PARAMETROS PV"
        "         WHERE PV.CODIGO_EMPRESA = N.CODIGO_EMPRESA)"
        "  FROM VELTA_MAT.NOTA_ENTRADA N"
        "  JOIN VELTA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
        "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
        "  LEFT JOIN (SELECT P.CODIGO_MATERIAL, SUM(BI.QUANTIDADE) QUANTIDADE, SUM(BI.PESO) PESO"
        "               FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
        "               JOIN VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI"
        "                 ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
        "               JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO"
        "              WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
        "              GROUP BY P.CODIGO_MATERIAL) R ON R.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
        " GROUP BY N.SEQUENCIAL_NOTA_ENTRADA, N.CODIGO_EMPRESA, I.CODIGO_MATERIAL"
        " ORDER BY I.CODIGO_MATERIAL");
    q.Bind(p);
    while (q.Step()) {
        const double qtdeNota = Numero(q.Value(3)), pesoNota = Numero(q.Value(4));
        const double qtdeRecebida = Numero(q.Value(5)), pesoRecebido = Numero(q.Value(6));
        const double limite = Numero(q.Value(7));
        const double diferencaPeso = pesoNota - pesoRecebido;
        const double ajuste =
            std::fabs(diferencaPeso) > limite ? std::fabs(diferencaPeso) - limite : 0;
        std::vector<Variant> linha = {q.Value(0),
                                      q.Value(1),
                                      q.Value(2),
                                      Variant::Null(),
                                      Variant(qtdeNota),
                                      Variant(pesoNota),
                                      Variant(qtdeRecebida),
                                      Variant(pesoRecebido)};
        // Re-invoicing, adjustments, outbound, complement and return notes.
        linha.resize(linha.size() + 12, Variant(0.0));
        for (const Variant& v : {Variant(qtdeNota - qtdeRecebida), Variant(diferencaPeso),
                                 Variant(ajuste), Variant(0.0), Variant::Null()})
            linha.push_back(v);
        pipe(std::move(linha));
    }
}

}  // namespace

void RegisterInboundReceptionPackages() {
    db::TableFunction f;
    f.name = "VELTA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA";
    f.params = {{"P_SEQUENCIAL_NOTA_ENTRADA", db::ParamDirection::Input, Variant::Null()}};
    for (const char* c : {"CODIGO_MATERIAL",
                          "DESCRICAO_MATERIAL",
                          "UNIDADE_ENTRADA",
                          "TOLERANCIA",
                          "QTDE_NOTA",
                          "PESO_NOTA",
                          "QTDE_RECEPCAO",
                          "PESO_RECEPCAO",
                          "QTDE_REFATURAMENTO",
                          "PESO_REFATURAMENTO",
                          "AJUSTE_ENTRADA_PC",
                          "AJUSTE_ENTRADA",
                          "AJUSTE_SAIDA_PC",
                          "AJUSTE_SAIDA",
                          "QUANTIDADE_SAIDA",
                          "PESO_SAIDA",
                          "QTDE_NF_COMPLEMENTO",
                          "PESO_NF_COMPLEMENTO",
                          "QTDE_NF_DEVOLUCAO",
                          "PESO_NF_DEVOLUCAO",
                          "DIFERENCA_QTDE",
                          "DIFERENCA_PESO",
                          "DIFERENCA_AJUSTE_MANUAL",
                          "DESCONSIDERAR",
                          "COMO_RESOLVER"}) {
        const std::string nome = c;
        const bool texto =
            nome == "DESCRICAO_MATERIAL" || nome == "UNIDADE_ENTRADA" || nome == "COMO_RESOLVER";
        f.columns.push_back({nome, texto ? "VARCHAR2" : "NUMBER"});
    }
    f.body = PplDivergenciaNota;
    db::RoutineRegistry::Instance().RegisterTableFunction(std::move(f));
}

}  // namespace velta::database
