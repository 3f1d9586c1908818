// The console's truck-weighing queries, which the billing run opens and the
// weighing check shows, and the freight charged on the sale.

#include "billing/console/U_Faturamento.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"

using namespace velta;

namespace {

// The items of the orders of load R: net and gross weight, boxes, weight.
const char* const kItensRomaneio =
    "  FROM VELTA_VEN.ITEM_PEDIDO I\n"
    "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
    " WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO";

std::string Soma(const std::string& coluna, const std::string& alias) {
    return "       NVL((SELECT SUM(NVL(I." + coluna + ", 0))\n" + kItensRomaneio + "), 0) " + alias;
}

}  // namespace

void TF_Faturamento::MontaConsultasPesagem() {
    // The load's weighing: the scale's weights and what the load carries.
    // A gross weight taken at the shipping point splits the difference into
    // the boxed part (partial gross less tare less the items) and the hook
    // part (the rest of the gross less the hooks).
    Q_Pesagem.SQL().SetText(
        "SELECT /*PRG# 4405*/ X.*,\n"
        "       X.PESO_BRUTO_PARCIAL - X.TARA_PESAGEM - X.PESO_BRUTO_ROMANEIO\n"
        "         DIFERENCA_PESO_CAIXARIA,\n"
        "       X.PESO_BRUTO_PESAGEM - X.PESO_BRUTO_PARCIAL - X.PESO_GANCHOS\n"
        "         DIFERENCA_PESO_TENDAL\n"
        "  FROM (SELECT PES.ID_PESAGEM, R.CODIGO_EMPRESA,\n"
        "               PES.ID_PESAGEM || ' - ' || PES.PLACA || ' - ' ||\n"
        "               TO_CHAR(PES.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') PESAGEM,\n"
        "               NVL(PES.PESO_BRUTO, 0) - NVL(PES.TARA, 0) PESO_LIQUIDO_PESAGEM,\n"
        "               NVL(PES.TARA, 0) TARA_PESAGEM,\n"
        "               NVL(PES.PESO_BRUTO, 0) PESO_BRUTO_PESAGEM,\n"
        "               NVL(PES.PESO_BRUTO_PARCIAL, 0) PESO_BRUTO_PARCIAL,\n"
        "               R.SEQUENCIAL_ROMANEIO || ' - ' || TO_CHAR(R.DATA, 'DD/MM/YYYY') "
        "ROMANEIO,\n" +
        Soma("PESO_LIQUIDO", "PESO_LIQUIDO_ROMANEIO") + ",\n" +
        Soma("QUANTIDADE_EXPEDIDO", "QTDE_CAIXAS_ROMANEIO") + ",\n" +
        Soma("PESO_BRUTO", "PESO_BRUTO_ROMANEIO") +
        ",\n"
        "               NVL(R.QUANTIDADE_GANCHO, 0) QUANTIDADE_GANCHO,\n"
        "               NVL(R.QUANTIDADE_PALLET, 0) QUANTIDADE_PALLET,\n"
        "               NVL(R.QUANTIDADE_GANCHO, 0) * NVL(PAR.PESO_MEDIO_GANCHO, 0) PESO_GANCHOS,\n"
        "               NVL(R.DIFERENCA_PESO, 0) DIFERENCA_PESO,\n"
        "               CASE WHEN PES.PESO_BRUTO_PARCIAL IS NULL THEN 0 ELSE 1 END\n"
        "                 PESAGEM_LOCAL_EMBARQUE\n"
        "          FROM VELTA_VEN.ROMANEIO R\n"
        "          JOIN VELTA_PEC.PESAGEM PES ON PES.ID_PESAGEM = R.ID_PESAGEM\n"
        "          LEFT JOIN VELTA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        "         WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio) X\n");

    // Every master load of the weighing with its child loads: shipped items,
    // hooks and pallets at the company's average weights.
    Q_PesoRomaneios.SQL().SetText(
        "SELECT /*PRG# 4405*/ SUM(X.PESO_GANCHOS) PESO_TOTAL_GANCHO,\n"
        "       SUM(X.PESO_PALLETS) PESO_TOTAL_PALLET,\n"
        "       SUM(X.QUANTIDADE_EXPEDIDO) QUANTIDADE_EXPEDIDO,\n"
        "       SUM(X.QUANTIDADE_PESO) QUANTIDADE_PESO,\n"
        "       SUM(X.PESO_BRUTO + X.PESO_GANCHOS + X.PESO_PALLETS) PESO_TOTAL_EXPEDIDO,\n"
        "       VELTA_VEN.PKG_PESAGEM.ROMANEIOS_PESAGEM(:ID_PESAGEM) ROMANEIO\n"
        "  FROM (SELECT NVL(R.QUANTIDADE_GANCHO, 0) * NVL(PAR.PESO_MEDIO_GANCHO, 0) PESO_GANCHOS,\n"
        "               NVL(R.QUANTIDADE_PALLET, 0) * NVL(PAR.PESO_MEDIO_PALLET, 0) "
        "PESO_PALLETS,\n" +
        Soma("QUANTIDADE_EXPEDIDO", "QUANTIDADE_EXPEDIDO") + ",\n" +
        Soma("QUANTIDADE_PESO", "QUANTIDADE_PESO") + ",\n" + Soma("PESO_BRUTO", "PESO_BRUTO") +
        "\n"
        "          FROM VELTA_VEN.ROMANEIO R\n"
        "          LEFT JOIN VELTA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        "         WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) IN\n"
        "               (SELECT M.SEQUENCIAL_ROMANEIO FROM VELTA_VEN.ROMANEIO M\n"
        "                 WHERE M.ID_PESAGEM = :ID_PESAGEM)) X\n");

    // The scale limits of the fleet type of the weighing's vehicle.
    Q_PesoTipoFrota.SQL().SetText(
        "SELECT /*PRG# 4405*/ DISTINCT TF.PESO_MAXIMO_FROTA_BALANCAO,\n"
        "       TF.PESO_MINIMO_FROTA_BALANCAO\n"
        "  FROM VELTA_VEN.ROMANEIO R\n"
        "  JOIN VELTA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
        "  JOIN VELTA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO_FROTA = EQ.CODIGO_TIPO_FROTA\n"
        " WHERE R.ID_PESAGEM = :ID_PESAGEM\n"
        "   AND NVL(TF.PESO_MAXIMO_FROTA_BALANCAO, 0) > 0\n"
        "   AND NVL(TF.PESO_MINIMO_FROTA_BALANCAO, 0) > 0\n");
}

bool TF_Faturamento::cobrarFreteCliente(double romaneio) {
    db::Params params;
    params.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    const auto row = framework::FirstRow(
        framework::SqlLines({"SELECT /*PRG# 4405*/ MAX(NVL(P.COBRAR_FRETE_VENDA, 0)) COBRAR",
                             "  FROM VELTA_VEN.PEDIDO P",
                             " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"}),
        params);
    return row && !row->values.front().IsNull() && row->values.front().AsFloat() > 0;
}
