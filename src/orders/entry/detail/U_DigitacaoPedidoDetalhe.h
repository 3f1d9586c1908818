#pragma once

// TF_DigitacaoPedidoDetalhe: the order detail ("Detalhe Pedido"). It edits
// the current order of the order list (its controls are bound to
// F_DigitacaoPedido->MainTable) and owns the order's items, Q_Item_Pedido.
//
// The implementation is split by concern:
//   U_DigitacaoPedidoDetalhe.cpp              form, controls, opening and modes
//   U_DigitacaoPedidoDetalhe_Itens.cpp        the item list, its actions and events
//   U_DigitacaoPedidoDetalhe_Gravacao.cpp     saving, closing and reopening the order
//   U_DigitacaoPedidoDetalhe_Verificacoes.cpp currency index, reserved number,
//                                             transfer orders, client's order number
//   U_DigitacaoPedidoDetalhe_Servicos.cpp     header rules of other screens' work,
//                                             answering as where a plant has them off
//   U_DigitacaoPedidoDetalhe_RegrasItem.cpp   the item rules before and after post
//                                             and the item dialog hand-over

#include <map>
#include <set>
#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "orders/prices/U_PrecoPedido.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/SqlStrings.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

// The currency index (CODIGO_INDICE) of the order's price table on companies
// of country 5860; 0 when none is known. Set by the opening and the
// price-table rule, read by the item list and the item dialog.
extern double CodigoIndiceTabelaPreco;

