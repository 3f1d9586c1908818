// The item form's "Patrimônio" tab, the rest of it: the asset chosen for a
// return from repair, the page "Geral" (cost object, location, responsible
// person and notes), the pages "Complemento" and "Agregado", the
// depreciation base and the item's save without its own save events.

#include <initializer_list>
#include <string>

#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/BensItemEntrada.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using inbound_items::Escreve;

namespace {

// F3 in the edit clicks its search button while that is enabled.
void LigaF3(DBEdit& edit, SpeedButton& botao) {
    // The handler keeps a reference to the button, so the button must live as long as the edit.
    edit.OnKeyDown = [&botao](Component*, Word& key, ShiftState) {
        // The click handler is looked up when the key is pressed, which lets the form link F3
        // before it assigns OnClick, as both set-up methods do.
        if (key == 114 && botao.Enabled() && botao.OnClick)
            botao.OnClick(&botao);
    };
}

}  // namespace

// Lays out one row of label, edit, search button and optional description, with y as the top of
// the edit. For y = 28 the label and text sit at 32, the edit spans x 120 to 200, the button 202
// to 224 and the text starts at 228.
void TF_Nota_Entrada_Detalhe_Item_Novo::LinhaCodigoBem(WinControl& pai, Label& rotulo,
                                                       const char* legenda, DBEdit& edit,
                                                       const char* campo, SpeedButton& botao,
                                                       DBText* texto, const char* descricao,
                                                       int y) {
    db::DataSource* fonte = cabecalho_ != nullptr ? &cabecalho_->DS_Item_Entrada : nullptr;
    rotulo.SetParent(&pai);
    rotulo.SetCaption(legenda);
    rotulo.SetBounds(8, y + 4, 110, 13);
    edit.SetParent(&pai);
    edit.SetBounds(120, y, 80, 21);
    edit.SetDataSource(fonte);
    edit.SetDataField(campo);
    botao.SetParent(&pai);
    botao.SetBounds(202, y, 22, 21);
    LigaF3(edit, botao);
    // A row without a description, such as the returned asset's, passes null for both the text and
    // its field.
    if (texto == nullptr)
        return;
    texto->SetParent(&pai);
    texto->SetBounds(228, y + 4, 300, 13);
    texto->SetDataSource(fonte);
    texto->SetDataField(descricao);
}

// Builds the controls whose state ConfiguraPatrimonioGeral sets later by operation. Without a
// header form they are placed but stay unbound.
void TF_Nota_Entrada_Detalhe_Item_Novo::MontaPatrimonioGeral() {
    db::DataSource* fonte = cabecalho_ != nullptr ? &cabecalho_->DS_Item_Entrada : nullptr;
    const auto liga = [fonte](auto& controle, const char* campo) {
        controle.SetDataSource(fonte);
        controle.SetDataField(campo);
    };
    // The asset coming back from repair.
    LinhaCodigoBem(TabSheet1, LabelCodigoBem, "Código do Bem", DBEdit29, "CODIGO_BEM", SpeedButton8,
                   nullptr, nullptr, 4);
    // Hidden from the start, since these belong to a return alone; ConfiguraPatrimonioGeral shows
    // them for 'R'.
    for (Control* c : std::initializer_list<Control*>{&LabelCodigoBem, &DBEdit29, &SpeedButton8})
        c->SetVisible(false);

    // "Localização" -> "Geral".
    TabSheet8.SetPageControl(&pcLocalizacao);
    TabSheet8.SetCaption("Geral");
    // The cost object has a panel of its own so that it can be hidden as a whole when the quantity
    // is broken down by cost object instead.
    PnlLocalizacaoObjetoGeral.SetParent(&TabSheet8);
    PnlLocalizacaoObjetoGeral.SetBounds(0, 0, 540, 30);
    LinhaCodigoBem(PnlLocalizacaoObjetoGeral, LabelObjetoCustoBem, "Objeto Custo", DBEdit23,
                   "CODIGO_OBJETO_CUSTO_BEM", SpeedButton7, &DBText8, "DESC_OBJETO_CUSTO", 4);
    LinhaCodigoBem(TabSheet8, LabelLocalBem, "Local", DBEdit28, "ID_LOCAL_BEM", SpeedButton5,
                   &DBText11, "DESC_LOCAL", 34);
    // Laid out by hand because this row holds a name in a wider edit, with no code and description
    // pair.
    LabelResponsavelBem.SetParent(&TabSheet8);
    LabelResponsavelBem.SetCaption("Responsável");
    LabelResponsavelBem.SetBounds(8, 62, 110, 13);
    DBEdit33.SetParent(&TabSheet8);
    DBEdit33.SetBounds(120, 58, 300, 21);
    liga(DBEdit33, "RESPONSAVEL_BEM");
    SpeedButton6.SetParent(&TabSheet8);
    SpeedButton6.SetBounds(422, 58, 22, 21);
    LigaF3(DBEdit33, SpeedButton6);
    LabelObservacaoLocal.SetParent(&TabSheet8);
    LabelObservacaoLocal.SetCaption("Observações");
    LabelObservacaoLocal.SetBounds(8, 86, 110, 13);
    DBMemo3.SetParent(&TabSheet8);
    DBMemo3.SetBounds(120, 84, 420, 60);
    liga(DBMemo3, "OBSERVACAO_LOCAL_BEM");

    // "Complemento" and "Agregado", after the CIAP page.
    TabSheet6.SetPageControl(&pcPatrimonio);
    TabSheet6.SetCaption("Complemento");
    DBMemo2.SetParent(&TabSheet6);
    DBMemo2.SetAlign(Align::alClient);
    liga(DBMemo2, "COMPLEMENTO_BEM");
    TabSheet7.SetPageControl(&pcPatrimonio);
    TabSheet7.SetCaption("Agregado");
    LinhaCodigoBem(TabSheet7, LabelAgregado, "Bem a ser Agregado", DBEdit35, "CODIGO_AGREGADO",
                   SpeedButton9, &DBText12, "DESC_AGREGADO", 8);

    SpeedButton8.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton8Click);
    SpeedButton7.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton7Click);
    SpeedButton5.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton5Click);
    SpeedButton6.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton6Click);
    SpeedButton9.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton9Click);
    DBEdit29.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit29Exit);
    DBEdit23.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit23Exit);
    DBEdit28.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit28Exit);
    DBEdit35.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit35Exit);
}

