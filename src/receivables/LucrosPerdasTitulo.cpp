/*
 * Records a title's open value in another index and works that value out when the user leaves the
 * index box. The three controls are bound to the list's data source, so what is typed or
 * calculated goes into the list's current record and is saved along with it. Reabre decides
 * whether the tab shows and reloads the index list; IndiceExit does the calculation with one query
 * and writes nothing to the database itself.
 */
#include "receivables/LucrosPerdasTitulo.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;

// The object keeps titulos without owning it. The data source must outlive it, because IndiceExit
// goes back to the pointer later.
TLucrosPerdasTitulo::TLucrosPerdasTitulo(Component* dono, PageControl& paginas,
                                         db::DataSource* titulos)
    : TabSheet7(dono, "TabSheet7"),
      Label_IndiceLucroPerda(dono, "Label_IndiceLucroPerda"),
      DBLookupComboBox_IndiceLucroPerda(dono, "DBLookupComboBox_IndiceLucroPerda"),
      Label_ValorLucroPerda(dono, "Label_ValorLucroPerda"),
      DBEdit_ValorLucroPerda(dono, "DBEdit_ValorLucroPerda"),
      Label_DataLucroPerda(dono, "Label_DataLucroPerda"),
      DBEdit_DataLucroPerda(dono, "DBEdit_DataLucroPerda"),
      titulos_(titulos) {
    TabSheet7.SetPageControl(&paginas);
    TabSheet7.SetCaption("Lucros e Perdas");
    Q_IndiceLucroPerda.SQL().SetText(
        "SELECT /*PRG #4050*/ CODIGO_INDICE, DESCRICAO FROM VELTA_FIN.INDICE ORDER BY DESCRICAO");
    DS_IndiceLucroPerda.SetDataSet(&Q_IndiceLucroPerda);
    struct Campo {
        Label* rotulo;
        WinControl* controle;
        const char* legenda;
        int esquerda, largura;
    };
    // Each field starts 8 after the end of the one before: 8 + 180 + 8 = 196, then 196 + 100 + 8 =
    // 304. A new width has to be carried into the fields to its right.
    for (const Campo& c :
         {Campo{&Label_IndiceLucroPerda, &DBLookupComboBox_IndiceLucroPerda, "Moeda", 8, 180},
          Campo{&Label_ValorLucroPerda, &DBEdit_ValorLucroPerda, "Valor", 196, 100},
          Campo{&Label_DataLucroPerda, &DBEdit_DataLucroPerda, "Data", 304, 90}}) {
        c.rotulo->SetParent(&TabSheet7);
        c.rotulo->SetCaption(c.legenda);
        c.rotulo->SetBounds(c.esquerda, 8, c.largura, 13);
        c.controle->SetParent(&TabSheet7);
        c.controle->SetBounds(c.esquerda, 24, c.largura, 21);
    }
    // The user picks by DESCRICAO, while the matching CODIGO_INDICE is what goes into the title's
    // field.
    DBLookupComboBox_IndiceLucroPerda.SetListSource(&DS_IndiceLucroPerda);
    DBLookupComboBox_IndiceLucroPerda.SetKeyField("CODIGO_INDICE");
    DBLookupComboBox_IndiceLucroPerda.SetListField("DESCRICAO");
    DBLookupComboBox_IndiceLucroPerda.SetDataSource(titulos);
    DBLookupComboBox_IndiceLucroPerda.SetDataField("CODIGO_INDICE_LUCRO_PERDA");
    DBLookupComboBox_IndiceLucroPerda.OnExit = Bind(this, &TLucrosPerdasTitulo::IndiceExit);
    DBEdit_ValorLucroPerda.SetDataSource(titulos);
    DBEdit_ValorLucroPerda.SetDataField("VALOR_LUCRO_PERDA");
    DBEdit_DataLucroPerda.SetDataSource(titulos);
    DBEdit_DataLucroPerda.SetDataField("DATA_LUCRO_PERDA");
}

void TLucrosPerdasTitulo::Reabre() {
    // The setting is compared as text, so a null one is simply not "1" and hides the tab.
    TabSheet7.SetTabVisible(rtl::VarToStr(ValorConfiguracao("CONTROLA_LUCRO_PERDA")) == "1");
    Q_IndiceLucroPerda.Close();
    Q_IndiceLucroPerda.Open();
}

void TLucrosPerdasTitulo::IndiceExit(Component*) {
    db::Dataset* d = titulos_ != nullptr ? titulos_->DataSet() : nullptr;
    // Passing through the box while browsing changes nothing: a field can be set only in edit or
    // insert state.
    if (d == nullptr || !d->Active() ||
        (d->State() != db::DatasetState::Edit && d->State() != db::DatasetState::Insert))
        return;
    db::Params p;
    p.CreateParam("CHAVE").SetValue(d->FieldByName("CHAVE").Value());
    // The index is the one value taken from the record as edited; the due date and the open value
    // come from the table, so an unsaved due date has no effect.
    p.CreateParam("INDICE").SetValue(d->FieldByName("CODIGO_INDICE_LUCRO_PERDA").Value());
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #4050*/ "
        "VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER),"
        "       VELTA_FIN.VALOR_INDICE(TO_CHAR(:INDICE), T.DATA_VENCIMENTO)"
        "  FROM VELTA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE",
        p);
    // With no stored row under this key, the amount already in the record is left alone.
    if (!linha)
        return;
    // The positions follow the select list. Their product is held to the four decimals of
    // Currency: 10 times 0.123412 is 1.23412 and is kept as 1.2341.
    const rtl::Variant& aberto = linha->values.at(0);
    const rtl::Variant& indice = linha->values.at(1);
    // No open value or no index value on that day: no value.
    d->FieldByName("VALOR_LUCRO_PERDA")
        .SetValue(
            aberto.IsNullOrEmpty() || indice.IsNullOrEmpty()
                ? rtl::Variant::Null()
                : rtl::Variant(
                      rtl::Currency::FromDouble(aberto.AsFloat() * indice.AsFloat()).ToDouble()));
}
