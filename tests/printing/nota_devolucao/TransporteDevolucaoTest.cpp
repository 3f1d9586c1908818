// Forms that carry a return's rows onto further forms: the running total at
// the foot of a full form and at the head of the next, the boxes of an
// unfinished form filled with asterisks, the header on every form, and the
// counted pages of the Camdex forms.

#include <gtest/gtest.h>

#include <string>

#include "nota_devolucao/DevolucaoFixture.h"
#include "nota_devolucao/Exportadas.h"
#include "nota_devolucao/PlanosDasLeituras.h"
#include "platform/rtl/Exceptions.h"
#include "support/db/ServerDatabases.h"

using namespace velta;
using namespace velta::test;

namespace {

class TransporteDevolucaoTest : public DevolucaoTest {
protected:
    // A new return of `itens` rows, selected and in view.
    void Uma(int itens, const std::string& observacoes = {}, int empresa = 1) {
        Devolucao d;
        d.id = ++id;
        d.itens = itens;
        d.empresa = empresa;
        d.observacoes = observacoes;
        Cria(d);
        Seleciona({id});
        tela.devolucao = rtl::Variant(id);
    }
    // The last return's number as the forms print it.
    std::string Numero() const { return "00" + std::to_string(1000 + id); }

    int id = 0;
};

TEST_F(TransporteDevolucaoTest, PorvenzaLevaAs24LinhasDeUmFormularioEOTotalAoSeguinte) {
    Uma(24);
    Imprime(ex_impressao_nota_devolucao_velunor_porvenza);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_NE(Em(1, 51, 10, 12), "");
    EXPECT_EQ(Em(1, 52, 10, 13), "");
    EXPECT_EQ(Em(1, 53, 145, 8), "3.000,00");

    Uma(25);
    Imprime(ex_impressao_nota_devolucao_velunor_porvenza);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 52, 10, 40), "A TRANSPORTAR....           3.000,00");
    EXPECT_EQ(Em(1, 53, 18, 8), "********");
    EXPECT_EQ(Em(1, 62, 119, 2), "**");
    EXPECT_EQ(Em(2, 28, 10, 40), "DE TRANSPORTE....           3.000,00");
    EXPECT_NE(Em(2, 29, 10, 12), "");
    EXPECT_EQ(Em(2, 53, 145, 8), "3.125,00");
    for (int pagina : {1, 2}) {
        EXPECT_EQ(Em(pagina, 1, 147, 6), Numero()) << pagina;
        EXPECT_EQ(Em(pagina, 81, 147, 6), Numero()) << pagina;
    }
    EXPECT_EQ(Estado(id), "I " + std::to_string(1000 + id));
}

TEST_F(TransporteDevolucaoTest, PorvenzaLevaAUltimaLinhaComAObservacaoQueNaoCabe) {
    // 20 rows and an observation of five pieces of 141: the 20th row goes
    // with the observation to a second form.
    Uma(20, std::string(141 * 4 + 10, 'B'));
    Imprime(ex_impressao_nota_devolucao_velunor_porvenza);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_NE(Em(1, 46, 10, 12), "");
    EXPECT_EQ(Em(1, 47, 10, 17), "A TRANSPORTAR....");
    EXPECT_EQ(Em(2, 28, 10, 17), "DE TRANSPORTE....");
    EXPECT_NE(Em(2, 29, 10, 12), "");
    for (int linha = 30; linha <= 33; ++linha)
        EXPECT_EQ(Em(2, linha, 10, 141), std::string(141, 'B')) << linha;
    EXPECT_EQ(Em(2, 34, 10, 141), std::string(10, 'B'));
}

TEST_F(TransporteDevolucaoTest, OlvestreLeva25LinhasEONumeroTambemNaLinha69) {
    Uma(25);
    Imprime(ex_impressao_nota_devolucao_velunor_olvestre);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_NE(Em(1, 51, 14, 12), "");
    EXPECT_EQ(Em(1, 69, 108, 6), Numero());
    EXPECT_EQ(Em(1, 83, 147, 6), Numero());
}

