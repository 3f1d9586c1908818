/*
 * Prints standalone notes that must fit on one form, refusing a note whose lines pass a fixed
 * limit instead of carrying it forward. One NotaTessadino per note passes a print line and a line
 * count through the items and the body observations, tests the count, then prints totals,
 * additional text and, where the layout asks for them, the summary and classifications. One
 * company is sent to a separate printing routine before any of this starts.
 */
#include "printing/nota_avulsa/NotaAvulsaTessadino.h"

#include <string>
#include <vector>

#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Dialogs.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Quorfen.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

namespace {

constexpr int kDescricao = 45;
constexpr int kTrechosDescricao = 4;
// Counts printed lines, not items, and is inclusive: 20 lines pass and 21 are refused.
constexpr int kLimite = 20;
constexpr int kEmpresaQuorfen = 3;

class NotaTessadino {
public:
    NotaTessadino(textprint::TextPrinter& rd, const LayoutNotaAvulsaTessadino& l, db::Query& nota,
                  double numero)
        : rd_(rd), l_(l), nota_(nota), numero_(numero) {}

    // linha is the position on the form and linhas the number of lines used; both start here and
    // are handed on from step to step.
    void Imprime() {
        ImprimeCabecalhoVelunor(rd_, nota_, l_.cabecalho, numero_);
        ImprimeTitulosEmColunas(rd_, nota_, l_.tag, l_.titulos);
        int linha = l_.primeiraLinhaItem;
        int linhas = 0;
        Itens(linha, linhas);
        // The spacer moves the position only, so it does not use up any of the 20 lines.
        if (l_.linhaAntesObservacoes)
            ++linha;
        ImprimeObservacoesCorpo(rd_, nota_, l_.tag, {}, linha, linhas);
        // Seven items with three description lines each give 21 and are refused, although they are
        // only seven items. By then the header and items have gone to rd_; Abort leaves by
        // exception, so totals and later blocks are not printed.
        if (linhas > kLimite) {
            ui::MessageDlg("A nota possui mais itens que o permitido!",
                           ui::MsgDlgType::mtInformation, ui::mbOK);
            rtl::Abort();
        }
        ImprimeTotaisVelunor(rd_, nota_, l_.totais);
        ImprimeAdicionais70(rd_, nota_, l_.linhaAdicionais, 12);
        if (!l_.resumo)
            return;
        ImprimeResumoComTitulo(rd_, nota_, l_.tag, l_.tituloResumo, l_.linhaResumo,
                               {98, 104, 117, 135, 152});
        ImprimeClassificacoesVelunor(rd_, nota_, l_.tag, l_.linhaClassificacao, {91, 107, 123, 139},
                                     8);
    }

private:
    // Both arguments are references: on return linha is the first free line after the items, and
    // linhas has grown by the lines they took.
    void Itens(int& linha, int& linhas) {
        db::Query itens("Q_Itens");
        AbreDaNota(itens, nota_, SqlItens(l_.tag, true), "SEQ_NOTA");
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const auto campo = [&itens](const char* n) -> const db::Field& {
                return itens.FieldByName(n);
            };
            rd_.ImpCampo(linha, 11, RetRec(campo("CODIGO_PRODUTO").AsString(), 7));
            rd_.ImpCampo(linha, 79,
                         RetRec(rtl::FormatFloat("00#.###", campo("QUANTIDADE").AsFloat()), 7));
            rd_.Imp(linha, 91, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
            rd_.Imp(linha, 99, rtl::Copy(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
            rd_.ImpCampo(linha, 109,
                         RetRec(rtl::FormatFloat("#####.00", campo("PESO").AsFloat()), 6));
            rd_.ImpCampo(
                linha, 124,
                RetRec(rtl::FormatFloat("###,###,##0.0000", campo("VALOR_UNITARIO").AsFloat()),
                       10));
            rd_.ImpCampo(linha, 145, RetRec(Valor(campo("VALOR_TOTAL")), 10));
            rd_.ImpCampo(linha, 157, rtl::FormatFloat("#0.0", campo("ICMS").AsFloat()));
            const std::vector<std::string> descricao =
                Trechos(TextoEmUmaLinha(RetiraAcentos(campo("DESCRICAO").AsString())), kDescricao,
                        kTrechosDescricao);
            for (std::size_t i = 0; i < descricao.size(); ++i) {
                if (i > 0) {
                    ++linha;
                    ++linhas;
                }
                rd_.Imp(linha, 20, descricao[i]);
            }
            // Outside the chunk loop, so an item with no description still takes one line.
            ++linha;
            ++linhas;
        }
    }

    textprint::TextPrinter& rd_;
    const LayoutNotaAvulsaTessadino& l_;
    db::Query& nota_;
    double numero_;
};

}  // namespace

void ImprimeNotasAvulsasTessadino(ui::Component* owner, textprint::TextPrinter& rd,
                                  const LayoutNotaAvulsaTessadino& layout) {
    // The other routine does the whole printing for this company; Abort then leaves by exception,
    // so the setup below is skipped and the caller does not continue as after a normal return.
    if (MaiorEmpresaDaSelecao() == kEmpresaQuorfen) {
        impressao_nota_avulsa_quorfen(owner, rd);
        rtl::Abort();
    }
    ConsultaNotaAvulsa consulta;
    consulta.nomeSemCodigo = false;
    consulta.tag = layout.tag;
    NumeroNotaAvulsa regra;
    regra.controlaFormulario = false;
    regra.dialogo = false;
    regra.setup = true;
    // The last item column starts at 157, so a value such as 18.0 ends at 160, within the 165
    // columns.
    ImprimeNotasAvulsas(
        owner, rd, {100, 165, textprint::Pitch::S20cpp, textprint::LinesPerInch::Oito}, consulta,
        regra,
        [&](db::Query& nota, double numero) { NotaTessadino(rd, layout, nota, numero).Imprime(); });
}

}  // namespace velta::printing
