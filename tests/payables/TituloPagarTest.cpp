// The payable-title list on the real schema: the defaults of a title
// created through the list's query as other screens do, the save and
// delete refusals, the status boxes and a value search.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "PaginasPagar.h"
#include "database/packages/payables/ValorTituloPagar.h"
#include "framework/reports/U_Preview.h"
#include "payables/CalculoTituloPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/Document.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// Each test gets its own test database with the same three titles and a list form built over them.
// Tests add further rows through base_ and then drive the form's controls or its query directly.
// The titles cover the three states the status boxes tell apart: title 1 is open and due in two
// days, title 2 is open and overdue, title 3 is paid.
class TituloPagarTest : public UiTest {
protected:
    TituloPagarTest() {
        // The rows hold the contrasts the tests lean on: user TESTE is granted species 1 (NP) and
        // 2 (TIT) but not 3 (DUP), supplier 10 is active and 11 inactive, and company 1 names
        // company 2 as its local company for payables. Changing one of them changes expected
        // values in several tests.
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
                 " VALUES (1, 'Frigorifico Um', 1)",
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
                 " VALUES (2, 'Frigorifico Dois', 1)",
                 "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1,"
                 " 'Real', 'R$')",
                 "UPDATE VELTA.CONFIG_VELTA SET MOEDA_NACIONAL = 1, APROVACAO_PAGAMENTO = 1",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE,"
                 " DESCRICAO) VALUES (1, 'NP', 'Promissoria')",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE,"
                 " DESCRICAO) VALUES (2, 'TIT', 'Titulo')",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE,"
                 " DESCRICAO) VALUES (3, 'DUP', 'Duplicata')",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO_USUARIO VALUES (1, 'TESTE')",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO_USUARIO VALUES (2, 'TESTE')",
                 "INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL_TIT_PAGAR)"
                 " VALUES (1, 2)",
                 "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO)"
                 " VALUES (10, 'Fornecedor Ativo', 'A')",
                 "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO)"
                 " VALUES (11, 'Fornecedor Inativo', 'I')",
                 "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                 " VISUALIZAR_TITULO_PAGAR) VALUES (1, 'Teste', 'TESTE', 1)",
             })
            base_.Db().ExecSQL(sql);
        // Dates are relative to SYSDATE so that the states hold on whatever day the tests run. The
        // amounts 50, 150 and 300 are spread so that a value search can split them, and title 2
        // has another origin than the other two, which the delete test needs.
        Titulo(1, "TRUNC(SYSDATE) + 2", "NULL", 50, "D");
        Titulo(2, "TRUNC(SYSDATE) - 1", "NULL", 150, "M");
        Titulo(3, "TRUNC(SYSDATE) - 5", "TRUNC(SYSDATE) - 2", 300, "D");
        // The titles above were written with keys 1 to 3 by hand, so the sequence is drawn three
        // times to catch up. The next title created through the form then gets key 4; without this
        // its key would collide with title 1.
        for (int i = 0; i < 3; ++i)
            base_.Db().Prepare("SELECT VELTA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").Step();
        // The form comes last, once the rows it works on are in place.
        lista = ui::App().CreateForm<TF_Titulo_Pagar>();
    }
    // The form is freed before the base class tears the user interface down. The database is a
    // member, so it is still there at this point and goes only with the fixture object.
    void TearDown() override {
        ui::Free(lista);
        UiTest::TearDown();
    }
    // The due and settlement dates are pasted in as SQL expressions, so callers pass text such as
    // "NULL" or "TRUNC(SYSDATE) - 2" without quotes, while the origin is quoted here. The
    // remaining columns are alike for all titles: company 1, supplier 10, species 1, issued ten
    // days ago, number 'P' plus the key.
    void Titulo(int chave, const std::string& vencimento, const std::string& baixa, int valor,
                const std::string& origem) {
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
            " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO,"
            " VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_BAIXA, USUARIO_CRIACAO, ORIGEM,"
            " CODIGO_INDICE) VALUES (" +
            std::to_string(chave) + ", 1, 1, 'P" + std::to_string(chave) + "', 10, 1, " +
            std::to_string(valor) + ", TRUNC(SYSDATE) - 10, " + vencimento + ", " + baixa +
            ", 'TESTE', '" + origem + "', 1)");
    }
    // Gives the keys now in the list as ascending text with a space after each, such as "1 2 ",
    // and "" for an empty list. Collecting them in a set makes the result independent of the
    // list's own sort order, and a key returned on two rows would show once.
    std::string Chaves() {
        db::Query& q = lista->Q_TituloPagar;
        std::set<int> chaves;
        for (q.First(); !q.Eof(); q.Next())
            chaves.insert(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger());
        // The walk has moved the list's current row, and this leaves it on the first one. A test
        // that needs a particular row must therefore call Locate after Chaves, not before.
        q.First();
        std::string texto;
        for (int c : chaves)
            texto += std::to_string(c) + " ";
        return texto;
    }
    // Opens the list on one key as the other screens do.
    void AbrePorChave(double chave) {
        db::Query& q = lista->Q_TituloPagar;
        // The query is closed first so that Open runs it again with the new parameters; rows
        // already fetched would not follow a parameter change.
        q.Close();
        q.ParamByName("EMPRESA").SetAsFloat(0);
        q.ParamByName("CHAVE").SetAsFloat(chave);
        q.Open();
    }
    // Starts a new title that would pass the save checks, leaving it unposted in Insert state.
    // Species, origin, local company and issue date are left out on purpose, so they come from the
    // defaults; callers then change a single field or save it as it is.
    void Novo() {
        // Insert needs an open query, so the list is first opened on an existing title.
        AbrePorChave(1);
        db::Query& q = lista->Q_TituloPagar;
        q.Insert();
        q.FieldByName("CODIGO_FORNECEDOR").SetAsFloat(10);
        // The name is set by hand next to the code because the save looks at it too: a blank name
        // is refused as an unknown supplier.
        q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").SetAsString("Fornecedor Ativo");
        q.FieldByName("NUMERO_TITULO").SetAsString("N900");
        q.FieldByName("VALOR").SetAsFloat(1000);
        // The floor drops the time of day, so the due date is midnight ten days from today.
        q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(std::floor(rtl::Now()) + 10);
    }
    // Saves in three steps: Post runs the form's checks and keeps the row in the query,
    // ApplyUpdates writes it to the database and CommitUpdates clears the pending changes. A
    // refused title aborts in Post, so the two later steps are not reached and nothing is written.
    void Grava() {
        db::Query& q = lista->Q_TituloPagar;
        q.Post();
        q.ApplyUpdates();
        q.CommitUpdates();
    }

    // Tests use this same database to add rows behind the form's back and to read what was really
    // stored, apart from what the query shows.
    velta::testing::TestDatabase base_;
    // Created in the constructor and freed in TearDown; tests only borrow it.
    TF_Titulo_Pagar* lista = nullptr;
};

