// What makes a received document one the company can book, checked by the
// one routine every import path calls: the key's digit and fields, the
// protocol, the recipient or taker, the environment, the signer and one
// invoice per key. Each case is a document made with the test's own CA (a
// public sample addressed to the company, or the same changed on purpose)
// and what the refusal must name; the paths' tests show that a refusal
// writes nothing.

#include <gtest/gtest.h>

#include "GravacaoFixture.h"
#include "ImportacaoFixture.h"
#include "inbound/xml_import/ConfiancaDocumentoRecebido.h"
#include "inbound/xml_import/LeitorXml.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "support/db/TestDatabase.h"

using namespace velta;
using namespace velta::test;

namespace {

const std::string kChaveAlimentos = "35180834128745000152550010000474281920007498";

// The sample NF-e of the supplier in SP addressed to the company, signed by
// the supplier's certificate, with its authorisation.
std::string Nfe() {
    return Assinador().Assina(NfeAlimentosPara(kCnpjEmpresaTeste), "infNFe");
}

std::string Troca(const std::string& xml, const std::string& de, const std::string& para) {
    EXPECT_NE(xml.find(de), std::string::npos) << de;
    return TrocaPrimeiro(xml, de, para);
}

// The text of the protocol's element `campo` replaced (after the signature:
// the protocol is outside what the signature covers).
std::string Protocolo(const std::string& xml, const std::string& campo, const std::string& valor) {
    const std::size_t p = xml.find("<" + campo + ">", xml.find("<infProt")) + campo.size() + 2;
    std::string s = xml;
    s.replace(p, s.find("</" + campo + ">", p) - p, valor);
    return s;
}

std::string SemProtocolo(std::string xml) {
    const std::size_t p = xml.find("<protNFe");
    return xml.erase(p, xml.find("</protNFe>") + 10 - p);
}

// The carrier's road CT-e taken by the company (sender, toma 0).
std::string Cte(const std::string& ajuste = {}, const std::string& para = {}) {
    std::string cte = AmostraCteRecebida("43120178408960000182570010000000041000000047-cte.xml");
    cte.erase(0, cte.find("<CTe"));
    if (!ajuste.empty())
        cte = TrocaPrimeiro(cte, ajuste, para);
    return Assinador().Assina(
        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">" + cte +
            "</cteProc>",
        "infCte");
}

class ConfiancaDocumentoTest : public ImportacaoXmlTest {
protected:
    // "" when the routine takes the document, else its refusal.
    std::string Confere(const std::string& xml, inbound::TTipoDocumentoRecebido tipo =
                                                    inbound::TTipoDocumentoRecebido::NFe) {
        try {
            inbound::ConfereDocumentoConfiavel(inbound::TDocumentoXml(xml), tipo, 1);
            return {};
        } catch (const rtl::Exception& e) {
            return e.what();
        }
    }
};

TEST_F(ConfiancaDocumentoTest, EachRuleRefusesNamingTheKeyAndWhatDiffers) {
    const std::string nfe = Nfe();
    const std::string outraChave = ComDigitoVerificador(kChaveAlimentos.substr(0, 25) +
                                                        "000047429" + kChaveAlimentos.substr(34));
    struct Caso {
        const char* nome;
        std::string xml;
        const char* motivo;  // "" when taken
    };
    const Caso casos[] = {
        {"the sample addressed to the company", nfe, ""},
        {"a key with a wrong check digit",
         Assinador().Assina(
             NfeAlimentosPara(kCnpjEmpresaTeste, kChaveAlimentos.substr(0, 43) + "7"), "infNFe"),
         "chave de acesso com dígito verificador inválido"},
        {"UF",
         Assinador().Assina(Troca(NfeAlimentosPara(kCnpjEmpresaTeste), "<cUF>35", "<cUF>41"),
                            "infNFe"),
         "o campo UF (cUF) da chave (35) difere do documento (41)"},
        {"year and month",
         Assinador().Assina(
             Troca(NfeAlimentosPara(kCnpjEmpresaTeste), "<dhEmi>2018-08", "<dhEmi>2018-09"),
             "infNFe"),
         "ano e mês de emissão (dhEmi) da chave (1808) difere do documento (1809)"},
        {"issuer",
         Assinador().Assina(Troca(NfeAlimentosPara(kCnpjEmpresaTeste), "<CNPJ>34128745000152",
                                  "<CNPJ>34128745000233"),
                            "infNFe"),
         "CNPJ/CPF do emitente (emit) da chave (34128745000152) difere do documento "
         "(34128745000233)"},
        {"model",
         Assinador().Assina(Troca(NfeAlimentosPara(kCnpjEmpresaTeste), "<mod>55", "<mod>65"),
                            "infNFe"),
         "modelo (mod) da chave (55) difere do documento (65)"},
        {"series",
         Assinador().Assina(Troca(NfeAlimentosPara(kCnpjEmpresaTeste), "<serie>1<", "<serie>2<"),
                            "infNFe"),
         "série (serie) da chave (001) difere do documento (002)"},
        {"number",
         Assinador().Assina(Troca(NfeAlimentosPara(kCnpjEmpresaTeste), "<nNF>47428", "<nNF>47429"),
                            "infNFe"),
         "número (nNF) da chave (000047428) difere do documento (000047429)"},
        {"emission type",
         Assinador().Assina(Troca(NfeAlimentosPara(kCnpjEmpresaTeste), "<tpEmis>1", "<tpEmis>9"),
                            "infNFe"),
         "tipo de emissão (tpEmis) da chave (1) difere do documento (9)"},
        {"numeric code",
         Assinador().Assina(
             Troca(NfeAlimentosPara(kCnpjEmpresaTeste), "<cNF>92000749", "<cNF>92000748"),
             "infNFe"),
         "código numérico (cNF) da chave (92000749) difere do documento (92000748)"},
        {"protocol of another key", Protocolo(nfe, "chNFe", outraChave),
         "o protocolo de autorização é da chave "},
        {"digVal not the signature's", Protocolo(nfe, "digVal", "AAAAAAAAAAAAAAAAAAAAAAAAAAA="),
         "o digVal do protocolo (AAAAAAAAAAAAAAAAAAAAAAAAAAA=) difere do DigestValue"},
        {"use denied (110)", Protocolo(nfe, "cStat", "110"),
         "o protocolo tem a situação 110 (Autorizado o uso da NF-e), que não é uma autorização"},
        {"use denied (301)", Protocolo(nfe, "cStat", "301"), "situação 301"},
        {"use denied (302)", Protocolo(nfe, "cStat", "302"), "situação 302"},
        {"cancelled (101)", Protocolo(nfe, "cStat", "101"), "situação 101"},
        {"authorised late (150)", Protocolo(nfe, "cStat", "150"), ""},
        {"no protocol", SemProtocolo(nfe),
         "o documento não traz o protocolo de autorização (protNFe)"},
        {"a homologation protocol over a production document", Protocolo(nfe, "tpAmb", "2"),
         "o protocolo é do ambiente 2 e o documento do ambiente 1"},
        {"another recipient", Assinador().Assina(NfeAlimentosPara("11222333000181"), "infNFe"),
         "Tomador diferente da empresa selecionada: o destinatário é o CNPJ 11222333000181, a "
         "empresa é o CNPJ 37148260000119"},
        {"a person", Assinador().Assina(AmostraFiscal(kNfeAlimentos), "infNFe"),
         "o destinatário é o CPF 68161525650"},
        {"a foreign buyer",
         Assinador().Assina(Troca(AmostraFiscal(kNfeAlimentos), "<CPF>68161525650</CPF>",
                                  "<idEstrangeiro>AB123</idEstrangeiro>"),
                            "infNFe"),
         "o destinatário é um estrangeiro (AB123)"},
        {"signed by another party",
         Assinador().Assina(NfeAlimentosPara(kCnpjEmpresaTeste), "infNFe", "75335849000115"),
         "assinado pelo certificado de 75335849000115, não pelo emitente 34128745000152"},
        {"signed by a branch of the issuer",
         Assinador().Assina(NfeAlimentosPara(kCnpjEmpresaTeste), "infNFe", "34128745000233"), ""},
        {"a CT-e the company takes", Cte(), ""},
        {"a CT-e another party takes", Cte("<toma>0</toma>", "<toma>3</toma>"),
         "Tomador diferente da empresa selecionada: o tomador é o CNPJ 81639791000104"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const bool cte = c.xml.find("<cteProc") != std::string::npos;
        const std::string recusa = Confere(c.xml, cte ? inbound::TTipoDocumentoRecebido::CTe
                                                      : inbound::TTipoDocumentoRecebido::NFe);
        if (std::string(c.motivo).empty()) {
            EXPECT_EQ(recusa, "");
            continue;
        }
        EXPECT_NE(recusa.find(c.motivo), std::string::npos) << recusa;
        EXPECT_EQ(recusa.rfind("Documento de chave ", 0), 0u) << recusa;
    }
}

TEST_F(ConfiancaDocumentoTest, AHomologationDocumentOnlyInACompanyInHomologation) {
    const std::string homologacao =
        Protocolo(Assinador().Assina(
                      Troca(NfeAlimentosPara(kCnpjEmpresaTeste), "<tpAmb>1", "<tpAmb>2"), "infNFe"),
                  "tpAmb", "2");
    const std::string producao = Nfe();
    // No parameters: homologation, as the e-document consoles read it.
    EXPECT_EQ(Confere(homologacao), "");
    Exec(
        "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFE) "
        "VALUES (1, 1)");
    EXPECT_NE(Confere(homologacao)
                  .find("documento emitido em homologação (tpAmb 2), sem valor "
                        "fiscal, numa empresa em produção"),
              std::string::npos);
    EXPECT_EQ(Confere(producao), "");
    Exec("UPDATE VELTA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2");
    EXPECT_EQ(Confere(homologacao), "");
}

TEST_F(ConfiancaDocumentoTest, OneInvoicePerKeyOfTheCompanyThatIsNotCancelled) {
    const std::string nfe = Nfe();
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
        "NOTA_ENTRADA, CHAVE_ACESSO_NFE, SITUACAO) VALUES (43900, 1, '47428', '" +
        kChaveAlimentos + "', 'F')");
    EXPECT_EQ(Confere(nfe),
              "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\r"
              "Documento: 47428\rData de Entrada: \rChave de Acesso: " +
                  kChaveAlimentos);
    // Cancelled, deleted or of another company: the key is free.
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 43900");
    EXPECT_EQ(Confere(nfe), "");
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A', CODIGO_EMPRESA = 2");
    EXPECT_EQ(Confere(nfe), "");
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET CODIGO_EMPRESA = 1");
    EXPECT_NE(Confere(nfe), "");
    Exec("DELETE FROM VELTA_MAT.NOTA_ENTRADA");
    EXPECT_EQ(Confere(nfe), "");
}

// Two workstations: this one has checked the key when it loaded the
// document and its save's transaction has read already when the other
// saves the same key; its check under the write lock then sees that invoice.
TEST(ChaveUnicaTest, TheCheckUnderTheWriteLockSeesTheOtherWorkstationsInvoice) {
    velta::testing::TestDatabase base(true);
    base.Db().ExecSQL(
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, 'X', "
        "'37148260000119')");
    std::unique_ptr<db::Database> outra = base.OpenAnother();
    inbound::ConfereChaveNaoImportada(1, kChaveAlimentos);
    db::Database::Savepoint gravacao(base.Db());
    base.Db().ExecSQL("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA");
    outra->StartTransaction();
    outra->ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
        "NOTA_ENTRADA, CHAVE_ACESSO_NFE, SITUACAO) VALUES (43901, 1, 47428, '" +
        kChaveAlimentos + "', 'A')");
    outra->Commit();
    try {
        inbound::ConfereChaveNaoImportada(1, kChaveAlimentos);
        ADD_FAILURE() << "the other workstation's invoice was not seen";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("já existe cadastrada no sistema\r\rDocumento: 47428"),
                  std::string::npos)
            << e.what();
    }
}

