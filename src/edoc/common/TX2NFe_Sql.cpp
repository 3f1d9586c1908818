// The SQL of the NF-e TX2 text: the header query and the item query. Every
// column is a field of the text under its quoted alias (the layout's tag,
// "_" and its field id, the case as the kit reads it); a null column writes
// no line; the last column is the key and is never written.

#include "edoc/common/TX2NFe.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace velta;

namespace {

// ":NOTA_1, :NOTA_2, ..., :NOTA_<notas>": the keys of a batch's invoices.
std::string ParametrosDasNotasTX2(int notas) {
    // With `notas` at zero or below the loop never runs and the list stays empty. The builders
    // below paste it straight between the parentheses of an IN, and `IN ()` is not valid Oracle
    // SQL, so a batch must hold at least one invoice before any of them is called. At the other
    // end, the list has one expression per invoice, so Oracle's limit on the length of an IN list
    // also bounds the batch.
    std::string lista;
    // Numbering starts at 1 and just the first name goes without the leading comma: for three
    // invoices the result is `:NOTA_1, :NOTA_2, :NOTA_3`. The parentheses around the choice are
    // needed because `+` binds tighter than `?:`; without them the number would be joined to the
    // second literal alone and the first name would come out as a bare `:NOTA_`.
    for (int k = 1; k <= notas; ++k)
        lista += (k == 1 ? ":NOTA_" : ", :NOTA_") + std::to_string(k);
    // These names are a contract with whoever binds the query. TextoItensDoLoteTX2 writes the same
    // `:NOTA_k` again in its WHEN branches, beside the values of invoice k, so a change to the
    // prefix or to the first number has to be made there too. A slot bound to null matches no row,
    // since an IN never finds a null equal to anything.
    return lista;
}

// `sql` has to stay valid just for the length of the call. Two of the calls in montarConsultasTX2
// pass the `c_str()` of a temporary string, which dies at the end of that statement, so the
// pointer must not be kept for later use.
void Texto(db::Query& q, const char* sql) {
    // The old text goes first, so that the query ends up with one statement and not with the new
    // one placed after whatever it held.
    q.SQL().Clear();
    // The whole statement goes in as a single entry. Its line ends are the `\n` inside the
    // constants, which also keep the last word of one literal apart from the first word of the
    // next.
    q.SQL().Add(sql);
}

// A technical note in force for the invoice: today on or after its date.
#define VELTA_TX2_NOTA(codigo, versao)                                        \
    "(CASE WHEN TRUNC(SYSDATE) >= VELTA_PDV.DATAVIGENCIANOTATECNICA('" codigo \
    "', x.codigo_empresa, NVL(x.modelo_documento, '55'), '" versao            \
    "', :AMBIENTE) THEN 1 "                                                   \
    "ELSE 0 END)"

// The header of the record, layout 4.00. The inner selection resolves the
// invoice with its parameters and the three indicators the rules share.
constexpr const char* kTagsNFe =
    "SELECT /*TX2*/ NVL(x.versao_xml, '4.00') \"versao_A02\",\n"
    "       'NFe' || x.chave_acesso \"ID_A03\",\n"
    "       x.uf \"cUF_B02\",\n"
    "       SUBSTR(x.chave_acesso, 36, 8) \"cNF_B03\",\n"
    "       x.natureza_operacao \"natOp_B04\",\n"
    "       NULL \"indPag_B05\",\n"
    "       NVL(x.modelo_documento, '55') \"mod_B06\",\n"
    "       x.serie \"serie_B07\", x.numero_documento \"nNF_B08\",\n"
    "       NULL \"dEmi_B09\", NULL \"dSaiEnt_B10\", NULL \"hSaiEnt_B10a\",\n"
    "       x.data_emissaoh \"dhEmi_B09\", x.data_saida_entradah \"dhSaiEnt_B10\",\n"
    "       x.tipo_documento \"tpNF_B11\",\n"
    "       x.codigo_municipio_emit \"cMunFG_B12\",\n"
    "       1 \"tpImp_B21\",\n"
    "       x.forma_emissao \"tpEmis_B22\",\n"
    "       SUBSTR(x.chave_acesso, 44, 1) \"cDV_B23\",\n"
    "       x.identificacao_ambiente_nfe \"tpAmb_B24\",\n"
    "       x.finalidade_emissao \"finNFe_B25\",\n"
    "       x.ind_final \"indFinal_B25a\",\n"
    "       x.ind_pres \"indPres_B25b\",\n"
    "       CASE WHEN " VELTA_TX2_NOTA("2020.006", "1.10") " = 1 AND x.ind_pres = 9 THEN\n"
    "            CASE WHEN x.tipo_documento = 1 THEN NVL(x.utiliza_intermediador, 0) ELSE 0 END\n"
    "       END \"indIntermed_b25c\",\n"
    "       0 \"procEmi_B26\",\n"
    "       x.versao_procedimento \"verProc_B27\",\n"
    "       x.data_contingencia \"dhCont_B28\", x.justificativa_contingencia \"xJust_B29\",\n"
    "       CASE WHEN NVL(x.tipo_pessoa, 'J') <> 'F' THEN x.cnpj_emit END \"CNPJ_C02\",\n"
    "       CASE WHEN x.tipo_pessoa = 'F' THEN x.cnpj_emit END \"CPF_C02a\",\n"
    "       x.nome_emit \"xNome_C03\", x.fantasia_emit \"xFant_C04\",\n"
    "       x.logradouro_emit \"xLgr_C06\", x.numero_emit \"nro_C07\",\n"
    "       x.complemento_emit \"xCpl_C08\", x.bairro_emit \"xBairro_C09\",\n"
    "       x.codigo_municipio_emit \"cMun_C10\", x.municipio_emit \"xMun_C11\",\n"
    "       x.uf_emit \"UF_C12\", x.cep_emit \"CEP_C13\", x.codigo_pais_emit \"cPais_C14\",\n"
    "       x.pais_emit \"xPais_C15\", x.fone_emit \"fone_C16\", x.ie_emit \"IE_C17\",\n"
    "       x.iest \"IEST_C18\",\n"
    "       x.regime_tributario \"CRT_C21\",\n"
    "       CASE WHEN x.cnpj_cpf_dest IS NULL OR x.uf_dest = 'EX' THEN ' '\n"
    "            WHEN LENGTH(x.cnpj_cpf_dest) = 14 THEN x.cnpj_cpf_dest END \"CNPJ_E02\",\n"
    "       CASE WHEN NVL(x.uf_dest, ' ') <> 'EX' AND LENGTH(x.cnpj_cpf_dest) < 14\n"
    "            THEN x.cnpj_cpf_dest END \"CPF_E03\",\n"
    "       CASE WHEN x.uf_dest = 'EX' THEN x.cnpj_cpf_dest END \"idEstrangeiro_E03a\",\n"
    "       CASE WHEN x.identificacao_ambiente_nfe = 2\n"
    "            THEN 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'\n"
    "            ELSE x.nome_dest END \"xNome_E04\",\n"
    "       x.identificacao_ie_destinatario \"indIEDest_E16a\",\n"
    "       x.logradouro_dest \"xLgr_E06\", x.numero_dest \"nro_E07\", NULL \"xCpl_E08\",\n"
    "       x.bairro_dest \"xBairro_E09\", x.codigo_municipio_dest \"cMun_E10\",\n"
    "       x.municipio_dest \"xMun_E11\", x.uf_dest \"UF_E12\", x.cep_dest \"CEP_E13\",\n"
    "       x.codigo_pais_dest \"cPais_E14\", x.pais_dest \"xPais_E15\",\n"
    "       x.telefone_dest \"fone_E16\",\n"
    "       CASE WHEN x.inscricao_estadual_dest IS NOT NULL\n"
    "             AND x.identificacao_ie_destinatario NOT IN (9, 2)\n"
    "            THEN x.inscricao_estadual_dest END \"IE_E17\",\n"
    "       CASE WHEN TRIM(x.suframa_dest) IS NOT NULL THEN x.suframa_dest END \"ISUF_E18\",\n"
    "       SUBSTR(TRIM(x.email_cliente), 1, 60) \"email_E19\",\n"
    "       CASE WHEN x.base_calculo_icms IS NULL OR (x.regime_tributario = 1 AND :existeCST900 = 0)\n"
    "              OR :existeCSTMonofasica = 1 THEN '0' ELSE x.base_calculo_icms END \"vBC_W03\",\n"
    "       CASE WHEN x.valor_icms IS NULL OR (x.regime_tributario = 1 AND :existeCST900 = 0)\n"
    "              OR :existeCSTMonofasica = 1 THEN '0'\n"
    "            ELSE TO_CHAR(x.valor_icms - NVL(TO_NUMBER(x.valor_fcp), 0),\n"
    "                         'FM999999999999990.00') END \"vICMS_W04\",\n"
    "       NVL(x.valor_desoneracao_icms, '0') \"vICMSDeson_W04a\",\n"
    "       NVL(x.base_calculo_icms_st, '0') \"vBCST_W05\",\n"
    "       TO_CHAR(NVL(TO_NUMBER(x.valor_icms_st_texto), 0) - NVL(TO_NUMBER(x.valor_fcpst), 0)\n"
    "               - NVL(TO_NUMBER(x.valor_fcpstret), 0), 'FM999999999999990.00') \"vST_W06\",\n"
    "       TO_CHAR(NVL(TO_NUMBER(x.valor_fcpst), 0), 'FM999999999999990.00') \"vFCPST_W06A\",\n"
    "       TO_CHAR(NVL(TO_NUMBER(x.valor_fcpstret), 0), 'FM999999999999990.00')\n"
    "         \"vFCPSRRet_W06B\",\n"
    "       CASE WHEN :existeCSTMonofasica = 1 THEN x.base_calculo_icms END \"qBCMono_W06b1\",\n"
    "       CASE WHEN :existeCSTMonofasica = 1\n"
    "            THEN TO_CHAR(NVL(x.valor_icms, 0), 'FM999999999999990.00') END "
    "\"vICMSMono_W06c\",\n"
    "       CASE WHEN NVL(TO_NUMBER(x.qBCMonoReten), 0) > 0 OR :existeCSTMonofasica = 1\n"
    "            THEN NVL(x.qBCMonoReten, '0') END \"qBCMonoReten_W06c1\",\n"
    "       CASE WHEN NVL(TO_NUMBER(x.vICMSMonoReten), 0) > 0 OR :existeCSTMonofasica = 1\n"
    "            THEN NVL(x.vICMSMonoReten, '0') END \"vICMSMonoReten_W06d\",\n"
    "       CASE WHEN NVL(TO_NUMBER(x.qBCMonoRet), 0) > 0 OR :existeCSTMonofasica = 1\n"
    "            THEN NVL(x.qBCMonoRet, '0') END \"qBCMonoRet_W06d1\",\n"
    "       CASE WHEN NVL(TO_NUMBER(x.vICMSMonoRet), 0) > 0 OR :existeCSTMonofasica = 1\n"
    "            THEN NVL(x.vICMSMonoRet, '0') END \"vICMSMonoRet_W06e\",\n"
    "       NVL(x.total_produtos, '0') \"vProd_W07\",\n"
    "       TO_CHAR(NVL(x.valor_frete, 0), 'FM999999999999990.00') \"vFrete_W08\",\n"
    "       TO_CHAR(NVL(x.valor_seguro, 0), 'FM999999999999990.00') \"vSeg_W09\",\n"
    "       TO_CHAR(NVL(x.valor_desconto, 0), 'FM999999999999990.00') \"vDesc_W10\",\n"
    "       NVL(x.valor_imposto_importacao, '0') \"vII_W11\",\n"
    "       TO_CHAR(NVL(x.valor_ipi, 0), 'FM999999999999990.00') \"vIPI_W12\",\n"
    "       NVL(x.valor_ipi_devolvido, '0') \"vIPIDevol_W12a\",\n"
    "       NVL(x.valor_pis, '0') \"vPIS_W13\", NVL(x.valor_cofins, '0') \"vCOFINS_W14\",\n"
    "       NVL(x.despesas_acessorias, '0') \"vOutro_W15\",\n"
    "       TO_CHAR(NVL(x.valor_total, 0), 'FM999999999999990.00') \"vNF_W16\",\n"
    "       NVL(x.valor_total_impostos, '0') \"vTotTrib_W16a\",\n"
    "       CASE WHEN x.difal = 1 THEN x.valor_combate_pobreza END \"vFCPUFDest_W04c\",\n"
    "       CASE WHEN x.difal = 1 THEN x.valor_icms_inter_uf_destino END \"vICMSUFDest_W04e\",\n"
    "       CASE WHEN x.difal = 1 THEN x.valor_icms_inter_uf_rem END \"vICMSUFRemet_W04g\",\n"
    "       CASE WHEN x.ind_final = 1 AND x.identificacao_ie_destinatario = 9 AND x.id_dest = 2\n"
    "            THEN '0'\n"
    "            ELSE TO_CHAR(NVL(TO_NUMBER(x.valor_fcp), 0), 'FM999999999999990.00') END "
    "\"vFCP_W04H\",\n"
    "       x.modalidade_frete \"modFrete_X02\",\n"
    "       CASE WHEN x.cpf_cnpj_trans IS NOT NULL AND NVL(x.uf_trans, ' ') <> 'EX'\n"
    "             AND LENGTH(x.cpf_cnpj_trans) = 14 THEN x.cpf_cnpj_trans END \"CNPJ_X04\",\n"
    "       CASE WHEN x.cpf_cnpj_trans IS NOT NULL AND NVL(x.uf_trans, ' ') <> 'EX'\n"
    "             AND LENGTH(x.cpf_cnpj_trans) < 14 THEN x.cpf_cnpj_trans END \"CPF_X05\",\n"
    "       CASE WHEN x.transportador = 1 THEN x.xnome_trans END \"xNome_X06\",\n"
    "       CASE WHEN x.transportador = 1 THEN x.ie_trans END \"IE_X07\",\n"
    "       CASE WHEN x.transportador = 1 THEN x.xender_trans END \"xEnder_X08\",\n"
    "       CASE WHEN x.transportador = 1 THEN x.xmun_trans END \"xMun_X09\",\n"
    "       CASE WHEN x.transportador = 1 THEN x.uf_trans END \"UF_X10\",\n"
    "       CASE WHEN x.veiculo = 1 THEN x.placa END \"placa_X19\",\n"
    "       CASE WHEN x.veiculo = 1 AND x.placa IS NOT NULL THEN x.uf_placa END \"UF_X20\",\n"
    "       CASE WHEN x.veiculo = 1 THEN x.rntc END \"RNTC_X21\",\n"
    "       CASE WHEN x.veiculo = 1 THEN x.placa_reboque END \"placa_X23\",\n"
    "       CASE WHEN x.veiculo = 1\n"
    "            THEN VELTA_FRO.PKG_EQUIPAMENTO.UF_PLACA(x.placa_reboque) END \"UF_X24\",\n"
    "       x.quantidade_volumes \"qVol_X27\", x.especie_volumes \"esp_X28\",\n"
    "       x.marca \"marca_X29\", x.peso_liquido_texto \"pesoL_X31\",\n"
    "       x.peso_bruto_texto \"pesoB_X32\", x.numero_lacre \"nLacre_X34\",\n"
    "       CASE WHEN x.retencao = 1 THEN x.transp_valor_servico_retencao END \"vServ_X12\",\n"
    "       CASE WHEN x.retencao = 1 THEN x.transp_base_icms_retencao END \"vBCRet_X13\",\n"
    "       CASE WHEN x.retencao = 1 THEN x.transp_aliquota_icms_retencao END \"pICMSRet_X14\",\n"
    "       CASE WHEN x.retencao = 1 THEN x.transp_valor_icms_retencao END \"vICMSRet_X15\",\n"
    "       CASE WHEN x.retencao = 1 THEN x.transp_cfop_retencao END \"CFOP_X16\",\n"
    "       CASE WHEN x.retencao = 1 THEN x.codigo_municipio_emit END \"cMunFG_X17\",\n"
    "       x.informacoes_adicionais_fisco \"infAdFisco_Z02\",\n"
    "       x.informacoes_complementares \"infCpl_Z03\",\n"
    "       CASE WHEN TRIM(:impressora_edoc) IS NOT NULL THEN :impressora_edoc END \"impressora\",\n"
    "       x.id_dest \"idDest_B11a\",\n"
    "       x.reponsavel_tecnico_cnpj \"CNPJ_ZD02\", x.reponsavel_tecnico_contato \"XCONTATO_ZD04\",\n"
    "       x.reponsavel_tecnico_email \"EMAIL_ZD05\", x.reponsavel_tecnico_fone \"FONE_ZD06\",\n"
    "       CASE WHEN x.envia_hash_resp_tecnico = 1 AND " VELTA_TX2_NOTA("2020.005", "1.20")
    " = 1\n"
    "            THEN LPAD(x.id_csrt_resp_tecnico, 2, '0') END \"idCSRT_ZD08\",\n"
    "       CASE WHEN x.envia_hash_resp_tecnico = 1 AND " VELTA_TX2_NOTA("2020.005", "1.20")
    " = 1\n"
    "            THEN :hashCSRT END \"hashCSRT_ZD09\",\n"
    "       x.id_nota \"id_nota\"\n"
    "  FROM (SELECT n.*, pnfe.versao_xml, pnfe.versao_procedimento,\n"
    "               pnfe.identificacao_ambiente_nfe, pnfe.id_csrt_resp_tecnico,\n"
    "               NVL(pnfe.envia_hash_resp_tecnico, 0) envia_hash_resp_tecnico,\n"
    "               (SELECT MAX(c.e_mail) FROM VELTA_FIN.CLIENTE c\n"
    "                 WHERE c.id_entidade = n.id_entidade_dest) email_cliente,\n"
    "               CASE WHEN (SELECT MAX(c.consumidor_final) FROM VELTA_FIN.CLIENTE c\n"
    "                           WHERE c.id_entidade = n.id_entidade_dest) = 1\n"
    "                      OR NVL(TO_NUMBER(n.valor_icms_inter_uf_destino), 0) > 0\n"
    "                      OR n.inscricao_estadual_dest IS NULL\n"
    "                      OR n.identificacao_ie_destinatario IN (9, 2) THEN 1 ELSE 0 END "
    "ind_final,\n"
    "               CASE WHEN n.finalidade_emissao IN (2, 3) THEN 0 ELSE 9 END ind_pres,\n"
    "               CASE WHEN n.uf_dest = 'EX' THEN 3 WHEN n.uf_dest = n.uf_emit THEN 1 ELSE 2 END\n"
    "                 id_dest,\n"
    "               CASE WHEN (SELECT MAX(c.consumidor_final) FROM VELTA_FIN.CLIENTE c\n"
    "                           WHERE c.id_entidade = n.id_entidade_dest) = 1\n"
    "                     AND n.identificacao_ie_destinatario = 9 AND n.uf_dest <> n.uf_emit\n"
    "                     AND NVL(n.uf_dest, ' ') <> 'EX'\n"
    "                     AND NVL(TO_NUMBER(n.valor_icms_inter_uf_destino), 0) > 0\n"
    "                    THEN 1 ELSE 0 END difal,\n"
    "               CASE WHEN n.cpf_cnpj_trans IS NOT NULL OR n.uf_trans = 'EX' THEN 1 ELSE 0 END\n"
    "                 transportador,\n"
    "               CASE WHEN (:NAO_ENVIA_TRANSP = 0\n"
    "                          AND (n.uf_dest = 'EX' OR n.uf_dest = n.uf_emit))\n"
    "                      OR (:NAO_ENVIA_TRANSP <> 0 AND n.uf_dest = n.uf_emit\n"
    "                          AND n.municipio_dest = n.municipio_emit) THEN 1 ELSE 0 END veiculo,\n"
    "               CASE WHEN NVL(TO_NUMBER(n.transp_valor_icms_retencao), 0) <> 0 THEN 1 ELSE 0 "
    "END\n"
    "                 retencao,\n"
    "               (SELECT NVL(TRIM(REPLACE(REPLACE(REPLACE(MAX(UPPER(\n"
    "                         NVL(r.placa_carreta2, r.placa_carreta))), '-', ''), ' ', ''), '.',\n"
    "                         '')), ' ')\n"
    "                  FROM VELTA_MAT.NOTA_SAIDA ns\n"
    "                  JOIN VELTA_VEN.ROMANEIO rc ON rc.sequencial_romaneio = ns.sequencial_romaneio\n"
    "                  JOIN VELTA_VEN.ROMANEIO r\n"
    "                    ON r.sequencial_romaneio = CASE WHEN NVL(rc.transbordo_carga, 0) = 0\n"
    "                                                    THEN rc.sequencial_romaneio\n"
    "                                                    ELSE rc.sequencial_romaneio_mestre END\n"
    "                 WHERE ns.id_nota_fiscal = n.id_nota) placa_reboque\n"
    "          FROM VELTA_NFE.VW_NFE2 n\n"
    "          JOIN VELTA_NFE.PARAMETROS pnfe ON pnfe.codigo_empresa = n.codigo_empresa\n"
    "          JOIN VELTA_FIS.EMPRESA e ON e.codigo_empresa = n.codigo_empresa\n"
    "         WHERE n.id_nota = :id_nota AND n.visualizar = 1) x\n";

// CST nn of the ICMS tag (origin digit aside); tags written as they are.
#define VELTA_TX2_CST(lista) "SUBSTR(x.tag_icms, 2, 2) IN (" lista ")"

// The item blocks, layout 4.00, in item order. The inner selection brings
// the invoice's indicators and the box-pack rule of the installation; the
// recipient's values the rules take (`n`) come from one of the two joins
// below, between the head and the tail.
constexpr const char* kTagsNFeItemInicio =
    "SELECT /*TX2*/ x.n_item \"nItem_H02\",\n"
    "       x.codigo_produto \"cProd_I02\",\n"
    "       CASE WHEN x.caixeta = 1 THEN\n"
    "              NVL((SELECT MAX(pe.codigo_ean) FROM VELTA_VEN.PRODUTO_EAN pe\n"
    "                    WHERE pe.sequencial_produto = x.sequencial_produto\n"
    "                      AND pe.padrao_codigo_barra = '14' AND pe.codigo_empresa = :EMPRESA\n"
    "                      AND VELTA.VALIDA_GTIN(pe.codigo_ean) = 1),\n"
    "                  NVL(TRIM(x.ean), 'SEM GTIN'))\n"
    "            ELSE NVL(TRIM(x.dun14_comercial), NVL(TRIM(x.ean), 'SEM GTIN')) END \"cEAN_I03\",\n"
    "       CASE WHEN x.nt_2020005 = 1 THEN x.codigo_barras END \"cBarra_I03a\",\n"
    "       CASE WHEN x.nt_2020005 = 1 THEN TRIM(x.codigo_barras) END \"cBarraTrib_I71\",\n"
    "       CASE WHEN x.pedido_cliente_item_produto IS NOT NULL\n"
    "            THEN x.pedido_cliente_item_produto || ' - ' || x.descricao\n"
    "            ELSE x.descricao END \"xProd_I04\",\n"
    "       VELTA.SO_NUMERO(x.ncm) \"NCM_I05\", x.codigo_cest \"CEST_I05c\",\n"
    "       CASE WHEN x.codigo_cest IS NOT NULL THEN 'S' END \"indEscala_I05d\",\n"
    "       x.codigo_beneficio_icms \"cBenef_I05f\",\n"
    "       NULL \"CNPJFab_I05e\", NULL \"EXTIPI_I06\",\n"
    "       x.cfop \"CFOP_I08\",\n"
    "       CASE WHEN x.caixeta = 1 THEN 'CX' ELSE NVL(x.unidade_comercial, x.unidade_medida) END\n"
    "         \"uCom_I09\",\n"
    "       CASE WHEN x.tipo_devolucao = 'V' THEN '0'\n"
    "            WHEN x.caixeta = 1\n"
    "            THEN TO_CHAR(x.quantidade / x.quantidade_embalagem, 'FM99999999990.0000')\n"
    "            ELSE NVL(x.quantidade_comercial, TO_CHAR(x.quantidade, 'FM99999999990.0000')) END\n"
    "         \"qCom_I10\",\n"
    "       CASE WHEN x.caixeta = 1\n"
    "            THEN TO_CHAR(TO_NUMBER(x.valor_unitario) * x.quantidade_embalagem,\n"
    "                         'FM99999999990.0000000000')\n"
    "            ELSE NVL(x.valor_unitario_comercial, x.valor_unitario) END \"vUnCom_I10a\",\n"
    "       CASE WHEN x.origem_nota = 'A' AND NVL(TO_NUMBER(x.valor_desconto), 0) > 0\n"
    "            THEN TO_CHAR(x.quantidade * TO_NUMBER(x.valor_unitario), 'FM999999999999990.00')\n"
    "            ELSE x.total_item END \"vProd_I11\",\n"
    "       NVL(TRIM(x.ean), 'SEM GTIN') \"cEANTrib_I12\",\n"
    "       x.unidade_tributavel \"uTrib_I13\",\n"
    "       CASE WHEN x.tipo_devolucao = 'V' THEN '0' ELSE x.quantidade_tributavel END "
    "\"qTrib_I14\",\n"
    "       x.valor_unitario_tributavel \"vUnTrib_I14a\",\n"
    "       CASE WHEN x.valor_frete <> '0.00' THEN x.valor_frete END \"vFrete_I15\",\n"
    "       x.valor_seguro \"vSeg_I16\",\n"
    "       CASE WHEN NVL(TO_NUMBER(x.valor_desconto), 0) > 0 THEN x.valor_desconto END "
    "\"vDesc_I17\",\n"
    "       x.despesas_acessorias \"vOutro_I17a\", x.indtot \"indTot_I17b\",\n"
    "       CASE WHEN x.perc_mercadoria_devolvida <> '0.00' THEN x.perc_mercadoria_devolvida END\n"
    "         \"pDevol_UA02\",\n"
    "       CASE WHEN x.valor_ipi_devolvido <> '0.00' THEN x.valor_ipi_devolvido END "
    "\"vIPIDevol_UA04\",\n"
    "       x.informacoes_adicionais \"infAdProd_V01\",\n"
    "       NULL \"xPED_I30\", NULL \"nItemPed_I31\",\n"
    "       SUBSTR(TRIM(x.pedido_cliente), 1, 15) \"xPED_I60\",\n"
    "       LPAD(NVL(x.pedido_cliente_item, x.n_item), 6, '0') \"nItemPed_I61\",\n"
    "       CASE WHEN x.origem = 9 OR x.simples = 1 THEN 0 ELSE x.origem END \"orig_N11\",\n"
    "       CASE WHEN x.simples = 1 THEN NULL ELSE x.cst_icms END \"CST_N12\",\n"
    "       CASE WHEN x.tag_icms IN ('101', '102', '201', '202', '900') OR x.simples = 1\n"
    "            THEN x.tag_icms END \"CSOSN_N12a\",\n"
    "       CASE WHEN x.tag_icms IN ('002', '015', '053', '061')\n"
    "              OR " VELTA_TX2_CST("'30', '40', '41', '50', '60'") " THEN NULL\n"
    "            ELSE x.modalidade_icms END \"modBC_N13\",\n"
    "       CASE WHEN x.icms_proprio = 1 THEN x.base_calculo_icms END \"vBC_N15\",\n"
    "       CASE WHEN x.icms_proprio = 1\n"
    "            THEN TO_CHAR(TO_NUMBER(x.aliquota_icms_v310) - NVL(x.perc_fcp, 0), 'FM99990.0000')\n"
    "       END \"pICMS_N16\",\n"
    "       CASE WHEN x.icms_proprio = 1\n"
    "            THEN TO_CHAR(NVL(x.valor_icms, 0) - NVL(x.valor_fcp, 0), 'FM999999999999990.00')\n"
    "       END \"vICMS_N17\",\n"
    "       CASE WHEN (" VELTA_TX2_CST("'20', '51', '70', '90'") " OR x.tag_icms = '900')\n"
    "             AND x.aliquota_reducao <> '0.00' THEN x.aliquota_reducao END \"pRedBC_N14\",\n"
    "       CASE WHEN x.fcp = 1 AND " VELTA_TX2_CST("'10', '20', '51', '70', '90'") "\n"
    "            THEN x.base_fcp END \"vBCFCP_N17a\",\n"
    "       CASE WHEN x.fcp = 1 AND " VELTA_TX2_CST("'00', '10', '20', '51', '70', '90'") "\n"
    "            THEN TO_CHAR(x.perc_fcp, 'FM990.0000') END \"pFCP_N17b\",\n"
    "       CASE WHEN x.fcp = 1 AND " VELTA_TX2_CST("'00', '10', '20', '51', '70', '90'") "\n"
    "            THEN TO_CHAR(x.valor_fcp, 'FM999999999999990.00') END \"vFCP_N17c\",\n"
    "       CASE WHEN x.icms_st = 1 THEN x.modalidade_icms_st END \"modBCST_N18\",\n"
    "       CASE WHEN x.icms_st = 1 AND x.modalidade_icms_st = 4 THEN x.margem_lucro END "
    "\"pMVAST_N19\",\n"
    "       CASE WHEN (" VELTA_TX2_CST("'30', '70', '90'") " OR x.tag_icms = '900')\n"
    "             AND x.aliquota_reducao_st <> '0.00' THEN x.aliquota_reducao_st END "
    "\"pRedBCST_N20\",\n"
    "       CASE WHEN x.icms_st = 1 AND x.valor_icms_st IS NOT NULL THEN x.base_calculo_st END\n"
    "         \"vBCST_N21\",\n"
    "       CASE WHEN x.icms_st = 1 AND x.valor_icms_st IS NOT NULL THEN x.aliquota_icms_st_v310 "
    "END\n"
    "         \"pICMSST_N22\",\n"
    "       CASE WHEN x.icms_st = 1\n"
    "            THEN TO_CHAR(NVL(x.valor_icms_st, 0) - NVL(TO_NUMBER(x.valor_fcpst), 0),\n"
    "                         'FM999999999999990.00') END \"vICMSST_N23\",\n"
    "       CASE WHEN " VELTA_TX2_CST("'10', '30', '70', '90'") " OR x.tag_icms = '203'\n"
    "            THEN x.base_fcpst END \"vBCFCPST_N23a\",\n"
    "       CASE WHEN " VELTA_TX2_CST("'10', '30', '70', '90'") " OR x.tag_icms = '203'\n"
    "            THEN x.perc_fcpst END \"pFCPST_N23b\",\n"
    "       CASE WHEN " VELTA_TX2_CST("'10', '30', '70', '90'") " OR x.tag_icms = '203'\n"
    "            THEN x.valor_fcpst END \"vFCPST_N23d\",\n"
    "       CASE WHEN x.cst60 = 1 THEN NVL(x.base_calculo_icms_st_retido, '0.00') END "
    "\"vBCSTRet_N26\",\n"
    "       CASE WHEN x.cst60 = 1 THEN NVL(x.valor_icms_st_retido, '0.00') END "
    "\"vICMSSTRet_N27\",\n"
    "       CASE WHEN x.cst60 = 1 THEN x.aliquota_icms_st_cf END \"pST_N26a\",\n"
    "       CASE WHEN x.cst60 = 1 THEN x.valor_icms_substituto END \"vICMSSubstituto_N26b\",\n"
    "       CASE WHEN x.cst60 = 1 THEN x.base_fcpstret END \"vBCFCPSTRet_N27a\",\n"
    "       CASE WHEN x.cst60 = 1 THEN x.perc_fcpstret END \"pFCPSTRet_N27b\",\n"
    "       CASE WHEN x.cst60 = 1 THEN x.valor_fcpstret END \"vFCPSTRet_N27d\",\n"
    "       CASE WHEN x.cst60 = 1 THEN NVL(x.base_calculo_st, '0.00') END \"vBCSTDest_N31\",\n"
    "       CASE WHEN x.cst60 = 1\n"
    "            THEN NVL(TO_CHAR(x.valor_icms_st, 'FM999999999999990.00'), '0.00') END\n"
    "         \"vICMSSTDest_N32\",\n"
    "       CASE WHEN x.valor_desoneracao_icms IS NOT NULL\n"
    "             AND " VELTA_TX2_CST("'20', '30', '40', '41', '50', '70', '90'") "\n"
    "            THEN x.valor_desoneracao_icms END \"vICMSDeson_N28a\",\n"
    "       CASE WHEN (x.valor_desoneracao_icms IS NOT NULL\n"
    "              AND (x.tag_icms = '090' OR " VELTA_TX2_CST("'30', '40', '41', '51'") "))\n"
    "              OR (x.codigo_beneficio_icms IS NOT NULL AND x.valor_desoneracao_icms IS NOT NULL\n"
    "                  AND x.motivo_desoneracao_icms IS NOT NULL)\n"
    "            THEN x.motivo_desoneracao_icms END \"motDesICMS_N28\",\n"
    "       CASE WHEN x.nt_2023004 = 1 AND x.valor_desoneracao_icms IS NOT NULL\n"
    "             AND " VELTA_TX2_CST("'20', '30', '40', '41', '50', '51', '70', '90'") "\n"
    "            THEN CASE WHEN x.motivo_desoneracao_icms = 7 THEN 1 ELSE 0 END END\n"
    "         \"indDeduzDeson_N28b\",\n"
    "       CASE WHEN x.tag_icms IN ('101', '201', '900') AND x.aliquota_icms_v310 <> '0.0000'\n"
    "            THEN x.aliquota_icms_v310 END \"pCredSN_N29\",\n"
    "       CASE WHEN x.tag_icms IN ('101', '201', '900') AND NVL(x.valor_icms, 0) <> 0\n"
    "            THEN TO_CHAR(x.valor_icms, 'FM999999999999990.00') END \"vCredICMSSN_N30\",\n"
    "       NULL \"vICMSDeson_N27a\",\n"
    "       CASE WHEN x.codigo_enquadramento IS NOT NULL\n"
    "            THEN LPAD(x.codigo_enquadramento, 3, '0') END \"cEnq_O06\",\n"
    "       x.cst_ipi \"CST_O09\",\n"
    "       CASE WHEN x.tag_ipi = '07' THEN x.base_calculo_ipi END \"vBC_O10\",\n"
    "       CASE WHEN x.tag_ipi = '07' THEN x.aliquota_ipi_v310 END \"pIPI_O13\",\n"
    "       CASE WHEN x.tag_ipi = '07' THEN x.valor_ipi_texto END \"vIPI_O14\",\n"
    "       CASE WHEN x.valor_imposto_importacao <> '0' THEN x.base_calculo_importacao END "
    "\"vBC_P02\",\n"
    "       CASE WHEN x.valor_imposto_importacao <> '0' THEN x.despesas_aduaneiras END "
    "\"vDespAdu_P03\",\n"
    "       CASE WHEN x.valor_imposto_importacao <> '0' THEN x.valor_imposto_importacao END "
    "\"vII_P04\",\n"
    "       CASE WHEN x.valor_imposto_importacao <> '0' THEN x.iof END \"vIOF_P05\",\n"
    "       x.cst_pis \"CST_Q06\",\n"
    "       CASE WHEN x.cst_pis IN ('01', '02') OR x.cst_pis NOT BETWEEN '01' AND '09'\n"
    "            THEN x.base_calculo_pis END \"vBC_Q07\",\n"
    "       CASE WHEN x.cst_pis IN ('01', '02') OR x.cst_pis NOT BETWEEN '01' AND '09'\n"
    "            THEN x.aliquota_pis_v310 END \"pPis_Q08\",\n"
    "       CASE WHEN x.cst_pis IN ('01', '02', '03') OR x.cst_pis NOT BETWEEN '01' AND '09'\n"
    "            THEN x.valor_pis END \"vPIS_Q09\",\n"
    "       CASE WHEN x.cst_pis = '03' THEN TO_CHAR(x.quantidade, 'FM99999999990.0000') END\n"
    "         \"qBCProd_Q10\",\n"
    "       CASE WHEN x.cst_pis = '03' THEN TO_CHAR(TO_NUMBER(x.valor_pis), 'FM99999999990.0000') "
    "END\n"
    "         \"vAliqProd_Q11\",\n"
    "       x.cst_cofins \"CST_S06\",\n"
    "       CASE WHEN x.cst_cofins IN ('01', '02') OR x.cst_cofins NOT BETWEEN '01' AND '09'\n"
    "            THEN x.base_calculo_cofins END \"vBC_S07\",\n"
    "       CASE WHEN x.cst_cofins IN ('01', '02') OR x.cst_cofins NOT BETWEEN '01' AND '09'\n"
    "            THEN x.aliquota_cofins_v310 END \"pcofins_S08\",\n"
    "       CASE WHEN x.cst_cofins IN ('01', '02', '03') OR x.cst_cofins NOT BETWEEN '01' AND '09'\n"
    "            THEN x.valor_cofins END \"vcofins_S11\",\n"
    "       CASE WHEN x.cst_cofins = '03' THEN TO_CHAR(x.quantidade, 'FM99999999990.0000') END\n"
    "         \"qBCProd_S09\",\n"
    "       CASE WHEN x.cst_cofins = '03'\n"
    "            THEN TO_CHAR(TO_NUMBER(x.valor_cofins), 'FM99999999990.0000') END "
    "\"vAliqProd_S10\",\n"
    "       NULL \"cProdANP_L102\", NULL \"UFCons_L120\",\n"
    "       NVL(x.valor_total_impostos, '0') \"vTotTrib_M02\",\n"
    "       CASE WHEN x.codigo_produto_anp <> 0 THEN x.codigo_produto_anp END \"cProdANP_LA02\",\n"
    "       CASE WHEN x.codigo_produto_anp <> 0 THEN x.descricao_produto_anp END "
    "\"descANP_LA03\",\n"
    "       CASE WHEN x.codigo_produto_anp <> 0 THEN TO_CHAR(x.indice_mistura, 'FM9990.0000') END\n"
    "         \"pBio_LA17\",\n"
    "       CASE WHEN x.codigo_produto_anp <> 0 THEN NVL(x.uf_consumo, x.uf_dest) END "
    "\"UFCons_LA06\",\n"
    "       x.numero_recopi \"nRECOPI_LB01\",\n"
    "       CASE WHEN x.partilha = 1 THEN x.base_calculo_icms_uf_destino END \"vBCUFDest_NA03\",\n"
    "       CASE WHEN x.partilha = 1 AND x.valor_combate_pobreza <> '0.00'\n"
    "            THEN x.base_calculo_icms_uf_destino END \"vBCFCPUfDest_NA04\",\n"
    "       CASE WHEN x.partilha = 1 THEN x.percentual_combate_pobreza END \"pFCPUFDest_NA05\",\n"
    "       CASE WHEN x.partilha = 1 THEN x.aliq_icms_interna_uf_destino END "
    "\"pICMSUFDest_NA07\",\n"
    "       CASE WHEN x.partilha = 1 THEN x.aliquota_icms_inter END \"pICMSInter_NA09\",\n"
    "       CASE WHEN x.partilha = 1 THEN x.percentual_icms_inter_part END "
    "\"pICMSInterPart_NA11\",\n"
    "       CASE WHEN x.partilha = 1 THEN x.valor_combate_pobreza END \"vFCPUFDest_NA13\",\n"
    "       CASE WHEN x.partilha = 1 THEN x.valor_icms_inter_uf_destino END "
    "\"vICMSUFDest_NA15\",\n"
    "       CASE WHEN x.partilha = 1 THEN x.valor_icms_inter_uf_rem END \"vICMSUFRemet_NA17\",\n"
    "       x.id_item_nota \"id_item_nota\"\n"
    "  FROM (SELECT i.*, ROW_NUMBER() OVER (ORDER BY i.id_item_nota) n_item,\n"
    "               n.uf_dest, NVL(n.regime_tributario, 3) regime_emit,\n"
    "               pr.quantidade_embalagem,\n"
    "               CASE WHEN NVL(pr.apuracao_quantidade_expedida, 0) > 0\n"
    "                     AND NVL(pr.quantidade_embalagem, 0) > 1\n"
    "                     AND (SELECT MAX(pa.name) FROM VELTA.PARAMETERS pa) = 'KROSTEVAN'\n"
    "                    THEN 1 ELSE 0 END caixeta,\n"
    "               CASE WHEN NVL(n.regime_tributario, 3) = 1\n"
    "                     AND i.tag_icms IN ('101', '102', '103', '201', '202', '203', '300',\n"
    "                                        '400', '500', '900') THEN 1 ELSE 0 END simples,\n"
    "               CASE WHEN (SUBSTR(i.tag_icms, 2, 2) IN ('00', '10', '20', '51', '70', '90')\n"
    "                          OR i.tag_icms = '900')\n"
    "                     AND i.tag_icms NOT IN ('002', '015', '053', '061')\n"
    "                     AND NOT (SUBSTR(i.tag_icms, 2, 2) = '51'\n"
    "                              AND i.base_calculo_icms = '0.00') THEN 1 ELSE 0 END icms_proprio,\n"
    "               CASE WHEN SUBSTR(i.tag_icms, 2, 2) IN ('10', '30', '70', '90')\n"
    "                      OR i.tag_icms IN ('203', '900') THEN 1 ELSE 0 END icms_st,\n"
    "               CASE WHEN SUBSTR(i.tag_icms, 2, 2) = '60' THEN 1 ELSE 0 END cst60,\n"
    "               CASE WHEN NVL(i.perc_fcp, 0) <> 0\n"
    "                     AND NOT (n.ind_final = 1 AND n.identificacao_ie_destinatario = 9\n"
    "                              AND n.id_dest = 2) THEN 1 ELSE 0 END fcp,\n"
    "               CASE WHEN n.ind_final = 1 AND n.identificacao_ie_destinatario = 9\n"
    "                     AND n.id_dest = 2\n"
    "                     AND NVL(TO_NUMBER(i.aliq_icms_interna_uf_destino), 0) > 0\n"
    "                    THEN 1 ELSE 0 END partilha,\n"
    "               CASE WHEN TRUNC(SYSDATE) >= VELTA_PDV.DATAVIGENCIANOTATECNICA('2020.005',\n"
    "                      :EMPRESA, :MODELO_DOC, '1.00', :AMBIENTE) THEN 1 ELSE 0 END nt_2020005,\n"
    "               CASE WHEN TRUNC(SYSDATE) >= VELTA_PDV.DATAVIGENCIANOTATECNICA('2023.004',\n"
    "                      :EMPRESA, :MODELO_DOC, '1.11', :AMBIENTE) THEN 1 ELSE 0 END nt_2023004\n"
    "          FROM VELTA_NFE.VW_ITEM_NFE2 i\n";

// The recipient's values read from the invoices' view, for the items read
// on their own.
constexpr const char* kTagsNFeItemDaVisao =
    "          JOIN (SELECT v.id_nota, v.uf_dest, v.regime_tributario,\n"
    "                       v.identificacao_ie_destinatario,\n"
    "                       CASE WHEN v.uf_dest = 'EX' THEN 3 WHEN v.uf_dest = v.uf_emit THEN 1\n"
    "                            ELSE 2 END id_dest,\n"
    "                       CASE WHEN (SELECT MAX(c.consumidor_final) FROM VELTA_FIN.CLIENTE c\n"
    "                                   WHERE c.id_entidade = v.id_entidade_dest) = 1\n"
    "                              OR NVL(TO_NUMBER(v.valor_icms_inter_uf_destino), 0) > 0\n"
    "                              OR v.inscricao_estadual_dest IS NULL\n"
    "                              OR v.identificacao_ie_destinatario IN (9, 2) THEN 1 ELSE 0 END\n"
    "                         ind_final\n"
    "                  FROM VELTA_NFE.VW_NFE2 v WHERE v.id_nota = :id_nota_fiscal) n\n"
    "            ON n.id_nota = i.id_nota_fiscal\n";

// The same values as the invoice's header row gave them (the header reads
// them from the same view with the same rules), so that the view is not
// read again for its items.
constexpr const char* kTagsNFeItemDoCabecalho =
    "          JOIN (SELECT CAST(:UF_DEST AS VARCHAR2) uf_dest,\n"
    "                       CAST(:REGIME_TRIBUTARIO AS NUMBER) regime_tributario,\n"
    "                       CAST(:IDENTIFICACAO_IE_DEST AS NUMBER) identificacao_ie_destinatario,\n"
    "                       CAST(:ID_DEST AS NUMBER) id_dest,\n"
    "                       CAST(:IND_FINAL AS NUMBER) ind_final FROM DUAL) n\n"
    "            ON 1 = 1\n";

// The tail shared by both item queries, and by the batch once edited. It goes after a join that
// defines `n`, and it closes the inner selection as `x`. The product comes by a LEFT JOIN so that
// an item without a product row is still written: its `pr` columns are null, and the NVLs of the
// `caixeta` rule turn them into 0, which gives the ordinary units and quantities.
// TextoItensDoLoteTX2 looks for the WHERE text and the ORDER BY line exactly as spelled here, once
// each, so any rewording, even of spaces, has to be repeated there.
constexpr const char* kTagsNFeItemFim =
    "          LEFT JOIN VELTA_VEN.PRODUTO pr ON pr.sequencial_produto = i.sequencial_produto\n"
    "         WHERE i.id_nota_fiscal = :id_nota_fiscal) x\n"
    " ORDER BY x.n_item\n";

// `texto` with each `de` (exactly `vezes` of them) made `para`.
std::string Troca(std::string texto, std::string_view de, std::string_view para, int vezes) {
    // Counts the replacements for the check at the end. `de` must not be empty: an empty text is
    // found at every position, so the loop would never finish. The callers below all pass fixed,
    // non-empty pieces of the item query.
    int feitas = 0;
    // The search resumes after the text just put in, not at its start, so a `para` that contained
    // `de` would be replaced once and not over and over. Matches are therefore taken from left to
    // right without overlap. When the match is the last thing in the text, as with the ORDER BY
    // line of the tail, the next search starts at the very end, finds nothing and stops the loop.
    for (std::size_t pos = texto.find(de); pos != std::string::npos;
         pos = texto.find(de, pos + para.size())) {
        // The replacement may be longer or shorter than `de`, so the text can grow and its buffer
        // can move. `pos` is an index and stays good, but `de` and `para` are views and must not
        // point into `texto`. The callers give them literals, or a temporary string that lives
        // until the full statement ends.
        texto.replace(pos, de.size(), para);
        // A count is kept, not a mere found flag, because a marker can be expected more than once:
        // the company and model pair stands in two of the item query's flags.
        ++feitas;
    }
    // Too few and too many both stop the build. If someone rewraps or respaces a constant so that
    // a marker no longer matches, the batch text fails here with the marker in the message.
    // Without the check the text would come back with a piece unchanged, such as a numbering that
    // runs on across invoices, and that would still be valid SQL with wrong results. It is raised
    // when a batch text is built, not at start-up, so after editing the item constants build a
    // batch once.
    if (feitas != vezes)
        throw std::logic_error("TX2 item query: " + std::string(de));
    // `texto` came in by value, so the edits were made to this function's own copy. The constants
    // keep their one-invoice form, and montarConsultasTX2 can build from them before or after any
    // batch text.
    return texto;
}

}  // namespace

