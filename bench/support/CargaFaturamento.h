// The load the billing-run benchmarks bill: kPedidosCarga approved orders of
// load 1 with kItensPedido items each, for company 1 and client 1; and the
// loads of a day: more loads of the same company and client.
#pragma once

#include <string>

#include "platform/db/Database.h"

namespace velta::bench {

constexpr int kPedidosCarga = 50;
constexpr int kItensPedido = 40;

// Company 1, its sales parameters and client 1.
inline void EmpresaFaturamento(velta::db::Database& db) {
    db.ExecSQL("INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'E')");
    db.ExecSQL(
        "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFE) "
        "VALUES (1, 1)");
    db.ExecSQL("INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'C')");
    // The orders' charging kind: trade bills, titles of species 1 on budget
    // item 1.
    db.ExecSQL(
        "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
        "SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO) VALUES (1, 'DUPLICATA', 'CA', 1, 1)");
}

// Load `romaneio` with `pedidos` approved orders of `itens` items each; the
// orders' keys follow `primeiroPedido`.
inline void CargaParaFaturar(velta::db::Database& db, int romaneio, int pedidos, int itens,
                             int primeiroPedido) {
    // Freight paid by the sender (CIF), which every NF-e names.
    db.ExecSQL(
        "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, "
        "CODIGO_MODALIDADE_FRETE) VALUES (" +
        std::to_string(romaneio) + ", 1, 0)");
    for (int p = primeiroPedido; p < primeiroPedido + pedidos; ++p) {
        db.ExecSQL(
            "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
            "SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (" +
            std::to_string(p) + ", 1, " + std::to_string(p) + ", " + std::to_string(romaneio) +
            ", 'A', 1, 1)");
        for (int i = 1; i <= itens; ++i)
            db.ExecSQL(
                "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, "
                "SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR, VALOR_UNITARIO) "
                "VALUES (" +
                std::to_string(p * 1000 + i) + ", " + std::to_string(p) + ", " + std::to_string(i) +
                ", 10, 2.5)");
    }
}

inline void CargaFaturamento(velta::db::Database& db) {
    EmpresaFaturamento(db);
    db.StartTransaction();
    CargaParaFaturar(db, 1, kPedidosCarga, kItensPedido, 1);
    db.Commit();
}

}  // namespace velta::bench