TEST_F(TituloPagarTest, ANewTitleTakesItsDefaultsAndIsStored) {
    Novo();
    db::Query& q = lista->Q_TituloPagar;
    // NP is granted as well and has the lower key, so the default is not simply the first species
    // the user may use.
    EXPECT_EQ(q.FieldByName("CODIGO_ESPECIE").AsString(), "TIT");  // "DUP" is not granted
    EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "D");
    // The 2 comes from the PARAMETROS row of company 1, not from the company of the title itself.
    EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA_LOCAL").AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO").AsString(), "00");
    EXPECT_EQ(q.FieldByName("DESC_TIPO_DESCONTO").AsString(), "%");
    EXPECT_EQ(q.FieldByName("DATA_EMISSAO").AsDateTime(), std::floor(rtl::Now()));
    const double chave = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat();
    // Already assigned at Insert, before anything is saved: three draws in the constructor, so
    // this is the fourth.
    EXPECT_EQ(chave, 4);
    // A long note shows that the text reaches the table whole; its stored length is compared
    // below.
    q.FieldByName("OBSERVACAO").SetAsString(std::string(600, 'x'));
    Grava();
    auto linha = base_.Db().Prepare(
        "SELECT NUMERO_TITULO, NUMERO_TITULO_BANCO, MULTA, SEQUENCIAL_ESPECIE_TITULO,"
        " LENGTH(OBSERVACAO) FROM VELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4");
    ASSERT_TRUE(linha.Step());
    EXPECT_EQ(linha.Value(0).AsString(), "N900");
    // Neither the bank number nor the fine was typed: the stored row has "." and 0 in their place
    // rather than Null.
    EXPECT_EQ(linha.Value(1).AsString(), ".");
    EXPECT_EQ(linha.AsDouble(2), 0);
    // The form shows the species by its code, TIT, while the table keeps its key, 2.
    EXPECT_EQ(linha.AsDouble(3), 2);
    EXPECT_EQ(linha.AsDouble(4), 600);
    // The list opened on that key holds it; a key the user may not see, nothing.
    AbrePorChave(chave);
    EXPECT_EQ(Chaves(), "4 ");
    // Title 4 is of species 2, so withdrawing that grant alone hides it, although the row is still
    // in the table and the same key is asked for.
    base_.Db().ExecSQL("DELETE FROM VELTA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 2");
    AbrePorChave(chave);
    EXPECT_EQ(Chaves(), "");
}

// Every case starts from a title that would be accepted and spoils one field, so the message can
// only be due to that field. The last part saves an unspoilt title, which shows that the starting
// point is indeed valid.
TEST_F(TituloPagarTest, ASaveIsRefusedAndKeepsTheTypedValues) {
    // Allows an issue date up to three days back. The two sides of the limit are both tried: today
    // minus 4 is refused in the table below, today minus 3 is saved at the end.
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N)"
        " VALUES ('p$dias_emissao_titulo_avulso', 3)");
    // With companies 1 and 2 granted to the user, company 3 in the cases is the one outside the
    // grants. The other tests that save a title add no such rows.
    base_.Db().ExecSQL(
        "INSERT INTO VELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES"
        " ('TESTE', 1)");
    base_.Db().ExecSQL(
        "INSERT INTO VELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES"
        " ('TESTE', 2)");
    // One field, the value that spoils it, and the message that must follow. The message may be
    // only the beginning of the real one: the issue date's goes on with dates that depend on the
    // day of the run.
    struct Caso {
        const char* campo;
        rtl::Variant valor;
        const char* mensagem;
    };
    const double hoje = std::floor(rtl::Now());
    for (const Caso& c :
         {Caso{"RAZAO_SOCIAL_FORNECEDOR", rtl::Variant(""), "Fornecedor inexistente ou inativo!"},
          Caso{"CODIGO_FORNECEDOR", rtl::Variant(11.0), "ATENÇÃO: Este fornecedor está inativo !"},
          Caso{"CODIGO_EMPRESA", rtl::Variant(3.0), "Empresa não permitida para este usuário! "},
          Caso{"DESCONTO", rtl::Variant(5.0),
               "Foi informado Desconto para este Título mas não foi informado a Data Limite do "
               "Desconto. Por favor, verifique!"},
          Caso{"CODIGO_ESPECIE", rtl::Variant("DUP"),
               "Espécie de título não permitida para o usuário! Por favor, verifique!"},
          Caso{"DATA_EMISSAO", rtl::Variant(hoje - 4),
               "Data de Emissão não permitida!\r Informe"
               " uma data entre "}}) {
        Novo();
        db::Query& q = lista->Q_TituloPagar;
        q.FieldByName(c.campo).SetValue(c.valor);
        // The expected message is announced before Post, since Post is what shows it.
        ui->ExpectMessageContaining(c.mensagem);
        EXPECT_THROW(q.Post(), rtl::EAbort) << c.mensagem;
        // After the refusal the row is still being inserted with its typed number, so the user
        // could correct the field and save again.
        EXPECT_EQ(q.State(), db::DatasetState::Insert);
        EXPECT_EQ(q.FieldByName("NUMERO_TITULO").AsString(), "N900");
        // Drops the refused row so that the next Novo can close and reopen the query with nothing
        // pending.
        q.Cancel();
    }
    // Within the window the new title is saved.
    Novo();
    lista->Q_TituloPagar.FieldByName("DATA_EMISSAO").SetAsDateTime(hoje - 3);
    Grava();
    auto conta = base_.Db().Prepare(
        "SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'N900'");
    ASSERT_TRUE(conta.Step());
    // All six refused titles carried the number N900 too, so a count of one also proves that none
    // of them left a row behind.
    EXPECT_EQ(conta.AsDouble(0), 1);
}

