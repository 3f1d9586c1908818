// The payment-modality rows of a payable title driven headless on the real
// schema: the open balance they leave (VALOR_CARTEIRA), the amount a new
// row proposes, the dialog's paying bank and Banrisul refusals, the update
// of the supplier's account, and the bank rules before a row is stored.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TituloPagarUi.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

// Adds to the title-screen fixture a supplier account and a set of paying banks, plus a shortcut
// into the modality tab. GoogleTest builds a fresh fixture object for each test, so this setup
// runs again before every one of them.
class ModalidadePagarTest : public TituloPagarUi {
protected:
    ModalidadePagarTest() {
        // The UPDATE has no WHERE, so it gives every supplier already in the base the same
        // account. The first test expects that account in a new row, and the last one expects it
        // overwritten. Bank 104 is the only one without a remittance path and layout: it exists in
        // the table, yet the dialog must answer that it was not found.
        for (const char* sql : {
                 "UPDATE VELTA_MAT.FORNECEDOR SET CODIGO_BANCO = 341, CODIGO_AGENCIA = '1500',"
                 " CONTA_CORRENTE_FORNECEDOR = '998877'",
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO,"
                 " LEIAUTE_PAGFOR) VALUES (341, 'Itau', '/remessa', 'CNAB 240'), (41,"
                 " 'Banrisul', '/remessa', 'CNAB 240'), (237, 'Bradesco', '/remessa', 'CNAB 240'),"
                 " (33, 'Santander', '/remessa', 'CNAB 240'), (756, 'Sicoob', '/remessa',"
                 " 'CNAB 240'), (104, 'Caixa', NULL, NULL)",
             })
            base_.Db().ExecSQL(sql);
    }
    // "&Altera" on the title with its modality tab open.
    void NaAba(const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        NaAbaDoTitulo(&TF_Titulo_Pagar_Detalhe::TabSheet4, acao);
    }
    double Banco(const std::string& sql) { return Numero(sql); }
};

