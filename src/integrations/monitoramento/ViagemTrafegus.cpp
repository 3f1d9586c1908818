/*
 * Builds the JSON trip of one load by running prepared queries in turn and copying their columns
 * into an ordered object. The header query comes first and decides the rest: without a row the
 * trip stays empty, and a note that lacks a state ends the build with an exception. Otherwise the
 * vehicle, driver, planned times, origin, stops and destination are added in that order, the
 * queries sharing the same load and company values. The delivery places are first read into a
 * list, because the stops and the destination are both made from it. Small helpers clean, cut and
 * join the texts.
 */
#include "integrations/monitoramento/ViagemTrafegus.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::integrations::monitoramento {

namespace {

using Json = nlohmann::ordered_json;

// The first `n` characters of a UTF-8 text.
std::string Primeiros(const std::string& texto, std::size_t n) {
    // In UTF-8 a byte of the form 10xxxxxx continues a character, so just the other bytes are
    // counted. The cut falls where character n + 1 starts, which keeps a multi-byte letter whole:
    // "AÇO" has four bytes, and n = 2 returns the first three, "AÇ". A text of n characters or
    // fewer comes back unchanged.
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < texto.size(); ++i)
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
            if (caracteres == n)
                return texto.substr(0, i);
            ++caracteres;
        }
    return texto;
}

// Counts by the same rule as Primeiros, so a length measured here can be given to it as a cut:
// "AÇO" counts 3, where size() says 4.
std::size_t Caracteres(const std::string& texto) {
    std::size_t n = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// 'Ç', 'Ã', 'Õ' as 'C', 'A', 'O'.
std::string SemCedilhaETil(std::string texto) {
    // Just these uppercase letters change: "PRAÇA JOÃO" becomes "PRACA JOAO", while "ç" or "É"
    // pass as they are. One letter replaces one, so the character count holds although the byte
    // count shrinks.
    texto = rtl::StringReplace(texto, "Ç", "C", rtl::rfReplaceAll);
    texto = rtl::StringReplace(texto, "Ã", "A", rtl::rfReplaceAll);
    return rtl::StringReplace(texto, "Õ", "O", rtl::rfReplaceAll);
}

// Keeps 0 to 9 and drops the rest: "01310-100" becomes "01310100", and a text without digits gives
// "".
std::string SoDigitos(const std::string& texto) {
    std::string digitos;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            digitos += c;
    return digitos;
}

// One prepared statement, run again for each set of values.
class Consulta {
public:
    // The SQL is prepared here once, but no row is current until Abre has run.
    Consulta(db::Database& base, std::string_view sql) : s_(base.Prepare(sql)) {}
    ~Consulta() { s_.Reset(); }
    void Abre(const db::Params& p) {
        // The previous run is reset before new values are bound, which lets one object serve many
        // sets of values. The first Step is taken here as well, so Linha tells at once whether
        // there is a row; the loops below therefore go Abre, Linha, Proxima.
        s_.Reset();
        s_.Bind(p);
        linha_ = s_.Step();
    }
    bool Linha() const { return linha_; }
    void Proxima() { linha_ = s_.Step(); }
    // The column's text as the database client gives it (numbers in the
    // regional format, null as "").
    std::string Texto(int coluna) const { return rtl::VarToStr(s_.Value(coluna)); }

private:
    db::Statement s_;
    // Tells whether the last Step found a row; Texto is meant to be called while it is true.
    bool linha_ = false;
};

// The values that the queries of a load share. Their filter accepts any company when
// :CODIGO_EMPRESA is 0. A query that also needs :CODIGO_CLIENTE or :ID_CTE gets it added to a new
// set, so the shared one stays as it is.
db::Params Parametros(int empresa, double romaneio) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsInteger(empresa);
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    return p;
}

