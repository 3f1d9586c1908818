// The payable-title detail driven headless from the list on the real
// schema: saving and closing, the amount rules of the header, the show
// rules by approval, origin and lock, the payment history and its print,
// the origin's invoice link, the contract and the payee.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PaginasPagar.h"
#include "framework/reports/U_Preview.h"
#include "payables/CalculoTituloPagar.h"
#include "payables/U_GerarParcelasContasPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/Document.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

constexpr double kSabadoDetalhe = 46011;  // a Saturday

class DetalhePagarTest : public UiTest {
protected:
    DetalhePagarTest() {
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
                 " VALUES (1, 'Frigorifico Um', 1)",
                 "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1,"
                 " 'Real', 'R$')",
                 "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2,"
                 " 'Dolar', 'US$')",
                 "UPDATE VELTA.CONFIG_VELTA SET MOEDA_NACIONAL = 1, APROVACAO_PAGAMENTO = 1",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE,"
                 " DESCRICAO) VALUES (2, 'TIT', 'Titulo')",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO)"
                 " VALUES (2, 'TESTE')",
                 "INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA, ALTERA_TITULO_PAGAR,"
                 " QTDE_APROVACAO_FINANCEIRA) VALUES (1, 0, 1)",
                 "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO,"
                 " ID_ENTIDADE) VALUES (10, 'Fornecedor Ativo', 'A', 100)",
                 "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO,"
                 " BLOQUEADO) VALUES (12, 'Fornecedor Bloqueado', 'A', 1)",
                 "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO,"
                 " ID_ENTIDADE, CGC, TIPO_PESSOA) VALUES (20, 'Favorecido Um', 'A', 200,"
                 " '11222333000181', 'J')",
                 "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (100, 1)",
                 "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (200, 1)",
                 "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                 " VISUALIZAR_TITULO_PAGAR) VALUES (1, 'Teste', 'TESTE', 1)",
             })
            base_.Db().ExecSQL(sql);
        Titulo(1, "D", "N", "NULL");
        base_.Db().Prepare("SELECT VELTA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").Step();
        lista = ui::App().CreateForm<TF_Titulo_Pagar>();
        detalhe = F_Titulo_Pagar_Detalhe;
    }
    void TearDown() override {
        rtl::ClearClockOverride();
        ui::Free(lista);
        UiTest::TearDown();
    }
    void Titulo(int chave, const std::string& origem, const std::string& situacao,
                const std::string& extra) {
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
            " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO,"
            " VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, USUARIO_CRIACAO,"
            " ORIGEM, CODIGO_INDICE, SITUACAO_APROVACAO, SEQUENCIAL_NOTA_ENTRADA) VALUES (" +
            std::to_string(chave) + ", 1, 1, 'P" + std::to_string(chave) +
            "', 10, 2, 1000, TRUNC(SYSDATE) - 10, TRUNC(SYSDATE) + 20, TRUNC(SYSDATE) + 20,"
            " 'TESTE', '" +
            origem + "', 1, '" + situacao + "', " + extra + ")");
    }
    // The list on one title, as other screens open it.
    void AbreTitulo(double chave) {
        db::Query& q = lista->Q_TituloPagar;
        q.Close();
        q.ParamByName("EMPRESA").SetAsFloat(0);
        q.ParamByName("CHAVE").SetAsFloat(chave);
        q.Open();
        ASSERT_FALSE(q.IsEmpty());
    }
    db::Field& Campo(const char* nome) { return lista->Q_TituloPagar.FieldByName(nome); }
    // "&Altera" on title `chave`; `acao` runs inside the detail, which then
    // closes without saving.
    void Altera(double chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        AbreTitulo(chave);
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [this, acao](ui::Form&) {
            acao(*detalhe);
            detalhe->Cancela();
            detalhe->Close();
        });
        lista->B_AlteraClick(&lista->B_Altera);
    }
    double Banco(const std::string& sql) {
        auto s = base_.Db().Prepare(sql);
        return s.Step() ? s.AsDouble(0) : -1;
    }

    velta::testing::TestDatabase base_;
    TF_Titulo_Pagar* lista = nullptr;
    TF_Titulo_Pagar_Detalhe* detalhe = nullptr;
};

