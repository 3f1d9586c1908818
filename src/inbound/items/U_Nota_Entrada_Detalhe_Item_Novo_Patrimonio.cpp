// The item form's "Patrimônio" tab beyond the initial code and the CIAP
// panel: the asset's category (with its depreciation), brand and model, the
// depreciation page, the asset units with their serial and plate numbers
// and the breakdown of the item's quantity by cost object; the tab's set-up
// by the category's operation.

#include <initializer_list>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/BensItemEntrada.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/related/MenuGrade.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using inbound_items::Escreve;

namespace {

// A template because SetColor is called on the control's own type; colour and enabled state change
// together so that a closed edit also looks closed.
template <class Edicao>
void Habilita(Edicao& c, bool habilitado) {
    c.SetEnabled(habilitado);
    c.SetColor(habilitado ? clWindow : clMenu);
}

// The optional condition narrows the lookup beyond the key, as the cost object search does with
// ATIVO = 1.
rtl::Variant Descricao(const char* tabela, const char* chave, const rtl::Variant& valor,
                       const char* condicao = "") {
    return RetornaValorCampo(tabela, "DESCRICAO", chave, condicao, valor);
}

}  // namespace

// Places and binds the controls and prepares both queries without opening them;
// ConfiguraPatrimonio and the page change open them later, once the item's number can be passed as
// parameter. Without a header form the data source is null and the item's controls stay unbound.
void TF_Nota_Entrada_Detalhe_Item_Novo::MontaPatrimonio() {
    db::DataSource* fonte = cabecalho_ != nullptr ? &cabecalho_->DS_Item_Entrada : nullptr;
    const auto liga = [fonte](auto& controle, const char* campo) {
        controle.SetDataSource(fonte);
        controle.SetDataField(campo);
    };
    PnlPatrimonioGeral.SetParent(&TabSheet1);
    // The three rows start at y = 4, 28 and 52, a step of 24 that leaves 3 pixels between edits 21
    // high.
    LinhaCodigoBem(PnlPatrimonioGeral, LabelCategoriaBem, "Categoria do Bem", DBEdit22,
                   "ID_CATEGORIA_BEM", SpeedButton3, &DBText7, "DESC_CATEGORIA", 4);
    LinhaCodigoBem(PnlPatrimonioGeral, LabelMarcaBem, "Marca", DBEdit25, "CODIGO_MARCA_BEM",
                   B_Marca, &DBText10, "DESC_MARCA_BEM", 28);
    LinhaCodigoBem(PnlPatrimonioGeral, LabelModeloBem, "Modelo", DBEdit24, "CODIGO_MODELO_BEM",
                   SpeedButton4, &DBText9, "DESC_MODELO_BEM", 52);
    PnlPatrimonioDepreciacao.SetParent(&TabSheet1);
    LabelBaseDepreciacao.SetParent(&PnlPatrimonioDepreciacao);
    LabelBaseDepreciacao.SetCaption("Valor Base Depreciação");
    LabelBaseDepreciacao.SetBounds(8, 8, 140, 13);
    DBEdit30.SetParent(&PnlPatrimonioDepreciacao);
    DBEdit30.SetBounds(150, 4, 100, 21);
    liga(DBEdit30, "VALOR_BASE_DEPRECIACAO_BEM");

    pcPatrimonio.SetParent(&TabSheet1);
    for (const auto& [pagina, legenda] :
         {std::pair{&tsSeriePlaca, "Série e Placa (Registro)"},
          std::pair{&TabSheet4, "Depreciação"}, std::pair{&TabSheet5, "Localização"},
          std::pair{&tsCiap, "CIAP"}}) {
        pagina->SetPageControl(&pcPatrimonio);
        pagina->SetCaption(legenda);
    }
    // Hooked to the page change because the units and the CIAP values are refreshed when their
    // page is entered.
    pcPatrimonio.OnChange = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::pcPatrimonioChange);

    // The units: only their numbers are typed, each stored at once.
    Q_SeriePlaca.SetDatabaseName("Data_Base");
    // SEQ numbers the units within the item by counting those with an id up to their own: ids 10,
    // 14 and 20 show as 1, 2 and 3, whatever gaps the ids have. CODIGO_BEM comes through a left
    // join, so a unit not yet tied to an asset is still listed.
    Q_SeriePlaca.SQL().SetText(framework::SqlLines({
        "SELECT /*PRG #1757*/ (SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA_BEM X",
        "         WHERE X.SEQUENCIAL_ITEM_ENTRADA = IB.SEQUENCIAL_ITEM_ENTRADA",
        "           AND X.ID_ITEM_ENTRADA_BEM <= IB.ID_ITEM_ENTRADA_BEM) SEQ,",
        "       IB.ID_ITEM_ENTRADA_BEM, B.CODIGO_BEM, IB.SEQUENCIAL_ITEM_ENTRADA, IB.ID_BEM,",
        "       IB.NUMERO_SERIE, IB.NUMERO_PLACA_REGISTRO",
        "  FROM VELTA_MAT.ITEM_ENTRADA_BEM IB",
        "  LEFT JOIN VELTA_FIS.BEM B ON B.ID_BEM = IB.ID_BEM",
        " WHERE IB.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA",
        " ORDER BY IB.ID_ITEM_ENTRADA_BEM",
    }));
    // The row is found by the OLD_ value, the id it had when it was read. SEQ and CODIGO_BEM are
    // left out, being a computed column and one of the joined table.
    UPD_SeriePlaca.ModifySQL().SetText(
        "UPDATE VELTA_MAT.ITEM_ENTRADA_BEM SET ID_ITEM_ENTRADA_BEM = :ID_ITEM_ENTRADA_BEM,"
        " SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA, ID_BEM = :ID_BEM,"
        " NUMERO_SERIE = :NUMERO_SERIE, NUMERO_PLACA_REGISTRO = :NUMERO_PLACA_REGISTRO"
        " WHERE ID_ITEM_ENTRADA_BEM = :OLD_ID_ITEM_ENTRADA_BEM");
    Q_SeriePlaca.SetCachedUpdates(true);
    Q_SeriePlaca.SetUpdateObject(&UPD_SeriePlaca);
    // Abort raises the silent exception, so an insert or delete started from the grid is dropped
    // without a message and the set of units stays as the query returned it.
    Q_SeriePlaca.BeforeInsert = [](db::Dataset&) { rtl::Abort(); };
    Q_SeriePlaca.BeforeDelete = [](db::Dataset&) { rtl::Abort(); };
    // Puts the current item's number on the row before it is posted, so the update writes that
    // link back along with the typed numbers.
    Q_SeriePlaca.BeforePost = [this](db::Dataset& d) {
        d.FieldByName("SEQUENCIAL_ITEM_ENTRADA").SetAsFloat(Valor("SEQUENCIAL_ITEM_ENTRADA"));
    };
    // With cached updates a post stays in memory, so the change is sent here at once and the cache
    // is then cleared. Without this pair the typed numbers would not reach the table.
    Q_SeriePlaca.AfterPost = [this](db::Dataset&) {
        Q_SeriePlaca.ApplyUpdates();
        Q_SeriePlaca.CommitUpdates();
    };
    dbgSeriePlaca.SetParent(&tsSeriePlaca);
    dbgSeriePlaca.SetDataSource(&DS_SeriePlaca);
    // The flag at the end makes a column read-only; it is set for the two columns that the update
    // statement does not write.
    for (const auto& [campo, legenda, largura, leitura] :
         {std::tuple{"SEQ", "Seq", 40, true}, std::tuple{"CODIGO_BEM", "Código Bem", 90, true},
          std::tuple{"NUMERO_SERIE", "Número de Série", 160, false},
          std::tuple{"NUMERO_PLACA_REGISTRO", "Número Placa (Registro)", 160, false}})
        dbgSeriePlaca.AddColumn(campo, legenda, largura).ReadOnly = leitura;

    // Depreciation.
    const auto par = [&](Label& l, const char* legenda, DBEdit& e, const char* campo, int x,
                         int y) {
        l.SetParent(&TabSheet4);
        l.SetCaption(legenda);
        l.SetBounds(x, y + 4, 80, 13);
        e.SetParent(&TabSheet4);
        e.SetBounds(x + 84, y, 80, 21);
        liga(e, campo);
    };
    // Labels take 80 pixels and the edit starts 84 to the right of x, so the second column at x =
    // 200 has its edit at 284, in line with DBText19 below.
    par(LabelTaxaAnual, "Taxa Anual %", DBEdit31, "TAXA_DEPRECIACAO_BEM", 8, 4);
    par(LabelVidaUtil, "Vida Útil ano(s)", DBEdit27, "VIDA_UTIL_BEM", 8, 28);
    par(Label43, "Acumulada", DBEdit32, "VALOR_DEPRECIACAO_ACUMULADA", 200, 4);
    LabelValorBase.SetParent(&TabSheet4);
    LabelValorBase.SetCaption("Valor Base");
    LabelValorBase.SetBounds(200, 32, 80, 13);
    DBText19.SetParent(&TabSheet4);
    DBText19.SetBounds(284, 32, 100, 13);
    // Shows the same field that DBEdit30 edits in the panel, so the base value can be read beside
    // the rate without a second place to type it.
    liga(DBText19, "VALOR_BASE_DEPRECIACAO_BEM");

    // The breakdown of the item's quantity by cost object.
    pcLocalizacao.SetParent(&TabSheet5);
    TabSheet9.SetPageControl(&pcLocalizacao);
    TabSheet9.SetCaption("Objeto Custo");
    Q_Localizacao_Bem.SetDatabaseName("Data_Base");
    // The inner join supplies the description of the cost object for display; a row whose object
    // has no match would not be listed.
    Q_Localizacao_Bem.SQL().SetText(framework::SqlLines({
        "SELECT /*PRG #1757*/ L.*, O.DESCRICAO FROM VELTA_FIS.LOCALIZACAO_BEM L",
        "  JOIN VELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = L.CODIGO_OBJETO_CUSTO",
        " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA",
        " ORDER BY L.ID_LOCALIZACAO_BEM",
    }));
    // DESCRICAO is missing from the insert and update on purpose of the table's shape: it belongs
    // to OBJETO_CUSTO and is filled in the dataset for display only.
    Upd_Localizacao_Bem.InsertSQL().SetText(
        "INSERT INTO VELTA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA,"
        " CODIGO_OBJETO_CUSTO, QUANTIDADE) VALUES (:ID_LOCALIZACAO_BEM, :SEQUENCIAL_ITEM_ENTRADA,"
        " :CODIGO_OBJETO_CUSTO, :QUANTIDADE)");
    Upd_Localizacao_Bem.ModifySQL().SetText(
        "UPDATE VELTA_FIS.LOCALIZACAO_BEM SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,"
        " QUANTIDADE = :QUANTIDADE WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM");
    Upd_Localizacao_Bem.DeleteSQL().SetText(
        "DELETE FROM VELTA_FIS.LOCALIZACAO_BEM WHERE ID_LOCALIZACAO_BEM = :OLD_ID_LOCALIZACAO_BEM");
    Q_Localizacao_Bem.SetCachedUpdates(true);
    Q_Localizacao_Bem.SetUpdateObject(&Upd_Localizacao_Bem);
    // Key and item link are set as soon as the row is opened, since the grid has no columns for
    // them and the insert statement needs both.
    Q_Localizacao_Bem.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName("ID_LOCALIZACAO_BEM")
            .SetAsFloat(ProximoValorSequencia("velta_fis.sq_localizacao_bem"));
        d.FieldByName("SEQUENCIAL_ITEM_ENTRADA").SetAsFloat(Valor("SEQUENCIAL_ITEM_ENTRADA"));
    };
    // Shared by post and delete. The change is sent to the database before the total is taken, so
    // that the total counts the row just stored or no longer counts the one removed.
    const auto grava = [this](db::Dataset&) {
        Q_Localizacao_Bem.ApplyUpdates();
        Q_Localizacao_Bem.CommitUpdates();
        TotalObjetoCusto();
    };
    Q_Localizacao_Bem.AfterPost = grava;
    Q_Localizacao_Bem.AfterDelete = grava;
    cxGrid1.SetParent(&TabSheet9);
    cxGrid1.SetDataSource(&DS_Localizacao_Bem);
    cxGrid1.AddColumn("CODIGO_OBJETO_CUSTO", "Objeto Custo", 90);
    cxGrid1.AddColumn("DESCRICAO", "Descrição", 260).ReadOnly = true;
    cxGrid1.AddColumn("QUANTIDADE", "Quantidade", 80);
    // Key 114 is F3, and index 0 is the cost object code because that column is added first;
    // moving the columns would break the shortcut.
    cxGrid1.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == 114 && cxGrid1.SelectedIndex() == 0)
            cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesButtonClick(&cxGrid1);
    };
    LabelTotalObjeto.SetParent(&TabSheet9);
    for (Button* b : {&b_AdicionaHistorico, &b_ExcluiHistorico})
        b->SetParent(&TabSheet9);
    b_AdicionaHistorico.SetCaption("Adiciona");
    b_ExcluiHistorico.SetCaption("Exclui   ");
    b_AdicionaHistorico.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_AdicionaHistoricoClick);
    b_ExcluiHistorico.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_ExcluiHistoricoClick);
    // The menu entries call the same handlers as the two buttons, so Insert and Ctrl+Delete go
    // through the same item save and confirmation.
    inbound::MontaMenuGrade(cxGrid1, PopupMenu4,
                            {{&MenuItem1, "Adiciona", ShortCut(VK_INSERT, 0),
                              [this] { b_AdicionaHistoricoClick(&MenuItem1); }},
                             {&MenuItem2, "Exclui", ShortCut(VK_DELETE, ssCtrl),
                              [this] { b_ExcluiHistoricoClick(&MenuItem2); }}});

    // The search buttons choose a code, and the exit handlers below turn it into ids, descriptions
    // and rates on the item.
    SpeedButton3.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton3Click);
    B_Marca.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::B_MarcaClick);
    SpeedButton4.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton4Click);
    DBEdit22.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit22Exit);
    DBEdit25.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit25Exit);
    DBEdit24.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit24Exit);
    DBEdit31.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit31Exit);
}

