/*
 * Lets users request a change of a client's credit limit through a list filtered by client and
 * period and a dialog for a single request. The dialog edits the list's own MainTable through the
 * list's data source, so both work on the same current record. The list sets the query parameters
 * before it opens the table and creates the dialog when none exists; DadosCliente instead reopens
 * that query itself and starts a request for a client chosen by its caller. One dialog instance is
 * shown again and again, so the locks set for one request must be undone when it closes.
 */
#include "orders/credit/U_Solicita_Alteracao_Limite_Credito.h"

#include <memory>
#include <string>

#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/global/Lookups.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Tela.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::tela;
namespace oi = velta::orders::item;

// The destructors put these back to null, and users of the pointers test them before use.
TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito = nullptr;
TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;

namespace velta::orders {

// The codes and texts must match the DECODE on SITUACAO in kSolicitacoes. An unknown code gives an
// empty text, as the query gives NULL.
std::string TextoSituacaoSolicitacao(const std::string& situacao) {
    if (situacao == "P")
        return "Pendente";
    if (situacao == "E")
        return "Em Avaliação";
    if (situacao == "A")
        return "Aprovada";
    if (situacao == "C")
        return "Recusada";
    return {};
}

// Mirrors the DECODE on ORIGEM in kSolicitacoes. DadosCliente needs it because a row just inserted
// has not been through that query, so its origin text must be filled by hand.
std::string TextoOrigemSolicitacao(const std::string& origem) {
    static const char* const kOrigens[][2] = {
        {"MA", "Manual"},         {"TE", "Telemarketing"},
        {"EN", "Entidade Novo"},  {"ES", "Entidade Solicitação"},
        {"PD", "Pedido Desktop"}, {"PW", "Pedido Web"},
        {"FC", "Perfil Cliente"}};
    for (const auto& o : kOrigens)
        if (origem == o[0])
            return o[1];
    return {};
}

}  // namespace velta::orders

namespace {

// The requests with the texts of their situation and origin.
constexpr const char* kSolicitacoes =
    "SELECT /*PRG#9086*/ L.ID_LIMITE_SOLICITACAO, L.CODIGO_CLIENTE, L.DATA, L.USUARIO,"
    "       L.VALOR_SOLICITADO, L.MOTIVO, L.SITUACAO, L.ORIGEM, L.DATA_SITUACAO,"
    "       L.VALOR_ANTERIOR, L.VALOR_APROVADO, L.VALOR_RECOMENDADO, L.OBSERVACAO,"
    "       L.SEQUENCIAL_SITUACAO_CLIENTE, L.SITUACAO_APROVADA, L.DATA_APROVACAO,"
    "       L.USUARIO_APROVACAO,"
    "       DECODE(L.SITUACAO, 'P', 'Pendente', 'E', 'Em Avaliação', 'A', 'Aprovada',"
    "              'C', 'Recusada', NULL) INFO_SITUACAO,"
    "       DECODE(L.ORIGEM, 'MA', 'Manual', 'TE', 'Telemarketing', 'EN', 'Entidade Novo',"
    "              'ES', 'Entidade Solicitação', 'PD', 'Pedido Desktop', 'PW', 'Pedido Web',"
    "              'FC', 'Perfil Cliente', NULL) ORIGEM_SOLICITACAO,"
    "       C.TIPO_PESSOA, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA"
    "  FROM VELTA_FIN.LIMITE_SOLICITACAO L"
    "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE"
    " WHERE C.CODIGO_CLIENTE = DECODE(:CODIGO_CLIENTE, 0, C.CODIGO_CLIENTE, :CODIGO_CLIENTE)"
    "   AND L.DATA BETWEEN :DATA_INICIO AND :DATA_FINAL + 1"
    " ORDER BY L.DATA";

// Both callers store the value returned by the search as a client code.
constexpr const char* kPesquisaCliente =
    "SELECT /*PRG# 9086*/ C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\","
    "       C.CGC \"CNPJ\" FROM VELTA_FIN.CLIENTE C ORDER BY C.RAZAO_SOCIAL";

// The client's credit situation; the order category is not known here, so
// the category tolerance is 0.
constexpr const char* kSituacaoCliente =
    "SELECT /*PRG#9086*/ X.*,"
    "       NVL(X.VALOR_CREDITO_TOTAL, 0) + X.VALOR_TOLERANCIA_CTG"
    "         - NVL(X.VALOR_DEBITO_FINANCEIRO, 0) - NVL(X.VALOR_DEBITO_PED_EXIBICAO, 0)"
    "         VALOR_DISPONIVEL_EXIBICAO"
    "  FROM (SELECT VELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL,"
    "               0 VALOR_TOLERANCIA_CTG,"
    "               VELTA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE)"
    "                 VALOR_DEBITO_FINANCEIRO,"
    "               VELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0)"
    "                 VALOR_DEBITO_PED_EXIBICAO,"
    "               NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,"
    "               NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM VELTA_FIN.CLIENTE M"
    "                     WHERE M.CGC = C.CGC_MATRIZ), 0) VALOR_LIMITE_PEDIDO_REDE,"
    "               C.CGC_MATRIZ, SC.DESCRICAO DESCRICAO_SITUACAO"
    "          FROM VELTA_FIN.CLIENTE C"
    "          LEFT JOIN VELTA_FIN.SITUACAO_CLIENTE SC"
    "            ON SC.ID_SITUACAO_CLIENTE = C.ID_SITUACAO_CLIENTE"
    "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X";

constexpr const char* kValores = "#,###,###,##0.00";

}  // namespace

