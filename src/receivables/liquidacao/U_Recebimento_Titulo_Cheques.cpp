// The cheque list of a cheque run: the post-dated cheques the cheque dialog
// creates, with the defaults of a new cheque and the keys of its agency and
// species, and the run's hand-off to the cheque and conversion dialogs.

#include <cmath>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/liquidacao/LiquidacaoSql.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::liquidacao;

namespace {

// Trimmed text of a field, with null kept as Null instead of turned into "".
// Q_Cheque_PreBeforePost binds the result to an equality, and a null there matches no row, so a
// cheque without a code gets no key.
rtl::Variant Texto(const db::Dataset& d, const char* campo) {
    const db::Field& f = d.FieldByName(campo);
    return f.IsNull() ? rtl::Variant::Null() : rtl::Variant(rtl::Trim(f.AsString()));
}

}  // namespace

void TF_Recebimento_Titulo::ConfiguraCheques() {
    Q_Cheque_Pre.SetDatabaseName("Data_Base");
    Q_Cheque_Pre.SQL().SetText(SqlChequePre());
    // Posted rows stay in the dataset's cache. The three UpdateSQL3 statements are what later
    // writes inserted, changed and deleted cheques to the database.
    Q_Cheque_Pre.SetCachedUpdates(true);
    UpdateSQL3.InsertSQL().SetText(SqlInsereChequePre());
    UpdateSQL3.ModifySQL().SetText(SqlAlteraChequePre());
    UpdateSQL3.DeleteSQL().SetText(SqlExcluiChequePre());
    Q_Cheque_Pre.SetUpdateObject(&UpdateSQL3);
    Q_Cheque_Pre.BeforeInsert = [this](db::Dataset& d) { Q_Cheque_PreBeforeInsert(d); };
    Q_Cheque_Pre.AfterInsert = [this](db::Dataset& d) { Q_Cheque_PreAfterInsert(d); };
    Q_Cheque_Pre.BeforePost = [this](db::Dataset& d) { Q_Cheque_PreBeforePost(d); };
    // Formats are set again at each open, on the fields the result has then. FindField lets a
    // statement without one of these columns pass.
    Q_Cheque_Pre.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR", "VALOR_BAIXADO", "ACRESCIMO", "DESCONTO"})
            if (db::Field* f = d.FindField(c))
                f->SetDisplayFormat("##,###,##0.00");
    };
}

// Replaces the statement set in ConfiguraCheques with sql_anterior_cheque, which must therefore be
// filled beforehand and must name both parameters bound here. The floor drops the time of day, so
// DATA is bound as midnight of the base date.
void TF_Recebimento_Titulo::AbreCheques(double ultima) {
    Q_Cheque_Pre.Close();
    Q_Cheque_Pre.SQL().SetText(sql_anterior_cheque);
    Q_Cheque_Pre.ParamByName("ultima_sequence").SetAsFloat(ultima);
    Q_Cheque_Pre.ParamByName("DATA").SetAsDateTime(std::floor(DataBase.Date()));
    Q_Cheque_Pre.Open();
}

// Taken before the new row exists, so the count leaves that row out: with three cheques in the
// list it is 3 while the fourth is being added.
void TF_Recebimento_Titulo::Q_Cheque_PreBeforeInsert(db::Dataset& d) {
    v_total_cheques_inserido = d.IsEmpty() ? 0 : d.RecordCount();
}

