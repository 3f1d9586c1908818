/*
 * Seeds a database with one linked set of master data and drives the order list and detail on top
 * of it. The constructor writes the rows before any form exists; a test then adds orders with
 * Pedido and Item, opens the list with Abre, fills it with PesquisaTudo and reads it with Lista.
 * The fixed keys (client 10, agent 20, table 30, condition 40, species 50) tie the seed to the
 * orders that Pedido writes, so both must change together. The list form is shared through `lista`
 * and the global F_DigitacaoPedido, and TearDown clears both.
 */
#include "OrdersFixture.h"

#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"

namespace velta::test {

OrdersTest::OrdersTest(bool emArquivo) : base_(emArquivo) {
    // The statements run in the order written, and it matters: the UPDATEs have no WHERE and reach
    // only rows inserted before them. A client or entity that a test adds later, such as client 11
    // of the load tests, gets no CEP or situation from here.
    for (const char* sql :
         {"INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE)"
          " VALUES (1, 'Frigorífico Teste', 'FRIG')",
          "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA, FILTRO_DIGITACAO_PEDIDO,"
          " CORTE_AUTOMATICO_PEDIDO) VALUES (1, 'R', 0)",
          "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO)"
          " VALUES (1, 'Venda')",
          "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF)"
          " VALUES (1, 100, 'Mercado Bom Preço', '11.111.111/0001-91', 'SP')",
          "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF)"
          " VALUES (2, 200, 'João Agente', '222.222.222-22', 'SP')",
          "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA,"
          " ID_ENTIDADE, UF, TIPO_PESSOA) VALUES (10, 'Mercado Bom Preço Ltda', 'Bom Preço',"
          " 1, 'SP', 'J')",
          "INSERT INTO VELTA_FIN.REPRESENTANTE (SEQUENCIAL_REPRESENTANTE, CODIGO_REPRESENTANTE,"
          " NOME, FANTASIA, ID_ENTIDADE) VALUES (20, 20, 'João Agente', 'João', 2)",
          "INSERT INTO VELTA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA,"
          " CODIGO_EMPRESA, DESCRICAO) VALUES (30, 3, 1, 'Tabela Geral')",
          "INSERT INTO VELTA_FIN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO,"
          " CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (40, 4, '28 dias')",
          "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO)"
          " VALUES (50, 'Boleto', 'CO')",
          "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA,"
          " CODIGO_REPRESENTANTE, PEDIDO_MINIMO) VALUES (50, 20, 100)",
          "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
          " VISUALIZAR_PEDIDOS, PERMITE_REABRIR_PEDIDO) VALUES (1, 'Teste', 'TESTE', 1, 1)",
          "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME,"
          " CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO, QUANTIDADE_EMBALAGEM)"
          " VALUES (1, '101', 'Costela Bovina', 'CX', 20, 1)",
          "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME,"
          " CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO, QUANTIDADE_EMBALAGEM)"
          " VALUES (2, '102', 'Picanha Resfriada', 'KG', 1.5, 1)",
          // What the header rules ask of a saved order: addresses with their
          // city, the client's region, agent and situation, the condition's
          // instalments, the table's kind and the agent's category.
          "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)"
          " VALUES (1, 'São Paulo', 'SP', 3550308)",
          "INSERT INTO VELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01001-000', 1)",
          "UPDATE VELTA_VEN.ENTIDADE SET CEP = '01001-000'",
          "UPDATE VELTA_FIN.CLIENTE SET CEP = '01001-000', SEQUENCIAL_REGIAO_VENDA = 1,"
          " ID_SITUACAO_CLIENTE = 1, CGC = '11.111.111/0001-91'",
          "INSERT INTO VELTA_FIN.REGIAO_VENDA (ID_REGIAO_VENDA, NOME) VALUES (1, 'Capital')",
          "INSERT INTO VELTA_FIN.REGIAO_USUARIO (ID_REGIAO_VENDA, USERNAME) VALUES (1, 'TESTE')",
          "INSERT INTO VELTA_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA,"
          " SEQUENCIAL_REPRESENTANTE) VALUES (1, 20)",
          "INSERT INTO VELTA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE)"
          " VALUES (10, 20)",
          "INSERT INTO VELTA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE,"
          " SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 40)",
          "INSERT INTO VELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_PARCELA_CONDICAO,"
          " SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS) VALUES (1, 40, 28)",
          "UPDATE VELTA_VEN.TABELA_PRECO SET TIPO_PRECO = 'UN'",
          "INSERT INTO VELTA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO,"
          " CODIGO_REPRESENTANTE) VALUES (30, 20)",
          "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO,"
          " CODIGO_REPRESENTANTE) VALUES (1, 20)"})
        Exec(sql);
}

void OrdersTest::TearDown() {
    if (lista != nullptr) {
        // The global is cleared before the form is freed, so it never points to a form that is
        // already gone.
        if (F_DigitacaoPedido == lista)
            F_DigitacaoPedido = nullptr;
        ui::Free(lista);
        lista = nullptr;
    }
    // Also covers a test that freed the list itself, where `lista` is null and the block above is
    // skipped.
    F_DigitacaoPedido = nullptr;
    UiTest::TearDown();
}

// Returns the first column of the first row. No row gives Null, just as a NULL column does, so use
// COUNT or NVL where the difference matters.
rtl::Variant OrdersTest::Scalar(const std::string& sql) {
    db::Statement s = Db().Prepare(sql);
    // No parameters are passed, so the values must already be part of the SQL text.
    s.Bind(db::Params());
    rtl::Variant v = s.Step() ? s.Value(0) : rtl::Variant::Null();
    s.Reset();
    return v;
}

// The number equals the key, so Lista shows order 101 as "101:...". `dias` may be negative: -5
// becomes TRUNC(SYSDATE) + -5, five days ago. The texts are spliced into the SQL unescaped, so a
// quote inside `situacao` would break the statement.
void OrdersTest::Pedido(int id, const std::string& situacao, int fechado,
                        const std::string& colunas, int dias) {
    const std::string p = std::to_string(id);
    Exec(
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA,"
        " DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
        " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA,"
        " SITUACAO, FECHADO, USUARIO_DIGITACAO, SITUACAO_SINTEGRA, PEDIDO_CLIENTE) VALUES (" +
        p + ", " + p + ", 1, TRUNC(SYSDATE) + " + std::to_string(dias) +
        ", 1, 10, 20, 30, 40, 50, '" + situacao + "', " + std::to_string(fechado) +
        ", 'TESTE', 'H', 'S/N')");
    // Applied after the insert, so `colunas` can override any value above: "CODIGO_CLIENTE = 11"
    // replaces client 10. Empty text is skipped because it would leave a SET without columns.
    if (!colunas.empty())
        Exec("UPDATE VELTA_VEN.PEDIDO SET " + colunas + " WHERE SEQUENCIAL_PEDIDO = " + p);
}

// The caller picks an unused `id`. One item comes to 10 x 12.50 = 125, above the PEDIDO_MINIMO of
// 100 seeded for agent 20 and species 50.
void OrdersTest::Item(int id, int pedido, const std::string& colunas) {
    const std::string i = std::to_string(id);
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_ORIGINAL, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO,"
        " EXPEDIDO, MODO_EMBARQUE) VALUES (" +
        i + ", " + std::to_string(pedido) + ", 1, 10, 10, 'U', 12.5, 0, 'L')");
    if (!colunas.empty())
        Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET " + colunas +
             " WHERE SEQUENCIAL_ITEM_PEDIDO = " + i);
}