TEST(CalculoTituloPagarTest, ValueToPayRoundingAndCleaning) {
    using payables::DadosValorLiquido;
    struct Caso {
        const char* nome;
        DadosValorLiquido d;
        double hoje;
        double esperado;
    };
    DadosValorLiquido atrasado;
    atrasado.valor = rtl::Currency::FromCents(100000);
    atrasado.multa = rtl::Currency::FromCents(2000);
    atrasado.moraDiaria = rtl::Currency::FromCents(100);
    atrasado.vencimentoOriginal = kSabadoDetalhe;
    DadosValorLiquido desconto;
    desconto.valor = rtl::Currency::FromCents(50000);
    desconto.desconto = rtl::Currency::FromCents(1000);
    desconto.tipoDesconto = "%";
    desconto.dataDesconto = kSabadoDetalhe + 5;
    desconto.vencimentoOriginal = kSabadoDetalhe + 10;
    desconto.taxaBoleto = rtl::Currency::FromCents(350);
    DadosValorLiquido abatido = desconto;
    abatido.abatimento = rtl::Currency::FromCents(5000);
    abatido.descontoDiario = rtl::Currency::FromCents(200);
    DadosValorLiquido pago = atrasado;
    pago.liquidado = true;
    for (const Caso& c :
         {Caso{"Monday after a Saturday due date", atrasado, kSabadoDetalhe + 2, 1000},
          Caso{"Tuesday: fine and three days", atrasado, kSabadoDetalhe + 3, 1023},
          Caso{"10 % discount plus the slip fee", desconto, kSabadoDetalhe, 453.5},
          Caso{"rebate: only the fixed discount", abatido, kSabadoDetalhe, 403.5},
          Caso{"settled", pago, kSabadoDetalhe + 3, 0}})
        EXPECT_DOUBLE_EQ(payables::ValorLiquidoTitulo(c.d, c.hoje).ToDouble(), c.esperado)
            << c.nome;
    EXPECT_DOUBLE_EQ(payables::ArredondaValor(2, 0.125), 0.12);
    EXPECT_DOUBLE_EQ(payables::ArredondaValor(2, 0.135), 0.14);
    EXPECT_DOUBLE_EQ(payables::ArredondaValor(2, 2.3456), 2.35);
    EXPECT_EQ(payables::LimpaNumeroTitulo("NF-Ação/1"), "NF-Açao/1");
    EXPECT_EQ(payables::LimpaNumeroTitulo("$12@3"), ".12.3");
    EXPECT_EQ(payables::LimpaNomeArquivo("a:b/c?.pdf"), "a_b_c_.pdf");
}

TEST_F(DetalhePagarTest, SavingAndClosingANewTitle) {
    AbreTitulo(1);
    ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [this](ui::Form&) {
        // A new title of the list is an expense; "Conversão" and "Folha
        // Pagamento" are not offered.
        EXPECT_EQ(Campo("ORIGEM").AsString(), "D");
        EXPECT_FALSE(detalhe->RG_Origem.ItemEnabled(detalhe->PosicaoOrigem("O")));
        EXPECT_FALSE(detalhe->RG_Origem.ItemEnabled(detalhe->PosicaoOrigem("L")));
        ui->ExpectMessage("Numero do Titulo Precisa Ser Preenchido !");
        Click(detalhe->B_Grava);
        EXPECT_EQ(lista->Q_TituloPagar.State(), db::DatasetState::Insert);
        Fill(detalhe->DBEdit1, "$12@3");
        Focus(detalhe->DBEdit7);
        EXPECT_EQ(Campo("NUMERO_TITULO").AsString(), ".12.3");
        ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::IDNO);
        Click(detalhe->B_Sair);
    });
    lista->B_NovoClick(&lista->B_Novo);
    EXPECT_TRUE(detalhe->nao_gravou);
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR"), 1);
}

