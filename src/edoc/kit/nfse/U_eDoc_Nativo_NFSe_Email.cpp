// Service invoices e-mailed by the document server: the resend of the
// selection's NFS-e and the e-mail of one NFS-e to each billing address of
// its taker.

#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/db/dataset/Field.h"
#include "platform/net/Url.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc_Nativo::verificaSelecaoReenviarEmailNFSe(db::Dataset& query) {
    int linhas = 0;
    std::string numeros;
    for (; !query.Eof(); query.Next()) {
        ++linhas;
        const std::string s = query.FieldByName("SITUACAO").AsString();
        const char letra = s.empty() ? ' ' : s[0];
        if (letra != 'A' && letra != 'C')
            numeros +=
                (numeros.empty() ? "" : ",") + query.FieldByName("NUMERO_DOCUMENTO").AsString();
    }
    if (!numeros.empty()) {
        MessageDlg("Para a(s) NFSe(s) " + numeros +
                       " selecionada(s) não é permitido envio de email! Somente é permitido "
                       "enviar e-mail de NFSes Autorizadas ou Canceladas! ",
                   MsgDlgType::mtWarning, mbOK);
        throw rtl::EAbort();
    }
    if (linhas == 0) {
        MessageDlg("Atenção! Selecione uma NFS-e para prosseguir! ", MsgDlgType::mtWarning, mbOK);
        throw rtl::EAbort();
    }
}

void TF_eDoc_Nativo::gerenciaReenvioemailsNFSe(db::Dataset& query) {
    verificaSelecaoReenviarEmailNFSe(query);
    if (MessageDlg("Deseja reenviar o email da NFS-e?", MsgDlgType::mtConfirmation, mbYes | mbNo) !=
        mrYes)
        return;
    RichProgresso.Clear();
    habilitarBotoesEdoc(false, false);
    struct Habilita {
        TF_eDoc_Nativo& c;
        ~Habilita() { c.habilitarBotoesEdoc(true, false); }
    } habilita{*this};
    for (query.First(); !query.Eof(); query.Next())
        enviarEmailNFSe(query.FieldByName("CHAVE_ACESSO").AsString(),
                        query.FieldByName("ID_NOTA_FISCAL").AsFloat(),
                        query.FieldByName("ID_ENTIDADE_DEST").AsFloat(),
                        query.FieldByName("NUMERO_DOCUMENTO").AsString(),
                        query.FieldByName("NOME_DEST").AsString());
}

void TF_eDoc_Nativo::enviarEmailNFSe(const std::string& /*chave_acesso*/, double id_nota_fiscal,
                                     double id_entidade_dest, const std::string& numero_documento,
                                     const std::string& nome_dest) {
    const std::string assunto = "Envio de Nota de Serviço Eletronica - " + numero_documento;
    const std::string texto =
        "Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: " +
        numero_documento;
    try {
        exibirLog("Configurando envio de email...", kCorLogPadrao);
        exibirLog("Carregando parâmetros...", kCorLogPadrao);
        Q_email.Close();
        Q_email.ParamByName("ID_ENTIDADE").SetAsFloat(id_entidade_dest);
        Q_email.ParamByName("CODIGO_EMPRESA")
            .SetAsFloat(Q_Parametros.FieldByName("CODIGO_EMPRESA").AsFloat());
        Q_email.Open();
        struct Fecha {
            db::Query& q;
            ~Fecha() { q.Close(); }
        } fecha{Q_email};
        if (Q_email.IsEmpty()) {
            exibirLog("Não existe email cadastrado para destinatário: " + nome_dest +
                          ", nota :" + numero_documento,
                      kCorLogErro);
            return;
        }
        for (; !Q_email.Eof(); Q_email.Next()) {
            std::string handle;
            buscarHandleNFSe(handle, id_nota_fiscal);
            // The field list travels as one encoded text, each value encoded
            // on its own first (an address or a text cannot add a field).
            const std::pair<const char*, std::string> campos[] = {
                {"EmailTomador", Q_email.FieldByName("EMAIL").AsString()},
                {"Handle", handle},
                {"CNPJ", Q_Parametros.FieldByName("CNPJ").AsString()},
                {"NomeCidade", Q_Parametros.FieldByName("CIDADE").AsString()},
                {"EmailCCo", ""},
                {"EmailCC", ""},
                {"Assunto", assunto},
                {"Texto", texto}};
            std::string lista;
            for (const auto& [nome, valor] : campos)
                lista += std::string(nome) + "=" + net::PercentEncode(valor) + "\r\n";
            exibirLog("Enviando email...", kCorLogPadrao);
            const std::string retorno = IdHTTP1->postTexto("nfse", "email", lista);
            exibirLog("Recuperando retorno...", kCorLogPadrao);
            validaException(retorno);
            exibirLog(rtl::Trim(retorno) + "! Nota: " + numero_documento +
                          " ! Destinatário :" + nome_dest,
                      kCorLogSucesso);
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        habilitarBotoesEdoc(true, false);
        exibirLog(e.what(), kCorLogErro);
    }
}
