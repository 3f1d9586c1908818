#include "receivables/liquidacao/U_Recebimento_Titulo_Banco_Detalhe.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "receivables/liquidacao/ValoresBaixa.h"

using namespace velta;
using namespace velta::ui;
using velta::rtl::Currency;

TF_Recebimento_Titulo_Banco_Detalhe* F_Recebimento_Titulo_Banco_Detalhe = nullptr;

namespace {

void Posiciona(Control& c, WinControl& pai, int x, int y, int w, int h) {
    c.SetParent(&pai);
    c.SetBounds(x, y, w, h);
}

template <class T>
void Liga(T& c, const char* campo) {
    c.SetDataSource(F_Recebimento_Titulo != nullptr ? &F_Recebimento_Titulo->DS_Recebimento_Titulo
                                                    : nullptr);
    c.SetDataField(campo);
}

template <class T>
void Habilita(T& c, bool sim) {
    c.SetEnabled(sim);
    c.SetColor(sim ? clWindow : clBtnFace);
}

Currency Quantia(db::Dataset& d, const char* campo) {
    const db::Field& f = d.FieldByName(campo);
    return f.IsNull() ? Currency() : Currency::FromDouble(f.AsFloat());
}

// A computed amount is written only when it changes, so a line left as it
// was stays unchanged.
void Escreve(db::Dataset& d, const char* campo, Currency valor) {
    if (Quantia(d, campo) == valor && !d.FieldByName(campo).IsNull())
        return;
    if (d.State() == db::DatasetState::Browse)
        d.Edit();
    d.FieldByName(campo).SetAsFloat(valor.ToDouble());
}

// The accounts a company may use: its own, and those of the companies it is
// a branch of.
constexpr const char* kFiltroEmpresa =
    "(CODIGO_EMPRESA = :empresa OR CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELTA_FIS.FILIAL"
    " WHERE CODIGO_EMPRESA_FILIAL = :empresa))";

struct TLinhaConta {
    const char* valor;
    const char* conta;
    const char* permiteConta;
    const char* permiteValor;
    const char* falta;
};

constexpr TLinhaConta kLinhas[] = {
    {"ACRESCIMO1", "CONTA_CA1", "REC_ACRESCIMO1_PERMITE_CONTA", "REC_ACRESCIMO1_PERMITE_VALOR",
     "Falta Conta Acréscimo 1 !"},
    {"ACRESCIMO2", "CONTA_CA2", "REC_ACRESCIMO2_PERMITE_CONTA", "REC_ACRESCIMO2_PERMITE_VALOR",
     "Falta Conta Acréscimo 2 !"},
    {"DESCONTO1", "CONTA_CD1", "REC_DESCONTO1_PERMITE_CONTA", "REC_DESCONTO1_PERMITE_VALOR",
     "Falta Conta Desconto 1 !"},
    {"DESCONTO2", "CONTA_CD2", "REC_DESCONTO2_PERMITE_CONTA", "REC_DESCONTO2_PERMITE_VALOR",
     "Falta Conta Desconto 2 !"},
};

}  // namespace

TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(Component* AOwner,
                                                                         std::string name)
    : TF_DetailGrid2(AOwner, std::move(name)) {
    SetCaption("Detalhes Recebimento Título");
    SetBounds(0, 0, 560, 400);
    Posiciona(LabelTitulo, *this, 8, 48, 400, 13);
    const struct {
        Label& l;
        DBText& t;
        const char* legenda;
        const char* campo;
        int x;
    } textos[] = {{Label1, DBText1, "Vencimento", "DATA_VENCIMENTO", 8},
                  {Label2, DBText2, "Valor", "VALOR", 140},
                  {Label3, DBText3, "Valor Aberto", "VALOR_ABERTO", 272}};
    for (const auto& t : textos) {
        Posiciona(t.l, *this, t.x, 68, 120, 13);
        t.l.SetCaption(t.legenda);
        Posiciona(t.t, *this, t.x, 84, 120, 13);
        Liga(t.t, t.campo);
    }
    Posiciona(Label4, *this, 8, 106, 80, 13);
    Label4.SetCaption("Data");
    Posiciona(AdrockDBDateTimeEdit1, *this, 8, 122, 100, 21);
    Liga(AdrockDBDateTimeEdit1, "DATA");
    Habilita(AdrockDBDateTimeEdit1, false);
    Posiciona(RadioButton1, *this, 120, 106, 70, 17);
    RadioButton1.SetCaption("&Bruto");
    RadioButton1.SetChecked(true);
    Posiciona(DBEdit1, *this, 120, 122, 100, 21);
    Liga(DBEdit1, "VALOR_BRUTO");
    Posiciona(RadioButton2, *this, 232, 106, 70, 17);
    RadioButton2.SetCaption("&Líquido");
    Posiciona(DBEdit6, *this, 232, 122, 100, 21);
    Liga(DBEdit6, "VALOR_LIQUIDO");
    for (RadioButton* r : {&RadioButton1, &RadioButton2})
        r->OnClick = [this](Component*) { Verifica_Opcao(); };

    const struct {
        Label& l;
        DBEdit& valor;
        DBEdit& conta;
        SpeedButton& b;
        Label& desc;
        const char* legenda;
        int i;
    } linhas[] = {{Label5, DBEdit7, DBEdit2, SpeedButton1, LabelCA1, "Acréscimo 1", 0},
                  {Label6, DBEdit8, DBEdit3, SpeedButton2, LabelCA2, "Acréscimo 2", 1},
                  {Label7, DBEdit9, DBEdit4, SpeedButton3, LabelCD1, "Desconto 1", 2},
                  {Label8, DBEdit10, DBEdit5, SpeedButton4, LabelCD2, "Desconto 2", 3}};
    for (const auto& l : linhas) {
        const int y = 156 + 30 * l.i;
        Posiciona(l.l, *this, 8, y + 4, 80, 13);
        l.l.SetCaption(l.legenda);
        Posiciona(l.valor, *this, 90, y, 90, 21);
        Liga(l.valor, kLinhas[l.i].valor);
        Posiciona(l.conta, *this, 188, y, 90, 21);
        Liga(l.conta, kLinhas[l.i].conta);
        Posiciona(l.b, *this, 282, y, 21, 21);
        l.b.SetHint("Pesquisa conta contábil");
        Posiciona(l.desc, *this, 308, y + 4, 240, 13);
        l.desc.SetCaption("-");
        const std::string campo = kLinhas[l.i].conta;
        DBEdit* conta = &l.conta;
        l.b.OnClick = [this, conta, campo](Component*) { PesquisaConta(*conta, campo); };
        l.conta.OnKeyDown = [this, conta, campo](Component*, Word& k, ShiftState) {
            if (k == VK_F3 && conta->Enabled())
                PesquisaConta(*conta, campo);
        };
        l.conta.OnExit = [this, campo](Component*) { DescricaoConta(campo); };
        l.valor.OnExit = [this](Component*) { Atualiza_Valor(); };
    }
    for (DBEdit* e : {&DBEdit1, &DBEdit6})
        e->OnExit = [this](Component*) { Atualiza_Valor(); };
    Posiciona(Label9, *this, 8, 278, 80, 13);
    Label9.SetCaption("Observação");
    Posiciona(DBMemo1, *this, 8, 294, 540, 60);
    Liga(DBMemo1, "OBSERVACAO");
    OnShow = Bind(this, &TF_Recebimento_Titulo_Banco_Detalhe::FormShow);
}

TF_Recebimento_Titulo_Banco_Detalhe::~TF_Recebimento_Titulo_Banco_Detalhe() {
    if (F_Recebimento_Titulo_Banco_Detalhe == this)
        F_Recebimento_Titulo_Banco_Detalhe = nullptr;
}

bool TF_Recebimento_Titulo_Banco_Detalhe::Devolucao() const {
    return F_Recebimento_Titulo != nullptr && F_Recebimento_Titulo->devolucao;
}

double TF_Recebimento_Titulo_Banco_Detalhe::Empresa() const {
    return F_Recebimento_Titulo != nullptr ? F_Recebimento_Titulo->EmpresaBaixa() : 0;
}

