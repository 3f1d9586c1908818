// The financial distribution of an inbound item: the balance a line may
// take (both sides to the cent, halves to the even cent), the totals with
// the note's discount share, the asset and fuel checks, an apportionment
// table, the removal of a line that frees its trip expense, the trip
// expenses taken as lines, and the cost-object dialog's account, asset and
// fleet-order rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../InboundFixture.h"
#include "framework/global/Lookups.h"
#include "inbound/items/DespesaViagemItem.h"
#include "inbound/items/DistribuicaoFinanceiraItem.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

// Runs the distribution functions directly, without a form, against one seeded invoice and its
// single item. The constructor stores the rows, and `item_` repeats their keys and the goods value
// in memory, so the two have to stay in step. A test switches on the checks it wants in
// `contexto_`, fills a LinhaDistribuicao and hands both to VerificaLinhaDistribuicao, which judges
// the line, or to GravaLinhaDistribuicao, which also stores it. Stored lines are read back through
// `Soma` or LinhasDistribuicaoItem. A refusal converts to true, so EXPECT_FALSE means that the
// line was accepted.
class DistribuicaoItemTest : public InboundTest {
protected:
    DistribuicaoItemTest() {
        // Invoice 51000 of company 1 from supplier 11001: goods 1 000,00 with a
        // note discount of 100,00; one item of salt of 1 000,00.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA,"
            " NOTA_ENTRADA, SERIE, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, SITUACAO,"
            " TOTAL_PRODUTOS, VALOR_SERVICO, DESCONTOS, DATA_ENTRADA)"
            " VALUES (51000, 1, 51000, '1', 11001, 11001, 'A', 1000, 0, 100, TRUNC(SYSDATE))");
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR_MERCADORIA, VALOR_TOTAL,"
            " DESPESAS_ACESSORIAS, VALOR_FRETE, VALOR_IPI, VALOR_ICMS_ST, VALOR_DESCONTO_ITEM)"
            " VALUES (51001, 51000, 11001, 11001, 1000, 1000, 0, 0, 0, 0, 0)");
        item_.sequencialItemEntrada = 51001;
        item_.sequencialNotaEntrada = 51000;
        item_.codigoMaterial = 11001;
        item_.codigoAlmoxarifado = 11001;
        item_.codigoEmpresa = 1;
        // The rows hold whole units and this takes cents, so 100000 here equals the 1000 of
        // VALOR_MERCADORIA. It also equals TOTAL_PRODUTOS, which makes this item bear the whole
        // note discount.
        item_.valorMercadoria = rtl::Currency::FromCents(100000);
        // Commitments 51001 (account with a cost centre and one cost object),
        // 51002 (a cost centre and two), 51003 (no cost centre).
        Exec(
            "INSERT INTO VELTA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO)"
            " VALUES (51001, 'DESPESAS', 'D')");
        Exec(
            "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO,"
            " TIPO_EMPENHO_FINANCEIRO, CODIGO_CONTA_CONTABIL) VALUES"
            " (51001, 'MANUTENCAO', 51001, 1, 1, 51001), (51002, 'FRETES', 51001, 1, 1, 51002),"
            " (51003, 'DIVERSOS', 51001, 1, 1, 51003)");
        Exec(
            "INSERT INTO VELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA,"
            " DESCRICAO, POSSUI_CENTRO_CUSTO, CODIGO_GRUPO_EMPENHO) VALUES"
            " (51001, 1, 51001, 'MANUTENCAO', 1, 51001), (51002, 1, 51002, 'FRETES', 1, 51001),"
            " (51003, 1, 51003, 'DIVERSOS', 0, 51001)");
        Exec(
            "INSERT INTO VELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES"
            " (51001, 'ABATE', 1), (51002, 'DESOSSA', 1), (51003, 'EXPEDICAO', 1)");
        // The number of links decides the rule tested later: one for account 51001 gives Fixo, two
        // for 51002 give Livre. Account 51003 has no link and no cost centre, which gives Limpo.
        Exec(
            "INSERT INTO VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO,"
            " CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (51001, 51001, 51001),"
            " (51002, 51002, 51002), (51003, 51002, 51003)");
        // The employee carries the name of the connected database user, because the filters pass
        // UsuarioBanco() and the permitted cost objects are found through that name.
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME)"
            " VALUES (51001, 'COMPRADOR', '" +
            UsuarioBanco() + "')");
        // The user holds all three cost objects, so a shorter permitted list can come only from
        // the account and not from missing rights.
        Exec(
            "INSERT INTO VELTA_GER.OBJETO_CUSTO_FUNCIONARIO (ID_OBJETO_CUSTO_FUNCIONARIO,"
            " CODIGO_FUNCIONARIO, CODIGO_OBJETO_CUSTO) VALUES (51001, 51001, 51001),"
            " (51002, 51001, 51002), (51003, 51001, 51003)");
    }
    // Sums what is stored for the invoice, with NVL turning "no lines" into 0 so that an empty
    // distribution can be compared as a number. `onde` is appended to the WHERE clause as it
    // stands and therefore has to begin with a space and AND.
    double Soma(const std::string& onde = "") {
        return Scalar(
                   "SELECT NVL(SUM(VALOR), 0) FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
                   " WHERE SEQUENCIAL_NOTA_ENTRADA = 51000" +
                   onde)
            .AsFloat();
    }
    ItemDistribuicao item_;
    ContextoLinha contexto_;
};

