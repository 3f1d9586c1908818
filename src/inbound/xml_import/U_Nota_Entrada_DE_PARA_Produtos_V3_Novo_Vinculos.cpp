// The import form's grids and controls of orders, contract, titles, cost
// distribution, occurrence reports and cattle orders, the search buttons of
// the item grid's cells, and the queries of advances and freight rules.

#include "framework/global/DataBaseAccess.h"
#include "inbound/financial/AdiantamentoSql.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// Builds the auxiliary part of the import form in code and prepares two queries, without loading
// any data. The small helpers create columns, buttons and labels; CriaGradesAuxiliares uses them
// to place the controls and ties each event to a method of the form. In every section the columns
// are created before they are looked up by field name, and that order has to be kept because the
// results are used without a null test. ConfiguraConsultasVinculos only assigns SQL text, so
// whoever opens the queries must first supply their parameters.
struct Coluna {
    const char* campo;
    const char* titulo;
    // Entries with two values are visible; a third value of false creates a column that exists for
    // code to read but is not shown.
    bool visivel = true;
};

// Adds columns in list order to whatever the view already has; it clears nothing, so calling it
// again for the same view would request the same columns twice.
void Colunas(GridTableView& v, const std::string& prefixo, std::initializer_list<Coluna> colunas) {
    for (const Coluna& c : colunas) {
        // The component name joins prefix and field, so "colOC" with "ANO_ORDEM_COMPRA" gives
        // "colOCANO_ORDEM_COMPRA". A prefix per grid keeps equal fields apart, such as Valor in
        // the titles and in the distribution.
        GridColumn& col = v.CreateColumn(prefixo + c.campo);
        col.SetCaption(c.titulo);
        col.SetFieldName(c.campo);
        col.SetVisible(c.visivel);
    }
}

// The position is relative to the parent, and the size is fixed at 24 by 24, so callers choose
// only the corner.
void Botao(Button& b, WinControl& pai, const char* texto, const char* dica, int x, int y) {
    b.SetParent(&pai);
    b.SetCaption(texto);
    b.SetHint(dica);
    b.SetBounds(x, y, 24, 24);
}

void Rotulo(Label& l, WinControl& pai, const char* texto, int x, int y, int w) {
    l.SetParent(&pai);
    l.SetCaption(texto);
    l.SetBounds(x, y, w, 16);
}

}  // namespace

