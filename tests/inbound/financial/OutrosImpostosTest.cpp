// The taxes tab: "Processar" replaces the generated lines and keeps the
// typed ones, a typed line is ICMS "Isentas" unless changed to "Outras",
// and the invoice's other taxes are refused by type, category, retention
// code and base.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InboundFixture.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "inbound/financial/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "inbound/financial/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"

using namespace velta;
using namespace velta::test;

namespace {

// Works on the taxes tab of invoice 50503: one dialog adds ICMS lines, another adds the other
// taxes, and a button regenerates the automatic lines. Impostos must run first in each opened
// invoice, since it sets the CFOP and then triggers the tab's handler. Linhas counts the stored
// lines once the invoice is closed. Dialogs that are refused or only inspected are cancelled, so
// they add no line to these counts.
class OutrosImpostosTest : public InboundTest {
protected:
    OutrosImpostosTest() {
        // The supplier in the company's state, for the CFOP of the tab.
        Exec(
            "UPDATE VELTA_VEN.ENTIDADE SET UF = (SELECT NVL(UF, 'MS') FROM VELTA_FIS.EMPRESA"
            " WHERE CODIGO_EMPRESA = 1) WHERE ID_ENTIDADE = 50503");
    }
    // The CFOP is set before OnChange is called, so the tab's handler already finds 1102.
    static void Impostos(TF_Nota_Entrada_Detalhe_Novo& d) {
        d.PageControl1.SetActivePage(&d.TabSheetImpostos);
        d.Edit1.SetText("1102");
        d.PageControl1.OnChange(&d.PageControl1);
    }
    // The condition is appended after an AND, so one that contains OR must bring its own brackets.
    double Linhas(const std::string& condicao) {
        return Scalar(
                   "SELECT COUNT(*) FROM VELTA_MAT.TRIBUTACAO_ENTRADA WHERE"
                   " SEQUENCIAL_NOTA_ENTRADA = 50503 AND " +
                   condicao)
            .AsFloat();
    }
};

TEST_F(OutrosImpostosTest, ProcessarKeepsTheTypedLinesAndATypedLineIsExempt) {
    // An 'A' line with base 500, put in so that there is a generated line for the processing to
    // remove.
    Exec(
        "INSERT INTO VELTA_MAT.TRIBUTACAO_ENTRADA ("
        "SEQUENCIAL_TRIBUTACAO_ENTRADA,"
        " SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO,"
        " CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, IMPOSTO_CREDITADO, ORIGEM) VALUES"
        " (50590, 50503, 1, 1, 1, 1102, 500, 60, 'A')");
    AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.TabSheetImpostos.TabVisible());
        Impostos(d);
        EXPECT_EQ(d.Q_Grid_Tributacao.RecordCount(), 1);
        // The IRRF; the ICMS line is no other tax in Brazil (country code 55).
        EXPECT_EQ(d.Q_Outra_Tributacao.RecordCount(), 1);
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Tributacao_Novo", [](ui::Form& f) {
            auto& t = dynamic_cast<TF_Nota_Entrada_Detalhe_Tributacao_Novo&>(f);
            db::Dataset& q = *t.MainTable;
            EXPECT_EQ(q.FieldByName("CODIGO_TIPO_IMPOSTO").AsString(), "1");
            // A new line starts as type 2, exempt; the click on the option below changes it to 3.
            EXPECT_EQ(q.FieldByName("CODIGO_TIPO_TRIBUTACAO").AsString(), "2");
            t.cx.ClickItem(2);
            EXPECT_EQ(q.FieldByName("CODIGO_TIPO_TRIBUTACAO").AsString(), "3");
            Fill(t.DBEdit1, "120");
            Click(t.B_Grava);
        });
        Click(d.b_adiciona_tributacao);
        // Runs after the typed line was saved, so that line has to survive the regeneration.
        Click(d.b_gera_tributacao);
    });
    // A line with no origin counts as generated here, so neither kind may remain.
    EXPECT_EQ(Linhas("NVL(ORIGEM, 'A') = 'A'"), 0);
    EXPECT_EQ(Linhas("ORIGEM = 'M' AND CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 3"
                     " AND BASE_CALCULO = 120"),
              1);
    // The other tax is neither removed nor doubled by the processing.
    EXPECT_EQ(Linhas("CODIGO_TIPO_IMPOSTO = 40"), 1);
}

