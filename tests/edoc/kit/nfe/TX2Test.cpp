// The NF-e TX2 text of the kit console: the record as the kit reads it, the
// field-line rules, the references, billing, e-mail lines, the stored copy
// and the XML the kit makes of it.

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include "TX2Fixture.h"
#include "edoc/common/TX2NFe.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Statement.h"
#include "platform/db/dialect/Translator.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "support/db/ServerDatabases.h"

namespace velta::test {
namespace {

std::string Le(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares with the golden file (VELTA_UPDATE_GOLDEN=1 writes it).
void ConfereGolden(const std::string& atual, const std::string& nome) {
    const std::string caminho = std::string(VELTA_NFE_GOLDEN) + "/tx2/" + nome;
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(caminho, std::ios::binary) << atual;
        return;
    }
    EXPECT_EQ(atual, Le(caminho)) << "golden " << nome;
}

TEST_F(TX2Test, TheRecordOfAnInvoiceMatchesItsGoldenFileAndTheKitMakesValidXml) {
    const std::string texto = Texto();
    ConfereGolden(texto, "nfe_501.tx2");
    // The copy on the invoice and its key.
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT ARQUIVO_TX2 FROM VELTA_NFE.NOTA_FISCAL WHERE "
                                   "ID_NOTA_FISCAL = 10")),
              texto);
    const std::string chave = rtl::VarToStr(
        Scalar("SELECT CHAVE_ACESSO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 10"));
    EXPECT_TRUE(TemLinha(texto, "ID_A03=NFe" + chave));
    // The returned document is referenced once; the key list ends empty.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 33"), 0);
    std::size_t nrefs = 0;
    for (std::size_t at = texto.find("INCLUIRPARTE=Nref"); at != std::string::npos;
         at = texto.find("INCLUIRPARTE=Nref", at + 1))
        ++nrefs;
    EXPECT_EQ(nrefs, 2u);  // the NF-e once, the CT-e
    const std::string xml = Xml(texto);
    EXPECT_NE(xml.find("<refNFe>35261211222333000181550010000004011100040102</refNFe>"),
              std::string::npos);
    EXPECT_NE(xml.find("<nDup>002</nDup>"), std::string::npos);
}

}  // namespace
}  // namespace velta::test

