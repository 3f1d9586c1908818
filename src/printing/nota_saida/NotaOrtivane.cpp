/*
 * Prints the chosen invoices as one print job and numbers them on the way. Imprime walks the query
 * of selected notes, gives each its number and has Nota lay out one page from the layout's
 * positions. What has to be stored afterwards is gathered in a list of NotaImpressa, and two
 * callbacks over that list go to EntregaNumerada with the printer and the transaction. Within a
 * page the sections run in a fixed order, because Itens leaves a row and values of its last item
 * in members that Corpo and Totais read. QuebraTexto, at the end, wraps the free texts.
 */
#include "printing/nota_saida/NotaOrtivane.h"

#include <map>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Dialogs.h"
#include "printing/EntregaNumerada.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/PassosNota.h"

namespace velta::printing {

using textprint::Style;

namespace {

// Wrap width shared by the body text and the observation strip, though the strip is printed in the
// condensed comp17 style.
constexpr int kLarguraTexto = 61;

// What the mark of a printed note needs before the job is released.
struct NotaImpressa {
    // Holds the stored number for a reprint and otherwise the one given in this job; it is zero
    // only until Imprime has chosen.
    double numero;
    rtl::Variant empresa, pedido, nota, serie, especie;
    // A reprint is left out of both the list of form numbers and the update.
    bool reimpressao;
};

// One instance serves one job. It keeps references to the screen, the layout and the screen's
// queries, so all of them must outlive it.
class Ortivane {
public:
    Ortivane(TF_Nota_Faturada& tela, const LayoutOrtivane& l)
        : f_(tela),
          l_(l),
          rd_(l.usaRDprint4 ? tela.RDprint4 : tela.RDprint),
          nota_(tela.Q_Imprime_Nota),
          base_(framework::DataBase()) {}

