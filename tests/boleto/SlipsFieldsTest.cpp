// How one selection row fills the engine's title: the per-bank rules, the
// wallet, the value options, the instruction texts with their placeholders,
// and the slip of a credit-bureau item.

#include <map>

#include "boleto/SlipsFixture.h"
#include "framework/global/SqlText.h"
#include "framework/global/U_VELTA.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

namespace {

struct Caso {
    const char* nome;
    int banco;
    int registrada;
    int opcaoValor;
    const char* observacao;  // of the account; nullptr: none
    const char* codigoEngine;
    const char* carteira;
    const char* ruaCedente;
    std::vector<std::string> instrucoes;  // empty: not compared
};

TEST_F(SlipsTest, SlipFieldsByBankValueOptionAndPlaceholders) {
    const std::vector<Caso> casos = {
        {"741 pelas regras do 237", 741, 1, 0, nullptr, "237", "19", "", {}},
        {"107 pelas regras do 237", 107, 1, 0, nullptr, "237", "09", "", {}},
        {"399 sem registro", 399, 0, 0, nullptr, "399", "CNR", "Rua do Cedente,10 - Centro", {}},
        {"valor atualizado",
         237,
         1,
         2,
         nullptr,
         "237",
         "09",
         "",
         {"ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.",
          "VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS."}},
        {"marcadores de multa",
         237,
         1,
         0,
         "Multa <valor_multa> e <valor multa> (<multa>%). Protesto em <dias protesto> dias.",
         "237",
         "09",
         "",
         {"  ", "Multa 256,00 e 256,00 (2,00%). Protesto em 5 dias."}},
        {"data de protesto",
         237,
         1,
         0,
         "Vence em <data protesto>.",
         "237",
         "09",
         "",
         {"  ",
          "Vence em " +
              velta::rtl::FormatDateTime("dd/mm/yyyy", velta::rtl::DateOf(velta::rtl::Now()) + 25) +
              "."}},
    };
    int id = 5210;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        Conta(c.banco, id, c.registrada);
        if (std::string(c.ruaCedente).size())
            Exec(
                "UPDATE VELTA_FIN.CONTA_CORRENTE SET IMPRIME_ENDERECO_CEDENTE = 1 WHERE"
                " SEQUENCIAL_CONTA_CORRENTE = " +
                std::to_string(id));
        if (c.observacao)
            Exec(
                "UPDATE VELTA_FIN.CONTA_CORRENTE SET UTILIZA_OBSERVACAO_BOLETO = 1,"
                " OBSERVACAO_BOLETO = '" +
                std::string(c.observacao) +
                "' WHERE SEQUENCIAL_CONTA_CORRENTE = " + std::to_string(id));
        Titulo(id, c.banco, id);
        const velta::rtl::TDateTime base = velta::rtl::DateOf(velta::rtl::Now()) + 40;
        ASSERT_TRUE(GerarTitulos({id}, c.opcaoValor, base));
        const TqzTitulo& t = Tela().qzBoleto;
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), c.codigoEngine);
        EXPECT_EQ(t.Carteira, c.carteira);
        if (std::string(c.ruaCedente).size()) {
            EXPECT_EQ(t.Cedente.Endereco.Rua.substr(0, std::string(c.ruaCedente).size()),
                      c.ruaCedente);
        }
        if (c.opcaoValor == 2) {
            EXPECT_EQ(t.DataVencimento, base);
            EXPECT_EQ(t.ValorDesconto.ToDouble(), 0);
            EXPECT_EQ(t.ValorAbatimento.ToDouble(), 0);
            EXPECT_EQ(t.ValorMoraJuros.ToDouble(), 0);
            EXPECT_EQ(t.DataDesconto, 0);
        } else {
            EXPECT_EQ(t.ValorDesconto.ToDouble(), 640);  // 5% of 12.800,00
            EXPECT_DOUBLE_EQ(t.ValorMoraJuros.ToDouble(), 4.27);
        }
        if (!c.instrucoes.empty()) {
            // The last lines of the instruction area.
            std::vector<std::string> linhas(t.Instrucoes.begin(), t.Instrucoes.end());
            ASSERT_GE(linhas.size(), c.instrucoes.size());
            linhas.erase(linhas.begin(), linhas.end() - static_cast<long>(c.instrucoes.size()));
            EXPECT_EQ(linhas, c.instrucoes);
        }
        EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO WHERE"
                     " SEQUENCIAL_TITULO_RECEBER = " +
                     std::to_string(id) + " AND ORIGEM = 'M'"),
                  "1");
    }
    // The observation's sentences are the stored lines; text after the last
    // "." is left out.
    EXPECT_EQ(Um("SELECT LINHA_INSTRUCAO_1 || '#' || LINHA_INSTRUCAO_2 || '#' || LINHA_INSTRUCAO_3"
                 " FROM VELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5215"),
              "Multa 256,00 e 256,00 (2,00%).#Protesto em 5 dias.#");
}

