// The SEFAZ reply readers and the situation letters, on real documents and
// on replies of each family.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "edoc/kit/cte/U_AverbacaoSeguro.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "support/fiscal/TestPki.h"

namespace {

const std::string kNs = " xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

std::string Sample(const std::string& name) {
    return velta::testing::ReadFileText(std::string(VELTA_DATA_DIR) + "/fiscal/samples/" + name);
}

// The readers hand their string lists to the caller.
struct Owned {
    explicit Owned(TRetornoManager& r) : list(r.XML) {}
    std::unique_ptr<velta::rtl::TStringList> list;
};

std::string ProtNFe(const std::string& key, const std::string& cStat, const std::string& nProt) {
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SIM</verAplic><chNFe>" +
           key + "</chNFe><dhRecbto>2024-05-10T08:09:10-04:00</dhRecbto><nProt>" + nProt +
           "</nProt><digVal>AAAA</digVal><cStat>" + cStat + "</cStat><xMotivo>Motivo " + cStat +
           "</xMotivo></infProt></protNFe>";
}

std::string ProcEvento(const std::string& tipo, const std::string& root = "procEventoNFe",
                       const std::string& ret = "retEvento", const std::string& ch = "chNFe") {
    return "<" + root + " versao=\"1.00\"><evento/><" + ret +
           " versao=\"1.00\"><infEvento><cStat>135</cStat><" + ch + ">K" + tipo + "</" + ch +
           "><tpEvento>" + tipo +
           "</tpEvento><dhRegEvento>2024-05-11T09:00:00-03:00</dhRegEvento><nProt>P" + tipo +
           "</nProt></infEvento></" + ret + "></" + root + ">";
}

}  // namespace

TEST(SituacaoPorCStat, LettersOfTheStatusCodes) {
    const std::pair<int, const char*> cases[] = {
        {100, "A"},
        {1, "A"},
        {138, "A"},
        {101, "C"},
        {3, "C"},
        {135, "C"},
        {151, "C"},
        {103, "P"},
        {104, "P"},
        {105, "P"},
        {204, "P"},
        {501, "P"},
        {110, "G"},
        {132, "E"},
        {656, "X"},
        {2, "D"},
        {0, "D"},
        {999, "D"},
        {539, "D"},
        {225, "D"},
        // Authorised out of time; use denied for the issuer or the recipient.
        {150, "A"},
        {301, "G"},
        {302, "G"},
    };
    for (const auto& [code, letter] : cases)
        EXPECT_EQ(retornaSituacaoPorCStat(code), letter) << code;
}