TEST_F(DistribuicaoItemTest, ALineIsRefusedAboveTheBalanceToTheEvenCent) {
    struct Caso {
        double limite, valor;
        bool aceita;
    };
    // 10,125 rounds to 10,12 and fits a limit of 10,12, while 10,375 rounds to 10,38 and exceeds
    // 10,37. The last two cases have no half cent and show that an equal value passes and one cent
    // more does not. The halves .125 and .375 are exact in binary, so no floating-point noise
    // decides the result.
    for (const Caso& c : {Caso{10.12, 10.125, true}, Caso{10.37, 10.375, false},
                          Caso{10.37, 10.37, true}, Caso{10.37, 10.38, false}}) {
        ItemDistribuicao item = item_;
        // The limit is set through the goods value of a copy, so `item_` keeps its 1 000,00. No
        // line is stored in this test, which leaves the whole value as the balance.
        item.valorMercadoria = rtl::Currency::FromDouble(c.limite);
        LinhaDistribuicao linha;
        linha.valor = rtl::Currency::FromDouble(c.valor);
        const RecusaDistribuicao recusa = VerificaLinhaDistribuicao(item, linha, contexto_);
        EXPECT_EQ(recusa.texto.empty(), c.aceita) << c.valor << " against " << c.limite;
        if (!c.aceita) {
            EXPECT_EQ(recusa.texto, "Valor maior que saldo a ser Distribuído!!!");
        }
    }
    // Currency keeps four decimals: raw 101250 is 10,1250. The half cent therefore survives the
    // conversion from double and is still there for CentavoPar to round.
    EXPECT_EQ(rtl::Currency::FromRaw(101250), rtl::Currency::FromDouble(10.125));
    // Both values lie halfway, and the even last digit wins: 10,12 rather than 10,13, and 10,38
    // rather than 10,37. Rounding halves up would give 10,13 and refuse the first case above.
    EXPECT_EQ(CentavoPar(rtl::Currency::FromDouble(10.125)).ToDouble(), 10.12);
    EXPECT_EQ(CentavoPar(rtl::Currency::FromDouble(10.375)).ToDouble(), 10.38);
}

