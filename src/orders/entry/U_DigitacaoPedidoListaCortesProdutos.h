/*
 * Declares the form with two grid pages, each fed by its own query through a data source. Opening
 * a query runs its BeforeOpen handler, which supplies the parameters, and then its AfterOpen
 * handler, which sets the formats and, for the pending list, the state of the buttons. The
 * selection buttons only change marks in the pending query; the discard and recover handlers read
 * them from there.
 */
#pragma once

// TF_DigitacaoPedidoListaCortesProdutos, "Lista de Cortes de Produtos": the
// pending and discarded cuts of the order's client (all its orders, or only
// the order being edited), with the stock available for production today;
// marked pending cuts are discarded or reclaimed into the order being
// edited (velta::orders::cortes). Marks live only in the screen's list.

#include <string>
#include <vector>

#include "framework/forms/C_Form5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

// The controls and queries are held by value, so they live exactly as long as the form.
class TF_DigitacaoPedidoListaCortesProdutos : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_DigitacaoPedidoListaCortesProdutos")
public:
    explicit TF_DigitacaoPedidoListaCortesProdutos(
        velta::ui::Component* AOwner, std::string name = "F_DigitacaoPedidoListaCortesProdutos");
    ~TF_DigitacaoPedidoListaCortesProdutos() override;

    velta::ui::SpeedButton btnRecuperar{this, "btnRecuperar"};
    velta::ui::SpeedButton btnDescartar{this, "btnDescartar"};
    velta::ui::MenuItem Recuperar1{this, "Recuperar1"};
    velta::ui::MenuItem Descartar1{this, "Descartar1"};
    velta::ui::RadioGroup rdgTipoFiltro{this, "rdgTipoFiltro"};
    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet tsPendentes{this, "tsPendentes"};
    velta::ui::TabSheet tsDescartados{this, "tsDescartados"};
    velta::ui::KitGrid cxGridPendentes{this, "cxGridPendentes"};
    velta::ui::GridDBTableView cxGridPendentesDBTV{this, "cxGridPendentesDBTV"};
    velta::ui::KitGrid cxGridDescartados{this, "cxGridDescartados"};
    velta::ui::GridDBTableView cxGridDescartadosDBTV{this, "cxGridDescartadosDBTV"};
    velta::ui::Panel pnlBotoes{this, "pnlBotoes"};
    velta::ui::Button btnSelecionarTodos{this, "btnSelecionarTodos"};
    velta::ui::Button btnDesmarcarTodos{this, "btnDesmarcarTodos"};
    velta::ui::Button btnInverterSelecao{this, "btnInverterSelecao"};

    // Declared before DS_Pendentes, which takes its address, and therefore destroyed after it; the
    // same holds for Q_Descartados and its source.
    velta::db::Query Q_Pendentes{"Q_Pendentes"};
    velta::db::UpdateSQL Upd_Pendentes{"Upd_Pendentes"};
    velta::db::DataSource DS_Pendentes{&Q_Pendentes, "DS_Pendentes"};
    velta::db::Query Q_Descartados{"Q_Descartados"};
    velta::db::DataSource DS_Descartados{&Q_Descartados, "DS_Descartados"};

    void FormShow(velta::ui::Component* Sender) override;
    // Serves Q_Descartados too, despite its name.
    void Q_PendentesBeforeOpen(velta::db::Dataset& DataSet);
    // Decides whether the actions are available, from whether the pending list has rows.
    void Q_PendentesAfterOpen(velta::db::Dataset& DataSet);
    void Q_DescartadosAfterOpen(velta::db::Dataset& DataSet);
    void rdgTipoFiltroClick(velta::ui::Component* Sender);
    void btnSelecionarTodosClick(velta::ui::Component* Sender);
    void btnDesmarcarTodosClick(velta::ui::Component* Sender);
    void btnInverterSelecaoClick(velta::ui::Component* Sender);
    void btnDescartarClick(velta::ui::Component* Sender);
    void btnRecuperarClick(velta::ui::Component* Sender);

private:
    // Does nothing while the pending query is closed.
    void Marca(int modo);  // 1 all, 0 none, -1 invert
    // Closes and opens both queries, which applies the current filter and drops all marks.
    void Reabre();
};

// Set back to null when the instance it points to is destroyed.
extern TF_DigitacaoPedidoListaCortesProdutos* F_DigitacaoPedidoListaCortesProdutos;
