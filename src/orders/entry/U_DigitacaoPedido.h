#pragma once

// TF_DigitacaoPedido: the sales-order list ("Digitação Pedido Venda"). The
// user picks a company, a period, situation boxes and optionally a search
// field and text, and gets the orders the user may see, each with its items
// one level down. Its MainTable holds the order header that every order
// screen shares: the detail form edits its current row.
//
// The implementation is split by concern: U_DigitacaoPedido.cpp (form,
// controls, opening, the list's public services), U_DigitacaoPedido_Sql.cpp
// (the list's SQL texts) and U_DigitacaoPedido_Pesquisa.cpp (the search, the
// filters, the situation boxes and the colours).

#include <string>
#include <vector>

#include "framework/forms/C_EntryGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

// The first and last day of a period item of the list ("Hoje" ... "Mês
// Passado", items 0 to 5) for the day `hoje`; weeks start on Monday. False
// for "Periodo Personalizado" (item 6) and any other item.
bool PeriodoPedido(int item, velta::rtl::TDateTime hoje, velta::rtl::TDateTime& inicio,
                   velta::rtl::TDateTime& fim);

// The texts of the situation boxes, in the order the search lists them:
// "Incompleto", "Pendente", "Expedido", "Em Expedição", "Aprovado",
// "Cancelado", "Faturado", "Reprovado".
const std::vector<std::string>& TextosSituacaoPedido();

// The text colour of an order row by its SITUACAO_PED (the colours of the
// situation boxes, which double as the legend); black for none.
velta::ui::Color CorSituacaoPedido(const std::string& situacao);

// The route-planner return that holds an order.
struct TRetornoPedido {
    int idRoteirizador = 0;
    int idRoteirizadorPedido = 0;
};

class TF_SEFAZ;

class TF_DigitacaoPedido : public TF_EntryGrid5 {
    VELTA_UI_CLASS("TF_DigitacaoPedido")
public:
    explicit TF_DigitacaoPedido(velta::ui::Component* AOwner);
    ~TF_DigitacaoPedido() override;

    // ---- filter panel
    velta::ui::Panel pnlFiltros{this, "pnlFiltros"};
    velta::ui::Label lblEmpresa{this, "lblEmpresa"};
    velta::ui::KitLookupComboBox ComboEmpresa{this, "ComboEmpresa"};
    velta::ui::Label lblPeriodo{this, "lblPeriodo"};
    velta::ui::KitComboBox ComboPeriodo{this, "ComboPeriodo"};
    velta::ui::KitComboBox ComboTipoData{this, "ComboTipoData"};
    velta::ui::Panel pnlPeriodo{this, "pnlPeriodo"};
    velta::ui::KitDateEdit Data{this, "Data"};
    velta::ui::Label lblA{this, "lblA"};
    velta::ui::KitDateEdit DataFinal{this, "DataFinal"};
    velta::ui::Label lblCampo{this, "lblCampo"};
    velta::ui::KitComboBox ComboCampo{this, "ComboCampo"};
    velta::ui::KitComboBox ComboOperador{this, "ComboOperador"};
    velta::ui::KitTextEdit Word_Search{this, "Word_Search"};
    velta::ui::SpeedButton b_Cliente{this, "b_Cliente"};
    velta::ui::SpeedButton b_EquipeVenda{this, "b_EquipeVenda"};
    velta::ui::SpeedButton b_RegiaoVenda{this, "b_RegiaoVenda"};
    velta::ui::Label lblNomeCliente{this, "lblNomeCliente"};
    velta::ui::Label lblNomeEquipe{this, "lblNomeEquipe"};
    velta::ui::Label lblNomeRegiao{this, "lblNomeRegiao"};
    // Situation boxes (their font colours are the row colours).
    velta::ui::GroupBox gbSituacoes{this, "gbSituacoes"};
    velta::ui::KitCheckBox cbIncompletos{this, "cbIncompletos"};
    velta::ui::KitCheckBox cbPendentes{this, "cbPendentes"};
    velta::ui::KitCheckBox cbAprovados{this, "cbAprovados"};
    velta::ui::KitCheckBox cbEmExpedicao{this, "cbEmExpedicao"};
    velta::ui::KitCheckBox cbFaturados{this, "cbFaturados"};
    velta::ui::KitCheckBox cbCancelados{this, "cbCancelados"};
    velta::ui::KitCheckBox cbReprovados{this, "cbReprovados"};
    velta::ui::KitCheckBox cbExpedidos{this, "cbExpedidos"};
    velta::ui::KitCheckBox cbTodasSituacoes{this, "cbTodasSituacoes"};
    // Production to order.
    velta::ui::Panel pnlProducaoEncomenda{this, "pnlProducaoEncomenda"};
    velta::ui::KitCheckBox cbProducaoEncomenda{this, "cbProducaoEncomenda"};
    velta::ui::KitCheckBox cbPlanejamento{this, "cbPlanejamento"};
    velta::ui::KitCheckBox cbProduzindo{this, "cbProduzindo"};
    velta::ui::KitCheckBox cbFinalizado{this, "cbFinalizado"};
    velta::ui::KitCheckBox cbEstoque{this, "cbEstoque"};
    // Price release.
    velta::ui::Panel pnlLiberacaoPreco{this, "pnlLiberacaoPreco"};
    velta::ui::KitCheckBox cb_somente_aguardando_liberacao{this, "cb_somente_aguardando_liberacao"};
    // Row selection.
    velta::ui::SpeedButton btnSelecionarTodos{this, "btnSelecionarTodos"};
    velta::ui::SpeedButton btnDesmarcarTodos{this, "btnDesmarcarTodos"};
    velta::ui::SpeedButton btnInverterSelecao{this, "btnInverterSelecao"};