namespace velta::test {
namespace {

std::string Erro(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(sem erro)";
}

// The transport and recipient rules of the header: which fields a case
// writes and which it leaves out, each text still valid for the kit.
TEST_F(TX2Test, TheRecipientAndTransportRulesOfTheHeader) {
    struct Caso {
        const char* nome;
        const char* preparo;
        int naoEnviaTransp;
        std::vector<std::string> com;
        std::vector<std::string> sem;
    };
    const Caso casos[] = {
        {"interstate sale, NAO_ENVIA_TRANSP 0: no vehicle",
         "",
         0,
         {"idDest_B11a=2", "CNPJ_X04=22333444000181"},
         {"placa_X19", "UF_X20", "placa_X23", "UF_X24"}},
        {"sale inside the state: the vehicle and the load's trailer",
         "UPDATE VELTA_FIN.CLIENTE SET UF = 'SP', CEP = '01310-100' WHERE CODIGO_CLIENTE = 100",
         0,
         {"idDest_B11a=1", "placa_X19=ABC1D23", "UF_X20=SP", "placa_X23=XYZ9A87", "UF_X24=PR"},
         {}},
        {"other town, NAO_ENVIA_TRANSP 1: no vehicle",
         "UPDATE VELTA_FIN.CLIENTE SET UF = 'SP' WHERE CODIGO_CLIENTE = 100",
         1,
         {"idDest_B11a=1"},
         {"placa_X19", "placa_X23"}},
        {"foreign buyer: blank CNPJ, the foreign id, the vehicle",
         "UPDATE VELTA_FIN.CLIENTE SET UF = 'EX', CGC = 'AR-30-7777', INSCRICAO_ESTADUAL = NULL, "
         "CEP = NULL WHERE CODIGO_CLIENTE = 100",
         0,
         {"CNPJ_E02=", "idEstrangeiro_E03a=AR-30-7777", "idDest_B11a=3", "indIEDest_E16a=9",
          "cMun_E10=9999999", "xMun_E11=EXTERIOR", "placa_X19=ABC1D23"},
         {"CPF_E03", "IE_E17", "CEP_E13"}},
        {"natural person without registration: CPF, final consumer",
         "UPDATE VELTA_FIN.CLIENTE SET CGC = '123.456.789-09', TIPO_PESSOA = 'F', "
         "INSCRICAO_ESTADUAL = NULL WHERE CODIGO_CLIENTE = 100",
         0,
         {"CPF_E03=12345678909", "indIEDest_E16a=9", "indFinal_B25a=1"},
         {"CNPJ_E02", "IE_E17"}},
    };
    Exec(
        "INSERT INTO VELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, UF_PLACA) VALUES (1, "
        "'XYZ-9A87', 'PR')");
    Exec(
        "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT 1 FROM DUAL WHERE NOT EXISTS "
        "(SELECT 1 FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1)");
    for (const Caso& c : casos) {
        Exec(
            "UPDATE VELTA_FIN.CLIENTE SET UF = 'MG', CEP = '30130-010', CGC = "
            "'33.444.555/0001-81', TIPO_PESSOA = 'J', INSCRICAO_ESTADUAL = '062.307.904.0081' "
            "WHERE CODIGO_CLIENTE = 100");
        if (*c.preparo)
            Exec(c.preparo);
        Exec("UPDATE VELTA_VEN.PARAMETROS SET NAO_ENVIAR_TRANSP_OP_INTERMUN = " +
             std::to_string(c.naoEnviaTransp) + " WHERE CODIGO_EMPRESA = 1");
        form->Q_ParametrosVendas.Close();
        form->Q_ParametrosVendas.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
        form->Q_ParametrosVendas.Open();
        const std::string texto = Texto();
        for (const std::string& linha : c.com)
            EXPECT_TRUE(TemLinha(texto, linha)) << c.nome << ": " << linha;
        for (const std::string& campo : c.sem)
            EXPECT_FALSE(TemCampo(texto, campo)) << c.nome << ": " << campo;
        EXPECT_NO_THROW(Xml(texto)) << c.nome;
        // The text's items take the recipient's values from its header row:
        // the same blocks as the items read on their own from the view.
        rtl::TStringList itens;
        form->incluirItensTX2NFe(itens, kNota);
        EXPECT_TRUE(TemLinha(itens.Text(), "INCLUIRITEM")) << c.nome;
        EXPECT_NE(texto.find(itens.Text()), std::string::npos) << c.nome << "\n" << itens.Text();
    }
}

// The e-mail directives: both kinds of address, only the carrier's, none.
TEST_F(TX2Test, TheEmailLinesFollowTheBillingAddressesFound) {
    std::string texto = Texto();
    EXPECT_TRUE(TemLinha(texto, "EmailDestinatario=fiscal@acougue.com.br,nfe@acougue.com.br"));
    EXPECT_TRUE(TemLinha(texto, "EmailCCo=cte@rapidos.com.br"));
    EXPECT_TRUE(TemLinha(texto, "AnexaPDF=1"));

    Exec("DELETE FROM VELTA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 100 AND TIPO_MAIL = 'FA'");
    texto = Texto();
    EXPECT_TRUE(TemLinha(texto, "EmailDestinatario=cte@rapidos.com.br"));
    EXPECT_FALSE(TemCampo(texto, "EmailCCo"));
    EXPECT_TRUE(TemLinha(texto, "Assunto=NOTA FISCAL ELETRÔNICA : 501"));

    Exec("DELETE FROM VELTA_VEN.ENTIDADE_EMAIL");
    texto = Texto();
    for (const char* campo : {"EmailDestinatario", "EmailCCo", "Assunto", "Texto", "AnexaPDF"})
        EXPECT_FALSE(TemCampo(texto, campo)) << campo;
    EXPECT_TRUE(TemLinha(texto, "SALVAR"));
}

// Amounts: the ICMS without the poverty fund; an invoice whose instalments
// are all zero has no COBRANCA block at all.
TEST_F(TX2Test, TheIcmsTotalLeavesTheFundOutAndZeroInstalmentsWriteNoBilling) {
    Exec(
        "UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET PERC_FCP = 2, VALOR_FCP = 124 WHERE "
        "SEQUENCIAL_ITEM_SAIDA_PRODUTO = 11");
    Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET VALOR = 0");
    const std::string texto = Texto();
    EXPECT_TRUE(TemLinha(texto, "vICMS_W04=620.00"));
    EXPECT_TRUE(TemLinha(texto, "vFCP_W04H=124.00"));
    EXPECT_TRUE(TemLinha(texto, "pICMS_N16=10.0000"));
    EXPECT_TRUE(TemLinha(texto, "vICMS_N17=620.00"));
    EXPECT_TRUE(TemLinha(texto, "pFCP_N17b=2.0000"));
    EXPECT_TRUE(TemLinha(texto, "vFCP_N17c=124.00"));
    EXPECT_FALSE(TemCampo(texto, "nFat_Y03"));
    EXPECT_EQ(texto.find("INCLUIRCOBRANCA"), std::string::npos);
    EXPECT_NO_THROW(Xml(texto));
}

// What stops the text: no key, an inbound category without reversal, a
// natural-person issuer's series, the carrier rule.
TEST_F(TX2Test, BadInputStopsTheTextWithTheSystemsMessages) {
    // An invoice the view does not know has no key.
    Exec("INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA) VALUES (99, 1)");
    EXPECT_EQ(Erro([&] { Texto(99); }), "Atenção! A Chave de acesso não foi gerada corretamente!");

    Exec(
        "INSERT INTO VELTA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
        "ATUALIZA_ESTOQUE_ENTRADA) VALUES (7, 'DEVOLUCAO SEM ESTOQUE', 'N')");
    Exec(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES', CATEGORIA = 7 WHERE "
        "ID_NOTA_FISCAL = 10");
    EXPECT_EQ(Erro([&] { Texto(); }),
              "Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação "
              "de Estorno(Saída) na Categoria da Nota!\rCategoria de Entrada: 7-DEVOLUCAO SEM "
              "ESTOQUE");
    Exec(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1, ORIGEM = 'A' WHERE "
        "ID_NOTA_FISCAL = 10");

    const std::pair<int, bool> series[] = {{919, false}, {920, true}, {969, true}, {970, false}};
    for (const auto& [serie, aceita] : series) {
        EXPECT_EQ(Erro([&] { form->validarSeriePessoaFisica(serie, true); }) == "(sem erro)",
                  aceita)
            << serie;
        EXPECT_NO_THROW(form->validarSeriePessoaFisica(serie, false)) << serie;
    }
    EXPECT_EQ(Erro([&] { form->validarSeriePessoaFisica(1, true); }),
              "Atenção! Série 1 não permitida para emitente Pessoa Física. Para este tipo de "
              "emitente utilize série entre 920 e 969");

    EXPECT_NO_THROW(form->validarRegraTransportadora(kNota));
    Exec("UPDATE VELTA_VEN.TRANSPORTADORA SET CGC = NULL WHERE SEQUENCIAL_TRANSPORTADORA = 20");
    const std::string erro = Erro([&] { form->validarRegraTransportadora(kNota); });
    EXPECT_EQ(erro.rfind("Problemas na Validação\r", 0), 0u) << erro;
    EXPECT_NE(erro.find("não tem CNPJ/CPF válido cadastrado"), std::string::npos) << erro;
}

// The technical responsible's hash: Base64 of SHA-1 of the company's CSRT
// and the invoice's key, once the note is in force and a CSRT is set.
TEST_F(TX2Test, TheCsrtHashGoesOnlyWithTheSettingAndTheNoteInForce) {
    Exec(
        "UPDATE VELTA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1, ID_CSRT_RESP_TECNICO = 1, "
        "RESPONSAVEL_TECNICO_CNPJ = '99888777000100', RESPONSAVEL_TECNICO_CONTATO = 'Suporte', "
        "RESPONSAVEL_TECNICO_EMAIL = 'nfe@velta.com.br', RESPONSAVEL_TECNICO_FONE = "
        "'1130002000' WHERE CODIGO_EMPRESA = 1");
    Exec(
        "INSERT INTO VELTA_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA, "
        "VERSAO, DATA_VIGENCIA) VALUES (1, '2020.005', '1.20', TO_DATE('01/06/2021', "
        "'DD/MM/YYYY'))");
    std::string texto = Texto();  // no CSRT set
    EXPECT_TRUE(TemLinha(texto, "CNPJ_ZD02=99888777000100"));
    EXPECT_FALSE(TemCampo(texto, "idCSRT_ZD08"));
    EXPECT_FALSE(TemCampo(texto, "hashCSRT_ZD09"));

    setenv("VELTA_CSRT_1", "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", 1);
    texto = Texto();
    unsetenv("VELTA_CSRT_1");
    const std::string chave = rtl::VarToStr(
        Scalar("SELECT CHAVE_ACESSO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 10"));
    EXPECT_EQ(chave, "35261211222333000181550010000005011000000104");
    EXPECT_TRUE(TemLinha(texto, "idCSRT_ZD08=01"));
    // printf 'G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO<key>' | sha1sum | xxd -r -p | base64
    EXPECT_TRUE(TemLinha(texto, "hashCSRT_ZD09=Zmmx+6Nf6b8WWmA+NLR81oNnn4M=")) << texto;
    EXPECT_NO_THROW(Xml(texto));

    Exec("UPDATE VELTA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TRUNC(SYSDATE) + 1");
    setenv("VELTA_CSRT_1", "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", 1);
    texto = Texto();
    unsetenv("VELTA_CSRT_1");
    EXPECT_FALSE(TemCampo(texto, "hashCSRT_ZD09"));
}

// Payment codes 16 to 19 wait for their technical note: before its date the
// text stops, the log says why and the invoice goes back to typing.
TEST_F(TX2Test, PaymentCodes16To19BeforeTheirNoteReturnTheInvoiceToTyping) {
    Exec(
        "UPDATE VELTA_FIN.ESPECIE_COBRANCA SET FORMA_PGTO_SEFAZ = '17' WHERE "
        "ID_ESPECIE_COBRANCA = 1");
    Exec(
        "INSERT INTO VELTA_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA, "
        "VERSAO, DATA_VIGENCIA) VALUES (1, '2020.006', '1', TRUNC(SYSDATE) + 10)");
    EXPECT_THROW(Texto(), rtl::EAbort);
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT SITUACAO FROM VELTA_NFE.NOTA_FISCAL WHERE "
                                   "ID_NOTA_FISCAL = 10")),
              "D");
    const auto& linhas = form->RichProgresso.RichLines();
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.back().Text.rfind("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e "
                                       "19) só estarão válidos a partir do dia ",
                                       0),
              0u)
        << linhas.back().Text;
    EXPECT_EQ(linhas.back().Attributes.TextColor, kCorLogErro);

    Exec("UPDATE VELTA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TRUNC(SYSDATE) - 10");
    const std::string texto = Texto();
    EXPECT_TRUE(TemLinha(texto, "TPAG_YA02=17"));
    EXPECT_NO_THROW(Xml(texto));
}

