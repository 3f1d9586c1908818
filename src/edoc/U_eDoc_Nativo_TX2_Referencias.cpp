// The referenced documents of the NF-e TX2 text (parts "Nref"): every
// reference query answers the reference fields of its kind; a key already
// referenced (key list 33) is not referenced again.

#include "edoc/U_eDoc_Nativo.h"
#include "framework/U_VELTA/KeyLists.h"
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

struct Referencia {
    const char* nome;
    bool chave;  // the query's rows are NF-e keys (listed under key 33)
    const char* sql;
};

// In the order they run.
const Referencia kReferencias[] = {
    // A return invoice: what it gives back, not cancelled or rejected; an
    // NF-e or CT-e by its key, a producer or paper invoice by its parts.
    {"Q_TagsNFeRefDevolucao", true,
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
     " WHERE d.id_nota_fiscal = :id_nota AND NVL(nd.situacao, 'A') NOT IN ('C', 'R')) t\n"
     " WHERE t.\"refNFe_BA02\" IS NULL OR " VELTA_TX2_NAO_REFERENCIADA("t.\"refNFe_BA02\"") "\n"},
    // The documents linked to an outbound invoice.
    {"Q_TagsNFeRefSaidaDocumentos", true,
     "SELECT /*TX2*/ t.* FROM (\n"
     "SELECT CASE WHEN NVL(sd.modelo, '55') = '55' THEN sd.chave_acesso END \"refNFe_BA02\",\n"
     "       CASE WHEN sd.modelo = '57' THEN sd.chave_acesso END \"refCTe_BA19\",\n"
     "       sd.id_nota_saida_documentos \"id\"\n"
     "  FROM VELTA_MAT.NOTA_SAIDA_DOCUMENTOS sd\n"
     "  JOIN VELTA_MAT.NOTA_SAIDA ns ON ns.sequencial_nota_saida = sd.sequencial_nota_saida\n"
     " WHERE ns.id_nota_fiscal = :id_nota AND TRIM(sd.chave_acesso) IS NOT NULL) t\n"
     " WHERE t.\"refNFe_BA02\" IS NULL OR " VELTA_TX2_NAO_REFERENCIADA("t.\"refNFe_BA02\"") "\n"},
};

}  // namespace

void TF_eDoc_Nativo::incluirNotasReferenciadasTX2(rtl::TStringList& lista, int id_nota) {
    if (Q_TagsNFeRef.empty())
        for (const Referencia& r : kReferencias) {
            auto q = std::make_unique<db::Query>(r.nome);
            q->SQL().Add(r.sql);
            Q_TagsNFeRef.push_back(std::move(q));
        }
    LimpaClausulaIn(33);
    struct Limpar {
        ~Limpar() {
            try {
                LimpaClausulaIn(33);
            } catch (...) {
            }
        }
    } limpar;
    for (std::size_t i = 0; i < Q_TagsNFeRef.size(); ++i) {
        db::Query& q = *Q_TagsNFeRef[i];
        q.Close();
        q.ParamByName("id_nota").SetAsInteger(id_nota);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            if (kReferencias[i].chave) {
                const std::string chave = rtl::Trim(q.FieldByName("refNFe_BA02").AsString());
                if (!chave.empty())
                    InsereClausulaIn(33, rtl::Variant(chave));
            }
            lista.Add("INCLUIRPARTE=Nref");
            incluirCamposTX2(lista, q);
            lista.Add("SALVARPARTE=Nref");
        }
        q.Close();
    }
}
