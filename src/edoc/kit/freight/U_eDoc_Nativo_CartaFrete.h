#pragma once

// The freight letter (carta frete) of a subcontracted CT-e: the carrier's
// payment paper, three copies a page (freight advance, driver, road
// transport of goods), printed once and then only reprinted under control.
// The console keeps one; its print routines (imprimeCartaFrete and the
// reprint) are in U_eDoc_Nativo_CartaFreteImpressao.cpp, the letter's
// queries, layout and band texts here.

#include <memory>
#include <string>

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/report/Report.h"

namespace velta::report {
class Pipeline;
}

class TCartaFrete {
public:
    TCartaFrete();
    ~TCartaFrete();
    TCartaFrete(const TCartaFrete&) = delete;
    TCartaFrete& operator=(const TCartaFrete&) = delete;

    // The letters of the selected CT-e (key 1) never printed (key 6) and
    // printed before (key 5): one row per letter and per combination of the
    // CT-e's driver and cargo rows; own-fleet carriers give none.
    velta::db::Query Q_CartaFrete{"Q_CartaFrete"};
    velta::db::DataSource DS_CartaFrete{&Q_CartaFrete, "DS_CartaFrete"};
    velta::db::Query Q_CartaFreteImpressa{"Q_CartaFreteImpressa"};
    velta::db::DataSource dsCartaFreteImpressa{&Q_CartaFreteImpressa, "dsCartaFreteImpressa"};
    // The numbers of the documents a CT-e carries (:ID_CTE).
    velta::db::Query Q_CartaFreteDocumentos{"Q_CartaFreteDocumentos"};
    velta::report::Report ppCartaFrete{"ppCartaFrete"};

    // The pipeline ppBDECartaFrete over `origem` (DS_CartaFrete or
    // dsCartaFreteImpressa), then the letters on the printer without
    // dialog or in the preview. True when the job was handed to the print
    // queue.
    bool imprimir(velta::db::DataSource& origem, bool p_imprimir);
    // The three "Sem Valor" marks.
    void exibirSemValor(bool visivel);
    bool SemValorVisivel() const;

    // ---- report handlers
    void ppCartaFreteBeforePrint(velta::report::Report& Sender);
    void ppDetailBand7BeforePrint(velta::report::Band& Sender);
    void verificarCabecalhoCartaFrete();
    void exibirCabecalhoCartaFrete();

private:
    void Montar();
    void MontarVia(velta::report::Band& band, int via, double topo);
    void mostrarCabecalho(bool visivel);
    velta::db::DataSource fonte_;
    std::unique_ptr<velta::report::Pipeline> ppBDECartaFrete_;
};
