/*
 * Gathers in one form object the controls, queries, in-memory tables and flags of the console,
 * which methods spread over several sources share through members instead of handing data to each
 * other. On the declared paths, a query or table feeds a DataSource declared right after it, and
 * handlers for clicks, scrolls, opens and posts work on those same members. A billing run goes
 * from faturar to faturarRomaneio and the private check steps for one load, leaving part of its
 * result in shared flags. Work that the timer must not interrupt is bracketed by an
 * OcupacaoConsole guard, which raises a counter in the form for as long as it lives.
 */
#pragma once

// TF_Faturamento: the billing console that executa_faturamento opens
// ("Faturamento de Saída"), a dialog on the older single-form base, shown
// maximised. Its pages list the loads of a period with their billing state,
// the authorised loads with their manifests and the issued notes; its header
// holds the company, the billing date and, with the billing-date control, the
// dashboard of the day's notes.
//
// The implementation is split by concern: U_Faturamento.cpp (form, pages,
// opening, company, timer), U_Faturamento_Datasets.cpp (the queries),
// U_Faturamento_Pesquisa.cpp (the searches and the button refresh),
// U_Faturamento_DataFaturamento.cpp (billing-date control and dashboard),
// U_Faturamento_FaixaNN.cpp (nosso-número range) and
// U_Faturamento_Selecao.cpp (ticks, filters, colours and formats).

#include <memory>
#include <string>

#include "framework/forms/C_Form.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Variant.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Timer.h"

namespace velta::report {
// A forward declaration is enough here because the class below holds the report in a shared_ptr
// and returns it by reference. A shared_ptr takes its deleter when it is given the object, so the
// full type is needed where the report is created and used, not in this header.
class Report;
}

// The first and last day of an item of the period combos ("Hoje" ...
// "Mês Passado", items 0 to 5) for the day `hoje`; weeks start on Monday.
// False for item 6 ("Periodo Personalizado") and any other item.
bool PeriodoDoItem(int item, velta::rtl::TDateTime hoje, velta::rtl::TDateTime& inicio,
                   velta::rtl::TDateTime& fim);

// The edit mask of a vehicle plate for a state code: "lll 9a99" for the
// Brazilian states (the code compares exactly, upper case), "lll9a99"
// otherwise.
std::string mascaraPlaca(const std::string& uf);