    void Imprime() {
        // Both ways out, this return and the Abort after Setup, come before the transaction is
        // opened, so a cancelled dialog has nothing to undo.
        if (l_.perguntaImpressora && !f_.PrintDialog1.Execute())
            return;
        // Read once, so every note of the job uses the same item query; Itens compares it.
        calculo_ = rtl::VarToStr(ValorConfiguracao("calculo_faturamento"));
        rd_.TamanhoQteLinhas = 66;
        rd_.TamanhoQteColunas = l_.colunas;
        rd_.FonteTamanhoPadrao = textprint::Pitch::S12cpp;
        rd_.Abrir();
        if (!l_.perguntaImpressora && !rd_.Setup())
            rtl::Abort();

        // Declared before the guard of the next line, and therefore destroyed after it: the guard
        // is still in force for as long as the blocks can run and goes before the transaction
        // ends.
        TransacaoNota transacao(base_);
        db::Database::BlocksKeepTransaction umaTransacao(base_);
        SelecionaNotasChave0(f_);
        if (f_.controla_formulario > 0)
            TravaNumeracao(base_);
        // A local counter, so the screen keeps its starting number until the job is stored.
        // Starting at 500 with three notes of which the second is a reprint, the pages get 500,
        // the stored number and 501, and proximo ends at 502.
        double proximo = f_.numero_nota_inicial;
        std::vector<NotaImpressa> impressas;
        while (!nota_.Eof()) {
            // The values are copied because the query moves on and is closed before the update
            // needs them.
            NotaImpressa n{0,
                           nota_.FieldByName("CODIGO_EMPRESA").Value(),
                           nota_.FieldByName("SEQUENCIAL_PEDIDO").Value(),
                           nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value(),
                           nota_.FieldByName("SERIE_CATEGORIA").Value(),
                           nota_.FieldByName("ESPECIE_CATEGORIA").Value(),
                           nota_.FieldByName("SITUACAO").AsString() == "I"};
            if (n.reimpressao) {
                n.numero = nota_.FieldByName("NOTA_SAIDA").AsFloat();
            } else if (f_.controla_formulario == 0) {
                n.numero = ProximoDaEmpresa(n.empresa.AsFloat());
                f_.numero_nota_inicial = n.numero;
            } else {
                n.numero = proximo;
                proximo += 1;
            }
            Nota(n.numero);
            impressas.push_back(n);
            // Advancing before the page break lets Eof tell whether another note follows, so no
            // blank page comes after the last one.
            nota_.Next();
            if (!nota_.Eof())
                rd_.Novapagina();
        }
        nota_.Close();

        // The text becomes, for example, "notas 000500, 000501". When every note is a reprint it
        // stays empty and neither callback is set.
        Numeracao numeracao;
        for (const NotaImpressa& n : impressas)
            if (!n.reimpressao)
                numeracao.formularios += (numeracao.formularios.empty() ? "notas " : ", ") +
                                         rtl::FormatFloat("000000", n.numero);
        if (!numeracao.formularios.empty()) {
            // The callbacks capture by reference, so they are valid only while this method runs;
            // EntregaNumerada is called before the list, the counter and the transaction go out of
            // scope.
            numeracao.grava = [&] {
                for (const NotaImpressa& n : impressas) {
                    if (n.reimpressao)
                        continue;
                    // Called for each note just before its own update, in the same transaction, so
                    // it also runs after the updates of the earlier notes of this job.
                    RecusaNumeroJaUtilizado(f_, base_, transacao, n.numero, n.empresa.AsFloat(),
                                            n.serie, n.especie, n.nota.AsFloat());
                    db::Query& marca = f_.Q_Atualiza_Nota;
                    marca.ParamByName("nota").SetAsFloat(n.numero);
                    marca.ParamByName("empresa").SetValue(n.empresa);
                    marca.ParamByName("sequencial_pedido").SetValue(n.pedido);
                    marca.ParamByName("sequencial_nota_saida").SetValue(n.nota);
                    marca.ExecSQL();
                }
            };
            // Only the counted mode moves the screen's number here; with controla_formulario at 0
            // the loop above has already set it.
            numeracao.gravado = [&] {
                if (f_.controla_formulario > 0)
                    f_.numero_nota_inicial = proximo;
            };
        }
        EntregaNumerada(rd_, transacao, numeracao);
    }

private:
    // The company's next form number under the lock; the notes of this job
    // not yet stored count as taken.
    double ProximoDaEmpresa(double empresa) {
        // The database is asked once per company. If it gives 120, the company's next note in this
        // job takes 121 from the map, since 120 is not stored yet and a second query could return
        // it again.
        auto it = ultimo_.find(empresa);
        double numero =
            it == ultimo_.end() ? ProximoNumeroFormulario(base_, empresa) : it->second + 1;
        if (l_.saltaMilhao)
            numero = SaltaSeisZeros(numero);
        // The number is kept after the skip, so the following note counts on from the number
        // really used and not from the skipped one.
        ultimo_[empresa] = numero;
        return numero;
    }

    // The page head and the stub both use this, so the two numbers on a page agree. The plain mask
    // pads to six digits, 42 giving 000042, and does not shorten a longer number.
    std::string NumeroFormulario(double numero) const {
        return l_.saltaMilhao ? SeisDigitos(numero) : rtl::FormatFloat("000000", numero);
    }

    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    // The namespace has to be named because this member hides the free function of the same name.
    std::string Valor(const char* campo) const { return printing::Valor(nota_.FieldByName(campo)); }

    // The order matters. The parameters must be open before Cabecalho reads the seal setting and
    // Totais the freight setting, and Itens must run before Corpo and Totais, which use what it
    // leaves behind.
    void Nota(double numero) {
        db::Query& par = f_.Q_Parametros;
        par.Close();
        // Keyed by the current company, not by the CODIGO_EMPRESA of the note.
        par.ParamByName("codigo_empresa").SetValue(EmpresaAtual());
        par.Open();
        Cabecalho(numero);
        const int itens = Itens();
        Corpo(itens);
        Totais();
        Observacoes();
        Rodape(numero);
    }

