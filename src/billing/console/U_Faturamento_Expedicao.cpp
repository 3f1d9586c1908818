// The console's " Expedição " page: one order by its key, its items with
// what was sold and what was shipped, the conclusion of the expedition and
// the order's edit in the sales-order screens.

#include <initializer_list>
#include <string_view>

#include "billing/console/U_Faturamento.h"
#include "framework/global/U_VELTA.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/TelaEmCodigo.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using velta::framework::Coloca;
using velta::framework::Linhas;

namespace {

// The shipped quantity or weight columns of the "Expedido" band.
bool ColunaExpedida(const GridColumn* coluna) {
    // A cell can come without a column, so the null test stands first. Just these two fields
    // count: "QUANTIDADE_PESO_BRUTO" and the lot sit in the same band but keep the row's own
    // background.
    return coluna != nullptr && (coluna->FieldName() == "QUANTIDADE_EXPEDIDO" ||
                                 coluna->FieldName() == "QUANTIDADE_PESO");
}

}  // namespace

// Wires the page so that Q_Pedido holds the order, its open and scroll events reload
// Q_Item_Pedido, and rows posted in the grid are written through Upd_Item_Pedido. Meant to run
// once: a second run would append the three bands and the eight columns again and wrap the key
// handler another time.
void TF_Faturamento::MontaPaginaExpedicao() {
    Q_Pedido.SetDatabaseName("Data_Base");
    Q_Item_Pedido.SetDatabaseName("Data_Base");
    // Company 0 means any company: DECODE then compares the order's CODIGO_EMPRESA with itself,
    // while 3 lets through just an order of company 3. btnLocalizaPedidosClick reads QUANTIA_ITENS
    // and COUNT_EXPEDIDO to tell whether the whole order is already expedited.
    Linhas(Q_Pedido.SQL(),
           {"SELECT /*PRG# 4405*/ 0 SELECIONA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, "
            "P.DATA_EMISSAO, P.DATA_ENTREGA,",
            "       P.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO DESCRICAO_CATEGORIA, "
            "P.CODIGO_CLIENTE,",
            "       SUBSTR(VELTA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(P.CODIGO_CLIENTE,",
            "              DECODE(:CODIGO_EMPRESA, 0, P.CODIGO_EMPRESA, :CODIGO_EMPRESA)), 1, 60) "
            "NOME_CLIENTE,",
            "       P.CODIGO_REPRESENTANTE, R.NOME RAZAO_SOCIAL_REPRESENTANTE, P.SITUACAO,",
            "       P.SEQUENCIAL_ROMANEIO, P.EXPEDIDO, P.CODIGO_EMPRESA,",
            "       (SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO I",
            "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,",
            "       (SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO I",
            "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1) "
            "COUNT_EXPEDIDO",
            "  FROM VELTA_VEN.PEDIDO P", "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP",
            "         ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
            "  LEFT JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = "
            "P.CODIGO_REPRESENTANTE",
            " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
            "   AND P.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, P.CODIGO_EMPRESA, "
            ":CODIGO_EMPRESA)"});
    // Opening and scrolling lead to the same handler. It closes the item query before it opens it,
    // so it can run more than once for the same order.
    Q_Pedido.AfterScroll = [this](db::Dataset& d) { Q_PedidoAfterScroll(d); };
    Q_Pedido.AfterOpen = [this](db::Dataset& d) { Q_PedidoAfterScroll(d); };

    // Sold by unit ("U"): the quantity is the count and the weight the count
    // times the product's net weight; sold by weight the other way round. A
    // shipped quantity or weight still 0 or empty shows what was sold.
    Linhas(Q_Item_Pedido.SQL(),
           {"SELECT /*PRG# 4405*/ X.*,",
            "       CASE WHEN NVL(X.QTDE_EXPEDIDA_GRAVADA, 0) = 0 THEN X.QUANTIDADE_UND_PEDIDO",
            "            ELSE X.QTDE_EXPEDIDA_GRAVADA END QUANTIDADE_EXPEDIDO,",
            "       CASE WHEN NVL(X.PESO_EXPEDIDO_GRAVADO, 0) = 0 THEN X.QUANTIDADE_PESO_PEDIDO",
            "            ELSE X.PESO_EXPEDIDO_GRAVADO END QUANTIDADE_PESO",
            "  FROM (SELECT IP.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO "
            "DESCRICAO_PRODUTO,",
            "               IP.EXPEDIDO, IP.QUANTIDADE_EXPEDIDO QTDE_EXPEDIDA_GRAVADA,",
            "               IP.QUANTIDADE_PESO PESO_EXPEDIDO_GRAVADO, IP.QUANTIDADE_PESO_BRUTO,",
            "               IP.QUANTIDADE_FATURAR, IP.TIPO_UNIDADE_MEDIDA, IP.VALOR_UNITARIO,",
            "               IP.NUMERO_LOTE_PRODUTO,",
            "               CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN IP.QUANTIDADE",
            "                    ELSE IP.QUANTIDADE / DECODE(NVL(PR.PESO_LIQUIDO, 0), 0, 1, "
            "PR.PESO_LIQUIDO) END",
            "                 QUANTIDADE_UND_PEDIDO,",
            "               CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN IP.QUANTIDADE * "
            "NVL(PR.PESO_LIQUIDO, 0)",
            "                    ELSE IP.QUANTIDADE END QUANTIDADE_PESO_PEDIDO,",
            "               P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO, P.DATA_EMISSAO,",
            "               ROUND(IP.QUANTIDADE * NVL(IP.VALOR_UNITARIO, 0), 2) VALOR_ITEM,",
            "               (SELECT SUM(ROUND(I2.QUANTIDADE * NVL(I2.VALOR_UNITARIO, 0), 2))",
            "                  FROM VELTA_VEN.ITEM_PEDIDO I2",
            "                 WHERE I2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR_PEDIDO",
            "          FROM VELTA_VEN.ITEM_PEDIDO IP",
            "          JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
            "          LEFT JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
            "IP.SEQUENCIAL_PRODUTO",
            "         WHERE IP.SEQUENCIAL_PEDIDO = :sequencial_pedido",
            "           AND IP.MODO_EMBARQUE = 'B' AND P.SITUACAO = 'A') X",
            " ORDER BY X.SEQUENCIAL_ITEM_PEDIDO"});
    // Each posted row is written at once; the item must be expedited again.
    Linhas(Upd_Item_Pedido.ModifySQL(),
           {"UPDATE /*PRG# 4405*/ VELTA_VEN.ITEM_PEDIDO",
            "   SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = "
            ":QUANTIDADE_PESO,",
            "       QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO,",
            "       QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO,",
            "       NUMERO_LOTE_PRODUTO = :NUMERO_LOTE_PRODUTO, EXPEDIDO = 0",
            " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"});
    // The item query is a nested select with joined and computed columns, so its rows are written
    // by this object's own UPDATE, keyed by the item number the row was loaded with (the OLD_
    // parameter). It also copies the shipped quantity to QUANTIDADE_FATURAR, which keeps both
    // columns equal after a post.
    Q_Item_Pedido.SetUpdateObject(&Upd_Item_Pedido);
    // Checks the row before the UPDATE runs; an exception raised there keeps the row from being
    // written.
    Q_Item_Pedido.BeforePost = [this](db::Dataset& d) { Q_Item_PedidoBeforePost(d); };

    btnLocalizaPedidos.SetParent(&tbsExpedicao);
    btnLocalizaPedidos.SetBounds(130, 23, 23, 22);
    btnLocalizaPedidos.SetHint("Localiza o pedido");
    btnLocalizaPedidos.SetShowHint(true);
    btnLocalizaPedidos.OnClick = Bind(this, &TF_Faturamento::btnLocalizaPedidosClick);
    lblPedidoExpedicao.SetCaption("&Pedido");
    edtPedidoExpedicao.OnKeyDown = Bind(this, &TF_Faturamento::edtPedidoExpedicaoKeyDown);
    btnConcluirExpedicao.SetLeft(400);
    btnEditarPedido.SetLeft(534);
    for (KitButton* b : {&btnConcluirExpedicao, &btnEditarPedido})
        b->SetEnabled(true);
    btnConcluirExpedicao.OnClick = Bind(this, &TF_Faturamento::btnConcluirExpedicaoClick);
    btnEditarPedido.OnClick = Bind(this, &TF_Faturamento::btnEditarPedidoClick);

    // One line of the order's header: a caption, the code and, where there is one, the name beside
    // it. The null name pointer marks a line with a code alone.
    struct Rotulo {
        Label* rotulo;
        const char* legenda;
        DBText* codigo;
        const char* campoCodigo;
        DBText* nome;
        const char* campoNome;
        int topo;
    };
    // The lines stand 20 pixels apart, from 54 to 114, and end above the grid's top at 136. A
    // further line needs the grid moved down as well.
    for (const Rotulo& r :
         {Rotulo{&lblDataPedidoExpedicao, "Data", &txtDataPedidoExpedicao, "DATA_EMISSAO", nullptr,
                 nullptr, 54},
          Rotulo{&lblCategoriaExpedicao, "Categoria", &txtCategoriaExpedicao,
                 "SEQUENCIAL_CATEGORIA_PEDIDO", &txtDescricaoCategoriaExpedicao,
                 "DESCRICAO_CATEGORIA", 74},
          Rotulo{&lblClienteExpedicao, "Cliente", &txtClienteExpedicao, "CODIGO_CLIENTE",
                 &txtNomeClienteExpedicao, "NOME_CLIENTE", 94},
          Rotulo{&lblAgenteExpedicao, "Agente Vendas", &txtAgenteExpedicao, "CODIGO_REPRESENTANTE",
                 &txtNomeAgenteExpedicao, "RAZAO_SOCIAL_REPRESENTANTE", 114}}) {
        Coloca(*r.rotulo, tbsExpedicao, 8, r.topo, 90, 13);
        r.rotulo->SetCaption(r.legenda);
        Coloca(*r.codigo, tbsExpedicao, 104, r.topo, 80, 13);
        r.codigo->SetDataSource(&DS_Pedido);
        r.codigo->SetDataField(r.campoCodigo);
        // The date line has no name field, so without this test its null pointer would be
        // dereferenced.
        if (r.nome != nullptr) {
            Coloca(*r.nome, tbsExpedicao, 190, r.topo, 500, 13);
            r.nome->SetDataSource(&DS_Pedido);
            r.nome->SetDataField(r.campoNome);
        }
    }

    Coloca(grdPedidoExpedicao, tbsExpedicao, 0, 136, 1230, 440);
    grdPedidoExpedicao.SetAlign(Align::alBottom);
    GridTableView& v = viewPedidoExpedicao;
    v.SetDataSource(&DS_Item_Pedido);
    v.SetEditing(true);
    // An edited cell is posted without waiting for a change of row, so Q_Item_PedidoBeforePost
    // judges each change as it is made and the page needs no save button.
    v.SetImmediatePost(true);
    grdPedidoExpedicao.CreateLevel(&v, "grdPedidoExpedicaoLevel1");
    // The order of these three calls gives the bands the indexes 0, 1 and 2, which the "banda"
    // values of the column table below refer to.
    v.Bands().push_back(GridBand{"Produto", 0, true, RGB(228, 228, 228)});
    v.Bands().push_back(GridBand{"Vendido", 0, true, RGB(159, 207, 255)});
    v.Bands().push_back(GridBand{"Expedido", 0, true, RGB(255, 255, 136)});
    // One grid column. An empty "formato" leaves the display format unset; it must be an empty
    // string and not null, since its first character is read.
    struct C {
        const char* campo;
        const char* legenda;
        int banda;
        bool edita;
        const char* formato;
    };
    // The sold columns are for reading; the shipped ones can be edited. Worked from the query: 10
    // units sold by "U" at a net weight of 2.5 show quantity 10 and weight 25; 25 sold by weight
    // show weight 25 and quantity 25 / 2.5 = 10. A net weight of 0 or empty divides by 1, so the
    // quantity then equals the weight.
    for (const C& c : {C{"CODIGO_PRODUTO", "Código", 0, false, ""},
                       C{"DESCRICAO_PRODUTO", "Descrição", 0, false, ""},
                       C{"QUANTIDADE_UND_PEDIDO", "Quantidade", 1, false, "###,###,##0.000"},
                       C{"QUANTIDADE_PESO_PEDIDO", "Peso", 1, false, "###,###,##0.000"},
                       C{"QUANTIDADE_EXPEDIDO", "Quantidade", 2, true, "###,###,##0.000"},
                       C{"QUANTIDADE_PESO", "Peso", 2, true, "###,###,##0.000"},
                       C{"QUANTIDADE_PESO_BRUTO", "Peso Bruto", 2, true, "###,###,##0.000"},
                       C{"NUMERO_LOTE_PRODUTO", "Lote", 2, true, ""}}) {
        GridColumn& coluna = v.CreateColumn(std::string("viewPedidoExpedicao") + c.campo);
        coluna.SetFieldName(c.campo);
        coluna.SetCaption(c.legenda);
        coluna.SetBandIndex(c.banda);
        coluna.SetEditing(c.edita);
        if (*c.formato)
            coluna.SetDisplayFormat(c.formato);
    }
    // viewPedidoExpedicaoCustomDrawCell recognizes an odd row by this very background, so a change
    // of the colour must be made in both places.
    v.ContentOddStyle = CellStyle{clWindowText, RGB(244, 244, 244), 0};
    v.OnGetContentStyle = [this](GridTableView&, int registro, GridColumn* coluna,
                                 CellStyle& estilo) {
        viewPedidoExpedicaoCustomDrawCell(registro, coluna, estilo);
    };

    // F5 concludes the expedition, beside the console's own keys.
    auto anterior = OnKeyDown;
    // The handler set before is kept by value and called for other keys, so the console's
    // shortcuts go on working. F5 counts without Shift, Ctrl or Alt, and Key is zeroed so that
    // nothing after this handler acts on it again. The test of "anterior" covers a form that had
    // no handler.
    OnKeyDown = [this, anterior](Component* Sender, Word& Key, ShiftState Shift) {
        if (Key == VK_F5 && Shift == 0) {
            Key = 0;
            btnConcluirExpedicaoClick(this);
            return;
        }
        if (anterior)
            anterior(Sender, Key, Shift);
    };
}

