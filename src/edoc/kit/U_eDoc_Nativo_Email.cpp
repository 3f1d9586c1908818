// The e-mail of authorised documents to their recipients' billing
// addresses, with the XML and the auxiliary document as PDF, sent by the
// fiscal kit through the company's SMTP account: silently after a send, and
// with progress lines on "Reenvia Email". Also the export of the stored NF-e
// XML of the selection to a folder.

#include <string>

#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/os/Files.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The temporary files of one document: key + ".xml" and key + ".pdf" in the
// console's private temporary folder; the key is checked for 44 digits
// before it names a file.
struct TArquivosEmail {
    std::string xml;
    std::string pdf;
};

TArquivosEmail NomesArquivosEmail(const std::string& pastaTemporaria, const std::string& chave) {
    if (!fiscalkit::IsValidAccessKey(chave))
        throw rtl::Exception("Chave de acesso inválida: " + chave);
    if (pastaTemporaria.empty())
        throw rtl::Exception("Pasta temporária indisponível para o envio do e-mail.");
    std::string pasta = pastaTemporaria;
    if (pasta.back() != '/')
        pasta += '/';
    return TArquivosEmail{pasta + chave + ".xml", pasta + chave + ".pdf"};
}

void GravaXmlEmail(const TArquivosEmail& a, const std::string& conteudoXml) {
    if (!os::WriteNewFile(a.xml, conteudoXml))
        throw rtl::Exception("Não foi possível gravar " + a.xml);
}

TArquivosEmail ArquivosEmail(const std::string& pastaTemporaria, const std::string& chave,
                             const std::string& conteudoXml) {
    TArquivosEmail a = NomesArquivosEmail(pastaTemporaria, chave);
    GravaXmlEmail(a, conteudoXml);
    return a;
}

// The kit's mail settings from one address row of Q_email (the company's
// SMTP account and the row's address).
void ConfigurarEmail(fiscalkit::TEmailSettings& e, db::Dataset& q, const std::string& assunto,
                     const std::string& mensagem) {
    e.ServidorSmtp = rtl::Trim(q.FieldByName("SERVIDOR_SMTP").AsString());
    e.Porta = q.FieldByName("PORTA_SMTP").IsNull() ? 25 : q.FieldByName("PORTA_SMTP").AsInteger();
    e.EmailRemetente = q.FieldByName("EMAIL_REMETENTE").AsString();
    e.Usuario = q.FieldByName("USUARIO_AUT_SMTP").AsString();
    e.Senha = q.FieldByName("SENHA_EMAIL").AsString();
    e.EmailDestinatario = q.FieldByName("EMAIL").AsString();
    e.CC.clear();
    e.CCo.clear();
    e.Assunto = assunto;
    e.Mensagem = mensagem;
}

// Q_email closed again however the mail ends.
struct FechaConsulta {
    db::Query& q;
    ~FechaConsulta() { q.Close(); }
};

void AbreEmails(db::Query& q, double id_entidade, int codigo_empresa) {
    q.Close();
    q.ParamByName("ID_ENTIDADE").SetAsFloat(id_entidade);
    q.ParamByName("CODIGO_EMPRESA").SetAsInteger(codigo_empresa);
    q.Open();
}

}  // namespace

// ---- NF-e ---------------------------------------------------------------------

