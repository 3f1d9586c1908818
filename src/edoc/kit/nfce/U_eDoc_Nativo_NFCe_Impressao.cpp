// Point-of-sale coupons: the DANFCE printed by the server, by its print
// manager or here from the server's PDF, the e-mail and the authorised XML.

#include <fstream>

#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "edoc/kit/nfce/U_eDoc_Nativo_NFCe_Cupom.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/os/Shell.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kTraco = "----------------------------------------";

// Files are named from the access key only once it is a checked key.
std::string ChaveConferida(const std::string& chave) {
    if (!fiscalkit::IsValidAccessKey(chave))
        throw rtl::Exception("Chave de acesso inválida: " + chave);
    return chave;
}

// The server's DANFE PDF of an NF-e issued at the point of sale.
std::string PdfNFe(TF_eDoc_Nativo& c, const std::string& chave) {
    const std::string endereco = c.IdHTTP1->get(
        "nfe", "imprime", {{"chavenota", chave}, {"url", "1"}, {"ModoImpressao", "PDF"}});
    c.validaException(endereco);
    return BaixarPdfServidor(*c.IdHTTP1, endereco, ChaveConferida(chave) + ".pdf");
}

}  // namespace

std::string TF_eDoc_Nativo::limparCDATA(std::string texto) {
    if (rtl::UpperCase(texto).find("<![CDATA[<") != std::string::npos)
        texto.erase(0, 9);
    if (const auto at = texto.find("\\\\linedelimiter]]>"); at != std::string::npos)
        texto.erase(at, 18);
    if (const auto at = texto.find("]]>"); at != std::string::npos)
        texto.erase(at, 3);
    return texto;
}

void TF_eDoc_Nativo::ImprimirNFe_NFCeManagerEdoc(double, const std::string& chave_acesso,
                                                 std::string& result,
                                                 const std::string& TipoImpressao,
                                                 TTipoEnvioNFCe TipoEnvio) {
    if (rtl::Trim(chave_acesso).empty())
        return;
    const std::string forma = Q_Parametros_NFCe_DBE.Active()
                                  ? Q_Parametros_NFCe_DBE.FieldByName("FORMA_IMPRESSAO").AsString()
                                  : std::string();
    const std::string impressora =
        Q_Parametros_NFCe_DBE.Active()
            ? Q_Parametros_NFCe_DBE.FieldByName("NFCE_IMPRESSORA").AsString()
            : std::string();
    if (TipoEnvio != TTipoEnvioNFCe::teNFCE) {
        os::ShellOpen(PdfNFe(*this, chave_acesso));
        return;
    }
    if (forma == "E" && TipoImpressao == "R") {
        TManagerEdoc::Campos q = {
            {"ChaveNota", chave_acesso}, {"Url", "0"}, {"ModoImpressao", "impressora"}};
        if (!rtl::Trim(impressora).empty())
            q.push_back({"Impressora", impressora});
        q.push_back({"quantidade", "1"});
        q.push_back({"TextoLivre", "SEGUNDA VIA"});
        result = IdHTTP1->get("nfce", "imprime", q);
    } else if (forma == "P" && TipoImpressao == "R") {
        result =
            IdHTTP1->post("", "printmanager",
                          {{"chave", chave_acesso},
                           {"Visao", "TspdNFCe"},
                           {"sincronizadopm", "0"},
                           {"cnpj", Q_Parametros_NFCe_DBE.FieldByName("CNPJ").AsString()},
                           {"grupo", Q_Parametros_NFCe_DBE.FieldByName("EDOC_GRUPO").AsString()}});
    } else if (forma == "L") {
        TManagerEdoc::Campos q = {{"chavenota", chave_acesso}, {"url", "1"}};
        if (TipoImpressao == "R")
            q.push_back({"TextoLivre", "SEGUNDA VIA"});
        const std::string endereco = IdHTTP1->get("nfce", "imprime", q);
        validaException(endereco);
        os::ShellPrint(
            BaixarPdfServidor(*IdHTTP1, endereco, ChaveConferida(chave_acesso) + ".pdf"));
    }
}

