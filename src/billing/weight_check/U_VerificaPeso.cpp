/*
 * Shows the weighed net weight against the gross weight of the loads on that weighing and lets an
 * authorised user release the difference. The figures come from the billing console's datasets,
 * which must be open before the form is shown; FormShow computes the difference and FormClose
 * closes two of them. The release goes through a password dialog, a permission query and the
 * justification dialog, in that order. This form ends with mrOk only when the justification was
 * saved.
 */
#include "billing/weight_check/U_VerificaPeso.h"

#include "billing/console/U_Faturamento.h"
#include "billing/weight_check/U_PesagemJustificativaDivergenciaCarregamento.h"
#include "billing/weight_check/U_Verifica_Senha.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::rtl::FormatFloat;

TF_VerificaPeso* F_VerificaPeso = nullptr;

namespace {

// A number of a dataset's column; 0 when closed, empty or Null.
double NumeroDe(velta::db::Query& q, const char* campo) {
    // Callers rely on 0 for a missing value, for example to refuse a permission or to fall back to
    // another company.
    if (!q.Active() || q.IsEmpty())
        return 0;
    const auto& f = q.FieldByName(campo);
    return f.IsNull() ? 0 : f.AsFloat();
}

}  // namespace

TF_VerificaPeso::TF_VerificaPeso(Component* AOwner, std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Verificação de Pesos");
    SetPosition(velta::ui::Position::poScreenCenter);
    SetWidth(640);
    // The data sources are bound once, here. If the console does not exist yet, the fields stay
    // unbound even if it is opened later.
    TF_Faturamento* console = F_Faturamento;
    velta::db::DataSource* pesagem = console ? &console->DsPesagem : nullptr;
    velta::db::DataSource* romaneios = console ? &console->DsPesoRomaneios : nullptr;

    gbDiferenca.SetParent(this);
    gbDiferenca.SetCaption("Diferença");
    lblFormulaDiferenca.SetParent(&gbDiferenca);
    lblFormulaDiferenca.SetCaption("(Peso Líquido da Pesagem - Peso Bruto dos Romaneios)");
    lblDiferenca.SetParent(&gbDiferenca);
    MontaGrupo(gbRomaneios, "Romaneios da Mesma Pesagem",
               {{"Peso Ganchos", "PESO_TOTAL_GANCHO"},
                {"Peso Líquido", "QUANTIDADE_PESO"},
                {"Peso Pallet", "PESO_TOTAL_PALLET"},
                {"Qtde. Caixas", "QUANTIDADE_EXPEDIDO"},
                {"Peso Bruto", "PESO_TOTAL_EXPEDIDO"},
                {"Romaneios", "ROMANEIO"}},
               romaneios);
    MontaGrupo(gbPesagem, "Pesagem",
               {{"Pesagem", "PESAGEM"},
                {"Peso Líquido", "PESO_LIQUIDO_PESAGEM"},
                {"Tara", "TARA_PESAGEM"},
                {"Peso Bruto", "PESO_BRUTO_PESAGEM"}},
               pesagem);
    MontaGrupo(gbRomaneioFaturar, "Romaneio a Faturar",
               {{"Romaneio", "ROMANEIO"},
                {"Peso Líquido", "PESO_LIQUIDO_ROMANEIO"},
                {"Qtde. Caixas", "QTDE_CAIXAS_ROMANEIO"},
                {"Peso Bruto", "PESO_BRUTO_ROMANEIO"},
                {"Peso Ganchos", "QUANTIDADE_GANCHO"},
                {"Peso Pallet", "QUANTIDADE_PALLET"}},
               pesagem);
    MontaGrupo(gbDiferencaLocalEmbarque, "Diferença",
               {{"Caixaria", "DIFERENCA_PESO_CAIXARIA"},
                {"Tendal", "DIFERENCA_PESO_TENDAL"},
                {"Total", "DIFERENCA_PESO"}},
               pesagem);
    // The button only starts the release; the permission is checked on the click, for the user who
    // logs in there.
    btnLiberarDivergencia.SetParent(this);
    btnLiberarDivergencia.SetCaption("Liberar Divergência");

    Q_Funcionario.SetDatabaseName("Data_Base");
    Q_Funcionario.SQL().SetText(
        "SELECT /*PRG#8978*/ F.LIBERA_CARREGAMENTO_DIVERGENTE\n"
        "  FROM VELTA_RH.FUNCIONARIO F\n"
        " WHERE F.USERNAME = :USERNAME\n");

    btnLiberarDivergencia.OnClick = Bind(this, &TF_VerificaPeso::btnLiberarDivergenciaClick);
    OnClose = [this](Component* Sender, CloseAction& Action) { FormClose(Sender, Action); };
}

