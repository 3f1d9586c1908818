// The second frame of the standalone forms: Aldroveno and the forms it hands
// companies 3 (Purvenzo) and 7 (Darvimo) to, numbered under the lock and
// stored once the job was handed off; the items with their product's
// observation carried over the sheets; the packaging declaration of a
// lot-controlled item; Pirvelo and its hand-off of company 3 to Quorfen.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "nota_avulsa/NotaAvulsaFixture.h"
#include "nota_devolucao/PlanosDasLeituras.h"
#include "platform/rtl/Exceptions.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Aldroveno.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Pirvelo.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Quessado.h"
#include "support/db/ServerDatabases.h"

namespace velta::test {
namespace {

class MolduraAvulsaTest : public NotaAvulsaTest {
protected:
    std::string UfDaNota(int nota) {
        return Scalar(
                   "SELECT NVL(UF, '<vazio>') FROM VELTA_MAT.NOTA_SAIDA WHERE "
                   "SEQUENCIAL_NOTA_SAIDA = " +
                   std::to_string(nota))
            .AsString();
    }
    // Item 1 of the note becomes product 101, with an observation of
    // `observacao` characters and, with `lote`, a lot-controlled material.
    void ProdutoComObservacao(int nota, int observacao, bool lote) {
        Exec(
            "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, "
            "UTILIZA_LOTE_VALIDADE) VALUES (1, 'DEFENSIVO', '" +
            std::string(lote ? "S" : "N") + "')");
        Exec("UPDATE VELTA_VEN.PRODUTO SET CODIGO_MATERIAL = 1, OBSERVACAO = '" +
             std::string(observacao, 'K') + "' WHERE CODIGO_PRODUTO = 101");
        Exec(
            "UPDATE VELTA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = 101 WHERE "
            "ID_ITEM_NOTA_SERVICO = " +
            std::to_string(nota * 100 + 1));
    }
};

// The highest company of the selection chooses the form; a hand-off ends
// the call silently.
TEST_F(MolduraAvulsaTest, AldrovenoEntregaAsEmpresas3E7AosSeusFormularios) {
    Empresa(3, "Purvenzo", "FRIG");
    Empresa(7, "Darvimo", "FRIG");
    Empresa(8, "Outra", "FRIG");
    struct Caso {
        int outra;
        bool entrega;
        int linha, coluna;  // a text only that form prints
        const char* texto;
    };
    const Caso casos[] = {
        {7, true, 15, 86, "08:30:00"}, {3, true, 1, 63, "XX"}, {8, false, 2, 63, "XX"}};
    ControlaFormulario("1");
    rtl::SetClockOverride(46358.0 + 8.5 / 24);
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.outra);
        // Printed before: each keeps its number.
        const int primeira = ++n, segunda = ++n;
        NotaAvulsa(primeira, 1, 100 + primeira, "I");
        NotaAvulsa(segunda, 1, 100 + segunda, "I", c.outra);
        Seleciona({n - 1, n});
        if (c.entrega)
            EXPECT_THROW(Imprime(ex_impressao_nota_avulsa_aldroveno), rtl::EAbort);
        else
            Imprime(ex_impressao_nota_avulsa_aldroveno);
        ASSERT_EQ(Paginas(), 2);
        EXPECT_EQ(rd.Pages()[0].Setup().columns, 166);
        EXPECT_EQ(Colocado(1, c.linha, c.coluna), c.texto);
        EXPECT_EQ(Estado(n), std::to_string(100 + n) + " I");
    }
    rtl::ClearClockOverride();
}

// Under controla_formulario 0 a new note takes the company's next number
// (999999 gives 1000001), its titles and UF with it, all stored after the
// job was handed off; a printed note keeps its number.
TEST_F(MolduraAvulsaTest, AldrovenoNumeraSobATravaEGuardaAposAEntrega) {
    ControlaFormulario("0");
    struct Caso {
        double ultimo;
        const char* uf;
        std::string numero, titulo, ufGravada;
    };
    const Caso casos[] = {{999999, "SP", "1000001", "1000001-1", "SP"},
                          {455, "EX", "456", "456-1", "<vazio>"}};
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        ++n;
        Sequencia(1, c.ultimo);
        Exec(std::string("UPDATE VELTA_VEN.ENTIDADE SET UF = '") + c.uf + "'");
        NotaAvulsa(n, 2, 0);
        Exec(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '123-1' WHERE "
            "SEQUENCIAL_TITULO_RECEBER = " +
            std::to_string(n));
        Seleciona({n});
        registro->cancelaSetup = true;
        Imprime(ex_impressao_nota_avulsa_aldroveno);
        EXPECT_EQ(Estado(n), "0 G");
        registro->cancelaSetup = false;
        Imprime(ex_impressao_nota_avulsa_aldroveno);
        EXPECT_EQ(Colocado(1, 17, 2), c.titulo);
        EXPECT_EQ(Estado(n), c.numero + " I");
        EXPECT_EQ(Sequencia(1), c.numero);
        EXPECT_EQ(NumeroTitulo(n), c.titulo);
        EXPECT_EQ(UfDaNota(n), c.ufGravada);
    }
    // Printed again: its own number, nothing written.
    Sequencia(1, 10);
    Imprime(ex_impressao_nota_avulsa_aldroveno);
    EXPECT_EQ(Estado(n), "456 I");
    EXPECT_EQ(Sequencia(1), "10");
}

