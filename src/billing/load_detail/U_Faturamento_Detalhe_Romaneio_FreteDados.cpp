// The load detail's freight queries: the carrier's calculation kind and
// distance, the carrier's freight rules, the freight table of the load, the
// total freight, and the orders' freight for manual and automatic
// calculation with what is written back to each order.

#include <initializer_list>
#include <string_view>

#include "billing/load_detail/FreteRomaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/global/TelaEmCodigo.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using velta::framework::Linhas;

namespace {

// Looks fields up with FindField, so a name that a given select does not bring is skipped instead
// of raising an error.
void Formato(db::Dataset& d, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* c : campos)
        if (db::Field* f = d.FindField(c))
            f->SetDisplayFormat(formato);
}

// The carrier's calculation that prices the load: the transshipment one for a
// load that is or has a transshipment, the ordinary one otherwise. `r` and
// `tf` are the aliases of the load and of its carrier's freight rules.
constexpr std::string_view kCalculo =
    "CASE WHEN NVL(R.TRANSBORDO_CARGA, 0) = 1 OR NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) = 1"
    " THEN TF.ID_CALCULO_TRANSBORDO ELSE TF.ID_CALCULO_FRETE END";

}  // namespace

// Gives the freight queries their SQL, calculated fields, formats and update statements. It runs
// no query; whoever opens one must first fill its parameters, which have the same names across the
// queries where they mean the same thing.
void TF_Faturamento_Detalhe_Romaneio::MontaDatasetsFrete() {
    for (db::Query* q :
         {&Q_PedidoFrete, &Q_FretePedidoAutomatico, &Q_ValoresTelaAutomatico, &Q_TabelaPreco,
          &Q_Distancia_km, &Q_ValorFrete, &Qr_TipoTabelaFrete, &Q_VerificaTipoTabelaFrete})
        q->SetDatabaseName("Data_Base");

    // The distance is the routing total when it is not zero, else the sector's: a total of 0 with
    // a sector of 120 km gives 120. The left join keeps a load that has no sector, whose distance
    // is then 0.
    Linhas(Qr_TipoTabelaFrete.SQL(),
           {"SELECT /*PRG#4407*/",
            "       VELTA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.TIPO_CALCULO_TABELA_FRETE("
            "R.SEQUENCIAL_ROMANEIO) TIPO_CALCULO_TABELA_FRETE,",
            "       VELTA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.VALOR_FRETE_ROMANEIO("
            "R.SEQUENCIAL_ROMANEIO) VALOR_FRETE_ROMANEIO_FAIXA_KM,",
            "       CASE WHEN NVL(R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, 0) <> 0",
            "            THEN R.KM_TOTAL_VIAGEM_ROTEIRIZACAO ELSE NVL(S.DISTANCIA_KM, 0) END",
            "       TOTAL_KM_VIAGEM_ROTEIRIZACAO", "  FROM VELTA_VEN.ROMANEIO R",
            "  LEFT JOIN VELTA_VEN.SETOR_ENTREGA S ON S.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA",
            " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});

    // The same rule as above, but on parameters instead of the saved load, so it can answer for
    // values still being typed. Selecting from DUAL always gives one row: a null routing total and
    // a sector of 85 km give 85, and an unknown sector code gives 0. MAX keeps the subquery to a
    // single value.
    Linhas(Q_Distancia_km.SQL(),
           {"SELECT /*PRG#4407*/ CASE WHEN NVL(:KM_ROTEIRIZACAO, 0) <> 0 THEN :KM_ROTEIRIZACAO",
            "       ELSE NVL((SELECT MAX(S.DISTANCIA_KM) FROM VELTA_VEN.SETOR_ENTREGA S",
            "                  WHERE S.CODIGO_SETOR_ENTREGA = :CODIGO_SETOR_ENTREGA), 0) END",
            "       DISTANCIA_KM", "  FROM DUAL"});
    // Formats belong to the field objects, so they are applied after each opening, when the fields
    // exist.
    Q_Distancia_km.AfterOpen = [](db::Dataset& d) {
        Formato(d, {"DISTANCIA_KM"}, "#,###,###,##0.00");
    };

    // Reads the total as stored in the database, which can differ from a value not yet saved on
    // screen.
    Linhas(Q_ValorFrete.SQL(), {"SELECT /*PRG#4407*/ R.VALOR_FRETE FROM VELTA_VEN.ROMANEIO R",
                                " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    Q_ValorFrete.AfterOpen = [](db::Dataset& d) {
        Formato(d, {"VALOR_FRETE"}, "#,###,###,##0.0000");
    };

    // Values per tonne are divided by 1000 and rounded to cents per kilo: 50 becomes 0.05, while 4
    // becomes 0.00. The delivery value needs more orders than QUANTIDADE_ENTREGA: with 5 there, 5
    // orders give 0 and the sixth brings the value. The left joins keep a carrier that has a
    // calculation but no price table, with its permissions and a default label. Items of the given
    // sector sort before items without a sector, so the first row is the most specific one.
    Linhas(
        Q_ValoresTelaAutomatico.SQL(),
        {"SELECT /*PRG#4407*/",
         "       CASE WHEN NVL(C.UTILIZA_DESPESAS_DESCARGA, 0) = 1",
         "            THEN ROUND(NVL(C.VALOR_DESCARGA_TONELADA, 0) / 1000, 2) ELSE 0 END",
         "       VALOR_DESCARGA,",
         "       CASE WHEN :QUANTIDADE_PEDIDO > NVL(C.QUANTIDADE_ENTREGA, 0) AND :PAGAR_ENTREGA = "
         "1",
         "            THEN ROUND(NVL(C.VALOR_ENTREGA, 0) / 1000, 2) ELSE 0 END VALOR_ENTREGA,",
         "       CASE NVL(I.TIPO_VALOR, 'P') WHEN 'F' THEN 'Valor Frete'",
         "            WHEN 'C' THEN 'Frete Combinado' WHEN 'M' THEN 'Valor Frete (Km)'",
         "            ELSE 'Valor Frete (Kg)' END LABEL_FRETE,",
         "       NVL((SELECT MAX(F.VALOR) FROM VELTA_VEN.PRECO_FRETE_DESTINO_FROTA F",
         "              JOIN VELTA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_TIPO_FROTA = "
         "F.CODIGO_TIPO_FROTA",
         "             WHERE F.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM",
         "               AND EQ.CODIGO_EQUIPAMENTO = :CODIGO_VEICULO), 0) VALOR_FRETE,",
         "       NVL(C.UTILIZA_DESPESAS_PEDAGIO, 0) UTILIZA_DESPESAS_PEDAGIO,",
         "       NVL(C.UTILIZA_DESPESAS_SEGURO, 0) UTILIZA_DESPESAS_SEGURO,",
         "       NVL(C.UTILIZA_DESPESAS_DESCARGA, 0) UTILIZA_DESPESAS_DESCARGA,",
         "       NVL(C.UTILIZA_DESPESAS_ADICIONAIS, 0) UTILIZA_DESPESAS_ADICIONAIS,",
         "       NVL(C.VALOR_PEDAGIO, 0) VALOR_PEDAGIO, NVL(C.VALOR_SEGURO, 0) VALOR_SEGURO,",
         "       NVL(C.VALOR_DESPESAS_ADICIONAIS, 0) VALOR_DESPESAS_ADICIONAIS,",
         "       NVL(C.PERMITE_ALTERAR_PEDAGIO, 0) PERMITE_ALTERAR_PEDAGIO,",
         "       NVL(C.PERMITE_ALTERAR_SEGURO, 0) PERMITE_ALTERAR_SEGURO,",
         "       NVL(C.PERMITE_ALTERAR_DESCARGA, 0) PERMITE_ALTERAR_DESCARGA,",
         "       NVL(C.PERMITE_ALTERAR_DESP_ADICIO, 0) PERMITE_ALTERAR_DESP_ADICIO,",
         "       NVL(C.VALOR_DESCARGA_TONELADA, 0) VALOR_DESCARGA_TONELADA,",
         "       NVL(C.DESCONSIDERAR_CAPACIDADE, 0) DESCONSIDERAR_CAPACIDADE",
         "  FROM VELTA_VEN.TRANSPORTADORA_FRETE_VENDA TF",
         "  JOIN VELTA_VEN.CALCULO_FRETE C ON C.ID_CALCULO_FRETE = TF.ID_CALCULO_FRETE",
         "  LEFT JOIN VELTA_VEN.PRECO_FRETE_DESTINO D ON D.ID_CALCULO_FRETE = C.ID_CALCULO_FRETE",
         "  LEFT JOIN VELTA_VEN.PRECO_FRETE_DESTINO_ITEM I",
         "         ON I.ID_PRECO_FRETE_DESTINO = D.ID_PRECO_FRETE_DESTINO",
         "        AND (I.ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA OR I.ID_SETOR_ENTREGA IS NULL)",
         " WHERE TF.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         "   AND TF.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA",
         " ORDER BY CASE WHEN I.ID_SETOR_ENTREGA IS NULL THEN 1 ELSE 0 END"});
    Q_ValoresTelaAutomatico.AfterOpen = [](db::Dataset& d) {
        Formato(d, {"VALOR_DESCARGA", "VALOR_ENTREGA"}, ",0.00");
    };

    // The delivery sectors that price the load: its own for a load with a
    // transshipment, else those of its orders and of its child loads' orders
    // (the load's sector, or the client's).
    const std::string setores =
        "   AND ((NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) = 1 AND I.ID_SETOR_ENTREGA = "
        "R.ID_SETOR_ENTREGA)\n"
        "        OR (NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) = 0 AND I.ID_SETOR_ENTREGA IN\n"
        "            (SELECT NVL(RX.ID_SETOR_ENTREGA, CX.ID_SETOR_ENTREGA)\n"
        "               FROM VELTA_VEN.PEDIDO PX\n"
        "               JOIN VELTA_VEN.ROMANEIO RX ON RX.SEQUENCIAL_ROMANEIO = "
        "PX.SEQUENCIAL_ROMANEIO\n"
        "               LEFT JOIN VELTA_FIN.CLIENTE CX ON CX.CODIGO_CLIENTE = PX.CODIGO_CLIENTE\n"
        "              WHERE RX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "                 OR RX.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO)))\n";
    // Gross weight of the load, summed order by order through the package and 0 without orders.
    // The text refers to R, so it fits only in a select where R is the load. OnCalcFields hands
    // this weight to the weight bonus.
    const std::string pesoBruto =
        "(SELECT NVL(SUM(VELTA_VEN.PKG_ROMANEIO.PESO_BRUTO_PEDIDO(PX.SEQUENCIAL_PEDIDO)), 0)\n"
        "          FROM VELTA_VEN.PEDIDO PX WHERE PX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)";
    // Net weight, from the order items. It serves only to find the kilo band in the price table
    // query: with 12000 kg, the band from 10001 to 15000 gives the value. It is not
    // interchangeable with the gross weight above.
    const std::string pesoLiquido =
        "(SELECT NVL(SUM(IP.QUANTIDADE_PESO), 0) FROM VELTA_VEN.ITEM_PEDIDO IP\n"
        "          JOIN VELTA_VEN.PEDIDO PX ON PX.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
        "         WHERE PX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)";
    // Shared by both halves of the price table query. It ends inside the last join's ON condition,
    // so each half can go on with its own AND on D.TIPO_CALCULO; adding a WHERE or another join at
    // the end would break both.
    const std::string origem =
        "  FROM VELTA_VEN.ROMANEIO R\n"
        "  JOIN VELTA_VEN.TRANSPORTADORA_FRETE_VENDA TF ON TF.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        "   AND TF.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
        "  LEFT JOIN VELTA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
        "  JOIN VELTA_VEN.PRECO_FRETE_DESTINO D ON D.ID_CALCULO_FRETE = " +
        std::string(kCalculo) + "\n";
    // Clearing first lets the whole statement go in as one text, without leftovers if this method
    // runs again.
    Q_TabelaPreco.SQL().Clear();
    // The first half takes tables whose TIPO_CALCULO is 0 or null, the second those with 1, so no
    // table shows up in both. The halves match by position: 17 columns each, and a new column must
    // go into both at the same place. Tariff rows put the tariff in VALOR and zero in the bonus
    // columns. Their band is the one that holds :DISTANCIA_KM, and the distance they report is
    // that band's upper end, so 120 km in a band from 101 to 150 shows 150.
    Q_TabelaPreco.SQL().Add(
        "SELECT /*PRG#4407*/ D.ID_PRECO_FRETE_DESTINO || ' - ' || D.DESCRICAO DESCRICAO_TABELA,\n"
        "       TP.DESCRICAO DESCRICAO_FROTA, NVL(I.TIPO_VALOR, 'P') TIPO_VALOR,\n"
        "       CASE NVL(I.TIPO_VALOR, 'P') WHEN 'F' THEN 'Valor Fechado' WHEN 'FB' THEN 'Valor "
        "Fechado'\n"
        "            WHEN 'P' THEN 'Peso' WHEN 'C' THEN 'Combinado' WHEN 'K' THEN 'Faixa Kg'\n"
        "            WHEN 'M' THEN 'Faixa Km' ELSE I.TIPO_VALOR END DESCRICAO_TIPO_VALOR,\n"
        "       NVL(EQ.CAPACIDADE_CARGA, 0) CAPACIDADE_CARGA, NVL(TP.CAPACIDADE_KG, 0) "
        "CAPACIDADE_KG,\n"
        "       CASE WHEN I.TIPO_VALOR = 'K' THEN\n"
        "            (SELECT MAX(K.VALOR) FROM VELTA_VEN.PRECO_FRETE_FAIXA_KG K\n"
        "              WHERE K.ID_PRECO_FRETE_DESTINO_FROTA = F.ID_PRECO_FRETE_DESTINO_FROTA\n"
        "                AND " +
        pesoLiquido +
        " BETWEEN K.PESO_INICIAL AND K.PESO_FINAL)\n"
        "            ELSE F.VALOR END VALOR,\n"
        "       F.FATOR, F.TIPO, NVL(KM.VALOR_BONUS_KM, 0) VALOR_BONUS_KM,\n"
        "       NVL(KM.VALOR_BONUS_KM_PESO, 0) VALOR_BONUS_KM_PESO,\n"
        "       NVL(KM.FAIXA_KM_INICIAL, 0) FAIXA_KM_INICIAL, NVL(F.PESO_MAXIMO, 0) PESO_MAXIMO,\n"
        "       " +
        pesoBruto +
        " PESO_BRUTO_ROMANEIO,\n"
        "       0 VALOR_TARIFA, :DISTANCIA_KM DISTANCIA_KM_VIAGEM, 0 VALOR_KM\n" +
        origem +
        "   AND NVL(D.TIPO_CALCULO, 0) = 0\n"
        "  JOIN VELTA_VEN.PRECO_FRETE_DESTINO_ITEM I ON I.ID_PRECO_FRETE_DESTINO = "
        "D.ID_PRECO_FRETE_DESTINO\n"
        "  JOIN VELTA_VEN.PRECO_FRETE_DESTINO_FROTA F ON F.ID_PRECO_FRETE_DESTINO_ITEM = "
        "I.ID_PRECO_FRETE_DESTINO_ITEM\n"
        "   AND F.CODIGO_TIPO_FROTA = EQ.CODIGO_TIPO_FROTA\n"
        "  LEFT JOIN VELTA_FRO.TIPO_FROTA TP ON TP.CODIGO_TIPO_FROTA = F.CODIGO_TIPO_FROTA\n"
        "  LEFT JOIN VELTA_VEN.PRECO_FRETE_FAIXA_KM KM\n"
        "         ON KM.ID_PRECO_FRETE_DESTINO_FROTA = F.ID_PRECO_FRETE_DESTINO_FROTA\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n" +
        setores +
        "UNION ALL\n"
        "SELECT D.ID_PRECO_FRETE_DESTINO || ' - ' || D.DESCRICAO, TP.DESCRICAO, 'V', 'Tarifa',\n"
        "       NVL(EQ.CAPACIDADE_CARGA, 0), NVL(TP.CAPACIDADE_KG, 0), V.VALOR_TARIFA,\n"
        "       NULL, NULL, 0, 0, 0, 0, " +
        pesoBruto +
        ",\n"
        "       V.VALOR_TARIFA, V.DISTANCIA_KM_VIAGEM, V.VALOR_KM\n" +
        origem +
        "   AND D.TIPO_CALCULO = 1\n"
        "  JOIN VELTA_VEN.V_FRETE_DESTINO_FAIXA_KM V ON V.ID_PRECO_FRETE_DESTINO = "
        "D.ID_PRECO_FRETE_DESTINO\n"
        "   AND (V.CODIGO_TIPO_FROTA IS NULL OR V.CODIGO_TIPO_FROTA = EQ.CODIGO_TIPO_FROTA)\n"
        "   AND :DISTANCIA_KM BETWEEN NVL(V.DISTANCIA_INICIAL, 0) AND V.DISTANCIA_KM_VIAGEM\n"
        "  LEFT JOIN VELTA_FRO.TIPO_FROTA TP ON TP.CODIGO_TIPO_FROTA = EQ.CODIGO_TIPO_FROTA\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
    // These have no column in the select. The names must match those that OnCalcFields fills in
    // below.
    for (const char* campo : {"BONUS_KM", "BONUS_PESO", "VALOR_TOTAL_FRETE"})
        Q_TabelaPreco.AddField(campo, db::FieldType::Float, 0, db::FieldKind::Calculated);
    Q_TabelaPreco.AddField("LABEL_PESO_ACIMA", db::FieldType::String, 80,
                           db::FieldKind::Calculated);
    // Runs for each row. The bonuses come from BonusKm and BonusPeso, fed with the trip's distance
    // and the start of the kilometre band; the weight bonus also takes the agreed maximum and the
    // load's gross weight.
    Q_TabelaPreco.OnCalcFields = [](db::Dataset& d) {
        using detalhe_romaneio::Numero;
        const double distancia = Numero(d.FieldByName("DISTANCIA_KM_VIAGEM").Value());
        const double inicio = Numero(d.FieldByName("FAIXA_KM_INICIAL").Value());
        const rtl::Currency bonusKm =
            BonusKm(rtl::CurrencyOf(d.FieldByName("VALOR_BONUS_KM").Value()), distancia, inicio);
        const rtl::Currency bonusPeso =
            BonusPeso(rtl::CurrencyOf(d.FieldByName("VALOR_BONUS_KM_PESO").Value()), distancia,
                      inicio, Numero(d.FieldByName("PESO_MAXIMO").Value()),
                      Numero(d.FieldByName("PESO_BRUTO_ROMANEIO").Value()));
        d.FieldByName("BONUS_KM").SetAsFloat(bonusKm.ToDouble());
        d.FieldByName("BONUS_PESO").SetAsFloat(bonusPeso.ToDouble());
        // The sum is made in Currency and converted to double only at the end, so binary rounding
        // does not build up over the parts: 1000.00 plus bonuses of 150.00 and 50.00 gives
        // 1200.00.
        d.FieldByName("VALOR_TOTAL_FRETE")
            .SetAsFloat(
                (rtl::CurrencyOf(d.FieldByName("VALOR").Value()) + bonusKm + bonusPeso).ToDouble());
        // Uses default format settings made on the spot, so the label does not depend on settings
        // changed elsewhere at run time.
        d.FieldByName("LABEL_PESO_ACIMA")
            .SetAsString("(Acima Peso Combinado " +
                         rtl::FormatFloat("#,##0.000", Numero(d.FieldByName("PESO_MAXIMO").Value()),
                                          rtl::TFormatSettings{}) +
                         " Kg)");
    };
    // Covers the calculated money fields along with those of the select. Capacities get three
    // decimals, as they are weights.
    Q_TabelaPreco.AfterOpen = [](db::Dataset& d) {
        Formato(d,
                {"VALOR", "BONUS_KM", "BONUS_PESO", "VALOR_TOTAL_FRETE", "DISTANCIA_KM_VIAGEM",
                 "VALOR_KM"},
                "##,###,##0.00");
        Formato(d, {"CAPACIDADE_CARGA", "CAPACIDADE_KG"}, ",0.000");
    };

    // Finds the price type for the load's own sector, without looking at the sectors of its
    // orders. A load without a sector matches no item and gives no row, which differs from an item
    // with a null type, read as 'P'. The ordering makes the first row the same at each opening
    // when several items match.
    Linhas(
        Q_VerificaTipoTabelaFrete.SQL(),
        {"SELECT /*PRG#4407*/ NVL(I.TIPO_VALOR, 'P') TIPO_VALOR", "  FROM VELTA_VEN.ROMANEIO R",
         "  JOIN VELTA_VEN.TRANSPORTADORA_FRETE_VENDA TF ON TF.CODIGO_EMPRESA = R.CODIGO_EMPRESA",
         "   AND TF.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
         "  JOIN VELTA_VEN.PRECO_FRETE_DESTINO D ON D.ID_CALCULO_FRETE = " + std::string(kCalculo),
         "  JOIN VELTA_VEN.PRECO_FRETE_DESTINO_ITEM I",
         "    ON I.ID_PRECO_FRETE_DESTINO = D.ID_PRECO_FRETE_DESTINO",
         "   AND I.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA",
         " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         " ORDER BY I.ID_PRECO_FRETE_DESTINO_ITEM"});

    // The orders of the load with their freight; the totals over the load.
    const std::string totais =
        "  CROSS JOIN (SELECT MAX(NVL(X.COBRAR_FRETE_VENDA, 0)) COBRAR_FRETE_VENDA,\n"
        "                     COUNT(1) QUANTIDADE_PEDIDO,\n"
        "                     "
        "NVL(SUM(VELTA_VEN.PKG_ROMANEIO.PESO_BRUTO_PEDIDO(X.SEQUENCIAL_PEDIDO)), "
        "0)\n"
        "                     PESO_BRUTO_TOTAL,\n"
        "                     NVL(SUM(NVL(X.DESPESA_ADICIONAL, 0)), 0) DESPESA_ADICIONAL_TOTAL,\n"
        "                     NVL(SUM(NVL(X.VALOR_FRETE_PAGAR, 0)), 0) TOTAL_FRETE_PAGAR,\n"
        "                     NVL(SUM(NVL(X.VALOR_FRETE, 0)), 0) VALOR_FRETE_TOTAL,\n"
        "                     NVL(SUM(CASE WHEN XC.UF <> XE.UF THEN 1 ELSE 0 END), 0)\n"
        "                     POSSUI_PEDIDO_INTERESTADUAL\n"
        "                FROM VELTA_VEN.PEDIDO X\n"
        "                JOIN VELTA_VEN.ROMANEIO XR ON XR.SEQUENCIAL_ROMANEIO = "
        "X.SEQUENCIAL_ROMANEIO\n"
        "                LEFT JOIN VELTA_FIN.CLIENTE XC ON XC.CODIGO_CLIENTE = X.CODIGO_CLIENTE\n"
        "                LEFT JOIN VELTA_FIS.EMPRESA XE ON XE.CODIGO_EMPRESA = XR.CODIGO_EMPRESA\n"
        "               WHERE X.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) T\n";
    // The totals come from an aggregate without GROUP BY, which gives exactly one row, so the
    // CROSS JOIN repeats them on each order without multiplying the orders. TOTAL_FRETE_ROMANEIO
    // prices the vehicle's full capacity: 0.05 for 30000 kg gives 1500, and 0 without a vehicle. A
    // null RATEIO_FRETE counts as 1. An order is interstate when the client's state differs from
    // the company's; if either is unknown the comparison is not true and it counts as 0.
    const std::string colunas =
        "SELECT /*PRG#4407*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL CLIENTE,\n"
        "       C.CIDADE CIDADE_CLIENTE, C.UF UF_CLIENTE, CAT.DESCRICAO DESCRICAO_CATEGORIA, "
        "R.FRETE,\n"
        "       P.VALOR_FRETE, P.VALOR_FRETE_PAGAR, NVL(P.RATEIO_FRETE, 1) RATEIO_FRETE,\n"
        "       NVL(P.DESPESA_ADICIONAL, 0) DESPESA_ADICIONAL, T.COBRAR_FRETE_VENDA,\n"
        "       NVL(P.HABILITA_FRETE_CLIENTE, 0) HABILITA_FRETE_CLIENTE,\n"
        "       NVL(EQ.CAPACIDADE_CARGA, 0) CAPACIDADE_CARGA,\n"
        "       VELTA_VEN.PKG_ROMANEIO.PESO_BRUTO_PEDIDO(P.SEQUENCIAL_PEDIDO) PESO_BRUTO,\n"
        "       T.PESO_BRUTO_TOTAL, T.QUANTIDADE_PEDIDO,\n"
        "       NVL(P.VALOR_FRETE, 0) * NVL(EQ.CAPACIDADE_CARGA, 0) TOTAL_FRETE_ROMANEIO,\n"
        "       T.DESPESA_ADICIONAL_TOTAL, T.TOTAL_FRETE_PAGAR, T.VALOR_FRETE_TOTAL,\n"
        "       T.TOTAL_FRETE_PAGAR VALOR_FRETE_PAGAR_TOTAL,\n"
        "       T.POSSUI_PEDIDO_INTERESTADUAL POSSUI_FORA_ESTADO,\n"
        "       P.FRETE_VALOR_SERVICO_RETENCAO, P.FRETE_BASE_ICMS_RETENCAO,\n"
        "       P.FRETE_ALIQUOTA_ICMS_RETENCAO, P.FRETE_VALOR_ICMS_RETENCAO, "
        "P.FRETE_CFOP_RETENCAO,\n"
        "       CASE WHEN C.UF <> EMP.UF THEN 1 ELSE 0 END PEDIDO_INTERESTADUAL,\n"
        "       T.POSSUI_PEDIDO_INTERESTADUAL\n"
        "  FROM VELTA_VEN.PEDIDO P\n"
        "  JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CAT\n"
        "         ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN VELTA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
        "  LEFT JOIN VELTA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n" +
        totais +
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        " ORDER BY P.NUMERO_PEDIDO";
    // Manual and automatic calculation read the same columns and differ in what they write back.
    // Changes wait in the cache until the updates are applied, so several orders can be adjusted
    // before anything reaches the database.
    for (db::Query* q : {&Q_PedidoFrete, &Q_FretePedidoAutomatico}) {
        q->SQL().Clear();
        q->SQL().Add(colunas);
        q->SetCachedUpdates(true);
    }

    // Only the manual query has this field, so code shared by both queries cannot count on it.
    Q_PedidoFrete.AddField("FRETE_PEDIDO", db::FieldType::Float, 0, db::FieldKind::Calculated);
    // Works out one order's freight from its own gross weight and the load's total weight and
    // capacity. Money goes in as Currency and weights as double. The select has to keep bringing
    // all six columns, because FieldByName raises on a missing one.
    Q_PedidoFrete.OnCalcFields = [](db::Dataset& d) {
        using detalhe_romaneio::Numero;
        d.FieldByName("FRETE_PEDIDO")
            .SetAsFloat(FretePedido(rtl::CurrencyOf(d.FieldByName("VALOR_FRETE").Value()),
                                    rtl::CurrencyOf(d.FieldByName("TOTAL_FRETE_ROMANEIO").Value()),
                                    Numero(d.FieldByName("PESO_BRUTO_TOTAL").Value()),
                                    Numero(d.FieldByName("CAPACIDADE_CARGA").Value()),
                                    Numero(d.FieldByName("PESO_BRUTO").Value()),
                                    rtl::CurrencyOf(d.FieldByName("DESPESA_ADICIONAL").Value()))
                            .ToDouble());
    };
    // The manual calculation saves the freight, its apportioning flag, the additional expense and
    // the tax withholding fields. Any other column changed in the dataset, VALOR_FRETE_PAGAR for
    // one, is not saved by this statement. The OLD_ prefix takes the key as it was read.
    Upd_PedidoFrete.ModifySQL().SetText(
        "UPDATE /*PRG#4407*/ VELTA_VEN.PEDIDO SET DESPESA_ADICIONAL = :DESPESA_ADICIONAL,\n"
        "       FRETE_VALOR_SERVICO_RETENCAO = :FRETE_VALOR_SERVICO_RETENCAO,\n"
        "       FRETE_BASE_ICMS_RETENCAO = :FRETE_BASE_ICMS_RETENCAO,\n"
        "       FRETE_ALIQUOTA_ICMS_RETENCAO = :FRETE_ALIQUOTA_ICMS_RETENCAO,\n"
        "       FRETE_VALOR_ICMS_RETENCAO = :FRETE_VALOR_ICMS_RETENCAO,\n"
        "       FRETE_CFOP_RETENCAO = :FRETE_CFOP_RETENCAO,\n"
        "       VALOR_FRETE = :VALOR_FRETE, RATEIO_FRETE = :RATEIO_FRETE\n"
        " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");
    Q_PedidoFrete.SetUpdateObject(&Upd_PedidoFrete);
    // The automatic calculation saves just the freight and the apportioning flag, so the expense
    // and withholding values already on the order are left alone.
    Upd_FretePedidoAutomatico.ModifySQL().SetText(
        "UPDATE /*PRG#4407*/ VELTA_VEN.PEDIDO SET VALOR_FRETE = :VALOR_FRETE,\n"
        "       RATEIO_FRETE = :RATEIO_FRETE\n"
        " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");
    Q_FretePedidoAutomatico.SetUpdateObject(&Upd_FretePedidoAutomatico);

    // Freight values get four decimals because they can be rates per kilo, where two would hide
    // part of the value: 0.0525 would show as 0.05. Amounts and weights keep two.
    Q_PedidoFrete.AfterOpen = [](db::Dataset& d) {
        Formato(d, {"VALOR_FRETE", "VALOR_FRETE_PAGAR"}, "#,###,###,##0.0000");
        Formato(d, {"FRETE_ALIQUOTA_ICMS_RETENCAO"}, "#0.00");
        Formato(d,
                {"DESPESA_ADICIONAL", "PESO_BRUTO", "FRETE_BASE_ICMS_RETENCAO",
                 "FRETE_VALOR_ICMS_RETENCAO", "FRETE_PEDIDO", "TOTAL_FRETE_PAGAR"},
                "#,###,###,##0.00");
    };
    // Set separately from the manual query because the two screens format some of the same columns
    // differently, such as FRETE_BASE_ICMS_RETENCAO, with four decimals here and two there.
    Q_FretePedidoAutomatico.AfterOpen = [](db::Dataset& d) {
        Formato(d, {"VALOR_FRETE", "FRETE_BASE_ICMS_RETENCAO"}, ",0.0000");
        Formato(d,
                {"PESO_BRUTO", "PESO_BRUTO_TOTAL", "VALOR_FRETE_TOTAL", "VALOR_FRETE_PAGAR_TOTAL",
                 "FRETE_ALIQUOTA_ICMS_RETENCAO", "FRETE_VALOR_ICMS_RETENCAO", "VALOR_FRETE_PAGAR",
                 "DESPESA_ADICIONAL"},
                ",0.00");
    };
}
