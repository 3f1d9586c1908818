#pragma once

// The demo's load 2700 of company 2 (and its child load 2701) billed today,
// its three invoices authorised and the account of its slip titles
// homologated for their species: orders 2700 and 2702 collect by slip, 2701
// is the portfolio ("CA") title.

#include "boleto/SlipsFixture.h"

class Carga2700Test : public SlipsTest {
protected:
    void SetUp() override {
        SlipsTest::SetUp();
        Exec(
            "BEGIN FOR REG IN (SELECT R.SEQUENCIAL_ROMANEIO FROM VELTA_VEN.ROMANEIO R"
            " WHERE R.SEQUENCIAL_ROMANEIO = 2700 OR R.SEQUENCIAL_ROMANEIO_MESTRE = 2700) LOOP"
            " VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(REG.SEQUENCIAL_ROMANEIO, TRUNC(SYSDATE));"
            " END LOOP; END;");
        Exec(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (SELECT "
            "ID_NOTA_FISCAL FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO IN (2700, 2701, "
            "2702))");
        Exec(
            "INSERT INTO VELTA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, "
            "SEQUENCIAL_CONTA_CORRENTE) SELECT DISTINCT TR.ID_ESPECIE_COBRANCA, "
            "TR.SEQUENCIAL_CONTA_CORRENTE FROM VELTA_FIN.TITULO_RECEBER TR JOIN "
            "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = "
            "TR.SEQUENCIAL_TITULO_RECEBER WHERE RT.SEQUENCIAL_PEDIDO IN (2700, 2702) AND NOT "
            "EXISTS (SELECT 1 FROM VELTA_FIN.HOMOLOGACAO_BOLETO H WHERE H.ID_ESPECIE_COBRANCA "
            "= TR.ID_ESPECIE_COBRANCA AND H.SEQUENCIAL_CONTA_CORRENTE = "
            "TR.SEQUENCIAL_CONTA_CORRENTE)");
    }
};
