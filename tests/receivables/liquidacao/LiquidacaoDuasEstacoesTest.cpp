// Two workstations settling the same titles: the settlement saved second
// reads the titles again under the lock, finds them settled by the other
// one, says so naming the title and keeps nothing; what the titles received
// is what they owed. The other workstation is a process of its own with its
// own connection (the file, or the server's database).

#include "LiquidacaoBase.h"

#include <map>
#include <string>
#include <vector>

#include "platform/db/dataset/Field.h"
#include "receivables/settlement/ConferenciaTitulos.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "support/db/Workstation.h"

using namespace velta;
using namespace velta::test;
using velta::settlement::TituloMostrado;
using velta::testing::Workstation;

namespace {

constexpr const char* kRecusaN1 =
    "O título N1 foi baixado ou alterado em outra estação depois de mostrado nesta tela. Nada "
    "foi gravado: consulte os títulos novamente.";

class LiquidacaoDuasEstacoesTest : public LiquidacaoBase {
protected:
    LiquidacaoDuasEstacoesTest() : LiquidacaoBase(true) {
        Titulo(1, "N1", 10, 100, 5);
        Titulo(2, "N2", 10, 250.5, 5);
        Titulo(3, "N3", 10, 300, 5);
    }

    // The titles as a workstation reads them before it settles them.
    static std::map<double, TituloMostrado> Le(db::Database& base,
                                               const std::vector<double>& titulos) {
        std::map<double, TituloMostrado> lidos;
        for (double t : titulos) {
            db::Statement s = base.Prepare(
                "SELECT VALOR, ABATIMENTO, VALOR_RECEBIDO FROM VELTA_FIN.TITULO_RECEBER"
                " WHERE SEQUENCIAL_TITULO_RECEBER = :T");
            db::Params p;
            p.CreateParam("T").SetAsFloat(t);
            s.Bind(p);
            if (s.Step())
                lidos[t] = {s.Value(0), s.Value(1), s.Value(2)};
            s.Reset();
        }
        return lidos;
    }

    // The other workstation's settlement of `titulos` as it read them: the
    // same check under the lock, then one direct settlement row each for
    // its open value. Answers "ok" or the refusal's text.
    static std::string Liquida(db::Database& base, const std::vector<double>& titulos,
                               const std::map<double, TituloMostrado>& lidos) {
        base.StartTransaction();
        try {
            velta::settlement::ConfereTitulos(base, titulos, lidos);
            for (double t : titulos) {
                db::Params p;
                p.CreateParam("T").SetAsFloat(t);
                base.ExecSQL(
                    "INSERT INTO VELTA_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA,"
                    " SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO,"
                    " DATA, USUARIO, DATA_CRIACAO)"
                    " SELECT VELTA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, T.SEQUENCIAL_TITULO_RECEBER,"
                    " 1, T.VALOR, T.VALOR, TRUNC(SYSDATE), USER, SYSDATE"
                    " FROM VELTA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :T",
                    p);
                base.ExecSQL("BEGIN VELTA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA(:T); END;", p);
            }
            base.Commit();
            return "ok";
        } catch (const velta::settlement::ETituloAlterado& e) {
            base.Rollback();
            return e.Message();
        }
    }

    // Another workstation that settles `titulos` when told "liquida".
    Workstation Outra(const std::vector<double>& titulos, bool leAntes) {
        return Workstation([this, titulos, leAntes](const Workstation::Channel& canal) {
            auto base = base_.OpenAnother("Data_Base");
            std::map<double, TituloMostrado> lidos;
            if (leAntes)
                lidos = Le(*base, titulos);
            canal.Tell("pronta");
            if (canal.Wait() != "liquida")
                return std::string("sem ordem");
            if (!leAntes)
                lidos = Le(*base, titulos);
            return Liquida(*base, titulos, lidos);
        });
    }

    // A bank run of the three titles, the dialog driven by `acao`.
    void Banco(const std::function<void(TF_Recebimento_Titulo_Banco&)>& acao) {
        Tela();
        Chaves({1, 2, 3});
        Tipo(2);
        for (double c : {1.0, 2.0, 3.0}) {
            tela->Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(c));
            tela->DBGrid3.SetCurrentRowSelected(true);
        }
        ui->ExpectModal("TF_Recebimento_Titulo_Banco",
                        [&](ui::Form& f) { acao(static_cast<TF_Recebimento_Titulo_Banco&>(f)); });
        Click(tela->B_Baixar);
    }

    // Received what was owed, once: 650,50 over the three titles, all settled.
    void PagoUmaVez() {
        EXPECT_DOUBLE_EQ(Escalar("SELECT SUM(VALOR_RECEBIDO) FROM VELTA_FIN.TITULO_RECEBER"),
                         650.5);
        EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL"),
                  0);
        EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_FATURA") +
                      Escalar("SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_TITULO"),
                  3);
        EXPECT_FALSE(base_.Db().InTransaction());
    }
};

