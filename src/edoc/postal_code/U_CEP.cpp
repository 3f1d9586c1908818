/*
 * Finds Brazilian postal codes through a web service, shows address searches in a grid and copies
 * what was found into the local database. Pesquisa runs the dialog: B_LocalizarClick fills CDS
 * from the service, and the current row's postal code then goes to Consulta. Consulta asks the
 * service for that one code, fills Dados and calls SincronizaTabelas, which adds the city and the
 * postal code when they are missing. Dados holds the last result, so callers read it after
 * kEncontrado and before the next Consulta.
 */
#include "edoc/postal_code/U_CEP.h"

#include <cctype>

#include "edoc/postal_code/U_CEP_Servico.h"
#include "framework/search/C_PesquisaGlobalBase.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::framework::FirstRow;
using velta::framework::SqlLines;

TF_CEP* F_CEP = nullptr;

namespace {

std::string Maiusculas(std::string texto) {
    return velta::rtl::AnsiUpperCase(texto);
}

}  // namespace

TF_CEP::TF_CEP(Component* AOwner, std::string name) : Form(AOwner, std::move(name)) {
    SetCaption("Pesquisa CEP");
    SetColor(clWhite);
    SetPosition(velta::ui::Position::poScreenCenter);

    Panel_ToolBar.SetParent(this);
    Panel_ToolBar.SetAlign(Align::alTop);
    Panel_ToolBar.SetBevelOuter(BevelCut::bvNone);
    ToolBar1.SetParent(&Panel_ToolBar);
    ToolBar1.SetButtonWidth(70);
    BotaoDaBarra(ToolBar1, B_OK, "&OK", mrOk);
    BotaoDaBarra(ToolBar1, B_Cancela, "&Cancela", mrCancel);
    B_Cancela.SetCancel(true);
    // mrNone keeps the dialog open after a search; the other two buttons carry the results that
    // end ShowModal, which Pesquisa compares with mrOk.
    BotaoDaBarra(ToolBar1, B_Localizar, "&Localizar", mrNone);
    B_Localizar.OnClick = Bind(this, &TF_CEP::B_LocalizarClick);

    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetBevelOuter(BevelCut::bvNone);
    for (auto [rotulo, campo, legenda] :
         {std::tuple{&Label1, &edtMunic, "Município"}, std::tuple{&Label2, &edtUf, "UF"},
          std::tuple{&Label3, &edtEnd, "Endereço"}, std::tuple{&Label4, &edtBairro, "Bairro"}}) {
        rotulo->SetParent(&Panel1);
        rotulo->SetCaption(legenda);
        campo->SetParent(&Panel1);
        campo->SetCharCase(EditCharCase::ecUpperCase);
    }
    edtUf.SetMaxLength(2);
    Label5.SetParent(&Panel1);
    Label5.SetCaption("Limitar ao máximo");
    spnLimite.SetParent(&Panel1);
    spnLimite.SetMinValue(1);
    spnLimite.SetMaxValue(1000);
    spnLimite.SetValue(30);
    Label6.SetParent(&Panel1);
    Label6.SetCaption("Resultados");

    RecriaCDS();
    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetDataSource(&DataSource1);
    DBGrid1.SetReadOnly(true);
    DBGrid1.SetPopupMenu(&PopupMenu1);
    DBGrid1.OnDblClick = Bind(this, &TF_CEP::DBGrid1DblClick);

    Localizar1.SetCaption("&Localizar");
    Localizar1.SetShortCut(ShortCut(VK_F3, 0));
    // The menu items press the toolbar buttons instead of repeating their work, so a shortcut and
    // a click take the same path.
    Localizar1.OnClick = [this](Component*) { B_Localizar.Click(); };
    N1.SetCaption("-");
    OK1.SetCaption("OK");
    OK1.SetShortCut(ShortCut(VK_RETURN, 0));
    OK1.OnClick = [this](Component*) { B_OK.Click(); };
    Cancela1.SetCaption("Cancela");
    Cancela1.SetShortCut(ShortCut(VK_ESCAPE, 0));
    Cancela1.OnClick = [this](Component*) { B_Cancela.Click(); };
    for (MenuItem* item : {&Localizar1, &N1, &OK1, &Cancela1})
        PopupMenu1.Add(item);

    Inicializa();
}

TF_CEP::~TF_CEP() {
    // TF_SEFAZ creates an instance of its own, so the global is cleared only when it points to the
    // form being destroyed.
    if (F_CEP == this)
        F_CEP = nullptr;
}

// Empties the grid's table by rebuilding it. The old definitions go first, since the same field
// names are added again. Nine characters hold a postal code with its hyphen, as in "12345-678".
void TF_CEP::RecriaCDS() {
    CDS.Close();
    CDS.ClearFieldDefs();
    CDS.AddFieldDef("Cep", velta::db::FieldType::String, 9);
    CDS.AddFieldDef("Endereco", velta::db::FieldType::String, 100);
    CDS.AddFieldDef("Bairro", velta::db::FieldType::String, 100);
    CDS.AddFieldDef("Municipio", velta::db::FieldType::String, 100);
    CDS.AddFieldDef("Uf", velta::db::FieldType::String, 2);
    CDS.CreateDataSet();
}

void TF_CEP::Inicializa() {
    Dados = TDadosCEP{};
}