TEST_F(DetalhePagarTest, FineInterestAndBlockedSupplier) {
    Altera(1, [this](TF_Titulo_Pagar_Detalhe& d) {
        Fill(d.dbMultaPerc, "2");
        Focus(d.DBEdit8);
        EXPECT_DOUBLE_EQ(Campo("MULTA").AsFloat(), 20);
        Fill(d.DBEdit12, "15");
        Focus(d.dbMoraPerc);
        Fill(d.dbMoraPerc, "0,033");
        Focus(d.DBEdit9);
        EXPECT_DOUBLE_EQ(Campo("MORA_DIARIA").AsFloat(), 0.33);
        EXPECT_DOUBLE_EQ(Campo("VALOR_JUROS").AsFloat(), 0);
        // Not yet due: the value to pay is the value.
        EXPECT_DOUBLE_EQ(Campo("VALOR_LIQUIDO").AsFloat(), 1000);
        ui->ExpectMessage("Não é possível realizar esta operação com um fornecedor bloqueado");
        Fill(d.DBEdit2, "12");
        Focus(d.DBEdit7);
        EXPECT_TRUE(d.DBEdit2.Focused());
    });
}

TEST_F(DetalhePagarTest, TheMinimumTermStopsTheClosingOfAReturnTitle) {
    base_.Db().ExecSQL("UPDATE VELTA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 5");
    lista->utiliza_devolucao = 1;
    lista->v_EmpresaDevolucao = 1;
    lista->v_ClienteDevolucao = 10;
    lista->v_ValorDevolucao = rtl::Currency::FromCents(100000);
    Altera(1, [this](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_EQ(lista->Q_TituloPagar.State(), db::DatasetState::Edit);
        Campo("DATA_VENCIMENTO").SetAsDateTime(std::floor(rtl::Now()) - 8);
        ASSERT_TRUE(lista->Q_TituloPagar.Modified());
        ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::IDYES);
        ui->ExpectMessage("O prazo de vencimento deve ser maior que 5 dias!");
        EXPECT_THROW(d.TryCloseModal(), rtl::EAbort);
        EXPECT_FALSE(d.ModalCloseAccepted());
        EXPECT_EQ(d.PageControl1.ActivePage(), &d.TabSheet1);
        lista->Q_TituloPagar.CancelUpdates();
    });
}

TEST_F(DetalhePagarTest, AReturnTitleTakesTheReturnsDataAndIsSavedWithoutCommitting) {
    lista->utiliza_devolucao = 1;
    lista->v_EmpresaDevolucao = 1;
    lista->v_ClienteDevolucao = 10;
    lista->v_ValorDevolucao = rtl::Currency::FromCents(43210);
    AbreTitulo(1);
    db::Database& conexao = lista->Q_TituloPagar.GetDatabase();
    conexao.StartTransaction();
    ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [this](ui::Form&) {
        EXPECT_DOUBLE_EQ(Campo("VALOR").AsFloat(), 432.1);
        EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR").AsString(), "Fornecedor Ativo");
        EXPECT_FALSE(detalhe->B_Novo.Enabled());
        Fill(detalhe->DBEdit1, "DEV-77");
        Click(detalhe->B_Grava);
    });
    lista->B_NovoClick(&lista->B_Novo);
    // Written inside the return's transaction, which decides.
    EXPECT_TRUE(conexao.InTransaction());
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'DEV-77'"),
              1);
    conexao.Rollback();
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'DEV-77'"),
              0);
}

