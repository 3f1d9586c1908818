#pragma once

// The certificate and guide dialog on the real schema: invoice 7001 (number
// 4501) of company 1 for client 10 with `itens` product lines, the
// company's certificate defaults, the dialog owned by a selection of that
// invoice, and the print service that records what each job hands over.

#include <string>
#include <vector>

#include "NotasFixture.h"
#include "printing/certificado/SelecaoNotas.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace velta::test {

// The twenty certificate and guide routines of these layouts and their
// addresses (the program links them all).
struct RotinaCertificado {
    const char* nome;
    void (*rotina)(void*);
};
const std::vector<RotinaCertificado>& RotinasCertificado();

class CertificadoTest : public NotasTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Invoice 7001 with `itens` lines of products 9001, 9002, ... (edible
    // when `comestivel`), weights 1234,5 kg and quantities 12.
    void Nota(int itens, bool comestivel = false);
    // The configured routine of the document (0 guide, 1 certificate).
    void Rotina(int tipo, const std::string& nome);
    // A new dialog on invoice 7001, shown (its defaults loaded).
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& Dialogo();
    // Chooses the document and presses Visualiza.
    void Visualiza(int tipo);
    // The pages of the last job, as text.
    std::vector<std::string> Paginas() const;

    TF_Rel_Nota_Avulsa_Certificado_Inspecao* dialogo = nullptr;

private:
    std::unique_ptr<certificado::SelecaoNotas> selecao_;
};

}  // namespace velta::test