// An account that prints its address but has none gives the company's;
// without either the block is empty, never ", - - - - CEP:".
TEST_F(SlipsTest, TheBeneficiaryAddressIsTheAccountsTheCompanysOrNone) {
    const struct {
        const char* nome;
        const char* empresa;  // the company's columns
        const char* rua;
    } casos[] = {
        {"da empresa", nullptr, "Rodovia BR-153, Km 12, S/N"},
        {"nenhum", "ENDERECO = NULL, NUMERO = NULL, BAIRRO = NULL", ""},
    };
    int id = 5300;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        Conta(341, id);
        Exec(
            "UPDATE VELTA_FIN.CONTA_CORRENTE SET IMPRIME_ENDERECO_CEDENTE = 1, ENDERECO = NULL,"
            " NUMERO = NULL, BAIRRO = NULL, CIDADE = NULL, UF = NULL, CEP = NULL WHERE"
            " SEQUENCIAL_CONTA_CORRENTE = " +
            std::to_string(id));
        if (c.empresa)
            Exec(std::string("UPDATE VELTA_FIS.EMPRESA SET ") + c.empresa);
        Titulo(id, 341, id);
        ASSERT_TRUE(GerarTitulos({id}, 0, velta::rtl::DateOf(velta::rtl::Now()) + 40));
        const std::string rua = Tela().qzBoleto.Cedente.EnderecoCedente;
        EXPECT_EQ(rua.substr(0, std::string(c.rua).size()), c.rua);
        EXPECT_EQ(rua.find("CEP:"), std::string::npos) << rua;
        EXPECT_EQ(rua.find(" - - "), std::string::npos) << rua;
    }
}

TEST_F(SlipsTest, ACreditBureauItemTakesTheSlipAndTheTitleKeepsItsTypedLine) {
    Conta(237, 5220);
    Exec(
        "UPDATE VELTA_FIN.CONTA_CORRENTE SET UTILIZA_OBSERVACAO_BOLETO = 1, OBSERVACAO_BOLETO ="
        " 'Após o vencimento cobrar multa.' WHERE SEQUENCIAL_CONTA_CORRENTE = 5220");
    Titulo(5220, 237, 5220);
    Exec(
        "INSERT INTO VELTA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER)"
        " VALUES (5201, 5220)");
    TF_eDocImpressaoBoleto& f = Tela();
    f.ImpressaoBoletoPelaTelaTituloReceber = true;
    f.ID_SERASA_PEFIN_ITEM = 5201;
    Chave(10, {5220});
    f.Imprimir = false;
    EXPECT_TRUE(
        f.GerarBoleto("M", "N", 0, velta::rtl::DateOf(velta::rtl::Now()), "", true, true, false));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO"), "0");
    EXPECT_EQ(Um("SELECT NVL(LINHA_DIGITAVEL_BOLETO, '-') FROM VELTA_FIN.TITULO_RECEBER"
                 " WHERE SEQUENCIAL_TITULO_RECEBER = 5220"),
              "-");
    const std::string item =
        Um("SELECT SUBSTR(BOLETO_IMPRESSO, 1, 4) || '|' || LINHA_DIGITAVEL || '|' ||"
           " LOCAL_PAGAMENTO || '|' || LINHA_INSTRUCAO_1 FROM VELTA_FIN.SERASA_PEFIN_ITEM"
           " WHERE ID_SERASA_PEFIN_ITEM = 5201");
    EXPECT_EQ(item.substr(0, 5), "%PDF|") << item;
    EXPECT_NE(item.find("|São Paulo|Após o vencimento cobrar multa."), std::string::npos) << item;
}

