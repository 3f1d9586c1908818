// The trip-monitoring console: its layout, the company's parameters and the
// load's datasets, the progress log and the button handlers.

#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "integrations/IntegracaoComum.h"
#include "integrations/monitoramento/ConsultasMonitoramento.h"
#include "integrations/monitoramento/ConsultasRavex.h"
#include "integrations/monitoramento/ConsultasRoteirizador.h"
#include "platform/db/Params.h"
#include "platform/net/Http.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
namespace consultas = velta::integrations::monitoramento;

// Points to the console shown last: FormShow sets it and the destructor clears it, so it is null
// until a first showing.
TF_IntegracaoMonitoramentoViagens* F_IntegracaoMonitoramentoViagens = nullptr;

namespace {

void Rotulo(Label& rotulo, WinControl& pai, const char* legenda, int esquerda, int largura) {
    rotulo.SetParent(&pai);
    rotulo.SetCaption(legenda);
    rotulo.SetBounds(esquerda, 16, largura, 16);
}

// Binds a text to one column of a data source, so the header needs no code to refresh it when the
// load's query is opened again.
void Valor(DBText& texto, WinControl& pai, db::DataSource& fonte, const char* campo, int esquerda,
           int largura) {
    texto.SetParent(&pai);
    texto.SetDataSource(&fonte);
    texto.SetDataField(campo);
    texto.SetBounds(esquerda, 16, largura, 16);
}

// The web-API electronic-document console when it is open and visible.
ILogMonitoramentoViagens* LogDoConsoleWeb() {
    // The form is found by name and then asked for the log interface, which Form itself does not
    // offer. A form of that name without the interface is passed over.
    for (Form* form : App().AllForms())
        if (form->Name() == "F_eDoc" && form->Visible())
            if (auto* log = dynamic_cast<ILogMonitoramentoViagens*>(form))
                return log;
    return nullptr;
}

}  // namespace

TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(Component* AOwner,
                                                                     std::string name)
    : Form(AOwner, std::move(name)), http_(std::make_unique<net::HttpClient>()) {
    TempoLimite = integrations::TempoConfigurado("VELTA_MONITORAMENTO_TIMEOUT_MS", TempoLimite);
    // An unset variable keeps the member's initial value; one that is set but empty replaces it
    // with an empty code.
    if (const char* codigo = std::getenv("VELTA_TRAFEGUS_APP"))
        CodigoAplicacaoTrafegus = codigo;
    // Construction only lays out controls and assigns SQL texts. No query is opened before
    // FormShow, when the caller has had the chance to set the company, the load and vForm.
    MontaTela();
    MontaConsultas();
}

TF_IntegracaoMonitoramentoViagens::~TF_IntegracaoMonitoramentoViagens() {
    // Another console may have been shown since; its pointer must survive the destruction of this
    // one.
    if (F_IntegracaoMonitoramentoViagens == this)
        F_IntegracaoMonitoramentoViagens = nullptr;
}

void TF_IntegracaoMonitoramentoViagens::Botao(Button& botao, const char* legenda, int esquerda,
                                              int topo) {
    botao.SetParent(&gbOperacoes);
    botao.SetCaption(legenda);
    botao.SetBounds(esquerda, topo, 100, 27);
}

