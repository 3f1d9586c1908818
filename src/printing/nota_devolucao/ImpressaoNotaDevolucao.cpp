/*
 * Prints the selected customer returns on return-note forms, with the positions, masks and
 * numbering rule taken from a layout, and hands over the finished job together with the database
 * marks to write for it. Executa prepares the printer, opens the header query and walks it;
 * Devolucao prints one return, choosing its number first because the header already shows it, then
 * the rows in the layout's paging mode, then the foot. Both queries are read by field name through
 * c_ and i_, so the print methods depend on the current rows. Marks gather in marcas_ while
 * printing and are written only through the callback given to EntregaNumerada.
 */
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Dialogs.h"
#include "printing/EntregaNumerada.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_avulsa/TelaNotaAvulsa.h"
#include "printing/nota_devolucao/ConsultasNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/TransporteNota.h"

namespace velta::printing {

namespace {

using textprint::Style;
using textprint::Styles;

// What has to be stored for one printed return. Devolucao appends it once the form is complete,
// and the callback built in Executa turns it into an update.
struct MarcaDevolucao {
    double nota = 0;
    double empresa = 0;
    double id = 0;
    bool numerada = false;  // under a number drawn in this run
};

// The number's text for the database (a whole number, no decimals).
std::string Inteiro(double numero) {
    // The mask has no thousands separator and no padding, so 1520 gives "1520".
    return rtl::FormatFloat("0", numero);
}

// 99999-999 from the code's digits (a code stored with its hyphen keeps it
// once).
std::string CepComHifen(const std::string& cep) {
    // Digits are collected first, so "13010123" and "13010-123" both give "13010-123". A code
    // without digits gives the hyphen alone.
    std::string digitos;
    for (char ch : cep)
        if (ch >= '0' && ch <= '9')
            digitos += ch;
    return rtl::Copy(digitos, 1, 5) + "-" + rtl::Copy(digitos, 6, 3);
}

// A cancelled document ("C") counts as printed here, so callers neither number nor mark it as new.
// Any other value, an empty one included, counts as not yet printed.
bool Impressa(const std::string& situacao) {
    return situacao == "I" || situacao == "C";
}

// The state of one printing run. It keeps references to the printer and the layout, so both must
// outlive it, and the lambdas it hands out capture `this`, so it must live until the delivery has
// returned.
class ExecucaoDevolucao {
public:
    ExecucaoDevolucao(ui::Component* owner, textprint::TextPrinter& rd, const LayoutDevolucao& l)
        : owner_(owner), rd_(rd), l_(l), base_(framework::DataBase()) {}

    // The order matters: the printer settings come before Abrir, the header query before the loop,
    // and the delivery after the last return. An exception on the way discards the job before any
    // mark is handed over.
    void Executa() {
        // Asked before the transaction is built, so a refusal ends the run with nothing opened.
        if (l_.dialogo && !ConfirmaImpressoraDaTela(owner_))
            return;
        rd_.FonteTamanhoPadrao = l_.fonte;
        rd_.TamanhoQteLPP = l_.lpp;
        rd_.TamanhoQteLinhas = l_.linhas;
        rd_.TamanhoQteColunas = l_.colunas;
        // These three flags are only ever raised here. A layout that does not ask for one leaves
        // the printer's own setting as it was.
        if (l_.gerenciador)
            rd_.UsaGerenciadorImpr = true;
        if (l_.preview)
            rd_.OpcoesPreview.Preview = true;
        if (l_.contaPasso)
            rd_.ContaPassoFonte = true;
        TransacaoNota transacao(base_);
        try {
            rd_.Abrir();
            // A refused setup drops the opened job and returns before a number is drawn or a mark
            // collected.
            if (l_.setup && !rd_.Setup()) {
                rd_.Discard();
                return;
            }
            // Only these three rules draw numbers, so for the others numera_ stays false. A layout
            // with numeraSempre ignores the configuration; otherwise "controla_formulario" has to
            // equal 0.
            if (l_.numeracao == NumeracaoDevolucao::SerieSeis ||
                l_.numeracao == NumeracaoDevolucao::Sequencia ||
                l_.numeracao == NumeracaoDevolucao::Propria)
                numera_ =
                    l_.numeraSempre || ValorConfiguracao("controla_formulario") == rtl::Variant(0);
            // The two texts are read only when the layout has a place for the registration or the
            // declaration.
            if (l_.registro.linha > 0 || l_.declaracao.linha > 0)
                LeTextosDoCliente();
            // The property comes either from the screen, known before the header query opens, or
            // from the first returned invoice, which needs that query open first. That is why the
            // second case opens the header twice.
            if (!l_.propriedadeDaNota)
                LePropriedade();
            AbreCabecalho();
            // The first opening supplies the id of the first return; the second replaces the
            // client's address columns with the property's values. When no property is found the
            // first result simply stays in use.
            if (l_.propriedadeDaNota && PropriedadeDaPrimeiraNota())
                AbreCabecalho();
            // The texts of the row and invoice queries are set once for the run; Devolucao only
            // binds the current return and reopens them.
            itens_.SQL().SetText(SqlItensDevolucao(l_));
            notas_.SQL().SetText(
                SqlNotasDevolvidas(l_.tag, l_.itens == ItensDaConsulta::LotesENotas));
            c_.Esquece();
            cab_.First();
            while (!cab_.Eof()) {
                Devolucao();
                cab_.Next();
                // The page break comes only when another return follows, so the last one leaves no
                // empty sheet behind it.
                if (!cab_.Eof())
                    rd_.Novapagina();
            }
            cab_.Close();
        } catch (...) {
            // Covers the abort raised by Recusa too: the printed pages are dropped and the
            // exception goes on to the caller.
            rd_.Discard();
            throw;
        }
        Numeracao entrega(formularios_);
        // Without marks the callback stays unset, as in a run made up of reprints only.
        if (!marcas_.empty())
            entrega.grava = [this] {
                // One update per return, in printing order, so a company's last number is raised
                // by its returns one after another.
                for (const MarcaDevolucao& m : marcas_) {
                    db::Params p;
                    p.CreateParam("nota").SetAsFloat(m.nota);
                    p.CreateParam("empresa").SetAsFloat(m.empresa);
                    p.CreateParam("ID_DEVOLUCAO_CLIENTE").SetAsFloat(m.id);
                    // Only the situation is written when the layout asks for no more, or when the
                    // Propria rule printed a number that was not drawn in this run. Storing such a
                    // number would also raise the company's last number to it.
                    const bool soSituacao =
                        l_.numeracao == NumeracaoDevolucao::SoSituacao ||
                        (l_.numeracao == NumeracaoDevolucao::Propria && !m.numerada);
                    base_.ExecSQL(
                        soSituacao ? SqlMarcaSituacaoDevolucao(l_.tag) : SqlMarcaDevolucao(l_.tag),
                        p);
                    // The lots are stamped with the number as plain text, without the zeros the
                    // form may show: a form headed "000120" stamps "120". A return whose number is
                    // 0 stamps nothing.
                    if (l_.carimbaLotes && m.nota > 0) {
                        db::Params lotes;
                        lotes.CreateParam("nota").SetAsString(Inteiro(m.nota));
                        lotes.CreateParam("id_devolucao_cliente").SetAsFloat(m.id);
                        base_.ExecSQL(SqlCarimbaLotes(l_.tag), lotes);
                    }
                }
            };
        EntregaNumerada(rd_, transacao, entrega);
    }

private:
    std::string Texto(const char* campo) { return c_(campo).AsString(); }
    double Numero(const char* campo) { return c_(campo).AsFloat(); }
    std::string Item(const char* campo) { return i_(campo).AsString(); }
    double ItemNumero(const char* campo) { return i_(campo).AsFloat(); }
    rtl::Currency Quantia(const char* campo) { return rtl::CurrencyOf(c_(campo).Value()); }
    rtl::Currency ItemQuantia(const char* campo) { return rtl::CurrencyOf(i_(campo).Value()); }

