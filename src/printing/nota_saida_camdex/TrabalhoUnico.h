#pragma once

// The layouts that print every chosen note of a run in one job: the job is
// one transaction. Each number is drawn under the table lock, counting the
// run's earlier numbers of the company, and what each note stores (its
// number, its mark, its stamps) is kept back until the job was rendered;
// then it is all stored and committed, and the job released
// (EntregaNumerada). A cancel, a preview or a failure anywhere in the run
// rolls it all back and discards the job, and the screen's typed number is
// left where it was.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "printing/EntregaNumerada.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

class TF_Nota_Faturada;

namespace velta::db {
class Database;
class Query;
}  // namespace velta::db
namespace velta::textprint {
class TextPrinter;
}

namespace velta::printing {

// The numbers a run draws on one connection and what each note stores,
// kept back until the run's job was rendered.
class NumeracaoDoTrabalho {
public:
    explicit NumeracaoDoTrabalho(db::Database& base) : base_(base) {}

    // Under the lock: the company's next number, one past the run's last
    // number of the company when that is higher; with `seisZeros` a number
    // ending in six zeros is skipped.
    double ProximoNumero(double empresa, bool seisZeros = false);

    // What the note printed as `numero` stores.
    void Grava(double numero, std::function<void()> grava);

    // A block of the screen (which commits) run without its COMMIT, inside
    // the run's transaction.
    void ExecutaSemCommit(const std::string& texto, db::Params& parametros);

    // The papers of the run ("notas 001500, 001501") and the storing of all
    // they record, for EntregaNumerada.
    Numeracao Entrega() const;

protected:
    db::Database& base_;

private:
    std::map<double, double> ultimos_;
    std::vector<std::pair<double, std::function<void()>>> gravacoes_;
};

class TrabalhoUnico : public NumeracaoDoTrabalho {
public:
    TrabalhoUnico(TF_Nota_Faturada& tela, textprint::TextPrinter& rd, db::Database& base);

    // Each row of `notas` from its first through `nota`, a new form between
    // two notes; then the job ends as above. False when nothing was
    // released (a preview).
    bool Imprime(db::Query& notas, const std::function<void()>& nota);

    // Under form control, a typed number that another printed note of the
    // company, series and species carries ends the run: nothing of it
    // stored or printed, the refusal shown and the silent abort raised.
    void RecusaDigitadoJaUtilizado(double numero, double empresa, const rtl::Variant& serie,
                                   const rtl::Variant& especie, double sequencialNota);

private:
    TF_Nota_Faturada& f_;
    textprint::TextPrinter& rd_;
    TransacaoNota transacao_;
};

}  // namespace velta::printing
