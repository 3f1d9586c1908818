// The postal-code lookup (TF_CEP) against the postal-code peer on 127.0.0.1:
// a known and an unknown postal code, a refused key, no service, the local
// city and postal-code tables, the search dialog; and the registry dialog's
// postal-code check (TF_SEFAZ "&Prosseguir" / "C&onfirmar").

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "edoc/postal_code/U_CEP.h"
#include "edoc/sefaz/U_SEFAZ.h"
#include "peers/cep/CepPeer.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/net/FakeHttpServer.h"
#include "support/ui/ScriptedUi.h"

namespace {

using velta::peers::CepPeer;
using velta::peers::CepRecord;
using velta::test::Click;
using velta::test::DblClick;
using velta::test::Fill;

// Runs the lookup form against a local HTTP peer and judges it by return code, by what is left in
// Dados and by rows in the database. The fixture publishes the peer's address and key through
// environment variables that the form reads at query time, so a test can redirect or break the
// service between two calls on one form. The peer records its requests, which lets tests check
// what was sent, or that nothing was. The last test reaches the same peer through the registry
// form, whose document server is a second fake.
const char* const kChave = "chave-de-teste-123";

// The database, the settings folder and the peer are members, so they exist before SetUp creates
// the form, and they outlive it because TearDown frees the form before members are destroyed.
class CepTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        // Port 0 asks for any free port, so Url() has to be read after Start.
        peer.Start(0);
        setenv("VELTA_CEP_URL", peer.Url().c_str(), 1);
        setenv("VELTA_CEP_CHAVE", kChave, 1);
        // The file does not exist in the temporary folder until a test writes it. Without this
        // override, a velta.conf on the machine could supply an address and change the results.
        setenv("VELTA_CONF", semConfiguracao.File("velta.conf").c_str(), 1);
        cep = velta::ui::Create<TF_CEP>(&velta::ui::App());
    }
    // Environment variables belong to the whole process, so leaving them set would carry this
    // peer's address into later tests of the same program.
    void TearDown() override {
        velta::ui::Free(cep);
        unsetenv("VELTA_CEP_URL");
        unsetenv("VELTA_CEP_CHAVE");
        unsetenv("VELTA_CONF");
        UiTest::TearDown();
    }
    // Returns the first column of the first row, or -1 when there is no row. The counts and codes
    // expected here are never negative, so a missing row fails the comparison instead of passing
    // as zero.
    double Numero(const std::string& sql) {
        velta::db::Statement s = banco.Db().Prepare(sql);
        s.Bind(velta::db::Params());
        const double v = s.Step() ? s.Value(0).AsFloat() : -1;
        s.Reset();
        return v;
    }

    velta::testing::TestDatabase banco;
    velta::testing::TempDir semConfiguracao;
    // Fields run: city code, postal code, street, state, city, district. Postal codes are held as
    // eight digits, while the form shows them with a hyphen. Two Campinas rows differ only in
    // postal code, which the search test needs to tell the chosen row from its neighbour.
    CepPeer peer{kChave,
                 {},
                 {{"3550308", "01001000", "PRACA DA SE", "SP", "SAO PAULO", "SE"},
                  {"3509502", "13010000", "RUA BARAO DE JAGUARA", "SP", "CAMPINAS", "CENTRO"},
                  {"3509502", "13010100", "RUA BARAO DE JAGUARA", "SP", "CAMPINAS", "CENTRO"},
                  {"3509502", "13015000", "AVENIDA ANCHIETA", "SP", "CAMPINAS", "CENTRO"}}};
    TF_CEP* cep = nullptr;
};

