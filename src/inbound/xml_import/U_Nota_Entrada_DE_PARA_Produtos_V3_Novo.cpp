// The import form: its controls, in-memory datasets and queries, creation,
// showing and closing, and storing the XML text with the invoice.

#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "framework/global/DataBaseAccess.h"
#include "inbound/rules/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "inbound/xml_import/LeitorXml.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

// Builds the form on which an invoice's XML lines are matched to materials and tax codes before
// import. The constructor defines the in-memory tables, sets up the queries, lays out the controls
// and binds the grids, attaching the event handlers last. Creation then resets the import flags,
// and each showing loads the invoice into those tables, which the grids display and the save reads
// back. Closing asks for the form to be freed, so the destructor is where the global pointers are
// cleared. GravaXML belongs to the save instead: it needs the invoice row to exist already.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;

// Delegates with the current version's form name and false for versaoAnterior, so both
// constructors share one setup sequence and cannot drift apart.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(
    Component* AOwner)
    : TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(AOwner, "F_Nota_Entrada_DE_PARA_Produtos_V3_Novo",
                                               false) {}

// The steps run in dependency order: fields are defined before the grid columns that name them,
// and the controls get their places before LigaCampos. versaoAnterior is only stored here; in this
// code it decides whether FormCreate resets the unattended-import flag.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(
    Component* AOwner, const std::string& nome, bool versaoAnterior)
    : TF_DetailGrid5(AOwner, nome), versaoAnterior_(versaoAnterior) {
    SetCaption("Importação de XML CTe 3.00 e NFe 4.00");
    SetBounds(0, 0, 1180, 720);
    SetWindowState(WindowState::wsMaximized);
    // The inherited New button is given another caption but stays hidden together with its menu
    // entry, since this form edits the lines of a received document and adds no records of its
    // own.
    B_Novo.SetCaption("&Imprimir Divergencias");
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    B_Grava.SetCaption("&Importar");
    CriaCampos();
    ConfiguraConsultas();
    ConfiguraConsultasVinculos();
    Dispoe();
    CriaGrade();
    CriaGradesAuxiliares();
    LigaCampos();
    // Handlers are attached after the whole layout is done, so the blank text that Dispoe puts in
    // the category field cannot reach edt_CategoriaEntradaChange while the form is still half
    // built.
    edt_CategoriaEntrada.OnExit = [this](Component* s) { edt_CategoriaEntradaExit(s); };
    edt_CategoriaEntrada.OnChange = [this](Component* s) { edt_CategoriaEntradaChange(s); };
    edt_CategoriaEntrada.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        // Key code 114 in the category field takes the same route as a click, passing the search
        // button as sender, so both ways of opening the search behave alike. Other keys are left
        // untouched.
        if (key == 114)
            b_PesquisaClick(&b_Pesquisa);
    };
    // The date has two separate events: this one only refreshes the hint, while the handler
    // attached next does the work that depends on the edited value.
    edt_Data.OnChange = [this](Component*) { AtualizaDica(); };
    edt_Data.OnEditValueChanged = [this](Component* s) { edt_DataPropertiesEditValueChanged(s); };
    b_Pesquisa.OnClick = [this](Component* s) { b_PesquisaClick(s); };
    btnVisualizaRegrasImpostos.OnClick = [this](Component* s) {
        btnVisualizaRegrasImpostosClick(s);
    };
    btnPreview.OnClick = [this](Component* s) { btnPreviewClick(s); };
}

// Undoes what FormCreate may have set up outside the form's own members. Each global is set to
// null once its object goes, because other code tests these pointers before use.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo() {
    // FormCreate makes the tax-rules form without an owner, so no owner will ever free it and it
    // has to be done here. One that has an owner is left to that owner; freeing it here as well
    // would destroy it twice.
    if (F_Nota_Entrada_Detalhe_Item_RegrasImposto != nullptr &&
        F_Nota_Entrada_Detalhe_Item_RegrasImposto->Owner() == nullptr) {
        ui::Free(F_Nota_Entrada_Detalhe_Item_RegrasImposto);
        F_Nota_Entrada_Detalhe_Item_RegrasImposto = nullptr;
    }
    // Cleared only when it points at this instance. If the global already refers to another form,
    // that one stays reachable.
    if (F_Nota_Entrada_DE_PARA_Produtos_V3_Novo == this)
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
}