class TF_DigitacaoPedidoDetalhe : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_DigitacaoPedidoDetalhe")
public:
    explicit TF_DigitacaoPedidoDetalhe(velta::ui::Component* AOwner);
    ~TF_DigitacaoPedidoDetalhe() override;

    // ---- title, company and dates
    velta::ui::Panel pnlTitulo{this, "pnlTitulo"};
    velta::ui::DBText DBText13{this, "DBText13"};
    velta::ui::DBText txtSituacaoPedido{this, "txtSituacaoPedido"};
    velta::ui::DBText DBText14{this, "DBText14"};
    velta::ui::DBText DBText15{this, "DBText15"};
    velta::ui::DBText DBText17{this, "DBText17"};
    velta::ui::DBText dbCriacao{this, "dbCriacao"};
    velta::ui::KitButton B_FecharPedido{this, "B_FecharPedido"};
    velta::ui::KitButton B_SolicitaCredito{this, "B_SolicitaCredito"};

    // ---- header fields
    velta::ui::Panel pnlCabecalho{this, "pnlCabecalho"};
    velta::ui::Label lblCategoria{this, "lblCategoria"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};
    velta::ui::SpeedButton B_Categoria{this, "B_Categoria"};
    velta::ui::Label lblTabelaPreco{this, "lblTabelaPreco"};
    velta::ui::DBEdit DBEdit5{this, "DBEdit5"};
    velta::ui::SpeedButton B_TabelaPreco{this, "B_TabelaPreco"};
    velta::ui::Label lblCondicaoPagamento{this, "lblCondicaoPagamento"};
    velta::ui::DBEdit DBEdit6{this, "DBEdit6"};
    velta::ui::SpeedButton B_CondicaoPagamento{this, "B_CondicaoPagamento"};
    velta::ui::Label lblEspecie{this, "lblEspecie"};
    velta::ui::DBEdit DBEdit11{this, "DBEdit11"};
    velta::ui::SpeedButton B_EspeciePagamento{this, "B_EspeciePagamento"};
    velta::ui::Label lblCliente{this, "lblCliente"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};
    velta::ui::SpeedButton B_Cliente{this, "B_Cliente"};
    velta::ui::Label lblRepresentante{this, "lblRepresentante"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::SpeedButton b_representante{this, "b_representante"};
    velta::ui::Panel Panel_Secao{this, "Panel_Secao"};
    velta::ui::DBEdit DBEdit9{this, "DBEdit9"};
    velta::ui::SpeedButton b_secao{this, "b_secao"};
    velta::ui::Panel Panel_EquipeVenda{this, "Panel_EquipeVenda"};
    velta::ui::Label lblEquipeVenda{this, "lblEquipeVenda"};
    velta::ui::DBEdit dbEquipeVenda{this, "dbEquipeVenda"};
    velta::ui::SpeedButton b_EquipeVenda{this, "b_EquipeVenda"};
    velta::ui::Panel pnlDataEntrega{this, "pnlDataEntrega"};
    velta::ui::CheckBox CheckBox1{this, "CheckBox1"};
    velta::ui::DBDateEdit AdrockDBDateTimeEdit1{this, "AdrockDBDateTimeEdit1"};
    velta::ui::Panel pnlNotaDevolucao{this, "pnlNotaDevolucao"};
    velta::ui::DBEdit DBNotaDevolucao{this, "DBNotaDevolucao"};
    velta::ui::SpeedButton b_nota_dev{this, "b_nota_dev"};
    velta::ui::DBText DBtDev{this, "DBtDev"};
    velta::ui::Panel pnlNumeroReservado{this, "pnlNumeroReservado"};
    velta::ui::DBEdit dbtnumres{this, "dbtnumres"};
    velta::ui::DBEdit dbEdtSerieRes{this, "dbEdtSerieRes"};
    velta::ui::Panel pnlOrdem{this, "pnlOrdem"};
    velta::ui::DBEdit dbOrdemCarregamento{this, "dbOrdemCarregamento"};

    // ---- client situation and SEFAZ situation
    velta::ui::GroupBox gbSituacaoCliente{this, "gbSituacaoCliente"};
    velta::ui::Label Label20{this, "Label20"};
    velta::ui::Label lblLimiteCredito{this, "lblLimiteCredito"};
    velta::ui::Label lblSaldo{this, "lblSaldo"};
    velta::ui::DBText dbLimitePedidoC{this, "dbLimitePedidoC"};
    velta::ui::DBText dbLimiteCreditoC{this, "dbLimiteCreditoC"};
    velta::ui::DBText dbDebitoC{this, "dbDebitoC"};
    velta::ui::DBText dbPedPendenteC{this, "dbPedPendenteC"};
    velta::ui::DBText dbSaldoC{this, "dbSaldoC"};
    velta::ui::DBText dbSaldoR{this, "dbSaldoR"};
    velta::ui::Label lblColunaCliente{this, "lblColunaCliente"};
    velta::ui::Label lblColunaRede{this, "lblColunaRede"};
    velta::ui::Label lblTolerancia{this, "lblTolerancia"};
    velta::ui::Label lblDebito{this, "lblDebito"};
    velta::ui::Label lblPedidosPendentes{this, "lblPedidosPendentes"};
    velta::ui::Label lblSituacaoCliente{this, "lblSituacaoCliente"};
    velta::ui::DBText dbLimitePedidoR{this, "dbLimitePedidoR"};
    velta::ui::DBText dbLimiteCreditoR{this, "dbLimiteCreditoR"};
    velta::ui::DBText dbTolLimiteCreditoC{this, "dbTolLimiteCreditoC"};
    velta::ui::DBText dbTolLimiteCreditoR{this, "dbTolLimiteCreditoR"};
    velta::ui::DBText dbDebitoR{this, "dbDebitoR"};
    velta::ui::DBText dbPedPendenteR{this, "dbPedPendenteR"};
    velta::ui::Panel pnlVencimentos{this, "pnlVencimentos"};
    velta::ui::Label lblVencimentos{this, "lblVencimentos"};
    velta::ui::DBText dbVencimentos{this, "dbVencimentos"};
    velta::ui::Label lblMinimoParcela{this, "lblMinimoParcela"};
    velta::ui::DBText dbMinimoParcela{this, "dbMinimoParcela"};
    velta::ui::DBText DBText6{this, "DBText6"};
    velta::ui::SpeedButton btnAtualizaLimiteCredito{this, "btnAtualizaLimiteCredito"};
    velta::ui::DBMemo dbObsAtualizacaoLimiteCredito{this, "dbObsAtualizacaoLimiteCredito"};
    // The logo of the outside credit analysis of the client.
    velta::ui::Panel pnlLogoAnaliseCredito{this, "pnlLogoAnaliseCredito"};
    velta::ui::Image imgFoto{this, "imgFoto"};
    velta::ui::Panel pnlSituacaoPagamento{this, "pnlSituacaoPagamento"};
    velta::ui::SpeedButton btnSituacaoPagamento{this, "btnSituacaoPagamento"};
    velta::ui::GroupBox gbConsultaSefaz{this, "gbConsultaSefaz"};
    velta::ui::DBText txtSituacaoConsultaSefaz{this, "txtSituacaoConsultaSefaz"};
    velta::ui::KitButton btnHabilitaPedido{this, "btnHabilitaPedido"};
    velta::ui::Panel tabRemessaContaOrdemPanelSituacaoSEFAZ{
        this, "tabRemessaContaOrdemPanelSituacaoSEFAZ"};

    // ---- pages
    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet Tab_Produto{this, "Tab_Produto"};
    velta::ui::TabSheet TabSheet1{this, "TabSheet1"};
    velta::ui::TabSheet Tab_LocalEntrega{this, "Tab_LocalEntrega"};
    velta::ui::TabSheet TabFretes{this, "TabFretes"};
    velta::ui::TabSheet Tab_Exp{this, "Tab_Exp"};
    velta::ui::TabSheet tabRemessaContaOrdem{this, "tabRemessaContaOrdem"};
    velta::ui::TabSheet tabDistribuicaoRede{this, "tabDistribuicaoRede"};
    velta::ui::TabSheet tabComissao{this, "tabComissao"};

    // "&Produtos": the item grid and its buttons.
    velta::ui::Panel Panel2{this, "Panel2"};
    velta::ui::SpeedButton B_Adiciona{this, "B_Adiciona"};
    velta::ui::SpeedButton B_Altera{this, "B_Altera"};
    velta::ui::SpeedButton B_Exclui{this, "B_Exclui"};
    velta::ui::SpeedButton btnListaCortesProdutos{this, "btnListaCortesProdutos"};
    velta::ui::SpeedButton btnCortarProdutoPedido{this, "btnCortarProdutoPedido"};
    velta::ui::SpeedButton btnLiberarPrecoVenda{this, "btnLiberarPrecoVenda"};
    velta::ui::GroupBox gbQuantidadeNegociada{this, "gbQuantidadeNegociada"};
    velta::ui::Edit edtQuantidadePrevista{this, "edtQuantidadePrevista"};
    velta::ui::KitButton btnCalcular{this, "btnCalcular"};
    velta::ui::GroupBox gbAdicionaItensBO{this, "gbAdicionaItensBO"};
    velta::ui::KitButton B_AdicionaItens{this, "B_AdicionaItens"};
    velta::ui::KitButton b_Composicao{this, "b_Composicao"};
    velta::ui::KitGrid cxGridItens{this, "cxGridItens"};
    velta::ui::GridDBTableView cxGridItensDBTV{this, "cxGridItensDBTV"};
    velta::ui::Panel pnlMensagemGrid{this, "pnlMensagemGrid"};
    velta::ui::Label lblPesoBruto{this, "lblPesoBruto"};
    velta::ui::DBText dbPesoBruto{this, "dbPesoBruto"};
    velta::ui::PopupMenu PopupMenu5{this, "PopupMenu5"};
    velta::ui::MenuItem Adiciona2{this, "Adiciona2"};
    velta::ui::MenuItem Modifica2{this, "Modifica2"};
    velta::ui::MenuItem Exclui2{this, "Exclui2"};
    velta::ui::MenuItem N3{this, "N3"};
    velta::ui::MenuItem ListadeCortesdeProdutos1{this, "ListadeCortesdeProdutos1"};
    velta::ui::MenuItem CortarProduto1{this, "CortarProduto1"};
    velta::ui::MenuItem N4{this, "N4"};
    velta::ui::MenuItem IncluirProdutoBoletim1{this, "IncluirProdutoBoletim1"};
    velta::ui::MenuItem IncluirProdutoComposicao1{this, "IncluirProdutoComposicao1"};

    // "&Descontos", "&Entrega", "&Fretes", distribution and commission.
    velta::ui::Label lblDescontos{this, "lblDescontos"};
    velta::ui::Label lblDescontoPromocional{this, "lblDescontoPromocional"};
    velta::ui::DBEdit dbDescontoPromocional{this, "dbDescontoPromocional"};
    velta::ui::Label lblPercentualPromocional{this, "lblPercentualPromocional"};
    velta::ui::Label lblDescontoSuframa{this, "lblDescontoSuframa"};
    velta::ui::Label lblDescontoFinanceiro{this, "lblDescontoFinanceiro"};
    velta::ui::DBEdit dbDescontoFinanceiro{this, "dbDescontoFinanceiro"};
    velta::ui::Label lblPercentualFinanceiro{this, "lblPercentualFinanceiro"};
    velta::ui::Label lblDescontoEspecial{this, "lblDescontoEspecial"};
    velta::ui::DBEdit dbDescontoEspecial{this, "dbDescontoEspecial"};
    velta::ui::Label lblPercentualEspecial{this, "lblPercentualEspecial"};
    velta::ui::PageControl PgC_LocalEntrega{this, "PgC_LocalEntrega"};
    velta::ui::TabSheet TbS_Local{this, "TbS_Local"};
    velta::ui::TabSheet TbS_HistoricoReentrega{this, "TbS_HistoricoReentrega"};
    velta::ui::Label lblPedidoCliente{this, "lblPedidoCliente"};
    velta::ui::DBEdit DBEdit12{this, "DBEdit12"};
    velta::ui::CheckBox check_enderecoprincipal{this, "check_enderecoprincipal"};
    velta::ui::CheckBox check_outro{this, "check_outro"};
    velta::ui::Label lb_bairro_local_entrega{this, "lb_bairro_local_entrega"};
    velta::ui::Label lb_cidade_local_entrega{this, "lb_cidade_local_entrega"};
    velta::ui::Label lb_cep_local_entrega{this, "lb_cep_local_entrega"};
    velta::ui::Label lb_uf_local_entrega{this, "lb_uf_local_entrega"};
    velta::ui::DBLookupComboBox DBLookupComboBox2{this, "DBLookupComboBox2"};
    velta::ui::SpeedButton B_Local_Entrega{this, "B_Local_Entrega"};
    velta::ui::DBText txtEnderecoCliente{this, "txtEnderecoCliente"};
    velta::ui::DBText txtBairroCliente{this, "txtBairroCliente"};
    velta::ui::DBText txtCidadeCliente{this, "txtCidadeCliente"};
    velta::ui::DBText txtCepCliente{this, "txtCepCliente"};
    velta::ui::DBText txtUfCliente{this, "txtUfCliente"};
    velta::ui::KitGrid cxGridHistoricoReentrega{this, "cxGridHistoricoReentrega"};
    velta::ui::GridDBTableView cxGridHistoricoReentregaDBTV{this, "cxGridHistoricoReentregaDBTV"};
    velta::ui::Label lblPorto{this, "lblPorto"};
    velta::ui::DBEdit DBEdit14{this, "DBEdit14"};
    velta::ui::SpeedButton b_porto{this, "b_porto"};
    velta::ui::Label lblDescricaoPorto{this, "lblDescricaoPorto"};
    velta::ui::CheckBox chkCobrarFrete{this, "chkCobrarFrete"};
    velta::ui::Label lblValorFrete{this, "lblValorFrete"};
    velta::ui::DBEdit edtValorFrete{this, "edtValorFrete"};
    velta::ui::Label lblModalidadeFrete{this, "lblModalidadeFrete"};
    velta::ui::KitComboBox dblkModalidadeFrete{this, "dblkModalidadeFrete"};
    velta::ui::CheckBox ckbDistribuicaoRede{this, "ckbDistribuicaoRede"};
    velta::ui::SpeedButton btnDestinos{this, "btnDestinos"};
    velta::ui::KitGrid cxGridDistribuicaoRede{this, "cxGridDistribuicaoRede"};
    velta::ui::GridDBBandedTableView cxGridDistribuicaoRedeDBBTV{this,
                                                                 "cxGridDistribuicaoRedeDBBTV"};
    velta::ui::Label lblComissao{this, "lblComissao"};
    velta::ui::KitGrid cxGridComissao{this, "cxGridComissao"};
    velta::ui::GridDBTableView cxGridComissaoDBTV{this, "cxGridComissaoDBTV"};
    velta::ui::Label lblTotalComissao{this, "lblTotalComissao"};
    velta::ui::Label lblExportacao{this, "lblExportacao"};
    velta::ui::Label lblRemessa{this, "lblRemessa"};
    velta::ui::DBEdit DBEdit15{this, "DBEdit15"};

    // ---- observations (bound to the list's Q_Observacoes)
    velta::ui::Panel pnObervacao{this, "pnObervacao"};
    velta::ui::GroupBox gbObservacaoPedido{this, "gbObservacaoPedido"};
    velta::ui::DBMemo memoObservacaoPedido{this, "memoObservacaoPedido"};
    velta::ui::GroupBox gbObservacaoCorpoNota{this, "gbObservacaoCorpoNota"};
    velta::ui::DBMemo memoObservacaoCorpoNota{this, "memoObservacaoCorpoNota"};
    velta::ui::GroupBox gbObservacaoExpedicao{this, "gbObservacaoExpedicao"};
    velta::ui::DBMemo memoObservacaoExpedicao{this, "memoObservacaoExpedicao"};
    velta::ui::GroupBox gbObservacaoFaturamento{this, "gbObservacaoFaturamento"};
    velta::ui::DBMemo memoObservacaoFaturamento{this, "memoObservacaoFaturamento"};

    // ---- datasets
    // The order's items (cached updates through UpdQ_Item_Pedido).
    velta::db::Query Q_Item_Pedido{"Q_Item_Pedido"};
    velta::db::UpdateSQL UpdQ_Item_Pedido{"UpdQ_Item_Pedido"};
    velta::db::DataSource DSQ_Item_Pedido{&Q_Item_Pedido, "DSQ_Item_Pedido"};
    // The item update that also writes the commission (sales parameter
    // altera_comissao_item_pedido).
    velta::db::SqlStrings Q_UpdateItemPedido;
    // The order's gross weight.
    velta::db::Query Q_Peso{"Q_Peso"};
    velta::db::DataSource DS_Peso{&Q_Peso, "DS_Peso"};
    velta::db::Query Q_Categoria{"Q_Categoria"};
    velta::db::Query Q_Cliente{"Q_Cliente"};
    velta::db::Query Q_Credito_Cliente{"Q_Credito_Cliente"};
    velta::db::DataSource DsQ_Credito_Cliente{&Q_Credito_Cliente, "DsQ_Credito_Cliente"};
    velta::db::Query Q_LocalEntrega{"Q_LocalEntrega"};
    velta::db::DataSource DS_LocalEntrega{&Q_LocalEntrega, "DS_LocalEntrega"};
    // The freight modalities offered for the order, its default first.
    velta::db::Query Q_ModalidadePadrao{"Q_ModalidadePadrao"};
    velta::db::Query Q_EspecieCobranca{"Q_EspecieCobranca"};
    velta::db::Query Q_ItemDistribuicaoRede{"Q_ItemDistribuicaoRede"};
    velta::db::DataSource DS_ItemDistribuicaoRede{&Q_ItemDistribuicaoRede,
                                                  "DS_ItemDistribuicaoRede"};
    velta::db::UpdateSQL UPD_ItemDistribuicaoRede{"UPD_ItemDistribuicaoRede"};
    velta::db::Query Q_BuscaSituacao{"Q_BuscaSituacao"};
    velta::db::Query Q_HistoricoReentrega{"Q_HistoricoReentrega"};
    velta::db::DataSource DS_HistoricoReentrega{&Q_HistoricoReentrega, "DS_HistoricoReentrega"};
    velta::db::Query Q_ValidaBotaoSolicitaCredito{"Q_ValidaBotaoSolicitaCredito"};
    velta::db::Query Q_LogoAnaliseCredito{"Q_LogoAnaliseCredito"};
    // The agent's commission entries of the order.
    velta::db::Query Q_ItemComissao{"Q_ItemComissao"};
    velta::db::DataSource DS_ItemComissao{&Q_ItemComissao, "DS_ItemComissao"};

    // ---- form state
    bool Cliente_OK = false, Categoria_OK = false, TabelaPreco_OK = false,
         CondicaoPagamento_OK = false, EspeciePagamento_OK = false, Agente_OK = false,
         Secao_OK = false;
    bool NotaDevolucao_Ok = true;
    bool QuantidadePrevista_OK = true;
    bool DataEntrega_OK = true;
    bool GravandoPedido = false;
    bool FechandoPedido = false;
    bool permiteFechar = true;
    bool sair = false;
    bool exibeMensagem = true;
    bool modifica_item = false;
    bool inseriu = false;
    bool realiza_consulta = false;
    bool FEdicaoDoRomaneio = false;
    bool FConsultaRomaneio = false;
    bool v_gerado_automatico_ordem_transferencia = false;
    std::string vFiltro_digitacao_pedido;
    int vFiltroCategoriaVenda = 0;
    std::string vCota_Estoque_Segmentar;
    int limite_itens_pedido = 0;
    velta::rtl::Variant vUtilizaReplicacaoDados = 0;
    velta::rtl::Variant vUtilizaLimiteCreditoRpl;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    bool vProducaoSobEncomenda = false;
    int vExigeInfPedidoCompraXML = 0;
    int vExigeInfQtdeAuxiliar = 0;
    double vcodClienteAntigo = 0;
    double vcodClienteNovo = 0;
    int especie_pagamento_cliente_padrao = 0;
    std::string v_UF_Cliente;
    std::string vUf_Cliente;
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    std::string vTipoRepresentante;
    int especie_pagamento_cliente = 0;
    double v_codigo_pais_empresa = 0;
    double v_total_itens_nota = 0;
    bool vPERMITE_LIBERAR_PRECO_VENDA = false;
    bool vValidarCotaEstoqueComercial = false;
    std::string vUpdateItemPedido;
    double old_sequencial_produto = 0;
    double promocional_ate = 0, especial_ate = 0, financeiro_ate = 0;

    // ---- opening and modes
    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender);
    void FormActivate(velta::ui::Component* Sender) override;
    void habilitaDataEntrega();
    // The OnCommit hook: posts the list's observations after a save.
    void confirmaObservacoesPedido(bool Excluindo);

    // ---- items
    void B_AdicionaClick(velta::ui::Component* Sender);
    void B_AlteraClick(velta::ui::Component* Sender);
    void B_ExcluiClick(velta::ui::Component* Sender);
    void Q_Item_PedidoBeforeOpen(velta::db::Dataset& DataSet);
    void Q_Item_PedidoAfterOpen(velta::db::Dataset& DataSet);
    void Q_Item_PedidoBeforeInsert(velta::db::Dataset& DataSet);
    void Q_Item_PedidoAfterInsert(velta::db::Dataset& DataSet);
    void Q_Item_PedidoBeforeDelete(velta::db::Dataset& DataSet);
    void Q_Item_PedidoAfterDelete(velta::db::Dataset& DataSet);
    void Q_Item_PedidoAfterScroll(velta::db::Dataset& DataSet);
    void cxGridItensDBTVCustomDrawCell(int RecordIndex, velta::ui::CellStyle& Style);
    // Reopens the item list (and the weight) for the order.
    void ReabreItens();
    // Agent and client locked once the order has items.
    void TravaClienteAgente();

    // ---- item rules (U_DigitacaoPedidoDetalhe_RegrasItem.cpp)
    // The rule chain before an item is posted and the updates after it.
    void Q_Item_PedidoBeforePost(velta::db::Dataset& DataSet);
    void Q_Item_PedidoAfterPost(velta::db::Dataset& DataSet);
    // The item dialog (TF_DigitacaoPedidoDetalheProduto): created into its
    // global F_DigitacaoPedidoDetalheProduto with this form as owner; nullptr
    // when the dialog is not part of the library. LiberaDialogoItem frees it
    // and clears the global.
    TF_DetailGrid5* CriaDialogoItem();
    void LiberaDialogoItem();
    // The minimum prices of the item grid ("Preço Mínimo").
    void atualizaPrecoMinimoItens();

    // ---- item prices (U_PrecoPedido_Detalhe.cpp)
    // The product line of the item being entered (set by the item dialog).
    double sequencial_linha = 0;
    // The order's category needs approval (set by the maximum-price test).
    bool necessitaAprovacao = false;
    // The price list row of the last abrePrecoTabela.
    velta::orders::LinhaPrecoTabela Q_PPL_TABELA_PRECO;
    // The minimum price of each item of the open order, by item key.
    std::map<double, velta::rtl::Currency> vPrecoMinimoItens;
    void abrePrecoTabela(const velta::orders::ParametrosPrecoTabela& parametros);
    // Refuses (or, for a category that needs approval under "METODO_O",
    // warns about) a unit price above the maximum or released price.
    void validaPrecoMaximo(velta::rtl::Currency unitario, velta::rtl::Currency tabela,
                           velta::rtl::Currency liberado, velta::rtl::Currency maximo);
    velta::rtl::Currency arredondaValor(unsigned char casas, velta::rtl::Currency valor);
    velta::rtl::Currency truncaValor(unsigned char casas, double valor);
    // The minimum price of an item of the open order (0 when unknown).
    velta::rtl::Currency PrecoMinimoItem(double sequencialItem) const;

    // ---- saving, closing and reopening
    void B_NovoClick(velta::ui::Component* Sender) override;
    void B_GravaClick(velta::ui::Component* Sender) override;
    void B_SairClick(velta::ui::Component* Sender) override;
    void FormCloseQuery(velta::ui::Component* Sender, bool& CanClose);
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void B_FecharPedidoClick(velta::ui::Component* Sender);
    void fechaPedido();
    void ValidaFecharAutomatico();
    void ReabrirPedido();
    bool distribuicaoRedeGerada();
    bool alterarPedido();

    // ---- further checks
    void ValidaIndiceDolar();
    void ExibeNumeracaoReservada();
    void VerificaOrdemTransferencia(double pedido);
    void BloqueiaPedidoOrdemTransferencia();
    bool ValidaPedidoCliente();
    void Q_CategoriaAfterOpen(velta::db::Dataset& DataSet);

    // ---- agent and client (U_DigitacaoPedidoDetalhe_Cliente.cpp)
    void b_representanteClick(velta::ui::Component* Sender);
    void DBEdit1Exit(velta::ui::Component* Sender);
    void B_ClienteClick(velta::ui::Component* Sender);
    void DBEdit4Enter(velta::ui::Component* Sender);
    void DBEdit4Exit(velta::ui::Component* Sender);
    // The client's code, name, state and region, and its only agent.
    void carregaDadosCliente();
    void Q_ClienteAfterOpen(velta::db::Dataset& DataSet);
    // The text of the price-table query ("L": the search list).
    // The price tables' select of the order (its parameters into `parametros`).
    void alimentaSqlTabelaPreco(const std::string& pTipo, std::string& sql,
                                velta::db::Params& parametros);
    double buscaEspecieCobrancaPadrao(double sequencialCondicaoPagamento, double codigoCategoria,
                                      double codigoCliente, double codigoEmpresa);
    // Reloads the delivery place of the order's client.
    void RecarregaLocalEntrega();
    void DBEdit15Exit(velta::ui::Component* Sender);

    // ---- sales team and commercial section (U_DigitacaoPedidoDetalhe_Equipe.cpp)
    void b_EquipeVendaClick(velta::ui::Component* Sender);
    void dbEquipeVendaExit(velta::ui::Component* Sender);
    void b_secaoClick(velta::ui::Component* Sender);
    void DBEdit9Exit(velta::ui::Component* Sender);

    // ---- delivery place, redelivery history and port (U_DigitacaoPedidoDetalhe_Entrega.cpp)
    void check_enderecoprincipalClick(velta::ui::Component* Sender);
    void check_outroClick(velta::ui::Component* Sender);
    void B_Local_EntregaClick(velta::ui::Component* Sender);
    void DBLookupComboBox2CloseUp(velta::ui::Component* Sender);
    void DBLookupComboBox2Exit(velta::ui::Component* Sender);
    void Q_HistoricoReentregaBeforeOpen(velta::db::Dataset& DataSet);
    void b_portoClick(velta::ui::Component* Sender);
    void DBEdit14Exit(velta::ui::Component* Sender);

    // ---- category, price table, condition, species (U_DigitacaoPedidoDetalhe_Comercial.cpp)
    void B_CategoriaClick(velta::ui::Component* Sender);
    void B_TabelaPrecoClick(velta::ui::Component* Sender);
    void B_CondicaoPagamentoClick(velta::ui::Component* Sender);
    void B_EspeciePagamentoClick(velta::ui::Component* Sender);
    void DBEdit3Exit(velta::ui::Component* Sender);
    void DBEdit5Exit(velta::ui::Component* Sender);
    void DBEdit6Exit(velta::ui::Component* Sender);
    void DBEdit11Exit(velta::ui::Component* Sender);
    // Every header flag of a new order is set.
    bool CabecalhoCompleto() const;
    // A complete new header opens the item entry.
    void AbreItensSeCompleto();
    int QuantidadeItensPedido();
    void HabilitaCondicaoPagamento();
    bool ValidaTabelaPreco();
    bool validaPedidoMinimo();

    // ---- client credit panel and limits (U_DigitacaoPedidoDetalhe_Credito.cpp)
    // Reloads Q_Cliente and the credit figures (live or from the replicated
    // history, refreshed once per opening).
    void atualizaCreditoCliente();
    bool UltrapassouLimiteCredito(bool atualizaItem = false,
                                  velta::rtl::Currency valorPendente = {});
    bool UltrapassouLimitePedido(velta::rtl::Currency valorPendente = {});
    bool UltrapassouLimiteDia(velta::rtl::Currency valorPendente = {});
    void registraOcorrenciaCliente(const std::string& historico, double codigoCliente);
    void Q_Credito_ClienteAfterOpen(velta::db::Dataset& DataSet);
    void btnAtualizaLimiteCreditoClick(velta::ui::Component* Sender);
    void prcAtualizaHistCreditoCliente();
    // The refusal of adding `valor` to the order by the client's credit,
    // per-order or per-day limit (its message; empty when it passes). Reloads
    // the client's figures first.
    std::string LimiteCreditoUltrapassado(velta::rtl::Currency valor, bool atualizaItem = true);

    // ---- re-invoicing of a return report's goods, origin "BO"
    //      (U_DigitacaoPedidoDetalhe_Refaturamento.cpp)
    // The report's items for the order's client, by product.
    velta::db::Query Q_boletim_ocorrencia_dev_item{"Q_boletim_ocorrencia_dev_item"};
    void MontaRefaturamento();
    void B_AdicionaItensClick(velta::ui::Component* Sender);
    void b_ComposicaoClick(velta::ui::Component* Sender);
    // The credit checks of a re-invoiced item worth `valor` and the header's
    // total; refuses by aborting.
    void Q_IncluirItemRefaturamentoBeforePost(velta::rtl::Currency valor);
    // The return invoice of the order (an open inbound invoice of a category
    // that asks for a return report).
    void DBNotaDevolucaoExit(velta::ui::Component* Sender);
    void b_nota_devClick(velta::ui::Component* Sender);

    // ---- item cuts (U_DigitacaoPedidoDetalhe_Cortes.cpp)
    // The item may be cut (none of its lots is expedited); otherwise the
    // message naming its product is shown.
    bool PermiteCortarProduto(double sequencialItemPedido);
    void btnCortarProdutoPedidoClick(velta::ui::Component* Sender);
    void btnListaCortesProdutosClick(velta::ui::Component* Sender);
    void LigaCortes();
    // The pause after a failed refresh of the credit history, on the user
    // interface's clock (a scripted run moves that clock instead of waiting).
    static void PausaPadrao(int milissegundos);

    // ---- chain-store distribution (U_DigitacaoPedidoDetalhe_Distribuicao.cpp)
    void ckbDistribuicaoRedeClick(velta::ui::Component* Sender);
    void btnDestinosClick(velta::ui::Component* Sender);
    void cxGridDistribuicaoRedeExit(velta::ui::Component* Sender);
    // The current row's distributed total with column `coluna` as `novoValor`.
    double calculaTotalDistribuido(const velta::rtl::Variant& novoValor, int coluna);
    // The validator of quantity column `coluna`: false (after the error box)
    // when the total would exceed the item's quantity.
    bool ValidaQuantidadeDistribuida(int coluna, const velta::rtl::Variant& valor);
    void completaDistribuicaoRede();
    void montaGradeDistribuicaoRede();
    void Q_ItemDistribuicaoRedeBeforePost(velta::db::Dataset& DataSet);
    void Q_ItemDistribuicaoRedeAfterPost(velta::db::Dataset& DataSet);

    // ---- release of an order without SEFAZ confirmation (U_DigitacaoPedidoDetalhe_Sintegra.cpp)
    void btnHabilitaPedidoClick(velta::ui::Component* Sender);
    // "Solicitar &Crédito": shown while the credit analysis is on for the
    // current company, enabled for a user who may ask for credit.
    void AjustaBotaoSolicitaCredito();
    // A new credit-limit request of the order's client (origin "PD").
    void B_SolicitaCreditoClick(velta::ui::Component* Sender);
    // The card-payment history button of the payment situation panel.
    void MontaHistoricoPagamento();
    // Shows the order's card-payment history.
    void btnSituacaoPagamentoClick(velta::ui::Component* Sender);
    void exibeLimitesRede();
    void ajustaPainelSituacaoCliente();
    void configuraAbasCategoria();
    void Visualiza_Descontos();
    // The SEFAZ query applies to the order's client and the category.
    bool ativaConsultaSEFAZ(double categoriaPedido);
    // The SEFAZ label and "&Habilitar Pedido" for a situation letter.
    void mostraSituacaoSefaz(const std::string& situacao);
    void ajustaQuantidadeNegociada();
    void ajustaTelaSituacao();
    void atualizaCorSituacaoPedido();
    void atualizaSituacao();
    void carregaModalidadeFretePadrao();
    // Freight (U_DigitacaoPedidoDetalhe_Frete.cpp): a modality other than 0
    // and 3 takes the charge to the client off.
    void dblkModalidadeFreteCloseUp(velta::ui::Component* Sender);
    void cxDBCheckBox1PropertiesChange(velta::ui::Component* Sender);
    void ajustaAlturaPaineis();
    bool pedidoFilhoSemNotaAutorizada();
    void DBEdit12Exit(velta::ui::Component* Sender);
    void PageControl1Change(velta::ui::Component* Sender);
    bool pedidoFilhoDistribuicao();
    void habilitaObservacoesFilho();
    // ---- card payment link (U_PagamentoCartaoPedido_Detalhe.cpp)
    void GeraSuperLinkCartao();
    void ExcluiSuperLinkCartao();
    // Reopens Q_EspecieCobranca for the order; true for a card species.
    bool EspecieCartao();
    // ---- price release and negotiated quantity (U_DigitacaoPedidoDetalhe_Liberacao.cpp)
    // An existing release of the current item (its own before a general one).
    velta::db::Query Q_LiberacaoPreco{"Q_LiberacaoPreco"};
    // The hidden release list F_LiberacaoPreco, created with the detail and
    // freed with it; the handlers of the release and mix controls.
    void CriaListaLiberacao();
    void LiberaListaLiberacao();
    void btnLiberarPrecoVendaClick(velta::ui::Component* Sender);
    // RESTANTE_MIX_PRODUTO: the expected quantity less the items' factor
    // quantities (rounded half to even), never below 0.
    void calculaRestanteMix();
    void edtQuantidadePrevistaExit(velta::ui::Component* Sender);
    void btnCalcularClick(velta::ui::Component* Sender);
    void Visualiza_Comissao();
    // The code of the user's only sales team that holds the agent (agent
    // code 0: any member); 0 with no such team or several.
    double equipeVendaRepresentante(double representante);

