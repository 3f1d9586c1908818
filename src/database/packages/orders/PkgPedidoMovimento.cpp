// VELTA_VEN.PKG_PEDIDO: the cancellation of an order with its reason
// (CANCELAR) and the move of a closed order to another company
// (MOVER_PEDIDO_EMPRESA): the order is cancelled in its company and created,
// with its items, in the destination, remembering where it came from and the
// situation it had there.
#include <string>
#include <vector>

#include "database/packages/orders/OrdersPackages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

// The name given here has to be the same text the handler later passes to call.Arg, because that
// text is the only link between the registration at the end and the routine bodies.
db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

// Draws one number from an Oracle sequence. A sequence name cannot be a bind variable, so it is
// concatenated into the SQL, and the callers pass literals only. Each call uses up a number, and
// Oracle does not hand it back on a rollback, so gaps in the keys are normal.
Variant Proximo(db::Database& db, const char* sequencia) {
    db::Statement s = db.Prepare(std::string("SELECT ") + sequencia + ".NEXTVAL FROM DUAL");
    s.Bind(db::Params());
    s.Step();
    Variant v = s.Value(0);
    s.Reset();
    return v;
}

// Copies the rows of `tabela` selected by `filtro` (parameters in `params`),
// each with the columns of `novos` replaced by their values; a value named
// in `sequencias` is drawn from that sequence for every row.
void CopiaLinhas(db::Database& db, const std::string& tabela, const std::string& filtro,
                 const db::Params& params,
                 const std::vector<std::pair<std::string, Variant>>& novos,
                 const std::vector<std::pair<std::string, const char*>>& sequencias) {
    // The select and the later insert work on the same table, so the rows are all read into memory
    // before the first insert. The placeholder in `filtro` must carry the name used in `params`,
    // such as :PEDIDO.
    db::Statement s = db.Prepare("SELECT * FROM " + tabela + " WHERE " + filtro);
    s.Bind(params);
    std::vector<std::vector<Variant>> linhas;
    std::vector<std::string> colunas;
    while (s.Step()) {
        if (colunas.empty())
            for (int i = 0; i < s.ColumnCount(); ++i)
                colunas.push_back(s.ColumnName(i));
        std::vector<Variant> linha;
        for (int i = 0; i < s.ColumnCount(); ++i)
            linha.push_back(s.Value(i));
        linhas.push_back(std::move(linha));
    }
    s.Reset();
    // No row read also means no column names were collected, and the INSERT built below would have
    // an empty column list.
    if (linhas.empty())
        return;
    // The column names are the table's own (from the statement), never input.
    std::string lista, valores;
    // Placeholders are numbered by column position: columns SEQUENCIAL_PEDIDO and CODIGO_EMPRESA
    // give "VALUES (:C0, :C1)". The parameter names built for each row below must follow the same
    // numbering.
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        lista += (i ? ", " : "") + colunas[i];
        valores += (i ? ", :C" : ":C") + std::to_string(i);
    }
    db::Statement insere =
        db.Prepare("INSERT INTO " + tabela + " (" + lista + ") VALUES (" + valores + ")");
    for (std::vector<Variant>& linha : linhas) {
        db::Params p;
        for (std::size_t i = 0; i < colunas.size(); ++i) {
            Variant valor = linha[i];
            // Names are compared exactly, so an entry that differs from the column name reported
            // by the statement replaces nothing and the old value is copied. Sequences are applied
            // after `novos` and win if a column stands in both.
            for (const auto& [coluna, novo] : novos)
                if (coluna == colunas[i])
                    valor = novo;
            for (const auto& [coluna, sequencia] : sequencias)
                if (coluna == colunas[i])
                    valor = Proximo(db, sequencia);
            p.CreateParam("C" + std::to_string(i)).SetValue(valor);
        }
        insere.Execute(p);
    }
}

// The order of the steps matters: read the source, check the destination, copy the header, copy
// the items under the new key, and cancel the source last. Columns not named in the lists are
// copied unchanged, SITUACAO among them. No commit or rollback is issued here.
Variant MoverPedidoEmpresa(RoutineCall& call) {
    db::Database& db = call.Db();
    const Variant origem = call.Arg("SEQUENCIAL_PEDIDO_ORIGEM");
    const Variant destino = call.Arg("CODIGO_EMPRESA_DESTINO");
    db::Params pedido;
    pedido.CreateParam("PEDIDO").SetValue(origem);
    db::Statement s = db.Prepare(
        "SELECT CODIGO_EMPRESA, SITUACAO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO");
    s.Bind(pedido);
    if (!s.Step())
        throw rtl::EDatabaseError("ORA-20001: Pedido não foi encontrado, Verifique.");
    const Variant empresa = s.Value(0);
    const Variant situacao = s.Value(1);
    s.Reset();
    // The empty test comes first so that AsFloat is not asked of a missing destination. Comparing
    // as numbers keeps a difference in the variants' types from hiding that both are the same
    // company.
    if (destino.IsNullOrEmpty() || destino.AsFloat() == empresa.AsFloat())
        throw rtl::EDatabaseError("ORA-20001: Empresa destino inválida para mover o pedido.");
    const Variant novo = Proximo(db, "VELTA_VEN.SQ_PEDIDO");
    CopiaLinhas(db, "VELTA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO = :PEDIDO", pedido,
                {{"SEQUENCIAL_PEDIDO", novo},
                 {"CODIGO_EMPRESA", destino},
                 {"CODIGO_EMPRESA_MOVIDO", empresa},
                 {"SITUACAO_MOVIDO", situacao},
                 {"SEQUENCIAL_ROMANEIO", Variant::Null()}},
                {});
    CopiaLinhas(db, "VELTA_VEN.ITEM_PEDIDO", "SEQUENCIAL_PEDIDO = :PEDIDO", pedido,
                {{"SEQUENCIAL_PEDIDO", novo}},
                {{"SEQUENCIAL_ITEM_PEDIDO", "VELTA_VEN.SQ_ITEM_PEDIDO"}});
    // Has to follow the header copy: run earlier, it would make the new order inherit situation
    // 'C' and the cancellation date. The date is the database clock's, whereas Cancelar takes it
    // from its caller.
    db.ExecSQL(
        "UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE"
        " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
        pedido);
    return Variant::Null();
}

// Sets situation, date and reason in a single UPDATE without reading the order first, so a key
// that matches no row changes nothing and the routine still returns Null.
Variant Cancelar(RoutineCall& call) {
    db::Params p;
    p.CreateParam("PEDIDO").SetValue(call.Arg("SEQUENCIAL_PEDIDO"));
    p.CreateParam("DATA").SetValue(call.Arg("DATA"));
    p.CreateParam("MOTIVO").SetValue(call.Arg("SEQUENCIAL_MOTIVO"));
    call.Db().ExecSQL(
        "UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = :DATA,"
        " SEQUENCIAL_MOTIVO_CANCELAMENTO = :MOTIVO WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
        p);
    return Variant::Null();
}

}  // namespace

void RegisterPkgPedidoMovimento() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register({"VELTA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA",
                       {In("SEQUENCIAL_PEDIDO_ORIGEM"), In("CODIGO_EMPRESA_DESTINO")},
                       false,
                       MoverPedidoEmpresa});
    registry.Register({"VELTA_VEN.PKG_PEDIDO.CANCELAR",
                       {In("SEQUENCIAL_PEDIDO"), In("DATA"), In("SEQUENCIAL_MOTIVO")},
                       false,
                       Cancelar});
}

}  // namespace velta::database
