// The item form on the demo's invoices: leaving the material applies the
// entry tax rules and locks their fields, a missing rule is shown and clears
// the tax fields, a return category applies none; values and the average
// cost along a complement; the CFOP's refusals; the tax situation check;
// the monophasic rule of a stored item; the DIFAL warning; the IVA layout.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../InboundFixture.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/items/U_MsgRegraNaoLocalizada.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/rules/ValidacoesImpostoEntrada.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

using Item = TF_Nota_Entrada_Detalhe_Item_Novo;

// Drives the inbound item form as a user would, through a header opened on a stored invoice, and
// checks what its boxes, its dataset and the tax checks hold afterwards. Tests change
// configuration or stored rows with SQL first, then open the form, type and move the focus,
// because leaving a box is what runs its lookup or refusal. Messages and modal forms are expected
// before the action that raises them. Results are read from the item's current record through two
// null-tolerant readers. Some tests skip the typing: they set fields directly and call the form's
// recalculation or the shared validation functions.
class ItemFormTest : public InboundTest {
protected:
    // Opens the header on the invoice and a new item on it; `acao` runs
    // while the item form is shown, then its edits are dropped.
    void NovoItem(double nota, const std::function<void(Item&)>& acao) {
        // Two levels are nested: the header's callback registers the handler for the item form and
        // only then clicks the add button, since the click opens the modal that the handler must
        // answer. The item is cancelled and closed first, then the header drops its own edits, so
        // neither level is left with pending changes.
        AbreNota(nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
                auto& item = dynamic_cast<Item&>(f);
                acao(item);
                item.Cancela();
                item.Close();
            });
            Click(d.b_add_item);
            d.Cancela();
        });
    }
    // Null, zero and an absent field all read as 0, so an expected 0 means "nothing there" rather
    // than a stored zero. Numeric codes such as a CFOP can be compared this way too.
    static double N(Item& item, const char* campo) {
        db::Field* f = item.MainTable->FindField(campo);
        return f == nullptr || f->IsNull() ? 0 : f->AsFloat();
    }
    // Null and an absent field both read as empty text. Use this reader for codes whose leading
    // zeros matter: a CST of "060" would become 60 through the numeric one.
    static std::string T(Item& item, const char* campo) {
        db::Field* f = item.MainTable->FindField(campo);
        return f == nullptr || f->IsNull() ? std::string() : f->AsString();
    }
    // Types the material and leaves the field.
    static void Material(Item& item, const std::string& codigo) {
        // Filling alone does not start the lookup; moving the focus to another box makes the
        // material box run its exit. Whatever message or modal that exit raises has to be expected
        // before this helper is called.
        Fill(item.DBEdit1, codigo);
        Focus(item.DBEdit13);
    }
};

TEST_F(ItemFormTest, TheMaterialFillsTheItemAndAppliesTheThreeRules) {
    NovoItem(12001, [&](Item& item) {
        EXPECT_TRUE(item.vImpostoEntradaAutomatico);
        EXPECT_TRUE(item.btnVisualizaRegrasImpostos.Visible());
        Material(item, "12002");
        EXPECT_EQ(T(item, "NOME_MATERIAL"), "TEMPERO PARA CHURRASCO");
        EXPECT_EQ(T(item, "CODIGO_UNIDADE_MEDIDA"), "KG");
        EXPECT_EQ(N(item, "CODIGO_ALMOXARIFADO"), 11001);
        EXPECT_EQ(T(item, "NCM"), "21039021");
        // One stored rule id for each of ICMS, IPI and PIS/COFINS shows that all three searches
        // found a match. The fields below are the values that came with those rules.
        EXPECT_EQ(N(item, "ID_PARAMETRO_IMP_ENT_ICMS"), 12005);
        EXPECT_EQ(N(item, "ID_PARAMETRO_IMP_ENT_IPI"), 12001);
        EXPECT_EQ(N(item, "ID_PARAMETRO_IMP_ENT_PISCOFINS"), 12001);
        EXPECT_EQ(N(item, "CODIGO_NATUREZA_OPERACAO"), 2102);
        EXPECT_EQ(T(item, "DESCRICAO_NATUREZA_OPERACAO"),
                  "Compra para comercialização (interestadual)");
        EXPECT_EQ(N(item, "CODIGO_BASE_CREDITO"), 1);
        EXPECT_EQ(T(item, "CODIGO_SITUACAO_TRIBUTARIA"), "060");
        EXPECT_EQ(T(item, "SITUACAO_TRIBUTARIA_IPI"), "03");
        EXPECT_EQ(T(item, "SITUACAO_TRIBUTARIA_PIS"), "70");
        EXPECT_EQ(N(item, "CREDITA_ICMS_ST"), 1);
        EXPECT_EQ(N(item, "FORMATO_ICMS_ST_RETIDO"), 1);
        // Boxes filled by a rule cannot be edited afterwards. The name is streamed into the
        // failure text because a loop would otherwise not tell which control stayed enabled.
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &item.DBEdit18, &item.b_cfop, &item.DBEdit20, &item.DBEdit4, &item.DBEdit38,
                 &item.DBEdit51, &item.CBICMSST, &item.DBLCBFormatoICMSST})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_RegrasImposto",
                        [](ui::Form& f) { f.Close(); });
        Click(item.btnVisualizaRegrasImpostos);
    });
}