// Defines the columns of all the in-memory tables. Grids, save and validations find fields by
// these names at run time, so a renamed field still compiles and fails only when it is looked up.
// Change a name here together with each place that uses it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CriaCampos() {
    using db::FieldType;
    // One column definition: name, type and size. The size counts only for text; numbers, integers
    // and dates pass 0.
    struct Campo {
        const char* nome;
        FieldType tipo;
        int tamanho;
    };
    const FieldType T = FieldType::String, N = FieldType::Float, I = FieldType::Integer;
    // One row per invoice line. Names ending in De hold what the document brought and those ending
    // in Para the value chosen for the import, which is why the grid locks the first kind of code
    // and lets most of the second be edited.
    const Campo itens[] = {
        {"ProdutoDe", T, 60},
        {"ProdutoPara", T, 20},
        {"ProdutoDescricao", T, 120},
        {"ProdutoQtde", N, 0},
        {"ProdutoUnitario", N, 0},
        {"ProdutoValor", N, 0},
        {"CfopDe", T, 20},
        {"CfopPara", T, 20},
        {"AgruparMaterial", T, 20},
        {"IcmsDe", T, 20},
        {"IcmsPara", T, 20},
        {"IpiDe", T, 20},
        {"IpiPara", T, 20},
        {"CofinsDe", T, 20},
        {"CofinsPara", T, 20},
        {"AliquotaIPI", N, 0},
        {"AliquotaIcms", N, 0},
        {"ReducaoIcms", N, 0},
        {"AliquotaPis", N, 0},
        {"AliquotaCofins", N, 0},
        {"BaseCalculoIcms", N, 0},
        {"BaseCalculoIcmsST", N, 0},
        {"AliquotaIcmsST", N, 0},
        {"ValorIcmsST", N, 0},
        {"BaseCalculoIPI", N, 0},
        {"ValorIPI", N, 0},
        {"BaseCalculoPIS", N, 0},
        {"BaseCalculoCofins", N, 0},
        {"ValorPIS", N, 0},
        {"ValorCofins", N, 0},
        {"ValorIcms", N, 0},
        {"DescontoItem", N, 0},
        {"ValorFrete", N, 0},
        {"DespesasAcessorias", N, 0},
        {"UnidadeMedida", T, 20},
        {"DescricaoProdutoPara", T, 60},
        {"UnidadeMaterial", T, 20},
        {"FatorConversao", N, 0},
        {"QuantidadeConvertida", N, 0},
        {"CodigoAlmoxarifado", N, 0},
        {"AplicacaoDireta", I, 0},
        {"id_item", I, 0},
        {"ProdutoValorLiquido", N, 0},
        {"QuantidadeCompra", N, 0},
        {"UnidadeEstoque", T, 20},
        {"NotaRemessa", I, 0},
        {"SequencialNotaSaida", I, 0},
        {"QtdeCxPc", I, 0},
        {"PctReducaoAliq", I, 0},
        {"id_parametro_imp_ent_ICMS", N, 0},
        {"id_parametro_imp_ent_IPI", N, 0},
        {"id_parametro_imp_ent_PISCOFINS", N, 0},
        {"FORMATO_ICMS_ST_RETIDO", N, 0},
        {"ALIQUOTA_ICMS_ST_RETIDO", N, 0},
        {"BASE_CALCULO_ICMS_ST_RETIDO", N, 0},
        {"ALIQUOTA_RED_ICMS_ST_RETIDO", N, 0},
        {"VALOR_ICMS_ST_RETIDO", N, 0},
    };
    // The auxiliary table takes its layout from the same list, so a field added above appears in
    // both tables without further work.
    for (const Campo& c : itens) {
        RxMemoryData.AddFieldDef(c.nome, c.tipo, c.tamanho);
        const std::string nome = c.nome;
        // These two fields exist only in the main table. Code that copies rows field by field into
        // the auxiliary one must skip them, or the lookup by name will find nothing.
        if (nome == "AgruparMaterial" || nome == "NotaRemessa")
            continue;
        // The material description holds 40 characters here against 60 in the main table, so a
        // 50-character description fits there but is longer than this field.
        RxMemoryDataAux.AddFieldDef(c.nome, c.tipo,
                                    nome == "DescricaoProdutoPara" ? 40 : c.tamanho);
    }
    // Adds a short list of columns to one table, for the tables whose layout is not shared with a
    // near copy.
    const auto defs = [](db::MemTable& t, std::initializer_list<Campo> campos) {
        for (const Campo& c : campos)
            t.AddFieldDef(c.nome, c.tipo, c.tamanho);
    };
    defs(RxMTitulos, {{"Fornecedor", N, 0},
                      {"RazaoSocial", T, 100},
                      {"NumeroDuplicata", T, 7},
                      {"Valor", N, 0},
                      {"Sequencial", I, 0},
                      {"DataVencimento", FieldType::DateTime, 0},
                      {"Aprovado", I, 0},
                      {"Adiantamento", I, 0},
                      {"SequencialTitulo", N, 0},
                      {"AdiantamentoDescricao", T, 40}});
    // Date and value are text here, unlike in the titles table, so sorting or adding them needs a
    // conversion first. The access key has room for the 44 digits of an electronic fiscal document
    // key.
    defs(RxMemoryDocRelacionados, {{"Nota", N, 0},
                                   {"DataEmissao", T, 100},
                                   {"especie", T, 7},
                                   {"serie", T, 19},
                                   {"chaveacesso", T, 44},
                                   {"Mod", T, 20},
                                   {"Valor", T, 20},
                                   {"NotaNaoEncontrada", I, 0},
                                   {"sequencial_nota", N, 0},
                                   {"tipo_doc", T, 10},
                                   {"situacao", T, 30}});
    // Both distribution tables get an identical layout, so rows can pass from one to the other
    // field by field. The previous-version save adds up Valor by ProdutoPara in the auxiliary
    // table and compares the sum with the net value of the direct-application lines: lines of
    // 150.00 and 50.00 for one product need 200.00 distributed.
    for (db::MemTable* t : {&RxMDistribuicaoCusto, &RxMDistribuicaoCustoAux})
        defs(*t, {{"CodigoContaContabil", N, 0},
                  {"ContaContabil", T, 100},
                  {"CodigoObjetoCusto", T, 7},
                  {"ObjetoCusto", T, 19},
                  {"Valor", N, 0},
                  {"ProdutoPara", T, 20},
                  {"CodigoAlmoxarifado", N, 0},
                  {"id_item", I, 0}});
    defs(RxMemoryOrdemCompra, {{"NUMERO_ORDEM_COMPRA", T, 15},
                               {"ANO_ORDEM_COMPRA", N, 0},
                               {"CODIGO_EMPENHO", N, 0},
                               {"PRAZO_PAGAMENTO", T, 40}});
    defs(RxMemoryBO, {{"ID_BOLETIM_OCORRENCIA_DEV", N, 0},
                      {"DATA", FieldType::DateTime, 0},
                      {"SEQUENCIAL_PEDIDO", N, 0},
                      {"DESC_RECEPCAO_FISICA", T, 3},
                      {"NF", N, 0},
                      {"TIPO_DEVOLUCAO", T, 8}});
    defs(RxMemoryOcAnimais, {{"ID_NOTA_ENTRADA_ORD_COMP_GADO", N, 0},
                             {"SEQUENCIAL_NOTA_ENTRADA", N, 0},
                             {"ID_ORDEM_COMPRA_GADO", N, 0},
                             {"PECUARISTA", T, 100},
                             {"PROPRIEDADE", T, 40},
                             {"VALOR_TOTAL", N, 0}});
}

