/*
 * Asks for a destination company and then previews or prints the report of one invoice. Both
 * buttons go through Emite, which first has DestinoValido repeat the company look-up and gives up
 * if it fails. The look-up itself is EmpresaDestinoIDExit, shared by typing, by the search button
 * and by that final check; it leaves its answer in EmpresaDestinoOK. The invoice dataset belongs
 * to the caller and is read here, then handed on to the report.
 */
#include "inbound/related/U_Rel_Nota_Entrada_Unica.h"

#include <string>

#include "framework/global/TelaEmCodigo.h"
#include "framework/reports/U_Preview.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/related/U_Relatorio_Nota_Entrada_Unica.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using velta::framework::Coloca;

TF_Rel_Nota_Entrada_Unica* F_Rel_Nota_Entrada_Unica = nullptr;

TF_Rel_Nota_Entrada_Unica::TF_Rel_Nota_Entrada_Unica(Component* AOwner, db::Dataset* nota)
    : TF_Print_Form(AOwner, "F_Rel_Nota_Entrada_Unica"), nota_(nota) {
    F_Rel_Nota_Entrada_Unica = this;
    SetCaption("Nota de Entrada");
    SetBounds(0, 0, 480, 190);
    Coloca(lblNota, *this, 12, 52, 60, 13);
    lblNota.SetCaption("Nota");
    Coloca(NotaEntradaID, *this, 80, 48, 100, 21);
    Coloca(lblOrigem, *this, 12, 82, 60, 13);
    lblOrigem.SetCaption("Origem");
    Coloca(EmpresaOrigemID, *this, 80, 78, 60, 21);
    Coloca(EmpresaOrigemRazaoSocial, *this, 144, 78, 320, 21);
    Coloca(lblDestino, *this, 12, 112, 60, 13);
    lblDestino.SetCaption("&Destino");
    Coloca(EmpresaDestinoID, *this, 80, 108, 60, 21);
    Coloca(BtnPesquisaEmpresaDestino, *this, 144, 108, 22, 21);
    BtnPesquisaEmpresaDestino.SetCaption("...");
    Coloca(EmpresaDestinoRazaoSocial, *this, 170, 108, 294, 21);
    // The destination code is left out of this list because it is the one edit the user types in;
    // the others are filled by code.
    for (Edit* e : {&NotaEntradaID, &EmpresaOrigemID, &EmpresaOrigemRazaoSocial,
                    &EmpresaDestinoRazaoSocial}) {
        e->SetReadOnly(true);
        e->SetColor(clBtnFace);
    }
    BuscaEmpresa.SQL().SetText(
        "SELECT /*PRG #1756*/ CODIGO_EMPRESA, RAZAO_SOCIAL FROM VELTA_FIS.EMPRESA"
        " WHERE CODIGO_EMPRESA = :CodEmpresa");
    BtnPesquisaEmpresaDestino.OnClick =
        Bind(this, &TF_Rel_Nota_Entrada_Unica::BtnPesquisaEmpresaDestinoClick);
    EmpresaDestinoID.OnExit = Bind(this, &TF_Rel_Nota_Entrada_Unica::EmpresaDestinoIDExit);
}

TF_Rel_Nota_Entrada_Unica::~TF_Rel_Nota_Entrada_Unica() {
    // If a second dialog was created meanwhile, the global already points to that one and must not
    // be cleared by the first one's end.
    if (F_Rel_Nota_Entrada_Unica == this)
        F_Rel_Nota_Entrada_Unica = nullptr;
}

void TF_Rel_Nota_Entrada_Unica::FormShow(Component* Sender) {
    TF_Print_Form::FormShow(Sender);
    // The dataset defaults to null in the constructor, and a closed one has no record to show; in
    // both cases the edits are left as they are.
    if (nota_ == nullptr || !nota_->Active())
        return;
    NotaEntradaID.SetText(nota_->FieldByName("NOTA_ENTRADA").AsString());
    EmpresaOrigemID.SetText(nota_->FieldByName("CODIGO_EMPRESA").AsString());
    EmpresaOrigemRazaoSocial.SetText(nota_->FieldByName("RAZAO_SOCIAL_EMPRESA").AsString());
}

