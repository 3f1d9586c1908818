// Oracle converts a text given to a function that wants a number or a date:
// ROUND('2,5'), ADD_MONTHS('31/01/2024', 1), TO_CHAR('1234,5', 'FM9G990D00')
// and the like, where the text is a column of texts or a parameter bound as
// a text (a value typed into an edit) or bound without a type. The server's
// functions take no text there; these overloads, in the schema public that
// the session's search_path puts first, read it as the file's functions do:
//
// - VELTA_TEXT_DATE is a text as a date: DD/MM/YYYY (the session's format)
//   with the time of day when given (HH24[:MI[:SS]], any punctuation between
//   the parts), the server's own ISO form (a date that went through a text),
//   or a number's text (a number bound without a type), that many days
//   after 30/12/1899 as the file keeps dates; anything else is ORA-01858;
// - a number is read with the session's separators (VELTA_TO_NUMBER); the
//   places of ROUND and the months of ADD_MONTHS are cut to whole numbers;
// - TO_CHAR of a text with a number's model formats the text's number with
//   the session's separators for D and G, with any other model the text's
//   date; TO_CHAR of a number (a parameter the server typed as one, whose
//   model the translator could not see) is VELTA_TO_CHAR_NLS with a number's
//   model, the session's separators and "#" for a number too wide, as the
//   translator writes it, and with a date's model the date that many days
//   after 30/12/1899, as the file keeps dates (a model of neither fails);
// - VELTA_DATE_ADD, which the translator writes around what it takes for a
//   number of days where a date is wanted, keeps a date as it is and reads a
//   text as VELTA_TEXT_DATE does.
//
// TRUNC is not among them: TRUNC of a text is a date, TRUNC of a number a
// number, and a parameter bound without a type would always take the text's
// overload (the server prefers texts for values of no type); the translator
// reads a text there as a date instead (VELTA_TEXT_DATE, or the parameter's
// text read in the client).
#include "platform/db/engine/pg/PgTextArguments.h"

