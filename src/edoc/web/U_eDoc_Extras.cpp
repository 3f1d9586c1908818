// The web-API console's e-mail re-send and XML export of NF-e (the
// selection checks, one e-mail request per billing address of the
// recipient, the authorised XML written into the chosen folder as the
// server holds it), the observations dialog of the selection and the
// certificate and guide dialog of each selected invoice.

#include <cctype>
#include <fstream>

#include "edoc/common/ConsoleCertificados.h"
#include "edoc/common/ExportacaoNFSe.h"
#include "edoc/common/ObservacoesConsoles.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Tests length and digits, not the check digit: 43 digits fail, and so do 44 characters with a
// letter among them. The cast is needed because isdigit is undefined for negative values, which an
// accented letter can give where char is signed.
bool ChaveValida(const std::string& chave) {
    if (chave.size() != 44)
        return false;
    for (char c : chave)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

}  // namespace

// Situations A and C pass, that is, authorised or cancelled invoices. A refusal leaves as EAbort,
// so the action stops as an abort and not as an error.
void TF_eDoc::verificaSelecaoReenviarEmail(db::Query& selecao) {
    if (!SelecaoNasSituacoes(selecao, "SITUACAO", "NUMERO_DOCUMENTO", {"A", "C"},
                             "Para a(s) nota(s) ",
                             " selecionada(s) não é permitido envio de email! Somente é "
                             "permitido enviar e-mail de notas fiscais Autorizadas ou "
                             "Canceladas! ",
                             "Atenção! Selecione uma nota para prosseguir! "))
        throw rtl::EAbort();
}

void TF_eDoc::verificaSelecaoExportaXml(db::Query& selecao) {
    if (!SelecaoNasSituacoes(selecao, "SITUACAO", "NUMERO_DOCUMENTO", {"A", "C"}, "A(s) nota(s) ",
                             " selecionada(s) não podem ser exportadas! Somente é permitido "
                             "exportar XML de notas fiscais Autorizadas ou Canceladas! ",
                             "Atenção! Selecione uma nota para prosseguir! "))
        throw rtl::EAbort();
}

// enviarEmailNFe logs its own errors, so a failed invoice does not keep the next ones from being
// tried; an abort does end the loop.
void TF_eDoc::gerenciaReenvioemails(db::Query& selecao) {
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        enviarEmailNFe(selecao.FieldByName("CHAVE_ACESSO").AsString(),
                       selecao.FieldByName("NOME_DEST").AsString(),
                       selecao.FieldByName("NUMERO_DOCUMENTO").AsString(),
                       selecao.FieldByName("ID_ENTIDADE_DEST").AsFloat());
}

// The document kind is settled once, MDF-e before CT-e, and NF-e and NFS-e share the last branch.
// exportarXMLNFe throws its errors on, so there the first failure ends the run: if the second of
// three invoices fails, the first file stays in the folder and the third is not asked for.
void TF_eDoc::gerenciaExportacao(db::Query& selecao, const std::string& pasta) {
    const bool mdfe = documentoMDFeAtivo();
    const bool cte = !mdfe && documentoCTeAtivo();
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const std::string chave = selecao.FieldByName("CHAVE_ACESSO").AsString();
        if (mdfe)
            exportarXMLMDFe(chave, pasta);
        else if (cte)
            exportarXmlCTe(chave, pasta);
        else
            exportarXMLNFe(chave, pasta, selecao.FieldByName("ID_NOTA_FISCAL").AsFloat());
    }
}

