// The loading order of a load's orders (VELTA_VEN.PKG_PEDIDO: a move one
// place earlier or later, the reversal for delivery order) and the weight of
// an order's items (VELTA_VEN.CALCULA_PESO_ITENS_PEDIDO).

#include <string>
#include <utility>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/WholeNumber.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

// The load's orders by loading order (then key): key and number.
std::vector<std::pair<double, double>> OrdemDoRomaneio(db::Database& db, const Variant& romaneio,
                                                       bool decrescente) {
    db::Params params;
    params.CreateParam("ROMANEIO").SetValue(romaneio);
    db::Statement s = db.Prepare(
        std::string("SELECT SEQUENCIAL_PEDIDO, NVL(ORDEM_CARREGAMENTO, 0) FROM VELTA_VEN.PEDIDO "
                    "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO ORDER BY NVL(ORDEM_CARREGAMENTO, 0) ") +
        (decrescente ? "DESC, SEQUENCIAL_PEDIDO DESC" : ", SEQUENCIAL_PEDIDO"));
    s.Bind(params);
    std::vector<std::pair<double, double>> pedidos;
    while (s.Step())
        pedidos.emplace_back(s.Value(0).AsFloat(), s.Value(1).AsFloat());
    s.Reset();
    return pedidos;
}

void GravaOrdem(db::Database& db, double pedido, double ordem) {
    db::Params params;
    params.CreateParam("ORDEM").SetAsFloat(ordem);
    params.CreateParam("PEDIDO").SetAsFloat(pedido);
    db.ExecSQL(
        "UPDATE VELTA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :ORDEM WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
        params);
}

// Walks the load's orders by loading order descending and numbers them 1,
// 2, 3 ...: the order loaded last comes first.
Variant InverteOrdemCarregamento(RoutineCall& call) {
    db::Database& db = call.Db();
    double n = 0;
    for (const auto& [pedido, ordem] :
         OrdemDoRomaneio(db, call.Arg("P_SEQUENCIAL_ROMANEIO"), true)) {
        (void)ordem;
        GravaOrdem(db, pedido, ++n);
    }
    return Variant::Null();
}

// Moves the order one place earlier (passo -1) or later (passo 1): the load
// is first numbered 1..n in its loading order, then the order changes place
// with its neighbour. The first order does not move up, the last not down.
void Move(RoutineCall& call, int passo) {
    db::Database& db = call.Db();
    auto pedidos = OrdemDoRomaneio(db, call.Arg("P_SEQUENCIAL_ROMANEIO"), false);
    const double alvo = call.Arg("P_SEQUENCIAL_PEDIDO").AsFloat();
    int posicao = -1;
    for (std::size_t i = 0; i < pedidos.size(); ++i)
        if (pedidos[i].first == alvo)
            posicao = static_cast<int>(i);
    const int vizinho = posicao + passo;
    if (posicao >= 0 && vizinho >= 0 && vizinho < static_cast<int>(pedidos.size()))
        std::swap(pedidos[posicao], pedidos[vizinho]);
    for (std::size_t i = 0; i < pedidos.size(); ++i)
        if (pedidos[i].second != static_cast<double>(i + 1))
            GravaOrdem(db, pedidos[i].first, static_cast<double>(i + 1));
}

Variant AdiantaOrdemCarregamento(RoutineCall& call) {
    Move(call, -1);
    return Variant::Null();
}

Variant RetardaOrdemCarregamento(RoutineCall& call) {
    Move(call, 1);
    return Variant::Null();
}

// The weight of an order's items: the shipped weight, or where that is 0 or
// empty the quantity times the product's net weight (sold by unit) or the
// quantity (sold by weight).
Variant CalculaPesoItensPedido(RoutineCall& call) {
    db::Params params;
    params.CreateParam("PEDIDO").SetValue(call.Arg("P_SEQUENCIAL_PEDIDO"));
    db::Statement s = call.Db().Prepare(
        "SELECT NVL(SUM(CASE WHEN NVL(IP.QUANTIDADE_PESO, 0) <> 0 THEN IP.QUANTIDADE_PESO"
        "                    WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN IP.QUANTIDADE * "
        "NVL(PR.PESO_LIQUIDO, 0)"
        "                    ELSE IP.QUANTIDADE END), 0)"
        "  FROM VELTA_VEN.ITEM_PEDIDO IP"
        "  LEFT JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
        " WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO");
    s.Bind(params);
    const Variant peso = s.Step() ? s.Value(0) : Variant(0);
    s.Reset();
    return peso;
}

// The boxes of an order item as text: the number of its batch rows (empty
// when it has none).
Variant Volumes(RoutineCall& call) {
    db::Params params;
    params.CreateParam("ITEM").SetValue(call.Arg("P_SEQUENCIAL_ITEM_PEDIDO"));
    db::Statement s = call.Db().Prepare(
        "SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM");
    s.Bind(params);
    const double caixas = s.Step() ? s.Value(0).AsFloat() : 0;
    s.Reset();
    if (caixas <= 0)
        return Variant::Null();
    return Variant(rtl::WholeNumberText(caixas) + " CX");
}

}  // namespace

void RegisterPkgPedidoCarregamento() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES",
         {In("P_SEQUENCIAL_ITEM_PEDIDO"), In("P_CODIGO_MATERIAL")},
         true,
         Volumes});
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register({"VELTA_VEN.PKG_PEDIDO.INVERTE_ORDEM_CARREGAMENTO",
                       {In("P_SEQUENCIAL_ROMANEIO")},
                       false,
                       InverteOrdemCarregamento});
    registry.Register({"VELTA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO",
                       {In("P_SEQUENCIAL_ROMANEIO"), In("P_SEQUENCIAL_PEDIDO")},
                       false,
                       AdiantaOrdemCarregamento});
    registry.Register({"VELTA_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO",
                       {In("P_SEQUENCIAL_ROMANEIO"), In("P_SEQUENCIAL_PEDIDO")},
                       false,
                       RetardaOrdemCarregamento});
    registry.Register({"VELTA_VEN.CALCULA_PESO_ITENS_PEDIDO",
                       {In("P_SEQUENCIAL_PEDIDO")},
                       true,
                       CalculaPesoItensPedido});
}

}  // namespace velta::database
