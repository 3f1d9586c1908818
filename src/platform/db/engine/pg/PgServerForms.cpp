// Oracle's forms that the server lacks or writes otherwise, as server
// objects of the database (installed with the stand-ins of PgCalls.h):
//
// - VELTA_SYSTIMESTAMP is SYSTIMESTAMP: the connection's clock (velta.clock)
//   or the server's, with milliseconds.
// - The difference of two dates is a number of days, as in Oracle, also
//   where one side is a timestamp (TRUNC(date), date + n: orafce's results,
//   whose difference the server makes an interval); a number plus a date is
//   a date.
// - TO_CHAR of a date is Oracle's in the session's language: Portuguese
//   names of months and days, FM switching the padding for the rest of the
//   model, as the file writes it (dialect/Formats.cpp).
// - A number compared with a text, or added to one, takes the text's number
//   (ORA-01722 when it is none), as in Oracle; the server has no such
//   operators. They are plain SQL functions, which the planner inlines: an
//   index of the column still serves.
// - TO_DATE(text, model) refuses what Oracle refuses, naming the fault as
//   Oracle does: the server's reading (orafce's, the server's TO_TIMESTAMP)
//   tells neither the field at fault (a day past its month's end, a day above
//   31, month 13 are all "out of range") nor the model, and reads a day, a
//   month or a year of zero as one not given (00/01/2024 is 01/01/2024). Its
//   refusals, and a zero in a day, month or year of a model of numbers apart
//   (DD/MM/YYYY HH24:MI), go to the client as VELTA_DATE_FAULT with the text
//   and the model, which the client reads as the file does (the fault's
//   ORA- code, dialect/Formats.h). A model whose fields run together
//   (YYYYMMDD) keeps the server's reading of a zero.
// - GROUP_CONCAT is the file's aggregate: texts joined by a comma, or by the
//   separator given.
// - VELTA_ROWID_KEY gives a row written without its INTEGER PRIMARY KEY the
//   greatest key of the table plus one, as the file does (the trigger the
//   translator makes with such a table); writers of the table take turns for
//   it until their transactions end.
//
// They live in the schema public, which the session's search_path puts
// before the server's own (pg_catalog).
#include "platform/db/engine/pg/PgServerForms.h"

