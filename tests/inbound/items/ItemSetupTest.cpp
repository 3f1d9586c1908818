// The item form's set-up on show and the groups around its tax tabs: the
// fields each monophasic CST opens and its release boxes, a client's return
// without sales rates, the books' observation, a closed invoice, an invoice
// of values only, the automatic DIF (+), direct application of a product,
// occurrence reports, the automatic cost discount and the return's
// description, and the first field of each tax tab.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../InboundFixture.h"
#include "framework/global/CheckDigits.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

using Tela = TF_Nota_Entrada_Detalhe_Item_Novo;

// Drives the item form of an inbound invoice as a user would and checks which fields and tabs
// open, what the form computes and what reaches the tables. Each test shapes the base rows with
// SQL first, since the form takes its state from them when shown, then opens the form, mostly
// through Abre. The checks run inside the callback, because the form is modal and is closed as
// soon as the callback ends. An expected message or modal has to be announced before the action
// that raises it. N and T read the item's dataset, so they see values not yet saved.
class ItemSetupTest : public InboundTest {
protected:
    // gtest builds a new fixture for each test, so this column is NULL before the body's own SQL
    // runs.
    ItemSetupTest() { Exec("UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL"); }

    // A stored item of invoice 12001 with the given columns.
    void Guarda(const std::string& colunas, const std::string& valores) {
        // The two lists are spliced in after the three fixed columns, so they need the same order
        // and count, and text values must bring their own quotes. The key is fixed at 12601: a
        // test that stores a second item deletes the first.
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_ALMOXARIFADO, " +
            colunas + ") VALUES (12601, 12001, 11001, " + valores + ")");
    }
    // Opens the stored item (`novo` false) or a new one on invoice 12001;
    // `acao` runs while the item form is shown, then its edits are dropped;
    // `naExibicao` scripts what the show itself says.
    void Abre(bool novo, const std::function<void(Tela&)>& acao,
              const std::function<void()>& naExibicao = {}) {
        // The item form is reached through the invoice's own form, which owns the item dataset and
        // the instance in F_Item.
        AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            if (naExibicao)
                naExibicao();
            // The handler is registered before the form is opened, because opening a modal does
            // not return until it is closed.
            ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
                // A cast to a reference throws std::bad_cast should another form appear, so the
                // test fails instead of going on.
                auto& tela = dynamic_cast<Tela&>(f);
                acao(tela);
                // The edits are dropped before the close, so the close has no pending change to
                // deal with and nothing of `acao` reaches the table.
                tela.Cancela();
                tela.Close();
            });
            if (novo) {
                // A new item goes through the invoice's add button, so the invoice form is
                // cancelled as well once the item form has closed.
                Click(d.b_add_item);
                d.Cancela();
            } else {
                // The dataset's current row is edited. Invoice 12001 starts without items, so the
                // row from Guarda is the only one and no Locate is needed.
                d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
            }
        });
    }
    // A missing field and a null one both read as 0, so an expected 0 also holds for a column that
    // was cleared or never filled.
    static double N(Tela& t, const char* campo) {
        db::Field* f = t.MainTable->FindField(campo);
        return f == nullptr || f->IsNull() ? 0 : f->AsFloat();
    }
    // As with N, null and missing both give the empty string, which is how a cleared text column
    // is recognised.
    static std::string T(Tela& t, const char* campo) {
        db::Field* f = t.MainTable->FindField(campo);
        return f == nullptr || f->IsNull() ? std::string() : f->AsString();
    }
};

TEST_F(ItemSetupTest, EachMonophasicCodeOpensItsOwnFields) {
    struct Caso {
        const char* cst;
        bool reducao, diferido, base, destino, adRemRet, liberaRet;
    };
    // The flags follow the order of the struct: 015 opens the reduction, the base and the
    // destination share, 053 the deferral and the base, and 061 only the retained ad-rem rate with
    // its release box.
    for (const Caso& c : {Caso{"015", true, false, true, true, false, false},
                          Caso{"053", false, true, true, false, false, false},
                          Caso{"061", false, false, false, false, true, true}}) {
        SCOPED_TRACE(c.cst);
        // Each round stores the item again under the same key, so the previous round's row goes
        // first.
        Exec("DELETE FROM VELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 12601");
        Guarda("CODIGO_MATERIAL, CODIGO_SITUACAO_TRIBUTARIA, QUANTIDADE_UND",
               std::string("12001, '") + c.cst + "', 1000");
        Abre(false, [&](Tela& t) {
            EXPECT_TRUE(t.TbS_TributacaoMonofasica.TabVisible());
            EXPECT_EQ(t.DBEdit16.Enabled(), c.reducao);
            EXPECT_EQ(t.edtIcmsDiferido.Enabled(), c.diferido);
            EXPECT_EQ(t.DBEdit43.Enabled(), c.base);
            EXPECT_EQ(t.Edt_PercentualDestino.Enabled(), c.destino);
            // The reason for the ad-rem reduction has no flag of its own: in all three cases it
            // opens and closes together with the destination share.
            EXPECT_EQ(t.RdG_MotivoReducaoAdRem.Enabled(), c.destino);
            EXPECT_EQ(t.Edt_adRemICMSRet.Enabled(), c.adRemRet);
            EXPECT_EQ(t.CkB_LiberaqBCMonoRet.Enabled(), c.liberaRet);
            // The exemption rate and the caption are outside the table because they are the same
            // for the three codes.
            EXPECT_FALSE(t.Edt_AliquotaDesoneracao.Enabled());
            EXPECT_EQ(t.Label4.Caption(), "Valor ad rem");
        });
    }
}

