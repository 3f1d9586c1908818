/*
 * Switches the controls of a screen between usable and locked, orders toolbar buttons, moves the
 * focus to a field and exports a grid to Excel. Two families of walks descend through the child
 * controls: the enabling walks use a kind cached on each control and change its enabled or
 * read-only state, while the editing walk also sets colour and tab stop through
 * HabilitaEdicaoControle. The export asks for a file name first and picks the format by its
 * extension.
 */
#include "framework/global/Controls.h"

#include <typeinfo>
#include <vector>

#include "platform/os/Files.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace velta::ui;

namespace {

template <class... Kinds>
bool EUmDe(const Control& c) {
    return ((dynamic_cast<const Kinds*>(&c) != nullptr) || ...);
}

// Compares the exact class, unlike EUmDe, which also accepts descendants. A class derived from
// Edit passes EUmDe<Edit> and fails here.
template <class... Kinds>
bool ExatamenteUmDe(const Control& c) {
    return ((typeid(c) == typeid(Kinds)) || ...);
}

bool EdicaoSimples(const Control& c) {
    return EUmDe<Edit, DBEdit>(c);
}

bool OutraEdicao(const Control& c) {
    return !EdicaoSimples(c) && EUmDe<CustomEdit>(c);
}

// The switchable kinds; the marked walk leaves out the kit's data-aware spin
// edit.
bool Comutavel(const Control& c, bool comSpinDoKit) {
    return EUmDe<Button, SpeedButton, RadioGroup, CheckBox, DBCheckBox, KitRadioGroup,
                 KitDBRadioGroup, KitDateEdit, KitDBDateEdit, DBLookupComboBox, KitDBCurrencyEdit,
                 KitGrid, KitDBCheckBox>(c) ||
           (comSpinDoKit && EUmDe<KitDBSpinEdit>(c));
}

bool ContainerComFilhos(const Control& c, int minimo) {
    const auto* w = dynamic_cast<const WinControl*>(&c);
    return w != nullptr && w->ControlCount() >= minimo;
}

// What the enabling walks need of a control's kind, told apart once per
// control (a walk over a whole screen would cast each control some twenty
// times, every time the screen is set up).
enum : unsigned {
    kEspecieConhecida = 1,
    kEspecieContainer = 2,
    kEspecieEdicaoSimples = 4,
    kEspecieOutraEdicao = 8,
    kEspecieComutavel = 16,
    kEspecieSpinDoKit = 32,
};

unsigned EspecieHabilitacao(const Control& c) {
    // The first bit is set in every computed kind, so 0 can only mean not computed yet. A simple
    // edit that is also a WinControl is stored as 1 + 2 + 4 = 7 and needs no further casts.
    if (const unsigned conhecida = c.EnablingKind(); conhecida != 0)
        return conhecida;
    unsigned especie = kEspecieConhecida;
    if (EUmDe<WinControl>(c))
        especie |= kEspecieContainer;
    if (EdicaoSimples(c))
        especie |= kEspecieEdicaoSimples;
    else if (OutraEdicao(c))
        especie |= kEspecieOutraEdicao;
    // The kit's spin edit is kept out of this bit and given its own, so one cached value serves
    // both walks.
    if (Comutavel(c, false))
        especie |= kEspecieComutavel;
    if (EUmDe<KitDBSpinEdit>(c))
        especie |= kEspecieSpinDoKit;
    c.SetEnablingKind(especie);
    return especie;
}

bool ContainerDaHabilitacao(const Control& c) {
    return (EspecieHabilitacao(c) & kEspecieContainer) != 0 &&
           static_cast<const WinControl&>(c).ControlCount() >= 1;
}

// What enabling or disabling does to one control of the walk.
void Aplica(Control& c, bool flag, bool comSpinDoKit) {
    const unsigned especie = EspecieHabilitacao(c);
    // Simple edits become read-only instead of disabled, so their Enabled state does not change.
    if (especie & kEspecieEdicaoSimples)
        static_cast<CustomEdit&>(c).SetReadOnly(!flag);
    else if ((especie & (kEspecieOutraEdicao | kEspecieComutavel)) != 0 ||
             (comSpinDoKit && (especie & kEspecieSpinDoKit) != 0))
        c.SetEnabled(flag);
}

// The children of a container as they are now (the walk may not change the
// list, but a copy keeps it safe).
std::vector<Control*> Filhos(WinControl& container) {
    return container.ControlList();
}

// Read-only state, tab stop and colour of the editable kinds.
template <class T>
void Edicao(Control& c, bool editavel, bool mantemTab, bool habilita) {
    auto& controle = dynamic_cast<T&>(c);
    if (editavel) {
        if (habilita)
            controle.SetEnabled(true);
        controle.SetReadOnly(false);
        controle.SetTabStop(true);
        controle.SetColor(clWhite);
    } else {
        // Enabled is not touched when locking, so a memo, which also keeps its tab stop, can still
        // be reached and scrolled.
        controle.SetReadOnly(true);
        if (!mantemTab)
            controle.SetTabStop(false);
        controle.SetColor(clMenu);
    }
}

}  // namespace