TEST_F(DetalhePagarTest, ShowRulesByApprovalLockAndOrigin) {
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO,"
        " DATA) VALUES (1, 'A', 'X', SYSDATE)");
    base_.Db().ExecSQL("UPDATE VELTA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A'");
    // Approved, the company may not change it: read only.
    Altera(1, [this](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(lista->Q_TituloPagar.State(), db::DatasetState::Browse);
        EXPECT_FALSE(d.DBEdit7.Enabled());
        EXPECT_TRUE(d.edmObservacaoPagEletronico.ReadOnly());
        EXPECT_FALSE(d.tbsHistoricoAprovacao.TabVisible());
        EXPECT_FALSE(d.TabSheet7.TabVisible());
        EXPECT_FALSE(d.tabTitulosAdiantamento.TabVisible());
    });
    base_.Db().ExecSQL(
        "UPDATE VELTA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 1, QTDE_APROVACAO_FINANCEIRA = 2");
    Altera(1, [this](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(lista->Q_TituloPagar.State(), db::DatasetState::Edit);
        EXPECT_TRUE(d.tbsHistoricoAprovacao.TabVisible());
        EXPECT_EQ(d.Q_HistoricoAprovacao.RecordCount(), 2);
    });
    // A closed invoice's title: only the modality and cost "Modifica".
    detalhe->v_nota_entrada_fechado = true;
    Altera(1, [](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.DBEdit1.ReadOnly());
        EXPECT_FALSE(d.B_Especie.Enabled());
        EXPECT_TRUE(d.SpeedButton2.Enabled());
        EXPECT_TRUE(d.b_modifica.Enabled());
        EXPECT_FALSE(d.SpeedButton3.Enabled());
        EXPECT_FALSE(d.b_exclui.Enabled());
    });
    detalhe->v_nota_entrada_fechado = false;
    // Payroll: only the electronic-payment note.
    base_.Db().ExecSQL("UPDATE VELTA_FIN.TITULO_PAGAR SET ORIGEM = 'L'");
    Altera(1, [](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_FALSE(d.DBEdit1.Enabled());
        EXPECT_FALSE(d.edmObservacao.Enabled());
        EXPECT_FALSE(d.RG_Origem.Enabled());
        EXPECT_FALSE(d.edmObservacaoPagEletronico.ReadOnly());
        EXPECT_TRUE(d.edmObservacaoPagEletronico.Enabled());
    });
}

