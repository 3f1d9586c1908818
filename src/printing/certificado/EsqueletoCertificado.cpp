/*
 * Runs the printing steps that certificate and guide layouts share, with a Corrida carrying the
 * row, the page sums and references to the dialog, its printer and its query. ImprimeProdutos
 * walks the query and calls the layout's hooks, one of which is expected to turn a full page
 * through Corrida::Vira. The observation is printed afterwards from the row reached, or during the
 * items through BlocoObservacao. The last page's footer is left to the layout. The remaining
 * functions format dialog values, fields and dates for the footers.
 */
#include "printing/certificado/EsqueletoCertificado.h"

#include <algorithm>

#include "framework/RolePassword.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace velta;
using textprint::Style;

namespace certificado {

namespace {

const char* const kContinua = "CONTINUA...";

}  // namespace

// Keeps references into the dialog, which must therefore outlive the run. Item rows go from F to F
// + N - 1: with F 20 and N 5 the page is full when R reaches 25. Cheia tests for equality, so it
// must be asked before each single row.
Corrida::Corrida(TF_Rel_Nota_Avulsa_Certificado_Inspecao& dialogo, int primeiraLinha,
                 int linhasPorPagina)
    : f(dialogo),
      rd(dialogo.RDprint1),
      q(dialogo.Q_Relatorio),
      F(primeiraLinha),
      N(linhasPorPagina),
      R(primeiraLinha) {}

void Corrida::Imprime(int linha, int coluna, const std::string& texto, bool estiloPadrao) {
    if (estiloPadrao)
        rd.Imp(linha, coluna, texto);
    else
        rd.ImpF(linha, coluna, texto, Style::comp17);
}

void Corrida::ImprimeNumero(int linha, int coluna, const char* mascara, double numero, int largura,
                            bool estiloPadrao) {
    const std::string texto = rtl::FormatFloat(mascara, numero);
    // Moves the start instead of writing blanks: 1,250.500 has 9 characters, so in a width of 15
    // from column 60 it starts at 66. A text wider than its field starts at `coluna` and runs over
    // to the right.
    const int inicio = coluna + std::max(0, largura - rtl::Length(texto));
    Imprime(linha, inicio, texto, estiloPadrao);
}

void Corrida::Vira(const std::function<void()>& rodape, const Marca& marca) {
    // The footer comes first, while R, P and the sums still describe the page being closed.
    rodape();
    int linha = 0;
    switch (marca.linha) {
        case Marca::Linha::Nenhuma:
            break;
        case Marca::Linha::UltimoProduto:
            linha = P;
            break;
        case Marca::Linha::AposUltimoProduto:
            linha = P + 1;
            break;
        case Marca::Linha::AposRodape:
            linha = R;
            break;
    }
    // Reset only after the mark's row was chosen, because AposRodape needs the row where the
    // footer left R.
    R = F;
    if (marca.linha != Marca::Linha::Nenhuma) {
        if (marca.sobre)
            rd.Sobrepor(
                linha, marca.coluna, kContinua,
                marca.estiloPadrao ? textprint::Styles{} : textprint::Styles{Style::comp17});
        else
            Imprime(linha, marca.coluna, kContinua, marca.estiloPadrao);
    }
    // The mark belongs to the old page, so the page changes after it; clearing the sums makes SQ
    // and SP page totals, not report totals.
    rd.Novapagina();
    SQ = 0;
    SP = 0;
}

// Rewinds the query and restarts row and sums, so a layout can call it again for another copy.
// With no rows the loop is skipped and R stays at F.
void ImprimeProdutos(Corrida& c, const Produtos& p) {
    db::Query& q = c.q;
    q.First();
    c.consignatario = q.FieldByName("CONSIGNATARIO").AsString();
    if (c.corteConsignatario > 0)
        c.consignatario = rtl::Copy(c.consignatario, 1, c.corteConsignatario);
    c.destino = q.FieldByName("DESTINO").AsString();
    c.R = c.F;
    c.SQ = 0;
    c.SP = 0;
    if (p.guarda == Produtos::Guarda::AntesDaPrimeira) {
        c.f.Consignatario_Ini = c.consignatario;
        c.f.Destino_Ini = c.destino;
    }
    const ColunasItem& k = p.colunas;
    // The row's fields, looked up once for every line.
    db::Field& descricao = q.FieldByName("DESCRICAO");
    db::Field& peso = q.FieldByName("PESO");
    db::Field& quantidade = q.FieldByName("QUANTIDADE");
    db::Field& volume = q.FieldByName("NATUREZA_VOLUME");
    db::Field* codigoSif = nullptr;
    while (!q.Eof()) {
        if (p.antesDaLinha)
            p.antesDaLinha();
        // Tested before a line and not after it, so a page that the last product fills exactly is
        // not turned. The hook has to bring R back to F, or printing would go on below the item
        // area.
        if (c.Cheia() && p.virada)
            p.virada();
        const double kg = peso.AsFloat();
        const double qtde = quantidade.AsFloat();
        if (k.codigoSif > 0) {
            // Only the alternative report query has the column: without it
            // the first line raises the data error.
            if (codigoSif == nullptr)
                codigoSif = &q.FieldByName("CODIGO_PRODUTO_SIF");
            c.Imprime(c.R, k.codigoSif, codigoSif->AsString());
        }
        c.Imprime(c.R, k.descricao,
                  k.maximoDescricao > 0 ? rtl::Copy(descricao.AsString(), 1, k.maximoDescricao)
                                        : descricao.AsString());
        // Right-aligned in their widths without writing the blanks before
        // them: a blank over the weight's last digits would erase them.
        c.ImprimeNumero(c.R, k.peso, ",0.000", kg, k.larguraPeso, k.estiloPadrao);
        c.ImprimeNumero(c.R, k.quantidade, ",0.00", qtde, k.larguraQuantidade, k.estiloPadrao);
        c.Imprime(c.R, k.unidade, volume.AsString(), k.estiloPadrao);
        // The sums take the field values, not the rounded texts just printed.
        c.SQ += qtde;
        c.SP += kg;
        // With a hook, P is taken after R has moved: a product on row 20 whose hook prints nothing
        // gives P 21 and R 21. Without one, P is 20 and R is 21. Next waits for the hook, which
        // thus still sees the printed product's record.
        if (p.aposLinha) {
            ++c.R;
            p.aposLinha();
            c.P = c.R;
            q.Next();
        } else {
            q.Next();
            c.P = c.R;
            ++c.R;
        }
        if (p.guarda == Produtos::Guarda::AposCadaLinha) {
            // The first row's values do not change within the call.
            if (c.P == c.F && c.f.Consignatario_Ini != c.consignatario)
                c.f.Consignatario_Ini = c.consignatario;
            if (c.P == c.F && c.f.Destino_Ini != c.destino)
                c.f.Destino_Ini = c.destino;
            // Copied after each line, so a footer printed by the next page turn finds the sums of
            // the whole page in the dialog.
            c.f.Total_Quantidade = c.SQ;
            c.f.Total_Peso = c.SP;
        }
        // Runs with the query already on the next row, or at its end after the last product.
        c.f.VerificaDiversos();
    }
}

void ObservacaoUmaLinha(Corrida& c, int largura, int coluna, const std::function<void()>& quebra) {
    std::string texto = TextoEmUmaLinha(rtl::Trim(c.f.Memo1.Text()));
    if (!rtl::Trim(texto).empty())
        texto = "OBS: " + texto;
    // Each pass removes `largura` characters, which must be positive for the loop to end. At a
    // width of 10, a text of 17 characters prints 10, then 7 and three "*". An empty memo skips
    // the loop and leaves only the filling below.
    while (!texto.empty()) {
        if (c.Cheia())
            quebra();
        const std::string linha = rtl::PadRight(rtl::Copy(texto, 1, largura), largura, '*');
        rtl::Delete(texto, 1, largura);
        c.rd.ImpF(c.R, coluna, linha, Style::comp17);
        ++c.R;
    }
    const std::string estrelas = ReplicaCaracter(U'*', largura);
    // Fills what is left of the area: with N 5 and two rows used, three lines of "*" follow.
    while (c.R - c.F < c.N) {
        c.rd.ImpF(c.R, coluna, estrelas, Style::comp17);
        ++c.R;
    }
}

void ObservacaoPedacos(Corrida& c, const Pedacos& p, const std::function<void(int etapa)>& quebra) {
    const std::string memo = c.f.Memo1.Text();
    if (c.f.Memo1.LineCount() >= 1 || c.R - c.F < c.N) {
        if (c.Cheia())
            quebra(0);
        // After a page turn R is F again, and a separator at the top of the item area would
        // separate nothing.
        if (c.R != c.F) {
            const std::string linha = ReplicaCaracter(U'*', p.separador);
            if (p.separadorPadrao)
                c.rd.Imp(c.R, p.colunaSeparador, linha);
            else
                c.rd.ImpF(c.R, p.colunaSeparador, linha, Style::normal);
            ++c.R;
        }
    }
    const int tamanho = rtl::Length(rtl::Trim(memo));
    for (int k = 0; k < 3; ++k) {
        // With the default limits, a trimmed length of 200 passes 1 and 126 but not 253, so two
        // pieces are printed: characters 1 to 126 and 127 to 252.
        if (tamanho <= p.limites[static_cast<std::size_t>(k)])
            continue;
        if (c.Cheia())
            quebra(k + 1);
        const std::string pedaco =
            rtl::Copy(memo, p.inicios[static_cast<std::size_t>(k)], p.largura);
        c.Imprime(c.R, p.coluna, c.f.RemoveChar(rtl::Trim(pedaco)), p.estiloPadrao);
        ++c.R;
    }
}

BlocoObservacao::BlocoObservacao(Corrida& c, int coluna)
    : c_(c), coluna_(coluna), memo_(rtl::Trim(c.f.Memo1.Text())) {
    texto_ = ReplicaTexto("*", 126) + "Obs:" + memo_;
    if (!memo_.empty()) {
        const int tamanho = rtl::Length(texto_);
        // Rounds up to whole lines: a memo of 100 characters makes 126 + 4 + 100 = 230, hence 2
        // lines. An empty memo leaves the count at 0, which keeps FechaArea from printing.
        linhas_ = tamanho / 126 + (tamanho % 126 != 0 ? 1 : 0);
    }
}

std::string BlocoObservacao::Proxima() {
    // A short rest is filled up before the cut: 104 characters get 22 "X". Once the text is used
    // up, further calls return whole lines of "X", which Final uses as filling.
    if (rtl::Length(texto_) < 126)
        texto_ = rtl::PadRight(texto_, 126, 'X');
    std::string linha = rtl::Copy(texto_, 1, 126);
    rtl::Delete(texto_, 1, 126);
    return c_.f.RemoveChar(rtl::Trim(linha));
}

void BlocoObservacao::Executa() {
    while (rtl::Length(texto_) > 1) {
        c_.rd.ImpF(c_.R, coluna_, Proxima(), Style::comp17);
        ++c_.R;
    }
    // The text was consumed line by line; restoring it lets the block be printed again on a later
    // page.
    texto_ = ReplicaTexto("*", 126) + "Obs:" + memo_;
}

void BlocoObservacao::FechaArea() {
    // With N 30 and a block of 2 lines, this fires when 28 rows are used. The block then fills the
    // area, so a further product turns the page.
    if (linhas_ > 0 && c_.R - c_.F == c_.N - linhas_)
        Executa();
}

void BlocoObservacao::Final() {
    if (memo_.empty() && c_.R - c_.F < c_.N && c_.R != c_.F) {
        c_.rd.ImpF(c_.R, coluna_, ReplicaCaracter(U'*', 126), Style::comp17);
        ++c_.R;
    }
    // Prints nothing when the area is already full, as after FechaArea, or when the page has no
    // item row yet. Otherwise it continues to the end of the area and, unlike Executa, does not
    // restore the text.
    if (c_.R - c_.F < c_.N && c_.R != c_.F)
        while (!memo_.empty() && c_.R - c_.F < c_.N) {
            c_.rd.ImpF(c_.R, coluna_, Proxima(), Style::comp17);
            ++c_.R;
        }
}

// Returns the aligned text itself, where Corrida::ImprimeNumero shifts the starting column
// instead.
std::string Numero(const char* mascara, double numero, int largura) {
    return AlinhaDireita(rtl::FormatFloat(mascara, numero), largura);
}

std::string HoraLacre(const TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
    return rtl::FormatDateTime("tt", f.AdrockDateTimeEdit3.Time());
}

std::string Vias(const TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
    // The mask gives at least two digits, so 3 copies print as 03.
    return rtl::FormatFloat("00", f.edVias.Value());
}

std::string Temperatura(const TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
    return f.edGrau1.Text() + " " + f.edGrau2.Text();
}

std::string Campo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, const char* nome) {
    // Reads the query's current row, so the result depends on where the caller left the cursor.
    return f.Q_Relatorio.FieldByName(nome).AsString();
}

void ImprimeDataHoje(Corrida& c, int linha, int dia, int mes, int ano, const char* formatoAno,
                     bool estiloPadrao) {
    // Read once, so day, month and year belong to the same date even if midnight passes while
    // printing.
    const rtl::TDateTime hoje = rtl::Date();
    const std::pair<int, std::string> partes[] = {{dia, rtl::FormatDateTime("DD", hoje)},
                                                  {mes, MesPorExtenso(DecompoeDataHora(hoje).Mes)},
                                                  {ano, rtl::FormatDateTime(formatoAno, hoje)}};
    for (const auto& [coluna, texto] : partes) {
        if (estiloPadrao)
            c.rd.Imp(linha, coluna, texto);
        else
            c.rd.ImpF(linha, coluna, texto, Style::normal);
    }
}

bool ImprimeDados(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
    db::Query& v = f.Q_Verifica_Imprime_Dados;
    // The order matters: the field is read only from an open query that has a row, and a closed or
    // empty one counts as no.
    return v.Active() && !v.IsEmpty() && v.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1;
}

std::string TextoCliente(const std::string& nome) {
    return ValorConfiguracaoVelta(nome);
}

}  // namespace certificado