// Gives, for the invoices bound to `:NOTA_1` onwards, what TextoItensDoLoteTX2 needs bound for
// each. The seven columns after `id_nota` match its UF_, REGIME_, IE_, DEST_, FINAL_, EMPRESA_ and
// MODELO_ parameters in that order, so this query has to run first. There is no ORDER BY and an
// invoice can be absent, so match rows by `id_nota` and not by position. For `id_dest`, a
// recipient in 'EX' gives 3, the issuer's own state gives 1 and anything else 2, including a null
// state, because a comparison with null is never true.
std::string TextoDestinatariosDoLoteTX2(int notas) {
    // The invoice keys are the only parameters of this text. The `ind_final` subquery returns null
    // when the recipient has no customer row; its test then counts as not met and the other three
    // conditions decide. A null state registration is enough on its own to give 1.
    const std::string lista = ParametrosDasNotasTX2(notas);
    // The values the item rules take, by the rules the header's query gives
    // them with (its selection `x`).
    return "SELECT /*TX2*/ v.id_nota, v.uf_dest, v.regime_tributario,\n"
           "       v.identificacao_ie_destinatario,\n"
           "       CASE WHEN v.uf_dest = 'EX' THEN 3 WHEN v.uf_dest = v.uf_emit THEN 1 ELSE 2 END\n"
           "         id_dest,\n"
           "       CASE WHEN (SELECT MAX(c.consumidor_final) FROM VELTA_FIN.CLIENTE c\n"
           "                   WHERE c.id_entidade = v.id_entidade_dest) = 1\n"
           "              OR NVL(TO_NUMBER(v.valor_icms_inter_uf_destino), 0) > 0\n"
           "              OR v.inscricao_estadual_dest IS NULL\n"
           "              OR v.identificacao_ie_destinatario IN (9, 2) THEN 1 ELSE 0 END "
           "ind_final,\n"
           "       nf.codigo_empresa, nf.modelo\n"
           "  FROM VELTA_NFE.VW_NFE2 v\n"
           "  JOIN VELTA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = v.id_nota\n"
           " WHERE v.id_nota IN (" +
           lista + ")\n";
}

