// A received document (an NF-e or CT-e imported by the inbound-invoice
// screen) on the web-API console: its stored XML exported as SEFAZ gave it,
// its DANFE or DACTE fetched from the document server and opened, or printed
// on the server's printer. The inbound screen opens the console on it
// (identifier "Ex_F_Nota_Entrada_Novo"); "Exporta XML", "Preview" and
// "Imprime" come here.

#include <string>

#include "edoc/common/DocumentoRecebido.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/FilesShell.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/os/Files.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc::MontaDocumentoRecebido() {
    edoc::sqlXmlRecebido(Q_XMLMDeExportados);
}

bool TF_eDoc::documentoRecebido() {
    return vIdentificador == "Ex_F_Nota_Entrada_Novo" && Q_NotasDestinadas.Active() &&
           !Q_NotasDestinadas.IsEmpty() &&
           Q_NotasDestinadas.FieldByName("IMPORTADA").AsInteger() == 1;
}

void TF_eDoc::facadeDocumentoRecebido(const std::string& tipo) {
    vTipo = tipo;
    try {
        gerenciaDocumentoRecebido();
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        exibirLog(e.what(), edoc::kCorRecebidoErro);
    }
}

void TF_eDoc::gerenciaDocumentoRecebido() {
    RichProgresso.Clear();
    db::Query& nota = Q_NotasDestinadas;
    const std::string chave = rtl::Trim(nota.FieldByName("CHAVE_ACESSO_NFE").AsString());
    const edoc::LogRecebido log = [this](const std::string& texto, int cor) {
        exibirLog(texto, cor);
    };
    if (vTipo == "Exportar") {
        edoc::ExportaXmlRecebido(this, Q_XMLMDeExportados, chave, log);
        return;
    }
    const std::string especie = rtl::UpperCase(rtl::Trim(nota.FieldByName("ESPECIE").AsString()));
    const bool nfe = especie == "NFE";
    if (!nfe && especie != "CTE")
        return;
    if (!fiscalkit::IsValidAccessKey(chave))
        throw rtl::Exception("Chave de acesso inválida: " + chave);
    exibirLog("Buscando documento eletrônico...", edoc::kCorRecebidoProgresso);
    exibirLog(std::string("Realizando download da ") + (nfe ? "NF-e " : "CT-e ") +
                  nota.FieldByName("NUMERO_DOCUMENTO").AsString() + " ...",
              edoc::kCorRecebidoProgresso);
    std::string impressora;
    if (nfe && vTipo == "Imprimir")
        impressoraEdocSelecionada(impressora);
    edoc::DocumentoRecebidoServidor(*IdHTTP1, vTipo, nfe, chave, impressora, log);
}
