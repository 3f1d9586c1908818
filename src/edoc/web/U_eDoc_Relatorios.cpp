// The web-API console's own reports: the freight letters and the fuelling
// orders of the selected CT-e (asked for by the documents dialog the console
// owns), "Comprovantes" (the delivery receipts and the stub list of the
// selected invoices) and the loads' term of commitment. Their flows and layouts are the kit
// console's.

#include "edoc/common/AbastecimentoConsoles.h"
#include "edoc/common/CartaFreteConsoles.h"
#include "edoc/common/ComprovantesConsoles.h"
#include "edoc/common/TermoCompromissoConsoles.h"
#include "edoc/kit/freight/U_eDoc_Nativo_Abastecimento.h"
#include "edoc/kit/freight/U_eDoc_Nativo_Canhotos.h"
#include "edoc/kit/freight/U_eDoc_Nativo_CartaFrete.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/KeyLists.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::ui;

TCartaFrete& TF_eDoc::cartaFrete() {
    if (!cartaFrete_)
        cartaFrete_ = std::make_unique<TCartaFrete>();
    return *cartaFrete_;
}

TAbastecimentoViagem& TF_eDoc::abastecimentoViagem() {
    if (!abastecimentoViagem_)
        abastecimentoViagem_ = std::make_unique<TAbastecimentoViagem>();
    return *abastecimentoViagem_;
}

TRelacaoCanhotos& TF_eDoc::relacaoCanhotos() {
    if (!relacaoCanhotos_)
        relacaoCanhotos_ = std::make_unique<TRelacaoCanhotos>();
    return *relacaoCanhotos_;
}

void TF_eDoc::MontaRelatorios() {
    btnTermoCompromisso.OnClick = Bind(this, &TF_eDoc::btnTermoCompromissoClick);
    CopiarChaveAcesso1.SetCaption("Copiar Chave Acesso");
    CopiarChaveAcesso1.OnClick = Bind(this, &TF_eDoc::CopiarChaveAcesso1Click);
    PopupChaveAcesso.Items().Add(&CopiarChaveAcesso1);
    DBTextChave.SetPopupMenu(&PopupChaveAcesso);
    btnComprovante.OnClick = Bind(this, &TF_eDoc::btnComprovanteClick);
    btnComprovantePy.OnClick = Bind(this, &TF_eDoc::btnComprovanteClick);
}

void TF_eDoc::imprimeCartaFrete(bool p_imprimir) {
    LimpaClausulaIn(5);
    LimpaClausulaIn(6);
    habilitarBotoes(false, false);
    struct Reabilita {
        TF_eDoc& f;
        ~Reabilita() { f.habilitarBotoes(true, false); }
    } reabilita{*this};
    ImprimirCartasFrete(cartaFrete(), *selecionarCTe(), p_imprimir);
}

void TF_eDoc::previewAbastecimentoViagem(bool p_imprimir) {
    ImprimirAbastecimentoViagem(
        abastecimentoViagem(), [this]() -> db::Query& { return *selecionarCTe(); }, p_imprimir,
        [this](bool h) { habilitarBotoes(h, false); });
}

void TF_eDoc::btnComprovanteClick(Component* /*Sender*/) {
    // An error ends the receipts without a box; its text goes to the log.
    try {
        ImprimirComprovantes(this, *selecionarNFe(), Q_NFeSelecionada, relacaoCanhotos());
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        exibirLog(e.what(), 255);
    }
}

void TF_eDoc::btnTermoCompromissoClick(Component* /*Sender*/) {
    if (!Q_ParametrosVendas.Active())
        abrirParametros(empresaAtual());
    try {
        ImprimirTermoCompromisso(Q_ParametrosVendas, [this] { selecionarNFe(); });
    } catch (const rtl::EAbort&) {
    }
}

void TF_eDoc::CopiarChaveAcesso1Click(Component* /*Sender*/) {
    if (Q_NFe.Active() && !Q_NFe.IsEmpty())
        SetClipboardText(Q_NFe.FieldByName("CHAVE_ACESSO").AsString());
}