// The PARCELA of each title the slip selection reads under `criterio`.
std::map<int, std::string> ParcelasLidas(velta::db::Database& banco, std::string sql,
                                         const char* criterio) {
    AtivaTrechosSQL(sql, {"CRITERIO-00", "CRITERIO-01"}, false);
    AtivaTrechosSQL(sql, {criterio}, true);
    velta::db::Params p;
    p.CreateParam("DATA_BASE").SetAsDateTime(velta::rtl::DateOf(velta::rtl::Now()));
    p.CreateParam("OPCAO_VALOR").SetAsInteger(0);
    velta::db::Statement s = banco.Prepare(sql);
    s.Bind(p);
    int titulo = -1, parcela = -1;
    for (int i = 0; i < s.ColumnCount(); ++i) {
        if (s.ColumnName(i) == "SEQUENCIAL_TITULO_RECEBER" && titulo < 0)
            titulo = i;
        if (s.ColumnName(i) == "PARCELA")
            parcela = i;
    }
    std::map<int, std::string> lidas;
    while (titulo >= 0 && parcela >= 0 && s.Step())
        lidas[static_cast<int>(s.AsDouble(titulo))] = velta::rtl::VarToStr(s.Value(parcela));
    s.Reset();
    if (titulo < 0 || parcela < 0)
        lidas[-1] = "the selection has no SEQUENCIAL_TITULO_RECEBER or no PARCELA";
    return lidas;
}

// The slip's instalment is the title's place among the titles of its invoice
// by due date, then by key (the rule of VELTA_FIN.PARCELA), "001" for a title
// of no invoice and for every title of bank 756.
TEST_F(SlipsTest, TheInstalmentIsTheTitlesPlaceAmongTheTitlesOfItsInvoice) {
    struct Caso {
        int titulo, banco, dias;
        bool naNota;
        const char* parcela;
    };
    const std::vector<Caso> casos = {
        {5301, 237, 20, true, "002"},  // after the earlier one
        {5302, 237, 10, true, "001"},  // the earliest due date
        {5303, 237, 20, true, "003"},  // same day as 5301, higher key
        {5304, 237, 5, false, "001"},  // no invoice
        {5305, 756, 30, true, "001"},  // bank 756: always the first
    };
    std::vector<int> chaves;
    for (const Caso& c : casos) {
        Conta(c.banco, c.titulo);
        Titulo(c.titulo, c.banco, c.titulo);
        const std::string t = std::to_string(c.titulo);
        Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TRUNC(SYSDATE) + " +
             std::to_string(c.dias) + " WHERE SEQUENCIAL_TITULO_RECEBER = " + t);
        Exec(c.naNota ? "UPDATE VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA ="
                        " 99001 WHERE SEQUENCIAL_TITULO_RECEBER = " +
                            t
                      : "DELETE FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE"
                        " SEQUENCIAL_TITULO_RECEBER = " +
                            t);
        chaves.push_back(c.titulo);
    }
    Chave(10, chaves);
    std::map<int, std::string> parcelas =
        ParcelasLidas(*banco, Tela().Q_Impressao_Boleto_Laser.SQL().Text(), "CRITERIO-00");
    ASSERT_EQ(parcelas.count(-1), 0u) << parcelas[-1];
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        EXPECT_EQ(parcelas[c.titulo], c.parcela);
        if (c.banco != 756) {
            EXPECT_EQ(Um("SELECT VELTA_FIN.PARCELA(" + std::to_string(c.titulo) + ") FROM DUAL"),
                      c.parcela);
        }
    }
}