// Builds the item grid and the referenced-documents grid from tables of columns. Bands must be
// added before the columns, which refer to them by position.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CriaGrade() {
    cxGrid1.CreateLevel(&cxGrid1DBBandedTableView1, "cxGrid1Level1");
    GridTableView& v = cxGrid1DBBandedTableView1;
    v.SetDataSource(&DS_RxMemoryData);
    v.SetFooter(true);
    for (const char* banda : {"Itens", "Material", "CFOP", "ICMS", "ICMS ST", "IPI", "PIS/COFINS"})
        v.Bands().push_back(GridBand{banda});
    // One grid column. banda is the zero-based position in the band list above, so inserting a
    // band in the middle shifts each later number. leitura means read-only.
    struct Col {
        int banda;
        const char* titulo;
        const char* campo;
        bool leitura;
    };
    // Captions repeat from band to band ("Código", "DE", "PARA", "Alíq."), so a column can be told
    // apart only by its field name, which must be unique in this list.
    const Col colunas[] = {
        {0, "Código", "ProdutoDe", true},
        {0, "Descrição", "ProdutoDescricao", false},
        {0, "Qtde", "ProdutoQtde", true},
        {0, "Unitário", "ProdutoUnitario", true},
        {0, "Valor Bruto", "ProdutoValor", true},
        {0, "Valor Líquido", "ProdutoValorLiquido", true},
        {0, "Und", "UnidadeMedida", false},
        {1, "Código", "ProdutoPara", false},
        {1, "Descrição", "DescricaoProdutoPara", true},
        {1, "Nota Remessa", "NotaRemessa", false},
        {1, "Und", "UnidadeMaterial", false},
        {1, "Qtde Cx/Pç", "QtdeCxPc", false},
        {1, "Qtde Compra", "QuantidadeCompra", true},
        {1, "Fator", "FatorConversao", false},
        {1, "Und Estoque", "UnidadeEstoque", true},
        {1, "Qtde Estoque", "QuantidadeConvertida", true},
        {1, "Aplicação Direta", "AplicacaoDireta", true},
        {1, "Almox", "CodigoAlmoxarifado", false},
        {1, "Agrupar Qtde*", "AgruparMaterial", false},
        {2, "DE", "CfopDe", true},
        {2, "PARA", "CfopPara", false},
        {3, "DE", "IcmsDe", true},
        {3, "PARA", "IcmsPara", false},
        {3, "Alíq.", "AliquotaIcms", false},
        {3, "% Redução", "ReducaoIcms", false},
        {4, "Formato", "FORMATO_ICMS_ST_RETIDO", false},
        {4, "Base Cálculo", "BASE_CALCULO_ICMS_ST_RETIDO", false},
        {4, "Alíq.", "ALIQUOTA_ICMS_ST_RETIDO", false},
        {4, "Valor", "VALOR_ICMS_ST_RETIDO", false},
        {4, "Alíq Red.", "ALIQUOTA_RED_ICMS_ST_RETIDO", false},
        {5, "DE", "IpiDe", true},
        {5, "PARA", "IpiPara", false},
        {5, "Alíq.", "AliquotaIPI", false},
        {6, "DE", "CofinsDe", true},
        {6, "PARA", "CofinsPara", false},
        {6, "Alíq.PIS", "AliquotaPis", false},
        {6, "Alíq.COF", "AliquotaCofins", false},
    };
    for (const Col& c : colunas) {
        // For the entry {1, "Código", "ProdutoPara", false} this creates colProdutoPara in the
        // Material band. leitura is inverted on the way: false there becomes editing on, and true
        // for ProdutoDe becomes editing off.
        GridColumn& col = v.CreateColumn(std::string("col") + c.campo);
        col.SetCaption(c.titulo);
        col.SetFieldName(c.campo);
        col.SetBandIndex(c.banda);
        col.SetEditing(!c.leitura);
    }
    // The footer adds the net value, the same field the previous-version save totals when it
    // checks the distribution.
    Coluna("ProdutoValorLiquido")->SetFooterSummary(SummaryKind::skSum, "###,###,###,##0.00");
    // These two columns are created but start hidden, so that showing them later takes only a
    // visibility change. Coluna's result is used directly here, so both fields must stay in the
    // list above.
    Coluna("NotaRemessa")->SetVisible(false);
    Coluna("QtdeCxPc")->SetVisible(false);

    grdDocReferenciados.CreateLevel(&viewDocReferenciados, "grdDocReferenciadosLevel1");
    viewDocReferenciados.SetDataSource(&DS_DocRelacionados);
    // The whole view is read-only: the rows describe what the document refers to and are not typed
    // in. Fields such as sequencial_nota and situacao stay in the table without a column.
    viewDocReferenciados.SetEditing(false);
    for (const auto& [titulo, campo] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Modelo", "Mod"},
                                                                    {"Nota", "Nota"},
                                                                    {"Data Emissão", "DataEmissao"},
                                                                    {"Espécie", "especie"},
                                                                    {"Série", "serie"},
                                                                    {"Chave Acesso", "chaveacesso"},
                                                                    {"Tipo Doc.", "tipo_doc"}}) {
        GridColumn& col = viewDocReferenciados.CreateColumn(std::string("colDoc") + campo);
        col.SetCaption(titulo);
        col.SetFieldName(campo);
    }
}

