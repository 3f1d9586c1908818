#pragma once

// Standalone notes (origin 'M') of the printing fixture's company, client
// and carrier, with service items and a receivable title, selected under
// key 0 of the key list; the calling screen's stand-in; the job's pages.

#include <string>
#include <vector>

#include "NotasFixture.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/TelaNotaAvulsa.h"

namespace velta::test {

// The host's standalone-invoice screen as the layouts see it.
class TelaNotaAvulsaTeste : public ui::Component, public TelaNotaAvulsa {
public:
    bool confirma = true;
    int dialogos = 0;
    rtl::Variant propriedade;
    rtl::Variant IdPropriedadeRural() const override { return propriedade; }
    bool ConfirmaImpressora() override {
        ++dialogos;
        return confirma;
    }
};

class NotaAvulsaTest : public NotasTest {
protected:
    void SetUp() override;

    // A standalone note `id` of company `empresa` with `itens` items of
    // 10,00 each (descriptions "SERVICO <n>"), stored number `numero`,
    // situation `situacao` and a title "<id>-1".
    void NotaAvulsa(int id, int itens, double numero = 0, const std::string& situacao = "G",
                    int empresa = 1, const std::string& origem = "M");
    void Seleciona(const std::vector<int>& notas);
    void ControlaFormulario(const std::string& valor);
    void Sequencia(int empresa, double ultimo);
    std::string Sequencia(int empresa);

    // Runs the export on the screen's stand-in.
    void Imprime(void (*exportada)(void*, void*));
    // A row of page `pagina` (from 1) of the last job, trailing blanks cut.
    std::string Linha(int pagina, int linha) const;
    int Paginas() const;
    // The text last placed at that row and column of page `pagina`, as
    // placed (before a later text covers part of it); "<nada>" for none.
    std::string Colocado(int pagina, int linha, int coluna) const;

    TelaNotaAvulsaTeste tela;
    textprint::TextPrinter rd;
};

}  // namespace velta::test
