#pragma once

// The read-only tabs of the receivable-title detail beside the settlement
// history: "Negociação" (the bordero that holds the title), "Conversão" (the
// conversions it took part in), "Comissão" (its agents' commission entries
// and the titles its commission went to) and "Hist. Cancelamento Baixa".

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <memory>
#include <vector>

namespace velta::rtl {
class Variant;
}

// "Negociação".
class TNegociacaoTitulo {
public:
    TNegociacaoTitulo(velta::ui::Component* dono, velta::ui::PageControl& paginas);

    velta::ui::TabSheet TabSheet4;
    velta::db::Query Q_Bordero{"Q_Bordero"};
    velta::db::DataSource DS_Bordero{nullptr, "DS_Bordero"};
    velta::ui::RadioButton RadioButton_Banco;
    velta::ui::RadioButton RadioButton_Factoring;
    velta::ui::CheckBox CheckBox_Retornado;
    // One caption and its value per column shown.
    struct TValor {
        velta::ui::Label rotulo;
        velta::ui::DBText valor;
        TValor(velta::ui::Component* dono, const std::string& nome)
            : rotulo(dono, "Label_" + nome), valor(dono, "DBText_" + nome) {}
    };
    std::vector<std::unique_ptr<TValor>> Valores;

    // Reopens the bordero `bordero` of the title `chave`; the tab is visible
    // exactly when it has a row.
    void Reabre(const velta::rtl::Variant& bordero, const velta::rtl::Variant& chave);
};

// "Conversão", "Comissão" and "Hist. Cancelamento Baixa".
class TAbasConsultaTitulo {
public:
    // `titulos` is the list's data source: the commission and the cancelled
    // settlements follow its current title.
    TAbasConsultaTitulo(velta::ui::Component* dono, velta::ui::PageControl& paginas,
                        velta::db::DataSource* titulos);

    velta::ui::TabSheet TabConversao;
    velta::db::Query Q_Conversao{"Q_Conversao"};
    velta::db::Query Q_Origem{"Q_Origem"};
    velta::db::Query Q_Destino{"Q_Destino"};
    velta::db::DataSource DS_Origem{nullptr, "DS_Origem"};
    velta::db::DataSource DS_Destino{nullptr, "DS_Destino"};
    velta::ui::GroupBox GroupBox_Origem;
    velta::ui::DBGrid DBGrid_Origem;
    velta::ui::Label Label_TotalOrigem;
    velta::ui::GroupBox GroupBox_Destino;
    velta::ui::DBGrid DBGrid_Destino;
    velta::ui::Label Label_TotalDestino;

    velta::ui::TabSheet TabSheet8;
    velta::db::Query Q_Comissao{"Q_Comissao"};
    velta::db::DataSource DS_Comissao{nullptr, "DS_Comissao"};
    velta::ui::DBGrid DBGrid_Comissao;
    velta::db::Query Q_Comissao_Transferida{"Q_Comissao_Transferida"};
    velta::ui::GroupBox Panel_ComissaoTransferida;
    velta::ui::Memo Memo_ComissaoTransferida;

    velta::ui::TabSheet TabSheet9;
    velta::db::Query Q_HistCancelamentoBaixa{"Q_HistCancelamentoBaixa"};
    velta::db::DataSource DS_HistCancelamentoBaixa{nullptr, "DS_HistCancelamentoBaixa"};
    velta::ui::DBGrid DBGrid_HistCancelamentoBaixa;

    // The conversions of the title `chave` through key list 50: the origin
    // items of them all and the destinations of the last one.
    void CarregaConversoes(const velta::rtl::Variant& chave);
    // The titles the commission of `chave` was transferred to, in the panel
    // (collapsed when there are none).
    void MostraComissaoTransferida(const velta::rtl::Variant& chave);
    void RecolheComissaoTransferida();
    // The commission entries and cancelled settlements of the list's title.
    void AbreSeguidores();
};