TEST_F(CepTest, AKnownPostalCodeCreatesItsCityOnceAndItsCodeOnce) {
    // The seeded city has the same name, state and municipality code as the peer's record for
    // 01001000, so the lookup must come back with 500.
    banco.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (500, 'SAO PAULO', 'SP', 3550308)");

    // A city already known keeps its code; no city is created.
    ASSERT_EQ(cep->Consulta("01001-000"), TF_CEP::kEncontrado);
    EXPECT_EQ(cep->Dados.IDCidade, 500);
    EXPECT_EQ(cep->Dados.CEP, "01001-000");
    EXPECT_EQ(cep->Dados.Endereco, "PRACA DA SE");
    EXPECT_EQ(cep->Dados.Municipio, "SAO PAULO");
    EXPECT_EQ(cep->Dados.CodigoMunicipio, "3550308");
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.CIDADE"), 1);

    // A new city takes the next value of the sequence, then the code is kept.
    const double proximo = Numero("SELECT VELTA_FIN.SQ_CIDADE.NEXTVAL FROM DUAL") + 1;
    // Reading NEXTVAL uses a value up, hence the + 1: had the query returned 7, the new city would
    // get 8. This holds only while nothing else draws from the sequence in between.
    ASSERT_EQ(cep->Consulta("13010-000"), TF_CEP::kEncontrado);
    EXPECT_EQ(cep->Dados.IDCidade, proximo);
    // The new city must carry one number in all three of its key columns; a row where they differ
    // is not counted.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.CIDADE WHERE ID_CIDADE = CODIGO AND "
                     "CODIGO = CODIGO_CIDADE AND DESCRICAO = 'CAMPINAS' AND "
                     "CODIGO_MUNICIPIO_IBGE = 3509502 AND UF = 'SP'"),
              1);
    EXPECT_EQ(Numero("SELECT CODIGO_CIDADE FROM VELTA_FIN.CEP WHERE CEP = '13010-000' AND "
                     "LOGRADOURO = 'RUA BARAO DE JAGUARA' AND BAIRRO = 'CENTRO'"),
              proximo);

    // The same code again, and another code of the same city: no new city.
    ASSERT_EQ(cep->Consulta("13010-000"), TF_CEP::kEncontrado);
    ASSERT_EQ(cep->Consulta("13015-000"), TF_CEP::kEncontrado);
    EXPECT_EQ(cep->Dados.IDCidade, proximo);
    // The seeded city plus Campinas.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.CIDADE"), 2);
    // Four lookups but three distinct codes: 01001-000, 13010-000 and 13015-000. The repeated one
    // adds no row.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.CEP"), 3);

    // What went on the wire: the key, eight digits, the connection.
    const auto pedido = peer.Http().Requests().front();
    // front() is the very first lookup, typed as 01001-000, so the body also shows that the hyphen
    // is dropped before sending.
    EXPECT_NE(pedido.body.find("<pHashAut>chave-de-teste-123</pHashAut>"), std::string::npos);
    EXPECT_NE(pedido.body.find("<cep>01001000</cep>"), std::string::npos);
    EXPECT_NE(pedido.body.find("<pInfo>SR:"), std::string::npos);
    EXPECT_NE(pedido.body.find(" UC:"), std::string::npos);
    EXPECT_NE(pedido.Header("SOAPAction").find("urn:JQZCepIntf-IJQZCep#ConsultaCep"),
              std::string::npos);
}

// Each failing lookup here follows a successful one, so an empty Dados proves that the failure
// cleared it, not that it was never filled.
TEST_F(CepTest, UnknownCodesFailuresAndNoServiceLeaveDadosEmpty) {
    ASSERT_EQ(cep->Consulta("01001-000"), TF_CEP::kEncontrado);
    EXPECT_EQ(cep->Consulta("99999-999"), TF_CEP::kNaoEncontrado);
    EXPECT_EQ(cep->Dados.CEP, "");
    EXPECT_EQ(cep->Dados.IDCidade, 0);

    struct Caso {
        const char* nome;
        std::string url;
        std::string chave;
    };
    // Starting and stopping a server yields a port number that was free a moment ago, so a
    // connection to it should find no listener.
    velta::testing::FakeHttpServer fechado;
    const std::string porta = std::to_string(fechado.Port());
    fechado.Stop();
    // Four different causes must end in the same communication result, distinct from "not found".
    // velta.conf does not exist yet, so it cannot fill in for the empty address.
    const Caso casos[] = {
        {"chave recusada", peer.Url(), "outra"},
        {"sem endereço", "", kChave},
        {"porta fechada", "http://127.0.0.1:" + porta + CepPeer::kPath, kChave},
        {"caminho errado (404)", peer.Http().BaseUrl() + "/outro", kChave},
    };
    for (const Caso& c : casos) {
        // Fills Dados again before the break, and shows that the previous round's settings were
        // properly restored.
        ASSERT_EQ(cep->Consulta("01001-000"), TF_CEP::kEncontrado) << c.nome;
        setenv("VELTA_CEP_URL", c.url.c_str(), 1);
        setenv("VELTA_CEP_CHAVE", c.chave.c_str(), 1);
        EXPECT_EQ(cep->Consulta("01001-000"), TF_CEP::kFalhaComunicacao) << c.nome;
        EXPECT_EQ(cep->Dados.CEP, "") << c.nome;
        setenv("VELTA_CEP_URL", peer.Url().c_str(), 1);
        setenv("VELTA_CEP_CHAVE", kChave, 1);
    }
    // The address may also come from the settings file.
    unsetenv("VELTA_CEP_URL");
    {
        // The form already exists when this file is written, so the address must be looked up at
        // query time. The key still comes from the environment.
        FILE* f = std::fopen(semConfiguracao.File("velta.conf").c_str(), "w");
        std::fprintf(f, "# servico de CEP\nCEP_URL=%s\n", peer.Url().c_str());
        std::fclose(f);
    }
    EXPECT_EQ(cep->Consulta("01001-000"), TF_CEP::kEncontrado);
}

