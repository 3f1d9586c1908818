// The inbound-invoice header: the document model with the transport tab of
// freight documents (the category's freight defaults, the transport
// modality, the carrier, the freight route), and the carrier proposed from
// the issuer of a CT-e. A refused model or carrier keeps the focus in its edit (the
// aborted exit does not let it go).

#include <initializer_list>
#include <string>

#include "framework/global/CommercialChecks.h"
#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

const char* const kAtencao = ".:: Atenção ::.";

// The match is on the exact text, so "57" counts as a freight document and "57 " or "057" does
// not. The other methods use it to decide whether the transport tab and the freight defaults
// apply.
bool Frete(const std::string& modelo) {
    return modelo == "57" || modelo == "63" || modelo == "67";
}

// Null and empty text both read as 0, so callers can test for "no code" with a single comparison
// and never convert an empty string to a number.
double Numero(const db::Field& f) {
    return f.IsNull() || f.AsString().empty() ? 0 : f.AsFloat();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::DBEdtModeloDocumentoExit(Component*) {
    if (!Editando())
        return;
    db::Dataset& nota = Nota();
    const std::string modelo = nota.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString();
    // An emptied model drops its key and description and returns before the old model is updated.
    // Going from "57" to empty and back to "57" therefore counts as no change, while empty and
    // then "55" still counts as leaving a freight model.
    if (modelo.empty()) {
        nota.FieldByName("ID_MODELO_DOCUMENTO_EFD").Clear();
        nota.FieldByName("DESCRICAO_MODELO_DOCUMENTO").SetAsString("");
        ChaveParaNovoModelo(modelo);
        return;
    }
    db::Params p;
    p.CreateParam("CODIGO").SetAsString(modelo);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1754*/ EF.ID_MODELO_DOCUMENTO_EFD, EF.DESCRICAO FROM "
        "VELTA_FIS.MODELO_DOCUMENTO_EFD EF WHERE EF.CODIGO_MODELO = :CODIGO",
        p);
    // Key and description are cleared before the abort so the header does not keep those of an
    // earlier model beside an unknown code. The abort also skips everything below, so the old
    // model stays as it was.
    if (!linha) {
        nota.FieldByName("ID_MODELO_DOCUMENTO_EFD").Clear();
        nota.FieldByName("DESCRICAO_MODELO_DOCUMENTO").SetAsString("");
        MessageBox("Modelo do Documento inválido ou não cadastrado!", kAtencao,
                   MB_OK | MB_ICONWARNING);
        rtl::Abort();
    }
    nota.FieldByName("ID_MODELO_DOCUMENTO_EFD").SetValue(linha->Field("ID_MODELO_DOCUMENTO_EFD"));
    nota.FieldByName("DESCRICAO_MODELO_DOCUMENTO").SetValue(linha->Field("DESCRICAO"));
    // Runs on each accepted exit, even with the same model, unlike the transport block below,
    // which needs a change.
    configuraAbaEnergia();
    // The old model is the last one that got through this whole exit. Without the comparison,
    // merely tabbing through the field would apply the freight defaults again.
    if (modelo != v_codigo_modelo_documento_old) {
        // With NFeEstorno at 1 the tab is shown for any model, so a change from "57" to "55" then
        // keeps the freight data that would otherwise be cleared just below.
        const bool transporte = Frete(modelo) || NFeEstorno == 1;
        tbsTransporte.SetTabVisible(transporte);
        if (!transporte && Frete(v_codigo_modelo_documento_old)) {
            nota.FieldByName("TIPO_FRETE").Clear();
            nota.FieldByName("CODIGO_MODALIDADE_TRANSPORTE").Clear();
            nota.FieldByName("DESCRICAO_MODALIDADE_TRANSP").SetAsString("");
            nota.FieldByName("ID_MODALIDADE_TRANSPORTE").Clear();
        }
        // Must follow SetTabVisible, because aplicaFreteCategoria returns at once on a hidden tab,
        // and must precede the update of the old model, which it compares to detect a change.
        if (transporte)
            aplicaFreteCategoria();
        exibePageControlInferior();
    }
    sugereTransportadoraParceiro();
    // Recorded only after the steps that can abort. If the carrier proposal or the category's
    // modality is refused, the next exit still sees the model as changed and goes through the
    // transport block again.
    v_codigo_modelo_documento_old = modelo;
    ChaveParaNovoModelo(modelo);
}

