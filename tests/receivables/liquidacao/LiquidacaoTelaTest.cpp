// The settlement screen's open list: the six criteria, the boxes of a title
// not found, the month filter, the base date and the settlement type.

#include "LiquidacaoBase.h"

#include "platform/db/dataset/Field.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

using namespace velta;
using namespace velta::test;

namespace {

// Adds nothing of its own: it only gives the tests below their own suite name over the shared
// base.
class LiquidacaoTelaTest : public LiquidacaoBase {};

TEST_F(LiquidacaoTelaTest, ATitleNotFoundGivesTheBoxOfItsCriterion) {
    Titulo(1, "N1", 10, 100, 10);
    // The extra columns settle title 2 today and give it the bank number B2, so it is in the table
    // but no longer open.
    Titulo(2, "N2", 10, 100, 10, ", DATA_BAIXA, NUMERO_TITULO_BANCO", ", TRUNC(SYSDATE), 'B2'");
    auto& t = Tela();
    // The box texts must match exactly and differ slightly: criterion 4 leaves out 'ou já
    // liquidado', and criteria 1 and 4 have no space before the '!'. Key 999 does not exist and
    // key 2 is settled, yet both get the same box.
    const struct {
        int criterio;
        ui::Edit& campo;
        const char* texto;
        const char* mensagem;
    } casos[] = {
        {0, t.Edit1, "999", "Título receber inexistente nesta empresa ou já liquidado !"},
        {0, t.Edit1, "2", "Título receber inexistente nesta empresa ou já liquidado !"},
        {1, t.Edit4, "N2", "Título receber inexistente nesta empresa ou já liquidado!"},
        {4, t.Edit4, "B9", "Título receber inexistente nesta empresa!"},
    };
    for (const auto& c : casos) {
        t.ComboBox1.SetItemIndex(c.criterio);
        t.ComboBox1Change(&t.ComboBox1);
        Fill(c.campo, c.texto);
        // The box opens inside OnExit, so it has to be scripted first; Verify inside the loop ties
        // a box that never came to its own case.
        ui->ExpectMessage(c.mensagem);
        c.campo.OnExit(&c.campo);
        ui.Verify();
        EXPECT_FALSE(t.Q_Titulo_Aberto.Active()) << c.texto;
        c.campo.SetText("");
    }
    // The barcode finds a settled title too; the number only open ones.
    Fill(t.Edit4, "B2");
    t.Edit4Exit(&t.Edit4);
    // The screen is still on criterion 4. -1 would mean a query that never opened; 0 means that B2
    // opened the list with no box scripted, although a settled title has no row in it.
    EXPECT_EQ(t.Q_Titulo_Aberto.Active() ? t.Q_Titulo_Aberto.RecordCount() : -1, 0);
    t.ComboBox1.SetItemIndex(1);
    t.ComboBox1Change(&t.ComboBox1);
    Fill(t.Edit4, "N1");
    t.Edit4Exit(&t.Edit4);
    EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), 1);
}

TEST_F(LiquidacaoTelaTest, AKeyTypedTwiceIsListedOnce) {
    Titulo(1, "N1", 10, 100, 10);
    Titulo(2, "N2", 20, 200, 10);
    Tela();
    Chaves({1, 1, 2});
    EXPECT_EQ(tela->Q_Titulo_Aberto.RecordCount(), 2);
    // Keys are kept as typed and the query folds the repeats: 1, 1, 2 leaves three entries in the
    // clause but two rows in the list.
    EXPECT_EQ(tela->clausula_in_titulo.size(), 3u);
    EXPECT_TRUE(tela->B_Detalhes.Enabled());
}

TEST_F(LiquidacaoTelaTest, MonthZeroListsEveryTitleOfTheClientAndTwelveOnlyDecember) {
    // Due dates are written out instead of counted from today, because the expected rows depend on
    // the calendar month. O1 is also due in December but belongs to client 20, so month 12 must
    // give 1 row and not 2.
    for (const char* sql : {
             "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
             " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO)"
             " VALUES (1, 1, 1, 'D1', 10, 100, TO_DATE('15/12/2026', 'DD/MM/YYYY'))",
             "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
             " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO)"
             " VALUES (2, 1, 1, 'M1', 10, 100, TO_DATE('15/03/2027', 'DD/MM/YYYY'))",
             "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
             " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO)"
             " VALUES (3, 1, 1, 'O1', 20, 100, TO_DATE('15/12/2026', 'DD/MM/YYYY'))",
         })
        base_.Db().ExecSQL(sql);
    auto& t = Tela();
    t.ComboBox1.SetItemIndex(2);
    t.ComboBox1Change(&t.ComboBox1);
    Fill(t.Edit2, "10");
    t.Edit2Exit(&t.Edit2);
    EXPECT_EQ(t.Label2.Caption(), "Açougue Dez");
    // Month 0 lists D1 and M1, 12 only D1 and 3 only M1. The client is not typed again, so leaving
    // the month field has to query with the client already chosen.
    for (const auto& [mes, linhas] : {std::pair{"0", 2}, std::pair{"12", 1}, std::pair{"3", 1}}) {
        Fill(t.Edit_Mes, mes);
        t.Edit_MesExit(&t.Edit_Mes);
        EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), linhas) << mes;
    }
}

