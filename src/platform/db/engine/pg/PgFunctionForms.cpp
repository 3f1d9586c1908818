// The server's forms of database functions that compute their value from
// their text alone, written to give what the C++ routines give:
//
// - VELTA.SO_NUMERO: the digits 0 to 9 of the text, in order; Null when it
//   has none.
// - VELTA.CODIGO_UF_IBGE: the IBGE code of a state's abbreviation, blanks
//   and control characters around it ignored, letters of any case (ASCII);
//   Null for anything else.
//
// Each has an overload for a text, which the server inlines into the
// statement that calls it, and one for any other type, which asks the
// client as the stand-in of its kind does.
#include "platform/db/engine/pg/PgFunctionForms.h"

#include <string>

namespace velta::db::engine::pg {

namespace {

constexpr const char* kFunctionForms = R"sql(
CREATE OR REPLACE FUNCTION public.velta_so_numero(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS
$velta$ SELECT nullif(regexp_replace(p, '[^0-9]+', '', 'g'), '') $velta$;
CREATE OR REPLACE FUNCTION public.velta_so_numero(p anyelement) RETURNS text
LANGUAGE sql STABLE AS
$velta$ SELECT public.velta_call_t('VELTA.SO_NUMERO', json_build_array(p)) $velta$;
CREATE OR REPLACE FUNCTION public.velta_codigo_uf_ibge(p text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS
$velta$ SELECT (CASE translate(btrim(p, E'\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d'
                                   '\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b'
                                   '\x1c\x1d\x1e\x1f\x20'),
                             'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')
                 WHEN 'RO' THEN 11 WHEN 'AC' THEN 12 WHEN 'AM' THEN 13 WHEN 'RR' THEN 14
                 WHEN 'PA' THEN 15 WHEN 'AP' THEN 16 WHEN 'TO' THEN 17 WHEN 'MA' THEN 21
                 WHEN 'PI' THEN 22 WHEN 'CE' THEN 23 WHEN 'RN' THEN 24 WHEN 'PB' THEN 25
                 WHEN 'PE' THEN 26 WHEN 'AL' THEN 27 WHEN 'SE' THEN 28 WHEN 'BA' THEN 29
                 WHEN 'MG' THEN 31 WHEN 'ES' THEN 32 WHEN 'RJ' THEN 33 WHEN 'SP' THEN 35
                 WHEN 'PR' THEN 41 WHEN 'SC' THEN 42 WHEN 'RS' THEN 43 WHEN 'MS' THEN 50
                 WHEN 'MT' THEN 51 WHEN 'GO' THEN 52 WHEN 'DF' THEN 53 END)::numeric $velta$;
CREATE OR REPLACE FUNCTION public.velta_codigo_uf_ibge(p anyelement) RETURNS numeric
LANGUAGE sql STABLE AS
$velta$ SELECT public.velta_call_n('VELTA.CODIGO_UF_IBGE', json_build_array(p)) $velta$;
)sql";

}  // namespace

const char* ServerFunctionOf(std::string_view qualified) {
    if (qualified == "VELTA.SO_NUMERO")
        return "VELTA_SO_NUMERO";
    if (qualified == "VELTA.CODIGO_UF_IBGE")
        return "VELTA_CODIGO_UF_IBGE";
    return nullptr;
}

const char* FunctionFormsSql() {
    return kFunctionForms;
}

}  // namespace velta::db::engine::pg