TEST_F(ItemFormTest, AMissingIpiRuleIsShownAndClearsTheIcmsFieldsToo) {
    // Only the IPI rules are removed, so the ICMS and PIS/COFINS searches still succeed and the
    // box must show the IPI group alone.
    Exec("DELETE FROM VELTA_FIS.PARAMETRO_IMP_ENT_IPI");
    NovoItem(12001, [&](Item& item) {
        // Registered before the material is typed, because the box opens during the exit of the
        // material field, inside the helper call further down.
        ui->ExpectModal("TF_MsgRegraNaoLocalizada", [](ui::Form& f) {
            auto& m = dynamic_cast<TF_MsgRegraNaoLocalizada&>(f);
            EXPECT_FALSE(m.GroupBoxICMS.Visible());
            EXPECT_TRUE(m.GroupBoxIPI.Visible());
            EXPECT_FALSE(m.GroupBoxPISCOFINS.Visible());
            // The box formats the NCM for display: the material's 21039021 is shown as 2103.90.21.
            EXPECT_EQ(m.EdtNCMIPI.Text(), "2103.90.21");
            Click(m.B_OK);
        });
        Material(item, "12002");
        // The rules apply all or none. An ICMS rule does exist for this material, yet CFOP and CST
        // end up empty because the IPI rule is missing, and their boxes stay locked while empty.
        EXPECT_EQ(T(item, "CODIGO_NATUREZA_OPERACAO"), "");
        EXPECT_EQ(T(item, "CODIGO_SITUACAO_TRIBUTARIA"), "");
        EXPECT_FALSE(item.DBEdit18.Enabled());
        EXPECT_FALSE(item.DBEdit4.Enabled());
        EXPECT_EQ(N(item, "CODIGO_MATERIAL"), 12002) << "the material stays";
    });
}

TEST_F(ItemFormTest, AReturnCategoryOrAnEntryBeforeTheStartAppliesNoRule) {
    // Two independent reasons turn the automatic rules off: the category of the invoice, and a
    // start date still ahead. TRUNC(SYSDATE) + 1 is tomorrow at midnight, so the start is in the
    // future at whatever hour the test runs.
    for (const char* mudanca :
         {"UPDATE VELTA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 11002,"
          " CODIGO_CLIENTE = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 12001",
          "UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) + 1"}) {
        SCOPED_TRACE(mudanca);
        Exec(mudanca);
        NovoItem(12001, [&](Item& item) {
            Material(item, "12002");
            EXPECT_FALSE(item.vImpostoEntradaAutomatico);
            EXPECT_FALSE(item.btnVisualizaRegrasImpostos.Visible());
            EXPECT_EQ(N(item, "ID_PARAMETRO_IMP_ENT_ICMS"), 0);
            // With no rule applied the CST box stays open for typing, the opposite of the locked
            // state that an applied rule leaves.
            EXPECT_TRUE(item.DBEdit20.Enabled());
        });
    }
}

