#include "receivables/instructions/U_Instrucao_Titulo_Detalhe.h"

#include <cmath>
#include <cstdio>

#include "framework/global/Lookups.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Instrucao_Titulo_Detalhe* F_Instrucao_Titulo_Detalhe = nullptr;

bool DataValidaInstrucao(const std::string& texto) {
    int dia = 0, mes = 0, ano = 0;
    char resto = 0;
    if (std::sscanf(texto.c_str(), "%2d/%2d/%4d%c", &dia, &mes, &ano, &resto) != 3)
        return false;
    if (mes < 1 || mes > 12 || dia < 1 || ano < 1)
        return false;
    static const int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return dia <= kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

namespace {

void PoeDetalhe(Control& c, WinControl& pai, int x, int y, int w, int h) {
    c.SetParent(&pai);
    c.SetBounds(x, y, w, h);
}

}  // namespace

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(Component* AOwner, std::string name)
    : TFilter(AOwner, std::move(name)) {
    SetCaption("Detalhes Instrução");
    SetBounds(0, 0, 420, 260);
    PoeDetalhe(Label1, *this, 12, 48, 80, 13);
    Label1.SetCaption("Data");
    PoeDetalhe(DBDateEdit1, *this, 100, 44, 100, 21);
    DBDateEdit1.SetDataField("DATA");
    PoeDetalhe(Label2, *this, 12, 74, 80, 13);
    Label2.SetCaption("Complemento");
    PoeDetalhe(DBEdit1, *this, 100, 70, 200, 21);
    DBEdit1.SetDataField("COMPLEMENTO");
    PoeDetalhe(Label3, *this, 12, 100, 80, 13);
    Label3.SetCaption("Observação");
    PoeDetalhe(DBMemo1, *this, 100, 96, 300, 110);
    DBMemo1.SetDataField("OBSERVACAO");
    DBMemo1.SetMaxLength(1024);
    OK1.SetCaption("&OK");
    OK1.SetShortCut(VK_INSERT);
    OK1.OnClick = [this](Component* s) {
        if (B_OK.Enabled())
            B_OKClick(s);
    };
    Cancela1.SetCaption("&Cancela");
    Cancela1.SetShortCut(VK_ESCAPE);
    Cancela1.OnClick = [this](Component* s) {
        if (B_Cancela.Enabled())
            B_CancelaClick(s);
    };
    B_Cancela.OnClick = [this](Component*) { SetModalResult(mrCancel); };
    OnShow = Bind(this, &TF_Instrucao_Titulo_Detalhe::FormShow);
}

void TF_Instrucao_Titulo_Detalhe::FormShow(Component*) {
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
    if (db::DataSource* fonte = DBDateEdit1.DataSource(); fonte != nullptr && fonte->DataSet()) {
        db::Dataset& d = *fonte->DataSet();
        if (d.State() != db::DatasetState::Browse)
            d.FieldByName("DATA").SetAsDateTime(std::floor(DataHoraServidor()));
    }
    DBDateEdit1.SetEnabled(false);
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick(Component* Sender) {
    const double codigo = rtl::StrToFloat(rtl::Trim(codigo_instrucao));
    const rtl::Variant tipo =
        RetornaValorCampo("VELTA_FIN.INSTRUCAO_COBRANCA", "TIPO_COMPLEMENTO",
                          "CODIGO_INSTRUCAO_COBRANCA", "", rtl::Variant(codigo));
    const std::string t = tipo.IsNullOrEmpty() ? std::string() : rtl::Trim(tipo.AsString());
    // The text typed counts, whether or not it reached the row yet.
    const std::string complemento = rtl::Trim(DBEdit1.Text());
    if (t == "D" && !DataValidaInstrucao(complemento)) {
        MessageBox("Data inválida. Por favor, verifique!", ".:: Advertência ::.",
                   MB_OK | MB_ICONERROR);
        DBEdit1.SetFocus();
        return;
    }
    if (t == "N" && rtl::StrToFloat(complemento) < 0) {
        MessageBox("Não são permitidos valores negativos!", ".:: Advertência ::.",
                   MB_OK | MB_ICONERROR);
        DBEdit1.SetFocus();
        return;
    }
    if (db::DataSource* fonte = DBEdit1.DataSource(); fonte != nullptr && fonte->DataSet()) {
        db::Dataset& d = *fonte->DataSet();
        if (d.State() != db::DatasetState::Browse)
            d.FieldByName("COMPLEMENTO").SetAsString(DBEdit1.Text());
    }
    (void)Sender;
    SetModalResult(mrOk);
}

VELTA_REGISTER_FORM(TF_Instrucao_Titulo_Detalhe)
