// The term of commitment of the loads of the console's invoices (a document
// model of the company's sales parameters) and the copy of an invoice's
// access key.

#include <string>

#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/documents/U_ImprimeDocumento.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc_Nativo::btnTermoCompromissoClick(Component* Sender) {
    (void)Sender;
    if (!Q_ParametrosVendas.Active()) {
        Q_ParametrosVendas.ParamByName("CODIGO_EMPRESA").SetAsFloat(vCodigoEmpresa);
        Q_ParametrosVendas.Open();
    }
    const rtl::Variant documento =
        Q_ParametrosVendas.IsEmpty()
            ? rtl::Variant::Null()
            : Q_ParametrosVendas.FieldByName("ID_DOCUMENTO_TERMO_COMPROMISSO").Value();
    if (documento.IsNull()) {
        MessageDlg(
            "É necessário parametrizar o documento referente ao Termo de Compromisso nos "
            "Parâmetros Comerciais aba Faturamento. Verifique!",
            MsgDlgType::mtWarning, mbOK);
        rtl::Abort();
    }
    selecionarNFe();
    db::Query romaneios;
    romaneios.SQL().SetText(
        "SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO SEQUENCIAL_ROMANEIO \n"
        "  FROM VELTA_MAT.NOTA_SAIDA NS\n"
        " WHERE NS.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI\n"
        "                              WHERE CI.CHAVE = 1)\n"
        "   AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL\n"
        " ORDER BY NS.SEQUENCIAL_ROMANEIO");
    romaneios.Open();
    std::string numeros;
    for (; !romaneios.Eof(); romaneios.Next())
        numeros += (numeros.empty() ? "" : "\r\n") +
                   romaneios.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
    if (numeros.empty())
        return;
    auto tela = Make<TF_ImprimeDocumento>();
    db::Params parametros;
    parametros.CreateParam("SEQUENCIAL_ROMANEIO", db::FieldType::String).SetAsString(numeros);
    tela->ImprimeDocumentoSemTela(documento.AsFloat(), parametros, &tela->B_Visualiza);
}

void TF_eDoc_Nativo::CopiarChaveAcesso1Click(Component* Sender) {
    (void)Sender;
    if (Q_NFe.Active() && !Q_NFe.IsEmpty())
        SetClipboardText(Q_NFe.FieldByName("CHAVE_ACESSO").AsString());
}
