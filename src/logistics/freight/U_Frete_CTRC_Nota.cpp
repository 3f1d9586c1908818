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
    rg_Especie.SetColumns(2);
    pn_NFe.SetParent(this);
    pn_NFe.SetBounds(8, 93, 500, 90);
    pn_1A.SetParent(this);
    pn_1A.SetBounds(8, 93, 500, 140);
    pn_1A.SetVisible(false);
    cb_Propria.SetParent(&pn_NFe);
    cb_Propria.SetCaption("Nota Fiscal Própria");
    cb_Propria.SetBounds(8, 4, 200, 17);
    cb_Propria.SetDataField("NOTA_FISCAL_PROPRIA");
    cb_Propria.SetValueChecked("1");
    cb_Propria.SetValueUnchecked("0");
    // Each field with its caption on its left.
    struct Campo {
        Control* controle;
        Panel* pai;
        const char* campo;
        int esquerda, topo, largura;
        const char* legenda;
    };
    for (const Campo& c : {
             Campo{&DBEdit_Documento, &pn_NFe, "NUMERO_DOCUMENTO", 120, 25, 300, "Nota Saída"},
             Campo{&DBEdit_Chave, &pn_NFe, "CHAVE_ACESSO_NFE", 120, 50, 300, "Chave Acesso NFe"},
             Campo{&DBDateEdit_Emissao, &pn_1A, "DATA_EMISSAO", 120, 4, 110, "Data Emissão"},
             Campo{&DBEdit_Cfop, &pn_1A, "CODIGO_NATUREZA_OPERACAO", 120, 30, 110, "CFOP"},
             Campo{&DBEdit_Serie, &pn_1A, "SERIE", 120, 56, 110, "Série"},
             Campo{&DBEdit_Documento1A, &pn_1A, "NUMERO_DOCUMENTO", 120, 82, 110, "Documento"},
             Campo{&DBEdit_TotalProdutos, &pn_1A, "VALOR_PRODUTOS", 120, 108, 110,
                   "Total Produtos"},
             Campo{&DBEdit_BaseIcms, &pn_1A, "BASE_CALCULO_ICMS", 372, 4, 110, "BC Cálculo ICMS"},
             Campo{&DBEdit_Icms, &pn_1A, "VALOR_ICMS", 372, 30, 110, "ICMS"},
             Campo{&DBEdit_BaseIcmsSt, &pn_1A, "BASE_CALCULO_ICMS_ST", 372, 56, 110,
                   "BC Cálculo ICMS ST"},
             Campo{&DBEdit_IcmsSt, &pn_1A, "VALOR_ICMS_ST", 372, 82, 110, "ICMS ST"},
             Campo{&DBEdit_TotalNF, &pn_1A, "VALOR_TOTAL_NF", 372, 108, 110, "Total NF"},
         }) {
        c.controle->SetParent(c.pai);
        c.controle->SetBounds(c.esquerda, c.topo, c.largura, 21);
        if (auto* e = dynamic_cast<DBEdit*>(c.controle))
            e->SetDataField(c.campo);
        else if (auto* d = dynamic_cast<DBDateEdit*>(c.controle))
            d->SetDataField(c.campo);
        Label& l = *Create<Label>(this);
        l.SetParent(c.pai);
        l.SetBounds(c.esquerda - 112, c.topo + 3, 108, 13);
        l.SetCaption(c.legenda);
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
        for (DBEdit* e : {&DBEdit_Documento, &DBEdit_Serie, &DBEdit_Chave, &DBEdit_TotalNF,
                          &DBEdit_Cfop, &DBEdit_Documento1A, &DBEdit_BaseIcms, &DBEdit_Icms,
                          &DBEdit_BaseIcmsSt, &DBEdit_IcmsSt, &DBEdit_TotalProdutos})
            e->SetDataSource(fonte);
        DBDateEdit_Emissao.SetDataSource(fonte);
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
