// The PIX pages of the payment-modality dialog driven headless on the real
// schema: what may be typed for each key kind, the checks when a key is
// left and before a row is stored, the upper-cased key, the Itaú page
// emptying the key on a change of kind, the Banrisul bank-data lock, and a
// Banrisul PIX row saved from the list.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TituloPagarUi.h"
#include "payables/ChavePix.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;
using namespace velta::ui;
using velta::payables::TipoChavePix;

namespace {

using DialogoPix = TF_Titulo_Pagar_Detalhe_Modalidade;

const char* const kRecusaEmail = "O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.";
const char* const kRecusaCpf =
    "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.";

class ChavePixTest : public TituloPagarUi {
protected:
    ChavePixTest() {
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO,"
            " LEIAUTE_PAGFOR) VALUES (41, 'Banrisul', '/r', 'CNAB 240'), (237, 'Bradesco', '/r',"
            " 'CNAB 240'), (341, 'Itau', '/r', 'CNAB 240'), (637, 'Sofisa', '/r', 'CNAB 240')");
    }
    // A new modality row of title 1 on the tab of `banco` with code `codigo`;
    // `acao` runs on it; unless it saved the row, the dialog closes without.
    void NaLinhaPix(int banco, const char* codigo,
                    const std::function<bool(DialogoPix&, db::Dataset&)>& acao) {
        NaAbaDoTitulo(&TF_Titulo_Pagar_Detalhe::TabSheet4, [&](TF_Titulo_Pagar_Detalhe& d) {
            ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Form&) {
                DialogoPix& m = *F_Titulo_Pagar_Detalhe_Modalidade;
                db::Dataset& q = d.Q_Titulo_Modalidade;
                q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsFloat(banco);
                m.leiaute_pagfor = "CNAB 240";
                m.MostraTabBanco();
                q.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(codigo);
                m.AjustaCamposModalidade();
                // The paying bank's exit would apply the code's presets again.
                Focus(m.edtValor);
                if (acao(m, q))
                    return;
                ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(IDNO);
                Click(m.B_Sair);
            });
            Click(d.SpeedButton1);
        });
    }
    // Types `texto` into the empty key edit and leaves it for `saida`.
    void Digita(DialogoPix& m, CustomEdit& chave, const std::string& texto, WinControl& saida) {
        Fill(chave, "");
        TypeText(m, texto);
        Focus(saida);
    }
};

TEST(ChavePix, KindsLimitWhatIsTypedAndWhatPasses) {
    struct Caso {
        TipoChavePix tipo;
        const char* chave;
        const char* recusa;  // nullptr passes
    };
    const Caso casos[] = {
        {TipoChavePix::CpfCnpj, "123456789012", kRecusaCpf},
        {TipoChavePix::CpfCnpj, "12345678901", nullptr},
        {TipoChavePix::CpfCnpj, "12345678000190", nullptr},
        {TipoChavePix::CpfCnpj, "  ", nullptr},
        {TipoChavePix::Email, "pix.fornecedor.com", kRecusaEmail},
        {TipoChavePix::Email, "pix@fornecedor.com", nullptr},
        {TipoChavePix::Telefone, "+5551999", nullptr},
        {TipoChavePix::Aleatoria, "qualquer", nullptr},
    };
    for (const Caso& c : casos) {
        const auto r = payables::RecusaChavePix(c.tipo, c.chave);
        EXPECT_EQ(r.value_or("-"), c.recusa != nullptr ? c.recusa : "-") << c.chave;
    }
    EXPECT_EQ(payables::TamanhoChavePix(TipoChavePix::Telefone), 14);
    EXPECT_EQ(payables::TamanhoChavePix(TipoChavePix::Email), 77);
    EXPECT_EQ(payables::TamanhoChavePix(TipoChavePix::CpfCnpj), 14);
    EXPECT_EQ(payables::TamanhoChavePix(TipoChavePix::Aleatoria), 40);
    EXPECT_EQ(payables::TamanhoChavePix(TipoChavePix::Nenhum), 40);
    EXPECT_EQ(payables::TipoChavePixDoCodigo("05"), TipoChavePix::Nenhum);
    EXPECT_EQ(payables::TipoChavePixDoCodigo("03"), TipoChavePix::CpfCnpj);
}

