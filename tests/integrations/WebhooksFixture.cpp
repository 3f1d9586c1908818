/*
 * Fills a test database with a small sales scenario, redirects the integration record to the fake
 * HTTP server and gives tests short ways to run SQL and read results. SetUp inserts the seed rows
 * through Exec, then calls SetApi, which needs the API row with id 1 to be there already. Tests
 * then change data with Exec or SetApi and read single values back with Text and Count. All of
 * them share the fixture's one database connection.
 */
#include "WebhooksFixture.h"

#include "platform/db/Params.h"
#include "platform/db/Statement.h"

void WebhooksTest::SetUp() {
    // Statements run in list order, and a row that points to another seeded row comes after it:
    // item type, material, product, load, order, order item, batch. In load 900, items 1 and 2
    // order product 11 but their batches 1 to 3 carry product 21, giving 20.5 + 19.25 + 10 = 49.75
    // of reclassified weight. Batch 5 belongs to load 901 and must stay out of that sum. The API
    // row stores user and password with blanks around them, while kUser and kPassword have none,
    // so they match only after trimming.
    for (const char* sql : {
             "insert into velta_fis.tipo_item_efd (id_tipo_item_efd, codigo, descricao) values (1, "
             "'04', 'Acabado')",
             "insert into velta_mat.material (codigo_material, nome_material, id_tipo_item_efd) "
             "values (501, 'Picanha', 1)",
             "insert into velta_mat.material (codigo_material, nome_material, id_tipo_item_efd) "
             "values (502, 'Contrafilé', 1)",
             "insert into velta_ven.produto (sequencial_produto, codigo_material, codigo_produto) "
             "values (11, 501, 'P-11')",
             "insert into velta_ven.produto (sequencial_produto, codigo_material, codigo_produto) "
             "values (21, 502, 'C-21')",
             "insert into velta_ven.romaneio (sequencial_romaneio, codigo_empresa) values (900, 1)",
             "insert into velta_ven.romaneio (sequencial_romaneio, codigo_empresa) values (901, 1)",
             // Two orders of load 900, the second issued first.
             "insert into velta_ven.pedido (sequencial_pedido, codigo_empresa, "
             "sequencial_romaneio, data_emissao) "
             "values (1, 1, 900, to_date('10/05/2024 09:15:00', 'dd/mm/yyyy hh24:mi:ss'))",
             "insert into velta_ven.pedido (sequencial_pedido, codigo_empresa, "
             "sequencial_romaneio, data_emissao) "
             "values (2, 1, 900, to_date('10/05/2024 08:30:00', 'dd/mm/yyyy hh24:mi:ss'))",
             "insert into velta_ven.pedido (sequencial_pedido, codigo_empresa, "
             "sequencial_romaneio, data_emissao) "
             "values (3, 1, 901, to_date('10/05/2024 08:30:00', 'dd/mm/yyyy hh24:mi:ss'))",
             "insert into velta_ven.conta_corrente_produto (sequencial_conta_corrente, "
             "sequencial_produto) values (1, 11)",
             "insert into velta_ven.conta_corrente_produto (sequencial_conta_corrente, "
             "sequencial_produto) values (2, 21)",
             "insert into velta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
             "sequencial_produto, "
             "seq_conta_corrente_entrada) values (1, 1, 11, 1)",
             "insert into velta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
             "sequencial_produto, "
             "seq_conta_corrente_entrada) values (2, 2, 11, 1)",
             "insert into velta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
             "sequencial_produto, "
             "seq_conta_corrente_entrada) values (3, 2, 21, 2)",
             "insert into velta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
             "sequencial_produto, "
             "seq_conta_corrente_entrada) values (4, 3, 21, 2)",
             // Shipped from contrafilé batches for picanha: two orders, three batches.
             "insert into velta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, "
             "sequencial_produto, "
             "peso, codigo_almoxarifado) values (1, 1, 21, 20.5, 3)",
             "insert into velta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, "
             "sequencial_produto, "
             "peso, codigo_almoxarifado) values (2, 2, 21, 19.25, 3)",
             "insert into velta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, "
             "sequencial_produto, "
             "peso, codigo_almoxarifado) values (3, 2, 21, 10, 4)",
             // The same product shipped as itself: no pair.
             "insert into velta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, "
             "sequencial_produto, "
             "peso, codigo_almoxarifado) values (4, 3, 21, 24.9, 3)",
             "insert into velta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, "
             "sequencial_produto, "
             "peso, codigo_almoxarifado) values (5, 4, 21, 30, 3)",
             "insert into velta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
             "values (1, 'TavoroniWebhooks', null, ' velta-webhook ', ' Segr3do-Webhook! ')",
             "insert into velta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
             "nome_recurso, "
             "stored_procedure, ponteiro_integracao, ultima_mensagem) "
             "values (1, 1, 'Reclassificacao', 'webhook/reclassificacao', null, null)",
         })
        Exec(sql);
    // The API row is seeded with a null URL because the server's address is known only at run
    // time. The slash added here joins up with the seeded resource path, which has no leading one.
    SetApi(server.BaseUrl() + "/");
}

// Both columns are written on each call, so passing only a URL also puts the default name back.
// Values travel as bound parameters and need no quoting.
void WebhooksTest::SetApi(const std::string& url, const std::string& name) {
    velta::db::Params p;
    p.CreateParam("url").SetAsString(url);
    p.CreateParam("nome").SetAsString(name);
    db.ExecSQL(
        "update velta_mat.integracao_api set url = :url, nome = :nome where id_integracao_api = 1",
        p);
}

// Reads only the first column of the first row. Separate markers for a missing row and for a null
// let a test tell the two apart in one string comparison.
std::string WebhooksTest::Text(const std::string& sql) {
    velta::db::Statement st = db.Prepare(sql);
    if (!st.Step())
        return "<no row>";
    return st.IsNull(0) ? "<null>" : std::string(st.AsText(0));
}

// Returns -1 when the query yields no row, so that case cannot be mistaken for a count of 0.
std::int64_t WebhooksTest::Count(const std::string& sql) {
    velta::db::Statement st = db.Prepare(sql);
    return st.Step() ? st.AsInt64(0) : -1;
}

void WebhooksTest::Exec(const std::string& sql) {
    db.ExecSQL(sql);
}
