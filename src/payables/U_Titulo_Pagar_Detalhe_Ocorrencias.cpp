// The "Ocorrências" and "Hist. Cancelamento Baixa" pages of the
// payable-title detail: occurrences added through their dialog and deleted
// under the user's and the type's permissions, in their order of creation
// when they change the title; the observation viewer; the cancelled
// settlements of the title.

#include "framework/global/Lookups.h"
#include "payables/ConsultaPagar.h"
#include "payables/OcorrenciasPagar.h"
#include "payables/TituloPagarDetalheSql.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/U_Titulo_Pagar_Ocorrencia.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

// Adds, checks and deletes the occurrences of the open title, storing each one together with its
// effect on the title. ConfiguraOcorrencias wires the SQL, the dataset events, the buttons and the
// dialog, so it has to run before the other handlers can work. Adding saves the pending title,
// then opens the dialog; the insert event fills the keys and the event before posting checks type
// and complement. Deleting checks permissions in the button handler and the order of creation in
// the dataset event. Both end by reloading the title, since the database block may have changed
// it.
constexpr const char* kAvisoOcorrencia = ".:: Advertência ::.";
// The occurrence's effect on its title, applied with the row.
constexpr const char* kAtualizaTitulo =
    " VELTA_FIN.PKG_OCORRENCIA_PAGAR.ATUALIZA_TITULO(:SEQUENCIAL_TITULO_PAGAR); END;";

// Does not return: Abort throws after the message. Callers therefore need no return behind it, and
// inside a dataset's before-event the exception stops the operation itself.
void RecusaOcorrencia(const std::string& texto, unsigned icone) {
    MessageBox(texto, kAvisoOcorrencia, MB_OK | icone);
    rtl::Abort();
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::ConfiguraOcorrencias() {
    // Insert and title update form one anonymous block, so they succeed or fail as a single
    // statement. Both parts bind :SEQUENCIAL_TITULO_PAGAR, which keeps the update on the title the
    // row belongs to.
    Upd_HistoricoOcorrencia.InsertSQL().SetText(
        std::string("BEGIN INSERT /*PRG #4044*/ INTO VELTA_FIN.HISTORICO_OCORRENCIA"
                    " (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR, DATA,"
                    " USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO) VALUES"
                    " (:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR,"
                    " :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO);") +
        kAtualizaTitulo);
    // DATA_CRIACAO is left out of the update on purpose of order: an edited occurrence keeps its
    // creation moment, which Q_HistoricoOcorrenciaBeforeDelete compares to find the newest one.
    Upd_HistoricoOcorrencia.ModifySQL().SetText(
        std::string("BEGIN UPDATE /*PRG #4044*/ VELTA_FIN.HISTORICO_OCORRENCIA SET"
                    " ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR ="
                    " :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA, USUARIO = :USUARIO, COMPLEMENTO ="
                    " :COMPLEMENTO, OBSERVACAO = :OBSERVACAO WHERE ID_HISTORICO_OCORRENCIA ="
                    " :OLD_ID_HISTORICO_OCORRENCIA;") +
        kAtualizaTitulo);
    // The title key comes from the OLD_ value, as the row has no current values once deleted. That
    // is why this block spells out the call and does not reuse kAtualizaTitulo.
    Upd_HistoricoOcorrencia.DeleteSQL().SetText(
        "BEGIN DELETE /*PRG #4044*/ FROM VELTA_FIN.HISTORICO_OCORRENCIA WHERE"
        " ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA;"
        " VELTA_FIN.PKG_OCORRENCIA_PAGAR.ATUALIZA_TITULO(:OLD_SEQUENCIAL_TITULO_PAGAR); END;");
    Q_HistoricoOcorrencia.SetUpdateObject(&Upd_HistoricoOcorrencia);
    // With cached updates a Post or Delete is held in the dataset first, and the three statements
    // above run when the updates are applied.
    Q_HistoricoOcorrencia.SetCachedUpdates(true);
    Q_HistoricoOcorrencia.AfterInsert = [this](db::Dataset& d) {
        Q_HistoricoOcorrenciaAfterInsert(d);
    };
    Q_HistoricoOcorrencia.BeforePost = [this](db::Dataset& d) {
        Q_HistoricoOcorrenciaBeforePost(d);
    };
    Q_HistoricoOcorrencia.AfterPost = [this](db::Dataset& d) { Q_HistoricoOcorrenciaAfterPost(d); };
    Q_HistoricoOcorrencia.BeforeDelete = [this](db::Dataset& d) {
        Q_HistoricoOcorrenciaBeforeDelete(d);
    };
    Q_HistoricoCancelamento.SQL().SetText(SqlHistoricoCancelamentoBaixa());
    DS_HistoricoCancelamento.SetDataSet(&Q_HistoricoCancelamento);
    Q_HistoricoCancelamento.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("VALOR").SetDisplayFormat("##,###,##0.00");
    };

    b_add_ocorrencia.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick);
    b_del_ocorrencia.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick);
    // The handlers are called directly, so the button's enabled state is tested here; disabling
    // the button closes this way in as well.
    Adiciona2.OnClick = [this](Component* s) {
        if (b_add_ocorrencia.Enabled())
            b_add_ocorrenciaClick(s);
    };
    Exclui2.OnClick = [this](Component* s) {
        if (b_del_ocorrencia.Enabled())
            b_del_ocorrenciaClick(s);
    };
    DBGrid4.OnCellClick = [this](DBGridColumn& c) { DBGrid4CellClick(c); };
    // This form is passed as owner because the dialog finds its data source and its row through
    // it. It is created once here and reused for each occurrence.
    F_Titulo_Pagar_Detalhe_Ocorrencia = Create<TF_Titulo_Pagar_Detalhe_Ocorrencia>(this);
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterInsert(db::Dataset& d) {
    // The clock is read once so that both fields agree: at 14:20, DATA receives the day alone and
    // DATA_CRIACAO the same day with 14:20. The time part matters, since it decides which
    // occurrence of a day is the newest.
    const rtl::TDateTime agora = DataHoraServidor();
    // The key is drawn when the row is started, so cancelling the insert leaves a gap in the
    // sequence.
    d.FieldByName("ID_HISTORICO_OCORRENCIA")
        .SetAsFloat(ProximoValorSequencia("velta_fin.sq_historico_ocorrencia"));
    d.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(Chave());
    d.FieldByName("USUARIO").SetAsString(UsuarioBanco());
    d.FieldByName("DATA").SetAsDateTime(rtl::DateOf(agora));
    d.FieldByName("DATA_CRIACAO").SetAsDateTime(agora);
}

