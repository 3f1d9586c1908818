// The observations dialog of the electronic-document consoles: its query,
// the selection check and the dialog opened on one document.

#include "edoc/common/ObservacoesConsoles.h"

#include "edoc/utilities/U_eDocObservacao.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

// One statement serves the four document kinds: a null parameter matches nothing in an equality,
// so just the branches of the parameter that was set can answer. With ID_CTE = 70 and the others
// null, the 'ct' branch alone gives a row. ID_NOTA_FISCAL feeds two branches, and TIPO tells which
// one answered.
void sqlObservacoes(db::Query& q) {
    q.SQL().SetText(
        "SELECT /*PRG#9104*/ 'ne' TIPO, NE.OBSERVACOES_ADICIONAIS OBSERVACOES,\n"
        "       NE.ID_NOTA_FISCAL ID_DOCUMENTO\n"
        "  FROM VELTA_MAT.NOTA_ENTRADA NE\n"
        " WHERE NE.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
        "UNION ALL\n"
        "SELECT 'ns' TIPO, NS.OBSERVACOES_CORPO OBSERVACOES, NS.ID_NOTA_FISCAL ID_DOCUMENTO\n"
        "  FROM VELTA_MAT.NOTA_SAIDA NS\n"
        " WHERE NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
        "UNION ALL\n"
        "SELECT 'ct' TIPO, CT.OBSERVACOES_GERAIS OBSERVACOES, CT.ID_CTE ID_DOCUMENTO\n"
        "  FROM VELTA_FIS.CTE CT\n"
        " WHERE CT.ID_CTE = :ID_CTE\n"
        "UNION ALL\n"
        "SELECT 'mdf' TIPO, MDFE.INFORMACAO_COMPLEMENTAR OBSERVACOES, MDFE.ID_MDFE ID_DOCUMENTO\n"
        "  FROM VELTA_FIS.MDFE MDFE\n"
        " WHERE MDFE.ID_MDFE = :ID_MDFE");
}

// Walks the whole selection and leaves its cursor at the end.
bool SelecaoObservacoesDigitacaoPermitida(db::Dataset& selecao, const char* campoSituacao,
                                          const char* semSelecao, const char* foraDigitacao) {
    int linhas = 0;
    int foraDeDigitacao = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ++linhas;
        if (selecao.FieldByName(campoSituacao).AsString() != "D")
            ++foraDeDigitacao;
    }
    // The empty selection is tested first; a null `aviso` means that the selection passes.
    const char* aviso = linhas == 0 ? semSelecao : foraDeDigitacao > 0 ? foraDigitacao : nullptr;
    if (aviso == nullptr)
        return true;
    ui::MessageDlg(aviso, ui::MsgDlgType::mtWarning, ui::mbOK);
    return false;
}

bool SelecaoObservacoesPermitida(db::Dataset& query) {
    int linhas = 0;
    int foraDigitacao = 0;
    int canceladas = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        ++linhas;
        const std::string s = query.FieldByName("SITUACAO").AsString();
        if (s != "D")
            ++foraDigitacao;
        if (s == "C")
            ++canceladas;
    }
    if (linhas == 0) {
        MessageDlg("Selecione uma nota para prosseguir!", MsgDlgType::mtWarning, mbOK);
        return false;
    }
    // A single cancelled invoice lets the selection through, whatever the others are: "D" and "A"
    // are refused (1 outside typing, 0 cancelled), while "D", "A" and "C" pass (2 and 1).
    if (foraDigitacao > 0 && canceladas == 0) {
        MessageDlg("Somente é permitido alterar observações de notas fiscais em digitaçao!",
                   MsgDlgType::mtWarning, mbOK);
        return false;
    }
    return true;
}

void AbreObservacoes(Component* dono, db::Query& q, db::DataSource& ds, IImplementsEdoc* console,
                     const char* parametro, double id, const std::string& situacao) {
    if (q.Active()) {
        // Edits left pending by an earlier use are dropped before the query is closed.
        q.CancelUpdates();
        q.Close();
    }
    // All three are nulled because the query is reused: an id left from the previous document
    // would make its branch answer too.
    for (const char* p : {"ID_NOTA_FISCAL", "ID_CTE", "ID_MDFE"})
        q.ParamByName(p).SetValue(rtl::Variant::Null());
    q.ParamByName(parametro).SetAsFloat(id);
    q.Open();
    F_eDocObservacao = Create<TF_eDocObservacao>(dono);
    try {
        F_eDocObservacao->prc_set_situacaoDocumento(situacao);
        // TIPO comes from the row just fetched, so the query has to be open before the dialog is
        // set up.
        F_eDocObservacao->prc_set_tipoObservacao(q.FieldByName("TIPO").AsString());
        F_eDocObservacao->prc_set_database(&q.GetDatabase());
        F_eDocObservacao->prc_set_dsObservacoes(&ds);
        F_eDocObservacao->prc_set_telaEdoc(console);
        F_eDocObservacao->ShowModal();
    } catch (...) {
        // The same clean-up as on the normal way out, after which the exception goes on to the
        // caller.
        Free(F_eDocObservacao);
        q.CancelUpdates();
        throw;
    }
    Free(F_eDocObservacao);
    q.CancelUpdates();
}
