// The collection-instruction screen driven headless: the instruction search
// within the company's limit, refused codes, species changes with their
// account check, the detail dialog's checks, and the confirmation of a
// working list in one transaction.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "framework/search/C_PesquisaGlobal2.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "receivables/instructions/RegrasInstrucao.h"
#include "receivables/instructions/U_Instrucao_Titulo.h"
#include "receivables/instructions/U_Instrucao_Titulo_Detalhe.h"
#include "support/db/TestDatabase.h"
#include "support/db/Workstation.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;
using namespace velta::instrucoes;

namespace {

TEST(RegrasInstrucaoTest, FilterLinesBindTheirValue) {
    const struct {
        const char* operador;
        int caso;
        const char* linha;
        const char* valor;
    } casos[] = {
        {"Contendo", 0, "WHERE \"Favorecido\" LIKE :valor_filtro", "%ABC%"},
        {"Iniciado", 1, "WHERE \"Favorecido\" LIKE :valor_filtro", "abc%"},
        {"Finalizado", 2, "WHERE \"Favorecido\" LIKE :valor_filtro", "%aBc"},
        {">=", 2, "WHERE \"Favorecido\" >= :valor_filtro", "aBc"},
        {"<>", 0, "WHERE \"Favorecido\" <> :valor_filtro", "ABC"},
    };
    for (const auto& c : casos) {
        const Filtro f = MontaFiltro("Favorecido", c.operador, " aBc ", c.caso);
        EXPECT_EQ(f.linha, c.linha) << c.operador;
        EXPECT_EQ(f.valor, c.valor) << c.operador;
    }
    EXPECT_EQ(MontaFiltro("Favorecido", "Contendo", "", 0).valor, "%%");
    const std::string texto =
        std::string("SELECT * FROM (X)\n") + kMarcaWhere + "\nWHERE A = 1\n" + kMarcaOrderBy;
    EXPECT_EQ(TrocaWhere(texto, "WHERE B = 2"),
              std::string("SELECT * FROM (X)\n") + kMarcaWhere + "\nWHERE B = 2\n" + kMarcaOrderBy);
    const std::string uma = OrdenaPor("SELECT 1", "Chave");
    const std::string duas = OrdenaPor(uma, "Valor");
    EXPECT_EQ(duas.find("ORDER BY \"Chave\""), std::string::npos);
    EXPECT_EQ(duas.find("\nORDER BY"), duas.rfind("\nORDER BY"));  // one ORDER BY
    EXPECT_NE(duas.find("ORDER BY \"Valor\""), std::string::npos);
}

TEST(RegrasInstrucaoTest, CentsInterestAndTheReturnsComplement) {
    for (const auto& [x, esperado] : {std::pair{12.345, "12.35"}, std::pair{12.344, "12.34"},
                                      std::pair{0.005, "0.01"}, std::pair{7.0, "7"}})
        EXPECT_EQ(TextoDecimal(RegraCentavos(x)), esperado) << x;
    const auto R = [](double v) { return rtl::Currency::FromDouble(v); };
    const MoraMulta a = CalculaMoraMulta(R(1000), R(0.2), R(2), "", "");
    EXPECT_EQ(a.mora, R(2));
    EXPECT_EQ(a.multa, R(2));
    const MoraMulta c = CalculaMoraMulta(R(1000), R(0.2), R(2), "METODO_C", "METODO_C");
    EXPECT_EQ(c.mora, R(0.2));
    EXPECT_EQ(c.multa, R(20));
    // A percentage is held whole and taken to the ten-thousandth once, a
    // half to the even neighbour: 0,0005 % of 1 050,00 is 0,00525 -> 0,0052
    // (it was 0,0053); 0,0015 % of 1 050,00 is 0,01575 -> 0,0158.
    EXPECT_EQ(CalculaMoraMulta(R(1050), R(0.0005), R(0), "", "").mora, rtl::Currency::FromRaw(52));
    EXPECT_EQ(CalculaMoraMulta(R(1050), R(0.0015), R(0), "", "").mora, rtl::Currency::FromRaw(158));
    EXPECT_EQ(CalculaMoraMulta(R(1000.10), R(0), R(0.3), "", "METODO_C").multa, R(3.0003));

    DadosDevolucao d;
    d.totalDesconto = R(40);
    d.totalDesconto2 = R(1200);
    d.totalIcmsSt = R(34.5);
    d.totalGeral = R(80.25);
    d.descontoSobrepreco = R(15.125);
    d.composicao = "O";
    EXPECT_EQ(ComplementoDevolucao(d, R(500), R(0), R(500)), "15.13");
    d.composicao = "V";
    d.abrangencia = 1;
    EXPECT_EQ(ComplementoDevolucao(d, R(5000), R(0), R(5000)), "1.234,50");
    EXPECT_EQ(ComplementoDevolucao(d, R(500), R(0), R(500)), "500");
    d.abrangencia = 0;
    EXPECT_EQ(ComplementoDevolucao(d, R(500), R(0), R(500)), "80.25");
    d.pedidoAgrupado = 1;
    EXPECT_EQ(ComplementoDevolucao(d, R(500), R(30), R(60)), "30");
    EXPECT_EQ(ComplementoDevolucao(d, R(500), R(30), R(100)), "40");
}

TEST(RegrasInstrucaoTest, CalendarDates) {
    for (const char* boa : {"28/02/2025", "29/02/2024", "31/12/2025"})
        EXPECT_TRUE(DataValidaInstrucao(boa)) << boa;
    for (const char* ruim : {"31/02/2025", "29/02/2025", "00/01/2025", "12/13/2025", "", "1/1"})
        EXPECT_FALSE(DataValidaInstrucao(ruim)) << ruim;
}

class InstrucaoTelaTest : public UiTest {
protected:
    // `arquivo`: the database on a file (another workstation can connect).
    explicit InstrucaoTelaTest(bool arquivo = false) : base_(arquivo) {
        EXPECT_EQ(F_Instrucao_Titulo, nullptr);
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL)"
                 " VALUES (1, 'Frigorífico')",
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL)"
                 " VALUES (2, 'Filial Sul')",
                 "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL)"
                 " VALUES (10, 'Açougue Dez')",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO,"
                 " CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DM', 'Duplicata')",
                 "INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
                 // Instructions: 10 abatement (number), 20 due date (date), 30 species
                 // change, 40 reserved to another user.
                 "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
                 " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO)"
                 " VALUES (1, 10, 'Concessão de abatimento', 1, 'N')",
                 "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
                 " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO)"
                 " VALUES (2, 20, 'Alteração de vencimento', 1, 'D')",
                 "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
                 " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO)"
                 " VALUES (3, 30, 'Alteração de espécie', 'I')",
                 "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
                 " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (4, 40, 'Protesto')",
                 "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA_USUARIO VALUES (40, 'OUTRO')",
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco Um')",
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (2, 'Banco Dois')",
                 "INSERT INTO VELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA,"
                 " NOME) VALUES (1, 1, '0001', 'Centro')",
                 "INSERT INTO VELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA,"
                 " NOME) VALUES (2, 2, '0002', 'Norte')",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
                 " NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA)"
                 " VALUES (100, 1, '555', 'Cobrança Banco Um', 1, 1, 'S')",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
                 " NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA)"
                 " VALUES (200, 2, '777', 'Conta Banco Dois', 2, 1, 'S')",
                 // Species: 5 "CO" of bank 1 with interest and fine, 6 a portfolio one.
                 "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO,"
                 " CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA)"
                 " VALUES (5, 'Cobrança Banco Um', 'CO', 1, 0.2, 2)",
                 "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO)"
                 " VALUES (6, 'Carteira', 'CA')",
             })
            base_.Db().ExecSQL(sql);
        Titulo(1, "T-1", 1000, "D", 2);
        Titulo(2, "T-2", 250, "D", 2);
        Titulo(3, "T-3", 400, "M", 2);
    }
    void TearDown() override {
        if (tela != nullptr)
            ui::Free(tela);
        UiTest::TearDown();
    }
    void Titulo(int chave, const char* numero, double valor, const char* origem, int banco) {
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
            " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO,"
            " VALOR, ORIGEM, CODIGO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (" +
            std::to_string(chave) + ", 1, 1, '" + numero + "', 10, 1, " + std::to_string(valor) +
            ", '" + origem + "', " + std::to_string(banco) +
            ", TRUNC(SYSDATE), TRUNC(SYSDATE) + 30)");
    }
    double Escalar(const std::string& sql) {
        db::Statement s = base_.Db().Prepare(sql);
        s.Bind(db::Params());
        const double v = s.Step() && !s.IsNull(0) ? s.AsDouble(0) : -1;
        s.Reset();
        return v;
    }
    TF_Instrucao_Titulo& Tela() {
        tela = ui::App().CreateForm<TF_Instrucao_Titulo>();
        tela->Show();
        return *tela;
    }
    // The code typed and left.
    void Instrucao(const std::string& codigo) {
        Fill(tela->Edit_Instrucao, codigo);
        Focus(tela->Word_Search);
    }
    void Seleciona(std::initializer_list<double> chaves) {
        for (double c : chaves) {
            tela->Q_Titulo.Locate("Chave", rtl::Variant(c));
            tela->DBGrid1.SetCurrentRowSelected(true);
        }
    }
    // "&Adiciona" with the detail dialog filled with `complemento`.
    void Adiciona(const std::string& complemento) {
        ui->ExpectModal("TF_Instrucao_Titulo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Instrucao_Titulo_Detalhe&>(f);
            Fill(d.DBEdit1, complemento);
            Click(d.B_OK);
        });
        Click(tela->B_Adiciona);
    }
    // The instructions the search offers.
    int Oferecidas() {
        int linhas = -1;
        ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(f);
            linhas = p.Query.IsEmpty() ? 0 : p.Query.RecordCount();
            Click(p.B_Cancela);
        });
        Click(tela->b_instrucao);
        return linhas;
    }

    velta::testing::TestDatabase base_;
    TF_Instrucao_Titulo* tela = nullptr;
};