// A client can be the other party of an inbound invoice. The title must then be stored with the
// client and without a supplier, and the save must accept that although a title with neither
// supplier name nor client is refused.
TEST_F(TituloPagarTest, AClientsInboundInvoiceGivesItsTitle) {
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (100, 'Cliente Um')");
    // The invoice is made up by a query on DUAL that supplies just the columns the title is filled
    // from, so no invoice rows are needed. The casts give the Null columns a numeric type.
    db::Query nota("Q_NotaTeste");
    nota.SQL().SetText(
        "SELECT 500 SEQUENCIAL_NOTA_ENTRADA, 1 CODIGO_EMPRESA, CAST(NULL AS NUMBER)"
        " CODIGO_FORNECEDOR, 100 CODIGO_CLIENTE, 1234.5 VALOR_TOTAL, 88101 NOTA_ENTRADA,"
        " CAST(NULL AS NUMBER) SEQUENCIAL_CATEGORIA_ENTRADA, 'TIT' ESPECIE FROM DUAL");
    nota.Open();
    AbrePorChave(1);
    db::Query& q = lista->Q_TituloPagar;
    q.Insert();
    // The row must already be in Insert state: the method fills the current row of the query it is
    // given from the current row of the invoice.
    lista->TituloDaNotaEntrada(q, nota);
    EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "M");
    EXPECT_EQ(q.FieldByName("NUMERO_TITULO").AsString(), "88101");
    // The due date is supplied here because this invoice has no column for it.
    q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(std::floor(rtl::Now()) + 30);
    Grava();
    auto linha = base_.Db().Prepare(
        "SELECT CODIGO_CLIENTE, CODIGO_FORNECEDOR, VALOR, SEQUENCIAL_NOTA_ENTRADA,"
        " SEQUENCIAL_ESPECIE_TITULO FROM VELTA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = '88101'");
    ASSERT_TRUE(linha.Step());
    EXPECT_EQ(linha.AsDouble(0), 100);
    EXPECT_TRUE(linha.Value(1).IsNull());
    EXPECT_EQ(linha.AsDouble(2), 1234.5);
    EXPECT_EQ(linha.AsDouble(3), 500);
    // The invoice names the species by its code, 'TIT', and the title is stored with the key of
    // that code.
    EXPECT_EQ(linha.AsDouble(4), 2);
}

// Tries three deletes, each confirmed with yes: title 2 is refused for its origin, then for its
// approval, and title 1 goes through. The confirmation comes before the checks, so a refusal is a
// second message after it.
TEST_F(TituloPagarTest, DeletesRefusedByOriginAndApproval) {
    lista->Show();
    // All three boxes are ticked so that titles of any state are in the list and Locate can find
    // them.
    lista->CheckBox1.SetChecked(true);
    lista->CheckBox2.SetChecked(true);
    lista->CheckBox3.SetChecked(true);
    Click(lista->B_Pesquisa);
    db::Query& q = lista->Q_TituloPagar;
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(2.0)));
    ui->ExpectMessage("Deseja excluir registro?").Answer(ui::IDYES);
    ui->ExpectMessage(
        "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
        "Adiantamentos e Conversão por suas respectivas Telas!");
    Click(lista->B_Exclui);
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, "
        "DATA) VALUES (2, 'A', 'X', SYSDATE)");
    // With this set, the same title of origin M no longer stops at the origin message, and the
    // approval row just added is what refuses it. The value stays set for the last delete as well.
    lista->v_origem = "O";
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(2.0)));
    ui->ExpectMessage("Deseja excluir registro?").Answer(ui::IDYES);
    ui->ExpectMessage("Atenção! Não é permitido excluir um título já aprovado!");
    Click(lista->B_Exclui);
    // Title 1 has no approval, so only the confirmation is expected and the row is deleted.
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(1.0)));
    ui->ExpectMessage("Deseja excluir registro?").Answer(ui::IDYES);
    Click(lista->B_Exclui);
    auto conta = base_.Db().Prepare("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR");
    ASSERT_TRUE(conta.Step());
    // Three titles less one: both refusals on title 2 left it in the table.
    EXPECT_EQ(conta.AsDouble(0), 2);
}

