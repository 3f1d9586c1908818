#pragma once

// TF_Titulo_Pagar_DataPagamento ("Informe a data"): the day whose payments
// the receipts of layouts C and D declare, and the home of the receipts'
// queries and layouts. The payable-title list creates it and owns it; its
// "&Recibo" writes the selected titles under key 0 of the key list and
// prints the layout that IMPRIME_RECIBO_PAGAR names (layout A otherwise).

#include <memory>
#include <string>

#include "framework/search/C_Filter.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

namespace velta::report {
class Report;
}  // namespace velta::report
namespace velta::rtl {
class Variant;
}  // namespace velta::rtl

class TF_Titulo_Pagar_DataPagamento : public TFilter {
    VELTA_UI_CLASS("TF_Titulo_Pagar_DataPagamento")
public:
    explicit TF_Titulo_Pagar_DataPagamento(velta::ui::Component* AOwner);
    ~TF_Titulo_Pagar_DataPagamento() override;

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DateEdit data_pagamento{this, "data_pagamento"};

    // The paying company: letterhead, and name and city of the declaration.
    velta::db::Query Q_Empresa_Report{"Q_Empresa_Report"};
    velta::db::Query Q_Firma{"Q_Firma"};
    // One row per creditor (and company and settled state) of the titles.
    velta::db::Query Q_Recibo{"Q_Recibo"};
    // The creditor's payments on the day (layouts C and D).
    velta::db::Query Q_HistoricoPagamento{"Q_HistoricoPagamento"};
    // One row per title (layout A).
    velta::db::Query Q_Recibo_layoutA{"Q_Recibo_layoutA"};
    // The creditor's payment lines (layout F) and their total.
    velta::db::Query Q_FormaPagamento{"Q_FormaPagamento"};
    velta::db::Query Q_Pagamento{"Q_Pagamento"};

    // The amount of the receipt being printed in layouts C and D.
    velta::rtl::Currency v_valor_titulo;
    // Passed to the queries as LISTA_VALOR_LIQUIDADO.
    std::string v_lista_valor_liquidado = "N";

    void FormCreate(velta::ui::Component* Sender);
    // An empty day keeps the dialog open with "Informe uma data válida !".
    void B_OKClick(velta::ui::Component* Sender) override;
    void B_CancelaClick(velta::ui::Component* Sender) override;
    void Q_ReciboBeforeOpen(velta::db::Dataset& DataSet);
    void Q_FormaPagamentoBeforeOpen(velta::db::Dataset& DataSet);

    // The layout of IMPRIME_RECIBO_PAGAR over the open queries: B
    // (ppReport1), C (ppReport2), D (ppReport3), E (ppReport5), F
    // (ppRLayout_F), anything else A (ppReport4).
    std::unique_ptr<velta::report::Report> Relatorio(const std::string& layout);
    // What the receipt of the current Q_Recibo row declares paid: the total
    // of its creditor's payment lines over the row's titles (Q_Pagamento
    // reopened for them). A creditor with settled and open titles gets a
    // receipt for each, each with its own amount.
    velta::rtl::Currency ValorPago();
};

extern TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento;
