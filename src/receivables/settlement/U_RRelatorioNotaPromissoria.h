#pragma once

// TF_RRelatorioNotaPromissoria: the promissory notes ("NOTA PROMISSÓRIA") of
// the titles under key 0 of the key list, one page each (210.08 x 137.58
// mm): due date, number and amount, the due date and the amount in words
// filled out with " *", creditor (the company) and issuer (the client), then
// the titles whose receipts the note stands for.

#include <memory>
#include <string>

#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/Component.h"

namespace velta::report {
class Document;
class Report;
class Band;
}  // namespace velta::report

class TF_RRelatorioNotaPromissoria : public velta::ui::Component {
    VELTA_UI_CLASS("TF_RRelatorioNotaPromissoria")
public:
    explicit TF_RRelatorioNotaPromissoria(velta::ui::Component* AOwner = nullptr,
                                          std::string name = "F_RRelatorioNotaPromissoria");
    ~TF_RRelatorioNotaPromissoria() override;

    velta::db::Query Q_Relatorio{"Q_Relatorio"};
    velta::db::Query Q_Titulos{"Q_Titulos"};

    // The notes laid out into pages.
    velta::report::Document Documento();
    // The notes in the preview.
    void Visualiza();

    // `texto` followed by " *" as far as `largura` millimetres of the line's
    // font hold, cut where it no longer fits.
    static std::string Preenche(const std::string& texto, double largura);
    // `texto` broken into the two lines of a note, each filled with " *".
    static std::pair<std::string, std::string> DuasLinhas(const std::string& texto, double largura);
    // The due date in words: "<day> dia(s) do mês de <month> do ano de <year>".
    static std::string DataPorExtenso(double data);
    // The amount in words, in reais and centavos.
    static std::string ValorPorExtenso(velta::rtl::Currency valor);

    velta::report::Report& Relatorio() { return *relatorio_; }

private:
    std::unique_ptr<velta::report::Report> relatorio_;
    void Monta();
    void PreparaNota(velta::report::Band& banda);
};

extern TF_RRelatorioNotaPromissoria* F_RRelatorioNotaPromissoria;