TEST_F(TransporteDevolucaoTest, CamdexContaAsFolhasELevaOTotalDeUmaAOutra) {
    struct Caso {
        const char* nome;
        int empresa;       // 6: the Camdex Quimica form
        int linhaSegunda;  // the brought-forward line of a second page
        int colunaFolha;   // the "Folha" footer
        int colunaTotal;   // the row's total
    };
    const Caso casos[] = {
        {"camdex", 1, 21, 2, 120},
        {"camdex quimica", 6, 20, 3, 112},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Uma(13, {}, c.empresa);
        const bool quimica = c.empresa == 6;
        auto imprime = [&] {
            if (quimica)
                EXPECT_THROW(Imprime(ex_impressao_nota_devolucao_camdex), rtl::EAbort);
            else
                Imprime(ex_impressao_nota_devolucao_camdex);
        };
        imprime();
        ASSERT_EQ(Paginas(), 1);
        EXPECT_EQ(Em(1, 34, 28, 13), "");
        EXPECT_EQ(Em(1, 56, c.colunaFolha, 6), "");

        Uma(14, {}, c.empresa);
        imprime();
        ASSERT_EQ(Paginas(), 2);
        EXPECT_EQ(Em(1, 33, c.colunaTotal, 10), "    125,00");
        EXPECT_EQ(Em(1, 34, 28, 40), "A TRANSPORTAR....    1.750,00");
        EXPECT_EQ(Em(1, 56, c.colunaFolha, 40), "Folha 01 / 02 - Continua...");
        EXPECT_EQ(Em(1, 39, 12, 6), "******");
        EXPECT_EQ(Em(2, c.linhaSegunda, 10, 20), "");
        EXPECT_EQ(Em(2, 56, c.colunaFolha, 40), "Folha 02 / 02");
        EXPECT_EQ(Em(2, 39, 138, 8), "1.750,00");

        Uma(15, {}, c.empresa);
        imprime();
        ASSERT_EQ(Paginas(), 2);
        EXPECT_EQ(Em(2, c.linhaSegunda, 10, 40), "DE TRANSPORTE .....  1.750,00");
        EXPECT_EQ(Em(2, c.linhaSegunda + 1, c.colunaTotal, 10), "    125,00");
    }
}

TEST_F(TransporteDevolucaoTest,
       CamdexQuimicaImprimeOIpiEAObservacaoDasNotasEGravaPelaNotaDeEntrada) {
    Devolucao d;
    d.empresa = 6;
    d.observacaoCorpo = std::string(130, 'X') + std::string(130, 'Y') + std::string(40, 'Z');
    d.situacaoNota = "I";
    Cria(d);
    Seleciona({1});
    tela.devolucao = rtl::Variant(1);
    // A cancelled dialog opens nothing.
    tela.confirma = false;
    EXPECT_THROW(Imprime(ex_impressao_nota_devolucao_camdex), rtl::EAbort);
    EXPECT_EQ(registro->impressoes, 0);
    tela.confirma = true;
    EXPECT_THROW(Imprime(ex_impressao_nota_devolucao_camdex), rtl::EAbort);
    EXPECT_EQ(registro->impressoes, 1);
    EXPECT_EQ(Em(1, 20, 142, 2), "5");
    EXPECT_EQ(Em(1, 20, 150, 8), "6,25");
    EXPECT_EQ(Em(1, 23, 2, 130), std::string(130, 'X'));
    EXPECT_EQ(Em(1, 24, 2, 130), std::string(130, 'Y'));
    EXPECT_EQ(Em(1, 25, 2, 130), std::string(40, 'Z'));
    // Its inbound note is printed already: nothing is written.
    EXPECT_EQ(Estado(1), "P ");
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'G'");
    EXPECT_THROW(Imprime(ex_impressao_nota_devolucao_camdex), rtl::EAbort);
    EXPECT_EQ(Estado(1), "I 1001");
}

// Every read of the invoice lines while a return prints finds each item's line
// by the invoice and the product together: a return of many rows makes no
// pass over its invoice's lines for each of its rows.
TEST_F(TransporteDevolucaoTest, CadaItemAchaALinhaDaNotaPeloIndiceDaNotaEDoProduto) {
    Uma(30);
    if (velta::testing::OnServer())
        GTEST_SKIP() << "the plans are the embedded engine's";
    const auto planos = PlanosDasLeituras(Db().Handle(), "VELTA_VEN__ITEM_SAIDA_PRODUTO", [this] {
        Imprime(ex_impressao_nota_devolucao_velunor_porvenza);
    });
    ASSERT_EQ(Paginas(), 2);
    ASSERT_FALSE(planos.empty());
    for (const PlanoDaLeitura& p : planos) {
        if (p.passos.find("ITEM_SAIDA_PRODUTO") != std::string::npos) {
            EXPECT_NE(p.passos.find("ITEM_SAIDA_PRODUTO USING INDEX "
                                    "VELTA_VEN__IX_ITEM_SAIDA_PRODUTO_NOTA_PROD "
                                    "(SEQUENCIAL_NOTA_SAIDA=? AND SEQUENCIAL_PRODUTO=?)"),
                      std::string::npos)
                << p.sql << "\n"
                << p.passos;
        }
    }
}

}  // namespace