TEST_F(ChavePixTest, TypingAndLeavingAKeyOnTheBradescoPage) {
    NaLinhaPix(237, "45", [&](DialogoPix& m, db::Dataset& q) {
        m.Controle<PageControl>("pgFormaLancBradesco").ClickTab(&m.Controle<TabSheet>("TabPix"));
        auto& tipo = m.Controle<DBRadioGroup>("cxDBRG_tipo_chave_pix");
        auto& chave = m.Controle<CustomEdit>("DBM_chave_pix");
        auto& qr = m.Controle<CustomEdit>("DBM_pix_qrcode");
        auto& saida = m.edtValor;
        // A telephone: digits only, "+55" before them, eleven at most.
        tipo.ClickItem(0);
        Digita(m, chave, "(51) 99887-7665-49x", saida);
        EXPECT_EQ(q.FieldByName("CHAVE_PIX").AsString(), "+5551998877665");
        // CPF/CNPJ: the key stays on this page; 12 digits are refused and
        // the focus stays on the key.
        tipo.ClickItem(2);
        EXPECT_EQ(chave.Text(), "+5551998877665");
        ui->ExpectMessage(kRecusaCpf);
        Digita(m, chave, "1234.5678-9012", saida);
        EXPECT_TRUE(chave.Focused());
        Digita(m, chave, "12345678901", saida);
        EXPECT_EQ(q.FieldByName("CHAVE_PIX").AsString(), "12345678901");
        // E-mail: refused without "@", stored in upper case with it.
        tipo.ClickItem(1);
        ui->ExpectMessage(kRecusaEmail);
        Digita(m, chave, "pix.fornecedor.com", saida);
        Digita(m, chave, "pix@fornecedor.com", saida);
        EXPECT_EQ(q.FieldByName("CHAVE_PIX").AsString(), "PIX@FORNECEDOR.COM");
        // A random key: upper case, forty characters at most.
        tipo.ClickItem(3);
        Digita(m, chave, "123e4567-e89b-12d3-a456-426614174000abcdefgh", saida);
        EXPECT_EQ(q.FieldByName("CHAVE_PIX").AsString(),
                  "123E4567-E89B-12D3-A456-426614174000ABCD");
        // The QR code is stored as typed.
        q.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("47");
        m.AjustaCamposModalidade();
        Fill(qr, "00020126br.gov.bcb.pix");
        Focus(saida);
        EXPECT_EQ(q.FieldByName("PIX_QRCODE").AsString(), "00020126br.gov.bcb.pix");
        return false;
    });
}

TEST_F(ChavePixTest, ItauEmptiesTheKeyOnAChangeOfKindAndGravaChecksTheRowsKey) {
    NaLinhaPix(341, "45", [&](DialogoPix& m, db::Dataset& q) {
        m.Controle<PageControl>("pgFormaLancItau").ClickTab(&m.Controle<TabSheet>("tbPIX"));
        auto& tipo = m.Controle<DBRadioGroup>("cxTipoChave");
        auto& chave = m.Controle<CustomEdit>("memoChave");
        tipo.ClickItem(1);
        Digita(m, chave, "pix@fornecedor.com", m.edtValor);
        EXPECT_EQ(q.FieldByName("CHAVE_PIX").AsString(), "PIX@FORNECEDOR.COM");
        tipo.ClickItem(2);
        EXPECT_EQ(chave.Text(), "");
        EXPECT_TRUE(q.FieldByName("CHAVE_PIX").AsString().empty());
        // "&Grava" checks the row's key whichever tab shows it.
        q.FieldByName("TIPO_CHAVE").SetAsString("02");
        q.FieldByName("CHAVE_PIX").SetAsString("sem.arroba");
        ui->ExpectMessage(kRecusaEmail);
        Click(m.B_Grava);
        EXPECT_EQ(q.State(), db::DatasetState::Insert);
        return false;
    });
}

TEST_F(ChavePixTest, BanrisulLocksThePayeesBankDataForAKeyAndSavesTheRow) {
    NaLinhaPix(41, "45", [&](DialogoPix& m, db::Dataset& q) {
        auto& banco = m.Controle<DBEdit>("edtBanrisulBancoFornecedor");
        auto& botao = m.Controle<SpeedButton>("btnBanrisulBancoFornecedor");
        m.ckb_Banrisul_tipo_chave_pix.ClickItem(4);
        EXPECT_FALSE(banco.ReadOnly());
        EXPECT_TRUE(botao.Enabled());
        m.ckb_Banrisul_tipo_chave_pix.ClickItem(0);
        EXPECT_EQ(q.FieldByName("TIPO_CHAVE").AsString(), "01");
        EXPECT_TRUE(banco.ReadOnly());
        EXPECT_FALSE(botao.Enabled());
        Digita(m, m.edt_Banrisul_chave_pix, "51998877665", m.edtValor);
        EXPECT_EQ(q.FieldByName("CHAVE_PIX").AsString(), "+5551998877665");
        m.Controle<DBRadioGroup>("ckb_Banrisul_tipo_conta_pix").ClickItem(0);
        Fill(m.edtValor, "250");
        Click(m.B_Grava);
        return true;
    });
    EXPECT_EQ(Texto("SELECT TIPO_CHAVE || ' ' || CHAVE_PIX || ' ' || CODIGO_COMPENSACAO FROM"
                    " VELTA_FIN.TITULO_PAGAR_MODALIDADE"),
              "01 +5551998877665 009");
}

}  // namespace
