// The invoiced-notes screen's maintenance: what each row offers, selecting
// every note, undoing, cancelling, releasing, deleting, the observations
// and the volumes.

#include <gtest/gtest.h>

#include "NotasFixture.h"
#include "billing/invoice_editor/U_Faturamento_Nota_Saida.h"
#include "billing/invoiced_notes/U_Nota_Fiscal_Cancela.h"
#include "billing/invoiced_notes/U_Numero_Nota.h"
#include "framework/reports/U_Preview.h"
#include "framework/global/AuditLog.h"

using namespace velta;
using namespace velta::test;

namespace {

// Drives the invoiced-notes screen of load 300 through its buttons and checks what each click
// leaves in the database and on the form. A test stores its notes with NotaGerada, opens the
// screen, moves to a row with Vai or marks rows with Seleciona, and clicks. Dialogs run inside the
// click, so their expected texts and answers are queued beforehand, in the order they appear.
// Several tests change data by SQL under the open screen and then call Reabre or Ativa_Query to
// have it read again.
class NotasManutencaoTest : public NotasTest {
protected:
    // The base set-up goes first because the updates here change rows and create none: an UPDATE
    // that matches no row passes silently.
    void SetUp() override {
        NotasTest::SetUp();
        Exec(
            "UPDATE VELTA.CONFIG_VELTA SET FATURAMENTO_MANUAL = 1, ATIVA_LOG_AUDITORIA = 0, "
            "FORMA_FATURAMENTO = 'P'");
        Exec("UPDATE VELTA_VEN.PARAMETROS SET SERIE = '1'");
        // USER stands unquoted in the SQL, so the employee row takes the name of the connected
        // database user, with both permissions at 1.
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
            "ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) VALUES (77, 'Faturista', USER, 1, 1)");
        AtivaAuditoria();
    }
    // Reads the first value as a float and cuts it to int, so it serves for counts and for a plain
    // numeric column such as QUANTIDADE_VOLUMES.
    int Conta(const std::string& sql) { return static_cast<int>(Scalar(sql).AsFloat()); }
    // The screen shown again (the console stays).
    TF_Nota_Faturada& Reabre() {
        // Showing the same form again makes it pick up settings changed by SQL. The cancel test
        // keeps using its earlier reference after this call, so the form object must survive
        // Close.
        F_Nota_Faturada->Close();
        F_Nota_Faturada->Show();
        return *F_Nota_Faturada;
    }
    void Vai(int nota) {
        // Moves the current row without marking it in the grid. The ASSERT leaves only this
        // helper, so after a missed key the calling test goes on with the failure recorded.
        ASSERT_TRUE(
            F_Nota_Faturada->Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(nota)));
    }
};