// Fourteen items: thirteen on the first sheet, the carried total on line
// 35, the brought-forward line on line 22, the fourteenth on 23.
TEST_F(MolduraAvulsaTest, AldrovenoLevaAsLinhasAlemDaTrezeParaAFolhaSeguinte) {
    ControlaFormulario("1");
    NotaAvulsa(1, 14, 700);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = '" + std::string(43, 'A') + "'");
    Seleciona({1});
    Imprime(ex_impressao_nota_avulsa_aldroveno);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Colocado(1, 34, 7), "SERVICO 13");
    EXPECT_EQ(Colocado(1, 35, 28), "A TRANSPORTAR....    130,00");
    EXPECT_EQ(Colocado(1, 42, 8), "******");
    EXPECT_EQ(Colocado(1, 63, 5), "700");
    EXPECT_EQ(Colocado(2, 2, 86), "000700");
    EXPECT_EQ(Colocado(2, 7, 1), "5101-VENDA DE PRODUCAO DO");
    EXPECT_EQ(Colocado(2, 22, 1), "DE TRANSPORTE ..... 130,00");
    EXPECT_EQ(Colocado(2, 23, 7), "SERVICO 14");
    EXPECT_EQ(Colocado(2, 42, 82), "140,00");
    EXPECT_EQ(Colocado(2, 54, 1), std::string(42, 'A'));
    EXPECT_EQ(Colocado(2, 55, 1), "A");
}

