/*
 * Lays down a small cold store in the test database and gives tests two helpers to fill it. The
 * constructor runs after the base fixture's and executes its statements in list order, so the
 * chambers exist before the addresses that name them. Pallets stand on those addresses and boxes
 * on pallets, which is why a test adds a pallet before its boxes.
 */
#include "ColdStoreFixture.h"

namespace velta::test {

ColdStoreTest::ColdStoreTest() {
    // The product update has no filter and links the products present at that moment: product 1
    // gets material 501, product 2 gets 502.
    for (const char* sql :
         {"UPDATE VELTA_VEN.PRODUTO SET CODIGO_MATERIAL = SEQUENCIAL_PRODUTO + 500, PRINCIPAL = 1,"
          " TEMPO_INCUBACAO = 24",
          "INSERT INTO VELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA)"
          " VALUES (1, 'Central', 1)",
          "INSERT INTO VELTA_MAT.CAMARA (ID_CAMARA, CODIGO_CAMARA, DESCRICAO, NAO_DISPONIVEL_VENDA)"
          " VALUES (1, 'C1', 'Câmara 1', 0)",
          "INSERT INTO VELTA_MAT.CAMARA (ID_CAMARA, CODIGO_CAMARA, DESCRICAO, NAO_DISPONIVEL_VENDA)"
          " VALUES (2, 'SEP', 'Separação', 0)",
          "INSERT INTO VELTA_MAT.CAMARA (ID_CAMARA, CODIGO_CAMARA, DESCRICAO, NAO_DISPONIVEL_VENDA)"
          " VALUES (3, 'TUN', 'Túnel', 1)",
          "INSERT INTO VELTA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA,"
          " CODIGO_ALMOXARIFADO, DESCRICAO) VALUES (1, 1, 1, 'A-01')",
          "INSERT INTO VELTA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA,"
          " CODIGO_ALMOXARIFADO, DESCRICAO) VALUES (2, 2, 1, 'S-01')",
          "INSERT INTO VELTA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA,"
          " CODIGO_ALMOXARIFADO, DESCRICAO) VALUES (3, 3, 1, 'T-01')",
          "UPDATE VELTA_VEN.PARAMETROS SET ID_CAMARA_SEPARACAO = 2 WHERE CODIGO_EMPRESA = 1"})
        Exec(sql);
}

void ColdStoreTest::Pallet(int id, int endereco, const std::string& situacao) {
    Exec("INSERT INTO VELTA_PCP.PALLET (ID_PALLET, ID_ENDERECO_ALMOXARIFADO, SITUACAO) VALUES (" +
         std::to_string(id) + ", " + std::to_string(endereco) + ", '" + situacao + "')");
}

// Oracle counts date differences in days, so the age is divided by 24: the default 48 hours
// becomes SYSDATE - 2. Box 1 gets the number CX100001.
void ColdStoreTest::Caixa(int id, int pallet, int produto, double horas, double peso) {
    Exec(
        "INSERT INTO VELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO,"
        " ID_PALLET, DATA_PRODUCAO, DATA_ETIQUETA, PESO, QUANTIDADE, EXPEDIDO, CANCELADO)"
        " VALUES (" +
        std::to_string(id) + ", 'CX" + std::to_string(100000 + id) + "', " +
        std::to_string(produto) + ", " + std::to_string(pallet) + ", SYSDATE - " +
        std::to_string(horas / 24.0) + ", SYSDATE - " + std::to_string(horas / 24.0) + ", " +
        std::to_string(peso) + ", 1, 0, 0)");
}

}  // namespace velta::test