// Sets pages and edits by the operation, then loads the data. 'R' is the return and hides what
// describes a new asset; 'A' and 'T' differ here in the accumulated depreciation, which 'A' hides.
// Any other operation leaves the tab as it stands.
void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraPatrimonio() {
    if (controle_patrimonial != 1) {
        TabSheet7.SetTabVisible(false);
        TabSheet9.SetTabVisible(false);
        return;
    }
    const char operacao = vOperacaoControlePatrimonial;
    if (operacao != 'A' && operacao != 'T' && operacao != 'R')
        return;
    const bool retorno = operacao == 'R';
    // Comes first because a return makes "Geral" the active location page there; the later switch
    // to TabSheet9 is skipped for a return, as that page is then hidden.
    ConfiguraPatrimonioGeral(operacao);
    DBEdit21.SetReadOnly(retorno);
    DBEdit21.SetColor(retorno ? clMenu : clWindow);
    PnlPatrimonioGeral.SetVisible(!retorno);
    TabSheet4.SetTabVisible(!retorno);
    PnlPatrimonioDepreciacao.SetVisible(!retorno);
    Label43.SetVisible(operacao != 'A');
    DBEdit32.SetVisible(operacao != 'A');
    TabSheet9.SetTabVisible(!retorno);
    tsSeriePlaca.SetTabVisible(!retorno);
    tsCiap.SetTabVisible(!retorno);
    // A return opens on the location page, because the serial number page has just been hidden for
    // it.
    pcPatrimonio.SetActivePage(retorno ? &TabSheet5 : &tsSeriePlaca);
    // Must follow the lines that show the depreciation page and panel, since it may hide them
    // again for an item that does not depreciate.
    if (PnlPatrimonioGeral.Visible())
        AplicaDepreciacaoCategoria(false);
    if (TabSheet9.TabVisible())
        pcLocalizacao.SetActivePage(&TabSheet9);
    AbreLocalizacaoBem();
    // An item still being inserted skips the units here; they are read when their page is entered.
    if (Item().State() != db::DatasetState::Insert)
        AbreSeriePlaca();
}

