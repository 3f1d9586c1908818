// The demo database against the SEFAZ simulator as scripts/run starts it:
// the invoice left in processing with its receipt is settled by "Resolve"
// and then sent again; a load billed by the billing run is sent and
// authorised, the Churrascaria's invoice denied; an inbound invoice the
// company issues is sent and authorised.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "../EnvioFixture.h"
#include "billing/console/U_Faturamento.h"
#include "database/demo/DemoDatabase.h"
#include "framework/global/CheckDigits.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/TestPki.h"
#include "support/net/FakeSmtpServer.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

class EnvioDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        velta::database::demo::CreateDemoDatabase(pasta / "demo.db", "TESTE",
                                                  velta::testing::SchemaTemplate());
        base.Params().Add("SERVER NAME=" + (pasta / "demo.db"));
        base.Open();
        base.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
        local = std::make_unique<SefazLocal>(pasta.Path(), pki);
        local->sim.ScriptRecipientCode("07526557000100", "110");
        setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
        db::Params p;
        p.CreateParam("CAMINHO").SetAsString(
            pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", "11222333000181", "demo-senha"));
        base.ExecSQL(
            "UPDATE VELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :CAMINHO, SENHA_CERTIFICADO "
            "= 'demo-senha' WHERE CODIGO_EMPRESA = 1",
            p);
        console = dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1));
        console->FNumeroTentativas = 0;
    }
    void TearDown() override {
        ui::Free(console);
        unsetenv("VELTA_KIT_DIR");
    }
    std::string Coluna(int id, const std::string& coluna) {
        db::Params p;
        p.CreateParam("ID").SetAsInteger(id);
        db::Statement s = base.Prepare("SELECT " + coluna +
                                       " FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
        s.Bind(p);
        const std::string v = s.Step() ? rtl::VarToStr(s.Value(0)) : std::string();
        s.Reset();
        return v;
    }
    db::Query& Seleciona(std::initializer_list<int> ids) {
        LimpaClausulaIn(1);
        for (int id : ids)
            InsereClausulaIn(1, id);
        console->Q_NFeSelecionada.Close();
        console->Q_NFeSelecionada.Open();
        return console->Q_NFeSelecionada;
    }
    // The NF-e rows of a load's invoices, in note order.
    std::vector<int> NotasDoRomaneio(int romaneio) {
        db::Params p;
        p.CreateParam("ROMANEIO").SetAsInteger(romaneio);
        db::Statement s = base.Prepare(
            "SELECT ID_NOTA_FISCAL FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"
            " AND ID_NOTA_FISCAL IS NOT NULL ORDER BY NOTA_SAIDA");
        s.Bind(p);
        std::vector<int> ids;
        while (s.Step())
            ids.push_back(static_cast<int>(s.Value(0).AsInteger()));
        s.Reset();
        return ids;
    }
    // What the console's "Faturar" runs for a load, in one transaction.
    void Fatura(int romaneio) {
        db::Params p;
        p.CreateParam("ROMANEIO").SetAsInteger(romaneio);
        base.StartTransaction();
        base.ExecSQL("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:ROMANEIO); END;", p);
        base.Commit();
    }
    // An authorised invoice: protocol, date and the stored distribution XML.
    void Autorizada(int id) {
        std::string log;
        for (const std::string& l : Log(*console))
            log += l + "\n";
        EXPECT_EQ(Coluna(id, "SITUACAO"), "A") << "invoice " << id << "\n" << log;
        EXPECT_FALSE(Coluna(id, "NUMERO_PROTOCOLO").empty());
        EXPECT_FALSE(Coluna(id, "DATA_AUTORIZACAO").empty());
        const std::string xml = Coluna(id, "ARQUIVO_NFE");
        ASSERT_FALSE(xml.empty());
        EXPECT_EQ(local->Valida(xml, "nfe_v4_0/procNFe_v4.00.xsd"), "");
    }

    ScriptedUi ui;
    velta::testing::TempFolder pasta;
    velta::testing::TestPki pki{pasta.Path()};
    db::Database base{"Data_Base"};
    std::unique_ptr<SefazLocal> local;
    TF_eDoc_Nativo* console = nullptr;
};

}  // namespace

