// The generation run of the slips of billed documents on the demo database:
// numbering, storing with the typed line, reuse of stored slips, merging and
// the refusals of the run.

#include "boleto/SlipsFixture.h"
#include "framework/global/U_VELTA.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <set>

namespace {

std::vector<std::string> Partes(const std::string& t) {
    std::vector<std::string> r(1);
    for (char c : t) {
        if (c == '|')
            r.emplace_back();
        else
            r.back() += c;
    }
    return r;
}

TEST_F(SlipsTest, BillingStoresOneSlipPerTitleWithItsTypedLineAndMergesNothing) {
    Chave(7, {2011, 2012, 2013, 2015});
    Chave(9, {2011, 2012, 2013, 2015});
    TF_eDocImpressaoBoleto& f = Tela();
    f.Faturamento = 1;
    f.Empresa = 1;
    EXPECT_TRUE(f.GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, false, false));

    const auto titulos = Linhas(
        "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.CODIGO_BANCO || '/' || TR.NUMERO_TITULO_BANCO, "
        "TR.LINHA_DIGITAVEL_BOLETO,"
        "       (SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO B"
        "         WHERE B.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER AND B.ORIGEM = "
        "'A')"
        "  FROM VELTA_FIN.TITULO_RECEBER TR WHERE TR.SEQUENCIAL_TITULO_RECEBER BETWEEN 5101 AND "
        "5105"
        " ORDER BY 1");
    ASSERT_EQ(titulos.size(), 5u);
    std::set<std::string> numeros;
    for (const std::string& t : titulos) {
        const auto partes = Partes(t);
        ASSERT_EQ(partes.size(), 4u) << t;
        EXPECT_FALSE(partes[1].empty()) << t;
        numeros.insert(partes[1]);
        EXPECT_EQ(SomenteNumeros(partes[2]).size(), 47u) << t;
        EXPECT_EQ(partes[3], "1") << t;
    }
    EXPECT_EQ(numeros.size(), 5u);
    // Eight lines of at most 70 characters, a PDF and the slip's value.
    for (const std::string& l :
         Linhas("SELECT LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4,"
                "       LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8"
                "  FROM VELTA_FIN.TITULO_RECEBER_BOLETO"))
        for (const std::string& linha : Partes(l))
            EXPECT_LE(velta::rtl::Length(linha), 70) << linha;
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO"
                 " WHERE SUBSTR(BOLETO_IMPRESSO, 1, 4) = '%PDF'"),
              "5");
    // The observation of bank 237 split into its sentences.
    EXPECT_EQ(Um("SELECT LINHA_INSTRUCAO_1 || '#' || LINHA_INSTRUCAO_2 || '#' || LINHA_INSTRUCAO_3"
                 "  FROM VELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5103"),
              "Após o vencimento cobrar multa de R$ 197,41.#Referente à NF 12012.#Não receber "
              "após 30 dias.");
    EXPECT_FALSE(std::filesystem::exists(pasta + "Merge.pdf"));
    EXPECT_TRUE(Entregues("xdg-open", false).empty());
    EXPECT_TRUE(Entregues("lp", false).empty());

    // Again, without regenerating: the stored slips are merged and opened;
    // no number is drawn and nothing is stored.
    const auto antes = Linhas(
        "SELECT NUMERO_TITULO_BANCO FROM VELTA_FIN.TITULO_RECEBER ORDER BY "
        "SEQUENCIAL_TITULO_RECEBER");
    f.Faturamento = 0;
    f.Imprimir = false;
    EXPECT_TRUE(
        f.GerarBoleto("A", "I", 0, velta::rtl::DateOf(velta::rtl::Now()), "", false, false, false));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO"), "5");
    EXPECT_EQ(Linhas("SELECT NUMERO_TITULO_BANCO FROM VELTA_FIN.TITULO_RECEBER ORDER BY "
                     "SEQUENCIAL_TITULO_RECEBER"),
              antes);
    ASSERT_EQ(Entregues("xdg-open"), std::vector<std::string>{pasta + "Merge.pdf"});
    EXPECT_EQ(Ler(pasta + "Merge.pdf").substr(0, 4), "%PDF");
}

// FEBRABAN's typed line of a 44-digit barcode: three fields of the free
// field with their modulo-10 digits, the general check digit, the due-date
// factor and the value.
std::string LinhaDoCodigo(const std::string& c) {
    auto modulo10 = [](const std::string& campo) {
        int soma = 0;
        int peso = 2;
        for (auto i = campo.rbegin(); i != campo.rend(); ++i) {
            int v = (*i - '0') * peso;
            soma += v / 10 + v % 10;
            peso = peso == 2 ? 1 : 2;
        }
        return std::to_string((10 - soma % 10) % 10);
    };
    const std::string livre = c.substr(19, 25);
    const std::string c1 = c.substr(0, 4) + livre.substr(0, 5);
    const std::string c2 = livre.substr(5, 10);
    const std::string c3 = livre.substr(15, 10);
    return c1 + modulo10(c1) + c2 + modulo10(c2) + c3 + modulo10(c3) + c.substr(4, 1) +
           c.substr(5, 14);
}

