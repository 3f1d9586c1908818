// The order list's "Est&oque": the day's stock allocated to the sales region
// or team the list searches by, what was sold of it and the balance, in the
// dialog's grid and in its report.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "OrdersFixture.h"
#include "framework/reports/U_Preview.h"
#include "orders/estoque/U_DigitacaoPedidoConsultaSaldo.h"
#include "platform/db/dataset/Field.h"

namespace velta::test {
namespace {

class ConsultaSaldoTest : public OrdersTest {
protected:
    ConsultaSaldoTest() {
        Exec("UPDATE VELTA_VEN.PRODUTO SET DESCRICAO = NOME");
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO)"
            " VALUES (3, '1234567', 'Acém Congelado')");
        Exec("INSERT INTO VELTA_FIN.REGIAO_VENDA (ID_REGIAO_VENDA, NOME) VALUES (2, 'Interior')");
        Exec(
            "INSERT INTO VELTA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO)"
            " VALUES (7, 45, 'Equipe Sul')");
        // Today's allocation of company 1 and yesterday's, which is not shown.
        Exec("INSERT INTO VELTA_VEN.DISPONIBILIDADE_VENDA VALUES (1, 1, TRUNC(SYSDATE))");
        Exec("INSERT INTO VELTA_VEN.DISPONIBILIDADE_VENDA VALUES (2, 1, TRUNC(SYSDATE) - 1)");
        for (const char* produto : {"(1, 1, 1)", "(2, 1, 2)", "(3, 1, 3)", "(4, 2, 1)"})
            Exec(std::string("INSERT INTO VELTA_VEN.DISPONIBILIDADE_PRODUTO VALUES ") + produto);
        // Region 1: the rib with no reallocation, the picanha with part of
        // it moved out, the chuck with no allocation of its own; region 2
        // and yesterday's rib are other lists.
        for (const char* regiao :
             {"(1, 1, 1, 100, NULL, 30.5)", "(2, 2, 1, 80, -20, 10)", "(3, 3, 1, 0, 50, 0)",
              "(4, 1, 2, 999, 0, 0)", "(5, 4, 1, 777, 0, 0)"})
            Exec(std::string("INSERT INTO VELTA_VEN.DISPONIBILIDADE_REGIAO VALUES ") + regiao);
        for (const char* equipe : {"(1, 3, 7, 40, 5, NULL)", "(2, 1, 7, 0, 0, 0)"})
            Exec(std::string("INSERT INTO VELTA_VEN.DISPONIBILIDADE_EQUIPE_VENDA VALUES ") +
                 equipe);
    }

    // The list searching by `campo` with `texto`, and "Est&oque" clicked:
    // `verifica` runs on the dialog.
    void Consulta(const std::string& campo, const std::string& texto,
                  const std::function<void(TF_DigitacaoPedidoConsultaSaldo&)>& verifica) {
        if (lista == nullptr)
            Abre();
        lista->ComboCampo.Select(campo);
        lista->Word_Search.SetText(texto);
        ui->ExpectModal("TF_DigitacaoPedidoConsultaSaldo", [&](ui::Form& f) {
            verifica(static_cast<TF_DigitacaoPedidoConsultaSaldo&>(f));
            f.SetModalResult(ui::mrCancel);
        });
        ASSERT_TRUE(lista->B_Pesquisa_Principal.Enabled());
        Click(lista->B_Pesquisa_Principal);
    }

    // The grid's rows, "product|allocated|sold|balance" each, in order.
    static std::string Linhas(TF_DigitacaoPedidoConsultaSaldo& d) {
        db::DataSource* fonte = d.DBGrid1.DataSource();
        if (fonte == nullptr || fonte->DataSet() == nullptr || !fonte->DataSet()->Active())
            return "(vazio)";
        db::Dataset& q = *fonte->DataSet();
        std::string texto;
        for (q.First(); !q.Eof(); q.Next())
            texto += q.FieldByName("DESCRICAO_PRODUTO").DisplayText() + "|" +
                     q.FieldByName("ESTOQUE").DisplayText() + "|" +
                     q.FieldByName("VENDIDOS").DisplayText() + "|" +
                     q.FieldByName("DISPONIVEL").DisplayText() + "\n";
        return texto;
    }
};