TEST_F(EnvioDemoTest, TheInvoiceLeftInProcessingIsSettledByResolveThenSentAndAuthorised) {
    EXPECT_EQ(Coluna(2002, "SITUACAO"), "P");
    EXPECT_FALSE(Coluna(2002, "NUMERO_RECIBO").empty());
    // Unknown at SEFAZ: back to typing.
    console->resolverNFeFacade(Seleciona({2002}));
    EXPECT_EQ(Coluna(2002, "SITUACAO"), "D");
    EXPECT_EQ(Log(*console).back(), "0|");
    // Sent again as new: its text built from the demo's rows, authorised.
    console->enviarNFe(Seleciona({2002}));
    Autorizada(2002);
    EXPECT_NE(Coluna(2002, "ARQUIVO_TX2").find("INCLUIR"), std::string::npos);
}

TEST_F(EnvioDemoTest, ALoadBilledByTheBillingRunIsAuthorisedAndTheChurrascariasInvoiceDenied) {
    Fatura(7001);
    const std::vector<int> liberada = NotasDoRomaneio(7001);
    const std::vector<int> negada = NotasDoRomaneio(4401);
    ASSERT_EQ(liberada.size(), 1u);
    ASSERT_EQ(negada.size(), 1u);
    EXPECT_EQ(Coluna(liberada[0], "SITUACAO"), "D");
    console->enviarNFe(Seleciona({liberada[0], negada[0]}));
    Autorizada(liberada[0]);
    EXPECT_EQ(Coluna(negada[0], "SITUACAO"), "G");
}

// Once SEFAZ authorises the invoice of load 7001, its outbound note is
// authorised too: the billing console counts it ("Notas Autorizadas" 1 of
// 1) and lists the load under "Autorizados" alone.
TEST_F(EnvioDemoTest, AnAuthorisedLoadIsCountedAndListedAsAuthorisedOnTheBillingConsole) {
    Fatura(7001);
    const int nota = NotasDoRomaneio(7001).at(0);
    console->enviarNFe(Seleciona({nota}));
    Autorizada(nota);
    // Its products total is the one the billing wrote, the sum of its items.
    const std::string tx2 = Coluna(nota, "ARQUIVO_TX2");
    EXPECT_NE(tx2.find("vProd_W07=18672.00"), std::string::npos) << tx2;
    EXPECT_NE(tx2.find("vNF_W16=18672.00"), std::string::npos) << tx2;
    db::Statement situacao =
        base.Prepare("SELECT SITUACAO FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7001");
    situacao.Bind({});
    ASSERT_TRUE(situacao.Step());
    EXPECT_EQ(rtl::VarToStr(situacao.Value(0)), "I");
    situacao.Reset();

    auto* faturamento = ui::App().CreateForm<TF_Faturamento>();
    F_Faturamento = faturamento;
    faturamento->Show();
    for (ui::KitCheckBox* c :
         {&faturamento->cbPendentes, &faturamento->cbAptosFaturar, &faturamento->cbFaturados})
        c->SetChecked(false);
    faturamento->cbAutorizados.SetChecked(true);
    faturamento->B_Localiza.Click();
    db::Query& lista = faturamento->Q_Romaneio;
    ASSERT_TRUE(lista.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(7001)));
    EXPECT_EQ(lista.FieldByName("NOTAS_FISCAIS").AsInteger(), 1);
    EXPECT_EQ(lista.FieldByName("NOTAS_IMPRESSAS").AsInteger(), 1);
    EXPECT_EQ(lista.FieldByName("TIPO_ROMANEIO").AsString(), "I");
    F_Faturamento = nullptr;
    ui::Free(faturamento);
}

// The slips of a billed demo load are on a homologated layout: the check
// before their generation passes without a warning (the account 67890-1 of
// the demo's bank-slip species).
TEST_F(EnvioDemoTest, TheSlipsOfABilledLoadAreOnAHomologatedLayout) {
    Fatura(7001);
    LimpaClausulaIn(9);
    db::Statement notas = base.Prepare(
        "SELECT SEQUENCIAL_NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7001");
    notas.Bind({});
    int quantas = 0;
    while (notas.Step()) {
        InsereClausulaIn(9, notas.Value(0).AsFloat());
        ++quantas;
    }
    notas.Reset();
    ASSERT_EQ(quantas, 1);
    EXPECT_TRUE(console->validarContasBoletos());
}

