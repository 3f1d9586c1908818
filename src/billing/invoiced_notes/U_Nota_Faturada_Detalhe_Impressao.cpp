/*
 * Builds the slip print dialog in code, prepares it when shown and prints through the routine of
 * one bank. FormShow reads the company settings, which decide between the two print buttons, and
 * selects the invoices of Q_Nota; with Q_Nota closed or empty, nothing is selected and no bank is
 * preset. A print stages the chosen invoices under key 0 of CLAUSULA_IN, adds a condition on that
 * key to the SQL text kept by the constructor, and opens the query. The laser print shares this
 * staging and calls the two nosso número methods at the end.
 */
#include "billing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.h"

#include <algorithm>

#include "billing/slip_numbers/FaixaNossoNumero.h"
#include "billing/slip_numbers/NossoNumeroTitulo.h"
#include "billing/console/PesquisaBanco.h"
#include "boleto/CobreBemX.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/RolePassword.h"
#include "framework/global/U_VELTA.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/global/PrintByName.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao = nullptr;

namespace {

// Places a label and its edit as one row. The edit starts 4 pixels after the label, so the
// defaults put it at 8 + 120 + 4 = 132 and end it at 232, just before SpeedButton1 at 236. The
// boleto edits, with 470 and 150, run from 624 to 724. Raising the edit by 3 pixels lines its text
// up with the lower label.
void Campo(Label& rotulo, const std::string& legenda, Control& edit, WinControl& pai, int topo,
           int esquerda = 8, int largura = 120) {
    rotulo.SetParent(&pai);
    rotulo.SetBounds(esquerda, topo, largura, 13);
    rotulo.SetCaption(legenda);
    edit.SetParent(&pai);
    edit.SetBounds(esquerda + largura + 4, topo - 3, 100, 21);
}

// Does not return: Abort raises an exception that unwinds to the event loop without a second
// message. Callers rely on this and put no return after the call. Aviso works the same way with a
// warning icon.
void Erro(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtError, mbOK);
    rtl::Abort();
}

// A value read as a number, Null and text as 0.
double Numero(const rtl::Variant& v) {
    if (v.IsNull())
        return 0;
    try {
        return v.AsFloat();
    } catch (const std::exception&) {
        return 0;
    }
}

void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
    rtl::Abort();
}

}  // namespace

TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(Component* AOwner)
    : TFilter(AOwner, "F_Nota_Faturada_Detalhe_Impressao") {
    MontaTela();
    MontaConsultas();
    // Creation.
    Empresa = 0;
    // Both texts are kept before anything is appended, so they must be read after MontaConsultas.
    // Each print starts again from them; appending to the live query text instead would pile up
    // one condition per print.
    sql_impressao_boleto = Q_Impressao_Boleto.SQL().Text();
    sql_boleto_laser = Q_Impressao_Boleto_Laser.SQL().Text();
}

TF_Nota_Faturada_Detalhe_Impressao::~TF_Nota_Faturada_Detalhe_Impressao() = default;