// A product's observation of 55 characters takes one line, of 56 two; a
// lot-controlled item prints the packaging declaration on line 54.
TEST_F(MolduraAvulsaTest, AldrovenoImprimeAObservacaoDoProdutoEADeclaracaoDeEmbalagem) {
    ControlaFormulario("1");
    Exec("UPDATE VELTA.CONFIG_VELTA SET TEXTO_DEVOLUCAO_EMBALAGEM = ' Rua Projetada 120'");
    struct Caso {
        int observacao;
        bool lote;
        int linhaSeguinte;
    };
    for (const Caso& c : {Caso{55, false, 24}, Caso{56, true, 25}}) {
        SCOPED_TRACE(c.observacao);
        Exec("DELETE FROM VELTA_MAT.MATERIAL");
        Exec("DELETE FROM VELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        Exec("DELETE FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        Exec("DELETE FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        Exec("DELETE FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1");
        NotaAvulsa(1, 2, 5);
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = 'ENTREGAR PELA MANHA'");
        ProdutoComObservacao(1, c.observacao, c.lote);
        Seleciona({1});
        Imprime(ex_impressao_nota_avulsa_aldroveno);
        EXPECT_EQ(Colocado(1, 23, 7), std::string(55, 'K'));
        EXPECT_EQ(Colocado(1, c.linhaSeguinte, 7), "SERVICO 2");
        if (c.lote) {
            EXPECT_EQ(Colocado(1, 24, 7), "K");
            EXPECT_EQ(Colocado(1, 54, 2),
                      "Declaramos que o(s) produto(s) está(ao) adequadamente embala");
            EXPECT_NE(rd.Text().find("Rua Projetada 120"), std::string::npos);
        } else {
            EXPECT_EQ(Colocado(1, 54, 1), "ENTREGAR PELA MANHA");
        }
    }
}

// Company 7: numbered whatever controla_formulario says, 19 items a sheet
// with the whole header again on the next.
TEST_F(MolduraAvulsaTest, DarvimoNumeraSempreEQuebraAposDezenoveItens) {
    Empresa(7, "Darvimo", "FRIG");
    ControlaFormulario("1");
    Sequencia(7, 40);
    NotaAvulsa(1, 20, 0, "G", 7);
    Seleciona({1});
    EXPECT_THROW(Imprime(ex_impressao_nota_avulsa_aldroveno), rtl::EAbort);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Colocado(1, 36, 14), "SERVICO 19");
    EXPECT_EQ(Colocado(1, 37, 28), "A TRANSPORTAR....    190,00");
    EXPECT_EQ(Colocado(1, 46, 2), std::string(40, '*'));
    EXPECT_EQ(Colocado(2, 11, 2), "ACOUGUE BOM CORTE LTDA");
    EXPECT_EQ(Colocado(2, 18, 28), "DE TRANSPORTE ..... 190,00");
    EXPECT_EQ(Colocado(2, 19, 14), "SERVICO 20");
    EXPECT_EQ(Colocado(2, 43, 6), "0,00");
    EXPECT_EQ(Colocado(2, 43, 75), "200,00");
    EXPECT_EQ(Estado(1), "41 I");
    EXPECT_EQ(Sequencia(7), "41");
}

// The run keeps its per-note queries from note to note: each note prints
// its own items, ISS and client's registration on each of its sheets.
TEST_F(MolduraAvulsaTest, DarvimoCadaNotaDaSelecaoImprimeSoOQueESeu) {
    Empresa(7, "Darvimo", "FRIG");
    Sequencia(7, 40);
    NotaAvulsa(1, 21, 0, "G", 7);
    NotaAvulsa(2, 2, 0, "G", 7);
    Exec(
        "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "TIPO_IMPOSTO, BASE_CALCULO, VALOR_IMPOSTO) VALUES (1, 2, 11, 20, 1)");
    Seleciona({1, 2});
    EXPECT_THROW(Imprime(ex_impressao_nota_avulsa_aldroveno), rtl::EAbort);
    ASSERT_EQ(Paginas(), 3);
    const std::string inscricao = Colocado(1, 15, 63);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(Colocado(p, 11, 2), "ACOUGUE BOM CORTE LTDA") << p;
        EXPECT_EQ(Colocado(p, 15, 63), inscricao) << p;
    }
    EXPECT_EQ(Colocado(2, 19, 14), "SERVICO 20");
    EXPECT_EQ(Colocado(2, 20, 14), "SERVICO 21");
    EXPECT_EQ(Colocado(2, 43, 6), "0,00");
    EXPECT_EQ(Colocado(2, 43, 75), "210,00");
    EXPECT_EQ(Colocado(3, 18, 14), "SERVICO 1");
    EXPECT_EQ(Colocado(3, 19, 14), "SERVICO 2");
    EXPECT_EQ(Colocado(3, 20, 14), "<nada>");
    EXPECT_EQ(Colocado(3, 43, 6), "20,00");
    EXPECT_EQ(Colocado(3, 43, 21), "1,00");
    EXPECT_EQ(Colocado(3, 43, 75), "20,00");
    EXPECT_EQ(Estado(2), "42 I");
}

// Among several products, each item joins the product of its own code (the
// item keeps the code as a number, the product as a text), found through
// the code's index rather than a pass over the products for each item.
TEST_F(MolduraAvulsaTest, DarvimoJuntaCadaItemAoProdutoDoSeuCodigoPeloIndice) {
    Empresa(7, "Darvimo", "FRIG");
    Sequencia(7, 40);
    NotaAvulsa(1, 3, 0, "G", 7);
    // Items 1 to 3 carry the codes 201 to 203.
    for (const auto& [seq, codigo] :
         {std::pair{901, "203"}, std::pair{902, "2010"}, std::pair{903, "201"},
          std::pair{904, "202"}, std::pair{905, "20"}})
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "OBSERVACAO) VALUES (" +
            std::to_string(seq) + ", '" + codigo + "', 'P" + codigo + "', 'OBS " + codigo + "')");
    Seleciona({1});
    const auto imprime = [this] {
        EXPECT_THROW(Imprime(ex_impressao_nota_avulsa_aldroveno), rtl::EAbort);
    };
    if (velta::testing::OnServer()) {
        imprime();
    } else {
        const auto planos = PlanosDasLeituras(Db().Handle(), "VELTA_VEN__PRODUTO", imprime);
        ASSERT_FALSE(planos.empty());
        for (const PlanoDaLeitura& p : planos) {
            EXPECT_EQ(p.passos.find("SCAN P"), std::string::npos) << p.sql << "\n" << p.passos;
            EXPECT_NE(p.passos.find("IX_PRODUTO_CODIGO"), std::string::npos) << p.sql << "\n"
                                                                             << p.passos;
        }
    }
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Colocado(1, 18, 14), "SERVICO 1");
    EXPECT_EQ(Colocado(1, 19, 5), "OBS 201");
    EXPECT_EQ(Colocado(1, 20, 14), "SERVICO 2");
    EXPECT_EQ(Colocado(1, 21, 5), "OBS 202");
    EXPECT_EQ(Colocado(1, 22, 14), "SERVICO 3");
    EXPECT_EQ(Colocado(1, 23, 5), "OBS 203");
}

