// The manual import of XML files into the received-document register: each
// file is checked against the selected company (an NF-e's recipient, a
// CT-e's taker), the register and the inbound invoices, its schema and its
// signature, and stored with its register row in one transaction of its
// own: a refused file or a failing one leaves the others as they are.

#include <gtest/gtest.h>

#include <filesystem>

#include "RecebidosSefazFixture.h"
#include "inbound/xml_import/DadosXmlRecebido.h"
#include "inbound/xml_import/LeitorXml.h"
#include "platform/db/dataset/Field.h"
#include "platform/net/XmlReply.h"
#include "platform/rtl/DateTime.h"
#include "support/fiscal/AmostrasFiscais.h"
#include "support/fiscal/FornecedorDeTeste.h"

using namespace velta;
using namespace velta::test;

namespace {

const std::string kCnpjImportacaoManual = "11222333000181";
// The demo's register row without XML, and the key of an inbound invoice.
const std::string kSemXml = "35261261585865000151550010000052011300052017";
const std::string kComNota = "35261261585865000151550010000051071300051078";

// The sample NF-e addressed to the company, re-signed.
std::string NfeAlimentos(const std::string& chave = {}) {
    return Assinador().Assina(NfeAlimentosPara(kCnpjImportacaoManual, chave), "infNFe");
}

class ImportacaoManualRecebidosTest : public RecebidosSefazTest {
protected:
    std::string Arquivo(const std::string& nome, const std::string& texto) {
        const std::string caminho = pasta / nome;
        velta::testing::WriteFileText(caminho, texto);
        return caminho;
    }
    void Importa(TF_Nota_Entrada_Novo& l, std::vector<std::string> arquivos,
                 const std::string& mensagem = {}) {
        ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Open).AnswerPaths(std::move(arquivos));
        if (!mensagem.empty())
            ui->ExpectMessage(mensagem);
        Click(l.btnImportarManual);
        ui.Verify();
    }
    std::string Campo(const std::string& chave, const std::string& coluna) {
        return Scalar("SELECT " + coluna + " FROM VELTA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" +
                      chave + "'")
            .AsString();
    }
    int Xmls(const std::string& chave) {
        return static_cast<int>(
            Scalar("SELECT COUNT(*) FROM VELTA_FIS.MDE_XMLNFE WHERE CHAVE = '" + chave + "'")
                .AsFloat());
    }
};