void TF_Nota_Faturada_Detalhe_Impressao::MontaTela() {
    SetCaption("Detalhe Nota Faturada");
    SetBounds(0, 0, 760, 480);
    // These two buttons come from the base filter form. They are hidden and disabled because this
    // dialog works through its own toolbar buttons.
    for (SpeedButton* b : {&B_OK, &B_Cancela}) {
        b->SetVisible(false);
        b->SetEnabled(false);
    }
    MontaBotaoBarra(ToolBar1, b_sair, "Sair");
    MontaBotaoBarra(ToolBar1, b_imprime, "Imprimir");
    MontaBotaoBarra(ToolBar1, B_ImpressaoLaser, "Impressão a Laser");

    DBGrid1.SetParent(this);
    DBGrid1.SetBounds(8, 48, 744, 300);
    DBGrid1.SetDataSource(&DS_Nota);
    DBGrid1.SetOptions(DBGrid1.Options() | dgMultiSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"CODIGO_BANCO", "Banco", 50}, Coluna{"NOTA_SAIDA", "Nota Fiscal", 70},
          Coluna{"DATA_EMISSAO", "Data Emissão", 80}, Coluna{"VALOR_TOTAL", "Valor Total", 90},
          Coluna{"CGC", "CNPJ", 120}, Coluna{"RAZAO_SOCIAL", "Razão Social", 220},
          Coluna{"SITUACAO", "Situação Título", 90}})
        DBGrid1.AddColumn(c.campo, c.titulo, c.largura).ReadOnly = true;
    // The format is set again after each opening because the prints close and reopen Q_Nota. With
    // this mask 1234.5 shows two decimals and a thousands separator, and a result without the
    // column is simply skipped.
    Q_Nota.AfterOpen = [this](db::Dataset&) {
        if (db::Field* f = Q_Nota.FindField("VALOR_TOTAL"))
            f->SetDisplayFormat("###,###,##0.00");
    };
    b_SelecionarTodos.SetParent(this);
    b_SelecionarTodos.SetCaption("Selecionar Todos");
    b_SelecionarTodos.SetBounds(8, 354, 120, 25);

    Campo(Label1, "Banco", CurrencyEdit1, *this, 392);
    CurrencyEdit1.SetDecimalPlaces(0);
    CurrencyEdit1.SetDisplayFormat("0");
    SpeedButton1.SetParent(this);
    SpeedButton1.SetBounds(236, 388, 22, 21);
    SpeedButton1.SetHint("Pesquisa Bancos");
    SpeedButton1.SetShowHint(true);
    lblNomeBanco.SetParent(this);
    lblNomeBanco.SetBounds(264, 392, 200, 13);
    lblNomeBanco.SetCaption("<Todos>");
    Campo(Label2, "Data Base", AdrockDateTimeEdit1, *this, 420);
    Campo(Label3, "Nro. 1º Boleto", boleto_1, *this, 392, 470, 150);
    Campo(Label4, "Confirme Nro. 1º Boleto", boleto_2, *this, 420, 470, 150);
    for (CurrencyEdit* e : {&boleto_1, &boleto_2}) {
        e->SetDecimalPlaces(0);
        e->SetDisplayFormat("0");
    }

    // The forms of the bank routines: 24 lines of 82 columns, 6 lpi,
    // 12 cpi, spooled raw to the queue of the deployment setting
    // FILA_IMPRESSAO_BOLETO (the default destination without one).
    RDprint.TamanhoQteLinhas = 24;
    RDprint.TamanhoQteColunas = 82;
    RDprint.TamanhoQteLPP = textprint::LinesPerInch::Seis;
    RDprint.FonteTamanhoPadrao = textprint::Pitch::S12cpp;
    RDprint.UsaGerenciadorImpr = true;
    RDprint.PortaComunicacao = "LPT1";
    RDprint.Queue = ValorConfiguracaoVelta("FILA_IMPRESSAO_BOLETO");
    RDprint.NumerodeCopias = 1;
    RDprint.OpcoesPreview.Preview = false;

    OnShow = Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::FormShow);
    CurrencyEdit1.OnExit = Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit);
    // F3 without Shift, Ctrl or Alt does the same as the search button. Setting Key to 0 marks the
    // keystroke as handled.
    CurrencyEdit1.OnKeyDown = [this](Component*, Word& Key, ShiftState Shift) {
        if (Key == VK_F3 && Shift == 0) {
            Key = 0;
            SpeedButton1.Click();
        }
    };
    SpeedButton1.OnClick = Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::SpeedButton1Click);
    b_SelecionarTodos.OnClick =
        Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::b_SelecionarTodosClick);
    b_sair.OnClick = Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::b_sairClick);
    b_imprime.OnClick = Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::b_imprimeClick);
    B_ImpressaoLaser.OnClick =
        Bind(this, &TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick);
}

