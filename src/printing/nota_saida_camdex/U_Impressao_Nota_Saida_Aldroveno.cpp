/*
 * Prints the chosen notes as one job in which a note may run over several forms. Imprime selects
 * the notes, sets up the printer and gives ImprimeNota to a TrabalhoUnico, which calls it for each
 * row. A note is numbered and its body lines counted first; Corpo then uses the count to decide
 * when to open another form, and the observations and the foot with the totals go on the last one.
 * Grava queues the database writes, which run after the whole job is printed, so titles on paper
 * are renumbered in memory by NumeroDoTitulo.
 */
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Aldroveno.h"

#include <string>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/TransporteNota.h"
#include "printing/nota_saida_camdex/DocumentoTransportador.h"
#include "printing/nota_saida_camdex/TrabalhoUnico.h"

namespace velta::printing {
namespace {

using textprint::Style;

// Goes as a comment into the statements built here; the note query and FatorIndice spell it out in
// their literals, so a change has to be made there as well.
constexpr const char* kTag = "/*PRG #6467*/";
constexpr int kLinhasFolha = 15;
constexpr const char* kMascara = "###,###,##0.00";

// The notes with their client (or the rural property they are billed to),
// carrier, order, load and driver; only those a general or extra load item
// of their order names, each once.
const char* const kNotasAldroveno =
    "SELECT /*PRG #6467*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SITUACAO,\n"
    "       P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO,\n"
    "       N.DATA_SAIDA, N.DATA_EMISSAO, NVL(N.TOTAL_PRODUTOS, 0) TOTAL_PRODUTOS,\n"
    "       NVL(N.VALOR_TOTAL, 0) VALOR_TOTAL, N.OBSERVACOES, NVL(N.DESCONTO, 0) DESCONTO,\n"
    "       NVL(N.FRETE, 0) FRETE, NVL(N.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS,\n"
    "       N.OBSERVACOES_CORPO, N.OBSERVACOES_ADICIONAIS, N.QUANTIDADE_VOLUMES, "
    "N.ESPECIE_VOLUMES, N.MARCA,\n"
    "       DECODE(N.TIPO_FRETE, 'C','1','2') TIPO_FRETE,\n"
    "       NVL(N.PESO_BRUTO, 0) PESO_BRUTO, NVL(N.PESO_LIQUIDO, 0) PESO_LIQUIDO,\n"
    "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
    "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.ENDERECO || ' ' || C.NUMERO\n"
    "            ELSE PR.NOME || '-' || PR.ENDERECO END ENDERECO_CLIENTE,\n"
    "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.BAIRRO ELSE ' ' END "
    "BAIRRO_CLIENTE,\n"
    "       C.CGC CGC_CLIENTE,\n"
    "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.INSCRICAO_ESTADUAL\n"
    "            ELSE PR.INSCRICAO_ESTADUAL END INSCRICAO_ESTADUAL_CLIENTE,\n"
    "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.FONE ELSE PR.TELEFONE END "
    "FONE_CLIENTE,\n"
    "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.CIDADE ELSE PR.CIDADE END "
    "CIDADE_CLIENTE,\n"
    "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.CEP ELSE PR.CEP END CEP_CLIENTE,\n"
    "       CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL THEN C.UF ELSE PR.UF END UF_CLIENTE,\n"
    "       C.TIPO_PESSOA, C.SUFRAMA, T.SEQUENCIAL_TRANSPORTADORA,\n"
    "       NVL(T.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       NVL(R.NOME_MOTORISTA, F.NOME) NOME_MOTORISTA,\n"
    "       NVL(T.RAZAO_SOCIAL, 'O PROPRIO') || ' - ' || NVL(R.NOME_MOTORISTA, F.NOME) "
    "TRANSPORTATORA_E_MOTORISTA,\n"
    "       T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA, T.BAIRRO "
    "BAIRRO_TRANSPORTADORA,\n"
    "       T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA,\n"
    "       T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
    "       P.PEDIDO_CLIENTE, P.OBSERVACAO_NOTA, P.DESCONTO_ESPECIAL, P.NUMERO_PEDIDO,\n"
    "       R.PLACA_VEICULO,\n"
    "       VELTA_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
    "       VELTA_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
    "       VELTA_FIS.ALIQUOTA_ICMS(N.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,\n"
    "       VELTA_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
    "       VELTA_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
    "       VELTA_FIS.VALOR_IPI(N.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI\n"
    "  FROM VELTA_MAT.NOTA_SAIDA N\n"
    "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELTA_AGR.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = "
    "N.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN VELTA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = "
    "N.SEQUENCIAL_TRANSPORTADORA\n"
    "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
    "  JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
    "  LEFT JOIN VELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
    " WHERE EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_ROMANEIO I\n"
    "                WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
    "                  AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
    "                  AND I.TIPO_ITEM IN ('GE','EX'))\n";

// The packaging declaration before the return point of the empty packages.
const char* const kDeclaracao =
    "Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para "
    "suportar os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em "
    "vigor.Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:";

// The boxes of a form the note goes on from.
const TextoFixo kContinuacao[] = {{42, 8, "******"},
                                  {42, 24, "******"},
                                  {42, 50, "******"},
                                  {42, 70, "******"},
                                  {42, 82, "******"},
                                  {44, 8, "******"},
                                  {44, 24, "******"},
                                  {44, 50, "******"},
                                  {44, 70, "******"},
                                  {44, 82, "******"},
                                  {47, 4, "****************"},
                                  {47, 58, "**"},
                                  {47, 60, "********"},
                                  {47, 75, "***"},
                                  {49, 4, "****************"},
                                  {49, 48, "****************"},
                                  {49, 71, "***"},
                                  {49, 75, "*********"},
                                  {51, 10, "***"},
                                  {51, 20, "*****"},
                                  {51, 72, "*******"},
                                  {51, 85, "*******"}};

class NotaAldroveno {
public:
    explicit NotaAldroveno(TF_Nota_Faturada& tela)
        : f_(tela),
          rd_(tela.RDprint3),
          nota_(tela.Q_Imprime_Nota),
          item_(tela.Q_Item_Pedido),
          base_(framework::DataBase()) {}