// Repeats the permission check of the dialog's DBEdit1Exit, because a row can be posted without
// that exit having run for its type. Each refusal aborts and keeps the row unposted.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforePost(db::Dataset& d) {
    const TipoOcorrenciaPagar tipo =
        LeTipoOcorrenciaPagar(d.FieldByName("ID_OCORRENCIA_PAGAR").Value());
    TF_Titulo_Pagar_Detalhe_Ocorrencia* dialogo = F_Titulo_Pagar_Detalhe_Ocorrencia;
    // The focus is a convenience only: with no dialog, or one that cannot take focus, the refusal
    // still stands.
    const auto foco = [dialogo] {
        if (dialogo != nullptr && dialogo->DBEdit1.CanFocus())
            dialogo->DBEdit1.SetFocus();
    };
    if (tipo.existe && tipo.permissao == 0) {
        MessageBox(MensagemPermissaoTipoOcorrencia(tipo.descricao), kAvisoOcorrencia,
                   MB_OK | MB_ICONERROR);
        foco();
        rtl::Abort();
    }
    // A complement of spaces counts as missing, while the "." that the dialog writes for types
    // without a complement passes.
    if (rtl::Trim(d.FieldByName("COMPLEMENTO").AsString()).empty()) {
        MessageBox("Por Favor informe o Complemento!", kAvisoOcorrencia, MB_OK | MB_ICONWARNING);
        foco();
        rtl::Abort();
    }
}

