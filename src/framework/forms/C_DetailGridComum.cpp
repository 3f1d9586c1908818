#include "framework/forms/C_DetailGridComum.h"

#include <algorithm>
#include <utility>

#include "framework/C_Permissoes.h"
#include "framework/forms/C_Global_Form.h"
#include "framework/forms/C_TeclaEnter.h"
#include "framework/global/SqlText.h"
#include "framework/search/C_Filter.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"

using namespace velta::ui;
using velta::db::DatasetState;

namespace {

const char* const kConfirmacao = ".:: Confirmação ::.";

}  // namespace

TDetailGridComum::TDetailGridComum(Component* AOwner, std::string name, TTextos textos)
    : Form(AOwner, std::move(name)), textos_(std::move(textos)) {
    AjustaFormularioBase(*this);
    SetKeyPreview(true);
    MontaBarraFerramentas(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    MontaBotaoBarra(ToolBar1, B_Novo, "&Novo", textos_.dicaNovo);
    MontaBotaoBarra(ToolBar1, B_Grava, "&Grava", textos_.dicaGrava);
    MontaBotaoBarra(ToolBar1, B_Sair, "&Sair", textos_.dicaSair);

    Novo1.SetCaption("&Novo");
    Novo1.SetShortCut(ShortCut(VK_INSERT, 0));
    Grava1.SetCaption("&Grava");
    Grava1.SetShortCut(ShortCut('S', ssCtrl));
    N1.SetCaption("-");
    Sair1.SetCaption("&Sair");
    Sair1.SetShortCut(ShortCut(VK_ESCAPE, 0));
    for (MenuItem* item : {&Novo1, &Grava1, &N1, &Sair1})
        PopupMenu1.Add(item);
    SetPopupMenu(&PopupMenu1);

    Adiciona1.SetCaption("&Adiciona");
    Adiciona1.SetShortCut(ShortCut(VK_INSERT, 0));
    Modifica1.SetCaption("&Modifica");
    Modifica1.SetShortCut(textos_.atalhoModifica);
    Exclui1.SetCaption("&Exclui");
    Exclui1.SetShortCut(ShortCut(VK_DELETE, ssCtrl));
    for (MenuItem* item : {&Adiciona1, &Modifica1, &Exclui1})
        PopupMenu2.Add(item);

    B_Novo.OnClick = Bind(this, &TDetailGridComum::B_NovoClick);
    B_Grava.OnClick = Bind(this, &TDetailGridComum::B_GravaClick);
    B_Sair.OnClick = Bind(this, &TDetailGridComum::B_SairClick);
    Novo1.OnClick = Bind(this, &TDetailGridComum::Novo1Click);
    Grava1.OnClick = Bind(this, &TDetailGridComum::Grava1Click);
    Sair1.OnClick = Bind(this, &TDetailGridComum::Sair1Click);
    OnActivate = Bind(this, &TDetailGridComum::FormActivate);
    OnClose = [this](Component* Sender, CloseAction& Action) { FormClose(Sender, Action); };
    OnCreate = Bind(this, &TDetailGridComum::FormCreate);
    OnKeyPress = Bind(this, &TDetailGridComum::FormKeyPress);
    OnShow = Bind(this, &TDetailGridComum::FormShow);
}

// ---- operations ------------------------------------------------------------

void TDetailGridComum::LeRestricoes() {
    LePermissoes().Copia(NO_Insert, NO_Update, NO_Delete);
}

void TDetailGridComum::RestauraOnShow() {
    if (!OnShow && onShowSuspenso_)
        OnShow = std::move(onShowSuspenso_);
    onShowSuspenso_ = nullptr;
}

void TDetailGridComum::DesfazBloqueio() {
    RestauraOnShow();
    for (const TControleSalvo& salvo : salvos_) {
        if (auto* grade = dynamic_cast<DBGrid*>(salvo.controle))
            grade->SetReadOnly(salvo.estado);
        else if (auto* item = dynamic_cast<MenuItem*>(salvo.controle))
            item->SetEnabled(salvo.estado);
        else if (auto* botao = dynamic_cast<Control*>(salvo.controle))
            botao->SetEnabled(salvo.estado);
    }
    salvos_.clear();
}

void TDetailGridComum::AplicaBloqueio() {
    if (OnShow) {
        onShowSuspenso_ = std::move(OnShow);
        OnShow = nullptr;
    }
    for (Component* c : ComponentList()) {
        // A control locked by an earlier arming keeps the state it had
        // before the first lock, so that NovoRegistro restores it.
        const bool jaSalvo = std::any_of(salvos_.begin(), salvos_.end(),
                                         [c](const TControleSalvo& s) { return s.controle == c; });
        if (jaSalvo)
            continue;
        const std::string classe = c->ClassName();
        if (classe == "TSpeedButton" && c != &B_Sair) {
            auto* botao = static_cast<SpeedButton*>(c);
            salvos_.push_back({c, classe, botao->Enabled()});
            botao->SetEnabled(false);
        } else if (classe == "TMenuItem" && c != &Sair1) {
            auto* item = static_cast<MenuItem*>(c);
            salvos_.push_back({c, classe, item->Enabled()});
            item->SetEnabled(false);
        } else if (classe == "TDBGrid") {
            auto* grade = static_cast<DBGrid*>(c);
            salvos_.push_back({c, classe, grade->ReadOnly()});
            grade->SetReadOnly(true);
        }
    }
}

bool TDetailGridComum::Editando() const {
    return MainTable != nullptr &&
           (MainTable->State() == DatasetState::Edit || MainTable->State() == DatasetState::Insert);
}

void TDetailGridComum::CancelaSeEditando() {
    if (Editando())
        MainTable->Cancel();
}

void TDetailGridComum::NovoRegistro(velta::db::Query& MTable) {
    MainTable = &MTable;
    LeRestricoes();
    DesfazBloqueio();
    SaveObjectsNow = false;
    Novo();
    // A refusal while the screen is being shown aborts the opening: the
    // record does not stay in edit behind the list.
    try {
        ShowModal();
    } catch (...) {
        CancelaSeEditando();
        throw;
    }
    CancelaSeEditando();
}

void TDetailGridComum::AlteraRegistro(velta::db::Query& MTable) {
    MainTable = &MTable;
    LeRestricoes();
    RestauraOnShow();
    SaveObjectsNow = NO_Update;
    Altera();
    // A refusal while the screen is being shown aborts the opening: the
    // record does not stay in edit behind the list.
    try {
        ShowModal();
    } catch (...) {
        CancelaSeEditando();
        throw;
    }
    CancelaSeEditando();
}

void TDetailGridComum::ConsultaRegistro(velta::db::Query& MTable) {
    MainTable = &MTable;
    Control* const botoes[] = {&B_Grava, &B_Novo};
    MenuItem* const itens[] = {&Grava1, &Novo1};
    const bool antes[] = {B_Grava.Enabled(), B_Novo.Enabled(), Grava1.Enabled(), Novo1.Enabled()};
    auto devolve = [&] {
        for (int i = 0; i < 2; ++i) {
            botoes[i]->SetEnabled(textos_.consultaRestauraEstados ? antes[i] : true);
            itens[i]->SetEnabled(textos_.consultaRestauraEstados ? antes[i + 2] : true);
        }
    };
    for (int i = 0; i < 2; ++i) {
        botoes[i]->SetEnabled(false);
        itens[i]->SetEnabled(false);
    }
    try {
        ShowModal();
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}

void TDetailGridComum::Novo() {
    MainTable->Insert();
}

void TDetailGridComum::Altera() {
    MainTable->Edit();
}

void TDetailGridComum::Cancela() {
    if (Editando())
        MainTable->Cancel();
    // With no cached change left, the rows stay as they are: the controls
    // were shown the record again by the cancel itself.
    if (MainTable->UpdatesPending())
        MainTable->CancelUpdates();
}

void TDetailGridComum::GravaRegistro() {
    velta::db::Database& banco = MainTable->GetDatabase();
    try {
        if (!banco.InTransaction())
            banco.StartTransaction();
        MainTable->Post();
        MainTable->ApplyUpdates();
        if (OnCommit)
            OnCommit(false);
        if (banco.InTransaction())
            banco.Commit();
    } catch (...) {
        if (banco.InTransaction())
            banco.Rollback();
        MainTable->Edit();
        throw;
    }
    MainTable->CommitUpdates();
}

int TDetailGridComum::PerguntaExcluir() {
    return MessageBox(TextoExcluir(), kConfirmacao, MB_YESNO | MB_ICONQUESTION);
}

void TDetailGridComum::ExcluiRegistroCorrente(velta::db::Query& MTable, int resposta) {
    if (resposta != IDYES)
        return;
    MainTable = &MTable;
    velta::db::Database& banco = MainTable->GetDatabase();
    try {
        if (!banco.InTransaction())
            banco.StartTransaction();
        MainTable->Delete();
        MainTable->ApplyUpdates();
        if (OnCommit)
            OnCommit(true);
        if (banco.InTransaction())
            banco.Commit();
    } catch (...) {
        if (banco.InTransaction())
            banco.Rollback();
        Cancela();
        throw;
    }
    MainTable->CommitUpdates();
}

void TDetailGridComum::PerguntaSeAlterado(CloseAction& Action, const std::function<void()>& grava) {
    const bool pendente = MainTable->UpdatesPending() || RegistroAlterado(MainTable);
    if (!pendente)
        return;
    switch (MessageBox(TextoGravar(), kConfirmacao, MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            try {
                grava();
            } catch (const std::exception& erro) {
                Action = CloseAction::caNone;
                App().HandleException(erro, this);
            }
            break;
        case IDNO:
            Cancela();
            break;
        default:
            Action = CloseAction::caNone;
            break;
    }
}

void TDetailGridComum::ExecutaOnExitBase(bool qualquerControle) {
    WinControl* focado = ActiveControl();
    if (focado == nullptr)
        return;
    auto* edit = dynamic_cast<DBEdit*>(focado);
    if (edit == nullptr && !qualquerControle)
        return;
    NotifyEvent saida;
    if (edit != nullptr)
        saida = std::exchange(edit->OnExit, nullptr);
    try {
        SetActiveControl(nullptr);
        if (saida)
            saida(edit);
    } catch (...) {
        if (edit != nullptr)
            edit->OnExit = std::move(saida);
        throw;
    }
    if (edit != nullptr)
        edit->OnExit = std::move(saida);
    if (focado->CanFocus())
        focado->SetFocus();
}

void TDetailGridComum::ExecutaOnShow() {
    if (OnShow)
        OnShow(this);
}

// ---- handlers ----------------------------------------------------------------

void TDetailGridComum::B_SairClick(Component* Sender) {
    (void)Sender;
    Close();
}

void TDetailGridComum::Novo1Click(Component* Sender) {
    (void)Sender;
    B_Novo.Click();
}

void TDetailGridComum::Grava1Click(Component* Sender) {
    (void)Sender;
    B_Grava.Click();
}

void TDetailGridComum::Sair1Click(Component* Sender) {
    (void)Sender;
    B_Sair.Click();
}

void TDetailGridComum::FormShow(Component* Sender) {
    (void)Sender;
    if (FirstTabField != nullptr && FirstTabField->Enabled() && FirstTabField->CanFocus())
        FirstTabField->SetFocus();
}

void TDetailGridComum::FormCreate(Component* Sender) {
    (void)Sender;
    OnCommit = [](bool) {};
}

void TDetailGridComum::FormActivate(Component* Sender) {
    (void)Sender;
    if (!SaveObjectsNow)
        return;
    AplicaBloqueio();
    SaveObjectsNow = false;
}

void TDetailGridComum::FormKeyPress(Component* Sender, KeyChar& Key) {
    (void)Sender;
    TrataEnterBase(*this, Key, TEnterNoMemo::FicaNoMemo);
}