// The boxes add up: each one ticked brings in the titles of its state. The value search is then
// applied on top of them, and last comes the box that sets the others.
TEST_F(TituloPagarTest, TheStatusBoxesAndAValueSearchChooseTheTitles) {
    lista->Show();
    // The form opens with a search already done, with only the first box in effect.
    EXPECT_EQ(Chaves(), "1 ");  // open and not yet due
    struct Caso {
        bool a, l, v;
        const char* chaves;
    };
    // The flags stand for CheckBox1 (open, not yet due), CheckBox2 (paid) and CheckBox3 (open,
    // overdue), in that order. For example false, true, true leaves out title 1 and gives "2 3 ".
    for (const Caso& c : {Caso{true, false, true, "1 2 "}, Caso{false, true, false, "3 "},
                          Caso{false, false, true, "2 "}, Caso{false, true, true, "2 3 "},
                          Caso{true, true, true, "1 2 3 "}}) {
        lista->CheckBox1.SetChecked(c.a);
        lista->CheckBox2.SetChecked(c.l);
        lista->CheckBox3.SetChecked(c.v);
        Click(lista->B_Pesquisa);
        EXPECT_EQ(Chaves(), c.chaves);
    }
    lista->ComboBox1.SetItemIndex(9);  // "Valor"
    // The change handler is called by hand after the index is set in code; it refills ComboBox2
    // with the six comparisons that suit an amount, so it must run before one of them is picked.
    lista->ComboBox1Change(&lista->ComboBox1);
    EXPECT_EQ(lista->ComboBox2.Items().Count(), 6);
    lista->ComboBox2.SetItemIndex(1);  // "<"
    Fill(lista->Word_Search, "200");
    Click(lista->B_Pesquisa);
    // All boxes are still ticked from the last case, so the amount alone decides: 50 and 150 are
    // below 200, 300 is not.
    EXPECT_EQ(Chaves(), "1 2 ");
    // "PagFor" ticks "Abertos" and "Vencidos" and unticks "Liquidados".
    lista->CheckBox4.SetChecked(true);
    lista->CheckBox4Click(&lista->CheckBox4);
    EXPECT_TRUE(lista->CheckBox1.Checked());
    EXPECT_TRUE(lista->CheckBox3.Checked());
    EXPECT_FALSE(lista->CheckBox2.Checked());
    // The box clears itself once it has set the others, so it works like a button and can be
    // ticked again.
    EXPECT_FALSE(lista->CheckBox4.Checked());
}

TEST_F(TituloPagarTest, TheCompanyFilterOpensOnAllAndItsChoiceChangesTheSearch) {
    lista->Show();
    EXPECT_EQ(lista->Combo_Empresa.Text(), "<Todas>");
    // Entering the combo must not move it off the entry for all companies, which would narrow the
    // next search unnoticed.
    Focus(lista->Combo_Empresa);
    EXPECT_EQ(lista->Combo_Empresa.Text(), "<Todas>");
    lista->CheckBox1.SetChecked(true);
    lista->CheckBox2.SetChecked(true);
    lista->CheckBox3.SetChecked(true);
    Click(lista->B_Pesquisa);
    EXPECT_EQ(Chaves(), "1 2 3 ");
    // The company's row of the list, as the combo shows it.
    const auto texto = [this](int codigo) {
        db::Query& empresas = lista->Q_Empresa;
        EXPECT_TRUE(empresas.Locate("CODIGO_EMPRESA", rtl::Variant(codigo)));
        return empresas.FieldByName("RAZAO_SOCIAL").AsString();
    };
    struct Caso {
        int empresa;
        const char* chaves;
    };
    // Company 2 has no titles, so starting with it empties the list and the return to company 1 is
    // visible. The second check in each round shows that pressing the button gives the same
    // result.
    for (const Caso& c : {Caso{2, ""}, Caso{1, "1 2 3 "}, Caso{0, "1 2 3 "}}) {
        SCOPED_TRACE(c.empresa);
        lista->Combo_Empresa.SelectText(texto(c.empresa));
        EXPECT_EQ(lista->Combo_Empresa.KeyValue().AsInteger(), c.empresa);
        // Checked before the button is pressed: choosing a company is enough to renew the list.
        EXPECT_EQ(Chaves(), c.chaves);
        Click(lista->B_Pesquisa);
        EXPECT_EQ(Chaves(), c.chaves);
    }
}

