/*
 * Builds the freight data on top of the invoiced-notes fixture and gives the tests short ways to
 * write bills, open the list and read results back. SetUp inserts the parties, prices and natures
 * whose fixed keys the tests and Frete rely on, so changing a key here changes expectations
 * elsewhere. The helpers put their arguments into the SQL text as they are. AbreLista stores the
 * list that SelecionaFretes works on and that TearDown frees.
 */
#include "FretesFixture.h"

#include <gtest/gtest.h>

#include "platform/ui/Application.h"

namespace velta::test {

void FretesTest::SetUp() {
    // The base fixture runs first because several statements below are updates of company 1,
    // client 10, the parameters and the configuration. An UPDATE that finds no row changes nothing
    // and raises no error.
    NotasTest::SetUp();
    Exec("UPDATE VELTA_FIS.EMPRESA SET CIDADE = 'Jundiaí', UF = 'SP' WHERE CODIGO_EMPRESA = 1");
    Exec(
        "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES "
        "(1, 1, 13200000, 'Jundiaí', 'SP'), (2, 2, 13010000, 'Campinas', 'SP'), "
        "(3, 3, 1000000, 'São Paulo', 'SP')");
    // Entities 100 and 120 hold punctuated numbers and 110 bare digits; the detail test reads the
    // digits of 110 back exactly as stored.
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, NUMERO, CIDADE, UF, "
        "CPF_CNPJ, RG_INSCRICAO) VALUES "
        "(100, 'Galvorim Carnes', 'Rodovia Anhanguera km 60', 's/n', 'Jundiaí', 'SP', "
        "'12.345.678/0001-95', '407111222113'), "
        "(110, 'Açougue Bom Corte Ltda', 'Rua das Palmeiras', '120', 'Campinas', 'SP', "
        "'11222333000181', '110042490114'), "
        "(120, 'Transportes Rápido Sul', 'Av. Brasil', '900', 'Jundiaí', 'SP', "
        "'44.555.666/0001-77', '407001234110')");
    Exec("UPDATE VELTA_FIN.CLIENTE SET ID_ENTIDADE = 110 WHERE CODIGO_CLIENTE = 10");
    // Supplier 50 is the same party as entity 120, and the parameters below name it as the freight
    // supplier.
    Exec(
        "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES "
        "(50, 120, 'Transportes Rápido Sul')");
    // OBSERVACAO_CTRC is the text F8 adds to a bill. With ICMS_PAGO_TOMADOR at 0 the expected
    // total equals the tax base, without the ICMS on top.
    Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET FORNECEDOR_FRETE = 50, FORNECEDOR_TITULO_FRETE = 50, "
        "OBSERVACAO_CTRC = 'MERCADORIA PERECIVEL', ICMS_PAGO_TOMADOR = 0, "
        "CONTROLA_CTRC_EMPRESA = 0, UTILIZA_CTE = 0, IDENTIFICACAO_AMBIENTE_CTE = 2, "
        "ESPECIE_NOTA_FRETE = 'CTRC', SERIE_NOTA_FRETE = 'U' WHERE CODIGO_EMPRESA = 1");
    Exec(
        "INSERT INTO VELTA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO, SITUACAO, "
        "INCLUI_TITULO_PAGAR) VALUES (1, 'CARNE BOVINA RESFRIADA', 'A', 1), "
        "(2, 'SEBO BOVINO', 'A', 0)");
    // VALOR_FRETE is the price of a tonne. The rows differ in TIPO_FRETE, 1 and 3, so that
    // choosing a price visibly changes the freight type on the screen.
    Exec(
        "INSERT INTO VELTA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, COMPLEMENTO_CIDADE, "
        "TIPO_FRETE, VALOR_FRETE, VALOR_PEDAGIO) VALUES (1, 1, 'CAMPINAS', 1, 100, 15), "
        "(2, 1, 'SAO PAULO', 3, 80, 0)");
    Exec(
        "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) "
        "VALUES (5353, 'PRESTACAO DE SERVICO DE TRANSPORTE', 'S'), "
        "(1353, 'AQUISICAO DE SERVICO DE TRANSPORTE', 'E')");
    Exec(
        "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
        "CODIGO_TIPO_REDUCAO) VALUES ('020', 'COM REDUCAO DE BASE', 1)");
    // A bill from SP to SP gets nature 5353 from this row; another pair of states would need a row
    // of its own.
    Exec(
        "INSERT INTO VELTA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, "
        "UF_REMETENTE, UF_DESTINATARIO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 'SP', 'SP', 5353)");
    // Without a WHERE this sets every row of the configuration.
    Exec("UPDATE VELTA.CONFIG_VELTA SET GERAR_TITULO_FRETE_CTRC = 0, IMPRIME_CTRC = NULL");
}

