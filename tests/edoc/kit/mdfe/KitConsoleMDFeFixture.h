/*
 * Fills the database with complete manifests and reads back what the console and the simulator
 * made of them. SetUp loads the cities and the payer that a manifest's rows point to by number, so
 * it has to run before MDFe. MDFe writes the manifest with its child rows and adds its id to key
 * list 16, from which the console's MDF-e page takes its manifests. From there a test either sends
 * through the console, then checks the stored row with ColunaMDFe and the transmitted XML with
 * Recebidos, or calls TX2 to look at the generated text without sending it.
 */
#pragma once

// The MDF-e page of the kit console against the SEFAZ simulator: closed
// manifests of key list 16 (road, SP to MG, an NF-e and a CT-e unloaded in
// Belo Horizonte, seal, driver, trailer, toll voucher, insurance, freight
// payment in instalments).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../EnvioFixture.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/rtl/StringList.h"

namespace velta::test {

using namespace velta::test::kitconsole;

// The key of MDF-e (its id too) `numero` of series 1 issued in May 2024 by the company.
inline std::string ChaveMDFe(int numero, int forma = 1) {
    // "58" is the fiscal model of the MDF-e. The form of issue is part of the key: the default 1
    // agrees with the FORMA_EMISSAO that MDFe writes, while a manifest issued in contingency is
    // looked for with ChaveMDFe(77, 2).
    return ChaveDocumento("58", numero, forma);
}

class KitConsoleMDFeTest : public EnvioTest {
protected:
    void SetUp() override {
        EnvioTest::SetUp();
        ConfiguraMDFe();
        // City 1 is where MDFe unloads its two documents. City 2 is left free, so a test can add a
        // second unloading municipality without disturbing the first.
        Exec(
            "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
            "VALUES (1, 'BELO HORIZONTE', 'MG', 3106200), (2, 'CONTAGEM', 'MG', 3118601)");
        // Entity 3 is the one that the freight payment names in ID_RESPONSAVEL_PAGAMENTO.
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, "
            "TIPO_PESSOA) VALUES (3, 3, 'TRANSPORTES RAPIDO LTDA', '44555666000262', 'SP', 'J')");
    }

