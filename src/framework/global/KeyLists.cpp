/*
 * Writes values as rows under an integer key: the kind of a value picks its column, the column
 * picks the INSERT text, and the key and value are then bound to that statement. Single inserts
 * and the replacement of a whole list go through the same helpers, so both take the same kinds.
 * The kind check comes before any write, and a replacement counts only once its savepoint is kept.
 */
#include "framework/global/KeyLists.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

using velta::framework::DataBase;
using velta::framework::SqlLines;
using velta::rtl::Variant;

namespace {

enum class Coluna { Numero, Data, Caracter };
// Must equal the number of enumerators of Coluna, whose values index the statement array in
// GravaClausulaIn.
constexpr int kColunas = 3;

// The column a value goes to; raises for a kind the list does not take.
Coluna ColunaDoValor(const Variant& valor) {
    switch (valor.kind()) {
        case Variant::Kind::Integer: {
            // 2147483647 still goes to Numero, while 2147483648 leaves the switch and raises. The
            // range test covers integers only; a floating-point value is taken whatever its size.
            const std::int64_t v = valor.AsInteger();
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max())
                return Coluna::Numero;
            break;
        }
        case Variant::Kind::Float:
            return Coluna::Numero;
        case Variant::Kind::DateTime:
            return Coluna::Data;
        case Variant::Kind::String:
            return Coluna::Caracter;
        default:
            break;
    }
    throw velta::rtl::Exception("Tipo de dado inválido!");
}

const std::string& InsertSql(Coluna coluna) {
    // Each text is built once and lives until the program ends, so the returned reference stays
    // valid.
    static const std::string numero = SqlLines(
        {"INSERT INTO VELTA.CLAUSULA_IN ( CHAVE , ", "NUMERO ) ", "VALUES ( :CHAVE , :DADOS )"});
    static const std::string data = SqlLines(
        {"INSERT INTO VELTA.CLAUSULA_IN ( CHAVE , ", "DATA )", "VALUES ( :CHAVE , :DADOS )"});
    static const std::string caracter = SqlLines(
        {"INSERT INTO VELTA.CLAUSULA_IN ( CHAVE , ", "CARACTER ) ", "VALUES ( :CHAVE , :DADOS )"});
    switch (coluna) {
        case Coluna::Numero:
            return numero;
        case Coluna::Data:
            return data;
        case Coluna::Caracter:
            break;
    }
    return caracter;
}

// CHAVE as an integer, DADOS as the value's text in the default format
// settings, which the database converts into the column's kind; a date-time
// goes as itself, since its text has no milliseconds.
void BindRow(velta::db::Params& params, int chave, const Variant& valor) {
    params.ParamByName("CHAVE").SetAsInteger(chave);
    if (valor.kind() == Variant::Kind::DateTime)
        params.ParamByName("DADOS").SetAsDateTime(valor.AsDateTime());
    else
        params.ParamByName("DADOS").SetAsString(velta::rtl::VarToStr(valor));
}

velta::db::Params RowParams() {
    // The two names must match the placeholders of the INSERT texts and the names BindRow looks
    // up.
    velta::db::Params params;
    params.CreateParam("CHAVE");
    params.CreateParam("DADOS");
    return params;
}

}  // namespace

void LimpaClausulaIn(int chave) {
    velta::db::Params params;
    params.CreateParam("Chave").SetAsInteger(chave);
    velta::framework::Execute(SqlLines({"DELETE VELTA.CLAUSULA_IN WHERE CHAVE = :Chave"}), params);
}

void InsereClausulaIn(int chave, const Variant& valor) {
    InsereClausulaIn(DataBase(), chave, valor);
}

void InsereClausulaIn(velta::db::Database& database, int chave, const Variant& valor) {
    // Settled before the statement is prepared, so a value of a wrong kind raises before the
    // database is involved.
    const Coluna coluna = ColunaDoValor(valor);
    velta::db::Params params = RowParams();
    BindRow(params, chave, valor);
    velta::db::Statement statement = database.Prepare(InsertSql(coluna));
    statement.Execute(params);
}

void GravaClausulaIn(int chave, const std::vector<Variant>& valores) {
    // Holds the column of each value at the same index; filling it in a pass of its own keeps a
    // bad last value from costing the former list.
    std::vector<Coluna> colunas;
    colunas.reserve(valores.size());
    for (const Variant& valor : valores)
        colunas.push_back(ColunaDoValor(valor));

    velta::db::Database& database = DataBase();
    // The list is replaced whole or not at all, also inside the caller's
    // transaction (a savepoint, undone on failure).
    velta::db::Database::Savepoint all(database);
    LimpaClausulaIn(chave);
    // One slot per column, filled at the first value that needs it: a list of 500 numbers prepares
    // one statement, a mix of numbers and texts two. An empty list prepares none and just clears
    // the key.
    std::optional<velta::db::Statement> statements[kColunas];
    velta::db::Params params = RowParams();
    for (std::size_t i = 0; i < valores.size(); ++i) {
        auto& statement = statements[static_cast<int>(colunas[i])];
        if (!statement)
            statement.emplace(database.Prepare(InsertSql(colunas[i])));
        BindRow(params, chave, valores[i]);
        statement->Execute(params);
    }
    // Reached only after every insert has succeeded; an exception earlier skips it, and the delete
    // is undone with the inserts.
    all.Keep();
}
