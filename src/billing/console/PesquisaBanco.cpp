/*
 * Turns a bank code into its caption and lets the user pick a code through the shared search
 * dialog, both from VELTA_FIN.BANCO.
 */
#include "billing/console/PesquisaBanco.h"

#include "framework/search/C_PesquisaGlobal.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"

namespace billing {

using namespace velta;

std::string LegendaBanco(double codigo) {
    if (codigo == 0)
        return "<Todos>";
    db::Params params;
    params.CreateParam("CODIGO_BANCO").SetAsFloat(codigo);
    const auto banco = framework::FirstRow(
        "SELECT NOME FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO", params);
    return banco ? rtl::VarToStr(banco->Field("NOME")) : std::string();
}

std::optional<double> PesquisaBanco() {
    // Without the global dialog the caller gets the same answer as for a cancelled search.
    if (F_PesquisaGlobal == nullptr)
        return std::nullopt;
    F_PesquisaGlobal->Query.SQL().Clear();
    F_PesquisaGlobal->Query.SQL().Add(
        "SELECT Codigo_Banco \"Código\", Nome \"Nome\" FROM VELTA_FIN.BANCO");
    F_PesquisaGlobal->Query.SQL().Add("WHERE Nome LIKE :WordSearch");
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant codigo = F_PesquisaGlobal->Open();
    // Null becomes nullopt rather than 0, since 0 already means every bank.
    if (codigo.IsNull())
        return std::nullopt;
    return codigo.AsFloat();
}

}  // namespace billing
