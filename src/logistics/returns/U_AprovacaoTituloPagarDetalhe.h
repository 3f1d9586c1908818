#pragma once

// TF_AprovacaoTituloPagarDetalhe, "Detalhes da Devolução": for a receivable
// title touched by a goods return and the order of that return, the title's
// collection instructions, the returned items with their discounts, reasons
// and kinds (one line per reversal entry of the agent's account), and the
// agent's commission account of the order with its totals. Read only.
//
// Order mode (titulo_historico): opened by the return order entry of an
// order consulted from a client's history; "&Pedido" is disabled. List mode:
// opened by a list of titles awaiting approval, whose company and title
// datasets and refresh timer the opener hands over; "&Pedido" shows the
// return order read-only; the receivable-title list opens it for its current
// title ("Detalhes da Devolução"). "&Título Receber" shows the title
// read-only in the receivable-title screens.

#include <string>

#include "framework/forms/C_Consult_Form.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace velta::db {
class Dataset;
}
namespace velta::ui {
class Timer;
}

class TF_AprovacaoTituloPagarDetalhe : public TF_Consult_Form {
    VELTA_UI_CLASS("TF_AprovacaoTituloPagarDetalhe")
public:
    explicit TF_AprovacaoTituloPagarDetalhe(velta::ui::Component* AOwner,
                                            std::string name = "F_AprovacaoTituloPagarDetalhe");
    ~TF_AprovacaoTituloPagarDetalhe() override;

    velta::ui::SpeedButton B_TituloReceber{this, "B_TituloReceber"};
    velta::ui::SpeedButton B_Pedido{this, "B_Pedido"};
    velta::ui::Panel pnlCabecalho{this, "pnlCabecalho"};
    velta::ui::Label lblPedido{this, "lblPedido"};
    velta::ui::DBText txtPedido{this, "txtPedido"};
    velta::ui::Label lblNota{this, "lblNota"};
    velta::ui::DBText txtNota{this, "txtNota"};
    velta::ui::Label lblAgente{this, "lblAgente"};
    velta::ui::DBText txtAgente{this, "txtAgente"};
    velta::ui::Label lblTitulo{this, "lblTitulo"};
    velta::ui::DBText txtTitulo{this, "txtTitulo"};
    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet tabInstrucoes{this, "tabInstrucoes"};
    velta::ui::TabSheet tabItens{this, "tabItens"};
    velta::ui::TabSheet tabContaCorrente{this, "tabContaCorrente"};
    velta::ui::DBGrid grdInstrucoes{this, "grdInstrucoes"};
    velta::ui::DBGrid grdItens{this, "grdItens"};
    velta::ui::DBGrid grdContaCorrente{this, "grdContaCorrente"};
    velta::ui::Label lblTotalBase{this, "lblTotalBase"};
    velta::ui::Label txtTotalBase{this, "txtTotalBase"};
    velta::ui::Label lblTotalComissao{this, "lblTotalComissao"};
    velta::ui::Label txtTotalComissao{this, "txtTotalComissao"};
    velta::ui::Label lblExtorno{this, "lblExtorno"};
    velta::ui::Label txtExtorno{this, "txtExtorno"};

    velta::db::Query Q_Detalhes{"Q_Detalhes"};
    velta::db::DataSource DS_Detalhes{&Q_Detalhes, "DS_Detalhes"};
    velta::db::Query Q_Instrucao{"Q_Instrucao"};
    velta::db::DataSource DS_Instrucao{&Q_Instrucao, "DS_Instrucao"};
    velta::db::Query Q_Comissao{"Q_Comissao"};
    velta::db::DataSource DS_Comissao{&Q_Comissao, "DS_Comissao"};
    velta::db::Query Q_ContaCorrente{"Q_ContaCorrente"};
    velta::db::DataSource DS_ContaCorrente{&Q_ContaCorrente, "DS_ContaCorrente"};

    bool titulo_historico = false;
    // Order mode: the history's title and the order entry's order.
    double tituloReceber = 0;
    double pedido = 0;
    // List mode: the calling list's company and title datasets and its
    // refresh timer.
    velta::db::Dataset* listaEmpresa = nullptr;
    velta::db::Dataset* listaTitulos = nullptr;
    velta::ui::Timer* timerLista = nullptr;

    // The footer's totals of the commission account: credits' base and
    // commission, reversals' commission.
    velta::rtl::Currency valor_pedido;
    velta::rtl::Currency valor_comissao;
    velta::rtl::Currency extorno_comissao;

    void FormShow(velta::ui::Component* Sender) override;
    // List mode: the return order read-only in the return order entry.
    void B_PedidoClick(velta::ui::Component* Sender);
    // The title read-only in the receivable-title list's detail.
    void B_TituloReceberClick(velta::ui::Component* Sender);

private:
    void Abre(double titulo, double sequencialPedido);
    void Totaliza();
};

extern TF_AprovacaoTituloPagarDetalhe* F_AprovacaoTituloPagarDetalhe;