TEST_F(ItemSetupTest, AReleasedMonophasicQuantityIsKeptAndValued) {
    // The figures serve both halves of the test. With the box ticked, 100 typed at 1.2 gives a
    // retained value of 120; unticked, 12 percent of 1000 gives a quantity of 120. The two results
    // are equal in number but are different columns.
    Guarda(
        "CODIGO_MATERIAL, CODIGO_SITUACAO_TRIBUTARIA, QUANTIDADE_UND, ADREMICMSRETEN,"
        " PERCENTUAL_INDICE_MISTURA, ICMS",
        "12001, '015', 1000, 1.2, 12, 1.12");
    Abre(false, [&](Tela& t) {
        t.PageControl4.SetActivePage(&t.TbS_TributacaoMonofasica);
        EXPECT_FALSE(t.BEdt_qBCMonoReten.Enabled()) << "closed while its box is not ticked";
        // The tick does two things at once: it stores the flag in the item and makes the quantity
        // box writable.
        Click(t.CkB_Libera_qBCMonoReten);
        EXPECT_EQ(N(t, "LIBERA_QBCMONORETEN"), 1);
        EXPECT_FALSE(t.BEdt_qBCMonoReten.ReadOnly());
        // The quantity is written straight to the dataset, so the calculation is called by hand.
        // With the flag at 1 it must leave the 100 alone and only derive the value from it.
        t.MainTable->FieldByName("QBCMONORETEN").SetAsFloat(100);
        t.CalculaTributacaoMonofasica();
        EXPECT_DOUBLE_EQ(N(t, "QBCMONORETEN"), 100);
        EXPECT_DOUBLE_EQ(N(t, "VICMSMONORETEN"), 120);
        // The same click now takes the tick away, which returns the flag to 0 and locks the box
        // again.
        Click(t.CkB_Libera_qBCMonoReten);
        EXPECT_EQ(N(t, "LIBERA_QBCMONORETEN"), 0);
        EXPECT_TRUE(t.BEdt_qBCMonoReten.ReadOnly());
        // With the flag at 0 the calculation overwrites the typed 100 with 1000 x 12 / 100 = 120.
        t.CalculaTributacaoMonofasica();
        EXPECT_DOUBLE_EQ(N(t, "QBCMONORETEN"), 120) << "unticked, the quantity is computed";
    });
}

TEST_F(ItemSetupTest, AClientReturnWithoutSalesRatesZeroesTheAdRemValue) {
    Guarda("CODIGO_MATERIAL, CODIGO_SITUACAO_TRIBUTARIA, QUANTIDADE_UND, ICMS",
           "12001, '002', 1000, 1.12");
    Abre(false, [&](Tela& t) {
        // The first load runs with the header as it was opened, so the purchase rate of 1.12 is
        // the point the second load is compared with.
        t.CarregaAliquotasMonofasico();
        EXPECT_DOUBLE_EQ(N(t, "ICMS"), 1.12) << "a purchase takes the fuel's ad-rem rate";
        // The header's mark is set directly, without storing any report, because the load looks at
        // it on each call.
        t.Cabecalho()->solicita_boletim_ocorrencia = 1;
        t.CarregaAliquotasMonofasico();
        EXPECT_EQ(N(t, "ICMS"), 0);
        // The rate is not just emptied: the load also records a reduction reason of 9 beside the
        // zero.
        EXPECT_EQ(N(t, "MOTREDADREM"), 9);
        // The mark is put back so that the cancel and close that follow find the header as it was.
        t.Cabecalho()->solicita_boletim_ocorrencia = 0;
    });
}

