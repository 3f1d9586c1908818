// The inbound-invoice header: what a close owes the purchasing department's
// divergence console and the customer returns. A company working with the
// console cannot close an invoice while an occurrence of it is unfinished,
// nor a complement invoice whose origin still waits for the console's
// approval; otherwise the complement answers its origin's occurrences. The
// return lots of the invoice's occurrence bulletins end their processing
// with the close and start it again with a reopening. These writes are made
// inside the save's transaction: a refusal or a failed save leaves none.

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
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// NULL, an empty text and a text of blanks all count as not filled: "  " gives false, " 12 " gives
// true.
bool Preenchido(const db::Field& campo) {
    return !campo.IsNull() && !rtl::Trim(campo.AsString()).empty();
}

}  // namespace

// The queries and writes of the close below take the invoice key from here, so they address the
// same invoice. During an XML import that key comes from SequenceNotaEntradaImportacao, not from
// the row in the dataset.
rtl::Variant TF_Nota_Entrada_Detalhe_Novo::ChaveFechamento() const {
    if (importacaoXMLEmAndamento)
        return rtl::Variant(SequenceNotaEntradaImportacao);
    return Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
}

// A refusal leaves by Abort; an accepted close leaves its result in vinculoOcorrencia_ for
// GravaVinculosFechamento. That member has three states: unset means nothing to write, Null means
// remove the link, and a key means link to that origin invoice. The method itself only reads from
// the database.
void TF_Nota_Entrada_Detalhe_Novo::verificaConsoleDivergencia() {
    // Cleared before any return or Abort, so that a link decided in an earlier attempt is not
    // written by a later close.
    vinculoOcorrencia_.reset();
    // The console's rules apply only when the parameter dataset is open, has a row and holds "1"
    // in the flag. In the other cases the close goes on with the link unset, so existing links are
    // neither written nor removed.
    if (F_Nota_Entrada_Novo == nullptr || !F_Nota_Entrada_Novo->Q_NotaEntradaParametro.Active() ||
        F_Nota_Entrada_Novo->Q_NotaEntradaParametro.IsEmpty() ||
        F_Nota_Entrada_Novo->Q_NotaEntradaParametro.FieldByName("UTILIZA_CONSOLE_DIVERGENCIA")
                .AsString() != "1")
        return;
    db::Dataset& nota = Nota();
    const rtl::Variant chave = ChaveFechamento();
    {
        db::Params p;
        p.CreateParam("NOTA").SetValue(chave);
        const auto linha = framework::FirstRow(
            "SELECT /*PRG #1754*/ "
            "VELTA_MAT.PKG_NOTA_ENTRADA_OCORR_ITEM.VERIFICA_OCORRENCIA_PENDENTE(:NOTA) PENDENCIAS"
            " FROM DUAL",
            p);
        // The package answers with a text, not a count. NENHUMA lets the close go on, and so does
        // a missing row; any other text refuses it and is shown to the user as the list of pending
        // occurrences. The trim keeps padding around NENHUMA from reading as a pending occurrence.
        const std::string pendencias =
            linha ? rtl::Trim(linha->Field("PENDENCIAS").AsString()) : std::string("NENHUMA");
        if (pendencias != "NENHUMA") {
            if (!importacaoXMLEmAndamento)
                MessageBox(
                    "Operação não Permitida!\rFalta a finalização da ocorrência Resolvida pelo "
                    "Console de Divergência de Compras:\r" +
                        pendencias,
                    ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
            // Outside the if on purpose of the rule: an import is stopped as well, only without a
            // dialog.
            rtl::Abort();
        }
    }
    // A complement invoice: its origin must have no unapproved request for
    // it; the link to the origin's occurrences is written with the close.
    const rtl::Variant complemento = RetornaValorCampo(
        "VELTA_MAT.CATEGORIA_NOTA_ENTRADA", "NOTA_COMPLEMENTO", "SEQUENCIAL_CATEGORIA_ENTRADA", "",
        nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    // Returning here keeps the link unset, which is not the same as Null: for an invoice of an
    // ordinary category GravaVinculosFechamento calls neither package procedure.
    if (complemento.IsNullOrEmpty() || complemento.AsString() != "1")
        return;
    // Stays empty when the number or the series of the origin is not filled, or when no invoice
    // matches them. Both cases pass the divergence test below and end as a Null link.
    std::optional<framework::Row> origem;
    if (Preenchido(nota.FieldByName("NOTA_COMPLEMENTO")) &&
        Preenchido(nota.FieldByName("SERIE_COMPLEMENTO"))) {
        db::Params p;
        p.CreateParam("NOTA_COMPLEMENTO").SetValue(nota.FieldByName("NOTA_COMPLEMENTO").Value());
        p.CreateParam("SERIE_COMPLEMENTO").SetValue(nota.FieldByName("SERIE_COMPLEMENTO").Value());
        p.CreateParam("CODIGO_EMPRESA").SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
        // Supplier and customer are bound as text because the query compares them with TO_CHAR,
        // and a Null switches its condition off. With supplier "120" and no customer, the origin
        // must have supplier 120, or customer 120 if it has no supplier; the customer condition is
        // then true for any row.
        p.CreateParam("FORNECEDOR")
            .SetValue(Preenchido(nota.FieldByName("CODIGO_FORNECEDOR"))
                          ? rtl::Variant(nota.FieldByName("CODIGO_FORNECEDOR").AsString())
                          : rtl::Variant::Null());
        p.CreateParam("CLIENTE").SetValue(
            Preenchido(nota.FieldByName("CODIGO_CLIENTE"))
                ? rtl::Variant(nota.FieldByName("CODIGO_CLIENTE").AsString())
                : rtl::Variant::Null());
        // One read brings both the origin's key and its count of unapproved items, so the two
        // belong to the same invoice. If several invoices match, the ordering makes FirstRow take
        // the one with the lowest key.
        origem = framework::FirstRow(
            SqlLines({
                "SELECT /*PRG #1754*/ E.SEQUENCIAL_NOTA_ENTRADA,",
                "       (SELECT COUNT(1) FROM VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D",
                "          JOIN VELTA_MAT.NOTA_ENTRADA_OCORR_ITEM I",
                "            ON I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA",
                "          JOIN VELTA_MAT.OCORRENCIAS_COMPRAS O",
                "            ON O.ID_OCORRENCIAS_COMPRAS = I.ID_OCORRENCIAS_COMPRAS",
                "          LEFT JOIN VELTA_MAT.NOTA_ENTRADA_OCORRENCIA OC",
                "            ON OC.ID_NOTA_ENTRADA_OCORRENCIA = I.ID_NOTA_ENTRADA_OCORRENCIA",
                "         WHERE D.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA",
                "           AND O.TIPO_DIVERGENCIA = 'NF' AND O.TIPO_OPERACAO = 'C'",
                "           AND I.DATA_APROVACAO IS NULL) DIVERGENCIAS",
                "  FROM VELTA_MAT.NOTA_ENTRADA E",
                "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = E.CODIGO_FORNECEDOR",
                "  LEFT JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = E.CODIGO_CLIENTE",
                " WHERE E.NOTA_ENTRADA = :NOTA_COMPLEMENTO AND E.SERIE = :SERIE_COMPLEMENTO",
                "   AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                "   AND (:FORNECEDOR IS NULL OR",
                "        TO_CHAR(NVL(F.CODIGO_FORNECEDOR, CL.CODIGO_CLIENTE)) = :FORNECEDOR)",
                "   AND (:CLIENTE IS NULL OR",
                "        TO_CHAR(NVL(CL.CODIGO_CLIENTE, F.CODIGO_FORNECEDOR)) = :CLIENTE)",
                " ORDER BY E.SEQUENCIAL_NOTA_ENTRADA",
            }),
            p);
    }
    // One item without approval date is enough: with three 'NF' and 'C' items, two of them
    // approved, the count is 1 and the close is refused. An import sets encontrouDivergencia in
    // place of the dialog; both ways end in the Abort.
    if (origem && origem->Field("DIVERGENCIAS").AsFloat() > 0) {
        if (importacaoXMLEmAndamento)
            encontrouDivergencia = true;
        else
            MessageBox(
                "Operação não Permitida!\rEmpresas que utilizam o Console de Divergências de "
                "Compras de Suprimentos deverão possuir uma Ocorrência \rdo Tipo \"Nota Entrada x "
                "Físico\", e Operação igual a \"ACEITAR E SOLICITAR NF COMPLEMENTO\" Resolvida "
                "pelo Console \rde Divergência de Compras de Suprimento e que esteja Aprovada!",
                ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
        rtl::Abort();
    }
    // Set only after the checks have passed, so a refused close leaves it unset. A complement
    // without a located origin gets Null, not unset, and that makes the close remove a link
    // written before.
    vinculoOcorrencia_ = origem ? origem->Field("SEQUENCIAL_NOTA_ENTRADA") : rtl::Variant::Null();
}

// Goes from the inbound invoice to its bulletins and from those to their lots. The outbound
// invoice is joined by the order, so an order with two of them would repeat each lot; DISTINCT
// reduces that to one. A bulletin whose order has no outbound invoice contributes no lot. The
// result is empty when nothing matches, which MarcaLotesDevolucao accepts.
std::vector<rtl::Variant> TF_Nota_Entrada_Detalhe_Novo::lotesDevolucao() {
    db::Params p;
    p.CreateParam("NOTA").SetValue(ChaveFechamento());
    db::Statement s = framework::DataBase().Prepare(
        "SELECT /*PRG #1754*/ DISTINCT L.ID_LOTE_DEVOLUCAO"
        "  FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
        "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO"
        "  JOIN VELTA_VEN.LOTE_DEVOLUCAO L"
        "    ON L.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY L.ID_LOTE_DEVOLUCAO");
    s.Bind(p);
    std::vector<rtl::Variant> lotes;
    while (s.Step())
        lotes.push_back(s.Value(0));
    return lotes;
}

// With fim true the lots receive the end date and user; with false both columns go back to NULL,
// so date and user are set and cleared together.
void TF_Nota_Entrada_Detalhe_Novo::MarcaLotesDevolucao(const std::vector<rtl::Variant>& lotes,
                                                       bool fim) {
    if (lotes.empty())
        return;
    // The statements below read the lots from VELTA.CLAUSULA_IN under key 80, not from parameters.
    // The number here and the one in both statements must stay equal, and the list must be written
    // before the update runs.
    GravaClausulaIn(80, lotes);
    db::Params p;
    // SYSDATE and USER are evaluated by Oracle, so the stamp carries the database server's clock
    // and the session's database user, not values of the client machine.
    framework::DataBase().ExecSQL(
        fim ? "BEGIN UPDATE VELTA_VEN.LOTE_DEVOLUCAO SET DATA_FIM_PROCESSO = SYSDATE,"
              " USUARIO_FIM_PROCESSO = USER WHERE ID_LOTE_DEVOLUCAO IN (SELECT NUMERO"
              " FROM VELTA.CLAUSULA_IN WHERE CHAVE = 80); END;"
            : "BEGIN UPDATE VELTA_VEN.LOTE_DEVOLUCAO SET DATA_FIM_PROCESSO = NULL,"
              " USUARIO_FIM_PROCESSO = NULL WHERE ID_LOTE_DEVOLUCAO IN (SELECT NUMERO"
              " FROM VELTA.CLAUSULA_IN WHERE CHAVE = 80); END;",
        p);
}

// Carries out what was decided earlier and checks nothing itself: verificaConsoleDivergencia must
// have run for this same close, and lotesFechamento_ must already hold its lots.
void TF_Nota_Entrada_Detalhe_Novo::GravaVinculosFechamento() {
    if (vinculoOcorrencia_) {
        db::Params p;
        p.CreateParam("P_SEQUENCIAL_NOTA_COMPLEMENTO").SetValue(ChaveFechamento());
        // Null is a decision, not a missing one: the complement has no origin to answer for, so
        // its link is removed.
        if (vinculoOcorrencia_->IsNull()) {
            framework::DataBase().ExecSQL(
                "BEGIN velta_mat.pkg_nota_entrada.desvincular_ocorrencia("
                ":P_SEQUENCIAL_NOTA_COMPLEMENTO); END;",
                p);
        } else {
            // Created only in this branch because the unlinking block has no placeholder of this
            // name.
            p.CreateParam("P_SEQUENCIAL_NOTA_VINCULADA").SetValue(*vinculoOcorrencia_);
            framework::DataBase().ExecSQL(
                "BEGIN velta_mat.pkg_nota_entrada.vincular_ocorrencia("
                ":P_SEQUENCIAL_NOTA_COMPLEMENTO, :P_SEQUENCIAL_NOTA_VINCULADA); END;",
                p);
        }
    }
    // Outside the test of the link, so the lots are marked also for companies that do not use the
    // console. An empty list writes nothing.
    MarcaLotesDevolucao(lotesFechamento_, true);
}
