// The e-mail of an authorised manifest: its XML and its DAMDFE (PDF through
// the kit) to the invoicing addresses ("FA") of every party it carries
// documents for and of its issuer, one message per address through the
// kit's SMTP. The SMTP password is a setting of the installation
// (SMTP_SENHA_<company>), handed to the kit only.

#include <filesystem>
#include <fstream>
#include <vector>

#include "edoc/common/ConsultasMDFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/WholeNumber.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

// Removes the files of one manifest's e-mail however it ends.
struct Temporarios {
    std::vector<std::string> arquivos;
    ~Temporarios() {
        // The error_code form of remove does not throw, which matters in a destructor that may run
        // while an exception is unwinding. A file that was never written is ignored too.
        std::error_code ignorado;
        for (const std::string& a : arquivos)
            std::filesystem::remove(a, ignorado);
    }
};

}  // namespace

// Guards the manual resend: one manifest outside "A" refuses the whole selection. After an
// authorisation the check is skipped, because gerenciaReenvioEmailsMDFe then filters the rows
// itself.
bool TF_eDoc_Nativo::verificaSelecaoReenviarEmailMDFe(db::Dataset& query,
                                                      bool pEnviandoAposAutorizacao) {
    if (pEnviandoAposAutorizacao)
        return true;
    // Rows are counted in the same pass as the situations, which tells an empty selection from a
    // fully authorised one. With 7 in "A", 8 in "D" and 9 in "P" the warning names "8,9".
    int linhas = 0;
    std::string numeros;
    for (query.First(); !query.Eof(); query.Next()) {
        ++linhas;
        if (query.FieldByName("SITUACAO_MDFE").AsString() != "A") {
            if (!numeros.empty())
                numeros += ",";
            numeros += query.FieldByName("NUMERO_MDFE").AsString();
        }
    }
    if (!numeros.empty()) {
        Aviso("Para a(s) mdfe(s) " + numeros +
              " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail "
              "de MDFes Autorizadas! ");
        return false;
    }
    if (linhas == 0) {
        Aviso("Atenção! Selecione uma MDFe para prosseguir! ");
        return false;
    }
    return true;
}

void TF_eDoc_Nativo::gerenciaReenvioEmailsMDFe(db::Query& query, bool pEnviandoAposAutorizacao) {
    // After a send the situations are read again.
    if (pEnviandoAposAutorizacao) {
        // The send writes situations by manifest ID, not through this dataset, so without
        // reopening it the rows would still carry the situation from before the send.
        query.Close();
        query.Open();
    }
    struct Manifesto {
        std::string chave, xml, numero;
        double id, empresa;
    };
    // The rows are copied before the first message goes out, so the mailing does not depend on the
    // dataset staying open or in position.
    std::vector<Manifesto> lista;
    for (query.First(); !query.Eof(); query.Next()) {
        if (pEnviandoAposAutorizacao && query.FieldByName("SITUACAO_MDFE").AsString() != "A")
            continue;
        // After a send only rows in "A" get here. On a manual resend every row does, so
        // verificaSelecaoReenviarEmailMDFe has to have accepted the selection first.
        lista.push_back({query.FieldByName("CHAVE_ACESSO").AsString(),
                         query.FieldByName("ARQUIVO_MDFE").AsString(),
                         query.FieldByName("NUMERO_MDFE").AsString(),
                         query.FieldByName("ID_MDFE").AsFloat(),
                         query.FieldByName("CODIGO_EMPRESA").AsFloat()});
    }
    // Progress lines appear only on a manual resend; after a send the mailing is silent unless it
    // fails.
    for (const Manifesto& m : lista)
        enviarEmailMDFe(m.chave, m.id, !pEnviandoAposAutorizacao, m.xml, m.empresa, m.numero);
}

