/*
 * Runs small one-row queries and turns the result into a plain value, with a fixed answer when
 * there is no row or the column is NULL. The keyed look-ups share one statement builder, and most
 * text results share one conversion. Database errors pass to the caller, except in the logo
 * look-up, which answers with no value, and in the sequence look-up, which rewords them.
 */
#include "framework/global/Lookups.h"

#include <algorithm>
#include <cctype>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

using velta::framework::FirstRow;
using velta::framework::Row;
using velta::framework::SqlLines;
using velta::rtl::Variant;

namespace {

// SELECT <campo> FROM <tabela> WHERE <campoChave> = :1, and the condition
// line when there is one.
std::string KeyedSelect(std::string_view tabela, std::string_view campo,
                        std::string_view campoChave, std::string_view condicao) {
    // Table, column and condition go into the text as given, so they must be trusted literals;
    // only the key is a parameter.
    std::string first = "SELECT " + std::string(campo) + " FROM " + std::string(tabela) +
                        " WHERE " + std::string(campoChave) + " = :1";
    if (condicao.empty())
        return SqlLines({first});
    // The parentheses keep an OR inside the condition from widening the key filter: "A = 1 OR B =
    // 2" still applies only to rows with the requested key.
    return SqlLines({first, "AND (" + std::string(condicao) + ")"});
}

// The first column of the first row, or Null.
Variant FirstValue(const std::optional<Row>& row) {
    // No row and a NULL column both give Null, so callers cannot tell the two apart.
    if (!row || row->values.empty())
        return Variant::Null();
    return row->values.front();
}

std::string TextOf(const std::optional<Row>& row, std::string_view field) {
    return row ? velta::rtl::VarToStr(row->Field(field)) : std::string();
}

}  // namespace

Variant RetornaValorCampo(std::string_view tabela, std::string_view campo,
                          std::string_view campoChave, std::string_view condicao,
                          const Variant& valorChave) {
    velta::db::Params params;
    // Bound as text whatever its kind, so a numeric key column relies on the database's
    // conversion; RetornaValoresRegistro keeps the key's own kind instead.
    params.CreateParam("1").SetAsString(velta::rtl::VarToStr(valorChave));
    return FirstValue(FirstRow(KeyedSelect(tabela, campo, campoChave, condicao), params));
}

std::unique_ptr<velta::db::Params> RetornaValoresRegistro(std::string_view tabela,
                                                          std::string_view campos,
                                                          std::string_view campoChave,
                                                          std::string_view condicao,
                                                          const Variant& valorChave) {
    velta::db::Params params;
    params.CreateParam("1").SetValue(valorChave);
    params.ParamByName("1").bound = true;
    const std::optional<Row> row =
        FirstRow(KeyedSelect(tabela, campos, campoChave, condicao), params);
    // A null pointer means no row; a row whose columns are all NULL still yields a full list of
    // empty texts.
    if (!row)
        return nullptr;
    auto result = std::make_unique<velta::db::Params>();
    for (std::size_t i = 0; i < row->names.size(); ++i) {
        velta::db::Param& param = result->CreateParam(row->names[i], row->types[i],
                                                      velta::db::ParamDirection::InputOutput);
        // The parameter keeps the column's type but holds text: a numeric 15 arrives as "15", so
        // readers must convert it.
        param.value = Variant(velta::rtl::VarToStr(row->values[i]));
        param.bound = true;
    }
    return result;
}

Variant ValorConfiguracao(std::string_view coluna) {
    std::string linha = "SELECT ";
    linha.append(coluna).append(" FROM VELTA.CONFIG_VELTA");
    const std::optional<Row> row = FirstRow(SqlLines({linha}));
    if (!row)
        return Variant::Null();
    // Looked up by name first; the first value serves when the result's column name differs from
    // the text asked for, and it is the only column selected.
    const int index = row->IndexOf(coluna);
    return index >= 0 ? row->values[static_cast<std::size_t>(index)] : FirstValue(row);
}

Variant EmpresaAtual() {
    const std::optional<Row> row =
        FirstRow(SqlLines({"select VELTA.PKG_VELTA.Get_Empresa EMPRESA from dual"}));
    // No row and a NULL company both become the integer 0, so callers never receive Null.
    if (!row)
        return Variant(0);
    return Variant(row->Field("EMPRESA").IsNull() ? 0 : row->Field("EMPRESA").AsInteger());
}

std::string UsuarioBanco() {
    // The alias is quoted because USER is a reserved word in Oracle.
    return TextOf(FirstRow(SqlLines({"select user \"USER\" from dual"})), "USER");
}

std::int64_t CodigoUsuarioBanco() {
    const std::optional<Row> row = FirstRow(SqlLines({"select uid \"CODIGO_USER\" from dual"}));
    if (!row || row->Field("CODIGO_USER").IsNull())
        return 0;
    return row->Field("CODIGO_USER").AsInteger();
}

velta::rtl::TDateTime DataHoraServidor() {
    const std::optional<Row> row = FirstRow(SqlLines({"SELECT SYSDATE \"Data\" FROM DUAL"}));
    // A result of 0 means that no time was obtained, not a real date.
    if (!row || row->Field("Data").IsNull())
        return 0;
    return row->Field("Data").AsDateTime();
}

