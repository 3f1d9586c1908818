// The receivable-title list on the real schema: the state boxes and the
// permitted companies, a text search, the user's own titles, the CSV
// export, and a new title saved through the detail with its refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/reports/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/Document.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

class TituloReceberListaTest : public UiTest {
protected:
    TituloReceberListaTest() {
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
                 " VALUES (1, 'Frigorifico Um', 1)",
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
                 " VALUES (2, 'Frigorifico Dois', 1)",
                 "INSERT INTO VELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('TESTE', 1)",
                 "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, "
                 "'Real', 'R$')",
                 "UPDATE VELTA.CONFIG_VELTA SET MOEDA_NACIONAL = 1",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
                 "DESCRICAO) VALUES (1, 'DM', 'Duplicata')",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
                 "DESCRICAO) VALUES (2, 'NP', 'Promissoria')",
                 "INSERT INTO VELTA_GER.GRUPO_EMPENHO VALUES (1, 'Receitas', 'R')",
                 "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
                 " VALUES (10, 'Vendas', 1)",
                 "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (500, 1)",
                 "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE)"
                 " VALUES (100, 'Cliente abc Ltda', 500)",
                 "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE)"
                 " VALUES (101, 'Outro, Cliente', 501)",
                 "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                 " VISUALIZAR_TITULO_RECEBER, ALTERAR_TITULO) VALUES (1, 'Teste', 'TESTE', 1, '1')",
             })
            base_.Db().ExecSQL(sql);
        Titulo(1, 1, 100, "TRUNC(SYSDATE)", "NULL", "TESTE", 1234.5);
        Titulo(2, 1, 100, "TRUNC(SYSDATE) - 1", "NULL", "TESTE", 10);
        Titulo(3, 1, 101, "TRUNC(SYSDATE) - 1", "TRUNC(SYSDATE) - 1", "TESTE", 20);
        Titulo(4, 2, 100, "TRUNC(SYSDATE)", "NULL", "TESTE", 30);
        Titulo(5, 1, 101, "TRUNC(SYSDATE) + 2", "NULL", "OUTRO", 40);
        // The titles above took the sequence's first keys.
        for (int i = 0; i < 5; ++i)
            base_.Db().Prepare("SELECT VELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL").Step();
        lista = ui::App().CreateForm<TF_Titulo_Receber_Novo>();
    }
    void TearDown() override {
        ui::Free(lista);
        UiTest::TearDown();
    }
    void Titulo(int chave, int empresa, int cliente, const std::string& vencimento,
                const std::string& baixa, const std::string& usuario, double valor) {
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
            " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO,"
            " SEQUENCIAL_ESPECIE_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_BAIXA,"
            " USUARIO_CRIACAO, ORIGEM) VALUES (" +
            std::to_string(chave) + ", " + std::to_string(empresa) + ", " +
            std::to_string(empresa) + ", 'T" + std::to_string(chave) + "', " +
            std::to_string(cliente) + ", 10, 1, " + rtl::FloatToStr(valor, Ponto()) +
            ", TRUNC(SYSDATE) - 3, " + vencimento + ", " + baixa + ", '" + usuario + "', 'D')");
    }
    static rtl::TFormatSettings Ponto() {
        rtl::TFormatSettings s = rtl::FormatSettings();
        s.DecimalSeparator = '.';
        return s;
    }
    // The keys listed, in the list's order.
    std::string ChavesNaOrdem() {
        db::Query& q = lista->Q_Titulo_Receber;
        std::string texto;
        for (q.First(); !q.Eof(); q.Next())
            texto += q.FieldByName("CHAVE").AsString() + " ";
        q.First();
        return texto;
    }
    // The keys listed, smallest first (the list has no order of its own
    // until one is chosen).
    std::string Chaves() {
        db::Query& q = lista->Q_Titulo_Receber;
        std::vector<int> chaves;
        for (q.First(); !q.Eof(); q.Next())
            chaves.push_back(q.FieldByName("CHAVE").AsInteger());
        q.First();
        std::sort(chaves.begin(), chaves.end());
        std::string texto;
        for (int c : chaves)
            texto += std::to_string(c) + " ";
        return texto;
    }
    void Estado(bool a, bool l, bool v) {
        // Checked boxes first: the last checked one is never cleared.
        for (int passo = 0; passo < 2; ++passo)
            for (auto [caixa, marcada] :
                 {std::pair{&lista->CheckBox1, a}, std::pair{&lista->CheckBox2, l},
                  std::pair{&lista->CheckBox3, v}})
                if (marcada == (passo == 0))
                    caixa->SetChecked(marcada);
        Click(lista->B_Pesquisa);
    }

    velta::testing::TestDatabase base_;
    TF_Titulo_Receber_Novo* lista = nullptr;
};