TEST_F(CepTest, TheSearchDialogListsInServiceOrderAndCancelCallsNothing) {
    // Pesquisa is modal and returns only once the dialog closes, so the script that closes it has
    // to be registered beforehand.
    ui->ExpectModal("F_CEP", [](velta::ui::Form& f) { Click(dynamic_cast<TF_CEP&>(f).B_Cancela); });
    EXPECT_EQ(cep->Pesquisa(), TF_CEP::kCancelado);
    EXPECT_EQ(peer.Http().RequestCount(), 0u);

    ui->ExpectModal("F_CEP", [this](velta::ui::Form& f) {
        auto& d = dynamic_cast<TF_CEP&>(f);
        EXPECT_EQ(d.spnLimite.Value(), 30);
        // Nothing matches: the grid stays empty.
        Fill(d.edtMunic, "curitiba");
        // No peer record is in Curitiba, so this search also leaves a first request behind; the
        // later check uses back() for that reason.
        Click(d.B_Localizar);
        EXPECT_EQ(d.CDS.RecordCount(), 0);
        Fill(d.edtMunic, "campinas");
        Fill(d.edtEnd, "barao");
        d.spnLimite.SetValue(5);
        // Three records are in Campinas, and the street filter drops AVENIDA ANCHIETA, leaving
        // two, under the limit of 5.
        Click(d.B_Localizar);
        ASSERT_EQ(d.CDS.RecordCount(), 2);
        EXPECT_EQ(d.CDS.FieldByName("Cep").AsString(), "13010-000");
        // Moves to the second row and stays there. The double-click at the end takes the current
        // row, which is why Dados finally holds 13010-100.
        d.CDS.Next();
        EXPECT_EQ(d.CDS.FieldByName("Cep").AsString(), "13010-100");
        EXPECT_EQ(d.CDS.FieldByName("Municipio").AsString(), "CAMPINAS");
        EXPECT_EQ(d.CDS.FieldByName("Uf").AsString(), "SP");
        const auto pedido = peer.Http().Requests().back();
        // The filters were typed in lower case and go out in upper case.
        EXPECT_NE(pedido.body.find("<nome_munic>CAMPINAS</nome_munic>"), std::string::npos);
        EXPECT_NE(pedido.body.find("<endereco>BARAO</endereco>"), std::string::npos);
        EXPECT_NE(pedido.body.find("<limit>5</limit>"), std::string::npos);
        DblClick(d.DBGrid1);
    });
    EXPECT_EQ(cep->Pesquisa(), TF_CEP::kEncontrado);
    EXPECT_EQ(cep->Dados.CEP, "13010-100");
}

