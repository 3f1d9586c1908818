/*
 * Screen for typing the orders that re-invoice a merchandise return, with header, items,
 * observations and discounts. The order row lives in MainTable, which FormShow takes from the
 * return assistant's Q_Pedido when none was given, and the client, credit and item queries are
 * opened from that row's fields. Saving goes through GravaPedido under a savepoint. On closing,
 * FormClose deletes an order that has no items, or has zero prices the user agrees to drop, and
 * then, if B_GravaClick has marked the run as saved, CriaRomaneio puts the run's orders into one
 * load.
 */
#include "logistics/returns/U_DevolucaoDigitacaoPedido.h"

#include <memory>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "logistics/returns/ContextoDevolucao.h"
#include "logistics/returns/U_AprovacaoTituloPagarDetalhe.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido = nullptr;

namespace {

constexpr int kRotulo = 110;

// The coordinates are relative to pai, so controls inside a panel start again from that panel's
// own corner.
void Coloca(Control& c, WinControl& pai, int x, int y, int w, int h) {
    c.SetParent(&pai);
    c.SetBounds(x, y, w, h);
}

// One header line: caption, code field, search button and description.
void Linha(WinControl& pai, int y, Label& rotulo, const char* legenda, DBEdit& edit,
           SpeedButton& busca, DBText* descricao, db::DataSource* fonte, const char* campo,
           const char* campoDescricao) {
    // With kRotulo at 110 the field starts at x = 118, the search button at 202 and the
    // description at 228. The texts sit 3 pixels lower than y to line up with the field's text.
    Coloca(rotulo, pai, 8, y + 3, kRotulo, 13);
    rotulo.SetCaption(legenda);
    Coloca(edit, pai, 8 + kRotulo, y, 80, 21);
    edit.SetDataSource(fonte);
    edit.SetDataField(campo);
    Coloca(busca, pai, 8 + kRotulo + 84, y, 21, 21);
    busca.SetHint(std::string("Pesquisa ") + legenda);
    busca.SetShowHint(true);
    if (descricao != nullptr) {
        Coloca(*descricao, pai, 8 + kRotulo + 110, y + 3, 200, 13);
        descricao->SetDataSource(fonte);
        descricao->SetDataField(campoDescricao);
    }
}

}  // namespace

TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(Component* AOwner, std::string name)
    : TF_DetailGrid2(AOwner, std::move(name)) {
    SetCaption("Digitação Pedido");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 1000, 640);
    // FormClose reads efetivado to decide on the load, and FormShow reads Historico_Pedido to show
    // the return button, so a caller that wants the history view sets the latter between
    // construction and show.
    efetivado = false;
    Historico_Pedido = false;
    MontaDatasets();
    MontaCabecalho();
    MontaAbas();
    FirstTabField = &DBEdit2;
    B_Novo.SetHint("Grava e insere um novo registro");
    B_Grava.SetHint("Grava e fecha a tela");
}

TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido() {
    // The grid lets go of its data source while both still exist, so the order in which the
    // members are destroyed does not matter to it.
    DBGrid1.SetDataSource(nullptr);
    if (F_DevolucaoDigitacaoPedido == this)
        F_DevolucaoDigitacaoPedido = nullptr;
}

// Gives the assistant's context while an assistant with one exists, otherwise an empty context
// created on first use and kept for this form. Callers get a reference and must not hold it beyond
// the life of the assistant.
ContextoDevolucao& TF_DevolucaoDigitacaoPedido::Contexto() const {
    if (F_DevolucaoMercadoriaAssistente != nullptr &&
        F_DevolucaoMercadoriaAssistente->contexto != nullptr)
        return *F_DevolucaoMercadoriaAssistente->contexto;
    // Shown on its own: an empty return of its own.
    if (!semDevolucao_)
        semDevolucao_ = std::make_shared<ContextoDevolucao>();
    return *semDevolucao_;
}

// For code that cannot go on without an order, such as GravaPedido: it throws where Campo and
// DefineCampo quietly do nothing.
db::Query& TF_DevolucaoDigitacaoPedido::Pedido() const {
    if (MainTable == nullptr)
        throw rtl::Exception("Pedido da devolução não informado!");
    return *MainTable;
}

// True for a new order as well as for an existing one being changed. Code that must not start an
// edit by itself tests this before calling DefineCampo.
bool TF_DevolucaoDigitacaoPedido::PedidoEmEdicao() const {
    return MainTable != nullptr && (MainTable->State() == db::DatasetState::Edit ||
                                    MainTable->State() == db::DatasetState::Insert);
}

// Leaves an order in Insert state as it is, so a new row stays a new row. Without a table, or with
// a closed one, it does nothing.
void TF_DevolucaoDigitacaoPedido::EditaPedido() {
    if (MainTable != nullptr && MainTable->Active() && !PedidoEmEdicao())
        MainTable->Edit();
}

// A missing table, a closed table and an unknown field name all give null, so a misspelt name
// shows up as an empty value and not as an error.
rtl::Variant TF_DevolucaoDigitacaoPedido::Campo(const char* campo) const {
    if (MainTable == nullptr || !MainTable->Active())
        return rtl::Variant::Null();
    db::Field* f = MainTable->FindField(campo);
    return f ? f->Value() : rtl::Variant::Null();
}

// Puts the order into edit mode before looking for the field, so a call on a row being browsed
// opens an edit. An unknown name is ignored, but the edit mode it started remains.
void TF_DevolucaoDigitacaoPedido::DefineCampo(const char* campo, const rtl::Variant& valor) {
    if (MainTable == nullptr)
        return;
    EditaPedido();
    if (db::Field* f = MainTable->FindField(campo))
        f->SetValue(valor);
}

