/*
 * Edits one price release in a dialog whose controls are bound to the list's dataset, so typing, a
 * search and a fill from an order all write to the same row. Leaving a code field runs its exit
 * handler, which turns the code into the internal key and the name, or warns and aborts. The agent
 * and client exits then suggest a price table and a payment condition, while the product, date and
 * quantity exits read the table price again during an insert. FormShow has to run before the
 * checkbox handlers act, because it sets Ativo. The commercial agreement box is reloaded from the
 * keys of the row whenever agent, client, table or condition is left.
 */
#include "orders/price_release/U_LiberacaoPrecoDetalhe.h"

#include <string>
#include <vector>

#include "framework/global/CommercialChecks.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Tela.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/price_release/U_LiberacaoPreco.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::tela;
namespace oi = velta::orders::item;

TF_LiberacaoPrecoDetalhe* F_LiberacaoPrecoDetalhe = nullptr;

namespace {

// Reads Null or empty as 0, so an absent flag compares as "not 1" and an absent percentage counts
// as no discount.
double N(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

// Moves the focus only when the control can take it. FormShow may have disabled the panel that
// holds DBEdit3 just before it asks for the focus.
void Foca(WinControl& c) {
    if (c.CanFocus())
        c.SetFocus();
}

// Finds the discount agreements that fit the release. A Null key in an agreement fits any value,
// and the second SELECT adds agreements of the client's head office (its CGC equals the client's
// CGC_MATRIZ) that are marked INCLUIR_REDE. Null keys become 0 for the descending sort, so
// specific rows come before general ones, with company weighing most: an agreement for company 3
// and any client precedes one for any company and client 50. The callers read just the first row,
// so this order decides which agreement applies.
const char* const kAcordoComercial =
    "SELECT /*PRG#296*/ * FROM ("
    " SELECT D.DESCONTO_INSTRUCAO DESCONTO_FIXO,"
    "        NVL(D.DESCONTO_INSTRUCAO_ACRESCIDO, 0) DESCONTO_ACRESCIDO,"
    "        NVL(D.CODIGO_EMPRESA, 0) E, NVL(D.CODIGO_CLIENTE, 0) CL,"
    "        NVL(D.CODIGO_REPRESENTANTE, 0) R, NVL(D.SEQUENCIAL_ESPECIE_COBRANCA, 0) ES,"
    "        NVL(D.SEQUENCIAL_CONDICAO_PAGAMENTO, 0) CO"
    "   FROM VELTA_VEN.CONDICAO_DESCONTO D"
    "  WHERE (D.CODIGO_EMPRESA IS NULL OR D.CODIGO_EMPRESA = NVL(:p_codigo_empresa, 0))"
    "    AND (D.CODIGO_CLIENTE IS NULL OR D.CODIGO_CLIENTE = NVL(:p_codigo_cliente, 0))"
    "    AND (D.CODIGO_REPRESENTANTE IS NULL"
    "         OR D.CODIGO_REPRESENTANTE = NVL(:p_codigo_representante, 0))"
    "    AND (D.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL"
    "         OR D.SEQUENCIAL_CONDICAO_PAGAMENTO = NVL(:p_condicao_pagamento, 0))"
    " UNION ALL"
    " SELECT D.DESCONTO_INSTRUCAO, NVL(D.DESCONTO_INSTRUCAO_ACRESCIDO, 0),"
    "        NVL(D.CODIGO_EMPRESA, 0), NVL(D.CODIGO_CLIENTE, 0), NVL(D.CODIGO_REPRESENTANTE, 0),"
    "        NVL(D.SEQUENCIAL_ESPECIE_COBRANCA, 0), NVL(D.SEQUENCIAL_CONDICAO_PAGAMENTO, 0)"
    "   FROM VELTA_VEN.CONDICAO_DESCONTO D, VELTA_FIN.CLIENTE C, VELTA_FIN.CLIENTE M"
    "  WHERE NVL(D.INCLUIR_REDE, 0) = 1 AND C.CODIGO_CLIENTE = NVL(:p_codigo_cliente, 0)"
    "    AND C.CGC_MATRIZ IS NOT NULL AND M.CGC = C.CGC_MATRIZ"
    "    AND D.CODIGO_CLIENTE = M.CODIGO_CLIENTE"
    "    AND (D.CODIGO_EMPRESA IS NULL OR D.CODIGO_EMPRESA = NVL(:p_codigo_empresa, 0))"
    "    AND (D.CODIGO_REPRESENTANTE IS NULL"
    "         OR D.CODIGO_REPRESENTANTE = NVL(:p_codigo_representante, 0))"
    "    AND (D.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL"
    "         OR D.SEQUENCIAL_CONDICAO_PAGAMENTO = NVL(:p_condicao_pagamento, 0))"
    ") ORDER BY E DESC, CL DESC, R DESC, ES DESC, CO DESC";

}  // namespace

// Sets the text of both queries once; later calls change the parameters and reopen them. The
// controls are built here too, so the dialog's events are already bound when it is first shown.
TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(Component* AOwner, std::string name)
    : TF_DetailGrid5(AOwner, std::move(name)) {
    SetCaption("Detalhes da Liberação de Preço");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 640, 420);
    Q_Entidade.SQL().SetText(
        "SELECT /*PRG#296*/ ID_ENTIDADE FROM VELTA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO");
    qryAcordoComercial.SQL().SetText(kAcordoComercial);
    MontaTela();
    OnClose = [this](Component* Sender, CloseAction& Action) { FormClose(Sender, Action); };
}

// Clears the global pointer only when it refers to this instance, so destroying another dialog of
// the class leaves it intact.
TF_LiberacaoPrecoDetalhe::~TF_LiberacaoPrecoDetalhe() {
    if (F_LiberacaoPrecoDetalhe == this)
        F_LiberacaoPrecoDetalhe = nullptr;
}

