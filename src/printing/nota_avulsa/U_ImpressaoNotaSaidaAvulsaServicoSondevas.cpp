/*
 * Prints service notes from three datasets lent by the calling screen: the notes, their items and
 * their service taxes. Imprime prepares the printer, walks the notes and calls Nota for each,
 * which reopens the other two datasets for that note. Header printing and page breaks both hang on
 * the current row, checked after each row of an item. Only after the last note are the collected
 * keys handed to EntregaNumerada, with a callback that updates the electronic documents inside the
 * transaction built for the job.
 */
#include "printing/nota_avulsa/U_ImpressaoNotaSaidaAvulsaServicoSondevas.h"

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/EntregaNumerada.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

using namespace velta;
using namespace velta::printing;
using velta::textprint::Style;

namespace {

// A description prints in up to four pieces of this width, 336 characters in all; the rest is
// dropped. From column 31 a piece ends at 114, clear of the unit price at 124.
constexpr int kLarguraDescricao = 84;

// The electronic document of a note whose paper is printed: "A".
const char* const kNotaEntregue =
    " UPDATE velta_nfe.nota_fiscal t\n"
    "    SET t.situacao = 'A' \n"
    "  WHERE t.id_nota_fiscal in (  SELECT s.id_nota_fiscal \n"
    "                                 FROM velta_mat.nota_saida s  \n"
    "                                WHERE s.sequencial_nota_saida = "
    ":sequencial_nota_saida ) ";

class Sondevas {
public:
    Sondevas(db::Query& notas, db::Query& itens, db::Query& impostos, textprint::TextPrinter& rd)
        : nota_(notas), itens_(itens), impostos_(impostos), rd_(rd) {}

