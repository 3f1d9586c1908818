// The inbound-invoice header: the expense contract the invoice pays and the
// contract's open instalment (a payable title no other inbound invoice
// references yet), with its value and due date.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

const char* const kAtencaoContrato = ".:: Atenção ::.";

// The open titles of a contract that this invoice (:NOTA) may still take.
const char* const kTitulosLivres =
    "T.DATA_BAIXA IS NULL AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA NO"
    " WHERE NO.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
    " AND NO.SEQUENCIAL_NOTA_ENTRADA <> :NOTA)";

std::string ValorPendente() {
    return std::string(
               "(SELECT SUM(T.VALOR) FROM VELTA_FIN.TITULO_PAGAR T WHERE T.ID_CONTRATO = "
               "C.ID_CONTRATO AND ") +
           kTitulosLivres + ")";
}

[[noreturn]] void RecusaContrato(const char* texto, int icone = MB_ICONWARNING) {
    MessageBox(texto, kAtencaoContrato, MB_OK | icone);
    rtl::Abort();
}

// The invoice's own key (a new invoice has none yet: every other invoice
// counts as another).
db::Params ParametrosNota(const db::Dataset& nota) {
    db::Params p;
    const db::Field& chave = nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA");
    p.CreateParam("NOTA").SetAsFloat(chave.IsNull() ? -1 : chave.AsFloat());
    return p;
}

}  // namespace

bool TF_Nota_Entrada_Detalhe_Novo::ContratoAberto() const {
    const std::string situacao = Situacao();
    return situacao == "A" || situacao == "D";
}

void TF_Nota_Entrada_Detalhe_Novo::LimpaContrato() {
    db::Dataset& nota = Nota();
    for (const char* c : {"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO",
                          "VENCIMENTO_PARCELA"})
        nota.FieldByName(c).Clear();
}

void TF_Nota_Entrada_Detalhe_Novo::btnContratoClick(Component*) {
    if (edtContrato.CanFocus())
        edtContrato.SetFocus();
    db::Dataset& nota = Nota();
    if (nota.FieldByName("CODIGO_FORNECEDOR").IsNull()) {
        if (Editando())
            LimpaContrato();
        RecusaContrato("É necessário informar o fornecedor!");
    }
    if (F_PesquisaGlobal5 == nullptr)
        return;
    db::Params p = ParametrosNota(nota);
    p.CreateParam("FORNECEDOR").SetValue(nota.FieldByName("CODIGO_FORNECEDOR").Value());
    const rtl::Variant escolha = F_PesquisaGlobal5->Open(
        SqlLines({
            "SELECT /*PRG #1754*/ * FROM (",
            "SELECT C.ID_CONTRATO \"Contrato\", C.DESCRICAO \"Descrição\",",
            "       C.ID_TIPO_CONTRATO \"Tipo\", TC.DESCRICAO \"Descrição Tipo\",",
            "       TO_CHAR(" + ValorPendente() + ", 'FM999G999G990D90') \"Valor Pendente\",",
            "       " + ValorPendente() + " PENDENTE",
            "  FROM VELTA_FIN.CONTRATO C",
            "  LEFT JOIN VELTA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO",
            " WHERE C.CODIGO_FORNECEDOR = :FORNECEDOR",
            ") X WHERE X.PENDENTE > 0 ORDER BY 1",
        }),
        1, 1, 1, pgStyle::pgWordSearch, "", p);
    GravaEscolha(edtContrato, escolha);
}

void TF_Nota_Entrada_Detalhe_Novo::edtContratoExit(Component*) {
    if (!Editando() || !ContratoAberto() || saindoContrato_)
        return;
    db::Dataset& nota = Nota();
    if (nota.FieldByName("ID_CONTRATO").IsNull()) {
        LimpaContrato();
        nota.FieldByName("SEQUENCIAL_TITULO_PAGAR").Clear();
        return;
    }
    if (nota.FieldByName("CODIGO_FORNECEDOR").IsNull()) {
        LimpaContrato();
        RecusaContrato("É necessário informar o fornecedor!");
    }
    // A contract typed by hand is taken for any supplier while it has a
    // pending value.
    db::Params p = ParametrosNota(nota);
    p.CreateParam("CONTRATO").SetValue(nota.FieldByName("ID_CONTRATO").Value());
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1754*/ C.DESCRICAO FROM "
        "VELTA_FIN.CONTRATO C WHERE C.ID_CONTRATO = :CONTRATO"
        " AND " +
            ValorPendente() + " > 0",
        p);
    nota.FieldByName("DESCRICAO_CONTRATO")
        .SetValue(linha ? linha->Field("DESCRICAO") : rtl::Variant::Null());
    // Moving on leaves the contract field again.
    if (edtParcela.CanFocus()) {
        saindoContrato_ = true;
        try {
            edtParcela.SetFocus();
        } catch (...) {
            saindoContrato_ = false;
            throw;
        }
        saindoContrato_ = false;
    }
}

