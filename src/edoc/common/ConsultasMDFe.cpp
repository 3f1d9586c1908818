// The cargo-manifest queries both electronic-document consoles open alike:
// the MDF-e list of key 16, the marked manifests, the manifests of a load or
// trip and the manifests holding a document.

#include "edoc/common/ConsultasMDFe.h"

#include "platform/db/dataset/Query.h"
#include "platform/rtl/StringList.h"

using namespace velta;

namespace {

// The columns of the MDF-e lists after the tick.
const char* const kColunasMDFe = R"( '58' MODELO, 'MDF' ESPECIE,
       MDFE.ID_MDFE, MDFE.CODIGO_EMPRESA, MDFE.SITUACAO_FECHAMENTO, MDFE.SITUACAO_MDFE,
       MDFE.EMITENTE_UF_CODIGO_IBGE, MDFE.TIPO_AMBIENTE, MDFE.TIPO_EMITENTE,
       MDFE.MODELO_ID_DOCUMENTO, MDFE.MODELO_CODIGO_DOCUMENTO, MDFE.SERIE, MDFE.NUMERO_MDFE,
       MDFE.DATA_EMISSAO, MDFE.DATA_SAIDA, MDFE.CHAVE_ACESSO, MDFE.CHAVE_ACESSO_DIGITO,
       MDFE.MODALIDADE_TRANSPORTE, MDFE.FORMA_EMISSAO, MDFE.PROCESSO_EMISSAO,
       MDFE.PROCESSO_EMISSAO_VERSAO, MDFE.UF_CARREGAMENTO_INICIAL,
       MDFE.UF_CARREGAMENTO_INICIAL_CODIGO, MDFE.UF_DESCARREGAMENTO_FINAL,
       MDFE.UF_DESCARREGAMENTO_FINAL_COD, MDFE.EMITENTE_ID_ENTIDADE, MDFE.EMITENTE_CNPJ,
       MDFE.EMITENTE_INSCRICAO_ESTADUAL, MDFE.EMITENTE_RAZAO_SOCIAL, MDFE.EMITENTE_NOME_FANTASIA,
       MDFE.EMITENTE_MUNICIPIO_CODIGO, MDFE.EMITENTE_UF, MDFE.EMITENTE_FONE, MDFE.EMITENTE_EMAIL,
       MDFE.EMITENTE_RNTRC, MDFE.TOTAL_QUANTIDADE_CTE, MDFE.TOTAL_QUANTIDADE_CT,
       MDFE.TOTAL_QUANTIDADE_NFE, MDFE.TOTAL_QUANTIDADE_NF, MDFE.TOTAL_VALOR_MERCADORIA_TRANSP,
       MDFE.TOTAL_UNIDADE_MEDIDA_CARGA, MDFE.TOTAL_PESO_BRUTO_CARGA, MDFE.CIOT,
       MDFE.VEICULO1_PLACA, MDFE.SEQUENCIAL_CATEGORIA_PEDIDO, MDFE.SEQUENCIAL_ROMANEIO,
       MDFE.ID_CTE_VIAGEM, MDFE.USUARIO_CRIACAO, MDFE.DATA_CRIACAO, MDFE.USUARIO_CANCELAMENTO,
       MDFE.DATA_CANCELAMENTO, MDFE.USUARIO_TRANSMISSAO, MDFE.CONTINGENCIA_DATA,
       MDFE.CONTINGENCIA_JUSTIFICATIVA,
       SUBSTR(VELTA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(MDFE.SITUACAO_MDFE), 1, 100) DESCRICAO_SITUACAO,
       SUBSTR(VELTA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO(MDFE.FORMA_EMISSAO), 1, 100) MODO,
       SUBSTR(VELTA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE(MDFE.TIPO_EMITENTE), 1, 100)
           DESCRICAO_TIPO_EMITENTE,
       NVL(MDFE.TOTAL_QUANTIDADE_CTE, 0) + NVL(MDFE.TOTAL_QUANTIDADE_CT, 0) +
       NVL(MDFE.TOTAL_QUANTIDADE_NFE, 0) + NVL(MDFE.TOTAL_QUANTIDADE_NF, 0) TOTAL_QUANTIDADE_DOC,
       '' LINHA_DIGITAVEL)";

}  // namespace

