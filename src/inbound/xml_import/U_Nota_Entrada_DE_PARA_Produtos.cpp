// The legacy import form: its controls, in-memory tables and queries,
// creation and closing.

#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos.h"

#include "framework/global/DataBaseAccess.h"
#include "inbound/xml_import/RelatorioDivergenciaXml.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Utf8.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

TF_Nota_Entrada_DE_PARA_Produtos* F_Nota_Entrada_DE_PARA_Produtos = nullptr;

// The constructor itself opens no query: it prepares texts, controls and handlers, and the
// parameters named in the SQL must be bound before each query is used.
TF_Nota_Entrada_DE_PARA_Produtos::TF_Nota_Entrada_DE_PARA_Produtos(Component* AOwner)
    : TF_DetailGrid5(AOwner, "F_Nota_Entrada_DE_PARA_Produtos") {
    SetCaption("Importação de XML");
    SetBounds(0, 0, 1180, 720);
    SetWindowState(WindowState::wsMaximized);
    B_Novo.SetCaption("&Imprimir Divergencias");
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    // The in-memory tables receive their field definitions before CriaGrades makes columns that
    // refer to those fields by name. A field renamed in one method must be renamed in the other
    // too.
    CriaCampos();
    Dispoe();
    CriaGrades();
    LigaCampos();
    Q_Divergencia.SQL().SetText(velta::inbound::kSqlDivergenciaXml);
    Q_ParametrosMateriais.SQL().SetText(SqlLines({
        "SELECT CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO",
        "  FROM VELTA_MAT.PARAMETRO_MATERIAIS",
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
    }));
    // The first two columns come back under the quoted, accented aliases, so code reading the
    // result must ask for those names and not for the table's column names.
    q_CategoriaEntrada.SQL().SetText(SqlLines({
        "SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\",",
        "       RELACIONAR_DOCUMENTOS, DEVOLUCAO, NOTA_COMPLEMENTO",
        "  FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA",
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA",
    }));
    // Returns one row per instalment of the carrier's rule, in order. With three instalments
    // numbered 1 to 3 there are three rows, each with ULTIMA_PARCELA 3, which lets a reader
    // recognise the last one. A supplier whose entity is not a carrier gives no row, while a
    // carrier without instalments still gives one, with NUMERO, PERCENTUAL and DIAS_VENCIMENTO
    // null. GERA_TITULO_FRETE_AUTO is 1 only when the category has FRETE 1, the carrier has a rule
    // id above 0 and the highest configuration value is 1; an unknown category gives 0 through
    // NVL.
    Q_VerificaTransportadora.SQL().SetText(SqlLines({
        "SELECT CASE WHEN NVL(C.FRETE, 0) = 1",
        "                  AND NVL(T.ID_TRANSP_PARAMETROS_REGRAS, 0) > 0",
        "                  AND NVL((SELECT MAX(CV.UTILIZA_FECHAMENTO_FIN_FRETE)",
        "                             FROM VELTA.CONFIG_VELTA CV), 0) = 1",
        "            THEN 1 ELSE 0 END GERA_TITULO_FRETE_AUTO,",
        "       P.NUMERO, P.PERCENTUAL, P.DIAS_VENCIMENTO, T.RAZAO_SOCIAL,",
        "       NVL(T.CRITERIO_APROVACAO_PARCELAS, 'T') CRITERIO_APROVACAO_PARCELAS,",
        "       (SELECT MAX(P2.NUMERO) FROM VELTA_VEN.TRANSP_PARAMETROS_PARCELAS P2",
        "         WHERE P2.ID_TRANSP_PARAMETROS_REGRAS = T.ID_TRANSP_PARAMETROS_REGRAS)",
        "         ULTIMA_PARCELA",
        "  FROM VELTA_MAT.FORNECEDOR F",
        "  JOIN VELTA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = F.ID_ENTIDADE",
        "  LEFT JOIN VELTA_VEN.TRANSP_PARAMETROS_PARCELAS P",
        "    ON P.ID_TRANSP_PARAMETROS_REGRAS = T.ID_TRANSP_PARAMETROS_REGRAS",
        "  LEFT JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C",
        "    ON C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA",
        " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
        " ORDER BY P.NUMERO",
    }));
    // The orders wanted are not parameters: they are read from the CLAUSULA_IN rows with CHAVE 0,
    // which must be in place before the query opens. Each is matched as year, slash and number
    // without padding, so order 7 of 2024 has to be written '2024/7'. The result is sorted by that
    // text, which puts '2024/10' before '2024/9'. An item whose material is not in V_MATERIAL is
    // still listed, with a null description.
    qryItensCompra.SQL().SetText(SqlLines({
        "SELECT O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA ORDEM_COMPRA,",
        "       I.CODIGO_MATERIAL, M.NOME DESCRICAO_MATERIAL, I.QUANTIDADE,",
        "       I.CODIGO_UNIDADE_MEDIDA, I.VALOR_UNITARIO, I.VALOR_TOTAL",
        "  FROM VELTA_MAT.ORDEM_COMPRA O",
        "  JOIN VELTA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA",
        "   AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA",
        "  LEFT JOIN VELTA_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
        " WHERE O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA IN",
        "       (SELECT CARACTER FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0)",
        " ORDER BY 1, 2",
    }));
    // The formats are set after each opening, once the result's fields can be found by name, and
    // they affect the display rather than the stored values.
    qryItensCompra.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("QUANTIDADE").SetDisplayFormat(",0.00");
        d.FieldByName("VALOR_UNITARIO").SetDisplayFormat("###,###,##0.00");
        d.FieldByName("VALOR_TOTAL").SetDisplayFormat("###,###,##0.00");
    };
    // These handlers capture this. The controls are members of the form, so the handlers are
    // destroyed along with it and need no unhooking.
    edt_CategoriaEntrada.OnExit = [this](Component* s) { edt_CategoriaEntradaExit(s); };
    // Key code 114 takes the same path as a click on the search button; other keys are left alone.
    edt_CategoriaEntrada.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == 114)
            b_PesquisaClick(&b_Pesquisa);
    };
    b_Pesquisa.OnClick = [this](Component* s) { b_PesquisaClick(s); };
    B_OrdemCompra.OnClick = [this](Component* s) { B_OrdemCompraClick(s); };
    B_LimpaOC.OnClick = [this](Component* s) { B_LimpaOCClick(s); };
    btnPreview.OnClick = [this](Component* s) { btnPreviewClick(s); };
    cxGrid1DBBandedTableView1.OnKeyDown = [this](Component* s, Word& key, ShiftState shift) {
        cxGrid1DBBandedTableView1EditKeyDown(s, key, shift);
    };
    sbInserirTitulo.OnClick = [this](Component* s) { sbInserirTituloClick(s); };
    sbExcluirTitulo.OnClick = [this](Component* s) { sbExcluirTituloClick(s); };
}

