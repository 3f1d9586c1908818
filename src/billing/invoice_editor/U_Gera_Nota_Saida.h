#pragma once

// TF_Gera_Nota_Saida ("Gera Nota Fiscal"): outbound invoices built by hand
// for the billing console's current load, to distribute a marchant load:
// one header at a time for a client and an order category ("Gerar Nota"),
// its items product by product, each taking weighed lots of the load's
// orders ("Adiciona", "Remove"), and the invoice's taxation by the database
// ("Nova Nota", "Detalhes", closing). Closing deletes the invoices left
// without items and undoes the load's billing when none is left.

#include <string>
#include <vector>

#include "framework/forms/C_Form.h"
#include "framework/forms/NumEdit.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

class TF_Gera_Nota_Saida : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Gera_Nota_Saida")
public:
    explicit TF_Gera_Nota_Saida(velta::ui::Component* AOwner);
    ~TF_Gera_Nota_Saida() override;

    velta::ui::SpeedButton B_NovaNota{this, "B_NovaNota"};
    velta::ui::SpeedButton B_Detalhes{this, "B_Detalhes"};
    velta::ui::Label lblPesoDistribuido{this, "lblPesoDistribuido"};
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Edit Edit2{this, "Edit2"};
    velta::ui::SpeedButton b_cliente{this, "b_cliente"};
    velta::ui::Label lblFantasia{this, "lblFantasia"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Edit Edit3{this, "Edit3"};
    velta::ui::SpeedButton b_categoria{this, "b_categoria"};
    velta::ui::Label lblCategoria{this, "lblCategoria"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DateEdit DateEdit1{this, "DateEdit1"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DateEdit DateEdit2{this, "DateEdit2"};
    velta::ui::Label lblRomaneio{this, "lblRomaneio"};
    velta::ui::Label lblNota{this, "lblNota"};
    velta::ui::CheckBox cbPauta{this, "cbPauta"};
    velta::ui::Button b_GerarNota{this, "b_GerarNota"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::Panel Panel2{this, "Panel2"};
    velta::ui::Button b_Adiciona{this, "b_Adiciona"};
    velta::ui::Button b_Remove{this, "b_Remove"};
    velta::ui::DBGrid DBGrid2{this, "DBGrid2"};
    velta::ui::Label lblTotalPecas{this, "lblTotalPecas"};
    velta::ui::Label lblTotalQuilos{this, "lblTotalQuilos"};

    velta::db::Query Q_Pedido{"Q_Pedido"};
    velta::db::Query Q_Item_Pedido{"Q_Item_Pedido"};
    velta::db::DataSource DS_Item_Pedido{&Q_Item_Pedido, "DS_Item_Pedido"};
    velta::db::Query Q_ItemPedidoDistribuir{"Q_ItemPedidoDistribuir"};
    velta::db::UpdateSQL Upd_Item_Saida{"Upd_Item_Saida"};
    velta::db::Query Q_Item_Saida{"Q_Item_Saida"};
    velta::db::DataSource DS_Item_Saida{&Q_Item_Saida, "DS_Item_Saida"};
    velta::db::Query Q_Totais{"Q_Totais"};
    velta::db::Query Q_Peso_Romaneio{"Q_Peso_Romaneio"};
    velta::db::Query Q_Parametros{"Q_Parametros"};
    velta::db::Query Q_NumeroNFe{"Q_NumeroNFe"};
    velta::db::Query Q_CategoriaPedido{"Q_CategoriaPedido"};
    velta::db::Query Q_GrupoIcms{"Q_GrupoIcms"};
    velta::db::Query Q_ExisteComposicao{"Q_ExisteComposicao"};
    velta::db::Query Q_ExisteSimilar{"Q_ExisteSimilar"};
    velta::db::Query Q_BkpItemPedidoLote{"Q_BkpItemPedidoLote"};
    velta::db::Query Q_ItemLoteDistribuir{"Q_ItemLoteDistribuir"};
    velta::db::Query Q_Composicao{"Q_Composicao"};

    double nota_saida = 0;
    double item_saida = 0;
    double item_saida_produto = 0;
    double peso_bruto = 0;
    double peso_liquido = 0;
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    // The lots the item being posted takes (of every lot query it opened).
    std::vector<double> lotes_item;

    void FormShow(velta::ui::Component* Sender);
    void FormCloseQuery(velta::ui::Component* Sender, bool& CanClose);
    void FormKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                     velta::ui::ShiftState Shift);
    void b_GerarNotaClick(velta::ui::Component* Sender);
    void b_AdicionaClick(velta::ui::Component* Sender);
    void b_RemoveClick(velta::ui::Component* Sender);
    void B_NovaNotaClick(velta::ui::Component* Sender);
    void B_DetalhesClick(velta::ui::Component* Sender);
    void b_clienteClick(velta::ui::Component* Sender);
    void b_categoriaClick(velta::ui::Component* Sender);
    void Edit2Exit(velta::ui::Component* Sender);
    void Edit3Exit(velta::ui::Component* Sender);

    void AtivaQuery();
    void Atualiza_Totais();
    void Atualiza_Pesos();

    // The load being distributed and its company (the console's row).
    double Romaneio() const;
    double EmpresaRomaneio() const;
    // The load distributes its products over the whole load ("C").
    bool Distribuir() const;

    // The item post's checks and lots (before post of Q_Item_Saida).
    void Q_Item_SaidaBeforePost(velta::db::Dataset& DataSet);
    void Q_Item_SaidaNewRecord(velta::db::Dataset& DataSet);

private:
    void Tributacao();
    void MostraFantasia();
    void MostraCategoria();
    void PesoRomaneio();
};

extern TF_Gera_Nota_Saida* F_Gera_Nota_Saida;