// The text comes in parentheses, ready to follow an IN. :ID_MDFE occurs once in each of the four
// branches and stands for the same manifest in all of them. The third branch takes the recipient
// written on the document row itself, for documents linked to neither a CT-e nor an invoice. UNION
// merges repeats, so two CT-e to one recipient yield one id.
std::string sqlEntidadesMDFe() {
    return "(SELECT C.DESTINATARIO_ID_ENTIDADE FROM VELTA_FIS.MDFE_DOCUMENTO D\n"
           "         JOIN VELTA_FIS.CTE C ON C.ID_CTE = D.ID_CTE WHERE D.ID_MDFE = :ID_MDFE\n"
           "       UNION\n"
           "       SELECT N.ID_ENTIDADE_DEST FROM VELTA_FIS.MDFE_DOCUMENTO D\n"
           "         JOIN VELTA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL\n"
           "        WHERE D.ID_MDFE = :ID_MDFE\n"
           "       UNION\n"
           "       SELECT D.DESTINATARIO_ID_ENTIDADE FROM VELTA_FIS.MDFE_DOCUMENTO D\n"
           "        WHERE D.ID_MDFE = :ID_MDFE AND D.ID_CTE IS NULL\n"
           "          AND D.ID_NOTA_FISCAL IS NULL\n"
           "       UNION\n"
           "       SELECT M.EMITENTE_ID_ENTIDADE FROM VELTA_FIS.MDFE M\n"
           "        WHERE M.ID_MDFE = :ID_MDFE)";
}

std::string sqlEmailsMDFe() {
    // DISTINCT is there because two entities can share an address. In Oracle the TRIM of a blank
    // text is null, so entries holding only spaces are skipped.
    return "SELECT /*9041*/ DISTINCT E.EMAIL FROM VELTA_VEN.ENTIDADE_EMAIL E\n"
           " WHERE E.TIPO_MAIL = 'FA' AND TRIM(E.EMAIL) IS NOT NULL\n"
           "   AND E.ID_ENTIDADE IN " +
           sqlEntidadesMDFe() + "\n ORDER BY E.EMAIL";
}

std::string sqlListaMDFe() {
    // Every manifest comes ticked, whatever its situation. The column constant starts with a blank
    // and names its table MDFE, so the FROM must keep that alias.
    return std::string("SELECT /*9038*/ 1 SEL,") + kColunasMDFe +
           "\n  FROM VELTA_FIS.MDFE MDFE"
           "\n WHERE MDFE.ID_MDFE IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN"
           " WHERE CHAVE = 16)\n   AND MDFE.SITUACAO_FECHAMENTO = 'F'\n"
           " ORDER BY MDFE.NUMERO_MDFE";
}

