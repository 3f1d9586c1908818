// The transport documents of a load: toll vouchers, freight payments with
// their checks, components and term instalments, the payment dialog's
// closing checks and the delete of a payment with its children.

#include <gtest/gtest.h>

#include <string>

#include "billing/load_detail/TransporteRomaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

namespace {

using namespace velta::ui;
// Turns a literal amount into the Currency that ConferePagamentoFrete takes, so the expectations
// below can be written as plain numbers.
velta::rtl::Currency Reais(double valor) {
    return velta::rtl::Currency::FromDouble(valor);
}

// Each test gets its own fixture object and so starts from load 100 and entity 7 alone; payments
// are added by the test through Pagamento. Messages and dialogs are scripted on `ui` before the
// call that raises them, because they appear while that call is still running.
class TransporteRomaneioTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        Exec(
            "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (100, 1)");
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA) VALUES (7, 'T', "
            "'TRANSP')");
    }
    void Exec(const std::string& sql) { banco.Db().ExecSQL(sql); }
    // Joins the first column of each row with spaces and writes NULL as "-", so a whole result
    // compares as one string, as in "01 04". No rows gives "". Rows come in the query's order, so
    // a check that expects several of them needs an ORDER BY.
    std::string Texto(const std::string& sql) {
        velta::db::Statement s = banco.Db().Prepare(sql);
        s.Bind(velta::db::Params());
        std::string out;
        while (s.Step()) {
            if (!out.empty())
                out += ' ';
            out += s.Value(0).IsNull() ? "-" : s.Value(0).AsString();
        }
        s.Reset();
        return out;
    }
    // A stored payment of load 100 with its contract, components and
    // instalments ("value@days" from today).
    void Pagamento(int id, int tipo, double contrato, std::initializer_list<double> componentes,
                   std::initializer_list<double> parcelas = {}, double adiantamento = 0) {
        // The contract value also serves as the total freight, and a bank with its agency is
        // filled in, so a stored payment counts as one paid through a bank account and needs no
        // IPEF CNPJ.
        Exec(
            "INSERT INTO VELTA_FIS.ROMANEIO_PAGAMENTO_FRETE (ID_ROMANEIO_PAGAMENTO_FRETE, "
            "SEQUENCIAL_ROMANEIO, ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, VALOR_TOTAL_FRETE, "
            "VALOR_CONTRATO, VALOR_ADIANTAMENTO, CODIGO_BANCO, AGENCIA) VALUES (" +
            std::to_string(id) + ", 100, 7, " + std::to_string(tipo) + ", " +
            std::to_string(contrato) + ", " + std::to_string(contrato) + ", " +
            std::to_string(adiantamento) + ", 1, '1234')");
        // One counter runs through both loops, so an instalment's key and due date depend on how
        // many components came before it. Payment 4 with one component and two instalments gets
        // component 401, then instalments 402 and 403, due in 2 and 3 days. The keys of two
        // payments stay apart while a payment has fewer than 100 children.
        int n = 0;
        for (double v : componentes)
            Exec(
                "INSERT INTO VELTA_FIS.ROM_COMPONENTES_PAG_FRETE (ID_ROM_COMPONENTES_PAG_FRETE, "
                "ID_ROMANEIO_PAGAMENTO_FRETE, TIPO_COMPONENTE, VALOR_COMPONENTE) VALUES (" +
                std::to_string(id * 100 + ++n) + ", " + std::to_string(id) + ", '04', " +
                std::to_string(v) + ")");
        for (double v : parcelas) {
            ++n;
            Exec(
                "INSERT INTO VELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO (ID_ROMANEIO_PAGAMENTO_PRAZO, "
                "ID_ROMANEIO_PAGAMENTO_FRETE, DATA_VENCIMENTO, VALOR_PARCELA) VALUES (" +
                std::to_string(id * 100 + n) + ", " + std::to_string(id) + ", TRUNC(SYSDATE) + " +
                std::to_string(n) + ", " + std::to_string(v) + ")");
        }
    }

    velta::testing::TestDatabase banco{true};
};

