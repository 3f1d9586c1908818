// The delivery receipt's bands that read beyond the page: the invoice's
// totals, the slaughter traceability summary, the payment-receipt footer
// rule and the company logo of the invoice's header.

#include "edoc/kit/freight/U_eDoc_Nativo_Comprovante.h"
#include "edoc/kit/U_eDoc_Nativo_Relatorios.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/TextElements.h"

using namespace velta;
using namespace velta::report;

void TComprovanteEntrega::ppGroupFooterBand4BeforePrint(Band& Sender) {
    (void)Sender;
    Q_ComprovanteTotal.Close();
    Q_ComprovanteTotal.ParamByName("id_nota_fiscal")
        .SetValue(Q_ComprovanteQuebra.FieldByName("ID_NOTA_FISCAL").Value());
    Q_ComprovanteTotal.Open();
}

void TComprovanteEntrega::ppSummaryBand5BeforePrint(Band& Sender) {
    // The slaughter traceability of the orders printed (key 13) names no
    // source here: no batch of the orders' items is recorded, so the summary
    // has no rows, as for a company that does not print it.
    linhasRastreabilidade_ = 0;
    Sender.NewPage = linhasRastreabilidade_ > 0;
    ppComprovante.FindElement("lblRastreabilidade")->Visible = linhasRastreabilidade_ > 0;
}

void TComprovanteEntrega::ppSummaryBand5AfterPrint(Band& Sender) {
    (void)Sender;
    const bool recibo =
        Q_ParametrosVendas.Active() && !Q_ParametrosVendas.IsEmpty() &&
        Q_ParametrosVendas.FieldByName("IMPRIME_RECIBO_PGTO_ENTREGA").AsInteger() == 1;
    ppComprovante.FindBand("ppFooterBand4")->Visible = linhasRastreabilidade_ == 0 && recibo;
}

void TComprovanteEntrega::ppGroupHeaderBand7BeforePrint(Band& Sender) {
    (void)Sender;
    CarregarLogoRelatorio(ppComprovante.ElementNamed<Image>("ppImage1SbrCompRast"));
}