// Makes one request per billing address. An error leaves the loop and is logged, so with three
// addresses and a failure on the second, the first request has gone out and the third is not made.
void TF_eDoc::enviarEmailNFe(const std::string& chave, const std::string& destinatario,
                             const std::string& numero, double idEntidade) {
    try {
        exibirLog("Configurando envio de email...", 0);
        exibirLog("Carregando parâmetros...", 0);
        // The addresses are gathered first and the statement is reset before the first request, so
        // it is not held in use while the server answers.
        std::vector<std::string> enderecos;
        {
            db::Params p;
            p.CreateParam("ID_ENTIDADE").SetAsFloat(idEntidade);
            db::Statement s = framework::DataBase().Prepare(
                "SELECT DISTINCT E.EMAIL FROM VELTA_VEN.ENTIDADE_EMAIL E\n"
                " WHERE E.TIPO_MAIL = 'FA' AND E.ID_ENTIDADE = :ID_ENTIDADE\n"
                "   AND TRIM(E.EMAIL) IS NOT NULL\n");
            s.Bind(p);
            while (s.Step())
                enderecos.push_back(rtl::Trim(rtl::VarToStr(s.Value(0))));
            s.Reset();
        }
        // A recipient without an address is logged, not thrown, so a re-send of several invoices
        // goes on.
        if (enderecos.empty()) {
            exibirLog("Não  existe email cadastrado para destinatário: " + destinatario +
                          ", nota :" + numero,
                      255);
            return;
        }
        for (const std::string& endereco : enderecos) {
            const std::string texto = "EmailDestinatario=" + endereco + "\r\nChaveNota=" + chave +
                                      "\r\nAssunto=NOTA FISCAL ELETRÔNICA : " + numero +
                                      "\r\nTexto=Segue em anexo o XML e o PDF da Nota Fiscal "
                                      "Eletrônica\r\nAnexaPDF=1";
            exibirLog("Enviando email...", 0);
            const std::string retorno = IdHTTP1->postTexto("nfe", "email", texto);
            exibirLog("Recuperando retorno...", 0);
            validaException(retorno);
            exibirLog(rtl::StringReplace(retorno, "OK,", "", rtl::rfReplaceAll) +
                          "! Nota: " + numero + " ! Destinatário :" + destinatario,
                      32768);
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        habilitarBotoes(true, true);
        exibirLog(e.what(), 255);
    }
}

// Writes the invoice's XML into pasta under its access key, replacing a file of that name. A
// failure is shown here and then thrown on with the same text, which stops the loop in
// gerenciaExportacao.
void TF_eDoc::exportarXMLNFe(const std::string& chave, const std::string& pasta, double id) {
    try {
        exibirLog("Recuperando XML", 0);
        // The service-invoice export works from the id, so this branch leaves before the access
        // key is tested.
        if (documentoNFSeAtivo()) {
            // The town and CNPJ of the company's parameters.
            ExportarXmlNFSe(*IdHTTP1, rtl::Variant(id), cidadeNFSe(), cnpjNFSe(), pasta);
            return;
        }
        if (!ChaveValida(chave))
            throw rtl::Exception("Chave de acesso inválida: " + chave);
        const std::string xml = IdHTTP1->get("nfe", "xml", {{"ChaveNota", chave}});
        // A reply that reports an error throws here, before the file is created, so it does not
        // end up saved as an XML.
        validaException(xml);
        // The server's bytes, as they were signed.
        std::ofstream arquivo(pasta + "/" + chave + ".xml", std::ios::binary | std::ios::trunc);
        arquivo << xml;
        // Closed before the test so that buffered bytes are written out and a full disk shows up;
        // the destructor would drop that error. The test also catches a file that could not be
        // opened.
        arquivo.close();
        if (!arquivo)
            throw rtl::Exception("Não foi possível gravar " + pasta + "/" + chave + ".xml");
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        const std::string texto = std::string("Problemas ao exportar XML!\r") + e.what();
        MessageDlg(texto, MsgDlgType::mtError, mbOK);
        habilitarBotoes(true, true);
        throw rtl::Exception(texto);
    }
}

// The selection is checked as a whole, but the dialog opens on its first invoice, whose situation
// is passed along with its id.
void TF_eDoc::observacoes() {
    db::Query& selecao = *selecionarNFe();
    if (!SelecaoObservacoesPermitida(selecao))
        throw rtl::EAbort();
    selecao.First();
    AbreObservacoes(this, Q_Observacoes, DS_Observacoes, this, "ID_NOTA_FISCAL",
                    selecao.FieldByName("ID_NOTA_FISCAL").AsFloat(),
                    selecao.FieldByName("SITUACAO").AsString());
}

void TF_eDoc::btnObservacoesRomaneioClick(Component* Sender) {
    (void)Sender;
    observacoes();
}

void TF_eDoc::BtnCertificadosClick(Component* Sender) {
    (void)Sender;
    db::Query& selecao = *selecionarNFe();
    // Comes before the dialogs, so a selection it refuses by throwing opens none of them.
    verificaSelecaoAutorizada(selecao);
    ImprimeCertificadosSelecao(*this, selecao);
}