// A return identifies one existing asset and takes its cost object here, while the other
// operations use the breakdown page. Called by ConfiguraPatrimonio for 'A', 'T' and 'R'.
void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraPatrimonioGeral(char operacao) {
    const bool retorno = operacao == 'R';
    for (Control* c : std::initializer_list<Control*>{&LabelCodigoBem, &DBEdit29, &SpeedButton8})
        c->SetVisible(retorno);
    // Once the item carries an asset code, the edit and its search are closed, so the chosen asset
    // stays fixed.
    const bool semBem = Texto("CODIGO_BEM").empty();
    DBEdit29.SetEnabled(retorno && semBem);
    DBEdit29.SetColor(retorno && semBem ? clWindow : clMenu);
    SpeedButton8.SetEnabled(retorno && semBem);
    // Shown for operation 'A' with a quantity of exactly 1; a quantity of 2 hides the page.
    TabSheet7.SetTabVisible(operacao == 'A' && Valor("QUANTIDADE_CONVERSAO") == 1);
    PnlLocalizacaoObjetoGeral.SetVisible(retorno);
    DBEdit23.SetEnabled(retorno);
    DBEdit23.SetColor(retorno ? clWindow : clMenu);
    SpeedButton7.SetEnabled(retorno);
    if (retorno)
        pcLocalizacao.SetActivePage(&TabSheet8);
}

// Lists assets with no DATA_BAIXA; the code is the second column, hence the 2.
void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton8Click(Component*) {
    Pesquisa(DBEdit29,
             "SELECT /*PRG# 1757*/ B.DESCRICAO \"Descrição\", B.CODIGO_BEM \"Código\""
             "  FROM VELTA_FIS.BEM B WHERE B.DATA_BAIXA IS NULL ORDER BY B.DESCRICAO",
             2, {}, {"CODIGO_BEM"});
}

// The lookup returns pairs of column and value, written to the item under the same names. A column
// added to that lookup must therefore also exist on the item.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit29Exit(Component*) {
    const std::string codigo = Texto("CODIGO_BEM");
    if (codigo.empty() || !ItemEditando())
        return;
    for (const auto& [coluna, valor] : BemParaItem(codigo))
        Escreve(Item(), coluna.c_str(), valor);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton7Click(Component*) {
    Pesquisa(DBEdit23,
             "SELECT /*PRG# 1757*/ O.DESCRICAO \"Objeto Custo\", O.CODIGO_OBJETO_CUSTO \"Código\""
             "  FROM VELTA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 ORDER BY O.DESCRICAO",
             2, {}, {"CODIGO_OBJETO_CUSTO_BEM"});
}

