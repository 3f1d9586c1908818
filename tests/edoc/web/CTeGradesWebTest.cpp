// The web-API console's small guards on the real schema: the ticks of the
// standalone CT-e grid set the document buttons by the species of the last
// CT-e chosen (a paper CT-e only prints, one issued outside the system may
// still be cancelled); the billing date an opener imposes; the closed SIGSIF
// slaughter assessment of a cattle purchase order.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "CTeWebFixture.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace velta::test {
namespace {

// The person ticks (1) or unticks (0) the CT-e's cell in the standalone grid.
void MarcaNaGradeCTe(TF_eDoc& c, int id, int valor) {
    ui::GridColumn* sel = c.cxGridDBTCTeAvulso.ColumnByFieldName("SEL");
    ASSERT_NE(sel, nullptr);
    int linha = 0;
    for (c.Q_Cte.First(); !c.Q_Cte.Eof(); c.Q_Cte.Next(), ++linha)
        if (c.Q_Cte.FieldByName("ID_CTE").AsInteger() == id)
            break;
    ASSERT_TRUE(c.cxGridDBTCTeAvulso.EditCell(linha, *sel, valor));
}

TEST_F(CTeWeb, TheTicksSetTheDocumentButtonsByTheLastCTeChosen) {
    CTe(1, 13, "D");
    CTe(2, 12, "D");
    // CT-e 12 on paper, issued outside the system.
    Exec("UPDATE VELTA_FIS.CTE SET ESPECIE = 'CT', ID_CATEGORIA_CTE = 3 WHERE ID_CTE = 2");
    Exec(
        "INSERT INTO VELTA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_MANUAL, "
        "DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (3, 'FORA', 0, 1)");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        struct Passo {
            int id, valor;
            bool envia, imprime, cancela;
        };
        // The paper CT-e alone prints only, yet may be cancelled; nothing
        // chosen: all off; with CT-e 13 (the last by number) all on again.
        for (const Passo& p : {Passo{1, 0, false, true, true}, Passo{2, 0, false, false, false},
                               Passo{2, 1, false, true, true}, Passo{1, 1, true, true, true}}) {
            SCOPED_TRACE(std::to_string(p.id) + "=" + std::to_string(p.valor));
            MarcaNaGradeCTe(c, p.id, p.valor);
            EXPECT_EQ(c.btnEnvia.Enabled(), p.envia);
            EXPECT_EQ(c.btnResolve.Enabled(), p.envia);
            EXPECT_EQ(c.btnExporta.Enabled(), p.envia);
            EXPECT_EQ(c.btnImprime.Enabled(), p.imprime);
            EXPECT_EQ(c.btnPreview.Enabled(), p.imprime);
            EXPECT_EQ(c.btnCancela.Enabled(), p.cancela);
        }
        EXPECT_EQ(c.selecionarCTe()->RecordCount(), 2);
    });
    Web().gerenciarCTe();
}

TEST_F(CTeWeb, TheImposedBillingDateMustBeOpenAndTheInvoicesDay) {
    const rtl::TDateTime dia = rtl::EncodeDate(2024, 5, 10);
    const std::string f = rtl::DateToStr(dia);
    struct Caso {
        const char* situacao;  // nullptr: no control row
        double deslocamento;   // the invoice's date against the billing date
        const char* aviso;     // nullptr: passes
    };
    const std::string naoPertence =
        "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento "
        "escolhida na tela principal! (Data Saída Nota: " +
        rtl::DateToStr(dia - 1) + " Data de Faturamento: " + f + ")";
    const std::string maior =
        "A Data Movimento " + rtl::DateToStr(dia + 1) + " maior que a Data do Faturamento " + f;
    const std::string fechada =
        "Operação não permitida! A Data de Faturamento escolhida está Fechada! ";
    const std::string naoAberta =
        "Operação não permitida! A Data de Faturamento escolhida não foi aberta! ";
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        for (const Caso& caso :
             {Caso{nullptr, 0, naoAberta.c_str()}, Caso{"P", 0, naoAberta.c_str()},
              Caso{"F", 0, fechada.c_str()}, Caso{"A", -1, naoPertence.c_str()},
              Caso{"A", 1, maior.c_str()}, Caso{"A", 0, nullptr}}) {
            SCOPED_TRACE(std::string(caso.situacao ? caso.situacao : "-") + " " +
                         std::to_string(caso.deslocamento));
            Exec("DELETE FROM VELTA_FIS.CONTROLE_DATA_FATURAMENTO");
            if (caso.situacao)
                Exec(
                    "INSERT INTO VELTA_FIS.CONTROLE_DATA_FATURAMENTO "
                    "(ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) "
                    "VALUES (48001, 1, TO_DATE('10/05/2024', 'DD/MM/YYYY'), '" +
                    std::string(caso.situacao) + "')");
            const std::string nota = rtl::DateToStr(dia + caso.deslocamento);
            if (caso.aviso) {
                ui->ExpectMessage(caso.aviso);
                EXPECT_THROW(c.validarDataFaturamento(&c, f, nota, 1), rtl::EAbort);
            } else {
                EXPECT_NO_THROW(c.validarDataFaturamento(&c, f, nota, 1));
            }
            ui.Verify();
        }
    });
    CTe(1, 15, "D");
    Web().gerenciarCTe();
}

TEST_F(CTeWeb, AClosedSigSifAssessmentOfThePurchaseOrder) {
    Exec(
        "INSERT INTO VELTA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO) VALUES (48001, 48010), "
        "(48002, 48020)");
    Exec(
        "INSERT INTO VELTA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA_ABATE) VALUES "
        "(48001, TO_DATE('10/05/2024', 'DD/MM/YYYY')), (48002, TO_DATE('11/05/2024', "
        "'DD/MM/YYYY'))");
    Exec(
        "INSERT INTO VELTA_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES "
        "(48001, 48001, 48001), (48002, 48002, 48002)");
    Exec(
        "INSERT INTO VELTA_PCP.SIGSIF_APURACAO_ABATE (ID_SIGSIF_APURACAO_ABATE, DATA_ABATE, "
        "FECHAMENTO_DATA, SITUACAO) VALUES (48001, TO_DATE('10/05/2024', 'DD/MM/YYYY'), "
        "TO_DATE('12/05/2024', 'DD/MM/YYYY'), 'F'), (48002, TO_DATE('11/05/2024', "
        "'DD/MM/YYYY'), TO_DATE('12/05/2024', 'DD/MM/YYYY'), 'A')");
    Exec(
        "INSERT INTO VELTA_PCP.SIGSIF_APURACAO_ABATE_LOTE (ID_SIGSIF_APURACAO_ABATE_LOTE, "
        "ID_SIGSIF_APURACAO_ABATE, ID_LOTE_ABATE) VALUES (48001, 48001, 48001), (48002, 48002, "
        "48002)");
    CTe(1, 15, "D");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.existeApuracaoSigSifFechada(48010));
        // Reopened ('A'): the order passes; an order without settlement too.
        EXPECT_FALSE(c.existeApuracaoSigSifFechada(48020));
        EXPECT_FALSE(c.existeApuracaoSigSifFechada(48030));
    });
    Web().gerenciarCTe();
}

}  // namespace
}  // namespace velta::test