TEST_F(InstrucaoTelaTest, TheSearchFollowsTheCompanysInstructionLimit) {
    Tela();
    EXPECT_EQ(tela->Lb_Instrucao.Caption(), "< Nenhum >");
    EXPECT_EQ(tela->Q_Titulo.RecordCount(), 3);
    EXPECT_EQ(tela->ComboBox1.Items()[tela->ComboBox1.ItemIndex()], "Favorecido");
    EXPECT_EQ(Oferecidas(), 3);  // null: every instruction the user may give
    for (const auto& [limite, oferecidas] : {std::pair{"20", 2}, std::pair{"0", 0}}) {
        base_.Db().ExecSQL(
            std::string("UPDATE VELTA_FIN.PARAMETROS SET CODIGO_INSTRUCAO_COBRANCA = ") + limite);
        ui::Free(tela);
        Tela();
        EXPECT_EQ(Oferecidas(), oferecidas) << limite;
    }
}

TEST_F(InstrucaoTelaTest, UnknownAndForbiddenCodesAreRefused) {
    Tela();
    ui->ExpectMessage("Instrução cobrança inválida !");
    Instrucao("99");
    EXPECT_EQ(tela->Lb_Instrucao.Caption(), "< Nenhum >");
    ui->ExpectMessage(
        "Operação não permitida! Usuário: \"TESTE\", não tem permissão na instrução de "
        "cobrança: \"Protesto\".  Por favor, verifique");
    Instrucao("40");
    Instrucao("10");
    EXPECT_EQ(tela->Lb_Instrucao.Caption(), "Concessão de abatimento");
    EXPECT_FALSE(tela->Edit_Especie.Enabled());
}