// Columns are read by position, so a new one belongs at the end. A null state makes NS.UF_DEST <>
// NS.UF neither true nor false; such a note would add 0 and pass for one within its state, and
// column 5 catches it by giving its number. One note from SP to MG among ten within SP is enough
// for type '2'. NVL on SITUACAO keeps loads whose status is null, which the bare comparison would
// drop.
constexpr const char* kViagem =
    "SELECT /*PRG#9038*/ R.SEQUENCIAL_ROMANEIO, "
    "CASE WHEN SUM(CASE WHEN NS.UF_DEST <> NS.UF THEN 1 ELSE 0 END) > 0 THEN '2' ELSE '1' END, "
    "PA.CODIGO_PGR_PADRAO, T.CGC, ROUND(SUM(NVL(NS.VALOR_TOTAL, 0)), 2), "
    "MIN(CASE WHEN NS.UF IS NULL OR NS.UF_DEST IS NULL THEN NVL(NS.NOTA_SAIDA, "
    "NS.SEQUENCIAL_NOTA_SAIDA) END) "
    "FROM VELTA_VEN.ROMANEIO R "
    "JOIN VELTA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
    "JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
    "LEFT JOIN VELTA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
    "WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
    "AND (R.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0) "
    "AND NVL(R.SITUACAO, ' ') <> 'C' "
    "GROUP BY R.SEQUENCIAL_ROMANEIO, PA.CODIGO_PGR_PADRAO, T.CGC";

// The inner join gives no row for a load without a vehicle, and "veiculos" is then an empty array.
constexpr const char* kVeiculo =
    "SELECT /*PRG#9038*/ E.NUMERO_PLACA, E.UF_PLACA FROM VELTA_VEN.ROMANEIO R "
    "JOIN VELTA_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
    "WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
    "AND (R.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)";

// The entity is joined with LEFT, so a driver without one still gives a row, with an empty
// document; a load without a driver gives none.
constexpr const char* kMotorista =
    "SELECT /*PRG#9038*/ F.NOME, EN.CPF_CNPJ FROM VELTA_VEN.ROMANEIO R "
    "JOIN VELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA "
    "LEFT JOIN VELTA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE "
    "WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
    "AND (R.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)";

// The columns stand in the order of Lugar's parameters, so moving one here means moving the
// argument that reads it. The coordinates come from the clients with the company's CGC; MIN
// reduces several clients to one value, as a scalar subquery may return one row at most.
constexpr const char* kOrigem =
    "SELECT /*PRG#9038*/ E.NOME_FANTASIA, E.ENDERECO, E.CEP, E.NUMERO, E.BAIRRO, E.CIDADE, E.UF, "
    "(SELECT MIN(C.LATITUDE) FROM VELTA_FIN.CLIENTE C WHERE C.CGC = E.CGC), "
    "(SELECT MIN(C.LONGITUDE) FROM VELTA_FIN.CLIENTE C WHERE C.CGC = E.CGC) "
    "FROM VELTA_FIS.EMPRESA E JOIN VELTA_VEN.ROMANEIO R ON R.CODIGO_EMPRESA = E.CODIGO_EMPRESA "
    "WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
    "AND (R.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)";