// A note of a rural property prints the city of the property's postal code,
// found by the city's id through its index (no index built for the run).
TEST_F(MolduraAvulsaTest, DarvimoAchaACidadeDoCepDaPropriedadePeloIndice) {
    Empresa(7, "Darvimo", "FRIG");
    Sequencia(7, 40);
    NotaAvulsa(1, 1, 0, "G", 7);
    // The postal code names city 3: the id of RIO VERDE, the code of MINEIROS.
    for (const auto& [codigo, id, nome] :
         {std::tuple{1, 3, "RIO VERDE"}, std::tuple{2, 1, "JATAI"}, std::tuple{3, 2, "MINEIROS"}})
        Exec("INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, ID_CIDADE, DESCRICAO, UF) VALUES (" +
             std::to_string(codigo) + ", " + std::to_string(id) + ", '" + nome + "', 'GO')");
    Exec("INSERT INTO VELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('75900-000', 3)");
    Exec(
        "INSERT INTO VELTA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, CEP) "
        "VALUES (9, 'FAZENDA', 'KM 12', '75900-000')");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 9");
    Seleciona({1});
    const auto imprime = [this] {
        EXPECT_THROW(Imprime(ex_impressao_nota_avulsa_aldroveno), rtl::EAbort);
    };
    if (velta::testing::OnServer()) {
        imprime();
    } else {
        const auto planos = PlanosDasLeituras(Db().Handle(), "VELTA_FIN__CIDADE", imprime);
        ASSERT_FALSE(planos.empty());
        for (const PlanoDaLeitura& p : planos) {
            EXPECT_EQ(p.passos.find("AUTOMATIC"), std::string::npos) << p.sql << "\n" << p.passos;
            EXPECT_NE(p.passos.find("IX_CIDADE_ID_CIDADE"), std::string::npos) << p.sql << "\n"
                                                                               << p.passos;
        }
    }
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Colocado(1, 15, 2), "RIO VERDE");
}

// Company 3: services in their own area, five a sheet; the brought-forward
// line moves the next sheet's services one line down.
TEST_F(MolduraAvulsaTest, PurvenzoLevaOSextoServicoParaAFolhaSeguinte) {
    Empresa(3, "Purvenzo", "FRIG");
    NotaAvulsa(1, 6, 0, "G", 3);
    Exec("UPDATE VELTA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'S'");
    Exec(
        "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "TIPO_IMPOSTO, ALIQUOTA, VALOR_IMPOSTO) VALUES (1, 1, 1, 12, 5)");
    Exec(
        "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "TIPO_IMPOSTO, ALIQUOTA, VALOR_IMPOSTO) VALUES (2, 1, 1, 12, 0)");
    Seleciona({1});
    EXPECT_THROW(Imprime(ex_impressao_nota_avulsa_aldroveno), rtl::EAbort);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Colocado(1, 33, 2), "SERVIÇO 1");
    EXPECT_EQ(Colocado(1, 37, 2), "SERVIÇO 5");
    EXPECT_EQ(Colocado(1, 21, 28), "A TRANSPORTAR....    50,00");
    EXPECT_EQ(Colocado(1, 62, 5), "1");
    EXPECT_EQ(Colocado(2, 1, 86), "000001");
    EXPECT_EQ(Colocado(2, 21, 1), "DE TRANSPORTE ..... 50,00");
    EXPECT_EQ(Colocado(2, 35, 2), "SERVIÇO 6");
    EXPECT_EQ(Colocado(2, 38, 82), "60,00");
    EXPECT_EQ(Colocado(2, 41, 82), "0,00");
    EXPECT_EQ(Colocado(2, 53, 2), "<nada>");  // ICMS withholds nothing
    EXPECT_EQ(Estado(1), "1 I");
}