// Sets texts only; keys and parameters are still to be filled before each query is opened.
void sqlConsultasMDFe(db::Query& selecionado, db::Query& romaneioViagem, db::Query& verificaFatVia,
                      db::Query& documentos) {
    // The closing state is not tested, so a marked manifest is returned even while open. The
    // authorisation time is formatted with a blank that REPLACE turns into the T between date and
    // time.
    selecionado.SQL().SetText(
        std::string("SELECT 1 SEL,") + kColunasMDFe +
        ",\n       MDFE.NUMERO_PROTOCOLO,"
        "\n       REPLACE(TO_CHAR(MDFE.DATA_AUTORIZACAO, 'YYYY-MM-DD HH24:MI:SS'), ' ', 'T')"
        " DATA_HORA_EVENTO,\n       MDFE.ARQUIVO_MDFE\n  FROM VELTA_FIS.MDFE MDFE"
        "\n WHERE MDFE.ID_MDFE IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 1)"
        "\n ORDER BY MDFE.NUMERO_MDFE");
    // A load that belongs to a master load is searched under the master: load 20 with master 10
    // finds the manifests of 10, and without a master those of 20. UNION shows a manifest that
    // matches both the load and the trip once.
    romaneioViagem.SQL().SetText(
        std::string("SELECT 0 SEL,") + kColunasMDFe +
        "\n  FROM VELTA_FIS.MDFE MDFE"
        "\n WHERE MDFE.SEQUENCIAL_ROMANEIO = (SELECT NVL(R.SEQUENCIAL_ROMANEIO_MESTRE,"
        " R.SEQUENCIAL_ROMANEIO) FROM VELTA_VEN.ROMANEIO R"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)"
        "\n   AND MDFE.SITUACAO_FECHAMENTO = 'F'"
        "\nUNION\nSELECT 0 SEL," +
        kColunasMDFe +
        "\n  FROM VELTA_FIS.MDFE MDFE"
        "\n WHERE MDFE.ID_CTE_VIAGEM = :ID_CTE_VIAGEM\n   AND MDFE.SITUACAO_FECHAMENTO = 'F'"
        "\n ORDER BY NUMERO_MDFE");
    // Follows the same master rule, but without the closed test, so a manifest still open counts
    // as existing.
    verificaFatVia.SQL().SetText(
        "SELECT M.ID_MDFE FROM VELTA_FIS.MDFE M"
        "\n WHERE M.SEQUENCIAL_ROMANEIO = (SELECT NVL(R.SEQUENCIAL_ROMANEIO_MESTRE,"
        " R.SEQUENCIAL_ROMANEIO) FROM VELTA_VEN.ROMANEIO R"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)"
        "\nUNION\nSELECT M.ID_MDFE FROM VELTA_FIS.MDFE M WHERE M.ID_CTE_VIAGEM = :ID_CTE_VIAGEM");
    // Exactly one of the two ids must be 0: ID_CTE 0 with ID_NOTA_FISCAL 70 searches by invoice
    // 70. Two non-zero ids satisfy neither side, and a null in place of the 0 finds nothing.
    documentos.SQL().SetText(
        "SELECT DISTINCT M.ID_MDFE, M.SITUACAO_MDFE,"
        "\n       VELTA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE) DESCRICAO_SITUACAO"
        "\n  FROM VELTA_FIS.MDFE M"
        "\n  JOIN VELTA_FIS.MDFE_DOCUMENTO D ON D.ID_MDFE = M.ID_MDFE"
        "\n WHERE (:ID_CTE = 0 AND D.ID_NOTA_FISCAL = :ID_NOTA_FISCAL)"
        "\n    OR (:ID_NOTA_FISCAL = 0 AND D.ID_CTE = :ID_CTE)"
        "\n ORDER BY M.ID_MDFE");
}

// Needs the text that sqlConsultasMDFe gives the query, since the parameters are looked up by name
// in it. The query is closed again on the normal way out.
bool PossuiMDFeRomaneioViagem(db::Query& verificaFatVia, int sequencial_romaneio,
                              int id_cte_viagem) {
    verificaFatVia.Close();
    verificaFatVia.ParamByName("SEQUENCIAL_ROMANEIO").SetAsInteger(sequencial_romaneio);
    verificaFatVia.ParamByName("ID_CTE_VIAGEM").SetAsInteger(id_cte_viagem);
    verificaFatVia.Open();
    // Read before the Close, because a closed dataset no longer has rows to test.
    const bool possui = !verificaFatVia.IsEmpty();
    verificaFatVia.Close();
    return possui;
}

// Only the text of `romaneioViagem` is borrowed; that query itself is neither opened nor given
// parameters.
void AbreMDFeRomaneioViagem(db::Query& lista, db::Query& romaneioViagem, int sequencial_romaneio,
                            int id_cte_viagem) {
    lista.Close();
    // This overwrites the list's previous statement, which must be set again before the list can
    // show its former selection. The parameters are bound afterwards because they belong to the
    // new text.
    lista.SQL().SetText(romaneioViagem.SQL().Text());
    lista.ParamByName("SEQUENCIAL_ROMANEIO").SetAsInteger(sequencial_romaneio);
    lista.ParamByName("ID_CTE_VIAGEM").SetAsInteger(id_cte_viagem);
    lista.Open();
}