// Fills the defaults while the new row is still being edited. The key is drawn before the deposit
// account is checked, so an insert refused below has already taken a sequence number.
void TF_Recebimento_Titulo::Q_Cheque_PreAfterInsert(db::Dataset& d) {
    const double empresa = EmpresaBaixa();
    d.FieldByName("TIPO_PESSOA").SetAsString("F");
    d.FieldByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    d.FieldByName("CODIGO_EMPRESA_LOCAL").SetAsFloat(empresa);
    d.FieldByName("NUMERO_COBRANCA").SetAsFloat(0);
    d.FieldByName("DATA").SetAsDateTime(std::floor(DataBase.Date()));
    d.FieldByName("SEQUENCIAL_CHEQUE_PRE")
        .SetAsFloat(ProximoValorSequencia("velta_fin.sq_cheque_pre"));
    // Text that is not a number, or an empty box, gives settlement type 0.
    d.FieldByName("CODIGO_TIPO_BAIXA").SetAsFloat(rtl::StrToFloatDef(rtl::Trim(Edit3.Text()), 0));
    // The representative comes from the current row of the title list. With the list closed or
    // empty the field is left as it is.
    if (Q_Recebimento_Titulo.Active() && !Q_Recebimento_Titulo.IsEmpty())
        d.FieldByName("CODIGO_REPRESENTANTE")
            .SetValue(Q_Recebimento_Titulo.FieldByName("CODIGO_REPRESENTANTE").Value());
    // The account is looked up only when the deposit account control exists. If several accounts
    // share the number, the ORDER BY makes the one with the lowest key win.
    if (conta_deposito_cheque != nullptr) {
        db::Params p;
        p.CreateParam("conta").SetAsString(rtl::Trim(conta_deposito_cheque->Text()));
        const auto conta = framework::FirstRow(
            "SELECT /*PRG#4327*/ SEQUENCIAL_CONTA_CORRENTE FROM VELTA_FIN.CONTA_CORRENTE"
            " WHERE NUMERO_CONTA = :conta ORDER BY SEQUENCIAL_CONTA_CORRENTE",
            p);
        // An unknown account undoes the insert: Cancel drops the row being edited, CancelUpdates
        // discards the changes still in the cache, and Abort comes last because it leaves the
        // handler by exception, so the species below is never looked up.
        if (!conta) {
            MessageBox("Número de Conta Corrente Inválido !", ".:: Advertência ::.",
                       MB_OK | MB_ICONERROR);
            if (conta_deposito_cheque->CanFocus())
                conta_deposito_cheque->SetFocus();
            d.Cancel();
            Q_Cheque_Pre.CancelUpdates();
            rtl::Abort();
        }
        d.FieldByName("SEQUENCIAL_CONTA_CORRENTE")
            .SetValue(conta->Field("SEQUENCIAL_CONTA_CORRENTE"));
    }
    // The default species is the one the company's parameters point to. Without such a row, code
    // and description stay unset and no message is shown.
    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(empresa);
    const auto especie = framework::FirstRow(
        "SELECT /*PRG#4327*/ E.CODIGO_ESPECIE, E.DESCRICAO FROM VELTA_FIN.PARAMETROS P"
        "  JOIN VELTA_FIN.ESPECIE_TITULO E"
        "    ON E.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_CHEQUE"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA",
        p);
    if (especie) {
        d.FieldByName("CODIGO_ESPECIE").SetValue(especie->Field("CODIGO_ESPECIE"));
        d.FieldByName("DESCRICAO_ESPECIE").SetValue(especie->Field("DESCRICAO"));
    }
}

// Turns the codes on the row into keys at every post, so a code changed by the user never keeps
// the key of the former one. A code that is not found stores a null key and does not stop the
// post.
void TF_Recebimento_Titulo::Q_Cheque_PreBeforePost(db::Dataset& d) {
    db::Params p;
    // The agency code is searched together with its bank, since the code by itself does not say
    // which bank's agency is meant.
    p.CreateParam("AGENCIA").SetValue(Texto(d, "CODIGO_AGENCIA"));
    p.CreateParam("BANCO").SetValue(d.FieldByName("CODIGO_BANCO").Value());
    const auto agencia = framework::FirstRow(
        "SELECT /*PRG#4327*/ SEQUENCIAL_AGENCIA FROM VELTA_FIN.AGENCIA"
        " WHERE CODIGO_AGENCIA = :AGENCIA AND CODIGO_BANCO = :BANCO",
        p);
    d.FieldByName("SEQUENCIAL_AGENCIA")
        .SetValue(agencia ? agencia->Field("SEQUENCIAL_AGENCIA") : rtl::Variant::Null());
    db::Params e;
    e.CreateParam("ESPECIE").SetValue(Texto(d, "CODIGO_ESPECIE"));
    const auto especie = framework::FirstRow(
        "SELECT /*PRG#4327*/ SEQUENCIAL_ESPECIE_TITULO FROM VELTA_FIN.ESPECIE_TITULO"
        " WHERE CODIGO_ESPECIE = :ESPECIE",
        e);
    d.FieldByName("SEQUENCIAL_ESPECIE_TITULO")
        .SetValue(especie ? especie->Field("SEQUENCIAL_ESPECIE_TITULO") : rtl::Variant::Null());
}

// Finds the dialog by its registered class name and shows it modally; it is destroyed on return.
// False means that no class of that name is registered. True says only that the dialog was shown:
// the result of ShowModal is not passed on, so callers cannot tell from it how the user closed it.
bool TF_Recebimento_Titulo::AbreDialogo(const char* classe) {
    Owned<Form> dialogo;
    for (const FormClass& c : RegisteredFormClasses())
        if (c.name == classe)
            dialogo = Owned<Form>(c.create(this));
    if (!dialogo)
        return false;
    dialogo->ShowModal();
    return true;
}
