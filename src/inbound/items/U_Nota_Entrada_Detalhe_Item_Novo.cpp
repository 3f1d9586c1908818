// The item form of the inbound-invoice header: its controls and bindings,
// the set-up on show, closing and saving, the release boxes and the credit
// boxes.

#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include <cmath>
#include <exception>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "framework/global/TelaEmCodigo.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/BensItemEntrada.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/CiapItemEntrada.h"
#include "inbound/items/LoteValidadeItem.h"
#include "inbound/rules/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "inbound/rules/ValidacoesImpostoEntrada.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

// Set by the first instance constructed while it is null and cleared by that same instance's
// destructor. A second form open at the same time does not take it over, and once the first is
// gone it stays null until another form is constructed.
TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo = nullptr;

// The controls are built and bound here, before any item is shown. A null header is accepted for
// the binding, since the data source is then null too, but reading the item later needs either
// MainTable or a header.
TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo(
    Component* AOwner, TF_Nota_Entrada_Detalhe_Novo* cabecalho)
    : TF_DetailGrid2(AOwner, "F_Nota_Entrada_Detalhe_Item_Novo"), cabecalho_(cabecalho) {
    if (F_Nota_Entrada_Detalhe_Item_Novo == nullptr)
        F_Nota_Entrada_Detalhe_Item_Novo = this;
    SetCaption("Detalhes Item Entrada");
    SetWidth(980);
    Monta();
    MontaTabs();
    MontaQuadros();
    MontaAbas();
    MontaPrevidencia();
    MontaPatrimonio();
    MontaPatrimonioGeral();
    LigaPesquisas();
    // The first tab stop is the material code, the field whose exit starts the filling of the
    // item.
    FirstTabField = &DBEdit1;
    OnShow = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::FormShow);
    Create<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>(this);
}

// The comparison matters when two forms exist: destroying the later one must leave the pointer to
// the first in place.
TF_Nota_Entrada_Detalhe_Item_Novo::~TF_Nota_Entrada_Detalhe_Item_Novo() {
    if (F_Nota_Entrada_Detalhe_Item_Novo == this)
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
}

// MainTable wins when it is set; otherwise the header's own item dataset is used. That fallback
// dereferences the header, so a form without MainTable must have one. The result is a live
// reference, so edits through it change the row the controls show.
db::Dataset& TF_Nota_Entrada_Detalhe_Item_Novo::Item() const {
    if (MainTable != nullptr)
        return *MainTable;
    return cabecalho_->Q_Item_Entrada;
}

// May be null, either because there is no header or because the header has no MainTable, so the
// invoice readers below test it before looking for a field.
db::Dataset* TF_Nota_Entrada_Detalhe_Item_Novo::Nota() const {
    return cabecalho_ != nullptr ? cabecalho_->MainTable : nullptr;
}

// An absent column, a Null and a stored zero all give 0. Where an unset value must be told apart
// from zero, test Texto(...).empty() as well, as FormClose does for the purchase quantity.
double TF_Nota_Entrada_Detalhe_Item_Novo::Valor(std::string_view campo) const {
    db::Field* f = Item().FindField(campo);
    return (f == nullptr || f->IsNull()) ? 0 : f->AsFloat();
}

// The amount is converted from the field's Variant and never passes through AsFloat as in Valor.
// Only an absent column is handled here; a Null goes on to CurrencyOf.
rtl::Currency TF_Nota_Entrada_Detalhe_Item_Novo::Dinheiro(std::string_view campo) const {
    db::Field* f = Item().FindField(campo);
    return f == nullptr ? rtl::Currency() : rtl::CurrencyOf(f->Value());
}

// Absent and Null both become the empty string, which is what the release boxes test to learn that
// no tax situation has been entered.
std::string TF_Nota_Entrada_Detalhe_Item_Novo::Texto(std::string_view campo) const {
    db::Field* f = Item().FindField(campo);
    return (f == nullptr || f->IsNull()) ? std::string() : f->AsString();
}

// Same rule as Valor for the invoice row, with one more case giving 0: no invoice dataset at all.
double TF_Nota_Entrada_Detalhe_Item_Novo::NotaValor(std::string_view campo) const {
    db::Dataset* n = Nota();
    db::Field* f = n != nullptr ? n->FindField(campo) : nullptr;
    return (f == nullptr || f->IsNull()) ? 0 : f->AsFloat();
}

rtl::Currency TF_Nota_Entrada_Detalhe_Item_Novo::NotaDinheiro(std::string_view campo) const {
    db::Dataset* n = Nota();
    db::Field* f = n != nullptr ? n->FindField(campo) : nullptr;
    return f == nullptr ? rtl::Currency() : rtl::CurrencyOf(f->Value());
}

