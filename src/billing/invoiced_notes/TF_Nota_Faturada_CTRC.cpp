// The freight bills of the invoiced notes: the choice dialog between editing
// the load's freight bills and generating the missing ones, and the button
// of the invoiced-notes screen that leads to it.

#include "billing/invoiced_notes/TF_Nota_Faturada_CTRC.h"

#include "billing/console/U_Faturamento.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

TF_Nota_Faturada_CTRC* F_Nota_Faturada_CTRC = nullptr;

namespace {

const char* const kInformacao = ".:: Informação ::.";

// Returns 0 when the console does not exist, or when its load query is closed or empty, so callers
// get a number without testing for these cases.
double RomaneioDoConsole() {
    if (F_Faturamento == nullptr || !F_Faturamento->Q_Romaneio.Active() ||
        F_Faturamento->Q_Romaneio.IsEmpty())
        return 0;
    return F_Faturamento->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
}

// A form of the freight screens by its class name; none when they are not
// linked into the program.
Owned<Form> CriaTelaFrete(const char* classe, Component* owner) {
    // Looking the class up by name spares this code a link dependency on the freight screens. The
    // match is exact, and the empty result tests as false.
    for (const FormClass& c : RegisteredFormClasses())
        if (c.name == classe)
            return Owned<Form>(c.create(owner));
    return Owned<Form>();
}

// The freight-bill list of the load, ready for editing: the company and
// emission date of the load's first bill, today, all three situations.
void AbreListaFretesCTRC(TF_Nota_Faturada_CTRC& dialogo) {
    Owned<Form> tela = CriaTelaFrete("TF_Fretes_CTRC", &dialogo);
    // The cast yields null both when no such form is registered and when the registered one does
    // not implement the interface; the one test below covers both.
    auto* lista = dynamic_cast<IListaFretesCTRC*>(tela.get());
    if (lista == nullptr) {
        MessageBox(
            "A lista de conhecimentos de frete (TF_Fretes_CTRC) não está disponível nesta versão.",
            kInformacao, MB_OK | MB_ICONINFORMATION);
        return;
    }
    db::Query& q = dialogo.Q_FreteCTRC;
    // With no bills there is no row to read, so company and start date are passed as 0.
    const bool vazio = q.IsEmpty();
    q.First();
    lista->PreparaFretesRomaneio(vazio ? 0 : q.FieldByName("CODIGO_EMPRESA").AsFloat(),
                                 vazio ? 0 : q.FieldByName("DATA_EMISSAO").AsDateTime(),
                                 rtl::DateOf(DataHoraServidor()), RomaneioDoConsole());
    tela->ShowModal();
}

}  // namespace

void AbreGeracaoFreteCTRC() {
    // The form lives inside this if and is destroyed after ShowModal returns, before the function
    // is left.
    if (Owned<Form> tela = CriaTelaFrete("TF_GerarFrete", &App())) {
        tela->ShowModal();
        return;
    }
    MessageBox(
        "A geração de conhecimentos de frete (TF_GerarFrete) não está disponível nesta versão.",
        kInformacao, MB_OK | MB_ICONINFORMATION);
}