    // In the layout a line of 0 means that the form has no such field. The callers therefore pass
    // every field without asking, and this test drops the ones that are not there.
    void Em(const Lugar& lugar, std::string_view texto, Styles estilo = {}) {
        if (lugar.linha > 0)
            rd_.ImpF(lugar.linha, lugar.coluna, texto, estilo);
    }
    // Here the line is already known and the column decides: 0 leaves the box out.
    void Em(int linha, int coluna, std::string_view texto) {
        if (coluna > 0)
            rd_.Imp(linha, coluna, texto);
    }
    // A number of the form (a weight, a quantity, a code) in its mask.
    void Em(const Lugar& lugar, const char* mascara, double numero, int largura) {
        // The number is masked first and aligned afterwards, so the width counts the separators
        // and decimals of the mask.
        if (lugar.linha > 0)
            rd_.ImpCampo(lugar.linha, lugar.coluna,
                         AlinhaDireita(rtl::FormatFloat(mascara, numero), largura));
    }
    void Em(int linha, const ColunaNumero& c, double numero) {
        if (c.coluna > 0)
            rd_.ImpCampo(linha, c.coluna, RetRec(rtl::FormatFloat(c.mascara, numero), c.largura));
    }

    // The number as the header shows it. The usual mask fills up to six digits, so 120 gives
    // "000120". With numeroSeisDigitos a longer number keeps its last six: 1234567 has seven
    // digits, is copied from position 2 and prints "234567".
    std::string NumeroImpresso() const {
        const std::string n = rtl::FormatFloat(l_.numeroSimples ? "0" : "000000", numero_);
        const int tamanho = rtl::Length(n);
        return l_.numeroSeisDigitos && tamanho > 6 ? rtl::Copy(n, tamanho - 5, 6) : n;
    }

    // Opens the header query in the shape that propriedade_ calls for. It can be called again
    // after a property has been found, since it closes the query and rebuilds the statement and
    // its parameters.
    void AbreCabecalho() {
        cab_.Close();
        cab_.SQL().SetText(SqlCabecalhoDevolucao(l_, propriedade_.has_value()));
        if (propriedade_) {
            // The names follow the order in which LePropriedade fills the array; position alone
            // ties a value to its parameter. A change to one list needs the same change in the
            // other.
            const char* nomes[] = {"P_ENDERECO", "P_BAIRRO", "P_INSCRICAO",
                                   "P_CIDADE",   "P_CEP",    "P_UF"};
            for (std::size_t i = 0; i < propriedade_->size(); ++i)
                cab_.ParamByName(nomes[i]).SetAsString((*propriedade_)[i]);
        }
        cab_.Open();
        // The field lookup is reset after every reopening, because the statement, and with it the
        // fields, may have changed.
        c_.Esquece();
    }

    // The property of the first invoice of the first return, for every
    // return of the run; true when one is found.
    bool PropriedadeDaPrimeiraNota() {
        // Numero reads the current row of the header query, so that row is set here first.
        cab_.First();
        if (cab_.Eof())
            return false;
        db::Params p;
        p.CreateParam("ID_DEVOLUCAO_CLIENTE").SetAsFloat(Numero("ID_DEVOLUCAO_CLIENTE"));
        const auto nota = framework::FirstRow(SqlPropriedadeDaPrimeiraNota(l_.tag), p);
        // No invoice and an invoice without a property end alike: false, and the header keeps the
        // client's own address.
        if (!nota || nota->values[0].IsNull())
            return false;
        return LePropriedade(SqlPropriedadeDaNota(l_.tag), nota->values[0].AsFloat());
    }

    void LeTextosDoCliente() {
        // The prefix stands even when the configured text is empty.
        registro_ = l_.prefixoRegistro + ValorConfiguracao(l_.configuracaoRegistro).AsString();
        embalagem_ = ValorConfiguracao("TEXTO_DEVOLUCAO_EMBALAGEM").AsString();
    }

    // Serves both sources of the property, so both statements must take :propriedade and return
    // these six column names. Without a row propriedade_ keeps its former state and the result is
    // false.
    bool LePropriedade(const std::string& sql, double id) {
        db::Query q("Q_Propriedade");
        q.SQL().SetText(sql);
        q.ParamByName("propriedade").SetAsFloat(id);
        q.Open();
        if (q.Eof())
            return false;
        propriedade_ = {q.FieldByName("endereco").AsString(),
                        q.FieldByName("bairro").AsString(),
                        q.FieldByName("inscricao_produtor").AsString(),
                        q.FieldByName("cidade").AsString(),
                        q.FieldByName("cep").AsString(),
                        q.FieldByName("uf").AsString()};
        return true;
    }

    // The number at the foot of the return's last form.
    std::string NumeroFinal() const {
        // A null mask means that the foot repeats the header's number; otherwise the foot has a
        // format of its own, free of the six-digit rules.
        return l_.mascaraNumeroFinal ? rtl::FormatFloat(l_.mascaraNumeroFinal, numero_)
                                     : NumeroImpresso();
    }

    // An owner that is not the note screen, a null id and an id of 0 all mean that no property was
    // chosen. The header is then opened without the property parameters.
    void LePropriedade() {
        auto* tela = dynamic_cast<TelaNotaAvulsa*>(owner_);
        const rtl::Variant id = tela != nullptr ? tela->IdPropriedadeRural() : rtl::Variant::Null();
        if (id.IsNull() || id.AsFloat() == 0)
            return;
        LePropriedade(SqlPropriedadeRural(l_.tag), id.AsFloat());
    }

    // The company's next number under the lock; the run's earlier numbers
    // of the company count as taken.
    double Proximo(double empresa) {
        // Finds the number in three steps: the database's proposal, the correction by this run's
        // own numbers, and the skip of round millions.
        double numero = 0;
        if (l_.numeracao == NumeracaoDevolucao::SerieSeis) {
            // The lock is taken before the query, so the proposal is read while the lock is
            // already held.
            TravaNumeracao(base_);
            db::Query q("Q_Proximo");
            q.SQL().SetText(SqlProximoNumeroSerieSeis());
            q.ParamByName("codigo_empresa").SetAsFloat(empresa);
            q.Open();
            numero = q.FieldByName("numero_nota").AsFloat();
        } else {
            numero = ProximoNumeroFormulario(base_, empresa);
        }
        // The marks are written only at delivery, so the database cannot know the numbers drawn
        // earlier in this run. If 120 was just used and the query proposes 120 again, the next
        // return gets 121.
        if (auto it = ultimos_.find(empresa); it != ultimos_.end() && it->second >= numero)
            numero = it->second + 1;
        // A form that shows the last six digits would print 1000000 as "000000"; the skip makes it
        // 1000001, shown as "000001". Numbers up to 999999 are never touched.
        if (l_.saltaSeisZeros && numero > 999999 && std::fmod(numero, 1000000) == 0)
            ++numero;
        // Stored after the skip, so the next return of the same company continues from the number
        // really used.
        ultimos_[empresa] = numero;
        return numero;
    }