TEST_F(ItemFormTest, UnknownAndBlockedMaterials) {
    NovoItem(12001, [&](Item& item) {
        ui->ExpectMessage("Código Informado não é um material cadastrado!");
        Material(item, "99999");
        EXPECT_EQ(T(item, "CODIGO_MATERIAL"), "99999") << "what was typed stays";
        ui->ExpectMessage("Código informado pertence a um material Bloqueado, verifique!");
        // A blocked material is reported but still looked up: its name reaches the item, unlike
        // the unknown code above, for which only the typed text is kept.
        Material(item, "12003");
        EXPECT_EQ(T(item, "NOME_MATERIAL"), "EMBALAGEM BLOQUEADA");
    });
}

TEST_F(ItemFormTest, ValuesAndTheDiscountAboveTheGross) {
    // Without a start date no entry rule is applied, so the boxes stay editable and the amounts
    // depend only on what the test types. The later tests that clear this date rely on the same
    // thing.
    Exec("UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    NovoItem(12001, [&](Item& item) {
        Material(item, "11001");
        Fill(item.DBEdit13, "10");
        // Typed with a decimal comma, as the form expects: 10 units at 2,345 give 23.45.
        Fill(item.DBEdit3, "2,345");
        Focus(item.DBEdit12);
        EXPECT_DOUBLE_EQ(N(item, "VALOR_MERCADORIA"), 23.45);
        Fill(item.DBEdit12, "10");
        Focus(item.DBEdit14);
        // Ten percent off 23.45 is 21.105. The third decimal is kept; the goods value is not
        // rounded to cents here.
        EXPECT_DOUBLE_EQ(N(item, "VALOR_MERCADORIA"), 21.105);
        // The percentage goes back to 0 first, so the discount of 30 is measured against the full
        // gross of 23.45, which it exceeds.
        Fill(item.DBEdit12, "0");
        Fill(item.DBEdit17, "30");
        ui->ExpectMessage(
            "O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços.");
        Focus(item.DBEdit14);
        // The refused discount is reset to 0 instead of being left as typed, and the goods value
        // returns to the gross.
        EXPECT_EQ(N(item, "VALOR_DESCONTO_ITEM"), 0);
        EXPECT_DOUBLE_EQ(N(item, "VALOR_MERCADORIA"), 23.45);
    });
}

TEST_F(ItemFormTest, AComplementedItemCostsBothNetValuesOverItsOwnStock) {
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE_UND, VALOR_MERCADORIA) VALUES"
        " (12001, 12001, 11001, 11001, 10, 100)");
    // Invoice 5202 names 5201 as the one it complements, by number and series rather than by
    // sequential key. Its item below has quantity 0 and value 20, so it adds cost without adding
    // stock.
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA,"
        " NOTA_ENTRADA, SERIE, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR,"
        " NOTA_COMPLEMENTO, SERIE_COMPLEMENTO, SITUACAO) VALUES"
        " (12002, 1, 5202, '1', 11001, 11002, 5201, '1', 'A')");
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE_UND, VALOR_MERCADORIA) VALUES"
        " (12002, 12002, 11001, 11001, 0, 20)");
    // A complement that points back at its own chain ends the walk.
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 5202, SERIE_COMPLEMENTO = '1'"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 12001");
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_EQ(d.Q_Item_Entrada.RecordCount(), 1);
        Item& item = *d.F_Item;
        // The item form is used here without being shown, so the test attaches the dataset itself
        // and puts it in edit mode, which the calculation needs in order to write its result.
        item.MainTable = &d.Q_Item_Entrada;
        d.Q_Item_Entrada.Edit();
        item.Valor_Unitario(&item);
        // (100 + 20) / 10 = 12: the values of both invoices over the 10 units of the item's own
        // stock. Reaching this line also shows that the circular reference did not keep the walk
        // running.
        EXPECT_DOUBLE_EQ(N(item, "VALOR_UNITARIO"), 12);
        d.Q_Item_Entrada.Cancel();
        // The dataset belongs to the header form, so the edit is cancelled and the item form
        // detached before the header goes away.
        item.MainTable = nullptr;
    });
}