TEST_F(SlipsTest, TheStoredTypedLineIsTheOneOfTheSlipsBarcode) {
    Chave(10, {5103, 5104});
    TF_eDocImpressaoBoleto& f = Tela();
    f.Faturamento = 1;
    ASSERT_TRUE(
        f.GerarBoleto("M", "I", 0, velta::rtl::DateOf(velta::rtl::Now()), "", true, false, false));
    for (const char* titulo : {"5103", "5104"}) {
        SCOPED_TRACE(titulo);
        const std::string pdf = pasta + "lido.pdf";
        {
            std::ofstream out(pdf, std::ios::binary);
            out << Um(std::string("SELECT BOLETO_IMPRESSO FROM VELTA_FIN.TITULO_RECEBER_BOLETO"
                                  " WHERE SEQUENCIAL_TITULO_RECEBER = ") +
                      titulo);
        }
        Saida("pdftoppm -r 200 -png -f 1 -l 1 '" + pdf + "' '" + pasta + "lido'");
        std::string codigo = Saida("zbarimg --raw -q '" + pasta + "lido-1.png'");
        while (!codigo.empty() && (codigo.back() == '\n' || codigo.back() == '\r'))
            codigo.pop_back();
        ASSERT_EQ(codigo.size(), 44u) << codigo;
        EXPECT_EQ(SomenteNumeros(Um(std::string("SELECT LINHA_DIGITAVEL_BOLETO FROM"
                                                " VELTA_FIN.TITULO_RECEBER WHERE"
                                                " SEQUENCIAL_TITULO_RECEBER = ") +
                                    titulo)),
                  LinhaDoCodigo(codigo));
    }
}

// A run stopped by a title it refuses keeps every title before it stored and
// numbered, and leaves that title and the ones after it untouched, also when
// the titles before it span more than one commit of the run.
TEST_F(SlipsTest, ARunStoppedAtATitleKeepsTheTitlesBeforeIt) {
    Conta(237, 5240);
    struct Caso {
        int titulos;
        int recusado;  // index of the refused title
    };
    int primeiro = 6100;
    for (const Caso& c : {Caso{4, 2}, Caso{60, 55}}) {
        SCOPED_TRACE(c.titulos);
        std::vector<int> chaves;
        for (int i = 0; i < c.titulos; ++i) {
            Titulo(primeiro + i, 237, 5240);
            chaves.push_back(primeiro + i);
        }
        Exec(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P'"
            " WHERE SEQUENCIAL_TITULO_RECEBER = " +
            std::to_string(primeiro + c.recusado));
        Chave(10, chaves);
        TF_eDocImpressaoBoleto& f = Tela();
        f.Faturamento = 1;
        ui->ExpectMessage(
            "Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de "
            "Saída não autorizada!");
        EXPECT_THROW(f.GerarBoleto("M", "I", 0, velta::rtl::DateOf(velta::rtl::Now()), "", true,
                                   false, false),
                     velta::rtl::EAbort);
        EXPECT_FALSE(banco->InTransaction());
        const std::string intervalo = " BETWEEN " + std::to_string(primeiro) + " AND " +
                                      std::to_string(primeiro + c.titulos - 1);
        // Each title before the refused one has its number, typed line and
        // one slip; none after it has any.
        EXPECT_EQ(Um("SELECT COUNT(*) || '/' || MAX(SEQUENCIAL_TITULO_RECEBER) FROM "
                     "VELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL"
                     " AND LINHA_DIGITAVEL_BOLETO IS NOT NULL AND SEQUENCIAL_TITULO_RECEBER" +
                     intervalo),
                  std::to_string(c.recusado) + "/" + std::to_string(primeiro + c.recusado - 1));
        EXPECT_EQ(Um("SELECT COUNT(*) || '/' || COUNT(DISTINCT SEQUENCIAL_TITULO_RECEBER) || '/' ||"
                     " MAX(SEQUENCIAL_TITULO_RECEBER) FROM VELTA_FIN.TITULO_RECEBER_BOLETO"
                     " WHERE SEQUENCIAL_TITULO_RECEBER" +
                     intervalo),
                  std::to_string(c.recusado) + "/" + std::to_string(c.recusado) + "/" +
                      std::to_string(primeiro + c.recusado - 1));
        EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE"
                     " (NUMERO_TITULO_BANCO IS NOT NULL OR LINHA_DIGITAVEL_BOLETO IS NOT NULL)"
                     " AND SEQUENCIAL_TITULO_RECEBER BETWEEN " +
                     std::to_string(primeiro + c.recusado) + " AND " +
                     std::to_string(primeiro + c.titulos - 1)),
                  "0");
        primeiro += 100;
    }
}

}  // namespace
