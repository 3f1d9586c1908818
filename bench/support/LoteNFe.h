// A company (1, FRIGORIFICO VELTA LTDA, CNPJ 11.222.333/0001-81, its
// certificate at `certificado`, password "bench") with load 1 of `notas`
// NF-e in typing, two items each, for one client in another state; the
// invoices listed under key 1. With the fiscal schemas' folder and the
// write callback the raw curl floors use.
#pragma once

#include <cstddef>
#include <string>

#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"

namespace velta::bench {

// Seeds a database with a batch of NF-e ready for a benchmark, and gives the schema folder and
// curl callback used around it. DadosLoteNFe first inserts the rows all invoices share (company,
// parameters, cities, client, product, load), then loops over the invoices inside one transaction.
// The rows of an invoice are tied together by the loop index, which also goes into the key list
// once they are inserted. The folder path hangs on the VELTA_DATA_DIR macro, which the build has
// to define as a string.
inline std::string EsquemasFiscais() {
    return std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
}

// A curl write callback appending to the std::string at `out`.
inline std::size_t GuardaResposta(char* data, std::size_t size, std::size_t n, void* out) {
    // The length is passed because curl does not end the data with a null; bytes of value zero are
    // kept too.
    static_cast<std::string*>(out)->append(data, size * n);
    // curl takes any count other than the one it handed over as a write error and ends the
    // transfer, so the full size * n is returned.
    return size * n;
}

// All keys are constants or come from the loop index, so a second call on the same database would
// repeat them. With `notas` at zero or below, only the shared rows are inserted and the list gets
// no keys.
inline void DadosLoteNFe(velta::db::Database& d, const std::string& certificado, int notas) {
    velta::db::Params p;
    // Bound as a parameter, so a quote or backslash in the path cannot break the SQL text. The
    // name has to match :CAMINHO in the statement below.
    p.CreateParam("CAMINHO").SetAsString(certificado);
    d.ExecSQL(
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CIDADE, "
        "NOME_FANTASIA, CEP, TIPO_PESSOA, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, TELEFONE, "
        "REGIME_TRIBUTARIO) VALUES (1, 'FRIGORIFICO VELTA LTDA', '11.222.333/0001-81', 'SP', "
        "'SAO PAULO', 'VELTA', '01310-100', 'J', '110.042.490.114', 'Avenida Paulista', '1000', "
        "'Bela Vista', '(11) 3000-1000', 3)");
    d.ExecSQL(
        "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML, VERSAO_PROCEDIMENTO, "
        "IDENTIFICACAO_AMBIENTE_NFE, CAMINHO_CERTIFICADO, SENHA_CERTIFICADO) VALUES (1, '4.00', "
        "'VELTA 1.0', 2, :CAMINHO, 'bench')",
        p);
    d.ExecSQL("INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
    // Rows come before those that refer to them: cities before their CEPs, the entity before the
    // client, the classification before the product. The client has no city code of its own; its
    // CEP 30130-010 leads to city 2, in MG, while the company's 01310-100 leads to city 1, in SP.
    for (const char* sql :
         {"INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, ID_CIDADE, CODIGO, DESCRICAO, UF, "
          "CODIGO_MUNICIPIO_IBGE) VALUES (1, 1, 1, 'SAO PAULO', 'SP', 3550308)",
          "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, ID_CIDADE, CODIGO, DESCRICAO, UF, "
          "CODIGO_MUNICIPIO_IBGE) VALUES (2, 2, 2, 'BELO HORIZONTE', 'MG', 3106200)",
          "INSERT INTO VELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01310-100', 1)",
          "INSERT INTO VELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('30130-010', 2)",
          "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (100, "
          "'ACOUGUE CENTRAL LTDA', '33.444.555/0001-81', 'MG')",
          "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF, CGC, "
          "TIPO_PESSOA, INSCRICAO_ESTADUAL, CEP, ENDERECO, NUMERO, BAIRRO, TELEFONE) VALUES "
          "(100, 'ACOUGUE CENTRAL LTDA', 100, 'MG', '33.444.555/0001-81', 'J', "
          "'062.307.904.0081', '30130-010', 'Rua da Bahia', '500', 'Centro', '(31) 3222-0000')",
          "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
          "(1, 'BOLETO', 'CO')",
          "INSERT INTO VELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) "
          "VALUES (1, '0201.30.00')",
          "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
          "UNIDADE, TIPO_UNIDADE, ID_CLASSIFICACAO_FISCAL) VALUES (1, '1001', 'CONTRAFILE', "
          "'KG', 'P', 1)",
          "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES "
          "(6101, 'VENDA DE PRODUCAO')",
          "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO) "
          "VALUES (1, 1, TRUNC(SYSDATE), 'I')"})
        d.ExecSQL(sql);
    // One transaction spans the six inserts of every invoice, so 500 invoices are 3000 inserts
    // with a single commit.
    d.StartTransaction();
    for (int i = 1; i <= notas; ++i) {
        const std::string n = std::to_string(i);
        // The printed number differs from the key: invoice 7 has key 7 and number 1007. NOTA_SAIDA
        // and NOTA_FISCAL must carry the same number.
        const std::string numero = std::to_string(1000 + i);
        // The order goes in as 'F', the state FaturamentoBruto gives an order once billed.
        d.ExecSQL(
            "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
            "SEQUENCIAL_ROMANEIO, SITUACAO, ID_ESPECIE_COBRANCA) VALUES (" +
            n + ", 1, " + n + ", 1, 'F', 1)");
        d.ExecSQL(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
            "ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, VALOR_TOTAL, VALOR_PRODUTOS, "
            "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SERIE, TIPO_FRETE, PESO_LIQUIDO, "
            "PESO_BRUTO) VALUES (" +
            n + ", 1, " + numero + ", " + n + ", " + n +
            ", 1, 9300, 9300, TRUNC(SYSDATE), TRUNC(SYSDATE), 100, '1', 'C', 300, 310)");
        d.ExecSQL(
            "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
            "SERIE, MODELO, ESPECIE, SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO, ORIGEM, "
            "SEQUENCIAL_NOTA, NOME_DEST, DATA_EMISSAO, VALOR_TOTAL, DATA_CRIACAO) VALUES (" +
            n + ", 1, " + numero + ", '1', '55', 'NFE', 'D', 1, 1, 'A', " + n +
            ", 'ACOUGUE CENTRAL', TRUNC(SYSDATE), 9300, SYSDATE)");
        for (int item : {1, 2}) {
            // Ten keys are set aside per invoice, so items never collide: invoice 1 takes 11 and
            // 12, invoice 2 takes 21 and 22.
            const std::string k = std::to_string(i * 10 + item);
            // The value follows the weight, not the quantity of 5: 150 x 31 = 4650, and 12% of
            // that is 558. Two items make the 9300 total and the net weight of 300 on the invoice,
            // so a change here must be carried there.
            d.ExecSQL(
                "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
                "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, "
                "VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA, MODALIDADE_BC, "
                "BASE_ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, SITUACAO_PIS, SITUACAO_COFINS) "
                "VALUES (" +
                k + ", " + n + ", 1, 5, 150, 31, 4650, 6101, '000', 3, 4650, 12, 558, '07', '07')");
        }
        // One tax row sums both items: base 2 x 4650 = 9300, tax 2 x 558 = 1116.
        d.ExecSQL(
            "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
            "VALOR_IMPOSTO, DEBITO_CREDITO) VALUES (" +
            n + ", " + n + ", 6101, 1, 1, 9300, 12, 1116, 'D')");
        InsereClausulaIn(1, i);
    }
    d.Commit();
}

}  // namespace velta::bench
