// The item dialog's "Critério Faturamento": the product, unit, quantity and
// unit value under which the item is to be invoiced.
#include <string>
#include <vector>

#include "framework/search/C_PesquisaGlobal5.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::item;

namespace {

// Read each time a control is placed, so the source is the one existing at that moment. Controls
// placed while the order detail form is absent get null and are not bound again here.
db::DataSource* FonteItens() {
    return F_DigitacaoPedidoDetalhe ? &F_DigitacaoPedidoDetalhe->DSQ_Item_Pedido : nullptr;
}

// Works for whatever control type has these four setters, so edits and read-only texts share it.
// The source is set before the field name, and the height is the same for all.
template <class C>
void Coloca(C& controle, WinControl& pai, const char* campo, int x, int y, int largura) {
    controle.SetParent(&pai);
    controle.SetBounds(x, y, largura, 21);
    controle.SetDataSource(FonteItens());
    controle.SetDataField(campo);
}

void Legenda(Label& rotulo, WinControl& pai, const char* texto, int x, int y) {
    rotulo.SetParent(&pai);
    rotulo.SetBounds(x, y, 140, 13);
    rotulo.SetCaption(texto);
}

// Buttons built here open a search for the edit beside them. The caller gives a position one pixel
// above the edit's, because the button is one pixel taller.
void Lupa(SpeedButton& botao, WinControl& pai, int x, int y, const char* dica) {
    botao.SetParent(&pai);
    botao.SetBounds(x, y, 23, 22);
    botao.SetGlyph("search");
    botao.SetHint(dica);
    botao.SetShowHint(true);
}

// The global search over `sql` (description first, code returned), with the
// focus on the field it fills.
rtl::Variant Pesquisa(DBEdit& campo, const std::string& sql) {
    // SetFocus on a hidden or disabled control is an error, hence the test. The search itself goes
    // through F_PesquisaGlobal5 without a null check, so callers test that pointer first.
    if (campo.CanFocus())
        campo.SetFocus();
    return F_PesquisaGlobal5->Open(sql, 2, 1, 2, pgStyle::pgWordSearch, "");
}

// The units the product's material converts to (the product by its code).
const char* const kUnidadesDoProduto =
    " FROM VELTA_MAT.UNIDADE_MEDIDA U"
    " JOIN VELTA_MAT.CONVERSAO_UNIDADE C ON C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA"
    " JOIN VELTA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = C.CODIGO_MATERIAL";

}  // namespace

