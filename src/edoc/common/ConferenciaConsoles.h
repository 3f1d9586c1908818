#pragma once

// The conference reports both electronic-document consoles print for the
// documents not yet authorised (or cancelled): the NF-e's check copy
// (`Relatorio`) over the invoices of key 5, the CT-e's (`DacteConferencia`)
// over key 5 and the RCT of the manual CT-e (`ppRCT`) over key 25; their
// queries and band handlers.

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/db/dataset/Query.h"

namespace velta::report {
class Band;
class Label;
}  // namespace velta::report

// A caption of the conference reports at (left, top, width) in mm.
velta::report::Label& RotuloConferencia(velta::report::Band& band, const std::string& nome,
                                        const std::string& texto, double left, double top,
                                        double width, double tamanho = 7, bool negrito = false);

// Fields of one pipeline at (left, top, width), an optional display format.
struct ColunaConferencia {
    const char* campo;
    double left, top, width;
    const char* formato = "";
};
void CamposConferencia(velta::report::Band& band, const std::string& pipeline,
                       std::initializer_list<ColunaConferencia> colunas);

// The instalments of a value above 0 of one invoice (:id_nota_fiscal) as
// the conference copies list them.
const char* SqlFaturasConferencia();

class RelatoriosConferencia {
public:
    RelatoriosConferencia();

    velta::db::Query Q_DanfeConferencia{"Q_DanfeConferencia"};
    velta::db::Query Q_DanfeConferenciaItem{"Q_DanfeConferenciaItem"};
    velta::db::Query Q_DanfeConferenciaFatura{"Q_DanfeConferenciaFatura"};
    velta::db::Query Q_DacteConferencia{"Q_DacteConferencia"};
    velta::db::Query Q_DocDacte{"Q_DocDacte"};
    velta::db::Query Q_ServicoDacte{"Q_ServicoDacte"};
    // The vehicles of the road block, reopened for each CT-e.
    velta::db::Query Q_DacteTransportador{"Q_DacteTransportador"};
    // The DACTE report's sheet counter.
    int paginaDacte = 0;

    // The NF-e conference report over key 5: previewed, or printed on the
    // printer named (empty: the default); a cancelled row without the stamp
    // refuses the preview.
    void conferenciaNFe(bool imprimir, const std::string& impressora);
    // The CT-e conference report over key 5 (manual 0) or the RCT over key
    // 25 (manual 1), previewed when it has rows, with the console's buttons
    // disabled meanwhile.
    void conferenciaCTe(int manual, const std::function<void(bool)>& habilitarBotoes);

    void ppDetailBand2BeforePrint();
    void ppGroupHeaderBand2BeforePrint();
    void ppHeaderBand1BeforePrint();
    void ppDetailBand4BeforePrint();
    void Q_DacteConferenciaAfterOpen(velta::db::Dataset& DataSet);
};
