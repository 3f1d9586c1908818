// The inbound-invoice header: a closed invoice whose payable titles went
// through the financial approval is not reopened, unless the company
// approves titles when invoices close, or lets the approvers of a species
// that needs approval reopen it themselves.

#include <string>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// The titles of the invoice through its instalments, and those naming it
// directly without an instalment of it; cancelled approvals and titles of
// advances and transfers left out.
const char* const kTitulosAprovacao =
    "SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR, NVL(E.NECESSITA_APROVACAO, 0)"
    " NECESSITA_APROVACAO, T.SITUACAO_APROVACAO"
    "  FROM VELTA_FIN.TITULO_PAGAR T"
    "  JOIN VELTA_MAT.VENCIMENTOS_NOTA V ON V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
    "  LEFT JOIN VELTA_FIN.ESPECIE_TITULO E"
    "    ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
    " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND T.SITUACAO_APROVACAO <> 'C'"
    "   AND T.ORIGEM NOT IN ('A', 'T')"
    " UNION"
    " SELECT T.SEQUENCIAL_TITULO_PAGAR, NVL(E.NECESSITA_APROVACAO, 0) NECESSITA_APROVACAO,"
    " T.SITUACAO_APROVACAO"
    "  FROM VELTA_FIN.TITULO_PAGAR T"
    "  LEFT JOIN VELTA_FIN.ESPECIE_TITULO E"
    "    ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
    " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND T.SITUACAO_APROVACAO <> 'C'"
    "   AND T.ORIGEM NOT IN ('A', 'T')"
    "   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.VENCIMENTOS_NOTA V"
    "        WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
    "          AND V.SEQUENCIAL_NOTA_ENTRADA = :NOTA)";

}  // namespace

bool TF_Nota_Entrada_Detalhe_Novo::verificaAprovacaoFinanceira() {
    db::Dataset& nota = Nota();
    Q_ParametrosFinanceiro.Close();
    Q_ParametrosFinanceiro.ParamByName("CODIGO_EMPRESA")
        .SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
    rtl::Variant entrada = nota.FieldByName("DATA_ENTRADA").Value();
    if (F_Nota_Entrada_Novo != nullptr && F_Nota_Entrada_Novo->Q_Nota_Entrada.Active() &&
        !F_Nota_Entrada_Novo->Q_Nota_Entrada.IsEmpty())
        entrada = F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName("DATA_ENTRADA").Value();
    Q_ParametrosFinanceiro.ParamByName("DATA_ENTRADA").SetValue(entrada);
    Q_ParametrosFinanceiro.Open();
    const std::string origem = nota.FieldByName("ORIGEM").AsString();
    const rtl::Variant aprovacao = ValorConfiguracao("aprovacao_pagamento");
    if (aprovacao.IsNullOrEmpty() || aprovacao.AsString() != "1" ||
        (origem != "M" && origem != "D" && origem != "R"))
        return false;
    db::Params p;
    p.CreateParam("NOTA").SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    std::vector<rtl::Variant> titulos;
    bool especieAprova = false;
    bool aprovado = false;
    {
        db::Statement s = framework::DataBase().Prepare(kTitulosAprovacao);
        s.Bind(p);
        while (s.Step()) {
            titulos.push_back(s.Value(0));
            especieAprova = especieAprova || s.Value(1).AsString() == "1";
            const std::string situacao = s.Value(2).AsString();
            aprovado = aprovado || situacao == "V" || situacao == "A";
        }
    }
    GravaClausulaIn(10, titulos);
    if (Q_ParametrosFinanceiro.IsEmpty() || titulos.empty() || !aprovado ||
        Q_ParametrosFinanceiro.FieldByName("APROVA_TITULO_FECHAMENTO_NOTA").AsFloat() != 0)
        return false;
    const double criador =
        Q_ParametrosFinanceiro.FieldByName("PERMITE_APROVACAO_CRIADOR").AsFloat();
    bool recusa = false;
    if (criador == 0 && !especieAprova) {
        recusa = true;
    } else if (criador == 1 && especieAprova) {
        // The user must hold a role in the approval of those titles.
        recusa = !framework::FirstRow(SqlLines({
            "SELECT /*DB#376*/ H.TIPO",
            "  FROM VELTA_FIN.TITULO_PAGAR T",
            "  JOIN VELTA_FIN.ESPECIE_TITULO E",
            "    ON T.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO",
            "  JOIN VELTA_GER.TIPO_ALCADA TA ON E.ID_TIPO_ALCADA = TA.ID_TIPO_ALCADA",
            "  JOIN VELTA_GER.ALCADA A ON TA.ID_TIPO_ALCADA = A.ID_TIPO_ALCADA",
            "  JOIN VELTA_GER.ALCADA_HIERARQUIA H ON A.ID_ALCADA = H.ID_ALCADA",
            "  JOIN VELTA_RH.FUNCIONARIO F ON H.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO",
            " WHERE F.USERNAME = USER AND H.TIPO IN ('V', 'A')",
            "   AND T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN",
            "        WHERE CHAVE = 10)",
        }));
    }
    if (!recusa)
        return false;
    MessageBox(
        "Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o "
        "cancelamento da aprovação para depois reabrir a nota!",
        ".:: Erro ::.", MB_OK | MB_ICONERROR);
    return true;
}
