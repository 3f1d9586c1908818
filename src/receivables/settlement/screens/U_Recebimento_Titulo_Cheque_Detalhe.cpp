/*
 * Fills and checks the one cheque row that MainTable points to, whose controls are bound through
 * the settlement screen's DS_Cheque_Pre. Values reach the row by typing, by a search button or by
 * a reader line, which LinhaLeitor splits whether it came from the port or from the barcode field.
 * FormShow prepares the entry: it seeds a new cheque from the settlement lines, decides whether
 * another cheque may be added and locks fields to suit the reader. The barcode and date exit
 * handlers refuse bad input by showing an error, taking the focus back and aborting. Grava and
 * ExcluiCheque then hand the row to the work owned by the cheque dialog.
 */
#include "receivables/settlement/screens/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include <cmath>
#include <exception>

#include "framework/global/FilesShell.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "receivables/settlement/LeituraCheque.h"
#include "receivables/settlement/screens/TrabalhoDialogo.h"
#include "receivables/settlement/screens/U_ConfiguraLeitorCheque.h"
#include "receivables/settlement/screens/U_Recebimento_Titulo_Cheque.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::settlement;

TF_Recebimento_Titulo_Cheque_Detalhe* F_Recebimento_Titulo_Cheque_Detalhe = nullptr;

namespace {

constexpr const char* kAdvertenciaEntrada = ".:: Advertência ::.";
constexpr const char* kVencimentoAnterior =
    "Data de vencimento não pode ser menor que a data atual!";

void PoeEntrada(Control& c, WinControl& pai, int x, int y, int w, int h) {
    c.SetParent(&pai);
    c.SetBounds(x, y, w, h);
}

void RotuloEntrada(Label& l, WinControl& pai, const char* texto, int x, int y, int w) {
    PoeEntrada(l, pai, x, y, w, 13);
    l.SetCaption(texto);
}

void ErroEntrada(const std::string& texto) {
    MessageBox(texto, kAdvertenciaEntrada, MB_OK | MB_ICONERROR);
}

// Drops the time of day so that dates compare by whole days: 45000.75 becomes 45000, and a cheque
// due on that same day is not earlier than it.
double Hoje() {
    return std::floor(DataHoraServidor());
}

// A null field reads as empty text, so callers handle "not filled" in one way only.
std::string TextoCampo(const db::Dataset& d, const char* campo) {
    const db::Field& f = d.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}

}  // namespace

