// The floor of the billing run of a load on the file engine: the rows the
// run writes (invoices, billed order items, taxed product lines, titles,
// NF-e rows, the orders marked billed) inserted with raw sqlite3 prepared
// statements in one transaction, committed or rolled back as the run it is
// measured against ends, plus the raw reads of the load's approved orders and
// their items.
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

// A statement of the floor that cannot be prepared, or a write that did not
// write its row, stops the floor: a floor that skipped rows would be cheaper
// than the work it stands for.
inline void PreparaBruto(sqlite3* h, const char* sql, sqlite3_stmt** s) {
    if (sqlite3_prepare_v2(h, sql, -1, s, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("raw billing floor: ") + sqlite3_errmsg(h));
}
inline void PassoBruto(sqlite3* h, sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE)
        throw std::runtime_error(std::string("raw billing floor: ") + sqlite3_errmsg(h));
    sqlite3_reset(s);
}

// The same rows written with raw prepared statements, and the raw reads of
// the orders and items. `grava`: committed, as the billing run of a day
// commits each load (the keys are the load's own then); else rolled back.
inline void FaturamentoBruto(sqlite3* h, int romaneio, bool grava = false) {
    ExecBruto(h, "BEGIN IMMEDIATE");
    sqlite3_stmt *pedidos = nullptr, *itens = nullptr, *nota = nullptr, *item = nullptr,
                 *linha = nullptr, *titulo = nullptr, *rel = nullptr, *nfe = nullptr,
                 *upd = nullptr;
    auto fecha = [&] {
        for (sqlite3_stmt* s : {pedidos, itens, nota, item, linha, titulo, rel, nfe, upd})
            sqlite3_finalize(s);
    };
    try {
        PreparaBruto(h,
                     "SELECT SEQUENCIAL_PEDIDO, CODIGO_CLIENTE FROM VELTA_VEN__PEDIDO WHERE "
                     "SEQUENCIAL_ROMANEIO = ?1 AND SITUACAO = 'A' ORDER BY SEQUENCIAL_PEDIDO",
                     &pedidos);
        PreparaBruto(h,
                     "SELECT SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR, "
                     "VALOR_UNITARIO FROM VELTA_VEN__ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ?1",
                     &itens);
        PreparaBruto(h,
                     "INSERT INTO VELTA_MAT__NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                     "NOTA_SAIDA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, ORIGEM, "
                     "SITUACAO, VALOR_TOTAL) VALUES (?1, 1, ?1, ?2, ?5, ?3, 'A', 'G', ?4)",
                     &nota);
        PreparaBruto(h,
                     "INSERT INTO VELTA_MAT__ITEM_NOTA_SAIDA (SEQUENCIAL_ITEM_NOTA_SAIDA, "
                     "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
                     "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                     &item);
        // The invoice's product line as it stands taxed.
        PreparaBruto(
            h,
            "INSERT INTO VELTA_VEN__ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
            "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
            "TIPO_UNIDADE_MEDIDA, PESO, ALIQUOTA_ICMS, BASE_ICMS, VALOR_ICMS, VALOR_TOTAL, "
            "SITUACAO_TRIBUTARIA) VALUES (?1, ?2, ?3, ?4, ?5, 'P', ?4, 0, ?6, 0, ?6, '040')",
            &linha);
        PreparaBruto(h,
                     "INSERT INTO VELTA_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                     "CODIGO_EMPRESA, NUMERO_TITULO, VALOR) VALUES (?1, 1, ?2, ?3)",
                     &titulo);
        PreparaBruto(
            h,
            "INSERT INTO VELTA_FIN__RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
            "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (?1, ?1, ?2)",
            &rel);
        PreparaBruto(h,
                     "INSERT INTO VELTA_NFE__NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, "
                     "NUMERO_DOCUMENTO, SITUACAO) VALUES (?1, 1, ?1, 'D')",
                     &nfe);
        PreparaBruto(h, "UPDATE VELTA_VEN__PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = ?1",
                     &upd);
        sqlite3_bind_int(pedidos, 1, romaneio);
        int chave = 900000 + (grava ? (romaneio - 1) * 100000 : 0);
        while (sqlite3_step(pedidos) == SQLITE_ROW) {
            const int pedido = sqlite3_column_int(pedidos, 0);
            const int n = ++chave;
            double total = 0;
            sqlite3_bind_int(itens, 1, pedido);
            while (sqlite3_step(itens) == SQLITE_ROW) {
                const double q = sqlite3_column_double(itens, 2),
                             v = sqlite3_column_double(itens, 3);
                total += q * v;
                sqlite3_bind_int(item, 1, ++chave);
                sqlite3_bind_int(item, 2, n);
                sqlite3_bind_int(item, 3, sqlite3_column_int(itens, 0));
                sqlite3_bind_int(item, 4, sqlite3_column_int(itens, 1));
                sqlite3_bind_double(item, 5, q);
                sqlite3_bind_double(item, 6, v);
                sqlite3_bind_double(item, 7, q * v);
                PassoBruto(h, item);
                sqlite3_bind_int(linha, 1, chave);
                sqlite3_bind_int(linha, 2, n);
                sqlite3_bind_int(linha, 3, sqlite3_column_int(itens, 1));
                sqlite3_bind_double(linha, 4, q);
                sqlite3_bind_double(linha, 5, v);
                sqlite3_bind_double(linha, 6, q * v);
                PassoBruto(h, linha);
            }
            sqlite3_reset(itens);
            sqlite3_bind_int(nota, 1, n);
            sqlite3_bind_int(nota, 2, pedido);
            sqlite3_bind_int(nota, 3, sqlite3_column_int(pedidos, 1));
            sqlite3_bind_double(nota, 4, total);
            sqlite3_bind_int(nota, 5, romaneio);
            PassoBruto(h, nota);
            sqlite3_bind_int(titulo, 1, n);
            sqlite3_bind_text(titulo, 2, (std::to_string(n) + "-1").c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(titulo, 3, total);
            PassoBruto(h, titulo);
            sqlite3_bind_int(rel, 1, n);
            sqlite3_bind_int(rel, 2, pedido);
            PassoBruto(h, rel);
            sqlite3_bind_int(nfe, 1, n);
            PassoBruto(h, nfe);
            sqlite3_bind_int(upd, 1, pedido);
            PassoBruto(h, upd);
        }
    } catch (...) {
        fecha();
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    fecha();
    ExecBruto(h, grava ? "COMMIT" : "ROLLBACK");
}

}  // namespace velta::bench
