// The settlement run's conversion type end to end: destinations proposed at
// what is left to convert, OK only when both sides agree, the conversion and
// its items, Cancela undoing the notes, and the promissory notes' pages.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "../liquidacao/LiquidacaoBase.h"
#include "framework/global/KeyLists.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "receivables/settlement/U_RRelatorioNotaPromissoria.h"
#include "receivables/settlement/screens/U_Recebimento_Titulo_Conversao.h"
#include "receivables/settlement/screens/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "support/db/Workstation.h"
#include "support/report/ServicoDeRelatorio.h"

using namespace velta;
using namespace velta::test;

namespace {

// The notes shown in the preview, as the texts of their pages.
class PreviaNotas : public test::ServicoDeRelatorio {
public:
    // The report service is handed over to the registry, so the test shares the list instead of
    // asking the service for it. The pages stay readable even after the service has been replaced.
    explicit PreviaNotas(std::shared_ptr<std::vector<report::Document>> d) : d_(std::move(d)) {}
    // The document is copied into the list, because the reference is the caller's and the pages
    // are examined after the dialog has closed.
    void Preview(report::Report&, const report::Document& document) override {
        d_->push_back(document);
    }

private:
    std::shared_ptr<std::vector<report::Document>> d_;
};

// One text to a line under a page heading, so a difference from the stored file points to the page
// and the text that changed. Headings count from 1, the document's pages from 0.
std::string TextosNotas(const report::Document& d) {
    std::string texto;
    for (int i = 0; i < d.PageCount(); ++i) {
        texto += "--- página " + std::to_string(i + 1) + "\n";
        for (const std::string& t : d.Texts(i))
            texto += t + "\n";
    }
    return texto;
}

void ComparaNotas(const std::string& nome, const std::string& atual) {
    const std::string caminho = std::string(VELTA_SETTLEMENT_GOLDEN) + "/" + nome;
    // With the variable set, whatever its value, the file is rewritten and nothing is compared, so
    // such a run passes without checking the pages. Unset it to compare.
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(caminho, std::ios::binary) << atual;
        return;
    }
    // A file that cannot be opened leaves the stream empty, so a missing golden fails as a
    // difference instead of passing unnoticed. Binary mode on both sides keeps line ends as
    // written.
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(atual, s.str()) << "golden " << nome;
}

// Two titles of one client, 100 + 50 = 150, are the origins for the conversion scripts. As in the
// cheque tests, Conversao queues the dialog's handler before pressing B_Baixar, and Destino queues
// the detail's handler inside it.
class LiquidacaoConversaoTest : public LiquidacaoBase {
protected:
    // `arquivo`: the database on a file (another workstation can connect).
    explicit LiquidacaoConversaoTest(bool arquivo = false) : LiquidacaoBase(arquivo) {
        EXPECT_EQ(F_Recebimento_Titulo_Conversao, nullptr);
        // Species 3 is the one the destination notes must take. Commitment 20 belongs to a group
        // of type 'D' and exists for the refusal test; the other scripts use commitment 10.
        for (const char* sql : {
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO,"
                 " CODIGO_ESPECIE, DESCRICAO) VALUES (3, 'NPR', 'Nota Promissória')",
                 "INSERT INTO VELTA_GER.GRUPO_EMPENHO VALUES (2, 'Despesas', 'D')",
                 "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
                 " VALUES (20, 'Compras', 2)",
                 "UPDATE VELTA_FIS.EMPRESA SET CIDADE = 'Campo Grande', UF = 'MS',"
                 " CNPJ = '11.222.333/0001-81' WHERE CODIGO_EMPRESA = 1",
                 "UPDATE VELTA_FIN.CLIENTE SET CGC = '11.444.777/0001-61',"
                 " INSCRICAO_ESTADUAL = '28.123.456-7', ENDERECO = 'Rua do Gado', NUMERO = '15',"
                 " BAIRRO = 'Centro', CIDADE = 'Dourados', UF = 'MS' WHERE CODIGO_CLIENTE = 10",
             })
            base_.Db().ExecSQL(sql);
        Titulo(901, "N1", 10, 100, 5);
        Titulo(902, "N2", 10, 50, -10);  // overdue: converts at its open amount
        previas = std::make_shared<std::vector<report::Document>>();
        // The service in place before is kept, because the registry now holds this test's one and
        // the destructor has to put the former back.
        anterior = report::SetReportService(std::make_unique<PreviaNotas>(previas));
    }
    // Without this, previews of later tests would still be collected by this fixture's service
    // instead of reaching the one they expect.
    ~LiquidacaoConversaoTest() override { report::SetReportService(std::move(anterior)); }