// Settings are read on showing, not in the constructor, because the caller sets Empresa between
// the two. The order inside matters too: the invoices are selected before the cursor moves to the
// first row to preset the bank.
void TF_Nota_Faturada_Detalhe_Impressao::FormShow(Component* Sender) {
    (void)Sender;
    Metodo_Faturamento = rtl::VarToStr(ValorConfiguracao("calculo_faturamento"));
    Calculo_Mora = rtl::VarToStr(ValorConfiguracao("calculo_mora"));
    Calculo_Multa = rtl::VarToStr(ValorConfiguracao("calculo_multa"));
    const double empresa = Empresa != 0 ? Empresa : Numero(EmpresaAtual());
    const double laser = Numero(RetornaValorCampo("VELTA_FIN.PARAMETROS", "IMPRIME_BOLETO_LASER",
                                                  "CODIGO_EMPRESA", "", empresa));
    // Only the value 1 offers the laser button, and it disables the form print at the same time. A
    // missing or null parameter reads as 0 and leaves the form print as the only way.
    B_ImpressaoLaser.SetVisible(laser == 1);
    b_imprime.SetEnabled(laser != 1);
    RamoAtividade = RamoAtividadeEmpresa(empresa);

    b_SelecionarTodosClick(&b_SelecionarTodos);
    if (Q_Nota.Active() && !Q_Nota.IsEmpty()) {
        Q_Nota.First();
        CurrencyEdit1.SetValue(Numero(Q_Nota.FieldByName("CODIGO_BANCO").Value()));
    }
    // Called by hand because setting the value in code does not leave the edit, so its exit event
    // would not refresh the bank name.
    CurrencyEdit1Exit(&CurrencyEdit1);

    if (laser != 0) {
        for (CurrencyEdit* e : {&boleto_1, &boleto_2}) {
            e->SetEnabled(false);
            e->SetColor(clBtnFace);
            e->SetValue(0);
        }
    } else {
        Q_SequenciaBoleto.Close();
        Q_SequenciaBoleto.Open();
        if (!Q_SequenciaBoleto.IsEmpty() &&
            !Q_SequenciaBoleto.FieldByName("NUMERO_TITULO_BANCO").IsNull()) {
            // Proposes the number after the one the query returns: 1041 puts 1042 in both edits,
            // so they already agree unless the user changes one. Without a stored number the edits
            // keep their present values.
            const double proximo =
                Q_SequenciaBoleto.FieldByName("NUMERO_TITULO_BANCO").AsFloat() + 1;
            for (CurrencyEdit* e : {&boleto_1, &boleto_2}) {
                e->SetEnabled(true);
                e->SetValue(proximo);
            }
        }
        Q_SequenciaBoleto.Close();
    }
    if (CurrencyEdit1.CanFocus())
        CurrencyEdit1.SetFocus();
}

void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit(Component* Sender) {
    (void)Sender;
    lblNomeBanco.SetCaption(billing::LegendaBanco(CurrencyEdit1.Value()));
}

void TF_Nota_Faturada_Detalhe_Impressao::SpeedButton1Click(Component* Sender) {
    (void)Sender;
    // An empty result means the search gave no bank, so the edit and its caption stay as they are.
    const std::optional<double> codigo = billing::PesquisaBanco();
    if (!codigo)
        return;
    CurrencyEdit1.SetValue(*codigo);
    CurrencyEdit1Exit(&CurrencyEdit1);
}

void TF_Nota_Faturada_Detalhe_Impressao::b_SelecionarTodosClick(Component* Sender) {
    (void)Sender;
    if (!Q_Nota.Active() || Q_Nota.IsEmpty())
        return;
    // Selection works on the current row, so the loop must walk the dataset itself. The bookmark
    // brings the user's row back, and the disabled controls keep the grid from following each
    // step.
    const db::Bookmark atual = Q_Nota.GetBookmark();
    Q_Nota.DisableControls();
    for (Q_Nota.First(); !Q_Nota.Eof(); Q_Nota.Next())
        DBGrid1.SetCurrentRowSelected(true);
    Q_Nota.GotoBookmark(atual);
    Q_Nota.EnableControls();
}

void TF_Nota_Faturada_Detalhe_Impressao::b_sairClick(Component* Sender) {
    (void)Sender;
    Close();
}

