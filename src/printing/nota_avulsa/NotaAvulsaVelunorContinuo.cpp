#include "printing/nota_avulsa/NotaAvulsaVelunorContinuo.h"

#include <cmath>
#include <string>

#include "billing/invoiced_notes/Extenso.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

namespace {

using textprint::Style;

constexpr int kDescricao = 45;
constexpr int kCorpo = 150;
constexpr int kIcms = 145;
constexpr int kExtenso = 80;
constexpr int kAdicionais = 70;

class NotaContinua {
public:
    NotaContinua(textprint::TextPrinter& rd, const LayoutNotaAvulsaContinuo& l, db::Query& nota,
                 double numero)
        : rd_(rd), l_(l), nota_(nota), numero_(numero), tn_(rd, Limites(l), [this] {
              Cabecalho();
          }) {}

    void Imprime() {
        Cabecalho();
        Extenso();
        const int ultimoTitulo = Titulos();
        tn_.IniciaNota();
        // Titles that reach the first item line push the items below them.
        if (ultimoTitulo > tn_.linha)
            tn_.linha = ultimoTitulo;
        Itens();
        Corpo();
        Totais();
        Rodape();
    }

private:
    static LimitesTransporte Limites(const LayoutNotaAvulsaContinuo& l) {
        LimitesTransporte t;
        t.linhaAntesItens = l.linhaAntesItens;
        t.limite = l.limite;
        t.colunaATransportar = 10;
        t.colunaDeTransporte = 10;
        t.aTransportar = "A TRANSPORTAR....           ";
        t.deTransporte = "DE TRANSPORTE....           ";
        t.asteriscos = l.asteriscos;
        return t;
    }

    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    std::string Valor(const char* campo) const { return printing::Valor(nota_.FieldByName(campo)); }
    void Imp(const Posicao& p, std::string_view texto, textprint::Styles estilo = {}) {
        if (p.linha > 0)
            rd_.ImpF(p.linha, p.coluna, texto, estilo);
    }
    std::string Numero() const { return rtl::FormatFloat("000000", numero_); }

    void Cabecalho() {
        ImprimeCabecalhoVelunor(rd_, nota_, l_.cabecalho, numero_);
        tn_.linha = l_.linhaAntesItens;
        tn_.linhasPagina = 0;
    }

    void Extenso() {
        if (l_.extenso.linha == 0)
            return;
        TExtenso extenso;
        extenso.SetValue(rtl::CurrencyOf(nota_.FieldByName("VALOR_TOTAL").Value()));
        // Capitals of the words without their accents (never "MILHaO").
        std::string resto = MaiusculasAZ(RetiraAcentos(extenso.Text()));
        int linha = l_.extenso.linha;
        while (!rtl::Trim(resto).empty()) {
            rd_.Imp(++linha, l_.extenso.coluna, RetiraAcentos(rtl::Copy(resto, 1, kExtenso)));
            resto = rtl::Copy(resto, kExtenso + 1);
        }
    }

    // The titles; the line of the last one printed (0: none).
    int Titulos() {
        db::Query titulos("Q_Titulos");
        AbreDaNota(titulos, nota_, SqlTitulos(l_.tag), "SEQUENCIAL_NOTA_SAIDA");
        int linha = l_.linhaTitulos;
        const int* c = l_.colunasTitulo;
        int ultimo = 0;
        for (titulos.First(); !titulos.Eof() && linha < l_.linhaTitulos + l_.maximoTitulos;
             titulos.Next(), ++linha) {
            rd_.Imp(linha, c[0], titulos.FieldByName("numero_titulo").AsString());
            rd_.Imp(linha, c[1], Data(titulos, "data_vencimento"));
            rd_.ImpCampo(linha, c[2],
                         AlinhaDireita(printing::Valor(titulos.FieldByName("VALOR")), 10));
            ultimo = linha;
        }
        return ultimo;
    }

    // One more body line: the page breaks when it does not fit.
    void ProximaLinha() {
        ++tn_.linha;
        ++tn_.linhasPagina;
        tn_.ImprimeTransporte();
    }