TEST_F(DistribuicaoItemTest, TheTotalsTakeTheNoteDiscountShareAndTheLimitTakesIpiAndSt) {
    // The discount share follows the item's part of the goods: 100,00 x 1 000,00 / 1 000,00 =
    // 100,00, so 900,00 is left to distribute.
    EXPECT_EQ(TotaisCustoItem(item_).aDistribuir, rtl::Currency::FromCents(90000));
    EXPECT_EQ(TotaisCustoItem(item_).distribuido, rtl::Currency());
    LinhaDistribuicao linha;
    linha.codigoEmpenho = 51001;
    linha.valor = TotaisCustoItem(item_).aDistribuir;
    // The save writes the new key into `linha`, which is how the caller learns which row was
    // stored.
    ASSERT_FALSE(GravaLinhaDistribuicao(item_, linha, contexto_));
    EXPECT_GT(linha.id, 0);
    EXPECT_EQ(TotaisCustoItem(item_).distribuido, rtl::Currency::FromCents(90000));
    EXPECT_EQ(TotaisCustoItem(item_).aDistribuir, rtl::Currency());

    // The save limit ignores the note discount and adds IPI and ICMS ST.
    item_.valorIpi = rtl::Currency::FromCents(5000);
    // The limit is now 1 000,00 + 50,00 + 25,00 = 1 075,00. With 900,00 already stored, a line of
    // 175,00 uses up the balance exactly.
    item_.valorIcmsSt = rtl::Currency::FromCents(2500);
    LinhaDistribuicao outra;
    outra.valor = rtl::Currency::FromCents(17500);
    EXPECT_FALSE(GravaLinhaDistribuicao(item_, outra, contexto_));
    EXPECT_DOUBLE_EQ(Soma(), 1075);
    // The save before left its key in `outra`; zero makes it a new line again, so that the extra
    // cent is weighed on top of the stored 1 075,00.
    outra.id = 0;
    outra.valor = rtl::Currency::FromCents(1);
    EXPECT_EQ(GravaLinhaDistribuicao(item_, outra, contexto_).texto,
              "Valor maior que saldo a ser Distribuído!!!");
    EXPECT_DOUBLE_EQ(Soma(), 1075) << "a refused line stores nothing";
    EXPECT_EQ(LinhasDistribuicaoItem(item_).size(), 2u);
}

TEST_F(DistribuicaoItemTest, AssetAndFuelChecksRefuseTheLine) {
    // Asset 51001 was written off today and is tied to cost object 51003. Asset 51002 has no
    // write-off date and no cost object, so it passes by itself.
    Exec(
        "INSERT INTO VELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, DATA_BAIXA,"
        " CODIGO_OBJETO_CUSTO) VALUES (51001, 51001, 1, 'CAMINHAO BAIXADO', TRUNC(SYSDATE), 51003),"
        " (51002, 51002, 1, 'CAMINHAO', NULL, NULL)");
    // With this flag the asset becomes mandatory, and a line without a code is refused before
    // anything else is entered in it.
    contexto_.informaBem = true;
    LinhaDistribuicao linha;
    linha.valor = rtl::Currency::FromCents(1000);
    EXPECT_EQ(VerificaLinhaDistribuicao(item_, linha, contexto_).texto,
              "É obrigatório a escolha um patrimônio.!");
    linha.codigoBem = "51001";
    const RecusaDistribuicao baixado = VerificaLinhaDistribuicao(item_, linha, contexto_);
    EXPECT_EQ(baixado.texto,
              "OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique.");
    // `erro` is set for this refusal in addition to the text, so a caller can tell its kind
    // without comparing messages.
    EXPECT_TRUE(baixado.erro);
    linha.codigoBem = "51002";
    // The line's own asset is in use, but its cost object belongs to the written-off asset 51001.
    // The check looks at the assets behind the cost object too, not just at the code typed.
    linha.codigoObjetoCusto = 51003;
    EXPECT_EQ(VerificaLinhaDistribuicao(item_, linha, contexto_).texto,
              "OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a um Bem que já "
              "foi baixado. Por favor verifique.");
    linha.codigoObjetoCusto.reset();
    EXPECT_FALSE(VerificaLinhaDistribuicao(item_, linha, contexto_));
    // The check takes the line by reference and fills in the asset's key from its code, so a
    // successful check also changes the line.
    EXPECT_EQ(linha.idBem, 51002);
    // Asset codes are text: a lettered code is stored and read back as typed.
    Exec(
        "INSERT INTO VELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO)"
        " VALUES (51003, 'SR-07', 1, 'SERRA CIRCULAR')");
    LinhaDistribuicao serra;
    serra.valor = rtl::Currency::FromCents(1000);
    serra.codigoBem = "SR-07";
    ASSERT_FALSE(GravaLinhaDistribuicao(item_, serra, contexto_));
    EXPECT_EQ(serra.idBem, 51003);
    bool achou = false;
    // The line is searched for by key and code together, which proves that the text 'SR-07' came
    // back and not merely the numeric ID_BEM.
    for (const LinhaDistribuicao& l : LinhasDistribuicaoItem(item_))
        achou = achou || (l.idBem == 51003 && l.codigoBem == "SR-07");
    EXPECT_TRUE(achou);

    // A fuel material needs the quantity and the odometer.
    Exec(
        "UPDATE VELTA_MAT.MATERIAL SET CODIGO_GRUPO = 51001, CODIGO_FAMILIA = 51001"
        " WHERE CODIGO_MATERIAL = 11001");
    // The company's parameters name a fuel group and a fuel family, and the material was moved to
    // both just above. MaterialFamiliaCombustivel compares the two sides, so material 11002, which
    // was not moved, is no fuel.
    Exec(
        "INSERT INTO VELTA_FRO.PARAMETRO_EMPRESA (CODIGO_EMPRESA, CODIGO_GRUPO_COMBUSTIVEL,"
        " CODIGO_FAMILIA_COMBUSTIVEL) VALUES (1, 51001, 51001)");
    contexto_.combustivel = MaterialFamiliaCombustivel(11001, 1);
    EXPECT_TRUE(contexto_.combustivel);
    EXPECT_FALSE(MaterialFamiliaCombustivel(11002, 1));
    // The carriage return inside the text is part of the expected message, because the comparison
    // is exact.
    const std::string combustivel =
        "O Material pertence a um Grupo da Família combustível. \rOs campos Quantidade e KM "
        "Atual são obrigatórios!";
    // The quantity alone is not enough. Asset 51002 is still on the line, so the asset check
    // passes and this refusal comes from the missing odometer.
    linha.quantidadeCombustivel = 40;
    EXPECT_EQ(VerificaLinhaDistribuicao(item_, linha, contexto_).texto, combustivel);
    linha.kmAtual = 120000;
    // A quantity of zero counts as not given, although the field holds a value.
    linha.quantidadeCombustivel = 0;
    EXPECT_EQ(VerificaLinhaDistribuicao(item_, linha, contexto_).texto, combustivel);
    linha.quantidadeCombustivel = 40;
    EXPECT_FALSE(VerificaLinhaDistribuicao(item_, linha, contexto_));
}