TF_Nota_Entrada_DE_PARA_Produtos::~TF_Nota_Entrada_DE_PARA_Produtos() {
    // Cleared only if it points here, so that destroying a second instance does not lose the
    // first. The pointer does not own the form.
    if (F_Nota_Entrada_DE_PARA_Produtos == this)
        F_Nota_Entrada_DE_PARA_Produtos = nullptr;
}

// Defines the columns of the four in-memory tables. Nothing is loaded here; the names are the
// contract with the grids, which bind to them as plain text, so a misspelt name is not caught at
// compile time.
void TF_Nota_Entrada_DE_PARA_Produtos::CriaCampos() {
    using db::FieldType;
    const FieldType T = FieldType::String, N = FieldType::Float, I = FieldType::Integer;
    struct Campo {
        const char* nome;
        FieldType tipo;
        // The length for text fields; numbers and dates pass 0.
        int tamanho;
    };
    // Fields ending in De hold the value as the document gives it and their Para partners the code
    // it is mapped to, which is why CriaGrades makes the former read only and the latter editable.
    // PIS and COFINS have separate rates, bases and amounts but share a single code pair, CofinsDe
    // and CofinsPara.
    const Campo itens[] = {
        {"ProdutoDe", T, 20},
        {"ProdutoPara", T, 20},
        {"ProdutoDescricao", T, 40},
        {"ProdutoQtde", N, 0},
        {"ProdutoUnitario", N, 0},
        {"ProdutoValor", N, 0},
        {"CfopDe", T, 20},
        {"CfopPara", T, 20},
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
        {"DescricaoProdutoPara", T, 40},
        {"UnidadeMaterial", T, 20},
        {"FatorConversao", N, 0},
        {"QuantidadeConvertida", N, 0},
        {"CodigoAlmoxarifado", N, 0},
        {"AplicacaoDireta", I, 0},
    };
    // Both tables are built from one list and so have identical layouts; a field added to the list
    // reaches the two together, and rows can be carried over by field name.
    for (const Campo& c : itens) {
        RxMemoryData.AddFieldDef(c.nome, c.tipo, c.tamanho);
        RxMemoryDataAux.AddFieldDef(c.nome, c.tipo, c.tamanho);
    }
    // NumeroDuplicata and Sequencial are kept with each title but have no column in the titles
    // grid, so the user neither sees nor edits them there.
    for (const Campo& c : std::initializer_list<Campo>{{"Fornecedor", N, 0},
                                                       {"RazaoSocial", T, 100},
                                                       {"NumeroDuplicata", T, 7},
                                                       {"Valor", N, 0},
                                                       {"Sequencial", I, 0},
                                                       {"DataVencimento", FieldType::DateTime, 0},
                                                       {"Aprovado", I, 0}})
        RxMTitulos.AddFieldDef(c.nome, c.tipo, c.tamanho);
    // DataEmissao and Valor are text here, unlike in the titles table, so they need converting
    // before any date or sum is worked out from them. Valor also has no column in the grid. The 44
    // characters of chaveacesso are the full length of an NF-e or CT-e access key.
    for (const Campo& c : std::initializer_list<Campo>{{"Nota", N, 0},
                                                       {"DataEmissao", T, 100},
                                                       {"especie", T, 7},
                                                       {"serie", T, 19},
                                                       {"chaveacesso", T, 44},
                                                       {"Mod", T, 20},
                                                       {"Valor", T, 20}})
        RxMemoryDocRelacionados.AddFieldDef(c.nome, c.tipo, c.tamanho);
}