// Builds a text about the title from the list's current row, not from the occurrence, and leaves
// it in the list's Log_Velta. Without an open list nothing is recorded.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterPost(db::Dataset&) {
    TF_Titulo_Pagar* lista = Lista();
    if (lista == nullptr || !lista->Q_TituloPagar.Active())
        return;
    db::Dataset& t = lista->Q_TituloPagar;
    const auto texto = [&t](const char* c) {
        const db::Field* f = t.FindField(c);
        return f != nullptr ? f->AsString() : std::string();
    };
    const auto valor = [&t](const char* c) {
        // A column the list lacks is shown as zero with two decimals, whereas texto gives an empty
        // string for it.
        const db::Field* f = t.FindField(c);
        return rtl::FormatFloat("###,###,##0.00", f != nullptr ? NumeroDe(f->Value()) : 0);
    };
    lista->Log_Velta = "Chave: " + texto("SEQUENCIAL_TITULO_PAGAR") +
                       "; Emissao: " + texto("DATA_EMISSAO") +
                       "; Vencimento: " + texto("DATA_VENCIMENTO") + "; Valor: " + valor("VALOR") +
                       "; Baixa: " + texto("DATA_BAIXA") + "; Valor Pago: " + valor("VALOR_PAGO") +
                       "; Local de cobrança: " + texto("CODIGO_EMPRESA_LOCAL");
}

// The first refusal needs all three conditions: a linked inbound invoice, ORIGEM "A" and an
// observation that starts with "(CVF)". A "(CVF)" further inside the text does not count, since
// rfind with position 0 matches at the beginning only.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforeDelete(db::Dataset& d) {
    // 1. The fixed-day due-date rule's own occurrences stay.
    if (!d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull() &&
        d.FieldByName("ORIGEM").AsString() == "A" &&
        d.FieldByName("OBSERVACAO").AsString().rfind("(CVF)", 0) == 0)
        RecusaOcorrencia(
            "Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de "
            "Vencimento em dias Fixo. Por favor verifique.",
            MB_ICONERROR);
    // 2. Title-changing occurrences go newest first.
    const rtl::Variant atualiza = ValorPagar(
        "SELECT /*PRG #4044*/ ATUALIZA_TITULO FROM VELTA_FIN.OCORRENCIA_PAGAR WHERE"
        " ID_OCORRENCIA_PAGAR = :id",
        {{"id", d.FieldByName("ID_OCORRENCIA_PAGAR").Value()}});
    // Occurrences whose type does not update the title may be deleted in any order.
    if (NumeroDe(atualiza) != 1)
        return;
    // Only title-updating types enter the maximum. With such occurrences created at 10:00 and
    // 11:00 and a plain one at 12:00, the result is 11:00: the 10:00 row is refused, the 11:00 row
    // may go, and then the 10:00 one.
    const rtl::Variant ultima = ValorPagar(
        "SELECT /*PRG #4044*/ MAX(H.DATA_CRIACAO) FROM VELTA_FIN.HISTORICO_OCORRENCIA H JOIN"
        " VELTA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR WHERE"
        " H.SEQUENCIAL_TITULO_PAGAR = :titulo AND O.ATUALIZA_TITULO = 1",
        {{"titulo", d.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}});
    // An empty result means no stored occurrence of this kind exists for the title, so there is no
    // order to keep.
    if (!ultima.IsNullOrEmpty() &&
        ultima.AsDateTime() != d.FieldByName("DATA_CRIACAO").AsDateTime())
        RecusaOcorrencia(
            "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do "
            "titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última "
            "criada deverá ser a primeira a ser excluída.",
            MB_ICONERROR);
}

// Puts pending title changes in the database before the occurrence's block updates the same title.
// inserindoTambem extends this to a title still being inserted, which an added occurrence needs
// stored because it refers to its key.
void TF_Titulo_Pagar_Detalhe::SalvaAntesDaOcorrencia(bool inserindoTambem) {
    if (MainTable == nullptr || !MainTable->Active())
        return;
    db::Query& t = *MainTable;
    // A title counts as open when DATA_BAIXA is null or the dataset has no such field. Edits of a
    // settled title are not saved here.
    const bool aberto = Campo("DATA_BAIXA") == nullptr || Campo("DATA_BAIXA")->IsNull();
    const bool salva = (aberto && t.State() == db::DatasetState::Edit) ||
                       (inserindoTambem && t.State() == db::DatasetState::Insert);
    if (!salva)
        return;
    if (ModoDevolucao())
        Gravar(t);
    else
        TF_DetailGrid2::Grava();
    // Saving may leave the edit state, so the title is put back in edit and the user can go on; a
    // title that was being inserted continues as an edit.
    if (!Editando())
        t.Edit();
}