std::string TF_Nota_Entrada_Detalhe_Item_Novo::NotaTexto(std::string_view campo) const {
    db::Dataset* n = Nota();
    db::Field* f = n != nullptr ? n->FindField(campo) : nullptr;
    return (f == nullptr || f->IsNull()) ? std::string() : f->AsString();
}

// The configuration is read inside the lambda, so it is needed only when the kept readings have no
// entry under this key. An unset country gives 0.
double TF_Nota_Entrada_Detalhe_Item_Novo::PaisEmpresa() const {
    return leituras_.Valor<double>("CODIGO_PAIS_EMPRESA", [] {
        const rtl::Variant pais = ValorConfiguracao("CODIGO_PAIS_EMPRESA");
        return pais.IsNullOrEmpty() ? 0.0 : pais.AsFloat();
    });
}

// The CST is part of the key, so each tax situation has its own kept reading and changing the
// item's CST cannot return the type of the previous one.
rtl::Variant TF_Nota_Entrada_Detalhe_Item_Novo::TipoTributacaoSituacao(
    const std::string& cst) const {
    return leituras_.Valor<rtl::Variant>(
        inbound_items::LeiturasExibicao::Chave("CODIGO_TIPO_TRIBUTACAO", {cst}), [&] {
            return RetornaValorCampo("VELTA_FIS.SITUACAO_TRIBUTARIA", "CODIGO_TIPO_TRIBUTACAO",
                                     "CODIGO_SITUACAO_TRIBUTARIA", "", rtl::Variant(cst));
        });
}

// Fills categoria_ with the flags of the invoice's category in one read, so that CategoriaValor
// does not query for each of them. Each column is aliased to its plain name because that name
// becomes the map key. With no row, or on an error, the map is left empty and CategoriaValor falls
// back to single queries.
void TF_Nota_Entrada_Detalhe_Item_Novo::LeCategoria() {
    try {
        db::Params p;
        p.CreateParam("CATEGORIA").SetAsFloat(NotaValor("SEQUENCIAL_CATEGORIA_ENTRADA"));
        // Read from the statement itself: the row's columns go straight into
        // the entries kept from the last showing (the same names every time).
        db::Statement linha = framework::DataBase().Prepare(
            "SELECT /*PRG #1757*/ NVL(C.NOTA_TRANSFERENCIA_ICMS, 0) NOTA_TRANSFERENCIA_ICMS,"
            "       NVL(C.POSSUI_REGIME_ESPECIAL, 0) POSSUI_REGIME_ESPECIAL,"
            "       NVL(C.DEVOLUCAO, 0) DEVOLUCAO, NVL(C.ESTOQUE, 0) ESTOQUE,"
            "       NVL(C.CREDITA_ICMS, 0) CREDITA_ICMS, NVL(C.CREDITA_IPI, 0) CREDITA_IPI,"
            "       NVL(C.IMPORTACAO, 0) IMPORTACAO,"
            "       NVL(C.SOLICITAR_BOLETIM_OCORRENCIA, 0) SOLICITAR_BOLETIM_OCORRENCIA,"
            "       NVL(C.UTILIZA_QUANTIDADE_CAIXA, 0) UTILIZA_QUANTIDADE_CAIXA,"
            "       NVL(C.OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) OBJETO_CUSTO_ITEM_NOTA_ENTRADA,"
            "       NVL(C.INFORMAR_EQUIPAMENTO_ITEM, 0) INFORMAR_EQUIPAMENTO_ITEM,"
            "       NVL(C.INFORMAR_QTDE_AUX_MOV_ESTOQUE, 0) INFORMAR_QTDE_AUX_MOV_ESTOQUE"
            "  FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"
            " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA");
        linha.Bind(p);
        if (!linha.Step()) {
            // The values of the category read before must go, or they would be taken for the
            // current one's.
            linha.Reset();
            categoria_.clear();
            return;
        }
        // Entries are overwritten in place, not cleared first. The statement gives 12 columns, so
        // a map already holding those 12 names passes the size test and each value is replaced;
        // only a map with more entries than columns is emptied. This relies on the column names
        // being the same at every call.
        const int colunas = linha.ColumnCount();
        // Only this row's columns stay.
        if (categoria_.size() > static_cast<std::size_t>(colunas))
            categoria_.clear();
        for (int i = 0; i < colunas; ++i) {
            const rtl::Variant v = linha.Value(i);
            categoria_.insert_or_assign(linha.ColumnName(i), v.IsNullOrEmpty() ? 0 : v.AsFloat());
        }
        linha.Reset();
    } catch (...) {
        // An error halfway through the loop would leave flags of two categories mixed in the map,
        // so it is emptied before the error goes on to the caller.
        categoria_.clear();
        throw;
    }
}

