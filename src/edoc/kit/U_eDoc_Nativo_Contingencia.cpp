// The complete NF-e of invoices issued under EPEC, sent as one batch once
// SEFAZ is back; each protocol of the receipt goes to its own invoice.

#include <memory>

#include "edoc/common/SituacaoNFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

// Joins the stored files of the invoices, from the query's current row to its last, into one batch
// and sends it. When the batch is accepted, the receipt is queried and its protocols are matched
// to the rows by access key, so the query must stay open throughout.
void TF_eDoc_Nativo::enviar_nfeEpec_completo(db::Dataset& Q_Notas) {
    try {
        std::string lote;
        int quantidade = 0;
        for (; !Q_Notas.Eof(); Q_Notas.Next()) {
            // The line break goes between files only: three invoices give two breaks, none leading
            // or trailing.
            if (!lote.empty())
                lote += "\n";
            lote += Q_Notas.FieldByName("ARQUIVO_NFE").AsString();
            ++quantidade;
        }
        NumerosNoDiscoAntesDoEnvio();
        const std::string resposta = spdNFe->EnviarNF("1", lote, false);
        TRetornoManager envio;
        lerRetornoReciboCTeMDFe(resposta, envio);
        // Takes ownership of the reply's XML list before validaException, which may raise, so the
        // list is freed on every way out.
        std::unique_ptr<rtl::TStringList> xmlEnvio(envio.XML);
        validaException(resposta);
        exibirLog("Processando retorno...", kCorLogPadrao);
        // Any situation other than 103 ends here, before an invoice is updated.
        if (rtl::Trim(envio.situacao) != "103")
            return;
        TRetornoRecibo recibo;
        lerRetornoReciboNFe(spdNFe->ConsultarRecibo(envio.recibo), quantidade, recibo);
        for (const TRetornoManager& protocolo : recibo.protNFe) {
            // Locate also moves the cursor, which the first loop left at the end; the field reads
            // below depend on it standing on the protocol's own invoice.
            if (protocolo.chaveAcesso.empty() ||
                !Q_Notas.Locate("CHAVE_ACESSO", rtl::Variant(protocolo.chaveAcesso)))
                continue;
            const int id = Q_Notas.FieldByName("ID_NOTA_FISCAL").AsInteger();
            if (!rtl::Trim(envio.recibo).empty())
                gravarReciboNFe(id, envio.recibo);
            // The protocol carries the invoice as sent, not the reply.
            rtl::TStringList arquivo;
            arquivo.SetText(Q_Notas.FieldByName("ARQUIVO_NFE").AsString());
            TRetornoManager enviado = protocolo;
            // A borrowed pointer to a local list: it is valid only within this pass of the loop
            // and must not be freed through enviado.
            enviado.XML = &arquivo;
            TFormaEmissao forma;
            formaEmissaoNFe(forma);
            TRetornoManager resultado;
            tratarRetornoContingencia(id, enviado, resultado, forma.descricao);
            atualizarSituacaoNFe(resultado, false);
            // The authorised document as the kit wrote it.
            gravarXmlAutorizadoNFe(id, resultado);
            exibirResultadoNFe(resultado, "NFe");
        }
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}
