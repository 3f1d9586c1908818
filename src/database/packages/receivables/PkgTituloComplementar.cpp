// VELTA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR and
// EXCLUI_TITULO_COMPLEMENTAR: a title generated from an open title (a
// complementary slip "C" or a substitute slip "S") with the number, budget
// item, collection species, bank, account and due date given, for the
// title's open ("VA") or updated ("VT") value today, linked to it by a
// conversion; and the generation undone (the generated title and its
// conversion deleted) while the generated title has no stored slip.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

// The third field stays nullopt here; an argument that may be left out would carry Null there, as
// the settlement package's Opcional does.
db::RoutineParam Entrada(const char* nome) {
    return {nome, db::ParamDirection::Input, std::nullopt};
}

// Names are given without the colon and must match the placeholders of the SQL. Null values are
// marked bound like the others, so an empty argument still reaches its statement as Null.
db::Params Parametros(std::initializer_list<std::pair<const char*, Variant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores) {
        p.CreateParam(nome).SetValue(valor);
        p.ParamByName(nome).bound = true;
    }
    return p;
}

// Runs a query and keeps only the first column of its first row. Null means either no row or a
// Null in that column, so callers that test for existence select the constant 1, which leaves "no
// row" as the only reading.
Variant Escalar(db::Database& base, const char* sql,
                std::initializer_list<std::pair<const char*, Variant>> valores) {
    db::Statement s = base.Prepare(sql);
    const db::Params p = Parametros(valores);
    s.Bind(p);
    // The value is taken before the reset, while the statement still stands on its row.
    Variant v = s.Step() ? s.Value(0) : Variant::Null();
    s.Reset();
    return v;
}

void Executa(db::Database& base, const char* sql,
             std::initializer_list<std::pair<const char*, Variant>> valores) {
    db::Params p = Parametros(valores);
    base.ExecSQL(sql, p);
}

// Checks come first, then three inserts in the order title, conversion, item, since the item names
// the keys of the other two. The origin title is only read by these statements, so it stays open
// beside the generated one.
Variant GeraTituloComplementar(RoutineCall& call) {
    db::Database& base = call.Db();
    const Variant& origem = call.Arg("P_SEQUENCIAL_TITULO_RECEBER");
    // One test covers both refusals: no such title, and a title whose DATA_BAIXA is filled. A Null
    // key also ends here, because an SQL comparison with Null matches no row.
    if (Escalar(base,
                "SELECT 1 FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"
                " AND DATA_BAIXA IS NULL",
                {{"T", origem}})
            .IsNull())
        throw rtl::EDatabaseError("ORA-20130: Título " + rtl::VarToStr(origem) +
                                  " não encontrado ou já liquidado.");
    // Trimmed before the test, so a number made only of blanks is refused and the stored number
    // has no blanks around it.
    const std::string numero = rtl::Trim(rtl::VarToStr(call.Arg("P_NUMERO_TITULO")));
    if (numero.empty())
        throw rtl::EDatabaseError("ORA-20131: Informe o número do título a gerar.");
    const std::string tipo = rtl::VarToStr(call.Arg("P_TIPO_VALOR"));
    // The key is drawn ahead of the insert because the conversion item below needs it too.
    const Variant novo = Escalar(base, "SELECT VELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL", {});
    // Fields not given by the caller are copied from the origin row. A Null P_CONTA_CONTABIL falls
    // back to the origin's CODIGO_EMPENHO, whereas species, bank and account have no fallback and
    // go in as given, even Null. Only 'VT' selects the updated value; any other type, empty
    // included, takes the open value. The result is rounded to two places, so 150.456 is stored as
    // 150.46. The one due date fills both the current and the original due date columns.
    Executa(base,
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
            "       CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_CLIENTE_EMITENTE,"
            "       CODIGO_CEDENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_ESPECIE_TITULO,"
            "       CODIGO_INDICE, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ID_ESPECIE_COBRANCA,"
            "       CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, VALOR, MULTA, MORA_DIARIA,"
            "       DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, ORIGEM, MANUAL,"
            "       SEQUENCIAL_TITULO_ANTERIOR, OBSERVACAO, USUARIO_CRIACAO, DATA_CRIACAO)"
            " SELECT :NOVO, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, :NUMERO, T.CODIGO_CLIENTE,"
            "        T.CODIGO_CLIENTE_EMITENTE, T.CODIGO_CEDENTE, T.CODIGO_REPRESENTANTE,"
            "        T.SEQUENCIAL_ESPECIE_TITULO, T.CODIGO_INDICE, T.CODIGO_OBJETO_CUSTO,"
            "        NVL(:CONTA_CONTABIL, T.CODIGO_EMPENHO), :ESPECIE, :BANCO, :CONTA,"
            "        ROUND(CASE WHEN :TIPO = 'VT'"
            "                   THEN VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO("
            "                          T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE))"
            "                   ELSE VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO("
            "                          T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)) END, 2),"
            "        T.MULTA, T.MORA_DIARIA, TRUNC(SYSDATE), :VENCIMENTO, :VENCIMENTO, 'D', 1,"
            "        T.SEQUENCIAL_TITULO_RECEBER, T.OBSERVACAO, USER, SYSDATE"
            "   FROM VELTA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :ORIGEM",
            {{"NOVO", novo},
             {"NUMERO", Variant(numero)},
             {"CONTA_CONTABIL", call.Arg("P_CONTA_CONTABIL")},
             {"ESPECIE", call.Arg("P_ESPECIE_COBRANCA")},
             {"BANCO", call.Arg("P_BANCO")},
             {"CONTA", call.Arg("P_CONTA_CORRENTE")},
             {"TIPO", Variant(tipo)},
             {"VENCIMENTO", call.Arg("P_DATA_VENCIMENTO")},
             {"ORIGEM", origem}});
    const Variant conversao =
        Escalar(base, "SELECT VELTA_FIN.SQ_CONVERSAO_TITULO_RECEBER.NEXTVAL FROM DUAL", {});
    // P_ORIGEM_PROCESSO is stored as given and unchecked. ExcluiTituloComplementar looks only for
    // 'C' and 'S', so a generation recorded under another value is not one it can undo.
    Executa(base,
            "INSERT INTO VELTA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA,"
            "       CODIGO_CLIENTE, USUARIO, ORIGEM_PROCESSO)"
            " SELECT :K, SYSDATE, T.CODIGO_CLIENTE, USER, :PROCESSO"
            "   FROM VELTA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :ORIGEM",
            {{"K", conversao}, {"PROCESSO", call.Arg("P_ORIGEM_PROCESSO")}, {"ORIGEM", origem}});
    // This row is the path the undo follows: from the origin title to the generated title and to
    // the conversion.
    Executa(base,
            "INSERT INTO VELTA_FIN.ITEM_CONVERSAO_RECEBER (ID_ITEM_CONVERSAO_RECEBER,"
            "       SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO)"
            " VALUES (VELTA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :K, :ORIGEM, :NOVO)",
            {{"K", conversao}, {"ORIGEM", origem}, {"NOVO", novo}});
    return Variant::Null();
}