// ---------------------------------------------------------------------------
// The list

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(Component* AOwner,
                                                                           std::string name)
    : TF_EntryGrid5(AOwner, std::move(name)) {
    SetCaption("Solicitação de Limite de Crédito");
    SetBounds(0, 0, 900, 520);
    MainTable.SQL().SetText(kSolicitacoes);
    // The query joins the client and adds decoded texts, but the update statements touch only
    // LIMITE_SOLICITACAO. A new request is stored without the approval columns.
    UPD_MainTable.InsertSQL().SetText(
        "INSERT /*PRG#9086*/ INTO VELTA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO,"
        " CODIGO_CLIENTE, DATA, USUARIO, MOTIVO, VALOR_SOLICITADO, SITUACAO, ORIGEM)"
        " VALUES (:ID_LIMITE_SOLICITACAO, :CODIGO_CLIENTE, :DATA, :USUARIO, :MOTIVO,"
        " :VALOR_SOLICITADO, :SITUACAO, :ORIGEM)");
    // Only the reason and the requested value of a stored request can change; its client, origin
    // and situation stay as inserted.
    UPD_MainTable.ModifySQL().SetText(
        "UPDATE /*PRG#9086*/ VELTA_FIN.LIMITE_SOLICITACAO SET MOTIVO = :MOTIVO,"
        " VALOR_SOLICITADO = :VALOR_SOLICITADO"
        " WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO");
    UPD_MainTable.DeleteSQL().SetText(
        "DELETE /*PRG#9086*/ FROM VELTA_FIN.LIMITE_SOLICITACAO"
        " WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO");
    // Runs on each open, so the formats are applied again and the buttons refreshed for the newly
    // loaded rows.
    MainTable.AfterOpen = [this](db::Dataset& d) {
        MainTableAfterOpen(d);
        Ativa_Desativa_Botoes();
    };
    MainTable.AfterInsert = [this](db::Dataset& d) { MainTableAfterInsert(d); };
    // The comma join needs both the company's parameters and a permission row of the user. Without
    // the latter no row comes back, and validaPermissaoSolicitacao then takes both flags as 0.
    Q_ValidaUsuario.SQL().SetText(
        "SELECT /*PRG#9086*/ NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) ATIVAR_CONTROLE_ANALI_CREDITO,"
        "       NVL(AC.SOLICITAR_CREDITO, 0) SOLICITAR_CREDITO"
        "  FROM VELTA_VEN.PARAMETROS P, VELTA_VEN.PERMISSAO_ANALISE_CREDITO AC"
        " WHERE P.CODIGO_EMPRESA = AC.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
        "   AND AC.USUARIO = :USUARIO");
    MontaTela();
}

TF_Solicita_Alteracao_Limite_Credito::~TF_Solicita_Alteracao_Limite_Credito() {
    // Clears the global only when it points at this instance, so that destroying another list does
    // not drop a live one.
    if (F_Solicita_Alteracao_Limite_Credito == this)
        F_Solicita_Alteracao_Limite_Credito = nullptr;
}

