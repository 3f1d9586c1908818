// The consoles' certificates command: the print check of the selection and
// the certificate and guide dialog for each selected document.

#include "edoc/common/ConsoleCertificados.h"

#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The dialog lives with the print layouts, above the consoles: it is found
// among the program's registered forms.
FormFactory FabricaDialogo() {
    for (const FormClass& c : RegisteredFormClasses())
        if (c.name == "TF_Rel_Nota_Avulsa_Certificado_Inspecao")
            return c.create;
    return nullptr;
}

}  // namespace

void ImprimeCertificadosSelecao(Component& console, db::Query& selecao) {
    const FormFactory cria = FabricaDialogo();
    if (cria == nullptr)
        throw rtl::Exception(
            "A impressão de certificados e guias de trânsito não está disponível nesta versão.");
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        Owned<Form> dialogo(cria(&console));
        dialogo->ShowModal();
    }
}

bool SelecaoAutorizadaParaImpressao(db::Dataset& selecao) {
    int linhas = 0;
    std::string numeros;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ++linhas;
        const std::string s = selecao.FieldByName("SITUACAO").AsString();
        if (s == "A")
            continue;
        // In typing or processing only when issued in a contingency form.
        const bool contingencia =
            (s == "D" || s == "P") && selecao.FieldByName("FORMA_EMISSAO").AsInteger() != 1;
        if (contingencia)
            continue;
        if (!numeros.empty())
            numeros += ",";
        numeros += selecao.FieldByName("NUMERO_DOCUMENTO").AsString();
    }
    if (!numeros.empty()) {
        MessageDlg("Não é permitido a impressão dos Documentos da(s) nota(s) " + numeros +
                       " pois somente é permitido a impressão de Documentos de notas fiscais "
                       "Autorizadas ou Emitidas em Contingência! ",
                   MsgDlgType::mtWarning, mbOK);
        return false;
    }
    if (linhas == 0) {
        MessageDlg("Atenção! Selecione uma nota para prosseguir! ", MsgDlgType::mtWarning, mbOK);
        return false;
    }
    return true;
}
