// The inbound-invoice header: "&Grava" checks the divergences and closes an
// open invoice before the base saves it and leaves; a changed number of a
// stored invoice is written to the audit log. "&Novo" first tries to close
// the invoice on screen and stays on it when divergences block it.

#include <string>

#include "framework/global/AuditLog.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

bool Final(const std::string& situacao) {
    return situacao == "F" || situacao == "C" || situacao == "R";
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::B_GravaClick(Component* Sender) {
    Verifica_Divergencia();
    db::Dataset& nota = Nota();
    // Without divergences the save closes the invoice: the webhook posts the
    // close.
    if (EnviaWebHooks == "S")
        Tipo_Operacao = "I";
    if (!Final(Situacao())) {
        // A purchase without an order names who asked for it.
        if (GroupBox1.Visible() && panel_Solicitante.Visible() &&
            nota.FieldByName("CODIGO_FUNCIONARIO").IsNull()) {
            db::Params p;
            p.CreateParam("NOTA").SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
            if (!framework::FirstRow("SELECT /*PRG #1754*/ 1 FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE O"
                                     " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
                                     p)) {
                PageControl1.SetActivePageIndex(0);
                if (DBEdit11.CanFocus())
                    DBEdit11.SetFocus();
                MessageBox("Informe o solicitante da ordem de compra!", ".:: Erro ::.",
                           MB_OK | MB_ICONERROR);
                rtl::Abort();
            }
        }
        if (DBEdit1.Enabled() && DBEdit1.CanFocus())
            DBEdit1.SetFocus();
        if (nota.FieldByName("DATA_BAIXA_DIVERGENCIA").IsNull() && b_conferir_nota.Enabled())
            b_conferir_notaClick(&b_conferir_nota);
    }
    // A changed number of a stored invoice is audited, whatever the
    // situation the save leaves.
    {
        if (auxT == 1 && !nota.FieldByName("NOTA_ENTRADA").IsNull() &&
            nota.FieldByName("NOTA_ENTRADA").AsFloat() != numero_antigo) {
            const auto usuario = framework::FirstRow("select /*PRG #1754*/ user from dual");
            std::string texto =
                "(Alteração) Numero Antigo da Nota: " + rtl::FloatToStr(numero_antigo) + " - " +
                "Numero Novo da Nota: " + nota.FieldByName("NOTA_ENTRADA").AsString() +
                " - Usuário: " + (usuario ? usuario->values[0].AsString() : "") +
                " - Data: " + rtl::FormatDateTime("dd/mm/yyyy", DataHoraServidor());
            GravaLogAuditoria(texto, "update", "F_Nota_Entrada_Detalhe");
            numero_antigo = nota.FieldByName("NOTA_ENTRADA").AsFloat();
        }
    }
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Nota_Entrada_Detalhe_Novo::B_NovoClick(Component* Sender) {
    db::Dataset& nota = Nota();
    if (!Final(Situacao())) {
        DBEdit1.SetEnabled(true);
        DBEdtCNPJPessoa.SetEnabled(true);
        if (DBEdtCNPJPessoa.CanFocus())
            DBEdtCNPJPessoa.SetFocus();
        if (nota.FieldByName("DATA_BAIXA_DIVERGENCIA").IsNull() && b_conferir_nota.Enabled())
            b_conferir_notaClick(&b_conferir_nota);
        if (Situacao() == "D") {
            if (!Editando())
                nota.Edit();
            return;
        }
    }
    ativaDesativaTela(true);
    TF_DetailGrid2::B_NovoClick(Sender);
    DBEdit5.SetColor(clWindow);
}
