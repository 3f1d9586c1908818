/*
 * Builds the report's SQL, looks up whether an invoice's products are edible and sorts print
 * routines by name. The report text is put together from fixed parts, with one flag choosing
 * between two column sets that must agree in the select list and in GROUP BY. The edibility query
 * takes its parameters from the dialog and ends the operation when it finds no product. The name
 * test touches neither database nor dialog.
 */
#include "printing/certificado/ConsultasCertificado.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace velta;

namespace certificado {

// The first line is an SQL line comment, so SELECT has to stay on a line of its own or it would
// become part of the comment.
std::string SqlRelatorio(bool codigoProdutoSif) {
    std::string sql = framework::SqlLines({"--GESTÃO VENDAS", "SELECT TMP.*,"});
    // The outer query folds each lowest and highest pair into one text: invoices 10 and 10 give
    // 10, invoices 10 and 12 give "10 a 12", and two different consignees give DIVERSOS. PRODUTO
    // is the item's own product code, so a line without one takes the item's unit as its volume.
    sql += framework::SqlLines(
        {"       DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS,",
         "       DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') "
         "CONSIGNATARIO,",
         "       DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO,",
         "       DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, "
         "'DIVERSOS') ENDERECO_DESTINO,",
         "       DECODE(PRODUTO,NULL,VOLUME1, VOLUME2) NATUREZA_VOLUME", "  FROM (SELECT"});
    // Product 12 of a plant with SIF 345 gives 12/345. An item missing from PRODUTO survives the
    // left join and gives /345, since Oracle joins a null as empty text.
    if (codigoProdutoSif)
        sql += "       (PRODUTO.CODIGO_PRODUTO ||'/'||EMPRESA.SIF) CODIGO_PRODUTO_SIF,\n";
    sql += framework::SqlLines(
        {"       NVL(PRODUTO.DESCRICAO_CERTIFICADO,ITEM.DESCRICAO) DESCRICAO,",
         "       ITEM.CODIGO_UNIDADE_MEDIDA VOLUME1,",
         "       EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE,", "       EMPRESA.CIDADE,",
         "       EMPRESA.ENDERECO ENDERECO_ORIGEM,", "       EMPRESA.RAZAO_SOCIAL REMETENTE,",
         "       MAX(NVL(NOTA.MARCA, ' ')) MARCA,",
         "       MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI,",
         "       MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM,",
         "       EMPRESA.ESTABELECIMENTO_ORIGEM,", "       EMPRESA.RAZAO_SOCIAL EMBARCADOR,",
         "       MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI,",
         "       MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM,",
         "       MIN(CLIENTE.ENDERECO ||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI,",
         "       MAX(CLIENTE.ENDERECO ||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM,",
         "       MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI,",
         "       MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM,",
         "       SUM(ITEM.QUANTIDADE) QUANTIDADE,", "       SUM(ITEM.PESO) PESO,"});
    if (!codigoProdutoSif)
        sql += "       NOTA.DATA_EMISSAO,\n";
    // The OVER() figures are computed after grouping and repeated on each row: two groups weighing
    // 10 and 15 both carry QUANTIDADE_TOTAL 2 and PESO_TOTAL 25.
    sql += framework::SqlLines(
        {"       COUNT(1) OVER() QUANTIDADE_TOTAL,",
         "       SUM(SUM(ITEM.PESO)) OVER() PESO_TOTAL,", "       PRODUTO.ESPECIE_VOLUME VOLUME2,",
         "       EMPRESA.SIF,", "       ITEM.CODIGO_PRODUTO PRODUTO,", "       NOTA.NOTA_SAIDA",
         "  FROM VELTA_MAT.NOTA_SAIDA NOTA",
         "  JOIN VELTA_FIN.CLIENTE ON NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
         "  JOIN VELTA_FIS.EMPRESA ON NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
         "  JOIN VELTA_MAT.ITEM_NOTA_SERVICO ITEM ON NOTA.SEQUENCIAL_NOTA_SAIDA = "
         "ITEM.SEQUENCIAL_NOTA_SAIDA",
         "  LEFT JOIN VELTA_VEN.PRODUTO ON PRODUTO.CODIGO_PRODUTO = ITEM.CODIGO_PRODUTO",
         " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA", "   AND NOTA.SITUACAO = 'I'",
         " GROUP BY"});
    // Oracle rejects a selected column that is neither aggregated nor grouped, so this test and
    // the one for DATA_EMISSAO below must mirror those in the select list.
    if (codigoProdutoSif)
        sql += "       (PRODUTO.CODIGO_PRODUTO ||'/'||EMPRESA.SIF),\n";
    sql += framework::SqlLines(
        {"       ITEM.DESCRICAO, PRODUTO.DESCRICAO_CERTIFICADO, ITEM.CODIGO_UNIDADE_MEDIDA,",
         "       EMPRESA.CIDADE||' - '||EMPRESA.UF, EMPRESA.CIDADE, EMPRESA.ENDERECO,",
         "       EMPRESA.RAZAO_SOCIAL, EMPRESA.ESTABELECIMENTO_ORIGEM, EMPRESA.RAZAO_SOCIAL,",
         "       PRODUTO.ESPECIE_VOLUME, ITEM.CODIGO_PRODUTO, NOTA.NOTA_SAIDA, EMPRESA.SIF"});
    if (!codigoProdutoSif)
        sql += "       , NOTA.DATA_EMISSAO\n";
    sql += framework::SqlLines({"       ) TMP", " ORDER BY DESCRICAO"});
    return sql;
}

int ProdutoComestivel(const TF_Rel_Nota_Avulsa_Certificado_Inspecao& dialogo,
                      std::string_view comentario) {
    db::Params p;
    p.CreateParam("NOTA_SAIDA").SetAsFloat(dialogo.NumeroNotaSaida());
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(dialogo.CodigoEmpresa());
    // `comentario` is pasted directly before DISTINCT, so a text that is not empty must bring its
    // own trailing blank.
    const std::string primeira =
        "SELECT " + std::string(comentario) + "DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ";
    // Only the first row counts and the flags are sorted upwards, so an invoice with products
    // flagged 0 and 1 yields 0. The inner join leaves out items with no registered product.
    const auto linha = framework::FirstRow(
        framework::SqlLines({primeira, "  FROM VELTA_MAT.NOTA_SAIDA NOTA ",
                             "     , VELTA_MAT.ITEM_NOTA_SERVICO ITEM ",
                             "     , VELTA_VEN.PRODUTO PROD",
                             " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
                             "   AND ITEM.CODIGO_PRODUTO        = PROD.CODIGO_PRODUTO ",
                             "   AND NOTA.NOTA_SAIDA            = :NOTA_SAIDA",
                             "   AND NOTA.CODIGO_EMPRESA        = :CODIGO_EMPRESA", " ORDER BY 1"}),
        p);
    if (!linha) {
        ui::MessageDlg("Não há produtos para imprimir!", ui::MsgDlgType::mtError, ui::mbOK);
        // Abort leaves by exception, so the dereference below is reached only with a row.
        rtl::Abort();
    }
    return static_cast<int>(linha->values[0].AsInteger());
}

std::optional<bool> RotinaDeCertificado(std::string_view rotina) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (rotina.rfind("ex_", 0) != 0)
        return std::nullopt;
    // Either spelling may stand anywhere after the prefix, but case matters. Certificates are
    // tested first, so a name holding both words counts as a certificate.
    for (const char* c : {"certificado_sanitario", "CertificadoSanitario"})
        if (rotina.find(c) != std::string_view::npos)
            return true;
    for (const char* g : {"guia_transito", "GuiaTransito"})
        if (rotina.find(g) != std::string_view::npos)
            return false;
    // An empty result differs from false, which means a guide; callers must check that there is a
    // value before reading it.
    return std::nullopt;
}

}  // namespace certificado
