// From the invoiced notes to the freight bills and back: the generation
// dialog and the list opened for the load; the detail dialog's freight and
// tax arithmetic, a released bill, and the transported notes.

#include <gtest/gtest.h>

#include "FretesFixture.h"
#include "logistics/freight/FreteCtrc.h"
#include "logistics/freight/U_Frete_CTRC_Nota.h"
#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"
#include "logistics/freight/U_GerarFrete.h"

using namespace velta;
using namespace velta::test;

namespace {

// Follows a freight bill from the invoiced notes through generation to the list, then checks the
// detail dialog's arithmetic, its refusals and its read-only state. Dialogs open inside one
// another, so each expectation is registered before the click that triggers it, and its handler
// runs during that click. Values are typed with Fill, and moving the focus away makes the dialog
// look them up or calculate. Results are checked on the dataset while the dialog is open and, for
// what was saved, in the database afterwards.
class FretesFluxoTest : public FretesTest {};

TEST_F(FretesFluxoTest, NotasFaturadasGeramEEditamOsFretesDoRomaneio) {
    NotaGerada(4001, 3001, 2);
    // The load's carrier is a transport company of the group.
    Empresa(2, "Transportes Rápido Sul", "TRAN");
    Exec("UPDATE VELTA_FIS.EMPRESA SET CGC = '44555666000181' WHERE CODIGO_EMPRESA = 2");
    // The carrier company is in place before the notes open, since the button's caption is checked
    // right after.
    TF_Nota_Faturada& f = AbreNotas();
    ASSERT_TRUE(f.b_Exportacao_Frete.Visible());
    ASSERT_EQ(f.b_Exportacao_Frete.Caption(), "Gerar CTRC");
    Seleciona({4001});
    // One click on b_Exportacao_Frete opens two dialogs in turn, the generation and then the list,
    // so both are expected before it.
    ui->ExpectModal("TF_GerarFrete", [&](ui::Form& form) {
        auto& g = dynamic_cast<TF_GerarFrete&>(form);
        EXPECT_EQ(g.Caption(), "Gerar Frete");
        // The company's own entity is the sender, locked.
        EXPECT_EQ(g.edt_Remetente.Text(), "100");
        EXPECT_FALSE(g.edt_Remetente.Enabled());
        // Decimal comma with three places: 20 kg, not twenty thousand.
        EXPECT_EQ(g.edt_PesoNotas.Text(), "20,000");
        EXPECT_EQ(g.rg_QuemPaga.ItemIndex(), 1);
        Fill(g.edt_Preco, "1");
        // Leaving the price field loads row 1, which fills the label, the freight type and the
        // value of a tonne.
        Focus(g.edt_NaturezaCarga);
        EXPECT_EQ(g.lb_Preco.Caption(), "CAMPINAS");
        EXPECT_EQ(g.lb_TipoFrete.Caption(), "CARNE");
        EXPECT_EQ(g.edt_ValorTonelada.Text(), "100,00");
        Fill(g.edt_NaturezaCarga, "1");
        Fill(g.edt_Transportadora, "5");
        Focus(g.mmo_Observacao);
        Click(g.b_GerarFrete);
    });
    ui->ExpectModal("TF_Fretes_CTRC", [&](ui::Form& form) {
        auto& l = dynamic_cast<TF_Fretes_CTRC&>(form);
        EXPECT_EQ(l.Caption(), "Conhecimento de Transportes Rodoviário de Cargas");
        ASSERT_EQ(l.Q_Fretes.RecordCount(), 1);
        EXPECT_EQ(l.Q_Fretes.FieldByName("NUMERO_CTRC").AsFloat(), 1);
        EXPECT_EQ(l.Q_Fretes.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), 300);
        // 20 kg at 100,00 a tonne is 2,00.
        EXPECT_EQ(l.Q_Fretes.FieldByName("VALOR_SUBTOTAL").AsFloat(), 2);
        EXPECT_EQ(l.CorLinha(false), ui::clBlue);
        Click(l.B_Sair);
    });
    Click(f.b_Exportacao_Frete);
    // There is no WHERE, so the check relies on the generated bill being the only one in the
    // table.
    EXPECT_EQ(Scalar("SELECT SITUACAO || ' ' || ID_NATUREZA_CARGA || ' ' || TRANSPORTADORA "
                     "FROM VELTA_PEC.FRETE_CTRC")
                  .AsString(),
              "P 1 5");
    EXPECT_EQ(Conta("VELTA_PEC.FRETE_CTRC_NOTA", "SEQUENCIAL_NOTA_SAIDA = 4001"), 1);
    // With a bill on the load the caption changes from "Gerar CTRC", and the next click opens a
    // choice of actions instead of the generation dialog.
    ASSERT_EQ(f.b_Exportacao_Frete.Caption(), "CTRC");

