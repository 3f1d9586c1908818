// The load detail's freight page and freight-closing mode. The freight
// calculation, its closing, the freight per order and the certificates,
// toll vouchers and freight payments come with the freight closing of the
// load: until then the form opens in freight-closing mode without the
// "Frete" page and without its buttons, and there are no freight values to
// refresh.

#include "billing/U_Faturamento_Detalhe_Romaneio.h"

void TF_Faturamento_Detalhe_Romaneio::AbreConsultasFrete() {}

void TF_Faturamento_Detalhe_Romaneio::ConfiguraModoFrete() {
    CheckBox1.SetVisible(false);
    b_ImportaPesos.SetVisible(false);
    Panel2.SetVisible(false);
    GroupBox4.SetVisible(false);
    TBS_frete.SetTabVisible(false);
    TabSheet2.SetTabVisible(false);
    TabFreteAutomatico.SetTabVisible(false);
    b_CalcularFrete.SetVisible(false);
    b_FecharFrete.SetVisible(false);
    PanelSetorEntrega.SetVisible(false);
}

void TF_Faturamento_Detalhe_Romaneio::AtualizaValoresTela() {}

void TF_Faturamento_Detalhe_Romaneio::HabilitaBotoesFrete() {
    b_CalcularFrete.SetEnabled(false);
    b_FecharFrete.SetEnabled(false);
}
