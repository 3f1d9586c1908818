// The queries of the kit console: the document lists of its pages, the
// selected invoices, the company's parameters and the user's preferences.

#include "edoc/common/DocumentoRecebido.h"
#include "edoc/kit/U_eDoc_Nativo.h"

#include "edoc/common/ConsultasConsoles.h"
#include "edoc/common/CupomPDV.h"
#include "edoc/common/PreferenciasUsuario.h"

#include "platform/db/dataset/Field.h"

using namespace velta;

namespace {

void Texto(db::Query& q, std::initializer_list<const char*> linhas) {
    q.SQL().Clear();
    for (const char* l : linhas)
        q.SQL().Add(l);
}

}  // namespace

void TF_eDoc_Nativo::MontaConsultas() {
    montarConsultasNFSe();
    montarConsultasNFCe();
    montarConsultasCTe();
    montarConsultasMDFe();
    montarConsultasNotaFiscal();
    // One invoice, with the issuer's CNPJ. (Every invoice of the system is
    // listed, so the country's filter of the listed ones changes nothing.)
    Texto(Q_NFe,
          {"SELECT /*9038*/ 1 SEL, N.*, VELTA.SO_NUMERO(E.CGC) CNPJ_EMIT,",
           "       CASE WHEN N.TIPO_DOCUMENTO = 1 THEN 'Saída' ELSE 'Entrada' END TIPO,",
           "       SUBSTR(VELTA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,",
           "       SUBSTR(VELTA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO,",
           "       N.NUMERO_PROTOCOLO || ' - ' ||",
           "       TO_CHAR(N.DATA_AUTORIZACAO, 'dd/mm/yyyy HH24:MI:SS') PROTOCOLO,",
           "       N.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' ||",
           "       TO_CHAR(N.DATA_CANCELAMENTO, 'dd/mm/yyyy HH24:MI:SS') PROTOCOLO_CANCELAMENTO,",
           "       VELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(N.SEQUENCIAL_NOTA) "
           "LINHA_DIGITAVEL,",
           "       CASE WHEN N.MODELO = '65' THEN 1 ELSE 0 END IS_NFCE",
           "  FROM VELTA_NFE.NOTA_FISCAL N",
           "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
           " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"});

    // The invoices of the loads under key 14; re-delivery orders only with a
    // closed delivery control of that load.
    sqlRomaneio(Q_Romaneio);
    // The marks live in memory only: the update object writes nothing.
    Q_Romaneio.SetUpdateObject(&UPD_Romaneio);
    Q_Romaneio.SetCachedUpdates(true);

    // The inbound invoices of the purchase order's settlements (closed, or
    // invoices already final) and the outbound ones of the same order.
    sqlOrdemCompra(Q_OrdemCompra);
    Q_OrdemCompra.SetUpdateObject(&UPD_OrdemCompra);
    Q_OrdemCompra.SetCachedUpdates(true);

    // An inbound invoice of the SEFAZ distribution.
    sqlNotasDestinadas(Q_NotasDestinadas);
    edoc::sqlXmlRecebido(Q_XMLMDeExportados);

    // The company's electronic-document parameters.
    sqlParametros(Q_Parametros);
    Q_Parametros.AfterOpen = [this](db::Dataset& d) { Q_ParametrosAfterOpen(d); };

    sqlParametrosVendas(Q_ParametrosVendas);

    // The invoices of key 1, with zeros for the work columns of the
    // cancellation.
    sqlNFeSelecionada(Q_NFeSelecionada);
    // The invoice being cancelled, with its state's time zone.
    Texto(Q_cancelamento,
          {"SELECT /*9038*/ T.CHAVE_ACESSO, T.ID_NOTA_FISCAL, T.NUMERO_DOCUMENTO, T.SERIE,",
           "       T.SITUACAO, T.JUSTIFICATIVA_CANCELAMENTO, T.DATA_EMISSAO,",
           "       NVL(T.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE,",
           "       T.NUMERO_PROTOCOLO, ES.FUSO_HORARIO, T.ESPECIE, C.ID_CUPOM",
           "  FROM VELTA_NFE.NOTA_FISCAL T",
           "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA",
           "  LEFT JOIN VELTA_MAT.ESTADO ES ON ES.UF = E.UF",
           "  LEFT JOIN VELTA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = T.ID_NOTA_FISCAL",
           "  LEFT JOIN VELTA_PDV.CUPOM C ON C.CHAVE_ACESSO = T.CHAVE_ACESSO",
           " WHERE T.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"});
    Q_NFeSelecionada.SetUpdateObject(&UPD_NFeSelecionada);
    Q_NFeSelecionada.SetCachedUpdates(true);

    MontaPreferenciasUsuario(Q_UsuarioPreferencias, UPD_UsuarioPreferencias);
    Q_UsuarioPreferencias.AfterInsert = [this](db::Dataset& d) {
        Q_UsuarioPreferenciasAfterInsert(d);
    };
    Q_UsuarioPreferencias.AfterPost = [this](db::Dataset& d) { Q_UsuarioPreferenciasAfterPost(d); };

    // The document-server parameters of a company's point of sale (one
    // terminal, or any when the terminal is 0).
    sqlParametrosPDV(Q_Parametros_NFCe_DBE);

    Q_NFe.AfterOpen = [this](db::Dataset& d) { Q_NFeAfterOpen(d); };
    Q_OrdemCompra.AfterOpen = [this](db::Dataset& d) { Q_NFeAfterOpen(d); };
    Q_Romaneio.AfterOpen = [this](db::Dataset& d) { Q_RomaneioAfterOpen(d); };
}

void TF_eDoc_Nativo::Q_NFeAfterOpen(db::Dataset& DataSet) {
    if (db::Field* valor = DataSet.FindField("VALOR_TOTAL"))
        valor->SetDisplayFormat("#,0.00");
}

void TF_eDoc_Nativo::Q_RomaneioAfterOpen(db::Dataset& DataSet) {
    if (db::Field* valor = DataSet.FindField("VALOR_TOTAL"))
        valor->SetDisplayFormat("#,0.00");
    if (db::Field* peso = DataSet.FindField("PESO_BRUTO"))
        peso->SetDisplayFormat("#,0.000");
    if (!DataSet.IsEmpty())
        v_sequencial_romaneio_selecionado = DataSet.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
}