TEST_F(DetalhePagarTest, ThePaymentHistoryListsItsBranchesAndPrints) {
    for (const char* sql : {
             "INSERT INTO VELTA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, DATA,"
             " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, SITUACAO, USUARIO_CRIACAO, DATA_CRIACAO)"
             " VALUES (1, TRUNC(SYSDATE) - 5, 'CH', 77, 'C', 'CAIXA', TRUNC(SYSDATE) - 5)",
             "INSERT INTO VELTA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, DATA,"
             " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, USUARIO_CRIACAO, DATA_CRIACAO)"
             " VALUES (2, TRUNC(SYSDATE) - 4, 'TR', 78, 'CAIXA', TRUNC(SYSDATE) - 4)",
             "INSERT INTO VELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO,"
             " SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, CODIGO_TIPO_BAIXA,"
             " USUARIO, DATA_CRIACAO, VALOR_LIQUIDO, VALOR_BRUTO, MOEDA_PAGAMENTO) VALUES"
             " (1, 1, 1, TRUNC(SYSDATE) - 5, 'BX', 'CAIXA', TRUNC(SYSDATE) - 5, 100, 100, 1)",
             "INSERT INTO VELTA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA,"
             " SEQUENCIAL_TITULO_PAGAR, DATA, CODIGO_TIPO_BAIXA, USUARIO, DATA_CRIACAO,"
             " VALOR_LIQUIDO, VALOR_BRUTO, ORIGEM_LANCAMENTO) VALUES (1, 1, TRUNC(SYSDATE) - 3,"
             " 'FT', 'CAIXA', TRUNC(SYSDATE) - 3, 50, 50, 'LTR')",
             "INSERT INTO VELTA_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO,"
             " NUMERO_NOTA_SAIDA) VALUES (1, 4455)",
             "INSERT INTO VELTA_MAT.NOTA_DEVOLUCAO_ABATIMENTO (ID_NOTA_DEVOLUCAO_ABATIMENTO,"
             " SEQUENCIAL_NOTA_DEVOLUCAO, ID_PAGAMENTO_FATURA) VALUES (1, 1, 1)",
             "INSERT INTO VELTA_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA_WF,"
             " SEQUENCIAL_TITULO_PAGAR, SITUACAO, DATA, USUARIO, DATA_CRIACAO, VALOR_LIQUIDO,"
             " VALOR_BRUTO) VALUES (1, 1, 'P', TRUNC(SYSDATE) - 2, 'CAIXA', TRUNC(SYSDATE) - 2,"
             " 30, 30)",
             "INSERT INTO VELTA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO,"
             " ID_MOVIMENTO_ESTORNADO, ID_MOVIMENTO_GERADO, DATA, USUARIO, DATA_CRIACAO)"
             " VALUES (1, 2, 1, TRUNC(SYSDATE) - 1, 'CAIXA', TRUNC(SYSDATE) - 1)",
             "INSERT INTO VELTA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO,"
             " ID_ESTORNO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR_LIQUIDO,"
             " VALOR_BRUTO, MOEDA_PAGAMENTO) VALUES (1, 1, 1, 'BX', 20, 20, 1)",
         })
        base_.Db().ExecSQL(sql);
    report::Document paginas;
    Altera(1, [this, &paginas](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& h = d.Q_Baixa;
        ASSERT_EQ(h.RecordCount(), 5);
        std::string situacoes;
        std::string vermelhas;
        for (h.First(); !h.Eof(); h.Next()) {
            situacoes += h.FieldByName("SITUACAO").AsString().substr(0, 2) + " ";
            vermelhas += d.DBGrid1.CellStyleOf(1).TextColor == ui::clRed ? "R" : "-";
        }
        EXPECT_EQ(situacoes, "Ap Ap Ap Ag Ap ");
        EXPECT_EQ(vermelhas, "----R");
        ASSERT_TRUE(h.Locate("CODIGO_TIPO_BAIXA", rtl::Variant("FT")));
        EXPECT_EQ(h.FieldByName("DOCUMENTO").AsString(), "(DEV-NF: 4455)");
        EXPECT_EQ(h.FieldByName("DESCRICAO_ORIGEM_LANCAMENTO").AsString(), "Receber");
        EXPECT_DOUBLE_EQ(h.FieldByName("VALOR_LIQUIDADO").AsFloat(), 190);
        EXPECT_DOUBLE_EQ(d.Q_Resumo.FieldByName("VALOR_LIQUIDADO_N").AsFloat(), 150);
        // National title without foreign currencies: one settled line, the
        // panel 83 high.
        EXPECT_FALSE(d.LbEstrangeira1.Visible());
        EXPECT_EQ(d.Panel3.Height(), 83);
        EXPECT_FALSE(d.pCotacao.Visible());
        EXPECT_TRUE(d.b_imprimir.Enabled());
        d.PageControl1.ClickTab(&d.TabSheet3);
        ui->ExpectModal("TF_Preview", [&paginas](ui::Form& f) {
            auto& preview = dynamic_cast<TF_Preview&>(f);
            preview.ppViewer1.GeneratePages();
            paginas = preview.ppViewer1.Pages();
            f.SetModalResult(ui::mrCancel);
        });
        Click(d.b_imprimir);
    });
    ComparaPaginasPagar(paginas, "historico_pagamento.txt");
    // Without payments: nothing to print.
    base_.Db().ExecSQL("DELETE FROM VELTA_FIN.PAGAMENTO_TITULO");
    base_.Db().ExecSQL("DELETE FROM VELTA_FIN.PAGAMENTO_FATURA");
    base_.Db().ExecSQL("DELETE FROM VELTA_GER.PAGAMENTO_FATURA_WF");
    base_.Db().ExecSQL("DELETE FROM VELTA_FIN.ESTORNO_PAGAMENTO_TITULO");
    Altera(1, [this](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_FALSE(d.b_imprimir.Enabled());
        ui->ExpectMessage("Não há Dados para Imprimir! ");
        EXPECT_THROW(d.b_imprimirClick(&d.b_imprimir), rtl::EAbort);
    });
}