TEST_F(InstrucaoTelaTest, TheDetailChecksDatesAndNegativeNumbers) {
    Tela();
    Instrucao("20");
    ui->ExpectModal("TF_Instrucao_Titulo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Instrucao_Titulo_Detalhe&>(f);
        EXPECT_FALSE(d.DBDateEdit1.Enabled());
        Fill(d.DBEdit1, "31/02/2026");
        ui->ExpectMessage("Data inválida. Por favor, verifique!");
        Click(d.B_OK);
        EXPECT_TRUE(d.DBEdit1.Focused());
        Fill(d.DBEdit1, "28/02/2026");
        Click(d.B_OK);
    });
    Click(tela->B_Adiciona);
    ASSERT_EQ(tela->Q_Instrucao.RecordCount(), 1);
    EXPECT_EQ(tela->Q_Instrucao.FieldByName("COMPLEMENTO").AsString(), "28/02/2026");
    EXPECT_EQ(tela->Q_Titulo.RecordCount(), 2);  // the instructed title leaves the list

    Instrucao("10");
    ui->ExpectModal("TF_Instrucao_Titulo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Instrucao_Titulo_Detalhe&>(f);
        Fill(d.DBEdit1, "-5");
        ui->ExpectMessage("Não são permitidos valores negativos!");
        Click(d.B_OK);
        Fill(d.DBEdit1, "0");
        Click(d.B_OK);
    });
    Click(tela->B_Adiciona);
    EXPECT_EQ(tela->Q_Instrucao.RecordCount(), 2);
    EXPECT_TRUE(tela->B_Confirmar.Enabled());
}