// The invoice's discount of 100,00 over three items of 100,00 each: the two
// stored items carry 33,33, the item of the highest value takes the cent left
// (33,34), and its bases are exact sums of amounts: 0,10 of goods and 0,20 of
// freight make a base of exactly 0,30.
TEST_F(ItemFormTest, TheInvoicesDiscountIsSharedToTheCentAndTheBasesAreExactSums) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET DESCONTOS = 100, TOTAL_PRODUTOS = 300,"
        " VALOR_SERVICO = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 12001");
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE_UND, VALOR_MERCADORIA, VALOR_TOTAL,"
        " DESCONTO_NOTA) VALUES (12010, 12001, 11001, 11001, 1, 100, 100, 0),"
        " (12011, 12001, 11001, 11001, 1, 100, 100, 33.33),"
        " (12012, 12001, 11001, 11001, 1, 100, 100, 33.33)");
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The item must be the current record before it is opened for change below. It is the one
        // stored without a share, so recalculating has to give it the rest: 100 - 33.33 - 33.33 =
        // 33.34.
        ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", 12010.0));
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
            auto& item = dynamic_cast<Item&>(f);
            db::Dataset& i = *item.MainTable;
            item.Verifica(true, true, true, true, true, true, true, true, true, false);
            // Plain equality is deliberate in this test. EXPECT_DOUBLE_EQ tolerates a few units in
            // the last place and would accept 0.30000000000000004 for 0.3, which is the very
            // difference being checked.
            EXPECT_EQ(N(item, "DESCONTO_NOTA"), 33.34);
            // 100 of goods less the 33.34 share leaves 66.66, the same base for PIS, COFINS and
            // ISS.
            EXPECT_EQ(N(item, "BASE_CALCULO_PIS"), 66.66);
            EXPECT_EQ(N(item, "BASE_CALCULO_COFINS"), 66.66);
            EXPECT_EQ(N(item, "BASE_CALCULO_ISS"), 66.66);
            // Clearing the header's discount in its open dataset brings the item's share to 0 on
            // the next recalculation, so the new base is goods plus freight and nothing else.
            item.Cabecalho()->MainTable->FieldByName("DESCONTOS").SetAsFloat(0);
            i.FieldByName("VALOR_MERCADORIA").SetAsFloat(0.1);
            i.FieldByName("VALOR_FRETE").SetAsFloat(0.2);
            item.Verifica(true, true, true, true, true, true, true, true, true, false);
            EXPECT_EQ(N(item, "DESCONTO_NOTA"), 0);
            EXPECT_EQ(N(item, "BASE_CALCULO_IPI"), 0.3) << "0,10 + 0,20, not 0.30000000000000004";
            EXPECT_EQ(N(item, "BASE_CALCULO_PIS"), 0.3);
            // Product value, IPI and ICMS ST summed into the total.
            i.FieldByName("VALOR_IPI").SetAsFloat(0.2);
            item.Valor_Total(&item);
            // 0.10 of goods plus 0.20 of IPI. The freight of 0.20 still on the item is not added;
            // with it the total would be 0.50.
            EXPECT_EQ(N(item, "VALOR_TOTAL"), 0.3);
            item.Cancela();
            item.Close();
        });
        // Opens the item form on the located record, which runs the handler registered above.
        d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
        d.Cancela();
    });
}

TEST_F(ItemFormTest, TheCfopRefusalsKeepWhatWasTyped) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    struct Caso {
        const char *cfop, *mensagem;
    };
    NovoItem(12001, [&](Item& item) {
        Material(item, "11001");
        // Each code fails a different check: 9999 is not registered, 5101 is not an inbound
        // operation, and 1101 is an in-state purchase while this invoice comes from another state.
        // The typed code stays and the focus returns to the box, so the next pass can fill it
        // again.
        for (const Caso& c :
             {Caso{"9999", "É necessário informar um CFOP válido! Por favor verifique!"},
              Caso{"5101", "O CFOP informado não é de Entrada! Por favor, verifique! "},
              Caso{"1101", "Não pode utilizar este CFOP, pois não é Fora do Estado!"}}) {
            ui->ExpectMessage(c.mensagem);
            Fill(item.DBEdit18, c.cfop);
            Focus(item.DBEdit13);
            EXPECT_EQ(T(item, "CODIGO_NATUREZA_OPERACAO"), c.cfop);
            EXPECT_EQ(item.ActiveControl(), &item.DBEdit18) << c.cfop;
        }
        // Cleared through the dataset while the focus is still on the CFOP box, so the next move
        // of focus is an exit with an empty value.
        item.MainTable->FieldByName("CODIGO_NATUREZA_OPERACAO").Clear();
        Focus(item.DBEdit13);
        EXPECT_EQ(item.ActiveControl(), &item.DBEdit18) << "an empty CFOP refuses the exit";
        // An accepted CFOP also brings its credit base and credit type, and makes the DIFAL tab
        // visible.
        Fill(item.DBEdit18, "2101");
        Focus(item.DBEdit13);
        EXPECT_EQ(N(item, "CODIGO_BASE_CREDITO"), 2);
        EXPECT_EQ(N(item, "CODIGO_TIPO_CREDITO"), 101);
        EXPECT_TRUE(item.tbDifal.TabVisible());
    });
}