// Creates the layout, binds the controls to the release dataset and connects the events. It does
// not touch the row's values; that starts in FormShow.
void TF_LiberacaoPrecoDetalhe::MontaTela() {
    // The list that owns the dialog takes precedence over the global list. With neither, the
    // source stays null and the controls are created unbound.
    db::DataSource* fonte = F_LiberacaoPreco != nullptr ? &F_LiberacaoPreco->DS_MainTable : nullptr;
    if (auto* lista = dynamic_cast<TF_LiberacaoPreco*>(Owner()))
        fonte = &lista->DS_MainTable;

    Coloca(Panel1, *this, 0, 37, 640, 170);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetBevelOuter(BevelCut::bvNone);
    struct Linha {
        Label* rotulo;
        const char* legenda;
        DBEdit* edit;
        const char* campo;
        SpeedButton* botao;
        const char* dica;
        DBText* nome;
        const char* campoNome;
    };
    // One entry per coded field: label, code edit, search button and name text. The order follows
    // the dependencies: agent and client lead to a price table, the table and client limit the
    // conditions, and the table limits the product search.
    const Linha linhas[] = {
        {&Label3, "Representante", &DBEdit3, "CODIGO_ENTIDADE_REPRESENTANTE", &SpeedButton2,
         "Pesquisa Representantes", &DBText3, "Representante"},
        {&Label1, "Cliente", &DBEdit1, "CODIGO_ENTIDADE_CLIENTE", &SpeedButton8,
         "Pesquisa Clientes", &DBText1, "Cliente"},
        {&Label5, "Tabela de Preço", &DBEdit5, "Número Tabela", &SpeedButton3,
         "Pesquisa Tabela de Preços", &DBText5, "Tabela Preço"},
        {&Label6, "Condição", &DBEdit6, "CODIGO_CONDICAO_PAGAMENTO", &SpeedButton4,
         "Pesquisa Condições de Pagamento", &DBText6, "Condição Pagamento"},
        {&Label2, "Produto", &DBEdit2, "CODIGO_PRODUTO", &SpeedButton1, "Pesquisa Produtos",
         &DBText2, "Produto"},
    };
    int topo = 6;
    // Rows are 26 pixels apart: the tops are 6, 32, 58, 84 and 110, which leaves topo at 136 for
    // the date line below. Another entry in the table moves the date down, and Panel1's height of
    // 170 has to make room for it.
    for (const Linha& l : linhas) {
        Legenda(*l.rotulo, Panel1, l.legenda, 8, topo + 4, 96);
        Campo(*l.edit, Panel1, fonte, l.campo, 108, topo, 80);
        velta::orders::tela::Pesquisa(*l.botao, Panel1, 190, topo - 1, l.dica);
        Titulo(*l.nome, Panel1, fonte, l.campoNome, 218, topo + 3, 200);
        topo += 26;
    }
    Legenda(LabelData, Panel1, "Data", 8, topo + 4, 96);
    Coloca(AdrockDBDateTimeEdit1, Panel1, 108, topo, 110, 21);
    AdrockDBDateTimeEdit1.SetDataSource(fonte);
    AdrockDBDateTimeEdit1.SetDataField("DATA_VENCIMENTO");

    Coloca(ckhLiberarRede, Panel1, 430, 6, 110, 17);
    ckhLiberarRede.SetCaption("Liberar Rede");
    ckhLiberarRede.SetDataSource(fonte);
    ckhLiberarRede.SetDataField("REDE");
    ckhLiberarRede.SetValueChecked("1");
    ckhLiberarRede.SetValueUnchecked("0");
    Coloca(gbAcordoComercial, Panel1, 430, 30, 200, 100);
    gbAcordoComercial.SetCaption("Acordo Comercial");
    // Stays hidden until carregaAcordoComercial finds an agreement for the row.
    gbAcordoComercial.SetVisible(false);
    Legenda(lblDescontoFixo, gbAcordoComercial, "Desconto Fixo", 8, 20, 80);
    Legenda(dblblDescontoFixo, gbAcordoComercial, "", 92, 20, 80);
    Coloca(chkDescontoAcrescido, gbAcordoComercial, 8, 42, 150, 17);
    chkDescontoAcrescido.SetCaption("Desconto Acrescido");
    chkDescontoAcrescido.SetEnabled(false);
    Legenda(lblValorTabela, gbAcordoComercial, "Valor Tabela", 8, 66, 80);
    Legenda(lblVlrValorTabela, gbAcordoComercial, "", 92, 66, 100);

    Coloca(Panel2, *this, 0, 207, 640, 34);
    Panel2.SetAlign(Align::alTop);
    Panel2.SetBevelOuter(BevelCut::bvNone);
    Legenda(Label9, Panel2, "Quantidade Prevista", 8, 10, 110);
    Campo(DBEdit9, Panel2, fonte, "PESO_MINIMO_LIBERACAO", 122, 6, 90);

    Coloca(Panel3, *this, 0, 241, 640, 150);
    Panel3.SetAlign(Align::alClient);
    Panel3.SetBevelOuter(BevelCut::bvNone);
    Legenda(Label4, Panel3, "Preço Anterior", 8, 8, 110);
    Titulo(DBText4, Panel3, fonte, "PRECO_ANTERIOR", 122, 8, 100);
    Legenda(lblPrecoLiberado, Panel3, "Preço Liberado", 8, 34, 110);
    Campo(DBEdit4, Panel3, fonte, "PRECO_LIBERADO", 122, 30, 100);
    Legenda(Label7, Panel3, "Comissão", 8, 60, 110);
    Campo(DBEdit7, Panel3, fonte, "COMISSAO", 122, 56, 100);
    Coloca(AdrockDBCheckBox1, Panel3, 230, 58, 120, 17);
    AdrockDBCheckBox1.SetCaption("Altera Comissão");
    Legenda(Label10, Panel3, "Usuário Liberação", 8, 86, 110);
    Titulo(DBText7, Panel3, fonte, "USUARIO", 122, 86, 150);
    Legenda(Label11, Panel3, "Preço Custo Anterior", 330, 8, 120);
    Titulo(DBText8, Panel3, fonte, "PRECO_CUSTO_ANTERIOR", 454, 8, 100);
    Legenda(Label12, Panel3, "Preço Custo Liberado", 330, 34, 120);
    Campo(DBEdit8, Panel3, fonte, "PRECO_CUSTO_LIBERADO", 454, 30, 100);
    Coloca(cxDBCheckBox1, Panel3, 454, 58, 130, 17);
    cxDBCheckBox1.SetCaption("Altera Preço Custo");
    Coloca(DBChk_VendaLiberada, Panel3, 8, 112, 200, 17);
    DBChk_VendaLiberada.SetCaption("Forçar Venda Liberada");
    DBChk_VendaLiberada.SetHint(
        "A venda para o produto ficará liberada, independentemente de estar bloqueada na tabela "
        "de preços");
    DBChk_VendaLiberada.SetShowHint(true);
    // The three flags share one storage form, 1 for checked and 0 for unchecked, which is also
    // what preencheLiberacaoPedido writes to these columns as numbers.
    for (auto [caixa, campo] : {std::pair{&AdrockDBCheckBox1, "ALTERA_COMISSAO"},
                                std::pair{&cxDBCheckBox1, "ALTERA_PRECO_CUSTO"},
                                std::pair{&DBChk_VendaLiberada, "VENDA_LIBERADA"}}) {
        caixa->SetDataSource(fonte);
        caixa->SetDataField(campo);
        caixa->SetValueChecked("1");
        caixa->SetValueUnchecked("0");
    }

    // The exit handlers are the single place where codes are checked. Searches and the fill from
    // an order call the same methods directly, so a change to one of them affects all three ways
    // of entering a value.
    DBEdit3.OnExit = Bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
    DBEdit1.OnExit = Bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
    DBEdit5.OnExit = Bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
    DBEdit6.OnExit = Bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
    DBEdit2.OnExit = Bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
    AdrockDBDateTimeEdit1.OnExit = Bind(this, &TF_LiberacaoPrecoDetalhe::AdrockDBDateTimeEdit1Exit);
    DBEdit9.OnExit = Bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit9Exit);
    DBEdit4.OnExit = Bind(this, &TF_LiberacaoPrecoDetalhe::DBEdit4Exit);
    AdrockDBCheckBox1.OnClick = Bind(this, &TF_LiberacaoPrecoDetalhe::AdrockDBCheckBox1Click);
    cxDBCheckBox1.OnClick = Bind(this, &TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click);
    SpeedButton2.OnClick = Bind(this, &TF_LiberacaoPrecoDetalhe::SpeedButton2Click);
    SpeedButton8.OnClick = Bind(this, &TF_LiberacaoPrecoDetalhe::SpeedButton8Click);
    SpeedButton3.OnClick = Bind(this, &TF_LiberacaoPrecoDetalhe::SpeedButton3Click);
    SpeedButton4.OnClick = Bind(this, &TF_LiberacaoPrecoDetalhe::SpeedButton4Click);
    SpeedButton1.OnClick = Bind(this, &TF_LiberacaoPrecoDetalhe::SpeedButton1Click);
    // F3 in a code field acts as a click on its search button. The Enabled test matters because
    // FormShow disables the buttons for an existing release, and the key must not get around that.
    for (auto [edit, botao] :
         {std::pair{&DBEdit3, &SpeedButton2}, std::pair{&DBEdit1, &SpeedButton8},
          std::pair{&DBEdit5, &SpeedButton3}, std::pair{&DBEdit6, &SpeedButton4},
          std::pair{&DBEdit2, &SpeedButton1}}) {
        // A structured binding cannot be captured by a lambda in C++17, so the pointer is copied
        // into a plain variable first. It is captured by value because the loop variable is gone
        // when the key is pressed.
        SpeedButton* b = botao;
        edit->OnKeyDown = [b](Component*, Word& Key, ShiftState) {
            if (Key == VK_F3 && b->Enabled())
                b->Click();
        };
    }
    FirstTabField = &DBEdit3;
}