TEST_F(DetalhePagarTest, MovingTheOriginAsksBeforeUnlinkingTheInvoices) {
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, VALOR_TOTAL)"
        " VALUES (900, 5501, 1000)");
    Titulo(2, "M", "N", "900");
    base_.Db().Prepare("SELECT VELTA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").Step();
    struct Caso {
        int resposta;
        const char* origem;
        double notas;
    };
    for (const Caso& c : {Caso{ui::IDNO, "M", 1}, Caso{ui::IDYES, "P", 0}}) {
        Altera(2, [this, &c](TF_Titulo_Pagar_Detalhe& d) {
            ASSERT_EQ(d.Q_NotaEntrada.RecordCount(), 1);
            d.RG_Origem.SetEnabled(true);
            Focus(d.RG_Origem);
            ui->ExpectMessage(
                  "As notas relacionadas ao título serão excluidas!\nConfirma a"
                  " exclusão?")
                .Answer(c.resposta);
            d.RG_Origem.ClickItem(d.PosicaoOrigem("P"));
            EXPECT_EQ(Campo("ORIGEM").AsString(), c.origem);
            EXPECT_EQ(d.Q_NotaEntrada.RecordCount(), c.notas);
        });
        EXPECT_EQ(Banco("SELECT COUNT(SEQUENCIAL_NOTA_ENTRADA) FROM VELTA_FIN.TITULO_PAGAR"
                        " WHERE SEQUENCIAL_TITULO_PAGAR = 2"),
                  c.notas);
    }
}

TEST_F(DetalhePagarTest, ACattleSettlementTitleListsEveryInvoiceOfTheSettlement) {
    for (const char* sql : {
             "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA,"
             " VALOR_TOTAL) VALUES (910, 6601, 700), (911, 6602, 300)",
             "INSERT INTO VELTA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, VALOR_ADIANTAMENTO,"
             " DATA_ACERTO) VALUES (31, 4455, 150, TO_DATE('05/03/2026', 'DD/MM/YYYY'))",
             "INSERT INTO VELTA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO,"
             " SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 31, 910), (2, 31, 911)",
             "INSERT INTO VELTA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO,"
             " SEQUENCIAL_TITULO_PAGAR) VALUES (1, 31, 2)",
         })
        base_.Db().ExecSQL(sql);
    Titulo(2, "M", "N", "910");
    base_.Db().Prepare("SELECT VELTA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").Step();
    Altera(2, [](TF_Titulo_Pagar_Detalhe& d) {
        db::Query& q = d.Q_NotaEntrada;
        ASSERT_EQ(q.RecordCount(), 2);
        double total = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            total += q.FieldByName("VALOR_PAGO").AsFloat();
            EXPECT_DOUBLE_EQ(q.FieldByName("ADIANTAMENTO").AsFloat(), 150);
            EXPECT_EQ(q.FieldByName("ORDEM_COMPRA").AsString(), "4455 - 05/03/2026");
        }
        EXPECT_DOUBLE_EQ(total, 1000);
    });
}

