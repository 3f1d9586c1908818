// The record-edit bases driven headless on the real bank table: inserting,
// editing, cancelling, deleting, the read-only user, and the failures the
// database reports.

#include <gtest/gtest.h>

#include <string>

#include "DetailGridFixture.h"
#include "framework/forms/C_DetailGrid2.h"
#include "framework/forms/C_DetailGrid5.h"
#include "framework/forms/C_DetailGrid7.h"
#include "platform/db/Routines.h"
#include "platform/rtl/Exceptions.h"

using namespace velta::ui;
using velta::test::Click;
using velta::test::Fill;
using velta::test::PressKey;

namespace detailgrid {
namespace {

// Wording the tests expect from the bases in Portuguese: the first when a changed record is left
// unsaved, the second before a delete that asks.
constexpr const char* kGravar = "Dados alterados. Deseja gravar o registro?";
constexpr const char* kExcluir = "Deseja excluir registro?";

// Runs its tests once for each base in Bases. Inside them TypeParam is the base, and inherited
// members need this-> because the fixture is a template.
template <class Base>
class BothBases : public DetailGridTest {
protected:
    using Tela = TF_Banco_Detalhe<Base>;
    // The screen's edits and grid are bound to the list's data source, so what is typed in them
    // shows up in the query that Q() returns.
    Owned<Tela> NovaTela() { return Make<Tela>(lista->DS_Banco); }
    velta::db::Query& Q() { return lista->Q_Banco; }
};
using Bases = ::testing::Types<TF_DetailGrid2, TF_DetailGrid5>;
TYPED_TEST_SUITE(BothBases, Bases);

TYPED_TEST(BothBases, TheBaseGivesItsToolBarMenusAndTexts) {
    auto tela = this->NovaTela();
    EXPECT_EQ(tela->B_Novo.Caption(), "&Novo");
    EXPECT_EQ(tela->B_Grava.Caption(), "&Grava");
    EXPECT_EQ(tela->B_Sair.Caption(), "&Sair");
    EXPECT_EQ(tela->B_Sair.Parent(), &tela->ToolBar1);
    EXPECT_EQ(tela->GetPopupMenu(), &tela->PopupMenu1);
    EXPECT_EQ(tela->Grava1.ShortCut(), ShortCut('S', ssCtrl));
    EXPECT_EQ(tela->Sair1.ShortCut(), ShortCut(VK_ESCAPE, 0));
    EXPECT_EQ(tela->Exclui1.ShortCut(), ShortCut(VK_DELETE, ssCtrl));
    // The two bases differ here in one hint and one shortcut; the other captions and keys are the
    // same for both.
    const bool g5 = std::is_same_v<TypeParam, TF_DetailGrid5>;
    EXPECT_EQ(tela->B_Grava.Hint(), g5 ? "Gravar e fechar a tela" : "Grava e fecha a tela");
    EXPECT_EQ(tela->Modifica1.ShortCut(), g5 ? ShortCut(VK_RETURN, 0) : ShortCut(VK_RETURN, ssAlt));
}

TYPED_TEST(BothBases, InsertingTypesTheRowAndGravaWritesItThroughTheScreensOwnHandler) {
    auto tela = this->NovaTela();
    const bool g5 = std::is_same_v<TypeParam, TF_DetailGrid5>;
    int saidasAntes = 0;
    // The script is registered first because NovoRegistro shows the form modally: the function
    // runs while that call is still waiting, and the checks after it see the finished state.
    this->ui->ExpectModal("F_Banco_Detalhe", [&](Form&) {
        // Generation 5 opens on the active control the form was built with, the older base on the
        // FirstTabField set in FormCreate.
        EXPECT_EQ(tela->ActiveControl(), g5 ? static_cast<WinControl*>(&tela->E_Nome)
                                            : static_cast<WinControl*>(&tela->E_Codigo));
        Fill(tela->E_Codigo, "3");
        Fill(tela->E_Nome, "BANCO TRES");  // still focused: Grava takes the typed name
        // The count is taken after both fills, since moving between the edits can run E_Nome's
        // exit as well. The difference then belongs to the save alone.
        saidasAntes = tela->saidasNome;
        Click(tela->B_Grava);
    });
    tela->NovoRegistro(this->Q());
    // The screen's override counts and then calls the base, so 1 means that the click reached the
    // override and did so once.
    EXPECT_EQ(tela->gravacoes, 1);
    EXPECT_EQ(tela->saidasNome, saidasAntes + 1);  // the focused edit's exit ran once
    // Nome reads the table rather than the open query, so this proves the row was written.
    EXPECT_EQ(this->Nome(3), "BANCO TRES");
    EXPECT_FALSE(this->Q().UpdatesPending());
}

TYPED_TEST(BothBases, NovoSavesAndStartsTheNextRowAndEscInTheMiddleWritesNothing) {
    auto tela = this->NovaTela();
    this->ui->ExpectModal("F_Banco_Detalhe", [&](Form& f) {
        Fill(tela->E_Codigo, "3");
        Fill(tela->E_Nome, "BANCO TRES");
        // Novo saves bank 3 and leaves the same dialog open on a new row, which is why one modal
        // script covers both rows.
        Click(tela->B_Novo);
        EXPECT_EQ(this->Q().State(), velta::db::DatasetState::Insert);
        Fill(tela->E_Codigo, "4");
        Fill(tela->E_Nome, "BANCO QUATRO");
        PressKey(f, VK_ESCAPE);
    });
    // Bank 4 has been typed but not saved, so leaving asks; bank 3 was saved before and brings no
    // question of its own.
    this->ui->ExpectMessage(kGravar).WithCaption(".:: Confirmação ::.").Answer(mrNo);
    tela->NovoRegistro(this->Q());
    EXPECT_EQ(this->Nome(3), "BANCO TRES");
    // <nenhum> is what Nome gives for a code that has no row. The count below is the two starting
    // banks plus bank 3.
    EXPECT_EQ(this->Nome(4), "<nenhum>");
    EXPECT_EQ(this->Bancos(), 3);
    EXPECT_EQ(this->Q().State(), velta::db::DatasetState::Browse);
}

TYPED_TEST(BothBases, ClosingAChangedRowAsksAndCancelKeepsTheDialogOpen) {
    auto tela = this->NovaTela();
    this->Q().First();
    this->ui->ExpectModal("F_Banco_Detalhe", [&](Form& f) {
        Fill(tela->E_Nome, "BANCO UM ALTERADO");  // still focused: the close writes it
        PressKey(f, VK_ESCAPE);
        // The key press only starts the close. Handling the messages here makes the question and
        // its Cancel happen before the two checks below.
        App().ProcessMessages();  // the close attempt: Cancel keeps it open
        EXPECT_TRUE(f.Visible());
        EXPECT_FALSE(f.ModalCloseAccepted());
        PressKey(f, VK_ESCAPE);
    });
    // The answers are used in order: Cancel for the first Esc, which keeps the dialog open, and
    // Yes for the second, which saves and closes.
    this->ui->ExpectMessage(kGravar).Answer(mrCancel);
    this->ui->ExpectMessage(kGravar).Answer(mrYes);
    tela->AlteraRegistro(this->Q());
    EXPECT_EQ(this->Nome(1), "BANCO UM ALTERADO");
}

TYPED_TEST(BothBases, NoDropsTheChangesOfAnEdit) {
    auto tela = this->NovaTela();
    this->Q().First();
    this->ui->ExpectModal("F_Banco_Detalhe", [&](Form&) {
        Fill(tela->E_Nome, "OUTRO NOME");  // still focused
        Click(tela->B_Sair);
    });
    this->ui->ExpectMessage(kGravar).Answer(mrNo);
    tela->AlteraRegistro(this->Q());
    EXPECT_EQ(this->Nome(1), "BANCO UM");
    // The open query must show the old name too, or the list would display a change that the table
    // does not hold.
    EXPECT_EQ(this->Q().FieldByName("NOME").AsString(), "BANCO UM");
}

TYPED_TEST(BothBases, CancelaDropsAPostedChangeAndTellsAnUntouchedRecordOnce) {
    auto tela = this->NovaTela();
    velta::db::Query& q = this->Q();
    // Cancela is called here without one of the routines that show a record, so the test names the
    // table it works on.
    tela->MainTable = &q;
    int avisos = 0;
    this->lista->DS_Banco.OnDataChange = [&](velta::db::DataSource&, velta::db::Field*) {
        ++avisos;
    };
    q.First();
    q.Edit();
    // Moving to the first row and entering edit can raise notices of their own, so the count
    // restarts just before the call under test.
    avisos = 0;
    tela->Cancela();  // nothing cached: the cancel's own notice only
    EXPECT_EQ(avisos, 1);
    q.Edit();
    q.FieldByName("NOME").SetAsString("POSTADO SEM GRAVAR");
    // With cached updates, Post puts the change in the cache and not in the table. The record is
    // no longer in edit, yet there is still something to drop.
    q.Post();
    ASSERT_TRUE(q.UpdatesPending());
    // Cancelling the edit state would not be enough here: the cached change has to go too, and the
    // field must show the stored name again.
    tela->Cancela();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "BANCO UM");
    EXPECT_EQ(this->Nome(1), "BANCO UM");
}

TYPED_TEST(BothBases, AReadOnlyUserSeesEverythingLockedAndNovoRegistroGivesItBack) {
    // The arguments restrict insert, update and delete in that order, so this user may insert and
    // delete but not change a record.
    this->Restringe(0, 1, 0);
    auto tela = this->NovaTela();
    tela->Novo1.SetEnabled(false);  // a state of the screen's own, kept across the lock
    this->Q().First();
    // The second pass locks a screen that was locked before. If the lock took the disabled state
    // for the screen's own, NovoRegistro could not give the buttons back afterwards.
    for (int vez = 0; vez < 2; ++vez) {
        this->ui->ExpectModal("F_Banco_Detalhe", [&](Form& f) {
            EXPECT_FALSE(tela->B_Novo.Enabled());
            EXPECT_FALSE(tela->B_Grava.Enabled());
            EXPECT_TRUE(tela->B_Sair.Enabled());
            EXPECT_FALSE(tela->Grava1.Enabled());
            EXPECT_FALSE(tela->Adiciona1.Enabled());
            EXPECT_TRUE(tela->Sair1.Enabled());
            EXPECT_TRUE(tela->Grade.ReadOnly());
            Fill(tela->E_Nome, "NAO GRAVA");  // the edits stay editable
            PressKey(f, VK_ESCAPE);           // closes without asking
        });
        tela->AlteraRegistro(this->Q());
        // NO_Update is the flag that shows the lock. The text typed above must reach neither the
        // table nor the open query.
        EXPECT_TRUE(tela->NO_Update);
        EXPECT_EQ(this->Nome(1), "BANCO UM");
        EXPECT_EQ(this->Q().FieldByName("NOME").AsString(), "BANCO UM");
    }
    // Inserting is allowed to this user, so the same screen opens unlocked. Novo1 alone stays
    // disabled, as the screen had set it before the first lock.
    this->ui->ExpectModal("F_Banco_Detalhe", [&](Form&) {
        EXPECT_TRUE(tela->B_Novo.Enabled());
        EXPECT_TRUE(tela->B_Grava.Enabled());
        EXPECT_TRUE(tela->Grava1.Enabled());
        EXPECT_FALSE(tela->Novo1.Enabled());
        EXPECT_FALSE(tela->Grade.ReadOnly());
        Click(tela->B_Sair);
    });
    tela->NovoRegistro(this->Q());
}

TYPED_TEST(BothBases, ConsultaDisablesInsertAndSaveWhileTheRecordIsShown) {
    auto tela = this->NovaTela();
    // B_Novo is off beforehand to tell the two ways of restoring apart when the record closes.
    tela->B_Novo.SetEnabled(false);
    this->ui->ExpectModal("F_Banco_Detalhe", [&](Form&) {
        EXPECT_FALSE(tela->B_Grava.Enabled());
        EXPECT_FALSE(tela->Novo1.Enabled());
        Click(tela->B_Sair);
    });
    tela->ConsultaRegistro(this->Q());
    EXPECT_TRUE(tela->B_Grava.Enabled());
    // The older base enables all four again; generation 5 gives back each state.
    EXPECT_EQ(tela->B_Novo.Enabled(), (std::is_same_v<TypeParam, TF_DetailGrid2>));
}

TYPED_TEST(BothBases, ASaveTheDatabaseRefusesKeepsTheRowInEditWithTheTypedValues) {
    auto tela = this->NovaTela();
    this->ui->ExpectModal("F_Banco_Detalhe", [&](Form&) {
        Fill(tela->E_Codigo, "2");  // the key of an existing bank
        Fill(tela->E_Nome, "REPETIDO");
        Click(tela->B_Grava);
        // The refused row is left in Edit with its values, so the user corrects the key and saves
        // again without typing the name a second time.
        EXPECT_EQ(this->Q().State(), velta::db::DatasetState::Edit);
        EXPECT_EQ(this->Q().FieldByName("NOME").AsString(), "REPETIDO");
        Fill(tela->E_Codigo, "5");
        // The second save has to insert the row although the query is now in Edit: bank 5 appears,
        // and bank 2 keeps its name.
        Click(tela->B_Grava);
    });
    // One error is scripted, for the first of the two clicks; the second save must go through
    // without a message.
    this->EsperaErro("Registro já cadastrado! Já existe um registro com esta chave.");
    tela->NovoRegistro(this->Q());
    EXPECT_EQ(this->Nome(5), "REPETIDO");
    EXPECT_EQ(this->Nome(2), "BANCO DOIS");
}

TYPED_TEST(BothBases, AnOnCommitErrorRollsBackTheRowTheCachedUpdatesWrote) {
    auto tela = this->NovaTela();
    // OnCommit gets true for a delete and false for a save. Throwing here fails the save after the
    // cached updates have written the row. The ORA-20001 prefix is left out of the message the
    // user sees.
    tela->OnCommit = [](bool excluindo) {
        if (!excluindo)
            throw velta::rtl::Exception("ORA-20001: Limite de bancos atingido");
    };
    this->ui->ExpectModal("F_Banco_Detalhe", [&](Form&) {
        Fill(tela->E_Codigo, "7");
        Fill(tela->E_Nome, "BANCO SETE");
        Click(tela->B_Grava);
        EXPECT_TRUE(tela->Visible());
        // The row is still unsaved after the failure, so leaving the screen asks, and No drops it.
        Click(tela->B_Sair);
    });
    this->EsperaErro("Limite de bancos atingido");
    this->ui->ExpectMessage(kGravar).Answer(mrNo);
    tela->NovoRegistro(this->Q());
    // Bank 7 had been written inside the transaction, so its absence shows the rollback, and the
    // next check shows that the transaction was ended.
    EXPECT_EQ(this->Nome(7), "<nenhum>");
    EXPECT_FALSE(this->banco.Db().InTransaction());
}

TYPED_TEST(BothBases, ADeleteTheDatabaseRefusesShowsItsWordingAndBringsTheRowBack) {
    // The bank's delete goes through a database routine that refuses it.
    velta::db::RoutineRegistry::Instance().Register(
        {"VELTA_FIN.PKG_TESTE_BANCO.EXCLUI",
         {{"P_BANCO", velta::db::ParamDirection::Input, std::nullopt}},
         false,
         [](velta::db::RoutineCall&) -> velta::rtl::Variant {
             // Stands for a rule kept in the database. The message expected below is this text
             // without its ORA-20010 prefix.
             throw velta::rtl::EDatabaseError(
                 "ORA-20010: Banco com contas correntes não pode ser excluído");
         }});
    // The usual delete statement is replaced by a call to the routine; OLD_CODIGO_BANCO carries
    // the key of the row being deleted.
    this->lista->UPD_Banco.DeleteSQL().Clear();
    this->lista->UPD_Banco.DeleteSQL().Add(
        "BEGIN VELTA_FIN.PKG_TESTE_BANCO.EXCLUI(:OLD_CODIGO_BANCO); END;");
    auto tela = this->NovaTela();
    this->Q().First();
    // The older base asks before deleting. Generation 5 is told below not to ask, so scripting the
    // question for it would leave an answer unused.
    if constexpr (std::is_same_v<TypeParam, TF_DetailGrid2>)
        this->ui->ExpectMessage(kExcluir).Answer(mrYes);
    this->EsperaErro("Banco com contas correntes não pode ser excluído");
    // The delete runs through Dispatch, and the refusal is expected as a message on screen, not as
    // an exception in the test. The branch for the other base is discarded at compile time, since
    // the two take different arguments.
    App().Dispatch([&] {
        if constexpr (std::is_same_v<TypeParam, TF_DetailGrid2>)
            tela->ExcluiRegistro(this->Q());
        else
            tela->ExcluiRegistro(this->Q(), false, mrYes);
    });
    EXPECT_EQ(this->Nome(1), "BANCO UM");
    EXPECT_EQ(this->Q().RecordCount(), 2);
    // The row had already left the open query when the database refused, so it must be found there
    // again, with no delete left waiting in the cache.
    EXPECT_TRUE(this->Q().Locate("CODIGO_BANCO", velta::rtl::Variant(1.0)));
    EXPECT_FALSE(this->Q().UpdatesPending());
    EXPECT_FALSE(this->banco.Db().InTransaction());
}

class DetailGrid2Test : public DetailGridTest {};

TEST_F(DetailGrid2Test, ExcluiRegistroAsksAndOnlyYesDeletes) {
    auto tela = Make<TF_Banco_Detalhe<TF_DetailGrid2>>(lista->DS_Banco);
    int commits = 0;
    // A delete adds 1 and a save would add 100, so a total of 1 means one commit, for the delete,
    // and none for the refused question.
    tela->OnCommit = [&](bool excluindo) { commits += excluindo ? 1 : 100; };
    lista->Q_Banco.First();
    this->ui->ExpectMessage(kExcluir).WithCaption(".:: Confirmação ::.").Answer(mrNo);
    tela->ExcluiRegistro(lista->Q_Banco);
    EXPECT_EQ(Bancos(), 2);
    this->ui->ExpectMessage(kExcluir).Answer(mrYes);
    tela->ExcluiRegistro(lista->Q_Banco);
    EXPECT_EQ(Nome(1), "<nenhum>");
    EXPECT_EQ(commits, 1);
}

// Closing runs the focused edit's exit handler only for text typed in it:
// an edit that merely holds the focus leaves the record as it was.
TEST_F(DetailGrid2Test, ClosingRunsTheFocusedEditsExitOnlyForTypedText) {
    auto tela = Make<TF_Banco_Detalhe<TF_DetailGrid2>>(lista->DS_Banco);
    // Its exit handler rewrites the record, as a look-up does.
    tela->E_Nome.OnExit = [&](Component*) {
        // This handler replaces the one the screen installed, so it has to keep the exit count
        // itself.
        ++tela->saidasNome;
        lista->Q_Banco.FieldByName("NOME").SetAsString("BANCO UM (CONSULTADO)");
    };
    lista->Q_Banco.First();
    this->ui->ExpectModal("F_Banco_Detalhe", [&](Form& f) {
        // The edit gets the focus but no text. If its handler ran, the record would count as
        // changed and a save question would appear that is not scripted.
        velta::test::Focus(tela->E_Nome);
        PressKey(f, VK_ESCAPE);
    });
    tela->AlteraRegistro(lista->Q_Banco);
    EXPECT_EQ(tela->saidasNome, 0);
    EXPECT_EQ(Nome(1), "BANCO UM");
    this->ui->ExpectModal("F_Banco_Detalhe", [&](Form& f) {
        // Now text is typed, so the handler runs once on closing and the question is asked. No
        // then drops both the typed and the rewritten name.
        Fill(tela->E_Nome, "BANCO UM ALTERADO");
        PressKey(f, VK_ESCAPE);
    });
    this->ui->ExpectMessage(kGravar).Answer(mrNo);
    tela->AlteraRegistro(lista->Q_Banco);
    EXPECT_EQ(tela->saidasNome, 1);
    EXPECT_EQ(Nome(1), "BANCO UM");
}

class DetailGrid5Test : public DetailGridTest {};

TEST_F(DetailGrid5Test, ExcluiRegistroWithoutTheQuestionTakesTheGivenAnswer) {
    auto tela = Make<TF_Banco_Detalhe<TF_DetailGrid5>>(lista->DS_Banco);
    lista->Q_Banco.First();
    // With the question switched off, the last argument is taken as the user's answer: mrNo keeps
    // the two banks, mrYes removes one.
    tela->ExcluiRegistro(lista->Q_Banco, false, mrNo);
    EXPECT_EQ(Bancos(), 2);
    tela->ExcluiRegistro(lista->Q_Banco, false, mrYes);
    EXPECT_EQ(Bancos(), 1);
}

TEST_F(DetailGrid5Test, QuestionsFollowTheLanguage) {
    auto tela = Make<TF_Banco_Detalhe<TF_DetailGrid5>>(lista->DS_Banco);
    // The language belongs to a shared dispatcher, so the test sets Portuguese again at its end
    // for the tests that follow.
    velta::i18n::Dispatcher().SetActiveLanguage(velta::i18n::Spanish);
    lista->Q_Banco.First();
    this->ui->ExpectMessage("Desea borrar el registro?").Answer(mrNo);
    tela->ExcluiRegistro(lista->Q_Banco, true, 0);
    velta::i18n::Dispatcher().SetActiveLanguage(velta::i18n::Portuguese);
}

TEST_F(DetailGrid5Test, ClickingATitleTwiceLeavesOneMarkerOfEachAndOneOrder) {
    auto tela = Make<TF_Banco_Detalhe<TF_DetailGrid5>>(lista->DS_Banco);
    // The test connects the title click to the base's handler, as the screen itself does not.
    tela->Grade.OnTitleClick = [&](DBGridColumn& c) { tela->CliqueTitulo(c); };
    tela->Show();
    for (int vez = 0; vez < 2; ++vez)
        tela->Grade.ClickTitle(1);
    const auto& sql = lista->Q_Banco.SQL();
    // An ASSERT, because the lines below index into the list. The three lines are the statement,
    // the marker and one order clause, even after two clicks.
    ASSERT_EQ(sql.Count(), 3);  // the list already had its order marker
    EXPECT_EQ(sql[1], "/* Clausula ORDER BY */");
    EXPECT_EQ(sql[2], "ORDER BY \"NOME\"");
    // BANCO DOIS sorts before BANCO UM, so the second click has kept the ascending order.
    EXPECT_EQ(lista->Q_Banco.FieldByName("NOME").AsString(), "BANCO DOIS");

    // This statement has no markers at all. The first click must add both, and the second must
    // find them and replace the order instead of adding another.
    velta::db::Query solta;
    solta.SQL().Add("SELECT CODIGO_BANCO, NOME FROM VELTA_FIN.BANCO");
    velta::db::DataSource fonte(&solta);
    tela->Grade.SetDataSource(&fonte);
    solta.Open();
    for (int vez = 0; vez < 2; ++vez)
        tela->Grade.ClickTitle(0);
    std::vector<std::string> linhas(solta.SQL().begin(), solta.SQL().end());
    EXPECT_EQ(linhas, (std::vector<std::string>{"SELECT CODIGO_BANCO, NOME FROM VELTA_FIN.BANCO",
                                                "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                                "ORDER BY \"CODIGO_BANCO\""}));
}

TEST(DetailGrid7Test, TheFrameGivesItsButtonsAndMenusAndNovoRunsTheShowHandler) {
    // A plain test has no fixture to supply the scripted user interface, so it is created here,
    // before the form, and outlives it.
    velta::test::ScriptedUi ui;
    auto tela = Make<TCF_DetailGrid7>();
    int preparos = 0;
    tela->OnShow = [&](Component*) { ++preparos; };
    int gravacoes = 0;
    tela->B_Grava.OnClick = [&](Component*) { ++gravacoes; };
    EXPECT_EQ(tela->B_Novo.Hint(), "Gravar e inserir um registro");
    EXPECT_EQ(tela->Sair1.ShortCut(), ShortCut(VK_F4, ssCtrl));
    EXPECT_EQ(tela->Modifica1.ShortCut(), ShortCut(VK_RETURN, ssCtrl));
    tela->Show();
    // Show ran the handler once; Insert runs it again through Novo without closing the form, which
    // makes 2.
    PressKey(*tela, VK_INSERT);
    EXPECT_EQ(preparos, 2);
    // The handler set above stands in for a real save, so the count shows that the menu shortcut
    // ends in the button's click.
    PressKey(*tela, 'S', ssCtrl);
    EXPECT_EQ(gravacoes, 1);
    Click(tela->B_Sair);
    EXPECT_FALSE(tela->Visible());
}

}  // namespace
}  // namespace detailgrid