class ChaveUnicaGravacaoTest : public GravacaoTest {
protected:
    ChaveUnicaGravacaoTest() {
        Exec(std::string("INSERT INTO VELTA_NFE.HISTORICO_MANIFESTO (CHAVE_ACESSO, EVENTO) "
                         "VALUES ('") +
             kChave + "', '1')");
    }
    std::string Contagens() {
        return std::to_string(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA")) + "/" +
               std::to_string(Conta("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA")) + "/" +
               std::to_string(Conta("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR"));
    }
};

// The same NF-e imported twice: the second load is refused naming the first
// invoice and writes nothing; once that invoice is cancelled the key can be
// imported again; a save whose key was imported since its load is refused
// inside its transaction.
TEST_F(ChaveUnicaGravacaoTest, TheSameNfeIsImportedOnceUntilItsInvoiceIsCancelled) {
    auto& f = NfeMapeada();
    ui->ExpectMessage("Documento 47428 - Dados Importados com sucesso.");
    ASSERT_EQ(Importa(f), "");
    const std::string depois = Contagens();
    EXPECT_EQ(depois, "1/2/1");
    try {
        NfeMapeada();
        ADD_FAILURE() << "loaded twice";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("já existe cadastrada no sistema\r\rDocumento: 47428"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Contagens(), depois);

    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'C'");
    auto& g = NfeMapeada();
    // Another workstation imports the key meanwhile: this save is refused.
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A'");
    const std::string erro = Importa(g);
    EXPECT_NE(erro.find("já existe cadastrada no sistema\r\rDocumento: 47428"), std::string::npos)
        << erro;
    EXPECT_EQ(Contagens(), depois);
}

}  // namespace
