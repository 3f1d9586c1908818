/*
 * Asks for the number, term and origin of instalments and has payables::GeraParcelas create them
 * from the title open in the detail form. The title is not passed in: the handlers read it from
 * the detail's MainTable, which must be there when OK is pressed. OK checks the quantity, asks for
 * confirmation, saves pending edits, checks the cost apportionment and the forecast fields, and
 * then sends one request. The last created key and its title number stay in the form's members,
 * where a key of 0 means that no instalments were created.
 */
#include "payables/U_GerarParcelasContasPagar.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "payables/ParcelasTituloPagar.h"
#include "payables/RateioCustoPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar = nullptr;

namespace {

constexpr const char* kErroParcelas = ".:: Erro ::.";
// Shown for an empty quantity and also for one below 1.
constexpr const char* kSemQuantidade = "Digite a quantidade de parcelas !";

const char* const kPesquisaEmpresaParcela =
    "SELECT /*PRG#6123*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\""
    " FROM velta_fis.empresa"
    " WHERE codigo_empresa IN (SELECT codigo_empresa FROM velta.empresas_permitidas)";

void Posiciona(Control& c, WinControl& pai, int esquerda, int topo, int largura, int altura) {
    c.SetParent(&pai);
    c.SetBounds(esquerda, topo, largura, altura);
}

void Legenda(Label& l, WinControl& pai, const char* texto, int esquerda, int topo) {
    Posiciona(l, pai, esquerda, topo, 70, 13);
    l.SetCaption(texto);
}

// The title the detail shows (its MainTable), or nullptr.
db::Dataset* TituloAberto() {
    // The dataset belongs to the detail form. A result other than nullptr also proves that the
    // detail form exists, which B_OKClick relies on.
    return F_Titulo_Pagar_Detalhe != nullptr ? F_Titulo_Pagar_Detalhe->MainTable : nullptr;
}

// Saves the title first when the detail may change it and it is pending.
void GravaTituloPendente() {
    // ConfereRateio receives the connection and the title's key, not the dataset, so edits still
    // pending in the detail would be unknown to it. Saving first puts them in the database.
    TF_Titulo_Pagar_Detalhe* detalhe = F_Titulo_Pagar_Detalhe;
    db::Dataset* titulo = TituloAberto();
    if (detalhe == nullptr || titulo == nullptr || !detalhe->AtivaOuDesativa)
        return;
    // A title with a settlement date is left as it is, even with edits pending.
    if (!titulo->FieldByName("DATA_BAIXA").IsNull())
        return;
    if (titulo->State() == db::DatasetState::Edit || titulo->State() == db::DatasetState::Insert)
        detalhe->Grava();
}

}  // namespace

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(Component* AOwner)
    : TF_Single_Form(AOwner, "F_GerarParcelasContasPagar") {
    SetCaption("Gerar Parcelas Contas Pagar");
    SetBounds(0, 0, 420, 250);
    B_OK.SetParent(&ToolBar1);
    B_OK.SetBounds(0, 0, 70, 26);
    B_OK.SetCaption("&OK");
    B_OK.SetHint("Grava e fecha a tela");
    B_Sair.SetLeft(70);

    Legenda(Label1, *this, "Parcelas", 12, 50);
    Posiciona(Edit1, *this, 12, 66, 60, 21);
    Legenda(Label6, *this, "Valor Parcela", 90, 50);
    Posiciona(Label7, *this, 90, 70, 120, 13);
    Posiciona(AdrockRadioGroup1, *this, 12, 94, 190, 80);
    AdrockRadioGroup1.SetCaption("Prazo");
    // The order of the items is a contract: AdrockRadioGroup1Click picks the input by index 0, 1
    // or 2, and B_OKClick casts the index to PrazoParcelas.
    AdrockRadioGroup1.Items().Assign({"Data Fixa", "Dia Fixo", "Projeção Dias"});
    AdrockRadioGroup1.SetTabStop(false);
    // The three term inputs share this position, since one at a time is visible.
    Posiciona(cxDateEdit1, *this, 212, 120, 100, 21);
    Posiciona(edtDiaFixo, *this, 212, 120, 60, 21);
    edtDiaFixo.SetDecimalPlaces(0);
    Posiciona(Edit2, *this, 212, 120, 60, 21);
    Edit2.SetText("30");
    Posiciona(cxRadioGroup1, *this, 12, 178, 300, 40);
    cxRadioGroup1.SetCaption("Origem");
    cxRadioGroup1.SetColumns(2);
    // Index 1 is what both cxRadioGroup1Click and B_OKClick test for a forecast.
    cxRadioGroup1.Items().Assign({"Manter  Origem", "Previsão"});
    cxRadioGroup1.SetItemIndex(0);

    Panel2.SetParent(this);
    Panel2.SetAlign(Align::alBottom);
    Panel2.SetHeight(48);
    Panel2.SetVisible(false);
    Legenda(Label8, Panel2, "Local", 8, 4);
    Posiciona(EditEmpresaLocal, Panel2, 8, 20, 60, 21);
    Posiciona(B_Local, Panel2, 70, 20, 22, 21);
    B_Local.SetCaption("...");
    Posiciona(Label10, Panel2, 96, 24, 180, 13);
    Label10.SetCaption("-");
    Legenda(Label9, Panel2, "Emissão", 290, 4);
    Posiciona(cxDateEdit2, Panel2, 290, 20, 100, 21);

    Edit1.OnExit = Bind(this, &TF_GerarParcelasContasPagar::Edit1Exit);
    AdrockRadioGroup1.OnClick = Bind(this, &TF_GerarParcelasContasPagar::AdrockRadioGroup1Click);
    cxRadioGroup1.OnClick = Bind(this, &TF_GerarParcelasContasPagar::cxRadioGroup1Click);
    B_Local.OnClick = Bind(this, &TF_GerarParcelasContasPagar::B_LocalClick);
    EditEmpresaLocal.OnExit = Bind(this, &TF_GerarParcelasContasPagar::EditEmpresaLocalExit);
    EditEmpresaLocal.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
        if (Key == 114)
            B_Local.Click();
    };
    B_OK.OnClick = Bind(this, &TF_GerarParcelasContasPagar::B_OKClick);
    AdrockRadioGroup1.SetItemIndex(2);
    // Called directly so that the visible input matches index 2 from the start, whether or not
    // SetItemIndex raises the click; a second run changes nothing.
    AdrockRadioGroup1Click(&AdrockRadioGroup1);
}