    // "Editar CTRC": the list of the load, all three boxes ticked.
    Seleciona({4001});
    ui->ExpectModal("TF_Nota_Faturada_CTRC", [&](ui::Form& form) {
        Click(dynamic_cast<TF_Nota_Faturada_CTRC&>(form).SpeedButton2);
    });
    ui->ExpectModal("TF_Fretes_CTRC", [&](ui::Form& form) {
        auto& l = dynamic_cast<TF_Fretes_CTRC&>(form);
        EXPECT_TRUE(l.editar_frete);
        EXPECT_TRUE(l.cbPendentes.Checked());
        EXPECT_TRUE(l.cbImpressos.Checked());
        EXPECT_TRUE(l.cbCancelados.Checked());
        EXPECT_EQ(l.Q_Fretes.RecordCount(), 1);
        Click(l.B_Sair);
    });
    Click(f.b_Exportacao_Frete);
}

TEST_F(FretesFluxoTest, DetalheCalculaFreteEIcmsEGrava) {
    TF_Fretes_CTRC& l = AbreLista();
    ui->ExpectModal("TF_Fretes_CTRC_Detalhe", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Fretes_CTRC_Detalhe&>(form);
        db::Dataset& q = l.Q_Fretes;
        // The table is still empty, so the new bill gets number 1.
        EXPECT_EQ(q.FieldByName("NUMERO_CTRC").AsFloat(), 1);
        EXPECT_EQ(q.FieldByName("SERIE").AsString(), "U");
        // Sender and recipient come first: their states, SP and SP, later decide the CFOP.
        Fill(d.DBEdit_Remetente, "100");
        Fill(d.DBEdit_Destinatario, "110");
        Focus(d.DBEdit_PesoFrete);
        EXPECT_EQ(q.FieldByName("UF_DESTINATARIO").AsString(), "SP");
        Fill(d.DBEdit_PesoFrete, "2500");
        Fill(d.DBEdit_Preco, "1");
        Focus(d.DBEdit_SecCat);
        // 2500 kg at 100,00 a tonne.
        EXPECT_EQ(q.FieldByName("VALOR_SUBTOTAL").AsFloat(), 250);
        EXPECT_EQ(d.lb_ValorTonelada.Caption(), "100,00");
        Fill(d.DBEdit_SecCat, "750");
        Focus(d.DBEdit_Aliquota);
        // 250 of freight plus the 750 just typed. The toll of 15 in price row 1 does not enter
        // this base.
        EXPECT_EQ(q.FieldByName("BASE_CALCULO").AsFloat(), 1000);
        Fill(d.DBEdit_Aliquota, "12");
        Focus(d.DBEdit_Total);
        // 12 % of 1000,00; the payer does not pay the ICMS: the total is the base.
        EXPECT_EQ(q.FieldByName("VALOR_ICMS").AsFloat(), 120);
        EXPECT_EQ(q.FieldByName("VALOR_TOTAL").AsFloat(), 1000);
        d.PageControl1.SetActivePageIndex(2);
        Fill(d.DBEdit_NaturezaCarga, "1");
        Focus(d.DBEdit_TotalFatura);
        // The CFOP of the states.
        EXPECT_EQ(q.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), "5353");
        // The cities are on another page from the cargo, so the page is switched before they are
        // filled.
        d.PageControl1.SetActivePageIndex(1);
        Fill(d.DBEdit_Coleta, "1");
        Fill(d.DBEdit_Entrega, "2");
        Click(d.B_Grava);
    });
    Click(l.B_Novo);
    // Reads the saved row after the dialog has closed and compares all six values at once, to show
    // that the bank holds what the screen showed.
    EXPECT_EQ(Scalar("SELECT NUMERO_CTRC || ' ' || VALOR_SUBTOTAL || ' ' || BASE_CALCULO || ' ' "
                     "|| VALOR_ICMS || ' ' || VALOR_TOTAL || ' ' || SITUACAO FROM "
                     "VELTA_PEC.FRETE_CTRC")
                  .AsString(),
              "1 250 1000 120 1000 P");
}

