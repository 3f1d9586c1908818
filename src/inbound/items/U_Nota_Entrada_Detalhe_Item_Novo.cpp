// The item form of the inbound-invoice header.

#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include <initializer_list>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/TelaEmCodigo.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"

using namespace velta;
using namespace velta::ui;
using framework::Coloca;

TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo(
    Component* AOwner, TF_Nota_Entrada_Detalhe_Novo* cabecalho)
    : TF_DetailGrid2(AOwner, "F_Nota_Entrada_Detalhe_Item_Novo"), cabecalho_(cabecalho) {
    if (F_Nota_Entrada_Detalhe_Item_Novo == nullptr)
        F_Nota_Entrada_Detalhe_Item_Novo = this;
    SetCaption("Detalhes Item Entrada");
    SetBounds(0, 0, 640, 260);
    struct Campo {
        Label* rotulo;
        const char* legenda;
        DBEdit* edit;
        const char* campo;
        int esquerda, topo, largura;
    };
    for (const Campo& c : std::initializer_list<Campo>{
             {&Label1, "Material", &DBEdit1, "CODIGO_MATERIAL", 8, 48, 80},
             {&Label11, "Almoxarifado", &DBEdit11, "CODIGO_ALMOXARIFADO", 96, 48, 80},
             {&Label18, "CFOP", &DBEdit18, "CODIGO_NATUREZA_OPERACAO", 184, 48, 60},
             {&Label2, "Quantidade", &DBEdit2, "QUANTIDADE_CONVERSAO", 8, 100, 100},
             {&Label3, "Unitário", &DBEdit3, "VALOR_UNITARIO_ITEM", 116, 100, 100},
             {&Label4, "Valor Total", &DBEdit4, "VALOR_TOTAL", 224, 100, 100},
             {&Label5, "% Desconto", &DBEdit5, "PERCENTUAL_DESCONTO_ITEM", 332, 100, 80},
             {&Label6, "Desconto", &DBEdit6, "VALOR_DESCONTO_ITEM", 420, 100, 100},
         }) {
        Coloca(*c.rotulo, *this, c.esquerda, c.topo, c.largura, 13);
        c.rotulo->SetCaption(c.legenda);
        Coloca(*c.edit, *this, c.esquerda, c.topo + 15, c.largura, 21);
        if (cabecalho_ != nullptr)
            c.edit->SetDataSource(&cabecalho_->DS_Item_Entrada);
        c.edit->SetDataField(c.campo);
    }
    FirstTabField = &DBEdit1;
}

TF_Nota_Entrada_Detalhe_Item_Novo::~TF_Nota_Entrada_Detalhe_Item_Novo() {
    if (F_Nota_Entrada_Detalhe_Item_Novo == this)
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::FormClose(Component* Sender, CloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaDescontoItem(bool habilita) {
    for (DBEdit* e : {&DBEdit5, &DBEdit6}) {
        e->SetEnabled(habilita);
        e->SetColor(habilita ? clWindow : clBtnFace);
    }
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::configurarCampoDesconto(double sequencial_item_entrada,
                                                                double desconto_item,
                                                                const std::string& gravar_valor) {
    if (cabecalho_ == nullptr || cabecalho_->MainTable == nullptr)
        return false;
    db::Dataset& nota = *cabecalho_->MainTable;
    db::Params p;
    p.CreateParam("NOTA").SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    p.CreateParam("ITEM").SetAsFloat(sequencial_item_entrada);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1754*/ NVL(SUM(I.VALOR_DESCONTO_ITEM), 0) DESCONTO"
        "  FROM VELTA_MAT.ITEM_ENTRADA I"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND I.SEQUENCIAL_ITEM_ENTRADA <> :ITEM",
        p);
    rtl::Currency soma = rtl::Currency::FromDouble(linha ? linha->Field("DESCONTO").AsFloat() : 0) +
                         rtl::Currency::FromDouble(desconto_item);
    const bool livre = soma == rtl::Currency();
    cabecalho_->DBEdit8.SetEnabled(livre);
    cabecalho_->DBEdit8.SetColor(livre ? clWindow : clMenu);
    if (gravar_valor == "S") {
        if (nota.State() == db::DatasetState::Browse)
            nota.Edit();
        nota.FieldByName("DESCONTOS").SetAsFloat(soma.ToDouble());
    }
    return livre;
}