TEST_F(ItemSetupTest, UntickingTheBooksObservationClearsIt) {
    Abre(true, [&](Tela& t) {
        Fill(t.DBEdit1, "11001");
        // Leaving the code box is what makes the typed material take effect, hence the move of the
        // focus after each Fill.
        Focus(t.DBEdit13);
        // Ticking opens the observation's CST box, which has to be open before a code can be typed
        // in it.
        Click(t.dbCheckImprimeObsLivros);
        EXPECT_TRUE(t.DBEditCSTOBS.Enabled());
        Fill(t.DBEditCSTOBS, "040");
        Focus(t.DBEditObsAliq);
        // The description appears once the code box is left, so it is read after the focus has
        // moved to the rate.
        EXPECT_EQ(t.DBText20ObsCst.Caption(), "ISENTA");
        Fill(t.DBEditObsAliq, "12");
        Focus(t.DBEditObsBase);
        // The second click must undo all that was filled in: the flag goes to 0, the code and its
        // description are emptied and the box closes again.
        Click(t.dbCheckImprimeObsLivros);
        EXPECT_EQ(N(t, "IMPRIME_OBS_ALIQUOTA_ICMS"), 0);
        EXPECT_EQ(T(t, "IMPRIME_OBS_CST_ICMS_NOTA"), "");
        EXPECT_FALSE(t.DBEditCSTOBS.Enabled());
        EXPECT_EQ(t.DBText20ObsCst.Caption(), "");
    });
}

TEST_F(ItemSetupTest, AClosedInvoiceOpensReadOnlyAndSairDropsTheEdits) {
    // The stored quantity of 5 is what the last check looks for, against the 9 written in the
    // form.
    Guarda("CODIGO_MATERIAL, QUANTIDADE_CONVERSAO", "11001, 5");
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 12001");
    // Abre is not used here because it cancels the edits itself, and the point is that the exit
    // button drops them.
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
            auto& t = dynamic_cast<Tela&>(f);
            EXPECT_TRUE(t.DBEdit13.ReadOnly());
            EXPECT_FALSE(t.B_Grava.Enabled());
            EXPECT_FALSE(t.B_Novo.Enabled());
            // The box is read-only, so the change goes through the dataset to leave a pending edit
            // for the exit to drop.
            t.MainTable->FieldByName("QUANTIDADE_CONVERSAO").SetAsFloat(9);
            Click(t.B_Sair);  // no question about changed data
        });
        d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
    });
    // The table is read after both forms have closed, so a save by either of them would show as 9.
    EXPECT_EQ(Scalar("SELECT QUANTIDADE_CONVERSAO FROM VELTA_MAT.ITEM_ENTRADA"
                     " WHERE SEQUENCIAL_ITEM_ENTRADA = 12601")
                  .AsFloat(),
              5);
}

TEST_F(ItemSetupTest, AnInvoiceOfValuesOnlyLocksAndZeroesTheQuantities) {
    // A category that does not move stock is what makes the invoice one of values only. It is set
    // before the form opens, as the locks are applied on show.
    Exec(
        "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 0 WHERE "
        "SEQUENCIAL_CATEGORIA_ENTRADA = 11001");
    Abre(true, [&](Tela& t) {
        // The box's name goes into the failure text, since the loop would otherwise not say which
        // of the four stayed open.
        for (ui::DBEdit* e : {&t.DBEdit13, &t.DBEdit3, &t.DBEdit12, &t.DBEdit17})
            EXPECT_FALSE(e->Enabled()) << e->Name();
        EXPECT_EQ(N(t, "VALOR_UNITARIO_ITEM"), 0);
        EXPECT_TRUE(t.MainTable->FieldByName("QUANTIDADE_CONVERSAO").AsFloat() == 0);
        EXPECT_TRUE(t.DBEdit14.Enabled()) << "the product value stays open";
    });
}

TEST_F(ItemSetupTest, DifPlusFollowsTheCompanyOnShow) {
    // The item is stored with the credit mark at 0, so a 1 after the show can only come from the
    // company's parameter.
    Guarda(
        "CODIGO_MATERIAL, ALIQUOTA_ICMS_INTERNO, ALIQUOTA_ESTADO_ORIGEM, "
        "CREDITA_DIFERENCIAL_ALIQUOTA",
        "11001, 18, 12, 0");
    // The mark set in the first round is dropped with the form's edits, so the second round starts
    // again from the stored 0.
    for (int marca : {1, 0}) {
        SCOPED_TRACE(marca);
        // Deleting and inserting leaves exactly one row for the company, whether or not the base
        // data had one.
        Exec("DELETE FROM VELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 1");
        Exec(
            "INSERT INTO VELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, "
            "MARCAR_AUTO_NOTA_ENTRADA_DIFAL) VALUES (1, " +
            std::to_string(marca) + ")");
        Abre(false, [&](Tela& t) {
            // 18 internal less 12 of the state of origin gives 6. The difference is computed in
            // both rounds; only the credit mark depends on the parameter.
            EXPECT_DOUBLE_EQ(N(t, "DIFERENCIAL_ALIQUOTA"), 6);
            EXPECT_EQ(N(t, "CREDITA_DIFERENCIAL_ALIQUOTA"), marca);
        });
    }
}

