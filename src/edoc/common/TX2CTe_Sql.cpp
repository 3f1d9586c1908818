// The CT-e TX2 queries: the main record of the three layouts (A every
// version before 3.00, B 3.00, C 4.00) and the queries of its groups, each
// ending with a key column that is never written.

#include <string>
#include <utility>

#include "edoc/common/TX2CTe.h"

using namespace velta;

namespace {

// Sets the SQL of the queries that TX2CTe reads, without running them. montarConsultas first has
// montarConsultaPrincipal assemble the main SELECT piece by piece in one string, then gives each
// group its own SELECT, written whole or joined from shared fragments. In the main SELECT, a
// column that does not apply to the CT-e's layout, kind or tax code stays in the result as NULL,
// so its list of columns does not change. The aliases bind both sides: gerar and validarEnvio look
// up ID_3, MOD_605, XCAMPO_89 and the ICMS columns by name.
void Texto(db::Query& q, const std::string& sql) {
    q.SQL().SetText(sql);
}

// Money and rates as the layouts write them.
std::string Dinheiro(const std::string& coluna) {
    // FM drops the padding blanks, the 0 before the point keeps a leading zero, and the point is a
    // literal one whatever the session's language. So 1234.5 gives "1234.50", 0.5 gives "0.50" and
    // 0 gives "0.00". A null stays null, which is how validarEnvio can tell a missing amount from
    // a zero.
    return "TO_CHAR(" + coluna + ", 'FM9999999999990.00')";
}

// The party's name, or in homologation the layout's text: the sender's name
// in layout 4.00, the fixed homologation text before it.
std::string Homologacao(const std::string& coluna) {
    // The order of the tests matters: environment 1 gives the real name in every layout, and the
    // layout counts only outside it. In environment 2 a 4.00 CT-e whose sender is ALFA names each
    // party that goes through here ALFA. The text relies on the alias V, so it fits only queries
    // that read V_CTE under that name.
    return "CASE WHEN V.TIPO_AMBIENTE = 1 THEN " + coluna +
           " WHEN V.VERSAO_MODAL = '4.00' THEN V.REMETENTE_RAZAO_SOCIAL"
           " ELSE 'CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' END";
}

// The taker's state-registration indicator from the named party's columns.
std::string IndicadorIE(const std::string& naoContribuinte, const std::string& ie) {
    // The flag wins over the registration text: a party flagged 1 gives 9 even if its registration
    // says ISENTO. Without the flag, " isento " gives 2, because blanks and case are ignored, and
    // a number gives 1.
    return "CASE WHEN NVL(V." + naoContribuinte + ", 0) = 1 THEN 9 WHEN UPPER(TRIM(V." + ie +
           ")) = 'ISENTO' THEN 2 ELSE 1 END";
}

}  // namespace

