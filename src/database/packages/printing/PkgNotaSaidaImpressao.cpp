// The database side of printing outbound invoices and of the manual invoice:
// the operation description of an invoice, its IPI total,
// the next NF-e number of a company, the invoice's taxation
// (PKG_NOTA_SAIDA.TRIBUTACAO) and the counts of a load's invoices
// and orders.
#include <optional>
#include <string>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

Variant Scalar(db::Database& database, const std::string& sql, const db::Params& params) {
    db::Statement statement = database.Prepare(sql);
    statement.Bind(params);
    Variant value = statement.Step() ? statement.Value(0) : Variant::Null();
    statement.Reset();
    return value;
}

db::Params Nota(RoutineCall& call) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_SAIDA"));
    return p;
}

// The description of the invoice's operation (VELTA_VEN.CODIGO_NATUREZA:
// the note's own code, else the highest of its tax rows).
// The code is worked out in the same statement: on a server a function
// called inside SQL is a trip back to the client.
Variant DescricaoNatureza(RoutineCall& call) {
    static const std::string sql =
        "SELECT O.DESCRICAO FROM VELTA_MAT.NATUREZA_OPERACAO O WHERE"
        " O.CODIGO_NATUREZA_OPERACAO = TRUNC(" +
        CodigoNaturezaSaida(":NOTA") + ")";
    return Scalar(call.Db(), sql, Nota(call));
}

// The IPI of an invoice: its tax rows of kind 2.
Variant ValorIpi(RoutineCall& call) {
    return Scalar(call.Db(),
                  "SELECT NVL(SUM(T.VALOR_IMPOSTO), 0) FROM VELTA_FIS.TRIBUTACAO_SAIDA T"
                  " WHERE T.SEQUENCIAL_NOTA_SAIDA = :NOTA AND T.TIPO_IMPOSTO = 2",
                  Nota(call));
}

// The next NF-e number of a company: one above its highest invoice of the
// NF-e species (its sales parameters' species, "NFE" without one). Read
// only: the number is stored by the invoice that takes it.
Variant GerarNumeroNfe(RoutineCall& call) {
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(call.Arg("P_CODIGO_EMPRESA"));
    // The company's own inbound NF-e share the number series of its outbound
    // ones.
    return Scalar(call.Db(),
                  "SELECT NVL(MAX(NUMERO), 0) + 1 FROM (SELECT N.NOTA_SAIDA NUMERO"
                  " FROM VELTA_MAT.NOTA_SAIDA N WHERE N.CODIGO_EMPRESA = :EMPRESA"
                  " AND N.ESPECIE = NVL((SELECT MAX(P.ESPECIE) FROM VELTA_VEN.PARAMETROS P"
                  " WHERE P.CODIGO_EMPRESA = :EMPRESA), 'NFE')"
                  " UNION ALL SELECT E.NOTA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA E"
                  " WHERE E.CODIGO_EMPRESA = :EMPRESA AND E.ORIGEM = 'D' AND E.IMPRIME_NOTA = 1)",
                  p);
}

