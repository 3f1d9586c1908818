// The referenced documents of the NF-e TX2 text (parts "Nref"): every
// reference query answers the reference fields of its kind; a key already
// referenced (key list 33) is not referenced again.

#include "edoc/common/TX2NFe.h"
#include "framework/global/KeyLists.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;

namespace {

// The access keys of this text so far are left out.
#define VELTA_TX2_NAO_REFERENCIADA(coluna)                                        \
    coluna                                                                        \
        " NOT IN (SELECT C.CARACTER FROM VELTA.CLAUSULA_IN C WHERE C.CHAVE = 33 " \
        "AND C.CARACTER IS NOT NULL)"

// Writes the documents an invoice refers to, one Nref part per row, by running a fixed table of
// queries in order. The queries are built once from the table and kept in Q_TagsNFeRef, where the
// position ties each to its table entry. Key list 33 is the state they share: it is emptied at the
// start, receives each NF-e key as its row is written, and is read by the SQL of the later
// queries, so the first query to find a key is the one that references it. The list is emptied
// again on the way out.
struct Referencia {
    // Passed to the query object as its name; the pairing with the table goes by position and not
    // by this text.
    const char* nome;
    // Where this is true the query must have a refNFe_BA02 column, since that field is read by
    // name for each row. The column may still be null, as for a paper invoice or a CT-e. Only the
    // coupon query Q_TagsNFeRefECF sets it to false: it has no such column, and its rows neither
    // enter the key list nor are filtered by it.
    bool chave;  // the query's rows are NF-e keys (listed under key 33)
    // Checked through podeTerGrupo before the query runs. Several queries may share a letter: 'V'
    // covers the returned documents, the printer coupons and the coupons referenced by key. A
    // wrong letter would silently drop references for invoices read in a batch, while those read
    // alone would still show them.
    char grupo;  // the batch's group without which it has no rows
    // Takes the invoice as :id_nota. A query that can return rows without an NF-e key must keep
    // the test "IS NULL OR" before the key filter: once the list holds a key, NULL NOT IN (...) is
    // unknown and the row would vanish. For the same reason the filter skips null entries of the
    // list, as a single one would keep NOT IN from being true for any key. Document parts are
    // chosen by CASE: under model '04' a 14-digit number fills CNPJ_BA13 and an 11-digit one
    // CPF_BA14, leaving the other null.
    const char* sql;
};

// In the order they run.
const Referencia kReferencias[] = {
    // A complementary inbound invoice: the invoice it complements (same
    // company and partner), by key when authorised, else as a paper invoice
    // of model 1 (a series with other than digits written "0"); a CT-e it
    // complements by its key.
    {"Q_TagsNFeRefComplementoEntrada", true, 'c',
     "SELECT /*TX2*/ t.* FROM (\n"
     "SELECT CASE WHEN t0.cte = 0 AND t0.autorizada = 1 THEN t0.chave_acesso END "
     "\"refNFe_BA02\",\n"
     "       CASE WHEN t0.cte = 0 AND t0.autorizada = 0 THEN VELTA.CODIGO_UF_IBGE(t0.uf) END "
     "\"cUF_BA04\",\n"
     "       CASE WHEN t0.cte = 0 AND t0.autorizada = 0 THEN TO_CHAR(t0.data_emissao, 'YYMM') END "
     "\"AAMM_BA05\",\n"
     "       CASE WHEN t0.cte = 0 AND t0.autorizada = 0 THEN t0.documento END \"CNPJ_BA06\",\n"
     "       CASE WHEN t0.cte = 0 AND t0.autorizada = 0 THEN '01' END \"mod_BA07\",\n"
     "       CASE WHEN t0.cte = 0 AND t0.autorizada = 0 THEN t0.serie END \"serie_BA08\",\n"
     "       CASE WHEN t0.cte = 0 AND t0.autorizada = 0 THEN t0.numero END \"nNF_BA09\",\n"
     "       CASE WHEN t0.cte = 1 THEN t0.chave_cte END \"refCTe_BA19\", t0.id \"id\"\n"
     "  FROM (SELECT CASE WHEN nfo.situacao = 'A' AND TRIM(nfo.chave_acesso) IS NOT NULL\n"
     "                    THEN 1 ELSE 0 END autorizada,\n"
     "               CASE WHEN UPPER(o.especie) = 'CTE' AND TRIM(o.chave_acesso_nfe) IS NOT NULL\n"
     "                    THEN 1 ELSE 0 END cte, o.chave_acesso_nfe chave_cte,\n"
     "               nfo.chave_acesso,\n"
     "               (SELECT v.uf_emitente FROM VELTA_NFE.VW_NFE2 v\n"
     "                 WHERE v.id_nota_fiscal = :id_nota) uf,\n"
     "               o.data_emissao,\n"
     "               VELTA.SO_NUMERO((SELECT v.cgc_destinatario FROM VELTA_NFE.VW_NFE2 v\n"
     "                                 WHERE v.id_nota_fiscal = :id_nota)) documento,\n"
     "               CASE WHEN VELTA.SO_NUMERO(o.serie) = o.serie THEN o.serie ELSE '0' END "
     "serie,\n"
     "               o.nota_entrada numero, o.sequencial_nota_entrada id\n"
     "          FROM VELTA_MAT.NOTA_ENTRADA c\n"
     "          JOIN VELTA_MAT.NOTA_ENTRADA o\n"
     "            ON o.codigo_empresa = c.codigo_empresa AND o.nota_entrada = c.nota_complemento\n"
     "           AND NVL(o.serie, ' ') = NVL(c.serie_complemento, ' ')\n"
     "           AND NVL(o.codigo_fornecedor, 0) = NVL(c.codigo_fornecedor, 0)\n"
     "           AND NVL(o.codigo_cliente, 0) = NVL(c.codigo_cliente, 0)\n"
     "           AND o.sequencial_nota_entrada <> c.sequencial_nota_entrada\n"
     "          LEFT JOIN VELTA_NFE.NOTA_FISCAL nfo ON nfo.id_nota_fiscal = o.id_nota_fiscal\n"
     "         WHERE c.id_nota_fiscal = :id_nota AND c.nota_complemento IS NOT NULL) t0) t\n"
     " WHERE t.\"refNFe_BA02\" IS NULL OR " VELTA_TX2_NAO_REFERENCIADA("t.\"refNFe_BA02\"") "\n"},
    // An outbound invoice of indirect export: the inbound invoices behind
    // its items.
    {"Q_nfRef_Exportacao_indireta", true, 'I',
     "SELECT /*TX2*/ t.* FROM (\n"
     "SELECT DISTINCT ei.chave_acesso_entrada \"refNFe_BA02\", ei.chave_acesso_entrada \"id\"\n"
     "  FROM VELTA_VEN.ITEM_EXPORTACAO_INDIRETA ei\n"
     "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO i\n"
     "    ON i.sequencial_item_saida_produto = ei.sequencial_item_saida_produto\n"
     "  JOIN VELTA_MAT.NOTA_SAIDA ns ON ns.sequencial_nota_saida = i.sequencial_nota_saida\n"
     "  JOIN VELTA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = ns.id_nota_fiscal\n"
     "  JOIN VELTA_VEN.CATEGORIA_PEDIDO cp\n"
     "    ON cp.sequencial_categoria_pedido = NVL(nf.categoria, ns.sequencial_categoria_pedido)\n"
     " WHERE ns.id_nota_fiscal = :id_nota AND NVL(nf.tipo_documento, 1) = 1\n"
     "   AND cp.venda_exportacao_indireta = 1 AND TRIM(ei.chave_acesso_entrada) IS NOT NULL) t\n"
     " WHERE " VELTA_TX2_NAO_REFERENCIADA("t.\"refNFe_BA02\"") "\n"},
    // A return invoice: what it gives back, not cancelled or rejected; an
    // NF-e or CT-e by its key, a producer or paper invoice by its parts.
    {"Q_TagsNFeRefDevolucao", true, 'V',
     "SELECT /*TX2*/ t.* FROM (\n"
     "SELECT CASE WHEN NVL(d.modelo, NVL(nd.modelo, '55')) = '55'\n"
     "            THEN NVL(nd.chave_acesso, d.chave_acesso) END \"refNFe_BA02\",\n"
     "       NULL \"cUF_BA04\", NULL \"AAMM_BA05\", NULL \"CNPJ_BA06\", NULL \"mod_BA07\",\n"
     "       NULL \"serie_BA08\", NULL \"nNF_BA09\",\n"
     "       CASE WHEN d.modelo = '04' THEN VELTA.CODIGO_UF_IBGE(d.uf) END \"cUF_BA11\",\n"
     "       CASE WHEN d.modelo = '04' THEN TO_CHAR(d.data_emissao, 'YYMM') END \"AAMM_BA12\",\n"
     "       CASE WHEN d.modelo = '04' AND LENGTH(d.cnpj_cpf) = 14 THEN d.cnpj_cpf END "
     "\"CNPJ_BA13\",\n"
     "       CASE WHEN d.modelo = '04' AND LENGTH(d.cnpj_cpf) < 14 THEN d.cnpj_cpf END "
     "\"CPF_BA14\",\n"
     "       CASE WHEN d.modelo = '04' THEN d.inscricao_estadual END \"IE_BA15\",\n"
     "       CASE WHEN d.modelo = '04' THEN '04' END \"mod_BA16\",\n"
     "       CASE WHEN d.modelo = '04' THEN NVL(d.serie, '0') END \"serie_BA17\",\n"
     "       CASE WHEN d.modelo = '04' THEN d.numero_documento END \"nNF_BA18\",\n"
     "       CASE WHEN d.modelo = '57' THEN d.chave_acesso END \"refCTe_BA19\",\n"
     "       d.id_nota_fiscal_devolucao \"id\"\n"
     "  FROM VELTA_NFE.NOTA_FISCAL_DEVOLUCAO d\n"
     "  LEFT JOIN VELTA_NFE.NOTA_FISCAL nd ON nd.id_nota_fiscal = d.id_nota_fiscal_devolvida\n"
     " WHERE d.id_nota_fiscal = :id_nota AND NVL(nd.situacao, 'A') NOT IN ('C', 'R')\n"
     "   AND NVL(d.modelo, '55') NOT IN ('2D', '2B', '59', '65')) t\n"
     " WHERE t.\"refNFe_BA02\" IS NULL OR " VELTA_TX2_NAO_REFERENCIADA("t.\"refNFe_BA02\"") "\n"},
    // An inbound invoice: the outbound NF-e it refers to, not cancelled or
    // rejected, except those it gives back (referenced as returned above).
    {"Q_TagsNFeRefEntradaDocumentos", true, 'e',
     "SELECT /*TX2*/ t.* FROM (\n"
     "SELECT nf.chave_acesso \"refNFe_BA02\", MIN(ed.id_nota_entrada_documentos) \"id\"\n"
     "  FROM VELTA_MAT.NOTA_ENTRADA ne\n"
     "  JOIN VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS ed\n"
     "    ON ed.sequencial_nota_entrada = ne.sequencial_nota_entrada\n"
     "  JOIN VELTA_MAT.NOTA_SAIDA ns ON ns.sequencial_nota_saida = ed.nota_saida_relacionada\n"
     "  JOIN VELTA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = ns.id_nota_fiscal\n"
     " WHERE ne.id_nota_fiscal = :id_nota AND NVL(nf.modelo, '55') = '55'\n"
     "   AND NVL(nf.situacao, 'A') NOT IN ('C', 'R') AND TRIM(nf.chave_acesso) IS NOT NULL\n"
     "   AND NOT EXISTS (SELECT 1 FROM VELTA_NFE.NOTA_FISCAL_DEVOLUCAO d\n"
     "                    WHERE d.id_nota_fiscal = :id_nota\n"
     "                      AND d.id_nota_fiscal_devolvida = nf.id_nota_fiscal)\n"
     " GROUP BY nf.chave_acesso) t\n"
     " WHERE " VELTA_TX2_NAO_REFERENCIADA("t.\"refNFe_BA02\"") "\n"},
    // The documents linked to an outbound invoice.
    {"Q_TagsNFeRefSaidaDocumentos", true, 's',
     "SELECT /*TX2*/ t.* FROM (\n"
     "SELECT CASE WHEN NVL(sd.modelo, '55') = '55' THEN sd.chave_acesso END \"refNFe_BA02\",\n"
     "       CASE WHEN sd.modelo = '57' THEN sd.chave_acesso END \"refCTe_BA19\",\n"
     "       sd.id_nota_saida_documentos \"id\"\n"
     "  FROM VELTA_MAT.NOTA_SAIDA_DOCUMENTOS sd\n"
     "  JOIN VELTA_MAT.NOTA_SAIDA ns ON ns.sequencial_nota_saida = sd.sequencial_nota_saida\n"
     " WHERE ns.id_nota_fiscal = :id_nota AND TRIM(sd.chave_acesso) IS NOT NULL) t\n"
     " WHERE t.\"refNFe_BA02\" IS NULL OR " VELTA_TX2_NAO_REFERENCIADA("t.\"refNFe_BA02\"") "\n"},
    // Coupons of fiscal printers the invoice gives back (not for layout
    // version 2).
    {"Q_TagsNFeRefECF", false, 'V',
     "SELECT /*TX2*/ d.modelo \"mod_BA21\", LPAD(NVL(d.serie, '0'), 3, '0') \"nECF_BA22\",\n"
     "       d.numero_documento \"nCOO_BA23\", d.id_nota_fiscal_devolucao \"id\"\n"
     "  FROM VELTA_NFE.NOTA_FISCAL_DEVOLUCAO d\n"
     " WHERE d.id_nota_fiscal = :id_nota AND d.modelo IN ('2D', '2B')\n"},
    // CF-e SAT and NFC-e the invoice gives back, by key.
    {"Q_TagsNFeRefCupom", true, 'V',
     "SELECT /*TX2*/ t.* FROM (\n"
     "SELECT d.chave_acesso \"refNFe_BA02\", d.id_nota_fiscal_devolucao \"id\"\n"
     "  FROM VELTA_NFE.NOTA_FISCAL_DEVOLUCAO d\n"
     " WHERE d.id_nota_fiscal = :id_nota AND d.modelo IN ('59', '65')\n"
     "   AND TRIM(d.chave_acesso) IS NOT NULL) t\n"
     " WHERE " VELTA_TX2_NAO_REFERENCIADA("t.\"refNFe_BA02\"") "\n"},
    // The rural producers' invoices: an electronic one by key, a paper one
    // by its parts.
    {"Q_TagsNFeRefNotasProdutor", true, 'p',
     "SELECT /*TX2*/ t.* FROM (\n"
     "SELECT CASE WHEN p.modelo = '55' THEN p.chave_acesso END \"refNFe_BA02\",\n"
     "       CASE WHEN p.modelo = '04' THEN p.codigo_uf END \"cUF_BA11\",\n"
     "       CASE WHEN p.modelo = '04' THEN p.aamm END \"AAMM_BA12\",\n"
     "       CASE WHEN p.modelo = '04' AND LENGTH(p.cpf_cnpj) = 14 THEN p.cpf_cnpj END "
     "\"CNPJ_BA13\",\n"
     "       CASE WHEN p.modelo = '04' AND LENGTH(p.cpf_cnpj) < 14 THEN p.cpf_cnpj END "
     "\"CPF_BA14\",\n"
     "       CASE WHEN p.modelo = '04' THEN p.inscricao_estadual END \"IE_BA15\",\n"
     "       CASE WHEN p.modelo = '04' THEN '04' END \"mod_BA16\",\n"
     "       CASE WHEN p.modelo = '04' THEN p.serie END \"serie_BA17\",\n"
     "       CASE WHEN p.modelo = '04' THEN p.numero_nota END \"nNF_BA18\",\n"
     "       p.id_nota_fiscal_produtor \"id\"\n"
     "  FROM VELTA_NFE.VW_NOTA_FISCAL_PRODUTOR2 p\n"
     " WHERE p.id_nota_fiscal = :id_nota) t\n"
     " WHERE t.\"refNFe_BA02\" IS NULL OR " VELTA_TX2_NAO_REFERENCIADA("t.\"refNFe_BA02\"") "\n"},
    // An inbound return of indirect-export goods: the inbound invoices
    // behind the indirect export of the outbound invoices it gives back
    // (those of its occurrence bulletins and those linked to it).
    {"Q_TagsNFeRefDevolucaoExportIndireta", true, 'r',
     "SELECT /*TX2*/ t.* FROM (\n"
     "SELECT DISTINCT ei.chave_acesso_entrada \"refNFe_BA02\", ei.chave_acesso_entrada \"id\"\n"
     "  FROM VELTA_MAT.NOTA_ENTRADA ne\n"
     "  JOIN VELTA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = ne.id_nota_fiscal\n"
     "  JOIN VELTA_MAT.NOTA_SAIDA ns\n"
     "    ON ns.sequencial_nota_saida IN (\n"
     "       SELECT s.sequencial_nota_saida FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV b\n"
     "         JOIN VELTA_MAT.NOTA_SAIDA s\n"
     "           ON s.sequencial_nota_saida = b.sequencial_nota_saida\n"
     "           OR (b.sequencial_nota_saida IS NULL AND s.sequencial_pedido = "
     "b.sequencial_pedido)\n"
     "        WHERE b.sequencial_nota_entrada = ne.sequencial_nota_entrada\n"
     "       UNION\n"
     "       SELECT ed.nota_saida_relacionada FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS ed\n"
     "        WHERE ed.sequencial_nota_entrada = ne.sequencial_nota_entrada)\n"
     "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO i ON i.sequencial_nota_saida = ns.sequencial_nota_saida\n"
     "  JOIN VELTA_VEN.ITEM_EXPORTACAO_INDIRETA ei\n"
     "    ON ei.sequencial_item_saida_produto = i.sequencial_item_saida_produto\n"
     " WHERE ne.id_nota_fiscal = :id_nota AND nf.tipo_documento = 0 AND ne.devolucao = 1\n"
     "   AND TRIM(ei.chave_acesso_entrada) IS NOT NULL) t\n"
     " WHERE " VELTA_TX2_NAO_REFERENCIADA("t.\"refNFe_BA02\"") "\n"},
};

}  // namespace