// Follows the balance through a payment, a stored modality row and the bank's rejection of that
// row: 800 after the payment, 500 after a row of 300, and then the full proposal again.
TEST_F(ModalidadePagarTest, RowsLeaveTheOpenBalanceAndANewRowProposesTheRest) {
    // The movement goes in first because the payment refers to it by number 1. The payment takes
    // 200 off title 1, which is why 800 is expected as the open balance below.
    for (const char* sql : {
             "INSERT INTO VELTA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, DATA,"
             " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, USUARIO_CRIACAO, DATA_CRIACAO)"
             " VALUES (1, TRUNC(SYSDATE) - 5, 'CH', 77, 'CAIXA', TRUNC(SYSDATE) - 5)",
             "INSERT INTO VELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO,"
             " SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, CODIGO_TIPO_BAIXA,"
             " USUARIO, DATA_CRIACAO, VALOR_LIQUIDO, VALOR_BRUTO, MOEDA_PAGAMENTO) VALUES"
             " (1, 1, 1, TRUNC(SYSDATE) - 5, 'BX', 'CAIXA', TRUNC(SYSDATE) - 5, 200, 200, 1)",
         })
        base_.Db().ExecSQL(sql);
    NaAba([this](TF_Titulo_Pagar_Detalhe& d) {
        // The dialog object is dereferenced here, before the click that shows it, so it must
        // already exist once the tab is open.
        TF_Titulo_Pagar_Detalhe_Modalidade& m = *F_Titulo_Pagar_Detalhe_Modalidade;
        EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_CARTEIRA FROM VELTA_FIN.TITULO_PAGAR"), 800);
        // Read before any modality row exists. Both openings of the dialog are compared with this
        // same amount.
        const double atualizado = lista->Q_TituloPagar.FieldByName("VALOR_ATUALIZADO").AsFloat();
        // The handler is registered first and runs while the dialog is open, that is, inside the
        // later click on SpeedButton1. Registering it after the click would be too late.
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
            // The dialog edits the detail form's own dataset, so its row can be checked through
            // this query while the dialog is open.
            db::Query& q = d.Q_Titulo_Modalidade;
            EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), atualizado);
            EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO").AsString(), "01");
            // The supplier's account comes with the new row.
            EXPECT_EQ(q.FieldByName("CONTA_CORRENTE_FORNECEDOR").AsString(), "998877");
            Fill(m.DBEdit2, "104");
            ui->ExpectMessage("Banco não Localizado! Por favor, verifique!");
            // Moving the focus away from the bank field is what sets off the lookup, so the
            // message has to be expected between the Fill and this line. A refused bank leaves the
            // Itaú tab hidden.
            Focus(m.edtValor);
            EXPECT_FALSE(m.TabItau.TabVisible());
            Fill(m.DBEdit2, "341");
            Focus(m.edtValor);
            EXPECT_TRUE(m.TabItau.TabVisible());
            EXPECT_EQ(q.FieldByName("BANCO_MODALIDADE").AsString(), "Itau");
            Fill(m.edtValor, "1500");
            ui->ExpectMessage("O valor a pagar não pode ser maior que o valor do título!");
            Click(m.B_Grava);
            // The refusal of 1500 must keep the row in insert mode, so that the same row can be
            // corrected to 300 and saved without reopening the dialog.
            EXPECT_EQ(q.State(), db::DatasetState::Insert);
            Fill(m.edtValor, "300");
            Click(m.B_Grava);
        });
        Click(d.SpeedButton1);
        // A sum of exactly 300 also shows that the refused 1500 left nothing behind. The balance
        // then falls from 800 to 500.
        EXPECT_DOUBLE_EQ(Banco("SELECT SUM(VALOR) FROM VELTA_FIN.TITULO_PAGAR_MODALIDADE"), 300);
        EXPECT_DOUBLE_EQ(Banco("SELECT VALOR_CARTEIRA FROM VELTA_FIN.TITULO_PAGAR"), 500);
        // A rejected row no longer counts.
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO,"
            " SEQUENCIAL_TITULO_PAGAR, RETORNO, ID_TITULO_PAGAR_MODALIDADE) SELECT 1, 1, 'R',"
            " ID_TITULO_PAGAR_MODALIDADE FROM VELTA_FIN.TITULO_PAGAR_MODALIDADE");
        // The payment item with return 'R' is tied to the row of 300. If that row still counted,
        // the proposal would be 300 lower than the amount read at the start.
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
            EXPECT_DOUBLE_EQ(d.Q_Titulo_Modalidade.FieldByName("VALOR").AsFloat(), atualizado);
            // Answering No abandons the proposed row, so leaving the dialog does not store it.
            ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::IDNO);
            Click(m.B_Sair);
        });
        Click(d.SpeedButton1);
    });
}