void TF_Nota_Entrada_Detalhe_Novo::configuraAbaEnergia() {
    db::Dataset& nota = Nota();
    const std::string modelo = nota.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString();
    const bool energia = modelo == "06" || modelo == "28" || modelo == "29" || modelo == "66";
    const char* const colunas[] = {"CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO"};
    // The tab follows the model even when the header is not being edited; the edit check comes
    // afterwards and guards only the writes to the bill.
    tbsEnergia.SetTabVisible(energia);
    exibePageControlInferior();
    if (!Editando())
        return;
    if (!energia) {
        // (an empty value already counts as none: it is left as it is)
        for (const char* c : colunas)
            if (Numero(nota.FieldByName(c)) != 0)
                nota.FieldByName(c).SetAsFloat(0);
        return;
    }
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
    const auto parametro = framework::FirstRow(
        "SELECT /*PRG #1754*/ P.CODIGO_TIPO_LIGACAO, P.CODIGO_GRUPO_TENSAO FROM "
        "VELTA_MAT.PARAMETRO_MATERIAIS P WHERE P.CODIGO_EMPRESA = :EMPRESA",
        p);
    // Without a parameter row for the company the bill keeps the values it has, and the tab stays
    // visible.
    if (!parametro)
        return;
    // Each default only where the bill has none.
    for (const char* c : colunas) {
        const rtl::Variant padrao = parametro->Field(c);
        // For example, a column holding null or 0 with a default of 3 becomes 3, while a column
        // already holding 2 keeps 2. A default that is null, empty or not above 0 is ignored.
        if (Numero(nota.FieldByName(c)) == 0 && !padrao.IsNullOrEmpty() && padrao.AsFloat() > 0)
            nota.FieldByName(c).SetValue(padrao);
    }
}

// A typed series takes the model's format ("1" → "001" under "000"), the
// format of the model row read last (form shown or category applied). A
// series that is no number raises the database's conversion error.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit3Exit(Component*) {
    // The format comes from the current row of Q_EspecieSerie, which is not opened here, so a
    // closed or empty query leaves the series as typed.
    if (!Editando() || !Q_EspecieSerie.Active() || Q_EspecieSerie.IsEmpty())
        return;
    const std::string formato = Q_EspecieSerie.FieldByName("FORMATO_SERIE").AsString();
    db::Dataset& nota = Nota();
    const std::string serie = nota.FieldByName("SERIE").AsString();
    if (formato.empty() || serie.empty())
        return;
    db::Params p;
    p.CreateParam("SERIE").SetAsString(serie);
    p.CreateParam("FORMATO").SetAsString(formato);
    // TO_CHAR reserves a leading position for the sign, so 1 under "000" comes back as " 001";
    // LTRIM removes that blank before the series is stored.
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1754*/ LTRIM(TO_CHAR(TO_NUMBER(:SERIE), :FORMATO)) SERIE_FORMATADA FROM "
        "DUAL",
        p);
    if (linha)
        nota.FieldByName("SERIE").SetValue(linha->Field("SERIE_FORMATADA"));
}

// The key is checked again for the new model; only an NF-e's is checked.
void TF_Nota_Entrada_Detalhe_Novo::ChaveParaNovoModelo(const std::string& modelo) {
    ExibeChaveAcesso();
    exibeConsultaSefaz();
    // Tested after the two calls above, as they adjust the display for the model. The remembered
    // key and the error flag are reset first, so the exit handler called here does not start from
    // the state of the previous model.
    if (PnConsultaChaveAcesso.Visible()) {
        v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = "N";
        DBEdit_ChaveAcessoNFeExit(&DBEdit_ChaveAcessoNFe);
    }
    // Placed after the handler so that, whatever it leaves in the flag, a model other than "55"
    // ends with "N".
    if (modelo != "55")
        ErroChaveAcessoSefaz = "N";
}