TEST_F(TituloPagarTest, ThePagForColumnShowsWhetherABankReturnIsAwaited) {
    // Title 2 is in an electronic payment file without its return yet.
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO,"
        " SEQUENCIAL_TITULO_PAGAR) VALUES (1, 2)");
    lista->Show();
    lista->CheckBox3.SetChecked(true);
    Click(lista->B_Pesquisa);
    EXPECT_EQ(lista->DBGrid1.Columns(10).Caption(), "PagFor");
    // Title 1 is in no payment file and must show Image1; title 2 is in one and must show Image2.
    for (auto [chave, imagem] : {std::pair{1, &lista->Image1}, std::pair{2, &lista->Image2}}) {
        ASSERT_TRUE(lista->Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(chave)));
        // The style belongs to the row the query stands on, hence the Locate before it.
        const ui::CellStyle estilo = lista->DBGrid1.CellStyleOf(10);
        // Addresses are compared, so the cell must point at the form's own picture and not at a
        // copy with the same bytes.
        EXPECT_EQ(estilo.Picture, &imagem->Picture()) << chave;
        EXPECT_EQ(estilo.PictureLeft, 14);
        EXPECT_EQ(estilo.PictureTop, 2);
        // Only the PagFor column carries a picture.
        EXPECT_EQ(lista->DBGrid1.CellStyleOf(9).Picture, nullptr);
    }
    // Searching backwards from position 0 can only match at the start, so this is a starts-with
    // test for the PNG signature. The hex escape ends at P, which is not a hexadecimal digit.
    EXPECT_EQ(lista->Image2.Picture().rfind("\x89PNG", 0), 0u);
    // The image control only stores the picture for the grid and is not shown itself.
    EXPECT_FALSE(lista->Image1.Visible());
}

TEST_F(TituloPagarTest, ThePaymentColumnsShowTheModalityAndTheAccountOrSayThereAreSeveral) {
    // Title 1: one modality and one payment through account 5 (bank 237,
    // agency 1234); title 2: two modalities and payments through two
    // accounts; title 3: nothing yet.
    for (
        const char* sql : {
            "INSERT INTO VELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) "
            "VALUES (1, 237, '1234')",
            "INSERT INTO VELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) "
            "VALUES (2, 341, '0077')",
            "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
            " NUMERO_CONTA, SEQUENCIAL_AGENCIA) VALUES (5, 237, '55001', 1)",
            "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
            " NUMERO_CONTA, SEQUENCIAL_AGENCIA) VALUES (6, 341, '66002', 2)",
            "INSERT INTO VELTA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
            " SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO) VALUES (71, 5, 'TED',"
            " 9001)",
            "INSERT INTO VELTA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
            " SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO) VALUES (72, 5, 'TED',"
            " 9002)",
            "INSERT INTO VELTA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
            " SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO) VALUES (73, 6, 'CH',"
            " 9003)",
            "INSERT INTO VELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
            " SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR_LIQUIDO) VALUES (1, 1, 71, 20)",
            "INSERT INTO VELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
            " SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR_LIQUIDO) VALUES (2, 2, 72, 50)",
            "INSERT INTO VELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
            " SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR_LIQUIDO) VALUES (3, 2, 73, 50)",
            "INSERT INTO VELTA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
            " SEQUENCIAL_TITULO_PAGAR, DESCRICAO_MODALIDADE) VALUES (1, 1, 'Crédito Conta "
            "Corrente')",
            "INSERT INTO VELTA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
            " SEQUENCIAL_TITULO_PAGAR, DESCRICAO_MODALIDADE) VALUES (2, 2, 'Crédito Conta "
            "Corrente')",
            "INSERT INTO VELTA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
            " SEQUENCIAL_TITULO_PAGAR, DESCRICAO_MODALIDADE) VALUES (3, 2, 'DOC/TED')",
        })
        base_.Db().ExecSQL(sql);
    lista->Show();
    // The first box is ticked when the form opens, so with these two all three titles are listed.
    lista->CheckBox2.SetChecked(true);
    lista->CheckBox3.SetChecked(true);
    Click(lista->B_Pesquisa);
    const char* campos[] = {"DESCRICAO_MODALIDADE_PAGAMENTO", "CODIGO_BANCO_PAGAMENTO",
                            "CODIGO_AGENCIA_PAGAMENTO", "NUMERO_CONTA_PAGAMENTO",
                            "DOCUMENTO_PAGAMENTO"};
    const char* titulos[] = {"Modalidade Pagamento", "Banco Pagamento", "Agência Pagamento",
                             "Conta Corrente Pagamento", "Documento Pagamento"};
    // The five columns must stand together as grid columns 17 to 21; the check of column 22
    // afterwards pins what follows them.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lista->DBGrid1.Columns(17 + i).FieldName, campos[i]);
        EXPECT_EQ(lista->DBGrid1.Columns(17 + i).Caption(), titulos[i]);
    }
    EXPECT_EQ(lista->DBGrid1.Columns(22).FieldName, "NUMERO_ORDEM_VENDA");
    // Title 1 is paid through movement 71, of account 5, so its document reads as the movement's
    // species in brackets and its number, "(TED) 9001". Title 2 is paid through movements 72 and
    // 73, of accounts 5 and 6, so each column shows a fixed word for several, which follows the
    // gender of the column's noun. Title 3 has no payments and stays blank.
    const std::pair<int, std::vector<std::string>> esperados[] = {
        {1, {"Crédito Conta Corrente", "237", "1234", "55001", "(TED) 9001"}},
        {2, {"DIVERSAS", "DIVERSOS", "DIVERSAS", "DIVERSAS", "DIVERSOS"}},
        {3, {"", "", "", "", ""}},
    };
    for (const auto& [chave, valores] : esperados) {
        ASSERT_TRUE(lista->Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(chave)));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(lista->Q_TituloPagar.FieldByName(campos[i]).AsString(), valores[i])
                << chave << " " << campos[i];
    }
}

