// The MDF-e TX2 queries: the main record and its groups (every group query
// keeps its key column last, which the row writer never writes).

#include <string>

#include "edoc/common/TX2MDFe.h"

using namespace velta;

namespace {

std::string Dinheiro(const std::string& coluna) {
    // The mask holds nine integer digits; a larger amount comes out of TO_CHAR as # signs rather
    // than as a number.
    return "REPLACE(TO_CHAR(" + coluna + ", 'fm999999990.00'), ',', '.')";
}

// Drops the time part of the column and fixes the order of the date whatever the session's date
// format; null stays null.
std::string Data(const std::string& coluna) {
    return "TO_CHAR(" + coluna + ", 'YYYY-MM-DD')";
}

// The owner's fields of a vehicle, written only for another owner's one.
std::string Proprietario(const std::string& v, const char* cpf, const char* cnpj, const char* rntrc,
                         const char* nome, const char* ie, const char* uf, const char* tipo) {
    // NVL makes an unset flag count as the issuer's own vehicle, so every column built here is
    // then null. v arrives with the view alias and the trailing underscore, such as "V.VEICULO1_",
    // and is glued straight onto the column name.
    const std::string outro = "NVL(" + v + "OUTRO_PROPRIETARIO, 0) <> 0";
    // A CASE without ELSE gives null when the condition fails. Each piece ends with a comma, so a
    // caller has to put another column after the last one.
    auto quando = [&](const std::string& condicao, const std::string& valor, const char* alias) {
        return "       CASE WHEN " + condicao + " THEN " + valor + " END " + alias + ",\n";
    };
    // The same CPF_CNPJ column feeds two fields and the person type picks one: 'F' fills the cpf
    // alias, 'J' the cnpj alias, and any other type leaves both null. The owner type is the
    // constant '2', present only for another owner.
    return quando(outro + " AND " + v + "PROPRIETARIO_TIPO = 'F'", v + "PROPRIETARIO_CPF_CNPJ",
                  cpf) +
           quando(outro + " AND " + v + "PROPRIETARIO_TIPO = 'J'", v + "PROPRIETARIO_CPF_CNPJ",
                  cnpj) +
           quando(outro, "LPAD(" + v + "PROPRIETARIO_RNTRC, 8, '0')", rntrc) +
           quando(outro, v + "PROPRIETARIO_NOME", nome) + quando(outro, v + "PROPRIETARIO_IE", ie) +
           quando(outro, v + "PROPRIETARIO_UF", uf) + quando(outro, "'2'", tipo);
}

// One branch of the trailer query, for vehicle n of the manifest view. The view holds the vehicles
// side by side in numbered columns, so each call turns one set of columns into a row.
std::string Reboque(int n) {
    // n selects the columns: 2 gives "V.VEICULO2_", hence V.VEICULO2_PLACA and so on.
    const std::string v = "V.VEICULO" + std::to_string(n) + "_";
    // ORDEM carries the vehicle number as the last column, serving both as the key that is not
    // written and as the sort key of the union. The filter on CODIGO makes an empty trailer slot
    // give no row instead of a row of nulls.
    return "SELECT " + v + "CODIGO cInt_rodo_16, " + v + "PLACA placa_rodo_17, " + v +
           "TARA tara_rodo_18,\n       " + v + "CAPACIDADE_KG capKG_rodo_19, " + v +
           "CAPACIDADE_M3 capM3_rodo_20,\n" +
           Proprietario(v, "CPF_rodo_37", "CNPJ_rodo_38", "RNTRC_rodo_22", "xNome_rodo_39",
                        "IE_rodo_40", "UF_rodo_41", "tpProp_42") +
           "       " + v + "TIPO_CARROCERIA tpCar_rodo_43, " + v + "UF UF_rodo_44, " +
           std::to_string(n) +
           " ORDEM\n  FROM VELTA_FIS.V_MDFE V\n WHERE V.ID_MDFE = :ID_MDFE AND " + v +
           "CODIGO IS NOT NULL";
}

// The documents of one kind of an unloading municipality.
std::string Documentos(int tipo) {
    // Supplies everything after the select list, so the caller's text ends without a comma and may
    // use the aliases D and CI, plus CT for type 1 or NF for type 3. Those two are left joins: a
    // document with no linked record still comes out, with the linked columns null. The city join
    // is an inner one, and matching on the IBGE code places each document under its unloading
    // municipality.
    return "\n  FROM VELTA_FIS.MDFE_DOCUMENTO D\n"
           "  JOIN VELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID\n" +
           std::string(tipo == 1   ? "  LEFT JOIN VELTA_FIS.CTE CT ON CT.ID_CTE = D.ID_CTE\n"
                       : tipo == 3 ? "  LEFT JOIN VELTA_NFE.NOTA_FISCAL NF"
                                     " ON NF.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL\n"
                                   : "") +
           " WHERE D.ID_MDFE = :ID_MDFE AND D.MODELO_TIPO = " + std::to_string(tipo) +
           "\n   AND CI.CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE\n"
           " ORDER BY D.ID_MDFE_DOCUMENTO";
}

}  // namespace