TEST_F(TituloReceberListaTest, TheBoxesAndThePermittedCompaniesChooseTheTitles) {
    lista->Show();
    // "Abertos" alone: due today or later, never yesterday, never company 2.
    EXPECT_EQ(Chaves(), "1 5 ");
    Estado(true, true, true);
    EXPECT_EQ(Chaves(), "1 2 3 5 ");
    Estado(false, true, false);
    EXPECT_EQ(Chaves(), "3 ");
    Estado(false, false, true);
    EXPECT_EQ(Chaves(), "2 ");
    // Clearing the last box checks "Liquidados" again.
    Estado(true, false, false);
    Click(lista->CheckBox1);
    EXPECT_TRUE(lista->CheckBox2.Checked());
}

TEST_F(TituloReceberListaTest, TheCompanyFilterOpensOnAllAndItsChoiceChangesTheSearch) {
    base_.Db().ExecSQL(
        "INSERT INTO VELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('TESTE', 2)");
    lista->Q_Empresa.Close();
    lista->Q_Empresa.Open();
    lista->Show();
    EXPECT_EQ(lista->DBLookupComboBox1.Text(), "<Todas>");
    Focus(lista->DBLookupComboBox1);
    EXPECT_EQ(lista->DBLookupComboBox1.Text(), "<Todas>");
    Estado(true, true, true);
    EXPECT_EQ(Chaves(), "1 2 3 4 5 ");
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
    for (const Caso& c : {Caso{2, "4 "}, Caso{1, "1 2 3 5 "}, Caso{0, "1 2 3 4 5 "}}) {
        SCOPED_TRACE(c.empresa);
        lista->DBLookupComboBox1.SelectText(texto(c.empresa));
        EXPECT_EQ(lista->DBLookupComboBox1.KeyValue().AsInteger(), c.empresa);
        EXPECT_EQ(Chaves(), c.chaves);
        Click(lista->B_Pesquisa);
        EXPECT_EQ(Chaves(), c.chaves);
    }
}

TEST_F(TituloReceberListaTest, TheFilteringSwitchGivesTheGridColumnFiltersOverTheLoadedRows) {
    lista->Show();
    Estado(true, true, true);
    ui::DBGrid& grade = lista->view_TituloReceber;
    int favorecido = -1;
    for (int c = 0; c < grade.ColumnCount(); ++c)
        if (grade.Columns(c).FieldName == "DESCRICAO_TITULO")
            favorecido = c;
    ASSERT_GE(favorecido, 0);
    EXPECT_EQ(lista->cbFiltragem.Caption(), "Opções de filtragem");
    EXPECT_THROW(grade.SetColumnFilter(favorecido, {"Outro, Cliente"}), std::exception);

    Click(lista->cbFiltragem);
    EXPECT_EQ(grade.FilterChoices(favorecido),
              (std::vector<std::string>{"Cliente abc Ltda", "Outro, Cliente"}));
    grade.SetColumnFilter(favorecido, {"Outro, Cliente"});
    EXPECT_EQ(Chaves(), "3 5 ");
    // The column's own choices still offer every favoured party.
    EXPECT_EQ(grade.FilterChoices(favorecido).size(), 2u);
    EXPECT_EQ(Chaves(), "3 5 ");
    // A new search loads its rows under the same choice.
    Estado(false, true, false);
    EXPECT_EQ(Chaves(), "3 ");
    Estado(true, true, true);
    EXPECT_EQ(Chaves(), "3 5 ");

    Click(lista->cbFiltragem);  // off: every row again, no choice kept
    EXPECT_EQ(Chaves(), "1 2 3 5 ");
    EXPECT_TRUE(grade.ColumnFilter(favorecido).empty());
}

