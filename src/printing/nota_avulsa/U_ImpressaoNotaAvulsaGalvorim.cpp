/*
 * Prints standalone notes by placing each value at a fixed row and column of a 66 x 160 form. The
 * entry point fills the query and numbering options and hands ImprimeNotasAvulsas a callback,
 * which builds a NotaGalvorim for the note it receives and runs Imprime. Header and totals go
 * through the shared Velunor blocks, fed by two position tables built at load, while titles and
 * items open queries of their own. The current row and the count of body lines start in Imprime
 * and pass from the items to the observations and the CIF line, so the order of those calls
 * decides where each part lands.
 */
#include "printing/nota_avulsa/U_ImpressaoNotaAvulsaGalvorim.h"

#include <string>

#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "platform/ui/Dialogs.h"
#include "printing/nota_avulsa/BlocosServicoAvulsa.h"
#include "printing/nota_avulsa/BlocosVelunorAvulsa.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

namespace {

const char* const kTag = "/*PRG#5219*/";

// Body lines a note may have: 13 still print, a 14th ends the job in Imprime.
constexpr int kLimite = 13;
// The fatura line wraps past this column.
constexpr int kFimTitulos = 146;

// Pairs are {row, column}, the order in which TextPrinter::Imp takes them.
CabecalhoVelunor Cabecalho() {
    CabecalhoVelunor c;
    c.xx = {4, 96};
    c.numero = {4, 128};
    c.natureza = {9, 1};
    c.cfop = {9, 52};
    c.cliente = {12, 1};
    c.documento = {12, 96};
    c.emissao = {12, 138};
    c.endereco = {14, 1};
    c.bairro = {14, 83};
    c.cep = {14, 111};
    c.saida = {14, 138};
    c.cidade = {16, 1};
    c.fone = {16, 68};
    c.uf = {16, 89};
    c.inscricao = {16, 96};
    return c;
}

TotaisVelunor Totais() {
    TotaisVelunor t;
    t.linha1 = 41;
    t.linha2 = 43;
    // The two rows of totals share these five columns, so moving one moves the box above or below
    // it too.
    constexpr int colunas[5] = {19, 50, 85, 115, 140};
    for (int i = 0; i < 5; ++i)
        t.colunas1[i] = t.colunas2[i] = colunas[i];
    t.substituicaoZerada = true;
    t.mascaraPesos = "###.000";
    t.transportadora = {46, 2};
    t.tipoFrete = {46, 73};
    t.placa = {46, 79};
    t.cgcTransportadora = {46, 105};
    t.enderecoTransportadora = {48, 2};
    t.cidadeTransportadora = {48, 70};
    t.ufTransportadora = {48, 97};
    t.inscricaoTransportadora = {48, 105};
    t.volumes = {50, 11};
    t.especie = {50, 20};
    t.pesoBruto = {50, 105};
    t.pesoLiquido = {50, 138};
    return t;
}

const CabecalhoVelunor kCabecalho = Cabecalho();
const TotaisVelunor kTotais = Totais();

class NotaGalvorim {
public:
    NotaGalvorim(textprint::TextPrinter& rd, db::Query& nota, double numero)
        : rd_(rd), nota_(nota), numero_(numero) {}