TEST_F(InstrucaoTelaTest, ConfirmWritesTheListInOneTransaction) {
    Tela();
    Instrucao("10");
    Seleciona({1, 2});
    Adiciona("50");
    EXPECT_EQ(tela->valor_total.ToDouble(), 1250);
    EXPECT_EQ(tela->lbTotal.Caption(), "1250,00");
    ui->ExpectMessage("Operação confirmada !");
    Click(tela->B_Confirmar);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.INSTRUCAO_TITULO"
                      " WHERE CODIGO_INSTRUCAO_COBRANCA = 10 AND COMPLEMENTO = '50'"
                      "   AND DATA = TRUNC(SYSDATE) AND ID_INSTRUCAO_COBRANCA = 1"),
              2);
    EXPECT_FALSE(base_.Db().InTransaction());
    EXPECT_TRUE(tela->Q_Instrucao.IsEmpty());
    EXPECT_FALSE(tela->B_Confirmar.Enabled());
    EXPECT_EQ(tela->Edit_Instrucao.Text(), "");
    EXPECT_EQ(tela->valor_total.ToDouble(), 1250);  // never reset by a confirmation
}

// Another workstation settles a title of the list before this one confirms:
// the confirmation reads the titles again under their lock, is refused naming
// the title and writes nothing; the list stays for the user to mend.
class InstrucaoDuasEstacoesTest : public InstrucaoTelaTest {
protected:
    InstrucaoDuasEstacoesTest() : InstrucaoTelaTest(true) {}
};

TEST_F(InstrucaoDuasEstacoesTest, ATitleSettledElsewhereRefusesTheConfirmation) {
    Tela();
    Instrucao("10");
    Seleciona({1, 2});
    Adiciona("50");
    velta::testing::Workstation outra([this](const velta::testing::Workstation::Channel&) {
        auto base = base_.OpenAnother("Data_Base");
        base->StartTransaction();
        base->ExecSQL(
            "INSERT INTO VELTA_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA,"
            " SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO)"
            " VALUES (1, 2, 1, TRUNC(SYSDATE), 250, 250)");
        base->ExecSQL("BEGIN VELTA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA(2); END;");
        base->Commit();
        return std::string("ok");
    });
    EXPECT_EQ(outra.Finish(), "ok");
    ui->ExpectMessage(
        "O título T-2 foi baixado ou alterado em outra estação depois de mostrado nesta tela. "
        "Nada foi gravado: consulte os títulos novamente.");
    Click(tela->B_Confirmar);
    ui.Verify();
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.INSTRUCAO_TITULO"), 0);
    EXPECT_FALSE(base_.Db().InTransaction());
    EXPECT_FALSE(tela->Q_Instrucao.IsEmpty());
}

