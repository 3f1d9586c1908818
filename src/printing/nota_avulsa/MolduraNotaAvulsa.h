#pragma once

// The second frame of the standalone forms (Aldroveno and the forms of its
// companies 3 and 7): the note's items with their product's observation
// under them, counted beforehand (a line an item, one more for an
// observation longer than 55), a full sheet carried to the next while
// anything of the note is left ("A TRANSPORTAR" on the line below the last
// item, "DE TRANSPORTE" on the first of the next sheet, one item line less
// from then on), and whether an item's material is lot and validity
// controlled. Each form derives its lines, boxes and heads.

#include <optional>
#include <string>
#include <vector>

#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/TransporteNota.h"

namespace velta::textprint {
class TextPrinter;
}

namespace velta::printing {

class ConsultasDaNota;

struct LayoutMoldura {
    const char* tag = "";
    // Item lines a sheet and the first of them.
    int capacidade = 13;
    int primeiraLinha = 22;
    // The description in up to `trechosDescricao` chunks of this width at
    // its column.
    int larguraDescricao = 36;
    int trechosDescricao = 5;
    int colunaDescricao = 7;
    // The product's observation (comp17): 55, then 100 more characters.
    int colunaObservacao = 7;
    bool observacaoSemAcentos = false;
    int colunaDeTransporte = 1;
    const char* textoDeTransporte = "DE TRANSPORTE ..... ";
    // The items in order of their type (products before services).
    bool porTipo = false;
    // The products' observations under their items (and in the count).
    bool observacoes = true;
    // The break check moves to the next line (the item lines and chunks
    // follow one another through it; "A TRANSPORTAR" one line below the
    // last), and the first item line of a next sheet, before the
    // brought-forward line (0: the first line).
    bool avancaNaQuebra = false;
    int linhaContinuacao = 0;
};

class ItensMoldura {
public:
    // With `consultas` the item query is the run's, kept from note to note.
    ItensMoldura(textprint::TextPrinter& rd, db::Query& nota, double numero,
                 const LayoutMoldura& layout, ConsultasDaNota* consultas = nullptr);
    virtual ~ItensMoldura() = default;

protected:
    // Opens the items and counts them (line budget, sheets, lot flag).
    void AbreItens();
    // The item lines, sheet after sheet.
    void Itens();

    // The item's columns at `linha` (the description is the frame's).
    virtual void LinhaItem(CamposPorNome& item, int linha) = 0;
    // An item the item area does not hold (its own area prints it; its
    // observation starts on the current line).
    virtual bool ForaDaArea(CamposPorNome&) { return false; }
    virtual void ItemForaDaArea(CamposPorNome&) {}
    // The sheet is full whatever its item lines (another area of it is).
    virtual bool FolhaCheia() const { return false; }
    // After the brought-forward line.
    virtual void AposDeTransporte() {}
    // The boxes and foot of a sheet the note goes on from, and the head of
    // the next.
    virtual void FechaFolha() = 0;
    virtual void AbreFolha() = 0;

    textprint::TextPrinter& rd_;
    db::Query& nota_;
    double numero_;
    const LayoutMoldura& layout_;
    ConsultasDaNota* consultas_;

private:
    std::optional<db::Query> proprio_;  // the note's own, without the run's

protected:
    db::Query& itens_;
    CamposPorNome item_{itens_};
    // An item's material is lot and validity controlled.
    bool lote_ = false;

private:
    void Observacao(const std::string& texto);
    void QuebraPagina(bool resta);

    int linha_ = 0;
    int linhasFolha_ = 0;
    int orcamento_ = 0;
    bool pendente_ = false;
    int trazido_ = 0;
    rtl::Currency transporte_;
};

// A title's number as the note's number `numero` renumbers it: the number,
// then the title's part from its first "-".
std::string TituloRenumerado(double numero, const std::string& titulo);

// The additional observations in one line from `linha` at `coluna`: whole
// in the standard font up to `inteiro` characters, else in four chunks of
// 42 in comp12 a line each (`semAcentos`: each through RetiraAcentos).
void ImprimeAdicionais42(textprint::TextPrinter& rd, const db::Query& nota, int linha, int coluna,
                         int inteiro, bool semAcentos);

// The forms of the Aldroveno edition (Aldroveno, and Purvenzo one line
// higher from `linha`): the first four titles with the number the note is
// printed under (a note printed before keeps its titles), two on line
// `linha` and two below at columns 2/17/31 and 50/65/78.
void ImprimeTitulosAldroveno(textprint::TextPrinter& rd, const db::Query& nota, double numero,
                             int linha);
// The totals (`linha`: their first row), carrier and volume boxes and their
// asterisks; `produtos` and `total` the texts of the products' and last
// total boxes, `semAcentos` the carrier's texts through RetiraAcentos.
void ImprimeCaixasAldroveno(textprint::TextPrinter& rd, const db::Query& nota, int linha,
                            const std::string& produtos, const std::string& total, bool semAcentos);
std::vector<TextoFixo> AsteriscosAldroveno(int linha);

// The note's items with the product's observation, its material's lot
// control and its line (SEQ_NOTA).
std::string SqlItensMoldura(const char* tag, bool porTipo = false);

}  // namespace velta::printing