// Has two uses. With copiaTaxa, after the category was edited, the category's flag, description
// and rate are copied to the item. Without it, during set-up, the flag already on the item decides
// and nothing is written. The category is read in both cases because its rate decides whether the
// rate edits are open.
void TF_Nota_Entrada_Detalhe_Item_Novo::AplicaDepreciacaoCategoria(bool copiaTaxa) {
    const rtl::Variant categoria = Item().FieldByName("ID_CATEGORIA_BEM").Value();
    const auto linha =
        categoria.IsNullOrEmpty()
            ? std::nullopt
            : framework::FirstRow(
                  "SELECT /*PRG #1757*/ C.CALCULAR_DEPRECIACAO, NVL(C.TAXA_DEPRECIACAO, 0)"
                  " TAXA_DEPRECIACAO, C.DESCRICAO FROM VELTA_FIS.CATEGORIA C"
                  " WHERE C.ID_CATEGORIA = :CATEGORIA",
                  [&] {
                      db::Params p;
                      p.CreateParam("CATEGORIA").SetValue(categoria);
                      return p;
                  }());
    // When copying, an empty or unknown category counts as 0, so it does not depreciate.
    const double calcula =
        copiaTaxa ? (linha ? inbound_items::Numero(linha->Field("CALCULAR_DEPRECIACAO")) : 0)
                  : Valor("CALCULAR_DEPRECIACAO");
    // A missing category row also clears the description, so the text of the former category does
    // not remain beside the new code.
    if (copiaTaxa && ItemEditando()) {
        Escreve(Item(), "DESC_CATEGORIA", linha ? linha->Field("DESCRICAO") : rtl::Variant::Null());
        Escreve(Item(), "CALCULAR_DEPRECIACAO", calcula);
    }
    if (calcula != 1) {
        TabSheet4.SetTabVisible(false);
        // Only the set-up hides the base value panel; after a category change the page alone goes.
        if (!copiaTaxa)
            PnlPatrimonioDepreciacao.SetVisible(false);
        return;
    }
    TabSheet4.SetTabVisible(true);
    const double taxa = linha ? inbound_items::Numero(linha->Field("TAXA_DEPRECIACAO")) : 0;
    // A zero rate is not copied, which keeps what was typed and avoids dividing by zero. A rate of
    // 20 % gives a useful life of 100 / 20 = 5 years.
    if (copiaTaxa && taxa != 0 && ItemEditando()) {
        Escreve(Item(), "TAXA_DEPRECIACAO_BEM", taxa);
        Escreve(Item(), "VIDA_UTIL_BEM", 100 / taxa);
    }
    // A rate fixed by the category closes both edits; with a zero rate they open for typing, and
    // DBEdit31Exit then derives the life.
    Habilita(DBEdit27, taxa == 0);
    Habilita(DBEdit31, taxa == 0);
}

