#pragma once

// TF_DigitacaoPedidoDetalheProduto, "Detalhe Itens": enters, changes or
// removes one item of a sales order. It owns no item dataset: its controls
// are bound to the order detail's DSQ_Item_Pedido and edit the current row
// of Q_Item_Pedido, whose rules run when the row is posted.
//
// The implementation is split by concern:
//   U_DigitacaoPedidoDetalheProduto.cpp          form, controls, opening, saving
//   U_DigitacaoPedidoDetalheProduto_Produto.cpp  the product rule chain and searches
//   U_DigitacaoPedidoDetalheProduto_Preco.cpp    price table, price, units, totals,
//                                                commission
//   U_DigitacaoPedidoDetalheProduto_Campanha.cpp the FIFO campaign

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_DigitacaoPedidoDetalheProduto : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_DigitacaoPedidoDetalheProduto")
public:
    explicit TF_DigitacaoPedidoDetalheProduto(velta::ui::Component* AOwner,
                                              std::string name = "F_DigitacaoPedidoDetalheProduto");
    ~TF_DigitacaoPedidoDetalheProduto() override;

    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet TabSheet1{this, "TabSheet1"};
    velta::ui::TabSheet TabSheet2{this, "TabSheet2"};
    velta::ui::TabSheet TabSheet3{this, "TabSheet3"};
    velta::ui::TabSheet tabObs{this, "tabObs"};
    velta::ui::TabSheet TabSheetExport{this, "TabSheetExport"};

    // ---- "Geral"
    velta::ui::Label lblProduto{this, "lblProduto"};
    velta::ui::DBEdit Codigo_Produto{this, "Codigo_Produto"};
    velta::ui::SpeedButton B_Produto{this, "B_Produto"};
    velta::ui::DBText DBText1{this, "DBText1"};
    velta::ui::DBRadioGroup dbRgTipoUnidadeMedida{this, "dbRgTipoUnidadeMedida"};
    velta::ui::DBRadioGroup AdrockDBRadioGroup2{this, "AdrockDBRadioGroup2"};
    velta::ui::Label lblTipoVenda{this, "lblTipoVenda"};
    velta::ui::DBRadioGroup rgTipoVenda{this, "rgTipoVenda"};
    velta::ui::Label lblQuantidade{this, "lblQuantidade"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    velta::ui::DBText DBText5{this, "DBText5"};
    velta::ui::Panel pnlRefaturamento{this, "pnlRefaturamento"};
    velta::ui::Label lblQtdeExpedido{this, "lblQtdeExpedido"};
    velta::ui::DBEdit edtQtdeExpedido{this, "edtQtdeExpedido"};
    velta::ui::Panel pnlItemPedidoQtdeAuxiliar{this, "pnlItemPedidoQtdeAuxiliar"};
    velta::ui::Label lblQtdeAuxiliar{this, "lblQtdeAuxiliar"};
    velta::ui::DBEdit DBEdit10{this, "DBEdit10"};
    velta::ui::DBText DBText10{this, "DBText10"};
    velta::ui::Label lblUnitario{this, "lblUnitario"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};
    velta::ui::Label lblDesconto{this, "lblDesconto"};
    velta::ui::DBEdit DBEdit5{this, "DBEdit5"};
    velta::ui::Label lblComissao{this, "lblComissao"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::Label lblPercentualComissao{this, "lblPercentualComissao"};
    velta::ui::Label lblTotalItem{this, "lblTotalItem"};
    velta::ui::DBText DBText3{this, "DBText3"};
    velta::ui::Label lblTotalPedido{this, "lblTotalPedido"};
    velta::ui::DBText DBText4{this, "DBText4"};
    velta::ui::Label lbDescMedia{this, "lbDescMedia"};
    velta::ui::Label lbMedia{this, "lbMedia"};
    velta::ui::Label lb_descricao_preco{this, "lb_descricao_preco"};
    velta::ui::Panel PnlItemPedidoCampanhaFIFO{this, "PnlItemPedidoCampanhaFIFO"};
    velta::ui::Label lblCampanha{this, "lblCampanha"};
    velta::ui::DBEdit edtI_CamanhaFIFO{this, "edtI_CamanhaFIFO"};
    velta::ui::SpeedButton B_Campanha{this, "B_Campanha"};
    velta::ui::DBText DBText13{this, "DBText13"};
    velta::ui::Panel pnlProdutoCliente{this, "pnlProdutoCliente"};
    velta::ui::Label lblItemPedidoCliente{this, "lblItemPedidoCliente"};
    velta::ui::DBEdit edtItemPedidoCliente{this, "edtItemPedidoCliente"};
    velta::ui::Label lblCodigoProdutoCliente{this, "lblCodigoProdutoCliente"};
    velta::ui::DBEdit edtCodigoProdutoCliente{this, "edtCodigoProdutoCliente"};
    velta::ui::Panel pnlTabelaPreco{this, "pnlTabelaPreco"};
    velta::ui::Label lblTabelaPreco{this, "lblTabelaPreco"};
    velta::ui::DBLookupComboBox cmbTabelaPreco{this, "cmbTabelaPreco"};
    velta::ui::GroupBox gbEstoqueVirtual{this, "gbEstoqueVirtual"};
    velta::ui::GroupBox gbEstoqueDisponibilidade{this, "gbEstoqueDisponibilidade"};
    velta::ui::Label lblEstoque{this, "lblEstoque"};

    // ---- "Critério Expedição"
    velta::ui::DBCheckBox DBCheckBox1{this, "DBCheckBox1"};
    velta::ui::Panel pnlDesativarValidacaoOrdemVenda{this, "pnlDesativarValidacaoOrdemVenda"};
    velta::ui::DBCheckBox DBCheckBox2{this, "DBCheckBox2"};
    velta::ui::Label lblOrdemVenda{this, "lblOrdemVenda"};
    velta::ui::DBEdit DBEdit9{this, "DBEdit9"};
    velta::ui::SpeedButton b_OrdemVenda{this, "b_OrdemVenda"};
    velta::ui::DBText DBText9{this, "DBText9"};
    velta::ui::Label Label28{this, "Label28"};
    velta::ui::DBEdit dbedtDestinoAbate{this, "dbedtDestinoAbate"};
    velta::ui::SpeedButton btnDestinoAbate{this, "btnDestinoAbate"};
    velta::ui::DBText DBText15{this, "DBText15"};
    velta::ui::Label lblCriterios{this, "lblCriterios"};
    velta::ui::SpeedButton B_Adiciona{this, "B_Adiciona"};
    velta::ui::SpeedButton B_Altera{this, "B_Altera"};
    velta::ui::SpeedButton B_Exclui{this, "B_Exclui"};

    // ---- "Critério Faturamento", "Observação", "Exportação"
    velta::ui::Label lblCriterioFaturamento{this, "lblCriterioFaturamento"};
    velta::ui::DBEdit DBEdit6{this, "DBEdit6"};
    velta::ui::SpeedButton btnUnidade{this, "btnUnidade"};
    velta::ui::DBText DBText7{this, "DBText7"};
    velta::ui::Label lblProdutoFaturamento{this, "lblProdutoFaturamento"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};
    velta::ui::SpeedButton b_DescFaturamento{this, "b_DescFaturamento"};
    velta::ui::DBText DBText6{this, "DBText6"};
    velta::ui::Label lblQuantidadeFaturamento{this, "lblQuantidadeFaturamento"};
    velta::ui::DBEdit DBEdit7{this, "DBEdit7"};
    velta::ui::Label lblUnitarioFaturamento{this, "lblUnitarioFaturamento"};
    velta::ui::DBEdit DBEdit8{this, "DBEdit8"};
    velta::ui::Label lblTotalFaturamento{this, "lblTotalFaturamento"};
    velta::ui::DBText DBText8{this, "DBText8"};
    velta::ui::DBMemo DBMemo1{this, "DBMemo1"};
    velta::ui::Label lblExportacao{this, "lblExportacao"};
    velta::ui::Panel Panel5expindireta{this, "Panel5expindireta"};

    // ---- datasets
    // The price tables the item may take (multi-table mode).
    velta::db::Query Q_TabelaPreco{"Q_TabelaPreco"};
    velta::db::DataSource DS_TabelaPreco{&Q_TabelaPreco, "DS_TabelaPreco"};
    // The user's commission and order-of-sale permissions.
    velta::db::Query Q_Parametro_Funcionario{"Q_Parametro_Funcionario"};
    // The commission setting of the order's agent.
    velta::db::Query Q_Comissao{"Q_Comissao"};
    // Commercial stock of the product (DISPONIVEL_CAIXA, DISPONIVEL_PESO).
    velta::db::Query Q_Estoque_venda{"Q_Estoque_venda"};
    velta::db::DataSource DS_Estoque_venda{&Q_Estoque_venda, "DS_Estoque_venda"};

    // ---- stock for sale and reservations (U_DigitacaoPedidoDetalheProduto_Estoque.cpp)
    velta::db::Query Q_Disponibilidade{"Q_Disponibilidade"};
    velta::db::DataSource DS_Disponibilidade{&Q_Disponibilidade, "DS_Disponibilidade"};
    velta::db::Query Q_ReservaCaixa{"Q_ReservaCaixa"};
    velta::db::DataSource DS_ReservaCaixa{&Q_ReservaCaixa, "DS_ReservaCaixa"};
    velta::db::Query Q_ReservaPallet{"Q_ReservaPallet"};
    velta::db::DataSource DS_ReservaPallet{&Q_ReservaPallet, "DS_ReservaPallet"};
    velta::db::Query Q_Reserva{"Q_Reserva"};
    velta::ui::DBText DBText10Estoque{this, "DBText10Estoque"};
    velta::ui::DBText DBText11{this, "DBText11"};
    velta::ui::DBText DBText14{this, "DBText14"};
    velta::ui::DBText DBText16{this, "DBText16"};
    velta::ui::DBText DBText17{this, "DBText17"};
    velta::ui::DBText DBText18{this, "DBText18"};
    velta::ui::SpeedButton btnAtualizaEstoque{this, "btnAtualizaEstoque"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::GroupBox gbReservas{this, "gbReservas"};
    velta::ui::SpeedButton btnReservaCaixa{this, "btnReservaCaixa"};
    velta::ui::SpeedButton btnExcluiReservaCaixa{this, "btnExcluiReservaCaixa"};
    velta::ui::SpeedButton btnReservaPallet{this, "btnReservaPallet"};
    velta::ui::SpeedButton btnExcluiReservaPallet{this, "btnExcluiReservaPallet"};
    velta::ui::KitGrid DBGridReservaCaixas{this, "DBGridReservaCaixas"};
    velta::ui::GridDBTableView DBGridReservaCaixasView{this, "DBGridReservaCaixasView"};
    velta::ui::KitGrid DBGridResrvaPallet{this, "DBGridResrvaPallet"};
    velta::ui::GridDBTableView DBGridResrvaPalletView{this, "DBGridResrvaPalletView"};
    velta::ui::Label lblFaltam{this, "lblFaltam"};
    velta::ui::Label lblFaltamValor{this, "lblFaltamValor"};
    velta::ui::Label lblTotalDoITem{this, "lblTotalDoITem"};
    velta::ui::Label lblTotalDoITemValor{this, "lblTotalDoITemValor"};
    // The commercial stock of `produto` for the order's company, warehouse
    // and shipping date (only while its group is shown).
    void Estoque_Vendas(const std::string& produto);
    // The sales quota of the item's product for the order's region and sector.
    void AbreDisponibilidade();
    // Reopens the item's box and pallet reservations and their figures.
    void AtualizaDadosReserva();
    // Units of the item still without a reservation.
    double FaltamReservar();
    void btnAtualizaEstoqueClick(velta::ui::Component* Sender);
    void SpeedButton1Click(velta::ui::Component* Sender);
    void btnReservaCaixaClick(velta::ui::Component* Sender);
    void btnReservaPalletClick(velta::ui::Component* Sender);
    void btnExcluiReservaCaixaClick(velta::ui::Component* Sender);
    void btnExcluiReservaPalletClick(velta::ui::Component* Sender);
    // The stock groups' visibility and the commercial stock of the opening.
    void ConfiguraEstoque();

    // ---- expedition and billing criteria (U_DigitacaoPedidoDetalheProduto_Criterio.cpp)
    velta::db::Query Q_CriterioExpedicao{"Q_CriterioExpedicao"};
    velta::db::UpdateSQL Upd_CriterioExpedicao{"Upd_CriterioExpedicao"};
    velta::db::DataSource DS_CriterioExpedicao{&Q_CriterioExpedicao, "DS_CriterioExpedicao"};
    velta::db::Query Q_Peso{"Q_Peso"};
    velta::ui::GroupBox gbFifoFefo{this, "gbFifoFefo"};
    velta::ui::RadioButton RBDataProducao{this, "RBDataProducao"};
    velta::ui::RadioButton RbDataValidade{this, "RbDataValidade"};
    velta::ui::KitGrid DBGrid1{this, "DBGrid1"};
    velta::ui::GridDBTableView DBGrid1View{this, "DBGrid1View"};
    int situacao_alteracao = 0;
    double peso_anterior = 0;
    double quantidade_pedido = 0;
    void ReabreCriterioExpedicao();
    void ConfiguraCriterioExpedicao();
    void ExibeColunasCriterio();
    void B_AdicionaClick(velta::ui::Component* Sender);
    void B_AlteraClick(velta::ui::Component* Sender);
    void B_ExcluiClick(velta::ui::Component* Sender);
    void Q_CriterioExpedicaoBeforePost(velta::db::Dataset& DataSet);
    // The item's units for its criteria (the components' units for a
    // product with a composition).
    double UnidadesDoItem();
    // Saves the item and puts it back into edit (before its criteria or
    // export references are written).
    void GravaEVoltaParaEdicao();

    // ---- export data (U_DigitacaoPedidoDetalheProduto_Exportacao.cpp)
    velta::db::Query Q_ItemPedidoExportacao{"Q_ItemPedidoExportacao"};
    velta::db::UpdateSQL Upd_ItemPedidoExportacao{"Upd_ItemPedidoExportacao"};
    velta::db::DataSource DS_ItemPedidoExportacao{&Q_ItemPedidoExportacao,
                                                  "DS_ItemPedidoExportacao"};
    velta::ui::GroupBox GroupBoxExp{this, "GroupBoxExp"};
    velta::ui::KitGrid cxGridExportacao{this, "cxGridExportacao"};
    velta::ui::GridDBTableView cxGridExportacaoView{this, "cxGridExportacaoView"};
    velta::ui::SpeedButton btnincluiNEEXP{this, "btnincluiNEEXP"};
    velta::ui::SpeedButton btnAlteraItemExp{this, "btnAlteraItemExp"};
    velta::ui::SpeedButton btnexcluiItemExp{this, "btnexcluiItemExp"};
    velta::ui::DBText dbtNomeExportacao{this, "dbtNomeExportacao"};
    velta::ui::Label lblQuantExpt{this, "lblQuantExpt"};
    velta::ui::Label lblpesoexpr{this, "lblpesoexpr"};
    velta::ui::DBEdit DBEditdrAWN{this, "DBEditdrAWN"};
    // The export tab and its indirect-export group by the order's category.
    void ConfiguraExportacao();
    // Refuses (message, silent abort) an indirect-export item whose
    // referenced quantities differ from its quantity in kilos.
    void validaQuantidadeExpIndireta();
    void PageControl1Change(velta::ui::Component* Sender);
    void btnincluiNEEXPClick(velta::ui::Component* Sender);
    void btnAlteraItemExpClick(velta::ui::Component* Sender);
    void btnexcluiItemExpClick(velta::ui::Component* Sender);
    void Q_ItemPedidoExportacaoBeforePost(velta::db::Dataset& DataSet);
    // The weight of one unit of the item (its average, else the stored
    // item's stock average or its product's net weight).
    double PesoUnidadeExportacao();

    // ---- state
    std::string Old_produto, New_produto;
    double sequencial_produto = 0;
    double vSequencialTabelaPreco = 0;
    bool vMultiTabelaAppPedido = false;
    bool AlteraPreco = false;
    double Codigo_Almoxarifado = 0;
    double Old_quantidade = 0, New_quantidade = 0;
    double Quantidade = 0;
    double xPeso = 0, MediaPeso = 0;
    int MediaQuantidade = 0;
    velta::rtl::Currency v_preco_tabela;
    double OldComissao = 0;
    std::string vUnidadeMedida;
    int vVisualizaCriterioFat = 0;
    bool Gravou = false;

    // ---- opening, saving, leaving
    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormActivate(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void B_NovoClick(velta::ui::Component* Sender) override;
    void B_GravaClick(velta::ui::Component* Sender) override;
    void B_SairClick(velta::ui::Component* Sender) override;
    void HabilitaAbasPedido();
    void HabilitaFormaExpedicao();
    bool UsuarioAlteraFormaExpedicao();
    int BloqueiaFormaExpedicao();
    void AvancaNovoItem(bool avanca);
    void FocaEditAposMensagem();
    void AdrockDBRadioGroup2Click(velta::ui::Component* Sender);

    // ---- product
    void Codigo_ProdutoEnter(velta::ui::Component* Sender);
    void Codigo_ProdutoExit(velta::ui::Component* Sender);
    void B_ProdutoClick(velta::ui::Component* Sender);
    void b_OrdemVendaClick(velta::ui::Component* Sender);
    void DBEdit9Exit(velta::ui::Component* Sender);
    void DBCheckBox2Click(velta::ui::Component* Sender);
    void btnDestinoAbateClick(velta::ui::Component* Sender);
    // "Critério Faturamento": the product, unit, quantity and unit value the
    // item is invoiced under (U_DigitacaoPedidoDetalheProduto_Faturamento.cpp).
    void b_DescFaturamentoClick(velta::ui::Component* Sender);
    void DBEdit4Exit(velta::ui::Component* Sender);
    void btnUnidadeClick(velta::ui::Component* Sender);
    void DBEdit6Exit(velta::ui::Component* Sender);
    void CalculaValorFaturamento();
    void dbedtDestinoAbateExit(velta::ui::Component* Sender);

    // ---- price table, price, units, totals, commission
    velta::rtl::Currency RetornaPrecoProduto(const std::string& produto);
    velta::rtl::Currency Arredonda(int casas, velta::rtl::Currency valor);
    bool TabelaPermiteAlterarPreco(double tabela);
    bool validaTabelaPrecoItem();
    void CalculaMedias();
    void Valor_Total();
    void VerificaExpedicao();
    bool ValidaPermissaoUsuario(double novoPercentualComissao);
    void cmbTabelaPrecoCloseUp(velta::ui::Component* Sender);
    void cmbTabelaPrecoExit(velta::ui::Component* Sender);
    void dbRgTipoUnidadeMedidaClick(velta::ui::Component* Sender);
    void dbRgTipoUnidadeMedidaExit(velta::ui::Component* Sender);
    void DBEdit2Enter(velta::ui::Component* Sender);
    void DBEdit2Exit(velta::ui::Component* Sender);
    void DBEdit3Exit(velta::ui::Component* Sender);
    void DBEdit5Exit(velta::ui::Component* Sender);
    void DBEdit1Exit(velta::ui::Component* Sender);

    // ---- FIFO campaign
    bool CampanhaVigente(const std::string& produto);
    void edtI_CamanhaFIFOExit(velta::ui::Component* Sender);
    void B_CampanhaClick(velta::ui::Component* Sender);
    // The campaign panel of the product chain: shown when a campaign of the
    // order's company, agent and table holds the product on the issue day.
    void OfereceCampanha();

private:
    void MontaTela();
    void MontaEstoque();
    void MontaCriterios();
    void MontaExportacao();
    void MontaCriterioFaturamento();
    void MontaTabelaPreco();
    void ExibeComissao();
    void PrecoNoProduto(bool produtoMudou);
    void PrecoNaQuantidade();
    void DefaultsDoProduto();
    void Travas();
    bool Editando() const;
    bool Inserindo() const;
    bool EmEdicao() const;
    void EditaItem();
    // Set while the product chain runs: a focus it moves away leaves the
    // product field again, which must not run the chain once more.
    bool saindoProduto_ = false;
};

extern TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto;