// The demo's inbound invoice of a producer's cattle: its text comes from the
// inbound tables through the same NF-e views (recipient the producer with
// his farm's address and registration, the material, the payable title), the
// kit converts it to schema-valid XML and SEFAZ authorises it.
TEST_F(EnvioDemoTest, AnInboundInvoiceOfAProducerIsBuiltFromTheInboundTablesAndAuthorised) {
    EXPECT_EQ(Coluna(4601, "SITUACAO"), "D");
    console->enviarNFe(Seleciona({4601}));
    Autorizada(4601);

    rtl::TStringList tx2;
    tx2.SetText(Coluna(4601, "ARQUIVO_TX2"));
    auto linha = [&tx2](const std::string& campo) {
        for (int i = 0; i < tx2.Count(); ++i)
            if (tx2[i].rfind(campo + "=", 0) == 0)
                return tx2[i];
        return "(sem " + campo + ")";
    };
    const char* const esperadas[] = {
        "tpNF_B11=0",
        "idDest_B11a=1",
        "natOp_B04=1101 - COMPRA PARA INDUSTRIALIZAÇÃO",
        "CPF_E03=12345678909",
        "xLgr_E06=Estrada Municipal ARA-010, Km 12",
        "nro_E07=S/N",
        "xBairro_E09=Zona Rural",
        "cMun_E10=3503208",
        "xMun_E11=ARARAQUARA",
        "UF_E12=SP",
        "CEP_E13=14800000",
        "indIEDest_E16a=1",
        "IE_E17=181234567110",
        "cProd_I02=4601",
        "xProd_I04=BOVINO MACHO PARA ABATE",
        "CFOP_I08=1101",
        "uCom_I09=CB",
        "qCom_I10=10.0000",
        "vProd_W07=32000.00",
        "vNF_W16=32000.00",
        "nFat_Y03=14601",
        "nDup_Y08=001",
        "vDup_Y10=32000.00",
        "infCpl_Z03=Gado em pé comprado do produtor GTA 123456 série A",
    };
    for (const char* esperada : esperadas) {
        const std::string campo = std::string(esperada).substr(0, std::string(esperada).find('='));
        EXPECT_EQ(linha(campo), esperada);
    }
    EXPECT_EQ(linha("CNPJ_E02"), "(sem CNPJ_E02)");

    const std::string xml = Coluna(4601, "ARQUIVO_NFE");
    EXPECT_NE(xml.find("<tpNF>0</tpNF>"), std::string::npos);
    EXPECT_NE(xml.find("<CPF>12345678909</CPF>"), std::string::npos);
}

