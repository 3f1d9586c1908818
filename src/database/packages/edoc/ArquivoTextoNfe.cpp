// The database functions the NF-e text hand-off reads: the access key of a
// note, the IBGE code of a state, the state registration as the NF-e takes
// it, the operation names of a note, its ICMS totals, the value of an index
// on a date, the note's operation code and the CNPJ/CPF mask.
#include <cmath>
#include <map>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/WholeNumber.h"

namespace velta::database {

namespace {

using db::ParamDirection;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, ParamDirection::Input, std::nullopt};
}

std::string Digitos(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

std::string Zeros(const std::string& texto, std::size_t largura) {
    std::string t = texto.size() > largura ? texto.substr(texto.size() - largura) : texto;
    return std::string(largura - t.size(), '0') + t;
}

// The first row of `sql` with the one parameter :P bound, as its values.
std::vector<Variant> Linha(db::Database& db, const std::string& sql, const Variant& valor) {
    db::Params params;
    params.CreateParam("P").SetValue(valor);
    params.ParamByName("P").bound = true;
    db::Statement s = db.Prepare(sql);
    s.Bind(params);
    std::vector<Variant> linha;
    if (s.Step())
        for (int i = 0; i < s.ColumnCount(); ++i)
            linha.push_back(s.Value(i));
    s.Reset();
    return linha;
}

double Numero(const Variant& v) {
    return v.IsNull() ? 0.0 : v.AsFloat();
}

int CodigoUfIbge(const std::string& uf) {
    static const std::map<std::string, int> codigos = {
        {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17},
        {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27},
        {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41},
        {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
    const auto achado = codigos.find(rtl::UpperCase(rtl::Trim(uf)));
    return achado == codigos.end() ? 0 : achado->second;
}

// Modulus 11 of the access key: weights 2 to 9 from the right; a result of
// 10 or 11 gives 0.
int DigitoChave(const std::string& chave43) {
    int soma = 0;
    int peso = 2;
    for (std::size_t i = chave43.size(); i-- > 0;) {
        soma += (chave43[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int dv = 11 - soma % 11;
    return dv >= 10 ? 0 : dv;
}

// The access key of an outbound ("S") or inbound ("E", "EG") note issued by
// the company: state, year and month of issue, CNPJ, model 55, series,
// number, emission form 1, the note's key as the eight-digit code and the
// check digit. Null when the note does not exist.
Variant ChaveAcesso(db::RoutineCall& call) {
    const std::string origem = rtl::UpperCase(rtl::Trim(rtl::VarToStr(call.Arg("P_ORIGEM"))));
    const bool saida = origem == "S";
    const std::string sql =
        saida ? "SELECT E.UF, N.DATA_EMISSAO, E.CGC, N.SERIE, N.NOTA_SAIDA"
                "  FROM VELTA_MAT.NOTA_SAIDA N"
                "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
                " WHERE N.SEQUENCIAL_NOTA_SAIDA = :P"
              : "SELECT E.UF, N.DATA_EMISSAO, E.CGC, N.SERIE, N.NOTA_ENTRADA"
                "  FROM VELTA_MAT.NOTA_ENTRADA N"
                "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
                " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :P";
    const std::vector<Variant> nota = Linha(call.Db(), sql, call.Arg("P_SEQUENCIAL"));
    if (nota.empty())
        return Variant::Null();
    std::string aamm = "0000";
    if (!nota[1].IsNull()) {
        int ano = 0, mes = 0, dia = 0;
        rtl::DecodeDate(nota[1].AsDateTime(), ano, mes, dia);
        aamm = Zeros(std::to_string(ano % 100), 2) + Zeros(std::to_string(mes), 2);
    }
    std::string serie = Digitos(rtl::VarToStr(nota[3]));
    if (serie.empty())
        serie = "1";
    const long long numero = static_cast<long long>(Numero(nota[4]));
    const long long sequencial = static_cast<long long>(Numero(call.Arg("P_SEQUENCIAL")));
    const std::string chave = Zeros(std::to_string(CodigoUfIbge(rtl::VarToStr(nota[0]))), 2) +
                              aamm + Zeros(Digitos(rtl::VarToStr(nota[2])), 14) + "55" +
                              Zeros(serie, 3) + Zeros(std::to_string(numero), 9) + "1" +
                              Zeros(std::to_string(sequencial % 100000000), 8);
    return Variant(chave + std::to_string(DigitoChave(chave)));
}

// The state registration as the NF-e takes it: "ISENTO" when the text says
// so, else its digits; a blank when there are none (a legal person without
// registration is "ISENTO").
Variant CompletarIe(db::RoutineCall& call) {
    const std::string ie = rtl::UpperCase(rtl::Trim(rtl::VarToStr(call.Arg("P_IE"))));
    const std::string tipo = rtl::UpperCase(rtl::Trim(rtl::VarToStr(call.Arg("P_TIPO_PESSOA"))));
    if (ie.find("ISENTO") != std::string::npos)
        return Variant("ISENTO");
    const std::string digitos = Digitos(ie);
    if (!digitos.empty())
        return Variant(digitos);
    return Variant(tipo == "J" ? "ISENTO" : " ");
}

// "5101 - VENDA DE PRODUCAO / 5102 - ..." for the distinct operation codes
// of the note's tax rows, lowest first.
Variant ConcatenaCfop(db::RoutineCall& call, const char* argumento, const std::string& tabela,
                      const std::string& chave) {
    db::Params params;
    params.CreateParam("P").SetValue(call.Arg(argumento));
    params.ParamByName("P").bound = true;
    db::Statement s = call.Db().Prepare(
        "SELECT DISTINCT T.CODIGO_NATUREZA_OPERACAO, NO.DESCRICAO"
        "  FROM " +
        tabela +
        " T"
        "  LEFT JOIN VELTA_MAT.NATUREZA_OPERACAO NO"
        "    ON NO.CODIGO_NATUREZA_OPERACAO = TRUNC(T.CODIGO_NATUREZA_OPERACAO)"
        " WHERE T." +
        chave +
        " = :P"
        " ORDER BY 1");
    s.Bind(params);
    std::string texto;
    while (s.Step()) {
        const double codigo = Numero(s.Value(0));
        if (!texto.empty())
            texto += " / ";
        texto += rtl::WholeNumberText(std::trunc(codigo));
        const std::string nome = rtl::Trim(rtl::VarToStr(s.Value(1)));
        if (!nome.empty())
            texto += " - " + nome;
    }
    s.Reset();
    return texto.empty() ? Variant::Null() : Variant(texto);
}

// One sum over the note's ICMS rows (tax type 1), outbound or inbound.
db::Routine TotalIcms(const char* nome, const char* coluna, bool saida = true) {
    const std::string sql = std::string("SELECT NVL(SUM(") + coluna + "), 0) FROM " +
                            (saida ? "VELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA"
                                   : "VELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA") +
                            " = :P AND TIPO_IMPOSTO = 1";
    const char* argumento = saida ? "P_SEQUENCIAL_NOTA_SAIDA" : "P_SEQUENCIAL_NOTA_ENTRADA";
    return {nome, {In(argumento)}, true, [sql, argumento](db::RoutineCall& call) {
                const auto linha = Linha(call.Db(), sql, call.Arg(argumento));
                return Variant(linha.empty() ? 0.0 : Numero(linha[0]));
            }};
}

// The index's latest value on or before the date; Null when it has none.
Variant ValorIndice(db::RoutineCall& call) {
    if (call.Arg("P_INDICE").IsNull() || call.Arg("P_DATA").IsNull())
        return Variant::Null();
    db::Params params;
    // The day values are kept under the index code as text: a numeric code
    // (the index table's) is looked up by its text, as "37300".
    params.CreateParam("INDICE").SetAsString(call.Arg("P_INDICE").AsString());
    params.ParamByName("INDICE").bound = true;
    params.CreateParam("DATA").SetValue(call.Arg("P_DATA"));
    params.ParamByName("DATA").bound = true;
    db::Statement s = call.Db().Prepare(
        "SELECT VALOR FROM VELTA_FIN.VALOR_INDICE_DIA"
        " WHERE CODIGO_INDICE = :INDICE AND DATA <= :DATA ORDER BY DATA DESC");
    s.Bind(params);
    Variant valor = s.Step() ? s.Value(0) : Variant::Null();
    s.Reset();
    return valor;
}

// The note's own operation code, else the highest of its tax rows.
Variant CodigoNatureza(db::RoutineCall& call) {
    static const std::string sql = "SELECT " + CodigoNaturezaSaida(":P") + " FROM DUAL";
    const auto linha = Linha(call.Db(), sql, call.Arg("P_SEQUENCIAL_NOTA_SAIDA"));
    return linha.empty() ? Variant::Null() : linha[0];
}

// The operation of an inbound note: the highest operation code of its tax
// rows, as an integer (the accessory-expense item's code and the cattle
// purchase's ICMS group row).
Variant NaturezaEntrada(db::RoutineCall& call) {
    const auto linha =
        Linha(call.Db(),
              "SELECT TRUNC(MAX(CODIGO_NATUREZA_OPERACAO))"
              "  FROM VELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :P",
              call.Arg("P_SEQUENCIAL_NOTA_ENTRADA"));
    return linha.empty() ? Variant::Null() : linha[0];
}

// 99.999.999/9999-99 for 14 digits, 999.999.999-99 for 11, else the text.
Variant FormataCnpj(db::RoutineCall& call) {
    const std::string texto = rtl::VarToStr(call.Arg("P_DOCUMENTO"));
    const std::string d = Digitos(texto);
    if (d.size() == 14)
        return Variant(d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" +
                       d.substr(8, 4) + "-" + d.substr(12, 2));
    if (d.size() == 11)
        return Variant(d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" +
                       d.substr(9, 2));
    return call.Arg("P_DOCUMENTO");
}

}  // namespace

std::string CodigoNaturezaSaida(const std::string& nota) {
    return "(SELECT NVL(N.CODIGO_NATUREZA_OPERACAO,"
           " (SELECT MAX(T.CODIGO_NATUREZA_OPERACAO) FROM VELTA_FIS.TRIBUTACAO_SAIDA T"
           " WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA))"
           " FROM VELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = " +
           nota + ")";
}

void RegisterArquivoTextoNfeFunctions() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register(
        {"VELTA_MAT.CHAVE_ACESSO_NFE", {In("P_SEQUENCIAL"), In("P_ORIGEM")}, true, ChaveAcesso});
    registry.Register({"VELTA.CODIGO_UF_IBGE", {In("P_UF")}, true, [](db::RoutineCall& call) {
                           const int codigo = CodigoUfIbge(rtl::VarToStr(call.Arg("P_UF")));
                           return codigo == 0 ? Variant::Null() : Variant(double(codigo));
                       }});
    registry.Register(
        {"VELTA.COMPLETAR_IE", {In("P_IE"), In("P_UF"), In("P_TIPO_PESSOA")}, true, CompletarIe});
    registry.Register({"VELTA_VEN.CONCATENA_CFOP_SAIDA",
                       {In("P_SEQUENCIAL_NOTA_SAIDA")},
                       true,
                       [](db::RoutineCall& call) {
                           return ConcatenaCfop(call, "P_SEQUENCIAL_NOTA_SAIDA",
                                                "VELTA_FIS.TRIBUTACAO_SAIDA",
                                                "SEQUENCIAL_NOTA_SAIDA");
                       }});
    registry.Register({"VELTA_MAT.CONCATENA_CFOP_ENTRADA",
                       {In("P_SEQUENCIAL_NOTA_ENTRADA")},
                       true,
                       [](db::RoutineCall& call) {
                           return ConcatenaCfop(call, "P_SEQUENCIAL_NOTA_ENTRADA",
                                                "VELTA_MAT.TRIBUTACAO_ENTRADA",
                                                "SEQUENCIAL_NOTA_ENTRADA");
                       }});
    registry.Register(TotalIcms("VELTA_MAT.F_BASE_ICMS", "BASE_CALCULO", false));
    registry.Register(TotalIcms("VELTA_MAT.F_VALOR_ICMS", "VALOR_IMPOSTO", false));
    registry.Register(
        TotalIcms("VELTA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR", "BASE_SUBSTITUICAO", false));
    registry.Register(
        TotalIcms("VELTA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR", "VALOR_SUBSTITUICAO", false));
    registry.Register(TotalIcms("VELTA_FIS.BASE_ICMS", "BASE_CALCULO"));
    registry.Register(TotalIcms("VELTA_FIS.VALOR_ICMS", "VALOR_IMPOSTO"));
    registry.Register(TotalIcms("VELTA_FIS.BASE_ICMS_SUBSTITUICAO", "BASE_SUBSTITUICAO"));
    registry.Register(TotalIcms("VELTA_FIS.VALOR_ICMS_SUBSTITUICAO", "VALOR_SUBSTITUICAO"));
    registry.Register(
        {"VELTA_FIN.VALOR_INDICE", {In("P_INDICE"), In("P_DATA")}, true, ValorIndice});
    registry.Register(
        {"VELTA_VEN.CODIGO_NATUREZA", {In("P_SEQUENCIAL_NOTA_SAIDA")}, true, CodigoNatureza});
    registry.Register({"VELTA_MAT.F_NATUREZA_OPERACAO",
                       {In("P_SEQUENCIAL_NOTA_ENTRADA")},
                       true,
                       NaturezaEntrada});
    registry.Register(
        {"VELTA_MAT.NATUREZA_DEVOLUCAO", {In("P_SEQUENCIAL_NOTA_ENTRADA")}, true, NaturezaEntrada});
    registry.Register({"VELTA.FORMATA_CNPJ", {In("P_DOCUMENTO")}, true, FormataCnpj});
}

}  // namespace velta::database