namespace {

// A sequence's name: its schema and its own name, letters, digits, "_", "$"
// and "#"; nothing else is put into the statement.
bool NomeDeSequencia(const std::string& nome) {
    if (nome.empty() || nome.front() == '.' || nome.back() == '.')
        return false;
    // The parameter is unsigned char because isalnum is undefined for negative values, which
    // accented letters can give as plain char.
    return std::all_of(nome.begin(), nome.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c == '.';
    });
}

}  // namespace

// Each successful call uses up a number, and a rollback does not give it back, so gaps in the
// numbering are normal. The name is checked before the statement is built because an identifier
// cannot be bound as a parameter: "VELTA.SEQ_X" passes, while "SEQ X" and ".SEQ_X" raise without
// reaching the database.
double ProximoValorSequencia(std::string_view sequencia) {
    const std::string nome = velta::rtl::Trim(sequencia);
    const std::string inexistente = "Sequence " + nome + " não existe!";
    if (!NomeDeSequencia(nome))
        throw velta::rtl::Exception(inexistente);
    try {
        const std::optional<Row> row =
            FirstRow(SqlLines({"SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL"}));
        if (row && !row->Field("SEQUENCIAL").IsNull())
            return row->Field("SEQUENCIAL").AsFloat();
    } catch (const velta::rtl::EDatabaseError& e) {
        // Only a sequence the database lacks reads so; any other cause (a
        // lock, a full disk, a transaction ended) goes on with its own text.
        if (e.Message().rfind("ORA-02289", 0) == 0)
            throw velta::rtl::Exception(inexistente);
        throw velta::rtl::EDatabaseError(e.Message() + " (sequence " + nome + ")");
    }
    // Reached when the query ran but returned no row or a NULL value.
    throw velta::rtl::Exception(inexistente);
}

std::string NomeInstalacao() {
    // min() returns one row even for an empty table; its NULL then reads as "".
    return TextOf(FirstRow(SqlLines({"select UPPER(min(name)) NAME from VELTA.parameters"})),
                  "NAME");
}

std::string NomeEmpresa(double empresa) {
    // Answered without a query, since such codes stand for all companies rather than one.
    if (empresa <= 0)
        return "<Todas>";
    velta::db::Params params;
    params.CreateParam("empresa").SetAsFloat(empresa);
    const std::optional<Row> row = FirstRow(
        SqlLines({"select RAZAO_SOCIAL NOME from VELTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"}),
        params);
    return velta::rtl::AnsiUpperCase(TextOf(row, "NOME"));
}

std::optional<std::string> LogotipoEmpresa() {
    try {
        const std::optional<Row> row =
            FirstRow(SqlLines({"SELECT LOGOTIPO FROM VELTA_FIS.EMPRESA",
                               " WHERE CODIGO_EMPRESA = VELTA.PKG_VELTA.GET_EMPRESA"}));
        if (!row || row->Field("LOGOTIPO").IsNull())
            return std::nullopt;
        std::string bytes = velta::rtl::VarToStr(row->Field("LOGOTIPO"));
        // An empty picture counts as none, so a returned value holds at least one byte.
        if (bytes.empty())
            return std::nullopt;
        return bytes;
    } catch (const std::exception&) {
        // A failed query looks the same as a company without a logo, so a report can go on without
        // one.
        return std::nullopt;
    }
}

std::string RamoAtividadeEmpresa(double empresa) {
    velta::db::Params params;
    params.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    return TextOf(FirstRow(SqlLines({"SELECT RAMO_ATIVIDADE FROM VELTA_FIS.EMPRESA ",
                                     " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "}),
                           params),
                  "RAMO_ATIVIDADE");
}

std::string MensagemErroBanco(std::string_view mensagem) {
    velta::db::Params params;
    params.CreateParam("mensagem").SetAsString(mensagem);
    const std::string resposta = TextOf(
        FirstRow(SqlLines({"select velta.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual"}),
                 params),
        "mensagem");
    // Trimming serves only the test: a blank answer gives back the original message, and any other
    // is returned with its spaces intact.
    if (velta::rtl::Trim(resposta).empty())
        return std::string(mensagem);
    return resposta;
}

bool RecursoIntegracaoConfigurado(std::string_view nomeApi, std::string_view nomeRecurso) {
    velta::db::Params params;
    params.CreateParam("NomeRecurso").SetAsString(nomeRecurso);
    params.CreateParam("nomeApi").SetAsString(nomeApi);
    // Only the existence of a row matters, so several matches count as one. With "frete" as the
    // API name, an API called "Frete Norte" matches; with "frete" as the resource name, a resource
    // called "Frete Norte" does not, because that comparison is for equality.
    return FirstRow(SqlLines({"select 1", " from velta_mat.integracao_api     ia",
                              " ,    velta_mat.integracao_recurso ir",
                              "where upper(ir.nome_recurso) = upper(:NomeRecurso)",
                              "  and ir.id_integracao_api   = ia.id_integracao_api",
                              "  and upper(ia.nome)         like ('%'||upper(:nomeApi)||'%')",
                              "  and ia.url                 is not null"}),
                    params)
        .has_value();
}

bool PermiteAcao(std::string_view acao, std::string_view form) {
    (void)acao;
    (void)form;
    return true;
}