    // The number the return prints, and whether its printing is stored.
    bool Numera() {
        // Two situations are at play: SITUACAO_DEVOLUCAO belongs to the return, SITUACAO to its
        // inbound note. The rules below differ mainly in which of the two they trust.
        const std::string devolucao = Texto("SITUACAO_DEVOLUCAO");
        const std::string nota = Texto("SITUACAO");
        const double empresa = Numero("CODIGO_EMPRESA");
        const rtl::Variant armazenado = c_("NUMERO_NOTA_ENTRADA").Value();
        // The inbound note's own number is the starting value. A case that neither draws a number
        // nor restores a stored one prints this.
        numero_ = Numero("NOTA_ENTRADA");
        numerada_ = false;
        switch (l_.numeracao) {
            case NumeracaoDevolucao::NumeroDaNota:
                return !Impressa(devolucao);
            case NumeracaoDevolucao::SituacaoDaNota:
                return !Impressa(nota);
            // Only a cancelled note goes unmarked here; a reprint marks its return again.
            case NumeracaoDevolucao::SoSituacao:
                return nota != "C";
            // A return already printed shows its stored number again. A new number needs three
            // things: numbering switched on, a return not printed, and a note neither printed nor
            // cancelled. Whether the run marks the return depends on the note alone.
            case NumeracaoDevolucao::SerieSeis: {
                const bool marca = !Impressa(nota);
                if (devolucao == "I" && !armazenado.IsNull())
                    numero_ = armazenado.AsFloat();
                else if (numera_ && devolucao != "I" && marca)
                    numero_ = Proximo(empresa);
                return marca;
            }
            // One printed situation, of the return or of the note, is enough to make this a
            // reprint. It takes the stored number if there is one and leaves no mark.
            case NumeracaoDevolucao::Sequencia: {
                if (devolucao == "I" || nota == "I") {
                    if (!armazenado.IsNull())
                        numero_ = armazenado.AsFloat();
                    return false;
                }
                // A cancelled note draws no number; the layout decides whether printing it is
                // still recorded.
                if (nota == "C")
                    return l_.marcaCancelada;
                if (numera_)
                    numero_ = Proximo(empresa);
                return true;
            }
            case NumeracaoDevolucao::Propria: {
                // A reprint keeps the number it was stored with.
                if (devolucao == "I" && !armazenado.IsNull())
                    numero_ = armazenado.AsFloat();
                // A return already printed ends here unmarked. A note of type "T" also ends here
                // unless the layout always numbers: it keeps the inbound note's number, and with
                // numerada_ false only its situation is stored.
                if (devolucao == "I" || (!l_.numeraSempre && Texto("TIPO_NOTA") == "T"))
                    return devolucao != "I";
                if (numera_ && !Impressa(nota)) {
                    numero_ = Proximo(empresa);
                    numerada_ = true;
                }
                // With numeraSempre a return counts only when it really received a number.
                // Otherwise it is marked in any case, and numerada_ tells the update whether the
                // number is stored as well.
                return numerada_ || !l_.numeraSempre;
            }
        }
        return false;
    }

    void Em(const Campo& campo, const std::string& texto) {
        // A blank field never wipes the end of a longer one before it (the
        // property's blank district after its long address).
        if (rtl::Trim(texto).empty() && Ocupada(campo.linha, campo.coluna, rtl::Length(texto)))
            return;
        // A width of 0 prints the text whole; any other width cuts it, so that it cannot run into
        // the next box.
        if (campo.linha > 0)
            rd_.ImpF(campo.linha, campo.coluna,
                     campo.largura > 0 ? rtl::Copy(texto, 1, campo.largura) : texto, campo.estilo);
    }

    bool Estrangeiro() { return Texto("TIPO_PESSOA") == "E"; }

    // The note's nature of operation, as its first digit, "." and the rest
    // where the form asks for it.
    std::string Cfop() {
        const std::string cfop = Texto("CODIGO_NATUREZA_OPERACAO");
        if (!l_.cabecalho.cfopComPonto)
            return cfop;
        // Trimmed first, because a leading blank would otherwise be taken for the first digit: "
        // 1202" gives "1.202".
        const std::string codigo = rtl::Trim(cfop);
        return rtl::Copy(codigo, 1, 1) + "." + rtl::Copy(codigo, 2, 15);
    }

    std::string DocumentoDoCliente() {
        const CabecalhoDevolucao& c = l_.cabecalho;
        // Goes together with the registration in Cabecalho, which prints "ISENTO" under the same
        // condition.
        if (c.estrangeiroIsento && Estrangeiro())
            return "00.000.000/0000-00";
        const std::string cgc = Texto("CGC_CLIENTE");
        return cgc.empty() || c.documentoComoGuardado ? cgc
                                                      : FormataCnpjCpf(cgc, Texto("TIPO_PESSOA"));
    }

    // Also runs for each continued sheet through the callback made in Devolucao, where continuado_
    // moves the issue date and changes the forms of the postal code and the hour.
    void Cabecalho() {
        const CabecalhoDevolucao& c = l_.cabecalho;
        Em(c.xx, c.marcaEntrada);
        const bool continuacao = c.continuacaoCepHora && continuado_;
        Em(c.numero, NumeroImpresso(), c.estiloNumero);
        Em(c.natureza, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, c.larguraNatureza),
           c.estiloNatureza);
        Em(c.cfop, Cfop());
        Em(c.cliente, (c.codigoCliente ? Texto("CODIGO_CLIENTE") + "- " : std::string()) +
                          Texto("RAZAO_SOCIAL_CLIENTE"));
        Em(c.documento, DocumentoDoCliente());
        Em(continuado_ && c.emissaoContinuacao.linha > 0 ? c.emissaoContinuacao : c.emissao,
           Data(cab_, "DATA_EMISSAO"));
        // The address has to be placed before the district: a blank district is skipped only when
        // the longer address is already on the page.
        Em(c.endereco, Texto("ENDERECO_CLIENTE"));
        Em(c.bairro, Texto("BAIRRO_CLIENTE"));
        const std::string cep = Texto("CEP_CLIENTE");
        Em(c.cep, continuacao ? CepComHifen(cep) : cep);
        Em(c.entrada, Data(cab_, "DATA_ENTRADA"));
        Em(c.cidade, Texto("CIDADE_CLIENTE"));
        Em(c.fone, Texto("FONE_CLIENTE"));
        Em(c.uf, Texto("UF_CLIENTE"));
        Em(c.inscricao, c.estrangeiroIsento && Estrangeiro() ? std::string("ISENTO")
                                                             : Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        // In a text laid out as DD/MM/YYYY HH:MM:SS the eleventh character is the blank between
        // date and time. The first cut thus keeps that blank, while the second, from the twelfth,
        // takes just the eight characters of the time.
        Em(c.hora, c.horaDaEntrada ? rtl::Copy(c_("DATA_ENTRADA").AsString(), 11, 20)
                   : continuacao   ? rtl::Copy(c_("DATA_ENTRADA").AsString(), 12, 8)
                                   : Texto("HORA_ENTRADA"));
        Em(c.numeroRodape, NumeroImpresso(), Style::expandido);
    }

    enum class Tipo { Produto, Observacao, Desconto };
    // The row kind follows from which columns are filled: a product code wins, then a non-empty
    // observation, and what is left is a discount. On a product row OBSERVACAO holds the note of
    // its ICMS group instead, so the code must be tested first.
    Tipo TipoDaLinha() {
        if (!i_("CODIGO_PRODUTO").IsNull())
            return Tipo::Produto;
        return Item("OBSERVACAO").empty() ? Tipo::Desconto : Tipo::Observacao;
    }

    // A column of an item row, in the rows' style.
    void NaLinha(int linha, int coluna, std::string_view texto) {
        if (coluna > 0)
            rd_.ImpCampo(linha, coluna, texto, l_.item.estilo);
    }
    // Quantities, weights and unit prices take this overload; the row total takes the Currency one
    // below and is never turned into a floating-point number on its way to the form.
    void NaLinha(int linha, const ColunaNumero& c, double numero) {
        if (c.coluna > 0)
            rd_.ImpCampo(linha, c.coluna, RetRec(rtl::FormatFloat(c.mascara, numero), c.largura),
                         l_.item.estilo);
    }
    void NaLinha(int linha, const ColunaNumero& c, rtl::Currency valor) {
        if (c.coluna > 0)
            rd_.ImpCampo(linha, c.coluna, RetRec(rtl::FormatCurr(c.mascara, valor), c.largura),
                         l_.item.estilo);
    }