// The times are compared as complete texts, seconds included. For title 1 the 'V' row supplies
// DATA_VISTO and the 'A' row DATA_APROVACAO; for title 2 the time comes from the title itself.
TEST_F(TituloPagarTest, TheApprovalAndRedirectionTimesAreTextsWhereTheTitleHasThem) {
    for (const char* sql : {
             "INSERT INTO VELTA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO,"
             " USUARIO, DATA) VALUES (1, 'V', 'ANA', TO_DATE('03/02/2026 10:20:30',"
             " 'DD/MM/YYYY HH24:MI:SS'))",
             "INSERT INTO VELTA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO,"
             " USUARIO, DATA) VALUES (1, 'A', 'BIA', TO_DATE('04/02/2026 08:05:00',"
             " 'DD/MM/YYYY HH24:MI:SS'))",
             "UPDATE VELTA_FIN.TITULO_PAGAR SET DATA_REDIRECIONAMENTO ="
             " TO_DATE('05/02/2026 17:45:09', 'DD/MM/YYYY HH24:MI:SS')"
             " WHERE SEQUENCIAL_TITULO_PAGAR = 2",
         })
        base_.Db().ExecSQL(sql);
    lista->Show();
    lista->CheckBox2.SetChecked(true);
    lista->CheckBox3.SetChecked(true);
    Click(lista->B_Pesquisa);
    const char* campos[] = {"DATA_VISTO", "DATA_APROVACAO", "DATA_HORA_REDIRECIONAMENTO"};
    const std::pair<int, std::vector<std::string>> esperados[] = {
        {1, {"03/02/2026 10:20:30", "04/02/2026 08:05:00", ""}},
        {2, {"", "", "05/02/2026 17:45:09"}},
        {3, {"", "", ""}},
    };
    for (const auto& [chave, valores] : esperados) {
        ASSERT_TRUE(lista->Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(chave)));
        for (int i = 0; i < 3; ++i) {
            const db::Field& f = lista->Q_TituloPagar.FieldByName(campos[i]);
            EXPECT_EQ(f.DataType(), db::FieldType::String) << campos[i];
            EXPECT_EQ(f.AsString(), valores[i]) << chave << " " << campos[i];
            // A title without the time must give Null, which AsString alone would not tell from an
            // empty text.
            EXPECT_EQ(f.IsNull(), valores[i].empty()) << chave << " " << campos[i];
        }
    }
}

// An order is reached from a title in two ways. Title 1 names invoice 70 directly, which leads to
// order 5501; title 2 is tied to invoice 71 only through a due-date row, which leads to order
// 5502. The search must follow both.
TEST_F(TituloPagarTest, TheOrderReferencesOfTheInboundInvoicesAreSearched) {
    for (const char* sql : {
             "INSERT INTO VELTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, NUMERO_REFERENCIA_FRIGORIFICO,"
             " NUMERO_REFERENCIA_CLIENTE) VALUES (5501, 'FRIG-9', 'CLI-3')",
             "INSERT INTO VELTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, NUMERO_REFERENCIA_FRIGORIFICO)"
             " VALUES (5502, 'FRIG-9')",
             "INSERT INTO VELTA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA) VALUES (1, 5501)",
             "INSERT INTO VELTA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA) VALUES (2, 5502)",
             "INSERT INTO VELTA_MAT.NOTA_ENTRADA_INVOICE (ID_NOTA_ENTRADA_INVOICE,"
             " SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE) VALUES (1, 70, 1)",
             "INSERT INTO VELTA_MAT.NOTA_ENTRADA_INVOICE (ID_NOTA_ENTRADA_INVOICE,"
             " SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE) VALUES (2, 71, 2)",
             // Title 1 is of invoice 70; title 2 pays a due date of invoice 71.
             "UPDATE VELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 70"
             " WHERE SEQUENCIAL_TITULO_PAGAR = 1",
             "INSERT INTO VELTA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTO_NOTA, SEQUENCIAL_TITULO_PAGAR,"
             " VALOR_PAGO, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 2, 150, 71)",
         })
        base_.Db().ExecSQL(sql);
    lista->Show();
    // With every state listed, a title missing from a result is missing because of the search and
    // not because of a box.
    for (ui::CheckBox* c : {&lista->CheckBox1, &lista->CheckBox2, &lista->CheckBox3})
        c->SetChecked(true);
    struct Caso {
        int campo;
        const char* texto;
        const char* chaves;
    };
    // The first number is the position in ComboBox1. 'FRIG-9' is on both orders and so finds a
    // title by each way, while the order number and 'CLI-3' belong to 5501 only. The last text
    // matches nothing.
    for (const Caso& c : {Caso{11, "5501", "1 "}, Caso{12, "FRIG-9", "1 2 "},
                          Caso{13, "CLI-3", "1 "}, Caso{13, "OUTRO", ""}}) {
        lista->ComboBox1.SetItemIndex(c.campo);
        lista->ComboBox1Change(&lista->ComboBox1);
        Fill(lista->Word_Search, c.texto);
        Click(lista->B_Pesquisa);
        EXPECT_EQ(Chaves(), c.chaves) << c.texto;
    }
    // The last search found nothing, and the query must still be open after it.
    ASSERT_TRUE(lista->Q_TituloPagar.Active());
}

TEST_F(TituloPagarTest, TheListingPrintsEveryRowWithTheTotals) {
    lista->Show();
    lista->CheckBox3.SetChecked(true);
    Click(lista->B_Pesquisa);
    report::Document paginas;
    // Set up before the button is pressed, so that the preview's pages go into paginas instead of
    // a window.
    GuardaPreviewPagar(ui.Backend(), paginas);
    Click(lista->B_Print);
    // An ASSERT, since comparing the text of the pages makes no sense if their number is already
    // wrong.
    ASSERT_EQ(paginas.PageCount(), 1);
    ComparaPaginasPagar(paginas, "listagem_titulos_pagar.txt");
}