// Looks in the map first. A column that LeCategoria does not select, or any column while the map
// is empty, costs one query per call, as the answer is not stored. The name becomes part of the
// select expression, so it must be a column of the category table. No row gives 0.
double TF_Nota_Entrada_Detalhe_Item_Novo::CategoriaValor(std::string_view campo) const {
    if (const auto lido = categoria_.find(campo); lido != categoria_.end())
        return lido->second;
    const rtl::Variant v = RetornaValorCampo(
        "VELTA_MAT.CATEGORIA_NOTA_ENTRADA", std::string("NVL(").append(campo).append(", 0)"),
        "SEQUENCIAL_CATEGORIA_ENTRADA", "",
        rtl::Variant(NotaValor("SEQUENCIAL_CATEGORIA_ENTRADA")));
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// The category number is in the key, so an invoice whose category changes gets a new reading
// instead of the former category's control.
ControlePatrimonial TF_Nota_Entrada_Detalhe_Item_Novo::ControleDaCategoria() const {
    const double categoria = NotaValor("SEQUENCIAL_CATEGORIA_ENTRADA");
    return leituras_.Valor<ControlePatrimonial>(
        inbound_items::LeiturasExibicao::Chave("CONTROLE_PATRIMONIAL", {}, {categoria}),
        [&] { return ControlePatrimonialCategoria(categoria); });
}

// The result depends on both the CST and the category, hence both in the key; with the CST alone,
// a change of category would bring back the old reading.
LeituraSituacaoICMS TF_Nota_Entrada_Detalhe_Item_Novo::SituacaoICMSLida(
    const std::string& cst) const {
    const std::string categoria = NotaTexto("SEQUENCIAL_CATEGORIA_ENTRADA");
    return leituras_.Valor<LeituraSituacaoICMS>(
        inbound_items::LeiturasExibicao::Chave("SITUACAO_ICMS", {cst, categoria}),
        [&] { return LeSituacaoICMS(cst, categoria); });
}

// Gathers from three places: the item row, the invoice's entry date and the category's asset
// control. Numbers not filled in arrive as 0, so an item without CIAP gives gerarCiap 0 and
// numeroParcelas 0. The entry date travels as a plain number.
CiapItem TF_Nota_Entrada_Detalhe_Item_Novo::CiapDaTela() const {
    const ControlePatrimonial c = ControleDaCategoria();
    CiapItem item;
    item.sequencialItemEntrada = Valor("SEQUENCIAL_ITEM_ENTRADA");
    item.controlePatrimonial = c.controle;
    item.operacao = c.operacao;
    item.gerarCiap = static_cast<int>(Valor("GERAR_CIAP_BEM"));
    item.numeroParcelas = static_cast<int>(Valor("NUMERO_PARCELA_CIAP_BEM"));
    item.valorCredito = Dinheiro("VALOR_BASE_CIAP_BEM");
    item.dataEntrada = NotaValor("DATA_ENTRADA");
    return item;
}

db::DataSource* TF_Nota_Entrada_Detalhe_Item_Novo::FonteItem() const {
    return cabecalho_ != nullptr ? &cabecalho_->DS_Item_Entrada : nullptr;
}

// The click handlers of the release and credit boxes return at once when this is false, so a box
// that changes while the row is only being browsed writes nothing to it.
bool TF_Nota_Entrada_Detalhe_Item_Novo::ItemEditando() const {
    const db::DatasetState s = Item().State();
    return s == db::DatasetState::Edit || s == db::DatasetState::Insert;
}

// Sets parents, captions, bindings and events of the top panel, the credit group and the taxation
// group. The three local helpers keep parent, caption and column of a control in one call; the
// data source they share is null when there is no header.
void TF_Nota_Entrada_Detalhe_Item_Novo::Monta() {
    db::DataSource* fonte = cabecalho_ != nullptr ? &cabecalho_->DS_Item_Entrada : nullptr;
    const auto liga = [fonte](auto& controle, const char* campo) {
        controle.SetDataSource(fonte);
        controle.SetDataField(campo);
    };
    const auto par = [&](WinControl& pai, Label& rotulo, const char* legenda, auto& edit,
                         const char* campo) {
        rotulo.SetParent(&pai);
        rotulo.SetCaption(legenda);
        edit.SetParent(&pai);
        liga(edit, campo);
    };
    const auto caixa = [fonte](WinControl& pai, DBCheckBox& box, const char* legenda,
                               const char* campo) {
        inbound_items::CaixaItem(pai, box, legenda, fonte, campo);
    };
    Panel1.SetParent(this);
    pnlCodigo.SetParent(&Panel1);
    for (Panel* p : {&pnlCodigoProduto, &pnlNotaSaida, &pnlFabricante, &pnlAplicacaoDireta}) {
        p->SetParent(&pnlCodigo);
        p->SetWidth(p == &pnlCodigoProduto ? 160 : 130);
    }
    par(pnlCodigoProduto, Label1, "Código Produto", DBEdit1, "CODIGO_MATERIAL");
    b_fornecedor.SetParent(&pnlCodigoProduto);
    par(pnlNotaSaida, LabelNotaRemessa, "Nota Remessa", edtNotaRemessa, "NOTA_REMESSA");
    edtNotaRemessa.SetReadOnly(true);
    LabelFabricante.SetParent(&pnlFabricante);
    LabelFabricante.SetCaption("Código Fabricante");
    // A plain edit with no data source: its text does not follow the row by itself and has to be
    // filled and read by code.
    Edit1.SetParent(&pnlFabricante);
    DBTextNome.SetParent(&Panel1);
    liga(DBTextNome, "NOME_MATERIAL");
    par(Panel1, Label11, "Almoxarifado", DBEdit11, "CODIGO_ALMOXARIFADO");
    b_almoxarifado.SetParent(&Panel1);
    DBText3.SetParent(&Panel1);
    liga(DBText3, "NOME_ALMOXARIFADO");
    par(Panel1, Label19, "Quantidade Caixas / Peças", DBEdit19, "QUANTIDADE_CAIXA");
    par(Panel1, Label13, "Quantidade Compra", DBEdit13, "QUANTIDADE_CONVERSAO");
    par(Panel1, LabelUnidade, "Unidade", DBLookupComboBox1, "CODIGO_UNIDADE_MEDIDA");
    // Only the text is set here. The query needs its MATERIAL parameter before it is opened, and
    // FormClose closes it so that the next showing does not keep the units of another material.
    Q_Unidade.SetDatabaseName("Data_Base");
    Q_Unidade.SQL().SetText(
        "SELECT /*PRG #1757*/ U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO FROM VELTA_MAT.UNIDADE_MEDIDA U"
        "  JOIN VELTA_MAT.CONVERSAO_UNIDADE C ON C.UNIDADE_MEDIDA_CONVERSAO = "
        "U.CODIGO_UNIDADE_MEDIDA"
        " WHERE C.CODIGO_MATERIAL = :MATERIAL ORDER BY U.CODIGO_UNIDADE_MEDIDA");
    DBLookupComboBox1.SetListSource(&DS_Unidade);
    DBLookupComboBox1.SetKeyField("CODIGO_UNIDADE_MEDIDA");
    DBLookupComboBox1.SetListField("DESCRICAO");
    par(Panel1, LabelEstoque, "Quantidade Estoque", DBTxtQdtEstoque, "QUANTIDADE_UND");
    DBTextUnidadeEstoque.SetParent(&Panel1);
    liga(DBTextUnidadeEstoque, "DESC_UNIDADE_ENTRADA");
    par(Panel1, Label3, "Valor Unitário", DBEdit3, "VALOR_UNITARIO_ITEM");
    par(Panel1, Label17, "Desconto", DBEdit17, "VALOR_DESCONTO_ITEM");
    par(Panel1, Label12, "%", DBEdit12, "PERCENTUAL_DESCONTO_ITEM");
    par(Panel1, Label14, "Valor Total", DBEdit14, "VALOR_MERCADORIA");
    par(Panel1, Label15, "Valor IPI", DBEdit15, "VALOR_IPI");
    par(Panel1, Label46, "Frete", DBEdit46, "VALOR_FRETE");

    GroupBox2.SetParent(this);
    GroupBox2.SetCaption("Estoque");
    caixa(GroupBox2, cbIcms, "ICMS (-)", "CREDITA_ICMS");
    caixa(GroupBox2, cbIpi, "IPI (-)", "CREDITA_IPI");
    caixa(GroupBox2, cbPis, "PIS (-)", "CREDITA_PIS");
    caixa(GroupBox2, cbCofins, "COFINS (-)", "CREDITA_COFINS");
    caixa(GroupBox2, CBICMSST, "ICMS ST (+)", "CREDITA_ICMS_ST");
    caixa(GroupBox2, cbxDifAliquota, "DIF (+)", "CREDITA_DIFERENCIAL_ALIQUOTA");
    // A display-only text in spite of its name: the average cost is computed, never typed.
    par(GroupBox2, Label10, "Custo Médio Unitário", DBEdit10, "VALOR_UNITARIO");

    GroupBox1.SetParent(this);
    GroupBox1.SetCaption("Tributação");
    par(GroupBox1, Label18, "CFOP", DBEdit18, "CODIGO_NATUREZA_OPERACAO");
    b_cfop.SetParent(&GroupBox1);
    DBText5.SetParent(&GroupBox1);
    liga(DBText5, "DESCRICAO_NATUREZA_OPERACAO");
    caixa(GroupBox1, cbNaoConsideraDesconto, "Não Considerar Desconto nos Impostos",
          "NAO_CONSIDERA_DESCONTO");
    btnVisualizaRegrasImpostos.SetParent(&GroupBox1);
    btnVisualizaRegrasImpostos.SetCaption("Regras de Impostos");
    btnVisualizaRegrasImpostos.SetHint("Visualizar Regras de Impostos");
    PageControl4.SetParent(&GroupBox1);

    // These seven edits share one enter and one exit handler: the entry remembers the value and
    // the exit works from the edit it receives as Sender. A further value edit that must trigger
    // the recalculation has to be added to this list.
    for (DBEdit* e : {&DBEdit3, &DBEdit12, &DBEdit17, &DBEdit14, &DBEdit15, &DBEdit46, &DBEdit13}) {
        e->OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::ValorEnter);
        e->OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::ValorExit);
    }
    DBEdit1.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1Exit);
    // The unit combo recomputes as the purchase quantity does.
    const auto quantidade = [this](Component*) { ValorExit(&DBEdit13); };
    // Both the closing of the list and the exit run the same recalculation, so one choice can run
    // it twice; it must give the same result when nothing changed in between.
    DBLookupComboBox1.OnCloseUp = quantidade;
    DBLookupComboBox1.OnExit = quantidade;
    DBLookupComboBox1.OnKeyUp =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBLookupComboBox1KeyUp);
    Edit1.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::Edit1Exit);
    DBEdit18.OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Enter);
    DBEdit18.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Exit);
    btnVisualizaRegrasImpostos.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::btnVisualizaRegrasImpostosClick);
    cbNaoConsideraDesconto.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::cbNaoConsideraDescontoClick);
    // One handler serves the six boxes because it takes the column to write from the box's own
    // binding.
    for (DBCheckBox* c : {&cbIcms, &cbIpi, &cbPis, &cbCofins, &CBICMSST, &cbxDifAliquota})
        c->OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::CreditoClick);
}