void TX2CTe::montarConsultaPrincipal() {
    // The main record: one row per CT-e of a known layout version; A is
    // any version before 3.00, B 3.00, C 4.00.
    const std::string A = "V.VERSAO_MODAL NOT IN ('3.00', '4.00')";
    // A, B and C are pasted into longer conditions with AND; none holds an OR, so none needs
    // parentheses of its own. NOT (A) stands for 3.00 and 4.00 together, and a new layout has to
    // be added to A's list first, or it would be treated as an old one.
    const std::string B = "V.VERSAO_MODAL = '3.00'";
    const std::string C = "V.VERSAO_MODAL = '4.00'";
    // A company under Simples Nacional gets none of the CST columns below, only indSN_635. NVL
    // counts a null flag as not being under it; without NVL the comparison would be unknown and
    // such a CT-e would lose its ICMS columns.
    const std::string N = "NVL(V.ICMS_SIMPLES_NACIONAL, 0) <> 1";
    const std::string T4 = "V.TOMADOR_PAPEL = 4";
    // Kinds 0 and 3 carry the cargo, billing and road data; for the other kinds the columns under
    // this condition are NULL.
    const std::string NORMAL = "V.TIPO_CTE IN (0, 3)";
    auto quando = [](const std::string& cond, const std::string& valor, const std::string& alias) {
        // With no ELSE, a condition that is false or unknown gives NULL while the column itself
        // stays. For T4, TOMADOR_UF and uf_53 the piece reads "CASE WHEN V.TOMADOR_PAPEL = 4 THEN
        // V.TOMADOR_UF END uf_53,". The comma is written each time, here and in `campo`, so the
        // SELECT must end in a column added by hand.
        return "       CASE WHEN " + cond + " THEN " + valor + " END " + alias + ",\n";
    };
    auto campo = [](const std::string& valor, const std::string& alias) {
        return "       " + valor + " " + alias + ",\n";
    };
    std::string s = "SELECT /*TX2 CTe*/\n";
    // All layouts before 3.00 go out as 2.00, whatever version is stored; 3.00 and 4.00 go out as
    // they stand.
    s += campo("CASE WHEN " + A + " THEN '2.00' ELSE V.VERSAO_MODAL END", "versao_2");
    // gerar takes the access key back out of this column, so the three-letter prefix and its cut
    // at position 4 must change together.
    s += campo("'CTe' || V.CHAVE_ACESSO", "id_3");
    s += campo("V.EMITENTE_UF_CODIGO_IBGE", "cUF_5");
    s += campo("V.CCT", "cCT_6");
    s += campo("V.CFOP", "CFOP_7");
    s += campo("V.CFOP_DESCRICAO", "natOp_8");
    s += quando(A, "V.FORMA_PAGAMENTO", "forpag_9");
    s += campo("V.MODELO_DOCUMENTO_FISCAL", "mod_10");
    s += campo("V.SERIE", "serie_11");
    s += campo("V.NUMERO_DOCUMENTO", "nCT_12");
    // Only layouts 3.00 and 4.00 carry the time zone behind the date and time.
    s += campo("CASE WHEN " + A +
                   " THEN V.DATA_EMISSAO_FORMATADA ELSE V.DATA_EMISSAO_FORMATADA || V.FUSO_HORARIO "
                   "END",
               "dhEmi_13");
    s += campo("V.TIPO_IMPRESSAO", "tpImp_14");
    s += campo("V.FORMA_EMISSAO", "tpEmis_15");
    s += campo("V.CHAVE_ACESSO_DV", "cDV_16");
    s += campo("V.TIPO_AMBIENTE", "tpAmb_17");
    s += campo("V.TIPO_CTE", "tpCTE_18");
    // The complemented CT-e's key reaches the text by a different way in each layout: here for
    // 3.00, as chave_467 further down for the older ones, and for 4.00 through the extra row of
    // Q_TagsCTeComplemento. A change to one of them leaves the other two as they are.
    s += quando(B + " AND V.TIPO_CTE = 1", "V.CHAVE_ACESSO_COMPLEMENTO", "chCTE_1414");
    s += campo("V.PROCESSO_EMISSAO_CTE", "procEmi_19");
    s += campo("V.PROCESSO_EMISSAO_CTE_VERSAO", "verProc_20");
    s += quando(A, "V.CHAVE_ACESSO_REFERENCIADO", "RefCTE_21");
    s += campo("V.EMITENTE_CIDADE_CODIGO_IBGE", "cMunEnv_672");
    s += campo("V.EMITENTE_CIDADE", "xMunEnv_673");
    s += campo("V.EMITENTE_UF", "UFEnv_674");
    s += campo("V.MODAL", "modal_25");
    s += campo("V.TIPO_SERVICO", "tpServ_26");
    s += campo("V.CIDADE_INI_CMUN", "cMunIni_27");
    s += campo("V.CIDADE_INI_XMUN", "xMunIni_28");
    s += campo("V.CIDADE_INI_UF", "UFini_29");
    s += campo("V.CIDADE_FIM_CMUN", "cMunFim_30");
    s += campo("V.CIDADE_FIM_XMUN", "xMunFim_31");
    s += campo("V.CIDADE_FIM_UF", "UFFim_32");
    s += campo("V.RETIRA", "retira_33");
    // The indicator belongs to whoever pays, so the role picks whose columns are read: role 3
    // reads the recipient's flag and registration, role 4 those of the separate taker. The
    // recipient's registration column has a shortened name, INSCRI_ESTADUAL. A role outside 0 to 4
    // gives NULL.
    s += quando("NOT (" + A + ")",
                "CASE V.TOMADOR_PAPEL WHEN 0 THEN " +
                    IndicadorIE("REM_NAOCONTRIBUINTE_ICMS", "REMETENTE_INSCRICAO_ESTADUAL") +
                    " WHEN 1 THEN " +
                    IndicadorIE("EXP_NAOCONTRIBUINTE_ICMS", "EXPEDIDOR_INSCRICAO_ESTADUAL") +
                    " WHEN 2 THEN " +
                    IndicadorIE("REC_NAOCONTRIBUINTE_ICMS", "RECEBEDOR_INSCRICAO_ESTADUAL") +
                    " WHEN 3 THEN " +
                    IndicadorIE("DEST_NAOCONTRIBUINTE_ICMS", "DESTINATARIO_INSCRI_ESTADUAL") +
                    " WHEN 4 THEN " +
                    IndicadorIE("TOM_NAOCONTRIBUINTE_ICMS", "TOMADOR_INSCRICAO_ESTADUAL") + " END",
                "indIEToma_1406");
    // The role goes out under one of two aliases: toma_36 when the taker is one of the parties
    // already in the CT-e, toma_38 when it is somebody else. The two conditions exclude each
    // other, so one CT-e never fills both.
    s += quando("V.TOMADOR_PAPEL IN (0, 1, 2, 3)", "V.TOMADOR_PAPEL", "toma_36");
    s += quando(T4, "V.TOMADOR_PAPEL", "toma_38");
    // Pairs of column and alias, the column without its "V.TOMADOR_" prefix. The loop below fills
    // them for role 4 only; for the roles 0 to 3 the taker's data are already in the columns of
    // the party itself.
    const std::pair<const char*, const char*> tomador[] = {{"CNPJ", "cnpj_39"},
                                                           {"CPF", "cpf_40"},
                                                           {"INSCRICAO_ESTADUAL", "IE_41"},
                                                           {"RAZAO_SOCIAL", "xNome_42"},
                                                           {"NOME_FANTASIA", "xFant_43"},
                                                           {"TELEFONE", "fone_44"},
                                                           {"LOGRADOURO", "xlgr_46"},
                                                           {"NUMERO", "nro_47"},
                                                           {"COMPLEMENTO", "xcpl_48"},
                                                           {"BAIRRO", "xBairro_49"},
                                                           {"CIDADE_CODIGO_IBGE", "cMun_50"},
                                                           {"CIDADE", "xMun_51"},
                                                           {"CEP", "cep_52"},
                                                           {"UF", "uf_53"},
                                                           {"PAIS_CODIGO_IBGE", "cPais_54"},
                                                           {"PAIS", "xPais_55"},
                                                           {"EMAIL", "Email_601"}};
    for (const auto& [coluna, alias] : tomador)
        s += quando(T4, std::string("V.TOMADOR_") + coluna, alias);
    // The test for null is needed because Oracle joins a null as empty text: without it, a CT-e
    // outside contingency would still send the "T" and the time zone.
    s += quando("V.CONTINGENCIA_DATA IS NOT NULL",
                "TO_CHAR(V.CONTINGENCIA_DATA, 'YYYY-MM-DD') || 'T' || "
                "TO_CHAR(V.CONTINGENCIA_DATA, 'HH24:MI:SS') || V.FUSO_HORARIO",
                "dhCont_602");
    s += campo("V.CONTINGENCIA_JUSTIFICATIVA", "xJust_603");
    s += campo("V.OBSERVACOES_GERAIS", "xObs_87");
    // Issuer.
    s += campo("V.EMITENTE_CNPJ", "cnpj_95");
    s += campo("V.EMITENTE_INSCRICAO_ESTADUAL", "ie_96");
    // The issuer's own name is replaced outside environment 1 too, so in layout 4.00 it also shows
    // the sender's name there.
    s += campo(Homologacao("V.EMITENTE_RAZAO_SOCIAL"), "xNome_97");
    s += campo("V.EMITENTE_NOME_FANTASIA", "xFant_98");
    const std::pair<const char*, const char*> emitente[] = {{"LOGRADOURO", "xLgr_100"},
                                                            {"NUMERO", "nro_101"},
                                                            {"COMPLEMENTO", "xCpl_102"},
                                                            {"BAIRRO", "xBairro_103"},
                                                            {"CIDADE_CODIGO_IBGE", "cMun_104"},
                                                            {"CIDADE", "xMun_105"},
                                                            {"CEP", "cep_106"},
                                                            {"UF", "uf_107"},
                                                            {"FONE", "fone_110"}};
    for (const auto& [coluna, alias] : emitente)
        s += campo(std::string("V.EMITENTE_") + coluna, alias);
    // Sent in layout 4.00 only.
    s += quando(C, "V.REGIME_TRIBUTARIO", "CRT_1573");
    // Sender.
    s += campo("V.REMETENTE_CNPJ", "cnpj_112");
    s += campo("V.REMETENTE_CPF", "cpf_113");
    s += campo("V.REMETENTE_INSCRICAO_ESTADUAL", "ie_114");
    s += campo(Homologacao("V.REMETENTE_RAZAO_SOCIAL"), "xNome_115");
    s += campo("V.REMETENTE_NOME_FANTASIA", "xFant_116");
    s += campo("V.REMETENTE_FONE", "fone_117");
    // The sender's name, registration and phone are added one by one above, the name because it
    // goes through Homologacao; this list holds the plain columns that need only prefix and alias.
    const std::pair<const char*, const char*> remetente[] = {{"LOGRADOURO", "xLgr_119"},
                                                             {"NUMERO", "nro_120"},
                                                             {"COMPLEMENTO", "xCpl_121"},
                                                             {"BAIRRO", "xBairro_122"},
                                                             {"CIDADE_CODIGO_IBGE", "cMun_123"},
                                                             {"CIDADE", "xMun_124"},
                                                             {"CEP", "cep_125"},
                                                             {"UF", "uf_126"},
                                                             {"PAIS_CODIGO_IBGE", "cPais_127"},
                                                             {"PAIS", "xPais_128"},
                                                             {"EMAIL", "email_604"}};
    for (const auto& [coluna, alias] : remetente)
        s += campo(std::string("V.REMETENTE_") + coluna, alias);
    // Expeditor and receiver: a name only for a party with a document.
    auto parte = [&](const std::string& p, int primeiro, const char* cep, const char* uf,
                     const char* pais) {
        // Alias numbers run on from the party's first one: with 165 the CNPJ is cnpj_165, the name
        // xNome_168 and the country xPais_180, and with 182 they are cnpj_182, xNome_185 and
        // xPais_197. Offset 5 is left out, so the street is k = 6, xLgr_171 for the first party.
        // Inserting a field means giving it its own offset, not shifting the later ones.
        const auto n = [&](int k) { return std::to_string(primeiro + k); };
        s += campo("V." + p + "_CNPJ", "cnpj_" + n(0));
        s += campo("V." + p + "_CPF", "cpf_" + n(1));
        s += campo("V." + p + "_INSCRICAO_ESTADUAL", "ie_" + n(2));
        // Both parties are optional. Without this test Homologacao would give an absent one a name
        // outside environment 1, where its text does not depend on the party's own column.
        s +=
            campo("CASE WHEN V." + p + "_CNPJ IS NULL AND V." + p + "_CPF IS NULL THEN NULL ELSE " +
                      Homologacao("V." + p + "_RAZAO_SOCIAL") + " END",
                  "xNome_" + n(3));
        s += campo("V." + p + "_FONE", "fone_" + n(4));
        s += campo("V." + p + "_ENDERECO", "xLgr_" + n(6));
        s += campo("V." + p + "_NUMERO", "nro_" + n(7));
        s += campo("V." + p + "_COMPLEMENTO", "xCpl_" + n(8));
        s += campo("V." + p + "_BAIRRO", "xBairro_" + n(9));
        s += campo("V." + p + "_CIDADE_CODIGO_IBGE", "cMun_" + n(10));
        s += campo("V." + p + "_CIDADE", "xMun_" + n(11));
        s += campo("V." + p + "_CEP", std::string(cep) + n(12));
        s += campo("V." + p + "_UF", std::string(uf) + n(13));
        s += campo("V." + p + "_PAIS_CODIGO_IBGE", std::string(pais) + n(14));
        s += campo("V." + p + "_PAIS", "xPais_" + n(15));
    };
    parte("EXPEDIDOR", 165, "CEP_", "UF_", "cpais_");
    parte("RECEBEDOR", 182, "CEP_", "UF_", "cpais_");
    // Recipient.
    s += campo("V.DESTINATARIO_CNPJ", "cnpj_199");
    s += campo("V.DESTINATARIO_CPF", "cpf_200");
    s += campo("V.DESTINATARIO_INSCRI_ESTADUAL", "ie_201");
    s += campo(Homologacao("V.DESTINATARIO_RAZAO_SOCIAL"), "xNome_202");
    s += campo("V.DESTINATARIO_FONE", "fone_203");
    s += campo("V.DESTINATARIO_ISUF", "isuf_204");
    // The recipient cannot go through `parte`, which builds its column names by rule: here the
    // registration is INSCRI_ESTADUAL and the city code CIDADE_COD_IBGE, while the other parties
    // have INSCRICAO_ESTADUAL and CIDADE_CODIGO_IBGE.
    const std::pair<const char*, const char*> destinatario[] = {{"LOGRADOURO", "xLgr_206"},
                                                                {"NUMERO", "nro_207"},
                                                                {"COMPLEMENTO", "xCpl_208"},
                                                                {"BAIRRO", "xBairro_209"},
                                                                {"CIDADE_COD_IBGE", "cMun_210"},
                                                                {"CIDADE", "xMun_211"},
                                                                {"CEP", "cep_212"},
                                                                {"UF", "uf_213"},
                                                                {"PAIS_CODIGO_IBGE", "cPais_214"},
                                                                {"PAIS", "xPais_215"},
                                                                {"EMAIL", "email_608"}};
    for (const auto& [coluna, alias] : destinatario)
        s += campo(std::string("V.DESTINATARIO_") + coluna, alias);
    // The pickup place, older layout only.
    const std::string retirada = A + " AND V.RETIRADA_DIFERENTE = 1";
    const std::pair<const char*, const char*> local[] = {
        {"CNPJ", "cnpj_217"},      {"RAZAO_SOCIAL", "xNome_219"},
        {"ENDERECO", "xLgr_220"},  {"NUMERO", "nro_221"},
        {"BAIRRO", "xBairro_223"}, {"CIDADE_COD_IBGE", "cMun_224"},
        {"CIDADE", "xMun_225"},    {"UF", "uf_226"}};
    // The condition holds both the layout and the flag, so in 3.00 and 4.00 these columns are NULL
    // even when a different pickup place is recorded.
    for (const auto& [coluna, alias] : local)
        s += quando(retirada, std::string("V.RETIRADA_") + coluna, alias);
    // Service value and ICMS.
    s += campo(Dinheiro("V.VALOR_PRESTACAO_SERVICO_TOTAL"), "vTPrest_228");
    s += campo(Dinheiro("V.VALOR_PRESTACAO_SERV_RECEBER"), "vRec_229");
    // The view has one set of ICMS columns, while the layout has a set of fields for each tax
    // code. The same five texts are therefore repeated below under other aliases, and the code's
    // condition decides which set is filled.
    const std::string base = Dinheiro("V.ICMS_BASE_CALCULO");
    const std::string aliquota = Dinheiro("V.ICMS_ALIQUOTA");
    const std::string valor = Dinheiro("V.ICMS_VALOR");
    const std::string reducao = Dinheiro("V.ICMS_ALIQUOTA_REDUCAO");
    const std::string deson = Dinheiro("V.VALOR_DESONERACAO_ICMS");
    // Codes are compared as two-character text, so '00' matches and '0' would not. The conditions
    // for 00, 20, 60 and 90 exclude each other, which leaves at most one set with base, rate and
    // amount filled.
    const std::string c00 = "V.ICMS_CST = '00' AND " + N;
    s += quando(c00, "V.ICMS_CST", "cst_609");
    s += quando(c00, base, "vBC_610");
    s += quando(c00, aliquota, "pICMS_611");
    s += quando(c00, valor, "vICMS_612");
    const std::string c20 = "V.ICMS_CST = '20' AND " + N;
    s += quando(c20, "V.ICMS_CST", "cst_613");
    s += quando(c20, reducao, "pRedBC_614");
    s += quando(c20, base, "vBC_615");
    s += quando(c20, aliquota, "pICMS_616");
    s += quando(c20, valor, "vICMS_617");
    // The exempted value and the benefit code exist only from layout 3.00 on, so here and below
    // they carry the extra layout test on top of the code's own condition.
    s += quando("NOT (" + A + ") AND " + c20, deson, "vICMSDeson_522");
    s += quando("NOT (" + A + ") AND " + c20, "V.CODIGO_BENEFICIO_ICMS", "cBenef_523");
    s += quando("V.ICMS_CST IN ('40', '41', '51') AND " + N, "V.ICMS_CST", "cst_618");
    // These codes have no base, rate or amount in this SELECT, so one condition serves all four of
    // them for the exempted value and the benefit code.
    const std::string c45 = "NOT (" + A + ") AND V.ICMS_CST IN ('40', '41', '51', '45') AND " + N;
    s += quando(c45, deson, "vICMSDeson_524");
    s += quando(c45, "V.CODIGO_BENEFICIO_ICMS", "cBenef_525");
    const std::string c60 = "V.ICMS_CST = '60' AND " + N;
    // For code 60 the same base, amount and rate columns go out under the aliases of retained tax;
    // validarEnvio asks for all three once cst_619 is filled.
    s += quando(c60, "V.ICMS_CST", "cst_619");
    s += quando(c60, base, "vBCSTRet_620");
    s += quando(c60, valor, "vICMSSTRet_621");
    s += quando(c60, aliquota, "pICMSSTRet_622");
    s += quando("NOT (" + A + ") AND " + c60, deson, "vICMSDeson_526");
    s += quando("NOT (" + A + ") AND " + c60, "V.CODIGO_BENEFICIO_ICMS", "cBenef_527");
    // Code 90 is split by where the transport starts. With an issuer in SP, a start in SP fills
    // this set and a start in MG fills the OutraUF set below.
    const std::string c90 = "V.ICMS_CST = '90' AND V.CIDADE_INI_UF = V.EMITENTE_UF AND " + N;
    s += quando(c90, "V.ICMS_CST", "cst_624");
    s += quando(c90, reducao, "pRedBC_625");
    s += quando(c90, base, "vBC_626");
    s += quando(c90, aliquota, "pICMS_627");
    s += quando(c90, valor, "vICMS_628");
    s += quando("NOT (" + A + ") AND " + c90, deson, "vICMSDeson_528");
    s += quando("NOT (" + A + ") AND " + c90, "V.CODIGO_BENEFICIO_ICMS", "cBenef_529");
    // The counterpart of the condition above, with the comparison turned round. If either state is
    // null both comparisons are unknown, and neither set is filled.
    const std::string cOutra = "V.ICMS_CST = '90' AND V.CIDADE_INI_UF <> V.EMITENTE_UF AND " + N;
    s += quando(cOutra, "V.ICMS_CST", "cst_630");
    s += quando(cOutra, reducao, "pRedBCOutraUF_631");
    s += quando(cOutra, base, "vBCOutraUF_632");
    s += quando(cOutra, aliquota, "pICMSOutraUF_633");
    s += quando(cOutra, valor, "vICMSOutraUF_634");
    s += quando("NOT (" + A + ") AND " + cOutra, deson, "vICMSDeson_530");
    s += quando("NOT (" + A + ") AND " + cOutra, "V.CODIGO_BENEFICIO_ICMS", "cBenef_531");
    // The only ICMS mark of a Simples Nacional CT-e, since N has switched off the sets above; with
    // any other flag value it is NULL.
    s += quando("V.ICMS_SIMPLES_NACIONAL = 1", "1", "indSN_635");
    s += campo("V.OBSERVACOES_FISCO", "infAdFisco_267");
    // Cargo, billing, substitute, annulment, road modal.
    s += quando(NORMAL, Dinheiro("V.VALOR_TOTAL_CARGA"), "vCarga_671");
    s += quando(NORMAL, "V.PRODUTO_PREDOMINANTE", "proPred_271");
    s += quando(NORMAL, "V.VERSAO_MODAL", "versaoModal_636");
    s += quando(NORMAL, "V.NUMERO_DOCUMENTO", "nfat_637");
    s += quando(NORMAL, Dinheiro("V.VALOR_PRESTACAO_SERVICO_TOTAL"), "vOrig_638");
    // Always null: no discount is sent, which is why original and net value are the same amount.
    // The CAST gives the bare NULL a text type.
    s += campo("CAST(NULL AS VARCHAR2(1))", "vDesc_639");
    s += quando(NORMAL, Dinheiro("V.VALOR_PRESTACAO_SERVICO_TOTAL"), "vLiq_640");
    s += quando("V.TIPO_CTE = 3", "V.CTESUB_CH_ACESSO_CTE_ORIGINAL", "chcte_452");
    // Gives 1 when the substituted CT-e had another taker, otherwise NULL. MAX keeps the subquery
    // to a single value, and the NVLs make two nulls count as equal. Role 0 changed to role 3
    // gives 1; role 4 on both sides with entities 10 and 12 also gives 1; the same role with no
    // entity on either side gives NULL.
    s += quando(C + " AND V.TIPO_CTE = 3",
                "(SELECT MAX(1) FROM VELTA_FIS.CTE S WHERE S.ID_CTE = V.ID_CTE_SUBSTITUIDO"
                " AND (NVL(S.TOMADOR_PAPEL, 0) <> NVL(V.TOMADOR_PAPEL, 0)"
                " OR NVL(S.TOMADOR_ID_ENTIDADE, 0) <> NVL(V.TOMADOR_ID_ENTIDADE, 0)))",
                "indAlteraToma_1412");
    // The taker's documents of a substitute CT-e.
    const std::string sub = "V.TIPO_CTE = 3 AND V.CTESUB_TOMADOR_ICMS = 1";
    // `sub` asks for a substitute whose taker pays ICMS, and each kind of document the taker
    // issued then has its own flag. This one is sent in all layouts, the CT-e key after it in
    // those before 4.00.
    s += quando(sub + " AND V.CTESUB_CHV_NFE_EMITIDO_TOMADOR = 1", "V.CTESUB_CH_ACESSO_NFE",
                "refNFe_454");
    s += quando("NOT (" + C + ") AND " + sub + " AND V.CTESUB_CHV_CTE_EMITIDO_TOMADOR = 1",
                "V.CTESUB_CH_ACESSO_CTE", "refCTe_463");
    // The third case: a document given by its data instead of a key, with issuer, model, series,
    // number, value and date under one condition.
    const std::string subDoc = sub + " AND V.CTESUB_INF_NFE_CTE_TOMADOR = 1";
    s += quando(subDoc, "V.CTESUB_CNPJ", "cnpj_456");
    s += quando(subDoc, "V.CTESUB_MODELO_DOCUMENTO", "mod_457");
    s += quando(subDoc, "V.CTESUB_SERIE", "serie_458");
    s += quando(subDoc, "V.CTESUB_NUMERO_DOCUMENTO", "nro_460");
    s += quando(subDoc, Dinheiro("V.CTESUB_VALOR_DOCUMENTO"), "valor_461");
    s += quando(subDoc, "TO_CHAR(V.CTESUB_DATA_EMISSAO, 'YYYY-MM-DD')", "dEmi_462");
    // The opposite of `sub`: a taker that does not pay ICMS, a null flag included, points to the
    // annulment CT-e, and only in the older layouts.
    s += quando(A + " AND V.TIPO_CTE = 3 AND NVL(V.CTESUB_TOMADOR_ICMS, 0) = 0",
                "V.CTESUB_CH_ACESSO_ANULACAO", "refCTeAnu_465");
    s += quando("NOT (" + C + ") AND V.TIPO_CTE = 2", "V.CTEANU_CH_ACESSO_ANULADA", "chCTe_509");
    s += quando("NOT (" + C + ") AND V.TIPO_CTE = 2", "V.CTEANU_DATA_DECLARACAO", "dEmi_510");
    s += quando(NORMAL, "V.MRODO_RNTRC", "rntrc_305");
    // Delivery forecast and full-load mark belong to the older layouts; in 3.00 and 4.00 the road
    // data keep only the RNTRC from this block.
    s += quando(A + " AND " + NORMAL, "TO_CHAR(V.MRODO_DATA_PREVISAO_ENTREGA, 'YYYY-MM-DD')",
                "dPrev_306");
    s += quando(A + " AND " + NORMAL, "V.MRODO_LOTACAO", "lota_307");
    s += quando(A, "V.REGISTRO_CIOT", "CIOT_1001");
    s += campo("V.MRODO_MOTORISTA_NOME", "xNome_354");
    s += campo("V.MRODO_CPF", "cpf_355");
    // Depends on the layout alone, not on the kind of CT-e, so the key goes out whenever the view
    // has one.
    s += quando(A, "V.CHAVE_ACESSO_COMPLEMENTO", "chave_467");
    // The destination state's share of the ICMS.
    const std::string difa = "NVL(V.DIFA_ALIQUOTA_UF_DESTINO, 0) > 0";
    // The loop puts all these columns under one condition, a destination rate above zero. With a
    // rate of 0 or null the whole block is NULL; without the condition, stored zeros would go out
    // as "0.00".
    const std::pair<const char*, const char*> partilha[] = {
        {"DIFA_BASE_CALC_UF_DESTINO", "vBCUFFim_676"},
        {"DIFA_ALIQUOTA_UF_DESTINO", "pICMSUFFim_677"},
        {"DIFA_ALIQUOTA_INTERESTADUAL", "pICMSInter_678"},
        {"DIFA_PERCENTUAL_PARTILHA", "pICMSInterPart_679"},
        {"DIFA_VALOR_ICMS_UF_DESTINO", "vICMSUFFim_680"},
        {"DIFA_VALOR_ICMS_UF_INICIO", "vICMSUFIni_681"},
        {"DIFA_PERCENTUAL_COMBATE_POBRE", "pFCPUFFim_682"},
        {"DIFA_VALOR_COMBATE_POBREZA", "vFCPUFFim_683"}};
    for (const auto& [coluna, alias] : partilha)
        s += quando(difa, Dinheiro(std::string("V.") + coluna), alias);
    // Technical responsible.
    s += campo("P.RESPONSAVEL_TECNICO_CNPJ", "CNPJ_471");
    s += campo("P.RESPONSAVEL_TECNICO_CONTATO", "xContato_472");
    s += campo("P.RESPONSAVEL_TECNICO_EMAIL", "email_473");
    s += campo("P.RESPONSAVEL_TECNICO_FONE", "fone_474");
    // Neither line without a CSRT (its hash then comes empty).
    const char* comCsrt = "NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 AND :hashCSRT IS NOT NULL";
    // Identifier and hash share one condition, so one never goes out without the other. gerar sets
    // :hashCSRT to null when the company sends no hash or has no CSRT, which makes the test false.
    s += quando(comCsrt, "P.ID_CSRT_RESP_TECNICO", "idCSRT_475");
    s += quando(comCsrt, ":hashCSRT", "hashCSRT_476");
    // The last column is written by hand because nothing may follow it with a comma. A null layout
    // is shut out since A, B, C and NOT (A) would all be unknown for it and the row would come out
    // half empty. The join is an inner one: a CT-e of a company without a row in PARAMETROS gives
    // no main record, and gerar then raises its access-key error.
    s += "       V.ID_CTE\n"
         "  FROM VELTA_FIS.V_CTE V\n"
         "  JOIN VELTA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA\n"
         " WHERE V.ID_CTE = :id_cte\n"
         "   AND V.VERSAO_MODAL IS NOT NULL";
    Texto(Q_TagsCTe, s);
}

