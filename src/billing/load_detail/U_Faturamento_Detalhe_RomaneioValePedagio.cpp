/*
 * Builds the toll voucher dialog in code: the constructor places six captioned controls and binds
 * them to one data source, and prepares the SQL of two lookup lists without running it. FormShow
 * then supplies the dataset and runs the lookups. CampoTexto and Lista do the repeated wiring for
 * text fields and combos.
 */
#include "billing/load_detail/U_Faturamento_Detalhe_RomaneioValePedagio.h"

#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

// Starts null and is cleared again by the destructor, so test it before use.
TF_Faturamento_Detalhe_RomaneioValePedagio* F_Faturamento_Detalhe_RomaneioValePedagio = nullptr;

namespace {

// Keeps addresses, not copies, of the source and parent, so both must live as long as the edit.
// With maiusculas false the character case is left untouched, as for VALOR.
void CampoTexto(Label& rotulo, const char* legenda, DBEdit& edit, velta::db::DataSource& fonte,
                const char* campo, WinControl* pai, bool maiusculas) {
    rotulo.SetParent(pai);
    rotulo.SetCaption(legenda);
    edit.SetParent(pai);
    edit.SetDataSource(&fonte);
    edit.SetDataField(campo);
    if (maiusculas)
        edit.SetCharCase(EditCharCase::ecUpperCase);
}

// The combo shows TIPO but stores CODIGO in campo: a view row with code 1 and description ABC is
// listed as "1 - ABC" and writes 1. The alias TIPO must match SetListField; it is unrelated to the
// voucher column also called TIPO. A view name cannot be a bind parameter, so it is joined into
// the text; both calls pass a literal.
void Lista(Label& rotulo, const char* legenda, DBLookupComboBox& combo,
           velta::db::DataSource& fonte, const char* campo, velta::db::DataSource& lista,
           velta::db::Query& q, const char* view, WinControl* pai) {
    rotulo.SetParent(pai);
    rotulo.SetCaption(legenda);
    combo.SetParent(pai);
    combo.SetDataSource(&fonte);
    combo.SetDataField(campo);
    combo.SetListSource(&lista);
    combo.SetKeyField("CODIGO");
    combo.SetListField("TIPO");
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(std::string("SELECT CODIGO, DESCRICAO, CODIGO || ' - ' || DESCRICAO TIPO\n"
                                "  FROM ") +
                    view + " ORDER BY CODIGO\n");
}

}  // namespace

TF_Faturamento_Detalhe_RomaneioValePedagio::TF_Faturamento_Detalhe_RomaneioValePedagio(
    Component* AOwner, std::string name)
    : TF_DetailGrid5(AOwner, std::move(name)) {
    SetCaption("Detalhes CT-e Vale Pedagio");
    SetPosition(velta::ui::Position::poScreenCenter);
    CampoTexto(lblFornecedor, "CNPJ Fornecedor", DBEFornecedor, DS_CteValePedagio,
               "FORNECEDOR_CNPJ", this, true);
    CampoTexto(lblComprovante, "Número Comprovante", DBEComprovante, DS_CteValePedagio,
               "NUM_COMPROVANTE", this, true);
    CampoTexto(lblResponsavel, "CNPJ Responsável Pagamento", DBEResponsavel, DS_CteValePedagio,
               "RESPONSAVEL_CNPJ", this, true);
    CampoTexto(lblValor, "Valor Vale Pedágio", DBEValor, DS_CteValePedagio, "VALOR", this, false);
    Lista(lblTipo, "Tipo", DBLK_Tipo, DS_CteValePedagio, "TIPO", DS_ViewTipo, Q_ViewTipo,
          "VELTA_FIS.V_TIPO_VALE_PEDAGIO", this);
    Lista(lblCombinacao, "Combinação Veicular", DBLK_CombinacaoVeicular, DS_CteValePedagio,
          "COMBINACAO_VEICULAR", DS_ViewCombinacaoVeicular, Q_ViewCombinacaoVeicular,
          "VELTA_FIS.V_COMBINACAO_VEICULAR", this);
    FirstTabField = &DBEFornecedor;
}

TF_Faturamento_Detalhe_RomaneioValePedagio::~TF_Faturamento_Detalhe_RomaneioValePedagio() {
    // Clears the pointer only if it refers to this instance, so destroying an older dialog leaves
    // a newer one reachable.
    if (F_Faturamento_Detalhe_RomaneioValePedagio == this)
        F_Faturamento_Detalhe_RomaneioValePedagio = nullptr;
}

void TF_Faturamento_Detalhe_RomaneioValePedagio::FormShow(Component* Sender) {
    // Bound before the base FormShow, so the controls already have their dataset when it runs.
    DS_CteValePedagio.SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    for (velta::db::Query* q : {&Q_ViewTipo, &Q_ViewCombinacaoVeicular}) {
        // Closing first makes Open run the SELECT again, so a dialog shown twice lists the views'
        // current rows.
        q->Close();
        q->Open();
    }
}

VELTA_REGISTER_FORM(TF_Faturamento_Detalhe_RomaneioValePedagio)
