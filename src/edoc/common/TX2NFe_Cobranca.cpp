// The document-level parts of the NF-e TX2 text that follow the header:
// the invoice and its instalments (COBRANCA), the export shipping place and
// the contributor observation.

#include "edoc/common/TX2NFe.h"
#include "edoc/common/TX2NFe_Consultas.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

using tx2nfe::Fechar;
using tx2nfe::Sql;

void TX2NFe::incluirCobrancaTX2(rtl::TStringList& lista, int id_nota) {
    // The invoice: its discount goes from the cut-over date of the layout
    // on (and always in homologation or when there is one).
    Sql(Q_TagsNFeFatura,
        "SELECT /*TX2*/ f.numero_documento \"nFat_Y03\", f.vorig \"vOrig_Y04\",\n"
        "       CASE WHEN :ambiente = 2 OR TRUNC(SYSDATE) >= TO_DATE('03/09/2018', 'DD/MM/YYYY')\n"
        "              OR NVL(TRIM(f.vdesc), '0.00') <> '0.00'\n"
        "            THEN NVL(TRIM(f.vdesc), '0.00') END \"vDesc_Y05\",\n"
        "       f.vliq \"vLiq_Y06\", f.id_nota_fiscal \"id_nota\"\n"
        "  FROM VELTA_NFE.VW_FATURA2 f\n"
        " WHERE f.id_nota_fiscal = :id_nota AND TO_NUMBER(f.vdup) > 0\n"
        " ORDER BY f.dvenc, f.numero_titulo\n");
    Sql(Q_TagsNFeDuplicatas,
        "SELECT /*TX2*/ TO_CHAR(ROW_NUMBER() OVER (ORDER BY f.dvenc, f.numero_titulo), 'FM000')\n"
        "         \"nDup_Y08\",\n"
        "       f.dvenc \"dVenc_Y09\", f.vdup \"vDup_Y10\", f.id_nota_fiscal \"id_nota\"\n"
        "  FROM VELTA_NFE.VW_FATURA2 f\n"
        " WHERE f.id_nota_fiscal = :id_nota AND TO_NUMBER(f.vdup) > 0\n"
        " ORDER BY 1, 2, 3\n");

    const int ambiente = opcoes_ ? opcoes_->identificacaoAmbiente : 2;
    Q_TagsNFeFatura.Close();
    Q_TagsNFeFatura.ParamByName("id_nota").SetAsInteger(id_nota);
    Q_TagsNFeFatura.ParamByName("ambiente").SetAsInteger(ambiente);
    Q_TagsNFeFatura.Open();
    Fechar fecharFatura{Q_TagsNFeFatura};
    if (Q_TagsNFeFatura.IsEmpty())
        return;
    lista.Add("INCLUIRCOBRANCA");
    incluirCamposTX2(lista, Q_TagsNFeFatura);
    lista.Add("SALVARCOBRANCA");

    Q_TagsNFeDuplicatas.Close();
    Q_TagsNFeDuplicatas.ParamByName("id_nota").SetAsInteger(id_nota);
    Q_TagsNFeDuplicatas.Open();
    Fechar fecharDuplicatas{Q_TagsNFeDuplicatas};
    for (; !Q_TagsNFeDuplicatas.Eof(); Q_TagsNFeDuplicatas.Next()) {
        lista.Add("INCLUIRCOBRANCA");
        incluirCamposTX2(lista, Q_TagsNFeDuplicatas);
        lista.Add("SALVARCOBRANCA");
    }
}