// Finds an item-grid column by its dataset field, not by caption or by the "col" name, since the
// field is the one identifier that is unique across bands.
GridColumn* TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Coluna(const std::string& campo) const {
    return cxGrid1DBBandedTableView1.ColumnByFieldName(campo);
}

// Places the controls by fixed coordinates, each relative to its parent. On the form the blocks
// stack with a gap of 4: the data panel spans 40 to 190, the grid 194 to 456 and the lower panel
// 460 to 710, inside a height of 720. A change to one height means moving the blocks below it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Dispoe() {
    Panel_Dados.SetParent(this);
    Panel_Dados.SetBounds(0, 40, 700, 150);
    // Puts a label on the data panel with a fixed height of 16. Labels given an empty caption are
    // the value side of a pair, to be filled when an invoice is loaded.
    const auto rotulo = [&](Label& l, const char* texto, int x, int y, int w) {
        l.SetParent(&Panel_Dados);
        l.SetCaption(texto);
        l.SetBounds(x, y, w, 16);
    };
    rotulo(Label4, "Nota Entrada", 8, 8, 90);
    rotulo(L_Documento, "", 104, 8, 120);
    rotulo(Label1, "Remetente", 8, 28, 90);
    rotulo(L_Remetente, "", 104, 28, 420);
    rotulo(Label3, "Valor", 8, 48, 90);
    rotulo(L_Valor, "", 104, 48, 120);
    rotulo(Lbl_DataEntrada, "Data Entrada", 8, 72, 90);
    edt_Data.SetParent(&Panel_Dados);
    edt_Data.SetBounds(104, 70, 100, 21);
    rotulo(Label7, "Data Emissão", 220, 72, 90);
    edt_DataEmi.SetParent(&Panel_Dados);
    edt_DataEmi.SetBounds(316, 70, 100, 21);
    rotulo(Lbl_CategoriaEntrada, "Categoria de Entrada", 8, 98, 130);
    edt_CategoriaEntrada.SetParent(&Panel_Dados);
    edt_CategoriaEntrada.SetBounds(140, 96, 70, 21);
    edt_CategoriaEntrada.SetDecimals(0);
    edt_CategoriaEntrada.SetShowSeparator(true);
    // The field starts blank instead of showing a number, so an unchosen category is visible as
    // such. The previous-version save likewise takes the category from here only when its value is
    // not 0.
    edt_CategoriaEntrada.SetText("");
    b_Pesquisa.SetParent(&Panel_Dados);
    b_Pesquisa.SetCaption("...");
    b_Pesquisa.SetBounds(212, 96, 24, 21);
    rotulo(lblCategoria, "", 242, 98, 300);
    rotulo(Label8, "*Agrupar Qtde: Não somar a quantidade ao fazer a importação", 8, 122, 400);
    rotulo(lbPreenchimento,
           "* Preencher a Data de Entrada e Categoria para os ítens serem exibidos", 8, 134, 460);
    lbPreenchimento.SetBounds(430, 122, 460, 16);
    lbPreenchimento.SetVisible(false);
    btnPreview.SetParent(&Panel_Dados);
    btnPreview.SetCaption("&DANFE");
    btnPreview.SetBounds(560, 8, 90, 25);

    pnTopoDireito.SetParent(this);
    pnTopoDireito.SetBounds(704, 40, 470, 150);
    int y = 0;
    // The four boxes take the same rectangle and start hidden. Showing one fills the area; with
    // two visible at once, one would cover the other.
    for (GroupBox* g :
         {&gbOrdemCompraAnimais, &gbBoletimOcorrencia, &gbOrdemCompra, &gbContratoDespesas}) {
        g->SetParent(&pnTopoDireito);
        g->SetBounds(0, y, 470, 150);
        g->SetVisible(false);
    }
    y = 0;
    gbOrdemCompraAnimais.SetCaption("Ordem Compra Animais");
    gbBoletimOcorrencia.SetCaption("Boletim Ocorrência");
    gbOrdemCompra.SetCaption("Ordem Compra");
    gbContratoDespesas.SetCaption("Contrato Despesas");
    Memo_OrdemCompra.SetParent(&gbOrdemCompra);
    Memo_OrdemCompra.SetVisible(false);

    cxGrid1.SetParent(this);
    cxGrid1.SetBounds(0, 194, 1150, 262);
    btnVisualizaRegrasImpostos.SetParent(this);
    btnVisualizaRegrasImpostos.SetCaption("Regras");
    btnVisualizaRegrasImpostos.SetHint("Visualizar Regras de Impostos");
    btnVisualizaRegrasImpostos.SetBounds(1152, 194, 26, 24);
    btnVisualizaRegrasImpostos.SetVisible(false);

    pnlVencimentos.SetParent(this);
    pnlVencimentos.SetBounds(0, 460, 1180, 250);
    grpDocReferenciados.SetParent(&pnlVencimentos);
    grpDocReferenciados.SetCaption("Documentos Referenciados");
    grpDocReferenciados.SetBounds(0, 0, 1180, 80);
    grdDocReferenciados.SetParent(&grpDocReferenciados);
    grdDocReferenciados.SetBounds(8, 16, 1164, 60);
    // Both warning panels start hidden and FormShow hides them again on each showing.
    for (Panel* p : {&pnlDocNaoEncontrado, &pnlDocSaidaNaoAutorizado}) {
        p->SetParent(&pnlVencimentos);
        p->SetVisible(false);
    }
    pnlDocNaoEncontrado.SetCaption(
        "Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está "
        "fechada");
    pnlDocSaidaNaoAutorizado.SetCaption(
        "Documento referenciado como Nota de Saída não autorizado.");
    grpTituloPagar.SetParent(&pnlVencimentos);
    grpTituloPagar.SetCaption("Títulos a Pagar");
    grpTituloPagar.SetBounds(0, 84, 590, 160);
    pTituloPagar.SetParent(&grpTituloPagar);
    pTituloPagar.SetBounds(8, 124, 574, 30);
    // Sits beside the titles box: that one is 590 wide, this one starts at 594, and 594 + 586
    // gives the panel's full 1180.
    GBDistribuicao.SetParent(&pnlVencimentos);
    GBDistribuicao.SetCaption("Distribuição Financeira");
    GBDistribuicao.SetBounds(594, 84, 586, 160);

    // Waiting notice, hidden until a save is writing. The previous-version save moves it up to 264
    // but keeps the width and height set here, and leaves it hidden in an unattended import.
    pnlGerandoNota.SetParent(this);
    pnlGerandoNota.SetCaption("Aguarde, criando nota!");
    pnlGerandoNota.SetBounds(400, 300, 380, 60);
    pnlGerandoNota.SetVisible(false);
}