TEST_F(TituloReceberListaTest, TextSearchesAndTheUsersOwnTitles) {
    lista->Show();
    Estado(true, true, true);
    lista->ComboBox1.SetItemIndex(4);  // "Favorecido"
    lista->ComboBox1Change(&lista->ComboBox1);
    lista->ComboBox2.SetItemIndex(0);  // "Contendo"
    Fill(lista->Edit1, "abc");
    Click(lista->B_Pesquisa);
    EXPECT_EQ(lista->Q_Titulo_Receber.ParamByName("FAVORECIDO").AsString(), "%ABC%");
    EXPECT_EQ(Chaves(), "");
    lista->RadioGroup1.SetItemIndex(2);  // "I&dêntico"
    Click(lista->B_Pesquisa);
    EXPECT_EQ(Chaves(), "1 2 ");
    // Sorting twice keeps one ordering.
    lista->OrdenaPor("CHAVE DESC ");
    lista->OrdenaPor("CHAVE DESC ");
    EXPECT_EQ(ChavesNaOrdem(), "2 1 ");
    // Without the right to see every title, only the user's own.
    base_.Db().ExecSQL("UPDATE VELTA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_RECEBER = 0");
    lista->ComboBox1.SetItemIndex(0);
    lista->ComboBox1Change(&lista->ComboBox1);
    lista->OrdenaPor("");
    Click(lista->B_Pesquisa);
    EXPECT_EQ(Chaves(), "1 2 3 ");
}

TEST_F(TituloReceberListaTest, SearchTextsThatDoNotConvert) {
    lista->Show();
    struct Caso {
        int campo;
        const char* texto;
        const char* erro;  // none: the search runs with 0
    };
    for (const Caso& c : {Caso{7, "abc", "'abc' is not a valid date"},
                          Caso{11, "x1", "'x1' is not a valid floating point value"},
                          Caso{14, "x1", nullptr}, Caso{17, "x1", nullptr}}) {
        lista->ComboBox1.SetItemIndex(c.campo);
        lista->ComboBox1Change(&lista->ComboBox1);
        Fill(lista->Edit1, c.texto);
        if (c.erro != nullptr)
            ui->ExpectMessage(c.erro);
        Click(lista->B_Pesquisa);
        EXPECT_EQ(lista->Q_Titulo_Receber.Active(), c.erro == nullptr) << c.campo;
    }
}

TEST_F(TituloReceberListaTest, TheCsvFileHasDotDecimalsAndQuotesCommas) {
    lista->Show();
    Estado(true, true, true);
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() /
        ("velta_titulos_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(pasta);
    const std::string nome = (pasta / "titulos.csv").string();
    ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Open).Answer(nome);
    ui->ExpectMessage("Arquivo gerado !");
    rtl::FormatSettings().DecimalSeparator = ',';
    Click(lista->B_Exportar);
    std::ifstream arquivo(nome + ".csv", std::ios::binary);
    std::stringstream texto;
    texto << arquivo.rdbuf();
    const std::string csv = rtl::Win1252ToUtf8(texto.str());
    EXPECT_EQ(csv.substr(0, 16), "Empresa ,Chave ,");
    EXPECT_NE(csv.find(",1234.50,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",\"Outro, Cliente\","), std::string::npos) << csv;
    EXPECT_NE(csv.find("Espécie Cobrança \r\n"), std::string::npos);
    std::filesystem::remove_all(pasta);
}

