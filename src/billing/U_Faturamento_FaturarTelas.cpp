// Where the billing run and the console's actions hand over to screens of
// their own: the weighing queries and the weighing-divergence release, the
// SEFAZ check of the load's clients and the manual outbound invoice. A
// screen that is not part of this version stops the action with a message
// naming it; nothing is reported as done.

#include <string>

#include "billing/U_Faturamento.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

bool TF_Faturamento::consultasPesagemProntas() {
    return Q_Pesagem.SQL().Count() > 0 && Q_PesoRomaneios.SQL().Count() > 0 &&
           Q_PesoTipoFrota.SQL().Count() > 0;
}

void TF_Faturamento::abrirConsultasPesagem(double romaneio) {
    Q_Pesagem.Close();
    Q_Pesagem.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    Q_Pesagem.Open();
    const double pesagem = Q_Pesagem.IsEmpty() || Q_Pesagem.FieldByName("ID_PESAGEM").IsNull()
                               ? 0
                               : Q_Pesagem.FieldByName("ID_PESAGEM").AsFloat();
    for (db::Query* q : {&Q_PesoRomaneios, &Q_PesoTipoFrota}) {
        q->Close();
        q->ParamByName("ID_PESAGEM").SetAsFloat(pesagem);
        q->Open();
    }
}

bool TF_Faturamento::liberarDivergenciaPeso() {
    MessageDlg(
        "O romaneio possui divergência de peso e a tela de liberação de divergência de peso "
        "(TF_VerificaPeso) não está disponível nesta versão. O faturamento não será "
        "realizado.",
        MsgDlgType::mtWarning, mbOK);
    return false;
}

bool TF_Faturamento::consultarClientesSefaz(double romaneio) {
    (void)romaneio;
    MessageDlg(
        "A consulta dos clientes do romaneio na SEFAZ "
        "(TF_FaturamentoConsultaClienteSefaz) não está disponível nesta versão. O "
        "faturamento não será realizado.",
        MsgDlgType::mtError, mbOK);
    return false;
}

void TF_Faturamento::abrirNotaSaidaManual() {
    MessageDlg(
        "A tela de nota fiscal de saída avulsa (TF_Gera_Nota_Saida) não está disponível "
        "nesta versão.",
        MsgDlgType::mtInformation, mbOK);
}