void TF_eDoc_Nativo::enviarEmailNFe(const std::string& chave, bool mostrarLog,
                                    const std::string& xml, int codigo_empresa,
                                    const std::string& nome_dest, const std::string& numero,
                                    double id_entidade_dest) {
    try {
        const TArquivosEmail arquivos = NomesArquivosEmail(GetNomeDiretorioTemp(), chave);
        // The recipient's addresses are read first: the attachments are
        // written only for a mail that will carry them.
        AbreEmails(Q_email, id_entidade_dest, codigo_empresa);
        FechaConsulta fecha{Q_email};
        if (!Q_email.IsEmpty()) {
            GravaXmlEmail(arquivos, xml);
            if (Caminho_RTM.empty())
                Caminho_RTM = spdNFe->DiretorioTemplates + "Danfe/retrato.rtm";
            spdNFe->ExportarDanfe("1", xml, Caminho_RTM, 1, arquivos.pdf, false);
        }
        const std::string assunto = "NOTA FISCAL ELETRÔNICA : " + numero;
        const std::string mensagem = "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica";
        if (mostrarLog) {
            exibirLog("Configurando envio de email...", kCorLogPadrao);
            exibirLog("Carregando parâmetros...", kCorLogPadrao);
        }
        if (Q_email.IsEmpty() && mostrarLog)
            exibirLog("Não  existe email cadastrado para destinatário: " + nome_dest +
                          ", nota :" + numero,
                      kCorLogErro);
        for (Q_email.First(); !Q_email.Eof(); Q_email.Next()) {
            if (mostrarLog)
                exibirLog("Enviando email...", kCorLogPadrao);
            ConfigurarEmail(spdNFe->EmailSettings, Q_email, assunto, mensagem);
            spdNFe->EnviarNotaDestinatarioAnexos(arquivos.pdf, arquivos.xml, "");
            if (mostrarLog) {
                exibirLog("Recuperando retorno...", kCorLogPadrao);
                exibirLog("! Nota: " + numero + " ! Destinatário :" + nome_dest, kCorLogSucesso);
            }
        }
        spdNFe->EmailSettings.Senha.clear();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        spdNFe->EmailSettings.Senha.clear();
        habilitarBotoesEdoc(true, true);
        if (mostrarLog)
            exibirLog(e.what(), kCorLogErro);
    }
}

void TF_eDoc_Nativo::gerenciaReenvioemails(db::Dataset& query, bool pEnviandoAposAutorizacao) {
    for (query.First(); !query.Eof(); query.Next()) {
        if (pEnviandoAposAutorizacao && query.FieldByName("SITUACAO").AsString() != "A")
            continue;
        enviarEmailNFe(query.FieldByName("CHAVE_ACESSO").AsString(), !pEnviandoAposAutorizacao,
                       query.FieldByName("ARQUIVO_NFE").AsString(),
                       query.FieldByName("CODIGO_EMPRESA").AsInteger(),
                       query.FieldByName("NOME_DEST").AsString(),
                       query.FieldByName("NUMERO_DOCUMENTO").AsString(),
                       query.FieldByName("ID_ENTIDADE_DEST").AsFloat());
    }
}

// ---- "Reenvia Email" ------------------------------------------------------------

void TF_eDoc_Nativo::btnReenviaClick(Component* /*Sender*/) {
    reenviarEmailFacade();
    enviarEmailsRomaneio();
}