// Lays out the controls, binds them to the cheque row, wires the events and starts listening to
// the reader. The port itself is opened later, by ConfiguraLeitor when the form is shown.
TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(Component* AOwner,
                                                                           std::string name)
    : TF_DetailGrid2(AOwner, std::move(name)) {
    SetCaption("Detalhe Recebimento Cheque");
    SetBounds(0, 0, 520, 400);
    MontaBotaoBarra(ToolBar1, B_Configurar, "Configurar", "Configura o leitor de cheques");
    B_Configurar.OnClick = Bind(this, &TF_Recebimento_Titulo_Cheque_Detalhe::B_ConfigurarClick);
    PoeEntrada(Lampada, *this, 480, 48, 16, 16);
    Lampada.SetShapeKind(ShapeType::stCircle);
    Lampada.SetShowHint(true);

    WinControl& p = *this;
    RotuloEntrada(Label1, p, "Banco", 12, 72, 60);
    PoeEntrada(DBEdit1, p, 100, 68, 60, 21);
    PoeEntrada(b_banco, p, 164, 68, 21, 21);
    PoeEntrada(DBText1, p, 190, 72, 300, 13);
    RotuloEntrada(Label2, p, "Agência", 12, 96, 60);
    PoeEntrada(DBEdit2, p, 100, 92, 60, 21);
    RotuloEntrada(Label3, p, "Conta", 190, 96, 40);
    PoeEntrada(DBEdit3, p, 236, 92, 100, 21);
    RotuloEntrada(Label4, p, "Espécie", 12, 120, 60);
    PoeEntrada(DBEdit4, p, 100, 116, 60, 21);
    PoeEntrada(b_especie, p, 164, 116, 21, 21);
    PoeEntrada(DBText2, p, 190, 120, 300, 13);
    RotuloEntrada(Label5, p, "Cheque", 12, 144, 60);
    PoeEntrada(DBEdit5, p, 100, 140, 100, 21);
    RotuloEntrada(Label6, p, "Código Barra", 12, 168, 80);
    PoeEntrada(DBEdit6, p, 100, 164, 260, 21);
    PoeEntrada(b_desbloqueia, p, 364, 164, 90, 21);
    b_desbloqueia.SetCaption("&Desbloqueia");
    b_desbloqueia.SetHint("Desbloqueia o código de barras");
    for (SpeedButton* b : {&b_banco, &b_especie})
        b->SetGlyph("search");
    RotuloEntrada(Label7, p, "Vencimento Original", 12, 192, 112);
    PoeEntrada(DBDateEdit1, p, 130, 188, 100, 21);
    RotuloEntrada(Label8, p, "Vencimento", 244, 192, 70);
    PoeEntrada(DBDateEdit2, p, 320, 188, 100, 21);
    RotuloEntrada(Label9, p, "Portador", 12, 216, 60);
    PoeEntrada(DBEdit7, p, 100, 212, 300, 21);
    RotuloEntrada(Label10, p, "Valor", 12, 240, 60);
    PoeEntrada(DBEdit8, p, 100, 236, 120, 21);
    RotuloEntrada(Label11, p, "Cliente", 12, 276, 60);
    PoeEntrada(DBText3, p, 100, 276, 60, 13);
    PoeEntrada(Label_Cliente, p, 164, 276, 330, 13);
    RotuloEntrada(Label12, p, "Empenho", 12, 300, 84);
    PoeEntrada(DBText4, p, 100, 300, 60, 13);
    PoeEntrada(DBText5, p, 164, 300, 330, 13);

    const std::pair<DBEdit*, const char*> campos[] = {
        {&DBEdit1, "CODIGO_BANCO"},   {&DBEdit2, "CODIGO_AGENCIA"}, {&DBEdit3, "NUMERO_CONTA"},
        {&DBEdit4, "CODIGO_ESPECIE"}, {&DBEdit5, "NUMERO_CHEQUE"},  {&DBEdit6, "CODIGO_BARRA"},
        {&DBEdit7, "PORTADOR"},       {&DBEdit8, "VALOR"}};
    // Shown here but not typed: FormShow writes the client, the empenho code and its description,
    // NomeBanco writes BANCO, and DBEdit4Exit writes DESCRICAO_ESPECIE.
    const std::pair<DBText*, const char*> textos[] = {{&DBText1, "BANCO"},
                                                      {&DBText2, "DESCRICAO_ESPECIE"},
                                                      {&DBText3, "CODIGO_CLIENTE"},
                                                      {&DBText4, "CODIGO_EMPENHO"},
                                                      {&DBText5, "EMPENHO"}};
    // Taken once, at construction: the settlement screen must exist by then, or the controls are
    // left without a data source.
    db::DataSource* fonte =
        F_Recebimento_Titulo != nullptr ? &F_Recebimento_Titulo->DS_Cheque_Pre : nullptr;
    for (const auto& [c, f] : campos) {
        c->SetDataSource(fonte);
        c->SetDataField(f);
    }
    for (const auto& [c, f] : textos) {
        c->SetDataSource(fonte);
        c->SetDataField(f);
    }
    DBDateEdit1.SetDataSource(fonte);
    DBDateEdit1.SetDataField("VENCIMENTO_ORIGINAL");
    DBDateEdit2.SetDataSource(fonte);
    DBDateEdit2.SetDataField("VENCIMENTO");
    FirstTabField = &DBEdit1;

    DBEdit1.OnExit = Bind(this, &TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit1Exit);
    DBEdit1.OnKeyDown = [this](Component* s, Word& k, ShiftState) {
        if (k == VK_F3)
            b_bancoClick(s);
    };
    b_banco.OnClick = Bind(this, &TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick);
    DBEdit4.OnExit = Bind(this, &TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit);
    // The key does not pass through the button, so the button's enabled state has to be tested
    // here.
    DBEdit4.OnKeyDown = [this](Component* s, Word& k, ShiftState) {
        if (k == VK_F3 && b_especie.Enabled())
            b_especieClick(s);
    };
    b_especie.OnClick = Bind(this, &TF_Recebimento_Titulo_Cheque_Detalhe::b_especieClick);
    DBEdit6.OnExit = Bind(this, &TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit6Exit);
    b_desbloqueia.OnClick = Bind(this, &TF_Recebimento_Titulo_Cheque_Detalhe::b_desbloqueiaClick);
    DBDateEdit1.OnExit = Bind(this, &TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit1Exit);
    DBDateEdit2.OnExit = Bind(this, &TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit2Exit);
    OnShow = Bind(this, &TF_Recebimento_Titulo_Cheque_Detalhe::FormShow);
    // Gives the lamp its colour and hint before ConfiguraLeitor has run for the first time.
    AtualizaLampada();
    // Packets reach the cheque only while this entry is the active window.
    leitor_.Escuta([this](const std::string& linha) {
        if (App().ActiveForm() == this)
            LinhaLeitor(linha);
    });
}