private:
    std::string SqlCategorias(const std::string& filtroExtra) const;
    bool ValorInformado(velta::ui::DBEdit& edit, const char* campo);
    void PreencheEspecie(const velta::rtl::Variant& descricao, const velta::rtl::Variant& tipo,
                         const velta::rtl::Variant& valida, const velta::rtl::Variant& minimo);
    void InstalaEventosComerciais();
    void InstalaEventosCliente();
    void PreencheCabecalhoDoCliente();
    bool AgenteValido();
    void MontaDistribuicaoRede();
    void AbreCreditoCliente();
    // The per-order limit: the client's own, else the head office's (0: none).
    velta::rtl::Currency LimitePedidoCliente();
    void MontaTela();
    void MontaAbaDescontos();
    void MontaSituacao();
    void MontaAbaComissao();
    // The rows and columns of the client's credit panel.
    void MontaPainelCredito();
    // The 50 store-quantity columns of the distribution grid editable or not.
    void ColunasDistribuicaoEditaveis(bool editaveis);
    void MontaAbaEntrega();
    // Reopens Q_LocalEntrega for the order's client: `localEntrega` 1 reads
    // the places too; `local` 0 keeps every place.
    void AbreLocalEntrega(int localEntrega, const velta::rtl::Variant& local);
    // The four place labels from the query's current row (cleared without
    // a row or without a chosen place).
    void MostraLocalEntrega();
    void EscolheEnderecoPrincipal(bool principal);
    void MontaItens();
    void MontaDatasetsItens();
    void MontaDatasets();
    // The order record (the list's MainTable).
    velta::db::Query& Pedido() const;
    // The order record is being inserted or edited.
    bool PedidoEmEdicao() const;
    void EditaPedido();
    // Focuses `campo` and opens the global search on `sql`; a chosen value
    // is written into the order's `coluna` (the order put in edit first):
    // true then, false on cancel or without the search dialog.
    bool EscolheNaPesquisa(velta::ui::WinControl& campo, const std::string& sql, int resultado,
                           int padrao, int operador, const char* coluna,
                           const velta::db::Params& parametros = {});
    // Item buttons of the opening, by the billing method (step 24).
    void BotoesItensPorFaturamento();
    bool tratandoAdiciona_ = false;
    // The field exits running now: a focus move inside an exit leaves the
    // field again, and that second exit does nothing.
    std::set<const velta::ui::Component*> saidasEmCurso_;
    friend class SaidaDeCampo;
    bool sincronizandoFrete_ = false;
    velta::rtl::Currency valorItemExcluido_;
};

