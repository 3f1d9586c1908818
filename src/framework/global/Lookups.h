#pragma once

// One-shot look-ups of the global unit on the shared connection "Data_Base":
// one value or one row by key, a configuration column, the session's company,
// user and clock, sequences, company data, the database's wording of a
// message and the integration resources. Each call runs one statement and
// keeps nothing.
//
// Values come back with the column's kind: numbers as floating point, text
// as text, dates as date-times, NULL as Null. Table, column and condition
// texts are the calling screens' own literals; key values are always bound.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace velta::db {
class Params;
}

// The first column of the first row of
//   SELECT <campo> FROM <tabela> WHERE <campoChave> = :1 [AND (<condicao>)]
// with the key bound as its text; Null when there is no row.
velta::rtl::Variant RetornaValorCampo(std::string_view tabela, std::string_view campo,
                                      std::string_view campoChave, std::string_view condicao,
                                      const velta::rtl::Variant& valorChave);

// The same statement with the key bound with its own kind. The first row as
// a new parameter list: one in-out parameter per column, named after it, of
// the column's kind, holding the value as text ("" for NULL). No row: none.
std::unique_ptr<velta::db::Params> RetornaValoresRegistro(std::string_view tabela,
                                                          std::string_view campos,
                                                          std::string_view campoChave,
                                                          std::string_view condicao,
                                                          const velta::rtl::Variant& valorChave);

// The column of VELTA.CONFIG_VELTA (named in any letter case); Null when the
// table has no row. A column the table lacks fails in the database.
velta::rtl::Variant ValorConfiguracao(std::string_view coluna);

// The session's company (VELTA.PKG_VELTA.GET_EMPRESA) as an integer.
velta::rtl::Variant EmpresaAtual();
// The database user and its numeric id.
std::string UsuarioBanco();
std::int64_t CodigoUsuarioBanco();
// The database server's clock: the library's "now" for business dates.
velta::rtl::TDateTime DataHoraServidor();

// The next value of the sequence (name trimmed). Any failure becomes
// "Sequence <name> não existe!".
double ProximoValorSequencia(std::string_view sequencia);

// The installation name (VELTA.PARAMETERS), upper case.
std::string NomeInstalacao();
// The company's legal name in upper case; "<Todas>" for a code of 0 or less,
// "" when there is no such company.
std::string NomeEmpresa(double empresa);
// The current company's logo: the bytes of the picture as stored (for an
// Image control or a report). None when there is no company row, no logo or
// anything fails.
std::optional<std::string> LogotipoEmpresa();
// The company's branch of activity ("FRIG", "SOAP", ...); "" when unknown.
std::string RamoAtividadeEmpresa(double empresa);

// The database's wording of a message (VELTA.PKG_ERRO.MENSAGEM_PKG); the
// message itself when the database has no wording for it.
std::string MensagemErroBanco(std::string_view mensagem);

// An integration API whose name contains nomeApi (any case) has a URL and a
// resource named exactly nomeRecurso (any case).
bool RecursoIntegracaoConfigurado(std::string_view nomeApi, std::string_view nomeRecurso);

// Every action is allowed.
bool PermiteAcao(std::string_view acao, std::string_view form);