// Only sets the SQL; parameters are bound and queries opened elsewhere. In the main record, totals
// of zero become null, and the hash fields need the company's flag, idCSRT_183 also a non-null
// :hashCSRT. The join to PARAMETROS is an inner one, so a company without that row gives no main
// record, while a missing fiscal classification only leaves NCM_203 null. A null access key still
// yields the bare text MDFe in id_3, since Oracle concatenates null as nothing.
void TX2MDFe::montarConsultas() {
    // campo chave sempre na ultima posicao
    Q_TagsMDFe.SQL().SetText(
        "SELECT '3.00' versao_2, 'MDFe' || V.CHAVE_ACESSO id_3,"
        "\n       LPAD(V.EMITENTE_UF_CODIGO_IBGE, 2, '0') cUF_5, V.TIPO_AMBIENTE tpAmb_6,"
        "\n       V.TIPO_EMITENTE tpEmit_7,"
        "\n       CASE V.TIPO_TRANSPORTADOR WHEN 'ETC' THEN 1 WHEN 'TAC' THEN 2 WHEN 'CTC' THEN 3"
        " END tpTransp_20,"
        "\n       LPAD(V.MODELO_CODIGO_DOCUMENTO, 2, '0') mod_8, V.SERIE serie_9,"
        "\n       V.NUMERO_MDFE nMDF_10, LPAD(V.ID_MDFE, 8, '0') cMDF_11,"
        "\n       V.CHAVE_ACESSO_DIGITO cDV_12, V.MODALIDADE_TRANSPORTE modal_13,"
        "\n       TO_CHAR(V.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' ||"
        " TO_CHAR(V.DATA_EMISSAO, 'HH24:MI:SS') || SESSIONTIMEZONE dhEmi_14,"
        "\n       V.FORMA_EMISSAO tpEmis_15, V.PROCESSO_EMISSAO procEmi_16,"
        "\n       V.PROCESSO_EMISSAO_VERSAO verProc_17, V.UF_CARREGAMENTO_INICIAL UFIni_18,"
        "\n       V.UF_DESCARREGAMENTO_FINAL UFFim_19, V.EMITENTE_CNPJ CNPJ_26,"
        "\n       V.EMITENTE_INSCRICAO_ESTADUAL IE_27, V.EMITENTE_RAZAO_SOCIAL xNome_28,"
        "\n       V.EMITENTE_NOME_FANTASIA xFant_29, V.EMITENTE_LOGRADOURO xLgr_31,"
        "\n       V.EMITENTE_NUMERO nro_32, V.EMITENTE_COMPLEMENTO xCpl_33,"
        "\n       V.EMITENTE_BAIRRO xBairro_34, LPAD(V.EMITENTE_MUNICIPIO_CODIGO, 7, '0') cMun_35,"
        "\n       V.EMITENTE_MUNICIPIO xMun_36, VELTA.SO_NUMERO(V.EMITENTE_CEP) CEP_37,"
        "\n       V.EMITENTE_UF UF_38, V.EMITENTE_FONE fone_39, V.EMITENTE_EMAIL email_40,"
        "\n       V.PROCESSO_EMISSAO_VERSAO versaoModal_42,"
        "\n       CASE WHEN NVL(V.TOTAL_QUANTIDADE_CTE, 0) <> 0 THEN V.TOTAL_QUANTIDADE_CTE END"
        " qCTe_69,"
        "\n       CASE WHEN NVL(V.TOTAL_QUANTIDADE_CT, 0) <> 0 THEN V.TOTAL_QUANTIDADE_CT END"
        " qCT_70,"
        "\n       CASE WHEN NVL(V.TOTAL_QUANTIDADE_NFE, 0) <> 0 THEN V.TOTAL_QUANTIDADE_NFE END"
        " qNFe_71,"
        "\n       CASE WHEN NVL(V.TOTAL_QUANTIDADE_NF, 0) <> 0 THEN V.TOTAL_QUANTIDADE_NF END"
        " qNF_72,"
        "\n       " +
        Dinheiro("V.TOTAL_VALOR_MERCADORIA_TRANSP") +
        " vCarga_73,"
        "\n       V.TOTAL_UNIDADE_MEDIDA_CARGA cUnid_74,"
        "\n       TO_CHAR(V.TOTAL_PESO_BRUTO_CARGA + 0.0001, '999999990.0000') qCarga_75,"
        "\n       V.INFORMACAO_FISCO infAdFisco_79, V.INFORMACAO_COMPLEMENTAR infCpl_80,"
        "\n       LPAD(V.TIPO_CARGA, 2, '0') tpCarga_200, V.PRODUTO_PREDOMINANTE xProd_201,"
        "\n       V.CEAN cEAN_202, VELTA.SO_NUMERO(C.CODIGO_NCM) NCM_203,"
        "\n       VELTA.SO_NUMERO(V.CEP_INICIAL) CEP_204, VELTA.SO_NUMERO(V.CEP_FINAL) CEP_207,"
        "\n       PNFE.RESPONSAVEL_TECNICO_CNPJ CNPJ_179,"
        " PNFE.RESPONSAVEL_TECNICO_CONTATO XCONTATO_180,"
        "\n       PNFE.RESPONSAVEL_TECNICO_EMAIL EMAIL_181, PNFE.RESPONSAVEL_TECNICO_FONE FONE_182,"
        "\n       CASE WHEN NVL(PNFE.ENVIA_HASH_RESP_TECNICO, 0) = 1 AND :hashCSRT IS NOT NULL"
        "\n            THEN PNFE.ID_CSRT_RESP_TECNICO END idCSRT_183,"
        "\n       CASE WHEN NVL(PNFE.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN :hashCSRT END"
        " hashCSRT_184,"
        "\n       V.ID_MDFE"
        "\n  FROM VELTA_FIS.V_MDFE V"
        "\n  LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL C"
        " ON C.ID_CLASSIFICACAO_FISCAL = V.ID_CLASSIFICACAO_FISCAL"
        "\n  JOIN VELTA_NFE.PARAMETROS PNFE ON PNFE.CODIGO_EMPRESA = V.CODIGO_EMPRESA"
        "\n WHERE V.ID_MDFE = :ID_MDFE");
    // DISTINCT folds repeated loading places into one row. It works because the key column is the
    // manifest's id, equal in all rows; the row's own id would make each row different and bring
    // the repeats back.
    Q_TagsMDFeMunicipioCarregamento.SQL().SetText(
        "SELECT DISTINCT LPAD(L.MUNICIPIO_CODIGO, 7, '0') cMunCarrega_21,"
        "\n       SUBSTR(L.MUNICIPIO_DESCRICAO, 1, 60) xMunCarrega_22, L.ID_MDFE"
        "\n  FROM VELTA_FIS.MDFE_LOCAL_CARREGAMENTO L WHERE L.ID_MDFE = :ID_MDFE ORDER BY 1");
    // Ordered by row id, so the states keep the sequence of their records rather than an
    // alphabetical one.
    Q_TagsMDFePercurso.SQL().SetText(
        "SELECT P.UF UFPer_24, P.ID_MDFE_UF_PERCURSO FROM VELTA_FIS.MDFE_UF_PERCURSO P"
        "\n WHERE P.ID_MDFE = :ID_MDFE ORDER BY P.ID_MDFE_UF_PERCURSO");
    // One row per municipality, however many documents unload there. MAX picks a single name
    // should several city records share an IBGE code. The code is selected twice because the last
    // column is not written: cMunDescarga_46 goes to the text, CODIGO is the key. It is the same
    // code that the document queries filter on through :CODIGO_MUNICIPIO_IBGE.
    Q_TagsMunicipioDescarga.SQL().SetText(
        "SELECT CI.CODIGO_MUNICIPIO_IBGE cMunDescarga_46, MAX(CI.DESCRICAO) xMunDescarga_47,"
        "\n       CI.CODIGO_MUNICIPIO_IBGE CODIGO"
        "\n  FROM VELTA_FIS.MDFE_DOCUMENTO D"
        "\n  JOIN VELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID"
        "\n WHERE D.ID_MDFE = :ID_MDFE"
        "\n GROUP BY CI.CODIGO_MUNICIPIO_IBGE ORDER BY CI.CODIGO_MUNICIPIO_IBGE");
    // The key of the linked CTE record wins; the one kept on the manifest's document row is used
    // when there is no link or the linked record has no key yet.
    Q_TagsMDFeCTe.SQL().SetText(
        "SELECT NVL(CT.CHAVE_ACESSO, D.CHAVE_ACESSO) chCTe_49, D.ID_MDFE_DOCUMENTO" +
        Documentos(1));
    // Type 2 has no linked record, so all fields come from the document row. TO_CHAR has no mask
    // here and follows the session's decimal character, which is why the comma is replaced: 1234,5
    // becomes 1234.5, without padding to two decimals.
    Q_TagsMDFeCT.SQL().SetText("SELECT D.NUMERO_DOCUMENTO nCT_52, D.SERIE serie_53, " +
                               Data("D.DATA_EMISSAO") +
                               " dEmi_55,\n       REPLACE(TO_CHAR(D.VALOR_TOTAL_CARGA), ',', '.')"
                               " vCarga_56, D.ID_MDFE_DOCUMENTO" +
                               Documentos(2));
    // The second bar code is computed only for a linked note with FORMA_EMISSAO 5. Without a
    // linked note that column is null, the comparison fails and the field stays null.
    Q_TagsMDFeNFe.SQL().SetText(
        "SELECT NVL(NF.CHAVE_ACESSO, D.CHAVE_ACESSO) chNFe_58,"
        "\n       CASE WHEN NF.FORMA_EMISSAO = 5"
        " THEN VELTA_NFE.CHAVE_ACESSO_CONTINGENCIA(NF.ID_NOTA_FISCAL) END SegCodBarra_59,"
        "\n       D.ID_MDFE_DOCUMENTO" +
        Documentos(3));
    // CI.UF relies on the city join that Documentos adds, so that alias has to remain there even
    // though the other document lists do not select from it.
    Q_TagsMDFeNF.SQL().SetText(
        "SELECT D.EMITENTE_CNPJ CNPJ_61, CI.UF UF_62, D.NUMERO_DOCUMENTO nNF_63, D.SERIE serie_64,"
        "\n       " +
        Data("D.DATA_EMISSAO") +
        " dEmi_65, REPLACE(TO_CHAR(D.VALOR_TOTAL_CARGA), ',', '.') vNF_66,"
        "\n       D.EMITENTE_PIN_SUFRAMA PIN_67, D.ID_MDFE_DOCUMENTO" +
        Documentos(4));
    Q_TagsMDFeLacre.SQL().SetText(
        "SELECT L.NUMERO_LACRE nLacre_77, L.ID_MDFE_LACRE FROM VELTA_FIS.MDFE_LACRE L"
        "\n WHERE L.ID_MDFE = :ID_MDFE ORDER BY L.ID_MDFE_LACRE");
    // Vehicle 1 belongs to this record; vehicles 2 to 4 are left to the trailer query. The text
    // from Proprietario ends with a comma, so tpRod_rodo_34 can follow directly. The vehicle
    // combination is stored per toll voucher, and MAX reduces the vouchers to one value, as a
    // scalar subquery may return no more than one row. It is null when :NT_2021_001 is not 1 or
    // there are no vouchers.
    Q_TagsMDFeModalRodoviario.SQL().SetText(
        "SELECT LPAD(V.EMITENTE_RNTRC, 8, '0') RNTRC_rodo_2, V.VEICULO1_CODIGO cInt_rodo_5,"
        "\n       V.VEICULO1_PLACA placa_rodo_6, V.VEICULO1_TARA tara_rodo_7,"
        "\n       V.VEICULO1_CAPACIDADE_KG capKG_rodo_8, V.VEICULO1_CAPACIDADE_M3 capM3_rodo_9,\n" +
        Proprietario("V.VEICULO1_", "CPF_rodo_28", "CNPJ_rodo_29", "RNTRC_rodo_11", "xNome_rodo_30",
                     "IE_rodo_31", "UF_rodo_32", "tpProp_33") +
        "       V.VEICULO1_TIPO_RODADO tpRod_rodo_34, V.VEICULO1_TIPO_CARROCERIA tpCar_rodo_35,"
        "\n       V.VEICULO1_UF UF_rodo_36,"
        "\n       CASE WHEN :NT_2021_001 = 1 THEN (SELECT LPAD(MAX(VP.COMBINACAO_VEICULAR), 2, '0')"
        "\n                FROM VELTA_FIS.MDFE_VALE_PEDAGIO VP WHERE VP.ID_MDFE = V.ID_MDFE)"
        " END CATEGCOMBVEIC_RODO_213,"
        "\n       V.ID_MDFE\n  FROM VELTA_FIS.V_MDFE V WHERE V.ID_MDFE = :ID_MDFE");
    // A CIOT counts only with both its number and the CNPJ responsible for it. The contracting
    // party query repeats these two conditions to decide whether the manifest has a CIOT, so they
    // have to change together.
    Q_TagsMDFeCiotRodoviario.SQL().SetText(
        "SELECT LPAD(C.REGISTRO_CIOT, 12, '0') CIOT_rodo_3, C.CNPJ_RESPONSAVEL_CIOT CNPJ_rodo_161,"
        "\n       C.ID_MDFE_CIOT\n  FROM VELTA_FIS.MDFE_CIOT C"
        "\n WHERE C.ID_MDFE = :ID_MDFE AND C.REGISTRO_CIOT IS NOT NULL"
        "\n   AND C.CNPJ_RESPONSAVEL_CIOT IS NOT NULL ORDER BY C.ID_MDFE_CIOT");
    Q_TagsMDFeCondutor.SQL().SetText(
        "SELECT M.NOME xNome_rodo_13, M.CPF CPF_rodo_14, M.ID_MDFE_MOTORISTA"
        "\n  FROM VELTA_FIS.MDFE_MOTORISTA M WHERE M.ID_MDFE = :ID_MDFE"
        " ORDER BY M.ID_MDFE_MOTORISTA");
    // The final ORDER BY applies to the whole union, and the column names come from the first
    // branch. With vehicles 2 and 4 filled and 3 empty, the result is two rows, ORDEM 2 then 4.
    Q_TagsMDFeReboque.SQL().SetText(Reboque(2) + "\nUNION ALL\n" + Reboque(3) + "\nUNION ALL\n" +
                                    Reboque(4) + "\n ORDER BY ORDEM");
    // With the note off, tpValePed_rodo_212 is null but the voucher itself still comes out, so
    // :NT_2021_001 has to be bound in either case.
    Q_TagsMDFeValePedagio.SQL().SetText(
        "SELECT VP.CNPJ_FORNECEDOR CNPJForn_rodo_25, VP.CNPJ_RESPONSAVEL CNPJPg_rodo_26,"
        "\n       VP.NUMERO_COMPRA nCompra_rodo_27, " +
        Dinheiro("VP.VALOR") +
        " vValePed_rodo_71,"
        "\n       CASE WHEN :NT_2021_001 = 1 THEN VP.TIPO END tpValePed_rodo_212,"
        "\n       VP.ID_MDFE_VALE_PEDAGIO\n  FROM VELTA_FIS.MDFE_VALE_PEDAGIO VP"
        "\n WHERE VP.ID_MDFE = :ID_MDFE ORDER BY VP.ID_MDFE_VALE_PEDAGIO");
    // Contracting parties come out only for a manifest with neither a complete CIOT nor a toll
    // voucher. A CIOT lacking its number or CNPJ does not hold them back, whereas a single voucher
    // row of any content does. The contract number and global value additionally depend on
    // :NT_2022_001.
    Q_TagsMDFeContratante.SQL().SetText(
        "SELECT C.CPF CPF_rodo_172, C.CNPJ CNPJ_rodo_173, C.NOME xNome_210,"
        "\n       C.ID_ESTRANGEIRO idEstrangeiro_211,"
        "\n       CASE WHEN :NT_2022_001 = 1 THEN C.NUMERO_CONTRATO END NroContrato_219,"
        "\n       CASE WHEN :NT_2022_001 = 1 THEN " +
        Dinheiro("C.VALOR_CONTRATO_GLOBAL") +
        " END vContratoGlobal_220,"
        "\n       C.ID_MDFE_CONTRATANTE\n  FROM VELTA_FIS.MDFE_CONTRATANTE C"
        "\n WHERE C.ID_MDFE = :ID_MDFE"
        "\n   AND NOT EXISTS (SELECT 1 FROM VELTA_FIS.MDFE_CIOT CI WHERE CI.ID_MDFE = C.ID_MDFE"
        "\n                      AND CI.REGISTRO_CIOT IS NOT NULL"
        " AND CI.CNPJ_RESPONSAVEL_CIOT IS NOT NULL)"
        "\n   AND NOT EXISTS (SELECT 1 FROM VELTA_FIS.MDFE_VALE_PEDAGIO VP"
        " WHERE VP.ID_MDFE = C.ID_MDFE)"
        "\n ORDER BY C.ID_MDFE_CONTRATANTE");
    // Codes 4 and 5 are folded into 1 and 2; other values pass unchanged. The key, ID_MDFE_SEGURO,
    // is what the endorsement query takes as its parameter.
    Q_TagsMDFeSeguro.SQL().SetText(
        "SELECT CASE S.RESPONSAVEL_SEGURO WHEN 4 THEN 1 WHEN 5 THEN 2"
        " ELSE S.RESPONSAVEL_SEGURO END respSeg_153,"
        "\n       S.CNPJ_RESPONSAVEL CNPJ_154, S.NOME_SEGURADORA xSeg_156,"
        " S.CNPJ_SEGURADORA CNPJ_157,"
        "\n       S.NUMERO_APOLICE nApol_158, S.ID_MDFE_SEGURO"
        "\n  FROM VELTA_FIS.MDFE_SEGURO S WHERE S.ID_MDFE = :ID_MDFE ORDER BY S.ID_MDFE_SEGURO");
    // Bound to one insurance record, not to the manifest, so it has to be run again for each
    // insurance row. In Oracle a number made only of blanks trims to null, and the filter then
    // drops the row.
    Q_TagsMDFeAverbacao.SQL().SetText(
        "SELECT TRIM(A.NUMERO_AVERBACAO) nAver_159, A.ID_MDFE_SEGURO_AVERBACAO"
        "\n  FROM VELTA_FIS.MDFE_SEGURO_AVERBACAO A WHERE A.ID_MDFE_SEGURO = :ID_MDFE_SEGURO"
        "\n   AND TRIM(A.NUMERO_AVERBACAO) IS NOT NULL ORDER BY A.ID_MDFE_SEGURO_AVERBACAO");
    // True when bank data should be given, that is, unless the Pix key replaces it. With the note
    // at 1 and a key present, PIX_215 is filled and the three bank fields are null; with the note
    // at 0 the same payment gives its bank fields and no Pix. The parameter needs a real 0 or 1: a
    // null one would leave both sides empty for a payment that has a key.
    const std::string semPix = "NOT (:NT_2021_001 = 1 AND P.CHAVE_PIX IS NOT NULL)";
    // The person type sends the payer's document to one of three fields; only the foreign one
    // ('E') skips VELTA.SO_NUMERO and stays as stored. The payer is left joined, so a payment
    // without one is kept with null identification. A missing contract value becomes 0.00. The
    // advance needs payment type 1, the type whose instalments Q_TagsMDFeInfPrazo lists, and a
    // null branch digit simply leaves the branch number alone.
    Q_TagsMDFeInfPag.SQL().SetText(
        "SELECT E.NOME xnome_185,"
        "\n       CASE WHEN E.TIPO_PESSOA = 'F' THEN VELTA.SO_NUMERO(E.CPF_CNPJ) END CPF_186,"
        "\n       CASE WHEN E.TIPO_PESSOA = 'J' THEN VELTA.SO_NUMERO(E.CPF_CNPJ) END CNPJ_187,"
        "\n       CASE WHEN E.TIPO_PESSOA = 'E' THEN E.CPF_CNPJ END idEstrangeiro_188,"
        "\n       " +
        Dinheiro("NVL(P.VALOR_CONTRATO, 0)") +
        " vContrato_189,"
        "\n       CASE WHEN :NT_2021_001 = 1 AND NVL(P.TRANSPORTE_ALTO_DESEMPENHO, 0) = 1"
        " THEN 1 END indAltoDesemp_214,"
        "\n       P.TIPO_PAGAMENTO indPag_190,"
        "\n       CASE WHEN :NT_2021_001 = 1 THEN P.CHAVE_PIX END PIX_215,"
        "\n       CASE WHEN " +
        semPix +
        " THEN LPAD(P.CODIGO_BANCO, 3, '0') END codBanco_191,"
        "\n       CASE WHEN " +
        semPix +
        " THEN P.AGENCIA || P.DIGITO_AGENCIA END codAgencia_192,"
        "\n       CASE WHEN " +
        semPix +
        " THEN P.CNPJ_IPEF END CNPJIPEF_193,"
        "\n       CASE WHEN :NT_2021_002 = 1 AND P.TIPO_PAGAMENTO = 1 THEN " +
        Dinheiro("P.VALOR_ADIANTAMENTO") +
        " END vAdiant_216,"
        "\n       CASE WHEN :NT_2022_001 = 1 AND NVL(P.PERMITE_ANTECIPAR_ADIANTAMENTO, 0) > 0"
        " THEN 1 END indAntecipaAdiant_217,"
        "\n       CASE WHEN :NT_2022_001 = 1 THEN NVL(P.TIPO_ANTECIPACAO, 0) END tpAntecip_218,"
        "\n       P.ID_MDFE_PAGAMENTO_FRETE"
        "\n  FROM VELTA_FIS.MDFE_PAGAMENTO_FRETE P"
        "\n  LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_RESPONSAVEL_PAGAMENTO"
        "\n WHERE P.ID_MDFE = :ID_MDFE ORDER BY P.ID_MDFE_PAGAMENTO_FRETE");
    // Takes the manifest's id and reaches the components through their payment, keeping those of
    // one payment together. The type is padded on both sides of the match, so 1 finds '01' in the
    // type view; a component whose type is not there is left out by the inner join.
    Q_TagsMDFeComp.SQL().SetText(
        "SELECT LPAD(C.TIPO_COMPONENTE, 2, '0') tpComp_194, " + Dinheiro("C.VALOR_COMPONENTE") +
        " vComp_195,"
        "\n       SUBSTR(T.DESCRICAO, 1, 60) xComp_196, C.ID_MDFE_COMPONENTES_PAG_FRETE"
        "\n  FROM VELTA_FIS.MDFE_COMPONENTES_PAG_FRETE C"
        "\n  JOIN VELTA_FIS.MDFE_PAGAMENTO_FRETE P"
        " ON P.ID_MDFE_PAGAMENTO_FRETE = C.ID_MDFE_PAGAMENTO_FRETE"
        "\n  JOIN VELTA_FIS.V_TIPO_COMPONENTE_FRETE T"
        " ON T.CODIGO = LPAD(C.TIPO_COMPONENTE, 2, '0')"
        "\n WHERE P.ID_MDFE = :ID_MDFE"
        "\n ORDER BY P.ID_MDFE_PAGAMENTO_FRETE, C.ID_MDFE_COMPONENTES_PAG_FRETE");
    // Instalments are numbered from 001 by due date, the row id settling equal dates. The closing
    // ORDER BY repeats the same two keys so that rows come out in the order of their numbers.
    // Payments of a type other than 1 contribute none.
    Q_TagsMDFeInfPrazo.SQL().SetText(
        "SELECT LPAD(ROW_NUMBER() OVER (ORDER BY PR.DATA_VENCIMENTO,"
        " PR.ID_MDFE_PAGAMENTO_PRAZO), 3, '0') nParcela_197,"
        "\n       " +
        Data("PR.DATA_VENCIMENTO") + " dVenc_198, " + Dinheiro("PR.VALOR_PARCELA") +
        " vParcela_199,"
        "\n       PR.ID_MDFE_PAGAMENTO_PRAZO\n  FROM VELTA_FIS.MDFE_PAGAMENTO_PRAZO PR"
        "\n  JOIN VELTA_FIS.MDFE_PAGAMENTO_FRETE P"
        " ON P.ID_MDFE_PAGAMENTO_FRETE = PR.ID_MDFE_PAGAMENTO_FRETE"
        "\n WHERE P.ID_MDFE = :ID_MDFE AND P.TIPO_PAGAMENTO = 1"
        "\n ORDER BY PR.DATA_VENCIMENTO, PR.ID_MDFE_PAGAMENTO_PRAZO");
}