// The controls and datasets are members by value, built in the order of declaration after the base
// form and destroyed in the reverse order before it. Controls receive this as their owner and data
// sources hold the addresses of sibling members, so an instance has to stay where it was
// constructed. Moving a declaration changes the order of construction and destruction, not just
// the layout of the text.
class TF_Faturamento : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Faturamento")
public:
    // When the constructor body starts, every control and dataset below already exists with its
    // name and owner, so the body and the Monta methods have only to configure and connect them.
    explicit TF_Faturamento(velta::ui::Component* AOwner);
    ~TF_Faturamento() override;

    // ---- tool bar
    velta::ui::SpeedButton B_Localiza{this, "B_Localiza"};
    velta::ui::SpeedButton b_ordem_entrega{this, "b_ordem_entrega"};
    velta::ui::SpeedButton b_frete{this, "b_frete"};
    velta::ui::SpeedButton b_distribuir{this, "b_distribuir"};
    // Trade bills and dot-matrix slips of a range of loads
    // (U_Faturamento_Duplicatas.cpp).
    velta::ui::SpeedButton b_imprime_duplicata{this, "b_imprime_duplicata"};
    velta::ui::SpeedButton b_imprime_boleto{this, "b_imprime_boleto"};

    // ---- header: company, billing date, billing-date control, dashboard
    velta::ui::Panel pnlTopoPrincipalFaturamento{this, "pnlTopoPrincipalFaturamento"};
    velta::ui::Label lblEmpresa{this, "lblEmpresa"};
    velta::ui::KitLookupComboBox combo_empresas{this, "combo_empresas"};
    // Two billing-date editors exist side by side, each next to a panel and a label of its own:
    // the plain one and the one with the _new suffix. They are separate components, so writing a
    // date into one does not by itself change the other. Of the two, only the _new editor has a
    // change handler declared in this class.
    velta::ui::Panel pnl_dataFaturamentoOriginal{this, "pnl_dataFaturamentoOriginal"};
    velta::ui::Label lblDataFaturamento{this, "lblDataFaturamento"};
    velta::ui::KitDateEdit AdrockDateTimeEdit3{this, "AdrockDateTimeEdit3"};
    velta::ui::Panel pnl_DataFaturamento{this, "pnl_DataFaturamento"};
    velta::ui::Label lblDataFaturamentoNew{this, "lblDataFaturamentoNew"};
    velta::ui::KitDateEdit AdrockDateTimeEdit3_new{this, "AdrockDateTimeEdit3_new"};
    velta::ui::KitButton btn_abrir{this, "btn_abrir"};
    velta::ui::KitButton btn_Fechar{this, "btn_Fechar"};
    velta::ui::KitButton btnAtualizar{this, "btnAtualizar"};
    velta::ui::Panel pnl_EtiquetaSituacaoFat{this, "pnl_EtiquetaSituacaoFat"};
    velta::ui::Label lblUsuarioAbertura{this, "lblUsuarioAbertura"};
    velta::ui::DBText DBTXT_UsuarioAbertura{this, "DBTXT_UsuarioAbertura"};
    velta::ui::Label lblUsuarioFechamento{this, "lblUsuarioFechamento"};
    velta::ui::DBText DBTXT_UsuarioFechamento{this, "DBTXT_UsuarioFechamento"};
    velta::ui::Panel pnlDashBoard{this, "pnlDashBoard"};
    // The eight counters, left to right.
    velta::ui::Panel pnl_faturados{this, "pnl_faturados"};
    // Each counter is a trio of panel, caption and data-bound text. A further counter therefore
    // takes three members here as well as a value in the data that the text shows.
    velta::ui::Label lbl_Faturadas{this, "lbl_Faturadas"};
    velta::ui::DBText DBTXT_Faturadas{this, "DBTXT_Faturadas"};
    velta::ui::Panel pnl_autorizadas{this, "pnl_autorizadas"};
    velta::ui::Label lbl_Autorizadas{this, "lbl_Autorizadas"};
    velta::ui::DBText DBTXT_Autorizadas{this, "DBTXT_Autorizadas"};
    velta::ui::Panel pnl_digitacao{this, "pnl_digitacao"};
    velta::ui::Label lbl_Digitacao{this, "lbl_Digitacao"};
    velta::ui::DBText DBTXT_Digitacao{this, "DBTXT_Digitacao"};
    velta::ui::Panel pnl_processamento{this, "pnl_processamento"};
    velta::ui::Label lbl_Processamento{this, "lbl_Processamento"};
    velta::ui::DBText DBTXT_Processamento{this, "DBTXT_Processamento"};
    velta::ui::Panel pnl_contingencia{this, "pnl_contingencia"};
    velta::ui::Label lbl_Contingencia{this, "lbl_Contingencia"};
    velta::ui::DBText DBTXT_Contingencia{this, "DBTXT_Contingencia"};
    velta::ui::Panel pnl_anteriores{this, "pnl_anteriores"};
    velta::ui::Label lbl_Anteriores{this, "lbl_Anteriores"};
    velta::ui::DBText DBTXT_Anteriores{this, "DBTXT_Anteriores"};
    velta::ui::Panel pnl_denegadas{this, "pnl_denegadas"};
    velta::ui::Label lbl_Denegadas{this, "lbl_Denegadas"};
    velta::ui::DBText DBTXT_Denegadas{this, "DBTXT_Denegadas"};
    velta::ui::Panel pnl_canceladas{this, "pnl_canceladas"};
    velta::ui::Label lbl_Canceladas{this, "lbl_Canceladas"};
    velta::ui::DBText DBTXT_Canceladas{this, "DBTXT_Canceladas"};

    // ---- pages
    velta::ui::PageControl pgcPrincipal{this, "pgcPrincipal"};
    velta::ui::TabSheet tbsExpedicao{this, "tbsExpedicao"};
    velta::ui::TabSheet tbsRomaneio{this, "tbsRomaneio"};
    velta::ui::TabSheet tbsFaturamento{this, "tbsFaturamento"};
    velta::ui::TabSheet tbsMDFe{this, "tbsMDFe"};
    velta::ui::TabSheet tbsConsulta{this, "tbsConsulta"};

    // Expedição: one order by number (its screen comes with the expedition).
    velta::ui::Label lblPedidoExpedicao{this, "lblPedidoExpedicao"};
    velta::ui::KitTextEdit edtPedidoExpedicao{this, "edtPedidoExpedicao"};
    velta::ui::KitButton btnConcluirExpedicao{this, "btnConcluirExpedicao"};
    velta::ui::KitButton btnEditarPedido{this, "btnEditarPedido"};

    // Romaneio: the load being assembled (its screen comes with the assembly).
    velta::ui::PageControl pgcRomaneio{this, "pgcRomaneio"};
    velta::ui::TabSheet tbsRomaneioDados{this, "tbsRomaneioDados"};
    velta::ui::TabSheet tbsRomaneioTransporte{this, "tbsRomaneioTransporte"};
    velta::ui::Panel pnlFundoRomaneio{this, "pnlFundoRomaneio"};
    velta::ui::Panel pnlPedidosExpedidos{this, "pnlPedidosExpedidos"};
    velta::ui::KitButton btnGravaRomaneio{this, "btnGravaRomaneio"};

    // Faturamento: period and status filters, the load grid, the actions.
    velta::ui::Panel pnlFiltrosFaturamento{this, "pnlFiltrosFaturamento"};
    // The item chosen here is what PeriodoDoItem turns into two dates. Item 0 gives the same day
    // twice; item 5, asked on any day in March, gives 1 February and the last day of February. For
    // item 6 the function returns false and supplies no period, so the dates have to come from the
    // two editors below.
    velta::ui::KitComboBox ComboPeriodo{this, "ComboPeriodo"};
    velta::ui::Panel pnData{this, "pnData"};
    velta::ui::KitDateEdit DataInicial{this, "DataInicial"};
    velta::ui::KitDateEdit DataFinal{this, "DataFinal"};
    velta::ui::KitCheckBox cbPendentes{this, "cbPendentes"};
    velta::ui::KitCheckBox cbAptosFaturar{this, "cbAptosFaturar"};
    velta::ui::KitCheckBox cbFaturados{this, "cbFaturados"};
    velta::ui::KitCheckBox cbAutorizados{this, "cbAutorizados"};
    velta::ui::SpeedButton b_SelecionarTodos{this, "b_SelecionarTodos"};
    velta::ui::SpeedButton b_DesmarcarTodos{this, "b_DesmarcarTodos"};
    velta::ui::SpeedButton b_InverterSelecao{this, "b_InverterSelecao"};
    velta::ui::KitGrid cxGrid1{this, "cxGrid1"};
    // The grid is the frame and the view carries the columns and the painting, so column set-up
    // and cell colours belong to the view. The other grids of the form are paired with a view in
    // the same way.
    velta::ui::GridDBTableView cxGrid1DBTableView1{this, "cxGrid1DBTableView1"};
    velta::ui::Panel pnlBotoesFuncoes{this, "pnlBotoesFuncoes"};
    velta::ui::KitButton b_faturar{this, "b_faturar"};
    velta::ui::KitButton b_fechamento{this, "b_fechamento"};
    velta::ui::KitButton b_Pedidos{this, "b_Pedidos"};
    velta::ui::KitButton b_eDoc{this, "b_eDoc"};
    velta::ui::KitButton b_Agrupar{this, "b_Agrupar"};
    velta::ui::KitButton b_Monitoramento{this, "b_Monitoramento"};
    velta::ui::KitButton b_MultiCTe{this, "b_MultiCTe"};
    velta::ui::GroupBox gbObservacaoFaturamento{this, "gbObservacaoFaturamento"};
    velta::ui::KitGrid cxGrid2{this, "cxGrid2"};
    velta::ui::GridDBTableView cxGrid2DBTableView1{this, "cxGrid2DBTableView1"};

    // MDFe: authorised loads with their manifests.
    velta::ui::Panel pnlFiltrosMDFe{this, "pnlFiltrosMDFe"};
    // The manifests page has its own combo and date editors, so its period is independent of the
    // one on the billing page. ConfereDatas takes these controls as arguments, which lets one
    // check serve both pages.
    velta::ui::KitComboBox comboPeriodoMDfe{this, "comboPeriodoMDfe"};
    velta::ui::Panel pnDataMDFe{this, "pnDataMDFe"};
    velta::ui::KitDateEdit DataIniMDFe{this, "DataIniMDFe"};
    velta::ui::KitDateEdit DataFimMDFe{this, "DataFimMDFe"};
    velta::ui::KitCheckBox cbSemMDFe{this, "cbSemMDFe"};
    velta::ui::KitCheckBox cbMDFeAbertos{this, "cbMDFeAbertos"};
    velta::ui::KitCheckBox cbMDFeEmitidos{this, "cbMDFeEmitidos"};
    velta::ui::KitCheckBox cbMDFeDenegados{this, "cbMDFeDenegados"};
    velta::ui::KitCheckBox cbMDFeCancelados{this, "cbMDFeCancelados"};
    velta::ui::KitCheckBox cbMDFeEncerrados{this, "cbMDFeEncerrados"};
    velta::ui::SpeedButton SpeedButton11{this, "SpeedButton11"};
    velta::ui::SpeedButton SpeedButton10{this, "SpeedButton10"};
    velta::ui::SpeedButton SpeedButton9{this, "SpeedButton9"};
    velta::ui::KitGrid grdMDFe{this, "grdMDFe"};
    velta::ui::GridDBTableView grdMDFeDBTableView1{this, "grdMDFeDBTableView1"};
    velta::ui::KitButton b_eDocMDFe{this, "b_eDocMDFe"};
    velta::ui::KitButton b_GerarMDFe{this, "b_GerarMDFe"};

    // Consulta: the issued notes of the company.
    velta::ui::Panel pnlFiltrosConsulta{this, "pnlFiltrosConsulta"};
    // This page has two date editors and no period combo, so it cannot supply the combo that
    // ConfereDatas asks for.
    velta::ui::KitDateEdit dtInicialConsulta{this, "dtInicialConsulta"};
    velta::ui::KitDateEdit dtFinalConsulta{this, "dtFinalConsulta"};
    velta::ui::KitCheckBox cbAutorizadasConsulta{this, "cbAutorizadasConsulta"};
    velta::ui::KitCheckBox cbCanceladasConsulta{this, "cbCanceladasConsulta"};
    velta::ui::KitCheckBox cbDenegadasConsulta{this, "cbDenegadasConsulta"};
    velta::ui::SpeedButton btnSelecionarTodosConsulta{this, "btnSelecionarTodosConsulta"};
    velta::ui::SpeedButton btnDesmarcarTodosConsulta{this, "btnDesmarcarTodosConsulta"};
    velta::ui::SpeedButton btnInverterSelecaoConsulta{this, "btnInverterSelecaoConsulta"};
    velta::ui::KitGrid cxGridConsulta{this, "cxGridConsulta"};
    velta::ui::GridDBTableView cxDBTConsulta{this, "cxDBTConsulta"};
    velta::ui::KitButton btnXMLConsulta{this, "btnXMLConsulta"};
    velta::ui::KitButton cxButton7{this, "cxButton7"};

    // ---- menu and timer
    velta::ui::PopupMenu PopupMenu1{this, "PopupMenu1"};
    // The menu items are components of their own beside the buttons with similar names. Enabling
    // or hiding a button does not by itself do the same to its menu item.
    velta::ui::MenuItem ExecutaConsulta1{this, "ExecutaConsulta1"};
    velta::ui::MenuItem Faturar1{this, "Faturar1"};
    velta::ui::MenuItem Pedido1{this, "Pedido1"};
    velta::ui::MenuItem eDoc1{this, "eDoc1"};
    velta::ui::MenuItem Fechamento1{this, "Fechamento1"};
    velta::ui::MenuItem Frete1{this, "Frete1"};
    velta::ui::Timer Timer1{this, "Timer1"};

    // ---- datasets
    velta::db::Query Q_Empresa{"Q_Empresa"};
    // Takes the address of the query declared just before it. That order has the query built first
    // and destroyed last, so the data source does not outlive what it points to. Keep each such
    // pair in this order when adding a dataset.
    velta::db::DataSource DS_Empresa{&Q_Empresa, "DS_Empresa"};
    velta::db::Query Q_Parametros{"Q_Parametros"};
    velta::db::DataSource DS_Parametros{&Q_Parametros, "DS_Parametros"};
    // Declared ahead of the load query, so it is constructed before that query and destroyed after
    // it. The update objects of the manifests and of the issued notes stand in the same position.
    velta::db::UpdateSQL Upd_Romaneio{"Upd_Romaneio"};
    velta::db::Query Q_Romaneio{"Q_Romaneio"};
    velta::db::DataSource DS_Romaneio{&Q_Romaneio, "DS_Romaneio"};
    velta::db::Query Q_ObservacaoFaturamento{"Q_ObservacaoFaturamento"};
    velta::db::DataSource DS_ObservacaoFaturamento{&Q_ObservacaoFaturamento,
                                                   "DS_ObservacaoFaturamento"};
    velta::db::Query Q_Painel{"Q_Painel"};
    velta::db::DataSource DS_Painel{&Q_Painel, "DS_Painel"};
    velta::db::Query Q_ControleDataFaturamento{"Q_ControleDataFaturamento"};
    velta::db::DataSource DS_ControleDataFaturamento{&Q_ControleDataFaturamento,
                                                     "DS_ControleDataFaturamento"};
    velta::db::UpdateSQL UPD_MDFe{"UPD_MDFe"};
    velta::db::Query Q_MDFe{"Q_MDFe"};
    velta::db::DataSource DS_MDFe{&Q_MDFe, "DS_MDFe"};
    velta::db::UpdateSQL Upd_ConsultaNFe{"Upd_ConsultaNFe"};
    velta::db::Query Q_ConsultaNFe{"Q_ConsultaNFe"};
    velta::db::DataSource DS_ConsultaNFe{&Q_ConsultaNFe, "DS_ConsultaNFe"};
    velta::db::Query Q_RomaneioMestre{"Q_RomaneioMestre"};
    // The weighing queries of the billing run: only their display formats
    // live here.
    velta::db::Query Q_Pesagem{"Q_Pesagem"};
    velta::db::DataSource DsPesagem{&Q_Pesagem, "DsPesagem"};
    velta::db::Query Q_PesoRomaneios{"Q_PesoRomaneios"};
    velta::db::DataSource DsPesoRomaneios{&Q_PesoRomaneios, "DsPesoRomaneios"};
    velta::db::Query Q_PesoTipoFrota{"Q_PesoTipoFrota"};

    // ---- state
    double empresa = 0;
    std::string vRamoAtividade;
    std::string forma_faturamento;
    bool ProcessoSimplificadoExpedicaoManual = false;
    int vTimerAtivo = 0;
    // These flags belong to the form and not to one call, so a value left by one load is still
    // there when the next is handled. Code that reads one has to be sure that it was set or
    // cleared for the load in hand.
    bool grava_romaneio = false;
    bool frete = false;
    bool distribuido = false;
    bool GravandoFreteRomaneio = false;
    // Set as a side effect of transportadoraTerceiro. Calling that method merely to ask its
    // question also replaces the value kept here.
    double transp_conhecimento_tr = 0;
    double vCodigoVeiculoOld = 0;

    // The parameter is an int and not a bool, so it can carry more than two settings; compare it
    // with the value meant and do not just test it for non-zero. It is 0 until the setter is
    // called.
    int parametroControleDataFaturamento() const { return FparametroControleDataFaturamento; }
    // Stores the number and does nothing else: no panel is switched and no query is reopened. A
    // caller that wants the header to follow the new value has to refresh it separately.
    void SetparametroControleDataFaturamento(int value) {
        FparametroControleDataFaturamento = value;
    }
    int exibindoNotasPaineis() const { return FexibindoNotasPaineis; }
    // Like the setter above, this changes the stored value alone. The lists on screen stay as they
    // are until something searches again.
    void SetexibindoNotasPaineis(int value) { FexibindoNotasPaineis = value; }

    // ---- creation, opening, company, timer (U_Faturamento.cpp)
    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender) override;
    void FormResize(velta::ui::Component* Sender);
    // The handler takes the generic Sender that component events pass, which may be no more than
    // the component that fired. The company itself is read through the form's members and
    // EmpresaEscolhida, not from the arguments.
    void combo_empresasCloseUp(velta::ui::Component* Sender);
    // Ticks are dropped while ocupado_ is above zero, not queued. With one guard alive the counter
    // is 1 and a tick does nothing; after the guard ends it is 0 again and the next tick can act.
    void Timer1Timer(velta::ui::Component* Sender);
    // A scroll event follows the dataset's current row, so it can come from code that moves or
    // reopens the company query as well as from the user's choice.
    void Q_EmpresaAfterScroll(velta::db::Dataset& DataSet);
    void pgcPrincipalChange(velta::ui::Component* Sender);

    // ---- searches (U_Faturamento_Pesquisa.cpp)
    void b_executaClick(velta::ui::Component* Sender);
    void ComboPeriodoCloseUp(velta::ui::Component* Sender);
    void comboPeriodoMDfeCloseUp(velta::ui::Component* Sender);
    // Takes no Sender, so code can call it after any change to the load list, and not just in
    // answer to an event.
    void atualizarBotoesRomaneio();
    void Q_RomaneioAfterOpen(velta::db::Dataset& DataSet);
    void cxGrid1DBTableView1FocusedRecordChanged();

    // ---- billing-date control and dashboard (U_Faturamento_DataFaturamento.cpp)
    void atualizarPainel();
    // Separate from atualizarPainel: that one concerns the dashboard's counters, this one the
    // state of the billing date. An action that affects both needs both calls unless one of them
    // already makes the other.
    void atualizarSituacaoDataFaturamento();
    void exibirNotasPainel(const std::string& painel);
    void btn_abrirClick(velta::ui::Component* Sender);
    void btn_FecharClick(velta::ui::Component* Sender);
    void btnAtualizarClick(velta::ui::Component* Sender);
    // Depending on how the editor raises its change event, assigning a date in code may bring
    // control here just as typing does. Keep that in mind before setting the date from inside a
    // refresh.
    void AdrockDateTimeEdit3_newChange(velta::ui::Component* Sender);
    // Runs before the dashboard query opens, the last point at which its parameters can be set for
    // that opening. Setting them later would affect the next opening and not the current one.
    void Q_PainelBeforeOpen(velta::db::Dataset& DataSet);

    // ---- nosso-número range (U_Faturamento_FaixaNN.cpp)
    bool AcabouFaixaNN(const velta::rtl::Variant& CodigoBanco,
                       const velta::rtl::Variant& SeqContaCorrente);

    // ---- selection, filters, colours and formats (U_Faturamento_Selecao.cpp)
    void marcarRomaneios(int valor);
    // The tick is a field of the load row, so changing it means editing and posting that row. The
    // save rules of the load therefore meet posts that change nothing but a tick, and
    // selecaoAntesEdicao lets them tell those apart from real edits.
    void inverterSelecaoRomaneios();
    // The value to write is an argument, so the same loop can tick and untick the manifests list.
    // The methods for the issued notes and for the two assembly lists follow the same pattern,
    // each for its own dataset.
    void marcarRomaneiosMDFe(int valor);
    void inverterSelecaoRomaneiosMDFe();
    void marcarNotasConsulta(int valor);
    void inverterSelecaoNotasConsulta();
    int quantidadeNotasConsultaSelecionadas();
    int contarRomaneiosSelecionados();
    void b_SelecionarTodosClick(velta::ui::Component* Sender);
    void b_DesmarcarTodosClick(velta::ui::Component* Sender);
    void b_InverterSelecaoClick(velta::ui::Component* Sender);
    void btnSelecionarTodosConsultaClick(velta::ui::Component* Sender);
    void btnDesmarcarTodosConsultaClick(velta::ui::Component* Sender);
    void btnInverterSelecaoConsultaClick(velta::ui::Component* Sender);
    void cbStatusPropertiesChange(velta::ui::Component* Sender);
    void cxRomaneioPropertiesEditValueChanged();
    // RecordIndex names the row being painted, which need not be the dataset's current row, so
    // values for the colour have to be read by that index. The result is returned by changing
    // Style in place. Painting happens often, so the handler should neither move the dataset nor
    // post to it.
    void cxGrid1DBTableView1CustomDrawCell(int RecordIndex, velta::ui::CellStyle& Style);
    void Q_ObservacaoFaturamentoAfterOpen(velta::db::Dataset& DataSet);
    // As an after-open handler this applies the display formats again at each opening, so they do
    // not depend on fields kept from an earlier one.
    void Q_PesagemAfterOpen(velta::db::Dataset& DataSet);
    void Q_PesoRomaneiosAfterOpen(velta::db::Dataset& DataSet);
    void Q_PesoTipoFrotaAfterOpen(velta::db::Dataset& DataSet);
    // The library's private temporary folder, with its trailing separator.
    std::string pastaTemporariaWindows();

    // ---- the billing run (U_Faturamento_Faturar.cpp)
    void faturar();
    // Both arguments are doubles, so the compiler accepts them in either order. The weight
    // difference comes first and the key of the weighing second.
    void atualizarDiferencaPeso(double diferenca, double idPesagem);
    bool geraMDFeAutomatico(double codigoEmpresa);
    // A bool followed by a double converts silently if the two are swapped. A call with 1234 first
    // and true second compiles, turns the flag on and asks for the slips of load 1.
    void gerarBoletosRomaneio(bool SomenteLinhaDigitavel, double sequencialRomaneio);
    bool contasBoletoHomologadas();
    void enviarReclassificacaoFaturamento(const std::string& romaneio, const std::string& operacao);
    bool romaneioPossuiReclassificacao(double sequencialRomaneio);

    // ---- checks and hand-offs around the run (U_Faturamento_FaturarRotinas.cpp)
    void gerarArquivosExportacaoPedido(double sequencialRomaneio);
    // Load keys travel as double through the run. A double holds whole numbers exactly up to
    // 9007199254740992, so such keys compare exactly as long as no arithmetic with fractions
    // touches them.
    void excluirEnvioArquivosFaturamento(double sequencialRomaneio);
    int UtilizaICMSSTRet(double ARomaneio);
    bool VerificaICMSRetido(double ASequencial);
    double RetornaMaterial(double ASequencial);
    bool GeraLogVelta(double sequencialRomaneio);
    void faturamentoAntecipado();
    void atualizarListaRomaneios(double sequencialRomaneio);
    // The number is returned as text, which keeps leading zeros: 00012 held as a number would come
    // back as 12. Keep it as text up to the point where it is stored or printed.
    std::string gerarNossoNumero();
    bool RomaneioOrdemTransferenciaAbate(double sequencial_romaneio);
    // Quantity, material and company are all doubles, so a mistaken order compiles without a
    // warning. Check the order against this line whenever a call is added.
    bool ExisteQtdSuficiente(double AQtd, double AMaterial, double AEmpresa);

    // ---- the actions on a ticked load (U_Faturamento_FaturarAcoes.cpp)
    void b_faturarClick(velta::ui::Component* Sender);
    void b_fechamentoClick(velta::ui::Component* Sender);
    void b_PedidosClick(velta::ui::Component* Sender);
    void b_distribuirClick(velta::ui::Component* Sender);
    void b_eDocClick(velta::ui::Component* Sender);
    // The load of the last ticked row (0 when none is ticked).
    double romaneioMarcado();

    // ---- export of the XML and DANFE of issued notes (U_Faturamento_FaturarExportacao.cpp)
    void exportarDanfeXml(int tipo);

    // The run's queries (their SQL in U_Faturamento_Faturar.cpp).
    velta::db::Query Q_ItemPedidoExportacao{"Q_ItemPedidoExportacao"};
    velta::db::Query Q_ValidaPedidoSemLeitor{"Q_ValidaPedidoSemLeitor"};
    velta::db::Query Q_Distribuicao{"Q_Distribuicao"};
    velta::db::Query Q_ContaTipoParametroCR{"Q_ContaTipoParametroCR"};
    velta::db::Query Q_Atualiza_Nr_Titulo{"Q_Atualiza_Nr_Titulo"};
    velta::db::Query Q_ValidaRomaneio{"Q_ValidaRomaneio"};
    velta::db::Query Q_Atualiza_Nr_Titulo_Marchant{"Q_Atualiza_Nr_Titulo_Marchant"};
    velta::db::Query Q_Notas{"Q_Notas"};
    velta::db::Query Q_Documentos_Financeiros{"Q_Documentos_Financeiros"};
    velta::db::Query Q_Log_Velta{"Q_Log_Velta"};
    velta::db::Query Q_Impressao_Boleto_Laser{"Q_Impressao_Boleto_Laser"};
    // The dot-matrix slips of the bank routines (parameters
    // numero_primeiro_boleto, banco, data_base, romaneio_inicial,
    // romaneio_final) and their printing component.
    velta::db::Query Q_Impressao_Boleto{"Q_Impressao_Boleto"};
    // The printing component is a plain member with neither name nor owner, unlike the controls.
    // It lives as long as the form and is shared by whatever prints through it, so settings made
    // for one print remain for the next unless they are set again.
    velta::textprint::TextPrinter RDprint;
    void b_imprime_duplicataClick(velta::ui::Component* Sender);
    void b_imprime_boletoClick(velta::ui::Component* Sender);
    velta::db::Query Q_ParametrosNFe{"Q_ParametrosNFe"};
    velta::ui::Label LblMensagem{this, "LblMensagem"};
    // ---- weighing and freight of the load (U_Faturamento_Pesagem.cpp)
    // Some order of the load charges freight on the sale.
    bool cobrarFreteCliente(double romaneio);

    // ---- save rules of the load row (U_Faturamento_RegrasRomaneio.cpp)
    void Q_RomaneioBeforePost(velta::db::Dataset& DataSet);
    // Runs after the row has been written, so it suits work that depends on the stored load. Work
    // that has to be able to stop the save belongs in the before-post handler, where raising an
    // error still keeps the row from being posted.
    void Q_RomaneioAfterPost(velta::db::Dataset& DataSet);
    // The carrier is no company of the group; sets transp_conhecimento_tr.
    bool transportadoraTerceiro(double transportadora);
    // The tick of the load row when its edit began (a post that changes it
    // only ticks or unticks the load).
    velta::rtl::Variant selecaoAntesEdicao;

    // ---- the order expedition page (U_Faturamento_Expedicao.cpp)
    velta::ui::SpeedButton btnLocalizaPedidos{this, "btnLocalizaPedidos"};
    velta::ui::Label lblDataPedidoExpedicao{this, "lblDataPedidoExpedicao"};
    velta::ui::DBText txtDataPedidoExpedicao{this, "txtDataPedidoExpedicao"};
    velta::ui::Label lblCategoriaExpedicao{this, "lblCategoriaExpedicao"};
    velta::ui::DBText txtCategoriaExpedicao{this, "txtCategoriaExpedicao"};
    velta::ui::DBText txtDescricaoCategoriaExpedicao{this, "txtDescricaoCategoriaExpedicao"};
    velta::ui::Label lblClienteExpedicao{this, "lblClienteExpedicao"};
    velta::ui::DBText txtClienteExpedicao{this, "txtClienteExpedicao"};
    velta::ui::DBText txtNomeClienteExpedicao{this, "txtNomeClienteExpedicao"};
    velta::ui::Label lblAgenteExpedicao{this, "lblAgenteExpedicao"};
    velta::ui::DBText txtAgenteExpedicao{this, "txtAgenteExpedicao"};
    velta::ui::DBText txtNomeAgenteExpedicao{this, "txtNomeAgenteExpedicao"};
    velta::ui::KitGrid grdPedidoExpedicao{this, "grdPedidoExpedicao"};
    velta::ui::GridDBBandedTableView viewPedidoExpedicao{this, "viewPedidoExpedicao"};
    velta::db::Query Q_Pedido{"Q_Pedido"};
    velta::db::DataSource DS_Pedido{&Q_Pedido, "DS_Pedido"};
    velta::db::UpdateSQL Upd_Item_Pedido{"Upd_Item_Pedido"};
    velta::db::Query Q_Item_Pedido{"Q_Item_Pedido"};
    velta::db::DataSource DS_Item_Pedido{&Q_Item_Pedido, "DS_Item_Pedido"};
    void btnLocalizaPedidosClick(velta::ui::Component* Sender);
    // Key comes by reference, so the handler can change it as well as read it. What it leaves in
    // Key is what the caller sees afterwards.
    void edtPedidoExpedicaoKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                                   velta::ui::ShiftState Shift);
    // Empties the state of the order page for the next order. It is a method of its own, so code
    // that ends an order and code that starts one can reach the same clean state.
    void limparPedidoExpedicao();
    void Q_PedidoAfterScroll(velta::db::Dataset& DataSet);
    void btnConcluirExpedicaoClick(velta::ui::Component* Sender);
    void btnEditarPedidoClick(velta::ui::Component* Sender);
    void viewPedidoExpedicaoCustomDrawCell(int RecordIndex, velta::ui::GridColumn* Column,
                                           velta::ui::CellStyle& Style);
    // Being called before the item is written, this is the place where a value can still be
    // corrected or refused. Once the post is done, the same check would need a second edit.
    void Q_Item_PedidoBeforePost(velta::db::Dataset& DataSet);

    // ---- the load assembly page (U_Faturamento_Montagem.cpp) and its
    // release (U_Faturamento_MontagemLiberacao.cpp)
    velta::ui::Panel pnlRomaneioMontagem{this, "pnlRomaneioMontagem"};
    velta::ui::Panel pnlBotoesMontagem{this, "pnlBotoesMontagem"};
    velta::ui::Label lblPedidosExpedidos{this, "lblPedidosExpedidos"};
    velta::ui::SpeedButton btnSelecionarPedidosExpedidos{this, "btnSelecionarPedidosExpedidos"};
    velta::ui::SpeedButton btnDesmarcarPedidosExpedidos{this, "btnDesmarcarPedidosExpedidos"};
    velta::ui::SpeedButton btnInverterPedidosExpedidos{this, "btnInverterPedidosExpedidos"};
    velta::ui::KitGrid grdPedidosExpedidos{this, "grdPedidosExpedidos"};
    velta::ui::GridDBTableView viewPedidosExpedidos{this, "viewPedidosExpedidos"};
    velta::ui::KitButton btnAdicionar{this, "btnAdicionar"};
    velta::ui::KitButton btnRemover{this, "btnRemover"};
    velta::ui::Label lblNumeroRomaneio{this, "lblNumeroRomaneio"};
    // The load can be picked in this list or shown in the text editor declared next to it. They
    // are separate controls, and sequencial_romaneio, not either of them, keeps the load in hand.
    velta::ui::KitLookupComboBox ComboRomaneio{this, "ComboRomaneio"};
    velta::ui::KitTextEdit edtRomaneio{this, "edtRomaneio"};
    velta::ui::SpeedButton btnSelecionarPedidosRomaneio{this, "btnSelecionarPedidosRomaneio"};
    velta::ui::SpeedButton btnDesmarcarPedidosRomaneio{this, "btnDesmarcarPedidosRomaneio"};
    velta::ui::SpeedButton btnInverterPedidosRomaneio{this, "btnInverterPedidosRomaneio"};
    velta::ui::KitGrid grdPedidosRomaneio{this, "grdPedidosRomaneio"};
    velta::ui::GridDBTableView viewPedidosRomaneio{this, "viewPedidosRomaneio"};
    velta::ui::KitButton btnOrdemUp{this, "btnOrdemUp"};
    velta::ui::KitButton btnOrdemDown{this, "btnOrdemDown"};
    velta::ui::KitButton btnCancelaRomaneio{this, "btnCancelaRomaneio"};
    velta::ui::Label lblDataRomaneio{this, "lblDataRomaneio"};
    velta::ui::KitDBDateEdit deDataRomaneio{this, "deDataRomaneio"};
    velta::ui::Label lblModalidadeFrete{this, "lblModalidadeFrete"};
    velta::ui::KitDBLookupComboBox dblkModalidadeFrete{this, "dblkModalidadeFrete"};
    velta::ui::Label lblDataSaida{this, "lblDataSaida"};
    velta::ui::KitDBDateEdit deDataSaida{this, "deDataSaida"};
    velta::ui::Label lblLacre{this, "lblLacre"};
    velta::ui::KitDBTextEdit dbeLacre{this, "dbeLacre"};
    velta::ui::Label lblHorarioLacre{this, "lblHorarioLacre"};
    velta::ui::KitDBTextEdit teHorarioLacre{this, "teHorarioLacre"};
    velta::ui::Label lblObservacoes{this, "lblObservacoes"};
    velta::ui::KitDBMemo mmObservacoes{this, "mmObservacoes"};
    velta::ui::Label lblPlaca{this, "lblPlaca"};
    velta::ui::KitDBTextEdit dbePlaca{this, "dbePlaca"};
    // The state code decides the plate mask, and mascaraPlaca compares it exactly: SP gives "lll
    // 9a99" with a space, while sp gives "lll9a99" without one. The code has to be in upper case
    // before the mask is asked for.
    velta::ui::KitDBComboBox cmbUF{this, "cmbUF"};
    velta::ui::Label lblTransportadoraRomaneio{this, "lblTransportadoraRomaneio"};
    // Each transport line is made of a caption, an editor for the code, a search button and a
    // label for the name. The editors keep the numbers 2, 7, 8, 9 and 10, and those numbers link
    // them to the exit handlers DBEdit2Exit to DBEdit10Exit, so renaming an editor means renaming
    // its handler too.
    velta::ui::KitDBTextEdit DBEdit2{this, "DBEdit2"};
    velta::ui::SpeedButton b_transportadora{this, "b_transportadora"};
    velta::ui::KitDBLabel lblNomeTransportadora{this, "lblNomeTransportadora"};
    velta::ui::Label lblVeiculoRomaneio{this, "lblVeiculoRomaneio"};
    velta::ui::KitDBTextEdit DBEdit7{this, "DBEdit7"};
    velta::ui::SpeedButton b_veiculo{this, "b_veiculo"};
    velta::ui::KitDBLabel lblNomeVeiculo{this, "lblNomeVeiculo"};
    velta::ui::Label lblMotoristaRomaneio{this, "lblMotoristaRomaneio"};
    velta::ui::KitDBTextEdit DBEdit8{this, "DBEdit8"};
    velta::ui::SpeedButton b_motorista{this, "b_motorista"};
    velta::ui::KitDBLabel lblNomeMotorista{this, "lblNomeMotorista"};
    velta::ui::Label lblEntregador1{this, "lblEntregador1"};
    velta::ui::KitDBTextEdit DBEdit9{this, "DBEdit9"};
    velta::ui::SpeedButton b_entregador{this, "b_entregador"};
    velta::ui::KitDBLabel lblNomeEntregador{this, "lblNomeEntregador"};
    velta::ui::Label lblEntregador2{this, "lblEntregador2"};
    velta::ui::KitDBTextEdit DBEdit10{this, "DBEdit10"};
    velta::ui::SpeedButton b_entregador2{this, "b_entregador2"};
    velta::ui::KitDBLabel lblNomeEntregador2{this, "lblNomeEntregador2"};

    velta::db::Query Q_PedidosExpedidos{"Q_PedidosExpedidos"};
    velta::db::UpdateSQL Upd_PedidosExpedidos{"Upd_PedidosExpedidos"};
    velta::db::DataSource DS_PedidosExpedidos{&Q_PedidosExpedidos, "DS_PedidosExpedidos"};
    // Despite the Q_ prefix this is an in-memory table and not a query. The load being assembled
    // and its orders live in this pair of tables, apart from the query lists, so changing a row
    // here is not in itself a write to the database.
    velta::db::MemTable Q_RomaneioTMP{"Q_RomaneioTMP"};
    velta::db::DataSource DS_RomaneioTMP{&Q_RomaneioTMP, "DS_RomaneioTMP"};
    velta::db::MemTable Q_Pedido_RomaneioTMP{"Q_Pedido_RomaneioTMP"};
    velta::db::DataSource DS_Pedido_RomaneioTMP{&Q_Pedido_RomaneioTMP, "DS_Pedido_RomaneioTMP"};
    velta::db::Query Q_BuscaRomaneio{"Q_BuscaRomaneio"};
    velta::db::Query Q_BuscaPedidosRomaneio{"Q_BuscaPedidosRomaneio"};
    velta::db::Query Q_RomaneiosNaoFaturados{"Q_RomaneiosNaoFaturados"};
    velta::db::DataSource DS_RomaneiosNaoFaturados{&Q_RomaneiosNaoFaturados,
                                                   "DS_RomaneiosNaoFaturados"};
    velta::db::Query Q_ModalidadePadrao{"Q_ModalidadePadrao"};
    velta::db::DataSource DS_ModalidadePadrao{&Q_ModalidadePadrao, "DS_ModalidadePadrao"};
    velta::db::Query Q_UF{"Q_UF"};
    velta::db::Query Q_VerificaPermissao{"Q_VerificaPermissao"};
    velta::db::Query Q_Inverte_Ordem{"Q_Inverte_Ordem"};
    velta::db::Query Q_AtualizaRomaneio{"Q_AtualizaRomaneio"};

    // The load in hand, the loading-order counter while adding, the ticked
    // marchant orders and the pending list's SQL as designed.
    std::string sequencial_romaneio;
    // Starts at 0 while ordem below starts at 1. They are two separate counters, so do not use one
    // in place of the other.
    int ordem_carregamento = 0;
    // The text and the count in the next line describe the same ticked orders. Reset or change
    // them together, or the count will no longer match the orders named.
    std::string pedidoMarchant;
    int qtde_marchant = 0;
    // Keeps the text of the pending list without the conditions of a search. Build each search
    // from it and leave it unchanged: if a filtered text were stored here, its conditions would
    // carry over into later searches.
    std::string PedidosExpedidosSQL;
    std::string clausula_in;
    // A second company code beside empresa, and of another type, int against double. Changing one
    // does not change the other, so check which of the two a method reads.
    int codigo_empresa = 0;
    int ordem = 1;
    // Who put the orders into the load and when (the overdue-client check).
    std::string usuarioInclusaoRomaneio;
    // Belongs with the user name above: together they record one event, so set both or neither.
    velta::rtl::TDateTime dataInclusaoRomaneio = 0;

    void btnAdicionarClick(velta::ui::Component* Sender);
    void btnRemoverClick(velta::ui::Component* Sender);
    void btnOrdemUpClick(velta::ui::Component* Sender);
    void btnOrdemDownClick(velta::ui::Component* Sender);
    void btnCancelaRomaneioClick(velta::ui::Component* Sender);
    void btnGravaRomaneioClick(velta::ui::Component* Sender);
    void ComboRomaneioCloseUp(velta::ui::Component* Sender);
    void atualizarPedidosExpedidos();
    void carregarRomaneio();
    void habilitarPainelRomaneio(bool flag);
    // Gives the orders of the load their loading order again. Removing an order or moving one up
    // or down can leave a gap or a repeated number: 1, 2, 3 without the second order is 1, 3 until
    // it is renumbered.
    void renumerarOrdemCarregamento();
    void removerPedidosVazios();
    std::string listarPedidosRomaneio();
    int quantidadePedidosSelecionados();
    int quantidadePedidosRomaneioSelecionados();
    // Returns a Variant and not a number, so an order without a cost object can be told apart from
    // one whose value is 0. Test for null before converting the result.
    velta::rtl::Variant objetoCustoPedido(double pedido);
    void marcarPedidosRomaneio(int valor);
    void inverterSelecaoPedidosRomaneio();
    void marcarPedidosExpedidos(int valor);
    void inverterSelecaoPedidosExpedidos();
    void b_transportadoraClick(velta::ui::Component* Sender);
    void b_veiculoClick(velta::ui::Component* Sender);
    void b_motoristaClick(velta::ui::Component* Sender);
    void entrarPaginaRomaneio();
    // The company comes first and the client second, both as doubles, so swapped arguments compile
    // and look up the wrong client.
    bool validarClienteInadimplente(double codigoEmpresa, double codigoCliente);
    bool validarModalidadeFreteRomaneio(double romaneio);
    void carregarPermissaoUsuario();

    // ---- the transport fields of the load being assembled
    // (U_Faturamento_Transporte.cpp)
    void MontaTransporteMontagem();
    // Being const, it can ask whether the temporary load is in edit without changing anything, so
    // a handler may call it first and leave the row alone when it is not.
    bool RomaneioTMPEmEdicao() const;
    void DBEdit2Exit(velta::ui::Component* Sender);
    void DBEdit7Exit(velta::ui::Component* Sender);
    void DBEdit8Exit(velta::ui::Component* Sender);
    void DBEdit9Exit(velta::ui::Component* Sender);
    void DBEdit10Exit(velta::ui::Component* Sender);
    void b_entregadorClick(velta::ui::Component* Sender);
    void b_entregador2Click(velta::ui::Component* Sender);
    // Common part of leaving an employee field: the caller names the editor, the field for the
    // code, the field for the name and the text for an inactive employee. The two field names are
    // bare pointers, so what they point to must live through the call, as string literals do.
    void SaidaFuncionarioRomaneio(velta::ui::Component* Sender, velta::ui::KitDBTextEdit& edit,
                                  const char* campo, const char* campoNome,
                                  const std::string& inativo);
    void PesquisaEntregadorRomaneio(velta::ui::KitDBTextEdit& edit, const char* campo);

    // ---- the manifests page's actions (U_Faturamento_MDFe.cpp)
    void btnGerarMDFeClick(velta::ui::Component* Sender);
    // The naming differs between the two buttons of this page: this handler follows its button
    // b_eDocMDFe, whereas btnGerarMDFeClick goes with b_GerarMDFe. Search for both spellings when
    // tracing a click.
    void b_eDocMDFeClick(velta::ui::Component* Sender);
    int quantidadeMDFeSelecionados();
    void grdMDFeDBTableView1CustomDrawCell(int RecordIndex, velta::ui::CellStyle& Style);

    // ---- grouping and the hand-offs of ticked loads (U_Faturamento_Agrupamento.cpp)
    velta::db::MemTable Q_AgruparRomaneios{"Q_AgruparRomaneios"};
    velta::db::DataSource DS_AgruparRomaneios{&Q_AgruparRomaneios, "DS_AgruparRomaneios"};
    void b_AgruparClick(velta::ui::Component* Sender);
    void b_MonitoramentoClick(velta::ui::Component* Sender);
    void b_MultiCTeClick(velta::ui::Component* Sender);
    // A separate method from contarRomaneiosSelecionados, which stands with the selection
    // routines. A change to what counts as a ticked load has to be considered in both.
    int quantidadeRomaneiosSelecionados();

    // ---- delivery orders and freight entry (U_Faturamento_OrdemEntrega.cpp)
    velta::db::Query Q_Ordem_Carregamento{"Q_Ordem_Carregamento"};
    void b_ordem_entregaClick(velta::ui::Component* Sender);
    void b_freteClick(velta::ui::Component* Sender);
    // The delivery-order report of the console (created on first use).
    velta::report::Report& RP_Ordem_Carregamento();
    // Empty until RP_Ordem_Carregamento is first called, so reach the report through that method
    // and not through this pointer. The reference it returns stays valid while this member holds
    // the report.
    std::shared_ptr<velta::report::Report> rpOrdemCarregamento_;