// An instruction configured to update its title changes the title when the
// screen confirms it, as when it is typed on the title itself.
TEST_F(InstrucaoTelaTest, ConfirmingATitleUpdatingInstructionChangesTheTitle) {
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
        " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO,"
        " CAMPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (5, 50, 'Abatimento no título', 1, 'N',"
        " 'A', 1)");
    Tela();
    Instrucao("50");
    Seleciona({1});
    Adiciona("50");
    ui->ExpectMessage("Operação confirmada !");
    Click(tela->B_Confirmar);
    EXPECT_EQ(Escalar("SELECT ABATIMENTO FROM VELTA_FIN.TITULO_RECEBER"
                      " WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
              50);
    EXPECT_EQ(Escalar("SELECT NVL(ABATIMENTO, 0) FROM VELTA_FIN.TITULO_RECEBER"
                      " WHERE SEQUENCIAL_TITULO_RECEBER = 2"),
              0);
    EXPECT_FALSE(base_.Db().InTransaction());
}

TEST_F(InstrucaoTelaTest, ASpeciesChangeNeedsItsSpeciesAndAnAccountOfItsBank) {
    Tela();
    Instrucao("30");
    ASSERT_TRUE(tela->Edit_Especie.Enabled());
    ui->ExpectMessage("É necessário selecionar uma Espécie Cobrança!");
    Focus(tela->Edit_Especie);
    Focus(tela->Word_Search);
    // A portfolio species asks for no account.
    Fill(tela->Edit_Especie, "6");
    tela->Edit_EspecieExit(&tela->Edit_Especie);
    EXPECT_FALSE(tela->pnlContaCorrente.Visible());
    // A "CO" species: its interest and fine, a local company and an account
    // of its bank.
    Fill(tela->Edit_Especie, "5");
    tela->Edit_EspecieExit(&tela->Edit_Especie);
    EXPECT_TRUE(tela->pnlContaCorrente.Visible());
    EXPECT_EQ(tela->lblMoraDiariaValor.Caption(), "0,20");
    EXPECT_EQ(tela->lblMultaValor.Caption(), "2,00");
    Fill(tela->EdtEmpresaLocal, "1");
    tela->EdtEmpresaLocalExit(&tela->EdtEmpresaLocal);
    Fill(tela->EdtContaCorrente, "777");
    for (int vez = 0; vez < 2; ++vez)  // leaving the field, then "&Adiciona"
        ui->ExpectMessage(
            "Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!");
    Focus(tela->Word_Search);
    tela->Q_Titulo.Locate("Chave", rtl::Variant(1.0));
    Click(tela->B_Adiciona);
    EXPECT_TRUE(tela->Q_Instrucao.IsEmpty());
    Fill(tela->EdtContaCorrente, "555");
    Click(tela->B_Adiciona);  // no detail dialog for a species change
    ASSERT_EQ(tela->Q_Instrucao.RecordCount(), 1);
    EXPECT_EQ(tela->lblDescricaoBanco.Caption(), "1 - Banco Um");
    EXPECT_EQ(tela->Q_Instrucao.FieldByName("COMPLEMENTO").AsString(), "5");
    ui->ExpectMessage("Operação confirmada !");
    Click(tela->B_Confirmar);
    // Title 1 of origin "D" and bank 2 takes the species' interest and fine.
    EXPECT_EQ(Escalar("SELECT MORA_DIARIA FROM VELTA_FIN.TITULO_RECEBER"
                      " WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
              2);
    EXPECT_EQ(Escalar("SELECT MULTA FROM VELTA_FIN.TITULO_RECEBER"
                      " WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
              2);
    EXPECT_EQ(Escalar("SELECT SEQ_CONTA_CORRENTE FROM VELTA_FIN.INSTRUCAO_TITULO"), 100);
}

TEST_F(InstrucaoTelaTest, SeveralAccountsOfTheBankOfferTheSearchAndTakeTheChosenOne) {
    // A second account of bank 1 with the same number, at another agency.
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME)"
        " VALUES (3, 1, '0003', 'Sul')");
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
        " NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA)"
        " VALUES (300, 1, '555', 'Cobrança Sul', 3, 1, 'S')");
    Tela();
    Instrucao("30");
    Fill(tela->Edit_Especie, "5");
    tela->Edit_EspecieExit(&tela->Edit_Especie);
    Fill(tela->EdtEmpresaLocal, "1");
    tela->EdtEmpresaLocalExit(&tela->EdtEmpresaLocal);
    Fill(tela->EdtContaCorrente, "555");
    // Leaving the field and "&Adiciona" each run the account check: both
    // offer the two accounts numbered 555.
    int oferecidas = 0;
    auto escolhe300 = [&] {
        ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(f);
            oferecidas += p.Query.RecordCount();
            ASSERT_TRUE(p.Query.Locate("Chave", rtl::Variant(300.0)));
            Click(p.B_OK);
        });
    };
    escolhe300();
    Focus(tela->Word_Search);
    EXPECT_EQ(oferecidas, 2);
    EXPECT_EQ(tela->lblDescricaoAgencia.Caption(), "0003 - Sul");
    tela->Q_Titulo.Locate("Chave", rtl::Variant(1.0));
    escolhe300();
    Click(tela->B_Adiciona);
    EXPECT_EQ(oferecidas, 4);
    ASSERT_EQ(tela->Q_Instrucao.RecordCount(), 1);
    ui->ExpectMessage("Operação confirmada !");
    Click(tela->B_Confirmar);
    EXPECT_EQ(Escalar("SELECT SEQ_CONTA_CORRENTE FROM VELTA_FIN.INSTRUCAO_TITULO"), 300);
}