void TF_DevolucaoDigitacaoPedido::MontaCabecalho() {
    // Taken once, at construction: the assistant must exist before this form is created. Without
    // it the header fields get a null source, and FormShow does not bind them later.
    db::DataSource* fonte = F_DevolucaoMercadoriaAssistente != nullptr
                                ? &F_DevolucaoMercadoriaAssistente->DS_Pedido
                                : nullptr;
    Coloca(pnlCabecalho, *this, 0, 40, 1000, 262);
    pnlCabecalho.SetAlign(Align::alTop);
    pnlCabecalho.SetBevelOuter(BevelCut::bvNone);
    Linha(pnlCabecalho, 8, lblEmpresa, "Empresa", DBEdit2, SpeedButton1, &txtRazaoSocial, fonte,
          "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    // Region and team each have a panel of their own, so FormShow can swap them by the company's
    // entry filter, with caption, field, button and description moving together.
    Coloca(pnlRegiaoVenda, pnlCabecalho, 0, 34, 440, 26);
    pnlRegiaoVenda.SetBevelOuter(BevelCut::bvNone);
    Linha(pnlRegiaoVenda, 2, lblRegiaoVenda, "Região de Venda", DBEdit7, SpeedButton2,
          &txtRegiaoVenda, fonte, "SEQUENCIAL_REGIAO_VENDA", "REGIAO_VENDA");
    Coloca(pnlEquipeVenda, pnlCabecalho, 0, 62, 440, 26);
    pnlEquipeVenda.SetBevelOuter(BevelCut::bvNone);
    Linha(pnlEquipeVenda, 2, lblEquipeVenda, "Equipe de Venda", dbEquipeVenda, b_EquipeVenda,
          &txtEquipeVenda, fonte, "CODIGO_EQUIPE_VENDA", "DESCRICAO_EQUIPE_VENDA");
    Coloca(lblData, pnlCabecalho, 8, 95, kRotulo, 13);
    lblData.SetCaption("Data");
    Coloca(txtDataEmissao, pnlCabecalho, 8 + kRotulo, 95, 80, 13);
    txtDataEmissao.SetDataSource(fonte);
    txtDataEmissao.SetDataField("DATA_EMISSAO");
    Coloca(CheckBox1, pnlCabecalho, 220, 93, 100, 17);
    CheckBox1.SetCaption("Data Entrega");
    Coloca(dtDataEntrega, pnlCabecalho, 324, 92, 100, 21);
    dtDataEntrega.SetDataSource(fonte);
    dtDataEntrega.SetDataField("DATA_ENTREGA");
    Linha(pnlCabecalho, 120, lblAgente, "Agente", DBEdit1, b_representante, &txtAgente, fonte,
          "CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE");
    Linha(pnlCabecalho, 148, lblCliente, "Cliente", DBEdit4, b_Cliente, &txtCliente, fonte,
          "CODIGO_ENTIDADE_CLIENTE", "NOME_FANTASIA_CLIENTE");
    // Stays hidden until AbreCliente finds that the client has commercial sections.
    Coloca(Panel_Secao, pnlCabecalho, 0, 174, 440, 26);
    Panel_Secao.SetBevelOuter(BevelCut::bvNone);
    Linha(Panel_Secao, 2, lblSecao, "Seção", DBEdit9, b_secao, &txtSecao, fonte,
          "ID_SECAO_COMERCIAL", "DESCRICAO_SECAO_COMERCIAL");

    // The right column: category, price table, condition and species.
    Coloca(lblCategoria, pnlCabecalho, 450, 11, 100, 13);
    struct Direita {
        Label& rotulo;
        const char* legenda;
        DBEdit& edit;
        SpeedButton& busca;
        DBText& descricao;
        const char* campo;
        const char* campoDescricao;
    };
    // Each entry takes 46 pixels: the fields land at y = 8, 54, 100 and 146, with the description
    // 25 below. The last description ends at 184, just above the order number line that starts at
    // 192.
    int y = 8;
    for (const Direita& d :
         {Direita{lblCategoria, "Categoria", DBEdit3, B_Categoria, txtCategoria,
                  "SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA"},
          Direita{lblTabelaPreco, "Tabela Preço", DBEdit5, B_TabelaPreco, txtTabelaPreco,
                  "NUMERO_TABELA", "DESCRICAO_TABELA_PRECO"},
          Direita{lblCondicao, "Condição Pagamento", DBEdit6, B_CondicaoPagamento, txtCondicao,
                  "CODIGO_CONDICAO_PAGAMENTO", "DESCRICAO_CONDICAO_PAGAMENTO"},
          Direita{lblEspecie, "Espécie Pagamento", DBEdit11, B_EspeciePagamento, txtEspecie,
                  "ID_ESPECIE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA"}}) {
        Coloca(d.rotulo, pnlCabecalho, 450, y + 3, 120, 13);
        d.rotulo.SetCaption(d.legenda);
        Coloca(d.edit, pnlCabecalho, 572, y, 60, 21);
        d.edit.SetDataSource(fonte);
        d.edit.SetDataField(d.campo);
        Coloca(d.busca, pnlCabecalho, 636, y, 21, 21);
        d.busca.SetHint(std::string("Pesquisa ") + d.legenda);
        d.busca.SetShowHint(true);
        Coloca(d.descricao, pnlCabecalho, 450, y + 25, 260, 13);
        d.descricao.SetDataSource(fonte);
        d.descricao.SetDataField(d.campoDescricao);
        y += 46;
    }
    Coloca(lblPedido, pnlCabecalho, 450, 196, 60, 20);
    lblPedido.SetCaption("Pedido");
    Coloca(txtNumeroPedido, pnlCabecalho, 514, 192, 190, 24);
    txtNumeroPedido.SetDataSource(fonte);
    txtNumeroPedido.SetDataField("NUMERO_PEDIDO");
    {
        ui::Font grande;
        grande.Size = 14;
        grande.Style = fsBold;
        grande.FontColor = clRed;
        txtNumeroPedido.SetFont(grande);
    }
    Coloca(B_Devolucao, pnlCabecalho, 450, 226, 110, 25);
    B_Devolucao.SetCaption("&Devolução");

    Coloca(gbSituacaoCliente, pnlCabecalho, 724, 4, 268, 250);
    gbSituacaoCliente.SetCaption("Situação do Cliente ");
    Coloca(txtSituacaoCliente, gbSituacaoCliente, 10, 20, 248, 13);
    // The credit box reads Q_Credito_Cliente, not the order, so it changes when AbreCreditoCliente
    // reopens that query.
    txtSituacaoCliente.SetDataSource(&DS_Credito_Cliente);
    txtSituacaoCliente.SetDataField("DESCRICAO");
    struct Valor {
        Label& rotulo;
        const char* legenda;
        DBText& texto;
        const char* campo;
    };
    int yv = 44;
    for (const Valor& v :
         {Valor{lblLimitePedido, "Limite p/ Pedido", txtLimitePedido, "LIMITE_PEDIDO"},
          Valor{lblLimiteCredito, "Limite Crédito", txtLimiteCredito, "LIMITE_CREDITO"},
          Valor{lblDebito, "Débito", txtDebito, "LIMITE_DEBITO"},
          Valor{lblSaldo, "Saldo", txtSaldo, "SALDO"}}) {
        Coloca(v.rotulo, gbSituacaoCliente, 10, yv, 110, 13);
        v.rotulo.SetCaption(v.legenda);
        Coloca(v.texto, gbSituacaoCliente, 124, yv, 134, 13);
        v.texto.SetDataSource(&DS_Credito_Cliente);
        v.texto.SetDataField(v.campo);
        v.texto.SetAlignment(Alignment::taRightJustify);
        yv += 24;
    }

    // Code fields: F3 opens the search while its button is enabled.
    struct Busca {
        DBEdit& edit;
        SpeedButton& botao;
        void (TF_DevolucaoDigitacaoPedido::*pesquisa)(Component*);
        void (TF_DevolucaoDigitacaoPedido::*saida)(Component*);
    };
    using T = TF_DevolucaoDigitacaoPedido;
    // One table ties each code field to its button, its search and its exit handler. A new code
    // field needs one entry here to get click, F3 and exit behaviour alike.
    for (const Busca& b :
         {Busca{DBEdit2, SpeedButton1, &T::SpeedButton1Click, &T::DBEdit2Exit},
          Busca{DBEdit7, SpeedButton2, &T::SpeedButton2Click, &T::DBEdit7Exit},
          Busca{dbEquipeVenda, b_EquipeVenda, &T::b_EquipeVendaClick, &T::dbEquipeVendaExit},
          Busca{DBEdit1, b_representante, &T::b_representanteClick, &T::DBEdit1Exit},
          Busca{DBEdit4, b_Cliente, &T::b_ClienteClick, &T::DBEdit4Exit},
          Busca{DBEdit9, b_secao, &T::b_secaoClick, &T::DBEdit9Exit},
          Busca{DBEdit3, B_Categoria, &T::B_CategoriaClick, &T::DBEdit3Exit},
          Busca{DBEdit5, B_TabelaPreco, &T::B_TabelaPrecoClick, &T::DBEdit5Exit},
          Busca{DBEdit6, B_CondicaoPagamento, &T::B_CondicaoPagamentoClick, &T::DBEdit6Exit},
          Busca{DBEdit11, B_EspeciePagamento, &T::B_EspeciePagamentoClick, &T::DBEdit11Exit}}) {
        // The handlers outlive the loop, while the Busca entries do not. They therefore capture
        // the button's address and the method pointers by value and never refer to b.
        SpeedButton* botao = &b.botao;
        const auto pesquisa = b.pesquisa;
        b.botao.OnClick = [this, pesquisa](Component* s) { (this->*pesquisa)(s); };
        const auto saida = b.saida;
        b.edit.OnExit = [this, saida](Component* s) { (this->*saida)(s); };
        b.edit.OnKeyDown = [this, botao, pesquisa](Component* s, Word& key, ShiftState) {
            // Because the button's state is tested at key time, disabling the button also locks
            // the keyboard search.
            if (key == VK_F3 && botao->Enabled())
                (this->*pesquisa)(s);
        };
    }
    // Replaces the handler assigned in the loop, so it must come after it and repeat the F3
    // branch. Escape goes back to the agent field if that can take the focus.
    DBEdit4.OnKeyDown = [this](Component* s, Word& key, ShiftState) {
        if (key == VK_F3 && b_Cliente.Enabled())
            b_ClienteClick(s);
        else if (key == VK_ESCAPE && DBEdit1.CanFocus())
            DBEdit1.SetFocus();
    };
    // Also replaces the loop's handler. Enter in this last header field goes straight on to adding
    // items.
    DBEdit11.OnKeyDown = [this](Component* s, Word& key, ShiftState) {
        if (key == VK_F3 && B_EspeciePagamento.Enabled())
            B_EspeciePagamentoClick(s);
        else if (key == VK_RETURN)
            b_adicionaClick(s);
    };
    CheckBox1.OnClick = Bind(this, &TF_DevolucaoDigitacaoPedido::CheckBox1Click);
    B_Devolucao.OnClick = Bind(this, &TF_DevolucaoDigitacaoPedido::B_DevolucaoClick);
}

void TF_DevolucaoDigitacaoPedido::MontaAbas() {
    db::DataSource* fonte = F_DevolucaoMercadoriaAssistente != nullptr
                                ? &F_DevolucaoMercadoriaAssistente->DS_Pedido
                                : nullptr;
    Coloca(PageControl1, *this, 0, 302, 1000, 300);
    PageControl1.SetAlign(Align::alClient);
    tabProdutos.SetPageControl(&PageControl1);
    tabProdutos.SetCaption("&Produtos");
    tabObservacoes.SetPageControl(&PageControl1);
    tabObservacoes.SetCaption("&Observações");
    tabDescontos.SetPageControl(&PageControl1);
    tabDescontos.SetCaption("Descontos");

    Coloca(b_adiciona, tabProdutos, 8, 8, 110, 25);
    b_adiciona.SetCaption("&Adiciona Itens");
    b_adiciona.OnClick = Bind(this, &TF_DevolucaoDigitacaoPedido::b_adicionaClick);
    Coloca(b_Composicao, tabProdutos, 124, 8, 110, 25);
    b_Composicao.SetCaption("&Composição");
    b_Composicao.SetHint("Inclui Produto Composição");
    b_Composicao.SetShowHint(true);
    b_Composicao.SetEnabled(false);
    b_Composicao.OnClick = Bind(this, &TF_DevolucaoDigitacaoPedido::b_ComposicaoClick);
    Coloca(b_ExcluiItem, tabProdutos, 240, 8, 110, 25);
    b_ExcluiItem.SetCaption("&Exclui Item");
    b_ExcluiItem.OnClick = Bind(this, &TF_DevolucaoDigitacaoPedido::b_ExcluiItemClick);
    Coloca(DBGrid1, tabProdutos, 8, 40, 976, 180);
    DBGrid1.SetDataSource(&DSQ_Item_Pedido);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // The order of these columns matters: FormShow shows or hides indexes 7 to 9, which counted
    // from 0 are the three invoicing columns at the end. A column inserted before them shifts that
    // range.
    for (const Coluna& c :
         {Coluna{"CODIGO_PRODUTO", "Produto", 70}, Coluna{"NOME", "Descrição", 240},
          Coluna{"DATA_VALIDADE", "Validade", 80}, Coluna{"QUANTIDADE", "Quantidade", 80},
          Coluna{"TIPO_UNIDADE_MEDIDA", "Und", 40}, Coluna{"VALOR_UNITARIO", "Unitário", 80},
          Coluna{"VALOR_TOTAL", "Total", 90},
          Coluna{"UNIDADE_MEDIDA_FATURAMENTO", "Unidade Faturamento", 110},
          Coluna{"QUANTIDADE_FATURAMENTO", "Quantidade Faturamento", 130},
          Coluna{"VALOR_UNITARIO_FATURAMENTO", "Vr. Unitário Faturamento", 140}})
        DBGrid1.AddColumn(c.campo, c.titulo, c.largura);
    DBGrid1.OnColExit = Bind(this, &TF_DevolucaoDigitacaoPedido::DBGrid1ColExit);
    // Moving into a column opens the current item for editing. An edit or insert already under way
    // is left alone, and so is an empty item list.
    DBGrid1.OnColEnter = [this](Component*) {
        if (Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty() &&
            Q_Item_Pedido.State() == db::DatasetState::Browse)
            Q_Item_Pedido.Edit();
    };
    DBGrid1.OnKeyDown = [this](Component* s, Word& key, ShiftState shift) {
        DBGrid1KeyDown(s, key, shift);
    };
    Coloca(lblValorTotal, tabProdutos, 560, 228, 130, 13);
    lblValorTotal.SetCaption("Valor Total Pedido");
    Coloca(txtValorTotal, tabProdutos, 694, 228, 100, 13);
    txtValorTotal.SetAlignment(Alignment::taRightJustify);
    Coloca(lblPesoTotal, tabProdutos, 800, 228, 100, 13);
    lblPesoTotal.SetCaption("Peso Total Pedido");
    Coloca(txtPesoTotal, tabProdutos, 904, 228, 80, 13);
    // The weight comes from its own data source and not from the order row.
    txtPesoTotal.SetDataSource(&DS_Peso);
    txtPesoTotal.SetDataField("PESO_BRUTO");

    Coloca(lblObsFaturamento, tabObservacoes, 8, 8, 200, 13);
    lblObsFaturamento.SetCaption("Obs. Faturamento");
    Coloca(memoObsFaturamento, tabObservacoes, 8, 24, 320, 180);
    memoObsFaturamento.SetDataSource(fonte);
    memoObsFaturamento.SetDataField("OBSERVACAO_NOTA");
    Coloca(lblObsExpedicao, tabObservacoes, 336, 8, 200, 13);
    lblObsExpedicao.SetCaption("Obs. Expedição");
    Coloca(memoObsExpedicao, tabObservacoes, 336, 24, 320, 180);
    memoObsExpedicao.SetDataSource(fonte);
    memoObsExpedicao.SetDataField("OBSERVACAO");
    Coloca(lblObsRomaneio, tabObservacoes, 664, 8, 200, 13);
    lblObsRomaneio.SetCaption("Obs. Romaneio");
    // Unlike the two memos beside it, this one has no data source. Its text stays in the control
    // until CriaRomaneio writes it to the load, so it is not saved with the order.
    Coloca(memoObsRomaneio, tabObservacoes, 664, 24, 320, 180);

    struct Desconto {
        Label& rotulo;
        const char* legenda;
        DBEdit& edit;
        Label& pct;
        const char* campo;
    };
    int y = 12;
    // The same controls are shown or hidden by Visualiza_Descontos. The financial discount is
    // stored in DESCONTO_DUPLICATA, a pairing that both tables must keep.
    for (const Desconto& d :
         {Desconto{lblDescontoPromocional, "Desconto Promocional", edtDescontoPromocional,
                   lblPctPromocional, "DESCONTO_PROMOCIONAL"},
          Desconto{lblDescontoEspecial, "Desconto Especial", edtDescontoEspecial, lblPctEspecial,
                   "DESCONTO_ESPECIAL"},
          Desconto{lblDescontoFinanceiro, "Desconto Financeiro", edtDescontoFinanceiro,
                   lblPctFinanceiro, "DESCONTO_DUPLICATA"}}) {
        Coloca(d.rotulo, tabDescontos, 8, y + 3, 140, 13);
        d.rotulo.SetCaption(d.legenda);
        Coloca(d.edit, tabDescontos, 152, y, 60, 21);
        d.edit.SetDataSource(fonte);
        d.edit.SetDataField(d.campo);
        Coloca(d.pct, tabDescontos, 216, y + 3, 16, 13);
        d.pct.SetCaption("%");
        y += 30;
    }
}

// Sets the SQL and the handlers but opens nothing here itself; the queries need values of the
// order, which the Abre methods and FormShow supply later.
void TF_DevolucaoDigitacaoPedido::MontaDatasets() {
    Q_Cliente.SetDatabaseName("Data_Base");
    // Starts from the entity, so an entity without a client record still gives a row. Its client
    // code is then null, nothing matches in the subquery, and TEM_SECAO is 0.
    Q_Cliente.SQL().Add(
        "SELECT /*PRG #5122*/ E.ID_ENTIDADE, C.CGC_MATRIZ, C.CODIGO_CLIENTE,"
        "       (SELECT COUNT(*) FROM VELTA_VEN.SECAO_COMERCIAL_CLIENTE S"
        "         WHERE S.CODIGO_CLIENTE = C.CODIGO_CLIENTE) TEM_SECAO"
        "  FROM VELTA_VEN.ENTIDADE E"
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE"
        " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE");
    Q_Credito_Cliente.SetDatabaseName("Data_Base");
    // Every amount passes through NVL before the outer subtraction, because a single null would
    // make the balance null. A limit of 10000 with 3000 in open titles and 1500 in pending orders
    // gives a SALDO of 5500; the result can be negative.
    Q_Credito_Cliente.SQL().Add(
        "SELECT /*PRG #5122*/ X.*, X.LIMITE_CREDITO - X.LIMITE_DEBITO - X.PEDIDOS_PENDENTES SALDO"
        "  FROM (SELECT S.DESCRICAO, NVL(C.LIMITE_PEDIDO, 0) LIMITE_PEDIDO,"
        "               NVL(C.LIMITE_CREDITO, 0) LIMITE_CREDITO,"
        "               NVL((SELECT SUM(VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO("
        "                        T.SEQUENCIAL_TITULO_RECEBER))"
        "                      FROM VELTA_FIN.TITULO_RECEBER T"
        "                     WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0) LIMITE_DEBITO,"
        "               NVL(VELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE,"
        "                   :CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO), 0) PEDIDOS_PENDENTES"
        "          FROM VELTA_FIN.CLIENTE C"
        "          LEFT JOIN VELTA_FIN.SITUACAO_CLIENTE S"
        "            ON S.ID_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
        "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X");
    // The formats are applied after each opening, when the result's fields are there to be found.
    // A column that is not found is skipped.
    Q_Credito_Cliente.AfterOpen = [this](db::Dataset&) {
        for (const char* c : {"LIMITE_PEDIDO", "LIMITE_CREDITO", "LIMITE_DEBITO", "SALDO"})
            if (db::Field* f = Q_Credito_Cliente.FindField(c))
                f->SetDisplayFormat("#,###,###,##0.00");
    };
    Q_VerificaPermissao.SetDatabaseName("Data_Base");
    // The user's row by the database user's name (equal, never a pattern).
    Q_VerificaPermissao.SQL().Add(
        "SELECT /*PRG #5122*/ NVL(VISUALIZAR_PEDIDOS, 0) VISUALIZAR_PEDIDOS"
        "  FROM VELTA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO");
    MontaItens();
}

// A closed query or a user without a row counts as having no right. FormShow opens the query
// before it asks.
double TF_DevolucaoDigitacaoPedido::VisualizarPedidos() const {
    if (!Q_VerificaPermissao.Active() || Q_VerificaPermissao.IsEmpty())
        return 0;
    return oi::Numero(Q_VerificaPermissao.FieldByName("VISUALIZAR_PEDIDOS").Value());
}

// Just the value 1 turns price tables on. A null setting, or a failure while reading it, counts as
// off, so callers need no error handling of their own.
bool TF_DevolucaoDigitacaoPedido::ValidaTabelaPreco() {
    try {
        const rtl::Variant v = ValorConfiguracao("UTILIZA_TABELA_PRECO");
        return !v.IsNullOrEmpty() && oi::Numero(v) == 1;
    } catch (const std::exception&) {
        return false;
    }
}

// Decides which discounts the agent may give, and hides the whole tab if there are none. The
// agent's flags are read by position, promotional, conceded, special, so the select list and the
// indexes below must change together.
void TF_DevolucaoDigitacaoPedido::Visualiza_Descontos() {
    const auto agente = oi::Linha(
        "SELECT /*PRG #5122*/ NVL(DESCONTO_PROMOCIONAL, 0), NVL(DESCONTO_CONCEDIDO, 0),"
        "       NVL(DESCONTO_ESPECIAL, 0)"
        "  FROM VELTA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :A",
        {{"A", Campo("CODIGO_REPRESENTANTE")}});
    const bool promocional = !agente.empty() && oi::Numero(agente[0]) == 1;
    const bool financeiro = !agente.empty() && oi::Numero(agente[1]) == 1;
    // Needs both sides: the agent's flag and the client's permission must be 1. With an agent at 1
    // and a client at 0 it is refused. The client is queried just when the agent's flag already
    // allows it.
    const bool especial =
        !agente.empty() && oi::Numero(agente[2]) == 1 &&
        oi::Numero(oi::Valor("SELECT /*PRG #5122*/ NVL(PERMITIR_DESCONTO_ESPECIAL, 0) FROM "
                             "VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                             {{"C", Campo("CODIGO_CLIENTE")}})) == 1;
    if (!promocional && !financeiro && !especial) {
        tabDescontos.SetTabVisible(false);
        return;
    }
    tabDescontos.SetTabVisible(true);
    struct Desconto {
        bool permitido;
        Label& rotulo;
        DBEdit& edit;
        Label& pct;
        const char* campo;
    };
    for (const Desconto& d : {Desconto{promocional, lblDescontoPromocional, edtDescontoPromocional,
                                       lblPctPromocional, "DESCONTO_PROMOCIONAL"},
                              Desconto{financeiro, lblDescontoFinanceiro, edtDescontoFinanceiro,
                                       lblPctFinanceiro, "DESCONTO_DUPLICATA"},
                              Desconto{especial, lblDescontoEspecial, edtDescontoEspecial,
                                       lblPctEspecial, "DESCONTO_ESPECIAL"}}) {
        d.rotulo.SetVisible(d.permitido);
        d.edit.SetVisible(d.permitido);
        d.pct.SetVisible(d.permitido);
        // A discount that is not permitted is hidden and also taken out of the order, since the
        // user could no longer see it: a special discount of 5 becomes 0. Values already 0 or null
        // are not rewritten, and an order that is not being edited stays untouched.
        if (!d.permitido && PedidoEmEdicao() && oi::Numero(Campo(d.campo)) != 0)
            DefineCampo(d.campo, 0);
    }
}

// Reopens the client query for the order's current client code and, while the order is being
// edited, adapts the header to it. It has to run again whenever that code changes.
void TF_DevolucaoDigitacaoPedido::AbreCliente() {
    Q_Cliente.Close();
    Q_Cliente.ParamByName("CODIGO_ENTIDADE").SetValue(Campo("CODIGO_ENTIDADE_CLIENTE"));
    Q_Cliente.Open();
    if (!PedidoEmEdicao())
        return;
    // An unknown client gives an empty result and counts as having no sections, which hides the
    // panel.
    const double secoes =
        Q_Cliente.IsEmpty() ? 0 : oi::Numero(Q_Cliente.FieldByName("TEM_SECAO").Value());
    Panel_Secao.SetVisible(secoes > 0);
    if (MainTable->State() == db::DatasetState::Insert) {
        DBEdit5.SetEnabled(secoes <= 0);
        B_TabelaPreco.SetEnabled(secoes <= 0);
    }
}

// The parameters are copied from the order at this moment, so the query does not follow later
// changes to the client, the company or the order by itself.
void TF_DevolucaoDigitacaoPedido::AbreCreditoCliente() {
    Q_Credito_Cliente.Close();
    Q_Credito_Cliente.ParamByName("CODIGO_CLIENTE").SetValue(Campo("CODIGO_CLIENTE"));
    Q_Credito_Cliente.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Campo("SEQUENCIAL_PEDIDO"));
    Q_Credito_Cliente.ParamByName("CODIGO_EMPRESA").SetValue(Campo("CODIGO_EMPRESA"));
    Q_Credito_Cliente.Open();
}

// The check box decides whether the order carries a delivery date: unchecking it erases the stored
// date and not just the control's text. FormShow therefore sets the box from an existing order's
// date before it calls this.
void TF_DevolucaoDigitacaoPedido::RegraDataEntrega() {
    if (CheckBox1.Checked()) {
        dtDataEntrega.SetEnabled(true);
    } else {
        // DefineCampo would start an edit, so the state is tested first; a date that is already
        // empty is not written again.
        if (PedidoEmEdicao() && !Campo("DATA_ENTREGA").IsNullOrEmpty())
            DefineCampo("DATA_ENTREGA", rtl::Variant::Null());
        dtDataEntrega.SetEnabled(false);
    }
}

// The first part sets up the layout from the return's company and works without an order.
// Everything after the early return reads MainTable and needs it open.
void TF_DevolucaoDigitacaoPedido::FormShow(Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    // A table assigned by the caller before showing is kept; the assistant's query is the
    // fallback.
    if (F_DevolucaoMercadoriaAssistente != nullptr && MainTable == nullptr)
        MainTable = &F_DevolucaoMercadoriaAssistente->Q_Pedido;
    const ContextoDevolucao& c = Contexto();
    // 1 and 2: the entry mode of the return's company.
    vFiltroCategoriaVenda = static_cast<int>(oi::Numero(RetornaValorCampo(
        "VELTA_VEN.PARAMETROS", "FILTRO_CATEGORIA_PEDIDO", "CODIGO_EMPRESA", "", c.empresa)));
    // The trim matters because the value is compared with exactly "E". That value shows the sales
    // team panel, and any other, including an empty one, shows the region panel.
    vFiltro_digitacao_pedido = rtl::Trim(rtl::VarToStr(RetornaValorCampo(
        "VELTA_VEN.PARAMETROS", "FILTRO_DIGITACAO_PEDIDO", "CODIGO_EMPRESA", "", c.empresa)));
    pnlEquipeVenda.SetVisible(vFiltro_digitacao_pedido == "E");
    pnlRegiaoVenda.SetVisible(vFiltro_digitacao_pedido != "E");
    pnlCabecalho.SetHeight(262);
    if (MainTable == nullptr || !MainTable->Active())
        return;
    // 3: price tables of one company, the item limit.
    tabela_preco_descentralizada = static_cast<int>(
        oi::Numero(RetornaValorCampo("VELTA_VEN.PARAMETROS", "tabela_preco_descentralizada",
                                     "CODIGO_EMPRESA", "", Campo("CODIGO_EMPRESA"))));
    LimiteItensPedido = static_cast<int>(oi::Numero(ValorConfiguracao("LIMITE_ITENS_PEDIDO")));
    // 5: an existing order shows its delivery date and discounts.
    if (MainTable->State() == db::DatasetState::Edit) {
        // Has to come before RegraDataEntrega, which would otherwise find the box unchecked and
        // erase the date of the existing order.
        CheckBox1.SetChecked(!Campo("DATA_ENTREGA").IsNullOrEmpty());
        Visualiza_Descontos();
    } else {
        tabDescontos.SetTabVisible(false);
    }
    RegraDataEntrega();
    // 6 and 7: the client, its situation, the items and the user's rights.
    Panel_Secao.SetVisible(false);
    AbreCliente();
    AbreCreditoCliente();
    AbreItens();
    // Must be open before VisualizarPedidos is called below, which answers 0 for a closed query.
    Q_VerificaPermissao.Close();
    Q_VerificaPermissao.ParamByName("USUARIO").SetAsString(UsuarioBanco());
    Q_VerificaPermissao.Open();
    // 8: the client's own price table locks the field.
    const bool semTabelaCliente = Campo("TABELA_CLIENTE").IsNullOrEmpty();
    DBEdit5.SetEnabled(semTabelaCliente);
    B_TabelaPreco.SetEnabled(semTabelaCliente);
    // 9: the payment condition.
    const bool condicao =
        MainTable->State() == db::DatasetState::Insert || VisualizarPedidos() == 1;
    DBEdit6.SetEnabled(condicao);
    B_CondicaoPagamento.SetEnabled(condicao);
    // 10 and 11.
    PageControl1.SetActivePage(&tabProdutos);
    B_Devolucao.SetVisible(Historico_Pedido);
    B_Devolucao.SetEnabled(Historico_Pedido);
    // A company without a parameter row counts as 0, and the three invoicing columns are then
    // hidden.
    const bool criterio =
        oi::Numero(oi::Valor("SELECT /*PRG# 271*/ NVL(HABILITA_CRITERIO_FATURAMENTO, 0) FROM "
                             "VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                             {{"E", Campo("CODIGO_EMPRESA")}})) == 1;
    for (int i = 7; i <= 9; ++i)
        DBGrid1.Columns(i).Visible = criterio;
    // 12: the user as the agent.
    const auto agente = oi::Linha(
        "SELECT /*PRG #5122*/ E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE,"
        "       E.FANTASIA"
        "  FROM VELTA_FIN.REPRESENTANTE R"
        "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
        "  JOIN VELTA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE"
        " WHERE F.USERNAME = :USUARIO",
        {{"USUARIO", UsuarioBanco()}});
    vRepresentanteDigitando = !agente.empty();
    const bool inserindo = MainTable->State() == db::DatasetState::Insert;
    // An agent working under filter "E" is written into a new order as its agent. An agent under
    // any other filter meets neither branch, so the order's agent and the field's state stay as
    // they were.
    if (vRepresentanteDigitando && vFiltro_digitacao_pedido == "E") {
        if (inserindo) {
            DefineCampo("CODIGO_ENTIDADE_REPRESENTANTE", agente[0]);
            DefineCampo("CODIGO_REPRESENTANTE", agente[1]);
            DefineCampo("NOME_FANTASIA_REPRESENTANTE", agente[3]);
        }
        const std::string tipo = rtl::VarToStr(agente[2]);
        // Types "S" and "G" may pick another agent. For the rest the field becomes read-only and
        // its search button is disabled, which also stops F3.
        const bool escolhe = tipo == "S" || tipo == "G";
        DBEdit1.SetReadOnly(!escolhe);
        b_representante.SetEnabled(escolhe);
    } else if (!vRepresentanteDigitando) {
        // Code, name and key are emptied together so that they cannot disagree; an existing order
        // keeps its agent.
        if (inserindo) {
            DefineCampo("CODIGO_ENTIDADE_REPRESENTANTE", rtl::Variant::Null());
            DefineCampo("NOME_FANTASIA_REPRESENTANTE", rtl::Variant::Null());
            DefineCampo("CODIGO_REPRESENTANTE", rtl::Variant::Null());
        }
        DBEdit1.SetReadOnly(false);
        b_representante.SetEnabled(true);
    }
}

// The date rule runs first because it enables the date field, which could not take the focus
// before that. After unchecking, the focus goes to the agent on a new order and to the category on
// an existing one.
void TF_DevolucaoDigitacaoPedido::CheckBox1Click(Component* Sender) {
    (void)Sender;
    RegraDataEntrega();
    if (CheckBox1.Checked()) {
        if (dtDataEntrega.CanFocus())
            dtDataEntrega.SetFocus();
    } else if (MainTable != nullptr && MainTable->State() == db::DatasetState::Insert) {
        if (DBEdit1.CanFocus())
            DBEdit1.SetFocus();
    } else if (DBEdit3.CanFocus()) {
        DBEdit3.SetFocus();
    }
}

// Posts the row, sends it to the database and confirms the savepoint, in that order. Any failure
// is passed on to the caller, so what follows a call to this method runs just after a successful
// save.
void TF_DevolucaoDigitacaoPedido::GravaPedido() {
    db::Query& q = Pedido();
    db::Database& banco = q.GetDatabase();
    db::Database::Savepoint ponto(banco);
    try {
        if (PedidoEmEdicao())
            q.Post();
        q.ApplyUpdates();
        ponto.Keep();
    } catch (...) {
        // If Post succeeded and ApplyUpdates failed, the row has left edit mode; it is opened
        // again so the user can correct it and retry. If Post itself failed, the row is normally
        // still in edit and is left as it is.
        if (!PedidoEmEdicao() && q.Active() && !q.IsEmpty())
            q.Edit();
        throw;
    }
    // Drops the cached changes once the database has accepted them. Done earlier, a failed save
    // would have nothing left to send again.
    q.CommitUpdates();
}

// Saves without closing and without setting efetivado, so on its own it does not lead to a load
// when the form closes.
void TF_DevolucaoDigitacaoPedido::Grava() {
    ExecutaOnExit();
    GravaPedido();
}

// The current order is saved before Novo starts the next one. If saving throws, neither Novo nor
// the show handler runs and the order stays on screen. ExecutaOnShow then repeats the show step
// for the new row.
void TF_DevolucaoDigitacaoPedido::B_NovoClick(Component* Sender) {
    (void)Sender;
    EditaPedido();
    GravaPedido();
    Novo();
    ExecutaOnShow();
    b_adiciona.SetEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick(Component* Sender) {
    (void)Sender;
    // Tells FormClose that the run was saved and its orders should get a load. Close comes last,
    // so a failed save keeps the form open.
    efetivado = true;
    EditaPedido();
    // Runs the pending exit handler before saving: choosing the button by its shortcut may leave
    // the focus in a field whose exit code has not run yet.
    ExecutaOnExit();
    GravaPedido();
    Close();
}

// Cleans up before it creates the load, so an order removed here is not counted when CriaRomaneio
// looks for orders that still exist. If the base class refuses to close, nothing is touched.
void TF_DevolucaoDigitacaoPedido::FormClose(Component* Sender, CloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == CloseAction::caNone || MainTable == nullptr)
        return;
    // The assistant's order number takes precedence; the field of the current row serves when the
    // form runs without the assistant.
    const double pedido = F_DevolucaoMercadoriaAssistente != nullptr
                              ? F_DevolucaoMercadoriaAssistente->pedido
                              : oi::Numero(Campo("SEQUENCIAL_PEDIDO"));
    // Counts the items in the database, not in the grid, so an item typed but not yet sent does
    // not count.
    const double itens = oi::Numero(oi::Valor(
        "SELECT /*PRG #5122*/ COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
        {{"P", pedido}}));
    if (itens == 0) {
        // 1: an order without items goes with its link to the return.
        ExcluiPedido(pedido);
    } else if (oi::Existe("SELECT /*PRG #5122*/ 1 FROM VELTA_VEN.ITEM_PEDIDO"
                          " WHERE SEQUENCIAL_PEDIDO = :P AND NVL(VALOR_UNITARIO, 0) <= 0",
                          {{"P", pedido}})) {
        // 2: zero prices: the order goes, or the screen stays.
        if (MessageBox("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido "
                       "será excluído. Deseja continuar?",
                       ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            // A null price counts as zero in the test above, so such an item also leads here.
            // Answering anything but Yes cancels the closing, and the return skips the load as
            // well, leaving the order open for correction.
            Action = CloseAction::caNone;
            return;
        }
        ExcluiPedido(pedido);
    }
    // 3: the saved orders of this run go into one new released load.
    if (efetivado)
        CriaRomaneio();
}

// Removes the order for good, together with its items and its link to the current return. A link
// to a different return is not matched by the delete.
void TF_DevolucaoDigitacaoPedido::ExcluiPedido(double pedido) {
    // Discards the edit under way first, so the dataset is not left editing a row that is about to
    // disappear.
    if (PedidoEmEdicao())
        MainTable->Cancel();
    // Its items, its link to the return and the order, in one block (never
    // a link to an order that is gone).
    db::Params p;
    p.CreateParam("PEDIDO").SetAsFloat(pedido);
    p.CreateParam("DEVOLUCAO").SetAsFloat(Contexto().idDevolucaoPedido);
    // An error in any of the deletes leaves the method before Keep, so the deletion is not
    // confirmed halfway.
    db::Database::Savepoint ponto(framework::DataBase());
    framework::Execute(
        "BEGIN /*PRG #5122*/"
        " DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO;"
        " DELETE FROM VELTA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"
        "  WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND ID_DEVOLUCAO_PEDIDO = :DEVOLUCAO;"
        " DELETE FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO;"
        " END;",
        p);
    ponto.Keep();
}

// The orders of the run are the numbers listed in CLAUSULA_IN under key 0; this method reads that
// list and does not fill it. If it holds 101 and 102 and 102 was deleted, the load is made for 101
// alone; if both are gone, no load is created.
void TF_DevolucaoDigitacaoPedido::CriaRomaneio() {
    // Only orders that still exist: a load is never made empty.
    if (!oi::Existe("SELECT /*PRG #5122*/ 1 FROM VELTA_VEN.PEDIDO P"
                    " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN"
                    "                                WHERE CHAVE = 0)",
                    {}))
        return;
    const ContextoDevolucao& c = Contexto();
    db::Database& banco = framework::DataBase();
    db::Database::Savepoint ponto(banco);
    // The key is drawn first because both the insert and the update of the orders need it.
    const double romaneio = ProximoValorSequencia("VELTA_VEN.SQ_Romaneio");
    db::Params p;
    p.CreateParam("ROMANEIO").SetAsFloat(romaneio);
    // Company, departure date and region come from the current order and apply to the whole load,
    // even when the list holds several orders.
    p.CreateParam("EMPRESA").SetValue(Campo("CODIGO_EMPRESA"));
    p.CreateParam("SAIDA").SetValue(Campo("DATA_EMISSAO"));
    p.CreateParam("REGIAO").SetValue(Campo("SEQUENCIAL_REGIAO_VENDA"));
    p.CreateParam("USUARIO").SetAsString(UsuarioBanco());
    p.CreateParam("OBSERVACOES").SetAsString(memoObsRomaneio.Text());
    // Plate, seal and carrier come from the return's context and not from the order.
    p.CreateParam("PLACA").SetAsString(c.placaVeiculo);
    p.CreateParam("LACRE").SetAsString(c.numeroLacre);
    // 0 stands for no carrier in the context and is stored as null, so the load does not refer to
    // a carrier numbered 0.
    if (c.transportadora != 0)
        p.CreateParam("TRANSPORTADORA").SetAsFloat(c.transportadora);
    else
        p.CreateParam("TRANSPORTADORA").SetValue(rtl::Variant::Null());
    framework::Execute(
        "INSERT /*PRG #5122*/ INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA,"
        "       DATA_SAIDA, SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, OBSERVACOES, PLACA_VEICULO,"
        "       NUMERO_LACRE, SEQUENCIAL_TRANSPORTADORA, LIBERADO)"
        " VALUES (:ROMANEIO, :EMPRESA, SYSDATE, :SAIDA, :REGIAO, :USUARIO, :OBSERVACOES, :PLACA,"
        "       :LACRE, :TRANSPORTADORA, 1)",
        p);
    db::Params q;
    q.CreateParam("ROMANEIO").SetAsFloat(romaneio);
    // Runs after the insert so that the orders point at a load that already exists. It uses the
    // same list as the check at the top; numbers without an order match nothing.
    framework::Execute(
        "UPDATE /*PRG #5122*/ VELTA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 0,"
        "       SEQUENCIAL_ROMANEIO = :ROMANEIO"
        " WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0)",
        q);
    // Confirmed after both statements, so a failure while attaching the orders does not leave a
    // load without them.
    ponto.Keep();
}

// Opens the title detail in its history mode for this order. FormShow offers the button just when
// Historico_Pedido is set.
void TF_DevolucaoDigitacaoPedido::B_DevolucaoClick(Component* Sender) {
    (void)Sender;
    F_AprovacaoTituloPagarDetalhe = Create<TF_AprovacaoTituloPagarDetalhe>(this);
    // Frees the window and clears the global on every way out, including an exception from
    // ShowModal or from the assignments before it.
    struct Libera {
        ~Libera() {
            Free(F_AprovacaoTituloPagarDetalhe);
            F_AprovacaoTituloPagarDetalhe = nullptr;
        }
    } libera;
    // The mode, the title and the order are handed over before ShowModal, which does not return
    // until the window is closed.
    F_AprovacaoTituloPagarDetalhe->titulo_historico = true;
    F_AprovacaoTituloPagarDetalhe->tituloReceber = tituloHistorico;
    F_AprovacaoTituloPagarDetalhe->pedido = oi::Numero(Campo("SEQUENCIAL_PEDIDO"));
    F_AprovacaoTituloPagarDetalhe->ShowModal();
}

VELTA_REGISTER_FORM(TF_DevolucaoDigitacaoPedido)