TEST(DataHoraSefaz, ConversionsWhateverTheZone) {
    const std::pair<const char*, const char*> cases[] = {
        {"2024-05-10T08:09:10-03:00", "10/05/2024 08:09:10"},
        {"2024-05-10T08:09:10-04:00", "10/05/2024 08:09:10"},
        {"2024-05-10T08:09:10", "10/05/2024 08:09:10"},
        {"2024-05-10T08:09", "10/05/2024 08:09"},  // short: what there is
        {"", "// "},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(converterDataHoraSefaz(in), out) << in;
    const velta::rtl::TDateTime when = velta::rtl::EncodeDateTime(2024, 5, 10, 8, 9, 10, 0);
    EXPECT_EQ(formatarDataHoraSefaz("-03:00", when), "2024-05-10T08:09:10-03:00");
    EXPECT_EQ(formatarDataHoraSefaz("", when), "2024-05-10T08:09:10");
}

TEST(LeitoresSefaz, EachReaderFillsItsFields) {
    const std::string key = "35240511222333000181550010000001011100001016";
    {  // Status: cStat into situacao, the reason into descricaoRetorno.
        TRetornoManager r;
        lerCStatRetorno("<retConsStatServ" + kNs +
                            " versao=\"4.00\"><tpAmb>2</tpAmb><cStat>107</cStat>"
                            "<xMotivo>Servico em Operacao</xMotivo></retConsStatServ>",
                        r);
        Owned o(r);
        EXPECT_EQ(r.situacao, "107");
        EXPECT_EQ(r.descricaoRetorno, "Servico em Operacao");
        ASSERT_NE(r.XML, nullptr);
        EXPECT_NE(r.XML->Text().find("retConsStatServ"), std::string::npos);
    }
    {  // A protocol and a later cancellation; a correction letter changes nothing.
        TRetornoManager r;
        lerRetornoSefaz("<retConsSitNFe" + kNs +
                            " versao=\"4.00\"><cStat>101</cStat><xMotivo>Cancelamento"
                            "</xMotivo>" +
                            ProtNFe(key, "100", "135240000000001") + ProcEvento("110111") +
                            ProcEvento("110110") + "</retConsSitNFe>",
                        r);
        Owned o(r);
        EXPECT_EQ(r.situacao, "101");
        EXPECT_EQ(r.descricaoSituacao, "Cancelamento");
        EXPECT_EQ(r.protocolo, "135240000000001");
        EXPECT_EQ(r.dataAutorizacao, "10/05/2024 08:09:10");
        EXPECT_EQ(r.protocoloCancelamento, "P110111");
        EXPECT_EQ(r.dataCancelamento, "11/05/2024 09:00:00");
        EXPECT_EQ(r.chaveAcesso, "K110111");
    }
    {  // MDF-e closing: the closing fields, not the cancellation ones.
        TRetornoManager r;
        lerRetornoSefaz("<retConsSitMDFe><cStat>132</cStat>" +
                            ProcEvento("110112", "procEventoMDFe", "retEventoMDFe", "chMDFe") +
                            "</retConsSitMDFe>",
                        r);
        Owned o(r);
        EXPECT_EQ(r.protocoloEncerramento, "P110112");
        EXPECT_EQ(r.dataEncerramento, "11/05/2024 09:00:00");
        EXPECT_EQ(r.protocoloCancelamento, "");
        EXPECT_EQ(r.dataCancelamento, "");
    }
    {  // An event without tpEvento is an error.
        TRetornoManager r;
        EXPECT_THROW(lerRetornoSefaz("<r><procEventoNFe><retEvento><infEvento><cStat>135</cStat>"
                                     "</infEvento></retEvento></procEventoNFe></r>",
                                     r),
                     velta::rtl::Exception);
    }
    {  // The authorised sample: its protocol.
        TRetornoManager r;
        lerRetornoSefaz(Sample("41170706117473000150550010000463202612756525-procNFe.xml"), r);
        Owned o(r);
        EXPECT_EQ(r.chaveAcesso, "41170706117473000150550010000463202612756525");
        EXPECT_EQ(r.protocolo, "141170000487910");
        EXPECT_EQ(r.dataAutorizacao, "12/07/2017 10:03:59");
    }
    {  // A voiding request has no infInut answer fields but its own.
        TRetornoManager r;
        lerRetornoInutilizacao(Sample("41080676472349000430550010000001041671821888-ped-inu.xml"),
                               r);
        Owned o(r);
        EXPECT_EQ(r.codigoRetorno, "");
        lerRetornoInutilizacao(
            "<retInutNFe" + kNs +
                " versao=\"4.00\"><infInut><tpAmb>2</tpAmb>"
                "<cStat>102</cStat><xMotivo>Inutilizacao de numero homologado</xMotivo>"
                "<dhRecbto>2024-05-10T08:09:10-03:00</dhRecbto><nProt>135240000000009"
                "</nProt></infInut></retInutNFe>",
            r);
        std::unique_ptr<velta::rtl::TStringList> second(r.XML);
        EXPECT_EQ(r.codigoRetorno, "102");
        EXPECT_EQ(r.protocolo, "135240000000009");
        EXPECT_EQ(r.dataAutorizacao, "10/05/2024 08:09:10");
    }
}

TEST(LeitoresSefaz, ReceiptsEventsQueriesAndMarkers) {
    const std::string k1 = "35240511222333000181550010000001011100001016";
    const std::string k2 = "35240511222333000181550010000001021100001021";
    const std::string k3 = "35240511222333000181550010000001031100001037";
    const std::string receipt =
        "<retConsReciNFe" + kNs +
        " versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>S"
        "</verAplic><nRec>351000000000001</nRec><cStat>104</cStat><xMotivo>"
        "Lote processado</xMotivo><cUF>35</cUF><dhRecbto>2024-05-10T08:09:10-03:00"
        "</dhRecbto>" +
        ProtNFe(k1, "100", "1") + ProtNFe(k2, "110", "2");
    {
        TRetornoRecibo r;
        lerRetornoReciboNFe(receipt + "</retConsReciNFe>", 3, r);
        ASSERT_EQ(r.protNFe.size(), 3u);
        EXPECT_EQ(r.nRec, "351000000000001");
        EXPECT_EQ(r.cStat, "104");
        EXPECT_EQ(r.dhRecbto, "10/05/2024 08:09:10");
        EXPECT_EQ(r.protNFe[0].chaveAcesso, k1);
        EXPECT_EQ(r.protNFe[1].situacao, "110");
        EXPECT_EQ(r.protNFe[1].descricaoSituacao, "Motivo 110");
        EXPECT_EQ(r.protNFe[2].chaveAcesso, "");
        EXPECT_EQ(r.protNFe[2].XML, nullptr);
        // One list of the whole reply, shared by the protocols and by the
        // copies of the record.
        ASSERT_NE(r.XML, nullptr);
        EXPECT_EQ(r.protNFe[0].XML, r.XML.get());
        EXPECT_EQ(r.protNFe[1].XML, r.XML.get());
        EXPECT_NE(r.XML->Text().find(k2), std::string::npos);
        TRetornoRecibo copia = r;
        r = TRetornoRecibo{};
        EXPECT_NE(copia.protNFe[1].XML->Text().find(k2), std::string::npos);
    }
    {
        TRetornoRecibo r;
        lerRetornoReciboNFe(receipt + ProtNFe(k3, "100", "3") + "</retConsReciNFe>", 1, r);
        ASSERT_EQ(r.protNFe.size(), 1u);
        EXPECT_EQ(r.protNFe[0].chaveAcesso, k1);
    }
    {  // retEnvEvento (in its SOAP result): xMotivo, a full stop, a blank and xEvento.
        TRetornoManager r;
        lerRetornoEvento(
            "<nfeResultMsg><retEnvEvento" + kNs +
                " versao=\"1.00\"><idLote>1</idLote><cStat>128</cStat>"
                "<retEvento versao=\"1.00\"><infEvento><cStat>135</cStat><xMotivo>Evento registrado"
                "</xMotivo><chNFe>" +
                k1 +
                "</chNFe><xEvento>Cancelamento registrado</xEvento>"
                "<dhRegEvento>2024-05-10T08:09:10-03:00</dhRegEvento><nProt>9</nProt></infEvento>"
                "</retEvento></retEnvEvento></nfeResultMsg>",
            r);
        Owned o(r);
        EXPECT_EQ(r.codigoRetorno, "135");
        EXPECT_EQ(r.descricaoRetorno, "Evento registrado. Cancelamento registrado");
        EXPECT_EQ(r.protocoloCancelamento, "9");
        EXPECT_EQ(r.dataCancelamento, "10/05/2024 08:09:10");
    }
    {  // A root retEvento without xEvento: the reason in both fields.
        TRetornoManager r;
        lerRetornoEvento(
            "<r><retEvento><infEvento><cStat>573</cStat><xMotivo>Duplicidade de evento"
            "</xMotivo></infEvento></retEvento></r>",
            r);
        Owned o(r);
        EXPECT_EQ(r.situacao, "573");
        EXPECT_EQ(r.descricaoSituacao, "Duplicidade de evento");
        EXPECT_EQ(r.descricaoRetorno, "Duplicidade de evento");
    }
    {  // The consult reader: the protocol's cStat is read last.
        TRetornoManager r;
        lerRetornoConsultaNFe("<retConsSitNFe" + kNs +
                                  "><cStat>100</cStat><xMotivo>Autorizado</xMotivo>" +
                                  ProtNFe(k1, "150", "77") + "</retConsSitNFe>",
                              r);
        Owned o(r);
        EXPECT_EQ(r.situacao, "150");
        EXPECT_EQ(r.protocolo, "77");
    }
    {  // CT-e / MDF-e batch: the root's cStat and xMotivo are required.
        TRetornoManager r;
        lerRetornoReciboCTeMDFe(
            "<retEnviCte><cStat>103</cStat><xMotivo>Lote recebido</xMotivo><infRec>"
            "<nRec>4</nRec><nRec>5</nRec></infRec></retEnviCte>",
            r);
        Owned o(r);
        EXPECT_EQ(r.recibo, "4");
        EXPECT_EQ(r.situacao, "103");
        TRetornoManager bad;
        EXPECT_THROW(lerRetornoReciboCTeMDFe(
                         "<retEnviCte><infRec><nRec>4</nRec></infRec></retEnviCte>", bad),
                     velta::rtl::Exception);
    }
    {  // Distribution: the compressed document as it stands.
        std::string zip = "antes";
        lerDocZipDistribuicao(
            "<retDistDFeInt><loteDistDFeInt><docZip NSU=\"1\">H4sIAAA=</docZip>"
            "</loteDistDFeInt></retDistDFeInt>",
            zip);
        EXPECT_EQ(zip, "H4sIAAA=");
        lerDocZipDistribuicao(
            "<retDistDFeInt><loteDistDFeInt><outro/></loteDistDFeInt></retDistDFeInt>", zip);
        EXPECT_EQ(zip, "");
    }
    {  // No root: nothing changes; not XML: the parser's error.
        TRetornoManager r;
        r.situacao = "X";
        lerRetornoSefaz("  ", r);
        EXPECT_EQ(r.situacao, "X");
        EXPECT_THROW(lerRetornoSefaz("<cStat>135", r), velta::rtl::Exception);
        EXPECT_EQ(r.situacao, "X");
    }
    std::string out;
    extrairTextoEntreMarcas("<ret><cStat>135</cStat></ret>", "<cStat", "</cStat", out);
    EXPECT_EQ(out, "135");
    extrairTextoEntreMarcas("<ret><cStat>135</ret>", "<cStat", "</cStat", out);
    EXPECT_EQ(out, "");
    EXPECT_EQ(buscarNoXML("cStat", "<r><a>1</a><cStat>104</cStat></r>"), "<cStat>104</cStat>");
    EXPECT_EQ(buscarNoXML("zz", "<r><a>1</a></r>"), "");
}

// A reply with a document type declaration is refused by every reader
// before any entity is expanded: a few hundred bytes that would become
// gigabytes of text end in an error naming the declaration and its line.
TEST(LeitoresSefaz, ADocumentTypeIsRefusedByEveryReader) {
    std::string dtd = "<?xml version=\"1.0\"?>\n<!DOCTYPE retConsReciNFe [\n<!ENTITY l0 \"lol\">";
    for (int i = 1; i <= 10; ++i) {
        dtd += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            dtd += "&l" + std::to_string(i - 1) + ";";
        dtd += "\">";
    }
    const std::string reply = dtd + "]>\n<retConsReciNFe" + kNs +
                              "><cStat>104</cStat><xMotivo>&l10;</xMotivo>" +
                              ProtNFe("&l10;", "100", "&l10;") + "</retConsReciNFe>";
    const std::string motivo = "declaração DOCTYPE não é aceita em XML recebido (linha 2)";
    const std::pair<const char*, std::function<void()>> leitores[] = {
        {"lerRetornoSefaz",
         [&] {
             TRetornoManager r;
             lerRetornoSefaz(reply, r);
         }},
        {"lerRetornoReciboNFe",
         [&] {
             TRetornoRecibo r;
             lerRetornoReciboNFe(reply, 1, r);
         }},
        {"lerRetornoReciboCTeMDFe",
         [&] {
             TRetornoManager r;
             lerRetornoReciboCTeMDFe(reply, r);
         }},
        {"lerRetornoEvento",
         [&] {
             TRetornoManager r;
             lerRetornoEvento(reply, r);
         }},
        {"lerRetornoConsultaNFe",
         [&] {
             TRetornoManager r;
             lerRetornoConsultaNFe(reply, r);
         }},
        {"lerCStatRetorno",
         [&] {
             TRetornoManager r;
             lerCStatRetorno(reply, r);
         }},
        {"buscarNoXML", [&] { (void)buscarNoXML("protNFe", reply); }},
    };
    for (const auto& [nome, ler] : leitores) {
        SCOPED_TRACE(nome);
        try {
            ler();
            ADD_FAILURE();
        } catch (const velta::rtl::Exception& e) {
            EXPECT_EQ(std::string(e.what()), motivo);
        }
    }
    // The kit's reader and its validator, the insurer's answer.
    try {
        (void)velta::fiscalkit::ParseXml(reply);
        ADD_FAILURE();
    } catch (const velta::rtl::Exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "XML inválido (linha 2): declaração DOCTYPE não é aceita em XML recebido");
    }
    try {
        (void)lerRetornoAverbacao(
            "<?xml version=\"1.0\"?><!DOCTYPE RETORNO [<!ENTITY a \"x\">]>"
            "<RETORNO><AVERBADO>&a;</AVERBADO></RETORNO>");
        ADD_FAILURE();
    } catch (const velta::rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "(linha 1: declaração DOCTYPE não é aceita em XML recebido)"),
                  std::string::npos)
            << e.what();
    }
}