extern TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe;

// The billing console's "Editar Pedido": the list created without being
// shown, narrowed to the one order, the detail opened on it in edit state
// with FEdicaoDoRomaneio set, both freed afterwards. False when the user
// cannot see the order (the list found no row).
// `origem` "BO": the order of a return report's re-invoicing (the report
// screens hand over its context, see U_DigitacaoPedidoRefaturamento.h).
bool EditaPedidoDoRomaneio(velta::ui::Component* owner, double sequencialPedido,
                           const std::string& origem = "CA");

// The payment condition `condicao` (its sequence) is usable with price table
// number `numero`: a table by condition lists it, a table by product has an
// item with it, a unit table takes any condition.
bool CondicaoUsavelNaTabela(const velta::rtl::Variant& numero, const velta::rtl::Variant& condicao);
// The SQL condition of the same rule for a table aliased T and the condition
// sequence given by the expression `condicao`.
std::string SqlCondicaoUsavelNaTabela(const std::string& condicao);
// The client's situation allows the condition (for the company, or for any
// company), and the condition has instalments.
bool CondicaoAutorizadaCliente(const velta::rtl::Variant& cliente,
                               const velta::rtl::Variant& condicao,
                               const velta::rtl::Variant& empresa);
bool CondicaoTemParcelas(const velta::rtl::Variant& condicao);

// The addresses of a client's entity and of the client: each postal code
// has its city and the city its IBGE code, or the message names what is
// missing and the action aborts.
void ValidaEnderecosCliente(const velta::rtl::Variant& codigoCliente);
