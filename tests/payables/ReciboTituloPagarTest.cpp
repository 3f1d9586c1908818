// Payment receipts of the payable-title list ("&Recibo"): the selection
// rule, the six layouts against their golden pages, the payment day of
// layouts C and D and the refusals of a run.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "PaginasPagar.h"
#include "TituloPagarUi.h"
#include "framework/reports/U_Preview.h"
#include "payables/U_Titulo_Pagar_DataPagamento.h"
#include "platform/report/Document.h"
#include "platform/rtl/Variant.h"

using namespace velta;
using namespace velta::test;

namespace {

// Every page of a receipt run against its golden file; the dates of the
// run ("dd/mm/yyyy" and "d de MÊS de yyyy") read "<data>".
void ComparaRecibos(const report::Document& paginas, const std::string& nome) {
    ASSERT_GE(paginas.PageCount(), 1);
    const std::regex curta(R"(\d\d/\d\d/\d\d\d\d)");
    const std::regex longa(R"(\d\d de [A-ZÇ]+ de \d\d\d\d)");
    std::string texto;
    for (int p = 0; p < paginas.PageCount(); ++p) {
        texto += "--- página " + std::to_string(p + 1) + "\n";
        for (const std::string& t : paginas.Texts(p))
            texto +=
                std::regex_replace(std::regex_replace(t, longa, "<data>"), curta, "<data>") + "\n";
    }
    ComparaTextoPagar(texto, nome);
}

bool TemTextoRecibo(const report::Document& d, const std::string& texto) {
    for (int p = 0; p < d.PageCount(); ++p)
        for (const std::string& t : d.Texts(p))
            if (t.find(texto) != std::string::npos)
                return true;
    return false;
}

// Three creditors: supplier 10 with title 1 (1 000, settled by a bank
// payment two days ago) and title 3 (300, open, 100 paid that day);
// supplier 11 with title 2 (500, open, 250 paid that day); supplier 12
// with title 4 (80, never paid). Client 20 is not used by the payments.
class ReciboTituloPagarTest : public TituloPagarUi {
protected:
    ReciboTituloPagarTest() {
        for (const char* sql : {
                 "UPDATE VELTA_FIS.EMPRESA SET CGC = '11222333000181', TIPO_PESSOA = 'J',"
                 " CIDADE = 'Campo Grande', UF = 'MS', ENDERECO = 'Rua do Frigorifico',"
                 " NUMERO = '100', CEP = '79000000', TELEFONE = '(67) 3333-4444',"
                 " INSCRICAO_ESTADUAL = '283445566' WHERE CODIGO_EMPRESA = 1",
                 "UPDATE VELTA_MAT.FORNECEDOR SET CGC = '44555666000181', TIPO_PESSOA = 'J',"
                 " ENDERECO = 'Av. Pecuaria', NUMERO = '9', CIDADE = 'Dourados', UF = 'MS',"
                 " FONE = '6799990000', CODIGO_BANCO = 1, CODIGO_AGENCIA = '1234',"
                 " DIGITO_AGENCIA = '5', CONTA_CORRENTE_FORNECEDOR = '99887',"
                 " DIGITO_CONTA_CORRENTE = '1' WHERE CODIGO_FORNECEDOR = 10",
                 "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO,"
                 " ID_ENTIDADE, CGC, TIPO_PESSOA, CIDADE) VALUES (11, 'Fornecedor Dois', 'A',"
                 " 100, '12345678909', 'F', 'Maracaju')",
                 "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO,"
                 " ID_ENTIDADE) VALUES (12, 'Fornecedor Sem Pagamento', 'A', 100)",
                 "UPDATE VELTA_FIN.TITULO_PAGAR SET DATA_BAIXA = TRUNC(SYSDATE) - 2,"
                 " OBSERVACAO = 'Compra de sal' WHERE SEQUENCIAL_TITULO_PAGAR = 1",
                 "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                 " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_FORNECEDOR,"
                 " SEQUENCIAL_ESPECIE_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO,"
                 " DATA_VENCIMENTO_ORIGINAL, USUARIO_CRIACAO, ORIGEM, CODIGO_INDICE,"
                 " SITUACAO_APROVACAO)"
                 " SELECT K, 1, 1, N, F, 2, V, TRUNC(SYSDATE) - 10, TRUNC(SYSDATE) + 20,"
                 " TRUNC(SYSDATE) + 20, 'TESTE', 'D', 1, 'N' FROM (SELECT 2 K, 'M2' N, 11 F,"
                 " 500 V FROM DUAL UNION ALL SELECT 3, 'M3', 10, 300 FROM DUAL UNION ALL"
                 " SELECT 4, 'M4', 12, 80 FROM DUAL)",
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil')",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
                 " NUMERO_CONTA) VALUES (7, 1, '5566')",
                 "INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR)"
                 " VALUES (41, 'Pagamento Bancario', 'B', 1)",
             })
            base_.Db().ExecSQL(sql);
        // Payments of two days ago: title 1 whole, title 2 and title 3 in part.
        Pagamento(1, 1, 1000, 881);
        Pagamento(2, 2, 250, 882);
        Pagamento(3, 3, 100, 883);
        base_.Db().ExecSQL(
            "UPDATE VELTA_FIN.PAGAMENTO_TITULO SET OBSERVACAO = 'Parcela um'"
            " WHERE SEQUENCIAL_PAGAMENTO = 3");
    }
    void Pagamento(int chave, int titulo, double valor, int documento) {
        const std::string k = std::to_string(chave);
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
            " SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR)"
            " VALUES (" +
            k + ", 7, TRUNC(SYSDATE) - 2, 'TED', " + std::to_string(documento) + ", " +
            std::to_string(valor) + ")");
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
            " SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, CODIGO_TIPO_BAIXA, VALOR_LIQUIDO, VALOR_BRUTO,"
            " MOEDA_PAGAMENTO, DATA_CRIACAO) VALUES (" +
            k + ", " + std::to_string(titulo) + ", " + k + ", TRUNC(SYSDATE) - 2, 41, " +
            std::to_string(valor) + ", " + std::to_string(valor) + ", 1, SYSDATE + " + k + ")");
    }
    void Layout(const std::string& layout) {
        base_.Db().ExecSQL(
            "UPDATE VELTA.CONFIG_VELTA SET RECIBO_TITULO_PAGAR = 1,"
            " IMPRIME_RECIBO_PAGAR = '" +
            layout + "'");
    }
    // The list with every title, the given ones selected, the cursor on the
    // first of them.
    void Seleciona(const std::vector<int>& chaves) {
        lista->Show();
        for (ui::CheckBox* c : {&lista->CheckBox1, &lista->CheckBox2, &lista->CheckBox3})
            c->SetChecked(true);
        Click(lista->B_Pesquisa);
        for (auto it = chaves.rbegin(); it != chaves.rend(); ++it) {
            ASSERT_TRUE(lista->Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(*it)));
            lista->DBGrid1.SetCurrentRowSelected(true);
        }
    }
    // "&Recibo" with the preview's pages kept.
    report::Document Recibos() {
        report::Document paginas;
        GuardaPreviewPagar(ui.Backend(), paginas);
        Click(lista->B_Recibo);
        return paginas;
    }
    void DiaConfirmado() {
        ui->ExpectModal("TF_Titulo_Pagar_DataPagamento", [](ui::Form& f) {
            Click(dynamic_cast<TF_Titulo_Pagar_DataPagamento&>(f).B_OK);
        });
    }
};