void TF_Faturamento::edtPedidoExpedicaoKeyDown(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    // Enter does the same as the button; other keys pass untouched to the edit.
    if (Key == VK_RETURN)
        btnLocalizaPedidosClick(this);
}

// Empties the header and the grid by closing their queries. The typed number stays, so after a
// refusal the user can correct it; btnConcluirExpedicaoClick clears it itself.
void TF_Faturamento::limparPedidoExpedicao() {
    Q_Pedido.Close();
    Q_Item_Pedido.Close();
}

void TF_Faturamento::Q_PedidoAfterScroll(db::Dataset& DataSet) {
    // Closed before the empty test, so that an order not found leaves no items of the previous one
    // in the grid.
    Q_Item_Pedido.Close();
    if (DataSet.IsEmpty())
        return;
    Q_Item_Pedido.ParamByName("sequencial_pedido")
        .SetValue(DataSet.FieldByName("SEQUENCIAL_PEDIDO").Value());
    // The query keeps to items with MODO_EMBARQUE 'B' of an order in situation 'A', so an order
    // that exists can still show an empty grid.
    Q_Item_Pedido.Open();
}

// Finds the order by the typed number and decides whether its expedition may be edited. Each
// refusal leaves both queries closed, so an active, non-empty Q_Pedido afterwards means the order
// was accepted; btnEditarPedidoClick relies on that.
void TF_Faturamento::btnLocalizaPedidosClick(Component* Sender) {
    (void)Sender;
    // Common end of a refusal: the warning, the emptied page and the focus back on the number. The
    // focus is set just where the edit can take it, because the call may come while it cannot.
    auto recusa = [this](const std::string& texto) {
        MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
        limparPedidoExpedicao();
        if (edtPedidoExpedicao.CanFocus())
            edtPedidoExpedicao.SetFocus();
    };
    const std::string numero = rtl::Trim(edtPedidoExpedicao.Text());
    if (numero.empty()) {
        recusa("Informe o número do pedido!");
        return;
    }
    // A number that is no order number finds no order.
    double pedido = 0;
    // The key is a whole number, so text that is no number and a fraction are answered alike:
    // "12.5" gives 12.5, which differs from its truncated 12.
    if (!rtl::TryStrToFloat(numero, pedido) ||
        pedido != static_cast<double>(static_cast<long long>(pedido))) {
        recusa("Pedido não encontrado!");
        return;
    }
    // Closed before the parameters change, so that the open below runs the query with the new
    // number and company.
    Q_Pedido.Close();
    const rtl::Variant escolhida = combo_empresas.EditValue();
    // No company chosen becomes 0, which the query takes as any company.
    Q_Pedido.ParamByName("CODIGO_EMPRESA").SetAsFloat(escolhida.IsNull() ? 0 : escolhida.AsFloat());
    Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    Q_Pedido.Open();
    if (Q_Pedido.IsEmpty()) {
        recusa("Pedido não encontrado!");
        return;
    }
    const std::string situacao = Q_Pedido.FieldByName("SITUACAO").AsString();
    const std::string aprovado = "Pedido deve estar com situação \"Aprovado\".";
    // An order flagged as expedited gets its own message when it is already invoiced ('F').
    // Without the flag, 'F' falls under the general refusal below, as does any other situation but
    // 'A'.
    if (Q_Pedido.FieldByName("EXPEDIDO").AsInteger() == 1) {
        if (situacao == "F") {
            recusa("Pedido já faturado. Nenhuma alteração será permitida.");
            return;
        }
        if (situacao != "A") {
            recusa(aprovado);
            return;
        }
        // The question comes when no item is left open: 5 items with 5 expedited ask, 5 with 4 do
        // not. An item edited here returns to EXPEDIDO = 0, so an order in the middle of a change
        // opens without the question.
        if (Q_Pedido.FieldByName("QUANTIA_ITENS").AsInteger() ==
                Q_Pedido.FieldByName("COUNT_EXPEDIDO").AsInteger() &&
            MessageDlg("Pedido já foi expedido. Deseja alterar os dados de expedição?",
                       MsgDlgType::mtConfirmation, mbYesNo) != mrYes) {
            // Answering no clears the page like a refusal, but without a warning.
            limparPedidoExpedicao();
            if (edtPedidoExpedicao.CanFocus())
                edtPedidoExpedicao.SetFocus();
            return;
        }
    } else if (situacao != "A") {
        recusa(aprovado);
        return;
    }
    // An accepted order puts the cursor straight on the shipped quantity, the first column that
    // can be edited.
    if (GridColumn* coluna = viewPedidoExpedicao.ColumnByFieldName("QUANTIDADE_EXPEDIDO")) {
        if (grdPedidoExpedicao.CanFocus())
            grdPedidoExpedicao.SetFocus();
        viewPedidoExpedicao.SetFocusedColumn(coluna);
    }
}