    using Acao = std::function<void(TF_Recebimento_Titulo_Conversao&)>;
    void Conversao(const Acao& acao) {
        Tela();
        Chaves({901, 902});
        Tipo(3);
        // Locate moves the cursor and the mark goes to the row under it, so both origins need
        // their own pair of calls before the run starts.
        for (double c : {901.0, 902.0}) {
            tela->Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(c));
            tela->DBGrid3.SetCurrentRowSelected(true);
        }
        ui->ExpectModal("TF_Recebimento_Titulo_Conversao", [&](ui::Form& f) {
            acao(static_cast<TF_Recebimento_Titulo_Conversao&>(f));
        });
        Click(tela->B_Baixar);
    }
    // A destination through "&Adiciona": `proposto` gets the proposed
    // amount, `valor` (when not negative) replaces it.
    // `antes`: what the script expects from the save on.
    void Destino(TF_Recebimento_Titulo_Conversao& c, double valor, double* proposto = nullptr,
                 double empenho = 10, const std::function<void()>& antes = {}) {
        ui->ExpectModal("TF_Recebimento_Titulo_Conversao_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(f);
            db::Query& q = c.Q_Titulo_Destino;
            // Read before `valor` can replace it. This is how the tests learn what the dialog
            // computed as still to convert.
            if (proposto != nullptr)
                *proposto = q.FieldByName("VALOR").AsFloat();
            // Species and origin are filled in by the dialog for a new destination; the script
            // checks them here and does not set them.
            EXPECT_EQ(q.FieldByName("CODIGO_ESPECIE").AsString(), "NPR");
            EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "D");
            q.FieldByName("CODIGO_EMPENHO").SetAsFloat(empenho);
            // Both dates are written because the rule that copies the original due date to the due
            // date works when its control is left, and this helper does not go through the
            // controls.
            q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(hoje + 30);
            q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(hoje + 30);
            // A negative amount keeps the proposal, so Destino(c, -1) converts exactly what is
            // left.
            if (valor >= 0)
                q.FieldByName("VALOR").SetAsFloat(valor);
            // Runs after the fields are filled and right before the save, so the messages it
            // queues are the ones raised by B_Grava and by leaving the detail.
            if (antes)
                antes();
            Click(d.B_Grava);
            // The detail may stay open after B_Grava, as when the save is refused; leaving it
            // through B_Sair returns control to the conversion dialog in both cases.
            if (d.Visible())
                Click(d.B_Sair);
        });
        Click(c.B_Adiciona);
    }

    std::shared_ptr<std::vector<report::Document>> previas;
    std::unique_ptr<report::ReportService> anterior;
};

TEST_F(LiquidacaoConversaoTest, DestinationsAreProposedAtWhatIsLeftAndOkRecordsTheConversion) {
    double primeiro = 0, segundo = 0;
    Conversao([&](TF_Recebimento_Titulo_Conversao& c) {
        EXPECT_EQ(c.lbCliente.Caption(), "10 - Açougue Dez");
        EXPECT_EQ(c.lbTotal.Caption(), "150,00");
        Destino(c, 90, &primeiro);
        Destino(c, -1, &segundo);
        EXPECT_EQ(c.lbTotalTitulo.Caption(), "150,00");
        Click(c.B_OK);
    });
    // The first destination is offered the whole 100 + 50 = 150. After 90 of it is taken, the
    // second is offered 150 - 90 = 60, which brings both sides level for OK.
    EXPECT_EQ(primeiro, 150);
    EXPECT_EQ(segundo, 60);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.CONVERSAO_TITULO_RECEBER"
                      " WHERE CODIGO_CLIENTE = 10 AND DATA = TRUNC(SYSDATE)"),
              1);
    // Counted from the origin side here and from the destination side below. Two each time:
    // pairing both origins with both notes would have given four rows.
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER"
                      " WHERE SEQUENCIAL_TITULO_ORIGEM IN (901, 902)"),
              2);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER I"
                      "  JOIN VELTA_FIN.TITULO_RECEBER T"
                      "    ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO"
                      " WHERE T.SEQUENCIAL_ESPECIE_TITULO = 3 AND T.ORIGEM = 'D'"),
              2);
    // The conversion settles the origins, so both must now carry a settlement date although no
    // money was received.
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER"
                      " WHERE SEQUENCIAL_TITULO_RECEBER IN (901, 902) AND DATA_BAIXA IS NOT NULL"),
              2);
    EXPECT_FALSE(base_.Db().InTransaction());
}