// The checks run in a fixed order: CIAP instalments, asset locations, lots, then unsaved changes.
// A refusal sets caNone and returns before the lists at the end are closed, so the form stays
// usable. Work done by an earlier step, such as the distribution of cost objects, is not undone
// when a later one refuses.
void TF_Nota_Entrada_Detalhe_Item_Novo::FormClose(Component*, CloseAction& Action) {
    // The asset item's CIAP instalments must match what the item states.
    if (!validaSomaParcelaCIAPBem(CiapDaTela())) {
        Action = CloseAction::caNone;
        return;
    }
    // The asset locations give their cost objects to the item's assets.
    if (controle_patrimonial == 1 &&
        (vOperacaoControlePatrimonial == 'A' || vOperacaoControlePatrimonial == 'T')) {
        // An empty purchase quantity skips the question. With a purchase of 10 and locations
        // adding up to 8 the user is asked: Yes goes on and still distributes the cost objects,
        // any other answer keeps the form open.
        const double compra = Valor("QUANTIDADE_CONVERSAO");
        if (!Texto("QUANTIDADE_CONVERSAO").empty() &&
            TotalLocalizacaoBem(Valor("SEQUENCIAL_ITEM_ENTRADA")) != compra &&
            MessageDlg("A soma das quantidades informada na aba Patrimônio->Localização->Objeto "
                       "Custo deverá ser igual a quantidade Compra do Item da Nota! Deseja "
                       "continuar?",
                       MsgDlgType::mtConfirmation, mbYesNo) != mrYes) {
            Action = CloseAction::caNone;
            return;
        }
        DistribuiObjetosCustoBens(Valor("SEQUENCIAL_ITEM_ENTRADA"));
    }
    // The lots must hold the item's stock quantity; lots never given a
    // quantity are dropped.
    const double item = Valor("SEQUENCIAL_ITEM_ENTRADA");
    const bool lotes = ControlaLoteValidade(Texto("UTILIZA_LOTE_VALIDADE"),
                                            NotaValor("TRANSFERENCIA"), NotaTexto("SITUACAO"));
    if (lotes) {
        // The two quantities must be equal, with no question asked: lots of 5 and 3 against a
        // stock quantity of 10 show the error. The item is then put in edit, so that the quantity
        // can be corrected at once.
        if (TotalLoteItem(item) != Valor("QUANTIDADE_UND")) {
            MessageDlg("Quantidade da Nota divergente da Quantidade do Lote!", MsgDlgType::mtError,
                       mbOK);
            if (!ItemEditando())
                Item().Edit();
            Action = CloseAction::caNone;
            return;
        }
        // A lot row still being typed has to be posted before the clean-up, otherwise it would
        // still be open when the list is closed at the end of this method.
        if (Q_LoteValidade.State() == db::DatasetState::Edit ||
            Q_LoteValidade.State() == db::DatasetState::Insert)
            Q_LoteValidade.Post();
        ExcluiLotesZerados(item);
    }
    // Unsaved changes: Yes saves, Cancel stays; No drops them once the
    // changed item's distribution passes the header's check, a new item
    // losing its material first.
    if (MainTable != nullptr && !NO_Update) {
        // Comes before the test for changes, so that whatever it writes into the row is counted by
        // that test.
        if (Editando())
            ExecutaOnExit();
        if (MainTable->CachedUpdates() &&
            (MainTable->UpdatesPending() || RegistroAlterado(MainTable))) {
            switch (MessageBox(TextoGravar(), ".:: Confirmação ::.",
                               MB_YESNOCANCEL | MB_ICONQUESTION)) {
                case IDYES:
                    try {
                        // A failed save must not lose the typed data: the error is shown, the
                        // closing is cancelled and the method returns with the lists still open.
                        Grava();
                    } catch (const std::exception& erro) {
                        Action = CloseAction::caNone;
                        App().HandleException(erro, this);
                        return;
                    }
                    break;
                case IDNO:
                    // Dropping the changes is refused when the item needs a cost distribution, by
                    // its category or by its direct application, and the header's check fails. In
                    // other cases, or without a header, the changes are dropped with no such
                    // check.
                    if ((CategoriaValor("OBJETO_CUSTO_ITEM_NOTA_ENTRADA") == 1 ||
                         Valor("APLICACAO_DIRETA") == 1) &&
                        cabecalho_ != nullptr && !cabecalho_->Verifica_RateioItem()) {
                        if (!ItemEditando())
                            Item().Edit();
                        Action = CloseAction::caNone;
                        return;
                    }
                    if (Item().State() == db::DatasetState::Insert)
                        if (db::Field* f = Item().FindField("CODIGO_MATERIAL"))
                            f->Clear();
                    Cancela();
                    break;
                // Cancel lands here, and so does any other way of leaving the box without choosing
                // Yes or No.
                default:
                    Action = CloseAction::caNone;
                    return;
            }
        }
    }
    // The form's own lists are read again on the next showing.
    Q_Unidade.Close();
    Q_FormatoICMSSTRetido.Close();
    Q_Objeto_Custo_Empenho.Close();
    Q_LoteValidade.Close();
    Q_CiapBem.Close();
    Q_Adicao.Close();
    cbGerarCIAP.SetTag(0);
}

