// The return of an order's goods (VELTA_VEN.PKG_DEVOLUCAO_PEDIDO): the return
// record, the returned quantity, discount, reason and kind written into each
// returned item of the order, and the instructions given inside the return.

#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

db::RoutineParam Opcional(const char* name) {
    return {name, db::ParamDirection::Input, Variant::Null()};
}

db::RoutineParam Out(const char* name) {
    return {name, db::ParamDirection::Output, Variant::Null()};
}

// The next key of a sequence.
double ProximaChave(db::Database& db, const char* sequencia) {
    db::Statement s = db.Prepare(std::string("SELECT ") + sequencia + ".NEXTVAL FROM DUAL");
    s.Bind(db::Params());
    const double chave = s.Step() ? s.Value(0).AsFloat() : 0;
    s.Reset();
    return chave;
}

// The return record; its key goes back in P_ID_DEVOLUCAO_PEDIDO.
Variant IncluiDevolucao(RoutineCall& call) {
    db::Database& db = call.Db();
    if (call.Arg("P_SEQUENCIAL_PEDIDO").IsNull())
        throw rtl::EDatabaseError("ORA-20001: Pedido da devolução não informado!");
    {
        db::Params motivo;
        motivo.CreateParam("MOTIVO").SetValue(call.Arg("P_CODIGO_MOTIVO_DEVOLUCAO"));
        db::Statement s = db.Prepare(
            "SELECT 1 FROM VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA"
            " WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :MOTIVO");
        s.Bind(motivo);
        const bool existe = s.Step();
        s.Reset();
        if (!existe)
            throw rtl::EDatabaseError("ORA-20003: Motivo de devolução " +
                                      call.Arg("P_CODIGO_MOTIVO_DEVOLUCAO").AsString() +
                                      " não cadastrado!");
    }
    const double id = ProximaChave(db, "VELTA_VEN.SQ_DEVOLUCAO_PEDIDO");
    db::Params params;
    params.CreateParam("ID").SetAsFloat(id);
    params.CreateParam("PEDIDO").SetValue(call.Arg("P_SEQUENCIAL_PEDIDO"));
    params.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_SAIDA"));
    params.CreateParam("MOTIVO").SetValue(call.Arg("P_CODIGO_MOTIVO_DEVOLUCAO"));
    params.CreateParam("TIPO").SetValue(call.Arg("P_TIPO_DEVOLUCAO"));
    params.CreateParam("ABATIMENTO").SetValue(call.Arg("P_SEQUENCIAL_PEDIDO_ABATIMENTO"));
    db.ExecSQL(
        "INSERT INTO VELTA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO,"
        " SEQUENCIAL_NOTA_SAIDA, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO,"
        " SEQUENCIAL_PEDIDO_ABATIMENTO, USUARIO, DATA)"
        " VALUES (:ID, :PEDIDO, :NOTA, :MOTIVO, :TIPO, :ABATIMENTO, USER, SYSDATE)",
        params);
    call.SetOut("P_ID_DEVOLUCAO_PEDIDO", Variant(id));
    return Variant::Null();
}

