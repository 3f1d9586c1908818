// The coupon's DANFCE printed by the server, by its print manager or here
// from the server's PDF, the e-mail and the authorised XML.

#include <fstream>
#include <iterator>

#include "edoc/common/OperacoesCupom.h"
#include "edoc/common/OperacoesCupom_Textos.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "framework/global/FilesShell.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/os/Folders.h"
#include "platform/report/support/Spooler.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using cupom::Contem;
using cupom::kTraco;
using cupom::kVerde;
using cupom::kVermelho;

namespace {

// Files are named from the access key only once it is a checked key.
std::string ChaveConferida(const std::string& chave) {
    if (!fiscalkit::IsValidAccessKey(chave))
        throw rtl::Exception("Chave de acesso inválida: " + chave);
    return chave;
}

// The server's DANFE PDF of an NF-e issued at the point of sale.
std::string PdfNFe(TManagerEdoc& servidor, const std::string& chave) {
    const std::string endereco = servidor.get(
        "nfe", "imprime", {{"chavenota", chave}, {"url", "1"}, {"ModoImpressao", "PDF"}});
    servidor.validaException(endereco);
    return BaixarPdfServidor(servidor, endereco, ChaveConferida(chave) + ".pdf");
}

std::string Campo(db::Query& q, const char* nome) {
    return q.Active() ? q.FieldByName(nome).AsString() : std::string();
}

}  // namespace

std::string OperacoesCupom::removerCDATA(std::string texto) {
    if (rtl::UpperCase(texto).find("<![CDATA[<") != std::string::npos)
        texto.erase(0, 9);
    if (const auto at = texto.find("\\\\linedelimiter]]>"); at != std::string::npos)
        texto.erase(at, 18);
    if (const auto at = texto.find("]]>"); at != std::string::npos)
        texto.erase(at, 3);
    return texto;
}

void OperacoesCupom::imprimir(const std::string& chave, std::string& result,
                              const std::string& tipoImpressao, TTipoEnvioNFCe tipo) {
    if (rtl::Trim(chave).empty())
        return;
    const std::string forma = Campo(c_.parametros, "FORMA_IMPRESSAO");
    const std::string impressora = Campo(c_.parametros, "NFCE_IMPRESSORA");
    if (tipo != TTipoEnvioNFCe::teNFCE) {
        AbreArquivo(PdfNFe(c_.servidor, chave));
        return;
    }
    if (forma == "E" && tipoImpressao == "R") {
        // No printer named: the server's default printer.
        TManagerEdoc::Campos q = {
            {"ChaveNota", chave}, {"Url", "0"}, {"ModoImpressao", "impressora"}};
        if (!rtl::Trim(impressora).empty())
            q.push_back({"Impressora", impressora});
        q.push_back({"quantidade", "1"});
        q.push_back({"TextoLivre", "SEGUNDA VIA"});
        result = c_.servidor.get("nfce", "imprime", q);
    } else if (forma == "P" && tipoImpressao == "R") {
        result = c_.servidor.post("", "printmanager",
                                  {{"chave", chave},
                                   {"Visao", "TspdNFCe"},
                                   {"sincronizadopm", "0"},
                                   {"cnpj", Campo(c_.parametros, "CNPJ")},
                                   {"grupo", Campo(c_.parametros, "EDOC_GRUPO")}});
    } else if (forma == "L") {
        TManagerEdoc::Campos q = {{"chavenota", chave}, {"url", "1"}};
        if (tipoImpressao == "R")
            q.push_back({"TextoLivre", "SEGUNDA VIA"});
        const std::string endereco = c_.servidor.get("nfce", "imprime", q);
        c_.servidor.validaException(endereco);
        // The server's PDF (checked to be one) goes to the terminal's
        // printer through the print spool.
        const std::string pdf =
            BaixarPdfServidor(c_.servidor, endereco, ChaveConferida(chave) + ".pdf");
        std::ifstream in(pdf, std::ios::binary);
        const std::string dados((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        report::SpoolTarget destino;
        destino.queue = rtl::Trim(impressora);
        destino.title = "NFCe " + chave;
        report::Spool(dados, destino);
    }
}

std::string OperacoesCupom::preview(const std::string& chave, RichEdit* fita) {
    // The server's PDF of the key, opened once for the user to look at.
    log(kTraco, fita, 0);
    log("  Gerando PDF...", fita, 0);
    std::string caminho;
    if (!rtl::Trim(chave).empty()) {
        caminho = PdfNFe(c_.servidor, chave);
        AbreArquivo(caminho);
    }
    log(kTraco, fita, 0);
    return caminho;
}

void OperacoesCupom::enviarEmail(const std::string& emails, const std::string& chave,
                                 TTipoEnvioNFCe tipo, RichEdit* fita, double idCupom) {
    if (emails.empty())
        return;
    log(kTraco, fita, idCupom);
    log("Enviando e-mail...", fita, idCupom);
    std::string resposta;
    auto fim = [&] {
        log("   " + resposta, fita, idCupom);
        log("   E-mail enviado para: " + emails, fita, idCupom);
        log(kTraco, fita, idCupom);
    };
    try {
        resposta = c_.servidor.postTexto(
            cupom::Caminho(tipo), "email",
            "EmailDestinatario=" + emails + "\r\nChaveNota=" + chave + "\r\n");
        c_.servidor.validaException(resposta);
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

void OperacoesCupom::recuperarXML(const std::string& chave, RichEdit* fita, TTipoEnvioNFCe tipo,
                                  double idCupom) {
    if (rtl::Trim(chave).empty()) {
        if (c_.avisaChaveVaziaXML)
            log("Não existe chave gerada para recuperar o xml.", fita, idCupom);
        return;
    }
    log(kTraco, fita, idCupom);
    log("Recuperando o xml...", fita, idCupom);
    const bool nfce = tipo == TTipoEnvioNFCe::teNFCE;
    const std::string retorno =
        c_.servidor.get(cupom::Caminho(tipo), "consulta",
                        {{"Campos", "xmldestinatario"},
                         {"Visao", nfce ? "TspdNFCe" : "TspdNFe"},
                         {"Filtro", "chave=" + chave + "+and+situacao=AUTORIZADA"},
                         {"Limite", "100"},
                         {"Inicio", "0"},
                         {"Ordem", "handle desc"}});
    c_.servidor.validaException(retorno);
    std::string xml = removerCDATA(retorno);
    if (rtl::UpperCase(xml).find("NENHUM") == 0)
        xml.clear();
    if (!rtl::Trim(xml).empty()) {
        const std::string caminho = os::TemporaryFolder() + "/" + ChaveConferida(chave) + ".xml";
        std::ofstream(caminho, std::ios::binary) << rtl::Trim(xml);
        log("   Arquivo xml gerado em: " + caminho, fita, idCupom);
        if (MessageDlg("Deseja visualizar o arquivo XML referente ao cupom nº " +
                           rtl::FloatToStr(idCupom) + "?",
                       MsgDlgType::mtConfirmation, mbYesNo) == mrYes)
            AbreArquivo(caminho);
    } else {
        log("  Não foi possível recuperar o xml.", fita, idCupom);
    }
    log(kTraco, fita, idCupom);
}