// Notes 503 and 504 are both in situation G, yet only 503 can be deleted: 504 shares order 3004
// with 505, which is in R. Note 501 appears twice because a printed note may be printed again with
// CONTROLA_FORMULARIO at 0 but not at 1.
TEST_F(NotasManutencaoTest, EstadosDasAcoesPorSituacao) {
    NotaGerada(501, 3001, 1, 0, "I");
    NotaGerada(502, 3002, 1, 0, "C");
    NotaGerada(503, 3003, 1);
    Pedido(3004, 300, "F", "CODIGO_CLIENTE = 10, SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    NotaGerada(504, 3004, 1);
    NotaGerada(505, 3004, 1, 0, "R");
    struct Caso {
        int nota;
        int controla;
        bool imprime, modifica, exclui, cancela, desfaz;
    };
    // 505 is the highest note; 504's order has a denied note.
    const Caso casos[] = {
        {501, 0, true, false, false, true, false},   {501, 1, false, false, false, true, false},
        {502, 0, false, false, false, false, false}, {503, 0, true, true, true, false, false},
        {504, 0, true, true, false, false, false},   {505, 0, false, false, false, false, true},
    };
    AbreNotas();
    for (const Caso& c : casos) {
        // The order matters: the setting is stored, the screen shown again to read it, and only
        // then the row located, because the buttons answer for the current row.
        Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = " + std::to_string(c.controla));
        TF_Nota_Faturada& f = Reabre();
        Vai(c.nota);
        EXPECT_EQ(f.b_imprime_nota.Enabled(), c.imprime) << c.nota << " " << c.controla;
        EXPECT_EQ(f.b_modifica.Enabled(), c.modifica) << c.nota;
        EXPECT_EQ(f.b_excluir.Enabled(), c.exclui) << c.nota;
        EXPECT_EQ(f.b_Cancelar.Enabled(), c.cancela) << c.nota;
        EXPECT_EQ(f.B_Desfazer.Enabled(), c.desfaz) << c.nota;
        EXPECT_EQ(f.SpeedButton2.Enabled(), c.nota == 503 || c.nota == 504) << c.nota;
        // The release button depends on two things: the setting decides whether it is seen, the
        // situation whether it is enabled. Note 501 therefore expects it enabled in both of its
        // runs, even in the one where it is hidden.
        EXPECT_EQ(f.SpeedButton1.Visible(), c.controla == 1);
        EXPECT_EQ(f.SpeedButton1.Enabled(), c.nota == 501);
        EXPECT_FALSE(f.b_volumes.Visible());
    }
}

TEST_F(NotasManutencaoTest, CoresDasLinhasESelecionarTodos) {
    NotaGerada(501, 3001, 1, 0, "I");
    NotaGerada(502, 3002, 1, 0, "C");
    NotaGerada(503, 3003, 1);
    TF_Nota_Faturada& f = AbreNotas();
    struct Cor {
        int nota;
        ui::Color cor;
    };
    for (const Cor& c :
         {Cor{501, ui::clBlack}, Cor{502, ui::RGB(128, 128, 128)}, Cor{503, ui::RGB(0, 128, 0)}}) {
        Vai(c.nota);
        EXPECT_EQ(f.DBGrid1.CellStyleOf(2).TextColor, c.cor) << c.nota;
    }
    // Selecting all puts the cursor back on record 1, and the selected row is drawn in white,
    // whatever colour its situation would give it.
    Click(f.b_Selecionar);
    EXPECT_EQ(f.DBGrid1.SelectedRows().size(), 3u);
    EXPECT_EQ(f.Q_Nota_Fiscal.RecNo(), 1);
    EXPECT_EQ(f.DBGrid1.CellStyleOf(2).TextColor, ui::clWhite);

    // The rows go away behind the screen's back, so the query is run again before the click. With
    // no notes, selecting all must mark nothing and leave printing disabled.
    Exec("DELETE FROM VELTA_MAT.NOTA_SAIDA");
    f.Ativa_Query(300);
    Click(f.b_Selecionar);
    EXPECT_TRUE(f.DBGrid1.SelectedRows().empty());
    EXPECT_FALSE(f.b_imprime_nota.Enabled());
}

TEST_F(NotasManutencaoTest, DesfazerOFaturamentoDaMaiorNota) {
    NotaGerada(501, 3001, 1, 0, "I");
    NotaGerada(502, 3002, 2);
    TF_Nota_Faturada& f = AbreNotas();
    Vai(502);
    ASSERT_TRUE(f.B_Desfazer.Visible());
    ui->ExpectMessage("Deseja desfazer faturamento?").Answer(ui::mrYes);
    ui->ExpectMessage("Processamento Concluído!");
    Click(f.B_Desfazer);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 502"),
              0);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE "
                    "SEQUENCIAL_NOTA_SAIDA = 502"),
              0);
    EXPECT_EQ(
        Scalar("SELECT SITUACAO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 3002").AsString(),
        "A");
    // The title is looked up by the note's own key, 502. Undoing has to take it along with the
    // items and put the order back to A.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER WHERE "
                    "SEQUENCIAL_TITULO_RECEBER = 502"),
              0);
    EXPECT_EQ(Estado(501), "501 I");
    EXPECT_EQ(f.Label3.Caption(), "1");
}

TEST_F(NotasManutencaoTest, CancelarComMotivoENfeDeProducao) {
    NotaGerada(501, 3001, 1, 0, "I");
    TF_Nota_Faturada& f = AbreNotas();
    Vai(501);
    ASSERT_TRUE(f.b_Cancelar.Enabled());
    ui->ExpectModal("TF_Nota_Fiscal_Cancela", [](ui::Form& form) {
        auto& d = static_cast<TF_Nota_Fiscal_Cancela&>(form);
        EXPECT_TRUE(d.CheckBox1.Enabled());
        d.Edit1.SetText("Cliente desistiu da compra");
        Click(d.B_OK);
    });
    ui->ExpectMessage("Confirma o cancelamento da Nota de Saida!").Answer(ui::mrYes);
    ui->ExpectMessage("Cancelamento Concluído!");
    Click(f.b_Cancelar);
    // The reason typed in the dialog ends up in OBSERVACOES_LIVROS_FISCAIS, next to situation C.
    // The order is cancelled too, and the audit text is matched with the user name left open.
    EXPECT_EQ(Scalar("SELECT SITUACAO || ' ' || OBSERVACOES_LIVROS_FISCAIS FROM "
                     "VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 501")
                  .AsString(),
              "C Cliente desistiu da compra");
    EXPECT_EQ(
        Scalar("SELECT SITUACAO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 3001").AsString(),
        "C");
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.LOG_VELTA WHERE OBSERVACAO LIKE "
                    "'(Cancelamento) - Nota Saída: 501 - Usuário: %'"),
              1);

    // A production NF-e of the issuer is cancelled there.
    Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1, "
        "TIPO_EMISSOR = 1");
    NotaGerada(502, 3002, 1, 0, "I");
    Reabre();
    Vai(502);
    // This message is the whole exchange: no reason dialog or confirmation is queued, and the note
    // must stay printed.
    ui->ExpectMessage("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Velta.");
    Click(f.b_Cancelar);
    EXPECT_EQ(Estado(502), "502 I");
}