// Prefers the dataset assigned to the dialog and falls back to that of the global list. One of the
// two must exist, since the fallback dereferences F_LiberacaoPreco without a test; FormShow
// returns early when both are null.
db::Dataset& TF_LiberacaoPrecoDetalhe::Liberacao() const {
    if (MainTable != nullptr)
        return *MainTable;
    return F_LiberacaoPreco->MainTable;
}

// True while the row accepts writes, whether it is new or existing. Handlers test it before
// clearing fields, so that leaving an empty control while browsing changes nothing.
bool TF_LiberacaoPrecoDetalhe::EmEdicao() const {
    const db::DatasetState s = Liberacao().State();
    return s == db::DatasetState::Edit || s == db::DatasetState::Insert;
}

// Opens the row for writing unless an edit or insert is already under way. A new row therefore
// stays in the Insert state, which the price lookup depends on.
void TF_LiberacaoPrecoDetalhe::GaranteEdicao() {
    if (!EmEdicao())
        Liberacao().Edit();
}

// Translates the entity code the user sees into ID_ENTIDADE, the key by which clients and agents
// are found. The result is Null when no entity has the code, and the callers treat that as "not
// registered". The query is closed first so that it runs again with the new parameter.
rtl::Variant TF_LiberacaoPrecoDetalhe::IdEntidade(const rtl::Variant& codigo) {
    Q_Entidade.Close();
    Q_Entidade.ParamByName("CODIGO").SetValue(codigo);
    Q_Entidade.Open();
    return Q_Entidade.IsEmpty() ? rtl::Variant::Null() : Q_Entidade.Fields(0).Value();
}

// Prepares the controls for the row's state. The order counts: key locks first, then the override
// fields and the quantity panel, then the fill from an order, which relies on the panel's
// visibility, and last the focus and the agreement, which need the final values.
void TF_LiberacaoPrecoDetalhe::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    if (MainTable == nullptr && F_LiberacaoPreco == nullptr)
        return;  // shown without its release list
    if (!Liberacao().Active())
        return;
    db::Dataset& l = Liberacao();
    // Agent, client, table, condition, product, quantity and date can be entered on a new release
    // only. An existing one keeps them read-only with the searches disabled, so what remains
    // editable is the prices, the commission and the flags.
    const bool editando = l.State() == db::DatasetState::Edit;
    for (DBEdit* e : {&DBEdit3, &DBEdit1, &DBEdit5, &DBEdit6, &DBEdit2, &DBEdit9})
        e->SetReadOnly(editando);
    AdrockDBDateTimeEdit1.SetReadOnly(editando);
    for (SpeedButton* b :
         {&SpeedButton2, &SpeedButton8, &SpeedButton3, &SpeedButton4, &SpeedButton1})
        b->SetEnabled(!editando);
    // From here on, clicks on the two override checkboxes take effect. The direct calls below do
    // not depend on this flag.
    Ativo = true;
    // Brings the edits in line with the stored flags. A checked box may pull the focus to its
    // edit, but the focus call further down moves it back to the agent.
    Override(AdrockDBCheckBox1, DBEdit7, "COMISSAO", true);
    Override(cxDBCheckBox1, DBEdit8, "PRECO_CUSTO_LIBERADO", true);
    exibeQuantidadePrevista(l.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat() == 1);
    // A non-empty vLiberacaoTelaPedido means that an order item asked for this release and
    // supplies its values.
    if (!vLiberacaoTelaPedido.empty())
        preencheLiberacaoPedido();
    // A release tied to an order item can only be looked at when opened from the visible list.
    // When the order screen drives the dialog, the list is hidden, so the same release stays
    // editable there.
    const bool somenteLeitura = F_LiberacaoPreco != nullptr && F_LiberacaoPreco->Visible() &&
                                !l.FieldByName("SEQUENCIAL_ITEM_PEDIDO").IsNull();
    for (Panel* p : {&Panel1, &Panel2, &Panel3})
        p->SetEnabled(!somenteLeitura);
    Foca(DBEdit3);
    carregaAcordoComercial();
}

// Turns the checkbox handlers off again, so a click event raised after closing cannot write a 0
// into the dataset.
void TF_LiberacaoPrecoDetalhe::FormClose(Component* Sender, CloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    Ativo = false;
}