// Builds the filter bar and the grid. The filter controls only hold values; PreparaPesquisa moves
// them into the query.
void TF_Solicita_Alteracao_Limite_Credito::MontaTela() {
    Coloca(pnlFiltro, *this, 0, 37, 900, 48);
    pnlFiltro.SetAlign(Align::alTop);
    pnlFiltro.SetBevelOuter(BevelCut::bvNone);
    Legenda(lblPeriodo, pnlFiltro, "Período", 8, 4, 60);
    Coloca(edtDataInicial, pnlFiltro, 8, 20, 100, 21);
    Legenda(lblA, pnlFiltro, "a", 114, 24, 12);
    Coloca(edtDataFinal, pnlFiltro, 130, 20, 100, 21);
    Legenda(lblClienteFiltro, pnlFiltro, "Cliente", 246, 4, 60);
    Coloca(edtCliente, pnlFiltro, 246, 20, 80, 21);
    // Zero stands for every client in the query, which matches the initial caption of lblCliente.
    edtCliente.SetText("0");
    edtCliente.OnExit = Bind(this, &TF_Solicita_Alteracao_Limite_Credito::edtClienteExit);
    // This key opens the same client search as the button beside the field.
    edtCliente.OnKeyDown = [this](Component* s, Word& key, ShiftState) {
        if (key == 114)
            B_ClienteSolicitaLimiteClick(s);
    };
    Pesquisa(B_ClienteSolicitaLimite, pnlFiltro, 328, 19, "Pesquisa Clientes");
    B_ClienteSolicitaLimite.OnClick =
        Bind(this, &TF_Solicita_Alteracao_Limite_Credito::B_ClienteSolicitaLimiteClick);
    Coloca(lblCliente, pnlFiltro, 356, 24, 400, 13);
    lblCliente.SetCaption("< Todos >");

    Coloca(cxGridSolicitacao, *this, 0, 85, 900, 435);
    cxGridSolicitacao.SetAlign(Align::alClient);
    cxGridSolicitacao.SetDataSource(&DS_MainTable);
    // Rows are not edited in place; a double click opens the current request in the dialog
    // instead.
    cxGridSolicitacao.SetReadOnly(true);
    // The field names, including the decoded INFO_SITUACAO and ORIGEM_SOLICITACAO, come from
    // kSolicitacoes, so renaming an alias there means changing it here too.
    cxGridSolicitacao.AddColumn("ID_LIMITE_SOLICITACAO", "ID", 50);
    cxGridSolicitacao.AddColumn("ORIGEM_SOLICITACAO", "Origem", 110);
    cxGridSolicitacao.AddColumn("CODIGO_CLIENTE", "Código Cliente", 80);
    cxGridSolicitacao.AddColumn("RAZAO_SOCIAL", "Razão Social", 180);
    cxGridSolicitacao.AddColumn("DATA", "Data", 110);
    cxGridSolicitacao.AddColumn("USUARIO", "Usuário", 80);
    cxGridSolicitacao.AddColumn("MOTIVO", "Motivo", 160);
    cxGridSolicitacao.AddColumn("VALOR_SOLICITADO", "Valor", 90);
    cxGridSolicitacao.AddColumn("VALOR_APROVADO", "Valor Aprovado", 90);
    cxGridSolicitacao.AddColumn("DATA_APROVACAO", "Data Aprovação", 110);
    cxGridSolicitacao.AddColumn("USUARIO_APROVACAO", "Usuário Aprovação", 90);
    cxGridSolicitacao.AddColumn("INFO_SITUACAO", "Situação", 90);
    cxGridSolicitacao.OnDblClick = [this](Component*) { B_AlteraClick(&cxGridSolicitacao); };
    Grid = &cxGridSolicitacao;
    B_Novo.OnClick = Bind(this, &TF_Solicita_Alteracao_Limite_Credito::B_NovoClick);
}

// The period starts as today alone, so the first search covers the requests of the current day.
void TF_Solicita_Alteracao_Limite_Credito::FormCreate(Component* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    edtDataInicial.SetDate(rtl::Date());
    edtDataFinal.SetDate(rtl::Date());
    // An existing dialog is reused. Passing this list as the owner is how the dialog's MontaTela
    // finds the table to bind its fields to.
    if (F_Solicita_Alteracao_Limite_Credito_Detalhe == nullptr)
        F_Solicita_Alteracao_Limite_Credito_Detalhe =
            Create<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(this);
}

// Moves the filters into the query parameters and leaves the table closed, so the caller decides
// when it is opened.
void TF_Solicita_Alteracao_Limite_Credito::PreparaPesquisa() {
    MainTable.Close();
    MainTable.Prepare();
    // An empty or non-numeric text becomes 0, and the query's DECODE then compares each client
    // with itself, which lets all of them through.
    MainTable.ParamByName("CODIGO_CLIENTE").SetAsFloat(rtl::StrToFloatDef(edtCliente.Text(), 0));
    MainTable.ParamByName("DATA_INICIO").SetAsDateTime(edtDataInicial.Date());
    // The query adds one day to this date because DATA carries a time. A period from the 10th to
    // the 10th therefore runs from the 10th at 00:00 to the 11th at 00:00, both ends included.
    MainTable.ParamByName("DATA_FINAL").SetAsDateTime(edtDataFinal.Date());
}

