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
// - The note's ICMS totals (VELTA_FIS.BASE_ICMS, VALOR_ICMS and their
//   substitution forms, and the inbound ones): the sum of one column over
//   the note's rows of tax type 1, 0 when it has none, without the trailing
//   zeros a number the client gives back has not. A number names the note;
//   a key of another type goes to the client's routine.
// - The NF-e's texts of a row's values, given the stand-in's array of
//   arguments: VELTA.COMPLETAR_IE, VELTA_NFE.DATA_HORA_UF,
//   VELTA_NFE.MONTA_CHAVE_ACESSO, VELTA_NFE.DESCRICAO_SITUACAO and
//   DESCRICAO_FORMA_EMISSAO, VELTA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE;
//   and of a note's rows: the operations of VELTA_VEN.CONCATENA_CFOP_SAIDA
//   (and of the inbound VELTA_MAT.CONCATENA_CFOP_ENTRADA) and the typed line
//   of VELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA. Each reads texts,
//   whole numbers under 10^15 that are not negative, and dates in the
//   server's form without a fraction of a second (velta_args_are: s a text
//   the client would not read as a date, n such a number, i one under 2^31,
//   d such a date, x a text or a number, * anything); any other argument
//   goes to the client's routine.
#include "platform/db/engine/pg/PgFunctionForms.h"