void FretesTest::TearDown() {
    if (lista != nullptr) {
        ui::Free(lista);
        // Set to null so that the freed list cannot be freed again or used through the member.
        lista = nullptr;
    }
    NotasTest::TearDown();
}

void FretesTest::Frete(int id, int numero, const std::string& situacao, const std::string& colunas,
                       int empresa) {
    // The amounts agree with each other: 2500 kg at 100 a tonne is 250, and with the toll of 15
    // the base and the total are 265 at a zero rate. Nothing recalculates them, so a test that
    // overrides one amount through `colunas` must set the dependent ones too.
    Exec(
        "INSERT INTO VELTA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, "
        "DATA_EMISSAO, DATA_RETORNO, SITUACAO, LIBERADO, SITUACAO_CTE, TIPO_CONHECIMENTO, "
        "TIPO_SERVICO, TIPO_FRETE, TIPO_VIAGEM, QUEMPAGA, TIPO_PRECO, ID_PRECO_FRETE, "
        "ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO, ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, "
        "CODIGO_NATUREZA_OPERACAO, ID_NATUREZA_CARGA, QTDE_VOLUMES, ESPECIE, PESO_FATURA, "
        "TOTAL_FATURA, NOTA_PROPRIA, PESO_FRETE, VALOR_SUBTOTAL, VALOR_SEC_CAT, VALOR_DESPESAS, "
        "VALOR_PEDAGIO, VALOR_OUTROS, BASE_CALCULO, ALIQUOTA, VALOR_ICMS, VALOR_TOTAL, "
        "CODIGO_FRETE, MARCA_VEICULO, PLACA, UF_PLACA, ID_CIDADE_PLACA, OBSERVACAO) VALUES (" +
        std::to_string(id) + ", " + std::to_string(empresa) + ", " + std::to_string(numero) +
        ", 'U', TRUNC(SYSDATE), TRUNC(SYSDATE), '" + situacao +
        "', 0, 'D', 'N', 0, 'P', 'I', 0, 1, 1, 100, 110, 1, 2, 5353, 1, 20, 'CAIXA', 2500, "
        "31250, 1, 2500, 250, 0, 0, 15, 0, 265, 0, 0, 265, 0, 'VOLVO', 'BRA2E19', 'SP', 1, "
        "'MANTER RESFRIADO')");
    // Applied as a second statement over the complete row, for example "LIBERADO = 1". Text values
    // need their own SQL quotes.
    if (!colunas.empty())
        Exec("UPDATE VELTA_PEC.FRETE_CTRC SET " + colunas +
             " WHERE ID_FRETE_CTRC = " + std::to_string(id));
}

void FretesTest::NotaTransportada(int id, int frete, int nota, const std::string& modelo) {
    // The own-note flag follows the model: "55", the electronic invoice, gives 1 and another model
    // gives 0. The series is fixed at '1'.
    Exec(
        "INSERT INTO VELTA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF, "
        "NOTA_FISCAL_PROPRIA, NUMERO_DOCUMENTO, SERIE) VALUES (" +
        std::to_string(id) + ", " + std::to_string(frete) + ", '" + modelo + "', " +
        (modelo == "55" ? "1" : "0") + ", " + std::to_string(nota) + ", '1')");
}

TF_Fretes_CTRC& FretesTest::AbreLista(bool impressos, bool cancelados) {
    // Call it once per test, since TearDown frees only the list held here. The boxes are set
    // before Show.
    lista = ui::Create<TF_Fretes_CTRC>(nullptr);
    lista->cbImpressos.SetChecked(impressos);
    lista->cbCancelados.SetChecked(cancelados);
    lista->Show();
    return *lista;
}

void FretesTest::SelecionaFretes(const std::vector<int>& ids) {
    // Replaces the earlier selection and needs an open list. A key that is not listed ends this
    // helper only, and the calling test goes on.
    lista->DBGrid1.ClearSelection();
    for (int id : ids) {
        ASSERT_TRUE(lista->Q_Fretes.Locate("ID_FRETE_CTRC", rtl::Variant(id))) << id;
        lista->DBGrid1.SetCurrentRowSelected(true);
    }
}

std::string FretesTest::EstadoFrete(int id) {
    // Oracle joins a null as empty text, so NVL keeps all three places filled. A bill fresh from
    // Frete in situation "P" reads "P 0 D".
    return Scalar(
               "SELECT SITUACAO || ' ' || NVL(LIBERADO, 0) || ' ' || NVL(SITUACAO_CTE, '-') "
               "FROM VELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = " +
               std::to_string(id))
        .AsString();
}

int FretesTest::Conta(const std::string& tabela, const std::string& condicao) {
    // The default condition "1 = 1" counts the whole table.
    return static_cast<int>(
        Scalar("SELECT COUNT(1) FROM " + tabela + " WHERE " + condicao).AsFloat());
}

}  // namespace velta::test
