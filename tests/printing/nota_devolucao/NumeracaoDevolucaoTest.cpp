// What a run of return notes stores: a return printed for the first time is
// marked 'I' with its number and raises its company's last number, never
// lowering it, once the job was handed off; reprints and cancelled returns
// write nothing; a return with more rows than its form holds refuses the
// whole run; numbering layouts draw the company's next numbers under the
// lock, the run's earlier ones counted.

#include <gtest/gtest.h>

#include <string>

#include "nota_devolucao/DevolucaoFixture.h"
#include "nota_devolucao/Exportadas.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

class NumeracaoDevolucaoTest : public DevolucaoTest {};

const std::string kObservacao250(250, 'O');

TEST_F(NumeracaoDevolucaoTest, ASituacaoDecideOQueAImpressaoGrava) {
    struct Caso {
        const char* situacao;
        double ultimo;
        const char* estado;
        const char* sequencia;
    };
    const Caso casos[] = {
        {"P", 900, "I 1001", "1001"},
        {"I", 900, "I ", "900"},
        {"C", 900, "C ", "900"},
        // The company's last number is never lowered.
        {"P", 2000, "I 1001", "2000"},
    };
    Devolucao d;
    Cria(d);
    Seleciona({1});
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + " " + std::to_string(c.ultimo));
        Exec("UPDATE VELTA_VEN.DEVOLUCAO_CLIENTE SET NUMERO_NOTA_ENTRADA = NULL, SITUACAO = '" +
             std::string(c.situacao) + "'");
        Sequencia(1, c.ultimo);
        const int antes = registro->impressoes;
        Imprime(ex_impressao_nota_devolucao_velunor_crivetta);
        EXPECT_EQ(registro->impressoes, antes + 1);
        EXPECT_EQ(Em(1, 3, 120, 6), "001001");
        EXPECT_EQ(Estado(1), c.estado);
        EXPECT_EQ(Sequencia(1), c.sequencia);
    }
}

TEST_F(NumeracaoDevolucaoTest, UmaNotaComMaisLinhasQueOFormularioRecusaAExecucaoInteira) {
    struct Caso {
        const char* nome;
        ExportadaDevolucao exportada;
        int itens;
        bool observacao;
        bool recusa;
    };
    const Caso casos[] = {
        {"crivetta 20", ex_impressao_nota_devolucao_velunor_crivetta, 20, false, false},
        {"crivetta 21", ex_impressao_nota_devolucao_velunor_crivetta, 21, false, true},
        // An observation of 250 characters takes three rows.
        {"crivetta 17+3", ex_impressao_nota_devolucao_velunor_crivetta, 17, true, false},
        {"crivetta 18+3", ex_impressao_nota_devolucao_velunor_crivetta, 18, true, true},
        {"sarnelo 18", ex_impressao_nota_devolucao_velunor_sarnelu, 18, false, false},
        {"sarnelo 19", ex_impressao_nota_devolucao_velunor_sarnelu, 19, false, true},
        {"velunor 21", ex_impressao_nota_devolucao_velunor, 21, false, true},
        {"galvorim 13", ex_ImpressaoNotaDevolucaoGalvorim, 13, false, false},
        {"galvorim 14", ex_ImpressaoNotaDevolucaoGalvorim, 14, false, true},
        {"tessadino 21", ex_impressao_nota_devolucao_tessadino, 21, false, true},
        {"ortivanenorte 14", ex_impressao_nota_devolucao_ortivanenorte, 14, false, false},
        {"ortivanenorte 15", ex_impressao_nota_devolucao_ortivanenorte, 15, false, true},
        {"quessado 13", ex_impressao_nota_devolucao_quessado, 13, false, false},
        {"quessado 14", ex_impressao_nota_devolucao_quessado, 14, false, true},
    };
    int id = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A return that fits, then the one of the case, in one run.
        Devolucao cabe;
        cabe.id = id++;
        Cria(cabe);
        Devolucao d;
        d.id = id++;
        d.itens = c.itens;
        if (c.observacao)
            d.observacoes = kObservacao250;
        Cria(d);
        Seleciona({cabe.id, d.id});
        const int antes = registro->impressoes;
        if (c.recusa) {
            ui->ExpectMessage("A nota possui mais itens que o permitido!");
            EXPECT_THROW(Imprime(c.exportada), rtl::EAbort);
            EXPECT_EQ(registro->impressoes, antes);
            EXPECT_EQ(Estado(cabe.id), "P ");
            EXPECT_EQ(Estado(d.id), "P ");
        } else {
            if (c.exportada == ex_impressao_nota_devolucao_quessado)
                ui->ExpectPreview().Answer(ui::mrOk);
            Imprime(c.exportada);
            EXPECT_EQ(registro->impressoes, antes + 1);
            EXPECT_EQ(Estado(cabe.id).substr(0, 1), "I");
            EXPECT_EQ(Estado(d.id).substr(0, 1), "I");
            EXPECT_EQ(Paginas(), 2);
        }
        EXPECT_FALSE(rd.Aberto());
        EXPECT_FALSE(Db().InTransaction());
    }
}