// Needs the item grid's columns to exist already, because the loop below fetches them by field
// name and uses them at once. It is setup code meant for a single run, as it creates levels and
// columns without checking for earlier ones.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CriaGradesAuxiliares() {
    // The item grid's search buttons and typed values.
    struct Pesquisa {
        const char* campo;
        // A pointer to a member function lets a single loop connect every search column to its own
        // method; a new searchable column needs only one more entry in the list.
        void (TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::*acao)();
    };
    for (const Pesquisa& p :
         {Pesquisa{"ProdutoPara",
                   &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ProdutoParaButtonClick},
          Pesquisa{"UnidadeMaterial",
                   &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::UnidadeMaterialButtonClick},
          Pesquisa{"CodigoAlmoxarifado",
                   &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CodigoAlmoxarifadoButtonClick},
          Pesquisa{"NotaRemessa",
                   &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::NotaRemessaButtonClick},
          Pesquisa{"CfopPara", &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CfopParaButtonClick},
          Pesquisa{"IcmsPara", &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::IcmsParaButtonClick},
          Pesquisa{"IpiPara", &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::IpiParaButtonClick},
          Pesquisa{"CofinsPara",
                   &TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CofinsParaButtonClick}}) {
        // Inside this class Coluna is the form's own lookup method, which hides the struct of the
        // same name declared above.
        GridColumn* c = Coluna(p.campo);
        c->SetEditor(ColumnEditor::ButtonEdit);
        // The member pointer is copied because p refers to a list that ends with the loop, while
        // the handler runs much later, on a click.
        const auto acao = p.acao;
        c->OnButtonClick = [this, acao](GridColumn&, int) { (this->*acao)(); };
    }

    // Purchase orders.
    grdOC.SetParent(&gbOrdemCompra);
    grdOC.SetBounds(8, 18, 420, 124);
    grdOC.CreateLevel(&view_OC, "grdOCLevel1");
    view_OC.SetDataSource(&DS_OrdemCompra);
    // The rows are read-only in the grid; orders come and go through the + and - buttons.
    view_OC.SetEditing(false);
    Colunas(view_OC, "colOC",
            {{"ANO_ORDEM_COMPRA", "Ano"},
             {"NUMERO_ORDEM_COMPRA", "Número"},
             {"CODIGO_EMPENHO", "Conta Contábil"},
             {"PRAZO_PAGAMENTO", "Prazo Pagamento"}});
    Botao(b_add_ordem, gbOrdemCompra, "+", "Adiciona registro ", 436, 18);
    Botao(b_exclui_ordem, gbOrdemCompra, "-", "Exclui registro ", 436, 46);
    b_add_ordem.OnClick = [this](Component* s) { b_add_ordemClick(s); };
    b_exclui_ordem.OnClick = [this](Component* s) { b_exclui_ordemClick(s); };

    // Expense contract.
    Rotulo(lblContrato, gbContratoDespesas, "Contrato", 8, 22, 70);
    edtContrato.SetParent(&gbContratoDespesas);
    edtContrato.SetBounds(84, 20, 90, 21);
    Botao(btnContrato, gbContratoDespesas, "...", "", 178, 19);
    Rotulo(txtContrato, gbContratoDespesas, "", 208, 22, 250);
    Rotulo(lblParcela, gbContratoDespesas, "Parcela", 8, 50, 70);
    edtParcela.SetParent(&gbContratoDespesas);
    edtParcela.SetBounds(84, 48, 90, 21);
    // The instalment field starts disabled, so at first it can't be typed into.
    edtParcela.SetEnabled(false);
    Botao(btnParcela, gbContratoDespesas, "...", "", 178, 47);
    Rotulo(lblValor, gbContratoDespesas, "Valor", 8, 78, 70);
    Rotulo(txtValor, gbContratoDespesas, "", 84, 78, 120);
    Rotulo(lblVencimento, gbContratoDespesas, "Vencimento", 8, 104, 70);
    edtDataVencimento.SetParent(&gbContratoDespesas);
    edtDataVencimento.SetBounds(84, 102, 100, 21);
    btnContrato.OnClick = [this](Component* s) { btnContratoClick(s); };
    btnParcela.OnClick = [this](Component* s) { btnParcelaClick(s); };
    // The exit events let typed values go through the form's methods, just as values chosen with
    // the search buttons do.
    edtContrato.OnExit = [this](Component* s) { edtContratoExit(s); };
    edtParcela.OnExit = [this](Component* s) { edtParcelaExit(s); };
    edtDataVencimento.OnExit = [this](Component* s) { edtDataVencimentoExit(s); };
    edtContrato.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        // Key code 114 is a keyboard route to the search button. Testing Enabled keeps the key
        // from opening a search that the button itself would refuse.
        if (key == 114 && btnContrato.Enabled())
            btnContratoClick(&btnContrato);
    };
    edtParcela.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == 114 && btnParcela.Enabled())
            btnParcelaClick(&btnParcela);
    };

    // Occurrence reports and the return's financial rule.
    grdBO.SetParent(&gbBoletimOcorrencia);
    grdBO.SetBounds(8, 18, 420, 80);
    grdBO.CreateLevel(&view_BoletimOcorrencia, "grdBOLevel1");
    view_BoletimOcorrencia.SetDataSource(&DS_BO);
    view_BoletimOcorrencia.SetEditing(false);
    Colunas(view_BoletimOcorrencia, "colBO",
            {{"ID_BOLETIM_OCORRENCIA_DEV", "B.O."},
             {"DATA", "Data"},
             {"SEQUENCIAL_PEDIDO", "Pedido"},
             {"DESC_RECEPCAO_FISICA", "Recepção Física", false},
             {"NF", "N.F."},
             {"TIPO_DEVOLUCAO", "Tipo Devolução"}});
    Botao(btnAdicionaBO, gbBoletimOcorrencia, "+", "Adiciona registro ", 436, 18);
    Botao(btnExcluiBO, gbBoletimOcorrencia, "-", "Exclui registro ", 436, 46);
    btnAdicionaBO.OnClick = [this](Component* s) { btnAdicionaBOClick(s); };
    btnExcluiBO.OnClick = [this](Component* s) { btnExcluiBOClick(s); };
    GRB_RegraFinanceira.SetParent(&gbBoletimOcorrencia);
    GRB_RegraFinanceira.SetCaption("Regra Financeira");
    GRB_RegraFinanceira.SetBounds(8, 100, 300, 44);
    // The financial rule starts hidden and has to be made visible before the user can choose one.
    GRB_RegraFinanceira.SetVisible(false);
    cxDB_RegraFinanceira.SetParent(&GRB_RegraFinanceira);
    cxDB_RegraFinanceira.SetBounds(8, 14, 280, 26);
    // Each entry pairs the shown text with the stored value: choosing "Reembolso" stores "R" and
    // "Compensação" stores "C". Code that reads the field must compare the letters, not the
    // captions.
    cxDB_RegraFinanceira.Items() = {{"Reembolso", rtl::Variant("R")},
                                    {"Compensação", rtl::Variant("C")}};

    // Cattle purchase orders.
    grdOcAnimais.SetParent(&gbOrdemCompraAnimais);
    grdOcAnimais.SetBounds(8, 18, 420, 124);
    grdOcAnimais.CreateLevel(&view_OrdCompAnimais, "grdOcAnimaisLevel1");
    view_OrdCompAnimais.SetDataSource(&DS_OcAnimais);
    view_OrdCompAnimais.SetEditing(false);
    // The two hidden columns hold the link's own id and the entry note's number, which are of no
    // use to the user but stay reachable through the view.
    Colunas(view_OrdCompAnimais, "colOCA",
            {{"ID_NOTA_ENTRADA_ORD_COMP_GADO", "Id", false},
             {"SEQUENCIAL_NOTA_ENTRADA", "Nota", false},
             {"ID_ORDEM_COMPRA_GADO", "Número"},
             {"PECUARISTA", "Pecuarista"},
             {"PROPRIEDADE", "Propriedade"},
             {"VALOR_TOTAL", "Valor Total"}});
    // The part before the semicolon formats positive values and the part after it negative ones,
    // so 1234.5 gets a leading space where -1234.5 gets a minus sign.
    view_OrdCompAnimais.ColumnByFieldName("VALOR_TOTAL")->SetDisplayFormat(" ,0.00;-,0.00");
    Botao(btnAdicionaOcAnimais, gbOrdemCompraAnimais, "+", "Adiciona registro ", 436, 18);
    Botao(btnExcluiOcAnimais, gbOrdemCompraAnimais, "-", "Exclui registro ", 436, 46);
    btnAdicionaOcAnimais.OnClick = [this](Component* s) { btnAdicionaOcAnimaisClick(s); };
    btnExcluiOcAnimais.OnClick = [this](Component* s) { btnExcluiOcAnimaisClick(s); };

    // Payable titles.
    cxGrid2.SetParent(&grpTituloPagar);
    cxGrid2.SetBounds(8, 16, 574, 104);
    cxGrid2.CreateLevel(&cxGrid2DBTableView1, "cxGrid2Level1");
    cxGrid2DBTableView1.SetDataSource(&DS_Titulos);
    cxGrid2DBTableView1.SetFooter(true);
    // Unlike the order grids, this one stays editable, so its read-only columns are set one by one
    // below. The hidden Adiantamento column must remain in the list, because the painting code
    // reads it.
    Colunas(cxGrid2DBTableView1, "colTit",
            {{"Fornecedor", "Fornecedor"},
             {"RazaoSocial", "Razão Social"},
             {"DataVencimento", "Data Vencimento"},
             {"Valor", "Valor"},
             {"AdiantamentoDescricao", "Observação"},
             {"Aprovado", "Aprovado", false},
             {"SequencialTitulo", "Título", false},
             {"Adiantamento", "Adiantamento", false}});
    GridTableView& t = cxGrid2DBTableView1;
    // The supplier's name and the remark can't be typed over in the grid, unlike the supplier
    // code, which also has a search button.
    t.ColumnByFieldName("RazaoSocial")->SetEditing(false);
    t.ColumnByFieldName("AdiantamentoDescricao")->SetEditing(false);
    t.ColumnByFieldName("Valor")->SetFooterSummary(SummaryKind::skSum, "###,###,###,##0.00");
    GridColumn* fornecedor = t.ColumnByFieldName("Fornecedor");
    fornecedor->SetEditor(ColumnEditor::ButtonEdit);
    fornecedor->OnButtonClick = [this](GridColumn&, int) { FornecedorTituloButtonClick(); };
    // Runs for each painted cell, so it takes the value from the record being drawn and not from
    // the dataset's current one. A row with Adiantamento 1 is drawn in blue; any other value gets
    // the normal text colour.
    t.OnGetContentStyle = [this](GridTableView& v, int registro, GridColumn*, CellStyle& estilo) {
        const bool adiantamento =
            inbound::NumeroDe(v.Value(registro, *v.ColumnByFieldName("Adiantamento"))) == 1;
        estilo.TextColor = adiantamento ? clBlue : clWindowText;
    };
    // The abort cancels the edit silently, so a title that comes from an advance can't be changed.
    // The rule sits on the table, not the grid, and therefore also applies to code that calls Edit
    // on such a row. Inserting and deleting do not pass through this event.
    RxMTitulos.BeforeEdit = [](db::Dataset& d) {
        if (inbound::NumeroDe(d.FieldByName("Adiantamento")) == 1)
            rtl::Abort();
    };
    sbInserirTitulo.SetParent(&pTituloPagar);
    sbInserirTitulo.SetCaption("+");
    sbInserirTitulo.SetHint("Inclui Titulo");
    sbInserirTitulo.SetBounds(4, 3, 24, 24);
    sbExcluirTitulo.SetParent(&pTituloPagar);
    sbExcluirTitulo.SetCaption("-");
    sbExcluirTitulo.SetHint("Exclui Titulo");
    sbExcluirTitulo.SetBounds(32, 3, 24, 24);
    sbInserirTitulo.OnClick = [this](Component* s) { sbInserirTituloClick(s); };
    sbExcluirTitulo.OnClick = [this](Component* s) { sbExcluirTituloClick(s); };

    // Cost distribution.
    cxGridDistribuicao.SetParent(&GBDistribuicao);
    cxGridDistribuicao.SetBounds(8, 16, 540, 138);
    cxGridDistribuicao.CreateLevel(&cxGridDBDistribuicaoFinanceira, "cxGridDistribuicaoLevel1");
    GridTableView& dv = cxGridDBDistribuicaoFinanceira;
    dv.SetDataSource(&DS_DistribuicaoCusto);
    dv.SetFooter(true);
    // Two columns share the caption "Código", so code must tell them apart by field name, as the
    // lookups below do.
    Colunas(dv, "colDist",
            {{"CodigoContaContabil", "Código"},
             {"ContaContabil", "Conta Contábil"},
             {"CodigoObjetoCusto", "Código"},
             {"ObjetoCusto", "Objeto Custo"},
             {"Valor", "Valor"}});
    // The account and cost-object descriptions are locked; the user enters or searches the codes
    // beside them.
    dv.ColumnByFieldName("ContaContabil")->SetEditing(false);
    dv.ColumnByFieldName("ObjetoCusto")->SetEditing(false);
    // The footer total lets the user compare the distributed amount with the items while typing.
    dv.ColumnByFieldName("Valor")->SetFooterSummary(SummaryKind::skSum, "###,###,###,##0.00");
    GridColumn* conta = dv.ColumnByFieldName("CodigoContaContabil");
    conta->SetEditor(ColumnEditor::ButtonEdit);
    conta->OnButtonClick = [this](GridColumn&, int) { ContaContabilButtonClick(); };
    GridColumn* objeto = dv.ColumnByFieldName("CodigoObjetoCusto");
    objeto->SetEditor(ColumnEditor::ButtonEdit);
    objeto->OnButtonClick = [this](GridColumn&, int) { ObjetoCustoButtonClick(); };
    BIncluirDistribuicao.SetParent(&GBDistribuicao);
    BIncluirDistribuicao.SetCaption("+");
    BIncluirDistribuicao.SetHint("Inclui Distribuição Financeira");
    BIncluirDistribuicao.SetBounds(554, 16, 24, 24);
    BExcluirDistribuicao.SetParent(&GBDistribuicao);
    BExcluirDistribuicao.SetCaption("-");
    BExcluirDistribuicao.SetHint("Exclui Distribuição Financeira");
    BExcluirDistribuicao.SetBounds(554, 44, 24, 24);
    BIncluirDistribuicao.OnClick = [this](Component* s) { BIncluirDistribuicaoClick(s); };
    BExcluirDistribuicao.OnClick = [this](Component* s) { BExcluirDistribuicaoClick(s); };
    // The group starts hidden, together with everything placed inside it.
    GBDistribuicao.SetVisible(false);

    // Referenced documents: the hidden columns the painting reads.
    Colunas(viewDocReferenciados, "colDoc",
            {{"NotaNaoEncontrada", "Não Encontrada", false}, {"situacao", "Situação", false}});
    // The colour of a row is decided in PintaDocumentoReferenciado, which gets the index of the
    // drawn record. The two columns added above are invisible but have to exist for it.
    viewDocReferenciados.OnGetContentStyle = [this](GridTableView&, int registro, GridColumn*,
                                                    CellStyle& estilo) {
        PintaDocumentoReferenciado(registro, estilo);
    };
    lbDocRefNaoEncontrado.SetParent(&pnlDocNaoEncontrado);
    lbDocRefNaoEncontrado.SetBounds(4, 4, 560, 16);
}