// Appends the references of one invoice to lista; an invoice without any adds no lines. Errors
// from the queries are passed on, and the lines added up to then stay in lista.
void TX2NFe::incluirNotasReferenciadasTX2(rtl::TStringList& lista, int id_nota) {
    // Done on the first call only; later calls reuse the objects and bind another invoice. They
    // are added in table order because the loop below uses one index for both.
    if (Q_TagsNFeRef.empty())
        for (const Referencia& r : kReferencias) {
            auto q = std::make_unique<db::Query>(r.nome);
            q->SQL().Add(r.sql);
            Q_TagsNFeRef.push_back(std::move(q));
        }
    // Keys left in the list by an earlier use would be taken as already referenced, and their
    // documents would be missing from this text. An error here goes to the caller before any query
    // has run.
    LimpaClausulaIn(33);
    // Declared after the first clearing and before the loop, so the list is emptied on every exit
    // from the loop, including an exception thrown while a query is open or a part is being
    // written.
    struct Limpar {
        ~Limpar() {
            // A destructor is noexcept by default, so an exception leaving it would end the
            // program. A failed clearing can be ignored because the next call empties the list
            // before it starts.
            try {
                LimpaClausulaIn(33);
            } catch (...) {
            }
        }
    } limpar;
    // The order matters beyond the layout of the text. If the returned documents give a key, the
    // linked documents of an outbound invoice, which come later, no longer return it, and the key
    // appears in one Nref part only.
    for (std::size_t i = 0; i < Q_TagsNFeRef.size(); ++i) {
        // Without batch information podeTerGrupo answers true and all nine queries run. If the
        // batch found only group 'V', three of them run and the other six are skipped.
        if (!podeTerGrupo(id_nota, kReferencias[i].grupo))
            continue;
        db::Query& q = *Q_TagsNFeRef[i];
        // An exception during an earlier call skips the closing at the end of the loop, so the
        // query may still be open here. Closing it first lets the new invoice take effect on Open.
        q.Close();
        q.ParamByName("id_nota").SetAsInteger(id_nota);
        q.Open();
        // The key filter sees the list as it stood when the query was opened, so keys added while
        // reading affect the queries after this one. Repeats within one query are left to its own
        // SQL, such as DISTINCT or GROUP BY.
        for (; !q.Eof(); q.Next()) {
            // Must be tested before the field is read, because the coupon rows have no refNFe_BA02
            // to look up.
            if (kReferencias[i].chave) {
                const std::string chave = rtl::Trim(q.FieldByName("refNFe_BA02").AsString());
                // A paper invoice or a CT-e has no NF-e key and adds nothing to the list, but its
                // part is written all the same.
                if (!chave.empty())
                    InsereClausulaIn(33, rtl::Variant(chave));
            }
            // Each row gets a part of its own, so three returned invoices give three Nref blocks
            // and not one block with three keys.
            lista.Add("INCLUIRPARTE=Nref");
            incluirCamposTX2(lista, q);
            lista.Add("SALVARPARTE=Nref");
        }
        // Ends this cursor before the next query runs; the object itself is kept for the next
        // invoice.
        q.Close();
    }
}
