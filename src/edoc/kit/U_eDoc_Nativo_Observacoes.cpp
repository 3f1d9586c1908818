// The "Observações" buttons of the console's pages: the observation of the
// first selected invoice (load and cattle-purchase pages), CT-e (trip page)
// or MDF-e (manifest page) opens in the observation dialog, which writes it
// to the selected documents.

#include <string>

#include "edoc/common/ObservacoesConsoles.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/utilities/U_eDocObservacao.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc_Nativo::montarObservacoes() {
    sqlObservacoes(Q_Observacoes);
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

void AbreObservacoes(TF_eDoc_Nativo& f, const char* parametro, double id,
                     const std::string& situacao) {
    ::AbreObservacoes(&f, f.Q_Observacoes, f.DS_Observacoes, &f, parametro, id, situacao);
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
    return SelecaoObservacoesDigitacaoPermitida(
        query, "SITUACAO", "Selecione um conhecimento para prosseguir!",
        "Somente é permitido alterar observações de conhecimento de transporte em digitaçao!");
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
    return SelecaoObservacoesDigitacaoPermitida(
        query, "SITUACAO_MDFE", "Selecione um mdfe para prosseguir!",
        "Somente é permitido alterar observações de MDFe em digitaçao!");
}

void TF_eDoc_Nativo::btnObservacaoMDFeClick(Component* /*Sender*/) {
    db::Query& selecao = *selecionarMDFe();
    if (!validarSelecaoObservacaoMDFe(selecao))
        rtl::Abort();
    selecao.First();
    AbreObservacoes(*this, "ID_MDFE", selecao.FieldByName("ID_MDFE").AsFloat(),
                    selecao.FieldByName("SITUACAO_MDFE").AsString());
}
