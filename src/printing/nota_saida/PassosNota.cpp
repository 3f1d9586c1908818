/*
 * Runs the note loop of a form and supplies the database steps a layout calls around each note's
 * pages. The steps share their state through the screen object: Q_Imprime_Nota's current row says
 * which note is meant, and numero_nota_inicial carries the number from one note to the next under
 * form control. AbreParametrosEFrete has to run before CaixaFrete, which reads the two queries it
 * opens. NumeracaoDaNota writes nothing itself; it hands back callbacks that do so when they are
 * called.
 */
#include "printing/nota_saida/PassosNota.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Dialogs.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

// The callback finds Q_Imprime_Nota on the note to print and has to leave it open on that row,
// because the loop itself moves on with Next. The page settings are made once and hold for the
// whole run.
void ImprimeNotasNoFormulario(TF_Nota_Faturada& tela, int linhas, int colunas, bool oitoLpp,
                              const std::function<void()>& nota) {
    textprint::TextPrinter& rd = tela.RDprint;
    rd.TamanhoQteLinhas = linhas;
    rd.TamanhoQteColunas = colunas;
    rd.TamanhoQteLPP = oitoLpp ? textprint::LinesPerInch::Oito : textprint::LinesPerInch::Seis;
    rd.FonteTamanhoPadrao = textprint::Pitch::S20cpp;
    rd.UsaGerenciadorImpr = true;
    SelecionaNotasChave0(tela);
    for (; !tela.Q_Imprime_Nota.Eof(); tela.Q_Imprime_Nota.Next())
        nota();
    tela.Q_Imprime_Nota.Close();
}

double NumeroDaNota(TF_Nota_Faturada& tela, db::Database& base) {
    db::Query& nota = tela.Q_Imprime_Nota;
    // A reprint leaves by this line, so it neither takes the numbering lock nor changes
    // numero_nota_inicial.
    if (nota.FieldByName("SITUACAO").AsString() == "I")
        return nota.FieldByName("NOTA_SAIDA").AsFloat();
    if (tela.controla_formulario == 0) {
        tela.numero_nota_inicial =
            ProximoNumeroFormulario(base, nota.FieldByName("CODIGO_EMPRESA").AsFloat());
        return tela.numero_nota_inicial;
    }
    // The number is already known here. The lock serves the duplicate check and the mark that
    // follow in grava, so that no other station numbers a note between the two.
    TravaNumeracao(base);
    return tela.numero_nota_inicial;
}