// Ties an edit to its checkbox. Checked enables the edit; unchecked greys it and sets its field to
// 0, so a value typed earlier does not survive once the override is withdrawn. For example, a
// commission of 3 becomes 0 when "Altera Comissão" is cleared. While browsing, just the look of
// the control changes.
void TF_LiberacaoPrecoDetalhe::Override(DBCheckBox& caixa, DBEdit& edit, const char* campo,
                                        bool focar) {
    if (caixa.Checked()) {
        edit.SetEnabled(true);
        edit.SetColor(clWindow);
        if (focar)
            Foca(edit);
    } else {
        edit.SetEnabled(false);
        edit.SetColor(clBtnFace);
        if (EmEdicao())
            Liberacao().FieldByName(campo).SetAsFloat(0);
    }
}

// Ignores clicks outside the time the dialog is shown, when a change of the bound value would
// otherwise reach Override and could zero COMISSAO.
void TF_LiberacaoPrecoDetalhe::AdrockDBCheckBox1Click(Component* Sender) {
    (void)Sender;
    if (Ativo)
        Override(AdrockDBCheckBox1, DBEdit7, "COMISSAO", true);
}

void TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click(Component* Sender) {
    (void)Sender;
    if (Ativo)
        Override(cxDBCheckBox1, DBEdit8, "PRECO_CUSTO_LIBERADO", true);
}

// Resolves the agent in two steps, from entity code to ID_ENTIDADE and from there to
// CODIGO_REPRESENTANTE. An empty code clears the key and the name; a code of 0, or a row that
// RegistroAlterado reports as unchanged, skips the lookup.
void TF_LiberacaoPrecoDetalhe::DBEdit3Exit(Component* Sender) {
    (void)Sender;
    db::Dataset& l = Liberacao();
    db::Field& codigo = l.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE");
    if (codigo.IsNull() || rtl::Trim(codigo.AsString()).empty()) {
        if (EmEdicao()) {
            l.FieldByName("CODIGO_REPRESENTANTE").Clear();
            l.FieldByName("Representante").Clear();
        }
    } else if (codigo.AsFloat() != 0 && RegistroAlterado(MainTable)) {
        const rtl::Variant id = IdEntidade(codigo.Value());
        const rtl::Variant agente =
            id.IsNullOrEmpty() ? rtl::Variant::Null()
                               : RetornaValorCampo("VELTA_FIN.REPRESENTANTE",
                                                   "CODIGO_REPRESENTANTE", "ID_ENTIDADE", "", id);
        // Covers both an unknown entity and an entity that is not an agent. Abort leaves the
        // handler before the key and name are written and before anything is suggested.
        if (agente.IsNullOrEmpty()) {
            oi::Aviso("Representante não cadastrado!");
            Foca(DBEdit3);
            rtl::Abort();
        }
        l.FieldByName("CODIGO_REPRESENTANTE").SetValue(agente);
        l.FieldByName("Representante")
            .SetValue(RetornaValorCampo("VELTA_VEN.ENTIDADE", "FANTASIA", "ID_ENTIDADE", "", id));
        if (EntidadeAtiva(id.AsFloat()) == 0) {
            oi::Erro(
                "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
                "Entidades! ");
            rtl::Abort();
        }
    }
    // Runs even when the code was not looked up again. The suggestion returns by itself until both
    // agent and client are present, so the fields can be filled in either order.
    sugereTabelaCondicao();
    carregaAcordoComercial();
}