void TF_Recebimento_Titulo_Banco_Detalhe::FormShow(Component* Sender) {
    DBEdit6.SetEnabled(true);
    if (AdrockDBDateTimeEdit1.Enabled())
        FirstTabField = &AdrockDBDateTimeEdit1;
    else
        FirstTabField = RadioButton1.Checked() ? static_cast<WinControl*>(&DBEdit1) : &DBEdit6;
    B_Novo.SetEnabled(false);
    Novo1.SetEnabled(false);
    Verifica_Opcao();
    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(Empresa());
    const auto parametros = framework::FirstRow(
        "SELECT /*PRG#4327*/ * FROM VELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA", p);
    DBEdit* contas[] = {&DBEdit2, &DBEdit3, &DBEdit4, &DBEdit5};
    SpeedButton* botoes[] = {&SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4};
    DBEdit* valores[] = {&DBEdit7, &DBEdit8, &DBEdit9, &DBEdit10};
    for (int i = 0; i < 4; ++i) {
        auto liga = [&](const char* coluna) {
            if (!parametros)
                return false;
            const rtl::Variant& v = parametros->Field(coluna);
            return !v.IsNullOrEmpty() && v.AsFloat() == 1;
        };
        const bool conta = liga(kLinhas[i].permiteConta);
        Habilita(*contas[i], conta);
        botoes[i]->SetEnabled(conta);
        Habilita(*valores[i], liga(kLinhas[i].permiteValor));
        DescricaoConta(kLinhas[i].conta);
    }
    if (MainTable != nullptr && MainTable->Active())
        LabelTitulo.SetCaption(MainTable->FieldByName("CODIGO_ESPECIE").AsString() + " - " +
                               MainTable->FieldByName("NUMERO_TITULO").AsString());
    TF_DetailGrid2::FormShow(Sender);
}

void TF_Recebimento_Titulo_Banco_Detalhe::Verifica_Opcao() {
    const bool bruto = RadioButton1.Checked();
    DBEdit1.SetEnabled(bruto);
    DBEdit1.SetColor(bruto ? clWindow : clMenu);
    DBEdit6.SetEnabled(!bruto);
    DBEdit6.SetColor(bruto ? clMenu : clWindow);
}

void TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor() {
    if (MainTable == nullptr || !MainTable->Active() || MainTable->IsEmpty())
        return;
    db::Dataset& d = *MainTable;
    liquidacao::TValoresBaixa v;
    v.bruto = Quantia(d, "VALOR_BRUTO");
    v.liquido = Quantia(d, "VALOR_LIQUIDO");
    v.acrescimo1 = Quantia(d, "ACRESCIMO1");
    v.acrescimo2 = Quantia(d, "ACRESCIMO2");
    v.desconto1 = Quantia(d, "DESCONTO1");
    v.desconto2 = Quantia(d, "DESCONTO2");
    if (RadioButton1.Checked())
        Escreve(d, "VALOR_LIQUIDO", liquidacao::LiquidoDoBruto(v));
    else
        Escreve(d, "VALOR_BRUTO", liquidacao::BrutoDoLiquido(v));
}

void TF_Recebimento_Titulo_Banco_Detalhe::DescricaoConta(const std::string& campo) {
    Label* rotulos[] = {&LabelCA1, &LabelCA2, &LabelCD1, &LabelCD2};
    for (int i = 0; i < 4; ++i) {
        if (campo != kLinhas[i].conta)
            continue;
        std::string texto;
        if (MainTable != nullptr && MainTable->Active() && !MainTable->IsEmpty() &&
            !MainTable->FieldByName(campo).IsNull()) {
            db::Params p;
            p.CreateParam("conta").SetValue(MainTable->FieldByName(campo).Value());
            p.CreateParam("empresa").SetAsFloat(Empresa());
            const auto linha = framework::FirstRow(
                std::string("SELECT /*PRG#4327*/ DESCRICAO FROM VELTA_FIS.CONTA_CONTABIL"
                            " WHERE CONTA = :conta AND ") +
                    kFiltroEmpresa,
                p);
            if (linha)
                texto = linha->Field("DESCRICAO").AsString();
        }
        rotulos[i]->SetCaption(texto);
    }
}