TEST_F(ItemFormTest, TheSituationCheckZeroesWhatTheCstsExcludeAndSparesAClosedInvoice) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    NovoItem(12001, [&](Item& item) {
        Material(item, "11001");
        db::Dataset& d = *item.MainTable;
        // Writes straight to the dataset without moving the focus, so no exit check of a box runs
        // and the results come from the recalculation called afterwards.
        const auto poe = [&](const char* campo, const rtl::Variant& v) {
            d.FieldByName(campo).SetValue(v);
        };
        poe("VALOR_MERCADORIA", 100.0);
        poe("CODIGO_SITUACAO_TRIBUTARIA", std::string("040"));
        poe("ICMS", 18.0);
        poe("SITUACAO_TRIBUTARIA_PIS", std::string("70"));
        poe("ALIQUOTA_PERCENTUAL_PIS", 1.65);
        poe("VALOR_PIS_NFE", 1.65);
        poe("SITUACAO_TRIBUTARIA_IPI", std::string("00"));
        poe("IPI", 10.0);
        // The ICMS and PIS rates set above contradict their CSTs, 040 and 70, and must be zeroed.
        // IPI with CST 00 is taxed and is computed instead: 10% of 100 gives 10.
        item.Verifica(true, true, true, true, true, true, true, true, true, false);
        EXPECT_EQ(N(item, "ICMS"), 0) << "an exempt CST keeps no rate";
        EXPECT_EQ(N(item, "ALIQUOTA_PERCENTUAL_PIS"), 0);
        EXPECT_EQ(N(item, "VALOR_PIS_NFE"), 0);
        EXPECT_DOUBLE_EQ(N(item, "BASE_CALCULO_IPI"), 100);
        EXPECT_DOUBLE_EQ(N(item, "VALOR_IPI_NFE"), 10);
        // Only what the switches ask is recomputed.
        poe("VALOR_MERCADORIA", 200.0);
        // Only the fourth switch is on and it does not cover IPI, so the IPI base stays at 100
        // although the goods are now 200.
        item.Verifica(false, false, false, true, false, false, false, false, false, false);
        EXPECT_DOUBLE_EQ(N(item, "BASE_CALCULO_IPI"), 100);
        // A closed invoice is left as it is.
        item.Cabecalho()->MainTable->FieldByName("SITUACAO").SetAsString("F");
        poe("ICMS", 18.0);
        // The same switches zeroed this rate of 18 earlier; the closed status alone makes it
        // survive.
        item.Verifica(true, true, true, true, true, true, true, true, true, false);
        EXPECT_EQ(N(item, "ICMS"), 18);
    });
}

TEST_F(ItemFormTest, AStoredMonophasicCstKeepsItsKind) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    // The check compares with the CST already stored, so the item has to exist in the database and
    // be opened through the modify button; a new item would have no earlier kind to keep.
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_SITUACAO_TRIBUTARIA) VALUES"
        " (12001, 12001, 12001, 11001, '002')");
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
            auto& item = dynamic_cast<Item&>(f);
            ui->ExpectMessage(
                "Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação "
                "Monofásica e não pode ser modificada para outra que não seja do mesmo tipo!");
            Fill(item.DBEdit20, "090");
            Focus(item.DBEdit4);
            EXPECT_EQ(item.ActiveControl(), &item.DBEdit20);
            item.Cancela();
            item.Close();
        });
        Click(d.b_modifica_item);
    });
}

