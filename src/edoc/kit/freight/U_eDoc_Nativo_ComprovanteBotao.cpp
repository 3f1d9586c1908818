// The console's "Comprovantes" button: the delivery receipts of the
// selected invoices, 13 item lines a page, printed or previewed as the
// options dialog says. Invoices neither authorised nor cancelled (normal
// emission, a category with fiscal validity) are left out and named; the
// others print.

#include <string>
#include <vector>

#include "edoc/kit/freight/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/freight/U_eDoc_Nativo_Comprovante.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc_Nativo::btnComprovanteClick(Component* /*Sender*/) {
    try {
        db::Query& selecao = *selecionarNFe();
        if (selecao.IsEmpty()) {
            MessageDlg("Nenhum Documento Selecionado para Impressão do Comprovante!",
                       MsgDlgType::mtWarning, mbOK);
            return;
        }
        std::string recusados;
        std::vector<rtl::Variant> aceitos;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const std::string situacao = selecao.FieldByName("SITUACAO").AsString();
            const double id = selecao.FieldByName("ID_NOTA_FISCAL").AsFloat();
            if (situacao != "A" && situacao != "C" &&
                selecao.FieldByName("FORMA_EMISSAO").AsInteger() == 1 &&
                geraDocSemValidadeFiscal(this, id) == 0) {
                recusados += (recusados.empty() ? "" : ", ") +
                             selecao.FieldByName("NUMERO_DOCUMENTO").AsString();
                continue;
            }
            aceitos.push_back(selecao.FieldByName("ID_NOTA_FISCAL").Value());
        }
        const std::string aviso = "Os Documentos " + recusados +
                                  " não serão impressos pois não se encontram Autorizados, "
                                  "Cancelados ou Denegados!";
        if (aceitos.empty()) {
            MessageDlg(aviso, MsgDlgType::mtWarning, mbOK);
            return;
        }
        // The receipts print the invoices of key 1: the accepted ones only.
        {
            db::Database::Savepoint unidade(framework::DataBase());
            LimpaClausulaIn(1);
            for (const rtl::Variant& id : aceitos)
                InsereClausulaIn(1, id);
            unidade.Keep();
        }
        LimpaClausulaIn(13);
        F_eDoc_Impressao_Comprovantes = Create<TF_eDoc_Impressao_Comprovantes>(this);
        struct Libera {
            ~Libera() { Free(F_eDoc_Impressao_Comprovantes); }
        } libera;
        TF_eDoc_Impressao_Comprovantes& opcoes = *F_eDoc_Impressao_Comprovantes;
        if (opcoes.ShowModal() != mrOk)
            return;
        if (opcoes.chkComprovanteEntrega.Checked())
            TComprovanteEntrega().imprimeComprovante(13, opcoes.vVisualiza);
        if (opcoes.chkRelacaoCanhotos.Checked())
            imprimeRelacaoCanhotos(opcoes.vVisualiza);
        if (!recusados.empty())
            MessageDlg(aviso + "\rOS outros Documentos Selecionados foram impressos!",
                       MsgDlgType::mtWarning, mbOK);
    } catch (const rtl::EAbort&) {
        // Ends silently, as the dialog's own refusals do.
    }
}
