// The "Observações" buttons of the console's pages: the observation of the
// first selected invoice (load and cattle-purchase pages), CT-e (trip page)
// or MDF-e (manifest page) opens in the observation dialog, which writes it
// to the selected documents.

#include <string>

#include "edoc/utilities/U_eDocObservacao.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

}  // namespace

void TF_eDoc_Nativo::montarObservacoes() {
    Q_Observacoes.SQL().SetText(
        "SELECT /*PRG#9104*/ 'ne' TIPO, NE.OBSERVACOES_ADICIONAIS OBSERVACOES,\n"
        "       NE.ID_NOTA_FISCAL ID_DOCUMENTO\n"
        "  FROM VELTA_MAT.NOTA_ENTRADA NE\n"
        " WHERE NE.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
        "UNION ALL\n"
        "SELECT 'ns' TIPO, NS.OBSERVACOES_CORPO OBSERVACOES, NS.ID_NOTA_FISCAL ID_DOCUMENTO\n"
        "  FROM VELTA_MAT.NOTA_SAIDA NS\n"
        " WHERE NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
        "UNION ALL\n"
        "SELECT 'ct' TIPO, CT.OBSERVACOES_GERAIS OBSERVACOES, CT.ID_CTE ID_DOCUMENTO\n"
        "  FROM VELTA_FIS.CTE CT\n"
        " WHERE CT.ID_CTE = :ID_CTE\n"
        "UNION ALL\n"
        "SELECT 'mdf' TIPO, MDFE.INFORMACAO_COMPLEMENTAR OBSERVACOES, MDFE.ID_MDFE ID_DOCUMENTO\n"
        "  FROM VELTA_FIS.MDFE MDFE\n"
        " WHERE MDFE.ID_MDFE = :ID_MDFE");
    // The dialog edits the text in place; its own statements write it.
    Q_Observacoes.SetUpdateObject(&UPD_Observacoes);
    Q_Observacoes.SetCachedUpdates(true);

    btnObservacoesRomaneio.OnClick = Bind(this, &TF_eDoc_Nativo::btnObservacoesRomaneioClick);
    btnObservacoesCompraGado.OnClick = Bind(this, &TF_eDoc_Nativo::btnObservacoesCompraGadoClick);
    btnObservacoesViagem.OnClick = Bind(this, &TF_eDoc_Nativo::btnObservacoesViagemClick);
    btnObservacaoMDFe.OnClick = Bind(this, &TF_eDoc_Nativo::btnObservacaoMDFeClick);
    // "Reenvia Email" of every page (U_eDoc_Nativo_Email.cpp).
    btnReenvia.OnClick = Bind(this, &TF_eDoc_Nativo::btnReenviaClick);
}

namespace {

// Reopens the observations of one document (the other ids unset, so that
// only its row comes back) and shows them in the dialog.
void AbreObservacoes(TF_eDoc_Nativo& f, const char* parametro, double id,
                     const std::string& situacao) {
    db::Query& q = f.Q_Observacoes;
    if (q.Active()) {
        q.CancelUpdates();
        q.Close();
    }
    for (const char* p : {"ID_NOTA_FISCAL", "ID_CTE", "ID_MDFE"})
        q.ParamByName(p).SetValue(rtl::Variant::Null());
    q.ParamByName(parametro).SetAsFloat(id);
    q.Open();
    F_eDocObservacao = Create<TF_eDocObservacao>(&f);
    try {
        F_eDocObservacao->prc_set_situacaoDocumento(situacao);
        F_eDocObservacao->prc_set_tipoObservacao(q.FieldByName("TIPO").AsString());
        F_eDocObservacao->prc_set_database(&q.GetDatabase());
        F_eDocObservacao->prc_set_dsObservacoes(&f.DS_Observacoes);
        F_eDocObservacao->prc_set_telaEdoc(&f);
        F_eDocObservacao->ShowModal();
    } catch (...) {
        Free(F_eDocObservacao);
        q.CancelUpdates();
        throw;
    }
    Free(F_eDocObservacao);
    q.CancelUpdates();
}

}  // namespace

void TF_eDoc_Nativo::btnObservacoesRomaneioClick(Component* /*Sender*/) {
    observacoes();
}

void TF_eDoc_Nativo::btnObservacoesCompraGadoClick(Component* /*Sender*/) {
    observacoes();
}

void TF_eDoc_Nativo::observacoes() {
    db::Query& selecao = *selecionarNFe();
    if (!verificaSelecaoObservacoes(selecao))
        rtl::Abort();
    selecao.First();
    AbreObservacoes(*this, "ID_NOTA_FISCAL", selecao.FieldByName("ID_NOTA_FISCAL").AsFloat(),
                    selecao.FieldByName("SITUACAO").AsString());
}

bool TF_eDoc_Nativo::validarSelecaoObservacaoCTe(db::Dataset& query) {
    int linhas = 0;
    int foraDigitacao = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        ++linhas;
        if (query.FieldByName("SITUACAO").AsString() != "D")
            ++foraDigitacao;
    }
    if (linhas == 0) {
        Aviso("Selecione um conhecimento para prosseguir!");
        return false;
    }
    if (foraDigitacao > 0) {
        Aviso(
            "Somente é permitido alterar observações de conhecimento de transporte em "
            "digitaçao!");
        return false;
    }
    return true;
}

void TF_eDoc_Nativo::btnObservacoesViagemClick(Component* /*Sender*/) {
    db::Query& selecao = *selecionarCTe();
    if (!validarSelecaoObservacaoCTe(selecao))
        rtl::Abort();
    selecao.First();
    // The dialog gets the CT-e's own situation (every selected one is in
    // typing here).
    AbreObservacoes(*this, "ID_CTE", selecao.FieldByName("ID_CTE").AsFloat(),
                    selecao.FieldByName("SITUACAO").AsString());
}

bool TF_eDoc_Nativo::validarSelecaoObservacaoMDFe(db::Dataset& query) {
    int linhas = 0;
    int foraDigitacao = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        ++linhas;
        if (query.FieldByName("SITUACAO_MDFE").AsString() != "D")
            ++foraDigitacao;
    }
    if (linhas == 0) {
        Aviso("Selecione um mdfe para prosseguir!");
        return false;
    }
    if (foraDigitacao > 0) {
        Aviso("Somente é permitido alterar observações de MDFe em digitaçao!");
        return false;
    }
    return true;
}

void TF_eDoc_Nativo::btnObservacaoMDFeClick(Component* /*Sender*/) {
    db::Query& selecao = *selecionarMDFe();
    if (!validarSelecaoObservacaoMDFe(selecao))
        rtl::Abort();
    selecao.First();
    AbreObservacoes(*this, "ID_MDFE", selecao.FieldByName("ID_MDFE").AsFloat(),
                    selecao.FieldByName("SITUACAO_MDFE").AsString());
}