TEST(ValorTituloPagarTest, FineInterestWeekendAndDiscount) {
    // The day number counts from a Saturday, and 46011 is 7 times 6573, so it falls on the same
    // weekday.
    const double sabado = 46011;  // a Saturday (day 0 was one)
    using rtl::Currency;
    database::ValoresTituloPagar t;
    t.valor = Currency::FromCents(100000);
    t.multa = Currency::FromCents(2000);
    t.moraDiaria = Currency::FromCents(100);
    t.tipoDesconto = "P";
    t.vencimento = sabado;
    // Monday after a Saturday due date: nothing charged.
    EXPECT_EQ(database::ValorAtualizadoTituloPagar(t, sabado + 2), Currency::FromCents(100000));
    // Tuesday: the fine and three days of interest.
    EXPECT_EQ(database::ValorAtualizadoTituloPagar(t, sabado + 3), Currency::FromCents(102300));
    // 10 % discount until the discount date.
    database::ValoresTituloPagar d;
    d.valor = Currency::FromCents(50000);
    // With type "P" the discount is read as a percentage, so 10,00 means 10 % and takes 50,00 off
    // 500,00.
    d.desconto = Currency::FromCents(1000);
    d.tipoDesconto = "P";
    d.vencimento = sabado;
    d.dataDesconto = sabado;
    EXPECT_EQ(database::ValorAtualizadoTituloPagar(d, sabado - 1), Currency::FromCents(45000));
    // 10 % of 20,15 is 2,015: 18,135 goes to the even cent, 18,14, as the
    // detail's net amount rounds it.
    d.valor = Currency::FromCents(2015);
    EXPECT_EQ(database::ValorAtualizadoTituloPagar(d, sabado - 1), Currency::FromCents(1814));
    // The detail form's own calculation is given the same title and must reach the same cent. It
    // marks a percentage with "%" where the database side uses "P".
    payables::DadosValorLiquido detalhe;
    detalhe.valor = Currency::FromCents(2015);
    detalhe.desconto = Currency::FromCents(1000);
    detalhe.tipoDesconto = "%";
    detalhe.vencimentoOriginal = sabado;
    detalhe.dataDesconto = sabado;
    EXPECT_EQ(payables::ValorLiquidoTitulo(detalhe, sabado - 1), Currency::FromCents(1814));
}

}  // namespace

namespace {

// The amounts of 150 titles read by one query (a list: past its first titles
// the day's facts are read at once) against each title asked alone, and
// again after a payment. Every fifth title has a discount still valid, by
// amount or by percentage.
TEST(ValoresListaPagarTest, AListReadsTheSameAmountsAsOneTitleAtATime) {
    velta::testing::TestDatabase base;
    db::Database& d = base.Db();
    // The rows are written in one transaction and committed before the first reading.
    d.StartTransaction();
    for (int k = 1; k <= 150; ++k) {
        const std::string c = std::to_string(k);
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
            " NUMERO_TITULO, VALOR, MULTA, MORA_DIARIA, DATA_VENCIMENTO) VALUES (" +
            c + ", 1, 'L" + c + "', " + std::to_string(100 + k) + ", 2, 0.5, TRUNC(SYSDATE) - " +
            std::to_string(k % 7) + ")");
        // Keys ending in 0 get 3 as a percentage and keys ending in 5 get 3 as an amount. The
        // discount is valid until tomorrow, so it counts today even for an overdue title.
        if (k % 5 == 0) {
            db::Params desconto;
            desconto.CreateParam("K").SetAsInteger(k);
            desconto.CreateParam("TIPO").SetAsString(k % 10 == 0 ? "P" : "V");
            d.ExecSQL(
                "UPDATE VELTA_FIN.TITULO_PAGAR SET DESCONTO = 3, TIPO_DESCONTO = :TIPO,"
                " DATA_DESCONTO = TRUNC(SYSDATE) + 1 WHERE SEQUENCIAL_TITULO_PAGAR = :K",
                desconto);
        }
        // Every even title has a payment of 10 made yesterday, so odd titles are the ones to look
        // at for a value without payments.
        if (k % 2 == 0)
            d.ExecSQL(
                "INSERT INTO VELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO,"
                " SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_LIQUIDO) VALUES (" +
                c + ", " + c + ", TRUNC(SYSDATE) - 1, 10)");
    }
    // Titles 141 and 143 are odd and not multiples of 5, so these rows are the only thing that
    // sets them apart from a plain title. Key 1001 stays clear of the payment keys above, which
    // equal the title's.
    for (const char* sql :
         {"INSERT INTO VELTA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR,"
          " DATA, VALOR_LIQUIDO, VALOR_BRUTO) VALUES (1, 141, TRUNC(SYSDATE) - 2, 4, 5)",
          // After the day: not settled yet on it.
          "INSERT INTO VELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
          " DATA, VALOR_LIQUIDO) VALUES (1001, 143, TRUNC(SYSDATE) + 3, 7)"})
        d.ExecSQL(sql);
    d.Commit();
    // The same three expressions serve both ways of reading, so a difference can only come from
    // how many titles are read at once. Both queries must call the table T.
    const std::string valores =
        "VELTA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)),"
        " VELTA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)),"
        " VELTA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE))";
    // Gives one line per title, "open settled updated". The order by key puts title k at position
    // k - 1, which the checks below rely on.
    const auto lista = [&] {
        std::vector<std::string> linhas;
        auto s = d.Prepare("SELECT T.SEQUENCIAL_TITULO_PAGAR, " + valores +
                           " FROM VELTA_FIN.TITULO_PAGAR T ORDER BY T.SEQUENCIAL_TITULO_PAGAR");
        while (s.Step())
            linhas.push_back(rtl::FloatToStr(s.AsDouble(1)) + " " + rtl::FloatToStr(s.AsDouble(2)) +
                             " " + rtl::FloatToStr(s.AsDouble(3)));
        return linhas;
    };
    // Reads a single title with a query of its own, in the same format. Its columns start at 0
    // because the key is not selected.
    const auto sozinho = [&](int k) {
        auto s = d.Prepare("SELECT " + valores +
                           " FROM VELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = " +
                           std::to_string(k));
        EXPECT_TRUE(s.Step());
        return rtl::FloatToStr(s.AsDouble(0)) + " " + rtl::FloatToStr(s.AsDouble(1)) + " " +
               rtl::FloatToStr(s.AsDouble(2));
    };
    std::vector<std::string> antes = lista();
    // Stops here if a title is missing, since the lines are then taken by position.
    ASSERT_EQ(antes.size(), 150u);
    for (int k = 1; k <= 150; ++k)
        EXPECT_EQ(antes[static_cast<std::size_t>(k - 1)], sozinho(k)) << k;
    // The invoice payment has a net value of 4 and a gross value of 5, and the gross one settles
    // the title. Dropping the first six characters, "236 5 ", leaves just the updated amount to
    // compare.
    EXPECT_EQ(antes[140], "236 5 " + sozinho(141).substr(6));  // 241 less 5 by invoice
    // The payment of 7 is dated three days ahead, so today nothing is settled and the whole 243 is
    // open.
    EXPECT_EQ(antes[142].substr(0, 6), "243 0 ");
    // Read at once with the day's facts: due today, less the 3 off; overdue,
    // with the fine and five days' interest, less 3% of the 200 left of 210.
    EXPECT_EQ(antes[104], "205 0 202");
    // Title 110: 210 less the 10 paid leaves 200; plus the fine of 2 and five days at 0,5 makes
    // 204,5; less 3 % of 200, which is 6, gives 198,5.
    EXPECT_EQ(antes[109], "200 10 198,5");
    // A payment between two lists is seen by the second.
    d.ExecSQL(
        "INSERT INTO VELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO,"
        " SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_LIQUIDO) VALUES (1002, 149, TRUNC(SYSDATE), 49)");
    const std::vector<std::string> depois = lista();
    // Title 149 is worth 249 and had no payment, so 49 paid today leaves 200. Amounts kept from
    // the first list would still show 249.
    EXPECT_EQ(depois[148].substr(0, 7), "200 49 ");
    // The title next to it is unchanged by that payment.
    EXPECT_EQ(depois[147], antes[147]);
}

