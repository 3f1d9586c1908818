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

class CadeiaDemoTest : public CadeiaTest {};

TEST_F(CadeiaDemoTest, ALoadBilledIsAuthorisedAndItsTitleSettledAndListed) {
    CadeiaDaEmpresa1();
}

// The second company bills by open days: load 2700 with its child load
// 2701 billed on today's open day, each order's title due after its own
// days, with the local company, species and origin the lists join on; the
// slip titles get their one slip from the billing run; a title found in
// the receivable list of company 2 and its detail, settled and listed.
TEST_F(CadeiaDemoTest, ALoadOfTheSecondCompanyBilledOnItsOpenDayIsSettledAndListed) {
    const double hoje = std::floor(rtl::Now());
    FaturaNoConsole(2, {2700});
    const std::vector<std::string> titulos = Linhas(
        "SELECT P.SEQUENCIAL_PEDIDO || '|' || T.NUMERO_TITULO || '|' || T.CODIGO_EMPRESA || "
        "T.CODIGO_EMPRESA_LOCAL || '|' || T.ORIGEM || '|' || ET.CODIGO_ESPECIE || '|' || "
        "(TRUNC(T.DATA_VENCIMENTO) - TRUNC(T.DATA_EMISSAO)) || '|' || "
        "(TRUNC(T.DATA_EMISSAO) - TRUNC(SYSDATE)) || '|' || "
        "(SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO B WHERE "
        "B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) "
        "FROM VELTA_FIN.TITULO_RECEBER T "
        "JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = "
        "T.SEQUENCIAL_TITULO_RECEBER "
        "JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
        "JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
        "JOIN VELTA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL "
        "JOIN VELTA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO "
        "JOIN VELTA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = "
        "T.SEQUENCIAL_ESPECIE_TITULO "
        "WHERE N.SEQUENCIAL_ROMANEIO IN (2700, 2701) ORDER BY P.SEQUENCIAL_PEDIDO");
    const std::vector<std::string> notas = Linhas(
        "SELECT NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO IN (2700, "
        "2701) ORDER BY SEQUENCIAL_PEDIDO");
    ASSERT_EQ(notas.size(), 3u);
    // Orders 2700 and 2702 collect by slip (one slip each), 2701 is the
    // portfolio's trade bill.
    EXPECT_EQ(titulos, (std::vector<std::string>{
                           "2700|" + notas[0] + "-1|22|F|DM|28|0|1",
                           "2701|" + notas[1] + "-1|22|F|DM|14|0|0",
                           "2702|" + notas[2] + "-1|22|F|DM|21|0|1",
                       }));
    const std::string titulo =
        Um("SELECT T.SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.TITULO_RECEBER T JOIN "
           "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = "
           "T.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_PEDIDO = 2700");
    const std::string valor = Um(
        "SELECT VALOR FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " + titulo);
    EXPECT_EQ(NaListaENoDetalhe(2, titulo),
              notas[0] + "-1|" + valor + "|" + notas[0] + " " + notas[0] + "-1|2");
    Liquida(2, notas[0] + "-1", titulo, std::stod(valor), hoje, "", "76110");
    EXPECT_EQ(
        Um("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
           titulo + " AND DATA_BAIXA IS NOT NULL AND VALOR_RECEBIDO = " + valor),
        "1");
    EXPECT_TRUE(NosLiquidados(2, hoje, std::stod(valor)));
}

}  // namespace
