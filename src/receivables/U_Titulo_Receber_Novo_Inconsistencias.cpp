// The "Gerado" cell of the title list: a title whose slip run left
// inconsistencies reads "Não", and a click on its cell opens "Detalhes
// Inconsistência" with the recorded messages.

#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "receivables/U_Titulo_Receber_Inconsistencias.h"
#include "receivables/U_Titulo_Receber_Novo.h"

using namespace velta;
using namespace velta::ui;

void TF_Titulo_Receber_Novo::ConfiguraGerado() {
    view_TituloReceber.OnCellClick = [this](DBGridColumn& coluna) {
        if (coluna.FieldName == "GERADO" && PossuiInconsistencia())
            B_DetalhesInconsistenciaClick(this);
    };
}

bool TF_Titulo_Receber_Novo::PossuiInconsistencia() {
    db::Query& q = Q_Titulo_Receber;
    return q.Active() && !q.IsEmpty() && q.FieldByName("QTDE_INCONSISTENCIAS").AsFloat() > 0;
}

void TF_Titulo_Receber_Novo::B_DetalhesInconsistenciaClick(Component*) {
    F_Titulo_Receber_Inconsistencias = App().CreateForm<TF_Titulo_Receber_Inconsistencias>();
    struct Libera {
        ~Libera() {
            Free(F_Titulo_Receber_Inconsistencias);
            F_Titulo_Receber_Inconsistencias = nullptr;
        }
    } libera;
    F_Titulo_Receber_Inconsistencias->ShowModal();
}
