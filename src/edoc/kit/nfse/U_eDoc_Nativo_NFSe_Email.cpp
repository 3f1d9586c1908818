// Service invoices e-mailed by the document server: the resend of the
// selection's NFS-e and the e-mail of one NFS-e to each billing address of
// its taker.

#include "edoc/common/EmailNFSe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc_Nativo::verificaSelecaoReenviarEmailNFSe(db::Dataset& query) {
    VerificaSelecaoReenviarEmailNFSe(query);
}

void TF_eDoc_Nativo::gerenciaReenvioemailsNFSe(db::Dataset& query) {
    // Runs ahead of the question, so an exception from this check ends the resend before the user
    // is asked or a button changes.
    verificaSelecaoReenviarEmailNFSe(query);
    if (MessageDlg("Deseja reenviar o email da NFS-e?", MsgDlgType::mtConfirmation, mbYes | mbNo) !=
        mrYes)
        return;
    RichProgresso.Clear();
    habilitarBotoesEdoc(false, false);
    // The destructor gives the buttons back even when an abort leaves the loop below.
    struct Habilita {
        TF_eDoc_Nativo& c;
        ~Habilita() { c.habilitarBotoesEdoc(true, false); }
    } habilita{*this};
    // An ordinary error is logged inside enviarEmailNFSe and the loop goes on to the next invoice;
    // an EAbort comes through and ends the resend.
    for (query.First(); !query.Eof(); query.Next())
        enviarEmailNFSe(query.FieldByName("CHAVE_ACESSO").AsString(),
                        query.FieldByName("ID_NOTA_FISCAL").AsFloat(),
                        query.FieldByName("ID_ENTIDADE_DEST").AsFloat(),
                        query.FieldByName("NUMERO_DOCUMENTO").AsString(),
                        query.FieldByName("NOME_DEST").AsString());
}

// Gathers the server, the company's data and a log callback into one context for the shared
// sender. The reads from Q_Parametros are inside the try, so a problem with them is logged like a
// failed e-mail.
void TF_eDoc_Nativo::enviarEmailNFSe(const std::string& /*chave_acesso*/, double id_nota_fiscal,
                                     double id_entidade_dest, const std::string& numero_documento,
                                     const std::string& nome_dest) {
    try {
        ContextoEmailNFSe contexto;
        contexto.servidor = IdHTTP1.get();
        contexto.cnpj = Q_Parametros.FieldByName("CNPJ").AsString();
        contexto.cidade = Q_Parametros.FieldByName("CIDADE").AsString();
        contexto.codigoEmpresa = Q_Parametros.FieldByName("CODIGO_EMPRESA").AsFloat();
        contexto.log = [this](const std::string& texto, int cor) { exibirLog(texto, cor); };
        EnviarEmailNFSe(contexto, Q_email, id_nota_fiscal, id_entidade_dest, numero_documento,
                        nome_dest);
    } catch (const rtl::EAbort&) {
        // Handled ahead of the general case so that an abort reaches the caller instead of
        // appearing in the log as an error.
        throw;
    } catch (const std::exception& e) {
        habilitarBotoesEdoc(true, false);
        exibirLog(e.what(), kCorLogErro);
    }
}