private:
    int FparametroControleDataFaturamento = 0;
    int FexibindoNotasPaineis = 0;
    // A search, an action or a dialog of the console is running: a timer tick
    // then does nothing.
    int ocupado_ = 0;
    // Gives the guard access to the private counter without opening it to other code. The guard is
    // defined after the form because its inline constructor and destructor use ocupado_, which
    // requires the complete class.
    friend class OcupacaoConsole;

    // The Monta methods divide the building of the form by area. Where one step connects a control
    // to something another step sets up, their order matters, so check what a step uses before
    // moving its call.
    void MontaCabecalho();
    void MontaPaginas();
    void MontaPaginaFaturamento();
    void MontaPaginaMDFe();
    void MontaPaginaConsulta();
    void MontaDatasets();
    void MontaColunasRomaneio();
    void MontaColunasMDFe();
    void MontaColunasConsulta();
    void MontaMenu();
    void MontaFaturamento();
    void MontaAcoes();
    // The billing run's steps (U_Faturamento_Faturar.cpp).
    void faturarRomaneio(double romaneio, double empresaRomaneio, const std::string& ramo,
                         const std::string& distribuirConsole, double marchant,
                         velta::rtl::TDateTime data);
    // This and the other void checks cannot report a refusal by return value. An outcome has to
    // reach the run through an exception or through a member such as the shared flags.
    void verificarExportacao(double romaneio);
    void verificarFrete(double romaneio);
    // The two strings in the middle are the line of business and the distribution setting, in that
    // order. They have the same type, so the compiler will not notice if they are swapped.
    void verificarDistribuicao(double romaneio, const std::string& ramo,
                               const std::string& distribuir, double marchant);
    void verificarPesagem(double romaneio);
    void verificarDiferencaPeso(double romaneio);
    void verificarLiberacaoPeso(double romaneio);
    bool possuiPedidoAprovado(double romaneio);
    // The hand-offs of the run to other screens (U_Faturamento_FaturarTelas.cpp).
    void abrirConsultasPesagem(double romaneio);
    // Unlike the void checks, this one answers by its return value, so a caller that ignores the
    // result loses the decision.
    bool liberarDivergenciaPeso();
    void abrirNotaSaidaManual();
    // The SEFAZ check of the load's clients before billing: false stops.
    bool consultarClientesSefaz(double romaneio);
    void MontaConsultasPesagem();
    // The expedition and assembly pages (their own files).
    void MontaPaginaExpedicao();
    void MontaPaginaMontagem();
    void MontaDatasetsMontagem();
    void MontaPaginasMontagem();
    void MontaAcoesMDFe();
    void MontaAgrupamento();
    void MontaOrdemEntrega();
    void MontaImpressaoDuplicatas();

    double EmpresaEscolhida();
    // The company is passed as a Variant, which can also be null, whereas EmpresaEscolhida returns
    // a plain double and cannot express null.
    void ReabreParametros(const velta::rtl::Variant& codigoEmpresa);
    velta::rtl::TDateTime LeDataFaturamento(const velta::rtl::Variant& codigoEmpresa);
    void AplicaMultiCTe();
    void AplicaMonitoramento();
    // The argument separates choosing the page from filling it: with false the caller asks for the
    // page without a search, which avoids running a query whose filters are still to be set.
    void AtivaPaginaDaEmpresa(bool pesquisar);
    // Each listing page has its own search, working on its own query and filters. A filter added
    // to one page therefore has no effect on the other two.
    void PesquisaRomaneios();
    void PesquisaMDFe();
    void PesquisaNotas();
    // Receives the combo, both editors and the list by reference, so it can correct a date or act
    // on the list as well as judge the period. A caller must stop when the result is false and not
    // open the list.
    bool ConfereDatas(velta::ui::KitComboBox& periodo, velta::ui::KitDateEdit& inicial,
                      velta::ui::KitDateEdit& final, velta::db::Query& lista);
};

// The console created last.
extern TF_Faturamento* F_Faturamento;

// While it lives, the console counts as busy: its timer does nothing.
class OcupacaoConsole {
public:
    // Counts instead of setting a flag so that guards can nest. A search started inside an action
    // takes the counter from 1 to 2 and back to 1, so the console stays busy until the outer guard
    // ends; a flag would already be cleared by the inner one.
    explicit OcupacaoConsole(TF_Faturamento& console) : console_(console) { ++console_.ocupado_; }
    // Runs on any exit from the scope, including an early return or an exception that is caught
    // further up, so the timer is not left blocked. It has to be a named local: an unnamed
    // temporary would end at its own statement.
    ~OcupacaoConsole() { --console_.ocupado_; }
    // A copy would lower the counter a second time without having raised it: one increment and two
    // decrements leave it at -1. Copying is therefore ruled out at compile time.
    OcupacaoConsole(const OcupacaoConsole&) = delete;
    OcupacaoConsole& operator=(const OcupacaoConsole&) = delete;

private:
    // A reference and not an owner: the console must outlive the guard, since the destructor still
    // writes to its counter. This matters where the guarded code could close and free the form.
    TF_Faturamento& console_;
};