// The advances query is wrapped in an outer SELECT because VALOR_ABERTO is a computed alias and
// can't be filtered in the WHERE of the level that defines it; only advances with an amount still
// open remain. OC is built only if year and number are both non-zero: 2024 and 15 give "2024/15",
// while a missing part leaves it null. The text is joined from fragments, so a change to one of
// the inbound functions must still fit the commas, the aliases and the "AND" that follow it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfiguraConsultasVinculos() {
    // The supplier's open advances, not yet proposed (key list 1).
    Q_Titulo_Adiantamento.SQL().SetText(
        SqlLines(
            {"SELECT * FROM (",
             "SELECT /*PRG 1766*/ T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.DATA_EMISSAO,",
             "       T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR, T.DATA_BAIXA,",
             "       T.CODIGO_FORNECEDOR,"}) +
        inbound::SqlValorAbertoAdiantamento() + " VALOR_ABERTO,\r\n" +
        inbound::SqlRessarcimentoAbertoAdiantamento() + " RESSARCIMENTO_ABERTO,\r\n" +
        SqlLines(
            {"       DECODE(T.ORIGEM, 'M', 'Materiais', 'T', 'Contratos', 'A', 'Adiantamento',",
             "              'D', 'Diversos', 'P', 'Previsões') DESCRICAO_ORIGEM,",
             "       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,",
             "       CASE WHEN T.SITUACAO_APROVACAO = 'A' THEN 1 ELSE 0 END SITUACAO_APROVACAO,",
             "       CASE WHEN NVL(A.ANO_ORDEM_COMPRA, 0) <> 0 AND NVL(A.NUMERO_ORDEM_COMPRA, 0) "
             "<> 0",
             "            THEN A.ANO_ORDEM_COMPRA || '/' || A.NUMERO_ORDEM_COMPRA END OC,",
             "       A.ANO_ORDEM_COMPRA, A.NUMERO_ORDEM_COMPRA"}) +
        inbound::SqlTitulosAdiantamentoAbertos() +
        SqlLines({"   AND NOT EXISTS (SELECT 1 FROM VELTA.CLAUSULA_IN K",
                  "                    WHERE K.CHAVE = 1 AND K.NUMERO = T.SEQUENCIAL_TITULO_PAGAR)",
                  ") WHERE VALOR_ABERTO > 0",
                  " ORDER BY ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIAL_TITULO_PAGAR"}));
    // The left joins keep the supplier's row even without a carrier, instalments or a matching
    // category; GERA_TITULO_FRETE_AUTO is then 0. It is 1 only if the category has FRETE 1, an
    // instalment exists and the configuration flag is 1. There is one row per instalment in number
    // order, and ULTIMA_PARCELA repeats the highest number on each: instalments 1, 2 and 3 give
    // three rows that all carry 3, so a reader can recognise the last one. A missing approval
    // criterion is read as 'T'.
    Q_VerificaTransportadora.SQL().SetText(SqlLines(
        {"SELECT /*PRG#1753*/",
         "       CASE WHEN NVL(C.FRETE, 0) = 1 AND P.ID_TRANSP_PARAMETROS_PARCELAS IS NOT NULL",
         "             AND NVL((SELECT MAX(UTILIZA_FECHAMENTO_FIN_FRETE) FROM VELTA.CONFIG_VELTA),",
         "                     0) = 1", "            THEN 1 ELSE 0 END GERA_TITULO_FRETE_AUTO,",
         "       P.NUMERO, P.PERCENTUAL, P.DIAS_VENCIMENTO, T.RAZAO_SOCIAL,",
         "       NVL(T.CRITERIO_APROVACAO_PARCELAS, 'T') CRITERIO_APROVACAO_PARCELAS,",
         "       (SELECT MAX(X.NUMERO) FROM VELTA_VEN.TRANSP_PARAMETROS_PARCELAS X",
         "         WHERE X.ID_TRANSP_PARAMETROS_REGRAS = T.ID_TRANSP_PARAMETROS_REGRAS)",
         "         ULTIMA_PARCELA", "  FROM VELTA_MAT.FORNECEDOR F",
         "  LEFT JOIN VELTA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = F.ID_ENTIDADE",
         "  LEFT JOIN VELTA_VEN.TRANSP_PARAMETROS_PARCELAS P",
         "    ON P.ID_TRANSP_PARAMETROS_REGRAS = T.ID_TRANSP_PARAMETROS_REGRAS",
         "  LEFT JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C",
         "    ON C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA",
         " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR", " ORDER BY P.NUMERO"}));
}