TEST_F(ImportacaoManualRecebidosTest, FilesAreRegisteredOrRefusedOneByOne) {
    velta::testing::FornecedorDeTeste fornecedor(pki, "60701190000104", kCnpjImportacaoManual);
    const std::string doFornecedor = fornecedor.Emite(sim, 61);
    const std::string alimentos = "35180834128745000152550010000474281920007498";
    const std::string nfeFornecedor = sim.Distribuicao(kCnpjImportacaoManual).back().xml;
    std::string adulterada = NfeAlimentos("35180834128745000152550010000474291920007493");
    adulterada = TrocaPrimeiro(adulterada, "<xFant>", "<xFant>X");
    std::string semProtocolo = nfeFornecedor;
    semProtocolo.erase(semProtocolo.find("<protNFe"),
                       semProtocolo.find("</protNFe>") + 10 - semProtocolo.find("<protNFe"));

    TF_Nota_Entrada_Novo& l = Aba();
    // The supplier's document carries the time at its emitter (-03:00): late
    // in the evening there, this machine's day is already the next one.
    l.cxDataInicial.SetDate(rtl::Date() - 1);
    const std::vector<std::string> arquivos = {
        Arquivo("a.xml", NfeAlimentos()),
        Arquivo("b.xml", nfeFornecedor),
        Arquivo("c.xml", NfeAlimentos(kSemXml)),
        Arquivo("d.xml", NfeAlimentos(kComNota)),
        Arquivo("e.xml", AmostraFiscal(kNfeAlimentos)),
        Arquivo("f.xml", NfeAlimentos()),
        Arquivo("g.xml", adulterada),
        Arquivo("h.xml", "isto não é XML"),
        Arquivo("i.xml", semProtocolo),
    };
    Importa(l, arquivos, "Erro ao encontrar a estrutura do XML.");

    EXPECT_EQ(Linhas(l, ui::clGreen),
              (std::vector<std::string>{
                  "Importada a chave " + alimentos + "com sucesso",
                  "Importada a chave " + doFornecedor + "com sucesso",
                  "Importada a chave " + kSemXml + " com retorno DFe com sucesso"}));
    const std::vector<std::string> vermelhas = Linhas(l, ui::clRed);
    ASSERT_EQ(vermelhas.size(), 5u) << ::testing::PrintToString(vermelhas);
    EXPECT_EQ(vermelhas[0], "Não é permitido importar a chave " + kComNota +
                                ", pois já possui uma nota de entrada");
    EXPECT_EQ(vermelhas[1], "Não é permitido importar a chave " + alimentos +
                                " Tomador diferente da empresa selecionada");
    EXPECT_EQ(vermelhas[2],
              "Não é permitido importar a chave " + alimentos + " já possui download");
    EXPECT_NE(vermelhas[3].find("a assinatura digital não confere"), std::string::npos)
        << vermelhas[3];
    EXPECT_EQ(vermelhas[4].rfind("Não é permitido importar o arquivo " + arquivos[7] + ": ", 0), 0u)
        << vermelhas[4];

    // A new key: a register row of the manual import with the document's
    // data and its whole text.
    EXPECT_EQ(Campo(alimentos, "NSU"), "99999");
    EXPECT_EQ(Campo(alimentos, "HANDLE"), "99999");
    EXPECT_EQ(Campo(alimentos, "CODIGO_EMPRESA"), "1");
    EXPECT_EQ(Campo(alimentos, "TIPO_CONSULTA"), "NFE");
    EXPECT_EQ(Campo(alimentos, "WEBSERVICE_RETORNO"), "Importaçao Manual");
    EXPECT_EQ(Campo(alimentos, "ORIGEM_XML"), "M");
    EXPECT_EQ(Campo(alimentos, "XML_DOWNLOAD") + Campo(alimentos, "XML_EXPORTADO") +
                  Campo(alimentos, "CIENCIAOPERACAO_CONFIRMADA") +
                  Campo(alimentos, "ARQUIVO_XML_INVALIDO"),
              "SSSN");
    EXPECT_EQ(Campo(alimentos, "NNF"), "47428");
    EXPECT_DOUBLE_EQ(
        Scalar("SELECT VALOR_TOTAL FROM VELTA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" + alimentos +
               "'")
            .AsFloat(),
        inbound::MoedaXml(inbound::TDocumentoXml(AmostraFiscal(kNfeAlimentos))
                              .Raiz()
                              .Texto("NFe/infNFe/cobr/fat/vLiq"))
            .ToDouble());
    EXPECT_EQ(Campo(alimentos, "CNPJ_EMITENTE"), "34128745000152");
    EXPECT_EQ(Xmls(alimentos), 1);
    EXPECT_EQ(
        Scalar("SELECT ARQUIVO_XML FROM VELTA_FIS.MDE_XMLNFE WHERE CHAVE = '" + doFornecedor + "'")
            .AsString(),
        nfeFornecedor);
    // Without an invoice group the value stays empty.
    EXPECT_TRUE(Scalar("SELECT VALOR_TOTAL FROM VELTA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" +
                       doFornecedor + "'")
                    .IsNull());
    // The row registered without XML keeps its key and takes the XML.
    EXPECT_EQ(Campo(kSemXml, "ID_MDECONSULTARETORNO"), "55500");
    EXPECT_EQ(Campo(kSemXml, "NSU"), "55500");
    EXPECT_EQ(Campo(kSemXml, "XML_DOWNLOAD") + Campo(kSemXml, "ORIGEM_XML"), "SM");
    EXPECT_EQ(Xmls(kSemXml), 1);
    // Nothing of the refused files.
    EXPECT_EQ(Xmls(kComNota), 0);
    EXPECT_EQ(Campo(kComNota, "XML_DOWNLOAD"), "S");
    // The tab was searched again and keeps the lines.
    EXPECT_TRUE(l.Q_ImportaXML.Locate("chave", rtl::Variant(doFornecedor)));
}

