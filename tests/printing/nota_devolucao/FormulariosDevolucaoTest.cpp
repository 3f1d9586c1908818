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

// Runs the exported layouts against the fixture's database and reads the finished job back from
// rd, either whole against golden files or box by box through Em. Returns are made with Cria and
// put on the key list with Seleciona before Imprime is called. The tests loop over a table of
// layouts or clients within one database, so what one pass writes is still there for the next.
class FormulariosDevolucaoTest : public DevolucaoTest {};

// The name is the trace label, the stem of both golden files (crivetta.txt and crivetta.estilos)
// and the key that decides whether a preview is expected, so renaming an entry means renaming its
// files.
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
        {"sorbique", ex_impressao_nota_devolucao_sorbique},
        {"gravunel", ex_impressao_nota_devolucao_gravunel},
    };
    // The defaults have one invoice, no discount and no observation, which would leave those parts
    // of the golden files single or empty.
    Devolucao d;
    d.itens = 3;
    d.notas = 2;
    d.desconto = 7.5;
    d.observacoes = "DEVOLUCAO PARCIAL\r\nCONFORME LAUDO 12/2026";
    Cria(d);
    // BAIRRO is NULL, so the golden files also fix what a form prints for a missing part of the
    // address. The doubled quote stores D'ALVA.
    Exec(
        "INSERT INTO VELTA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, BAIRRO, CIDADE, "
        "CEP, UF, INSCRICAO_PRODUTOR) VALUES (31, 'ESTRADA DO D''ALVA KM 4', NULL, 'MOCOCA', "
        "'13730-000', 'SP', '123.456.789')");
    tela.propriedade = rtl::Variant(31);
    // Under form control tarsilo prints the inbound note's number, 1001 for return 1, instead of
    // drawing the next one of its series, so its golden text does not depend on numbers used
    // before.
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 1");
    Seleciona({1});
    for (const Formulario& f : formularios) {
        SCOPED_TRACE(f.nome);
        // These two layouts show a preview, and the answer must be queued before Imprime because
        // the call runs to its end in one go.
        if (std::string(f.nome) == "quessado" || std::string(f.nome) == "gravunel")
            ui->ExpectPreview().Answer(ui::mrOk);
        Imprime(f.exportada);
        ComparaGolden(std::string(f.nome) + ".txt", rd.Text());
        ComparaGolden(std::string(f.nome) + ".estilos", EstilosDasPaginas(rd));
        // Puts the return back to not yet printed. Without this, each layout after the first could
        // meet a return already marked 'I' and treat it as a reprint.
        Exec("UPDATE VELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'P', NUMERO_NOTA_ENTRADA = NULL");
    }
}

// Each case gives the return one invoice more than the form lists, so the last listed row must be
// filled and the row below it blank. For crivetta, 6 invoices put the heading on row 55 and number
// 5015 on row 60, and leave row 61 empty.
TEST_F(FormulariosDevolucaoTest, OBlocoDeReferenciaListaAsNotasQueOFormularioComporta) {
    struct Caso {
        const char* nome;
        ExportadaDevolucao exportada;
        int notas;
        // The heading's row, the column shared by the whole block, and how many invoice rows
        // follow the heading.
        int primeira, coluna, listadas;
    };
    const Caso casos[] = {
        {"crivetta", ex_impressao_nota_devolucao_velunor_crivetta, 6, 55, 5, 5},
        {"sarnelo", ex_impressao_nota_devolucao_velunor_sarnelu, 10, 51, 5, 9},
        {"velunor", ex_impressao_nota_devolucao_velunor, 7, 72, 2, 6},
        {"tessadino", ex_impressao_nota_devolucao_tessadino, 7, 72, 12, 6},
        {"ulmazo", ex_ImpressaoNotaDevolucaoUlmazo, 12, 74, 12, 11},
        {"porvenza", ex_impressao_nota_devolucao_velunor_porvenza, 10, 68, 3, 9},
        {"olvestre", ex_impressao_nota_devolucao_velunor_olvestre, 14, 64, 3, 13},
        {"camdex", ex_impressao_nota_devolucao_camdex, 5, 53, 23, 4},
    };
    // Ids two apart: a return's invoices are its id times ten plus 1 to 14.
    int id = -1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Devolucao d;
        // Ids run 1, 3, 5 up to 15. The seventh case, id 13 with 14 invoices, uses 5131 to 5144,
        // and an id of 14 would already start at 5141.
        d.id = id += 2;
        d.notas = c.notas;
        Cria(d);
        Seleciona({d.id});
        Imprime(c.exportada);
        EXPECT_EQ(Em(1, c.primeira, c.coluna, 30), "ENTRADA DEVOLUCAO REFERENTE A:");
        EXPECT_EQ(Em(1, c.primeira + 1, c.coluna, 16), "NOTA FISCAL Nro.");
        // The day expected for invoice n is 20 + n % 9: the 5th has 25/11/2026, the 9th 20/11/2026
        // and the 11th 22/11/2026. With a four-digit number the line is exactly 44 characters
        // long.
        EXPECT_EQ(Em(1, c.primeira + c.listadas, c.coluna, 44),
                  "NOTA FISCAL Nro. " + std::to_string(5000 + d.id * 10 + c.listadas) +
                      " EMITIDA EM: 2" + std::to_string(c.listadas % 9) + "/11/2026");
        EXPECT_EQ(Em(1, c.primeira + c.listadas + 1, c.coluna, 17), "");
    }
    // A return without returned invoices prints no block.
    Exec("DELETE FROM VELTA_VEN.DEVOLUCAO_CLIENTE_NOTA WHERE ID_DEVOLUCAO_CLIENTE = 1");
    // Return 1 went through this same layout in the first case, so only the missing invoices can
    // empty row 55, where the heading stood.
    Seleciona({1});
    Imprime(ex_impressao_nota_devolucao_velunor_crivetta);
    EXPECT_EQ(Linha(1, 55), "");
}

