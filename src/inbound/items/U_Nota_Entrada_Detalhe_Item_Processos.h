#pragma once

// TF_Nota_Entrada_Detalhe_Item_Processos ("Valores não retidos por Processos
// Administrativos/Judiciais"): the legal-process lines of one kind ("P"
// principal, "A" additional withholding) of a stored inbound item, listed
// for the processes of the item company's group. "Adiciona" takes a process
// suspension from the search; each line is stored as soon as it is posted
// or deleted.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Item_Processos : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Item_Processos")
public:
    TF_Nota_Entrada_Detalhe_Item_Processos(velta::ui::Component* AOwner,
                                           double pSequencialItemEntrada, const std::string& pTipo,
                                           double pCodigoEmpresa);

    velta::db::Query qryItemProcesso{"qryItemProcesso"};
    velta::db::UpdateSQL updItemProcesso{"updItemProcesso"};
    velta::db::DataSource dsItemProcesso{&qryItemProcesso, "dsItemProcesso"};
    velta::ui::DBGrid grdProcessosItemEntrada{this, "grdProcessosItemEntrada"};
    velta::ui::Label lblTotalProcessos{this, "lblTotalProcessos"};
    velta::ui::Button b_add_obj_custo_empenho{this, "b_add_obj_custo_empenho"};
    velta::ui::Button b_exc_obj_custo_empenho{this, "b_exc_obj_custo_empenho"};

    // The sum of the lines' values.
    velta::rtl::Currency valorTotalDosProcessos();

    void FormShow(velta::ui::Component* Sender) override;
    void B_SairClick(velta::ui::Component* Sender) override;
    void b_add_obj_custo_empenhoClick(velta::ui::Component* Sender);
    void b_exc_obj_custo_empenhoClick(velta::ui::Component* Sender);
    // The "Processo" column's button: a process suspension into the line;
    // none chosen drops an appended line.
    void grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(
        velta::ui::Component* Sender);

private:
    void qryItemProcessoAfterInsert(velta::db::Dataset& DataSet);
    void qryItemProcessoBeforePost(velta::db::Dataset& DataSet);
    void qryItemProcessoAfterPost(velta::db::Dataset& DataSet);
    void MostraTotal();
    double FSequencialItemEntrada;
    double FCodigoEmpresa;
    std::string FTipo;
};