TEST_F(ReciboTituloPagarTest, TheButtonFollowsTheSettingAndNeedsTheCurrentRowSelected) {
    lista->Show();
    EXPECT_FALSE(lista->B_Recibo.Visible());
    lista->Close();
    Layout("LAYOUT_B");
    Seleciona({1, 2});
    EXPECT_TRUE(lista->B_Recibo.Visible());
    // The cursor moves to an unselected row.
    ASSERT_TRUE(lista->Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(3)));
    ui->ExpectMessage("ATENÇÃO: É necessário selecionar o(s) Título(s) !");
    Click(lista->B_Recibo);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0"), 0);
}

TEST_F(ReciboTituloPagarTest, EachLayoutRendersItsPages) {
    struct Caso {
        const char* layout;
        int paginas;
    };
    for (const Caso& c : {Caso{"LAYOUT_A", 3}, Caso{"LAYOUT_B", 3}, Caso{"LAYOUT_C", 3},
                          Caso{"LAYOUT_D", 3}, Caso{"LAYOUT_E", 3}, Caso{"LAYOUT_F", 3}}) {
        SCOPED_TRACE(c.layout);
        Layout(c.layout);
        Seleciona({1, 2, 3});
        const std::string layout = c.layout;
        if (layout == "LAYOUT_C" || layout == "LAYOUT_D")
            DiaConfirmado();
        const report::Document paginas = Recibos();
        EXPECT_EQ(paginas.PageCount(), c.paginas);
        EXPECT_EQ(paginas.Pdf().rfind("%PDF", 0), 0u);
        std::string nome = "recibo_" + layout.substr(7) + ".txt";
        nome[7] = static_cast<char>(nome[7] - 'A' + 'a');
        ComparaRecibos(paginas, nome);
        lista->Close();
        ui.Verify();
    }
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0"), 3);
}