void TF_Nota_Entrada_Detalhe_Novo::btnParcelaClick(Component*) {
    if (edtParcela.CanFocus())
        edtParcela.SetFocus();
    db::Dataset& nota = Nota();
    if (nota.FieldByName("ID_CONTRATO").IsNull()) {
        if (Editando())
            nota.FieldByName("NUMERO_TITULO").Clear();
        RecusaContrato("É necessário informar o contrato antes de pesquisar a parcela!");
    }
    if (F_PesquisaGlobal5 == nullptr)
        return;
    db::Params p = ParametrosNota(nota);
    p.CreateParam("CONTRATO").SetValue(nota.FieldByName("ID_CONTRATO").Value());
    const rtl::Variant titulo = F_PesquisaGlobal5->Open(
        SqlLines({
            "SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR \"Sequencial\",",
            "       T.NUMERO_TITULO \"Número Título\", T.DATA_VENCIMENTO \"Data Vencimento\",",
            "       TO_CHAR(T.VALOR, 'FM999G999G990D90') \"Valor\"",
            "  FROM VELTA_FIN.TITULO_PAGAR T",
            std::string(" WHERE T.ID_CONTRATO = :CONTRATO AND ") + kTitulosLivres,
            " ORDER BY T.DATA_VENCIMENTO DESC",
        }),
        1, 2, 1, pgStyle::pgWordSearch, "", p);
    if (titulo.IsNull())
        return;
    if (nota.State() == db::DatasetState::Browse)
        nota.Edit();
    nota.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(titulo);
    db::Params pt;
    pt.CreateParam("TITULO").SetValue(titulo);
    const auto numero = framework::FirstRow(
        "SELECT /*PRG #1754*/ T.NUMERO_TITULO FROM "
        "VELTA_FIN.TITULO_PAGAR T WHERE "
        "T.SEQUENCIAL_TITULO_PAGAR = :TITULO",
        pt);
    nota.FieldByName("NUMERO_TITULO")
        .SetValue(numero ? numero->Field("NUMERO_TITULO") : rtl::Variant(std::string()));
    edtParcelaExit(&edtParcela);
}

void TF_Nota_Entrada_Detalhe_Novo::edtParcelaExit(Component*) {
    if (!Editando() || !ContratoAberto())
        return;
    db::Dataset& nota = Nota();
    const auto limpa = [&nota] {
        for (const char* c : {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"})
            nota.FieldByName(c).Clear();
    };
    if (nota.FieldByName("NUMERO_TITULO").IsNull()) {
        limpa();
        return;
    }
    if (nota.FieldByName("ID_CONTRATO").IsNull()) {
        limpa();
        RecusaContrato("É necessário informar o contrato!");
    }
    db::Params p = ParametrosNota(nota);
    const bool porTitulo = !nota.FieldByName("SEQUENCIAL_TITULO_PAGAR").IsNull();
    if (porTitulo) {
        p.CreateParam("TITULO").SetValue(nota.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    } else {
        p.CreateParam("CONTRATO").SetValue(nota.FieldByName("ID_CONTRATO").Value());
        p.CreateParam("NUMERO").SetAsString(nota.FieldByName("NUMERO_TITULO").AsString());
    }
    const auto linha = framework::FirstRow(
        SqlLines({
            "SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO,",
            "       T.DATA_VENCIMENTO, T.VALOR",
            "  FROM VELTA_FIN.TITULO_PAGAR T",
            std::string(porTitulo ? " WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO"
                                  : " WHERE T.ID_CONTRATO = :CONTRATO AND T.NUMERO_TITULO = "
                                    ":NUMERO") +
                " AND " + kTitulosLivres,
            " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO DESC",
        }),
        p);
    if (!linha)
        return;
    nota.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(linha->Field("SEQUENCIAL_TITULO_PAGAR"));
    nota.FieldByName("VALOR_TITULO").SetValue(linha->Field("VALOR"));
    nota.FieldByName("VENCIMENTO_PARCELA").SetValue(linha->Field("DATA_VENCIMENTO"));
    nota.FieldByName("NUMERO_TITULO").SetValue(linha->Field("NUMERO_TITULO"));
}

// An empty due date counts as earlier than the entry.
void TF_Nota_Entrada_Detalhe_Novo::edtDataVencimentoExit(Component*) {
    if (contrato_despesa != 1)
        return;
    const db::Dataset& nota = Nota();
    const db::Field& vencimento = nota.FieldByName("VENCIMENTO_PARCELA");
    const db::Field& entrada = nota.FieldByName("DATA_ENTRADA");
    if (vencimento.IsNull() ||
        (!entrada.IsNull() && vencimento.AsDateTime() < entrada.AsDateTime()))
        RecusaContrato(
            "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da "
            "parcela do título do contrato!",
            MB_ICONERROR);
}