TEST_F(ConsultaSaldoTest, ByRegionTheGridAndTheReportShowTheDaysBalance) {
    Consulta("Região de Venda", "1", [this](TF_DigitacaoPedidoConsultaSaldo& d) {
        EXPECT_EQ(d.Caption(), "Consulta Saldo Estoque");
        EXPECT_EQ(d.vFiltro_digitacao_pedido, "R");
        EXPECT_EQ(Linhas(d),
                  "000101-Costela Bovina|100,000|30,500|69,500\n"
                  "000102-Picanha Resfriada|60,000|10,000|50,000\n");
        EXPECT_EQ(d.DBGrid1.Columns(1).Caption(), "Alocado ");
        EXPECT_EQ(d.DBGrid1.Columns(3).Caption(), "Saldo p/ Venda");
        EXPECT_EQ(d.Q_ConsultaEstoqueR.FieldByName("REGIAO_VENDA").AsString(), "001 - Capital");
        EXPECT_EQ(d.Q_ConsultaEstoqueR.FieldByName("USUARIO").AsString(), "TESTE");

        report::Document paginas;
        ui->ExpectModal("TF_Preview", [&paginas](ui::Form& f) {
            auto& preview = dynamic_cast<TF_Preview&>(f);
            preview.ppViewer1.GeneratePages();
            paginas = preview.ppViewer1.Pages();
            f.SetModalResult(ui::mrCancel);
        });
        Click(d.SpeedButton1);
        ASSERT_EQ(paginas.PageCount(), 1);
        std::string texto;
        for (const std::string& t : paginas.Texts(0))
            texto += t + "\n";
        for (const char* esperado : {"Saldo Estoque\n", "Região de Venda:\n001 - Capital\n",
                                     "Data:\n", "Produto\nAlocado\nVendido\nSaldo para Venda\n",
                                     "000101-Costela Bovina\n100,000\n30,500\n69,500\n",
                                     "000102-Picanha Resfriada\n60,000\n10,000\n50,000\n",
                                     "Velta - Sistemas Corporativos - RB\n", "Usuário:\n",
                                     "TESTE\n", "Emissão:\n", "Pag.:\n", "\n1\n"})
            EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
        // The product lines on light grey and white in turn, grey first:
        // the blank strip between the product and its allocation.
        const report::Document::Image figura = paginas.Bitmap(0, 96);
        auto cor = [&figura](double xMm, double yMm) {
            const int x = static_cast<int>(xMm / 25.4 * 96), y = static_cast<int>(yMm / 25.4 * 96);
            const auto* p =
                reinterpret_cast<const std::uint32_t*>(figura.pixels.data() + y * figura.stride) +
                x;
            return *p & 0xFFFFFFu;
        };
        const double x = 6.35 + 99.8, linha1 = 6.35 + 35 + 0.4;
        EXPECT_EQ(cor(x, linha1), 0xDBDBDBu);
        EXPECT_EQ(cor(x, linha1 + 5), 0xFFFFFFu);
    });
}

TEST_F(ConsultaSaldoTest, ByTeamTheTeamsCodeAsText) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'");
    Consulta("Equipe de Venda", " 45 ", [](TF_DigitacaoPedidoConsultaSaldo& d) {
        EXPECT_EQ(d.vFiltro_digitacao_pedido, "E");
        EXPECT_EQ(Linhas(d), "1234567-Acém Congelado|45,000|0,000|45,000\n");
        EXPECT_EQ(d.Q_ConsultaEstoqueE.FieldByName("EQUIPE_VENDA").AsString(), "45 - Equipe Sul");
    });
}

// Without a region or team in the list's search the dialog looks for region
// 0 or team "0" and finds nothing; another filter leaves the grid empty and
// the print button without effect; a region that is not a number is named.
TEST_F(ConsultaSaldoTest, NoRegionNoTeamOrAnotherFilterShowNothing) {
    Consulta("Cliente", "1", [](TF_DigitacaoPedidoConsultaSaldo& d) {
        ASSERT_TRUE(d.Q_ConsultaEstoqueR.Active());
        EXPECT_EQ(d.Q_ConsultaEstoqueR.RecordCount(), 0);
    });
    Exec("UPDATE VELTA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'");
    Consulta("Região de Venda", "1", [](TF_DigitacaoPedidoConsultaSaldo& d) {
        ASSERT_TRUE(d.Q_ConsultaEstoqueE.Active());
        EXPECT_EQ(d.Q_ConsultaEstoqueE.RecordCount(), 0);
    });
    Exec("UPDATE VELTA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = NULL");
    Consulta("Região de Venda", "1", [](TF_DigitacaoPedidoConsultaSaldo& d) {
        EXPECT_EQ(Linhas(d), "(vazio)");
        Click(d.SpeedButton1);  // no report: no preview opens
    });
    Exec("UPDATE VELTA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R'");
    lista->ComboCampo.Select("Região de Venda");
    lista->Word_Search.SetText("1a");
    ui->ExpectMessage("'1a' is not a valid integer value");
    Click(lista->B_Pesquisa_Principal);
    EXPECT_EQ(F_DigitacaoPedidoConsultaSaldo, nullptr);
}

}  // namespace
}  // namespace velta::test
