// The traceability record of one order. Every value is bound; the slaughter
// side of the entries is read locally and, for raw material of another
// unit, through that unit's link name, which must name the attached
// database (MASTER) or the filling fails.

#include "integrations/safetrace/DadosSafeTrace.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::integrations::safetrace {

namespace {

// The order's client group (clients of the same head-office CNPJ) has a
// client active on the service.
const char* const kGrupoAtivo =
    " AND EXISTS (SELECT 1 FROM VELTA_FIN.CLIENTE CA"
    " WHERE NVL(CA.CGC_MATRIZ, CA.CGC) = NVL(C.CGC_MATRIZ, C.CGC)"
    " AND CA.ATIVO_SAFE_TRACE = 1)";

// Gives the load's orders whose company has the integration switched on. EMPRESA is joined with
// LEFT, so an order without its company row still comes, with an empty SIF. The appended
// kGrupoAtivo refers to the alias C, so a query that uses it must join CLIENTE under that name.
const std::string kSqlPedidos =
    std::string(
        "SELECT /*PRG#9038*/ P.SEQUENCIAL_PEDIDO, PA.DESTINATARIO_SAFE_TRACE, E.SIF"
        " FROM VELTA_VEN.PEDIDO P"
        " JOIN VELTA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
        " JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        " LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND PA.INTEGRA_SAFE_TRACE = 1") +
    kGrupoAtivo + " ORDER BY P.SEQUENCIAL_PEDIDO";

// The order's boxes, once per invoice of the order.
const std::string kDeCaixas =
    std::string(
        " FROM VELTA_PCP.LOTE_ENTRADA L"
        " JOIN VELTA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.ID_ITEM_PEDIDO_LOTE = L.ID_ITEM_PEDIDO_LOTE"
        " JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO"
        " JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
        " JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
        " JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        " JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO") +
    kGrupoAtivo;

// Built during static initialisation, which follows the order of declaration, so it must stay
// below kDeCaixas. A box whose order has two invoices gives two rows, and one whose order has none
// gives no row. The product code is the lowest EAN of standard '13' held for the product in the
// order's company, or else the product's own bar code. The aliases are the names by which
// MontaDadosSafeTrace finds the columns.
const std::string kSqlCaixas =
    "SELECT /*PRG#9038*/ L.ID_LOTE_ENTRADA, L.ID_TABELA_PCP, NVL((SELECT MIN(EAN.CODIGO_EAN) FROM "
    "VELTA_VEN.PRODUTO_EAN EAN WHERE EAN.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND "
    "EAN.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND EAN.PADRAO_CODIGO_BARRA = '13'), "
    "PR.CODIGO_BARRA) CODIGO_PRODUTO, PR.DESCRICAO, IPL.PESO, L.NUMERO_CAIXA, "
    "TO_CHAR(L.DATA_PRODUCAO, 'YYYY-MM-DD HH24:MI:SS') DATA_PRODUCAO, "
    "TO_CHAR(L.DATA_ABATE, 'YYYY-MM-DD') DATA_ABATE, L.CODIGO_SIF, NS.NOTA_SAIDA, "
    "L.ID_PALLET_EXPEDICAO, C.CGC, L.ID_ITEM_RECEPCAO_PRODUTO" +
    kDeCaixas + " ORDER BY L.ID_LOTE_ENTRADA, NS.NOTA_SAIDA";

// The deboning tables of the order's boxes, bound through the order.
const std::string kTabelasDoPedido = "SELECT L.ID_TABELA_PCP" + kDeCaixas;

// The raw material of a box batch of a plant without slaughter.
const char* const kSqlMateriaPrimaProduzida =
    "SELECT /*PRG#9038*/ TO_CHAR(NVL(L.DATA_ABATE, OP.DATA_ABATE), 'YYYY-MM-DD') DATA_ABATE, "
    "OP.SIF FROM VELTA_PCP.LOTE_ENTRADA L JOIN VELTA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = "
    "L.ID_TABELA_PCP JOIN VELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP "
    "WHERE L.ID_LOTE_ENTRADA = :LOTE ORDER BY OP.ID_ORDEM_PRODUCAO";
// The counterpart for a box that came in through a reception item. The box's own slaughter date
// wins and the item's date fills in when it is null, while the SIF is taken from the item alone.
const char* const kSqlMateriaPrimaRecebida =
    "SELECT /*PRG#9038*/ TO_CHAR(NVL(L.DATA_ABATE, IRP.DATA_ABATE), 'YYYY-MM-DD') DATA_ABATE, "
    "IRP.SIF FROM VELTA_PCP.LOTE_ENTRADA L JOIN VELTA_VEN.ITEM_RECEPCAO_PRODUTO IRP ON "
    "IRP.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO WHERE L.ID_LOTE_ENTRADA = :LOTE";

// The slaughter side of an entry, the tables named with `s` (the link
// suffix, empty for the local tables); `entidade` is the farm's entity
// column and `cep` the join of the postal code and city.
std::string LadoAbate(const std::string& s, const char* entidade, const char* cep) {
    // The caller's FROM must already define LE, the batch that was weighed; QUARTEIO leads from it
    // to the slaughter record and is read locally whatever `s` is. The suffix goes between table
    // and alias, as in "LOTE_ABATE@MASTER LA". It is text within the SQL, because a table name
    // cannot be a bound value. With `cep` as "LEFT" a farm whose postal code or city is not found
    // keeps its row; with "" the row is dropped. Weights, quality, entity and company are outer
    // joins, so a gap there leaves nulls.
    return " JOIN VELTA_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA"
           " JOIN VELTA_PEC.REGISTRO_ABATE" +
           s +
           " RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE"
           " LEFT JOIN VELTA_PEC.CARCACA_PESAGEM" +
           s +
           " CP ON CP.ID_REGISTRO_ABATE = RA.ID_REGISTRO_ABATE"
           " LEFT JOIN VELTA_PEC.QUALIDADE_CARCACA" +
           s +
           " QC ON QC.ID_QUALIDADE_CARCACA = RA.ID_QUALIDADE_CARCACA"
           " JOIN VELTA_PEC.LOTE_ABATE" +
           s +
           " LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE"
           " JOIN VELTA_PEC.ORDEM_COMPRA_GADO" +
           s +
           " OCG ON OCG.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO"
           " JOIN VELTA_PEC.PROPRIEDADE_RURAL" +
           s +
           " PRR ON PRR.ID_PROPRIEDADE_RURAL = OCG.ID_PROPRIEDADE_RURAL"
           " LEFT JOIN VELTA_VEN.ENTIDADE" +
           s + " EN ON EN.ID_ENTIDADE = " + entidade + " " + cep + " JOIN VELTA_FIN.CEP" + s +
           " CEP ON CEP.CEP = PRR.CEP " + cep + " JOIN VELTA_FIN.CIDADE" + s +
           " CI ON CI.CODIGO_CIDADE = CEP.CODIGO_CIDADE"
           " LEFT JOIN VELTA_FIS.EMPRESA" +
           s + " E ON E.CODIGO_EMPRESA = RA.CODIGO_EMPRESA";
}

// The columns of an entry: the deboning's table, weighing and batch given.
std::string ColunasEntrada(const std::string& s, const char* tabela, const char* pesagem,
                           const char* loteSif) {
    // The common end of three subqueries: the receipts of the cattle purchase order in the outer
    // row. It uses the alias OCG, so it works just in a query that includes LadoAbate.
    const std::string recebimentos = " FROM VELTA_PEC.RECEBIMENTO_GADO" + s +
                                     " RG WHERE RG.ID_ORDEM_COMPRA_GADO = "
                                     "OCG.ID_ORDEM_COMPRA_GADO";
    // Every branch of the final UNION takes its columns from here, which keeps their number and
    // order equal, as UNION requires. Entrada looks them up by alias, so a renamed alias must
    // change there too. Side 1 takes PESO1; any other side, null included, takes PESO2. A farm
    // without a CNPJ is given its entity's name and document instead. The MAX subqueries bring
    // several producer notes, GTAs or species groups down to one value, so they do not multiply
    // the rows.
    return std::string("SELECT ") + tabela +
           ".ID_TABELA_PCP NUMERO_PEDIDO, TO_CHAR(LA.DATA_ABATE, 'YYYY-MM-DD HH24:MI:SS') "
           "DATA_ABATE, LA.SEQUENCIA LOTE_ABATE, RA.SEQUENCIA_ABATE, RA.SEXO, Q.BANDA, "
           "RA.NUMERO_DENTES, QC.DESCRICAO ACABAMENTO, CASE WHEN Q.BANDA = 1 THEN CP.PESO1 ELSE "
           "CP.PESO2 END PESO_QUENTE, TO_CHAR(" +
           pesagem + ".DATA_MOVIMENTO, 'YYYY-MM-DD HH24:MI:SS') DATA_DESOSSA, " + pesagem +
           ".ID_PESAGEM_DESOSSA, F.DESCRICAO NOME_QUARTO, E.SIF, E.RAZAO_SOCIAL, E.CGC, E.UF, "
           "E.CIDADE, PRR.DESCRICAO NOME_PROPRIEDADE, CASE WHEN PRR.CNPJ_PROPRIEDADE IS NULL THEN "
           "EN.NOME ELSE PRR.DESCRICAO END RAZAO_PROPRIEDADE, NVL(PRR.CNPJ_PROPRIEDADE, "
           "EN.CPF_CNPJ) CNPJ_PROPRIEDADE, CI.UF UF_PROPRIEDADE, PRR.NIRF, CI.DESCRICAO "
           "MUNICIPIO, CI.LATITUDE, CI.LONGITUDE, PRR.NUMERO_CAR, PRR.ID_PROPRIEDADE_RURAL, "
           "(SELECT MAX(NFP.NUMERO_NOTA_FISCAL_PRODUTOR) FROM VELTA_PEC.NOTA_FISCAL_PRODUTOR" +
           s + " NFP WHERE NFP.ID_RECEBIMENTO_GADO IN (SELECT RG.ID_RECEBIMENTO_GADO" +
           recebimentos + ")) NF_PROPRIEDADE, (SELECT MAX(G.NUMERO_GTA) FROM VELTA_PEC.GTA" + s +
           " G WHERE G.ID_RECEBIMENTO_GADO IN (SELECT RG.ID_RECEBIMENTO_GADO" + recebimentos +
           ")) GTA, (SELECT MAX(GE.DESCRICAO) FROM VELTA_PEC.ITEM_RECEBIMENTO_GADO" + s +
           " IRG JOIN VELTA_PEC.ESPECIE_GADO" + s +
           " EG ON EG.ID_ESPECIE_GADO = IRG.ID_ESPECIE_GADO JOIN VELTA_PEC.GRUPO_ESPECIE" + s +
           " GE ON GE.ID_GRUPO_ESPECIE = EG.ID_GRUPO_ESPECIE WHERE IRG.ID_RECEBIMENTO_GADO IN "
           "(SELECT RG.ID_RECEBIMENTO_GADO" +
           recebimentos + ")) TIPO_PROTEINA, " + loteSif + ".CODIGO_SIF SIF_DESOSSA";
}

// Quarters deboned in a table of the order's boxes.
std::string Quartos(const std::string& s) {
    // The path runs from the table to its production orders, their weighings and the batch
    // weighed, where LadoAbate takes over. The table, weighing and batch are those of this one
    // deboning. The :PEDIDO inside kTabelasDoPedido is the only value the text needs.
    return ColunasEntrada(s, "TP", "PD", "LE") +
           " FROM VELTA_PCP.TABELA_PCP TP"
           " LEFT JOIN VELTA_PCP.FAMILIA F ON F.ID_FAMILIA = TP.ID_FAMILIA"
           " JOIN VELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = TP.ID_TABELA_PCP"
           " JOIN VELTA_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO"
           " JOIN VELTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA" +
           LadoAbate(s, "PRR.ID_ENTIDADE", "LEFT") + " WHERE TP.ID_TABELA_PCP IN (" +
           kTabelasDoPedido + ")";
}

// Cuts deboned in a table of the order's boxes from the cuts of a first
// deboning: the first deboning's table, weighing and quarters.
std::string CortesDeSegundaDesossa() {
    // Goes back one deboning further. From the order's table TP, the weighings without a slaughter
    // record (PD2) lead to the batch of cuts LE2; its table TP1 is the first deboning, whose
    // weighings PD and batches LE reach the slaughter. The number and the weighing thus come from
    // the first deboning, the deboning SIF from LE2 and the quarter's name from the family of TP.
    // This branch reads local tables alone, takes the owner from the purchase order and needs the
    // farm's postal code and city to exist.
    return ColunasEntrada("", "TP1", "PD", "LE2") +
           " FROM VELTA_PCP.TABELA_PCP TP"
           " LEFT JOIN VELTA_PCP.FAMILIA F ON F.ID_FAMILIA = TP.ID_FAMILIA"
           " JOIN VELTA_PCP.ORDEM_PRODUCAO OP2 ON OP2.ID_TABELA_PCP = TP.ID_TABELA_PCP"
           " JOIN VELTA_PEC.PESAGEM_DESOSSA PD2 ON PD2.ID_ORDEM_PRODUCAO = OP2.ID_ORDEM_PRODUCAO"
           " AND PD2.ID_REGISTRO_ABATE IS NULL"
           " JOIN VELTA_PCP.LOTE_ENTRADA LE2 ON LE2.ID_LOTE_ENTRADA = PD2.ID_LOTE_ENTRADA"
           " JOIN VELTA_PCP.TABELA_PCP TP1 ON TP1.ID_TABELA_PCP = LE2.ID_TABELA_PCP"
           " JOIN VELTA_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = TP1.ID_TABELA_PCP"
           " JOIN VELTA_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO"
           " JOIN VELTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA" +
           LadoAbate("", "OCG.ID_ENTIDADE_PROPRIETARIO", "") + " WHERE TP.ID_TABELA_PCP IN (" +
           kTabelasDoPedido + ")";
}

// The origin company's link of received batches weighed in the order's
// deboning tables, directly or through a first deboning.
const std::string kSqlLink =
    "SELECT /*PRG#9038*/ MIN(U.DBLINK) DBLINK FROM VELTA.UNIDADE U WHERE U.DBLINK IS NOT NULL "
    "AND U.CODIGO_EMPRESA IN (SELECT CIR.CODIGO_EMPRESA_ORIGEM FROM "
    "VELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO CIR JOIN VELTA_PCP.LOTE_ENTRADA LR ON "
    "LR.ID_ITEM_RECEPCAO_PRODUTO = CIR.ID_ITEM_RECEPCAO_PRODUTO JOIN VELTA_PEC.PESAGEM_DESOSSA "
    "PR ON PR.ID_LOTE_ENTRADA = LR.ID_LOTE_ENTRADA JOIN VELTA_PCP.ORDEM_PRODUCAO OPR ON "
    "OPR.ID_ORDEM_PRODUCAO = PR.ID_ORDEM_PRODUCAO WHERE OPR.ID_TABELA_PCP IN (" +
    kTabelasDoPedido +
    ") OR OPR.ID_TABELA_PCP IN (SELECT L1.ID_TABELA_PCP FROM VELTA_PCP.LOTE_ENTRADA L1 JOIN "
    "VELTA_PEC.PESAGEM_DESOSSA P1 ON P1.ID_LOTE_ENTRADA = L1.ID_LOTE_ENTRADA JOIN "
    "VELTA_PCP.ORDEM_PRODUCAO O1 ON O1.ID_ORDEM_PRODUCAO = P1.ID_ORDEM_PRODUCAO WHERE "
    "O1.ID_TABELA_PCP IN (" +
    kTabelasDoPedido + ")))";

using Linha = std::function<void(db::Statement&)>;

// Prepares a new statement on each call, so a callback may itself call Percorre, as the box loop
// does. The callback reads the current row and must not step the statement. With no rows it is not
// called, and the variables it would fill keep their first values.
void Percorre(const std::string& sql, const db::Params& p, const Linha& linha) {
    db::Statement s = framework::DataBase().Prepare(sql);
    s.Bind(p);
    while (s.Step())
        linha(s);
    s.Reset();
}

// Finds the zero-based position of a column by its alias. A name that the query does not give
// raises, so a mismatch between SQL and reader shows on the first row read.
int Coluna(db::Statement& s, const char* nome) {
    for (int i = 0; i < s.ColumnCount(); ++i)
        if (s.ColumnName(i) == nome)
            return i;
    throw rtl::Exception(std::string("Field '") + nome + "' not found");
}

std::string Texto(db::Statement& s, const char* nome) {
    return rtl::VarToStr(s.Value(Coluna(s, nome)));
}

// A number column as its digits (integers without a decimal part).
std::string Numero(db::Statement& s, const char* nome) {
    const int i = Coluna(s, nome);
    // Null gives "", so a missing number becomes an empty element and not a zero.
    if (s.IsNull(i))
        return {};
    const rtl::Variant v = s.Value(i);
    if (!v.IsNumeric())
        return rtl::VarToStr(v);
    const double d = v.AsFloat();
    // Whole numbers below 1e15 are held exactly by a double, so "%.0f" prints their true digits,
    // without exponent or separators: 1234.0 gives "1234". Fractions and larger values go through
    // VarToStr.
    if (std::floor(d) == d && std::fabs(d) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    return rtl::VarToStr(v);
}

// Adds the zone label without converting the time: "2024-05-02" becomes "2024-05-02 UTC". An empty
// date stays empty, so the label does not stand alone.
std::string Utc(const std::string& data) {
    return data.empty() ? data : data + " UTC";
}

// One parameter is enough even where the SQL names :PEDIDO several times, as the UNION of entries
// does.
db::Params DoPedido(double pedido) {
    db::Params p;
    p.CreateParam("PEDIDO").SetAsFloat(pedido);
    return p;
}

// The link suffix of the raw material's unit: "" without one; "@MASTER"
// when it names the attached database; any other raises.
std::string SufixoLink(double pedido) {
    std::string link;
    // The MIN makes the query return one row in any case, with null when no unit matches; `link`
    // is then empty and the raw material counts as local. Among several links the lowest name is
    // taken.
    Percorre(kSqlLink, DoPedido(pedido),
             [&](db::Statement& s) { link = rtl::Trim(Texto(s, "DBLINK")); });
    if (link.empty())
        return {};
    const db::Database& base = framework::DataBase();
    // The name is compared without regard to case, and the connection must also have a "MASTER
    // DATABASE" parameter that is not blank. The suffix returned is the fixed text, never the one
    // read from the row, so the value of DBLINK does not enter the SQL.
    if (rtl::UpperCase(link) != "MASTER" ||
        rtl::Trim(base.Params().Values("MASTER DATABASE")).empty())
        throw rtl::Exception("A unidade de origem da matéria-prima usa a ligação " + link +
                             ", que não corresponde a um banco de dados anexado.");
    return "@MASTER";
}

// Turns the current row into one "entrada" element, with identifiers through Numero and dates
// through Utc. A null weight is tested for and stays empty. The two CNPJ fields differ:
// InteiroSafeTrace raises on a text without digits, so a row that lacks either one ends the whole
// record with an exception.
Elemento Entrada(db::Statement& s) {
    using E = Elemento;
    return E::Composto(
        "entrada",
        {E::Texto("codigoArquivo", "1"),
         E::Texto("numeroPedido", Numero(s, "NUMERO_PEDIDO")),
         E::Texto("dataAbate", Utc(Texto(s, "DATA_ABATE"))),
         E::Texto("loteAbate", Numero(s, "LOTE_ABATE")),
         E::Texto("sequencialAbateLote", Numero(s, "SEQUENCIA_ABATE")),
         E::Texto("sexo", Texto(s, "SEXO")),
         E::Texto("idBanda", Numero(s, "BANDA")),
         E::Texto("qtdeDentes", Numero(s, "NUMERO_DENTES")),
         E::Texto("acabamento", Texto(s, "ACABAMENTO")),
         E::Texto("pesoCarcacaQuente", s.IsNull(Coluna(s, "PESO_QUENTE"))
                                           ? std::string()
                                           : PesoSafeTrace(s.AsDouble(Coluna(s, "PESO_QUENTE")))),
         E::Texto("dataDesossa", Utc(Texto(s, "DATA_DESOSSA"))),
         E::Texto("loteDesossa", Numero(s, "ID_PESAGEM_DESOSSA")),
         E::Texto("nomeQuarto", Texto(s, "NOME_QUARTO")),
         E::Texto("sifFrigorifico", Texto(s, "SIF")),
         E::Texto("razaosocialFrigorifico", Texto(s, "RAZAO_SOCIAL")),
         E::Texto("cnpjFrigorifico", InteiroSafeTrace(Texto(s, "CGC"), true)),
         E::Texto("ufFrigorifico", Texto(s, "UF")),
         E::Texto("municipioFrigorifico", Texto(s, "CIDADE")),
         E::Texto("nomePropriedade", Texto(s, "NOME_PROPRIEDADE")),
         E::Texto("razaoSocialPropriedade", Texto(s, "RAZAO_PROPRIEDADE")),
         E::Texto("cnpjPropriedade", InteiroSafeTrace(Texto(s, "CNPJ_PROPRIEDADE"), true)),
         E::Texto("ufPropriedade", Texto(s, "UF_PROPRIEDADE")),
         E::Texto("nirfPropriedade", Texto(s, "NIRF")),
         E::Texto("municipioPropriedade", Texto(s, "MUNICIPIO")),
         E::Texto("latitudePropriedade", Texto(s, "LATITUDE")),
         E::Texto("longitudePropriedade", Texto(s, "LONGITUDE")),
         E::Texto("CAR", Texto(s, "NUMERO_CAR")),
         E::Texto("codPropriedade", Numero(s, "ID_PROPRIEDADE_RURAL")),
         E::Texto("nfPropriedade", Numero(s, "NF_PROPRIEDADE")),
         E::Texto("GTA", Numero(s, "GTA")),
         E::Texto("sifDesossa", Texto(s, "SIF_DESOSSA"))});
}

}  // namespace

std::string PesoSafeTrace(double peso) {
    char buf[64];
    // Formats the absolute value, so the grouping below sees digits alone and the sign is added at
    // the end. The search for '.' relies on the C locale writing the decimal point that way.
    std::snprintf(buf, sizeof buf, "%.3f", std::fabs(peso));
    std::string digitos(buf);
    const auto ponto = digitos.find('.');
    std::string inteiro = digitos.substr(0, ponto);
    std::string agrupado;
    for (std::size_t i = 0; i < inteiro.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three, except before
        // the first. In "1234567" that is at i = 1 and i = 4, so 1234567.8 gives "1,234,567.800".
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            agrupado += ',';
        agrupado += inteiro[i];
    }
    // Below 0.0005 the three decimals round to zero, and the sign is left off: -0.0004 gives
    // "0.000" and not "-0.000".
    const bool negativo = peso < 0 && std::fabs(peso) >= 0.0005;
    return (negativo ? "-" : "") + agrupado + digitos.substr(ponto);
}

std::string InteiroSafeTrace(const std::string& texto, bool soDigitos) {
    std::string digitos;
    // With `soDigitos` punctuation is dropped, so "01.234/5" is read as 012345. Without it just
    // the outer blanks go, and a letter or a dot inside the text makes it invalid.
    if (soDigitos) {
        for (char c : texto)
            if (std::isdigit(static_cast<unsigned char>(c)))
                digitos += c;
    } else {
        digitos = rtl::Trim(texto);
    }
    // Up to 18 digits always fit a signed 64-bit integer. The length is checked before leading
    // zeros are removed, so they count towards the limit. An empty text is invalid.
    bool valido = !digitos.empty() && digitos.size() <= 18;
    for (char c : digitos)
        valido = valido && std::isdigit(static_cast<unsigned char>(c));
    if (!valido)
        throw rtl::Exception("'" + texto + "' is not a valid integer value");
    // The result is written as a number: "012345" gives "12345", and zeros alone give "0".
    const auto primeiro = digitos.find_first_not_of('0');
    return primeiro == std::string::npos ? "0" : digitos.substr(primeiro);
}

std::vector<PedidoSafeTrace> PedidosSafeTrace(double romaneio) {
    // The orders come back sorted by number; the list is empty when the load has none that
    // qualifies. Each item carries what MontaDadosSafeTrace later needs besides the boxes and
    // entries.
    db::Params p;
    p.CreateParam("ROMANEIO").SetAsFloat(romaneio);
    std::vector<PedidoSafeTrace> pedidos;
    Percorre(kSqlPedidos, p, [&](db::Statement& s) {
        PedidoSafeTrace ped;
        ped.pedido = s.AsDouble(Coluna(s, "SEQUENCIAL_PEDIDO"));
        ped.emailRetorno = Texto(s, "DESTINATARIO_SAFE_TRACE");
        ped.sif = Texto(s, "SIF");
        pedidos.push_back(std::move(ped));
    });
    return pedidos;
}

Elemento MontaDadosSafeTrace(const PedidoSafeTrace& pedido) {
    using E = Elemento;
    // True when the database has no slaughter record at all, which marks a plant without
    // slaughter. This holds for the whole plant, not for the order, and is asked once before the
    // boxes are read.
    bool semAbate = true;
    Percorre(
        "SELECT /*PRG#9038*/ CASE WHEN EXISTS (SELECT 1 FROM VELTA_PEC.REGISTRO_ABATE) "
        "THEN 1 ELSE 0 END N FROM DUAL",
        db::Params(), [&](db::Statement& s) { semAbate = s.AsInt64(0) == 0; });
    const db::Params doPedido = DoPedido(pedido.pedido);
    const std::string numero = rtl::FloatToStr(pedido.pedido);

    std::vector<E> caixas;
    Percorre(kSqlCaixas, doPedido, [&](db::Statement& s) {
        std::string abate = Texto(s, "DATA_ABATE");
        std::string sif = Texto(s, "CODIGO_SIF");
        // In a plant without slaughter the box's own values are replaced by those of its raw
        // material. They are cleared first, so a box whose raw material is not found goes out with
        // both empty.
        if (semAbate) {
            abate.clear();
            sif.clear();
            db::Params lote;
            lote.CreateParam("LOTE").SetAsFloat(s.AsDouble(Coluna(s, "ID_LOTE_ENTRADA")));
            // Percorre cannot be stopped early, so this flag makes the later rows pass unread. The
            // query for produced boxes sorts by production order, so the lowest order gives the
            // date and the SIF.
            bool primeira = true;
            // A box without a reception item was produced here and takes its data from the
            // production order; one with an item takes them from the reception.
            Percorre(s.IsNull(Coluna(s, "ID_ITEM_RECEPCAO_PRODUTO")) ? kSqlMateriaPrimaProduzida
                                                                     : kSqlMateriaPrimaRecebida,
                     lote, [&](db::Statement& m) {
                         if (!primeira)
                             return;
                         primeira = false;
                         abate = Texto(m, "DATA_ABATE");
                         sif = Texto(m, "SIF");
                     });
        }
        // Copy counts from 1, so this keeps the first 13 characters. InteiroSafeTrace then demands
        // digits alone: an empty code or one with a letter raises, and leading zeros are lost.
        const std::string codigo = rtl::Copy(Texto(s, "CODIGO_PRODUTO"), 1, 13);
        // The order number is cut to ten characters here, while the "pedido" element built at the
        // end carries it whole. The slaughter date sits one level deeper, as "inter" within
        // "loteDesossa".
        caixas.push_back(E::Composto(
            "caixa",
            {E::Texto("codigoArquivo", "2"), E::Texto("numeroPedido", numero.substr(0, 10)),
             E::Texto("codigoProduto", InteiroSafeTrace(codigo, false)),
             E::Texto("nomeProduto", rtl::Copy(Texto(s, "DESCRICAO"), 1, 25)),
             E::Texto("pesoLiquidoProduto", PesoSafeTrace(s.AsDouble(Coluna(s, "PESO")))),
             E::Texto("idCaixa", rtl::Copy(Texto(s, "NUMERO_CAIXA"), 1, 15)),
             E::Texto("dataDesossa", Utc(Texto(s, "DATA_PRODUCAO"))),
             E::Composto("loteDesossa", {E::Texto("inter", Utc(abate))}),
             E::Texto("sifFrigorifico", sif), E::Texto("numeroNota", Numero(s, "NOTA_SAIDA")),
             E::Texto("palete", Numero(s, "ID_PALLET_EXPEDICAO")),
             E::Texto("cnpjDestino", InteiroSafeTrace(Texto(s, "CGC"), true))}));
    });

    std::vector<E> entradas;
    std::string tipoProteina;
    // Entries are sought just for an order that has boxes. Without any, SufixoLink is not called
    // either, so a link that is not attached cannot make such an order fail.
    if (!caixas.empty()) {
        const std::string link = SufixoLink(pedido.pedido);
        // UNION without ALL removes equal rows, so an entry found twice with the same values is
        // sent once.
        std::string sql = Quartos("") + " UNION " + CortesDeSegundaDesossa();
        // The linked branch is added to the local ones and does not replace them, so an order may
        // mix raw material of both units.
        if (!link.empty())
            sql += " UNION " + Quartos(link);
        // The protein type belongs to the order but is read from the entries: the last row read
        // sets it, and it stays "" when there is none.
        Percorre(sql, doPedido, [&](db::Statement& s) {
            entradas.push_back(Entrada(s));
            tipoProteina = Texto(s, "TIPO_PROTEINA");
        });
    }
    // The lists are moved into the element, so `entradas` and `caixas` must not be used after this
    // point. Both elements are written even when their lists are empty.
    return E::Composto(
        "pedido",
        {E::Texto("tipoProteina", tipoProteina), E::Texto("numeroPedido", numero),
         E::Texto("emailRetorno", pedido.emailRetorno), E::Texto("sifFrigorifico", pedido.sif),
         E::Texto("siglaWebService", "SAFETRACE"), E::Composto("entradas", std::move(entradas)),
         E::Composto("caixas", std::move(caixas))});
}

}  // namespace velta::integrations::safetrace