TEST(Tx2Funcoes, GtinCheckDigits) {
    testing::TestDatabase base;
    const std::pair<const char*, int> casos[] = {
        {"7891234567895", 1}, {"7891234567896", 0}, {"17891234567892", 1}, {"96385074", 1},
        {"96385075", 0},      {"036000291452", 1},  {"SEM GTIN", 0},       {"", 0},
        {"789123456789", 0}};
    for (const auto& [gtin, valido] : casos) {
        db::Statement s = base.Db().Prepare("SELECT VELTA.VALIDA_GTIN(:G) FROM DUAL");
        db::Params p;
        p.CreateParam("G").SetAsString(gtin);
        s.Bind(p);
        ASSERT_TRUE(s.Step());
        EXPECT_EQ(s.Value(0).AsInteger(), valido) << gtin;
        s.Reset();
    }
}

}  // namespace
}  // namespace velta::test

namespace velta::test {
namespace {

// The other kinds of reference: the inbound invoices of an indirect export
// (one of them also given back: referenced once), a fiscal printer's
// coupon, an NFC-e by key, a producer's paper invoice.
TEST_F(TX2Test, EachKindOfReferenceWritesItsOwnFields) {
    const std::string entrada = "35261299888777000100550010000012341100012347";
    Exec("UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_INDIRETA = 1");
    Exec(
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
        "VENDA_EXPORTACAO_INDIRETA) VALUES (9, 'EXPORTACAO INDIRETA', 1)");
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET CATEGORIA = 9 WHERE ID_NOTA_FISCAL = 10");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_EXPORTACAO_INDIRETA (ID_ITEM_EXPORTACAO_INDIRETA, "
        "SEQUENCIAL_ITEM_SAIDA_PRODUTO, NUMERO_REGISTRO_EXPORTACAO, CHAVE_ACESSO_ENTRADA, "
        "QUANTIDADE) VALUES (1, 11, '260012345678901', '" +
        entrada + "', 150)");
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL_DEVOLUCAO SET CHAVE_ACESSO = '" + entrada + "'");
    Exec("DELETE FROM VELTA_MAT.NOTA_SAIDA_DOCUMENTOS");
    const char* devolvidos[] = {
        "(2, 10, NULL, '2D', NULL, NULL, '7', 123456)",
        "(3, 10, '35261211222333000181650010000000451100000459', '65', NULL, NULL, NULL, NULL)",
        "(4, 10, NULL, '04', NULL, NULL, NULL, NULL)"};
    for (const char* d : devolvidos)
        Exec(std::string("INSERT INTO VELTA_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, "
                         "ID_NOTA_FISCAL, CHAVE_ACESSO, MODELO, UF, DATA_EMISSAO, SERIE, "
                         "NUMERO_DOCUMENTO) VALUES ") +
             d);
    Exec("DELETE FROM VELTA_NFE.NOTA_FISCAL_DEVOLUCAO WHERE ID_NOTA_FISCAL_DEVOLUCAO = 4");
    Exec(
        "INSERT INTO VELTA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_NOTA_FISCAL, "
        "UF, DATA_EMISSAO, CPF_CNPJ, INSCRICAO_ESTADUAL, SERIE, NUMERO_NOTA) VALUES (1, 10, "
        "'MS', TO_DATE('20/11/2026', 'DD/MM/YYYY'), '123.456.789-09', '28.123.456-7', 'A', "
        "778)");
    const std::string texto = Texto();
    const std::string esperado =
        "INCLUIRPARTE=Nref\r\nrefNFe_BA02=" + entrada +
        "\r\nSALVARPARTE=Nref\r\n"
        "INCLUIRPARTE=Nref\r\nmod_BA21=2D\r\nnECF_BA22=007\r\nnCOO_BA23=123456\r\n"
        "SALVARPARTE=Nref\r\n"
        "INCLUIRPARTE=Nref\r\nrefNFe_BA02=35261211222333000181650010000000451100000459\r\n"
        "SALVARPARTE=Nref\r\n"
        "INCLUIRPARTE=Nref\r\ncUF_BA11=50\r\nAAMM_BA12=2611\r\nCPF_BA14=12345678909\r\n"
        "IE_BA15=281234567\r\nmod_BA16=04\r\nserie_BA17=0\r\nnNF_BA18=778\r\n"
        "SALVARPARTE=Nref\r\nINCLUIRCOBRANCA\r\n";
    EXPECT_NE(texto.find(esperado), std::string::npos) << texto;
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 33"), 0);
    EXPECT_NO_THROW(Xml(texto));
}

// The groups of an item and of the record: authorised readers, drawback
// and indirect export, fuel origins, a card payment's brand.
TEST_F(TX2Test, TheSupplementaryGroupsOfItemsAndRecord) {
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (300, "
        "'CONTADOR', '123.456.789-09')");
    Exec(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL_AUTORIZA_XML (ID_NOTA_FISCAL_AUTORIZA_XML, "
        "ID_NOTA_FISCAL, ID_ENTIDADE) VALUES (1, 10, 200)");
    Exec(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL_AUTORIZA_XML (ID_NOTA_FISCAL_AUTORIZA_XML, "
        "ID_NOTA_FISCAL, ID_ENTIDADE) VALUES (2, 10, 300)");
    // Item 11 travels in a container with its drawback act;
    // item 12's order item has a drawback act and no indirect export.
    Exec(
        "INSERT INTO VELTA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, "
        "SEQUENCIAL_ITEM_SAIDA_PRODUTO, NUMERO_DRAWBACK) VALUES (1, 11, '20261111111')");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO, NUMERO_DRAWNBACK) VALUES (1, 10, 2, '20269999999')");
    // Product 1 is a fuel of two origin states.
    Exec(
        "UPDATE VELTA_VEN.PRODUTO SET CODIGO_PRODUTO_ANP = 820101034, DESCRICAO_ANP = 'OLEO "
        "DIESEL B S10' WHERE SEQUENCIAL_PRODUTO = 1");
    Exec(
        "INSERT INTO VELTA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL (ID_PRODUTO_ORIGEM_COMBUSTIVEL, "
        "SEQUENCIAL_PRODUTO, INDICADOR_IMPORTACAO, UF_ORIGEM, PERCENTUAL_ORIGEM) VALUES (1, 1, 0, "
        "'SP', 60)");
    Exec(
        "INSERT INTO VELTA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL (ID_PRODUTO_ORIGEM_COMBUSTIVEL, "
        "SEQUENCIAL_PRODUTO, INDICADOR_IMPORTACAO, UF_ORIGEM, PERCENTUAL_ORIGEM) VALUES (2, 1, 1, "
        "'RJ', 40)");
    // Paid at the checkout by card.
    Exec("UPDATE VELTA_FIN.ESPECIE_COBRANCA SET TIPO = 'CT', FORMA_PGTO_SEFAZ = '03'");
    Exec(
        "INSERT INTO VELTA_VEN.PEDIDO_TRANSACAO_CARTAO (ID_PEDIDO_TRANSACAO_CARTAO, "
        "SEQUENCIAL_PEDIDO, BANDEIRA, CODIGO_AUTORIZACAO, CNPJ_CREDENCIADORA) VALUES (1, 10, "
        "'visa', '000111', '01027058000191')");
    Exec(
        "INSERT INTO VELTA_VEN.PEDIDO_TRANSACAO_CARTAO (ID_PEDIDO_TRANSACAO_CARTAO, "
        "SEQUENCIAL_PEDIDO, BANDEIRA, CODIGO_AUTORIZACAO, CNPJ_CREDENCIADORA) VALUES (2, 10, "
        "' Elo ', '000222', '01027058000191')");
    const std::string texto = Texto();
    const std::pair<const char*, const char*> partes[] = {
        {"AUTXML",
         "INCLUIRPARTE=AUTXML\r\nCNPJ_GA02=22333444000181\r\nSALVARPARTE=AUTXML\r\n"
         "INCLUIRPARTE=AUTXML\r\nCPF_GA03=12345678909\r\nSALVARPARTE=AUTXML\r\n"},
        {"comb", "cProdANP_LA02=820101034\r\ndescANP_LA03=OLEO DIESEL B S10\r\nUFCons_LA06=MG\r\n"},
        {"LA18",
         "INCLUIRPARTE=LA18\r\nindImport_LA19=0\r\ncUFOrig_LA20=35\r\npOrig_LA21=60.0000\r\n"
         "SALVARPARTE=LA18\r\nINCLUIRPARTE=LA18\r\nindImport_LA19=1\r\ncUFOrig_LA20=33\r\n"
         "pOrig_LA21=40.0000\r\nSALVARPARTE=LA18\r\nSALVARITEM\r\n"},
        {"container",
         "INCLUIRPARTE=detExport\r\nnDraw_I51=20261111111\r\n"
         "SALVARPARTE=detExport\r\nINCLUIRPARTE=LA18\r\n"},
        {"drawback",
         "INCLUIRPARTE=detExport\r\nnDraw_I51=20269999999\r\nSALVARPARTE=detExport\r\n"
         "SALVARITEM\r\n"},
        {"YA",
         "INCLUIRPARTE=YA\r\nTPAG_YA02=03\r\nVPAG_YA03=9300.00\r\nTPINTEGRA_YA04A=2\r\n"
         "CNPJ_YA05=01027058000191\r\nTBAND_YA06=06\r\nCAUT_YA07=000222\r\n"
         "VTROCO_YA09=0.00\r\nSALVARPARTE=YA\r\n"},
    };
    for (const auto& [nome, parte] : partes)
        EXPECT_NE(texto.find(parte), std::string::npos) << nome << "\n" << texto;
    EXPECT_NO_THROW(Xml(texto));

    // The brand by its name, in either spelling of American Express the
    // cashier systems send; an unknown brand is 99.
    const std::pair<const char*, const char*> bandeiras[] = {
        {"AMERICAN EXPRESS", "03"}, {"amereican express", "03"}, {"BANDEIRA LOCAL", "99"}};
    for (const auto& [bandeira, codigo] : bandeiras) {
        Exec(std::string("UPDATE VELTA_VEN.PEDIDO_TRANSACAO_CARTAO SET BANDEIRA = '") + bandeira +
             "' WHERE ID_PEDIDO_TRANSACAO_CARTAO = 2");
        EXPECT_NE(Texto().find(std::string("TBAND_YA06=") + codigo + "\r\n"), std::string::npos)
            << bandeira;
    }
}

// Inbound and outbound items share one numbering in the item view: the
// export and fuel groups of outbound item 11 stay off inbound item 11.
TEST_F(TX2Test, AnItemsGroupsStayWithItsOwnInvoice) {
    Exec(
        "INSERT INTO VELTA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, "
        "SEQUENCIAL_ITEM_SAIDA_PRODUTO, NUMERO_DRAWBACK) VALUES (1, 11, '20261111111')");
    Exec(
        "INSERT INTO VELTA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL (ID_PRODUTO_ORIGEM_COMBUSTIVEL, "
        "SEQUENCIAL_PRODUTO, INDICADOR_IMPORTACAO, UF_ORIGEM, PERCENTUAL_ORIGEM) VALUES (1, 1, 0, "
        "'SP', 60)");
    NotaEntradaPropria();
    // The outbound text first (it also prepares the item queries), then the
    // inbound invoice's items.
    const std::string saida = Texto();
    rtl::TStringList lista;
    form->incluirItensTX2NFe(lista, 20);
    const std::string entrada = lista.Text();
    EXPECT_TRUE(TemLinha(saida, "nDraw_I51=20261111111")) << saida;
    EXPECT_TRUE(TemLinha(saida, "INCLUIRPARTE=LA18")) << saida;
    EXPECT_TRUE(TemLinha(entrada, "INCLUIRITEM")) << entrada;
    EXPECT_FALSE(TemLinha(entrada, "INCLUIRPARTE=detExport")) << entrada;
    EXPECT_FALSE(TemLinha(entrada, "INCLUIRPARTE=LA18")) << entrada;
}

// A batch reads which groups its items may have: an item's group is looked
// up only where the batch found its rows, and each text is still the one
// its invoice builds alone (item 11: container, indirect export, fuel
// origin; item 12: its order item's drawback act and a single-phase tax
// situation; the invoice: its reference, shipping place and card payment).
TEST_F(TX2Test, ABatchLooksUpOnlyTheGroupsItsItemsHaveAndEachTextIsTheSame) {
    Exec(
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
        "SUB_OPERACAO, VENDA_EXPORTACAO_INDIRETA) VALUES (9, 'EXPORTACAO INDIRETA', 'EXP', 1)");
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET ORIGEM = 'A', CATEGORIA = 9 WHERE ID_NOTA_FISCAL = 10");
    const char* grupos[] = {
        "INSERT INTO VELTA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, "
        "SEQUENCIAL_ITEM_SAIDA_PRODUTO, NUMERO_DRAWBACK) VALUES (1, 11, '20261111111')",
        "INSERT INTO VELTA_VEN.ITEM_EXPORTACAO_INDIRETA (ID_ITEM_EXPORTACAO_INDIRETA, "
        "SEQUENCIAL_ITEM_SAIDA_PRODUTO, NUMERO_REGISTRO_EXPORTACAO, CHAVE_ACESSO_ENTRADA, "
        "QUANTIDADE) VALUES (1, 11, '260012345678901', "
        "'35261299888777000100550010000012341100012347', 150)",
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO, NUMERO_DRAWNBACK) VALUES (1, 10, 2, '20269999999')",
        "INSERT INTO VELTA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL (ID_PRODUTO_ORIGEM_COMBUSTIVEL, "
        "SEQUENCIAL_PRODUTO, INDICADOR_IMPORTACAO, UF_ORIGEM, PERCENTUAL_ORIGEM) VALUES (1, 1, 0, "
        "'SP', 60)",
        // Paid by card; item 12 of a single-phase tax situation.
        "UPDATE VELTA_FIN.ESPECIE_COBRANCA SET TIPO = 'CT', FORMA_PGTO_SEFAZ = '03'",
        "INSERT INTO VELTA_VEN.PEDIDO_TRANSACAO_CARTAO (ID_PEDIDO_TRANSACAO_CARTAO, "
        "SEQUENCIAL_PEDIDO, BANDEIRA, CODIGO_AUTORIZACAO, CNPJ_CREDENCIADORA) VALUES (1, 10, "
        "'VISA', '000111', '01027058000191')",
        "UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET SITUACAO_TRIBUTARIA = '015' WHERE "
        "SEQUENCIAL_ITEM_SAIDA_PRODUTO = 12",
        // A complementary invoice of an export nature with its shipping place.
        "UPDATE VELTA_FIS.TRIBUTACAO_SAIDA SET CODIGO_NATUREZA_OPERACAO = 7101 WHERE "
        "SEQUENCIAL_NOTA_SAIDA = 10",
        "UPDATE VELTA_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 2, UF_EMBARQUE = 'SP', "
        "LOCAL_EMBARQUE = 'PORTO DE SANTOS' WHERE ID_NOTA_FISCAL = 10",
    };
    for (const char* g : grupos)
        Exec(g);
    const std::string sozinha = Texto();
    for (const char* linha :
         {"nDraw_I51=20261111111", "INCLUIRPARTE=ExportInd", "nDraw_I51=20269999999",
          "INCLUIRPARTE=LA18", "refNFe_BA02=35261299888777000100550010000012341100012347",
          "TBAND_YA06=01", "xLocExporta_ZA03=PORTO DE SANTOS"})
        EXPECT_TRUE(TemLinha(sozinha, linha)) << linha << "\n" << sozinha;
    EXPECT_TRUE(TemCampo(sozinha, "qBCMono_W06b1")) << sozinha;

    // The container query by its field, counted per run.
    int containers = 0;
    sqlite3* banco = velta::testing::OnServer() ? nullptr : Db().Handle();
    if (banco)
        sqlite3_trace_v2(
            banco, SQLITE_TRACE_STMT,
            [](unsigned, void* contexto, void* p, void*) -> int {
                const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
                if (sql && std::string_view(sql).find("\"nDraw_I51\", ") != std::string_view::npos)
                    ++*static_cast<int*>(contexto);
                return 0;
            },
            &containers);
    form->construtorTX2NFe().lerItensDoLote({10}, form->opcoesTX2NFe());
    const std::string lote = Texto();
    form->construtorTX2NFe().esquecerItensDoLote();
    if (banco) {
        sqlite3_trace_v2(banco, 0, nullptr, nullptr);
        EXPECT_EQ(containers, 1);  // item 11 only (alone: both items)
    }
    EXPECT_EQ(lote, sozinha);
}

// Read by the invoice's key, the invoice's views reach every table of both
// branches (outbound and inbound notes) through an index.
TEST_F(TX2Test, TheInvoiceViewsReadByTheInvoiceKeySearchEveryTableByIndex) {
    if (velta::testing::OnServer())
        GTEST_SKIP() << "the embedded engine's query plans (EXPLAIN QUERY PLAN of the file)";
    const char* consultas[] = {
        "SELECT * FROM VELTA_NFE.VW_NFE2 WHERE id_nota = :id",
        "SELECT * FROM VELTA_NFE.VW_ITEM_NFE2 WHERE id_nota_fiscal = :id",
    };
    sqlite3* banco = Db().Handle();
    for (const char* sql : consultas) {
        const db::dialect::Translation t = db::dialect::Translate(sql, nullptr);
        sqlite3_stmt* plano = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(banco, ("EXPLAIN QUERY PLAN " + t.sql).c_str(), -1, &plano, nullptr),
            SQLITE_OK)
            << sqlite3_errmsg(banco) << "\n"
            << t.sql;
        int passos = 0;
        while (sqlite3_step(plano) == SQLITE_ROW) {
            const std::string passo = reinterpret_cast<const char*>(sqlite3_column_text(plano, 3));
            ++passos;
            // A full pass is allowed only over a view's or a subquery's own rows.
            if (passo.rfind("SCAN ", 0) == 0 && passo.find("(subquery-") == std::string::npos &&
                passo.find("__VW_") == std::string::npos)
                ADD_FAILURE() << sql << ": " << passo;
        }
        sqlite3_finalize(plano);
        EXPECT_GT(passos, 0) << sql;
    }
}

