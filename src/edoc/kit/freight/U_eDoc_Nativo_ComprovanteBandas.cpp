// The delivery receipt's bands that read beyond the page: the invoice's
// totals, the slaughter traceability summary, the payment-receipt footer
// rule and the company logo of the invoice's header.

#include "edoc/kit/U_eDoc_Nativo_Relatorios.h"
#include "edoc/kit/freight/U_eDoc_Nativo_Comprovante.h"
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
    // The slaughter traceability of the orders printed (key 13).
    Q_ComprovanteRastreabilidade.Close();
    Q_ComprovanteRastreabilidade.Open();
    linhasRastreabilidade_ = Q_ComprovanteRastreabilidade.RecordCount();
    clienteRastreabilidade_.clear();
    Sender.NewPage = linhasRastreabilidade_ > 0;
    // Its pages carry no invoice in their head.
    mostrarCabecalhoNota(linhasRastreabilidade_ == 0);
}

void TComprovanteEntrega::mostrarCabecalhoNota(bool mostrar) {
    for (const char* nome : {"ppLabel367", "ppLabel368", "ppLabel414", "ppLabel415", "lblNota",
                             "DB_NOTA_SAIDA_ppTitleBand4", "lblProduto", "lblDescricao",
                             "lblUnidade", "lblVolumes", "lblPeso", "lblUnitario", "lblTotal"})
        ppComprovante.FindElement(nome)->Visible = mostrar;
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
