// The client routines that serve several plants look at the company of an
// invoice of the return in view on the returns screen and hand the whole
// call, every selected return, to that plant's form.

#include <gtest/gtest.h>

#include <string>

#include "nota_devolucao/DevolucaoFixture.h"
#include "nota_devolucao/Exportadas.h"
#include "platform/rtl/Exceptions.h"
#include "printing/nota_saida_camdex/Lugar.h"

using namespace velta;
using namespace velta::test;

namespace {

class RepasseDevolucaoTest : public DevolucaoTest {};

TEST_F(RepasseDevolucaoTest, ARotinaSegueAEmpresaDaDevolucaoEmVista) {
    struct Caso {
        const char* nome;
        ExportadaDevolucao exportada;
        int emVista;         // the return in view (0: none)
        printing::Lugar xx;  // where the chosen form prints "XX"
        bool aborta;
        bool dialogo;
    };
    const Caso casos[] = {
        {"velunor 4", ex_impressao_nota_devolucao_velunor, 4, {3, 100}, true, false},
        {"velunor 5", ex_impressao_nota_devolucao_velunor, 5, {2, 85}, true, false},
        {"velunor 1", ex_impressao_nota_devolucao_velunor, 1, {6, 116}, false, false},
        {"velunor nenhuma", ex_impressao_nota_devolucao_velunor, 0, {6, 116}, false, false},
        {"continuo 4", ex_impressao_nota_devolucao_velunor_continuo, 4, {3, 100}, false, false},
        {"continuo 1", ex_impressao_nota_devolucao_velunor_continuo, 1, {2, 85}, false, false},
        {"porvenza 4", ex_impressao_nota_devolucao_velunor_porvenza, 4, {3, 100}, true, false},
        {"porvenza 5", ex_impressao_nota_devolucao_velunor_porvenza, 5, {2, 85}, true, false},
        {"porvenza 1", ex_impressao_nota_devolucao_velunor_porvenza, 1, {3, 112}, false, false},
        {"olvestre 5", ex_impressao_nota_devolucao_velunor_olvestre, 5, {2, 85}, true, false},
        {"olvestre 1", ex_impressao_nota_devolucao_velunor_olvestre, 1, {2, 115}, false, false},
        {"camdex 6", ex_impressao_nota_devolucao_camdex, 6, {4, 108}, true, true},
        {"camdex 1", ex_impressao_nota_devolucao_camdex, 1, {4, 123}, false, true},
    };
    // One return of each company; its id is its company.
    for (int empresa : {1, 4, 5, 6}) {
        Devolucao d;
        d.id = empresa;
        d.empresa = empresa;
        Cria(d);
    }
    Seleciona({1, 4, 5, 6});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        tela.devolucao = c.emVista > 0 ? rtl::Variant(c.emVista) : rtl::Variant::Null();
        const int dialogos = tela.dialogos;
        if (c.aborta)
            EXPECT_THROW(Imprime(c.exportada), rtl::EAbort);
        else
            Imprime(c.exportada);
        EXPECT_EQ(tela.dialogos, dialogos + (c.dialogo ? 1 : 0));
        ASSERT_EQ(Paginas(), 4);
        for (int pagina = 1; pagina <= 4; ++pagina)
            EXPECT_EQ(Em(pagina, c.xx.linha, c.xx.coluna, 2), "XX") << pagina;
    }
}

TEST_F(RepasseDevolucaoTest, UmaEmpresaQueNaoSeLeAvisaESegueNoFormularioDaRotina) {
    Devolucao d;
    Cria(d);
    Seleciona({1});
    // An owner that is no returns screen has no return in view to read.
    ui::Component dono(nullptr, "Dono");
    struct Caso {
        ExportadaDevolucao exportada;
        printing::Lugar xx;
    };
    // The continuous routine prints on the Sarnelo form, Porvenza on its own.
    for (const Caso& c : {Caso{ex_impressao_nota_devolucao_velunor_continuo, {2, 85}},
                          Caso{ex_impressao_nota_devolucao_velunor_porvenza, {3, 112}}}) {
        ui->ExpectMessage("Nota Fiscal não encontrada para impressão.")
            .WithCaption(".:: Advertência ::.");
        c.exportada(&dono, &rd);
        ASSERT_EQ(Paginas(), 1);
        EXPECT_EQ(Em(1, c.xx.linha, c.xx.coluna, 2), "XX");
    }
    EXPECT_EQ(Estado(1), "I 1001");
}

}  // namespace