// Taxation of one invoice: each item takes the ICMS rate of its product's
// ICMS group for the invoice's category and the client's state region, its
// value (quantity for unit-priced items, weight otherwise, times the unit
// price less the discount, to cents), base (the operation's value: base
// modality 3 unless the line names another) and ICMS, also in the columns
// the NF-e file reads; the invoice's ICMS tax rows are written again, one
// per operation code; the invoice takes its operation, products total, ICMS
// base and value, and its total (products less the discounts plus freight
// and other expenses).
void Tributa(db::Database& base, const std::string& notas, db::Params& nota) {
    base.ExecSQL("UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO I SET ALIQUOTA_ICMS = " +
                     AliquotaIcmsLinha("I.SEQUENCIAL_PRODUTO", "N.SEQUENCIAL_CATEGORIA_PEDIDO",
                                       "N.CODIGO_CLIENTE", "I.SEQUENCIAL_NOTA_SAIDA") +
                     " WHERE I.SEQUENCIAL_NOTA_SAIDA IN (" + notas + ")",
                 nota);
    // Value, base and ICMS of every item in one pass (the rate set above).
    std::string colunas;
    for (const auto& [coluna, expressao] : ColunasTributadasLinha(""))
        colunas += (colunas.empty() ? "" : ", ") + coluna + " = " + expressao;
    base.ExecSQL("UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET " + colunas +
                     " WHERE SEQUENCIAL_NOTA_SAIDA IN (" + notas + ")",
                 nota);
    base.ExecSQL("DELETE FROM VELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (" + notas +
                     ") AND TIPO_IMPOSTO = 1",
                 nota);
    base.ExecSQL(
        "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA,"
        " CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA,"
        " VALOR_IMPOSTO, DEBITO_CREDITO, BASE_SUBSTITUICAO, VALOR_SUBSTITUICAO)"
        " SELECT VELTA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, X.* FROM (SELECT I.SEQUENCIAL_NOTA_SAIDA,"
        " I.CODIGO_NATUREZA_OPERACAO, 1, 1, SUM(I.BASE_ICMS), MAX(I.ALIQUOTA_ICMS),"
        " SUM(I.VALOR_ICMS), 'D', 0, 0 FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I WHERE"
        " I.SEQUENCIAL_NOTA_SAIDA IN (" +
            notas +
            ") AND I.ALIQUOTA_ICMS > 0 GROUP BY I.SEQUENCIAL_NOTA_SAIDA,"
            " I.CODIGO_NATUREZA_OPERACAO, I.ALIQUOTA_ICMS) X",
        nota);
    // The invoice's operation and totals from its lines in one pass; then
    // its total from its products total.
    base.ExecSQL(
        "UPDATE VELTA_MAT.NOTA_SAIDA N SET (CODIGO_NATUREZA_OPERACAO, TOTAL_PRODUTOS, BASE_ICMS,"
        " VALOR_ICMS, VALOR_IPI) = (SELECT MIN(I.CODIGO_NATUREZA_OPERACAO),"
        " NVL(SUM(I.BASE_ICMS), 0), NVL(SUM(CASE WHEN I.ALIQUOTA_ICMS > 0 THEN I.BASE_ICMS END),"
        " 0), NVL(SUM(I.VALOR_ICMS), 0), NVL(SUM(I.VALOR_IPI), 0) FROM"
        " VELTA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (" +
            notas + ")",
        nota);
    base.ExecSQL(
        "UPDATE VELTA_MAT.NOTA_SAIDA N SET VALOR_TOTAL = TOTAL_PRODUTOS - (SELECT"
        " NVL(SUM(D.VALOR), 0) FROM VELTA_MAT.NOTA_SAIDA_DESCONTO D WHERE"
        " D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) + NVL(FRETE, 0) +"
        " NVL(DESPESAS_ACESSORIAS, 0) WHERE N.SEQUENCIAL_NOTA_SAIDA IN (" +
            notas + ")",
        nota);
}

Variant Tributacao(RoutineCall& call) {
    const Variant& nota = call.Arg("P_SEQUENCIAL_NOTA_SAIDA");
    if (!nota.IsNullOrEmpty())
        TributarNotasSaida(call.Db(), {nota.AsFloat()});
    return Variant::Null();
}

Variant QuantidadeNotasRomaneio(RoutineCall& call) {
    db::Params p;
    p.CreateParam("ROMANEIO").SetValue(call.Arg("P_SEQUENCIAL_ROMANEIO"));
    return Scalar(call.Db(),
                  "SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO ="
                  " :ROMANEIO AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')",
                  p);
}

Variant QuantidadePedidosRomaneio(RoutineCall& call) {
    db::Params p;
    p.CreateParam("ROMANEIO").SetValue(call.Arg("P_SEQUENCIAL_ROMANEIO"));
    return Scalar(call.Db(),
                  "SELECT COUNT(1) FROM VELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO ="
                  " :ROMANEIO AND P.SITUACAO NOT IN ('C')",
                  p);
}

}  // namespace

