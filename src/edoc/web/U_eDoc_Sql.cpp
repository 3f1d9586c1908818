// The queries of the web-API console: the invoice of the NF-e page, the
// lists it shares with the kit console and the company's parameters.

#include "edoc/common/ConsultasConsoles.h"
#include "edoc/common/CupomPDV.h"
#include "edoc/common/DocumentosConsoles.h"
#include "edoc/common/ObservacoesConsoles.h"
#include "edoc/common/OperacoesCupom.h"
#include "edoc/common/TX2NFCe.h"
#include "edoc/kit/U_eDoc_Nativo_DocumentosRelatorios.h"
#include "edoc/web/U_eDoc.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/StringList.h"

using namespace velta;

void TF_eDoc::MontaConsultas() {
    // One invoice of the fiscal view (those it shows: visualizar = 1, every
    // one under the country code 5860), with its descriptions and protocols.
    Q_NFe.SQL().Clear();
    for (const char* l :
         {"SELECT /*9038*/ 1 SEL, N.*, V.CNPJ_EMIT,",
          "       CASE WHEN N.TIPO_DOCUMENTO = 1 THEN 'Saída' ELSE 'Entrada' END TIPO,",
          "       SUBSTR(VELTA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,",
          "       SUBSTR(VELTA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO,",
          "       N.NUMERO_PROTOCOLO || ' - ' ||",
          "       TO_CHAR(N.DATA_AUTORIZACAO, 'dd/mm/yyyy HH24:MI:SS') PROTOCOLO,",
          "       N.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' ||",
          "       TO_CHAR(N.DATA_CANCELAMENTO, 'dd/mm/yyyy HH24:MI:SS') PROTOCOLO_CANCELAMENTO,",
          "       VELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(N.SEQUENCIAL_NOTA) "
          "LINHA_DIGITAVEL",
          "  FROM VELTA_NFE.NOTA_FISCAL N",
          "  JOIN VELTA_NFE.VW_NFE2 V ON V.ID_NOTA = N.ID_NOTA_FISCAL",
          " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
          "   AND (V.VISUALIZAR = 1 OR :CODIGO_PAIS_EMPRESA = 5860)"})
        Q_NFe.SQL().Add(l);

    sqlRomaneio(Q_Romaneio);
    // The marks live in memory only: the update object writes nothing.
    Q_Romaneio.SetUpdateObject(&UPD_Romaneio);
    Q_Romaneio.SetCachedUpdates(true);
    sqlOrdemCompra(Q_OrdemCompra);
    Q_OrdemCompra.SetUpdateObject(&UPD_OrdemCompra);
    Q_OrdemCompra.SetCachedUpdates(true);
    sqlNotasDestinadas(Q_NotasDestinadas);
    sqlParametros(Q_Parametros);
    sqlParametrosVendas(Q_ParametrosVendas);
    sqlParametrosPDV(Q_Parametros_NFCe_DBE);
    sqlConsultasCupom(Q_NFCe, Q_Cancelamento_NFCe);
    sqlTX2NFCe({Q_TagsNFCe, Q_TagsNFCe_Soma_Totais, Q_TagsNFCeItem, Q_ParteNFCe, Q_Parte_YB});
    sqlNFeSelecionada(Q_NFeSelecionada);
    Q_ValePallet.SQL().SetText(edoc_documentos::SqlValePallet());
    ConsultasDocumentosConsole documentos = consultasDocumentos();
    MontarConsultasBoletos(documentos.boletos);
    MontarConsultasDocumentos(documentos);
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.SQL().Text();
    // The dialog edits the text in place; its own statements write it.
    sqlObservacoes(Q_Observacoes);
    Q_Observacoes.SetUpdateObject(&UPD_Observacoes);
    Q_Observacoes.SetCachedUpdates(true);
    Q_NFeSelecionada.SetUpdateObject(&UPD_NFeSelecionada);
    Q_NFeSelecionada.SetCachedUpdates(true);

    auto formato = [](db::Dataset& d) {
        if (db::Field* valor = d.FindField("VALOR_TOTAL"))
            valor->SetDisplayFormat("#,0.00");
    };
    Q_NFe.AfterOpen = formato;
    Q_OrdemCompra.AfterOpen = formato;
    Q_Romaneio.AfterOpen = formato;
}