// The payee's name of a title: the name written on it, else the payee
// supplier's, the client's, the supplier's; Null for an unknown title.
TEST(ValoresListaPagarTest, ThePayeesNameComesFromTheTitleThenItsPartners) {
    velta::testing::TestDatabase base;
    db::Database& d = base.Db();
    for (const char* sql :
         {"INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (10, 'Fav')",
          "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (11, 'Forn')",
          "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (20, 'Cli')"})
        d.ExecSQL(sql);
    struct Caso {
        const char* colunas;  // what the title names
        const char* valores;
        const char* nome;
    };
    // The first three cases name a client and a supplier as well, so they show which one wins. In
    // the third, payee 99 does not exist and the choice passes on to the client; in the last,
    // supplier 98 does not exist either and nothing is left.
    const Caso casos[] = {
        {"RAZAO_SOCIAL_FAVORECIDO, CODIGO_FAVORECIDO, CODIGO_CLIENTE, CODIGO_FORNECEDOR",
         "'Escrito', 10, 20, 11", "Escrito"},
        {"CODIGO_FAVORECIDO, CODIGO_CLIENTE, CODIGO_FORNECEDOR", "10, 20, 11", "Fav"},
        {"CODIGO_FAVORECIDO, CODIGO_CLIENTE, CODIGO_FORNECEDOR", "99, 20, 11", "Cli"},
        {"CODIGO_FORNECEDOR", "11", "Forn"},
        {"CODIGO_FORNECEDOR", "98", "<null>"},
    };
    int k = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.colunas + std::string(" = ") + c.valores);
        const std::string chave = std::to_string(++k);
        // The case's columns and values are pasted into the statement as they are, so both texts
        // must list the same number of items in the same order.
        d.ExecSQL(std::string("INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, ") +
                  "CODIGO_EMPRESA, NUMERO_TITULO, VALOR, " + c.colunas + ") VALUES (" + chave +
                  ", 1, 'N" + chave + "', 1, " + c.valores + ")");
        // The NVL turns Null into a visible text, so that a missing name can be compared like any
        // other.
        auto s =
            d.Prepare("SELECT NVL(VELTA_FIN.DESCRICAO_TITULO(" + chave + "), '<null>') FROM DUAL");
        ASSERT_TRUE(s.Step());
        EXPECT_EQ(s.Value(0).AsString(), c.nome);
    }
    // Only titles 1 to 5 exist here, so this asks for a title that has no row at all, unlike the
    // last case, where the title exists but its supplier does not.
    auto s = d.Prepare("SELECT NVL(VELTA_FIN.DESCRICAO_TITULO(999), '<null>') FROM DUAL");
    ASSERT_TRUE(s.Step());
    EXPECT_EQ(s.Value(0).AsString(), "<null>");
}

}  // namespace