TEST_F(ReciboTituloPagarTest, TwoCreditorsGetTheirOwnPaidAmountInFiguresAndWords) {
    Layout("LAYOUT_B");
    Seleciona({1, 2});
    const report::Document paginas = Recibos();
    ASSERT_EQ(paginas.PageCount(), 2);
    const auto pagina = [&paginas](int p) {
        std::string t;
        for (const std::string& s : paginas.Texts(p))
            t += s + "\n";
        return t;
    };
    EXPECT_NE(pagina(0).find("Fornecedor Ativo"), std::string::npos);
    EXPECT_NE(pagina(0).find("1.000,00"), std::string::npos);
    EXPECT_NE(pagina(0).find("(mil reais)"), std::string::npos);
    EXPECT_NE(pagina(1).find("Fornecedor Dois"), std::string::npos);
    EXPECT_NE(pagina(1).find("250,00"), std::string::npos);
    EXPECT_NE(pagina(1).find("(duzentos e cinquenta reais)"), std::string::npos);
    EXPECT_NE(pagina(1).find("123.456.789-09"), std::string::npos);
}

TEST_F(ReciboTituloPagarTest, EveryCreditorMustHaveBeenPaid) {
    Layout("LAYOUT_E");
    Seleciona({1, 4});
    ui->ExpectMessage("Não existe pagamento para o título M4!");
    Click(lista->B_Recibo);
}

TEST_F(ReciboTituloPagarTest, LayoutCAsksTheDayAndListsFourPaymentsAtMost) {
    Layout("LAYOUT_C");
    // Title 4 has no payment: no day to propose.
    Seleciona({4});
    ui->ExpectMessage("Não existe Pagamento nesta data!");
    Click(lista->B_Recibo);
    lista->Close();
    // Five more payments of title 3 on the same day.
    for (int i = 10; i < 15; ++i)
        Pagamento(i, 3, 10, 900 + i);
    Seleciona({3});
    ui->ExpectModal("TF_Titulo_Pagar_DataPagamento", [](ui::Form& f) {
        auto& dia = dynamic_cast<TF_Titulo_Pagar_DataPagamento&>(f);
        EXPECT_NE(dia.data_pagamento.Date(), 0);
        const double proposto = dia.data_pagamento.Date();
        dia.data_pagamento.SetDate(0);
        Click(dia.B_OK);
        EXPECT_TRUE(dia.Visible());
        dia.data_pagamento.SetDate(proposto);
        Click(dia.B_OK);
    });
    ui->ExpectMessage("Informe uma data válida !");
    const report::Document paginas = Recibos();
    ASSERT_EQ(paginas.PageCount(), 1);
    EXPECT_TRUE(TemTextoRecibo(paginas, "Nº 912 do Banco 1 - Banco do Brasil no valor de R$10,00"));
    EXPECT_FALSE(TemTextoRecibo(paginas, "Nº 913 "));
    EXPECT_TRUE(TemTextoRecibo(paginas, "150,00"));
    EXPECT_TRUE(TemTextoRecibo(paginas, "referente ao pagamento parcial do(s):"));
    lista->Close();
    // A day in 1969 matches no payment.
    Seleciona({3});
    ui->ExpectModal("TF_Titulo_Pagar_DataPagamento", [](ui::Form& f) {
        auto& dia = dynamic_cast<TF_Titulo_Pagar_DataPagamento&>(f);
        dia.data_pagamento.SetDate(25000);
        Click(dia.B_OK);
    });
    ui->ExpectMessage("Não existe pagamento para o título M3!");
    Click(lista->B_Recibo);
}

}  // namespace
