// The item dialog's export tab: the drawback number and, for indirect
// export, the inbound invoices whose goods the item ships, whose quantities
// must add up to the item's quantity in kilos.
#include <memory>

#include "framework/global/Lookups.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::item;

// Places the tab's controls, builds the grid, writes the SQL of the invoice query and connects the
// events. Nothing is opened here; ConfiguraExportacao opens the query for a given item. Grid
// columns and SQL text are added, not replaced, so a second call on the same dialog would
// duplicate them.
void TF_DigitacaoPedidoDetalheProduto::MontaExportacao() {
    lblExportacao.SetVisible(false);
    dbtNomeExportacao.SetParent(&TabSheetExport);
    dbtNomeExportacao.SetBounds(8, 8, 300, 17);
    // The bound controls share the order detail form's item source. Without that form they get a
    // null source, so the form has to exist before this method runs for them to show data.
    db::DataSource* itens =
        F_DigitacaoPedidoDetalhe ? &F_DigitacaoPedidoDetalhe->DSQ_Item_Pedido : nullptr;
    dbtNomeExportacao.SetDataSource(itens);
    dbtNomeExportacao.SetDataField("NOME");
    DBEditdrAWN.SetDataSource(itens);
    lblQuantExpt.SetParent(&TabSheetExport);
    lblQuantExpt.SetBounds(8, 30, 100, 15);
    lblpesoexpr.SetParent(&TabSheetExport);
    lblpesoexpr.SetBounds(112, 30, 60, 15);
    DBEditdrAWN.SetParent(&TabSheetExport);
    DBEditdrAWN.SetBounds(200, 28, 150, 21);
    DBEditdrAWN.SetDataField("NUMERO_DRAWNBACK");
    GroupBoxExp.SetParent(&TabSheetExport);
    GroupBoxExp.SetCaption("Nota Entrada Referenciada (Exportação Indireta)");
    GroupBoxExp.SetBounds(4, 56, 620, 220);
    Panel5expindireta.SetParent(&GroupBoxExp);
    Panel5expindireta.SetBounds(4, 16, 100, 28);
    int x = 4;
    for (auto [botao, dica] :
         {std::pair{&btnincluiNEEXP, "Inclui Nota Referenciada"},
          std::pair{&btnAlteraItemExp, "Altera Nota Relacionada de exportação"},
          std::pair{&btnexcluiItemExp, "Exclui Nota Relacionada de Exportação"}}) {
        botao->SetParent(&Panel5expindireta);
        botao->SetBounds(x, 2, 24, 24);
        botao->SetHint(dica);
        botao->SetShowHint(true);
        x += 28;
    }
    btnincluiNEEXP.SetGlyph("add");
    btnAlteraItemExp.SetGlyph("edit");
    btnexcluiItemExp.SetGlyph("delete");
    cxGridExportacao.SetParent(&GroupBoxExp);
    cxGridExportacao.SetBounds(4, 48, 612, 168);
    cxGridExportacaoView.SetDataSource(&DS_ItemPedidoExportacao);
    cxGridExportacaoView.SetEditing(false);
    for (auto [campo, legenda] :
         {std::pair{"ESPECIE", "Espécie"}, std::pair{"SERIE", "Série"},
          std::pair{"NOTA_ENTRADA", "Documento"}, std::pair{"FORNECEDOR", "Fornecedor"},
          std::pair{"DATA_ENTRADA", "Emissão"}, std::pair{"QUANTIDADE_COMPRA", "Qtd. Compra"},
          std::pair{"QUANTIDADE_EXPORTADA", "Qtd. Exportada"}, std::pair{"NUMERO_RE", "Nro. RE"}}) {
        GridColumn& c = cxGridExportacaoView.CreateColumn(std::string("cxGridExportacao") + campo);
        c.SetFieldName(campo);
        c.SetCaption(legenda);
    }
    // Has to come after the loop that creates the columns: the result of the lookup by field name
    // is dereferenced without a null check. The footer sum shows the user the total that
    // validaQuantidadeExpIndireta compares with the item.
    cxGridExportacaoView.ColumnByFieldName("QUANTIDADE_EXPORTADA")
        ->SetFooterSummary(SummaryKind::skSum, " ,0.000;- ,0.000");
    cxGridExportacao.CreateLevel(&cxGridExportacaoView, "cxGridExportacaoLevel1");

    // The query joins several tables, so the three statements below say how a changed row is
    // written: they touch ITEM_PEDIDO_EXPORTACAO alone. A column added to the SELECT is not saved
    // until it is also added to the INSERT and UPDATE texts.
    Q_ItemPedidoExportacao.SetCachedUpdates(true);
    Q_ItemPedidoExportacao.SetUpdateObject(&Upd_ItemPedidoExportacao);
    // The LEFT JOINs keep a referenced row in the grid even when its entry invoice, supplier or
    // fiscal note is not found. QUANTIDADE_COMPRA adds up the invoice's lines for the same
    // material, so lines of 100 and 50 show 150 bought.
    Q_ItemPedidoExportacao.SQL().Add(
        "SELECT /*PRG# 271*/ E.ID_ITEM_PEDIDO_EXPORTACAO, E.SEQUENCIAL_ITEM_PEDIDO,"
        " E.SEQUENCIAL_NOTA_ENTRADA, E.CODIGO_MATERIAL, E.QUANTIDADE_EXPORTADA, E.NUMERO_RE,"
        " N.NOTA_ENTRADA, NF.ESPECIE, N.SERIE, N.DATA_ENTRADA,"
        " F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR,"
        " (SELECT SUM(I.QUANTIDADE) FROM VELTA_MAT.ITEM_ENTRADA I"
        "   WHERE I.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA"
        "     AND I.CODIGO_MATERIAL = E.CODIGO_MATERIAL) QUANTIDADE_COMPRA"
        "  FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO E"
        "  LEFT JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = "
        "E.SEQUENCIAL_NOTA_ENTRADA"
        "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
        "  LEFT JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"
        " WHERE E.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"
        " ORDER BY E.ID_ITEM_PEDIDO_EXPORTACAO");
    const char* const colunas =
        "SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_NOTA_ENTRADA ="
        " :SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL = :CODIGO_MATERIAL, QUANTIDADE_EXPORTADA ="
        " :QUANTIDADE_EXPORTADA, NUMERO_RE = :NUMERO_RE";
    Upd_ItemPedidoExportacao.InsertSQL().SetText(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO,"
        " SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA,"
        " NUMERO_RE) VALUES (:ID_ITEM_PEDIDO_EXPORTACAO, :SEQUENCIAL_ITEM_PEDIDO,"
        " :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL, :QUANTIDADE_EXPORTADA, :NUMERO_RE)");
    // The OLD_ parameter stands for the key as it was when the row was read, so the row is found
    // by its stored key and not by an edited value.
    Upd_ItemPedidoExportacao.ModifySQL().SetText(
        std::string("UPDATE VELTA_VEN.ITEM_PEDIDO_EXPORTACAO SET ") + colunas +
        " WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO");
    Upd_ItemPedidoExportacao.DeleteSQL().SetText(
        "DELETE FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO"
        " WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO");
    // Fills the keys the user does not type. The id is drawn from the sequence when the row is
    // created, so a cancelled row leaves a gap in the numbering.
    Q_ItemPedidoExportacao.OnNewRecord = [this](db::Dataset& d) {
        d.FieldByName("ID_ITEM_PEDIDO_EXPORTACAO")
            .SetValue(Valor("SELECT velta_Ven.sq_item_pedido_exportacao.NEXTVAL FROM DUAL", {}));
        d.FieldByName("SEQUENCIAL_ITEM_PEDIDO")
            .SetValue(CampoItem(*this, "SEQUENCIAL_ITEM_PEDIDO"));
        // The row takes the material of the item's product, which the grid query later uses to
        // pick the matching invoice lines for QUANTIDADE_COMPRA.
        d.FieldByName("CODIGO_MATERIAL")
            .SetValue(Valor("SELECT CODIGO_MATERIAL FROM VELTA_VEN.PRODUTO"
                            " WHERE SEQUENCIAL_PRODUTO = :PRODUTO",
                            {{"PRODUTO", CampoItem(*this, "SEQUENCIAL_PRODUTO")}}));
    };
    Q_ItemPedidoExportacao.BeforePost = [this](db::Dataset& d) {
        Q_ItemPedidoExportacaoBeforePost(d);
    };
    btnincluiNEEXP.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnincluiNEEXPClick);
    btnAlteraItemExp.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnAlteraItemExpClick);
    btnexcluiItemExp.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnexcluiItemExpClick);
    PageControl1.OnChange = Bind(this, &TF_DigitacaoPedidoDetalheProduto::PageControl1Change);
}

