/*
 * Prints a run of outbound notes on one of several paper forms, with the position of the boxes
 * taken from a LayoutVelunor. For each note it takes a number, draws the header, the amount in
 * words and the titles, then the item area with observations and freight, and last the totals and
 * the foot. The blocks share a row and line counter in t_, and later blocks depend on what earlier
 * ones leave behind, so the order of calls in ImprimeNota matters. Preview and reprint draw the
 * same page but undo the note's transaction and record no number. The functions at the end build
 * the common base layouts and pick the form by company.
 */
#include "printing/nota_saida/NotaVelunor.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "billing/invoiced_notes/Extenso.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/Params.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Dialogs.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/PassosNota.h"
#include "printing/nota_saida/PautaFiscal.h"
#include "printing/nota_saida/U_Impressao_Nota_Saida_Velunor_Crivetta.h"
#include "printing/nota_saida/U_Impressao_Nota_Saida_Velunor_Sarnelo.h"

namespace velta::printing {

using textprint::Style;

namespace {

// A place the form has.
bool Tem(const Posicao& p) {
    return p.linha > 0;
}

// One object serves the whole run, so whatever it remembers about a note has to be set again for
// the next one: numero_, suframa_, tipoFrete_, desloca_ and classificacoes_ are each reassigned or
// cleared while a note is printed.
class NotaVelunor {
public:
    // The callback given to t_ captures this object, so the object must stay where it was built; a
    // copy would still draw the header of the first one. The callback also reads numero_, which is
    // declared after t_ and has no value until construction ends.
    NotaVelunor(TF_Nota_Faturada& tela, const LayoutVelunor& layout, std::string ufEmpresa)
        : f_(tela),
          l_(layout),
          rd_(tela.RDprint),
          nota_(tela.Q_Imprime_Nota),
          item_(tela.Q_Item_Nota),
          base_(framework::DataBase()),
          ufEmpresa_(std::move(ufEmpresa)),
          t_(rd_, Limites(layout), [this] { Cabecalho(); }) {}

    void Imprime() {
        // The item query's text is the same for every note of the run.
        item_.Close();
        item_.SQL().SetText(f_.Q_Item_Nota_Frig.SQL().Text());
        ImprimeNotasNoFormulario(f_, l_.linhas, l_.colunas, true, [this] { ImprimeNota(); });
    }

private:
    // Static because the constructor calls it while the members are still being initialised; it
    // may use nothing but the layout passed in.
    static LimitesTransporte Limites(const LayoutVelunor& l) {
        LimitesTransporte t;
        t.linhaAntesItens = l.linhaAntesItens;
        t.limite = l.limite;
        t.asteriscos = l.asteriscos;
        return t;
    }

    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    double Numero(const char* campo) const { return nota_.FieldByName(campo).AsFloat(); }
    // Amounts are read as Currency rather than double, so that the comparisons with zero and
    // between prices are not disturbed by binary rounding.
    rtl::Currency Quantia(const char* campo) const {
        return rtl::CurrencyOf(nota_.FieldByName(campo).Value());
    }
    // A box the form lacks has row 0 and is skipped here, which lets the callers list each box
    // without asking which form is in use. Code that calls rd_.Imp directly gets no such test.
    void Imp(const Posicao& p, const std::string& texto) {
        if (Tem(p))
            rd_.Imp(p.linha, p.coluna, texto);
    }
    void ImpF(const Posicao& p, const std::string& texto, textprint::Styles estilo) {
        if (Tem(p))
            rd_.ImpF(p.linha, p.coluna, texto, estilo);
    }

    // Prints the note on which nota_ stands. Leaving early goes through rtl::Abort, which also
    // unwinds the notes still to come unless a caller catches it.
    void ImprimeNota() {
        rd_.Abrir();
        if (!rd_.Setup())
            rtl::Abort();
        const bool preview = rd_.OpcoesPreview.Preview;
        // A preview keeps no number, so its print button is switched off; otherwise a sheet could
        // be printed from the preview window with a number that was undone.
        rd_.OpcoesPreview.BotaoImprimir =
            preview ? textprint::ButtonState::Inativo : textprint::ButtonState::Ativo;
        const bool reimpressao = Texto("SITUACAO") == "I";

        // Opened before the number is taken and the titles are renumbered, so that both belong to
        // the note's transaction and Desfaz can take them back.
        TransacaoNota transacao(base_);
        // The form's own numbering is used when the layout has a tag, the note is not a reprint
        // and controla_formulario is 0; in the other cases the shared NumeroDaNota decides.
        if (!l_.tagNumeracao.empty() && !reimpressao && f_.controla_formulario == 0)
            numero_ = NumeroComTag();
        else
            numero_ = NumeroDaNota(f_, base_);
        // Needs numero_, which the header prints. Later pages of a continuous form get their
        // header through the callback in t_ instead of this call.
        Cabecalho();
        suframa_ = NotaSuframa(nota_);
        // Comes before Titulos, which reads NUMERO_TITULO from the database again and so prints
        // the new numbers.
        RenumeraTitulos(f_, numero_);
        const int ultimaExtenso = Extenso();
        // Stands before the undo below, so that a preview or a reprint also shows the titles as
        // renumbered.
        Titulos(ultimaExtenso);
        // The titles' new numbers are kept only with the mark.
        if (preview || reimpressao)
            transacao.Desfaz();
        // What is left only reads: one snapshot for its queries when the
        // note's transaction is gone (a preview, a reprint).
        std::optional<db::ReadSnapshot> leituras(std::in_place, base_);

        Itens();
        Observacoes();
        LinhaFrete();
        // The count covers items, observations and the freight line, so it is complete only here,
        // after all three are drawn. With a limit of 20, a note of 20 lines passes and one of 21
        // is refused. Continuous forms skip the test because they change page.
        if (!l_.continua && t_.linhasPagina > l_.limite) {
            leituras.reset();
            // The transaction is undone before the message opens, so it does not stay open, with
            // the numbering lock it may hold, while the dialog waits for an answer.
            transacao.Desfaz();
            ui::MessageDlg("A nota possui mais itens que o permitido!",
                           ui::MsgDlgType::mtInformation, ui::mbOK);
            rtl::Abort();
        }
        // Uses the tipoFrete_ left by Itens, and must run before Rodape, which reads
        // PERCENTUAL_BASE from Q_Parametros. LinhaFrete may already have made the same call, but
        // only on one of its paths.
        AbreParametrosEFrete(f_, tipoFrete_);
        Totais();
        Rodape();
        // The snapshot is closed before the hand-off, so that the transaction is finished with no
        // read still open inside it.
        leituras.reset();
        // A preview or a reprint passes an empty Numeracao, so there is no new number to mark.
        EntregaNumerada(
            rd_, transacao,
            preview || reimpressao ? Numeracao{} : NumeracaoDaNota(f_, base_, numero_, transacao));
    }

