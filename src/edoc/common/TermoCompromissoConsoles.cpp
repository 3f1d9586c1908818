/*
 * Prints one document model for the loads of a set of outgoing invoices. The callback hands that
 * set over through CLAUSULA_IN rows rather than a return value, so it has to run before the load
 * query opens.
 */
#include "edoc/common/TermoCompromissoConsoles.h"

#include <string>

#include "framework/documents/U_ImprimeDocumento.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void ImprimirTermoCompromisso(db::Query& parametrosVendas,
                              const std::function<void()>& selecionar) {
    // No parameter row and a row with a Null model both end as Null, so one test below covers the
    // two.
    const rtl::Variant documento =
        parametrosVendas.IsEmpty()
            ? rtl::Variant::Null()
            : parametrosVendas.FieldByName("ID_DOCUMENTO_TERMO_COMPROMISSO").Value();
    if (documento.IsNull()) {
        MessageDlg(
            "É necessário parametrizar o documento referente ao Termo de Compromisso nos "
            "Parâmetros Comerciais aba Faturamento. Verifique!",
            MsgDlgType::mtWarning, mbOK);
        rtl::Abort();
    }
    selecionar();
    db::Query romaneios;
    // Invoices sharing a load yield it once; those without a load are dropped, so they add no
    // blank line.
    romaneios.SQL().SetText(
        "SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO SEQUENCIAL_ROMANEIO \n"
        "  FROM VELTA_MAT.NOTA_SAIDA NS\n"
        " WHERE NS.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI\n"
        "                              WHERE CI.CHAVE = 1)\n"
        "   AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL\n"
        " ORDER BY NS.SEQUENCIAL_ROMANEIO");
    romaneios.Open();
    // Loads 12 and 15 become "12\r\n15", with no trailing break.
    std::string numeros;
    for (; !romaneios.Eof(); romaneios.Next())
        numeros += (numeros.empty() ? "" : "\r\n") +
                   romaneios.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
    if (numeros.empty())
        return;
    auto tela = Make<TF_ImprimeDocumento>();
    db::Params parametros;
    // A string parameter, since it carries the whole list.
    parametros.CreateParam("SEQUENCIAL_ROMANEIO", db::FieldType::String).SetAsString(numeros);
    tela->ImprimeDocumentoSemTela(documento.AsFloat(), parametros, &tela->B_Visualiza);
}
