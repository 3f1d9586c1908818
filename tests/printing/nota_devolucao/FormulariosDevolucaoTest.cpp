// Each return-note form prints every field of a return at its own places:
// the header (the rural property's address in place of the client's), the
// rows with a discount after the products, the note's observation, the
// totals, the carrier, the returned invoices and the closing fields.

#include <gtest/gtest.h>

#include <string>

#include "nota_devolucao/DevolucaoFixture.h"
#include "nota_devolucao/Exportadas.h"

using namespace velta;
using namespace velta::test;

namespace {

class FormulariosDevolucaoTest : public DevolucaoTest {};

struct Formulario {
    const char* nome;
    ExportadaDevolucao exportada;
};

TEST_F(FormulariosDevolucaoTest, CadaFormularioImprimeOsCamposNosSeusLugares) {
    const Formulario formularios[] = {
        {"crivetta", ex_impressao_nota_devolucao_velunor_crivetta},
        {"sarnelo", ex_impressao_nota_devolucao_velunor_sarnelu},
        {"velunor", ex_impressao_nota_devolucao_velunor},
        {"galvorim", ex_ImpressaoNotaDevolucaoGalvorim},
        {"tessadino", ex_impressao_nota_devolucao_tessadino},
        {"ulmazo", ex_ImpressaoNotaDevolucaoUlmazo},
        {"porvenza", ex_impressao_nota_devolucao_velunor_porvenza},
        {"olvestre", ex_impressao_nota_devolucao_velunor_olvestre},
        {"camdex", ex_impressao_nota_devolucao_camdex},
        {"tarsilo", ex_impressao_nota_devolucao_tarsilo},
        {"ortivanenorte", ex_impressao_nota_devolucao_ortivanenorte},
        {"quessado", ex_impressao_nota_devolucao_quessado},
    };
    Devolucao d;
    d.itens = 3;
    d.notas = 2;
    d.desconto = 7.5;
    d.observacoes = "DEVOLUCAO PARCIAL\r\nCONFORME LAUDO 12/2026";
    Cria(d);
    Exec(
        "INSERT INTO VELTA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, BAIRRO, CIDADE, "
        "CEP, UF, INSCRICAO_PRODUTOR) VALUES (31, 'ESTRADA DO D''ALVA KM 4', NULL, 'MOCOCA', "
        "'13730-000', 'SP', '123.456.789')");
    tela.propriedade = rtl::Variant(31);
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 1");
    Seleciona({1});
    for (const Formulario& f : formularios) {
        SCOPED_TRACE(f.nome);
        if (std::string(f.nome) == "quessado")
            ui->ExpectPreview().Answer(ui::mrOk);
        Imprime(f.exportada);
        ComparaGolden(std::string(f.nome) + ".txt", rd.Text());
        ComparaGolden(std::string(f.nome) + ".estilos", EstilosDasPaginas(rd));
        Exec("UPDATE VELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'P', NUMERO_NOTA_ENTRADA = NULL");
    }
}

}  // namespace