void HabilitaControles(WinControl& container, bool flag) {
    for (Control* filho : Filhos(container)) {
        if (ContainerDaHabilitacao(*filho))
            HabilitaControles(static_cast<WinControl&>(*filho), flag);
        // Applied to containers too, after their children, so a container of a switchable kind is
        // itself switched.
        Aplica(*filho, flag, true);
    }
}

void HabilitaControlesMarcados(WinControl& container, bool flag, int marcador) {
    for (Control* filho : Filhos(container)) {
        if (ContainerDaHabilitacao(*filho))
            HabilitaControlesMarcados(static_cast<WinControl&>(*filho), flag, marcador);
        // Disabling marks the controls that were enabled and skips the rest; enabling touches only
        // marked ones. With marker 99, an enabled button is tagged and disabled, one already
        // disabled is left alone, and the later enabling brings back just the first. The marker
        // replaces the control's previous tag and stays after enabling.
        if (!flag) {
            if (filho->Enabled())
                filho->SetTag(marcador);
            else
                continue;
        } else if (filho->Tag() != marcador) {
            continue;
        }
        Aplica(*filho, flag, false);
    }
}

void HabilitaEdicaoTela(WinControl& container, int flag) {
    for (Control* filho : Filhos(container)) {
        Control& c = *filho;
        // A control with two or more children is descended into and not changed itself; with fewer
        // it is handled by its kind. The flag is not a plain boolean: with 2, edits become
        // editable and database radio groups writable, yet buttons are disabled, as they need
        // exactly 1.
        if (ContainerComFilhos(c, 2)) {
            HabilitaEdicaoTela(dynamic_cast<WinControl&>(c), flag);
        } else if (EdicaoSimples(c) || OutraEdicao(c)) {
            HabilitaEdicaoControle(c, flag);
        } else if (EUmDe<Button, SpeedButton, RadioGroup, CheckBox, DBCheckBox, KitRadioGroup>(c)) {
            c.SetEnabled(flag == 1);
        } else if (auto* grupo = dynamic_cast<KitDBRadioGroup*>(&c)) {
            grupo->SetReadOnly(flag == 0);
        } else if (EUmDe<KitDateEdit, KitDBDateEdit, DBLookupComboBox, KitDBCalcEdit, DBComboBox>(
                       c)) {
            HabilitaEdicaoControle(c, flag);
        }
    }
}