TEST_F(NotasManutencaoTest, LiberarNotasImpressasParaNovaImpressao) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 1");
    NotaGerada(512, 3001, 1, 0, "I");
    NotaGerada(513, 3002, 1, 0, "I");
    TF_Nota_Faturada& f = AbreNotas();
    ASSERT_TRUE(f.SpeedButton1.Visible());
    // Clears any marked row so that the click meets the case of an empty selection.
    f.DBGrid1.ClearSelection();
    ui->ExpectMessage("ATENÇÃO: É necessário selecionar a(s) nota(s) !");
    Click(f.SpeedButton1);
    Seleciona({512});
    ui->ExpectMessage("Deseja liberar as Notas Selecionadas para uma nova impressão? ")
        .Answer(ui::mrYes);
    ui->ExpectMessage("Processo concluído com sucesso!");
    Click(f.SpeedButton1);
    // The release returns 512 to situation G and changes its number to 1512. Note 513 was not
    // selected and keeps both number and situation.
    EXPECT_EQ(Estado(512), "1512 G");
    EXPECT_EQ(Estado(513), "513 I");

    // Printed again, the released note cannot take the number of a printed one.
    Seleciona({512});
    ui->ExpectModal("TF_Numero_Nota", [](ui::Form&) {
        F_Numero_Nota->Edit1.SetText("513");
        F_Numero_Nota->b_ok.Click();
    });
    ui->ExpectMessageContaining("Confirma a Impressão da Nota de número: 513?").Answer(ui::mrYes);
    ui->ExpectMessage(" Já existe uma Nota impressa com este mesmo número!");
    Click(f.b_imprime_nota);
    EXPECT_EQ(Estado(512), "1512 G");
    // The refused attempt left the note at 1512 G, so it is selected again and takes the free
    // number 514.
    Seleciona({512});
    ui->ExpectModal("TF_Numero_Nota", [](ui::Form&) {
        F_Numero_Nota->Edit1.SetText("514");
        F_Numero_Nota->b_ok.Click();
    });
    ui->ExpectMessageContaining("Confirma a Impressão da Nota de número: 514?").Answer(ui::mrYes);
    Click(f.b_imprime_nota);
    EXPECT_EQ(Estado(512), "514 I");
    EXPECT_EQ(Conta("SELECT COUNT(DISTINCT NOTA_SAIDA) FROM VELTA_MAT.NOTA_SAIDA WHERE "
                    "SITUACAO = 'I'"),
              2);
}

TEST_F(NotasManutencaoTest, ExcluirNotaFrigLevaTitulosItensDoRomaneioELotes) {
    Exec("UPDATE VELTA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 300");
    NotaGerada(501, 3001, 1);
    NotaGerada(502, 3002, 1);
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (1, 300, 502)");
    // The lot is marked as distributed and tied to item 50201. The last check of this test reads
    // both columns back after the deletion.
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
        "SEQUENCIAL_PRODUTO, PESO, DISTRIBUIDO, ID_ITEM_SAIDA_PRODUTO) VALUES (1, 3002, 1, 10, 1, "
        "50201)");
    TF_Nota_Faturada& f = AbreNotas();
    Vai(502);
    ASSERT_TRUE(f.b_excluir.Enabled());

    // Declined: only the audit row stays.
    ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrNo);
    Click(f.b_excluir);
    EXPECT_EQ(Estado(502), "502 G");
    // The audit row is written although the answer was No, so these rows count requests to delete
    // and not deletions done.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.LOG_VELTA WHERE ACTION = 'delete' AND "
                    "OBSERVACAO LIKE '(Exclusão) - Nota Saída: 502 - Usuário: %'"),
              1);

    // A failing delete changes nothing: titles, load items and lots stay.
    Exec("ALTER TABLE VELTA_MAT.NOTA_SAIDA_DESCONTO RENAME TO VELTA_MAT.NOTA_SAIDA_DESCONTO_X");
    Vai(502);
    ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
    // Renaming the table makes a statement of the deletion fail. Only the table name is matched,
    // which leaves the rest of the error text open.
    ui->ExpectMessageContaining("NOTA_SAIDA_DESCONTO");
    Click(f.b_excluir);
    EXPECT_EQ(Estado(502), "502 G");
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER WHERE "
                    "SEQUENCIAL_TITULO_RECEBER = 502"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_ROMANEIO"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1"), 1);

    Exec("ALTER TABLE VELTA_MAT.NOTA_SAIDA_DESCONTO_X RENAME TO VELTA_MAT.NOTA_SAIDA_DESCONTO");
    f.Ativa_Query(300);
    Vai(502);
    ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
    Click(f.b_excluir);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 502"),
              0);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE "
                    "SEQUENCIAL_NOTA_SAIDA = 502"),
              0);
    // The one title left belongs to note 501, which shows that the deletion took only the title of
    // 502.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_ROMANEIO"), 0);
    // The load item is deleted but the lot row stays, no longer distributed. NVL turns a null link
    // into 0, so "0/0" accepts an emptied link as well as a zero.
    EXPECT_EQ(Scalar("SELECT DISTRIBUIDO || '/' || NVL(ID_ITEM_SAIDA_PRODUTO, 0) FROM "
                     "VELTA_VEN.ITEM_PEDIDO_LOTE")
                  .AsString(),
              "0/0");
}

