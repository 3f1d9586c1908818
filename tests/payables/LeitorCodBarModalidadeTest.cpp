// The serial barcode reader of the payment-modality dialog, driven through a
// pseudo-terminal on the real schema: a line lands trimmed in the barcode
// edit of the row's paying bank and splits there like a typed code, a row
// without a bank refuses it, the lamps follow the port, and a port that
// does not open is reported once per showing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "LinhasBancos.h"
#include "TituloPagarUi.h"
#include "framework/global/FilesShell.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/dataset/Field.h"
#include "receivables/settlement/LeitorCheque.h"
#include "support/serial/PseudoTerminal.h"

using namespace velta;
using namespace velta::test;
using namespace velta::ui;

namespace {

using DialogoLeitor = TF_Titulo_Pagar_Detalhe_Modalidade;

const std::string kCodigoLidoBB = "00192100000000123450000002000000000000001817";

class LeitorCodBarTest : public TituloPagarUi {
protected:
    LeitorCodBarTest() {
        setenv("VELTA_SERIAL_COM7", pty_.DevicePath().c_str(), 1);
        setenv("VELTA_SERIAL_COM9", "/nonexistent/ttyCodBar", 1);
        for (const char* sql : {
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO,"
                 " LEIAUTE_PAGFOR) VALUES (1, 'Brasil', '/r', 'CNAB 240'), (33, 'Santander',"
                 " '/r', 'CNAB 240'), (422, 'Safra', '/r', 'CNAB 240')",
                 "INSERT INTO VELTA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO,"
                 " CODIGO_BARRA_PADRAO) VALUES (7, 1, 'Boleto BB', 1)",
                 "INSERT INTO VELTA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR,"
                 " CODIGO_BANCO, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES"
                 " (1, 7, 1, 0, 1, 'VALOR_DOCUMENTO', 'Valor', 10, 10)",
             })
            base_.Db().ExecSQL(sql);
    }
    ~LeitorCodBarTest() override {
        for (const char* v : {"VELTA_SERIAL_COM7", "VELTA_SERIAL_COM9"})
            unsetenv(v);
    }
    void Leitor(const std::string& porta) {
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR,"
            " PORTA_LEITOR, BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR,"
            " PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR) VALUES (1, '" +
            NomeEstacao() + "', 'S', '" + porta + "', 9600, 8, 1, 'Nenhum', 'Nenhum')");
    }
    // A new modality row of title 1 in the dialog; `acao` runs on it, then
    // the dialog closes without saving. `mensagem`: what the showing says.
    void NaLinhaLida(const std::function<void(DialogoLeitor&, db::Dataset&)>& acao,
                     const std::string& mensagem = {}) {
        NaAbaDoTitulo(&TF_Titulo_Pagar_Detalhe::TabSheet4, [&](TF_Titulo_Pagar_Detalhe& d) {
            if (!mensagem.empty())
                ui->ExpectMessage(mensagem);
            ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Form&) {
                acao(*F_Titulo_Pagar_Detalhe_Modalidade, d.Q_Titulo_Modalidade);
                ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(IDNO);
                Click(F_Titulo_Pagar_Detalhe_Modalidade->B_Sair);
            });
            Click(d.SpeedButton1);
        });
    }
    // The reader sends a line; the dialog's timer reads it.
    void Le(const std::string& linha) {
        pty_.Send(linha + "\r\n");
        AdvanceClock(ui.Backend(), 60);
    }
    static void Banco(DialogoLeitor& m, db::Dataset& q, int banco, const char* codigo) {
        q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsFloat(banco);
        m.leiaute_pagfor = "CNAB 240";
        m.MostraTabBanco();
        q.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(codigo);
        m.AjustaCamposModalidade();
    }

    PseudoTerminal pty_;
};

TEST_F(LeitorCodBarTest, ALineLandsTrimmedInThePayingBanksBarcodeEdit) {
    Leitor("COM7");
    NaLinhaLida([&](DialogoLeitor& m, db::Dataset& q) {
        ASSERT_TRUE(m.LeitorAtivo());
        for (const char* rotulo : {"lblCodBarBrd", "Label269", "LblLeitorCodBarSicoob",
                                   "lblSafraLeitorCodBarraDesativado"})
            EXPECT_EQ(m.Controle<Label>(rotulo).Caption(), "Leitor CodBar ativado") << rotulo;
        struct Caso {
            int banco;
            const char* codigo;
            const char* edit;
            std::string lido;
        };
        const Caso casos[] = {
            {33, "11", "edtCodBarraSantanderCtaTriComCodigoBarra",
             "81620000001234500012027123112345678901234567"},
            {33, "31", "edtCodBarSantander", kLinhasBancos[3].codigo},
            {422, "31", "edtSafraCodBarraTT", kLinhasBancos[0].codigo},
        };
        for (const Caso& c : casos) {
            Banco(m, q, c.banco, c.codigo);
            Le("  " + c.lido + "  ");
            EXPECT_EQ(m.Controle<CustomEdit>(c.edit).Text(), c.lido) << c.edit;
        }
        // The utility code and the Santander slip reached the row, checked.
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), 123.45);
        EXPECT_EQ(q.FieldByName("CODIGO_BARRA_BOLETO").AsString(), kLinhasBancos[3].codigo);
        // A code read with one wrong digit is refused as a typed one is.
        Banco(m, q, 33, "31");
        std::string errado = kLinhasBancos[5].codigo;
        errado[12] = errado[12] == '0' ? '1' : '0';
        ui->ExpectMessage(
            "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não "
            "confere!");
        Le(errado);
        EXPECT_EQ(q.FieldByName("CODIGO_BARRA_BOLETO").AsString(), kLinhasBancos[3].codigo);
        auto& santander = m.Controle<CustomEdit>("edtCodBarSantander");
        EXPECT_EQ(m.ActiveControl(), &santander);
        santander.SetText("");
        // Without a paying bank the line is refused and the row kept.
        q.FieldByName("CODIGO_BANCO_MODALIDADE").Clear();
        ui->ExpectMessage("Atenção!\nInforme o Banco da Modalidade para Ler o Codbar!");
        Le("123");
        EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO").AsString(), "31");
        // A Banco do Brasil slip read and split by its layout.
        Banco(m, q, 1, "31");
        q.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsFloat(1);
        q.FieldByName("ID_TIPO_CODBAR").SetAsFloat(7);
        Le(kCodigoLidoBB);
        auto& codigo = m.Controle<Edit>("edtCodBarBB");
        EXPECT_EQ(codigo.Text(), kCodigoLidoBB);
        Focus(codigo);
        PressKey(m, 13);
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_DOCUMENTO").AsFloat(), 123.45);
    });
}

TEST_F(LeitorCodBarTest, APortThatDoesNotOpenIsReportedAtEachShowing) {
    Leitor("COM9");
    for (int vez = 0; vez < 2; ++vez)
        NaLinhaLida(
            [&](DialogoLeitor& m, db::Dataset&) {
                EXPECT_FALSE(m.LeitorAtivo());
                // The lamps never lit: the design captions stand.
                EXPECT_EQ(m.Controle<Label>("lblCodBarBrasil").Caption(), "Leitor CodBar");
                EXPECT_EQ(m.Controle<Label>("lblCodBarBrd").Caption(), "Leitor CodBar desativado");
                EXPECT_TRUE(m.B_Leitor.Visible());
            },
            settlement::kMensagemConexaoLeitor);
}

}  // namespace