// Another workstation settles an origin title after this one's list showed
// it open: the conversion's OK reads the origins again under their lock, is
// refused naming the title and keeps nothing of the conversion.
class ConversaoDuasEstacoesTest : public LiquidacaoConversaoTest {
protected:
    // The database goes on a file so that a second connection can open the same data and commit to
    // it.
    ConversaoDuasEstacoesTest() : LiquidacaoConversaoTest(true) {}
};

TEST_F(ConversaoDuasEstacoesTest, AnOriginSettledElsewhereRefusesTheConversion) {
    // The other workstation follows orders: it connects, reports "pronta" and waits. The returned
    // string is what Finish hands to the test, so a wrong order shows up as "sem ordem" instead of
    // "ok".
    velta::testing::Workstation outra([this](const velta::testing::Workstation::Channel& canal) {
        auto base = base_.OpenAnother("Data_Base");
        canal.Tell("pronta");
        if (canal.Wait() != "liquida")
            return std::string("sem ordem");
        base->StartTransaction();
        // A receipt of 100 covers title 901 in full. The procedure call then brings the title's
        // settlement up to date, and both are committed together, so this station sees either
        // neither or both.
        base->ExecSQL(
            "INSERT INTO VELTA_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA,"
            " SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO)"
            " VALUES (1, 901, 1, TRUNC(SYSDATE), 100, 100)");
        base->ExecSQL("BEGIN VELTA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA(901); END;");
        base->Commit();
        return std::string("ok");
    });
    // Waits until the other connection stands before the list is opened, which leaves just the
    // settlement itself to happen in between.
    EXPECT_EQ(outra.Next(), "pronta");
    // The steps of Conversao are written out because the other station must act after the titles
    // are listed and marked but before B_Baixar; the helper has no room between the two.
    Tela();
    Chaves({901, 902});
    Tipo(3);
    for (double t : {901.0, 902.0}) {
        tela->Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(t));
        tela->DBGrid3.SetCurrentRowSelected(true);
    }
    // Settled elsewhere after the list showed it open.
    outra.Send("liquida");
    // Finish waits for the other station's result, which it returns after its commit. The
    // settlement is therefore in the database before the dialog opens, and the order does not
    // depend on timing.
    EXPECT_EQ(outra.Finish(), "ok");
    ui->ExpectModal("TF_Recebimento_Titulo_Conversao", [&](ui::Form& f) {
        auto& c = static_cast<TF_Recebimento_Titulo_Conversao&>(f);
        // 90 and the remaining 60 still make the 150 that the list showed, so the totals agree and
        // the refusal can only come from reading the origins again.
        Destino(c, 90);
        Destino(c, -1);
        ui->ExpectMessage(
            "O título N1 foi baixado ou alterado em outra estação depois de mostrado nesta "
            "tela. Nada foi gravado: consulte os títulos novamente.");
        Click(c.B_OK);
    });
    Click(tela->B_Baixar);
    ui.Verify();
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.CONVERSAO_TITULO_RECEBER"), 0);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER"), 0);
    EXPECT_EQ(
        Escalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_ESPECIE_TITULO"
                " = 3"),
        0);
    // Just the 100 received by the other station may remain: the refused conversion must not have
    // added to either title. NVL counts a title without receipts as zero.
    EXPECT_DOUBLE_EQ(Escalar("SELECT SUM(NVL(VALOR_RECEBIDO, 0)) FROM VELTA_FIN.TITULO_RECEBER"),
                     100);
    EXPECT_FALSE(base_.Db().InTransaction());
}