TEST_F(ItemFormTest, DifalWithoutTheDestinationRateIsZeroedAndTold) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    NovoItem(12001, [&](Item& item) {
        Material(item, "11001");
        db::Dataset& d = *item.MainTable;
        d.FieldByName("VALOR_MERCADORIA").SetAsFloat(1000);
        d.FieldByName("BASE_CALCULO_ICMS").SetAsFloat(1000);
        d.FieldByName("DIFAL_ALIQUOTA_INTERESTADUAL").SetAsFloat(12);
        d.FieldByName("DIFAL_VALOR_ICMS_DESTINO").SetAsFloat(5);
        // With no destination rate the calculation warns, replaces the leftover 5 with 0 and still
        // sets the sharing percentage to 100.
        ui->ExpectMessage("A Alíquota UF Término não foi informada.\rPor Favor Verifique!");
        item.CalculaDifal();
        EXPECT_EQ(N(item, "DIFAL_VALOR_ICMS_DESTINO"), 0);
        EXPECT_EQ(N(item, "DIFAL_PERCENTUAL_PARTILHA"), 100);
        d.FieldByName("DIFAL_ALIQUOTA_ICMS_DESTINO").SetAsFloat(18);
        d.FieldByName("DIFAL_PERCENTUAL_POBREZA").SetAsFloat(2);
        // Form 'D' is set both on the item and on the stored supplier, so the two agree when the
        // calculation runs again.
        d.FieldByName("FORMA_CALCULO_DIFAL").SetAsString("D");
        Exec(
            "UPDATE VELTA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'D' WHERE CODIGO_FORNECEDOR = "
            "11002");
        item.CalculaDifal();
        // The base agrees with taking the interstate ICMS out and grossing up by both destination
        // rates: (1000 - 120) / (1 - 0.18 - 0.02) = 880 / 0.80 = 1100.
        EXPECT_DOUBLE_EQ(N(item, "DIFAL_BASE_ICMS_DESTINO"), 1100);
        EXPECT_DOUBLE_EQ(N(item, "DIFAL_VALOR_ICMS_DESTINO"), 80);
    });
}

TEST_F(ItemFormTest, ACompanyOfCountry5860SeesOnlyTheIvaTab) {
    Exec(
        "UPDATE VELTA.CONFIG_VELTA SET CODIGO_PAIS_EMPRESA = 5860, INICIO_IMPOSTO_ENTRADA_AUTO = "
        "NULL");
    NovoItem(12001, [&](Item& item) {
        EXPECT_TRUE(item.TabIVA.TabVisible());
        for (ui::TabSheet* t : {&item.TabSheet10, &item.TSICMSST, &item.TabSheet12,
                                &item.TabSheet13, &item.TabSheet14})
            EXPECT_FALSE(t->TabVisible()) << t->Name();
        EXPECT_FALSE(item.cbIcms.Visible());
        // A typed IVA base marks the taxation as changed by hand; the rate does not.
        ui->ExpectMessage(
            "ATENÇÃO! \nO Produto informado 11001 - SAL GROSSO PARA SALGA\n não possui "
            "Parametros IVA cadastrado para o mesmo! Por favor, verifique!");
        Fill(item.DBEdit1, "11001");
        Focus(item.DBEdit13);
        item.PageControl4.SetActivePage(&item.TabIVA);
        Fill(item.DBEditAliquotaIVA, "10");
        Focus(item.DBEditBaseIVA);
        EXPECT_EQ(N(item, "TRIBUTACAO_ALTERADA_MANUAL"), 0);
        Fill(item.DBEditBaseIVA, "500");
        Focus(item.DBEditImpostoIVA);
        EXPECT_EQ(N(item, "TRIBUTACAO_ALTERADA_MANUAL"), 1);
    });
}

