// The titles of a settlement read again under the lock: titles still as
// shown pass; the first title (in key order) settled, changed or gone
// refuses the whole settlement, naming it. The titles are more than one
// read takes at a time, so that the later reads are checked too.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "receivables/settlement/ConferenciaTitulos.h"
#include "support/db/TestDatabase.h"

using namespace velta;
using velta::settlement::ConfereTitulos;
using velta::settlement::ETituloAlterado;
using velta::settlement::TituloMostrado;

namespace {

constexpr int kTitulos = 70;
constexpr int kPrimeiro = 5001;

class ConferenciaTitulosTest : public ::testing::Test {
protected:
    ConferenciaTitulosTest() {
        db::Database& d = db_.Db();
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE,"
            " DESCRICAO) VALUES (1, 'DM', 'Duplicata')");
        for (int i = 0; i < kTitulos; ++i) {
            db::Params p;
            p.CreateParam("K").SetAsInteger(kPrimeiro + i);
            p.CreateParam("N").SetAsString("N" + std::to_string(kPrimeiro + i));
            d.ExecSQL(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
                " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO,"
                " VALOR, ABATIMENTO, VALOR_RECEBIDO, DATA_EMISSAO, DATA_VENCIMENTO)"
                " VALUES (:K, 1, 1, :N, 100, 1, 150.25, 0.5, 10, TRUNC(SYSDATE),"
                " TRUNC(SYSDATE) + 30)",
                p);
            chaves_.push_back(kPrimeiro + i);
            mostrados_[kPrimeiro + i] =
                TituloMostrado{rtl::Variant(150.25), rtl::Variant(0.5), rtl::Variant(10.0)};
        }
    }

    // Each change: a statement and the title (its place) it runs on.
    using Mudancas = std::vector<std::pair<std::string, int>>;

    // The check of `chaves` after `mudancas`, inside a transaction undone
    // afterwards: "" when it passes, else the refusal's text.
    std::string Confere(const std::vector<double>& chaves, const Mudancas& mudancas = {}) {
        db::Database& d = db_.Db();
        d.StartTransaction();
        for (const auto& [sql, titulo] : mudancas) {
            db::Params p;
            p.CreateParam("K").SetAsInteger(kPrimeiro + titulo);
            d.ExecSQL(sql, p);
        }
        std::string recusa;
        try {
            ConfereTitulos(d, chaves, mostrados_);
        } catch (const ETituloAlterado& e) {
            recusa = e.what();
        }
        d.Rollback();
        return recusa;
    }

    velta::testing::TestDatabase db_;
    std::vector<double> chaves_;
    std::map<double, TituloMostrado> mostrados_;
};

std::string Recusa(const std::string& numero) {
    return "O título " + numero +
           " foi baixado ou alterado em outra estação depois de mostrado nesta tela. Nada foi "
           "gravado: consulte os títulos novamente.";
}

TEST_F(ConferenciaTitulosTest, TitlesAsShownPassInAnyOrderAndRepeated) {
    std::vector<double> chaves(chaves_.rbegin(), chaves_.rend());
    chaves.push_back(kPrimeiro + 3);
    EXPECT_EQ(Confere(chaves), "");
    EXPECT_EQ(Confere({static_cast<double>(kPrimeiro + 40)}), "");
    EXPECT_EQ(Confere({}), "");
}

TEST_F(ConferenciaTitulosTest, TheFirstTitleInKeyOrderThatChangedIsNamed) {
    const std::string baixa =
        "UPDATE VELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE)"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :K";
    const std::string valor =
        "UPDATE VELTA_FIN.TITULO_RECEBER SET VALOR = 151 WHERE SEQUENCIAL_TITULO_RECEBER = :K";
    const std::string recebido =
        "UPDATE VELTA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = NULL"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :K";
    const std::string some =
        "DELETE FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :K";
    struct Caso {
        const char* nome;
        Mudancas mudancas;
        std::string recusa;
    } casos[] = {
        {"settled in a later read", {{baixa, 45}}, Recusa("N5046")},
        {"value changed in the first read", {{valor, 2}}, Recusa("N5003")},
        {"received value gone, last title", {{recebido, kTitulos - 1}}, Recusa("N5070")},
        {"a title gone is named by its key", {{some, 33}}, Recusa("5034")},
        {"the lower key of two is named", {{baixa, 60}, {valor, 20}}, Recusa("N5021")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Confere(chaves_, c.mudancas), c.recusa) << c.nome;
    // A title not held by the screen only has to stand open.
    mostrados_.erase(kPrimeiro + 10);
    EXPECT_EQ(Confere(chaves_, {{valor, 10}}), "");
    EXPECT_EQ(Confere(chaves_, {{baixa, 10}}), Recusa("N5011"));
}

}  // namespace