TEST_F(InstrucaoTelaTest, ClosedFoldersListTitlesOfSettledLoadsNotYetSentToTheBank) {
    for (const char* sql : {
             "UPDATE VELTA_FIN.ESPECIE_TITULO SET REMESSA_BANCARIA = 1",
             "UPDATE VELTA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 5",
             "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE,"
             " DESCRICAO, REMESSA_BANCARIA) VALUES (2, 'NP', 'Promissória', 1)",
             "UPDATE VELTA_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = 2"
             " WHERE SEQUENCIAL_TITULO_RECEBER = 4",
             // Loads 900 (settled) and 901 (open); orders 50, 52 and 53 on 900, 51 on 901.
             "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA_BAIXA)"
             " VALUES (900, 1, TRUNC(SYSDATE))",
             "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA)"
             " VALUES (901, 1)",
             "INSERT INTO VELTA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO,"
             " SEQUENCIAL_PEDIDO) VALUES (1, 900, 50)",
             "INSERT INTO VELTA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO,"
             " SEQUENCIAL_PEDIDO) VALUES (2, 901, 51)",
             "INSERT INTO VELTA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO,"
             " SEQUENCIAL_PEDIDO) VALUES (3, 900, 52)",
             "INSERT INTO VELTA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO,"
             " SEQUENCIAL_PEDIDO) VALUES (4, 900, 53)",
             "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
             " SEQUENCIAL_PEDIDO) VALUES (1, 50)",
             "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
             " SEQUENCIAL_PEDIDO) VALUES (2, 51)",
             "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
             " SEQUENCIAL_PEDIDO) VALUES (3, 52)",
             "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
             " SEQUENCIAL_PEDIDO) VALUES (4, 53)",
             // Title 3 already has an instruction that goes to the bank.
             "UPDATE VELTA_FIN.INSTRUCAO_COBRANCA SET GERA_REMESSA = 1"
             " WHERE CODIGO_INSTRUCAO_COBRANCA = 10",
             "INSERT INTO VELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO,"
             " SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA) VALUES (1, 3, 10)",
         })
        base_.Db().ExecSQL(sql);
    Titulo(4, "T-4", 90, "D", 2);
    base_.Db().ExecSQL(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 5, SEQUENCIAL_ESPECIE_TITULO"
        " = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 4");
    Tela();
    auto chaves = [&] {
        std::string lista;
        for (tela->Q_Titulo.First(); !tela->Q_Titulo.Eof(); tela->Q_Titulo.Next())
            lista += (lista.empty() ? "" : ",") +
                     rtl::FloatToStr(tela->Q_Titulo.FieldByName("Chave").AsFloat());
        return lista;
    };
    tela->cbPastasFechadas.SetChecked(true);
    tela->cbPastasFechadasClick(&tela->cbPastasFechadas);
    EXPECT_TRUE(tela->cbEspecieTitulo.Visible());
    EXPECT_FALSE(tela->cbPeriodo.Checked());
    Click(tela->B_Pesquisar);
    EXPECT_EQ(chaves(), "1,4");
    // "Espécie" narrows it to one title species.
    tela->cbEspecieTitulo.SetChecked(true);
    tela->cbEspecieTituloClick(&tela->cbEspecieTitulo);
    Fill(tela->Edit_EspecieTitulo, "NP");
    Click(tela->B_Pesquisar);
    EXPECT_EQ(chaves(), "4");
    // "Período" takes the place of the closed folders.
    tela->cbPeriodo.SetChecked(true);
    tela->cbPeriodoClick(&tela->cbPeriodo);
    EXPECT_FALSE(tela->cbPastasFechadas.Checked());
}