// What a showing reads once (the company's country, its DIFAL parameter,
// the category's asset control) is read again by the next showing of the
// same form.
TEST_F(ItemSetupTest, EachShowingReadsTheCountryAndTheCompanyParameterAgain) {
    // The stored mark is 0 and each showing is cancelled, so no round inherits the mark from the
    // one before.
    Guarda(
        "CODIGO_MATERIAL, ALIQUOTA_ICMS_INTERNO, ALIQUOTA_ESTADO_ORIGEM, "
        "CREDITA_DIFERENCIAL_ALIQUOTA",
        "11001, 18, 12, 0");
    struct Caso {
        int pais;
        int marca;
        int controle;
    };
    // One invoice form surrounds all the rounds, so the same item form is shown four times and a
    // value kept from an earlier showing would be noticed.
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The order makes the values move both ways: from the first round to the second all three
        // change, the third takes country and control back, and the fourth changes the mark and
        // the control while the country stays.
        for (const Caso c : {Caso{55, 1, 0}, Caso{5860, 0, 1}, Caso{55, 0, 0}, Caso{55, 1, 1}}) {
            SCOPED_TRACE(std::to_string(c.pais) + "/" + std::to_string(c.marca) + "/" +
                         std::to_string(c.controle));
            // The tables change while the invoice form is open, so the new values can only be seen
            // by reading them again on show.
            Exec("UPDATE VELTA.CONFIG_VELTA SET CODIGO_PAIS_EMPRESA = " + std::to_string(c.pais));
            Exec(
                "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = " +
                std::to_string(c.controle) +
                ", OPERACAO_CONTROLE_PATRIMONIAL = 'A' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 11001");
            Exec("DELETE FROM VELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 1");
            Exec(
                "INSERT INTO VELTA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, "
                "MARCAR_AUTO_NOTA_ENTRADA_DIFAL) VALUES (1, " +
                std::to_string(c.marca) + ")");
            ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
                auto& t = dynamic_cast<Tela&>(f);
                // The IVA tab and TabSheet10 exclude each other: country 5860 shows the first, and
                // 55 shows the second.
                EXPECT_EQ(t.TabIVA.TabVisible(), c.pais == 5860);
                EXPECT_EQ(t.TabSheet10.TabVisible(), c.pais != 5860);
                EXPECT_EQ(N(t, "CREDITA_DIFERENCIAL_ALIQUOTA"), c.marca);
                EXPECT_EQ(t.TabSheet1.TabVisible(), c.controle == 1);
                t.Cancela();
                t.Close();
            });
            d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
        }
    });
}

TEST_F(ItemSetupTest, AProductTickedForDirectApplicationIsUnticked) {
    // The type P is what makes the stored tick inadmissible; the item itself already carries
    // APLICACAO_DIRETA = 1.
    Exec("UPDATE VELTA_MAT.MATERIAL SET TIPO_MATERIAL = 'P' WHERE CODIGO_MATERIAL = 11001");
    Guarda("CODIGO_MATERIAL, APLICACAO_DIRETA", "11001, 1");
    Abre(
        false,
        [&](Tela& t) {
            EXPECT_EQ(N(t, "APLICACAO_DIRETA"), 0);
            EXPECT_FALSE(t.cbTipoAplicacao.Checked());
        },
        [&] {
            // The message comes while the form is being shown, before `acao` gets control, so it
            // is announced through `naExibicao`.
            ui->ExpectMessage(
                "ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata de um "
                "produto e Aplicação Direta somente é permitido para Material e Serviço. Por favor "
                "verifique.");
        });
}