void TF_eDoc_Nativo::ImprimirNFCe(const std::string& chave_acesso, RichEdit*) {
    RegistrarLogNFCe(kTraco, nullptr, 0);
    RegistrarLogNFCe("  Imprimindo...", nullptr, 0);
    std::string resposta;
    ImprimirNFe_NFCeManagerEdoc(0, chave_acesso, resposta, "R", TTipoEnvioNFCe::teNFCE);
    RegistrarLogNFCe(kTraco, nullptr, 0);
}

std::string TF_eDoc_Nativo::PreviewNFCe(const std::string& chave_acesso, RichEdit* mmFita) {
    // The server's PDF of the key, opened once for the user to look at.
    logCupom(kTraco, mmFita, 0);
    logCupom("  Gerando PDF...", mmFita, 0);
    std::string caminho;
    if (!rtl::Trim(chave_acesso).empty()) {
        caminho = PdfNFe(*this, chave_acesso);
        os::ShellOpen(caminho);
    }
    logCupom(kTraco, mmFita, 0);
    return caminho;
}

void TF_eDoc_Nativo::EnviarEmailNFCe(const std::string& Emails, const std::string& Chave_Acesso,
                                     TTipoEnvioNFCe TipoEnvio, RichEdit* mmFita, double idCupom) {
    if (Emails.empty())
        return;
    logCupom(kTraco, mmFita, idCupom);
    logCupom("Enviando e-mail...", mmFita, idCupom);
    std::string resposta;
    try {
        resposta = IdHTTP1->postTexto(
            cupom::Caminho(TipoEnvio), "email",
            "EmailDestinatario=" + Emails + "\r\nChaveNota=" + Chave_Acesso + "\r\n");
        validaException(resposta);
    } catch (...) {
        logCupom("   " + resposta, mmFita, idCupom);
        logCupom("   E-mail enviado para: " + Emails, mmFita, idCupom);
        logCupom(kTraco, mmFita, idCupom);
        throw;
    }
    logCupom("   " + resposta, mmFita, idCupom);
    logCupom("   E-mail enviado para: " + Emails, mmFita, idCupom);
    logCupom(kTraco, mmFita, idCupom);
}

void TF_eDoc_Nativo::RecuperarXMLNFCe(const std::string& chave_acesso, RichEdit* mmFita,
                                      TTipoEnvioNFCe TipoEnvio, double id_Cupom) {
    if (rtl::Trim(chave_acesso).empty()) {
        logCupom("Não existe chave gerada para recuperar o xml.", mmFita, id_Cupom);
        return;
    }
    logCupom(kTraco, mmFita, id_Cupom);
    logCupom("Recuperando o xml...", mmFita, id_Cupom);
    const bool nfce = TipoEnvio == TTipoEnvioNFCe::teNFCE;
    const std::string retorno =
        IdHTTP1->get(cupom::Caminho(TipoEnvio), "consulta",
                     {{"Campos", "xmldestinatario"},
                      {"Visao", nfce ? "TspdNFCe" : "TspdNFe"},
                      {"Filtro", "chave=" + chave_acesso + "+and+situacao=AUTORIZADA"},
                      {"Limite", "100"},
                      {"Inicio", "0"},
                      {"Ordem", "handle desc"}});
    validaException(retorno);
    std::string xml = limparCDATA(retorno);
    if (rtl::UpperCase(xml).find("NENHUM") == 0)
        xml.clear();
    if (!rtl::Trim(xml).empty()) {
        const std::string caminho =
            GetNomeDiretorioTemp() + "/" + ChaveConferida(chave_acesso) + ".xml";
        std::ofstream(caminho, std::ios::binary) << rtl::Trim(xml);
        logCupom("   Arquivo xml gerado em: " + caminho, mmFita, id_Cupom);
        if (MessageDlg("Deseja visualizar o arquivo XML referente ao cupom nº " +
                           rtl::FloatToStr(id_Cupom) + "?",
                       MsgDlgType::mtConfirmation, mbYesNo) == mrYes)
            os::ShellOpen(caminho);
    } else {
        logCupom("  Não foi possível recuperar o xml.", mmFita, id_Cupom);
    }
    logCupom(kTraco, mmFita, id_Cupom);
}
