/*
 * Fills the test database with one complete outbound invoice, then gives the tests helpers to
 * build its text, convert it to XML and look for lines in it. SetUp must finish before any text is
 * built, because its last step sets the form that Texto calls. Tests then change rows with Exec
 * and call Texto again to see the effect. The rows refer to each other by fixed numbers and their
 * amounts agree, so changing one usually means changing others and the golden files.
 */
#include "TX2Fixture.h"

#include <sstream>

#include "platform/fiscalkit/NfeBuilder.h"
#include "platform/rtl/StringList.h"

namespace velta::test {

void TX2Test::SetUp() {
    // The base goes first: the next statements only UPDATE company 1, and an UPDATE that matches
    // no row changes nothing without an SQL error.
    KitConsoleTest::SetUp();
    Exec(
        "UPDATE VELTA_FIS.EMPRESA SET NOME_FANTASIA = 'VELTA', CEP = '01310-100', TIPO_PESSOA = "
        "'J', INSCRICAO_ESTADUAL = '110.042.490.114', ENDERECO = 'Avenida Paulista', NUMERO = "
        "'1000', BAIRRO = 'Bela Vista', TELEFONE = '(11) 3000-1000', REGIME_TRIBUTARIO = 3 "
        "WHERE CODIGO_EMPRESA = 1");
    Exec(
        "UPDATE VELTA_NFE.PARAMETROS SET VERSAO_XML = '4.00', VERSAO_PROCEDIMENTO = 'VELTA 1.0', "
        "IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 1");
    Exec(
        "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, ID_CIDADE, CODIGO, DESCRICAO, UF, "
        "CODIGO_MUNICIPIO_IBGE) VALUES (1, 1, 1, 'SAO PAULO', 'SP', 3550308)");
    Exec(
        "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, ID_CIDADE, CODIGO, DESCRICAO, UF, "
        "CODIGO_MUNICIPIO_IBGE) VALUES (2, 2, 2, 'BELO HORIZONTE', 'MG', 3106200)");
    // The two postal codes put the company in SP and the customer in MG, which makes the sale
    // interstate. Tests move the customer by changing UF and CEP: both changed gives the same
    // town, UF alone gives another town of SP.
    Exec("INSERT INTO VELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01310-100', 1)");
    Exec("INSERT INTO VELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('30130-010', 2)");
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (100, "
        "'ACOUGUE CENTRAL LTDA', '33.444.555/0001-81', 'MG')");
    Exec(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF, CGC, "
        "TIPO_PESSOA, INSCRICAO_ESTADUAL, CEP, ENDERECO, NUMERO, BAIRRO, TELEFONE, E_MAIL) VALUES "
        "(100, 'ACOUGUE CENTRAL LTDA', 100, 'MG', '33.444.555/0001-81', 'J', '062.307.904.0081', "
        "'30130-010', 'Rua da Bahia', '500', 'Centro', '(31) 3222-0000', "
        "' compras@acougue.com.br ')");
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (200, "
        "'TRANSPORTES RAPIDOS LTDA', '22.333.444/0001-81', 'SP')");
    Exec(
        "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, "
        "TIPO_PESSOA, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, CIDADE, UF, ID_ENTIDADE) VALUES (20, "
        "'TRANSPORTES RAPIDOS LTDA', '22.333.444/0001-81', 'J', '244.555.666.110', "
        "'Rodovia Anhanguera', 'km 20', 'SAO PAULO', 'SP', 200)");
    // Only the 'FA' rows reach the text: the two of entity 100 are joined by a comma for the
    // recipient, and the one of entity 200, the carrier, goes in copy. The 'CO' row is there to be
    // left out.
    const char* emails[] = {
        "(1, 100, 'FA', 'fiscal@acougue.com.br')", "(2, 100, 'FA', 'nfe@acougue.com.br')",
        "(3, 100, 'CO', 'vendas@acougue.com.br')", "(4, 200, 'FA', 'cte@rapidos.com.br')"};
    for (const char* e : emails)
        Exec(std::string("INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, "
                         "TIPO_MAIL, EMAIL) VALUES ") +
             e);
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
        "(1, 'BOLETO', 'CO')");
    Exec(
        "INSERT INTO VELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES "
        "(1, '0201.30.00')");
    // Product 1 has a billing description and an EAN with a valid check digit; product 2 has
    // neither, so one invoice covers both cases.
    Exec(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
        "DESCRICAO_FATURAMENTO, UNIDADE, TIPO_UNIDADE, ID_CLASSIFICACAO_FISCAL, EAN) VALUES (1, "
        "'1001', 'Contrafile', 'CONTRAFILE BOVINO RESFRIADO', 'KG', 'P', 1, '7891234567895')");
    Exec(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE, "
        "TIPO_UNIDADE, ID_CLASSIFICACAO_FISCAL) VALUES (2, '1002', 'FRALDINHA BOVINA', 'KG', 'P', "
        "1)");
    // The load and the invoice must exist before the updates that follow, which complete their
    // rows by number.
    Romaneio(10);
    // The trailer plate is in lower case on purpose: a test registers the equipment as 'XYZ-9A87'
    // and expects the text to find it and write XYZ9A87.
    Exec(
        "UPDATE VELTA_VEN.ROMANEIO SET PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP', "
        "NUMERO_LACRE = '7788', PLACA_CARRETA = 'xyz-9a87' WHERE SEQUENCIAL_ROMANEIO = 10");
    Nota(kNota, 501, 10, "P");
    Exec(
        "UPDATE VELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 1, PEDIDO_CLIENTE = 'PC-7781' WHERE "
        "SEQUENCIAL_PEDIDO = 10");
    // The totals follow the items inserted below: 6200 + 3100 = 9300 in value and 200 + 100 = 300
    // in net weight. The observation holds a line break and outer blanks, an edge case for a text
    // with one field per line.
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 100, SERIE = '1', DATA_EMISSAO = "
        "TO_DATE('15/12/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS'), DATA_SAIDA = "
        "TO_DATE('15/12/2026 09:00:00', 'DD/MM/YYYY HH24:MI:SS'), SEQUENCIAL_TRANSPORTADORA = "
        "20, TIPO_FRETE = 'C', QUANTIDADE_VOLUMES = 12, ESPECIE = 'CAIXAS', MARCA = 'VELTA', "
        "PESO_LIQUIDO = 300, PESO_BRUTO = 312.5, VALOR_PRODUTOS = 9300, VALOR_TOTAL = 9300, "
        "OBSERVACOES = 'Pedido PC-7781' || CHR(13) || CHR(10) || '  Entrega das 8 as 12h  ' "
        "WHERE SEQUENCIAL_NOTA_SAIDA = 10");
    Exec(
        "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES "
        "(6101, 'VENDA DE PRODUCAO')");
    // The value is weight times price, not quantity times price: 200 x 31 = 6200, and 12% of that
    // is 744. A test adds a 2% fund, 124, and expects the ICMS to drop to 620.
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, "
        "CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA, MODALIDADE_BC, BASE_ICMS, "
        "ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, SITUACAO_PIS, SITUACAO_COFINS) VALUES "
        "(11, 10, 1, 10, 200, 31, 6200, 6101, '000', 3, 6200, 12, 744, '07', '07')");
    // The second item has no ICMS base, so the invoice's tax comes from item 11 alone.
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, "
        "CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA, MODALIDADE_BC, BASE_ICMS, "
        "ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, SITUACAO_PIS, SITUACAO_COFINS) VALUES "
        "(12, 10, 2, 5, 100, 31, 3100, 6101, '040', NULL, 0, 0, 0, '07', '07')");
    // Repeats item 11's base and tax at invoice level; keep the two in step.
    Exec(
        "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
        "VALOR_IMPOSTO, DEBITO_CREDITO) VALUES (10, 10, 6101, 1, 1, 6200, 12, 744, 'D')");
    // Two instalments of 4650 make up the 9300: 501/1 falls due 30 days after the issue date and
    // 501/2 after 60.
    for (int t : {1, 2}) {
        const std::string n = std::to_string(t);
        Exec(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
            "NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO) VALUES (" +
            n + ", 1, '501/" + n + "', 100, 4650, TO_DATE('" + (t == 1 ? "14/01" : "13/02") +
            "/2027', 'DD/MM/YYYY'))");
        Exec(
            "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
            "SEQUENCIAL_NOTA_SAIDA) VALUES (" +
            n + ", 10)");
    }
    // A document it gives back, reached also through the invoice's linked
    // documents: referenced once.
    const std::string devolvida = "35261211222333000181550010000004011100040102";
    Exec(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, "
        "CHAVE_ACESSO, MODELO) VALUES (1, 10, '" +
        devolvida + "', '55')");
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, "
        "SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO, MODELO) VALUES (1, 10, '" +
        devolvida + "', '55')");
    // A different key, so it adds a second reference; the test counts two in all.
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, "
        "SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO, MODELO) VALUES (2, 10, "
        "'35261233444555000181570010000000771000000773', '57')");
    // The pointer is null until here, and Texto uses it unchecked. Queries the form already holds
    // open need reopening after a change, as a test does with Q_ParametrosVendas.
    form = &Cria();
}