// Clears Dados before asking, so a code that is not found leaves no address of an earlier query
// behind.
int TF_CEP::Consulta(const std::string& pCEP) {
    try {
        Inicializa();
        std::string cep = pCEP;
        // The service takes bare digits: "12345-678" has its hyphen at index 5 and becomes
        // "12345678". A text without a hyphen there passes unchanged.
        if (cep.size() >= 6 && cep[5] == '-')
            cep.erase(5, 1);
        const CepStructArray registros = ConsultaCep(cep, InformacaoConexaoCep());
        if (registros.empty())
            return kNaoEncontrado;
        // Should the service send several records, the first one counts.
        const CepStruct& r = registros.front();
        Dados.CodigoMunicipio = r.cod_munic;
        Dados.CEP = CepComTraco(r.cep);
        Dados.Endereco = r.endereco;
        Dados.UF = r.uf;
        Dados.Municipio = r.nome_munic;
        Dados.Bairro = r.bairro;
        // Runs inside the try, so a database error also gives kFalhaComunicacao, although Dados is
        // already filled by then.
        SincronizaTabelas();
        return kEncontrado;
    } catch (...) {
        return kFalhaComunicacao;
    }
}

// The city comes first because the postal code's row refers to it through Dados.IDCidade.
void TF_CEP::SincronizaTabelas() {
    velta::db::Params cidade;
    cidade.CreateParam("UF").SetAsString(Dados.UF);
    cidade.CreateParam("DESCRICAO").SetAsString(Dados.Municipio);
    // Cities are matched by state and name, not by the service's town code. A row with a null
    // ID_CIDADE is identified by its CODIGO_CIDADE.
    const auto achada =
        FirstRow(SqlLines({"SELECT NVL(ID_CIDADE, CODIGO_CIDADE) ID_CIDADE FROM VELTA_FIN.CIDADE",
                           " WHERE UF = :UF AND DESCRICAO = :DESCRICAO"}),
                 cidade);
    if (achada) {
        Dados.IDCidade = achada->Field("ID_CIDADE").AsFloat();
    } else {
        Dados.IDCidade = ProximoValorSequencia("VELTA_FIN.SQ_CIDADE");
        velta::db::Params nova;
        nova.CreateParam("ID_CIDADE").SetAsFloat(Dados.IDCidade);
        nova.CreateParam("DESCRICAO").SetAsString(Dados.Municipio);
        nova.CreateParam("UF").SetAsString(Dados.UF);
        // A blank or non-numeric town code turns into 0 and is stored as null, so no city gets 0
        // as its code.
        const double ibge = velta::rtl::StrToFloatDef(velta::rtl::Trim(Dados.CodigoMunicipio), 0);
        if (ibge > 0)
            nova.CreateParam("CODIGO_MUNICIPIO_IBGE").SetAsFloat(ibge);
        else
            nova.CreateParam("CODIGO_MUNICIPIO_IBGE").SetValue(velta::rtl::Variant());
        // The one new sequence value fills all three identifying columns.
        velta::framework::Execute(
            SqlLines({"INSERT INTO VELTA_FIN.CIDADE",
                      "  (CODIGO_CIDADE, ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)",
                      "VALUES (:ID_CIDADE, :ID_CIDADE, :ID_CIDADE, :DESCRICAO, :UF,",
                      "        :CODIGO_MUNICIPIO_IBGE)"}),
            nova);
    }
    velta::db::Params cep;
    cep.CreateParam("CEP").SetAsString(Dados.CEP);
    // A postal code already stored is left as it is, even when the service now gives another
    // street or district.
    if (FirstRow("SELECT CEP FROM VELTA_FIN.CEP WHERE CEP = :CEP", cep))
        return;
    cep.CreateParam("LOGRADOURO").SetAsString(Dados.Endereco);
    cep.CreateParam("CODIGO_CIDADE").SetAsFloat(Dados.IDCidade);
    cep.CreateParam("BAIRRO").SetAsString(Dados.Bairro);
    velta::framework::Execute(
        SqlLines({"INSERT INTO VELTA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO)",
                  "VALUES (:CEP, :LOGRADOURO, :CODIGO_CIDADE, :BAIRRO)"}),
        cep);
}

int TF_CEP::Pesquisa() {
    // Closing with OK while the grid has no rows counts as a cancel, as there is no code to look
    // up.
    if (ShowModal() != mrOk || CDS.IsEmpty())
        return kCancelado;
    return Consulta(CDS.FieldByName("Cep").AsString());
}

void TF_CEP::B_LocalizarClick(Component* Sender) {
    (void)Sender;
    // The service is asked before the table is rebuilt: if the call raises, the earlier results
    // stay in the grid.
    const CepStructArray registros = ConsultaEndereco(
        Maiusculas(edtEnd.Text()), Maiusculas(edtBairro.Text()), Maiusculas(edtMunic.Text()),
        Maiusculas(edtUf.Text()), spnLimite.Value(), InformacaoConexaoCep());
    RecriaCDS();
    for (const CepStruct& r : registros) {
        CDS.Append();
        CDS.FieldByName("Cep").SetAsString(CepComTraco(r.cep));
        CDS.FieldByName("Endereco").SetAsString(r.endereco);
        CDS.FieldByName("Bairro").SetAsString(r.bairro);
        CDS.FieldByName("Municipio").SetAsString(r.nome_munic);
        CDS.FieldByName("Uf").SetAsString(r.uf);
        CDS.Post();
    }
    // After the appends the last row is current. Going back to the first makes it the one Pesquisa
    // reads if the user presses OK at once.
    CDS.First();
    // With the focus on the grid the user can move through the results straight away; a hidden
    // form cannot take it.
    if (Visible() && DBGrid1.CanFocus())
        SetActiveControl(&DBGrid1);
}

void TF_CEP::DBGrid1DblClick(Component* Sender) {
    (void)Sender;
    B_OK.Click();
}

VELTA_REGISTER_FORM(TF_CEP)