// Every delivery place of the load in loading order: the client of the
// order (its shipping client when set) at the order's delivery place, or at
// its own address.
constexpr const char* kLocais =
    "SELECT /*PRG#9038*/ PP.CODIGO_CLIENTE, C.NOME_FANTAZIA, "
    "NVL2(L.SEQUENCIAL_LOCAL_ENTREGA, L.ENDERECO, C.ENDERECO), "
    "NVL2(L.SEQUENCIAL_LOCAL_ENTREGA, L.NUMERO, C.NUMERO), "
    "NVL2(L.SEQUENCIAL_LOCAL_ENTREGA, L.CIDADE, C.CIDADE), "
    "NVL2(L.SEQUENCIAL_LOCAL_ENTREGA, L.BAIRRO, C.BAIRRO), "
    "NVL2(L.SEQUENCIAL_LOCAL_ENTREGA, L.UF, C.UF), "
    "NVL2(L.SEQUENCIAL_LOCAL_ENTREGA, L.CEP, C.CEP), "
    "NVL2(L.SEQUENCIAL_LOCAL_ENTREGA, L.LATITUDE, C.LATITUDE), "
    "NVL2(L.SEQUENCIAL_LOCAL_ENTREGA, L.LONGITUDE, C.LONGITUDE), "
    "C.CGC, "
    "(SELECT MIN(CI.CODIGO_MUNICIPIO_IBGE) FROM VELTA_FIN.CIDADE CI "
    "  WHERE CI.UF = NVL2(L.SEQUENCIAL_LOCAL_ENTREGA, L.UF, C.UF) "
    "    AND UPPER(CI.DESCRICAO) = UPPER(NVL2(L.SEQUENCIAL_LOCAL_ENTREGA, L.CIDADE, C.CIDADE))) "
    "FROM (SELECT NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE) CODIGO_CLIENTE, "
    "             P.SEQUENCIAL_LOCAL_ENTREGA, MIN(NVL(P.ORDEM_CARREGAMENTO, 0)) ORDEM, "
    "             MIN(P.SEQUENCIAL_PEDIDO) PRIMEIRO "
    "        FROM VELTA_VEN.PEDIDO P "
    "       WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
    "         AND (P.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0) "
    "       GROUP BY NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE), P.SEQUENCIAL_LOCAL_ENTREGA) "
    "PP "
    "JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = PP.CODIGO_CLIENTE "
    "LEFT JOIN VELTA_VEN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = "
    "PP.SEQUENCIAL_LOCAL_ENTREGA "
    "ORDER BY PP.ORDEM, PP.PRIMEIRO";

// IN, rather than a join, gives a CT-e once even when it covers several of the client's notes. The
// three columns must keep the positions they have in kConhecimentoUltimaEntrega, because one
// lambda reads the rows of both.
constexpr const char* kConhecimentos =
    "SELECT /*PRG#9038*/ C.NUMERO_DOCUMENTO, C.VALOR_PRESTACAO_SERVICO_TOTAL, C.ID_CTE "
    "FROM VELTA_FIS.CTE C WHERE C.SITUACAO = 'A' AND C.ID_CTE IN "
    "(SELECT CVP.ID_CTE FROM VELTA_FIS.CTE_VIAGEM_PEDIDO CVP "
    "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = CVP.SEQUENCIAL_NOTA_SAIDA "
    " WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND NS.CODIGO_CLIENTE = :CODIGO_CLIENTE "
    "   AND (NS.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)) "
    "ORDER BY C.NUMERO_DOCUMENTO, C.ID_CTE";

// Filters by the load as well as by the CT-e, so notes that the CT-e has on another load stay out.
// A note without a matching NOTA_FISCAL row is left out too.
constexpr const char* kNotas =
    "SELECT /*PRG#9038*/ NF.NUMERO_DOCUMENTO, NS.SEQUENCIAL_PEDIDO, NF.VALOR_TOTAL "
    "FROM VELTA_FIS.CTE_VIAGEM_PEDIDO CVP "
    "JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = CVP.SEQUENCIAL_NOTA_SAIDA "
    "JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
    "WHERE CVP.ID_CTE = :ID_CTE AND NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
    "AND (NS.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0) "
    "ORDER BY NF.NUMERO_DOCUMENTO, NS.SEQUENCIAL_NOTA_SAIDA";