TEST_F(InstrucaoTelaTest, SearchSortAndSearchAndInclude) {
    Tela();
    tela->ComboBox1.SetItemIndex(tela->ComboBox1.Items().IndexOf("Numero"));
    tela->ComboBox2.SetItemIndex(tela->ComboBox2.Items().IndexOf("="));
    Fill(tela->Word_Search, "t-2");
    Click(tela->B_Pesquisar);
    ASSERT_EQ(tela->Q_Titulo.RecordCount(), 1);
    EXPECT_EQ(tela->Q_Titulo.FieldByName("Chave").AsFloat(), 2);
    // Two clicks on column titles keep one order.
    tela->OrdenaTitulos("Valor");
    tela->OrdenaTitulos("Chave");
    const std::string texto = tela->Q_Titulo.SQL().Text();
    EXPECT_EQ(texto.find("\nORDER BY"), texto.rfind("\nORDER BY"));
    EXPECT_EQ(tela->Q_Titulo.RecordCount(), 1);
    // Search and include: every title starting "T-" joins the working list
    // at once, with one detail for all of them.
    Instrucao("10");
    tela->ComboBox2.SetItemIndex(tela->ComboBox2.Items().IndexOf("Iniciado"));
    Fill(tela->Word_Search, "t-");
    ui->ExpectModal("TF_Instrucao_Titulo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Instrucao_Titulo_Detalhe&>(f);
        EXPECT_TRUE(d.varios_titulos);
        Fill(d.DBEdit1, "5");
        Click(d.B_OK);
    });
    Click(tela->B_PesquisarIncluir);
    EXPECT_EQ(tela->Q_Instrucao.RecordCount(), 3);
    EXPECT_EQ(tela->valor_total.ToDouble(), 1650);
    EXPECT_TRUE(tela->Q_Titulo.IsEmpty());  // all three are in the working list
    Click(tela->B_Remove);
    EXPECT_EQ(tela->Q_Instrucao.RecordCount(), 2);
    EXPECT_EQ(tela->Q_Titulo.RecordCount(), 1);  // the removed one is offered again
}

}  // namespace