// Resolves the client the way DBEdit3Exit resolves the agent, with one difference: a code of 0 is
// looked up too, and is merely exempt from the test for an inactive entity.
void TF_LiberacaoPrecoDetalhe::DBEdit1Exit(Component* Sender) {
    (void)Sender;
    db::Dataset& l = Liberacao();
    db::Field& codigo = l.FieldByName("CODIGO_ENTIDADE_CLIENTE");
    if (codigo.IsNull() || rtl::Trim(codigo.AsString()).empty()) {
        if (EmEdicao()) {
            l.FieldByName("CODIGO_CLIENTE").Clear();
            l.FieldByName("Cliente").Clear();
        }
    } else if (RegistroAlterado(MainTable)) {
        const rtl::Variant id = IdEntidade(codigo.Value());
        const rtl::Variant cliente =
            id.IsNullOrEmpty()
                ? rtl::Variant::Null()
                : RetornaValorCampo("VELTA_FIN.CLIENTE", "CODIGO_CLIENTE", "ID_ENTIDADE", "", id);
        if (cliente.IsNullOrEmpty()) {
            oi::Aviso("Cliente não cadastrado!");
            Foca(DBEdit1);
            rtl::Abort();
        }
        l.FieldByName("CODIGO_CLIENTE").SetValue(cliente);
        l.FieldByName("Cliente").SetValue(
            RetornaValorCampo("VELTA_VEN.ENTIDADE", "FANTASIA", "ID_ENTIDADE", "", id));
        if (codigo.AsFloat() != 0 && EntidadeAtiva(id.AsFloat()) == 0) {
            oi::Erro(
                "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                "Entidades! ");
            rtl::Abort();
        }
    }
    sugereTabelaCondicao();
    carregaAcordoComercial();
}

// Resolves the table number into its key and description, and lets the table decide which other
// inputs apply. An empty number clears both fields, while "0" is left as it is without a lookup.
void TF_LiberacaoPrecoDetalhe::DBEdit5Exit(Component* Sender) {
    (void)Sender;
    db::Dataset& l = Liberacao();
    const std::string numero = rtl::Trim(l.FieldByName("Número Tabela").AsString());
    if (numero.empty()) {
        if (EmEdicao()) {
            l.FieldByName("SEQUENCIAL_TABELA_PRECO").Clear();
            l.FieldByName("Tabela Preço").Clear();
        }
    } else if (numero != "0" && RegistroAlterado(MainTable)) {
        // When tables belong to a company, the number is searched within the company of the row.
        // That is why CODIGO_EMPRESA must be set before this handler runs.
        const bool porEmpresa =
            F_LiberacaoPreco != nullptr && F_LiberacaoPreco->TabelaDescentralizada();
        const std::vector<rtl::Variant> t =
            oi::Linha(std::string("SELECT /*PRG#296*/ SEQUENCIAL_TABELA_PRECO, DESCRICAO,"
                                  " NVL(TIPO_PRECO, 'UN'), NVL(VARIACAO_UNIDADE_VENDIDA, 0)"
                                  "  FROM VELTA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO") +
                          (porEmpresa ? " AND CODIGO_EMPRESA = :EMPRESA" : ""),
                      {{"NUMERO", rtl::Variant(numero)},
                       {"EMPRESA", l.FieldByName("CODIGO_EMPRESA").Value()}});
        if (t.empty()) {
            oi::Aviso("Tabela de preço não cadastrada!");
            Foca(DBEdit5);
            rtl::Abort();
        }
        l.FieldByName("SEQUENCIAL_TABELA_PRECO").SetValue(t[0]);
        l.FieldByName("Tabela Preço").SetValue(t[1]);
        // A payment condition applies to tables whose TIPO_PRECO is not 'UN', and a Null type
        // counts as 'UN'. For such a table the condition is cleared and locked.
        habilitaCondicaoPagamento(rtl::VarToStr(t[2]) != "UN");
        // Tables whose price varies with the quantity sold show the expected quantity; for others
        // the panel is hidden and the quantity cleared.
        exibeQuantidadePrevista(N(t[3]) == 1);
    }
    carregaAcordoComercial();
}

// Resolves the condition's key and description, then checks that this client may use it under this
// table. Emptying the code also clears the key and the description, so the three fields stay
// consistent.
void TF_LiberacaoPrecoDetalhe::DBEdit6Exit(Component* Sender) {
    (void)Sender;
    db::Dataset& l = Liberacao();
    db::Field& codigo = l.FieldByName("CODIGO_CONDICAO_PAGAMENTO");
    const std::string texto = rtl::Trim(codigo.AsString());
    if (texto.empty()) {
        if (EmEdicao())
            for (const char* c : {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento",
                                  "SEQUENCIAL_CONDICAO_PAGAMENTO"})
                l.FieldByName(c).Clear();
    } else {
        if (texto != "0" && RegistroAlterado(MainTable)) {
            l.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
                .SetValue(RetornaValorCampo("VELTA_FIN.CONDICAO_PAGAMENTO",
                                            "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                            "CODIGO_CONDICAO_PAGAMENTO", "", codigo.Value()));
            l.FieldByName("Condição Pagamento")
                .SetValue(RetornaValorCampo("VELTA_FIN.CONDICAO_PAGAMENTO", "DESCRICAO",
                                            "CODIGO_CONDICAO_PAGAMENTO", "", codigo.Value()));
        }
        // Tested whenever a code is present, even if the lookup above was skipped, because the
        // client or the table may have changed since the condition was chosen.
        if (!orders::CondicaoPermitidaLiberacao(
                l.FieldByName("CODIGO_CLIENTE").Value(),
                l.FieldByName("SEQUENCIAL_TABELA_PRECO").Value(),
                l.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value())) {
            oi::Aviso(
                "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada "
                "!");
            // All three fields are cleared before the abort, so a refused condition does not stay
            // in the row with a valid key.
            for (const char* c : {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento",
                                  "SEQUENCIAL_CONDICAO_PAGAMENTO"})
                l.FieldByName(c).Clear();
            rtl::Abort();
        }
    }
    carregaAcordoComercial();
}

// Looks the product up on each exit, without the change test used for the other codes, and then
// refreshes the price and the agreement value that depend on it.
void TF_LiberacaoPrecoDetalhe::DBEdit2Exit(Component* Sender) {
    (void)Sender;
    db::Dataset& l = Liberacao();
    db::Field& codigo = l.FieldByName("CODIGO_PRODUTO");
    if (rtl::Trim(codigo.AsString()).empty()) {
        if (EmEdicao()) {
            l.FieldByName("SEQUENCIAL_PRODUTO").Clear();
            l.FieldByName("Produto").Clear();
        }
    } else {
        const std::vector<rtl::Variant> p = oi::Linha(
            "SELECT /*PRG#296*/ SEQUENCIAL_PRODUTO, DESCRICAO FROM VELTA_VEN.PRODUTO"
            " WHERE CODIGO_PRODUTO = :CODIGO",
            {{"CODIGO", codigo.Value()}});
        if (p.empty()) {
            oi::Aviso("Produto não cadastrado!");
            Foca(DBEdit2);
            rtl::Abort();
        }
        l.FieldByName("SEQUENCIAL_PRODUTO").SetValue(p[0]);
        l.FieldByName("Produto").SetValue(p[1]);
    }
    // Has to come before the agreement value below, which is calculated from the PRECO_ANTERIOR
    // that this call may replace.
    AdrockDBDateTimeEdit1Exit(Sender);
    // Uses the agreement already loaded instead of querying again, since the product is not one of
    // its parameters. Without an agreement, the flag is false and the previous price is shown as
    // it is.
    const bool temAcordo = qryAcordoComercial.Active() && !qryAcordoComercial.IsEmpty();
    exibeValorTabelaAcordo(
        temAcordo && N(qryAcordoComercial.FieldByName("DESCONTO_ACRESCIDO").Value()) == 1,
        temAcordo ? N(qryAcordoComercial.FieldByName("DESCONTO_FIXO").Value()) : 0,
        rtl::CurrencyOf(l.FieldByName("PRECO_ANTERIOR").Value()));
}

// Shared end point of the product, date and quantity exits. Outside an insert the stored previous
// price is kept, because it records the price at the time of the release.
void TF_LiberacaoPrecoDetalhe::AdrockDBDateTimeEdit1Exit(Component* Sender) {
    (void)Sender;
    if (Liberacao().State() == db::DatasetState::Insert)
        precoTabelaLiberacao();
}

void TF_LiberacaoPrecoDetalhe::DBEdit9Exit(Component* Sender) {
    AdrockDBDateTimeEdit1Exit(Sender);
}

// Warns early when the discount exceeds the user's authority but neither aborts nor changes the
// row, so the user can still leave the field. With a previous price of 10.00, releasing 9.00 is
// tested, while 10.00 or 10.50 is not a discount and returns at once.
void TF_LiberacaoPrecoDetalhe::DBEdit4Exit(Component* Sender) {
    (void)Sender;
    db::Dataset& l = Liberacao();
    const rtl::Currency anterior = rtl::CurrencyOf(l.FieldByName("PRECO_ANTERIOR").Value());
    const rtl::Currency liberado = rtl::CurrencyOf(l.FieldByName("PRECO_LIBERADO").Value());
    if (anterior <= liberado)
        return;
    const orders::AlcadaLiberacao alcada = orders::VerificaAlcadaLiberacao(anterior, liberado);
    if (alcada.resultado == orders::AlcadaLiberacao::Resultado::Recusado)
        oi::Aviso(alcada.mensagem);
}

// Copies the table's price, cost price and sale flag into a new release. It overwrites what those
// three fields held, so values that must win have to be written after the last call.
void TF_LiberacaoPrecoDetalhe::precoTabelaLiberacao() {
    db::Dataset& l = Liberacao();
    if (l.State() != db::DatasetState::Insert)
        return;
    // The quantity counts only while its panel is visible; otherwise 0 is passed, whatever the
    // field still holds.
    const orders::PrecoTabelaLiberacao p = orders::consultaPrecoTabela(
        l.FieldByName("SEQUENCIAL_TABELA_PRECO").Value(),
        l.FieldByName("SEQUENCIAL_PRODUTO").Value(),
        l.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value(),
        Panel2.Visible() ? l.FieldByName("PESO_MINIMO_LIBERACAO").AsFloat() : 0);
    // When the table has no matching price, the three fields keep their present values rather than
    // dropping to 0.
    if (!p.encontrado)
        return;
    l.FieldByName("PRECO_ANTERIOR").SetAsFloat(p.preco.ToDouble());
    l.FieldByName("PRECO_CUSTO_ANTERIOR").SetAsFloat(p.precoCusto.ToDouble());
    l.FieldByName("VENDA_LIBERADA").SetAsInteger(p.vendaLiberada);
}

// The table is suggested first because the search for conditions takes the table key from the row.
void TF_LiberacaoPrecoDetalhe::sugereTabelaCondicao() {
    db::Dataset& l = Liberacao();
    if (l.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").IsNull() ||
        l.FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull())
        return;
    sugereTabelaPreco();
    sugereCondicaoPagamento();
}

// Looks first at the client's own tables, with the one marked PADRAO ahead, and takes the first
// row. If the client has none, the agent's tables are tried. Cancelled tables are left out in both
// cases, and when nothing qualifies the row keeps its table.
void TF_LiberacaoPrecoDetalhe::sugereTabelaPreco() {
    db::Dataset& l = Liberacao();
    const bool porEmpresa =
        F_LiberacaoPreco != nullptr && F_LiberacaoPreco->TabelaDescentralizada();
    const std::string empresa = porEmpresa ? " AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA" : "";
    std::vector<rtl::Variant> t = oi::Linha(
        "SELECT /*PRG#296*/ T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO"
        "  FROM VELTA_FIN.CLIENTE_TABELA_PRECO C, VELTA_VEN.TABELA_PRECO T"
        " WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
        "   AND C.CODIGO_CLIENTE = :CLIENTE AND NVL(T.CANCELADO, 0) <> 1" +
            empresa + " ORDER BY NVL(C.PADRAO, 0) DESC",
        {{"CLIENTE", l.FieldByName("CODIGO_CLIENTE").Value()},
         {"CODIGO_EMPRESA", l.FieldByName("CODIGO_EMPRESA").Value()}});
    if (t.empty() && !l.FieldByName("CODIGO_REPRESENTANTE").IsNull()) {
        t = oi::Linha(
            "SELECT /*PRG#296*/ T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO,"
            "       COUNT(1) OVER () QTDE_TABELA"
            "  FROM VELTA_VEN.TABELA_PRECO_REPRESENTANTE TP, VELTA_VEN.TABELA_PRECO T"
            " WHERE TP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
            "   AND TP.CODIGO_REPRESENTANTE = :AGENTE AND NVL(T.CANCELADO, 0) <> 1" +
                empresa,
            {{"AGENTE", l.FieldByName("CODIGO_REPRESENTANTE").Value()},
             {"CODIGO_EMPRESA", l.FieldByName("CODIGO_EMPRESA").Value()}});
        // The agent's table is suggested only when there is no choice to make. COUNT(1) OVER ()
        // repeats the total on the row read, so with 3 tables t[3] is 3 and the suggestion is
        // dropped.
        if (!t.empty() && N(t[3]) != 1)
            t.clear();
    }
    if (t.empty())
        return;
    GaranteEdicao();
    l.FieldByName("SEQUENCIAL_TABELA_PRECO").SetValue(t[0]);
    l.FieldByName("Número Tabela").SetValue(t[1]);
    l.FieldByName("Tabela Preço").SetValue(t[2]);
}

// Suggests the sole condition the client may take under the table, or else the one marked
// PRINCIPAL. DISTINCT prevents a condition reached through several joined rows from counting more
// than once. If neither search yields one, the present condition stays.
void TF_LiberacaoPrecoDetalhe::sugereCondicaoPagamento() {
    db::Dataset& l = Liberacao();
    const rtl::Variant cliente = l.FieldByName("CODIGO_CLIENTE").Value();
    const rtl::Variant tabela = l.FieldByName("SEQUENCIAL_TABELA_PRECO").Value();
    db::Query q;
    q.SQL().SetText(
        "SELECT DISTINCT /*PRG#296*/ P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO,"
        " P.SEQUENCIAL_CONDICAO_PAGAMENTO" +
        orders::SqlCondicoesLiberacao());
    q.ParamByName("CLIENTE").SetValue(cliente);
    q.ParamByName("TABELA").SetValue(tabela);
    q.Open();
    std::vector<rtl::Variant> escolhida;
    if (q.RecordCount() == 1) {
        escolhida = {q.Fields(0).Value(), q.Fields(1).Value(), q.Fields(2).Value()};
    } else {
        escolhida = oi::Linha(
            "SELECT /*PRG#296*/ P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO,"
            " P.SEQUENCIAL_CONDICAO_PAGAMENTO" +
                orders::SqlCondicoesLiberacao() + " AND S.PRINCIPAL = 1",
            {{"CLIENTE", cliente}, {"TABELA", tabela}});
    }
    if (escolhida.empty())
        return;
    GaranteEdicao();
    l.FieldByName("CODIGO_CONDICAO_PAGAMENTO").SetValue(escolhida[0]);
    l.FieldByName("Condição Pagamento").SetValue(escolhida[1]);
    l.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetValue(escolhida[2]);
}

// Switches the payment condition on or off. Off, it opens the row for writing and clears the three
// condition fields before locking the edit. The read-only state doubles as a signal:
// preencheLiberacaoPedido reads it to decide whether to copy the order's condition.
void TF_LiberacaoPrecoDetalhe::habilitaCondicaoPagamento(bool aplica) {
    if (!aplica) {
        GaranteEdicao();
        for (const char* c :
             {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            Liberacao().FieldByName(c).Clear();
        DBEdit6.SetColor(clMenu);
    } else {
        DBEdit6.SetColor(clWindow);
    }
    DBEdit6.SetReadOnly(!aplica);
    SpeedButton4.SetEnabled(aplica);
    CondicaoAtiva = aplica;
}

// Shows or hides the quantity panel, whose visibility precoTabelaLiberacao later reads. During an
// edit or insert it also records the choice in VARIACAO_UNIDADE_VENDIDA, from which FormShow
// restores it; while browsing, the row is not touched.
void TF_LiberacaoPrecoDetalhe::exibeQuantidadePrevista(bool varia) {
    Panel2.SetVisible(varia);
    if (!EmEdicao())
        return;
    if (!varia)
        Liberacao().FieldByName("PESO_MINIMO_LIBERACAO").Clear();
    Liberacao().FieldByName("VARIACAO_UNIDADE_VENDIDA").SetAsInteger(varia ? 1 : 0);
}

// Runs the agreement query with the row's present keys and shows its first row. The box is hidden
// at the start, so the early return for an empty result leaves no figures from the previous client
// on view.
void TF_LiberacaoPrecoDetalhe::carregaAcordoComercial() {
    db::Dataset& l = Liberacao();
    gbAcordoComercial.SetVisible(false);
    // Passes keys as whole numbers and keeps Null as Null instead of 0. The query itself turns
    // Null into 0 for its comparisons, so a release without a client is matched with agreements
    // that name no client.
    auto inteiro = [](const db::Field& f) {
        return f.IsNull() ? rtl::Variant::Null()
                          : rtl::Variant(static_cast<std::int64_t>(f.AsFloat()));
    };
    qryAcordoComercial.Close();
    qryAcordoComercial.ParamByName("p_codigo_cliente")
        .SetValue(inteiro(l.FieldByName("CODIGO_CLIENTE")));
    qryAcordoComercial.ParamByName("p_codigo_representante")
        .SetValue(inteiro(l.FieldByName("CODIGO_REPRESENTANTE")));
    qryAcordoComercial.ParamByName("p_condicao_pagamento")
        .SetValue(inteiro(l.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")));
    // The company selected in the list is used when there is a list, and the one stored in the row
    // otherwise.
    qryAcordoComercial.ParamByName("p_codigo_empresa")
        .SetValue(F_LiberacaoPreco != nullptr ? F_LiberacaoPreco->EmpresaSelecionada()
                                              : l.FieldByName("CODIGO_EMPRESA").Value());
    qryAcordoComercial.Open();
    if (qryAcordoComercial.IsEmpty())
        return;
    gbAcordoComercial.SetVisible(true);
    const double percentualFixo = N(qryAcordoComercial.FieldByName("DESCONTO_FIXO").Value());
    const bool acrescido = N(qryAcordoComercial.FieldByName("DESCONTO_ACRESCIDO").Value()) == 1;
    dblblDescontoFixo.SetCaption(rtl::FormatFloat("##0.00", percentualFixo) + " %");
    chkDescontoAcrescido.SetChecked(acrescido);
    exibeValorTabelaAcordo(acrescido, percentualFixo,
                           rtl::CurrencyOf(l.FieldByName("PRECO_ANTERIOR").Value()));
}

// Without the added discount, the table value is the previous price itself. With it, the price is
// first recalculated with the fixed percentage. The caption has four decimals, so rounding to
// cents is not suggested to the user.
void TF_LiberacaoPrecoDetalhe::exibeValorTabelaAcordo(bool acrescido, double percentualDescontoFixo,
                                                      rtl::Currency precoAnterior) {
    const rtl::Currency valorTabela =
        acrescido ? precoAnterior.Times({}, percentualDescontoFixo, 2) : precoAnterior;
    lblVlrValorTabela.SetCaption(rtl::FormatCurr("##,###,##0.0000", valorTabela.ToDouble()));
}

// Takes over the first entry of vLiberacaoTelaPedido. An existing release receives just the new
// released price; a new one is filled field by field, with the exit handlers called as if the user
// had typed the values. A handler that aborts ends the fill at that point.
void TF_LiberacaoPrecoDetalhe::preencheLiberacaoPedido() {
    db::Dataset& l = Liberacao();
    const TLiberacaoTelaPedido& p = vLiberacaoTelaPedido.front();
    if (l.State() == db::DatasetState::Edit) {
        l.FieldByName("PRECO_LIBERADO").SetAsFloat(p.PRECO_LIBERADO.ToDouble());
    } else if (l.State() == db::DatasetState::Insert) {
        // Comes first because the table lookup and the table suggestion may filter by the row's
        // company.
        l.FieldByName("CODIGO_EMPRESA").SetAsFloat(p.CODIGO_EMPRESA);
        l.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetAsFloat(p.CODIGO_REPRESENTANTE);
        DBEdit3Exit(&DBEdit3);
        l.FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(p.CODIGO_CLIENTE);
        DBEdit1Exit(&DBEdit1);
        // Replaces the table that the client's exit may have suggested, and its own exit then
        // decides whether the condition and the quantity apply.
        l.FieldByName("Número Tabela").SetAsString(p.NUMERO_TABELA);
        DBEdit5Exit(&DBEdit5);
        l.FieldByName("CODIGO_PRODUTO").SetAsFloat(p.CODIGO_PRODUTO);
        DBEdit2Exit(&DBEdit2);
        // Written after the product's exit, which would otherwise replace the order's previous
        // price with that of the table.
        l.FieldByName("PRECO_ANTERIOR").SetAsFloat(p.PRECO_ANTERIOR.ToDouble());
        l.FieldByName("PRECO_LIBERADO").SetAsFloat(p.PRECO_LIBERADO.ToDouble());
        l.FieldByName("DATA_VENCIMENTO").SetAsDateTime(p.DATA);
        l.FieldByName("COMISSAO").SetAsFloat(p.COMISSAO);
        l.FieldByName("ALTERA_COMISSAO").SetAsInteger(p.ALTERA_COMISSAO);
        l.FieldByName("PRECO_CUSTO_ANTERIOR").SetAsFloat(p.PRECO_CUSTO_ANTERIOR.ToDouble());
        l.FieldByName("PRECO_CUSTO_LIBERADO").SetAsFloat(p.PRECO_CUSTO_LIBERADO.ToDouble());
        l.FieldByName("ALTERA_PRECO_CUSTO").SetAsInteger(p.ALTERA_PRECO_CUSTO);
        l.FieldByName("VENDA_LIBERADA").SetAsFloat(p.VENDA_LIBERADA);
        l.FieldByName("LIBERADO_PRECO_FORA_ALCADA").SetAsInteger(p.LIBERADO_PRECO_FORA_ALCADA);
        // Links the release to the order item. FormShow tests this column to open the release for
        // viewing only from the visible list.
        l.FieldByName("SEQUENCIAL_ITEM_PEDIDO").SetAsFloat(p.SEQUENCIAL_ITEM_PEDIDO);
        // The condition's edit is read-only when the table takes no condition, and the order's
        // condition is then not copied.
        if (!DBEdit6.ReadOnly()) {
            l.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
                .SetAsFloat(p.SEQUENCIAL_CONDICAO_PAGAMENTO);
            l.FieldByName("CODIGO_CONDICAO_PAGAMENTO").SetAsString(p.CODIGO_CONDICAO_PAGAMENTO);
            DBEdit6Exit(&DBEdit6);
        }
        // Reads the price again now that the condition is known. If the table has a match, its
        // price, cost price and sale flag take the place of those copied above; the order's values
        // stand where there is none.
        AdrockDBDateTimeEdit1Exit(&AdrockDBDateTimeEdit1);
        // The quantity goes in only when the table uses it, and the exit that follows looks the
        // price up once more for that quantity.
        if (Panel2.Visible())
            l.FieldByName("PESO_MINIMO_LIBERACAO").SetAsFloat(p.PESO_MINIMO_LIBERACAO);
        DBEdit9Exit(&DBEdit9);
        DBEdit4Exit(&DBEdit4);
        B_Novo.SetEnabled(false);
    }
    // Locks the fields that come from the order. The released price is in this list as well and is
    // enabled again below with the forced sale flag, since those are what the user decides here.
    for (DBEdit* e : {&DBEdit3, &DBEdit1, &DBEdit5, &DBEdit6, &DBEdit2, &DBEdit9, &DBEdit4}) {
        e->SetEnabled(false);
        e->SetColor(clBtnFace);
    }
    AdrockDBDateTimeEdit1.SetEnabled(false);
    AdrockDBDateTimeEdit1.SetColor(clBtnFace);
    DBChk_VendaLiberada.SetEnabled(false);
    lblPrecoLiberado.SetEnabled(true);
    DBEdit4.SetEnabled(true);
    DBEdit4.SetColor(clWindow);
    DBChk_VendaLiberada.SetEnabled(true);
    for (SpeedButton* b :
         {&SpeedButton2, &SpeedButton8, &SpeedButton3, &SpeedButton4, &SpeedButton1})
        b->SetEnabled(false);
}

// Runs a search and puts the chosen value through the field's own exit handler, so a picked code
// is resolved and checked like a typed one. `resultado` counts from 1: the agent search passes 1
// for its first column, the condition search 2 because the code comes second.
void TF_LiberacaoPrecoDetalhe::Pesquisa(DBEdit& edit, const std::string& sql, int resultado,
                                        int padrao, int operador, const char* campo,
                                        void (TF_LiberacaoPrecoDetalhe::*saida)(Component*),
                                        const db::Params& parametros) {
    Foca(edit);
    const rtl::Variant valor =
        orders::PesquisaPalavra(sql, resultado, padrao, operador, parametros);
    // A cancelled search returns before the row is opened for writing, so it does not start an
    // edit.
    if (valor.IsNullOrEmpty())
        return;
    GaranteEdicao();
    Liberacao().FieldByName(campo).SetValue(valor);
    (this->*saida)(&edit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton2Click(Component* Sender) {
    (void)Sender;
    Pesquisa(DBEdit3,
             "SELECT /*PRG#296*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\""
             "  FROM VELTA_VEN.ENTIDADE E, VELTA_FIN.REPRESENTANTE R"
             " WHERE E.ID_ENTIDADE = R.ID_ENTIDADE",
             1, 2, 3, "CODIGO_ENTIDADE_REPRESENTANTE", &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
}

// Offers only the clients linked to the agent of the row, so the agent should be filled in first.
void TF_LiberacaoPrecoDetalhe::SpeedButton8Click(Component* Sender) {
    (void)Sender;
    db::Params agente;
    agente.CreateParam("CODIGO_REPRESENTANTE")
        .SetAsFloat(Liberacao().FieldByName("CODIGO_REPRESENTANTE").AsFloat());
    Pesquisa(DBEdit1,
             "SELECT DISTINCT /*PRG#296*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\","
             " E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\""
             "  FROM VELTA_FIN.CLIENTE C, VELTA_FIN.CLIENTE_REPRESENTANTE CR, VELTA_VEN.ENTIDADE E"
             " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND C.ID_ENTIDADE = E.ID_ENTIDADE"
             "   AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY E.FANTASIA",
             1, 2, 3, "CODIGO_ENTIDADE_CLIENTE", &TF_LiberacaoPrecoDetalhe::DBEdit1Exit, agente);
}

// Lists the agent's tables that are not cancelled. When tables belong to a company, the condition
// and its parameter are added together, so the SQL text and the parameter list always match.
void TF_LiberacaoPrecoDetalhe::SpeedButton3Click(Component* Sender) {
    (void)Sender;
    db::Dataset& l = Liberacao();
    std::string sql =
        "SELECT /*PRG#296*/ T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\""
        "  FROM VELTA_VEN.TABELA_PRECO T, VELTA_VEN.TABELA_PRECO_REPRESENTANTE TP"
        " WHERE TP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
        "   AND TP.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
        "   AND NVL(T.CANCELADO, 0) <> 1";
    db::Params chaves;
    chaves.CreateParam("CODIGO_REPRESENTANTE")
        .SetAsFloat(l.FieldByName("CODIGO_REPRESENTANTE").AsFloat());
    if (F_LiberacaoPreco != nullptr && F_LiberacaoPreco->TabelaDescentralizada()) {
        sql += " AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA";
        chaves.CreateParam("CODIGO_EMPRESA").SetAsFloat(N(F_LiberacaoPreco->EmpresaSelecionada()));
    }
    Pesquisa(DBEdit5, sql, 1, 1, 3, "Número Tabela", &TF_LiberacaoPrecoDetalhe::DBEdit5Exit,
             chaves);
}

// Uses the same set of conditions that DBEdit6Exit checks against, so the list is limited by the
// client and table now in the row.
void TF_LiberacaoPrecoDetalhe::SpeedButton4Click(Component* Sender) {
    (void)Sender;
    db::Dataset& l = Liberacao();
    Pesquisa(
        DBEdit6, orders::SqlPesquisaCondicoesLiberacao("/*PRG#296*/ "), 2, 1, 3,
        "CODIGO_CONDICAO_PAGAMENTO", &TF_LiberacaoPrecoDetalhe::DBEdit6Exit,
        orders::ParametrosCondicoesLiberacao(l.FieldByName("CODIGO_CLIENTE").AsFloat(),
                                             l.FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat()));
}

// Limits the choice to products that have an item in the chosen price table. DBEdit2Exit itself
// checks only that the product exists, so a typed code can name one without a price there.
void TF_LiberacaoPrecoDetalhe::SpeedButton1Click(Component* Sender) {
    (void)Sender;
    db::Params tabela;
    tabela.CreateParam("SEQUENCIAL_TABELA_PRECO")
        .SetAsFloat(Liberacao().FieldByName("SEQUENCIAL_TABELA_PRECO").AsFloat());
    Pesquisa(DBEdit2,
             "SELECT DISTINCT /*PRG#296*/ P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\""
             "  FROM VELTA_VEN.PRODUTO P, VELTA_VEN.ITEM_PRECO IP"
             " WHERE IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"
             "   AND IP.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO",
             1, 2, 1, "CODIGO_PRODUTO", &TF_LiberacaoPrecoDetalhe::DBEdit2Exit, tabela);
}

VELTA_REGISTER_FORM(TF_LiberacaoPrecoDetalhe)
