#pragma once

// "Lucros e Perdas": the title's open value fixed in another index (the
// index, the value and its day), shown when the installation controls profit
// and loss.

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::rtl {
class Variant;
}

class TLucrosPerdasTitulo {
public:
    // `titulos` is the list's data source: the tab edits its current title.
    TLucrosPerdasTitulo(velta::ui::Component* dono, velta::ui::PageControl& paginas,
                        velta::db::DataSource* titulos);

    velta::ui::TabSheet TabSheet7;
    velta::db::Query Q_IndiceLucroPerda{"Q_IndiceLucroPerda"};
    velta::db::DataSource DS_IndiceLucroPerda{nullptr, "DS_IndiceLucroPerda"};
    velta::ui::Label Label_IndiceLucroPerda;
    velta::ui::DBLookupComboBox DBLookupComboBox_IndiceLucroPerda;
    velta::ui::Label Label_ValorLucroPerda;
    velta::ui::DBEdit DBEdit_ValorLucroPerda;
    velta::ui::Label Label_DataLucroPerda;
    velta::ui::DBEdit DBEdit_DataLucroPerda;

    // The tab is visible exactly with `controla_lucro_perda` 1; the indexes
    // are read again.
    void Reabre();
    // Leaving the index: the stored title's open value in that index on its
    // stored due date.
    void IndiceExit(velta::ui::Component* Sender);

private:
    velta::db::DataSource* titulos_;
};