// Works on the dataset directly, without the dialog, so the rules are seen to act when the row is
// posted and not through the form's buttons.
TEST_F(ModalidadePagarTest, TheBanksRulesBeforeARowIsStored) {
    struct Caso {
        const char* nome;
        std::function<void(db::Dataset&)> preenche;
        const char* recusa;  // nullptr: stored
        // Called without a null check, so every case that expects the row to be stored must supply
        // it. Refused cases leave it null.
        std::function<void(db::Dataset&)> confere;
    };
    const auto texto = [](db::Dataset& q, const char* c) { return q.FieldByName(c).AsString(); };
    const Caso casos[] = {
        {"Bradesco QR code without the code",
         [](db::Dataset& q) {
             q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsFloat(237);
             q.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("47");
             q.FieldByName("FINALIDADE_DOC").SetAsString("1");
         },
         "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a "
         "modalidade 47.\nFavor Verificar!",
         nullptr},
        {"Itaú QR code with its code",
         [](db::Dataset& q) {
             q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsFloat(341);
             q.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("47");
             q.FieldByName("FINALIDADE_DOC").SetAsString("1");
             // Only the code is added here; the account type is left unset, so the "01" checked
             // afterwards has to be filled in by the dataset's own handling.
             q.FieldByName("PIX_QRCODE").SetAsString("00020126");
         },
         nullptr, [&](db::Dataset& q) { EXPECT_EQ(texto(q, "TIPO_CONTA"), "01"); }},
        {"Bradesco account with a point",
         [](db::Dataset& q) {
             q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsFloat(341);
             q.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("31");
             // The paying bank is 341 and only the supplier's bank is 237, so the account check
             // follows the supplier's bank, not the payer's.
             q.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsFloat(237);
             q.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString("12.345");
         },
         "Atenção! A Conta Corrente informada(12.345) possui caracteres especiais. Verifique o "
         "cadastro de Entidades!",
         nullptr},
        {"Bradesco account of 8 digits",
         [](db::Dataset& q) {
             q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsFloat(341);
             q.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("31");
             q.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsFloat(237);
             // These are all plain digits, yet the refusal is the same as for the point: the
             // length counts too. Seven digits pass in the next case and eight do not.
             q.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString("12345678");
         },
         "Atenção! A Conta Corrente informada(12345678) possui caracteres especiais. Verifique "
         "o cadastro de Entidades!",
         nullptr},
        {"Bradesco account takes its digits",
         [](db::Dataset& q) {
             q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsFloat(341);
             q.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("31");
             q.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsFloat(237);
             // The four digits are padded on the left to seven, so that the weights 2, 7, 6, 5, 4,
             // 3, 2 line up and the leading 1 meets weight 5. The seven-digit account below uses
             // the same weights without padding.
             q.FieldByName("CODIGO_AGENCIA_FORNECEDOR").SetAsString("1234");
             q.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString("1234567");
         },
         nullptr,
         [&](db::Dataset& q) {
             // 0001234: 0*2+0*7+0*6+1*5+2*4+3*3+4*2 = 30, 30 mod 11 = 8, 11 - 8 = 3.
             EXPECT_EQ(texto(q, "DIGITO_AGENCIA_FORNECEDOR"), "3");
             // 1234567: 2+14+18+20+20+18+14 = 106, 106 mod 11 = 7, 11 - 7 = 4.
             EXPECT_EQ(texto(q, "DIGITO_CONTA_FORNECEDOR"), "4");
         }},
        {"Santander credit loses its barcode",
         [](db::Dataset& q) {
             q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsFloat(33);
             // The barcode does not block the row: it is stored with the field emptied.
             q.FieldByName("CODIGO_BARRA_BOLETO")
                 .SetAsString("34191790010104351004791020150008291070026000");
         },
         nullptr,
         [&](db::Dataset& q) { EXPECT_TRUE(q.FieldByName("CODIGO_BARRA_BOLETO").IsNull()); }},
        {"Sicoob slip without payment date",
         [](db::Dataset& q) {
             q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsFloat(756);
             q.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("11");
             // A single digit is enough as a barcode here, since the next case is stored with the
             // same value. What this case lacks is the payment date.
             q.FieldByName("CODIGO_BARRA_BOLETO").SetAsString("8");
             q.FieldByName("DATA_VENCIMENTO_BOLETO").SetAsFloat(46000);
         },
         "Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.", nullptr},
        {"Sicoob slip takes the paying bank",
         [](db::Dataset& q) {
             q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsFloat(756);
             q.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("11");
             q.FieldByName("CODIGO_BARRA_BOLETO").SetAsString("8");
             q.FieldByName("DATA_VENCIMENTO_BOLETO").SetAsFloat(46000);
             q.FieldByName("DATA_PAGAMENTO_BOLETO").SetAsFloat(46000);
             q.FieldByName("NUMERO_REFERENCIA_TRIBUTO").SetAsString("77");
         },
         nullptr,
         [&](db::Dataset& q) {
             // The case sets only CODIGO_BANCO_MODALIDADE, so 756 must have been copied from it.
             // The tax reference 77 is cleared on the way.
             EXPECT_EQ(texto(q, "CODIGO_BANCO"), "756");
             EXPECT_TRUE(q.FieldByName("NUMERO_REFERENCIA_TRIBUTO").IsNull());
         }},
    };
    NaAba([&](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& q = d.Q_Titulo_Modalidade;
        for (const Caso& c : casos) {
            // Adds the case name to any failure inside this pass of the loop, since all cases
            // share the same assertions.
            SCOPED_TRACE(c.nome);
            q.Insert();
            q.FieldByName("VALOR").SetAsFloat(10);
            c.preenche(q);
            if (c.recusa != nullptr) {
                ui->ExpectMessage(c.recusa);
                // The refusal is a message followed by an abort exception, so both are checked.
                // The row is still being inserted at this point, and Cancel discards it before the
                // next case begins.
                EXPECT_THROW(q.Post(), rtl::EAbort);
                q.Cancel();
                continue;
            }
            q.Post();
            // The checks read the current row, so they must come before CancelUpdates, which drops
            // the posted row and keeps it from reaching the following cases.
            c.confere(q);
            q.CancelUpdates();
        }
    });
}