// The two checks differ on an empty value: a quantity must be given, while a weight may be left
// empty. Zero passes in both.
void TF_Faturamento::Q_Item_PedidoBeforePost(db::Dataset& DataSet) {
    const db::Field& quantidade = DataSet.FieldByName("QUANTIDADE_EXPEDIDO");
    if (quantidade.IsNull() || quantidade.AsFloat() < 0) {
        MessageDlg("A \"quantidade\" não pode ser menor que zero!", MsgDlgType::mtWarning, mbOK);
        // Abort leaves by exception after the message already shown, so the post is given up and
        // the UPDATE is not run.
        rtl::Abort();
    }
    const db::Field& peso = DataSet.FieldByName("QUANTIDADE_PESO");
    if (!peso.IsNull() && peso.AsFloat() < 0) {
        MessageDlg("O \"peso\" não pode ser menor zero!", MsgDlgType::mtWarning, mbOK);
        rtl::Abort();
    }
}

// Marks the items of the shown order as expedited and commits. The item rows need no saving here,
// since each was written when it was posted.
void TF_Faturamento::btnConcluirExpedicaoClick(Component* Sender) {
    (void)Sender;
    // Nothing shown, nothing to conclude.
    if (!Q_Pedido.Active() || Q_Pedido.IsEmpty())
        return;
    if (MessageDlg("Deseja concluir a expedição do pedido?", MsgDlgType::mtConfirmation, mbYesNo) !=
        mrYes)
        return;
    db::Database& base = framework::DataBase();
    try {
        db::Params p;
        p.CreateParam("SEQUENCIAL_PEDIDO")
            .SetValue(Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO").Value());
        // Goes by the order number alone, so it also reaches items the grid leaves out because of
        // their MODO_EMBARQUE.
        framework::Execute(
            " UPDATE VELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1   WHERE SEQUENCIAL_PEDIDO = "
            ":SEQUENCIAL_PEDIDO   ",
            p);
        if (base.InTransaction())
            base.Commit();
    } catch (...) {
        // Undone before the exception goes on, so that no open transaction with half the work
        // stays behind on the shared connection.
        if (base.InTransaction())
            base.Rollback();
        throw;
    }
    // Reached after a successful commit. On a failure the exception skips these steps, and the
    // order and its number stay on the screen for another try.
    atualizarSituacaoDataFaturamento();
    atualizarPainel();
    limparPedidoExpedicao();
    edtPedidoExpedicao.SetText("");
    if (edtPedidoExpedicao.CanFocus())
        edtPedidoExpedicao.SetFocus();
}

void TF_Faturamento::btnEditarPedidoClick(Component* Sender) {
    (void)Sender;
    if (!Q_Pedido.Active() || Q_Pedido.IsEmpty())
        return;
    // The order may come back changed, so it is located again by the number in the edit, with the
    // same checks and questions as a first search.
    EditaPedidoDoRomaneio(this, Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    btnLocalizaPedidosClick(this);
    // If the edit took the order out of situation 'A', the search has refused it and closed
    // Q_Pedido; the grid gets the focus just for an order still accepted.
    if (Q_Pedido.Active() && !Q_Pedido.IsEmpty()) {
        if (grdPedidoExpedicao.CanFocus())
            grdPedidoExpedicao.SetFocus();
        viewPedidoExpedicao.SetFocusedColumn(
            viewPedidoExpedicao.ColumnByFieldName("QUANTIDADE_EXPEDIDO"));
    }
}

void TF_Faturamento::viewPedidoExpedicaoCustomDrawCell(int RecordIndex, GridColumn* Column,
                                                       CellStyle& Style) {
    (void)RecordIndex;
    // Shades the shipped cells in two yellows that keep the striping: over the odd-row grey the
    // darker one, over any other background the lighter one. The text colour is set for each cell,
    // shaded or not.
    if (ColunaExpedida(Column))
        Style.Background =
            Style.Background == RGB(244, 244, 244) ? RGB(255, 255, 179) : RGB(255, 255, 213);
    Style.TextColor = clWindowText;
}