TF_VerificaPeso::~TF_VerificaPeso() {
    if (F_VerificaPeso == this)
        F_VerificaPeso = nullptr;
}

void TF_VerificaPeso::MontaGrupo(GroupBox& grupo, const char* legenda,
                                 std::initializer_list<std::pair<const char*, const char*>> campos,
                                 velta::db::DataSource* fonte) {
    grupo.SetParent(this);
    grupo.SetCaption(legenda);
    // The form owns the controls made here and the group only displays them. The group's name goes
    // in front of the column name because a column such as ROMANEIO appears in more than one
    // group.
    for (const auto& [rotulo, campo] : campos) {
        auto* label = Create<Label>(this, grupo.Name() + "_lbl_" + campo);
        label->SetParent(&grupo);
        label->SetCaption(rotulo);
        auto* valor = Create<DBText>(this, grupo.Name() + "_" + campo);
        valor->SetParent(&grupo);
        valor->SetDataSource(fonte);
        valor->SetDataField(campo);
        // Only this group gets a unit label beside each value.
        if (&grupo == &gbDiferencaLocalEmbarque) {
            auto* kg = Create<Label>(this, grupo.Name() + "_kg_" + campo);
            kg->SetParent(&grupo);
            kg->SetCaption("kg");
        }
    }
}

// For steps that cannot work without the console. FormShow and FormClose test the global
// themselves and carry on without it.
TF_Faturamento& TF_VerificaPeso::Console() const {
    if (F_Faturamento == nullptr)
        throw velta::rtl::Exception("A verificação de pesos precisa da tela de faturamento.");
    return *F_Faturamento;
}

void TF_VerificaPeso::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Without the console there is nothing to compare: the groups stay empty.
    TF_Faturamento* c = F_Faturamento;
    // Positive means the scale shows more than the loads: 12500 weighed against 12480.5 loaded
    // gives 19.5. A closed or empty dataset counts as 0, so the other weight alone would become
    // the difference.
    diferenca = c == nullptr ? 0
                             : NumeroDe(c->Q_Pesagem, "PESO_LIQUIDO_PESAGEM") -
                                   NumeroDe(c->Q_PesoRomaneios, "PESO_TOTAL_EXPEDIDO");
    lblDiferenca.SetCaption(FormatFloat("###,###,##0.000", diferenca));
    // The two difference groups exclude each other: a weighing marked 1 shows the split into
    // Caixaria, Tendal and Total, and any other shows the single computed figure.
    const bool localEmbarque =
        c != nullptr && NumeroDe(c->Q_Pesagem, "PESAGEM_LOCAL_EMBARQUE") == 1;
    gbDiferenca.SetVisible(!localEmbarque);
    gbDiferencaLocalEmbarque.SetVisible(localEmbarque);
}

void TF_VerificaPeso::FormClose(Component* Sender, CloseAction& Action) {
    (void)Sender;
    (void)Action;
    // The datasets belong to the console, so they are closed here but not freed. They have to be
    // opened again before the next showing.
    if (F_Faturamento != nullptr) {
        F_Faturamento->Q_Pesagem.Close();
        F_Faturamento->Q_PesoRomaneios.Close();
    }
}