    // The totals come last, after the limit check, so a note with too many lines never gets them.
    // The check can't move up: the CIF line below also counts towards the limit.
    void Imprime() {
        ImprimeCabecalhoVelunor(rd_, nota_, kCabecalho, numero_);
        Titulos();
        // One less than the first item row, because Itens advances before it prints: the first
        // item lands on row 22.
        int linha = 21;
        int linhas = 0;
        Itens(linha, linhas);
        ++linha;
        ImprimeObservacoesCorpo(rd_, nota_, kTag, {150, 2, 143, 9}, linha, linhas);
        if (linhas < 12)
            ++linha;
        // The CIF clause needs both freight type "1" and a freight above zero. It takes a body
        // line, so a note already at 13 goes to 14 and is refused.
        if (nota_.FieldByName("TIPO_FRETE").AsString() == "1" &&
            nota_.FieldByName("FRETE").AsFloat() > 0) {
            ++linhas;
            rd_.Imp(linha, 11, ClausulaCif(rtl::CurrencyOf(nota_.FieldByName("FRETE").Value())));
        }
        if (linhas > kLimite) {
            ui::MessageDlg("A nota possui mais itens que o permitido!",
                           ui::MsgDlgType::mtInformation, ui::mbOK);
            // Abort leaves by exception, so neither the totals below nor the rest of the callback
            // runs for this note.
            rtl::Abort();
        }
        ImprimeTotaisVelunor(rd_, nota_, kTotais);
    }

private:
    // Every title along line 18, wrapping to the next line when it would
    // pass column 146.
    void Titulos() {
        db::Query titulos("Q_Titulos");
        AbreDaNota(titulos, nota_, SqlTitulos(kTag), "SEQUENCIAL_NOTA_SAIDA");
        int linha = 18;
        int coluna = 1;
        for (titulos.First(); !titulos.Eof(); titulos.Next()) {
            const std::string texto = titulos.FieldByName("numero_titulo").AsString() + "  " +
                                      Data(titulos, "data_vencimento") + "  " +
                                      Valor(titulos.FieldByName("VALOR"));
            // The length decides both the wrap and the next column. With texts of 30 characters
            // the titles start at columns 1, 41 and 81; the fourth would start at 121, and 121 +
            // 30 = 151 passes 146, so it goes to column 1 of row 19.
            const int tamanho = rtl::Length(texto);
            if (coluna + tamanho > kFimTitulos) {
                ++linha;
                coluna = 1;
            }
            rd_.Imp(linha, coluna, texto);
            // Ten blanks separate neighbouring titles.
            coluna += tamanho + 10;
        }
    }

    // The description whole from column 9, over the next columns when long.
    void Itens(int& linha, int& linhas) {
        // A query local to the call, so the note's own dataset stays on its record while the items
        // are walked.
        db::Query itens("Q_Itens");
        AbreDaNota(itens, nota_, SqlItens(kTag, true), "SEQ_NOTA");
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const auto campo = [&itens](const char* n) -> const db::Field& {
                return itens.FieldByName(n);
            };
            // Both counters belong to the caller: on return linha is the last row used, not the
            // next free one, and linhas has grown by one per item. With no items they come back
            // unchanged.
            ++linha;
            ++linhas;
            rd_.ImpCampo(linha, 1, RetRec(campo("CODIGO_PRODUTO").AsString(), 5));
            // Not cut: 67 characters fit before column 76, where the classification is printed.
            rd_.Imp(linha, 9, campo("DESCRICAO").AsString());
            rd_.Imp(linha, 76, rtl::Copy(campo("Codigo_Classificacao").AsString(), 1, 4));
            rd_.Imp(linha, 84, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
            rd_.Imp(linha, 93, rtl::Copy(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
            rd_.ImpCampo(linha, 97,
                         RetRec(rtl::FormatFloat("#####.00", campo("PESO").AsFloat()), 6));
            rd_.ImpCampo(
                linha, 108,
                RetRec(rtl::FormatFloat("###,###,##0.0000", campo("VALOR_UNITARIO").AsFloat()),
                       10));
            rd_.ImpCampo(linha, 127, RetRec(Valor(campo("VALOR_TOTAL")), 10));
            rd_.ImpCampo(linha, 145, rtl::FormatFloat("#0.0", campo("ICMS").AsFloat()));
        }
    }

    // The printer and the dataset are borrowed, so the object must not outlive the callback that
    // builds it.
    textprint::TextPrinter& rd_;
    db::Query& nota_;
    double numero_;
};

}  // namespace

}  // namespace velta::printing

void ImpressaoNotaAvulsaGalvorim(velta::ui::Component* owner,
                                 velta::textprint::TextPrinter& RDprint) {
    using namespace velta::printing;
    ConsultaNotaAvulsa consulta;
    consulta.nomeSemCodigo = false;
    consulta.estendida = true;
    consulta.tag = kTag;
    NumeroNotaAvulsa regra;
    regra.controlaFormulario = false;
    regra.dialogo = false;
    regra.setup = true;
    ImprimeNotasAvulsas(
        owner, RDprint,
        {66, 160, velta::textprint::Pitch::S20cpp, velta::textprint::LinesPerInch::Seis}, consulta,
        regra, [&](velta::db::Query& nota, double numero) {
            // A new object for each call, so nothing of one note reaches the next.
            NotaGalvorim(RDprint, nota, numero).Imprime();
        });
}

// The pointers must have been made from exactly these two types, since a cast from void* can't
// adjust the address of a derived class. RDprint is dereferenced and must not be null.
void ex_ImpressaoNotaAvulsaGalvorim(void* owner, void* RDprint) {
    ImpressaoNotaAvulsaGalvorim(static_cast<velta::ui::Component*>(owner),
                                *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