void TF_Solicita_Alteracao_Limite_Credito::FormShow(Component* Sender) {
    // Comes before the base class so that the parameters are set by the time its own FormShow
    // runs.
    PreparaPesquisa();
    TF_EntryGrid5::FormShow(Sender);
    // The result can be ignored here, because a refusal has already shown its message and closed
    // the form.
    validaPermissaoSolicitacao();
}

// Allows the screen only when the company uses credit analysis control and the user may request
// credit. The message depends on which flag is off, with the company's parameter taking
// precedence.
bool TF_Solicita_Alteracao_Limite_Credito::validaPermissaoSolicitacao() {
    Q_ValidaUsuario.Close();
    Q_ValidaUsuario.ParamByName("CODIGO_EMPRESA").SetValue(EmpresaAtual());
    Q_ValidaUsuario.ParamByName("USUARIO").SetAsString(UsuarioBanco());
    Q_ValidaUsuario.Open();
    // Everything needed is copied out before the query is closed; no row counts as both flags off.
    const bool vazio = Q_ValidaUsuario.IsEmpty();
    const double controle =
        vazio ? 0 : Q_ValidaUsuario.FieldByName("ATIVAR_CONTROLE_ANALI_CREDITO").AsFloat();
    const double solicita = vazio ? 0 : Q_ValidaUsuario.FieldByName("SOLICITAR_CREDITO").AsFloat();
    Q_ValidaUsuario.Close();
    if (controle != 0 && solicita != 0)
        return true;
    if (controle != 0)
        oi::Erro(
            "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, "
            "verifique em Parâmetros de Vendas, abas Crédito e Cobrança, Análise de Crédito.");
    else
        oi::Erro(
            "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar "
            "Controle de Análise de Crédito\" estiver marcado. Por favor, verifique!");
    Close();
    return false;
}

// Sets the parameters again before opening, so filters typed since the last search take effect.
// The client's name is refreshed last, which means an unknown code first gives an empty list and
// then the warning.
void TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick(Component* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    PreparaPesquisa();
    MainTable.Open();
    edtClienteExit(&edtCliente);
}

void TF_Solicita_Alteracao_Limite_Credito::B_NovoClick(Component* Sender) {
    (void)Sender;
    if (F_Solicita_Alteracao_Limite_Credito_Detalhe == nullptr)
        return;
    F_Solicita_Alteracao_Limite_Credito_Detalhe->NovoRegistro(MainTable);
    // Queries again with the current filters, so the new request appears only if its client and
    // date fall within them.
    B_LocalizaClick(&B_Localiza);
}

void TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick(Component* Sender) {
    (void)Sender;
    // An open table with at least one row is required; a double click on an empty grid does
    // nothing.
    if (F_Solicita_Alteracao_Limite_Credito_Detalhe != nullptr && MainTable.Active() &&
        !MainTable.IsEmpty())
        F_Solicita_Alteracao_Limite_Credito_Detalhe->AlteraRegistro(MainTable);
}

void TF_Solicita_Alteracao_Limite_Credito::B_ExcluiClick(Component* Sender) {
    (void)Sender;
    // Same condition as for editing: without a current request there is nothing to delete.
    if (F_Solicita_Alteracao_Limite_Credito_Detalhe != nullptr && MainTable.Active() &&
        !MainTable.IsEmpty())
        F_Solicita_Alteracao_Limite_Credito_Detalhe->ExcluiRegistro(MainTable, true, 0);
}

// Fills the filter from the search window. Closing that window without a choice keeps the previous
// client, and the rows shown do not change until the next search.
void TF_Solicita_Alteracao_Limite_Credito::B_ClienteSolicitaLimiteClick(Component* Sender) {
    (void)Sender;
    if (F_PesquisaGlobal5 == nullptr)
        return;
    const rtl::Variant valor =
        F_PesquisaGlobal5->Open(kPesquisaCliente, 1, 2, 3, pgStyle::pgWordSearch, "");
    if (valor.IsNullOrEmpty())
        return;
    edtCliente.SetText(rtl::VarToStr(valor));
    // The text was set from code and not by leaving the field, so the name is looked up
    // explicitly.
    edtClienteExit(&edtCliente);
}

