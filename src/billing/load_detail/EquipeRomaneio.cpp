/*
 * Looks up vehicles and employees in the database and fills a load row with the crew registered
 * for a vehicle. LeVeiculo and LeFuncionario only report what they find; RecusaVeiculo turns a
 * vehicle already read into a refusal text. PropoeEquipe writes the codes into the caller's row
 * and runs the caller's exits after them, so whatever follows from a code, such as its name, is
 * left to those callbacks.
 */
#include "billing/load_detail/EquipeRomaneio.h"

#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/global/CommercialChecks.h"

using namespace velta;
using namespace detalhe_romaneio;

namespace equipe_romaneio {

// The code is bound as a whole number: 12.7 looks up 12. Without a row, `encontrado` stays false
// and the other fields keep their defaults.
Veiculo LeVeiculo(double codigo) {
    auto q = Abre({"SELECT /*PRG#4407*/ SUBSTR(VELTA_FRO.DESCRICAO_EQUIPAMENTO(:CODIGO), 1, 30)",
                   "       DESCRICAO, E.CAPACIDADE_CARGA, E.ATIVO_INATIVO",
                   "  FROM VELTA_FRO.EQUIPAMENTO E WHERE E.CODIGO_EQUIPAMENTO = :CODIGO"},
                  {{"CODIGO", static_cast<double>(static_cast<long long>(codigo))}});
    Veiculo v;
    if (q->IsEmpty())
        return v;
    v.encontrado = true;
    v.descricao = q->FieldByName("DESCRICAO").Value();
    v.capacidade = q->FieldByName("CAPACIDADE_CARGA").Value();
    v.ativoInativo = q->FieldByName("ATIVO_INATIVO").AsString();
    return v;
}

std::string RecusaVeiculo(const Veiculo& v) {
    // Must come before the status test: a vehicle not found has an empty status and would be
    // reported as inactive.
    if (!v.encontrado)
        return "Atenção! Veículo não localizado. Verifique!";
    if (v.ativoInativo != "A")
        return "Atenção! Veículo encontra-se Inativo no sistema. Verifique!";
    return {};
}

rtl::Variant PesquisaFuncionario() {
    if (F_PesquisaGlobal == nullptr)
        return rtl::Variant::Null();
    F_PesquisaGlobal->Query.SQL().SetText(
        "SELECT /*PRG#4407*/ F.Nome \"Nome\", F.codigo_funcionario \"Código\" FROM "
        "VELTA_RH.funcionario F, velta_ven.v_entidade e WHERE F.id_entidade = e.id_entidade and "
        "F.nome like :wordsearch");
    // The code is the second column of the SELECT above; column order and this number must change
    // together.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

Funcionario LeFuncionario(const rtl::Variant& codigo) {
    Funcionario f;
    f.nome = rtl::Variant::Null();
    // An empty code skips the query and gives a Null name with `ativo` still true, so callers must
    // test the name to know whether someone was found.
    if (Vazio(codigo))
        return f;
    auto q = Abre({"SELECT /*PRG#4407*/ F.NOME, F.ID_ENTIDADE FROM VELTA_RH.FUNCIONARIO F",
                   " WHERE F.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO"},
                  {{"CODIGO_FUNCIONARIO", codigo}});
    if (q->IsEmpty())
        return f;
    f.nome = q->FieldByName("NOME").Value();
    // The entity is checked only for an employee with a name; one without a name counts as active.
    f.ativo = Vazio(f.nome) || EntidadeAtiva(Numero(q->FieldByName("ID_ENTIDADE").Value())) != 0;
    return f;
}

void PropoeEquipe(db::Dataset& r, double veiculo, const std::function<void()>& saidaMotorista,
                  const std::function<void()>& saidaEntregador) {
    // One code already in the row stops the whole proposal, the plate included.
    if (!Vazio(r.FieldByName("CODIGO_MOTORISTA").Value()) ||
        !Vazio(r.FieldByName("CODIGO_ENTREGADOR").Value()))
        return;
    // The left join keeps the vehicle's row when it has no crew parameters, and NVL turns missing
    // codes into 0, which the tests below read as "none".
    auto q = Abre({"SELECT /*PRG#4407*/ NVL(PE.CODIGO_MOTORISTA, 0) CODIGO_MOTORISTA,",
                   "       NVL(PE.CODIGO_ENTREGADOR, 0) CODIGO_ENTREGADOR,",
                   "       NVL(E.PLACA_CARRETA, NVL(E.NUMERO_PLACA, E.PLACA)) PLACA, E.UF_PLACA",
                   "  FROM VELTA_FRO.EQUIPAMENTO E",
                   "  LEFT JOIN VELTA_VEN.PARAMETRO_EQUIPAMENTO PE ON PE.CODIGO_EQUIPAMENTO = "
                   "E.CODIGO_EQUIPAMENTO",
                   " WHERE E.CODIGO_EQUIPAMENTO = :CODIGO"},
                  {{"CODIGO", static_cast<double>(static_cast<long long>(veiculo))}});
    const double motorista = q->IsEmpty() ? 0 : Numero(q->FieldByName("CODIGO_MOTORISTA").Value());
    const double entregador =
        q->IsEmpty() ? 0 : Numero(q->FieldByName("CODIGO_ENTREGADOR").Value());
    if (motorista > 0 && entregador == 0) {
        Atribui(r, "CODIGO_MOTORISTA", motorista);
        saidaMotorista();
        // Code and name are cleared before the exit runs, so it already sees the row without a
        // deliverer.
        Atribui(r, "CODIGO_ENTREGADOR", rtl::Variant::Null());
        Atribui(r, "ENTREGADOR_NOME", rtl::Variant::Null());
        saidaEntregador();
    } else if (motorista != 0 || entregador != 0) {
        Atribui(r, "CODIGO_MOTORISTA", motorista);
        saidaMotorista();
        Atribui(r, "CODIGO_ENTREGADOR", entregador);
        saidaEntregador();
    } else {
        // No exit runs in this case, so the names are cleared here along with the codes.
        for (const char* campo :
             {"CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "MOTORISTA_NOME", "ENTREGADOR_NOME"})
            Atribui(r, campo, rtl::Variant::Null());
    }
    if (Vazio(r.FieldByName("PLACA_VEICULO").Value()) && !q->IsEmpty()) {
        Atribui(r, "PLACA_VEICULO", q->FieldByName("PLACA").Value());
        // A vehicle without a state leaves the row's UF_PLACA as it was.
        if (!Vazio(q->FieldByName("UF_PLACA").Value()))
            Atribui(r, "UF_PLACA", q->FieldByName("UF_PLACA").Value());
    }
}

}  // namespace equipe_romaneio
