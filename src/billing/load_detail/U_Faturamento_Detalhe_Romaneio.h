/*
 * Declares the form as one object that directly holds its controls, queries and state, so that
 * building the object builds them too. Opening goes through numbered steps: the freight and
 * document queries at step 3, the clients at step 5, the freight-closing display at step 8. After
 * that, exit, click and dataset handlers react to the user, and the save and close overrides end
 * the session. The load's own fields live in the console's row, while items, freight per order,
 * certificates and payments are edited through queries declared here. Handlers of different pages
 * therefore meet in the same datasets and state fields.
 */
#pragma once

// TF_Faturamento_Detalhe_Romaneio ("Detalhes Romaneio"): the load completed
// before it is billed. A record-edit dialog on the billing console's own load
// row (F_Faturamento->Q_Romaneio): what is typed here is posted into the
// console's dataset and written by the base form's Grava.
//
// The implementation is split by concern:
//   U_Faturamento_Detalhe_Romaneio.cpp           controls and pages
//   U_Faturamento_Detalhe_Romaneio_Datasets.cpp  the form's queries
//   U_Faturamento_Detalhe_Romaneio_Abertura.cpp  opening, locking, height
//   U_Faturamento_Detalhe_Romaneio_Gravacao.cpp  saving and closing
//   U_Faturamento_Detalhe_Romaneio_Transporte.cpp carrier, weighing, plate,
//                                                CT-e order, second deliverer,
//                                                predominant product, CEPs
//   U_Faturamento_Detalhe_Romaneio_PaginaFrete.cpp the "Frete" page, freight
//                                                calculation and closing
//   U_Faturamento_Detalhe_Romaneio_FretePedido.cpp freight per order, ICMS
//                                                retention on order freight
//   U_Faturamento_Detalhe_Romaneio_FreteDados.cpp  the freight queries
//   U_Faturamento_Detalhe_Romaneio_Encerramento.cpp closing and reopening
//   U_Faturamento_Detalhe_Romaneio_Equipe.cpp    vehicle, crew, sector and
//                                                product searches and exits
//   U_Faturamento_Detalhe_Romaneio_Documentos.cpp certificates, toll vouchers,
//                                                freight payments
//   U_Faturamento_Detalhe_Romaneio_Itens.cpp     items, missing mark, weights
//   U_Faturamento_Detalhe_Romaneio_ArquivoPesos.cpp  the weights file
//   U_Faturamento_Detalhe_Romaneio_Credito.cpp   client credit and limits
//   U_Faturamento_Detalhe_Romaneio_RetornoArmazem.cpp the warehouse return file

#include <memory>
#include <string>
#include <vector>

#include "billing/load_detail/ArquivoRetornoArmazem.h"
#include "billing/load_detail/FreteRomaneio.h"
#include "framework/forms/C_DetailGrid2.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

// Only the name is needed here, because Console() returns a reference. A source file that touches
// the console's members has to include the console's header itself.
class TF_Faturamento;