TEST_F(ImportacaoManualRecebidosTest, AFailingFileIsUndoneWholeAndTheOnesBeforeItStay) {
    const std::string primeiro = "35180834128745000152550010000474281920007498";
    const std::string falha = "35180834128745000152550010000474301920007499";
    TF_Nota_Entrada_Novo& l = Aba();
    Importa(l, {Arquivo("a.xml", NfeAlimentos())});
    // From now on no XML row can be written: the register row of the
    // failing file goes with it, the files after it are not read.
    Exec("ALTER TABLE VELTA_FIS.MDE_XMLNFE RENAME COLUMN ARQUIVO_XML TO ARQUIVO_XML_FORA");
    ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Open)
        .AnswerPaths(
            {Arquivo("b.xml", NfeAlimentos(falha)), Arquivo("c.xml", NfeAlimentos(kSemXml))});
    EXPECT_ANY_THROW(l.btnImportarManualClick(&l.btnImportarManual));
    EXPECT_EQ(Xmls(primeiro), 1);
    EXPECT_EQ(Campo(primeiro, "ORIGEM_XML"), "M");
    EXPECT_EQ(Campo(falha, "CHAVE"), "");
    EXPECT_EQ(Campo(kSemXml, "XML_DOWNLOAD"), "N");
}

TEST_F(ImportacaoManualRecebidosTest, AnEntityOrAnOversizedFileIsRefusedBeforeItIsRead) {
    // One entity declared in a DOCTYPE, used in the issuer's name: a
    // parser that expanded it would give a name of a billion characters.
    std::string entidade = NfeAlimentos();
    std::string dtd = "<!DOCTYPE nfeProc [<!ENTITY a \"" + std::string(1000, 'a') + "\">";
    for (int i = 1; i <= 3; ++i)
        dtd += "<!ENTITY " + std::string(1, static_cast<char>('a' + i)) + " \"" + [&] {
            std::string r;
            for (int j = 0; j < 1000; ++j)
                r += std::string("&") + static_cast<char>('a' + i - 1) + ";";
            return r;
        }() + "\">";
    dtd += "]>";
    entidade.insert(entidade.find("<nfeProc"), dtd);
    entidade = TrocaPrimeiro(entidade, "<xNome>", "<xNome>&d;");
    const std::string grande = pasta / "grande.xml";
    velta::testing::WriteFileText(grande, "<r/>");
    std::filesystem::resize_file(grande, net::kMaxXmlBytes + 1);  // sparse: nothing is written

    TF_Nota_Entrada_Novo& l = Aba();
    const std::vector<std::string> arquivos = {Arquivo("a.xml", entidade), grande};
    Importa(l, arquivos);
    EXPECT_EQ(Linhas(l, ui::clRed),
              (std::vector<std::string>{
                  "Não é permitido importar o arquivo " + arquivos[0] + ": " +
                      net::kXmlDoctypeRefused + " (linha 2)",
                  "Não é permitido importar o arquivo " + grande + ": XML grande demais (" +
                      std::to_string(net::kMaxXmlBytes + 1) + " bytes; o limite é " +
                      std::to_string(net::kMaxXmlBytes) + ")"}));
    EXPECT_TRUE(Linhas(l, ui::clGreen).empty());
    EXPECT_EQ(Campo("35180834128745000152550010000474281920007498", "CHAVE"), "");
}