// Both branches of the invoice view give each column the same type, so the
// engine merges the view into the statement reading it: a read of a few
// columns neither runs the view as a co-routine nor materialises it.
TEST_F(TX2Test, AReadOfAFewColumnsOfTheInvoiceViewMergesTheView) {
    if (velta::testing::OnServer())
        GTEST_SKIP() << "the embedded engine's query plans (EXPLAIN QUERY PLAN of the file)";
    const char* consultas[] = {
        "SELECT chave_acesso, tipo_documento FROM VELTA_NFE.VW_NFE2 WHERE id_nota = :id",
        "SELECT sequencial_pedido, categoria, especie FROM VELTA_NFE.VW_NFE2 WHERE id_nota_fiscal "
        "= "
        ":id",
    };
    sqlite3* banco = Db().Handle();
    for (const char* sql : consultas) {
        const db::dialect::Translation t = db::dialect::Translate(sql, nullptr);
        sqlite3_stmt* plano = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(banco, ("EXPLAIN QUERY PLAN " + t.sql).c_str(), -1, &plano, nullptr),
            SQLITE_OK)
            << sqlite3_errmsg(banco);
        std::string passos;
        while (sqlite3_step(plano) == SQLITE_ROW)
            passos +=
                reinterpret_cast<const char*>(sqlite3_column_text(plano, 3)) + std::string("\n");
        sqlite3_finalize(plano);
        EXPECT_NE(passos.find("COMPOUND QUERY"), std::string::npos) << sql << "\n" << passos;
        EXPECT_EQ(passos.find("CO-ROUTINE"), std::string::npos) << sql << "\n" << passos;
        EXPECT_EQ(passos.find("MATERIALIZE"), std::string::npos) << sql << "\n" << passos;
        EXPECT_EQ(passos.find("VW_NFE2"), std::string::npos) << sql << "\n" << passos;
    }
}