// The instalment read for the whole selection at once counts every title of
// the selected titles' invoices, selected or not, on each invoice a title
// belongs to; a title without a due date counts nobody and nobody counts it.
// Under both criteria it agrees with VELTA_FIN.PARCELA title by title.
TEST_F(SlipsTest, TheInstalmentCountsTheWholeInvoiceUnderEitherCriterion) {
    struct Caso {
        int titulo;
        int dias;  // due in days; -1: no due date
        std::vector<int> notas;
        bool selecionado;
        const char* parcela;  // expected under the titles' criterion; nullptr: not selected
    };
    const std::vector<Caso> casos = {
        {5311, 5, {99011}, false, nullptr},       // earlier, outside the selection
        {5312, 20, {99011}, true, "002"},         // after 5311
        {5313, 30, {99011, 99012}, true, "007"},  // third on 99011, fourth on 99012
        {5314, 1, {99012}, false, nullptr},       // on 99012 only, outside the selection
        {5315, 10, {99012}, true, "002"},         // after 5314
        {5316, 25, {99012}, true, "003"},         // after 5314 and 5315
        {5317, -1, {99011}, true, "001"},         // no due date: counts nobody
        {5318, 40, {99011}, true, "004"},         // 5317 is not counted
    };
    Conta(237, 5311);
    std::vector<int> selecionados;
    for (const Caso& c : casos) {
        Titulo(c.titulo, 237, 5311);
        const std::string t = std::to_string(c.titulo);
        Exec(c.dias < 0
                 ? "UPDATE VELTA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = NULL WHERE "
                   "SEQUENCIAL_TITULO_RECEBER = " +
                       t
                 : "UPDATE VELTA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TRUNC(SYSDATE) + " +
                       std::to_string(c.dias) + " WHERE SEQUENCIAL_TITULO_RECEBER = " + t);
        Exec(
            "DELETE FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE"
            " SEQUENCIAL_TITULO_RECEBER = " +
            t);
        for (int nota : c.notas)
            Exec(
                "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
                " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (" +
                t + ", " + std::to_string(nota) + ", 2001)");
        if (c.selecionado)
            selecionados.push_back(c.titulo);
    }
    const auto parcelas = [&](const char* criterio) {
        return ParcelasLidas(*banco, Tela().Q_Impressao_Boleto_Laser.SQL().Text(), criterio);
    };
    const auto daFuncao = [&](int titulo) {
        return Um("SELECT VELTA_FIN.PARCELA(" + std::to_string(titulo) + ") FROM DUAL");
    };

    // The titles' criterion.
    Chave(10, selecionados);
    const std::map<int, std::string> porTitulo = parcelas("CRITERIO-00");
    EXPECT_EQ(porTitulo.size(), selecionados.size());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        if (c.parcela == nullptr) {
            EXPECT_EQ(porTitulo.count(c.titulo), 0u);
            continue;
        }
        ASSERT_EQ(porTitulo.count(c.titulo), 1u);
        EXPECT_EQ(porTitulo.at(c.titulo), c.parcela);
        EXPECT_EQ(porTitulo.at(c.titulo), daFuncao(c.titulo));
    }

    // The invoices' criterion: two of the titles moved onto the demo's
    // invoice 2011, beside its own titles; each title read agrees with the
    // routine.
    Exec(
        "UPDATE VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 2011"
        " WHERE SEQUENCIAL_TITULO_RECEBER IN (5316, 5318)");
    Chave(9, {2011});
    const std::map<int, std::string> porNota = parcelas("CRITERIO-01");
    ASSERT_EQ(porNota.count(5316), 1u);
    ASSERT_EQ(porNota.count(5318), 1u);
    for (const auto& [titulo, parcela] : porNota) {
        SCOPED_TRACE(titulo);
        EXPECT_EQ(parcela, daFuncao(titulo));
    }
}

}  // namespace