void TF_Rel_Nota_Entrada_Unica::BtnPesquisaEmpresaDestinoClick(Component* Sender) {
    if (EmpresaDestinoID.Enabled() && EmpresaDestinoID.CanFocus())
        EmpresaDestinoID.SetFocus();
    if (F_PesquisaGlobal2 == nullptr)
        return;
    const rtl::Variant escolha = F_PesquisaGlobal2->Open(
        "SELECT /*PRG #1756*/ CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\""
        " FROM VELTA_FIS.EMPRESA",
        1, 2, 1, pgStyle::pgWordSearch);
    // A cancelled search leaves the code and the name already on screen untouched.
    if (escolha.IsNull())
        return;
    EmpresaDestinoID.SetText(rtl::VarToStr(escolha));
    // Setting the text is not leaving the edit, so the look-up is called here to bring the name
    // and the flag up to date.
    EmpresaDestinoIDExit(Sender);
}

void TF_Rel_Nota_Entrada_Unica::EmpresaDestinoIDExit(Component*) {
    // Cleared before anything else, so an empty code returns with the flag false and an earlier
    // valid company does not linger.
    EmpresaDestinoOK = false;
    const std::string texto = rtl::Trim(EmpresaDestinoID.Text());
    EmpresaDestinoRazaoSocial.SetText("");
    if (texto.empty())
        return;
    BuscaEmpresa.Close();
    // Text that is not a number becomes -1 instead of raising: "12a" searches for company -1,
    // while "12" searches for 12. The query is closed first so that opening it runs it with the
    // new value.
    BuscaEmpresa.ParamByName("CodEmpresa").SetAsInteger(rtl::StrToIntDef(texto, -1));
    BuscaEmpresa.Open();
    EmpresaDestinoRazaoSocial.SetText(BuscaEmpresa.FieldByName("RAZAO_SOCIAL").AsString());
    EmpresaDestinoOK = !BuscaEmpresa.IsEmpty();
}

bool TF_Rel_Nota_Entrada_Unica::DestinoValido() {
    const std::string texto = rtl::Trim(EmpresaDestinoID.Text());
    if (texto.empty()) {
        MessageDlg("A empresa destino deve ser informada!", MsgDlgType::mtError, mbOK);
    } else {
        // Looked up again because the text may have changed since the last exit, which would leave
        // EmpresaDestinoOK describing an older code.
        EmpresaDestinoIDExit(&EmpresaDestinoID);
        if (EmpresaDestinoOK)
            return true;
        MessageDlg("A empresa " + EmpresaDestinoID.Text() + " não existe.", MsgDlgType::mtWarning,
                   mbOK);
    }
    // Reached by both failures, an empty code and an unknown one, to bring the user back to the
    // edit.
    if (EmpresaDestinoID.CanFocus())
        EmpresaDestinoID.SetFocus();
    return false;
}

void TF_Rel_Nota_Entrada_Unica::Emite(bool visualiza) {
    if (!DestinoValido())
        return;
    Owned<TF_Relatorio_Nota_Entrada_Unica> relatorio(
        Create<TF_Relatorio_Nota_Entrada_Unica>(this, nota_));
    // Must come before the preview or the print, as the report reads the destination when it
    // starts printing.
    relatorio->SetEmpresaDestino(EmpresaDestinoID.Text());
    if (visualiza) {
        VisualizaRelatorio(relatorio->QuickRep1);
        return;
    }
    if (!PrintDialog1.Execute())
        return;
    relatorio->QuickRep1.DeviceType = "Printer";
    // PrintDialog1 has already asked for printer and copies, so the report's own dialog is turned
    // off to avoid asking twice.
    relatorio->QuickRep1.ShowPrintDialog = false;
    relatorio->QuickRep1.PrinterName = PrintDialog1.PrinterName;
    relatorio->QuickRep1.Copies = PrintDialog1.Copies;
    relatorio->QuickRep1.Print();
}

void TF_Rel_Nota_Entrada_Unica::B_VisualizaClick(Component*) {
    Emite(true);
}

void TF_Rel_Nota_Entrada_Unica::B_ImprimeClick(Component*) {
    Emite(false);
}

VELTA_REGISTER_FORM(TF_Rel_Nota_Entrada_Unica)