    // ---- the orders and their items
    velta::ui::KitGrid grd_Pedido{this, "grd_Pedido"};
    velta::ui::GridDBBandedTableView view_Pedido{this, "view_Pedido"};
    velta::ui::GridDBTableView view_ItemPedido{this, "view_ItemPedido"};

    // ---- bottom panel
    velta::ui::Panel pnlBotoes{this, "pnlBotoes"};
    velta::ui::KitButton btnGerarRomaneio{this, "btnGerarRomaneio"};
    velta::ui::KitButton btnCancela{this, "btnCancela"};
    velta::ui::KitButton btnMover{this, "btnMover"};

    // ---- queries
    velta::db::Query Q_ItemPedido{"Q_ItemPedido"};
    velta::db::DataSource DS_ItemPedido{&Q_ItemPedido, "DS_ItemPedido"};
    velta::db::Query Q_Empresa{"Q_Empresa"};
    velta::db::DataSource DsQ_Empresa{&Q_Empresa, "DsQ_Empresa"};
    velta::db::Query Q_Parametros{"Q_Parametros"};
    velta::db::Query Q_VerificaPermissao{"Q_VerificaPermissao"};
    velta::db::Query Q_Funcionario{"Q_Funcionario"};
    velta::db::Query Q_Observacoes{"Q_Observacoes"};
    velta::db::UpdateSQL UPD_Observacoes{"UPD_Observacoes"};
    velta::db::DataSource DS_Observacoes{&Q_Observacoes, "DS_Observacoes"};

    // ---- public fields other forms read or set
    std::string origem = "CA";
    std::string vFiltro_digitacao_pedido;
    bool novo = false;
    bool altera = false;
    bool vSelecao = false;
    bool validarGravacaoPedido = true;
    bool vValidouDuplicidadePedido = false;
    bool ChamadaTelaDetalhe = false;
    double codigo_agente = 0;
    double CODIGO_CLIENTE_REFATURAMENTO = 0;
    std::string usuarioInclusaoRomaneio;
    velta::rtl::TDateTime dataInclusaoRomaneio = 0;
    int v_controla_numeracao_pedido = 0;
    std::string vCalculoFaturamento;
    int vGerarRomaneioPedido = 0;
    bool vExibirQtdeNegociadaMixProduto = false;
    bool vQtdeNegociadaPorItem = false;
    int ProcessoSimplificadoExpedicaoManual = 0;
    std::string Log;
    // The SQL texts kept at creation, with every marker.
    std::vector<std::string> SqlItemPedido;
    std::vector<std::string> MainTableOriginal;

