#pragma once

// Client returns of the printing fixture's client, each taken back with an
// inbound note of its company and referring to outbound invoices whose
// products it returns, selected under key 0 of the key list; the host's
// returns screen as the layouts see it; the job's pages.

#include <string>
#include <vector>

#include "NotasFixture.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/TelaNotaAvulsa.h"

namespace velta::test {

// The host's returns screen: its rural property, the return in view and its
// print dialog.
class TelaDevolucaoTeste : public ui::Component, public TelaNotaAvulsa {
public:
    bool confirma = true;
    int dialogos = 0;
    rtl::Variant propriedade;
    rtl::Variant devolucao;
    rtl::Variant IdPropriedadeRural() const override { return propriedade; }
    rtl::Variant IdDevolucao() const override { return devolucao; }
    bool ConfirmaImpressora() override {
        ++dialogos;
        return confirma;
    }
};

// One return as the tests make it.
struct Devolucao {
    int id = 1;
    int empresa = 1;
    int itens = 3;               // products 1..itens, 2 boxes of 10 kg at 12,50
    int notas = 1;               // returned invoices (the items on the first)
    std::string situacao = "P";  // the return's
    std::string situacaoNota = "G";
    std::string observacoes;  // the inbound note's
    double desconto = 0;      // a promotional discount of the first invoice
    std::string observacaoCorpo;
};

class DevolucaoTest : public NotasTest {
protected:
    void SetUp() override;

    // The return, its inbound note (number 1000 + id, series 1) and its
    // invoices (numbers 5000 + id * 10 + n).
    void Cria(const Devolucao& d);
    void Seleciona(const std::vector<int>& devolucoes);
    // The return's situation and stored number ("I 1001"; "P " when none).
    std::string Estado(int id);
    std::string Sequencia(int empresa);
    void Sequencia(int empresa, double ultimo);

    // Runs the export on the screen's stand-in.
    void Imprime(void (*exportada)(void*, void*));
    // A row of page `pagina` (from 1) of the last job, trailing blanks cut.
    std::string Linha(int pagina, int linha) const;
    // `largura` characters of a row from column `coluna`, trailing blanks cut.
    std::string Em(int pagina, int linha, int coluna, int largura) const;
    int Paginas() const;

    TelaDevolucaoTeste tela;
    textprint::TextPrinter rd;
};

}  // namespace velta::test