TEST_F(ItemSetupTest, OccurrenceReportsLockQuantityAndValues) {
    // Two things are set up: the category asks for occurrence reports, and one is linked to the
    // invoice.
    Exec(
        "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = 1"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 11001");
    Exec(
        "INSERT INTO VELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV,"
        " SEQUENCIAL_NOTA_ENTRADA) VALUES (12501, 12001)");
    Abre(true, [&](Tela& t) {
        // This message comes from entering the field and not from the show, so it is announced
        // here, just before the focus moves.
        ui->ExpectMessage(
            "Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia "
            "vinculado na Nota de Entrada ");
        Focus(t.DBEdit3);
        for (ui::DBEdit* e : {&t.DBEdit13, &t.DBEdit3, &t.DBEdit14})
            EXPECT_FALSE(e->Enabled()) << e->Name();
    });
}

TEST_F(ItemSetupTest, TheAutomaticCostDiscountAndTheReturnedProductsName) {
    // An UPDATE, so it relies on the base data having a parameter row for company 1.
    Exec(
        "UPDATE VELTA_MAT.PARAMETRO_MATERIAIS SET DESCONTO_AUTOMATICO_CUSTO = 1,"
        " PERCENTUAL_DESCONTO_CUSTO = 3 WHERE CODIGO_EMPRESA = 1");
    // The billing description is given a text of its own, so that the name in the item shows where
    // it was taken from.
    Exec(
        "UPDATE VELTA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = 'TEMPERO DEVOLVIDO 1KG'"
        " WHERE SEQUENCIAL_PRODUTO = 12002");
    Exec(
        "INSERT INTO VELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV,"
        " SEQUENCIAL_NOTA_ENTRADA) VALUES (12501, 12001)");
    // This ties product 12002 to the report on invoice 12001. The 12002 typed into the form below
    // is a material code, a different key with the same number.
    Exec(
        "INSERT INTO VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM,"
        " ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PRODUTO) VALUES (12501, 12501, 12002)");
    Abre(true, [&](Tela& t) {
        Fill(t.DBEdit1, "12002");
        Focus(t.DBEdit13);
        // Both values are filled when the material code is left, so neither has been typed by the
        // test.
        EXPECT_EQ(N(t, "PERCENTUAL_DESCONTO"), 3);
        EXPECT_EQ(T(t, "NOME_MATERIAL"), "TEMPERO DEVOLVIDO 1KG");
    });
    // Only the product changes between the two openings. The parameter still says 3, so a 0 in the
    // new item is due to the substitution.
    Exec(
        "UPDATE VELTA_VEN.PRODUTO SET SUBSTITUICAO_PIS_COFINS = 1 WHERE SEQUENCIAL_PRODUTO = "
        "12002");
    Abre(true, [&](Tela& t) {
        Fill(t.DBEdit1, "12002");
        Focus(t.DBEdit13);
        EXPECT_EQ(N(t, "PERCENTUAL_DESCONTO"), 0) << "no discount under PIS/COFINS substitution";
    });
}

TEST_F(ItemSetupTest, ATaxTabFocusesItsFirstField) {
    Abre(true, [&](Tela& t) {
        Fill(t.DBEdit1, "11001");
        Focus(t.DBEdit13);
        // Each pair holds a tab and the control expected to have the focus after it is clicked.
        for (auto [aba, campo] :
             {std::pair<ui::TabSheet*, ui::WinControl*>{&t.TabSheet12, &t.DBEdit38},
              {&t.TabSheet13, &t.DBEdit51}}) {
            // The click stands for the user's and brings the tab change with it, which is what
            // moves the focus.
            t.PageControl4.ClickTab(aba);
            EXPECT_EQ(t.ActiveControl(), campo) << aba->Name();
        }
    });
}

TEST_F(ItemSetupTest, ATaxedIcmsValueIsHighlightedAsItChanges) {
    // The same value of 54 is entered under both codes: 000 copies it to the highlighted value,
    // 040 leaves that at 0.
    for (auto [cst, destacado] : {std::pair<const char*, double>{"000", 54}, {"040", 0}}) {
        SCOPED_TRACE(cst);
        Abre(true, [&](Tela& t) {
            Fill(t.DBEdit1, "11001");
            Focus(t.DBEdit13);
            // The CST is typed and left before the value is set, because the copy depends on the
            // code in force when the value changes.
            Fill(t.DBEdit20, cst);
            Focus(t.DBEdit13);
            // The assignment alone must set off the copy; no box is left and no calculation is
            // called afterwards.
            t.MainTable->FieldByName("VALOR_ICMS_NFE").SetAsFloat(54);
            EXPECT_EQ(N(t, "VALOR_ICMS_DESTACADO_NFE"), destacado);
        });
    }
}

TEST_F(ItemSetupTest, TheRetainedFormatsOneAndTwoCopyTheRetainedValue) {
    Abre(true, [&](Tela& t) {
        Fill(t.DBEdit1, "11001");
        Focus(t.DBEdit13);
        t.MainTable->FieldByName("VALOR_ICMS_ST_RETIDO").SetAsFloat(30);
        // Choosing the format is the event that copies: the 30 set before it becomes the ST value.
        t.DBLCBFormatoICMSST.SelectText("ST retido pelo fornecedor");
        EXPECT_EQ(N(t, "FORMATO_ICMS_ST_RETIDO"), 1);
        EXPECT_EQ(N(t, "VALOR_ICMS_ST"), 30);
        // The retained value moves to 40 so that a further copy would be visible. The ST value
        // still reads 30 at the end, so neither this change nor the choice of the other format
        // copies it.
        t.MainTable->FieldByName("VALOR_ICMS_ST_RETIDO").SetAsFloat(40);
        t.DBLCBFormatoICMSST.SelectText("Sem retenção");
        EXPECT_EQ(N(t, "VALOR_ICMS_ST"), 30) << "another format leaves the ST value alone";
    });
}

TEST_F(ItemSetupTest, AnImportedInvoiceLeavesOnlyUnitBoxesAndIpiOpen) {
    // The mark is on the invoice, not on the item, and must be there before the form is shown.
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 12001");
    Guarda("CODIGO_MATERIAL", "11001");
    Abre(false, [&](Tela& t) {
        // The quantity and value boxes are locked as read-only, so the test asks for ReadOnly and
        // not for Enabled.
        for (ui::DBEdit* e : {&t.DBEdit13, &t.DBEdit3, &t.DBEdit14})
            EXPECT_TRUE(e->ReadOnly()) << e->Name();
        EXPECT_FALSE(t.DBLookupComboBox1.ReadOnly());
        EXPECT_FALSE(t.DBEdit15.ReadOnly());
    });
}

TEST_F(ItemSetupTest, AFreightDocumentFromAnotherStateShowsTheDifalTab) {
    // A CT-e's key goes with the model (the rest of the invoice's key stays).
    const std::string chave = Scalar(
                                  "SELECT CHAVE_ACESSO_NFE FROM VELTA_MAT.NOTA_ENTRADA WHERE "
                                  "SEQUENCIAL_NOTA_ENTRADA = 12001")
                                  .AsString();
    // The slices below count positions, so a key of another length ends the test here.
    ASSERT_EQ(chave.size(), 44u);
    // The first 20 digits stay, 57 replaces the two digits of the model, and 21 more follow from
    // position 22. That makes 43 digits: the old check digit is left off.
    const std::string base = chave.substr(0, 20) + "57" + chave.substr(22, 21);
    // The check digit is computed again over the changed 43 digits, which brings the key back to
    // 44. Model and key are updated together so that they agree.
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET CODIGO_MODELO_DOCUMENTO = '57', CHAVE_ACESSO_NFE = '" +
         base + DigitoModulo11(base, 9, false) + "' WHERE SEQUENCIAL_NOTA_ENTRADA = 12001");
    Abre(true, [&](Tela& t) {
        // The flag and the tab are checked apart: the first is the form's decision, the second
        // what the user sees of it.
        EXPECT_TRUE(t.V_CteDifal);
        EXPECT_TRUE(t.tbDifal.TabVisible());
    });
}