// Builds the item query of a batch by editing the constants of the one-invoice query, so a tax
// rule changed in the head reaches both. Items of all the invoices come back in one result, each
// row with its invoice in `id_nota_lote`. `:AMBIENTE` is left as one parameter for the whole text,
// so the invoices of a batch must share the same environment. Throws std::logic_error when a
// constant no longer holds a marker the expected number of times.
std::string TextoItensDoLoteTX2(int notas) {
    // The same list filters the per-invoice values and the items. The two have to agree: the
    // values are joined with an inner join, so an item whose invoice is not among them would drop
    // out of the result without an error.
    const std::string lista = ParametrosDasNotasTX2(notas);
    // Each invoice's value of `prefixo`, as the text's own item query is given
    // it (and typed as it types it).
    auto porNota = [&](const char* prefixo, const char* tipo) {
        // Picks a parameter by the invoice of the row. For two invoices, `porNota("UF_",
        // "VARCHAR2")` gives `CAST(CASE nf.id_nota_fiscal WHEN :NOTA_1 THEN :UF_1 WHEN :NOTA_2
        // THEN :UF_2 END AS VARCHAR2)`. The cast gives the column a fixed type, where the branches
        // alone are nothing but parameters. The alias `nf` is the invoice table in the join built
        // further down, so the expression works only inside that selection.
        std::string casos = "CAST(CASE nf.id_nota_fiscal";
        // Key and value carry the same number, so whoever binds must put the values of the invoice
        // in `:NOTA_k` under that same k; a slip would apply one invoice's state or tax regime to
        // the items of another. If the same invoice is bound twice, the first matching branch
        // wins, and its items still come once because an IN does not repeat rows.
        for (int k = 1; k <= notas; ++k)
            casos += " WHEN :NOTA_" + std::to_string(k) + " THEN :" + prefixo + std::to_string(k);
        // There is no ELSE, so an invoice that matched no branch would get null. That does not
        // arise here, since the selection around it keeps only invoices of the same list. A null
        // can still come from the bound value itself; for the regime the item query reads it as 3.
        return casos + " END AS " + tipo + ")";
    };
    // The company and model of each invoice become columns of its rows, and
    // the numbering restarts at each invoice.
    std::string inicio = Troca(kTagsNFeItemInicio, "pe.codigo_empresa = :EMPRESA",
                               "pe.codigo_empresa = x.empresa_lote", 1);
    // The flags for notes 2020.005 and 2023.004 sit in the inner selection, where `n` can be seen,
    // so they take `n.`; the bar code lookup edited just above sits in the outer one and has to go
    // through `x.`. With these columns each invoice is judged by its own company and model, and
    // two invoices of one batch can get different flags. The count is 2 because both flags call
    // the date function with the same pair.
    inicio = Troca(std::move(inicio), ":EMPRESA, :MODELO_DOC", "n.empresa_lote, n.modelo_lote", 2);
    // With the partition, an invoice with two items and another with one are numbered 1, 2 and 1;
    // without it the last item would be 3. The number is written as `nItem_H02` and also stands in
    // for a missing customer order item in `nItemPed_I61`. The same edit exposes `empresa_lote` to
    // the outer selection, where the bar code lookup reads it, so dropping it would leave that
    // column unknown. The search text spans a line break and its indentation, so the constant must
    // keep that wrapping.
    inicio = Troca(std::move(inicio),
                   "ROW_NUMBER() OVER (ORDER BY i.id_item_nota) n_item,\n"
                   "               n.uf_dest,",
                   "ROW_NUMBER() OVER (PARTITION BY i.id_nota_fiscal ORDER BY i.id_item_nota)\n"
                   "                 n_item,\n"
                   "               n.uf_dest, n.empresa_lote, n.modelo_lote,",
                   1);
    // The invoice's key goes before `id_item_nota` and not after it, so the item's key stays the
    // last column, as in the one-invoice query. Since it now stands among the earlier columns,
    // code that walks them as fields of the text has to leave `id_nota_lote` out.
    inicio =
        Troca(std::move(inicio), "       x.id_item_nota \"id_item_nota\"\n",
              "       x.id_nota_fiscal \"id_nota_lote\", x.id_item_nota \"id_item_nota\"\n", 1);
    // Takes the place of the one-invoice joins and must offer the same column names, because the
    // head reads them as `n.`. The invoice table is read just to get a row per key; the values
    // come from the parameters, so the invoices' view is not read again. The join is on the
    // invoice: the `1 = 1` of the header version would pair every item with every invoice here. An
    // item rule that needs another recipient value needs it in this join, in both constants above
    // and in TextoDestinatariosDoLoteTX2.
    const std::string valores =
        "          JOIN (SELECT nf.id_nota_fiscal id_nota,\n"
        "                       " +
        porNota("UF_", "VARCHAR2") + " uf_dest,\n                       " +
        porNota("REGIME_", "NUMBER") + " regime_tributario,\n                       " +
        porNota("IE_", "NUMBER") + " identificacao_ie_destinatario,\n                       " +
        porNota("DEST_", "NUMBER") + " id_dest,\n                       " +
        porNota("FINAL_", "NUMBER") + " ind_final,\n                       " +
        porNota("EMPRESA_", "NUMBER") + " empresa_lote,\n                       " +
        porNota("MODELO_", "VARCHAR2") +
        " modelo_lote\n"
        "                  FROM VELTA_NFE.NOTA_FISCAL nf\n"
        "                 WHERE nf.id_nota_fiscal IN (" +
        lista +
        ")) n\n"
        "            ON n.id_nota = i.id_nota_fiscal\n";
    // The inner call widens the filter to the list and the outer one then changes the sort. Item
    // numbers repeat from one invoice to the next, so the invoice has to come first in the ORDER
    // BY; that keeps the rows of each one together, with its items in order. The order is by key
    // and not by slot: with 900 in `:NOTA_1` and 450 in `:NOTA_2`, the rows of 450 come first. A
    // reader should follow `id_nota_lote`, not the order of binding.
    const std::string fim =
        Troca(Troca(kTagsNFeItemFim, "WHERE i.id_nota_fiscal = :id_nota_fiscal) x",
                    "WHERE i.id_nota_fiscal IN (" + lista + ")) x", 1),
              " ORDER BY x.n_item\n", " ORDER BY x.id_nota_fiscal, x.n_item\n", 1);
    // The order is fixed: the head ends at the item view `i`, the join adds `n`, and the tail adds
    // `pr` and closes the selection. For two invoices the finished text has 17 parameter names:
    // two keys, seven values for each invoice and `:AMBIENTE`. `:EMPRESA`, `:MODELO_DOC` and
    // `:id_nota_fiscal` are gone from it and must not be bound.
    return inicio + valores + fim;
}

