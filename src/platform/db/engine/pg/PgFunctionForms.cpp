// The server's forms of database functions that compute their value from
// their text alone, written to give what the C++ routines give:
//
// - VELTA.SO_NUMERO: the digits 0 to 9 of the text, in order; Null when it
//   has none.
// - VELTA.CODIGO_UF_IBGE: the IBGE code of a state's abbreviation, blanks
//   and control characters around it ignored, letters of any case (ASCII);
//   Null for anything else.
//   Each has an overload for a text, which the server inlines into the
//   statement that calls it, and one for any other type, which asks the
//   client as the stand-in of its kind does.
// - VELTA_PDV.DATAVIGENCIANOTATECNICA(code, company, model, version,
//   environment): the date a technical note comes into force for the
//   company's state (a row of the state first, then one for every state;
//   the earliest of them), model ("55" when none is given) and environment
//   (its first letter, "P" when none is given), the texts without the blanks
//   and control characters around them. Given the stand-in's array of
//   arguments: one that is not a text (or, for the company, a number), or a
//   text the client would read as a date, goes to the client's routine.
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
CREATE OR REPLACE FUNCTION public.velta_trim_blanks(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS
$velta$ SELECT btrim(p, E'\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f'
                        '\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f\x20')
$velta$;
CREATE OR REPLACE FUNCTION public.velta_ascii_upper(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS
$velta$ SELECT translate(p, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ') $velta$;
CREATE OR REPLACE FUNCTION public.velta_codigo_uf_ibge(p text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS
$velta$ SELECT (CASE public.velta_ascii_upper(public.velta_trim_blanks(p))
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
CREATE OR REPLACE FUNCTION public.velta_datavigencianotatecnica(p_args json)
RETURNS oracle.date LANGUAGE plpgsql STABLE AS $velta$
DECLARE
  v_codigo text;
  v_modelo text;
  v_versao text;
  v_ambiente text;
  v_data oracle.date;
BEGIN
  IF json_typeof(p_args) IS DISTINCT FROM 'array' OR json_array_length(p_args) <> 5
     OR json_typeof(p_args->1) NOT IN ('number', 'null')
     OR json_typeof(p_args->0) NOT IN ('string', 'null')
     OR json_typeof(p_args->2) NOT IN ('string', 'null')
     OR json_typeof(p_args->3) NOT IN ('string', 'null')
     OR json_typeof(p_args->4) NOT IN ('string', 'null')
     OR concat_ws(chr(10), p_args->>0, p_args->>2, p_args->>3, p_args->>4)
        ~ '(^|\n)\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}' THEN
    RETURN public.velta_call_d('VELTA_PDV.DATAVIGENCIANOTATECNICA', p_args);
  END IF;
  v_codigo := nullif(public.velta_trim_blanks(p_args->>0), '');
  v_modelo := CASE WHEN nullif(p_args->>2, '') IS NULL THEN '55'
                   ELSE nullif(public.velta_trim_blanks(p_args->>2), '') END;
  v_versao := nullif(public.velta_trim_blanks(p_args->>3), '');
  v_ambiente := coalesce(left(nullif(public.velta_ascii_upper(
                                       public.velta_trim_blanks(p_args->>4)), ''), 1), 'P');
  SELECT v.data_vigencia INTO v_data FROM velta_pdv.nota_tecnica_vigencia v
   WHERE v.codigo_nota = v_codigo AND v.versao = v_versao
     AND coalesce(v.modelo_documento, v_modelo) = v_modelo
     AND coalesce(v.ambiente, v_ambiente) = v_ambiente
     AND (v.uf IS NULL OR v.uf = (SELECT e.uf FROM velta_fis.empresa e
                                   WHERE e.codigo_empresa = (p_args->>1)::numeric))
   ORDER BY CASE WHEN v.uf IS NULL THEN 1 ELSE 0 END, v.data_vigencia
   LIMIT 1;
  RETURN v_data;
END $velta$;
)sql";

const ServerFunction kSoNumero{"VELTA_SO_NUMERO", false};
const ServerFunction kCodigoUfIbge{"VELTA_CODIGO_UF_IBGE", false};
const ServerFunction kDataVigencia{"VELTA_DATAVIGENCIANOTATECNICA", true};

}  // namespace

const ServerFunction* ServerFunctionOf(std::string_view qualified) {
    if (qualified == "VELTA.SO_NUMERO")
        return &kSoNumero;
    if (qualified == "VELTA.CODIGO_UF_IBGE")
        return &kCodigoUfIbge;
    if (qualified == "VELTA_PDV.DATAVIGENCIANOTATECNICA")
        return &kDataVigencia;
    return nullptr;
}

const char* FunctionFormsSql() {
    return kFunctionForms;
}

}  // namespace velta::db::engine::pg
