// The transported notes of a freight bill: the note dialog, and the grid
// buttons of the detail dialog that open it.

#include "logistics/freight/U_Frete_CTRC_Nota.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Frete_CTRC_Nota::TF_Frete_CTRC_Nota(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Frete_CTRC_Nota") {
    SetCaption("Frete CTRC - Notas Fiscais Transportadas");
    SetBounds(0, 0, 520, 240);
    rg_Especie.SetParent(this);
    rg_Especie.SetCaption("  Espécie  ");
    rg_Especie.SetBounds(8, 44, 300, 44);
    rg_Especie.Items().Assign({"NFe", "NF Modelo 1A"});
    rg_Especie.Values().Assign({"55", "1A"});
    rg_Especie.SetDataField("MODELO_NF");
    rg_Especie.OnClick = [this](Component*) {
        if (MainTable == nullptr || MainTable->State() == db::DatasetState::Browse)
            return;
        Disposicao();
        for (const char* c :
             {"DATA_EMISSAO", "CODIGO_NATUREZA_OPERACAO", "SERIE", "NUMERO_DOCUMENTO",
              "CHAVE_ACESSO_NFE", "BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST",
              "VALOR_ICMS_ST", "VALOR_PRODUTOS", "VALOR_TOTAL_NF"})
            MainTable->FieldByName(c).Clear();
    };
    for (Panel* p : {&pn_1A, &pn_NFe}) {
        p->SetParent(this);
        p->SetBounds(8, 93, 500, 90);
    }
    pn_1A.SetVisible(false);
    cb_Propria.SetParent(&pn_NFe);
    cb_Propria.SetCaption("Nota Fiscal Própria");
    cb_Propria.SetBounds(8, 4, 200, 17);
    cb_Propria.SetDataField("NOTA_FISCAL_PROPRIA");
    cb_Propria.SetValueChecked("1");
    cb_Propria.SetValueUnchecked("0");
    struct Campo {
        DBEdit* edit;
        WinControl* pai;
        const char* campo;
        int topo;
    };
    for (const Campo& c : {Campo{&DBEdit_Documento, &pn_NFe, "NUMERO_DOCUMENTO", 25},
                           Campo{&DBEdit_Chave, &pn_NFe, "CHAVE_ACESSO_NFE", 50},
                           Campo{&DBEdit_Serie, &pn_1A, "SERIE", 4},
                           Campo{&DBEdit_TotalNF, &pn_1A, "VALOR_TOTAL_NF", 30}}) {
        c.edit->SetParent(c.pai);
        c.edit->SetBounds(8, c.topo, 300, 21);
        c.edit->SetDataField(c.campo);
    }
    OnShow = Bind(this, &TF_Frete_CTRC_Nota::FormShow);
}

void TF_Frete_CTRC_Nota::Disposicao() {
    if (MainTable == nullptr)
        return;
    const bool modelo1A = MainTable->FieldByName("MODELO_NF").AsString() == "1A";
    SetHeight(modelo1A ? 340 : 240);
    pn_1A.SetVisible(modelo1A);
    pn_NFe.SetVisible(!modelo1A);
}

void TF_Frete_CTRC_Nota::FormShow(Component* Sender) {
    if (detalhe != nullptr) {
        db::DataSource* fonte = &detalhe->DS_FreteCTRCNota;
        rg_Especie.SetDataSource(fonte);
        cb_Propria.SetDataSource(fonte);
        for (DBEdit* e : {&DBEdit_Documento, &DBEdit_Serie, &DBEdit_Chave, &DBEdit_TotalNF})
            e->SetDataSource(fonte);
    }
    FirstTabField = &rg_Especie;
    TF_DetailGrid2::FormShow(Sender);
    Disposicao();
}

void TF_Frete_CTRC_Nota::FormClose(Component* Sender, CloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
}

void TF_Frete_CTRC_Nota::AntesDeGravar(db::Dataset& nota) {
    if (nota.FieldByName("MODELO_NF").AsString() == "1A")
        nota.FieldByName("NOTA_FISCAL_PROPRIA").SetAsFloat(0);
    db::Params p;
    p.CreateParam("ID_FRETE_CTRC").SetValue(nota.FieldByName("ID_FRETE_CTRC").Value());
    const auto primeira = framework::FirstRow(
        framework::SqlLines({"SELECT /*PRG# 5129*/ MODELO_NF,",
                             "       DECODE(MODELO_NF, '55', 'NFe', 'NF Modelo 1A') DESCRICAO",
                             "  FROM VELTA_PEC.FRETE_CTRC_NOTA",
                             " WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC",
                             " ORDER BY ID_FRETE_CTRC_NOTA"}),
        p);
    if (primeira &&
        rtl::VarToStr(primeira->values[0]) != nota.FieldByName("MODELO_NF").AsString()) {
        MessageBox(
            "Não é possível inserir a nota com a espécie informada, pois já existe(m) "
            "nota(s) cadastras com a espécie " +
                rtl::VarToStr(primeira->values[1]) + "!\r" +
                "Somente é possível inserir notas com a mesma espécie.",
            ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
}

void TF_Fretes_CTRC_Detalhe::AbreNotas() {
    Q_FreteCTRCNota.Close();
    Q_FreteCTRCNota.ParamByName("ID_FRETE_CTRC")
        .SetAsFloat(Frete().FieldByName("ID_FRETE_CTRC").IsNull()
                        ? 0
                        : Frete().FieldByName("ID_FRETE_CTRC").AsFloat());
    Q_FreteCTRCNota.Open();
}

void TF_Fretes_CTRC_Detalhe::b_InsereNotaClick(Component*) {
    db::Dataset& f = Frete();
    if (f.State() == db::DatasetState::Insert || f.State() == db::DatasetState::Edit) {
        Grava();
        Altera();
    }
    Q_FreteCTRCNota.OnNewRecord = [this](db::Dataset& n) {
        n.FieldByName("MODELO_NF").SetAsString("55");
        n.FieldByName("NOTA_FISCAL_PROPRIA").SetAsFloat(1);
        n.FieldByName("ID_FRETE_CTRC_NOTA")
            .SetAsFloat(ProximoValorSequencia("VELTA_PEC.SQ_FRETE_CTRC_NOTA"));
        n.FieldByName("ID_FRETE_CTRC").SetValue(Frete().FieldByName("ID_FRETE_CTRC").Value());
    };
    notas->NovoRegistro(Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::b_AlteraNotaClick(Component*) {
    if (Q_FreteCTRCNota.IsEmpty())
        return;
    notas->AlteraRegistro(Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::b_ExcluiNotaClick(Component*) {
    if (Q_FreteCTRCNota.IsEmpty())
        return;
    notas->ExcluiRegistro(Q_FreteCTRCNota);
    AbreNotas();
}

VELTA_REGISTER_FORM(TF_Frete_CTRC_Nota)