// 100 + 49.99 = 149.99 against 150: one cent short is refused.
TEST_F(LiquidacaoConversaoTest, DifferentTotalsAreRefusedAndCancelaDeletesTheNotes) {
    Conversao([&](TF_Recebimento_Titulo_Conversao& c) {
        Destino(c, 100);
        Destino(c, 49.99);
        ui->ExpectMessage(
            "Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes "
            "!\rProcessamento Cancelado.");
        Click(c.B_OK);
        EXPECT_EQ(c.Q_Titulo_Destino.RecordCount(), 2);  // kept for a correction
        Click(c.B_Cancela);
    });
    // The two rows left are the origins created by the fixture, so both destination notes were
    // deleted by Cancela.
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER"), 2);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.CONVERSAO_TITULO_RECEBER"), 0);
    EXPECT_FALSE(base_.Db().InTransaction());
}

TEST_F(LiquidacaoConversaoTest, ACommitmentOutsideRevenueGroupsIsRefused) {
    // The same refusal is worded after the commitment or after the ledger account, depending on
    // whether the chart of accounts is unified, so both settings are run.
    for (int plano : {0, 1}) {
        base_.Db().ExecSQL("UPDATE VELTA.CONFIG_VELTA SET PLANO_CONTAS_UNIFICADO = " +
                           std::to_string(plano));
        Conversao([&](TF_Recebimento_Titulo_Conversao& c) {
            // Commitment 20 lies in the group of type 'D'. The amount is the full 150, so nothing
            // but the commitment stands in the way of the save.
            Destino(c, 150, nullptr, 20, [&] {
                ui->ExpectMessage(plano == 0 ? "O empenho deve pertencer a um grupo de empenho "
                                               "do tipo 'Receitas' ou 'Não Operacionais' !"
                                             : "A conta Contábil deve pertencer a um grupo do "
                                               "tipo 'Receitas' ou 'Não Operacionais' !");
                // The refused save leaves the detail open with its changes. Leaving it then raises
                // this question, and answering no drops the note, which is why the query is empty
                // afterwards.
                ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
            });
            EXPECT_TRUE(c.Q_Titulo_Destino.IsEmpty());
            Click(c.B_Cancela);
        });
        ui.Verify();
        // The form goes before the next round calls Tela again, so the second setting gets a
        // screen of its own. Clearing the pointer keeps later code from using the freed form.
        ui::Free(tela);
        tela = nullptr;
    }
}

TEST_F(LiquidacaoConversaoTest, ImprimePreviewsTheCurrentNote) {
    Conversao([&](TF_Recebimento_Titulo_Conversao& c) {
        Destino(c, 150);
        // Printed while the note still exists, since Cancela on the next line removes it. The page
        // survives because PreviaNotas kept a copy.
        Click(c.B_Imprime);
        Click(c.B_Cancela);
    });
    // Stops the test when nothing was previewed, as the checks below read the first entry of the
    // list.
    ASSERT_EQ(previas->size(), 1u);
    EXPECT_EQ((*previas)[0].PageCount(), 1);
    EXPECT_NE(TextosNotas((*previas)[0]).find("pagarei por esta única via de NOTA PROMISSÓRIA"),
              std::string::npos);
}

