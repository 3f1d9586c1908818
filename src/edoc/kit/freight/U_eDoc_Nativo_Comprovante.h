#pragma once

// The delivery receipt (comprovante de entrega) of the console's invoices:
// for each invoice of key 1, pages of its item lines with the titles of the
// invoice, the totals and the receipt sentence for the client's signature,
// then the page footer "RECIBO", or, for a company that prints it, the
// slaughter traceability of the orders. The console prints it from its receipt
// button (13 lines a page); the report's band handlers are split by concern:
// U_eDoc_Nativo_Comprovante.cpp (layout, queries, the page, item-line and
// traceability-line bands) and U_eDoc_Nativo_ComprovanteBandas.cpp (the totals, the
// traceability summary, the footer rule and the logo).

#include <memory>
#include <string>

#include "platform/db/dataset/Query.h"
#include "platform/report/Report.h"

namespace velta::report {
class Pipeline;
}

class TComprovanteEntrega {
public:
    TComprovanteEntrega();
    ~TComprovanteEntrega();
    TComprovanteEntrega(const TComprovanteEntrega&) = delete;
    TComprovanteEntrega& operator=(const TComprovanteEntrega&) = delete;

    // One row per page of each invoice of key 1 (parameter linhas).
    velta::db::Query Q_ComprovanteQuebra{"Q_ComprovanteQuebra"};
    // The invoice's item lines of one page (id_nota_fiscal, inicio, fim).
    velta::db::Query Q_Comprovante{"Q_Comprovante"};
    // The invoice's totals and receipt sentence (id_nota_fiscal).
    velta::db::Query Q_ComprovanteTotal{"Q_ComprovanteTotal"};
    // The invoice's receivable titles (ID_NOTA_FISCAL).
    velta::db::Query Q_ComprovanteTitulos{"Q_ComprovanteTitulos"};
    // The slaughter traceability of the orders of key 13, client by client,
    // for companies that print it.
    velta::db::Query Q_ComprovanteRastreabilidade{"Q_ComprovanteRastreabilidade"};
    // The company's sales parameters (codigo_empresa).
    velta::db::Query Q_ParametrosVendas{"Q_ParametrosVendas"};
    velta::report::Report ppComprovante{"ppComprovante"};

    // The receipts of the invoices of key 1, `linhas` item lines a page, on
    // the screen (`Visualiza`) or the printer.
    void imprimeComprovante(int linhas, bool Visualiza);

    // ---- band handlers
    void ppTitleBand4BeforePrint(velta::report::Band& Sender);
    void ppDetailBand8BeforePrint(velta::report::Band& Sender);
    void ppDetailBand10AfterPrint(velta::report::Band& Sender);
    void ppGroupFooterBand4BeforePrint(velta::report::Band& Sender);
    void ppSummaryBand5BeforePrint(velta::report::Band& Sender);
    void ppSummaryBand5AfterPrint(velta::report::Band& Sender);
    void ppGroupHeaderBand7BeforePrint(velta::report::Band& Sender);
    void ppDetailRastreabilidadeBeforePrint(velta::report::Band& Sender);

    // The traceability rows of the last summary.
    int LinhasRastreabilidade() const { return linhasRastreabilidade_; }

    // The group footer's height at the start of each page (millimetres):
    // each printed item line takes its own height off it.
    static constexpr double kAlturaRodapeGrupo = 48.14;

private:
    void Montar();
    // The invoice's number, page and item captions of the page head.
    void mostrarCabecalhoNota(bool mostrar);
    std::unique_ptr<velta::report::Pipeline> quebra_, itens_, total_, titulos_, rastreabilidade_;
    bool primeiraVia_ = true;
    int linhasRastreabilidade_ = 0;
    // The client of the traceability line printed last (its header shows
    // when the next line's client differs).
    std::string clienteRastreabilidade_;
};
