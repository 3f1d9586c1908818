/*
 * Adds a second recipient, order and invoice to the load that the base fixture prepares, then aims
 * the form's NF-e component at a local simulator. A test picks invoices with Seleciona, which
 * hands back the form's own query, and reads what became of a row with Coluna. The simulator lives
 * from SetUp to TearDown and keeps its files in the kit's folder.
 */
#pragma once

// Load 10 with two invoices ready for "Envia" (both "D"): invoice 10 of the
// TX2 fixture and invoice 11 (number 502) to a second recipient, client 101;
// the kit wired to the SEFAZ simulator on 127.0.0.1.

#include <memory>
#include <string>

#include "EnvioFixture.h"
#include "kit/nfe/TX2Fixture.h"
#include "framework/global/KeyLists.h"

namespace velta::test {

class DuasNotasLoteTest : public TX2Test {
protected:
    explicit DuasNotasLoteTest(bool onFile = false) : TX2Test(onFile) {}
    void SetUp() override {
        TX2Test::SetUp();
        // Constructing the simulator writes nfeConfig.ini and its server list into the kit folder,
        // so it comes before the component is configured.
        local = std::make_unique<SefazLocal>(kit.Path(), pki);
        configurarComponenteNFe(*form->spdNFe);
        // The same interval and number of attempts as in the nfeConfig.ini that SefazLocal writes.
        form->FIntervaloConsultaSefaz = 700;
        form->FNumeroTentativas = 2;
        // A second invoice of the load, to another recipient.
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (101, "
            "'CASA DE CARNES SERRA LTDA', '07.526.557/0001-00', 'MG')");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF, CGC, "
            "TIPO_PESSOA, INSCRICAO_ESTADUAL, CEP, ENDERECO, NUMERO, BAIRRO, TELEFONE) VALUES "
            "(101, 'CASA DE CARNES SERRA LTDA', 101, 'MG', '07.526.557/0001-00', 'J', "
            "'062.307.904.0162', '30130-010', 'Rua da Bahia', '900', 'Centro', '(31) 3222-0101')");
        // The updates below find the order and the outgoing invoice by key 11 and insert nothing,
        // so those rows must exist first.
        Nota(11, 502, 10, "D");
        Exec("UPDATE VELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 1 WHERE SEQUENCIAL_PEDIDO = 11");
        Exec(
            "UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 101, SERIE = '1', DATA_EMISSAO = "
            "TO_DATE('15/12/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS'), DATA_SAIDA = "
            "TO_DATE('15/12/2026 09:00:00', 'DD/MM/YYYY HH24:MI:SS'), SEQUENCIAL_TRANSPORTADORA = "
            "20, TIPO_FRETE = 'C', QUANTIDADE_VOLUMES = 4, ESPECIE = 'CAIXAS', MARCA = 'VELTA', "
            "PESO_LIQUIDO = 100, PESO_BRUTO = 104, VALOR_PRODUTOS = 3100, VALOR_TOTAL = 3100 "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 11");
        // The price applies to the weight, not the quantity: 100 x 31 = 3100, the total set on the
        // invoice above, while 5 x 31 would give 155.
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
            "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, "
            "VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA, MODALIDADE_BC, BASE_ICMS, "
            "ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, SITUACAO_PIS, SITUACAO_COFINS) VALUES "
            "(21, 11, 2, 5, 100, 31, 3100, 6101, '040', NULL, 0, 0, 0, '07', '07')");
        // Same operation code as the item, 6101, and the same zero base, rate and value, so item
        // and tax row agree.
        Exec(
            "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
            "VALOR_IMPOSTO, DEBITO_CREDITO) VALUES (11, 11, 6101, 1, 1, 0, 0, 0, 'D')");
        // With no WHERE this also puts invoice 10 in "D".
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D'");
    }
    // The base class tears down while the simulator still listens; resetting it then stops the
    // server.
    void TearDown() override {
        TX2Test::TearDown();
        local.reset();
    }
    std::string Coluna(int id, const std::string& coluna) {
        return Scalar("SELECT " + coluna +
                      " FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id))
            .AsString();
    }
    // Closing and reopening makes the query run again with the new keys. The reference is to the
    // form's single query, so a second call changes what the first one returned.
    velta::db::Query& Seleciona(std::initializer_list<int> ids) {
        LimpaClausulaIn(1);
        for (int id : ids)
            InsereClausulaIn(1, id);
        form->Q_NFeSelecionada.Close();
        form->Q_NFeSelecionada.Open();
        return form->Q_NFeSelecionada;
    }

    std::unique_ptr<SefazLocal> local;
};

}  // namespace velta::test
