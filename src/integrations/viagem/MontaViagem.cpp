#include "integrations/viagem/MontaViagem.h"

#include <algorithm>
#include <optional>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using velta::framework::SqlLines;

namespace velta::integrations::viagem {

namespace {

using Tipo = Campo::Tipo;

// The loads of the trip: the load itself without transshipment loads, and
// its transshipment loads.
const char* const kCargas =
    "(SELECT X.SEQUENCIAL_ROMANEIO FROM VELTA_VEN.ROMANEIO X"
    "   WHERE (X.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(X.POSSUI_ROMANEIO_TRANSBORDO, 0) = 0)"
    "      OR (X.SEQUENCIAL_ROMANEIO_MESTRE = :ROMANEIO AND X.TRANSBORDO_CARGA = 1))";

std::string SqlCabecalho() {
    return SqlLines(
        {"SELECT /*PRG#9038*/ R.SEQUENCIAL_ROMANEIO, E.CGC, R.SEQUENCIAL_TRANSPORTADORA,",
         "       CI.CODIGO_MUNICIPIO_IBGE, RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME,",
         "       P.TEMPERATURA_MINIMA, P.TEMPERATURA_MAXIMA, F.NOME MOTORISTA, R.PLACA_VEICULO,",
         "       NVL(EN.FONE, EN.TELEFONE) FONE, P.TIPO_MONITORAMENTO, PS.PESO_BRUTO",
         "  FROM VELTA_VEN.ROMANEIO R",
         "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA",
         "  JOIN VELTA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = "
         "R.SEQUENCIAL_REGIAO_VENDA",
         "  JOIN VELTA_FIN.CEP CP ON CP.CEP = E.CEP",
         "  JOIN VELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CP.CODIGO_CIDADE",
         "  JOIN VELTA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
         "  LEFT JOIN VELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA",
         "  LEFT JOIN VELTA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE",
         "  LEFT JOIN VELTA_PEC.PESAGEM PS ON PS.ID_PESAGEM = R.ID_PESAGEM",
         " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO"});
}

std::string SqlEntregas() {
    return SqlLines(
        {"SELECT /*PRG#9038*/ CHAVE, MAX(BAIRRO) BAIRRO, MAX(CIDADE) CIDADE, MAX(CODIGO) CODIGO,",
         "       MAX(ENDERECO) ENDERECO, MAX(LATITUDE) LATITUDE, MAX(LONGITUDE) LONGITUDE,",
         "       MAX(REFERENCIA) REFERENCIA, MAX(SEQUENCIA) SEQUENCIA, MAX(CODIGO_CLIENTE)",
         "       CODIGO_CLIENTE, MAX(SEQUENCIAL_LOCAL_ENTREGA) SEQUENCIAL_LOCAL_ENTREGA,",
         "       MAX(ESTIMATIVA) ESTIMATIVA",
         "  FROM (SELECT CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL",
         "                    THEN 'C' || CL.CODIGO_CLIENTE",
         "                    ELSE TO_CHAR(LE.SEQUENCIAL_LOCAL_ENTREGA) END CHAVE,",
         "               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.BAIRRO",
         "                    ELSE LE.BAIRRO END BAIRRO,",
         "               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.CIDADE",
         "                    ELSE LE.CIDADE END CIDADE,",
         "               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.CGC",
         "                    ELSE TO_CHAR(LE.SEQUENCIAL_LOCAL_ENTREGA) END CODIGO,",
         "               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL",
         "                    THEN CL.ENDERECO || ' ' || CL.NUMERO",
         "                    ELSE LE.ENDERECO || ' ' || LE.NUMERO END ENDERECO,",
         "               NVL(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.LATITUDE",
         "                        ELSE LE.LATITUDE END, 0) LATITUDE,",
         "               NVL(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.LONGITUDE",
         "                        ELSE LE.LONGITUDE END, 0) LONGITUDE,",
         "               CL.RAZAO_SOCIAL REFERENCIA, PD.ORDEM_CARREGAMENTO SEQUENCIA,",
         "               CL.CODIGO_CLIENTE, NVL(LE.SEQUENCIAL_LOCAL_ENTREGA, 0)",
         "               SEQUENCIAL_LOCAL_ENTREGA, NVL(PD.DATA_ENTREGA, NS.DATA_SAIDA) ESTIMATIVA",
         "          FROM VELTA_MAT.NOTA_SAIDA NS",
         "          JOIN VELTA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         "          JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE",
         "          LEFT JOIN VELTA_VEN.LOCAL_ENTREGA LE",
         "            ON LE.SEQUENCIAL_LOCAL_ENTREGA = PD.SEQUENCIAL_LOCAL_ENTREGA",
         "         WHERE NS.SITUACAO = 'I'",
         std::string("           AND PD.SEQUENCIAL_ROMANEIO IN ") + kCargas + ")",
         " GROUP BY CHAVE",
         " ORDER BY MAX(SEQUENCIA), CHAVE"});
}

std::string SqlNotas() {
    return SqlLines(
        {"SELECT /*PRG#9038*/ NS.NOTA_SAIDA NUMERO,",
         "       NS.OBSERVACOES_CORPO || ' ' || NS.OBSERVACAO_ADICIONAL OBSERVACOES,",
         "       NS.PESO_BRUTO PESO, NS.PESO_LIQUIDO, NS.VALOR_TOTAL VALOR, NS.SERIE,",
         "       PD.ORDEM_CARREGAMENTO SEQUENCIA, CL.RAZAO_SOCIAL REFERENCIA,",
         "       RP.CODIGO_REPRESENTANTE CODIGO_VENDEDOR, RP.RAZAO_SOCIAL NOME_VENDEDOR,",
         "       RP.FONE FONE_VENDEDOR, RP.E_MAIL EMAIL_VENDEDOR,",
         "       NVL(PD.DATA_ENTREGA, NS.DATA_SAIDA) ESTIMATIVA, NS.SEQUENCIAL_NOTA_SAIDA",
         "  FROM VELTA_MAT.NOTA_SAIDA NS",
         "  JOIN VELTA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         "  JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE",
         "  JOIN VELTA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = PD.CODIGO_REPRESENTANTE",
         " WHERE NS.SITUACAO = 'I'", std::string("   AND NS.SEQUENCIAL_ROMANEIO IN ") + kCargas,
         "   AND ((:LOCAL > 0 AND PD.SEQUENCIAL_LOCAL_ENTREGA = :LOCAL)",
         "        OR (:LOCAL = 0 AND PD.SEQUENCIAL_LOCAL_ENTREGA IS NULL",
         "            AND PD.CODIGO_CLIENTE = :CLIENTE))", " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA"});
}

std::string SqlItens() {
    return SqlLines(
        {"SELECT /*PRG#9038*/ PR.CODIGO_PRODUTO, PR.DESCRICAO, UM.DESCRICAO UNIDADE,",
         "       IT.QUANTIDADE, IT.VALOR_UNITARIO, IT.PESO,",
         "       CASE WHEN NVL(A.PESO, 0) = 0 THEN NVL(B.PESO_BRUTO_EXPEDIDO, 0)",
         "            ELSE NVL(A.TARA1, A.TARA2) + A.PESO END PESO_TOTAL_BRUTO,",
         "       A.DATA_VALIDADE, A.DATA_PRODUCAO,",
         "       TRUNC(A.DATA_VALIDADE - SYSDATE) DIAS_VALIDADE",
         "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO IT",
         "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = IT.SEQUENCIAL_NOTA_SAIDA",
         "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO",
         "  LEFT JOIN VELTA_MAT.UNIDADE_MEDIDA UM",
         "    ON UM.CODIGO_UNIDADE_MEDIDA = NVL(IT.CODIGO_UNIDADE_MEDIDA, "
         "PR.CODIGO_UNIDADE_MEDIDA)",
         "  LEFT JOIN (SELECT IP.SEQUENCIAL_PRODUTO, MIN(LT.DATA_PRODUCAO) DATA_PRODUCAO,",
         "                    MIN(LT.DATA_VALIDADE) DATA_VALIDADE, SUM(NVL(IPL.PESO, 0)) PESO,",
         "                    SUM(LT.TARA_TOTAL) TARA1,",
         "                    SUM(CASE WHEN IPL.ID_ITEM_PEDIDO_LOTE IS NULL THEN 0 ELSE",
         "                          NVL(NVL(LT.QUANTIDADE, P2.QUANTIDADE_EMBALAGEM), 1)",
         "                          * NVL(P2.EMBALAGEM_INDIVIDUAL, 0) + NVL(EM.PESO, 0)",
         "                          + NVL(P2.EMBALAGEM_COLETIVA, 0) END) TARA2",
         "               FROM VELTA_VEN.ITEM_PEDIDO IP",
         "               JOIN VELTA_VEN.PRODUTO P2 ON P2.SEQUENCIAL_PRODUTO = "
         "IP.SEQUENCIAL_PRODUTO",
         "               LEFT JOIN VELTA_VEN.EMBALAGEM EM ON EM.ID_EMBALAGEM = P2.ID_EMBALAGEM",
         "               LEFT JOIN VELTA_VEN.ITEM_PEDIDO_LOTE IPL",
         "                 ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
         "               LEFT JOIN VELTA_PCP.LOTE_ENTRADA LT ON LT.ID_LOTE_ENTRADA = "
         "IPL.ID_LOTE_ENTRADA",
         "              WHERE IP.SEQUENCIAL_PEDIDO = (SELECT N2.SEQUENCIAL_PEDIDO",
         "                      FROM VELTA_MAT.NOTA_SAIDA N2",
         "                     WHERE N2.SEQUENCIAL_NOTA_SAIDA = :NOTA)",
         "              GROUP BY IP.SEQUENCIAL_PRODUTO) A ON A.SEQUENCIAL_PRODUTO = "
         "IT.SEQUENCIAL_PRODUTO",
         "  LEFT JOIN (SELECT IP.SEQUENCIAL_PRODUTO,",
         "                    SUM(CASE WHEN IP.MODO_EMBARQUE = 'B' THEN "
         "NVL(IP.QUANTIDADE_PESO_BRUTO, 0)",
         "                        ELSE NVL(IP.QUANTIDADE_PESO, 0)",
         "                          + CASE WHEN P2.TIPO_CLASSIFICACAO = 'CCO' THEN 0 ELSE",
         "                            (NVL(P2.EMBALAGEM_INDIVIDUAL, 0) * "
         "NVL(P2.QUANTIDADE_EMBALAGEM, 0)",
         "                             + NVL(EM.PESO, 0) + NVL(P2.TARA_PRODUCAO, 0))",
         "                            * NVL(IP.QUANTIDADE_FATURAR, 0) END END) PESO_BRUTO_EXPEDIDO",
         "               FROM VELTA_VEN.ITEM_PEDIDO IP",
         "               JOIN VELTA_VEN.PRODUTO P2 ON P2.SEQUENCIAL_PRODUTO = "
         "IP.SEQUENCIAL_PRODUTO",
         "               LEFT JOIN VELTA_VEN.EMBALAGEM EM ON EM.ID_EMBALAGEM = P2.ID_EMBALAGEM",
         "              WHERE IP.SEQUENCIAL_PEDIDO = (SELECT N2.SEQUENCIAL_PEDIDO",
         "                      FROM VELTA_MAT.NOTA_SAIDA N2",
         "                     WHERE N2.SEQUENCIAL_NOTA_SAIDA = :NOTA)",
         "              GROUP BY IP.SEQUENCIAL_PRODUTO) B ON B.SEQUENCIAL_PRODUTO = "
         "IT.SEQUENCIAL_PRODUTO",
         " WHERE IT.SEQUENCIAL_NOTA_SAIDA = :NOTA",
         "   AND NS.SITUACAO = 'I'",
         " ORDER BY IT.SEQUENCIAL_ITEM_SAIDA_PRODUTO"});
}

// The rows of a query, copied out.
std::vector<framework::Row> Linhas(const std::string& sql, const db::Params& params) {
    db::Statement s = framework::DataBase().Prepare(sql);
    s.Bind(params);
    std::vector<framework::Row> linhas;
    while (s.Step()) {
        framework::Row linha;
        for (int i = 0; i < s.ColumnCount(); ++i) {
            linha.names.push_back(s.ColumnName(i));
            linha.values.push_back(s.Value(i));
        }
        linhas.push_back(std::move(linha));
    }
    s.Reset();
    return linhas;
}

std::string T(const framework::Row& r, const char* campo) {
    return rtl::VarToStr(r.Field(campo));
}
double N(const framework::Row& r, const char* campo) {
    const rtl::Variant& v = r.Field(campo);
    return v.IsNull() || v.IsEmpty() ? 0.0 : v.AsFloat();
}
rtl::TDateTime D(const framework::Row& r, const char* campo) {
    const rtl::Variant& v = r.Field(campo);
    return v.IsNull() || v.IsEmpty() ? 0.0 : v.AsDateTime();
}
long long I(const framework::Row& r, const char* campo) {
    return static_cast<long long>(N(r, campo));
}

Campo Branco(const char* nome) {
    return Campo::Texto(nome, " ");
}

Registro Item(const framework::Row& r, int linha) {
    return {Campo::Inteiro("Sequencia", static_cast<unsigned char>(linha)),
            Campo::Texto("Codigo", T(r, "CODIGO_PRODUTO")),
            Campo::Texto("Descricao", T(r, "DESCRICAO")),
            Campo::Texto("Unidade", T(r, "UNIDADE")),
            Campo::Decimal("Quantidade", DecimalExato(N(r, "QUANTIDADE"))),
            Campo::Decimal("ValorUnitario", DecimalExato(N(r, "VALOR_UNITARIO"))),
            Campo::Decimal("PesoUnitario", DecimalExato(N(r, "PESO"))),
            Campo::Decimal("PesoTotalBruto", DecimalExato(N(r, "PESO_TOTAL_BRUTO"))),
            Campo::Decimal("PesoTotalLiquido", DecimalExato(N(r, "PESO"))),
            Campo::Decimal("PesoLiquidoUnitario", "0"),
            Campo::Decimal("CubagemUnitaria", "0"),
            Branco("Lote"),
            Campo::DataHora("ValidoAte", D(r, "DATA_VALIDADE")),
            Campo::DataHora("FabricadoEm", D(r, "DATA_PRODUCAO")),
            Campo::Inteiro("DiasValidade", I(r, "DIAS_VALIDADE"))};
}

Registro Nota(const framework::Row& r, rtl::TDateTime estimativa) {
    db::Params p;
    p.CreateParam("NOTA").SetAsFloat(N(r, "SEQUENCIAL_NOTA_SAIDA"));
    std::vector<Registro> itens;
    int linha = 0;
    for (const framework::Row& item : Linhas(SqlItens(), p))
        itens.push_back(Item(item, ++linha));
    Registro nota = {Campo::Inteiro("Sequencia", static_cast<short>(I(r, "SEQUENCIA"))),
                     Campo::Texto("Numero", T(r, "NUMERO")),
                     Campo::Inteiro("Serie", I(r, "SERIE")),
                     Campo::Texto("TipoOperacao", "E"),
                     Campo::Texto("Referencia", T(r, "REFERENCIA")),
                     Campo::DataHora("EstimativaInicio", estimativa),
                     Campo::DataHora("EstimativaFim", estimativa),
                     Campo::Decimal("Peso", DecimalExato(N(r, "PESO"))),
                     Campo::Decimal("PesoLiquido", DecimalExato(N(r, "PESO_LIQUIDO"))),
                     Campo::Decimal("Cubagem", "0"),
                     Campo::Decimal("Valor", DecimalExato(N(r, "VALOR"))),
                     Campo::Texto("Observacoes", T(r, "OBSERVACOES")),
                     Campo::Texto("CodigoVendedor", T(r, "CODIGO_VENDEDOR")),
                     Branco("CodigoPromotor"),
                     Branco("CodigoSupervisor"),
                     Branco("CodigoGerente"),
                     Campo::NaoPreenchido("IdVendedor", Campo::Tipo::Texto),
                     Campo::Texto("NomeVendedor", T(r, "NOME_VENDEDOR")),
                     Campo::Texto("FoneVendedor", T(r, "FONE_VENDEDOR")),
                     Campo::Texto("EmailVendedor", T(r, "EMAIL_VENDEDOR")),
                     Branco("NomeSupervisor"),
                     Branco("FoneSupervisor"),
                     Branco("EmailSupervisor"),
                     Campo::NaoPreenchido("IdPromotor", Campo::Tipo::Texto),
                     Branco("NomePromotor"),
                     Branco("FonePromotor"),
                     Branco("EmailPromotor"),
                     Campo::NaoPreenchido("IdGerente", Campo::Tipo::Texto),
                     Branco("NomeGerente"),
                     Branco("FoneGerente"),
                     Branco("EmailGerente"),
                     Campo::Lista("Itens", "Item", std::move(itens)),
                     Campo::Inteiro("DivisaoEmpresarial", 1),
                     Campo::NaoPreenchido("NumeroOrdem", Campo::Tipo::Texto),
                     Campo::NaoPreenchido("QtdCaixas", Campo::Tipo::Inteiro),
                     Campo::NaoPreenchido("OrdemEspecial", Campo::Tipo::Booleano),
                     Campo::NaoPreenchido("NumeroPedido", Campo::Tipo::Inteiro)};
    return nota;
}

}  // namespace

Registro MontaViagem(double romaneio) {
    db::Params base;
    base.CreateParam("ROMANEIO").SetAsFloat(romaneio);
    const auto cabecalho = framework::FirstRow(SqlCabecalho(), base);
    std::vector<Registro> entregas;
    std::vector<rtl::Currency> valoresViagem;
    rtl::TDateTime inicio = 0;
    rtl::TDateTime fim = 0;
    if (cabecalho) {
        const std::vector<framework::Row> linhas = Linhas(SqlEntregas(), base);
        // Every delivery's estimates are the latest delivery date of the load.
        rtl::TDateTime estimativa = 0;
        for (const framework::Row& e : linhas)
            estimativa = std::max(estimativa, D(e, "ESTIMATIVA"));
        for (const framework::Row& e : linhas) {
            db::Params p;
            p.CreateParam("ROMANEIO").SetAsFloat(romaneio);
            p.CreateParam("LOCAL").SetAsFloat(N(e, "SEQUENCIAL_LOCAL_ENTREGA"));
            p.CreateParam("CLIENTE").SetAsFloat(N(e, "CODIGO_CLIENTE"));
            const std::vector<framework::Row> notasLinhas = Linhas(SqlNotas(), p);
            rtl::TDateTime estimativaNotas = 0;
            for (const framework::Row& n : notasLinhas)
                estimativaNotas = std::max(estimativaNotas, D(n, "ESTIMATIVA"));
            std::vector<Registro> notas;
            std::vector<double> pesos;
            std::vector<rtl::Currency> valores;
            for (const framework::Row& n : notasLinhas) {
                notas.push_back(Nota(n, estimativaNotas));
                pesos.push_back(N(n, "PESO"));
                valores.push_back(rtl::Currency::FromDouble(N(n, "VALOR")));
                valoresViagem.push_back(valores.back());
            }
            entregas.push_back({Campo::Inteiro("Sequencia", static_cast<short>(I(e, "SEQUENCIA"))),
                                Campo::Texto("Codigo", T(e, "CODIGO")),
                                Campo::Texto("Referencia", T(e, "REFERENCIA")),
                                Campo::Decimal("Latitude", DecimalExato(N(e, "LATITUDE"))),
                                Campo::Decimal("Longitude", DecimalExato(N(e, "LONGITUDE"))),
                                Campo::DataHora("EstimativaInicio", estimativa),
                                Campo::DataHora("EstimativaFim", estimativa),
                                Campo::Decimal("Peso", UmaCasaDecimal(pesos)),
                                Campo::Decimal("Cubagem", "0"),
                                Campo::Decimal("Valor", UmaCasaDecimal(valores)),
                                Campo::Texto("Endereco", T(e, "ENDERECO")),
                                Campo::Texto("Bairro", T(e, "BAIRRO")),
                                Campo::Texto("Cidade", T(e, "CIDADE")),
                                Campo::NaoPreenchido("TipoCliente", Tipo::Texto),
                                Campo::Lista("NotasFiscais", "NotaFiscal", std::move(notas)),
                                Campo::NaoPreenchido("QtdCaixas", Tipo::Inteiro),
                                Campo::NaoPreenchido("TempoEntrega", Tipo::Inteiro),
                                Campo::NaoPreenchido("IniRecebManha", Tipo::Texto),
                                Campo::NaoPreenchido("FimRecebManha", Tipo::Texto),
                                Campo::NaoPreenchido("IniRecebTarde", Tipo::Texto),
                                Campo::NaoPreenchido("FimRecebTarde", Tipo::Texto)});
            inicio = inicio == 0 ? estimativa : std::min(inicio, estimativa);
            fim = std::max(fim, estimativa);
        }
    }
    auto texto = [&](const char* nome, const char* campo) {
        return cabecalho ? Campo::Texto(nome, T(*cabecalho, campo)) : Campo::Texto(nome, "");
    };
    auto inteiro = [&](const char* nome, const char* campo) {
        return Campo::Inteiro(nome, cabecalho ? I(*cabecalho, campo) : 0);
    };
    const bool temEntregas = !entregas.empty();
    return {
        texto("Identificador", "SEQUENCIAL_ROMANEIO"),
        temEntregas ? Campo::DataHora("EstimativaInicio", inicio)
                    : Campo::NaoPreenchido("EstimativaInicio", Tipo::DataHora),
        temEntregas ? Campo::DataHora("EstimativaFim", fim)
                    : Campo::NaoPreenchido("EstimativaFim", Tipo::DataHora),
        Campo::Inteiro("IdCliente", 0),
        Campo::Inteiro("IdEmbarcador", 0),
        Campo::Inteiro("IdUnidade", 0),
        texto("CNPJUnidade", "CGC"),
        Campo::Inteiro("IdCooperativa", 0),
        inteiro("IdTransportadora", "SEQUENCIAL_TRANSPORTADORA"),
        texto("CodigoOrigem", "CODIGO_MUNICIPIO_IBGE"),
        Campo::Texto("Origem", cabecalho ? " " : ""),
        texto("CodigoDestino", "SEQUENCIAL_REGIAO_VENDA"),
        texto("Destino", "NOME"),
        inteiro("TemperaturaMinima", "TEMPERATURA_MINIMA"),
        inteiro("TemperaturaMaxima", "TEMPERATURA_MAXIMA"),
        Campo::Texto("Produto", cabecalho ? " " : ""),
        Campo::Texto("Observacoes", cabecalho ? " " : ""),
        texto("Motorista", "MOTORISTA"),
        texto("Placa", "PLACA_VEICULO"),
        texto("FoneMotorista", "FONE"),
        texto("Tipo", "TIPO_MONITORAMENTO"),
        cabecalho ? Campo::Decimal("Peso", DecimalExato(N(*cabecalho, "PESO_BRUTO")))
                  : Campo::NaoPreenchido("Peso", Tipo::Decimal),
        cabecalho ? Campo::Decimal("Valor", UmaCasaDecimal(valoresViagem))
                  : Campo::NaoPreenchido("Valor", Tipo::Decimal),
        cabecalho ? Campo::Decimal("Cubagem", "0") : Campo::NaoPreenchido("Cubagem", Tipo::Decimal),
        Campo::Inteiro("ViagemPrioritaria", 0),
        Campo::Lista("Entregas", "Entrega", std::move(entregas)),
        Campo::NaoPreenchido("NumeroOrdemCarregamento", Tipo::Texto),
        Campo::NaoPreenchido("QtdCaixas", Tipo::Inteiro),
        Campo::NaoPreenchido("PossuiOrdemEspecial", Tipo::Booleano),
        Campo::NaoPreenchido("InicioCarregamento", Tipo::DataHora),
        Campo::NaoPreenchido("FimCarregamento", Tipo::DataHora),
        Campo::NaoPreenchido("InicioPreFrio", Tipo::DataHora)};
}

}  // namespace velta::integrations::viagem