// Category, brand and model are searched by their description (the second
// column); the code is what the edit takes.
void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton3Click(Component*) {
    // The number after the statement is the position of the column the edit takes: 1 here, where
    // the code comes first, and 2 in the searches that list the description first.
    Pesquisa(DBEdit22,
             "SELECT /*PRG# 1757*/ C.ID_CATEGORIA \"Categoria\", C.DESCRICAO \"Descrição\""
             "  FROM VELTA_FIS.CATEGORIA C ORDER BY C.DESCRICAO",
             1, {}, {"ID_CATEGORIA_BEM"}, true, 2);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_MarcaClick(Component*) {
    Pesquisa(DBEdit25,
             "SELECT /*PRG# 1757*/ M.CODIGO_MARCA_BEM \"Código\", M.DESCRICAO \"Marca\""
             "  FROM VELTA_FIS.MARCA_BEM M ORDER BY M.DESCRICAO",
             1, {}, {"CODIGO_MARCA_BEM"}, true, 2);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton4Click(Component*) {
    // The models of the chosen brand (none before a brand is chosen).
    db::Params p;
    // Filters by the brand's id and not by its typed code, so DBEdit25Exit must have resolved the
    // code first.
    p.CreateParam("MARCA").SetAsFloat(Valor("ID_MARCA_BEM"));
    Pesquisa(DBEdit24,
             "SELECT /*PRG# 1757*/ M.CODIGO_MODELO_BEM \"Código\", M.DESCRICAO \"Modelo\""
             "  FROM VELTA_FIS.MODELO_BEM M WHERE M.ID_MARCA_BEM = :MARCA ORDER BY M.DESCRICAO",
             1, p, {"CODIGO_MODELO_BEM"}, true, 2);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit22Exit(Component*) {
    if (ItemEditando())
        AplicaDepreciacaoCategoria(true);
}

// Turns the typed code into the brand's id and description. An unknown code sets both to null, and
// with no id DBEdit24Exit then accepts no model.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit25Exit(Component*) {
    if (Texto("CODIGO_MARCA_BEM").empty() || !ItemEditando())
        return;
    db::Params p;
    p.CreateParam("CODIGO").SetAsString(Texto("CODIGO_MARCA_BEM"));
    const auto marca = framework::FirstRow(
        "SELECT /*PRG# 1757*/ M.ID_MARCA_BEM, M.DESCRICAO FROM VELTA_FIS.MARCA_BEM M"
        " WHERE M.CODIGO_MARCA_BEM = :CODIGO",
        p);
    Escreve(Item(), "ID_MARCA_BEM", marca ? marca->Field("ID_MARCA_BEM") : rtl::Variant::Null());
    Escreve(Item(), "DESC_MARCA_BEM", marca ? marca->Field("DESCRICAO") : rtl::Variant::Null());
}

// The model is looked up by code and brand id together, so a code that exists under another brand
// is not taken. It therefore needs the brand resolved beforehand and does nothing without it.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit24Exit(Component*) {
    if (Texto("CODIGO_MODELO_BEM").empty() || Texto("ID_MARCA_BEM").empty() || !ItemEditando())
        return;
    db::Params p;
    p.CreateParam("CODIGO").SetAsString(Texto("CODIGO_MODELO_BEM"));
    p.CreateParam("MARCA").SetAsFloat(Valor("ID_MARCA_BEM"));
    const auto modelo = framework::FirstRow(
        "SELECT /*PRG# 1757*/ M.ID_MODELO_BEM, M.DESCRICAO FROM VELTA_FIS.MODELO_BEM M"
        " WHERE M.CODIGO_MODELO_BEM = :CODIGO AND M.ID_MARCA_BEM = :MARCA",
        p);
    Escreve(Item(), "ID_MODELO_BEM",
            modelo ? modelo->Field("ID_MODELO_BEM") : rtl::Variant::Null());
    Escreve(Item(), "DESC_MODELO_BEM", modelo ? modelo->Field("DESCRICAO") : rtl::Variant::Null());
}

// Derives the useful life from the typed rate: 10 % gives 10 years, 25 % gives 4. A zero rate
// stores 0 instead of dividing by it.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit31Exit(Component*) {
    if (!ItemEditando())
        return;
    const double taxa = Valor("TAXA_DEPRECIACAO_BEM");
    Escreve(Item(), "VIDA_UTIL_BEM", taxa != 0 ? 100 / taxa : 0.0);
}

