#pragma once

// TF_Nota_Entrada_ExportarXml ("Exportar XML"): the company's inbound
// invoices of an entry period whose key has stored XML; "&Exportar" writes
// the XML of the ticked ones under the company's base path as
// base/CNPJ/YYYY-MM/NF<key>.xml (an existing file is left untouched).

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_ExportarXml : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_Nota_Entrada_ExportarXml")
public:
    explicit TF_Nota_Entrada_ExportarXml(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_ExportarXml() override;

    velta::ui::Panel pnlTopo{this, "pnlTopo"};
    velta::ui::Label lbEmpresa{this, "lbEmpresa"};
    velta::ui::KitLookupComboBox Combo_Empresa{this, "Combo_Empresa"};
    velta::ui::Label lbPeriodo{this, "lbPeriodo"};
    velta::ui::KitDateEdit DataInicialEd{this, "DataInicialEd"};
    velta::ui::KitDateEdit DataFinalEd{this, "DataFinalEd"};
    velta::ui::Label lbTituloCaminho{this, "lbTituloCaminho"};
    velta::ui::Label lbCaminho{this, "lbCaminho"};
    velta::ui::KitGrid grd_NotasEntrada{this, "grd_NotasEntrada"};
    velta::ui::GridDBBandedTableView view_NotasEntrada{this, "view_NotasEntrada"};
    velta::ui::Panel pnlRodape{this, "pnlRodape"};
    velta::ui::Label lbLegenda{this, "lbLegenda"};
    velta::ui::Label lbLegendaAbertas{this, "lbLegendaAbertas"};
    velta::ui::Label lbLegendaDivergentes{this, "lbLegendaDivergentes"};
    velta::ui::Label lbLegendaCanceladas{this, "lbLegendaCanceladas"};
    velta::ui::Label lbLegendaFechadas{this, "lbLegendaFechadas"};
    velta::ui::Label lbLegendaAdvertencias{this, "lbLegendaAdvertencias"};
    velta::ui::Label lbLegendaDenegadas{this, "lbLegendaDenegadas"};
    velta::ui::Button b_SelecionarTodos{this, "b_SelecionarTodos"};
    velta::ui::Button b_DesmarcarTodos{this, "b_DesmarcarTodos"};
    velta::ui::Button b_InverterSelecao{this, "b_InverterSelecao"};

    velta::db::Query Q_Empresa{"Q_Empresa"};
    velta::db::DataSource DS_Empresa{&Q_Empresa, "DS_Empresa"};
    velta::db::Query Q_Nota_Entrada{"Q_Nota_Entrada"};
    // Never applied: the ticks live in the cache.
    velta::db::UpdateSQL Upd_Nota_Entrada{"Upd_Nota_Entrada"};
    velta::db::DataSource DS_Nota_Entrada{&Q_Nota_Entrada, "DS_Nota_Entrada"};

    void FormShow(velta::ui::Component* Sender) override;
    // The company of the list screen, its base path and its invoices of the
    // two dates.
    void AtualizaDados();
    void Combo_EmpresaCloseUp(velta::ui::Component* Sender);
    void Q_EmpresaAfterScroll(velta::db::Dataset& DataSet);
    void MarcarDesmarcarTodos(int valor);
    void InverterSelecao();
    int QuantidadeSelecionada();
    void view_NotasEntradaCustomDrawCell(int registro, velta::ui::CellStyle& estilo);
    // "&Exportar".
    void B_GravaClick(velta::ui::Component* Sender) override;
    void Grava() override {}

private:
    void AbreNotas(double empresa);
};

extern TF_Nota_Entrada_ExportarXml* F_Nota_Entrada_ExportarXml;