void TF_IntegracaoMonitoramentoViagens::MontaTela() {
    SetCaption("Integração Monioramento de Viagem");
    SetColor(clWhite);
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 809, 468);

    // The top panel takes 48 and the bottom group 72 of the form's 468, which leaves the 348 given
    // to the progress group, aligned to the rest.
    pnlTopo.SetParent(this);
    pnlTopo.SetAlign(Align::alTop);
    pnlTopo.SetBounds(0, 0, 809, 48);
    Rotulo(lblRomaneio, pnlTopo, "Romaneio:", 8, 64);
    Valor(txtRomaneio, pnlTopo, DS_Romaneio, "sequencial_romaneio", 76, 90);
    Rotulo(lblTransportador, pnlTopo, "Transportador:", 176, 88);
    Valor(txtMotorista, pnlTopo, DS_Romaneio, "id_entidade_motorista", 268, 70);
    Valor(txtNome, pnlTopo, DS_Romaneio, "nome", 342, 250);
    Rotulo(lblPlaca, pnlTopo, "Placa:", 604, 40);
    Valor(txtPlaca, pnlTopo, DS_Romaneio, "placa_veiculo", 648, 150);

    gbOperacoes.SetParent(this);
    gbOperacoes.SetCaption("Operações");
    gbOperacoes.SetAlign(Align::alBottom);
    gbOperacoes.SetBounds(0, 396, 809, 72);
    Botao(btn_Envia, "Envia", 8, 20);
    Botao(btnCorrige, "Resolve", 116, 20);
    Botao(btnCancela, "Cancela", 224, 20);
    Botao(btnEnviaCarga, "Envia Carga", 332, 20);
    Botao(btnEnviaPedidos, "Envia Pedidos", 440, 20);
    Botao(btnProcessaRetorno, "Processa Retorno", 548, 20);
    Botao(btnCancelaRota, "Cancelar Rotas", 656, 20);
    // These three share the places 332, 440 and 548 with the planner's buttons above, so the two
    // sets must not be visible together.
    Botao(btnApisulEnvia, "Envia Apisul", 332, 20);
    Botao(btnApisulCancela, "Cancela Apisul", 440, 20);
    Botao(btnApisulBusca, "Busca Apisul", 548, 20);
    // At 548 a width of 104 ends at 652, four short of the next button at 656.
    btnProcessaRetorno.SetWidth(104);
    btnCancelaRota.SetWidth(104);
    // Only "Envia", "Resolve" and "Cancela" start visible. FormShow brings back the planner's four
    // for the route-planning screen.
    for (Button* oculto : {&btnEnviaCarga, &btnEnviaPedidos, &btnProcessaRetorno, &btnCancelaRota,
                           &btnApisulEnvia, &btnApisulCancela, &btnApisulBusca})
        oculto->SetVisible(false);
    btn_Envia.OnClick = Bind(this, &TF_IntegracaoMonitoramentoViagens::btn_EnviaClick);
    btnCorrige.OnClick = Bind(this, &TF_IntegracaoMonitoramentoViagens::btnCorrigeClick);
    btnCancela.OnClick = Bind(this, &TF_IntegracaoMonitoramentoViagens::btnCancelaClick);
    btnEnviaCarga.OnClick = Bind(this, &TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick);
    btnEnviaPedidos.OnClick = Bind(this, &TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick);
    btnProcessaRetorno.OnClick =
        Bind(this, &TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick);
    btnCancelaRota.OnClick = Bind(this, &TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick);
    btnApisulEnvia.OnClick = Bind(this, &TF_IntegracaoMonitoramentoViagens::btnApisulEnviaClick);
    btnApisulBusca.OnClick = Bind(this, &TF_IntegracaoMonitoramentoViagens::btnApisulBuscaClick);
    btnApisulCancela.OnClick =
        Bind(this, &TF_IntegracaoMonitoramentoViagens::btnApisulCancelaClick);

    gbProgresso.SetParent(this);
    gbProgresso.SetCaption(" Progresso ");
    gbProgresso.SetAlign(Align::alClient);
    gbProgresso.SetBounds(0, 48, 809, 348);
    memoRetorno.SetParent(&gbProgresso);
    memoRetorno.SetAlign(Align::alClient);
    memoRetorno.SetReadOnly(true);
    memoRetorno.SetScrollBars(ScrollStyle::ssVertical);
    mmRequest.SetParent(&gbProgresso);
    mmRequest.SetVisible(false);

    // Data is loaded at showing, not at construction, so each showing reads the parameters and the
    // load again.
    OnShow = Bind(this, &TF_IntegracaoMonitoramentoViagens::FormShow);
}