// Closed before the parameter changes, so that the reopened query reads the current item's units.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreSeriePlaca() {
    Q_SeriePlaca.Close();
    Q_SeriePlaca.ParamByName("SEQUENCIAL_ITEM_ENTRADA")
        .SetAsFloat(Valor("SEQUENCIAL_ITEM_ENTRADA"));
    Q_SeriePlaca.Open();
    // Set on each opening because the state belongs to the note: with SITUACAO "F" the numbers can
    // be read but not typed.
    dbgSeriePlaca.SetReadOnly(NotaTexto("SITUACAO") == "F");
}

// Entering the units page reads them afresh. If none are found while the item is being edited, the
// item is saved and the query repeated, so units present after the save appear at once; a refused
// save leaves the grid empty.
void TF_Nota_Entrada_Detalhe_Item_Novo::pcPatrimonioChange(Component*) {
    if (pcPatrimonio.ActivePage() == &tsCiap) {
        HabilitaValorParcelasCiap();
        return;
    }
    if (pcPatrimonio.ActivePage() != &tsSeriePlaca)
        return;
    AbreSeriePlaca();
    if (Q_SeriePlaca.IsEmpty() && ItemEditando() && gravaItemSemEventos())
        AbreSeriePlaca();
}

// Sums the rows while walking the dataset, then returns to the first one so the grid does not open
// at the end. The label shows the sum without decimals, while qtde_objeto keeps it in full.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreLocalizacaoBem() {
    Q_Localizacao_Bem.Close();
    Q_Localizacao_Bem.ParamByName("SEQUENCIAL_ITEM_ENTRADA")
        .SetAsFloat(Valor("SEQUENCIAL_ITEM_ENTRADA"));
    Q_Localizacao_Bem.Open();
    Q_Localizacao_Bem.FieldByName("QUANTIDADE").SetDisplayFormat("0");
    double quantidade = 0;
    for (Q_Localizacao_Bem.First(); !Q_Localizacao_Bem.Eof(); Q_Localizacao_Bem.Next())
        quantidade += inbound_items::NumeroCampo(Q_Localizacao_Bem, "QUANTIDADE");
    Q_Localizacao_Bem.First();
    qtde_objeto = quantidade;
    LabelTotalObjeto.SetCaption(rtl::FormatFloat("0", quantidade));
}