TF_GerarParcelasContasPagar::~TF_GerarParcelasContasPagar() {
    // Another instance may already stand in the global pointer, and its entry must survive this
    // one's end.
    if (F_GerarParcelasContasPagar == this)
        F_GerarParcelasContasPagar = nullptr;
}

void TF_GerarParcelasContasPagar::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    int quantidade = 0;
    // Normalises a quantity left from an earlier showing, so 007 becomes 7. Text that is no
    // integer stays as typed.
    if (rtl::TryStrToInt(rtl::Trim(Edit1.Text()), quantidade))
        Edit1.SetText(rtl::FormatFloat("####", quantidade));
    // Clears the key of an earlier run, so a form closed without creating instalments does not
    // report old ones.
    v_new_sequencial = 0;
    cxRadioGroup1.SetItemIndex(0);
    // With the panel hidden, the next choice of the forecast counts as a new appearance, and
    // cxRadioGroup1Click fills it from the title then open.
    Panel2.SetVisible(false);
}

void TF_GerarParcelasContasPagar::Edit1Exit(Component*) {
    if (!rtl::Trim(Edit1.Text()).empty())
        return;
    MessageBox(kSemQuantidade, kErroParcelas, MB_OK | MB_ICONERROR);
    Edit1.SetFocus();
}