TEST_F(DistribuicaoItemTest, AnApportionmentTableWritesItsLinesInOneTransaction) {
    Exec(
        "INSERT INTO VELTA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO)"
        " VALUES (51001, 'ABATE E DESOSSA'), (51002, 'VAZIA')");
    // The percentages add up to 100, so the table uses the item's value completely and leaves no
    // cent over.
    Exec(
        "INSERT INTO VELTA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO,"
        " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES"
        " (51001, 51001, 51001, 51001, 33.33), (51002, 51001, 51002, 51002, 66.67)");
    EXPECT_EQ(DescricaoTabelaRateio(51001), "ABATE E DESOSSA");
    EXPECT_EQ(DescricaoTabelaRateio(51999), "");
    // A table without lines throws instead of quietly writing nothing, and the sum of 0 afterwards
    // shows that no row was left behind.
    EXPECT_THROW(AplicaTabelaRateio(51002, item_), rtl::EDatabaseError);
    EXPECT_DOUBLE_EQ(Soma(), 0);
    AplicaTabelaRateio(51001, item_);
    const std::vector<LinhaDistribuicao> linhas = LinhasDistribuicaoItem(item_);
    ASSERT_EQ(linhas.size(), 2u);
    // The percentages apply to the goods value and not to the 900,00 left after the note discount:
    // 33,33% of 1 000,00 is 333,30 and 66,67% is 666,70.
    EXPECT_EQ(linhas[0].valor, rtl::Currency::FromCents(33330));
    EXPECT_EQ(linhas[1].valor, rtl::Currency::FromCents(66670));
    EXPECT_EQ(linhas[1].codigoObjetoCusto, 51002);
    EXPECT_TRUE(PossuiLinhasDistribuicao(item_));
    // Nothing left: the table is refused and nothing more is written.
    EXPECT_THROW(AplicaTabelaRateio(51001, item_), rtl::EDatabaseError);
    EXPECT_DOUBLE_EQ(Soma(), 1000);
    // Removes the lines of the whole item at once, unlike ExcluiLinhaDistribuicao, which takes the
    // key of a single line.
    ExcluiLinhasDistribuicaoItem(item_);
    EXPECT_FALSE(PossuiLinhasDistribuicao(item_));
}