void OrdersTest::LargaCabecalho(TF_DigitacaoPedidoDetalhe& d) {
    db::Query& pedido = *d.MainTable;
    // Cancel is needed only while the header is being edited or inserted; in other states there is
    // no pending edit to drop.
    if (pedido.State() == db::DatasetState::Edit || pedido.State() == db::DatasetState::Insert)
        pedido.Cancel();
    d.exibeMensagem = false;
}

void OrdersTest::NoDetalhe(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& verifica,
                           int pedido) {
    // The handler is registered first, because the call below shows the form modally and returns
    // only after it closes. For the same reason the captures by reference stay valid. `verifica`
    // sees the header as opened, and whatever it leaves unposted there is dropped afterwards.
    ui->ExpectModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
        verifica(d);
        LargaCabecalho(d);
        d.Close();
    });
    // A failed ASSERT leaves only this helper, so the calling test goes on after it.
    ASSERT_TRUE(EditaPedidoDoRomaneio(nullptr, pedido));
}

// Inserts the parameter row for company 1, so call it once per test. The UPDATE has no WHERE
// because the seed holds a single company.
void OrdersTest::ServidorDocumentos(int porta) {
    Exec("UPDATE VELTA_FIS.EMPRESA SET CGC = '99.888.777/0001-00', UF = 'SP'");
    Exec(
        "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA,"
        " EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', '" +
        std::to_string(porta) + "', 'g', 'u', 's')");
}

// Overwrites `lista` without freeing an earlier form, so a test that opens the list twice must
// free the first one itself. The global is set before Show so that code run while showing already
// finds the list.
TF_DigitacaoPedido& OrdersTest::Abre() {
    lista = ui::App().CreateForm<TF_DigitacaoPedido>();
    F_DigitacaoPedido = lista;
    lista->Show();
    return *lista;
}

// Needs Abre first. Orders written with `dias` outside -40 to 1 fall outside the searched period,
// for example one with -41.
void OrdersTest::PesquisaTudo() {
    lista->ComboPeriodo.Select("Periodo Personalizado");
    lista->Data.SetDate(rtl::Date() - 40);
    lista->DataFinal.SetDate(rtl::Date() + 1);
    lista->Pesquisa();
}

std::string OrdersTest::Lista(const char* coluna) {
    db::Query& q = lista->MainTable;
    // Tells a list that was never searched from a search without rows, which gives an empty text.
    if (!q.Active())
        return "(closed)";
    std::string texto;
    for (q.First(); !q.Eof(); q.Next()) {
        if (!texto.empty())
            texto += ' ';
        texto += q.FieldByName("NUMERO_PEDIDO").AsString() + ":" + q.FieldByName(coluna).AsString();
    }
    // The cursor ends on the first row, not where it stood before the call.
    q.First();
    return texto;
}

// Post puts the edit in the query's cache, ApplyUpdates sends it to the database and Commit makes
// it last. Only EAbort counts as a refusal; any other exception reaches the test.
bool OrdersTest::GravaEmTransacao(db::Query& q) {
    db::Database& banco = q.GetDatabase();
    banco.StartTransaction();
    try {
        q.Post();
        q.ApplyUpdates();
        banco.Commit();
    } catch (const rtl::EAbort&) {
        banco.Rollback();
        // Either step may have refused: Cancel drops an edit that Post did not accept,
        // CancelUpdates one that was cached but not applied.
        q.Cancel();
        q.CancelUpdates();
        return false;
    }
    // The cache is cleared only after the commit, since until then a refusal must still be able to
    // undo the cached change.
    q.CommitUpdates();
    return true;
}

}  // namespace velta::test
