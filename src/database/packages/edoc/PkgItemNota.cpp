// VELTA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE: the NF-e item row (VELTA_NFE.ITEM_NOTA)
// of one item of the document's origin, generated again from what the NF-e
// text of the kit console reads for that item (VELTA_NFE.VW_ITEM_NFE2), so
// that the rows always say what is transmitted. A row generated before keeps
// its key and its monitoring link; a new one takes the next key. An NF-e
// already authorised or cancelled cannot change and is refused, as is an
// origin whose items the NF-e text does not read.

#include <string>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

// The outbound invoices' items ("F" billing, "A" the standalone ones: both
// transmitted from the outbound items) and the inbound invoices' ("ES").
const char* LadoDaOrigem(const std::string& origem) {
    if (origem == "F" || origem == "A")
        return "V.SEQUENCIAL_NOTA_SAIDA IS NOT NULL";
    if (origem == "ES")
        return "V.SEQUENCIAL_NOTA_SAIDA IS NULL";
    return nullptr;
}

Variant GerarItemNfe(RoutineCall& call) {
    db::Database& base = call.Db();
    const std::string origem = rtl::Trim(rtl::VarToStr(call.Arg("P_TIPO")));
    const std::string item = rtl::VarToStr(call.Arg("P_ID_ITEM"));
    const char* lado = LadoDaOrigem(origem);
    if (lado == nullptr)
        throw rtl::EDatabaseError("ORA-20134: Os itens de NF-e da origem \"" + origem +
                                  "\" não são gerados por esta rotina.");
    db::Params p;
    p.CreateParam("ITEM").SetValue(call.Arg("P_ID_ITEM"));
    db::Statement linha = base.Prepare(
        std::string("SELECT V.ID_NOTA_FISCAL, NF.SITUACAO, V.SEQUENCIAL_PRODUTO, V.DESCRICAO,"
                    " V.UNIDADE_MEDIDA, V.UNIDADE_TRIBUTAVEL, V.QUANTIDADE,"
                    " TO_NUMBER(V.VALOR_UNITARIO_COMERCIAL), V.VALOR_TOTAL, V.CFOP"
                    " FROM VELTA_NFE.VW_ITEM_NFE2 V"
                    " JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL"
                    " WHERE V.ID_ITEM_NOTA = :ITEM AND ") +
        lado);
    linha.Bind(p);
    if (!linha.Step()) {
        linha.Reset();
        throw rtl::EDatabaseError("ORA-20133: Item " + item + " da origem \"" + origem +
                                  "\" sem NF-e para ser gerado.");
    }
    const std::string situacao = linha.IsNull(1) ? "" : std::string(linha.TextOf(1));
    db::Params v;
    v.CreateParam("NFE").SetValue(linha.Value(0));
    const char* const colunas[] = {"PRODUTO",    "DESCRICAO", "UNIDADE", "TRIBUTAVEL",
                                   "QUANTIDADE", "UNITARIO",  "TOTAL",   "CFOP"};
    for (int i = 0; i < 8; ++i)
        v.CreateParam(colunas[i]).SetValue(linha.Value(i + 2));
    linha.Reset();
    if (situacao == "A" || situacao == "C")
        throw rtl::EDatabaseError("ORA-20132: A NF-e do item " + item +
                                  " já foi autorizada ou cancelada e não pode ser gerada "
                                  "novamente.");
    v.CreateParam("ITEM").SetValue(call.Arg("P_ID_ITEM"));
    const std::int64_t alteradas = base.ExecSQL(
        "UPDATE VELTA_NFE.ITEM_NOTA SET SEQUENCIAL_PRODUTO = :PRODUTO, DESCRICAO = :DESCRICAO,"
        " UNIDADE_MEDIDA = :UNIDADE, UNIDADE_TRIBUTAVEL = :TRIBUTAVEL, QUANTIDADE = :QUANTIDADE,"
        " VALOR_UNITARIO = :UNITARIO, VALOR_TOTAL = :TOTAL, CFOP = :CFOP"
        " WHERE ID_NOTA_FISCAL = :NFE AND ID_ITEM_ORIGEM = :ITEM",
        v);
    if (alteradas == 0)
        base.ExecSQL(
            "INSERT INTO VELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, ID_ITEM_ORIGEM,"
            " SEQUENCIAL_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, UNIDADE_TRIBUTAVEL, QUANTIDADE,"
            " VALOR_UNITARIO, VALOR_TOTAL, CFOP) VALUES (VELTA_NFE.SQ_ITEM_NOTA.NEXTVAL, :NFE,"
            " :ITEM, :PRODUTO, :DESCRICAO, :UNIDADE, :TRIBUTAVEL, :QUANTIDADE, :UNITARIO, :TOTAL,"
            " :CFOP)",
            v);
    return Variant::Null();
}

}  // namespace

void RegisterPkgItemNota() {
    // P_GERAR: 1 generates (the only value the callers pass).
    std::vector<db::RoutineParam> entradas;
    for (const char* nome : {"P_ID_ITEM", "P_TIPO", "P_GERAR"})
        entradas.push_back({nome, db::ParamDirection::Input, std::nullopt});
    db::RoutineRegistry::Instance().Register(
        {"VELTA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE", std::move(entradas), false, GerarItemNfe});
}

}  // namespace velta::database
