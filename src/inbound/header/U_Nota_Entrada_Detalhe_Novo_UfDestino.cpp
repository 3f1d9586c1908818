// The inbound-invoice header: the destination state of a freight invoice,
// chosen among the states on the financial tab's top strip.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/TelaEmCodigo.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::ui;

void TF_Nota_Entrada_Detalhe_Novo::MontaUfDestino() {
    // The states and one empty entry.
    Q_UF.SQL().SetText(framework::SqlLines({
        "SELECT /*PRG #1754*/ X.UF FROM (",
        "  SELECT E.UF FROM VELTA_MAT.ESTADO E UNION SELECT NULL FROM DUAL) X",
        " ORDER BY X.UF",
    }));
    framework::Coloca(lblUFDestino, pnDistribuicaoFinanceiraTopo, 4, 8, 74, 13);
    lblUFDestino.SetCaption("UF Destino");
    framework::Coloca(DBLookupComboBox1, pnDistribuicaoFinanceiraTopo, 82, 4, 60, 21);
    DBLookupComboBox1.SetDataSource(fonte_);
    DBLookupComboBox1.SetDataField("UF_DESTINO");
    DBLookupComboBox1.SetListSource(&DS_UF);
    DBLookupComboBox1.SetKeyField("UF");
    DBLookupComboBox1.SetListField("UF");
}

void TF_Nota_Entrada_Detalhe_Novo::aplicaUfDestino(bool frete) {
    lblUFDestino.SetVisible(frete);
    DBLookupComboBox1.SetVisible(frete);
    Q_UF.Close();
    if (frete) {
        pnDistribuicaoFinanceiraTopo.SetVisible(true);
        Q_UF.Open();
    } else if (Editando()) {
        Nota().FieldByName("UF_DESTINO").Clear();
    }
}
