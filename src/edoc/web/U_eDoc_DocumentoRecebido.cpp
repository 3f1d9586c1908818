// A received document (an NF-e or CT-e imported by the inbound-invoice
// screen) on the web-API console: its stored XML exported as SEFAZ gave it,
// its DANFE or DACTE fetched from the document server and opened, or printed
// on the server's printer. The inbound screen opens the console on it
// (identifier "Ex_F_Nota_Entrada_Novo"); "Exporta XML", "Preview" and
// "Imprime" come here.

#include <string>

#include "edoc/common/ImpressaoConsoles.h"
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

namespace {

constexpr int kCorErroRecebido = 255;
constexpr int kCorSucessoRecebido = 32768;
constexpr int kCorProgressoRecebido = 0;

}  // namespace

void TF_eDoc::MontaDocumentoRecebido() {
    Q_XMLMDeExportados.SQL().SetText(
        framework::SqlLines({"SELECT /*9038*/ X.CHAVE, X.ARQUIVO_ZIP_NOME, X.ARQUIVO_XML",
                             "  FROM VELTA_FIS.MDE_XMLNFE X", " WHERE X.CHAVE = :CHAVE",
                             "   AND X.ARQUIVO_XML IS NOT NULL"}));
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
        exibirLog(e.what(), kCorErroRecebido);
    }
}

std::string TF_eDoc::respostaRecebido(const std::string& resposta) {
    // A server exception is logged as it came and ends the action.
    if (rtl::UpperCase(resposta).find("EXCEPTION") != std::string::npos) {
        exibirLog(resposta, kCorErroRecebido);
        rtl::Abort();
    }
    return resposta;
}

void TF_eDoc::gerenciaDocumentoRecebido() {
    RichProgresso.Clear();
    db::Query& nota = Q_NotasDestinadas;
    const std::string chave = rtl::Trim(nota.FieldByName("CHAVE_ACESSO_NFE").AsString());
    if (vTipo == "Exportar") {
        Q_XMLMDeExportados.Close();
        Q_XMLMDeExportados.ParamByName("CHAVE").SetAsString(chave);
        Q_XMLMDeExportados.Open();
        if (Q_XMLMDeExportados.IsEmpty()) {
            exibirLog("Documento eletrônico ainda não disponibilizado pela Sefaz...",
                      kCorErroRecebido);
            return;
        }
        SaveDialog SalvarXMLDFe(this, "SalvarXMLDFe");
        SalvarXMLDFe.Filter = "Xml Files (.xml)|.xml";
        SalvarXMLDFe.FileName =
            NomeArquivoValido(Q_XMLMDeExportados.FieldByName("ARQUIVO_ZIP_NOME").AsString()) +
            ".xml";
        if (!SalvarXMLDFe.Execute())
            return;
        if (!os::WriteNewFile(SalvarXMLDFe.FileName,
                              Q_XMLMDeExportados.FieldByName("ARQUIVO_XML").AsString()))
            throw rtl::Exception("Não foi possível gravar o arquivo " + SalvarXMLDFe.FileName);
        exibirLog("Documento eletrônico salvo na pasta selecionada...", kCorSucessoRecebido);
        return;
    }
    const std::string especie = rtl::UpperCase(rtl::Trim(nota.FieldByName("ESPECIE").AsString()));
    const bool nfe = especie == "NFE";
    if (!nfe && especie != "CTE")
        return;
    if (!fiscalkit::IsValidAccessKey(chave))
        throw rtl::Exception("Chave de acesso inválida: " + chave);
    const std::string tipo = nfe ? "nfe" : "cte";
    exibirLog("Buscando documento eletrônico...", kCorProgressoRecebido);
    exibirLog(std::string("Realizando download da ") + (nfe ? "NF-e " : "CT-e ") +
                  nota.FieldByName("NUMERO_DOCUMENTO").AsString() + " ...",
              kCorProgressoRecebido);
    if (vTipo == "Visualizar") {
        TManagerEdoc::Campos campos = {{"ChaveNota", chave}, {"url", "1"}};
        if (nfe)
            campos.emplace_back("ModoImpressao", "PDF");
        const std::string endereco = respostaRecebido(IdHTTP1->get(tipo, "imprime", campos));
        const std::string arquivo = BaixarPdfServidor(*IdHTTP1, endereco, chave + ".pdf");
        const std::string mesclado = MesclarPdfs({arquivo}, nfe ? "Danfe" : "Dactes");
        exibirLog("Donwload realizado com sucesso, abrindo arquivo ...", kCorSucessoRecebido);
        AbrePdf(mesclado);
    } else if (vTipo == "Imprimir") {
        std::string impressora;
        impressoraEdocSelecionada(impressora);
        TManagerEdoc::Campos campos;
        if (nfe)
            campos = {{"ChaveNota", chave},
                      {"Impressora", impressora},
                      {"ModoImpressao", "Impressora"},
                      {"quantidade", "1"},
                      {"Url", "0"}};
        else
            campos = {{"ChaveNota", chave},
                      {"Url", "2"},
                      {"Impressora", ""},
                      {"ModoImpressao", "impressora"},
                      {"quantidade", "1"}};
        respostaRecebido(IdHTTP1->get(tipo, "imprime", campos));
        MessageDlg("Documento impresso na impressora padrão!", MsgDlgType::mtInformation, mbOK);
    }
}