// The total is recomputed before the average unit cost, and both before the base class saves, so
// the stored row holds values matching the last typed ones.
void TF_Nota_Entrada_Detalhe_Item_Novo::B_GravaClick(Component* Sender) {
    Valor_Total(Sender);
    Valor_Unitario(Sender);
    // With a social-security contribution both codes are needed; an unset code reads as 0. Tax
    // type 1 with no service type is refused, and the abort ends the click before the base class's
    // save is reached.
    if (Valor("PREV_POSSUI_CONTRIBUICAO") == 1 &&
        (Valor("CODIGO_TIPO_IMPOSTO") == 0 || Valor("CODIGO_TIPO_SERVICO") == 0)) {
        MessageDlg(
            "Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item da "
            "Nota de Entrada!",
            MsgDlgType::mtWarning, mbOK);
        rtl::Abort();
    }
    TF_DetailGrid2::B_GravaClick(Sender);
}

namespace {

struct Liberacao {
    DBCheckBox* caixa;
    const char* flag;
};

}  // namespace

// The click handler is called even for a box already unticked, because it also sets the state of
// the edits beside it. That handler does nothing unless the item is in edit or insert, so the item
// must be in one of those states first.
void TF_Nota_Entrada_Detalhe_Item_Novo::ResetaLiberados(std::initializer_list<DBCheckBox*> caixas) {
    for (DBCheckBox* c : caixas) {
        if (c->Checked())
            c->SetChecked(false);
        chkLiberadoICMSClick(c);
    }
}

