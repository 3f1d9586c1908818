#pragma once

// The cargo manifests of the freight bills: TF_ManifestoCarga, the list of
// a company's manifests, and TF_ManifestoCargaDetalhe ("Manifesto Carga
// Detalhe"), one manifest with the invoices its freight bill carries.

#include <string>

#include "framework/forms/C_DetailGrid2.h"
#include "framework/forms/C_EntryGrid2.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_ManifestoCarga : public TF_EntryGrid2 {
    VELTA_UI_CLASS("TF_ManifestoCarga")
public:
    explicit TF_ManifestoCarga(velta::ui::Component* AOwner);
    ~TF_ManifestoCarga() override;

    velta::ui::DBLookupComboBox DBLookupComboBox1{this, "DBLookupComboBox1"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::db::Query Q_ManifestoCarga{"Q_ManifestoCarga"};
    velta::db::UpdateSQL UP_ManifestoCarga{"UP_ManifestoCarga"};
    velta::db::DataSource DS_ManifestoCarga{nullptr, "DS_ManifestoCarga"};
    velta::db::Query Q_Empresa{"Q_Empresa"};
    velta::db::DataSource DS_Empresa{nullptr, "DS_Empresa"};

    // The company of the combo.
    double empresa = 0;
    // Opened from a freight bill: the new manifest takes its number.
    bool frete = false;
    velta::rtl::Variant numeroFrete;

    // Reopens the manifests of the company in the combo ("G" alone when
    // opened from a freight bill).
    void AbreManifestos();
    // "&Novo", "&Altera", "&Exclui" and their menu items.
    void B_AlteraClick(velta::ui::Component* Sender) override;
    void B_ExcluiClick(velta::ui::Component* Sender) override;
};

class TF_ManifestoCargaDetalhe : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_ManifestoCargaDetalhe")
public:
    explicit TF_ManifestoCargaDetalhe(velta::ui::Component* AOwner);
    ~TF_ManifestoCargaDetalhe() override;

    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::DBDateEdit DBDateEdit1{this, "DBDateEdit1"};
    velta::ui::DBMemo DBMemo1{this, "DBMemo1"};
    velta::ui::DBEdit DBNumEdit2{this, "DBNumEdit2"};
    velta::ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::Button b_Exclui{this, "b_Exclui"};
    velta::db::DataSource DS_Manifesto{nullptr, "DS_Manifesto"};
    velta::db::Query Q_ManifestoCargaItem{"Q_ManifestoCargaItem"};
    velta::db::UpdateSQL UP_ManifestoCargaItem{"UP_ManifestoCargaItem"};
    velta::db::DataSource DS_ManifestoCargaItem{nullptr, "DS_ManifestoCargaItem"};
    velta::db::Query Q_Notas{"Q_Notas"};

    // The invoice list of the current freight bill.
    std::string notas;
    // The number proposed at opening (drawn again under the lock at store
    // when left as it is).
    double numero_proposto = 0;

    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void FormKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                     velta::ui::ShiftState Shift);
    void DBNumEdit2Exit(velta::ui::Component* Sender);
    void SpeedButton2Click(velta::ui::Component* Sender);
    void b_ExcluiClick(velta::ui::Component* Sender);
    void DBMemo1KeyPress(velta::ui::Component* Sender, velta::ui::KeyChar& Key);

private:
    void AbreItens();
    // The bill of the typed number: its invoices' list and key.
    void LeFrete();
};

extern TF_ManifestoCarga* F_ManifestoCarga;
extern TF_ManifestoCargaDetalhe* F_ManifestoCargaDetalhe;
