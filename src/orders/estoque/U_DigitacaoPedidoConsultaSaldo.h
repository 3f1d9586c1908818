#pragma once

// TF_DigitacaoPedidoConsultaSaldo ("Consulta Saldo Estoque"): the stock
// allocated for sale on the order list's date, per product, to the sales
// region or the sales team the list searches by (the company's
// FILTRO_DIGITACAO_PEDIDO, "R" or "E"), with what was sold of it and the
// balance left for sale, and its report shown in the preview window.
//
// The order list creates it into F_DigitacaoPedidoConsultaSaldo (owner the
// list), shows it modally and releases it; the dialog reads the list through
// F_DigitacaoPedido.

#include <memory>
#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBGrid.h"

namespace velta::report {
class Band;
class Image;
class Report;
}  // namespace velta::report

class TF_DigitacaoPedidoConsultaSaldo : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_DigitacaoPedidoConsultaSaldo")
public:
    explicit TF_DigitacaoPedidoConsultaSaldo(velta::ui::Component* AOwner,
                                             std::string name = "F_DigitacaoPedidoConsultaSaldo");
    ~TF_DigitacaoPedidoConsultaSaldo() override;

    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};

    // The balance per sales region (parameters CODIGO_EMPRESA, DATA,
    // REGIAO_VENDA) and per sales team (CODIGO_EMPRESA, DATA,
    // CODIGO_EQUIPE_VENDA, the team's code as text).
    velta::db::Query Q_ConsultaEstoqueR{"Q_ConsultaEstoqueR"};
    velta::db::DataSource DS_ConsultaEstoqueR{&Q_ConsultaEstoqueR, "DS_ConsultaEstoqueR"};
    velta::db::Query Q_ConsultaEstoqueE{"Q_ConsultaEstoqueE"};
    velta::db::DataSource DS_ConsultaEstoqueE{&Q_ConsultaEstoqueE, "DS_ConsultaEstoqueE"};

    // The quantities of the grid and of the reports.
    static constexpr const char* kFormatoSaldo = "#,##0.000";

    // The company's FILTRO_DIGITACAO_PEDIDO, read when the dialog shows.
    std::string vFiltro_digitacao_pedido;

    // The two reports (A4), built with the dialog: by region and by team.
    velta::report::Report& RB_RelatorioR() { return *relatorioR_; }
    velta::report::Report& RB_RelatorioE() { return *relatorioE_; }

    void FormShow(velta::ui::Component* Sender) override;
    // "&Imprime": the report of the filter in the preview window.
    void SpeedButton1Click(velta::ui::Component* Sender);
    // Before each report prints: the line count starts again and the company
    // logo is loaded, once per dialog (a failure leaves it out).
    void RB_RelatorioRBeforePrint(velta::report::Report& Sender);
    void RB_RelatorioEBeforePrint(velta::report::Report& Sender);
    // Each product line: light grey and white in turn, grey first.
    void ppDetailBand1BeforePrint(velta::report::Band& Sender);
    void ppDetailBand2BeforePrint(velta::report::Band& Sender);

private:
    // One report over `dados`, headed by `rotulo` and the `campo` of the
    // region or team.
    std::unique_ptr<velta::report::Report> MontaRelatorio(const std::string& nome,
                                                          velta::db::Query& dados,
                                                          const std::string& rotulo,
                                                          const std::string& campo);
    void Alterna(velta::report::Band& faixa);

    std::unique_ptr<velta::report::Report> relatorioR_;
    std::unique_ptr<velta::report::Report> relatorioE_;
    velta::report::Image* logoR_ = nullptr;
    velta::report::Image* logoE_ = nullptr;
    // Product lines printed so far in this run.
    int linhas_ = 0;
};

extern TF_DigitacaoPedidoConsultaSaldo* F_DigitacaoPedidoConsultaSaldo;