// A document whose key or protocol a fiscal office must refuse is refused
// naming its key and the rule, and leaves the register as it was.
TEST_F(ImportacaoManualRecebidosTest, AnUntrustedDocumentIsRefusedAndRegistersNothing) {
    const std::string k = "35180834128745000152550010000474281920007498";
    const std::string denegada =
        TrocaPrimeiro(NfeAlimentos(), "<cStat>100</cStat>", "<cStat>110</cStat>");
    const std::string outroNumero = Assinador().Assina(
        TrocaPrimeiro(NfeAlimentosPara(kCnpjImportacaoManual), "<nNF>47428", "<nNF>47429"),
        "infNFe");
    TF_Nota_Entrada_Novo& l = Aba();
    Importa(l, {Arquivo("a.xml", denegada), Arquivo("b.xml", outroNumero)});
    const std::vector<std::string> vermelhas = Linhas(l, ui::clRed);
    ASSERT_EQ(vermelhas.size(), 2u) << ::testing::PrintToString(vermelhas);
    const std::string recusa =
        "Não é permitido importar a chave " + k + ": Documento de chave " + k + " recusado: ";
    EXPECT_EQ(vermelhas[0].rfind(recusa + "o protocolo tem a situação 110", 0), 0u) << vermelhas[0];
    EXPECT_EQ(vermelhas[1].rfind(recusa + "o campo número (nNF)", 0), 0u) << vermelhas[1];
    EXPECT_TRUE(Linhas(l, ui::clGreen).empty());
    EXPECT_EQ(Campo(k, "CHAVE"), "");
    EXPECT_EQ(Xmls(k), 0);
}

TEST(CnpjTomadorTest, TheTakerOfACteAndTheRecipientOfAnNfe) {
    struct Caso {
        const char* especie;
        const char* ide;
        const char* esperado;
    };
    const std::string partes =
        "<rem><CNPJ>00000000000100</CNPJ></rem><exped><CNPJ>00000000000101</CNPJ></exped>"
        "<receb><CNPJ>00000000000102</CNPJ></receb><dest><CNPJ>00000000000103</CNPJ></dest>";
    for (const Caso& c : {Caso{"CTe", "<toma3><toma>0</toma></toma3>", "00000000000100"},
                          Caso{"CTe", "<toma3><toma>1</toma></toma3>", "00000000000101"},
                          Caso{"CTe", "<toma3><toma>2</toma></toma3>", "00000000000102"},
                          Caso{"CTe", "<toma3><toma>3</toma></toma3>", "00000000000103"},
                          Caso{"CTe", "<toma3><toma>4</toma></toma3>", ""},
                          Caso{"CTe", "<toma4><toma>4</toma></toma4>", "00000000000100"},
                          Caso{"NFe", "", "00000000000103"}, Caso{"MDFe", "", ""}}) {
        SCOPED_TRACE(std::string(c.especie) + c.ide);
        const std::string xml =
            std::string(c.especie) == "CTe"
                ? "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte><ide>" +
                      std::string(c.ide) + "</ide>" + partes + "</infCte></CTe></cteProc>"
                : "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe>" + partes +
                      "</infNFe></NFe></nfeProc>";
        EXPECT_EQ(inbound::CnpjTomador(inbound::TDocumentoXml(xml), c.especie), c.esperado);
    }
    EXPECT_EQ(inbound::VersaoTextoNFe("versao=\"3.10\" versao=\"4.00\""), "4.00");
    EXPECT_EQ(inbound::VersaoTextoNFe("versao=\"4.00\" versao=\"2.00\""), "2.00");
    EXPECT_EQ(inbound::VersaoTextoNFe("versao=\"3.10\""), "3.10");
    EXPECT_EQ(inbound::VersaoTextoNFe("versao=\"1.00\""), "");
}

}  // namespace