    // The form's own numbering statements (the same lock and next number).
    double NumeroComTag() {
        // The lock has to come before the Select below. Without it two stations could read the
        // same maximum and print the same number; with it the second one waits until the first
        // transaction ends.
        base_.ExecSQL("Begin " + l_.tagNumeracao +
                      "\n lock table velta_mat.nota_saida_sequencia in exclusive mode; \nEnd; ");
        db::Params p;
        p.CreateParam("empresa").SetAsFloat(Numero("CODIGO_EMPRESA"));
        // If the company's highest number is 41 this gives 42. A company with no rows yet has a
        // null maximum, which nvl turns into 0, so its first number is 1.
        const auto linha =
            framework::FirstRow("Select " + l_.tagNumeracao +
                                    " nvl(Max(sequencia_nota), 0) + 1 proxima_nota \n"
                                    "  from velta_mat.nota_saida_sequencia \n"
                                    " where codigo_empresa = :empresa ",
                                p);
        // The number is also left on the screen object, not just returned to numero_.
        f_.numero_nota_inicial = linha ? linha->values[0].AsFloat() : 1;
        return f_.numero_nota_inicial;
    }

    // Pads to six digits, so 123 becomes 000123; a longer number is printed whole.
    std::string NumeroFormatado() const { return rtl::FormatFloat("000000", numero_); }