// The titles are updated at once, while the note's own mark waits for grava. A preview therefore
// relies on the transaction being undone to get the old title numbers back.
void RenumeraTitulos(TF_Nota_Faturada& tela, double numero) {
    db::Query& nota = tela.Q_Imprime_Nota;
    db::Query& titulo = tela.Q_Atualiza_Titulo;
    titulo.ParamByName("nota").SetAsFloat(numero);
    titulo.ParamByName("sequencial_pedido").SetValue(nota.FieldByName("SEQUENCIAL_PEDIDO").Value());
    titulo.ParamByName("sequencial_nota_saida")
        .SetValue(nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    titulo.ExecSQL();
}

void AbreObservacoes(TF_Nota_Faturada& tela) {
    db::Query& obs = tela.Q_Observacao;
    obs.Close();
    // Both counts must be zero or less for the plain text; 0 and 2 already select the marchant
    // one. The two counting queries are only read here, so they have to be open for this note
    // beforehand.
    const bool simples = tela.Q_VerificaMarchant.FieldByName("QUANTIDADE").AsFloat() <= 0 &&
                         tela.Q_VerificaDistribuicao.FieldByName("QUANTIDADE").AsFloat() <= 0;
    obs.SQL().SetText(simples ? tela.Q_Observacao_MetodoC.SQL().Text()
                              : tela.Q_ObservacaoMarchant.SQL().Text());
    obs.ParamByName("SEQUENCIAL_NOTA_SAIDA")
        .SetValue(tela.Q_Imprime_Nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    obs.Open();
}

void AbreParametrosEFrete(TF_Nota_Faturada& tela, const rtl::Variant& tipoFrete) {
    db::Query& par = tela.Q_Parametros;
    par.Close();
    par.ParamByName("codigo_empresa").SetValue(EmpresaAtual());
    par.Open();
    db::Query& frete = tela.Q_Frete;
    frete.Close();
    frete.ParamByName("SEQUENCIAL_NOTA_SAIDA")
        .SetValue(tela.Q_Imprime_Nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    frete.ParamByName("tipo_frete").SetValue(tipoFrete);
    frete.Open();
}

std::string CaixaFrete(TF_Nota_Faturada& tela) {
    const db::Query& par = tela.Q_Parametros;
    const db::Query& frete = tela.Q_Frete;
    // With IMPRIME_FRETE_NOTA 0 and TIPO_FRETE 2 the box shows "0,00"; with TIPO_FRETE 1 it shows
    // the amount. A company without a parameter row gets the amount as well, whatever the freight
    // type.
    const bool semFrete =
        (!par.IsEmpty() && par.FieldByName("IMPRIME_FRETE_NOTA").AsFloat() == 0) &&
        (frete.IsEmpty() || frete.FieldByName("TIPO_FRETE").AsFloat() != 1);
    return semFrete ? "0,00" : Valor(tela.Q_Imprime_Nota.FieldByName("FRETE"));
}

// The tag becomes part of the SQL text, so it has to be something the database accepts between
// SELECT and DISTINCT; the note is bound as a parameter. DISTINCT works on the pair, so one code
// with two NCM codes gives two entries.
std::vector<std::string> ClassificacoesDaNota(db::Database& base, const std::string& tag,
                                              const rtl::Variant& nota) {
    db::Params p;
    p.CreateParam("SEQ_NOTA").SetValue(nota);
    db::Statement s = base.Prepare(framework::SqlLines(
        {"SELECT " + tag + " DISTINCT CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL",
         "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I",
         "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
         "  JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CF",
         "    ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL",
         " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA", " ORDER BY 1, 2"}));
    s.Bind(p);
    std::vector<std::string> entradas;
    while (s.Step())
        entradas.push_back(s.Value(0).AsString() + "-" + s.Value(1).AsString());
    s.Reset();
    return entradas;
}

// The callbacks hold the screen, the database and the transaction by reference, so all three must
// outlive the result. They also read the note's row when called, so Q_Imprime_Nota may not move on
// before the delivery is over.
Numeracao NumeracaoDaNota(TF_Nota_Faturada& tela, db::Database& base, double numero,
                          TransacaoNota& transacao) {
    Numeracao n{"nota " + rtl::FormatFloat("000000", numero)};
    n.grava = [&tela, &base, &transacao, numero] {
        db::Query& nota = tela.Q_Imprime_Nota;
        const double empresa = nota.FieldByName("CODIGO_EMPRESA").AsFloat();
        // The check stands ahead of the mark, so a refused number leaves this callback before
        // Q_Atualiza_NotaC runs.
        RecusaNumeroJaUtilizado(tela, base, transacao, numero, empresa,
                                nota.FieldByName("SERIE_CATEGORIA").Value(),
                                nota.FieldByName("ESPECIE_CATEGORIA").Value(),
                                nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
        db::Query& marca = tela.Q_Atualiza_NotaC;
        marca.ParamByName("nota").SetAsFloat(numero);
        marca.ParamByName("empresa").SetAsFloat(empresa);
        marca.ParamByName("sequencial_pedido")
            .SetValue(nota.FieldByName("SEQUENCIAL_PEDIDO").Value());
        marca.ParamByName("sequencial_nota_saida")
            .SetValue(nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        marca.ParamByName("serie").SetValue(nota.FieldByName("SERIE_CATEGORIA").Value());
        marca.ParamByName("especie").SetValue(nota.FieldByName("ESPECIE_CATEGORIA").Value());
        marca.ExecSQL();
    };
    // The counter moves only once the note is stored: after 500 the next note takes 501, while a
    // note that fails leaves 500 to be used again.
    n.gravado = [&tela] {
        if (tela.controla_formulario > 0)
            tela.numero_nota_inicial = tela.numero_nota_inicial + 1;
    };
    return n;
}

}  // namespace velta::printing
