// The NF-e text's reads that grow with a plant's master data and history:
// the recipient's client by its entity, the municipality by its state and its
// name in capitals, an item's containers and indirect exports, an inbound
// note's payable titles, each found through an index, with the same results.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>
#include <string>
#include <vector>

#include "TX2Fixture.h"
#include "edoc/common/TX2NFe.h"
#include "platform/db/dialect/Translator.h"
#include "platform/rtl/Variant.h"
#include "support/db/ServerDatabases.h"

namespace velta::test {
namespace {

// The steps of the embedded engine's plan of a statement, one a line.
std::string PlanoDoArquivo(sqlite3* banco, const std::string& sql) {
    const db::dialect::Translation t = db::dialect::Translate(sql, nullptr);
    sqlite3_stmt* plano = nullptr;
    if (sqlite3_prepare_v2(banco, ("EXPLAIN QUERY PLAN " + t.sql).c_str(), -1, &plano, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(banco) << "\n" << t.sql;
        return {};
    }
    std::string passos;
    while (sqlite3_step(plano) == SQLITE_ROW)
        passos += reinterpret_cast<const char*>(sqlite3_column_text(plano, 3)) + std::string("\n");
    sqlite3_finalize(plano);
    return passos;
}

// The text's reads of the master data and of an invoice's items and titles
// go through their indexes: the client by its entity, the city by its state
// and capitalised name, an item's containers and indirect exports, an
// inbound note's payable titles; none passes over those tables.
TEST_F(TX2Test, TheTextsReadsOfClientsCitiesItemsAndTitlesUseTheirIndexes) {
    if (velta::testing::OnServer())
        GTEST_SKIP() << "the embedded engine's query plans (EXPLAIN QUERY PLAN of the file)";
    Texto();  // the text sets its queries' statements
    TX2NFe& t = form->construtorTX2NFe();
    const std::string cliente = "IX_CLIENTE_ENTIDADE (ID_ENTIDADE=?)",
                      cidade = "IX_CIDADE_UF_DESCRICAO_MAIUSC (UF=? AND <expr>=?)";
    struct Leitura {
        std::string nome, sql;
        std::vector<std::string> indices;
    };
    const Leitura leituras[] = {
        {"header", t.Q_TagsNFe.SQL().Text(), {cliente, cidade}},
        {"items", t.Q_TagsNFeItem.SQL().Text(), {cliente}},
        {"items with the header's values", t.Q_TagsNFeItemCabecalho.SQL().Text(), {}},
        {"invoice view", "SELECT * FROM VELTA_NFE.VW_NFE2 WHERE id_nota = :id", {cidade}},
        {"item's containers",
         t.Q_TagsNFeItemExportacao.SQL().Text(),
         {"IX_CONTAINER_PRODUTO_ITEM (SEQUENCIAL_ITEM_SAIDA_PRODUTO=?)"}},
        {"item's indirect exports",
         t.Q_DetExportIndireta.SQL().Text(),
         {"IX_ITEM_EXPORTACAO_IND_ITEM (SEQUENCIAL_ITEM_SAIDA_PRODUTO=?)"}},
        {"instalments",
         t.Q_TagsNFeFatura.SQL().Text(),
         {"IX_RELACIONAMENTO_TP_NOTA_ENT (SEQUENCIAL_NOTA_ENTRADA=?)"}},
    };
    for (const Leitura& l : leituras) {
        const std::string passos = PlanoDoArquivo(Db().Handle(), l.sql);
        for (const std::string& indice : l.indices)
            EXPECT_NE(passos.find(indice), std::string::npos) << l.nome << "\n" << passos;
        EXPECT_EQ(passos.find("IX_CIDADE_UF_DESCRICAO (UF=?)"), std::string::npos) << l.nome << "\n"
                                                                                   << passos;
        std::istringstream linhas(passos);
        for (std::string passo; std::getline(linhas, passo);)
            for (const std::string tabela : {"C", "CI", "CP", "EI", "RP"})
                EXPECT_FALSE(passo == "SCAN " + tabela ||
                             passo.rfind("SCAN " + tabela + " ", 0) == 0)
                    << l.nome << "\n"
                    << passos;
    }
}

// The municipality found by the recipient's city name when its postal code
// names none, and the header's final-consumer flag taken from the clients of
// the recipient's entity: as before the indexes, on both engines.
TEST_F(TX2Test, TheMunicipalityByNameAndTheEntitysClientsGiveTheSameResults) {
    Exec(
        "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (3, 'SÃO JOSÉ DOS CAMPOS', 'SP', 3549904)");
    Exec(
        "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (4, 'Santa Maria', 'RS', 4316907)");
    Exec(
        "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (5, 'SANTA MARIA', 'DF', 5300108)");
    struct Municipio {
        const char* cidade;
        const char* uf;
        const char* codigo;  // empty: none found
    };
    const Municipio municipios[] = {
        {"São José dos Campos", "SP", "3549904"},     // accented, mixed case
        {"  são josé dos campos ", "SP", "3549904"},  // blanks around
        {"SAO JOSE DOS CAMPOS", "SP", ""},            // without its accents: another name
        {"SANTA MARIA", "RS", "4316907"},             // stored in mixed case
        {"santa maria", "DF", "5300108"},             // one name, two states
        {"SANTA MARIA", "SP", ""},                    // not in that state
        {"SAO PAULO", "SP", "3550308"},
    };
    for (const Municipio& m : municipios) {
        Exec(std::string("UPDATE VELTA_FIN.CLIENTE SET CEP = NULL, CIDADE = '") + m.cidade +
             "', UF = '" + m.uf + "' WHERE CODIGO_CLIENTE = 100");
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT CODIGO_MUNICIPIO_DEST FROM VELTA_NFE.VW_NFE2 "
                                       "WHERE ID_NOTA = 10")),
                  m.codigo)
            << m.cidade << "/" << m.uf;
    }
    Exec(
        "UPDATE VELTA_FIN.CLIENTE SET CEP = '30130-010', CIDADE = NULL, UF = 'MG', "
        "INSCRICAO_ESTADUAL = '062.307.904.0081' WHERE CODIGO_CLIENTE = 100");

    struct Consumidor {
        const char* nome;
        std::vector<std::string> preparo;
        const char* indFinal;
    };
    const Consumidor consumidores[] = {
        {"the invoice's client, not a final consumer", {}, "indFinal_B25a=0"},
        {"another client of the entity is a final consumer",
         {"INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF, "
          "CONSUMIDOR_FINAL) VALUES (101, 'ACOUGUE CENTRAL FILIAL', 100, 'MG', 1)"},
         "indFinal_B25a=1"},
        {"a final consumer of another entity",
         {"UPDATE VELTA_FIN.CLIENTE SET ID_ENTIDADE = 200 WHERE CODIGO_CLIENTE = 101"},
         "indFinal_B25a=0"},
        {"the client with no entity",
         {"UPDATE VELTA_FIN.CLIENTE SET ID_ENTIDADE = NULL WHERE CODIGO_CLIENTE = 100",
          "UPDATE VELTA_FIN.CLIENTE SET ID_ENTIDADE = NULL WHERE CODIGO_CLIENTE = 101"},
         "indFinal_B25a=0"},
    };
    for (const Consumidor& c : consumidores) {
        for (const std::string& sql : c.preparo)
            Exec(sql);
        EXPECT_TRUE(TemLinha(Texto(), c.indFinal)) << c.nome;
    }
}

}  // namespace
}  // namespace velta::test