// Serves six release boxes. Each branch writes the box's flag and checks that the tax has what it
// needs. If not, it unticks the box, locks the edit and returns; otherwise it unlocks the edit,
// applies the tax's rule and notes which edit gets the focus and which single value to recompute.
// The common end then acts on those notes.
void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberadoICMSClick(Component* Sender) {
    if (!ItemEditando())
        return;
    auto* caixa = dynamic_cast<DBCheckBox*>(Sender);
    if (caixa == nullptr)
        return;
    db::Dataset& item = Item();
    const auto flag = [&](const char* campo) {
        if (db::Field* f = item.FindField(campo))
            f->SetAsFloat(caixa->Checked() ? 1 : 0);
    };
    const auto trava = [](DBEdit& e) {
        e.SetReadOnly(true);
        e.SetColor(clBtnFace);
    };
    // Tells a click by the user from a call by code such as ResetaLiberados: only in the first
    // does the box have the focus. Without it, resetting the boxes would recompute every tax in
    // turn.
    const bool usuario = ActiveControl() == caixa;
    bool atualizaIcms = false, atualizaIpi = false, atualizaPis = false, atualizaCofins = false;
    bool atualizaIss = false, atualizaDesoneracao = false;
    DBEdit* foco = nullptr;
    if (caixa == &chkLiberadoICMS) {
        flag("LIBERADO_VALOR_ICMS_NFE1");
        if (Texto("CODIGO_SITUACAO_TRIBUTARIA").empty()) {
            caixa->SetChecked(false);
            trava(DBEdit44);
            return;
        }
        // Unlocked before the validation, which receives the edit and the box, so that the state
        // the validation leaves is the final one.
        DBEdit44.SetReadOnly(false);
        const std::string cst = Texto("CODIGO_SITUACAO_TRIBUTARIA");
        ValidaICMSSituacaoTributaria(SituacaoICMSLida(cst), cst, false, DBEdit4,
                                     CategoriaValor("NOTA_TRANSFERENCIA_ICMS"), DBEdit44,
                                     &chkLiberadoICMS, CategoriaValor("POSSUI_REGIME_ESPECIAL"));
        foco = &DBEdit44;
        atualizaIcms = true;
    } else if (caixa == &chkLiberadoIPI) {
        flag("LIBERADO_VALOR_IPI_NFE1");
        if (Texto("SITUACAO_TRIBUTARIA_IPI").empty()) {
            caixa->SetChecked(false);
            trava(DBEdit5);
            return;
        }
        DBEdit5.SetReadOnly(false);
        ValidaSituacaoTributariaIPI(Texto("SITUACAO_TRIBUTARIA_IPI"), false, DBEdit5, DBEdit48,
                                    &chkLiberadoIPI);
        foco = &DBEdit48;
        atualizaIpi = true;
    } else if (caixa == &chkLiberadoPIS || caixa == &chkLiberadoCOFINS) {
        // Both taxes depend on the one column SITUACAO_TRIBUTARIA_PIS. Without it both boxes are
        // unticked and both values locked, whichever was clicked; with it both are unlocked. Only
        // the flag, the focus and the recomputed value belong to the clicked box.
        flag(caixa == &chkLiberadoPIS ? "LIBERADO_VALOR_PIS_NFE1" : "LIBERADO_VALOR_COFINS_NFE1");
        if (Texto("SITUACAO_TRIBUTARIA_PIS").empty()) {
            chkLiberadoPIS.SetChecked(false);
            chkLiberadoCOFINS.SetChecked(false);
            trava(DBEdit56);
            trava(DBEdit57);
            return;
        }
        DBEdit56.SetReadOnly(false);
        DBEdit57.SetReadOnly(false);
        ValidaSituacaoTributariaPisCofins(Texto("SITUACAO_TRIBUTARIA_PIS"), false, DBEdit53,
                                          DBEdit56, DBEdit54, DBEdit57, &chkLiberadoPIS,
                                          &chkLiberadoCOFINS);
        foco = caixa == &chkLiberadoPIS ? &DBEdit56 : &DBEdit57;
        (caixa == &chkLiberadoPIS ? atualizaPis : atualizaCofins) = true;
    } else if (caixa == &chkLiberadoISS) {
        flag("LIBERADO_VALOR_ISS1");
        // ISS is decided by its figures and not by a tax situation: base and rate must both be
        // above zero. A base of 100 with a rate of 0 unticks the box and locks the value.
        if (!(Valor("BASE_CALCULO_ISS") > 0) || !(Valor("ALIQUOTA_ISS") > 0)) {
            caixa->SetChecked(false);
            trava(DBEdit60);
            return;
        }
        DBEdit60.SetReadOnly(false);
        AjustaValorLiberado(DBEdit58, DBEdit59, DBEdit60, &chkLiberadoISS);
        foco = &DBEdit60;
        atualizaIss = true;
    } else if (caixa == &chkLiberadaValorDesoneracao) {
        flag("LIBERA_VALOR_DESONERACAO1");
        AjustaCampoLiberado(Edt_ValorDesoneracao, caixa);
        if (Texto("CODIGO_SITUACAO_TRIBUTARIA").empty()) {
            caixa->SetChecked(false);
            trava(Edt_ValorDesoneracao);
            return;
        }
        Edt_ValorDesoneracao.SetReadOnly(false);
        foco = &Edt_ValorDesoneracao;
        atualizaDesoneracao = true;
    } else {
        return;
    }
    // Ticking hands the value over to the user, so the focus goes to the edit and nothing is
    // computed. Unticking by the user gives it back to the calculation for that tax alone: for the
    // PIS box only atualiza_valor_pis is true, and no base is refreshed.
    if (caixa->Checked()) {
        if (foco->CanFocus())
            foco->SetFocus();
    } else if (usuario) {
        Verifica(false, atualizaIcms, false, atualizaIpi, false, false, atualizaPis, atualizaCofins,
                 atualizaIss, atualizaDesoneracao);
    }
    // Done after the recalculation, so that the enabled state and colour of this edit follow the
    // box at the end. It can be entered only while the box is ticked.
    if (caixa == &chkLiberadaValorDesoneracao) {
        Edt_ValorDesoneracao.SetEnabled(caixa->Checked());
        CoresLiberado(Edt_ValorDesoneracao, caixa->Checked());
    }
    // Reached only by the branches that ran to their end; the early returns above leave without
    // it.
    VerificaImpostoEntradaAutomatico();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberadaBaseICMSClick(Component*) {
    if (!ItemEditando())
        return;
    if (db::Field* f = Item().FindField("TRIBUTACAO_ALTERADA_MANUAL"))
        f->SetAsFloat(chkLiberadaBaseICMS.Checked() ? 1 : 0);
    AjustaCampoLiberado(DBEdit43, &chkLiberadaBaseICMS);
    if (chkLiberadaBaseICMS.Checked() && DBEdit43.CanFocus())
        DBEdit43.SetFocus();
    // After a tick that moved the focus to the base edit, the box is no longer the active control
    // and the method ends here. The rest is for a box that keeps the focus, as when the user
    // unticks it, and is skipped when code changes the box.
    if (ActiveControl() != &chkLiberadaBaseICMS)
        return;
    // A value released by hand would not follow the base, so its release is withdrawn before the
    // ICMS value is recomputed.
    if (chkLiberadoICMS.Checked())
        chkLiberadoICMS.SetChecked(false);
    // Unticked, the base is free to be computed again: the ICMS base and value, the PIS/COFINS
    // base and both their values are refreshed. Still ticked, the typed base is kept and only the
    // ICMS value is recomputed from it.
    const bool livre = !chkLiberadaBaseICMS.Checked();
    Verifica(livre, true, false, false, livre, false, livre, livre, false, false);
}

// The column comes from the box itself, so cbIcms writes 1 or 0 into CREDITA_ICMS. The flag must
// be in the row before Valor_Unitario runs, since the credits take part in the average unit cost.
void TF_Nota_Entrada_Detalhe_Item_Novo::CreditoClick(Component* Sender) {
    if (!ItemEditando())
        return;
    auto* caixa = dynamic_cast<DBCheckBox*>(Sender);
    if (caixa == nullptr)
        return;
    if (db::Field* f = Item().FindField(caixa->DataField()))
        f->SetAsFloat(caixa->Checked() ? 1 : 0);
    Valor_Unitario(Sender);
}

// Stores the number of the entered edit in the slot paired with it and stops at the first match.
// Each pair is built with either a number or an amount, so when numero is null dinheiro is set. A
// Sender not in the list leaves the slots as they were.
void TF_Nota_Entrada_Detalhe_Item_Novo::Lembra(Component* Sender,
                                               std::initializer_list<Lembrado> campos) {
    for (const Lembrado& l : campos)
        if (l.edit == Sender) {
            if (l.numero != nullptr)
                *l.numero = inbound_items::NumeroEdit(*l.edit);
            else
                *l.dinheiro = inbound_items::DinheiroEdit(*l.edit);
            return;
        }
}

// Returns the category's two credit flags through the references, from the values LeCategoria kept
// or, without them, from a query for each. A category not found gives 0 for both.
void TF_Nota_Entrada_Detalhe_Item_Novo::BuscaCreditoCategoria(int& CreditaICMS, int& CreditaIPI) {
    CreditaICMS = static_cast<int>(CategoriaValor("CREDITA_ICMS"));
    CreditaIPI = static_cast<int>(CategoriaValor("CREDITA_IPI"));
}
