// "Desfazer Faturamento" of the web-API console's load page: the undo both
// consoles share (edoc/common/DesfazerFaturamento), each ticked invoice in
// its own transaction with its retained ICMS-ST steps and the
// reclassification webhook; the buttons off meanwhile.

#include "edoc/common/DesfazerFaturamento.h"
#include "edoc/web/U_eDoc.h"

using namespace velta;

void TF_eDoc::btnDesfazerClick(ui::Component* /*Sender*/) {
    AcoesDesfazerFaturamento acoes;
    acoes.habilitarBotoes = [this](bool h, bool m) { habilitarBotoes(h, m); };
    acoes.remarcar = [this] { remarcarSelecionados(*selecionarNFe()); };
    DesfazerFaturamentoRomaneio(Q_Romaneio, *selecionarNFe(),
                                documentoMDFeAtivo()  ? DocumentoDesfazer::MDFe
                                : documentoCTeAtivo() ? DocumentoDesfazer::CTe
                                                      : DocumentoDesfazer::Nota,
                                acoes);
}