// The detail's code fields name what they point at when left (or chosen
// in their search), the original due date fills the due date of a new
// title, and the discount date waits for a discount.
TEST_F(LiquidacaoConversaoTest, TheDetailsFieldsNameTheirCodesAndTheDatesFollowTheirRules) {
    // The rows that the codes typed below point at. Currency 1 also gets a mask with four
    // decimals, so its effect on the amount fields can be recognised.
    for (const char* sql : {
             "INSERT INTO VELTA_FIN.REPRESENTANTE (SEQUENCIAL_REPRESENTANTE,"
             " CODIGO_REPRESENTANTE, NOME) VALUES (7, 7, 'Agente Sete')",
             "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO)"
             " VALUES (4, 'Carteira')",
             "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (2, 'Banco Dois')",
             "UPDATE VELTA_FIN.INDICE SET MASCARA = '#,##0.0000' WHERE CODIGO_INDICE = 1",
         })
        base_.Db().ExecSQL(sql);
    Conversao([&](TF_Recebimento_Titulo_Conversao& c) {
        ui->ExpectModal("TF_Recebimento_Titulo_Conversao_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(f);
            db::Query& q = c.Q_Titulo_Destino;
            // The control is held by reference, so a case works on the dialog's own field and must
            // not outlive the detail `d`.
            struct Caso {
                ui::WinControl& campo;
                const char* codigo;
                const char* coluna;
                const char* nome;
            };
            // The name is looked up when the code field is left, so the focus moves to edNumero
            // after each code. The field edNumero is used because it is not one of the cases
            // itself.
            for (const Caso& k :
                 {Caso{d.edLocal, "2", "RAZAO_SOCIAL_EMPRESA_ORIGEM", "Outra Empresa"},
                  Caso{d.edEspecie, "DM", "DESCRICAO_ESPECIE_TITULO", "Duplicata"},
                  Caso{d.edAgente, "7", "RAZAO_SOCIAL_REPRESENTANTE", "Agente Sete"},
                  Caso{d.edEmpenho, "10", "DESCRICAO_EMPENHO", "Vendas"},
                  Caso{d.edCobranca, "4", "DESCRICAO_ESPECIE_COBRANCA", "Carteira"},
                  Caso{d.edMoeda, "1", "DESCRICAO_INDICE", "Real"}}) {
                Fill(k.campo, k.codigo);
                Focus(d.edNumero);
                EXPECT_EQ(q.FieldByName(k.coluna).AsString(), k.nome) << k.coluna;
            }
            // The currency was the last case of the loop, and its mask has been carried over to
            // the fine's display format.
            EXPECT_EQ(q.FieldByName("MULTA").DisplayFormat(), "#,##0.0000");
            // The bank through its search (F3): the chosen code and its name.
            F_PesquisaGlobal = ui::App().CreateForm<TF_PesquisaGlobal>();
            ui->ExpectModal("TF_PesquisaGlobal", [&](ui::Form& p) {
                auto& pesquisa = dynamic_cast<TF_PesquisaGlobal&>(p);
                // The assertion returns from this handler only, not from the test. With the row
                // found, B_OK takes bank 2 as the chosen code.
                ASSERT_TRUE(pesquisa.Query.Locate("Código", rtl::Variant(2.0)));
                Click(pesquisa.B_OK);
            });
            // F3 searches for the field that has the focus, so the bank has to be entered before
            // the key is pressed.
            Focus(d.edBanco);
            PressKey(d, ui::VK_F3);
            EXPECT_EQ(q.FieldByName("CODIGO_BANCO").AsInteger(), 2);
            EXPECT_EQ(d.txBanco.Caption(), "Banco Dois");
            // A new title's original due date is its due date.
            q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(hoje + 45);
            // Writing the field does not run the rule; entering the control and leaving it does.
            // The due date then follows to the same day and is closed to typing for a new title.
            Focus(d.edVencOriginal);
            Focus(d.edNumero);
            EXPECT_EQ(q.FieldByName("DATA_VENCIMENTO").AsDateTime(), hoje + 45);
            EXPECT_FALSE(d.edVencimento.Enabled());
            // No discount: the discount date is cleared and closed.
            q.FieldByName("DATA_DESCONTO").SetAsDateTime(hoje + 10);
            // Entering the date without a discount is enough to clear the value written before and
            // to close the control.
            Focus(d.edDataDesconto);
            EXPECT_TRUE(q.FieldByName("DATA_DESCONTO").IsNull());
            EXPECT_FALSE(d.edDataDesconto.Enabled());
            // Going back to the discount opens the date again, so a user who now enters a discount
            // can also give its date.
            Focus(d.edDesconto);
            EXPECT_TRUE(d.edDataDesconto.Enabled());
            // The test created the search form itself, so it frees it and clears the global
            // pointer; left set, the pointer would lead later tests to a freed form.
            ui::Free(F_PesquisaGlobal);
            F_PesquisaGlobal = nullptr;
            // The detail still holds the changes made above. Answering no discards them, so
            // Cancela finds no destination to delete.
            ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
            Click(d.B_Sair);
        });
        Click(c.B_Adiciona);
        Click(c.B_Cancela);
    });
}