#include <algorithm>
#include <string>
#include <string_view>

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
CREATE OR REPLACE FUNCTION public.velta_args_are(p_args json, p_kinds text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE AS $velta$
DECLARE
  v json;
  v_type text;
  v_number numeric;
  v_bad boolean;
BEGIN
  IF json_typeof(p_args) IS DISTINCT FROM 'array'
     OR json_array_length(p_args) <> length(p_kinds) THEN
    RETURN false;
  END IF;
  FOR i IN 0 .. length(p_kinds) - 1 LOOP
    v := p_args->i;
    v_type := json_typeof(v);
    CONTINUE WHEN v_type = 'null' OR substr(p_kinds, i + 1, 1) = '*';
    IF v_type = 'number' THEN
      v_number := (v#>>'{}')::numeric;
    END IF;
    v_bad := CASE substr(p_kinds, i + 1, 1)
         WHEN 's' THEN v_type <> 'string' OR (v#>>'{}') ~ '^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}'
         WHEN 'd' THEN v_type <> 'string'
                       OR (v#>>'{}') !~ '^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}$'
         WHEN 'n' THEN v_type <> 'number' OR v_number <> trunc(v_number) OR v_number < 0
                       OR v_number >= 1e15
         WHEN 'i' THEN v_type <> 'number' OR v_number <> trunc(v_number) OR v_number < 0
                       OR v_number > 2147483647
         WHEN 'x' THEN CASE WHEN v_type = 'number'
                            THEN v_number <> trunc(v_number) OR v_number < 0 OR v_number >= 1e15
                            ELSE v_type <> 'string'
                                 OR (v#>>'{}') ~ '^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}' END
         ELSE true END;
    IF v_bad THEN
      RETURN false;
    END IF;
  END LOOP;
  RETURN true;
END $velta$;
CREATE OR REPLACE FUNCTION public.velta_arg_text(p json) RETURNS text
LANGUAGE sql IMMUTABLE AS
$velta$ SELECT CASE json_typeof(p) WHEN 'number' THEN trunc((p#>>'{}')::numeric)::text
                                   WHEN 'string' THEN p#>>'{}' ELSE '' END $velta$;
CREATE OR REPLACE FUNCTION public.velta_zero_width(p text, p_width int) RETURNS text
LANGUAGE sql IMMUTABLE AS
$velta$ SELECT CASE WHEN length(p) > p_width THEN right(p, p_width)
                    ELSE lpad(p, p_width, '0') END $velta$;
CREATE OR REPLACE FUNCTION public.velta_completar_ie_of(p_args json) RETURNS text
LANGUAGE plpgsql STABLE AS $velta$
DECLARE
  v_ie text;
  v_digitos text;
BEGIN
  v_ie := public.velta_ascii_upper(public.velta_trim_blanks(coalesce(p_args->>0, '')));
  IF strpos(v_ie, 'ISENTO') > 0 THEN
    RETURN 'ISENTO';
  END IF;
  v_digitos := regexp_replace(v_ie, '[^0-9]+', '', 'g');
  IF v_digitos <> '' THEN
    RETURN v_digitos;
  END IF;
  RETURN CASE WHEN public.velta_ascii_upper(public.velta_trim_blanks(p_args->>2)) = 'J'
              THEN 'ISENTO' ELSE ' ' END;
END $velta$;
CREATE OR REPLACE FUNCTION public.velta_data_hora_uf_of(p_args json) RETURNS text
LANGUAGE plpgsql STABLE AS $velta$
BEGIN
  RETURN (p_args->>0)
         || CASE public.velta_ascii_upper(public.velta_trim_blanks(p_args->>1))
              WHEN 'AC' THEN '-05:00'
              WHEN 'AM' THEN '-04:00' WHEN 'MT' THEN '-04:00' WHEN 'MS' THEN '-04:00'
              WHEN 'RO' THEN '-04:00' WHEN 'RR' THEN '-04:00'
              ELSE '-03:00' END;
END $velta$;
CREATE OR REPLACE FUNCTION public.velta_monta_chave_acesso_of(p_args json) RETURNS text
LANGUAGE plpgsql STABLE AS $velta$
DECLARE
  v_cuf text;
  v_documento text;
  v_modelo text;
  v_serie text;
  v_chave text;
  v_soma int := 0;
  v_peso int := 2;
  v_dv int;
BEGIN
  v_cuf := regexp_replace(public.velta_arg_text(p_args->0), '[^0-9]+', '', 'g');
  v_documento := regexp_replace(public.velta_arg_text(p_args->2), '[^0-9]+', '', 'g');
  IF json_typeof(p_args->1) = 'null' OR v_cuf = '' OR v_documento = ''
     OR json_typeof(p_args->5) = 'null' THEN
    RETURN NULL;
  END IF;
  v_modelo := coalesce(nullif(regexp_replace(public.velta_arg_text(p_args->3), '[^0-9]+', '',
                                             'g'), ''), '55');
  v_serie := coalesce(nullif(regexp_replace(public.velta_arg_text(p_args->4), '[^0-9]+', '',
                                            'g'), ''), '0');
  v_chave := public.velta_zero_width(v_cuf, 2)
             || substr(p_args->>1, 3, 2) || substr(p_args->>1, 6, 2)
             || public.velta_zero_width(v_documento, 14)
             || public.velta_zero_width(v_modelo, 2)
             || public.velta_zero_width(v_serie, 3)
             || public.velta_zero_width(public.velta_arg_text(p_args->5), 9)
             || public.velta_zero_width(coalesce(nullif(public.velta_arg_text(p_args->6), ''),
                                                 '0'), 1)
             || public.velta_zero_width((coalesce(trunc((p_args->>7)::numeric), 0)
                                         % 100000000)::text, 8);
  FOR i IN REVERSE length(v_chave) .. 1 LOOP
    v_soma := v_soma + (ascii(substr(v_chave, i, 1)) - 48) * v_peso;
    v_peso := CASE WHEN v_peso = 9 THEN 2 ELSE v_peso + 1 END;
  END LOOP;
  v_dv := 11 - v_soma % 11;
  RETURN v_chave || CASE WHEN v_dv >= 10 THEN 0 ELSE v_dv END;
END $velta$;
CREATE OR REPLACE FUNCTION public.velta_descricao_situacao_of(p_args json) RETURNS text
LANGUAGE plpgsql STABLE AS $velta$
DECLARE
  v_letra text;
BEGIN
  v_letra := nullif(p_args->>0, '');
  IF v_letra IS NULL THEN
    RETURN NULL;
  END IF;
  IF json_array_length(p_args) = 2 AND p_args->>1 = 'NE' THEN
    RETURN CASE v_letra WHEN 'A' THEN 'ABERTA' WHEN 'D' THEN 'DIVERGÊNCIAS'
                        WHEN 'V' THEN 'ADVERTÊNCIAS' WHEN 'C' THEN 'CANCELADA'
                        WHEN 'R' THEN 'DENEGADA' WHEN 'O' THEN 'AG. ANÁLISE'
                        WHEN 'L' THEN 'ANALISADO' ELSE 'FECHADA' END;
  END IF;
  RETURN CASE v_letra WHEN 'D' THEN 'Digitação' WHEN 'P' THEN 'Processamento'
                      WHEN 'A' THEN 'Autorizada' WHEN 'C' THEN 'Cancelada'
                      WHEN 'G' THEN 'Denegada' WHEN 'E' THEN 'Rejeitada'
                      WHEN 'X' THEN 'Inutilizada' WHEN 'I' THEN 'Impressa'
                      WHEN 'R' THEN 'Devolvida' ELSE v_letra END;
END $velta$;
CREATE OR REPLACE FUNCTION public.velta_descricao_forma_emissao_of(p_args json) RETURNS text
LANGUAGE plpgsql STABLE AS $velta$
DECLARE
  v_forma numeric;
BEGIN
  v_forma := (p_args->>0)::numeric;
  RETURN CASE v_forma WHEN 1 THEN 'Normal' WHEN 2 THEN 'Contingência FS'
                      WHEN 3 THEN 'Contingência SCAN' WHEN 4 THEN 'Contingência EPEC'
                      WHEN 5 THEN 'Contingência FS-DA' WHEN 6 THEN 'Contingência SVC-AN'
                      WHEN 7 THEN 'Contingência SVC-RS' WHEN 9 THEN 'Contingência off-line'
                      ELSE trunc(v_forma)::text END;
END $velta$;
CREATE OR REPLACE FUNCTION public.velta_formata_codigo_cedente_of(p_args json) RETURNS text
LANGUAGE plpgsql STABLE AS $velta$
BEGIN
  RETURN nullif(replace(p_args->>1, ' ', ''), '');
END $velta$;
CREATE OR REPLACE FUNCTION public.velta_linha_digitavel_nota_of(p_args json) RETURNS text
LANGUAGE plpgsql STABLE AS $velta$
DECLARE
  v_nota numeric;
  v_linha text;
BEGIN
  v_nota := (p_args->>0)::numeric;
  SELECT nf.linha_digitavel INTO v_linha FROM velta_nfe.nota_fiscal nf
   WHERE (nf.sequencial_nota = v_nota
          OR nf.id_nota_fiscal IN (SELECT ns.id_nota_fiscal FROM velta_mat.nota_saida ns
                                    WHERE ns.sequencial_nota_saida = v_nota))
     AND nf.linha_digitavel IS NOT NULL
   LIMIT 1;
  IF coalesce(v_linha, '') <> '' THEN
    RETURN v_linha;
  END IF;
  SELECT string_agg(tr.linha_digitavel, '; ' ORDER BY tr.data_vencimento, tr.numero_titulo)
    INTO v_linha
    FROM velta_fin.titulo_receber tr
    JOIN velta_fin.relacionamento_titulo_receber rt
      ON rt.sequencial_titulo_receber = tr.sequencial_titulo_receber
   WHERE rt.sequencial_nota_saida = v_nota AND tr.linha_digitavel IS NOT NULL;
  RETURN nullif(v_linha, '');
END $velta$;
CREATE OR REPLACE FUNCTION public.velta_concatena_cfop(p_key numeric, p_inbound boolean)
RETURNS text LANGUAGE plpgsql STABLE AS $velta$
DECLARE
  v_texto text;
BEGIN
  SELECT string_agg(trunc(coalesce(x.codigo, 0))::text
                    || coalesce(' - ' || nullif(public.velta_trim_blanks(x.descricao), ''), ''),
                    ' / ' ORDER BY x.codigo)
    INTO v_texto
    FROM (SELECT DISTINCT t.codigo_natureza_operacao codigo, n.descricao
            FROM velta_fis.tributacao_saida t
            LEFT JOIN velta_mat.natureza_operacao n
              ON n.codigo_natureza_operacao = trunc(t.codigo_natureza_operacao)
           WHERE NOT p_inbound AND t.sequencial_nota_saida = p_key
          UNION
          SELECT DISTINCT t.codigo_natureza_operacao, n.descricao
            FROM velta_mat.tributacao_entrada t
            LEFT JOIN velta_mat.natureza_operacao n
              ON n.codigo_natureza_operacao = trunc(t.codigo_natureza_operacao)
           WHERE p_inbound AND t.sequencial_nota_entrada = p_key) x;
  RETURN v_texto;
END $velta$;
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

// The forms given the stand-in's array of arguments: the kinds of arguments
// each reads (velta_args_are; "s|ss" either), and its value's expression.
struct ArrayForm {
    const char* qualified;
    ServerFunction form;
    const char* kinds;
    const char* value;
};
const ArrayForm kArrayForms[] = {
    {"VELTA.COMPLETAR_IE",
     {"VELTA_COMPLETAR_IE", true},
     "sss",
     "public.velta_completar_ie_of(p_args)"},
    {"VELTA_NFE.DATA_HORA_UF",
     {"VELTA_DATA_HORA_UF", true},
     "ds",
     "public.velta_data_hora_uf_of(p_args)"},
    {"VELTA_NFE.MONTA_CHAVE_ACESSO",
     {"VELTA_MONTA_CHAVE_ACESSO", true},
     "xdxxxnnn",
     "public.velta_monta_chave_acesso_of(p_args)"},
    {"VELTA_NFE.DESCRICAO_SITUACAO",
     {"VELTA_DESCRICAO_SITUACAO", true},
     "s|ss",
     "public.velta_descricao_situacao_of(p_args)"},
    {"VELTA_NFE.DESCRICAO_FORMA_EMISSAO",
     {"VELTA_DESCRICAO_FORMA_EMISSAO", true},
     "i",
     "public.velta_descricao_forma_emissao_of(p_args)"},
    {"VELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA",
     {"VELTA_LINHA_DIGITAVEL_NOTA", true},
     "n",
     "public.velta_linha_digitavel_nota_of(p_args)"},
    {"VELTA_VEN.CONCATENA_CFOP_SAIDA",
     {"VELTA_CONCATENA_CFOP_SAIDA", true},
     "n",
     "public.velta_concatena_cfop((p_args->>0)::numeric, false)"},
    {"VELTA_MAT.CONCATENA_CFOP_ENTRADA",
     {"VELTA_CONCATENA_CFOP_ENTRADA", true},
     "n",
     "public.velta_concatena_cfop((p_args->>0)::numeric, true)"},
    {"VELTA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE",
     {"VELTA_FORMATA_CODIGO_CEDENTE", true},
     "*s",
     "public.velta_formata_codigo_cedente_of(p_args)"},
};

// Each form of kArrayForms: its value for arguments of the kinds it reads,
// else the client's routine's (through the stand-in).
std::string arrayForms() {
    std::string sql;
    for (const ArrayForm& f : kArrayForms) {
        std::string check;
        for (std::string_view kinds = f.kinds; !kinds.empty();) {
            const std::size_t bar = std::min(kinds.find('|'), kinds.size());
            check += std::string(check.empty() ? "" : " OR ") + "public.velta_args_are(p_args, '" +
                     std::string(kinds.substr(0, bar)) + "')";
            kinds.remove_prefix(std::min(bar + 1, kinds.size()));
        }
        sql += std::string("CREATE OR REPLACE FUNCTION public.") + f.form.name +
               "(p_args json) RETURNS text LANGUAGE plpgsql STABLE AS $velta$ BEGIN IF NOT (" +
               check + ") THEN RETURN public.velta_call_t('" + f.qualified +
               "', p_args); END IF; RETURN " + f.value + "; END $velta$;\n";
    }
    return sql;
}

// One sum over a note's ICMS rows.
struct IcmsTotal {
    const char* qualified;
    ServerFunction form;
    const char* table;  // of the note's tax rows, keyed by the note
    const char* key;
    const char* column;
};
const IcmsTotal kIcmsTotals[] = {
    {"VELTA_FIS.BASE_ICMS",
     {"VELTA_TOTAL_BASE_ICMS", false},
     "velta_fis.tributacao_saida",
     "sequencial_nota_saida",
     "base_calculo"},
    {"VELTA_FIS.VALOR_ICMS",
     {"VELTA_TOTAL_VALOR_ICMS", false},
     "velta_fis.tributacao_saida",
     "sequencial_nota_saida",
     "valor_imposto"},
    {"VELTA_FIS.BASE_ICMS_SUBSTITUICAO",
     {"VELTA_TOTAL_BASE_ICMS_ST", false},
     "velta_fis.tributacao_saida",
     "sequencial_nota_saida",
     "base_substituicao"},
    {"VELTA_FIS.VALOR_ICMS_SUBSTITUICAO",
     {"VELTA_TOTAL_VALOR_ICMS_ST", false},
     "velta_fis.tributacao_saida",
     "sequencial_nota_saida",
     "valor_substituicao"},
    {"VELTA_MAT.F_BASE_ICMS",
     {"VELTA_TOTAL_BASE_ICMS_ENTRADA", false},
     "velta_mat.tributacao_entrada",
     "sequencial_nota_entrada",
     "base_calculo"},
    {"VELTA_MAT.F_VALOR_ICMS",
     {"VELTA_TOTAL_VALOR_ICMS_ENTRADA", false},
     "velta_mat.tributacao_entrada",
     "sequencial_nota_entrada",
     "valor_imposto"},
    {"VELTA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR",
     {"VELTA_TOTAL_BASE_ICMS_ST_ENTRADA", false},
     "velta_mat.tributacao_entrada",
     "sequencial_nota_entrada",
     "base_substituicao"},
    {"VELTA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR",
     {"VELTA_TOTAL_VALOR_ICMS_ST_ENTRADA", false},
     "velta_mat.tributacao_entrada",
     "sequencial_nota_entrada",
     "valor_substituicao"},
};

// The forms of the ICMS totals: PL/pgSQL, whose statements the server
// reads when they first run (the tables may come after the forms).
std::string icmsTotalForms() {
    std::string sql;
    for (const IcmsTotal& t : kIcmsTotals) {
        const std::string name = std::string("public.") + t.form.name;
        sql += "CREATE OR REPLACE FUNCTION " + name +
               "(p numeric) RETURNS numeric LANGUAGE plpgsql STABLE AS $velta$ BEGIN RETURN "
               "trim_scale(coalesce((SELECT sum(r." +
               t.column + ") FROM " + t.table + " r WHERE r." + t.key +
               " = p AND r.tipo_imposto = 1), 0)); END $velta$;\n";
        sql += "CREATE OR REPLACE FUNCTION " + name +
               "(p anyelement) RETURNS numeric LANGUAGE sql STABLE AS $velta$ SELECT "
               "public.velta_call_n('" +
               t.qualified + "', json_build_array(p)) $velta$;\n";
    }
    return sql;
}

}  // namespace

const ServerFunction* ServerFunctionOf(std::string_view qualified) {
    if (qualified == "VELTA.SO_NUMERO")
        return &kSoNumero;
    if (qualified == "VELTA.CODIGO_UF_IBGE")
        return &kCodigoUfIbge;
    if (qualified == "VELTA_PDV.DATAVIGENCIANOTATECNICA")
        return &kDataVigencia;
    for (const IcmsTotal& t : kIcmsTotals) {
        if (qualified == t.qualified)
            return &t.form;
    }
    for (const ArrayForm& f : kArrayForms) {
        if (qualified == f.qualified)
            return &f.form;
    }
    return nullptr;
}

const char* FunctionFormsSql() {
    static const std::string sql = kFunctionForms + icmsTotalForms() + arrayForms();
    return sql.c_str();
}

}  // namespace velta::db::engine::pg
