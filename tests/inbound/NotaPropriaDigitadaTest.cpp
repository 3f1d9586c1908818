// An inbound invoice the plant issues itself, typed on the screens: the
// item's ICMS, IPI and PIS/COFINS situations, bases, rates and values and
// the invoice's freight, as the item form stores them, are what its NF-e
// hand-off file (the list's "Imprime Nota") carries, not the writer's
// defaults for an empty situation (ICMS 40, IPI 52, PIS/COFINS 07).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/os/TestEnvironment.h"
#include "InboundFixture.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/related/U_Nota_Entrada_Impressao.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

class NotaPropriaDigitadaTest : public InboundTest {};

TEST_F(NotaPropriaDigitadaTest, TheItemTypedOnTheScreensIsWhatItsNfeCarries) {
    velta::testing::TempFolder pasta;
    Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1,"
        " TIPO_EMISSOR = 2, EXIBE_VALOR_FRETE_NFE = 1, PASTA_DESTINO_NFE = '" +
        pasta.Path() + "' WHERE CODIGO_EMPRESA = 1");
    Exec(
        "UPDATE VELTA.CONFIG_VELTA SET CALCULO_FATURAMENTO = 'METODO_C', RECUPERA_IPI = 1,"
        " INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    // The demo's own invoice 4601 (ten head of cattle) loses its item: the
    // item below is typed anew.
    Exec("DELETE FROM VELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 4601");
    Exec("DELETE FROM VELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 4601");
    // The cattle enter the stock of warehouse 11001.
    Exec(
        "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 1 WHERE"
        " SEQUENCIAL_CATEGORIA_ENTRADA = 4601");
    Exec(
        "INSERT INTO VELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES"
        " (4601, 11001, '1')");
    AbreNota(4601, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
            auto& item = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(f);
            Fill(item.DBEdit1, "4601");
            Fill(item.DBEdit11, "11001");
            Focus(item.DBEdit13);
            Fill(item.DBEdit13, "10");
            Fill(item.DBEdit3, "3200");
            Focus(item.DBEdit14);
            Fill(item.DBEdit46, "150");
            Fill(item.DBEdit18, "1101");
            item.PageControl4.SetActivePage(&item.TabSheet10);
            Fill(item.DBEdit20, "020");
            Fill(item.DBEdit4, "12");
            Fill(item.DBEdit16, "10");
            Fill(item.DBEdit43, "28800");
            Fill(item.DBEdit44, "3456");
            item.PageControl4.SetActivePage(&item.TabSheet12);
            Fill(item.DBEdit38, "00");
            Fill(item.DBEdit5, "5");
            Fill(item.DBEdit47, "32000");
            Fill(item.DBEdit48, "1600");
            item.PageControl4.SetActivePage(&item.TabSheet13);
            Fill(item.DBEdit51, "50");
            Fill(item.DBEdit52, "32000");
            Fill(item.DBEdit53, "1,65");
            Fill(item.DBEdit54, "7,6");
            Fill(item.DBEdit56, "528");
            Fill(item.DBEdit57, "2432");
            Click(item.B_Grava);
        });
        Click(d.b_add_item);
    });
    ui.Verify();
    // What the item stores: the situations typed, the rates typed, and the
    // bases and values as the form works them out (the ICMS base takes the
    // freight, reduced by 10 %).
    const std::string guardado =
        Scalar(
            "SELECT CODIGO_SITUACAO_TRIBUTARIA || '/' || SITUACAO_TRIBUTARIA_ICMS || '/' ||"
            " REDUCAO_ICMS || '/' || ALIQUOTA_ICMS_NFE || '/' || BASE_CALCULO_ICMS || '/' ||"
            " VALOR_ICMS_NFE || '/' || SITUACAO_TRIBUTARIA_IPI || '/' || ALIQUOTA_IPI_NFE || '/'"
            " || BASE_CALCULO_IPI || '/' || VALOR_IPI_NFE || '/' || SITUACAO_TRIBUTARIA_PIS ||"
            " '/' || SITUACAO_TRIBUTARIA_COFINS || '/' || ALIQUOTA_PIS || '/' ||"
            " BASE_CALCULO_PIS || '/' || VALOR_PIS_NFE FROM VELTA_MAT.ITEM_ENTRADA WHERE"
            " SEQUENCIAL_NOTA_ENTRADA = 4601")
            .AsString();
    EXPECT_EQ(guardado, "020/020/10/12/28935/3472,2/00/5/32000/1600/50/50/1,65/32000/528");
    EXPECT_EQ(Scalar("SELECT FRETE FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA ="
                     " 4601")
                  .AsString(),
              "150");

    TF_Nota_Entrada_Novo& lista = Lista();
    lista.AbreLista();
    ASSERT_TRUE(lista.PosicionaNota(4601));
    ui->ExpectModal("TF_Nota_Entrada_Impressao",
                    [](ui::Form& f) { Click(dynamic_cast<TF_Nota_Entrada_Impressao&>(f).B_OK); });
    ui->ExpectMessageContaining("gerado com sucesso!");
    Click(lista.b_imprime_nota);
    ui.Verify();
    std::vector<std::filesystem::path> arquivos;
    for (const auto& e : std::filesystem::directory_iterator(pasta.Path()))
        arquivos.push_back(e.path());
    ASSERT_EQ(arquivos.size(), 1u);
    std::ifstream f(arquivos[0], std::ios::binary);
    std::stringstream texto;
    texto << f.rdbuf();
    const std::string nfe = texto.str();
    for (const char* registro : {
             "\rI|4601| |BOVINO MACHO PARA ABATE|01022990| | |1101| |10.0000|",
             "\rN04|0|020|3|10.00|28935.00|12.00|3472.20|\r",
             "\rO07|00|1600.00|\rO10|32000.00|5.00|\r",
             // The hand-off's PIS/COFINS groups (the file's own table):
             // an entry's credit situation 50 goes in the group without
             // fields, the PIS amounts in R.
             "\rQ|\rQ04|\rR|528.00|\rR02|32000.00|1.65|\rS|\rS04|\r",
         })
        EXPECT_NE(nfe.find(registro), std::string::npos) << registro << "\n" << nfe;
    // The invoice's freight in the totals (vFrete, the sixth field).
    const std::size_t w02 = nfe.find("\rW02|");
    ASSERT_NE(w02, std::string::npos) << nfe;
    std::string totais = nfe.substr(w02 + 5, nfe.find('\r', w02 + 1) - w02 - 5);
    std::vector<std::string> campos;
    for (std::size_t p = 0, q; (q = totais.find('|', p)) != std::string::npos; p = q + 1)
        campos.push_back(totais.substr(p, q - p));
    ASSERT_GT(campos.size(), 5u) << totais;
    EXPECT_EQ(campos[5], "150.00") << totais;
}

}  // namespace