    void Imprime() {
        if (!SelecionaNotasDaLista(f_, kNotasAldroveno, "N.SEQUENCIAL_NOTA_SAIDA", "N.NOTA_SAIDA"))
            return;
        // The condition on load items in the note query can leave none of the chosen notes; the
        // run then ends before the printer is opened.
        if (nota_.IsEmpty()) {
            nota_.Close();
            return;
        }
        rd_.TamanhoQteLinhas = 66;
        rd_.TamanhoQteColunas = 166;
        rd_.FonteTamanhoPadrao = textprint::Pitch::S12cpp;
        rd_.Abrir();
        // No TrabalhoUnico exists yet to clean up, so a cancelled setup drops the job and closes
        // the query itself.
        if (!rd_.Setup()) {
            rd_.Discard();
            nota_.Close();
            rtl::Abort();
        }
        registro_ = ValorConfiguracaoVelta("ALDROVENO_REGISTRO");
        devolucao_ = ValorConfiguracaoVelta("ALDROVENO_DEVOLUCAO_EMBALAGEM");
        // Created after the setup, so the run's transaction does not span the user's choices
        // there. It is a local: trabalho_ is valid while this call runs, and the queued writes
        // that use it are carried out inside trabalho.Imprime.
        TrabalhoUnico trabalho(f_, rd_, base_);
        trabalho_ = &trabalho;
        trabalho.Imprime(nota_, [this] { ImprimeNota(); });
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    double Numero(const char* campo) const { return nota_.FieldByName(campo).AsFloat(); }
    // Money goes through Currency, a fixed-point type, so the running total in Corpo adds up
    // without binary rounding; quantities and weights are read as floating point.
    rtl::Currency Quantia(const char* campo) const {
        return rtl::CurrencyOf(nota_.FieldByName(campo).Value());
    }
    rtl::Variant Campo(const char* campo) const { return nota_.FieldByName(campo).Value(); }
    std::string Item(const char* campo) { return campoItem_(campo).AsString(); }
    double ItemNumero(const char* campo) { return campoItem_(campo).AsFloat(); }
    rtl::Currency ItemQuantia(const char* campo) {
        return rtl::CurrencyOf(campoItem_(campo).Value());
    }
    static std::string Direita(double numero, int largura, const char* mascara = kMascara) {
        return AlinhaDireita(rtl::FormatFloat(mascara, numero), largura);
    }
    static std::string Direita(rtl::Currency valor, int largura, const char* mascara = kMascara) {
        return AlinhaDireita(rtl::FormatCurr(mascara, valor), largura);
    }

    void ImprimeNota() {
        Numera();
        // Formatted once per note, as Cabecalho prints it again on each further form.
        documento_ = FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA"));
        item_.Close();
        item_.ParamByName("SEQ_NOTA").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
        item_.Open();
        // The query has just been reopened for another note, so remembered fields must be dropped
        // before the first read through campoItem_, which comes in the counting loop below.
        campoItem_.Esquece();
        int linhas = 0;
        // Counts the body lines in advance: 10 items of which 3 have a short and 2 a long
        // observation need 10 + 3 + 4 = 17.
        for (item_.First(); !item_.Eof(); item_.Next())
            linhas += 1 + LinhasDaObservacao();
        // Rounds up to whole forms: 17 lines give (17 + 14) / 15 = 2, 15 lines give 29 / 15 = 1,
        // and a note without items gives 0.
        paginasAIniciar_ = (linhas + kLinhasFolha - 1) / kLinhasFolha;
        Cabecalho();
        Parcelas();
        Corpo(linhas);
        Observacoes();
        Rodape();
        // Last, so that a note joins the queue after its printing has gone through.
        Grava();
    }

    // A note printed before keeps its number; otherwise, unless the plant
    // numbers its forms by hand, the next number under the lock.
    void Numera() {
        // With form control the typed number is taken as it is and novo_ is left alone, which is
        // why Grava and NumeroDoTitulo test controla_formulario besides novo_.
        if (f_.controla_formulario != 0) {
            numero_ = f_.numero_nota_inicial;
            return;
        }
        novo_ = Texto("SITUACAO") != "I";
        numero_ =
            novo_ ? trabalho_->ProximoNumero(Numero("CODIGO_EMPRESA"), true) : Numero("NOTA_SAIDA");
        // The screen follows the number drawn; TrabalhoUnico puts the typed one back if the run is
        // not stored.
        f_.numero_nota_inicial = numero_;
    }

    // The mark (with the number and the titles for a new number) and the
    // number stamped on the order's batch movements.
    void Grava() {
        const bool digitado = f_.controla_formulario != 0;
        const bool novo = !digitado && novo_;
        db::Params p;
        // The values are taken now, while nota_ stands on this note: the queued function runs
        // after the notes query has been closed. Two sets are needed because the screen's block
        // and the mark use different parameter names.
        p.CreateParam("nota").SetAsFloat(numero_);
        p.CreateParam("empresa").SetValue(Campo("CODIGO_EMPRESA"));
        p.CreateParam("sequencial_pedido").SetValue(Campo("SEQUENCIAL_PEDIDO"));
        p.CreateParam("sequencial_nota_saida").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
        db::Params marca;
        marca.CreateParam("sequencial_nota_saida").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
        marca.CreateParam("nota_saida").SetAsString(rtl::FormatFloat("0", numero_));
        const std::string numeracao = f_.Q_Atualiza_Nota.SQL().Text();
        // Captures copies of the parameters and of the SQL text for the same reason; mutable,
        // since the parameters are passed on as a non-const reference.
        trabalho_->Grava(numero_, [this, novo, digitado, numeracao, p, marca]() mutable {
            if (novo)
                trabalho_->ExecutaSemCommit(numeracao, p);
            // SITUACAO "I" is what Numera looks for on a later run to keep the number. The series
            // changes just for typed numbers, and the batch movements of the note's order receive
            // the number as text, 1500 as "1500".
            base_.ExecSQL(
                framework::SqlLines(
                    {"BEGIN",
                     std::string("  UPDATE ") + kTag + " VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I'" +
                         (digitado ? ", SERIE = 'U'" : ""),
                     "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;",
                     std::string("  UPDATE ") + kTag +
                         " VELTA_VEN.CONTA_CORRENTE_PRODUTO SET DOCUMENTO = :nota_saida",
                     "   WHERE SEQUENCIAL_CONTA_CORRENTE IN",
                     std::string("         (SELECT ") + kTag + " L.SEQUENCIAL_CONTA_CORRENTE",
                     "            FROM VELTA_VEN.ITEM_PEDIDO_LOTE L",
                     "            JOIN VELTA_VEN.ITEM_PEDIDO I",
                     "              ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO",
                     "            JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = "
                     "I.SEQUENCIAL_PEDIDO",
                     "           WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida);",
                     "END;"}),
                marca);
        });
        // Typed numbers are counted up here, after the queue has its copy: a run started at 700
        // prints its second note as 701.
        if (digitado)
            f_.numero_nota_inicial = f_.numero_nota_inicial + 1;
    }

    // The lines a row's product observation adds to the body.
    int LinhasDaObservacao() {
        // Must match how Corpo prints the observation: 55 characters take one line, 56 take two, a
        // null takes none. A difference would make the page count wrong.
        const db::Field& obs = campoItem_("OBSERVACAO_PRODUTO");
        if (obs.IsNull())
            return 0;
        return rtl::Length(obs.AsString()) <= 55 ? 1 : 2;
    }

    // Runs once from ImprimeNota and again from Corpo for each further form, so it may depend just
    // on the note and documento_.
    void Cabecalho() {
        rd_.Imp(2, 63, "XX");
        // The nature cut to its box: the CFOP stands at column 34.
        rd_.Imp(7, 2, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 31));
        rd_.Imp(7, 34, Texto("CODIGO_NATUREZA_OPERACAO"));
        rd_.Imp(10, 2, Texto("RAZAO_SOCIAL_CLIENTE"));
        rd_.Imp(10, 64, documento_);
        rd_.Imp(10, 87, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(12, 2, Texto("ENDERECO_CLIENTE"));
        rd_.Imp(12, 48, Texto("BAIRRO_CLIENTE"));
        rd_.Imp(12, 73, Texto("CEP_CLIENTE"));
        rd_.Imp(12, 87, rtl::Copy(Data(nota_, "DATA_SAIDA"), 1, 10));
        rd_.Imp(14, 2, Texto("CIDADE_CLIENTE"));
        rd_.Imp(14, 60, Texto("UF_CLIENTE"));
        rd_.Imp(14, 64, Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    }

    // The factor of the instalments: the value of their price index on the
    // emission date; 1 for the index "REAL", without an index or a value.
    double FatorIndice() const {
        db::Params p;
        p.CreateParam("p_data_base").SetValue(Campo("DATA_EMISSAO"));
        p.CreateParam("p_sequencial_nota_saida").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
        // The first row's index serves the whole note. Values are read by position, 0 the index
        // value and 1 the description, in step with the select list.
        const auto indice = framework::FirstRow(
            framework::SqlLines(
                {"SELECT /*PRG #6467*/ velta_fin.valor_indice( t.codigo_indice, :p_data_base) "
                 "valor_indice,",
                 "       i.descricao",
                 "  FROM velta_fin.titulo_receber t, velta_mat.nota_saida n, velta_ven.pedido p,",
                 "       velta_fin.indice i, velta_fin.relacionamento_titulo_receber r",
                 " WHERE t.sequencial_titulo_receber = r.sequencial_titulo_receber",
                 "   AND r.sequencial_pedido = p.sequencial_pedido",
                 "   AND p.sequencial_pedido = n.sequencial_pedido",
                 "   AND t.codigo_indice = i.codigo_indice",
                 "   AND n.sequencial_nota_saida = :p_sequencial_nota_saida"}),
            p);
        if (!indice || rtl::UpperCase(indice->values[1].AsString()) == "REAL" ||
            indice->values[0].IsNull())
            return 1;
        return indice->values[0].AsFloat();
    }

    // A title as the note's number renumbers it when stored: the number,
    // then its old number's part from the first "-" on.
    std::string NumeroDoTitulo(const std::string& titulo) const {
        // While the job prints, the numbering is still queued and the title rows hold their old
        // number. A reprint and a typed number renumber nothing, so the stored title stands.
        if (!novo_ || f_.controla_formulario != 0)
            return titulo;
        const std::size_t traco = titulo.find('-');
        // With numero_ 1500, "1432-2" becomes "1500-2" and "1432" becomes "1500". The npos test is
        // needed because substr throws for a position past the end.
        return rtl::FormatFloat("0", numero_) +
               (traco == std::string::npos ? std::string() : titulo.substr(traco));
    }

    // Up to four instalments: left column top and bottom, then right.
    void Parcelas() {
        db::Query& titulos = f_.Q_TituloNota;
        titulos.Close();
        titulos.ParamByName("Sequencial_Nota_Saida").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
        titulos.Open();
        const double fator = FatorIndice();
        int k = 0;
        for (titulos.First(); !titulos.Eof() && k < 4; titulos.Next(), ++k) {
            // k = 0 and 1 go to rows 17 and 18 on the left, k = 2 and 3 to the same rows on the
            // right.
            const int linha = 17 + k % 2;
            const bool direita = k >= 2;
            const rtl::Currency valor =
                rtl::CurrencyOf(titulos.FieldByName("VALOR_PARCELA").Value()).Times(fator);
            rd_.Imp(linha, direita ? 50 : 2,
                    NumeroDoTitulo(titulos.FieldByName("NUMERO_TITULO").AsString()));
            rd_.Imp(linha, direita ? 65 : 17, titulos.FieldByName("VENCIMENTO").AsString());
            rd_.ImpCampo(linha, direita ? 78 : 31, Direita(valor, direita ? 21 : 15));
        }
        titulos.Close();
    }

    void Produto(int linha) {
        rd_.Imp(linha, 2, Item("CODIGO_PRODUTO"));
        // At most 25 + 1 + 20 = 46 characters, in the condensed style so that they end before the
        // box at column 48.
        rd_.ImpF(linha, 8,
                 rtl::Copy(rtl::Copy(Item("NOME_PRODUTO"), 1, 25) + "/" +
                               rtl::Copy(Item("NOME_LINHA"), 1, 20),
                           1, 50),
                 Style::comp17);
        rd_.Imp(linha, 48, Item("CODIGO_SITUACAO_TRIBUTARIA"));
        rd_.Imp(linha, 52, Item("CODIGO_UNIDADE_MEDIDA"));
        rd_.ImpCampo(linha, 55, Direita(ItemNumero("QUANTIDADE"), 6, ",0.00"));
        rd_.ImpCampo(linha, 65, Direita(ItemNumero("VALOR_UNITARIO"), 12, "#,##0.000000"));
        rd_.ImpCampo(linha, 79, Direita(ItemQuantia("VALOR_TOTAL_PRODUTO"), 14, "##,###,##0.00#"));
        // A null rate takes the mask without a compulsory digit, so a stored rate of zero, printed
        // as 0%, can be told from a missing one.
        const db::Field& aliquota = campoItem_("ALIQUOTA_ICMS");
        rd_.ImpCampo(linha, 92, Direita(aliquota.AsFloat(), 5, aliquota.IsNull() ? "##%" : "0%"));
    }

    // The body from line 21: 15 lines a form (14 below the carried total),
    // each form the note goes on from closed with the carry line and the
    // boxes voided.
    void Corpo(int linhas) {
        const int filas = item_.RecordCount();
        // linha is the next free row, naPagina the lines counted on this form, transporte the line
        // the carried total takes from it. total is not reset at a break and keeps adding over the
        // whole note.
        int linha = 21, naPagina = 0, transporte = 0, impressas = 0;
        bool devido = false;
        rtl::Currency total;
        for (item_.First(); !item_.Eof(); item_.Next()) {
            ++impressas;
            // The carried total belongs at the top of the new form, so the break below sets devido
            // and the next row prints the line. From then on transporte lowers the limit from 15
            // to 14.
            if (devido && total > rtl::Currency()) {
                rd_.ImpCampo(linha, 1, "DE TRANSPORTE .....  " + rtl::FormatCurr(kMascara, total));
                transporte = 1;
                devido = false;
                ++linha;
            }
            ++naPagina;
            if (ItemNumero("ID_ITEM_SAIDA_PRODUTO") != 0) {
                Produto(linha);
                ++linha;
                const db::Field& obs = campoItem_("OBSERVACAO_PRODUTO");
                if (!obs.IsNull()) {
                    const std::string texto = obs.AsString();
                    // Characters 1 to 55 go on the first line and up to 120 more on the second;
                    // what lies beyond 175 is not printed. Both counters move with each line.
                    rd_.ImpF(linha++, 7, rtl::Copy(texto, 1, 55), Style::comp17);
                    ++naPagina;
                    if (rtl::Length(texto) > 55) {
                        rd_.ImpF(linha++, 7, rtl::Copy(texto, 56, 120), Style::comp17);
                        ++naPagina;
                    }
                }
                total += ItemQuantia("VALOR_TOTAL_PRODUTO");
            }
            // No break after the last row: the foot ends the form.
            const bool ultima = impressas == filas;
            // Tested after the row and its observation are out, so a product and its observation
            // stay on one form.
            if (naPagina > kLinhasFolha - transporte && linhas > kLinhasFolha &&
                naPagina < linhas && !ultima) {
                devido = true;
                ++linha;
                rd_.ImpCampo(linha, 28,
                             "A TRANSPORTAR....    " + rtl::FormatCurr("##,###,##0.00", total));
                if (paginasAIniciar_ != 0) {
                    // The asterisks go into the boxes that Rodape fills on the last form. They and
                    // the order number have to be placed before Novapagina, while the old form is
                    // still the current one.
                    for (const TextoFixo& t : kContinuacao)
                        rd_.Imp(t.linha, t.coluna, t.texto);
                    Pedido();
                    rd_.Novapagina();
                    Cabecalho();
                    linha = 22;
                    --paginasAIniciar_;
                    naPagina = 0;
                }
            }
        }
    }

    // Called for each form, from the break in Corpo and from Rodape for the last.
    void Pedido() {
        rd_.Imp(39, 8, "Nr. Pedido: " + Texto("NUMERO_PEDIDO"));
        rd_.Imp(40, 78, registro_);
    }

    void Observacoes() {
        db::Query& obs = f_.Q_Obs_Aldro;
        obs.Close();
        obs.ParamByName("SEQ_NOTA").SetValue(Campo("SEQUENCIAL_NOTA_SAIDA"));
        obs.Open();
        int linha = 33;
        // linha is raised before printing, so the first observation stands on row 34; each is
        // joined into a single line and takes one row.
        for (obs.First(); !obs.Eof(); obs.Next())
            rd_.Imp(++linha, 2, TextoEmUmaLinha(obs.FieldByName("OBSERVACAO").AsString()));
    }

    // Runs once a note, after the last body row, which puts the totals on the form where the note
    // ends.
    void Rodape() {
        Pedido();
        auto valor = [this](const char* campo) {
            return rtl::FormatCurr(kMascara, Quantia(campo));
        };
        rd_.ImpCampo(42, 3, valor("BASE_ICMS"));
        rd_.ImpCampo(42, 22, valor("IMPOSTO_ICMS"));
        rd_.Imp(42, 50, "0,00");
        rd_.Imp(42, 70, "0,00");
        rd_.ImpCampo(42, 82, valor("TOTAL_PRODUTOS"));
        rd_.ImpCampo(44, 3, valor("FRETE"));
        for (int coluna : {22, 50, 70})
            rd_.Imp(44, coluna, "0,00");
        rd_.ImpCampo(44, 82, valor("VALOR_TOTAL"));
        rd_.ImpF(47, 4, Texto("TRANSPORTATORA_E_MOTORISTA"), Style::comp17);
        rd_.Imp(47, 58, Texto("TIPO_FRETE"));
        rd_.Imp(47, 60, Texto("PLACA_VEICULO"));
        rd_.Imp(47, 75, DocumentoDoTransportador(nota_, kTag));
        rd_.Imp(49, 4, Texto("ENDERECO_TRANSPORTADORA"));
        rd_.Imp(49, 48, Texto("CIDADE_TRANSPORTADORA"));
        rd_.Imp(49, 71, Texto("UF_TRANSPORTADORA"));
        rd_.Imp(49, 75, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        rd_.Imp(51, 10, Texto("QUANTIDADE_VOLUMES"));
        rd_.Imp(51, 20, Texto("ESPECIE_VOLUMES"));
        rd_.ImpCampo(51, 72, Direita(Numero("PESO_BRUTO"), 9, "#,##0.000"));
        rd_.ImpCampo(51, 85, Direita(Numero("PESO_LIQUIDO"), 9, "#,##0.000"));
        rd_.Imp(54, 10, TextoEmUmaLinha(Texto("OBSERVACAO_NOTA")));
        const std::string declaracao = std::string(kDeclaracao) + devolucao_;
        // Six pieces of 60 characters and a last one of 40, on rows 53 to 59: piece 0 starts at
        // character 1, piece 6 at 361, and text past 400 is cut. Pieces beyond the end of a
        // shorter text are empty and skipped.
        for (int i = 0; i < 7; ++i) {
            const std::string parte = rtl::Copy(declaracao, 1 + 60 * i, i < 6 ? 60 : 40);
            if (!parte.empty())
                rd_.ImpF(53 + i, 2, RetiraAcentos(parte), Style::comp17);
        }
    }

    TF_Nota_Faturada& f_;
    textprint::TextPrinter& rd_;
    db::Query& nota_;
    db::Query& item_;
    // Declared after item_ because its initializer uses that reference, and members are
    // initialized in the order of declaration.
    CamposPorNome campoItem_{item_};
    db::Database& base_;
    TrabalhoUnico* trabalho_ = nullptr;
    std::string registro_, devolucao_, documento_;
    double numero_ = 0;
    bool novo_ = false;
    // Starts as the number of forms the note needs and drops by one for each further form opened.
    int paginasAIniciar_ = 0;
};

}  // namespace
}  // namespace velta::printing

void impressao_nota_saida_aldroveno(TF_Nota_Faturada** F_Nota_Faturada) {
    // The object exists until Imprime returns, which covers the queued writes, as they run inside
    // it.
    velta::printing::NotaAldroveno(**F_Nota_Faturada).Imprime();
}

void ex_impressao_nota_saida_aldroveno(void* F_Nota_Faturada) {
    impressao_nota_saida_aldroveno(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