// Two notes: one due on 5 March 2025 for 1,234.56 standing for a settled
// title, one standing for none.
TEST_F(LiquidacaoConversaoTest, ThePromissoryNotePages) {
    // Receipt 7 settles title 901 at 98.50 net of 100 gross and is linked to note 41. Note 42 has
    // no link, which gives the two kinds of page.
    for (const char* sql : {
             "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
             " NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO)"
             " VALUES (41, 1, 'NP-41', 10, 1234.56, TO_DATE('03/02/2025', 'DD/MM/YYYY'),"
             " TO_DATE('05/03/2025', 'DD/MM/YYYY'))",
             "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
             " NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO)"
             " VALUES (42, 1, 'NP-42', 10, 7, TO_DATE('03/02/2025', 'DD/MM/YYYY'),"
             " TO_DATE('21/12/2025', 'DD/MM/YYYY'))",
             "INSERT INTO VELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO_TITULO,"
             " SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (7, 901, 100, 98.5)",
             "INSERT INTO VELTA_FIN.LINK_RECEBIMENTO_NOTA VALUES (1, 7, 41)",
         })
        base_.Db().ExecSQL(sql);
    // The report finds its notes through the key list in slot 0, so the list must be written
    // before Documento is called, and the same slot is cleared at the end.
    GravaClausulaIn(0, {rtl::Variant(41.0), rtl::Variant(42.0)});
    TF_RRelatorioNotaPromissoria notas;
    const report::Document d = notas.Documento();
    // Two keys, two pages. The test stops here otherwise, because the checks below ask for pages 0
    // and 1.
    ASSERT_EQ(d.PageCount(), 2);
    EXPECT_DOUBLE_EQ(d.PageWidth(0), 210.08);
    EXPECT_DOUBLE_EQ(d.PageHeight(0), 137.58);
    ComparaNotas("notas_promissorias.txt", TextosNotas(d));
    // The first note lists its linked title, the second only the frame.
    const auto tem = [&](int pagina, const std::string& texto) {
        const auto t = d.Texts(pagina);
        return std::find(t.begin(), t.end(), texto) != t.end();
    };
    EXPECT_TRUE(tem(0, "Nota Promissória referente ao(s) Título(s) :"));
    // The note lists the receipt's net amount, 98.5, and not its gross 100.
    EXPECT_TRUE(tem(0, "98,50"));
    EXPECT_FALSE(tem(1, "Nota Promissória referente ao(s) Título(s) :"));
    EXPECT_TRUE(tem(1, "Número Título"));

    // With the key list emptied, the notes of the previous call must not come back; at most one
    // page may remain.
    LimpaClausulaIn(0);
    EXPECT_LE(notas.Documento().PageCount(), 1);
}

// Calls the static text helpers directly, so it needs neither a database nor a screen.
TEST(NotaPromissoriaTest, WordsFillTheirLinesWithStars) {
    const std::string data =
        TF_RRelatorioNotaPromissoria::DataPorExtenso(rtl::EncodeDate(2025, 3, 5));
    EXPECT_EQ(data.rfind("cinco dia(s) do mês de Março do ano de dois mil", 0), 0u) << data;
    // The words fit in the first line with room to spare, so stars fill what is left of it and the
    // second line stays empty.
    const auto linhas = TF_RRelatorioNotaPromissoria::DuasLinhas("dez reais", 100);
    EXPECT_EQ(linhas.first.rfind("dez reais * *", 0), 0u);
    EXPECT_EQ(linhas.second, "");
    // An empty text is filled with stars from its first position.
    EXPECT_EQ(TF_RRelatorioNotaPromissoria::Preenche("", 20).rfind(" * *", 0), 0u);
}

}  // namespace