// Runs the inherited creation first, then clears the check and rule flags so that nothing carries
// over from an earlier import.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormCreate(Component* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    Confere = false;
    ExisteRegraCTE = false;
    ExisteRegraNFE = false;
    // The previous-version form leaves the unattended import's flag alone.
    if (!versaoAnterior_)
        ImportacaoMultiCTe = false;
    // The tax-rules form is shared through its global pointer, so an existing one is reused. The
    // null owner is what the destructor later looks for when deciding to free it.
    if (F_Nota_Entrada_Detalhe_Item_RegrasImposto == nullptr)
        F_Nota_Entrada_Detalhe_Item_RegrasImposto =
            Create<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>(nullptr);
}

// The order matters: the automatic-tax setting is applied before the invoice loads, and the
// warning panels and service category are reset after it, so whatever the load does to those three
// does not last past this point.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    HabilitaDesabilitaImpostoEntradaAutomatico();
    CarregaDadosNotaFiscal();
    pnlDocNaoEncontrado.SetVisible(false);
    pnlDocSaidaNaoAutorizado.SetVisible(false);
    vCategoriaServico = 0;
}

// caFree asks for the form to be destroyed once closed, so callers must not use their pointer
// afterwards. Queries and in-memory tables are closed first, while the form and its grids still
// exist. A dataset added to the form should join one of these lists.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormClose(Component*, CloseAction& Action) {
    Action = CloseAction::caFree;
    for (db::Query* q :
         {&Q_Almoxarifado, &Q_BuscaNotaEntradaSaida, &Q_BuscaParametroImport, &q_CategoriaEntrada,
          &Q_FormatoST, &Q_IPIPara, &Q_MaterialFornecedor, &Q_NatOperacao, &Q_ParametrosMateriais,
          &Q_parametros_cte, &Q_PISCofinsPara, &Q_SituacaoTributaria, &Q_STIcmsPara,
          &Q_UltimoLancamento, &Q_Titulo_Adiantamento, &Q_VerificaTransportadora})
        q->Close();
    for (db::MemTable* t : {&RxMDistribuicaoCusto, &RxMDistribuicaoCustoAux, &RxMemoryBO,
                            &RxMemoryData, &RxMemoryDataAux, &RxMemoryDocRelacionados,
                            &RxMemoryOrdemCompra, &RxMemoryOcAnimais, &RxMTitulos})
        t->Close();
}

// The body is empty, so a call that arrives by another route changes nothing.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_NovoClick(Component*) {
    // The divergence report's button and menu entry stay hidden.
}

// Stores the received document on the invoice row by UPDATE, so the header must already have been
// inserted: with no matching row the statement changes nothing and raises no error. It issues no
// commit of its own, which lets the text be undone with the rest of the caller's transaction.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaXML(double sequencialNotaEntrada) {
    db::Params p;
    // Bound as a memo and not as an ordinary string because the document is stored whole and its
    // length grows with the number of items.
    p.CreateParam("ARQUIVO_XML").SetAsMemo(XMLDocument1.Texto());
    p.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencialNotaEntrada);
    framework::Execute(
        SqlLines({"BEGIN /*PRG#1753*/", "  UPDATE VELTA_MAT.NOTA_ENTRADA",
                  "     SET ARQUIVO_XML = :ARQUIVO_XML",
                  "   WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA;", "END;"}),
        p);
}