    void Imprime() {
        rd_.TamanhoQteLinhas = 64;
        rd_.TamanhoQteColunas = 165;
        rd_.TamanhoQteLPP = textprint::LinesPerInch::Oito;
        rd_.FonteTamanhoPadrao = textprint::Pitch::S20cpp;
        rd_.UsaGerenciadorImpr = true;
        rd_.Abrir();
        // Refusing the setup ends the job here, before any dataset is reopened or any note is
        // marked.
        if (!rd_.Setup())
            rtl::Abort();
        // Closing and opening runs the query again, so the job prints current data; the screen's
        // position in the dataset is lost, and the dataset is left closed at the end.
        nota_.Close();
        nota_.Open();
        nota_.First();
        std::vector<rtl::Variant> impressas;
        std::string formularios;
        while (!nota_.Eof()) {
            Nota();
            // Taken before Next, while the cursor is still on the note just printed.
            impressas.push_back(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
            // Notes 10 and 11 give "notas 10, 11".
            formularios += (formularios.empty() ? "notas " : ", ") + Texto("NOTA_SAIDA");
            nota_.Next();
            // Tested after Next, so a page break falls between notes and not after the last one.
            if (!nota_.Eof())
                rd_.Novapagina();
        }
        nota_.Close();
        db::Database& base = framework::DataBase();
        TransacaoNota transacao(base);
        // Holds references to locals of Imprime, so it must run before Imprime returns.
        auto marca = [&base, &impressas] {
            for (const rtl::Variant& nota : impressas) {
                db::Params p;
                p.CreateParam("sequencial_nota_saida").SetValue(nota);
                // A note without an electronic document has a null id in the subquery, which
                // matches no row, so nothing changes for it.
                base.ExecSQL(kNotaEntregue, p);
            }
        };
        EntregaNumerada(rd_, transacao, Numeracao(formularios, marca));
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }

    void Nota() {
        paginaComNota_ = false;
        // Any row past 45 makes ImprimeCabecalhoNota print. With paginaComNota_ false it does so
        // on the current page; the flag is set right after, so later calls start a new page first.
        linha_ = 55;
        ImprimeCabecalhoNota();
        paginaComNota_ = true;

        itens_.Close();
        itens_.ParamByName("sequencial_nota_saida")
            .SetValue(nota_.FieldByName("sequencial_nota_saida").Value());
        // Opened only after the parameter is set, so it reads the items of this note.
        itens_.Open();
        linha_ = 22;
        for (itens_.First(); !itens_.Eof(); itens_.Next()) {
            const std::string descricao =
                TextoEmUmaLinha(RetiraAcentos(itens_.FieldByName("DESCRICAO").AsString()));
            rd_.ImpCampo(linha_, 1,
                         AlinhaDireita(itens_.FieldByName("CODIGO_PRODUTO").AsString(), 7));
            const double quantidade = itens_.FieldByName("QUANTIDADE").AsFloat();
            if (quantidade != 0)
                rd_.ImpCampo(linha_, 20, RetRec(rtl::FormatFloat("00#.###", quantidade), 7));
            rd_.Imp(linha_, 31,
                    AlinhaEsquerda(rtl::Copy(descricao, 1, kLarguraDescricao), kLarguraDescricao));
            // A piece is needed while text is left beyond the previous ones. 168 characters stop
            // at parte 2, as 168 <= 2 * 84, and take two rows; 200 characters take three.
            for (int parte = 1; parte < 4; ++parte) {
                if (rtl::Length(descricao) <= parte * kLarguraDescricao)
                    break;
                ++linha_;
                // Checked before each piece, so a long description can continue on the next page,
                // at row 22.
                ImprimeCabecalhoNota();
                rd_.Imp(linha_, 31,
                        rtl::Copy(descricao, parte * kLarguraDescricao + 1, kLarguraDescricao));
            }
            // Printed after the pieces, so the prices stand on the last row of the description,
            // not beside the code.
            rd_.ImpCampo(linha_, 124, RetRec(Valor(itens_.FieldByName("VALOR_UNITARIO")), 10));
            rd_.ImpCampo(linha_, 150, RetRec(Valor(itens_.FieldByName("VALOR_TOTAL")), 10));
            ++linha_;
            // Rows 22 to 45 hold 24 lines. An item ending on row 45 opens the next page at once,
            // even when it is the last, and the observations and totals then go there.
            ImprimeCabecalhoNota();
        }
        itens_.Close();

        // The row can't be above 45 after the items, so the observations start on row 47 and the
        // totals no higher than row 54.
        if (linha_ < 47)
            linha_ = 47;
        if (!nota_.FieldByName("Observacoes_Corpo").IsNull()) {
            const std::string corpo = Texto("Observacoes_Corpo");
            int linhas = 0;
            bool primeira = true;
            for (int parte = 0; parte < 3; ++parte) {
                // Cut into pieces of 140, at most 420 characters: a text of 200 gives 140, 60 and
                // an empty piece, which is skipped without using a row.
                const std::string trecho = rtl::Copy(corpo, parte * 140 + 1, 140);
                if (trecho.empty())
                    continue;
                if (!primeira)
                    ++linha_;
                ImprimeTextoMultilinha(rd_, trecho, linha_, linhas, 2);
                primeira = false;
            }
        }
        if (linha_ < 54)
            linha_ = 54;

        impostos_.Close();
        impostos_.ParamByName("sequencial_nota_saida")
            .SetValue(nota_.FieldByName("sequencial_nota_saida").Value());
        impostos_.Open();
        // Only the tax row the dataset opens on is printed. A note without one leaves these boxes
        // blank, but its total still prints on the same row.
        if (!impostos_.IsEmpty()) {
            rd_.ImpCampo(linha_, 30, RetRec(Valor(impostos_.FieldByName("BASE_CALCULO")), 7));
            rd_.ImpCampo(
                linha_, 48,
                RetRec(rtl::FormatFloat("00#.###", impostos_.FieldByName("ALIQUOTA").AsFloat()),
                       7));
            rd_.ImpCampo(linha_, 79, RetRec(Valor(impostos_.FieldByName("IMPOSTO_DEBITADO")), 10));
        }
        impostos_.Close();
        rd_.ImpCampo(linha_, 150, RetRec(Valor(nota_.FieldByName("VALOR_TOTAL")), 10));
    }

    // The header of the note's page once the row passed 45; a page that
    // already holds the note continues on a new one.
    void ImprimeCabecalhoNota() {
        // Calls on a row up to 45 do nothing, which is why the item loop can call this after every
        // advance.
        if (linha_ <= 45)
            return;
        if (paginaComNota_ && !nota_.Eof())
            rd_.Novapagina();
        rd_.Imp(13, 2, AlinhaEsquerda(rtl::Trim(Texto("DESCRICAO_NATUREZA_OPERACAO")), 30));
        rd_.Imp(13, 42, Texto("CODIGO_NATUREZA_OPERACAO"));
        rd_.Imp(13, 60, Data(nota_, "DATA_EMISSAO"));
        rd_.ImpF(13, 140, Texto("NOTA_SAIDA"), Style::comp17);
        rd_.Imp(16, 13, Texto("NOME_CLIENTE"));
        rd_.Imp(17, 13, Texto("ENDERECO_CLIENTE"));
        rd_.Imp(17, 100, Texto("CIDADE_CLIENTE"));
        rd_.Imp(17, 150, Texto("UF_CLIENTE"));
        rd_.Imp(18, 13, FormataCnpjCpf(Texto("CNPJ_CLIENTE"), Texto("tipo_pessoa")));
        rd_.Imp(18, 75, Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        linha_ = 22;
    }

    db::Query& nota_;
    db::Query& itens_;
    db::Query& impostos_;
    textprint::TextPrinter& rd_;
    int linha_ = 0;
    // True once the current page carries this note's header; decides whether the next header needs
    // a new page.
    bool paginaComNota_ = false;
};

}  // namespace

void impressao_nota_saida_avulsa_servico_Sondevas(TelaNotaServicoAvulsa& tela,
                                                  textprint::TextPrinter& RDprint) {
    const std::vector<db::Query*> datasets = tela.DatasetsImpressao();
    static const char* const nomes[] = {"das notas", "dos itens", "dos impostos de serviço"};
    // Checked before the printer is touched. The size test comes first, so a short list is
    // reported by name instead of being read past its end; further datasets are ignored.
    for (std::size_t i = 0; i < 3; ++i)
        if (datasets.size() <= i || datasets[i] == nullptr)
            throw rtl::Exception(std::string("A tela não fornece o conjunto de dados ") + nomes[i] +
                                 " da nota de serviço.");
    Sondevas(*datasets[0], *datasets[1], *datasets[2], RDprint).Imprime();
}

// The pointer must have been made from a TelaNotaServicoAvulsa*, not from the screen's own class,
// because the cast can't adjust the address. Neither pointer may be null.
void ex_impressao_nota_saida_avulsa_servico_Sondevas(void* tela, void* RDprint) {
    impressao_nota_saida_avulsa_servico_Sondevas(*static_cast<TelaNotaServicoAvulsa*>(tela),
                                                 *static_cast<textprint::TextPrinter*>(RDprint));
}