void TX2NFe::incluirExportacaoTX2(rtl::TStringList& lista, int id_nota) {
    // The shipping place: the foreign-trade view, or the export fields of a
    // standalone invoice of an export nature; none for orders of an export
    // sales order of type "FE".
    Sql(Q_TagsNFeExportacao,
        "SELECT /*TX2*/ ce.uf \"UFSaidaPais_ZA02\", ce.descricao \"xLocExporta_ZA03\",\n"
        "       ce.id_nota_fiscal \"id_nota\"\n"
        "  FROM VELTA_NFE.VW_COMERCIO_EXTERIOR2 ce\n"
        " WHERE ce.id_nota_fiscal = :id_nota\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELTA_NFE.VW_NFE2 n\n"
        "                     JOIN VELTA_VEN.ORDEM_VENDA ov\n"
        "                       ON ov.sequencial_pedido = n.sequencial_pedido\n"
        "                    WHERE n.id_nota = ce.id_nota_fiscal AND ov.tipo = 'FE')\n"
        "UNION ALL\n"
        "SELECT n.uf_embarque, n.local_embarque, n.id_nota\n"
        "  FROM VELTA_NFE.VW_NFE2 n\n"
        "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO cp\n"
        "    ON cp.sequencial_categoria_pedido = n.categoria\n"
        " WHERE n.id_nota = :id_nota AND n.origem = 'A' AND n.natureza_operacao LIKE '7%'\n"
        "   AND (n.finalidade_emissao = 2\n"
        "        OR (n.finalidade_emissao = 1 AND cp.sub_operacao = 'EXP'\n"
        "            AND n.local_embarque IS NOT NULL))\n");
    if (!podeTerGrupo(id_nota, 'X'))
        return;
    Q_TagsNFeExportacao.Close();
    Q_TagsNFeExportacao.ParamByName("id_nota").SetAsInteger(id_nota);
    Q_TagsNFeExportacao.Open();
    Fechar fechar{Q_TagsNFeExportacao};
    if (!Q_TagsNFeExportacao.IsEmpty())
        incluirCamposTX2(lista, Q_TagsNFeExportacao);
}

void TX2NFe::incluirObsContribuinteTX2(rtl::TStringList& lista, int id_nota) {
    Sql(Q_ObsCont,
        "SELECT /*TX2*/ 'Filial' \"xCampo_Z05\", TRIM(p.obs_cont) \"xTexto_Z06\",\n"
        "       n.id_nota \"id_nota\"\n"
        "  FROM VELTA_NFE.VW_NFE2 n\n"
        "  JOIN VELTA_VEN.PEDIDO p ON p.sequencial_pedido = n.sequencial_pedido\n"
        " WHERE n.id_nota = :id_nota AND n.origem = 'F' AND TRIM(p.obs_cont) IS NOT NULL\n"
        "UNION ALL\n"
        "SELECT 'Precoce_MS', t.mapa, t.id_nota FROM (\n"
        "SELECT VELTA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE(n.codigo_empresa, a.id_acerto, "
        "0) mapa,\n"
        "       n.id_nota\n"
        "  FROM VELTA_NFE.VW_NFE2 n\n"
        "  JOIN VELTA_MAT.NOTA_ENTRADA ne ON ne.id_nota_fiscal = n.id_nota\n"
        "  JOIN VELTA_PEC.ACERTO a ON a.sequencial_nota_entrada = ne.sequencial_nota_entrada\n"
        " WHERE n.id_nota = :id_nota AND n.tipo_documento = 0\n"
        "   AND EXISTS (SELECT 1 FROM VELTA_MAT.ITEM_ENTRADA i\n"
        "                WHERE i.sequencial_nota_entrada = ne.sequencial_nota_entrada\n"
        "                  AND i.incentivo_precoce = 1)) t\n"
        " WHERE t.mapa IS NOT NULL\n"
        "UNION ALL\n"
        "SELECT 'ValorContainer',\n"
        "       TO_CHAR(p.valor_cobertura_container, 'FM9999999999990D99'), n.id_nota\n"
        "  FROM VELTA_NFE.VW_NFE2 n\n"
        "  JOIN VELTA_VEN.PEDIDO p ON p.sequencial_pedido = n.sequencial_pedido\n"
        "  JOIN VELTA_VEN.PARAMETROS_EXPORTACAO pe ON pe.codigo_empresa = n.codigo_empresa\n"
        " WHERE n.id_nota = :id_nota AND n.origem = 'F' AND pe.inclui_valor_container_xml = 1\n"
        "   AND NVL(p.valor_cobertura_container, 0) > 0\n");
    if (!podeTerGrupo(id_nota, 'B'))
        return;
    Q_ObsCont.Close();
    Q_ObsCont.ParamByName("id_nota").SetAsInteger(id_nota);
    Q_ObsCont.Open();
    Fechar fechar{Q_ObsCont};
    if (!Q_ObsCont.IsEmpty())
        incluirCamposTX2(lista, Q_ObsCont);
}