    std::string DescricaoDoProduto(bool kg) {
        const ColunasItem& c = l_.item;
        // Only rows sold by the kilogram can carry their quantity behind the description. The cut
        // of the description may be narrower there, to leave room for it.
        if (!kg || !c.pecasNaDescricao)
            return rtl::Copy(Item("DESCRICAO_PRODUTO"), 1, c.larguraDescricao);
        const int largura = c.larguraDescricaoKg > 0 ? c.larguraDescricaoKg : c.larguraDescricao;
        return rtl::Copy(Item("DESCRICAO_PRODUTO"), 1, largura) + " - " +
               rtl::FormatFloat("00#.###", ItemNumero("QUANTIDADE"));
    }

    // Prints the columns of one product row on a line the caller has already chosen; it neither
    // moves the line nor adds to a total. A column of 0 is left out.
    void Produto(int linha) {
        const ColunasItem& c = l_.item;
        const bool kg = Item("CODIGO_UNIDADE_MEDIDA") == "KG";
        NaLinha(linha, c.codigo, ItemNumero("CODIGO_PRODUTO"));
        NaLinha(linha, c.descricao, DescricaoDoProduto(kg));
        if (c.natureza > 0)
            NaLinha(linha, c.natureza,
                    rtl::Copy(Item("CODIGO_NATUREZA_OPERACAO"), 1, c.larguraNatureza));
        // The unit first: a form whose quantity covers it keeps the quantity.
        NaLinha(linha, c.unidade, rtl::Copy(Item("CODIGO_UNIDADE_MEDIDA"), 1, c.larguraUnidade));
        // Where the form has a separate kilogram column, a "KG" row prints its weight there and no
        // quantity. Other rows print the quantity, a zero one only with quantidadeZero. Without
        // that column every product prints its quantity.
        if (c.pesoKg.coluna > 0 && kg)
            NaLinha(linha, c.pesoKg, ItemNumero("PESO"));
        else if (c.pesoKg.coluna == 0 || c.quantidadeZero || ItemNumero("QUANTIDADE") != 0)
            NaLinha(linha, c.quantidade, ItemNumero("QUANTIDADE"));
        NaLinha(linha, c.classificacao,
                rtl::Copy(Item("CLASSIFICACAO_FISCAL"), 1, c.larguraClassificacao));
        NaLinha(linha, c.situacaoTributaria, Item("CODIGO_SITUACAO_TRIBUTARIA"));
        NaLinha(linha, c.peso, ItemNumero("PESO"));
        NaLinha(linha, c.unitario, ItemNumero("VALOR_UNITARIO"));
        NaLinha(linha, c.total, ItemQuantia("VALOR_TOTAL_PRODUTO"));
        // With aliquotaSemSuframa the rate appears only for a client whose SUFRAMA field is empty.
        if (!c.aliquotaSemSuframa || Texto("SUFRAMA").empty()) {
            // A missing rate can have a mask of its own, which lets the form tell it apart from a
            // rate of zero.
            const bool semAliquota =
                c.mascaraAliquotaNula != nullptr && i_("ALIQUOTA_ICMS").IsNull();
            const std::string aliquota =
                rtl::FormatFloat(semAliquota ? c.mascaraAliquotaNula : c.mascaraAliquota,
                                 ItemNumero("ALIQUOTA_ICMS"));
            NaLinha(linha, c.aliquota,
                    c.larguraAliquota > 0 ? AlinhaDireita(aliquota, c.larguraAliquota) : aliquota);
        }
        // A layout with a width gets the rate right-aligned and with a percent sign, and a null
        // rate takes the mask without a forced digit. Without a width the bare number is printed.
        if (c.aliquotaIpi > 0 && c.larguraAliquotaIpi > 0)
            NaLinha(linha, c.aliquotaIpi,
                    AlinhaDireita(rtl::FormatFloat(i_("ALIQUOTA_IPI").IsNull() ? "##%" : "0%",
                                                   ItemNumero("ALIQUOTA_IPI")),
                                  c.larguraAliquotaIpi));
        else if (c.aliquotaIpi > 0)
            NaLinha(linha, c.aliquotaIpi, rtl::FormatFloat("#0", ItemNumero("ALIQUOTA_IPI")));
        if (c.valorIpi > 0 && c.larguraValorIpi > 0)
            NaLinha(linha, c.valorIpi,
                    AlinhaDireita(rtl::FormatFloat("###,##0.00", ItemNumero("VALOR_IPI")),
                                  c.larguraValorIpi));
        else if (c.valorIpi > 0)
            NaLinha(linha, c.valorIpi, Valor(i_("VALOR_IPI")));
    }

    void Desconto(int linha) {
        const ColunasItem& c = l_.item;
        NaLinha(linha, c.descontoDescricao,
                rtl::Copy(Item("DESCRICAO_PRODUTO"), 1, c.larguraDescontoDescricao));
        // Some forms show a discount in the total column, others in a column of its own. The first
        // kind leaves the box empty on null, the second on anything not above zero.
        if (c.descontoNoTotal) {
            if (!i_("VALOR_TOTAL_PRODUTO").IsNull())
                NaLinha(linha, c.total, ItemQuantia("VALOR_TOTAL_PRODUTO"));
            return;
        }
        const rtl::Currency valor = ItemQuantia("VALOR_DESCONTO");
        if (valor > rtl::Currency())
            NaLinha(linha, c.descontoValor, RetRec(rtl::FormatCurr("#,0.00;0", valor), 10));
    }

    // A row of the item area at `linha`; an observation row through the
    // frame's multi-line printer, which moves `linha` on.
    void LinhaItem(int& linha) {
        switch (TipoDaLinha()) {
            case Tipo::Produto:
                Produto(linha);
                break;
            case Tipo::Observacao: {
                // The printer's own line count is not passed on; the caller learns of extra lines
                // only through the moved `linha`.
                int linhas = 0;
                ImprimeTextoMultilinha(rd_, Item("OBSERVACAO"), linha, linhas, l_.item.multilinha);
                break;
            }
            case Tipo::Desconto:
                Desconto(linha);
                break;
        }
    }

    std::string ObservacaoDaNota() { return rtl::Trim(TextoEmUmaLinha(Texto("OBSERVACOES"))); }

    // The note's observation in chunks from the line below `linha`; each
    // chunk counts in `linhas`.
    void Observacao(int& linha, int& linhas) {
        // Needs a width above 0, since the remainder shrinks by that width in each pass. With a
        // width of 60, a text of 130 characters without blanks at the cuts takes three lines of
        // 60, 60 and 10. Trimming the remainder keeps a piece from starting with a blank.
        std::string resto = ObservacaoDaNota();
        while (!resto.empty()) {
            ++linha;
            ++linhas;
            rd_.Imp(linha, l_.colunaObservacao, rtl::Copy(resto, 1, l_.larguraObservacao));
            resto = rtl::Trim(rtl::Copy(resto, l_.larguraObservacao + 1));
        }
    }

    [[noreturn]] static void Recusa() {
        // The abort leaves through Executa, which discards the job, so neither this return nor the
        // earlier ones of the run are marked.
        ui::MessageDlg("A nota possui mais itens que o permitido!", ui::MsgDlgType::mtInformation,
                       ui::mbOK);
        rtl::Abort();
    }

    // Prints all rows on a single sheet. The layout gives the line above the first row because the
    // counter is raised before each print.
    void ItensUnica() {
        int linha = l_.linhaAntesItens;
        int linhas = 0;
        for (itens_.First(); !itens_.Eof(); itens_.Next()) {
            ++linha;
            ++linhas;
            LinhaItem(linha);
        }
        if (l_.larguraObservacao > 0) {
            ++linha;
            Observacao(linha, linhas);
        }
        ObservacaoDevolucao();
        // Checked only after printing, which does no harm since the whole job is discarded. Rows
        // and observation pieces count together; exactly the limit still passes, and a limit of 0
        // means none.
        if (l_.limite > 0 && linhas > l_.limite)
            Recusa();
    }