TEST_F(DistribuicaoItemTest, TripExpensesBecomeLinesAndADeletedLineFreesItsExpense) {
    Exec(
        "INSERT INTO VELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO)"
        " VALUES (51003, 51003, 1, 'ABC TRUCK')");
    // Two expenses belong to supplier 51999 and one to 51998. Just the first has an asset, so it
    // alone can match a filter on the vehicle's description.
    Exec(
        "INSERT INTO VELTA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM,"
        " QUANTIDADE, DESPESA_VALOR, ID_BEM, CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO,"
        " CODIGO_FORNECEDOR) VALUES (51001, 51001, 40, 100, 51003, 51001, 51001, 51999),"
        " (51002, 51002, 0, 50, NULL, 51002, 51002, 51999),"
        " (51003, 51003, 0, 70, NULL, 51002, 51002, 51998)");
    std::vector<DespesaViagem> livres = DespesasViagemLivres(51999, 1);
    ASSERT_EQ(livres.size(), 2u) << "only the invoice supplier's expenses";
    // The total comes back as display text, so the test looks for the amount inside it: 100,00 +
    // 50,00 = 150,00.
    EXPECT_NE(
        TotalSelecionadoDespesas({rtl::Currency::FromCents(10000), rtl::Currency::FromCents(5000)})
            .find("150,00"),
        std::string::npos);

    // The filter keeps the supplier and company parameters and binds its value.
    EXPECT_EQ(DespesasViagemLivres(51999, 1, {"Descrição Veiculo", "Iniciado", "abc"}).size(), 1u);
    EXPECT_EQ(DespesasViagemLivres(51999, 1, {"Viagem", "=", "51002"}).size(), 1u);
    // The quotes belong to the searched text, and no vehicle is described that way. Were the value
    // joined into the SQL, its OR would change the condition and rows would come back.
    EXPECT_EQ(
        DespesasViagemLivres(51999, 1, {"Descrição Veiculo", "Contendo", "x' OR '1'='1"}).size(),
        0u);
    // The trip is a number, so a letter is refused with a message and then EAbort. The message has
    // to be announced before the call that shows it.
    ui->ExpectMessage("Valor Inválido!");
    EXPECT_THROW(DespesasViagemLivres(51999, 1, {"Viagem", "=", "A"}), rtl::EAbort);

    // Each pair is an expense key and the amount to take from it. The first takes 80,00 of 100,00
    // and the second its full 50,00, which makes 130,00 stored. The result holds the new lines'
    // keys, of which the first is used below.
    const std::vector<double> linhas = GravaDespesasItem(
        item_, {{51001, rtl::Currency::FromCents(8000)}, {51002, rtl::Currency::FromCents(5000)}});
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_DOUBLE_EQ(Soma(), 130);
    EXPECT_DOUBLE_EQ(Scalar("SELECT DESPESA_VALOR FROM VELTA_FIS.CTE_VIAGEM_DESPESA"
                            " WHERE ID_CTE_VIAGEM_DESPESA = 51001")
                         .AsFloat(),
                     100)
        << "the expense keeps its value";
    // The expense names an account but no commitment. The line receives commitment 51001, the one
    // whose CODIGO_CONTA_CONTABIL is the expense's account 51001.
    EXPECT_DOUBLE_EQ(Scalar("SELECT CODIGO_EMPENHO FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
                            " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = " +
                            std::to_string(static_cast<long long>(linhas[0])))
                         .AsFloat(),
                     51001);
    // An expense taken in part is no longer offered either: the first still has 20,00 untaken, yet
    // the list is empty.
    EXPECT_TRUE(DespesasViagemLivres(51999, 1).empty());

    // Deleting the line of 80,00 offers expense 51001 again and leaves the other line's 50,00 in
    // the sum.
    ExcluiLinhaDistribuicao(linhas[0]);
    livres = DespesasViagemLivres(51999, 1);
    ASSERT_EQ(livres.size(), 1u);
    EXPECT_DOUBLE_EQ(livres[0].id, 51001);
    EXPECT_DOUBLE_EQ(Soma(), 50);
}