TEST_F(ItemFormTest, TheTaxChecksAnswerFalseAfterTheirBox) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    NovoItem(12001, [&](Item& item) {
        ui->ExpectMessage(
            "Código Situação Tributária de IPI informado não é de operações de entrada. Por "
            "Favor verifique!");
        // The checks are called directly with the form's own boxes. Code 50 is refused as not
        // inbound, and 00 is accepted at the end of the test, so both answers are covered.
        EXPECT_FALSE(
            ValidaSituacaoTributariaIPI("50", false, item.DBEdit5, item.DBEdit48, nullptr));
        ui->ExpectMessage("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!");
        // The item is new and has no PIS or COFINS rate yet, which is what this refusal is about.
        EXPECT_FALSE(ValidaSituacaoTributariaPisCofins("50", true, item.DBEdit53, item.DBEdit56,
                                                       item.DBEdit54, item.DBEdit57, nullptr,
                                                       nullptr));
        ui->ExpectMessage("Base de Crédito não permitido para o CFOP 1101! ");
        EXPECT_FALSE(ValidaBaseCreditoCfop(item.DBText14, 1101, 1));
        // The same CFOP with credit base 2 passes, and the description expected below shows that
        // acceptance also fills a field of the item.
        EXPECT_TRUE(ValidaBaseCreditoCfop(item.DBText14, 1101, 2));
        EXPECT_EQ(T(item, "DESCRICAO_BASE_CREDITO"), "Aquisição de bens utilizados como insumo");
        EXPECT_TRUE(ValidaSituacaoTributariaIPI("00", false, item.DBEdit5, item.DBEdit48, nullptr));
    });
}

TEST_F(ItemFormTest, F3SearchesTheCstAndTheChosenCodeRunsItsExit) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    NovoItem(12001, [&](Item& item) {
        Material(item, "11001");
        // A locked CST box could not take the focus and the key press would not reach its search,
        // so the test stops here in that case.
        ASSERT_TRUE(item.DBEdit20.CanFocus());
        Focus(item.DBEdit20);
        std::vector<std::string> codigos;
        // The list is declared outside the handler because the codes are counted after the search
        // has closed.
        ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form&) {
            db::Query& q = F_PesquisaGlobal2->Query;
            for (q.First(); !q.Eof(); q.Next())
                codigos.push_back(q.FieldByName("Código").AsString());
            // The loop above leaves the query at its end, so the wanted row has to be located
            // again before OK takes the current one.
            q.Locate("Código", rtl::Variant(std::string("040")));
            Click(F_PesquisaGlobal2->B_OK);
        });
        // 114 is the key code of F3.
        PressKey(item, 114);
        EXPECT_GE(codigos.size(), 10u);
        // The test never leaves the CST box itself: the description and the locked rate show that
        // choosing a row runs the same exit as typing the code.
        EXPECT_EQ(T(item, "CODIGO_SITUACAO_TRIBUTARIA"), "040");
        EXPECT_EQ(T(item, "DESCRICAO_SITUACAO_TRIBUTARIA"), "ISENTA");
        EXPECT_FALSE(item.DBEdit4.Enabled()) << "an exempt CST locks the rate";
    });
}

TEST_F(ItemFormTest, AnInjunctionTakesTheHighlightedIcmsOutOfThePisBaseOnly) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    Exec(
        "UPDATE VELTA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1"
        " WHERE CODIGO_FORNECEDOR = 11002");
    // The supplier's injunction and the company's own deduction setting are both switched on
    // before the form opens.
    Exec("UPDATE VELTA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1 WHERE CODIGO_EMPRESA = 1");
    NovoItem(12001, [&](Item& item) {
        Material(item, "11001");
        db::Dataset& d = *item.MainTable;
        d.FieldByName("VALOR_MERCADORIA").SetAsFloat(1000);
        d.FieldByName("VALOR_ICMS_DESTACADO_NFE").SetAsFloat(120);
        // Only the fifth switch is on, and it recomputes both bases: PIS becomes 1000 - 120 = 880,
        // while COFINS keeps the full 1000.
        item.Verifica(false, false, false, false, true, false, false, false, false, false);
        EXPECT_DOUBLE_EQ(N(item, "BASE_CALCULO_PIS"), 880);
        EXPECT_DOUBLE_EQ(N(item, "BASE_CALCULO_COFINS"), 1000);
    });
}

}  // namespace