void TF_Recebimento_Titulo_Banco_Detalhe::PesquisaConta(DBEdit& edit, const std::string& campo) {
    edit.SetFocus();
    Owned<TF_PesquisaGlobal> pesquisa(Create<TF_PesquisaGlobal>(this));
    pesquisa->Query.SQL().SetText(
        std::string("SELECT /*PRG#4327*/ DESCRICAO \"Descrição\", CONTA \"Conta Contábil\""
                    "  FROM VELTA_FIS.CONTA_CONTABIL WHERE DESCRICAO LIKE :wordsearch AND ") +
        kFiltroEmpresa + " ORDER BY 1");
    pesquisa->Query.ParamByName("empresa").SetAsFloat(Empresa());
    pesquisa->ResultField = 2;
    pesquisa->WordSearch = true;
    const rtl::Variant conta = pesquisa->Open();
    if (conta.IsNullOrEmpty() || MainTable == nullptr)
        return;
    if (MainTable->State() == db::DatasetState::Browse)
        MainTable->Edit();
    MainTable->FieldByName(campo).SetValue(conta);
    DescricaoConta(campo);
}

void TF_Recebimento_Titulo_Banco_Detalhe::Grava() {
    ExecutaOnExit();
    Atualiza_Valor();
    db::Dataset& d = *MainTable;
    if (d.State() == db::DatasetState::Browse)
        d.Edit();
    d.FieldByName("ACRESCIMOS")
        .SetAsFloat((Quantia(d, "ACRESCIMO1") + Quantia(d, "ACRESCIMO2")).ToDouble());
    d.FieldByName("DESCONTOS")
        .SetAsFloat((Quantia(d, "DESCONTO1") + Quantia(d, "DESCONTO2")).ToDouble());
    DBEdit* contas[] = {&DBEdit2, &DBEdit3, &DBEdit4, &DBEdit5};
    for (int i = 0; i < 4; ++i) {
        if (Quantia(d, kLinhas[i].valor) > Currency() && rtl::Trim(contas[i]->Text()).empty()) {
            MessageBox(kLinhas[i].falta, ".:: Advertência ::.", MB_OK | MB_ICONERROR);
            rtl::Abort();
        }
    }
    if (Devolucao())
        return;
    db::Database& banco = MainTable->GetDatabase();
    if (!banco.InTransaction()) {
        TF_DetailGrid2::Grava();
        return;
    }
    // Inside the cheque dialog's work: a savepoint of it, never a commit.
    try {
        db::Database::Savepoint ponto(banco);
        MainTable->Post();
        MainTable->ApplyUpdates();
        ponto.Keep();
    } catch (...) {
        MainTable->Edit();
        throw;
    }
    MainTable->CommitUpdates();
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_GravaClick(Component*) {
    Grava();
    SetTag(1);
    Close();
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_SairClick(Component* Sender) {
    ExecutaOnExit();
    Atualiza_Valor();
    SetTag(0);
    TF_DetailGrid2::B_SairClick(Sender);
}

void TF_Recebimento_Titulo_Banco_Detalhe::FormClose(Component* Sender, CloseAction& Action) {
    if (Devolucao())
        return;
    TF_DetailGrid2::FormClose(Sender, Action);
}

void TF_Recebimento_Titulo_Banco_Detalhe::ExcluiLinha(db::Query& MTable) {
    db::Database& banco = MTable.GetDatabase();
    if (!banco.InTransaction()) {
        ExcluiRegistro(MTable);
        return;
    }
    if (PerguntaExcluir() != IDYES)
        return;
    MainTable = &MTable;
    try {
        db::Database::Savepoint ponto(banco);
        MTable.Delete();
        MTable.ApplyUpdates();
        ponto.Keep();
    } catch (...) {
        MTable.CancelUpdates();
        throw;
    }
    MTable.CommitUpdates();
}

VELTA_REGISTER_FORM(TF_Recebimento_Titulo_Banco_Detalhe)
