// The inbound-invoice header: the tab "Rateio de Frete", the inbound
// invoices a freight invoice covers.

#include <cmath>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/financial/U_Nota_Entrada_Frete_Novo.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;
using framework::SqlLines;

// Lists, through a cached query on the link table, the invoices that the freight invoice on screen
// covers, and lets the user add or remove them. Adding saves the header first, then hands the open
// query to a dialog. The insert event fills the new row's key and its freight side, and the post
// event compares the entry dates of both invoices and may stop the post. Removal passes the
// current row to the same dialog, which is created on first use.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraFreteNotas() {
    // The invoice on screen is the freight side of the link, so its key, bound as
    // SEQUENCIAL_NOTA_ENTRADA, filters SEQUENCIAL_NOTA_FRETE. The column SEQUENCIAL_NOTA_ENTRADA
    // in a row is the covered invoice instead.
    Q_Frete_Nota.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ A.SEQUENCIAL_FRETE_NOTA_ENTRADA, A.SEQUENCIAL_NOTA_FRETE,",
        "       A.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.SERIE, N.ESPECIE, N.DATA_ENTRADA,",
        "       N.VALOR_TOTAL, F.RAZAO_SOCIAL, F.CODIGO_FORNECEDOR",
        "  FROM VELTA_MAT.FRETE_NOTA_ENTRADA A",
        "  LEFT JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = "
        "A.SEQUENCIAL_NOTA_ENTRADA",
        "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
        " WHERE A.SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_ENTRADA",
        " ORDER BY A.SEQUENCIAL_FRETE_NOTA_ENTRADA",
    }));
    // The rows join three tables, so the statements below name just the link table's own columns;
    // invoice number, supplier and total are for display.
    Q_Frete_Nota.SetCachedUpdates(true);
    Upd_Frete_Nota.InsertSQL().SetText(
        "INSERT INTO VELTA_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA,"
        " SEQUENCIAL_NOTA_FRETE, SEQUENCIAL_NOTA_ENTRADA) VALUES (:SEQUENCIAL_FRETE_NOTA_ENTRADA,"
        " :SEQUENCIAL_NOTA_FRETE, :SEQUENCIAL_NOTA_ENTRADA)");
    Upd_Frete_Nota.ModifySQL().SetText(
        "UPDATE VELTA_MAT.FRETE_NOTA_ENTRADA SET SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_FRETE,"
        " SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        " WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA");
    Upd_Frete_Nota.DeleteSQL().SetText(
        "DELETE FROM VELTA_MAT.FRETE_NOTA_ENTRADA"
        " WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA");
    Q_Frete_Nota.SetUpdateObject(&Upd_Frete_Nota);
    Q_Frete_Nota.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("VALOR_TOTAL").SetDisplayFormat("###,###,##0.00");
    };
    // The covered invoice is left unset here. The sequence number is spent even when the insert is
    // cancelled, so gaps in the keys are normal.
    Q_Frete_Nota.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName("SEQUENCIAL_FRETE_NOTA_ENTRADA")
            .SetValue(ValorNota("SELECT VELTA_MAT.SQ_FRETE_NOTA_ENTRADA.NEXTVAL FROM DUAL", {}));
        d.FieldByName("SEQUENCIAL_NOTA_FRETE")
            .SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    };
    Q_Frete_Nota.BeforePost = [this](db::Dataset& d) {
        const auto coberta = LinhaNota(
            "SELECT /*PRG #1754*/ NOTA_ENTRADA, DATA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
            {{"NOTA", d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
        const db::Field& propria = Nota().FieldByName("DATA_ENTRADA");
        const rtl::Variant data = coberta ? coberta->Field("DATA_ENTRADA") : rtl::Variant::Null();
        // Dates count days with the time as a fraction, so floor compares the day alone: 45000.25
        // and 45000.75 both give 45000 and match. A missing date on either side counts as
        // different and leads to the question.
        const bool iguais = !data.IsNullOrEmpty() && !propria.IsNull() &&
                            std::floor(data.AsDateTime()) == std::floor(propria.AsDateTime());
        if (iguais)
            return;
        const std::string texto =
            "A nota entrada " + (coberta ? rtl::VarToStr(coberta->Field("NOTA_ENTRADA")) : "") +
            " a qual irá fazer o rateio possui data entrada " +
            (data.IsNullOrEmpty() ? std::string() : rtl::DateToStr(data.AsDateTime())) +
            " diferente da nota do frete " +
            (propria.IsNull() ? std::string() : rtl::DateToStr(propria.AsDateTime())) +
            ", deseja prosseguir ?";
        // Any answer but Yes raises Abort inside the event, which keeps the row from being posted.
        if (MessageBox(texto, ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
            rtl::Abort();
    };
    PanelFreteNota.SetParent(&TabSheetFrete);
    PanelFreteNota.SetAlign(Align::alTop);
    PanelFreteNota.SetHeight(33);
    B_Adiciona_Nota.SetParent(&PanelFreteNota);
    B_Adiciona_Nota.SetBounds(4, 4, 124, 25);
    B_Adiciona_Nota.SetCaption("Adiciona");
    B_Adiciona_Nota.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::B_Adiciona_NotaClick);
    B_Exclui_Nota.SetParent(&PanelFreteNota);
    B_Exclui_Nota.SetBounds(132, 4, 124, 25);
    B_Exclui_Nota.SetCaption("Exclui");
    B_Exclui_Nota.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::B_Exclui_NotaClick);
    view_FreteNota.SetParent(&TabSheetFrete);
    view_FreteNota.SetAlign(Align::alClient);
    view_FreteNota.SetDataSource(&DS_Frete_Nota);
    view_FreteNota.SetReadOnly(true);
    view_FreteNota.AddColumn("ESPECIE", "Esp.", 50);
    view_FreteNota.AddColumn("NOTA_ENTRADA", "Nota Entrada", 90);
    view_FreteNota.AddColumn("SERIE", "Série", 50);
    view_FreteNota.AddColumn("CODIGO_FORNECEDOR", "Fornecedor", 80);
    view_FreteNota.AddColumn("RAZAO_SOCIAL", "Razão Social", 240);
    view_FreteNota.AddColumn("VALOR_TOTAL", "Valor", 100);
}

TF_Nota_Entrada_Frete_Novo& TF_Nota_Entrada_Detalhe_Novo::DialogoFreteNota() {
    // One dialog serves adding and removing; its link back to the header is set once, at creation.
    if (F_FreteNota == nullptr) {
        F_FreteNota = Create<TF_Nota_Entrada_Frete_Novo>(this);
        F_FreteNota->cabecalho = this;
    }
    return *F_FreteNota;
}

void TF_Nota_Entrada_Detalhe_Novo::B_Adiciona_NotaClick(Component*) {
    if (!B_Adiciona_Nota.Enabled())
        return;
    // Grava is entered with the header in edit state, and the header returns to edit afterwards so
    // that the user can go on. An exception from Grava ends the click before the dialog opens.
    if (!Editando())
        Nota().Edit();
    Grava();
    Nota().Edit();
    // Reopening binds the list to the invoice just saved; the second reopening reads the joined
    // columns of a new link from the database.
    ReabreComNota(Q_Frete_Nota, "SEQUENCIAL_NOTA_ENTRADA");
    DialogoFreteNota().NovoRegistro(Q_Frete_Nota);
    ReabreComNota(Q_Frete_Nota, "SEQUENCIAL_NOTA_ENTRADA");
}

void TF_Nota_Entrada_Detalhe_Novo::B_Exclui_NotaClick(Component*) {
    // Active is tested before IsEmpty, so a closed list is never asked for its rows.
    if (!B_Exclui_Nota.Enabled() || !Q_Frete_Nota.Active() || Q_Frete_Nota.IsEmpty())
        return;
    DialogoFreteNota().ExcluiRegistro(Q_Frete_Nota);
}
