#pragma once

// The item the inbound item benchmarks open: one row of 10 units at 15,00 on
// the demo's inbound invoice 12001, taxed at 18 % ICMS.

#include "platform/db/Database.h"

namespace velta::bench {

inline void InsereItemDemo(db::Database& d) {
    d.ExecSQL(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, QUANTIDADE_CONVERSAO,"
        " QUANTIDADE_UND, VALOR_UNITARIO_ITEM, VALOR_UNITARIO, VALOR_MERCADORIA, VALOR_TOTAL,"
        " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, BASE_CALCULO_ICMS,"
        " VALOR_ICMS_NFE) VALUES (900100, 12001, 11001, 11001, 10, 10, 10, 15, 15, 150, 150,"
        " 1102, '000', 18, 150, 27)");
}

}  // namespace velta::bench