// The CT-e of the load's order with the lowest loading order.
constexpr const char* kConhecimentoUltimaEntrega =
    "SELECT /*PRG#9038*/ C.NUMERO_DOCUMENTO, C.VALOR_PRESTACAO_SERVICO_TOTAL, C.ID_CTE "
    "FROM VELTA_FIS.CTE C "
    "JOIN VELTA_FIS.CTE_VIAGEM_PEDIDO CVP ON CVP.ID_CTE = C.ID_CTE "
    "JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = CVP.SEQUENCIAL_NOTA_SAIDA "
    "JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
    "WHERE C.SITUACAO = 'A' AND NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
    "AND (NS.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0) "
    "ORDER BY NVL(P.ORDEM_CARREGAMENTO, 0), P.SEQUENCIAL_PEDIDO, C.ID_CTE";

// One delivery place as text. `cliente` is not written to the trip; it is the key that finds the
// place's CT-e. `rua` is kept as read, because the stops and the destination prepare it in
// different ways.
struct Local {
    std::string cliente, nome, rua, numero, municipio, bairro, estado, cep, latitude, longitude,
        ibge;
};

// Gives a place its full set of keys, empty values included. The ordered JSON type writes keys in
// the order of assignment, so the order of these lines is the order of the output. All parameters
// are strings, so two swapped arguments would still compile.
Json Lugar(const std::string& descricao, const std::string& logradouro, const std::string& cep,
           const std::string& numero, const std::string& bairro, const std::string& cidade,
           const std::string& estado, const std::string& latitude, const std::string& longitude) {
    Json lugar;
    lugar["vloc_descricao"] = descricao;
    lugar["logradouro"] = logradouro;
    lugar["complemento"] = "";
    lugar["cep"] = cep;
    lugar["numero"] = numero;
    lugar["bairro"] = bairro;
    lugar["cida_descricao_ibge"] = cidade;
    lugar["sigla_estado"] = estado;
    lugar["pais"] = "";
    lugar["refe_latitude"] = latitude;
    lugar["refe_longitude"] = longitude;
    return lugar;
}

}  // namespace

std::string EnderecoComNumero(const std::string& ruaBruta, const std::string& numeroBruto) {
    std::string rua = rtl::Trim(SemCedilhaETil(ruaBruta));
    const std::string numero = rtl::Trim(numeroBruto);
    // The 1 stands for the comma. Both lengths are in characters, and the number is left whole:
    // just the street gives way.
    if (Caracteres(rua) + 1 + Caracteres(numero) > 50) {
        // The street keeps 49 characters, or its own length if smaller, less the length of the
        // number. With a number of 4, a street of 60 keeps 45, and 45 + 1 + 4 is 50; a street of
        // 48 keeps 44, for a total of 49. The comparison in the next line is needed because the
        // subtraction is unsigned and would wrap to a huge count instead of going below zero.
        const std::size_t limite = std::min<std::size_t>(Caracteres(rua), 49);
        rua = Primeiros(rua, limite > Caracteres(numero) ? limite - Caracteres(numero) : 0);
    }
    return rua + "," + numero;
}

std::string ZonaIso(int deslocamentoMinutos) {
    // The sign is set apart first, so hours and minutes both come from a positive total: -210
    // gives 3 and 30, hence "-03:30".
    const int total = deslocamentoMinutos < 0 ? -deslocamentoMinutos : deslocamentoMinutos;
    char zona[8];
    // The % 100 holds the hours to two digits, so the text has six characters and fits the buffer
    // with its terminator.
    std::snprintf(zona, sizeof zona, "%c%02d:%02d", deslocamentoMinutos < 0 ? '-' : '+',
                  total / 60 % 100, total % 60);
    return zona;
}

std::string DataHoraIso(rtl::TDateTime momento, int deslocamentoMinutos) {
    // In this format nn means minutes, since mm means months, and the quoted T is copied as it
    // stands. The time is not shifted: `momento` must already be in the zone that the offset
    // names.
    std::string texto = rtl::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz", momento);
    return texto + (deslocamentoMinutos == 0 ? std::string("Z") : ZonaIso(deslocamentoMinutos));
}

