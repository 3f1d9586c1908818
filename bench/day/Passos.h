// What the steps of the plant's day share: a step's figures, and the
// failure that stops the day with the step's name.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace velta::bench {
class BancoDoDia;
}

namespace velta::bench::dia {

struct Passo {
    std::string nome;
    double ms = 0;
    double piso = 0;
    // The step's floor as it stood before it took in the database work it
    // had left out (0: the floor never changed so), reported beside it.
    double pisoSemBanco = 0;
};

// A failure of step `passo`: what the day reports instead of a time.
struct FalhaDoPasso : std::runtime_error {
    FalhaDoPasso(const std::string& passo, const std::string& erro)
        : std::runtime_error(passo + ": " + erro) {}
};

// Runs `f` as step `passo`: any error it raises becomes the step's failure.
template <typename F>
void NoPasso(const std::string& passo, F&& f) {
    try {
        f();
    } catch (const FalhaDoPasso&) {
        throw;
    } catch (const std::exception& e) {
        throw FalhaDoPasso(passo, e.what());
    }
}

// Slips of `titulos` titles made in runs of 250, then the remittance file of
// those titles: the two steps.
std::vector<Passo> Boletos(const std::string& servidor, int titulos);

// The remittance file of the `titulos` titles from `primeiro` on whose slips
// were made on `banco`.
Passo Remessa(BancoDoDia& banco, int primeiro, int titulos);

// `notas` invoices printed on their pre-printed form to the folder printer.
Passo Formularios(const std::string& servidor, int notas);

}  // namespace velta::bench::dia