// The reader is closed first because the callback given to Escuta holds this form's pointer. The
// global is cleared only when it names this instance, so destroying another one leaves it valid.
TF_Recebimento_Titulo_Cheque_Detalhe::~TF_Recebimento_Titulo_Cheque_Detalhe() {
    leitor_.Fecha();
    if (F_Recebimento_Titulo_Cheque_Detalhe == this)
        F_Recebimento_Titulo_Cheque_Detalhe = nullptr;
}

// Read-only rather than disabled, so the field can still take the focus. The flag also serves as
// state: DBEdit6Exit reads it to know whether the barcode was open for typing.
void TF_Recebimento_Titulo_Cheque_Detalhe::Bloqueia(CustomEdit& campo, bool bloqueado) {
    campo.SetReadOnly(bloqueado);
    campo.SetColor(bloqueado ? clBtnFace : clWindow);
}

// Shows the reader's state at the moment of the call only, so code that opens or closes the reader
// has to call this afterwards.
void TF_Recebimento_Titulo_Cheque_Detalhe::AtualizaLampada() {
    const bool ativo = leitor_.Ativo();
    Lampada.SetBrushColor(ativo ? clLime : clRed);
    Lampada.SetHint(ativo ? "Leitor Ativado" : "Leitor Desativado");
}