// Reads the addresses, builds both attachments once, then sends one message per address.
// Exceptions are caught inside, so a manifest that fails does not stop the caller's loop from
// going on to the next.
void TF_eDoc_Nativo::enviarEmailMDFe(const std::string& chave, double id_mdfe, bool comLog,
                                     const std::string& xml, double empresa,
                                     const std::string& numero) {
    try {
        if (comLog) {
            exibirLog("Configurando envio de email...", kCorLogPadrao);
            exibirLog("Carregando parâmetros...", kCorLogPadrao);
        }
        db::Query q{"Q_MDFeEmail"};
        // PARAMETROS is tied to the company alone, so each address row repeats that company's SMTP
        // settings, and a company without a parameter row yields no addresses at all. DISTINCT
        // folds an address shared by several parties into one message. The ID_MDFE parameter
        // belongs to the subquery that sqlEntidadesMDFe supplies.
        q.SQL().SetText(
            "SELECT /*9041*/ DISTINCT E.EMAIL, P.SERVIDOR_SMTP, P.PORTA_SMTP,\n"
            "       P.EMAIL_REMETENTE, P.USUARIO_AUT_SMTP\n"
            "  FROM VELTA_VEN.ENTIDADE_EMAIL E, VELTA_NFE.PARAMETROS P\n"
            " WHERE E.TIPO_MAIL = 'FA'\n"
            "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "   AND E.ID_ENTIDADE IN " +
            sqlEntidadesMDFe() + "\n ORDER BY E.EMAIL");
        q.ParamByName("ID_MDFE").SetAsFloat(id_mdfe);
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
        q.Open();
        struct Endereco {
            std::string email, servidor, porta, remetente, usuario;
        };
        // The addresses are copied so that the query can be closed before the slower export and
        // SMTP work.
        std::vector<Endereco> enderecos;
        for (; !q.Eof(); q.Next())
            enderecos.push_back({q.FieldByName("EMAIL").AsString(),
                                 q.FieldByName("SERVIDOR_SMTP").AsString(),
                                 q.FieldByName("PORTA_SMTP").AsString(),
                                 q.FieldByName("EMAIL_REMETENTE").AsString(),
                                 q.FieldByName("USUARIO_AUT_SMTP").AsString()});
        q.Close();
        // No invoicing address: nothing is sent and nothing reported.
        if (enderecos.empty())
            return;
        // The key names the files: only a well-formed one does.
        if (!fiscalkit::IsValidAccessKey(chave))
            throw rtl::Exception("Chave de acesso inválida: " + chave);
        const std::string pasta = GetNomeDiretorioTemp();
        const std::string base = pasta + (!pasta.empty() && pasta.back() == '/' ? "" : "/") + chave;
        Temporarios temporarios;
        // Both names are registered before either file is written, so a failed export still
        // removes the XML.
        temporarios.arquivos = {base + ".xml", base + ".pdf"};
        // The stream is a temporary that closes at the end of the statement, so the XML is
        // completely written before the kit attaches it. Binary mode leaves its line ends
        // untouched.
        std::ofstream(base + ".xml", std::ios::binary) << xml;
        spdMDFe->ExportarMDFe(xml, "", base + ".pdf", 1);
        for (const Endereco& r : enderecos) {
            // A blank address is skipped without an error, and the addresses after it are still
            // tried.
            const std::string endereco = rtl::Trim(r.email);
            if (endereco.empty())
                continue;
            if (comLog)
                exibirLog("Enviando email...", kCorLogPadrao);
            // These settings belong to the kit component and outlive the message, so they are
            // filled in again for each address and the copy lists are emptied.
            fiscalkit::TEmailSettings& e = spdMDFe->EmailSettings;
            e.ServidorSmtp = r.servidor;
            // A port that is not a number falls back to 25, the standard SMTP port; "587" is used
            // as 587.
            e.Porta = static_cast<int>(rtl::StrToIntDef(r.porta, 25));
            e.EmailRemetente = r.remetente;
            e.Usuario = r.usuario;
            // The company code is held as a floating-point number and has to become plain digits
            // to form the setting's name: company 3 reads SMTP_SENHA_3.
            e.Senha = ValorConfiguracaoVelta("SMTP_SENHA_" + rtl::WholeNumberText(empresa));
            e.EmailDestinatario = endereco;
            e.CC.clear();
            e.CCo.clear();
            e.Assunto = "Envio de Manifesto Eletrônico de Documentos Fiscais";
            e.Mensagem =
                "Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais";
            spdMDFe->EnviaEmailXMLMDFe(base + ".xml", base + ".pdf", endereco);
            if (comLog) {
                exibirLog("Recuperando retorno...", kCorLogPadrao);
                exibirLog("! MDFe: " + numero + " ! Destinatário :" + endereco, kCorLogSucesso);
            }
        }
    } catch (const std::exception& e) {
        // The remaining addresses of this manifest are not tried.
        habilitarBotoesEdoc(true, false);
        // Errors are logged even when comLog is false, so a mailing that is otherwise silent still
        // shows its failure.
        exibirLog(e.what(), kCorLogErro);
    }
}