// Lists which optional parts the invoices of a batch have, as rows of part, invoice and item. The
// codes are case sensitive: 'C' and 'c', 'E' and 'e', 'P' and 'p' are different parts. UNION ALL
// keeps repeats, so an item with three container rows gives three 'C' rows; read them as presence
// and not as a count. In 'C', 'I', 'D' and 'O' the item is the key of the outgoing product item,
// while in 'P' it is `id_item_nota`, so the two must not be compared. A branch may be wider than
// its part's query, but a narrower one would hide a part that exists.
std::string TextoPartesDoLoteTX2(int notas) {
    // The list is pasted into each of the eighteen branches, but the names repeat: 20 invoices
    // make 360 places and still 20 different parameters. A new branch needs the same filter, and
    // three columns of the same types in the same order, since a UNION ALL matches columns by
    // position and takes their names from the first SELECT. The last branch gives '9' for an item
    // tagged 900 and 'M' for 002, 015 or 053, so an invoice with items 900, 002 and 000 gets one
    // row of each code and none for the third.
    const std::string lista = ParametrosDasNotasTX2(notas);
    // Each branch keeps the rows and conditions of its part's query that do
    // not depend on the text being built.
    return "SELECT /*TX2*/ 'C' parte, ns.id_nota_fiscal nota, cp.sequencial_item_saida_produto "
           "item\n"
           "  FROM VELTA_VEN.CONTAINER_PRODUTO cp\n"
           "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO i\n"
           "    ON i.sequencial_item_saida_produto = cp.sequencial_item_saida_produto\n"
           "  JOIN VELTA_MAT.NOTA_SAIDA ns ON ns.sequencial_nota_saida = i.sequencial_nota_saida\n"
           " WHERE ns.id_nota_fiscal IN (" +
           lista +
           ")\n"
           "UNION ALL\n"
           "SELECT 'I', ns.id_nota_fiscal, ei.sequencial_item_saida_produto\n"
           "  FROM VELTA_VEN.ITEM_EXPORTACAO_INDIRETA ei\n"
           "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO i\n"
           "    ON i.sequencial_item_saida_produto = ei.sequencial_item_saida_produto\n"
           "  JOIN VELTA_MAT.NOTA_SAIDA ns ON ns.sequencial_nota_saida = i.sequencial_nota_saida\n"
           " WHERE ns.id_nota_fiscal IN (" +
           lista +
           ")\n"
           "UNION ALL\n"
           "SELECT 'D', ns.id_nota_fiscal, i.sequencial_item_saida_produto\n"
           "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO i\n"
           "  JOIN VELTA_MAT.NOTA_SAIDA ns ON ns.sequencial_nota_saida = i.sequencial_nota_saida\n"
           "  JOIN VELTA_VEN.ITEM_PEDIDO ip\n"
           "    ON ip.sequencial_pedido = ns.sequencial_pedido\n"
           "   AND ip.sequencial_produto = i.sequencial_produto\n"
           " WHERE ns.id_nota_fiscal IN (" +
           lista +
           ")\n"
           "   AND TRIM(ip.numero_drawnback) IS NOT NULL\n"
           "UNION ALL\n"
           "SELECT 'O', ns.id_nota_fiscal, i.sequencial_item_saida_produto\n"
           "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO i\n"
           "  JOIN VELTA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL o\n"
           "    ON o.sequencial_produto = i.sequencial_produto\n"
           "  JOIN VELTA_MAT.NOTA_SAIDA ns ON ns.sequencial_nota_saida = i.sequencial_nota_saida\n"
           " WHERE ns.id_nota_fiscal IN (" +
           lista +
           ")\n"
           "UNION ALL\n"
           "SELECT 'E', n.id_nota_fiscal, 0\n"
           "  FROM VELTA_NFE.NOTA_FISCAL n\n"
           " WHERE n.id_nota_fiscal IN (" +
           lista +
           ") AND n.tipo_documento = 0\n"
           "UNION ALL\n"
           "SELECT 'P', i.id_nota_fiscal, i.id_item_nota\n"
           "  FROM VELTA_NFE.VW_ITEM_NFE2 i\n"
           " WHERE i.id_nota_fiscal IN (" +
           lista +
           ") AND NVL(i.valor_credito_presumido, 0) > 0\n"
           // The invoice's own groups (item 0).
           "UNION ALL\n"
           "SELECT 'X', ce.id_nota_fiscal, 0 FROM VELTA_NFE.VW_COMERCIO_EXTERIOR2 ce\n"
           " WHERE ce.id_nota_fiscal IN (" +
           lista +
           ")\n"
           "UNION ALL\n"
           "SELECT 'X', n.id_nota, 0 FROM VELTA_NFE.VW_NFE2 n\n"
           " WHERE n.id_nota IN (" +
           lista +
           ") AND n.origem = 'A' AND n.natureza_operacao LIKE '7%'\n"
           "   AND (n.finalidade_emissao = 2\n"
           "        OR (n.finalidade_emissao = 1 AND n.local_embarque IS NOT NULL))\n"
           "UNION ALL\n"
           "SELECT 'B', n.id_nota, 0 FROM VELTA_NFE.VW_NFE2 n\n"
           "  JOIN VELTA_VEN.PEDIDO p ON p.sequencial_pedido = n.sequencial_pedido\n"
           " WHERE n.id_nota IN (" +
           lista +
           ") AND n.origem = 'F'\n"
           "   AND (TRIM(p.obs_cont) IS NOT NULL OR NVL(p.valor_cobertura_container, 0) > 0)\n"
           "UNION ALL\n"
           "SELECT 'B', n.id_nota, 0 FROM VELTA_NFE.VW_NFE2 n\n"
           " WHERE n.id_nota IN (" +
           lista +
           ") AND n.tipo_documento = 0\n"
           "UNION ALL\n"
           "SELECT 'c', c.id_nota_fiscal, 0 FROM VELTA_MAT.NOTA_ENTRADA c\n"
           " WHERE c.id_nota_fiscal IN (" +
           lista +
           ") AND c.nota_complemento IS NOT NULL\n"
           "UNION ALL\n"
           "SELECT 'V', d.id_nota_fiscal, 0 FROM VELTA_NFE.NOTA_FISCAL_DEVOLUCAO d\n"
           " WHERE d.id_nota_fiscal IN (" +
           lista +
           ")\n"
           "UNION ALL\n"
           "SELECT 'e', ne.id_nota_fiscal, 0 FROM VELTA_MAT.NOTA_ENTRADA ne\n"
           "  JOIN VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS ed\n"
           "    ON ed.sequencial_nota_entrada = ne.sequencial_nota_entrada\n"
           " WHERE ne.id_nota_fiscal IN (" +
           lista +
           ")\n"
           "UNION ALL\n"
           "SELECT 's', ns.id_nota_fiscal, 0 FROM VELTA_MAT.NOTA_SAIDA_DOCUMENTOS sd\n"
           "  JOIN VELTA_MAT.NOTA_SAIDA ns ON ns.sequencial_nota_saida = sd.sequencial_nota_saida\n"
           " WHERE ns.id_nota_fiscal IN (" +
           lista +
           ")\n"
           "UNION ALL\n"
           "SELECT 'p', p.id_nota_fiscal, 0 FROM VELTA_NFE.VW_NOTA_FISCAL_PRODUTOR2 p\n"
           " WHERE p.id_nota_fiscal IN (" +
           lista +
           ")\n"
           "UNION ALL\n"
           "SELECT 'r', ne.id_nota_fiscal, 0 FROM VELTA_MAT.NOTA_ENTRADA ne\n"
           " WHERE ne.id_nota_fiscal IN (" +
           lista +
           ") AND ne.devolucao = 1\n"
           "UNION ALL\n"
           "SELECT 'T', ns.id_nota_fiscal, 0 FROM VELTA_MAT.NOTA_SAIDA ns\n"
           "  JOIN VELTA_VEN.PEDIDO_TRANSACAO_CARTAO tc ON tc.sequencial_pedido = "
           "ns.sequencial_pedido\n"
           " WHERE ns.id_nota_fiscal IN (" +
           lista +
           ")\n"
           // The tax situations the header's totals take, as the text reads them.
           "UNION ALL\n"
           "SELECT CASE WHEN i.tag_icms = '900' THEN '9' ELSE 'M' END, i.id_nota_fiscal, 0\n"
           "  FROM VELTA_NFE.VW_ITEM_NFE2 i\n"
           " WHERE i.id_nota_fiscal IN (" +
           lista + ") AND i.tag_icms IN ('900', '002', '015', '053')\n";
}