// The outbound NF-e an inbound invoice names among its documents are
// referenced by key, each once; one it also gives back is referenced once,
// as the returned document; a cancelled one not at all.
TEST_F(EnvioDemoTest, AnInboundInvoiceReferencesTheOutboundInvoicesItNamesOnce) {
    // A key of the company's: state 35, issuer's CNPJ, model 55, the number,
    // its check digit.
    auto chave = [](int numero) {
        std::string n = std::to_string(numero);
        std::string c =
            "3525011122233300018155001" + std::string(9 - n.size(), '0') + n + "1" + "12345678";
        return c + DigitoModulo11(c, 9, false);
    };
    const struct {
        int id;
        const char* situacao;
    } saidas[] = {{990001, "A"}, {990002, "A"}, {990003, "C"}};
    for (const auto& n : saidas) {
        const std::string id = std::to_string(n.id);
        base.ExecSQL(
            "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, MODELO, "
            "TIPO_DOCUMENTO, SITUACAO, CHAVE_ACESSO) VALUES (" +
            id + ", 1, '55', 1, '" + n.situacao + "', '" + chave(n.id - 990000) + "')");
        base.ExecSQL(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
            "ID_NOTA_FISCAL) VALUES (" +
            id + ", 1, " + id + ", " + id + ")");
    }
    int linha = 0;
    for (int saida : {990001, 990001, 990002, 990003})
        base.ExecSQL(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, "
            "SEQUENCIAL_NOTA_ENTRADA, TIPO, NOTA_SAIDA_RELACIONADA) SELECT " +
            std::to_string(++linha) + ", SEQUENCIAL_NOTA_ENTRADA, 'S', " + std::to_string(saida) +
            " FROM VELTA_MAT.NOTA_ENTRADA WHERE ID_NOTA_FISCAL = 4601");
    base.ExecSQL(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, "
        "ID_NOTA_FISCAL_DEVOLVIDA, MODELO) VALUES (1, 4601, 990002, '55')");

    console->enviarNFe(Seleciona({4601}));
    Autorizada(4601);
    const std::string tx2 = Coluna(4601, "ARQUIVO_TX2");
    auto vezes = [&tx2](const std::string& texto) {
        int n = 0;
        for (auto p = tx2.find(texto); p != std::string::npos; p = tx2.find(texto, p + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(vezes("refNFe_BA02=" + chave(1)), 1);
    EXPECT_EQ(vezes("refNFe_BA02=" + chave(2)), 1);
    EXPECT_EQ(vezes(chave(3)), 0);
}

// A complementary inbound invoice refers to the invoice it complements: by
// key when that one is authorised, else as a paper invoice of model 1 (a
// series with letters written "0"); a CT-e by its key.
TEST_F(EnvioDemoTest, AComplementaryInboundInvoiceReferencesTheInvoiceItComplements) {
    const std::string chave = "35250111222333000181550010000145001100145003";
    base.ExecSQL(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, MODELO, "
        "TIPO_DOCUMENTO, SITUACAO, CHAVE_ACESSO) VALUES (990010, 1, '55', 0, 'A', '" +
        chave + "')");
    base.ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
        "NOTA_ENTRADA, SERIE, DATA_EMISSAO, CODIGO_FORNECEDOR, ID_NOTA_FISCAL) VALUES (990010, "
        "1, 14500, '1', TO_DATE('10/01/2025', 'DD/MM/YYYY'), 4601, 990010)");
    base.ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
        "NOTA_ENTRADA, SERIE, DATA_EMISSAO, CODIGO_FORNECEDOR) VALUES (990011, 1, 14400, 'A', "
        "TO_DATE('05/11/2024', 'DD/MM/YYYY'), 4601)");
    base.ExecSQL(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 14500, SERIE_COMPLEMENTO = '1' "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = 4601");

    console->enviarNFe(Seleciona({4601}));
    Autorizada(4601);
    EXPECT_NE(Coluna(4601, "ARQUIVO_TX2").find("refNFe_BA02=" + chave), std::string::npos);

    // Sent again as the complement of the paper invoice.
    base.ExecSQL(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 14400, SERIE_COMPLEMENTO = 'A' "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = 4601");
    base.ExecSQL(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D', CHAVE_ACESSO = NULL WHERE "
        "ID_NOTA_FISCAL = 4601");
    console->enviarNFe(Seleciona({4601}));
    const std::string tx2 = Coluna(4601, "ARQUIVO_TX2");
    for (const char* tag : {"cUF_BA04=35", "AAMM_BA05=2411", "CNPJ_BA06=12345678909", "mod_BA07=01",
                            "serie_BA08=0", "nNF_BA09=14400"})
        EXPECT_NE(tx2.find(tag), std::string::npos) << tag;
    EXPECT_EQ(tx2.find("refNFe_BA02=" + chave), std::string::npos);

    // And as the complement of a CT-e, by the CT-e's key.
    const std::string cte = "35241011222333000181570010000143001123456785";
    base.ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
        "NOTA_ENTRADA, SERIE, ESPECIE, CHAVE_ACESSO_NFE, CODIGO_FORNECEDOR) VALUES (990012, 1, "
        "14300, '1', 'CTe', '" +
        cte + "', 4601)");
    base.ExecSQL(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 14300, SERIE_COMPLEMENTO = '1' "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = 4601");
    base.ExecSQL(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D', CHAVE_ACESSO = NULL WHERE "
        "ID_NOTA_FISCAL = 4601");
    console->enviarNFe(Seleciona({4601}));
    const std::string comCte = Coluna(4601, "ARQUIVO_TX2");
    EXPECT_NE(comCte.find("refCTe_BA19=" + cte), std::string::npos);
    EXPECT_EQ(comCte.find("mod_BA07=01"), std::string::npos);
}