TEST_F(TituloReceberListaTest, ANewTitleIsSavedWithItsDefaultsAndExtendedDueDate) {
    lista->Show();
    ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        db::Query& q = lista->Q_Titulo_Receber;
        EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "D");
        EXPECT_EQ(q.FieldByName("CODIGO_ESPECIE").AsString(), "NP");
        EXPECT_EQ(q.FieldByName("DESCRICAO_SITUACAO_APROVACAO").AsString(), "Pendente");
        EXPECT_EQ(q.FieldByName("CODIGO_INDICE").AsInteger(), 1);
        Fill(d.DBEdit1.edit, "N900");
        Fill(d.DBEdit2.edit, "100");
        Fill(d.DBEdit3.edit, "10");
        // A Saturday: the due date moves to the Monday.
        Fill(d.DBEdit_Vencimento.edit, "19/12/2026");
        Click(d.B_Grava);
    });
    Click(lista->B_Novo);
    auto linha = base_.Db().Prepare(
        "SELECT MANUAL, SITUACAO_APROVACAO, VALOR, DATA_VENCIMENTO, SEQUENCIAL_ESPECIE_TITULO"
        "  FROM VELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'N900'");
    ASSERT_TRUE(linha.Step());
    EXPECT_EQ(linha.AsDouble(0), 1);
    EXPECT_EQ(linha.Value(1).AsString(), "P");
    EXPECT_EQ(linha.AsDouble(2), 0);
    EXPECT_EQ(rtl::DateToStr(linha.Value(3).AsDateTime()), "21/12/2026");
    EXPECT_EQ(linha.AsDouble(4), 2);
}

TEST_F(TituloReceberListaTest, RefusedSavesKeepTheTypedValues) {
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N)"
        " VALUES ('p$dias_emissao_titulo_avulso', 5)");
    lista->Show();
    ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        db::Query& q = lista->Q_Titulo_Receber;
        EXPECT_FALSE(d.DBEdit_Emissao.edit.ReadOnly());
        Fill(d.DBEdit1.edit, "N901");
        Fill(d.DBEdit3.edit, "10");
        q.FieldByName("DATA_EMISSAO").SetAsDateTime(std::floor(rtl::Now()) - 6);
        ui->ExpectMessageContaining("Data de Emissão não permitida!");
        Click(d.B_Grava);
        EXPECT_EQ(q.FieldByName("NUMERO_TITULO").AsString(), "N901");
        q.FieldByName("DATA_EMISSAO").SetAsDateTime(std::floor(rtl::Now()) - 5);
        q.FieldByName("ORIGEM").SetAsString("F");
        ui->ExpectMessage("Não é possível incluir títulos com a Origem Faturamento!");
        Click(d.B_Grava);
        q.FieldByName("ORIGEM").SetAsString("D");
        Fill(d.DBEdit2.edit, "101");
        q.FieldByName("RAZAO_SOCIAL_CLIENTE").SetAsString("Outro, Cliente");
        ui->ExpectMessage(
            "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ");
        Click(d.B_Grava);
        d.Cancela();
        d.Close();
    });
    Click(lista->B_Novo);
    auto conta = base_.Db().Prepare(
        "SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE 'N9%'");
    ASSERT_TRUE(conta.Step());
    EXPECT_EQ(conta.AsDouble(0), 0);
}

TEST_F(TituloReceberListaTest, ABilledTitlesValueIsLockedOutsideTheInvoiceEditor) {
    base_.Db().ExecSQL(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET ORIGEM = 'F' WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    lista->Show();
    for (const char* chave : {"1", "5"}) {
        ASSERT_TRUE(lista->Q_Titulo_Receber.Locate("CHAVE", rtl::Variant(std::stod(chave))));
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            EXPECT_EQ(d.DBEdit4.edit.ReadOnly(), std::string(chave) == "1") << chave;
            d.Close();
        });
        Click(lista->B_Altera);
    }
}