int DeslocamentoLocal(rtl::TDateTime /*momento*/) {
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    localtime_r(&agora, &local);
    // tm_gmtoff holds seconds east of UTC, so -10800 gives -180 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

Json ViagemTrafegus(db::Database& base, int codigoEmpresa, double romaneio,
                    const std::string& coordenadas, rtl::TDateTime agora, int deslocamentoMinutos) {
    const db::Params carga = Parametros(codigoEmpresa, romaneio);
    // A default Json is null; the explicit object makes an absent load come out as {}.
    Json viagem = Json::object();
    Consulta cabecalho(base, kViagem);
    cabecalho.Abre(carga);
    if (cabecalho.Linha()) {
        // The trip type follows the states the notes cross: a note without
        // its states cannot say it, and the trip is not sent.
        if (!cabecalho.Texto(5).empty())
            throw rtl::Exception(
                "A nota " + cabecalho.Texto(5) + " do romaneio " + cabecalho.Texto(0) +
                " não tem a UF de origem ou de destino: a viagem não foi enviada.");
        viagem["viag_codigo_externo"] = cabecalho.Texto(0);
        viagem["viag_ttra_codigo"] = cabecalho.Texto(1);
        viagem["viag_pgpg_codigo"] = cabecalho.Texto(2);
        viagem["documento_transportador"] = cabecalho.Texto(3);
        // The text has the regional decimal comma, and without rfReplaceAll just the first comma
        // changes: "1234,56" becomes "1234.56".
        viagem["viag_valor_carga"] = rtl::StringReplace(cabecalho.Texto(4), ",", ".", rtl::rfNone);

        Json veiculos = Json::array();
        Consulta veiculo(base, kVeiculo);
        for (veiculo.Abre(carga); veiculo.Linha(); veiculo.Proxima())
            veiculos.push_back(Json{{"placa", veiculo.Texto(0)}});
        viagem["veiculos"] = veiculos;
        Json motoristas = Json::array();
        Consulta motorista(base, kMotorista);
        for (motorista.Abre(carga); motorista.Linha(); motorista.Proxima())
            motoristas.push_back(Json{{"cpf_moto", motorista.Texto(1)}});
        viagem["motoristas"] = motoristas;
        // A TDateTime counts days, so 600.0 / 86400 is 600 seconds, or ten minutes, and the 1 in
        // the next line is a whole day. From 14:05, the start is planned for 14:15 and the end for
        // 14:05 of the next day.
        viagem["viag_previsao_inicio"] = DataHoraIso(agora + 600.0 / 86400, deslocamentoMinutos);
        viagem["viag_previsao_fim"] = DataHoraIso(agora + 1, deslocamentoMinutos);
        viagem["coordenadas"] = coordenadas;

        Consulta origem(base, kOrigem);
        origem.Abre(carga);
        // Without a company row the origin keeps its keys with empty values, so the shape of the
        // trip does not change.
        if (origem.Linha())
            viagem["origem"] = Lugar(origem.Texto(0), origem.Texto(1), origem.Texto(2),
                                     origem.Texto(3), origem.Texto(4), origem.Texto(5),
                                     origem.Texto(6), origem.Texto(7), origem.Texto(8));
        else
            viagem["origem"] = Lugar("", "", "", "", "", "", "", "", "");

        Consulta conhecimentos(base, kConhecimentos);
        Consulta notas(base, kNotas);
        // Reads `notas` to its last row before returning, so one statement serves CT-e after CT-e.
        // It must be a separate statement from the CT-e query, which still stands on its own row
        // meanwhile.
        auto notasDoCte = [&](const std::string& idCte) {
            db::Params p = Parametros(codigoEmpresa, romaneio);
            p.CreateParam("ID_CTE").SetAsString(idCte);
            Json lista = Json::array();
            for (notas.Abre(p); notas.Linha(); notas.Proxima()) {
                Json nota;
                nota["vnfi_numero"] = notas.Texto(0);
                nota["vnfi_pedido"] = notas.Texto(1);
                nota["vnfi_valor"] = notas.Texto(2);
                lista.push_back(std::move(nota));
            }
            return lista;
        };
        // Reads the row on which `c` stands without moving it; stepping is left to the caller.
        auto conhecimento = [&](Consulta& c) {
            Json cte;
            cte["vlco_numero"] = c.Texto(0);
            cte["vlco_valor"] = c.Texto(1);
            cte["notas_fiscais"] = notasDoCte(c.Texto(2));
            return cte;
        };

        std::vector<Local> locais;
        Consulta lugares(base, kLocais);
        for (lugares.Abre(carga); lugares.Linha(); lugares.Proxima()) {
            Local l;
            l.cliente = lugares.Texto(0);
            l.nome = Primeiros(SemCedilhaETil(lugares.Texto(1)), 30);
            l.rua = lugares.Texto(2);
            l.numero = lugares.Texto(3);
            l.municipio = Primeiros(lugares.Texto(4), 30);
            l.bairro = Primeiros(lugares.Texto(5), 30);
            l.estado = lugares.Texto(6);
            l.cep = SoDigitos(lugares.Texto(7));
            // The coordinate is cut, not rounded, at ten characters: "-23,5505199" becomes
            // "-23,550519".
            l.latitude = Primeiros(lugares.Texto(8), 10);
            l.longitude = Primeiros(lugares.Texto(9), 10);
            // The index jumps from 9 to 11 because column 10, the client's CGC, is not used in a
            // place.
            l.ibge = lugares.Texto(11);
            locais.push_back(std::move(l));
        }
        Json paradas = Json::array();
        for (const Local& l : locais) {
            // A place without a state, or with "EX", gives no stop, but it stays in `locais` and
            // can still be the destination.
            if (l.estado.empty() || l.estado == "EX")
                continue;
            Json parada = Lugar(l.nome, EnderecoComNumero(l.rua, l.numero), l.cep, l.numero,
                                l.bairro, l.ibge, l.estado, l.latitude, l.longitude);
            db::Params p = Parametros(codigoEmpresa, romaneio);
            p.CreateParam("CODIGO_CLIENTE").SetAsString(l.cliente);
            Json ctes = Json::array();
            for (conhecimentos.Abre(p); conhecimentos.Linha(); conhecimentos.Proxima())
                ctes.push_back(conhecimento(conhecimentos));
            // A stop without CT-e has no "conhecimentos" key at all, rather than an empty array.
            if (!ctes.empty())
                parada["conhecimentos"] = std::move(ctes);
            paradas.push_back(std::move(parada));
        }
        viagem["locais"] = std::move(paradas);

        if (!locais.empty()) {
            // kLocais sorts by loading order and then by order number, so the front is the place
            // loaded first in that order. It is taken whatever its state, and it normally appears
            // among the stops too.
            const Local& d = locais.front();
            // Unlike in a stop, the street goes without the number and without the 50-character
            // cut.
            Json destino = Lugar(d.nome, rtl::Trim(SemCedilhaETil(d.rua)), d.cep, d.numero,
                                 d.bairro, d.ibge, d.estado, d.latitude, d.longitude);
            Consulta ultima(base, kConhecimentoUltimaEntrega);
            ultima.Abre(carga);
            // Just the first row is read, so the destination carries at most one CT-e, with its
            // notes.
            if (ultima.Linha())
                destino["conhecimentos"] = Json::array({conhecimento(ultima)});
            viagem["destino"] = std::move(destino);
        } else {
            viagem["destino"] = Lugar("", "", "", "", "", "", "", "", "");
        }
    }
    Json raiz;
    // The trip is put in an array even when empty, which gives {"viagem":[{}]}.
    raiz["viagem"] = Json::array({viagem});
    return raiz;
}

}  // namespace velta::integrations::monitoramento