TF_Nota_Faturada_CTRC::TF_Nota_Faturada_CTRC(Component* AOwner)
    : TFilter5(AOwner, "F_Nota_Faturada_CTRC") {
    SetCaption("Opções");
    SetBounds(0, 0, 260, 150);
    cxRadioGroup1.SetParent(this);
    cxRadioGroup1.SetBounds(8, 40, 236, 70);
    // The order must follow the Opcao enum, because SpeedButton2Click compares the item index with
    // GerarCTRC, which is 1.
    cxRadioGroup1.Items() = {KitRadioItem{"Editar CTRC", rtl::Variant(EditarCTRC)},
                             KitRadioItem{"Gerar CTRC", rtl::Variant(GerarCTRC)}};
    // The outer join keeps bills not tied to a trip. Ordering by key makes the first row the
    // load's lowest-numbered bill, from which AbreListaFretesCTRC takes company and start date.
    Q_FreteCTRC.SQL().SetText(SqlLines(
        {"SELECT /*PRG# 8372*/ F.ID_FRETE_CTRC, F.SITUACAO, F.NUMERO_CTRC, F.CODIGO_EMPRESA,",
         "       F.DATA_EMISSAO, V.DATA_FECHAMENTO_FRETE", "  FROM VELTA_PEC.FRETE_CTRC F",
         "  JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA",
         "  LEFT JOIN VELTA_VEN.VIAGEM_TRANSPORTADORA V",
         "    ON V.ID_VIAGEM_TRANSPORTADORA = F.ID_VIAGEM_TRANSPORTADORA",
         " WHERE N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio", " ORDER BY F.ID_FRETE_CTRC"}));
    OnShow = Bind(this, &TF_Nota_Faturada_CTRC::FormShow);
}

TF_Nota_Faturada_CTRC::~TF_Nota_Faturada_CTRC() {
    // Clears the global pointer only if it refers to this instance, so destroying another one
    // leaves it alone. b_Exportacao_FreteClick relies on this and has no cleanup of its own.
    if (F_Nota_Faturada_CTRC == this)
        F_Nota_Faturada_CTRC = nullptr;
}

void TF_Nota_Faturada_CTRC::FormShow(Component*) {
    // Every showing starts at the edit option, whatever was chosen before.
    cxRadioGroup1.SetItemIndex(EditarCTRC);
}

void TF_Nota_Faturada_CTRC::SpeedButton2Click(Component* Sender) {
    // The base handler must run first: it closes the dialog before a freight screen opens.
    TFilter5::SpeedButton2Click(Sender);
    if (cxRadioGroup1.ItemIndex() == GerarCTRC) {
        AbreGeracaoFreteCTRC();
        return;
    }
    // Closed and opened again so that the list reflects the console's present load, not an earlier
    // run.
    Q_FreteCTRC.Close();
    Q_FreteCTRC.ParamByName("sequencial_romaneio").SetAsFloat(RomaneioDoConsole());
    Q_FreteCTRC.Open();
    AbreListaFretesCTRC(*this);
}

void TF_Nota_Faturada::b_Exportacao_FreteClick(Component*) {
    if (DBGrid1.SelectedRows().empty()) {
        MessageBox("ATENÇÃO: É necessário selecionar a(s) nota(s) !", kInformacao,
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The caption doubles as state: AtualizaFreteCTRC sets it, and this comparison needs the very
    // same text, so change both together.
    if (b_Exportacao_Frete.Caption() == "Gerar CTRC") {
        AbreGeracaoFreteCTRC();
    } else {
        Owned<TF_Nota_Faturada_CTRC> dialogo(Create<TF_Nota_Faturada_CTRC>(this));
        F_Nota_Faturada_CTRC = dialogo.get();
        dialogo->ShowModal();
    }
    // The bills may have changed in the dialog, so the caption is worked out again, but not for a
    // hidden button.
    if (b_Exportacao_Frete.Visible())
        AtualizaFreteCTRC();
}

void TF_Nota_Faturada::AtualizaFreteCTRC() {
    Q_VerificaFreteCTRC.Close();
    Q_VerificaFreteCTRC.ParamByName("romaneio").SetAsFloat(RomaneioAtual());
    Q_VerificaFreteCTRC.Open();
    // Rows found mean "Gerar CTRC", and the next click goes straight to generation; an empty
    // result means "CTRC", and the click opens the choice dialog.
    b_Exportacao_Frete.SetCaption(Q_VerificaFreteCTRC.IsEmpty() ? "CTRC" : "Gerar CTRC");
}

VELTA_REGISTER_FORM(TF_Nota_Faturada_CTRC)