void TributarNotasSaida(db::Database& base, const std::vector<double>& notas) {
    constexpr std::size_t kPorVez = 200;
    for (std::size_t inicio = 0; inicio < notas.size(); inicio += kPorVez) {
        db::Params p;
        std::string lista;
        for (std::size_t i = inicio; i < notas.size() && i < inicio + kPorVez; ++i) {
            const std::string nome = "NOTA" + std::to_string(i - inicio);
            p.CreateParam(nome).SetAsFloat(notas[i]);
            lista += (lista.empty() ? ":" : ", :") + nome;
        }
        Tributa(base, lista, p);
    }
}

std::string AliquotaIcmsLinha(const std::string& produto, const std::string& categoria,
                              const std::string& cliente, const std::string& nota) {
    return "NVL((SELECT MAX(G.ALIQUOTA_ICMS) FROM VELTA_VEN.ITEM_GRUPO_ICMS G, VELTA_VEN.PRODUTO "
           "PR," +
           std::string(nota.empty() ? "" : " VELTA_MAT.NOTA_SAIDA N,") +
           " VELTA_FIN.CLIENTE C, VELTA_MAT.ESTADO E WHERE PR.SEQUENCIAL_PRODUTO = " + produto +
           " AND G.ID_GRUPO_ICMS = PR.ID_GRUPO_ICMS AND" +
           (nota.empty() ? "" : " N.SEQUENCIAL_NOTA_SAIDA = " + nota + " AND") +
           " G.SEQUENCIAL_CATEGORIA_PEDIDO = " + categoria + " AND C.CODIGO_CLIENTE = " + cliente +
           " AND E.UF = C.UF AND G.DESTINO = E.CODIGO_REGIAO_UF), 0)";
}

std::vector<std::pair<std::string, std::string>> ColunasTributadasLinha(const std::string& linha) {
    const std::string& l = linha;
    const std::string valor = "ROUND(DECODE(" + l + "TIPO_UNIDADE_MEDIDA, 'U', NVL(" + l +
                              "QUANTIDADE, 0), NVL(" + l + "PESO, 0)) * (NVL(" + l +
                              "VALOR_UNITARIO, 0) - NVL(" + l + "VALOR_UNITARIO, 0) * NVL(" + l +
                              "DESCONTO, 0) / 100), 2)";
    const std::string icms = "ROUND(" + valor + " * " + l + "ALIQUOTA_ICMS / 100, 2)";
    return {{"BASE_ICMS", valor},
            {"VALOR_ICMS", icms},
            {"VALOR_IPI", "NVL(" + l + "VALOR_IPI, 0)"},
            {"VALOR_TOTAL", valor},
            {"PERCENTUAL_DESCONTO", "NVL(" + l + "DESCONTO, 0)"},
            {"SITUACAO_TRIBUTARIA", "NVL(" + l + "CODIGO_SITUACAO_TRIBUTARIA, '040')"},
            {"MODALIDADE_BC", "NVL(" + l + "MODALIDADE_BC, 3)"},
            {"ALIQUOTA_ICMS_NFE", l + "ALIQUOTA_ICMS"},
            {"VALOR_ICMS_NFE", icms}};
}

void RegisterPrintingPackages() {
    auto& r = db::RoutineRegistry::Instance();
    const db::RoutineParam nota = In("P_SEQUENCIAL_NOTA_SAIDA");
    r.Register({"VELTA_VEN.DESCRICAO_NATUREZA", {nota}, true, DescricaoNatureza});
    r.Register({"VELTA_FIS.VALOR_IPI", {nota}, true, ValorIpi});
    r.Register({"VELTA_MAT.GERAR_NUMERO_NFE",
                {In("P_CODIGO_EMPRESA"), In("P_TIPO")},
                true,
                GerarNumeroNfe});
    r.Register({"VELTA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO", {nota}, false, Tributacao});
    r.Register({"VELTA_VEN.QUANTIDADE_NOTAS_ROMANEIO",
                {In("P_SEQUENCIAL_ROMANEIO")},
                true,
                QuantidadeNotasRomaneio});
    r.Register({"VELTA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO",
                {In("P_SEQUENCIAL_ROMANEIO")},
                true,
                QuantidadePedidosRomaneio});
}

}  // namespace velta::database
