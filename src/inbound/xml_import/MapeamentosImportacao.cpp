/*
 * Stores three kinds of mapping learned from an import: supplier code to material, purchase unit
 * to factor, and DE to PARA per category. Each function finds out whether its row exists and then
 * updates or inserts: the first two look it up with a SELECT, while the DE-PARA one takes the
 * number of updated rows as its answer. Parametros builds the text parameters they share, and the
 * numeric ones are added to its result.
 */
#include "inbound/xml_import/MapeamentosImportacao.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::inbound {

namespace {

// Builds a set holding text values only; the callers add their numbers with SetAsFloat to the
// returned set before they run a statement.
db::Params Parametros(std::initializer_list<std::pair<const char*, std::string>> textos) {
    db::Params p;
    for (const auto& [nome, valor] : textos)
        p.CreateParam(nome).SetAsString(valor);
    return p;
}

}  // namespace

// Works on the pair of supplier and material. Without a link it inserts one; with several it
// considers the one of lowest sequence number. The material is reduced to its digits in SQL, so
// "12-3" finds material 123.
void MantemVinculoFornecedor(double fornecedor, const std::string& material,
                             const std::string& descricao, const std::string& codigoFornecedor) {
    // A supplier code such as "ABC" would leave nothing to store once reduced to digits, and a
    // blank material identifies no row.
    if (SomenteNumeros(codigoFornecedor).empty() || rtl::Trim(material).empty())
        return;
    db::Params p = Parametros({{"CODIGO_MATERIAL", material},
                               {"CODIGO_MATERIAL_FORNECEDOR", codigoFornecedor},
                               {"DESCRICAO", descricao}});
    p.CreateParam("CODIGO_FORNECEDOR").SetAsFloat(fornecedor);
    const auto vinculo = framework::FirstRow(
        "SELECT /*PRG#1753*/ MF.CODIGO_MATERIAL_FORNECEDOR, MF.SEQUENCIAL_MATERIAL_FORNECEDOR"
        "  FROM VELTA_MAT.MATERIAL_FORNECEDOR MF"
        " WHERE MF.CODIGO_MATERIAL = VELTA.SO_NUMERO(:CODIGO_MATERIAL)"
        "   AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"
        " ORDER BY MF.SEQUENCIAL_MATERIAL_FORNECEDOR",
        p);
    if (vinculo) {
        // Compares the stored digits with the code as passed. A stored "45" equals "45" and ends
        // here; "A-45" differs, goes on to the UPDATE and is stopped there by NOT EXISTS, because
        // the link itself already holds 45.
        if (rtl::VarToStr(vinculo->Field("CODIGO_MATERIAL_FORNECEDOR")) == codigoFornecedor)
            return;
        p.CreateParam("SEQUENCIAL_MATERIAL_FORNECEDOR")
            .SetValue(vinculo->Field("SEQUENCIAL_MATERIAL_FORNECEDOR"));
        // NOT EXISTS looks at every link of the same supplier and material, so the first link
        // cannot take a code that a later one holds. The statement then changes no row, and the
        // function still returns without inserting.
        framework::Execute(
            "UPDATE /*PRG#1753*/ VELTA_MAT.MATERIAL_FORNECEDOR"
            "   SET CODIGO_MATERIAL_FORNECEDOR = VELTA.SO_NUMERO(:CODIGO_MATERIAL_FORNECEDOR)"
            " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :SEQUENCIAL_MATERIAL_FORNECEDOR"
            "   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.MATERIAL_FORNECEDOR O"
            "        WHERE O.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"
            "          AND O.CODIGO_MATERIAL = VELTA.SO_NUMERO(:CODIGO_MATERIAL)"
            "          AND O.CODIGO_MATERIAL_FORNECEDOR ="
            "              VELTA.SO_NUMERO(:CODIGO_MATERIAL_FORNECEDOR))",
            p);
        return;
    }
    // Selecting from MATERIAL supplies the unit of measure and also guards the insert: a material
    // number that does not exist gives no source row, so no link is made.
    framework::Execute(
        "INSERT /*PRG#1753*/ INTO VELTA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR,"
        " CODIGO_FORNECEDOR, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA,"
        " CODIGO_MATERIAL_FORNECEDOR)"
        " SELECT VELTA_MAT.SQ_MATERIAL_FORNECEDOR.NEXTVAL, :CODIGO_FORNECEDOR,"
        " VELTA.SO_NUMERO(:CODIGO_MATERIAL), :DESCRICAO, M.CODIGO_UNIDADE_MEDIDA,"
        " VELTA.SO_NUMERO(:CODIGO_MATERIAL_FORNECEDOR)"
        "  FROM VELTA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = VELTA.SO_NUMERO(:CODIGO_MATERIAL)",
        p);
}