// VALOR is the one field left out at first, which separates a missing value from a zero: NULL is
// refused and 0 is stored.
TEST_F(TransporteRomaneioTest, ATollVoucherNeedsEveryFieldAValueOfZeroIsOne) {
    velta::db::Query q{"Q_CteValePedagio"};
    velta::db::UpdateSQL u{"UPD_CteValePedagio"};
    ConfiguraValePedagio(q, u);
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(100);
    q.Open();
    q.Append();
    q.FieldByName("FORNECEDOR_CNPJ").SetAsString("11222333000181");
    q.FieldByName("NUM_COMPROVANTE").SetAsString("A1");
    q.FieldByName("RESPONSAVEL_CNPJ").SetAsString("11222333000181");
    ui->ExpectMessage("Todos os campos são de preenchimento obrigatório");
    // The refused Post raises EAbort and leaves the new row open for editing, so the lines below
    // complete the same row instead of appending another.
    EXPECT_THROW(q.Post(), velta::rtl::EAbort);
    q.FieldByName("VALOR").SetAsFloat(0);
    q.Post();
    // Post keeps the row in the dataset; ApplyUpdates writes it to the table, which the query
    // below reads directly.
    q.ApplyUpdates();
    // The test does not set SEQUENCIAL_ROMANEIO on the row, so the 100 shows that it is filled
    // from the load the query was opened for.
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_ROMANEIO || ':' || NUM_COMPROVANTE || ':' || VALOR FROM "
                    "VELTA_FIS.ROMANEIO_VALE_PEDAGIO"),
              "100:A1:0");
    // The road modal's codes.
    EXPECT_EQ(Texto("SELECT CODIGO FROM VELTA_FIS.V_TIPO_VALE_PEDAGIO ORDER BY 1"), "01 04");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELTA_FIS.V_COMBINACAO_VEICULAR"), "10");
    EXPECT_EQ(Texto("SELECT CODIGO FROM VELTA_FIS.V_TIPO_COMPONENTE_FRETE ORDER BY 1"),
              "01 02 03 04 99");
}

// Runs a table of payments through one open dataset, each differing in bank, agency, IPEF CNPJ and
// PIX key, and compares the first message that Post gives. Type, total and contract are valid in
// each row, so the outcome depends on those four fields.
TEST_F(TransporteRomaneioTest, PaymentChecksOfTheInstitutionOrTheBankAccount) {
    struct Caso {
        const char* banco;
        const char* agencia;
        const char* ipef;
        const char* pix;
        const char* mensagem;  // "" when it posts
    };
    // Without a bank the IPEF CNPJ is demanded, even when a PIX key is given. With both a bank and
    // a CNPJ the payment is refused, since the two ways exclude each other. A CNPJ alone asks for
    // the PIX key, and the one ending in 82 differs from the valid one in its last check digit.
    // The final two rows are the accepted forms: institution with PIX key, and bank with agency.
    const Caso casos[] = {
        {"", "", "", "", "É necessário informar o CNPJ da IPEF. Por favor, verifique!"},
        {"", "", "", "chave", "É necessário informar o CNPJ da IPEF. Por favor, verifique!"},
        {"1", "1234", "11222333000181", "chave",
         "Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e "
         "\"Agencia\" não forem informados. "},
        {"", "", "11222333000181", "",
         "Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo "
         "\"Chave PIX\"."},
        {"", "", "11222333000182", "chave", "CNPJ Inválido. Por favor, verifique!"},
        {"1", "", "", "", "É obrigatório informar a Agência. Por favor, verifique!"},
        {"", "", "11222333000181", "chave", ""},
        {"1", "1234", "", "", ""},
    };
    velta::db::Query q{"Q_PagamentoFrete"};
    velta::db::UpdateSQL u{"UPD_PagamentoFrete"};
    ConfiguraPagamentoFrete(q, u);
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(100);
    q.Open();
    for (const Caso& c : casos) {
        q.Append();
        q.FieldByName("ID_RESPONSAVEL_PAGAMENTO").SetAsFloat(7);
        q.FieldByName("TIPO_PAGAMENTO").SetAsFloat(0);
        q.FieldByName("VALOR_TOTAL_FRETE").SetAsFloat(1000);
        q.FieldByName("VALOR_CONTRATO").SetAsFloat(1000);
        auto texto = [&](const char* campo, const char* v) {
            // An empty string in the table leaves the field untouched, so the checks see a field
            // that was not filled in rather than an empty text.
            if (*v)
                q.FieldByName(campo).SetAsString(v);
        };
        texto("CODIGO_BANCO", c.banco);
        texto("AGENCIA", c.agencia);
        texto("CNPJ_EPEF", c.ipef);
        texto("CHAVE_PIX", c.pix);
        if (*c.mensagem) {
            ui->ExpectMessage(c.mensagem);
            EXPECT_THROW(q.Post(), velta::rtl::EAbort) << c.mensagem;
        } else {
            EXPECT_NO_THROW(q.Post()) << c.banco << c.ipef;
        }
        // A refused Post leaves the row in insert state, and it has to be dropped before the next
        // case appends its own. An accepted row is already back in Browse and stays in the
        // dataset.
        if (q.State() != velta::db::DatasetState::Browse)
            q.Cancel();
    }
    // A contract of 0 is refused last.
    q.Append();
    q.FieldByName("ID_RESPONSAVEL_PAGAMENTO").SetAsFloat(7);
    q.FieldByName("TIPO_PAGAMENTO").SetAsFloat(0);
    q.FieldByName("VALOR_TOTAL_FRETE").SetAsFloat(1000);
    // Bank and agency are given so that the account checks pass and the contract message is the
    // one reached; VALOR_CONTRATO is left as Append set it.
    q.FieldByName("CODIGO_BANCO").SetAsFloat(1);
    q.FieldByName("AGENCIA").SetAsString("1");
    ui->ExpectMessage(
        "É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!");
    EXPECT_THROW(q.Post(), velta::rtl::EAbort);
}

