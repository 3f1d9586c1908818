// The database checks of the global unit: bank slips, order categories,
// weighings of a load, CT-e permission, entities, CNPJ, SEFAZ queries and
// the answers of the financial packages.

#include <gtest/gtest.h>

#include <string>

#include "framework/global/CommercialChecks.h"
#include "platform/db/Database.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using velta::ui::MsgDlgType;

namespace {

// Runs the commercial checks against a test database: each test inserts the rows a check reads,
// calls it and compares the answer. Where a check speaks to the user, the message is announced
// with ExpectMessage before the call that shows it; the weighing check instead hands its lines
// back in a string. Rows and parameters build up within a test, so later expectations rest on the
// statements above them and the order of the steps matters.
constexpr const char* kAdvertencia = ".:: Advertência ::.";

class ChecksTest : public velta::test::UiTest {
protected:
    void Exec(const std::string& sql) { db.Db().ExecSQL(sql); }
    velta::testing::TestDatabase db;
};

// ---- bank slips --------------------------------------------------------------

class SlipChecksTest : public ChecksTest {
protected:
    // Account 10 is homologated for collection kind 5 and account 11 is not, which gives the tests
    // a passing and a failing path. Invoice 50 ties the three titles to NF-e 500, whose own row
    // stays out until Nfe() adds it, so each test starts without an NF-e.
    void SetUp() override {
        Exec(
            "insert into velta_fin.banco (codigo_banco, nome, sequencial_conta_corrente)"
            " values (237, 'Bradesco', 10)");
        Exec(
            "insert into velta_fin.conta_corrente (sequencial_conta_corrente, codigo_banco,"
            " numero_conta, digito) values (10, 237, '1234', '5')");
        Exec(
            "insert into velta_fin.conta_corrente (sequencial_conta_corrente, codigo_banco,"
            " numero_conta, digito) values (11, 237, '999', '0')");
        Exec(
            "insert into velta_fin.homologacao_boleto (id_especie_cobranca, "
            "sequencial_conta_corrente) values (5, 10)");
        // Titles 1 and 2 take the bank's account, title 3 its own account 11.
        Title(1, "null");
        Title(2, "null");
        Title(3, "11");
        Exec(
            "insert into velta_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal) values (50, "
            "500)");
        for (int titulo : {1, 2, 3})
            Exec(
                "insert into velta_fin.relacionamento_titulo_receber (sequencial_titulo_receber,"
                " sequencial_nota_saida) values (" +
                std::to_string(titulo) + ", 50)");
    }
    // correspondente is spliced in as SQL text, so "null" stores a real NULL.
    void Title(int id, const std::string& correspondente) {
        Exec(
            "insert into velta_fin.titulo_receber (sequencial_titulo_receber, codigo_banco,"
            " id_especie_cobranca, seq_conta_correspondente) values (" +
            std::to_string(id) + ", 237, 5, " + correspondente + ")");
    }
    void Nfe(const std::string& situacao, int forma) {
        // Deleting first keeps one row for NF-e 500, so that the next case replaces the last one
        // instead of adding to it.
        Exec("delete velta_nfe.nota_fiscal");
        Exec(
            "insert into velta_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao)"
            " values (500, '" +
            situacao + "', " + std::to_string(forma) + ")");
    }
    // The text must match to the letter: the account reads number-digit and kind 5 is padded to
    // 00005.
    static std::string NotHomologated(const std::string& conta) {
        return "ATENÇÃO: Não está homologada a impressão de boleto para a conta " + conta +
               ", espécie de cobrança 00005  e não será possível a emissão do boleto, por favor, "
               "contacte o administrador do sistema!";
    }
};

TEST_F(SlipChecksTest, BoletoHomologadoWarnsOnlyWhenAsked) {
    EXPECT_TRUE(BoletoHomologado("1234-5", true, 5, 10));
    EXPECT_FALSE(BoletoHomologado("999-0", false, 5, 11));
    ui->ExpectMessage(NotHomologated("999-0"))
        .WithCaption(kAdvertencia)
        .WithType(MsgDlgType::mtWarning);
    EXPECT_FALSE(BoletoHomologado("999-0", true, 5, 11));
}

TEST_F(SlipChecksTest, ATitlesSlipWaitsForItsNormallyIssuedNfe) {
    EXPECT_TRUE(ValidaImpressaoBoletoTitulo("", 1));  // no NF-e yet
    struct Case {
        const char* situacao;
        int forma;
        bool expected;
    };
    // Situation D holds the slip back when the form is 1 and lets it through when it is 2, so both
    // columns decide together; the text in the first argument changes nothing.
    for (const Case& c : {Case{"A", 1, true}, Case{"D", 2, true}, Case{"D", 1, false}}) {
        Nfe(c.situacao, c.forma);
        if (!c.expected)
            ui->ExpectMessage(
                  "ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !")
                .WithCaption(kAdvertencia);
        EXPECT_EQ(ValidaImpressaoBoletoTitulo("ignorado", 1), c.expected) << c.situacao << c.forma;
    }
    EXPECT_FALSE(ValidaImpressaoBoletoTitulo("", 99));  // unknown title: silently
}

TEST_F(SlipChecksTest, TheTitlesOwnAccountComesBeforeTheBanks) {
    // The bank's account 10 would pass; the message about 999-0 shows that account 11 was the one
    // looked up.
    ui->ExpectMessage(NotHomologated("999-0")).WithCaption(kAdvertencia);
    EXPECT_FALSE(ValidaImpressaoBoletoTitulo("", 3));
}

TEST_F(SlipChecksTest, EveryGroupOfTheInvoicesTitlesIsChecked) {
    ui->ExpectMessage(NotHomologated("999-0"));  // one message: titles 1 and 2 form one group
    EXPECT_FALSE(ValidaImpressaoBoletosNota(50));
    Exec(
        "insert into velta_fin.homologacao_boleto (id_especie_cobranca, sequencial_conta_corrente) "
        "values (5, 11)");
    EXPECT_TRUE(ValidaImpressaoBoletosNota(50));
    EXPECT_TRUE(ValidaImpressaoBoletosNota(51));  // an invoice without titles
}

// ---- categories, permissions, entities ----------------------------------------

TEST_F(ChecksTest, CategoriaPedidoAtiva) {
    Exec(
        "insert into velta_ven.categoria_pedido (sequencial_categoria_pedido, ativa) values (1, "
        "1)");
    Exec(
        "insert into velta_ven.categoria_pedido (sequencial_categoria_pedido, ativa) values (2, "
        "0)");
    EXPECT_TRUE(CategoriaPedidoAtiva(1));
    ui->ExpectMessage("Atenção! Esta categoria está desativada!")
        .WithCaption("Atenção")
        .WithType(MsgDlgType::mtError);
    EXPECT_FALSE(CategoriaPedidoAtiva(2));
    ui->ExpectMessage("Categoria não cadastrada!")
        .WithCaption("Atenção")
        .WithType(MsgDlgType::mtWarning);
    EXPECT_FALSE(CategoriaPedidoAtiva(3));
    // With the table renamed a query would fail, so the true for category 0 shows that none is
    // made.
    Exec("alter table velta_ven.categoria_pedido rename to categoria_pedido_fora");
    EXPECT_TRUE(CategoriaPedidoAtiva(0));  // no query at all
}

TEST_F(ChecksTest, VerificaPermissaoCTe) {
    EXPECT_THROW(VerificaPermissaoCTe(), velta::rtl::EDatabaseError);  // no employee row
    // A null permission passes, unlike the 0 set below, which warns and then raises EAbort.
    Exec(
        "insert into velta_rh.funcionario (codigo_funcionario, username, cte_permitir_faturar)"
        " values (1, 'TESTE', null)");
    EXPECT_NO_THROW(VerificaPermissaoCTe());
    Exec("update velta_rh.funcionario set cte_permitir_faturar = 0");
    ui->ExpectMessage(
          "O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de "
          "Funcionário aba \"Permissões\" sub-aba \"CTe\". Por Favor Verifique!")
        .WithType(MsgDlgType::mtWarning);
    EXPECT_THROW(VerificaPermissaoCTe(), velta::rtl::EAbort);
}

TEST_F(ChecksTest, Entities) {
    Exec(
        "insert into velta_ven.entidade (id_entidade, ativa, ignorar_consulta_sefaz) values (1, 1, "
        "0)");
    Exec(
        "insert into velta_ven.entidade (id_entidade, ativa, ignorar_consulta_sefaz) values (2, 0, "
        "1)");
    EXPECT_EQ(EntidadeAtiva(1), 1);
    EXPECT_EQ(EntidadeAtiva(2), 0);
    EXPECT_EQ(EntidadeAtiva(3), 0);
    // The answer is the stored flag turned round: entity 1 holds 0 and is queried, entity 2 holds
    // 1 and is skipped. A missing row gives opposite answers in the two functions: not active, yet
    // queried.
    EXPECT_TRUE(EntidadeConsultaSefaz(1));
    EXPECT_FALSE(EntidadeConsultaSefaz(2));
    EXPECT_TRUE(EntidadeConsultaSefaz(3));  // no row counts as 0
    EXPECT_TRUE(EntidadeConsultaSefaz(0));
}

TEST_F(ChecksTest, CNPJValidoAsksTheDatabaseAndRefusesTheEmptyMask) {
    struct Case {
        const char* cnpj;
        bool expected;
    };
    // Punctuation is ignored, and both 14-digit CNPJ and 11-digit CPF numbers pass when their
    // check digits fit. For 11.222.333/0001 the weighted sum of the twelve digits is 102, which
    // leaves 3 on division by 11, and 11 - 3 = 8 is the first check digit; with it the second sum
    // is 120, remainder 10, giving 1. So 81 passes and 82 does not.
    const Case cases[] = {
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"11.222.333/0001-82", false},
        {"529.982.247-25", true},
        {"529.982.247-24", false},
        {"99.999.999/9999-99", false},
        {"", false},
        {"123", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNPJValido(c.cnpj), c.expected) << c.cnpj;
}

TEST_F(ChecksTest, ConsultaSefazAtivaByContext) {
    // Company 1's flags alternate in the order of the columns, so a context that read its
    // neighbour's column would give the wrong answer.
    Exec(
        "insert into velta_ven.parametros (codigo_empresa, consultar_sefaz_cadastro,"
        " consultar_sefaz_pedido, consultar_sefaz_romaneio, consultar_sefaz_expedicao,"
        " consultar_sefaz_fat_saida, consultar_sefaz_oc_originacao,"
        " consultar_sefaz_fat_originacao) values (1, 1, 0, 1, 0, 1, 0, 1)");
    Exec("insert into velta_ven.parametros (codigo_empresa, consultar_sefaz_pedido) values (2, 1)");
    Exec("insert into velta_ven.entidade (id_entidade, ignorar_consulta_sefaz) values (9, 1)");
    struct Case {
        const char* contexto;
        double empresa;
        double entidade;
        bool expected;
    };
    // Contexts match by exact case, and an unknown one answers false just as a company without a
    // row does.
    const Case cases[] = {
        {"ENTIDADE", 1, 0, true},      {"PEDIDO", 1, 0, false},
        {"ROMANEIO", 0, 0, true},      {"EXPEDICAO", 0, 0, false},  // 0: the session's company
        {"FATSAIDA", 1, 0, true},      {"OCORIGINACAO", 1, 0, false},
        {"FATORIGINACAO", 1, 0, true}, {"PEDIDO", 2, 0, true},
        {"ROMANEIO", 1, 9, false},  // the entity skips the query
        {"romaneio", 1, 0, false},     {"OUTRO", 1, 0, false},
        {"ENTIDADE", 3, 0, false},  // no parameters for the company
    };
    // The call takes the entity before the company, while Case lists the company first;
    // {"ROMANEIO", 1, 9} is company 1 and entity 9.
    for (const Case& c : cases)
        EXPECT_EQ(ConsultaSefazAtiva(c.contexto, c.entidade, c.empresa), c.expected)
            << c.contexto << " " << c.empresa;
}

TEST_F(ChecksTest, RetornaRegiaoUFCliente) {
    Exec("insert into velta_mat.estado (uf, codigo_regiao_uf) values ('SP', 'SE')");
    Exec("insert into velta_fin.cliente (codigo_cliente, uf) values (1, 'SP')");
    Exec("insert into velta_fin.cliente (codigo_cliente, uf) values (2, null)");
    Exec("insert into velta_fin.cliente (codigo_cliente, uf) values (3, 'XX')");
    // The old text shows that the region goes into the argument as well as into the result.
    std::string regiao = "antes";
    EXPECT_EQ(RetornaRegiaoUFCliente(regiao, 1), "SE");
    EXPECT_EQ(regiao, "SE");
    // A null state, a state without a region row and an unknown client all give an empty text
    // instead of an error.
    EXPECT_EQ(RetornaRegiaoUFCliente(2), "");
    EXPECT_EQ(RetornaRegiaoUFCliente(3), "");
    EXPECT_EQ(RetornaRegiaoUFCliente(4), "");
}

// ---- weighings of a load -------------------------------------------------------

class WeighingTest : public ChecksTest {
protected:
    // Category 1 is open to load closing and category 2 is not. The parameter row of company 1
    // must exist, or the later updates would have nothing to change.
    void SetUp() override {
        Exec("insert into velta_ven.parametros (codigo_empresa) values (1)");
        Exec(
            "insert into velta_pec.categoria_pesagem (id_categoria_pesagem, confere_faturamento)"
            " values (1, 1)");
        Exec(
            "insert into velta_pec.categoria_pesagem (id_categoria_pesagem, confere_faturamento)"
            " values (2, 0)");
        // Loads: 100 is the master of 101; 200 stands alone.
        Exec("insert into velta_ven.romaneio (sequencial_romaneio) values (100)");
        Exec(
            "insert into velta_ven.romaneio (sequencial_romaneio, sequencial_romaneio_mestre)"
            " values (101, 100)");
        Exec("insert into velta_ven.romaneio (sequencial_romaneio) values (200)");
    }
    // created and tara are SQL expressions, which lets a test pass "sysdate - 4" or "null".
    void Weighing(int id, const std::string& created, int categoria, const std::string& tara,
                  int cancelado) {
        Exec(
            "insert into velta_pec.pesagem (id_pesagem, codigo_empresa, id_categoria_pesagem,"
            " data_criacao, tara, cancelado) values (" +
            std::to_string(id) + ", 1, " + std::to_string(categoria) + ", " + created + ", " +
            tara + ", " + std::to_string(cancelado) + ")");
    }
    std::string Check(double romaneio, double pesagem) {
        // The check hands its lines back through this string, so an empty result means it found
        // nothing to object to.
        std::string mensagens = "";
        ValidaPesagemRomaneio(mensagens, romaneio, pesagem);
        return mensagens;
    }
};

TEST_F(WeighingTest, AFreshWeighingWithTareOfAnEnabledCategoryPasses) {
    Weighing(1, "sysdate", 1, "1500", 0);                   // created now, late in the day or not
    // 0.9 of a day is 21:36. At 23:00 this weighing is 3 days and 84 minutes old and still passes,
    // so age counts in calendar days and not in hours.
    Weighing(2, "trunc(sysdate) - 3 + 0.9", 1, "1500", 0);  // three days ago, in the evening
    EXPECT_EQ(Check(200, 1), "");
    EXPECT_EQ(Check(200, 2), "");
}

TEST_F(WeighingTest, EachProblemAddsItsLine) {
    Weighing(3, "sysdate - 4", 1, "1500", 0);
    // Three objections at once: cancelled, no tare, closed category. The lines come in that order,
    // and the last has no line break.
    Weighing(4, "sysdate", 2, "null", 1);
    EXPECT_EQ(Check(200, 99), "A Pesagem informada não está cadastrada!\r\n");
    EXPECT_EQ(Check(200, 3),
              "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue "
              "uma nova pesagem!\r\n");
    EXPECT_EQ(Check(200, 4),
              "Esta Pesagem está cancelada!\r\n"
              "Esta Pesagem não possui a tara informada!\r\n"
              "A categoria desta Pesagem não está configurada para estar disponível no "
              "Fechamento de Expedição! Verifique!");
    Exec("update velta_ven.parametros set desabilitar_pesagem_balancao = 1");
    EXPECT_EQ(Check(200, 4),
              "Esta Pesagem está cancelada!\r\nEsta Pesagem não possui a tara informada!\r\n");
}

TEST_F(WeighingTest, AWeighingOfAnotherLoadStopsTheCheck) {
    // A tare of 0 counts as missing, just like null.
    Weighing(5, "sysdate", 1, "0", 0);
    Exec("update velta_ven.romaneio set id_pesagem = 5 where sequencial_romaneio in (100, 200)");
    // Load 200 holds it: for load 101 that is another load, and the missing tare is not told.
    EXPECT_EQ(Check(101, 5),
              "A Pesagem informada já está relacionada ao Romaneio: 200. Verifique!\r\n");
    // Its own master-child group does not count.
    Exec("update velta_ven.romaneio set id_pesagem = null where sequencial_romaneio = 200");
    EXPECT_EQ(Check(101, 5), "Esta Pesagem não possui a tara informada!\r\n");
    // The same group seen from the master: 101 now holds weighing 5, and that does not stop load
    // 100.
    Exec("update velta_ven.romaneio set id_pesagem = 5 where sequencial_romaneio = 101");
    EXPECT_EQ(Check(100, 5), "Esta Pesagem não possui a tara informada!\r\n");
    // With several loads per weighing allowed, nothing is looked for.
    Exec("update velta_ven.romaneio set id_pesagem = 5 where sequencial_romaneio = 200");
    // Without this parameter load 200 would be named again as at the start.
    Exec("update velta_ven.parametros set permite_pesagem_mult_romaneio = 1");
    EXPECT_EQ(Check(101, 5), "Esta Pesagem não possui a tara informada!\r\n");
}

// ---- financial packages --------------------------------------------------------

TEST_F(ChecksTest, FinancialPackageAnswers) {
    const velta::rtl::TDateTime vencimento = velta::rtl::EncodeDate(2024, 5, 10);
    EXPECT_EQ(VerificaLiberacaoVencimento("NF-1/1", "MARIA", vencimento, 20, 1), 0);
    // The insert names no columns, so its values follow the table's order; the date is 10 May, day
    // first, to equal vencimento.
    Exec(
        "insert into velta_fin.liberacao_vencimento_pagar values (1, 20, 'NF-1/1', 'MARIA',"
        " to_date('10/05/2024', 'dd/mm/yyyy'))");
    EXPECT_EQ(VerificaLiberacaoVencimento("NF-1/1", "MARIA", vencimento, 20, 1), 1);
    EXPECT_EQ(VerificaLiberacaoVencimento("NF-1/1", "JOSE", vencimento, 20, 1), 0);

    std::string resultado;
    // The mask "00" turns 2 into 02, which follows 123 and the hyphen; with mask and separator
    // empty, the bare 3 goes straight behind ABC.
    EXPECT_EQ(NumeroTituloReceberFormatado("123", "-", "00", resultado, 2, 1), "123-02");
    EXPECT_EQ(resultado, "123-02");
    EXPECT_EQ(NumeroTituloReceberFormatado("ABC", "", "", resultado, 3, 1), "ABC3");
}

}  // namespace