// SetUp does not call this, so a test that needs the inbound invoice asks for it. Its item shares
// number 11 with an outbound item, which exposes any lookup by item number alone: outbound groups
// would show up in the inbound text.
void TX2Test::NotaEntradaPropria() {
    Exec(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, TIPO_DOCUMENTO) "
        "VALUES (20, 1, 0)");
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
        "ID_NOTA_FISCAL) VALUES (20, 1, 20)");
    Exec(
        "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, UNIDADE_ESTOQUE) VALUES "
        "(5, 'CAIXA DE PAPELAO', 'UN')");
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA) "
        "VALUES "
        "(11, 20, 5, 2, 5, 10, '000')");
}

// Each call starts from a new record holding just the id, so the text reflects the rows as they
// are now. The call also writes: the text is stored on the invoice. Errors pass through to the
// test, for instance when the invoice has no key.
std::string TX2Test::Texto(int id) {
    TNFe nfe;
    nfe.id_nota = id;
    form->gerarTX2NFe(nfe);
    return nfe.NFe->Text();
}

// Invalid text surfaces as an exception, which the tests rely on with EXPECT_NO_THROW.
std::string TX2Test::Xml(const std::string& texto) {
    fiscalkit::NfeBuilder builder(fiscalkit::NfeSchemaFolder(""));
    return builder.Convert(texto);
}

bool TX2Test::TemLinha(const std::string& texto, const std::string& linha) {
    std::istringstream in(texto);
    // getline cuts at the line feed and leaves the carriage return, which is dropped before
    // comparing: "SALVAR\r" matches "SALVAR", while "SALVARITEM\r" does not. The empty check must
    // come first, since back() on an empty string is undefined.
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l.back() == '\r' ? l.substr(0, l.size() - 1) == linha : l == linha)
            return true;
    return false;
}

bool TX2Test::TemCampo(const std::string& texto, const std::string& campo) {
    // The added line feed lets the first line match too. Anchoring both ends demands the whole
    // name: "Texto" does not match "xTexto_Z06=". A field with a blank value still counts as
    // present.
    return ("\n" + texto).find("\n" + campo + "=") != std::string::npos;
}

}  // namespace velta::test
