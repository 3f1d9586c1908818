#pragma once

// The values under the settlement history of a title, in three panels: the
// national currency (original, open and updated values beside the
// liquidated totals), the quote (today's and the rate) and the
// title's own currency; the last two only for a title in a foreign
// currency. The liquidated columns in foreign currencies are shown and
// labelled by the configured currencies and the title's settlements.

#include <memory>
#include <string>
#include <vector>

#include "platform/db/dataset/DataSource.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::rtl {
class Variant;
}
class THistoricoRecebimento;

class TPaineisMoeda {
public:
    // The panels go below the history's grid; the title's values come from
    // `titulos` (the list's data source), the liquidated ones from the history.
    TPaineisMoeda(velta::ui::Component* dono, THistoricoRecebimento& historico,
                  velta::db::DataSource* titulos);

    velta::ui::Panel Panel_Valores;
    velta::ui::Panel Panel_MoedaNacional;
    velta::ui::Label Label_MoedaNacional;
    velta::ui::Panel Panel_Cotacao;
    velta::ui::Label Label_Cotacao;
    velta::ui::Panel Panel_MoedaEstrangeira;
    velta::ui::Label Label_CifraTitulo;
    velta::ui::Label Label_Liquidado_E1;
    velta::ui::Label Label_Liquidado_E2;
    struct TValor {
        velta::ui::Label rotulo;
        velta::ui::DBText valor;
        TValor(velta::ui::Component* dono, const std::string& nome)
            : rotulo(dono, "Label_" + nome), valor(dono, "DBText_" + nome) {}
    };
    std::vector<std::unique_ptr<TValor>> Valores;

    // The quote and foreign panels shown for a foreign-currency title.
    void ExibePaineisMoeda(bool estrangeira);
    // The symbols and the liquidated columns of the title `chave` of index
    // `indice` with symbol `cifra` (showing step of the detail).
    void AplicaMoedas(const velta::rtl::Variant& chave, const velta::rtl::Variant& indice,
                      const std::string& cifra);

private:
    THistoricoRecebimento& historico_;
};