// Shows the name that belongs to the typed code. Zero, an empty field and text that is not a
// number all mean every client; a code without a client is reported and cleared.
void TF_Solicita_Alteracao_Limite_Credito::edtClienteExit(Component* Sender) {
    (void)Sender;
    const double cliente = rtl::StrToFloatDef(edtCliente.Text(), 0);
    if (cliente == 0) {
        lblCliente.SetCaption("< Todos >");
        return;
    }
    const rtl::Variant nome = RetornaValorCampo("VELTA_FIN.CLIENTE", "RAZAO_SOCIAL",
                                                "CODIGO_CLIENTE", "", rtl::Variant(cliente));
    if (nome.IsNullOrEmpty()) {
        oi::Aviso("Cliente não Cadastrado no Sistema!");
        edtCliente.SetText("");
        lblCliente.SetCaption("");
        // This method is also called from other handlers, so the field may not be able to take the
        // focus at this point.
        if (Visible() && edtCliente.CanFocus())
            edtCliente.SetFocus();
        return;
    }
    lblCliente.SetCaption(rtl::VarToStr(nome));
}

// Gives a new request its starting values. The key is drawn from the sequence as soon as the
// insert begins, so a cancelled request leaves a gap in the numbers.
void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert(db::Dataset& DataSet) {
    DataSet.FieldByName("ID_LIMITE_SOLICITACAO")
        .SetValue(oi::Valor("SELECT VELTA_FIN.SQ_LIMITE_SOLICITACAO.NEXTVAL FROM DUAL", {}));
    // Taken from the server, so requests from different workstations share one clock.
    DataSet.FieldByName("DATA").SetAsDateTime(DataHoraServidor());
    DataSet.FieldByName("USUARIO").SetAsString(UsuarioBanco());
    DataSet.FieldByName("SITUACAO").SetAsString("P");
    // The decoded text exists only in rows read by the query, so it is set by hand; the dialog
    // picks the colour of the situation from it.
    DataSet.FieldByName("INFO_SITUACAO").SetAsString("Pendente");
    // A default for requests typed here. DadosCliente replaces it after the insert.
    DataSet.FieldByName("ORIGEM").SetAsString("MA");
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterOpen(db::Dataset& DataSet) {
    for (const char* campo : {"VALOR_SOLICITADO", "VALOR_APROVADO"})
        if (db::Field* f = DataSet.FindField(campo))
            f->SetDisplayFormat("###,###,##0.00");
}

// ---------------------------------------------------------------------------
// The request dialog

TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(
    Component* AOwner, std::string name)
    : TF_DetailGrid5(AOwner, std::move(name)) {
    SetCaption("Detalhes Solicitação de Limite de Crédito");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 640, 470);
    Q_Situacao_Cliente.SQL().SetText(kSituacaoCliente);
    // Formats the amounts after each open, since the query is opened again every time the dialog
    // is shown.
    Q_Situacao_Cliente.AfterOpen = [](db::Dataset& d) {
        for (const char* campo :
             {"VALOR_CREDITO_TOTAL", "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_FINANCEIRO",
              "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_LIMITE_PEDIDO",
              "VALOR_LIMITE_PEDIDO_REDE"})
            if (db::Field* f = d.FindField(campo))
                f->SetDisplayFormat(kValores);
    };
    MontaTela();
    // FormClose gives back the controls locked for one request, so it has to run at every close.
    OnClose = [this](Component* Sender, CloseAction& Action) { FormClose(Sender, Action); };
}

TF_Solicita_Alteracao_Limite_Credito_Detalhe::~TF_Solicita_Alteracao_Limite_Credito_Detalhe() {
    if (F_Solicita_Alteracao_Limite_Credito_Detalhe == this)
        F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;
}