    // True when a text of the current page takes a column of `linha` from
    // `coluna` on over `largura` columns.
    bool Ocupada(int linha, int coluna, int largura) const {
        if (rd_.Pages().empty())
            return false;
        // Only the last page is searched, the one being printed. Both field and text are half-open
        // column ranges, so two that merely touch do not collide.
        for (const textprint::PlacedText& t : rd_.Pages().back().Texts()) {
            if (t.row != linha)
                continue;
            // The leading blanks of an aligned number do not count as taken. A padded "   12,50"
            // placed at column 60 really starts at 63, so a field of eight columns from 55 is
            // still free.
            const std::string texto = t.padded ? rtl::TrimLeft(t.text) : t.text;
            const int inicio = t.column + (rtl::Length(t.text) - rtl::Length(texto));
            if (!rtl::Trim(texto).empty() && inicio < coluna + largura &&
                coluna < inicio + rtl::Length(texto))
                return true;
        }
        return false;
    }

    // Prints the return's own observation either as fixed-width pieces that look for free lines,
    // or as one or two plain lines. It must follow the rows, because the search looks at what is
    // already on the page.
    void ObservacaoDevolucao() {
        const Lugar& o = l_.observacaoDevolucao;
        if (o.linha > 0 && l_.pedacosObservacaoDevolucao > 0) {
            const std::string obs = TextoEmUmaLinha(Texto("OBSERVACAO_DEVOLUCAO"));
            const int largura = l_.larguraPedacoDevolucao;
            std::vector<std::string> pedacos;
            // With a width of 60 the pieces start at 1, 61 and 121. Beyond the end of the text
            // Copy gives empty pieces, which take part neither in the search nor in the printing.
            for (int n = 0; n < l_.pedacosObservacaoDevolucao; ++n)
                pedacos.push_back(rtl::Copy(obs, n * largura + 1, largura));
            // The pieces share their lines with the last rows of a full
            // sheet: below those rows when they reach them.
            const auto livres = [&](int linha) {
                for (std::size_t n = 0; n < pedacos.size(); ++n)
                    if (!pedacos[n].empty() &&
                        Ocupada(linha + static_cast<int>(n), o.coluna, rtl::Length(pedacos[n])))
                        return false;
                return true;
            };
            // Above the totals; where no rows are free there, in their place
            // (a fault of the job: the note does not fit its form).
            const int ultima = l_.totais.linha1 > 0 ? l_.totais.linha1 - 1 : l_.linhas;
            const int usadas = static_cast<int>(std::count_if(
                pedacos.begin(), pedacos.end(), [](const std::string& p) { return !p.empty(); }));
            int linha = o.linha;
            while (!livres(linha) && linha + usadas - 1 < ultima)
                ++linha;
            if (!livres(linha))
                linha = o.linha;
            for (std::size_t n = 0; n < pedacos.size(); ++n)
                if (!pedacos[n].empty())
                    rd_.ImpF(linha + static_cast<int>(n), o.coluna, pedacos[n],
                             l_.estiloObservacaoDevolucao);
            return;
        }
        if (o.linha > 0) {
            const std::string obs = TextoEmUmaLinha(Texto("OBSERVACAO_DEVOLUCAO"));
            // The third argument of Copy is a count, so the second line takes up to 300 characters
            // from the 151st on. A text of 121 to 150 characters fits the first line whole, and
            // the second is blank.
            if (rtl::Length(obs) > 120) {
                rd_.Imp(o.linha, o.coluna, rtl::Copy(obs, 1, 150));
                rd_.Imp(o.linha + 1, o.coluna, rtl::Copy(obs, 151, 300));
            } else {
                rd_.Imp(o.linha, o.coluna, obs);
            }
        }
    }

    // Prints the rows over as many sheets as they need, with the carried total kept in the shared
    // TransporteNota. IniciaNota begins each return because that object serves the whole run.
    void ItensTransporte() {
        TransporteNota& t = *transporte_;
        t.IniciaNota();
        const std::string observacao = ObservacaoDaNota();
        const int largura = l_.larguraObservacao;
        // Rounded up, and it needs a width above 0: 130 characters at 60 a line give (130 + 59) /
        // 60 = 3.
        const int linhasObservacao = (rtl::Length(observacao) + largura - 1) / largura;
        const int linhasDaNota = itens_.RecordCount();
        itens_.First();
        while (!itens_.Eof()) {
            ++t.linha;
            ++t.linhasNota;
            ++t.linhasPagina;
            // The last row is recognised by the row counter reaching the record count, before the
            // query itself reports its end.
            const bool ultima = linhasDaNota == t.linhasNota;
            // The row counters are raised before this call. On the last row the observation's
            // lines are added, so a sheet that would hold the row but not the text after it is
            // known to be too short beforehand.
            t.ImprimeTransporte(ultima && t.linhasPagina + linhasObservacao > l_.transporte.limite);
            switch (TipoDaLinha()) {
                case Tipo::Produto:
                    Produto(t.linha);
                    // Only product rows enter the carried total in this mode.
                    t.Soma(ItemQuantia("VALOR_TOTAL_PRODUTO"));
                    break;
                case Tipo::Observacao:
                    t.ImprimeTextoMultilinha(Item("OBSERVACAO"), l_.item.multilinha);
                    break;
                case Tipo::Desconto:
                    Desconto(t.linha);
                    break;
            }
            itens_.Next();
            // The note's observation follows the last row directly, on the sheet that row ended
            // on.
            if (itens_.Eof()) {
                int linhas = 0;
                Observacao(t.linha, linhas);
            }
        }
    }

    // Prints the rows on sheets of a fixed number of lines. The sheet count is fixed before the
    // first row, because Folha shows it on every sheet.
    void ItensFolhas() {
        TransporteNota& t = *transporte_;
        int linhas = itens_.RecordCount();
        // The same test as in NotaDoGrupo: where the group note takes a line below its product,
        // that line has to be in the sheet count as well.
        if (l_.contaNotaGrupo)
            for (itens_.First(); !itens_.Eof(); itens_.Next())
                if (TipoDaLinha() == Tipo::Produto && !i_("OBSERVACAO").IsNull())
                    ++linhas;
        const int porFolha = l_.linhasPorFolha;
        // Rounded up: 23 lines at 10 a sheet give (23 + 9) / 10 = 3.
        paginas_ = (linhas + porFolha - 1) / porFolha;
        t.IniciaNota(paginas_, l_.sempreNovaFolha ? linhas : paginas_);
        for (itens_.First(); !itens_.Eof(); itens_.Next()) {
            // Checked before the row, a page that the last row fills ends
            // the return.
            if (l_.quebraAntes)
                t.QuebraPaginaNota(linhas > porFolha);
            t.ImprimeDeTransporte(!l_.transporteNaoZero);
            // A form whose page holds its full count after the brought-
            // forward line does not count that line.
            if (!l_.deTransporteOcupaLinha)
                t.transporte = 0;
            ++t.linhasPagina;
            LinhaItem(t.linha);
            // Both counters are passed by reference, so the extra line moves the print position
            // and fills the sheet as well.
            NotaDoGrupo(t.linha, t.linhasPagina);
            t.Soma(ItemQuantia("VALOR_TOTAL_PRODUTO"));
            if (!l_.quebraAntes)
                t.QuebraPaginaNota(linhas > porFolha);
        }
    }