TEST_F(DistribuicaoItemTest, TheAccountFixesLimitsOrClearsTheCostObject) {
    struct Caso {
        double empenho;
        RegraObjetoCusto regra;
        std::vector<double> permitidos;
    };
    for (const Caso& c : {Caso{51001, RegraObjetoCusto::Fixo, {}},
                          Caso{51002, RegraObjetoCusto::Livre, {51002, 51003}},
                          Caso{51003, RegraObjetoCusto::Limpo, {51001, 51002, 51003}}}) {
        const ContaEmpenho conta = verifica_conta_contabil(c.empenho, 1);
        EXPECT_TRUE(conta.encontrada);
        EXPECT_EQ(RegraObjetoCustoConta(conta), c.regra) << c.empenho;
        // The account found before goes into the filter, so the permitted list and the rule are
        // drawn from the same lookup.
        FiltroObjetoCusto filtro{UsuarioBanco(), c.empenho, 1, 1, conta};
        // A fixed cost object locks the field: its search is not offered.
        if (!c.permitidos.empty()) {
            // For 51002 the list is the account's two linked objects. For 51003 the account sets
            // no limit and the user's three objects come back.
            EXPECT_EQ(ObjetosCustoPermitidos(filtro, ""), c.permitidos) << c.empenho;
        }
    }
    EXPECT_EQ(verifica_conta_contabil(51001, 1).codigoObjetoCusto, 51001);
    EXPECT_EQ(verifica_conta_contabil(51001, 1).descricaoObjetoCusto, "ABATE");
    // The accounts were stored for company 1, so company 2 finds none. An account not found is
    // treated like one without a cost centre: the rule is Limpo.
    EXPECT_FALSE(verifica_conta_contabil(51001, 2).encontrada);
    EXPECT_EQ(RegraObjetoCustoConta(verifica_conta_contabil(51001, 2)), RegraObjetoCusto::Limpo);

    // Under the unified chart the line's save applies the same rule.
    contexto_.planoContasUnificado = 1;
    LinhaDistribuicao linha;
    linha.valor = rtl::Currency::FromCents(1000);
    linha.codigoEmpenho = 51001;
    // The line came without a cost object and the check filled in the account's single one, so it
    // can be stored without further typing.
    EXPECT_FALSE(VerificaLinhaDistribuicao(item_, linha, contexto_));
    EXPECT_EQ(linha.codigoObjetoCusto, 51001);
    linha.codigoEmpenho = 51002;
    // Account 51002 allows 51002 and 51003. Cost object 51001 exists and belongs to the user but
    // is not linked to the account, so the line is refused rather than corrected.
    linha.codigoObjetoCusto = 51001;
    EXPECT_EQ(VerificaLinhaDistribuicao(item_, linha, contexto_).texto,
              "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de "
              "Rateio! ");
    // The line still holds cost object 51001 from the refused attempt. An account without a cost
    // centre empties it and accepts the line.
    linha.codigoEmpenho = 51003;
    EXPECT_FALSE(VerificaLinhaDistribuicao(item_, linha, contexto_));
    EXPECT_FALSE(linha.codigoObjetoCusto.has_value());
    // This function answers with the message itself: empty text means accepted. Commitment 51999
    // does not exist and so gets some text.
    EXPECT_EQ(VerificaEmpenhoLinha(51003, {UsuarioBanco(), 51003, 1, 1, {}}, 0, 51000, 11001), "");
    EXPECT_NE(VerificaEmpenhoLinha(51999, {UsuarioBanco(), 51999, 1, 1, {}}, 0, 51000, 11001), "");
}

