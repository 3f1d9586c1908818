// The instalment run of a receivable title: numbers after the title's own,
// due dates, the copy of the title, and a duplicate number leaving nothing.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "receivables/settlement/ParcelasTituloReceber.h"
#include "receivables/settlement/U_GerarParcelasContasReceber.h"
#include "support/db/TestDatabase.h"
#include "support/db/Workstation.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::settlement;
using velta::test::Click;
using velta::test::Fill;

namespace {

TEST(ParcelasReceberTest, NumberSplitsIntoPrefixAndInstalment) {
    struct Caso {
        const char* numero;
        const char* separador;
        const char* prefixo;
        const char* parcela;
    } casos[] = {
        {"123/1", "-", "123", "1"}, {"456", "-", "", "456"},    {"A-7-X", "-", "A", "7"},
        {"9-", "-", "9", "1"},      {"123/4", ".", "123", "4"}, {"12- 3 /Z", "-", "12", "3"},
    };
    for (const Caso& c : casos) {
        const PartesParcela p = DivideNumeroParcela(c.numero, c.separador);
        EXPECT_EQ(p.prefixo, c.prefixo) << c.numero;
        EXPECT_EQ(p.parcela, c.parcela) << c.numero;
    }
}

class ParcelasReceberDbTest : public ::testing::Test {
protected:
    // `arquivo`: the database on a file (another workstation can connect).
    explicit ParcelasReceberDbTest(bool arquivo = false) : db_(arquivo) {
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
                 " VALUES (1, 'Frigorifico Um', 1)",
                 "INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA)"
                 " VALUES (1, '-')",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE,"
                 " DESCRICAO) VALUES (1, 'DM', 'Duplicata')",
                 "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
                 " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO,"
                 " VALOR, MULTA, OBSERVACAO, DATA_EMISSAO, DATA_VENCIMENTO,"
                 " DATA_VENCIMENTO_ORIGINAL) VALUES (9001, 1, 1, '123/1', 100, 1, 250.5, 2,"
                 " 'contrato 9', TO_DATE('02/11/2026', 'DD/MM/YYYY'), TO_DATE('01/12/2026', "
                 "'DD/MM/YYYY'), TO_DATE('01/12/2026', 'DD/MM/YYYY'))",
             })
            Exec(sql);
    }
    void Exec(const std::string& sql) { db_.Db().Prepare(sql).Execute(); }
    std::string Texto(const std::string& sql) {
        auto st = db_.Db().Prepare(sql);
        return st.Step() ? std::string(st.TextOf(0)) : std::string("<none>");
    }

    // Every row, columns joined by " " and rows by ";".
    std::string Linhas(const std::string& sql) {
        auto st = db_.Db().Prepare(sql);
        std::string out;
        while (st.Step()) {
            if (!out.empty())
                out += ";";
            for (int i = 0; i < st.ColumnCount(); ++i)
                out += (i ? " " : "") + std::string(st.TextOf(i));
        }
        return out;
    }

    velta::testing::TestDatabase db_;
};

TEST_F(ParcelasReceberDbTest, CopiesFollowTheTitleNumberAndDueDate) {
    PedidoParcelasReceber pedido;
    pedido.titulo = 9001;
    pedido.copias = 2;
    const auto chaves = GeraParcelasReceber(db_.Db(), pedido);
    ASSERT_EQ(chaves.size(), 2u);
    EXPECT_EQ(Linhas("SELECT NUMERO_TITULO, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'),"
                     " TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY'), VALOR, MULTA, OBSERVACAO,"
                     " CODIGO_CLIENTE FROM VELTA_FIN.TITULO_RECEBER"
                     " WHERE SEQUENCIAL_TITULO_RECEBER < 9000 ORDER BY 1"),
              "123-2 31/12/2026 31/12/2026 250.5 2 contrato 9 100;"
              "123-3 30/01/2027 30/01/2027 250.5 2 contrato 9 100");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 33 AND NUMERO IN"
                    " (SELECT SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.TITULO_RECEBER"
                    "   WHERE SEQUENCIAL_TITULO_RECEBER < 9000)"),
              "2");
}

TEST_F(ParcelasReceberDbTest, FixedKeepsTheTitleDueDate) {
    PedidoParcelasReceber pedido;
    pedido.titulo = 9001;
    pedido.copias = 2;
    pedido.fixo = true;
    GeraParcelasReceber(db_.Db(), pedido);
    EXPECT_EQ(Linhas("SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM VELTA_FIN.TITULO_RECEBER"
                     " WHERE SEQUENCIAL_TITULO_RECEBER < 9000"),
              "01/12/2026;01/12/2026");
}

TEST_F(ParcelasReceberDbTest, ADuplicateNumberLeavesNoCopy) {
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
        " NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, VALOR, DATA_EMISSAO,"
        " DATA_VENCIMENTO) VALUES (9002, 1, '123-3', 100, 1, 10, TO_DATE('02/11/2026', "
        "'DD/MM/YYYY'),"
        " TO_DATE('01/12/2026', 'DD/MM/YYYY'))");
    PedidoParcelasReceber pedido;
    pedido.titulo = 9001;
    pedido.copias = 3;
    try {
        GeraParcelasReceber(db_.Db(), pedido);
        FAIL() << "no refusal";
    } catch (const EParcelaReceberDuplicada& e) {
        EXPECT_STREQ(e.what(),
                     "Operação não permitida! Já existe um título a receber com este mesmo "
                     "número, cliente, data emissão, espécie e empresa!");
    }
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER"), "2");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 33"), "0");

    // Another emission date is another title: the run goes through.
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET DATA_EMISSAO = TO_DATE('01/10/2026', 'DD/MM/YYYY')"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 9002");
    EXPECT_EQ(GeraParcelasReceber(db_.Db(), pedido).size(), 3u);
}