// The title fell due ten days ago, with fine 20 and 1.5 of interest a day. Today gives 10 x 1.5 =
// 15 and 1035; four days on, 14 x 1.5 = 21 and 1041; a base date before the due date drops both
// charges.
TEST_F(LiquidacaoTelaTest, ANewBaseDateRecomputesFineInterestAndUpdatedValue) {
    Titulo(1, "N1", 10, 1000, -10, ", MULTA, MORA_DIARIA", ", 20, 1.5");
    auto& t = Tela();
    Chaves({1});
    auto valores = [&] {
        return std::tuple{t.Q_Titulo_Aberto.FieldByName("VALOR_MULTA").AsFloat(),
                          t.Q_Titulo_Aberto.FieldByName("VALOR_MORA").AsFloat(),
                          t.Q_Titulo_Aberto.FieldByName("VALOR_ATUALIZADO").AsFloat()};
    };
    EXPECT_EQ(valores(), std::tuple(20.0, 15.0, 1035.0));
    t.DataBaseEnter(&t.DataBase);
    t.DataBase.SetDate(hoje + 4);
    t.DataBaseExit(&t.DataBase);
    EXPECT_EQ(valores(), std::tuple(20.0, 21.0, 1041.0));
    t.DataBaseEnter(&t.DataBase);
    t.DataBase.SetDate(hoje - 20);
    t.DataBaseExit(&t.DataBase);
    EXPECT_EQ(valores(), std::tuple(0.0, 0.0, 1000.0));
}

// Refused and permitted types alternate so that the button really has to change: 4 off, 1 on, 5
// off, 99 still off, 2 on again.
TEST_F(LiquidacaoTelaTest, OnlyTheSixLettersPermittedToTheUserEnableBaixar) {
    Tela();
    ui->ExpectMessage(
        "Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', "
        "'Banco', 'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'.");
    Tipo(4);
    EXPECT_FALSE(tela->B_Baixar.Enabled());
    Tipo(1);
    EXPECT_TRUE(tela->B_Baixar.Enabled());
    EXPECT_EQ(tela->Label4.Caption(), "A Vista");
    // Not granted: the type names itself and the right it lacks.
    ui->ExpectMessage(
        "O tipo de baixa 5 - Sem permissão não está liberado para o usuário TESTE !\nPermissão "
        "necessária: tipos de baixa do usuário.");
    Tipo(5);
    EXPECT_FALSE(tela->B_Baixar.Enabled());
    EXPECT_EQ(tela->Label4.Caption(), "Sem permissão");
    ui->ExpectMessage("Tipo de baixa 99 inexistente !");
    Tipo(99);
    EXPECT_FALSE(tela->B_Baixar.Enabled());
    Tipo(2);
    EXPECT_TRUE(tela->B_Baixar.Enabled());
    EXPECT_TRUE(tela->DBGrid3.Options() & ui::dgMultiSelect);
}

TEST_F(LiquidacaoTelaTest, AnInitialDateAfterTheFinalOneIsRefused) {
    Titulo(1, "N1", 10, 100, 3);
    auto& t = Tela();
    t.ComboBox1.SetItemIndex(3);
    t.ComboBox1Change(&t.ComboBox1);
    t.DateEdit1.SetDate(hoje + 5);
    t.DateEdit2.SetDate(hoje);
    ui->ExpectMessage("Data Inicial não pode ser maior que Data Final !");
    Click(t.b_executa);
    // The refusal empties the initial date and opens no query, so that date has to be entered
    // again before the second try. The title due in 3 days then falls between today and today + 5.
    EXPECT_EQ(t.DateEdit1.Date(), 0);
    EXPECT_FALSE(t.Q_Titulo_Aberto.Active());
    t.DateEdit1.SetDate(hoje);
    t.DateEdit2.SetDate(hoje + 5);
    Click(t.b_executa);
    EXPECT_EQ(t.Q_Titulo_Aberto.RecordCount(), 1);
}

}  // namespace

namespace {

class LiquidacaoDetalhesTest : public LiquidacaoBase {};

TEST_F(LiquidacaoDetalhesTest, DetalhesShowsTheTitleReadOnlyInTheTitleDetail) {
    Titulo(1, "N1", 10, 100, 10);
    Tela();
    Chaves({1});
    // The modal form runs inside DblClick, so its script is registered first and leaves through
    // B_Sair to let the call return. The cast relies on the class name given here.
    ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        EXPECT_EQ(d.MainTable->FieldByName("NUMERO_TITULO").AsString(), "N1");
        EXPECT_FALSE(d.B_Grava.Enabled());
        EXPECT_FALSE(d.B_Novo.Enabled());
        Click(d.B_Sair);
    });
    DblClick(tela->DBGrid3);
    EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
}

}  // namespace