void TF_IntegracaoMonitoramentoViagens::MontaConsultas() {
    struct Texto {
        db::Query* query;
        std::string sql;
    };
    // Pairs each dataset with its text. A dataset left out of this table gets neither a database
    // name nor an SQL text here.
    const Texto textos[] = {
        {&Q_Parametros, consultas::SqlParametros()},
        {&Q_ParametrosIntegracao, consultas::SqlRecurso()},
        {&Q_ValidaToken, consultas::SqlToken()},
        {&Q_Romaneio, consultas::SqlRomaneio()},
        {&Q_ValidaStatusRomaneio, consultas::SqlStatusRomaneio()},
        {&Q_ValidaRotaIdRomaneio, consultas::SqlPedidosSemRota()},
        {&Q_ValidaRotaMonitoramentoPOI, consultas::SqlPontosDeInteresse()},
        {&Q_BuscaAjudanteRomaneio, consultas::SqlAjudantes()},
        {&Q_InserirViagemTrafegus, consultas::SqlViagemTrafegus()},
        {&Q_Pedido, consultas::SqlPedidoRavex()},
        {&Q_ValidaClienteRavex, consultas::SqlClienteRavex()},
        {&Q_ItemPedido, consultas::SqlItemPedidoRavex()},
        {&Q_Peso, consultas::SqlPesoPedido()},
        {&Q_PedidoIntegracao, consultas::SqlPedidoIntegracao()},
        {&Q_ViagemFaturada, consultas::SqlViagemFaturada()},
        {&Q_Entregas, consultas::SqlEntregas()},
        {&Q_NotasFiscais, consultas::SqlNotasFiscais()},
        {&Q_ItensNotasFiscais, consultas::SqlItensNotasFiscais()},
        {&Q_TipoVeiculo, consultas::SqlTipoVeiculo()},
        {&Q_Veiculo, consultas::SqlVeiculo()},
    };
    for (const Texto& t : textos) {
        t.query->SetDatabaseName("Data_Base");
        t.query->SQL().SetText(t.sql);
    }
}

// ---- opening ------------------------------------------------------------------------

void TF_IntegracaoMonitoramentoViagens::FormShow(Component* /*Sender*/) {
    // The order matters from here on: the company selects the parameter row, that row gives
    // layout_, layout_ selects the provider's API id, and CarregaDadosRomaneio branches on layout_
    // too.
    F_IntegracaoMonitoramentoViagens = this;
    // A company of 0 means that no calling screen filled in the fields. This has to come before
    // the vForm test below, because AbreSemChamador may set vForm.
    if (vCodigoEmpresa == 0)
        AbreSemChamador();
    Q_Parametros.Close();
    Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsInteger(vCodigoEmpresa);
    Q_Parametros.Open();
    // Without a parameter row layout_ is empty, so no provider matches and the branches for a
    // given layout are skipped.
    layout_ = Q_Parametros.IsEmpty() ? std::string() : Texto(Q_Parametros, "LAYOUT_INTEGRACAO");
    struct Provedor {
        const char* letra;
        const char* campo;
        const char* nome;
    };
    // Maps the layout letter to the parameter column with the provider's API id. With "X", vIdApi
    // comes from ID_API_RAVEX and the caption ends in "Ravex". A letter not listed leaves both
    // vIdApi and the caption as they were.
    static const Provedor provedores[] = {{"P", "ID_API_CARGA_PATHFIND", "PathFind"},
                                          {"T", "ID_API_CARGA_TRAFEGUS", "Trafegus"},
                                          {"X", "ID_API_RAVEX", "Ravex"},
                                          {"A", "ID_API_APISUL", "ApisulLog"}};
    for (const Provedor& p : provedores)
        if (layout_ == p.letra) {
            vIdApi = static_cast<int>(Q_Parametros.FieldByName(p.campo).AsInteger());
            SetCaption(std::string("Integração Monioramento de Viagem - ") + p.nome);
        }
    // The route-planning order screen's opening shows the planner's buttons.
    if (vForm == kFormRoteirizacao)
        for (Button* botao :
             {&btnEnviaCarga, &btnEnviaPedidos, &btnProcessaRetorno, &btnCancelaRota})
            botao->SetVisible(true);
    CarregaDadosRomaneio(vCodigoEmpresa, vSequencialRomaneio);
}

