// From a billed load to a settled title on the demo database, through the
// screens as the demo's clerk drives them: loads billed on the billing
// console (tick, "Faturar", the question), their NF-e sent to the SEFAZ
// simulator and authorised, one slip per title (registered at the
// bank-collection service for the account whose remittance goes through it,
// made by the slip engine for the Itaú account), the title found in the
// receivable list and its detail, settled by the demo's bank receipt (7601)
// and found in the settled list; the Itaú slip goes to the bank in a
// remittance and the bank's return settles its title. Every step checks
// what the next one reads: the note's freight payer, volumes and states
// (the NF-e's transport block, the trip type), the title's local company,
// species, budget item and origin (the lists that join on them), its number
// (the invoice's), its slip number (the remittance's, which the return
// names back).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "CadeiaFixture.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "boleto/U_EdocImpressaoBoleto_Console.h"
#include "edoc/kit/GeradorBoletos.h"
#include "framework/global/KeyLists.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::test;

namespace {

std::vector<std::string> LinhasDoArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        linhas.push_back(l);
    }
    return linhas;
}

class CadeiaDemoTest : public CadeiaTest {
protected:
    void SetUp() override {
        CadeiaTest::SetUp();
        Certificado(1, "FRIGORIFICO DEMONSTRACAO LTDA", "11222333000181");
        RegistrarGeradorBoletosConsole();
    }
    void TearDown() override {
        RegistrarGeradorBoletos({});
        CadeiaTest::TearDown();
    }
    // The whole chain of company 1: load 7001 collected by the Bradesco
    // account whose slips the bank-collection service registers, and the
    // demo's open Itaú title 5104 settled by the bank's return.
    void Cadeia();
};