TEST_F(CepTest, TheRegistryDialogOffersTheAddressOfThePostalCode) {
    velta::testing::FakeHttpServer edoc;
    banco.Db().ExecSQL(
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) "
        "VALUES (1, 'Frigorífico', '99.888.777/0001-00', 'SP')");
    banco.Db().ExecSQL(
        "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, "
        "EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', '" +
        std::to_string(edoc.Port()) + "', 'g', 'u', 's')");
    // Only the postal code varies. The registration's own address (RUA A, 10, VILA) differs from
    // the peer's, so the checks can tell which of the two was taken.
    auto resposta = [](const std::string& cep) {
        return "<retConsCad><infCons><cStat>111</cStat><xMotivo>ok</xMotivo><infCad>"
               "<IE>1</IE><CNPJ>11222333000181</CNPJ><UF>SP</UF><cSit>1</cSit>"
               "<xNome>ACME</xNome><ender><xLgr>RUA A</xLgr><nro>10</nro>"
               "<xBairro>VILA</xBairro><xMun>SAO PAULO</xMun><CEP>" +
               cep + "</CEP></ender></infCad></infCons></retConsCad>";
    };
    TF_SEFAZ* sefaz = velta::ui::Create<TF_SEFAZ>(&velta::ui::App());

    // Known postal code: its address is offered and taken on Confirmar.
    edoc.Reply("GET", "/ManagerAPIWeb/nfe/conscad", 200, resposta("01001000"), "application/xml");
    ui->ExpectModal("F_SEFAZ", [](velta::ui::Form& f) {
        auto& d = dynamic_cast<TF_SEFAZ&>(f);
        d.cmbUF.SetItemIndex(d.cmbUF.Items().IndexOf("SP"));
        Click(d.btnProsseguir);
        EXPECT_EQ(d.LProgresso.Caption(), "Escolha o endereço e clique em \"Confirmar\".");
        // Street, district, then city-state: the first SE ends the street name and the second is
        // the district.
        EXPECT_EQ(d.R_endereco2.Caption(), "PRACA DA SE SE SAO PAULO-SP");
        EXPECT_TRUE(d.R_endereco2.Enabled());
        EXPECT_TRUE(d.pnlResultado.Visible());
        Click(d.R_endereco2);
        Click(d.btnConfirmar);
    });
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, "11222333000181"), TF_SEFAZ::kAtivo);
    EXPECT_EQ(sefaz->XMLCadastro.Endereco, "PRACA DA SE");
    EXPECT_EQ(sefaz->XMLCadastro.Bairro, "SE");
    // The registration's number 10 belongs to the other address, so it is cleared when the postal
    // code's address is taken.
    EXPECT_EQ(sefaz->XMLCadastro.Numero, "");

    // Unknown postal code: result 3, the registration's address stays.
    banco.Db().ExecSQL("DELETE FROM VELTA.CACHE_CADASTRO");
    // The cache is emptied first because the same CNPJ and state would otherwise be served from
    // the earlier reply, and this one would not be fetched.
    edoc.Reply("GET", "/ManagerAPIWeb/nfe/conscad", 200, resposta("99999999"), "application/xml");
    ui->ExpectModal("F_SEFAZ", [](velta::ui::Form& f) {
        auto& d = dynamic_cast<TF_SEFAZ&>(f);
        d.cmbUF.SetItemIndex(d.cmbUF.Items().IndexOf("SP"));
        Click(d.btnProsseguir);
        EXPECT_EQ(d.LProgresso.Caption(), "CEP não encontrado!");
        EXPECT_EQ(d.R_endereco2.Caption(), "CEP não encontrado!");
        EXPECT_FALSE(d.R_endereco2.Enabled());
        Click(d.btnConfirmar);
    });
    // The registration itself is active, as before; only the postal code changes the result.
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, "11222333000181"), 3);
    EXPECT_EQ(sefaz->XMLCadastro.Endereco, "RUA A");

    // The postal-code service down: the communication message, then No.
    banco.Db().ExecSQL("DELETE FROM VELTA.CACHE_CADASTRO");
    edoc.Reply("GET", "/ManagerAPIWeb/nfe/conscad", 200, resposta("01001000"), "application/xml");
    // A wrong key fails the postal-code lookup alone, while the document server still answers
    // normally.
    setenv("VELTA_CEP_CHAVE", "errada", 1);
    ui->ExpectModal("F_SEFAZ", [this](velta::ui::Form& f) {
        auto& d = dynamic_cast<TF_SEFAZ&>(f);
        d.cmbUF.SetItemIndex(d.cmbUF.Items().IndexOf("SP"));
        // The question comes up during the click, so its answer must be queued before it.
        // Answering No ends the dialog without Confirmar.
        ui->ExpectMessage("Deseja efetuar nova consulta?").Answer(velta::ui::mrNo);
        Click(d.btnProsseguir);
        EXPECT_EQ(d.LProgresso.Caption(),
                  "Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                  "Internet e tente consultar novamente.");
    });
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, "11222333000181"), TF_SEFAZ::kFalhaConsulta);
    velta::ui::Free(sefaz);
}

}  // namespace
