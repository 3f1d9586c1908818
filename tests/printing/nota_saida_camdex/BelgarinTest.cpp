// The Belgarin form from the invoiced-notes screen: the notes of the
// screen's text list (a plant outside FRIG and SOAP) bound as numbers, one
// job after the set-up, 18 body rows on a first form and 17 on the next with
// the carried total, a text row counted twice, the carrier "O PROPRIO" with
// the bare mask, the last six digits of a long number and the plain mark.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotasFixture.h"
#include "billing/invoiced_notes/U_Numero_Nota.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/HeadlessBackend.h"
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Belgarin.h"

using namespace velta;
using namespace velta::test;

namespace {

class BelgarinTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        ASSERT_NE(reinterpret_cast<void*>(&ex_impressao_nota_saida_belgarin), nullptr);
        Exec("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI'");
        Exec(
            "UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = "
            "'ex_impressao_nota_saida_belgarin'");
        Exec("UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_TRANSPORTADORA = 5");
        Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL");
        MaisProdutos(35);
    }
    // A note of the list: with its load item of kind "GE".
    void NotaBelgarin(int id, int pedido, int itens) {
        NotaGerada(id, pedido, itens);
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, "
            "SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, TIPO_ITEM) VALUES (" +
            std::to_string(id) + ", 300, " + std::to_string(pedido) + ", " + std::to_string(id) +
            ", 'GE')");
    }
    void ImprimeBelgarin(const std::vector<int>& notas) {
        if (F_Nota_Faturada == nullptr || !F_Nota_Faturada->Visible())
            AbreNotas();
        Seleciona(notas);
        Click(F_Nota_Faturada->b_imprime_nota);
    }
    const std::vector<textprint::Page>& PaginasBelgarin() {
        return F_Nota_Faturada->RDprint2.Pages();
    }
    std::string LinhaBelgarin(std::size_t pagina, int linha) {
        std::string r = PaginasBelgarin().at(pagina).Row(linha);
        while (!r.empty() && r.back() == ' ')
            r.pop_back();
        return r;
    }
};

TEST_F(BelgarinTest, DezoitoLinhasNumaFolhaDezenoveVaoADuasETrintaECincoEnchemDuas) {
    const struct {
        int itens;
        std::size_t folhas;
    } casos[] = {{18, 1}, {19, 2}, {35, 2}};
    NotaBelgarin(4001, 3001, 18);
    NotaBelgarin(4002, 3002, 19);
    NotaBelgarin(4003, 3003, 35);
    int nota = 4001;
    for (const auto& c : casos) {
        ImprimeBelgarin({nota++});
        ASSERT_EQ(PaginasBelgarin().size(), c.folhas) << c.itens;
        const std::string texto = F_Nota_Faturada->RDprint2.Text();
        EXPECT_EQ(texto.find("A TRANSPORTAR") != std::string::npos, c.folhas > 1) << c.itens;
    }
    // 35 rows: 18, the carried total on row 21 of the second, 17 more.
    EXPECT_EQ(LinhaBelgarin(0, 38).find("     118"), 0u) << LinhaBelgarin(0, 38);
    EXPECT_EQ(LinhaBelgarin(0, 39).substr(27), "A TRANSPORTAR....    225,00");
    EXPECT_EQ(LinhaBelgarin(0, 42).substr(13, 6), "******");
    EXPECT_EQ(LinhaBelgarin(1, 21).substr(9), "DE TRANSPORTE .....  225,00");
    EXPECT_EQ(LinhaBelgarin(1, 38).find("     135"), 0u) << LinhaBelgarin(1, 38);
    EXPECT_EQ(registro->impressoes, 3);
    EXPECT_EQ(Estado(4003), "4003 I");
}

TEST_F(BelgarinTest, LinhaDeTextoContaDuasVezesSemTransportadoraEComNumeroLongo) {
    NotaBelgarin(4001, 3001, 17);
    Exec("UPDATE VELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS CONFORME RICMS/SP ART. 52'");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES = 'ENTREGA PARCIAL', NOTA_SAIDA = 12345678");
    Exec("UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_TRANSPORTADORA = NULL");
    ImprimeBelgarin({4001});
    // The 17 products and the ICMS group's text (a blank row before it) make
    // 19 rows of the form: the note's observation goes to a second one.
    ASSERT_EQ(PaginasBelgarin().size(), 2u);
    EXPECT_EQ(LinhaBelgarin(0, 39).substr(14), "(1) ICMS CONFORME RICMS/SP ART. 52");
    EXPECT_EQ(LinhaBelgarin(1, 23).substr(14), "ENTREGA PARCIAL");
    EXPECT_EQ(LinhaBelgarin(0, 3).substr(123), "345678");
    EXPECT_EQ(LinhaBelgarin(1, 63).substr(123), "345678");
    EXPECT_EQ(LinhaBelgarin(1, 47).substr(0, 10), " O PROPRIO");
    EXPECT_EQ(LinhaBelgarin(1, 47).substr(106), "../-");
    EXPECT_EQ(Estado(4001), "12345678 I");
}

TEST_F(BelgarinTest, ListaVaziaOuNotasDoGrupoNaoImprimemNada) {
    NotaBelgarin(4001, 3001, 2);
    AbreNotas();
    // A FRIG company's notes reach key 0 of the key list, not the text list.
    Exec("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG'");
    ImprimeBelgarin({4001});
    EXPECT_EQ(registro->setups, 0);
    EXPECT_EQ(Estado(4001), "4001 G");
    // A cancelled set-up prints and writes nothing.
    Exec("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI'");
    registro->cancelaSetup = true;
    ImprimeBelgarin({4001});
    EXPECT_EQ(registro->setups, 1);
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Estado(4001), "4001 G");
    // A list entry that is no number is refused by name.
    F_Nota_Faturada->clausula_in = "4001,1 OR 1=1";
    EsperaErro([this] { ex_impressao_nota_saida_belgarin(&F_Nota_Faturada); },
               "Nota inválida na lista de impressão: \"1 OR 1=1\".");
}

TEST_F(BelgarinTest, NumeroDigitadoAvancaEMarcaSerieU) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 1");
    NotaBelgarin(4001, 3001, 2);
    NotaBelgarin(4002, 3002, 2);
    AbreNotas();
    Seleciona({4001, 4002});
    ui->ExpectModal("TF_Numero_Nota", [](ui::Form&) {
        F_Numero_Nota->Edit1.SetText("900");
        F_Numero_Nota->b_ok.Click();
    });
    ui->ExpectMessageContaining("Confirma a Impressão da Nota de número: 900?").Answer(ui::mrYes);
    Click(F_Nota_Faturada->b_imprime_nota);
    ASSERT_EQ(PaginasBelgarin().size(), 2u);
    EXPECT_EQ(LinhaBelgarin(0, 3).substr(123), "900");
    EXPECT_EQ(LinhaBelgarin(1, 3).substr(123), "901");
    EXPECT_EQ(Scalar("SELECT SITUACAO || SERIE FROM VELTA_MAT.NOTA_SAIDA WHERE "
                     "SEQUENCIAL_NOTA_SAIDA = 4002")
                  .AsString(),
              "IU");
    EXPECT_EQ(F_Nota_Faturada->numero_nota_inicial, 902);
}

}  // namespace