void CadeiaDemoTest::Cadeia() {
    Cobranca(5002);
    const double hoje = std::floor(rtl::Now());

    // 1. Billing: the console bills load 7001.
    FaturaNoConsole(1, {7001});
    const std::string nota =
        Um("SELECT NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7001");
    const std::string idNfe =
        Um("SELECT ID_NOTA_FISCAL FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7001");
    // What the NF-e and the trip monitoring read of the note: the load's
    // freight modality (CIF), its volumes and weights, both states.
    EXPECT_EQ(Um("SELECT CODIGO_MODALIDADE_FRETE FROM VELTA_VEN.ROMANEIO WHERE "
                 "SEQUENCIAL_ROMANEIO = 7001"),
              "0");
    EXPECT_EQ(
        Um("SELECT V.MODALIDADE_FRETE FROM VELTA_NFE.VW_NFE2 V WHERE V.ID_NOTA_FISCAL = " + idNfe),
        "0");
    EXPECT_EQ(Um("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7001 AND "
                 "TIPO_FRETE = 'C' AND QUANTIDADE_VOLUMES > 0 AND PESO_LIQUIDO > 0 AND "
                 "PESO_BRUTO >= PESO_LIQUIDO AND UF IS NOT NULL AND UF_DEST IS NOT NULL"),
              "1");
    // What the title lists and the settlement join on.
    const std::vector<std::string> titulos = TitulosDaCarga(7001);
    ASSERT_EQ(titulos.size(), 1u);
    const std::string titulo = titulos.front();
    EXPECT_EQ(Um("SELECT T.NUMERO_TITULO || '|' || T.ORIGEM || '|' || EL.CODIGO_EMPRESA || '|' || "
                 "ET.CODIGO_ESPECIE || '|' || EM.DESCRICAO FROM VELTA_FIN.TITULO_RECEBER T "
                 "JOIN VELTA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL "
                 "JOIN VELTA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO "
                 "JOIN VELTA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = "
                 "T.SEQUENCIAL_ESPECIE_TITULO WHERE T.SEQUENCIAL_TITULO_RECEBER = " +
                 titulo),
              nota + "-1|F|1|DM|Venda de carnes");
    // 2. The NF-e: sent from the e-document console and authorised, with
    // the load's freight payer and its volumes; its slip registered at the
    // bank-collection service, once, under the number the title keeps.
    EnviaNFe(1, idNfe);
    EXPECT_EQ(Um("SELECT SITUACAO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + idNfe),
              "A");
    const std::string tx2 =
        Um("SELECT ARQUIVO_TX2 FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + idNfe);
    EXPECT_NE(tx2.find("modFrete_X02=0"), std::string::npos) << tx2;
    EXPECT_NE(tx2.find("qVol_X27="), std::string::npos) << tx2;
    EXPECT_NE(tx2.find("pesoB_X32="), std::string::npos) << tx2;
    const auto registrados = cobranca->Registered();
    ASSERT_EQ(registrados.size(), 1u);
    const std::string nossoNumero = Um(
        "SELECT NUMERO_TITULO_BANCO FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER "
        "= " +
        titulo);
    EXPECT_EQ(Um("SELECT ID_INTEGRACAO_PLUGBOLETO || '|' || TIPO_REMESSA FROM "
                 "VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                 titulo),
              registrados.begin()->first + "|PM");
    const std::string registro = registrados.begin()->second;
    EXPECT_NE(registro.find("\"TituloNossoNumero\":\"" + nossoNumero + "\""), std::string::npos)
        << registro;
    EXPECT_NE(registro.find("\"TituloValor\":\"18.672,00\""), std::string::npos) << registro;
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO WHERE "
                 "SEQUENCIAL_TITULO_RECEBER = " +
                 titulo),
              "1");

    // The demo's open title of invoice 12013, collected by Itaú: its slip
    // made by the slip engine as the receivable titles ask for it, once.
    const std::string tituloItau = "5104";
    EXPECT_EQ(Um("SELECT CODIGO_BANCO || '|' || SEQUENCIAL_CONTA_CORRENTE FROM "
                 "VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                 tituloItau),
              "341|5003");
    Exec("DELETE FROM VELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
         tituloItau);
    LimpaClausulaIn(10);
    InsereClausulaIn(10, std::stod(tituloItau));
    {
        ui::Owned<TF_eDocImpressaoBoleto> boletos(ui::Create<TF_eDocImpressaoBoleto>(nullptr));
        boletos->Imprimir = false;
        ASSERT_TRUE(boletos->GerarBoleto("M", "I", 0, hoje, "", true, false, false));
    }
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO WHERE "
                 "SEQUENCIAL_TITULO_RECEBER = " +
                 tituloItau),
              "1");
    const std::string nossoNumeroItau = Um(
        "SELECT NUMERO_TITULO_BANCO FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER "
        "= " +
        tituloItau);
    ASSERT_FALSE(rtl::Trim(nossoNumeroItau).empty());

    // 3. The receivable list shows the title with its note, its detail
    // opens on it.
    EXPECT_EQ(NaListaENoDetalhe(1, titulo), nota + "-1|18672|" + nota + " " + nota + "-1|1");

    // 4. Settlement: the clerk finds the title by its number and settles it
    // with the demo's bank receipt; the settled list of today holds it.
    Liquida(1, nota + "-1", titulo, 18672, hoje, "");
    EXPECT_EQ(
        Um("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
           titulo + " AND DATA_BAIXA IS NOT NULL AND VALOR_RECEBIDO = 18672"),
        "1");
    EXPECT_TRUE(NosLiquidados(1, hoje, 18672));

    // 5. The remittance of the Itaú slip: the title's stored slip number,
    // its invoice number and amount are what the bank registers.
    TqzCobranca remessa;
    remessa.NomeArquivo = pasta.Path() + "/CB" + tituloItau + ".REM";
    remessa.DataArquivo = hoje;
    TitulosDaRemessa(remessa, {tituloItau});
    ASSERT_TRUE(remessa.GerarRemessa());
    const std::vector<std::string> linhas = LinhasDoArquivo(remessa.NomeArquivo);
    ASSERT_EQ(linhas.size(), 3u);
    const std::string valorItau =
        Um("SELECT VALOR FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
           tituloItau);
    const std::string numeroItau =
        Um("SELECT NUMERO_TITULO FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
           tituloItau);
    EXPECT_EQ(linhas[1].substr(62, 8), Z(nossoNumeroItau, 8)) << linhas[1];
    EXPECT_EQ(rtl::Trim(linhas[1].substr(110, 10)), numeroItau) << linhas[1];
    EXPECT_EQ(std::stod(linhas[1].substr(126, 13)) / 100, std::stod(valorItau)) << linhas[1];

    // 6. The bank's return: read back by the slip engine, its paid slip is
    // the title of that slip number, which the settlement screen settles
    // with the amount and date the bank credited.
    const std::string credito = rtl::FormatDateTime("ddmmyy", hoje);
    TqzCobranca retorno;
    retorno.NomeArquivo = pasta.Path() + "/CB" + tituloItau + ".RET";
    {
        std::ofstream out(retorno.NomeArquivo, std::ios::binary);
        for (const std::string& l : RetornoDoBanco(linhas, credito))
            out << l << "\r\n";
    }
    ASSERT_TRUE(retorno.LerRetorno());
    ASSERT_EQ(retorno.Titulos().Count(), 1);
    const TqzTitulo& pago = retorno.Titulos()[0];
    EXPECT_EQ(pago.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(pago.DataCredito, hoje);
    db::Params p;
    p.CreateParam("NOSSO").SetAsString(pago.NossoNumero);
    db::Statement s = base.Prepare(
        "SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO FROM VELTA_FIN.TITULO_RECEBER WHERE "
        "CODIGO_BANCO = 341 AND DATA_BAIXA IS NULL AND LPAD(NUMERO_TITULO_BANCO, 8, '0') = "
        ":NOSSO");
    s.Bind(p);
    ASSERT_TRUE(s.Step()) << pago.NossoNumero;
    const std::string achado = rtl::VarToStr(s.Value(0));
    const std::string numeroAchado = rtl::VarToStr(s.Value(1));
    s.Reset();
    EXPECT_EQ(achado, tituloItau);
    const double valorPago = pago.ValorDocumento.ToDouble();
    Liquida(1, numeroAchado, achado, valorPago, pago.DataCredito,
            "RET " + std::to_string(retorno.NumeroArquivo));
    EXPECT_EQ(
        Um("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
           tituloItau + " AND DATA_BAIXA IS NOT NULL AND VALOR_RECEBIDO = " + valorItau),
        "1");
    EXPECT_TRUE(NosLiquidados(1, hoje, valorPago));
}

TEST_F(CadeiaDemoTest, ALoadBilledIsAuthorisedAndItsTitleSettledAndListed) {
    Cadeia();
}

}  // namespace