namespace velta::db::engine::pg {

namespace {

constexpr const char* kServerForms = R"sql(
CREATE OR REPLACE FUNCTION public.velta_systimestamp() RETURNS timestamp
LANGUAGE sql VOLATILE AS
$velta$ SELECT coalesce(nullif(current_setting('velta.clock', true), '')::timestamp,
                        date_trunc('milliseconds', clock_timestamp()::timestamp)) $velta$;
CREATE OR REPLACE FUNCTION public.velta_date_diff(a timestamp, b timestamp)
RETURNS double precision LANGUAGE sql IMMUTABLE AS
$velta$ SELECT extract(epoch FROM a OPERATOR(pg_catalog.-) b)::double precision / 86400 $velta$;
CREATE OR REPLACE FUNCTION public.velta_date_diff(a oracle.date, b oracle.date)
RETURNS double precision LANGUAGE sql IMMUTABLE AS
$velta$ SELECT public.velta_date_diff(a::timestamp, b::timestamp) $velta$;
CREATE OR REPLACE FUNCTION public.velta_date_add(n numeric, d timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS
$velta$ SELECT d OPERATOR(pg_catalog.+) n * interval '1 day' $velta$;
DO $velta$
BEGIN
  IF to_regoperator('public.-(timestamp without time zone,timestamp without time zone)')
     IS NULL THEN
    CREATE OPERATOR public.- (LEFTARG = timestamp, RIGHTARG = timestamp,
                              FUNCTION = public.velta_date_diff);
  END IF;
  -- orafce's own subtracts timestamps, which the one above now answers.
  IF to_regoperator('public.-(oracle.date,oracle.date)') IS NULL THEN
    CREATE OPERATOR public.- (LEFTARG = oracle.date, RIGHTARG = oracle.date,
                              FUNCTION = public.velta_date_diff);
  END IF;
  IF to_regoperator('public.+(numeric,timestamp without time zone)') IS NULL THEN
    CREATE OPERATOR public.+ (LEFTARG = numeric, RIGHTARG = timestamp,
                              FUNCTION = public.velta_date_add);
  END IF;
END $velta$;
CREATE OR REPLACE FUNCTION public.velta_date_name(p_name text, p_part text) RETURNS text
LANGUAGE sql IMMUTABLE AS
$velta$ SELECT CASE
  WHEN left(p_part, 1) = lower(left(p_part, 1))
    THEN lower(translate(p_name, 'ÇÁ', 'çá'))
  WHEN length(p_part) < 2 OR substr(p_part, 2, 1) = lower(substr(p_part, 2, 1))
    THEN left(p_name, 1) || lower(translate(substr(p_name, 2), 'ÇÁ', 'çá'))
  ELSE p_name END $velta$;
CREATE OR REPLACE FUNCTION public.velta_date_number(p_value integer, p_width integer,
                                                    p_fm boolean) RETURNS text
LANGUAGE sql IMMUTABLE AS
$velta$ SELECT CASE WHEN p_fm OR length(p_value::text) >= p_width THEN p_value::text
                    ELSE lpad(p_value::text, p_width, '0') END $velta$;
CREATE OR REPLACE FUNCTION public.to_char(p_value timestamp, p_model text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $velta$
DECLARE
  k_months CONSTANT text[] := ARRAY['JANEIRO', 'FEVEREIRO', 'MARÇO', 'ABRIL', 'MAIO', 'JUNHO',
    'JULHO', 'AGOSTO', 'SETEMBRO', 'OUTUBRO', 'NOVEMBRO', 'DEZEMBRO'];
  k_months3 CONSTANT text[] := ARRAY['JAN', 'FEV', 'MAR', 'ABR', 'MAI', 'JUN', 'JUL', 'AGO',
    'SET', 'OUT', 'NOV', 'DEZ'];
  k_days CONSTANT text[] := ARRAY['DOMINGO', 'SEGUNDA-FEIRA', 'TERÇA-FEIRA', 'QUARTA-FEIRA',
    'QUINTA-FEIRA', 'SEXTA-FEIRA', 'SÁBADO'];
  k_days3 CONSTANT text[] := ARRAY['DOM', 'SEG', 'TER', 'QUA', 'QUI', 'SEX', 'SÁB'];
  u text := upper(p_model);
  n integer := length(p_model);
  r text := '';
  fm boolean := false;
  i integer := 1;
  e integer;
  y integer; m integer; d integer; hh integer; mi integer; ss integer;
  dow integer; doy integer; name text;
BEGIN
  IF p_value IS NULL OR p_model IS NULL THEN
    RETURN NULL;
  END IF;
  y := extract(year FROM p_value);
  m := extract(month FROM p_value);
  d := extract(day FROM p_value);
  hh := extract(hour FROM p_value);
  mi := extract(minute FROM p_value);
  ss := floor(extract(second FROM p_value));
  dow := extract(dow FROM p_value) + 1;
  doy := extract(doy FROM p_value);
  WHILE i <= n LOOP
    IF substr(p_model, i, 1) = '"' THEN
      e := strpos(substr(p_model, i + 1), '"');
      IF e = 0 THEN
        r := r || substr(p_model, i + 1);
        i := n + 1;
      ELSE
        r := r || substr(p_model, i + 1, e - 1);
        i := i + e + 1;
      END IF;
    ELSIF substr(u, i, 2) = 'FM' THEN
      fm := NOT fm; i := i + 2;
    ELSIF substr(u, i, 4) IN ('YYYY', 'RRRR') THEN
      r := r || public.velta_date_number(y, 4, fm); i := i + 4;
    ELSIF substr(u, i, 3) = 'YYY' THEN
      r := r || public.velta_date_number(y % 1000, 3, fm); i := i + 3;
    ELSIF substr(u, i, 2) IN ('YY', 'RR') THEN
      r := r || public.velta_date_number(y % 100, 2, fm); i := i + 2;
    ELSIF substr(u, i, 5) = 'MONTH' THEN
      name := public.velta_date_name(k_months[m], substr(p_model, i, 2));
      r := r || CASE WHEN fm THEN name ELSE rpad(name, 9) END; i := i + 5;
    ELSIF substr(u, i, 3) = 'MON' THEN
      r := r || public.velta_date_name(k_months3[m], substr(p_model, i, 2)); i := i + 3;
    ELSIF substr(u, i, 2) = 'MM' THEN
      r := r || public.velta_date_number(m, 2, fm); i := i + 2;
    ELSIF substr(u, i, 2) = 'MI' THEN
      r := r || public.velta_date_number(mi, 2, fm); i := i + 2;
    ELSIF substr(u, i, 3) = 'DAY' THEN
      name := public.velta_date_name(k_days[dow], substr(p_model, i, 2));
      r := r || CASE WHEN fm THEN name ELSE rpad(name, 13) END; i := i + 3;
    ELSIF substr(u, i, 3) = 'DDD' THEN
      r := r || public.velta_date_number(doy, 3, fm); i := i + 3;
    ELSIF substr(u, i, 2) = 'DD' THEN
      r := r || public.velta_date_number(d, 2, fm); i := i + 2;
    ELSIF substr(u, i, 2) = 'DY' THEN
      r := r || public.velta_date_name(k_days3[dow], substr(p_model, i, 2)); i := i + 2;
    ELSIF substr(u, i, 1) = 'D' THEN
      r := r || dow::text; i := i + 1;
    ELSIF substr(u, i, 4) = 'HH24' THEN
      r := r || public.velta_date_number(hh, 2, fm); i := i + 4;
    ELSIF substr(u, i, 2) = 'HH' THEN
      r := r || public.velta_date_number(CASE WHEN hh % 12 = 0 THEN 12 ELSE hh % 12 END, 2, fm);
      i := i + CASE WHEN substr(u, i, 4) = 'HH12' THEN 4 ELSE 2 END;
    ELSIF substr(u, i, 5) = 'SSSSS' THEN
      r := r || public.velta_date_number(hh * 3600 + mi * 60 + ss, 5, fm); i := i + 5;
    ELSIF substr(u, i, 2) = 'SS' THEN
      r := r || public.velta_date_number(ss, 2, fm); i := i + 2;
    ELSIF substr(u, i, 2) IN ('AM', 'PM') THEN
      r := r || CASE WHEN hh < 12 THEN 'AM' ELSE 'PM' END; i := i + 2;
    ELSIF substr(u, i, 1) = 'Q' THEN
      r := r || ((m - 1) / 3 + 1)::text; i := i + 1;
    ELSIF substr(u, i, 2) = 'WW' THEN
      r := r || public.velta_date_number((doy - 1) / 7 + 1, 2, fm); i := i + 2;
    ELSIF substr(u, i, 1) = 'J' THEN
      r := r || pg_catalog.to_char(p_value, 'J'); i := i + 1;
    ELSIF substr(u, i, 1) = 'Y' THEN
      r := r || public.velta_date_number(y % 10, 1, fm); i := i + 1;
    ELSIF substr(u, i, 1) ~ '[[:alpha:]]' THEN
      RAISE EXCEPTION 'ORA-01821: date format not recognized';
    ELSE
      r := r || substr(p_model, i, 1); i := i + 1;
    END IF;
  END LOOP;
  RETURN r;
END $velta$;
CREATE OR REPLACE FUNCTION public.velta_concat_step(p_list text, p_value text, p_separator text)
RETURNS text LANGUAGE sql IMMUTABLE AS
$velta$ SELECT CASE WHEN p_value IS NULL THEN p_list WHEN p_list IS NULL THEN p_value
                    ELSE p_list || p_separator || p_value END $velta$;
CREATE OR REPLACE FUNCTION public.velta_concat_step(p_list text, p_value text) RETURNS text
LANGUAGE sql IMMUTABLE AS $velta$ SELECT public.velta_concat_step(p_list, p_value, ',') $velta$;
CREATE OR REPLACE FUNCTION public.velta_concat_step(p_list text, p_value numeric,
                                                    p_separator text)
RETURNS text LANGUAGE sql IMMUTABLE AS
$velta$ SELECT public.velta_concat_step(p_list, trim_scale(p_value)::text, p_separator) $velta$;
CREATE OR REPLACE FUNCTION public.velta_concat_step(p_list text, p_value numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS
$velta$ SELECT public.velta_concat_step(p_list, trim_scale(p_value)::text, ',') $velta$;
CREATE OR REPLACE AGGREGATE public.group_concat(text)
  (SFUNC = public.velta_concat_step, STYPE = text);
CREATE OR REPLACE AGGREGATE public.group_concat(text, text)
  (SFUNC = public.velta_concat_step, STYPE = text);
CREATE OR REPLACE AGGREGATE public.group_concat(numeric)
  (SFUNC = public.velta_concat_step, STYPE = text);
CREATE OR REPLACE AGGREGATE public.group_concat(numeric, text)
  (SFUNC = public.velta_concat_step, STYPE = text);
DO $velta$
DECLARE
  op text;
  f text;
BEGIN
  FOREACH op IN ARRAY ARRAY['=', '<>', '<', '<=', '>', '>='] LOOP
    f := 'velta_cmp_' || CASE op WHEN '=' THEN 'eq' WHEN '<>' THEN 'ne' WHEN '<' THEN 'lt'
                                  WHEN '<=' THEN 'le' WHEN '>' THEN 'gt' ELSE 'ge' END;
    EXECUTE format('CREATE OR REPLACE FUNCTION public.%I(a numeric, b text) RETURNS boolean '
                   'LANGUAGE sql IMMUTABLE AS $f$ SELECT a OPERATOR(pg_catalog.%s) b::numeric $f$',
                   f, op);
    EXECUTE format('CREATE OR REPLACE FUNCTION public.%I(a text, b numeric) RETURNS boolean '
                   'LANGUAGE sql IMMUTABLE AS $f$ SELECT a::numeric OPERATOR(pg_catalog.%s) b $f$',
                   f, op);
    IF to_regoperator(format('public.%s(numeric,text)', op)) IS NULL THEN
      EXECUTE format('CREATE OPERATOR public.%s (LEFTARG = numeric, RIGHTARG = text, '
                     'FUNCTION = public.%I)', op, f);
    END IF;
    IF to_regoperator(format('public.%s(text,numeric)', op)) IS NULL THEN
      EXECUTE format('CREATE OPERATOR public.%s (LEFTARG = text, RIGHTARG = numeric, '
                     'FUNCTION = public.%I)', op, f);
    END IF;
  END LOOP;
  -- Arithmetic of a text and a number: the text's number.
  FOREACH op IN ARRAY ARRAY['+', '-', '*', '/'] LOOP
    f := 'velta_arith_' || CASE op WHEN '+' THEN 'add' WHEN '-' THEN 'sub' WHEN '*' THEN 'mul'
                                    ELSE 'div' END;
    EXECUTE format('CREATE OR REPLACE FUNCTION public.%I(a numeric, b text) RETURNS numeric '
                   'LANGUAGE sql IMMUTABLE AS $f$ SELECT a OPERATOR(pg_catalog.%s) b::numeric $f$',
                   f, op);
    EXECUTE format('CREATE OR REPLACE FUNCTION public.%I(a text, b numeric) RETURNS numeric '
                   'LANGUAGE sql IMMUTABLE AS $f$ SELECT a::numeric OPERATOR(pg_catalog.%s) b $f$',
                   f, op);
    IF to_regoperator(format('public.%s(numeric,text)', op)) IS NULL THEN
      EXECUTE format('CREATE OPERATOR public.%s (LEFTARG = numeric, RIGHTARG = text, '
                     'FUNCTION = public.%I)', op, f);
    END IF;
    IF to_regoperator(format('public.%s(text,numeric)', op)) IS NULL THEN
      EXECUTE format('CREATE OPERATOR public.%s (LEFTARG = text, RIGHTARG = numeric, '
                     'FUNCTION = public.%I)', op, f);
    END IF;
  END LOOP;
END $velta$;
CREATE OR REPLACE FUNCTION public.velta_zero_date_field(p_text text, p_model text)
RETURNS boolean LANGUAGE plpgsql IMMUTABLE AS $velta$
DECLARE
  fields text[] := ARRAY(SELECT f[1] FROM regexp_matches(
                           replace(upper(p_model), 'FM', ''), '[A-Z0-9]+', 'g') AS f);
  parts text[] := ARRAY(SELECT g[1] FROM regexp_matches(p_text, '[0-9]+', 'g') AS g);
BEGIN
  IF EXISTS (SELECT 1 FROM unnest(fields) AS f(name)
              WHERE f.name NOT IN ('DD', 'MM', 'YYYY', 'RRRR', 'YY', 'RR', 'HH', 'HH12', 'HH24',
                                   'MI', 'SS')) THEN
    RETURN false;
  END IF;
  FOR k IN 1 .. least(cardinality(fields), cardinality(parts)) LOOP
    IF fields[k] IN ('DD', 'MM', 'YYYY', 'RRRR') AND parts[k] ~ '^0+$' THEN
      RETURN true;
    END IF;
  END LOOP;
  RETURN false;
END $velta$;
CREATE OR REPLACE FUNCTION public.to_date(p_text text, p_model text) RETURNS oracle.date
LANGUAGE plpgsql STABLE STRICT AS $velta$
DECLARE
  r oracle.date;
BEGIN
  BEGIN
    r := oracle.to_date(p_text, p_model);
  EXCEPTION WHEN invalid_datetime_format OR datetime_field_overflow THEN
    RAISE EXCEPTION 'VELTA_DATE_FAULT' USING DETAIL = p_text, HINT = p_model;
  END;
  IF (extract(day FROM r) = 1 OR extract(month FROM r) = 1 OR r < timestamp '0001-01-01')
     AND public.velta_zero_date_field(p_text, p_model) THEN
    RAISE EXCEPTION 'VELTA_DATE_FAULT' USING DETAIL = p_text, HINT = p_model;
  END IF;
  RETURN r;
END $velta$;
CREATE OR REPLACE FUNCTION public.velta_rowid_key() RETURNS trigger
LANGUAGE plpgsql VOLATILE AS $velta$
DECLARE
  k numeric;
BEGIN
  IF to_jsonb(NEW) ->> TG_ARGV[0] IS NULL THEN
    PERFORM pg_advisory_xact_lock(hashtext('velta_rowid_key'),
                                  hashtext(TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME));
    EXECUTE format('SELECT coalesce(max(%I), 0) + 1 FROM %I.%I', TG_ARGV[0], TG_TABLE_SCHEMA,
                   TG_TABLE_NAME) INTO k;
    NEW := jsonb_populate_record(NEW, jsonb_build_object(TG_ARGV[0], k));
  END IF;
  RETURN NEW;
END $velta$;
)sql";

}  // namespace

const char* ServerFormsSql() {
    return kServerForms;
}

}  // namespace velta::db::engine::pg
