/*
 * Writes one observation text to one or many fiscal documents. The opener hands over the database,
 * data source, document status, console and kind through the prc_set methods, all before the form
 * is shown and saved. The kind picks a row of kRegras, which says which statement to run and which
 * column of the selection supplies the ids. Saving first gathers the ids, asks for confirmation
 * when there are several, and then runs the statement once for each id inside a single savepoint.
 */
#include "edoc/utilities/U_eDocObservacao.h"

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_eDocObservacao* F_eDocObservacao = nullptr;

namespace {

// The statement of each kind, its id parameter and the selection column
// that gives the id.
struct TRegraObservacao {
    // Compared exactly, case included, with tipoObservacao_.
    const char* tipo;
    const char* sql;
    // Must be spelled as the id placeholder in sql, without the colon; the text's own placeholder
    // is :observacoes in each statement.
    const char* parametro;
    // Can differ from the table's key name: an MDF-e id is read from ID_DOCUMENTO and bound to
    // :id_mdfe.
    const char* coluna;
};

// A new kind needs a row here and a source of ids in gravaObservacoes, where a kind other than
// "mdf" and "ct" reads the NF-e selection.
const TRegraObservacao kRegras[] = {
    {"ne",
     "BEGIN /*PRG#9104*/ UPDATE VELTA_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = "
     ":observacoes WHERE ID_NOTA_FISCAL = :id_nota_fiscal; END;",
     "id_nota_fiscal", "ID_NOTA_FISCAL"},
    {"ct",
     "BEGIN /*PRG#9104*/ UPDATE VELTA_FIS.CTE SET OBSERVACOES_GERAIS = :observacoes WHERE "
     "ID_CTE = :id_cte; END;",
     "id_cte", "ID_CTE"},
    {"ns",
     "BEGIN /*PRG#9104*/ UPDATE VELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :observacoes "
     "WHERE ID_NOTA_FISCAL = :id_nota_fiscal; END;",
     "id_nota_fiscal", "ID_NOTA_FISCAL"},
    {"mdf",
     "BEGIN /*PRG#9104*/ UPDATE VELTA_FIS.MDFE SET INFORMACAO_COMPLEMENTAR = :observacoes "
     "WHERE ID_MDFE = :id_mdfe; END;",
     "id_mdfe", "ID_DOCUMENTO"},
};

// Gives nullptr for an unknown or unset kind, on which gravaObservacoes returns without writing.
const TRegraObservacao* RegraDoTipo(const std::string& tipo) {
    // The reference matters: the address of a loop copy would dangle once returned.
    for (const TRegraObservacao& r : kRegras)
        if (tipo == r.tipo)
            return &r;
    return nullptr;
}

}  // namespace

TF_eDocObservacao::TF_eDocObservacao(Component* AOwner)
    : TF_DetailGrid5(AOwner, "F_eDocObservacao") {
    SetCaption("Observações");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 560, 330);
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    Label1.SetParent(this);
    Label1.SetCaption("Observações");
    Label1.SetBounds(8, 44, 200, 17);
    DBMemo1.SetParent(this);
    DBMemo1.SetBounds(8, 62, 536, 224);
    DBMemo1.SetScrollBars(ScrollStyle::ssVertical);
    DBMemo1.SetDataField("OBSERVACOES");
}

TF_eDocObservacao::~TF_eDocObservacao() {
    // The memo lets go of the source first, since the source belongs to the opener and is held
    // here only as a pointer.
    DBMemo1.SetDataSource(nullptr);
    if (F_eDocObservacao == this)
        F_eDocObservacao = nullptr;
}

void TF_eDocObservacao::prc_set_database(db::Database* p_database) {
    database_ = p_database;
}

void TF_eDocObservacao::prc_set_dsObservacoes(db::DataSource* p_dataSource) {
    // Kept besides the binding because the "mdf" branch of gravaObservacoes reads the manifest's
    // id from its current row.
    dsObservacoes_ = p_dataSource;
    DBMemo1.SetDataSource(p_dataSource);
}

