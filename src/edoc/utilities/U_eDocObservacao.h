#pragma once

// TF_eDocObservacao ("Observações"): edits the observation of the current
// document of an electronic-document console and writes the text to every
// document selected there, in one transaction: the body observations of
// outbound invoices ("ns"), the additional observations of inbound ones
// ("ne"), the general observations of a CT-e ("ct") and the complementary
// information of an MDF-e ("mdf", the manifest of the observation row).

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class IImplementsEdoc;
namespace velta::db {
class Database;
class DataSource;
}  // namespace velta::db

class TF_eDocObservacao : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_eDocObservacao")
public:
    explicit TF_eDocObservacao(velta::ui::Component* AOwner);
    ~TF_eDocObservacao() override;

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBMemo DBMemo1{this, "DBMemo1"};

    void prc_set_database(velta::db::Database* p_database);
    // Also binds the memo to the source's OBSERVACOES field.
    void prc_set_dsObservacoes(velta::db::DataSource* p_dataSource);
    void prc_set_situacaoDocumento(const std::string& p_situacao);
    void prc_set_telaEdoc(IImplementsEdoc* p_telaEdoc);
    void prc_set_tipoObservacao(const std::string& p_tipoObservacao);

    // Writes the memo's text to the selected documents of the kind.
    void gravaObservacoes();

    void FormShow(velta::ui::Component* Sender) override;
    void B_GravaClick(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void Grava() override {}

private:
    velta::db::Database* database_ = nullptr;
    velta::db::DataSource* dsObservacoes_ = nullptr;
    std::string situacaoDocumento_;
    IImplementsEdoc* telaEdoc_ = nullptr;
    std::string tipoObservacao_;
};

extern TF_eDocObservacao* F_eDocObservacao;