TEST_F(TituloReceberListaTest, TheFieldHandlersFillAndLockWhatTheyGovern) {
    for (const char* sql :
         {"INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco Um')",
          "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (2, 'Banco Dois')",
          "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
          " NUMERO_CONTA) VALUES (21, 2, '777')",
          "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO,"
          " CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA) VALUES (7, 'Boleto', 'CO', 1, 0.5, 2)"})
        base_.Db().ExecSQL(sql);
    lista->Show();
    struct Caso {
        const char* metodo;
        double mora;
    };
    for (const Caso& c : {Caso{"METODO_C", 0.5}, Caso{"METODO_A", 5}}) {
        base_.Db().ExecSQL(std::string("UPDATE VELTA.CONFIG_VELTA SET CALCULO_MORA = '") +
                           c.metodo + "'");
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            db::Query& q = lista->Q_Titulo_Receber;
            // An empty assignor takes the client.
            Fill(d.DBEdit2.edit, "100");
            Focus(d.DBEdit1.edit);
            EXPECT_EQ(q.FieldByName("CODIGO_CEDENTE").AsInteger(), 100);
            // A "CO" species fixes the bank; the value gives the interest.
            Fill(d.DBEdit8.edit, "7");
            Focus(d.DBEdit1.edit);
            EXPECT_EQ(q.FieldByName("CODIGO_BANCO").AsInteger(), 1);
            EXPECT_FALSE(d.DBEdit27.edit.Enabled());
            Fill(d.DBEdit4.edit, "1000");
            Focus(d.DBEdit1.edit);
            EXPECT_EQ(q.FieldByName("MORA_DIARIA").AsFloat(), c.mora) << c.metodo;
            EXPECT_FALSE(d.DBEdit6.edit.Enabled());
            // Another bank's account fails the save.
            Fill(d.DBEdit1.edit, "C1");
            Fill(d.DBEdit3.edit, "10");
            Fill(d.DBEdit_Vencimento.edit, "22/12/2026");
            q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(21);
            q.FieldByName("NUMERO_CONTA").SetAsString("777");
            ui->ExpectMessage("Conta corrente inválida ou não pertence ao banco informado!");
            Click(d.B_Grava);
            EXPECT_TRUE(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").IsNull());
            EXPECT_EQ(q.FieldByName("NUMERO_TITULO").AsString(), "C1");
            d.Cancela();
            d.Close();
        });
        Click(lista->B_Novo);
    }
}

}  // namespace

namespace {

TEST_F(TituloReceberListaTest, ARefundOfASupplierAdvanceStaysWithinItAfterRounding) {
    for (const char* sql :
         {"INSERT INTO VELTA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR,"
          " DATA_CRIACAO, VALOR_ADIANTAMENTO) VALUES (9, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 100)",
          "INSERT INTO VELTA_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (9, 1)",
          "INSERT INTO VELTA_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (9, 2)",
          "INSERT INTO VELTA_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (9, 3)",
          "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, ID_ADIANTAMENTO_FORNECEDOR)"
          " VALUES (70, 9)",
          "INSERT INTO VELTA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTO_NOTA, SEQUENCIAL_TITULO_PAGAR,"
          " VALOR_PAGO) VALUES (1, 70, 12.5)",
          "INSERT INTO VELTA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTO_NOTA, SEQUENCIAL_TITULO_PAGAR,"
          " VALOR_PAGO) VALUES (2, 70, 17.5)"})
        base_.Db().ExecSQL(sql);
    lista->Show();
    // Paid 30 and the other refunds 30: this title may take 40.
    struct Caso {
        double valor;
        const char* recusa;  // none: saved
    };
    for (const Caso& c :
         {Caso{40.006,
               "Este título pertence a um Adiantamento de Fornecedores do dia 01/12/2026.A "
               "somatória dos ressarcimentos: 70,01 com valor compensado :30,00, ultrapassa o "
               "valor do adiantamento:100,00. Por Favor, verifique!"},
          Caso{40.004, nullptr}}) {
        ASSERT_TRUE(lista->Q_Titulo_Receber.Locate("CHAVE", rtl::Variant(1.0)));
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            lista->Q_Titulo_Receber.FieldByName("VALOR").SetAsFloat(c.valor);
            if (c.recusa != nullptr) {
                ui->ExpectMessage(c.recusa);
                Click(d.B_Grava);
                EXPECT_EQ(lista->Q_Titulo_Receber.FieldByName("VALOR").AsFloat(), c.valor);
                d.Cancela();
                d.Close();
            } else {
                Click(d.B_Grava);
            }
        });
        Click(lista->B_Altera);
    }
    auto valor = base_.Db().Prepare(
        "SELECT VALOR FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    ASSERT_TRUE(valor.Step());
    EXPECT_NEAR(valor.AsDouble(0), 40.004, 1e-9);
    EXPECT_EQ(lista->id_adiantamento_fornecedor, 0);
}

}  // namespace