// Builds the columns of the four grids from lists of captions and field names. Column names are a
// prefix plus the field name, with a different prefix per grid: the field Valor of the titles
// becomes colTitValor, which cannot be mixed up with a column of another grid.
void TF_Nota_Entrada_DE_PARA_Produtos::CriaGrades() {
    cxGrid1.CreateLevel(&cxGrid1DBBandedTableView1, "cxGrid1Level1");
    GridTableView& v = cxGrid1DBBandedTableView1;
    v.SetDataSource(&DataSource);
    // The position in this list is the number used as banda below: 0 is Itens, 3 is ICMS. A band
    // inserted in the middle shifts those after it, and the column list must be renumbered.
    for (const char* banda : {"Itens", "Material", "CFOP", "ICMS", "IPI", "PIS/COFINS"})
        v.Bands().push_back(GridBand{banda});
    struct Col {
        int banda;
        const char* titulo;
        const char* campo;
        // True means read only; it is negated when passed to SetEditing.
        bool leitura;
    };
    // The order of the rows is the order in which the columns are created. In the Material band
    // the user may change the factor but not the converted quantity.
    const Col colunas[] = {
        {0, "Código", "ProdutoDe", true},
        {0, "Descrição", "ProdutoDescricao", true},
        {0, "Qtde", "ProdutoQtde", true},
        {0, "Und", "UnidadeMedida", false},
        {0, "Unitário", "ProdutoUnitario", true},
        {0, "Valor", "ProdutoValor", true},
        {1, "Código", "ProdutoPara", false},
        {1, "Descrição", "DescricaoProdutoPara", true},
        {1, "Und", "UnidadeMaterial", false},
        {1, "Fator", "FatorConversao", false},
        {1, "Quantidade", "QuantidadeConvertida", true},
        {1, "Ap.D", "AplicacaoDireta", true},
        {1, "Almox", "CodigoAlmoxarifado", false},
        {2, "DE", "CfopDe", true},
        {2, "PARA", "CfopPara", false},
        {3, "DE", "IcmsDe", true},
        {3, "PARA", "IcmsPara", false},
        {4, "DE", "IpiDe", true},
        {4, "PARA", "IpiPara", false},
        {5, "DE", "CofinsDe", true},
        {5, "PARA", "CofinsPara", false},
    };
    for (const Col& c : colunas) {
        GridColumn& col = v.CreateColumn(std::string("col") + c.campo);
        col.SetCaption(c.titulo);
        col.SetFieldName(c.campo);
        col.SetBandIndex(c.banda);
        col.SetEditing(!c.leitura);
    }
    // The search buttons of the own codes.
    for (const char* campo : {"ProdutoPara", "UnidadeMaterial", "CodigoAlmoxarifado", "CfopPara",
                              "IcmsPara", "IpiPara", "CofinsPara"}) {
        // Each name in this list must also be in colunas, since the pointer is used without a null
        // check. UnidadeMedida and FatorConversao are editable as well, but they are typed without
        // a search button.
        GridColumn* col = v.ColumnByFieldName(campo);
        col->SetEditor(ColumnEditor::ButtonEdit);
        // The handler keeps its own copy of the name, because a click comes long after the loop
        // variable is gone and a reference to it would dangle. The name tells the shared
        // ColunaBotaoClick which column was pressed.
        const std::string nome = campo;
        col->OnButtonClick = [this, nome](GridColumn&, int) { ColunaBotaoClick(nome); };
    }

    cxGrid2.CreateLevel(&cxGrid2DBTableView1, "cxGrid2Level1");
    cxGrid2DBTableView1.SetDataSource(&Ds_Titulos);
    for (const auto& [titulo, campo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Fornecedor", "Fornecedor"},
             {"Razão Social", "RazaoSocial"},
             {"Data Vencimento", "DataVencimento"},
             {"Valor", "Valor"},
             {"Aprovado", "Aprovado"}}) {
        GridColumn& col = cxGrid2DBTableView1.CreateColumn(std::string("colTit") + campo);
        col.SetCaption(titulo);
        col.SetFieldName(campo);
        // The conversion to std::string makes this a comparison of text; two const char pointers
        // would be compared by address.
        col.SetEditing(std::string(campo) != "RazaoSocial");
        // Aprovado gets a column although it is hidden, so its value can still be reached through
        // the view.
        col.SetVisible(std::string(campo) != "Aprovado");
        if (std::string(campo) == "Fornecedor") {
            col.SetEditor(ColumnEditor::ButtonEdit);
            col.OnButtonClick = [this](GridColumn&, int) { FornecedorTituloButtonClick(); };
        }
    }

    grdDocReferenciados.CreateLevel(&viewDocReferenciados, "grdDocReferenciadosLevel1");
    viewDocReferenciados.SetDataSource(&DS_DocRelacionados);
    // Editing is switched off for the whole view, so the columns need no flags of their own; the
    // purchase order grid below does the same.
    viewDocReferenciados.SetEditing(false);
    for (const auto& [titulo, campo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Modelo", "Mod"},
             {"Nota", "Nota"},
             {"Data Emissão", "DataEmissao"},
             {"Espécie", "especie"},
             {"Série", "serie"},
             {"Chave Acesso", "chaveacesso"}}) {
        GridColumn& col = viewDocReferenciados.CreateColumn(std::string("colDoc") + campo);
        col.SetCaption(titulo);
        col.SetFieldName(campo);
    }

    grdItensCompra.CreateLevel(&grdItensCompraView, "grdItensCompraLevel1");
    grdItensCompraView.SetDataSource(&DS_ItensCompra);
    grdItensCompraView.SetEditing(false);
    for (const auto& [titulo, campo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Ordem Compra", "ORDEM_COMPRA"},
             {"Código Material", "CODIGO_MATERIAL"},
             {"Descrição", "DESCRICAO_MATERIAL"},
             {"Qtde Compra", "QUANTIDADE"},
             {"Unidade", "CODIGO_UNIDADE_MEDIDA"},
             {"Valor Unitário", "VALOR_UNITARIO"},
             {"Valor Total", "VALOR_TOTAL"}}) {
        GridColumn& col = grdItensCompraView.CreateColumn(std::string("colOc") + campo);
        col.SetCaption(titulo);
        col.SetFieldName(campo);
    }
}