// Runs on each showing, for new and existing cheques alike. The order matters: the row is seeded
// first, then its descriptions are looked up from the seeded codes, then the one-cheque rule may
// close the form before any reader is opened.
void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow(Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    if (F_Recebimento_Titulo == nullptr || MainTable == nullptr)
        return;
    // A missing, empty or zero setting gives "Empenho"; any other number gives "Conta Contábil".
    const rtl::Variant plano = ValorConfiguracao("plano_contas_unificado");
    Label12.SetCaption(plano.IsNullOrEmpty() || plano.AsFloat() == 0 ? "Empenho"
                                                                     : "Conta Contábil");
    db::Dataset& cheque = *MainTable;
    db::Query& linhas = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    TF_Recebimento_Titulo_Cheque* dialogo = F_Recebimento_Titulo_Cheque;
    // Only a cheque being added is seeded; one being changed keeps its own client, empenho and
    // value.
    if (dialogo != nullptr && dialogo->operacao == "N" && linhas.Active() && !linhas.IsEmpty()) {
        if (cheque.State() == db::DatasetState::Browse)
            cheque.Edit();
        // Client and empenho come from the line the list currently stands on, also when several
        // lines are paid together.
        cheque.FieldByName("CODIGO_CLIENTE").SetValue(linhas.FieldByName("CODIGO_CLIENTE").Value());
        cheque.FieldByName("CODIGO_EMPENHO").SetValue(linhas.FieldByName("CODIGO_EMPENHO").Value());
        cheque.FieldByName("NUMERO_COBRANCA").SetAsFloat(0);
        // The sum runs over all lines: net values of 100.00 and 50.00 open the cheque with 150.00.
        if (mostra_valor)
            cheque.FieldByName("VALOR").SetAsFloat(SomaCampo(linhas, "VALOR_LIQUIDO").ToDouble());
    }
    const rtl::Variant empenho =
        RetornaValorCampo("VELTA_GER.Empenho", "descricao", "codigo_empenho", "",
                          cheque.FieldByName("CODIGO_EMPENHO").Value());
    // A row in browse state takes no field writes, and merely showing a cheque should not put it
    // in edit.
    if (cheque.State() != db::DatasetState::Browse)
        cheque.FieldByName("EMPENHO").SetValue(empenho);
    const rtl::Variant cliente =
        RetornaValorCampo("VELTA_FIN.Cliente", "razao_social", "codigo_cliente", "",
                          cheque.FieldByName("CODIGO_CLIENTE").Value());
    Label_Cliente.SetCaption(cliente.IsNullOrEmpty() ? "" : cliente.AsString());

    // One line may be paid by many cheques, several lines by one. With 3 lines and
    // v_total_cheques_inserido at 0 the entry opens normally; at 1, a row being inserted is
    // cancelled and the form closes, while an existing cheque stays open for changes with B_Novo
    // disabled.
    const bool umaLinha = !linhas.Active() || linhas.RecordCount() <= 1;
    if (umaLinha || F_Recebimento_Titulo->v_total_cheques_inserido < 1) {
        if (dialogo != nullptr)
            dialogo->B_Adiciona.SetEnabled(true);
        B_Novo.SetEnabled(true);
    } else if (cheque.State() == db::DatasetState::Insert) {
        // Several titles are paid by one cheque: no further cheque.
        cheque.Cancel();
        if (dialogo != nullptr)
            dialogo->B_Adiciona.SetEnabled(false);
        Close();
        return;
    } else {
        B_Novo.SetEnabled(false);
    }

    // Only the value 1 turns reader mode on; a missing setting or text that is no number counts as
    // 0.
    const rtl::Variant leitor = ValorConfiguracao("utiliza_leitor_cheque");
    utiliza_leitor_cheque =
        leitor.IsNullOrEmpty() ? 0 : static_cast<int>(rtl::StrToIntDef(leitor.AsString(), 0));
    const bool modoLeitor = utiliza_leitor_cheque == 1;
    B_Configurar.SetVisible(modoLeitor);
    Lampada.SetVisible(modoLeitor);
    // In reader mode these four values come from the reader line. LinhaLeitor writes them to the
    // dataset, so the locked controls do not stand in its way.
    for (DBEdit* c : {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit5})
        Bloqueia(*c, modoLeitor);
    b_banco.SetEnabled(!modoLeitor);
    // Without a reader the barcode is locked and cannot be unlocked, and the bank, branch, account
    // and number are typed.
    if (!modoLeitor) {
        Bloqueia(DBEdit6, true);
        b_desbloqueia.SetEnabled(false);
        return;
    }
    // Type "L" types into the barcode field, which therefore starts open and needs no unlocking.
    // For other types the field starts locked and b_desbloqueia opens it for typing by hand.
    try {
        ConfiguraLeitor();
        const bool digitado = Tipo_Leitor == "L";
        Bloqueia(DBEdit6, !digitado);
        b_desbloqueia.SetEnabled(!digitado);
    } catch (...) {
        // Reached when the reader's parameters cannot be read: the barcode stays open, so the
        // cheque can still be entered by keyboard.
        b_desbloqueia.SetEnabled(false);
        Bloqueia(DBEdit6, false);
    }
    if (DBEdit6.CanFocus())
        DBEdit6.SetFocus();
}

// Finds the reader row by company and workstation, a missing company counting as 0. A failure to
// open the reader is reported here and goes no further, so the entry remains usable.
void TF_Recebimento_Titulo_Cheque_Detalhe::ConfiguraLeitor() {
    const rtl::Variant empresa = EmpresaAtual();
    const auto parametro =
        LeParametroPeriferico(empresa.IsNullOrEmpty() ? 0 : empresa.AsFloat(), NomeEstacao());
    // Set before the reader is opened, so that FormShow can choose the barcode lock even when
    // opening fails.
    Tipo_Leitor = parametro ? parametro->tipoLeitor : std::string();
    try {
        leitor_.Configura(parametro);
    } catch (const std::exception&) {
        ErroEntrada(kMensagemConexaoLeitor);
    }
    AtualizaLampada();
}

// Without a table there is nothing to fill and the result is true, since false tells the caller
// that an error was already shown.
bool TF_Recebimento_Titulo_Cheque_Detalhe::LinhaLeitor(const std::string& linha, bool foco) {
    if (MainTable == nullptr)
        return true;
    db::Dataset& cheque = *MainTable;
    try {
        // Parsed before the row is touched: if this throws, the cheque keeps its values and its
        // state.
        const LeituraCheque l = LeLinhaCheque(linha);
        if (cheque.State() == db::DatasetState::Browse)
            cheque.Edit();
        cheque.FieldByName("CODIGO_BANCO").SetAsString(l.banco);
        // Writing the field from code does not fire DBEdit1Exit, so the name is looked up here,
        // after the code is in place.
        NomeBanco();
        cheque.FieldByName("CODIGO_AGENCIA").SetAsString(l.agencia);
        cheque.FieldByName("NUMERO_CHEQUE").SetAsString(l.cheque);
        cheque.FieldByName("NUMERO_CONTA").SetAsString(l.conta);
        cheque.FieldByName("CODIGO_BARRA").SetAsString(l.codigoBarra);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        ErroEntrada(kMensagemErroLeitura);
        return false;
    }
    // DBEdit6Exit passes foco as false, because the focus is then already on its way to another
    // control.
    if (foco && DBDateEdit1.Enabled() && DBDateEdit1.CanFocus())
        DBDateEdit1.SetFocus();
    return true;
}

