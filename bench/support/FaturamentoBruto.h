// The floor of the billing run of a load on the file engine: the rows the
// run writes (invoices, billed order items, taxed product lines, titles,
// NF-e rows, the orders marked billed) inserted with raw sqlite3 prepared
// statements in one transaction, rolled back, plus the raw reads of the
// load's approved orders and their items.
#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace velta::bench {

inline void ExecBruto(sqlite3* h, const std::string& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string texto = erro ? erro : "?";
        sqlite3_free(erro);
        throw std::runtime_error(texto);
    }
}

// The same rows written with raw prepared statements, and the raw reads of
// the orders and items.
inline void FaturamentoBruto(sqlite3* h, int romaneio) {
    ExecBruto(h, "BEGIN IMMEDIATE");
    sqlite3_stmt *pedidos, *itens, *nota, *item, *linha, *titulo, *rel, *nfe, *upd;
    sqlite3_prepare_v2(h,
                       "SELECT SEQUENCIAL_PEDIDO, CODIGO_CLIENTE FROM VELTA_VEN__PEDIDO WHERE "
                       "SEQUENCIAL_ROMANEIO = ?1 AND SITUACAO = 'A' ORDER BY SEQUENCIAL_PEDIDO",
                       -1, &pedidos, nullptr);
    sqlite3_prepare_v2(h,
                       "SELECT SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR, "
                       "VALOR_UNITARIO FROM VELTA_VEN__ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ?1",
                       -1, &itens, nullptr);
    sqlite3_prepare_v2(
        h,
        "INSERT INTO VELTA_MAT__NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
        "NOTA_SAIDA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, ORIGEM, "
        "SITUACAO, VALOR_TOTAL) VALUES (?1, 1, ?1, ?2, ?5, ?3, 'A', 'G', ?4)",
        -1, &nota, nullptr);
    sqlite3_prepare_v2(
        h,
        "INSERT INTO VELTA_MAT__ITEM_NOTA_SAIDA (SEQUENCIAL_ITEM_NOTA_SAIDA, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        -1, &item, nullptr);
    // The invoice's product line as it stands taxed.
    sqlite3_prepare_v2(
        h,
        "INSERT INTO VELTA_VEN__ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
        "TIPO_UNIDADE_MEDIDA, PESO, ALIQUOTA_ICMS, BASE_ICMS, VALOR_ICMS, VALOR_TOTAL, "
        "SITUACAO_TRIBUTARIA) VALUES (?1, ?2, ?3, ?4, ?5, 'P', ?4, 0, ?6, 0, ?6, '040')",
        -1, &linha, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO VELTA_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                       "CODIGO_EMPRESA, NUMERO_TITULO, VALOR) VALUES (?1, 1, ?2, ?3)",
                       -1, &titulo, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO VELTA_FIN__RELACIONAMENTO_TITULO_RECEBER VALUES (?1, ?1, ?2)",
                       -1, &rel, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO VELTA_NFE__NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, "
                       "NUMERO_DOCUMENTO, SITUACAO) VALUES (?1, 1, ?1, 'D')",
                       -1, &nfe, nullptr);
    sqlite3_prepare_v2(h,
                       "UPDATE VELTA_VEN__PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = ?1",
                       -1, &upd, nullptr);
    sqlite3_bind_int(pedidos, 1, romaneio);
    int chave = 900000;
    while (sqlite3_step(pedidos) == SQLITE_ROW) {
        const int pedido = sqlite3_column_int(pedidos, 0);
        const int n = ++chave;
        double total = 0;
        sqlite3_bind_int(itens, 1, pedido);
        while (sqlite3_step(itens) == SQLITE_ROW) {
            const double q = sqlite3_column_double(itens, 2), v = sqlite3_column_double(itens, 3);
            total += q * v;
            sqlite3_bind_int(item, 1, ++chave);
            sqlite3_bind_int(item, 2, n);
            sqlite3_bind_int(item, 3, sqlite3_column_int(itens, 0));
            sqlite3_bind_int(item, 4, sqlite3_column_int(itens, 1));
            sqlite3_bind_double(item, 5, q);
            sqlite3_bind_double(item, 6, v);
            sqlite3_bind_double(item, 7, q * v);
            sqlite3_step(item);
            sqlite3_reset(item);
            sqlite3_bind_int(linha, 1, chave);
            sqlite3_bind_int(linha, 2, n);
            sqlite3_bind_int(linha, 3, sqlite3_column_int(itens, 1));
            sqlite3_bind_double(linha, 4, q);
            sqlite3_bind_double(linha, 5, v);
            sqlite3_bind_double(linha, 6, q * v);
            sqlite3_step(linha);
            sqlite3_reset(linha);
        }
        sqlite3_reset(itens);
        sqlite3_bind_int(nota, 1, n);
        sqlite3_bind_int(nota, 2, pedido);
        sqlite3_bind_int(nota, 3, sqlite3_column_int(pedidos, 1));
        sqlite3_bind_double(nota, 4, total);
        sqlite3_bind_int(nota, 5, romaneio);
        sqlite3_step(nota);
        sqlite3_reset(nota);
        sqlite3_bind_int(titulo, 1, n);
        sqlite3_bind_text(titulo, 2, (std::to_string(n) + "-1").c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(titulo, 3, total);
        sqlite3_step(titulo);
        sqlite3_reset(titulo);
        sqlite3_bind_int(rel, 1, n);
        sqlite3_bind_int(rel, 2, pedido);
        sqlite3_step(rel);
        sqlite3_reset(rel);
        sqlite3_bind_int(nfe, 1, n);
        sqlite3_step(nfe);
        sqlite3_reset(nfe);
        sqlite3_bind_int(upd, 1, pedido);
        sqlite3_step(upd);
        sqlite3_reset(upd);
    }
    for (sqlite3_stmt* s : {pedidos, itens, nota, item, linha, titulo, rel, nfe, upd})
        sqlite3_finalize(s);
    ExecBruto(h, "ROLLBACK");
}

}  // namespace velta::bench