TEST_F(ItemSetupTest, TheMaterialSearchPaintsBlockedMaterialsRed) {
    Abre(true, [&](Tela& t) {
        ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form&) {
            db::Query& q = F_PesquisaGlobal2->Query;
            // The style is asked for the grid's current row, so the query is moved to the blocked
            // material first.
            ASSERT_TRUE(q.Locate("Código", rtl::Variant(12003.0)));
            EXPECT_EQ(F_PesquisaGlobal2->DBGrid1.CellStyleOf(0).TextColor, ui::clRed);
            // This move serves twice: it checks an unblocked row and leaves the cursor on the
            // material that OK will take.
            ASSERT_TRUE(q.Locate("Código", rtl::Variant(11001.0)));
            EXPECT_NE(F_PesquisaGlobal2->DBGrid1.CellStyleOf(0).TextColor, ui::clRed);
            Click(F_PesquisaGlobal2->B_OK);
        });
        // In this form b_fornecedor is the button that opens the material search.
        Click(t.b_fornecedor);
        EXPECT_EQ(N(t, "CODIGO_MATERIAL"), 11001);
    });
}

TEST_F(ItemSetupTest, TheUnitComboConvertsThePurchaseQuantity) {
    Abre(true, [&](Tela& t) {
        Fill(t.DBEdit1, "11001");
        Focus(t.DBEdit13);
        // The material has two units to choose from, and the conversion below goes from one to the
        // other.
        EXPECT_EQ(t.Q_Unidade.RecordCount(), 2);
        Fill(t.DBEdit13, "4");
        Focus(t.DBEdit3);
        // In the first unit one purchased is one in stock, so 4 stays 4.
        EXPECT_DOUBLE_EQ(N(t, "QUANTIDADE_UND"), 4);
        // Only the unit changes and the 4 is not typed again: choosing the 25 kg bag must by
        // itself turn it into 4 x 25 = 100.
        t.DBLookupComboBox1.SelectText("SACO 25 KG");
        EXPECT_EQ(T(t, "CODIGO_UNIDADE_MEDIDA"), "SC");
        EXPECT_DOUBLE_EQ(N(t, "QUANTIDADE_UND"), 100);
    });
}

