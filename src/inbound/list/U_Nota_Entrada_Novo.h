#pragma once

// TF_Nota_Entrada_Novo ("Notas de Entrada"): the company's inbound invoices
// with their situation, category and partner. It owns the invoice record
// Q_Nota_Entrada that the header TF_Nota_Entrada_Detalhe_Novo edits, creates
// that header once and opens it on one invoice at a time; before a record is
// posted it refuses an inactive partner, a missing document model, a
// supplier that does not exist and an inactive or forbidden category.

#include <string>

#include "framework/forms/C_EntryGrid2.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/DBGrid.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Novo : public TF_EntryGrid2 {
    VELTA_UI_CLASS("TF_Nota_Entrada_Novo")
public:
    explicit TF_Nota_Entrada_Novo(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_Novo() override;

    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};

    velta::db::Query Q_Nota_Entrada{"Q_Nota_Entrada"};
    velta::db::UpdateSQL Upd_Nota_Entrada{"Upd_Nota_Entrada"};
    velta::db::DataSource DS_Nota_Entrada{&Q_Nota_Entrada, "DS_Nota_Entrada"};
    velta::db::Query Q_NotaEntradaParametro{"Q_NotaEntradaParametro"};
    velta::db::Query Q_ConfigVelta{"Q_ConfigVelta"};
    velta::db::Query Q_Empresa{"Q_Empresa"};

    // The company listed (the session's when 0).
    double codigo_empresa = 0;
    int utiliza_nfe = 0;

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender);
    void B_AlteraClick(velta::ui::Component* Sender) override;
    void B_ExcluiClick(velta::ui::Component* Sender) override;
    // Reopens the list, keeping the current invoice when it is still listed.
    void AbreLista();
    // The cursor onto the invoice of that key.
    bool PosicionaNota(double sequencial);

    void Q_Nota_EntradaAfterInsert(velta::db::Dataset& DataSet);
    void Q_Nota_EntradaBeforePost(velta::db::Dataset& DataSet);

private:
    void ConfiguraConsultas();
    void NumeraDocumentoProprio(velta::db::Dataset& d);
    void Recusa(const std::string& mensagem);
};

extern TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo;

// Set by the list's imports while they build and close invoices through the
// header without showing it (XML NF-e, several CT-e).
extern bool importacaoXMLEmAndamento;
extern bool importacaoMultiCTeEmAndamento;