TEST_F(NotasManutencaoTest, ObservacoesSoDasNotasGeradas) {
    NotaGerada(501, 3001, 1);
    NotaGerada(502, 3002, 1, 0, "I");
    NotaGerada(503, 3003, 1);
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGA MANHA' WHERE "
        "SEQUENCIAL_NOTA_SAIDA IN (502, 503)");
    TF_Nota_Faturada& f = AbreNotas();
    // The current row ends on the last key given, and the button follows that row. With the
    // printed note 502 last it would be disabled; 501 keeps it enabled while 502 is still among
    // the marked notes.
    Seleciona({502, 503, 501});
    ASSERT_TRUE(f.SpeedButton2.Enabled());
    ui->ExpectModal("TF_AtualizaObservacaoNota", [](ui::Form& form) {
        auto& d = static_cast<TF_AtualizaObservacaoNota&>(form);
        EXPECT_EQ(d.Memo1.Text(), "");
        d.Memo1.SetText("PORTAO 2");
        // With this option the text is added behind what the note already has. A space always goes
        // between them, so 501, which had no text, gets " PORTAO 2" with a leading blank.
        Click(d.AdrockRadioButton2);
        Click(d.B_OK);
    });
    Click(f.SpeedButton2);
    auto obs = [this](int n) {
        return Scalar(
                   "SELECT OBSERVACOES_CORPO FROM VELTA_MAT.NOTA_SAIDA WHERE "
                   "SEQUENCIAL_NOTA_SAIDA = " +
                   std::to_string(n))
            .AsString();
    };
    EXPECT_EQ(obs(501), " PORTAO 2");
    EXPECT_EQ(obs(502), "ENTREGA MANHA");
    EXPECT_EQ(obs(503), "ENTREGA MANHA PORTAO 2");
}

TEST_F(NotasManutencaoTest, VolumesSoParaOutrosRamos) {
    Exec("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR'");
    NotaGerada(501, 3001, 2);
    TF_Nota_Faturada& f = AbreNotas();
    ASSERT_TRUE(f.b_volumes.Visible());
    ui->ExpectModal("TF_Nota_Faturada_Volumes", [&](ui::Form& form) {
        // The volumes are typed into the screen's own dataset while the dialog is open, and Post
        // has to store them before the dialog closes.
        f.Q_Nota_Fiscal.FieldByName("QUANTIDADE_VOLUMES").SetAsFloat(7);
        f.Q_Nota_Fiscal.Post();
        Click(static_cast<TF_DetailGrid2&>(form).B_Sair);
    });
    Click(f.b_volumes);
    EXPECT_EQ(Conta("SELECT QUANTIDADE_VOLUMES FROM VELTA_MAT.NOTA_SAIDA"), 7);
}

TEST_F(NotasManutencaoTest, OrdemDeEntregaDaCargaAgricola) {
    Exec("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI'");
    NotaGerada(501, 3001, 2);
    NotaGerada(502, 3002, 1, 0, "C");
    TF_Nota_Faturada& f = AbreNotas();
    ASSERT_TRUE(f.b_ordem_entrega.Visible());
    int paginas = 0;
    ui->ExpectModal("TF_Preview", [&](ui::Form&) {
        // The preview may open before its pages exist, and a count taken then would be zero.
        if (F_Preview->ppViewer1.PageCount() == 0)
            F_Preview->ppViewer1.GeneratePages();
        paginas = F_Preview->ppViewer1.PageCount();
        Click(F_Preview->B_Sair);
    });
    Click(f.b_ordem_entrega);
    EXPECT_GT(paginas, 0);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 501"), 1);

    // Only cancelled notes left: nothing to preview.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'C'");
    ui->ExpectMessage("Não há ordens de entrega a serem impressas !");
    // The query is not run again here, so the click itself has to notice that the stored
    // situations are now all C.
    Click(f.b_ordem_entrega);
}

}  // namespace
