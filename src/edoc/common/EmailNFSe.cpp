// The e-mail re-send of service invoices: the selection's check and one
// e-mail per billing address of the taker.

#include "edoc/common/EmailNFSe.h"

#include <utility>

#include "edoc/common/ServidorNFSe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/net/Url.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void VerificaSelecaoReenviarEmailNFSe(db::Dataset& query) {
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

void EnviarEmailNFSe(const ContextoEmailNFSe& c, db::Query& emails, double id_nota_fiscal,
                     double id_entidade_dest, const std::string& numero_documento,
                     const std::string& nome_dest) {
    const std::string assunto = "Envio de Nota de Serviço Eletronica - " + numero_documento;
    const std::string texto =
        "Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: " +
        numero_documento;
    c.log("Configurando envio de email...", 0);
    c.log("Carregando parâmetros...", 0);
    emails.Close();
    emails.ParamByName("ID_ENTIDADE").SetAsFloat(id_entidade_dest);
    emails.ParamByName("CODIGO_EMPRESA").SetAsFloat(c.codigoEmpresa);
    emails.Open();
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{emails};
    if (emails.IsEmpty()) {
        c.log("Não existe email cadastrado para destinatário: " + nome_dest +
                  ", nota :" + numero_documento,
              255);
        return;
    }
    for (; !emails.Eof(); emails.Next()) {
        const std::string handle = BuscarHandleNFSe(*c.servidor, c.cnpj, id_nota_fiscal);
        // The field list travels as one encoded text, each value encoded on
        // its own first (an address or a text cannot add a field).
        const std::pair<const char*, std::string> campos[] = {
            {"EmailTomador", emails.FieldByName("EMAIL").AsString()},
            {"Handle", handle},
            {"CNPJ", c.cnpj},
            {"NomeCidade", c.cidade},
            {"EmailCCo", ""},
            {"EmailCC", ""},
            {"Assunto", assunto},
            {"Texto", texto}};
        std::string lista;
        for (const auto& [nome, valor] : campos)
            lista += std::string(nome) + "=" + net::PercentEncode(valor) + "\r\n";
        c.log("Enviando email...", 0);
        const std::string retorno = c.servidor->postTexto("nfse", "email", lista);
        c.log("Recuperando retorno...", 0);
        c.servidor->validaException(retorno);
        c.log(rtl::Trim(retorno) + "! Nota: " + numero_documento + " ! Destinatário :" + nome_dest,
              32768);
    }
}
