// Where the billing run and the console's actions hand over to screens of
// their own: the weighing queries and the weighing-divergence release, the
// SEFAZ check of the load's clients and the manual outbound invoice.

#include <string>

#include "billing/DialogoGlobal.h"
#include "billing/console/U_Faturamento.h"
#include "billing/sefaz_check/U_FaturamentoConsultaClienteSefaz.h"
#include "billing/invoice_editor/U_Gera_Nota_Saida.h"
#include "billing/weight_check/U_VerificaPeso.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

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
    DialogoGlobal<TF_VerificaPeso> verifica(F_VerificaPeso, this);
    return verifica->ShowModal() == mrOk;
}

bool TF_Faturamento::consultarClientesSefaz(double romaneio) {
    DialogoGlobal<TF_FaturamentoConsultaClienteSefaz> consulta(F_FaturamentoConsultaClienteSefaz,
                                                               this);
    return consulta->liberaRomaneio(romaneio, rtl::FloatToStr(romaneio), "Faturar");
}

void TF_Faturamento::abrirNotaSaidaManual() {
    DialogoGlobal<TF_Gera_Nota_Saida> nota(F_Gera_Nota_Saida, this);
    nota->ShowModal();
}