// Refreshes the description beside the code, with the same ATIVO = 1 condition that the search
// applies.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit23Exit(Component*) {
    if (Texto("CODIGO_OBJETO_CUSTO_BEM").empty() || !ItemEditando())
        return;
    Escreve(Item(), "DESC_OBJETO_CUSTO",
            RetornaValorCampo("VELTA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO",
                              "ATIVO = 1", rtl::Variant(Valor("CODIGO_OBJETO_CUSTO_BEM"))));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton5Click(Component*) {
    // The locations of the asset's own cost object (a return from repair)
    // or of the breakdown's, and those of none.
    db::Params p;
    std::string filtro;
    // The edit is enabled only for a return, so its state tells which of the two sources applies.
    // Each branch creates just the parameter its own filter names.
    if (DBEdit23.Enabled()) {
        p.CreateParam("OBJETO").SetAsFloat(Valor("CODIGO_OBJETO_CUSTO_BEM"));
        filtro = "L.CODIGO_OBJETO_CUSTO = :OBJETO";
    } else {
        p.CreateParam("ITEM").SetAsFloat(Valor("SEQUENCIAL_ITEM_ENTRADA"));
        // Reads the breakdown from the table, so it covers the rows already posted, each of which
        // is sent at once.
        filtro =
            "L.CODIGO_OBJETO_CUSTO IN (SELECT LB.CODIGO_OBJETO_CUSTO FROM"
            " VELTA_FIS.LOCALIZACAO_BEM LB WHERE LB.SEQUENCIAL_ITEM_ENTRADA = :ITEM)";
    }
    Pesquisa(DBEdit28,
             "SELECT /*PRG# 1757*/ L.DESCRICAO \"Local\", L.ID_LOCAL \"Código\""
             "  FROM VELTA_FIS.LOCAL L WHERE (" +
                 filtro + " OR L.CODIGO_OBJETO_CUSTO IS NULL) ORDER BY L.DESCRICAO",
             2, p, {"ID_LOCAL_BEM"});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit28Exit(Component*) {
    if (Texto("ID_LOCAL_BEM").empty() || !ItemEditando())
        return;
    Escreve(Item(), "DESC_LOCAL",
            RetornaValorCampo("VELTA_FIS.LOCAL", "DESCRICAO", "ID_LOCAL", "",
                              rtl::Variant(Valor("ID_LOCAL_BEM"))));
}

// Takes the second column, the name, because RESPONSAVEL_BEM is the text shown in the edit and has
// no separate description.
void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton6Click(Component*) {
    Pesquisa(DBEdit33,
             "SELECT /*PRG# 1757*/ F.CODIGO_FUNCIONARIO \"Código\", F.NOME \"Nome\""
             "  FROM VELTA_RH.FUNCIONARIO F ORDER BY F.NOME",
             2, {}, {"RESPONSAVEL_BEM"}, true, 2);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton9Click(Component*) {
    Pesquisa(DBEdit35,
             "SELECT /*PRG# 1757*/ B.DESCRICAO \"Descrição\", B.CODIGO_BEM \"Código\""
             "  FROM VELTA_FIS.BEM B WHERE B.DATA_BAIXA IS NULL ORDER BY B.DESCRICAO",
             2, {}, {"CODIGO_AGREGADO"});
}

// Uses the same lookup as the returned asset but keeps only the description and id, stored under
// the aggregate's own columns, so the item's own asset data is not overwritten.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit35Exit(Component*) {
    if (!ItemEditando())
        return;
    const std::string codigo = Texto("CODIGO_AGREGADO");
    // Clearing the code also clears the description and the id, so no link to the former asset
    // remains.
    if (codigo.empty()) {
        Escreve(Item(), "DESC_AGREGADO", rtl::Variant(std::string()));
        Escreve(Item(), "ID_AGREGADO", rtl::Variant::Null());
        return;
    }
    for (const auto& [coluna, valor] : BemParaItem(codigo)) {
        if (coluna == "DESCRICAO_BEM")
            Escreve(Item(), "DESC_AGREGADO", valor);
        else if (coluna == "ID_BEM")
            Escreve(Item(), "ID_AGREGADO", valor);
    }
}

// Offers a new depreciation base when one of four tracked pairs differs: with the quantity going
// from 2 to 3 and the rest equal, mudou is true. The pairs are form state that must be up to date
// before the call.
void TF_Nota_Entrada_Detalhe_Item_Novo::Base_Depreciacao_Bem() {
    if (controle_patrimonial != 1 || !ItemEditando())
        return;
    const bool mudou = valor_unitario_Old != valor_unitario_new ||
                       quantidade_Old != quantidade_new || valorBaseCiapOld != valorBaseCiapNew ||
                       Custo_medio_unit_old != Custo_medio_unit_new;
    // No result means the stored base stays as it is, so the field is written only when there is a
    // value to put there.
    if (const std::optional<rtl::Currency> base =
            BaseDepreciacaoBem(Dinheiro("VALOR_BASE_DEPRECIACAO_BEM"), Valor("VALOR_UNITARIO"),
                               Dinheiro("VALOR_BASE_CIAP_BEM"), mudou))
        Escreve(Item(), "VALOR_BASE_DEPRECIACAO_BEM", rtl::Variant(base->ToDouble()));
}

// Checks the CIAP base against the unit value before saving. A reason that is not empty is shown
// and stops the save, and the false result keeps pcPatrimonioChange from reading the units again.
bool TF_Nota_Entrada_Detalhe_Item_Novo::gravaItemSemEventos() {
    const std::string motivo =
        MotivoCiapAcimaDoUnitario(Dinheiro("VALOR_BASE_CIAP_BEM"), Valor("VALOR_UNITARIO_ITEM"));
    if (!motivo.empty()) {
        MessageDlg(motivo, MsgDlgType::mtError, mbOK);
        return false;
    }
    // Passes false where the breakdown buttons pass true, so this save does not take the same
    // route as theirs.
    return GravaItemParaLinha(false);
}