void TF_eDocObservacao::prc_set_situacaoDocumento(const std::string& p_situacao) {
    situacaoDocumento_ = p_situacao;
}

void TF_eDocObservacao::prc_set_telaEdoc(IImplementsEdoc* p_telaEdoc) {
    telaEdoc_ = p_telaEdoc;
}

void TF_eDocObservacao::prc_set_tipoObservacao(const std::string& p_tipoObservacao) {
    tipoObservacao_ = p_tipoObservacao;
}

void TF_eDocObservacao::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // Evaluated at show time, so the status has to be set before the form opens.
    DBMemo1.SetReadOnly(situacaoDocumento_ == "C");
    SetActiveControl(&DBMemo1);
    DBMemo1.SetSelStart(static_cast<int>(DBMemo1.Text().size()));
}

void TF_eDocObservacao::B_GravaClick(Component* /*Sender*/) {
    gravaObservacoes();
    Close();
}

void TF_eDocObservacao::FormClose(Component* Sender, CloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
}

void TF_eDocObservacao::gravaObservacoes() {
    const TRegraObservacao* regra = RegraDoTipo(tipoObservacao_);
    if (regra == nullptr || database_ == nullptr)
        return;
    // Read once, before the selection is walked: moving through records could change a memo bound
    // to the same data.
    const std::string texto = DBMemo1.Text();
    try {
        // The documents the text goes to: the console's selection, or for a
        // manifest the one of the observation row.
        std::vector<double> ids;
        if (tipoObservacao_ == "mdf") {
            if (dsObservacoes_ != nullptr && dsObservacoes_->DataSet() != nullptr &&
                dsObservacoes_->DataSet()->Active() && !dsObservacoes_->DataSet()->IsEmpty())
                ids.push_back(dsObservacoes_->DataSet()->FieldByName(regra->coluna).AsFloat());
        } else if (telaEdoc_ != nullptr) {
            // "ct" takes the CT-e selection; "ne" and "ns" share the NF-e one.
            db::Query* selecao =
                tipoObservacao_ == "ct" ? telaEdoc_->selecionarCTe() : telaEdoc_->selecionarNFe();
            for (selecao->First(); !selecao->Eof(); selecao->Next())
                ids.push_back(selecao->FieldByName(regra->coluna).AsFloat());
            // Leaves the console's selection on its first row again after the walk to the end.
            selecao->First();
        }
        // With one id no question appears. MB_DEFBUTTON2 makes No the default, so a plain Enter
        // refuses. An "mdf" save has at most one id and never gets here.
        if (ids.size() > 1) {
            const std::string pergunta =
                tipoObservacao_ == "ct"
                    ? "Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada "
                      "em todas CTe´s selecionadas."
                    : "Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada "
                      "em todas NFe´s selecionadas.";
            if (MessageBox(pergunta + "\nCofirma a operação?", "Atenção",
                           MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
                return;
        }
        // Keep is reached only after each statement has run; an exception in the loop leaves the
        // block without it. With no ids the loop does nothing.
        db::Database::Savepoint unidade(*database_);
        db::Query q;
        q.SetDatabaseName(database_->DatabaseName());
        q.SQL().SetText(regra->sql);
        for (const double id : ids) {
            q.ParamByName("observacoes").SetAsString(texto);
            q.ParamByName(regra->parametro).SetAsFloat(id);
            q.ExecSQL();
        }
        unidade.Keep();
    } catch (const rtl::EAbort&) {
        // Caught ahead of std::exception so that an abort travels on without the error box.
        throw;
    } catch (const std::exception& e) {
        MessageDlg(std::string("Problemas ao gravar Observações!\n") + e.what(),
                   MsgDlgType::mtError, mbOK);
    }
}

VELTA_REGISTER_FORM(TF_eDocObservacao)
