/*
 * Shows the divergences of one inbound invoice in a read-only grid. The constructor sets up the
 * query and the grid, Abre runs the query for an invoice and tells whether it found rows, and the
 * draw handler styles the cells by the row's TIPO. Abre has to run before the grid has anything to
 * show.
 */
#include "inbound/header/U_Consulta_Divergencia_Detalhe_Novo.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia_Detalhe_Novo = nullptr;

TF_Consulta_Divergencia_Detalhe_Novo::TF_Consulta_Divergencia_Detalhe_Novo(Component* AOwner)
    : TF_Single_Form(AOwner, "F_Consulta_Divergencia_Detalhe_Novo") {
    SetCaption("Detalhes Divergências");
    SetWidth(640);
    SetHeight(360);
    SetPosition(Position::poScreenCenter);
    Q_Compra.SetDatabaseName("Data_Base");
    // A null SITUACAO is read as 'P', so it passes the test against 'R'; without the NVL, the
    // comparison with null would drop those rows. NOT EXISTS leaves out a divergence already tied
    // to an occurrence item.
    Q_Compra.SQL().SetText(framework::SqlLines({
        "SELECT /*PRG #1754*/ D.TIPO, D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B",
        "  FROM VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D",
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        "   AND NVL(D.SITUACAO, 'P') <> 'R'",
        "   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA_OCORR_ITEM I",
        "        WHERE I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA)",
        " ORDER BY D.ID_NOTA_ENTRADA_DIVERGENCIA",
    }));
    grdDivergencias.SetParent(this);
    grdDivergencias.SetAlign(Align::alClient);
    grdDivergencias.SetDataSource(&DS_Compra);
    grdDivergencias.SetReadOnly(true);
    grdDivergencias.AddColumn("TIPO", "Tipo", 40);
    grdDivergencias.AddColumn("OCORRENCIA", "Ocorrência", 380);
    grdDivergencias.AddColumn("VALOR_A", "Valor A", 90);
    grdDivergencias.AddColumn("VALOR_B", "Valor B", 90);
    grdDivergencias.OnDrawColumnCell = [this](Component*, DBGridColumn&, CellStyle& estilo) {
        grdDivergenciasDBTableView1CustomDrawCell(estilo);
    };
    // The first instance takes the global; the destructor clears it only if it still points to
    // that instance.
    if (F_Consulta_Divergencia_Detalhe_Novo == nullptr)
        F_Consulta_Divergencia_Detalhe_Novo = this;
}

TF_Consulta_Divergencia_Detalhe_Novo::~TF_Consulta_Divergencia_Detalhe_Novo() {
    if (F_Consulta_Divergencia_Detalhe_Novo == this)
        F_Consulta_Divergencia_Detalhe_Novo = nullptr;
}

void TF_Consulta_Divergencia_Detalhe_Novo::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    if (grdDivergencias.CanFocus())
        grdDivergencias.SetFocus();
}

void TF_Consulta_Divergencia_Detalhe_Novo::grdDivergenciasDBTableView1CustomDrawCell(
    CellStyle& estilo) {
    // The grid may paint before Abre has run or when the invoice has no divergence; there is no
    // TIPO to read then.
    if (Q_Compra.Active() && !Q_Compra.IsEmpty())
        velta::inbound::EstiloDivergencia(Q_Compra.FieldByName("TIPO").AsString(),
                                          LinhaDivergencia.Atual(), estilo);
}

bool TF_Consulta_Divergencia_Detalhe_Novo::Abre(double sequencial_nota_entrada) {
    // Closed first so that a second call fetches the rows of the new invoice instead of keeping
    // the former ones.
    Q_Compra.Close();
    Q_Compra.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial_nota_entrada);
    Q_Compra.Open();
    return !Q_Compra.IsEmpty();
}

VELTA_REGISTER_FORM(TF_Consulta_Divergencia_Detalhe_Novo)