void TF_eDoc_Nativo::reenviarEmailFacade() {
    struct Habilita {
        TF_eDoc_Nativo& f;
        ~Habilita() { f.habilitarBotoesEdoc(true, false); }
    } habilita{*this};
    auto confirma = [](const char* pergunta) {
        return MessageDlg(pergunta, MsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    if (telaMDFeAtiva()) {
        if (!verificaSelecaoReenviarEmailMDFe(*selecionarMDFe(), false))
            return;
        if (!confirma("Deseja reenviar o email da MDFe?"))
            return;
        RichProgresso.Clear();
        habilitarBotoesEdoc(false, false);
        gerenciaReenvioEmailsMDFe(*selecionarMDFe(), false);
        return;
    }
    if (telaCTeAtiva()) {
        db::Query& selecao = *selecionarCTe();
        if (!verificaSelecaoReenviarEmailCTe(selecao, false))
            return;
        if (!confirma("Deseja reenviar o email da CTe?"))
            return;
        RichProgresso.Clear();
        habilitarBotoesEdoc(false, false);
        gerenciaReenvioEmailsCte(*selecionarCTe(), false);
        return;
    }
    if (telaNFSeAtiva()) {
        gerenciaReenvioemailsNFSe(*selecionarNFSe());
        return;
    }
    db::Query& selecao = *selecionarNFe();
    selecao.First();
    if (!verificaSelecaoReenviarEmail(selecao, false))
        return;
    if (!confirma("Deseja reenviar o email da nota Fiscal eletrônica?"))
        return;
    RichProgresso.Clear();
    habilitarBotoesEdoc(false, false);
    gerenciaReenvioemails(*selecionarNFe(), false);
    if (Q_Parametros.Active() && Q_Parametros.FieldByName("ENVIAR_EMAIL_BOLETO").AsInteger() == 1 &&
        confirma("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?")) {
        RichProgresso.Clear();
        habilitarBotoesEdoc(false, false);
        gerarBoletosNotas(*selecionarNFe(), TOperacaoBoletoEdoc::opReenviar);
    }
}

// ---- CT-e ---------------------------------------------------------------------

bool TF_eDoc_Nativo::verificaSelecaoReenviarEmailCTe(db::Dataset& query,
                                                     bool pEnviandoAposAutorizacao) {
    return pEnviandoAposAutorizacao ||
           CTesAutorizadasOuCanceladas(
               query, "Para a(s) cte(s) ",
               " selecionada(s) não é permitido envio de email! Somente é permitido enviar "
               "e-mail de CTes Autorizadas ou Canceladas! ");
}

void TF_eDoc_Nativo::gerenciaReenvioEmailsCte(db::Dataset& query, bool pEnviandoAposAutorizacao) {
    static const char* const kPapeis[] = {"REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO",
                                          "TOMADOR"};
    for (query.First(); !query.Eof(); query.Next()) {
        if (pEnviandoAposAutorizacao && query.FieldByName("SITUACAO").AsString() != "A")
            continue;
        const int papel = query.FieldByName("TOMADOR_PAPEL").IsNull()
                              ? -1
                              : query.FieldByName("TOMADOR_PAPEL").AsInteger();
        double id = 0;
        std::string nome;
        if (papel >= 0 && papel <= 4) {
            const std::string p = kPapeis[papel];
            id = query.FieldByName(p + "_ID_ENTIDADE").AsFloat();
            nome = query.FieldByName(p + "_RAZAO_SOCIAL").AsString();
        }
        enviarEmailCTe(query.FieldByName("CHAVE_ACESSO").AsString(), !pEnviandoAposAutorizacao,
                       query.FieldByName("ARQUIVO_CTE").AsString(),
                       query.FieldByName("CODIGO_EMPRESA").AsInteger(), nome,
                       query.FieldByName("NUMERO_DOCUMENTO").AsString(), id);
    }
}

void TF_eDoc_Nativo::enviarEmailCTe(const std::string& chave, bool mostrarLog,
                                    const std::string& xml, int codigo_empresa,
                                    const std::string& nome, const std::string& numero,
                                    double id_entidade) {
    try {
        const TArquivosEmail arquivos = ArquivosEmail(GetNomeDiretorioTemp(), chave, xml);
        spdCTe->ExportarDACTEParaPDF(xml, arquivos.pdf);
        const std::string assunto = "Envio de Conhecimento Transporte Eletrônico CT-e: " + numero;
        const std::string mensagem =
            "Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico";
        if (mostrarLog) {
            exibirLog("Configurando envio de email...", kCorLogPadrao);
            exibirLog("Carregando parâmetros...", kCorLogPadrao);
        }
        AbreEmails(Q_email, id_entidade, codigo_empresa);
        FechaConsulta fecha{Q_email};
        if (Q_email.IsEmpty() && mostrarLog)
            exibirLog("Não existe email cadastrado para destinatário: " + nome + ", cte :" + numero,
                      kCorLogErro);
        for (Q_email.First(); !Q_email.Eof(); Q_email.Next()) {
            if (mostrarLog)
                exibirLog("Enviando email...", kCorLogPadrao);
            ConfigurarEmail(spdCTe->EmailSettings, Q_email, assunto, mensagem);
            const std::string resposta =
                spdCTe->EnviarConhecimentoTomadorAnexos(arquivos.xml, arquivos.pdf);
            exibirLog(mostrarLog ? "Recuperando retorno..." : "", kCorLogPadrao);
            validaException(resposta);
            if (mostrarLog)
                exibirLog(resposta + "! CTe: " + numero + " ! Destinatário :" + nome,
                          kCorLogSucesso);
        }
        spdCTe->EmailSettings.Senha.clear();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        spdCTe->EmailSettings.Senha.clear();
        habilitarBotoesEdoc(true, true);
        if (mostrarLog)
            exibirLog(e.what(), kCorLogErro);
    }
}

// ---- NF-e XML export --------------------------------------------------------------

void TF_eDoc_Nativo::exportarXmlNFe(db::Dataset& query, const std::string& pasta) {
    if (telaNFSeAtiva()) {
        exportarXmlNFSe(query, pasta);
        return;
    }
    for (query.First(); !query.Eof(); query.Next())
        exportarXmlArquivo(query.FieldByName("CHAVE_ACESSO").AsString(), pasta,
                           query.FieldByName("ARQUIVO_NFE").AsString());
}