// The credited tax is the rate's share of the base, exact: 10 % of 3,00 is
// 0,30 (0.30000000000000004 in binary), and 1,65 % of 1 000,10 is
// 16,50165, never a binary neighbour of either.
TEST_F(OutrosImpostosTest, TheCreditedTaxIsTheRatesExactShareOfTheBase) {
    struct Caso {
        const char* base;
        const char* aliquota;
        // Values are typed with a decimal comma. For the second case 1000,1 x 1,65 / 100 =
        // 16,50165, and the field is expected to hold four decimals, 16.5016 and not 16.5017.
        double imposto;
    } casos[] = {{"3", "10", 0.3}, {"1000,1", "1,65", 16.5016}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.base);
        AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            Impostos(d);
            ui->ExpectModal("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](ui::Form& f) {
                auto& o = dynamic_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(f);
                Fill(o.DBEdit1, c.base);
                Fill(o.DBEdit2, c.aliquota);
                // Going back to the base leaves the rate edit, so the tax is read after both
                // values have been entered.
                Focus(o.DBEdit1);
                EXPECT_EQ(o.MainTable->FieldByName("IMPOSTO_CREDITADO").AsFloat(), c.imposto);
                o.Cancela();
                o.Close();
            });
            Click(d.b_add_tributacao);
        });
    }
}

// A refusal can come at three moments: on leaving the type, on leaving the retention code, or on
// saving. Each case follows the dialog as far as its own refusal.
TEST_F(OutrosImpostosTest, OtherTaxesAreRefusedByTypeCategoryRetentionAndBase) {
    struct Caso {
        const char* tipo;
        const char* retencao;  // nullptr: the type asks for none
        const char* base;
        const char* mensagem;  // nullptr: saved
    };
    // Type 41 is refused on leaving its edit, 42 only on saving. Type 43 takes 900 on an invoice
    // of 500,00, while type 40 stops at 500,01 and passes at 500.
    const Caso casos[] = {
        {"41", nullptr, "100",
         "Atenção! Este tipo de imposto não é permitido para esta operação de entrada! Verifique o "
         "cadastro de Tipo Imposto!"},
        {"42", nullptr, "100", "Tipo imposto inválido !"},
        {"40", "", "100", "Atenção! Código Retenção não localizado. Por favor verifique."},
        {"40", "1709", "100",
         "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro "
         "de Tipo Imposto!"},
        {"43", nullptr, "900", nullptr},  // a cumulative base is not limited
        {"40", "1708", "500,01",
         "ATENÇÃO: a base de cálculo informada (500,01) está maior que o total da nota (500,00)"},
        {"40", "1708", "500", nullptr},  // equal to the total, to the cent
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.base);
        AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            Impostos(d);
            ui->ExpectModal("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](ui::Form& f) {
                auto& o = dynamic_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(f);
                const bool recusaNoTipo = std::string(c.tipo) == "41";
                if (recusaNoTipo)
                    ui->ExpectMessage(c.mensagem);
                Fill(o.DBEdit4, c.tipo);
                Focus(o.DBEdit1);
                if (recusaNoTipo) {
                    o.Cancela();
                    o.Close();
                    // Leaves only this callback; the dialog is already closed and the loop goes on
                    // with the next case.
                    return;
                }
                // The panel must show exactly for the cases that carry a code, an empty one
                // included, which here are those of type 40.
                EXPECT_EQ(o.PanelCodigoRetencao.Visible(), c.retencao != nullptr);
                // Of the codes used only 1708 is accepted, so both "" and "1709" count as refused;
                // nullptr does not, since no code is asked for.
                const bool recusaNoCodigo =
                    c.retencao != nullptr && std::string(c.retencao) != "1708";
                if (c.retencao != nullptr) {
                    if (recusaNoCodigo)
                        ui->ExpectMessage(c.mensagem);
                    Fill(o.DBEdit5, c.retencao);
                    Focus(o.DBEdit1);
                }
                if (recusaNoCodigo) {
                    o.Cancela();
                    o.Close();
                    return;
                }
                Fill(o.DBEdit1, c.base);
                Focus(o.DBEdit2);
                Fill(o.DBEdit2, "1");
                Focus(o.DBEdit1);
                // Only types 42 and 40 with 500,01 get this far with a message; the others either
                // save or have already returned.
                if (c.mensagem != nullptr)
                    ui->ExpectMessage(c.mensagem);
                Click(o.B_Grava);
                if (c.mensagem != nullptr) {
                    o.Cancela();
                    o.Close();
                }
            });
            Click(d.b_add_tributacao);
        });
    }
    // The saved base of 900 shows that the invoice total does not limit this type.
    EXPECT_EQ(Linhas("CODIGO_TIPO_IMPOSTO = 43 AND BASE_CALCULO = 900"), 1);
    EXPECT_EQ(Linhas("CODIGO_TIPO_IMPOSTO = 40 AND BASE_CALCULO = 500 AND DESTACADO = 0 AND"
                     " ID_TIPO_RETENCAO_IRRF = 50501"),
              2);  // the demo's line and the new one
    EXPECT_EQ(Linhas("CODIGO_TIPO_IMPOSTO IN (41, 42)"), 0);
}