// Takes a typed or keyboard-read line into the cheque, then applies the length rule. Either
// failure returns the focus to the field and aborts, which stops whatever the exit was part of.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit6Exit(Component*) {
    if (MainTable == nullptr)
        return;
    if (utiliza_leitor_cheque == 1 && !DBEdit6.ReadOnly()) {
        // A line of the wrong length is told by the length rule below; one
        // of 30 characters must be a cheque's line.
        const std::string limpo = LimpaLeituraCheque(DBEdit6.Text());
        if (rtl::Utf8Length(limpo) != kTamanhoCodigoBarraCheque) {
            if (MainTable->State() == db::DatasetState::Browse)
                MainTable->Edit();
            MainTable->FieldByName("CODIGO_BARRA").SetAsString(limpo);
        } else if (!LinhaLeitor(DBEdit6.Text(), false)) {  // the focus is leaving already
            if (DBEdit6.CanFocus())
                DBEdit6.SetFocus();
            rtl::Abort();
        }
    }
    // Checked on the stored value and only while inserting, so a cheque already saved can be left
    // whatever its barcode.
    const std::string codigo = TextoCampo(*MainTable, "CODIGO_BARRA");
    if (MainTable->State() == db::DatasetState::Insert && CodigoBarraChequeInvalido(codigo)) {
        ErroEntrada(kMensagemTamanhoCodigoBarra);
        if (DBEdit6.CanFocus())
            DBEdit6.SetFocus();
        rtl::Abort();
    }
    // Locks the field again after an accepted line, but only where b_desbloqueia can reopen it;
    // for reader type "L" that button is disabled and the field stays open.
    if (b_desbloqueia.Enabled())
        Bloqueia(DBEdit6, true);
}

// The unlocking lasts for one visit: DBEdit6Exit locks the field again once the line is accepted.
void TF_Recebimento_Titulo_Cheque_Detalhe::b_desbloqueiaClick(Component*) {
    Bloqueia(DBEdit6, false);
    DBEdit6.SetFocus();
}