void TF_DigitacaoPedidoDetalheProduto::ConfiguraExportacao() {
    // Both are hidden first so that each early return below leaves the tab and the invoice group
    // out of sight, whatever a previous item had shown.
    GroupBoxExp.SetVisible(false);
    TabSheetExport.SetTabVisible(false);
    if (Numero(ValorConfiguracao("UTILIZA_EXPORTACAO")) != 0)
        return;
    const std::vector<rtl::Variant> categoria = Linha(
        "SELECT /*PRG# 271*/ NVL(VENDA_EXPORTACAO_INDIRETA, 0), SUB_OPERACAO"
        " FROM VELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA",
        {{"CATEGORIA", CampoPedido("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    // The emptiness test must stay first, since it guards the access to the second column. An
    // order whose category is missing or has another SUB_OPERACAO shows no export tab.
    if (categoria.empty() || rtl::VarToStr(categoria[1]) != "EXP")
        return;
    TabSheetExport.SetTabVisible(true);
    // Other export orders get the tab with the drawback number alone. The invoice group also
    // switches on validaQuantidadeExpIndireta, which does nothing while the group is hidden.
    if (Numero(categoria[0]) == 1) {
        GroupBoxExp.SetVisible(true);
        Q_ItemPedidoExportacao.Close();
        Q_ItemPedidoExportacao.ParamByName("SEQUENCIAL_ITEM_PEDIDO")
            .SetValue(CampoItem(*this, "SEQUENCIAL_ITEM_PEDIDO"));
        Q_ItemPedidoExportacao.Open();
        for (const char* c : {"QUANTIDADE_EXPORTADA", "QUANTIDADE_COMPRA"})
            Q_ItemPedidoExportacao.FieldByName(c).SetDisplayFormat("###,###0.000");
        // Indirect export fixes the item's MODO_EMBARQUE to "B". The write is skipped outside edit
        // state and when the value is already there, so the field is not touched without need.
        if (EmEdicao() && TextoItem(*this, "MODO_EMBARQUE") != "B")
            GravaItem(*this, "MODO_EMBARQUE", "B");
        AdrockDBRadioGroup2.SetEnabled(false);
    }
}

double TF_DigitacaoPedidoDetalheProduto::PesoUnidadeExportacao() {
    // Gives the weight by which a quantity in units is multiplied to get kilos. The item's own
    // average is used unless it is zero on a unit item; then the stored item row supplies
    // PESO_MEDIO_ESTOQUE or, if that is null, the product's net weight. That fallback reads the
    // database, so it depends on the item having been saved.
    const double medio = NumeroItem(*this, "PESO_MEDIO");
    const std::string tipo = TextoItem(*this, "TIPO_UNIDADE_MEDIDA");
    if ((tipo == "U" || tipo == "UN") && medio == 0)
        return Numero(
            Valor("SELECT NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)"
                  " FROM VELTA_VEN.ITEM_PEDIDO IT, VELTA_VEN.PRODUTO PR"
                  " WHERE PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"
                  " AND IT.SEQUENCIAL_ITEM_PEDIDO = :ITEM",
                  {{"ITEM", CampoItem(*this, "SEQUENCIAL_ITEM_PEDIDO")}}));
    return medio;
}

void TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta() {
    // A closed order is not checked again, nor is an item whose invoice group is hidden, because
    // there are no referenced invoices to add up.
    if (!TabSheetExport.TabVisible() || !GroupBoxExp.Visible() || NumeroPedido("FECHADO") != 0)
        return;
    // Kilo items are compared as typed, the others after conversion: 100 units of 2.5 kg need
    // invoices adding up to 250.
    const bool quilos = TextoItem(*this, "TIPO_UNIDADE_MEDIDA") == "P";
    // The quantity typed counts (for a unit item it is its number of units).
    const double pedido = quilos ? NumeroItem(*this, "QUANTIDADE")
                                 : NumeroItem(*this, "QUANTIDADE") * PesoUnidadeExportacao();
    // An inactive query leaves the sum at zero, so an item with a quantity is then refused as
    // short. The loop moves the query's cursor and leaves it at the end.
    double exportado = 0;
    if (Q_ItemPedidoExportacao.Active())
        for (Q_ItemPedidoExportacao.First(); !Q_ItemPedidoExportacao.Eof();
             Q_ItemPedidoExportacao.Next())
            exportado += Numero(Q_ItemPedidoExportacao.FieldByName("QUANTIDADE_EXPORTADA").Value());
    // Binary sums such as 0.1 + 0.2 are not exact, so the total is brought to thousandths, the
    // precision the grid shows. The difference is rounded again because the subtraction can bring
    // back such noise; with 249.999 against 250 it is -0.001 and the item is refused.
    exportado = rtl::RoundTo(exportado, -3);
    const double diferenca = rtl::RoundTo(exportado - pedido, -6);
    if (diferenca == 0)
        return;
    MessageBox(
        std::string("Atenção! Na aba exportação, a quantidade informada que será exportada ") +
            (diferenca > 0 ? "está maior que" : "está menor que") +
            " a quantidade do item do Pedido! Quantidade exportada:" + rtl::FloatToStr(exportado) +
            ", Quantidade do pedido:" + rtl::FloatToStr(pedido) + ".  Por Favor verifique!",
        ".:: Advertência ::.", MB_OK | MB_ICONERROR);
    FocaEditAposMensagem();
    // Abort raises a silent exception, so the caller's remaining steps do not run and no second
    // message appears.
    rtl::Abort();
}

void TF_DigitacaoPedidoDetalheProduto::PageControl1Change(Component* Sender) {
    (void)Sender;
    // Refreshes the quantity shown on the export tab. It runs on a change to whichever page, since
    // nothing here tests which one became active.
    if (TextoItem(*this, "TIPO_UNIDADE_MEDIDA") == "P") {
        lblpesoexpr.SetCaption("Quilos");
        lblQuantExpt.SetCaption(rtl::FormatFloat("###,##0.000", NumeroItem(*this, "QUANTIDADE")));
        return;
    }
    const std::string tipo = TextoItem(*this, "TIPO_UNIDADE_MEDIDA");
    if ((tipo == "U" || tipo == "UN") && NumeroItem(*this, "PESO_MEDIO") == 0) {
        // The weight lookup further down reads the stored item row when the average is zero, so
        // the save has to come before it. The unit type is then written as "U", which also turns
        // "UN" into the single-letter form.
        GravaEVoltaParaEdicao();
        if (EmEdicao())
            GravaItem(*this, "TIPO_UNIDADE_MEDIDA", "U");
    }
    lblpesoexpr.SetCaption("Unidade");
    lblQuantExpt.SetCaption(
        rtl::FormatFloat("###,##0.000", NumeroItem(*this, "QUANTIDADE") * PesoUnidadeExportacao()));
}

namespace {

// Common frame of the three buttons: save the item, make sure the dialog exists, run the action
// and reopen the query. If the save throws, neither the action nor the reopening happens. The
// dialog is created on first use and kept in the global pointer for later clicks.
template <class F>
void ComDialogoExportacao(TF_DigitacaoPedidoDetalheProduto& item, F&& acao) {
    item.GravaEVoltaParaEdicao();
    if (!F_DigitacaoPedidoDetalheProdutoExportacao)
        F_DigitacaoPedidoDetalheProdutoExportacao =
            Create<TF_DigitacaoPedidoDetalheProdutoExportacao>(&item);
    // Reopens the query when the scope ends, so the grid is refreshed even if the action leaves by
    // an exception or Abort. It must be declared before the action is called.
    struct Reabre {
        TF_DigitacaoPedidoDetalheProduto& f;
        ~Reabre() {
            // An exception leaving a destructor would end the program, so a failed reopening is
            // swallowed and the query may stay closed. The buttons test Active() for that reason.
            try {
                f.Q_ItemPedidoExportacao.Close();
                f.Q_ItemPedidoExportacao.Open();
            } catch (...) {
            }
        }
    } reabre{item};
    acao(*F_DigitacaoPedidoDetalheProdutoExportacao);
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::btnincluiNEEXPClick(Component* Sender) {
    (void)Sender;
    if (!Q_ItemPedidoExportacao.Active())
        return;
    ComDialogoExportacao(*this, [this](TF_DigitacaoPedidoDetalheProdutoExportacao& d) {
        // Set inside the action, after the item was saved and before the guard reopens the query,
        // so the reopening reads the rows of the current item.
        Q_ItemPedidoExportacao.ParamByName("SEQUENCIAL_ITEM_PEDIDO")
            .SetValue(CampoItem(*this, "SEQUENCIAL_ITEM_PEDIDO"));
        d.NovoRegistro(Q_ItemPedidoExportacao);
    });
}

void TF_DigitacaoPedidoDetalheProduto::btnAlteraItemExpClick(Component* Sender) {
    (void)Sender;
    // Changing or deleting needs a current row, so an empty list is refused here, before the item
    // is saved.
    if (!Q_ItemPedidoExportacao.Active() || Q_ItemPedidoExportacao.IsEmpty())
        return;
    ComDialogoExportacao(*this, [this](TF_DigitacaoPedidoDetalheProdutoExportacao& d) {
        d.AlteraRegistro(Q_ItemPedidoExportacao);
    });
}

void TF_DigitacaoPedidoDetalheProduto::btnexcluiItemExpClick(Component* Sender) {
    (void)Sender;
    if (!Q_ItemPedidoExportacao.Active() || Q_ItemPedidoExportacao.IsEmpty())
        return;
    ComDialogoExportacao(*this, [this](TF_DigitacaoPedidoDetalheProdutoExportacao& d) {
        d.ExcluiRegistro(Q_ItemPedidoExportacao, true, 0);
    });
}

void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoBeforePost(db::Dataset& DataSet) {
    TF_DigitacaoPedidoDetalheProdutoExportacao* d = F_DigitacaoPedidoDetalheProdutoExportacao;
    // Shows the message, moves the focus to the field at fault and aborts, so it does not return
    // and the post is stopped. The field is null when the dialog was not created; the focus step
    // is then skipped.
    auto recusa = [d](const char* texto, DBEdit* foco) {
        Erro(texto);
        if (d && foco && foco->CanFocus())
            foco->SetFocus();
        rtl::Abort();
    };
    // A number made of blanks counts as missing. This test comes first, so a row with both faults
    // reports the missing number and not the quantity.
    if (rtl::Trim(DataSet.FieldByName("NUMERO_RE").AsString()).empty())
        recusa(
            "Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor "
            "verifique!",
            d ? &d->DBEditRE : nullptr);
    if (Numero(DataSet.FieldByName("QUANTIDADE_EXPORTADA").Value()) <= 0)
        recusa("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!",
               d ? &d->DBEditqtd : nullptr);
}