    // The lines the rows are expected to take: one each, an item's product
    // note one more (two above 30 characters).
    int Estimativa() {
        // This only plans the sheet count. Its limit of 30 is lower than the 55 at which
        // DuasLinhas really wraps, so a note of 40 characters is planned as two lines and printed
        // on one.
        int linhas = 0;
        for (itens_.First(); !itens_.Eof(); itens_.Next()) {
            ++linhas;
            if (!i_("OBSERVACAO_PRODUTO").IsNull())
                linhas += rtl::Length(Item("OBSERVACAO_PRODUTO")) > 30 ? 2 : 1;
        }
        return linhas;
    }

    // A text of up to 155 characters at `coluna` in comp17: 55 on `linha`,
    // the rest on the line below; true when it took two lines.
    bool DuasLinhas(int linha, int coluna, const std::string& texto) {
        // The wrap is by character count, not at a word. Callers must raise their line counters
        // when the result is true.
        if (rtl::Length(texto) <= 55) {
            rd_.ImpF(linha, coluna, texto, Style::comp17);
            return false;
        }
        rd_.ImpF(linha, coluna, rtl::Copy(texto, 1, 55), Style::comp17);
        rd_.ImpF(linha + 1, coluna, rtl::Copy(texto, 56, 100), Style::comp17);
        return true;
    }

    // Prints the rows against an estimated sheet count, with each product's note below its row.
    // The lines really used are counted in linhasPagina while printing.
    void ItensPlano() {
        TransporteNota& t = *transporte_;
        const int linhas = itens_.RecordCount();
        const int porFolha = l_.linhasPorFolha;
        paginas_ = (Estimativa() + porFolha - 1) / porFolha;
        // A full sheet starts the next while rows follow, whatever the plan.
        t.IniciaNota(paginas_, linhas);
        int linha = 0;
        for (itens_.First(); !itens_.Eof(); itens_.Next()) {
            ++linha;
            t.ImprimeDeTransporte(false);
            if (TipoDaLinha() == Tipo::Produto) {
                ++t.linhasPagina;
                LinhaItem(t.linha);
                // The first line of the product note is counted before it is printed, the second
                // only when DuasLinhas reports that it was used.
                if (!i_("OBSERVACAO_PRODUTO").IsNull()) {
                    ++t.linhasPagina;
                    ++t.linha;
                    if (DuasLinhas(t.linha, l_.item.notaProduto,
                                   TextoEmUmaLinha(Item("OBSERVACAO_PRODUTO")))) {
                        ++t.linhasPagina;
                        ++t.linha;
                    }
                }
                t.Soma(ItemQuantia("VALOR_TOTAL_PRODUTO"));
            } else {
                ++t.linhasPagina;
                if (DuasLinhas(t.linha + 1, l_.item.multilinha,
                               TextoEmUmaLinha(Item("OBSERVACAO")))) {
                    ++t.linha;
                    ++t.linhasPagina;
                }
            }
            // A break is allowed while more than one planned sheet remains, or while rows follow.
            // On sheet 1 of 3 the plan alone allows it; on sheet 2 of 3 only a further row does.
            t.QuebraPaginaNota(paginas_ - t.pagina > 1 || linha < linhas);
        }
    }

    // The note of the item's ICMS group on the line below it.
    void NotaDoGrupo(int& linha, int& linhas) {
        // `linha` and `linhas` move only when a note is printed, so callers can call this after
        // any row.
        const ColunasItem& c = l_.item;
        if (c.notaGrupo <= 0 || TipoDaLinha() != Tipo::Produto || i_("OBSERVACAO").IsNull())
            return;
        ++linha;
        ++linhas;
        rd_.Imp(linha, c.notaGrupo,
                rtl::Copy(TextoEmUmaLinha(Item("OBSERVACAO")), 1, c.larguraNotaGrupo));
    }

    // Page 2 of 3 gives "Folha 02 / 03", or "02 / 03" when the form has the word preprinted. It
    // depends on paginas_, which the paging method sets before its first row.
    std::string Folha(int pagina) const {
        return (l_.folhaSoContagem ? "" : "Folha ") + rtl::FormatFloat("00", pagina) + " / " +
               rtl::FormatFloat("00", paginas_);
    }

