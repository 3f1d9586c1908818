// The database routines the kit console's NF-e text reads: the access key
// from its parts, a date-time with the issuer state's zone, the validity
// date of a technical note, the GS1 check of a GTIN and the carrier rule of
// an invoice.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::ParamDirection;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, ParamDirection::Input, std::nullopt};
}

std::string SoDigitos(const Variant& v) {
    std::string d;
    if (v.IsNull())
        return d;
    for (char c : rtl::VarToStr(v))
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

std::string Largura(const std::string& texto, std::size_t largura) {
    const std::string t = texto.size() > largura ? texto.substr(texto.size() - largura) : texto;
    return std::string(largura - t.size(), '0') + t;
}

long long Inteiro(const Variant& v) {
    return v.IsNull() ? 0 : static_cast<long long>(v.AsFloat());
}

// The access key of the parts an NF-e carries (cUF as the IBGE code, the
// issue date, the issuer's CNPJ/CPF, model, series, number, emission form
// and the eight-digit code): 43 digits and the modulus-11 check digit.
// Null while a part is missing.
Variant MontaChaveAcesso(db::RoutineCall& call) {
    const Variant data = call.Arg("P_DATA_EMISSAO");
    const std::string cuf = SoDigitos(call.Arg("P_CUF"));
    const std::string documento = SoDigitos(call.Arg("P_DOCUMENTO"));
    if (data.IsNull() || cuf.empty() || documento.empty() || call.Arg("P_NUMERO").IsNull())
        return Variant::Null();
    int ano = 0, mes = 0, dia = 0;
    rtl::DecodeDate(data.AsDateTime(), ano, mes, dia);
    std::string serie = SoDigitos(call.Arg("P_SERIE"));
    if (serie.empty())
        serie = "0";
    std::string modelo = SoDigitos(call.Arg("P_MODELO"));
    if (modelo.empty())
        modelo = "55";
    const std::string chave = Largura(cuf, 2) + Largura(std::to_string(ano % 100), 2) +
                              Largura(std::to_string(mes), 2) + Largura(documento, 14) +
                              Largura(modelo, 2) + Largura(serie, 3) +
                              Largura(std::to_string(Inteiro(call.Arg("P_NUMERO"))), 9) +
                              Largura(std::to_string(Inteiro(call.Arg("P_FORMA_EMISSAO"))), 1) +
                              Largura(std::to_string(Inteiro(call.Arg("P_CODIGO")) % 100000000), 8);
    int soma = 0;
    int peso = 2;
    for (std::size_t i = chave.size(); i-- > 0;) {
        soma += (chave[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int dv = 11 - soma % 11;
    return Variant(chave + std::to_string(dv >= 10 ? 0 : dv));
}

// The offset of a state's official time (no daylight saving since 2019).
const char* FusoUf(const std::string& uf) {
    if (uf == "AC")
        return "-05:00";
    if (uf == "AM" || uf == "MT" || uf == "MS" || uf == "RO" || uf == "RR")
        return "-04:00";
    return "-03:00";
}

// "YYYY-MM-DDTHH:MI:SS" followed by the state's offset; null for a null
// date.
Variant DataHoraUf(db::RoutineCall& call) {
    const Variant data = call.Arg("P_DATA");
    if (data.IsNull())
        return Variant::Null();
    const std::string uf = rtl::UpperCase(rtl::Trim(rtl::VarToStr(call.Arg("P_UF"))));
    return Variant(rtl::FormatDateTime("yyyy-mm-dd\"T\"hh\":\"nn\":\"ss", data.AsDateTime()) +
                   FusoUf(uf));
}

// The date a technical note (code, version) comes into force for a
// company's state, a document model and an environment ("P" production,
// "H" homologation): the row of the state, else the nationwide row (no
// state). Null when the note has no date.
Variant DataVigenciaNotaTecnica(db::RoutineCall& call) {
    db::Params p;
    p.CreateParam("CODIGO").SetAsString(rtl::Trim(rtl::VarToStr(call.Arg("P_CODIGO"))));
    p.CreateParam("EMPRESA").SetValue(call.Arg("P_EMPRESA"));
    p.CreateParam("MODELO").SetAsString(
        call.Arg("P_MODELO").IsNull() ? "55" : rtl::Trim(rtl::VarToStr(call.Arg("P_MODELO"))));
    p.CreateParam("VERSAO").SetAsString(rtl::Trim(rtl::VarToStr(call.Arg("P_VERSAO"))));
    std::string ambiente = rtl::UpperCase(rtl::Trim(rtl::VarToStr(call.Arg("P_AMBIENTE"))));
    ambiente = ambiente.empty() ? "P" : ambiente.substr(0, 1);
    p.CreateParam("AMBIENTE").SetAsString(ambiente);
    db::Statement s = call.Db().Prepare(
        "SELECT V.DATA_VIGENCIA FROM VELTA_PDV.NOTA_TECNICA_VIGENCIA V"
        " WHERE V.CODIGO_NOTA = :CODIGO AND V.VERSAO = :VERSAO"
        "   AND NVL(V.MODELO_DOCUMENTO, :MODELO) = :MODELO"
        "   AND NVL(V.AMBIENTE, :AMBIENTE) = :AMBIENTE"
        "   AND (V.UF IS NULL OR V.UF = (SELECT E.UF FROM VELTA_FIS.EMPRESA E"
        "                                 WHERE E.CODIGO_EMPRESA = :EMPRESA))"
        " ORDER BY CASE WHEN V.UF IS NULL THEN 1 ELSE 0 END, V.DATA_VIGENCIA");
    s.Bind(p);
    Variant data = s.Step() ? s.Value(0) : Variant::Null();
    s.Reset();
    return data;
}

// 1 when the text is a GTIN-8, -12, -13 or -14 whose last digit is the GS1
// check digit of the others (weights 3 and 1 from the right); else 0.
Variant ValidaGtin(db::RoutineCall& call) {
    const std::string texto = rtl::Trim(rtl::VarToStr(call.Arg("P_GTIN")));
    const std::size_t n = texto.size();
    if (n != 8 && n != 12 && n != 13 && n != 14)
        return Variant(0.0);
    int soma = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (texto[i] < '0' || texto[i] > '9')
            return Variant(0.0);
        if (i + 1 < n)
            soma += (texto[i] - '0') * (((n - 1 - i) % 2 == 1) ? 3 : 1);
    }
    const int digito = (10 - soma % 10) % 10;
    return Variant(digito == texto[n - 1] - '0' ? 1.0 : 0.0);
}

// An invoice that names a carrier must carry what the NF-e's transport
// group needs of it: the carrier's CNPJ/CPF (a foreign carrier aside) and
// its state. Raises the reason otherwise.
Variant ValidaRegraTransportadora(db::RoutineCall& call) {
    db::Params p;
    p.CreateParam("ID_NOTA").SetValue(call.Arg("P_ID_NOTA"));
    db::Statement s = call.Db().Prepare(
        "SELECT T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL, VELTA.SO_NUMERO(NVL(T.CGC, T.CNPJ)),"
        "       T.UF"
        "  FROM (SELECT SEQUENCIAL_TRANSPORTADORA FROM VELTA_MAT.NOTA_SAIDA"
        "         WHERE ID_NOTA_FISCAL = :ID_NOTA"
        "        UNION ALL"
        "        SELECT SEQUENCIAL_TRANSPORTADORA FROM VELTA_MAT.NOTA_ENTRADA"
        "         WHERE ID_NOTA_FISCAL = :ID_NOTA) N"
        "  JOIN VELTA_VEN.TRANSPORTADORA T"
        "    ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA");
    s.Bind(p);
    std::string erro;
    if (s.Step()) {
        const std::string nome = rtl::VarToStr(s.Value(0)) + " - " + rtl::VarToStr(s.Value(1));
        const std::string documento = rtl::VarToStr(s.Value(2));
        const std::string uf = rtl::UpperCase(rtl::Trim(rtl::VarToStr(s.Value(3))));
        if (uf.empty())
            erro = "A transportadora " + nome + " não tem UF cadastrada.";
        else if (uf != "EX" && documento.size() != 11 && documento.size() != 14)
            erro = "A transportadora " + nome + " não tem CNPJ/CPF válido cadastrado.";
    }
    s.Reset();
    if (!erro.empty())
        throw rtl::EDatabaseError("ORA-20251: " + erro);
    return Variant::Null();
}

// The state of a vehicle's or trailer's registration, by its plate (any
// case, without "-", " " or "."); null when the fleet does not know it.
Variant UfPlaca(db::RoutineCall& call) {
    std::string placa;
    for (char c : rtl::UpperCase(rtl::VarToStr(call.Arg("P_PLACA"))))
        if (c != '-' && c != ' ' && c != '.')
            placa += c;
    if (placa.empty())
        return Variant::Null();
    db::Params p;
    p.CreateParam("PLACA").SetAsString(placa);
    db::Statement s = call.Db().Prepare(
        "SELECT MAX(E.UF_PLACA) FROM VELTA_FRO.EQUIPAMENTO E"
        " WHERE REPLACE(REPLACE(REPLACE(UPPER(E.PLACA), '-', ''), ' ', ''), '.', '') = :PLACA");
    s.Bind(p);
    Variant uf = s.Step() ? s.Value(0) : Variant::Null();
    s.Reset();
    return uf;
}

}  // namespace

void RegisterTx2NfeFunctions() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register({"VELTA_NFE.MONTA_CHAVE_ACESSO",
                       {In("P_CUF"), In("P_DATA_EMISSAO"), In("P_DOCUMENTO"), In("P_MODELO"),
                        In("P_SERIE"), In("P_NUMERO"), In("P_FORMA_EMISSAO"), In("P_CODIGO")},
                       true,
                       MontaChaveAcesso});
    registry.Register({"VELTA_NFE.DATA_HORA_UF", {In("P_DATA"), In("P_UF")}, true, DataHoraUf});
    registry.Register(
        {"VELTA_PDV.DATAVIGENCIANOTATECNICA",
         {In("P_CODIGO"), In("P_EMPRESA"), In("P_MODELO"), In("P_VERSAO"), In("P_AMBIENTE")},
         true,
         DataVigenciaNotaTecnica});
    registry.Register({"VELTA_FRO.PKG_EQUIPAMENTO.UF_PLACA", {In("P_PLACA")}, true, UfPlaca});
    registry.Register({"VELTA.VALIDA_GTIN", {In("P_GTIN")}, true, ValidaGtin});
    registry.Register({"VELTA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA",
                       {In("P_ID_NOTA")},
                       false,
                       ValidaRegraTransportadora});
}

}  // namespace velta::database