TEST_F(DetalhePagarTest, ContractAndPayeeChecks) {
    for (const char* sql : {
             "INSERT INTO VELTA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (1, 'FO')",
             "INSERT INTO VELTA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR)"
             " VALUES (5, 1, 99)",
             "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itau')",
             "INSERT INTO VELTA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE,"
             " ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA,"
             " CONTA_CORRENTE, DIGITO_CONTA, TIPO_PESSOA) VALUES (1, 100, 200, 341, '1234', '5',"
             " '98765', '0', 'J')",
             "UPDATE VELTA.CONFIG_VELTA SET MASCARA_CNPJ = '99.999.999/9999-99;0'",
         })
        base_.Db().ExecSQL(sql);
    base_.Db().ExecSQL("UPDATE VELTA_FIN.TITULO_PAGAR SET ORIGEM = 'T'");
    Altera(1, [this](TF_Titulo_Pagar_Detalhe& d) {
        ui->ExpectMessage("Este contrato não pertence a este fornecedor !");
        d.DBEdit18.SetVisible(true);
        Fill(d.DBEdit18, "5");
        Focus(d.DBEdit7);
        EXPECT_TRUE(d.DBEdit18.Focused());
        Fill(d.DBEdit18, "");
    });
    base_.Db().ExecSQL("UPDATE VELTA_FIN.TITULO_PAGAR SET ORIGEM = 'D'");
    Altera(1, [this](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1.ClickTab(&d.tbFavorecido);
        struct Caso {
            const char* codigo;
            const char* mensagem;
            const char* razao;
        };
        for (const Caso& c : {Caso{"12", "Favorecido inválido, ou não ativo no Sistema!", ""},
                              Caso{"20", nullptr, "Favorecido Um"}}) {
            if (c.mensagem != nullptr)
                ui->ExpectMessage(c.mensagem);
            Fill(d.edtFavorecido, c.codigo);
            Focus(d.txtCNPJ);
            EXPECT_EQ(Campo("RAZAO_FAVORECIDO").AsString(), c.razao);
        }
        EXPECT_EQ(Campo("BANCO_FAV").AsString(), "341-Itau");
        EXPECT_EQ(Campo("CONTA_CORRENTE_FAV").AsString(), "98765-0");
        EXPECT_EQ(d.lblCNPJ.Caption(), "CNPJ");
        EXPECT_EQ(d.txtCNPJ.EditMask(), "99.999.999/9999-99;0");
        // Without a supplier the search refuses.
        Campo("CODIGO_FORNECEDOR").Clear();
        ui->ExpectMessage("Informe o Fornecedor!");
        Click(d.btnFavorecido);
    });
}

TEST_F(DetalhePagarTest, AnAdvanceShowsWhatCompensatedIt) {
    Titulo(3, "A", "N", "NULL");
    base_.Db().Prepare("SELECT VELTA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").Step();
    for (const char* sql : {
             "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (40, 'Gado')",
             "INSERT INTO VELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
             " SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) VALUES (1, 3, 40, 1000)",
             "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA,"
             " VALOR_TOTAL) VALUES (901, 6601, 300)",
             "INSERT INTO VELTA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTO_NOTA, SEQUENCIAL_TITULO_PAGAR,"
             " VALOR_PAGO, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 3, 300, 901)",
             "INSERT INTO VELTA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_ADIANTAMENTO,"
             " SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_ADIANTAMENTO, CODIGO_FORNECEDOR,"
             " VALOR_PAGO) VALUES (1, 1, 3, 10, 100)",
         })
        base_.Db().ExecSQL(sql);
    Altera(3, [](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.TabSheet6.Caption(), "Compensação");
        EXPECT_TRUE(d.p_Total.Visible());
        ASSERT_EQ(d.Q_Total.RecordCount(), 1);
        EXPECT_DOUBLE_EQ(d.Q_Total.FieldByName("T_COMPENSADO").AsFloat(), 400);
        EXPECT_DOUBLE_EQ(d.Q_Total.FieldByName("SALDO").AsFloat(), 600);
        EXPECT_EQ(d.Q_TipoBaixa.RecordCount(), 1);
        EXPECT_EQ(d.Q_NotaEntrada.RecordCount(), 1);
        EXPECT_FALSE(d.RG_Origem.Enabled());
    });
}