// Two datasets go by the name Q_Romaneio. Inside this class the plain name means the member
// declared below, the form's own look at the load; the row being edited belongs to the console and
// is reached through Romaneio(). Mixing them up still compiles, but a value meant for the load has
// to go into the console's row to be written by the save. Console() returns a reference, so
// callers get no null to test when there is no console.
class TF_Faturamento_Detalhe_Romaneio : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Faturamento_Detalhe_Romaneio")
public:
    // When the constructor body starts, each member below has already been built, mostly from an
    // owner and a name alone. Parents, positions, captions, SQL, data bindings and event links are
    // still to be set at that point, and the private Monta and Liga methods are there for such
    // work. The explicit keyword keeps a component pointer from being converted into a form
    // silently.
    explicit TF_Faturamento_Detalhe_Romaneio(velta::ui::Component* AOwner);
    // Members are destroyed in reverse order of declaration. A data source therefore goes before
    // the query it points to, and the datasets go before the controls declared above them, so
    // nothing that runs during destruction may read a field through those controls. cPedidoFrete
    // is released in the same pass and needs no explicit delete.
    ~TF_Faturamento_Detalhe_Romaneio() override;

    // ---- tool bar
    velta::ui::SpeedButton b_ImportaPesos{this, "b_ImportaPesos"};
    // Calculating and closing the freight are separate clicks with separate handlers. What tells a
    // closed freight from a merely calculated one is the load's DATA_FECHAMENTO_FRETE, which
    // FreteFechado() stands for; the amounts on the page do not show the difference.
    velta::ui::SpeedButton b_CalcularFrete{this, "b_CalcularFrete"};
    velta::ui::SpeedButton b_FecharFrete{this, "b_FecharFrete"};
    // One button and one handler, btnEncerrarClick, serve both closing and reopening. On a closed
    // load the caption reads "&Reabrir Romaneio", ampersand included, so a change of wording has
    // to be checked against RomaneioEncerrado().
    velta::ui::SpeedButton btnEncerrar{this, "btnEncerrar"};
    velta::ui::SpeedButton btnControlePallet{this, "btnControlePallet"};

    // ---- pages
    velta::ui::PageControl pgc_dados_gerais{this, "pgc_dados_gerais"};
    // Every control passes the form as its owner, pages and panels included. Ownership therefore
    // says nothing about nesting: which panel sits on which page is decided where the parents are
    // set, and moving a declaration here does not move the control on screen.
    velta::ui::TabSheet TBS_dados_gerais{this, "TBS_dados_gerais"};
    velta::ui::TabSheet TBS_frete{this, "TBS_frete"};
    // The freight panel of the "Frete" page.
    velta::ui::Panel pnlFrete{this, "pnlFrete"};

    // ---- general page: the data panel
    velta::ui::Panel pnlPainelDados{this, "pnlPainelDados"};
    // The right column of the data panel: hooks, client credit, container.
    velta::ui::Panel pnlDadosDireita{this, "pnlDadosDireita"};
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Panel PanelNumeroRomaneio{this, "PanelNumeroRomaneio"};
    velta::ui::Label lblRomaneio{this, "lblRomaneio"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::Label lblTransportadora{this, "lblTransportadora"};
    // The code can arrive in two ways: typed, which ends in DBEdit2Exit, or picked through
    // b_transportadora. Whatever depends on the carrier has to be brought up to date on both
    // paths, or the screen will differ according to how the code was entered.
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    velta::ui::SpeedButton b_transportadora{this, "b_transportadora"};
    velta::ui::DBText DBTextTransportadora{this, "DBTextTransportadora"};
    velta::ui::Label lblModalidadeFrete{this, "lblModalidadeFrete"};
    velta::ui::DBLookupComboBox cmbModalidadeFrete{this, "cmbModalidadeFrete"};
    velta::ui::Label lblCarregamento{this, "lblCarregamento"};
    velta::ui::DBEdit DBEditCarregamento{this, "DBEditCarregamento"};
    velta::ui::Label lblPedidoCTe{this, "lblPedidoCTe"};
    velta::ui::DBEdit edtPedidoCTe{this, "edtPedidoCTe"};
    velta::ui::SpeedButton btnPesquisaPedidoCTe{this, "btnPesquisaPedidoCTe"};
    velta::ui::Label lblTipoOperacao{this, "lblTipoOperacao"};
    velta::ui::DBLookupComboBox cmbTipoOperacaoTransportadora{this,
                                                              "cmbTipoOperacaoTransportadora"};

    velta::ui::Panel pnlDadosEsquerda{this, "pnlDadosEsquerda"};
    velta::ui::Label lblLacre{this, "lblLacre"};
    velta::ui::DBEdit DBEditLacre{this, "DBEditLacre"};
    velta::ui::Label lblHorarioLacre{this, "lblHorarioLacre"};
    velta::ui::KitDBTimeEdit cxDBTimeEditLacre{this, "cxDBTimeEditLacre"};
    velta::ui::Label lblCertificado{this, "lblCertificado"};
    velta::ui::DBEdit DBEditCertificado{this, "DBEditCertificado"};
    velta::ui::Label lblVeiculo{this, "lblVeiculo"};
    velta::ui::DBEdit DBEdit7{this, "DBEdit7"};
    velta::ui::SpeedButton b_veiculo{this, "b_veiculo"};
    velta::ui::DBText DBTextVeiculo{this, "DBTextVeiculo"};
    velta::ui::Label lblMotorista{this, "lblMotorista"};
    velta::ui::DBEdit DBEdit8{this, "DBEdit8"};
    velta::ui::SpeedButton b_motorista{this, "b_motorista"};
    velta::ui::DBText DBTextMotorista{this, "DBTextMotorista"};
    velta::ui::Label lblEntregador{this, "lblEntregador"};
    velta::ui::DBEdit DBEdit9{this, "DBEdit9"};
    velta::ui::SpeedButton b_entregador{this, "b_entregador"};
    velta::ui::DBText DBTextEntregador{this, "DBTextEntregador"};
    velta::ui::Label lblEntregador2{this, "lblEntregador2"};
    velta::ui::DBEdit DBE_Entregador2{this, "DBE_Entregador2"};
    velta::ui::SpeedButton b_entregador2{this, "b_entregador2"};
    velta::ui::DBText DBTextEntregador2{this, "DBTextEntregador2"};

    velta::ui::Panel pnlPlacaVeiculo{this, "pnlPlacaVeiculo"};
    velta::ui::Label lblPlaca{this, "lblPlaca"};
    velta::ui::DBEdit DBEditPlaca{this, "DBEditPlaca"};
    // A DBComboBox offers a list of its own items, unlike the DBLookupComboBox controls, which
    // list the rows of a data source. Q_UF has no data source below, so it cannot feed this list
    // by binding; the items have to be put in by code.
    velta::ui::DBComboBox cmbUF{this, "cmbUF"};
    velta::ui::Label lblCarreta1{this, "lblCarreta1"};
    velta::ui::DBEdit DBEditCarreta1{this, "DBEditCarreta1"};
    velta::ui::Label lblCarreta2{this, "lblCarreta2"};
    velta::ui::DBEdit DBEditCarreta2{this, "DBEditCarreta2"};
    velta::ui::Label lblPesagem{this, "lblPesagem"};
    velta::ui::DBEdit DBEdit13{this, "DBEdit13"};
    velta::ui::SpeedButton btn_pesagem{this, "btn_pesagem"};
    velta::ui::Label lblSeloFiscal{this, "lblSeloFiscal"};
    velta::ui::DBEdit DBEditSeloNumero{this, "DBEditSeloNumero"};
    velta::ui::DBEdit DBEditSeloDigito{this, "DBEditSeloDigito"};
    velta::ui::Label lblSerieSelo{this, "lblSerieSelo"};
    velta::ui::DBEdit DBEditSeloSerie{this, "DBEditSeloSerie"};
    // This is a plain CheckBox, unlike DBCheckBoxPagarEntrega on the freight page, so its tick is
    // not a field of the load row and is not stored by posting it. The effect of ticking lies in
    // CheckBox1Click.
    velta::ui::CheckBox CheckBox1{this, "CheckBox1"};

    velta::ui::Panel PanelSetorEntrega{this, "PanelSetorEntrega"};
    velta::ui::Label lblSetorEntrega{this, "lblSetorEntrega"};
    velta::ui::DBEdit DBEdit15{this, "DBEdit15"};
    velta::ui::SpeedButton b_setor_entrega{this, "b_setor_entrega"};
    velta::ui::DBText DBTextSetorEntrega{this, "DBTextSetorEntrega"};

    velta::ui::Panel Panel2{this, "Panel2"};
    velta::ui::Label lblGanchos{this, "lblGanchos"};
    velta::ui::DBEdit DBEditGanchos{this, "DBEditGanchos"};
    velta::ui::Label lblPallet{this, "lblPallet"};
    velta::ui::DBEdit DBEditPallet{this, "DBEditPallet"};

    // "Situação do Cliente ": the client's own column and its network's.
    velta::ui::GroupBox GroupBox4{this, "GroupBox4"};
    velta::ui::Panel pnlCreditoCliente{this, "pnlCreditoCliente"};
    // Mirrors the client column figure by figure: limit, credit, debt, pending, tolerance and
    // balance. Only the remark, DBTextObservacaoCredito, has no counterpart here. A figure added
    // to one column usually needs its twin in the other, or the two can no longer be compared line
    // by line.
    velta::ui::Panel pnlCreditoRede{this, "pnlCreditoRede"};
    velta::ui::Label lblLimiteCliente{this, "lblLimiteCliente"};
    // The credit figures are DBText controls, so they can be read but not typed. They change only
    // when the dataset behind them does, which is why a change in the items needs a credit refresh
    // before these numbers can be relied on.
    velta::ui::DBText DBTextLimitePedido{this, "DBTextLimitePedido"};
    velta::ui::Label lblCreditoCliente{this, "lblCreditoCliente"};
    velta::ui::DBText DBTextCredito{this, "DBTextCredito"};
    velta::ui::Label lblDebitoCliente{this, "lblDebitoCliente"};
    velta::ui::DBText DBTextDebito{this, "DBTextDebito"};
    velta::ui::Label lblPendentesCliente{this, "lblPendentesCliente"};
    velta::ui::DBText DBTextPendentes{this, "DBTextPendentes"};
    velta::ui::Label lblToleranciaCliente{this, "lblToleranciaCliente"};
    velta::ui::DBText DBTextTolerancia{this, "DBTextTolerancia"};
    velta::ui::Label lblSaldoCliente{this, "lblSaldoCliente"};
    velta::ui::DBText DBTextSaldo{this, "DBTextSaldo"};
    velta::ui::Label lblObservacaoCredito{this, "lblObservacaoCredito"};
    velta::ui::DBText DBTextObservacaoCredito{this, "DBTextObservacaoCredito"};
    velta::ui::Label lblLimiteRede{this, "lblLimiteRede"};
    velta::ui::DBText DBTextLimitePedidoRede{this, "DBTextLimitePedidoRede"};
    velta::ui::Label lblCreditoRede{this, "lblCreditoRede"};
    velta::ui::DBText DBTextCreditoRede{this, "DBTextCreditoRede"};
    velta::ui::Label lblDebitoRede{this, "lblDebitoRede"};
    velta::ui::DBText DBTextDebitoRede{this, "DBTextDebitoRede"};
    velta::ui::Label lblPendentesRede{this, "lblPendentesRede"};
    velta::ui::DBText DBTextPendentesRede{this, "DBTextPendentesRede"};
    velta::ui::Label lblToleranciaRede{this, "lblToleranciaRede"};
    velta::ui::DBText DBTextToleranciaRede{this, "DBTextToleranciaRede"};
    velta::ui::Label lblSaldoRede{this, "lblSaldoRede"};
    velta::ui::DBText DBTextSaldoRede{this, "DBTextSaldoRede"};

    velta::ui::Panel Panel5{this, "Panel5"};
    velta::ui::Label lblContainer{this, "lblContainer"};
    velta::ui::DBEdit DBEditContainer{this, "DBEditContainer"};
    velta::ui::Label lblLacreAgencia{this, "lblLacreAgencia"};
    velta::ui::DBEdit DBEditLacreAgencia{this, "DBEditLacreAgencia"};
    velta::ui::Label lblLacreNavio{this, "lblLacreNavio"};
    velta::ui::DBEdit DBEditLacreNavio{this, "DBEditLacreNavio"};
    velta::ui::Label lblLacreInspecao{this, "lblLacreInspecao"};
    velta::ui::DBEdit DBEditLacreInspecao{this, "DBEditLacreInspecao"};

    // ---- the lower page control, pages in their order
    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet TabPedidoSemLeitor{this, "TabPedidoSemLeitor"};
    // The counterpart of the page above for the branch "OUTR". It has its own grid, update object,
    // item query and total query, so a column or item rule added to one page does not appear on
    // the other by itself.
    velta::ui::TabSheet TabPedidoSemLeitorLomberica{this, "TabPedidoSemLeitorLomberica"};
    velta::ui::TabSheet TabSheet2{this, "TabSheet2"};
    velta::ui::TabSheet TabSheet3{this, "TabSheet3"};
    velta::ui::TabSheet TabFreteAutomatico{this, "TabFreteAutomatico"};
    velta::ui::TabSheet TabExpedicaoArmazem{this, "TabExpedicaoArmazem"};
    velta::ui::TabSheet tbsTransporte{this, "tbsTransporte"};
    velta::ui::TabSheet tabRemessaFormacaoLote{this, "tabRemessaFormacaoLote"};
    velta::ui::TabSheet tabRemessaContaOrdem{this, "tabRemessaContaOrdem"};

    // "Pedidos Sem Leitor": the items grid and its totals.
    velta::ui::KitGrid cxGridItens{this, "cxGridItens"};
    // The view, not the KitGrid around it, is the data-aware part, so columns and their editing
    // belong to it. EdicaoColunasItem opens or locks "Quantidade", "Peso" and "Em Falta" as a
    // group.
    velta::ui::GridDBTableView cxGridItensDBTableView1{this, "cxGridItensDBTableView1"};
    velta::ui::Panel pnlTotalItens{this, "pnlTotalItens"};
    velta::ui::Label lblValorTotal{this, "lblValorTotal"};
    velta::ui::DBText DBTextValorTotal{this, "DBTextValorTotal"};
    velta::ui::KitButton btnObterPeso{this, "btnObterPeso"};
    velta::ui::Label lblProgresso{this, "lblProgresso"};

    // "Expedição Armazém": the return note, the import and its results.
    velta::ui::Panel pnlArmazem{this, "pnlArmazem"};
    velta::ui::Label lblArmazem{this, "lblArmazem"};
    velta::ui::DBText DBTextArmazem{this, "DBTextArmazem"};
    velta::ui::Label lblNotaRetorno{this, "lblNotaRetorno"};
    velta::ui::DBEdit DBEditNotaRetorno{this, "DBEditNotaRetorno"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::Label lblNumeroNotaRetorno{this, "lblNumeroNotaRetorno"};
    velta::ui::DBText DBTextNumeroNotaRetorno{this, "DBTextNumeroNotaRetorno"};
    velta::ui::Label lblEmissaoNotaRetorno{this, "lblEmissaoNotaRetorno"};
    velta::ui::DBText DBTextEmissaoNotaRetorno{this, "DBTextEmissaoNotaRetorno"};
    // Choosing the file and importing it are split. ImportaRetornoArmazem receives the load, the
    // file's content and the field layout as arguments, so it depends neither on a file dialog nor
    // on the disk. Content and layout must belong together, since the layout is what says how the
    // content is to be cut into fields.
    velta::ui::KitButton B_importar{this, "B_importar"};
    velta::ui::KitButton B_Detalhes{this, "B_Detalhes"};
    velta::ui::PageControl PageControlArmazem{this, "PageControlArmazem"};
    velta::ui::TabSheet TabPedidos{this, "TabPedidos"};
    velta::ui::TabSheet TabInconsistencias{this, "TabInconsistencias"};
    velta::ui::KitGrid cxGridArmazem{this, "cxGridArmazem"};
    velta::ui::GridDBTableView cxGridArmazemDBTableView1{this, "cxGridArmazemDBTableView1"};
    velta::ui::KitGrid cxGridInconsistencias{this, "cxGridInconsistencias"};
    velta::ui::GridDBTableView cxGridInconsistenciasDBTableView1{
        this, "cxGridInconsistenciasDBTableView1"};

    // "Transporte": predominant product, cargo type, CEPs.
    velta::ui::PageControl pgcTransporte{this, "pgcTransporte"};
    velta::ui::TabSheet tbsDadosTransporte{this, "tbsDadosTransporte"};
    velta::ui::Label lblProdPredominante{this, "lblProdPredominante"};
    velta::ui::DBEdit DBEProdPredominante{this, "DBEProdPredominante"};
    velta::ui::SpeedButton B_ProdPredominante{this, "B_ProdPredominante"};
    velta::ui::DBText DBTDescProduto{this, "DBTDescProduto"};
    velta::ui::Label lblNCM{this, "lblNCM"};
    // LBL_NCM and LBL_GTIN are plain labels, while the product description beside them is a
    // DBText. They do not follow the row: their captions have to be set by code each time the
    // predominant product changes, whether by typing, by search or on opening, or they keep the
    // codes of the previous product.
    velta::ui::Label LBL_NCM{this, "LBL_NCM"};
    velta::ui::Label lblGTIN{this, "lblGTIN"};
    velta::ui::Label LBL_GTIN{this, "LBL_GTIN"};
    velta::ui::Label lblTipoCarga{this, "lblTipoCarga"};
    velta::ui::DBLookupComboBox cmbTipoCarga{this, "cmbTipoCarga"};
    velta::ui::Label lblCEPInicial{this, "lblCEPInicial"};
    velta::ui::DBEdit DBE_CEPInicial{this, "DBE_CEPInicial"};
    velta::ui::SpeedButton B_CEPInicial{this, "B_CEPInicial"};
    velta::ui::Label lblCEPFinal{this, "lblCEPFinal"};
    velta::ui::DBEdit DBE_CEPFinal{this, "DBE_CEPFinal"};
    velta::ui::SpeedButton B_CEPFinal{this, "B_CEPFinal"};
    // "Vale Pedágio" and "Pagamento Frete" of "Transporte".
    velta::ui::TabSheet tbsValePedagio{this, "tbsValePedagio"};
    velta::ui::KitGrid cxGridValePedagio{this, "cxGridValePedagio"};
    velta::ui::GridDBTableView cxGridValePedagioDBTableView1{this, "cxGridValePedagioDBTableView1"};
    velta::ui::Panel pnlBotoesValePedagio{this, "pnlBotoesValePedagio"};
    velta::ui::KitButton btnInserirValePedagio{this, "btnInserirValePedagio"};
    velta::ui::KitButton btnAlterarValePedagio{this, "btnAlterarValePedagio"};
    velta::ui::KitButton btnExcluirValePedagio{this, "btnExcluirValePedagio"};
    velta::ui::TabSheet tbsPagamentoFrete{this, "tbsPagamentoFrete"};
    velta::ui::KitGrid cxGridPagamentoFrete{this, "cxGridPagamentoFrete"};
    velta::ui::GridDBTableView cxGridPagamentoFreteDBTableView1{this,
                                                                "cxGridPagamentoFreteDBTableView1"};
    velta::ui::Panel pnlBotoesPagamentoFrete{this, "pnlBotoesPagamentoFrete"};
    velta::ui::KitButton B_AddPagFrete{this, "B_AddPagFrete"};
    velta::ui::KitButton B_ModPagFrete{this, "B_ModPagFrete"};
    velta::ui::KitButton B_ExcluiPagFrete{this, "B_ExcluiPagFrete"};

    // "Certificado Sanitário Nacional": one column typed in place.
    velta::ui::DBGrid DBGrid2{this, "DBGrid2"};
    velta::ui::Panel pnlBotoesCertificado{this, "pnlBotoesCertificado"};
    // Certificates have buttons to add and delete but none to change, because the value is typed
    // straight into DBGrid2. Adding can therefore leave a row with nothing in it;
    // GravaCertificados removes such a row at saving instead of writing it.
    velta::ui::KitButton btn_Adiciona{this, "btn_Adiciona"};
    velta::ui::KitButton btn_excluir{this, "btn_excluir"};

    // "Fretes por Pedido": the manual grid and the automatic one.
    velta::ui::KitGrid cxGrid1{this, "cxGrid1"};
    velta::ui::GridDBTableView cxGrid1DBTableView1{this, "cxGrid1DBTableView1"};
    // FreteAutomatico() tells which way the load's freight per order is worked out:
    // calcula_frete_automatico of 0 gives false, the manual way, and a value such as 1 gives true.
    // The two grids have separate queries and update objects, so an edit made in one is not
    // pending in the other.
    velta::ui::KitGrid cxGridFreteAutomatico{this, "cxGridFreteAutomatico"};
    velta::ui::GridDBTableView cxGridFreteAutomaticoDBTableView1{
        this, "cxGridFreteAutomaticoDBTableView1"};

    // ---- "Frete": the freight table, the load's weights and values
    velta::ui::Panel pnlTopoFrete{this, "pnlTopoFrete"};
    velta::ui::GroupBox gbTabelaFrete{this, "gbTabelaFrete"};
    velta::ui::Label lblTabela{this, "lblTabela"};
    // The values of the freight table are DBText controls: they show the table and cannot be
    // altered from this page. AtualizaTabelaFrete reads the table again and adapts the display to
    // its kind, so a new kind of table needs its own case there as well as the controls to show
    // it.
    velta::ui::DBText DBT_Tabela{this, "DBT_Tabela"};
    velta::ui::DBText DBT_descricao{this, "DBT_descricao"};
    velta::ui::DBText DBT_TipoValor{this, "DBT_TipoValor"};
    velta::ui::Label lblTipoFrota{this, "lblTipoFrota"};
    velta::ui::DBText DBT_Frota{this, "DBT_Frota"};
    velta::ui::Label lblCapacidadeKg{this, "lblCapacidadeKg"};
    velta::ui::DBText DBT_CapacidadeCarga{this, "DBT_CapacidadeCarga"};
    velta::ui::DBText DBT_CapacidadeKg{this, "DBT_CapacidadeKg"};
    velta::ui::Label L_PorKm{this, "L_PorKm"};
    velta::ui::Label lblFaixa{this, "lblFaixa"};
    velta::ui::DBText DBT_DistanciaKmViagem{this, "DBT_DistanciaKmViagem"};
    velta::ui::Label lblKm{this, "lblKm"};
    velta::ui::Label lblRS{this, "lblRS"};
    velta::ui::DBText DBT_ValorKm{this, "DBT_ValorKm"};
    velta::ui::Label lblPorKm{this, "lblPorKm"};
    velta::ui::Panel pnBonusKm{this, "pnBonusKm"};
    velta::ui::Label lblValorFechado{this, "lblValorFechado"};
    velta::ui::DBText DBT_ValorFechado{this, "DBT_ValorFechado"};
    velta::ui::Label lblBonusKm{this, "lblBonusKm"};
    velta::ui::DBText DBT_BonusKm{this, "DBT_BonusKm"};
    velta::ui::Label lblBonusPeso{this, "lblBonusPeso"};
    velta::ui::DBText DBT_BonusPeso{this, "DBT_BonusPeso"};
    velta::ui::Label lblTotalFreteTabela{this, "lblTotalFreteTabela"};
    velta::ui::DBText DBT_TotalFreteTabela{this, "DBT_TotalFreteTabela"};
    velta::ui::DBText DBT_PesoAcima{this, "DBT_PesoAcima"};
    // Unlike the table figures above, the amounts here are edit controls and can be typed. Toll,
    // insurance, unloading and additional expense each have a vPermiteAlterar flag among the state
    // fields, so enabling one of these edits has to respect its flag.
    velta::ui::Panel pnlValoresFrete{this, "pnlValoresFrete"};
    velta::ui::Label lblCapacidadeVeiculo{this, "lblCapacidadeVeiculo"};
    velta::ui::DBEdit DBEditCapacidadeVeiculo{this, "DBEditCapacidadeVeiculo"};
    velta::ui::Label lblDespAdicional{this, "lblDespAdicional"};
    velta::ui::DBEdit DBEditDespAdicional{this, "DBEditDespAdicional"};
    velta::ui::Label lblTotalFrete{this, "lblTotalFrete"};
    velta::ui::DBEdit DBEditTotalFrete{this, "DBEditTotalFrete"};
    velta::ui::Label lblPesoBalancao{this, "lblPesoBalancao"};
    velta::ui::DBEdit DBEditPesoBalancao{this, "DBEditPesoBalancao"};
    velta::ui::Label lblPesoBrutoRomaneio{this, "lblPesoBrutoRomaneio"};
    velta::ui::DBEdit DBEditPesoBrutoRomaneio{this, "DBEditPesoBrutoRomaneio"};
    velta::ui::Label lblPesoLiquidoRomaneio{this, "lblPesoLiquidoRomaneio"};
    velta::ui::DBEdit DBEditPesoLiquidoRomaneio{this, "DBEditPesoLiquidoRomaneio"};
    velta::ui::Label lblDistanciaKm{this, "lblDistanciaKm"};
    velta::ui::DBEdit DBEditDistanciaKm{this, "DBEditDistanciaKm"};
    velta::ui::Label lblValorEntrega{this, "lblValorEntrega"};
    velta::ui::DBEdit DBEditValorEntrega{this, "DBEditValorEntrega"};
    velta::ui::DBCheckBox DBCheckBoxPagarEntrega{this, "DBCheckBoxPagarEntrega"};
    velta::ui::Label lblValorDescarga{this, "lblValorDescarga"};
    velta::ui::DBEdit DBEditValorDescarga{this, "DBEditValorDescarga"};
    velta::ui::Label lblValorFrete{this, "lblValorFrete"};
    velta::ui::DBEdit DBEditValorFrete{this, "DBEditValorFrete"};
    velta::ui::Label lblValorPedagio{this, "lblValorPedagio"};
    velta::ui::DBEdit DBEditValorPedagio{this, "DBEditValorPedagio"};
    velta::ui::Label lblValorSeguro{this, "lblValorSeguro"};
    velta::ui::DBEdit DBEditValorSeguro{this, "DBEditValorSeguro"};
    velta::ui::Panel pnlBotoesFrete{this, "pnlBotoesFrete"};
    velta::ui::KitButton b_AlterarFrete{this, "b_AlterarFrete"};

    // ---- datasets (U_Faturamento_Detalhe_Romaneio_Datasets.cpp)
    velta::db::Query Q_Parametros{"Q_Parametros"};
    // A query gets nothing but its name here. It cannot be opened until its SQL, connection and
    // parameters have been supplied, so a query added to this list also needs its setup in one of
    // the MontaDatasets methods.
    velta::db::Query Q_ParametrosExportacao{"Q_ParametrosExportacao"};
    velta::db::Query Q_Funcionario{"Q_Funcionario"};
    velta::db::Query Q_PermissaoFuncionario{"Q_PermissaoFuncionario"};
    velta::db::Query Q_Cliente{"Q_Cliente"};
    velta::db::Query Q_Container{"Q_Container"};
    velta::db::Query Q_ModalidadePadrao{"Q_ModalidadePadrao"};
    // The initializer stores the address of the query, so the query has to be declared above its
    // data source. The same holds for each DS_ member below. With the two swapped, the source
    // would be given the address of an object not yet built and, at destruction, would outlive it.
    velta::db::DataSource DS_ModalidadePadrao{&Q_ModalidadePadrao, "DS_ModalidadePadrao"};
    velta::db::Query Q_UF{"Q_UF"};
    velta::db::Query Q_TIpoOperacaoTransportadora{"Q_TIpoOperacaoTransportadora"};
    velta::db::DataSource DS_TipoOperacaoTransportadora{&Q_TIpoOperacaoTransportadora,
                                                        "DS_TipoOperacaoTransportadora"};
    velta::db::Query Q_TipoCarga{"Q_TipoCarga"};
    velta::db::DataSource DS_TipoCarga{&Q_TipoCarga, "DS_TipoCarga"};
    // Holds the write side of the query declared after it. The constructors take only names and do
    // not tie the two together, so the link has to be made in code before edits can be written
    // through it. Being declared first, it also outlives its query at destruction; the other Upd_
    // members follow the same order.
    velta::db::UpdateSQL Upd_Item_Pedido{"Upd_Item_Pedido"};
    velta::db::Query Q_Item_Pedido{"Q_Item_Pedido"};
    velta::db::DataSource DS_Item_Pedido{&Q_Item_Pedido, "DS_Item_Pedido"};
    // The total comes from a query of its own, so it does not move when an item is edited. It
    // shows what was there when it was last read and has to be read again after an item is posted,
    // which is what AtualizaTotalItens is for.
    velta::db::Query Q_TotalItem{"Q_TotalItem"};
    velta::db::DataSource DS_TotalItem{&Q_TotalItem, "DS_TotalItem"};
    velta::db::Query Q_PesoBruto{"Q_PesoBruto"};
    velta::db::DataSource DS_PesoBruto{&Q_PesoBruto, "DS_PesoBruto"};
    velta::db::Query Q_Pesagem{"Q_Pesagem"};
    velta::db::DataSource DS_Pesagem{&Q_Pesagem, "DS_Pesagem"};
    velta::db::Query Q_Credito_Cliente{"Q_Credito_Cliente"};
    velta::db::DataSource DS_Credito_Cliente{&Q_Credito_Cliente, "DS_Credito_Cliente"};
    velta::db::Query Q_Categoria{"Q_Categoria"};
    velta::db::Query Q_Pedidos_Dia{"Q_Pedidos_Dia"};
    // The form's own look at the load: its imported warehouse file.
    velta::db::Query Q_Romaneio{"Q_Romaneio"};
    velta::db::Query Q_Inconsistencias{"Q_Inconsistencias"};
    velta::db::DataSource DS_Inconsistencias{&Q_Inconsistencias, "DS_Inconsistencias"};
    // Has no data source, unlike Q_Inconsistencias, whose rows a grid can show through
    // DS_Inconsistencias. This one can only be consulted by code, so a row found here stays
    // invisible to the user unless it also turns up in the other query or in a message.
    velta::db::Query Q_InconsistenciasObrigatorias{"Q_InconsistenciasObrigatorias"};
    velta::db::Query Q_LayoutRetornoArmazenagem{"Q_LayoutRetornoArmazenagem"};
    velta::db::Query Q_ItemPedidoExportacao{"Q_ItemPedidoExportacao"};
    // Freight (..._FreteDados.cpp).
    velta::db::UpdateSQL Upd_PedidoFrete{"Upd_PedidoFrete"};
    velta::db::Query Q_PedidoFrete{"Q_PedidoFrete"};
    velta::db::DataSource DS_PedidoFrete{&Q_PedidoFrete, "DS_PedidoFrete"};
    velta::db::UpdateSQL Upd_FretePedidoAutomatico{"Upd_FretePedidoAutomatico"};
    velta::db::Query Q_FretePedidoAutomatico{"Q_FretePedidoAutomatico"};
    velta::db::DataSource DS_FretePedidoAutomatico{&Q_FretePedidoAutomatico,
                                                   "DS_FretePedidoAutomatico"};
    velta::db::Query Q_ValoresTelaAutomatico{"Q_ValoresTelaAutomatico"};
    velta::db::DataSource DS_ValoresTelaAutomatico{&Q_ValoresTelaAutomatico,
                                                   "DS_ValoresTelaAutomatico"};
    velta::db::Query Q_TabelaPreco{"Q_TabelaPreco"};
    velta::db::DataSource DS_TabelaPreco{&Q_TabelaPreco, "DS_TabelaPreco"};
    velta::db::Query Q_Distancia_km{"Q_Distancia_km"};
    velta::db::DataSource DS_Distancia_km{&Q_Distancia_km, "DS_Distancia_km"};
    velta::db::Query Q_ValorFrete{"Q_ValorFrete"};
    velta::db::DataSource DS_ValorFrete{&Q_ValorFrete, "DS_ValorFrete"};
    velta::db::Query Qr_TipoTabelaFrete{"Qr_TipoTabelaFrete"};
    velta::db::Query Q_VerificaTipoTabelaFrete{"Q_VerificaTipoTabelaFrete"};
    // Certificates, toll vouchers, freight payments (..._Documentos.cpp).
    velta::db::UpdateSQL Upd_Certificado{"Upd_Certificado"};
    // Certificates, toll vouchers and payments are three independent datasets, each with its own
    // update object. Posting the load row does not post a row still being edited in one of them;
    // each has to be written on its own.
    velta::db::Query Q_Certificado{"Q_Certificado"};
    velta::db::DataSource DS_Certificado{&Q_Certificado, "DS_Certificado"};
    velta::db::UpdateSQL Upd_CteValePedagio{"Upd_CteValePedagio"};
    velta::db::Query Q_CteValePedagio{"Q_CteValePedagio"};
    velta::db::DataSource DS_CteValePedagio{&Q_CteValePedagio, "DS_CteValePedagio"};
    velta::db::UpdateSQL Upd_PagamentoFrete{"Upd_PagamentoFrete"};
    velta::db::Query Q_PagamentoFrete{"Q_PagamentoFrete"};
    velta::db::DataSource DS_PagamentoFrete{&Q_PagamentoFrete, "DS_PagamentoFrete"};

    // ---- "Remessa por Conta e Ordem": the acquirer's sale keys, closing
    // and undo (..._ContaOrdem.cpp).
    velta::ui::Panel pnlBotoesRemessa{this, "pnlBotoesRemessa"};
    // Closes the consignment or undoes the closing, depending on the closing date. That date is
    // the state, and the caption only reflects it through AtualizaBotaoFecharRemessa, so the
    // method has to run after each change of the date or the button will announce the wrong
    // action.
    velta::ui::KitButton b_FecharRemessa{this, "b_FecharRemessa"};
    velta::ui::KitGrid cxGridNotaVendaAdquirente{this, "cxGridNotaVendaAdquirente"};
    velta::ui::GridDBTableView view_NotaVendaAdquirente{this, "view_NotaVendaAdquirente"};
    velta::db::UpdateSQL UpNotaVendaAdquirente{"UpNotaVendaAdquirente"};
    velta::db::Query Q_NotaVendaAdquirente{"Q_NotaVendaAdquirente"};
    velta::db::DataSource DS_NotaVendaAdquirente{&Q_NotaVendaAdquirente, "DS_NotaVendaAdquirente"};
    // ---- "Remessa Formação Lote": the export ties of the load's orders
    // (..._FormacaoLote.cpp). Q_ItemPedidoExportacao above is the item
    // check of the items grid; the page lists through its own query.
    velta::ui::Panel pnlBotoesFormacaoLote{this, "pnlBotoesFormacaoLote"};
    velta::ui::KitButton btnInserirRemessaFormacaoLote{this, "btnInserirRemessaFormacaoLote"};
    velta::ui::KitButton btnExcluirRemessaFormacaoLote{this, "btnExcluirRemessaFormacaoLote"};
    velta::ui::KitGrid cxGridRemessaFormacaoLote{this, "cxGridRemessaFormacaoLote"};
    velta::ui::GridDBTableView cxGridRemessaFormacaoLoteDBTableView1{
        this, "cxGridRemessaFormacaoLoteDBTableView1"};
    velta::db::UpdateSQL Upd_RemessaFormacaoLote{"Upd_RemessaFormacaoLote"};
    velta::db::Query Q_RemessaFormacaoLote{"Q_RemessaFormacaoLote"};
    velta::db::DataSource DS_RemessaFormacaoLote{&Q_RemessaFormacaoLote, "DS_RemessaFormacaoLote"};
    // ---- "Pedido Sem Leitor" of the branch "OUTR" (..._SemLeitorOutr.cpp)
    velta::ui::KitGrid cxGridItensLomberica{this, "cxGridItensLomberica"};
    velta::ui::GridDBTableView cxGridItensLombericaDBTableView1{this,
                                                                "cxGridItensLombericaDBTableView1"};
    velta::ui::Panel pnlTotalLomberica{this, "pnlTotalLomberica"};
    // The total of this page is a plain Label and Q_TotalItensLomberica has no data source,
    // whereas the other items page shows its total in a DBText. The caption has to be written by
    // code after the total is read, otherwise the old amount stays on screen.
    velta::ui::Label lblTotalLomberica{this, "lblTotalLomberica"};
    velta::db::UpdateSQL Upd_ItensSemLeitorLomberica{"Upd_ItensSemLeitorLomberica"};
    velta::db::Query Q_ItensSemLeitorLomberica{"Q_ItensSemLeitorLomberica"};
    velta::db::DataSource DS_ItensSemLeitorLomberica{&Q_ItensSemLeitorLomberica,
                                                     "DS_ItensSemLeitorLomberica"};
    velta::db::Query Q_TotalItensLomberica{"Q_TotalItensLomberica"};
    velta::db::Query Q_VerificaItensSemLeitorLomberica{"Q_VerificaItensSemLeitorLomberica"};
    velta::db::UpdateSQL Upd_Pedido{"Upd_Pedido"};
    // Has an update object but no data source: its rows can be changed and written by code, but no
    // control here can show or edit them through a binding of its own.
    velta::db::Query Q_Pedido{"Q_Pedido"};

    // ---- state
    bool v_pedido_exportacao = false;
    // These two Variants start without a value, while the bool flags around them start at false.
    // They have to be assigned before being tested as a yes or no.
    velta::rtl::Variant vUtilizaReplicacaoDados;
    velta::rtl::Variant vUtilizaLimiteCreditoRpl;
    // The initial values of the state fields are given once, when the form object is built. If the
    // same object is shown again, a field keeps what the previous session left in it, so opening
    // has to set each one that depends on the load, the user or the branch.
    bool vReterICMSFrete = false;
    // Not a constant in spite of its capitals: it is an ordinary string of this form, empty until
    // something assigns it.
    std::string MASK_CNPJ;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    std::string vRamoAtividade;
    std::string vMetodoExpedicao;
    std::string usuario;
    // A double represents whole numbers exactly up to 9007199254740992, so a whole code kept here
    // can be compared for equality without a tolerance. The starting 0 also compares equal to a
    // code of 0, so on its own it does not prove that a vehicle was ever read.
    double vCodigoVeiculoOld = 0;
    int vCodigoModalidadeFrete = 0;
    // The four permission flags start at false, so until the user's rights have been read the
    // answer is no. Keep that default: if reading the rights fails or is skipped, the amounts stay
    // locked instead of open.
    bool vPermiteAlterarPedagio = false;
    bool vPermiteAlterarSeguro = false;
    bool vPermiteAlterarDescarga = false;
    bool vPermiteAlterarDespAdic = false;
    // The ICMS retention on order freight; lives while the form is open.
    std::unique_ptr<TPedidoFrete> cPedidoFrete;
    // As a Variant it can take a field's value as it stands, null included, so a field that was
    // empty stays distinguishable from one that held 0.
    velta::rtl::Variant oldRateioFreteManual;

    // The console whose load row this form edits.
    TF_Faturamento& Console() const;
    // The console's load row (MainTable).
    velta::db::Query& Romaneio() const;

    // ---- opening, locking, height (..._Abertura.cpp)
    void FormShow(velta::ui::Component* Sender) override;
    // Closed and billed are different conditions with separate methods. This one prepares the form
    // for a closed load, which the user may still reopen; BloqueiaDadosRomaneioFaturado deals with
    // a billed one. A field that must be locked in both cases has to be covered by both.
    void ConfiguraRomaneioEncerrado(const std::string& numeroLacre);
    void ConfiguraTipoOperacaoTransportadora();
    std::string RetornaNCMProduto(const velta::rtl::Variant& codigoProduto);
    // Needs the company as well as the product, while the NCM lookup takes the product alone. The
    // GTIN can thus differ for the same product between companies, so pass the company the load
    // belongs to. Both functions return text and leave showing it to the caller.
    std::string RetornaGTINProduto(const velta::rtl::Variant& codigoProduto,
                                   const velta::rtl::Variant& codigoEmpresa);
    void BloqueiaDadosRomaneioFaturado();
    // Takes no argument and therefore works from the form as it currently stands. Call it after
    // panels and pages have been shown or hidden; called before, it fits the form to a layout that
    // is about to change.
    void AjustaAlturaFormulario();
    // The load is closed: btnEncerrar reads "&Reabrir Romaneio".
    bool RomaneioEncerrado() const;

    // ---- saving and closing (..._Gravacao.cpp)
    void B_GravaClick(velta::ui::Component* Sender) override;
    // Action is passed by reference and is the way to answer back: what the method leaves in it
    // decides what happens to the window. The override keyword makes a change of the base
    // signature a compile error instead of a handler that is silently never called.
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;

    // ---- transport fields (..._Transporte.cpp)
    void DBEdit2Exit(velta::ui::Component* Sender);
    // The answer depends on company and carrier together, so it has to be asked again when either
    // changes. The Variant parameters accept field values directly, which means a null can arrive
    // when the carrier has not been filled in.
    bool TransportadoraGeraMDFe(const velta::rtl::Variant& codigoEmpresa,
                                const velta::rtl::Variant& transportadora);
    // Receives the wanted state instead of toggling, so calling it twice with the same value asks
    // for the same result. Caption, edit and search button of the CT-e order belong together:
    // leaving one visible alone would offer a search without its field.
    void ExibePedidoCTe(bool visivel);
    void PreencheDadosTransporte();
    void btn_pesagemClick(velta::ui::Component* Sender);
    void DBEdit13Exit(velta::ui::Component* Sender);
    void btnObterPesoClick(velta::ui::Component* Sender);
    // Separate from btnObterPesoClick and without a Sender, so weights can be fetched from other
    // places than the button.
    void ObtemPesoPesagem();
    void btnPesquisaPedidoCTeClick(velta::ui::Component* Sender);
    void edtPedidoCTeExit(velta::ui::Component* Sender);
    void cmbUFExit(velta::ui::Component* Sender);
    // The second deliverer is handled here with the transport fields, while the first,
    // b_entregadorClick and DBEdit9Exit, is handled with the crew. A rule meant for both
    // deliverers has to be added in both places.
    void b_entregador2Click(velta::ui::Component* Sender);
    void DBE_Entregador2Exit(velta::ui::Component* Sender);
    void DBEProdPredominanteExit(velta::ui::Component* Sender);
    void B_CEPInicialClick(velta::ui::Component* Sender);
    void B_CEPFinalClick(velta::ui::Component* Sender);
    void DBE_CEPInicialExit(velta::ui::Component* Sender);
    void DBE_CEPFinalExit(velta::ui::Component* Sender);
    // Work tied to a page happens when the page is activated: AtivaRemessaContaOrdem, for one,
    // adds the missing rows and puts the focus on the key. A page that is never visited has not
    // had this done, so checks at saving or closing must not assume it.
    void PageControl1Change(velta::ui::Component* Sender);

    // ---- freight page and freight-closing mode (..._PaginaFrete.cpp)
    void AtualizaValoresTela();
    // Button states do not follow the data by themselves. Run this again after the freight is
    // calculated, closed or altered, otherwise a button can still offer an action the load's state
    // no longer allows.
    void HabilitaBotoesFrete();
    // Opening step 8 in freight-closing mode.
    void ConfiguraModoFrete();
    // Opening step 3: the freight queries of the load.
    void AbreConsultasFrete();
    void b_CalcularFreteClick(velta::ui::Component* Sender);
    void b_FecharFreteClick(velta::ui::Component* Sender);
    void b_AlterarFreteClick(velta::ui::Component* Sender);
    void pgc_dados_geraisChange(velta::ui::Component* Sender);
    // The freight table of the load again, with the display of its kind.
    void AtualizaTabelaFrete();
    // Automatic freight calculation (calcula_frete_automatico not 0).
    bool FreteAutomatico() const;
    // The load's freight is closed (DATA_FECHAMENTO_FRETE set).
    bool FreteFechado() const;

    // ---- freight per order (..._FretePedido.cpp)
    void AtualizaFretePedidos();
    // The argument chooses whether the total is recalculated along with the check, so a call with
    // true may change figures and is not a mere question. The returned bool has to be tested
    // before going on.
    bool validarFreteContainer(bool recalcularTotal);
    void DBEditValorFreteExit(velta::ui::Component* Sender);
    void CarregaPedidoFreteDaGrade();
    void cxGrid1Enter(velta::ui::Component* Sender);
    void cxGrid1Exit(velta::ui::Component* Sender);
    // The row rules of the grids and the retention columns' validation.
    void Q_PedidoFreteBeforePost(velta::db::Dataset& DataSet);
    // Runs when the row has already been posted, so it is too late here to refuse a value;
    // refusals belong in Q_PedidoFreteBeforePost. Posting the same dataset again from here would
    // lead back into this handler.
    void Q_PedidoFreteAfterPost(velta::db::Dataset& DataSet);
    void Q_PedidoFreteAfterScroll(velta::db::Dataset& DataSet);
    void Q_FretePedidoAutomaticoAfterScroll(velta::db::Dataset& DataSet);
    // The three retention checks receive the value being entered and return nothing. A refusal
    // thus cannot come back as a result, and the value must be read from the argument, since the
    // field may still hold the previous one.
    void BaseRetencaoValidate(const velta::rtl::Variant& valor);
    void AliquotaRetencaoValidate(const velta::rtl::Variant& valor);
    void CfopRetencaoValidate(const velta::rtl::Variant& valor);
    void CfopRetencaoButtonClick();

    // ---- closing and reopening (..._Encerramento.cpp)
    void btnEncerrarClick(velta::ui::Component* Sender);

    // ---- vehicle, crew, sector, product (..._Equipe.cpp)
    void b_transportadoraClick(velta::ui::Component* Sender);
    // Each search button in this group has an exit handler for the typed code. The search changes
    // the code without the user leaving the edit, so it cannot count on the exit handler to fill
    // in what depends on that code.
    void b_veiculoClick(velta::ui::Component* Sender);
    void b_motoristaClick(velta::ui::Component* Sender);
    void b_entregadorClick(velta::ui::Component* Sender);
    void b_setor_entregaClick(velta::ui::Component* Sender);
    void B_ProdPredominanteClick(velta::ui::Component* Sender);
    void DBEdit7Exit(velta::ui::Component* Sender);
    void DBEdit8Exit(velta::ui::Component* Sender);
    void DBEdit9Exit(velta::ui::Component* Sender);
    void DBEdit15Exit(velta::ui::Component* Sender);

    // ---- certificates, toll vouchers, freight payments (..._Documentos.cpp)
    void btn_AdicionaClick(velta::ui::Component* Sender);
    void btn_excluirClick(velta::ui::Component* Sender);
    void DBGrid2ColExit(velta::ui::Component* Sender);
    void btnInserirValePedagioClick(velta::ui::Component* Sender);
    void btnAlterarValePedagioClick(velta::ui::Component* Sender);
    void btnExcluirValePedagioClick(velta::ui::Component* Sender);
    void B_AddPagFreteClick(velta::ui::Component* Sender);
    void B_ModPagFreteClick(velta::ui::Component* Sender);
    void B_ExcluiPagFreteClick(velta::ui::Component* Sender);
    // Opening step 3: certificates, toll vouchers and payments of the load.
    void AbreDocumentos();
    // Saving step 5: an empty certificate row goes, a typed one is written.
    void GravaCertificados();

    // ---- items and weights (..._Itens.cpp, ..._ArquivoPesos.cpp)
    void AtualizaTotalItens();
    void CalculaPesoBrutoItem();
    void AtualizaValorPedidoFechamento();
    void CopiaPesosPedido();
    void CheckBox1Click(velta::ui::Component* Sender);
    // The folder comes from PastaArquivosPesos() and has to be tested for "" first: joined to a
    // bare file name, an empty folder gives a path relative to the current directory. A set folder
    // already ends in '/', so "pesos/" and "a.txt" join to "pesos/a.txt" with no separator added.
    void b_ImportaPesosClick(velta::ui::Component* Sender);
    // The folder the order weights files are read from: the deployment
    // setting PASTA_ARQUIVOS_PESOS (ending in '/'); "" when none is set.
    std::string PastaArquivosPesos() const;

    // ---- client credit (..._Credito.cpp)
    bool UltrapassouLimitePedido(velta::rtl::Currency valorPendente);
    // The order, day and credit limits are three separate questions, and passing one says nothing
    // about the others. Each is worded as "exceeded", so true is the refusing answer. The pending
    // amount is supplied by the caller, who must use the same amount for all three if the answers
    // are to agree.
    bool UltrapassouLimiteDia(velta::rtl::Currency valorPendente);
    bool UltrapassouLimiteCredito(velta::rtl::Currency valorPendente);
    void AtualizaCreditoCliente();
    void ConfiguraPainelCredito();
    // Opening step 5 and item check step 6: the clients and the limit caption.
    void AbreClientes();

    // ---- warehouse return file (..._RetornoArmazem.cpp)
    void B_importarClick(velta::ui::Component* Sender);
    void B_DetalhesClick(velta::ui::Component* Sender);
    void SpeedButton1Click(velta::ui::Component* Sender);
    void DBEditNotaRetornoExit(velta::ui::Component* Sender);
    // The page state from the form's Q_Romaneio.
    void EstadoRetornoArmazem();
    // Steps 4.1 to 4.7 of the import for a chosen file's bytes.
    void ImportaRetornoArmazem(const velta::rtl::Variant& romaneio, const std::string& conteudo,
                               const std::vector<retorno_armazem::CampoLayout>& layout);

    // ---- acquirer's sale keys (..._ContaOrdem.cpp)
    // "Fechar"/"Desfazer Fechar" and the key column by the closing date.
    void AtualizaBotaoFecharRemessa();
    // Opening: the page shows for orders that need the acquirer's key.
    void PreparaRemessaContaOrdem();
    // The page activated: the missing rows, the grid focused on the key.
    void AtivaRemessaContaOrdem();
    void b_FecharRemessaClick(velta::ui::Component* Sender);
    // Returns a number, not a yes or no: 0 is the good result and, used as a condition, it reads
    // as false. With two keys missing it gives 2, which a message can quote.
    int ContaChavesNaoInformadas();
    // Judges the key from its text alone. ValidaCnpjChaveNotaVenda also takes the order, because
    // whether the CNPJ in a key is the right one can only be told by comparing it with that order.
    // A key has to pass both.
    bool ValidaChaveNotaVenda(const std::string& chave);
    bool ValidaCnpjChaveNotaVenda(const std::string& chave, const velta::rtl::Variant& pedido);
    // ---- lot formation and pallets (..._FormacaoLote.cpp)
    void PreparaRemessaFormacaoLote();
    void btnInserirRemessaFormacaoLoteClick(velta::ui::Component* Sender);
    void btnExcluirRemessaFormacaoLoteClick(velta::ui::Component* Sender);
    // Pallets are entered per order, and the load's total comes back through prc_atualizaQtde,
    // whose extra quantity argument sets it apart from the ordinary click handlers.
    void btnControlePalletClick(velta::ui::Component* Sender);
    // The pallets saved per order: the load's total.
    void prc_atualizaQtde(velta::ui::Component* Sender, int quantidade);
    // ---- items without reader of the branch "OUTR" (..._SemLeitorOutr.cpp)
    void AtualizaItensSemLeitorLomberica();
    // Reading a query again does not keep the user's place. Returning to the item is a step of its
    // own and has to follow the refresh; done before it, the position would be lost again.
    void ReposicionaItensSemLeitorLomberica();

private:
    // All controls and datasets exist before any of these methods can run, so one method may bind
    // to an object that another one sets up. Order still matters for what the methods create
    // themselves: fields and columns have to be there before code that looks them up.
    void MontaContaOrdem();
    void MontaSemLeitorOutr();
    void MontaFormacaoLote();
    void MontaBarra();
    void MontaPainelDados();
    void MontaCredito();
    void MontaPaginas();
    void MontaItens();
    void MontaArmazem();
    void MontaTransporte();
    void MontaDatasets();
    void MontaDatasetsItens();
    void MontaDatasetsCredito();
    void MontaDatasetsArmazem();
    void MontaFrete();
    void MontaFretePedidos();
    void MontaDocumentos();
    void MontaDatasetsFrete();
    void MontaDatasetsDocumentos();
    void LigaEventosFrete();
    // The load row saved and back in edit (Grava, then edit).
    void GravaEEdita();
    // The load row posted, its update applied, and back in edit.
    void PostaRomaneio();
    // From this point on, dataset and field handlers also run for changes made by code. Opening a
    // query or assigning a value after the events are linked can therefore call them while the
    // form is only half filled.
    void LigaEventos();

    // Item dataset events.
    void Q_Item_PedidoAfterOpen(velta::db::Dataset& DataSet);
    void Q_Item_PedidoAfterInsert(velta::db::Dataset& DataSet);
    // The last point at which an item can still be corrected or refused; ValidaLimitesItem makes
    // the value checks for this moment. Totals and the remembered closing value belong after the
    // post, since a refused item must not be counted.
    void Q_Item_PedidoBeforePost(velta::db::Dataset& DataSet);
    void Q_Item_PedidoAfterPost(velta::db::Dataset& DataSet);
    void Q_Item_PedidoAfterScroll(velta::db::Dataset& DataSet);
    // Works on one field and runs as soon as that field changes, before the item is posted. The
    // user can still cancel the row, so nothing lasting should be written from here.
    void CanceladoChange(velta::db::Field& Sender);
    // Calculated values are asked for row by row, and the row in question need not be the one the
    // user is on. The handler should fill the calculated fields only, without moving the cursor or
    // posting.
    void Q_Item_PedidoCalcFields(velta::db::Dataset& DataSet);
    // The value checks of an item before its post.
    void ValidaLimitesItem();
    // "Quantidade", "Peso" and "Em Falta" editable or not.
    void EdicaoColunasItem(bool editavel);
    // Takes no flag: it works out from the current state whether the item may be edited, while
    // EdicaoColunasItem just applies the bool it is given. The answer can differ between rows, so
    // it has to be found again when the cursor moves.
    void AtualizaEdicaoItem();
    void AtualizaHistoricoCredito(const velta::rtl::Variant& cliente,
                                  const velta::rtl::Variant& empresa);

    // Belongs to the form object and starts at false, so code that sets it to true must also clear
    // it when an exception interrupts the work; otherwise the form stays marked for the rest of
    // its life.
    bool abrindo_ = false;
    // The closing value of the load's items as last read or posted.
    velta::rtl::Currency valorTotalRomaneio_;
};

// Only declared here; a single source file has to define it. A raw pointer neither owns the form
// nor shows whether it is still alive, so it is usable only between the creation and the
// destruction of the form.
extern TF_Faturamento_Detalhe_Romaneio* F_Faturamento_Detalhe_Romaneio;