void TF_GerarParcelasContasPagar::AdrockRadioGroup1Click(Component*) {
    const int modo = AdrockRadioGroup1.ItemIndex();
    // Choosing the fixed date again replaces a date typed before with the one in the detail.
    if (modo == 0 && F_Titulo_Pagar_Detalhe != nullptr)
        cxDateEdit1.SetDate(F_Titulo_Pagar_Detalhe->DBDateEdit2.Date());
    cxDateEdit1.SetVisible(modo == 0);
    edtDiaFixo.SetVisible(modo == 1);
    Edit2.SetVisible(modo == 2);
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click(Component*) {
    const bool previsao = cxRadioGroup1.ItemIndex() == 1;
    // Must be worked out before SetVisible below, which would make the panel look already shown. A
    // repeated click on the forecast then keeps the company and date the user typed.
    const bool aparece = previsao && !Panel2.Visible();
    Panel2.SetVisible(previsao);
    db::Dataset* titulo = TituloAberto();
    if (!aparece || titulo == nullptr)
        return;
    EditEmpresaLocal.SetText(titulo->FieldByName("CODIGO_EMPRESA_LOCAL").AsString());
    Label10.SetCaption(titulo->FieldByName("RAZAO_SOCIAL_LOCAL").AsString());
    cxDateEdit2.SetDate(titulo->FieldByName("DATA_EMISSAO").AsFloat());
}

void TF_GerarParcelasContasPagar::B_LocalClick(Component*) {
    EditEmpresaLocal.SetFocus();
    if (F_PesquisaGlobal2 == nullptr)
        return;
    const rtl::Variant v =
        F_PesquisaGlobal2->Open(kPesquisaEmpresaParcela, 1, 2, 1, pgStyle::pgWordSearch);
    // A search without a result leaves the code and name as they were.
    if (v.IsNullOrEmpty())
        return;
    EditEmpresaLocal.SetText(rtl::VarToStr(v));
    // Setting the text does not leave the field, so the exit handler is called here to bring the
    // company name up to date.
    EditEmpresaLocalExit(&EditEmpresaLocal);
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit(Component*) {
    const std::string codigo = rtl::Trim(EditEmpresaLocal.Text());
    if (codigo.empty())
        return;
    Label10.SetCaption(rtl::VarToStr(
        RetornaValorCampo("VELTA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "", codigo)));
}

void TF_GerarParcelasContasPagar::B_OKClick(Component*) {
    if (rtl::Trim(Edit1.Text()).empty()) {
        MessageBox(kSemQuantidade, kErroParcelas, MB_OK | MB_ICONERROR);
        Edit1.SetFocus();
        return;
    }
    const int quantidade = rtl::StrToInt(rtl::Trim(Edit1.Text()));
    // A run of no instalment is refused rather than reported as done.
    if (quantidade < 1) {
        MessageBox(kSemQuantidade, kErroParcelas, MB_OK | MB_ICONERROR);
        Edit1.SetFocus();
        return;
    }
    if (MessageBox("Confirma a criação das parcelas?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONINFORMATION) != IDYES) {
        Edit1.SetFocus();
        return;
    }
    db::Dataset* titulo = TituloAberto();
    if (titulo == nullptr)
        return;
    // Has to come before the request is filled, so that key and value are read after the save. A
    // check that stops the run further down leaves the title saved.
    GravaTituloPendente();

    payables::PedidoParcelas pedido;
    pedido.titulo = titulo->FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat();
    pedido.quantidade = quantidade;
    pedido.prazo = static_cast<payables::PrazoParcelas>(AdrockRadioGroup1.ItemIndex());
    pedido.dataBase = cxDateEdit1.Date();
    pedido.dias = rtl::StrToIntDef(rtl::Trim(Edit2.Text()), 0);
    pedido.valor = rtl::Currency::FromDouble(titulo->FieldByName("VALOR").AsFloat());
    pedido.previsao = cxRadioGroup1.ItemIndex() == 1;

    // The apportionment is checked when the detail allows changes to the title; otherwise the run
    // goes on without it.
    if (F_Titulo_Pagar_Detalhe->AtivaOuDesativa) {
        if (const auto divergencia =
                payables::ConfereRateio(framework::DataBase(), pedido.titulo)) {
            v_new_sequencial = 0;
            // Puts the title back into edit mode, so the user can correct the apportionment; a
            // dataset already in Edit or Insert is left alone.
            if (titulo->State() == db::DatasetState::Browse)
                titulo->Edit();
            MessageBox(*divergencia, kErroParcelas, MB_OK | MB_ICONERROR);
            // Abort leaves the handler by an exception that carries no message of its own; the
            // user has just seen the reason.
            rtl::Abort();
        }
    }
    if (pedido.previsao) {
        if (rtl::Trim(EditEmpresaLocal.Text()).empty()) {
            MessageBox("É necessário informar a Empresa Local!  ", kErroParcelas,
                       MB_OK | MB_ICONERROR);
            rtl::Abort();
        }
        if (cxDateEdit2.Date() == 0) {
            MessageBox("É necessário informar data de Emissão!  ", kErroParcelas,
                       MB_OK | MB_ICONERROR);
            rtl::Abort();
        }
        pedido.empresaLocal = rtl::StrToFloat(rtl::Trim(EditEmpresaLocal.Text()));
        pedido.dataEmissao = cxDateEdit2.Date();
    }
    try {
        const auto chaves = payables::GeraParcelas(framework::DataBase(), pedido);
        // back() needs at least one key, which is why a quantity below 1 is refused above. With
        // three instalments this is the key of the third.
        v_new_sequencial = chaves.back();
        // GeraParcelas returns keys, so the title number is read back from the stored row.
        v_numero_titulo = rtl::VarToStr(RetornaValorCampo("VELTA_FIN.TITULO_PAGAR", "NUMERO_TITULO",
                                                          "SEQUENCIAL_TITULO_PAGAR", "",
                                                          rtl::Variant(v_new_sequencial)));
    } catch (const payables::EParcelaDuplicada& e) {
        // A duplicate instalment is an expected outcome: the user gets a warning and the form
        // stays open for another try.
        v_new_sequencial = 0;
        MessageBox(e.what(), ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        return;
    } catch (...) {
        // The key is cleared before the error goes on, so a failed run cannot leave the key of an
        // earlier one behind.
        v_new_sequencial = 0;
        throw;
    }
    MessageBox("Parcelas geradas com sucesso !", ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
    Edit1.SetFocus();
}

VELTA_REGISTER_FORM(TF_GerarParcelasContasPagar)