// Both stand in the bank dialog over the three titles; the other presses OK
// first.
TEST_F(LiquidacaoDuasEstacoesTest, TheBankSettlementSavedSecondIsToldAndKeepsNothing) {
    Workstation outra = Outra({1, 2, 3}, true);
    EXPECT_EQ(outra.Next(), "pronta");
    Banco([&](TF_Recebimento_Titulo_Banco& b) {
        outra.Send("liquida");
        EXPECT_EQ(outra.Finish(), "ok");
        ui->ExpectMessage(kRecusaN1);
        Click(b.B_OK);
    });
    ui.Verify();
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.MOVIMENTO_BANCARIO"), 0);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_TITULO"), 0);
    PagoUmaVez();
    // The list shows them settled.
    EXPECT_EQ(tela->Q_Titulo_Aberto.RecordCount(), 0);
}

// This one presses OK first; the other, which had read the titles open, is
// refused.
TEST_F(LiquidacaoDuasEstacoesTest, TheOtherWorkstationSavingSecondIsRefused) {
    Workstation outra = Outra({1, 2, 3}, true);
    EXPECT_EQ(outra.Next(), "pronta");
    Banco([&](TF_Recebimento_Titulo_Banco& b) { Click(b.B_OK); });
    outra.Send("liquida");
    EXPECT_EQ(outra.Finish(), kRecusaN1);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.MOVIMENTO_BANCARIO"), 1);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_FATURA"), 0);
    PagoUmaVez();
}

// The cash settlement of one title, settled meanwhile by the other.
TEST_F(LiquidacaoDuasEstacoesTest, TheCashSettlementOfATitleSettledMeanwhileIsTold) {
    Workstation outra = Outra({1}, false);
    EXPECT_EQ(outra.Next(), "pronta");
    Tela();
    Chaves({1});
    Tipo(1);
    ui->ExpectModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
        outra.Send("liquida");
        EXPECT_EQ(outra.Finish(), "ok");
        Click(static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f).B_Grava);
    });
    ui->ExpectMessage(kRecusaN1);
    Click(tela->B_Baixar);
    ui.Verify();
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_FATURA"), 1);
    EXPECT_DOUBLE_EQ(Escalar("SELECT VALOR_RECEBIDO FROM VELTA_FIN.TITULO_RECEBER"
                             " WHERE SEQUENCIAL_TITULO_RECEBER = 1"),
                     100);
}

// The other workstation cancels the settlement this one's settled list
// shows: this one's cancellation is refused naming the title, and the title
// stays open as the other left it.
TEST_F(LiquidacaoDuasEstacoesTest, CancellingASettlementCancelledElsewhereIsTold) {
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA,"
        " SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO)"
        " VALUES (1, 1, 1, TRUNC(SYSDATE), 100, 100)");
    base_.Db().ExecSQL("BEGIN VELTA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA(1); END;");
    Workstation outra([this](const Workstation::Channel& canal) {
        auto base = base_.OpenAnother("Data_Base");
        canal.Tell("pronta");
        if (canal.Wait() != "cancela")
            return std::string("sem ordem");
        base->StartTransaction();
        base->ExecSQL("DELETE FROM VELTA_FIN.RECEBIMENTO_FATURA WHERE ID_RECEBIMENTO_FATURA = 1");
        base->ExecSQL("BEGIN VELTA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA(1); END;");
        base->Commit();
        return std::string("ok");
    });
    EXPECT_EQ(outra.Next(), "pronta");
    auto& t = Tela();
    t.PageControl1.SetActivePageIndex(1);
    t.PageControl1Change(&t.PageControl1);
    t.AdrockDateTimeEdit1.SetDate(hoje);
    t.AdrockDateTimeEdit2.SetDate(hoje);
    Click(t.SpeedButton1);
    ASSERT_EQ(t.Q_Baixa.RecordCount(), 1);
    outra.Send("cancela");
    EXPECT_EQ(outra.Finish(), "ok");
    ui->ExpectMessage("Deseja Realmente Cancelar a Baixa ?").Answer(ui::mrYes);
    ui->ExpectMessage(
        "A baixa do título N1 foi cancelada ou alterada em outra estação depois de mostrada nesta "
        "tela. Nada foi gravado: consulte as baixas novamente.");
    Click(t.b_cancelar);
    ui.Verify();
    EXPECT_EQ(t.Q_Baixa.RecordCount(), 0);
    EXPECT_EQ(Escalar("SELECT NVL(VALOR_RECEBIDO, 0) FROM VELTA_FIN.TITULO_RECEBER"
                      " WHERE SEQUENCIAL_TITULO_RECEBER = 1 AND DATA_BAIXA IS NULL"),
              0);
    EXPECT_FALSE(base_.Db().InTransaction());
}

}  // namespace
