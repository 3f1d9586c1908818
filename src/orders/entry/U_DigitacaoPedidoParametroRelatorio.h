#pragma once

// TF_DigitacaoPedidoParametroRelatorio ("Impressão de Pedidos"): prints or
// previews the orders the order list put under key 2 of the key list, one
// after another with their items: the A4 layouts "Venda", "Distribuição"
// and the company model "B", or the dot-matrix layout "Venda (Matricial)"
// (80 columns, 33 lines a page, or 66 with two orders a page). Orders
// handed off to a printer are marked printed (IMPRESSO = 1); a preview
// marks nothing.

#include <memory>
#include <string>

#include "framework/reports/C_Print_Form5.h"
#include "platform/db/dataset/Query.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/StdCtrls.h"

class TF_DigitacaoPedidoParametroRelatorio : public TF_Print_Form5 {
    VELTA_UI_CLASS("TF_DigitacaoPedidoParametroRelatorio")
public:
    explicit TF_DigitacaoPedidoParametroRelatorio(
        velta::ui::Component* AOwner, std::string name = "F_DigitacaoPedidoParametroRelatorio");
    ~TF_DigitacaoPedidoParametroRelatorio() override;

    enum Layout { Venda = 0, VendaMatricial = 1, Distribuicao = 2 };
    enum Formato { Continuo = 0, UmPorPagina = 1, DoisPorPagina = 2 };

    velta::ui::Label lblEmpresa{this, "lblEmpresa"};
    velta::ui::Label lblRazaoSocial{this, "lblRazaoSocial"};
    velta::ui::RadioGroup RadioGroup1{this, "RadioGroup1"};
    velta::ui::RadioGroup RadioGroup2{this, "RadioGroup2"};
    velta::ui::CheckBox CheckBox2{this, "CheckBox2"};

    // The orders (no parameters; "/*FILTRO*/" takes the opener's condition)
    // and the items of one order (:sequencial_pedido).
    velta::db::Query Q_Pedidos{"Q_Pedidos"};
    velta::db::Query Q_ItemPedido{"Q_ItemPedido"};
    velta::textprint::TextPrinter RDprint1;

    // Orders placed on the current page.
    int vQtdePedidos = 0;
    // MODELO_IMPRESSAO_PEDIDO of the company ("B": the model B layout).
    std::string modeloImpressao;

    void FormShow(velta::ui::Component* Sender) override;
    void B_ImprimeClick(velta::ui::Component* Sender) override;
    void B_VisualizaClick(velta::ui::Component* Sender) override;
    void RadioGroup1Click(velta::ui::Component* Sender);
    void RadioGroup2Click(velta::ui::Component* Sender);
    // The current order of Q_Pedidos in the dot-matrix layout from line `L`.
    void imprimePedidoMatricial(int L);

    // The report of the layout in force over Q_Pedidos (for the tests).
    std::shared_ptr<velta::report::Report> MontaRelatorio();

private:
    void Imprime(bool visualiza);
    void ImprimeMatricial(bool visualiza);
    // Reopens Q_ItemPedido for the order; true when an item has an
    // incomplete tax registration.
    bool AbreItens(const velta::rtl::Variant& sequencialPedido);
    // IMPRESSO = 1 on the orders of the run, in one transaction.
    void MarcaImpressos();
    void MontaSql();
};

extern TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio;