// Replaces the content of key 0 with the selected invoices and returns their banks without
// repeats, in selection order: rows of banks 341, 1 and 341 give {341, 1}. A null bank counts as
// 0. The result is empty when Q_Nota is closed or nothing is selected, which b_imprimeClick takes
// as "no invoice chosen".
std::vector<double> TF_Nota_Faturada_Detalhe_Impressao::ColocaNotasSelecionadas() {
    // The chosen invoices reach SQL through key 0 whatever the line of
    // business.
    clausula_in.clear();
    LimpaClausulaIn(0);
    std::vector<double> bancos;
    if (!Q_Nota.Active())
        return bancos;
    const db::Bookmark atual = Q_Nota.GetBookmark();
    for (const db::Bookmark& b : DBGrid1.SelectedRows()) {
        Q_Nota.GotoBookmark(b);
        InsereClausulaIn(0, Q_Nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        const double codigo = Numero(Q_Nota.FieldByName("CODIGO_BANCO").Value());
        if (std::find(bancos.begin(), bancos.end(), codigo) == bancos.end())
            bancos.push_back(codigo);
    }
    if (!Q_Nota.IsEmpty())
        Q_Nota.GotoBookmark(atual);
    return bancos;
}

void TF_Nota_Faturada_Detalhe_Impressao::b_imprimeClick(Component* Sender) {
    (void)Sender;
    const double primeiro = boleto_1.Value();
    if (primeiro == 0)
        Erro("Digite o número do primeiro boleto!");
    if (primeiro != boleto_2.Value()) {
        // Both edits are cleared before the warning because Aviso does not return; the user then
        // has to type the number twice.
        boleto_1.SetValue(0);
        boleto_2.SetValue(0);
        if (boleto_1.CanFocus())
            boleto_1.SetFocus();
        Aviso("Número do boleto não confere! Digite novamente!");
    }
    // The mask pads to 11 digits, so short numbers pass: 123 becomes 00000000123. A number of 12
    // digits comes out longer than 11 and is refused.
    if ((RamoAtividade == "FRIG" || RamoAtividade == "SOAP") &&
        rtl::FormatFloat("00000000000", primeiro).size() != 11)
        Erro("Número de Boleto inválido!");

    const std::vector<double> bancos = ColocaNotasSelecionadas();
    if (bancos.empty()) {
        MessageBox("Selecione alguma Nota para poder imprimir o boleto!!!", ".:: Advertência ::.",
                   MB_ICONWARNING);
        rtl::Abort();
    }
    // The bank edit chooses the routine; under "<Todos>" the chosen
    // invoices must share one bank.
    if (CurrencyEdit1.Value() != 0) {
        banco = CurrencyEdit1.Value();
    } else if (bancos.size() > 1) {
        std::string lista;
        for (double b : bancos)
            lista += (lista.empty() ? "" : ", ") + rtl::FormatFloat("000", b);
        Aviso("As notas selecionadas possuem títulos de bancos diferentes (" + lista +
              "). Informe o banco dos boletos a imprimir!");
    } else {
        banco = bancos.front();
    }

    Q_Impressao_Boleto.Close();
    Q_Impressao_Boleto.SQL().SetText(
        sql_impressao_boleto +
        "and nota_saida.sequencial_nota_saida in ( SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE "
        "CHAVE = 0) \n order by titulo_receber.numero_titulo ");
    Q_Impressao_Boleto.ParamByName("numero_primeiro_boleto").SetAsFloat(primeiro);
    Q_Impressao_Boleto.ParamByName("banco").SetAsFloat(CurrencyEdit1.Value());
    if (AdrockDateTimeEdit1.Enabled())
        Q_Impressao_Boleto.ParamByName("data_base").SetAsDateTime(AdrockDateTimeEdit1.Date());
    else
        Q_Impressao_Boleto.ParamByName("data_base").SetAsDateTime(rtl::Date());

    // The routine receives the addresses of these pointer variables, not of the objects, so both
    // are pointed at the dialog's own components again before each call.
    Q_Impressao_BoletoRef = &Q_Impressao_Boleto;
    RDprintRef = &RDprint;
    ImprimePorNome(TLocalImpressao::BoletoBanco, NomeRotinaBoletoBanco(banco),
                   &Q_Impressao_BoletoRef, &RDprintRef);
    // Reopening makes the grid read the rows again after the print.
    Q_Nota.Close();
    Q_Nota.Open();
}

bool TF_Nota_Faturada_Detalhe_Impressao::AcabouFaixaNN(const rtl::Variant& CodigoBanco,
                                                       const rtl::Variant& SeqContaCorrente) {
    return AcabouFaixaNossoNumero(CodigoBanco, SeqContaCorrente, 4493);
}

std::string TF_Nota_Faturada_Detalhe_Impressao::GeraNossoNumero() {
    // Works on the current row of the laser query, so the caller must already stand on the title
    // to be numbered.
    return GeraNossoNumeroTitulo(
        Q_Impressao_Boleto_Laser.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
}

VELTA_REGISTER_FORM(TF_Nota_Faturada_Detalhe_Impressao)