TEST_F(DistribuicaoItemTest, TheDialogFindsTheAssetAndItsOpenFleetOrder) {
    // Company 51002 is registered as a branch of company 1. This makes asset 51010 visible to
    // company 1, while 51011 of company 51003 is answered like a code that does not exist.
    Exec(
        "INSERT INTO VELTA_FIS.FILIAL (ID_FILIAL, CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL)"
        " VALUES (51001, 1, 51002)");
    Exec(
        "INSERT INTO VELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO,"
        " CODIGO_OBJETO_CUSTO) VALUES (51010, 51010, 51002, 'CARRETA', 51002),"
        " (51011, 51011, 51003, 'CARRETA DE OUTRA EMPRESA', NULL),"
        " (51012, 51012, 1, 'EMPILHADEIRA PARADA', NULL)");
    Exec(
        "INSERT INTO VELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, ID_BEM, NUMERO_PLACA,"
        " ATIVO_INATIVO) VALUES (51010, 51010, 'ABC1D23', 'A'), (51011, 51011, 'XYZ9K88', 'A'),"
        " (51012, 51012, NULL, 'I')");
    // Order 51001 is open, having no closing date; 51002 was closed yesterday. The dates are
    // relative to today, so the rows do not age.
    Exec(
        "INSERT INTO VELTA_FRO.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, CODIGO_EQUIPAMENTO,"
        " DATA_ABERTURA, DATA_ENCERRAMENTO) VALUES (51001, 51010, TRUNC(SYSDATE) - 3, NULL),"
        " (51002, 51010, TRUNC(SYSDATE) - 9, TRUNC(SYSDATE) - 1)");
    const BemLinha filial = VerificaBemLinha("51010", 1);
    EXPECT_EQ(filial.recusa, "");
    EXPECT_DOUBLE_EQ(filial.idBem, 51010);
    // The asset's own cost object comes back with it, ready for the caller to put on the line.
    EXPECT_EQ(filial.codigoObjetoCusto, 51002);
    EXPECT_EQ(VerificaBemLinha("51011", 1).recusa, "ATENÇÃO: O Bem não foi localizado !");
    EXPECT_EQ(VerificaBemLinha("51999", 1).recusa, "ATENÇÃO: O Bem não foi localizado !");
    EXPECT_EQ(VerificaBemLinha("51012", 1).recusa,
              "ATENÇÃO: O Bem encontra-se Inativo no sistema. Verifique!");

    EXPECT_EQ(VerificaOrdemServicoFrotas(std::nullopt, 51001).recusa,
              "É Necessário Infromar o Bem!");
    EXPECT_EQ(VerificaOrdemServicoFrotas(std::nullopt, 0).recusa, "") << "order 0 is not checked";
    EXPECT_EQ(VerificaOrdemServicoFrotas("51010", 51001).recusa, "");
    EXPECT_FALSE(VerificaOrdemServicoFrotas("51010", 51001).descricao.empty());
    // A closed order of the right vehicle is reported as not found, in the same way as a missing
    // one.
    EXPECT_EQ(VerificaOrdemServicoFrotas("51010", 51002).recusa,
              "ATENÇÃO! Ordem de Serviço não localizado. Por favor verifique.");
    // A lettered fleet code is looked up as typed.
    Exec("UPDATE VELTA_FIS.BEM SET CODIGO_BEM = 'CR-10' WHERE ID_BEM = 51010");
    EXPECT_DOUBLE_EQ(VerificaBemLinha("CR-10", 1).idBem, 51010);
    EXPECT_EQ(VerificaOrdemServicoFrotas("CR-10", 51001).recusa, "");
}