    // A closed manifest of key list 16 (its id and number alike): SP to
    // MG by road, one NF-e and one CT-e unloaded in Belo Horizonte, a
    // seal, a driver, a trailer, a toll voucher, an insurance with two
    // endorsements and a freight payment in instalments.
    void MDFe(int id, const std::string& situacao = "D") {
        const std::string i = std::to_string(id);
        db::Params p;
        // This one parameter fills both ID_MDFE and NUMERO_MDFE. The key is built from the same
        // value, so id, number and key agree and a test can work out the key from the id alone.
        p.CreateParam("ID").SetAsInteger(id);
        p.CreateParam("SITUACAO").SetAsString(situacao);
        p.CreateParam("CHAVE").SetAsString(ChaveMDFe(id));
        // The check digit is cut from the key itself, as its 44th and last character. Some values
        // are there for the tests: 'F' is the closing state that gets the manifest listed,
        // SEQUENCIAL_ROMANEIO 1 ties it to the invoices of load 1, and the third vehicle has a
        // plate but no code, so that its absence from the TX2 can be checked.
        Db().ExecSQL(
            "INSERT INTO VELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SERIE, "
            "SITUACAO_MDFE, FORMA_EMISSAO, DATA_EMISSAO, SITUACAO_FECHAMENTO, "
            "EMITENTE_UF_CODIGO_IBGE, TIPO_AMBIENTE, TIPO_EMITENTE, TIPO_TRANSPORTADOR, "
            "MODELO_CODIGO_DOCUMENTO, CHAVE_ACESSO, CHAVE_ACESSO_DIGITO, MODALIDADE_TRANSPORTE, "
            "PROCESSO_EMISSAO, PROCESSO_EMISSAO_VERSAO, UF_CARREGAMENTO_INICIAL, "
            "UF_DESCARREGAMENTO_FINAL, EMITENTE_CNPJ, EMITENTE_INSCRICAO_ESTADUAL, "
            "EMITENTE_RAZAO_SOCIAL, EMITENTE_LOGRADOURO, EMITENTE_NUMERO, EMITENTE_BAIRRO, "
            "EMITENTE_MUNICIPIO_CODIGO, EMITENTE_MUNICIPIO, EMITENTE_CEP, EMITENTE_UF, "
            "EMITENTE_RNTRC, TOTAL_QUANTIDADE_CTE, TOTAL_QUANTIDADE_NFE, "
            "TOTAL_VALOR_MERCADORIA_TRANSP, TOTAL_UNIDADE_MEDIDA_CARGA, TOTAL_PESO_BRUTO_CARGA, "
            "INFORMACAO_COMPLEMENTAR, TIPO_CARGA, PRODUTO_PREDOMINANTE, CEP_INICIAL, CEP_FINAL, "
            "VEICULO1_CODIGO, VEICULO1_PLACA, VEICULO1_TARA, VEICULO1_CAPACIDADE_KG, "
            "VEICULO1_UF, VEICULO1_TIPO_RODADO, VEICULO1_TIPO_CARROCERIA, "
            "VEICULO1_OUTRO_PROPRIETARIO, VEICULO2_CODIGO, VEICULO2_PLACA, VEICULO2_TARA, "
            "VEICULO2_CAPACIDADE_KG, VEICULO2_UF, VEICULO2_TIPO_CARROCERIA, "
            "VEICULO2_OUTRO_PROPRIETARIO, VEICULO2_PROPRIETARIO_TIPO, "
            "VEICULO2_PROPRIETARIO_CPF_CNPJ, VEICULO2_PROPRIETARIO_RNTRC, "
            "VEICULO2_PROPRIETARIO_NOME, VEICULO2_PROPRIETARIO_IE, VEICULO2_PROPRIETARIO_UF, "
            "VEICULO3_PLACA, SEQUENCIAL_ROMANEIO, USUARIO_CRIACAO) VALUES (:ID, 1, :ID, '1', "
            ":SITUACAO, 1, TO_DATE('10/05/2024 10:00:00', 'DD/MM/YYYY HH24:MI:SS'), 'F', 35, 2, "
            "2, 'ETC', '58', :CHAVE, SUBSTR(:CHAVE, 44, 1), 1, 0, '3.00', 'SP', 'MG', "
            "'11222333000181', '111222333444', 'FRIGORIFICO VELTA LTDA', 'RUA DAS INDUSTRIAS', "
            "'100', 'DISTRITO INDUSTRIAL', 3550308, 'SAO PAULO', '01001-000', 'SP', '1234567', "
            "1, 1, 35470.4, '01', 9840, 'CARGA REFRIGERADA', 5, 'CARNE BOVINA RESFRIADA', "
            "'01001-000', '30130-001', 'CAV01', 'ABC1D23', 9000, 25000, 'SP', '03', '02', 0, "
            "'CAR02', 'DEF4G56', 7000, 30000, 'SP', '02', 1, 'J', '44555666000262', '7654321', "
            "'TRANSPORTES RAPIDO LTDA', '222333444555', 'SP', 'GHI7J89', 1, 'faturista')",
            p);
        Exec(
            "INSERT INTO VELTA_FIS.MDFE_LOCAL_CARREGAMENTO (ID_MDFE_LOCAL_CARREGAMENTO, ID_MDFE, "
            "MUNICIPIO_CODIGO, MUNICIPIO_DESCRICAO) VALUES (" +
            i + ", " + i + ", 3550308, 'SAO PAULO')");
        // The ids are joined as text, not added: manifest 77 gets documents 771 and 772. A test
        // that adds more documents to it has to go on from 773. Type 3 is the NF-e and type 1 the
        // CT-e.
        Exec(
            "INSERT INTO VELTA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, "
            "MUNICIPIO_DESCARREGAMENTO_ID, CHAVE_ACESSO) VALUES (" +
            i + "1, " + i + ", 3, 1, '" + kChave1 + "'), (" + i + "2, " + i +
            ", 1, 1, '35240511222333000181570010000000121000000129')");
        Exec("INSERT INTO VELTA_FIS.MDFE_LACRE (ID_MDFE_LACRE, ID_MDFE, NUMERO_LACRE) VALUES (" +
             i + ", " + i + ", 'LC-2020')");
        Exec(
            "INSERT INTO VELTA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) "
            "VALUES (" +
            i + ", " + i + ", 'JOAO DA SILVA', '12345678909')");
        Exec(
            "INSERT INTO VELTA_FIS.MDFE_VALE_PEDAGIO (ID_MDFE_VALE_PEDAGIO, ID_MDFE, "
            "CNPJ_FORNECEDOR, CNPJ_RESPONSAVEL, NUMERO_COMPRA, VALOR, TIPO, COMBINACAO_VEICULAR) "
            "VALUES (" +
            i + ", " + i + ", '55666777000262', '11222333000181', '998877', 85.5, '01', 4)");
        // The contracting party is stored even though the toll voucher above keeps it out of the
        // TX2. A test deletes the voucher to see the party appear.
        Exec(
            "INSERT INTO VELTA_FIS.MDFE_CONTRATANTE (ID_MDFE_CONTRATANTE, ID_MDFE, CNPJ, NOME) "
            "VALUES (" +
            i + ", " + i + ", '33000167000101', 'ACOUGUE CENTRAL ME')");
        Exec(
            "INSERT INTO VELTA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO, "
            "CNPJ_RESPONSAVEL, NOME_SEGURADORA, CNPJ_SEGURADORA, NUMERO_APOLICE) VALUES (" +
            i + ", " + i +
            ", 4, '11222333000181', 'SEGURADORA BOA VIAGEM', '66777888000262', "
            "'AP-123')");
        // The middle endorsement is two blanks on purpose: three rows are stored, but the TX2 must
        // carry two endorsement groups.
        Exec(
            "INSERT INTO VELTA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, "
            "ID_MDFE_SEGURO, NUMERO_AVERBACAO) VALUES (" +
            i + "1, " + i + ", 'AV-1'), (" + i + "2, " + i + ", '  '), (" + i + "3, " + i +
            ", 'AV-2')");
        // Bank details and a PIX key are both filled in, so the TX2 shows which of them the
        // technical note in force selects.
        Exec(
            "INSERT INTO VELTA_FIS.MDFE_PAGAMENTO_FRETE (ID_MDFE_PAGAMENTO_FRETE, ID_MDFE, "
            "ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, VALOR_CONTRATO, VALOR_ADIANTAMENTO, "
            "CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CHAVE_PIX) VALUES (" +
            i + ", " + i + ", 3, 1, 1500, 500, 1, '1234', '5', 'pix@rapido.com.br')");
        Exec(
            "INSERT INTO VELTA_FIS.MDFE_COMPONENTES_PAG_FRETE (ID_MDFE_COMPONENTES_PAG_FRETE, "
            "ID_MDFE_PAGAMENTO_FRETE, TIPO_COMPONENTE, VALOR_COMPONENTE) VALUES (" +
            i + ", " + i + ", '04', 1500)");
        // The advance of 500 and two instalments of 500 add up to the contract value of 1500. The
        // June instalment is inserted before the May one, so insertion order differs from due date
        // order.
        Exec(
            "INSERT INTO VELTA_FIS.MDFE_PAGAMENTO_PRAZO (ID_MDFE_PAGAMENTO_PRAZO, "
            "ID_MDFE_PAGAMENTO_FRETE, DATA_VENCIMENTO, VALOR_PARCELA) VALUES (" +
            i + "2, " + i + ", TO_DATE('30/06/2024', 'DD/MM/YYYY'), 500), (" + i + "1, " + i +
            ", TO_DATE('31/05/2024', 'DD/MM/YYYY'), 500)");
        // The list grows with each call: after 77 and 78 the console is given both. A test that
        // wants one manifest at a time empties key 16 before calling MDFe again.
        InsereClausulaIn(16, id);
    }