TEST_F(DetalhePagarTest, ATitleUsedAsCompensationShowsTheSalesOrderPanel) {
    // Title 1's supplier 10 is also client 10; a receipt of invoices of type
    // "CD" paid part of it through payment transaction 7.
    for (const char* sql : {
             "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (10, 'Cliente')",
             "INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (61,"
             " 'Compensação', 'CD'), (62, 'Depósito', 'B')",
             "INSERT INTO VELTA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, DATA)"
             " VALUES (5, TRUNC(SYSDATE))",
             "INSERT INTO VELTA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, TIPO,"
             " ID_TRANSACAO_LIQUIDACAO) VALUES (50, 'CD', 5)",
             "INSERT INTO VELTA_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA,"
             " SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_LIQUIDO,"
             " ID_TRANSACAO_LIQUIDACAO) VALUES (70, 900, 61, 300, 5)",
             "INSERT INTO VELTA_FIN.TRANSACAO_RECEBER_PAGAR (ID_TRANSACAO_RECEBER_PAGAR,"
             " ID_TRANSACAO_LIQUIDACAO, SEQUENCIAL_RECEBIMENTO_FATURA, ID_TRANSACAO_PAGAMENTO)"
             " VALUES (1, 5, 70, 7)",
             "INSERT INTO VELTA_FIN.TRANSACAO_TITULO_PAGAR (ID_TRANSACAO_TITULO_PAGAR,"
             " ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (1, 7, 1, 300)",
         })
        base_.Db().ExecSQL(sql);
    Altera(1, [](TF_Titulo_Pagar_Detalhe& d) { EXPECT_TRUE(d.pnlOrdemVenda.Visible()); });
    // A receipt of another settlement type is no compensation.
    base_.Db().ExecSQL("UPDATE VELTA_FIN.RECEBIMENTO_FATURA SET CODIGO_TIPO_BAIXA = 62");
    Altera(1, [](TF_Titulo_Pagar_Detalhe& d) { EXPECT_FALSE(d.pnlOrdemVenda.Visible()); });
}

TEST_F(DetalhePagarTest, TheStoredTitleIsReloadedWithoutWriting) {
    AbreTitulo(1);
    detalhe->MainTable = &lista->Q_TituloPagar;
    base_.Db().ExecSQL("UPDATE VELTA_FIN.TITULO_PAGAR SET ABATIMENTO = 70, VALOR = 1100");
    lista->Q_TituloPagar.Edit();
    Campo("NUMERO_TITULO").SetAsString("OUTRO");
    detalhe->RecarregaTitulo();
    EXPECT_DOUBLE_EQ(Campo("ABATIMENTO").AsFloat(), 70);
    EXPECT_EQ(Campo("NUMERO_TITULO").AsString(), "P1");
    EXPECT_FALSE(lista->Q_TituloPagar.UpdatesPending());
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN"), 0);
    EXPECT_FALSE(detalhe->DBEdit7.Enabled());
}

}  // namespace

TEST_F(DetalhePagarTest, GeneratingInstalmentsShowsTheLastOne) {
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
        " SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) VALUES (901, 1, 7, 600),"
        " (902, 1, 8, 400)");
    base_.Db().ExecSQL("UPDATE VELTA_FIN.TITULO_PAGAR SET NUMERO_TITULO = 'NF9-1'");
    double ultimo = 0;
    Altera(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.b_parcela.Visible());
        ui->ExpectModal("TF_GerarParcelasContasPagar", [&](ui::Form&) {
            TF_GerarParcelasContasPagar& g = *F_GerarParcelasContasPagar;
            EXPECT_EQ(g.Label7.Caption(), "1.000,00");
            Fill(g.Edit1, "0");
            ui->ExpectMessage("Digite a quantidade de parcelas !");
            Click(g.B_OK);
            Fill(g.Edit1, "2");
            ui->ExpectMessage("Confirma a criação das parcelas?").Answer(ui::IDYES);
            ui->ExpectMessage("Parcelas geradas com sucesso !");
            Click(g.B_OK);
            ultimo = g.v_new_sequencial;
            Click(g.B_Sair);
        });
        Click(d.b_parcela);
        EXPECT_EQ(Campo("SEQUENCIAL_TITULO_PAGAR").AsFloat(), ultimo);
        EXPECT_EQ(Campo("NUMERO_TITULO").AsString(), "NF9-3");
        EXPECT_EQ(d.gerou_parcela, 1);
    });
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR"), 3);
    EXPECT_EQ(Banco("SELECT SUM(VALOR) FROM VELTA_FIN.CUSTO_TITULO_PAGAR WHERE"
                    " SEQUENCIAL_TITULO_PAGAR = " +
                    std::to_string(static_cast<long long>(ultimo))),
              1000);
}
