// The receivable-title detail's stored slips, its sales parameters and its
// collection follow-up notes, with the note dialog made at every showing.

#include "framework/global/Lookups.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/slips/U_Acompanhamento_Titulo_Receber.h"

using namespace velta;

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraBoletosComentarios() {
    qryTituloReceberBoleto.SQL().SetText(
        "SELECT /*PRG# 4050*/ B.ID_TITULO_RECEBER_BOLETO, B.SEQUENCIAL_TITULO_RECEBER,\n"
        "       B.NOME_ARQUIVO, B.USUARIO_CRIACAO, B.DATA_CRIACAO, B.ORIGEM,\n"
        "       DECODE(B.ORIGEM, 'A', 'Faturamento', 'Manual') DESCRICAO_ORIGEM,\n"
        "       B.VALOR_BOLETO, B.JUSTIFICATIVA\n"
        "  FROM VELTA_FIN.TITULO_RECEBER_BOLETO B\n"
        " WHERE B.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\n"
        " ORDER BY B.DATA_CRIACAO DESC, B.ID_TITULO_RECEBER_BOLETO DESC");
    Q_ParametrosVenda.SQL().SetText(
        "SELECT /*PRG #4050*/ NVL(DESCONTO_ABATIMENTO_BOLETO, 0) DESCONTO_ABATIMENTO_BOLETO\n"
        "  FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_Comentario.SQL().SetText(
        "SELECT /*PRG #4050*/ C.DATA_OCORRENCIA, C.COMENTARIO,\n"
        "       SUBSTR(C.COMENTARIO, 1, 200) COMENTARIO_GRID,\n"
        "       C.DATA_PROX_OCORRENCIA, C.USUARIO, C.ID_COMENTARIO_TITULO_RECEBER,\n"
        "       C.SEQUENCIAL_TITULO_RECEBER, C.ID_OCORRENCIA_TITULO_RECEBER,\n"
        "       C.SEQUENCIAL_CHEQUE_PRE\n"
        "  FROM VELTA_FIN.COMENTARIO_TITULO_RECEBER C\n"
        " WHERE C.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\n"
        " ORDER BY C.DATA_OCORRENCIA DESC");
    const char* const colunas =
        "ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, COMENTARIO,\n"
        "   ID_OCORRENCIA_TITULO_RECEBER, DATA_OCORRENCIA, USUARIO, SEQUENCIAL_CHEQUE_PRE,\n"
        "   DATA_PROX_OCORRENCIA";
    Upd_Comentario.InsertSQL().SetText(
        std::string("INSERT /*PRG #4050*/ INTO VELTA_FIN.COMENTARIO_TITULO_RECEBER\n  (") +
        colunas +
        ")\n"
        "VALUES (:ID_COMENTARIO_TITULO_RECEBER, :SEQUENCIAL_TITULO_RECEBER, :COMENTARIO,\n"
        "   :ID_OCORRENCIA_TITULO_RECEBER, :DATA_OCORRENCIA, :USUARIO, :SEQUENCIAL_CHEQUE_PRE,\n"
        "   :DATA_PROX_OCORRENCIA)");
    Upd_Comentario.ModifySQL().SetText(
        "UPDATE /*PRG #4050*/ VELTA_FIN.COMENTARIO_TITULO_RECEBER SET\n"
        "   ID_COMENTARIO_TITULO_RECEBER = :ID_COMENTARIO_TITULO_RECEBER,\n"
        "   SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, COMENTARIO = :COMENTARIO,\n"
        "   ID_OCORRENCIA_TITULO_RECEBER = :ID_OCORRENCIA_TITULO_RECEBER,\n"
        "   DATA_OCORRENCIA = :DATA_OCORRENCIA, USUARIO = :USUARIO,\n"
        "   SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE,\n"
        "   DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA\n"
        " WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER");
    Upd_Comentario.DeleteSQL().SetText(
        "DELETE /*PRG #4050*/ FROM VELTA_FIN.COMENTARIO_TITULO_RECEBER\n"
        " WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER");
    Q_Comentario.SetUpdateObject(&Upd_Comentario);
    Q_Comentario.SetCachedUpdates(true);
    // A new note: its key, the title, when and by whom.
    Q_Comentario.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName("ID_COMENTARIO_TITULO_RECEBER")
            .SetAsFloat(ProximoValorSequencia("VELTA_FIN.SQ_COMENTARIO_TITULO_RECEBER"));
        if (MainTable != nullptr && MainTable->Active())
            d.FieldByName("SEQUENCIAL_TITULO_RECEBER")
                .SetValue(MainTable->FieldByName("CHAVE").Value());
        // The workstation's clock, as the comments have always been dated.
        d.FieldByName("DATA_OCORRENCIA").SetAsDateTime(rtl::Now());
        d.FieldByName("USUARIO").SetAsString(UsuarioBanco());
    };
    Ds_Comentario.SetDataSet(&Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::ReabreBoletos(const rtl::Variant& chave) {
    qryTituloReceberBoleto.Close();
    qryTituloReceberBoleto.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(chave);
    qryTituloReceberBoleto.Open();
}

void TF_Titulo_Receber_Novo_Detalhe::ReabreComentarios(const rtl::Variant& chave) {
    Q_Comentario.Close();
    Q_Comentario.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(chave);
    Q_Comentario.Open();
}

void TF_Titulo_Receber_Novo_Detalhe::CriaAcompanhamento() {
    if (F_Acompanhamento_Titulo_Receber != nullptr &&
        F_Acompanhamento_Titulo_Receber->Owner() == this)
        velta::ui::Free(F_Acompanhamento_Titulo_Receber);
    F_Acompanhamento_Titulo_Receber = velta::ui::Create<TF_Acompanhamento_Titulo_Receber>(this);
}