TEST_F(DistribuicaoItemTest, DirectApplicationTakesTheCommitmentsOfTheMaterialsGroup) {
    Exec(
        "UPDATE VELTA_MAT.MATERIAL SET CODIGO_FAMILIA = 57520, CODIGO_GRUPO = 57520"
        " WHERE CODIGO_MATERIAL = 11001");
    Exec(
        "INSERT INTO VELTA_MAT.GRUPO (CODIGO_GRUPO, CODIGO_FAMILIA, CODIGO_EMPENHO,"
        " PERMITE_TODAS_CONTAS_CONSUMO) VALUES (57520, 57520, 51001, 0)");
    Exec(
        "INSERT INTO VELTA_MAT.GRUPO_OBJETO_EMPENHO (ID_GRUPO_OBJETO_EMPENHO, CODIGO_FAMILIA,"
        " CODIGO_GRUPO, CODIGO_EMPENHO) VALUES (57520, 57520, 57520, 51002)");
    // User and commitment stay at their defaults: under direct application the material's group
    // decides, not the user's cost objects.
    FiltroObjetoCusto filtro;
    filtro.codigoEmpresa = 1;
    filtro.aplicacaoDireta = true;
    const std::string recusa =
        "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não estar no "
        "grupo famila deste material! Verifique o cadastro de Conta Contábil!";
    const auto aceita = [&](double empenho) {
        const std::string r = VerificaEmpenhoLinha(empenho, filtro, 0, 51000, 11001);
        // A refusal must be this very message. Without the check, a commitment turned down for
        // some unrelated reason would also satisfy the EXPECT_FALSE calls below.
        EXPECT_TRUE(r.empty() || r == recusa) << r;
        return r.empty();
    };
    // The group's own commitment only.
    EXPECT_TRUE(aceita(51001));
    // Commitment 51002 is on the group's list, yet it is refused as long as the group has a
    // commitment of its own.
    EXPECT_FALSE(aceita(51002));
    // A group without one: the commitments given to it.
    Exec("UPDATE VELTA_MAT.GRUPO SET CODIGO_EMPENHO = NULL WHERE CODIGO_GRUPO = 57520");
    EXPECT_FALSE(aceita(51001));
    EXPECT_TRUE(aceita(51002));
    // Every consumption account, while active.
    Exec("UPDATE VELTA_MAT.GRUPO SET PERMITE_TODAS_CONTAS_CONSUMO = 1 WHERE CODIGO_GRUPO = 57520");
    // 51003 is neither the group's own commitment nor on its list, so it is the flag alone that
    // lets it through.
    EXPECT_TRUE(aceita(51003));
    Exec("UPDATE VELTA_GER.EMPENHO SET ATIVO = 0 WHERE CODIGO_EMPENHO = 51003");
    EXPECT_FALSE(aceita(51003));
}

TEST_F(DistribuicaoItemTest, TheIndustrialOrderIsOneOfThePurchasesOrders) {
    // Purchase order 57520/2026 delivered on the invoice, bought for order 57520.
    Exec(
        "INSERT INTO VELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_PROCESSO,"
        " NUMERO_PROCESSO) VALUES (2026, 57520, 2026, 57520)");
    Exec(
        "INSERT INTO VELTA_MAT.PROCESSO_COMPRA (ANO_PROCESSO, NUMERO_PROCESSO) VALUES (2026, "
        "57520)");
    Exec(
        "INSERT INTO VELTA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ANO_PROCESSO,"
        " NUMERO_PROCESSO, SEQUENCIAL_ORDEM_SERVICO) VALUES (57520, 2026, 57520, 57520)");
    Exec(
        "INSERT INTO VELTA_MAN.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, DESCRICAO_ORDEM_SERVICO,"
        " DATA_ABERTURA) VALUES (57520, 'TROCA DO ROLAMENTO', TRUNC(SYSDATE)), (57521,"
        " 'PINTURA', TRUNC(SYSDATE))");
    contexto_.manutencaoIndustrial = true;
    LinhaDistribuicao linha;
    linha.valor = rtl::Currency::FromCents(1000);
    linha.numOsManutencaoIndustrial = 57521;
    linha.quantidadeOsManutencao = 1;
    // Without a purchase order on the invoice any order is taken.
    EXPECT_EQ(VerificaLinhaDistribuicao(item_, linha, contexto_).texto, "");
    // This row ties the purchase to the invoice and brings the restriction into force: the
    // unchanged line with order 57521, accepted a moment ago, is now refused.
    Exec(
        "INSERT INTO VELTA_MAT.ORDEM_COMPRA_ENTREGUE (NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA,"
        " SEQUENCIAL_NOTA_ENTRADA) VALUES (57520, 2026, 51000)");
    EXPECT_EQ(OrdensServicoCompraNota(51000), std::vector<double>{57520});
    EXPECT_EQ(VerificaLinhaDistribuicao(item_, linha, contexto_).texto,
              "Atenção! A categoria exige que seja informada a ordem de serviço na distribuição "
              "financeira do item que esteja relacionado com as Orden(s) de Compra(s) "
              "informado(s) na Nota de Entrada!");
    linha.numOsManutencaoIndustrial = 57520;
    EXPECT_EQ(VerificaLinhaDistribuicao(item_, linha, contexto_).texto, "");
    EXPECT_EQ(DescricaoOrdemServicoIndustrial(57521), "PINTURA");
    // An unknown order gives no value at all, which differs from an order whose description is
    // empty.
    EXPECT_FALSE(DescricaoOrdemServicoIndustrial(57599)) << "cleared without a message";
}

}  // namespace
