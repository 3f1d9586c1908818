// "&Imprimir Divergencias" of the legacy import: the answers of the tax
// authority that did not match the company's documents imported today.

#include "inbound/xml_import/RelatorioDivergenciaXml.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/report/Report.h"
#include "platform/rtl/DateTime.h"

using namespace velta;

void TF_Nota_Entrada_DE_PARA_Produtos::B_NovoClick(ui::Component*) {
    if (!ppRDivergencia) {
        ppRDivergencia = std::make_unique<inbound::RelatorioDivergenciaXml>(Q_Divergencia);
        ppRDivergencia->Relatorio().BeforePrint = [this](report::Report&) {
            ppRDivergenciaBeforePrint();
        };
    }
    inbound::MostraDivergenciasXml(Q_Divergencia, *ppRDivergencia,
                                   Origem != nullptr ? Origem->codEmpresa : 0, rtl::Date());
}

void TF_Nota_Entrada_DE_PARA_Produtos::ppRDivergenciaBeforePrint() {
    ppRDivergencia->AntesDeImprimir();
}