TEST_F(ItemSetupTest, UnderBillingMethodMTheStockQuantityIsTyped) {
    // The billing method and the category's marks are set before the opening, since the form
    // decides on show whether it computes the stock quantity.
    Exec("UPDATE VELTA.CONFIG_VELTA SET CALCULO_FATURAMENTO = 'METODO_M'");
    Exec(
        "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_QTDE_AUX_MOV_ESTOQUE = 1,"
        " UTILIZA_QUANTIDADE_CAIXA = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 11001");
    Abre(true, [&](Tela& t) {
        EXPECT_FALSE(t.vCalculaQtdeEstoque);
        EXPECT_FALSE(t.DBTxtQdtEstoque.ReadOnly());
        EXPECT_FALSE(t.DBEdit19.Visible()) << "the box quantity gives way";
        Fill(t.DBEdit1, "11001");
        Focus(t.DBEdit13);
        // The stock quantity is typed first on purpose: leaving the purchase quantity of 4
        // afterwards would overwrite the 7 if the form were still computing it.
        Fill(t.DBTxtQdtEstoque, "7");
        Fill(t.DBEdit13, "4");
        Focus(t.DBEdit3);
        EXPECT_DOUBLE_EQ(N(t, "QUANTIDADE_UND"), 7) << "the typed stock quantity stays";
    });
}

TEST_F(ItemSetupTest, AWithheldItemNeedsItsTaxAndServiceTypesToBeSaved) {
    Abre(true, [&](Tela& t) {
        Fill(t.DBEdit1, "11001");
        Focus(t.DBEdit13);
        // The item is marked as withheld and given a tax type but no service type, so one of the
        // two is not enough to pass.
        t.MainTable->FieldByName("PREV_POSSUI_CONTRIBUICAO").SetAsFloat(1);
        t.MainTable->FieldByName("CODIGO_TIPO_IMPOSTO").SetAsFloat(1);
        ui->ExpectMessage(
            "Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item da "
            "Nota de Entrada!");
        Click(t.B_Grava);
        EXPECT_TRUE(t.Visible()) << "the item stays open, unsaved";
        // The invoice starts without items, so a count of 0 shows that the refused save stored
        // nothing.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA"
                         " WHERE SEQUENCIAL_NOTA_ENTRADA = 12001")
                      .AsFloat(),
                  0);
    });
}

TEST_F(ItemSetupTest, TheCodePanelsMakeRoomForTheRemittanceNote) {
    for (int remessa : {0, 1}) {
        SCOPED_TRACE(remessa);
        AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The mark is set on the invoice form and the layout is called directly; the item form
            // need not be shown for its panels to be placed.
            d.vRealizaApontamentoRetornoNotaRemessa = remessa;
            Tela& t = *d.F_Item;
            t.posicionaPaineisCodigo();
            EXPECT_EQ(t.pnlNotaSaida.Visible(), remessa == 1);
            // The panel to the left of the manufacturer's depends on the mark: the outbound note
            // when it is visible, otherwise the product code.
            const ui::Panel& antes = remessa == 1 ? t.pnlNotaSaida : t.pnlCodigoProduto;
            // Each panel starts where the previous one ends, so the expected positions come from
            // the panels' own sizes and not from fixed numbers.
            EXPECT_EQ(t.pnlFabricante.Left(), antes.Left() + antes.Width());
            EXPECT_EQ(t.pnlAplicacaoDireta.Left(),
                      t.pnlFabricante.Left() + t.pnlFabricante.Width());
        });
    }
}

TEST_F(ItemSetupTest, TheItemTakesTheSizeGridsOfTheOrdersDeliveredOnItsInvoice) {
    // Both orders have the material approved, so approval cannot tell them apart; only the
    // delivery row below does.
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_COMPRA (NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_MATERIAL,"
        " APROVADO) VALUES (12501, 2026, 11001, 1), (12502, 2026, 11001, 1)");
    Exec(
        "INSERT INTO VELTA_MAT.ORDEM_COMPRA_ENTREGUE (NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA,"
        " SEQUENCIAL_NOTA_ENTRADA) VALUES (12501, 2026, 12001)");
    // The first two grids belong to order 12501 and the third to 12502, which has no delivery on
    // this invoice.
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_COMPRA_GRADE (ID_ITEM_COMPRA_GRADE, NUMERO_ORDEM_COMPRA,"
        " ANO_ORDEM_COMPRA, CODIGO_MATERIAL, T1, T2, DESTINO, TIPO) VALUES"
        " (12501, 12501, 2026, 11001, 4, 6, 'LOJA', 'A'), (12502, 12501, 2026, 11001, 1, 0, 'CD', "
        "'A'),"
        " (12503, 12502, 2026, 11001, 9, 9, 'LOJA', 'A')");
    Guarda("CODIGO_MATERIAL", "11001");
    Abre(false, [&](Tela& t) {
        // The insertion is called directly on a stored item, because the grids are saved under the
        // item's key.
        t.Verifica_Insercao_Automatica();
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA_GRADE"
                         " WHERE SEQUENCIAL_ITEM_ENTRADA = 12601")
                      .AsFloat(),
                  2)
            << "only the order delivered on this invoice";
        // 4 + 1 = 5 from the delivered order; the grid of the other one would raise it to 14. The
        // sum covers the whole table, so grids under another item would show as well.
        EXPECT_EQ(Scalar("SELECT SUM(T1) FROM VELTA_MAT.ITEM_ENTRADA_GRADE").AsFloat(), 5);
    });
}