// Builds the tab and connects its events. Product and unit follow the same pattern: the search
// writes a code and then calls the field's exit handler, so a picked code and a typed one go
// through the same lookup.
void TF_DigitacaoPedidoDetalheProduto::MontaCriterioFaturamento() {
    Legenda(lblProdutoFaturamento, TabSheet3, "Produto Faturamento", 8, 8);
    Coloca(DBEdit4, TabSheet3, "CODIGO_PRODUTO_FATURAMENTO", 8, 24, 90);
    Lupa(b_DescFaturamento, TabSheet3, 100, 23, "Pesquisa Produto Faturamento");
    Coloca(DBText6, TabSheet3, "NOME_PRODUTO_FATURAMENTO", 128, 28, 300);
    Legenda(lblCriterioFaturamento, TabSheet3, "Unidade Faturamento", 8, 52);
    Coloca(DBEdit6, TabSheet3, "UNIDADE_MEDIDA_FATURAMENTO", 8, 68, 60);
    // DBEdit6Exit compares the unit as text in its query, so a code typed in lower case would not
    // match one stored in upper case.
    DBEdit6.SetCharCase(EditCharCase::ecUpperCase);
    Lupa(btnUnidade, TabSheet3, 70, 67, "Pesquisa Unidade de Medida");
    Coloca(DBText7, TabSheet3, "DESC_UNIDADE_MEDIDA_FAT", 98, 72, 200);
    Legenda(lblQuantidadeFaturamento, TabSheet3, "Quantidade", 8, 96);
    Coloca(DBEdit7, TabSheet3, "QUANTIDADE_FATURAMENTO", 8, 112, 90);
    Legenda(lblUnitarioFaturamento, TabSheet3, "Valor Unitário", 110, 96);
    Coloca(DBEdit8, TabSheet3, "VALOR_UNITARIO_FATURAMENTO", 110, 112, 90);
    Legenda(lblTotalFaturamento, TabSheet3, "Total Pedido", 212, 96);
    Coloca(DBText8, TabSheet3, "VALOR_TOTAL_FATURAMENTO", 212, 116, 110);
    b_DescFaturamento.OnClick =
        Bind(this, &TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick);
    btnUnidade.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick);
    DBEdit4.OnExit = Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit);
    DBEdit6.OnExit = Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit);
    // The total depends on quantity and unit value alone, so leaving either field recomputes it;
    // changing the product or the unit does not.
    DBEdit7.OnExit = [this](Component*) { CalculaValorFaturamento(); };
    DBEdit8.OnExit = [this](Component*) { CalculaValorFaturamento(); };
    // F3 calls the handler directly, which would get past a disabled button, so the button's state
    // is tested here. The same holds for the unit field below.
    DBEdit4.OnKeyDown = [this](Component* s, Word& key, ShiftState) {
        if (key == VK_F3 && b_DescFaturamento.Enabled())
            b_DescFaturamentoClick(s);
    };
    DBEdit6.OnKeyDown = [this](Component* s, Word& key, ShiftState) {
        if (key == VK_F3 && btnUnidade.Enabled())
            btnUnidadeClick(s);
    };
}

void TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick(Component* Sender) {
    (void)Sender;
    if (!F_PesquisaGlobal5)
        return;
    const rtl::Variant escolhido =
        Pesquisa(DBEdit4,
                 "SELECT /*PRG# 271*/ DESCRICAO \"Descrição\", CODIGO_PRODUTO \"Cod. Produto\""
                 " FROM VELTA_VEN.PRODUTO ORDER BY DESCRICAO");
    // Closing the search without a choice leaves the item as it was, and it is not even put into
    // edit.
    if (escolhido.IsNullOrEmpty())
        return;
    EditaItem();
    GravaItem(*this, "CODIGO_PRODUTO_FATURAMENTO", escolhido);
    // Writing the field from code does not raise the control's exit event, so the handler is
    // called by hand to fill in the product's name.
    DBEdit4Exit(&DBEdit4);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit(Component* Sender) {
    (void)Sender;
    if (!MainTable || !MainTable->Active() || !EmEdicao())
        return;
    const std::string codigo = rtl::Trim(TextoItem(*this, "CODIGO_PRODUTO_FATURAMENTO"));
    // An empty code skips the query. A code that is not found ends the same way, with a blank name
    // and no message, unlike the unit, which is refused when it does not fit.
    const rtl::Variant descricao =
        codigo.empty()
            ? rtl::Variant()
            : Valor("SELECT DESCRICAO FROM VELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO",
                    {{"CODIGO", codigo}});
    GravaItem(*this, "NOME_PRODUTO_FATURAMENTO",
              descricao.IsNullOrEmpty() ? rtl::Variant("") : descricao);
}

void TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick(Component* Sender) {
    (void)Sender;
    if (!F_PesquisaGlobal5)
        return;
    // The billing product when one is typed, else the item's product: its
    // material, as the number the search text carries.
    const std::string faturamento = rtl::Trim(TextoItem(*this, "CODIGO_PRODUTO_FATURAMENTO"));
    // The two keys differ: the item holds its product's SEQUENCIAL_PRODUTO, while the billing
    // product is typed as a CODIGO_PRODUTO. Both lead to the material whose conversions limit the
    // list.
    const rtl::Variant material =
        faturamento.empty()
            ? Valor("SELECT CODIGO_MATERIAL FROM VELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :P",
                    {{"P", CampoItem(*this, "SEQUENCIAL_PRODUTO")}})
            : Valor("SELECT CODIGO_MATERIAL FROM VELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :P",
                    {{"P", faturamento}});
    // The search takes plain SQL text with no parameters, so the material is written into it. The
    // "0" format gives digits with no separators or decimals: 12345 becomes 12345 and not 12.345,
    // which SQL would read as another number.
    const rtl::Variant escolhido = Pesquisa(
        DBEdit6,
        std::string("SELECT /*PRG# 271*/ U.DESCRICAO \"Descrição\", U.CODIGO_UNIDADE_MEDIDA "
                    "\"Código\" FROM VELTA_MAT.UNIDADE_MEDIDA U"
                    " JOIN VELTA_MAT.CONVERSAO_UNIDADE C"
                    "   ON C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA"
                    " WHERE C.CODIGO_MATERIAL = ") +
            rtl::FormatFloat("0", Numero(material)) + " ORDER BY U.DESCRICAO");
    if (escolhido.IsNullOrEmpty())
        return;
    EditaItem();
    GravaItem(*this, "UNIDADE_MEDIDA_FATURAMENTO", escolhido);
    // The exit handler checks the chosen unit again and fills its description, as it does for a
    // typed one.
    DBEdit6Exit(&DBEdit6);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit(Component* Sender) {
    (void)Sender;
    if (!MainTable || !MainTable->Active() || !EmEdicao())
        return;
    const std::string unidade = rtl::Trim(TextoItem(*this, "UNIDADE_MEDIDA_FATURAMENTO"));
    // A blank unit is allowed. Its description is cleared so that the previous unit's text does
    // not stay beside an empty field.
    if (unidade.empty()) {
        GravaItem(*this, "DESC_UNIDADE_MEDIDA_FAT", rtl::Variant(""));
        return;
    }
    const std::string faturamento = rtl::Trim(TextoItem(*this, "CODIGO_PRODUTO_FATURAMENTO"));
    // The billing product decides which units are valid, and the item's own product counts only
    // when no billing product is typed. With item product A and billing product B, a unit
    // converted for A but not for B is refused.
    const std::string produto =
        faturamento.empty() ? rtl::Trim(TextoItem(*this, "CODIGO_PRODUTO")) : faturamento;
    const std::vector<rtl::Variant> achada =
        Linha(std::string("SELECT /*PRG# 271*/ U.DESCRICAO") + kUnidadesDoProduto +
                  " WHERE C.UNIDADE_MEDIDA_CONVERSAO = :CODIGO_UNIDADE_FATURAMENTO"
                  "   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO",
              {{"CODIGO_UNIDADE_FATURAMENTO", unidade}, {"CODIGO_PRODUTO", produto}});
    // No row means the product's material has no conversion to this unit. The description is
    // blanked before Abort, since nothing after it runs; the typed unit stays in the field for the
    // user to correct.
    if (achada.empty()) {
        Aviso(
            "Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas "
            "conversões de unidade do cadastro de produto.");
        GravaItem(*this, "DESC_UNIDADE_MEDIDA_FAT", rtl::Variant(""));
        rtl::Abort();
    }
    GravaItem(*this, "DESC_UNIDADE_MEDIDA_FAT", achada[0]);
}

// Stores quantity times unit value without rounding it here: 2.5 at 10.40 gives 26. Outside edit
// state it leaves the stored total alone.
void TF_DigitacaoPedidoDetalheProduto::CalculaValorFaturamento() {
    if (!MainTable || !MainTable->Active() || !EmEdicao())
        return;
    GravaItem(*this, "VALOR_TOTAL_FATURAMENTO",
              Numero(CampoItem(*this, "QUANTIDADE_FATURAMENTO")) *
                  Numero(CampoItem(*this, "VALOR_UNITARIO_FATURAMENTO")));
}