// The order matters: the title is saved first, the dialog then adds the row, and only afterwards
// are title and occurrences read again, so the form shows what the database block left behind.
void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick(Component*) {
    if (F_Titulo_Pagar_Detalhe_Ocorrencia == nullptr)
        return;
    // 1.
    SalvaAntesDaOcorrencia(true);
    // 2.
    F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(Q_HistoricoOcorrencia);
    // 3.
    RecarregaTitulo();
    if (MainTable != nullptr && MainTable->Active() && !Editando())
        MainTable->Edit();
    ReabreComChave(Q_HistoricoOcorrencia, "sequencial_titulo_pagar");
}

// Each refusal aborts the whole deletion. The title is saved before the logistics check, so a
// refusal there comes after pending title changes were stored. The dataset's own before-delete
// checks follow once the delete starts.
void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick(Component*) {
    if (F_Titulo_Pagar_Detalhe_Ocorrencia == nullptr || !Q_HistoricoOcorrencia.Active() ||
        Q_HistoricoOcorrencia.IsEmpty())
        return;
    // 1.
    const auto permissao = LinhaPagar(
        "SELECT /*PRG #4044*/ (SELECT F.PERMITE_EXCLUIR_OCORRENCIA FROM VELTA_RH.FUNCIONARIO F"
        " WHERE F.USERNAME = TRIM(USER)) PERMITE_EXCLUIR_OCORRENCIA,"
        " VELTA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:id) PERMISSAO_USUARIO FROM DUAL",
        {{"id", Q_HistoricoOcorrencia.FieldByName("ID_OCORRENCIA_PAGAR").Value()}});
    // The first value is the employee's general right to delete occurrences, the second the user's
    // permission on this type; both are required. No row at all counts as no right.
    if (!permissao || NumeroDe(permissao->values.at(0)) == 0)
        RecusaOcorrencia("Usuário não possui permissão para excluir a Ocorrência !",
                         MB_ICONINFORMATION);
    if (NumeroDe(permissao->values.at(1)) == 0)
        RecusaOcorrencia("Operação não permitida! Usuário: \"" + UsuarioBanco() +
                             "\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!",
                         MB_ICONERROR);
    // 2.
    SalvaAntesDaOcorrencia(false);
    // 3.
    const double logistica =
        NumeroDe(Q_HistoricoOcorrencia.FieldByName("ID_OCORRENCIA_LOGISTICA").Value());
    // A positive ID_OCORRENCIA_LOGISTICA marks an occurrence owned by a logistics one, which has
    // to be deleted from that screen.
    if (logistica > 0)
        RecusaOcorrencia(
            "Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (" +
                Q_HistoricoOcorrencia.FieldByName("ID_OCORRENCIA_LOGISTICA").AsString() +
                "). Por favor, efetue a exclusão pela tela de Ocorrência de Logística.",
            MB_ICONINFORMATION);
    // 4.
    if (ModoDevolucao())
        Q_HistoricoOcorrencia.Delete();
    else
        F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(Q_HistoricoOcorrencia);
    // 5.
    RecarregaTitulo();
    if (MainTable != nullptr && MainTable->Active() && !Editando())
        MainTable->Edit();
}

void TF_Titulo_Pagar_Detalhe::DBGrid4CellClick(DBGridColumn& Column) {
    // The viewer opens from the observation's own column.
    if (Column.FieldName != "OBSERVACAO_MOSTRAR" || !Q_HistoricoOcorrencia.Active() ||
        Q_HistoricoOcorrencia.IsEmpty())
        return;
    const std::string observacao =
        Q_HistoricoOcorrencia.FieldByName("OBSERVACAO_MOSTRAR").AsString();
    if (observacao.empty())
        return;
    // The viewer is owned by this form, which would otherwise keep it until the form closes. It is
    // therefore freed on both paths, after a normal close and when an exception passes through.
    auto* visor = Create<TF_Titulo_Pagar_Ocorrencia>(this);
    try {
        visor->mObservacao.AddLine(observacao);
        visor->ShowModal();
        // Only a row being browsed is put in edit; one already in edit or insert keeps its state.
        if (Q_HistoricoOcorrencia.State() == db::DatasetState::Browse)
            Q_HistoricoOcorrencia.Edit();
    } catch (...) {
        Free(visor);
        throw;
    }
    Free(visor);
}