// Two refused saves, then a supplier update that must survive although the modality row itself is
// abandoned.
TEST_F(ModalidadePagarTest, BanrisulRefusalsAndTheSuppliersAccount) {
    NaAba([this](TF_Titulo_Pagar_Detalhe& d) {
        TF_Titulo_Pagar_Detalhe_Modalidade& m = *F_Titulo_Pagar_Detalhe_Modalidade;
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
            Fill(m.DBEdit2, "41");
            Focus(m.edtValor);
            // A failed ASSERT returns only from this handler, not from the whole test.
            ASSERT_TRUE(m.tabBanrisul.TabVisible());
            Fill(m.edtValor, "100");
            m.rgpBanrisulCamaraCompensacao.ClickItem(2);
            ui->ExpectMessage(
                "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via "
                "PIX\"");
            Click(m.B_Grava);
            // Modality 45 satisfies the first rule, so the second save gets past it and stops at
            // the missing PIX type.
            Fill(m.edtModalidade, "45");
            ui->ExpectMessage(
                "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o "
                "campo \"Tipo PIX\" prenchido! Por favor verifique");
            Click(m.B_Grava);
            Fill(m.edtBancoFavorecido, "237");
            Fill(m.edtAgencia, "4321");
            Fill(m.edtConta, "55667");
            Fill(m.edtDigitoConta, "9");
            Fill(m.edtModalidade, "01");
            Focus(m.edtValor);
            // Both messages come from the one click on B_AtualizaCadForn, so they are expected in
            // the order shown: first the question, answered Yes, then the confirmation.
            ui->ExpectMessage(
                  "Confirma a atualização dos dados referente \r a banco, agência e "
                  "conta-corrente no cadastro do fornecedor?")
                .Answer(ui::IDYES);
            ui->ExpectMessage("Dados atualizados!");
            Click(m.B_AtualizaCadForn);
            ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::IDNO);
            Click(m.B_Sair);
        });
        Click(d.SpeedButton1);
    });
    // The setup had left 341, 1500 and 998877. The new values are in the table even though the
    // dialog was left with No, so the supplier update does not depend on saving the row.
    EXPECT_EQ(Texto("SELECT CODIGO_BANCO || '/' || CODIGO_AGENCIA || '/' ||"
                    " CONTA_CORRENTE_FORNECEDOR || '-' || DIGITO_CONTA_CORRENTE FROM"
                    " VELTA_MAT.FORNECEDOR"),
              "237/4321/55667-9");
    // Neither the two refused saves nor the abandoned dialog may leave a modality row.
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR_MODALIDADE"), 0);
}

}  // namespace