TEST_F(FormulariosDevolucaoTest, OsFormulariosSemSubstituicaoMostramZeroNasCaixas) {
    struct Caso {
        const char* nome;
        ExportadaDevolucao exportada;
        // linha1 is the row of the two substitution boxes, at columns base and imposto; linha2 is
        // the row of the box at column seguro.
        int linha1, base, imposto, linha2, seguro;
        // One text serves both boxes because base and value are both set to 80. Crivetta prints
        // that amount, while the other four forms print zero whatever is stored.
        const char* substituicao;
    };
    const Caso casos[] = {
        {"crivetta", ex_impressao_nota_devolucao_velunor_crivetta, 43, 75, 101, 45, 46, "80,00"},
        {"sarnelo", ex_impressao_nota_devolucao_velunor_sarnelu, 39, 75, 101, 41, 46, "0,00"},
        {"galvorim", ex_ImpressaoNotaDevolucaoGalvorim, 41, 85, 115, 43, 54, "0,00"},
        {"tessadino", ex_impressao_nota_devolucao_tessadino, 57, 83, 111, 59, 52, "0,00"},
        {"ulmazo", ex_ImpressaoNotaDevolucaoUlmazo, 58, 83, 111, 61, 52, "0,00"},
    };
    Devolucao d;
    Cria(d);
    // A box filled from VALOR_IMPOSTO would show 45 and match neither expected text.
    Exec(
        "UPDATE VELTA_MAT.TRIBUTACAO_ENTRADA SET BASE_SUBSTITUICAO = 80, VALOR_SUBSTITUICAO = 80, "
        "VALOR_IMPOSTO = 45");
    Seleciona({1});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Imprime(c.exportada);
        // Em cuts trailing blanks only, so the column given must be that of the first digit; one
        // column too far left would return a leading blank and fail.
        EXPECT_EQ(Em(1, c.linha1, c.base, 8), c.substituicao);
        EXPECT_EQ(Em(1, c.linha1, c.imposto, 8), c.substituicao);
        EXPECT_EQ(Em(1, c.linha2, c.seguro, 4), "0,00");
    }
}

TEST_F(FormulariosDevolucaoTest, ODocumentoDoClienteSaiComAMascaraDaReceita) {
    struct Caso {
        const char* nome;
        const char* cliente;  // the client's columns
        const char* calculo;  // CALCULO_FATURAMENTO
        // What the form must show. The width of 18 read below is the full length of a masked CNPJ;
        // a masked CPF has 14 characters and the blanks after it are cut.
        const char *documento, *inscricao, *uf;
    };
    const Caso casos[] = {
        {"empresa", "TIPO_PESSOA = 'J', CGC = '11222333000181'", "METODO_A", "11.222.333/0001-81",
         "110042490114", "SP"},
        {"pessoa", "TIPO_PESSOA = 'F', CGC = '12345678909'", "METODO_A", "123.456.789-09",
         "110042490114", "SP"},
        // The entity's number, its punctuation stripped.
        {"entidade", "TIPO_PESSOA = 'J', CGC = NULL", "METODO_C", "11.222.333/0001-81",
         "110042490114", "SP"},
        // A foreign client: no number, registration, postal code or state.
        {"exterior", "TIPO_PESSOA = 'J', UF = 'EX'", "METODO_A", "", "", ""},
    };
    Devolucao d;
    Cria(d);
    Seleciona({1});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Comes before the case's own columns, which may set UF to 'EX'; in the other order every
        // client would be printed as one from SP.
        Exec("UPDATE VELTA_FIN.CLIENTE SET UF = 'SP'");
        Exec("UPDATE VELTA_FIN.CLIENTE SET " + std::string(c.cliente));
        Exec("UPDATE VELTA.CONFIG_VELTA SET CALCULO_FATURAMENTO = '" + std::string(c.calculo) +
             "'");
        Imprime(ex_impressao_nota_devolucao_velunor_crivetta);
        EXPECT_EQ(Em(1, 11, 92, 18), c.documento);
        EXPECT_EQ(Em(1, 15, 92, 12), c.inscricao);
        EXPECT_EQ(Em(1, 15, 83, 2), c.uf);
        // An empty state marks the foreign client, whose postal code must be blank too.
        EXPECT_EQ(Em(1, 13, 104, 9), std::string(c.uf).empty() ? "" : "13010-000");
    }
}

}  // namespace