// Another workstation makes the same title's instalments after this one's
// transaction has read the titles: this one's run reads the title again under
// its lock, finds the numbers made and is refused, leaving nothing.
class ParcelasDuasEstacoesTest : public ParcelasReceberDbTest {
protected:
    ParcelasDuasEstacoesTest() : ParcelasReceberDbTest(true) {}
};

TEST_F(ParcelasDuasEstacoesTest, TheSecondRunOfTheSameTitleFindsTheFirstOnesNumbers) {
    PedidoParcelasReceber pedido;
    pedido.titulo = 9001;
    pedido.copias = 2;
    velta::testing::Workstation outra(
        [this, pedido](const velta::testing::Workstation::Channel& canal) {
            auto base = db_.OpenAnother("Data_Base");
            canal.Tell("pronta");
            if (canal.Wait() != "gera")
                return std::string("sem ordem");
            return std::to_string(GeraParcelasReceber(*base, pedido).size());
        });
    EXPECT_EQ(outra.Next(), "pronta");
    db_.Db().StartTransaction();
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER"), "1");
    outra.Send("gera");
    EXPECT_EQ(outra.Finish(), "2");
    EXPECT_THROW(GeraParcelasReceber(db_.Db(), pedido), EParcelaReceberDuplicada);
    db_.Db().Rollback();
    EXPECT_EQ(Linhas("SELECT NUMERO_TITULO FROM VELTA_FIN.TITULO_RECEBER ORDER BY 1"),
              "123-2;123-3;123/1");
}

}  // namespace

namespace {

class GerarParcelasReceberTest : public ParcelasReceberDbTest {
protected:
    void TearDown() override { ui.Verify(); }
    velta::test::ScriptedUi ui;
};

TEST_F(GerarParcelasReceberTest, DialogRunsTheInstalments) {
    auto* dialogo = velta::ui::App().CreateForm<TF_GerarParcelasContasReceber>();
    F_GerarParcelasContasReceber = dialogo;
    dialogo->v_sequencial_titulo = 9001;
    dialogo->v_valor = rtl::Currency::FromCents(25050);
    dialogo->v_vencimento = velta::rtl::EncodeDate(2026, 12, 1);
    int gravacoes = 0;
    dialogo->GravaPendente = [&] { ++gravacoes; };
    dialogo->Prepara();
    ui->ExpectModal("TF_GerarParcelasContasReceber", [&](velta::ui::Form&) {
        TF_GerarParcelasContasReceber& g = *dialogo;
        EXPECT_EQ(g.Edit1.Text(), "1");
        EXPECT_EQ(g.lblValor.Caption(), "250,50");
        EXPECT_FALSE(g.lblValorTotal.Visible());
        EXPECT_TRUE(g.Edit2.Visible());
        EXPECT_FALSE(g.lblVencimento.Visible());

        g.Edit1.SetText("");
        ui->ExpectMessage("Confirma a criação das parcelas?").Answer(velta::ui::IDYES);
        ui->ExpectMessage("Digite a quantidade de parcelas !");
        Click(g.B_OK);

        Exec(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
            " NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, VALOR, DATA_EMISSAO,"
            " DATA_VENCIMENTO) VALUES (9002, 1, '123-2', 100, 1, 10, TO_DATE('02/11/2026', "
            "'DD/MM/YYYY'),"
            " TO_DATE('01/12/2026', 'DD/MM/YYYY'))");
        Fill(g.Edit1, "2");
        ui->ExpectMessage("Confirma a criação das parcelas?").Answer(velta::ui::IDYES);
        ui->ExpectMessage(
            "Operação não permitida! Já existe um título a receber com este mesmo número, "
            "cliente, data emissão, espécie e empresa!");
        Click(g.B_OK);
        EXPECT_EQ(g.v_new_sequencial, 0);
        EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER"), "2");

        Exec("DELETE FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9002");
        g.rgModo.SetItemIndex(0);
        g.rgModoClick(&g.rgModo);
        EXPECT_TRUE(g.lblVencimento.Visible());
        EXPECT_EQ(g.lblVencimento.Caption(), "01/12/2026");
        EXPECT_FALSE(g.Edit2.Visible());
        ui->ExpectMessage("Confirma a criação das parcelas?").Answer(velta::ui::IDNO);
        Click(g.B_OK);
        ui->ExpectMessage("Confirma a criação das parcelas?").Answer(velta::ui::IDYES);
        ui->ExpectMessage("Parcelas geradas com sucesso !");
        Click(g.B_OK);
        EXPECT_GT(g.v_new_sequencial, 0);
        Click(g.B_Sair);
    });
    dialogo->ShowModal();
    EXPECT_EQ(gravacoes, 3);
    EXPECT_EQ(Linhas("SELECT NUMERO_TITULO, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')"
                     " FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER < 9000"
                     " ORDER BY 1"),
              "123-2 01/12/2026;123-3 01/12/2026");
}

}  // namespace