TEST_F(NumeracaoDevolucaoTest, AObservacaoDaNotaImprimeEmPedacosAbaixoDasLinhas) {
    Devolucao d;
    d.observacoes = kObservacao250;
    Cria(d);
    Seleciona({1});
    Imprime(ex_impressao_nota_devolucao_velunor_crivetta);
    // Rows on 22 to 24 (with no discount), a line skipped, then 122, 122, 6.
    EXPECT_EQ(Em(1, 24, 6, 7), "    103");
    EXPECT_EQ(Linha(1, 25), "");
    EXPECT_EQ(Em(1, 26, 16, 200), std::string(122, 'O'));
    EXPECT_EQ(Em(1, 27, 16, 200), std::string(122, 'O'));
    EXPECT_EQ(Em(1, 28, 16, 200), std::string(6, 'O'));
}

TEST_F(NumeracaoDevolucaoTest, UmaListaVaziaAbreEFechaUmTrabalhoVazio) {
    Seleciona({});
    Imprime(ex_impressao_nota_devolucao_velunor_crivetta);
    EXPECT_EQ(registro->impressoes, 1);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(rd.Text().find_first_not_of(" \n\f"), std::string::npos);
}

TEST_F(NumeracaoDevolucaoTest, UmaGravacaoRecusadaNaoImprimeEUmaImpressaoRecusadaDizOQueFicou) {
    Devolucao d;
    Cria(d);
    Seleciona({1});
    EntregaComFalhas c;
    c.tabela = "VELTA_VEN__DEVOLUCAO_CLIENTE";
    c.quando = "NEW.SITUACAO = 'I'";
    c.estado = [this] { return Estado(1); };
    c.antes = "P ";
    c.depois = "I 1001";
    c.numero = "001001";
    c.formularios = "notas de devolução 001001";
    c.imprime = [this](const std::string& erro) {
        EsperaErro([this] { Imprime(ex_impressao_nota_devolucao_velunor_crivetta); }, erro);
    };
    FalhasDaEntrega(c);
}