namespace {

TEST_F(TituloReceberListaTest, SelectionMarksRunNoSaveCheckAndAreNeverWritten) {
    lista->Show();
    Estado(true, true, true);
    // Title 3's client is inactive: a save check would refuse it.
    Click(lista->B_SelecionarTodos);
    EXPECT_EQ(lista->QuantidadeSelecionados(), 4);
    EXPECT_EQ(lista->QuantidadeBoletosNovos(), 4);
    EXPECT_FALSE(lista->Q_Titulo_Receber.UpdatesPending());
    Click(lista->B_InverterSelecao);
    EXPECT_EQ(lista->QuantidadeSelecionados(), 0);
    // A mark ticked by hand.
    db::Query& q = lista->Q_Titulo_Receber;
    ASSERT_TRUE(q.Locate("CHAVE", rtl::Variant(3.0)));
    q.Edit();
    q.FieldByName("check").SetAsInteger(1);
    q.Post();
    EXPECT_EQ(lista->QuantidadeSelecionados(), 1);
    EXPECT_FALSE(q.UpdatesPending());
    Click(lista->B_DesmarcarTodos);
    EXPECT_EQ(lista->QuantidadeSelecionados(), 0);
}

}  // namespace

namespace {

TEST_F(TituloReceberListaTest, TheSingleTitleReportIsStoredAsAPdfAndTheListingPreviewed) {
    lista->Show();
    const double hoje = std::floor(rtl::Now());
    for (int vez = 0; vez < 2; ++vez)
        lista->GeraRelatorio(1, hoje, 1);
    auto anexo = base_.Db().Prepare(
        "SELECT (SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_ANEXO"
        "         WHERE SEQUENCIAL_TITULO_RECEBER = 1), NOME_RELATORIO, RELATORIO_APROVACAO"
        "  FROM VELTA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    ASSERT_TRUE(anexo.Step());
    EXPECT_EQ(anexo.AsDouble(0), 1);
    EXPECT_EQ(anexo.Value(1).AsString().substr(0, 4), "TR1_");
    EXPECT_EQ(anexo.Value(1).AsString().substr(anexo.Value(1).AsString().size() - 4), ".PDF");
    EXPECT_EQ(anexo.Value(2).AsString().substr(0, 5), "%PDF-");
    EXPECT_FALSE(base_.Db().InTransaction());
    // A title of a company outside the permitted ones prints nothing.
    ui->ExpectMessage("Não Existe dados para ser impresso.");
    lista->GeraRelatorio(0, hoje, 4);
    const auto previa = [&](std::string& texto) {
        ui->ExpectModal("TF_Preview", [&texto](ui::Form& f) {
            auto& preview = dynamic_cast<TF_Preview&>(f);
            preview.ppViewer1.GeneratePages();
            const report::Document paginas = preview.ppViewer1.Pages();
            for (int i = 0; i < paginas.PageCount(); ++i)
                for (const std::string& t : paginas.Texts(i))
                    texto += t + "\n";
            f.SetModalResult(ui::mrCancel);
        });
    };
    std::string relatorio, listagem;
    previa(relatorio);
    lista->GeraRelatorio(0, hoje, 1);
    EXPECT_NE(relatorio.find("Título a Receber Manual\n"), std::string::npos) << relatorio;
    EXPECT_NE(relatorio.find("T1\n"), std::string::npos) << relatorio;
    EXPECT_NE(relatorio.find("100 - Cliente abc Ltda\n"), std::string::npos) << relatorio;
    // The listing of the titles shown ("Abertos": 1 and 5) with its total.
    previa(listagem);
    Click(lista->B_Print);
    EXPECT_NE(listagem.find("Listagem de Títulos a Receber\n"), std::string::npos) << listagem;
    EXPECT_NE(listagem.find("[X] Abertos\n"), std::string::npos) << listagem;
    EXPECT_NE(listagem.find("Total\n1.274,50\n"), std::string::npos) << listagem;
}

}  // namespace