void HabilitaEdicaoControle(Control& c, int flag) {
    const bool editavel = flag != 0;
    // Exact classes are required, so a descendant of a listed class is left as it is unless it is
    // listed too.
    if (ExatamenteUmDe<Edit, DBEdit, DBDateEdit>(c))
        Edicao<CustomEdit>(c, editavel, false, true);
    else if (ExatamenteUmDe<Memo, DBMemo>(c))
        Edicao<CustomEdit>(c, editavel, true, true);
    else if (ExatamenteUmDe<KitDateEdit, KitDBDateEdit, KitDBCalcEdit>(c))
        Edicao<KitCustomEdit>(c, editavel, false, true);
    else if (ExatamenteUmDe<DBLookupComboBox>(c))
        Edicao<DBLookupComboBox>(c, editavel, false, true);
    else if (ExatamenteUmDe<DBComboBox>(c))
        Edicao<DBComboBox>(c, editavel, false, true);
    else if (auto* memo = dynamic_cast<KitDBMemo*>(&c);
             memo != nullptr && typeid(c) == typeid(KitDBMemo)) {
        memo->SetReadOnly(!editavel);
        memo->SetColor(editavel ? clWhite : clMenu);
    }
}

void HabilitaEdicao(Control& control, bool flag) {
    HabilitaEdicaoControle(control, flag ? 1 : 0);
}

void OrdenaBotoesBarra(ToolBar& barra) {
    const int n = barra.ControlCount();
    int posicao = 0;
    // Buttons are placed by tag from 0 to n - 1; for each tag the first match counts and a larger
    // tag is not moved. With tag 0 at width 20, tag 1 hidden and tag 2 visible, the last one lands
    // at 20.
    for (int tag = 0; tag < n; ++tag) {
        for (Control* c : barra.ControlList()) {
            if (c->Tag() != tag)
                continue;
            if (c->Visible()) {
                c->SetLeft(posicao);
                posicao += c->Width();
            }
            break;
        }
    }
}

void FocaCampo(WinControl& campo) {
    std::vector<Control*> cadeia;
    for (Control* c = &campo; c != nullptr && dynamic_cast<Form*>(c) == nullptr; c = c->Parent())
        cadeia.push_back(c);
    // Walks from the outermost parent down to the field, because a control on a page that is not
    // showing cannot take the focus. Each page is brought up before its contents are tried, and
    // the field comes last, so it keeps the focus.
    for (auto it = cadeia.rbegin(); it != cadeia.rend(); ++it) {
        if (auto* pagina = dynamic_cast<TabSheet*>(*it); pagina != nullptr && pagina->PageControl())
            pagina->PageControl()->SetActivePage(pagina);
        if (auto* w = dynamic_cast<WinControl*>(*it); w != nullptr && w->CanFocus())
            w->SetFocus();
    }
}

void ExportaGridExcel(KitGrid& grid) {
    const std::string arquivo = EscolheArquivoExportacao();
    if (arquivo.empty())
        return;
    // Searching for a slash as well keeps a dot in a folder name from passing as the extension:
    // "/v1.2/dados" has none and is refused.
    const std::size_t ponto = arquivo.find_last_of("./");
    const std::string extensao = ponto != std::string::npos && arquivo[ponto] == '.'
                                     ? velta::rtl::UpperCase(arquivo.substr(ponto))
                                     : std::string();
    GridTableView* vista = grid.ActiveLevel() != nullptr ? grid.ActiveLevel()->GridView() : nullptr;
    if (extensao != ".XLS" && extensao != ".XLSX")
        throw velta::rtl::Exception("Extensão de arquivo não suportada!");
    if (vista != nullptr) {
        if (extensao == ".XLS")
            ExportGridToXls(*vista, arquivo);
        else
            ExportGridToXlsx(*vista, arquivo);
    }
    MessageBox("Exportação do grid concluída.", ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
}

std::string EscolheArquivoExportacao() {
    SaveDialog dialogo(nullptr);
    dialogo.Title = "Exportar dados do grid";
    dialogo.Filter = "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS";
    dialogo.DefaultExt = "Null";
    if (!dialogo.Execute())
        return {};
    // Any answer but yes, closing the box included, gives the same empty name as a cancelled
    // dialog.
    if (velta::os::FileExists(dialogo.FileName) &&
        MessageBox("Arquivo já existe. Deseja substituí-lo?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return {};
    return dialogo.FileName;
}