// Apart from Q_TagsCTeComplementoCompPrest, each query set here takes :id_cte. The conditions on
// kind, service and layout sit in the SQL, so gerar opens the groups without asking, and one that
// does not apply returns no rows. Most conditions count a null kind or service as 0 through NVL.
void TX2CTe::montarConsultas() {
    montarConsultaPrincipal();
    // The groups, each for the CT-e kinds that carry it; the key last.
    Texto(Q_TagsCTeInfNFe, R"(SELECT /*TX2 CTe*/
       CASE WHEN D.MODELO = 55 THEN D.NFE_CHAVE_ACESSO END chave_156,
       CASE WHEN D.MODELO = 55 THEN D.NFE_PIN END pin_157,
       CASE WHEN D.MODELO IN (1, 4) THEN LPAD(D.MODELO, 2, '0') END mod_605,
       CASE WHEN D.MODELO IN (1, 4) THEN D.SERIE END serie_132,
       CASE WHEN D.MODELO IN (1, 4) THEN D.NUMERO_DOCUMENTO END nDoc_133,
       CASE WHEN D.MODELO IN (1, 4) THEN TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') END dEmi_134,
       CASE WHEN D.MODELO IN (1, 4) THEN TO_CHAR(NVL(D.VALOR_BASE_CALCULO, 0), 'FM9999999999990.00') END vBC_135,
       CASE WHEN D.MODELO IN (1, 4) THEN TO_CHAR(NVL(D.VALOR_ICMS, 0), 'FM9999999999990.00') END vICMS_136,
       CASE WHEN D.MODELO IN (1, 4) THEN TO_CHAR(NVL(D.VALOR_BASE_CALCULO_ST, 0), 'FM9999999999990.00') END vBCST_137,
       CASE WHEN D.MODELO IN (1, 4) THEN TO_CHAR(NVL(D.VALOR_ICMS_ST, 0), 'FM9999999999990.00') END vST_138,
       CASE WHEN D.MODELO IN (1, 4) THEN TO_CHAR(NVL(D.VALOR_PRODUTOS, 0), 'FM9999999999990.00') END vProd_139,
       CASE WHEN D.MODELO IN (1, 4) THEN TO_CHAR(NVL(D.VALOR_TOTAL, 0), 'FM9999999999990.00') END vNF_140,
       CASE WHEN D.MODELO IN (1, 4) THEN D.CODIGO_NATUREZA_OPERACAO END nCFOP_141,
       D.ID_CTE_DOCUMENTO
  FROM VELTA_FIS.CTE_DOCUMENTO D
  JOIN VELTA_FIS.CTE CT ON CT.ID_CTE = D.ID_CTE
 WHERE D.ID_CTE = :id_cte
   AND D.MODELO IN (1, 4, 55)
   AND NVL(CT.TIPO_CTE, 0) NOT IN (1, 2)
   AND NVL(CT.TIPO_SERVICO, 0) NOT IN (3, 4)
 ORDER BY D.ID_CTE_DOCUMENTO)");
    // Takes the models the query before it leaves out, so a document is never written twice. LPAD
    // turns model 0 into "00", and only 99 gets a description. Unlike the invoices, these
    // documents are also read for a CT-e of kind 2.
    Texto(Q_TagsCTeInfOutros, R"(SELECT /*TX2 CTe*/
       LPAD(D.MODELO, 2, '0') tpDoc_159,
       CASE WHEN D.MODELO = 99 THEN 'Outros' END descOutros_160,
       D.NUMERO_DOCUMENTO nDoc_161,
       TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_162,
       TO_CHAR(D.VALOR_TOTAL, 'FM9999999999990.00') vDocFisc_163,
       TO_CHAR(D.DATA_PREVISAO_ENTREGA, 'YYYY-MM-DD') dPrev_801,
       D.ID_CTE_DOCUMENTO
  FROM VELTA_FIS.CTE_DOCUMENTO D
  JOIN VELTA_FIS.CTE CT ON CT.ID_CTE = D.ID_CTE
 WHERE D.ID_CTE = :id_cte
   AND D.MODELO IN (0, 10, 99)
   AND NVL(CT.TIPO_CTE, 0) <> 1
   AND NVL(CT.TIPO_SERVICO, 0) NOT IN (3, 4)
 ORDER BY D.ID_CTE_DOCUMENTO)");
    // The outer joins keep a component whose transport component or material is missing: its value
    // still goes out, with a null name. An inner join would drop it, and the components would no
    // longer add up. Names are cut to 15 characters.
    Texto(Q_TagsCTeCompPrest, R"(SELECT /*TX2 CTe*/
       SUBSTR(M.NOME_MATERIAL, 1, 15) xNome_231,
       TO_CHAR(SC.VALOR, 'FM9999999999990.00') vComp_232,
       SC.ID_CTE_SERVICO_COMPONENTE
  FROM VELTA_FIS.CTE_SERVICO_COMPONENTE SC
  JOIN VELTA_FIS.CTE CT ON CT.ID_CTE = SC.ID_CTE
  LEFT JOIN VELTA_FIS.CTE_COMPONENTE_TRANSPORTE TC
    ON TC.ID_CTE_COMPONENTE_TRANSPORTE = SC.ID_CTE_COMPONENTE_TRANSPORTE
  LEFT JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = TC.CODIGO_MATERIAL
 WHERE SC.ID_CTE = :id_cte
   AND NVL(CT.TIPO_CTE, 0) <> 1
 ORDER BY SC.ID_CTE_SERVICO_COMPONENTE)");
    // The measure type registered for the unit wins over the one stored in the cargo row, which
    // serves only when the unit has none. MAX keeps the subquery to one value, as several rows
    // would be an error in Oracle. The quantity has four decimals, so 12.5 gives "12.5000".
    Texto(Q_TagsCTeCarga, R"(SELECT /*TX2 CTe*/
       C.CODIGO_UNIDADE_MEDIDA cUnid_274,
       NVL((SELECT MAX(TM.TIPO_MEDIDA) FROM VELTA_FIS.V_CTE_TIPO_MEDIDA TM
             WHERE TM.CODIGO_UNIDADE_MEDIDA = C.CODIGO_UNIDADE_MEDIDA), C.TIPO_MEDIDA) tpMed_275,
       TO_CHAR(C.QUANTIDADE, 'FM99999999990.0000') qCarga_276,
       C.ID_CTE_CARGA
  FROM VELTA_FIS.CTE_CARGA C
  JOIN VELTA_FIS.CTE CT ON CT.ID_CTE = C.ID_CTE
 WHERE C.ID_CTE = :id_cte
   AND NVL(CT.TIPO_CTE, 0) IN (0, 3)
 ORDER BY C.ID_CTE_CARGA)");
    // Only the older layouts have this group. A cargo value of 0 goes out as NULL, not as "0.00",
    // and the endorsement number is given for kind 0 but not for a substitute.
    Texto(Q_TagsCTeSeguro, R"(SELECT /*TX2 CTe*/
       S.RESPONSAVEL_SEGURO respSeg_299,
       S.NOME_SEGURADORA xSeg_300,
       S.NUMERO_APOLICE nApol_301,
       CASE WHEN NVL(CT.TIPO_CTE, 0) = 0 THEN S.NUMERO_AVERBACAO END nAver_302,
       CASE WHEN NVL(S.VALOR_CARGA, 0) <> 0 THEN TO_CHAR(S.VALOR_CARGA, 'FM9999999999990.00') END vCarga_675,
       S.ID_CTE_SEGURO
  FROM VELTA_FIS.CTE_SEGURO S
  JOIN VELTA_FIS.CTE CT ON CT.ID_CTE = S.ID_CTE
 WHERE S.ID_CTE = :id_cte
   AND NVL(CT.TIPO_CTE, 0) IN (0, 3)
   AND CT.VERSAO_MODAL NOT IN ('3.00', '4.00')
 ORDER BY S.ID_CTE_SEGURO)");
    // The previous documents' keys: the trip order's for a CT-e of a trip,
    // the CT-e's own otherwise.
    const std::string chaves = R"((SELECT A.CHAVE_ACESSO FROM VELTA_FIS.VIAGEM_PEDIDO_DOCANTERIOR A
          JOIN VELTA_FIS.CTE C ON C.ID_CTE_VIAGEM_PEDIDO = A.ID_CTE_VIAGEM_PEDIDO
         WHERE C.ID_CTE = :id_cte AND A.CHAVE_ACESSO IS NOT NULL
        UNION ALL
        SELECT A.CHAVE_ACESSO FROM VELTA_FIS.CTE_DOCANTERIOR A
          JOIN VELTA_FIS.CTE C ON C.ID_CTE = A.ID_CTE
         WHERE C.ID_CTE = :id_cte AND C.ID_CTE_VIAGEM_PEDIDO IS NULL
           AND A.CHAVE_ACESSO IS NOT NULL))";
    // The party of a role (0 sender, 1 dispatcher, 2 receiver, 3 recipient,
    // 4 taker) of the CT-e V; `fora` for a role outside them.
    auto papel = [](const std::string& role, const char* ordem, const std::string& fora) {
        // Builds one CASE that reads the same field from whichever party holds the role. For "UF",
        // role 1 reads V.EXPEDIDOR_UF and role 4 reads V.TOMADOR_UF. `outra` is SQL text, not a
        // value, so it can be NULL or an expression; only the CNPJ column gets `fora`, the others
        // give NULL.
        auto coluna = [&](const char* c, const std::string& outra) {
            const std::string d = c;
            // The recipient's registration column has a shorter name in the view; without this
            // exception the CASE would name a column that does not exist and the whole query would
            // fail.
            const std::string dest = d == "INSCRICAO_ESTADUAL" ? "INSCRI_ESTADUAL" : d;
            return "CASE " + role + " WHEN 0 THEN V.REMETENTE_" + d + " WHEN 1 THEN V.EXPEDIDOR_" +
                   d + " WHEN 2 THEN V.RECEBEDOR_" + d + " WHEN 3 THEN V.DESTINATARIO_" + dest +
                   " WHEN 4 THEN V.TOMADOR_" + d + " ELSE " + outra + " END";
        };
        return "SELECT " + coluna("CNPJ", fora) + " CNPJ_284, " +
               coluna("INSCRICAO_ESTADUAL", "NULL") + " IE_286, " + coluna("UF", "NULL") +
               " UF_287, " + coluna("RAZAO_SOCIAL", "NULL") + " xNome_288, " + ordem + " ORDEM";
    };
    // Looks for the issuer in three ways, ranked by ORDEM: the role set in the trip order, the
    // role set in the CT-e, then the entity whose document equals characters 7 to 20 of the key,
    // where an access key holds its issuer's CNPJ. DISTINCT folds the rows repeated for several
    // keys into one. gerar writes only the first row, so the ORDER BY decides which issuer counts.
    // UNION ALL matches columns by position, so the third branch must keep their order.
    Texto(Q_CTeDocAnteeriorEmissor,
          "SELECT /*TX2 CTe*/ DISTINCT CNPJ_284, IE_286, UF_287, xNome_288, ORDEM FROM (\n" +
              papel("VP.EMISSOR_DOC_ANTERIOR_PAPEL", "1", "NULL") +
              "\n  FROM VELTA_FIS.V_CTE V\n"
              "  JOIN VELTA_FIS.CTE_VIAGEM_PEDIDO VP"
              " ON VP.ID_CTE_VIAGEM_PEDIDO = V.ID_CTE_VIAGEM_PEDIDO\n"
              " WHERE V.ID_CTE = :id_cte AND VP.EMISSOR_DOC_ANTERIOR_PAPEL IS NOT NULL\n"
              "   AND EXISTS (SELECT 1 FROM " +
              chaves +
              " K)\n"
              "UNION ALL\n" +
              papel("V.EMISSOR_DOC_ANTERIOR_PAPEL", "2", "SUBSTR(K.CHAVE_ACESSO, 7, 14)") +
              "\n  FROM VELTA_FIS.V_CTE V, " + chaves +
              " K\n"
              " WHERE V.ID_CTE = :id_cte AND V.ID_CTE_VIAGEM_PEDIDO IS NULL\n"
              "   AND V.EMISSOR_DOC_ANTERIOR_PAPEL IS NOT NULL\n"
              "UNION ALL\n"
              "SELECT E.CPF_CNPJ, E.RG_INSCRICAO, E.UF, E.NOME, 3\n"
              "  FROM VELTA_FIS.V_CTE V, " +
              chaves +
              " K, VELTA_VEN.ENTIDADE E\n"
              " WHERE V.ID_CTE = :id_cte AND V.EMISSOR_DOC_ANTERIOR_PAPEL IS NULL\n"
              "   AND E.CPF_CNPJ = SUBSTR(K.CHAVE_ACESSO, 7, 14)) X\n"
              " WHERE (SELECT NVL(C.TIPO_SERVICO, 0) FROM VELTA_FIS.CTE C"
              " WHERE C.ID_CTE = :id_cte) NOT IN (3, 4)\n"
              " ORDER BY ORDEM, CNPJ_284");
    // A subquery because `chaves` gives only keys, with no CT-e row beside them to test.
    const std::string servico =
        "(SELECT NVL(C.TIPO_SERVICO, 0) FROM VELTA_FIS.CTE C WHERE C.ID_CTE = :id_cte)";
    // The service filter matches that of the issuer query, so keys and issuer come or stay away
    // together: services 3 and 4 have neither. The constant ORDEM only fills the place of the
    // trailing key column; there is no ORDER BY, so the keys come in no fixed order.
    Texto(Q_CteDocAnterior, "SELECT /*TX2 CTe*/ K.CHAVE_ACESSO chCTe_1410, 1 ORDEM\n  FROM " +
                                chaves + " K\n WHERE " + servico + " NOT IN (3, 4)");
    // The same keys under another alias for service 4 alone. The filters of the two queries
    // exclude each other, so a key goes out in one group or the other, and for service 3 in
    // neither.
    Texto(Q_TagsCTeDocMultimodal,
          "SELECT /*TX2 CTe*/ K.CHAVE_ACESSO ChCTeMultimodal_1415, 1 ORDEM\n  FROM " + chaves +
              " K\n WHERE " + servico + " = 4");
    // The complemented CT-e of a complement CT-e; from layout 4.00 on, one
    // more record with the CT-e's own complemented key.
    Texto(Q_TagsCTeComplemento,
          R"(SELECT /*TX2 CTe*/ chave_467, chCTE_1414, ID_CTE_COMPLEMENTO FROM (
SELECT DISTINCT CO.CHAVE_ACESSO_COMPLEMENTO chave_467, CAST(NULL AS VARCHAR2(44)) chCTE_1414,
       CO.ID_CTE_COMPLEMENTO
  FROM VELTA_FIS.CTE_COMPLEMENTO CO
  JOIN VELTA_FIS.CTE CT ON CT.ID_CTE = CO.ID_CTE
 WHERE CO.ID_CTE = :id_cte
   AND NVL(CT.TIPO_CTE, 0) = 1
UNION
SELECT CAST(NULL AS VARCHAR2(44)), CT.CHAVE_ACESSO_COMPLEMENTO, CAST(NULL AS NUMBER)
  FROM VELTA_FIS.CTE CT
 WHERE CT.ID_CTE = :id_cte
   AND NVL(CT.TIPO_CTE, 0) = 1
   AND SUBSTR(CT.VERSAO_MODAL, 1, 1) BETWEEN '4' AND '9') X
 ORDER BY CASE WHEN ID_CTE_COMPLEMENTO IS NULL THEN 1 ELSE 0 END, ID_CTE_COMPLEMENTO)");
    // Its parameter is the key of a complement row, not of the CT-e: gerar opens it again for each
    // row of Q_TagsCTeComplemento that has one. As with the service components, outer joins keep a
    // value whose material is missing.
    Texto(Q_TagsCTeComplementoCompPrest, R"(SELECT /*TX2 CTe*/
       M.NOME_MATERIAL xNome_471,
       TO_CHAR(CC.VALOR, 'FM9999999999990.00') vComp_472,
       CC.ID_CTE_COMPLEMENTO_COMPONENTE
  FROM VELTA_FIS.CTE_COMPLEMENTO_COMPONENTE CC
  LEFT JOIN VELTA_FIS.CTE_COMPONENTE_TRANSPORTE TC
    ON TC.ID_CTE_COMPONENTE_TRANSPORTE = CC.ID_CTE_COMPONENTE_TRANSPORTE
  LEFT JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = TC.CODIGO_MATERIAL
 WHERE CC.ID_CTE_COMPLEMENTO = :id_cte_complemento
 ORDER BY CC.ID_CTE_COMPLEMENTO_COMPONENTE)");
    // Toll vouchers go out only in layouts before 3.00 and for kinds 0 and 3; in 3.00 and 4.00 the
    // query is empty and gerar writes no valePed record.
    Texto(Q_TagsCTeValePedagio, R"(SELECT /*TX2 CTe*/
       VELTA.SO_NUMERO(VP.CNPJ_FORNECEDOR) CNPJForn_1002,
       VP.NUMERO_COMPROVANTE nCompra_1003,
       VELTA.SO_NUMERO(VP.CNPJ_PAGAMENTO) CNPJPg_1004,
       VP.ID_CTE_VALE_PEDAGIO
  FROM VELTA_FIS.CTE_VALE_PEDAGIO VP
  JOIN VELTA_FIS.CTE CT ON CT.ID_CTE = VP.ID_CTE
 WHERE VP.ID_CTE = :id_cte
   AND NVL(CT.TIPO_CTE, 0) IN (0, 3)
   AND CT.VERSAO_MODAL NOT IN ('3.00', '4.00')
 ORDER BY VP.ID_CTE_VALE_PEDAGIO)");
    // At most four vehicles (taken before the ordering), the traction unit
    // first. Layout 3.00 and 4.00 write them as observations of the
    // taxpayer.
    Texto(Q_TagsCTeVeiculos, R"(SELECT /*TX2 CTe*/
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) THEN VE.CODIGO_EQUIPAMENTO END cInt_332,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) THEN LPAD(VE.RENAVAM, 9, '0') END renavam_333,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) THEN VE.PLACA END placa_334,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) THEN NVL(VE.TARA, 0) END tara_335,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) THEN NVL(VE.CAPACIDADE_KG, '0') END capKG_336,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) THEN NVL(VE.CAPACIDADE_M3, 0) END capM3_337,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) THEN VE.TIPO_PROPRIEDADE_VEICULO END tpProp_338,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) THEN
            CASE WHEN NVL(VE.TIPO_RODADO, '00') = '00' THEN 1 ELSE 0 END END tpVeic_339,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) THEN NVL(VE.TIPO_RODADO, '00') END tpRod_340,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) THEN NVL(VE.TIPO_CARROCERIA, '00') END tpCar_341,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) THEN VE.UF END uf_342,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) AND VE.TIPO_PROPRIEDADE_VEICULO = 'T'
             AND VE.PROPRIETARIO_TIPO = 'F'
            THEN LPAD(VELTA.SO_NUMERO(VE.PROPRIETARIO_CPF_CNPJ), 11, '0') END CPF_344,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) AND VE.TIPO_PROPRIEDADE_VEICULO = 'T'
             AND VE.PROPRIETARIO_TIPO = 'J'
            THEN LPAD(VELTA.SO_NUMERO(VE.PROPRIETARIO_CPF_CNPJ), 14, '0') END CNPJ_345,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) AND VE.TIPO_PROPRIEDADE_VEICULO = 'T'
            THEN LPAD(VE.PROPRIETARIO_RNTRC, 8, '0') END RNTRC_346,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) AND VE.TIPO_PROPRIEDADE_VEICULO = 'T'
            THEN VE.PROPRIETARIO_NOME END xNome_347,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) AND VE.TIPO_PROPRIEDADE_VEICULO = 'T'
            THEN CASE WHEN UPPER(TRIM(VE.PROPRIETARIO_IE)) = 'ISENTO' THEN 'ISENTO'
                      ELSE VELTA.SO_NUMERO(VE.PROPRIETARIO_IE) END END IE_348,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) AND VE.TIPO_PROPRIEDADE_VEICULO = 'T'
            THEN VE.PROPRIETARIO_UF END UF_349,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) AND VE.TIPO_PROPRIEDADE_VEICULO = 'T'
            THEN 2 END tpProp_350,
       CASE WHEN CT.VERSAO_MODAL IN ('3.00', '4.00') THEN 'PLACA' END xCampo_89,
       CASE WHEN CT.VERSAO_MODAL IN ('3.00', '4.00') THEN VE.PLACA END xTexto_90,
       VE.ID_CTE_VEICULO
  FROM (SELECT * FROM VELTA_FIS.CTE_VEICULO WHERE ID_CTE = :id_cte AND ROWNUM <= 4) VE
  JOIN VELTA_FIS.CTE CT ON CT.ID_CTE = VE.ID_CTE
 WHERE NVL(CT.TIPO_CTE, 0) IN (0, 3)
 ORDER BY CASE WHEN NVL(VE.TIPO_RODADO, '00') = '00' THEN 1 ELSE 0 END DESC, VE.ID_CTE_VEICULO)");
    // Each row fills one of two sets of columns: name and CPF in the older layouts, or the pair
    // xCampo_89 and xTexto_90 in 3.00 and 4.00. gerar tests xCampo_89 to choose between a "moto"
    // and an "ObsCont" record, so it must stay null in the older layouts. LPAD restores the CPF's
    // leading zeros up to 11 digits. Unlike the vehicles, the drivers have no limit on their
    // number.
    Texto(Q_TagsCTeMotoristas, R"(SELECT /*TX2 CTe*/
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00')) THEN MO.NOME END xNome_354,
       CASE WHEN NOT (CT.VERSAO_MODAL IN ('3.00', '4.00'))
            THEN LPAD(VELTA.SO_NUMERO(MO.CPF), 11, '0') END CPF_355,
       CASE WHEN CT.VERSAO_MODAL IN ('3.00', '4.00') THEN 'MOTORISTA' END xCampo_89,
       CASE WHEN CT.VERSAO_MODAL IN ('3.00', '4.00') THEN MO.NOME END xTexto_90,
       MO.ID_CTE_MOTORISTA
  FROM VELTA_FIS.CTE_MOTORISTA MO
  JOIN VELTA_FIS.CTE CT ON CT.ID_CTE = MO.ID_CTE
 WHERE MO.ID_CTE = :id_cte
   AND NVL(CT.TIPO_CTE, 0) IN (0, 3)
 ORDER BY MO.ID_CTE_MOTORISTA)");
    // The billing e-mails of the party that pays the CT-e, with its role.
    Texto(Q_EnvEmail, R"(SELECT /*TX2 CTe*/ X.PAPEL, X.ID_ENTIDADE, E.NOME, M.EMAIL
  FROM (SELECT CASE NVL(C.TOMADOR_PAPEL, 0) WHEN 4 THEN 'Tomador' WHEN 0 THEN 'Remetente'
                    WHEN 3 THEN 'Destinatario' WHEN 2 THEN 'Recebedor' WHEN 1 THEN 'Expedidor'
               END PAPEL,
               CASE NVL(C.TOMADOR_PAPEL, 0) WHEN 4 THEN C.TOMADOR_ID_ENTIDADE
                    WHEN 0 THEN C.REMETENTE_ID_ENTIDADE WHEN 3 THEN C.DESTINATARIO_ID_ENTIDADE
                    WHEN 2 THEN C.RECEBEDOR_ID_ENTIDADE WHEN 1 THEN C.EXPEDIDOR_ID_ENTIDADE
               END ID_ENTIDADE
          FROM VELTA_FIS.CTE C
         WHERE C.ID_CTE = :id_cte) X
  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = X.ID_ENTIDADE
  LEFT JOIN VELTA_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = X.ID_ENTIDADE AND M.TIPO_MAIL = 'FA'
 ORDER BY M.ID_ENTIDADE_EMAIL)");
}