namespace velta::db::engine::pg {

namespace {

constexpr const char* kTextArgumentForms = R"sql(
CREATE OR REPLACE FUNCTION public.velta_text_date(p text) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $velta$
DECLARE
  t text := btrim(p);
  m text[];
BEGIN
  IF t IS NULL OR t = '' THEN
    RETURN NULL;
  END IF;
  IF t ~ '^[-+]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$' THEN
    RETURN public.velta_date_add(public.velta_to_number(t), timestamp '1899-12-30');
  END IF;
  m := regexp_match(t, '^(\d{1,2})[^[:alnum:]]\s*(\d{1,2})[^[:alnum:]]\s*(\d{1,4})'
                       '(?:[^[:alnum:]]\s*(\d{1,2})(?:[^[:alnum:]]\s*(\d{1,2})'
                       '(?:[^[:alnum:]]\s*(\d{1,2}))?)?)?$');
  IF m IS NOT NULL THEN
    RETURN make_timestamp(m[3]::int, m[2]::int, m[1]::int, coalesce(m[4]::int, 0),
                          coalesce(m[5]::int, 0), coalesce(m[6]::int, 0));
  END IF;
  IF t ~ '^\d{4}-\d{2}-\d{2}([ T]\d{2}:\d{2}(:\d{2}(\.\d+)?)?)?$' THEN
    RETURN replace(t, 'T', ' ')::timestamp;
  END IF;
  RAISE EXCEPTION 'ORA-01858: a non-numeric character was found where a numeric was expected '
                  '(''%'')', p;
END $velta$;
CREATE OR REPLACE FUNCTION public.velta_date_add(p_value timestamp, p_base timestamp)
RETURNS timestamp LANGUAGE sql IMMUTABLE AS $velta$ SELECT p_value $velta$;
CREATE OR REPLACE FUNCTION public.velta_date_add(p_value double precision, p_base timestamp)
RETURNS timestamp LANGUAGE sql IMMUTABLE AS
$velta$ SELECT public.velta_date_add(p_value::numeric, p_base) $velta$;
CREATE OR REPLACE FUNCTION public.velta_date_add(p_value text, p_base timestamp)
RETURNS timestamp LANGUAGE sql STABLE AS
$velta$ SELECT public.velta_text_date(p_value) $velta$;
CREATE OR REPLACE FUNCTION public.round(p_value text) RETURNS numeric
LANGUAGE sql STABLE AS
$velta$ SELECT pg_catalog.round(public.velta_to_number(p_value)) $velta$;
CREATE OR REPLACE FUNCTION public.round(p_value numeric, p_places text) RETURNS numeric
LANGUAGE sql STABLE AS
$velta$ SELECT pg_catalog.round(p_value,
                                pg_catalog.trunc(public.velta_to_number(p_places))::integer) $velta$;
CREATE OR REPLACE FUNCTION public.round(p_value text, p_places numeric) RETURNS numeric
LANGUAGE sql STABLE AS
$velta$ SELECT pg_catalog.round(public.velta_to_number(p_value),
                                pg_catalog.trunc(p_places)::integer) $velta$;
CREATE OR REPLACE FUNCTION public.round(p_value text, p_places text) RETURNS numeric
LANGUAGE sql STABLE AS
$velta$ SELECT public.round(public.velta_to_number(p_value), p_places) $velta$;
CREATE OR REPLACE FUNCTION public.add_months(p_value timestamp, p_months numeric)
RETURNS timestamp LANGUAGE sql IMMUTABLE AS
$velta$ SELECT CASE
  WHEN date_trunc('day', p_value) = date_trunc('month', p_value) + interval '1 month - 1 day'
    THEN date_trunc('month', p_value + k) + interval '1 month - 1 day'
         + (p_value OPERATOR(pg_catalog.-) date_trunc('day', p_value))
  ELSE p_value + k END
  FROM (SELECT pg_catalog.trunc(p_months)::integer * interval '1 month' AS k) AS months $velta$;
CREATE OR REPLACE FUNCTION public.add_months(p_value timestamp, p_months text)
RETURNS timestamp LANGUAGE sql STABLE AS
$velta$ SELECT public.add_months(p_value, public.velta_to_number(p_months)) $velta$;
CREATE OR REPLACE FUNCTION public.add_months(p_value text, p_months numeric)
RETURNS timestamp LANGUAGE sql STABLE AS
$velta$ SELECT public.add_months(public.velta_text_date(p_value), p_months) $velta$;
CREATE OR REPLACE FUNCTION public.add_months(p_value text, p_months integer)
RETURNS timestamp LANGUAGE sql STABLE AS
$velta$ SELECT public.add_months(public.velta_text_date(p_value), p_months::numeric) $velta$;
CREATE OR REPLACE FUNCTION public.add_months(p_value text, p_months text)
RETURNS timestamp LANGUAGE sql STABLE AS
$velta$ SELECT public.add_months(public.velta_text_date(p_value),
                                 public.velta_to_number(p_months)) $velta$;
CREATE OR REPLACE FUNCTION public.velta_number_model(p_model text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS
$velta$ SELECT upper(p_model) ~ '^(FM)?S?[09DG.,$]*[09][09DG.,$]*(MI|S)?$' $velta$;
CREATE OR REPLACE FUNCTION public.to_char(p_value numeric, p_model text) RETURNS text
LANGUAGE sql STABLE AS
$velta$ SELECT CASE WHEN public.velta_number_model(p_model)
                    THEN public.velta_to_char_nls(p_value, p_model)
                    ELSE public.to_char(public.velta_date_add(p_value, '1899-12-30'), p_model)
               END $velta$;
CREATE OR REPLACE FUNCTION public.to_char(p_value double precision, p_model text) RETURNS text
LANGUAGE sql STABLE AS $velta$ SELECT public.to_char(p_value::numeric, p_model) $velta$;
CREATE OR REPLACE FUNCTION public.to_char(p_value text, p_model text) RETURNS text
LANGUAGE sql STABLE AS
$velta$ SELECT CASE WHEN public.velta_number_model(p_model)
                    THEN public.velta_to_char_nls(public.velta_to_number(p_value), p_model)
                    ELSE public.to_char(public.velta_text_date(p_value), p_model) END $velta$;
)sql";

}  // namespace

const char* TextArgumentFormsSql() {
    return kTextArgumentForms;
}

}  // namespace velta::db::engine::pg