    // Draws the header boxes and puts the item area back to its start. It runs once from
    // ImprimeNota and can run again through t_ for a further page, so it must not change anything
    // that belongs to the note as a whole.
    void Cabecalho() {
        const bool estrangeiro = Texto("TIPO_PESSOA") == "E";
        Imp(l_.xx, "XX");
        ImpF(l_.numero, NumeroFormatado(), Style::expandido);
        ImpF(l_.numeroCanhoto, NumeroFormatado(), Style::expandido);
        if (Tem(l_.natureza)) {
            const std::string natureza = rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40);
            if (l_.estiloNatureza.Empty())
                Imp(l_.natureza, natureza);
            else
                ImpF(l_.natureza, natureza, l_.estiloNatureza);
        }
        Imp(l_.cfop, Cfop(Texto("CODIGO_NATUREZA_OPERACAO")));
        Imp(l_.cliente, Texto("NOME_CLIENTE"));
        // A foreign client gets a fixed zero mask here and ISENTO in the state registration box,
        // whatever the record holds.
        Imp(l_.documento, estrangeiro ? "00.000.000/0000-00"
                                      : FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA")));
        Imp(l_.emissao, Data(nota_, "DATA_EMISSAO"));
        Imp(l_.endereco, Texto("ENDERECO_CLIENTE"));
        Imp(l_.bairro, Texto("BAIRRO_CLIENTE"));
        Imp(l_.cep, Texto("CEP_CLIENTE"));
        Imp(l_.saida, Data(nota_, "DATA_SAIDA"));
        Imp(l_.cidade, Texto("CIDADE_CLIENTE"));
        Imp(l_.fone, Texto("FONE_CLIENTE"));
        Imp(l_.uf, Texto("UF_CLIENTE"));
        Imp(l_.inscricao, estrangeiro ? "ISENTO" : Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        Imp(l_.hora, Texto("HORA_SAIDA"));
        // This is the row before the first item, because NovaLinha moves down before anything is
        // printed: with the default 32 the first item falls on row 33.
        t_.linha = l_.linhaAntesItens;
        if (l_.continua)
            t_.linhasPagina = 0;
    }

    // The amount in words, upper-cased, 80 characters a row; the last row
    // printed (the row after linhaExtenso when none is).
    int Extenso() {
        int linha = l_.linhaExtenso;
        // A form without the amount in words still returns a row, since titles may be placed
        // relative to it.
        if (l_.maximoExtenso == 0)
            return linha + 1;
        auto extenso = std::make_unique<TExtenso>(&f_);
        extenso->SetValue(Quantia("VALOR_TOTAL"));
        f_.extenso = rtl::AnsiUpperCase(extenso->Text());
        std::string resto = f_.extenso;
        int impressas = 0;
        // With linhaExtenso 20 and a text of 170 characters, rows 21, 22 and 23 take 80, 80 and 10
        // characters and 23 is returned. A maximum of 2 would drop the last 10. A negative maximum
        // sets no limit, and a tail of blanks takes no row.
        while (!rtl::Trim(resto).empty() &&
               (l_.maximoExtenso < 0 || impressas < l_.maximoExtenso)) {
            ++linha;
            rd_.Imp(linha, l_.colunaExtenso, RetiraAcentos(rtl::Copy(resto, 1, 80)));
            resto = rtl::Copy(resto, 81);
            ++impressas;
        }
        return impressas > 0 ? linha : l_.linhaExtenso + 1;
    }

    // The argument counts only when the layout places titles after the amount in words: if that
    // ended on row 23, a box with row 2 is printed on row 25. Otherwise the box's row is the page
    // row.
    void Titulos(int ultimaExtenso) {
        if (l_.titulos.empty())
            return;
        db::Query& fatura = f_.Q_Fatura;
        fatura.Close();
        fatura.ParamByName("sequencial_nota_saida")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        fatura.Open();
        std::size_t i = 0;
        // Stops when either the titles or the layout's boxes run out, so i is a valid index into
        // titulos inside the loop.
        for (fatura.First(); !fatura.Eof() && i < l_.titulos.size(); fatura.Next(), ++i) {
            const CaixaTitulo& c = l_.titulos[i];
            const int linha = l_.titulosAposExtenso ? ultimaExtenso + c.linha : c.linha;
            rd_.Imp(linha, c.numero, fatura.FieldByName("NUMERO_TITULO").AsString());
            rd_.Imp(linha, c.vencimento, Data(fatura, "DATA_VENCIMENTO"));
            rd_.ImpCampo(linha, c.valor, AlinhaDireita(Valor(fatura.FieldByName("VALOR")), 10));
        }
    }

    // Before a line of the item area: one row down, one more line, and on
    // the continuous forms the carry-forward when the page is full.
    void NovaLinha() {
        ++t_.linha;
        ++t_.linhasPagina;
        if (l_.continua)
            t_.ImprimeTransporte();
    }

    // Prints three kinds of rows: a product, a plain text line with an optional value, and a body
    // observation with an optional discount. The first two pass their total to t_.Soma; the
    // observation does not. It leaves item_ open, because Pauta and SegundoCanhoto go through the
    // same rows again.
    void Itens() {
        item_.Close();
        item_.ParamByName("SEQUENCIAL_NOTA_SAIDA")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        item_.Open();
        t_.IniciaNota();
        // The value a note without items keeps. Otherwise each row overwrites it, and the last
        // row's TIPO_FRETE is the one used for the freight queries.
        tipoFrete_ = rtl::Variant(1);
        const auto& c = l_.produto;
        for (item_.First(); !item_.Eof(); item_.Next()) {
            NovaLinha();
            tipoFrete_ = item_.FieldByName("TIPO_FRETE").Value();
            // Read after NovaLinha, because a page change there can run Cabecalho and set the row
            // back to the top of the item area.
            const int linha = t_.linha;
            const rtl::Currency totalItem =
                rtl::CurrencyOf(item_.FieldByName("TOTAL_ITEM").Value());
            if (!item_.FieldByName("CODIGO_PRODUTO").IsNull()) {
                rd_.ImpCampo(linha, c.codigo,
                             RetRec(rtl::FormatFloat("#######",
                                                     item_.FieldByName("CODIGO_PRODUTO").AsFloat()),
                                    7));
                rd_.Imp(linha, c.descricao,
                        rtl::Copy(item_.FieldByName("DESCRICAO").AsString(), 1, 40));
                const double quantidade = item_.FieldByName("QUANTIDADE").AsFloat();
                // A zero quantity leaves the box empty. Others show at least three whole digits,
                // so 5 becomes 005.
                if (quantidade != 0)
                    rd_.ImpCampo(
                        linha, c.quantidade,
                        RetRec(rtl::FormatFloat("00#.###", quantidade), c.larguraQuantidade));
                // Column 0 means that the form has no such box; the branch layouts use this.
                if (c.classificacao > 0)
                    rd_.Imp(linha, c.classificacao,
                            rtl::Copy(item_.FieldByName("CODIGO_CLASSIFICACAO").AsString(), 1, 5));
                rd_.Imp(linha, c.situacao,
                        item_.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString());
                rd_.Imp(linha, c.unidade,
                        rtl::Copy(item_.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
                // Without a separate invoicing unit the weight box shows the net weight with two
                // decimals. With one, the same box shows the quantity instead, in its own width.
                if (item_.FieldByName("CODIGO_UNIDADE_MEDIDA_FATURAM").IsNull())
                    rd_.ImpCampo(
                        linha, c.peso,
                        RetRec(rtl::FormatFloat("#####.00",
                                                item_.FieldByName("PESO_LIQUIDO").AsFloat()),
                               c.larguraPeso));
                else
                    rd_.ImpCampo(linha, c.peso,
                                 RetRec(rtl::FormatFloat("00#.###", quantidade),
                                        c.larguraQuantidadeFaturada));
                rd_.ImpCampo(linha, c.unitario,
                             RetRec(Valor(item_.FieldByName("VALOR_UNITARIO")), 10));
                rd_.ImpCampo(linha, c.total, RetRec(Valor(totalItem), 10));
                // Notes marked by NotaSuframa get no ICMS rate on their lines; suframa_ must
                // therefore be set before Itens runs.
                if (!suframa_)
                    rd_.ImpCampo(
                        linha, c.aliquota,
                        rtl::FormatFloat("#0.0", item_.FieldByName("ALIQUOTA_ICMS").AsFloat()));
                t_.Soma(totalItem);
            } else if (item_.FieldByName("OBSERVACAO_CORPO").IsNull()) {
                rd_.Imp(linha, l_.texto.descricao,
                        rtl::Copy(item_.FieldByName("DESCRICAO").AsString(), 1, 50));
                // The text line itself is printed in any case; a value of zero or less just leaves
                // its box empty.
                if (totalItem > rtl::Currency())
                    rd_.ImpCampo(linha, l_.texto.valor, RetRec(Valor(totalItem), 10));
                t_.Soma(totalItem);
            } else {
                const std::string corpo = item_.FieldByName("OBSERVACAO_CORPO").AsString();
                if (l_.continua)
                    t_.ImprimeTextoMultilinha(corpo, l_.texto.multilinha);
                else
                    ImprimeTextoMultilinha(rd_, corpo, t_.linha, t_.linhasPagina,
                                           l_.texto.multilinha);
                const rtl::Currency desconto =
                    rtl::CurrencyOf(item_.FieldByName("DESCONTO_SUFRAMA").Value());
                // Uses t_.linha and not the copy taken before the text, because a text of several
                // rows moves the position. A negative discount is printed as well; only zero is
                // left out.
                if (desconto != rtl::Currency())
                    rd_.ImpCampo(t_.linha, l_.texto.desconto, RetRec(Valor(desconto), 10));
            }
        }
    }

    void Observacoes() {
        AbreObservacoes(f_);
        db::Query& obs = f_.Q_Observacao;
        if (!l_.continua) {
            // Moves the row without raising linhasPagina, so this step does not count against the
            // form's limit.
            ++t_.linha;
            for (obs.First(); !obs.Eof(); obs.Next())
                ImprimeObservacao(rd_, obs.FieldByName("OBSERVACAO").AsString(), t_.linha,
                                  t_.linhasPagina, l_.larguraObservacao, l_.colunaObservacao);
            return;
        }
        // NovaLinha moves down once more before printing, so this leaves one row blank: after an
        // item on row 40, the first observation falls on row 42.
        if (l_.linhaAntesObservacoes)
            ++t_.linha;
        for (obs.First(); !obs.Eof(); obs.Next()) {
            std::string resto = TextoEmUmaLinha(obs.FieldByName("OBSERVACAO").AsString());
            // At a width of 143, an observation of 300 characters takes three rows of 143, 143 and
            // 14. Each row goes through NovaLinha, so a long text can run on to the next page. A
            // blank observation takes no row.
            while (!rtl::Trim(resto).empty()) {
                NovaLinha();
                rd_.Imp(t_.linha, l_.colunaObservacao, rtl::Copy(resto, 1, l_.larguraObservacao));
                resto = rtl::Copy(resto, l_.larguraObservacao + 1);
            }
        }
    }

    void LinhaFrete() {
        const rtl::Currency frete = Quantia("FRETE");
        if (!l_.continua) {
            // With up to 18 lines counted, the freight clause is set one row further down; from 19
            // on it stays on the current row.
            if (t_.linhasPagina < 19)
                ++t_.linha;
            if (frete > rtl::Currency()) {
                // The freight clause counts as a line. On a form limited to 20, a note that
                // already has 20 lines is refused once it also has freight.
                ++t_.linhasPagina;
                rd_.Imp(t_.linha, l_.colunaFrete, ClausulaCif(frete));
            }
            return;
        }
        // Decided before NovaLinha, so that a note without freight uses no row and cannot cause a
        // page change here.
        if (l_.frete == LayoutVelunor::LinhaFrete::Nenhuma || frete <= rtl::Currency())
            return;
        NovaLinha();
        // The ICMS details below are printed only when the layout is not Cif and the company's
        // state is MS. An empty ufEmpresa_, the default, therefore leads to the CIF clause.
        if (l_.frete == LayoutVelunor::LinhaFrete::Cif || ufEmpresa_ != "MS") {
            rd_.Imp(t_.linha, l_.colunaFrete, ClausulaCif(frete));
            return;
        }
        // Q_Frete is needed already at this point, ahead of the general call in ImprimeNota,
        // because the rate printed on this line comes from it.
        AbreParametrosEFrete(f_, tipoFrete_);
        const double aliquota = f_.Q_Frete.FieldByName("ALIQUOTA_ICMS").AsFloat();
        rd_.Imp(t_.linha, 11, "Base Cálculo FRETE:");
        rd_.ImpCampo(t_.linha, 30, AlinhaDireita(rtl::FormatCurr("#,###,##0.00", frete), 9));
        rd_.Imp(t_.linha, 42, "Valor ICMS Frete:");
        rd_.ImpCampo(
            t_.linha, 58,
            AlinhaDireita(
                rtl::FormatCurr("##,##0.00", frete.Percent(rtl::Currency::FromDouble(aliquota))),
                9));
        rd_.Imp(t_.linha, 67, " Aliq:");
        rd_.ImpCampo(t_.linha, 74, rtl::FormatFloat("##0.00", aliquota));
    }

    // Fills boxes at fixed rows of the form, independent of where the item area ended.
    void Totais() {
        auto valor = [this](const char* campo) { return Valor(Quantia(campo)); };
        const auto& c1 = l_.colunasTotais1;
        const auto& c2 = l_.colunasTotais2;
        rd_.ImpCampo(l_.linhaTotais1, c1[0], valor("BASE_ICMS"));
        rd_.ImpCampo(l_.linhaTotais1, c1[1], valor("IMPOSTO_ICMS"));
        // Forms with substituicaoDaNota off print a literal zero in this box and the next, even if
        // the note holds other values.
        rd_.ImpCampo(l_.linhaTotais1, c1[2],
                     l_.substituicaoDaNota ? valor("BASE_ICMS_SUBSTITUICAO") : "0,00");
        rd_.ImpCampo(l_.linhaTotais1, c1[3],
                     l_.substituicaoDaNota ? valor("IMPOSTO_ICMS_SUBSTITUICAO") : "0,00");
        rd_.ImpCampo(l_.linhaTotais1, c1[4], valor("TOTAL_PRODUTOS"));
        rd_.Imp(l_.linhaTotais2, c2[0], CaixaFrete(f_));
        rd_.Imp(l_.linhaTotais2, c2[1], "0,00");
        rd_.ImpCampo(l_.linhaTotais2, c2[2], valor("DESPESAS_ACESSORIAS"));
        rd_.ImpCampo(l_.linhaTotais2, c2[3], valor("VALOR_TOTAL_IPI"));
        rd_.ImpCampo(l_.linhaTotais2, c2[4], valor("VALOR_TOTAL"));

        Imp(l_.transportadora, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        Imp(l_.tipoFrete, Texto("TIPO_FRETE"));
        if (l_.estiloPlaca.Empty())
            Imp(l_.placa, Texto("PLACA_VEICULO"));
        else
            ImpF(l_.placa, Texto("PLACA_VEICULO"), l_.estiloPlaca);
        Imp(l_.cgcTransportadora, Texto("CGC_TRANSPORTADORA"));
        Imp(l_.enderecoTransportadora, Texto("ENDERECO_TRANSPORTADORA"));
        Imp(l_.cidadeTransportadora, Texto("CIDADE_TRANSPORTADORA"));
        Imp(l_.ufTransportadora, Texto("UF_TRANSPORTADORA"));
        Imp(l_.inscricaoTransportadora, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        // No volumes leaves the box empty instead of showing 0.
        if (Numero("QUANTIDADE_VOLUMES") != 0)
            Imp(l_.volumes, rtl::FormatFloat("0", Numero("QUANTIDADE_VOLUMES")));
        Imp(l_.especie, Texto("ESPECIE_VOLUMES"));
        Imp(l_.marca, Texto("MARCA"));
        auto peso = [this](const char* campo) {
            const std::string p = rtl::FormatFloat("###.00", Numero(campo));
            // A width of 0 prints the weight unaligned from the box's first column.
            return l_.larguraPesos > 0 ? AlinhaDireita(p, l_.larguraPesos) : p;
        };
        Imp(l_.pesoBruto, peso("PESO_BRUTO"));
        Imp(l_.pesoLiquido, peso("PESO_LIQUIDO"));
    }

    void Rodape() {
        Imp(l_.pedido, "Pedido No. - " + Texto("NUMERO_PEDIDO"));
        // The blocks below the SIF line move down by the rows its chunks
        // take past the price list's heading.
        const int ultimaSif = LinhaSif();
        // If the price list's heading is on row 72 and the SIF text ends on row 73, the shift is
        // 73 + 1 - 72 = 2 and the heading goes to row 74. No SIF text gives 0. It must be known
        // before Pauta, Classificacoes and Motorista; Resumo and the stub boxes keep their rows.
        desloca_ = Tem(l_.tituloPauta) && ultimaSif >= l_.tituloPauta.linha
                       ? ultimaSif + 1 - l_.tituloPauta.linha
                       : 0;
        // A SUFRAMA note shows its registration in place of the tax summary and the price list.
        // Other notes get those two blocks only if the client has a state.
        if (suframa_) {
            if (!nota_.FieldByName("SUFRAMA").IsNull())
                Imp(l_.suframa, "CADASTRO SUFRAMA Nº " + Texto("SUFRAMA"));
        } else if (!Texto("UF_CLIENTE").empty()) {
            if (l_.resumo && f_.Q_Parametros.FieldByName("PERCENTUAL_BASE").AsFloat() == 0)
                Resumo();
            if (l_.pauta)
                Pauta();
        }
        Classificacoes();
        Motorista();
        Imp(l_.canhotoEmissao, Data(nota_, "DATA_EMISSAO"));
        Imp(l_.canhotoCliente,
            rtl::Copy("Cliente: " + Texto("NOME_CLIENTE"), 1, l_.larguraCanhotoCliente));
        Imp(l_.canhotoValor, "Valor Total: " + Valor(Quantia("VALOR_TOTAL")));
        ImpF(l_.canhotoNumero, NumeroFormatado(), Style::expandido);
        Imp(l_.numeroRodape, NumeroFormatado());
        if (l_.segundoCanhoto)
            SegundoCanhoto();
    }

    // The fixed legal name of a company in the SIF line, from the layout's
    // settings; the list's firm name for the others.
    std::string RazaoSif(const db::Dataset& lista) const {
        // The namespace is needed: inside the class the plain name finds this one-argument member,
        // which hides the free function.
        return printing::RazaoSif(static_cast<int>(lista.FieldByName("CODIGO_EMPRESA").AsFloat()),
                                  l_.configuracaoRazao, l_.razoesFixas,
                                  lista.FieldByName("RAZAO_SOCIAL_EMPRESA").AsString());
    }

    // The SIF line; the last row it took (0: none).
    int LinhaSif() {
        // The company and the SIF number come from the row on which the screen's list stands, not
        // from nota_.
        const db::Query& lista = f_.Q_Nota_Fiscal;
        if (!Tem(l_.sif) || lista.FieldByName("SIF").IsNull() ||
            lista.FieldByName("SIF").AsString().empty())
            return 0;
        const std::string linha = "MERCADORIA PRODUZIDA POR " + RazaoSif(lista) + " SIF " +
                                  lista.FieldByName("SIF").AsString();
        if (l_.larguraSif == 0) {
            rd_.Imp(l_.sif.linha, l_.sif.coluna, linha);
            return l_.sif.linha;
        }
        const std::string umaLinha = TextoEmUmaLinha(linha);
        int r = l_.sif.linha;
        // With a width of 48 the chunks start at characters 1, 49 and 97. A text of 100 characters
        // fills three rows with 48, 48 and 4; anything beyond 144 is dropped.
        for (int parte = 0; parte < 3; ++parte) {
            const std::string trecho =
                rtl::Copy(umaLinha, parte * l_.larguraSif + 1, l_.larguraSif);
            if (trecho.empty())
                continue;
            rd_.Imp(r++, l_.sif.coluna, trecho);
        }
        // r already points to the next free row. The fixed opening words guarantee at least one
        // chunk, so the result is never above the first SIF row.
        return r - 1;
    }

    void Resumo() {
        db::Query& resumo = f_.Q_Resumo;
        resumo.Close();
        resumo.ParamByName("SEQUENCIAL_NOTA_SAIDA")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        resumo.Open();
        // One less than the first row, because the loop moves down before it prints.
        int linha = l_.linhaResumo - 1;
        const auto& c = l_.colunasResumo;
        for (resumo.First(); !resumo.Eof(); resumo.Next()) {
            ++linha;
            rd_.ImpCampo(
                linha, c[0],
                AlinhaDireita(resumo.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
            rd_.ImpCampo(
                linha, c[1],
                AlinhaDireita(
                    rtl::FormatFloat("#,###,##0.00", resumo.FieldByName("BASE_CALCULO").AsFloat()),
                    12));
            rd_.Imp(linha, c[2],
                    AlinhaEsquerda(resumo.FieldByName("OBSERVACAO").AsString(),
                                   l_.larguraObservacaoResumo));
            rd_.ImpCampo(
                linha, c[3],
                AlinhaDireita(rtl::FormatFloat("#,###,##0.00",
                                               resumo.FieldByName("IMPOSTO_DEBITADO").AsFloat()),
                              12));
            rd_.ImpCampo(linha, c[4],
                         rtl::FormatFloat("##0.00", resumo.FieldByName("ALIQUOTA").AsFloat()));
        }
    }

    // The products whose price-list price is above their unit price, four
    // to a pair of columns, twelve at most. The screen's price query is
    // prepared once and rebound per item row, all rows read in one snapshot
    // (a preview runs outside the note's transaction).
    void Pauta() {
        const auto tabela =
            framework::FirstRow("SELECT " + l_.tag + " TABELA_PAUTA FROM VELTA.CONFIG_VELTA");
        db::Query& consulta = f_.Q_VerificaPauta;
        db::ReadSnapshot leitura(consulta.GetDatabase());
        PautaFiscal pauta(consulta.GetDatabase(), consulta,
                          tabela ? tabela->values[0] : rtl::Variant::Null());
        // These references follow item_ as it moves, so they are taken once. They rely on Itens
        // having left the query open, and it must not be closed during the loop.
        const db::Field& sequencial = item_.FieldByName("SEQUENCIAL_PRODUTO");
        const db::Field& unitario = item_.FieldByName("VALOR_UNITARIO");
        const db::Field& codigo = item_.FieldByName("CODIGO_PRODUTO");
        const int cabecalho = l_.linhaCabecalhoPauta + desloca_;
        int linha = cabecalho;
        int produtos = 0;
        bool titulo = false;
        int colProduto = l_.colunaProdutoPauta;
        int colPreco = l_.colunaPrecoPauta;
        for (item_.First(); !item_.Eof(); item_.Next()) {
            if (sequencial.IsNull())
                continue;
            const std::optional<rtl::Currency> pautado = pauta.Preco(sequencial.Value());
            if (!pautado)
                continue;
            const rtl::Currency preco = *pautado;
            // An item sold exactly at the list price is left out too; only a higher list price is
            // reported.
            if (preco <= rtl::CurrencyOf(unitario.Value()))
                continue;
            if (++produtos > 12)
                break;
            // True for the first product, and again after a change of columns if the return row
            // equals the heading row, so each pair of columns gets its own heading. The title flag
            // keeps the block's title to one print. With no product to show, neither is printed.
            if (linha == cabecalho) {
                if (!titulo) {
                    Imp(Abaixo(l_.tituloPauta), "Pauta Fiscal:");
                    titulo = true;
                }
                rd_.Imp(cabecalho, colProduto, "Produto   Valor Pauta");
            }
            ++linha;
            rd_.ImpCampo(linha, colProduto, AlinhaDireita(codigo.AsString(), 7));
            rd_.ImpCampo(linha, colPreco,
                         AlinhaDireita(rtl::FormatCurr("#,###,##0.00", preco), 12));
            // With the default rows, products fill 74 to 77; then the row returns to 73 and
            // columns 2 and 11 become 26 and 35.
            if (linha + 1 > l_.ultimaLinhaPauta + desloca_) {
                linha = l_.linhaRetornoPauta + desloca_;
                colProduto += l_.passoPauta;
                colPreco += l_.passoPauta;
            }
        }
    }

    // A place of the blocks below the SIF line, moved down with them.
    Posicao Abaixo(Posicao p) const {
        // Without this test a missing box, row 0, would become a real row once a shift is added,
        // and would be printed.
        if (Tem(p))
            p.linha += desloca_;
        return p;
    }

    void Classificacoes() {
        const std::vector<std::string> entradas =
            ClassificacoesDaNota(base_, l_.tag, nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        const int porLinha = static_cast<int>(l_.colunasClassificacao.size());
        // Emptied for each note, or entries of the previous one would still push the driver's row
        // down.
        classificacoes_.clear();
        for (int i = 0; i < static_cast<int>(entradas.size()); ++i) {
            if (l_.maximoClassificacao > 0 && i >= l_.maximoClassificacao)
                break;
            // Fills a row from left to right, then starts the next. With the defaults the sixth
            // entry, i = 5, goes to row 78, column 100. The layout must give at least one column
            // when there are entries, since porLinha is a divisor.
            const Posicao p{l_.linhaClassificacao + desloca_ + i / porLinha,
                            l_.colunasClassificacao[i % porLinha]};
            rd_.Imp(p.linha, p.coluna, entradas[i]);
            // Kept for LinhaMotorista, so this block has to run before Motorista.
            classificacoes_.push_back({p, rtl::Length(entradas[i])});
        }
    }

    // The driver's row: its own, or below the classification list when an
    // entry of the list stands where its text would print.
    int LinhaMotorista(int coluna, int largura) const {
        const int linha = l_.motorista.linha + desloca_;
        int ultima = 0;
        bool cobre = false;
        for (const auto& [p, tamanho] : classificacoes_) {
            ultima = std::max(ultima, p.linha);
            // Two spans on the same row overlap when each starts before the other ends. A driver's
            // text of 30 characters at column 84 ends before 114, so it meets an entry of 10
            // characters at column 100.
            cobre = cobre || (p.linha == linha && p.coluna < coluna + largura &&
                              coluna < p.coluna + tamanho);
        }
        // Goes below the lowest entry, not just the one it meets: with entries on rows 77 and 78,
        // a blocked driver's row 77 becomes 79.
        return cobre ? ultima + 1 : linha;
    }

    void Motorista() {
        if (!Tem(l_.motorista))
            return;
        db::Params p;
        p.CreateParam("SEQUENCIAL_ROMANEIO")
            .SetValue(nota_.FieldByName("SEQUENCIAL_ROMANEIO").Value());
        const auto linha = framework::FirstRow(
            framework::SqlLines({"SELECT " + l_.tag + " F.NOME NOME_MOTORISTA",
                                 "  FROM VELTA_VEN.ROMANEIO R",
                                 "  JOIN VELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = "
                                 "R.CODIGO_MOTORISTA",
                                 " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"}),
            p);
        // Covers a note without a shipment as well: a null key matches no row in SQL, and the box
        // stays empty.
        if (!linha)
            return;
        const std::string texto =
            rtl::Copy("Motorista: " + linha->values[0].AsString(), 1, l_.larguraMotorista);
        // The length of the cut text is passed, not the full box width, so a short name can stay
        // on its own row beside an entry further right.
        rd_.Imp(LinhaMotorista(l_.motorista.coluna, rtl::Length(texto)), l_.motorista.coluna,
                texto);
    }

    // The Crivetta form's second stub and its list of the note's products.
    void SegundoCanhoto() {
        // Rows and columns are fixed here instead of coming from the layout, so segundoCanhoto
        // suits only a form with this stub.
        rd_.Imp(70, 11, rtl::Copy(Texto("NOME_CLIENTE"), 1, 52));
        rd_.Imp(70, 75, rtl::Copy(Texto("SEQUENCIAL_ROMANEIO") + "/" + NumeroFormatado(), 1, 52));
        rd_.Imp(70, 114, Data(nota_, "DATA_EMISSAO"));
        int linha = 71;
        for (item_.First(); !item_.Eof(); item_.Next()) {
            // Moves down for each item row, including those without a product, which therefore
            // leave a blank row in the list. The first item falls on row 72.
            ++linha;
            if (item_.FieldByName("CODIGO_PRODUTO").IsNull())
                continue;
            rd_.ImpCampo(
                linha, 9,
                RetRec(rtl::FormatFloat("#######", item_.FieldByName("CODIGO_PRODUTO").AsFloat()),
                       7));
            rd_.Imp(linha, 17, rtl::Copy(item_.FieldByName("DESCRICAO").AsString(), 1, 70));
            rd_.ImpCampo(
                linha, 101,
                RetRec(rtl::FormatFloat("#####.00", item_.FieldByName("PESO_LIQUIDO").AsFloat()),
                       7));
            rd_.ImpCampo(linha, 108, RetRec(Valor(item_.FieldByName("VALOR_UNITARIO")), 10));
            rd_.ImpCampo(linha, 122, RetRec(Valor(item_.FieldByName("TOTAL_ITEM")), 10));
        }
    }

    TF_Nota_Faturada& f_;
    // Only a reference, like the screen and its queries: the caller's layout must outlive this
    // object.
    const LayoutVelunor& l_;
    textprint::TextPrinter& rd_;
    db::Query& nota_;
    db::Query& item_;
    db::Database& base_;
    std::string ufEmpresa_;
    // Holds the current row and the count of lines on the page, which the item, observation and
    // freight blocks all advance.
    TransporteNota t_;
    double numero_ = 0;
    // The rows the blocks below the SIF line move down by.
    int desloca_ = 0;
    // The classification entries placed: place and length.
    std::vector<std::pair<Posicao, int>> classificacoes_;
    // Set after the first header; it hides the ICMS rates in Itens and chooses the blocks in
    // Rodape.
    bool suframa_ = false;
    rtl::Variant tipoFrete_;
};

}  // namespace

void ImprimeNotasVelunor(TF_Nota_Faturada& tela, const LayoutVelunor& layout,
                         const std::string& ufEmpresa) {
    // The temporary lives until Imprime returns, so the references it holds to tela and layout
    // stay valid for the whole run.
    NotaVelunor(tela, layout, ufEmpresa).Imprime();
}

std::string RazaoSif(int empresa, const std::string& configuracao,
                     const std::vector<LayoutVelunor::RazaoFixa>& fixas,
                     const std::string& razaoDaEmpresa) {
    // For company 2 the setting read is the prefix followed by 2; if it is empty, the name in the
    // entry is used. The first entry for a company wins.
    for (const LayoutVelunor::RazaoFixa& r : fixas)
        if (r.empresa == empresa) {
            const std::string fixa = ValorConfiguracaoVelta(configuracao + std::to_string(empresa));
            return fixa.empty() ? r.padrao : fixa;
        }
    return razaoDaEmpresa;
}

LayoutVelunor FilialVelunor() {
    LayoutVelunor l;
    l.linhas = 96;
    l.colunas = 150;
    l.limite = 20;
    l.produto.descricao = 16;
    l.produto.classificacao = 0;
    l.produto.peso = 91;
    // The order is description, value, multi-line text, discount.
    l.texto = {16, 122, 16, 122};
    l.larguraObservacao = 122;
    l.colunaObservacao = 16;
    l.colunaFrete = 16;
    l.colunasTotais1 = {21, 46, 75, 101, 126};
    l.colunasTotais2 = {21, 46, 75, 101, 126};
    l.substituicaoDaNota = false;
    l.larguraSif = 48;
    l.configuracaoRazao = "VELUNOR_RAZAO_SIF_EMPRESA_";
    l.razoesFixas = {{2, "VELUNOR ALIMENTOS S.A."}, {6, "VELUNOR CARNES DO OESTE LTDA"}};
    l.suframa = {55, 5};
    l.colunasResumo = {54, 63, 76, 95, 111};
    l.larguraObservacaoResumo = 18;
    l.colunaProdutoPauta = 5;
    l.colunaPrecoPauta = 14;
    l.passoPauta = 27;
    // A form built on this must also set its heading and return rows. The defaults of 73 lie below
    // 61, and each product would then start a new pair of columns.
    l.ultimaLinhaPauta = 61;
    l.colunasClassificacao = {54, 70, 86, 102};
    l.larguraMotorista = 100;
    l.larguraCanhotoCliente = 52;
    return l;
}

LayoutVelunor ContinuoVelunor() {
    LayoutVelunor l;
    l.linhas = 88;
    l.colunas = 165;
    l.continua = true;
    // With continua set this is no longer a reason to refuse the note; it reaches t_ through
    // Limites as the limit for its carry-over.
    l.limite = 25;
    l.colunaExtenso = 17;
    l.maximoExtenso = -1;
    l.produto.codigo = 2;
    l.produto.descricao = 14;
    l.produto.quantidade = 61;
    l.produto.larguraQuantidade = 8;
    l.produto.classificacao = 71;
    l.produto.situacao = 79;
    l.produto.unidade = 89;
    l.produto.peso = 100;
    l.produto.larguraPeso = 10;
    l.produto.larguraQuantidadeFaturada = 8;
    l.produto.unitario = 120;
    l.produto.total = 140;
    l.produto.aliquota = 153;
    l.texto = {14, 140, 11, 140};
    l.larguraObservacao = 143;
    l.colunaObservacao = 14;
    // A style that is not empty makes Totais print the plate through ImpF instead of Imp.
    l.estiloPlaca = textprint::Style::comp12;
    l.larguraPesos = 10;
    l.configuracaoRazao = "VELUNOR_RAZAO_SIF_EMPRESA_";
    l.razoesFixas = {{2, "VELUNOR ALIMENTOS S.A."}, {6, "VELUNOR CARNES DO OESTE LTDA"}};
    l.maximoClassificacao = 0;
    return l;
}

// The query with the state has one more column, so values[1] may be read only when comUf is set.
// If the note is not found the result keeps company 0 and an empty state, which RepassaFilial
// treats as no branch.
EmpresaDaLista EmpresaDaNotaDaLista(TF_Nota_Faturada& tela, bool comUf) {
    db::Params p;
    p.CreateParam("nota_saida")
        .SetValue(tela.Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    const auto linha = framework::FirstRow(
        comUf ? framework::SqlLines({"SELECT /*PRG#6197*/ N.CODIGO_EMPRESA, E.UF",
                                     "  FROM VELTA_MAT.NOTA_SAIDA N",
                                     "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = "
                                     "N.CODIGO_EMPRESA",
                                     " WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota_saida"})
              : framework::SqlLines({"SELECT /*PRG#6197*/ N.CODIGO_EMPRESA",
                                     "  FROM VELTA_MAT.NOTA_SAIDA N",
                                     " WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota_saida"}),
        p);
    EmpresaDaLista e;
    if (linha) {
        e.empresa = static_cast<int>(linha->values[0].AsFloat());
        if (comUf)
            e.uf = linha->values[1].AsString();
    }
    return e;
}

void RepassaFilial(TF_Nota_Faturada** F_Nota_Faturada, int empresa) {
    if (empresa == 4)
        impressao_nota_saida_velunor_crivetta(F_Nota_Faturada);
    else if (empresa == 5)
        impressao_nota_saida_velunor_sarnelo(F_Nota_Faturada);
    else
        return;
    // Reached only after a branch form has printed; without it the caller would go on and print
    // the same notes on its own form.
    rtl::Abort();
}

}  // namespace velta::printing