void TF_Nota_Entrada_Detalhe_Novo::sugereTransportadoraParceiro() {
    db::Dataset& nota = Nota();
    // Narrower than Frete: models "63" and "67" show the transport tab but get no carrier
    // proposal. The tab's visibility must already be settled by the caller.
    if (nota.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString() != "57" ||
        !tbsTransporte.TabVisible())
        return;
    const double cliente = Numero(nota.FieldByName("CODIGO_CLIENTE"));
    const double fornecedor = Numero(nota.FieldByName("CODIGO_FORNECEDOR"));
    // Both codes are compared with the remembered partner, so leaving the model again with the
    // same partner does not repeat the proposal or the question. This method does not update the
    // remembered codes.
    if (cliente == v_codigo_cliente_old && fornecedor == v_codigo_fornecedor_old)
        return;
    const bool inserindo = nota.State() == db::DatasetState::Insert;
    // A customer code above 0 wins over the supplier code. With neither, the carrier is cleared
    // only on a new record; an existing one keeps its own.
    if ((cliente > 0 ? cliente : fornecedor) <= 0) {
        if (inserindo)
            nota.FieldByName("SEQUENCIAL_TRANSPORTADORA").Clear();
        return;
    }
    // The carrier registered for the partner's own entity.
    db::Params p;
    p.CreateParam("CODIGO").SetAsFloat(cliente > 0 ? cliente : fornecedor);
    // An entity may have several carrier rows; the ordering puts the lowest sequence first, which
    // makes the proposal repeatable. The code parameter is the same in both variants, only the
    // joined partner table changes.
    const auto linha = framework::FirstRow(
        std::string("SELECT /*PRG #1754*/ T.SEQUENCIAL_TRANSPORTADORA FROM "
                    "VELTA_VEN.TRANSPORTADORA T JOIN ") +
            (cliente > 0 ? "VELTA_FIN.CLIENTE P ON P.ID_ENTIDADE = T.ID_ENTIDADE WHERE "
                           "P.CODIGO_CLIENTE = :CODIGO"
                         : "VELTA_MAT.FORNECEDOR P ON P.ID_ENTIDADE = T.ID_ENTIDADE WHERE "
                           "P.CODIGO_FORNECEDOR = :CODIGO") +
            " ORDER BY T.SEQUENCIAL_TRANSPORTADORA",
        p);
    // No carrier for this partner empties the field in both insert and edit, and the exit handler
    // then clears the carrier's name.
    if (!linha) {
        nota.FieldByName("SEQUENCIAL_TRANSPORTADORA").Clear();
        DBEdit13Exit(&DBEdit13);
        return;
    }
    const double proposta = linha->Field("SEQUENCIAL_TRANSPORTADORA").AsFloat();
    const double atual = Numero(nota.FieldByName("SEQUENCIAL_TRANSPORTADORA"));
    if (proposta != atual) {
        // The order of the tests decides when the user is asked. A new record, or one without a
        // carrier, takes the proposal silently; an existing record with carrier 12 and proposal 7
        // asks first, and "No" keeps 12.
        const bool troca = inserindo || atual == 0 ||
                           MessageBox("Deseja alterar a Transportadora da aba de Transporte ?",
                                      ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) == IDYES;
        if (troca)
            nota.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(proposta);
    }
    // Called directly so the name and plate follow the carrier that ended up in the field, also
    // when it did not change. It can abort, which then also ends the calling model exit.
    DBEdit13Exit(&DBEdit13);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit13Exit(Component*) {
    // desabilitaTransporte disables this button, so a locked transport tab also stops the lookup
    // and its writes.
    if (!Editando() || !b_transportadora.Enabled())
        return;
    db::Dataset& nota = Nota();
    const double transportadora = Numero(nota.FieldByName("SEQUENCIAL_TRANSPORTADORA"));
    if (transportadora <= 0) {
        nota.FieldByName("RAZAO_SOCIAL").Clear();
        return;
    }
    db::Params p;
    p.CreateParam("TRANSPORTADORA").SetAsFloat(transportadora);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1754*/ T.RAZAO_SOCIAL, T.PLACA_VEICULO, T.UF_PLACA, T.ID_ENTIDADE FROM "
        "VELTA_VEN.TRANSPORTADORA T WHERE T.SEQUENCIAL_TRANSPORTADORA = :TRANSPORTADORA",
        p);
    if (!linha) {
        MessageBox("Tranportadora não encontrada ou não cadastrada!", kAtencao,
                   MB_OK | MB_ICONWARNING);
        rtl::Abort();
    }
    // Plate, plate state and name are taken from the carrier's registration on each successful
    // lookup, replacing what the note held.
    nota.FieldByName("PLACA_VEICULO").SetValue(linha->Field("PLACA_VEICULO"));
    nota.FieldByName("UF_PLACA").SetValue(linha->Field("UF_PLACA"));
    nota.FieldByName("RAZAO_SOCIAL").SetValue(linha->Field("RAZAO_SOCIAL"));
    const rtl::Variant entidade = linha->Field("ID_ENTIDADE");
    // Checked after the fields are filled, so a refused inactive carrier still shows its name
    // while the abort holds the exit. A carrier without an entity skips the check.
    if (!entidade.IsNull() && EntidadeAtiva(entidade.AsFloat()) == 0) {
        MessageBox(
            "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro "
            "de Entidades! ",
            kAtencao, MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
}

// The freight defaults of the category on a freight document: a fixed
// freight type locks the freight modality, a fixed transport modality is
// written. Either is written only when the category or the model changed
// since the last application, so a user's choice survives.
void TF_Nota_Entrada_Detalhe_Novo::aplicaFreteCategoria() {
    if (!tbsTransporte.TabVisible())
        return;
    db::Dataset& nota = Nota();
    const std::string modelo = nota.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString();
    // The tab can be visible for a model that is not freight when NFeEstorno is 1; the controls
    // are then simply opened and no category default applies.
    if (!Frete(modelo)) {
        habilitaTransporte();
        return;
    }
    if (!Editando())
        return;
    // Starts from everything locked; the branches below reopen what the category and the situation
    // allow.
    desabilitaTransporte();
    // Closed and reopened so the query runs again instead of serving the row fetched on an earlier
    // call.
    Q_ModalidadeTransporte.Close();
    Q_ModalidadeTransporte.Open();
    if (Q_ModalidadeTransporte.IsEmpty()) {
        if (Situacao() == "F")
            desabilitaTransporte();
        else
            habilitaTransporte();
        return;
    }
    const double categoria = Numero(nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA"));
    // Both remembered values are only read here. On a change from "55" to "57" the old model is
    // still "55", so the defaults are written; on a later call with the same category and model
    // only the locks are set again.
    const bool mudou =
        categoria != v_sequencial_categoria_entrada_old || modelo != v_codigo_modelo_documento_old;
    // Trimmed so that a value made only of blanks counts as no fixed freight type.
    const std::string tipoFrete =
        rtl::Trim(Q_ModalidadeTransporte.FieldByName("TIPO_FRETE").AsString());
    const bool freteFixo = !tipoFrete.empty();
    lblModalidadeFrete.SetEnabled(!freteFixo);
    Pn_ModalidadeFrete.SetEnabled(!freteFixo);
    DBLookupComboBox2.SetColor(freteFixo ? clMenu : clWindow);
    if (freteFixo) {
        if (!Q_ModalidadeFrete.Active())
            Q_ModalidadeFrete.Open();
        if (mudou)
            nota.FieldByName("TIPO_FRETE").SetAsString(tipoFrete);
    }
    const std::string modalidade =
        rtl::Trim(Q_ModalidadeTransporte.FieldByName("ID_MODALIDADE_TRANSPORTE").AsString());
    if (modalidade.empty()) {
        lblModalidadeTransporte.SetEnabled(true);
        Pn_ModalidadeTransporte.SetEnabled(true);
        DBEdit17.SetColor(clWindow);
        return;
    }
    // Writing the code alone leaves its key, name and plate flag behind, so the exit handler is
    // called to look them up. It aborts if the code is not registered.
    if (mudou) {
        nota.FieldByName("CODIGO_MODALIDADE_TRANSPORTE").SetAsString(modalidade);
        DBEdit17Exit(&DBEdit17);
    }
    // Only the first character decides: C, F and R keep the lock set at the start, and any other
    // situation, including an empty one, opens the controls.
    const std::string situacao = Situacao().substr(0, 1);
    if (situacao != "C" && situacao != "F" && situacao != "R") {
        habilitaTransporte();
        // The category's freight type stays fixed.
        if (freteFixo) {
            // habilitaTransporte has just enabled these controls and painted the combo as
            // editable, so the lock set earlier has to be applied again after it.
            lblModalidadeFrete.SetEnabled(false);
            Pn_ModalidadeFrete.SetEnabled(false);
            DBLookupComboBox2.SetColor(clMenu);
        }
    }
}

// Pn_ModalidadeFrete is not in the list, so its state is left to the caller. The edits only
// receive the menu colour here; their own enabled flag is not touched.
void TF_Nota_Entrada_Detalhe_Novo::desabilitaTransporte() {
    for (Control* c : std::initializer_list<Control*>{
             &Pn_Transporte, &Pn_TransporteInterno, &Pn_ModalidadeTransporte, &lblModalidadeFrete,
             &lblModalidadeTransporte, &Label20, &Label18, &lblCidadeOrigem, &lblCidadeDestino,
             &lblQuantidadeVolumes, &lblEspecieVolumes, &DBText18, &DBText19, &DBText3, &DBText20,
             &b_transportadora, &b_modalidade, &btnCidadeOrigem, &btnCidadeDestino})
        c->SetEnabled(false);
    DBLookupComboBox2.SetColor(clMenu);
    for (DBEdit* e :
         {&DBEdit17, &DBEdit13, &DBEdit14, &DBEdit15, &DBEdit19, &DBEdit22, &DBEdit12, &DBEdit18})
        e->SetColor(clMenu);
}

void TF_Nota_Entrada_Detalhe_Novo::habilitaTransporte() {
    HabilitaControles(Pn_Transporte, true);
    for (Control* c : std::initializer_list<Control*>{&Pn_Transporte, &Pn_TransporteInterno,
                                                      &Pn_ModalidadeFrete})
        c->SetEnabled(true);
    // These copy the state of Pn_ModalidadeFrete, which the loop above has just enabled, so the
    // order of the two loops matters.
    for (Control* c : std::initializer_list<Control*>{&Pn_ModalidadeTransporte, &lblModalidadeFrete,
                                                      &lblModalidadeTransporte})
        c->SetEnabled(Pn_ModalidadeFrete.Enabled());
    for (Control* c : std::initializer_list<Control*>{
             &Label20, &Label18, &lblCidadeOrigem, &lblCidadeDestino, &lblQuantidadeVolumes,
             &lblEspecieVolumes, &DBText18, &DBText19, &DBText3, &DBText20, &b_transportadora,
             &b_modalidade, &btnCidadeOrigem, &btnCidadeDestino})
        c->SetEnabled(true);
    DBLookupComboBox2.SetColor(clWindow);
    // The colour is read back from the combo, so it must be set first for the edits to match it.
    for (DBEdit* e :
         {&DBEdit17, &DBEdit13, &DBEdit14, &DBEdit15, &DBEdit19, &DBEdit22, &DBEdit12, &DBEdit18})
        e->SetColor(DBLookupComboBox2.Color());
}

// The transport modality: its key, name and whether it carries a plate,
// which shows or hides the plate fields.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit17Exit(Component*) {
    if (!Editando())
        return;
    db::Dataset& nota = Nota();
    const std::string codigo =
        rtl::Trim(nota.FieldByName("CODIGO_MODALIDADE_TRANSPORTE").AsString());
    // An empty code is accepted: the dependent fields are reset and no lookup or message follows.
    if (codigo.empty()) {
        nota.FieldByName("ID_MODALIDADE_TRANSPORTE").Clear();
        nota.FieldByName("DESCRICAO_MODALIDADE_TRANSP").SetAsString("");
        nota.FieldByName("UTILIZA_PLACA").SetAsFloat(0);
        return;
    }
    db::Params p;
    p.CreateParam("CODIGO").SetAsString(codigo);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1754*/ M.ID_MODALIDADE_TRANSPORTE, M.DESCRICAO_MODALIDADE_TRANSP,"
        " NVL(M.UTILIZA_PLACA, 0) UTILIZA_PLACA FROM VELTA_MAT.MODALIDADE_TRANSPORTE M"
        " WHERE M.CODIGO_MODALIDADE_TRANSPORTE = :CODIGO",
        p);
    if (!linha) {
        MessageBox("Modalidade de Transporte não encontrada!", kAtencao, MB_OK | MB_ICONWARNING);
        // The handler is also called from aplicaFreteCategoria, when the focus may be in another
        // control, so it is moved here explicitly. CanFocus guards against a control that cannot
        // take it.
        if (DBEdit17.CanFocus())
            DBEdit17.SetFocus();
        rtl::Abort();
    }
    nota.FieldByName("ID_MODALIDADE_TRANSPORTE").SetValue(linha->Field("ID_MODALIDADE_TRANSPORTE"));
    nota.FieldByName("DESCRICAO_MODALIDADE_TRANSP")
        .SetValue(linha->Field("DESCRICAO_MODALIDADE_TRANSP"));
    nota.FieldByName("UTILIZA_PLACA").SetValue(linha->Field("UTILIZA_PLACA"));
    // The query turns a null flag into 0, so only a stored 1 shows the plate fields.
    const bool placa = linha->Field("UTILIZA_PLACA").AsFloat() == 1;
    for (Control* c : std::initializer_list<Control*>{&Label18, &DBEdit14, &DBEdit15})
        c->SetVisible(placa);
}

// A city's name beside its code; an unregistered code has none.
void TF_Nota_Entrada_Detalhe_Novo::NomeCidade(const char* coluna, const char* descricao) {
    if (!Editando())
        return;
    db::Dataset& nota = Nota();
    const rtl::Variant cidade = nota.FieldByName(coluna).Value();
    // Starting from null means an empty code and an unregistered one both erase the previous name,
    // instead of leaving the old city beside a new code.
    rtl::Variant nome = rtl::Variant::Null();
    if (!cidade.IsNullOrEmpty()) {
        db::Params p;
        p.CreateParam("CIDADE").SetValue(cidade);
        if (const auto linha = framework::FirstRow("SELECT /*PRG #1754*/ C.DESCRICAO FROM "
                                                   "VELTA_FIN.CIDADE C WHERE C.ID_CIDADE = :CIDADE",
                                                   p))
            nome = linha->Field("DESCRICAO");
    }
    nota.FieldByName(descricao).SetValue(nome);
}

// Origin and destination share the same lookup and differ only in their column pair. Unlike the
// model or the carrier, an unknown city raises no message and does not abort the exit.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit19Exit(Component*) {
    NomeCidade("ORIGEM_FRETE", "CID_ORIG_DESC");
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit22Exit(Component*) {
    NomeCidade("DESTINO_FRETE", "CID_DEST_DESC");
}