TEST_F(FretesFluxoTest, OFreteDoPesoDaOsMesmosCentavosNaTelaENoBanco) {
    // 12 000,5 kg at 10,72 a tonne: 128,64536, to 3 decimals 128,645 and that
    // half to the even cent 128,64 (in binary floating point the bank's bill
    // had 128,65).
    NotaGerada(4001, 3001, 2);
    Empresa(2, "Transportes Rápido Sul", "TRAN");
    Exec("UPDATE VELTA_FIS.EMPRESA SET CGC = '44555666000181' WHERE CODIGO_EMPRESA = 2");
    TF_Nota_Faturada& f = AbreNotas();
    Seleciona({4001});
    ui->ExpectModal("TF_GerarFrete", [&](ui::Form& form) {
        auto& g = dynamic_cast<TF_GerarFrete&>(form);
        Fill(g.edt_Preco, "1");
        Focus(g.edt_NaturezaCarga);
        // Typed after the focus has left the price field, because that lookup puts 100,00 here and
        // would overwrite an earlier entry.
        Fill(g.edt_ValorTonelada, "10,72");
        // The weight of the notes is only 20 kg, so both weight fields are overwritten with the
        // same figure.
        Fill(g.edt_ConsiderarPeso, "12000,5");
        Fill(g.edt_PesoNotas, "12000,5");
        Fill(g.edt_NaturezaCarga, "1");
        Fill(g.edt_Transportadora, "5");
        Focus(g.mmo_Observacao);
        Click(g.b_GerarFrete);
    });
    ui->ExpectModal("TF_Fretes_CTRC",
                    [&](ui::Form& form) { Click(dynamic_cast<TF_Fretes_CTRC&>(form).B_Sair); });
    Click(f.b_Exportacao_Frete);
    // The database turns the numbers into text with the session's decimal comma, as the expected
    // string has it.
    EXPECT_EQ(
        Scalar("SELECT PESO_FRETE || ' ' || VALOR_SUBTOTAL FROM VELTA_PEC.FRETE_CTRC").AsString(),
        "12000,5 128,64");

    // The same freight typed in the detail dialog.
    Exec("UPDATE VELTA_PEC.PRECO_FRETE SET VALOR_FRETE = 10.72 WHERE ID_PRECO_FRETE = 1");
    TF_Fretes_CTRC& l = AbreLista();
    ui->ExpectModal("TF_Fretes_CTRC_Detalhe", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Fretes_CTRC_Detalhe&>(form);
        Fill(d.DBEdit_Remetente, "100");
        Fill(d.DBEdit_Destinatario, "110");
        Focus(d.DBEdit_PesoFrete);
        Fill(d.DBEdit_PesoFrete, "12000,5");
        // No tonne value is typed in this dialog: it comes from price row 1, which was set to
        // 10.72 before the list opened.
        Fill(d.DBEdit_Preco, "1");
        Focus(d.DBEdit_SecCat);
        EXPECT_EQ(l.Q_Fretes.FieldByName("VALOR_SUBTOTAL").AsFloat(), 128.64);
        ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
        Click(d.B_Sair);
    });
    Click(l.B_Novo);

    // The one rule, at the halves: each weight and price gives these cents.
    const struct {
        // Weight in kilograms, price of a tonne, and the expected freight in whole cents, so that
        // the expectation itself has no binary fraction.
        double peso;
        double preco;
        std::int64_t centavos;
    } casos[] = {
        {12000.5, 10.72, 12864},  // 128,645 -> 128,64
        {4.5, 19.00, 9},          // 0,0855 -> 0,086 -> 0,09
        {10, 32.55, 33},          // 0,3255 -> 0,326 -> 0,33
        {10, 35.45, 35},          // 0,3545 -> 0,354 -> 0,35
        {2500, 100, 25000},
    };
    // The rounding has two steps, to three decimals and then to cents, each with halves to the
    // even digit. The first case needs both steps, since 128,64536 rounded straight to cents would
    // be 128,65. The fourth needs the even rule in the first step: with halves going up, 0,3545
    // would become 0,355 and end as 0,36.
    for (const auto& c : casos)
        EXPECT_EQ(logistics::ValorFretePeso(c.peso, rtl::Currency::FromDouble(c.preco)),
                  rtl::Currency::FromCents(c.centavos))
            << c.peso << " kg a " << c.preco;
}

