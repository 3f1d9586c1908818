/*
 * Turns invoiced notes into print jobs placed on a fixed form by the rows and columns of a
 * LayoutTessadino. ImprimeNotasTessadino builds one engine over the screen's printer and queries,
 * and Imprime hands ImprimeNota to the shared runner as a callback. Within a note the steps depend
 * on one another: the number and the Suframa flag come first, the item rows then leave behind the
 * line count, the print row and the freight type, and later steps work from those. Writes stay in
 * the note's transaction until EntregaNumerada, unless a preview, a reprint or a refusal rolls
 * them back earlier.
 */
#include "printing/nota_saida_camdex/NotaTessadino.h"

#include <optional>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/Params.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Dialogs.h"
#include "printing/EntregaNumerada.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/PassosNota.h"

namespace velta::printing {

using textprint::Style;

namespace {

// A row of 0 or less marks a block the form does not have; Imp and the blocks that ask this then
// print nothing, so a layout switches a block off by its row alone.
bool Tem(const Lugar& l) {
    return l.linha > 0;
}

class NotaTessadino {
public:
    NotaTessadino(TF_Nota_Faturada& tela, const LayoutTessadino& layout)
        : f_(tela),
          l_(layout),
          rd_(tela.RDprint),
          nota_(tela.Q_Imprime_Nota),
          item_(tela.Q_Item_Nota),
          base_(framework::DataBase()) {}

