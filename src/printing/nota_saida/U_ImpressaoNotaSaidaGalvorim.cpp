/*
 * Prints each chosen note on a form of 66 rows and 160 columns and records its number when the job
 * is delivered. For each note the header and the invoices come first, then items and observations,
 * then the totals, after which EntregaNumerada receives the finished job. Itens has to run before
 * Totais, because it leaves in tipoFrete_ the freight type that Q_Frete is opened with. The number
 * and the renumbered titles belong to one transaction per note, which a preview or a reprint
 * undoes before the items are read.
 */
#include "printing/nota_saida/U_ImpressaoNotaSaidaGalvorim.h"

#include <optional>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "printing/EntregaNumerada.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/PassosNota.h"

using namespace velta;
using namespace velta::printing;
using velta::textprint::Style;

namespace {

constexpr int kLarguraObservacao = 143;
constexpr int kColunaTexto = 11;
// Compared with linhas_, which counts item rows and the freight clause and not just products: 13
// passes, 14 refuses the note.
constexpr int kLimiteItens = 13;

// One object serves one run. linha_, linhas_, tipoFrete_ and suframa_ are set anew for each note,
// while textoObservacao_ and parametrosLidos_ carry over so that work common to the notes is not
// repeated. The screen is held by reference and must outlive the object.
class Galvorim {
public:
    // Members are initialised in the order of their declaration, and n_ is built from nota_, so
    // nota_ has to stay declared ahead of it.
    explicit Galvorim(TF_Nota_Faturada& tela)
        : f_(tela),
          rd_(tela.RDprint),
          nota_(tela.Q_Imprime_Nota),
          base_(framework::DataBase()),
          n_(nota_),
          i_(tela.Q_Item_Nota) {}

    void Imprime() {
        rd_.TamanhoQteLinhas = 66;
        rd_.TamanhoQteColunas = 160;
        rd_.TamanhoQteLPP = textprint::LinesPerInch::Seis;
        rd_.FonteTamanhoPadrao = textprint::Pitch::S20cpp;
        rd_.UsaGerenciadorImpr = true;
        SelecionaNotasChave0(f_);
        // n_ was built before the selection ran, so it is told to forget what it held of the query
        // before the first field is read.
        n_.Esquece();
        // The item query's text is the same for every note of the run.
        db::Query& item = f_.Q_Item_Nota;
        item.Close();
        item.SQL().SetText(f_.Q_Item_Nota_Frig.SQL().Text());
        while (!nota_.Eof()) {
            ImprimeNota();
            nota_.Next();
        }
        nota_.Close();
    }

private:
    void ImprimeNota() {
        rd_.Abrir();
        // A cancelled setup ends the whole run, not just this note, since Abort also leaves the
        // loop in Imprime. It comes ahead of the transaction, so no number has been taken yet.
        if (!rd_.Setup())
            rtl::Abort();
        const bool preview = rd_.OpcoesPreview.Preview;
        // A number shown in a preview is not recorded, so printing from there would put out a page
        // whose number the database does not hold.
        rd_.OpcoesPreview.BotaoImprimir =
            preview ? textprint::ButtonState::Inativo : textprint::ButtonState::Ativo;
        const bool reimpressao = n_("SITUACAO").AsString() == "I";
        const double empresa = n_("CODIGO_EMPRESA").AsFloat();

        // Opened before the number is chosen, so that the numbering lock, the title update and the
        // later mark fall within the same transaction.
        TransacaoNota transacao(base_);
        double numero;
        if (reimpressao) {
            numero = n_("NOTA_SAIDA").AsFloat();
        } else if (f_.controla_formulario == 0) {
            numero = ProximoNumeroFormulario(base_, empresa);
            f_.numero_nota_inicial = numero;
        } else {
            TravaNumeracao(base_);
            numero = f_.numero_nota_inicial;
        }

        Cabecalho(numero);
        // Has to be set before Itens, which leaves out the ICMS rate of the items on such a note.
        suframa_ = NotaSuframa(nota_);
        Faturas(numero);
        // The undo waits for Faturas, which updates the titles and then reads them back for
        // printing. From here on a preview or a reprint holds no numbering lock while the rest of
        // the page is built.
        if (preview || reimpressao)
            transacao.Desfaz();
        // What is left only reads: one snapshot for its queries when the
        // note's transaction is gone (a preview, a reprint).
        std::optional<db::ReadSnapshot> leituras(std::in_place, base_);
        Itens();
        // The count is known only after the items, observations and freight clause have been
        // placed. Stopping here still precedes EntregaNumerada, so the number is not marked, and
        // the undo takes back the renumbered titles. The snapshot is closed first, as it reads
        // through the same database.
        if (linhas_ > kLimiteItens) {
            leituras.reset();
            transacao.Desfaz();
            ui::MessageDlg("A nota possui mais itens que o permitido!",
                           ui::MsgDlgType::mtInformation, ui::mbOK);
            rtl::Abort();
        }
        Totais();
        // The snapshot ends before the delivery, which writes the mark and commits on the same
        // database.
        leituras.reset();

        // An empty Numeracao carries no callbacks of this note, so a preview or a reprint neither
        // marks it nor moves numero_nota_inicial.
        EntregaNumerada(
            rd_, transacao,
            preview || reimpressao ? Numeracao{} : NumeracaoDaNota(f_, base_, numero, transacao));
    }

