#pragma once

// What the two number-range voiding dialogs (NF-e/NFS-e and CT-e) share:
// their range fields and history columns, the checks of a typed range and
// the reading of the fiscal document server's answer.

#include <functional>
#include <string>

class TF_DetailGrid5;
namespace velta::ui {
class DBGrid;
class Edit;
class Label;
class WinControl;
}  // namespace velta::ui
namespace velta::db {
class DataSource;
}

// The range edits of a dialog with their captions.
struct CamposFaixa {
    velta::ui::Label& lblSerie;
    velta::ui::Edit& edSerie;
    velta::ui::Label& lblFaixaInicial;
    velta::ui::Edit& edFaixaInicial;
    velta::ui::Label& lblFaixaFinal;
    velta::ui::Edit& edFaixaFinal;
    velta::ui::Label& lblMotivo;
    velta::ui::Edit& edMotivo;
};

// The record buttons of the base hidden, the save button "&Inutilizar".
void PrepararDialogoInutilizacao(TF_DetailGrid5& dialogo);
// "Série", "Faixa Inicial", "Faixa Final" and "Motivo" (at most 60
// characters) on one row with their captions above `topo`.
void MontarCamposFaixa(velta::ui::WinControl& pai, const CamposFaixa& c, int topo,
                       int larguraMotivo);
// The history grid, read-only, with the columns both dialogs list.
void MontarHistoricoFaixas(velta::ui::WinControl& pai, velta::ui::DBGrid& grade,
                           velta::db::DataSource& ds, int topo, int altura, int larguraMotivo);
// The checks of a typed range, each an error box (the order a warning) and
// an abort; `antesDoMotivo` runs the dialog's own check before the reason's.
void VerificarFaixa(const CamposFaixa& c, const std::function<void()>& antesDoMotivo = {});
void EsvaziarFaixa(const CamposFaixa& c);

// Returns when the answer is an accepted voiding (no "EXCEPTION", no
// rejection in any letter case, and "|102|"); otherwise raises its text
// after the second comma.
void validarExcecaoInutilizacao(const std::string& retorno);

// An accepted answer read: trimmed, every "|" and ";" a blank; the protocol
// is its first blank-separated word.
struct RespostaInutilizacao {
    std::string protocolo;
    std::string texto;
};
RespostaInutilizacao lerRespostaInutilizacao(const std::string& retorno);

// Drops everything up to and including the next comma (nothing without one).
std::string textoAposVirgula(const std::string& texto);
