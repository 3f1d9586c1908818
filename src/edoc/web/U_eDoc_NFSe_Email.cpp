// The web-API console's e-mail re-send of service invoices through the
// document server.

#include "edoc/common/EmailNFSe.h"
#include "edoc/web/U_eDoc.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

// Sends the selected invoices' e-mails one row at a time, after a check of the selection and a
// confirmation. The buttons are disabled for the run and a local guard enables them at its end.
// Each row builds its own context from the console's client, tax number, city and company. An
// ordinary failure is logged and the loop goes on to the next row, while an abort ends the run.
void TF_eDoc::verificaSelecaoReenviarEmailNFSe(db::Query& query) {
    VerificaSelecaoReenviarEmailNFSe(query);
}

void TF_eDoc::gerenciaReenvioemailsNFSe(db::Query& query) {
    verificaSelecaoReenviarEmailNFSe(query);
    if (MessageDlg("Deseja reenviar o email da NFS-e?", MsgDlgType::mtConfirmation, mbYes | mbNo) !=
        mrYes)
        return;
    RichProgresso.Clear();
    habilitarBotoes(false, false);
    // Declared after the confirmation, so a refused question leaves the buttons alone; its
    // destructor also runs when an abort leaves the loop.
    struct Habilita {
        TF_eDoc& c;
        ~Habilita() { c.habilitarBotoes(true, false); }
    } habilita{*this};
    for (query.First(); !query.Eof(); query.Next())
        enviarEmailNFSe(query.FieldByName("ID_NOTA_FISCAL").AsFloat(),
                        query.FieldByName("NOME_DEST").AsString(),
                        query.FieldByName("NUMERO_DOCUMENTO").AsString(),
                        query.FieldByName("ID_ENTIDADE_DEST").AsFloat());
}

void TF_eDoc::enviarEmailNFSe(double id, const std::string& nome_dest,
                              const std::string& numero_documento, double id_entidade_dest) {
    try {
        ContextoEmailNFSe contexto;
        // A borrowed pointer: IdHTTP1 keeps ownership of the client.
        contexto.servidor = IdHTTP1.get();
        contexto.cnpj = cnpjNFSe();
        contexto.cidade = cidadeNFSe();
        contexto.codigoEmpresa = empresaAtual();
        contexto.log = [this](const std::string& texto, int cor) { exibirLog(texto, cor); };
        EnviarEmailNFSe(contexto, Q_EmailNFSe, id, id_entidade_dest, numero_documento, nome_dest);
    } catch (const rtl::EAbort&) {
        // This handler stands before the general one so that an abort passes through to the caller
        // and stops the remaining rows.
        throw;
    } catch (const std::exception& e) {
        habilitarBotoes(true, false);
        exibirLog(e.what(), 255);
    }
}