// Needs MainTable set, which its callers check. In browse state the name is not written, so
// passing through the bank field does not start an edit.
void TF_Recebimento_Titulo_Cheque_Detalhe::NomeBanco() {
    db::Dataset& cheque = *MainTable;
    const rtl::Variant nome = RetornaValorCampo("VELTA_FIN.BANCO", "nome", "codigo_banco", "",
                                                cheque.FieldByName("CODIGO_BANCO").Value());
    if (cheque.State() != db::DatasetState::Browse)
        cheque.FieldByName("BANCO").SetValue(nome);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit1Exit(Component*) {
    if (MainTable != nullptr)
        NomeBanco();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick(Component*) {
    if (MainTable == nullptr)
        return;
    Owned<TF_PesquisaGlobal> p(Create<TF_PesquisaGlobal>(this));
    p->Query.SQL().SetText(
        "SELECT /*PRG#4327*/ nome \"Banco\", codigo_banco \"Código\" FROM VELTA_FIN.Banco"
        " WHERE nome LIKE :wordsearch ORDER BY 1");
    // The second column of the select, the code, is the one returned and stored in CODIGO_BANCO.
    p->ResultField = 2;
    p->WordSearch = true;
    const rtl::Variant v = p->Open();
    // Leaving the search without a choice returns before Edit, so the row is untouched.
    if (v.IsNullOrEmpty())
        return;
    if (MainTable->State() == db::DatasetState::Browse)
        MainTable->Edit();
    MainTable->FieldByName("CODIGO_BANCO").SetValue(v);
    NomeBanco();
    DBEdit1.SetFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit(Component*) {
    if (MainTable == nullptr)
        return;
    db::Dataset& cheque = *MainTable;
    const std::string codigo = TextoCampo(cheque, "CODIGO_ESPECIE");
    const rtl::Variant descricao = RetornaValorCampo("velta_fin.especie_titulo", "Descricao",
                                                     "Codigo_Especie", "", rtl::Variant(codigo));
    if (cheque.State() != db::DatasetState::Browse)
        cheque.FieldByName("DESCRICAO_ESPECIE").SetValue(descricao);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_especieClick(Component*) {
    if (MainTable == nullptr)
        return;
    // The focus moves to the field before the search opens, so it is there both after a choice and
    // after none.
    DBEdit4.SetFocus();
    Owned<TF_PesquisaGlobal> p(Create<TF_PesquisaGlobal>(this));
    p->Query.SQL().SetText(
        "SELECT /*PRG#4327*/ descricao \"Descrição\", Codigo_especie \"Código\""
        "  FROM velta_fin.especie_titulo ORDER BY descricao");
    p->ResultField = 2;
    p->WordSearch = false;
    const rtl::Variant v = p->Open();
    if (v.IsNullOrEmpty())
        return;
    if (MainTable->State() == db::DatasetState::Browse)
        MainTable->Edit();
    MainTable->FieldByName("CODIGO_ESPECIE").SetValue(v);
    // Called directly because the focus is still in DBEdit4; otherwise the description would wait
    // until the field is left.
    DBEdit4Exit(&DBEdit4);
}

// Applies to new cheques only. An empty date is refused along with a past one, while today is
// accepted.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit1Exit(Component*) {
    if (MainTable == nullptr || MainTable->State() != db::DatasetState::Insert)
        return;
    db::Dataset& cheque = *MainTable;
    const db::Field& f = cheque.FieldByName("VENCIMENTO_ORIGINAL");
    if (f.IsNull() || std::floor(f.AsDateTime()) < Hoje()) {
        ErroEntrada(kVencimentoAnterior);
        if (DBDateEdit1.CanFocus())
            DBDateEdit1.SetFocus();
        rtl::Abort();
    }
    // The due date follows the original one on each accepted exit, so a different VENCIMENTO has
    // to be entered after this field is left. The time is dropped: 45000.9 is stored as 45000.
    cheque.FieldByName("VENCIMENTO").SetAsDateTime(std::floor(f.AsDateTime()));
}

// Differs from the original due date in two ways: an empty value passes, and the check also covers
// existing cheques, whatever the row's state.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit2Exit(Component*) {
    if (MainTable == nullptr)
        return;
    const db::Field& f = MainTable->FieldByName("VENCIMENTO");
    if (!f.IsNull() && std::floor(f.AsDateTime()) < Hoje()) {
        ErroEntrada(kVencimentoAnterior);
        if (DBDateEdit2.CanFocus())
            DBDateEdit2.SetFocus();
        rtl::Abort();
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_ConfigurarClick(Component*) {
    try {
        // Read before the reader is closed, so that cancelling the dialog can reopen it with the
        // same settings.
        const velta::os::SerialSettings atuais = leitor_.Settings();
        leitor_.Fecha();
        Owned<TF_ConfiguraLeitorCheque> dialogo(Create<TF_ConfiguraLeitorCheque>(this));
        dialogo->Mostra(atuais);
        leitor_.Abre(dialogo->ShowModal() == mrOk ? dialogo->Configuracao() : atuais);
    } catch (...) {
        // The reader stays as it is: the lamp tells.
    }
    AtualizaLampada();
}

// A savepoint of the cheque dialog's work, never a commit of it.
void TF_Recebimento_Titulo_Cheque_Detalhe::Grava() {
    // Comes before the write, so an abort raised in it leaves the cheque unsaved.
    ExecutaOnExit();
    GravaNoTrabalho(*MainTable);
    // This label is not bound to the row, so it has to be cleared by hand.
    Label_Cliente.SetCaption("");
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_NovoClick(Component* Sender) {
    TF_DetailGrid2::B_NovoClick(Sender);
    Label_Cliente.SetCaption("");
    // FormShow tests this "N" before it seeds the row from the lines.
    if (F_Recebimento_Titulo_Cheque != nullptr)
        F_Recebimento_Titulo_Cheque->operacao = "N";
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ExcluiCheque(db::Query& MTable) {
    if (PerguntaExcluir() != IDYES)
        return;
    // The table is switched only after the user confirms; a refused question leaves MainTable as
    // it was. It then keeps pointing at MTable, which must outlive its use here.
    MainTable = &MTable;
    ExcluiNoTrabalho(MTable);
}

VELTA_REGISTER_FORM(TF_Recebimento_Titulo_Cheque_Detalhe)
