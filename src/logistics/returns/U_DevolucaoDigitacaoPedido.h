#pragma once

// TF_DevolucaoDigitacaoPedido, "Digitação Pedido": the order that a goods
// return generates for the returned goods (re-invoiced, bonified or replaced
// for the client). It owns no header dataset: its header controls edit the
// return wizard's order (Q_Pedido, whose posting runs the wizard's header
// checks) and its items are never typed: "&Adiciona Itens" copies the
// returned items, "&Composição" replaces an item by its components, and the
// grid only edits quantities, prices and billing columns. "&Grava" puts the
// orders saved in this run into one new released load with the return's
// transport data. Inside a goods return nothing here commits: the owner of
// the return's transaction keeps or undoes it all.
//
// The implementation is split by concern:
//   U_DevolucaoDigitacaoPedido.cpp           form, showing, discounts, saving, closing
//   U_DevolucaoDigitacaoPedido_Cabecalho.cpp the header's searches and field checks
//   U_DevolucaoDigitacaoPedido_Itens.cpp     the items, their copy and their rules

#include <memory>
#include <string>

#include "framework/forms/C_DetailGrid2.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

struct ContextoDevolucao;

class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_DevolucaoDigitacaoPedido")
public:
    explicit TF_DevolucaoDigitacaoPedido(velta::ui::Component* AOwner,
                                         std::string name = "F_DevolucaoDigitacaoPedido");
    ~TF_DevolucaoDigitacaoPedido() override;

    // ---- header
    velta::ui::Panel pnlCabecalho{this, "pnlCabecalho"};
    velta::ui::Label lblEmpresa{this, "lblEmpresa"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::DBText txtRazaoSocial{this, "txtRazaoSocial"};
    velta::ui::Label lblPedido{this, "lblPedido"};
    velta::ui::DBText txtNumeroPedido{this, "txtNumeroPedido"};
    velta::ui::Panel pnlRegiaoVenda{this, "pnlRegiaoVenda"};
    velta::ui::Label lblRegiaoVenda{this, "lblRegiaoVenda"};
    velta::ui::DBEdit DBEdit7{this, "DBEdit7"};
    velta::ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
    velta::ui::DBText txtRegiaoVenda{this, "txtRegiaoVenda"};
    velta::ui::Panel pnlEquipeVenda{this, "pnlEquipeVenda"};
    velta::ui::Label lblEquipeVenda{this, "lblEquipeVenda"};
    velta::ui::DBEdit dbEquipeVenda{this, "dbEquipeVenda"};
    velta::ui::SpeedButton b_EquipeVenda{this, "b_EquipeVenda"};
    velta::ui::DBText txtEquipeVenda{this, "txtEquipeVenda"};
    velta::ui::Label lblData{this, "lblData"};
    velta::ui::DBText txtDataEmissao{this, "txtDataEmissao"};
    velta::ui::CheckBox CheckBox1{this, "CheckBox1"};
    velta::ui::DBDateEdit dtDataEntrega{this, "dtDataEntrega"};
    velta::ui::Label lblAgente{this, "lblAgente"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::SpeedButton b_representante{this, "b_representante"};
    velta::ui::DBText txtAgente{this, "txtAgente"};
    velta::ui::Label lblCliente{this, "lblCliente"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};
    velta::ui::SpeedButton b_Cliente{this, "b_Cliente"};
    velta::ui::DBText txtCliente{this, "txtCliente"};
    velta::ui::Panel Panel_Secao{this, "Panel_Secao"};
    velta::ui::Label lblSecao{this, "lblSecao"};
    velta::ui::DBEdit DBEdit9{this, "DBEdit9"};
    velta::ui::SpeedButton b_secao{this, "b_secao"};
    velta::ui::DBText txtSecao{this, "txtSecao"};
    velta::ui::Label lblCategoria{this, "lblCategoria"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};
    velta::ui::SpeedButton B_Categoria{this, "B_Categoria"};
    velta::ui::DBText txtCategoria{this, "txtCategoria"};
    velta::ui::Label lblTabelaPreco{this, "lblTabelaPreco"};
    velta::ui::DBEdit DBEdit5{this, "DBEdit5"};
    velta::ui::SpeedButton B_TabelaPreco{this, "B_TabelaPreco"};
    velta::ui::DBText txtTabelaPreco{this, "txtTabelaPreco"};
    velta::ui::Label lblCondicao{this, "lblCondicao"};
    velta::ui::DBEdit DBEdit6{this, "DBEdit6"};
    velta::ui::SpeedButton B_CondicaoPagamento{this, "B_CondicaoPagamento"};
    velta::ui::DBText txtCondicao{this, "txtCondicao"};
    velta::ui::Label lblEspecie{this, "lblEspecie"};
    velta::ui::DBEdit DBEdit11{this, "DBEdit11"};
    velta::ui::SpeedButton B_EspeciePagamento{this, "B_EspeciePagamento"};
    velta::ui::DBText txtEspecie{this, "txtEspecie"};
    velta::ui::SpeedButton B_Devolucao{this, "B_Devolucao"};

    // ---- client situation
    velta::ui::GroupBox gbSituacaoCliente{this, "gbSituacaoCliente"};
    velta::ui::DBText txtSituacaoCliente{this, "txtSituacaoCliente"};
    velta::ui::Label lblLimitePedido{this, "lblLimitePedido"};
    velta::ui::DBText txtLimitePedido{this, "txtLimitePedido"};
    velta::ui::Label lblLimiteCredito{this, "lblLimiteCredito"};
    velta::ui::DBText txtLimiteCredito{this, "txtLimiteCredito"};
    velta::ui::Label lblDebito{this, "lblDebito"};
    velta::ui::DBText txtDebito{this, "txtDebito"};
    velta::ui::Label lblSaldo{this, "lblSaldo"};
    velta::ui::DBText txtSaldo{this, "txtSaldo"};

    // ---- tabs
    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet tabProdutos{this, "tabProdutos"};
    velta::ui::TabSheet tabObservacoes{this, "tabObservacoes"};
    velta::ui::TabSheet tabDescontos{this, "tabDescontos"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::Button b_adiciona{this, "b_adiciona"};
    velta::ui::Button b_Composicao{this, "b_Composicao"};
    velta::ui::Button b_ExcluiItem{this, "b_ExcluiItem"};
    velta::ui::Label lblValorTotal{this, "lblValorTotal"};
    velta::ui::Label txtValorTotal{this, "txtValorTotal"};
    velta::ui::Label lblPesoTotal{this, "lblPesoTotal"};
    velta::ui::DBText txtPesoTotal{this, "txtPesoTotal"};
    velta::ui::Label lblObsFaturamento{this, "lblObsFaturamento"};
    velta::ui::DBMemo memoObsFaturamento{this, "memoObsFaturamento"};
    velta::ui::Label lblObsExpedicao{this, "lblObsExpedicao"};
    velta::ui::DBMemo memoObsExpedicao{this, "memoObsExpedicao"};
    velta::ui::Label lblObsRomaneio{this, "lblObsRomaneio"};
    velta::ui::Memo memoObsRomaneio{this, "memoObsRomaneio"};
    velta::ui::Label lblDescontoPromocional{this, "lblDescontoPromocional"};
    velta::ui::DBEdit edtDescontoPromocional{this, "edtDescontoPromocional"};
    velta::ui::Label lblPctPromocional{this, "lblPctPromocional"};
    velta::ui::Label lblDescontoEspecial{this, "lblDescontoEspecial"};
    velta::ui::DBEdit edtDescontoEspecial{this, "edtDescontoEspecial"};
    velta::ui::Label lblPctEspecial{this, "lblPctEspecial"};
    velta::ui::Label lblDescontoFinanceiro{this, "lblDescontoFinanceiro"};
    velta::ui::DBEdit edtDescontoFinanceiro{this, "edtDescontoFinanceiro"};
    velta::ui::Label lblPctFinanceiro{this, "lblPctFinanceiro"};

    // ---- datasets
    velta::db::Query Q_Item_Pedido{"Q_Item_Pedido"};
    velta::db::UpdateSQL UpdQ_Item_Pedido{"UpdQ_Item_Pedido"};
    velta::db::DataSource DSQ_Item_Pedido{&Q_Item_Pedido, "DSQ_Item_Pedido"};
    velta::db::Query Q_Peso{"Q_Peso"};
    velta::db::DataSource DS_Peso{&Q_Peso, "DS_Peso"};
    velta::db::Query Q_Cliente{"Q_Cliente"};
    velta::db::Query Q_Credito_Cliente{"Q_Credito_Cliente"};
    velta::db::DataSource DS_Credito_Cliente{&Q_Credito_Cliente, "DS_Credito_Cliente"};
    velta::db::Query Q_VerificaPermissao{"Q_VerificaPermissao"};

    // ---- screen state
    std::string vFiltro_digitacao_pedido;
    int vFiltroCategoriaVenda = 0;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int especie_pagamento_cliente = 0;
    bool vRepresentanteDigitando = false;
    bool efetivado = false;
    bool Historico_Pedido = false;
    // The receivable title of the client's history ("&Devolução").
    double tituloHistorico = 0;

    // UTILIZA_TABELA_PRECO of the configuration is 1.
    bool ValidaTabelaPreco();
    void Visualiza_Descontos();
    // VISUALIZAR_PEDIDOS of the user's permission row (0 without one).
    double VisualizarPedidos() const;

    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void B_NovoClick(velta::ui::Component* Sender) override;
    void B_GravaClick(velta::ui::Component* Sender) override;
    // Inside a goods return the save commits nothing: post and write under
    // a savepoint of the return's transaction.
    void Grava() override;
    void CheckBox1Click(velta::ui::Component* Sender);
    void B_DevolucaoClick(velta::ui::Component* Sender);

    // ---- header searches and field exits
    void SpeedButton1Click(velta::ui::Component* Sender);
    void SpeedButton2Click(velta::ui::Component* Sender);
    void b_EquipeVendaClick(velta::ui::Component* Sender);
    void b_representanteClick(velta::ui::Component* Sender);
    void b_ClienteClick(velta::ui::Component* Sender);
    void b_secaoClick(velta::ui::Component* Sender);
    void B_CategoriaClick(velta::ui::Component* Sender);
    void B_TabelaPrecoClick(velta::ui::Component* Sender);
    void B_CondicaoPagamentoClick(velta::ui::Component* Sender);
    void B_EspeciePagamentoClick(velta::ui::Component* Sender);
    void DBEdit2Exit(velta::ui::Component* Sender);
    void DBEdit7Exit(velta::ui::Component* Sender);
    void dbEquipeVendaExit(velta::ui::Component* Sender);
    void DBEdit1Exit(velta::ui::Component* Sender);
    void DBEdit4Exit(velta::ui::Component* Sender);
    void DBEdit9Exit(velta::ui::Component* Sender);
    void DBEdit3Exit(velta::ui::Component* Sender);
    void DBEdit5Exit(velta::ui::Component* Sender);
    void DBEdit6Exit(velta::ui::Component* Sender);
    void DBEdit11Exit(velta::ui::Component* Sender);

    // ---- items
    void b_adicionaClick(velta::ui::Component* Sender);
    void b_ComposicaoClick(velta::ui::Component* Sender);
    void b_ExcluiItemClick(velta::ui::Component* Sender);
    void AbreItens();
    // The order's total under the grid ("Valor Total Pedido").
    velta::rtl::Currency TotalPedido() const;
    void Q_Item_PedidoBeforePost(velta::db::Dataset& DataSet);
    void Q_Item_PedidoAfterPost(velta::db::Dataset& DataSet);
    void Q_Item_PedidoAfterDelete(velta::db::Dataset& DataSet);
    void DBGrid1ColExit(velta::ui::Component* Sender);
    void DBGrid1KeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                        velta::ui::ShiftState Shift);

    // The goods return (the wizard's context); never cached.
    ContextoDevolucao& Contexto() const;

private:
    void MontaCabecalho();
    void MontaAbas();
    void MontaDatasets();
    void AbreClienteSituacao();
    void AbreCliente();
    void AbreCreditoCliente();
    void RegraDataEntrega();
    void CriaRomaneio();
    // Deletes the order with its items and its link to the return.
    void ExcluiPedido(double pedido);
    // The wizard's order query.
    velta::db::Query& Pedido() const;
    bool PedidoEmEdicao() const;
    void EditaPedido();
    // Post and write the order under a savepoint, back in edit afterwards.
    void GravaPedido();
    // A field exit acts: a value other than empty and 0 and a changed order.
    bool ExitAge(const char* campo) const;
    // The global search over `sql`; a pick goes into `campo` and runs `saida`.
    void Pesquisa(velta::ui::DBEdit& edit, const char* campo, const std::string& sql, int resultado,
                  int padrao, int operador, const velta::db::Params& parametros,
                  void (TF_DevolucaoDigitacaoPedido::*saida)(velta::ui::Component*));
    void DefineCampo(const char* campo, const velta::rtl::Variant& valor);
    velta::rtl::Variant Campo(const char* campo) const;
    void MontaItens();
    // The order's total, the items' totals summed in exact cents.
    velta::rtl::Currency totalPedido_;
    mutable std::shared_ptr<ContextoDevolucao> semDevolucao_;
};

extern TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido;
