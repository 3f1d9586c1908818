#include "framework/U_ProcessarContabilizacaoInconsistencia.h"

#include <utility>

#include "framework/U_VELTA/Lookups.h"
#include "platform/db/Database.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

using namespace velta::ui;

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

void ExecutaBloco(const std::string& bloco) {
    velta::db::Query comando;
    comando.SetDatabaseName("Data_Base");
    comando.SQL().Add(bloco);
    comando.ExecSQL();
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(
    Component* AOwner)
    : TF_Single_Form5(AOwner, "F_ProcessarContabilizacaoInconsistencia") {
    SetCaption("Inconsistências Contábeis");
    SetBounds(0, 0, 885, 560);
    SetBorderIcons(BorderIcons() | biMaximize);

    B_Imprime.SetParent(&ToolBar1);
    B_Imprime.SetBounds(0, 0, ToolBar1.ButtonWidth(), ToolBar1.ButtonHeight());
    B_Imprime.SetCaption("&Imprime");
    B_Imprime.SetFlat(true);
    B_Imprime.SetHint("Imprimir o relatório");
    B_Imprime.SetShowHint(true);
    B_Imprime.OnClick = Bind(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

    Q_Inconsistencia.SetDatabaseName("Data_Base");
    Q_Inconsistencia.SQL().Add("select i.*,");
    Q_Inconsistencia.SQL().Add("       substr(i.descricao_erro, 1, 250) descricao");
    Q_Inconsistencia.SQL().Add("  from velta_fis.inconsistencia_contabilizacao i");
    Q_Inconsistencia.SQL().Add("order by i.data,");
    Q_Inconsistencia.SQL().Add("         i.especie");
    Q_Inconsistencia.Open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(Component* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().AsFloat());
    const std::string hoje = velta::rtl::DateToStr(DataHoraServidor());
    sPeriodoContabil = hoje + " a " + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(Component* Sender) {
    (void)Sender;
}

void MostraInconsistenciasContabeis() {
    ExecutaBloco("BEGIN  VELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    // Whatever happens while they are shown, the inconsistencies go again.
    auto limpa = [] {
        Free(std::exchange(F_ProcessarContabilizacaoInconsistencia, nullptr));
        ExecutaBloco(
            "BEGIN  VELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
            "VELTA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    };
    try {
        F_ProcessarContabilizacaoInconsistencia =
            App().CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
        auto& consulta = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
        consulta.Close();
        consulta.Open();
        if (!consulta.IsEmpty())
            F_ProcessarContabilizacaoInconsistencia->ShowModal();
    } catch (...) {
        limpa();
        throw;
    }
    limpa();
}