// The returned quantity is added to what came back before; discount, reason,
// kind and return are those of this return. A product the order does not
// hold is refused.
Variant AtualizaPedido(RoutineCall& call) {
    db::Params params;
    params.CreateParam("ID").SetValue(call.Arg("P_ID_DEVOLUCAO_PEDIDO"));
    params.CreateParam("PEDIDO").SetValue(call.Arg("P_SEQUENCIAL_PEDIDO"));
    params.CreateParam("MOTIVO").SetValue(call.Arg("P_CODIGO_MOTIVO_DEVOLUCAO"));
    params.CreateParam("PRODUTO").SetValue(call.Arg("P_SEQUENCIAL_PRODUTO"));
    params.CreateParam("TIPO").SetValue(call.Arg("P_TIPO_DEVOLUCAO"));
    params.CreateParam("DESCONTO").SetValue(call.Arg("P_DESCONTO"));
    params.CreateParam("QUANTIDADE").SetValue(call.Arg("P_QUANTIDADE_DEVOLVIDA"));
    const auto linhas = call.Db().ExecSQL(
        "UPDATE VELTA_VEN.ITEM_PEDIDO"
        "   SET QUANTIDADE_DEVOLVIDA = NVL(QUANTIDADE_DEVOLVIDA, 0) + NVL(:QUANTIDADE, 0),"
        "       DESCONTO = NVL(:DESCONTO, 0), CODIGO_MOTIVO_DEVOLUCAO = :MOTIVO,"
        "       TIPO_DEVOLUCAO = :TIPO, ID_DEVOLUCAO_PEDIDO = :ID"
        " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND SEQUENCIAL_PRODUTO = :PRODUTO",
        params);
    if (linhas == 0)
        throw rtl::EDatabaseError(
            "ORA-20002: O produto " + call.Arg("P_SEQUENCIAL_PRODUTO").AsString() +
            " não pertence ao pedido " + call.Arg("P_SEQUENCIAL_PEDIDO").AsString() + "!");
    return Variant::Null();
}

Variant RelacionaInstrucao(RoutineCall& call) {
    db::Params params;
    params.CreateParam("ID").SetValue(call.Arg("P_ID_DEVOLUCAO_PEDIDO"));
    params.CreateParam("INSTRUCAO").SetValue(call.Arg("P_SEQUENCIAL_INSTRUCAO_RECEBER"));
    call.Db().ExecSQL(
        "INSERT INTO VELTA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (ID_DEVOLUCAO_PEDIDO,"
        " SEQUENCIAL_INSTRUCAO_RECEBER) VALUES (:ID, :INSTRUCAO)",
        params);
    return Variant::Null();
}

// The order's invoices as text: their numbers in order, separated by a
// comma and a blank (empty when the order has none).
Variant NotasPedido(RoutineCall& call) {
    db::Params p;
    p.CreateParam("PEDIDO").SetValue(call.Arg("P_SEQUENCIAL_PEDIDO"));
    db::Statement s = call.Db().Prepare(
        "SELECT NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :PEDIDO"
        " AND NOTA_SAIDA IS NOT NULL ORDER BY NOTA_SAIDA");
    s.Bind(p);
    std::string notas;
    while (s.Step())
        notas += (notas.empty() ? "" : ", ") + rtl::VarToStr(s.Value(0));
    s.Reset();
    return notas.empty() ? Variant::Null() : Variant(notas);
}

}  // namespace

void RegisterPkgDevolucaoPedido() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register({"VELTA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO",
                       {In("P_SEQUENCIAL_PEDIDO"), In("P_SEQUENCIAL_NOTA_SAIDA"),
                        In("P_CODIGO_MOTIVO_DEVOLUCAO"), In("P_TIPO_DEVOLUCAO"),
                        Opcional("P_SEQUENCIAL_PEDIDO_ABATIMENTO"), Out("P_ID_DEVOLUCAO_PEDIDO")},
                       false,
                       IncluiDevolucao});
    registry.Register(
        {"VELTA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO",
         {In("P_ID_DEVOLUCAO_PEDIDO"), In("P_SEQUENCIAL_PEDIDO"), In("P_CODIGO_MOTIVO_DEVOLUCAO"),
          In("P_SEQUENCIAL_PRODUTO"), In("P_TIPO_DEVOLUCAO"), In("P_DESCONTO"),
          In("P_QUANTIDADE_DEVOLVIDA"), Opcional("P_SEQUENCIAL_PEDIDO_ABATIMENTO")},
         false,
         AtualizaPedido});
    registry.Register({"VELTA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO",
                       {In("P_ID_DEVOLUCAO_PEDIDO"), In("P_SEQUENCIAL_INSTRUCAO_RECEBER")},
                       false,
                       RelacionaInstrucao});
    registry.Register({"VELTA_VEN.NOTAS_PEDIDO", {In("P_SEQUENCIAL_PEDIDO")}, true, NotasPedido});
}

}  // namespace velta::database