// ConferePagamentoFrete returns an optional message, so EXPECT_FALSE means that the payment
// passes.
TEST_F(TransporteRomaneioTest, TheComponentsAndInstalmentsMustAddUpToTheContract) {
    // A difference of one cent is tolerated: 500 + 499.99 = 999.99 passes against 1000, while 500
    // + 499.98 = 999.98 in payment 2 is refused.
    Pagamento(1, 0, 1000, {500, 499.99});
    Pagamento(2, 0, 1000, {500, 499.98});
    Pagamento(3, 1, 1000, {1000});
    Pagamento(4, 1, 1000, {1000}, {300, 300}, 400);
    Pagamento(5, 0, 0, {});
    EXPECT_FALSE(ConferePagamentoFrete(1, 0, Reais(1000), Reais(0)));
    EXPECT_EQ(ConferePagamentoFrete(2, 0, Reais(1000), Reais(0)).value_or(""),
              "O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, "
              "verifique!");
    // The components of payment 3 match its contract, so the check goes on to the instalments, and
    // a payment of type 1 without one is refused.
    EXPECT_EQ(ConferePagamentoFrete(3, 1, Reais(1000), Reais(0)).value_or(""),
              "Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por "
              "favor, verifique!");
    // Instalments and advance together must reach the contract: 300 + 300 + 400 = 1000.
    EXPECT_FALSE(ConferePagamentoFrete(4, 1, Reais(1000), Reais(400)));
    // The advance counts as passed in, not as stored: the row still holds 400, but with 300 the
    // sum is 900 and a message comes back.
    EXPECT_TRUE(ConferePagamentoFrete(4, 1, Reais(1000), Reais(300)));
    // A contract of 0 without components adds up and passes here; a zero contract is refused by
    // the dataset's own Post check instead.
    EXPECT_FALSE(ConferePagamentoFrete(5, 0, Reais(0), Reais(0)));
}

TEST_F(TransporteRomaneioTest, AnInstalmentDueBeforeAnotherIsRefused) {
    Pagamento(1, 1, 1000, {1000}, {500});
    // Pins the stored instalment to today + 2, the date that the new instalments below are
    // measured against.
    Exec("UPDATE VELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO SET DATA_VENCIMENTO = TRUNC(SYSDATE) + 2");
    velta::db::Query pagamento{"Q_PagamentoFrete"};
    velta::db::UpdateSQL up{"UPD_PagamentoFrete"};
    ConfiguraPagamentoFrete(pagamento, up);
    pagamento.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(100);
    pagamento.Open();
    velta::db::Query q{"Q_InformacoesPagPrazo"};
    velta::db::UpdateSQL u{"UPD_InformacoesPagPrazo"};
    // The instalments are configured against the payment dataset, which is therefore opened first
    // and, being declared earlier, also outlives them.
    ConfiguraInformacoesPagPrazo(q, u, pagamento);
    q.ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE").SetAsFloat(1);
    q.Open();
    // Whole days without a time, to compare with the TRUNC(SYSDATE) dates in the table.
    const double hoje = velta::rtl::DateOf(velta::rtl::Now());
    q.Append();
    q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(hoje + 1);
    q.FieldByName("VALOR_PARCELA").SetAsFloat(250);
    ui->ExpectMessage(
        "A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, "
        "verifique!");
    // Today + 1 lies before the stored today + 2. The row stays open after the refusal, and the
    // next lines only move its date.
    EXPECT_THROW(q.Post(), velta::rtl::EAbort);
    // The same date as the other one passes.
    q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(hoje + 2);
    q.Post();
    q.ApplyUpdates();
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO"), "2");
    q.Append();
    q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(hoje + 3);
    // The date, today + 3, is in order, so the zero value alone causes the refusal.
    q.FieldByName("VALOR_PARCELA").SetAsFloat(0);
    ui->ExpectMessage("O Valor Parcela deve ser maior que Zero. Por favor, verifique!");
    EXPECT_THROW(q.Post(), velta::rtl::EAbort);
}