    std::string Texto(const char* campo) { return n_(campo).AsString(); }
    // The same text read in place, for a use that ends before the next one.
    std::string_view Vista(const char* campo) { return n_(campo).AsString(sala_); }

    void Cabecalho(double numero) {
        const bool estrangeiro = Vista("TIPO_PESSOA") == "E";
        rd_.Imp(4, 96, "XX");
        rd_.ImpCampo(4, 128, rtl::FormatFloat("000000", numero), Style::expandido);
        rd_.ImpF(9, 1, rtl::Copy(Vista("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), Style::comp17);
        rd_.Imp(9, 52, Cfop(Vista("CODIGO_NATUREZA_OPERACAO")));
        rd_.Imp(12, 1, Vista("NOME_CLIENTE"));
        // Texto and not Vista, because both values are needed in one call and two views might
        // share sala_, the second overwriting the first. A foreign customer ("E") gets a zeroed
        // number here and "ISENTO" as state registration.
        rd_.Imp(12, 96,
                estrangeiro ? "00.000.000/0000-00"
                            : FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA")));
        rd_.Imp(12, 138, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(14, 1, Vista("ENDERECO_CLIENTE"));
        rd_.Imp(14, 83, Vista("BAIRRO_CLIENTE"));
        rd_.Imp(14, 111, Vista("CEP_CLIENTE"));
        rd_.Imp(14, 138, Data(nota_, "DATA_SAIDA"));
        rd_.Imp(16, 1, Vista("CIDADE_CLIENTE"));
        rd_.Imp(16, 68, Vista("FONE_CLIENTE"));
        rd_.Imp(16, 90, Vista("UF_CLIENTE"));
        rd_.Imp(16, 96,
                estrangeiro ? std::string_view("ISENTO") : Vista("INSCRICAO_ESTADUAL_CLIENTE"));
    }

    void Faturas(double numero) {
        db::Query& titulo = f_.Q_Atualiza_Titulo;
        titulo.ParamByName("nota").SetAsFloat(numero);
        titulo.ParamByName("sequencial_pedido").SetValue(n_("SEQUENCIAL_PEDIDO").Value());
        titulo.ParamByName("sequencial_nota_saida").SetValue(n_("SEQUENCIAL_NOTA_SAIDA").Value());
        // Runs before Q_Fatura is opened, so that the invoices are read after the renumbering.
        titulo.ExecSQL();
        db::Query& fatura = f_.Q_Fatura;
        fatura.Close();
        fatura.ParamByName("sequencial_nota_saida").SetValue(n_("SEQUENCIAL_NOTA_SAIDA").Value());
        fatura.Open();
        int linha = 18;
        int coluna = 1;
        for (fatura.First(); !fatura.Eof(); fatura.Next()) {
            const std::string entrada = fatura.FieldByName("NUMERO_TITULO").AsString() + "  " +
                                        Data(fatura, "DATA_VENCIMENTO") + "  " +
                                        Valor(fatura.FieldByName("VALOR"));
            const int largura = rtl::Length(entrada);
            // Entries are set 10 columns apart and wrap before passing the edge. With entries of
            // 35 characters the columns are 1, 46 and 91; the fourth would start at 136, and 35 +
            // 136 exceeds 146, so it goes to column 1 of the next row.
            if (largura + coluna > 146) {
                ++linha;
                coluna = 1;
            }
            rd_.Imp(linha, coluna, entrada);
            coluna += largura + 10;
        }
    }

    void Itens() {
        db::Query& item = f_.Q_Item_Nota;
        item.Close();
        item.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(n_("SEQUENCIAL_NOTA_SAIDA").Value());
        item.Open();
        // The row is raised before each item prints, so the first one lands on row 22.
        linha_ = 21;
        linhas_ = 0;
        // Stays 1 for a note without items; otherwise the last item row read decides.
        tipoFrete_ = rtl::Variant(1);
        for (item.First(); !item.Eof(); item.Next()) {
            ++linha_;
            ++linhas_;
            tipoFrete_ = i_("TIPO_FRETE").Value();
            // Rows come in three kinds: a product, a plain description, and a body text. The
            // product test comes first, so a row that has a product prints as one even if
            // OBSERVACAO_CORPO is filled.
            if (!i_("CODIGO_PRODUTO").IsNull()) {
                rd_.ImpCampo(linha_, 1, RetRec(Inteiro(i_("CODIGO_PRODUTO")), 5));
                rd_.Imp(linha_, 9, rtl::Copy(i_("DESCRICAO").AsString(sala_), 1, 40));
                rd_.Imp(linha_, 76, rtl::Copy(i_("CODIGO_CLASSIFICACAO").AsString(sala_), 1, 5));
                rd_.Imp(linha_, 84, i_("CODIGO_SITUACAO_TRIBUTARIA").AsString(sala_));
                rd_.Imp(linha_, 93, rtl::Copy(i_("CODIGO_UNIDADE_MEDIDA").AsString(sala_), 1, 3));
                rd_.ImpCampo(linha_, 97,
                             RetRec(rtl::FormatFloat("#####.00", i_("PESO_LIQUIDO").AsFloat()), 7));
                rd_.ImpCampo(linha_, 108, RetRec(Valor(i_("VALOR_UNITARIO")), 10));
                rd_.ImpCampo(linha_, 127, RetRec(Valor(i_("TOTAL_ITEM")), 10));
                if (!suframa_)
                    rd_.ImpCampo(linha_, 145,
                                 rtl::FormatFloat("#0.0", i_("ALIQUOTA_ICMS").AsFloat()));
            } else if (i_("OBSERVACAO_CORPO").IsNull()) {
                rd_.Imp(linha_, 9, rtl::Copy(i_("DESCRICAO").AsString(sala_), 1, 40));
                if (i_("TOTAL_ITEM").AsFloat() > 0)
                    rd_.ImpCampo(linha_, 135, RetRec(Valor(i_("TOTAL_ITEM")), 10));
            } else {
                ImprimeTextoMultilinha(rd_, i_("OBSERVACAO_CORPO").AsString(sala_), linha_, linhas_,
                                       kColunaTexto);
                if (i_("DESCONTO_SUFRAMA").AsFloat() != 0)
                    rd_.ImpCampo(linha_, 135, RetRec(Valor(i_("DESCONTO_SUFRAMA")), 10));
            }
        }
        ++linha_;
        db::Query& obs = f_.Q_Observacao;
        obs.Close();
        const bool simples = f_.Q_VerificaMarchant.FieldByName("QUANTIDADE").AsFloat() <= 0 &&
                             f_.Q_VerificaDistribuicao.FieldByName("QUANTIDADE").AsFloat() <= 0;
        // The text changes only with the load's kind of billing.
        const db::Query& texto = simples ? f_.Q_Observacao_MetodoC : f_.Q_ObservacaoMarchant;
        // The pointer tells which of the two texts Q_Observacao holds now. It starts null, so the
        // first note sets the text, and later ones do so only when the kind changes. Other code
        // must not replace that text during the run.
        if (textoObservacao_ != &texto) {
            obs.SQL().SetText(texto.SQL().Text());
            textoObservacao_ = &texto;
        }
        obs.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(n_("SEQUENCIAL_NOTA_SAIDA").Value());
        obs.Open();
        for (obs.First(); !obs.Eof(); obs.Next())
            ImprimeObservacao(rd_, obs.FieldByName("OBSERVACAO").AsString(sala_), linha_, linhas_,
                              kLarguraObservacao, kColunaTexto);
        // With 11 lines or fewer the freight clause moves one row further down. That row is not
        // counted in linhas_.
        if (linhas_ < 12)
            ++linha_;
        const rtl::Currency frete = rtl::CurrencyOf(n_("FRETE").Value());
        // The clause counts towards the limit: a note already at 13 lines with freight above zero
        // reaches 14 and is refused.
        if (frete > rtl::Currency()) {
            ++linhas_;
            rd_.Imp(linha_, kColunaTexto, ClausulaCif(frete));
        }
    }

    void Totais() {
        // The company's parameters, read once for the run.
        db::Query& par = f_.Q_Parametros;
        if (!parametrosLidos_) {
            par.Close();
            par.ParamByName("codigo_empresa").SetValue(EmpresaAtual());
            par.Open();
            parametrosLidos_ = true;
        }
        db::Query& frete = f_.Q_Frete;
        frete.Close();
        frete.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(n_("SEQUENCIAL_NOTA_SAIDA").Value());
        frete.ParamByName("tipo_frete").SetValue(tipoFrete_);
        frete.Open();

        auto valor = [this](const char* campo) { return Valor(n_(campo)); };
        rd_.ImpCampo(41, 19, valor("BASE_ICMS"));
        rd_.ImpCampo(41, 50, valor("IMPOSTO_ICMS"));
        rd_.Imp(41, 85, "0,00");
        rd_.Imp(41, 115, "0,00");
        rd_.ImpCampo(41, 140, valor("TOTAL_PRODUTOS"));
        // Zero is printed only when a parameter row exists with the flag at 0 and the freight type
        // is not 1. No parameter row means the amount prints; no freight row counts as a type
        // other than 1.
        const bool semFrete =
            (!par.IsEmpty() && par.FieldByName("IMPRIME_FRETE_NOTA").AsFloat() == 0) &&
            (frete.IsEmpty() || frete.FieldByName("TIPO_FRETE").AsFloat() != 1);
        rd_.ImpCampo(43, 19, semFrete ? "0,00" : valor("FRETE"));
        rd_.Imp(43, 50, "0,00");
        rd_.ImpCampo(43, 85, valor("DESPESAS_ACESSORIAS"));
        rd_.ImpCampo(43, 115, valor("VALOR_TOTAL_IPI"));
        rd_.ImpCampo(43, 140, valor("VALOR_TOTAL"));

        rd_.Imp(46, 2, Vista("RAZAO_SOCIAL_TRANSPORTADORA"));
        rd_.Imp(46, 73, Vista("TIPO_FRETE"));
        rd_.ImpF(46, 79, Vista("PLACA_VEICULO"), Style::comp12);
        rd_.Imp(46, 105, Vista("CGC_TRANSPORTADORA"));
        rd_.Imp(48, 2, Vista("ENDERECO_TRANSPORTADORA"));
        rd_.Imp(48, 70, Vista("CIDADE_TRANSPORTADORA"));
        rd_.Imp(48, 97, Vista("UF_TRANSPORTADORA"));
        rd_.Imp(48, 105, Vista("INSCRICAO_ESTADUAL_TRANSP"));
        // A count of zero leaves the box blank instead of printing "0".
        if (n_("QUANTIDADE_VOLUMES").AsFloat() != 0)
            rd_.ImpCampo(50, 11, rtl::FormatFloat("0", n_("QUANTIDADE_VOLUMES").AsFloat()));
        rd_.Imp(50, 20, Vista("ESPECIE_VOLUMES"));
        rd_.Imp(50, 51, Vista("MARCA"));
        rd_.ImpCampo(50, 105, rtl::FormatFloat("###.00", n_("PESO_BRUTO").AsFloat()));
        rd_.ImpCampo(50, 138, rtl::FormatFloat("###.00", n_("PESO_LIQUIDO").AsFloat()));
        rd_.Imp(51, 23, "Pedido No. - " + Texto("NUMERO_PEDIDO"));
    }

    TF_Nota_Faturada& f_;
    textprint::TextPrinter& rd_;
    db::Query& nota_;
    db::Database& base_;
    CamposPorNome n_;  // the note's fields (the run's query stays open)
    CamposPorNome i_;  // the items' fields (each note opens the same columns)
    const db::Query* textoObservacao_ = nullptr;
    bool parametrosLidos_ = false;
    int linha_ = 0;
    int linhas_ = 0;
    bool suframa_ = false;
    rtl::Variant tipoFrete_;
    std::string sala_;  // room for a value read as text that is not a text
};

}  // namespace

// Both pointer levels are followed without a test, so the form must exist when this is called.
void ImpressaoNotaSaidaGalvorim(TF_Nota_Faturada** F_Nota_Faturada) {
    Galvorim(**F_Nota_Faturada).Imprime();
}

// The cast is unchecked: the argument has to be the address of a TF_Nota_Faturada pointer, not the
// form itself.
void ex_ImpressaoNotaSaidaGalvorim(void* F_Nota_Faturada) {
    ImpressaoNotaSaidaGalvorim(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