void TF_VerificaPeso::btnLiberarDivergenciaClick(Component* Sender) {
    (void)Sender;
    if (!btnLiberarDivergencia.Enabled())
        return;
    // Throws if the console is gone, before any dialog has been created.
    TF_Faturamento& c = Console();
    F_Verifica_Senha = Create<TF_Verifica_Senha>(&App());
    // Frees both dialogs on every way out below, including the early returns and exceptions. The
    // justification dialog was created last and goes first.
    struct Libera {
        ~Libera() {
            if (F_PesagemJustificativaDivergenciaCarregamento != nullptr)
                Free(F_PesagemJustificativaDivergenciaCarregamento);
            if (F_Verifica_Senha != nullptr)
                Free(F_Verifica_Senha);
        }
    } libera;
    F_Verifica_Senha->ShowModal();
    if (!F_Verifica_Senha->Conectou)
        return;
    // The release is made in the name of whoever logged in here. This name is used for the
    // permission check, the database record and the e-mail.
    const std::string usuario = F_Verifica_Senha->Usuario.Text();
    Q_Funcionario.Close();
    Q_Funcionario.ParamByName("USERNAME").SetAsString(usuario);
    Q_Funcionario.Open();
    // Only 1 allows the release. An unknown user, a Null and a 0 all end up here as not permitted.
    if (NumeroDe(Q_Funcionario, "LIBERA_CARREGAMENTO_DIVERGENTE") != 1) {
        MessageBox("Usuário sem permissão para Liberar Divergência de Peso!", ".:: Advertência ::.",
                   MB_OK | MB_ICONWARNING);
        return;
    }
    // Both queries below are opened again for this weighing, so the loaded weight and the fleet
    // limits are read fresh before they are handed over.
    const double idPesagem = NumeroDe(c.Q_Pesagem, "ID_PESAGEM");
    c.Q_PesoRomaneios.Close();
    c.Q_PesoRomaneios.ParamByName("ID_PESAGEM").SetAsFloat(idPesagem);
    c.Q_PesoRomaneios.Open();
    c.Q_PesoTipoFrota.Close();
    c.Q_PesoTipoFrota.ParamByName("ID_PESAGEM").SetAsFloat(idPesagem);
    c.Q_PesoTipoFrota.Open();

    F_PesagemJustificativaDivergenciaCarregamento =
        Create<TF_PesagemJustificativaDivergenciaCarregamento>(&App());
    // A reference into the new dialog: it must be filled before ShowModal, because FormShow reads
    // it.
    TDadosJustificativa& d = F_PesagemJustificativaDivergenciaCarregamento->dadosJustificativa;
    // The load's company: the console's current load, else the weighing's.
    d.codigoEmpresa = NumeroDe(c.Q_Romaneio, "CODIGO_EMPRESA");
    // NumeroDe gives 0 when no load is current or its company is Null, and then the weighing
    // supplies the company.
    if (d.codigoEmpresa == 0)
        d.codigoEmpresa = NumeroDe(c.Q_Pesagem, "CODIGO_EMPRESA");
    d.tipo = 'P';
    d.idPesagem = idPesagem;
    d.pesagem1 = NumeroDe(c.Q_Pesagem, "PESO_LIQUIDO_PESAGEM");
    d.pesagem2 = NumeroDe(c.Q_PesoRomaneios, "PESO_TOTAL_EXPEDIDO");
    // The difference FormShow worked out and displayed to the user.
    d.diferenca = diferenca;
    // A fleet row decides both limits; the general parameters count only when there is none. A
    // Null limit in a fleet row becomes 0 and does not fall back to the parameters.
    const bool frota = c.Q_PesoTipoFrota.Active() && !c.Q_PesoTipoFrota.IsEmpty();
    d.limiteMenor = frota ? NumeroDe(c.Q_PesoTipoFrota, "PESO_MINIMO_FROTA_BALANCAO")
                          : NumeroDe(c.Q_Parametros, "PESO_MINIMO_BALANCAO");
    d.limiteMaior = frota ? NumeroDe(c.Q_PesoTipoFrota, "PESO_MAXIMO_FROTA_BALANCAO")
                          : NumeroDe(c.Q_Parametros, "PESO_MAXIMO_BALANCAO");
    // Taken from the row the dataset stands on after opening; the e-mail's subject and text name
    // this load.
    d.romaneio = c.Q_PesoRomaneios.Active() && !c.Q_PesoRomaneios.IsEmpty()
                     ? c.Q_PesoRomaneios.FieldByName("ROMANEIO").AsString()
                     : std::string();
    d.strMensagem = "\"Diferença de peso maior que o limite permitido\"";
    d.usuario = usuario;
    // Passes the release on to whoever opened this form. After any other result the form stays
    // open and the release can be started again.
    if (F_PesagemJustificativaDivergenciaCarregamento->ShowModal() == mrOk)
        SetModalResult(mrOk);
}

VELTA_REGISTER_FORM(TF_VerificaPeso)