TEST_F(NumeracaoDevolucaoTest, TarsiloNumeraASerieSeisSobATrava) {
    // Company 1's highest note of series 6 is 700.
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "ORIGEM, SITUACAO, ESPECIE, SERIE) VALUES (99, 1, 700, 'A', 'I', 'NF', '6')");
    for (int id : {1, 2}) {
        Devolucao d;
        d.id = id;
        Cria(d);
    }
    // The third's inbound note is printed already: it prints its own number.
    Devolucao impressa;
    impressa.id = 3;
    impressa.situacaoNota = "I";
    Cria(impressa);
    Seleciona({1, 2, 3});
    Imprime(ex_impressao_nota_devolucao_tarsilo);
    EXPECT_EQ(tela.dialogos, 1);
    EXPECT_EQ(Estado(1), "I 701");
    EXPECT_EQ(Estado(2), "I 702");
    EXPECT_EQ(Estado(3), "P ");
    EXPECT_EQ(Em(3, 4, 144, 6), "001003");
    // A later run goes on past the numbers printed; a reprint keeps its own.
    Devolucao outra;
    outra.id = 4;
    Cria(outra);
    Seleciona({1, 4});
    Imprime(ex_impressao_nota_devolucao_tarsilo);
    EXPECT_EQ(Em(1, 4, 144, 6), "000701");
    EXPECT_EQ(Estado(4), "I 703");
    // Under form control every return prints its inbound note's number.
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 1");
    Devolucao controlada;
    controlada.id = 5;
    Cria(controlada);
    Seleciona({5});
    Imprime(ex_impressao_nota_devolucao_tarsilo);
    EXPECT_EQ(Estado(5), "I 1005");
}

TEST_F(NumeracaoDevolucaoTest, OrtivaneNorteEQuessadoNumeramPelaSequenciaDaEmpresa) {
    struct Caso {
        const char* nome;
        ExportadaDevolucao exportada;
        // A return whose inbound note is cancelled: marked or not.
        const char* cancelada;
    };
    const Caso casos[] = {
        {"ortivanenorte", ex_impressao_nota_devolucao_ortivanenorte, "P "},
        {"quessado", ex_impressao_nota_devolucao_quessado, "I 1003"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM VELTA_VEN.DEVOLUCAO_CLIENTE");
        Exec("DELETE FROM VELTA_MAT.NOTA_ENTRADA");
        Exec("DELETE FROM VELTA_VEN.DEVOLUCAO_CLIENTE_NOTA");
        Exec("DELETE FROM VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM");
        Exec("DELETE FROM VELTA_MAT.TRIBUTACAO_ENTRADA");
        Exec("DELETE FROM VELTA_MAT.NOTA_SAIDA");
        Exec("DELETE FROM VELTA_VEN.ITEM_SAIDA_PRODUTO");
        Sequencia(1, 40);
        for (int id : {1, 2}) {
            Devolucao d;
            d.id = id;
            Cria(d);
        }
        Devolucao cancelada;
        cancelada.id = 3;
        cancelada.situacaoNota = "C";
        Cria(cancelada);
        Seleciona({1, 2, 3});
        // A cancelled dialog opens nothing.
        tela.confirma = false;
        const int impressoes = registro->impressoes, dialogos = tela.dialogos;
        Imprime(c.exportada);
        EXPECT_FALSE(rd.Aberto());
        EXPECT_EQ(registro->impressoes, impressoes);
        EXPECT_EQ(tela.dialogos, dialogos + 1);
        tela.confirma = true;
        const bool preview = c.exportada == ex_impressao_nota_devolucao_quessado;
        if (preview) {
            // Shown and closed without printing: nothing drawn for good.
            ui->ExpectPreview();
            Imprime(c.exportada);
            EXPECT_EQ(Estado(1), "P ");
            EXPECT_EQ(Sequencia(1), "40");
            ui->ExpectPreview().Answer(ui::mrOk);
        }
        Imprime(c.exportada);
        EXPECT_EQ(Estado(1), "I 41");
        EXPECT_EQ(Estado(2), "I 42");
        EXPECT_EQ(Estado(3), c.cancelada);
        EXPECT_EQ(Sequencia(1), preview ? "1003" : "42");
        // A reprint prints the stored number and draws none.
        Exec(
            "UPDATE VELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'C' WHERE ID_DEVOLUCAO_CLIENTE = 3");
        Seleciona({2});
        if (preview)
            ui->ExpectPreview().Answer(ui::mrOk);
        Imprime(c.exportada);
        EXPECT_EQ(Paginas(), 1);
        EXPECT_EQ(Estado(2), "I 42");
        EXPECT_EQ(Sequencia(1), preview ? "1003" : "42");
    }
}

}  // namespace