// Returns the table the dialog is already using, or else that of the list found by MontaTela. With
// neither it aborts, so callers get a reference and need no null check.
db::Query& TF_Solicita_Alteracao_Limite_Credito_Detalhe::Solicitacao() {
    if (MainTable != nullptr)
        return *MainTable;
    if (lista_ == nullptr)
        rtl::Abort();
    return lista_->MainTable;
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::MontaTela() {
    // The requests of the list that owns the dialog.
    auto* lista = dynamic_cast<TF_Solicita_Alteracao_Limite_Credito*>(Owner());
    // With an owner that is not a list, the global list is used. If that is null too, the fields
    // stay unbound and Solicitacao has no list to fall back on.
    if (lista == nullptr)
        lista = F_Solicita_Alteracao_Limite_Credito;
    db::DataSource* fonte = lista != nullptr ? &lista->DS_MainTable : nullptr;
    lista_ = lista;
    Coloca(pnlSolicitacao, *this, 0, 37, 640, 433);
    pnlSolicitacao.SetAlign(Align::alClient);
    pnlSolicitacao.SetBevelOuter(BevelCut::bvNone);
    Legenda(lblCodigo, pnlSolicitacao, "Cliente", 8, 8);
    Campo(DBE_Codigo, pnlSolicitacao, fonte, "CODIGO_CLIENTE", 120, 4);
    DBE_Codigo.OnExit = Bind(this, &TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit);
    Pesquisa(B_ProcuraCliente, pnlSolicitacao, 202, 3, "Pesquisa Clientes");
    B_ProcuraCliente.OnClick =
        Bind(this, &TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_ProcuraClienteClick);
    Legenda(lblCgc, pnlSolicitacao, "CNPJ ", 8, 32);
    Titulo(dbCgc, pnlSolicitacao, fonte, "CGC", 120, 32, 200);
    Legenda(lblRazaoSocial, pnlSolicitacao, "Razão Social ", 8, 52);
    Titulo(dbRazaoSocial, pnlSolicitacao, fonte, "RAZAO_SOCIAL", 120, 52, 400);
    Legenda(lblNomeFantasia, pnlSolicitacao, "Nome Fantasia", 8, 72);
    Titulo(dbNomeFantasia, pnlSolicitacao, fonte, "NOME_FANTAZIA", 120, 72, 400);

    Coloca(gbSituacaoCliente, pnlSolicitacao, 8, 94, 620, 160);
    gbSituacaoCliente.SetCaption("Situação do Cliente");
    Coloca(lblColunaCliente, gbSituacaoCliente, 200, 16, 120, 13);
    lblColunaCliente.SetCaption("Cliente");
    Coloca(lblColunaRede, gbSituacaoCliente, 340, 16, 120, 13);
    lblColunaRede.SetCaption("Rede");
    // One line of the situation box: a label, then the client's and the network's value. The two
    // columns read the same field except for the order limit, where the network has a field of its
    // own.
    struct Linha {
        Label* rotulo;
        const char* legenda;
        DBText* cliente;
        DBText* rede;
        const char* campo;
        const char* campoRede;
    };
    const Linha linhas[] = {
        {&lblLimite, "Limite Crédito", &dbLimiteC, &dbLimiteR, "VALOR_CREDITO_TOTAL",
         "VALOR_CREDITO_TOTAL"},
        {&lblTolerancia, "Tolerância Categ.", &dbToleranciaC, &dbToleranciaR,
         "VALOR_TOLERANCIA_CTG", "VALOR_TOLERANCIA_CTG"},
        {&lblDebito, "Débito", &dbDebitoC, &dbDebitoR, "VALOR_DEBITO_FINANCEIRO",
         "VALOR_DEBITO_FINANCEIRO"},
        {&lblPendentes, "Pedidos Pendentes", &dbPendentesC, &dbPendentesR,
         "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DEBITO_PED_EXIBICAO"},
        {&lblSaldo, "Saldo", &dbSaldoC, &dbSaldoR, "VALOR_DISPONIVEL_EXIBICAO",
         "VALOR_DISPONIVEL_EXIBICAO"},
        {&lblLimitePedido, "Limite p/ Pedido", &dbLimitePedidoC, &dbLimitePedidoR,
         "VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE"},
    };
    // Six lines, 18 apart, run from 34 to 124 and leave topo at 142. The situation text then goes
    // to 146, still inside the box of height 160.
    int topo = 34;
    for (const Linha& l : linhas) {
        Legenda(*l.rotulo, gbSituacaoCliente, l.legenda, 8, topo, 180);
        Titulo(*l.cliente, gbSituacaoCliente, &DS_Situacao_Cliente, l.campo, 200, topo, 120);
        Titulo(*l.rede, gbSituacaoCliente, &DS_Situacao_Cliente, l.campoRede, 340, topo, 120);
        topo += 18;
    }
    for (DBText* vermelho : {&dbDebitoC, &dbDebitoR, &dbPendentesC, &dbPendentesR}) {
        // The colour is changed on a copy of the font, which takes effect when it is set back.
        ui::Font f = vermelho->Font();
        f.FontColor = clRed;
        vermelho->SetFont(f);
    }
    Titulo(dbSituacaoCliente, gbSituacaoCliente, &DS_Situacao_Cliente, "DESCRICAO_SITUACAO", 8,
           topo + 4, 400);

    Legenda(lblLimiteSolicitado, pnlSolicitacao, "Limite Solicitado", 8, 264);
    Campo(DBE_LimiteSolicitado, pnlSolicitacao, fonte, "VALOR_SOLICITADO", 120, 260, 120);
    Legenda(lblMotivo, pnlSolicitacao, "Motivo", 8, 290);
    Coloca(DBM_Motivo, pnlSolicitacao, 120, 288, 500, 50);
    DBM_Motivo.SetDataSource(fonte);
    DBM_Motivo.SetDataField("MOTIVO");
    DBM_Motivo.SetMaxLength(128);

    Coloca(gbEstaSolicitacao, pnlSolicitacao, 8, 344, 620, 84);
    gbEstaSolicitacao.SetCaption("Esta Solicitação");
    Legenda(lblSituacao, gbEstaSolicitacao, "Situação", 8, 18);
    Titulo(dbSituacao, gbEstaSolicitacao, fonte, "INFO_SITUACAO", 120, 18, 160);
    Legenda(lblOrigem, gbEstaSolicitacao, "Origem", 300, 18, 60);
    Titulo(dbOrigem, gbEstaSolicitacao, fonte, "ORIGEM_SOLICITACAO", 370, 18, 200);
    Legenda(lblSolicitadoPor, gbEstaSolicitacao, "Solicitado Por", 8, 40);
    Titulo(dbUsuario, gbEstaSolicitacao, fonte, "USUARIO", 120, 40, 160);
    Legenda(lblAprovadoPor, gbEstaSolicitacao, "Aprovado Por", 8, 60);
    Titulo(dbUsuarioAprovacao, gbEstaSolicitacao, fonte, "USUARIO_APROVACAO", 120, 60, 160);
    FirstTabField = &DBE_Codigo;
}

// True when the client has a head office, that is, when CGC_MATRIZ is filled. The situation query
// must already be open for the current client, otherwise the answer is false.
bool TF_Solicita_Alteracao_Limite_Credito_Detalhe::exibeValoresRede() const {
    return Q_Situacao_Cliente.Active() && !Q_Situacao_Cliente.IsEmpty() &&
           !Q_Situacao_Cliente.FieldByName("CGC_MATRIZ").IsNull();
}

// A person shows CPF and name, a company CNPJ and corporate name. Any other value, such as the
// empty type of a new request, leaves the captions as they were.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::configuraTipoPessoa(const std::string& tipo) {
    if (tipo == "F") {
        lblCgc.SetCaption("CPF ");
        lblRazaoSocial.SetCaption("Nome ");
    } else if (tipo == "J") {
        lblCgc.SetCaption("CNPJ ");
        lblRazaoSocial.SetCaption("Razão Social ");
    }
}