// Fills the three one-invoice queries on first use and does nothing afterwards, so it can be
// called before every text. It has to run before parameters are bound or a query is opened. The
// batch texts are not set here: the functions above return them as strings, because their
// parameters depend on the number of invoices.
void TX2NFe::montarConsultasTX2() {
    // The header query stands for all three: text in it means the item queries are taken as filled
    // too. Code that sets or clears `Q_TagsNFe` by itself breaks that link. Leaving early also
    // keeps the texts as they are between invoices, so that only the parameter values change.
    if (!Q_TagsNFe.SQL().Text().empty())
        return;
    // Needs `:id_nota`, `:AMBIENTE`, `:NAO_ENVIA_TRANSP`, `:existeCST900`, `:existeCSTMonofasica`,
    // `:impressora_edoc` and `:hashCSRT`. It returns no row when the invoice is not marked
    // `visualizar = 1` or its company has no parameter or company row. The totals keep the FCP
    // amounts apart from the tax: an ST total of 100.00 with 10.00 of FCP ST and 5.00 of retained
    // FCP ST writes `vST_W06` as 85.00, and the other two on their own lines. The existence flags
    // describe the invoice's items, so they have to be known before this query opens.
    Texto(Q_TagsNFe, kTagsNFe);
    // The head is made a std::string first because two C strings cannot be added. This form needs
    // just the invoice, `:EMPRESA`, `:MODELO_DOC` and `:AMBIENTE`; `:id_nota_fiscal` appears in
    // both the join and the tail. When the `caixeta` rule applies, 120 units at 2.50 in packs of
    // 12 are written as 10.0000 'CX' at 30.0000000000, while the taxable fields keep their own
    // unit and price. The rule asks for more than one unit per pack, so the division never meets a
    // zero or a null.
    Texto(Q_TagsNFeItem,
          (std::string(kTagsNFeItemInicio) + kTagsNFeItemDaVisao + kTagsNFeItemFim).c_str());
    // Besides the parameters of the query above it needs five values from the header row:
    // `UF_E12`, `CRT_C21`, `indIEDest_E16a`, `idDest_B11a` and `indFinal_B25a` for `:UF_DEST`,
    // `:REGIME_TRIBUTARIO`, `:IDENTIFICACAO_IE_DEST`, `:ID_DEST` and `:IND_FINAL`. They come as
    // one row from DUAL, joined on `1 = 1`, so each item gets them once. Nothing in the SQL ties
    // that row to the invoice: the header must have been read first, for the same invoice as
    // `:id_nota_fiscal`, or the items would follow another recipient's rules.
    Texto(Q_TagsNFeItemCabecalho,
          (std::string(kTagsNFeItemInicio) + kTagsNFeItemDoCabecalho + kTagsNFeItemFim).c_str());
}