// On the server too: both branches of the view give each column one type,
// so the server reads each branch for the read, working out only the
// columns it reads (no sub-query of another column runs).
TEST_F(TX2Test, OnTheServerAReadOfAFewColumnsOfTheInvoiceViewMergesTheView) {
    if (!velta::testing::OnServer())
        GTEST_SKIP() << "the server's query plans (EXPLAIN of PostgreSQL)";
    PGconn* raw = PQconnectdb(Db().Params().Values("SERVER NAME").c_str());
    struct Fecha {
        PGconn* c;
        ~Fecha() { PQfinish(c); }
    } fecha{raw};
    ASSERT_EQ(PQstatus(raw), CONNECTION_OK) << PQerrorMessage(raw);
    const char* consultas[] = {
        "SELECT chave_acesso, tipo_documento FROM VELTA_NFE.VW_NFE2 WHERE id_nota = 1",
        "SELECT id_entidade_dest, sequencial_transportadora, numero_documento FROM "
        "VELTA_NFE.VW_NFE2 WHERE id_nota = 1",
        // and the view of its items
        "SELECT tag_icms, descricao, codigo_produto FROM VELTA_NFE.VW_ITEM_NFE2 WHERE "
        "id_nota_fiscal = 1",
    };
    for (const char* sql : consultas) {
        const db::dialect::Translation t =
            db::dialect::Translate(sql, nullptr, db::dialect::Target::Postgres);
        PGresult* r = PQexec(raw, ("EXPLAIN (COSTS OFF) " + t.sql).c_str());
        std::string passos;
        for (int i = 0; i < PQntuples(r); ++i)
            passos += std::string(PQgetvalue(r, i, 0)) + "\n";
        const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        ASSERT_TRUE(ok) << PQerrorMessage(raw);
        // the branches read on their own, not the view whole and then its rows
        EXPECT_EQ(passos.rfind("Append", 0), 0u) << sql << "\n" << passos;
        EXPECT_EQ(passos.find("SubPlan"), std::string::npos) << sql << "\n" << passos;
    }
}