    void Itens() {
        db::Query itens("Q_Itens");
        AbreDaNota(itens, nota_, SqlItens(l_.tag), "SEQ_NOTA");
        const auto& c = l_.item;
        long long centavos = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const auto f = [&itens](const char* n) -> const db::Field& {
                return itens.FieldByName(n);
            };
            ProximaLinha();
            const int linha = tn_.linha;
            rd_.ImpCampo(linha, c.codigo, RetRec(f("CODIGO_PRODUTO").AsString(), 8));
            rd_.ImpCampo(linha, c.quantidade,
                         AlinhaDireita(
                             rtl::FormatFloat(l_.mascaraQuantidade, f("QUANTIDADE").AsFloat()), 8));
            rd_.Imp(linha, c.classificacao, rtl::Copy(f("Codigo_Classificacao").AsString(), 1, 5));
            rd_.Imp(linha, c.situacao, f("CODIGO_SITUACAO_TRIBUTARIA").AsString());
            rd_.Imp(linha, c.unidade, rtl::Copy(f("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
            if (c.peso > 0)
                rd_.ImpCampo(linha, c.peso,
                             AlinhaDireita(rtl::FormatFloat("#####.00", f("PESO").AsFloat()), 10));
            rd_.ImpCampo(
                linha, c.unitario,
                AlinhaDireita(rtl::FormatFloat("###,###,##0.0000", f("VALOR_UNITARIO").AsFloat()),
                              10));
            const rtl::Currency valor = rtl::CurrencyOf(f("VALOR_TOTAL").Value());
            rd_.ImpCampo(linha, c.total, AlinhaDireita(printing::Valor(valor), 10));
            rd_.ImpCampo(linha, c.icms, rtl::FormatFloat("#0.0", f("ICMS").AsFloat()));
            if (c.ipi > 0)
                rd_.ImpCampo(linha, c.ipi, rtl::FormatFloat("#0.0", f("IPI").AsFloat()));
            centavos += valor.Cents();
            tn_.total = rtl::Currency::FromCents(centavos);
            std::string resto = TextoEmUmaLinha(RetiraAcentos(f("DESCRICAO").AsString()));
            bool primeiro = true;
            while (!rtl::Trim(resto).empty()) {
                if (!primeiro)
                    ProximaLinha();
                rd_.Imp(tn_.linha, c.descricao, rtl::Copy(resto, 1, kDescricao));
                resto = rtl::Copy(resto, kDescricao + 1);
                primeiro = false;
            }
        }
    }

    void EmLinhas(std::string resto, int largura, int coluna) {
        while (!rtl::Trim(resto).empty()) {
            ProximaLinha();
            rd_.Imp(tn_.linha, coluna, rtl::Copy(resto, 1, largura));
            resto = rtl::Copy(resto, largura + 1);
        }
    }

    void Corpo() {
        EmLinhas(TextoEmUmaLinha(Texto("OBSERVACOES_CORPO")), kCorpo, 7);
        db::Query icms("Q_Obs_Icms");
        AbreDaNota(icms, nota_, SqlObservacoesIcms(l_.tag), "sequencial_nota");
        for (icms.First(); !icms.Eof(); icms.Next())
            EmLinhas(TextoEmUmaLinha(icms.FieldByName("OBSERVACAO").AsString()), kIcms,
                     l_.colunaIcms);
        if (l_.linhaFrete && Texto("TIPO_FRETE") == "1" &&
            nota_.FieldByName("FRETE").AsFloat() > 0) {
            ProximaLinha();
            rd_.Imp(tn_.linha, 11,
                    ClausulaCif(rtl::CurrencyOf(nota_.FieldByName("FRETE").Value())));
        }
    }

    void Totais() { ImprimeTotaisVelunor(rd_, nota_, l_.totais); }

    void Rodape() {
        const int empresa = static_cast<int>(nota_.FieldByName("CODIGO_EMPRESA").AsFloat());
        if (l_.origemDaEmpresa)
            Imp(l_.sif, "MERCADORIA PRODUZIDA POR " + Texto("RAZAO_SOCIAL_EMPRESA") + " SIF " +
                            Texto("SIF"));
        else if (empresa != 15 && !nota_.FieldByName("SIF").IsNull())
            Imp(l_.sif, LinhaOrigem(nota_, l_.razoesFixas));
        if (!nota_.FieldByName("OBSERVACOES_ADICIONAIS").IsNull()) {
            int linha = l_.adicionais.linha;
            for (const std::string& t :
                 Trechos(TextoEmUmaLinha(Texto("OBSERVACOES_ADICIONAIS")), kAdicionais, 2))
                rd_.Imp(linha++, l_.adicionais.coluna, t);
        }
        if (l_.linhaResumo > 0)
            ImprimeResumoVelunor(rd_, nota_, l_.tag, l_.linhaResumo, l_.colunasResumo);
        if (l_.linhaClassificacao > 0)
            ImprimeClassificacoesVelunor(rd_, nota_, l_.tag, l_.linhaClassificacao,
                                         l_.colunasClassificacao, 0);
        Imp(l_.canhotoCliente, rtl::Copy("Cliente: " + Texto("NOME_CLIENTE"), 1, 60));
        Imp(l_.canhotoValor, "Valor Total: " + Valor("VALOR_TOTAL"));
        Imp(l_.numeroAdicionais, Numero());
    }

    textprint::TextPrinter& rd_;
    const LayoutNotaAvulsaContinuo& l_;
    db::Query& nota_;
    double numero_;
    TransporteNota tn_;
};

}  // namespace

void ImprimeNotasAvulsasContinuo(ui::Component* owner, textprint::TextPrinter& rd,
                                 const LayoutNotaAvulsaContinuo& layout) {
    ConsultaNotaAvulsa consulta;
    consulta.nomeSemCodigo = false;
    consulta.estendida = true;
    consulta.tag = layout.tag;
    NumeroNotaAvulsa regra;
    regra.controlaFormulario = false;
    regra.dialogo = false;
    regra.setup = true;
    rd.UsaGerenciadorImpr = true;
    ImprimeNotasAvulsas(
        owner, rd, {88, 165, textprint::Pitch::S20cpp, textprint::LinesPerInch::Oito}, consulta,
        regra,
        [&](db::Query& nota, double numero) { NotaContinua(rd, layout, nota, numero).Imprime(); });
}

}  // namespace velta::printing