    // ---- handlers
    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender) override;
    void B_LocalizaClick(velta::ui::Component* Sender) override;
    void B_AlteraClick(velta::ui::Component* Sender) override;
    // "&Imprime": the ticked orders (or the current one) in the print dialog.
    void B_PrintClick(velta::ui::Component* Sender) override;
    void Q_EmpresaAfterOpen(velta::db::Dataset& DataSet);
    void Q_EmpresaAfterScroll(velta::db::Dataset& DataSet);
    void MainTableAfterOpen(velta::db::Dataset& DataSet);
    void MainTableAfterScroll(velta::db::Dataset& DataSet);
    void ComboEmpresaCloseUp(velta::ui::Component* Sender);
    void ComboCampoCloseUp(velta::ui::Component* Sender);
    void ComboPeriodoCloseUp(velta::ui::Component* Sender);
    void Word_SearchChange(velta::ui::Component* Sender);
    void Word_SearchExit(velta::ui::Component* Sender);
    void Word_SearchKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                            velta::ui::ShiftState Shift);
    void cbTodasSituacoesClick(velta::ui::Component* Sender);
    void cbSituacaoClick(velta::ui::Component* Sender);
    void cbProducaoEncomendaClick(velta::ui::Component* Sender);
    void cbProducaoClick(velta::ui::Component* Sender);
    void cb_somente_aguardando_liberacaoClick(velta::ui::Component* Sender);
    void view_PedidoDblClick();
    void view_PedidoCustomDrawCell(int RecordIndex, velta::ui::CellStyle& Style);
    // "Selecionar Todos" (1), "Desmarcar Todos" (0), "Inverter Seleção" (-1).
    void MarcaPedidos(int valor);

    // ---- operations
    // Reopens Q_VerificaPermissao for the current user.
    void BuscaPermissaoUsuario();
    // The search (Localiza) over the filters.
    void Pesquisa();
    // With the switch on, the detail opens in view mode only.
    void visualizaPedido(bool visualizar) { visualizar_ = visualizar; }
    bool VisualizandoPedido() const { return visualizar_; }
    // The company chosen in ComboEmpresa.
    velta::rtl::Variant EmpresaEscolhida() const;
    // The current order is cancelled for the list's buttons (all three
    // situation columns say so).
    bool PedidoCancelado() const;
    // SITUACAO_PED of one order as the list derives it, read again from the
    // database ("" when the user cannot see it).
    std::string SituacaoPedido(const velta::rtl::Variant& sequencialPedido);
    // Prepares `q` with the list's SQL narrowed to the one order (its key in
    // the parameter SEQUENCIAL_PEDIDO) of the company `empresa`.
    void PreparaPedido(velta::db::Query& q, const velta::rtl::Variant& sequencialPedido,
                       const velta::rtl::Variant& empresa) const;

    // ---- new orders and the header's life cycle (U_DigitacaoPedido_Cabecalho.cpp)
    // Installs the handlers of MainTable and Q_Observacoes and enables "Novo".
    void InstalaEventosCabecalho();
    void B_NovoClick(velta::ui::Component* Sender);
    void MainTableNewRecord(velta::db::Dataset& DataSet);
    void MainTableAfterInsert(velta::db::Dataset& DataSet);
    void MainTableBeforeEdit(velta::db::Dataset& DataSet);
    void MainTableAfterPost(velta::db::Dataset& DataSet);
    void MainTableAfterCancel(velta::db::Dataset& DataSet);
    void MainTableBeforeDelete(velta::db::Dataset& DataSet);
    void Q_ObservacoesAfterPost(velta::db::Dataset& DataSet);
    // The sequence that numbers the company's orders: PARAMETROS.sq_pedido,
    // "Velta_Ven.SQ_Pedido" when null; a name that is not a schema-qualified
    // identifier is refused with "Sequence X não existe!".
    std::string SequenciaPedido();
    void geraRegistroNumeroReservado();
    void verificaPedidoPedentes();
    void verificaPedidoEntregaFutura();
    // The search text when the search field is "Equipe de Venda" / "Região de
    // Venda" (the load screens and new orders read them).
    std::string EqpVenda() const;
    std::string RegVenda() const;

    // ---- the load assembly from the list (U_DigitacaoPedido_Romaneio.cpp)
    // "&Gerar Romaneio": the orders the list shows go under key 2 and the
    // load assembly opens in the variant of the company's parameters.
    void B_CarregamentoClick(velta::ui::Component* Sender);
    // The load's orders share one freight modality, or the check is off.
    bool ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio);
    // The client may enter a load (overdue titles need a supervisor); sets
    // usuarioInclusaoRomaneio and dataInclusaoRomaneio.
    bool validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa);

    // ---- the header rules before post (U_DigitacaoPedido_Regras.cpp)
    void MainTableBeforePost(velta::db::Dataset& DataSet);

    // ---- SEFAZ situation of the order's clients (U_DigitacaoPedido_Sefaz.cpp)
    // "H", "B" or "N" for the client of the company.
    std::string consultaSituacaoSefazCliente(double empresa, double cliente);
    void ConsultaClienteNotaRemessaSituacaoSEFAZ();
    void gravaOcorrenciaConsultaSefaz(const std::string& cnpj, const std::string& xml,
                                      double cliente);
    void bloqueiaClienteInativoSefaz(double cliente);
    // The registry query form, created with the list and freed with it.
    TF_SEFAZ* SEFAZ() const { return sefaz_; }

    // ---- list actions (U_DigitacaoPedido_Acoes.cpp)
    void InstalaAcoes();
    // The audit text of an alteration of the current order.
    std::string LogAlteracao() const;
    // "&Altera" of a list of origin "CA": a shipped order needs
    // ALTERAR_PEDIDOS, an approved one of a category that needs approval
    // ALTERA_PEDIDO_APROVADO (a refusal warns and disables "&Altera").
    bool PermiteAlterarPedido();
    void btnCancelaClick(velta::ui::Component* Sender);
    // Asks about the order's route planner, then the cancellation dialog.
    void Cancela_Pedido(double pedido);
    // Reopens MainTable on the order it was on.
    void reabreListaPedidos();
    void btnMoverClick(velta::ui::Component* Sender);
    // "Est&oque": the stock balance dialog for the list's company, date and
    // sales region or team.
    void B_Pesquisa_PrincipalClick(velta::ui::Component* Sender);
    // "Desfazer &Mover" on an order moved into its company, else "&Mover".
    void AjustaBotaoMover();
    void excluiPedidoRoteirizador(int codigoEmpresa, int idRoteirizadorPedido);
    // The order's items, integration rows and the order, in one transaction.
    void excluiPedido(int codigoEmpresa, int sequencialPedido);
    void excluiIntegracao(int codigoEmpresa, int sequencialPedido);
    void setFiltroDigitacaoPedido(const std::string& tipo) { vFiltro_digitacao_pedido = tipo; }
    // With ativa_log_auditoria 0, an audit row of VELTA.LOG_VELTA written
    // apart from the caller's transaction (kept when the caller rolls back;
    // a failure is ignored); `log` is cleared.
    void Registra_Log_Velta(std::string& log, const std::string& action, const std::string& form);

private:
    TF_SEFAZ* sefaz_ = nullptr;
    void MontaFiltros();
    void MontaGrade();
    void MontaDatasets();
    void HabilitaFiltros();
    // The "&Cancela" button by the list's first (or current) order.
    void AjustaBotaoCancela();
    bool visualizar_ = false;
    bool ajustandoSituacoes_ = false;
    bool ajustandoProducao_ = false;
};

extern TF_DigitacaoPedido* F_DigitacaoPedido;

// The sequence that numbers the orders of company `empresa`: its sales
// parameters' SQ_PEDIDO, "Velta_Ven.SQ_Pedido" when it names none. A name
// that is not a qualified sequence name raises "Sequence <name> não existe!".
std::string SequenciaPedidoEmpresa(const velta::rtl::Variant& empresa);