// Every read of the invoice view while the text is written reaches the
// invoice by its key: none makes a full pass over the view's rows (every
// invoice, each column worked out), merged into the read or not.
TEST_F(TX2Test, EveryReadOfTheInvoiceViewInTheTextSearchesByTheInvoiceKey) {
    if (velta::testing::OnServer())
        GTEST_SKIP() << "the embedded engine's query plans (EXPLAIN QUERY PLAN of the file)";
    sqlite3* banco = Db().Handle();
    std::set<std::string> leituras;
    sqlite3_trace_v2(
        banco, SQLITE_TRACE_STMT,
        [](unsigned, void* contexto, void* p, void*) -> int {
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
            if (sql && std::string_view(sql).find("VW_NFE2") != std::string_view::npos &&
                std::string_view(sql).rfind("SELECT", 0) == 0)
                static_cast<std::set<std::string>*>(contexto)->insert(sql);
            return 0;
        },
        &leituras);
    Texto();
    sqlite3_trace_v2(banco, 0, nullptr, nullptr);
    EXPECT_GE(leituras.size(), 5u);
    for (const std::string& sql : leituras) {
        sqlite3_stmt* plano = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(banco, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &plano, nullptr),
            SQLITE_OK)
            << sqlite3_errmsg(banco);
        // Each step's parent; a full pass under a step of the view fails.
        std::map<int, std::pair<int, std::string>> passos;
        std::string texto;
        while (sqlite3_step(plano) == SQLITE_ROW) {
            const std::string passo = reinterpret_cast<const char*>(sqlite3_column_text(plano, 3));
            passos[sqlite3_column_int(plano, 0)] = {sqlite3_column_int(plano, 1), passo};
            texto += passo + "\n";
        }
        sqlite3_finalize(plano);
        for (const auto& [id, passo] : passos) {
            if (passo.second.rfind("SCAN ", 0) != 0 ||
                passo.second.find("(subquery-") != std::string::npos)
                continue;
            for (auto pai = passos.find(passo.first); pai != passos.end();
                 pai = passos.find(pai->second.first))
                if (pai->second.second.find("VW_NFE2") != std::string::npos) {
                    ADD_FAILURE() << sql << "\n" << texto;
                    break;
                }
        }
    }
}

}  // namespace
}  // namespace velta::test