// The demo's mail set-up: velta-host points the company's SMTP server at the
// mail drop (here a sink on 127.0.0.1); an invoice of load 7001 authorised
// is mailed to each billing address of its client, the Churrascaria's
// denied one to nobody; the slip of its title to the client's financial
// address.
TEST_F(EnvioDemoTest, AnAuthorisedInvoiceOfTheDemoIsMailedToItsClientsBillingAddresses) {
    velta::testing::FakeSmtpServer smtp;
    db::Params p;
    p.CreateParam("PORTA").SetAsInteger(smtp.Port());
    base.ExecSQL(
        "UPDATE VELTA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = :PORTA WHERE "
        "CODIGO_EMPRESA = 1",
        p);
    Fatura(7001);
    const int liberada = NotasDoRomaneio(7001).at(0);
    const int negada = NotasDoRomaneio(4401).at(0);
    console->enviarNFe(Seleciona({liberada, negada}));
    Autorizada(liberada);
    // The client's billing addresses, as the demo gives them.
    std::vector<std::string> enderecos;
    db::Params id;
    id.CreateParam("ID").SetAsInteger(liberada);
    db::Statement s = base.Prepare(
        "SELECT E.EMAIL FROM VELTA_VEN.ENTIDADE_EMAIL E JOIN VELTA_NFE.NOTA_FISCAL NF ON "
        "NF.ID_ENTIDADE_DEST = E.ID_ENTIDADE WHERE NF.ID_NOTA_FISCAL = :ID AND E.TIPO_MAIL = 'FA' "
        "ORDER BY E.EMAIL");
    s.Bind(id);
    while (s.Step())
        enderecos.push_back(rtl::VarToStr(s.Value(0)));
    s.Reset();
    ASSERT_FALSE(enderecos.empty());
    // Besides the invoice's, its slip's e-mail goes to the client's
    // financial address, from the company's collection address, and its
    // queued row says so.
    ASSERT_TRUE(smtp.WaitForMails(enderecos.size() + 1, std::chrono::seconds(10)));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::vector<velta::peers::ReceivedMail> mails;
    std::vector<std::string> boletos;
    for (const auto& m : smtp.Mails()) {
        if (m.from == "cobranca@frigodemo.example")
            boletos.insert(boletos.end(), m.recipients.begin(), m.recipients.end());
        else
            mails.push_back(m);
    }
    EXPECT_EQ(boletos, std::vector<std::string>{"financeiro@bompreco.example"});
    db::Statement fila = base.Prepare(
        "SELECT COUNT(*) FROM VELTA.NOTIFICACAO WHERE TABELA = 'VELTA_FIN.TITULO_RECEBER' AND "
        "ENVIADO = 1 AND DATA_ENVIO IS NOT NULL");
    fila.Bind({});
    ASSERT_TRUE(fila.Step());
    EXPECT_EQ(rtl::VarToStr(fila.Value(0)), "1");
    fila.Reset();
    ASSERT_EQ(mails.size(), enderecos.size());
    std::vector<std::string> recebidos;
    const std::string chave = Coluna(liberada, "CHAVE_ACESSO");
    for (const auto& m : mails) {
        EXPECT_EQ(m.from, "faturamento@frigorifico-demo.example");
        ASSERT_EQ(m.recipients.size(), 1u);
        recebidos.push_back(m.recipients[0]);
        EXPECT_NE(m.data.find(chave + ".pdf"), std::string::npos);
        EXPECT_NE(m.data.find(chave + ".xml"), std::string::npos);
    }
    std::sort(recebidos.begin(), recebidos.end());
    EXPECT_EQ(recebidos, enderecos);
}