// Two searches of the same form class open in turn, so each expectation is set just before the
// action that opens it. The choice of type 40 in the first is what shows the retention panel for
// the second.
TEST_F(OutrosImpostosTest, TheTypeAndRetentionSearchesListWhatTheInvoiceMayTake) {
    AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Impostos(d);
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](ui::Form& f) {
            auto& o = dynamic_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(f);
            std::vector<std::string> tipos, codigos;
            ui->ExpectModal("TF_PesquisaGlobal", [&](ui::Form&) {
                db::Query& q = F_PesquisaGlobal->Query;
                for (q.First(); !q.Eof(); q.Next())
                    tipos.push_back(q.FieldByName("Código").AsString());
                // Reading the list left the cursor past its end; this puts it on type 40 before
                // the choice is confirmed.
                ASSERT_TRUE(q.Locate("Código", rtl::Variant(40.0)));
                Click(F_PesquisaGlobal->B_OK);
            });
            Focus(o.DBEdit4);
            PressKey(o, 114);
            EXPECT_EQ(o.MainTable->FieldByName("CODIGO_TIPO_IMPOSTO").AsString(), "40");
            EXPECT_TRUE(o.PanelCodigoRetencao.Visible());
            ui->ExpectModal("TF_PesquisaGlobal", [&](ui::Form&) {
                db::Query& q = F_PesquisaGlobal->Query;
                for (q.First(); !q.Eof(); q.Next())
                    codigos.push_back(q.FieldByName("Código Retenção").AsString());
                // Returns to the first row after the walk, so the confirmation takes a real row,
                // 1708.
                q.First();
                Click(F_PesquisaGlobal->B_OK);
            });
            Click(o.b_CodigoRetencao);
            EXPECT_EQ(o.MainTable->FieldByName("CODIGO_RETENCAO").AsString(), "1708");
            EXPECT_EQ(o.DBText1.Caption().empty(), false);
            // The ICMS (1) is no other tax; the category's own and the
            // company country's types are listed.
            EXPECT_EQ(std::count(tipos.begin(), tipos.end(), "1"), 0);
            EXPECT_EQ(std::count(tipos.begin(), tipos.end(), "40"), 1);
            EXPECT_EQ(codigos, std::vector<std::string>{"1708"});
            // The searches only filled the dialog; cancelling leaves the invoice without a new
            // line.
            o.Cancela();
            o.Close();
        });
        Click(d.b_add_tributacao);
    });
}

}  // namespace