// Undoes every 'C' or 'S' generation of the origin title, not just the latest. With none to undo,
// the deletes match no rows and the call ends without an error.
Variant ExcluiTituloComplementar(RoutineCall& call) {
    db::Database& base = call.Db();
    const Variant& origem = call.Arg("P_SEQUENCIAL_TITULO_RECEBER");
    const char* const gerados =
        "SELECT I.SEQUENCIAL_TITULO_DESTINO FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER I"
        "  JOIN VELTA_FIN.CONVERSAO_TITULO_RECEBER C"
        "    ON C.SEQUENCIAL_CONVERSAO = I.SEQUENCIAL_CONVERSAO"
        " WHERE I.SEQUENCIAL_TITULO_ORIGEM = :ORIGEM AND C.ORIGEM_PROCESSO IN ('C', 'S')";
    // Tested before the first delete, so a refusal leaves the title, conversion and item rows as
    // they were.
    if (!Escalar(base,
                 "SELECT 1 FROM VELTA_FIN.TITULO_RECEBER_BOLETO B WHERE"
                 " B.SEQUENCIAL_TITULO_RECEBER IN (SELECT I.SEQUENCIAL_TITULO_DESTINO FROM"
                 " VELTA_FIN.ITEM_CONVERSAO_RECEBER I WHERE I.SEQUENCIAL_TITULO_ORIGEM = :ORIGEM)",
                 {{"ORIGEM", origem}})
             .IsNull())
        throw rtl::EDatabaseError("ORA-20132: O título gerado já tem boleto impresso.");
    // The generated titles are found through the item rows, so this must run while the items and
    // their conversions still exist. The joined string is a temporary that lives until the whole
    // call ends, which keeps its c_str() valid inside Executa.
    Executa(base,
            (std::string("DELETE FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER"
                         " IN (") +
             gerados + ")")
                .c_str(),
            {{"ORIGEM", origem}});
    // Conversions are also found through the items, so the items have to go last.
    Executa(base,
            "DELETE FROM VELTA_FIN.CONVERSAO_TITULO_RECEBER WHERE ORIGEM_PROCESSO IN ('C', 'S')"
            " AND SEQUENCIAL_CONVERSAO IN (SELECT I.SEQUENCIAL_CONVERSAO FROM"
            " VELTA_FIN.ITEM_CONVERSAO_RECEBER I WHERE I.SEQUENCIAL_TITULO_ORIGEM = :ORIGEM)",
            {{"ORIGEM", origem}});
    // Removes the origin's items whose conversion is now gone. If title 10 has item rows for
    // conversion 7 (process 'C') and conversion 8 (another process), the step above deleted only
    // 7, so 7's item goes and 8's stays.
    Executa(base,
            "DELETE FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = :ORIGEM"
            " AND SEQUENCIAL_CONVERSAO NOT IN (SELECT SEQUENCIAL_CONVERSAO FROM"
            " VELTA_FIN.CONVERSAO_TITULO_RECEBER)",
            {{"ORIGEM", origem}});
    return Variant::Null();
}

}  // namespace

void RegisterPkgTituloComplementar() {
    auto& registry = db::RoutineRegistry::Instance();
    // The names listed here must match the strings the routine passes to call.Arg. The false flag
    // goes with routines that hand back Null; those registered with true return a value.
    registry.Register(
        {"VELTA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR",
         {Entrada("P_SEQUENCIAL_TITULO_RECEBER"), Entrada("P_NUMERO_TITULO"),
          Entrada("P_CONTA_CONTABIL"), Entrada("P_ESPECIE_COBRANCA"), Entrada("P_BANCO"),
          Entrada("P_CONTA_CORRENTE"), Entrada("P_DATA_VENCIMENTO"), Entrada("P_ORIGEM_PROCESSO"),
          Entrada("P_TIPO_VALOR")},
         false,
         GeraTituloComplementar});
    registry.Register({"VELTA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR",
                       {Entrada("P_SEQUENCIAL_TITULO_RECEBER")},
                       false,
                       ExcluiTituloComplementar});
}

}  // namespace velta::database