    // `coluna` is pasted into the SELECT as it stands, so it must be a column or an SQL expression
    // over the manifest's row. The value comes back as text, which is why tests compare
    // FORMA_EMISSAO with "2" and not with a number.
    std::string ColunaMDFe(int id, const std::string& coluna) {
        return Scalar("SELECT " + coluna +
                      " FROM VELTA_FIS.MDFE WHERE ID_MDFE = " + std::to_string(id))
            .AsString();
    }

    // The manifests the simulator received, decompressed, in order.
    std::vector<std::string> Recebidos() {
        std::vector<std::string> xmls;
        // The simulator logs requests of other services too, such as consults. The filter keeps
        // the synchronous receptions, whose bodies travel compressed and must be expanded before a
        // test can search or validate them.
        for (const auto& r : sim().Requests())
            if (r.service == "MDFeRecepcaoSinc")
                xmls.push_back(velta::fiscalkit::DecompressMessage(r.body));
        return xmls;
    }

    // The TX2 the console builds for a manifest (batch 1).
    std::string TX2(int id) {
        // A console that is already open is used again. Each call starts from an empty TMDFe that
        // has just the id, and the batch is fixed at 1, so two texts of one manifest differ
        // because of the rows changed in between.
        TF_eDoc_Nativo& c = console ? *console : Cria();
        TMDFe m;
        m.id_mdfe = id;
        c.gerarTX2MDFe(m, 1);
        return m.MDFe->Text();
    }
};

}  // namespace velta::test