void TF_IntegracaoMonitoramentoViagens::AbreSemChamador() {
    // Opened by the host with no screen behind it: the session's company,
    // and, for a route-planning company (layout "X"), what the
    // route-planning order screen gives: its orders on no load under key 1
    // and its default freight mode.
    const rtl::Variant empresa = EmpresaAtual();
    // Without a current company this stays 0, and the look-ups that follow simply run for company
    // 0.
    vCodigoEmpresa = empresa.IsNullOrEmpty() ? 0 : static_cast<int>(empresa.AsFloat());
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsInteger(vCodigoEmpresa);
    const auto parametros = framework::FirstRow(
        "SELECT /*PRG#9038*/ LAYOUT_INTEGRACAO, FRETE_PADRAO FROM VELTA_VEN.PARAMETROS "
        "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
        p);
    // Other layouts leave with just the company set; vForm, vFretePadrao and the key list stay
    // untouched.
    if (!parametros || rtl::VarToStr(parametros->Field("LAYOUT_INTEGRACAO")) != "X")
        return;
    vForm = kFormRoteirizacao;
    vFretePadrao = rtl::VarToStr(parametros->Field("FRETE_PADRAO"));
    std::vector<rtl::Variant> pedidos;
    db::Query q("Q_PedidosSemRomaneio");
    q.SetDatabaseName("Data_Base");
    // NVL gives an order without a status the value 'F'. Without it, null NOT IN ('C', 'R') would
    // not be true and such orders would drop out of the list.
    q.SQL().SetText(
        "SELECT /*PRG#9038*/ SEQUENCIAL_PEDIDO FROM VELTA_VEN.PEDIDO WHERE CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA AND SEQUENCIAL_ROMANEIO IS NULL AND NVL(SITUACAO, 'F') NOT IN ('C', 'R') "
        "ORDER BY SEQUENCIAL_PEDIDO");
    q.ParamByName("CODIGO_EMPRESA").SetAsInteger(vCodigoEmpresa);
    q.Open();
    for (; !q.Eof(); q.Next())
        pedidos.push_back(q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    // SqlPedidosRoteirizacao reads its orders from key 1, so the number must match there. The call
    // is made even when no order was found.
    GravaClausulaIn(1, pedidos);
}

void TF_IntegracaoMonitoramentoViagens::CarregaDadosRomaneio(int CodigoEmpresa,
                                                             double SequencialRomaneio) {
    // Closes the query before binding, so that the same dataset can be reopened for another load.
    auto abre = [&](db::Query& q) {
        q.Close();
        q.ParamByName("CODIGO_EMPRESA").SetAsInteger(CodigoEmpresa);
        q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(SequencialRomaneio);
        q.Open();
    };
    abre(Q_Romaneio);
    // Under layout "P" the header shows the driver's own code in place of the entity id bound in
    // MontaTela.
    if (layout_ == "P") {
        txtMotorista.SetDataField("codigo_motorista");
        txtNome.SetDataField("nome");
    }
    // Helpers and trip data are opened for layout "T" alone; under other layouts these two
    // datasets are not opened here.
    if (layout_ == "T") {
        abre(Q_BuscaAjudanteRomaneio);
        abre(Q_InserirViagemTrafegus);
    }
}

void TF_IntegracaoMonitoramentoViagens::openQuerys(const std::string& vProcesso) {
    // The processes below belong to layout "X"; under any other layout, or with an unknown process
    // name, nothing is opened.
    if (layout_ != "X")
        return;
    if (vProcesso == "EnviaPedidoRavex") {
        // vSequencialPedido must already hold the order, since the client look-up below depends on
        // the row opened here.
        AbreConsulta(Q_Pedido, vSequencialPedido);
        // The client whose planner ids the pass stores: the order's own
        // client of its row (the remittance client when it has one).
        Q_ValidaClienteRavex.Close();
        // An order that was not found looks up client 0 instead of reading a column of an empty
        // dataset.
        Q_ValidaClienteRavex.ParamByName("CODIGO_CLIENTE")
            .SetAsFloat(Q_Pedido.IsEmpty() ? 0 : Q_Pedido.FieldByName("CODIGO_CLIENTE").AsFloat());
        Q_ValidaClienteRavex.Open();
        // Both ids fall back to 0 when the client is not found, so those of the previous order
        // never carry over to this one.
        vCodigoCliente = Q_ValidaClienteRavex.IsEmpty()
                             ? 0
                             : Q_ValidaClienteRavex.FieldByName("CODIGO_CLIENTE").AsFloat();
        vSequencialTipoCliente =
            Q_ValidaClienteRavex.IsEmpty()
                ? 0
                : Q_ValidaClienteRavex.FieldByName("SEQUENCIAL_TIPO_CLIENTE").AsFloat();
    } else if (vProcesso == "MonitoramentoRavex") {
        // The trip, its deliveries and its invoices are reopened together for the same company and
        // load, so the three describe one trip.
        for (db::Query* q : {&Q_ViagemFaturada, &Q_Entregas, &Q_NotasFiscais}) {
            q->Close();
            q->ParamByName("CODIGO_EMPRESA").SetAsInteger(vCodigoEmpresa);
            q->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(vSequencialRomaneio);
            q->Open();
        }
    }
}

// ---- progress log -----------------------------------------------------------------

void TF_IntegracaoMonitoramentoViagens::exibirLog(const std::string& texto, int cor) {
    // While the web console is visible it takes the line alone, and this form's memo receives
    // nothing.
    if (ILogMonitoramentoViagens* web = LogDoConsoleWeb()) {
        web->exibirLog(texto, cor);
        return;
    }
    // A colour other than 0 also makes the line bold.
    const FontStyles estilo = cor != 0 ? FontStyles{fsBold} : FontStyles{0};
    memoRetorno.AddLine(texto, static_cast<ui::Color>(cor), estilo);
    memoRetorno.AddLine("", static_cast<ui::Color>(cor), estilo);
    // Handles the pending messages so that the new line is painted while a button's operation is
    // still running.
    App().ProcessMessages();
}

// ---- button handlers ------------------------------------------------------------------

void TF_IntegracaoMonitoramentoViagens::ExecutaBotao(
    const std::string& acao, bool textoPorStatus,
    std::string (TF_IntegracaoMonitoramentoViagens::*operacao)(double, const std::string&)) {
    // Clears what the last run left, so that a failure early in this one is not logged with the
    // previous request, reply or identifier.
    actionButton = acao;
    // 0 stands for "no HTTP status yet": a failure before any reply then shows the exception's own
    // text.
    ultimoStatus_ = 0;
    vRecurso.clear();
    vJsonEnvio.clear();
    vJsonRetorno.clear();
    vIdentificador.clear();
    std::string recursoDaFalha;
    try {
        (this->*operacao)(vIdApi, layout_);
        // A successful run ends here, and its returned text is not used. The log call at the
        // bottom is reached only after an rtl::Exception; an exception of another type leaves this
        // method unhandled.
        return;
    } catch (const rtl::Exception& e) {
        // An abort is recognised by its message, in any case. It blanks the text only in the
        // branch below, and only when no listed status has set one.
        const bool abortado = rtl::SameText(e.what(), "Operation aborted");
        if (textoPorStatus) {
            // The status wins over the exception's message: 404 gives the hint about the URL,
            // while 500 falls through to what the exception says.
            if (ultimoStatus_ == 404 || ultimoStatus_ == 400)
                vJsonRetorno = "Falha de Comunicação, verifique a URL no Cadastro de API";
            else if (ultimoStatus_ == 403)
                vJsonRetorno = "Falha de Comunicação, verifique as regras de Acesso a Internet";
            else if (ultimoStatus_ == 401)
                vJsonRetorno = "Acesso não Autorizado, verifique as Credenciais no Cadastro de API";
            else
                vJsonRetorno = abortado ? std::string() : std::string(e.what());
            exibirLog(vJsonRetorno, kVermelho);
            recursoDaFalha = vRecurso;
        } else {
            // Operations without status texts show the exception's message as it is, an abort's
            // included.
            vJsonRetorno = e.what();
            exibirLog(vJsonRetorno, kPreto);
            // The open resource row names the resource that failed. With the query closed or
            // empty, the name the operation left in vRecurso is used; Active is tested first so
            // that IsEmpty is not asked of a closed query.
            recursoDaFalha = Q_ParametrosIntegracao.Active() && !Q_ParametrosIntegracao.IsEmpty()
                                 ? Q_ParametrosIntegracao.FieldByName("NOME_RECURSO").AsString()
                                 : vRecurso;
        }
    }
    // Runs after the handler so that both branches share one log call, with the texts the
    // operation had gathered up to its failure.
    GravaLogIntegracao(recursoDaFalha, 0, vIdentificador, vJsonRetorno, vJsonEnvio, Chave(),
                       vStatusCode, vIdApi);
}

void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick(Component* /*Sender*/) {
    ExecutaBotao("Envia", true, &TF_IntegracaoMonitoramentoViagens::OperacaoEnvia);
}

void TF_IntegracaoMonitoramentoViagens::btnCorrigeClick(Component* /*Sender*/) {
    ExecutaBotao("Resolve", false, &TF_IntegracaoMonitoramentoViagens::OperacaoResolve);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaClick(Component* /*Sender*/) {
    // The question comes before ExecutaBotao, so any answer but Yes keeps the last run's state and
    // logs nothing.
    if (MessageDlg("Atenção! Confirma o cancelamento?!", MsgDlgType::mtConfirmation, mbYesNo) !=
        mrYes)
        return;
    ExecutaBotao("Cancela", false, &TF_IntegracaoMonitoramentoViagens::OperacaoCancela);
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick(Component* /*Sender*/) {
    // Like "Envia", this asks for the status texts on failure; the other handlers here show the
    // exception's message.
    ExecutaBotao("Envia Carga", true, &TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga);
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick(Component* /*Sender*/) {
    // The action name differs from the caption "Envia Pedidos". Code that compares actionButton
    // must use the text given here.
    ExecutaBotao("Envia Pedido", false, &TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido);
}

void TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick(Component* /*Sender*/) {
    ExecutaBotao("Processa Retorno", false,
                 &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick(Component* /*Sender*/) {
    // Here too the action is "Cancela Rota" while the button reads "Cancelar Rotas".
    ExecutaBotao("Cancela Rota", false,
                 &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas);
}

// ---- helpers ----------------------------------------------------------------------

std::string TF_IntegracaoMonitoramentoViagens::Chave() const {
    // The load's number is the key under which ExecutaBotao logs a failure.
    return rtl::FloatToStr(vSequencialRomaneio);
}

std::string TF_IntegracaoMonitoramentoViagens::Texto(db::Query& q, const char* campo) {
    // A closed or empty query gives an empty text, so callers need not test for a row first.
    if (!q.Active() || q.IsEmpty())
        return {};
    return q.FieldByName(campo).AsString();
}

// Makes the class known to the form registry. A form opened with no calling screen has its fields
// filled by AbreSemChamador.
VELTA_REGISTER_FORM(TF_IntegracaoMonitoramentoViagens)