// Places everything at fixed coordinates for the 1180 by 720 size set in the constructor. Three
// strips are stacked from top to bottom: the header from 40 to 170, the item tabs from 174 to 521
// and the two group boxes from 524 to 714. A taller header therefore means moving the strips
// beneath it. No alignment is set here, so these positions do not follow the maximized window.
void TF_Nota_Entrada_DE_PARA_Produtos::Dispoe() {
    Panel_Dados.SetParent(this);
    Panel_Dados.SetBounds(0, 40, 1180, 130);
    // Labels given an empty text only reserve their place; the document's values are put in later.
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
    rotulo(Label7, "Data Emissão", 8, 74, 90);
    edt_DataEmi.SetParent(&Panel_Dados);
    edt_DataEmi.SetBounds(104, 72, 100, 21);
    rotulo(Lbl_DataEntrada, "Data Entrada", 220, 74, 90);
    edt_Data.SetParent(&Panel_Dados);
    edt_Data.SetBounds(316, 72, 100, 21);
    rotulo(Lbl_CategoriaEntrada, "Categoria de Entrada", 8, 100, 130);
    edt_CategoriaEntrada.SetParent(&Panel_Dados);
    edt_CategoriaEntrada.SetBounds(140, 98, 70, 21);
    edt_CategoriaEntrada.SetDecimals(0);
    // Starts blank, so no category appears to be chosen when the form is first seen.
    edt_CategoriaEntrada.SetText("");
    b_Pesquisa.SetParent(&Panel_Dados);
    b_Pesquisa.SetCaption("...");
    b_Pesquisa.SetBounds(212, 98, 24, 21);
    rotulo(lblCategoria, "", 242, 100, 300);
    rotulo(lblOrdemCompra, "Ordem Compra", 560, 8, 90);
    Memo_OrdemCompra.SetParent(&Panel_Dados);
    Memo_OrdemCompra.SetBounds(656, 8, 160, 90);
    // Order numbers are not typed here; the two buttons to the right are the user's way to add or
    // clear them.
    Memo_OrdemCompra.SetReadOnly(true);
    B_OrdemCompra.SetParent(&Panel_Dados);
    B_OrdemCompra.SetCaption("...");
    B_OrdemCompra.SetBounds(820, 8, 24, 24);
    B_LimpaOC.SetParent(&Panel_Dados);
    B_LimpaOC.SetCaption("X");
    B_LimpaOC.SetHint("Limpar");
    B_LimpaOC.SetBounds(820, 36, 24, 24);
    btnPreview.SetParent(&Panel_Dados);
    btnPreview.SetCaption("&DANFE");
    btnPreview.SetBounds(860, 8, 90, 25);

    pgcItens.SetParent(this);
    pgcItens.SetBounds(0, 174, 1180, 347);
    // The sheets are attached to the page control first and then serve as parents of the grids.
    // The grids are 320 high in a control of 347, which leaves 27 for the tabs and border.
    tsItensNota.SetPageControl(&pgcItens);
    tsItensNota.SetCaption("Itens Nota");
    tsItensCompra.SetPageControl(&pgcItens);
    tsItensCompra.SetCaption("Itens Compra");
    cxGrid1.SetParent(&tsItensNota);
    cxGrid1.SetBounds(0, 0, 1172, 320);
    grdItensCompra.SetParent(&tsItensCompra);
    grdItensCompra.SetBounds(0, 0, 1172, 320);

    grpTitulos.SetParent(this);
    grpTitulos.SetCaption("Títulos a Pagar");
    grpTitulos.SetBounds(0, 524, 590, 190);
    cxGrid2.SetParent(&grpTitulos);
    // The grid ends at 548 of the box's 590, leaving room on the right for the two buttons at 554.
    cxGrid2.SetBounds(8, 16, 540, 168);
    sbInserirTitulo.SetParent(&grpTitulos);
    sbInserirTitulo.SetCaption("+");
    sbInserirTitulo.SetHint("Inclui Titulo");
    sbInserirTitulo.SetBounds(554, 16, 28, 24);
    sbExcluirTitulo.SetParent(&grpTitulos);
    sbExcluirTitulo.SetCaption("-");
    sbExcluirTitulo.SetHint("Exclui Titulo");
    sbExcluirTitulo.SetBounds(554, 44, 28, 24);
    grpDocReferenciados.SetParent(this);
    grpDocReferenciados.SetCaption("Documentos Referenciados");
    grpDocReferenciados.SetBounds(594, 524, 586, 190);
    grdDocReferenciados.SetParent(&grpDocReferenciados);
    grdDocReferenciados.SetBounds(8, 16, 570, 168);
}

std::string TF_Nota_Entrada_DE_PARA_Produtos::Corta(const std::string& texto, std::size_t n) {
    // substr counts bytes while n counts characters, so the limit is first turned into a byte
    // position. "ação" takes 6 bytes in UTF-8: its first two characters end at byte 3, and a plain
    // cut at 2 would split the "ç" and leave invalid text. substr itself tolerates a count beyond
    // the end.
    return texto.substr(0, rtl::Utf8Offset(texto, n));
}

void TF_Nota_Entrada_DE_PARA_Produtos::FormCreate(Component* Sender) {
    // The base class sets itself up first, and the form's own state is reset on top of that.
    TF_DetailGrid5::FormCreate(Sender);
    Confere = false;
}

void TF_Nota_Entrada_DE_PARA_Produtos::FormClose(Component*, CloseAction& Action) {
    // Closing only hides the form. The instance, its in-memory tables and the global pointer all
    // stay alive, so whoever shows it again meets the state of the previous document unless it is
    // reloaded.
    Action = CloseAction::caHide;
}