TEST_F(FretesFluxoTest, PrecoInvalidoEsvaziaOCampo) {
    TF_Fretes_CTRC& l = AbreLista();
    ui->ExpectModal("TF_Fretes_CTRC_Detalhe", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Fretes_CTRC_Detalhe&>(form);
        // The price table has only rows 1 and 2.
        Fill(d.DBEdit_Preco, "99");
        // The price is checked when its field is left, so the message is expected between the
        // typing and the change of focus.
        ui->ExpectMessage("Código preço frete inválido");
        Focus(d.DBEdit_PesoFrete);
        EXPECT_TRUE(l.Q_Fretes.FieldByName("ID_PRECO_FRETE").IsNull());
        // The focus does not reach the weight field; it goes back to the price to be corrected.
        EXPECT_EQ(d.ActiveControl(), &d.DBEdit_Preco);
        ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
        Click(d.B_Sair);
    });
    Click(l.B_Novo);
    // Leaving with "no" must not leave the new bill behind in the table.
    EXPECT_EQ(Conta("VELTA_PEC.FRETE_CTRC"), 0);
}

TEST_F(FretesFluxoTest, FreteLiberadoSomenteLeituraENotasDeUmaEspecie) {
    // Bill 1 is released and serves the read-only half; bill 2 is pending and already carries an
    // NF-e, which fixes the kind of any further note.
    Frete(1, 7, "P", "LIBERADO = 1");
    Frete(2, 8, "P");
    NotaTransportada(1, 2, 4001);
    TF_Fretes_CTRC& l = AbreLista();
    ASSERT_TRUE(l.PosicionaFrete(1));
    ui->ExpectModal("TF_Fretes_CTRC_Detalhe", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Fretes_CTRC_Detalhe&>(form);
        EXPECT_FALSE(d.TabSheet1.Enabled());
        EXPECT_FALSE(d.TabSheet2.Enabled());
        EXPECT_FALSE(d.gb_Mercadoria.Enabled());
        EXPECT_FALSE(d.b_InsereNota.Enabled());
        // No question is expected here: nothing could be edited, so the dialog closes without
        // asking.
        Click(d.B_Sair);
    });
    Click(l.B_Altera);

    ASSERT_TRUE(l.PosicionaFrete(2));
    ui->ExpectModal("TF_Fretes_CTRC_Detalhe", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Fretes_CTRC_Detalhe&>(form);
        EXPECT_EQ(d.Q_FreteCTRCNota.RecordCount(), 1);
        d.PageControl1.SetActivePageIndex(2);
        ui->ExpectModal("TF_Frete_CTRC_Nota", [&](ui::Form& nf) {
            auto& n = dynamic_cast<TF_Frete_CTRC_Nota&>(nf);
            EXPECT_EQ(nf.Caption(), "Frete CTRC - Notas Fiscais Transportadas");
            ui::App().Dispatch([&n] { n.rg_Especie.ClickItem(1); }, &n);
            // The second option stores model "1A", while the note already on the bill has model
            // "55".
            EXPECT_EQ(d.Q_FreteCTRCNota.FieldByName("MODELO_NF").AsString(), "1A");
            ui->ExpectMessage(
                "Não é possível inserir a nota com a espécie informada, pois já existe(m) "
                "nota(s) cadastras com a espécie NFe!\rSomente é possível inserir notas com a "
                "mesma espécie.");
            // The refused save leaves the new note unsaved in the open dialog, which is why
            // leaving it asks about changed data.
            Click(n.B_Grava);
            ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
            Click(n.B_Sair);
        });
        Click(d.b_InsereNota);
        // Answering "no" drops the pending note, so the bill's dataset is back to one row.
        EXPECT_EQ(d.Q_FreteCTRCNota.RecordCount(), 1);
        Click(d.B_Sair);
    });
    Click(l.B_Altera);
    // Counted in the database too, since the dataset alone would not show a row that had been
    // written.
    EXPECT_EQ(Conta("VELTA_PEC.FRETE_CTRC_NOTA"), 1);
}

}  // namespace