// Takes the total by the item's number instead of walking the grid's dataset, so the current row
// does not move. With a purchase quantity of 10, rows of 6 and 4 pass silently and rows of 6 and 5
// bring the message. It runs after the row was sent, so it informs and does not undo.
void TF_Nota_Entrada_Detalhe_Item_Novo::TotalObjetoCusto() {
    const double quantidade = TotalLocalizacaoBem(Valor("SEQUENCIAL_ITEM_ENTRADA"));
    qtde_objeto = quantidade;
    LabelTotalObjeto.SetCaption(rtl::FormatFloat("0", quantidade));
    if (quantidade > 0 && quantidade > Valor("QUANTIDADE_CONVERSAO")) {
        MessageDlg(
            "A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da "
            "Nota! ",
            MsgDlgType::mtError, mbOK);
        if (cxGrid1.CanFocus())
            cxGrid1.SetFocus();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_AdicionaHistoricoClick(Component*) {
    // The rows belong to a stored item (saved through the header's item
    // checks, as the distribution lines).
    if (ItemEditando() && !GravaItemParaLinha(true))
        return;
    // The query may still be closed if the set-up ended early for the operation, and a row can be
    // inserted only into an open dataset.
    if (!Q_Localizacao_Bem.Active())
        AbreLocalizacaoBem();
    if (cxGrid1.CanFocus())
        cxGrid1.SetFocus();
    // Starts the AfterInsert handler, which supplies the key and the item link; nothing is stored
    // until the row is posted.
    Q_Localizacao_Bem.Insert();
}

// The item is saved first, as when adding, and a refused save stops the deletion. The row is
// removed from the table by the AfterDelete handler.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_ExcluiHistoricoClick(Component*) {
    if (ItemEditando() && !GravaItemParaLinha(true))
        return;
    if (!Q_Localizacao_Bem.Active() || Q_Localizacao_Bem.IsEmpty())
        return;
    if (MessageDlg("Deseja excluir registro?", MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    Q_Localizacao_Bem.Delete();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesButtonClick(
    Component*) {
    // The search form is shared and created on first use, then kept for later searches.
    if (F_PesquisaGlobal2 == nullptr)
        F_PesquisaGlobal2 = App().CreateForm<TF_PesquisaGlobal2>();
    const rtl::Variant escolhido = F_PesquisaGlobal2->Open(
        "SELECT /*PRG# 1757*/ O.DESCRICAO \"Objeto Custo\", O.CODIGO_OBJETO_CUSTO \"Código\""
        "  FROM VELTA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 ORDER BY O.DESCRICAO",
        2, 1, 1, pgStyle::pgWordSearch, {});
    // Closing the search without a choice gives an empty value, and the row then keeps its code.
    if (!escolhido.IsNullOrEmpty())
        cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesValidate(escolhido);
}

// Puts code and description into the current row without posting it, so the store and the new
// total follow when the grid posts.
void TF_Nota_Entrada_Detalhe_Item_Novo::cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesValidate(
    const rtl::Variant& codigo) {
    db::Dataset& d = Q_Localizacao_Bem;
    if (!d.Active())
        return;
    // Fields accept values only in an edit state; a row already being inserted or edited is left
    // in its state so that its other values stay.
    if (d.State() == db::DatasetState::Browse)
        d.Edit();
    d.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(codigo);
    d.FieldByName("DESCRICAO")
        .SetValue(Descricao("VELTA_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO", codigo, "ATIVO = 1"));
}