// Unlike the supplier link, the material is compared as passed, without reducing it to digits.
void MantemConversaoUnidade(const std::string& material, const std::string& unidade, double fator,
                            bool maiusculas) {
    // The same normalised text serves the lookup, the update and the insert. " cx " becomes "CX",
    // or "cx" when maiusculas is false.
    const std::string und = maiusculas ? rtl::UpperCase(rtl::Trim(unidade)) : rtl::Trim(unidade);
    if (und.empty() || rtl::Trim(material).empty())
        return;
    db::Params p = Parametros({{"CODIGO_MATERIAL", material}, {"UNIDADE", und}});
    p.CreateParam("FATOR").SetAsFloat(fator);
    if (framework::FirstRow("SELECT /*PRG#1753*/ 1 FROM VELTA_MAT.CONVERSAO_UNIDADE"
                            " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"
                            "   AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE",
                            p)) {
        // NOT EXISTS shuts out the unit marked UNIDADE_DEFAULT = 1. Zero updated rows must not
        // lead to the INSERT below, since the row is there; hence the return that follows.
        framework::Execute(
            "UPDATE /*PRG#1753*/ VELTA_MAT.CONVERSAO_UNIDADE SET FATOR_CONVERSAO = :FATOR"
            " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"
            "   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.CONVERSAO_UNIDADE D"
            "        WHERE D.CODIGO_MATERIAL = :CODIGO_MATERIAL"
            "          AND D.UNIDADE_MEDIDA_CONVERSAO = :UNIDADE AND D.UNIDADE_DEFAULT = 1)",
            p);
        return;
    }
    framework::Execute(
        "INSERT /*PRG#1753*/ INTO VELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL,"
        " UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO, UNIDADE_DEFAULT)"
        " VALUES (:CODIGO_MATERIAL, :UNIDADE, :FATOR, 0)",
        p);
}

// Tries the UPDATE first and inserts when it touched no row, which saves a lookup. A pair that
// already has this PARA still counts as an updated row, so it is not added again.
void MantemDePara(DePara tabela, double categoria, const std::string& de, const std::string& para) {
    struct Tabela {
        const char* atualiza;
        const char* insere;
    };
    // Indexed by the numeric value of DePara, so the entries must keep the enum's order:
    // SituacaoIpi is 2 and selects the third entry. A new enum value needs its entry at the same
    // position, or the index runs past the array.
    static const Tabela tabelas[] = {
        {"UPDATE /*PRG#1753*/ VELTA_MAT.DEPARA_NATUREZA_OPERACAO"
         "   SET CODIGO_NATUREZA_OPERACAO_PARA = :PARA"
         " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND CODIGO_NATUREZA_OPERACAO_DE = :DE",
         "INSERT /*PRG#1753*/ INTO VELTA_MAT.DEPARA_NATUREZA_OPERACAO"
         " (ID_DEPARA_NATUREZA_OPERACAO, SEQUENCIAL_CATEGORIA_ENTRADA,"
         " CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA)"
         " VALUES (VELTA_MAT.SQ_DEPARA_NATUREZA_OPERACAO.NEXTVAL, :CATEGORIA, :DE, :PARA)"},
        {"UPDATE /*PRG#1753*/ VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA SET CODIGO_ST_PARA = :PARA"
         " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND CODIGO_ST_DE = :DE",
         "INSERT /*PRG#1753*/ INTO VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA (ID_DEPARA_ST,"
         " SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE, CODIGO_ST_PARA)"
         " VALUES (VELTA_MAT.SQ_DEPARA_SITUACAO_TRIBUTARIA.NEXTVAL, :CATEGORIA, :DE, :PARA)"},
        {"UPDATE /*PRG#1753*/ VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI"
         "   SET CODIGO_SITUACAO_IPI_PARA = :PARA"
         " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND CODIGO_SITUACAO_IPI_DE = :DE",
         "INSERT /*PRG#1753*/ INTO VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (ID_DEPARA_ST_IPI,"
         " SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA)"
         " VALUES (VELTA_MAT.SQ_DEPARA_ST_IPI.NEXTVAL, :CATEGORIA, :DE, :PARA)"},
        {"UPDATE /*PRG#1753*/ VELTA_MAT.DEPARA_ST_PIS_COFINS SET CODIGO_ST_PIS_COFINS_PARA = :PARA"
         " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND CODIGO_ST_PIS_COFINS_DE = :DE",
         "INSERT /*PRG#1753*/ INTO VELTA_MAT.DEPARA_ST_PIS_COFINS (ID_DEPARA_ST_PIS_COFINS,"
         " SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA)"
         " VALUES (VELTA_MAT.SQ_DEPARA_ST_PIS_COFINS.NEXTVAL, :CATEGORIA, :DE, :PARA)"},
    };
    const Tabela& t = tabelas[static_cast<int>(tabela)];
    // Both statements of an entry use the names DE, PARA and CATEGORIA, so one set serves either.
    db::Params p = Parametros({{"DE", de}, {"PARA", para}});
    p.CreateParam("CATEGORIA").SetAsFloat(categoria);
    if (framework::DataBase().ExecSQL(t.atualiza, p) == 0)
        framework::DataBase().ExecSQL(t.insere, p);
}

}  // namespace velta::inbound