// Company 3 goes to Quorfen; otherwise 20 lines print and 21 refuse the
// note with nothing printed or stored.
TEST_F(MolduraAvulsaTest, PirveloEntregaAEmpresa3AoQuorfenERecusaMaisDeVinteLinhas) {
    Empresa(3, "Quorfen", "FRIG");
    NotaAvulsa(1, 1, 31, "G", 3);
    Seleciona({1});
    EXPECT_THROW(Imprime(ex_impressao_nota_avulsa_pirvelo), rtl::EAbort);
    EXPECT_EQ(registro->previews, 1);  // the Quorfen form's preview
    EXPECT_EQ(rd.Pages()[0].Setup().rows, 100);

    // The Quorfen form left the component's preview on; this job prints.
    rd.OpcoesPreview.Preview = false;
    NotaAvulsa(2, 19, 32);
    // An ICMS base without ICMS (an exempt rate) prints as 0.
    Exec(
        "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "TIPO_IMPOSTO,"
        " BASE_CALCULO, VALOR_IMPOSTO) VALUES (1, 2, 1, 500, 0)");
    Seleciona({2});
    Imprime(ex_impressao_nota_avulsa_pirvelo);
    EXPECT_EQ(Colocado(1, 60, 23), "0,00");
    EXPECT_EQ(Colocado(1, 7, 106), "000032");
    EXPECT_EQ(Colocado(1, 34, 20), "SERVICO 1");
    EXPECT_EQ(Colocado(1, 54, 20), "SERVICO PRESTADO CONFORME CONTRATO");
    EXPECT_EQ(Estado(2), "32 I");
    EXPECT_EQ(Sequencia(1), "32");

    NotaAvulsa(3, 20, 33);
    Seleciona({3});
    ui->ExpectMessage("A nota possui mais itens que o permitido!");
    EXPECT_THROW(Imprime(ex_impressao_nota_avulsa_pirvelo), rtl::EAbort);
    EXPECT_EQ(Estado(3), "33 G");
    EXPECT_EQ(Sequencia(1), "32");
}

// The screen's dialog, then the preview; the number read under the lock is
// stored only when the job is printed from the preview. Fifteen items break
// after the fourteenth on line 42; the company's parameters choose the mark,
// the IPI columns and the transport-service block.
TEST_F(MolduraAvulsaTest, QuessadoNumeraAoImprimirDaVisualizacaoComOsParametrosDaEmpresa) {
    ControlaFormulario("0");
    Sequencia(1, 80);
    rd.TamanhoQteLinhas = 72;
    rd.TamanhoQteColunas = 170;
    rd.FonteTamanhoPadrao = textprint::Pitch::S20cpp;
    NotaAvulsa(1, 15, 0);
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET FRETE = 500, ALIQUOTA_FRETE = 12");
    Exec(
        "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT 1 FROM DUAL WHERE NOT EXISTS "
        "(SELECT 1 FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1)");
    Seleciona({1});
    tela.confirma = false;
    Imprime(ex_impressao_nota_avulsa_quessado);
    EXPECT_EQ(Paginas(), 0);
    tela.confirma = true;
    struct Caso {
        int tipo, ipi;
        const char* xx;
        int colunaPeso;
        bool imprime;
    };
    const Caso casos[] = {{3, 1, "XX", 70, false}, {2, 0, "<nada>", 77, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        Exec("UPDATE VELTA_VEN.PARAMETROS SET IMPRIME_TIPO_NOTA = " + std::to_string(c.tipo) +
             ", IMPRIME_IPI_NOTA = " + std::to_string(c.ipi) +
             ", PERCENTUAL_BASE = 10, IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
        if (c.imprime)
            ui->ExpectPreview().Answer(ui::mrOk);
        Imprime(ex_impressao_nota_avulsa_quessado);
        ASSERT_EQ(Paginas(), 2);
        EXPECT_EQ(rd.Pages()[0].Setup().columns, 170);
        EXPECT_EQ(Colocado(1, 7, 148), "000081");
        EXPECT_EQ(Colocado(1, 8, 105), c.xx);
        EXPECT_EQ(Colocado(2, 8, 105), c.xx);
        EXPECT_EQ(Colocado(1, 41, 15), "SERVICO 14");
        EXPECT_EQ(Colocado(1, 28, c.colunaPeso), "       2,500");
        EXPECT_EQ(Colocado(1, 42, 28), "A TRANSPORTAR....    140,00");
        EXPECT_EQ(Colocado(1, 45, 26), "******");
        EXPECT_EQ(Colocado(2, 27, 10), "DE TRANSPORTE .....  140,00");
        EXPECT_EQ(Colocado(2, 28, 15), "SERVICO 15");
        EXPECT_EQ(Colocado(2, 59, 10), "BASE DE CALCULO    R$               50,00");
        EXPECT_EQ(Colocado(2, 60, 10), "ICMS A SER RETIDO  R$                6,00");
        EXPECT_EQ(Estado(1), c.imprime ? "81 I" : "0 G");
    }
    EXPECT_EQ(Sequencia(1), "81");
    EXPECT_EQ(NumeroTitulo(1), "81-1");
}

}  // namespace
}  // namespace velta::test
