/*
 * Builds a warning dialog in code: a message on top, a read-only grid of notes in the middle, and
 * a hint box and two buttons at the bottom. The grid reads the in-memory table CDS through
 * DataSource1, and preencher_grid refills that table from the caller's array. Showing the form
 * folds the hint away, and the hint button then toggles it, changing box, button caption and form
 * height together.
 */
#include "edoc/nfe_file/U_NFe_Msg.h"

#include <algorithm>

#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_NFe_Msg* F_NFe_Msg = nullptr;

namespace {

// The difference, 370 - 233 = 137, is also the height given to gbDica. Hiding the box and
// shrinking the form by the same amount leaves the grid, which fills the rest, at its size.
constexpr int kAlturaSemDica = 233;
constexpr int kAlturaComDica = 370;

}  // namespace

TF_NFe_Msg::TF_NFe_Msg(Component* AOwner, std::string name) : Form(AOwner, std::move(name)) {
    SetCaption("Atenção");
    SetWidth(516);
    SetHeight(kAlturaComDica);
    SetPosition(velta::ui::Position::poDesktopCenter);
    SetBorderStyle(velta::ui::BorderStyle::bsDialog);

    pnlTopo.SetParent(this);
    pnlTopo.SetAlign(Align::alTop);
    pnlTopo.SetBevelOuter(BevelCut::bvNone);
    imgAtencao.SetParent(&pnlTopo);
    imgAtencao.SetBounds(8, 6, 32, 32);
    lblMensagem.SetParent(&pnlTopo);
    lblMensagem.SetBounds(48, 14, 440, 16);
    lblMensagem.SetCaption("Não foi gerado arquivo NF-e para a(s) nota(s) abaixo:");
    pnlTopo.SetHeight(44);

    // The grid columns and preencher_grid refer to these fields by name, so a rename has to be
    // made in all three places.
    CDS.AddFieldDef("Numero", velta::db::FieldType::String, 20);
    CDS.AddFieldDef("Serie", velta::db::FieldType::String, 20);
    CDS.AddFieldDef("Destinatario", velta::db::FieldType::String, 80);
    CDS.CreateDataSet();
    sgNotas.SetParent(this);
    sgNotas.SetAlign(Align::alClient);
    sgNotas.SetDataSource(&DataSource1);
    sgNotas.SetReadOnly(true);
    sgNotas.SetOptions(dgRowSelect | dgAlwaysShowSelection | dgColLines | dgRowLines);
    sgNotas.AddColumn("Numero", " ", 100);
    sgNotas.AddColumn("Serie", " ", 60);
    sgNotas.AddColumn("Destinatario", " ", 326);

    pnlBotoes.SetParent(this);
    pnlBotoes.SetAlign(Align::alBottom);
    pnlBotoes.SetBevelOuter(BevelCut::bvNone);
    btnDica.SetParent(&pnlBotoes);
    btnDica.SetCaption("Dica >>");
    btnDica.OnClick = Bind(this, &TF_NFe_Msg::btnDicaClick);
    btnOK.SetParent(&pnlBotoes);
    btnOK.SetCaption("OK");
    btnOK.SetModalResult(mrOk);
    btnOK.SetDefault(true);

    gbDica.SetParent(this);
    gbDica.SetAlign(Align::alBottom);
    gbDica.SetCaption("Dica");
    mmDica.SetParent(&gbDica);
    mmDica.SetAlign(Align::alClient);
    mmDica.SetReadOnly(true);
    mmDica.SetLines(
        {"Possivelmente as notas acima não foram geradas por ausência de dados "
         "obrigatórios para a Nota Fiscal ",
         "Eletrônica, por favor, verifique as seguintes situações:", "",
         "- No cadastro de Empresa/Cliente/Fornecedor, verifique se o campo CEP está "
         "relacionado a um CEP ",
         "cadastrado no sistema;", "",
         "- No cadastro de CEP verifique se o campo Cidade está preenchido;"});
    gbDica.SetHeight(kAlturaComDica - kAlturaSemDica);

    OnShow = Bind(this, &TF_NFe_Msg::FormShow);
}

TF_NFe_Msg::~TF_NFe_Msg() {
    // Another instance may own the global pointer, so it is cleared only when it points to this
    // one.
    if (F_NFe_Msg == this)
        F_NFe_Msg = nullptr;
}

void TF_NFe_Msg::preencher_grid(const TMnota& mtx_nota, short mtx_linha) {
    CDS.EmptyTable();
    // The count is capped by the array: 250 gives 200 rows, while zero or a negative number leaves
    // the grid empty.
    const int linhas = std::min<int>(mtx_linha, static_cast<int>(mtx_nota.size()));
    for (int i = 0; i < linhas; ++i) {
        CDS.Append();
        CDS.FieldByName("Numero").SetAsString(mtx_nota[i].numero);
        CDS.FieldByName("Serie").SetAsString(mtx_nota[i].serie);
        CDS.FieldByName("Destinatario").SetAsString(mtx_nota[i].destinatario);
        CDS.Post();
    }
    // Appending leaves the cursor on the last row; the list should open at the top.
    CDS.First();
}

void TF_NFe_Msg::FormShow(Component* Sender) {
    (void)Sender;
    // Repeated at every show, so a form closed with the hint open comes back folded.
    gbDica.SetVisible(false);
    btnDica.SetCaption("Dica >>");
    SetHeight(kAlturaSemDica);
    if (btnDica.CanFocus())
        SetActiveControl(&btnDica);
}

void TF_NFe_Msg::btnDicaClick(Component* Sender) {
    (void)Sender;
    if (gbDica.Visible()) {
        gbDica.SetVisible(false);
        btnDica.SetCaption("Dica >>");
        SetHeight(kAlturaSemDica);
    } else {
        gbDica.SetVisible(true);
        btnDica.SetCaption("Dica <<");
        SetHeight(kAlturaComDica);
    }
}

VELTA_REGISTER_FORM(TF_NFe_Msg)
