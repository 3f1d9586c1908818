/*
 * Shows, in a read-only grid, the titles and due dates that belong to one inbound invoice. The
 * caller sets pb_Sequencial_Nota_Entrada before showing the form; showing it reopens the query,
 * which picks up that key just before it runs and formats its amounts once open.
 */
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "payables/TituloPagarDetalheSql.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(
    Component* AOwner)
    : TF_Single_Form5(AOwner, "F_Titulo_Pagar_Vencimentos_Notas_Entrada") {
    SetCaption("Vencimentos da Nota de Entrada");
    SetBounds(0, 0, 820, 320);
    Q_VencimentosNotaEntrada.SQL().SetText(payables::SqlVencimentosNotaEntrada());
    // The key is bound at open time and not in the constructor, because the caller sets it after
    // the form has been created.
    Q_VencimentosNotaEntrada.BeforeOpen = [this](db::Dataset&) {
        Q_VencimentosNotaEntrada.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
            .SetAsFloat(pb_Sequencial_Nota_Entrada);
    };
    // Done after opening, when the query's fields are there to be formatted.
    Q_VencimentosNotaEntrada.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"})
            d.FieldByName(c).SetDisplayFormat(",0.00");
    };
    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetDataSource(&DS_VencimentosNotaEntrada);
    DBGrid1.SetReadOnly(true);
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ORIGEM", "Origem"},
             {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
             {"CODIGO_ESPECIE", "Espécie"},
             {"NUMERO_TITULO", "Número Título"},
             {"DATA_EMISSAO", "Emissão"},
             {"DATA_VENCIMENTO", "Vencimento"},
             {"VALOR", "Valor"},
             {"VALOR_ABERTO", "Aberto"},
             {"VALOR_LIQUIDADO", "Liquidado"}})
        DBGrid1.AddColumn(campo, titulo, 84);
    OnShow = Bind(this, &TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow);
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Opening a dataset that is already open does nothing, so it is closed first; otherwise a
    // second showing would keep the previous invoice's rows.
    Q_VencimentosNotaEntrada.Close();
    Q_VencimentosNotaEntrada.Open();
}

VELTA_REGISTER_FORM(TF_Titulo_Pagar_Vencimentos_Notas_Entrada)