    void Cabecalho(double numero) {
        const std::string numeroForm = NumeroFormulario(numero);
        rd_.Imp(l_.linhaNumero, 60, "XX");
        rd_.Imp(l_.linhaNumero, 86, numeroForm);
        // The nature fills its box of 28 columns, before the CFOP at 30.
        if (l_.naturezaComCodigo)
            rd_.Imp(l_.linhaNatureza, 2,
                    rtl::Copy(Texto("CODIGO_NATUREZA_OPERACAO") + "-" +
                                  rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25),
                              1, 28));
        else
            rd_.Imp(l_.linhaNatureza, 2, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 28));
        // With a code of 4 characters the combined text is 4 + 1 + 25 = 30 long and is cut to 28,
        // filling columns 2 to 29 and leaving this one free.
        rd_.Imp(l_.linhaNatureza, 30, Texto("CODIGO_NATUREZA_OPERACAO"));
        rd_.Imp(l_.linhaCliente, 2, Texto("NOME_ENTIDADE_CLIENTE"));
        rd_.Imp(l_.linhaCliente, 62, FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA")));
        rd_.Imp(l_.linhaCliente, l_.colunaEmissao, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(l_.linhaEndereco, 2, Texto("ENDERECO_CLIENTE"));
        rd_.Imp(l_.linhaEndereco, l_.colunaBairro, Texto("BAIRRO_CLIENTE"));
        rd_.Imp(l_.linhaEndereco, 73, Texto("CEP_CLIENTE"));
        rd_.Imp(l_.linhaEndereco, l_.colunaSaida, Data(nota_, "DATA_SAIDA"));
        // The row is fixed here rather than taken from the layout. In this mask "nn" stands for
        // minutes, as "mm" would mean the month.
        rd_.Imp(14, 86, rtl::FormatDateTime("hh:nn", DataHoraServidor()));
        rd_.Imp(l_.linhaCidade, 2, Texto("CIDADE_CLIENTE"));
        rd_.Imp(l_.linhaCidade, l_.colunaFone, Texto("FONE_CLIENTE"));
        rd_.Imp(l_.linhaCidade, l_.colunaUf, Texto("UF_CLIENTE"));
        // The registration is formatted by a database function that also depends on the kind of
        // person and the state, hence the extra query for each note.
        db::Params p;
        p.CreateParam("inscricao").SetAsString(Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        p.CreateParam("tipo_pessoa").SetAsString(Texto("TIPO_PESSOA"));
        p.CreateParam("uf").SetAsString(Texto("UF_CLIENTE"));
        const auto inscricao = framework::FirstRow(
            "Select velta.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) "
            "INSCRICAO_ESTADUAL_CLIENTE From DUAL ",
            p);
        rd_.Imp(l_.linhaCidade, 62,
                inscricao ? rtl::VarToStr(inscricao->Field("INSCRICAO_ESTADUAL_CLIENTE")) : "");
        // The test for an empty result comes first, so a company without a parameter row simply
        // gets no seal line.
        if (!f_.Q_Parametros.IsEmpty() &&
            f_.Q_Parametros.FieldByName("UTILIZA_SELO_FISCAL").AsFloat() == 1)
            rd_.Imp(l_.linhaSelo, 10, "ESTA NF ACOMPANHA SELO FISCAL N. " + Texto("SELO_FISCAL"));
    }

    // Prints one row per item and returns the count. On return linha_ is the row just below the
    // last item, or the first item row when there are none.
    int Itens() {
        db::Query& item = f_.Q_Item_Nota;
        // The query is closed before its text is replaced, and the parameter is set after that
        // because it belongs to the new text.
        item.Close();
        if (calculo_ == "METODO_E")
            item.SQL().SetText(f_.Q_Item_Nota_MetodoC.SQL().Text());
        item.ParamByName("sequencial_nota_saida")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        item.Open();
        const bool suframa = NotaSuframa(nota_);
        linha_ = l_.primeiraLinhaItem;
        int itens = 0;
        // Reset for each note, so a note without items does not take over the values of the one
        // before; its freight is then looked up with type 1.
        tipoFrete_ = rtl::Variant(1);
        quantidadeUltima_ = 0;
        const textprint::Styles s = l_.estiloItem;
        for (item.First(); !item.Eof(); item.Next(), ++linha_, ++itens) {
            auto numero = [&item](const char* campo) { return item.FieldByName(campo).AsFloat(); };
            // Overwritten by each item, so the type of the last one decides which freight row
            // Totais looks up.
            tipoFrete_ = item.FieldByName("TIPO_FRETE").Value();
            quantidadeUltima_ = numero("QUANTIDADE");
            rd_.ImpCampo(linha_, 1,
                         RetRec(rtl::FormatFloat(l_.mascaraCodigo, numero("CODIGO_PRODUTO")), 5),
                         s);
            rd_.ImpF(linha_, 7, rtl::Copy(item.FieldByName("DESCRICAO").AsString(), 1, 40), s);
            rd_.ImpF(linha_, l_.colunaCst,
                     item.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString(), s);
            rd_.ImpF(linha_, l_.colunaUnidade,
                     rtl::Copy(item.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString(), 1,
                               l_.tamanhoUnidade),
                     s);
            rd_.ImpCampo(linha_, l_.colunaQuantidade,
                         RetRec(rtl::FormatFloat("00#.###", numero("QUANTIDADE")), 7), s);
            // The mask has no required digit before the decimal separator, so a weight of 0.5
            // prints without a leading zero.
            rd_.ImpCampo(linha_, l_.colunaPeso,
                         RetRec(rtl::FormatFloat("#####.00", numero("PESO_LIQUIDO")), 6), s);
            rd_.ImpCampo(linha_, 72,
                         RetRec(rtl::FormatFloat("###,##0.00", numero("VALOR_UNITARIO")), 8), s);
            rd_.ImpCampo(linha_, 83, RetRec(printing::Valor(item.FieldByName("TOTAL_ITEM")), 10),
                         s);
            // For a note that NotaSuframa accepts, the rate column stays blank instead of showing
            // a zero.
            if (!suframa)
                rd_.ImpCampo(linha_, 94, rtl::FormatFloat("#0", numero("ALIQUOTA_ICMS")), s);
        }
        return itens;
    }

    // Picks the row of the body text from the item count. With the first item on row 20, exactly
    // 10 items match no branch and the text starts at row 30, where Itens stopped; 9, 11 or 13
    // items go to the layout's fixed rows.
    void Corpo(int itens) {
        if (itens == 11 || itens == 12)
            linha_ = l_.linhaCorpo11a12;
        else if (itens < 10)
            linha_ = l_.linhaCorpoMenos10;
        else if (itens > 12)
            linha_ = l_.linhaCorpoMais12;
        if (nota_.FieldByName("OBSERVACOES_CORPO").IsNull())
            return;
        // The text is flattened first because QuebraTexto cuts only at blanks and tabs and would
        // carry a line break along inside a word.
        for (const std::string& texto :
             QuebraTexto(TextoEmUmaLinha(Texto("OBSERVACOES_CORPO")), kLarguraTexto))
            rd_.Imp(linha_++, 11, texto);
    }

    void Totais() {
        db::Query& frete = f_.Q_Frete;
        frete.Close();
        frete.ParamByName("SEQUENCIAL_NOTA_SAIDA")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        frete.ParamByName("tipo_frete").SetAsString(rtl::VarToStr(tipoFrete_));
        frete.Open();
        db::Query& peso = f_.Q_PesoNota;
        peso.Close();
        peso.ParamByName("SEQUENCIAL_NOTA_SAIDA")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        peso.Open();
        db::Query& par = f_.Q_Parametros;

        if (!nota_.FieldByName("OBSERVACOES").IsNull())
            rd_.Imp(l_.linhaObservacoes, 40, Texto("OBSERVACOES"));
        const int a = l_.linhaTotais;
        const int b = l_.linhaTotais + 2;
        rd_.ImpCampo(a, 8, Valor("BASE_ICMS"));
        rd_.ImpCampo(a, 24, Valor("IMPOSTO_ICMS"));
        rd_.Imp(a, 50, "0,00");
        rd_.Imp(a, 70, "0,00");
        rd_.ImpCampo(a, 82, Valor("TOTAL_PRODUTOS"));
        // Freight is hidden only when both conditions hold. With the setting at 0, a freight row
        // of type 2 or no row prints "0,00" and type 1 prints the amount; without a parameter row
        // the amount is printed too. The note's total is not changed by this.
        const bool semFrete =
            (!par.IsEmpty() && par.FieldByName("IMPRIME_FRETE_NOTA").AsFloat() == 0) &&
            (frete.IsEmpty() || frete.FieldByName("TIPO_FRETE").AsFloat() != 1);
        rd_.ImpCampo(b, 8, semFrete ? "0,00" : Valor("FRETE"));
        rd_.Imp(b, 24, "0,00");
        rd_.ImpCampo(b, 50, Valor("DESPESAS_ACESSORIAS"));
        rd_.ImpCampo(b, 70, Valor("VALOR_TOTAL_IPI"));
        rd_.ImpCampo(b, 82, Valor("VALOR_TOTAL"));

        const int t = l_.linhaTransportadora;
        rd_.Imp(t, 2, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        rd_.Imp(t, l_.colunaTipoFrete, Texto("TIPO_FRETE"));
        rd_.Imp(t, 59, Texto("PLACA_VEICULO"));
        const std::string cgc = Texto("CGC_TRANSPORTADORA");
        // Only a value of exactly 14 characters, the bare digits of a CNPJ, is masked; a shorter
        // or already punctuated one prints as stored.
        rd_.Imp(t, 75,
                l_.mascaraCnpjTransportadora && rtl::Length(cgc) == 14 ? FormataCnpjCpf(cgc, "J")
                                                                       : cgc);
        rd_.Imp(t + 2, 2, Texto("ENDERECO_TRANSPORTADORA"));
        const std::string cidade = Texto("CIDADE_TRANSPORTADORA");
        // Zero needs its own case, since copying zero characters would print an empty name.
        rd_.Imp(t + 2, 48,
                l_.tamanhoCidadeTransportadora > 0
                    ? rtl::Copy(cidade, 1, l_.tamanhoCidadeTransportadora)
                    : cidade);
        rd_.Imp(t + 2, l_.colunaUfTransportadora, Texto("UF_TRANSPORTADORA"));
        rd_.Imp(t + 2, 75, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        const int v = l_.linhaVolumes;
        rd_.Imp(v, 10, Texto("QUANTIDADE_VOLUMES"));
        rd_.Imp(v, 20, quantidadeUltima_ > 1 ? "DIVERSOS" : Texto("ESPECIE_VOLUMES"));
        rd_.ImpCampo(v, 67, rtl::FormatFloat("###.000", nota_.FieldByName("PESO_BRUTO").AsFloat()));
        rd_.ImpCampo(v, 84,
                     rtl::FormatFloat("###.000", peso.FieldByName("PESO_LIQUIDO").AsFloat()));
    }

    // The observations of a note share one strip whose last row is included: from row 50 to row 55
    // there is room for six lines, and the rest is dropped.
    void Observacoes() {
        AbreObservacoes(f_);
        db::Query& obs = f_.Q_Observacao;
        int linha = l_.linhaFaixaObservacao;
        for (obs.First(); !obs.Eof(); obs.Next())
            for (const std::string& texto : QuebraTexto(
                     TextoEmUmaLinha(obs.FieldByName("OBSERVACAO").AsString()), kLarguraTexto)) {
                // Leaves only the inner loop. Later observations are still read, but each stops
                // here at its first line because linha no longer moves.
                if (linha > l_.ultimaLinhaObservacao)
                    break;
                rd_.ImpF(linha++, 2, texto, Style::comp17);
            }
    }

    // The plant lines of the note's company and category, from the layout's
    // settings: pair n (1, 2) applies to <PREFIX>_ABATE_n_EMPRESA, and, when
    // <PREFIX>_ABATE_n_CATEGORIA_ABAIXO is set, to categories below it.
    bool LinhasAbate() {
        const double empresa = nota_.FieldByName("CODIGO_EMPRESA").AsFloat();
        const double categoria = nota_.FieldByName("CATEGORIA_PEDIDO_NOTA").AsFloat();
        const std::string prefixo = std::string(l_.prefixoConfiguracao) + "_ABATE_";
        for (int par = 1; par <= 2; ++par) {
            const std::string chave = prefixo + std::to_string(par) + "_";
            const std::string e = ValorConfiguracaoVelta(chave + "EMPRESA");
            // An unreadable company setting becomes -1, which matches no ordinary company code.
            if (e.empty() || rtl::StrToFloatDef(e, -1) != empresa)
                continue;
            const std::string abaixo = ValorConfiguracaoVelta(chave + "CATEGORIA_ABAIXO");
            // The first pair naming the company decides, and the second is not tried after it.
            // With a limit of 5, category 4 prints the lines and category 5 does not; an
            // unreadable limit counts as 0.
            if (!abaixo.empty() && !(categoria < rtl::StrToFloatDef(abaixo, 0)))
                return false;
            rd_.ImpF(l_.linhaAbate, 1, ValorConfiguracaoVelta(chave + "LINHA_1"), l_.estiloRodape);
            rd_.ImpF(l_.linhaAbate + 1, 1, ValorConfiguracaoVelta(chave + "LINHA_2"),
                     l_.estiloRodape);
            return true;
        }
        return false;
    }

    void Rodape(double numero) {
        // Must come first, because the row of the due dates depends on it.
        const bool abate = LinhasAbate();
        if (l_.linhaVencimentos) {
            db::Params p;
            p.CreateParam("sequencial_pedido")
                .SetValue(nota_.FieldByName("SEQUENCIAL_PEDIDO").Value());
            // Only the existence of a row counts. The inner join means an order without a
            // collection kind gets no due dates.
            if (framework::FirstRow("Select 1 \n"
                                    "  from velta_ven.pedido p\n"
                                    "  join velta_fin.especie_cobranca e\n"
                                    "    on e.id_especie_cobranca = p.id_especie_cobranca\n"
                                    " where p.sequencial_pedido = :sequencial_pedido\n"
                                    "   and e.tipo = 'CO'",
                                    p)) {
                db::Query& fatura = f_.Q_Fatura;
                fatura.Close();
                fatura.ParamByName("sequencial_nota_saida")
                    .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
                fatura.Open();
                std::string texto = "Venc. ";
                for (fatura.First(); !fatura.Eof(); fatura.Next())
                    texto += Data(fatura, "DATA_VENCIMENTO") + "  ";
                // With linhaAbate at 60 the plant lines fill rows 60 and 61, so the dates go to
                // 59; without plant lines they go to 61.
                rd_.ImpF(abate ? l_.linhaAbate - 1 : l_.linhaAbate + 1, 1, texto, Style::comp17);
            }
        }
        const int c = l_.linhaCanhoto;
        rd_.ImpF(c, 54, "RG:", l_.estiloRodape);
        rd_.ImpF(c, 86, NumeroFormulario(numero), l_.estiloRodape);
        rd_.ImpF(c + 2, 20, Texto("NOME_CLIENTE"), l_.estiloRodape);
        rd_.ImpCampo(c + 2, 75, "R$ " + Valor("VALOR_TOTAL"), l_.estiloRodape);
    }

    TF_Nota_Faturada& f_;
    const LayoutOrtivane& l_;
    textprint::TextPrinter& rd_;
    db::Query& nota_;
    db::Database& base_;
    std::string calculo_;
    // The last number given to each company in this job. Reprints are not entered, so they do not
    // shift the count.
    std::map<double, double> ultimo_;
    // The next free row of the item area, set by Itens and moved on by Corpo.
    int linha_ = 0;
    rtl::Variant tipoFrete_;
    double quantidadeUltima_ = 0;
};

}  // namespace

void ImprimeNotasOrtivane(TF_Nota_Faturada& tela, const LayoutOrtivane& layout) {
    // A fresh object for each call, so no number remembered for a company passes from one job to
    // the next.
    Ortivane(tela, layout).Imprime();
}

// Fills each line greedily. At width 10, "nota fiscal um" gives "nota", as adding "fiscal" would
// need 4 + 1 + 6 = 11, and then "fiscal um" with 9. Runs of blanks shrink to one, and a text that
// is empty or all blanks gives no lines.
std::vector<std::string> QuebraTexto(std::string_view texto, int largura) {
    std::vector<std::string> linhas;
    std::string linha;
    std::string palavra;
    auto fechaPalavra = [&] {
        // Reached with an empty word at leading or repeated blanks, which therefore add nothing.
        if (palavra.empty())
            return;
        // The test for an empty line keeps an overlong first word from pushing a blank line ahead
        // of it.
        if (!linha.empty() && rtl::Length(linha) + 1 + rtl::Length(palavra) > largura) {
            linhas.push_back(linha);
            linha.clear();
        }
        if (!linha.empty())
            linha += ' ';
        linha += palavra;
        palavra.clear();
    };
    for (char c : texto) {
        if (c == ' ' || c == '\t')
            fechaPalavra();
        else
            palavra += c;
    }
    // The last word has no blank after it to close it, and it must be in linha before the final
    // test.
    fechaPalavra();
    if (!linha.empty())
        linhas.push_back(linha);
    return linhas;
}

}  // namespace velta::printing
