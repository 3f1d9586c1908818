// The registry replies the document server's test double serves to the
// order list's SEFAZ check: each XML reply conforms to the registry reply
// layout (retConsCad 2.00) written over the published basic types of the
// NF-e query schemas, and each kind of reply gives its situation letter.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "../OrdersFixture.h"
#include "peers/common/HttpPeer.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "support/net/FakeHttpServer.h"

using namespace velta;
using namespace velta::test;

namespace {

// The registry reply layout; its simple types are the published ones.
std::string SchemaResposta(const std::string& tipos) {
    // The path in tipos becomes the location of an xs:include, which merges the published types
    // into this schema's own namespace. That is why TIe, TStat and the others are used below
    // without a prefix.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="http://www.portalfiscal.inf.br/nfe"
           targetNamespace="http://www.portalfiscal.inf.br/nfe" elementFormDefault="qualified">
  <xs:include schemaLocation=")" +
           tipos + R"("/>
  <xs:simpleType name="TSitCad">
    <xs:restriction base="xs:string"><xs:enumeration value="0"/><xs:enumeration value="1"/></xs:restriction>
  </xs:simpleType>
  <xs:simpleType name="TIndCred">
    <xs:restriction base="xs:string"><xs:pattern value="[0-4]"/></xs:restriction>
  </xs:simpleType>
  <xs:element name="retConsCad">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="infCons">
          <xs:complexType>
            <xs:sequence>
              <xs:element name="verAplic" type="TVerAplic"/>
              <xs:element name="cStat" type="TStat"/>
              <xs:element name="xMotivo" type="TMotivo"/>
              <xs:element name="UF" type="TUf"/>
              <xs:choice>
                <xs:element name="IE" type="TIe"/>
                <xs:element name="CNPJ" type="TCnpjVar"/>
                <xs:element name="CPF" type="TCpfVar"/>
              </xs:choice>
              <xs:element name="dhCons" type="xs:dateTime"/>
              <xs:element name="cUF" type="TCodUfIBGE"/>
              <xs:element name="infCad" minOccurs="0" maxOccurs="unbounded">
                <xs:complexType>
                  <xs:sequence>
                    <xs:element name="IE" type="TIe"/>
                    <xs:choice>
                      <xs:element name="CNPJ" type="TCnpj"/>
                      <xs:element name="CPF" type="TCpf"/>
                    </xs:choice>
                    <xs:element name="UF" type="TUf"/>
                    <xs:element name="cSit" type="TSitCad"/>
                    <xs:element name="indCredNFe" type="TIndCred"/>
                    <xs:element name="indCredCTe" type="TIndCred"/>
                    <xs:element name="xNome" type="TString"/>
                    <xs:element name="ender" minOccurs="0">
                      <xs:complexType>
                        <xs:sequence>
                          <xs:element name="xLgr" type="TString"/>
                          <xs:element name="nro" type="TString" minOccurs="0"/>
                          <xs:element name="xBairro" type="TString" minOccurs="0"/>
                          <xs:element name="cMun" type="TCodMunIBGE" minOccurs="0"/>
                          <xs:element name="xMun" type="TString" minOccurs="0"/>
                          <xs:element name="CEP" minOccurs="0">
                            <xs:simpleType>
                              <xs:restriction base="xs:string"><xs:pattern value="[0-9]{8}"/></xs:restriction>
                            </xs:simpleType>
                          </xs:element>
                        </xs:sequence>
                      </xs:complexType>
                    </xs:element>
                  </xs:sequence>
                </xs:complexType>
              </xs:element>
            </xs:sequence>
          </xs:complexType>
        </xs:element>
      </xs:sequence>
      <xs:attribute name="versao" use="required" type="xs:string" fixed="2.00"/>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";
}

// Builds one registration in which only the state registration number and cSit vary. The elements
// follow the order of the schema's sequence, which the validator enforces. The arguments go in
// unescaped, so they must not contain markup characters.
std::string Cadastro(const std::string& ie, const std::string& cSit) {
    return "<infCad><IE>" + ie + "</IE><CNPJ>11111111000191</CNPJ><UF>SP</UF><cSit>" + cSit +
           "</cSit><indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe><xNome>MERCADO BOM "
           "PRECO LTDA</xNome><ender><xLgr>RUA A</xLgr><nro>10</nro><cMun>3550308</cMun>"
           "<xMun>SAO PAULO</xMun><CEP>01001000</CEP></ender></infCad>";
}

// Wraps the registrations in a complete reply. They are inserted after cUF, the place the layout
// gives to infCad, which may occur any number of times: two joined Cadastro strings make a reply
// with two registrations.
std::string Resposta(const std::string& cStat, const std::string& motivo,
                     const std::string& cadastros) {
    return "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
           "<verAplic>SP_NFE_PL_008i2</verAplic><cStat>" +
           cStat + "</cStat><xMotivo>" + motivo +
           "</xMotivo><UF>SP</UF><CNPJ>11111111000191</CNPJ>"
           "<dhCons>2026-12-17T10:00:00-03:00</dhCons><cUF>35</cUF>" +
           cadastros + "</infCons></retConsCad>";
}

class RegistryReplyTest : public OrdersTest {};

// One open list serves all the cases. Each round checks the body against the layout, empties the
// cache, scripts the server and then asks for the same customer's situation.
TEST_F(RegistryReplyTest, EveryServedReplyFollowsTheLayoutAndGivesItsSituation) {
    velta::testing::TempDir pasta;
    const std::string xsd = pasta.File("retConsCad_v2.00.xsd");
    // The stream is a temporary, so the schema is flushed and closed at the end of this statement,
    // before the validator below reads the file.
    std::ofstream(xsd) << SchemaResposta(std::string(VELTA_DATA_DIR) +
                                         "/fiscal/schemas/nfe_cons_v2_0/tiposBasico_v1.03.xsd");
    const fiscalkit::SchemaValidator layout(xsd);

    // A short read time-out for the stalled reply.
    setenv("VELTA_TEMPO_LIMITE_CONSULTA_CADASTRO", "300", 1);
    velta::testing::FakeHttpServer server;
    // The port comes from the running server, so the server has to be created first.
    ServidorDocumentos(server.Port());
    // The same number as the active registration in the cases. In the reply with two registrations
    // it comes second, so taking simply the first one would give "B" instead of "H".
    Exec("UPDATE VELTA_FIN.CLIENTE SET INSCRICAO_ESTADUAL = '110042490114'");
    Abre();
    const char* caminho = "/ManagerAPIWeb/nfe/conscad";
    struct Caso {
        const char* nome;
        int status;
        std::string corpo;
        // False for bodies that are not XML, which the layout check would refuse.
        bool xml;
        // Milliseconds the server holds the reply back; 0 scripts no delay.
        int atraso;
        const char* situacao;
    };
    // cSit 1 leads to "H" and cSit 0 to "B". A rejection, an exception text, an HTTP error and a
    // time-out all lead to "N".
    const Caso casos[] = {
        {"active", 200,
         Resposta("111", "Consulta cadastro com uma ocorrencia", Cadastro("110042490114", "1")),
         true, 0, "H"},
        {"inactive", 200,
         Resposta("111", "Consulta cadastro com uma ocorrencia", Cadastro("110042490114", "0")),
         true, 0, "B"},
        // Two registrations: the active one counts.
        {"two registrations", 200,
         Resposta("112", "Consulta cadastro com mais de uma ocorrencia",
                  Cadastro("220042490115", "0") + Cadastro("110042490114", "1")),
         true, 0, "H"},
        {"two inactive registrations", 200,
         Resposta("112", "Consulta cadastro com mais de uma ocorrencia",
                  Cadastro("220042490115", "0") + Cadastro("110042490114", "0")),
         true, 0, "B"},
        {"not registered", 200,
         Resposta("259", "Rejeicao: CNPJ da consulta nao cadastrado como contribuinte na UF", ""),
         true, 0, "N"},
        {"exception", 200, "EXCEPTION|EspdManNFeException|Falha", false, 0, "N"},
        {"server error", 500, "erro", false, 0, "N"},
        {"stalled", 200,
         Resposta("111", "Consulta cadastro com uma ocorrencia", Cadastro("110042490114", "1")),
         true, 1500, "N"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.xml) {
            const auto erros = layout.Validate(c.corpo);
            // Each error is reported without stopping the test, so one run lists them all and the
            // situation is still checked.
            for (const auto& e : erros)
                ADD_FAILURE() << "line " << e.line << ": " << e.message;
        }
        // Every case asks about the same customer, so a situation cached by the case before could
        // be returned in place of the new reply.
        Exec("DELETE FROM VELTA.CACHE_CADASTRO");
        server.Reply("GET", caminho, c.status, c.corpo, "application/xml");
        // The stalled case carries the same body as the active one, which gives "H" when it
        // arrives in time. Its "N" therefore comes from the delay alone.
        if (c.atraso > 0) {
            peers::Fault lento;
            lento.delay = std::chrono::milliseconds(c.atraso);
            server.ScriptFault("GET", caminho, lento);
        }
        EXPECT_EQ(lista->consultaSituacaoSefazCliente(1, 10), c.situacao);
    }
    unsetenv("VELTA_TEMPO_LIMITE_CONSULTA_CADASTRO");

    // The layout check itself refuses a reply off the layout.
    EXPECT_FALSE(layout.Validate(Resposta("111", "x", Cadastro("11A", "1"))).empty());
}

}  // namespace