// Both payments have components and instalments, so the test sees a delete that leaves children
// behind as well as one that reaches into the other payment.
TEST_F(TransporteRomaneioTest, ADeletedPaymentTakesItsChildrenAndNothingElse) {
    Pagamento(1, 1, 1000, {600, 400}, {1000});
    Pagamento(2, 1, 500, {500}, {500});
    velta::db::Query q{"Q_PagamentoFrete"};
    velta::db::UpdateSQL u{"UPD_PagamentoFrete"};
    ConfiguraPagamentoFrete(q, u);
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(100);
    q.Open();
    // ExcluiPagamento is handed the dataset and no key, so the cursor must stand on payment 1 for
    // the checks below to mean anything.
    ASSERT_EQ(q.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").AsFloat(), 1);
    auto* dialogo = Create<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>(&App());
    ui->ExpectMessage("Deseja excluir registro?").Answer(mrYes);
    dialogo->ExcluiPagamento(q);
    Free(dialogo);
    EXPECT_EQ(Texto("SELECT ID_ROMANEIO_PAGAMENTO_FRETE FROM VELTA_FIS.ROMANEIO_PAGAMENTO_FRETE"),
              "2");
    // DISTINCT reduces the children to their owners: "2" says that those of payment 1 are gone and
    // that payment 2 kept at least one.
    EXPECT_EQ(Texto("SELECT DISTINCT ID_ROMANEIO_PAGAMENTO_FRETE FROM "
                    "VELTA_FIS.ROM_COMPONENTES_PAG_FRETE"),
              "2");
    EXPECT_EQ(Texto("SELECT DISTINCT ID_ROMANEIO_PAGAMENTO_FRETE FROM "
                    "VELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO"),
              "2");
}

// Starts two cents short of the contract, so closing is refused first and allowed once the sum is
// within one cent.
TEST_F(TransporteRomaneioTest, ThePaymentDialogClosesOnlyWhenTheComponentsAddUp) {
    Pagamento(1, 0, 1000, {999.98});
    velta::db::Query q{"Q_PagamentoFrete"};
    velta::db::UpdateSQL u{"UPD_PagamentoFrete"};
    ConfiguraPagamentoFrete(q, u);
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(100);
    q.Open();
    auto* dialogo = Create<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>(&App());
    ui->ExpectModal("F_Faturamento_Detalhe_RomaneioPagamentoFrete", [&](Form& form) {
        auto& d = static_cast<TF_Faturamento_Detalhe_RomaneioPagamentoFrete&>(form);
        EXPECT_EQ(d.DBEFantasia.Text(), "TRANSP");
        // The payment is of type 0, so it has no instalments to show.
        EXPECT_FALSE(d.TBS_PagamentoPrazo.TabVisible());
        EXPECT_FALSE(d.DBECNPJ.Enabled());  // a bank is given
        ui->ExpectMessage(
            "O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, "
            "verifique!");
        // Starts as caHide so that the caNone afterwards can only come from FormClose refusing to
        // close.
        CloseAction acao = CloseAction::caHide;
        d.FormClose(&d, acao);
        EXPECT_EQ(acao, CloseAction::caNone);
        // The dialog is still open, so the close that follows has to read the component sum from
        // the table again: 999.99 against 1000 passes without a message.
        Exec("UPDATE VELTA_FIS.ROM_COMPONENTES_PAG_FRETE SET VALOR_COMPONENTE = 999.99");
        velta::test::Click(d.B_Sair);
    });
    // Shows the dialog for the current row; the script above runs inside this call, while the
    // locals it captures are still alive.
    dialogo->AlteraRegistro(q);
    Free(dialogo);
}

}  // namespace
