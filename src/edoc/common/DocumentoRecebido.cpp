#include "edoc/common/DocumentoRecebido.h"

#include "edoc/common/ImpressaoConsoles.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/FilesShell.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/os/Files.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"

namespace velta::edoc {

void sqlXmlRecebido(db::Query& q) {
    q.SQL().SetText(
        framework::SqlLines({"SELECT /*9038*/ X.CHAVE, X.ARQUIVO_ZIP_NOME, X.ARQUIVO_XML",
                             "  FROM VELTA_FIS.MDE_XMLNFE X", " WHERE X.CHAVE = :CHAVE",
                             "   AND X.ARQUIVO_XML IS NOT NULL"}));
}

void ExportaXmlRecebido(ui::Component* dono, db::Query& xml, const std::string& chave,
                        const LogRecebido& log) {
    xml.Close();
    xml.ParamByName("CHAVE").SetAsString(chave);
    xml.Open();
    if (xml.IsEmpty()) {
        log("Documento eletrônico ainda não disponibilizado pela Sefaz...", kCorRecebidoErro);
        return;
    }
    ui::SaveDialog SalvarXMLDFe(dono, "SalvarXMLDFe");
    SalvarXMLDFe.Filter = "Xml Files (.xml)|.xml";
    SalvarXMLDFe.FileName =
        NomeArquivoValido(xml.FieldByName("ARQUIVO_ZIP_NOME").AsString()) + ".xml";
    if (!SalvarXMLDFe.Execute())
        return;
    if (!os::WriteNewFile(SalvarXMLDFe.FileName, xml.FieldByName("ARQUIVO_XML").AsString()))
        throw rtl::Exception("Não foi possível gravar o arquivo " + SalvarXMLDFe.FileName);
    log("Documento eletrônico salvo na pasta selecionada...", kCorRecebidoSucesso);
}

namespace {

// A server exception is logged as it came and ends the action.
std::string Resposta(const std::string& resposta, const LogRecebido& log) {
    if (rtl::UpperCase(resposta).find("EXCEPTION") != std::string::npos) {
        log(resposta, kCorRecebidoErro);
        rtl::Abort();
    }
    return resposta;
}

}  // namespace

void DocumentoRecebidoServidor(TManagerEdoc& servidor, const std::string& tipo, bool nfe,
                               const std::string& chave, const std::string& impressora,
                               const LogRecebido& log) {
    const std::string documento = nfe ? "nfe" : "cte";
    if (tipo == "Visualizar") {
        TManagerEdoc::Campos campos = {{"ChaveNota", chave}, {"url", "1"}};
        if (nfe)
            campos.emplace_back("ModoImpressao", "PDF");
        const std::string endereco = Resposta(servidor.get(documento, "imprime", campos), log);
        const std::string arquivo = BaixarPdfServidor(servidor, endereco, chave + ".pdf");
        const std::string mesclado = MesclarPdfs({arquivo}, nfe ? "Danfe" : "Dactes");
        AbrePdf(mesclado, [&] {
            log("Donwload realizado com sucesso, abrindo arquivo ...", kCorRecebidoSucesso);
        });
    } else if (tipo == "Imprimir") {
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
        Resposta(servidor.get(documento, "imprime", campos), log);
        ui::MessageDlg("Documento impresso na impressora padrão!", ui::MsgDlgType::mtInformation,
                       ui::mbOK);
    }
}

}  // namespace velta::edoc