// Locks the choice of client together with the button and menu entry for a new request, so that
// the dialog stays on one client and one request.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::TravaCliente(bool travado) {
    DBE_Codigo.SetEnabled(!travado);
    B_ProcuraCliente.SetEnabled(!travado);
    B_Novo.SetEnabled(!travado);
    Novo1.SetEnabled(!travado);
}

// Entry point for a caller that already knows the client and the origin. It opens the list's query
// for that client and today, inserts a request, shows the dialog and returns after it is closed.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(const std::string& AOrigem,
                                                                double ACodigoCliente) {
    db::Query& q = Solicitacao();
    // Must be set before DBE_CodigoExit is called, which does nothing without a table.
    MainTable = &q;
    // This is the list's own query, so the rows it was showing are replaced.
    q.Close();
    q.Prepare();
    q.ParamByName("CODIGO_CLIENTE").SetAsFloat(ACodigoCliente);
    q.ParamByName("DATA_INICIO").SetAsDateTime(rtl::Date());
    q.ParamByName("DATA_FINAL").SetAsDateTime(rtl::Date());
    q.Open();
    q.Insert();
    q.FieldByName("CODIGO_CLIENTE").SetAsFloat(ACodigoCliente);
    // Has to follow Insert, because MainTableAfterInsert sets the origin to manual.
    q.FieldByName("ORIGEM").SetAsString(AOrigem);
    q.FieldByName("ORIGEM_SOLICITACAO").SetAsString(orders::TextoOrigemSolicitacao(AOrigem));
    // Loads the client's document, names and person type for the code set above, as if the user
    // had typed it.
    DBE_CodigoExit(&DBE_Codigo);
    // FormShow locks the client only for a request being edited. This one is being inserted, so
    // the lock is set here.
    TravaCliente(true);
    LeRestricoes();
    ShowModal();
    // ShowModal returns only when the dialog closes, so this deals with the record in whatever
    // state the user left it.
    CancelaSeEditando();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado() {
    if (MainTable == nullptr || !MainTable->Active())
        return;
    const db::Field& valor = MainTable->FieldByName("VALOR_SOLICITADO");
    // An empty value is left alone so that the field stays blank instead of showing a zero.
    if (!valor.IsNull())
        DBE_LimiteSolicitado.SetText(rtl::FormatFloat("###,###,##0.00", valor.AsFloat()));
}

// Prepares the dialog for the current request: captions by person type, locks, the client's credit
// situation and the network column. Without an open table it stops after the base class.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    if (MainTable == nullptr || !MainTable->Active())
        return;
    db::Query& q = *MainTable;
    configuraTipoPessoa(q.FieldByName("TIPO_PESSOA").AsString());
    const bool editando = q.State() == db::DatasetState::Edit;
    // A stored request keeps its client. Once approved, its value, reason and saving are locked as
    // well; requests in any other situation can still be changed.
    if (editando) {
        TravaCliente(true);
        const bool aprovada = q.FieldByName("SITUACAO").AsString() == "A";
        DBE_LimiteSolicitado.SetEnabled(!aprovada);
        DBM_Motivo.SetEnabled(!aprovada);
        B_Grava.SetEnabled(!aprovada);
        Grava1.SetEnabled(!aprovada);
    }
    Q_Situacao_Cliente.Close();
    // A new request without a client passes NULL here, which matches no row, so the situation box
    // stays empty.
    Q_Situacao_Cliente.ParamByName("CODIGO_CLIENTE")
        .SetValue(q.FieldByName("CODIGO_CLIENTE").Value());
    Q_Situacao_Cliente.Open();
    ui::Font f = dbSituacao.Font();
    // Pending requests stand out in red. The comparison is on the text, so it must be the same one
    // that the query and MainTableAfterInsert produce.
    f.FontColor = q.FieldByName("INFO_SITUACAO").AsString() == "Pendente" ? clRed : clNavy;
    dbSituacao.SetFont(f);
    // Read after the situation query is open, since the answer comes from its row. Clients without
    // a head office see only their own column.
    const bool rede = exibeValoresRede();
    lblColunaRede.SetVisible(rede);
    for (DBText* t :
         {&dbLimiteR, &dbToleranciaR, &dbDebitoR, &dbPendentesR, &dbSaldoR, &dbLimitePedidoR})
        t->SetVisible(rede);
    // A locked client field cannot take the focus, as happens when editing or when coming from
    // DadosCliente.
    if (DBE_Codigo.Enabled() && DBE_Codigo.CanFocus())
        DBE_Codigo.SetFocus();
    ConfiguraMascaraValorSolicitado();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose(Component* Sender,
                                                             CloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    // FormShow only ever disables controls and never enables them. Without this reset, an approved
    // request would leave the dialog locked for the next one.
    TravaCliente(false);
    B_ProcuraCliente.SetVisible(true);
    DBE_LimiteSolicitado.SetEnabled(true);
    DBM_Motivo.SetEnabled(true);
    B_Grava.SetEnabled(true);
    Grava1.SetEnabled(true);
}

// Copies the client's data into the request for display. It runs on leaving the field, after a
// search and from DadosCliente, so it relies on the table and not on the sender.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit(Component* Sender) {
    (void)Sender;
    if (MainTable == nullptr || !MainTable->Active())
        return;
    db::Query& q = *MainTable;
    // Fields can be changed only while the record is being edited or inserted. An insert in
    // progress is left as it is, and an empty table has no record to edit.
    if (q.State() == db::DatasetState::Browse && !q.IsEmpty())
        q.Edit();
    std::unique_ptr<db::Params> cliente =
        RetornaValoresRegistro("VELTA_FIN.CLIENTE", "CGC, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA",
                               "CODIGO_CLIENTE", "", q.FieldByName("CODIGO_CLIENTE").Value());
    for (const char* campo : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA", "TIPO_PESSOA"}) {
        db::Field& f = q.FieldByName(campo);
        // An unknown code clears all four fields, so the previous client's data does not stay
        // beside it.
        if (cliente == nullptr)
            f.Clear();
        else
            f.SetAsString(cliente->ParamByName(campo).AsString());
    }
    configuraTipoPessoa(q.FieldByName("TIPO_PESSOA").AsString());
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_ProcuraClienteClick(Component* Sender) {
    (void)Sender;
    if (F_PesquisaGlobal5 == nullptr || MainTable == nullptr || !MainTable->Active())
        return;
    // Leaving the search without a choice keeps the record untouched and does not start an edit.
    const rtl::Variant valor =
        F_PesquisaGlobal5->Open(kPesquisaCliente, 1, 2, 3, pgStyle::pgWordSearch, "");
    if (valor.IsNullOrEmpty())
        return;
    // The record must be in edit state before the code is assigned; during an insert it already
    // accepts values.
    if (MainTable->State() == db::DatasetState::Browse)
        MainTable->Edit();
    MainTable->FieldByName("CODIGO_CLIENTE").SetValue(valor);
    // The code was assigned from the program and not typed, so the lookup of the client's data is
    // started here.
    DBE_CodigoExit(&DBE_Codigo);
}

// The list is not a screen of its own here (it hosts the request for the
// order detail), so only the dialog is registered.
VELTA_REGISTER_FORM(TF_Solicita_Alteracao_Limite_Credito_Detalhe)