TEST_F(ItemSetupTest, ThePovertyFundLeavesThePisBaseOfAnInjunctionSupplier) {
    // The supplier's injunction and the company's deduction of the fund are both switched on
    // before the item is opened.
    Exec(
        "UPDATE VELTA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1"
        " WHERE CODIGO_FORNECEDOR = 11002");
    Exec("UPDATE VELTA_FIS.EMPRESA SET DEDUZ_FECP_BASE_PIS = 1 WHERE CODIGO_EMPRESA = 1");
    Abre(true, [&](Tela& t) {
        Fill(t.DBEdit1, "11001");
        Focus(t.DBEdit13);
        Fill(t.DBEdit18, "2101");
        Focus(t.DBEdit13);
        db::Dataset& d = *t.MainTable;
        // The goods value of 1000 is the starting point of both bases.
        d.FieldByName("VALOR_MERCADORIA").SetAsFloat(1000);
        d.FieldByName("VALOR_ICMS_DESTACADO_NFE").SetAsFloat(120);
        t.PageControl4.ClickTab(&t.tbDifal);
        EXPECT_EQ(t.ActiveControl(), &t.edtDifaBaseCalcUFTermino);
        // The fund's value takes effect when its box is left, so the focus moves on before the
        // bases are read.
        Fill(t.edtDifaValorCombatePobreza, "20");
        Focus(t.edtDifaPercentualPobreza);
        // 1000 less the fund of 20 gives 980 for PIS, while COFINS stays at 1000. The highlighted
        // ICMS of 120 comes off neither.
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_PIS"), 980);
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_COFINS"), 1000);
    });
}

TEST_F(ItemSetupTest, TheDemoInvoiceShowsItsObservationAndItsMonophasicItem) {
    AbreNota(12501, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The ordinary item goes first and the monophasic one second, so the tab has to turn from
        // hidden to shown on the same form.
        for (auto [item, monofasico] : {std::pair<double, bool>{12502, false}, {12501, true}}) {
            // The item opened is the one the cursor is on, so failing to find it ends the
            // callback.
            ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", rtl::Variant(item)));
            ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
                auto& t = dynamic_cast<Tela&>(f);
                EXPECT_EQ(t.TbS_TributacaoMonofasica.TabVisible(), monofasico);
                // The observation and the DIF (+) are checked on item 12502 only.
                if (!monofasico) {
                    EXPECT_TRUE(t.dbCheckImprimeObsLivros.Checked());
                    EXPECT_EQ(t.DBText20ObsCst.Caption(), "TRIBUTADA INTEGRALMENTE");
                    EXPECT_TRUE(t.cbxDifAliquota.Checked()) << "the company ticks DIF (+)";
                }
                t.Cancela();
                t.Close();
            });
            d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
        }
    });
}

TEST_F(ItemSetupTest, AMaterialOfDirectApplicationIsAppliedUnlessAnApprovedOrderBringsIt) {
    // The material itself asks for direct application, and its type M admits it, unlike a product.
    Exec(
        "UPDATE VELTA_MAT.MATERIAL SET TIPO_MATERIAL = 'M', APLICACAO_DIRETA = 1"
        " WHERE CODIGO_MATERIAL = 11001");
    // The round without an order comes first, because the rows inserted for the second stay in the
    // tables.
    for (bool pedido : {false, true}) {
        SCOPED_TRACE(pedido);
        if (pedido) {
            Exec(
                "INSERT INTO VELTA_MAT.ITEM_COMPRA (NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA,"
                " CODIGO_MATERIAL, APROVADO) VALUES (12501, 2026, 11001, 1)");
            // The order counts for this item only when it is delivered on the invoice, so the
            // approved line and the delivery are stored together.
            Exec(
                "INSERT INTO VELTA_MAT.ORDEM_COMPRA_ENTREGUE (NUMERO_ORDEM_COMPRA,"
                " ANO_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA) VALUES (12501, 2026, 12001)");
        }
        Abre(true, [&](Tela& t) {
            Fill(t.DBEdit1, "11001");
            Focus(t.DBEdit13);
            // Without an order the item is ticked and the box locked; with one it is left unticked
            // and the user may choose.
            EXPECT_EQ(N(t, "APLICACAO_DIRETA"), pedido ? 0 : 1);
            EXPECT_EQ(t.cbTipoAplicacao.Enabled(), pedido);
        });
    }
}

}  // namespace
