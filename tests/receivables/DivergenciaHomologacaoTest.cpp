// The homologation divergence report: the rows of this audit session only,
// of several accounts in one report ordered by the changed field, with the
// account, agency, bank, species and company of each.

#include <gtest/gtest.h>

#include <string>

#include "TituloReceberFixture.h"
#include "boleto/U_ValidacaoHomologacaoBoleto.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/Document.h"
#include "receivables/U_Rel_DivergenciaHomologacao.h"

using namespace velta;
using namespace velta::test;

namespace {

// Checks the printed divergence report from stored rows to page text. The test seeds a bank, an
// agency, two accounts and a species, and Divergencia adds divergence rows under a chosen session.
// The report form then prints into a scripted preview, whose pages are flattened into one string
// that the expectations search. The preview handler has to be registered before printing starts,
// because it runs while the print call is still open.
class DivergenciaHomologacaoTest : public TituloReceberFixture {
protected:
    // The old and new values are built from the field name: "Multa" gives "antes Multa" and
    // "depois Multa", so a printed value can be traced to its row. The species is fixed at 3, the
    // one the test seeds.
    void Divergencia(int id, int conta, const std::string& sessao, const std::string& campo) {
        Exec(
            "INSERT INTO VELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (ID_DIVERGENCIA, SESSAO,"
            " SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_TITULO_RECEBER,"
            " CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO) VALUES (" +
            std::to_string(id) + ", '" + sessao + "', " + std::to_string(conta) + ", 3, 1, '" +
            campo + "', 'antes " + campo + "', 'depois " + campo + "')");
    }
};

TEST_F(DivergenciaHomologacaoTest, ThisSessionsRowsOfEveryAccountOrderedByField) {
    for (const char* sql : {
             "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Banco Tres')",
             "INSERT INTO VELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA,"
             " NOME) VALUES (1, 237, '0420', 'Centro')",
             "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
             " NUMERO_CONTA, DIGITO, NOME, SEQUENCIAL_AGENCIA) VALUES (11, 237, '5566', '7',"
             " 'Cobranca', 1)",
             "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
             " NUMERO_CONTA, DIGITO, NOME, SEQUENCIAL_AGENCIA) VALUES (12, 237, '8899', '0',"
             " 'Desconto', 1)",
             "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO)"
             " VALUES (3, 'Simples', 'CO')",
             "UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 237",
         })
        Exec(sql);
    const std::string sessao = SessaoHomologacao();
    // "Multa" goes in ahead of "Carteira", so a report in insertion order would fail the ordering
    // check at the end. The row under "OUTRA:1" must not be printed.
    Divergencia(1, 11, sessao, "Multa");
    Divergencia(2, 12, sessao, "Carteira");
    Divergencia(3, 11, "OUTRA:1", "Aceite");
    auto* relatorio = ui::App().CreateForm<TF_Rel_DivergenciaHomologacao>();
    std::string texto;
    ui->ExpectModal("TF_Preview", [&texto](ui::Form& f) {
        auto& preview = dynamic_cast<TF_Preview&>(f);
        preview.ppViewer1.GeneratePages();
        const report::Document paginas = preview.ppViewer1.Pages();
        // Ending every text with a line break lets one search span neighbouring texts, such as a
        // field name followed by its old and new value.
        for (int i = 0; i < paginas.PageCount(); ++i)
            for (const std::string& t : paginas.Texts(i))
                texto += t + "\n";
        f.SetModalResult(ui::mrCancel);
    });
    relatorio->Pr_ImprimeDivergenciaHomologacao();
    EXPECT_FALSE(relatorio->Q_DivergenciaHomologacaoBoleto.Active());
    ui::Free(relatorio);
    EXPECT_NE(texto.find("Divergências Homologação Boleto\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("(01)Frigorifico Um\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("237 - Banco Tres\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("0420 - Centro\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("3 - Simples\n"), std::string::npos) << texto;
    const auto carteira = texto.find("Carteira\nantes Carteira\ndepois Carteira\n");
    const auto multa = texto.find("Multa\nantes Multa\ndepois Multa\n");
    // Both positions must be found before they are compared: npos is the largest value, so a
    // missing "Multa" would still pass the less-than.
    ASSERT_NE(carteira, std::string::npos) << texto;
    ASSERT_NE(multa, std::string::npos) << texto;
    EXPECT_LT(carteira, multa);
    EXPECT_EQ(texto.find("Aceite"), std::string::npos) << texto;
}

}  // namespace
