/*
 * Drives a sheet that releases the prices of many products under one set of header keys. Leaving a
 * header edit turns the typed code into a numeric key, where 0 means unresolved, and a client's
 * exit cascades through agent, table and condition. Opening the product query binds those keys
 * together with the combo's company and the two dates, and the after-open step then decides
 * whether the grid can be edited. A row still being edited is posted before the query is reopened
 * through Execute or the form is left, because posting is what triggers the write of the release.
 */
#include "orders/price_release/U_LiberacaoPrecoProduto.h"

#include <string>
#include <vector>

#include "framework/global/CommercialChecks.h"
#include "framework/global/Lookups.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Tela.h"
#include "orders/price_release/U_LiberacaoPreco.h"
#include "orders/price_release/U_LiberacaoPrecoProduto_Sql.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::tela;
namespace oi = velta::orders::item;

TF_LiberacaoPrecoProduto* F_LiberacaoPrecoProduto = nullptr;

namespace {

// Null and empty both read as 0, the value the sheet's keys use for "not chosen", so callers
// cannot tell a missing value from a stored 0.
double N(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

// The entity of a typed entity code (0 when none).
double IdEntidade(const std::string& codigo) {
    const std::string texto = rtl::Trim(codigo);
    if (texto.empty())
        return 0;
    // A blank edit and a code without an entity both end in 0, the value on which the exits of
    // client and agent return early with their key cleared.
    return N(
        oi::Valor("SELECT /*PRG#6575*/ ID_ENTIDADE FROM VELTA_VEN.ENTIDADE"
                  " WHERE CODIGO_ENTIDADE = :CODIGO",
                  {{"CODIGO", rtl::Variant(texto)}}));
}

}  // namespace

TF_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto(Component* AOwner, std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Planilha de Liberação");
    SetBounds(0, 0, 900, 560);
    // Sets up SQL and handlers without opening anything: the dates and the company the product
    // query binds are filled in by FormShow.
    MontaDatasets();
    MontaTela();
}

TF_LiberacaoPrecoProduto::~TF_LiberacaoPrecoProduto() {
    // The global is cleared only while it still points here, so destroying a second instance does
    // not unregister the one in use.
    if (F_LiberacaoPrecoProduto == this)
        F_LiberacaoPrecoProduto = nullptr;
}

void TF_LiberacaoPrecoProduto::MontaDatasets() {
    // The label starts with the two-digit code, so company 3 reads "(03) name" and ORDER BY 2
    // sorts the companies by code. The permission function keeps out the companies the user may
    // not use; the UNION adds code 0, which EmpresaCombo passes on as "<Todas>".
    QEmpresa.SQL().SetText(
        "SELECT /*PRG#6575*/ 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL"
        " UNION ALL"
        " SELECT E.CODIGO_EMPRESA,"
        "       '(' || TO_CHAR(E.CODIGO_EMPRESA, 'fm00') || ') ' || E.RAZAO_SOCIAL"
        "  FROM VELTA_FIS.EMPRESA E WHERE VELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"
        " ORDER BY 2");
    Q_Produtos.SetDatabaseName("Data_Base");
    Q_Produtos.SQL().SetText(orders::planilha::SqlProdutos());
    // Rows stay in the dataset: the before-post rule writes them.
    Q_Produtos.SetCachedUpdates(true);
    Q_Produtos.SetUpdateObject(&Upd_Produtos);
    // Binding happens at each open, so a plain Close and Open is enough to apply whatever the
    // header holds at that moment. Code that changes a key has to reopen the query before the rows
    // reflect it.
    Q_Produtos.BeforeOpen = [this](db::Dataset&) {
        Q_Produtos.ParamByName("EMPRESA").SetAsFloat(EmpresaCombo());
        Q_Produtos.ParamByName("REPRESENTANTE").SetAsFloat(v_codigo_representante);
        Q_Produtos.ParamByName("CLIENTE").SetAsFloat(v_codigo_cliente);
        Q_Produtos.ParamByName("TABELA").SetAsFloat(v_sequencial_tabela_preco);
        Q_Produtos.ParamByName("CONDICAO").SetAsFloat(v_sequencial_condicao_pagamento);
        Q_Produtos.ParamByName("DATA_VENCIMENTO").SetAsDateTime(AdrockDateTimeEdit1.Date());
        Q_Produtos.ParamByName("DATA_VENCIMENTO_FINAL").SetAsDateTime(AdrockDateTimeEdit2.Date());
        // Read before the rows arrive, because Q_ProdutosAfterOpen uses this flag to decide
        // whether the minimum weight can be edited.
        LeParametros();
    };
    Q_Produtos.AfterOpen = [this](db::Dataset& d) { Q_ProdutosAfterOpen(d); };
    Q_Produtos.AfterInsert = [this](db::Dataset& d) { Q_ProdutosAfterInsert(d); };
    Q_Produtos.BeforePost = [this](db::Dataset& d) { Q_ProdutosBeforePost(d); };
    // Deleting is limited to rows with PADRAO 0, so default products stay in the sheet.
    // B_Adiciona's state stands for "the header keys are resolved", as Q_ProdutosAfterOpen sets it
    // from them; changing when that button is enabled also changes this one.
    Q_Produtos.AfterScroll = [this](db::Dataset&) {
        B_Exclui.SetEnabled(B_Adiciona.Enabled() && !Q_Produtos.IsEmpty() &&
                            N(Q_Produtos.FieldByName("PADRAO").Value()) == 0);
    };
}

void TF_LiberacaoPrecoProduto::LeParametros() {
    // A NULL column counts as off through NVL and a company without a parameter row through N; 1
    // is the value that switches the flag on.
    liberaAcordoQuantidade_ =
        N(oi::Valor("SELECT /*PRG#6575*/ NVL(LIBERAR_PRECO_ACORDO_QTDE_NEG, 0)"
                    "  FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                    {{"EMPRESA", EmpresaCombo()}})) == 1;
}

void TF_LiberacaoPrecoProduto::MontaTela() {
    Coloca(PanelCabecalho, *this, 0, 37, 900, 112);
    PanelCabecalho.SetAlign(Align::alTop);
    Legenda(Label1, PanelCabecalho, "Empresa", 8, 10, 90);
    Coloca(dblEmpresa, PanelCabecalho, 100, 6, 360, 21);
    dblEmpresa.SetListSource(&DS_Empresa);
    dblEmpresa.SetKeyField("CODIGO_EMPRESA");
    dblEmpresa.SetListField("RAZAO_SOCIAL");
    dblEmpresa.OnCloseUp = Bind(this, &TF_LiberacaoPrecoProduto::dblEmpresaClick);
    struct Chave {
        Label* legenda;
        const char* texto;
        Edit* edit;
        SpeedButton* botao;
        const char* dica;
        Label* nome;
        int esquerda, topo;
    };
    // Two lines of two groups each: client and agent at the top 32, table and condition at the top
    // 58. The second group of a line starts at 410.
    const Chave chaves[] = {
        {&Label3, "Cliente", &NumEdit2, &SpeedButton8, "Pesquisa Clientes", &Label5, 8, 32},
        {&Label4, "Representante", &NumEdit1, &SpeedButton2, "Pesquisa Representantes", &Label2,
         410, 32},
        {&Label7, "Tabela de Preço", &NumEdit3, &SpeedButton3, "Pesquisa Tabela de Preços", &Label6,
         8, 58},
        {&Label8, "Condição", &NumEdit4, &SpeedButton4, "Pesquisa Condições de Pagamento", &Label9,
         410, 58},
    };
    // Offsets are relative to the group's corner. For the client (8, 32) the label sits at (8,
    // 36), the edit at (100, 32), the button at (172, 31) and the name at (200, 36). The name is
    // 200 wide and so ends at 400, just short of the agent's group at 410.
    for (const Chave& c : chaves) {
        Legenda(*c.legenda, PanelCabecalho, c.texto, c.esquerda, c.topo + 4, 90);
        Coloca(*c.edit, PanelCabecalho, c.esquerda + 92, c.topo, 70, 21);
        velta::orders::tela::Pesquisa(*c.botao, PanelCabecalho, c.esquerda + 164, c.topo - 1,
                                      c.dica);
        Coloca(*c.nome, PanelCabecalho, c.esquerda + 192, c.topo + 4, 200, 13);
        c.edit->OnKeyDown = Bind(this, &TF_LiberacaoPrecoProduto::NumEditKeyDown);
    }
    Coloca(CheckBox1, PanelCabecalho, 8, 88, 60, 17);
    CheckBox1.SetCaption("Rede");
    CheckBox1.OnClick = Bind(this, &TF_LiberacaoPrecoProduto::CheckBox1Click);
    Legenda(Label10, PanelCabecalho, "Data", 70, 90, 30);
    Coloca(AdrockDateTimeEdit1, PanelCabecalho, 100, 86, 90, 21);
    Legenda(Label11, PanelCabecalho, "a", 196, 90, 10);
    Coloca(AdrockDateTimeEdit2, PanelCabecalho, 210, 86, 90, 21);
    Coloca(b_execute, PanelCabecalho, 310, 84, 90, 25);
    b_execute.SetCaption("Execute");
    NumEdit2.OnExit = Bind(this, &TF_LiberacaoPrecoProduto::NumEdit2Exit);
    NumEdit1.OnExit = Bind(this, &TF_LiberacaoPrecoProduto::NumEdit1Exit);
    NumEdit3.OnExit = Bind(this, &TF_LiberacaoPrecoProduto::NumEdit3Exit);
    NumEdit4.OnExit = Bind(this, &TF_LiberacaoPrecoProduto::NumEdit4Exit);
    // Leaving the final date reloads the sheet just as the button and F9 do, so a new range takes
    // effect without a click.
    AdrockDateTimeEdit2.OnExit = Bind(this, &TF_LiberacaoPrecoProduto::b_executeClick);
    b_execute.OnClick = Bind(this, &TF_LiberacaoPrecoProduto::b_executeClick);
    SpeedButton8.OnClick = Bind(this, &TF_LiberacaoPrecoProduto::SpeedButton8Click);
    SpeedButton2.OnClick = Bind(this, &TF_LiberacaoPrecoProduto::SpeedButton2Click);
    SpeedButton3.OnClick = Bind(this, &TF_LiberacaoPrecoProduto::SpeedButton3Click);
    SpeedButton4.OnClick = Bind(this, &TF_LiberacaoPrecoProduto::SpeedButton4Click);
    Execute1.SetCaption("Execute");
    Execute1.SetShortCut(ShortCut(VK_F9, 0));
    Execute1.OnClick = Bind(this, &TF_LiberacaoPrecoProduto::b_executeClick);
    PopupMenu3.Add(&Execute1);

    Coloca(Panel1, *this, 0, 530, 900, 30);
    Panel1.SetAlign(Align::alBottom);
    Panel1.SetCaption("");
    MontaGrade();
    OnKeyUp = [this](Component* s, Word& key, ShiftState shift) { FormKeyUp(s, key, shift); };
}

// A combo with nothing selected also reads as 0 and is therefore treated like "<Todas>".
double TF_LiberacaoPrecoProduto::EmpresaCombo() const {
    return N(dblEmpresa.KeyValue());
}

void TF_LiberacaoPrecoProduto::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    v_codigo_empresa = N(EmpresaAtual());
    // The day comes from the server, not from the workstation's clock, and DateOf drops the time
    // so that both ends of the range are whole days.
    const rtl::TDateTime hoje = rtl::DateOf(DataHoraServidor());
    AdrockDateTimeEdit1.SetDate(hoje);
    AdrockDateTimeEdit2.SetDate(hoje);
    QEmpresa.Close();
    QEmpresa.Open();
    // Must precede the opening of Q_Produtos, whose before-open step reads the company from this
    // combo. On the first show the other keys are still 0, so the grid opens disabled until a
    // client, agent and table are resolved.
    dblEmpresa.SetKeyValue(v_codigo_empresa);
    Q_Produtos.Close();
    Q_Produtos.Open();
    if (Visible() && dblEmpresa.CanFocus())
        dblEmpresa.SetFocus();
    Panel1.SetCaption("");
}

void TF_LiberacaoPrecoProduto::B_SairClick(Component* Sender) {
    // Posted before the base class closes the form, so the last edited row is written too. If the
    // post raises, the base call is not reached and the form stays open.
    PostaPendente();
    TF_Single_Form5::B_SairClick(Sender);
}

// Posting runs Q_ProdutosBeforePost, which writes the release. A closed dataset or one that is
// merely browsing has nothing pending and is left alone.
void TF_LiberacaoPrecoProduto::PostaPendente() {
    if (Q_Produtos.Active() && (Q_Produtos.State() == db::DatasetState::Edit ||
                                Q_Produtos.State() == db::DatasetState::Insert))
        Q_Produtos.Post();
}

void TF_LiberacaoPrecoProduto::NumEdit2Exit(Component* Sender) {
    (void)Sender;
    // Cleared first, so an early return or an abort for an inactive client leaves the sheet
    // without a client instead of with the previous one.
    v_codigo_cliente = 0;
    const double entidade = IdEntidade(NumEdit2.Text());
    if (entidade == 0)
        return;
    if (EntidadeAtiva(entidade) == 0) {
        oi::Erro(
            "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ");
        rtl::Abort();
    }
    // Three identifiers are involved: the user types CODIGO_ENTIDADE, IdEntidade turns it into
    // ID_ENTIDADE, and the sheet's key is the CODIGO_CLIENTE found through that id. They are not
    // interchangeable in the queries below.
    v_codigo_cliente =
        N(RetornaValorCampo("velta_fin.cliente", "CODIGO_CLIENTE", "id_entidade", "", entidade));
    Label5.SetCaption(rtl::VarToStr(
        RetornaValorCampo("velta_ven.entidade", "FANTASIA", "id_entidade", "", entidade)));
    // Links carrying a deletion date or a deletion user are ignored. Where a client has several
    // agents, the descending order puts the highest entity code first. The entity code is fetched,
    // not the agent's own code, because it goes into an edit that expects what a user would type.
    const rtl::Variant agente = oi::Valor(
        "SELECT /*PRG#6575*/ E.CODIGO_ENTIDADE"
        "  FROM VELTA_FIN.CLIENTE_REPRESENTANTE CR"
        "  JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE ="
        " CR.CODIGO_REPRESENTANTE"
        "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
        " WHERE CR.CODIGO_CLIENTE = :CLIENTE AND CR.DATA_EXCLUSAO IS NULL"
        "   AND CR.USUARIO_EXCLUSAO IS NULL ORDER BY 1 DESC",
        {{"CLIENTE", v_codigo_cliente}});
    if (agente.IsNullOrEmpty()) {
        oi::Erro(
            "Atenção! O cliente informado não está parametrizado em nenhum Representante. Por "
            "favor, verifique!");
        rtl::Abort();
    }
    NumEdit1.SetText(rtl::VarToStr(agente));
    // The exit is called by hand to resolve the new text. It has to run before the table query,
    // which binds the v_codigo_representante it sets.
    NumEdit1Exit(&NumEdit1);
    const rtl::Variant tabela = oi::Valor(
        "SELECT /*PRG#6575*/ T.NUMERO_TABELA FROM VELTA_VEN.TABELA_PRECO_REPRESENTANTE TR"
        "  JOIN VELTA_VEN.TABELA_PRECO T"
        "    ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO"
        " WHERE TR.CODIGO_REPRESENTANTE = :REPRESENTANTE"
        "   AND T.CODIGO_EMPRESA = :EMPRESA AND NVL(T.CANCELADO, 0) <> 1"
        " ORDER BY T.NUMERO_TABELA",
        {{"REPRESENTANTE", v_codigo_representante}, {"EMPRESA", EmpresaCombo()}});
    // With no table for the agent the edit becomes empty, and its exit then falls back to the
    // client's own tables.
    NumEdit3.SetText(rtl::VarToStr(tabela));
    NumEdit3Exit(&NumEdit3);
}

void TF_LiberacaoPrecoProduto::NumEdit1Exit(Component* Sender) {
    (void)Sender;
    v_codigo_representante = 0;
    const double entidade = IdEntidade(NumEdit1.Text());
    if (entidade == 0)
        return;
    const rtl::Variant agente = RetornaValorCampo("velta_fin.representante", "CODIGO_REPRESENTANTE",
                                                  "id_entidade", "", entidade);
    // An entity that is not an agent ends here without a message and with the key at 0; the check
    // for inactive entities below applies to real agents.
    if (agente.IsNullOrEmpty())
        return;
    if (EntidadeAtiva(entidade) == 0) {
        oi::Erro(
            "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ");
        rtl::Abort();
    }
    v_codigo_representante = N(agente);
    Label2.SetCaption(rtl::VarToStr(
        RetornaValorCampo("velta_ven.entidade", "FANTASIA", "id_entidade", "", entidade)));
}

void TF_LiberacaoPrecoProduto::NumEdit3Exit(Component* Sender) {
    (void)Sender;
    v_sequencial_tabela_preco = 0;
    // The columns are read by position from t[0] to t[4], and the fallback query fills the same
    // vector, so both SELECT lists must keep the same five columns in the same order.
    std::vector<rtl::Variant> t = oi::Linha(
        "SELECT /*PRG#6575*/ SEQUENCIAL_TABELA_PRECO, DESCRICAO,"
        "       NVL(VARIACAO_UNIDADE_VENDIDA, 0), NVL(TIPO_PRECO, 'UN'), NUMERO_TABELA"
        "  FROM VELTA_VEN.TABELA_PRECO WHERE CODIGO_EMPRESA = :EMPRESA"
        "   AND NUMERO_TABELA = :NUMERO",
        {{"EMPRESA", EmpresaCombo()}, {"NUMERO", rtl::Variant(rtl::Trim(NumEdit3.Text()))}});
    if (t.empty()) {
        // The client's own first table stands in.
        t = oi::Linha(
            "SELECT /*PRG#6575*/ T.SEQUENCIAL_TABELA_PRECO, T.DESCRICAO,"
            "       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0), NVL(T.TIPO_PRECO, 'UN'), T.NUMERO_TABELA"
            "  FROM VELTA_FIN.CLIENTE_TABELA_PRECO CT"
            "  JOIN VELTA_VEN.TABELA_PRECO T"
            "    ON T.SEQUENCIAL_TABELA_PRECO = CT.SEQUENCIAL_TABELA_PRECO"
            " WHERE CT.CODIGO_CLIENTE = :CLIENTE AND NVL(T.CANCELADO, 0) <> 1"
            " ORDER BY T.NUMERO_TABELA",
            {{"CLIENTE", v_codigo_cliente}});
        // Neither the typed number nor the client has a usable table: the key stays 0, and the
        // next open disables the grid.
        if (t.empty())
            return;
        NumEdit3.SetText(rtl::VarToStr(t[4]));
    }
    v_sequencial_tabela_preco = N(t[0]);
    Label6.SetCaption(rtl::VarToStr(t[1]));
    v_variacao_unidade_vendida = N(t[2]);
    // A table of price type "UN", which is also what a NULL type reads as, has no payment
    // condition: the edit is locked and the key is 0. This path does not reload the rows; Execute,
    // F9 or leaving the final date does.
    if (rtl::VarToStr(t[3]) == "UN") {
        NumEdit4.SetText("");
        NumEdit4.SetEnabled(false);
        SpeedButton4.SetEnabled(false);
        v_sequencial_condicao_pagamento = 0;
        return;
    }
    // Undoes the lock left by an earlier "UN" table.
    NumEdit4.SetEnabled(true);
    SpeedButton4.SetEnabled(true);
    // Proposes a condition tied to the client's situation, lowest code first. If there is none the
    // edit is emptied, and its exit tells the user that a condition is needed.
    NumEdit4.SetText(rtl::VarToStr(
        oi::Valor("SELECT /*PRG#6575*/ P.CODIGO_CONDICAO_PAGAMENTO"
                  "  FROM VELTA_FIN.CLIENTE C"
                  "  JOIN VELTA_FIN.CONDICAO_SITUACAO S"
                  "    ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.ID_SITUACAO_CLIENTE"
                  "  JOIN VELTA_FIN.CONDICAO_PAGAMENTO P"
                  "    ON P.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO"
                  " WHERE C.CODIGO_CLIENTE = :CLIENTE ORDER BY P.CODIGO_CONDICAO_PAGAMENTO",
                  {{"CLIENTE", v_codigo_cliente}})));
    // Comes last because it checks the condition against the client and table keys, which must
    // already be set.
    NumEdit4Exit(&NumEdit4);
}

void TF_LiberacaoPrecoProduto::NumEdit4Exit(Component* Sender) {
    (void)Sender;
    v_sequencial_condicao_pagamento = 0;
    const std::string codigo = rtl::Trim(NumEdit4.Text());
    // A blank code skips the lookup and takes the same path as an unknown one: a warning, the
    // focus back on the edit and the key at 0.
    const rtl::Variant condicao =
        codigo.empty()
            ? rtl::Variant()
            : RetornaValorCampo("velta_fin.condicao_pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                "codigo_condicao_pagamento", "", rtl::Variant(codigo));
    if (condicao.IsNullOrEmpty()) {
        MessageBox("Condição não informada ou não cadastrada!", "Atenção", MB_OK | MB_ICONWARNING);
        if (Visible() && NumEdit4.CanFocus())
            NumEdit4.SetFocus();
        return;
    }
    // The key is assigned only after this check passes, so a condition that exists but is refused
    // for this table leaves it at 0 and the rows are not reloaded.
    if (!orders::CondicaoPermitidaLiberacao(v_codigo_cliente, v_sequencial_tabela_preco,
                                            condicao)) {
        oi::Aviso(
            "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
        Label9.SetCaption("");
        if (Visible() && NumEdit4.CanFocus())
            NumEdit4.SetFocus();
        return;
    }
    v_sequencial_condicao_pagamento = N(condicao);
    Label9.SetCaption(
        rtl::VarToStr(RetornaValorCampo("velta_fin.condicao_pagamento", "DESCRICAO",
                                        "sequencial_condicao_pagamento", "", condicao)));
    // End of the cascade: typing a client whose proposed table and condition are accepted loads
    // the sheet without further input.
    b_execute.Click();
}

void TF_LiberacaoPrecoProduto::b_executeClick(Component* Sender) {
    (void)Sender;
    // Closing the query would lose a row still being edited, so it is posted first; if that
    // raises, the current rows stay open.
    PostaPendente();
    Q_Produtos.Close();
    Q_Produtos.Open();
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterOpen(db::Dataset& DataSet) {
    // The condition is left out of the test, since a "UN" table legitimately leaves it at 0.
    const bool chaves =
        v_codigo_representante != 0 && v_codigo_cliente != 0 && v_sequencial_tabela_preco != 0;
    B_Adiciona.SetEnabled(chaves);
    Incluir1.SetEnabled(chaves);
    cxGrid1.SetEnabled(chaves);
    B_Exclui.SetEnabled(chaves && !DataSet.IsEmpty() &&
                        N(DataSet.FieldByName("PADRAO").Value()) == 0);
    for (const char* campo : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "COMISSAO"})
        DataSet.FieldByName(campo).SetDisplayFormat(",0.00");
    db::Field& peso = DataSet.FieldByName("PESO_MINIMO_LIBERACAO");
    peso.SetDisplayFormat(",0.000");
    // The agreement counts while "Rede" is unticked and the company's parameter is on. With "Rede"
    // ticked and a variation of 0 the weight is read-only; with a variation of 1 it can be edited
    // regardless of the agreement.
    const bool acordo = !CheckBox1.Checked() && liberaAcordoQuantidade_;
    peso.SetReadOnly(!(acordo || v_variacao_unidade_vendida != 0));
    // The grid must keep a column for this field, as the result of the search is dereferenced
    // directly.
    GridColumn& coluna = *DTVProduto.ColumnByFieldName("PESO_MINIMO_LIBERACAO");
    // One field serves two meanings. A variation of 1 takes precedence over the agreement and
    // shows a quantity without decimals; otherwise the agreement shows a weight with three.
    if (v_variacao_unidade_vendida == 1) {
        coluna.SetCaption("Qtde Prevista");
        coluna.SetDisplayFormat(",0");
    } else if (acordo) {
        coluna.SetCaption("Peso Mínimo");
        coluna.SetDisplayFormat(",0.000");
    }
    // The columns' validations.
    DataSet.FieldByName("CODIGO_PRODUTO").OnChange = [this](db::Field& f) {
        DTVProdutoCODIGO_PRODUTOPropertiesValidate(f);
    };
    peso.OnChange = [this](db::Field& f) { DTVProdutoPESO_MINIMO_LIBERACAOPropertiesValidate(f); };
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterInsert(db::Dataset& DataSet) {
    // PADRAO 0 marks the row as added by the user, which is what allows B_Exclui to remove it.
    DataSet.FieldByName("PADRAO").SetAsInteger(0);
    DataSet.FieldByName("ALTERA_COMISSAO").SetAsInteger(0);
    DataSet.FieldByName("VENDA_LIBERADA").SetAsInteger(0);
}

void TF_LiberacaoPrecoProduto::B_AdicionaClick(Component* Sender) {
    (void)Sender;
    // The current row goes through its before-post rule first; if that raises, Append is not
    // reached and the user stays on the unfinished row.
    PostaPendente();
    Q_Produtos.Append();
    if (Visible() && cxGrid1.CanFocus())
        cxGrid1.SetFocus();
}

void TF_LiberacaoPrecoProduto::dblEmpresaClick(Component* Sender) {
    // Reloading is enough for a change of company: the before-open step binds the new code and
    // reads that company's parameter again.
    b_executeClick(Sender);
}

VELTA_REGISTER_FORM(TF_LiberacaoPrecoProduto)