    // Prints the foot of a sheet that is continued, as a callback of the TransporteNota. It writes
    // the client and value lines, while the totals boxes are left to Devolucao after the last row.
    void Continuacao() {
        Em(l_.registro, registro_);
        Rodape();
        // Below the carry line when a continued sheet's rows bring it there.
        Lugar autorizacao = l_.autorizacao;
        if (autorizacao.linha > 0 && transporte_->linha >= autorizacao.linha)
            autorizacao.linha = transporte_->linha + 1;
        Em(autorizacao, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
        Em(l_.folha, Folha(transporte_->pagina) + (l_.folhaSoContagem ? "" : " - Continua..."));
        // A form without a separate place for the continued sheet's number uses that of the final
        // number.
        Em(l_.numeroContinuacao.linha > 0 ? l_.numeroContinuacao : l_.numeroFinal, NumeroImpresso(),
           l_.estiloNumeroFinal);
    }

    std::string Montante(rtl::Currency valor, bool total) const {
        // A width of 0 leaves the formatting to Valor; the total boxes may be wider than the
        // others.
        const int largura = total ? l_.totais.larguraTotal : l_.totais.larguraValor;
        return largura > 0 ? AlinhaDireita(rtl::FormatCurr("###,###,##0.00", valor), largura)
                           : Valor(valor);
    }

    std::string Volumes() {
        // The fixed zero wins over the other two sources. The sum over the returned invoices is
        // queried only when the layout asks for it, and without a row it prints empty.
        if (l_.totais.volumesZero)
            return "0";
        if (!l_.totais.volumesDasNotas)
            return Texto("QUANTIDADE_VOLUMES");
        db::Params p;
        p.CreateParam("id_devolucao_cliente").SetAsFloat(Numero("ID_DEVOLUCAO_CLIENTE"));
        const auto linha = framework::FirstRow(SqlVolumesDasNotas(l_.tag), p);
        return linha ? linha->values[0].AsString() : std::string();
    }

    // The carrier's tax number by its person type ("." and other types as
    // stored).
    std::string CgcTransportadora() {
        const std::string cgc = Texto("CGC_TRANSPORTADORA");
        // A carrier without a number prints the box empty.
        if (l_.totais.cgcMascarado)
            return cgc == "." || cgc.empty() ? cgc : FormataCNPJ(std::string_view(cgc));
        if (!l_.totais.cgcPorTipo || cgc == ".")
            return cgc;
        const std::string tipo = Texto("TIPO_PESSOA_TRANSP");
        return tipo == "J"   ? FormataCNPJ(std::string_view(cgc))
               : tipo == "F" ? FormataCPF(std::string_view(cgc))
                             : cgc;
    }

    // "Cliente: " and "Valor Total: " at the foot of every form.
    void Rodape() {
        Em(l_.rodapeCliente, rtl::Copy("Cliente: " + Texto("RAZAO_SOCIAL_CLIENTE"), 1, 60));
        Em(l_.rodapeValor, "Valor Total: " + Valor(Quantia("VALOR_TOTAL")));
        Em(l_.canhotoCliente, rtl::Copy(Texto("RAZAO_SOCIAL_CLIENTE"), 1, 60), Style::comp17);
        Em(l_.canhotoValor, RetRec(rtl::FormatCurr("#0.00", Quantia("VALOR_TOTAL")), 10));
    }

    void Totais() {
        const TotaisDevolucao& t = l_.totais;
        // This one line switches both rows of boxes on or off; the carrier fields further down
        // have their own places and do not depend on it.
        if (t.linha1 > 0) {
            const std::string zero = "0,00";
            const auto v = [this](const char* campo, bool total = false) {
                return Montante(Quantia(campo), total);
            };
            // Each box read only where the form has it.
            const std::array<std::function<std::string()>, 5> l1 = {
                [&] { return v("BASE_ICMS"); }, [&] { return v("IMPOSTO_ICMS"); },
                [&] { return t.substituicaoZero ? zero : v("BASE_ICMS_SUBSTITUICAO"); },
                [&] { return t.substituicaoZero ? zero : v("IMPOSTO_ICMS_SUBSTITUICAO"); },
                [&] { return v("TOTAL_PRODUTOS", true); }};
            // The order of both lists must match colunas1 and colunas2, since the index alone ties
            // a value to its column. The second box of this row is the fixed zero.
            const std::array<std::function<std::string()>, 5> l2 = {
                [&] { return v("FRETE"); }, [&] { return zero; },
                [&] { return t.despesasZero ? zero : v("DESPESAS_ACESSORIAS"); },
                [&] { return v("VALOR_TOTAL_IPI"); }, [&] { return v("VALOR_TOTAL", true); }};
            // A box is computed only when its column is set, so a form can lack a box without its
            // field being read.
            for (std::size_t i = 0; i < 5; ++i) {
                if (t.colunas1[i] > 0)
                    Em(t.linha1, t.colunas1[i], l1[i]());
                if (t.colunas2[i] > 0)
                    Em(t.linha2, t.colunas2[i], l2[i]());
            }
        }
        Em(t.transportadora, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        Em(t.tipoFrete, Texto("TIPO_FRETE"));
        Em(t.placa, Texto("PLACA_VEICULO"), t.estiloPlaca);
        Em(t.cgcTransportadora, CgcTransportadora());
        Em(t.enderecoTransportadora, Texto("ENDERECO_TRANSPORTADORA"));
        Em(t.cidadeTransportadora, Texto("CIDADE_TRANSPORTADORA"));
        Em(t.ufTransportadora, Texto("UF_TRANSPORTADORA"));
        Em(t.inscricaoTransportadora, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        Em(t.volumes, Volumes());
        Em(t.especie, Texto("ESPECIE_VOLUMES"));
        const auto peso = [&t](double quilos) {
            const std::string texto = rtl::FormatFloat(t.mascaraPeso, quilos);
            return t.larguraPeso > 0 ? AlinhaDireita(texto, t.larguraPeso) : texto;
        };
        // With pesoBrutoEstrangeiro the gross weight is printed for foreign clients only;
        // otherwise always.
        if (!t.pesoBrutoEstrangeiro || Estrangeiro())
            Em(t.pesoBruto, peso(Numero("PESO_BRUTO")));
        Em(t.pesoLiquido, peso(Numero("PESO_LIQUIDO")));
        Em(t.marca, "CAMDEX");
    }

    // The packaging declaration, in pieces of 60 (the last of up to 40).
    void Declaracao() {
        const Lugar& d = l_.declaracao;
        if (d.linha <= 0)
            return;
        const std::string texto =
            "Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e "
            "acondicionado(s) para suportar "
            "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em "
            "vigor."
            "Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:" +
            embalagem_;
        // The pieces start at 1, 61 and so on up to 361, so at most 400 characters are printed.
        // The configured packaging address comes last and is the part that a longer text loses.
        for (int n = 0; n < 7; ++n)
            rd_.ImpF(d.linha + n, d.coluna, rtl::Copy(texto, n * 60 + 1, n < 6 ? 60 : 40),
                     Style::comp17);
    }

    // The returned invoices below their heading; the line the block leaves
    // (its first without invoices, else the one after the last listed).
    int Referencia() {
        // Returns 0 when the form has no such block; ObservacoesIcms uses the result as its
        // starting point.
        const ReferenciaDevolucao& r = l_.referencia;
        if (r.primeira <= 0)
            return 0;
        db::Query& notas = notas_;
        notas.Close();
        notas.ParamByName("ID_DEVOLUCAO_CLIENTE").SetAsFloat(Numero("ID_DEVOLUCAO_CLIENTE"));
        notas.Open();
        notas.First();
        if (notas.Eof())
            return r.primeira;
        int linha = r.primeira;
        rd_.Imp(linha, r.coluna, "ENTRADA DEVOLUCAO REFERENTE A:");
        // `ultima` is the last line that may be used. With primeira 40 and ultima 43 the heading
        // takes 40, three invoices take 41 to 43, further ones are left out and the result is 44.
        while (linha < r.ultima && !notas.Eof()) {
            ++linha;
            rd_.Imp(linha, r.coluna,
                    "NOTA FISCAL Nro. " + notas.FieldByName("NOTA_SAIDA").AsString() +
                        " EMITIDA EM: " + Data(notas, "DATA_EMISSAO"));
            notas.Next();
        }
        return linha + 1;
    }

    // The observations of the ICMS rules of the first returned invoice from
    // the line below `linha`, each in up to three pieces of 70, when the
    // note's product total differs from its ICMS base.
    void ObservacoesIcms(int linha) {
        if (!l_.observacoesIcms || Numero("TOTAL_PRODUTOS") == Numero("BASE_ICMS"))
            return;
        ++linha;
        db::Query q("Q_Observacoes_Icms");
        q.SQL().SetText(SqlObservacoesRegrasIcms(l_.tag));
        // An item query without rows leaves no invoice to ask for; the parameter is then bound as
        // null rather than as 0.
        if (primeiraNota_.IsNull())
            q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(rtl::Variant::Null());
        else
            q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(primeiraNota_.AsFloat());
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string texto = TextoEmUmaLinha(q.FieldByName("OBSERVACAO").AsString());
            // The pieces start at 1, 71 and 141, so 210 characters are printed at most. An empty
            // piece uses no line, and the next rule follows directly.
            for (int n = 0; n < 3; ++n) {
                const std::string pedaco = rtl::Copy(texto, n * 70 + 1, 70);
                if (pedaco.empty())
                    continue;
                rd_.ImpF(linha, 2, pedaco, Style::comp17);
                ++linha;
            }
        }
    }

    // "DEVOLUCAO REFERENTE NF(s): " and the returned invoices' numbers
    // joined by "/" (empty without invoices).
    std::string ReferenciaDasNotas() {
        // Shares notas_ with Referencia; each of them closes the query and binds the return anew,
        // so neither depends on where the other left it.
        notas_.Close();
        notas_.ParamByName("ID_DEVOLUCAO_CLIENTE").SetAsFloat(Numero("ID_DEVOLUCAO_CLIENTE"));
        notas_.Open();
        std::string texto;
        // The empty text doubles as the mark of the first pass: invoices 101 and 102 give
        // "DEVOLUCAO REFERENTE NF(s): 101/102".
        for (notas_.First(); !notas_.Eof(); notas_.Next())
            texto += (texto.empty() ? "DEVOLUCAO REFERENTE NF(s): " : "/") +
                     notas_.FieldByName("NOTA_SAIDA").AsString();
        notas_.Close();
        return texto;
    }

    // Prints one line per ICMS line of the inbound note, below the heading. The columns come from
    // the layout, while the heading is one fixed text, so the two must be kept in step.
    void Resumo() {
        const ResumoIcms& r = l_.resumo;
        if (r.cabecalho.linha <= 0)
            return;
        Em(r.cabecalho, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
        db::Query q("Q_Tributacao");
        q.SQL().SetText(SqlResumoIcms());
        q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Numero("SEQUENCIAL_NOTA_ENTRADA"));
        q.Open();
        int linha = r.cabecalho.linha;
        for (q.First(); !q.Eof(); q.Next()) {
            ++linha;
            // Reads from the current row of the query, so it is made for use within this pass
            // only.
            const auto valor = [&q](const char* campo) {
                return AlinhaDireita(
                    rtl::FormatFloat("#,###,##0.00", q.FieldByName(campo).AsFloat()), 12);
            };
            rd_.ImpCampo(linha, r.natureza,
                         AlinhaDireita(q.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
            rd_.ImpCampo(linha, r.base, valor("BASE_CALCULO"));
            rd_.Imp(linha, r.observacao,
                    AlinhaEsquerda(q.FieldByName("OBSERVACAO").AsString(), 22));
            rd_.ImpCampo(linha, r.imposto, valor("IMPOSTO_CREDITADO"));
            rd_.ImpCampo(linha, r.aliquota,
                         rtl::FormatFloat("##0.00", q.FieldByName("ALIQUOTA").AsFloat()));
        }
    }

    // Walks the still open item query once more for a second copy lower on the same sheet.
    void SegundaViaItens() {
        const SegundaVia& s = l_.segundaVia;
        if (s.linhaAntes <= 0)
            return;
        int linha = s.linhaAntes;
        for (itens_.First(); !itens_.Eof(); itens_.Next()) {
            // Raised before the kind is tested, so an observation or discount row leaves its line
            // empty and the products keep their distances.
            ++linha;
            if (TipoDaLinha() != Tipo::Produto)
                continue;
            Em(linha, ColunaNumero{s.codigo, "#######", 7}, ItemNumero("CODIGO_PRODUTO"));
            Em(linha, s.descricao, rtl::Copy(Item("DESCRICAO_PRODUTO"), 1, 40));
            Em(linha, ColunaNumero{s.peso, "#,###,###.000", 7}, ItemNumero("PESO"));
            Em(linha, ColunaNumero{s.unitario, "###,###,##0.00", 10}, ItemNumero("VALOR_UNITARIO"));
            Em(linha, ColunaNumero{s.total, "###,###,##0.00", 10},
               ItemNumero("VALOR_TOTAL_PRODUTO"));
        }
    }

    void Devolucao() {
        // Has to come first: it sets numero_, which the header, the continued sheets and the foot
        // all print.
        const bool marca = Numera();
        // Built once and kept for the later returns. Its callbacks print the header and the foot
        // of a continued sheet, and a single-sheet layout never needs it.
        if (!transporte_ && l_.paginacao != PaginacaoDevolucao::Unica)
            transporte_ = std::make_unique<TransporteNota>(
                rd_, l_.transporte,
                [this] {
                    // Raised only around this call, so the header of a return's first sheet never
                    // takes the continued form.
                    continuado_ = true;
                    Cabecalho();
                    continuado_ = false;
                },
                [this] { Continuacao(); });
        Cabecalho();
        itens_.Close();
        itens_.ParamByName("ID_DEVOLUCAO_CLIENTE").SetAsFloat(Numero("ID_DEVOLUCAO_CLIENTE"));
        if (l_.itens == ItensDaConsulta::LotesENotas) {
            // The text is a parameter of the row query, so it has to be known before that query
            // opens. Null instead of an empty text suppresses the reference row.
            const std::string referencia = ReferenciaDasNotas();
            if (referencia.empty())
                itens_.ParamByName("REFERENCIA").SetValue(rtl::Variant::Null());
            else
                itens_.ParamByName("REFERENCIA").SetAsString(referencia);
        }
        itens_.Open();
        i_.Esquece();
        // The invoice is taken before printing, because the paging methods leave the query at its
        // end, where no row can be read.
        if (l_.observacoesIcms) {
            itens_.First();
            primeiraNota_ =
                itens_.Eof() ? rtl::Variant::Null() : i_("SEQUENCIAL_NOTA_SAIDA").Value();
        }
        switch (l_.paginacao) {
            case PaginacaoDevolucao::Unica:
                ItensUnica();
                break;
            case PaginacaoDevolucao::Transporte:
                ItensTransporte();
                break;
            case PaginacaoDevolucao::Folhas:
                ItensFolhas();
                break;
            case PaginacaoDevolucao::Plano:
                ItensPlano();
                break;
        }
        // ItensUnica has already printed this text itself, ahead of its limit check.
        if (l_.paginacao != PaginacaoDevolucao::Unica)
            ObservacaoDevolucao();
        Totais();
        Em(l_.registro, registro_);
        Rodape();
        Declaracao();
        // Continued sheets received their count from Continuacao; this adds it to the last one,
        // and a return on a single sheet shows none.
        if (l_.paginacao == PaginacaoDevolucao::Folhas && paginas_ > 1)
            Em(l_.folha, Folha(paginas_));
        // Referencia prints its block first and returns the line it leaves, from which the
        // observations go on.
        ObservacoesIcms(Referencia());
        Resumo();
        Em(l_.numeroFinal, NumeroFinal(), l_.estiloNumeroFinal);
        SegundaViaItens();
        // Recorded only after the whole form has been printed, while the header query still stands
        // on this return.
        if (marca)
            marcas_.push_back(
                {numero_, Numero("CODIGO_EMPRESA"), Numero("ID_DEVOLUCAO_CLIENTE"), numerada_});
        // Builds the text handed to the delivery, such as "notas de devolução 000120, 000121",
        // reprints included.
        formularios_ += (formularios_.empty() ? "notas de devolução " : ", ") + NumeroFinal();
    }

    ui::Component* owner_;
    textprint::TextPrinter& rd_;
    const LayoutDevolucao& l_;
    db::Database& base_;
    db::Query cab_{"Q_Devolucao_Nota"};
    db::Query itens_{"Q_Itens_Devolucao"};
    db::Query notas_{"Q_Notas_Devolvidas"};
    // Members are initialised in the order of their declaration, so both lookups must stay below
    // the queries they refer to.
    CamposPorNome c_{cab_};
    CamposPorNome i_{itens_};
    // Empty means the client's own address. Once set it holds for the whole run, since
    // AbreCabecalho binds it for the query that returns all headers.
    std::optional<std::array<std::string, 6>> propriedade_;
    std::unique_ptr<TransporteNota> transporte_;
    bool numera_ = false;
    bool numerada_ = false;  // the current return's number drawn here
    std::string registro_, embalagem_;
    bool continuado_ = false;  // the header of a continued form
    double numero_ = 0;
    // Set by ItensFolhas and ItensPlano for each return; the other two paging modes leave it at 1.
    int paginas_ = 1;
    rtl::Variant primeiraNota_;  // the first row's invoice
    // The last number drawn in this run, by company code.
    std::map<double, double> ultimos_;
    std::vector<MarcaDevolucao> marcas_;
    std::string formularios_;
};

}  // namespace

void ImprimeNotasDevolucao(ui::Component* owner, textprint::TextPrinter& rd,
                           const LayoutDevolucao& layout) {
    // The temporary lives until Executa has returned, which covers the callback it hands to the
    // delivery.
    ExecucaoDevolucao(owner, rd, layout).Executa();
}

// Finds the company of the return shown on the screen. A result of 0 means that none was found: no
// return is selected, the query has no row, or an error was shown to the user.
int EmpresaDaDevolucaoEmVista(ui::Component* owner, const char* tag, bool avisa) {
    try {
        auto* tela = dynamic_cast<TelaNotaAvulsa*>(owner);
        if (tela == nullptr)
            throw rtl::Exception("Nota Fiscal não encontrada para impressão.");
        const rtl::Variant id = tela->IdDevolucao();
        if (id.IsNull())
            return 0;
        db::Params p;
        p.CreateParam("ID_DEVOLUCAO_CLIENTE").SetAsFloat(id.AsFloat());
        const auto linha = framework::FirstRow(SqlEmpresaDaDevolucao(tag), p);
        return linha ? static_cast<int>(linha->values[0].AsFloat()) : 0;
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // Without `avisa` the caller receives the original exception. With it any failure, the
        // wrong kind of screen included, becomes the same warning and the result 0.
        if (!avisa)
            throw;
        ui::MessageBox("Nota Fiscal não encontrada para impressão.", ".:: Advertência ::.",
                       ui::MB_OK | ui::MB_ICONWARNING);
        return 0;
    }
}

}  // namespace velta::printing
