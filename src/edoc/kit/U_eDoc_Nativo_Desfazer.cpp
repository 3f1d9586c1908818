// "Desfazer Faturamento" of the load page: the database takes the marked
// invoices back and the orders return to their loads, through the undo both
// consoles share (edoc/common/DesfazerFaturamento). Each marked row is one
// transaction; rows undone before a failure stay undone. A load whose
// third-party remittance is closed must be reopened first.

#include "edoc/common/DesfazerFaturamento.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc_Nativo::btnDesfazerClick(Component* /*Sender*/) {
    db::Query* lista = listaDocumentosAtiva();
    if (lista == nullptr)
        return;
    AcoesDesfazerFaturamento acoes;
    acoes.habilitarBotoes = [this](bool h, bool m) { habilitarBotoesEdoc(h, m); };
    acoes.remarcar = [this] { remarcarNotas(*selecionarNFe()); };
    acoes.verificarLinha = [](const LinhaDesfazerFaturamento& l) {
        if (l.exigeChaveAdquirente && l.remessaFechada && l.notaRemessaReferenciada > 0) {
            MessageDlg(
                "Atenção! Este Romaneio possui Remessa por Conta e Ordem fechada.\rÉ "
                "necessário \"desfazer o fechamento\" da Remessa por Conta e Ordem desse "
                "romaneio para cancelar o faturamento.",
                MsgDlgType::mtWarning, mbOK);
            rtl::Abort();
        }
    };
    const bool mdfe = TabSheetMDFe.TabVisible() && PageControl1.ActivePage() == &TabSheetMDFe;
    const bool cte = TabSheetCTe.TabVisible() && PageControl1.ActivePage() == &TabSheetCTe;
    DesfazerFaturamentoRomaneio(*lista, *selecionarNFe(),
                                mdfe  ? DocumentoDesfazer::MDFe
                                : cte ? DocumentoDesfazer::CTe
                                      : DocumentoDesfazer::Nota,
                                acoes);
}