    void Imprime() {
        // The item query's text is the same for every note of the run.
        item_.Close();
        // Itens binds its parameter by name on this query, so the text has to be in place before
        // the first note is printed. Q_Item_Nota_Frig just supplies the text and is not opened
        // here.
        item_.SQL().SetText(f_.Q_Item_Nota_Frig.SQL().Text());
        ImprimeNotasNoFormulario(f_, 100, 165, true, [this] {
            // Leaving a note by exception, the aborts of ImprimeNota included, drops the
            // half-built job before the exception goes on to the caller.
            try {
                ImprimeNota();
            } catch (...) {
                rd_.Discard();
                throw;
            }
        });
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    double Numero(const char* campo) const { return nota_.FieldByName(campo).AsFloat(); }
    std::string Item(const char* campo) const { return item_.FieldByName(campo).AsString(); }
    double ItemNumero(const char* campo) const { return item_.FieldByName(campo).AsFloat(); }
    void Imp(const Lugar& l, const std::string& texto) {
        if (Tem(l))
            rd_.Imp(l.linha, l.coluna, texto);
    }

    void ImprimeNota() {
        rd_.Abrir();
        if (!rd_.Setup())
            rtl::Abort();
        const bool preview = rd_.OpcoesPreview.Preview;
        // The number a preview shows is given up again, so paper printed from that window would
        // carry a number that was not stored.
        rd_.OpcoesPreview.BotaoImprimir =
            preview ? textprint::ButtonState::Inativo : textprint::ButtonState::Ativo;
        const bool reimpressao = Texto("SITUACAO") == "I";

        TransacaoNota transacao(base_);
        numero_ = NumeroDaNota(f_, base_);
        Cabecalho();
        // Has to be known before Itens, which leaves the ICMS rate column blank for such a note;
        // it later picks between the Suframa line and the summary blocks.
        suframa_ = NotaSuframa(nota_);
        if (!reimpressao)
            RenumeraTitulos(f_, numero_);
        // Opens its query after the renumbering, so the paper shows the new title numbers. The
        // rollback has to wait until this is done, or a preview would show the old ones.
        Titulos();
        // The titles' new numbers and the lock are kept only with the mark.
        if (preview || reimpressao)
            transacao.Desfaz();
        // What is left only reads: one snapshot for its queries when the
        // note's transaction is gone (a preview, a reprint).
        std::optional<db::ReadSnapshot> leituras(std::in_place, base_);

        Itens();
        // Moves the print row but not linhas_, so the gap after the items is not charged against
        // the layout's limit.
        ++linha_;
        AbreObservacoes(f_);
        db::Query& obs = f_.Q_Observacao;
        for (obs.First(); !obs.Eof(); obs.Next())
            ImprimeObservacao(rd_, obs.FieldByName("OBSERVACAO").AsString(), linha_, linhas_, 133,
                              20);
        // Checked after the observations, as they use up lines of the same area. With a limit of
        // 20, a count of 20 passes and 21 is refused.
        if (linhas_ > l_.limite) {
            // The snapshot was opened last and is closed first; both end before the dialog, so the
            // table lock is not held while the user reads the message.
            leituras.reset();
            transacao.Desfaz();
            ui::MessageDlg("A nota possui mais itens que o permitido!",
                           ui::MsgDlgType::mtInformation, ui::mbOK);
            rtl::Abort();
        }
        // Depends on tipoFrete_ as Itens left it, and so cannot be moved above the items.
        AbreParametrosEFrete(f_, tipoFrete_);
        Totais();
        Motorista();
        // The two branches exclude each other on paper as well: in the Ulmazo layout the Suframa
        // line and the heading of the price list both stand at row 76, column 12. A note without
        // Suframa whose client has no UF gets neither.
        if (suframa_)
            Imp(l_.suframa, "CADASTRO SUFRAMA Nº " + Texto("SUFRAMA"));
        else if (!Texto("UF_CLIENTE").empty()) {
            Resumo();
            Pauta();
        }
        Classificacoes();
        leituras.reset();
        EntregaNumerada(
            rd_, transacao,
            preview || reimpressao ? Numeracao{} : NumeracaoDaNota(f_, base_, numero_, transacao));
    }

    void Cabecalho() {
        const bool estrangeiro = Texto("TIPO_PESSOA") == "E";
        if (Tem(l_.numero))
            rd_.ImpCampo(l_.numero.linha, l_.numero.coluna, rtl::FormatFloat("000000", numero_),
                         Style::expandido);
        Imp(l_.xx, "XX");
        Imp(l_.natureza, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40));
        Imp(l_.cfop, Cfop(Texto("CODIGO_NATUREZA_OPERACAO")));
        Imp(l_.cliente, Texto("NOME_CLIENTE"));
        Imp(l_.documento, estrangeiro ? "00.000.000/0000-00"
                                      : FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA")));
        Imp(l_.emissao, Data(nota_, "DATA_EMISSAO"));
        Imp(l_.saida, Data(nota_, "DATA_SAIDA"));
        Imp(l_.endereco, Texto("ENDERECO_CLIENTE"));
        Imp(l_.bairro, Texto("BAIRRO_CLIENTE"));
        Imp(l_.cep, Texto("CEP_CLIENTE"));
        Imp(l_.cidade, Texto("CIDADE_CLIENTE"));
        Imp(l_.fone, Texto("FONE_CLIENTE"));
        Imp(l_.uf, Texto("UF_CLIENTE"));
        Imp(l_.inscricao, estrangeiro ? "ISENTO" : Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    }

    void Titulos() {
        db::Query& fatura = f_.Q_Fatura;
        fatura.Close();
        fatura.ParamByName("sequencial_nota_saida")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        fatura.Open();
        // i walks the columns in step with the rows; both tests are needed, since a note may have
        // fewer or more titles than the four columns. A field of 20 from column 59 ends at 78,
        // clear of the next at 85.
        std::size_t i = 0;
        for (fatura.First(); !fatura.Eof() && i < l_.colunasTitulos.size(); fatura.Next(), ++i) {
            const int c = l_.colunasTitulos[i];
            rd_.ImpCampo(l_.linhaTituloNumero, c,
                         AlinhaDireita(fatura.FieldByName("NUMERO_TITULO").AsString(), 20));
            rd_.ImpCampo(l_.linhaTituloVencimento, c,
                         AlinhaDireita(Data(fatura, "DATA_VENCIMENTO"), 20));
            rd_.ImpCampo(l_.linhaTituloValor, c,
                         AlinhaDireita(Valor(fatura.FieldByName("VALOR")), 20));
        }
    }

    void Itens() {
        item_.Close();
        item_.ParamByName("SEQUENCIAL_NOTA_SAIDA")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        item_.Open();
        linha_ = l_.linhaAntesItens;
        linhas_ = 0;
        // Cleared for each note so that one without items does not inherit the previous note's
        // freight type; otherwise the last row read decides.
        tipoFrete_ = rtl::Variant();
        const auto& c = l_.produto;
        for (item_.First(); !item_.Eof(); item_.Next()) {
            ++linha_;
            ++linhas_;
            tipoFrete_ = item_.FieldByName("TIPO_FRETE").Value();
            const rtl::Currency total = rtl::CurrencyOf(item_.FieldByName("TOTAL_ITEM").Value());
            // The row's kind follows from what is filled: a product code makes a full item line,
            // else a body observation prints as text, else the description and a total stand
            // alone.
            if (!item_.FieldByName("CODIGO_PRODUTO").IsNull()) {
                rd_.ImpCampo(linha_, c.codigo,
                             RetRec(rtl::FormatFloat("#######", ItemNumero("CODIGO_PRODUTO")), 7));
                rd_.Imp(linha_, c.descricao, rtl::Copy(Item("DESCRICAO"), 1, 45));
                if (ItemNumero("QUANTIDADE") != 0)
                    rd_.ImpCampo(linha_, c.quantidade,
                                 RetRec(rtl::FormatFloat("00#.###", ItemNumero("QUANTIDADE")), 7));
                rd_.Imp(linha_, c.situacao, Item("CODIGO_SITUACAO_TRIBUTARIA"));
                rd_.Imp(linha_, c.unidade, rtl::Copy(Item("CODIGO_UNIDADE_MEDIDA"), 1, 3));
                rd_.ImpCampo(linha_, c.peso,
                             RetRec(rtl::FormatFloat("#####.00", ItemNumero("PESO_LIQUIDO")), 7));
                rd_.ImpCampo(linha_, c.unitario,
                             RetRec(Valor(item_.FieldByName("VALOR_UNITARIO")), 10));
                rd_.ImpCampo(linha_, c.total, RetRec(Valor(total), 10));
                if (!suframa_)
                    rd_.ImpCampo(linha_, c.aliquota,
                                 rtl::FormatFloat("#0.0", ItemNumero("ALIQUOTA_ICMS")));
            } else if (!item_.FieldByName("OBSERVACAO_CORPO").IsNull()) {
                ImprimeTextoMultilinha(rd_, Item("OBSERVACAO_CORPO"), linha_, linhas_, 20);
                // Looked up with FindField because the column need not exist in the item query;
                // without it, or with a zero discount, the amount column stays empty.
                const db::Field* desconto = item_.FindField("DESCONTO_SUFRAMA");
                if (desconto && desconto->AsFloat() != 0)
                    rd_.ImpCampo(linha_, 145, RetRec(Valor(*desconto), 10));
            } else {
                // A description of just "." is not printed, though the row still takes its line on
                // the form. A positive total prints either way.
                if (Item("DESCRICAO") != ".")
                    rd_.Imp(linha_, 20, rtl::Copy(Item("DESCRICAO"), 1, 40));
                if (total > rtl::Currency())
                    rd_.ImpCampo(linha_, 145, RetRec(Valor(total), 10));
            }
        }
    }

    void Totais() {
        auto valor = [this](const char* campo) { return Valor(nota_.FieldByName(campo)); };
        const auto& c = l_.colunasTotais;
        rd_.ImpCampo(l_.linhaTotais1, c[0], valor("BASE_ICMS"));
        rd_.ImpCampo(l_.linhaTotais1, c[1], valor("IMPOSTO_ICMS"));
        rd_.ImpCampo(l_.linhaTotais1, c[2],
                     l_.substituicao ? valor("BASE_ICMS_SUBSTITUICAO") : "0,00");
        rd_.ImpCampo(l_.linhaTotais1, c[3],
                     l_.substituicao ? valor("IMPOSTO_ICMS_SUBSTITUICAO") : "0,00");
        rd_.ImpCampo(l_.linhaTotais1, c[4], valor("TOTAL_PRODUTOS"));
        rd_.Imp(l_.linhaTotais2, c[0], CaixaFrete(f_));
        rd_.Imp(l_.linhaTotais2, c[1], "0,00");
        rd_.ImpCampo(l_.linhaTotais2, c[2], valor("DESPESAS_ACESSORIAS"));
        rd_.ImpCampo(l_.linhaTotais2, c[3], valor("VALOR_TOTAL_IPI"));
        rd_.ImpCampo(l_.linhaTotais2, c[4], valor("VALOR_TOTAL"));
        Imp(l_.transportadora, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        Imp(l_.tipoFrete, Texto("TIPO_FRETE"));
        if (Tem(l_.placa))
            rd_.ImpF(l_.placa.linha, l_.placa.coluna, Texto("PLACA_VEICULO"), Style::comp12);
        Imp(l_.cgcTransportadora, Texto("CGC_TRANSPORTADORA"));
        Imp(l_.enderecoTransportadora, Texto("ENDERECO_TRANSPORTADORA"));
        Imp(l_.cidadeTransportadora, Texto("CIDADE_TRANSPORTADORA"));
        Imp(l_.ufTransportadora, Texto("UF_TRANSPORTADORA"));
        Imp(l_.inscricaoTransportadora, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        if (Numero("QUANTIDADE_VOLUMES") != 0)
            Imp(l_.volumes, rtl::FormatFloat("0", Numero("QUANTIDADE_VOLUMES")));
        Imp(l_.especie, Texto("ESPECIE_VOLUMES"));
        Imp(l_.marca, Texto("MARCA"));
        Imp(l_.pesoBruto, rtl::FormatFloat("###.00", Numero("PESO_BRUTO")));
        Imp(l_.pesoLiquido, rtl::FormatFloat("###.00", Numero("PESO_LIQUIDO")));
        Imp(l_.pedido, "Pedido No. - " + Texto("NUMERO_PEDIDO"));
    }

    // The load's driver and the document of the driver's entity.
    void Motorista() {
        if (!Tem(l_.motorista))
            return;
        db::Params p;
        p.CreateParam("SEQUENCIAL_ROMANEIO")
            .SetValue(nota_.FieldByName("SEQUENCIAL_ROMANEIO").Value());
        // The joins are inner, so a load without a driver, or a driver without an entity, gives no
        // row and nothing is printed. The values are read by position: 2 is the name, 3 the
        // document and 4 the entity type, which must follow the select list.
        const auto m = framework::FirstRow(
            framework::SqlLines(
                {" SELECT " + l_.tag + " R.SEQUENCIAL_ROMANEIO, ",
                 "        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA, E.CPF_CNPJ, E.TIPO_ENTIDADE ",
                 "   FROM VELTA_VEN.ROMANEIO R, ", "        VELTA_RH.FUNCIONARIO F,",
                 "        VELTA_VEN.ENTIDADE E",
                 "  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO ",
                 "    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO ",
                 "    AND F.ID_ENTIDADE  = E.ID_ENTIDADE "}),
            p);
        if (!m)
            return;
        Imp(l_.motorista, m->values[2].AsString());
        Imp(l_.documentoMotorista,
            FormataCnpjCpf(m->values[3].AsString(), m->values[4].AsString() == "J" ? "J" : "F"));
    }

    void Resumo() {
        if (!Tem(l_.tituloResumo) || f_.Q_Parametros.FieldByName("PERCENTUAL_BASE").AsFloat() != 0)
            return;
        db::Query& resumo = f_.Q_Resumo;
        resumo.Close();
        resumo.ParamByName("Sequencial_nota_saida")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        resumo.Open();
        int linha = l_.tituloResumo.linha;
        for (resumo.First(); !resumo.Eof(); resumo.Next()) {
            ++linha;
            // Printed inside the loop so that an empty summary gets no heading; later rows write
            // the same text to the same place. With the title on row 75 the first data row is 76.
            Imp(l_.tituloResumo, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
            auto campo = [&resumo](const char* nome) { return resumo.FieldByName(nome).AsFloat(); };
            rd_.ImpCampo(
                linha, 98,
                AlinhaDireita(resumo.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
            rd_.ImpCampo(
                linha, 104,
                AlinhaDireita(rtl::FormatFloat("#,###,##0.00", campo("BASE_CALCULO")), 12));
            rd_.Imp(linha, 117, AlinhaEsquerda(resumo.FieldByName("OBSERVACAO").AsString(), 22));
            rd_.ImpCampo(
                linha, 135,
                AlinhaDireita(rtl::FormatFloat("#,###,##0.00", campo("IMPOSTO_DEBITADO")), 12));
            rd_.ImpCampo(linha, 152, rtl::FormatFloat("##0.00", campo("ALIQUOTA")));
        }
    }

    // Up to 12 products whose list price exceeds their unit price, each 24
    // columns right of the one before (an entry past the last column is
    // reported by the component and not printed).
    void Pauta() {
        const auto tabela = framework::FirstRow(framework::SqlLines(
            {"SELECT " + l_.tag + " C.tabela_pauta  ", "  FROM velta.config_velta C"}));
        const rtl::Variant precos = tabela ? tabela->values[0] : rtl::Variant();
        db::Query& pauta = f_.Q_VerificaPauta;
        int entradas = 0;
        // Walks the items a second time from the start, on the query Itens left open. entradas
        // counts printed products rather than rows, so a skipped item leaves no gap across the
        // form.
        for (item_.First(); !item_.Eof() && entradas < 12; item_.Next()) {
            pauta.Close();
            pauta.ParamByName("Sequencial_Produto")
                .SetValue(item_.FieldByName("SEQUENCIAL_PRODUTO").Value());
            pauta.ParamByName("Sequencial_Tabela_Preco").SetValue(precos);
            pauta.Open();
            // The empty test comes first because there would be no price to read. An equal price
            // is skipped too: a list price of 12.50 against a unit price of 12.50 prints nothing,
            // 12.51 does.
            if (pauta.IsEmpty() ||
                !(pauta.FieldByName("PRECO").AsFloat() > ItemNumero("VALOR_UNITARIO")))
                continue;
            const int linha = entradas == 0 ? l_.linhaPrimeiraPauta : l_.linhaPautaSeguinte;
            if (linha > l_.ultimaLinhaPauta)
                break;
            if (entradas == 0) {
                Imp(l_.tituloPauta, "Pauta Fiscal:");
                Imp(l_.cabecalhoPauta, "Produto   Valor Pauta");
            }
            // Entry 0 has its code in columns 12 to 18 and its price in 21 to 32; entry 1 starts
            // at 36.
            const int coluna = 12 + 24 * entradas;
            rd_.ImpCampo(
                linha, coluna,
                AlinhaDireita(rtl::FormatFloat("#######", ItemNumero("CODIGO_PRODUTO")), 7));
            rd_.ImpCampo(
                linha, coluna + 9,
                AlinhaDireita(
                    rtl::FormatFloat("#,###,##0.00", pauta.FieldByName("PRECO").AsFloat()), 12));
            ++entradas;
        }
    }

    void Classificacoes() {
        if (l_.linhaClassificacao == 0)
            return;
        const std::vector<std::string> entradas =
            ClassificacoesDaNota(base_, l_.tag, nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        const int colunas[4] = {97, 113, 129, 145};
        // At most eight entries in two rows. Index 5 gives row offset 5 / 4 = 1 and column index 5
        // % 4 = 1, so on a base row of 82 it prints at row 83, column 113.
        for (std::size_t i = 0; i < entradas.size() && i < 8; ++i)
            rd_.Imp(l_.linhaClassificacao + static_cast<int>(i / 4), colunas[i % 4], entradas[i]);
    }

    TF_Nota_Faturada& f_;
    const LayoutTessadino& l_;
    textprint::TextPrinter& rd_;
    db::Query& nota_;
    db::Query& item_;
    db::Database& base_;
    double numero_ = 0;
    bool suframa_ = false;
    // linha_ is a position on the form, while linhas_ is the count checked against limite; they
    // differ by the layout's start row and the blank line after the items.
    int linha_ = 0;
    int linhas_ = 0;
    rtl::Variant tipoFrete_;
};

}  // namespace

void ImprimeNotasTessadino(TF_Nota_Faturada& tela, const LayoutTessadino& layout) {
    NotaTessadino(tela, layout).Imprime();
}

}  // namespace velta::printing
